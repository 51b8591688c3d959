// Project packs: export then import gives the same files, what travels and
// what the importer makes when it did not, the stored form of each file
// kind, an export whose file vanished, and hostile packs that must be
// refused without leaving anything behind.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "manager/project_list.h"
#include "manager/project_pack.h"
#include "platform/files.h"
#include "platform/gzip.h"
#include "tests/project_fixture.h"

namespace fs = std::filesystem;

namespace {

// Declared ahead so the gzip test can use it; the default level lives here, and the definition
// below must not repeat it.
std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& plain, int level = 9);

constexpr uint32_t kSource = 12;
constexpr uint32_t kSourceKey = 0x00C0FFEEu;

// Every file and folder under the working folder, with file contents.
std::map<std::string, std::vector<uint8_t>> treeSnapshot(const fs::path& top = ".") {
    // Keys are paths relative to top with forward slashes. Folders end in "/" with no bytes, so an
    // empty folder added or removed shows up as a difference.
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        const std::string rel = fs::relative(e.path(), top).generic_string();
        if (e.is_directory()) {
            out[rel + "/"] = {};
        } else {
            out[rel] = readFileBytes(e.path().c_str());
        }
    }
    return out;
}

// A save file with two records that carry the project's key, as the game
// writes them (record number, then the key at its fixed offset).
void writeSaveRecords(uint32_t id, int level, uint32_t key) {
    // Writes two records of kSaveRecordBytes: the record number in the first four bytes, the key
    // at kSaveKeyOffset, and a 0x5a marker at 1000 + r so the records differ.
    std::vector<uint8_t> file(2 * static_cast<size_t>(kSaveRecordBytes), 0);
    for (uint32_t r = 0; r < 2; ++r) {
        uint8_t* rec = &file[r * static_cast<size_t>(kSaveRecordBytes)];
        std::memcpy(rec, &r, 4);
        std::memcpy(rec + kSaveKeyOffset, &key, 4);
        rec[1000 + r] = 0x5a;
    }
    writeFileBytes(saveFilePath(id, level, false), file);
}

// One entry as stored in a pack: its name, the two flag bytes and the data exactly as written,
// still gzipped when compressed is set.
struct PackEntry {
    std::string name;
    bool compressed = false, folder = false;
    std::vector<uint8_t> data;
};

// Reads the entries of a pack the way the format lays them out.
std::vector<PackEntry> readPack(const char* path, std::string& magic, uint32_t& savesStamp, uint32_t& statsStamp) {
    // Header layout: magic at 0, saves stamp at 19, statistics stamp at 52, entry count at 118,
    // entries from kPackHeaderSize. Each entry holds name length L and data length D, then flags
    // at bytes 8 and 9, then L name bytes and D data bytes. A file shorter than the header yields
    // no entries, and the outputs stay unset.
    const std::vector<uint8_t> b = readFileBytes(path);
    std::vector<PackEntry> out;
    if (b.size() < kPackHeaderSize) return out;
    magic.assign(b.begin(), b.begin() + kPackMagicSize);
    char stamp[kStampSize];
    std::memcpy(stamp, &b[19], kStampSize);
    decodeNumberStamp(stamp, savesStamp);
    std::memcpy(stamp, &b[52], kStampSize);
    decodeNumberStamp(stamp, statsStamp);
    uint32_t n;
    std::memcpy(&n, &b[118], 4);
    size_t at = kPackHeaderSize;
    for (uint32_t i = 0; i < n && at + 12 <= b.size(); ++i) {
        uint32_t l, d;
        std::memcpy(&l, &b[at], 4);
        std::memcpy(&d, &b[at + 4], 4);
        PackEntry e;
        e.compressed = b[at + 8] != 0;
        e.folder = b[at + 9] != 0;
        e.name.assign(b.begin() + static_cast<long>(at + 12), b.begin() + static_cast<long>(at + 12 + l));
        e.data.assign(b.begin() + static_cast<long>(at + 12 + l), b.begin() + static_cast<long>(at + 12 + l + d));
        out.push_back(e);
        at += 12 + l + d;
    }
    return out;
}

// The paths that differ between two snapshots (missing, added or changed), one a line.
std::string treeDifference(const std::map<std::string, std::vector<uint8_t>>& a,
                           const std::map<std::string, std::vector<uint8_t>>& b) {
    // Paths only in a are reported as gone, paths only in b as added; an empty string means the
    // snapshots are equal.
    std::string out;
    for (const auto& [path, bytes] : a) {
        auto it = b.find(path);
        if (it == b.end()) out += "gone: " + path + "\n";
        else if (it->second != bytes) out += "changed: " + path + "\n";
    }
    for (const auto& [path, bytes] : b)
        if (!a.count(path)) out += "added: " + path + "\n";
    return out;
}

// Returns the first entry with the exact name, or nullptr.
const PackEntry* findEntry(const std::vector<PackEntry>& entries, const std::string& name) {
    for (const PackEntry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// An installation with project 0000 and a source project 0012 whose level 1
// has save records, whose statistics count a launch, with a music file.
struct PackTest : ::testing::Test {
    TempInstall install;
    // Counting a launch on level 0 makes the statistics differ from a fresh file. The music file
    // has an upper-case extension for the raw-storage test.
    void SetUp() override {
        seedRandom(31);
        buildValidProject(0, 0x1111);
        buildValidProject(kSource, kSourceKey);
        writeSaveRecords(kSource, 0, kSourceKey);
        Statistics s;
        loadStatistics(kSource, s);
        ASSERT_EQ(s.statisticsLoaded, 1);
        countLevelStart(kSource, s, 0);
        writeFileBytes(projectFilePath(kSource, "music\\theme.OGG"), {'O', 'g', 'g', 'S', 1, 2, 3});
        ASSERT_TRUE(writeActiveProjectId(kSource));
    }
    // The pack is saved only when the export finished; the export result is returned either way.
    int exportTo(const char* file, bool saves, bool statistics) {
        ExportRequest r;
        r.projectId = kSource;
        r.saves = saves;
        r.statistics = statistics;
        int v = exportProject(r);
        if (v == kExportDone) {
            EXPECT_EQ(savePackAs(file), PackSave::Saved);
        }
        return v;
    }
};

TEST_F(PackTest, RoundTripWithSavesAndStatisticsGivesEqualFiles) {
    // Projects 0001..0004 exist, so the pack of 0012 arrives as 0005.
    for (uint32_t id = 1; id <= 4; ++id) {
        plat::makeFolder(projectFilePath(id, "pkzd"));
        writeFileBytes(projectFilePath(id, kProjectNameName), {'p'});
    }
    ASSERT_EQ(exportTo("full.kzprj", true, true), kExportDone);
    // No temporary pack file remains after saving.
    EXPECT_FALSE(plat::fileExists(kTempPackFile));
    ProjectList list;
    ASSERT_EQ(buildProjectList(list), ListBuild::Ok);
    const uint32_t id = newProjectId(list);
    ASSERT_EQ(id, 5u);
    ASSERT_EQ(importProject("full.kzprj", id, false, &list), kImportDone);

    // Compares every path and byte under both folders, empty folders included, so saves and
    // statistics must arrive exactly.
    const auto source = treeSnapshot(fs::path("projects/0012"));
    const auto copy = treeSnapshot(fs::path("projects/0005"));
    EXPECT_EQ(source.size(), copy.size());
    for (const auto& [path, bytes] : source) {
        auto it = copy.find(path);
        ASSERT_NE(it, copy.end()) << path << " did not arrive";
        EXPECT_EQ(it->second, bytes) << path;
    }
    EXPECT_TRUE(plat::folderExists("projects\\0005\\backgrounds")) << "an empty folder arrives";
    EXPECT_EQ(findInProjectList(list, 5), 5);
    // Importing with makeActive false leaves 0012 active. Only four-character id folders may
    // remain in projects afterwards.
    EXPECT_EQ(list.activeId, kSource);
    // Nothing but the projects is left in projects\.
    for (const std::string& name : plat::listFolder("projects")) EXPECT_EQ(name.size(), 4u) << name;
}

TEST_F(PackTest, WithoutSavesAndStatisticsTheImporterMakesThem) {
    ASSERT_EQ(exportTo("lean.kzprj", false, false), kExportDone);
    std::string magic;
    // The stamps start at 9 so the checks see values the reader set.
    uint32_t savesStamp = 9, statsStamp = 9;
    const auto entries = readPack("lean.kzprj", magic, savesStamp, statsStamp);
    EXPECT_EQ(magic, "KZLAB_PROJECT_PACK_");
    // With saves and statistics left out, both header stamps read 1; when statistics travel, their
    // stamp reads 0.
    EXPECT_EQ(savesStamp, 1u);
    EXPECT_EQ(statsStamp, 1u);
    // No save entries travel. The statistics file still does, but the importer resets its
    // contents.
    for (const PackEntry& e : entries) EXPECT_EQ(e.name.find("\\saves"), std::string::npos) << e.name;
    ASSERT_NE(findEntry(entries, "projects\\0012\\pkzd\\stats.kzd"), nullptr) << "the statistics file still travels";

    // Imported as id 1 with makeActive: every save is empty, statistics restart with zero launches
    // and highest level 1, the project passes the check and becomes active.
    ASSERT_EQ(importProject("lean.kzprj", 1, true), kImportDone);
    for (bool test : {false, true})
        for (int l = 0; l < kLevelCount; ++l) ASSERT_EQ(plat::fileSizeAt(saveFilePath(1, l, test)), 0) << l;
    Statistics s;
    loadStatistics(1, s);
    ASSERT_EQ(s.statisticsLoaded, 1);
    EXPECT_EQ(s.field[kLaunches][0], 0u) << "statistics reset";
    EXPECT_EQ(s.highestLevelReached, 1u);
    LevelRecords records;
    const ProjectCheckResult r = checkProject(1, records);
    EXPECT_TRUE(r.ok) << r.index << " " << r.path;
    uint32_t active = 99;
    ASSERT_TRUE(readActiveProjectId(active));
    EXPECT_EQ(active, 1u);
}

TEST_F(PackTest, PicturesAndMusicAreStoredRawOtherFilesAsGzip) {
    ASSERT_EQ(exportTo("kinds.kzprj", false, true), kExportDone);
    std::string magic;
    uint32_t savesStamp = 9, statsStamp = 9;
    const auto entries = readPack("kinds.kzprj", magic, savesStamp, statsStamp);
    EXPECT_EQ(statsStamp, 0u);

    const PackEntry* png = findEntry(entries, "projects\\0012\\levels\\00_layer1.png");
    ASSERT_NE(png, nullptr);
    EXPECT_FALSE(png->compressed);
    EXPECT_EQ(png->data, readFileBytes(layerImagePath(kSource, 0, 1)));
    const PackEntry* ogg = findEntry(entries, "projects\\0012\\music\\theme.OGG");
    ASSERT_NE(ogg, nullptr);
    EXPECT_FALSE(ogg->compressed) << "the extension is compared without case";

    const PackEntry* kzd = findEntry(entries, "projects\\0012\\pkzd\\pdata.kzd");
    ASSERT_NE(kzd, nullptr);
    EXPECT_TRUE(kzd->compressed);
    std::vector<uint8_t> unpacked;
    // The gzip entry must unpack, within a 1 MB limit, to exactly the descriptor's bytes.
    ASSERT_EQ(plat::gunzipBytes(kzd->data.data(), kzd->data.size(), 1 << 20, unpacked), plat::GunzipResult::Ok);
    EXPECT_EQ(unpacked, readFileBytes(projectFilePath(kSource, kDescriptorName)));
    // Byte 9 of a gzip header is the operating-system field; the export writes 3, as gzopen does.
    EXPECT_EQ(kzd->data[9], 3) << "gzip header as zlib's file writer makes it";

    const PackEntry* empty = findEntry(entries, "projects\\0012\\pkzd\\pdesc.kzd");
    ASSERT_NE(empty, nullptr);
    // An empty file is stored with D = 0.
    EXPECT_TRUE(empty->data.empty()) << "an empty file has no data";
    // The walk: folders before files, each group in byte order.
    ASSERT_GE(entries.size(), 2u);
    // backgrounds is the first folder in byte order, and story_en.txt is the last file.
    EXPECT_EQ(entries[0].name, "projects\\0012\\backgrounds");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries.back().name, "projects\\0012\\texts\\story_en.txt");

    struct Case {
        const char* path;
        bool raw;
    } cases[] = {{"a.png", true}, {"b.PNG", true}, {"c.Ogg", true}, {"d.mp3", true},   {"e.kzd", false},
                 {"f.png.kzd", false}, {"noext", false}, {"g.mp3x", false}, {"levels.png\\x", false}};
    // Raw storage depends only on the final extension, compared without case. png, ogg and mp3 are
    // raw; other or longer extensions, no extension, or .png in a folder name are gzipped.
    for (const Case& c : cases) EXPECT_EQ(packStoresRaw(c.path), c.raw) << c.path;
}

TEST(PackGzip, StreamsEqualThoseOfZlibsGzipFileWriter) {
    TempInstall install;
    // Produces 300000 pseudo-random bytes of values 0 to 15, taken from the top four bits of each
    // step, so the data compresses but not trivially.
    std::vector<uint8_t> plain(300000);
    uint32_t v = 7;
    for (uint8_t& b : plain) b = static_cast<uint8_t>((v = v * 1103515245u + 12345u) >> 28);
    gzFile f = gzopen("writer.gz", "wb9");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gzwrite(f, plain.data(), static_cast<unsigned>(plain.size())), static_cast<int>(plain.size()));
    ASSERT_EQ(gzclose(f), Z_OK);
    // gzipOf at level 9 must match, byte for byte, header and trailer included, the stream gzopen
    // wrote with "wb9".
    EXPECT_EQ(gzipOf(plain), readFileBytes("writer.gz"));
}

TEST_F(PackTest, LowerCaseMagicIsAcceptedAndAnEmptyMusicFolderArrives) {
    ASSERT_TRUE(plat::deleteFile(projectFilePath(kSource, "music\\theme.OGG")));
    ASSERT_EQ(exportTo("lower.kzprj", true, true), kExportDone);
    std::vector<uint8_t> b = readFileBytes("lower.kzprj");
    const char* lower = "kzlab_project_pack_";
    // Replaces the 19-byte magic with its lower-case form, which import still accepts.
    std::memcpy(b.data(), lower, 19);
    writeFileBytes("lower.kzprj", b);
    EXPECT_EQ(importProject("lower.kzprj", 3, false), kImportDone);
    // With the music file removed, the export carries the empty music folder, and it arrives
    // empty.
    EXPECT_TRUE(plat::folderExists(projectFilePath(3, "music")));
    EXPECT_TRUE(plat::listFolder(projectFilePath(3, "music")).empty());
    // Statistics travelled and arrive unchanged.
    EXPECT_EQ(readFileBytes(projectFilePath(3, kStatisticsName)), readFileBytes(projectFilePath(kSource, kStatisticsName)));
}

TEST_F(PackTest, ExportRefusesAFileThatVanishedAfterTheWalk) {
    ExportState st;
    st.request.projectId = kSource;
    // The first step takes the file list. A file deleted afterwards makes a later read fail with
    // kExportRead, and no temporary pack is left.
    ASSERT_LT(exportProjectStep(st), kStepDone);   // the walk is taken on the first tick
    ASSERT_TRUE(plat::deleteFile(projectFilePath(kSource, "texts\\story_en.txt")));
    int v = 0;
    while ((v = exportProjectStep(st)) < kStepDone) {
    }
    EXPECT_EQ(v, kExportRead);
    EXPECT_FALSE(plat::fileExists(kTempPackFile));
}

// ---- Hostile packs ----

struct RawEntry {
    // Written verbatim by packOf. claimedData lets a case state a data length other than the real
    // one.
    std::string name;
    std::vector<uint8_t> data;
    uint8_t compressed = 0, folder = 0;
    int64_t claimedData = -1;   // the D written, when it is not the data's length
};

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& plain, int level) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(plat::gzipBytes(plain.data(), plain.size(), level, out));
    return out;
}

// Writes the magic, three zero stamps and the count (the real one unless claimedCount is given).
// Each entry follows as L, D, two flags, two zero bytes, name and data, with no checks, so
// malformed packs can be built.
std::vector<uint8_t> packOf(const std::vector<RawEntry>& entries, int64_t claimedCount = -1,
                            const char* magic = kPackMagic) {
    std::vector<uint8_t> b(magic, magic + 19);
    char stamp[kStampSize];
    for (uint32_t v : {0u, 0u, 0u}) {
        encodeNumberStamp(v, stamp);
        b.insert(b.end(), stamp, stamp + kStampSize);
    }
    auto putU32 = [&](uint32_t v) {
        uint8_t w[4];
        std::memcpy(w, &v, 4);
        b.insert(b.end(), w, w + 4);
    };
    putU32(static_cast<uint32_t>(claimedCount >= 0 ? claimedCount : static_cast<int64_t>(entries.size())));
    for (const RawEntry& e : entries) {
        putU32(static_cast<uint32_t>(e.name.size()));
        putU32(static_cast<uint32_t>(e.claimedData >= 0 ? e.claimedData : static_cast<int64_t>(e.data.size())));
        b.push_back(e.compressed);
        b.push_back(e.folder);
        b.push_back(0);
        b.push_back(0);
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.insert(b.end(), e.data.begin(), e.data.end());
    }
    return b;
}

TEST(PackImport, HostilePacksAreRefusedAndLeaveNothingBehind) {
    TempInstall install;
    buildValidProject(0, 0x2222);
    // A valid name file, raw and gzipped. Most cases include it so the refusal comes from the
    // other entry.
    const RawEntry name{"projects\\0012\\pkzd\\pname.kzd", bytesOf("Hostile"), 0, 0, -1};
    const RawEntry packedName{"projects\\0012\\pkzd\\pname.kzd", gzipOf(bytesOf("Hostile")), 1, 0, -1};
    // 65 MiB of zeros, more than the 64 MB unpack limit. It is compressed at level 1 and then
    // freed, so only the small gzip stays in memory.
    std::vector<uint8_t> huge(65u << 20, 0);
    const std::vector<uint8_t> hugeGzip = gzipOf(huge, 1);
    huge.clear();
    huge.shrink_to_fit();
    // Removing the last six bytes cuts into the 8-byte gzip trailer, so the stream ends early.
    std::vector<uint8_t> cutGzip = gzipOf(bytesOf(std::string(5000, 'x') + "tail"));
    cutGzip.resize(cutGzip.size() - 6);

    // Each case pairs a malformed pack with the result code import must return. Names of 3 and 14
    // characters are too short. Absolute, drive-letter, NUL and ".." paths with either slash are
    // unsafe. Lengths and counts past the end are refused, and a file and a folder of one path
    // conflict in either order.
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
        int code;
    } cases[] = {
        {"magic of another file", packOf({name}, -1, "KZLAB_PROJECT_PACX_"), kImportNotPack},
        {"cut inside the header", std::vector<uint8_t>(kPackMagic, kPackMagic + 19), kImportNotPack},
        {"name of 14 characters", packOf({name, {"projects\\0012\\", bytesOf("x")}}), kImportShortName},
        {"name of 3 characters", packOf({name, {"abc", {}}}), kImportShortName},
        {"absolute path", packOf({name, {"projects\\0012\\\\tmp\\evil", bytesOf("x")}}), kImportUnsafePath},
        {"absolute slash path", packOf({name, {"projects\\0012\\/etc/evil", bytesOf("x")}}), kImportUnsafePath},
        {"climbs out", packOf({name, {"projects\\0012\\..\\..\\evil.txt", bytesOf("x")}}), kImportUnsafePath},
        {"climbs out with slashes", packOf({name, {"projects\\0012\\levels/../../evil.txt", bytesOf("x")}}),
         kImportUnsafePath},
        {"folder climbs out", packOf({name, {"projects\\0012\\a\\..\\..\\x", {}, 0, 1}}), kImportUnsafePath},
        {"drive letter", packOf({name, {"projects\\0012\\C:\\evil.txt", bytesOf("x")}}), kImportUnsafePath},
        {"NUL in the path", packOf({name, {std::string("projects\\0012\\a\0b", 17), bytesOf("x")}}), kImportUnsafePath},
        {"data past the end", packOf({name, {"projects\\0012\\texts\\a.txt", bytesOf("x"), 0, 0, 5000}}),
         kImportPastEnd},
        {"name past the end", [&] {
             // Builds a valid pack and drops its last four bytes. Since the last entry's data is
             // empty, the cut falls inside its name.
             std::vector<uint8_t> p = packOf({name, {"projects\\0012\\texts\\a.txt", {}}});
             p.resize(p.size() - 4);
             return p;
         }(), kImportPastEnd},
        {"count the file cannot hold", packOf({name}, 1000000), kImportCountTooLarge},
        {"not a gzip stream", packOf({name, {"projects\\0012\\pkzd\\x.kzd", bytesOf("plain text, not gzip data"), 1}}),
         kImportBadGzip},
        {"gzip stream cut short", packOf({name, {"projects\\0012\\pkzd\\x.kzd", cutGzip, 1}}), kImportBadGzip},
        {"unpacks past 64 MB", packOf({name, {"projects\\0012\\pkzd\\x.kzd", hugeGzip, 1}}), kImportTooLarge},
        {"folder then file of one path", packOf({name, {"projects\\0012\\music", {}, 0, 1}, {"projects\\0012\\music", bytesOf("x")}}),
         kImportFileAndFolder},
        {"file then folder of one path", packOf({packedName, {"projects\\0012\\pkzd\\pname.kzd", {}, 0, 1}}),
         kImportFileAndFolder},
        {"folder entry with data", packOf({name, {"projects\\0012\\music", bytesOf("x"), 0, 1}}), kImportBadHeader},
        {"flag other than 0 or 1", packOf({name, {"projects\\0012\\texts\\a.txt", bytesOf("x"), 7}}), kImportBadHeader},
        {"no name file", packOf({{"projects\\0012\\texts\\a.txt", bytesOf("x")}}), kImportNoName},
        {"empty name", packOf({{"projects\\0012\\pkzd\\pname.kzd", {}}}), kImportEmptyName},
    };
    // Each case is compared against the tree with its pack written, so a refused import must leave
    // every file and folder exactly as it was.
    const auto before = treeSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes("hostile.kzprj", c.pack);
        const auto withPack = treeSnapshot();
        EXPECT_EQ(importProject("hostile.kzprj", 1, true), c.code);
        EXPECT_EQ(treeDifference(withPack, treeSnapshot()), "");
        // The pack is removed so that the final comparison with the first snapshot can hold.
        plat::deleteFile("hostile.kzprj");
    }
    EXPECT_EQ(treeDifference(before, treeSnapshot()), "");
    // The same entries under a proper name import.
    writeFileBytes("good.kzprj", packOf({packedName, {"projects\\0012\\music", {}, 0, 1}}));
    EXPECT_EQ(importProject("good.kzprj", 1, false), kImportDone);
    EXPECT_EQ(readFileBytes(projectFilePath(1, kProjectNameName)), bytesOf("Hostile"));
    EXPECT_TRUE(plat::folderExists(projectFilePath(1, "music")));
}

}  // namespace
