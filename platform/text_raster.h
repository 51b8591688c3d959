// Text to pixels: renders a UTF-8 line with a TrueType file at a pixel size
// into an 8-bit coverage mask, for tools that paint pictures with real text.
// Not here: the game's text drawing during frames (the video layer does it).
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

struct TextMask {
    int width = 0;
    int height = 0;
    int ascent = 0;                // pixels from the top of the mask to the baseline
    std::vector<uint8_t> coverage;  // width x height, 0 = empty, 255 = full ink
};

// Renders text in font file fontPath at pixelSize (the face's point size at
// 72 dpi). bold asks for synthetic emboldening on top of the face.
// False when the font cannot be opened or the text is empty.
// Safe to call from several threads; calls are serialised inside.
bool renderTextMask(const char* fontPath, int pixelSize, const char* utf8, TextMask& out, bool bold = false);
// Width in pixels that renderTextMask would give, 0 on failure.
int measureText(const char* fontPath, int pixelSize, const char* utf8, bool bold = false);
// Closes every font opened so far (optional; the process end also does it).
void closeTextFonts();

}  // namespace plat
