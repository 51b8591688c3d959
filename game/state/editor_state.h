// State of the level editor: the level being edited, the editor level list
// (its drag and its overview picture) and the level dialogs. One record,
// g.editor, of the program-wide state block.
#pragma once
#include <cstdint>

#include "game/state/level_data.h"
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

// The palette item held in the editor's mode 2: its picture rectangle in
// its texture, the kind (cell values and characters included) and variant.
struct EditorItem {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t kind = 0, variant = 0;
};

// The editor's modes.
enum EditorMode : uint8_t {
    kEditorPointing = 1,   // nothing held
    kEditorHolding = 2,    // a palette item or a picked-up object
    kEditorLinking = 3,    // linking from the selected source
};
constexpr int kEditorPalettes = 5;

struct EditorState {
    uint32_t editedLevel = 0;
    // Set when a level is to open in the editor screen; the editor's first
    // frame clears it.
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

    // Editor screen.
    uint8_t editorMode = kEditorPointing;
    EditorItem currentItem;
    uint8_t holdingObject = 0;
    uint32_t heldObjectIndex = 0;
    ObjectRecord heldObjectCopy{};
    int32_t heldOffsetX = 0, heldOffsetY = 0;   // the mouse inside the picked-up object
    uint32_t linkSource = 0;
    uint8_t linkMode = 0;
    uint8_t barVisible = 1;
    uint8_t gridOverlay = 0;
    uint8_t paletteOpen[kEditorPalettes] = {};
    uint8_t rectangleMode = 0;   // 0 none, 1 filling walls, 2 clearing cells
    int32_t rectangleCorner[2] = {};
    int32_t lockedColumn = -1, lockedRow = -1;
    uint8_t animSetLoaded = 0;
    // The size the held item places with (resizable kinds change it).
    int32_t heldWidth = 0, heldHeight = 0;
    // The mouse button of the paint stroke in progress (0 none, 1 left, 2
    // right): a stroke starts with a press and paints every frame until the
    // button is released, and is one step of the undo history.
    uint8_t strokeButton = 0;
    // A refused cell of this stroke already played the error sound.
    uint8_t strokeRefused = 0;
    // The cell the stroke painted last; a fast mouse paints every cell
    // on the way from there.
    int32_t strokeCell[2] = {};
    // `H` is held: the drawer hides the links of other objects.
    uint8_t hideOtherLinks = 0;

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
