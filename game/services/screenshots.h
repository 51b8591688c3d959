// Screenshots of the finished frame (Ctrl+P). The frame function calls
// takeScreenshot() after it drew a frame and before it presents it, and
// serviceScreenshots() every frame; the start-up fade calls
// scanScreenshotNumbers() once, shut-down finishScreenshots().
// Files go into the "screenshots" folder beside the game (the game does not
// create it): per level during play, one common series elsewhere, each with
// its own counter per picture type, 001..999 and then 001 again.
// At the press the renderer copies the frame aside and the file name is
// taken; the copy is read back a band of rows per frame over the next
// frames; halving, encoding and writing run on a worker thread with the
// pixels. So no frame of the loop waits for a whole screenshot.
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
// Copies the finished frame aside and takes the file name, as the settings
// ask (type, quality, half size). A frame that cannot be copied plays the
// failure sound and takes no number. A screenshot still being read back is
// finished first.
void takeScreenshot();
// Once per frame: reads the next band of a screenshot being read back (the
// last band hands it to the writer), and plays the failure sound for a
// screenshot that could not be read back or, as JPG, written.
void serviceScreenshots();
// Reads back what is left and waits until the screenshot is on disk.
void finishScreenshots();

// ---- The parts of a screenshot, for tests ----
// Halves both sides (odd sides round down), each pixel the mean of a 2 x 2
// box. Empty when a side would be 0.
std::vector<uint32_t> halveFrame(const std::vector<uint32_t>& argb, int width, int height, int& halfWidth,
                                 int& halfHeight);
// A 24-bit uncompressed BMP file image (bottom-up rows padded to 4 bytes).
std::vector<uint8_t> encodeBmp(const uint32_t* argb, int width, int height);
