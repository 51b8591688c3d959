// The level's pictures: composition with the "over" rule, the platform
// blocks, the cell and light layers, and the picture cache.
#include "game/play/play_pictures.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "common/paths.h"
#include "common/random.h"
#include "common/scramble.h"
#include "game/level/level_model.h"
#include "game/play/objects/object_draw.h"
#include "game/state/play_state.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/state.h"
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
    if (src.width == kFieldWidth && src.height == kFieldHeight) {
        dst = src;
        return;
    }
    blank(dst);
    const int w = src.width < kFieldWidth ? src.width : kFieldWidth;
    const int h = src.height < kFieldHeight ? src.height : kFieldHeight;
    for (int y = 0; y < h; ++y)
        std::memcpy(&dst.pixels[static_cast<size_t>(y) * kFieldWidth], &src.pixels[static_cast<size_t>(y) * src.width],
                    static_cast<size_t>(w) * 4);
}

void put32(uint8_t* b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// n pixels as little-endian words and back: one copy where the host is
// little-endian itself.
void storeWords(uint8_t* out, const uint32_t* words, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, words, n * 4);
    } else {
        for (size_t i = 0; i < n; ++i) put32(out, i * 4, words[i]);
    }
}
void loadWords(uint32_t* words, const uint8_t* in, size_t n) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(words, in, n * 4);
    } else {
        for (size_t i = 0; i < n; ++i) words[i] = get32(in, i * 4);
    }
}

// The 56 header bytes of the field-sized 32-bit BMP file image.
void writeBmpHeader(uint8_t* out) {
    std::memset(out, 0, kBmpHeaderBytes);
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
}

// Row fileRow of the image (rows run bottom-up, as a BMP with a positive
// height keeps them): the picture's row, each pixel a little-endian word;
// what the picture does not cover is 0.
void writeBmpRow(const PixelPicture& p, int fileRow, uint8_t* out) {
    const int y = kFieldHeight - 1 - fileRow;
    const int w = p.width < kFieldWidth ? p.width : kFieldWidth;
    if (y >= p.height || w <= 0) {
        std::memset(out, 0, static_cast<size_t>(kFieldWidth) * 4);
        return;
    }
    storeWords(out, &p.pixels[static_cast<size_t>(y) * p.width], static_cast<size_t>(w));
    if (w < kFieldWidth) std::memset(out + static_cast<size_t>(w) * 4, 0, static_cast<size_t>(kFieldWidth - w) * 4);
}

bool makeTexture(plat::Texture& t, const PixelPicture& p) {
    if (p.pixels.empty()) {
        plat::releaseTexture(t);
        return false;
    }
    return plat::createPictureTexture(t, p.width, p.height, p.pixels.data());
}

// A decoded picture of an earlier start, on the field, and the file it came
// from. A restart and the next levels of an episode use the same episode
// background, and a restart the same light layer, so each is decoded again
// only when another file is chosen or the file changed (its size or
// modification time).
struct KeptPicture {
    std::string path;
    int64_t size = -1;
    int64_t modifyNs = 0;
    PixelPicture field;
};
KeptPicture keptBackground, keptLight;
// Where layer pictures are decoded: kept from start to start, so that the
// 8 MB of a full-size picture are not allocated (and faulted in) anew.
PixelPicture decodeScratch;

// The kept picture of the file at path, decoded again when the file is
// another or changed; nullptr when it cannot be read.
const PixelPicture* keptPicture(KeptPicture& kept, const std::string& path) {
    plat::FileTimes times;
    if (!plat::fileExists(path.c_str()) || !plat::getFileTimes(path.c_str(), times)) return nullptr;
    const int64_t size = plat::fileSizeAt(path.c_str());
    if (path == kept.path && size == kept.size && times.modifyNs == kept.modifyNs) return &kept.field;
    kept.path.clear();
    if (!readPicturePixels(path.c_str(), decodeScratch)) return nullptr;
    placeOnField(decodeScratch, kept.field);
    kept.path = path;
    kept.size = size;
    kept.modifyNs = times.modifyNs;
    return &kept.field;
}

// The episode background, kept decoded: the project's own picture first;
// nullptr when neither reads.
const PixelPicture* episodeBackground() {
    char own[kPathSize];
    std::snprintf(own, sizeof own, "backgrounds\\bkg%.2u.png", g.play.episode);
    const std::string projectOwn = projectFilePath(g.project.activeProjectId, own);
    const std::string shipped = backgroundPath("bkg", static_cast<int>(g.play.episode) - 1);
    const PixelPicture* p = keptPicture(keptBackground, projectOwn);
    return p ? p : keptPicture(keptBackground, shipped);
}

// Sliding platforms take the part of the level picture over the cells they
// cover with them: those blocks move to the platform picture.
void cutPlatformBlocks() {
    blank(pictures.platforms);
    for (int i = 1; i < kObjectCount; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind != kKindSlidingPlatform) continue;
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

void markOpaqueRows() {
    for (int row = 0; row < kGridHeight; ++row) {
        uint32_t alphas = 0xFF000000u;
        const size_t from = static_cast<size_t>(row) * kCellSize * kFieldWidth;
        for (size_t i = from; i < from + static_cast<size_t>(kCellSize) * kFieldWidth; ++i) alphas &= pictures.level.pixels[i];
        pictures.levelRowOpaque[row] = alphas == 0xFF000000u;
    }
}

// Layer 1 over the episode background, written straight into the level
// picture in one pass over both.
void composeLevelPicture() {
    const PixelPicture* background = episodeBackground();
    PixelPicture& layer = decodeScratch;
    if (readPicturePixels(layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 1), layer)) {
        if (layer.width != kFieldWidth || layer.height != kFieldHeight) {
            PixelPicture field;
            placeOnField(layer, field);
            layer = std::move(field);
        }
        pictures.level.width = kFieldWidth;
        pictures.level.height = kFieldHeight;
        pictures.level.pixels.resize(layer.pixels.size());
        const uint32_t* over = layer.pixels.data();
        const uint32_t* under = background ? background->pixels.data() : nullptr;
        uint32_t* out = pictures.level.pixels.data();
        // Opaque and transparent layer pixels are settled here without a call.
        for (size_t i = 0; i < layer.pixels.size(); ++i) {
            const uint32_t o = over[i], u = under ? under[i] : 0, alpha = o >> 24;
            out[i] = alpha == 0xFF ? o : alpha != 0 ? composeOver(o, u) : (u >> 24) == 0 ? 0 : u;
        }
    } else if (background) {
        pictures.level = *background;
    } else {
        blank(pictures.level);
    }
    // Decoded straight into the cell picture when it has the field's size.
    if (readPicturePixels(layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 2),
                          decodeScratch)) {
        if (decodeScratch.width == kFieldWidth && decodeScratch.height == kFieldHeight)
            std::swap(decodeScratch, pictures.cells);
        else
            placeOnField(decodeScratch, pictures.cells);
    } else {
        blank(pictures.cells);
    }
}

// The header of a field-sized 32-bit BMP file image as the cache writes it;
// when it is one, out is sized for its pixels.
bool fieldBmpHeader(const uint8_t* header, PixelPicture& out) {
    if (get32(header, 10) != kBmpHeaderBytes || get32(header, 18) != kFieldWidth || get32(header, 22) != kFieldHeight ||
        header[28] != 32)
        return false;
    out.width = kFieldWidth;
    out.height = kFieldHeight;
    out.pixels.resize(static_cast<size_t>(kFieldWidth) * kFieldHeight);
    return true;
}

// One scrambled BMP file image of the cache, read row by row straight into
// a picture: the header is unscrambled and checked as bmpToPicture checks
// it, then each row is unscrambled with the key running on.
bool readCachedPicture(plat::File& f, PixelPicture& out) {
    uint8_t header[kBmpHeaderBytes];
    if (plat::readBytes(f, header, sizeof header) != sizeof header) return false;
    int k = header[0];
    header[0] = 'B';
    header[1] = 'M';
    k = rollingXor(g.keys, k, header + 2, sizeof header - 2);
    if (!fieldBmpHeader(header, out)) return false;
    uint8_t row[kFieldWidth * 4];
    for (int y = kFieldHeight - 1; y >= 0; --y) {
        if (plat::readBytes(f, row, sizeof row) != sizeof row) return false;
        k = rollingXor(g.keys, k, row, sizeof row);
        loadWords(&out.pixels[static_cast<size_t>(y) * kFieldWidth], row, kFieldWidth);
    }
    return true;
}

// The cache file is the two scrambled BMP file images one after the other.
// A damaged cache may leave the pictures half read: the caller composes
// them anew then.
bool readCache() {
    plat::File f = plat::openRead(kPictureCacheFile);
    if (!f.isOpen() || plat::fileSize(f) != static_cast<int64_t>(2 * kPictureDumpSize)) return false;
    return readCachedPicture(f, pictures.level) && readCachedPicture(f, pictures.cells);
}

// One picture as the scrambled BMP file image scramblePictureDump would
// make of pictureToBmp's bytes, written in blocks of rows as it is made.
bool writeCachedPicture(plat::File& f, const PixelPicture& p) {
    uint8_t header[kBmpHeaderBytes];
    writeBmpHeader(header);
    header[0] = static_cast<uint8_t>(nextRandom() & 0xff);
    header[1] = static_cast<uint8_t>(nextRandom() & 0xff);
    int k = rollingXor(g.keys, header[0], header + 2, sizeof header - 2);
    if (!plat::writeBytes(f, header, sizeof header)) return false;
    constexpr int kRowsPerBlock = 24;
    static_assert(kFieldHeight % kRowsPerBlock == 0);
    std::vector<uint8_t> block(static_cast<size_t>(kRowsPerBlock) * kFieldWidth * 4);
    for (int row = 0; row < kFieldHeight; row += kRowsPerBlock) {
        for (int r = 0; r < kRowsPerBlock; ++r)
            writeBmpRow(p, row + r, block.data() + static_cast<size_t>(r) * kFieldWidth * 4);
        k = rollingXor(g.keys, k, block.data(), block.size());
        if (!plat::writeBytes(f, block.data(), block.size())) return false;
    }
    return true;
}

void writeCache() {
    // A cache of the right size is written over in place: truncating it
    // first would free its blocks to allocate them again, and makes ext4
    // flush the whole file to disk when it is closed.
    const bool sameSize = plat::fileSizeAt(kPictureCacheFile) == static_cast<int64_t>(2 * kPictureDumpSize);
    plat::File f = sameSize ? plat::openWrite(kPictureCacheFile) : plat::openCreate(kPictureCacheFile);
    bool ok = f.isOpen() && writeCachedPicture(f, pictures.level) && writeCachedPicture(f, pictures.cells);
    plat::closeFile(f);
    if (ok) {
        g.settings.loadedLevel = static_cast<uint8_t>(g.play.currentLevel);
        writeSettings();
    }
}

}  // namespace

PlayPictures& playPictures() { return pictures; }

uint32_t composeOver(uint32_t over, uint32_t under) {
    // Most pixels of a layer are fully opaque or fully transparent; the rule
    // below gives exactly these results for them.
    if ((over >> 24) == 0xFF) return over;
    if ((over >> 24) == 0) return (under >> 24) == 0 ? 0 : under;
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
    // Decoded straight into pixels: a texture would cost an upload and, with
    // a renderer, reading the pixels back.
    int w = 0, h = 0;
    if (!plat::decodePictureFile(path, out.pixels, w, h)) return false;
    out.width = w;
    out.height = h;
    return true;
}

void pictureToBmp(const PixelPicture& p, std::vector<uint8_t>& out) {
    out.resize(kPictureDumpSize);
    pictureToBmp(p, out.data());
}

void pictureToBmp(const PixelPicture& p, uint8_t* out) {
    writeBmpHeader(out);
    for (int row = 0; row < kFieldHeight; ++row) writeBmpRow(p, row, out + kBmpHeaderBytes + static_cast<size_t>(row) * kFieldWidth * 4);
}

bool bmpToPicture(const std::vector<uint8_t>& bmp, PixelPicture& out) {
    return bmpToPicture(bmp.data(), bmp.size(), out);
}

bool bmpToPicture(const uint8_t* bmp, size_t size, PixelPicture& out) {
    if (size != kPictureDumpSize || bmp[0] != 'B' || bmp[1] != 'M' || !fieldBmpHeader(bmp, out)) return false;
    for (int y = 0; y < kFieldHeight; ++y)
        loadWords(&out.pixels[static_cast<size_t>(y) * kFieldWidth],
                  bmp + kBmpHeaderBytes + static_cast<size_t>(kFieldHeight - 1 - y) * kFieldWidth * 4, kFieldWidth);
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
    markOpaqueRows();
    makeTexture(pictures.levelTexture, pictures.level);
    makeTexture(pictures.platformTexture, pictures.platforms);
    makeTexture(pictures.cellTexture, pictures.cells);
    // The kept light picture goes to its texture without a copy.
    const PixelPicture* light =
        g.settings.dynamicLighting
            ? keptPicture(keptLight, layerImagePath(g.project.activeProjectId, static_cast<int>(g.play.currentLevel), 3))
            : nullptr;
    if (light)
        makeTexture(pictures.lightTexture, *light);
    else
        plat::releaseTexture(pictures.lightTexture);
}

void releaseLevelPictures() {
    plat::releaseTexture(pictures.levelTexture);
    plat::releaseTexture(pictures.platformTexture);
    plat::releaseTexture(pictures.cellTexture);
    plat::releaseTexture(pictures.lightTexture);
}
