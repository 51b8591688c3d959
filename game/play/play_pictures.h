// The level's pictures during play: the composed level picture (episode
// background with layer 1 over it), the platform picture cut from it, the
// cell picture (layer 2), the light picture (layer 3), and the picture cache
// data\kzd\stdpky.kzd that keeps the first two of the last started level.
// Pictures are composed on plain ARGB pixel buffers and only then turned
// into textures, so the composition works without a renderer.
#pragma once
#include <cstdint>
#include <vector>

#include "game/level/level_model.h"
#include "platform/video.h"

struct PixelPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;   // ARGB, top-down rows
};

struct PlayPictures {
    PixelPicture level;      // composed background + layer 1
    PixelPicture platforms;  // track blocks of sliding platforms, transparent elsewhere
    PixelPicture cells;      // layer 2
    plat::Texture levelTexture, platformTexture, cellTexture, lightTexture;
    bool fromCache = false;  // the last build read the cache
    // Per band of one cell row: every pixel of the level picture in it is
    // opaque, so the band is copied without blending.
    bool levelRowOpaque[kGridHeight] = {};
};
PlayPictures& playPictures();

// One pixel of layer (over) composed over the picture below (under) with
// the "over" rule on alphas in 0..1; channels are rounded to the nearest byte.
uint32_t composeOver(uint32_t over, uint32_t under);

// Reads a picture file into pixels; false when it is missing or undecodable.
bool readPicturePixels(const char* path, PixelPicture& out);

// A 1920 x 1080 picture as the 8294456-byte BMP file image of the cache and back.
void pictureToBmp(const PixelPicture& p, std::vector<uint8_t>& out);
bool bmpToPicture(const std::vector<uint8_t>& bmp, PixelPicture& out);
// The same on a buffer of kPictureDumpSize bytes.
void pictureToBmp(const PixelPicture& p, uint8_t* out);
bool bmpToPicture(const uint8_t* bmp, size_t size, PixelPicture& out);

// Builds the level's pictures for g.play.currentLevel (from the cache when it
// holds this level), writes the cache after a composition (unless
// g.play.noWrites), and makes the textures. Layer 3 only with dynamic lighting.
void buildLevelPictures();
void releaseLevelPictures();
