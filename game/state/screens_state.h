// State of the main menu, the level results screen, the story book, the
// help picture screen, the intro video and the scrolling text screen: the
// records g.menu, g.results, g.book, g.intro and g.scroll of the
// program-wide state block. The menu's level number is the statistics'
// selected level (g.stats.selectedLevel), which the play screen also moves
// after a solution, so that the two can never disagree.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/video.h"

constexpr uint32_t kNoMenuItem = 255;
constexpr int kBookSpreadTableSize = 100;
constexpr int kBookSections = 11;
constexpr int kBookLineSize = 51;   // 50 characters and the terminator

enum BookMode : uint32_t { kBookBeforePlay = 1, kBookReading = 2 };

struct MenuState {
    uint32_t hoverItem = kNoMenuItem;
    uint8_t playRequest = 0, quitRequest = 0;
    int16_t menuFadeCounter = 0;
    uint32_t menuAlpha = 255;
    int32_t highlightAlpha = 255, highlightStep = -6;
    int32_t glowAlpha = 0;
    uint32_t glowItem = 0;
    float glowZoom = 1.0f, glowSpeed = 0.0f;
    int32_t clickBurstFrame = -10, clickBurstTick = 0, clickBurstX = 0, clickBurstY = 0;
    int32_t startFadeAlpha = 255;
    float musicFadeLevel = 0.0f, musicFadeStep = 0.0f;
    int32_t stripFrame = 0, stripTick = 0;
    // Shared by the information screens: a mouse button acts once per press.
    uint8_t clickLatch = 0;
    // ESC of the help picture screen, held since it last acted.
    uint8_t helpKeyLatch = 0;
    // The last sound and music track the screens started, and how many
    // sounds they played (read by tests; the game does not use them).
    int32_t lastSound = -1;
    uint32_t soundCount = 0;
    int32_t lastTrack = -1;
    plat::Texture bandPicture;
    plat::Texture menuPicture;
};

struct ResultsState {
    int32_t resultsAlpha = 0;
    uint8_t resultsFadingIn = 0;
    uint8_t resultsToMenu = 0;
    uint8_t resultsKeyLatch = 0;
    uint8_t secondLineShown = 0;
    // The solved level is the last one the player is offered.
    uint8_t lastLevel = 0;
    float musicFadeLevel = 0.0f, musicFadeStep = 0.0f;
};

struct BookSection {
    uint32_t startOffset;
    uint32_t firstSpread;
};

struct BookState {
    std::vector<char> text;   // the whole story file while the book is open
    uint32_t readPosition = 0;
    char line[kBookLineSize] = {};
    uint32_t spreadStart[kBookSpreadTableSize] = {};
    BookSection sections[kBookSections] = {};
    uint32_t sectionCount = 0;
    uint32_t currentSpread = 0;
    uint32_t lastReadableSection = 0;
    uint32_t bookMode = kBookReading;
    int32_t bookAlpha = 255;
    uint8_t bookFadingIn = 0;
    uint8_t bookMusicPending = 0;
    uint8_t bookTrackStarted = 0;
    uint8_t keyLatch = 0;
    uint8_t endingShown = 0;
    float musicFadeLevel1 = 0.0f, musicFadeLevel2 = 0.0f, musicFadeStep = 0.0f;
    int32_t loadedPicture = -1;   // number of the picture in the slot, -1 none
    uint8_t pictureReload = 1;
    plat::Texture picture;
};

// Where the intro video's bytes come from: an open file (the game) or bytes
// in memory (tests and the fuzz target). size is the real size of either,
// so that nothing the file claims can make a read leave it.
struct VideoReader {
    plat::File* file = nullptr;
    const uint8_t* bytes = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
};

// The header and frame size table of a video file, checked against its size.
struct VideoTable {
    uint32_t frameCount = 0;
    uint32_t largestFrame = 0;
    std::vector<uint32_t> frameSizes;
};

struct IntroState {
    // The file, its table, the frame buffer and the texture exist.
    uint8_t introOpen = 0;
    // Reads through the open video file, which lives in intro_video.cpp
    // (a file handle cannot be copied with the state block).
    VideoReader reader;
    VideoTable table;
    std::vector<uint8_t> frameBuffer;
    std::vector<uint32_t> pixels;
    uint32_t frameIndex = 0;
    // 255 while playing; after a cut it falls by 10 per frame.
    int32_t videoAlpha = 255;
    float musicFadeLevel = 0.0f, musicFadeStep = 0.0f;
    // The frame drawn last and the frame the texture holds (read by tests).
    int32_t shownFrame = -1;
    int32_t textureFrame = -1;
    plat::Texture videoTexture;
};

// One copy of the scrolling text: its y on the canvas and the rows of the
// text picture it shows.
struct ScrollEntry {
    int32_t y;
    int32_t topRow;
    int32_t bottomRow;
};

struct ScrollTextState {
    ScrollEntry entries[2] = {};
    plat::Texture textPicture;
};
