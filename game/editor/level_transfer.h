// Moving whole levels inside the active project: copying one level onto
// another and exchanging two levels, with every file of a level following
// it (cell grid, objects, character starts, texture blocks, the three layer
// pictures, the statistics record, both save-slot files, the playable marks
// and lock counter, the ladder layer entry). Used by the editor level list
// and by kzlab, so both change a project in the same way.
// Not here: the refusal of locked levels (the callers decide), the screen.
#pragma once

// Copies level from onto level to (0-99) as one change of the project's
// files. False when a file could not be read or written: the target level
// then keeps every file, its playable mark and its lock count. The current
// level data holds the source level afterwards.
bool copyLevel(int from, int to);

// Exchanges levels a and b (0-99) as one change, with the same rule for
// failures. The current level data holds level a's old content (now
// level b) afterwards.
bool swapLevels(int a, int b);
