// PNG file images through libspng, the one PNG codec of the game and its
// tools. The writer makes 8-bit RGB or RGBA pictures with no time or text
// chunks, so the same pixels and compression always give the same bytes.
// The reader takes any valid PNG (every bit depth and colour type, palette,
// transparency chunk, interlacing) and refuses damaged or implausible ones.
// Not here: JPEG and BMP (encoders.h, the video layer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// How hard the writer compresses: Fast (zlib level 1) where the user waits
// for the file, Small (level 9) where nobody waits and the file is kept or
// shipped. Rows are never filtered: on the game's pictures (flat areas, noise
// textures) choosing a filter per row made files no smaller but encoding ten
// times and decoding three times slower.
enum class PngCompression : uint8_t { Fast, Small };

// Encodes width x height pixels of channels 3 (RGB) or 4 (RGBA), rows
// top-down without padding, as a PNG file image. False on bad arguments.
bool encodePng(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out,
               PngCompression compression = PngCompression::Small);
// Encodes and writes the file at an installation path (replaced whole,
// crash-safe).
bool writePng(const char* installationPath, const uint8_t* pixels, int width, int height, int channels,
              PngCompression compression = PngCompression::Small);
// Encodes ARGB words (one uint32 per pixel, top-down rows without padding)
// as an RGBA PNG file image.
bool encodePngArgb(const uint32_t* argb, int width, int height, std::vector<uint8_t>& out,
                   PngCompression compression);

// Decodes a PNG file image into 8-bit pixels, top-down rows without padding:
// RGBA (channels 4) when the picture has an alpha channel or a transparency
// chunk, else RGB (channels 3). False for damaged data and for pictures
// larger than the reader accepts (see png.cpp).
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
               int& channels);
// Decodes a PNG file image into ARGB words. False, with no pixels and a size
// of 0 x 0, when decodePng would refuse it.
bool decodePngArgb(const uint8_t* data, size_t size, std::vector<uint32_t>& argb, int& width, int& height);
// True when the bytes start with the PNG signature.
bool isPngImage(const uint8_t* data, size_t size);
