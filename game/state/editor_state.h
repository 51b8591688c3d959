// State of the level editor: the level being edited, the editor level list
// (its drag and its overview picture) and the level dialogs. One record,
// g.editor, of the program-wide state block.
#pragma once
#include <cstdint>

#include "platform/video.h"

constexpr uint32_t kNoDragPlace = 10;
constexpr uint32_t kNoDragLevel = 110;
constexpr int kDialogButtons = 3;

// The six kinds of level dialog.
enum LevelDialogKind : int32_t {
    kDialogLock = 0,
    kDialogUnlock = 1,
    kDialogUnlockSolved = 2,
    kDialogErase = 3,
    kDialogDrawLadders = 4,
    kDialogEraseLadders = 5,
    kDialogKindCount = 6,
};

struct EditorState {
    uint32_t editedLevel = 0;
    // Set when a level is to open in the editor screen; it stays set while
    // this version has no editor screen to go to.
    uint8_t editorRequest = 0;

    // The latches of the editor's screens: a mouse button and Escape act once
    // per press.
    uint8_t clickLatch = 0;
    uint8_t keyLatch = 0;

    // Level list.
    uint8_t dragActive = 0;
    uint32_t dragColumn = kNoDragPlace, dragRow = kNoDragPlace;
    uint32_t dragLevel = kNoDragLevel;
    int32_t levelUnderMouse = -1;
    uint8_t leftWasDown = 0;
    uint32_t overviewBuilds = 0;   // how often the overview was built (read by tests)
    plat::Texture overview;

    // Level dialogs.
    uint8_t dialogOpen = 0;
    int32_t dialogKind = kDialogLock;
    uint8_t hoveredButton[kDialogButtons] = {};
    // The last confirmed action failed to write a file (read by tests).
    uint8_t dialogActionFailed = 0;
    // Layer 1 and layer 2 of the edited level as the level properties screen
    // holds them; the ladder actions paint into these.
    plat::Texture layerPicture[2];
};
