// Writes the starting corpus of every fuzz program: small valid inputs made
// by the product's own writers (stamps, the project files of a new project,
// slot files saved from a started level, the default levels as text, JPEG
// frames, small PNG pictures, a story and scroll text). Usage: kz_fuzz_seeds
// CORPUS_FOLDER; one sub-folder per fuzz program, seed files named seed-N.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/project.h"
#include "common/stamps.h"
#include "fuzz/fuzz_support.h"
#include "game/play/play.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "manager/project_pack.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/png.h"

namespace fs = std::filesystem;

namespace {

fs::path corpus;

void seed(const char* target, int n, const std::vector<uint8_t>& bytes) {
    const fs::path dir = corpus / target;
    fs::create_directories(dir);
    FILE* f = std::fopen((dir / ("seed-" + std::to_string(n))).c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) fuzzFailure("cannot write a seed");
    std::fclose(f);
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

void stampSeeds() {
    char stamp[kStampSize];
    encodeNumberStamp(4242, stamp);
    seed("stamps", 0, std::vector<uint8_t>(stamp, stamp + kStampSize));
    encodeTextStamp("2512312359", stamp);
    std::vector<uint8_t> s(stamp, stamp + kStampSize);
    for (char c : std::string("0123456789")) s.push_back(static_cast<uint8_t>(c));
    seed("stamps", 1, s);
}

// One seed per checked file with content: its choice byte and its bytes;
// the three files of several hundred kilobytes are cut to their first 64.
void projectSeeds() {
    const int entries[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 314, 414};
    for (int choice = 0; choice < 16; ++choice) {
        char rel[kPathSize];
        int64_t required = 0;
        checkEntryName(entries[choice], rel, required);
        std::vector<uint8_t> file;
        plat::readWholeFile(projectFilePath(kPlayProject, rel), file);
        if (file.size() > 100000) file.resize(64);
        std::vector<uint8_t> s{static_cast<uint8_t>(choice)};
        s.insert(s.end(), file.begin(), file.end());
        seed("project_check", choice, s);
    }
}

// The default levels: as texts for the reader, and as texts to play, one
// of them followed by a damage record (object 1's offset 200 set to the
// smallest 32-bit number).
void levelSeeds() {
    int n = 0;
    for (const auto& e : fs::directory_iterator(KZ_LEVELS_DIR)) {
        if (e.path().extension() != ".txt") continue;
        std::vector<uint8_t> text;
        plat::readWholeFile(e.path().c_str(), text);
        seed("level_text", n, text);
        seed("level_play", n, text);
        if (n == 0) {
            text.insert(text.end(), {0, 1, 50, 0x00, 0x00, 0x00, 0x80});
            seed("level_play", 100, text);
        }
        ++n;
    }
}

// Slot files of a started level: one record, then two records.
void slotSeeds() {
    PlayTest& install = fuzzInstall();
    std::vector<uint8_t> text;
    plat::readWholeFile(KZ_LEVELS_DIR "/10.txt", text);
    install.importLevel(0, std::string(text.begin(), text.end()));
    install.requestLevel(0);
    install.frames(60);
    install.frames(20, {0x27});   // walk right a little
    const char* path = saveFilePath(kPlayProject, 0, false);
    std::vector<uint8_t> file;
    if (!saveSlot(2)) fuzzFailure("cannot save slot 3");
    plat::readWholeFile(path, file);
    seed("slots", 0, file);
    install.frames(20, {0x25});
    if (!saveSlot(0)) fuzzFailure("cannot save slot 1");
    plat::readWholeFile(path, file);
    seed("slots", 1, file);
}

void videoSeeds() {
    const int sizes[][2] = {{1, 1}, {16, 8}, {33, 17}, {64, 36}};
    int n = 0;
    // Every frame alone, and all of them as one video file: the frame
    // count, the largest size, the size table and the frames.
    std::vector<uint8_t> file(8), frames;
    uint32_t largest = 0;
    auto put32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (const auto& s : sizes) {
        std::vector<uint32_t> px(static_cast<size_t>(s[0] * s[1]));
        for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        std::vector<uint8_t> jpeg;
        if (!plat::encodeJpeg(px.data(), s[0], s[1], n % 2 ? 90 : 40, jpeg)) fuzzFailure("cannot encode a frame");
        seed("video", n++, jpeg);
        put32(static_cast<uint32_t>(jpeg.size()));
        largest = std::max(largest, static_cast<uint32_t>(jpeg.size()));
        frames.insert(frames.end(), jpeg.begin(), jpeg.end());
    }
    const uint32_t header[2] = {static_cast<uint32_t>(n), largest};
    for (int i = 0; i < 8; ++i) file[i] = static_cast<uint8_t>(header[i / 4] >> (8 * (i % 4)));
    file.insert(file.end(), frames.begin(), frames.end());
    seed("video", n, file);
}

// Small pictures of the writer: RGB and RGBA, both compressions.
void pngSeeds() {
    const int sizes[][3] = {{1, 1, 3}, {7, 5, 4}, {30, 30, 4}, {33, 17, 3}};
    int n = 0;
    for (const auto& s : sizes)
        for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
            std::vector<uint8_t> px(static_cast<size_t>(s[0] * s[1] * s[2])), png;
            for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
            if (!encodePng(px.data(), s[0], s[1], s[2], png, compression)) fuzzFailure("cannot encode a picture");
            seed("png", n++, png);
        }
}

void textSeeds() {
    std::string story = "#\r\nThe first episode.\r\n<I>001\r\nA line of the story\r\n";
    for (int i = 0; i < 45; ++i) story += "line " + std::to_string(i) + "\r\n";
    story += "#\r\nThe second episode.\r\n<I>002\r\n##\r\nafter the end\r\n";
    seed("texts", 0, bytesOf(story));
    seed("texts", 1, bytesOf("#00 help of the first level\r\nPush the stone.\r\nThen walk.\r\n#01\r\nSecond.\r\n\x01"));
    seed("texts", 2, bytesOf("#\nOne section only\n#09\nshort\n"));
}

// Packs of a small project made by the exporter: with and without saves,
// with raw and compressed files and an empty folder.
void packSeeds() {
    fuzzInstall();
    constexpr uint32_t kSmall = 30;
    plat::makeFolder(projectFilePath(kSmall, "music"));
    plat::makeFolder(projectFilePath(kSmall, "pkzd"));
    plat::makeFolder(projectFilePath(kSmall, "levels"));
    plat::makeFolder(projectFilePath(kSmall, "saves"));
    plat::writeWholeFile(projectFilePath(kSmall, kProjectNameName), "Seed", 4);
    plat::writeWholeFile(projectFilePath(kSmall, kDescriptionName), "", 0);
    std::vector<uint8_t> stats;
    plat::readWholeFile(projectFilePath(kPlayProject, kStatisticsName), stats);
    stats.resize(2048);
    plat::writeWholeFile(projectFilePath(kSmall, kStatisticsName), stats.data(), stats.size());
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13};
    plat::writeWholeFile(layerImagePath(kSmall, 0, 1), png, sizeof png);
    plat::writeWholeFile(saveFilePath(kSmall, 0, false), "slot", 4);
    int n = 0;
    for (bool saves : {false, true}) {
        ExportRequest r;
        r.projectId = kSmall;
        r.saves = saves;
        r.statistics = saves;
        if (exportProject(r) != kExportDone) fuzzFailure("cannot export the seed project");
        std::vector<uint8_t> pack;
        plat::readWholeFile(kTempPackFile, pack);
        discardPack();
        seed("project_import", n++, pack);
    }
    plat::deleteTree(projectFolderPath(kSmall));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kz_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    corpus = fs::absolute(argv[1]);
    fuzzInstall();
    stampSeeds();
    projectSeeds();
    levelSeeds();
    videoSeeds();
    pngSeeds();
    textSeeds();
    slotSeeds();
    packSeeds();
    return 0;
}
