// Moving whole levels inside the active project: copying one level onto
// another and exchanging two levels, with every file of a level following
// it (cell grid, objects, character starts, texture blocks, the three layer
// pictures, the statistics record, both save-slot files, the playable marks
// and lock counter, the ladder layer entry). Used by the editor level list
// and by kzlab, so both change a project in the same way.
// Not here: the refusal of locked levels (the callers decide), the screen.
#pragma once

// Copies level from onto level to (0-99). Stops at the first file that
// cannot be written and returns false; the level records are written last,
// so a failed copy never changes the target's playable mark or lock count.
// The current level data holds the source level afterwards.
bool copyLevel(int from, int to);

// Exchanges levels a and b (0-99) in the same order and with the same rule
// for failures. The current level data holds level a's old content (now
// level b) afterwards.
bool swapLevels(int a, int b);
