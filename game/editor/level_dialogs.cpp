// The level dialogs: one modal confirmation panel over the editor or the
// level properties screen for the level-wide actions (lock, unlock, erase,
// draw ladders and ropes into a layer picture, erase them from it), its
// texts in both languages, the button builder the options pages share, and
// the actions themselves. Every action is one change of the project's
// files: when a file cannot be written nothing changes and the error sound
// plays, so a level is never marked playable or unlocked on disk unless its
// level files were written.
// Not here: lock and unlock themselves (game/level/level_lock.cpp), the
// screens that open the dialogs.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "common/paths.h"
#include "common/project_writes.h"
#include "common/stats.h"
#include "game/editor/editor.h"
#include "game/level/level_files.h"
#include "game/level/level_lock.h"
#include "game/level/level_model.h"
#include "game/names/sound_ids.h"
#include "game/screens/screens.h"
#include "game/services/atlas.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

constexpr uint32_t kNormalColour = 0xFFC8C850u;
constexpr uint32_t kRedColour = 0xFFFF3232u;
constexpr uint32_t kButtonColour = 0xFF96961Eu;
constexpr uint32_t kCaptionColour = 0xFF000000u;
constexpr uint32_t kPointerColour = 0xFFFFFFFFu;
constexpr int kPanelX = 650, kPanelY = 440;
constexpr int kFrameRight = 1270, kFrameBottom = 640;
constexpr int kLineY[3] = {460, 500, 520};

// Texts of one kind: English and Czech; %d in line 1 is the level number as
// shown, in line 3 of kind 5 the layer.
struct KindTexts {
    const char* line[3][2];
    bool red[3];
    ButtonForm form;
};
constexpr const char* kWarning[2] = {"Warning!", "Varování!"};
const KindTexts kKindTexts[kDialogKindCount] = {
    {{{"Do you really want to lock level nr.%d?", "Skutečně chcete uzamknout level číslo %d?"},
      {kWarning[0], kWarning[1]},
      {"All saveslots of this level will be deleted!", "Všechny savesloty levelu budou vymazány!"}},
     {false, true, true},
     ButtonForm::OkCancel},
    {{{"Do you really want to unlock level nr.%d", "Skutečně chcete odemknout level číslo %d?"}, {"", ""}, {"", ""}},
     {false, false, false},
     ButtonForm::OkCancel},
    {{{"Do you really want to unlock level nr.%d", "Skutečně chcete odemknout level číslo %d?"},
      {kWarning[0], kWarning[1]},
      {"Indication of this level as a playable will be deleted!", "Označení levelu jako hratelného bude smazáno!"}},
     {false, true, true},
     ButtonForm::OkCancel},
    {{{"Do you really want to erase level nr.%d?", "Skutečně chcete vymazat level číslo %d?"},
      {kWarning[0], kWarning[1]},
      {"All data for this level will be erased!", "Všechny data levelu budou vymazány!"}},
     {false, true, true},
     ButtonForm::OkCancel},
    {{{"Do you really want to draw ladders and ropes?", "Skutečně chcete vykreslit žebříky a provazy?"},
      {"Select a layer for drawing.", "Vyberte vrstvu do které je chcete vykreslit."},
      {"", ""}},
     {false, false, false},
     ButtonForm::LayerChoice},
    {{{"Do you really want to erase ladders and ropes?", "Skutečně chcete smazat žebříky a provazy?"},
      {"All in ladder's and rope's grid", "Vše v rastru žebříků a provazů"},
      {"in layer %d will be erased!", "ve vrstvě %d bude smazáno!"}},
     {false, true, true},
     ButtonForm::OkCancel},
};

const DialogButton kOk = {740, 860, {"OK", "OK"}};
const DialogButton kCancel = {1060, 1180, {"Cancel", "Zrušit"}};
const DialogButton kLayer1 = {740, 860, {"Layer 1", "Vrstva 1"}};
const DialogButton kLayer2 = {900, 1020, {"Layer 2", "Vrstva 2"}};
const DialogButton kSingleOk = {900, 1020, {"OK", "OK"}};
const DialogButton kNoButton = {0, 0, {"", ""}};

bool validKind(int kind) { return kind >= 0 && kind < kDialogKindCount; }

ButtonForm formOf(int kind) { return validKind(kind) ? kKindTexts[kind].form : ButtonForm::OkCancel; }

void errorSound() { screenSound(kSoundRefused, soundLevel()); }

// Lays the rope and ladder tiles of the grid over the picture, or clears
// the picture under every rope and ladder cell.
void paintLadders(plat::Texture& picture, bool erase) {
    int layerPitch = 0;
    uint32_t* pixels = plat::lockTexture(picture, layerPitch);
    if (!pixels) return;
    if (erase) {
        eraseLadderCells(pixels, layerPitch, picture.width, picture.height);
    } else {
        int tilesPitch = 0;
        const uint32_t* tiles = plat::lockTexture(g.gfx.anim, tilesPitch);
        if (tiles) {
            drawLadderCells(pixels, layerPitch, picture.width, picture.height, tiles, tilesPitch, g.gfx.anim.width,
                            g.gfx.anim.height);
            plat::unlockTexture(g.gfx.anim);
        }
    }
    plat::unlockTexture(picture);
}

// The pixels of a picture, to put back when the change is not made.
std::vector<uint32_t> picturePixels(plat::Texture& picture) {
    std::vector<uint32_t> out;
    int pitch = 0;
    const uint32_t* pixels = plat::lockTexture(picture, pitch);
    if (!pixels) return out;
    for (int y = 0; y < picture.height; ++y) out.insert(out.end(), pixels + y * pitch, pixels + y * pitch + picture.width);
    plat::unlockTexture(picture);
    return out;
}

void restorePixels(plat::Texture& picture, const std::vector<uint32_t>& saved) {
    int pitch = 0;
    uint32_t* pixels = plat::lockTexture(picture, pitch);
    if (!pixels) return;
    for (int y = 0; y < picture.height && static_cast<size_t>(y + 1) * picture.width <= saved.size(); ++y)
        std::memcpy(pixels + y * pitch, &saved[static_cast<size_t>(y) * picture.width], picture.width * sizeof(uint32_t));
    plat::unlockTexture(picture);
}

// Draws the ladders into layer (1 or 2) of level, or erases them from it, and
// writes the layer's picture file and the ladder table entry (value) as one
// change. On a failed write the picture in memory and the entry keep their
// old content.
bool changeLadders(int level, int layer, bool erase, uint8_t value) {
    if (level < 0 || level >= kLevelCount || layer < 1 || layer > 2) return false;
    plat::Texture& picture = g.editor.layerPicture[layer - 1];
    const std::vector<uint32_t> before = picturePixels(picture);
    paintLadders(picture, erase);
    std::vector<uint8_t> png;
    const uint8_t oldValue = g.tables.ladderLayer[level];
    g.tables.ladderLayer[level] = value;
    ProjectWrite w;
    beginProjectWrite(w, g.project.activeProjectId);
    if (!plat::textureToPng(picture, png, PngCompression::Fast)) w.failed = true;
    stageFile(w, layerImagePath(w.project, level, layer), png.data(), png.size());
    stageLadderLayers(w);
    if (commitProjectWrite(w)) return true;
    g.tables.ladderLayer[level] = oldValue;
    restorePixels(picture, before);
    return false;
}

}  // namespace

bool drawLaddersIntoLayer(int level, int layer) { return changeLadders(level, layer, false, static_cast<uint8_t>(layer)); }

bool eraseLaddersFromLayer(int level) { return changeLadders(level, g.tables.ladderLayer[level], true, 0); }

namespace {

// What button 0 (or the layer-2 button of kind 4) confirms.
bool runAction(int kind, int button) {
    const int level = static_cast<int>(g.editor.editedLevel);
    if (level < 0 || level >= kLevelCount) return false;
    if (kind == kDialogDrawLadders) return drawLaddersIntoLayer(level, button == 2 ? 2 : 1);
    switch (kind) {
        case kDialogLock:
            return lockLevel(level);
        case kDialogUnlock:
        case kDialogUnlockSolved:
            return unlockLevel(level);
        case kDialogErase:
            return eraseLevel(level);
        case kDialogEraseLadders:
            return eraseLaddersFromLayer(level);
        default:
            return true;
    }
}

void drawCaption(const DialogButton& b, uint8_t language) {
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", b.caption[language ? 1 : 0]);
    int w = 0, h = 0;
    plat::measureText(g.gfx.font4, g.gfx.textBuffer, w, h);
    drawText((b.left + b.right) / 2 - w / 2, (kButtonTop + kButtonBottom) / 2 - h / 2, false, kCaptionColour);
}

void drawDialog() {
    EditorState& e = g.editor;
    constexpr atlas::Rect p = atlas::kDialogPanel;
    const plat::Rect panel = {p.x, p.y, p.right(), p.bottom()};
    setDrawPosition(kPanelX, kPanelY);
    drawAtPosition(kMainSprite, g.gfx.interfaceAtlas, &panel, 0xFFFFFFFFu);
    recreateFont4();
    const DialogLines lines = levelDialogLines(e.dialogKind, static_cast<int>(e.editedLevel),
                                               g.tables.ladderLayer[e.editedLevel % kLevelCount], g.settings.language);
    for (int i = 0; i < 3; ++i) {
        if (lines.line[i].empty()) continue;
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", lines.line[i].c_str());
        drawText(0, kLineY[i], true, lines.colour[i]);
    }
    drawRectangle(kPanelX, kPanelY, kFrameRight, kFrameBottom, kNormalColour, false);
    const ButtonForm form = formOf(e.dialogKind);
    const int hovered = dialogButtonAt(form, g.shell.canvasMouseX, g.shell.canvasMouseY);
    for (int i = 0; i < kDialogButtons; ++i) e.hoveredButton[i] = i == hovered ? 1 : 0;
    drawDialogButtons(form, e.hoveredButton);
    drawPointer(kPointerColour);
}

}  // namespace

bool eraseLevel(int level) {
    if (level < 0 || level >= kLevelCount) return false;
    const uint32_t project = g.project.activeProjectId;
    ProjectWrite w;
    beginProjectWrite(w, project);
    stageEmptySlots(w, level);
    stageClearLevelStatistics(w, project, g.stats, level);
    stageBlankLayerPictures(w, level);
    // Every object reset, the floor row, no texture blocks, the characters
    // on the floor at the left. Emptied records keep their integrity words,
    // which the save gives the project's when the table in memory had none.
    const auto before = std::make_unique<LevelData>(g.level);
    clearLevelData();
    stageLevel(w, level);
    const uint8_t oldLadders = g.tables.ladderLayer[level];
    g.tables.ladderLayer[level] = 0;
    stageLadderLayers(w);
    LevelRecords changed = g.records;
    changed.levelSolvedPlayable[level] = 0;
    changed.levelPlayable[level] = 0;
    if (commitLevelChange(w, changed)) return true;
    g.tables.ladderLayer[level] = oldLadders;
    g.level = *before;
    return false;
}

DialogLines levelDialogLines(int kind, int level, int ladderLayer, uint8_t language) {
    DialogLines out;
    if (!validKind(kind)) kind = kDialogLock;
    const KindTexts& t = kKindTexts[kind];
    const int l = language ? 1 : 0;
    out.line[0] = formatText(t.line[0][l], level + 1);
    out.line[1] = t.line[1][l];
    out.line[2] = kind == kDialogEraseLadders ? formatText(t.line[2][l], ladderLayer) : std::string(t.line[2][l]);
    for (int i = 0; i < 3; ++i) out.colour[i] = t.red[i] ? kRedColour : kNormalColour;
    return out;
}

int dialogButtons(ButtonForm form, DialogButton out[kDialogButtons]) {
    switch (form) {
        case ButtonForm::LayerChoice:
            out[0] = kLayer1, out[1] = kCancel, out[2] = kLayer2;
            return 3;
        case ButtonForm::SingleOk:
            out[0] = kSingleOk, out[1] = kNoButton, out[2] = kNoButton;
            return 1;
        case ButtonForm::OkCancel:
        default:
            out[0] = kOk, out[1] = kCancel, out[2] = kNoButton;
            return 2;
    }
}

int dialogButtonAt(ButtonForm form, int x, int y) {
    DialogButton b[kDialogButtons];
    const int n = dialogButtons(form, b);
    if (y <= kButtonTop || y >= kButtonBottom) return -1;
    for (int i = 0; i < n; ++i)
        if (x > b[i].left && x < b[i].right) return i;
    return -1;
}

void drawDialogButtons(ButtonForm form, const uint8_t hovered[kDialogButtons]) {
    DialogButton b[kDialogButtons];
    const int n = dialogButtons(form, b);
    for (int i = 0; i < n; ++i) {
        drawRectangle(b[i].left, kButtonTop, b[i].right, kButtonBottom, hovered[i] ? kNormalColour : kButtonColour,
                      true);
        drawCaption(b[i], g.settings.language);
    }
}

void openLevelDialog(int kind) {
    if (!validKind(kind)) return;
    g.editor.dialogKind = kind;
    g.editor.dialogOpen = 1;
    g.editor.dialogActionFailed = 0;
    screenSound(kSoundEditorDialog, soundLevel());
}

void runLevelDialog() {
    EditorState& e = g.editor;
    if (!e.dialogOpen) return;
    drawDialog();
    if (plat::isKeyDown(plat::kKeyEscape) && !e.keyLatch) {
        e.dialogOpen = 0;
        e.clickLatch = 1;
        e.keyLatch = 1;
        return;
    }
    if (!g.shell.leftButtonDown || e.clickLatch) return;
    const int button = dialogButtonAt(formOf(e.dialogKind), g.shell.canvasMouseX, g.shell.canvasMouseY);
    if (button < 0) return;
    e.clickLatch = 1;
    e.keyLatch = 1;
    e.dialogOpen = 0;
    if (button == 1) return;
    if (!runAction(e.dialogKind, button)) {
        e.dialogActionFailed = 1;
        errorSound();
    }
}
