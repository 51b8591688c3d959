// Placeholders of the screenshot writer: they keep the frame function's
// calls in place and do nothing until the writer exists.
#include "game/services/screenshots.h"

void scanScreenshotNumbers() {}

void takeScreenshot() {}
