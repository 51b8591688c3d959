// Replays of a level's best solution: every attempt's keys are recorded
// frame by frame (an input script, game/play/input_script.h); a solution
// with a new best (fewest steps, then shortest time) is stored as the level's
// replay (game/level/replay_files.h); the results screen plays it back on
// the play screen with the keys coming from the file, nothing counted and
// nothing saved, until it ends or the player presses Escape; `kzlab play
// --replay` plays it back headless.
// An attempt that loaded a save slot of an earlier attempt, or clicked in
// the play menu or sound panel, cannot be played back from its keys alone
// and is not stored.
#pragma once
#include <cstdint>
#include <string>

#include "game/level/replay_files.h"
#include "game/play/input_script.h"

// ---- Recording (called by the play screen) ----
// A level start begins a new recording (the seed of the random generator
// first, as the level start draws from it).
void beginAttemptRecording();
// The keys held in this frame of play.
void recordFrameInput();
// Before a slot is loaded: a slot this attempt did not save makes the
// attempt one that its keys cannot repeat.
void noteSlotLoad(int slot);
// The attempt solved its level: stores its recording as the level's replay
// when it is a new best (not in test play, replays or runs that write
// nothing). newBestInStatistics: the statistics took it as the level's new
// best; for a level they do not count (not playable) it must beat the
// stored replay instead.
void storeReplayIfBest(int level, uint32_t steps, uint32_t time, bool newBestInStatistics);
// The recording so far, as the replay file would hold it.
std::string recordedReplayText(int level, uint32_t steps, uint32_t time);
bool attemptReplayable();

// ---- Playing back ----
struct Replay {
    ReplayHeader header;
    InputScript script;
};
// Reads and checks the level's replay from the active project. False with a
// message for the player (English) when there is none or it is damaged.
bool loadReplay(uint32_t project, int level, Replay& r, std::string& error);
bool parseReplay(const std::string& text, int level, Replay& r, std::string& error);

// Starts the replay of the current level on the play screen (from the
// results screen). False when it has none or it is damaged (nothing changes).
bool startReplay();
bool replayRunning();
// Called first in every play frame while a replay runs: feeds the frame's
// keys, and ends the replay when the player pressed Escape. False when it
// ended (the screen has changed).
bool feedReplayFrame();
// Called after every play frame while a replay runs: when play left its
// screen, or the keys ran out long ago, the replay ends and the results
// screen shows again as it was.
void replayFrameDone();
