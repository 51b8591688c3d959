// The picture generator: every picture of the installation is written as a
// PNG of the size the shared atlas table gives, every atlas rectangle lies
// inside its picture and has paint in it, the palette pictures of a sheet
// never overlap, blank.kzg is fully transparent and black.kzg opaque black,
// the selector's digits, the play menu and the loading notice look as they
// are drawn, Czech text renders, and painting a picture again gives the
// same bytes.
// One generation into a temporary folder serves the whole suite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/names/object_kinds.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/text_raster.h"
#include "tools/assetgen/assetgen.h"
#include "tools/assetgen/pictures.h"

namespace fs = std::filesystem;

namespace {

// Holds a decoded PNG as tightly packed rows. alpha() indexes with a fixed stride of 4 when there
// is an alpha channel and reports 255 when there is none, so such pictures count as fully opaque
// and fully painted.
struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;
    uint8_t alpha(int x, int y) const {
        return channels == 4 ? pixels[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] : 255;
    }
};

// Root of the one generated installation tree, set by SetUpTestSuite before generation and removed
// in TearDownTestSuite; every Pictures test reads files under it.
std::string gRoot;

// Runs fn with the working folder set to dir (pictures are written at
// installation paths relative to it).
template <class Fn>
void inFolder(const std::string& dir, Fn fn) {
    // The previous working folder is saved and put back after fn, because generation writes at
    // relative installation paths while the rest of the run expects the original folder.
    fs::path back = fs::current_path();
    fs::current_path(dir);
    fn();
    fs::current_path(back);
}

std::vector<uint8_t> bytesOf(const std::string& root, const char* installationPath) {
    std::vector<uint8_t> b;
    // Installation paths use backslashes; hostPath turns them into the host form before they are
    // joined under root.
    plat::readWholeFile((root + "/" + plat::hostPath(installationPath)).c_str(), b);
    return b;
}

bool decodeFile(const std::string& root, const char* path, Decoded& d) {
    std::vector<uint8_t> b = bytesOf(root, path);
    return decodePng(b.data(), b.size(), d.pixels, d.width, d.height, d.channels);
}

// PNG stores its header integers most significant byte first: bytes 0, 0, 7, 128 give 7 * 256 +
// 128 = 1920.
uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp replaces the six X characters in place and creates the folder, so the template
        // must be a writable array, not a string literal.
        char tmpl[] = "/tmp/kzpictures-XXXXXX";
        const char* made = mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        // An ASSERT inside a static set-up only returns from that function. gRoot is recorded
        // before generation so the teardown removes the folder whatever generation wrote into it.
        gRoot = made;
        inFolder(gRoot, [] { generatePictures(); });
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overload reports a failure in ec instead of throwing during teardown.
        fs::remove_all(gRoot, ec);
    }
};

// Where each atlas rectangle must lie and carry paint.
struct RectCase {
    // Installation path of the picture file, in the backslash form the picture table uses.
    std::string path;
    atlas::Rect rect;
    const char* what;
};

// The animation frames of machines, platforms and vanishing stones in the
// tile texture, in sequences whose neighbours must differ.
struct FrameRun {
    const char* what;
    std::vector<atlas::Rect> frames;
};
// Each run holds n rectangles from its builder, in frame order. Belts give six runs, one per
// direction and piece, and only vanishing variants 2 and 6 are listed. The same runs feed the
// paint, overlap and frame-difference tests.
std::vector<FrameRun> machineFrameRuns() {
    std::vector<FrameRun> runs;
    // rectOf is generic so each builder lambda keeps its own type; it is called right away for k =
    // 0 .. n - 1.
    auto run = [&](const char* what, int n, auto rectOf) {
        FrameRun r{what, {}};
        for (int k = 0; k < n; ++k) r.frames.push_back(rectOf(k));
        runs.push_back(r);
    };
    run("cart", atlas::kCartFrames, [](int k) { return atlas::cartFrame(k); });
    run("magnet on", atlas::kMagnetOnFrames, [](int k) { return atlas::magnetOnFrame(k); });
    run("magnet field", atlas::kMagnetFieldFrames, [](int k) { return atlas::magnetFieldFrame(k); });
    for (int dir = 0; dir < 2; ++dir)
        for (int piece = 0; piece < 3; ++piece)
            run("belt piece", atlas::kBeltFrames, [=](int k) { return atlas::beltPiece(dir, piece, k); });
    run("vanishing variant 2", atlas::kVanishFrames, [](int k) { return atlas::vanishFrame(2, k); });
    run("vanishing variant 6", atlas::kVanishFrames, [](int k) { return atlas::vanishFrame(6, k); });
    return runs;
}
// Single pictures of the machines that the game draws beside the palette's.
std::vector<atlas::Rect> machineStills() {
    // Cable and hook, then a 4 x 4 grid of platform body tiles and three track pieces in each of
    // two orientations: 2 + 16 + 6 = 24 rectangles.
    std::vector<atlas::Rect> v{atlas::kCraneCable, atlas::kCraneHook};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) v.push_back(atlas::platformBodyTile(c, r));
    for (int piece = 0; piece < 3; ++piece) {
        v.push_back(atlas::platformTrack(false, piece));
        v.push_back(atlas::platformTrack(true, piece));
    }
    return v;
}

// The pictures of the editor texture other than the palette panels: both
// top bars, the marks and the glyphs of the parameter marks.
struct EditorRect {
    atlas::Rect r;
    const char* what;
};
std::vector<EditorRect> editorTextureRectangles() {
    // Eleven named pictures followed by kMarkGlyphCount mark glyphs. The same list is checked for
    // paint and, together with the palette panels, for overlap.
    std::vector<EditorRect> v{{atlas::kEditorTopBar, "top bar"},
                              {atlas::kEditorTopBarCzLeft, "Czech top bar, left"},
                              {atlas::kEditorTopBarCzRight, "Czech top bar, right"},
                              {atlas::kEditorTopBarLocked, "locked level's bar"},
                              {atlas::kEditorTopBarLockedCz, "locked level's Czech bar"},
                              {atlas::kEditorLockPicture, "editor lock"},
                              {atlas::kMarkerTile, "fill marker"},
                              {atlas::kClearMarkerTile, "clear marker"},
                              {atlas::kEditorSwitchOn, "switch on"},
                              {atlas::kEditorSwitchOff, "switch off"},
                              {atlas::kLinkEndMark, "link end"}};
    for (int i = 0; i < atlas::kMarkGlyphCount; ++i) v.push_back({atlas::markGlyph(i), "mark glyph"});
    return v;
}

std::vector<RectCase> atlasRectangles() {
    // Pairs each rectangle with the picture file it is cut from. anim.kzg is the tile texture
    // shared by most machine, mark and cell pictures.
    std::vector<RectCase> v;
    const char* anim = "data\\graphic\\anim.kzg";
    for (const FrameRun& r : machineFrameRuns()) {
        // A vanishing stone's last frames are mostly gone by design.
        const size_t painted = std::string(r.what).rfind("vanishing", 0) == 0 ? r.frames.size() / 2 : r.frames.size();
        for (size_t k = 0; k < painted; ++k) v.push_back({anim, r.frames[k], r.what});
    }
    for (const atlas::Rect& r : machineStills()) v.push_back({anim, r, "machine picture"});
    // Cell values 1 to 7 are checked; entry 0 of the tile table is skipped.
    for (int value = 1; value <= 7; ++value) v.push_back({anim, atlas::kAnimCellTiles[value], "cell tile"});
    v.push_back({anim, atlas::kLoadingNotice, "loading notice"});
    v.push_back({anim, atlas::kLoadingNoticeCz, "Czech loading notice"});
    for (const atlas::Rect& r : atlas::kOptionMarks) v.push_back({anim, r, "option mark"});
    v.push_back({anim, atlas::kCheckMark, "check mark"});
    for (const atlas::Rect& r : atlas::kCharacterTiles) v.push_back({anim, r, "character tile"});
    for (int variant = 0; variant < 4; ++variant) {
        v.push_back({anim, atlas::leverPicture(variant, false), "lever"});
        v.push_back({anim, atlas::leverPicture(variant, true), "lever"});
    }
    for (int k = 0; k < 8; ++k) {
        v.push_back({anim, atlas::teleportPicture(false, k), "teleport"});
        v.push_back({anim, atlas::teleportPicture(true, k), "beam teleport"});
    }
    for (const atlas::Rect& r : {atlas::kLockMark, atlas::kLockMarkSolved, atlas::kPushCtrlIndicator, atlas::kSparkle,
                                 atlas::kShot, atlas::kItemPicture})
        v.push_back({anim, r, "mark"});
    v.push_back({"data\\graphic\\anim_s5.kzg", atlas::kExitPicture, "exit"});
    for (int type = 0; type < atlas::kBirdKinds; ++type)
        for (int f = 0; f < atlas::kBirdFrames; ++f) v.push_back({anim, atlas::birdFrame(type, f), "bird"});
    // Only the first half of each crumble sequence is checked for paint; the tile-texture overlap
    // test takes all of its frames.
    for (int value : {2, 3, 7})
        for (int k = 0; k < atlas::kCrumbleFrames / 2; ++k) v.push_back({anim, atlas::crumbleFrame(value, k), "crumble frame"});
    for (int f = 0; f < atlas::kVolcanoFrames; ++f)
        v.push_back({"data\\graphic\\vlcn.kzg", atlas::volcanoFrame(f), "volcano frame"});
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i) {
            const atlas::PaletteEntry& e = t.entries[i];
            if (e.kind == kKindSlidingPlatform) continue;  // platforms show the level picture, not an atlas picture
            // Each palette entry is checked at the same rectangle in both sheet files its kind
            // maps to: the false flag gives one file, and true gives the one labelled night.
            v.push_back({atlas::sheetFile(atlas::sheetOfKind(e.kind), false), atlas::Rect{e.picX, e.picY, e.w, e.h},
                         "palette picture"});
            v.push_back({atlas::sheetFile(atlas::sheetOfKind(e.kind), true), atlas::Rect{e.picX, e.picY, e.w, e.h},
                         "night palette picture"});
        }
    for (int f = 0; f < atlas::kMenuStripFrames; ++f)
        v.push_back({"data\\graphic\\anim_s.kzg", atlas::menuStripFrame(f), "menu strip frame"});
    v.push_back({"data\\graphic\\anim_s4.kzg", atlas::kMenuStripOverlay, "menu strip overlay"});
    const char* ui = "data\\graphic\\level_counter.kzg";
    v.push_back({ui, atlas::kPointer, "pointer"});
    for (int f = 0; f < atlas::kClickBurstFrames; ++f) v.push_back({ui, atlas::clickBurstFrame(f), "click burst"});
    for (int d = 0; d < 10; ++d) v.push_back({ui, atlas::digit(d), "digit"});
    for (const atlas::Rect& r : {atlas::kHudPanelNarrow, atlas::kHudPanelWide, atlas::kHudPanelNarrowTwo, atlas::kHudPanelWideTwo})
        v.push_back({ui, r, "HUD panel"});
    v.push_back({ui, atlas::kDialogButton, "dialog button"});
    v.push_back({ui, atlas::kDialogButtonHot, "dialog button"});
    v.push_back({ui, atlas::kDialogPanel, "dialog panel"});
    for (const atlas::Rect& r : atlas::kLoadingProgressCells) v.push_back({"data\\graphic\\loadingp.kzg", r, "progress"});
    // Index 0 builds the _en file names and 1 the _cz ones, so the same rectangles must hold in
    // both languages.
    for (int lang = 0; lang < 2; ++lang) {
        std::string l = lang ? "cz" : "en";
        std::string menue = "data\\graphic\\menue_" + l + ".kzg", menup = "data\\graphic\\menup_" + l + ".kzg";
        std::string gmenu = "data\\graphic\\gmenu_" + l + ".kzg", ginfo = "data\\graphic\\ginfo_" + l + ".kzg";
        for (int i = 0; i < atlas::kMenuItems; ++i) {
            v.push_back({menue, atlas::menuBand(i), "menu item"});
            v.push_back({menup, atlas::menuBand(i), "menu band"});
        }
        v.push_back({gmenu, atlas::kPlayMenuNormal, "play menu"});
        v.push_back({gmenu, atlas::kPlayMenuFailure, "failure menu"});
        v.push_back({gmenu, atlas::kSoundPanel, "sound panel"});
        v.push_back({gmenu, atlas::kPlayMenuHighlightContinue, "highlight"});
        v.push_back({gmenu, atlas::kSoundKnob, "knob"});
        v.push_back({gmenu, atlas::kPlayCursor, "cursor"});
        v.push_back({gmenu, atlas::kPlayMenuHighlightRestart, "highlight"});
        v.push_back({gmenu, atlas::kPlayMenuHighlightMainMenu, "highlight"});
        for (const atlas::BannerCell& b : atlas::kBannerCells) v.push_back({ginfo, b.rect, "banner"});
    }
    for (int m = 0; m < atlas::kDisplayModeRows; ++m)
        v.push_back({"data\\graphic\\resmenu.kzg", atlas::displayModeRow(m), "display mode row"});
    v.push_back({"data\\graphic\\resmenu.kzg", atlas::kDisplayTestButton, "display test button"});
    for (const atlas::PalettePanel& p : atlas::kPalettePanels)
        v.push_back({"data\\graphic\\editor_textures.kzg", p.panel, "palette panel"});
    for (const EditorRect& e : editorTextureRectangles()) v.push_back({"data\\graphic\\editor_textures.kzg", e.r, e.what});
    for (int i = 0; i < atlas::kStoneSheetRects; ++i)
        v.push_back({"data\\graphic\\stones_06.kzg", atlas::stoneSheetRect(i), "stone sheet block"});
    v.push_back({"data\\graphic\\help.kzg", atlas::kHelpBackground, "help background"});
    v.push_back({"data\\graphic\\myscrt_cz.kzg", atlas::kScrollTopMask, "scroll mask"});
    v.push_back({"data\\graphic\\animp_b.kzg", atlas::kCharacterStanding, "standing character"});
    // Only column 7 of each character row is checked.
    for (int row = 0; row < atlas::kCharacterRows; ++row)
        v.push_back({"data\\graphic\\animp_g_g.kzg", atlas::characterFrame(row, 7), "character frame"});
    return v;
}

// Twenty-four bytes cover the 8-byte signature and the first chunk's 4-byte length and 4-byte
// type, then the width at offset 16 and the height at 20. ASSERT stops the test at the first file
// too short to hold them.
TEST_F(Pictures, EveryListedFileIsAPngOfItsSize) {
    for (const atlas::PictureFile& f : atlas::kPictureFiles) {
        std::vector<uint8_t> b = bytesOf(gRoot, f.path);
        ASSERT_GE(b.size(), 24u) << f.path;
        static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        EXPECT_EQ(0, std::memcmp(b.data(), kSignature, 8)) << f.path;
        EXPECT_EQ(0, std::memcmp(b.data() + 12, "IHDR", 4)) << f.path;
        EXPECT_EQ(bigEndian(b.data() + 16), uint32_t(f.width)) << f.path;
        EXPECT_EQ(bigEndian(b.data() + 20), uint32_t(f.height)) << f.path;
    }
}

// Each file found must be listed, and the count must equal the number of distinct listed paths.
// Together these prove that every listed file was written and nothing else.
TEST_F(Pictures, NoPictureIsWrittenOutsideTheTable) {
    std::set<std::string> listed;
    for (const atlas::PictureFile& f : atlas::kPictureFiles) listed.insert(plat::hostPath(f.path));
    size_t seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(gRoot)) {
        if (!e.is_regular_file()) continue;
        // relative() yields the host form with slashes, which matches the hostPath entries in
        // listed.
        std::string rel = fs::relative(e.path(), gRoot).string();
        EXPECT_TRUE(listed.count(rel)) << rel;
        ++seen;
    }
    EXPECT_EQ(seen, listed.size());
}

TEST_F(Pictures, AtlasRectanglesLieInsideAndArePainted) {
    // Each file is decoded once and kept by path for the later rectangles of the same file.
    std::map<std::string, Decoded> cache;
    for (const RectCase& rc : atlasRectangles()) {
        atlas::PictureFile f = pics::pictureFile(rc.path);
        // The table's size bounds the rectangle, so the test stops at a path whose table width is
        // not positive.
        ASSERT_GT(f.width, 0) << rc.path;
        const atlas::Rect& r = rc.rect;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.right() <= f.width && r.bottom() <= f.height)
            << rc.what << " (" << r.x << ", " << r.y << ") in " << rc.path;
        if (!cache.count(rc.path)) {
            ASSERT_TRUE(decodeFile(gRoot, rc.path.c_str(), cache[rc.path])) << rc.path;
        }
        const Decoded& d = cache[rc.path];
        int painted = 0;
        // Both loops also stop at the decoded size, so a rectangle past the edge is reported by
        // the bounds check above instead of being read outside the pixels.
        for (int y = r.y; y < r.bottom() && y < d.height; ++y)
            for (int x = r.x; x < r.right() && x < d.width; ++x) painted += d.alpha(x, y) > 0;
        // At least a tenth of every picture carries paint.
        EXPECT_GE(painted * 10, r.w * r.h) << rc.what << " (" << r.x << ", " << r.y << ") in " << rc.path;
    }
}

TEST_F(Pictures, PalettePicturesOfOneSheetDoNotOverlap) {
    struct Placed {
        atlas::Sheet sheet;
        atlas::Rect r;
        int kind;
    };
    std::vector<Placed> placed;
    // Every palette entry except sliding platforms is collected with the sheet its kind is drawn
    // from.
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i) {
            const atlas::PaletteEntry& e = t.entries[i];
            if (e.kind == kKindSlidingPlatform) continue;
            placed.push_back({atlas::sheetOfKind(e.kind), atlas::Rect{e.picX, e.picY, e.w, e.h}, e.kind});
        }
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            const Placed &p = placed[a], &q = placed[b];
            // Entries with the same top-left corner count as one picture offered in several
            // palettes and are not compared.
            if (p.sheet != q.sheet || (p.r.x == q.r.x && p.r.y == q.r.y)) continue;
            // The rope tile (960, 223) reaches into the floor plate's
            // cell (960, 240): the rope is painted in the upper part, the plate
            // at the bottom of its cell, so the two pictures never meet.
            if ((p.kind == kPaintRope && q.kind == kKindPressurePlate) || (p.kind == kKindPressurePlate && q.kind == kPaintRope))
                continue;
            // Kinds 600 and 601 share a two-pixel sliver that neither paints.
            int w = std::min(p.r.right(), q.r.right()) - std::max(p.r.x, q.r.x);
            int h = std::min(p.r.bottom(), q.r.bottom()) - std::max(p.r.y, q.r.y);
            // w and h are the shared width and height and are negative when the rectangles are
            // apart. A shared strip up to two pixels wide or tall passes: right edges 962 and 1020
            // against left edges 900 and 960 give w = 962 - 960 = 2.
            bool overlap = w > 2 && h > 2;
            EXPECT_FALSE(overlap) << "kinds " << p.kind << " and " << q.kind;
        }
}

TEST_F(Pictures, PicturesOfTheTileTextureDoNotOverlap) {
    struct Named {
        atlas::Rect r;
        const char* what;
    };
    std::vector<Named> all;
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i) {
            const atlas::PaletteEntry& e = t.entries[i];
            // Only pictures of the tile texture take part. Ropes are left out as well as
            // platforms, and the sheet test above allows the rope's reach into the plate cell.
            if (e.kind != kKindSlidingPlatform && e.kind != kPaintRope && atlas::sheetOfKind(e.kind) == atlas::Sheet::Anim)
                all.push_back({atlas::Rect{e.picX, e.picY, e.w, e.h}, "palette picture"});
        }
    // Unlike the paint check, all crumble frames of each value are included here.
    for (int v : {2, 3, 7})
        for (int k = 0; k < atlas::kCrumbleFrames; ++k) all.push_back({atlas::crumbleFrame(v, k), "crumble frame"});
    for (int v = 0; v < 4; ++v) {
        all.push_back({atlas::leverPicture(v, false), "lever"});
        all.push_back({atlas::leverPicture(v, true), "lever"});
    }
    // Plate pictures for variants 3 to 6, four values each.
    for (int v = 3; v <= 6; ++v)
        for (int value = 0; value < 4; ++value) all.push_back({atlas::platePicture(v, value), "plate"});
    for (int k = 0; k < 8; ++k) {
        all.push_back({atlas::teleportPicture(false, k), "teleport"});
        all.push_back({atlas::teleportPicture(true, k), "beam teleport"});
    }
    for (const atlas::Rect& r : atlas::kOptionMarks) all.push_back({r, "option mark"});
    const Named marks[] = {{atlas::kLoadingNotice, "loading notice"},  {atlas::kLoadingNoticeCz, "Czech loading notice"},
                           {atlas::kCheckMark, "check mark"},
                           {atlas::kLockMark, "lock mark"},            {atlas::kLockMarkSolved, "solved lock mark"},
                           {atlas::kPushCtrlIndicator, "push indicator"},
                           {atlas::kSparkle, "sparkle"},               {atlas::kShot, "shot"}};
    for (const Named& m : marks) all.push_back(m);
    for (int type = 0; type < atlas::kBirdKinds; ++type)
        for (int f = 0; f < atlas::kBirdFrames; ++f) all.push_back({atlas::birdFrame(type, f), "bird"});
    for (const FrameRun& r : machineFrameRuns())
        for (const atlas::Rect& f : r.frames) all.push_back({f, r.what});
    for (const atlas::Rect& r : machineStills()) all.push_back({r, "machine picture"});
    // Pairs are compared for strict overlap with no tolerance, so even one shared pixel fails.
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const atlas::Rect &p = all[a].r, &q = all[b].r;
            if (p.x == q.x && p.y == q.y) continue;  // the same picture named twice
            bool overlap = p.x < q.right() && q.x < p.right() && p.y < q.bottom() && q.y < p.bottom();
            EXPECT_FALSE(overlap) << all[a].what << " (" << p.x << ", " << p.y << ") and " << all[b].what << " (" << q.x
                                  << ", " << q.y << ")";
        }
}

// Counts the pixels of two rectangles of one picture that differ.
int differingPixels(const Decoded& d, const atlas::Rect& a, const atlas::Rect& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const size_t pa = (size_t(a.y + y) * size_t(d.width) + size_t(a.x + x)) * size_t(d.channels);
            const size_t pb = (size_t(b.y + y) * size_t(d.width) + size_t(b.x + x)) * size_t(d.channels);
            n += std::memcmp(&d.pixels[pa], &d.pixels[pb], size_t(d.channels)) != 0;
        }
    return n;
}

// Pixels of a rectangle that are more than half opaque.
int solidPixels(const Decoded& d, const atlas::Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) n += d.alpha(x, y) > 128;
    return n;
}

TEST_F(Pictures, MachineVanishingAndBreakingFramesMoveFromFrameToFrame) {
    Decoded d;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\anim.kzg", d));
    for (const FrameRun& r : machineFrameRuns()) {
        SCOPED_TRACE(r.what);
        for (size_t k = 0; k + 1 < r.frames.size(); ++k) {
            // Neighbouring frames differ by more than a few stray pixels.
            EXPECT_GT(differingPixels(d, r.frames[k], r.frames[k + 1]), 20) << "frames " << k << " and " << k + 1;
        }
    }
    // Vanishing stones lose their body over the frames.
    for (int variant : {2, 6}) {
        // The first frame must be more than three quarters solid over 60 x 60 = 3600 pixels, i.e.
        // above 2700, and the last frame under a third of the first.
        const int first = solidPixels(d, atlas::vanishFrame(variant, 0));
        const int last = solidPixels(d, atlas::vanishFrame(variant, atlas::kVanishFrames - 1));
        EXPECT_GT(first, 60 * 60 * 3 / 4) << variant;
        EXPECT_LT(last * 3, first) << variant;
    }
    // A brittle stone (variant 3) breaks down its column of pictures and
    // ends in fragments: far less body than its resting picture.
    const atlas::Rect brittleFirst = atlas::stoneCell(15, 8), brittleLast = atlas::stoneCell(15, 11);
    EXPECT_LT(solidPixels(d, brittleLast) * 2, solidPixels(d, brittleFirst));
    // The magnet switched on is another picture than the magnet off (the
    // palette's), and a belt's two directions are different pictures.
    const atlas::PaletteEntry* magnet = nullptr;
    for (const atlas::PaletteTable& t : atlas::kPalettes)
        for (int i = 0; i < t.count; ++i)
            if (t.entries[i].kind == kKindMagnet) magnet = &t.entries[i];
    ASSERT_NE(magnet, nullptr);
    EXPECT_GT(differingPixels(d, atlas::Rect{magnet->picX, magnet->picY, magnet->w, magnet->h}, atlas::magnetOnFrame(0)),
              200);
    for (int piece = 0; piece < 3; ++piece)
        EXPECT_GT(differingPixels(d, atlas::beltPiece(0, piece, 1), atlas::beltPiece(1, piece, 1)), 10) << piece;
}

TEST_F(Pictures, StoneSheetLayoutHas131SeparateBlocks) {
    // The block count is fixed. Each block's position and size must be multiples of 30, lie inside
    // 1920 x 1080, and share no pixel with any other block.
    ASSERT_EQ(atlas::kStoneSheetRects, 131);
    for (int i = 0; i < atlas::kStoneSheetRects; ++i) {
        atlas::Rect a = atlas::stoneSheetRect(i);
        // Adding the four remainders tests them all at once for coordinates and sizes that are not
        // negative.
        EXPECT_EQ(a.x % 30 + a.y % 30 + a.w % 30 + a.h % 30, 0) << i;
        EXPECT_LE(a.right(), 1920);
        EXPECT_LE(a.bottom(), 1080);
        for (int j = i + 1; j < atlas::kStoneSheetRects; ++j) {
            atlas::Rect b = atlas::stoneSheetRect(j);
            EXPECT_FALSE(a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom()) << i << " " << j;
        }
    }
    // The two blocks only set 6 offers sit at their fixed corners.
    EXPECT_EQ(atlas::stoneSheetRect(129).x, 1140);
    EXPECT_EQ(atlas::stoneSheetRect(129).y, 1020);
    EXPECT_EQ(atlas::stoneSheetRect(130).x, 1170);
    EXPECT_EQ(atlas::stoneSheetRect(130).y, 990);
}

TEST_F(Pictures, BlankIsTransparentAndSmallAndBlackIsOpaqueBlack) {
    Decoded blank, black;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\blank.kzg", blank));
    ASSERT_EQ(blank.channels, 4);
    // Every alpha byte of blank must be zero, and the 64 KiB cap keeps the fully transparent file
    // small.
    for (size_t i = 3; i < blank.pixels.size(); i += 4) ASSERT_EQ(blank.pixels[i], 0) << i / 4;
    EXPECT_LT(bytesOf(gRoot, "data\\graphic\\blank.kzg").size(), 64u * 1024u);
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\black.kzg", black));
    // Stepping by the channel count handles both RGB and RGBA files: the colour must be zero, and
    // alpha, where present, fully opaque.
    for (size_t i = 0; i < black.pixels.size(); i += size_t(black.channels)) {
        ASSERT_EQ(black.pixels[i] | black.pixels[i + 1] | black.pixels[i + 2], 0) << i;
        if (black.channels == 4) {
            ASSERT_EQ(black.pixels[i + 3], 255) << i;
        }
    }
}

TEST_F(Pictures, LanguageVersionsDiffer) {
    const char* pairs[][2] = {{"data\\graphic\\menue_en.kzg", "data\\graphic\\menue_cz.kzg"},
                              {"data\\graphic\\gmenu_en.kzg", "data\\graphic\\gmenu_cz.kzg"},
                              {"data\\graphic\\ginfo_en.kzg", "data\\graphic\\ginfo_cz.kzg"},
                              {"data\\graphic\\mh_en.kzg", "data\\graphic\\mh_cz.kzg"}};
    // Whole files are compared, English against Czech, so a difference anywhere counts.
    for (const auto& p : pairs) EXPECT_NE(bytesOf(gRoot, p[0]), bytesOf(gRoot, p[1])) << p[0];
}

// The selector draws a number's digit cells 50 pixels apart (40 after a
// "1"); the digits' ink must close up to a narrow gap at every number, not
// fall apart into "2 0".
TEST_F(Pictures, SelectorNumbersKeepTheirDigitsTogether) {
    Decoded d;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\level_counter.kzg", d));
    // Columns of each digit's cell that carry solid ink.
    int inkLeft[10], inkRight[10];
    for (int digit = 0; digit < 10; ++digit) {
        const atlas::Rect r = atlas::digit(digit);
        inkLeft[digit] = r.w, inkRight[digit] = -1;
        for (int x = 0; x < r.w; ++x)
            for (int y = 0; y < r.h; ++y)
                if (d.alpha(r.x + x, r.y + y) >= 128) {
                    inkLeft[digit] = std::min(inkLeft[digit], x);
                    inkRight[digit] = std::max(inkRight[digit], x);
                }
        ASSERT_GE(inkRight[digit], 0) << digit << " has ink";
    }
    // Numbers 10 to 100 cover every two-digit number and 100 with its three digits.
    for (int number = 10; number <= 100; ++number) {
        const SelectorDigits s = selectorDigits(number);
        for (int k = 0; k + 1 < s.count; ++k) {
            // gap counts the empty columns between one digit's last ink column and the next
            // digit's first. Digits placed at x 0 and 50, with ink ending at column 38 and
            // starting at column 4, give 54 - 39 = 15, which fails the limit of 8.
            const int gap = (s.x[k + 1] + inkLeft[s.digit[k + 1]]) - (s.x[k] + inkRight[s.digit[k]] + 1);
            EXPECT_GE(gap, 1) << number << ": digits " << k << " and " << k + 1 << " touch";
            EXPECT_LE(gap, 8) << number << ": gap between digits " << k << " and " << k + 1;
        }
    }
}

// A highlighted play menu item is drawn over the plain one; any paint on the
// edges of its picture would show as a hard-edged box around the button.
TEST_F(Pictures, PlayMenuHighlightsFadeOutBeforeTheirEdges) {
    const atlas::Rect highlights[] = {atlas::kPlayMenuHighlightContinue, atlas::kPlayMenuHighlightRestart,
                                      atlas::kPlayMenuHighlightMainMenu};
    for (const char* path : {"data\\graphic\\gmenu_en.kzg", "data\\graphic\\gmenu_cz.kzg"}) {
        Decoded d;
        ASSERT_TRUE(decodeFile(gRoot, path, d)) << path;
        for (const atlas::Rect& r : highlights) {
            int edgePaint = 0;
            // Sums alpha along the top and bottom rows and the left and right columns. Corners
            // count twice, which is harmless because the sum must be zero.
            for (int x = r.x; x < r.right(); ++x) edgePaint += d.alpha(x, r.y) + d.alpha(x, r.bottom() - 1);
            for (int y = r.y; y < r.bottom(); ++y) edgePaint += d.alpha(r.x, y) + d.alpha(r.right() - 1, y);
            EXPECT_EQ(edgePaint, 0) << path << " highlight at " << r.x << "," << r.y;
            // The centre must be fully opaque, so an empty highlight cannot pass the edge check.
            EXPECT_EQ(d.alpha(r.x + r.w / 2, r.y + r.h / 2), 255) << path << ": the lit button";
        }
    }
}

// The play clock runs while the play menu is open: its title must not say
// that the game is paused, in either language.
TEST_F(Pictures, PlayMenuTitlePromisesNoPause) {
    for (int lang = 0; lang < 2; ++lang) {
        std::string title = pics::kPlayMenuTitle[lang];
        // The cast through unsigned char hands UTF-8 bytes above 127 to tolower as valid values;
        // the lowered title is then searched for both stems.
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_EQ(title.find("paus"), std::string::npos) << title;
        EXPECT_EQ(title.find("pozastav"), std::string::npos) << title;
        EXPECT_FALSE(title.empty());
    }
}

// Each language has its own loading notice in the tile texture.
TEST_F(Pictures, LoadingNoticeHasOneVersionPerLanguage) {
    Decoded d;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\anim.kzg", d));
    // The notices are compared over the English notice's size, and more than 500 pixels must
    // differ.
    EXPECT_GT(differingPixels(d, atlas::kLoadingNotice, atlas::kLoadingNoticeCz), 500);
}

TEST_F(Pictures, PaintingAgainGivesTheSameBytes) {
    // Painted one at a time here, on several threads in the suite's run.
    const char* again[] = {"data\\graphic\\anim.kzg", "data\\graphic\\anim_s.kzg", "data\\graphic\\menue_cz.kzg",
                           "data\\graphic\\stones_06.kzg", "data\\graphic\\bks_8.kzg", "data\\graphic\\editor_textures.kzg"};
    // A second tree receives only these files, each painted on its own through generatePicture.
    char tmpl[] = "/tmp/kzpictures2-XXXXXX";
    const char* made = mkdtemp(tmpl);
    ASSERT_NE(made, nullptr);
    std::string second = made;
    // Shared pictures (atlases, backdrops) are painted afresh too.
    pics::forgetSharedPictures();
    inFolder(second, [&] {
        for (const char* p : again) EXPECT_TRUE(pics::generatePicture(p)) << p;
    });
    // Each repainted file must match the suite's copy byte for byte, PNG encoding included.
    for (const char* p : again) EXPECT_EQ(bytesOf(gRoot, p), bytesOf(second, p)) << p;
    std::error_code ec;
    fs::remove_all(second, ec);
}

TEST(TextRaster, CzechLettersRenderAsTheirOwnGlyphs) {
    // The font is read from this fixed host path, so the test needs that font installed.
    const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const char* pairs[][2] = {{"ě", "e"}, {"š", "s"}, {"č", "c"}, {"ř", "r"}, {"ž", "z"}, {"ý", "y"}, {"ů", "u"}};
    for (const auto& p : pairs) {
        plat::TextMask accented, plain;
        ASSERT_TRUE(plat::renderTextMask(font, 40, p[0], accented)) << p[0];
        ASSERT_TRUE(plat::renderTextMask(font, 40, p[1], plain)) << p[1];
        ASSERT_EQ(accented.coverage.size(), size_t(accented.width) * size_t(accented.height));
        long inkA = 0, inkP = 0;
        for (uint8_t v : accented.coverage) inkA += v;
        for (uint8_t v : plain.coverage) inkP += v;
        // The diacritic adds ink to the same base letter.
        EXPECT_GT(inkA, inkP) << p[0];
    }
    plat::TextMask none;
    // renderTextMask must fail both for an empty string and for a font file that does not exist.
    EXPECT_FALSE(plat::renderTextMask(font, 40, "", none));
    EXPECT_FALSE(plat::renderTextMask("/nonexistent.ttf", 40, "x", none));
}

}  // namespace

TEST_F(Pictures, EditorTexturePicturesDoNotOverlap) {
    // The editor pictures and palette panels share one texture and must not share a pixel. Unlike
    // the tile-texture test, no pair is skipped, even at equal corners.
    std::vector<EditorRect> all = editorTextureRectangles();
    for (const atlas::PalettePanel& p : atlas::kPalettePanels) all.push_back({p.panel, "palette panel"});
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const atlas::Rect &p = all[a].r, &q = all[b].r;
            const bool overlap = p.x < q.right() && q.x < p.right() && p.y < q.bottom() && q.y < p.bottom();
            EXPECT_FALSE(overlap) << all[a].what << " (" << p.x << ", " << p.y << ") and " << all[b].what << " ("
                                  << q.x << ", " << q.y << ")";
        }
}

TEST_F(Pictures, EditorTopBarLabelsDifferBetweenLanguagesAndKeepTheButtons) {
    Decoded d;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\editor_textures.kzg", d));
    // Each button's label area differs; the bar's plain stretch between the
    // properties and lock buttons is the same in both languages.
    struct Button {
        int left, right;
    };
    // Each pair gives the first and last column of one button on the English bar. Buttons from
    // kEditorBarSplit onward are found in the right Czech piece shifted left by the split; the
    // others are in the left piece.
    for (const Button b : {Button{0, 129}, Button{130, 234}, Button{235, 344}, Button{345, 464}, Button{465, 659},
                           Button{660, 794}, Button{795, 974}, Button{975, 1149}, Button{1180, 1309}, Button{1775, 1919}}) {
        SCOPED_TRACE(b.left);
        const bool right = b.left >= atlas::kEditorBarSplit;
        // The label area keeps 4 pixels off each side and spans rows 6 to 23; for example, button
        // 130..234 gives x 134 and width 96.
        const atlas::Rect en{b.left + 4, 6, b.right - b.left - 8, 18};
        const atlas::Rect piece = right ? atlas::kEditorTopBarCzRight : atlas::kEditorTopBarCzLeft;
        const int shift = right ? atlas::kEditorBarSplit : 0;
        const atlas::Rect cz{piece.x + b.left - shift + 4, piece.y + 6, en.w, en.h};
        // More than a twentieth of the label's pixels must differ between the languages.
        EXPECT_GT(differingPixels(d, en, cz), en.w * en.h / 20);
    }
    // Columns 1152 to 1177 of the English bar and the same columns of the left Czech piece must be
    // identical.
    const atlas::Rect gapEn{1152, 0, 26, 30}, gapCz{atlas::kEditorTopBarCzLeft.x + 1152, atlas::kEditorTopBarCzLeft.y, 26, 30};
    EXPECT_EQ(differingPixels(d, gapEn, gapCz), 0);
    // The locked level's bar: test play as on the full bar, then properties.
    for (int lang = 0; lang < 2; ++lang) {
        SCOPED_TRACE(lang);
        const atlas::Rect reduced = lang ? atlas::kEditorTopBarLockedCz : atlas::kEditorTopBarLocked;
        const atlas::Rect full = lang ? atlas::kEditorTopBarCzLeft : atlas::kEditorTopBar;
        // The first 128 x 28 pixels of the locked bar must match the full bar of the same language
        // exactly.
        EXPECT_EQ(differingPixels(d, atlas::Rect{reduced.x, reduced.y, 128, 28}, atlas::Rect{full.x, full.y, 128, 28}), 0);
        const atlas::Rect properties{reduced.x + 134, reduced.y + 6, 166, 18};
        const atlas::Rect links{full.x + 134, full.y + 6, 166, 18};
        // Where the locked bar has its properties label, the full bar shows other pixels at the
        // same offset, and more than a twentieth of them must differ.
        EXPECT_GT(differingPixels(d, properties, links), properties.w * properties.h / 20);
    }
    const atlas::Rect en = atlas::kEditorTopBarLocked, cz = atlas::kEditorTopBarLockedCz;
    // The English and Czech locked bars must differ in more than 300 pixels of a 297 x 18 label
    // strip.
    EXPECT_GT(differingPixels(d, atlas::Rect{en.x + 4, en.y + 6, 297, 18}, atlas::Rect{cz.x + 4, cz.y + 6, 297, 18}), 300);
}

TEST_F(Pictures, EditorPalettePanelsShowThePicturesPlayDraws) {
    Decoded editor;
    ASSERT_TRUE(decodeFile(gRoot, "data\\graphic\\editor_textures.kzg", editor));
    ASSERT_EQ(editor.channels, 4);
    std::map<std::string, Decoded> sheets;
    // Panels and palette tables are paired by index for the first five palettes, and pictures come
    // from the sheet file chosen with the false flag.
    for (int p = 0; p < 5; ++p) {
        const atlas::PalettePanel& panel = atlas::kPalettePanels[p];
        const atlas::PaletteTable& t = atlas::kPalettes[p];
        for (int i = 0; i < t.count; ++i) {
            const atlas::PaletteEntry& e = t.entries[i];
            if (e.kind == kKindSlidingPlatform) continue;   // cut from the level picture in play
            SCOPED_TRACE(testing::Message() << "palette " << p + 1 << " kind " << e.kind << " variant " << e.variant);
            const std::string sheet = atlas::sheetFile(atlas::sheetOfKind(e.kind), false);
            if (!sheets.count(sheet)) {
                ASSERT_TRUE(decodeFile(gRoot, sheet.c_str(), sheets[sheet]));
            }
            const Decoded& s = sheets[sheet];
            // Where the sheet's picture is opaque, the panel shows exactly its
            // pixel (elsewhere it is blended over the panel).
            int opaque = 0, same = 0;
            for (int y = 0; y < e.h; ++y)
                for (int x = 0; x < e.w; ++x) {
                    // Only fully opaque sheet pixels are compared, since the rest are blended over
                    // the panel.
                    if (s.alpha(e.picX + x, e.picY + y) != 255) continue;
                    ++opaque;
                    const size_t ps = (size_t(e.picY + y) * size_t(s.width) + size_t(e.picX + x)) * 4;
                    // The panel pixel lies at the panel's origin, plus the entry's own offset e.x,
                    // e.y within it, plus the pixel's position in the picture.
                    const size_t pe = (size_t(panel.panel.y + e.y + y) * size_t(editor.width) + size_t(panel.panel.x + e.x + x)) * 4;
                    same += std::memcmp(&s.pixels[ps], &editor.pixels[pe], 4) == 0;
                }
            // (That each picture carries paint is AtlasRectanglesLieInsideAndArePainted.)
            EXPECT_EQ(same, opaque);
        }
    }
}
