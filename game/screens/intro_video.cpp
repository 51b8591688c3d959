// The intro video: its start (screen state 14) opens data\video\data1.kzv,
// checks its frame table against the file's real size, shows frame 0 and
// starts music track 14 once; its playback (screen state 15, paced at 45 ms
// by the frame function) draws one JPEG frame per frame until the last one
// or until a key or a click cuts it short with a 25-frame fade of picture
// and music. A missing or damaged file goes on to the main menu at once.
// Not here: the JPEG decoder (platform/), the pacing (game/loop/frame.cpp).
#include <algorithm>
#include <cstring>

#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/encoders.h"
#include "platform/files.h"

namespace {

constexpr const char* kVideoFile = "data\\video\\data1.kzv";
constexpr int kIntroTrack = 14;
constexpr int32_t kFullAlpha = 255;
constexpr int32_t kAlphaStep = 10;
constexpr float kFadeFrames = 25.0f;
constexpr uint64_t kHeaderSize = 8;

// The open video file; the reader in g.intro points at it.
plat::File introFile;

uint32_t littleEndian32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

// Frame n into the frame buffer, decoded into the video texture. False when
// it cannot be read, does not decode, or changes the picture size.
bool showFrame(uint32_t n) {
    IntroState& v = g.intro;
    const uint32_t size = v.table.frameSizes[n];
    if (!readVideoBytes(v.reader, v.frameBuffer.data(), size)) return false;
    int width = 0, height = 0;
    if (!plat::decodeJpeg(v.frameBuffer.data(), size, v.pixels, width, height)) return false;
    if (v.videoTexture.handle && (width != v.videoTexture.width || height != v.videoTexture.height)) return false;
    if (!plat::createPictureTexture(v.videoTexture, width, height, v.pixels.data())) return false;
    v.textureFrame = static_cast<int32_t>(n);
    return true;
}

// Opens the file and shows frame 0; false (with nothing left open) when the
// file is missing or damaged.
bool openIntroVideo() {
    IntroState& v = g.intro;
    v.introOpen = 1;
    v.frameIndex = 0;
    v.shownFrame = v.textureFrame = -1;
    introFile = plat::openRead(kVideoFile);
    const int64_t size = introFile.isOpen() ? plat::fileSize(introFile) : -1;
    v.reader = VideoReader{&introFile, nullptr, size > 0 ? static_cast<uint64_t>(size) : 0, 0};
    if (size <= 0 || !readVideoTable(v.reader, v.table)) return false;
    v.frameBuffer.assign(v.table.largestFrame, 0);
    return showFrame(0);
}

// ESC, Space, ENTER or either mouse button.
bool cutRequested() {
    return plat::isKeyDown(plat::kKeyEscape) || plat::isKeyDown(plat::kKeySpace) || plat::isKeyDown(plat::kKeyEnter) ||
           g.shell.leftButtonDown || g.shell.rightButtonDown;
}

void endIntro() {
    stopMusic();
    closeIntroVideo();
    switchScreen(kScreenMainMenu);
}

}  // namespace

bool readVideoBytes(VideoReader& r, void* destination, size_t n) {
    if (r.position > r.size || n > r.size - r.position) return false;
    if (r.bytes) {
        std::memcpy(destination, r.bytes + r.position, n);
    } else if (!r.file || !plat::seekTo(*r.file, static_cast<int64_t>(r.position)) ||
               plat::readBytes(*r.file, destination, n) != n) {
        return false;
    }
    r.position += n;
    return true;
}

bool readVideoTable(VideoReader& r, VideoTable& t) {
    t = VideoTable{};
    uint8_t header[kHeaderSize];
    if (!readVideoBytes(r, header, sizeof header)) return false;
    const uint32_t count = littleEndian32(header);
    const uint32_t largest = littleEndian32(header + 4);
    // The table and the frames must fit in what is left of the file, so a
    // damaged header can never ask for more memory than the file holds.
    const uint64_t rest = r.size - r.position;
    if (count == 0 || count > kMaxVideoFrames || uint64_t{count} * 4 > rest) return false;
    const uint64_t frameBytes = rest - uint64_t{count} * 4;
    if (largest == 0 || largest > kMaxVideoFrameSize || largest > frameBytes) return false;
    std::vector<uint8_t> raw(size_t{count} * 4);
    if (!readVideoBytes(r, raw.data(), raw.size())) return false;
    t.frameSizes.resize(count);
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t s = littleEndian32(raw.data() + size_t{i} * 4);
        if (s == 0 || s > largest) return false;
        t.frameSizes[i] = s;
        total += s;
    }
    if (total > frameBytes) return false;
    t.frameCount = count;
    t.largestFrame = largest;
    return true;
}

void closeIntroVideo() {
    IntroState& v = g.intro;
    if (!v.introOpen) return;
    plat::closeFile(introFile);
    v.reader = VideoReader{};
    v.table = VideoTable{};
    v.frameBuffer = {};
    v.pixels = {};
    plat::releaseTexture(v.videoTexture);
    v.introOpen = 0;
}

void introStartScreen() {
    IntroState& v = g.intro;
    // A video left open by an earlier start is closed, so that the intro
    // always starts again from frame 0 rather than waiting here.
    closeIntroVideo();
    if (!openIntroVideo()) {
        closeIntroVideo();
        switchScreen(kScreenMainMenu);
        return;
    }
    v.videoAlpha = kFullAlpha;
    g.shell.screenState = kScreenIntroPlayback;
    g.menu.lastTrack = kIntroTrack;
    startIntroMusic(kIntroTrack);
}

void introPlaybackScreen() {
    IntroState& v = g.intro;
    if (!v.introOpen) {
        switchScreen(kScreenMainMenu);
        return;
    }
    const uint32_t a = static_cast<uint32_t>(std::clamp(v.videoAlpha, 0, kFullAlpha));
    setDrawPositionOrigin();
    drawAtPosition(kVideoSprite, v.videoTexture, nullptr, greyColour(a));
    v.shownFrame = v.textureFrame;
    ++v.frameIndex;
    if (v.videoAlpha < kFullAlpha) {
        v.videoAlpha -= kAlphaStep;
        v.musicFadeLevel = std::max(0.0f, v.musicFadeLevel - v.musicFadeStep);
        setMusicLevel(static_cast<int>(v.musicFadeLevel));
    }
    if (v.frameIndex >= v.table.frameCount || v.videoAlpha < 1) {
        endIntro();
        return;
    }
    if (v.videoAlpha == kFullAlpha && cutRequested()) {
        v.videoAlpha = kFullAlpha - kAlphaStep;
        v.musicFadeLevel = static_cast<float>(musicLevel());
        v.musicFadeStep = v.musicFadeLevel / kFadeFrames;
    }
    // A frame that cannot be read or decoded ends the video here.
    if (!showFrame(v.frameIndex)) endIntro();
}
