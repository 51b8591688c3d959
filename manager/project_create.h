// Creating a new project from the installation's templates, as a sequence of
// steps the manager's progress dialog calls on every timer tick (and that the
// installer and tests run to the end in one call). Copying is project_copy.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/paths.h"

// Error codes of creation (a step returns 1..100 while it works, 100 when done).
enum CreateError : int {
    kCreateDone = 100,
    kCreateProjectFolder = 101,
    kCreateLevelsFolder = 102,
    kCreateMusicFolder = 103,
    kCreatePkzdFolder = 104,
    kCreateSavesFolder = 105,
    kCreateTextsFolder = 106,
    kCreateBackgroundsFolder = 107,
    kCreateBlankPicture = 1000,
    kCreateStatistics = 1040,
    kCreateName = 1041,
    kCreateDescription = 1042,
    kCreateDescriptor = 1043,
    kCreateObjects = 1044,
    kCreateTextureBlocks = 1045,
    kCreateCellGrids = 1046,
    kCreateKeyTemplateRead = 1047,
    kCreateKeyFileWrite = 1048,
    kCreateLevelRecords = 1049,
    kCreateTexts = 1060,
    kCreateLadderLayers = 10444,
    kCreateSaveFile = 1051000,       // + number of the save file
    kCreateTestSaveFile = 1052000,   // + number of the test-play save file
    // A layer picture that cannot be written (above 101, so the folder is removed).
    kCreateLayerPicture = 1070,
};

struct CreateRequest {
    uint32_t id = 0;
    std::string name;             // at most 32 bytes are written
    std::string description;      // at most 1024 bytes are written
    bool orbitMovesAllowed = true;
    bool makeActive = true;
};

// Program-wide state of a creation between ticks.
struct CreateState {
    CreateRequest request;
    int levelCounter = 0;
    uint32_t projectKey = 0;
    std::vector<uint8_t> blankPicture;
};

// Key of a new project (and the random part of every key pair): three draws
// r1, r2, r3 give r3 + 65535 + (r2 + 255) * (r1 + 255).
uint32_t drawProjectKey();
// Writes a key pair at words: key + r and r, with r from a fresh key draw.
void putKeyPair(uint8_t* words, uint32_t key);
// Ids of the projects in the installation (folders projects\NNNN holding a
// descriptor), sorted.
std::vector<uint32_t> listProjectIds();
// The smallest id no project has.
uint32_t newProjectId(const std::vector<uint32_t>& sortedIds);

// One tick: returns the number of levels done (1..100) or an error code > 100.
int createProjectStep(CreateState& st);
// Runs the steps to the end; on an error above 101 the half-made folder is
// deleted. Returns 100 on success or the error code.
int createProject(const CreateRequest& request);
