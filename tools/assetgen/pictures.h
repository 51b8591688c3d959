// Shared parts of the picture generator: the house palette, the job table
// type that every picture family fills, and the drawing helpers that give
// all pictures one look (panels, buttons, bevelled stone, scenery).
// Not here: the pictures themselves (pictures_*.cpp).
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/atlas.h"
#include "tools/assetgen/paint.h"

namespace pics {

using paint::Canvas;
using paint::hex;
using paint::Rgba;

// The house palette: a warm laboratory in the jungle.
namespace col {
constexpr Rgba ink = hex(0x061A1F);
constexpr Rgba deepTeal = hex(0x0B2E35);
constexpr Rgba teal = hex(0x155E63);
constexpr Rgba lightTeal = hex(0x3FA7A0);
constexpr Rgba mint = hex(0x9ED9C8);
constexpr Rgba amber = hex(0xF2A93B);
constexpr Rgba darkAmber = hex(0xB8691B);
constexpr Rgba gold = hex(0xFFD36B);
constexpr Rgba cream = hex(0xF6E7C8);
constexpr Rgba stoneDark = hex(0x3C4146);
constexpr Rgba stone = hex(0x6E7378);
constexpr Rgba stoneLight = hex(0xAEB2B4);
constexpr Rgba jungle = hex(0x2D5E33);
constexpr Rgba leaf = hex(0x5E9E4A);
constexpr Rgba rust = hex(0xB04A2E);
constexpr Rgba red = hex(0xD8423A);
constexpr Rgba night = hex(0x141C36);
constexpr Rgba wood = hex(0x7A4B2A);
constexpr Rgba parchment = hex(0xEBD9B0);
}  // namespace col

// One picture to write: its installation path and the procedure that paints it.
struct PictureJob {
    std::string path;
    std::function<Canvas()> paint;
};
void addScreenPictures(std::vector<PictureJob>& jobs);
void addAtlasPictures(std::vector<PictureJob>& jobs);
void addBackgroundPictures(std::vector<PictureJob>& jobs);
void addOptionsPictures(std::vector<PictureJob>& jobs);

// Paints and writes the one picture of that installation path, as
// generatePictures does; false when no job makes it or it cannot be written.
bool generatePicture(const std::string& path);

// Size of a picture file from the shared table (0 x 0 when it is not listed).
atlas::PictureFile pictureFile(const std::string& path);
Canvas canvasFor(const std::string& path, Rgba fill = Rgba{});

// Texts come in pairs; index by language (0 English, 1 Czech).
struct Texts {
    const char* en;
    const char* cz;
    const char* operator[](int lang) const { return lang ? cz : en; }
};
extern const char* const kLangSuffix[2];  // "en", "cz"
// The title of the play menu's picture.
extern const Texts kPlayMenuTitle;

// ---- House style ----
// A floating panel: soft shadow, teal body, amber rim.
void panel(Canvas& c, float x, float y, float w, float h, float radius = 18, float opacity = 1.0f);
// A button with a centred label; hot = highlighted. Without a shadow it can
// be laid over a plain button whose shadow is already drawn.
void button(Canvas& c, float x, float y, float w, float h, const char* label, bool hot, int size = 22,
            bool shadow = true);
// Big title text in amber with a dark outline and shadow.
void title(Canvas& c, float x, float y, const char* utf8, int size, paint::Align align = paint::Align::Centre);
// A bevelled stone block of a material (see StoneLook) filling the rectangle.
struct StoneLook {
    Rgba base;
    float grain;       // strength of the texture
    float grainScale;  // feature size of the texture
    float bevel;       // width of the lit and shaded edge
    float radius;      // corner rounding
    int cracks;        // number of small cracks
};
void stoneBlock(Canvas& c, float x, float y, float w, float h, const StoneLook& look, uint32_t seed);
// The common backdrop of menu screens (1920 x 1080): teal depth, jungle
// silhouettes, stone columns and warm lamps; painted once and shared by
// every screen. dim 0..1 darkens it.
void labBackdrop(Canvas& c, float dim);
// The mouse pointer: an amber arrow of 50 x 70 with its tip at (x, y).
void pointerArrow(Canvas& c, float x, float y);
// Leaves and lianas hanging from the top edge (decoration of screens).
void hangingLeaves(Canvas& c, int x, int y, int w, int depth, uint32_t seed);

// A picture painted once and shared by the pictures built from it; several
// threads may ask for it, the first one paints it.
struct SharedCanvas {
    std::mutex lock;
    bool ready = false;
    Canvas canvas;
};
const Canvas& sharedCanvas(SharedCanvas& s, const std::function<Canvas()>& paint);
// Forgets every shared picture, so that the next use paints it afresh
// (tests use it to check that painting again gives the same bytes).
void forgetSharedPictures();

// Story book illustrations (pictures_book.cpp), painted inside the frame
// of a book picture.
void bookCaves(Canvas& c, paint::Rng& rng);
void bookHalls(Canvas& c, paint::Rng& rng);
void bookSign(Canvas& c, paint::Rng& rng);

// Atlas canvases built once and shared by the pictures that compose them.
const Canvas& sheetCanvas(atlas::Sheet s);
// The night set of a picture: darker, bluer, with lamps kept warm.
Canvas nightVersion(const Canvas& day);

}  // namespace pics
