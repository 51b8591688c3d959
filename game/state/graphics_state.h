// What the graphics layer keeps: the display-mode table, the canvas mapping,
// the sprites' transforms, the fonts, the text buffer and the texture slots.
// The procedures are game/services/graphics.h.
#pragma once
#include <cstdint>

#include "platform/video.h"

constexpr int kDesignWidth = 1920;
constexpr int kDesignHeight = 1080;
constexpr int kDisplayModeCount = 21;
constexpr int kTextBufferSize = 2048;

// Aspect classes of a display mode or of the desktop.
enum AspectClass : int32_t { kAspect16x9 = 0, kAspect16x10 = 1, kAspect4x3 = 2 };

// One row of the display-mode table; supported and has60Hz are filled from
// the modes the display offers.
struct DisplayMode {
    int32_t width;
    int32_t height;
    uint8_t supported;
    uint8_t aspectClass;
    uint8_t has60Hz;
    uint8_t spare;
};

// The sprites of the game. Each is a transform (a scaling) and a way of
// blending applied to everything drawn through it.
enum SpriteId : uint8_t {
    kMainSprite,        // everything drawn in design units
    kScaledSprite1,     // play screen zoom and the in-game help pages
    kScaledSprite2,     // play screen zoom
    kBackgroundSprite,  // opaque animated background pieces
    kMenuSprite,        // main menu items
    kVideoSprite,       // intro video frames
    kLoadingSprite,     // shrinking progress cell of the loading picture
    kSpriteCount
};
struct SpriteTransform {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    plat::Blend blend = plat::Blend::Alpha;
};

struct DrawPosition {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct GraphicsState {
    DisplayMode displayModes[kDisplayModeCount] = {
        {800, 600, 0, kAspect4x3, 0, 0},     {1024, 768, 0, kAspect4x3, 0, 0},
        {1280, 720, 0, kAspect16x9, 0, 0},   {1280, 800, 0, kAspect16x10, 0, 0},
        {1280, 960, 0, kAspect4x3, 0, 0},    {1280, 1024, 0, kAspect4x3, 0, 0},
        {1360, 768, 0, kAspect16x9, 0, 0},   {1360, 1024, 0, kAspect4x3, 0, 0},
        {1366, 768, 0, kAspect16x9, 0, 0},   {1440, 900, 0, kAspect16x10, 0, 0},
        {1440, 960, 0, kAspect16x10, 0, 0},  {1600, 900, 0, kAspect16x9, 0, 0},
        {1600, 1200, 0, kAspect4x3, 0, 0},   {1680, 1050, 0, kAspect16x10, 0, 0},
        {1680, 1200, 0, kAspect4x3, 0, 0},   {1920, 1080, 0, kAspect16x9, 0, 0},
        {1920, 1200, 0, kAspect16x10, 0, 0}, {2560, 1440, 0, kAspect16x9, 0, 0},
        {2560, 1600, 0, kAspect16x10, 0, 0}, {3840, 2160, 0, kAspect16x9, 0, 0},
        {4096, 2160, 0, kAspect16x9, 0, 0},
    };
    int32_t designWidth = kDesignWidth;
    int32_t designHeight = kDesignHeight;
    // Until the back buffer exists the canvas maps 1920 x 1080 at scale 1.
    int32_t backBufferWidth = kDesignWidth;
    int32_t backBufferHeight = kDesignHeight;
    float designScale = 1.0f;
    float verticalOffset = 60.0f;
    // The play screen's earthquake: every positioned draw adds the shift to x.
    uint8_t horizontalShake = 0;
    float horizontalShift = 0.0f;
    DrawPosition drawPosition;
    uint8_t deviceReady = 0;
    SpriteTransform sprites[kSpriteCount] = {
        {}, {}, {}, {1.0f, 1.0f, plat::Blend::Opaque}, {}, {}, {},
    };
    plat::Font font1, font2, font3, font4;
    int32_t font4Height = 0;   // the height font 4 was last made at (0: not made)
    uint8_t fontsCreated = 0;
    // The string the text operations draw (UTF-8); screens format into it.
    char textBuffer[kTextBufferSize] = {};

    // Texture slots.
    plat::Texture mainScreen;       // background of the menu and information screens
    plat::Texture interfaceAtlas;   // buttons, counters, frames
    plat::Texture help;             // in-game help pictures
    plat::Texture sky;              // the episode's sky
    plat::Texture sky2;             // second sky picture of some episodes
    plat::Texture anim;             // common sprite atlas (play, editor tools, loading notice)
    plat::Texture animpR, animpB, animpG;  // animated background pieces
    plat::Texture animS, animS2, animS3, animS4, animS5;  // play and editor atlases
    plat::Texture gameMenu;         // in-game menu picture, in the language of loadedPictureLanguage
    plat::Texture gameInfo;         // in-game info picture
    plat::Texture volcano;
    plat::Texture blank;            // empty layer picture for levels without one
    plat::Texture grid;             // the editor's grid
    plat::Texture editorTexture;    // the editor's top bar, palette panels and marks
    plat::Texture loading;          // the loading picture, later the black darkening picture
    plat::Texture loadingProgress;  // progress cells of the loading picture
    // The language the in-game menu and info pictures were loaded for.
    // (The loaded level lives in the settings, which keep it across runs.)
    uint8_t loadedPictureLanguage = 0;
};
