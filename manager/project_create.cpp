// The creation step of a new project: folders, descriptor files, zeroed
// level tables with key pairs, scrambled floor grids, fresh statistics and
// level records, template texts and three blank layer pictures per level.
#include "manager/project_create.h"

#include <cstring>

#include "common/project.h"
#include "common/random.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "manager/project_list.h"
#include "platform/files.h"

// Unsigned arithmetic wraps modulo 2^32. With three zero draws the key is 0 + 65535 + 255 * 255 =
// 130560.
uint32_t drawProjectKey() {
    uint32_t r1 = static_cast<uint32_t>(nextRandom());
    uint32_t r2 = static_cast<uint32_t>(nextRandom());
    uint32_t r3 = static_cast<uint32_t>(nextRandom());
    return r3 + 65535u + (r2 + 255u) * (r1 + 255u);
}

std::vector<uint32_t> listProjectIds() {
    std::vector<uint32_t> ids;
    for (uint32_t id : numberedFolders())
        if (plat::fileExists(projectFilePath(id, kDescriptorName))) ids.push_back(id);
    return ids;
}

// The ids must be ascending. The first position p holding an id above p marks a gap. For 0, 1, 3,
// position 2 holds 3, so 2 is returned. For 0, 1, 2 or an empty list, the size is returned.
uint32_t newProjectId(const std::vector<uint32_t>& sortedIds) {
    for (size_t p = 0; p < sortedIds.size(); ++p)
        if (sortedIds[p] > p) return static_cast<uint32_t>(p);
    return static_cast<uint32_t>(sortedIds.size());
}

static bool writeProjectFile(uint32_t id, const char* rel, const void* data, size_t n) {
    return plat::writeWholeFile(projectFilePath(id, rel), data, n);
}

// Both words are written with memcpy in native byte order, so words needs no alignment. The key is
// recovered as the first word minus the second, modulo 2^32.
void putKeyPair(uint8_t* words, uint32_t key) {
    uint32_t r = drawProjectKey(), a = key + r;
    std::memcpy(words, &a, 4);
    std::memcpy(words + 4, &r, 4);
}

static int createFirstFiles(CreateState& st) {
    const uint32_t id = st.request.id;
    const uint32_t key = st.projectKey;
    static const struct {
        const char* sub;
        int code;
    } folders[] = {{nullptr, kCreateProjectFolder}, {"levels", kCreateLevelsFolder},
                   {"music", kCreateMusicFolder},   {"pkzd", kCreatePkzdFolder},
                   {"saves", kCreateSavesFolder},   {"texts", kCreateTextsFolder},
                   {"backgrounds", kCreateBackgroundsFolder}};
    // The project folder comes first because every other folder lies inside it. Each folder that
    // cannot be made returns its own code.
    for (const auto& f : folders) {
        const char* path = f.sub ? projectFilePath(id, f.sub) : projectFolderPath(id);
        if (!plat::makeFolder(path)) return f.code;
    }

    const std::string& name = st.request.name;
    if (!writeProjectFile(id, kProjectNameName, name.data(), name.size() < 32 ? name.size() : 32)) return kCreateName;
    const std::string& desc = st.request.description;
    if (!writeProjectFile(id, kDescriptionName, desc.data(), desc.size() < 1024 ? desc.size() : 1024))
        return kCreateDescription;
    DescriptorFile d;
    char now[kStampFieldSize];
    currentStampTime(now);
    encodeNumberStamp(key, d.projectKey);
    encodeNumberStamp(0, d.reserved);
    encodeNumberStamp(st.request.orbitMovesAllowed ? 0 : 1, d.movementOption);
    encodeStamp(now, d.created);
    encodeStamp(now, d.lastChange);
    std::memcpy(d.episodeEnvironment, kNewProjectEnvironment, sizeof d.episodeEnvironment);
    if (!writeProjectFile(id, kDescriptorName, &d, sizeof d)) return kCreateDescriptor;

    // One zeroed buffer serves both the first 100 bytes of the ladder layer file and the whole
    // texture block file.
    std::vector<uint8_t> zeros(460800, 0);
    if (!writeProjectFile(id, kLadderLayerName, zeros.data(), 100)) return kCreateLadderLayers;
    for (bool test : {false, true}) {
        for (int l = 0; l < kLevelCount; ++l) {
            plat::File f = plat::openCreate(saveFilePath(id, l, test));
            // Save files are created empty. A failure returns the base code plus the level number
            // plus one, so level 0 of the test saves gives 1052001.
            if (!f.isOpen()) return (test ? kCreateTestSaveFile : kCreateSaveFile) + l + 1;
        }
    }

    std::vector<uint8_t> objects(static_cast<size_t>(kLevelCount) * 55296, 0);
    // Every 216-byte record of the zeroed object table gets a key pair in its last eight bytes, at
    // offset 208.
    for (size_t r = 0; r < objects.size() / 216; ++r) putKeyPair(&objects[r * 216 + 208], key);
    if (!writeProjectFile(id, kObjectsName, objects.data(), objects.size())) return kCreateObjects;
    if (!writeProjectFile(id, kTextureBlocksName, zeros.data(), zeros.size())) return kCreateTextureBlocks;

    KeyMaterial keys;
    if (!readKeyMaterial(kTemplateKeyFile, keys)) return kCreateKeyTemplateRead;
    std::vector<uint8_t> source(static_cast<size_t>(kLevelCount) * 2312, 0);
    for (int l = 0; l < kLevelCount; ++l) {
        uint8_t* grid = &source[static_cast<size_t>(l) * 2312];
        // The grid is laid out column by column, so x * kGridRows + kGridRows - 1 is the last row
        // of column x. That row is set to 1 in every column before scrambling, and the key pair
        // follows the cells.
        for (int x = 0; x < kGridColumns; ++x) grid[x * kGridRows + (kGridRows - 1)] = 1;
        scrambleGrid(keys, l, grid);
        putKeyPair(grid + kGridCells, key);
    }
    if (!writeProjectFile(id, kCellGridName, source.data(), source.size())) return kCreateCellGrids;

    // The key template is read a second time as raw bytes, which are copied into the project
    // unchanged.
    std::vector<uint8_t> keyFile;
    if (!plat::readWholeFile(kTemplateKeyFile, keyFile)) return kCreateKeyTemplateRead;
    if (!writeProjectFile(id, kKeyFileName, keyFile.data(), keyFile.size())) return kCreateKeyFileWrite;
    if (!createLevelRecords(id, key)) return kCreateLevelRecords;
    if (!createStatistics(id, key)) return kCreateStatistics;

    static const char* const texts[4][2] = {
        {"data\\kzd\\story_en.kzd", "texts\\story_en.txt"},
        {"data\\kzd\\story_cz.kzd", "texts\\story_cz.txt"},
        {"data\\kzd\\scrolls_en.kzd", "texts\\scrolls_en.txt"},
        {"data\\kzd\\scrolls_cz.kzd", "texts\\scrolls_cz.txt"},
    };
    for (const auto& t : texts) {
        std::vector<uint8_t> bytes;
        if (!plat::readWholeFile(t[0], bytes) || !writeProjectFile(id, t[1], bytes.data(), bytes.size()))
            return kCreateTexts;
    }
    // The picture is kept in the state for the later ticks, which write it once per layer of every
    // level.
    if (!plat::readWholeFile(kBlankPictureFile, st.blankPicture)) return kCreateBlankPicture;
    return 0;
}

int createProjectStep(CreateState& st) {
    // Only the first tick draws the key and makes the shared files. A tick that fails there leaves
    // the counter at 0.
    if (st.levelCounter == 0) {
        st.projectKey = drawProjectKey();
        int code = createFirstFiles(st);
        if (code != 0) return code;
    }
    // Each tick, the first one included, writes the layer pictures of one level, so the value
    // returned counts the levels done.
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        const char* path = layerImagePath(st.request.id, st.levelCounter, layer);
        if (!plat::writeWholeFile(path, st.blankPicture.data(), st.blankPicture.size())) return kCreateLayerPicture;
    }
    st.levelCounter += 1;
    // After the last level the picture buffer is released and, when requested, the new project
    // becomes the active one.
    if (st.levelCounter == kLevelCount) {
        st.blankPicture.clear();
        st.blankPicture.shrink_to_fit();
        if (st.request.makeActive) writeActiveProjectId(st.request.id);
    }
    return st.levelCounter;
}

int createProject(const CreateRequest& request) {
    CreateState st;
    st.request = request;
    for (;;) {
        int v = createProjectStep(st);
        if (v == kCreateDone) return v;
        if (v > kCreateDone) {
            // Code 101 means the project folder itself could not be made, so the folder is left as
            // it is.
            if (v > kCreateProjectFolder) plat::deleteTree(projectFolderPath(request.id));
            return v;
        }
    }
}
