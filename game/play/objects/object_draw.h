// Drawing of the level's objects from the atlases by kind and state (see
// object_draw.cpp), and the one sprite call of the play field they share
// with the rest of the play scene.
#pragma once
#include <cstdint>

#include "platform/video.h"

// A picture on the play field at design position (x, y), dimmed by the
// play screen's fade (play_draw.cpp).
void drawFieldSprite(const plat::Texture& t, const plat::Rect* src, float x, float y, uint32_t alpha = 255);

// Every object of the level: the platforms' tracks, the objects in table
// order, then what hangs over stones (crane cables and hooks, magnets).
void drawObjectPictures();

// One placed object as play shows it at its place, without the play
// screen's fade and without the level picture (a sliding platform shows its
// track and body): the editor's view, at the alpha given.
struct ObjectRecord;
void drawPlacedObject(const ObjectRecord& record, uint32_t alpha);

// Takes note of each sliding platform's track from where it stands at the
// level's start (called when the level's pictures are built).
void notePlatformTracks();
