// The level's pictures: composition with the "over" rule, the platform
// blocks, the cell and light layers, and the picture cache.
#include "game/play/play_pictures.h"

#include <cmath>
#include <cstring>

#include "common/paths.h"
#include "common/scramble.h"
#include "game/level/level_model.h"
#include "game/play/object_draw.h"
#include "game/play/play_state.h"
#include "game/shell/graphics.h"
#include "game/shell/settings.h"
#include "game/shell/state.h"
#include "platform/files.h"

namespace {

PlayPictures pictures;

constexpr int kBmpHeaderBytes = 56;   // file and info headers, then 2 bytes to align the pixels
static_assert(kBmpHeaderBytes + kFieldWidth * kFieldHeight * 4 == static_cast<int>(kPictureDumpSize));

void blank(PixelPicture& p) {
    p.width = kFieldWidth;
    p.height = kFieldHeight;
    p.pixels.assign(static_cast<size_t>(kFieldWidth) * kFieldHeight, 0);
}

// Copies a picture of any size into a field-sized one from the top left.
void placeOnField(const PixelPicture& src, PixelPicture& dst) {
    blank(dst);
    const int w = src.width < kFieldWidth ? src.width : kFieldWidth;
    const int h = src.height < kFieldHeight ? src.height : kFieldHeight;
    for (int y = 0; y < h; ++y)
        std::memcpy(&dst.pixels[static_cast<size_t>(y) * kFieldWidth], &src.pixels[static_cast<size_t>(y) * src.width],
                    static_cast<size_t>(w) * 4);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

bool makeTexture(plat::Texture& t, const PixelPicture& p) {
    plat::releaseTexture(t);
    if (p.pixels.empty()) return false;
    if (!plat::createTexture(t, p.width, p.height, false)) return false;
    int pitch = 0;
    uint32_t* px = plat::lockTexture(t, pitch);
    if (!px) return true;
    for (int y = 0; y < p.height; ++y)
        std::memcpy(px + static_cast<size_t>(y) * pitch, &p.pixels[static_cast<size_t>(y) * p.width],
                    static_cast<size_t>(p.width) * 4);
    plat::unlockTexture(t);
    return true;
}

// The episode background: the project's own picture first.
void readBackground(PixelPicture& out) {
    char own[kPathSize];
    std::snprintf(own, sizeof own, "backgrounds\\bkg%.2u.png", g.play.episode);
    PixelPicture p;
    if (readPicturePixels(projectFilePath(g.project.activeProjectId, own), p) ||
        readPicturePixels(backgroundPath("bkg", static_cast<int>(g.play.episode) - 1), p))
        placeOnField(p, out);
    else
        blank(out);
}

// Sliding platforms take the part of the level picture over the cells they
// cover with them: those blocks move to the platform picture.
void cutPlatformBlocks() {
    blank(pictures.platforms);
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind != 26) continue;
        const int cw = (r.width + kCellSize - 1) / kCellSize, ch = (r.height + kCellSize - 1) / kCellSize;
        for (int cx = r.cellX; cx < r.cellX + cw; ++cx)
            for (int cy = r.cellY; cy < r.cellY + ch; ++cy) {
                if (cx < 0 || cy < 0 || cx >= kGridWidth || cy >= kGridHeight) continue;
                for (int y = cy * kCellSize; y < (cy + 1) * kCellSize; ++y) {
                    const size_t at = static_cast<size_t>(y) * kFieldWidth + static_cast<size_t>(cx) * kCellSize;
                    std::memcpy(&pictures.platforms.pixels[at], &pictures.level.pixels[at], kCellSize * 4);
                    std::memset(&pictures.level.pixels[at], 0, kCellSize * 4);
                }
            }
    }
}

void composeLevelPicture() {
    readBackground(pictures.level);
    PixelPicture layer;
    if (readPicturePixels(layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 1), layer)) {
        PixelPicture field;
        placeOnField(layer, field);
        for (size_t i = 0; i < field.pixels.size(); ++i)
            pictures.level.pixels[i] = composeOver(field.pixels[i], pictures.level.pixels[i]);
    }
    PixelPicture cells;
    if (readPicturePixels(layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 2), cells))
        placeOnField(cells, pictures.cells);
    else
        blank(pictures.cells);
}

bool readCache() {
    std::vector<uint8_t> all;
    if (!plat::readWholeFile(kPictureCacheFile, all) || all.size() != 2 * kPictureDumpSize) return false;
    std::vector<uint8_t> a(all.begin(), all.begin() + kPictureDumpSize), b(all.begin() + kPictureDumpSize, all.end());
    unscramblePictureDump(g.keys, a.data(), a.size());
    unscramblePictureDump(g.keys, b.data(), b.size());
    PixelPicture level, cells;
    if (!bmpToPicture(a, level) || !bmpToPicture(b, cells)) return false;
    pictures.level = std::move(level);
    pictures.cells = std::move(cells);
    return true;
}

void writeCache() {
    std::vector<uint8_t> a, b;
    pictureToBmp(pictures.level, a);
    pictureToBmp(pictures.cells, b);
    scramblePictureDump(g.keys, a.data(), a.size());
    scramblePictureDump(g.keys, b.data(), b.size());
    a.insert(a.end(), b.begin(), b.end());
    if (plat::writeWholeFile(kPictureCacheFile, a.data(), a.size())) {
        g.settings.loadedLevel = static_cast<uint8_t>(g.play.currentLevel);
        writeSettings();
    }
}

}  // namespace

PlayPictures& playPictures() { return pictures; }

uint32_t composeOver(uint32_t over, uint32_t under) {
    const float a1 = static_cast<float>(over >> 24) / 255.0f;
    const float a0 = static_cast<float>(under >> 24) / 255.0f;
    const float ra = a1 + (1.0f - a1) * a0;
    if (ra <= 0.0f) return 0;
    uint32_t out = static_cast<uint32_t>(std::lround(ra * 255.0f)) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float c1 = static_cast<float>((over >> shift) & 0xFF);
        const float c0 = static_cast<float>((under >> shift) & 0xFF);
        long c = std::lround((c1 * a1 + c0 * a0 * (1.0f - a1)) / ra);
        if (c > 255) c = 255;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

bool readPicturePixels(const char* path, PixelPicture& out) {
    if (!plat::fileExists(path)) return false;
    plat::Texture t;
    if (!plat::loadTextureFile(t, path)) return false;
    int pitch = 0;
    uint32_t* px = plat::lockTexture(t, pitch);
    bool ok = px != nullptr;
    if (ok) {
        out.width = t.width;
        out.height = t.height;
        out.pixels.resize(static_cast<size_t>(t.width) * t.height);
        for (int y = 0; y < t.height; ++y)
            std::memcpy(&out.pixels[static_cast<size_t>(y) * t.width], px + static_cast<size_t>(y) * pitch,
                        static_cast<size_t>(t.width) * 4);
        plat::unlockTexture(t);
    }
    plat::releaseTexture(t);
    return ok;
}

void pictureToBmp(const PixelPicture& p, std::vector<uint8_t>& out) {
    out.assign(kPictureDumpSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<uint32_t>(kPictureDumpSize));
    put32(out, 10, kBmpHeaderBytes);
    put32(out, 14, 40);
    put32(out, 18, kFieldWidth);
    put32(out, 22, kFieldHeight);
    out[26] = 1;
    out[28] = 32;
    put32(out, 34, kFieldWidth * kFieldHeight * 4);
    // Rows bottom-up, as a BMP with a positive height keeps them.
    for (int y = 0; y < kFieldHeight && y < p.height; ++y)
        for (int x = 0; x < kFieldWidth && x < p.width; ++x)
            put32(out, kBmpHeaderBytes + (static_cast<size_t>(kFieldHeight - 1 - y) * kFieldWidth + x) * 4,
                  p.pixels[static_cast<size_t>(y) * p.width + x]);
}

bool bmpToPicture(const std::vector<uint8_t>& bmp, PixelPicture& out) {
    if (bmp.size() != kPictureDumpSize || bmp[0] != 'B' || bmp[1] != 'M') return false;
    if (get32(bmp, 10) != kBmpHeaderBytes || get32(bmp, 18) != kFieldWidth || get32(bmp, 22) != kFieldHeight ||
        bmp[28] != 32)
        return false;
    blank(out);
    for (int y = 0; y < kFieldHeight; ++y)
        for (int x = 0; x < kFieldWidth; ++x)
            out.pixels[static_cast<size_t>(y) * kFieldWidth + x] =
                get32(bmp, kBmpHeaderBytes + (static_cast<size_t>(kFieldHeight - 1 - y) * kFieldWidth + x) * 4);
    return true;
}

void buildLevelPictures() {
    pictures.fromCache = false;
    const bool cached = !g.play.testPlay && g.settings.loadedLevel == g.play.currentLevel;
    if (cached && readCache()) {
        pictures.fromCache = true;
    } else {
        composeLevelPicture();
        if (!g.play.testPlay && !g.play.noWrites) writeCache();
    }
    cutPlatformBlocks();
    notePlatformTracks();
    makeTexture(pictures.levelTexture, pictures.level);
    makeTexture(pictures.platformTexture, pictures.platforms);
    makeTexture(pictures.cellTexture, pictures.cells);
    plat::releaseTexture(pictures.lightTexture);
    if (g.settings.dynamicLighting) {
        PixelPicture light, field;
        if (readPicturePixels(layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 3), light)) {
            placeOnField(light, field);
            makeTexture(pictures.lightTexture, field);
        }
    }
}

void releaseLevelPictures() {
    plat::releaseTexture(pictures.levelTexture);
    plat::releaseTexture(pictures.platformTexture);
    plat::releaseTexture(pictures.cellTexture);
    plat::releaseTexture(pictures.lightTexture);
}
