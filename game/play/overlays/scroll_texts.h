// The level's help text: the block of one level in the project's scroll text
// file ("texts\scrolls_en.txt" or "texts\scrolls_cz.txt"), read at level
// start into g.play.scrollTexts for the help overlay.
// Not here: drawing the text (help_overlay.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/state/play_state.h"

// The file of the settings' language in the active project; sets
// `no scroll file` (and no lines) when it cannot be read.
void loadScrollTexts(int level);

// One level's block of a scroll file's bytes: it starts at '#' and the two
// digits of the level (tens, units) and runs, line by line, to the next '#'
// or the end; the rest of the '#' line is not part of it. Up to 11 lines of
// at most 51 characters are kept (longer lines are cut; a twelfth line and
// later ones take the eleventh place). No block: no lines.
void parseScrollTexts(const uint8_t* bytes, size_t size, int level, ScrollTexts& out);
