// The export step: the pack header on the first tick, then a share of the
// walk's entries per tick, each file read whole and, unless it is already a
// compressed media file, packed as a gzip stream of level 9.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "common/stamps.h"
#include "manager/project_pack.h"
#include "platform/gzip.h"

// The extension is whatever follows the last dot, lowercased. music\Theme.OGG gives true,
// lev.els\map yields the extension els\map and gives false, and a name without a dot gives false.
bool packStoresRaw(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "mp3" || ext == "ogg" || ext == "png";
}

static int writeHeader(ExportState& st) {
    PackHeader head;
    std::memcpy(head.magic, kPackMagic, kPackMagicSize);
    // Each stamp is 0 when its files travel and 1 when they do not, which is how the import reads
    // it.
    encodeNumberStamp(st.request.saves ? 0 : 1, head.savesStamp);
    encodeNumberStamp(st.request.statistics ? 0 : 1, head.statisticsStamp);
    encodeNumberStamp(0, head.reserved);
    head.entryCount = static_cast<uint32_t>(st.entries.size());
    return plat::writeBytes(st.pack, &head, sizeof head) ? 0 : kExportWrite;
}

static int writeEntry(ExportState& st, const WalkEntry& e) {
    // The entry name is the project folder, a backslash and the walked path. A name that does not
    // fit the buffer fails as a read error instead of being cut.
    char name[kPathSize + 16];
    const int nameLength = std::snprintf(name, sizeof name, "%s\\%s", projectFolderPath(st.request.projectId),
                                         e.path.c_str());
    if (nameLength < 0 || nameLength >= static_cast<int>(sizeof name)) return kExportRead;
    PackEntryHeader head = {};
    head.nameLength = static_cast<uint32_t>(nameLength);
    const uint8_t* data = nullptr;
    size_t dataLength = 0;
    // Folder entries carry no data. Empty files and raw media files are stored as read,
    // uncompressed; only other non-empty files are gzipped.
    if (e.isFolder) {
        head.folder = 1;
    } else {
        // A file that vanished or cannot be read ends the export: an entry
        // must hold the bytes it claims.
        if (!plat::readWholeFile(projectFilePath(st.request.projectId, e.path.c_str()), st.file)) return kExportRead;
        data = st.file.data();
        dataLength = st.file.size();
        if (dataLength > 0 && !packStoresRaw(e.path)) {
            // The file and packed buffers live in the state and are reused by every entry of the
            // export.
            if (!plat::gzipBytes(st.file.data(), st.file.size(), 9, st.packed)) return kExportRead;
            data = st.packed.data();
            dataLength = st.packed.size();
            head.compressed = 1;
        }
    }
    head.dataLength = static_cast<uint32_t>(dataLength);
    // The header goes out first with the final data length, then the name without a terminator,
    // then the data.
    if (!plat::writeBytes(st.pack, &head, sizeof head) || !plat::writeBytes(st.pack, name, nameLength) ||
        (dataLength > 0 && !plat::writeBytes(st.pack, data, dataLength)))
        return kExportWrite;
    return 0;
}

static int failExport(ExportState& st, int code) {
    // Any failure after the pack was opened closes and deletes it, so no partial pack is left to
    // be saved.
    plat::closeFile(st.pack);
    plat::deleteFile(kTempPackFile);
    st.file.clear();
    st.packed.clear();
    return code;
}

int exportProjectStep(ExportState& st) {
    if (!st.started) {
        st.started = true;
        // started is set before any work is done. The walk fixes the entry count that the header
        // records.
        if (!openProjectForWork(st.request.projectId)) return kExportCreate;
        st.pack = plat::openCreate(kTempPackFile);
        if (!st.pack.isOpen()) return kExportCreate;
        st.entries = walkProject(st.request.projectId, st.request.saves);
        st.share.start(st.entries.size());
        if (int code = writeHeader(st)) return failExport(st, code);
    }
    const size_t n = st.share.take();
    for (size_t i = 0; i < n; ++i)
        if (int code = writeEntry(st, st.entries[st.share.done + i])) return failExport(st, code);
    if (st.share.advance(n) < 100) return st.share.tick;
    // The pack stays at kTempPackFile until savePackAs or discardPack deals with it.
    plat::closeFile(st.pack);
    st.entries.clear();
    st.file.clear();
    st.packed.clear();
    return kExportDone;
}

int exportProject(const ExportRequest& request, const std::function<void(int)>& onProgress) {
    ExportState st;
    st.request = request;
    return runStepsToEnd([&] { return exportProjectStep(st); }, onProgress);
}

PackSave savePackAs(const char* hostPath) {
    if (!plat::fileExists(kTempPackFile)) return PackSave::SourceMissing;
    // A rename moves the pack in one step. Only when the rename fails is the pack copied block by
    // block.
    if (plat::renameFile(kTempPackFile, hostPath)) return PackSave::Saved;
    plat::File in = plat::openRead(kTempPackFile);
    if (!in.isOpen()) return PackSave::SourceMissing;
    plat::File out = plat::openCreate(hostPath);
    if (!out.isOpen()) return PackSave::TargetFailed;
    std::vector<uint8_t> block(16384);
    for (;;) {
        const size_t got = plat::readBytes(in, block.data(), block.size());
        if (got == 0) break;
        // A failed write deletes the partial target and keeps the temporary pack, so the save can
        // be tried again.
        if (!plat::writeBytes(out, block.data(), got)) {
            plat::closeFile(out);
            plat::deleteFile(hostPath);
            return PackSave::TargetFailed;
        }
    }
    plat::closeFile(in);
    plat::closeFile(out);
    plat::deleteFile(kTempPackFile);
    return PackSave::Saved;
}

void discardPack() { plat::deleteFile(kTempPackFile); }
