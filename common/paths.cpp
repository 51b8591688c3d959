// Path builders with their own buffers, formatted with the exact patterns of
// the installation tree.
#include "common/paths.h"

#include <cstdio>

const char* projectFilePath(uint32_t project, const char* relative) {
    static char buf[kPathSize];
    // The %.4u precision pads the id to four digits, so project 7 with kObjectsName gives
    // projects\0007\pkzd\data.kzd.
    std::snprintf(buf, sizeof buf, "projects\\%.4u\\%s", project, relative);
    return buf;
}

const char* projectFolderPath(uint32_t project) {
    static char buf[kPathSize];
    std::snprintf(buf, sizeof buf, "projects\\%.4u", project);
    return buf;
}

const char* layerImagePath(uint32_t project, int level, int layer) {
    static char buf[kPathSize];
    // Project 7, level 5, layer 2 gives projects\0007\levels\05_layer2.png.
    std::snprintf(buf, sizeof buf, "projects\\%.4u\\levels\\%.2d_layer%.1d.png", project, level, layer);
    return buf;
}

// Writes into the caller's buffer, so both save path builders share one format while keeping
// separate storage.
static void formatSavePath(char* buf, uint32_t project, int levelIndex, bool testPlay) {
    const char* family = testPlay ? "slote" : "slot";
    // Index 100 is the temporary slot; any other index is numbered from 1, so index 0 gives
    // slot001.kzs, or slote001.kzs for test play.
    if (levelIndex == kTempSaveIndex)
        std::snprintf(buf, kPathSize, "projects\\%.4u\\saves\\%s_tmp.kzs", project, family);
    else
        std::snprintf(buf, kPathSize, "projects\\%.4u\\saves\\%s%.3d.kzs", project, family, levelIndex + 1);
}

const char* saveFilePath(uint32_t project, int levelIndex, bool testPlay) {
    static char buf[kPathSize];
    formatSavePath(buf, project, levelIndex, testPlay);
    return buf;
}

const char* saveFilePath2(uint32_t project, int levelIndex, bool testPlay) {
    static char buf[kPathSize];
    formatSavePath(buf, project, levelIndex, testPlay);
    return buf;
}

const char* backgroundPath(const char* prefix, int number) {
    static char buf[kPathSize];
    std::snprintf(buf, sizeof buf, "data\\graphic\\%s_%.1d.kzg", prefix, number);
    return buf;
}

const char* musicTrackPath(int track, const char* ext) {
    static char buf[kPathSize];
    std::snprintf(buf, sizeof buf, "data\\sounds\\k%.2d.%s", track, ext);
    return buf;
}
