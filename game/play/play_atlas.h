// Picture rectangles the play screen draws from that the common atlas table
// does not hold yet (to move there once the asset generator paints them).
#pragma once
#include "platform/video.h"

namespace play_atlas {

// The animated volcano strip: 88 frames of 120 x 93 px, 16 to a row.
constexpr int kVolcanoFrames = 88;
constexpr plat::Rect volcanoFrame(int f) {
    return plat::Rect{120 * (f % 16), 93 * (f / 16), 120 * (f % 16) + 120, 93 * (f / 16) + 93};
}
// Where the strip stands on the field.
constexpr int kVolcanoX = 900, kVolcanoY = 700;
// Lava: the scrolling picture's 80-px band and a 70-px glow strip of the
// second picture for each of the 28 strip positions.
constexpr int kLavaStrips = 28;
constexpr int kLavaStripWidth = 70;

}  // namespace play_atlas
