// Helpers around the level overview image (buildOverview in level_files.h):
// turning its BMP file image into plain pixel rows for a picture writer.
#pragma once
#include <cstdint>
#include <vector>

// Converts an uncompressed 24-bit BMP file image (bottom-up or top-down rows,
// padded to four bytes) into top-down RGB rows without padding. False when
// the bytes are not such an image.
bool bmpToRgb(const std::vector<uint8_t>& bmp, std::vector<uint8_t>& rgb, int& width, int& height);
