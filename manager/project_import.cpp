// The import step. A pack comes from another user, so nothing in it is
// trusted: every length is measured against the file, every path must stay
// inside the new project folder, every gzip stream must be whole and small
// enough, and a path may not be both a file and a folder. A failure leaves
// no temporary file; the caller deletes the half-made folder.
#include <cstring>

#include "common/paths.h"
#include "common/project.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "manager/project_pack.h"
#include "platform/gzip.h"

bool openImportPack(ImportState& st, const char* hostPath) {
    st.pack = plat::openRead(hostPath);
    if (!st.pack.isOpen()) return false;
    st.packSize = plat::fileSize(st.pack);
    st.position = 0;
    return st.packSize >= 0;
}

static bool readExactly(ImportState& st, void* buf, size_t n) {
    if (static_cast<int64_t>(n) > st.packSize - st.position) return false;
    if (plat::readBytes(st.pack, buf, n) != n) return false;
    st.position += static_cast<int64_t>(n);
    return true;
}

static bool stampIsZero(const char* stamp) {
    uint32_t v = 1;
    return decodeNumberStamp(stamp, v) && v == 0;
}

static bool sameMagic(const char* p) {
    for (int i = 0; i < kPackMagicSize; ++i) {
        unsigned char a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(kPackMagic[i]);
        if (a >= 'a' && a <= 'z') a = static_cast<unsigned char>(a - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

static int readPackHeader(ImportState& st) {
    PackHeader head;
    if (!readExactly(st, head.magic, kPackMagicSize) || !sameMagic(head.magic)) return kImportNotPack;
    if (!readExactly(st, head.savesStamp, sizeof head - kPackMagicSize)) return kImportNotPack;
    st.savesTravel = stampIsZero(head.savesStamp);
    st.statisticsTravel = stampIsZero(head.statisticsStamp);
    const uint32_t count = head.entryCount;
    // Every entry has at least its header and a name of 15 characters.
    if (static_cast<int64_t>(count) * (kPackEntryHeaderSize + kPackNamePrefix + 1) > st.packSize - st.position)
        return kImportCountTooLarge;
    st.share.start(count);
    return 0;
}

// Checks the path inside the project (the name after its first 14
// characters) and returns it in installation form with empty and "."
// components dropped, so that one place has one spelling.
static int safePath(const uint8_t* p, size_t n, std::string& out) {
    out.clear();
    std::string part;
    for (size_t i = 0; i <= n; ++i) {
        const char c = i < n ? static_cast<char>(p[i]) : '\\';
        if (c == '\0' || c == ':') return kImportUnsafePath;
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (i == 0) return kImportUnsafePath;   // absolute
        if (part == "..") return kImportUnsafePath;
        if (!part.empty() && part != ".") out += (out.empty() ? "" : "\\") + part;
        part.clear();
    }
    return out.empty() ? kImportUnsafePath : 0;
}

static int placeEntry(ImportState& st) {
    PackEntryHeader head;
    if (!readExactly(st, &head, sizeof head)) return kImportPastEnd;
    const uint32_t nameLength = head.nameLength, dataLength = head.dataLength;
    const uint8_t compressed = head.compressed, folder = head.folder;
    if (nameLength < kPackNamePrefix + 1) return kImportShortName;
    if (nameLength >= kPathSize) return kImportLongName;
    if (static_cast<int64_t>(nameLength) + dataLength > st.packSize - st.position) return kImportPastEnd;
    if (compressed > 1 || folder > 1 || (folder && (compressed || dataLength != 0))) return kImportBadHeader;
    st.name.resize(nameLength);
    if (!readExactly(st, st.name.data(), nameLength)) return kImportPastEnd;
    std::string path;
    if (int code = safePath(st.name.data() + kPackNamePrefix, nameLength - kPackNamePrefix, path)) return code;
    std::string target = std::string(projectFolderPath(st.newId)) + "\\" + path;
    if (target.size() >= static_cast<size_t>(kPathSize)) return kImportLongName;

    if (folder) {
        if (st.files.count(path)) return kImportFileAndFolder;
        st.folders.insert(path);
        return plat::makeFolder(target.c_str()) ? 0 : kImportWrite;
    }
    if (st.folders.count(path)) return kImportFileAndFolder;
    st.files.insert(path);
    // Measured before anything is read: a stored file over the limit, or a
    // stream that could not unpack to less (gzip grows stored blocks only a
    // little), is not a file of a project.
    if (dataLength > (compressed ? kPackMaxFileBytes + (1u << 16) : kPackMaxFileBytes)) return kImportTooLarge;
    st.data.resize(dataLength);
    if (!readExactly(st, st.data.data(), dataLength)) return kImportPastEnd;
    const std::vector<uint8_t>* bytes = &st.data;
    if (compressed && dataLength > 0) {
        switch (plat::gunzipBytes(st.data.data(), st.data.size(), kPackMaxFileBytes, st.unpacked)) {
            case plat::GunzipResult::Ok: break;
            case plat::GunzipResult::Invalid: return kImportBadGzip;
            case plat::GunzipResult::TooLarge: return kImportTooLarge;
        }
        bytes = &st.unpacked;
    }
    return writeWithFolders(target.c_str(), bytes->data(), bytes->size()) ? 0 : kImportWrite;
}

// After the last entry: the save files and statistics the pack did not
// bring, the name check, and the project in the list.
static int finishImport(ImportState& st) {
    plat::closeFile(st.pack);
    st.data.clear();
    st.unpacked.clear();
    const uint32_t id = st.newId;
    if (!st.savesTravel) {
        if (!plat::makeFolder(projectFilePath(id, "saves"))) return kImportWrite;
        for (bool test : {false, true})
            for (int l = 0; l < kLevelCount; ++l)
                if (!plat::writeWholeFile(saveFilePath(id, l, test), nullptr, 0)) return kImportWrite;
    }
    plat::File nameFile = plat::openRead(projectFilePath(id, kProjectNameName));
    if (!nameFile.isOpen()) return kImportNoName;
    char name[kProjectNameSize + 1] = {};
    if (plat::readBytes(nameFile, name, kProjectNameSize) == 0) return kImportEmptyName;
    plat::closeFile(nameFile);
    if (!st.statisticsTravel && !resetStatistics(id, 1)) return kImportStatistics;
    if (st.list) {
        addToProjectList(*st.list, id, st.makeActive, name);
    } else if (st.makeActive) {
        writeActiveProjectId(id);
    }
    return kImportDone;
}

int importProjectStep(ImportState& st) {
    if (!st.started) {
        st.started = true;
        if (!plat::makeFolder(projectFolderPath(st.newId))) return kImportFolder;
        if (int code = readPackHeader(st)) return code;
    }
    const size_t n = st.share.take();
    for (size_t i = 0; i < n; ++i)
        if (int code = placeEntry(st)) {
            st.share.done += i;
            return code;
        }
    if (st.share.advance(n) < 100) return st.share.tick;
    return finishImport(st);
}

int importProject(const char* hostPath, uint32_t newId, bool makeActive, ProjectList* list,
                  const std::function<void(int)>& onProgress) {
    ImportState st;
    st.newId = newId;
    st.makeActive = makeActive;
    st.list = list;
    if (!openImportPack(st, hostPath)) return -1;
    int v = runStepsToEnd([&] { return importProjectStep(st); }, onProgress);
    plat::closeFile(st.pack);
    if (v > kStepFolderFailed) deleteProjectFolder(newId);
    return v;
}
