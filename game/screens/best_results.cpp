// The best results screen (screen state 12): the statistics of the active
// project at one glance. The best steps and time of all 100 levels in five
// columns of two episodes, the four totals, and a box beside the pointer with
// the detailed statistics of the level under it (S hides and shows it). The
// menu music fades out before the screen's own track starts. Without
// statistics only a notice and the way back are shown.
#include <cstdio>

#include "common/stats.h"
#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

constexpr int kStatisticsTrack = 13;
constexpr int kColumnWidth = 380;
constexpr int kRowsPerColumn = 20;
constexpr int kDetailBoxWidth = 470;
constexpr int kDetailBoxHeight = 230;
constexpr uint32_t kDetailColour = 0xFFC8C850u;
// The music falls by this much per frame: 128 frames at the default level.
constexpr float kMusicFadeStep = 0.5f;

constexpr uint32_t kTitleGreen = 0xFF50DC50u;
constexpr uint32_t kDimGreen = 0x5050DC50u;
constexpr uint32_t kLevelYellow = 0xFFC8C814u;
constexpr uint32_t kDimYellow = 0x50C8C814u;
constexpr uint32_t kLightBlue = 0xFF64B4FAu;
constexpr uint32_t kRed = 0xFFFA5050u;
constexpr int kShadow = 3;
// Texts at the right of the screen end before this x.
constexpr int kRightLimit = 1910;
// The least room between a level line and its time.
constexpr int kFollowGap = 8;

// The title, the episode headings and the level lines read the same in
// both languages.
constexpr const char* kTitle = "Best results for project \"%s\"";
const char* const kNoStatistics[2] = {"None of user accounts is active!", "Žádný uživatelský účet není aktivní!"};
constexpr const char* kEpisode = "Episode %d:";
const char* const kHelp[2] = {"Press \"S\" to hide/show statistic info beside mouse cursor.",
                              "Stiskněte \"S\" ke skrytí/zobrazení statistik vedle kurzoru myši."};
const char* const kReturn[2][2] = {{"Press ESC or right mouse button", "to return to main menu."},
                                   {"Stiskněte ESC nebo pravé tlačítko", "myši pro návrat do hlavního menu."}};
const int kReturnX[2] = {1380, 1350};

const char* const kTotalBestSteps[2] = {"Total of all best steps in levels: %llu",
                                        "Součet všech nejlepších kroků levelů: %llu"};
const char* const kTotalBestTimes[2] = {"Total of all best times in levels: ", "Součet všech nejlepších časů levelů: "};
const char* const kTotalStepsText[2] = {"Total steps in game: %llu", "Veškeré kroky ve hře: %llu"};
const char* const kTotalTimeText[2] = {"Total of all time spend in levels: ", "Veškerý čas strávený v levelech: "};

// Day words: English one / more; Czech one / two to four / five or more.
const char* const kDayWords[2][3] = {{"day", "days", "days"}, {"den", "dny", "dnů"}};

const char* const kDetailTitle[2] = {"Detailed statistic for level nr.: %d", "Podrobná statistika levelu č.: %d"};
const char* const kDetailFirst[2] = {"Steps/time of the first completion:", "Kroky/čas prvního úspěšného dokončení:"};
const char* const kDetailAttempts[2] = {"Count of attempts to the first completion:",
                                        "Počet pokusů do prvního dokončení:"};
const char* const kDetailUntilFirst[2] = {"Sum steps/time to the first completion:",
                                          "Celkem kroků/času do prvního dokončení:"};
const char* const kDetailTotal[2] = {"Sum of all steps/time spend in level:", "Veškeré kroky/čas nachozené v levelu:"};
const char* const kDetailLaunches[2] = {"Count of all launches of this level:", "Počet všech spuštění levelu:"};

// A time in ms as whole days, hours (of the day, or all of them), minutes,
// seconds and milliseconds.
struct LongTime {
    unsigned long long days, hoursOfDay, hours;
    unsigned minutes, seconds, milliseconds;
};

LongTime splitLongTime(uint64_t t) {
    LongTime p;
    p.hours = t / 3600000u;
    p.days = p.hours / 24u;
    p.hoursOfDay = p.hours % 24u;
    p.minutes = static_cast<unsigned>(t % 3600000u / 60000u);
    p.seconds = static_cast<unsigned>(t % 60000u / 1000u);
    p.milliseconds = static_cast<unsigned>(t % 1000u);
    return p;
}

// Minutes, seconds and ms, with all the hours in front when there are any.
std::string clockText(uint64_t t) {
    const LongTime p = splitLongTime(t);
    if (p.hours == 0) return formatText("%.2u:%.2u.%.3u", p.minutes, p.seconds, p.milliseconds);
    return formatText("%llu:%.2u:%.2u.%.3u", p.hours, p.minutes, p.seconds, p.milliseconds);
}

int dayForm(unsigned long long days, int language) {
    if (days == 1) return 0;
    return language && days <= 4 ? 1 : 2;
}

// As clockText, but a day or more is written as days and the hours of the day.
std::string clockTextWithDays(uint64_t t, int language) {
    const LongTime p = splitLongTime(t);
    if (p.days == 0) return clockText(t);
    return formatText("%llu %s, %.2llu:%.2u:%.2u.%.3u", p.days, kDayWords[language][dayForm(p.days, language)],
                      p.hoursOfDay, p.minutes, p.seconds, p.milliseconds);
}

int rowOffset(int row) { return 35 * row + 40 * (row / 10); }

void addText(std::vector<BestText>& out, int height, int x, int y, bool centred, uint32_t colour, int shadow,
             std::string text) {
    out.push_back(BestText{height, x, y, centred, colour, shadow, std::move(text), false, -1});
}

// The two lines keep one left edge, moved left as far as a wide font needs
// to keep them whole on the screen.
void addReturnPrompt(std::vector<BestText>& out, int l) {
    addText(out, 35, kReturnX[l], 1000, false, kLightBlue, kShadow, kReturn[l][0]);
    addText(out, 35, kReturnX[l], 1040, false, kLightBlue, kShadow, kReturn[l][1]);
    out[out.size() - 2].sharedEdge = out.back().sharedEdge = true;
}

bool episodeSolved(const Statistics& s, int episode) {
    for (int L = 10 * episode; L < 10 * episode + 10; ++L)
        if (s.field[kBestSteps][L] > 0) return true;
    return false;
}

// Headings and level lines (font height 30) first, then the times (25), so
// that the font changes size only once for the whole table.
void addLevelTable(std::vector<BestText>& out, const Statistics& s) {
    int lineIndex[kLevelCount] = {};
    for (int L = 0; L < kLevelCount; ++L) {
        const int c = L / kRowsPerColumn, r = L % kRowsPerColumn;
        const int x = 10 + kColumnWidth * c, offset = rowOffset(r);
        if (r % 10 == 0) {
            const bool solved = episodeSolved(s, L / 10);
            addText(out, 30, x, 85 + offset, false, solved ? kTitleGreen : kDimGreen, solved ? kShadow : 0,
                    formatText(kEpisode, L / 10 + 1));
        }
        const uint32_t best = s.field[kBestSteps][L];
        addText(out, 30, x, 120 + offset, false, best > 0 ? kLevelYellow : kDimYellow, best > 0 ? kShadow : 0,
                formatText("Lev.%.2d - %u", L + 1, best));
        lineIndex[L] = static_cast<int>(out.size()) - 1;
    }
    for (int L = 0; L < kLevelCount; ++L) {
        const int c = L / kRowsPerColumn, r = L % kRowsPerColumn;
        const bool solved = s.field[kBestSteps][L] > 0;
        addText(out, 25, 210 + kColumnWidth * c, 124 + rowOffset(r), false, solved ? kLevelYellow : kDimYellow,
                solved ? kShadow : 0, bestTimeText(s.field[kBestTime][L]));
        out.back().follows = lineIndex[L];
    }
}

void addTotals(std::vector<BestText>& out, const Statistics& s, int l) {
    unsigned long long bestSteps = 0, bestTimes = 0, steps = 0, time = 0;
    for (int L = 0; L < kLevelCount; ++L) {
        bestSteps += s.field[kBestSteps][L];
        bestTimes += s.field[kBestTime][L];
        steps += s.field[kTotalSteps][L];
        time += s.field[kTotalTime][L];
    }
    addText(out, 40, 10, 880, false, kTitleGreen, kShadow, formatText(kTotalBestSteps[l], bestSteps));
    addText(out, 40, 10, 920, false, kTitleGreen, kShadow, formatText("%s%s", kTotalBestTimes[l], clockText(bestTimes).c_str()));
    addText(out, 40, 10, 960, false, kTitleGreen, kShadow, formatText(kTotalStepsText[l], steps));
    addText(out, 40, 10, 1000, false, kTitleGreen, kShadow, totalTimeText(time, static_cast<uint8_t>(l)));
}

void enterBestResults() {
    BestResultsState& b = g.bestResults;
    g.shell.screenEntered = 0;
    loadTexture(g.gfx.mainScreen, "data\\graphic\\best.kzg");
    b.musicFadeLevel = static_cast<float>(musicLevel());
    b.statsMusicPending = 1;
    // A key still held from the screen before acts only after a release.
    b.statsKeyLatch = plat::isKeyDown(plat::kKeyEscape) || plat::isKeyDown(plat::kKeyEnter) ||
                              plat::isKeyDown(plat::kKeyS)
                          ? 1
                          : 0;
    // The menu starts its music again when it is entered.
    if (g.stats.statisticsLoaded) g.play.startMusic = 1;
}

void releaseStatsKeyLatch() {
    BestResultsState& b = g.bestResults;
    if (b.statsKeyLatch && !plat::isKeyDown(plat::kKeyEscape) && !plat::isKeyDown(plat::kKeyEnter) &&
        !plat::isKeyDown(plat::kKeyS))
        b.statsKeyLatch = 0;
}

// How far the texts that keep one left edge must move left so that the
// widest of them (in font 1 at its current height) ends on the canvas.
int blockOverflow(const std::vector<BestText>& texts, int height) {
    int overflow = 0;
    for (const BestText& t : texts) {
        if (!t.sharedEdge || t.fontHeight != height) continue;
        int w = 0, h = 0;
        plat::measureText(g.gfx.font1, t.text.c_str(), w, h);
        if (t.x + w + kShadow - kRightLimit > overflow) overflow = t.x + w + kShadow - kRightLimit;
    }
    return overflow;
}

void drawTexts(const std::vector<BestText>& texts) {
    int height = -1, shift = 0;
    // Where each text ended, for a text that must stand after another.
    std::vector<int> ends(texts.size(), 0);
    std::vector<bool> followed(texts.size(), false);
    for (const BestText& t : texts)
        if (t.follows >= 0) followed[static_cast<size_t>(t.follows)] = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        const BestText& t = texts[i];
        if (t.fontHeight != height) {
            height = t.fontHeight;
            setFont1Height(height);
            shift = g.gfx.font1.handle ? blockOverflow(texts, height) : 0;
        }
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", t.text.c_str());
        int x = t.sharedEdge ? t.x - shift : t.x;
        if (t.follows >= 0 && ends[static_cast<size_t>(t.follows)] + kFollowGap > x)
            x = ends[static_cast<size_t>(t.follows)] + kFollowGap;
        drawShadowedText(x, t.y, t.centred, t.colour, t.shadow);
        if (!followed[i] || !g.gfx.font1.handle) continue;
        int w = 0, h = 0;
        plat::measureText(g.gfx.font1, g.gfx.textBuffer, w, h);
        ends[i] = x + w;
    }
}

void drawDetailBox() {
    BestResultsState& b = g.bestResults;
    b.detailLevel = -1;
    if (!g.stats.statisticsLoaded || !b.infoBesideCursor) return;
    const int level = bestResultsLevelAt(g.shell.canvasMouseX, g.shell.canvasMouseY);
    if (level < 0) return;
    const int x = detailBoxX(g.shell.canvasMouseX), y = detailBoxY(g.shell.canvasMouseY);
    b.detailLevel = level;
    b.detailX = x;
    b.detailY = y;
    // The black picture's slot (loaded after start-up) gives the box its ground.
    const plat::Rect box = platRect(0, 0, kDetailBoxWidth, kDetailBoxHeight);
    setDrawPosition(x, y);
    drawAtPosition(kMainSprite, g.gfx.loading, &box, 0xFFFFFFFFu);
    recreateFont4();
    const DetailLines lines = detailBoxLines(g.stats, level, g.settings.language);
    for (int i = 0; i < kDetailLineCount; ++i) {
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", lines[i].c_str());
        drawText(x + 5, y + kDetailLineOffsets[i], false, kDetailColour);
    }
    drawRectangle(x, y, x + kDetailBoxWidth, y + kDetailBoxHeight, kDetailColour, false);
}

// The menu music fades out; the screen's own track follows once it is silent.
void bestResultsMusic() {
    BestResultsState& b = g.bestResults;
    if (!g.stats.statisticsLoaded) return;
    if (b.musicFadeLevel > 0.0f) {
        b.musicFadeLevel -= kMusicFadeStep;
        if (b.musicFadeLevel < 0.0f) b.musicFadeLevel = 0.0f;
        setMusicLevel(static_cast<int>(b.musicFadeLevel));
    } else if (b.statsMusicPending) {
        b.statsMusicPending = 0;
        screenMusic(kStatisticsTrack);
    }
}

void bestResultsInput() {
    BestResultsState& b = g.bestResults;
    if (plat::isKeyDown(plat::kKeyS) && !b.statsKeyLatch && g.stats.statisticsLoaded) {
        b.infoBesideCursor = b.infoBesideCursor ? 0 : 1;
        b.statsKeyLatch = 1;
    }
    const bool esc = plat::isKeyDown(plat::kKeyEscape) && !b.statsKeyLatch;
    if (esc || (g.shell.rightButtonDown && !g.menu.clickLatch)) {
        b.statsKeyLatch = 1;
        g.menu.clickLatch = 1;
        switchScreen(kScreenMainMenu);
    }
}

}  // namespace

const int kDetailLineOffsets[kDetailLineCount] = {3, 25, 45, 65, 85, 105, 125, 145, 165, 185, 205};

std::string bestTimeText(uint32_t t) { return formatText("(%s)", clockText(t).c_str()); }

std::string totalTimeText(uint64_t t, uint8_t language) {
    const int l = language ? 1 : 0;
    return formatText("%s%s", kTotalTimeText[l], clockTextWithDays(t, l).c_str());
}

std::string stepsAndTimeText(uint32_t steps, uint64_t t, uint8_t language) {
    return formatText("%u / %s", steps, clockTextWithDays(t, language ? 1 : 0).c_str());
}

std::vector<BestText> bestResultsTexts(const Statistics& s, uint8_t language, const char* projectName) {
    const int l = language ? 1 : 0;
    std::vector<BestText> out;
    if (!s.statisticsLoaded) {
        addText(out, 60, 960, 520, true, kRed, kShadow, kNoStatistics[l]);
        addReturnPrompt(out, l);
        return out;
    }
    addText(out, 40, 960, 10, true, kTitleGreen, kShadow, formatText(kTitle, projectName));
    addLevelTable(out, s);
    addTotals(out, s, l);
    addText(out, 35, 10, 1040, false, kLightBlue, kShadow, kHelp[l]);
    addReturnPrompt(out, l);
    return out;
}

int bestResultsLevelAt(int x, int y) {
    for (int c = 0; c < 5; ++c) {
        if (x <= 10 + kColumnWidth * c || x >= 380 + kColumnWidth * c) continue;
        for (int r = 0; r < kRowsPerColumn; ++r)
            if (y >= 120 + rowOffset(r) && y <= 154 + rowOffset(r)) return kRowsPerColumn * c + r;
    }
    return -1;
}

int detailBoxX(int mouseX) { return mouseX + 40 > 1440 ? mouseX - 475 : mouseX + 40; }

int detailBoxY(int mouseY) {
    // The box of the lowest rows would run past the bottom of the canvas and
    // cut off its last lines; it rises just enough to stay whole.
    constexpr int kLowest = kDesignHeight - 1 - kDetailBoxHeight;
    return mouseY > kLowest ? kLowest : mouseY;
}

DetailLines detailBoxLines(const Statistics& s, int level, uint8_t language) {
    const int l = language ? 1 : 0;
    const int L = level >= 0 && level < kLevelCount ? level : 0;
    const uint32_t firstSteps = s.field[kFirstSteps][L], firstTime = s.field[kFirstTime][L];
    // A level never solved shows what was spent on it so far.
    const bool solved = s.field[kTimeUntilFirst][L] != 0;
    const uint32_t untilSteps = solved ? s.field[kStepsUntilFirst][L] : s.field[kTotalSteps][L];
    const uint32_t untilTime = solved ? s.field[kTimeUntilFirst][L] : s.field[kTotalTime][L];
    return DetailLines{{
        formatText(kDetailTitle[l], L + 1),
        kDetailFirst[l],
        formatText("%u / %s", firstSteps, clockText(firstTime).c_str()),
        kDetailAttempts[l],
        formatText("%u", s.field[kAttempts][L]),
        kDetailUntilFirst[l],
        stepsAndTimeText(untilSteps, untilTime, language),
        kDetailTotal[l],
        stepsAndTimeText(s.field[kTotalSteps][L], s.field[kTotalTime][L], language),
        kDetailLaunches[l],
        formatText("%u", s.field[kLaunches][L]),
    }};
}

void bestResultsScreen() {
    if (g.shell.screenEntered) enterBestResults();
    releaseClickLatch();
    releaseStatsKeyLatch();
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, 0xFFFFFFFFu);
    char name[kTextBufferSize];
    plat::cp1250ToUtf8(g.project.projectName, name, sizeof name);
    drawTexts(bestResultsTexts(g.stats, g.settings.language, name));
    drawPointer(0xFFFFFFFFu);
    drawDetailBox();
    bestResultsMusic();
    bestResultsInput();
}
