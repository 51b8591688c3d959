// Host file layer over POSIX calls. Paths arrive in installation form and are
// mapped once, here, at the moment a file or folder is opened.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

// Null becomes the empty path, and only backslashes change: "projects\0000\pkzd\stats.kzd" becomes
// "projects/0000/pkzd/stats.kzd". A relative path stays relative to the working folder.
std::string hostPath(const char* path) {
    std::string s(path ? path : "");
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The self check keeps the handle from being closed and then kept. The old descriptor is closed
// before this object takes the other one's. The source is left at -1, so its destructor closes
// nothing.
File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        closeFile(*this);
        fd = o.fd;
        o.fd = -1;
    }
    return *this;
}

File::~File() { closeFile(*this); }

// O_CLOEXEC keeps the descriptor from passing to child processes. Mode 0644 matters only when
// O_CREAT makes a new file. A failed open gives File(-1), which reports isOpen false.
static File openWith(const char* path, int flags) {
    std::string h = hostPath(path);
    int fd = ::open(h.c_str(), flags | O_CLOEXEC, 0644);
    return File(fd);
}

File openRead(const char* path) {
    // A folder opens read-only on this host; a file reader must not take it.
    std::string h = hostPath(path);
    struct stat st;
    // A path that is missing or that names a folder gives a closed File without opening anything.
    if (::stat(h.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return File();
    return openWith(path, O_RDONLY);
}
File openWrite(const char* path) { return openWith(path, O_WRONLY | O_CREAT); }
File openCreate(const char* path) { return openWith(path, O_WRONLY | O_CREAT | O_TRUNC); }

void closeFile(File& f) {
    if (f.fd >= 0) {
        ::close(f.fd);
        f.fd = -1;
    }
}

// Reads loop until n bytes arrive. EINTR retries, while end of file or any other error stops with
// the count so far, so a short count means end or error.
size_t readBytes(File& f, void* buf, size_t n) {
    if (f.fd < 0) return 0;
    size_t done = 0;
    auto* p = static_cast<uint8_t*>(buf);
    while (done < n) {
        ssize_t r = ::read(f.fd, p + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<size_t>(r);
    }
    return done;
}

// Bytes the host still takes before it acts as a full disk; -1 = no limit.
static int64_t gWriteBudget = -1;

// Every negative count becomes -1, the only value the write path treats as no limit.
void limitWritesForTests(int64_t bytes) { gWriteBudget = bytes < 0 ? -1 : bytes; }

static FileChangeHook gChangeHook = nullptr;

void setFileChangeHookForTests(FileChangeHook hook) { gChangeHook = hook; }

// False when the test hook refuses the change about to be made.
static bool changeAllowed() {
    // Sets EIO so callers see the refusal as an ordinary host error.
    if (gChangeHook && !gChangeHook()) {
        errno = EIO;
        return false;
    }
    return true;
}

// The hook is asked once per call, before any byte. With a budget each write is capped to what
// remains. For a budget of 10 and n of 25, 10 bytes are written, the budget reaches 0, and the
// next pass fails with ENOSPC after a partial write.
bool writeBytes(File& f, const void* buf, size_t n) {
    if (f.fd < 0 || !changeAllowed()) return false;
    size_t done = 0;
    auto* p = static_cast<const uint8_t*>(buf);
    while (done < n) {
        size_t want = n - done;
        if (gWriteBudget >= 0) {
            if (gWriteBudget == 0) {
                errno = ENOSPC;
                return false;
            }
            want = std::min(want, static_cast<size_t>(gWriteBudget));
        }
        ssize_t r = ::write(f.fd, p + done, want);
        if (r < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, which ends the loop instead of spinning.
        if (r <= 0) return false;
        done += static_cast<size_t>(r);
        if (gWriteBudget >= 0) gWriteBudget -= r;
    }
    return true;
}

bool seekTo(File& f, int64_t offset) {
    if (f.fd < 0 || offset < 0) return false;
    // lseek returns the new offset, so equality with the request means the seek landed.
    return ::lseek(f.fd, static_cast<off_t>(offset), SEEK_SET) == offset;
}

int64_t fileSize(File& f) {
    struct stat st;
    if (f.fd < 0 || ::fstat(f.fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

// Folders give -1 too, because openRead refuses them.
int64_t fileSizeAt(const char* path) {
    File f = openRead(path);
    return f.isOpen() ? fileSize(f) : -1;
}

bool fileExists(const char* path) {
    struct stat st;
    std::string h = hostPath(path);
    // stat follows links, so a link to a file counts as a file.
    return ::stat(h.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool folderExists(const char* path) {
    struct stat st;
    std::string h = hostPath(path);
    return ::stat(h.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolder(const char* path) {
    std::string h = hostPath(path);
    if (h.empty()) return false;
    // Each prefix that ends before a slash is made, and the whole path last. "a/b/c" makes "a",
    // "a/b" and "a/b/c". Starting at 1 skips the empty prefix of an absolute path. EEXIST is
    // tolerated, and the stat below decides the result.
    for (size_t i = 1; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '/') {
            std::string part = h.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return ::stat(h.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> listFolder(const char* path) {
    std::vector<std::string> names;
    std::string h = hostPath(path);
    DIR* d = ::opendir(h.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // std::string comparison gives byte order, so "B" sorts before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<FolderEntry> listFolderForWalk(const char* path) {
    std::vector<FolderEntry> entries;
    std::string h = hostPath(path);
    for (const std::string& name : listFolder(path)) {
        struct stat st;
        std::string full = h + "/" + name;
        // Entries that vanish or cannot be stat'ed are dropped. stat follows links, so a link to a
        // folder is listed as a folder.
        if (::stat(full.c_str(), &st) != 0) continue;
        entries.push_back({name, S_ISDIR(st.st_mode)});
    }
    // listFolder gave byte order; a stable partition keeps it within each group.
    std::stable_partition(entries.begin(), entries.end(), [](const FolderEntry& e) { return e.isFolder; });
    return entries;
}

// lstat makes a link get unlinked rather than followed. A path that is already gone counts as
// deleted. Names are gathered and the folder closed before any recursion.
static bool deleteHostTree(const std::string& h) {
    struct stat st;
    if (::lstat(h.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlink(h.c_str()) == 0;
    bool ok = true;
    if (DIR* d = ::opendir(h.c_str())) {
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            names.emplace_back(e->d_name);
        }
        ::closedir(d);
        // The recursion comes first in the && so one failure does not skip the siblings after it.
        // The rmdir below is still attempted.
        for (const auto& n : names) ok = deleteHostTree(h + "/" + n) && ok;
    }
    return ::rmdir(h.c_str()) == 0 && ok;
}

bool deleteTree(const char* path) { return deleteHostTree(hostPath(path)); }

bool deleteFile(const char* path) {
    if (!changeAllowed()) return false;
    std::string h = hostPath(path);
    return ::unlink(h.c_str()) == 0;
}

bool renameFile(const char* from, const char* to) {
    if (!changeAllowed()) return false;
    std::string a = hostPath(from), b = hostPath(to);
    return ::rename(a.c_str(), b.c_str()) == 0;
}

// The buffer is sized from fstat and filled by one readBytes. True only when exactly that many
// bytes arrive, so an empty file gives an empty vector and true.
bool readWholeFile(const char* path, std::vector<uint8_t>& out) {
    File f = openRead(path);
    if (!f.isOpen()) return false;
    int64_t n = fileSize(f);
    if (n < 0) return false;
    out.resize(static_cast<size_t>(n));
    return readBytes(f, out.data(), out.size()) == out.size();
}

bool writeWholeFile(const char* path, const void* data, size_t n) {
    File f = openCreate(path);
    if (!f.isOpen()) return false;
    bool ok = writeBytes(f, data, n);
    closeFile(f);
    return ok;
}

bool writeWholeFileSynced(const char* path, const void* data, size_t n) {
    File f = openCreate(path);
    bool ok = f.isOpen() && writeBytes(f, data, n);
    // The short circuit keeps fsync from running on a file that failed to open or write.
    ok = ok && ::fsync(f.fd) == 0;
    closeFile(f);
    return ok;
}

bool syncFolder(const char* path) {
    std::string h = hostPath(path);
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(h.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceWholeFile(const char* path, const void* data, size_t n) {
    // The temporary name sits beside the target, so the rename stays on one file system. When the
    // write or the rename fails, the temporary file is removed.
    std::string tmp = std::string(path) + ".new";
    // The new bytes must be on disk before the rename makes them the file.
    if (!writeWholeFileSynced(tmp.c_str(), data, n) || !renameFile(tmp.c_str(), path)) {
        deleteFile(tmp.c_str());
        return false;
    }
    return true;
}

bool patchWholeFile(const char* path, const FilePatch* patches, size_t count, bool createWhenMissing) {
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        // Only a file that truly does not exist may start from nothing. An existing file that
        // cannot be read is refused.
        if (!createWhenMissing || fileExists(path)) return false;
        bytes.clear();
    }
    return layPatches(bytes, patches, count) && replaceWholeFile(path, bytes.data(), bytes.size());
}

bool layPatches(std::vector<uint8_t>& bytes, const FilePatch* patches, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const FilePatch& p = patches[i];
        // Returning here skips replaceWholeFile, so a bad offset leaves the file on disk unchanged
        // even if earlier patches were laid in memory.
        if (p.offset < 0) return false;
        size_t at = static_cast<size_t>(p.offset);
        // Like a seek past the end and a write: the gap reads as zero bytes.
        if (bytes.size() < at + p.n) bytes.resize(at + p.n, 0);
        if (p.n > 0) std::memcpy(bytes.data() + at, p.data, p.n);
    }
    return true;
}

// The whole source is held in memory. The target is created or truncated, and its times are not
// copied.
bool copyFile(const char* from, const char* to) {
    std::vector<uint8_t> bytes;
    return readWholeFile(from, bytes) && writeWholeFile(to, bytes.data(), bytes.size());
}

bool getFileTimes(const char* path, FileTimes& out) {
    struct stat st;
    std::string h = hostPath(path);
    if (::stat(h.c_str(), &st) != 0) return false;
    // Seconds and nanoseconds combine into one count: 2 s and 5 ns give 2000000005.
    out.accessNs = static_cast<int64_t>(st.st_atim.tv_sec) * 1000000000LL + st.st_atim.tv_nsec;
    out.modifyNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

bool setFileTimes(const char* path, const FileTimes& t) {
    std::string h = hostPath(path);
    struct timespec ts[2];
    // Splits each count back into seconds and nanoseconds, the inverse of getFileTimes. Flag 0
    // makes utimensat follow links.
    ts[0].tv_sec = t.accessNs / 1000000000LL;
    ts[0].tv_nsec = t.accessNs % 1000000000LL;
    ts[1].tv_sec = t.modifyNs / 1000000000LL;
    ts[1].tv_nsec = t.modifyNs % 1000000000LL;
    return ::utimensat(AT_FDCWD, h.c_str(), ts, 0) == 0;
}

bool enterProgramFolder() {
    char buf[PATH_MAX];
    // readlink does not terminate the string, hence the room for one byte and buf[n] = 0 below.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return false;
    buf[n] = 0;
    char* slash = std::strrchr(buf, '/');
    if (!slash) return false;
    *slash = 0;
    // A program at "/prog" leaves an empty string after the cut, so the root folder is entered
    // instead.
    return ::chdir(buf[0] ? buf : "/") == 0;
}

// A null dir fails without calling chdir.
bool enterFolder(const char* dir) { return dir && ::chdir(dir) == 0; }

}  // namespace plat
