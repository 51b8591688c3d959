// The intro video data\video\data1.kzv: the frame count, the largest frame
// size and the size table, then the frames back to back as JPEG images of
// 1920 x 1080. The title "KAZBRIK X LAB" is built from falling bricks over
// a dark laboratory wall, a light sweeps over it, and the picture fades.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/encoders.h"
#include "tools/assetgen/assetgen.h"

namespace gen {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 96;  // 4.3 s at 45 ms per frame
constexpr int kJpegQuality = 80;
// Each letter takes 6 brick columns, 5 dots and a gap, so a line of n characters is 6n - 1 columns
// wide. For example, "KAZBRIK" is 41 x 36 = 1476 px wide and starts at x = (1920 - 1476) / 2 =
// 222.
constexpr int kBrick = 36;  // one dot of the letters
// A brick drops during this many frames after its start frame and then rests. Since no start frame
// is later than 36, every brick rests by frame 54.
constexpr int kFallFrames = 18;
// The last 14 frames, 82 to 95, darken the whole picture step by step.
constexpr int kFadeFrames = 14;
const char* const kVideoFile = "data\\video\\data1.kzv";

// 5 x 7 dot letters of the title, one row per string, '#' = brick.
struct Glyph {
    char c;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
};

// Returns nullptr for a character without a glyph, such as the space in "X LAB". layoutTitle then
// draws nothing for it but still counts its six columns.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

struct Brick {
    int x, y;        // resting place, top-left pixel
    int startFrame;  // frame at which it starts to fall
    uint32_t colour;
};

// Packs the clamped channels as 0xAARRGGBB with full alpha, so shading and shine values outside
// 0-255 saturate instead of spilling into the neighbouring channel.
uint32_t rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

std::vector<Brick> layoutTitle() {
    struct Line {
        const char* text;
        int top;
    };
    const Line lines[] = {{"KAZBRIK", 230}, {"X LAB", 600}};
    std::vector<Brick> bricks;
    Rng rng(77);
    for (const Line& line : lines) {
        int cols = static_cast<int>(std::strlen(line.text)) * 6 - 1;
        int left = (kWidth - cols * kBrick) / 2;
        for (int ch = 0; line.text[ch]; ++ch) {
            const Glyph* g = glyphOf(line.text[ch]);
            if (!g) continue;
            // Only the X bricks get the warm accent colour; the others are greys that raise all
            // three channels by the same random shade.
            bool accent = line.text[ch] == 'X';
            for (int r = 0; r < 7; ++r)
                for (int c = 0; c < 5; ++c) {
                    if (g->rows[r][c] != '#') continue;
                    int col = ch * 6 + c;
                    int shade = rng.below(30);
                    uint32_t colour =
                        accent ? rgb(235 + shade / 3, 120 + shade, 30) : rgb(150 + shade, 140 + shade, 125 + shade);
                    // Lower rows land first, columns follow from left to right.
                    int start = (line.top > 300 ? 10 : 0) + col / 2 + (6 - r) * 2;
                    // The second line (top 600) starts 10 frames later. The bottom-left brick of
                    // "KAZBRIK" starts at frame 0, while its top-row brick at column 40 starts at
                    // 20 + 12 = 32. No brick starts after 10 + 14 + 12 = 36.
                    bricks.push_back({left + col * kBrick, line.top + r * kBrick, start, colour});
                }
        }
    }
    return bricks;
}

// Dark wall of lab tiles with a soft light from above.
std::vector<uint32_t> background() {
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Brightness falls from 1.0 at the top row to about 0.3 at the bottom. Across the
            // width it drops to 0.7 at both edges, since dx = ±0.5 gives 1 - 0.3.
            float light = 1.0f - static_cast<float>(y) / kHeight * 0.7f;
            float dx = (x - kWidth / 2) / static_cast<float>(kWidth);
            light *= 1.0f - dx * dx * 1.2f;
            // Every 120th row and column is a darker seam, and each channel adds more to base so
            // blue ends up highest.
            bool seam = (x % 120 == 0) || (y % 120 == 0);
            int base = seam ? 14 : 26;
            px[static_cast<size_t>(y) * kWidth + x] =
                rgb(static_cast<int>(base * light), static_cast<int>((base + 6) * light),
                    static_cast<int>((base + 16) * light));
        }
    return px;
}

// Multiplies each channel by k. Factors above 1 brighten the colour, and rgb clamps the result at
// 255.
uint32_t scale(uint32_t c, float k) {
    int r = static_cast<int>((c >> 16 & 255) * k), g = static_cast<int>((c >> 8 & 255) * k),
        b = static_cast<int>((c & 255) * k);
    return rgb(r, g, b);
}

void drawBrick(std::vector<uint32_t>& px, int bx, int by, uint32_t colour, float shine) {
    // Clipping to the frame lets a brick that is still partly above the top edge draw only its
    // visible rows.
    for (int y = std::max(0, by); y < std::min(kHeight, by + kBrick); ++y)
        for (int x = std::max(0, bx); x < std::min(kWidth, bx + kBrick); ++x) {
            int u = x - bx, v = y - by;
            // The checks run in this order so that a later band wins. The 1-pixel mortar border
            // overrides the shadow, and the shadow overrides the lit band where the two meet in
            // the top-right and bottom-left corners.
            float k = 1.0f;
            if (u < 4 || v < 4) k = 1.25f;                                         // lit edges
            if (u >= kBrick - 4 || v >= kBrick - 4) k = 0.6f;                      // shadowed edges
            if (u == 0 || v == 0 || u == kBrick - 1 || v == kBrick - 1) k = 0.3f;  // mortar
            k += shine;
            px[static_cast<size_t>(y) * kWidth + x] = scale(colour, k);
        }
}

void renderFrame(int frame, const std::vector<uint32_t>& bg, const std::vector<Brick>& bricks,
                 std::vector<uint32_t>& px) {
    // Each frame starts from a copy of the wall, so bricks drawn in earlier frames leave no trail.
    px = bg;
    // The light sweep crosses the title between frames 50 and 75.
    float sweepX = (frame - 50) / 25.0f * (kWidth + 800) - 400;
    for (const Brick& b : bricks) {
        int f = frame - b.startFrame;
        // A brick is not drawn at all before its start frame.
        if (f < 0) continue;
        float fall = f >= kFallFrames ? 0.0f : 1.0f - static_cast<float>(f) / kFallFrames;
        // The offset shrinks with the square of the remaining fall. At f = 0 the brick sits at
        // -(kBrick + 40) = -76, fully above the frame; at f = 9 a quarter of its drop is left, and
        // it slows until it lands.
        int y = b.y - static_cast<int>(fall * fall * (b.y + kBrick + 40));
        // The band is slanted: it compares x + 0.4y with sweepX, which runs from -400 at frame 50
        // to 2320 at frame 75, so the band starts and ends off the title.
        float d = std::fabs(b.x + b.y * 0.4f - sweepX);
        // A brick within 160 px of the band gains up to 0.6 brightness, falling off linearly with
        // distance. Outside frames 50-75 there is no shine.
        float shine = (frame >= 50 && frame <= 75 && d < 160) ? 0.6f * (1.0f - d / 160) : 0.0f;
        drawBrick(px, b.x, y, b.colour, shine);
    }
    int fadeStart = kFrames - kFadeFrames;
    if (frame >= fadeStart) {
        // Frame 82 gives k = 1 - 1/14 ≈ 0.93 and frame 95 gives 0, so the last frame is black.
        float k = 1.0f - static_cast<float>(frame - fadeStart + 1) / kFadeFrames;
        for (uint32_t& c : px) c = scale(c, k);
    }
}

// Writes v little-endian into four bytes that must already exist at b[at].
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

// Encodes every frame before writing, because the header needs the largest frame size. All 96 JPEG
// buffers stay in memory until the file is assembled.
bool writeVideo() {
    std::vector<Brick> bricks = layoutTitle();
    std::vector<uint32_t> bg = background(), px;
    std::vector<std::vector<uint8_t>> frames(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        renderFrame(f, bg, bricks, px);
        if (!plat::encodeJpeg(px.data(), kWidth, kHeight, kJpegQuality, frames[f]))
            return fail("cannot encode a frame of", kVideoFile);
    }
    // The header is 8 bytes plus 4 per frame, 392 bytes for 96 frames. Adding the JPEG sizes gives
    // the final size, so the reserve avoids regrowing during the appends.
    size_t largest = 0, total = 8 + 4 * static_cast<size_t>(kFrames);
    for (const auto& fr : frames) {
        largest = std::max(largest, fr.size());
        total += fr.size();
    }
    // The header is zero-filled first so put32 can write into it. The frames are then appended in
    // the same order as the size table.
    std::vector<uint8_t> file(8 + 4 * static_cast<size_t>(kFrames), 0);
    file.reserve(total);
    put32(file, 0, kFrames);
    put32(file, 4, static_cast<uint32_t>(largest));
    for (int f = 0; f < kFrames; ++f)
        put32(file, 8 + 4 * static_cast<size_t>(f), static_cast<uint32_t>(frames[f].size()));
    for (const auto& fr : frames) file.insert(file.end(), fr.begin(), fr.end());
    return writeFile(kVideoFile, file);
}

}  // namespace gen
