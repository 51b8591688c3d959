// A small PNG writer over zlib: 8-bit RGB or RGBA pictures, every row with
// filter 0 and one IDAT chunk, so the same pixels always give the same bytes.
// Its reader takes back exactly that family (8-bit RGB or RGBA, not
// interlaced, any row filter), so tools and tests can check what was written.
// Not here: pictures in general (the graphics layer loads those).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes width x height pixels of channels 3 (RGB) or 4 (RGBA), rows
// top-down without padding, as a PNG file image. False on bad arguments.
bool encodePng(const uint8_t* pixels, int width, int height, int channels, std::vector<uint8_t>& out);
// Encodes and writes the file at an installation path (created or truncated).
bool writePng(const char* installationPath, const uint8_t* pixels, int width, int height, int channels);
// Decodes an 8-bit RGB or RGBA, non-interlaced PNG file image into top-down
// rows without padding. False for anything else or for damaged data.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
               int& channels);
