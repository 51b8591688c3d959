// Pictures of the options screen and the display test: the options page of
// each language with its fixed labels, the list of display-mode rows and the
// display test button in their lit look, and the display test picture.
#include <cstdio>
#include <string>

#include "tools/assetgen/pictures.h"

namespace pics {

using namespace paint;

namespace {

// The display modes of the mode table, with their aspect class.
const int kModes[atlas::kDisplayModeRows][3] = {
    {800, 600, 2},   {1024, 768, 2},  {1280, 720, 0},  {1280, 800, 1},  {1280, 960, 2},  {1280, 1024, 2},
    {1360, 768, 0},  {1360, 1024, 2}, {1366, 768, 0},  {1440, 900, 1},  {1440, 960, 1},  {1600, 900, 0},
    {1600, 1200, 2}, {1680, 1050, 1}, {1680, 1200, 2}, {1920, 1080, 0}, {1920, 1200, 1}, {2560, 1440, 0},
    {2560, 1600, 1}, {3840, 2160, 0}, {4096, 2160, 0}};
const char* const kAspectNames[3] = {"16:9", "16:10", "4:3"};

void modeLabel(Canvas& c, int m, float x, float y, bool lit) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d × %d", kModes[m][0], kModes[m][1]);
    TextStyle s{Font::SansBold, 22, lit ? col::ink : col::cream, Align::Left, lit ? 0.0f : 1.5f};
    text(c, x + 20, y + 7, buf, s);
    TextStyle a{Font::Sans, 18, lit ? hex(0x3A1E00) : col::mint, Align::Right};
    text(c, x + 325 - 18, y + 10, kAspectNames[kModes[m][2]], a);
}

constexpr int kListX = 800, kListY = 120, kRowHeight = 40;
constexpr int kCheckBoxY[3] = {896, 961, 1026};

Canvas optionsPage(int lang) {
    Canvas c = canvasFor(std::string("data\\graphic\\resscr_") + kLangSuffix[lang] + ".kzg");
    labBackdrop(c, 0.35f);
    title(c, 960, 12, lang ? "Nastavení" : "Options", 76);
    // The display mode list: the game draws the current row lit over it and
    // dims the modes the display does not offer.
    panel(c, kListX - 20, kListY - 16, 365, 24 + kRowHeight * atlas::kDisplayModeRows, 18, 0.85f);
    TextStyle h{Font::SansBold, 26, col::cream, Align::Left, 2};
    text(c, 1170, 130, lang ? "Rozlišení obrazovky" : "Display resolution", h);
    TextStyle n{Font::Sans, 20, col::mint, Align::Left, 1};
    const Texts notes[3] = {{"Click a row of the list to switch.", "Klikněte na řádek v seznamu."},
                            {"The lit row is the mode in use; dimmed", "Rozsvícený řádek je použitý režim,"},
                            {"modes are not offered by the display.", "ztmavené režimy monitor nenabízí."}};
    for (int k = 0; k < 3; ++k) text(c, 1170, 168 + 28.0f * k, notes[k][lang], n);
    for (int m = 0; m < atlas::kDisplayModeRows; ++m) {
        if (m % 2 == 0) roundRect(c, kListX + 3, kListY + 3 + float(kRowHeight * m), 319, 34, 8, hex(0x000000, 50));
        modeLabel(c, m, kListX, kListY + float(kRowHeight * m), false);
    }
    button(c, 804, 996, 317, 58, "▶  TEST", false, 26);
    TextStyle caption{Font::SansBold, 24, col::cream, Align::Left, 2};
    text(c, 1145, 1000, lang ? "Test zobrazení" : "Display test", caption);
    TextStyle captionNote{Font::Sans, 18, col::mint, Align::Left, 1};
    text(c, 1145, 1032, lang ? "obrazec pro kontrolu monitoru" : "a picture to check the display", captionNote);
    // The screenshot block: the game draws its texts from x 280, y 350.
    panel(c, 250, 330, 510, 350, 18, 0.8f);
    TextStyle keyNote{Font::Sans, 20, col::mint, Align::Left, 1};
    text(c, 270, 692, lang ? "Screenshot: Ctrl+P (složka screenshots)" : "Screenshot: Ctrl+P (into the screenshots folder)",
         keyNote);
    // Check boxes at x 102-152.
    const Texts labels[3] = {{"Skip the intro video", "Přeskočit úvodní video"},
                             {"Turn off the dynamic lighting", "Vypnout dynamické osvětlení"},
                             {"Use the secondary timer", "Použít záložní časovač"}};
    panel(c, 80, 882, 640, 192, 18, 0.8f);
    for (int k = 0; k < 3; ++k) {
        roundRectV(c, 104, kCheckBoxY[k] + 2.0f, 46, 46, 8, hex(0x04161B), hex(0x0B2E35));
        roundRectOutline(c, 104, kCheckBoxY[k] + 2.0f, 46, 46, 8, 2.5f, col::amber);
        TextStyle s{Font::SansBold, 28, col::cream, Align::Left, 2};
        text(c, 172, kCheckBoxY[k] + 8.0f, labels[k][lang], s);
    }
    TextStyle back{Font::Sans, 24, col::mint, Align::Right, 2};
    text(c, 1880, 1036, lang ? "ESC nebo pravé tlačítko myši: zpět" : "ESC or right mouse button: back", back);
    return c;
}

Canvas modeList() {
    Canvas c = canvasFor("data\\graphic\\resmenu.kzg");
    for (int m = 0; m < atlas::kDisplayModeRows; ++m) {
        atlas::Rect r = atlas::displayModeRow(m);
        setClip(c, r.x, r.y, r.w, r.h);
        roundRectV(c, r.x + 3, r.y + 3, r.w - 6, r.h - 6, 10, col::gold, col::darkAmber);
        roundRectOutline(c, r.x + 3, r.y + 3, r.w - 6, r.h - 6, 10, 1.5f, hex(0xFFF1C4));
        modeLabel(c, m, float(r.x), float(r.y), true);
    }
    const atlas::Rect& b = atlas::kDisplayTestButton;
    setClip(c, b.x, b.y, b.w, b.h);
    button(c, b.x + 4, b.y + 6, b.w - 8, b.h - 12, "▶  TEST", true, 26);
    resetClip(c);
    return c;
}

// ---- Display test ----
// Stripes one pixel wide (vertical or horizontal) in a square: a display
// that scales or blurs turns them grey.
void finePattern(Canvas& c, int x, int y, int size, bool vertical) {
    fillRect(c, x, y, size, size, hex(0x000000));
    for (int k = 0; k < size; k += 2) {
        if (vertical) fillRect(c, x + k, y, 1, size, hex(0xFFFFFF));
        else fillRect(c, x, y + k, size, 1, hex(0xFFFFFF));
    }
}

// A filled triangle in each corner of the picture, and a one-pixel white
// frame on its very edge: all four must be visible and whole.
void cornerMarks(Canvas& c) {
    constexpr float kLeg = 70;
    const float w = float(c.width), h = float(c.height);
    polygon(c, {{0, 0}, {kLeg, 0}, {0, kLeg}}, col::red);
    polygon(c, {{w, 0}, {w - kLeg, 0}, {w, kLeg}}, hex(0x3CC85A));
    polygon(c, {{0, h}, {kLeg, h}, {0, h - kLeg}}, hex(0x3C78F0));
    polygon(c, {{w, h}, {w - kLeg, h}, {w, h - kLeg}}, col::gold);
    fillRect(c, 0, 0, c.width, 1, hex(0xFFFFFF));
    fillRect(c, 0, c.height - 1, c.width, 1, hex(0xFFFFFF));
    fillRect(c, 0, 0, 1, c.height, hex(0xFFFFFF));
    fillRect(c, c.width - 1, 0, 1, c.height, hex(0xFFFFFF));
}

Canvas displayTest(int lang) {
    Canvas c = canvasFor(std::string("data\\graphic\\testscrn_") + kLangSuffix[lang] + ".kzg");
    fillRect(c, 0, 0, 1920, 1080, hex(0x202428));
    for (int x = 0; x <= 1920; x += 60) line(c, float(x), 0, float(x), 1080, x % 240 ? 1.0f : 2.0f, hex(0x5A6066));
    for (int y = 0; y <= 1080; y += 60) line(c, 0, float(y), 1920, float(y), y % 240 ? 1.0f : 2.0f, hex(0x5A6066));
    ring(c, 960, 540, 500, 4, col::stoneLight);
    ring(c, 960, 540, 250, 3, col::stoneLight);
    for (int k = 0; k < 4; ++k) {
        float x = k % 2 ? 1800.0f : 120.0f, y = k / 2 ? 960.0f : 120.0f;
        ring(c, x, y, 90, 4, col::mint);
        line(c, x - 100, y, x + 100, y, 2, col::mint);
        line(c, x, y - 100, x, y + 100, 2, col::mint);
    }
    cornerMarks(c);
    // Colour bars.
    const Rgba bars[8] = {hex(0xFFFFFF), hex(0xFFFF00), hex(0x00FFFF), hex(0x00FF00),
                          hex(0xFF00FF), hex(0xFF0000), hex(0x0000FF), hex(0x000000)};
    for (int k = 0; k < 8; ++k) fillRect(c, 480 + k * 120, 200, 120, 150, bars[k]);
    // Ramps of red, green, blue and grey from black to full.
    const Rgba ramps[4] = {hex(0xFF0000), hex(0x00FF00), hex(0x0000FF), hex(0xFFFFFF)};
    for (int k = 0; k < 4; ++k) gradientH(c, 480, 360 + 45 * k, 960, 40, hex(0x000000), ramps[k]);
    // Sixteen grey steps, then the darkest and the lightest steps, which a
    // well set display still tells apart from black and white.
    for (int k = 0; k < 16; ++k) {
        const uint8_t v = uint8_t(k * 17);
        fillRect(c, 480 + k * 60, 545, 60, 60, Rgba{v, v, v, 255});
    }
    for (int k = 0; k < 8; ++k) {
        const uint8_t dark = uint8_t(k * 4), light = uint8_t(255 - (7 - k) * 4);
        fillRect(c, 480 + k * 60, 612, 60, 50, Rgba{dark, dark, dark, 255});
        fillRect(c, 960 + k * 60, 612, 60, 50, Rgba{light, light, light, 255});
    }
    finePattern(c, 300, 240, 120, true);
    finePattern(c, 300, 400, 120, false);
    finePattern(c, 1500, 240, 120, false);
    finePattern(c, 1500, 400, 120, true);
    panel(c, 490, 690, 940, 236, 22);
    title(c, 960, 700, lang ? "Test zobrazení" : "Display test", 60);
    TextStyle s{Font::Sans, 24, col::cream, Align::Centre, 2};
    text(c, 960, 782,
         lang ? "Kruhy musí být kulaté, rohy a okraje viditelné, stupně šedi odlišné."
              : "Circles must be round, corners and edges visible, grey steps distinct.",
         s);
    text(c, 960, 816,
         lang ? "Jemné proužky vlevo a vpravo nesmí splývat v šedou."
              : "The fine stripes at the left and right must not blur into grey.",
         s);
    // The game writes the size of the display mode at y 858.
    TextStyle back{Font::Sans, 24, col::mint, Align::Centre, 2};
    text(c, 960, 1000, lang ? "ESC nebo pravé tlačítko myši: zpět" : "ESC or right mouse button: back", back);
    return c;
}

}  // namespace

void addOptionsPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back({"data\\graphic\\resmenu.kzg", modeList});
    for (int lang = 0; lang < 2; ++lang) {
        const std::string s = kLangSuffix[lang];
        jobs.push_back({"data\\graphic\\resscr_" + s + ".kzg", [lang] { return optionsPage(lang); }});
        jobs.push_back({"data\\graphic\\testscrn_" + s + ".kzg", [lang] { return displayTest(lang); }});
    }
}

}  // namespace pics
