// How a screen hands over to another, asks the program to end, or tells the
// player something. Screens call these instead of writing another owner's
// fields; the frame function (game/loop/frame.cpp) runs whatever screen the
// state names next.
#pragma once
#include <cstdint>

// A screen of the game by its state. The loop's frame function dispatches
// through a table of these and hands the table over before any frame runs.
struct ScreenEntry {
    uint8_t state;
    const char* name;
    void (*procedure)();
    // The start-up fade clears, draws and presents by itself.
    bool drawsOwnFrame;
};
void setScreenTable(const ScreenEntry* table, int count);
// The screen of a state; nullptr when the state has none (a screen this
// version of the game does not have yet).
const ScreenEntry* findScreen(uint8_t state);

// Switches to another screen: its first frame does its set-up.
void switchScreen(uint8_t state);
// Starts level (0-99) for the player: the play screen's first frame loads
// it behind the loading notice. The first level of every ten opens the story
// book first; the book, when it closes, asks again with bookShown set.
void requestPlay(int level, bool bookShown = false);
// Starts a test play of level (0-99) from the editor: the play screen's
// first frame loads it, and the play screen returns to the editor when the
// test play ends.
void requestTestPlay(int level);
// Asks the loop to end after this pass (the normal shut-down follows).
void requestQuit(int code);
// A message in the settings' language.
void showGameMessage(const char* english, const char* czech);
