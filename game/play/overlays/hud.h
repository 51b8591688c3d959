// What the play screen draws over the scene, in drawing order: the HUD with
// steps and time, the fading loading notice, the message banner, the play
// menu with its mouse items, the sound panel with its two knobs, and the
// help overlay. The menu, the panel and the help overlay also take their
// mouse input and advance their own animation here, once per frame.
// Not here: the keys that open and close them (play_keys.cpp), the banner's
// fade and the panels' slide (play_frame.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/services/atlas.h"
#include "platform/video.h"

// ---- hud.cpp ----
constexpr uint32_t kHudYellow = 0xC8C814;
constexpr uint32_t kHudRed = 0xFA5050;
constexpr uint32_t kHudGreen = 0x14B414;
// The play time as the HUD writes it: "/ mm:ss" below one hour, else "/h:mm:ss".
void hudTimeText(uint32_t ms, char* out, size_t size);
// Colour of the step count (no alpha): yellow while there is no record or
// the steps do not exceed it, else red.
uint32_t hudStepColour(uint32_t steps, uint32_t bestSteps);
// The panel picture for the HUD flags.
atlas::Rect hudPanel(bool bestShown, bool timeShown);
void drawHud();
// The loading notice over the first frames of play while the scene fades in.
void drawLoadingNoticeFade();

// A picture of the play overlays: src of t at design point (x, y) plus the
// earthquake shift, in the scene's fade colour with its own alpha.
void drawOverlayPicture(const plat::Texture& t, const atlas::Rect& src, float x, float y, uint32_t alpha);
// The mouse cursor of the menu and the sound panel.
void drawPlayCursor();

// ---- banners.cpp ----
// The banner picture's cell of a message id; nullptr for ids without one.
const atlas::Rect* bannerCell(uint32_t id);
void drawMessageBanner();

// ---- play_menu.cpp ----
enum PlayMenuAction : int { kMenuNone = 0, kMenuContinue, kMenuRestart, kMenuMainMenu };
// The item under canvas point (x, y) of the normal or the failure menu.
PlayMenuAction playMenuItemAt(int x, int y, bool failureMenu);
// Mouse, highlight, click and drawing of the open play menu.
void playMenuFrame();

// ---- sound_panel.cpp ----
// Knob value for a canvas mouse y: y - 455, kept within 0..180.
int knobValueAt(int mouseY);
// Knob grabbing and dragging, and drawing of the open sound panel.
void soundPanelFrame();

// ---- help_overlay.cpp ----
// One frame of the open help overlay: its alpha and counter, the automatic
// close, and its drawing in its own scaled batch (drawn last).
void helpOverlayFrame();
// The one line the overlay shows instead of the body: "ERROR!" without a
// scroll file, else why there is no help (no scroll in the level, or not
// found yet); nullptr while the body is shown.
const char* helpNoticeText();
// The item counter "collected/total"; false in a level without items.
bool helpItemCounterText(char* out, size_t size);
