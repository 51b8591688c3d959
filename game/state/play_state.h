// The play screen's data: everything one attempt at a level keeps between
// frames, as g.play. Every part is a fixed-size record of plain fields so
// that a save slot can store it and give it back whole. Not here: the
// character record (characters.h), the level model (g.level), the pictures
// (play_pictures.h).
#pragma once
#include <cstdint>

#include "common/scramble.h"
#include "game/names/sound_ids.h"
#include "game/state/character_record.h"
#include "game/state/level_data.h"

// Values of `play phase`.
enum PlayPhase : uint32_t {
    kPhasePlaying = 3,
    kPhaseSolved = 4,
    kPhaseLeaving = 5,
    kPhaseRestarting = 6,
};

// `selection request`: 0 none, 1-3 a character, 254 the next one.
constexpr uint32_t kSelectNext = 254;
constexpr uint32_t kNoCharacter = 0xFFFFFFFFu;

constexpr int kShotRecords = 20;
constexpr int kWallBreakRecords = 40;
constexpr int kSparkleRecords = 5;
constexpr int kBirdRecords = 12;
constexpr int kEventSoundKinds = 3;

// Message ids of the banner (their pictures are cells of the info picture).
enum MessageId : uint32_t {
    kMessageSolved = 1,
    kMessageItemsMissing = 2,
    kMessageSaved1 = 5,
    kMessageLoaded1 = 9,
    kMessageSlotUsed1 = 13,
    kMessageSlotMissing1 = 17,
};

struct MessageBanner {
    uint8_t shown;
    uint8_t pad[3];
    uint32_t id;
    int32_t counter;    // frames shown so far
    int32_t alpha;
    int32_t fadeStep;   // +10 while it appears, -10 while it goes
    int32_t duration;   // frames
};

struct SlidingPanel {
    uint8_t open;
    uint8_t musicKnobGrabbed;   // sound panel only
    uint8_t soundKnobGrabbed;
    uint8_t pad;
    int32_t slide;              // 0..255
    int32_t slideStep;          // +10 opening, -10 closing
};

struct HelpOverlay {
    uint8_t helpFound;
    uint8_t open;
    uint8_t helpFullyShown;
    uint8_t pad;
    int32_t helpAlpha;       // 0..255
    int32_t helpAlphaStep;   // +6 / -6
    uint32_t helpAutoClose;  // frames, 0 = stays open
    uint32_t counter;
    uint32_t page;
};

struct Earthquake {
    uint8_t active;
    uint8_t shaking;
    uint8_t longPauseNext;   // quakes come in pairs: short pause, then long
    uint8_t pad;
    int32_t countdown;
    int32_t phase;
    float angle;             // degrees
    float amplitude;
    float amplitudeStep;
    float amplitudeLimit;
    float shift;
};

// A flying shot of a shooter (kinds 36, 40); kept by the shooter pass.
struct ShotRecord {
    uint8_t active;
    uint8_t pad[3];
    int32_t x, y;
    int32_t dx, dy;
    int32_t shooter;
    int32_t frame;
};

// A crumbling wall cell: its cell and the frames it has left.
struct WallBreakRecord {
    uint8_t cellX, cellY;
    uint8_t pad[2];
    int32_t countdown;   // 0 = the record is free
};

struct SparkleRecord {
    float x, y;
    float alpha;
    float scale;
    float dx, dy;
};

struct BirdRecord {
    float x, y;
    float speed;
    int32_t frame;
    uint8_t visible;
    uint8_t visible2;
    uint8_t pad[2];
};

// Sound volumes of the frequent events of one frame (0 = none this frame);
// the frame plays each kind once at its loudest volume.
enum EventSound : int {
    kEventVanish = 0,      // touching stones vanish
    kEventWallBreak = 1,   // a wall cell starts to crumble
    kEventShot = 2,        // a shot flies or hits
};
constexpr int kEventSoundSamples[kEventSoundKinds] = {kSoundStonePairVanishes, kSoundWallCrumbles, kSoundShotHits};

// Stone pushes that other passes steer: a pass that moves stones on its own
// terms sets `override` around its pushStone calls (the state and free-cell
// tests are skipped); while `recording` is set, the first two stones pushed
// are noted in `stones` (count in `noted`).
struct StonePushControl {
    uint8_t override;
    uint8_t recording;
    uint8_t noted;
    uint8_t pad;
    int32_t stones[2];
};

// The level's help text from the project's scroll text file (code page
// 1250): line 0 the title, the rest the body. Read at level start.
constexpr int kScrollLines = 11;
constexpr int kScrollLineSize = 52;   // 51 characters and the terminator
struct ScrollTexts {
    uint32_t lineCount;
    char lines[kScrollLines][kScrollLineSize];
    uint8_t noScrollFile;
};

// Object kinds present in the level, one flag each (set by the level start).
struct PresenceFlags {
    uint8_t kind1, kind24, kind25, kind26, kind27, kind28, kind29, kind30;
    uint8_t kind32, kind34, kind36, kind39, kind40, kind41, kind42, kind46;
    uint8_t kind47, kind48, kind49;
    uint8_t kind35, kind51, kind53, kind54;
    uint8_t stoneVariant5;
    uint8_t sparkleRunning;
    uint8_t pad[3];
    int32_t kind49Index;
};

// Object index ranges of the sorted object table.
struct ObjectRanges {
    int32_t stonesEnd;        // first index after the stones
    int32_t gameObjectsEnd;   // first index after the game objects
    int32_t used;             // first free index
};

// Background scroll positions and strip animations of the episode.
struct BackgroundScroll {
    float scroll1;   // px, wraps at 1920
    float scroll2;
    int32_t stripFrame;
    int32_t stripTicks;
    int32_t lavaStrip;        // next strip of kind 6
    int32_t lavaTicks;
    int32_t lavaAlpha[28];
};

struct PlayState {
    // Attempt.
    uint32_t currentLevel;
    uint32_t episode;
    uint8_t testPlay;
    uint8_t startLevelRequest;
    uint8_t levelFailed;
    uint8_t firstLoadPending;
    uint32_t playPhase;
    uint32_t framesSinceFailure;
    uint32_t steps;
    uint32_t playTime;           // ms
    uint64_t timeAccumulator;    // us
    uint32_t bestSteps, bestTime;
    uint32_t previousBestSteps, previousBestTime;
    uint32_t stepsAtLastMark, timeAtLastMark;
    uint32_t charactersPresent;
    uint32_t charactersInExit;
    uint32_t currentCharacter;   // 0..2, kNoCharacter before the level is loaded
    uint32_t selectionRequest;
    uint8_t slotUsed[4];
    uint32_t fadeAlpha;
    int32_t fadeStep;
    uint32_t framesPlayed;       // frames of this attempt, for shared animation counters

    MessageBanner message;
    SlidingPanel playMenu;
    SlidingPanel soundPanel;
    HelpOverlay help;

    uint8_t hudShown, hudBestShown, hudTimeShown;
    uint8_t keptHudShown, keptHudBestShown, keptHudTimeShown;
    uint8_t keyLatch;
    uint8_t mouseLatch;
    uint8_t ctrlLatch;
    uint8_t qLatch;
    uint8_t characterPairing;    // 0..3
    uint8_t pushWithCtrl;
    uint8_t restarting;
    uint8_t startMusic;
    uint8_t lastLevelSolved;
    uint8_t echo;
    uint8_t musicFading;
    uint8_t pad0[3];
    int32_t musicFadeLevel;

    Earthquake earthquake;
    int32_t selectionBlink;       // -200..200
    uint32_t selectionBlinksLeft;
    uint8_t selectLatch;          // Tab / numpad + held since the last "next"
    uint8_t ropeBlocked;          // set by `is ground`, cleared at each character's turn
    uint8_t pad2[2];

    PresenceFlags present;
    ObjectRanges ranges;
    uint32_t itemCount;
    uint32_t itemsCollected;
    uint8_t allItems;
    uint8_t pad1[3];

    // Play-time grids, column-major like cellKind.
    uint32_t frontGrid[kGridCells];
    uint32_t backGrid[kGridCells];
    uint8_t openGrid[kGridCells];
    uint8_t cellAnimation[kGridCells];   // frame + 1, 0 = none

    int32_t eventSoundVolume[kEventSoundKinds];
    StonePushControl stonePush;
    ShotRecord shots[kShotRecords];
    WallBreakRecord wallBreaks[kWallBreakRecords];
    SparkleRecord sparkles[kSparkleRecords];
    BirdRecord birds[kBirdRecords];
    uint32_t birdCount;
    BackgroundScroll background;
    uint32_t levelLockCount;     // kept at level start for the slot checks

    CharacterRecord characters[kCharacterCount];

    // Not part of the attempt: the level's help text, which pictures are
    // loaded, and the run mode.
    ScrollTexts scrollTexts;
    int32_t picturesEpisode = -1;   // episode whose pictures are loaded, -1 none
    int32_t ambientEpisode = -1;    // episode whose ambient sample is loaded, -1 none
    int32_t pictureSet = -1;        // 0 normal, 1 alternative, -1 none
    int32_t ambientSample = -1;     // extra sample index, -1 none
    // Headless runs and tools: nothing is written to the installation
    // (statistics, level records, picture cache, settings).
    uint8_t noWrites;
};
