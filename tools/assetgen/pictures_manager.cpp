// The project manager's pictures and the desktop icons: one small picture
// per menu item (data\graphic\manager\*.png, 16 x 16) in one style (teal
// glyphs with an amber accent, drawn at four times the size and shrunk), and
// the 128 x 128 icons of the two programs (data\graphic\desktop\*.png) that
// the manager's window and the desktop entries show.
// Not here: the game's own pictures (the other pictures_*.cpp).
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/files.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/pictures.h"

namespace pics {

using namespace paint;

namespace {

// Painted at 64 x 64 and shrunk to the menu's 16 x 16.
constexpr int kDrawSize = 64;
constexpr int kMenuSize = 16;
constexpr int kDesktopSize = 128;
constexpr float kStroke = 6.5f;

constexpr Rgba kGlyph = hex(0x155E63);
constexpr Rgba kGlyphDark = hex(0x0B2E35);
constexpr Rgba kFill = hex(0xDDF2EC);
constexpr Rgba kAccent = hex(0xF2A93B);
constexpr Rgba kAccentDark = hex(0xB8691B);
constexpr Rgba kDanger = hex(0xD8423A);

void page(Canvas& c, float x, float y, float w, float h) {
    roundRect(c, x, y, w, h, 5, kGlyph);
    roundRect(c, x + 4, y + 4, w - 8, h - 8, 3, kFill);
    for (int i = 0; i < 3; ++i) line(c, x + 10, y + 14 + i * 10.0f, x + w - 10, y + 14 + i * 10.0f, 3, kGlyph);
}

// A tray open at the top, for import and export.
void tray(Canvas& c) {
    // Three strokes form a U spanning x 8 to 56 and y 38 to 56, left open at the top so the import
    // or export arrow can pass through it.
    line(c, 8, 38, 8, 56, kStroke, kGlyph);
    line(c, 8, 56, 56, 56, kStroke, kGlyph);
    line(c, 56, 56, 56, 38, kStroke, kGlyph);
}

// The arrow points from y0 towards y1: the shaft stops 8 short of y1, the head's base lies 14 back
// and its tip 2 beyond. Import (4 to 46) gives a shaft 4..38, base 32 and tip 48; export (46 to 4)
// gives a shaft 46..12, base 18 and tip 2.
void arrow(Canvas& c, float x, float y0, float y1, Rgba v) {
    const float dir = y1 > y0 ? 1.0f : -1.0f;
    line(c, x, y0, x, y1 - dir * 8, 8, v);
    polygon(c, {{x - 13, y1 - dir * 14}, {x + 13, y1 - dir * 14}, {x, y1 + dir * 2}}, v);
}

void gear(Canvas& c, float cx, float cy, float r, Rgba v, Rgba hole) {
    for (int t = 0; t < 8; ++t) {
        const float a = t * 3.14159265f / 4;
        const float ca = std::cos(a), sa = std::sin(a);
        const float w = r * 0.28f, out = r * 1.28f;
        polygon(c, {{cx + ca * r * 0.8f - sa * w, cy + sa * r * 0.8f + ca * w},
                    {cx + ca * out - sa * w, cy + sa * out + ca * w},
                    {cx + ca * out + sa * w, cy + sa * out - ca * w},
                    {cx + ca * r * 0.8f + sa * w, cy + sa * r * 0.8f - ca * w}},
                v);
    }
    circle(c, cx, cy, r, v);
    circle(c, cx, cy, r * 0.42f, hole);
}

// Always drawn at the lower right (centre 46, 46, radius 15), with white cross arms reaching 9
// each way.
void plusBadge(Canvas& c) {
    circle(c, 46, 46, 15, kAccent);
    ring(c, 46, 46, 15, 2, kAccentDark);
    line(c, 46, 37, 46, 55, 5, hex(0xFFFFFF));
    line(c, 37, 46, 55, 46, 5, hex(0xFFFFFF));
}

// name becomes the file name under data\graphic\manager, and draw paints onto a blank 64 x 64
// canvas.
struct MenuPicture {
    const char* name;
    std::function<void(Canvas&)> draw;
};

// writeManagerPictures writes one file per entry, in this order.
const MenuPicture kMenuPictures[] = {
    {"create", [](Canvas& c) { page(c, 6, 4, 40, 52); plusBadge(c); }},
    {"select",
     [](Canvas& c) {
         for (int i = 0; i < 3; ++i) {
             roundRect(c, 6, 8 + i * 18.0f, 10, 10, 2, kGlyph);
             line(c, 24, 13 + i * 18.0f, 58, 13 + i * 18.0f, 5, kGlyph);
         }
         line(c, 30, 38, 40, 50, 8, kAccent);
         line(c, 40, 50, 60, 24, 8, kAccent);
     }},
    {"import", [](Canvas& c) { tray(c); arrow(c, 32, 4, 46, kAccent); }},
    {"export", [](Canvas& c) { tray(c); arrow(c, 32, 46, 4, kAccent); }},
    {"maintenance",
     [](Canvas& c) {
         line(c, 12, 52, 36, 28, 10, kGlyph);
         // The ring, centred at 42, 22 with radius 13, reaches right of x 46 and above y 18, so
         // the clear that follows takes out its upper right part.
         ring(c, 42, 22, 13, 7, kGlyph);
         // The wrench's open jaw.
         clearRect(c, 46, 0, 18, 18);
         circle(c, 12, 52, 4, kAccent);
     }},
    {"exit",
     [](Canvas& c) {
         roundRect(c, 8, 4, 30, 56, 3, kGlyph);
         roundRect(c, 13, 9, 20, 46, 2, kFill);
         circle(c, 28, 34, 3, kGlyph);
         line(c, 36, 32, 54, 32, 7, kAccent);
         polygon(c, {{50, 20}, {62, 32}, {50, 44}}, kAccent);
     }},
    {"setting", [](Canvas& c) { gear(c, 32, 32, 20, kGlyph, Rgba{}); circle(c, 32, 32, 5, kAccent); }},
    {"basic",
     [](Canvas& c) {
         for (int i = 0; i < 3; ++i) line(c, 6, 14 + i * 18.0f, 58, 14 + i * 18.0f, 5, kGlyph);
         // Each slider row's knob x, so the three knobs stand at different points along their
         // lines.
         const float knob[3] = {20, 44, 30};
         for (int i = 0; i < 3; ++i) {
             circle(c, knob[i], 14 + i * 18.0f, 8, kAccent);
             ring(c, knob[i], 14 + i * 18.0f, 8, 2, kAccentDark);
         }
     }},
    {"advanced",
     [](Canvas& c) {
         gear(c, 24, 26, 16, kGlyph, Rgba{});
         gear(c, 46, 46, 10, kAccent, Rgba{});
     }},
    {"copy",
     [](Canvas& c) {
         roundRect(c, 4, 4, 36, 44, 5, kGlyph);
         roundRect(c, 8, 8, 28, 36, 3, hex(0x9ED9C8));
         roundRect(c, 22, 16, 38, 46, 5, kAccentDark);
         roundRect(c, 26, 20, 30, 38, 3, kFill);
         for (int i = 0; i < 3; ++i) line(c, 31, 29 + i * 9.0f, 51, 29 + i * 9.0f, 3, kGlyph);
     }},
    {"check",
     [](Canvas& c) {
         // A translucent lens under the ring, a dark handle running off to the lower right, and an
         // accent tick inside the lens.
         circle(c, 26, 26, 16, hex(0xDDF2EC, 200));
         ring(c, 26, 26, 18, 7, kGlyph);
         line(c, 39, 39, 54, 54, 10, kGlyphDark);
         line(c, 17, 27, 24, 34, 5, kAccent);
         line(c, 24, 34, 36, 19, 5, kAccent);
     }},
    {"delete",
     [](Canvas& c) {
         line(c, 8, 14, 56, 14, 6, kGlyph);
         roundRect(c, 24, 4, 16, 8, 2, kGlyph);
         polygon(c, {{12, 18}, {52, 18}, {48, 60}, {16, 60}}, kGlyph);
         line(c, 24, 28, 40, 50, 5, kDanger);
         line(c, 40, 28, 24, 50, 5, kDanger);
     }},
    {"language",
     [](Canvas& c) {
         roundRect(c, 2, 4, 38, 28, 8, kGlyph);
         polygon(c, {{10, 30}, {20, 30}, {8, 42}}, kGlyph);
         roundRect(c, 24, 24, 38, 28, 8, kAccent);
         polygon(c, {{44, 50}, {54, 50}, {56, 62}}, kAccent);
         for (int i = 0; i < 2; ++i) line(c, 10, 13 + i * 9.0f, 32, 13 + i * 9.0f, 3, kFill);
         for (int i = 0; i < 2; ++i) line(c, 32, 33 + i * 9.0f, 54, 33 + i * 9.0f, 3, hex(0xFFFFFF));
     }},
    {"about",
     [](Canvas& c) {
         circle(c, 32, 32, 28, kGlyph);
         ring(c, 32, 32, 28, 3, kAccent);
         circle(c, 32, 17, 5, hex(0xFFFFFF));
         roundRect(c, 27, 26, 10, 26, 3, hex(0xFFFFFF));
     }},
};

// The whole source is scaled into a size x size square, whatever the source's own proportions.
Canvas shrink(const Canvas& big, int size) {
    Canvas small = makeCanvas(size, size);
    blitScaled(small, big, 0, 0, big.width, big.height, 0, 0, float(size), float(size));
    return small;
}

// The manager: a project folder on the house panel, with a gear.
Canvas managerIcon() {
    Canvas c = makeCanvas(kDesktopSize, kDesktopSize);
    roundRectV(c, 6, 6, 116, 116, 22, hex(0x1B5A60), hex(0x0B2C33));
    roundRectOutline(c, 6, 6, 116, 116, 22, 4, col::amber);
    roundRect(c, 24, 34, 34, 14, 4, col::darkAmber);
    roundRectV(c, 24, 42, 80, 56, 6, col::gold, col::darkAmber);
    for (int i = 0; i < 3; ++i) roundRect(c, 34, 54 + i * 12.0f, 40, 6, 3, hex(0xFFF1C4));
    gear(c, 88, 84, 16, col::mint, hex(0x0B2C33));
    return c;
}

// The game: a bevelled stone with an amber K.
Canvas gameIcon() {
    Canvas c = makeCanvas(kDesktopSize, kDesktopSize);
    stoneBlock(c, 6, 6, 116, 116, StoneLook{hex(0x6E7378), 0.22f, 10, 9, 18, 2}, 7101);
    roundRectOutline(c, 6, 6, 116, 116, 18, 4, col::amber);
    // x 64 is the middle of the 128-wide icon.
    title(c, 64, 14, "K", 84);
    return c;
}

// On failure the path is reported on stderr and false returned, so the caller can carry on with
// the other pictures.
bool writePicture(const Canvas& c, const std::string& path) {
    if (save(c, path.c_str())) return true;
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

}  // namespace pics

bool writeManagerPictures() {
    using namespace pics;
    // Both folders must exist before anything is written; if the first cannot be made the second
    // is not tried, and no picture is written.
    if (!plat::makeFolder("data\\graphic\\manager") || !plat::makeFolder("data\\graphic\\desktop")) {
        std::fprintf(stderr, "pictures: cannot make the folders of the manager's pictures\n");
        return false;
    }
    // ok stays true only if every write succeeds.
    bool ok = true;
    for (const MenuPicture& p : kMenuPictures) {
        // A fresh canvas for each entry, so no strokes carry over from the previous picture.
        Canvas big = makeCanvas(kDrawSize, kDrawSize);
        p.draw(big);
        // The call comes before && ok, so a failed earlier write never skips the later ones.
        ok = writePicture(shrink(big, kMenuSize), std::string("data\\graphic\\manager\\") + p.name + ".png") && ok;
    }
    // The two desktop icons are written at their full 128 x 128, without shrinking.
    ok = writePicture(managerIcon(), "data\\graphic\\desktop\\kzlab-manager.png") && ok;
    ok = writePicture(gameIcon(), "data\\graphic\\desktop\\kazbrik-x-lab.png") && ok;
    return ok;
}
