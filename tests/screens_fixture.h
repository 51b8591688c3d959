// Test helpers for the menus and information screens: the play test's
// project and Null video, the canvas mapped 1:1, pictures with sizes of
// their own (so a test can tell which file is in a slot), and frames of the
// real main loop with the pointer and buttons injected.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/play_fixture.h"

// A picture file of w x h pixels.
void screensPicture(const char* path, int width, int height);
// Intro video frame n is one grey level (16 x 8 pixels), so a texture
// tells which frame it holds.
int introFrameGrey(int n);
// The bytes of an intro video file of n such frames, and that file written
// as data\video\data1.kzv.
std::vector<uint8_t> introVideoBytes(int n);
void writeIntroVideo(const std::vector<uint8_t>& bytes);
// The project's story file of the language with these bytes.
void writeStory(const std::string& text, bool czech = false);

struct ScreensTest : ::testing::Test, PlayTest {
    ScreensTest();
    // Runs passes of the main loop until n more frames ran.
    void step(int n);
    // Runs frames until the screen state is no longer s (at most limit);
    // the number of frames it took.
    int framesWhile(uint8_t s, int limit);
    // Pointer on canvas point (x, y); it counts from the next frame.
    void pointAt(int x, int y);
    void leftButton(bool down);
    void rightButton(bool down);
    void key(int virtualKey, bool down);
    // One press and release of the left button on (x, y), a frame each.
    void click(int x, int y);
};
