// Pictures of the menu and information screens: loading picture and its
// progress cells, main menu background, items and bands, in-game menu and
// banners, best results, story book, help, scrolling text, and the plain
// black and blank pictures.
// Not here: atlases of play and editor (pictures_atlases.cpp), episode
// backgrounds (pictures_backgrounds.cpp), the options pages and the display
// test (pictures_options.cpp).
#include <algorithm>
#include <cmath>
#include <string>
#include <cstdio>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/texts.h"

namespace pics {

using namespace paint;

// The play clock runs on while the play menu is open, so its title names
// the menu and promises no pause.
const Texts kPlayMenuTitle = {"Menu", "Nabídka"};

namespace {

// ---- Main menu ----
const Texts kMenuLabels[atlas::kMenuItems] = {
    {"Play", "Hrát"},           {"Level", "Level"},          {"Level editor", "Editor levelů"},
    {"Story book", "Příběh"},   {"Best results", "Nejlepší výsledky"}, {"Language: English", "Jazyk: čeština"},
    {"Options", "Nastavení"},   {"Help", "Nápověda"},        {"About the game", "O hře"},
    {"Quit", "Konec"}};

// Picture x of the selector's arrow zones (canvas edges minus the menu's x).
constexpr int kArrowLeft = atlas::kSelectorStepEdges[0] - atlas::kMenuPictureX;

// Draws one main-menu label in its band, in one of two looks. Unlit is amber with a near-black
// outline and a 3 px shadow; lit is pale cream with a brown outline and no shadow. Item 1 is drawn
// differently: a right-aligned label plus four arrow buttons, and then it returns early. Every
// other item gets a single label, shrunk to fit and centred on its hit area.
void menuLabel(Canvas& c, int item, int lang, bool lit) {
    const atlas::Rect& hit = atlas::kMenuItemHits[item];
    // The centre comes from the screen hit rectangle, moved into picture coordinates by
    // subtracting kMenuPictureX. For example, a hit at kMenuPictureX + 40 with width 600 gives cx
    // = 340.
    float cx = (hit.x + hit.w * 0.5f) - atlas::kMenuPictureX;
    // Band i starts at kMenuBandHeight * i. menuBands uses the same formula, so a lit band and its
    // label land on the same rows.
    float top = float(atlas::kMenuBandHeight * item);
    TextStyle s;
    s.font = Font::SerifBold;
    s.size = 46;
    s.colour = lit ? hex(0xFFF4D6) : col::amber;
    s.align = Align::Centre;
    s.outline = 2.5f;
    s.outlineColour = lit ? hex(0x7A3D00, 230) : hex(0x140A02, 230);
    s.shadow = lit ? 0 : 3;
    // Item 1 is the level selector. Its label stays on the left, and the arrow zones are painted
    // over the rest of the band.
    if (item == 1) {
        // "Level" sits left of the digits the game draws (x 338-488 here).
        s.align = Align::Right;
        // Right-aligned at x 322, so the label ends 16 px before the digits, which start at x 338.
        text(c, 322, top + 10, kMenuLabels[item][lang], s);
        const char* arrows[4] = {"«", "‹", "›", "»"};
        for (int k = 0; k < 4; ++k) {
            // Zone k runs from step edge k to edge k + 1, so four zones read five edges. For
            // example, edges 100 and 160 give bx = 103 and bw = 54, leaving a 6 px gap between
            // neighbouring buttons.
            float l = float(atlas::kSelectorStepEdges[k] - atlas::kMenuPictureX);
            float r = float(atlas::kSelectorStepEdges[k + 1] - atlas::kMenuPictureX);
            float bx = l + 3, bw = r - l - 6;
            roundRectV(c, bx, top + 12, bw, 52, 10, lit ? hex(0xFFD36B, 240) : hex(0x2B7C7C, 230),
                       lit ? hex(0xB8691B, 240) : hex(0x124246, 230));
            roundRectOutline(c, bx, top + 12, bw, 52, 10, 2, lit ? hex(0xFFF1C4) : col::amber);
            // The arrow style copies s and then overrides it: sans bold 40 with no outline and no
            // shadow. The arrows are centred in their own buttons, not on the band.
            TextStyle a = s;
            a.align = Align::Centre;
            a.size = 40;
            a.font = Font::SansBold;
            a.shadow = 0;
            a.outline = 0;
            a.colour = lit ? col::ink : col::cream;
            text(c, bx + bw / 2, top + 14, arrows[k], a);
        }
        (void)kArrowLeft;
        // Returning here skips the fitted label below, which would otherwise draw "Level" a second
        // time at the band centre.
        return;
    }
    // fitSize shrinks the font until the text fits the hit width minus 20 px, leaving 10 px on
    // each side.
    s.size = fitSize(kMenuLabels[item][lang], s, hit.w - 20);
    // The baseline offset 37 - 0.62 × size keeps the text's middle near the same height as the
    // size shrinks. At 46 px the text starts 8.5 px below the top; at 40 px it starts 12.2 px
    // below.
    text(c, cx, top + 37 - s.size * 0.62f, kMenuLabels[item][lang], s);
}

// Unlit labels for every item on an 800×750 picture, stacked band by band.
Canvas menuItems(int lang) {
    Canvas c = makeCanvas(800, 750);
    // A soft dark plate behind the list keeps the labels readable on the backdrop.
    softShadow(c, 30, 0, 740, 750, 40, 30, hex(0x000000, 90));
    // Drawn after the shadow plate, so the labels sit on top of it.
    for (int i = 0; i < atlas::kMenuItems; ++i) menuLabel(c, i, lang, false);
    return c;
}

// The lit counterpart of menuItems. Each row gets its own glowing band and a lit label, at the
// same places as the unlit labels.
Canvas menuBands(int lang) {
    Canvas c = makeCanvas(800, 750);
    for (int i = 0; i < atlas::kMenuItems; ++i) {
        const atlas::Rect& hit = atlas::kMenuItemHits[i];
        float l = float(hit.x - atlas::kMenuPictureX), w = float(hit.w);
        float top = float(atlas::kMenuBandHeight * i);
        // The clip holds each band's glow and shadow to its own row, so one band never tints the
        // rows above or below it.
        setClip(c, 0, int(top), 800, atlas::kMenuBandHeight);
        // Order matters here: first the amber glow, then the gradient plate, then its outline,
        // then the label on top.
        softShadow(c, l + 14, top + 14, w - 28, 47, 23, 14, hex(0xF2A93B, 110));
        roundRectV(c, l + 8, top + 8, w - 16, 59, 28, hex(0xFFD36B, 120), hex(0xB8691B, 90));
        roundRectOutline(c, l + 8, top + 8, w - 16, 59, 28, 2, hex(0xFFF1C4, 200));
        menuLabel(c, i, lang, true);
    }
    // The clip is reset so the returned canvas carries none.
    resetClip(c);
    return c;
}

// Main menu backdrop: the title, a frame for the small animation, two side scenes built from atlas
// pictures, and the plate the menu items sit on.
Canvas mainBackground() {
    Canvas c = canvasFor("data\\graphic\\mainscr.kzg");
    labBackdrop(c, 0);
    // Title over the menu and a frame for the small animation at (89, 84).
    title(c, 960, 40, "Kazbrik X LAB", 120);
    // A thin amber rule under the title (the picture serves both languages).
    line(c, 700, 208, 1220, 208, 3, withAlpha(col::amber, 200));
    circle(c, 960, 208, 7, col::gold);
    roundRectV(c, 74, 69, 90, 90, 16, hex(0x0B2E35, 230), hex(0x04161B, 230));
    roundRectOutline(c, 74, 69, 90, 90, 16, 3, col::amber);
    // Scenes from the game on both sides of the menu, at twice their size.
    const Canvas& anim = sheetCanvas(atlas::Sheet::Anim);
    const Canvas& s = sheetCanvas(atlas::Sheet::S);
    const Canvas& s5 = sheetCanvas(atlas::Sheet::S5);
    // Copies an atlas rectangle at twice its size. For example, the 30×60 rectangle from sheet S
    // becomes 60×120 at (460, 792).
    auto big = [&](const Canvas& src, atlas::Rect r, float x, float y) {
        blitScaled(c, src, r.x, r.y, r.w, r.h, x, y, r.w * 2.0f, r.h * 2.0f);
    };
    radialGlow(c, 360, 860, 220, hex(0xF2A93B, 50));
    radialGlow(c, 1560, 860, 220, hex(0x6EE8FF, 40));
    // Five floor tiles 60 px apart, from x 220 to 460, under the left group of figures.
    for (int k = 0; k < 5; ++k) big(anim, atlas::kAnimCellTiles[1], 220 + k * 60.0f, 912);
    for (int k = 0; k < 5; ++k) big(anim, atlas::kAnimCellTiles[1], 1400 + k * 60.0f, 912);
    big(anim, atlas::kCharacterTiles[0], 236, 792);
    big(anim, atlas::kCharacterTiles[1], 300, 792);
    big(anim, atlas::stoneCell(3, 0), 364, 792);
    big(s, atlas::Rect{0, 0, 30, 60}, 460, 792);
    big(s5, atlas::kExitPicture, 1560, 732);
    big(anim, atlas::kCharacterTiles[2], 1480, 792);
    big(anim, atlas::kItemPicture, 1420, 852);
    // The menu plate (the items are drawn over it at (562, 297)).
    panel(c, 540, 280, 844, 775, 36, 0.78f);
    return c;
}

// ---- Loading ----
Canvas loadingPicture() {
    // Still loading picture: the title, a bilingual line, and a round socket that the progress
    // cells fit into.
    Canvas c = canvasFor("data\\graphic\\loading.kzg");
    labBackdrop(c, 0.15f);
    title(c, 960, 200, "Kazbrik X LAB", 150);
    TextStyle s{Font::Sans, 34, col::mint, Align::Centre, 2};
    text(c, 960, 390, "Loading the laboratory  ·  Nahrávání laboratoře", s);
    // A stone socket for the progress cell centred at (959, 607).
    circle(c, 959, 607, 128, hex(0x000000, 90));
    ring(c, 959, 607, 126, 6, col::amber);
    ring(c, 959, 607, 116, 2, hex(0x9ED9C8, 120));
    return c;
}

// Six dial pictures, one per progress step from 0% to 100%. Each is clipped to its cell from
// kLoadingProgressCells.
Canvas loadingProgress() {
    Canvas c = canvasFor("data\\graphic\\loadingp.kzg");
    for (int k = 0; k < 6; ++k) {
        const atlas::Rect& cell = atlas::kLoadingProgressCells[k];
        // Cell k shows k × 20 percent: cell 0 shows 0% and cell 5 shows 100%.
        int percent = k * 20;
        // The dial centre is fixed 100 px right of and below the cell's top-left corner.
        float cx = cell.x + 100.0f, cy = cell.y + 100.0f;
        setClip(c, cell.x, cell.y, cell.w, cell.h);
        circleV(c, cx, cy, 96, hex(0x155E63, 235), hex(0x04161B, 245));
        ring(c, cx, cy, 96, 4, col::stoneLight);
        // Sixty segments of the dial, lit up to the percentage.
        for (int seg = 0; seg < 60; ++seg) {
            // Segments start at -π/2, straight up, and step 6° each. With y pointing down this
            // runs clockwise: segment 15 gives angle 0, the right side.
            float a = -1.5708f + seg * 6.2832f / 60;
            // Integer count of lit segments. 20% gives 12, 40% gives 24, 100% gives all 60, and 0%
            // gives none.
            bool on = seg < percent * 60 / 100;
            // Lit segments shade from amber to gold along the dial; unlit ones are a thin
            // translucent grey.
            Rgba v = on ? mix(col::amber, col::gold, seg / 60.0f) : hex(0x3C4146, 200);
            // Each segment is a radial tick from radius 70 to 86. Lit ticks are 6 px thick and
            // unlit ones 4 px.
            line(c, cx + std::cos(a) * 70, cy + std::sin(a) * 70, cx + std::cos(a) * 86, cy + std::sin(a) * 86,
                 on ? 6.0f : 4.0f, v);
        }
        char buf[16];
        // "%d%%" prints the number followed by a literal percent sign, for example "40%".
        std::snprintf(buf, sizeof buf, "%d%%", percent);
        TextStyle s{Font::SansBold, 40, col::cream, Align::Centre, 2};
        text(c, cx, cy - 26, buf, s);
    }
    resetClip(c);
    return c;
}

// ---- In-game menu ----
const Texts kFailureTitle = {"You have failed!", "Nepodařilo se!"};
// Shared between the plain pages and the lit highlights, so both show the same wording.
const Texts kPlayItems[3] = {{"Continue", "Pokračovat"}, {"Restart level", "Znovu od začátku"},
                             {"Main menu", "Hlavní menu"}};
// Item boxes relative to the menu picture (from the play screen's hit areas).
struct ItemBox {
    // Top and height of an item, measured from the top of its page.
    float y, h;
};
// Continue spans 86-174, Restart 196-279 and Main menu 296-379 within a page.
constexpr ItemBox kPlayItemBoxes[3] = {{86, 88}, {196, 83}, {296, 83}};

// Draws one 430×450 menu page at vertical offset top. The failure page swaps in a red title and
// starts the item loop at 1, leaving out Continue. A hint line then sits at y 120, inside the
// Continue box.
void playMenuPage(Canvas& c, int top, int lang, bool failure) {
    panel(c, 8, top + 8, 414, 434, 26);
    TextStyle t{Font::SerifBold, 34, failure ? hex(0xFF8A70) : col::amber, Align::Centre, 2, 2, hex(0x000000, 200)};
    text(c, 215, top + 26, failure ? kFailureTitle[lang] : kPlayMenuTitle[lang], t);
    // Each button is inset 8 px from its box at the top and the bottom, so its height is h - 16.
    for (int i = failure ? 1 : 0; i < 3; ++i)
        button(c, 24, top + kPlayItemBoxes[i].y + 8, 382, kPlayItemBoxes[i].h - 16, kPlayItems[i][lang], false, 30);
    if (failure) {
        TextStyle s{Font::Sans, 20, col::mint, Align::Centre};
        text(c, 215, top + 120, lang ? "Zkus to znovu, nebo se vrať do menu." : "Try again, or go back to the menu.", s);
    }
}

// One picture holds everything for the play menu: the normal page at top 0, the failure page at
// top 450, three lit highlights, the sound panel, the volume knob and the cursor.
Canvas playMenu(int lang) {
    Canvas c = canvasFor(std::string("data\\graphic\\gmenu_") + kLangSuffix[lang] + ".kzg");
    playMenuPage(c, 0, lang, false);
    playMenuPage(c, 450, lang, true);
    // Highlights: lit buttons drawn over the items (offsets from (785, 365), (785, 510), (785, 605)).
    const atlas::Rect hl[3] = {atlas::kPlayMenuHighlightContinue, atlas::kPlayMenuHighlightRestart,
                               atlas::kPlayMenuHighlightMainMenu};
    // Offset of each item's top inside its highlight rectangle, taken from screen y values: 401 -
    // 365 = 36, 511 - 510 = 1 and 611 - 605 = 6.
    const float itemTop[3] = {401 - 365.0f, 511 - 510.0f, 611 - 605.0f};
    // These heights repeat the h values of kPlayItemBoxes, so the lit buttons match the plain
    // ones.
    const float itemH[3] = {88, 83, 83};
    // The page's shadow reaches into these rectangles; it is cleared, or it
    // would be drawn over the menu as a dark strip.
    for (const atlas::Rect& r : hl) clearRect(c, r.x, r.y, r.w, r.h);
    // Each lit button is clipped to its own highlight rectangle.
    for (int i = 0; i < 3; ++i) {
        setClip(c, hl[i].x, hl[i].y, hl[i].w, hl[i].h);
        // Same place as the plain button: the menu stands at (765, 315), the
        // highlight at x 785. The lit button alone covers the plain one,
        // whose shadow is already under it: a glow or shadow around it would
        // be cut off by the picture's edges and show as a hard-edged box.
        float bx = hl[i].x + (765 + 24 - 785.0f), by = hl[i].y + itemTop[i] + 8;
        // bx works out to hl.x + 4 (765 + 24 - 785), the same place as the plain button's x 24 in
        // a menu standing at 765. by adds the item offset plus the same 8 px inset.
        button(c, bx, by, 382, itemH[i] - 16, kPlayItems[i][lang], true, 30, false);
    }
    resetClip(c);
    // Sound panel at (430, 450): two tracks under the knobs at local x 99 and 244.
    const atlas::Rect sp = atlas::kSoundPanel;
    // The sound panel is drawn 6 px inside kSoundPanel on every side.
    panel(c, sp.x + 6, sp.y + 6, sp.w - 12, sp.h - 12, 24);
    TextStyle t{Font::SerifBold, 32, col::amber, Align::Centre, 2, 2, hex(0x000000, 200)};
    text(c, sp.x + sp.w / 2.0f, sp.y + 22, lang ? "Zvuk" : "Sound", t);
    const Texts names[2] = {{"Music", "Hudba"}, {"Sounds", "Zvuky"}};
    for (int k = 0; k < 2; ++k) {
        // Track centre x inside the panel: 859 - 760 + 32 = 131 for music, and 1004 - 760 + 32 =
        // 276 for sounds.
        float tx = sp.x + (k == 0 ? 859.0f : 1004.0f) - 760 + 32;
        roundRect(c, tx - 6, sp.y + 100, 12, 204, 6, hex(0x04161B));
        roundRectOutline(c, tx - 6, sp.y + 100, 12, 204, 6, 1.5f, col::stoneLight);
        // Seven scale marks (m = 0..6), 31 px apart from y + 108 to y + 294, just left of each 204
        // px track.
        for (int m = 0; m <= 6; ++m) line(c, tx - 22, sp.y + 108 + m * 31.0f, tx - 12, sp.y + 108 + m * 31.0f, 2, col::mint);
        TextStyle s{Font::SansBold, 22, col::cream, Align::Centre, 1.5f};
        text(c, tx, sp.y + 318, names[k][lang], s);
    }
    TextStyle hint{Font::Sans, 17, col::mint, Align::Centre};
    text(c, sp.x + sp.w / 2.0f, sp.y + 360, lang ? "nahoře hlasitě, dole ticho" : "top loud, bottom silent", hint);
    // Knob and cursor.
    const atlas::Rect kn = atlas::kSoundKnob;
    // The knob fills its atlas rectangle with a 1 px margin; the game moves it along the tracks.
    roundRectV(c, kn.x + 1, kn.y + 1, kn.w - 2, kn.h - 2, 8, col::gold, col::darkAmber);
    roundRectOutline(c, kn.x + 1, kn.y + 1, kn.w - 2, kn.h - 2, 8, 1.5f, hex(0x3A1E00));
    line(c, kn.x + 12, kn.y + 10, kn.x + kn.w - 12, kn.y + 10, 2, hex(0x3A1E00, 180));
    // The cursor picture is painted at its own atlas place so the play screen can copy it from
    // this sheet.
    pointerArrow(c, float(atlas::kPlayCursor.x), float(atlas::kPlayCursor.y));
    return c;
}

// ---- Banners ----
Texts bannerText(int message, int lang, char* en, char* cz, size_t n) {
    // Messages 1 and 2 return fixed texts. Slot messages format both languages into the caller's
    // buffers en and cz of size n. The returned Texts points into those buffers, so it is valid
    // only while they live.
    int slot = 0;
    const char* fe = "";
    const char* fc = "";
    if (message == 1) return Texts{"Level solved!", "Level vyřešen!"};
    if (message == 2) return Texts{"Collect all the items first!", "Nejdřív posbírej všechny předměty!"};
    // Messages 5-8 map to slots 1-4. For example, 8 gives "Position saved to slot 4". The ranges
    // below use the same offsets of 8, 12 and 16.
    if (message >= 5 && message <= 8) slot = message - 4, fe = "Position saved to slot %d", fc = "Pozice uložena do slotu %d";
    if (message >= 9 && message <= 12) slot = message - 8, fe = "Slot %d loaded", fc = "Slot %d nahrán";
    if (message >= 13 && message <= 16) slot = message - 12, fe = "Slot %d was already used", fc = "Slot %d už byl použit";
    if (message >= 17 && message <= 20) slot = message - 16, fe = "Slot %d not found", fc = "Slot %d nenalezen";
    // snprintf cuts the text off to fit n bytes, so an overlong message is shortened rather than
    // overrunning the buffer.
    std::snprintf(en, n, fe, slot);
    std::snprintf(cz, n, fc, slot);
    (void)lang;
    return Texts{en, cz};
}

// One banner per entry of kBannerCells, each drawn inside its own clipped rectangle.
Canvas banners(int lang) {
    Canvas c = canvasFor(std::string("data\\graphic\\ginfo_") + kLangSuffix[lang] + ".kzg");
    for (const atlas::BannerCell& cell : atlas::kBannerCells) {
        const atlas::Rect& r = cell.rect;
        setClip(c, r.x, r.y, r.w, r.h);
        // Good news means the level is solved (1) or a save or load succeeded (5-12). Every other
        // message gets the orange exclamation look.
        bool good = cell.message == 1 || (cell.message >= 5 && cell.message <= 12);
        panel(c, r.x + 14, r.y + 14, r.w - 28, r.h - 34, 30);
        // An emblem at the left: a tick for good news, an exclamation otherwise.
        float ex = r.x + 78.0f, ey = r.y + 63.0f;
        // The emblem is centred 78 px in and 63 px down from the cell's corner, left of the text
        // area.
        circleV(c, ex, ey, 36, good ? hex(0x7BD389) : hex(0xF08A5D), good ? hex(0x2D7A3E) : hex(0xA8361E));
        ring(c, ex, ey, 36, 3, col::cream);
        if (good) {
            line(c, ex - 16, ey + 1, ex - 4, ey + 14, 7, col::cream);
            line(c, ex - 4, ey + 14, ex + 18, ey - 14, 7, col::cream);
        } else {
            line(c, ex, ey - 20, ex, ey + 6, 8, col::cream);
            circle(c, ex, ey + 18, 5, col::cream);
        }
        char en[64], cz[64];
        Texts t = bannerText(cell.message, lang, en, cz, sizeof en);
        // The solved message starts larger (52 against 44); both are shrunk to fit below.
        TextStyle s{Font::SerifBold, cell.message == 1 ? 52 : 44, good ? col::gold : hex(0xFFB08A), Align::Centre, 3, 2,
                    hex(0x000000, 220)};
        // Centre of the text area right of the emblem. For example, r.w = 700 gives cx = r.x + 130
        // + 275 = r.x + 405.
        float cx = r.x + 130 + (r.w - 150) / 2.0f;
        s.size = fitSize(t[lang], s, r.w - 190);
        // If the one-line fit would fall below 34 px, the message is split into two lines instead.
        if (s.size >= 34) {
            text(c, cx, r.y + 60 - s.size * 0.6f, t[lang], s);
        } else {
            // Long messages take two lines at a readable size.
            std::string all = t[lang];
            // The split is at the first space after the middle. For "Collect all the items first!"
            // (28 characters), the search starts at 14 and finds 15, giving "Collect all the" and
            // "items first!".
            size_t mid = all.find(' ', all.size() / 2);
            if (mid == std::string::npos) mid = all.rfind(' ');
            std::string a = all.substr(0, mid), b = all.substr(mid + 1);
            // Both lines share the smaller fitted size, capped at 38, so they match.
            s.size = std::min(fitSize(a.c_str(), s, r.w - 190), fitSize(b.c_str(), s, r.w - 190));
            s.size = std::min(s.size, 38);
            // The lines straddle r.y + 60. At size 30 the first starts at r.y + 24 and the second
            // at r.y + 61.5.
            text(c, cx, r.y + 60 - s.size * 1.2f, a.c_str(), s);
            text(c, cx, r.y + 60 + s.size * 0.05f, b.c_str(), s);
        }
    }
    resetClip(c);
    return c;
}

// ---- Best results ----
Canvas bestBackground() {
    // Five translucent column plates for the results, then a dark fade over the totals strip from
    // y 866 down.
    Canvas c = canvasFor("data\\graphic\\best.kzg");
    labBackdrop(c, 0.55f);
    // Five columns of twenty levels (x 10 + 380 c) above the totals.
    for (int col5 = 0; col5 < 5; ++col5)
        roundRect(c, 10 + 380.0f * col5, 100, 366, 760, 14, hex(0x0B2E35, 150));
    gradientV(c, 0, 866, 1920, 214, hex(0x000000, 0), hex(0x000000, 120));
    return c;
}

// ---- Story book ----
Canvas bookBackground() {
    // Story book backdrop: a wood-grained desk, an open book with two parchment pages, a spine
    // line, corner ornaments and a key hint.
    Canvas c = canvasFor("data\\graphic\\book.kzg");
    // A dark wooden desk under an open book.
    gradientV(c, 0, 0, 1920, 1080, hex(0x3A2414), hex(0x1A0F08));
    // Scales each pixel's RGB by 0.8 + 0.4 × n and leaves alpha alone; for n = 0.5 the factor is
    // 1. The noise is sampled at x × 0.15 and y × 2.0, and the index assumes a 1920-wide canvas
    // with 4 bytes per pixel.
    for (int j = 0; j < 1080; ++j)
        for (int i = 0; i < 1920; ++i) {
            float n = fbm(i * 0.15f, j * 2.0f, 30, 7, 3);
            size_t at = (size_t(j) * 1920 + size_t(i)) * 4;
            float f = 0.8f + 0.4f * n;
            for (int k = 0; k < 3; ++k) c.rgba[at + size_t(k)] = uint8_t(std::min(255.0f, c.rgba[at + size_t(k)] * f));
        }
    // The pages hold the text columns at x 400 and 1030 (44 characters,
    // pictures 540 wide, clear of the fold) and the page numbers at 400 and 1540.
    softShadow(c, 300, 60, 1320, 900, 30, 40, hex(0x000000, 200));
    // The cover is drawn over the shadow and sticks out around the pages.
    roundRect(c, 306, 58, 1308, 904, 18, hex(0x5A2E16));  // cover
    for (int side = 0; side < 2; ++side) {
        // Each page is 636 wide, at 322-958 and 962-1598, leaving a 4 px gap around the spine line
        // at 960.
        float px = side == 0 ? 322.0f : 962.0f;
        roundRectV(c, px, 70, 636, 880, 10, col::parchment, hex(0xD9C08C));
        // The seeds 11 and 12 give each page its own grain.
        grain(c, int(px), 70, 636, 880, 0.07f, 140, 11 + uint32_t(side));
        // Shade into the spine.
        if (side == 0)
            gradientH(c, 900, 70, 58, 880, hex(0x000000, 0), hex(0x5A3A10, 110));
        else
            gradientH(c, 962, 70, 58, 880, hex(0x5A3A10, 110), hex(0x000000, 0));
    }
    // The spine is drawn after both pages and their shading, so it stays sharp.
    line(c, 960, 70, 960, 950, 3, hex(0x3A2414));
    // Corner ornaments in amber.
    for (int k = 0; k < 4; ++k) {
        // One ornament near each page corner, at x 332 or 1588 and y 90 or 930.
        float x = k % 2 ? 1588.0f : 332.0f, y = k / 2 ? 930.0f : 90.0f;
        circle(c, x, y, 10, col::darkAmber);
        ring(c, x, y, 16, 2, col::darkAmber);
    }
    TextStyle s{Font::Serif, 22, hex(0xE8C89A), Align::Centre, 1};
    // Key hint under the book, in the warm desk colour.
    text(c, 960, 990, "ENTER / →   ·   ESC", s);
    return c;
}

// Small illustrations for the story book's picture lines.
Canvas bookPicture(int number) {
    // "%.3d" pads the number to three digits, so picture 7 is written as "book\007.kzg".
    char path[40];
    std::snprintf(path, sizeof path, "data\\graphic\\book\\%.3d.kzg", number);
    Canvas c = canvasFor(path);
    // The picture's size comes from its registered canvas.
    int W = c.width, H = c.height;
    const Rgba skies[5][2] = {{hex(0x7EC8C0), hex(0x2D6E5E)}, {hex(0x2B2F55), hex(0x0E1226)},
                              {hex(0xF4B860), hex(0xB0442A)}, {hex(0xF0C8D0), hex(0x7A8FB8)},
                              {hex(0x3FA7A0), hex(0x0B2E35)}};
    // The landscapes cycle by number: 1, 6, 11 give k = 0 and 3, 8 give k = 2, the volcano.
    int k = (number - 1) % 5;
    // The cave and sign pictures share a dark rock background; the halls picture gets green; all
    // others get sky pair k.
    const bool underground = number == gen::kBookPictureCaves || number == gen::kBookPictureSign;
    if (underground)
        roundRectV(c, 4, 4, W - 8, H - 8, 14, hex(0x15161F), hex(0x3A3026));
    else if (number == gen::kBookPictureHalls)
        roundRectV(c, 4, 4, W - 8, H - 8, 14, hex(0x3FA7A0), hex(0x1E4A2A));
    else
        roundRectV(c, 4, 4, W - 8, H - 8, 14, skies[k][0], skies[k][1]);
    // Drawing is clipped 4 px inside the border, so scenery never covers the frame drawn at the
    // end.
    setClip(c, 8, 8, W - 16, H - 16);
    // Seeding by number × 77 makes each picture come out the same on every run.
    Rng rng(uint32_t(number) * 77);
    // The three named scenes take precedence over the k cycle, whatever their number.
    if (number == gen::kBookPictureCaves) {
        bookCaves(c, rng);
    } else if (number == gen::kBookPictureHalls) {
        bookHalls(c, rng);
    } else if (number == gen::kBookPictureSign) {
        bookSign(c, rng);
    } else if (k == 2) {  // a volcano
        // The cone reaches from the bottom edge to a 60 px wide crater at y 70, with a glow
        // centred on the crater.
        polygon(c, {{120, float(H)}, {260, 70}, {320, 70}, {470, float(H)}}, hex(0x3A1E14));
        radialGlow(c, 290, 70, 90, hex(0xFF6A2A, 200));
    } else if (k == 3) {  // a pagoda over hills under a pale moon
        circle(c, 450, 60, 30, hex(0xFFF1E8));
        polygon(c, {{0, float(H)}, {0, 160}, {200, 130}, {400, 165}, {560, 140}, {560, float(H)}}, hex(0x5A6E8C));
        // Tiers shrink upwards: y = 190, 152, 114, 76 and half-widths 78, 64, 50, 36, all centred
        // on x 280.
        for (int tier = 0; tier < 4; ++tier) {
            float y = 190 - tier * 38.0f, half = 78 - tier * 14.0f;
            // Each tier's wall is 1.2 × half wide, under its wider roof.
            fillRect(c, int(280 - half * 0.6f), int(y - 26), int(half * 1.2f), 26, hex(0x4A2A1A));
            polygon(c, {{280 - half - 14, y - 18}, {280 - half * 0.5f, y - 38}, {280 + half * 0.5f, y - 38}, {280 + half + 14, y - 18},
                        {280 + half, y - 24}, {280 - half, y - 24}},
                    hex(0x8C2A22));
        }
        // The spire rises from 38, the top roof's peak (76 - 38), to 14.
        line(c, 280, 38, 280, 14, 3, col::darkAmber);
        // Twelve blossoms 45 px apart, their heights stepping in a cycle of three.
        for (int p = 0; p < 12; ++p) circle(c, 40 + p * 45.0f, 200 - (p % 3) * 6.0f, 4, hex(0xF4B8C8));
    } else if (k == 4) {  // the three explorers at the lab door
        const Canvas& anim = sheetCanvas(atlas::Sheet::Anim);
        StoneLook look{col::stone, 0.25f, 14, 5, 4, 0};
        // A wall of fourteen blocks, 40 px apart along y 180, each seeded apart.
        for (int bx = 0; bx < 14; ++bx) stoneBlock(c, bx * 40.0f, 180, 38, 38, look, uint32_t(500 + bx));
        roundRect(c, 380, 40, 110, 140, 10, hex(0x061A1F));
        radialGlow(c, 435, 110, 90, hex(0xF2A93B, 150));
        for (int w = 0; w < 3; ++w) {
            atlas::Rect r = atlas::kCharacterTiles[w];
            // Each explorer picture is stretched to 60×120, 80 px apart from x 90.
            blitScaled(c, anim, r.x, r.y, r.w, r.h, 90 + w * 80.0f, 60, 60, 120);
        }
        // A fixed 60×60 source rectangle of the anim sheet, drawn at twice its size beside the
        // glowing door.
        blitScaled(c, anim, 1, 32, 60, 60, 300, 60, 120, 120);
    } else {
        // Jungle, night or laboratory: canopies and a stone lab door.
        for (int t = 0; t < 9; ++t)
            circle(c, rng.unit() * W, H - 30 - rng.unit() * 60, 40 + rng.unit() * 30,
                   k == 1 ? hex(0x0C1530) : hex(0x1E4A2A));
        StoneLook look{col::stone, 0.25f, 14, 5, 4, 1};
        // A 4×3 wall of blocks from (200, 80), seeded from number, bx and by so each picture's
        // stones differ.
        for (int bx = 0; bx < 4; ++bx)
            for (int by = 0; by < 3; ++by)
                stoneBlock(c, 200 + bx * 40.0f, 80 + by * 40.0f, 38, 38, look, uint32_t(number * 100 + bx * 7 + by));
        roundRect(c, 240, 120, 80, 100, 8, hex(0x061A1F));
        radialGlow(c, 280, 160, 60, hex(0xF2A93B, 140));
    }
    resetClip(c);
    // The frame is drawn after resetClip, so the clip does not cut it.
    roundRectOutline(c, 4, 4, W - 8, H - 8, 14, 4, hex(0x5A2E16));
    return c;
}

// ---- Help picture (main menu) ----
Canvas helpPicture(int lang) {
    // Main-menu help: a key table on a panel, a small scene built from atlas pictures, the goal
    // line, and the way back.
    Canvas c = canvasFor(std::string("data\\graphic\\mh_") + kLangSuffix[lang] + ".kzg");
    labBackdrop(c, 0.5f);
    title(c, 960, 20, lang ? "Nápověda" : "How to play", 80);
    struct Line {
        const char* key;
        Texts what;
    };
    const Line lines[] = {
        {"← →", {"walk, push stones", "chůze, tlačení kamenů"}},
        {"↑ ↓", {"climb ladders, step up and down", "lezení po žebříku, kroky nahoru a dolů"}},
        {"Tab", {"switch to the next character", "přepnutí na další postavu"}},
        {"Q", {"pair characters to move together", "spárování postav"}},
        {"Ctrl + Ctrl", {"push only while Ctrl is held", "tlačit jen s drženým Ctrl"}},
        {"F1", {"help scroll of the level", "nápověda levelu"}},
        {"F2 F3 F4", {"steps, record and time", "kroky, rekord a čas"}},
        {"F5 – F8", {"save position to slot 1–4", "uložit pozici do slotu 1–4"}},
        {"F9 – F12", {"load slot 1–4", "nahrát slot 1–4"}},
        {"U", {"sound volume", "hlasitost zvuku"}},
        {"Esc", {"game menu", "herní menu"}},
    };
    panel(c, 300, 150, 1320, 760, 28, 0.9f);
    // Rows are 64 apart. The eleven rows run from y 180 to 820, ending inside the panel, whose
    // bottom is at 910.
    float y = 180;
    for (const Line& l : lines) {
        // Each key name is shown on a lit button 240 wide, with its meaning to the right at x 620.
        button(c, 340, y, 240, 50, l.key, true, 24);
        TextStyle s{Font::SansBold, 30, col::cream, Align::Left, 2};
        text(c, 620, y + 8, l.what[lang], s);
        y += 64;
    }
    // A small scene from the game, drawn from the play atlases at twice the size.
    const Canvas& anim = sheetCanvas(atlas::Sheet::Anim);
    const Canvas& s5 = sheetCanvas(atlas::Sheet::S5);
    auto big = [&](const Canvas& src, atlas::Rect r, float x, float y) {
        blitScaled(c, src, r.x, r.y, r.w, r.h, x, y, r.w * 2.0f, r.h * 2.0f);
    };
    // Seven floor tiles 60 apart from x 1130 carry the figures of the scene.
    for (int k = 0; k < 7; ++k) big(anim, atlas::kAnimCellTiles[1], 1130 + k * 60.0f, 820);
    big(anim, atlas::kCharacterTiles[0], 1140, 700);
    big(anim, atlas::stoneCell(0, 0), 1200, 700);
    big(anim, atlas::kItemPicture, 1345, 760);
    big(anim, atlas::kCharacterTiles[1], 1390, 700);
    big(s5, atlas::kExitPicture, 1450, 640);
    // Tile 6 is stacked four times at x 1140 (y 460, 520, 580, 640) up to a short two-tile ledge.
    for (int y = 460; y < 700; y += 60) big(anim, atlas::kAnimCellTiles[6], 1140, float(y));
    big(anim, atlas::kAnimCellTiles[1], 1200, 460);
    big(anim, atlas::kAnimCellTiles[1], 1260, 460);
    TextStyle goal{Font::Serif, 30, col::gold, Align::Centre, 2};
    text(c, 960, 940,
         lang ? "Cíl: posbírej všechny předměty a doveď všechny postavy do východu."
              : "Goal: collect every item and bring every character to the exit.",
         goal);
    TextStyle back{Font::Sans, 24, col::mint, Align::Centre, 2};
    text(c, 960, 1010, lang ? "ESC nebo pravé tlačítko myši: zpět do menu" : "ESC or right mouse button: back to the menu", back);
    return c;
}

// ---- Scrolling text screen ----
Canvas scrollBackground(int lang) {
    // About-screen backdrop: a deep-teal column 512 wide at x 704-1216 with amber edges, and the
    // title on the left.
    Canvas c = canvasFor(std::string("data\\graphic\\myscr_") + kLangSuffix[lang] + ".kzg");
    labBackdrop(c, 0.2f);
    // The text column (512 wide) scrolls in the middle over a calm plate.
    softShadow(c, 690, 0, 540, 1080, 0, 24, hex(0x000000, 160));
    fillRect(c, 704, 0, 512, 1080, col::deepTeal);
    line(c, 702, 0, 702, 1080, 3, col::amber);
    line(c, 1218, 0, 1218, 1080, 3, col::amber);
    title(c, 360, 60, lang ? "O hře" : "About", 70);
    return c;
}

// The text that scrolls through the About column, laid out from the canvas's left edge over the
// width of kScrollTextRows, then fade masks.
Canvas scrollText(int lang) {
    Canvas c = canvasFor(std::string("data\\graphic\\myscrt_") + kLangSuffix[lang] + ".kzg");
    const atlas::Rect rows = atlas::kScrollTextRows;
    struct Para {
        int kind;  // 0 heading, 1 text, 2 gap
        Texts t;
    };
    const Para paras[] = {
        {0, {"Kazbrik X LAB", "Kazbrik X LAB"}},
        {1, {"A puzzle of stones, levers", "Hlavolam kamenů, pák"}},
        {1, {"and three brave explorers.", "a tří odvážných badatelů."}},
        {2, {"", ""}},
        {0, {"The laboratory", "Laboratoř"}},
        {1, {"Deep in the jungle stands", "Hluboko v džungli stojí"}},
        {1, {"an old stone laboratory.", "stará kamenná laboratoř."}},
        {1, {"Its halls are full of", "Její sály jsou plné"}},
        {1, {"stones, lifts, teleports", "kamenů, výtahů, teleportů"}},
        {1, {"and locked gates.", "a zamčených bran."}},
        {2, {"", ""}},
        {0, {"How to win", "Jak vyhrát"}},
        {1, {"Push the stones, pull the", "Tlač kameny, přepínej"}},
        {1, {"levers, collect every item", "páky, seber všechny předměty"}},
        {1, {"and lead all the explorers", "a doveď všechny badatele"}},
        {1, {"into the exit.", "do východu."}},
        {2, {"", ""}},
        {0, {"The editor", "Editor"}},
        {1, {"Build your own levels,", "Stav vlastní levely,"}},
        {1, {"lock them as playable and", "zamkni je jako hratelné"}},
        {1, {"share them as a project pack.", "a sdílej je jako balíček."}},
        {2, {"", ""}},
        {0, {"Thank you for playing!", "Děkujeme za hraní!"}},
    };
    float y = 40;
    for (const Para& p : paras) {
        if (p.kind == 2) {
            y += 60;
            continue;
        }
        TextStyle s = p.kind == 0 ? TextStyle{Font::SerifBold, 40, col::amber, Align::Centre, 2, 1.5f}
                                  : TextStyle{Font::Sans, 28, col::cream, Align::Centre, 1.5f};
        // Each line is shrunk to fit the row width minus 24, then centred at half of that width.
        s.size = fitSize(p.t[lang], s, rows.w - 24);
        text(c, rows.w / 2.0f, y, p.t[lang], s);
        y += p.kind == 0 ? 72 : 44;
    }
    // Masks fade the text in and out in the colour of the column behind it.
    const atlas::Rect tm = atlas::kScrollTopMask, bm = atlas::kScrollBottomMask;
    // The top mask fades from solid to clear and the bottom mask from clear to solid, both in the
    // column colour.
    gradientV(c, tm.x, tm.y, tm.w, tm.h, col::deepTeal, withAlpha(col::deepTeal, 0));
    gradientV(c, bm.x, bm.y, bm.w, bm.h, withAlpha(col::deepTeal, 0), col::deepTeal);
    return c;
}

// ---- In-game help background ----
Canvas helpAtlas() {
    // A parchment scroll with two rods fills kHelpBackground, plus an item icon; the level's help
    // text is written over it in the game.
    Canvas c = canvasFor("data\\graphic\\help.kzg");
    const atlas::Rect r = atlas::kHelpBackground;
    // A parchment scroll with two wooden rods.
    softShadow(c, r.x + 20, r.y + 30, r.w - 40, r.h - 50, 12, 14, hex(0x000000, 150));
    roundRectV(c, r.x + 24, r.y + 26, r.w - 48, r.h - 52, 10, col::parchment, hex(0xD2B47C));
    grain(c, r.x + 24, r.y + 26, r.w - 48, r.h - 52, 0.09f, 30, 21);
    vignette(c, r.x + 24, r.y + 26, r.w - 48, r.h - 52, 0.35f);
    for (int k = 0; k < 2; ++k) {
        // Rods sit at the top (y + 8) and the bottom (y + h - 30), 22 px tall with round ends.
        float y = k ? r.y + r.h - 30.0f : r.y + 8.0f;
        roundRectV(c, r.x + 8, y, r.w - 16, 22, 11, hex(0xA0673A), hex(0x4A2A12));
        circle(c, r.x + 10, y + 11, 13, col::darkAmber);
        circle(c, r.x + r.w - 10.0f, y + 11, 13, col::darkAmber);
    }
    // Dark ink text is drawn over it, so the middle stays plain; an item icon
    // marks the counter at (457, 360).
    circleV(c, r.x + 430, r.y + 372, 12, col::gold, col::darkAmber);
    // The counter icon sits 430 px in and 372 px down from the background's corner.
    return c;
}

// Filled with black, as opposed to plainBlank, which keeps canvasFor's default fill.
Canvas plainBlack() { return canvasFor("data\\graphic\\black.kzg", hex(0x000000)); }
Canvas plainBlank() { return canvasFor("data\\graphic\\blank.kzg"); }

}  // namespace

// Registers each picture of this file with its output path and painter. After the single pictures
// come the book illustrations 1..kBookPictures, then seven pictures per language.
void addScreenPictures(std::vector<PictureJob>& jobs) {
    jobs.push_back({"data\\graphic\\mainscr.kzg", mainBackground});
    jobs.push_back({"data\\graphic\\loading.kzg", loadingPicture});
    jobs.push_back({"data\\graphic\\loadingp.kzg", loadingProgress});
    jobs.push_back({"data\\graphic\\best.kzg", bestBackground});
    jobs.push_back({"data\\graphic\\book.kzg", bookBackground});
    jobs.push_back({"data\\graphic\\help.kzg", helpAtlas});
    jobs.push_back({"data\\graphic\\black.kzg", plainBlack});
    jobs.push_back({"data\\graphic\\blank.kzg", plainBlank});
    for (int n = 1; n <= gen::kBookPictures; ++n) {
        char path[40];
        std::snprintf(path, sizeof path, "data\\graphic\\book\\%.3d.kzg", n);
        // n is captured by value, so each job paints its own picture however late it runs.
        jobs.push_back({path, [n] { return bookPicture(n); }});
    }
    for (int lang = 0; lang < 2; ++lang) {
        std::string s = kLangSuffix[lang];
        jobs.push_back({"data\\graphic\\menue_" + s + ".kzg", [lang] { return menuItems(lang); }});
        jobs.push_back({"data\\graphic\\menup_" + s + ".kzg", [lang] { return menuBands(lang); }});
        jobs.push_back({"data\\graphic\\gmenu_" + s + ".kzg", [lang] { return playMenu(lang); }});
        jobs.push_back({"data\\graphic\\ginfo_" + s + ".kzg", [lang] { return banners(lang); }});
        jobs.push_back({"data\\graphic\\mh_" + s + ".kzg", [lang] { return helpPicture(lang); }});
        jobs.push_back({"data\\graphic\\myscr_" + s + ".kzg", [lang] { return scrollBackground(lang); }});
        jobs.push_back({"data\\graphic\\myscrt_" + s + ".kzg", [lang] { return scrollText(lang); }});
    }
}

}  // namespace pics
