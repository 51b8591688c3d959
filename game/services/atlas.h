// The one table of picture files and atlas rectangles: every rectangle that
// the game draws from a picture and that the asset generator paints into
// lives here, so the two cannot drift apart. Header-only constant data.
// Rectangles are {x, y, w, h} in pixels of their picture; right and bottom
// (x + w, y + h) are exclusive, as the sprite source rectangles are.
// Not here: where things are drawn on the screen (each screen owns that).
#pragma once
#include <cstdint>

#include "game/names/object_kinds.h"

namespace atlas {

struct Rect {
    int x, y, w, h;
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
};

// ---- Picture files of the installation and their sizes ----
struct PictureFile {
    const char* path;
    int width, height;
};
constexpr int kAtlasSize = 2048;
constexpr PictureFile kPictureFiles[] = {
    // Start-up, shared atlases and layers.
    {"data\\graphic\\loading.kzg", 1920, 1080},
    {"data\\graphic\\loadingp.kzg", 1200, 200},
    {"data\\graphic\\mainscr.kzg", 1920, 1080},
    {"data\\graphic\\level_counter.kzg", 1024, 1024},
    {"data\\graphic\\help.kzg", 1024, 512},
    {"data\\graphic\\anim.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s2.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s3.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s4.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s5.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s2_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s3_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s4_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\anim_s5_g.kzg", kAtlasSize, kAtlasSize},
    {"data\\graphic\\animp_r.kzg", 2048, 1024},
    {"data\\graphic\\animp_b.kzg", 2048, 1024},
    {"data\\graphic\\animp_g.kzg", 2048, 1024},
    {"data\\graphic\\animp_r_g.kzg", 2048, 1024},
    {"data\\graphic\\animp_b_g.kzg", 2048, 1024},
    {"data\\graphic\\animp_g_g.kzg", 2048, 1024},
    {"data\\graphic\\editor_textures.kzg", 2048, 1024},
    {"data\\graphic\\rastr.kzg", 1920, 1080},
    {"data\\graphic\\black.kzg", 1920, 1080},
    {"data\\graphic\\blank.kzg", 1920, 1080},
    // Play screen.
    {"data\\graphic\\gmenu_en.kzg", 1024, 1024},
    {"data\\graphic\\gmenu_cz.kzg", 1024, 1024},
    {"data\\graphic\\ginfo_en.kzg", 1330, 1260},
    {"data\\graphic\\ginfo_cz.kzg", 1330, 1260},
    {"data\\graphic\\sky1.kzg", 1920, 1080},
    {"data\\graphic\\sky3.kzg", 1920, 1080},
    {"data\\graphic\\sky4.kzg", 1920, 360},
    {"data\\graphic\\sky7.kzg", 1920, 1080},
    {"data\\graphic\\sky8.kzg", 1920, 1080},
    {"data\\graphic\\lava.kzg", 1920, 80},
    {"data\\graphic\\vlcn.kzg", 1920, 558},
    {"data\\graphic\\bkg_2a.kzg", 1920, 1080},
    // Menus and information screens.
    {"data\\graphic\\menue_en.kzg", 800, 750},
    {"data\\graphic\\menue_cz.kzg", 800, 750},
    {"data\\graphic\\menup_en.kzg", 800, 750},
    {"data\\graphic\\menup_cz.kzg", 800, 750},
    {"data\\graphic\\resmenu.kzg", 325, 940},
    {"data\\graphic\\resscr_en.kzg", 1920, 1080},
    {"data\\graphic\\resscr_cz.kzg", 1920, 1080},
    {"data\\graphic\\best.kzg", 1920, 1080},
    {"data\\graphic\\book.kzg", 1920, 1080},
    {"data\\graphic\\book\\001.kzg", 540, 220},
    {"data\\graphic\\book\\002.kzg", 540, 220},
    {"data\\graphic\\book\\003.kzg", 540, 220},
    {"data\\graphic\\book\\004.kzg", 540, 220},
    {"data\\graphic\\book\\005.kzg", 540, 220},
    {"data\\graphic\\book\\006.kzg", 540, 220},
    {"data\\graphic\\book\\007.kzg", 540, 220},
    {"data\\graphic\\book\\008.kzg", 540, 220},
    {"data\\graphic\\mh_en.kzg", 1920, 1080},
    {"data\\graphic\\mh_cz.kzg", 1920, 1080},
    {"data\\graphic\\myscr_en.kzg", 1920, 1080},
    {"data\\graphic\\myscr_cz.kzg", 1920, 1080},
    {"data\\graphic\\myscrt_en.kzg", 512, 2048},
    {"data\\graphic\\myscrt_cz.kzg", 512, 2048},
    {"data\\graphic\\testscrn_en.kzg", 1920, 1080},
    {"data\\graphic\\testscrn_cz.kzg", 1920, 1080},
    // Episode backgrounds: play (bkg), level properties (bke), results (bks)
    // and the layer-1 patterns (bkl).
#define KZ_EPISODE_FILES(prefix)                                                                       \
    {"data\\graphic\\" prefix "_0.kzg", 1920, 1080}, {"data\\graphic\\" prefix "_1.kzg", 1920, 1080},  \
        {"data\\graphic\\" prefix "_2.kzg", 1920, 1080}, {"data\\graphic\\" prefix "_3.kzg", 1920, 1080}, \
        {"data\\graphic\\" prefix "_4.kzg", 1920, 1080}, {"data\\graphic\\" prefix "_5.kzg", 1920, 1080}, \
        {"data\\graphic\\" prefix "_6.kzg", 1920, 1080}, {"data\\graphic\\" prefix "_7.kzg", 1920, 1080}, \
        {"data\\graphic\\" prefix "_8.kzg", 1920, 1080}, {"data\\graphic\\" prefix "_9.kzg", 1920, 1080}
    KZ_EPISODE_FILES("bkg"),
    KZ_EPISODE_FILES("bke"),
    KZ_EPISODE_FILES("bks"),
    KZ_EPISODE_FILES("bkl"),
#undef KZ_EPISODE_FILES
    // Stone sheets of the level properties screen.
    {"data\\graphic\\stones_00.kzg", 1920, 1080},
    {"data\\graphic\\stones_01.kzg", 1920, 1080},
    {"data\\graphic\\stones_02.kzg", 1920, 1080},
    {"data\\graphic\\stones_03.kzg", 1920, 1080},
    {"data\\graphic\\stones_04.kzg", 1920, 1080},
    {"data\\graphic\\stones_05.kzg", 1920, 1080},
    {"data\\graphic\\stones_06.kzg", 1920, 1080},
    {"data\\graphic\\stones_07.kzg", 1920, 1080},
    {"data\\graphic\\stones_08.kzg", 1920, 1080},
    {"data\\graphic\\stones_09.kzg", 1920, 1080},
    {"data\\graphic\\stones_10.kzg", 1920, 1080},
    {"data\\graphic\\stones_11.kzg", 1920, 1080},
    {"data\\graphic\\stones_12.kzg", 1920, 1080},
    {"data\\graphic\\stones_13.kzg", 1920, 1080},
    {"data\\graphic\\stones_14.kzg", 1920, 1080},
    {"data\\graphic\\stones_15.kzg", 1920, 1080},
    {"data\\graphic\\stones_gy.kzg", 1920, 1080},
};
constexpr int kPictureFileCount = int(sizeof(kPictureFiles) / sizeof(kPictureFiles[0]));

// Which picture an object kind draws from. Cell tiles, stones, the small
// game objects (kinds below 200) and the characters' editor pictures share
// the tile texture `anim`; decorations take atlas s (200-499), s2 (500-599),
// s3 (600-699), s4 (700-799) and s5 (800 and above, the exit included).
enum class Sheet : uint8_t { Anim, S, S2, S3, S4, S5 };
constexpr Sheet sheetOfKind(int kind) {
    if (kind < 200 || (kind >= kKindCharacter1 && kind <= kKindCharacter3)) return Sheet::Anim;
    if (kind < 500) return Sheet::S;
    if (kind < 600) return Sheet::S2;
    if (kind < 700) return Sheet::S3;
    if (kind < 800) return Sheet::S4;
    return Sheet::S5;
}
// File of a sheet in the normal or the night ("_g") set.
constexpr const char* sheetFile(Sheet s, bool night) {
    constexpr const char* kDay[] = {"data\\graphic\\anim.kzg",    "data\\graphic\\anim_s.kzg",
                                    "data\\graphic\\anim_s2.kzg", "data\\graphic\\anim_s3.kzg",
                                    "data\\graphic\\anim_s4.kzg", "data\\graphic\\anim_s5.kzg"};
    constexpr const char* kNight[] = {"data\\graphic\\anim_g.kzg",    "data\\graphic\\anim_s_g.kzg",
                                      "data\\graphic\\anim_s2_g.kzg", "data\\graphic\\anim_s3_g.kzg",
                                      "data\\graphic\\anim_s4_g.kzg", "data\\graphic\\anim_s5_g.kzg"};
    return night ? kNight[int(s)] : kDay[int(s)];
}

// ---- Tile texture `anim` ----
// 30 x 30 tile of each cell value 1-7 (index 0, the empty cell, has none).
constexpr Rect kAnimCellTiles[8] = {{0, 0, 0, 0},     {0, 0, 30, 30},   {30, 0, 30, 30},  {60, 0, 30, 30},
                                    {960, 223, 30, 30}, {630, 0, 30, 30}, {960, 180, 30, 30}, {90, 0, 30, 30}};
// The loading notice drawn for one frame before play and faded out over the
// level: one picture per language, chosen by the language setting.
constexpr Rect kLoadingNotice = {930, 1380, 420, 90};
constexpr Rect kLoadingNoticeCz = {930, 1470, 420, 90};
constexpr Rect loadingNotice(bool czech) { return czech ? kLoadingNoticeCz : kLoadingNotice; }
// Option marks of the options screen: selected, other, selected hovered, other hovered.
constexpr Rect kOptionMarks[4] = {{1710, 840, 30, 30}, {1740, 840, 30, 30}, {1770, 840, 30, 30}, {1800, 840, 30, 30}};
constexpr Rect kCheckMark = {1860, 390, 35, 35};
// First pictures of the item to collect (in `anim`) and of the exit (in atlas s5).
constexpr Rect kItemPicture = {960, 480, 30, 30};
constexpr Rect kExitPicture = {1569, 276, 60, 90};
// Editor pictures of characters 1-3.
constexpr Rect kCharacterTiles[3] = {{1200, 390, 30, 60}, {1230, 390, 30, 60}, {1260, 390, 30, 60}};
// Stone pictures (kind 1): 60 x 60 cells on a 62-pixel pitch, column c and
// row r at (1 + 62 c, 32 + 62 r); the variant's pictures are cycled over it.
constexpr int kStoneCellPitch = 62;
constexpr int kStoneCellLeft = 1;
constexpr int kStoneCellTop = 32;
constexpr Rect stoneCell(int column, int row) {
    return Rect{kStoneCellLeft + kStoneCellPitch * column, kStoneCellTop + kStoneCellPitch * row, 60, 60};
}
// Lever pictures: variant v (0-3) at top 60 v, left 1050 (pulled left) or 1110 (right).
constexpr Rect leverPicture(int variant, bool right) { return Rect{right ? 1110 : 1050, 60 * variant, 30, 30}; }
// Pressure plates: left (variant + 13) x 60, top (value + 4) x 60, value 0-3.
constexpr Rect platePicture(int variant, int value) { return Rect{(variant + 13) * 60, (value + 4) * 60, 30, 30}; }
// Teleports (kind 28 at top 0, beam teleports kind 29 at top 276): eight
// 90 x 90 pictures on a 92-pixel pitch from left 1200.
constexpr Rect teleportPicture(bool beam, int index) { return Rect{1200 + 92 * index, beam ? 276 : 0, 90, 90}; }
// Crumbling of the three breakable cell values: frame k of the break
// animation of value v, one row per value in the free band of `anim` (the
// tiles themselves stand side by side, so their frames cannot follow them).
constexpr int kCrumbleFrames = 16;
constexpr Rect crumbleFrame(int value, int frame) {
    return Rect{1110 + 30 * frame,
                1710 + 30 * (value == kCellCharacterBreakableWall ? 0 : (value == kCellBreakableWall ? 1 : 2)), 30, 30};
}
// Birds over the episode skies, in a free band of `anim`: one row per kind
// of bird (0 songbird, 1 parrot, 2 bat), four wing frames each.
constexpr int kBirdKinds = 3;
constexpr int kBirdFrames = 4;
constexpr Rect birdFrame(int type, int frame) { return Rect{1500 + 34 * frame, 1000 + 23 * type, 32, 22}; }
// Marks of the level list and of play in the free band at the bottom of `anim`.
constexpr Rect kLockMark = {1170, 1620, 30, 30};         // locked level in the level list
constexpr Rect kLockMarkSolved = {1200, 1620, 30, 30};   // locked and solved as playable
constexpr Rect kPushCtrlIndicator = {1110, 1670, 60, 8};  // `push with Ctrl` on
constexpr Rect kSparkle = {1230, 1620, 30, 30};
constexpr Rect kShot = {1260, 1620, 30, 30};

// ---- Machine and stone animation frames of `anim` ----
// The game picks these by an object's state; the editor shows only the
// first pictures of the palette tables.
// Carts (kind 30) rolling: the wheels turn through eight frames.
constexpr int kCartFrames = 8;
constexpr Rect cartFrame(int frame) { return Rect{1 + 122 * frame, 1180, 120, 90}; }
// Vanishing stones: crystal stones dissolve, magma stones melt; frame k of
// kVanishFrames, spread over the stone's phase animation.
constexpr int kVanishFrames = 12;
constexpr Rect vanishFrame(int variant, int frame) {
    return Rect{1 + 62 * frame, variant == kMagmaStone ? 1342 : 1280, 60, 60};
}
// Magnet (kind 42): the palette picture is the magnet switched off; while
// on it cycles these pictures with glowing poles, and a field picture of
// one cell row hangs under it down to the stone it draws.
constexpr int kMagnetOnFrames = 6;
constexpr Rect magnetOnFrame(int frame) { return Rect{63 + 62 * frame, 1950, 60, 80}; }
constexpr int kMagnetFieldFrames = 4;
constexpr Rect magnetFieldFrame(int frame) { return Rect{440 + 62 * frame, 1960, 60, 30}; }
// Crane (kind 41): the palette picture is the housing; the cable is
// repeated down to the hook, whose claws reach over the top of a stone.
constexpr Rect kCraneCable = {1340, 214, 10, 30};
constexpr Rect kCraneHook = {1270, 214, 60, 30};
constexpr int kCraneHookOverlap = 20;   // px of the hook drawn over the housing's bottom
// Conveyor belt (kind 46): 30 x 30 pieces (0 left end, 1 middle, 2 right
// end) for a belt running right (direction 0) or left (1), four tread frames.
constexpr int kBeltFrames = 4;
constexpr Rect beltPiece(int direction, int piece, int frame) {
    return Rect{1140 + 30 * (kBeltFrames * piece + frame), 1100 + 30 * direction, 30, 30};
}
// Sliding platform (kind 26): body tiles by the cell's place along each
// axis (0 the only cell, 1 first, 2 middle, 3 last), and the track it runs
// on (0 first end, 1 middle, 2 last end; horizontal or vertical).
constexpr Rect platformBodyTile(int column, int row) { return Rect{1140 + 30 * column, 1200 + 30 * row, 30, 30}; }
constexpr Rect platformTrack(bool vertical, int piece) { return Rect{1290 + 30 * piece, vertical ? 1230 : 1200, 30, 30}; }

// ---- Characters: animp_r / animp_b / animp_g (and "_g") ----
// 30 x 60 frames, frame k of row r at (30 k, 62 r).
constexpr int kCharacterRowPitch = 62;
constexpr Rect characterFrame(int row, int frame) { return Rect{30 * frame, kCharacterRowPitch * row, 30, 60}; }
constexpr Rect kCharacterStanding = {1830, 0, 30, 60};
constexpr Rect kCharacterStandingLeft = {1830, 62, 30, 60};
enum CharacterRow : int {
    kRowWalkRight = 0, kRowWalkLeft = 1, kRowClimb = 2, kRowStepUpRight = 3, kRowStepUpLeft = 4,
    kRowPushRight = 5, kRowPushLeft = 6, kRowFall = 7, kRowLever = 8, kRowTeleport = 9,
    kRowDeathRope = 10, kRowDeath = 11, kRowIdle = 12, kRowSleep = 13, kRowWake = 14, kRowRope = 15,
    kCharacterRows = 16
};
constexpr int kCharacterFramesPerRow = 30;

// ---- Interface atlas: level_counter ----
constexpr Rect kPointer = {0, 0, 50, 70};
// Click burst: frame f (0-10) of the animation that starts at left 50.
constexpr Rect clickBurstFrame(int f) { return Rect{50 + 60 * f, 0, 60, 60}; }
constexpr int kClickBurstFrames = 11;
// Digit d of the main menu's level selector.
constexpr Rect digit(int d) { return Rect{60 * d, 130, 60, 60}; }
// HUD panels: one line narrow / wide (with time), two lines narrow / wide.
constexpr Rect kHudPanelNarrow = {0, 200, 300, 45};
constexpr Rect kHudPanelWide = {0, 250, 470, 45};
constexpr Rect kHudPanelNarrowTwo = {0, 300, 300, 75};
constexpr Rect kHudPanelWideTwo = {0, 380, 470, 75};
constexpr Rect kDialogPanel = {0, 460, 620, 200};    // level dialogs, drawn at (650, 440)
constexpr Rect kDialogButton = {640, 460, 120, 30};
constexpr Rect kDialogButtonHot = {640, 500, 120, 30};

// ---- In-game help: help.kzg ----
constexpr Rect kHelpBackground = {0, 0, 560, 420};

// ---- Progress cells of loadingp (200 x 200, centre (100, 100)) ----
// Index p / 20 for the progress p = 0, 20, ... 100.
constexpr Rect kLoadingProgressCells[6] = {{1000, 0, 200, 200}, {0, 0, 200, 200},   {200, 0, 200, 200},
                                           {400, 0, 200, 200},  {600, 0, 200, 200}, {800, 0, 200, 200}};

// ---- Main menu: menue (items), menup (bands), atlases s and s4 ----
constexpr int kMenuItems = 10;
constexpr int kMenuPictureX = 562, kMenuPictureY = 297;
constexpr int kMenuBandHeight = 75;
constexpr Rect menuBand(int item) { return Rect{0, kMenuBandHeight * item, 800, kMenuBandHeight}; }
// Hit rectangles on the canvas, strict on all sides.
constexpr Rect kMenuItemHits[kMenuItems] = {
    {758, 291, 416, 74}, {632, 366, 641, 74}, {686, 441, 553, 74}, {786, 516, 353, 74}, {598, 591, 726, 74},
    {598, 666, 726, 74}, {598, 741, 726, 74}, {730, 816, 461, 74}, {809, 891, 318, 74}, {809, 966, 318, 74}};
// Level selector arrows of item 1 on the canvas: -10, -1, +1, +10 (x ranges, left exclusive).
constexpr int kSelectorStepEdges[5] = {1060, 1112, 1159, 1204, 1265};
// The small animation of the menu: 34 frames of atlas s (kind 205's row), then an overlay of s4.
constexpr Rect menuStripFrame(int frame) { return Rect{60 * frame, 360, 60, 60}; }
constexpr int kMenuStripFrames = 34;
constexpr Rect kMenuStripOverlay = {1315, 1315, 60, 60};

// ---- In-game menu: gmenu ----
constexpr Rect kPlayMenuNormal = {0, 0, 430, 450};
constexpr Rect kPlayMenuFailure = {0, 450, 430, 450};
constexpr Rect kSoundPanel = {430, 450, 410, 410};
// Highlights of the play menu items, drawn at (785, 365), (785, 510), (785, 605).
constexpr Rect kPlayMenuHighlightContinue = {430, 0, 390, 130};
constexpr Rect kPlayMenuHighlightRestart = {430, 140, 390, 90};
constexpr Rect kPlayMenuHighlightMainMenu = {430, 240, 390, 90};
constexpr Rect kSoundKnob = {850, 0, 64, 20};
constexpr Rect kPlayCursor = {850, 40, 50, 70};

// ---- Message banner: ginfo, 665 x 140 cells in two columns ----
struct BannerCell {
    int message;
    Rect rect;
};
constexpr BannerCell kBannerCells[] = {
    {1, {0, 840, 665, 140}},    {2, {665, 840, 665, 140}},  {5, {0, 0, 665, 140}},      {6, {0, 420, 665, 140}},
    {7, {665, 0, 665, 140}},    {8, {665, 420, 665, 140}},  {9, {0, 140, 665, 140}},    {10, {0, 560, 665, 140}},
    {11, {665, 140, 665, 140}}, {12, {665, 560, 665, 140}}, {13, {0, 280, 665, 140}},   {14, {0, 700, 665, 140}},
    {15, {665, 280, 665, 140}}, {16, {665, 700, 665, 140}}, {17, {0, 980, 665, 140}},   {18, {0, 1120, 665, 140}},
    {19, {665, 980, 665, 140}}, {20, {665, 1120, 665, 140}}};

// ---- Options: resmenu (display mode rows and the display test button) ----
constexpr int kDisplayModeRows = 21;
constexpr Rect displayModeRow(int mode) { return Rect{0, 40 * mode, 325, 40}; }
constexpr Rect kDisplayTestButton = {0, 870, 325, 70};

// ---- Editor texture ----
constexpr Rect kEditorTopBar = {0, 0, 1920, 30};
// The bar in Czech. No free band of the texture is 1920 wide, so it is kept
// in two pieces: screen x 0-1349 and screen x 1350-1919.
constexpr int kEditorBarSplit = 1350;
constexpr Rect kEditorTopBarCzLeft = {0, 992, kEditorBarSplit, 30};
constexpr Rect kEditorTopBarCzRight = {1360, 340, 1920 - kEditorBarSplit, 30};
// The reduced bar of a locked level, drawn at x 0: test play (x 0-129)
// and properties (x 130-304) only.
constexpr Rect kEditorTopBarLocked = {1360, 520, 305, 30};
constexpr Rect kEditorTopBarLockedCz = {1680, 520, 305, 30};
// A piece of the top bar and the screen x it is drawn at (y is 0).
struct BarPiece {
    Rect src;
    int screenX;
};
// The pieces of the bar in a language, or of the reduced bar of a locked
// level. Returns the count written to out.
constexpr int editorTopBarPieces(bool czech, bool locked, BarPiece out[2]) {
    if (locked) {
        out[0] = BarPiece{czech ? kEditorTopBarLockedCz : kEditorTopBarLocked, 0};
        return 1;
    }
    if (!czech) {
        out[0] = BarPiece{kEditorTopBar, 0};
        return 1;
    }
    out[0] = BarPiece{kEditorTopBarCzLeft, 0};
    out[1] = BarPiece{kEditorTopBarCzRight, kEditorBarSplit};
    return 2;
}
// Marks of the editor screen, in the free band right of the decorations'
// panel: the lock of a locked level (drawn at (1860, 990)), the wall
// rectangle's preview tiles (cells to fill, cells to clear), the on and off
// marks of switchable objects, the ends of link lines and the glyphs of the
// parameter marks.
constexpr Rect kEditorLockPicture = {1360, 380, 60, 90};
constexpr Rect kMarkerTile = {1430, 380, 30, 30};
constexpr Rect kClearMarkerTile = {1470, 380, 30, 30};
constexpr Rect kEditorSwitchOn = {1510, 380, 16, 16};
constexpr Rect kEditorSwitchOff = {1530, 380, 16, 16};
constexpr Rect kLinkEndMark = {1550, 380, 10, 10};   // the small square at both ends of a link line
constexpr char kMarkGlyphs[] = "0123456789-,RPB";
constexpr int kMarkGlyphCount = int(sizeof(kMarkGlyphs)) - 1;
constexpr int kMarkGlyphWidth = 11, kMarkGlyphHeight = 16;
constexpr Rect markGlyph(int i) { return Rect{1360 + kMarkGlyphWidth * i, 480, kMarkGlyphWidth, kMarkGlyphHeight}; }
// The glyph index of a character of a mark, -1 for one the marks lack.
constexpr int markGlyphIndex(char c) {
    for (int i = 0; i < kMarkGlyphCount; ++i)
        if (kMarkGlyphs[i] == c) return i;
    return -1;
}
struct PalettePanel {
    int buttonLeft, buttonRight;  // top bar, y 0-30
    int originX, originY;         // where the panel and its entries are placed
    Rect panel;                   // panel picture in the editor texture
};
constexpr PalettePanel kPalettePanels[5] = {
    {235, 344, 235, 30, {0, 30, 450, 300}},    {345, 464, 345, 30, {450, 30, 570, 300}},
    {465, 659, 465, 30, {1260, 30, 630, 300}}, {660, 794, 660, 30, {1020, 30, 240, 240}},
    {795, 974, 485, 30, {0, 330, 1350, 660}}};

// Palette entries: position relative to the palette origin, size, kind,
// variant and the picture's top-left corner in the kind's sheet.
struct PaletteEntry {
    int16_t x, y, w, h, kind, variant, picX, picY;
};
constexpr PaletteEntry kPalette1[] = {
    {30, 30, 30, 30, 20, 0, 0, 0},          {30, 90, 30, 30, 21, 0, 30, 0},         {30, 150, 30, 30, 22, 0, 60, 0},
    {240, 180, 30, 30, 23, 0, 960, 223},    {240, 240, 30, 30, 35, 0, 960, 120},    {210, 90, 30, 60, 1001, 0, 1200, 390},
    {270, 90, 30, 60, 1002, 0, 1230, 390},  {330, 90, 30, 60, 1003, 0, 1260, 390},  {90, 30, 30, 30, 24, 0, 1050, 0},
    {150, 30, 30, 30, 25, 3, 960, 240},     {210, 30, 30, 30, 25, 4, 1020, 240},    {270, 30, 30, 30, 25, 5, 1080, 240},
    {330, 30, 30, 30, 25, 6, 1140, 240},    {90, 90, 30, 60, 26, 3, 0, 0},          {150, 90, 30, 60, 26, 4, 0, 0},
    {90, 180, 60, 30, 26, 2, 0, 0},         {90, 240, 60, 30, 26, 1, 0, 0},         {300, 180, 30, 30, 43, 0, 630, 0},
    {180, 180, 30, 30, 44, 0, 960, 180},    {180, 240, 30, 30, 45, 0, 960, 480},    {390, 30, 30, 30, 49, 0, 930, 0},
    {360, 180, 60, 90, 10000, 0, 1569, 276}, {30, 210, 30, 30, 50, 0, 90, 0},       {300, 240, 30, 30, 54, 0, 1920, 420}};
constexpr PaletteEntry kPalette2[] = {
    {30, 30, 60, 60, 1, 10, 1, 32},      {120, 30, 60, 60, 1, 10, 1, 94},     {210, 30, 60, 60, 1, 10, 1, 590},
    {300, 30, 60, 60, 1, 10, 1, 652},    {120, 120, 60, 60, 1, 3, 931, 528},  {30, 120, 60, 60, 1, 2, 1, 976},
    {210, 210, 60, 60, 1, 6, 1, 776},    {300, 210, 60, 60, 1, 7, 1861, 776}, {210, 120, 60, 60, 1, 8, 1, 218},
    {300, 120, 60, 60, 1, 8, 1, 156},    {390, 120, 60, 60, 1, 8, 1, 714},    {120, 210, 60, 60, 1, 9, 1, 528},
    {30, 210, 60, 60, 1, 12, 1, 900},    {390, 210, 60, 60, 1, 4, 1, 838},    {390, 30, 60, 60, 1, 11, 1, 280},
    {480, 30, 60, 60, 1, 11, 1, 342},    {480, 120, 60, 60, 1, 5, 1241, 838}};
constexpr PaletteEntry kPalette3[] = {
    {30, 30, 90, 90, 28, 0, 1200, 0},      {120, 150, 120, 90, 30, 0, 1, 1080},   {270, 150, 120, 90, 31, 0, 977, 1080},
    {270, 30, 60, 60, 32, 0, 1740, 1540},  {360, 30, 60, 60, 33, 0, 1800, 1540},  {450, 30, 90, 90, 34, 0, 1530, 1410},
    {570, 30, 30, 60, 47, 1, 1440, 1980},  {30, 150, 60, 120, 27, 0, 1200, 92},   {420, 150, 60, 60, 41, 0, 1200, 214},
    {510, 150, 60, 80, 42, 0, 1, 1950},    {420, 240, 150, 30, 46, 1, 0, 1410},   {150, 30, 90, 90, 29, 0, 1200, 276}};
constexpr PaletteEntry kPalette4[] = {
    {30, 30, 30, 30, 36, 1, 960, 60},  {90, 30, 30, 30, 36, -1, 990, 60}, {150, 30, 60, 60, 39, 0, 0, 1470},
    {30, 150, 30, 60, 48, 0, 1, 1888}, {30, 90, 30, 30, 40, 1, 960, 90},  {90, 90, 30, 30, 40, -1, 990, 90},
    {90, 150, 30, 30, 52, 0, 1005, 180}};
constexpr PaletteEntry kPalette5[] = {
    {30, 30, 30, 60, 200, 0, 0, 0},        {30, 120, 30, 90, 201, 0, 0, 90},      {90, 30, 30, 120, 202, 0, 0, 210},
    {30, 240, 30, 30, 203, 0, 720, 0},     {150, 210, 30, 60, 204, 0, 1230, 60},  {150, 120, 60, 60, 205, 0, 0, 360},
    {90, 210, 30, 60, 207, 0, 1170, 150},  {150, 30, 60, 60, 400, 0, 780, 90},    {240, 30, 60, 90, 208, 0, 0, 450},
    {240, 150, 60, 90, 206, 0, 0, 1050},   {330, 30, 90, 120, 216, 0, 0, 570},    {330, 180, 60, 90, 214, 0, 0, 810},
    {450, 30, 60, 120, 219, 0, 0, 930},    {420, 180, 60, 90, 209, 0, 0, 1150},   {540, 30, 180, 150, 220, 0, 1680, 209},
    {510, 210, 30, 60, 222, 0, 1440, 1260}, {480, 300, 60, 60, 228, 0, 1530, 1260}, {750, 30, 180, 180, 223, 0, 0, 1350},
    {750, 240, 180, 180, 224, 0, 0, 1530}, {570, 200, 30, 30, 225, 0, 1740, 0},   {690, 570, 60, 60, 226, 0, 240, 1710},
    {690, 300, 30, 50, 805, 0, 0, 1375},   {570, 300, 90, 60, 229, 0, 1, 1785},   {960, 30, 90, 90, 231, 0, 0, 1860},
    {960, 150, 30, 60, 232, 0, 1995, 150}, {1020, 150, 30, 60, 233, 0, 1995, 150}, {960, 240, 90, 90, 500, 0, 0, 0},
    {30, 300, 30, 30, 501, 0, 0, 180},     {30, 360, 30, 60, 502, 0, 0, 240},     {330, 300, 120, 90, 503, 0, 0, 360},
    {90, 300, 30, 30, 234, 0, 1200, 1770}, {240, 270, 60, 60, 504, 0, 0, 1078},   {960, 360, 59, 59, 506, 0, 1, 1140},
    {1050, 360, 59, 59, 507, 0, 733, 1140}, {1080, 30, 120, 120, 508, 0, 0, 1200}, {1080, 180, 60, 120, 510, 0, 390, 1440},
    {1170, 180, 60, 120, 511, 0, 1170, 1440}, {90, 360, 60, 60, 512, 0, 1, 1560},  {180, 360, 60, 60, 513, 0, 510, 720},
    {120, 450, 30, 90, 514, 0, 1, 1684},   {30, 450, 60, 60, 515, 0, 210, 1620},  {150, 300, 30, 30, 235, 0, 1200, 1815},
    {480, 390, 60, 150, 516, 0, 0, 870},   {570, 390, 60, 150, 517, 0, 0, 1890},  {390, 420, 60, 120, 600, 0, 0, 0},
    {255, 360, 60, 180, 601, 0, 0, 118},   {1140, 330, 90, 150, 602, 0, 0, 300},  {1080, 510, 150, 30, 603, 0, 1440, 1530},
    {840, 450, 90, 60, 700, 0, 0, 0},      {960, 450, 90, 60, 701, 0, 0, 870},    {660, 450, 90, 90, 702, 0, 1200, 0},
    {1230, 30, 90, 30, 703, 0, 1200, 367}, {1230, 90, 90, 30, 704, 0, 1200, 463}, {1260, 180, 60, 60, 705, 0, 1920, 360},
    {1260, 270, 60, 60, 706, 0, 1920, 420}, {1260, 360, 60, 60, 707, 0, 1920, 480}, {1260, 450, 60, 60, 708, 0, 1920, 540},
    {30, 570, 90, 60, 709, 0, 1200, 630},  {690, 390, 30, 30, 710, 0, 2010, 300}, {180, 450, 60, 30, 711, 0, 1230, 570},
    {840, 540, 90, 90, 604, 0, 0, 1770},   {960, 540, 90, 90, 605, 0, 1020, 1770}, {1080, 450, 30, 30, 518, 0, 690, 300},
    {180, 510, 60, 60, 606, 0, 0, 1860},   {570, 250, 30, 30, 236, 0, 1770, 0},   {1080, 570, 65, 65, 800, 0, 0, 0},
    {1290, 540, 30, 90, 801, 0, 0, 555},   {1230, 570, 30, 60, 802, 0, 1025, 1},  {1155, 560, 60, 80, 803, 0, 0, 1015},
    {765, 530, 60, 100, 804, 0, 0, 1175},  {255, 560, 60, 80, 806, 0, 0, 1430},   {630, 200, 30, 30, 227, 0, 1800, 0}};
struct PaletteTable {
    const PaletteEntry* entries;
    int count;
};
constexpr PaletteTable kPalettes[5] = {{kPalette1, int(sizeof(kPalette1) / sizeof(kPalette1[0]))},
                                       {kPalette2, int(sizeof(kPalette2) / sizeof(kPalette2[0]))},
                                       {kPalette3, int(sizeof(kPalette3) / sizeof(kPalette3[0]))},
                                       {kPalette4, int(sizeof(kPalette4) / sizeof(kPalette4[0]))},
                                       {kPalette5, int(sizeof(kPalette5) / sizeof(kPalette5[0]))}};
static_assert(sizeof(kPalette1) / sizeof(kPalette1[0]) == 24);
static_assert(sizeof(kPalette2) / sizeof(kPalette2[0]) == 17);
static_assert(sizeof(kPalette3) / sizeof(kPalette3[0]) == 12);
static_assert(sizeof(kPalette4) / sizeof(kPalette4[0]) == 7);
static_assert(sizeof(kPalette5) / sizeof(kPalette5[0]) == 72);

// ---- Stone sheets (stones_NN, stones_gy): the 131 selectable rectangles ----
// Rows of equal blocks from the left edge, then two blocks that only set 6 offers.
struct StoneRow {
    int y, w, h, count, x0;
};
constexpr StoneRow kStoneSheetRows[] = {
    {0, 60, 60, 32, 0},    {60, 30, 30, 32, 0},    {60, 60, 30, 16, 960}, {90, 120, 90, 16, 0},
    {180, 120, 120, 16, 0}, {300, 240, 180, 8, 0},  {480, 300, 240, 6, 0}, {720, 1920, 30, 1, 0},
    {750, 1920, 60, 1, 0}, {810, 1920, 90, 1, 0}};
constexpr int kStoneSheetRects = 131;
constexpr Rect kStoneSheetSet6Only[2] = {{1140, 1020, 30, 60}, {1170, 990, 60, 90}};
constexpr int kStoneSheetSet6 = 6;
// Rectangle i (0-130) of the stone sheet layout.
constexpr Rect stoneSheetRect(int i) {
    for (const StoneRow& r : kStoneSheetRows) {
        if (i < r.count) return Rect{r.x0 + r.w * i, r.y, r.w, r.h};
        i -= r.count;
    }
    return kStoneSheetSet6Only[i];
}
constexpr int stoneSheetRowTotal() {
    int n = 0;
    for (const StoneRow& r : kStoneSheetRows) n += r.count;
    return n;
}
static_assert(stoneSheetRowTotal() + 2 == kStoneSheetRects);

// ---- Volcano crater animation of the play screen: vlcn ----
// 88 frames of 120 x 93, 16 to a row.
constexpr int kVolcanoFrames = 88;
constexpr int kVolcanoFramesPerRow = 16;
constexpr Rect volcanoFrame(int f) {
    return Rect{120 * (f % kVolcanoFramesPerRow), 93 * (f / kVolcanoFramesPerRow), 120, 93};
}

// ---- Scrolling text picture (myscrt): text rows and the two masks ----
constexpr Rect kScrollTextRows = {0, 0, 512, 1660};
constexpr Rect kScrollTopMask = {0, 1668, 512, 190};
constexpr Rect kScrollBottomMask = {0, 1858, 512, 190};

}  // namespace atlas
