// Project descriptors, the active project file, the data version and the
// project check shared by the game and the manager.
#include "common/project.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/files.h"

const EpisodeEnvironment kNewProjectEnvironment[kEpisodeCount] = {
    {1, 2, 0, 0, 0, 0},  // jungle sky, birds and parrots
    {0, 3, 0, 0, 0, 1},  // bats, echo
    {2, 0, 0, 1, 0, 0},  // night sky, night textures
    {3, 1, 0, 0, 0, 0},  // Japan sky, birds
    {0, 0, 0, 0, 0, 1},  // echo
    {0, 0, 0, 0, 0, 1},  // echo
    {4, 0, 0, 0, 0, 0},  // post-apo sky
    {5, 0, 1, 0, 1, 0},  // volcano sky, crater, earthquake
    {6, 0, 0, 0, 1, 1},  // lava, earthquake, echo
    {0, 0, 0, 0, 0, 0},
};

// Leaves id untouched and returns false when the file is missing, shorter than one stamp, or does
// not decode.
bool readActiveProjectId(uint32_t& id) {
    plat::File f = plat::openRead(kActiveProjectFile);
    if (!f.isOpen()) return false;
    char stamp[kStampSize];
    if (plat::readBytes(f, stamp, kStampSize) != kStampSize) return false;
    uint32_t v = 0;
    if (!decodeNumberStamp(stamp, v)) return false;
    id = v;
    return true;
}

bool writeActiveProjectId(uint32_t id) {
    char stamp[kStampSize];
    encodeNumberStamp(id, stamp);
    // replaceWholeFile makes the stamp the file's whole content.
    return plat::replaceWholeFile(kActiveProjectFile, stamp, kStampSize);
}

int initialiseProject(ProjectInfo& info) {
    plat::File active = plat::openRead(kActiveProjectFile);
    if (!active.isOpen()) return kInitNoActiveFile;
    char stamp[kStampSize] = {};
    plat::readBytes(active, stamp, kStampSize);
    uint32_t id = 0;
    decodeNumberStamp(stamp, id);
    // An id outside the project range cannot name a folder; it reads as a
    // project that does not exist.
    if (id > kMaxProjectId) return kInitNoDescriptor;
    // Set before the descriptor is read, so it is already updated when a later step fails.
    info.activeProjectId = id;

    plat::File d = plat::openRead(projectFilePath(id, kDescriptorName));
    if (!d.isOpen()) return kInitNoDescriptor;
    // Five stamps in file order: key, reserved, movement, created, last change; a short read
    // returns the code of the first one that is missing.
    char stamps[5][kStampSize];
    static const int shortCodes[5] = {kInitShortKey, kInitShortReserved, kInitShortMovement, kInitShortCreated,
                                      kInitShortLastChange};
    for (int i = 0; i < 5; ++i)
        if (plat::readBytes(d, stamps[i], kStampSize) != kStampSize) return shortCodes[i];
    EpisodeEnvironment env[kEpisodeCount];
    // The environment table follows the five stamps; only its length is checked here.
    if (plat::readBytes(d, env, sizeof env) != sizeof env) return kInitShortEnvironment;

    plat::File n = plat::openRead(projectFilePath(id, kProjectNameName));
    if (!n.isOpen()) return kInitNoName;
    // The name buffer is cleared first, so a name file shorter than kProjectNameSize leaves the
    // rest zero-filled.
    std::memset(info.projectName, 0, sizeof info.projectName);
    plat::readBytes(n, info.projectName, kProjectNameSize);

    uint32_t key = 0, movement = 0;
    decodeNumberStamp(stamps[0], key);
    decodeNumberStamp(stamps[2], movement);
    info.projectKey = key;
    // A movement stamp of 0 allows orbit moves and any other value forbids them; the reserved,
    // created and last change stamps are read here only for their length.
    info.orbitMovesAllowed = movement == 0 ? 1 : 0;
    std::memcpy(info.episodeEnvironment, env, sizeof env);
    return kInitOk;
}

void checkDataVersion(ProjectInfo& info) {
    char stamp[kStampSize] = {};
    char field[kStampFieldSize] = {};
    plat::File f = plat::openRead(kDataVersionFile);
    // ok needs the file open, a full stamp and a good decode; only the first three characters of
    // the decoded field are the version.
    bool ok = f.isOpen() && plat::readBytes(f, stamp, kStampSize) == kStampSize && decodeStamp(stamp, field);
    plat::closeFile(f);
    std::memcpy(info.dataVersion, field, 3);
    info.dataVersion[3] = 0;
    // On any failure or a different version the file is rewritten with kDataVersion, so info
    // carries kDataVersion either way.
    if (!ok || std::memcmp(info.dataVersion, kDataVersion, 3) != 0) {
        std::memcpy(info.dataVersion, kDataVersion, 4);
        encodeTextStamp(kDataVersion, stamp);
        plat::writeWholeFile(kDataVersionFile, stamp, kStampSize);
    }
}

void currentStampTime(char out[kStampFieldSize]) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    // Two digits each of year, month, day, hour and minute, in local time.
    std::strftime(buf, sizeof buf, "%y%m%d%H%M", &local);
    std::memcpy(out, buf, kStampFieldSize);
}

void timeDisplayForm(const char t[kStampFieldSize], char* out, size_t outSize) {
    // Reorders yymmddHHMM into dd.mm.20yy / HH:MM; the century is always written as 20.
    std::snprintf(out, outSize, "%c%c.%c%c.20%c%c / %c%c:%c%c", t[4], t[5], t[2], t[3], t[0], t[1], t[6], t[7], t[8],
                  t[9]);
}

static bool writeDescriptorField(uint32_t project, int64_t offset, const void* data, size_t n) {
    // The whole descriptor is replaced, so a failed write keeps the old one.
    plat::FilePatch patch{offset, data, n};
    return plat::patchWholeFile(projectFilePath(project, kDescriptorName), &patch, 1, true);
}

bool touchLastChange(uint32_t project) {
    char field[kStampFieldSize], stamp[kStampSize];
    currentStampTime(field);
    encodeStamp(field, stamp);
    // The descriptor must exist: a missing one is not created as a 33-byte stub.
    if (!plat::fileExists(projectFilePath(project, kDescriptorName))) return false;
    // offsetof places the patch at that field's position in the descriptor layout, so only that
    // stamp changes.
    return writeDescriptorField(project, offsetof(DescriptorFile, lastChange), stamp, kStampSize);
}

bool writeMovementOption(uint32_t project, uint32_t option) {
    char stamp[kStampSize];
    encodeNumberStamp(option, stamp);
    return writeDescriptorField(project, offsetof(DescriptorFile, movementOption), stamp, kStampSize);
}

bool writeEpisodeEnvironment(uint32_t project, const EpisodeEnvironment env[kEpisodeCount]) {
    return writeDescriptorField(project, offsetof(DescriptorFile, episodeEnvironment), env,
                                sizeof(EpisodeEnvironment) * kEpisodeCount);
}

bool writeProjectName(uint32_t project, const char* name, size_t length) {
    // Longer names are cut to kProjectNameSize bytes.
    if (length > kProjectNameSize) length = kProjectNameSize;
    return plat::replaceWholeFile(projectFilePath(project, kProjectNameName), name, length);
}

bool writeProjectDescription(uint32_t project, const char* text, size_t length) {
    if (length > kDescriptionSize) length = kDescriptionSize;
    return plat::replaceWholeFile(projectFilePath(project, kDescriptionName), text, length);
}

bool readProjectDescriptor(uint32_t project, ProjectDescriptor& out) {
    DescriptorFile d;
    plat::File f = plat::openRead(projectFilePath(project, kDescriptorName));
    // The fixed-size descriptor is read in one go; a short file returns false before out is
    // touched.
    if (!f.isOpen() || plat::readBytes(f, &d, sizeof d) != sizeof d) return false;
    plat::closeFile(f);
    decodeNumberStamp(d.projectKey, out.projectKey);
    decodeNumberStamp(d.movementOption, out.movementOption);
    char field[kStampFieldSize];
    decodeStamp(d.created, field);
    // Both times are stored in their display form, so out holds text rather than stamps.
    timeDisplayForm(field, out.created, sizeof out.created);
    decodeStamp(d.lastChange, field);
    timeDisplayForm(field, out.lastChange, sizeof out.lastChange);
    std::memcpy(out.episodeEnvironment, d.episodeEnvironment, sizeof d.episodeEnvironment);

    std::memset(out.name, 0, sizeof out.name);
    plat::File n = plat::openRead(projectFilePath(project, kProjectNameName));
    // A missing name or description file is not an error: the field stays empty.
    if (n.isOpen()) plat::readBytes(n, out.name, kProjectNameSize);
    std::memset(out.description, 0, sizeof out.description);
    plat::File ds = plat::openRead(projectFilePath(project, kDescriptionName));
    if (ds.isOpen()) plat::readBytes(ds, out.description, kDescriptionSize + 1);
    // Once the descriptor itself has been read, the function always returns true.
    out.playableLevels = countPlayableLevels(project, false);
    return true;
}

// ---- Project check ----

void checkEntryName(int index, char out[kPathSize], int64_t& requiredSize) {
    // A size of -1 accepts any length; the others must match exactly.
    static const struct {
        const char* name;
        int64_t size;
    } fixed[14] = {
        {kDescriptorName, 285},        {kObjectsName, 5529600},       {kTextureBlocksName, 460800},
        {kLadderLayerName, 100},       {kDescriptionName, -1},        {kProjectNameName, -1},
        {kCellGridName, 231200},       {kStatisticsName, 39732},      {kLevelRecordsName, 9933},
        {kKeyFileName, 7520},          {"texts\\scrolls_cz.txt", -1}, {"texts\\scrolls_en.txt", -1},
        {"texts\\story_cz.txt", -1},   {"texts\\story_en.txt", -1},
    };
    requiredSize = -1;
    // Indices 0..13 are the fixed files above, 14..313 the 300 layer pictures (three per level),
    // 314..413 the save slots, and from 414 on the test-play save slots.
    if (index < 14) {
        std::snprintf(out, kPathSize, "%s", fixed[index].name);
        requiredSize = fixed[index].size;
    } else if (index < 314) {
        // Index 20 gives (20 - 14) / 3 = 2 and 6 % 3 + 1 = 1, so levels\02_layer1.png; layer
        // pictures carry no required size.
        int level = (index - 14) / 3, layer = (index - 14) % 3 + 1;
        std::snprintf(out, kPathSize, "levels\\%.2d_layer%d.png", level, layer);
    } else if (index < 414) {
        // Index 314 gives saves\slot001.kzs, numbered from 1 as saveFilePath numbers them.
        std::snprintf(out, kPathSize, "saves\\slot%.3d.kzs", index - 314 + 1);
    } else {
        std::snprintf(out, kPathSize, "saves\\slote%.3d.kzs", index - 414 + 1);
    }
}

// The lock count follows the key in a save record.
constexpr int64_t kSaveLockOffset = kSaveKeyOffset + 4;

static uint32_t wordAt(const uint8_t* p) {
    uint32_t v;
    // memcpy reads the word in host byte order without needing alignment.
    std::memcpy(&v, p, 4);
    return v;
}

// Both pairs-of-words files: every record's A - B must equal the key.
static bool recordWordsMatch(plat::File& f, int64_t recordSize, int64_t wordOffset, int64_t count, uint32_t key) {
    // The buffer holds 100 records: a count of 25600 is read as 256 batches, and a count of 250
    // would be read as 100, 100 and 50.
    std::vector<uint8_t> buf(static_cast<size_t>(recordSize * 100));
    int64_t done = 0;
    while (done < count) {
        int64_t batch = count - done < 100 ? count - done : 100;
        size_t bytes = static_cast<size_t>(batch * recordSize);
        if (plat::readBytes(f, buf.data(), bytes) != bytes) return false;
        for (int64_t r = 0; r < batch; ++r) {
            const uint8_t* rec = buf.data() + r * recordSize;
            // The subtraction is unsigned and wraps: A = 3 and B = 5 give 4294967294, which must
            // then equal the key.
            if (wordAt(rec + wordOffset) - wordAt(rec + wordOffset + 4) != key) return false;
        }
        done += batch;
    }
    return true;
}

static bool stampMatches(plat::File& f, int64_t offset, uint32_t expected) {
    char stamp[kStampSize];
    uint32_t v = 0;
    // Seeks to offset, then needs a full stamp that decodes to expected.
    return plat::seekTo(f, offset) && plat::readBytes(f, stamp, kStampSize) == kStampSize &&
           decodeNumberStamp(stamp, v) && v == expected;
}

static bool saveFileMatches(plat::File& f, int64_t size, uint32_t key, uint32_t lockCount) {
    std::vector<uint8_t> rec(static_cast<size_t>(kSaveRecordBytes));
    // Reads one record at a time; size is already a multiple of kSaveRecordBytes here, and an
    // empty file passes.
    for (int64_t off = 0; off < size; off += kSaveRecordBytes) {
        if (plat::readBytes(f, rec.data(), rec.size()) != rec.size()) return false;
        // Every record must carry the project key and the level's lock count.
        if (wordAt(&rec[kSaveKeyOffset]) != key || wordAt(&rec[kSaveLockOffset]) != lockCount) return false;
    }
    return true;
}

ProjectCheckResult checkProject(uint32_t project, LevelRecords& records) {
    ProjectCheckResult res;
    // Filled by entry 0, which runs before all the others; every later check compares against it.
    uint32_t key = 0;
    for (int index = 0; index < kCheckEntryCount; ++index) {
        char rel[kPathSize];
        int64_t required;
        checkEntryName(index, rel, required);
        const char* path = projectFilePath(project, rel);
        CheckFailure failure = CheckFailure::None;
        plat::File f = plat::openRead(path);
        // A file that will not open is Missing at any index, save files included.
        int64_t size = f.isOpen() ? plat::fileSize(f) : -1;
        if (!f.isOpen()) {
            failure = CheckFailure::Missing;
        } else if (required >= 0 && size != required) {
            failure = CheckFailure::Corrupted;
        } else {
            bool ok = true;
            switch (index) {
                case 0: {
                    char stamp[kStampSize];
                    // The key is the descriptor's first stamp.
                    ok = plat::readBytes(f, stamp, kStampSize) == kStampSize && decodeNumberStamp(stamp, key);
                    break;
                }
                // Objects: 25600 records, cell grid: 100 records; in each record the pair of words
                // must differ by the key.
                case 1: ok = recordWordsMatch(f, kObjectFileRecordBytes, kObjectKeyPairOffset, 25600, key); break;
                case 6: ok = recordWordsMatch(f, kCellGridFileRecordBytes, kCellGridKeyPairOffset, 100, key); break;
                // The statistics file must begin with the key as a number stamp.
                case 7: ok = stampMatches(f, 0, key); break;
                case 8: {
                    // The file is closed and read again through readLevelRecords, which also fills
                    // records; the save checks from index 314 take their lock counts from it, so
                    // this entry has to come before them.
                    plat::closeFile(f);
                    bool keyMatches = false;
                    ok = readLevelRecords(project, records, key, keyMatches) && keyMatches;
                    break;
                }
                default:
                    if (index >= 314) {
                        // A slot and a test-play slot of the same level share one lock count:
                        // index 314 and index 414 both give level 0.
                        int level = (index - 314) % 100;
                        if (size % kSaveRecordBytes != 0) {
                            failure = CheckFailure::Corrupted;
                            break;
                        }
                        ok = saveFileMatches(f, size, key, records.levelLockCount[level]);
                    }
                    break;
            }
            // Mismatch is set only when the size checks passed but the contents did not agree.
            if (failure == CheckFailure::None && !ok) failure = CheckFailure::Mismatch;
        }
        // The first failing entry ends the check and reports its index and kind, and the full path
        // is copied out because projectFilePath's buffer is reused on the next call.
        if (failure != CheckFailure::None) {
            res.ok = false;
            res.index = index;
            res.failure = failure;
            std::snprintf(res.path, sizeof res.path, "%s", path);
            return res;
        }
    }
    res.ok = true;
    return res;
}
