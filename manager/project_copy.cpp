// The copy step: walk the source once, then copy a share of its entries per
// tick, re-keying each file for the new project.
#include "manager/project_copy.h"

#include <cstring>

#include "common/project.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "manager/project_create.h"
#include "platform/files.h"

static bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

static void restampAt(std::vector<uint8_t>& bytes, size_t offset, uint32_t key) {
    // A file too short to hold the whole stamp at offset is left unchanged.
    if (bytes.size() < offset + kStampSize) return;
    char stamp[kStampSize];
    encodeNumberStamp(key, stamp);
    std::memcpy(&bytes[offset], stamp, kStampSize);
}

static void rekeyPairs(std::vector<uint8_t>& bytes, size_t recordSize, size_t wordOffset, uint32_t key) {
    // Walks whole records only; a trailing partial record is left as is.
    for (size_t r = 0; r + recordSize <= bytes.size(); r += recordSize) putKeyPair(&bytes[r + wordOffset], key);
}

// A save file of the slot families: "saves\slot..." or "saves\slote...", ".kzs".
static bool isSaveFile(const std::string& path) {
    // Index 5 is the separator after "saves", so searching from 6 rejects any deeper path: only
    // files directly in saves whose names start with slot (which covers slote too) and end in .kzs
    // match.
    return path.rfind("saves\\slot", 0) == 0 && path.find('\\', 6) == std::string::npos && endsWith(path, ".kzs");
}

// Chooses by the exact relative path; a file matching no case is copied unchanged. Save records
// get newKey's four bytes in host byte order at kSaveKeyOffset of each whole record.
void rekeyProjectFile(const std::string& path, std::vector<uint8_t>& bytes, uint32_t newKey) {
    if (path == kObjectsName) {
        rekeyPairs(bytes, kObjectFileRecordBytes, kObjectKeyPairOffset, newKey);
    } else if (path == kCellGridName) {
        rekeyPairs(bytes, kCellGridFileRecordBytes, kCellGridKeyPairOffset, newKey);
    } else if (path == kDescriptorName || path == kStatisticsName) {
        restampAt(bytes, 0, newKey);
    } else if (path == kLevelRecordsName) {
        restampAt(bytes, offsetof(LevelRecordsFile, projectKey), newKey);
    } else if (isSaveFile(path)) {
        const size_t record = static_cast<size_t>(kSaveRecordBytes);
        for (size_t r = 0; r + record <= bytes.size(); r += record)
            std::memcpy(&bytes[r + static_cast<size_t>(kSaveKeyOffset)], &newKey, 4);
    }
}

static int copyEntry(CopyState& st, const WalkEntry& e) {
    const uint32_t from = st.request.sourceId, to = st.request.newId;
    // Folders are created empty; files go through the one buffer shared by all entries, which
    // readWholeFile refills each time.
    if (e.isFolder) return plat::makeFolder(projectFilePath(to, e.path.c_str())) ? 0 : kCopyWrite;
    if (!plat::readWholeFile(projectFilePath(from, e.path.c_str()), st.buffer)) return kCopyRead;
    rekeyProjectFile(e.path, st.buffer, st.newKey);
    return writeWithFolders(projectFilePath(to, e.path.c_str()), st.buffer.data(), st.buffer.size()) ? 0 : kCopyWrite;
}

int copyProjectStep(CopyState& st) {
    if (!st.started) {
        st.started = true;
        // Drawn once per copy, so every file of the new project gets the same key.
        st.newKey = drawProjectKey();
        // Nothing of the new project exists yet, so a missing source ends the
        // copy like a folder that cannot be made: nothing to delete.
        if (!openProjectForWork(st.request.sourceId)) return kCopyProjectFolder;
        st.entries = walkProject(st.request.sourceId, true);
        if (!plat::makeFolder(projectFolderPath(st.request.newId))) return kCopyProjectFolder;
        st.share.start(st.entries.size());
    }
    // With fewer than 99 entries the share starts at 0, so early ticks copy nothing: for 50
    // entries advance recomputes 50 / (100 - tick), which first reaches 1 at tick 50, and tick 99
    // takes whatever is left.
    const size_t n = st.share.take();
    for (size_t i = 0; i < n; ++i) {
        // This tick's entries follow the share.done entries already copied.
        int code = copyEntry(st, st.entries[st.share.done + i]);
        // A failure stops the copy with the entries written so far left in place; copyProject
        // deletes the new folder only for codes above kStepFolderFailed.
        if (code != 0) return code;
    }
    // Ticks 1 to 99 go out as progress; only the 100th tick falls through to finish.
    if (st.share.advance(n) < 100) return st.share.tick;
    st.entries.clear();
    st.buffer.clear();
    // The name is read from the source, so the copy is listed under the same name.
    const std::string name = readProjectName(st.request.sourceId);
    // Without a list only the active project id is written, and only when makeActive asks for it.
    if (st.list) {
        addToProjectList(*st.list, st.request.newId, st.request.makeActive, name.c_str());
    } else if (st.request.makeActive) {
        writeActiveProjectId(st.request.newId);
    }
    return kCopyDone;
}

int copyProject(const CopyRequest& request, ProjectList* list, const std::function<void(int)>& onProgress) {
    CopyState st;
    st.request = request;
    st.list = list;
    int v = runStepsToEnd([&] { return copyProjectStep(st); }, onProgress);
    // Success and codes up to kStepFolderFailed leave the new folder alone; higher codes remove
    // what the copy made.
    if (v > kStepFolderFailed) deleteProjectFolder(request.newId);
    return v;
}
