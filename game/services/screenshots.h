// Screenshots of the finished frame (Ctrl+P). The frame function calls
// takeScreenshot() after it drew a frame and before it presents it; the
// start-up fade calls scanScreenshotNumbers() once.
// For now both are placeholders: the screenshot writer is not built yet, so
// Ctrl+P plays its sound and writes no file.
#pragma once

void scanScreenshotNumbers();
void takeScreenshot();
