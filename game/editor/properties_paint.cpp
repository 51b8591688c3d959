// The pictures of the level properties screen and what it paints into
// them: the background rule, layers 1 and 2 as field-sized pictures, the
// stone sheet layout's hit test, texture blocks stamped into layer 2 and
// removed again, pattern rectangles in layer 1, and the one change of the
// project's files that stores the two layers and the block grid.
// Not here: the screen's modes and keys (properties_screen.cpp), drawing
// (properties_draw.cpp).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/paths.h"
#include "common/project_writes.h"
#include "game/editor/editor.h"
#include "game/editor/properties.h"
#include "game/level/level_files.h"
#include "game/level/level_model.h"
#include "game/services/atlas.h"
#include "game/state/state.h"
#include "platform/files.h"
#include "platform/video.h"

namespace {

PropertiesState& props() { return g.editor.properties; }

// A locked picture's pixels, unlocked (and uploaded) when it goes out of scope.
struct LockedPixels {
    plat::Texture& t;
    uint32_t* pixels = nullptr;
    int pitch = 0;
    explicit LockedPixels(plat::Texture& texture) : t(texture) { pixels = plat::lockTexture(t, pitch); }
    ~LockedPixels() {
        if (pixels) plat::unlockTexture(t);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;
    uint32_t* row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

// Clears the pixels of a field rectangle [x0, x1) x [y0, y1) of a picture.
void clearArea(plat::Texture& picture, int x0, int y0, int x1, int y1) {
    LockedPixels layer(picture);
    if (!layer.pixels) return;
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, picture.width), y1 = std::min(y1, picture.height);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) std::memset(layer.row(y) + x0, 0, static_cast<size_t>(x1 - x0) * 4);
}

// Copies the source's pixels of [x0, x1) x [y0, y1) to (toX, toY) of the
// destination; what the source does not hold arrives as transparent.
void copyArea(plat::Texture& source, int x0, int y0, int x1, int y1, plat::Texture& destination, int toX, int toY) {
    LockedPixels in(source);
    if (!in.pixels) return;
    LockedPixels out(destination);
    if (!out.pixels) return;
    for (int y = y0; y < y1; ++y) {
        const int outY = toY + (y - y0);
        if (outY < 0 || outY >= destination.height) continue;
        for (int x = x0; x < x1; ++x) {
            const int outX = toX + (x - x0);
            if (outX < 0 || outX >= destination.width) continue;
            const bool inside = x >= 0 && y >= 0 && x < source.width && y < source.height;
            out.row(outY)[outX] = inside ? in.row(y)[x] : 0;
        }
    }
}

struct Block {
    int x, y, w, h;   // in cells
};

Block blockAtAnchor(int anchor) {
    return {anchor / kGridHeight, anchor % kGridHeight, g.level.textureBlocks[anchor][0],
            g.level.textureBlocks[anchor][1]};
}

bool isAnchor(int anchor) { return g.level.textureBlocks[anchor][0] != 0 && g.level.textureBlocks[anchor][1] != 0; }

bool overlap(const Block& a, const Block& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The layer picture as a field-sized picture: a smaller or larger file is
// placed at the top left, a missing one is transparent.
void loadFieldPicture(plat::Texture& t, const char* path) {
    std::vector<uint32_t> field(static_cast<size_t>(kFieldWidth) * kFieldHeight, 0);
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (plat::fileExists(path) && plat::decodePictureFile(path, argb, w, h)) {
        const int cw = std::min(w, kFieldWidth), ch = std::min(h, kFieldHeight);
        for (int y = 0; y < ch; ++y)
            std::memcpy(&field[static_cast<size_t>(y) * kFieldWidth], &argb[static_cast<size_t>(y) * w],
                        static_cast<size_t>(cw) * 4);
    }
    plat::createPictureTexture(t, kFieldWidth, kFieldHeight, field.data());
}

}  // namespace

std::string propertiesBackgroundPath(int level) {
    char name[40];
    std::snprintf(name, sizeof name, "backgrounds\\bkg%.2d.png", episodeOfLevel(level));
    const std::string own = projectFilePath(g.project.activeProjectId, name);
    if (plat::openRead(own.c_str()).isOpen()) return own;
    return backgroundPath("bke", level / kLevelsPerEpisode);
}

std::string stoneSheetPath(int32_t stoneSet) {
    char path[40];
    if (stoneSet == kGreyStoneSet)
        std::snprintf(path, sizeof path, "data\\graphic\\stones_gy.kzg");
    else
        std::snprintf(path, sizeof path, "data\\graphic\\stones_%.2d.kzg", static_cast<int>(stoneSet));
    return path;
}

std::string patternPath(int32_t patternSet) { return backgroundPath("bkl", static_cast<int>(patternSet)); }

void loadLayerPictures(int level) {
    for (int layer = 1; layer <= 2; ++layer)
        loadFieldPicture(g.editor.layerPicture[layer - 1], layerImagePath(g.project.activeProjectId, level, layer));
}

int stoneRectAt(int x, int y, int32_t stoneSet) {
    for (int i = 0; i < atlas::kStoneSheetRects; ++i) {
        if (atlas::stoneSheetRectOnlySet6(i) && stoneSet != atlas::kStoneSheetSet6) continue;
        const atlas::Rect r = atlas::stoneSheetRect(i);
        if (x > r.x && x < r.right() && y > r.y && y < r.bottom()) return i;
    }
    return -1;
}

int blockCovering(int cx, int cy) {
    const Block cell{cx, cy, 1, 1};
    for (int anchor = 0; anchor < kGridCells; ++anchor)
        if (isAnchor(anchor) && overlap(blockAtAnchor(anchor), cell)) return anchor;
    return -1;
}

bool removeBlockAt(int cx, int cy) {
    const int anchor = blockCovering(cx, cy);
    if (anchor < 0) return false;
    const Block b = blockAtAnchor(anchor);
    clearArea(g.editor.layerPicture[1], b.x * kCellSize, b.y * kCellSize, (b.x + b.w) * kCellSize,
              (b.y + b.h) * kCellSize);
    g.level.textureBlocks[anchor][0] = 0;
    g.level.textureBlocks[anchor][1] = 0;
    return true;
}

bool stampBlock(int cx, int cy) {
    const PropertiesState& p = props();
    const int left = p.stoneSelection[0], top = p.stoneSelection[1];
    const Block b{cx, cy, (p.stoneSelection[2] - left) / kCellSize, (p.stoneSelection[3] - top) / kCellSize};
    if (b.w <= 0 || b.h <= 0 || cx < 0 || cy < 0 || cx + b.w > kGridWidth || cy + b.h > kGridHeight) return false;
    const int at = cellIndex(cx, cy);
    for (int anchor = 0; anchor < kGridCells; ++anchor) {
        if (!isAnchor(anchor)) continue;
        const Block other = blockAtAnchor(anchor);
        // The same block again at its own anchor repaints it.
        if (anchor == at && other.w == b.w && other.h == b.h) continue;
        if (overlap(other, b)) return false;
    }
    copyArea(props().stones, left, top, left + b.w * kCellSize, top + b.h * kCellSize, g.editor.layerPicture[1],
             cx * kCellSize, cy * kCellSize);
    g.level.textureBlocks[at][0] = static_cast<uint8_t>(b.w);
    g.level.textureBlocks[at][1] = static_cast<uint8_t>(b.h);
    return true;
}

void paintPatternRectangle(int x1, int y1, int x2, int y2, bool erase) {
    if (x1 == x2 || y1 == y2) return;
    const int x0 = std::clamp(std::min(x1, x2), 0, kFieldWidth - 1), xEnd = std::clamp(std::max(x1, x2), 0, kFieldWidth - 1);
    const int y0 = std::clamp(std::min(y1, y2), 0, kFieldHeight - 1), yEnd = std::clamp(std::max(y1, y2), 0, kFieldHeight - 1);
    plat::Texture& layer1 = g.editor.layerPicture[0];
    if (erase) {
        clearArea(layer1, x0, y0, xEnd + 1, yEnd + 1);
        return;
    }
    // Without its pattern picture there is nothing to paint with.
    if (!props().pattern.handle && !props().pattern.nullPixels) return;
    copyArea(props().pattern, x0, y0, xEnd + 1, yEnd + 1, layer1, x0, y0);
}

bool savePropertiesPictures(int level) {
    if (level < 0 || level >= kLevelCount) return false;
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    // Layer 2 first, then layer 1, then the blocks that layer 2 shows.
    for (int layer : {2, 1}) {
        std::vector<uint8_t> png;
        if (!plat::textureToPng(g.editor.layerPicture[layer - 1], png, PngCompression::Fast)) w.failed = true;
        stageFile(w, layerImagePath(w.project, level, layer), png.data(), png.size());
    }
    stageTextureBlocks(w, level);
    if (!commitProjectWrite(w)) return false;
    // The play screen composes the level's pictures again at its next start.
    g.settings.loadedLevel = kNoLevelLoaded;
    return true;
}
