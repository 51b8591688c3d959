// Drawing of the editor screen on the headless backend. Every texture is
// replaced by one whose pixels hold their own coordinates and a tag of the
// texture, so a pixel read back from the frame tells which picture was
// drawn there: cell tiles, characters, objects and their marks, the lock
// of a locked level, the top bar of each language (and the reduced one of a
// locked level), the open palette, the held item snapped to its cell, the
// wall rectangle's preview, the link lines and the pulsing object under
// the mouse. The level is a shipped one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/editor/editor_draw.h"
#include "game/level/level_text.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

constexpr int kBits = 11;
constexpr uint32_t kMask = (1u << kBits) - 1;
enum Tag : uint32_t { kTagAnim = 0, kTagEditor = 1, kTagInterface = 2, kTagOther = 3 };

struct Source {
    uint32_t tag;
    int x, y;
    bool operator==(const Source&) const = default;
};

// A texture whose pixel (x, y) is opaque and holds tag, y and x.
void coordinateTexture(plat::Texture& t, int w, int h, uint32_t tag) {
    ASSERT_TRUE(plat::createTexture(t, w, h, false));
    int pitch = 0;
    uint32_t* px = plat::lockTexture(t, pitch);
    ASSERT_NE(px, nullptr);
    for (uint32_t y = 0; y < static_cast<uint32_t>(h); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(w); ++x)
            px[y * static_cast<uint32_t>(pitch) + x] = 0xFF000000u | tag << (2 * kBits) | y << kBits | x;
    plat::unlockTexture(t);
}

void whiteTexture(plat::Texture& t, int w, int h) {
    ASSERT_TRUE(plat::createTexture(t, w, h, false));
    int pitch = 0;
    uint32_t* px = plat::lockTexture(t, pitch);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * pitch + x] = 0xFFFFFFFFu;
    plat::unlockTexture(t);
}

class EditorDraw : public ::testing::Test {
protected:
    void SetUp() override {
        g = State{};
        plat::DesktopInfo desktop;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "editor drawing", desktop));
        ASSERT_TRUE(plat::createBackBuffer(1920, 1080));
        coordinateTexture(g.gfx.anim, atlas::kAtlasSize, atlas::kAtlasSize, kTagAnim);
        coordinateTexture(g.gfx.editorTexture, 2048, 1024, kTagEditor);
        coordinateTexture(g.gfx.interfaceAtlas, 1024, 1024, kTagInterface);
        for (plat::Texture* t : {&g.gfx.animS, &g.gfx.animS2, &g.gfx.animS3, &g.gfx.animS4, &g.gfx.animS5})
            coordinateTexture(*t, atlas::kAtlasSize, atlas::kAtlasSize, kTagOther);
        whiteTexture(g.gfx.grid, 1920, 1080);
        g.gfx.verticalOffset = 0.0f;   // design units are frame pixels
        g.settings.language = 0;
        std::string error;
        ASSERT_TRUE(importLevelText(shippedLevelText("20.txt"), kLevel, error)) << error;
        g.editor.editedLevel = kLevel;
        g.editor.editorMode = kEditorPointing;
        g.editor.barVisible = 1;
    }
    void TearDown() override {
        for (plat::Texture* t : {&g.gfx.anim, &g.gfx.editorTexture, &g.gfx.interfaceAtlas, &g.gfx.animS, &g.gfx.animS2,
                                 &g.gfx.animS3, &g.gfx.animS4, &g.gfx.animS5, &g.gfx.grid})
            plat::releaseTexture(*t);
        plat::closeVideo();
        g = State{};
    }
    // One frame of the editor with the pointer at (mx, my).
    void draw(int mx = 5, int my = 600, bool hideOtherLinks = false, bool overlay = true, bool level = true) {
        plat::beginFrame(0xFF000000u);
        if (level) drawEditorLevel(mx, my, hideOtherLinks);
        if (overlay) drawEditorOverlay(mx, my);
        int w = 0, h = 0;
        ASSERT_TRUE(plat::readFrame(frame, w, h));
        ASSERT_EQ(w, 1920);
    }
    uint32_t pixel(int x, int y) const { return frame.at(static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)); }
    Source at(int x, int y) const {
        const uint32_t p = pixel(x, y);
        return {(p >> (2 * kBits)) & 3u, static_cast<int>(p & kMask), static_cast<int>((p >> kBits) & kMask)};
    }
    bool black(int x, int y) const { return (pixel(x, y) & 0xFFFFFFu) == 0; }
    // The frame pixel (x, y) shows pixel (dx, dy) of rectangle r of the tagged texture.
    void expectFrom(int x, int y, uint32_t tag, const atlas::Rect& r, int dx, int dy, const char* what) const {
        EXPECT_EQ(at(x, y), (Source{tag, r.x + dx, r.y + dy})) << what << " at " << x << "," << y;
    }
    static constexpr int kLevel = 19;
    std::vector<uint32_t> frame;
};

// Indices of the shipped level's objects.
constexpr int kCabin = 3, kBelt = 4, kLowerLever = 7, kUpperLever = 8, kBeltLever = 9, kPlate = 10, kGate = 11;

}  // namespace

TEST_F(EditorDraw, DrawsCellsCharactersAndObjectsWithTheirCurrentPictures) {
    draw();
    // The floor row is wall; its tiles come from the wall tile of `anim`.
    expectFrom(7, 35 * 30 + 4, kTagAnim, atlas::kAnimCellTiles[kCellWall], 7, 4, "floor wall tile");
    expectFrom(1900, 35 * 30 + 20, kTagAnim, atlas::kAnimCellTiles[kCellWall], 10, 20, "floor wall tile");
    // Character 1 stands at cell (20, 33); characters 2 and 3 are absent.
    expectFrom(20 * 30 + 10, 33 * 30 + 40, kTagAnim, atlas::kCharacterTiles[0], 10, 40, "character 1");
    // Each object shows its current picture rectangle at its place.
    for (int index : {kLowerLever, kUpperLever, kBeltLever, kPlate}) {
        const ObjectRecord& o = g.level.objects[index];
        SCOPED_TRACE(index);
        const atlas::Rect src{o.srcLeft, o.srcTop, o.srcRight - o.srcLeft, o.srcBottom - o.srcTop};
        expectFrom(o.x + 12, o.y + 20, kTagAnim, src, 12, 20, "object picture");
    }
    // The belt is drawn piece by piece over its own width, as play draws it.
    const ObjectRecord& belt = g.level.objects[kBelt];
    ASSERT_EQ(belt.width, 180);
    expectFrom(belt.x + 5, belt.y + 5, kTagAnim, atlas::beltPiece(0, 0, 0), 5, 5, "belt's left end");
    expectFrom(belt.x + 175, belt.y + 25, kTagAnim, atlas::beltPiece(0, 2, 0), 25, 25, "belt's right end");
}

TEST_F(EditorDraw, HeldAndAbsentCharactersAreNotDrawn) {
    g.level.characters[1].x = 300;
    g.level.characters[1].y = 990;
    draw();
    expectFrom(310, 1000, kTagAnim, atlas::kCharacterTiles[1], 10, 10, "character 2 placed");
    // Holding character 2 (picked up) hides it where it stood; the held item shows at the mouse cell.
    g.editor.editorMode = kEditorHolding;
    const atlas::Rect c2 = atlas::kCharacterTiles[1];
    g.editor.currentItem = EditorItem{c2.x, c2.y, c2.right(), c2.bottom(), kKindCharacter2, 0};
    draw(905, 305);
    EXPECT_TRUE(black(310, 1000)) << "held character still drawn at its start";
    expectFrom(900 + 3, 300 + 50, kTagAnim, c2, 3, 50, "held character at the mouse cell");
    expectFrom(20 * 30 + 10, 33 * 30 + 40, kTagAnim, atlas::kCharacterTiles[0], 10, 40, "character 1 stays");
}

TEST_F(EditorDraw, LockPictureOnlyOnALockedLevelAndGridOnlyWhenOnAndOpen) {
    struct Case {
        uint8_t locked, grid;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "locked " << int(c.locked) << " grid " << int(c.grid));
        g.records.levelPlayable[kLevel] = c.locked;
        g.editor.gridOverlay = c.grid;
        draw(5, 600, false, false);
        const atlas::Rect lock = atlas::kEditorLockPicture;
        if (c.locked)
            expectFrom(1860 + 30, 990 + 45, kTagEditor, lock, 30, 45, "lock picture");
        else
            EXPECT_NE(at(1860 + 30, 990 + 45), (Source{kTagEditor, lock.x + 30, lock.y + 45})) << "lock on an open level";
        // An empty cell shows the white grid at alpha 64 only when it is on and the level open.
        const uint32_t p = pixel(1800, 400) & 0xFFu;
        if (c.grid && !c.locked) {
            EXPECT_NEAR(static_cast<int>(p), 64, 2);
        } else {
            EXPECT_EQ(p, 0u);
        }
    }
}

TEST_F(EditorDraw, TopBarInTheCurrentLanguageAndReducedOnALockedLevel) {
    struct Case {
        uint8_t language, locked;
        int x;
        bool drawn;
        Source from;
    };
    const atlas::Rect cz = atlas::kEditorTopBarCzLeft, czRight = atlas::kEditorTopBarCzRight;
    const Case cases[] = {
        {0, 0, 600, true, {kTagEditor, 600, 15}},
        {1, 0, 600, true, {kTagEditor, cz.x + 600, cz.y + 15}},
        {0, 0, 1800, true, {kTagEditor, 1800, 15}},
        {1, 0, 1800, true, {kTagEditor, czRight.x + 1800 - atlas::kEditorBarSplit, czRight.y + 15}},
        {0, 1, 200, true, {kTagEditor, atlas::kEditorTopBarLocked.x + 200, atlas::kEditorTopBarLocked.y + 15}},
        {1, 1, 200, true, {kTagEditor, atlas::kEditorTopBarLockedCz.x + 200, atlas::kEditorTopBarLockedCz.y + 15}},
        {0, 1, 304, true, {kTagEditor, atlas::kEditorTopBarLocked.x + 304, atlas::kEditorTopBarLocked.y + 15}},
        {1, 1, 305, false, {}},
        {0, 1, 600, false, {}},
        {1, 1, 1800, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << int(c.language) << " locked " << int(c.locked) << " x "
                                        << c.x);
        g.settings.language = c.language;
        g.records.levelPlayable[kLevel] = c.locked;
        draw(5, 600, false, true, false);
        if (c.drawn)
            EXPECT_EQ(at(c.x, 15), c.from);
        else
            EXPECT_TRUE(black(c.x, 15));
    }
    g.records.levelPlayable[kLevel] = 0;
    g.editor.barVisible = 0;
    draw(5, 600, false, true, false);
    EXPECT_TRUE(black(600, 15)) << "a hidden bar is drawn";
}

TEST_F(EditorDraw, EachOpenPaletteShowsItsPanelAtItsOrigin) {
    for (int p = 0; p < kEditorPalettes; ++p) {
        SCOPED_TRACE(p);
        for (uint8_t& open : g.editor.paletteOpen) open = 0;
        g.editor.paletteOpen[p] = 1;
        draw(5, 1070);
        const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
        expectFrom(panel.originX + 20, panel.originY + 20, kTagEditor, panel.panel, 20, 20, "panel corner");
        expectFrom(panel.originX + panel.panel.w - 3, panel.originY + panel.panel.h - 3, kTagEditor, panel.panel,
                   panel.panel.w - 3, panel.panel.h - 3, "panel's far corner");
    }
    // A locked level has no palettes.
    g.records.levelPlayable[kLevel] = 1;
    draw(5, 1070, false, true, false);
    EXPECT_TRUE(black(485 + 600, 30 + 400));
}

TEST_F(EditorDraw, HeldItemSnapsToTheMouseCellWithTheRowClamped) {
    g.editor.editorMode = kEditorHolding;
    const atlas::Rect wall = atlas::kAnimCellTiles[kCellWall];
    g.editor.currentItem = EditorItem{wall.x, wall.y, wall.right(), wall.bottom(), kPaintWall, 0};
    struct Case {
        int mx, my, cellX, cellY;
    };
    for (const Case c : {Case{95, 400, 3, 13}, Case{119, 119, 3, 3}, Case{1919, 1079, 63, 35}, Case{700, 1100, 23, 35}}) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        int cx = -1, cy = -1;
        heldItemCell(c.mx, c.my, cx, cy);
        EXPECT_EQ(cx, c.cellX);
        EXPECT_EQ(cy, c.cellY);
    }
    draw(95, 400);
    expectFrom(90 + 3, 390 + 27, kTagAnim, wall, 3, 27, "wall tool at its cell");
    // A held stone is drawn as the object it places, from its picture.
    const atlas::Rect stone = atlas::stoneCell(0, 4);
    g.editor.currentItem = EditorItem{stone.x, stone.y, stone.right(), stone.bottom(), kKindStone, kMossyGranite};
    draw(1005, 215);
    expectFrom(990 + 5, 210 + 50, kTagAnim, stone, 5, 50, "held stone");
    // A belt resized while held is drawn in its held width, piece by piece.
    const atlas::Rect belt{0, 1410, 150, 30};
    g.editor.currentItem = EditorItem{belt.x, belt.y, belt.right(), belt.bottom(), kKindConveyorBelt, 1};
    g.editor.heldWidth = 240;
    g.editor.heldHeight = 30;
    draw(1229, 605);
    expectFrom(1200 + 5, 600 + 25, kTagAnim, atlas::beltPiece(0, 0, 0), 5, 25, "belt's left end");
    expectFrom(1200 + 150 + 5, 600 + 25, kTagAnim, atlas::beltPiece(0, 1, 0), 5, 25, "belt's middle past 150");
    expectFrom(1200 + 235, 600 + 25, kTagAnim, atlas::beltPiece(0, 2, 0), 25, 25, "belt's right end at 240");
}

TEST_F(EditorDraw, WallRectanglePreviewCoversTheRectangleWithMarkerTiles) {
    g.editor.editorMode = kEditorHolding;
    const atlas::Rect wall = atlas::kAnimCellTiles[kCellWall];
    g.editor.currentItem = EditorItem{wall.x, wall.y, wall.right(), wall.bottom(), kPaintWall, 0};
    g.editor.rectangleCorner[0] = 10;
    g.editor.rectangleCorner[1] = 12;
    struct Case {
        uint8_t mode;
        atlas::Rect tile;
    };
    for (const Case c : {Case{1, atlas::kMarkerTile}, Case{2, atlas::kClearMarkerTile}}) {
        SCOPED_TRACE(int(c.mode));
        g.editor.rectangleMode = c.mode;
        // The mouse in cell (8, 14): the rectangle is columns 8-10, rows 12-14.
        const int mx = 8 * 30 + 25, my = 14 * 30 + 2;
        draw(mx, my, false, true, false);
        for (int x = 8; x <= 10; ++x)
            for (int y = 12; y <= 14; ++y) {
                const int px = x * 30 + 15, py = y * 30 + 15;
                // The held wall tile and the pointer lie over the mouse cell and the pointer's area.
                if ((x == 8 && y == 14) || (px >= mx && px < mx + atlas::kPointer.w && py >= my)) continue;
                expectFrom(px, py, kTagEditor, c.tile, 15, 15, "marker");
            }
        EXPECT_TRUE(black(11 * 30 + 15, 13 * 30 + 15)) << "right of the rectangle";
        EXPECT_TRUE(black(9 * 30 + 15, 11 * 30 + 15)) << "above the rectangle";
    }
}

TEST_F(EditorDraw, LinkLinesInLinkModeFaintOrHiddenWhileLinking) {
    // The belt lever (9) links to the belt (4); the plate (10) to the gate (11).
    const ObjectRecord& lever = g.level.objects[kBeltLever];
    const ObjectRecord& belt = g.level.objects[kBelt];
    const ObjectRecord& plate = g.level.objects[kPlate];
    const ObjectRecord& gate = g.level.objects[kGate];
    ASSERT_EQ(lever.links[0], kBelt);
    ASSERT_EQ(plate.links[0], kGate);
    // A point on each line, halfway between the centres of the first cells.
    auto middle = [](const ObjectRecord& a, const ObjectRecord& b, int& x, int& y) {
        x = (a.x + b.x) / 2 + 15;
        y = (a.y + b.y) / 2 + 15;
    };
    int leverX = 0, leverY = 0, plateX = 0, plateY = 0;
    middle(lever, belt, leverX, leverY);
    middle(plate, gate, plateX, plateY);
    auto red = [&](int x, int y) {   // the strongest red channel around a point of the line
        uint32_t best = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) best = std::max(best, (pixel(x + dx, y + dy) >> 16) & 0xFFu);
        return best;
    };
    draw(5, 600, false, false);
    EXPECT_EQ(red(leverX, leverY), 0u) << "links drawn outside link mode";
    g.editor.linkMode = 1;
    draw(5, 600, false, false);
    EXPECT_NEAR(static_cast<int>(red(leverX, leverY)), 0xC8, 8);
    EXPECT_NEAR(static_cast<int>(red(plateX, plateY)), 0xC8, 8);
    EXPECT_EQ((pixel(leverX, leverY) & 0xFFu), 0u) << "a link line is yellow";
    // The ends carry the small square of the editor texture.
    EXPECT_EQ(at(lever.x + 15, lever.y + 15).tag, kTagEditor);
    // Linking from the plate: its own line stays strong, the others are faint, or hidden with H.
    g.editor.editorMode = kEditorLinking;
    g.editor.linkSource = kPlate;
    draw(5, 600, false, false);
    EXPECT_NEAR(static_cast<int>(red(plateX, plateY)), 0xC8, 8);
    EXPECT_NEAR(static_cast<int>(red(leverX, leverY)), 50, 6);
    draw(5, 600, true, false);
    EXPECT_NEAR(static_cast<int>(red(plateX, plateY)), 0xC8, 8);
    EXPECT_EQ(red(leverX, leverY), 0u) << "other links shown while H is held";
}

TEST_F(EditorDraw, TheObjectUnderTheMousePulses) {
    const ObjectRecord& gate = g.level.objects[kGate];
    const atlas::Rect src{gate.srcLeft, gate.srcTop, gate.srcRight - gate.srcLeft, gate.srcBottom - gate.srcTop};
    const ObjectRecord& plate = g.level.objects[kPlate];
    const int mx = gate.x + 20, my = gate.y + 20;
    std::vector<uint32_t> seen;
    for (uint32_t f : {0u, 15u, 30u}) {
        g.shell.frameCount = f;
        draw(mx, my, false, false);
        seen.push_back(pixel(gate.x + 40, gate.y + 40));
        // Another object keeps its full picture.
        expectFrom(plate.x + 20, plate.y + 20, kTagAnim,
                   atlas::Rect{plate.srcLeft, plate.srcTop, plate.srcRight - plate.srcLeft, 30}, 20, 20, "plate");
    }
    const Source full{(seen[0] >> (2 * kBits)) & 3u, static_cast<int>(seen[0] & kMask),
                      static_cast<int>((seen[0] >> kBits) & kMask)};
    EXPECT_EQ(full, (Source{kTagAnim, src.x + 40, src.y + 40})) << "full alpha at the top of the pulse";
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_EQ(pulseAlpha(0), 255u);
    EXPECT_LT(pulseAlpha(30), 128u);
    // Under the top bar nothing is picked, so nothing pulses there.
    g.shell.frameCount = 30;
    g.level.objects[kGate].y = 0;
    draw(gate.x + 20, 20, false, false);
    EXPECT_EQ(at(gate.x + 40, 40), (Source{kTagAnim, src.x + 40, src.y + 40}));
}

TEST(EditorMarks, ObjectsShowTheirParametersAndSwitchStates) {
    struct Case {
        const char* what;
        int kind, variant;
        void (*set)(ObjectRecord&);
        const char* text;
        int switchState;
    };
    const Case cases[] = {
        {"timed lever, reversed", kKindLever, kSwitchTimed, [](ObjectRecord& o) { o.reverse = 1; }, "3R", -1},
        {"plate of type 2", kKindPressurePlate, kPlateFloor, [](ObjectRecord& o) { o.param[0] = 2; }, "2", -1},
        {"platform, section 2, shuttle", kKindSlidingPlatform, kPlatformRight,
         [](ObjectRecord& o) {
             o.param[kParamRefA] = 2;
             o.linkCount = kTripShuttle;
         },
         "2P", -1},
        {"platform there and back", kKindSlidingPlatform, kPlatformUp,
         [](ObjectRecord& o) { o.linkCount = kTripThereAndBack; }, "0B", -1},
        {"cabin going down", kKindLiftCabin, 0, [](ObjectRecord& o) { o.param[kParamState] = 2; }, "2", -1},
        {"code drum, positions 2 and 5 unused", kKindCodeDrum, 0,
         [](ObjectRecord& o) {
             for (int d = 0; d < kCodeDigits; ++d) {
                 o.links[d] = static_cast<uint8_t>(d % 3);
                 o.links[kCodeUsedFirst + d] = d != 1 && d != 4;
             }
             o.switched = 1;
         },
         "0-20-2012", 1},
        {"gate off", kKindGate, 0, [](ObjectRecord&) {}, "", 0},
        {"barrier on", kKindBarrier, 0, [](ObjectRecord& o) { o.switched = 1; }, "", 1},
        {"belt running", kKindConveyorBelt, 1, [](ObjectRecord& o) { o.param[0] = 1; }, "", 1},
        {"logic gate", kKindLogicGate, kOrGate, [](ObjectRecord&) {}, "4", -1},
        {"sound trigger 116", kKindSoundTrigger, 116, [](ObjectRecord&) {}, "116", -1},
        {"speed of a hazard", kKindHazard, 0, [](ObjectRecord& o) { o.anim[1] = 7; }, "7", -1},
        {"decoration with speed and offsets", 804, 0,
         [](ObjectRecord& o) {
             o.anim[1] = 5;
             o.pictureOffsetX = 12;
             o.pictureOffsetY = 3;
         },
         "5 12,3", -1},
        {"still decoration at its place", 210, 0, [](ObjectRecord&) {}, "", -1},
        {"item", kKindItem, 0, [](ObjectRecord&) {}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRecord o{};
        o.kind = c.kind;
        o.variant = c.variant;
        c.set(o);
        const ObjectMark m = objectMark(o);
        EXPECT_STREQ(m.text, c.text);
        EXPECT_EQ(m.switchState, c.switchState);
        // Every character of a mark has a glyph (a space only advances).
        for (const char* p = m.text; *p; ++p) {
            if (*p == ' ') continue;
            EXPECT_GE(atlas::markGlyphIndex(*p), 0) << *p;
        }
    }
}

TEST_F(EditorDraw, MarksAreDrawnFromTheGlyphsAtTheObject) {
    ObjectRecord& plate = g.level.objects[kPlate];
    plate.param[0] = 2;
    plate.reverse = 1;
    ObjectRecord& gate = g.level.objects[kGate];
    gate.switched = 1;
    draw(5, 600, false, false);
    expectFrom(plate.x + 1 + 5, plate.y + 1 + 8, kTagEditor, atlas::markGlyph(atlas::markGlyphIndex('2')), 5, 8, "2");
    expectFrom(plate.x + 1 + atlas::kMarkGlyphWidth + 5, plate.y + 1 + 8, kTagEditor,
               atlas::markGlyph(atlas::markGlyphIndex('R')), 5, 8, "R");
    const atlas::Rect on = atlas::kEditorSwitchOn;
    expectFrom(gate.x + gate.width - on.w - 1 + 8, gate.y + 1 + 8, kTagEditor, on, 8, 8, "gate on");
}
