// Replays of the best solution: solving level 1 from its solution stores
// the attempt's keys as the level's replay; the replay solves the level again
// with the same steps and time, headless and on the play screen from the
// results screen (counting nothing); a worse solution keeps the stored one;
// writing the level drops it; a damaged replay is refused with a message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/paths.h"
#include "common/random.h"
#include "common/stats.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/level/replay_files.h"
#include "game/loop/loop.h"
#include "game/play/input_script.h"
#include "game/play/replay.h"
#include "game/screens/screens.h"
#include "game/state/play_state.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "manager/project_walk.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

InputScript scriptOf(const std::string& text) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, s, error)) << error;
    return s;
}

// Walks a few cells right and back before the solution starts.
const std::string kDetour = "60 Right\n1 -\n60 Left\n1 -\n";
// Level 1's solution with a rest halfway along its first walk.
const std::string kWithRest = "300 Right\n90 -\n246 Right\n1 -\n60 Up+Right\n553 Right\n";

// Enough frames after the keys for the solved banner and the fade-out.
constexpr uint32_t kFramesAfterSolution = 600;

struct ReplayTest : ::testing::Test, PlayTest {
    void SetUp() override { importLevel(0, shippedLevelText("01.txt")); }

    // Plays level 1 with the script; the steps and time of the solution, or
    // fails when it did not solve.
    void solve(const std::string& script, uint32_t& steps, uint32_t& time) {
        requestLevel(0);
        const InputScript s = scriptOf(script);
        playUntilSolved(s);
        ASSERT_EQ(g.play.playPhase, kPhaseSolved);
        steps = g.play.steps;
        time = g.play.playTime;
        // The banner, then the fade-out to the results screen.
        for (int f = 0; f < 2000 && g.shell.screenState == kScreenPlay; ++f) frames(1);
        ASSERT_EQ(g.shell.screenState, kScreenLevelResults);
    }
    void playUntilSolved(const InputScript& s) {
        ScriptPlayer player;
        player.script = &s;
        // (The phase of the previous attempt stays until the level start.)
        for (uint32_t f = 0; f < s.totalFrames() + kFramesAfterSolution &&
                             (g.play.startLevelRequest || g.play.playPhase != kPhaseSolved);
             ++f) {
            player.nextFrame();
            plat::Event e;
            while (plat::pollEvent(e)) {
            }
            frameFunction();
        }
        player.releaseAll();
    }
    std::string storedReplay() {
        std::string text;
        readReplayText(kPlayProject, 0, text);
        return text;
    }
};

TEST_F(ReplayTest, ASolutionStoresItsReplayWhichSolvesTheSameHeadless) {
    ASSERT_FALSE(replayExists(kPlayProject, 0));
    uint32_t steps = 0, time = 0;
    solve(shippedLevelText("01.solution"), steps, time);
    ASSERT_TRUE(replayExists(kPlayProject, 0));
    const std::string text = storedReplay();
    EXPECT_EQ(text.rfind("# replay level=1 steps=" + std::to_string(steps) + " time=" + std::to_string(time) + " seed=", 0),
              0u)
        << text.substr(0, 80);

    Replay r;
    std::string error;
    ASSERT_TRUE(loadReplay(kPlayProject, 0, r, error)) << error;
    EXPECT_EQ(r.header.steps, steps);
    EXPECT_EQ(r.header.time, time);
    // The replay holds the attempt frame by frame, up to the solving frame.
    EXPECT_LE(r.script.totalFrames(), scriptOf(shippedLevelText("01.solution")).totalFrames());

    // It travels with packs and copies: the project walk takes it.
    bool walked = false;
    for (const WalkEntry& e : walkProject(kPlayProject, false)) walked = walked || e.path == "replays\\replay00.txt";
    EXPECT_TRUE(walked);

    // Played headless as kzlab play --replay does: same seed, same keys.
    g.play.noWrites = 1;
    seedRandom(r.header.seed);
    requestLevel(0);
    playUntilSolved(r.script);
    EXPECT_EQ(g.play.playPhase, kPhaseSolved);
    EXPECT_EQ(g.play.steps, steps);
    EXPECT_EQ(g.play.playTime, time);
}

// A level locked as playable keeps its best in the statistics; any other
// level has only its stored replay to beat. Both must keep the best.
TEST_F(ReplayTest, AWorseSolutionKeepsTheStoredReplayABetterOneReplacesIt) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked level" : "level in the making");
        if (locked) {
            loadLevel(0);
            ASSERT_TRUE(lockLevel(0));
            ASSERT_TRUE(g.records.levelPlayable[0]);
        }
        uint32_t steps = 0, time = 0;
        // A detour first: a few cells right and back, then the solution.
        solve(kDetour + shippedLevelText("01.solution"), steps, time);
        const std::string detour = storedReplay();
        ASSERT_FALSE(detour.empty());
        uint32_t bestSteps = 0, bestTime = 0;
        solve(shippedLevelText("01.solution"), bestSteps, bestTime);
        ASSERT_LT(bestSteps, steps);
        const std::string best = storedReplay();
        EXPECT_NE(best, detour) << "the better solution replaces the replay";
        solve(kDetour + shippedLevelText("01.solution"), steps, time);
        EXPECT_EQ(storedReplay(), best) << "more steps must not replace the replay";
        uint32_t againSteps = 0, againTime = 0;
        // The same solution with a rest halfway along the first walk: the
        // same steps, a longer time.
        solve(kWithRest, againSteps, againTime);
        ASSERT_EQ(againSteps, bestSteps);
        ASSERT_GT(againTime, bestTime);
        EXPECT_EQ(storedReplay(), best) << "a slower solution must not replace the replay";
    }
}

TEST_F(ReplayTest, WritingTheLevelDropsItsReplayAndOnlyItsOwn) {
    struct Case {
        const char* name;
        bool (*write)();
    };
    const Case cases[] = {
        {"save", [] { return saveLevel(0); }},
        {"lock", [] { return lockLevel(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t steps = 0, time = 0;
        solve(shippedLevelText("01.solution"), steps, time);
        ASSERT_TRUE(replayExists(kPlayProject, 0));
        ASSERT_TRUE(writeReplayText(kPlayProject, 1, "# replay level=2 steps=1 time=17 seed=1\n1 Right\n"));
        loadLevel(0);
        ASSERT_TRUE(c.write());
        EXPECT_FALSE(replayExists(kPlayProject, 0));
        Replay r;
        std::string error;
        EXPECT_FALSE(loadReplay(kPlayProject, 0, r, error));
        EXPECT_EQ(error, "Level 1 has no replay");
        EXPECT_TRUE(replayExists(kPlayProject, 1)) << "another level's replay stays";
    }
}

TEST_F(ReplayTest, ADamagedReplayIsRefusedWithAClearMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"546 Right\n", "The replay of level 1 is damaged: its first line '546 Right' is not \"# replay level=N "
                        "steps=N time=MS seed=N\""},
        {"# replay level=2 steps=40 time=20000 seed=7\n5 Right\n",
         "The replay of level 1 is damaged: it is the replay of level 2, not of level 1"},
        {"# replay level=1 steps=0 time=20000 seed=7\n5 Right\n", "The replay of level 1 is damaged: it records no step"},
        {"# replay level=1 steps=40 time=20000 seed=7\n5 Right\n3 Jump\n",
         "The replay of level 1 is damaged: line 2: unknown key 'Jump'"},
        {"# replay level=1 steps=40 time=20000 seed=7\n",
         "The replay of level 1 is damaged: the script is empty: it needs at least one step \"N KEYS\" or \"N -\""},
        {"# replay level=1 steps=40 time=2000x seed=7\n5 Right\n",
         "The replay of level 1 is damaged: its first line '# replay level=1 steps=40 time=2000x see...' is not "
         "\"# replay level=N steps=N time=MS seed=N\""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeReplayText(kPlayProject, 0, c.text));
        Replay r;
        std::string error;
        EXPECT_FALSE(loadReplay(kPlayProject, 0, r, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
    // The results screen does not start it: it refuses and withdraws the offer.
    g.play.currentLevel = 0;
    EXPECT_FALSE(startReplay());
    EXPECT_FALSE(replayRunning());
}

TEST_F(ReplayTest, TheResultsScreenPlaysTheReplayAndComesBackCountingNothing) {
    uint32_t steps = 0, time = 0;
    uint32_t bestSteps = 0, bestTime = 0;
    solve(shippedLevelText("01.solution"), bestSteps, bestTime);
    // This attempt is worse than the best: the results show its own numbers.
    solve(kDetour + shippedLevelText("01.solution"), steps, time);
    ASSERT_GT(steps, bestSteps);
    frames(30);   // the results fade in
    ASSERT_TRUE(resultsOfferReplay());
    const std::vector<uint8_t> statsBefore = readFileBytes(projectFilePath(kPlayProject, kStatisticsName));
    const Statistics memoryBefore = g.stats;

    frames(1, {plat::kKeyR});
    frames(2);
    ASSERT_EQ(g.shell.screenState, kScreenPlay);
    ASSERT_TRUE(replayRunning());
    uint32_t solvedSteps = 0, solvedTime = 0;
    for (int f = 0; f < 3000 && replayRunning(); ++f) {
        frames(1);
        if (g.play.playPhase == kPhaseSolved && solvedSteps == 0) {
            solvedSteps = g.play.steps;
            solvedTime = g.play.playTime;
        }
    }
    EXPECT_FALSE(replayRunning());
    EXPECT_EQ(solvedSteps, bestSteps);
    EXPECT_EQ(solvedTime, bestTime);
    EXPECT_EQ(g.shell.screenState, kScreenLevelResults);
    EXPECT_EQ(g.play.steps, steps) << "the results show the attempt they were entered with";
    EXPECT_EQ(g.play.playTime, time);
    EXPECT_EQ(readFileBytes(projectFilePath(kPlayProject, kStatisticsName)), statsBefore);
    EXPECT_EQ(std::memcmp(g.stats.field, memoryBefore.field, sizeof memoryBefore.field), 0);
    EXPECT_EQ(g.stats.selectedLevel, memoryBefore.selectedLevel);

    // Escape ends a replay at once.
    frames(30);
    frames(1, {plat::kKeyR});
    frames(60);
    ASSERT_TRUE(replayRunning());
    frames(1, {plat::kKeyEscape});
    frames(1);
    EXPECT_FALSE(replayRunning());
    EXPECT_EQ(g.shell.screenState, kScreenLevelResults);
    EXPECT_EQ(g.play.steps, steps);
}

#ifdef KZ_KZLAB_PATH
TEST_F(ReplayTest, KzlabPlaysTheReplayHeadlessOrRefusesADamagedOne) {
    uint32_t steps = 0, time = 0;
    solve(shippedLevelText("01.solution"), steps, time);
    const std::string side = install.dir + "-side";
    std::filesystem::create_directories(side);
    auto run = [&](int& code, std::string& out, std::string& err) {
        const std::string cmd = std::string("'") + KZ_KZLAB_PATH + "' --root '" + install.dir + "' play 12 1 --replay >'" +
                                side + "/out' 2>'" + side + "/err'";
        const int status = std::system(cmd.c_str());
        code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::vector<uint8_t> o = readFileBytes((side + "/out").c_str()), e = readFileBytes((side + "/err").c_str());
        out.assign(o.begin(), o.end());
        err.assign(e.begin(), e.end());
    };
    int code = -1;
    std::string out, err;
    run(code, out, err);
    EXPECT_EQ(code, 0) << err;
    for (const std::string& field : {std::string("\"solved\":true"), "\"steps\":" + std::to_string(steps) + ",",
                                    "\"playTime\":" + std::to_string(time) + ","})
        EXPECT_NE(out.find(field), std::string::npos) << field << " in " << out;
    ASSERT_TRUE(writeReplayText(kPlayProject, 0, "# replay level=1 steps=40 time=20000 seed=7\n5 Jump\n"));
    run(code, out, err);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("The replay of level 1 is damaged: line 1: unknown key 'Jump'"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    std::filesystem::remove_all(side);
}
#endif

}  // namespace
