// Save slots: the 94980-byte slot record (a file layout, read and written
// whole), finding a slot in a level's slot file, saving and loading with
// their statistics, and the slot-file helpers that the editor's level list
// uses when it copies or exchanges levels.
// Not here: the keys that call save and load and their banners
// (play_keys.cpp), the banners themselves (banners.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/level/level_model.h"
#include "game/play/characters/characters.h"

struct ProjectWrite;

// Runs that write nothing (noWrites) keep the slot files they save in
// memory; a new such run (a replay) starts without them.
void forgetHeldSlotFiles();

constexpr int kSlotCount = 4;

#pragma pack(push, 1)
// The attempt's own fields between the episode and the stored project key.
// Records kept by other parts of play are stored in fixed allotments (their
// structs may grow up to the allotment without moving anything after them).
struct SlotPlayFields {
    uint8_t startLevelRequest;
    uint8_t testPlay;
    uint8_t levelFailed;
    uint8_t allItems;
    uint32_t playPhase;
    uint32_t selectionRequest;
    uint32_t currentCharacter;
    uint8_t ranges[16];
    int32_t selectionBlink;
    uint32_t selectionBlinksLeft;
    uint8_t help[48];
    uint8_t playMenu[16];
    uint8_t message[32];
    uint32_t fadeAlpha;
    int32_t fadeStep;
    uint8_t shots[640];
    uint8_t wallBreaks[400];
    uint8_t cellAnimation[kGridCells];
    uint32_t charactersPresent;
    uint32_t charactersInExit;
    uint8_t present[64];
    uint32_t itemCount;
    uint32_t itemsCollected;
    uint8_t slotUsed[4];
    uint8_t echo;
    uint8_t hudShown, hudBestShown, hudTimeShown;
    uint32_t framesSinceFailure;
    uint32_t steps;
    uint32_t bestSteps;
    uint32_t stepsAtLastMark;
    uint32_t previousBestSteps;
    uint32_t playTime;
    uint32_t bestTime;
    uint32_t timeAtLastMark;
    uint32_t previousBestTime;
    uint64_t timeAccumulator;
    // Frame-parity animations of stones count from here; the continuation
    // of a loaded attempt needs them in step.
    uint32_t framesPlayed;
    uint8_t stonePush[16];
    uint8_t selectLatch;
    uint8_t ropeBlocked;
    uint8_t spare[934];
};

// The play state block of a slot record.
struct SlotPlayBlock {
    uint32_t frontGrid[kGridCells];
    uint32_t backGrid[kGridCells];
    uint8_t openGrid[kGridCells];
    uint32_t currentLevel;
    uint32_t episode;
    SlotPlayFields fields;
    uint32_t projectKey;
    uint32_t levelLockCount;
};

struct SlotRecord {
    uint32_t slotNumber;   // 0..3 for F5/F9 .. F8/F12
    CharacterRecord characters[kCharacterCount];
    SlotPlayBlock play;
    uint8_t cellKind[kGridCells];
    ObjectRecord objects[kObjectCount];
};
#pragma pack(pop)

static_assert(sizeof(SlotPlayFields) == 4576);
static_assert(offsetof(SlotPlayFields, playPhase) == 4);
static_assert(offsetof(SlotPlayFields, ranges) == 16);
static_assert(offsetof(SlotPlayFields, help) == 40);
static_assert(offsetof(SlotPlayFields, playMenu) == 88);
static_assert(offsetof(SlotPlayFields, message) == 104);
static_assert(offsetof(SlotPlayFields, fadeAlpha) == 136);
static_assert(offsetof(SlotPlayFields, shots) == 144);
static_assert(offsetof(SlotPlayFields, wallBreaks) == 784);
static_assert(offsetof(SlotPlayFields, cellAnimation) == 1184);
static_assert(offsetof(SlotPlayFields, charactersPresent) == 3488);
static_assert(offsetof(SlotPlayFields, present) == 3496);
static_assert(offsetof(SlotPlayFields, itemCount) == 3560);
static_assert(offsetof(SlotPlayFields, slotUsed) == 3568);
static_assert(offsetof(SlotPlayFields, echo) == 3572);
static_assert(offsetof(SlotPlayFields, framesSinceFailure) == 3576);
static_assert(offsetof(SlotPlayFields, steps) == 3580);
static_assert(offsetof(SlotPlayFields, timeAccumulator) == 3612);
static_assert(offsetof(SlotPlayFields, framesPlayed) == 3620);
static_assert(offsetof(SlotPlayFields, stonePush) == 3624);
static_assert(offsetof(SlotPlayFields, spare) == 3642);

static_assert(sizeof(SlotPlayBlock) == 25328);
static_assert(offsetof(SlotPlayBlock, backGrid) == 9216);
static_assert(offsetof(SlotPlayBlock, openGrid) == 18432);
static_assert(offsetof(SlotPlayBlock, currentLevel) == 20736);
static_assert(offsetof(SlotPlayBlock, episode) == 20740);
static_assert(offsetof(SlotPlayBlock, fields) == 20744);
static_assert(offsetof(SlotPlayBlock, projectKey) == 25320);
static_assert(offsetof(SlotPlayBlock, levelLockCount) == 25324);

static_assert(sizeof(SlotRecord) == 94980);
static_assert(offsetof(SlotRecord, characters) == 4);
static_assert(offsetof(SlotRecord, play) == 12052);
static_assert(offsetof(SlotRecord, cellKind) == 37380);
static_assert(offsetof(SlotRecord, objects) == 39684);
static_assert(offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, currentLevel) == 32788);
static_assert(offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, episode) == 32792);
static_assert(offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, projectKey) == 37372);
static_assert(offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, levelLockCount) == 37376);

constexpr int kSlotRecordSize = sizeof(SlotRecord);
// Object record 0 of a stored table carries two play settings.
constexpr int kSlotPushWithCtrlParam = 10;       // record offset 52
constexpr int kSlotCharacterPairingParam = 11;   // record offset 56

// File offset of the record of slot (0..3) in the current level's slot file
// (normal or test-play set by `testPlay`), or -1. With load set, a record
// whose stored project key and lock count match the current ones is read
// into the live state and the load is completed; -1 when it does not match
// (the live state is then untouched).
int64_t findSlot(int slot, bool load);

// Fills a record from the live state (the two play settings in object record 0).
void slotRecordFromState(int slot, SlotRecord& r);

// Slot files of the editor's level list. Copying gives the destination
// level both slot files of the source (an empty file when the source has
// none) with every record stamped with the destination level and episode.
// Exchanging swaps the two levels' files (a level without a file gives the
// other an empty one) and stamps each record with its new level. Each is one
// change of the project's files: false, and the files as they were, when a
// file could not be read or written.
bool copyLevelSlots(uint32_t project, int fromLevel, int toLevel);
bool exchangeLevelSlots(uint32_t project, int levelA, int levelB);
// The same staged into a larger change of the project in w.
bool stageCopyLevelSlots(ProjectWrite& w, int fromLevel, int toLevel);
bool stageExchangeLevelSlots(ProjectWrite& w, int levelA, int levelB);
