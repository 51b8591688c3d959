// Birds and bats that cross the sky of an episode behind the level picture.
#pragma once

// Moves the birds one frame (spawning those that are not yet in flight and
// now and then playing the episode's ambient sample).
void advanceBirds();
// Draws the birds in flight; called after the sky and before the level picture.
void drawBirds();
