// Save slots of an attempt (F5-F12): the slot record built from and put back
// into the live play state, finding a record in the level's slot file,
// saving (through a temporary file, so a failed write leaves the old file
// whole) and loading (checked against the project key and the level's lock
// count before anything changes), and the slot-file copy and exchange of the
// editor's level list.
#include "game/play/slots.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/stats.h"
#include "game/level/field_ranges.h"
#include "game/play/play.h"
#include "game/state/play_state.h"
#include "game/services/audio.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

constexpr int kPushingRight = kCharPushRight;
constexpr int kPushingLeft = kCharPushLeft;
constexpr int kDefaultGround = 10;

// One list of the play fields a slot keeps, walked in both directions so
// that saving and loading can never disagree about what is stored.
enum class Direction { ToSlot, ToState };

template <typename T, size_t N>
void copyRecord(Direction d, uint8_t (&slot)[N], T& state) {
    static_assert(sizeof(T) <= N, "a play record outgrew its slot allotment");
    if (d == Direction::ToSlot)
        std::memcpy(slot, &state, sizeof(T));
    else
        std::memcpy(&state, slot, sizeof(T));
}
template <typename S, typename P>
void copyArray(Direction d, S& slot, P& state) {
    static_assert(sizeof(S) == sizeof(P), "an array differs between the slot and the play state");
    if (d == Direction::ToSlot)
        std::memcpy(&slot, &state, sizeof(S));
    else
        std::memcpy(&state, &slot, sizeof(S));
}

void transferFields(Direction d, SlotPlayFields& f) {
    PlayState& p = g.play;
    // A new record starts blank, so the spare bytes and allotments are zero.
    if (d == Direction::ToSlot) std::memset(&f, 0, sizeof f);
    // The slot record is packed: its fields are copied by name, never bound
    // by reference (a reference to a misaligned field is not allowed).
#define FIELD(name)                   \
    if (d == Direction::ToSlot)       \
        f.name = p.name;              \
    else                              \
        p.name = f.name
    FIELD(startLevelRequest);
    FIELD(testPlay);
    FIELD(levelFailed);
    FIELD(allItems);
    FIELD(playPhase);
    FIELD(selectionRequest);
    FIELD(currentCharacter);
    copyRecord(d, f.ranges, p.ranges);
    FIELD(selectionBlink);
    FIELD(selectionBlinksLeft);
    copyRecord(d, f.help, p.help);
    copyRecord(d, f.playMenu, p.playMenu);
    copyRecord(d, f.message, p.message);
    FIELD(fadeAlpha);
    FIELD(fadeStep);
    copyRecord(d, f.shots, p.shots);
    copyRecord(d, f.wallBreaks, p.wallBreaks);
    copyArray(d, f.cellAnimation, p.cellAnimation);
    FIELD(charactersPresent);
    FIELD(charactersInExit);
    copyRecord(d, f.present, p.present);
    FIELD(itemCount);
    FIELD(itemsCollected);
    copyArray(d, f.slotUsed, p.slotUsed);
    FIELD(echo);
    FIELD(hudShown);
    FIELD(hudBestShown);
    FIELD(hudTimeShown);
    FIELD(framesSinceFailure);
    FIELD(steps);
    FIELD(bestSteps);
    FIELD(stepsAtLastMark);
    FIELD(previousBestSteps);
    FIELD(playTime);
    FIELD(bestTime);
    FIELD(timeAtLastMark);
    FIELD(previousBestTime);
    FIELD(timeAccumulator);
    FIELD(framesPlayed);
    copyRecord(d, f.stonePush, p.stonePush);
    FIELD(selectLatch);
    FIELD(ropeBlocked);
#undef FIELD
}

// A record that could be bad input (a foreign or damaged file that still
// carries the right key) must not put indices outside their tables.
bool recordIsSane(const SlotRecord& r) {
    const SlotPlayFields& f = r.play.fields;
    if (f.currentCharacter >= kCharacterCount && f.currentCharacter != kNoCharacter) return false;
    if (f.charactersPresent > kCharacterCount) return false;
    ObjectRanges ranges;
    std::memcpy(&ranges, f.ranges, sizeof ranges);
    for (int32_t v : {ranges.stonesEnd, ranges.gameObjectsEnd, ranges.used})
        if (v < 0 || v > kObjectCount) return false;
    return true;
}

const char* slotFile(bool testPlay) {
    return saveFilePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), testPlay);
}

// Runs that must not write into the installation (noWrites) keep the slot
// files they write in memory; reads see those first.
std::map<std::string, std::vector<uint8_t>>& heldFiles() {
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

}  // namespace

void forgetHeldSlotFiles() { heldFiles().clear(); }

namespace {

// The whole slot file; an empty image when there is none. False when a file
// that exists cannot be read.
bool readSlotFile(const char* path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (g.play.noWrites) {
        auto it = heldFiles().find(path);
        if (it != heldFiles().end()) {
            bytes = it->second;
            return true;
        }
    }
    return !plat::fileExists(path) || plat::readWholeFile(path, bytes);
}

bool writeSlotFile(const char* path, const std::vector<uint8_t>& bytes) {
    if (g.play.noWrites) {
        heldFiles()[path] = bytes;
        return true;
    }
    return plat::replaceWholeFile(path, bytes.data(), bytes.size());
}

// Walks the records in steps of one record until the slot number matches;
// -1 when the number of the next record cannot be read whole.
int64_t recordOffset(const std::vector<uint8_t>& bytes, int slot) {
    for (size_t off = 0; off + sizeof(uint32_t) <= bytes.size(); off += kSlotRecordSize) {
        uint32_t number = 0;
        std::memcpy(&number, &bytes[off], sizeof number);
        if (number == static_cast<uint32_t>(slot)) return static_cast<int64_t>(off);
    }
    return -1;
}

int64_t recordOffset(const char* path, int slot) {
    std::vector<uint8_t> bytes;
    if (!readSlotFile(path, bytes)) return -1;
    return recordOffset(bytes, slot);
}

// The looping push sound follows the loaded characters.
void restartPushSound() {
    stopMovementSound();
    for (const CharacterRecord& c : g.play.characters) {
        if (!c.present || (c.state != kPushingRight && c.state != kPushingLeft)) continue;
        const int dir = c.state == kPushingRight ? 1 : -1;
        const int x = c.targetX + (dir > 0 ? 1 : -1), y = c.targetY;
        int ground = kDefaultGround;
        if (x >= 0 && y >= 0 && x < kGridWidth && y < kGridHeight) {
            const uint32_t s = g.play.frontGrid[cellIndex(x, y)];
            if (s > 0 && s < kObjectCount && g.level.objects[s].kind == kKindStone) ground = g.level.objects[s].variant;
        }
        startMovementSound(ground);
        return;
    }
}

void completeLoad(const SlotRecord& r) {
    PlayState& p = g.play;
    p.pushWithCtrl = r.objects[0].param[kSlotPushWithCtrlParam] ? 1 : 0;
    const int32_t pairing = r.objects[0].param[kSlotCharacterPairingParam];
    p.characterPairing = static_cast<uint8_t>(pairing >= 0 && pairing <= 3 ? pairing : 0);
    // The level's pictures are never changed by play (broken cells are drawn
    // from the cell grid), so they need no rebuilding here. The help
    // overlay's scale follows `helpAlpha` when it is drawn.
    restartPushSound();
    setFramePresenceFlags();
    std::memset(p.sparkles, 0, sizeof p.sparkles);
    p.present.sparkleRunning = 0;
}

void loadRecord(const SlotRecord& r) {
    PlayState& p = g.play;
    std::memcpy(p.characters, r.characters, sizeof p.characters);
    std::memcpy(p.frontGrid, r.play.frontGrid, sizeof p.frontGrid);
    std::memcpy(p.backGrid, r.play.backGrid, sizeof p.backGrid);
    std::memcpy(p.openGrid, r.play.openGrid, sizeof p.openGrid);
    // The slot file belongs to the level by its name: a record stamped with
    // another level (a file moved by hand) must not move play to that level.
    SlotPlayFields fields = r.play.fields;
    transferFields(Direction::ToState, fields);
    std::memcpy(g.level.cellKind, r.cellKind, sizeof g.level.cellKind);
    // Record 0 is no object: it keeps its live content.
    std::memcpy(&g.level.objects[1], &r.objects[1], sizeof(ObjectRecord) * (kObjectCount - 1));
    completeLoad(r);
}

// Statistics of a save or load: the totals take the steps and time since the
// last mark, and the mark moves to now.
void accountTotals() {
    PlayState& p = g.play;
    const int level = static_cast<int>(p.currentLevel);
    if (g.stats.statisticsLoaded && !p.noWrites && level < kLevelCount) {
        g.stats.field[kTotalSteps][level] += p.steps - p.stepsAtLastMark;
        g.stats.field[kTotalTime][level] += p.playTime - p.timeAtLastMark;
        saveLevelRecord(g.project.activeProjectId, g.stats, level, false, false);
    }
    p.stepsAtLastMark = p.steps;
    p.timeAtLastMark = p.playTime;
}

// Reads the slot's record; false when it is missing, short or not of this
// version of the level.
bool readValidRecord(int slot, SlotRecord& r) {
    std::vector<uint8_t> bytes;
    if (!readSlotFile(slotFile(g.play.testPlay != 0), bytes)) return false;
    const int64_t off = recordOffset(bytes, slot);
    if (off < 0 || static_cast<size_t>(off) + sizeof r > bytes.size()) return false;
    std::memcpy(&r, &bytes[static_cast<size_t>(off)], sizeof r);
    return r.play.projectKey == g.project.projectKey && r.play.levelLockCount == g.play.levelLockCount &&
           recordIsSane(r);
}

// Stamps every whole record of a slot file image with a level.
void stampLevel(std::vector<uint8_t>& bytes, int level) {
    const uint32_t lv = static_cast<uint32_t>(level), ep = static_cast<uint32_t>(episodeOfLevel(level));
    constexpr size_t kLevelAt = offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, currentLevel);
    constexpr size_t kEpisodeAt = offsetof(SlotRecord, play) + offsetof(SlotPlayBlock, episode);
    for (size_t off = 0; off + kSlotRecordSize <= bytes.size(); off += kSlotRecordSize) {
        std::memcpy(&bytes[off + kLevelAt], &lv, sizeof lv);
        std::memcpy(&bytes[off + kEpisodeAt], &ep, sizeof ep);
    }
}

// A level's slot file as it is, or empty when the level has none; false
// when it is there but cannot be read.
bool readLevelSlotFile(uint32_t project, int level, bool testPlay, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const char* path = saveFilePath(project, level, testPlay);
    return !plat::fileExists(path) || plat::readWholeFile(path, bytes);
}

}  // namespace

void slotRecordFromState(int slot, SlotRecord& r) {
    const PlayState& p = g.play;
    std::memset(&r, 0, sizeof r);
    r.slotNumber = static_cast<uint32_t>(slot);
    std::memcpy(r.characters, p.characters, sizeof r.characters);
    std::memcpy(r.play.frontGrid, p.frontGrid, sizeof r.play.frontGrid);
    std::memcpy(r.play.backGrid, p.backGrid, sizeof r.play.backGrid);
    std::memcpy(r.play.openGrid, p.openGrid, sizeof r.play.openGrid);
    r.play.currentLevel = p.currentLevel;
    r.play.episode = p.episode;
    transferFields(Direction::ToSlot, r.play.fields);
    r.play.projectKey = g.project.projectKey;
    r.play.levelLockCount = p.levelLockCount;
    std::memcpy(r.cellKind, g.level.cellKind, sizeof r.cellKind);
    std::memcpy(r.objects, g.level.objects, sizeof r.objects);
    r.objects[0].param[kSlotPushWithCtrlParam] = p.pushWithCtrl;
    r.objects[0].param[kSlotCharacterPairingParam] = p.characterPairing;
}

int64_t findSlot(int slot, bool load) {
    const char* path = slotFile(g.play.testPlay != 0);
    const int64_t off = recordOffset(path, slot);
    if (off < 0 || !load) return off;
    static SlotRecord scratch;
    if (!readValidRecord(slot, scratch)) return -1;
    loadRecord(scratch);
    return off;
}

bool saveSlot(int n) {
    if (n < 0 || n >= kSlotCount) return false;
    PlayState& p = g.play;
    // The statistics write below builds paths of its own.
    char path[kPathSize];
    std::snprintf(path, sizeof path, "%s", slotFile(p.testPlay != 0));
    const int64_t found = findSlot(n, false);
    accountTotals();
    static SlotRecord record;
    slotRecordFromState(n, record);
    // The whole file is rewritten through a temporary name: a write that
    // fails leaves every record that was there before as it was.
    std::vector<uint8_t> bytes;
    if (!readSlotFile(path, bytes)) return false;
    // A short record at the end is unreadable; a new record takes its place
    // so that every record stays on its boundary.
    size_t at = static_cast<size_t>(bytes.size() / kSlotRecordSize) * kSlotRecordSize;
    if (found >= 0) at = static_cast<size_t>(found);
    if (bytes.size() < at + kSlotRecordSize) bytes.resize(at + kSlotRecordSize);
    std::memcpy(&bytes[at], &record, sizeof record);
    return writeSlotFile(path, bytes);
}

bool loadSlot(int n) {
    if (n < 0 || n >= kSlotCount) return false;
    PlayState& p = g.play;
    if (findSlot(n, false) < 0) return false;
    // A record that will be refused changes nothing: no attempt, no totals.
    static SlotRecord check;
    if (!readValidRecord(n, check)) return false;
    const int level = static_cast<int>(p.currentLevel);
    if (!p.noWrites && level < kLevelCount) {
        bool pending = p.firstLoadPending != 0;
        accountSlotLoad(g.project.activeProjectId, g.stats, level, pending, p.steps, p.playTime, p.stepsAtLastMark,
                        p.timeAtLastMark);
        p.firstLoadPending = pending ? 1 : 0;
    }
    p.stepsAtLastMark = p.steps;
    p.timeAtLastMark = p.playTime;
    const uint8_t hud[3] = {p.hudShown, p.hudBestShown, p.hudTimeShown};
    const uint32_t bestSteps = p.bestSteps, bestTime = p.bestTime;
    if (findSlot(n, true) < 0) return false;
    // A slot file holds whole object records; a damaged one is brought into
    // the ranges play computes with, as a level start does.
    for (ObjectRecord& o : g.level.objects) keepObjectFieldsInRange(o);
    p.hudShown = hud[0];
    p.hudBestShown = hud[1];
    p.hudTimeShown = hud[2];
    p.bestSteps = bestSteps;
    p.bestTime = bestTime;
    p.stepsAtLastMark = p.steps;
    p.timeAtLastMark = p.playTime;
    return true;
}

bool stageCopyLevelSlots(ProjectWrite& w, int fromLevel, int toLevel) {
    if (fromLevel < 0 || toLevel < 0 || fromLevel >= kLevelCount || toLevel >= kLevelCount) {
        w.failed = true;
        return false;
    }
    for (bool testPlay : {false, true}) {
        std::vector<uint8_t> bytes;
        if (w.failed || !readLevelSlotFile(w.project, fromLevel, testPlay, bytes)) {
            w.failed = true;
            return false;
        }
        stampLevel(bytes, toLevel);
        if (!stageFile(w, saveFilePath(w.project, toLevel, testPlay), bytes.data(), bytes.size())) return false;
    }
    return true;
}

bool stageExchangeLevelSlots(ProjectWrite& w, int levelA, int levelB) {
    if (levelA == levelB) return levelA >= 0 && levelA < kLevelCount;
    // Both files of a family are read before either is staged.
    for (bool testPlay : {false, true}) {
        std::vector<uint8_t> a, b;
        if (w.failed || levelA < 0 || levelB < 0 || levelA >= kLevelCount || levelB >= kLevelCount ||
            !readLevelSlotFile(w.project, levelA, testPlay, a) || !readLevelSlotFile(w.project, levelB, testPlay, b)) {
            w.failed = true;
            return false;
        }
        stampLevel(a, levelB);
        stampLevel(b, levelA);
        if (!stageFile(w, saveFilePath(w.project, levelB, testPlay), a.data(), a.size()) ||
            !stageFile(w, saveFilePath(w.project, levelA, testPlay), b.data(), b.size()))
            return false;
    }
    return true;
}

static bool commitSlotsAlone(uint32_t project, bool (*stage)(ProjectWrite&, int, int), int a, int b) {
    ProjectWrite w;
    beginProjectWrite(w, project);
    stage(w, a, b);
    return commitProjectWrite(w);
}

bool copyLevelSlots(uint32_t project, int fromLevel, int toLevel) {
    return commitSlotsAlone(project, stageCopyLevelSlots, fromLevel, toLevel);
}

bool exchangeLevelSlots(uint32_t project, int levelA, int levelB) {
    return commitSlotsAlone(project, stageExchangeLevelSlots, levelA, levelB);
}
