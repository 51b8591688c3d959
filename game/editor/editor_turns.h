// Pieces the editor's adjustments and transforms share: turning a placed
// object round (the right click and the mirror, editor_transforms.cpp), and
// arithmetic on record fields that stays defined for a damaged record.
#pragma once
#include <algorithm>
#include <cstdint>

#include "game/state/level_data.h"

// A sum or product of record fields, saturated to 32 bits: the editor works
// on records as the files hold them, before play brings fields into range.
inline int32_t saturated(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A lever switches to the other side (offset 20 between -1 and 1) and its
// picture moves to the matching column, 60 pixels right or left.
void turnLever(ObjectRecord& r);
// A shooter fires the other way: the variant's sign flips and the picture
// moves 30 pixels to the picture of that direction.
void turnShooter(ObjectRecord& r);
// A conveyor belt runs the other way: the variant's sign flips; a belt that
// starts running keeps its step (offset 164) opposite to the new variant.
void turnBelt(ObjectRecord& r);
