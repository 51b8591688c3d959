// The screenshot writer: series numbering, the frame read back at the press,
// and the worker thread that halves, encodes and writes it.
#include "game/services/screenshots.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "game/names/sound_ids.h"
#include "game/services/audio.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"
#include "platform/video.h"

namespace {

// Picks the counter slot of a picture type: 1 for an extension starting with 'b', 0 for any other,
// the same t that scanScreenshotNumbers uses for "bmp" and "jpg".
int typeOf(const char* extension) { return extension[0] == 'b' ? 1 : 0; }

// Level -1 names the common scr_ series, the last screenshot level is spelled 100, and any other
// level is written one-based with two digits: level 4, number 7, jpg gives
// screenshots\level_05_007.jpg.
std::string seriesName(int level, int32_t number, const char* extension) {
    char name[64];
    if (level < 0)
        std::snprintf(name, sizeof name, "screenshots\\scr_%.3d.%s", number, extension);
    else if (level == kScreenshotLevels - 1)
        std::snprintf(name, sizeof name, "screenshots\\level_100_%.3d.%s", number, extension);
    else
        std::snprintf(name, sizeof name, "screenshots\\level_%.2d_%.3d.%s", level + 1, number, extension);
    return name;
}

// Tries numbers from 1 upward and stops at the first missing file; when the probe reaches the last
// number, the series starts again at 1.
int32_t firstMissing(int level, const char* extension) {
    int32_t n = 1;
    while (n < kLastScreenshotNumber && plat::fileExists(seriesName(level, n, extension).c_str())) ++n;
    return n >= kLastScreenshotNumber ? 1 : n;
}

// The series of the screen now: the level's during play, else the common one.
int currentSeries() {
    if (g.shell.screenState != kScreenPlay) return -1;
    // A level at or beyond kScreenshotLevels falls back to the common series.
    return g.play.currentLevel < static_cast<uint32_t>(kScreenshotLevels) ? static_cast<int>(g.play.currentLevel)
                                                                           : -1;
}

// Writes the low bytes of v at b[at] in little-endian order; b must already hold at + bytes bytes.
void putLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The job is moved whole into the worker's lambda, so the worker reads no frame-loop state;
// quality 70 matches the fallback in takeScreenshot.
struct ScreenshotJob {
    std::string name;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    bool half = false;
    bool bmp = false;
    int quality = 70;
};

// Halves, encodes and writes one screenshot. A failed JPG counts as a
// failure the frame loop reports; a failed BMP is not reported.
bool writeScreenshot(ScreenshotJob& job) {
    // w and h start as the full size and become the halved size when halving runs.
    int w = job.width, h = job.height;
    if (job.half) {
        job.pixels = halveFrame(job.pixels, job.width, job.height, w, h);
        // halveFrame gives an empty buffer when a side would be 0; nothing is written then, which
        // counts as success for BMP and as failure for JPG.
        if (job.pixels.empty()) return job.bmp;
    }
    std::vector<uint8_t> file;
    if (job.bmp) {
        file = encodeBmp(job.pixels.data(), w, h);
        plat::replaceWholeFile(job.name.c_str(), file.data(), file.size());
        return true;
    }
    if (!plat::encodeJpeg(job.pixels.data(), w, h, job.quality, file, plat::JpegOptions{true, true})) return false;
    return plat::replaceWholeFile(job.name.c_str(), file.data(), file.size());
}

// One worker at a time; a press while it still writes waits for it first.
struct Writer {
    // Serialises start, finish and takeSpare, so only one caller joins the worker at a time.
    std::mutex lock;
    std::thread worker;
    // The worker bumps these counters while the frame loop reads them without the lock, so they
    // are atomic.
    std::atomic<int> failures{0};
    std::atomic<uint32_t> written{0};
    // The pixel buffer of the last screenshot, kept for the next press so
    // that reading the frame back does not fault in fresh pages each time.
    std::vector<uint32_t> spare;

    void finish() {
        std::lock_guard<std::mutex> guard(lock);
        if (worker.joinable()) worker.join();
    }
    // Joins first so the worker has finished moving its pixels into spare; the caller owns that
    // buffer until the next job returns it.
    std::vector<uint32_t> takeSpare() {
        std::lock_guard<std::mutex> guard(lock);
        if (worker.joinable()) worker.join();
        return std::move(spare);
    }
    void start(ScreenshotJob&& job) {
        std::lock_guard<std::mutex> guard(lock);
        if (worker.joinable()) worker.join();
        // j.pixels goes back into spare only after the write, so the press after the next join
        // reuses it.
        worker = std::thread([this, j = std::move(job)]() mutable {
            if (writeScreenshot(j)) written.fetch_add(1);
            else failures.fetch_add(1);
            // Joined before anyone reads it.
            spare = std::move(j.pixels);
        });
    }
    // Joining here means the static Writer is never destroyed with a joinable thread, which would
    // call std::terminate.
    ~Writer() { finish(); }
};

Writer& writer() {
    static Writer w;
    return w;
}

// The frame being read back, a band of rows per frame after the press, so
// that no frame pays for the whole read-back.
constexpr int kCaptureBands = 6;
// Only one capture exists: takeScreenshot finishes the previous one before it refills job.
struct Capture {
    bool active = false;
    int nextRow = 0;
    ScreenshotJob job;
};

Capture& capture() {
    static Capture c;
    return c;
}

// Drops the partial frame and counts the failure at once; the file name already taken keeps its
// number used.
void failCapture(Capture& c) {
    c.active = false;
    c.job.pixels.clear();
    ++g.shots.failures;
    playSound(kSoundRefused);
}

// Reads the next band; the last one hands the frame to the writer.
void readBand() {
    Capture& c = capture();
    if (!c.active) return;
    // Rows per band round up, so six bands cover the frame: a height of 1081 gives 181 rows per
    // band, and the sixth band reads the 176 rows left.
    const int bandRows = (c.job.height + kCaptureBands - 1) / kCaptureBands;
    const int rows = std::min(bandRows, c.job.height - c.nextRow);
    // Each band lands at its final place in the job's buffer, nextRow * width pixels in.
    if (!plat::readSnapshotRows(c.nextRow, rows, c.job.pixels.data() + static_cast<size_t>(c.nextRow) * c.job.width)) {
        failCapture(c);
        return;
    }
    c.nextRow += rows;
    if (c.nextRow < c.job.height) return;
    // Cleared before the move, so later readBand calls return at once while the moved-from job
    // stays behind.
    c.active = false;
    writer().start(std::move(c.job));
}

// Reads every remaining band in one call, for a new press or shut-down that cannot wait for later
// frames.
void finishCapture() {
    while (capture().active) readBand();
}

}  // namespace

// Fills the counters of both types, for the common series and for each level, with one existence
// check per file found plus one per series.
void scanScreenshotNumbers() {
    for (int t = 0; t < kScreenshotTypes; ++t) {
        const char* extension = t ? "bmp" : "jpg";
        g.shots.commonCounters[t] = firstMissing(-1, extension);
        for (int level = 0; level < kScreenshotLevels; ++level)
            g.shots.levelCounters[t][level] = firstMissing(level, extension);
    }
}

std::string nextScreenshotName(const char* extension) {
    const int t = typeOf(extension);
    const int level = currentSeries();
    int32_t& counter = level < 0 ? g.shots.commonCounters[t] : g.shots.levelCounters[t][level];
    // A counter outside 1 to the last number restarts at 1.
    if (counter < 1 || counter > kLastScreenshotNumber) counter = 1;
    const std::string name = seriesName(level, counter, extension);
    // Moves past the number just used; after the last number it wraps to 1.
    counter = counter + 1 > kLastScreenshotNumber ? 1 : counter + 1;
    std::snprintf(g.shots.lastName, sizeof g.shots.lastName, "%s", name.c_str());
    return name;
}

void takeScreenshot() {
    // A capture still under way is read out and handed to the writer first, because this press
    // reuses the same Capture.
    finishCapture();
    Capture& c = capture();
    ScreenshotJob& job = c.job;
    job = ScreenshotJob{};
    // snapshotFrame supplies the frame size; on failure no name is taken, so no number is used.
    if (!plat::snapshotFrame(job.width, job.height)) {
        ++g.shots.failures;
        playSound(kSoundRefused);
        return;
    }
    // Reuses the buffer of the last written screenshot; this also waits for a worker still
    // writing.
    job.pixels = writer().takeSpare();
    job.pixels.resize(static_cast<size_t>(job.width) * static_cast<size_t>(job.height));
    job.half = g.settings.halfSizeScreenshots != 0;
    job.bmp = g.settings.pictureType != 0;
    job.quality = g.settings.jpgQuality;
    // A quality outside 1 to 100 falls back to 70.
    if (job.quality < 1 || job.quality > 100) job.quality = 70;
    job.name = nextScreenshotName(job.bmp ? "bmp" : "jpg");
    c.nextRow = 0;
    // The bands are read by readBand on later serviceScreenshots calls.
    c.active = true;
}

void serviceScreenshots() {
    Writer& w = writer();
    // written is a running total, while failures is swapped to 0, so each failure is added and
    // sounded once.
    g.shots.written = w.written.load();
    const int failed = w.failures.exchange(0);
    if (failed > 0) {
        g.shots.failures += static_cast<uint32_t>(failed);
        playSound(kSoundRefused);
    }
    readBand();
}

void finishScreenshots() {
    finishCapture();
    writer().finish();
    g.shots.written = writer().written.load();
}

// Each byte lane is averaged on its own, with 2 added for rounding: values 10, 11, 11, 11 sum to
// 43, plus 2 gives 45, and 45 / 4 gives 11.
std::vector<uint32_t> halveFrame(const std::vector<uint32_t>& argb, int width, int height, int& halfWidth,
                                 int& halfHeight) {
    halfWidth = width / 2;
    halfHeight = height / 2;
    std::vector<uint32_t> out;
    // A buffer smaller than width * height also gives an empty result with both half sides 0.
    if (halfWidth <= 0 || halfHeight <= 0 || argb.size() < static_cast<size_t>(width) * height) {
        halfWidth = halfHeight = 0;
        return out;
    }
    out.resize(static_cast<size_t>(halfWidth) * halfHeight);
    for (int y = 0; y < halfHeight; ++y) {
        const uint32_t* r0 = argb.data() + static_cast<size_t>(2 * y) * width;
        const uint32_t* r1 = r0 + width;
        for (int x = 0; x < halfWidth; ++x) {
            const uint32_t p[4] = {r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]};
            uint32_t v = 0;
            // Covers all four bytes of the pixel, alpha included.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 2;   // rounds to the nearest
                for (uint32_t q : p) sum += q >> shift & 0xFF;
                v |= (sum / 4) << shift;
            }
            out[static_cast<size_t>(y) * halfWidth + x] = v;
        }
    }
    return out;
}

std::vector<uint8_t> encodeBmp(const uint32_t* argb, int width, int height) {
    // Each row holds 3 bytes per pixel padded up to a multiple of 4: width 5 gives 15 bytes,
    // padded to 16.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t pixelBytes = rowBytes * static_cast<size_t>(height);
    // A 14-byte file header followed by a 40-byte info header; the fields left unset, compression
    // among them, stay 0 from the zero fill.
    constexpr size_t kHeaderBytes = 14 + 40;
    std::vector<uint8_t> b(kHeaderBytes + pixelBytes, 0);
    b[0] = 'B';
    b[1] = 'M';
    putLe(b, 2, static_cast<uint32_t>(b.size()), 4);
    putLe(b, 10, kHeaderBytes, 4);
    putLe(b, 14, 40, 4);
    putLe(b, 18, static_cast<uint32_t>(width), 4);
    putLe(b, 22, static_cast<uint32_t>(height), 4);   // positive: rows bottom-up
    putLe(b, 26, 1, 2);
    putLe(b, 28, 24, 2);
    putLe(b, 34, static_cast<uint32_t>(pixelBytes), 4);
    putLe(b, 38, 2835, 4);   // 72 dpi
    putLe(b, 42, 2835, 4);
    for (int y = 0; y < height; ++y) {
        // Source row y goes to file row height - 1 - y, because a positive height means the rows
        // are stored bottom-up.
        uint8_t* row = b.data() + kHeaderBytes + rowBytes * static_cast<size_t>(height - 1 - y);
        const uint32_t* src = argb + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Stores blue, green and red, the low byte of each pixel first; alpha is dropped.
            row[3 * x] = static_cast<uint8_t>(src[x]);
            row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
            row[3 * x + 2] = static_cast<uint8_t>(src[x] >> 16);
        }
    }
    return b;
}
