// The story book (screen state 8): the project's story file shown as an open
// book of two pages of 20 lines per spread, with pictures between the lines
// and one section per episode plus the ending. It opens before the first
// level of an episode (then fades out into play, or after the ending into
// the results) and from the main menu for reading (then returns at once).
#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

constexpr int kBookTrack = 11;
constexpr int kEndingTrack = 12;
constexpr int kLinesPerPage = 20;
constexpr int kLinesPerSpread = 2 * kLinesPerPage;
constexpr int kMaxLineChars = kBookLineSize - 1;
constexpr uint32_t kBookTextColour = 0xC8000000u;

// True when the book was opened before play or after the last level was solved; these cases fade
// the book in and out, while reading from the main menu opens at full alpha and leaves at once.
bool endingOrBeforePlay() { return g.book.bookMode == kBookBeforePlay || g.play.lastLevelSolved; }

void freeBook() {
    g.book.text.clear();
    g.book.text.shrink_to_fit();
    plat::releaseTexture(g.book.picture);
    // With -1 the next drawBookPicture loads its file whatever number it asks for.
    g.book.loadedPicture = -1;
}

void enterBook() {
    BookState& b = g.book;
    // On failure the state is switched but `screen entered` stays set, so storyBookScreen returns
    // at once and the main menu runs its own entry on its next frame.
    if (!readStoryFile()) {
        g.shell.screenState = kScreenMainMenu;   // `screen entered` stays set
        return;
    }
    g.shell.screenEntered = 0;
    loadTexture(g.gfx.mainScreen, "data\\graphic\\book.kzg");
    b.musicFadeLevel1 = b.musicFadeLevel2 = static_cast<float>(musicLevel());
    // musicFadeLevel2 later falls by this step each fade-out frame, so music at level 100 falls by
    // 2 per frame and reaches 0 in 50 frames, about the length of the book's fade-out.
    b.musicFadeStep = b.musicFadeLevel1 / 50.0f;
    b.bookMusicPending = 1;
    b.bookTrackStarted = 0;
    g.play.startMusic = 1;
    b.pictureReload = 1;
    // Pagination must come first: chooseBookSpread reads the sections it records.
    paginateBook();
    chooseBookSpread();
    screenSound(kSoundPageTurned, soundLevel());
}

// Draws picture number n at (x, y) if its file exists.
void drawBookPicture(uint32_t n, int x, int y, uint32_t a) {
    BookState& b = g.book;
    // Reloads only when the number changes or on entry; a missing file is released and still
    // recorded as loaded, so it is not retried every frame.
    if (static_cast<int32_t>(n) != b.loadedPicture || b.pictureReload) {
        char path[64];
        // The number is written with three digits, so picture 7 becomes `book\007.kzg`.
        std::snprintf(path, sizeof path, "data\\graphic\\book\\%.3u.kzg", n);
        if (loadTexture(b.picture, path) != 0) plat::releaseTexture(b.picture);
        b.loadedPicture = static_cast<int32_t>(n);
        b.pictureReload = 0;
    }
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, b.picture, nullptr, greyColour(a, 0xE6));
}

bool isPictureLine(const char* line) {
    // A picture line is "<I>" and three digits, e.g. "<I>007"; a short line fails on its
    // terminator in the digit check.
    if (std::strncmp(line, "<I>", 3) != 0) return false;
    for (int i = 3; i < 6; ++i)
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

void drawPageNumbers() {
    const uint32_t c = g.book.currentSpread;
    const int y = 890;
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%u", 2 * c + 1);
    drawSpreadText(400, y);
    // Spread c shows pages 2c + 1 and 2c + 2; from 10 up the right number moves left by the width
    // of its tens digit, so spread 4 draws "10" at 1540 minus the width of "1".
    const uint32_t right = 2 * c + 2;
    int x = 1540;
    if (right >= 10) {
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%u", right / 10 % 10);
        int w = 0, h = 0;
        plat::measureText(g.gfx.font2, g.gfx.textBuffer, w, h);
        x -= w;
    }
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%u", right);
    drawSpreadText(x, y);
}

}  // namespace

// Font 2 text of the book at design (x, y).
void drawSpreadText(int x, int y) {
    const float s = g.gfx.sprites[kMainSprite].scaleX;
    // The vertical offset is truncated to whole units and added before scaling, and both
    // coordinates scale by the main sprite's x scale.
    const float top = static_cast<float>(y) + static_cast<float>(static_cast<int>(g.gfx.verticalOffset));
    plat::drawText(g.gfx.font2, g.gfx.textBuffer, static_cast<float>(x) * s, top * s, s, kBookTextColour);
}

uint32_t powerOfTen(int n) {
    uint32_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

uint32_t numberFromDigits(const char* digits, int count) {
    uint32_t v = 0;
    // No checks: callers pass digits only; "123" gives 1 * 100 + 2 * 10 + 3.
    for (int i = 0; i < count; ++i) v += static_cast<uint32_t>(digits[i] - '0') * powerOfTen(count - 1 - i);
    return v;
}

bool nextBookLine() {
    BookState& b = g.book;
    const uint32_t size = static_cast<uint32_t>(b.text.size());
    uint32_t& pos = b.readPosition;
    // The end of the text and a "##" at the read position both stop reading and leave "#" in the
    // line, so callers treat them like a section header.
    if (pos >= size || (pos + 1 < size && b.text[pos] == '#' && b.text[pos + 1] == '#')) {
        b.line[0] = '#';
        b.line[1] = 0;
        return false;
    }
    int n = 0;
    while (pos < size && n < kMaxLineChars && b.text[pos] != '\r' && b.text[pos] != '\n') b.line[n++] = b.text[pos++];
    b.line[n] = 0;
    // Skips CR LF, a lone LF or a lone CR as one line end.
    if (pos < size && b.text[pos] == '\r') ++pos;
    if (pos < size && b.text[pos] == '\n') ++pos;
    return true;
}

bool readStoryFile() {
    const char* name = g.settings.language ? "texts\\story_cz.txt" : "texts\\story_en.txt";
    const std::string path = projectFilePath(g.project.activeProjectId, name);
    std::vector<uint8_t> bytes;
    if (!plat::readWholeFile(path.c_str(), bytes)) return false;
    g.book.text.assign(bytes.begin(), bytes.end());
    return true;
}

void paginateBook() {
    BookState& b = g.book;
    b.readPosition = 0;
    std::memset(b.spreadStart, 0, sizeof b.spreadStart);
    std::memset(b.sections, 0, sizeof b.sections);
    b.sectionCount = 0;
    uint32_t spread = 0;   // the number the next spread gets
    int lines = 0;
    // A spread beyond the table is not recorded, so paging ends at the last
    // recorded one however long the file is.
    auto beginSpread = [&]() {
        // Stores the current read position as the start of spread number `spread`.
        if (spread < kBookSpreadTableSize) b.spreadStart[spread] = b.readPosition;
        ++spread;
        lines = 0;
    };
    while (nextBookLine()) {
        if (b.line[0] == '#') {
            // A header records where its text begins and the spread it opens, with 0 once spreads
            // outrun the table, then starts that spread.
            if (b.sectionCount < kBookSections)
                b.sections[b.sectionCount++] = BookSection{b.readPosition, spread < kBookSpreadTableSize ? spread : 0};
            beginSpread();
        } else if (++lines == kLinesPerSpread) {
            beginSpread();
        }
    }
}

void chooseBookSpread() {
    BookState& b = g.book;
    // Level 0 counts as 1; level 23 opens section (23 - 1) / 10 = 2.
    const uint32_t s = g.stats.selectedLevel ? g.stats.selectedLevel : 1;
    const uint32_t section = (s - 1) / 10;
    b.currentSpread = section < b.sectionCount ? b.sections[section].firstSpread : 0;
    uint32_t h = g.stats.highestLevelReached ? g.stats.highestLevelReached : 1;
    const uint32_t last = static_cast<uint32_t>(lastAvailableLevel());
    // With every available level solved, e.g. last 50 and highest 51, h becomes 61 and sections up
    // to 6 are readable.
    if (h == last + 1) h = last / 10 * 10 + 11;
    b.lastReadableSection = (h - 1) / 10;
    if (endingOrBeforePlay()) {
        b.bookAlpha = 0;
        b.bookFadingIn = 1;
        // After the last level the book opens at the last readable section instead of the selected
        // level's one.
        if (g.play.lastLevelSolved && b.lastReadableSection < b.sectionCount)
            b.currentSpread = b.sections[b.lastReadableSection].firstSpread;
    } else {
        b.bookAlpha = 255;
        b.bookFadingIn = 0;
    }
}

bool previousSpread() {
    if (g.book.currentSpread == 0) return false;
    --g.book.currentSpread;
    return true;
}

bool nextSpread() {
    BookState& b = g.book;
    const uint32_t n = b.currentSpread + 1;
    // A 0 start marks a spread that pagination never recorded; spread 0 is never tested here.
    if (n >= kBookSpreadTableSize || b.spreadStart[n] == 0) return false;
    // Paging forward stops at the first spread of any section beyond the last readable one.
    for (uint32_t k = b.lastReadableSection + 1; k < b.sectionCount; ++k)
        if (b.sections[k].firstSpread == n) return false;
    b.currentSpread = n;
    return true;
}

void drawBookSpread(uint32_t a) {
    BookState& b = g.book;
    drawPageNumbers();
    b.readPosition = b.spreadStart[b.currentSpread < kBookSpreadTableSize ? b.currentSpread : 0];
    for (int i = 0; i < kLinesPerSpread; ++i) {
        // A section's last spread ends at its next header, so its pages may be partly empty.
        if (!nextBookLine() || b.line[0] == '#') return;
        const bool left = i < kLinesPerPage;
        const int y = 108 + 38 * (i % kLinesPerPage);
        if (isPictureLine(b.line)) {
            drawBookPicture(numberFromDigits(b.line + 3, 3), left ? 410 : 1040, y, a);
        } else {
            setTextBufferFromProject(b.line);
            drawSpreadText(left ? 400 : 1030, y);
        }
    }
}

void storyBookScreen() {
    BookState& b = g.book;
    MenuState& m = g.menu;
    if (g.shell.screenEntered) {
        enterBook();
        if (g.shell.screenEntered) return;
    }
    releaseClickLatch();
    const bool esc = plat::isKeyDown(plat::kKeyEscape), enter = plat::isKeyDown(plat::kKeyEnter);
    const bool left = plat::isKeyDown(plat::kKeyLeft), right = plat::isKeyDown(plat::kKeyRight);
    // The latch clears only when all four keys are up, so a held key acts once.
    if (b.keyLatch && !esc && !enter && !left && !right) b.keyLatch = 0;
    if (b.bookFadingIn) {
        // The fade-in takes 51 frames from 0 to 255.
        b.bookAlpha += 5;
        if (b.bookAlpha >= 255) {
            b.bookAlpha = 255;
            b.bookFadingIn = 0;
        }
    }
    // Alpha drops below 0 on the last fade-out frame; drawing clamps it to 0.
    const uint32_t a = static_cast<uint32_t>(b.bookAlpha < 0 ? 0 : b.bookAlpha);
    const uint32_t shade = greyColour(a);
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, shade);
    drawBookSpread(a);
    drawPointer(shade);
    // Input is read only at full alpha, so none is taken while fading in or out.
    if (b.bookAlpha == 255) {
        const bool click = g.shell.leftButtonDown && !m.clickLatch;
        // Clicks between x 960 and 1000 turn no page.
        if ((click && g.shell.canvasMouseX < 960) || (left && !b.keyLatch)) {
            m.clickLatch = b.keyLatch = 1;
            if (previousSpread()) screenSound(kSoundPageTurned, soundLevel());
        } else if ((click && g.shell.canvasMouseX > 1000) || (right && !b.keyLatch)) {
            m.clickLatch = b.keyLatch = 1;
            if (nextSpread()) screenSound(kSoundPageTurned, soundLevel());
        } else if (((esc || enter) && !b.keyLatch) || (g.shell.rightButtonDown && !m.clickLatch)) {
            m.clickLatch = b.keyLatch = 1;
            screenSound(kSoundClick, soundLevel() / 2);
            if (endingOrBeforePlay()) {
                // Dropping below 255 starts the fade-out handled further down.
                b.bookAlpha = 250;
            } else {
                freeBook();
                switchScreen(kScreenMainMenu);
                return;
            }
        }
    }
    // The running music first fades by 0.5 per frame; the book or ending track starts only after
    // it reaches 0 with the book fully shown.
    if (b.musicFadeLevel1 > 0.0f) {
        b.musicFadeLevel1 -= 0.5f;
        if (b.musicFadeLevel1 < 0.0f) b.musicFadeLevel1 = 0.0f;
        setMusicLevel(static_cast<int>(b.musicFadeLevel1));
    } else if (b.bookMusicPending && b.bookAlpha == 255) {
        b.bookMusicPending = 0;
        b.bookTrackStarted = 1;
        if (g.play.lastLevelSolved) {
            screenMusic(kEndingTrack);
            b.endingShown = 1;
        } else {
            screenMusic(kBookTrack);
        }
    }
    if (b.bookAlpha < 255 && !b.bookFadingIn) {
        // The ending track is not faded, so it keeps playing into the results screen.
        if (b.bookTrackStarted && !g.play.lastLevelSolved) {
            b.musicFadeLevel2 -= b.musicFadeStep;
            if (b.musicFadeLevel2 < 0.0f) b.musicFadeLevel2 = 0.0f;
            setMusicLevel(static_cast<int>(b.musicFadeLevel2));
        }
        // From 250 the alpha passes below 0 after 51 frames, then the book is freed and the next
        // screen chosen.
        b.bookAlpha -= 5;
        if (b.bookAlpha < 0) {
            freeBook();
            if (g.play.lastLevelSolved) {
                // The ending: the results of the last level follow the book.
                switchScreen(kScreenLevelResults);
                g.shell.playOwnsSounds = false;
            } else {
                requestPlay(static_cast<int>(g.play.currentLevel), true);
            }
        }
    }
}
