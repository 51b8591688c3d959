// Path builders of the installation tree and the host mapping.
#include <gtest/gtest.h>

#include <string>

#include "common/paths.h"
#include "platform/files.h"
#include "tests/project_fixture.h"

// Each case calls its builder while the array is built and copies the result into got at once.
// Slot numbers print one above the index in three digits, index 100 gives the _tmp name instead of
// slot101, and the second builder with true uses the slote prefix.
TEST(Paths, BuildersUseTheExactPatterns) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {projectFolderPath(7), "projects\\0007"},
        {projectFolderPath(0), "projects\\0000"},
        {projectFilePath(12, "pkzd\\stats.kzd"), "projects\\0012\\pkzd\\stats.kzd"},
        {layerImagePath(12, 0, 1), "projects\\0012\\levels\\00_layer1.png"},
        {saveFilePath(3, 0, false), "projects\\0003\\saves\\slot001.kzs"},
        {saveFilePath(3, 99, false), "projects\\0003\\saves\\slot100.kzs"},
        {saveFilePath(3, 100, false), "projects\\0003\\saves\\slot_tmp.kzs"},
        {saveFilePath2(3, 4, true), "projects\\0003\\saves\\slote005.kzs"},
        {saveFilePath2(3, 100, true), "projects\\0003\\saves\\slote_tmp.kzs"},
        {backgroundPath("bkl", 4), "data\\graphic\\bkl_4.kzg"},
        {musicTrackPath(3, "kzm"), "data\\sounds\\k03.kzm"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Both pointers are read only after both builders have run, so this fails if the two builders
// write into one shared buffer.
TEST(Paths, TwoSaveBuildersKeepTheirOwnText) {
    const char* a = saveFilePath(1, 5, false);
    const char* b = saveFilePath2(1, 6, true);
    EXPECT_EQ(std::string(a), "projects\\0001\\saves\\slot006.kzs");
    EXPECT_EQ(std::string(b), "projects\\0001\\saves\\slote007.kzs");
}

TEST(Paths, HostMappingTurnsBackslashesIntoSlashes) {
    EXPECT_EQ(plat::hostPath("projects\\0000\\pkzd\\pdata.kzd"), "projects/0000/pkzd/pdata.kzd");
}

// Folders come before files, and each group sorts by byte value, so uppercase comes before
// lowercase: ".hidden", "A", "b", then "B.txt", "a.txt", "z.txt". A trailing slash marks the
// folders in got.
TEST(Paths, ProjectWalkListsFoldersFirstInByteOrder) {
    TempInstall install;
    for (const char* d : {"w\\b", "w\\A", "w\\.hidden"}) ASSERT_TRUE(plat::makeFolder(d));
    for (const char* f : {"w\\z.txt", "w\\B.txt", "w\\a.txt"}) ASSERT_TRUE(plat::writeWholeFile(f, "x", 1));
    std::vector<std::string> got;
    for (const auto& e : plat::listFolderForWalk("w")) got.push_back(e.name + (e.isFolder ? "/" : ""));
    EXPECT_EQ(got, (std::vector<std::string>{".hidden/", "A/", "b/", "B.txt", "a.txt", "z.txt"}));
}
