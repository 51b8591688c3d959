// The editor screen with the real pictures of the installation, painted by
// the picture generator into a temporary folder: a shipped level with each
// palette open, in link mode and while linking, holding a stone, with the
// wall rectangle, and locked, in both languages. Every frame is also
// written as a PNG to /tmp/kz-editor-look/ for a person to look at. The
// checks: the lock shows only on a locked level, the top bar reads
// differently in the two languages, and the object under the mouse changes
// from frame to frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/editor/editor_draw.h"
#include "game/level/level_text.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/video.h"
#include "tests/play_fixture.h"
#include "tools/assetgen/pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kShotFolder = "/tmp/kz-editor-look";
constexpr const char* kEditorTextureFile = "data\\graphic\\editor_textures.kzg";
constexpr int kLevel = 19;
constexpr int kGate = 11, kPlate = 10;

std::string gRoot;

struct Slot {
    plat::Texture GraphicsState::*slot;
    const char* path;
};
const Slot kSlots[] = {
    {&GraphicsState::anim, "data\\graphic\\anim.kzg"},         {&GraphicsState::animS, "data\\graphic\\anim_s.kzg"},
    {&GraphicsState::animS2, "data\\graphic\\anim_s2.kzg"},    {&GraphicsState::animS3, "data\\graphic\\anim_s3.kzg"},
    {&GraphicsState::animS4, "data\\graphic\\anim_s4.kzg"},    {&GraphicsState::animS5, "data\\graphic\\anim_s5.kzg"},
    {&GraphicsState::grid, "data\\graphic\\rastr.kzg"},       {&GraphicsState::interfaceAtlas, "data\\graphic\\level_counter.kzg"},
};

class EditorLook : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/kzeditorlook-XXXXXX";
        const char* made = mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        gRoot = made;
        const fs::path back = fs::current_path();
        fs::current_path(gRoot);
        for (const Slot& s : kSlots) ASSERT_TRUE(pics::generatePicture(s.path)) << s.path;
        ASSERT_TRUE(pics::generatePicture(kEditorTextureFile));
        fs::current_path(back);
        fs::create_directories(kShotFolder);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(gRoot, ec);
    }
    void SetUp() override {
        g = State{};
        plat::DesktopInfo desktop;
        ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Headless, "editor look", desktop));
        ASSERT_TRUE(plat::createBackBuffer(1920, 1080));
        for (const Slot& s : kSlots)
            ASSERT_TRUE(plat::loadTextureFile(g.gfx.*s.slot, (gRoot + "/" + plat::hostPath(s.path)).c_str())) << s.path;
        ASSERT_TRUE(plat::loadTextureFile(g.gfx.editorTexture, (gRoot + "/" + plat::hostPath(kEditorTextureFile)).c_str()));
        g.gfx.verticalOffset = 0.0f;
        std::string error;
        ASSERT_TRUE(importLevelText(shippedLevelText("20.txt"), kLevel, error)) << error;
        g.editor.editedLevel = kLevel;
        g.editor.editorMode = kEditorPointing;
        g.editor.barVisible = 1;
        g.settings.language = 0;
    }
    void TearDown() override {
        for (const Slot& s : kSlots) plat::releaseTexture(g.gfx.*s.slot);
        plat::releaseTexture(g.gfx.editorTexture);
        plat::closeVideo();
        g = State{};
    }
    // Draws one frame and writes it as name.png.
    std::vector<uint32_t> shot(const char* name, int mx, int my, bool hideOtherLinks = false) {
        plat::beginFrame(0xFF000000u);
        drawEditorLevel(mx, my, hideOtherLinks);
        drawEditorOverlay(mx, my);
        std::vector<uint32_t> argb;
        int w = 0, h = 0;
        EXPECT_TRUE(plat::readFrame(argb, w, h));
        std::vector<uint8_t> rgb(argb.size() * 3);
        for (size_t i = 0; i < argb.size(); ++i) {
            rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
            rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
            rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
        }
        std::vector<uint8_t> png;
        EXPECT_TRUE(encodePng(rgb.data(), w, h, 3, png));
        std::ofstream(std::string(kShotFolder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return argb;
    }
};

// Pixels of a rectangle of the frame that differ between two frames.
int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int x, int y, int w, int h) {
    int n = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            const size_t i = static_cast<size_t>(row) * 1920 + static_cast<size_t>(col);
            n += a.at(i) != b.at(i);
        }
    return n;
}

}  // namespace

TEST_F(EditorLook, PalettesLinksAndHeldItemsInBothLanguages) {
    const ObjectRecord& gate = g.level.objects[kGate];
    for (int lang = 0; lang < 2; ++lang) {
        g.settings.language = static_cast<uint8_t>(lang);
        const std::string suffix = lang ? "_cz" : "_en";
        for (int p = 0; p < kEditorPalettes; ++p) {
            for (uint8_t& open : g.editor.paletteOpen) open = 0;
            g.editor.paletteOpen[p] = 1;
            shot(("palette" + std::to_string(p + 1) + suffix).c_str(), 1700, 1000);
        }
    }
    for (uint8_t& open : g.editor.paletteOpen) open = 0;
    g.editor.gridOverlay = 1;
    g.editor.linkMode = 1;
    shot("link_mode", gate.x + 20, gate.y + 20);
    g.editor.editorMode = kEditorLinking;
    g.editor.linkSource = kPlate;
    shot("linking_from_plate", gate.x + 20, gate.y + 20);
    g.editor.linkMode = 0;
    g.editor.editorMode = kEditorHolding;
    const atlas::Rect stone = atlas::stoneCell(0, 4);
    g.editor.currentItem = EditorItem{stone.x, stone.y, stone.right(), stone.bottom(), kKindStone, kMossyGranite};
    shot("holding_stone", 1000, 300);
    const atlas::Rect wall = atlas::kAnimCellTiles[kCellWall];
    g.editor.currentItem = EditorItem{wall.x, wall.y, wall.right(), wall.bottom(), kPaintWall, 0};
    g.editor.rectangleMode = 1;
    g.editor.rectangleCorner[0] = 20;
    g.editor.rectangleCorner[1] = 5;
    shot("wall_rectangle", 800, 330);
}

TEST_F(EditorLook, LockOnlyWhenLockedAndTheBarInTheLanguage) {
    std::vector<uint32_t> frames[2][2];   // [locked][language]
    for (int locked = 0; locked < 2; ++locked)
        for (int lang = 0; lang < 2; ++lang) {
            g.records.levelPlayable[kLevel] = static_cast<uint8_t>(locked);
            g.settings.language = static_cast<uint8_t>(lang);
            const std::string name = std::string(locked ? "locked" : "open") + (lang ? "_cz" : "_en");
            frames[locked][lang] = shot(name.c_str(), 900, 600);
        }
    for (int lang = 0; lang < 2; ++lang) {
        EXPECT_GT(differing(frames[0][lang], frames[1][lang], 1860, 990, 60, 90), 500) << "no lock on a locked level";
        // The open level's corner holds no lock: it shows what the level has there.
        EXPECT_EQ(differing(frames[0][lang], frames[0][1 - lang], 1860, 990, 60, 90), 0);
    }
    // The labels of the bar's buttons read differently in the two languages.
    EXPECT_GT(differing(frames[0][0], frames[0][1], 0, 0, 1920, 30), 2000);
    EXPECT_GT(differing(frames[1][0], frames[1][1], 0, 0, 305, 30), 300);
    // The reduced bar of a locked level leaves the rest of the top row to the level.
    EXPECT_EQ(differing(frames[1][0], frames[1][1], 310, 0, 1610, 30), 0);
}

TEST_F(EditorLook, TheObjectUnderTheMousePulses) {
    const ObjectRecord& gate = g.level.objects[kGate];
    g.shell.frameCount = 0;
    const std::vector<uint32_t> a = shot("pulse_0", gate.x + 20, gate.y + 20);
    g.shell.frameCount = 30;
    const std::vector<uint32_t> b = shot("pulse_30", gate.x + 20, gate.y + 20);
    // Left of the pointer and clear of the gate's marks.
    EXPECT_GT(differing(a, b, gate.x + 2, gate.y + 20, 16, 38), 200);
    // Elsewhere nothing changed.
    EXPECT_EQ(differing(a, b, 0, 600, 1920, 300), 0);
}
