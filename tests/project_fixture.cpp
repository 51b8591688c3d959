// Builds valid projects for tests with the same file contents a newly
// created project has: stamps with the key, zeroed tables, scrambled grids
// with a wall floor, empty save files.
#include "tests/project_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "common/paths.h"
#include "common/project.h"
#include "common/project_writes.h"
#include "common/scramble.h"
#include "common/stamps.h"
#include "common/stats.h"
#include "platform/files.h"

// The current folder is remembered first so the destructor can return to it. If the temporary
// folder cannot be made or entered, the run aborts, because every later relative path would land
// elsewhere.
TempInstall::TempInstall() {
    char buf[4096];
    if (getcwd(buf, sizeof buf)) previous = buf;
    // mkdtemp replaces the six X characters in place, so the template must be a writable array
    // rather than a string literal.
    char tmpl[] = "/tmp/kztest-XXXXXX";
    char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    dir = made;
    if (chdir(dir.c_str()) != 0) std::abort();
}

// Leaves the folder before deleting it. If returning fails, the tree is kept; if no previous
// folder was recorded, it is deleted from inside.
TempInstall::~TempInstall() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) return;
    plat::deleteTree(dir.c_str());
}

// The success of the read is not checked; callers compare the returned bytes, which are whatever
// readWholeFile left in the vector.
std::vector<uint8_t> readFileBytes(const char* path) {
    std::vector<uint8_t> out;
    plat::readWholeFile(path, out);
    return out;
}

// An ASSERT in a void helper ends only this helper, not the test. A failed write is recorded as a
// failure, but the caller keeps running.
void writeFileBytes(const char* path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::writeWholeFile(path, bytes.data(), bytes.size())) << path;
}

void writeInstallationTemplates() {
    plat::makeFolder("data\\kzd");
    plat::makeFolder("data\\graphic");
    std::vector<uint8_t> t(7520, 0);
    // A fixed, irregular key table and level start table.
    uint32_t v = 12345;
    for (int i = 0; i < kKeyTableSize; ++i) {
        // This is a linear congruential step. Bits 16 to 23 of each value fill the key table with
        // the same irregular bytes on every run.
        v = v * 1103515245u + 12345u;
        t[kKeyTableOffset + i] = static_cast<uint8_t>(v >> 16);
    }
    // Level l gets start byte (l*37 + 11) & 0xff; for example, level 2 gets 85.
    for (int l = 0; l < kLevelCount; ++l) t[kLevelStartOffset + l] = static_cast<uint8_t>((l * 37 + 11) & 0xff);
    // Fresh levels place characters 1-3 at (90, 990), (60, 990), (30, 990), stored as squares.
    const int32_t starts[6] = {90 * 90, 990 * 990, 60 * 60, 990 * 990, 30 * 30, 990 * 990};
    // Each level's six 4-byte start words fill a 24-byte slot beginning at byte l*24.
    for (int l = 0; l < kLevelCount; ++l) std::memcpy(&t[static_cast<size_t>(l) * 24], starts, sizeof starts);
    writeFileBytes(kTemplateKeyFile, t);
    // Not a real picture: the tests that need pixels make their own.
    writeFileBytes(kBlankPictureFile, std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a});
    for (const char* t : {"data\\kzd\\story_en.kzd", "data\\kzd\\story_cz.kzd", "data\\kzd\\scrolls_en.kzd",
                          "data\\kzd\\scrolls_cz.kzd"}) {
        // Each template holds "Template " plus its own path and a CRLF, so copies of different
        // templates differ when compared.
        std::string text = std::string("Template ") + t + "\r\n";
        writeFileBytes(t, std::vector<uint8_t>(text.begin(), text.end()));
    }
}

static void writeProjectFile(uint32_t id, const char* rel, const void* data, size_t n) {
    ASSERT_TRUE(plat::writeWholeFile(projectFilePath(id, rel), data, n)) << rel;
}

// Files are written in this order: folders, descriptor and text files, tables with integrity
// words, scrambled grids, statistics and records, key file, texts, layer pictures and saves. The
// project is made active only as the last step.
void buildValidProject(uint32_t id, uint32_t key) {
    // Templates are written on demand, so a test that calls only this helper still has a key file
    // to read and copy.
    if (!plat::fileExists(kTemplateKeyFile)) writeInstallationTemplates();
    for (const char* sub : {"pkzd", "levels", "texts", "saves", "music", "backgrounds"})
        ASSERT_TRUE(plat::makeFolder(projectFilePath(id, sub)));

    // Both time stamps get the same fixed text, so a later save that rewrites the last-change
    // stamp can be detected by comparing against it.
    DescriptorFile d;
    encodeNumberStamp(key, d.projectKey);
    encodeNumberStamp(0, d.reserved);
    encodeNumberStamp(0, d.movementOption);
    encodeTextStamp("2512312359", d.created);
    encodeTextStamp("2512312359", d.lastChange);
    std::memcpy(d.episodeEnvironment, kNewProjectEnvironment, sizeof d.episodeEnvironment);
    writeProjectFile(id, kDescriptorName, &d, sizeof d);
    writeProjectFile(id, kProjectNameName, "Test project", 12);
    writeProjectFile(id, kDescriptionName, "", 0);

    // Object tables: zero records with valid integrity words.
    std::vector<uint8_t> objects(100 * 55296, 0);
    // The 100 tables of 55296 bytes hold 25600 records of 216 bytes (100*55296/216 = 25600). The
    // last eight bytes of each record are a pair with a = key + b, so a − b recovers the key. b
    // differs per record as 70000 + 7r.
    for (size_t r = 0; r < 25600; ++r) {
        uint32_t b = 70000u + static_cast<uint32_t>(r) * 7u, a = key + b;
        std::memcpy(&objects[r * 216 + 208], &a, 4);
        std::memcpy(&objects[r * 216 + 212], &b, 4);
    }
    writeProjectFile(id, kObjectsName, objects.data(), objects.size());
    // One zeroed buffer serves the texture blocks and, through its first 100 bytes only, the
    // ladder layer.
    std::vector<uint8_t> zeros(460800, 0);
    writeProjectFile(id, kTextureBlocksName, zeros.data(), zeros.size());
    writeProjectFile(id, kLadderLayerName, zeros.data(), 100);

    KeyMaterial keys;
    ASSERT_TRUE(readKeyMaterial(kTemplateKeyFile, keys));
    // There are 100 grids of 2312 bytes each: 2304 cell bytes, then a pair a = key + b with b =
    // 90000 + level, written after scrambling so the pair stays readable.
    std::vector<uint8_t> source(100 * 2312, 0);
    for (int l = 0; l < kLevelCount; ++l) {
        uint8_t* grid = &source[l * 2312];
        // Sets row 35 of every column to 1, indexing column-major as x*kGridRows + row, before the
        // grid is scrambled with the level number.
        for (int x = 0; x < kGridColumns; ++x) grid[x * kGridRows + 35] = 1;
        scrambleGrid(keys, l, grid);
        uint32_t b = 90000u + static_cast<uint32_t>(l), a = key + b;
        std::memcpy(grid + 2304, &a, 4);
        std::memcpy(grid + 2308, &b, 4);
    }
    writeProjectFile(id, kCellGridName, source.data(), source.size());
    ASSERT_TRUE(createStatistics(id, key));
    ASSERT_TRUE(createLevelRecords(id, key));
    // The project gets the same template key file whose material scrambled the grids, so the grids
    // decode with the project's own key file.
    ASSERT_TRUE(plat::copyFile(kTemplateKeyFile, projectFilePath(id, kKeyFileName)));

    for (const char* t : {"texts\\scrolls_cz.txt", "texts\\scrolls_en.txt", "texts\\story_cz.txt", "texts\\story_en.txt"})
        writeProjectFile(id, t, "", 0);
    for (int l = 0; l < kLevelCount; ++l)
        for (int layer = 1; layer <= kLayerCount; ++layer)
            ASSERT_TRUE(plat::copyFile(kBlankPictureFile, layerImagePath(id, l, layer)));
    // Opening with create leaves an empty play save and an empty test save for each level.
    for (int l = 0; l < kLevelCount; ++l) {
        for (bool test : {false, true}) {
            plat::File f = plat::openCreate(saveFilePath(id, l, test));
            ASSERT_TRUE(f.isOpen());
        }
    }
    ASSERT_TRUE(writeActiveProjectId(id));
}

// The new bytes are staged through the normal write calls. The journal is then written by hand as
// a version line, the file name and end. Nothing commits the staged file, so the project looks
// like a write stopped after its journal.
void leaveInterruptedWrite(uint32_t project, const char* name, const std::vector<uint8_t>& bytes) {
    ProjectWrite w;
    beginProjectWrite(w, project);
    ASSERT_TRUE(stageFile(w, projectFilePath(project, name), bytes.data(), bytes.size()));
    const std::string journal = std::string("kz-journal 1\n") + name + "\nend\n";
    writeFileBytes(projectFilePath(project, kJournalName), std::vector<uint8_t>(journal.begin(), journal.end()));
}
