// The play screen over the real frame function on the Null backend: the
// play clock, the key latches, the phase ends with their statistics, the
// level start (episodes, missing characters, play grids), the picture
// composition and its cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/scramble.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/object_fields.h"
#include "game/play/play.h"
#include "game/play/play_pictures.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/png.h"
#include "tests/play_fixture.h"

namespace {

constexpr int kEsc = 0x1B, kEnter = 0x0D, kBackspace = 0x08, kF2 = 0x71, kF3 = 0x72, kF4 = 0x73;

struct PlayScreen : ::testing::Test, PlayTest {
    // Starts level and runs until the scene has faded in.
    void startShown(int level) {
        requestLevel(level);
        frames(60);
        ASSERT_EQ(g.shell.screenState, kScreenPlay);
        ASSERT_EQ(g.play.fadeAlpha, 255u);
    }
    int indexOfKind(int kind) {
        for (int i = 1; i < kObjectCount; ++i)
            if (g.level.objects[i].kind == kind) return i;
        return 0;
    }
    uint32_t front(int x, int y) { return g.play.frontGrid[cellIndex(x, y)]; }
    uint32_t back(int x, int y) { return g.play.backGrid[cellIndex(x, y)]; }
};

void writePicture(const char* path, int w, int h, uint32_t argb) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(argb >> 16);
        px[i + 1] = static_cast<uint8_t>(argb >> 8);
        px[i + 2] = static_cast<uint8_t>(argb);
        px[i + 3] = static_cast<uint8_t>(argb >> 24);
    }
    ASSERT_TRUE(writePng(path, px.data(), w, h, 4)) << path;
}

TEST(PlayClock, AddsSixteenThousandSixHundredSixtySevenMicrosecondsPerFrame) {
    struct Case {
        int frames;
        uint32_t ms;
    };
    for (const Case c : {Case{1, 16}, Case{60, 1000}, Case{3600, 60001}}) {
        g = State{};
        g.play.playPhase = kPhasePlaying;
        for (int i = 0; i < c.frames; ++i) advancePlayClock();
        EXPECT_EQ(g.play.playTime, c.ms) << c.frames;
        EXPECT_EQ(g.play.timeAccumulator, 16667ull * static_cast<uint64_t>(c.frames));
    }
    // The clock stands still outside play.
    g.play.playPhase = kPhaseSolved;
    advancePlayClock();
    EXPECT_EQ(g.play.playTime, 60001u);
    g = State{};
}

TEST(PlayCompose, OverRuleOnPixelPairs) {
    struct Case {
        uint32_t over, under, expected;
    };
    const Case cases[] = {
        {0xFF112233, 0xFF445566, 0xFF112233},   // opaque layer wins
        {0x00112233, 0xFF445566, 0xFF445566},   // transparent layer leaves the picture below
        {0x00112233, 0x00445566, 0x00000000},   // nothing anywhere
        {0x80FF0000, 0xFF0000FF, 0xFF80007F},   // half red over opaque blue
        {0x80FFFFFF, 0x80000000, 0xC0AAAAAA},   // half white over half black
        {0x40FFFFFF, 0x00000000, 0x40FFFFFF},   // over nothing the layer keeps its colour
    };
    for (const Case& c : cases) EXPECT_EQ(composeOver(c.over, c.under), c.expected) << std::hex << c.over;
}

// The short cuts for opaque and transparent layer pixels must give what the
// rule itself gives, for every alpha of the picture below.
TEST(PlayCompose, OpaqueAndTransparentLayerPixelsFollowTheRule) {
    const auto rule = [](uint32_t over, uint32_t under) {
        const float a1 = static_cast<float>(over >> 24) / 255.0f, a0 = static_cast<float>(under >> 24) / 255.0f;
        const float ra = a1 + (1.0f - a1) * a0;
        if (ra <= 0.0f) return 0u;
        uint32_t out = static_cast<uint32_t>(std::lround(ra * 255.0f)) << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            const float c1 = static_cast<float>((over >> shift) & 0xFF), c0 = static_cast<float>((under >> shift) & 0xFF);
            long c = std::lround((c1 * a1 + c0 * a0 * (1.0f - a1)) / ra);
            out |= static_cast<uint32_t>(c > 255 ? 255 : c) << shift;
        }
        return out;
    };
    for (uint32_t overAlpha : {0u, 255u})
        for (uint32_t underAlpha = 0; underAlpha < 256; ++underAlpha)
            for (uint32_t colour : {0x000000u, 0x123456u, 0xFFFFFFu, 0x80FF01u}) {
                const uint32_t over = overAlpha << 24 | (colour ^ 0x5A5A5Au), under = underAlpha << 24 | colour;
                EXPECT_EQ(composeOver(over, under), rule(over, under)) << std::hex << over << " over " << under;
            }
}

TEST_F(PlayScreen, HoldingEscOpensTheMenuOnceAndF3F4NeedTheHud) {
    importLevel(0, playLevelText());
    startShown(0);
    frames(10, {kEsc});
    EXPECT_TRUE(g.play.playMenu.open);
    EXPECT_EQ(g.play.playMenu.slideStep, 10);
    frames(1);
    frames(1, {kEsc});
    EXPECT_EQ(g.play.playMenu.slideStep, -10);
    frames(30);
    EXPECT_FALSE(g.play.playMenu.open);

    frames(1, {kF3});
    frames(1);
    frames(1, {kF4});
    frames(1);
    EXPECT_EQ(g.play.hudShown, 0);
    EXPECT_EQ(g.play.hudBestShown, 0);
    EXPECT_EQ(g.play.hudTimeShown, 0);
    frames(1, {kF2});
    frames(1);
    frames(1, {kF3});
    frames(1);
    frames(1, {kF4});
    EXPECT_EQ(g.play.hudShown, 1);
    EXPECT_EQ(g.play.hudBestShown, 1);
    EXPECT_EQ(g.play.hudTimeShown, 1);
    // The choice survives a level start and the program through the settings.
    Settings stored;
    readSettings(stored);
    EXPECT_EQ(stored.hudShown, 1);
    EXPECT_EQ(stored.hudBestShown, 1);
    EXPECT_EQ(stored.hudTimeShown, 1);
    g.settings.hudTimeShown = 0;
    requestLevel(0);
    frames(1);
    EXPECT_EQ(g.play.hudBestShown, 1);
    EXPECT_EQ(g.play.hudTimeShown, 0);
}

// The key latch waits for every latched key, those that act only outside it
// (the save and load keys) and I included; any other key leaves it alone.
TEST_F(PlayScreen, TheKeyLatchWaitsForEveryLatchedKeyAndNoOther) {
    importLevel(0, playLevelText());
    startShown(0);
    struct Case {
        int key;
        bool holdsLatch;
    };
    std::vector<Case> cases;
    for (int f = 0x70; f <= 0x7B; ++f) cases.push_back({f, true});   // F1-F12
    for (int k : {0x1B, 0x55, 0x0D, 0x08, 0x49}) cases.push_back({k, true});   // Esc, U, Enter, Backspace, I
    for (int k : {0x20, 0x25, 0x51, 0x09, 0x50, 0x11}) cases.push_back({k, false});   // Space, Left, Q, Tab, P, Ctrl
    for (const Case c : cases) {
        g.play.keyLatch = 1;
        frames(1, {c.key});
        EXPECT_EQ(g.play.keyLatch, c.holdsLatch ? 1 : 0) << std::hex << c.key;
        frames(1);
        EXPECT_EQ(g.play.keyLatch, 0) << "released with the key " << std::hex << c.key;
    }
    EXPECT_FALSE(g.play.playMenu.open) << "no key acted while the latch was set";
    EXPECT_EQ(g.play.hudShown, 0);
}

TEST_F(PlayScreen, BackspaceLeavesAfterTheFadeAndRecordsTheAttemptUnsolved) {
    importLevel(0, playLevelText());
    startShown(0);
    const uint32_t launches = g.stats.field[kLaunches][0];
    frames(1, {kEsc});
    frames(1);
    frames(1, {kBackspace});
    EXPECT_EQ(g.play.playPhase, kPhaseLeaving);
    const uint32_t time = g.play.playTime;
    EXPECT_GT(time, 0u);
    EXPECT_EQ(g.stats.field[kTotalTime][0], time);
    EXPECT_EQ(g.stats.field[kBestSteps][0], 0u);
    frames(126);   // the fade-out from 253 (the Backspace frame took the first step)
    EXPECT_EQ(g.shell.screenState, kScreenPlay);
    frames(1);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    EXPECT_EQ(g.shell.screenEntered, 1u);
    EXPECT_EQ(g.play.startMusic, 1);
    EXPECT_EQ(g.play.playTime, time);   // the clock stopped with the phase
    EXPECT_EQ(g.stats.field[kLaunches][0], launches);
}

TEST_F(PlayScreen, EnterRestartsAndCountsANewStartAndAttempt) {
    importLevel(0, playLevelText());
    startShown(0);
    EXPECT_EQ(g.stats.field[kLaunches][0], 1u);
    EXPECT_EQ(g.stats.field[kAttempts][0], 1u);
    frames(1, {kEsc});
    frames(1);
    frames(1, {kEnter});
    EXPECT_EQ(g.play.playPhase, kPhaseRestarting);
    frames(52);   // 255 / 5 frames of fade-out, then the start
    EXPECT_EQ(g.shell.screenState, kScreenPlay);
    EXPECT_EQ(g.play.playPhase, kPhasePlaying);
    EXPECT_EQ(g.play.restarting, 0);
    EXPECT_EQ(g.stats.field[kLaunches][0], 2u);
    EXPECT_EQ(g.stats.field[kAttempts][0], 2u);
    EXPECT_LT(g.play.playTime, 100u);
}

TEST_F(PlayScreen, EpisodePicturesReloadOnlyWhenTheEpisodeChanges) {
    for (int e = 0; e < 2; ++e) g.project.episodeEnvironment[e].backgroundKind = 1;
    for (int level : {3, 4, 9, 10}) importLevel(level, playLevelText());
    ASSERT_TRUE(plat::makeFolder("data\\graphic"));
    struct Case {
        int from, to;
        bool reloads;
    };
    for (const Case c : {Case{3, 4, false}, Case{9, 10, true}}) {
        writePicture("data\\graphic\\sky1.kzg", 4, 4, 0xFF000000);
        requestLevel(c.from);
        frames(1);
        ASSERT_EQ(g.gfx.sky.width, 4);
        writePicture("data\\graphic\\sky1.kzg", 6, 4, 0xFF000000);
        requestLevel(c.to);
        frames(1);
        EXPECT_EQ(g.gfx.sky.width, c.reloads ? 6 : 4) << c.from << " -> " << c.to;
        EXPECT_EQ(g.play.episode, static_cast<uint32_t>(c.to / 10 + 1));
    }
}

TEST_F(PlayScreen, ALevelWithoutCharactersReturnsToTheMenuOrEditor) {
    importLevel(5, playLevelText());
    loadLevel(5);
    for (CharacterStart& c : g.level.characters) c.x = c.y = kAbsentCoordinate;
    saveCharacterStarts(5);
    for (bool testPlay : {false, true}) {
        requestLevel(5, testPlay);
        frames(1);
        EXPECT_EQ(g.shell.screenState, testPlay ? kScreenEditor : kScreenMainMenu);
        EXPECT_EQ(g.play.keyLatch, 1);
        EXPECT_EQ(g.play.mouseLatch, 1);
        EXPECT_EQ(g.play.currentCharacter, kNoCharacter);
    }
}

TEST_F(PlayScreen, GridFootprintsOfTheSolidAndBackgroundObjects) {
    importLevel(0, playLevelText("object 1 kind=1 cell=10,33\n"
                                 "object 2 kind=27 cell=20,31\n"
                                 "object 3 kind=30 cell=30,20\n"
                                 "object 4 kind=46 cell=40,30 size=120x30\n"
                                 "object 5 kind=47 cell=50,10\n"));
    // The stone and the cabin stand on the floor, so a frame of play leaves them where they are.
    requestLevel(0);
    frames(1);
    const uint32_t stone = indexOfKind(1), cabin = indexOfKind(27), cart = indexOfKind(30), belt = indexOfKind(46),
                   block = indexOfKind(47);
    ASSERT_TRUE(stone && cabin && cart && belt && block);
    for (int dx = 0; dx < 2; ++dx)
        for (int dy = 0; dy < 2; ++dy) EXPECT_EQ(front(10 + dx, 33 + dy), stone);
    EXPECT_EQ(front(12, 33), 0u);
    for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(front(20 + dx, 31), cabin);
        EXPECT_EQ(front(20 + dx, 34), cabin);
        EXPECT_EQ(front(20 + dx, 32), 0u);
        EXPECT_EQ(front(20 + dx, 33), 0u);
    }
    for (int dy = 0; dy < 3; ++dy) {
        EXPECT_EQ(front(30, 20 + dy), cart);
        EXPECT_EQ(front(33, 20 + dy), cart);
    }
    EXPECT_EQ(front(31, 22), cart);
    EXPECT_EQ(front(32, 22), cart);
    EXPECT_EQ(front(31, 20), 0u);
    EXPECT_EQ(front(32, 21), 0u);
    for (int dx = 0; dx < 4; ++dx) EXPECT_EQ(front(40 + dx, 30), belt);
    EXPECT_EQ(front(44, 30), 0u);
    EXPECT_EQ(back(50, 10), block);
    EXPECT_EQ(back(50, 11), block);
    EXPECT_EQ(front(50, 10), 0u);
    EXPECT_EQ(g.play.present.stones, 1);
    EXPECT_EQ(g.play.present.liftCabins, 1);
    EXPECT_EQ(g.play.present.levers, 0);
    EXPECT_EQ(g.play.openGrid[cellIndex(0, 0)], 1);
}

TEST_F(PlayScreen, TheSecondStartReadsTheSamePictureFromTheCache) {
    importLevel(2, playLevelText());
    writePicture("data\\graphic\\bkg_0.kzg", 8, 8, 0xFF0000FF);
    writePicture(layerImagePath(kPlayProject, 2, 1), 4, 4, 0x80FF0000);
    writePicture(layerImagePath(kPlayProject, 2, 2), 4, 4, 0xFF00FF00);
    requestLevel(2);
    frames(1);
    EXPECT_FALSE(playPictures().fromCache);
    EXPECT_EQ(g.settings.loadedLevel, 2);
    EXPECT_EQ(plat::fileSizeAt(kPictureCacheFile), 2 * 8294456);
    const std::vector<uint32_t> level = playPictures().level.pixels, cells = playPictures().cells.pixels;
    ASSERT_EQ(level.size(), 1920u * 1080u);
    // The cache file is the two pictures as scrambled BMP file images.
    const std::vector<uint8_t> cacheFile = readFileBytes(kPictureCacheFile);
    for (int half = 0; half < 2; ++half) {
        std::vector<uint8_t> image(cacheFile.begin() + half * kPictureDumpSize,
                                   cacheFile.begin() + (half + 1) * kPictureDumpSize);
        unscramblePictureDump(g.keys, image.data(), image.size());
        PixelPicture back;
        ASSERT_TRUE(bmpToPicture(image, back)) << half;
        EXPECT_EQ(back.pixels, half == 0 ? level : cells) << half;
    }
    EXPECT_EQ(level[0], 0xFF80007Fu);           // layer 1 over the background
    EXPECT_EQ(level[5], 0xFF0000FFu);           // background only
    EXPECT_EQ(level[1920 * 10], 0u);            // neither
    EXPECT_EQ(cells[1], 0xFF00FF00u);
    Settings stored;
    readSettings(stored);
    EXPECT_EQ(stored.loadedLevel, 2);

    requestLevel(2);
    frames(1);
    EXPECT_TRUE(playPictures().fromCache);
    EXPECT_EQ(playPictures().level.pixels, level);
    EXPECT_EQ(playPictures().cells.pixels, cells);

    // A background file that changed is decoded again, even at the same size.
    writePicture("data\\graphic\\bkg_0.kzg", 8, 8, 0xFFFF0000);
    plat::FileTimes times;
    ASSERT_TRUE(plat::getFileTimes("data\\graphic\\bkg_0.kzg", times));
    times.modifyNs += 2000000000;
    ASSERT_TRUE(plat::setFileTimes("data\\graphic\\bkg_0.kzg", times));
    g.settings.loadedLevel = kNoLevelLoaded;
    requestLevel(2);
    frames(1);
    EXPECT_FALSE(playPictures().fromCache);
    EXPECT_EQ(playPictures().level.pixels[5], 0xFFFF0000u);
    // The cache file, written over in place, holds the new picture.
    requestLevel(2);
    frames(1);
    EXPECT_TRUE(playPictures().fromCache);
    EXPECT_EQ(playPictures().level.pixels[5], 0xFFFF0000u);
    writePicture("data\\graphic\\bkg_0.kzg", 8, 8, 0xFF0000FF);
    times.modifyNs += 2000000000;
    ASSERT_TRUE(plat::setFileTimes("data\\graphic\\bkg_0.kzg", times));
    g.settings.loadedLevel = kNoLevelLoaded;
    requestLevel(2);
    frames(1);
    EXPECT_EQ(playPictures().level.pixels, level);

    // A damaged cache is not used: the picture is composed again.
    std::vector<uint8_t> cache = readFileBytes(kPictureCacheFile);
    cache.resize(cache.size() - 1);
    writeFileBytes(kPictureCacheFile, cache);
    requestLevel(2);
    frames(1);
    EXPECT_FALSE(playPictures().fromCache);
    EXPECT_EQ(playPictures().level.pixels, level);
    EXPECT_EQ(plat::fileSizeAt(kPictureCacheFile), 2 * 8294456);
}

// The level picture is copied without blending wherever it is opaque; the
// cell rows a sliding platform was cut out of stay blended, so the sky shows
// through the hole it leaves, and so do rows a small background leaves bare.
TEST_F(PlayScreen, OnlyFullyOpaqueRowsOfTheLevelPictureAreCopiedWithoutBlending) {
    importLevel(2, playLevelText("object 1 kind=26 variant=1 cell=10,20 size=60x30\n"));
    writePicture("data\\graphic\\bkg_0.kzg", 1920, 1000, 0xFF0000FF);
    requestLevel(2);
    frames(1);
    const PlayPictures& pics = playPictures();
    for (int row = 0; row < kGridHeight; ++row) {
        SCOPED_TRACE(row);
        // Rows 34 and 35 reach below the 1000-pixel background.
        EXPECT_EQ(pics.levelRowOpaque[row], row != 20 && row < 33);
    }
    const uint32_t before = plat::videoStats().opaqueCopies;
    frames(1);
    // Rows 0-19 and 21-32 are two opaque bands.
    EXPECT_EQ(plat::videoStats().opaqueCopies - before, 2u);

    // The same rows when the picture comes from the cache.
    requestLevel(2);
    frames(1);
    ASSERT_TRUE(pics.fromCache);
    for (int row = 0; row < kGridHeight; ++row) EXPECT_EQ(pics.levelRowOpaque[row], row != 20 && row < 33) << row;
}

TEST_F(PlayScreen, EarthquakesShakeAfterTheirCountdownAndComeInPairs) {
    importLevel(0, playLevelText());
    g.project.episodeEnvironment[0].earthquake = 1;
    requestLevel(0);
    frames(1);
    Earthquake& q = g.play.earthquake;
    ASSERT_TRUE(q.active);
    EXPECT_GE(q.countdown, 1800 - 1);
    EXPECT_LE(q.countdown, 3600);
    EXPECT_GE(q.amplitudeLimit, 4.0f);
    EXPECT_LE(q.amplitudeLimit, 9.0f);
    q.countdown = 2;
    frames(2);
    EXPECT_TRUE(q.shaking);
    EXPECT_EQ(g.gfx.horizontalShake, 1);
    float largest = 0.0f;
    int shakeFrames = 0;
    while (q.shaking && shakeFrames < 2000) {
        frames(1);
        largest = std::max(largest, std::fabs(g.gfx.horizontalShift));
        EXPECT_EQ(g.gfx.horizontalShift, std::round(g.gfx.horizontalShift));
        ++shakeFrames;
    }
    EXPECT_FALSE(q.shaking);
    EXPECT_GE(largest, 3.0f);
    EXPECT_EQ(g.gfx.horizontalShift, 0.0f);
    // The second quake of the pair follows soon, the next pair much later.
    EXPECT_GE(q.countdown, 600);
    EXPECT_LE(q.countdown, 1200);
    q.countdown = 1;
    frames(1);
    while (q.shaking) frames(1);
    EXPECT_GE(q.countdown, 14000);
    EXPECT_LE(q.countdown, 21200);
    // Leaving the play screen ends the shake for the next screen.
    frames(1, {kEsc});
    frames(1);
    frames(1, {kBackspace});
    frames(200);
    EXPECT_EQ(g.shell.screenState, kScreenMainMenu);
    EXPECT_EQ(g.gfx.horizontalShake, 0);
}

TEST_F(PlayScreen, SolvedLevelRemindsOfItemsThenAccountsTheRecord) {
    importLevel(1, playLevelText("object 1 kind=45 cell=20,34\n"));
    startShown(1);
    // Records count for levels locked as playable.
    g.records.levelPlayable[1] = 1;
    g.stats.highestLevelReached = 1;
    ASSERT_EQ(g.play.itemCount, 1u);
    g.play.charactersInExit = g.play.charactersPresent;
    endLevelWhenSolved();
    EXPECT_EQ(g.play.playPhase, kPhasePlaying);
    EXPECT_EQ(g.play.message.id, kMessageItemsMissing);
    EXPECT_EQ(g.play.message.duration, 40);

    g.play.allItems = 1;
    g.play.steps = 7;
    endLevelWhenSolved();
    EXPECT_EQ(g.play.playPhase, kPhaseSolved);
    EXPECT_EQ(g.play.message.id, kMessageSolved);
    EXPECT_EQ(g.play.message.duration, 200);
    EXPECT_EQ(g.play.characters[0].state, kCharVictory);
    EXPECT_EQ(g.play.previousBestSteps, 0u);
    EXPECT_EQ(g.play.bestSteps, 7u);
    EXPECT_EQ(g.stats.field[kBestSteps][1], 7u);
    EXPECT_EQ(g.stats.field[kFirstSteps][1], 7u);
    EXPECT_EQ(g.stats.highestLevelReached, 3u);
    EXPECT_EQ(g.records.levelSolvedPlayable[1], 1);
    const uint32_t solvedAt = g.play.playTime;
    // The banner stays 200 frames, then the scene fades out in 128 and the
    // results screen follows with the next start requested.
    frames(200);
    EXPECT_EQ(g.play.fadeStep, -2);
    EXPECT_EQ(g.play.playTime, solvedAt);
    frames(126);
    EXPECT_EQ(g.shell.screenState, kScreenPlay);
    frames(1);
    EXPECT_EQ(g.shell.screenState, kScreenLevelResults);
    EXPECT_EQ(g.play.startLevelRequest, 1);
}

TEST_F(PlayScreen, OnlyFewerStepsOrEqualStepsInLessTimeMakeANewRecord) {
    importLevel(1, playLevelText());
    g.records.levelPlayable[1] = 1;
    struct Case {
        uint32_t steps, time;
        bool newRecord;
    };
    for (const Case c : {Case{10, 5000, false}, Case{10, 4999, true}, Case{9, 9000, true}, Case{11, 1, false}}) {
        g.stats.field[kBestSteps][1] = 10;
        g.stats.field[kBestTime][1] = 5000;
        requestLevel(1);
        frames(1);
        g.play.steps = c.steps;
        g.play.playTime = c.time;
        g.play.charactersInExit = g.play.charactersPresent;
        endLevelWhenSolved();
        EXPECT_EQ(g.play.previousBestSteps, 10u);
        EXPECT_EQ(g.stats.field[kBestSteps][1], c.newRecord ? c.steps : 10u) << c.steps << " " << c.time;
        EXPECT_EQ(g.play.bestTime, c.newRecord ? c.time : 5000u);
    }
}

TEST_F(PlayScreen, FailureOpensTheMenuAfterTwoSecondsAndOnlyLoadKeysAct) {
    importLevel(0, playLevelText());
    startShown(0);
    g.play.levelFailed = 1;
    frames(119);
    EXPECT_FALSE(g.play.playMenu.open);
    frames(1);
    EXPECT_TRUE(g.play.playMenu.open);
    EXPECT_EQ(g.play.playPhase, kPhasePlaying);
    frames(30);
    frames(1, {0x74});   // F5: no saving after a failure
    EXPECT_FALSE(g.play.message.shown);
    frames(1, {0x78});   // F9: the load is refused (no slot), and says so
    EXPECT_TRUE(g.play.message.shown);
    EXPECT_EQ(g.play.message.id, kMessageSlotMissing1);

    // In test play the failure returns to the editor at once.
    requestLevel(0, true);
    frames(1);
    g.play.levelFailed = 1;
    frames(120);
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
}

TEST_F(PlayScreen, EscInTestPlayReturnsToTheEditorAndRecordsTheAttempt) {
    importLevel(0, playLevelText());
    requestLevel(0, true);
    frames(1);
    EXPECT_EQ(g.play.fadeAlpha, 255u);   // test play shows the scene at once
    frames(29);
    frames(1, {kEsc});
    EXPECT_EQ(g.shell.screenState, kScreenEditor);
    EXPECT_EQ(g.shell.screenEntered, 1u);
    EXPECT_EQ(g.stats.field[kTotalTime][0], 500u);
}

}  // namespace

TEST(PlayBirds, BirdsOfTheEpisodeFlyAcrossAndComeBack) {
    PlayTest t;
    // Episode 1 of a new project has songbirds and parrots: twelve birds.
    t.importLevel(0, playLevelText());
    t.requestLevel(0);
    t.frames(2);
    ASSERT_EQ(g.play.birdCount, 12u);
    float before[12];
    for (int i = 0; i < 12; ++i) {
        EXPECT_GT(g.play.birds[i].y, 0.0f) << i;
        before[i] = g.play.birds[i].x;
    }
    t.frames(10);
    for (int i = 0; i < 12; ++i) EXPECT_GT(g.play.birds[i].x, before[i]) << i;
    // Long enough for every bird to cross the field at its slowest speed.
    t.frames(5000);
    for (int i = 0; i < 12; ++i) {
        EXPECT_LE(g.play.birds[i].x, 1960.0f) << i;
        EXPECT_TRUE(g.play.birds[i].y > 0.0f && g.play.birds[i].y < 400.0f) << i;
    }
}
