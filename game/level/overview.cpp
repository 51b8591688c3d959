// The level overview: all 100 levels of the active project as a 10 x 10 mosaic
// of 192 x 108 miniatures in one 24-bit BMP file image, three pixels per
// cell, for the editor's level list. Also its conversion to plain RGB rows.
// Not here: making a texture of it (graphics layer).
#include <cstring>

#include "common/paths.h"
#include "game/level/level_files.h"
#include "game/level/overview.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

constexpr int kBmpHeaderBytes = 54;
constexpr int kMiniatureWidth = 192;
constexpr int kMiniatureHeight = 108;
constexpr int kCellPixels = 3;
constexpr int kRowBytes = kFieldWidth * 3;
// Record 255 is left out of the miniature.
constexpr int kLastPaintedObject = 254;

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kWallGrey{128, 128, 128};
constexpr Rgb kTile2{146, 51, 51};
constexpr Rgb kTile3{215, 193, 46};
constexpr Rgb kTile7{56, 154, 255};
constexpr Rgb kRopeAndLadder{109, 87, 0};
constexpr Rgb kPlatformBlue{29, 79, 130};
constexpr Rgb kFrameGrey{180, 180, 180};
constexpr Rgb kCharacterColours[kCharacterCount] = {{255, 0, 0}, {55, 55, 255}, {0, 200, 0}};

// Our own choices where only the placement is fixed.
constexpr Rgb kTeleport{200, 80, 220};
constexpr Rgb kBeamTeleport{120, 80, 255};
constexpr Rgb kExit{240, 240, 240};
constexpr Rgb kKind41{80, 150, 80};
constexpr Rgb kKind42{150, 90, 160};
constexpr Rgb kKind46{200, 140, 60};
constexpr Rgb kPressurePlate{230, 140, 0};
constexpr Rgb kLever{230, 230, 0};
constexpr Rgb kCart{160, 110, 60};
constexpr Rgb kCartCounterpart{110, 160, 60};
constexpr Rgb kLiftCabin{180, 180, 220};

// Stone colours by variant (material) 0-12; 2-12 occur.
constexpr Rgb kStoneColours[13] = {
    {160, 160, 160}, {160, 160, 160}, {170, 170, 170}, {120, 80, 40},  {255, 120, 0},
    {90, 170, 220},  {200, 60, 60},   {60, 160, 60},   {150, 110, 70}, {190, 170, 120},
    {130, 130, 110}, {100, 100, 160}, {230, 230, 90},
};

// 3 x 3 cell patterns, rows top-down, 'X' painted.
constexpr const char* kFullBlock = "XXXXXXXXX";
constexpr const char* kRopePattern = "...XXX...";
constexpr const char* kLadderPattern = "X.XXXXX.X";
constexpr const char* kLeverPattern = ".X..X.XXX";
constexpr const char* kFloorPlate = "......XXX";
constexpr const char* kLeftWallPlate = "X..X..X..";
constexpr const char* kRightWallPlate = "..X..X..X";
constexpr const char* kCeilingPlate = "XXX......";
// 6 x 6 stone: a block with its corners taken off; the animated materials
// get a bright core.
constexpr const char* kStonePattern =
    ".XXXX."
    "XXXXXX"
    "XXXXXX"
    "XXXXXX"
    "XXXXXX"
    ".XXXX.";

struct Canvas {
    std::vector<uint8_t>& bmp;
    int originX = 0, originY = 0;  // top-left of the current miniature

    void pixel(int px, int py, Rgb c) {
        if (px < 0 || px >= kFieldWidth || py < 0 || py >= kFieldHeight) return;
        size_t at = kBmpHeaderBytes + size_t(kFieldHeight - 1 - py) * kRowBytes + size_t(px) * 3;
        bmp[at] = c.b;
        bmp[at + 1] = c.g;
        bmp[at + 2] = c.r;
    }
    // A pixel of the miniature, clipped to it.
    void local(int lx, int ly, Rgb c) {
        if (lx < 0 || lx >= kMiniatureWidth || ly < 0 || ly >= kMiniatureHeight) return;
        pixel(originX + lx, originY + ly, c);
    }
    void pattern(int lx, int ly, int size, const char* mask, Rgb c) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (mask[y * size + x] == 'X') local(lx + x, ly + y, c);
    }
    void cell(int cx, int cy, const char* mask, Rgb c) {
        if (cx < 0 || cx >= kGridWidth || cy < 0 || cy >= kGridHeight) return;
        pattern(cx * kCellPixels, cy * kCellPixels, kCellPixels, mask, c);
    }
};

void putU16(std::vector<uint8_t>& b, int at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void putU32(std::vector<uint8_t>& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

void writeHeader(std::vector<uint8_t>& bmp) {
    bmp[0] = 'B';
    bmp[1] = 'M';
    putU32(bmp, 2, kOverviewBmpBytes);
    putU32(bmp, 10, kBmpHeaderBytes);
    putU32(bmp, 14, 40);
    putU32(bmp, 18, kFieldWidth);
    putU32(bmp, 22, kFieldHeight);
    putU16(bmp, 26, 1);
    putU16(bmp, 28, 24);
    // Compression, image size, resolutions and colour counts stay 0.
}

// The cells an object's rectangle covers, clipped to the grid.
struct CellSpan {
    int left, top, right, bottom;  // inclusive; empty when right < left
};
CellSpan coveredCells(const ObjectRecord& r) {
    CellSpan s{r.x / kCellSize, r.y / kCellSize, (r.x + r.width - 1) / kCellSize, (r.y + r.height - 1) / kCellSize};
    if (r.width <= 0 || r.height <= 0) {
        s.right = s.left;
        s.bottom = s.top;
    }
    if (s.left < 0) s.left = 0;
    if (s.top < 0) s.top = 0;
    if (s.right >= kGridWidth) s.right = kGridWidth - 1;
    if (s.bottom >= kGridHeight) s.bottom = kGridHeight - 1;
    return s;
}

void fillCells(Canvas& cv, const ObjectRecord& r, Rgb c) {
    CellSpan s = coveredCells(r);
    for (int cy = s.top; cy <= s.bottom; ++cy)
        for (int cx = s.left; cx <= s.right; ++cx) cv.cell(cx, cy, kFullBlock, c);
}

// A one-pixel outline round the cells the object covers.
void outlineCells(Canvas& cv, const ObjectRecord& r, Rgb c) {
    CellSpan s = coveredCells(r);
    if (s.right < s.left || s.bottom < s.top) return;
    int x0 = s.left * kCellPixels, y0 = s.top * kCellPixels;
    int x1 = (s.right + 1) * kCellPixels - 1, y1 = (s.bottom + 1) * kCellPixels - 1;
    for (int x = x0; x <= x1; ++x) {
        cv.local(x, y0, c);
        cv.local(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
        cv.local(x0, y, c);
        cv.local(x1, y, c);
    }
}

bool coveredByKind46(int cx, int cy) {
    for (int i = 1; i <= kLastPaintedObject; ++i) {
        const ObjectRecord& r = g.level.objects[i];
        if (r.kind != 46) continue;
        CellSpan s = coveredCells(r);
        if (cx >= s.left && cx <= s.right && cy >= s.top && cy <= s.bottom) return true;
    }
    return false;
}

template <typename Paint>
void eachObject(Paint paint) {
    for (int i = 1; i <= kLastPaintedObject; ++i)
        if (g.level.objects[i].kind != 0) paint(g.level.objects[i]);
}

void paintObjects(Canvas& cv) {
    eachObject([&](const ObjectRecord& r) {
        switch (r.kind) {
            case 28: outlineCells(cv, r, kTeleport); break;
            case 29: outlineCells(cv, r, kBeamTeleport); break;
            case 10000: fillCells(cv, r, kExit); break;
            case 41: fillCells(cv, r, kKind41); break;
            case 42: fillCells(cv, r, kKind42); break;
            case 46: {
                // One mark per cell of its row.
                CellSpan s = coveredCells(r);
                for (int cx = s.left; cx <= s.right; ++cx) cv.cell(cx, s.top, kFullBlock, kKind46);
                break;
            }
            default: break;
        }
    });
    eachObject([&](const ObjectRecord& r) {
        if (r.kind != 25) return;
        const char* mask = r.variant == 4 ? kLeftWallPlate
                         : r.variant == 5 ? kRightWallPlate
                         : r.variant == 6 ? kCeilingPlate
                                          : kFloorPlate;
        cv.cell(r.x / kCellSize, r.y / kCellSize, mask, kPressurePlate);
    });
    eachObject([&](const ObjectRecord& r) {
        if (r.kind != 1) return;
        int variant = (r.variant >= 0 && r.variant <= 12) ? r.variant : 0;
        Rgb c = kStoneColours[variant];
        int lx = (r.x / kCellSize) * kCellPixels, ly = (r.y / kCellSize) * kCellPixels;
        cv.pattern(lx, ly, 6, kStonePattern, c);
        if (variant == 4 || variant == 12) {
            Rgb core{255, 255, 200};
            for (int y = 2; y < 4; ++y)
                for (int x = 2; x < 4; ++x) cv.local(lx + x, ly + y, core);
        }
    });
    eachObject([&](const ObjectRecord& r) {
        switch (r.kind) {
            case 24: cv.cell(r.x / kCellSize, r.y / kCellSize, kLeverPattern, kLever); break;
            case 30: fillCells(cv, r, kCart); break;
            case 31: fillCells(cv, r, kCartCounterpart); break;
            case 36:
            case 40: cv.cell(r.x / kCellSize, r.y / kCellSize, kFullBlock, kWallGrey); break;
            case 26: fillCells(cv, r, kPlatformBlue); break;
            case 27: outlineCells(cv, r, kLiftCabin); break;
            default: break;
        }
    });
}

void paintGrid(Canvas& cv) {
    for (int cx = 0; cx < kGridWidth; ++cx) {
        for (int cy = 0; cy < kGridHeight; ++cy) {
            switch (g.level.cellKind[cellIndex(cx, cy)]) {
                case kCellWall: cv.cell(cx, cy, kFullBlock, kWallGrey); break;
                case kCellTile2: cv.cell(cx, cy, kFullBlock, kTile2); break;
                case kCellTile3: cv.cell(cx, cy, kFullBlock, kTile3); break;
                case kCellTile7: cv.cell(cx, cy, kFullBlock, kTile7); break;
                case kCellRope: cv.cell(cx, cy, kRopePattern, kRopeAndLadder); break;
                case kCellLadder: cv.cell(cx, cy, kLadderPattern, kRopeAndLadder); break;
                default: break;
            }
        }
    }
}

// The frame cells beside each gate (left and right of a vertical gate, above
// and below a horizontal one), unless a kind-46 object lies there.
void paintGateFrames(Canvas& cv) {
    eachObject([&](const ObjectRecord& r) {
        if (r.kind != 32) return;
        int x = r.x / kCellSize, y = r.y / kCellSize;
        const int vertical[4][2] = {{x - 1, y}, {x - 1, y + 1}, {x + 2, y}, {x + 2, y + 1}};
        const int horizontal[4][2] = {{x, y - 1}, {x + 1, y - 1}, {x, y + 2}, {x + 1, y + 2}};
        const int (*cells)[2] = r.variant == 0 ? vertical : horizontal;
        for (int i = 0; i < 4; ++i)
            if (!coveredByKind46(cells[i][0], cells[i][1])) cv.cell(cells[i][0], cells[i][1], kFullBlock, kRopeAndLadder);
    });
}

void paintFrame(Canvas& cv) {
    for (int x = 0; x < kMiniatureWidth; ++x) {
        cv.local(x, 0, kFrameGrey);
        cv.local(x, kMiniatureHeight - 1, kFrameGrey);
    }
    for (int y = 0; y < kMiniatureHeight; ++y) {
        cv.local(0, y, kFrameGrey);
        cv.local(kMiniatureWidth - 1, y, kFrameGrey);
    }
}

void paintCharacters(Canvas& cv) {
    for (int c = 0; c < kCharacterCount; ++c) {
        const CharacterStart& ch = g.level.characters[c];
        if (ch.present) cv.cell(ch.startCellX, ch.startCellY, kFullBlock, kCharacterColours[c]);
    }
}

}  // namespace

// The bytes of record `level` of a file of equal records, and how many of
// them the file holds (a short file holds fewer or none).
struct RecordSlice {
    const uint8_t* bytes;
    size_t got;
};
RecordSlice recordOf(const std::vector<uint8_t>& file, int level, size_t recordBytes) {
    const size_t at = static_cast<size_t>(level) * recordBytes;
    if (at >= file.size()) return {nullptr, 0};
    const size_t left = file.size() - at;
    return {file.data() + at, left < recordBytes ? left : recordBytes};
}

void buildOverview(std::vector<uint8_t>& bmp) {
    bmp.assign(kOverviewBmpBytes, 0);
    writeHeader(bmp);
    Canvas cv{bmp};
    // Each file is read once for all the levels, not opened again per level;
    // a file that cannot be read counts as empty, as a failed read of one
    // record does. The large object file is read table by table straight
    // into the level, as loadObjects reads it.
    std::vector<uint8_t> grids, starts;
    const uint32_t id = g.project.activeProjectId;
    if (!plat::readWholeFile(projectFilePath(id, kCellGridName), grids)) grids.clear();
    if (!plat::readWholeFile(projectFilePath(id, kKeyFileName), starts)) starts.clear();
    plat::File objects = plat::openRead(projectFilePath(id, kObjectsName));
    for (int level = 0; level < kLevelCount; ++level) {
        const RecordSlice grid = recordOf(grids, level, kCellGridRecordBytes);
        const RecordSlice start = recordOf(starts, level, kCharacterStartBytes);
        cellGridFromBytes(level, grid.bytes, grid.got);
        if (objects.isOpen()) plat::readBytes(objects, g.level.objects, kObjectTableBytes);
        acceptObjects();
        characterStartsFromBytes(start.bytes, start.got);
        cv.originX = kMiniatureWidth * (level % 10);
        cv.originY = kMiniatureHeight * (level / 10);
        paintObjects(cv);
        paintGrid(cv);
        paintGateFrames(cv);
        paintFrame(cv);
        paintCharacters(cv);
    }
}

static uint32_t readU32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool bmpToRgb(const std::vector<uint8_t>& bmp, std::vector<uint8_t>& rgb, int& width, int& height) {
    if (bmp.size() < size_t(kBmpHeaderBytes) || bmp[0] != 'B' || bmp[1] != 'M') return false;
    uint32_t dataOffset = readU32(bmp, 10);
    int32_t w = int32_t(readU32(bmp, 18));
    int32_t h = int32_t(readU32(bmp, 22));
    uint16_t bits = uint16_t(bmp[28] | bmp[29] << 8);
    uint32_t compression = readU32(bmp, 30);
    if (bits != 24 || compression != 0 || w <= 0 || h == 0 || w > 65535 || h > 65535 || h < -65535) return false;
    bool bottomUp = h > 0;
    int rows = bottomUp ? h : -h;
    size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    if (dataOffset > bmp.size() || (bmp.size() - dataOffset) / stride < size_t(rows)) return false;
    rgb.resize(size_t(w) * rows * 3);
    for (int y = 0; y < rows; ++y) {
        const uint8_t* src = &bmp[dataOffset + size_t(bottomUp ? rows - 1 - y : y) * stride];
        uint8_t* dst = &rgb[size_t(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
    width = w;
    height = rows;
    return true;
}
