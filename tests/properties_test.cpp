// The level properties screen through the real main loop on the null
// renderer, with the pointer, buttons and keys injected: stamping stone
// blocks (repaint at one anchor, edges that touch, overlaps refused, blocks
// that do not fit), removing a block, the stone sheet's rectangles and the
// set-6 rule, the stone sets and the grey set, pattern rectangles dragged
// in every direction, painted or erased, the background rule, the ladder
// dialogs suspending the screen, and leaving: saved, dropped with Shift,
// or kept on the screen when a write fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "game/editor/editor.h"
#include "game/editor/properties.h"
#include "game/level/level_files.h"
#include "game/play/play_pictures.h"
#include "game/services/atlas.h"
#include "game/services/handover.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/png.h"
#include "platform/video.h"
#include "tests/screens_fixture.h"

namespace {

constexpr int kLevel = 10;   // episode 2
using plat::kKeyTab, plat::kKeyShift, plat::kKeyAlt, plat::kKeyEscape,
    plat::kKeyLeft, plat::kKeyRight, plat::kKeyB, plat::kKeyG, plat::kKeyL;
constexpr uint32_t kLayer1Scenery = 0xFF204060u;
constexpr uint32_t kLayer2Scenery = 0xFF603020u;
// Layer 2 of the fixture carries scenery in this band of rows.
constexpr int kSceneryTop = 90, kSceneryBottom = 300;

// Every pixel of a fixture sheet tells where it came from and which sheet.
uint32_t sheetPixel(int x, int y, uint32_t tag) { return 0xFF000000u | ((uint32_t(x) << 11 | uint32_t(y)) ^ tag); }
constexpr uint32_t kSetTag[2] = {0x000000u, 0x400000u};
constexpr uint32_t kPatternTag = 0x2A5A5Au;
constexpr int kSheetRows = 300;

void writeArgbPicture(const char* path, int width, int height, uint32_t (*pixel)(int, int, uint32_t), uint32_t tag) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t v = pixel(x, y, tag);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = uint8_t(v >> 16), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v);
        }
    ASSERT_TRUE(writePng(path, rgb.data(), width, height, 3)) << path;
}

uint32_t layer2Fixture(int, int y, uint32_t) { return y >= kSceneryTop && y < kSceneryBottom ? kLayer2Scenery : 0; }

void writeLayer2Fixture(const char* path) {
    std::vector<uint8_t> rgba(1920 * 1080 * 4, 0);
    for (int y = kSceneryTop; y < kSceneryBottom; ++y)
        for (int x = 0; x < 1920; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 1920 + x) * 4];
            p[0] = 0x60, p[1] = 0x30, p[2] = 0x20, p[3] = 0xFF;
        }
    ASSERT_TRUE(writePng(path, rgba.data(), 1920, 1080, 4));
}

uint32_t layerPixel(int layer, int x, int y) {
    plat::Texture& t = g.editor.layerPicture[layer - 1];
    int pitch = 0;
    const uint32_t* p = plat::lockTexture(t, pitch);
    if (!p) return 0xDEADBEEFu;
    const uint32_t v = p[static_cast<size_t>(y) * pitch + x];
    plat::unlockTexture(t);
    return v;
}

std::vector<uint32_t> layerPixels(int layer) {
    plat::Texture& t = g.editor.layerPicture[layer - 1];
    int pitch = 0;
    const uint32_t* p = plat::lockTexture(t, pitch);
    std::vector<uint32_t> out;
    if (!p) return out;
    for (int y = 0; y < t.height; ++y) out.insert(out.end(), p + static_cast<size_t>(y) * pitch, p + static_cast<size_t>(y) * pitch + t.width);
    plat::unlockTexture(t);
    return out;
}

// The index of the first sheet rectangle of a size in cells.
int rectOfSize(int w, int h) {
    for (int i = 0; i < atlas::kStoneSheetRects; ++i) {
        const atlas::Rect r = atlas::stoneSheetRect(i);
        if (r.w == w * 30 && r.h == h * 30 && !atlas::stoneSheetRectOnlySet6(i)) return i;
    }
    return -1;
}

std::vector<uint8_t> blockPair(int cx, int cy) {
    return {g.level.textureBlocks[cellIndex(cx, cy)][0], g.level.textureBlocks[cellIndex(cx, cy)][1]};
}

struct LevelProperties : ScreensTest {
    std::string layer1Path, layer2Path, blocksPath;
    LevelProperties() {
        loadLadderLayers();
        importLevel(kLevel, shippedLevelText("03.txt"));
        loadLevel(kLevel);
        g.editor.editedLevel = kLevel;
        for (int set = 0; set < 2; ++set) {
            const std::string path = stoneSheetPath(set);
            // The rows of the blocks the tests stamp (the sheet's top rows).
            writeArgbPicture(path.c_str(), 1920, kSheetRows, sheetPixel, kSetTag[set]);
        }
        writeArgbPicture(patternPath(0).c_str(), 1920, 1080, sheetPixel, kPatternTag);
        layer1Path = layerImagePath(kPlayProject, kLevel, 1);
        layer2Path = layerImagePath(kPlayProject, kLevel, 2);
        blocksPath = projectFilePath(kPlayProject, "pkzd\\gobj.kzd");
        writeArgbPicture(layer1Path.c_str(), 1920, 1080, [](int, int, uint32_t) { return kLayer1Scenery; }, 0);
        writeLayer2Fixture(layer2Path.c_str());
        enter();
    }
    ~LevelProperties() override {
        for (plat::Texture& t : g.editor.layerPicture) plat::releaseTexture(t);
    }
    void enter() {
        switchScreen(kScreenLevelProperties);
        pointAt(5, 5);
        step(1);
    }
    void tap(int virtualKey) {
        key(virtualKey, true);
        step(1);
        key(virtualKey, false);
        step(1);
    }
    // Tab, a click inside sheet rectangle i, and back in mode 3.
    void choose(int i) {
        tap(kKeyTab);
        ASSERT_EQ(g.editor.properties.mode, kPropertiesChoosing);
        const atlas::Rect r = atlas::stoneSheetRect(i);
        click(r.x + r.w / 2, r.y + r.h / 2);
        ASSERT_EQ(g.editor.properties.mode, kPropertiesStamping);
    }
    void clickCell(int cx, int cy) { click(cx * 30 + 15, cy * 30 + 15); }
    // A drag with the pattern from one canvas point to another.
    void drag(int x1, int y1, int x2, int y2, int button = 1, bool alt = false) {
        pointAt(x1, y1);
        step(1);
        if (alt) key(kKeyAlt, true);
        button == 1 ? leftButton(true) : rightButton(true);
        step(1);
        if (alt) key(kKeyAlt, false);
        pointAt(x2, y2);
        step(1);
        button == 1 ? leftButton(false) : rightButton(false);
        step(1);
    }
    void leave(bool shift, bool rightClick = false) {
        if (shift) key(kKeyShift, true);
        rightClick ? rightButton(true) : key(kKeyEscape, true);
        step(1);
        rightClick ? rightButton(false) : key(kKeyEscape, false);
        if (shift) key(kKeyShift, false);
    }
    // The sheet's pixels of rectangle i at cell (cx, cy) of layer 2.
    void expectStamped(int i, int cx, int cy, uint32_t tag) {
        const atlas::Rect r = atlas::stoneSheetRect(i);
        const std::vector<uint32_t> layer = layerPixels(2);
        ASSERT_EQ(layer.size(), 1920u * 1080u);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(layer[static_cast<size_t>(cy * 30 + y) * 1920 + cx * 30 + x], sheetPixel(r.x + x, r.y + y, tag))
                    << "block " << i << " at " << cx << "," << cy << " pixel " << x << "," << y;
    }
};

}  // namespace

TEST_F(LevelProperties, EnteringLoadsThePicturesWithEveryViewButTheOutlines) {
    const PropertiesState& p = g.editor.properties;
    EXPECT_EQ(g.shell.screenState, kScreenLevelProperties);
    EXPECT_EQ(p.mode, kPropertiesViewing);
    const uint8_t views[kViewCount] = {1, 1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(p.view, views, sizeof views), 0);
    EXPECT_EQ(p.stoneSet, 0);
    EXPECT_EQ(p.stones.height, kSheetRows);
    EXPECT_EQ(p.pattern.width, 1920);
    EXPECT_EQ(layerPixel(1, 700, 700), kLayer1Scenery);
    EXPECT_EQ(layerPixel(2, 700, 100), kLayer2Scenery);
    EXPECT_EQ(layerPixel(2, 700, 700), 0u);
}

// Stamped in order, each against the blocks stamped before it: the same
// block at its own anchor repaints, blocks touching at an edge or a corner
// are taken, a one-cell overlap, another size at a taken anchor and a block
// that leaves the grid are refused.
TEST_F(LevelProperties, StampingFitsTouchesAndRefusesOverlaps) {
    const int square = rectOfSize(2, 2), single = rectOfSize(1, 1);
    ASSERT_GE(square, 0);
    ASSERT_GE(single, 0);
    struct Case {
        const char* what;
        int rect;
        int cx, cy;
        bool taken;
    };
    const Case cases[] = {
        {"first block", square, 10, 10, true},
        {"the same again at its anchor", square, 10, 10, true},
        {"touching on the right", square, 12, 10, true},
        {"touching below", square, 10, 12, true},
        {"touching at a corner", square, 8, 8, true},
        {"one cell over the first", square, 11, 11, false},
        {"one cell over from the left", square, 9, 10, false},
        {"another size at a taken anchor", single, 10, 10, false},
        {"last column and row", square, 62, 34, true},
        {"one column past the grid", square, 63, 20, false},
        {"one row past the grid", square, 20, 35, false},
    };
    int chosen = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rect != chosen) {
            if (chosen >= 0) tap(kKeyEscape);
            choose(c.rect);
            chosen = c.rect;
        }
        const std::vector<uint8_t> before = blockPair(c.cx, c.cy);
        const std::vector<uint32_t> layerBefore = layerPixels(2);
        clickCell(c.cx, c.cy);
        const atlas::Rect r = atlas::stoneSheetRect(c.rect);
        if (c.taken) {
            EXPECT_EQ(blockPair(c.cx, c.cy), (std::vector<uint8_t>{uint8_t(r.w / 30), uint8_t(r.h / 30)}));
            expectStamped(c.rect, c.cx, c.cy, kSetTag[0]);
        } else {
            EXPECT_EQ(blockPair(c.cx, c.cy), before);
            EXPECT_TRUE(layerPixels(2) == layerBefore) << "layer 2 is untouched";
        }
    }
}

// A block stamped again at its anchor from another set shows the new set.
TEST_F(LevelProperties, StampingTwiceAtOneAnchorRepaints) {
    const int block = rectOfSize(4, 3);
    ASSERT_GE(block, 0);
    choose(block);
    clickCell(20, 5);
    expectStamped(block, 20, 5, kSetTag[0]);
    tap(kKeyEscape);
    tap(kKeyTab);
    tap(kKeyRight);
    ASSERT_EQ(g.editor.properties.stoneSet, 1);
    const atlas::Rect r = atlas::stoneSheetRect(block);
    click(r.x + 5, r.y + 5);
    clickCell(20, 5);
    expectStamped(block, 20, 5, kSetTag[1]);
    EXPECT_EQ(blockPair(20, 5), (std::vector<uint8_t>{4, 3}));
}

// Dragging with the button held stamps the block at every cell it reaches
// where it fits between the others.
TEST_F(LevelProperties, DraggingStampsAlongTheWay) {
    const int square = rectOfSize(2, 2);
    choose(square);
    pointAt(5 * 30 + 15, 5 * 30 + 15);
    step(1);
    leftButton(true);
    for (int cx = 5; cx <= 9; ++cx) {
        pointAt(cx * 30 + 15, 5 * 30 + 15);
        step(1);
    }
    leftButton(false);
    step(1);
    // 5 and 7 and 9 are taken; 6 and 8 would overlap their left neighbour.
    const uint8_t want[] = {2, 0, 2, 0, 2};
    for (int cx = 5; cx <= 9; ++cx) EXPECT_EQ(g.level.textureBlocks[cellIndex(cx, 5)][0], want[cx - 5]) << cx;
    expectStamped(square, 9, 5, kSetTag[0]);
}

// Removing clears the block's whole area of layer 2, the scenery that lay
// there included, whichever of its cells is clicked; the rest stays.
TEST_F(LevelProperties, RemovingABlockClearsItsWholeArea) {
    const int block = rectOfSize(4, 3);
    choose(block);
    clickCell(20, 2);   // rows 60-150: over the scenery band's top
    tap(kKeyEscape);
    ASSERT_EQ(g.editor.properties.mode, kPropertiesViewing);
    clickCell(23, 4);   // the block's bottom-right cell
    EXPECT_EQ(blockPair(20, 2), (std::vector<uint8_t>{0, 0}));
    const std::vector<uint32_t> layer = layerPixels(2);
    ASSERT_EQ(layer.size(), 1920u * 1080u);
    for (int y = 0; y < 400; ++y)
        for (int x = 540; x < 780; ++x) {
            const bool inside = x >= 600 && x < 720 && y >= 60 && y < 150;
            const uint32_t want = inside ? 0u : layer2Fixture(x, y, 0);
            ASSERT_EQ(layer[static_cast<size_t>(y) * 1920 + x], want) << x << "," << y;
        }
    // A click where no block lies changes nothing.
    const std::vector<uint32_t> before = layerPixels(2);
    clickCell(40, 5);
    EXPECT_TRUE(layerPixels(2) == before);
}

TEST_F(LevelProperties, OnlySetSixOffersItsTwoRectangles) {
    struct Case {
        int x, y;
        int32_t set;
        int rect;   // -1: no rectangle
    };
    const Case cases[] = {
        {1150, 1040, 0, -1}, {1150, 1040, 6, 129}, {1190, 1000, 6, 130}, {1190, 1000, kGreyStoneSet, -1},
        {30, 30, 0, 0},      {60, 30, 0, -1},      {90, 30, 0, 1},       {30, 0, 0, -1},
        {1910, 600, 0, -1},  {15, 75, 0, 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stoneRectAt(c.x, c.y, c.set), c.rect) << c.x << "," << c.y << " set " << c.set;

    // On the screen: set 0 ignores the click, set 6 takes it.
    tap(kKeyTab);
    click(1150, 1040);
    EXPECT_EQ(g.editor.properties.mode, kPropertiesChoosing);
    for (int i = 0; i < 6; ++i) tap(kKeyRight);
    ASSERT_EQ(g.editor.properties.stoneSet, 6);
    click(1150, 1040);
    EXPECT_EQ(g.editor.properties.mode, kPropertiesStamping);
    const int32_t want[4] = {1140, 1020, 1170, 1080};
    EXPECT_EQ(std::memcmp(g.editor.properties.stoneSelection, want, sizeof want), 0);
}

// The arrows cycle the sixteen sets; G swaps in the grey set and back, and
// an arrow first returns from the grey set to the set it stood in for.
TEST_F(LevelProperties, StoneSetsCycleAndTheGreySetRemembersItsSet) {
    for (int set = 2; set < 16; ++set) screensPicture(stoneSheetPath(set).c_str(), 100 + set, 4);
    screensPicture(stoneSheetPath(kGreyStoneSet).c_str(), 99, 4);
    tap(kKeyTab);
    struct Case {
        int key;
        int32_t set;
        uint8_t grey;
        int width;
    };
    const Case cases[] = {{kKeyLeft, 15, 0, 115}, {kKeyRight, 0, 0, 1920}, {kKeyRight, 1, 0, 1920},
                          {kKeyRight, 2, 0, 102}, {kKeyG, kGreyStoneSet, 1, 99}, {kKeyG, 2, 0, 102},
                          {kKeyG, kGreyStoneSet, 1, 99}, {kKeyLeft, 2, 0, 102}, {kKeyLeft, 1, 0, 1920}};
    for (const Case& c : cases) {
        tap(c.key);
        EXPECT_EQ(g.editor.properties.stoneSet, c.set) << c.key;
        EXPECT_EQ(g.editor.properties.greySetOn, c.grey) << c.key;
        EXPECT_EQ(g.editor.properties.stones.width, c.width) << c.key;
    }
    EXPECT_EQ(g.editor.properties.mode, kPropertiesChoosing);
}

// The same rectangle dragged from each corner to the opposite one paints
// the same pixels: the pattern's own, corners included; the right button
// or Alt erase it again; corners past the field are clamped to it.
TEST_F(LevelProperties, PatternRectanglesPaintTheSameAreaInEveryDirection) {
    tap(kKeyB);
    ASSERT_EQ(g.editor.properties.mode, kPropertiesPattern);
    const int l = 100, t = 200, r = 400, b = 500;
    const int corners[4][4] = {{l, t, r, b}, {r, b, l, t}, {r, t, l, b}, {l, b, r, t}};
    std::vector<uint32_t> first;
    for (const auto& c : corners) {
        SCOPED_TRACE(std::to_string(c[0]) + "," + std::to_string(c[1]) + " to " + std::to_string(c[2]) + "," +
                     std::to_string(c[3]));
        loadLayerPictures(kLevel);
        drag(c[0], c[1], c[2], c[3]);
        const std::vector<uint32_t> now = layerPixels(1);
        if (first.empty()) first = now;
        EXPECT_TRUE(now == first);
    }
    for (int y = t - 2; y <= b + 2; ++y)
        for (int x = l - 2; x <= r + 2; ++x) {
            const bool inside = x >= l && x <= r && y >= t && y <= b;
            ASSERT_EQ(first[static_cast<size_t>(y) * 1920 + x], inside ? sheetPixel(x, y, kPatternTag) : kLayer1Scenery)
                << x << "," << y;
        }

    struct Erase {
        const char* what;
        int button;
        bool alt;
    };
    for (const Erase& e : {Erase{"right button", 2, false}, Erase{"Alt", 1, true}}) {
        SCOPED_TRACE(e.what);
        drag(l, t, r, b);
        drag(l + 10, t + 10, r - 10, b - 10, e.button, e.alt);
        EXPECT_EQ(layerPixel(1, l + 10, t + 10), 0u);
        EXPECT_EQ(layerPixel(1, r - 10, b - 10), 0u);
        EXPECT_EQ(layerPixel(1, l + 9, t + 10), sheetPixel(l + 9, t + 10, kPatternTag));
    }
    EXPECT_EQ(g.editor.properties.mode, kPropertiesPattern) << "the right button does not leave the pattern mode";

    // Without width nothing is painted; past the field's corner it is clamped.
    loadLayerPictures(kLevel);
    drag(700, 100, 700, 300);
    EXPECT_EQ(layerPixel(1, 700, 200), kLayer1Scenery);
    drag(1900, 1060, 1919, 1079);
    EXPECT_EQ(layerPixel(1, 1919, 1079), sheetPixel(1919, 1079, kPatternTag));
    EXPECT_EQ(layerPixel(1, 1899, 1059), kLayer1Scenery);
}

// Level 10 is in episode 2: the project's bkg02.png, else the game's bke_1.
TEST_F(LevelProperties, TheBackgroundOfLevelTenIsTheProjectsOrTheSharedOne) {
    screensPicture("data\\graphic\\bke_1.kzg", 7, 3);
    screensPicture("data\\graphic\\bke_2.kzg", 8, 3);
    plat::makeFolder(projectFilePath(kPlayProject, "backgrounds"));
    struct Case {
        const char* projectFile;   // nullptr: none
        int width;
    };
    const Case cases[] = {{nullptr, 7}, {"backgrounds\\bkg01.png", 7}, {"backgrounds\\bkg02.png", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projectFile ? c.projectFile : "no project background");
        if (c.projectFile) screensPicture(projectFilePath(kPlayProject, c.projectFile), 9, 3);
        leave(true);
        step(1);
        enter();
        ASSERT_EQ(g.shell.screenState, kScreenLevelProperties);
        EXPECT_EQ(g.editor.properties.background.width, c.width);
    }
}

TEST_F(LevelProperties, ShiftWithEscapeOrARightClickLeavesWithoutWritingAndDropsTheChanges) {
    const std::vector<uint8_t> layer1 = readFileBytes(layer1Path.c_str()), layer2 = readFileBytes(layer2Path.c_str()),
                               blocks = readFileBytes(blocksPath.c_str());
    for (bool rightClick : {false, true}) {
        SCOPED_TRACE(rightClick ? "right click" : "Escape");
        if (g.shell.screenState != kScreenLevelProperties) enter();
        choose(rectOfSize(2, 2));
        clickCell(5, 5);
        tap(kKeyEscape);
        tap(kKeyB);
        drag(10, 10, 200, 200);
        tap(kKeyB);
        ASSERT_EQ(blockPair(5, 5), (std::vector<uint8_t>{2, 2}));
        leave(true, rightClick);
        EXPECT_EQ(g.shell.screenState, kScreenEditor);
        EXPECT_TRUE(readFileBytes(layer1Path.c_str()) == layer1);
        EXPECT_TRUE(readFileBytes(layer2Path.c_str()) == layer2);
        EXPECT_TRUE(readFileBytes(blocksPath.c_str()) == blocks);
        EXPECT_EQ(blockPair(5, 5), (std::vector<uint8_t>{0, 0})) << "the grid in memory is the stored one again";
        step(1);
    }
}

// Escape, Tab, B and the right button lead back to the resting mode, and
// the press that does it does not also leave the screen.
TEST_F(LevelProperties, EveryModeReturnsToTheRestingMode) {
    struct Case {
        const char* what;
        int enterKey;     // Tab or B; 0: Tab and a chosen block (mode 3)
        int backKey;      // 0: the right button
        uint8_t mode;
    };
    const Case cases[] = {{"sheet, Escape", kKeyTab, kKeyEscape, kPropertiesChoosing},
                          {"sheet, Tab", kKeyTab, kKeyTab, kPropertiesChoosing},
                          {"sheet, right button", kKeyTab, 0, kPropertiesChoosing},
                          {"stamping, Escape", 0, kKeyEscape, kPropertiesStamping},
                          {"stamping, right button", 0, 0, kPropertiesStamping},
                          {"pattern, Escape", kKeyB, kKeyEscape, kPropertiesPattern},
                          {"pattern, B", kKeyB, kKeyB, kPropertiesPattern}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.enterKey)
            tap(c.enterKey);
        else
            choose(rectOfSize(1, 1));
        ASSERT_EQ(g.editor.properties.mode, c.mode);
        if (c.backKey) {
            tap(c.backKey);
        } else {
            rightButton(true);
            step(1);
            rightButton(false);
            step(1);
        }
        EXPECT_EQ(g.editor.properties.mode, kPropertiesViewing);
        EXPECT_EQ(g.shell.screenState, kScreenLevelProperties);
    }
}

// Leaving stores both layers and the block grid; the next level start
// composes the pictures again instead of taking its cache.
TEST_F(LevelProperties, EscapeSavesTheLayersAndTheBlocksAndPlayRebuildsItsPictures) {
    requestLevel(kLevel);
    frames(1);
    ASSERT_EQ(g.settings.loadedLevel, kLevel);
    g.editor.editedLevel = kLevel;
    enter();
    const int block = rectOfSize(4, 3);
    choose(block);
    clickCell(30, 20);
    tap(kKeyEscape);
    tap(kKeyB);
    drag(10, 700, 200, 800);
    tap(kKeyB);
    leave(false);
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_EQ(g.settings.loadedLevel, kNoLevelLoaded);

    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodePictureFile(layer2Path.c_str(), argb, w, h));
    ASSERT_EQ(w, 1920);
    const atlas::Rect r = atlas::stoneSheetRect(block);
    EXPECT_EQ(argb[static_cast<size_t>(20 * 30 + 7) * 1920 + 30 * 30 + 11], sheetPixel(r.x + 11, r.y + 7, 0));
    EXPECT_EQ(argb[static_cast<size_t>(100) * 1920 + 5], kLayer2Scenery);
    ASSERT_TRUE(plat::decodePictureFile(layer1Path.c_str(), argb, w, h));
    EXPECT_EQ(argb[static_cast<size_t>(750) * 1920 + 50], sheetPixel(50, 750, kPatternTag));
    EXPECT_EQ(argb[static_cast<size_t>(650) * 1920 + 50], kLayer1Scenery);
    std::memset(g.level.textureBlocks, 0, sizeof g.level.textureBlocks);
    loadTextureBlocks(kLevel);
    EXPECT_EQ(blockPair(30, 20), (std::vector<uint8_t>{4, 3}));

    requestLevel(kLevel);
    frames(1);
    EXPECT_FALSE(playPictures().fromCache);
    EXPECT_EQ(playPictures().cells.pixels[static_cast<size_t>(20 * 30 + 7) * 1920 + 30 * 30 + 11],
              sheetPixel(r.x + 11, r.y + 7, 0));
}

// A layer that cannot be written: the error sound, the screen stays with the
// work in it, and every file keeps its old bytes; the next Escape saves.
TEST_F(LevelProperties, AFailedWriteKeepsTheOldFilesAndTheScreen) {
    const std::vector<uint8_t> layer1 = readFileBytes(layer1Path.c_str()), layer2 = readFileBytes(layer2Path.c_str()),
                               blocks = readFileBytes(blocksPath.c_str());
    choose(rectOfSize(2, 2));
    clickCell(5, 5);
    tap(kKeyEscape);
    // Nothing written; the first picture cut short; the second picture cut short.
    std::vector<uint8_t> png;
    ASSERT_TRUE(plat::textureToPng(g.editor.layerPicture[1], png));
    for (int64_t budget : {int64_t{0}, int64_t{2000}, static_cast<int64_t>(png.size()) + 2000}) {
        SCOPED_TRACE(budget);
        plat::limitWritesForTests(budget);
        leave(false);
        plat::limitWritesForTests(-1);
        EXPECT_EQ(g.shell.screenState, kScreenLevelProperties);
        EXPECT_EQ(g.editor.properties.saveFailed, 1);
        EXPECT_EQ(g.menu.lastSound, 28);
        EXPECT_TRUE(readFileBytes(layer1Path.c_str()) == layer1);
        EXPECT_TRUE(readFileBytes(layer2Path.c_str()) == layer2);
        EXPECT_TRUE(readFileBytes(blocksPath.c_str()) == blocks);
        EXPECT_EQ(blockPair(5, 5), (std::vector<uint8_t>{2, 2}));
        step(1);
    }
    leave(false);
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_FALSE(readFileBytes(layer2Path.c_str()) == layer2);
}

// L opens the ladder dialog of the level's state; while it is open the
// screen's own keys do nothing, and its Escape closes only the dialog.
TEST_F(LevelProperties, TheLadderDialogSuspendsTheScreen) {
    for (uint8_t ladders : {uint8_t{0}, uint8_t{2}}) {
        SCOPED_TRACE(int(ladders));
        g.tables.ladderLayer[kLevel] = ladders;
        tap(kKeyL);
        ASSERT_EQ(g.editor.dialogOpen, 1);
        EXPECT_EQ(g.editor.dialogKind, ladders ? kDialogEraseLadders : kDialogDrawLadders);
        tap(kKeyTab);
        tap(kKeyB);
        EXPECT_EQ(g.editor.properties.mode, kPropertiesViewing);
        tap(kKeyEscape);
        EXPECT_EQ(g.editor.dialogOpen, 0);
        EXPECT_EQ(g.shell.screenState, kScreenLevelProperties);
    }
    // From the pattern mode too.
    tap(kKeyB);
    tap(kKeyL);
    EXPECT_EQ(g.editor.dialogOpen, 1);
    tap(kKeyEscape);
    EXPECT_EQ(g.editor.properties.mode, kPropertiesPattern);
}

TEST_F(LevelProperties, ViewKeysOnTheMainRowAndTheKeypad) {
    struct Case {
        int key;
        uint8_t views[kViewCount];
    };
    const Case viewing[] = {{'1', {0, 1, 1, 1, 1, 0}}, {0x62, {0, 0, 1, 1, 1, 0}}, {'6', {0, 0, 1, 1, 1, 1}},
                            {0x65, {0, 0, 1, 1, 0, 1}}, {'0', {1, 1, 1, 1, 1, 0}}};
    for (const Case& c : viewing) {
        tap(c.key);
        EXPECT_EQ(std::memcmp(g.editor.properties.view, c.views, kViewCount), 0) << c.key;
    }
    tap('2');
    tap(kKeyB);
    EXPECT_EQ(g.editor.properties.view[kViewLayer1], 1) << "B shows layer 1";
    const Case pattern[] = {{'2', {1, 1, 1, 1, 1, 0}}, {'7', {0, 1, 0, 0, 0, 1}}, {0x61, {1, 1, 0, 0, 0, 1}},
                            {0x60, {1, 1, 1, 1, 1, 0}}};
    for (const Case& c : pattern) {
        tap(c.key);
        EXPECT_EQ(std::memcmp(g.editor.properties.view, c.views, kViewCount), 0) << c.key;
    }
    // The pattern sets cycle with the arrows.
    for (int set = 1; set < 5; ++set) screensPicture(patternPath(set).c_str(), 10 + set, 2);
    tap(kKeyLeft);
    EXPECT_EQ(g.editor.properties.patternSet, 4);
    EXPECT_EQ(g.editor.properties.pattern.width, 14);
    tap(kKeyRight);
    EXPECT_EQ(g.editor.properties.patternSet, 0);
}
