// State of the level properties screen (screen state 10): its mode, the
// views, the stone set and the chosen stone rectangle, the layer-1 pattern
// with its dragged rectangle, and the pictures it holds while it runs.
// One record, g.editor.properties. The layer pictures themselves are
// g.editor.layerPicture, which the ladder dialogs paint into as well.
#pragma once
#include <cstdint>

#include "platform/video.h"

// The screen's modes.
enum PropertiesMode : uint8_t {
    kPropertiesViewing = 1,    // views, block removal
    kPropertiesChoosing = 2,   // the stone sheet is shown; a click chooses a rectangle
    kPropertiesStamping = 3,   // the chosen rectangle is stamped into layer 2
    kPropertiesPattern = 4,    // rectangles of the pattern painted into layer 1
};

// The six views, in the order of their keys 1-6.
enum PropertiesView : uint8_t {
    kViewBackground = 0,
    kViewLayer1 = 1,
    kViewCells = 2,
    kViewObjects = 3,
    kViewLayer2 = 4,
    kViewBlockOutlines = 5,
    kViewCount = 6,
};

constexpr int32_t kStoneSetCount = 16;
constexpr int32_t kGreyStoneSet = 100;
constexpr int32_t kPatternSetCount = 5;
// Keys whose presses the screen tells apart (one action per press).
constexpr int kPropertiesKeySlots = 256;

struct PropertiesState {
    uint8_t mode = kPropertiesViewing;
    uint8_t view[kViewCount] = {1, 1, 1, 1, 1, 0};
    int32_t stoneSet = 0;            // 0-15, or kGreyStoneSet
    uint8_t greySetOn = 0;
    int32_t rememberedStoneSet = 0;  // the numbered set behind the grey one
    int32_t stoneSelection[4] = {};  // left, top, right (exclusive), bottom (exclusive)
    int32_t heldStampCell = -1;      // the cell stamped while the button stays held, -1 none
    int32_t patternSet = 0;          // 0-4
    uint8_t patternDrag = 0;
    uint8_t patternErase = 0;
    uint8_t patternButton = 0;       // 1 left, 2 right: the button that holds the drag
    int32_t patternCorners[4] = {};  // start x, y and current x, y, clamped to the field
    // The keys that were down in the last frame.
    uint8_t keyWasDown[kPropertiesKeySlots] = {};
    // The last leave with saving could not write a file (read by tests).
    uint8_t saveFailed = 0;

    plat::Texture background;
    plat::Texture pattern;
    plat::Texture stones;
};
