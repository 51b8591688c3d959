// Headless play: the input script format, the player that injects its keys
// frame by frame, and `kzlab play` run as the built program on a tiny level.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "game/level/level_text.h"
#include "game/play/input_script.h"
#include "game/services/settings.h"
#include "platform/files.h"
#include "platform/video.h"
#include "tests/play_fixture.h"

namespace {

// The text mixes a comment line, a blank line, leading spaces, a trailing comment, a CRLF ending
// and a repeated key, and the frame counts 30 + 12 + 1 + 5 give the total of 48.
TEST(PlayScript, ParsesStepsKeysAndComments) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(parseInputScript("# warm-up\n\n30 -\n  12 Right+Up   # climb\n1 F5+F5\r\n5 Plus\n", s, error)) << error;
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].frames, 30u);
    EXPECT_TRUE(s.steps[0].keys.empty());
    // Keys come out in the order they are written, Right before Up.
    EXPECT_EQ(s.steps[1].keys, (std::vector<int>{0x27, 0x26}));
    EXPECT_EQ(s.steps[2].keys, (std::vector<int>{0x74}));   // a key named twice is held once
    EXPECT_EQ(s.steps[3].keys, (std::vector<int>{0x6B}));
    EXPECT_EQ(s.totalFrames(), 48u);
}

TEST(PlayScript, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"10 -\n3 Jump\n", "line 2: unknown key 'Jump'"},
        {"10\n", "line 1: expected a frame count and keys (or -)"},
        {"0 Left\n", "line 1: '0' is not a frame count (1-1000000)"},
        {"x Left\n", "line 1: 'x' is not a frame count (1-1000000)"},
        {"1000001 -\n", "line 1: '1000001' is not a frame count (1-1000000)"},
        {"#\n\n2 Left Right\n", "line 3: unexpected 'Right' after the keys"},
        {"2 Left+\n", "line 1: unknown key ''"},
        {"2 left\n", "line 1: unknown key 'left'"},
    };
    for (const Case& c : cases) {
        InputScript s;
        // The script already holds one step, so the check below can tell that a failed parse
        // neither clears nor appends to it.
        s.steps.push_back(ScriptStep{7, {}});
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(s.steps.size(), 1u) << "a failed parse leaves the script as it was";
    }
}

TEST(PlayScript, PlayerHoldsEachStepsKeysForItsFrames) {
    plat::DesktopInfo d;
    // The Null backend keeps key state without a window, so keys injected by the player can be
    // read back through isKeyDown.
    ASSERT_TRUE(plat::openVideo(plat::VideoBackend::Null, "script test", d));
    InputScript s;
    std::string error;
    // The steps last 2 + 1 + 1 = 4 frames, one for each expected state in the loop below.
    ASSERT_TRUE(parseInputScript("2 Left\n1 Left+Space\n1 -\n", s, error));
    ScriptPlayer p;
    p.script = &s;
    struct Frame {
        bool left, space;
    };
    for (const Frame f : {Frame{true, false}, Frame{true, false}, Frame{true, true}, Frame{false, false}}) {
        ASSERT_TRUE(p.nextFrame());
        EXPECT_EQ(plat::isKeyDown(0x25), f.left);
        EXPECT_EQ(plat::isKeyDown(0x20), f.space);
    }
    // The key is marked held both in the player and in the platform, so the checks below show that
    // the exhausted player returns false and releases what it held.
    p.held = {0x25};
    plat::injectKey(0x25, true);
    EXPECT_FALSE(p.nextFrame());
    EXPECT_FALSE(plat::isKeyDown(0x25)) << "the end of the script releases every key";
    plat::closeVideo();
}

#ifdef KZ_KZLAB_PATH
struct KzRun {
    int exitCode = -1;
    std::string out, err;
};

std::string textOf(const std::string& path) {
    std::vector<uint8_t> b = readFileBytes(path.c_str());
    return std::string(b.begin(), b.end());
}

// Standard output and standard error are redirected into files in the folder named after dir with
// "-side" appended, and that folder must exist before the call.
KzRun kzlab(const std::string& dir, const std::string& args) {
    std::string cmd = "'";
    cmd += KZ_KZLAB_PATH;
    cmd += "' --root '" + dir + "' " + args;
    cmd += " >'" + dir + "-side/out' 2>'" + dir + "-side/err'";
    KzRun r;
    const int status = std::system(cmd.c_str());
    // When system fails or the child does not exit normally, for example when a signal ends it,
    // exitCode stays at -1.
    if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = textOf(dir + "-side/out");
    r.err = textOf(dir + "-side/err");
    return r;
}

// Every file of the installation with its bytes.
std::map<std::string, std::vector<uint8_t>> snapshot(const std::string& dir) {
    // Files are keyed by path, so comparing two snapshots catches added, removed and changed files
    // alike.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().string()] = readFileBytes(e.path().string().c_str());
    return files;
}

// The side folder must be install.dir plus "-side", because kzlab() writes its captured streams
// there.
struct KzlabPlay : ::testing::Test, PlayTest {
    std::string dir, outside;
    void SetUp() override {
        // Level 6 is given a single object line, and the settings then record that no level is
        // loaded.
        importLevel(6, playLevelText("object 1 kind=45 cell=20,34\n"));
        Settings s;
        s.loadedLevel = kNoLevelLoaded;
        ASSERT_TRUE(writeSettings(s));
        // The script and the outputs live outside the installation.
        outside = install.dir + "-side";
        std::filesystem::create_directories(outside);
        dir = install.dir;
    }
    // Only the side folder with the script and the captured output is removed here.
    void TearDown() override { std::filesystem::remove_all(outside); }
    // Each call overwrites the same script.txt and returns its path for the command line.
    std::string script(const std::string& text) {
        const std::string path = outside + "/script.txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }
};

TEST_F(KzlabPlay, PrintsTheOutcomeAndLeavesTheProjectByteIdentical) {
    // The script spans 50 + 1 + 9 + 1 = 61 frames, and the 70 frames expected below equal those 61
    // plus the 9 given by --frames.
    const std::string path = script("# wait, open the menu, close it again\n50 -\n1 Esc\n9 -\n1 Esc\n");
    const auto before = snapshot(dir);
    const KzRun r = kzlab(dir, "play 12 7 '" + path + "' --frames 9 --seed 5 --trace");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string& out = r.out;
    // 70 trace lines, then the JSON object.
    size_t lines = 0;
    for (char c : out) lines += c == '\n';
    // The 70 trace lines and the single JSON line end in 71 newlines.
    EXPECT_EQ(lines, 71u);
    // An rfind at position 0 tests for a prefix, so the output has to begin with the trace of
    // frame 1.
    EXPECT_EQ(out.rfind("1 c1:1@3,33 c2:", 0), 0u) << out.substr(0, 80);
    const size_t at = out.find("{\"playPhase\"");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string json = out.substr(at);
    for (const char* field : {"\"playPhase\":3,", "\"solved\":false,", "\"failed\":false,", "\"steps\":0,",
                              "\"playTime\":1166,", "{\"cell\":[3,33],\"state\":1,\"present\":true,\"dead\":false}",
                              "\"present\":false", "\"itemsCollected\":0,", "\"itemCount\":1,", "\"frames\":70}"})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
    // An unchanged snapshot shows that the script and all the output stayed in the side folder.
    EXPECT_EQ(snapshot(dir), before) << "kzlab play wrote into the installation";
}

// Usage errors exit with 2 and errors with the inputs exit with 1, and in every case standard
// output stays empty and the message goes to standard error.
TEST_F(KzlabPlay, RefusesBadArgumentsAndScripts) {
    const std::string good = script("5 -\n");
    struct Case {
        std::string args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"play 12 0 '" + good + "'", 2, "is not a level number"},
        {"play 12 7", 2, "play needs PROJECT LEVEL SCRIPT"},
        {"play 12 7 '" + good + "' --frames", 2, "--frames needs a number"},
        {"play 12 7 '" + good + "' --speed 3", 2, "unknown option --speed"},
        {"play 12 7 '" + outside + "/none.txt'", 1, "cannot read the script"},
        {"play 13 7 '" + good + "'", 1, "does not exist"},
    };
    for (const Case& c : cases) {
        KzRun r = kzlab(dir, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args;
    }
    // A script that fails to parse is reported with the same line-numbered message that
    // parseInputScript gives, and the program exits with 1.
    const std::string bad = script("5 -\n2 Fly\n");
    KzRun r = kzlab(dir, "play 12 7 '" + bad + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 2: unknown key 'Fly'"), std::string::npos) << r.err;
}
#endif

}  // namespace
