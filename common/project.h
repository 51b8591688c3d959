// Project descriptors, the active project and the project check: the files a
// project describes itself with, the game's start-up reading of them, and the
// one check both programs run to decide whether a project's files belong
// together and are intact.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/paths.h"
#include "common/stamps.h"
#include "common/stats.h"

#pragma pack(push, 1)
// What one episode looks and sounds like; read by the play screen.
struct EpisodeEnvironment {
    uint32_t backgroundKind;       // 0 none, 1 jungle sky, 2 night sky, 3 Japan sky, 4 post-apo sky, 5 volcano sky, 6 lava
    uint32_t birds;                // 0 none, 1 birds, 2 birds and parrots, 3 bats
    uint8_t animatedStrip;         // animated volcano crater
    uint8_t alternativePictures;   // night set of the environment pictures
    uint8_t earthquake;
    uint8_t echo;
};

// pkzd\pdata.kzd
struct DescriptorFile {
    char projectKey[kStampSize];
    char reserved[kStampSize];
    char movementOption[kStampSize];  // 0: Orbit moves allowed, 1: not
    char created[kStampSize];         // "%y%m%d%H%M"
    char lastChange[kStampSize];
    EpisodeEnvironment episodeEnvironment[kEpisodeCount];
};
#pragma pack(pop)

static_assert(sizeof(EpisodeEnvironment) == 12);
static_assert(offsetof(EpisodeEnvironment, birds) == 4);
static_assert(offsetof(EpisodeEnvironment, animatedStrip) == 8);
static_assert(offsetof(EpisodeEnvironment, echo) == 11);
static_assert(sizeof(DescriptorFile) == 285);
static_assert(offsetof(DescriptorFile, reserved) == 33);
static_assert(offsetof(DescriptorFile, movementOption) == 66);
static_assert(offsetof(DescriptorFile, created) == 99);
static_assert(offsetof(DescriptorFile, lastChange) == 132);
static_assert(offsetof(DescriptorFile, episodeEnvironment) == 165);

// The instance names the two programs hold while they run: only one of them
// works on the projects at a time (kzlab holds the manager's while it writes).
inline constexpr const char* kGameName = "Kazbrik X LAB";
inline constexpr const char* kManagerName = "KZ LAB Project manager";

constexpr int kProjectNameSize = 32;
constexpr int kDescriptionSize = 1024;
inline constexpr const char* kDataVersion = "2.0";

// The environment of a new project's ten episodes.
extern const EpisodeEnvironment kNewProjectEnvironment[kEpisodeCount];

// The game's view of the active project, filled at start-up.
struct ProjectInfo {
    uint32_t activeProjectId = 0;
    uint32_t projectKey = 0;
    uint8_t orbitMovesAllowed = 0;
    EpisodeEnvironment episodeEnvironment[kEpisodeCount] = {};
    char projectName[kProjectNameSize + 1] = {};
    char dataVersion[4] = {};
};

// Error codes of project initialisation (0 = success).
enum ProjectInitError : int {
    kInitOk = 0,
    kInitNoActiveFile = 1,
    kInitNoDescriptor = 2,
    kInitNoName = 3,
    kInitShortKey = 11,
    kInitShortReserved = 12,
    kInitShortMovement = 13,
    kInitShortCreated = 14,
    kInitShortLastChange = 15,
    kInitShortEnvironment = 16,
};

// Reads the active project id, the project's descriptor and name.
int initialiseProject(ProjectInfo& info);

bool readActiveProjectId(uint32_t& id);
bool writeActiveProjectId(uint32_t id);

// Keeps the first three characters of the data version; repairs a file whose
// text is not "2.0".
void checkDataVersion(ProjectInfo& info);

// Current local time as the ten characters "%y%m%d%H%M".
void currentStampTime(char out[kStampFieldSize]);
// "dd.mm.20yy / HH:MM" of a stored time; out holds at least 24 bytes.
void timeDisplayForm(const char time[kStampFieldSize], char* out, size_t outSize);
// Rewrites the last-change stamp of a project's descriptor with the current time.
bool touchLastChange(uint32_t project);

// Manager's view of a project's descriptor.
struct ProjectDescriptor {
    uint32_t projectKey = 0;
    uint32_t movementOption = 0;
    char created[24] = {};      // display form
    char lastChange[24] = {};   // display form
    EpisodeEnvironment episodeEnvironment[kEpisodeCount] = {};
    char name[kProjectNameSize + 1] = {};
    char description[kDescriptionSize + 2] = {};
    int playableLevels = 0;
};
bool readProjectDescriptor(uint32_t project, ProjectDescriptor& out);
bool writeProjectName(uint32_t project, const char* name, size_t length);
bool writeProjectDescription(uint32_t project, const char* text, size_t length);
bool writeMovementOption(uint32_t project, uint32_t option);
bool writeEpisodeEnvironment(uint32_t project, const EpisodeEnvironment env[kEpisodeCount]);

// The project check: 514 entries in a fixed order.
constexpr int kCheckEntryCount = 514;
enum class CheckFailure : uint8_t { None, Missing, Corrupted, Mismatch };
struct ProjectCheckResult {
    bool ok = false;
    int index = -1;                      // failing entry, -1 when ok
    CheckFailure failure = CheckFailure::None;
    char path[kPathSize] = {};           // installation path of the failing file
};
// Relative name of entry index inside the project folder and its required
// size (-1 for any size).
void checkEntryName(int index, char out[kPathSize], int64_t& requiredSize);
// Runs the check; on the way it loads the level records of the project
// (marks and lock counters) into records.
ProjectCheckResult checkProject(uint32_t project, LevelRecords& records);
