// The graphics layer of the game: the display-mode table and its choice,
// the mapping of the 1920 x 1080 design canvas onto the back buffer (one
// design scale and a vertical offset), the texture slots and how they are
// loaded, the start-up texture list, the fonts, and the small drawing
// operations every screen uses (positions, sprites, lines, rectangles,
// text). Everything draws through platform/video.h.
// Not here: the screens themselves, the play screen's render targets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/state/graphics_state.h"
#include "platform/video.h"

// The texture slots in one list, for releasing them all.
extern plat::Texture GraphicsState::* const kTextureSlots[];
extern const int kTextureSlotCount;

// ---- Display modes and the canvas mapping ----
// Aspect class of a width / height ratio (single precision): below 1.45 4:3,
// below 1.76 16:10, else 16:9.
int aspectClassOf(int width, int height);
// Fills supported and has60Hz of every table entry from the display's modes.
void markSupportedModes(DisplayMode table[kDisplayModeCount], const std::vector<plat::HostMode>& modes);
// The automatic choice: 1920 x 1200, then 1920 x 1080, then the largest mode
// of the desktop's aspect class, then the largest mode, then the desktop size.
uint8_t automaticDisplayMode(const DisplayMode table[kDisplayModeCount], int aspectClass);
// A stored table index that is supported stays; anything else (automatic,
// desktop size, an unsupported or unknown index) is chosen again.
uint8_t chooseDisplayMode(const DisplayMode table[kDisplayModeCount], uint8_t displayMode, int aspectClass);
bool isDisplayModeSupported(int index);
struct CanvasMapping {
    float designScale;
    float verticalOffset;
};
// Scale = width / 1920; the offset centres the 1080-high picture in the
// canvas height that the back buffer shows at that scale.
CanvasMapping canvasMapping(int width, int height);
// Back-buffer size of a display mode (the desktop size for 254).
void displayModeSize(uint8_t displayMode, int desktopWidth, int desktopHeight, int& width, int& height);

// Creates the back buffer for the chosen display mode (the window is open):
// marks the supported modes, chooses, falls back once to the desktop size,
// hides the cursor and stores the choice in the settings. 0 on success.
int createDevice();
// Re-creates the back buffer after the options screen changed the display
// mode; false when the new size was refused (the old one stays).
bool applyPresentation();
// Scaling of the main and video sprites by the design scale.
void setSpriteTransform();

// ---- Textures ----
// Release the slot, then load. 1 when it failed, 0 when it succeeded.
int loadTexture(plat::Texture& slot, const char* path);
int loadTextureFromMemory(plat::Texture& slot, const void* data, size_t size);
void releaseTextures();
// The start-up set, in order. progress (may be null) is called with 0, 20,
// 40, 60, 80 and 100 after the group that value ends. False when a texture
// that the game cannot do without failed (the skies do not count).
bool loadStartupTextures(void (*progress)(int percent));
// The texture slot of the atlas an object kind draws from.
const plat::Texture& kindSheetTexture(int kind);
// The sky pictures of level's episode (nothing for 255 or kinds outside 1-6).
void loadEpisodeSky(int level);

// ---- Positions and drawing, in design units ----
void setDrawPositionOrigin();
void setDrawPosition(float x, float y);
void setDrawPosition(int x, int y);
// One sprite draw: the src rectangle of t (nullptr: all of it) with its
// point (centerX, centerY) at (x, y) of the sprite's space, which transform
// maps to back-buffer pixels.
void drawSprite(const plat::Texture& t, const plat::Rect* src, float x, float y, const SpriteTransform& transform,
                uint32_t colour, plat::Blend blend, float centerX = 0.0f, float centerY = 0.0f);
// Draws through one of the game's sprites at the current draw position.
void drawAtPosition(SpriteId sprite, const plat::Texture& t, const plat::Rect* src, uint32_t colour);

// A line's two end points in back-buffer pixels. A horizontal or vertical
// line is stretched one unit past its end so that the end point is drawn.
struct LinePixels {
    float x1, y1, x2, y2;
};
LinePixels linePixels(float x1, float y1, float x2, float y2);
void drawLine(float x1, float y1, float x2, float y2, uint32_t colour);
void drawRectangle(int x1, int y1, int x2, int y2, uint32_t colour, bool filled);

// ---- Fonts and text ----
void createFonts();
void releaseFonts();
// Font 1 again at height h (width h x 0.55).
void setFont1Height(int h);
// Font 4 again at its own height (the screens that draw much plain text do
// this every frame).
void recreateFont4();
// Font 4 again at height h (a screen with small text of its own).
void setFont4Height(int h);
// Top-left of the text buffer drawn with a font: centred on x = 960, or
// shifted right by x; shifted down by y + the vertical offset.
void textPlacement(const plat::Font& f, int x, int y, bool centred, int& left, int& top);
// The text buffer with font 1, first in black shifted by (shadow, shadow)
// when shadow is above 0, then in the colour.
void drawShadowedText(int x, int y, bool centred, uint32_t colour, int shadow);
// The text buffer with font 4.
void drawText(int x, int y, bool centred, uint32_t colour);

// ---- Fades ----
// The colour whose red, green and blue are all `level` (0-255), at `alpha`:
// a picture drawn in it fades to black as the level falls.
inline uint32_t greyColour(uint32_t level, uint32_t alpha = 255) {
    return alpha << 24 | level << 16 | level << 8 | level;
}

// ---- Mouse ----
// Sets the mouse fields from a back-buffer pixel position.
void setMouseFromPixels(int px, int py);
// Puts the pointer on design point (x, y).
void moveMouse(float x, float y);
// Button 1 (left) or 2 (right) pressed or released. A release that arrives
// before any frame saw its press is held back until one has, so that a quick
// click whose press and release fall between two frames still acts.
void setMouseButton(int button, bool down);
// Called after a screen procedure ran: the presses of buttons and keys are
// seen, held releases take effect.
void settleInput();
