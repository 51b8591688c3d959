// The modal boxes of the options screen: three questions (turning the
// dynamic lighting off, BMP pictures, the secondary timer) with OK and
// Cancel, and one message with OK. Each is drawn over the page every frame
// while it is open and keeps the input until ESC, OK or Cancel.
#include "game/names/sound_ids.h"
#include "game/screens/options.h"
#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/settings.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/keys.h"

namespace {

// Colours are ARGB with full alpha in the top byte. kBoxYellow is both the question text colour
// and the fill of a button under the pointer; kButtonIdle fills a button otherwise.
constexpr uint32_t kBoxYellow = 0xFFC8C850u;
constexpr uint32_t kBoxRed = 0xFFFF3232u;
constexpr uint32_t kButtonIdle = 0xFF96961Eu;
constexpr uint32_t kBlack = 0xFF000000u;
// The vertical extent shared by every box button. drawButton fills rows 570 and 600, but
// insideButton is strict, so those border rows do not count as hits.
constexpr int kButtonTop = 570, kButtonBottom = 600;

// One centred text line of a box: its canvas y, its colour, and the two language versions that
// inLanguage chooses between at draw time.
struct BoxLine {
    int y;
    uint32_t colour;
    const char* english;
    const char* czech;
};

// Lines are drawn at their own y, not stacked. The gap between 540 and 610 leaves room for the
// buttons at 570-600, so the last warning stands below them.
const BoxLine kLightingLines[] = {
    {450, kBoxYellow, "Do you really want turn off the dynamic lighting?",
     "Skutečně chcete vypnout dynamické osvětlování?"},
    {480, kBoxRed, "Warning! Checking this box turn off the dynamic", "Varování! Zaškrknutí tohoho políčka vypne"},
    {500, kBoxRed, "lighting and another advanced game effects!", "dynamické osvětlování postav a jiné pokročilé"},
    {520, kBoxRed, "Use this option only if you have trouble with", "efekty! Toto použijte pouze pokud máte problém"},
    {540, kBoxRed, "game speed on old (low-tech) computers.", "s rychlostí hry na starších počítačích."},
    {610, kBoxRed, "After clicking OK, you need to restart the game!", "Po stisknutí OK je potřeba restartovat hru!"},
};
const BoxLine kBmpLines[] = {
    {450, kBoxYellow, "Do you really want set pictures type to BMP?",
     "Skutečně chcete nastavit typ obrázků na formát BMP?"},
    {500, kBoxRed, "Warning! Pictures in BMP format is uncompressed",
     "Varování! Obrázky v BMP formátu jsou nekomprimované"},
    {520, kBoxRed, "and they occupy so much more disk space as JPG.",
     "a zabírají tak na disku mnohem více místa jak JPG."},
};
const BoxLine kTimerLines[] = {
    {450, kBoxYellow, "Do you really want set secondary version of timer?",
     "Skutečně chcete nastavit sekundární verzi timeru?"},
    {490, kBoxYellow, "This setting is useful only if you have", "Toto nastavení se hodí pouze pokud máte"},
    {510, kBoxYellow, "problems with performance (slowness)", "problém se stabilitou plynulosti (rychlosti)"},
    {530, kBoxYellow, "of the game on older PCs.", "chodu hry na starších počítačích."},
};
// The text of the message box when it is opened with kMessageXpTimer.
const BoxLine kXpLines[] = {
    {460, kBoxYellow, "This option can not be switched off on the Windows XP!",
     "Tato volba se nedá na systému Windows XP vypnout!"},
};
// The text of the message box for every other message; textOf falls back to it, and primaryTimer
// opens it with kMessageNoCounter.
const BoxLine kNoCounterLines[] = {
    {450, kBoxYellow, "Unable to start the primary timer!", "Nezdařilo se spuštění primárního timeru!"},
    {470, kBoxYellow, "On this computer is not available", "Na tomto počítači není k dispozici hardware"},
    {490, kBoxYellow, "hardware for hi-res primary timer feature.", "pro funkci hi-res primárního timeru."},
};

// A view over one of the static tables above, with the line count taken from the array size.
struct BoxText {
    const BoxLine* lines;
    int count;
};

// Deduces N from the array type, so a line added to a table needs no count changed anywhere.
template <int N>
constexpr BoxText boxText(const BoxLine (&lines)[N]) {
    return {lines, N};
}

// Every box other than the three questions, kBoxMessage included, gets message text, and message
// then picks between the two messages.
BoxText textOf(uint8_t box, uint8_t message) {
    switch (box) {
    case kBoxLightingOff: return boxText(kLightingLines);
    case kBoxBmpPictures: return boxText(kBmpLines);
    case kBoxSecondaryTimer: return boxText(kTimerLines);
    default: return message == kMessageXpTimer ? boxText(kXpLines) : boxText(kNoCounterLines);
    }
}

// Makes the change a question box asked about; runOptionsBox calls it only on OK. The secondary
// timer also switches the performance timer off at once, not only the saved setting.
void applyBox(uint8_t box) {
    switch (box) {
    case kBoxLightingOff: g.settings.dynamicLighting = 0; break;
    case kBoxBmpPictures: g.settings.pictureType = 1; break;
    case kBoxSecondaryTimer:
        g.shell.performanceTimerOn = 0;
        g.settings.useSecondaryTimer = 1;
        break;
    default: break;
    }
}

// Strict on all sides, unlike OptionsZone::holds. For the OK button 740-860, x 740 misses and x
// 741 hits.
bool insideButton(const BoxButton& b, int x, int y) {
    return x > b.left && x < b.right && y > kButtonTop && y < kButtonBottom;
}

// drawText draws whatever is in g.gfx.textBuffer, so the label is copied there first. The label is
// then centred with its font 4 size: on the OK button 740-860 it starts 800 minus half its width.
void drawButton(const BoxButton& b, bool hot) {
    drawRectangle(b.left, kButtonTop, b.right, kButtonBottom, hot ? kBoxYellow : kButtonIdle, true);
    const char* label = b.ok ? "OK" : inLanguage(g.settings, "Cancel", "Zrušit");
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", label);
    int w = 0, h = 0;
    plat::measureText(g.gfx.font4, g.gfx.textBuffer, w, h);
    drawText((b.left + b.right) / 2 - w / 2, (kButtonTop + kButtonBottom) / 2 - h / 2, false, kBlack);
}

// The 620x200 shade drawn at (650, 440) covers exactly the frame drawn later (650-1270, 440-640).
// Texts are centred on x 960, the middle of that frame.
void drawBox(uint8_t box, uint8_t message) {
    const plat::Rect shade = {0, 0, 620, 200};
    setDrawPosition(650, 440);
    drawAtPosition(kMainSprite, g.gfx.loading, &shade, 0xFFFFFFFFu);
    recreateFont4();
    const BoxText t = textOf(box, message);
    for (int i = 0; i < t.count; ++i) {
        const BoxLine& l = t.lines[i];
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", inLanguage(g.settings, l.english, l.czech));
        drawText(960, l.y, true, l.colour);
    }
    drawRectangle(650, 440, 1270, 640, kBoxYellow, false);
    BoxButton buttons[2];
    const int n = boxButtons(box, buttons);
    for (int i = 0; i < n; ++i)
        drawButton(buttons[i], insideButton(buttons[i], g.shell.canvasMouseX, g.shell.canvasMouseY));
}

}  // namespace

// Fills out and returns how many buttons it filled, so callers need room for two. The message box
// has one OK button around x 960; a question box has OK on the left and Cancel on the right, each
// 120 wide.
int boxButtons(uint8_t box, BoxButton out[2]) {
    if (box == kBoxMessage) {
        out[0] = {900, 1020, true};
        return 1;
    }
    out[0] = {740, 860, true};
    out[1] = {1060, 1180, false};
    return 2;
}

// From the next frame on, optionsScreen hands its input to runOptionsBox instead of the page,
// until the box is closed.
void openOptionsBox(uint8_t box, uint8_t message) {
    g.options.box = box;
    g.options.message = message;
    screenSound(kSoundShutter, soundLevel());
}

void runOptionsBox() {
    OptionsState& o = g.options;
    const uint8_t box = o.box;
    drawBox(box, o.message);
    drawPointer(0xFFFFFFFFu);
    // ESC closes like Cancel and applies nothing. keyLatch stops the same held ESC from leaving
    // the screen in leaveOrLatch this frame. clickLatch stops a held right button from doing so
    // once the box is closed.
    const bool esc = plat::isKeyDown(plat::kKeyEscape);
    if (esc && !o.keyLatch) {
        o.box = kNoOptionsBox;
        o.keyLatch = 1;
        g.menu.clickLatch = 1;
        return;
    }
    // A press counts only after both buttons were released since the last handled click
    // (releaseClickLatch). A click beside the buttons does nothing and the box stays open.
    if (!g.shell.leftButtonDown || g.menu.clickLatch) return;
    BoxButton buttons[2];
    const int n = boxButtons(box, buttons);
    for (int i = 0; i < n; ++i) {
        if (!insideButton(buttons[i], g.shell.canvasMouseX, g.shell.canvasMouseY)) continue;
        // OK and Cancel both close the box; only OK applies the change and, unless g.play.noWrites
        // is set, writes the settings file after it.
        g.menu.clickLatch = 1;
        screenSound(kSoundClick, soundLevel() / 2);
        o.box = kNoOptionsBox;
        if (buttons[i].ok) {
            applyBox(box);
            if (!g.play.noWrites) writeSettings();
        }
        return;
    }
}
