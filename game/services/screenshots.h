// Screenshots of the finished frame (Ctrl+P). The frame function calls
// takeScreenshot() after it drew a frame and before it presents it, and
// reportScreenshotFailures() every frame; the start-up fade calls
// scanScreenshotNumbers() once, shut-down finishScreenshots().
// Files go into the "screenshots" folder beside the game (the game does not
// create it): per level during play, one common series elsewhere, each with
// its own counter per picture type, 001..999 and then 001 again.
// Reading the frame back happens at the press; halving, encoding and writing
// run on a worker thread with a copy of the pixels, so the frame loop does
// not wait for them. The file name is taken at the press.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Every series' next number: the first number whose file is missing (a
// number found to be 999 or more starts again at 1).
void scanScreenshotNumbers();
// The file name of the next screenshot with this extension ("jpg" or "bmp")
// in the series of the current screen; advances that series' counter.
std::string nextScreenshotName(const char* extension);
// Reads the frame back and hands it to the writer, as the settings ask
// (type, quality, half size). A frame that cannot be read plays the failure
// sound and takes no number.
void takeScreenshot();
// Plays the failure sound for a JPG screenshot the writer could not write.
void reportScreenshotFailures();
// Waits until the screenshot being written is on disk.
void finishScreenshots();

// ---- The parts of a screenshot, for tests ----
// Halves both sides (odd sides round down), each pixel the mean of a 2 x 2
// box. Empty when a side would be 0.
std::vector<uint32_t> halveFrame(const std::vector<uint32_t>& argb, int width, int height, int& halfWidth,
                                 int& halfHeight);
// A 24-bit uncompressed BMP file image (bottom-up rows padded to 4 bytes).
std::vector<uint8_t> encodeBmp(const uint32_t* argb, int width, int height);
