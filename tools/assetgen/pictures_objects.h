// Painters of the things that stand in a level: stones by material, the
// game objects, the decorations with their animation frames, and the
// characters' poses. Each paints one picture into a rectangle of an atlas.
// Not here: where the pictures go (pictures_atlases.cpp owns the layouts).
#pragma once
#include "game/services/atlas.h"
#include "tools/assetgen/paint.h"

namespace pics {

// Stone of a variant (material 2-12); index and count pick the picture of
// the variant's cycle (animation frame or alternative look).
void paintStone(paint::Canvas& c, int variant, atlas::Rect r, int index, int count);
// A game object of kind 24-54 or the exit; state is kind-specific (lever
// side, plate value, teleport frame).
void paintObject(paint::Canvas& c, int kind, int variant, atlas::Rect r, int state);
// A decoration (kinds 200-806) at animation phase 0..1.
void paintDecoration(paint::Canvas& c, int kind, atlas::Rect r, float phase);
// Character who (0-2) in a pose row at frame 0..frames-1.
void paintCharacter(paint::Canvas& c, int who, int row, int frame, int frames, atlas::Rect r);
// Cell tiles of the grid (value 1-7).
void paintCellTile(paint::Canvas& c, int value, atlas::Rect r);
// The machines' first pictures (kinds 27, 30, 31, 41, 42, 46), as the
// palette shows them (pictures_machines.cpp).
void paintMachine(paint::Canvas& c, int kind, int variant, atlas::Rect r, int state);
// Every animation frame of the machines, sliding platforms and vanishing
// stones at their places in `anim` (see the shared atlas table).
void paintMachineFrames(paint::Canvas& c);
// Frame k of n of a stone of variant 2 (dissolving) or 6 (melting).
void paintStoneVanish(paint::Canvas& c, int variant, atlas::Rect r, int k, int n);
// Frame k of n of a breakable tile (2, 3 or 7) crumbling away.
void paintCrumble(paint::Canvas& c, int value, atlas::Rect r, int k, int n);

}  // namespace pics
