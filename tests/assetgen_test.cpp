// The asset generator: a generated installation is complete and loads (the
// default project passes the check, every sample parses, every hidden track
// exposes to a valid Ogg Vorbis stream, every video frame decodes), two runs
// give the same bytes, and a run over an existing installation keeps the
// players' projects, settings and active project. The runs leave out the
// pictures, which are slow to make and tested on their own; a small blank
// picture stands in for the one the default project is made from.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "game/services/atlas.h"
#include "platform/audio.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/system.h"
#include "platform/video.h"
#include "tests/audio_fixture.h"
#include "tests/project_fixture.h"

#ifdef KZ_ASSETGEN_PATH

namespace fs = std::filesystem;

namespace {

// Samples the game plays with the loop flag.
const int kLoopingSamples[] = {4,  14, 19, 31, 36, 37, 39, 51, 52,  53,  55,
                               58, 61, 72, 73, 77, 83, 84, 86, 103, 105, 117};

// mkdtemp replaces the trailing XXXXXX of tmpl in place and creates the folder. The path is copied
// into the returned string before tmpl goes out of scope. An empty string means mkdtemp failed,
// and SetUpTestSuite asserts against that.
std::string makeTempDir() {
    char tmpl[] = "/tmp/kzassets-XXXXXX";
    char* made = mkdtemp(tmpl);
    return made ? made : "";
}

// Runs the generator (without pictures) into each folder at the same time;
// returns the exit codes.
std::vector<int> runGenerator(const std::vector<std::string>& outs) {
    // Builds one shell line that starts every run in a background subshell and then waits for all
    // of them. For folders /tmp/a and /tmp/b it reads "( 'gen' --no-pictures '/tmp/a'
    // >'/tmp/a.log' 2>&1; echo $? >'/tmp/a.rc' ) & ( … ) & wait". Each run's exit status lands in
    // a .rc file beside its folder.
    std::string cmd;
    for (const std::string& o : outs)
        cmd += "( '" + std::string(KZ_ASSETGEN_PATH) + "' --no-pictures '" + o + "' >'" + o + ".log' 2>&1; echo $? >'" +
               o + ".rc' ) & ";
    cmd += "wait";
    std::vector<int> codes;
    // The status of std::system is that of the final wait, not of any generator. Only -1, where
    // the shell could not be started, returns an empty vector, and an empty vector never equals
    // {0, 0, 0}.
    if (std::system(cmd.c_str()) == -1) return codes;
    // Codes come back in the order of outs. A .rc file that is missing or holds no number gives
    // -1.
    for (const std::string& o : outs) {
        FILE* f = std::fopen((o + ".rc").c_str(), "r");
        int rc = -1;
        if (f) {
            if (std::fscanf(f, "%d", &rc) != 1) rc = -1;
            std::fclose(f);
        }
        codes.push_back(rc);
    }
    return codes;
}

// Reads by the real host path. The success flag of readWholeFile is ignored, so the caller gets
// whatever it left in b.
std::vector<uint8_t> hostBytes(const fs::path& p) {
    std::vector<uint8_t> b;
    plat::readWholeFile(p.string().c_str(), b);
    return b;
}

// Every regular file under root, by its path relative to root.
std::map<std::string, fs::path> filesUnder(const std::string& root) {
    // Keys are paths relative to root, so the maps of two installations line up name by name in
    // sorted order. Folders themselves are not entries.
    std::map<std::string, fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = e.path();
    return files;
}

// p[3] is cast before the shift because an int shifted left by 24 would overflow for bytes of 0x80
// and above. For example, bytes 01 00 00 00 give 1.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Filled by parseWav: the format fields as read from the header, and the data chunk as 16-bit
// samples.
struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> pcm;
};
// Parses a canonical RIFF WAVE file of PCM; false for anything else.
bool parseWav(const std::vector<uint8_t>& b, Wav& w) {
    // Accepts only the fixed 44-byte layout. "RIFF" comes first, with a size at 4 equal to the
    // file size minus 8, then "WAVE", then a 16-byte "fmt " chunk with format tag 1. Channels are
    // at 22, the rate at 24 and the bits at 34. The "data" chunk at 36 must fill the rest of the
    // file with an even byte count. A 1000-sample mono file is 2044 bytes, with a RIFF size of
    // 2036 and a data size of 2000. The bit depth is not checked here.
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return false;
    if (le32(&b[4]) != b.size() - 8 || std::memcmp(&b[12], "fmt ", 4) || le32(&b[16]) != 16 || le16(&b[20]) != 1)
        return false;
    w.channels = le16(&b[22]);
    w.rate = static_cast<int>(le32(&b[24]));
    w.bits = le16(&b[34]);
    if (std::memcmp(&b[36], "data", 4) || le32(&b[40]) != b.size() - 44 || (b.size() - 44) % 2) return false;
    w.pcm.resize((b.size() - 44) / 2);
    std::memcpy(w.pcm.data(), &b[44], b.size() - 44);
    return true;
}

// FNV-1a of a byte range: enough to tell generated files apart.
uint64_t fingerprint(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// For {3, -4} this gives sqrt(25 / 2) ≈ 3.54. An empty range gives 0, with no division by zero.
double rms(const int16_t* x, size_t n) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += double(x[i]) * x[i];
    return n ? std::sqrt(s / n) : 0;
}

// CRC of an Ogg page (polynomial 0x04C11DB7, no reflection, checksum field as 0).
uint32_t oggCrc(const uint8_t* p, size_t n) {
    // p must point at the start of a page, because bytes 22 to 25 relative to it are the stored
    // checksum and count as zero. The CRC starts at 0, shifts most significant bit first and has
    // no final XOR.
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t byte = (i >= 22 && i < 26) ? 0 : p[i];
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}
// crcOk stays true only if every page's stored checksum matches. lastPageEnds reflects the flag of
// the final page walked.
struct OggSummary {
    int pages = 0;
    bool crcOk = true;
    bool lastPageEnds = false;
    std::string firstPacketStart;  // first bytes of the first page's body
    std::string secondPageStart;
};
// Walks the pages of an Ogg file; false when the page chain is broken.
bool walkOgg(const std::vector<uint8_t>& b, OggSummary& s) {
    // Each page is a 27-byte header starting "OggS" with version 0, then a table with as many
    // lacing bytes as the count at offset 26, then a body whose length is their sum. With 2
    // segments of 255 and 10, the body is 265 bytes, the header 29 and the page 294. Trailing
    // bytes that do not form a whole page return false.
    size_t at = 0;
    while (at < b.size()) {
        if (b.size() - at < 27 || std::memcmp(&b[at], "OggS", 4) || b[at + 4] != 0) return false;
        int segments = b[at + 26];
        if (b.size() - at < 27u + segments) return false;
        size_t body = 0;
        for (int k = 0; k < segments; ++k) body += b[at + 27 + k];
        size_t header = 27 + segments, total = header + body;
        if (b.size() - at < total) return false;
        if (oggCrc(&b[at], total) != le32(&b[at + 22])) s.crcOk = false;
        std::string start(reinterpret_cast<const char*>(&b[at + header]), std::min<size_t>(body, 7));
        if (s.pages == 0) s.firstPacketStart = start;
        if (s.pages == 1) s.secondPageStart = start;
        // The value 4 in the header-type byte at offset 5 marks the end of the stream.
        s.lastPageEnds = (b[at + 5] & 4) != 0;
        ++s.pages;
        at += total;
    }
    return s.pages > 0;
}

// A small transparent PNG in place of the generated blank picture.
void writeBlankPicture(const std::string& dir) {
    // A 64 by 36 picture with four channels, all zero, so every pixel is fully transparent.
    std::vector<uint8_t> pixels(64 * 36 * 4, 0), png;
    ASSERT_TRUE(encodePng(pixels.data(), 64, 36, 4, png));
    plat::makeFolder((dir + "/data/graphic").c_str());
    ASSERT_TRUE(plat::writeWholeFile((dir + "/data/graphic/blank.kzg").c_str(), png.data(), png.size()));
}

// What a player already has in an installation that is generated again.
const std::vector<uint8_t> kPlayerBytes = {'m', 'i', 'n', 'e'};
// Each path is appended to an installation folder. The rerun test expects these four files to keep
// kPlayerBytes.
const char* const kPlayerFiles[] = {"/projects/0000/pkzd.txt", "/projects/0003/x.txt", "/data/kzd/setting.kzd",
                                    "/data/kzd/pdata.kzd"};

// Sets up an installation in use: projects 0000 and 0003 exist, but 0000 has no pkzd/pdata.kzd. No
// blank picture is written here, unlike the fresh folders.
void prepareInstallationInUse(const std::string& dir) {
    for (const char* sub : {"/projects/0000", "/projects/0003", "/data/kzd", "/data/sounds"})
        plat::makeFolder((dir + sub).c_str());
    for (const char* k : kPlayerFiles)
        plat::writeWholeFile((dir + k).c_str(), kPlayerBytes.data(), kPlayerBytes.size());
    // A track a crashed game left exposed, and a damaged sample.
    plat::writeWholeFile((dir + "/data/sounds/k03.ogg").c_str(), kPlayerBytes.data(), kPlayerBytes.size());
    plat::writeWholeFile((dir + "/data/sounds/w05.wav").c_str(), kPlayerBytes.data(), kPlayerBytes.size());
}

}  // namespace

// Two fresh installations and one in use, generated once for the suite and
// side by side (the runs share the cores).
class Assetgen : public ::testing::Test {
protected:
    // Shared by every test: the three installation folders, and the generator exit codes in the
    // same order.
    static std::string first, second, inUse;
    static std::vector<int> codes;
    // Runs once before the first test. If any folder could not be made, the ASSERT returns early
    // and codes stays empty, so every test fails in SetUp.
    static void SetUpTestSuite() {
        first = makeTempDir();
        second = makeTempDir();
        inUse = makeTempDir();
        ASSERT_FALSE(first.empty() || second.empty() || inUse.empty());
        for (const std::string& d : {first, second}) writeBlankPicture(d);
        prepareInstallationInUse(inUse);
        // All three installations are generated by one call, so the runs overlap.
        codes = runGenerator({first, second, inUse});
    }
    // Cleanup happens only when all three runs exited with 0.
    static void TearDownTestSuite() {
        // Failed runs leave their folders and logs for a look.
        if (codes != std::vector<int>{0, 0, 0}) return;
        // The error_code overloads report a missing file or folder instead of throwing.
        for (const std::string& d : {first, second, inUse}) {
            std::error_code ec;
            fs::remove_all(d, ec);
            fs::remove(d + ".log", ec);
            fs::remove(d + ".rc", ec);
        }
    }
    // Every test stops here unless all three runs succeeded. The test then works inside first, so
    // relative data paths resolve against the first fresh installation.
    void SetUp() override {
        ASSERT_EQ(codes, (std::vector<int>{0, 0, 0}))
            << "see the logs beside " << first << ", " << second << ", " << inUse;
        // getcwd returns null if the path does not fit in 4096 bytes, and the ASSERT catches that.
        char buf[4096];
        ASSERT_TRUE(getcwd(buf, sizeof buf));
        previous = buf;
        ASSERT_TRUE(plat::enterFolder(first.c_str()));
    }
    // Restores the folder saved in SetUp, so later tests start from the same place.
    void TearDown() override { ASSERT_TRUE(plat::enterFolder(previous.c_str())); }
    std::string previous;
};
std::string Assetgen::first, Assetgen::second, Assetgen::inUse;
std::vector<int> Assetgen::codes;

// The two fresh runs must produce the same file names and the same bytes. The only exception is
// the default project's descriptor, whose fields are compared below.
TEST_F(Assetgen, TwoRunsWriteTheSameBytes) {
    auto a = filesUnder(first), b = filesUnder(second);
    std::vector<std::string> namesA, namesB;
    for (const auto& [name, path] : a) namesA.push_back(name);
    for (const auto& [name, path] : b) namesB.push_back(name);
    ASSERT_EQ(namesA, namesB);
    // More than 400 files, so two nearly empty outputs cannot pass as equal.
    ASSERT_GT(a.size(), 400u);
    const std::string descriptor = "projects/0000/pkzd/pdata.kzd";
    for (const auto& [name, path] : a) {
        if (name == descriptor) continue;
        EXPECT_TRUE(hostBytes(path) == hostBytes(b[name])) << name;
    }
    // The default project's descriptor holds its creation time; all else in it
    // is the same.
    std::vector<uint8_t> da = hostBytes(a[descriptor]), db = hostBytes(b[descriptor]);
    // The sizes are checked first so that memcpy fills the whole struct from the file. Every
    // compared field is one other than the creation time.
    ASSERT_EQ(da.size(), sizeof(DescriptorFile));
    ASSERT_EQ(db.size(), sizeof(DescriptorFile));
    DescriptorFile fa, fb;
    std::memcpy(&fa, da.data(), sizeof fa);
    std::memcpy(&fb, db.data(), sizeof fb);
    EXPECT_EQ(0, std::memcmp(fa.projectKey, fb.projectKey, kStampSize));
    EXPECT_EQ(0, std::memcmp(fa.reserved, fb.reserved, kStampSize));
    EXPECT_EQ(0, std::memcmp(fa.movementOption, fb.movementOption, kStampSize));
    EXPECT_EQ(0, std::memcmp(fa.episodeEnvironment, fb.episodeEnvironment, sizeof fa.episodeEnvironment));
}

// Checks project 0 in the installation at first. Level indices 0 and 9 must be playable with one
// lock each, and index 99 must not be playable.
TEST_F(Assetgen, DefaultProjectPassesTheCheckAndIsActive) {
    LevelRecords records;
    ProjectCheckResult r = checkProject(0, records);
    EXPECT_TRUE(r.ok) << r.index << " " << r.path;
    // The shipped levels come locked as playable, the others open.
    for (int level : {0, 9}) {
        EXPECT_EQ(records.levelPlayable[level], 1) << level;
        EXPECT_EQ(records.levelLockCount[level], 1u) << level;
    }
    EXPECT_EQ(records.levelPlayable[99], 0);
    ProjectInfo info;
    // initialiseProject reads the working folder, which is first.
    ASSERT_EQ(initialiseProject(info), kInitOk);
    EXPECT_EQ(info.activeProjectId, 0u);
    EXPECT_STREQ(info.projectName, "Default project");
    EXPECT_EQ(info.orbitMovesAllowed, 1);
    checkDataVersion(info);
    EXPECT_STREQ(info.dataVersion, "2.0");
    // The manager's template and the project's copy hold the same key table;
    // the character starts (24 bytes a level) are those of the shipped levels.
    std::vector<uint8_t> templateKeys = readFileBytes(kTemplateKeyFile), projectKeys =
                                                                             readFileBytes(projectFilePath(0, kKeyFileName));
    ASSERT_EQ(templateKeys.size(), 7520u);
    ASSERT_EQ(projectKeys.size(), 7520u);
    EXPECT_TRUE(std::equal(templateKeys.begin() + 2400, templateKeys.end(), projectKeys.begin() + 2400));
    EXPECT_TRUE(std::equal(templateKeys.begin() + 2376, templateKeys.begin() + 2400, projectKeys.begin() + 2376))
        << "level 100 is not shipped and keeps the template's starts";
    // A layer image of level index 99 must be a byte copy of the blank picture written before the
    // run.
    EXPECT_EQ(readFileBytes(kBlankPictureFile), readFileBytes(layerImagePath(0, 99, 3)));
    EXPECT_FALSE(plat::fileExists(kSettingsFile)) << "the game writes its settings itself";
    EXPECT_TRUE(plat::folderExists("screenshots"));
#ifdef KZ_KZLAB_PATH
    // Runs an external check of project 0000 on first, with its output discarded. WIFEXITED makes
    // a run killed by a signal fail rather than yield an exit code.
    std::string cmd = std::string("'") + KZ_KZLAB_PATH + "' --root '" + first + "' check 0000 >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(status != -1 && WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "kzlab check 0000";
#endif
}

// Each level starts with six little-endian 32-bit squares. For level 2 and k = 3, offset 2 × 24 +
// 12 = 60 must hold 990 × 990 = 980100.
TEST_F(Assetgen, KeyTemplateHoldsFreshStartsAndAFixedKeyTable) {
    std::vector<uint8_t> t = readFileBytes(kTemplateKeyFile);
    ASSERT_EQ(t.size(), 7520u);
    const uint32_t squares[6] = {90 * 90, 990 * 990, 60 * 60, 990 * 990, 30 * 30, 990 * 990};
    for (int level = 0; level < kLevelCount; ++level)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(le32(&t[level * 24 + k * 4]), squares[k]) << level << " " << k;
    // Of the 256 possible byte values, the key table must use more than 200, and the level start
    // bytes more than 50.
    std::set<uint8_t> keyValues(t.begin() + kKeyTableOffset, t.begin() + kKeyTableOffset + kKeyTableSize);
    EXPECT_GT(keyValues.size(), 200u) << "the key table must not be nearly constant";
    std::set<uint8_t> starts(t.begin() + kLevelStartOffset, t.begin() + kLevelStartOffset + kLevelCount);
    EXPECT_GT(starts.size(), 50u);
}

// Four text templates: the story or scroll kind, each in English and Czech. Each must be CRLF
// lines within a width limit, in the right encoding, and follow its layout rules.
TEST_F(Assetgen, StoryAndScrollTemplatesFollowTheBookRules) {
    struct Case {
        const char* path;
        bool story;
        bool czech;
    } cases[] = {{"data\\kzd\\story_en.kzd", true, false},
                 {"data\\kzd\\story_cz.kzd", true, true},
                 {"data\\kzd\\scrolls_en.kzd", false, false},
                 {"data\\kzd\\scrolls_cz.kzd", false, true}};
    for (const Case& c : cases) {
        std::vector<uint8_t> b = readFileBytes(c.path);
        std::string text(b.begin(), b.end());
        ASSERT_GE(text.size(), 2u) << c.path;
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << c.path;
        std::vector<std::string> lines;
        // Because the text was just asserted to end in CRLF, every find succeeds and no empty line
        // is added after the last one.
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        for (const std::string& l : lines) {
            EXPECT_EQ(l.find('\n'), std::string::npos) << c.path << ": bare LF";
            EXPECT_EQ(l.find('\r'), std::string::npos) << c.path << ": bare CR";
            // Counted in bytes: at most 50 for the story, 51 for the scrolls.
            EXPECT_LE(l.size(), c.story ? 50u : 51u) << c.path << ": " << l;
        }
        // Czech is code page 1250: its letters are single bytes, never UTF-8.
        bool hasCzechLetter = text.find('\xE8') != std::string::npos || text.find('\x9E') != std::string::npos;
        EXPECT_EQ(hasCzechLetter, c.czech) << c.path;
        EXPECT_EQ(text.find("\xC3"), std::string::npos) << c.path << ": UTF-8 in the text";
        EXPECT_EQ(text.find("\xC5"), std::string::npos) << c.path << ": UTF-8 in the text";
        if (c.story) {
            // Drawn in the book's font, every line ends before the spine's
            // fold: the left page's text starts at x 400, the fold lies at 960.
            plat::Font bookFont;
            // Width is measured after conversion from code page 1250 to UTF-8. Section headers,
            // picture lines and empty lines are skipped. With the fold 560 pixels after the text
            // start, a limit of 530 leaves 30 pixels spare.
            ASSERT_TRUE(plat::loadFont(bookFont, "data\\graphic\\fnt2.kzf", 40, 12));
            for (const std::string& l : lines) {
                if (l.empty() || l[0] == '#' || l.rfind("<I>", 0) == 0) continue;
                char utf8[512];
                plat::cp1250ToUtf8(l.c_str(), utf8, sizeof utf8);
                int w = 0, h = 0;
                plat::measureText(bookFont, utf8, w, h);
                EXPECT_LE(w, 530) << c.path << ": " << utf8;
            }
            plat::releaseFont(bookFont);
            // Counting stops at the "##" end line. Lines before the first section count toward
            // section 0.
            int sections = 0, textLines = 0, pictures = 0, sectionLines = 0;
            for (const std::string& l : lines) {
                if (l.rfind("##", 0) == 0) break;
                if (!l.empty() && l[0] == '#') {
                    ++sections;
                    sectionLines = 0;
                    continue;
                }
                // Each episode's text fits one spread of two 20-line pages
                // (at 40 lines the next spread would be an empty one).
                EXPECT_LT(++sectionLines, 40) << c.path << " section " << sections;
                if (l.rfind("<I>", 0) == 0) {
                    ++pictures;
                    // "<I>" followed by exactly three digits, such as "<I>007", which is 6
                    // characters.
                    EXPECT_EQ(l.size(), 6u) << l;
                    EXPECT_EQ(l.find_first_not_of("0123456789", 3), std::string::npos) << l;
                } else if (!l.empty()) {
                    ++textLines;
                }
            }
            // The count of "#" headers before "##".
            EXPECT_EQ(sections, 11) << c.path << ": ten episodes and the ending";
            EXPECT_GT(pictures, 0) << c.path;
            // The episodes of the shipped levels fill their spreads: a full
            // left page and a right page that opens with a picture of its
            // own and goes on with text, short of the 40th line, which would
            // begin an empty spread.
            std::vector<std::vector<std::string>> episodes;
            // Lines before the first "#" are dropped because episodes is still empty.
            for (const std::string& l : lines) {
                if (l.rfind("##", 0) == 0) break;
                if (!l.empty() && l[0] == '#') episodes.emplace_back();
                else if (!episodes.empty()) episodes.back().push_back(l);
            }
            ASSERT_GE(episodes.size(), 2u);
            for (size_t e = 0; e < 2; ++e) {
                SCOPED_TRACE(std::string(c.path) + " episode " + std::to_string(e + 1));
                const std::vector<std::string>& page = episodes[e];
                ASSERT_GE(page.size(), 34u) << "the right page is filled";
                EXPECT_LT(page.size(), 40u);
                auto textLinesOf = [&](size_t from, size_t to) {
                    return std::count_if(page.begin() + long(from), page.begin() + long(to),
                                         [](const std::string& l) { return !l.empty() && l.rfind("<I>", 0) != 0; });
                };
                EXPECT_GE(textLinesOf(0, 20), 11) << "left page";
                EXPECT_GE(textLinesOf(20, page.size()), 9) << "right page";
                ASSERT_EQ(page[20].rfind("<I>", 0), 0u) << "the right page opens with a picture: " << page[20];
                // A picture of the installation's table (the picture test
                // checks that every listed picture is painted).
                const std::string picture = "data\\graphic\\book\\" + page[20].substr(3) + ".kzg";
                // The digits after "<I>" name the book picture. "<I>007" must appear as
                // data\graphic\book\007.kzg in the atlas table.
                EXPECT_TRUE(std::any_of(std::begin(atlas::kPictureFiles), std::end(atlas::kPictureFiles),
                                        [&](const atlas::PictureFile& f) { return picture == f.path; }))
                    << picture;
                // If the left page also opens with a picture line, it must name a different
                // picture.
                EXPECT_NE(page[20], page[0]) << "its own picture";
            }
            // The file ends with the "##" line, and more than 60 text lines come before it.
            EXPECT_EQ(lines.back(), "##") << c.path;
            EXPECT_GT(textLines, 60) << c.path;
        } else {
            // In the help font the title (first line, height 25) and the
            // body (height 22) stay inside the 560-pixel scroll picture.
            plat::Font titleFont, bodyFont;
            // The same font file is loaded at two sizes, one for titles and one for body text.
            ASSERT_TRUE(plat::loadFont(titleFont, "data\\graphic\\fnt3.kzf", 25, 0));
            ASSERT_TRUE(plat::loadFont(bodyFont, "data\\graphic\\fnt3.kzf", 22, 0));
            // Only the line right after a "#" header is measured in the title font. Every other
            // line is measured in the body font.
            bool title = false;
            for (const std::string& l : lines) {
                if (!l.empty() && l[0] == '#') {
                    title = true;
                    continue;
                }
                char utf8[512];
                plat::cp1250ToUtf8(l.c_str(), utf8, sizeof utf8);
                int w = 0, h = 0;
                plat::measureText(title ? titleFont : bodyFont, utf8, w, h);
                EXPECT_LE(w, 500) << c.path << ": " << utf8;
                title = false;
            }
            plat::releaseFont(titleFont);
            plat::releaseFont(bodyFont);
            // Each header must be exactly three characters, and the last two form the block
            // number: "#07" gives 7. Blocks must run 0 to 19 in order, each with up to 11
            // non-empty lines.
            int block = -1, blockLines = 0;
            std::vector<int> blocks;
            for (const std::string& l : lines) {
                if (!l.empty() && l[0] == '#') {
                    ASSERT_EQ(l.size(), 3u) << l;
                    block = (l[1] - '0') * 10 + (l[2] - '0');
                    blocks.push_back(block);
                    blockLines = 0;
                } else {
                    EXPECT_FALSE(l.empty()) << c.path << " block " << block;
                    EXPECT_LE(++blockLines, 11) << c.path << " block " << block;
                }
            }
            std::vector<int> want;
            for (int level = 0; level < 20; ++level) want.push_back(level);
            EXPECT_EQ(blocks, want) << c.path;
        }
    }
}

// Four font files, each larger than 10000 bytes, with pairwise different fingerprints, plus a
// licence text.
TEST_F(Assetgen, FontsAreFourDistinctTrueTypeFacesWithTheirLicence) {
    std::set<uint64_t> faces;
    for (int n = 1; n <= 4; ++n) {
        std::string path = "data\\graphic\\fnt" + std::to_string(n) + ".kzf";
        std::vector<uint8_t> b = readFileBytes(path.c_str());
        ASSERT_GT(b.size(), 10000u) << path;
        // The TrueType version 1.0 is stored as bytes 00 01 00 00, which read little-endian is
        // 0x00000100.
        EXPECT_EQ(le32(b.data()), 0x00000100u) << path << ": TrueType version 1.0";
        faces.insert(fingerprint(b.data(), b.size()));
    }
    EXPECT_EQ(faces.size(), 4u);
    std::vector<uint8_t> licence = readFileBytes("data\\graphic\\fonts-dejavu-core.copyright.txt");
    std::string text(licence.begin(), licence.end());
    EXPECT_NE(text.find("Bitstream"), std::string::npos);
}

// Names run w00 to w117, then wa00 to wa02, 121 in all. n = 5 gives w05.wav and n = 117 gives
// w117.wav. Each must be a mono, 16-bit, 22050 Hz WAV with more than 1000 samples, a peak above
// 4000, and a fingerprint of its own.
TEST_F(Assetgen, EverySampleIsADistinctMonoWavAndLoopsLoopCleanly) {
    std::vector<std::string> names;
    for (int n = 0; n <= 117; ++n)
        names.push_back("data\\sounds\\w" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".wav");
    for (int n = 0; n <= 2; ++n) names.push_back("data\\sounds\\wa0" + std::to_string(n) + ".wav");
    std::set<uint64_t> distinct;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        Wav w;
        ASSERT_TRUE(parseWav(readFileBytes(name.c_str()), w)) << name;
        EXPECT_EQ(w.channels, 1) << name;
        EXPECT_EQ(w.rate, 22050) << name;
        EXPECT_EQ(w.bits, 16) << name;
        ASSERT_GT(w.pcm.size(), 1000u) << name;
        int peak = 0;
        for (int16_t v : w.pcm) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 4000) << name << " is nearly silent";
        distinct.insert(fingerprint(w.pcm.data(), w.pcm.size() * 2));

        // For the first 118 names, i equals the sample number. The three wa files are never
        // treated as looping.
        bool loops = i < 118 && std::find(std::begin(kLoopingSamples), std::end(kLoopingSamples), int(i)) !=
                                    std::end(kLoopingSamples);
        const size_t n = w.pcm.size();
        if (loops) {
            // Across the loop point the sound goes on like anywhere inside it.
            std::vector<int> steps;
            // int16 values are promoted to int before subtracting, so no step overflows. After
            // sorting, the entry at the 99.9th percentile is the limit: 22050 steps give index
            // 22050 × 999 / 1000 = 22027. The wrap from the last sample back to the first may not
            // exceed it.
            for (size_t k = 0; k + 1 < n; ++k) steps.push_back(std::abs(w.pcm[k + 1] - w.pcm[k]));
            std::sort(steps.begin(), steps.end());
            int typicalMax = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::abs(w.pcm[0] - w.pcm[n - 1]), typicalMax) << name << ": click at the loop point";
            // And it neither fades in nor out.
            size_t quarter = 22050 / 4;
            // quarter is 5512 samples, a quarter second at 22050 Hz. The first and last quarters
            // must each keep more than 40% of the whole sample's RMS.
            double whole = rms(w.pcm.data(), n);
            EXPECT_GT(rms(w.pcm.data(), quarter), 0.4 * whole) << name << " fades in";
            EXPECT_GT(rms(w.pcm.data() + n - quarter, quarter), 0.4 * whole) << name << " fades out";
        } else {
            // One-shot samples must start and end within 200 of zero.
            EXPECT_LE(std::abs(int(w.pcm[0])), 200) << name << " starts with a click";
            EXPECT_LE(std::abs(int(w.pcm[n - 1])), 200) << name << " ends with a click";
        }
    }
    // Equal counts mean no two of the 121 samples share a fingerprint.
    EXPECT_EQ(distinct.size(), names.size()) << "every sample has a sound of its own";
}

// Structure checks run whether or not audio opened. Decoding by playback runs only when it did.
TEST_F(Assetgen, HiddenTracksExposeToPlayableOggVorbis) {
    bool audio = plat::openAudio(true);
    if (audio) plat::setStreamVolume(10000);
    MusicTracks m;
    scanMusicTracks(m);
    for (int track = 0; track < kMusicTrackCount; ++track) {
        SCOPED_TRACE(track);
        std::vector<uint8_t> hidden = readFileBytes(musicTrackPath(track, "kzm"));
        ASSERT_GT(hidden.size(), 4000u);
        // Each hidden track starts with a fixed 13-byte marker.
        EXPECT_EQ(0, std::memcmp(hidden.data(), "PR_HZAPF_NDWS", 13));
        ASSERT_TRUE(m.known[track]);
        // Exposing must write an .ogg of the same size that differs from the hidden file only in
        // its first 13 bytes.
        ASSERT_TRUE(exposeMusicTrack(m, track));
        std::vector<uint8_t> ogg = readFileBytes(musicTrackPath(track, "ogg"));
        ASSERT_EQ(ogg.size(), hidden.size());
        EXPECT_TRUE(std::equal(ogg.begin() + 13, ogg.end(), hidden.begin() + 13)) << "only the header changes";
        OggSummary s;
        ASSERT_TRUE(walkOgg(ogg, s));
        EXPECT_TRUE(s.crcOk);
        EXPECT_TRUE(s.lastPageEnds);
        // Seven bytes cover the packet-type byte and the codec name. The first page must open the
        // identification header, and the second must open the comment header.
        EXPECT_EQ(s.firstPacketStart, std::string("\x01vorbis", 7));
        EXPECT_EQ(s.secondPageStart, std::string("\x03vorbis", 7));
        if (audio) {
            ASSERT_TRUE(plat::openMusic(musicTrackPath(track, "ogg"), false));
            plat::playMusic();
            // Mixes half a second of output, kMixRate / 2 frames, and requires a left-channel peak
            // above 1000.
            EXPECT_GT(leftPeak(renderMix(kMixRate / 2)), 1000) << "the stream decodes to sound";
            plat::stopMusic();
        }
        // Hiding the track must restore the .kzm byte for byte.
        ASSERT_TRUE(hideMusicTrack(m, track));
        EXPECT_EQ(readFileBytes(musicTrackPath(track, "kzm")), hidden);
    }
    if (audio) plat::closeAudio();
    // The skip is reported only after every track's structure has been checked.
    if (!audio) GTEST_SKIP() << "no loopback audio: Ogg structure checked, decoding not";
}

// The file starts with a frame count and the largest frame size. A table of count 32-bit sizes
// follows, then the frames back to back. With 44 frames, the frames begin at 8 + 4 × 44 = 184.
TEST_F(Assetgen, IntroVideoFramesDecodeAtFullSize) {
    std::vector<uint8_t> v = readFileBytes("data\\video\\data1.kzv");
    ASSERT_GT(v.size(), 8u);
    // At 45 ms per frame, 44 frames is 1.98 seconds.
    uint32_t count = le32(&v[0]), largest = le32(&v[4]);
    ASSERT_GE(count, 44u) << "at least two seconds at 45 ms per frame";
    ASSERT_GE(v.size(), 8 + 4 * size_t(count));
    size_t at = 8 + 4 * size_t(count), biggest = 0;
    int brightFrames = 0;
    for (uint32_t f = 0; f < count; ++f) {
        size_t size = le32(&v[8 + 4 * f]);
        ASSERT_LE(at + size, v.size()) << f;
        biggest = std::max(biggest, size);
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(plat::decodeJpeg(&v[at], size, px, w, h)) << "frame " << f;
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
        int bright = 0;
        // Samples every 97th pixel, about 21378 of the 2073600 in a 1920 by 1080 frame, and tests
        // the green channel. More than 200 bright samples makes the frame bright.
        for (size_t i = 0; i < px.size(); i += 97)
            if (((px[i] >> 8) & 255) > 120) ++bright;
        if (bright > 200) ++brightFrames;
        at += size;
    }
    // The frame sizes must add up to exactly the file's length.
    EXPECT_EQ(at, v.size()) << "the frames fill the file exactly";
    EXPECT_EQ(biggest, largest);
    EXPECT_GT(brightFrames, int(count) / 3) << "the title is on screen for much of the video";
}

// A later run over an installation in use: data is made again, while the
// players' projects, settings and choice of active project stay.
TEST_F(Assetgen, RerunKeepsProjectsSettingsAndActiveProject) {
    // Every player file still holds the four bytes written before the run.
    for (const char* k : kPlayerFiles) EXPECT_EQ(hostBytes(inUse + k), kPlayerBytes) << k;
    // Project 0000 already existed, so the rerun does not create its descriptor.
    EXPECT_FALSE(fs::exists(inUse + "/projects/0000/pkzd/pdata.kzd")) << "an existing project 0000 is not rebuilt";
    // The exposed track is gone, and the hidden track matches a fresh run.
    EXPECT_FALSE(fs::exists(inUse + "/data/sounds/k03.ogg"));
    EXPECT_EQ(hostBytes(inUse + "/data/sounds/k03.kzm"), hostBytes(first + "/data/sounds/k03.kzm"));
    // The damaged sample is replaced with the generated bytes.
    EXPECT_EQ(hostBytes(inUse + "/data/sounds/w05.wav"), hostBytes(first + "/data/sounds/w05.wav"));
    // The intro video is regenerated identical to a fresh run.
    EXPECT_EQ(hostBytes(inUse + "/data/video/data1.kzv"), hostBytes(first + "/data/video/data1.kzv"));
}

#endif  // KZ_ASSETGEN_PATH
