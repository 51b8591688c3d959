// The play screen: its frame procedure, the level start, the keys, the
// drawing and the level end, and the simulation passes the frame runs in
// their fixed order (each family of objects in a file of its own). State is
// g.play (play_state.h); the characters are characters.h.
#pragma once
#include <cstdint>

// ---- Frame (play_frame.cpp) ----
// One frame of the play screen (screen state 1).
void playFrame();
// The play clock: one frame of play adds 16667 us.
constexpr uint64_t kFrameMicroseconds = 16667;
void advancePlayClock();
// Called by the character update when every present character stands in the
// exit while playing: item reminder, or the accounting and phase 4.
void endLevelWhenSolved();
// Records the running attempt as unsolved in the statistics.
void recordAttemptUnsolved();
// Changes to another screen (with `screen entered`) and ends the play
// screen's shake and sound fade.
void leavePlayScreen(uint8_t screen);
// Starts the fall of the music volume that goes with a fade-out.
void startMusicFade();

// ---- Level start (level_start.cpp) ----
constexpr int kStartOk = 0;
constexpr int kStartNoCharacter = 1;
int startLevel();
// Builds frontGrid, backGrid and openGrid from the object table.
void buildPlayGrids();
// The presence flags the frame looks for (kinds 35, 51, 53, 54, stone variant 5).
void setFramePresenceFlags();

// ---- Keys (play_keys.cpp) ----
// Once per frame after drawing: function keys, Esc, U, Backspace, Enter,
// save and load.
void playKeys();
// Clears the key latch once every latched key of the play screen is up.
void releaseKeyLatch();
// After the clock: both Ctrl keys and Q.
void playKeysAfterTime();

// ---- Save slots (slots.cpp) ----
// n = 0..3. Both refuse until slots exist (false = refused).
bool saveSlot(int n);
bool loadSlot(int n);

// ---- Drawing (play_draw.cpp) ----
void drawPlayScene();
void advanceBackgrounds();

// ---- Simulation passes, in frame order ----
// stones.cpp
void removeStonesOutOfField();
void touchingStonesPass();
void stoneMotionPass();
void stoneFallPass();
void risingStonesPass();
void rollingStonesPass();
// cranes.cpp
void cranePass();
void magnetPass();
void craneStoneLinkPass();
// belts.cpp
void beltPass();
// wall_breaks.cpp
void startWallBreaks();
void wallBreakPass();
// levers.cpp
void leverPass();
void platePass();
void logicGatePass();
void soundTriggerPass();
// Timers (kind 52) fire their links once every period.
void timerPass();
// platforms.cpp
void platformPass();
void platformStoneLinkPass();
// lifts.cpp
void liftPass();
void liftStoneLinkPass();
// shooters.cpp
void shooterPass();
// Draws the flying shots and the item sparkles (over the characters).
void drawShotsAndSparkles();
// barriers.cpp
void barrierPass();
void hazardPass();
void kind34Pass();
void gatePass();
void sparklePass();
// carts.cpp: carts take the stones that land in them and roll to their counterpart.
void cartPass();
// decorations.cpp: every decoration's animation, every frame.
void decorationPass();
