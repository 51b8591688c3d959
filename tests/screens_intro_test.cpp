// The intro video and the scrolling text screen: every frame of a video
// shown once at 45 ms, the cut by a key or a click with its 25-frame fade,
// missing and damaged video files going on to the main menu, and the two
// entries of the scrolling text with the way back to the menu.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "game/screens/screens.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/screens_fixture.h"

namespace {

constexpr const char* kVideoPath = "data\\video\\data1.kzv";

// Little-endian helpers matching introVideoBytes' layout: the count at 0, the largest frame size
// at 4, and frame sizes from 8.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// The grey level of the first pixel of the video texture.
int textureGrey() {
    // The low byte of the first pixel is one of three equal grey channels. -1 marks a texture that
    // could not be locked.
    int pitch = 0;
    const uint32_t* px = plat::lockTexture(g.intro.videoTexture, pitch);
    if (!px) return -1;
    const int grey = static_cast<int>(px[0] & 0xFF);
    plat::unlockTexture(g.intro.videoTexture);
    return grey;
}

struct ScreensIntro : ScreensTest {
    ScreensIntro() {
        g.stats.statisticsLoaded = 1;
        // Level 50 is where the cut test expects the music fade to start.
        g.settings.musicLevel = 50;
    }
    // Closing the video here means a test that ends mid-playback does not leave it open for the
    // next test.
    ~ScreensIntro() override { closeIntroVideo(); }
    void startIntro() {
        switchScreen(kScreenIntroStart);
        step(1);
    }
};

TEST_F(ScreensIntro, ShowsEveryFrameOnceAt45MsThenOpensTheMenu) {
    constexpr int kFrames = 5;
    writeIntroVideo(introVideoBytes(kFrames));
    startIntro();
    // One frame after the start the screen is already in playback, with frame 0 in the texture.
    ASSERT_EQ(g.shell.screenState, kScreenIntroPlayback);
    EXPECT_EQ(g.menu.lastTrack, 14);
    EXPECT_EQ(g.intro.textureFrame, 0);
    // The tolerance of 6 allows for JPEG loss, while the greys themselves are 40 apart.
    EXPECT_NEAR(textureGrey(), introFrameGrey(0), 6);
    std::vector<int32_t> shown;
    while (g.shell.screenState == kScreenIntroPlayback && shown.size() < 20) {
        step(1);
        shown.push_back(g.intro.shownFrame);
        if (g.shell.screenState == kScreenIntroPlayback) {
            EXPECT_EQ(g.shell.framePeriod, 45.0);
            // The next frame is decoded into the texture after the draw.
            EXPECT_EQ(g.intro.textureFrame, g.intro.shownFrame + 1);
            EXPECT_NEAR(textureGrey(), introFrameGrey(g.intro.textureFrame), 6);
        }
    }
    // Each of the five frames appears exactly once at 45 ms. After the last one the texture is
    // released, and the normal period returns a frame later.
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    EXPECT_EQ(g.intro.introOpen, 0);
    EXPECT_EQ(g.intro.videoTexture.handle, nullptr);
    step(1);
    EXPECT_EQ(g.shell.framePeriod, 16.6666);
}

TEST_F(ScreensIntro, StartingAgainWhileAVideoIsOpenRestartsFromFrameZero) {
    writeIntroVideo(introVideoBytes(8));
    startIntro();
    step(3);
    ASSERT_EQ(g.intro.textureFrame, 3);
    // A second start reopens the video from frame 0, and all 8 frames then play.
    startIntro();
    EXPECT_EQ(g.shell.screenState, kScreenIntroPlayback);
    EXPECT_EQ(g.intro.textureFrame, 0);
    EXPECT_EQ(framesWhile(kScreenIntroPlayback, 20), 8);
}

TEST_F(ScreensIntro, AKeyOrAClickFadesPictureAndMusicOutOver25Frames) {
    struct Cut {
        const char* name;
        std::function<void(ScreensIntro&, bool)> press;
    };
    const Cut cuts[] = {
        {"left button", [](ScreensIntro& t, bool d) { t.leftButton(d); }},
        {"right button", [](ScreensIntro& t, bool d) { t.rightButton(d); }},
        {"ESC", [](ScreensIntro& t, bool d) { t.key(0x1B, d); }},
        {"Space", [](ScreensIntro& t, bool d) { t.key(0x20, d); }},
        {"ENTER", [](ScreensIntro& t, bool d) { t.key(0x0D, d); }},
    };
    // Sixty frames keep the video far from its end while each cut is tried, and every cut restarts
    // it.
    writeIntroVideo(introVideoBytes(60));
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        startIntro();
        step(5);
        ASSERT_EQ(g.shell.screenState, kScreenIntroPlayback);
        EXPECT_EQ(g.intro.videoAlpha, 255) << "nothing cuts the video without input";
        c.press(*this, true);
        step(1);
        c.press(*this, false);
        // The press frame takes the first step, from 255 to 245, while the music fade starts at
        // the configured 50.
        EXPECT_EQ(g.intro.videoAlpha, 245);
        EXPECT_FLOAT_EQ(g.intro.musicFadeLevel, 50.0f);
        std::vector<int32_t> alphas;
        while (g.shell.screenState == kScreenIntroPlayback && alphas.size() < 60) {
            step(1);
            alphas.push_back(g.intro.videoAlpha);
        }
        ASSERT_EQ(alphas.size(), 25u) << "the fade lasts 25 frames";
        // The following 25 frames fall by 10 each from 235, and the music reaches zero with them.
        for (size_t i = 0; i < alphas.size(); ++i) EXPECT_EQ(alphas[i], 235 - 10 * static_cast<int32_t>(i));
        EXPECT_NEAR(g.intro.musicFadeLevel, 0.0f, 0.01f);
        // Fewer than 40 shown frames proves the cut skipped the rest of the video.
        EXPECT_LT(g.intro.shownFrame, 40) << "the rest of the video was not shown";
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
        EXPECT_EQ(g.intro.introOpen, 0);
    }
}

TEST_F(ScreensIntro, AMissingOrDamagedFileGoesOnToTheMenu) {
    struct Damage {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> apply;
        // Whether readVideoTable accepts the damaged bytes. Only the two broken-JPEG cases keep a
        // valid table; they fail later, while decoding.
        bool tableReadable;
    };
    const Damage cases[] = {
        {"no file", nullptr, false},
        {"shorter than the header", [](auto& b) { b.resize(5); }, false},
        {"frame count 0", [](auto& b) { put32(b, 0, 0); }, false},
        {"absurd frame count", [](auto& b) { put32(b, 0, 0xFFFFFFFFu); }, false},
        {"size table past the end", [](auto& b) { put32(b, 0, static_cast<uint32_t>(b.size() / 4)); }, false},
        {"absurd largest size", [](auto& b) { put32(b, 4, 0xFFFFFFFFu); }, false},
        {"frame larger than the largest", [](auto& b) { put32(b, 12, get32(b, 4) + 1); }, false},
        {"frame of size 0", [](auto& b) { put32(b, 16, 0); }, false},
        {"truncated frame", [](auto& b) { b.resize(b.size() - 10); }, false},
        {"frame that does not decode",
         [](auto& b) {
             // With three frames the data starts at 8 + 4 * 3 = 20, so adding frame 0's size gives
             // the start of frame 1. That frame is then overwritten with filler.
             const size_t second = 8 + 4 * 3 + get32(b, 8);
             std::memset(b.data() + second, 0x5A, get32(b, 12));
         },
         true},
        {"first frame that does not decode", [](auto& b) { std::memset(b.data() + 20, 0, get32(b, 8)); }, true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        std::vector<uint8_t> b = introVideoBytes(3);
        // The file is removed before each case, so the "no file" case, which has no apply, starts
        // with nothing on disk.
        plat::deleteFile(kVideoPath);
        if (d.apply) {
            d.apply(b);
            writeIntroVideo(b);
            // The reader works on the bytes in memory from position 0, so the table is checked
            // apart from the screen.
            VideoReader r{nullptr, b.data(), b.size(), 0};
            VideoTable t;
            EXPECT_EQ(readVideoTable(r, t), d.tableReadable);
        }
        startIntro();
        const int frames = framesWhile(kScreenIntroPlayback, 10);
        // Every case leaves playback within two frames, closed and with the frame buffer freed.
        EXPECT_LE(frames, 2);
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
        EXPECT_EQ(g.intro.introOpen, 0);
        EXPECT_EQ(g.intro.frameBuffer.size(), 0u);
    }
}

TEST_F(ScreensIntro, TheTableOfAGoodFileMatchesWhatWasWritten) {
    const std::vector<uint8_t> b = introVideoBytes(3);
    VideoReader r{nullptr, b.data(), b.size(), 0};
    VideoTable t;
    ASSERT_TRUE(readVideoTable(r, t));
    EXPECT_EQ(t.frameCount, 3u);
    EXPECT_EQ(t.largestFrame, get32(b, 4));
    EXPECT_EQ(t.frameSizes, (std::vector<uint32_t>{get32(b, 8), get32(b, 12), get32(b, 16)}));
    // 20 is the 8-byte header plus three 4-byte sizes.
    EXPECT_EQ(r.position, 20u) << "the frames start right after the table";
}

struct ScreensScrollingText : ScreensTest {
    ScreensScrollingText() {
        g.stats.statisticsLoaded = 1;
        // Widths 6 and 7 tell the background from the text picture.
        screensPicture("data\\graphic\\myscr_en.kzg", 6, 2);
        screensPicture("data\\graphic\\myscrt_en.kzg", 7, 2);
        switchScreen(kScreenScrollingText);
    }
    static void expectEntry(int i, int32_t y, int32_t top, int32_t bottom) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.scroll.entries[i].y, y);
        EXPECT_EQ(g.scroll.entries[i].topRow, top);
        EXPECT_EQ(g.scroll.entries[i].bottomRow, bottom);
    }
};

TEST_F(ScreensScrollingText, TheFirstEntryMovesAtOnceTheSecond2250FramesLater) {
    step(1);
    EXPECT_EQ(g.gfx.mainScreen.width, 6);
    EXPECT_EQ(g.scroll.textPicture.width, 7);
    // Entry 0 starts at y 1079 with one row showing and rises one row a frame. Entry 1 starts 2250
    // rows lower, at 3329.
    expectEntry(0, 1079, 0, 1);
    expectEntry(1, 3329, 0, 0);
    step(1079);
    // The top of the text reaches the canvas top.
    expectEntry(0, 0, 0, 1080);
    // After 1 + 1079 + 1170 frames entry 1 sits at 1080, the canvas bottom, and the next frame it
    // enters.
    step(1170);
    expectEntry(1, 1080, 0, 0);
    step(1);
    expectEntry(1, 1079, 0, 1);
    expectEntry(0, -1171, 1171, 1660);
    // At y -1171, entry 0 shows rows 1171 to 1660. After 1 + 1079 + 1170 + 1 + 2250 = 4501 frames,
    // entry 0 is back at 1080 and entry 1 holds entry 0's earlier place.
    step(4501 - 2251);
    // One cycle of an entry lasts 4501 frames.
    expectEntry(0, 1080, 0, 0);
    expectEntry(1, -1171, 1171, 1660);
    EXPECT_EQ(g.shell.screenState, kScreenScrollingText);
}

TEST_F(ScreensScrollingText, EscOrARightClickReturnsToTheMenu) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "ESC" : "right click");
        switchScreen(kScreenScrollingText);
        // An ESC held from the screen before does not leave at once.
        key(0x1B, true);
        step(3);
        // The press counts as held over from before, so the screen stays until it is released and
        // pressed again.
        EXPECT_EQ(g.shell.screenState, kScreenScrollingText);
        key(0x1B, false);
        step(1);
        // Each way needs a fresh press after the release frame.
        if (way == 0) key(0x1B, true);
        else rightButton(true);
        step(1);
        key(0x1B, false);
        rightButton(false);
        EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
        // Leaving also frees the text picture.
        EXPECT_EQ(g.scroll.textPicture.handle, nullptr);
        step(2);
    }
}

}  // namespace
