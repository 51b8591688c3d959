// Turning a placed object round: the right click and the mirror of the
// level editor share these (editor_transforms.cpp).
#pragma once
#include "game/state/level_data.h"

// A lever switches to the other side (offset 20 between -1 and 1) and its
// picture moves to the matching column, 60 pixels right or left.
void turnLever(ObjectRecord& r);
// A shooter fires the other way: the variant's sign flips and the picture
// moves 30 pixels to the picture of that direction.
void turnShooter(ObjectRecord& r);
// A conveyor belt runs the other way: the variant's sign flips; a belt that
// starts running keeps its step (offset 164) opposite to the new variant.
void turnBelt(ObjectRecord& r);
