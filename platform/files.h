// Host file layer: the only place that knows how a path of the installation
// ("projects\0000\pkzd\stats.kzd", backslashes, relative) becomes a host path,
// and the only place that calls the host's file functions.
// Not here: file formats (common/, game/) and pictures or sound (later platform files).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Maps an installation path to the host: backslashes become slashes.
std::string hostPath(const char* path);

// An open low-level file handle; closes itself when it goes out of scope.
struct File {
    int fd = -1;
    File() = default;
    explicit File(int f) : fd(f) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& o) noexcept : fd(o.fd) { o.fd = -1; }
    File& operator=(File&& o) noexcept;
    ~File();
    bool isOpen() const { return fd >= 0; }
};

File openRead(const char* path);
// For writing single fields: creates the file when missing, never truncates.
File openWrite(const char* path);
// For writing whole files: creates or truncates.
File openCreate(const char* path);
void closeFile(File& f);

// Reads up to n bytes (looping over short reads); returns the count read, 0 at end or on error.
size_t readBytes(File& f, void* buf, size_t n);
// Writes all n bytes; returns false when the host refused part of them.
bool writeBytes(File& f, const void* buf, size_t n);
// Test hook: after this many more bytes every writeBytes fails as on a full
// disk (the byte that does not fit and all later ones); a negative count
// lifts the limit. Nothing in the programs calls it.
void limitWritesForTests(int64_t bytes);
// Test hook: called before every change the layer makes to the disk (each
// writeBytes, renameFile and deleteFile); when it returns false that change
// fails as the host would refuse it. A hook may also end the process there,
// to leave the disk as a killed program leaves it. Null removes the hook.
// Nothing in the programs calls it.
using FileChangeHook = bool (*)();
void setFileChangeHookForTests(FileChangeHook hook);
bool seekTo(File& f, int64_t offset);
// Size in bytes, or -1 when unknown.
int64_t fileSize(File& f);
// Size of a file by path, or -1 when it cannot be opened.
int64_t fileSizeAt(const char* path);

bool fileExists(const char* path);
bool folderExists(const char* path);
// Makes the folder and any missing parents; true when it exists afterwards.
bool makeFolder(const char* path);
// Names of the entries of a folder (no "." or ".."), sorted by byte order.
std::vector<std::string> listFolder(const char* path);
// Entries of a folder in the order a project walk takes them: folders before
// files, each group by name in byte order.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
std::vector<FolderEntry> listFolderForWalk(const char* path);
// Deletes a file or a whole folder tree, depth first.
bool deleteTree(const char* path);
bool deleteFile(const char* path);
bool renameFile(const char* from, const char* to);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const char* path, std::vector<uint8_t>& out);
// Writes a whole file (created or truncated).
bool writeWholeFile(const char* path, const void* data, size_t n);
// Writes a whole file (created or truncated) and waits until its bytes are
// on the disk.
bool writeWholeFileSynced(const char* path, const void* data, size_t n);
// Waits until the names in a folder (files made, renamed or removed) are on
// the disk.
bool syncFolder(const char* path);
// Writes a whole file through a temporary name and a rename, so a crash
// leaves either the old or the new content, never a torn file.
bool replaceWholeFile(const char* path, const void* data, size_t n);
// One change of a file's bytes: n bytes from data, placed at offset.
struct FilePatch {
    int64_t offset = 0;
    const void* data = nullptr;
    size_t n = 0;
};
// Lays the patches over bytes in order (a patch past the end grows them with
// zero bytes, as a seek and a write would). False for a negative offset.
bool layPatches(std::vector<uint8_t>& bytes, const FilePatch* patches, size_t count);
// Changes some bytes of a file and keeps all others: reads the whole file,
// lays the patches over it in order (a patch past the end grows the file
// with zero bytes, as a seek and a write would) and replaces the file whole
// through replaceWholeFile. A missing file is made from nothing only when
// createWhenMissing; otherwise, and on any failure, the file is left as it was.
bool patchWholeFile(const char* path, const FilePatch* patches, size_t count, bool createWhenMissing);
bool copyFile(const char* from, const char* to);

// File times the host keeps and can restore (access and modification; the
// host has no settable creation time). Nanoseconds since the epoch.
struct FileTimes {
    int64_t accessNs = 0;
    int64_t modifyNs = 0;
};
bool getFileTimes(const char* path, FileTimes& out);
bool setFileTimes(const char* path, const FileTimes& t);

// Changes the working folder to the folder holding the running program, so
// every relative path of the installation resolves there.
bool enterProgramFolder();
// Changes the working folder to dir (an ordinary host path).
bool enterFolder(const char* dir);

}  // namespace plat
