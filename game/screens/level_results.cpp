// The level results screen (screen state 13): this solution's steps and
// time, how it compares with the level's best, the level's statistics, and
// the way on to the next offered level (through the story book at the start
// of an episode) or back to the main menu. Fades in and out.
#include <cstdio>

#include "common/paths.h"
#include "common/stats.h"
#include "game/play/replay.h"
#include "game/screens/screens.h"
#include "game/services/audio.h"
#include "game/services/availability.h"
#include "game/services/graphics.h"
#include "game/services/handover.h"
#include "game/state/shell_state.h"
#include "game/state/state.h"
#include "platform/files.h"

namespace {

// Music track started on entry when the last level was solved and the ending has not been shown
// yet.
constexpr int kEndingTrack = 12;

// One message in its short form (minutes, seconds, ms) and its long form
// (hours first), English then Czech.
struct TimedText {
    // Indexed by language, 0 English and 1 Czech, as timed gets it from resultsLines; used while
    // the hour part of the time is 0.
    const char* shortForm[2];
    // Used once the time reaches an hour; these formats take the hours as an extra field before
    // the minutes.
    const char* longForm[2];
};

const TimedText kCompleted = {
    {"Level completed by %.1d steps at time %.2d:%.2d.%.3d", "Level vyřešen za %.1d kroků v čase %.2d:%.2d.%.3d"},
    {"Level completed by %.1d steps at time %.1d.%.2d:%.2d.%.3d",
     "Level vyřešen za %.1d kroků v čase %.1d:%.2d:%.2d.%.3d"}};
// Shown under a new best, with the best that was beaten; kCurrentBest is shown instead when
// nothing improved, with the same stored best.
const TimedText kPreviousBest = {
    {"The previous best solution was %.1d steps at time %.2d:%.2d.%.3d",
     "Předchozí nejlepší řešení levelu bylo %.1d kroků v čase %.2d:%.2d.%.3d"},
    {"The previous best solution was %.1d steps at time %.1d:%.2d:%.2d.%.3d",
     "Předchozí nejlepší řešení levelu bylo %.1d kroků v čase %.1d:%.2d:%.2d.%.3d"}};
const TimedText kCurrentBest = {
    {"The current best solution is %.1d steps at time %.2d:%.2d.%.3d",
     "Současné nejlepší řešení levelu je %.1d kroků v čase %.2d:%.2d.%.3d"},
    {"The current best solution is %.1d steps at time %.1d:%.2d:%.2d.%.3d",
     "Současné nejlepší řešení levelu je %.1d kroků v čase %.1d:%.2d:%.2d.%.3d"}};
const TimedText kFirstWas = {
    {"The first completion was %.1d steps at time %.2d:%.2d.%.3d",
     "První řešení levelu bylo %.1d kroků v čase %.2d:%.2d.%.3d"},
    {"The first completion was %.1d steps at time %.1d:%.2d:%.2d.%.3d",
     "První řešení levelu bylo %.1d kroků v čase %.1d:%.2d:%.2d.%.3d"}};
// Steps and time to the first completion: one attempt, a few, many.
const TimedText kUntilFirst[3] = {
    {{"Sum of all steps to the first completion was %.1d steps at time %.2d:%.2d.%.3d (1 attempt)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.2d:%.2d.%.3d (1 pokus)"},
     {"Sum of all steps to the first completion was %.1d steps at time %.1d:%.2d:%.2d.%.3d (1 attempt)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.1d:%.2d:%.2d.%.3d (1 pokus)"}},
    {{"Sum of all steps to the first completion was %.1d steps at time %.2d:%.2d.%.3d (%.1d attempts)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.2d:%.2d.%.3d (%.1d pokusy)"},
     {"Sum of all steps to the first completion was %.1d steps at time %.1d:%.2d:%.2d.%.3d (%.1d attempts)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.1d:%.2d:%.2d.%.3d (%.1d pokusy)"}},
    {{"Sum of all steps to the first completion was %.1d steps at time %.2d:%.2d.%.3d (%.1d attempts)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.2d:%.2d.%.3d (%.1d pokusů)"},
     {"Sum of all steps to the first completion was %.1d steps at time %.1d:%.2d:%.2d.%.3d (%.1d attempts)",
      "Do prvního vyřešení nachozeno %.1d kroků v čase %.1d:%.2d:%.2d.%.3d (%.1d pokusů)"}}};
// Total steps and time: one launch, more launches.
const TimedText kTotal[2] = {
    {{"Sum of all steps spent in this level is %.1d steps at time %.2d:%.2d.%.3d (1 launch)",
      "Celkem v levelu nachozeno %.1d kroků v čase %.2d:%.2d.%.3d (%.1d spuštění)"},
     {"Sum of all steps spent in this level is %.1d steps at time %.1d:%.2d:%.2d.%.3d (1 launch)",
      "Celkem v levelu nachozeno %.1d kroků v čase %.1d:%.2d:%.2d.%.3d (%.1d spuštění)"}},
    {{"Sum of all steps spent in this level is %.1d steps at time %.2d:%.2d.%.3d (%.1d launches)",
      "Celkem v levelu nachozeno %.1d kroků v čase %.2d:%.2d.%.3d (%.1d spuštění)"},
     {"Sum of all steps spent in this level is %.1d steps at time %.1d:%.2d:%.2d.%.3d (%.1d launches)",
      "Celkem v levelu nachozeno %.1d kroků v čase %.1d:%.2d:%.2d.%.3d (%.1d spuštění)"}}};

// Takes the level one-based: resultsLines passes in.level + 1, so stored level 0 reads as level 1.
const char* const kTitle[2] = {"Results for level %.1d", "Výsledky levelu %.1d"};
const char* const kLastLevel[2] = {"This is the last level in this project!", "Toto je poslední level tohoto projektu!"};
const char* const kFirstCompletion[2] = {"First completion of this level!", "První vyřešení levelu!"};
const char* const kNewBestSteps[2] = {"New best steps in this level!", "Nový rekord kroků v levelu!"};
const char* const kNewBestTime[2] = {"New best time in this level!", "Nový nejlepší čas v levelu!"};
const char* const kNotImproved[2] = {"Wasn't improved the steps from the previous solution.",
                                     "Nebyly vylepšeny kroky předchozího řešení."};
const char* const kHeading[2] = {"Statistic of this level:", "Statistika levelu:"};
// Chosen when a next level exists; on the last level kPromptLast is shown, because resultsInput
// then sends ENTER and the left button to the menu as well.
const char* const kPromptContinue[2] = {
    "Press ENTER or left mouse button to continue, ESC or right mouse button to return to the main menu",
    "Stisknětě ENTER nebo levé tlačítko myši pro pokračování, ESC nebo pravé tlačítko myši pro návrat do hlavního "
    "menu hry"};
const char* const kPromptLast[2] = {
    "Press ENTER or left mouse button or ESC or right mouse button to return to the main menu",
    "Stisknětě ENTER nebo levé tlačítko myši nebo ESC nebo pravé tlačítko myši pro návrat do hlavního menu hry"};

const char* const kWatch[2] = {"Press R or click here to watch the best solution",
                               "Stiskněte R nebo klikněte sem pro přehrání nejlepšího řešení"};
constexpr int kWatchFontHeight = 30;

// The offer to watch the level's best solution: shown when the level has a
// replay; its own key latch, as R is no key of the rest of the screen.
struct WatchOffer {
    // Set on entry from replayExists and cleared when startReplay refuses; resultsOfferReplay
    // reads it.
    bool offered = false;
    // Starts at 1 on entry so that an R still held from play does not start the replay; cleared
    // only on a frame where R is up.
    uint8_t keyLatch = 0;
};
// File-scope state, kept from frame to frame and reset by enterResults on each entry.
WatchOffer watch;

// A timed message with its steps, time and (when count is set) a number after them.
std::string timed(const TimedText& t, int lang, uint32_t steps, uint32_t time, const uint32_t* count = nullptr) {
    // Example: 3723456 ms splits into h 1, m 2, s 3, r 456, so the long form is used; 65432 ms
    // splits into 0, 1, 5, 432 and the short form gives 01:05.432.
    const TimeParts p = splitTime(time);
    // Without a count the number passed after the time is 0.
    const int n = count ? static_cast<int>(*count) : 0;
    const int st = static_cast<int>(steps);
    const int m = static_cast<int>(p.m), s = static_cast<int>(p.s), r = static_cast<int>(p.r);
    if (p.h == 0) return formatText(t.shortForm[lang], st, m, s, r, n);
    return formatText(t.longForm[lang], st, static_cast<int>(p.h), m, s, r, n);
}

void loadResultsBackground(uint32_t level) {
    char name[64];
    // One background for each block of ten levels: zero-based level 23 asks for the project's
    // bks03.png and falls back to the game's bks_2.kzg.
    std::snprintf(name, sizeof name, "backgrounds\\bks%.2u.png", level / 10 + 1);
    const std::string own = projectFilePath(g.project.activeProjectId, name);
    // The project's picture is kept only when the file exists and loadTexture returns 0; in every
    // other case the game's picture is loaded over it.
    if (plat::fileExists(own.c_str()) && loadTexture(g.gfx.mainScreen, own.c_str()) == 0) return;
    std::snprintf(name, sizeof name, "data\\graphic\\bks_%.1u.kzg", level / 10);
    loadTexture(g.gfx.mainScreen, name);
}

// Runs once per entry, since it clears screenEntered.
void enterResults() {
    ResultsState& r = g.results;
    g.shell.screenEntered = 0;
    const uint32_t level = g.play.currentLevel;
    loadResultsBackground(level);
    r.musicFadeLevel = static_cast<float>(musicLevel());
    // The music fades over 50 steps, the same 50 frames the picture takes to fade out from 250 at
    // 5 per frame, and only when leaving to the menu.
    r.musicFadeStep = r.musicFadeLevel / 50.0f;
    // The fade-in adds 15 per frame, so the screen is fully shown after 17 frames (15 × 17 = 255).
    r.resultsAlpha = 0;
    r.resultsFadingIn = 1;
    r.resultsToMenu = 0;
    // Solving the last level, or having no later offered level, makes this the last level;
    // leaveResults then always goes to the menu.
    r.lastLevel = g.play.lastLevelSolved || nextAvailableLevel(static_cast<int>(level)) < 0 ? 1 : 0;
    // ESC, ENTER or a button still held from the play screen must be
    // released before they act here.
    r.resultsKeyLatch = 1;
    g.menu.clickLatch = 1;
    if (g.play.lastLevelSolved && !g.book.endingShown) screenMusic(kEndingTrack);
    // The offer is worked out once per entry, not each frame.
    watch.offered = replayExists(g.project.activeProjectId, static_cast<int>(level));
    watch.keyLatch = 1;
}

void drawWatchOffer(uint32_t a) {
    if (!watch.offered) return;
    setFont1Height(kWatchFontHeight);
    // Copied through "%s" so that the text is never read as a format.
    std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", kWatch[g.settings.language ? 1 : 0]);
    drawShadowedText(960, kWatchLineY, true, argb(a, kResultsLightBlue), 3);
}

bool pointerOnWatchLine() {
    const int x = g.shell.canvasMouseX, y = g.shell.canvasMouseY;
    // Canvas coordinates; the zone takes its left and top edges but not its right and bottom ones.
    return x >= kWatchZone.left && x < kWatchZone.right && y >= kWatchZone.top && y < kWatchZone.bottom;
}

// R or a click on the offer's line: the replay runs on the play screen and
// comes back here. True when the input was the offer's.
bool watchInput() {
    if (!watch.offered) return false;
    const bool r = plat::isKeyDown(plat::kKeyR);
    if (!r) watch.keyLatch = 0;
    const bool click = g.shell.leftButtonDown && !g.menu.clickLatch && pointerOnWatchLine();
    // R counts only on a press after it was released; a click needs the left button, a free click
    // latch and the pointer on the offer's line.
    if (!(r && !watch.keyLatch) && !click) return false;
    // Both latches are set so that the same press acts only once, here or anywhere else on this
    // screen.
    watch.keyLatch = 1;
    g.menu.clickLatch = 1;
    if (!startReplay()) {
        // A damaged replay is refused; the offer goes away.
        playSound(kSoundRefused);
        watch.offered = false;
    }
    // True even after a refusal, so that resultsInput does not also treat the click as continue.
    return true;
}

void drawResults(uint32_t a) {
    ResultsLine lines[12];
    // Built again each frame from the current state, so the text follows a change of language at
    // once.
    const int n = resultsLines(currentResults(), lines);
    g.results.secondLineShown = 0;
    for (int i = 0; i < n; ++i) {
        // Records whether a best line (previous or current) is drawn at y 570; a first completion
        // has none.
        if (lines[i].y == 570) g.results.secondLineShown = 1;
        setFont1Height(lines[i].fontHeight);
        std::snprintf(g.gfx.textBuffer, kTextBufferSize, "%s", lines[i].text.c_str());
        drawShadowedText(lines[i].x, lines[i].y, lines[i].centred, argb(a, lines[i].colour), 3);
    }
}

void leaveResults() {
    if (g.results.resultsToMenu || g.results.lastLevel) {
        // The menu starts under the loading picture at full alpha and fades it away; startMusic
        // makes enterMenu start the menu track.
        g.menu.startFadeAlpha = 255;
        g.play.startMusic = 1;
        switchScreen(kScreenMainMenu);
        return;
    }
    const int next = nextAvailableLevel(static_cast<int>(g.play.currentLevel));
    // selectedLevel is one-based while the level number from nextAvailableLevel is zero-based.
    g.stats.selectedLevel = static_cast<uint32_t>(next + 1);
    requestPlay(next);
}

void resultsInput() {
    if (watchInput()) return;
    ResultsState& r = g.results;
    MenuState& m = g.menu;
    const bool esc = plat::isKeyDown(plat::kKeyEscape), enter = plat::isKeyDown(plat::kKeyEnter);
    // Keys act only when resultsKeyLatch is free and buttons only when the click latch is free, so
    // a press held from play does nothing here.
    const bool back = (esc && !r.resultsKeyLatch) || (g.shell.rightButtonDown && !m.clickLatch);
    const bool on = (enter && !r.resultsKeyLatch) || (g.shell.leftButtonDown && !m.clickLatch);
    if (!back && !on) return;
    r.resultsKeyLatch = 1;
    m.clickLatch = 1;
    // 250 is below 255 after the fade-in, which starts the fade-out in levelResultsScreen: 50
    // frames at 5 per frame until the alpha falls below 1.
    r.resultsAlpha = 250;
    // On the last level every choice leads to the menu.
    r.resultsToMenu = back || r.lastLevel ? 1 : 0;
}

}  // namespace

TimeParts splitTime(uint32_t t) {
    TimeParts p;
    p.h = t / 3600000u;
    p.m = (t % 3600000u) / 60000u;
    // The seconds are what is left after the whole hours and minutes are taken off.
    p.s = (t - (p.m + 60u * p.h) * 60000u) / 1000u;
    p.r = t - (p.s + 60u * (p.m + 60u * p.h)) * 1000u;
    return p;
}

Comparison compareResult(const ResultsInput& in) {
    // No earlier best (0 steps) means this is the first completion.
    if (in.previousBestSteps == 0) return Comparison::FirstCompletion;
    if (in.bestSteps < in.previousBestSteps) return Comparison::NewBestSteps;
    // Fewer steps always win; time decides only on equal steps, so more steps with a faster time
    // counts as not improved.
    if (in.bestSteps == in.previousBestSteps && in.bestTime < in.previousBestTime) return Comparison::NewBestTime;
    return Comparison::NotImproved;
}

// Fills at most ten lines: title, last-level note, this run, two comparison lines, heading, three
// statistics and the prompt.
int resultsLines(const ResultsInput& in, ResultsLine out[12]) {
    const int l = in.language ? 1 : 0;
    // The Czech statistics start further right than the English ones.
    const int statsX = l ? 250 : 100;
    int n = 0;
    auto add = [&](int height, int x, int y, bool centred, uint32_t colour, std::string text) {
        out[n++] = ResultsLine{height, x, y, centred, colour, std::move(text)};
    };
    add(100, 960, 80, true, kResultsGreen, formatText(kTitle[l], static_cast<int>(in.level + 1)));
    if (in.lastLevel) add(60, 960, 200, true, kResultsGreen, kLastLevel[l]);
    add(70, 960, 350, true, kResultsYellow, timed(kCompleted, l, in.runSteps, in.runTime));
    switch (compareResult(in)) {
    case Comparison::FirstCompletion:
        add(70, 960, 460, true, kResultsRed, kFirstCompletion[l]);
        break;
    case Comparison::NewBestSteps:
    case Comparison::NewBestTime:
        add(70, 960, 460, true, kResultsRed,
            compareResult(in) == Comparison::NewBestSteps ? kNewBestSteps[l] : kNewBestTime[l]);
        add(50, 960, 570, true, kResultsYellow, timed(kPreviousBest, l, in.previousBestSteps, in.previousBestTime));
        break;
    case Comparison::NotImproved:
        add(50, 960, 470, true, kResultsRed, kNotImproved[l]);
        add(50, 960, 570, true, kResultsYellow, timed(kCurrentBest, l, in.previousBestSteps, in.previousBestTime));
        break;
    }
    add(50, statsX, 710, false, kResultsGreen, kHeading[l]);
    add(40, statsX, 760, false, kResultsYellow, timed(kFirstWas, l, in.firstSteps, in.firstTime));
    // 0 for exactly one attempt; English uses 1 for any other number; Czech uses 1 for 2 to 4 and
    // 2 for every other number, so 3 gives 1 and 7 gives 2.
    const int attemptsForm = in.attempts == 1 ? 0 : (l && in.attempts >= 2 && in.attempts <= 4) || !l ? 1 : 2;
    add(40, statsX, 800, false, kResultsYellow,
        timed(kUntilFirst[attemptsForm], l, in.stepsUntilFirst, in.timeUntilFirst, &in.attempts));
    add(40, statsX, 840, false, kResultsYellow,
        timed(kTotal[in.launches == 1 ? 0 : 1], l, in.totalSteps, in.totalTime, &in.launches));
    add(30, 960, 1000, true, kResultsLightBlue, in.lastLevel ? kPromptLast[l] : kPromptContinue[l]);
    return n;
}

ResultsInput currentResults() {
    const PlayState& p = g.play;
    const Statistics& s = g.stats;
    // A level number out of range reads and shows level 0, so the statistics columns are never
    // indexed past kLevelCount.
    const uint32_t L = p.currentLevel < kLevelCount ? p.currentLevel : 0;
    ResultsInput in;
    in.level = L;
    in.runSteps = p.steps;
    in.runTime = p.playTime;
    in.previousBestSteps = p.previousBestSteps;
    in.previousBestTime = p.previousBestTime;
    in.bestSteps = p.bestSteps;
    in.bestTime = p.bestTime;
    in.firstSteps = s.field[kFirstSteps][L];
    in.firstTime = s.field[kFirstTime][L];
    in.stepsUntilFirst = s.field[kStepsUntilFirst][L];
    in.timeUntilFirst = s.field[kTimeUntilFirst][L];
    in.attempts = s.field[kAttempts][L];
    in.totalSteps = s.field[kTotalSteps][L];
    in.totalTime = s.field[kTotalTime][L];
    in.launches = s.field[kLaunches][L];
    in.lastLevel = g.results.lastLevel != 0;
    in.language = g.settings.language;
    return in;
}

bool resultsOfferReplay() { return watch.offered; }

// Each frame: enter once, free the latches, fade in, draw, fade out, then take input only at full
// alpha.
void levelResultsScreen() {
    ResultsState& r = g.results;
    if (g.shell.screenEntered) enterResults();
    releaseClickLatch();
    // The key latch is freed only once ESC and ENTER are both up.
    if (r.resultsKeyLatch && !plat::isKeyDown(plat::kKeyEscape) && !plat::isKeyDown(plat::kKeyEnter)) r.resultsKeyLatch = 0;
    if (r.resultsFadingIn) {
        r.resultsAlpha += 15;
        if (r.resultsAlpha > 254) {
            r.resultsAlpha = 255;
            r.resultsFadingIn = 0;
        }
    }
    // Held at 0 before the unsigned conversion, should the alpha go below 0.
    const uint32_t a = static_cast<uint32_t>(r.resultsAlpha < 0 ? 0 : r.resultsAlpha);
    const uint32_t shade = greyColour(a);
    setDrawPositionOrigin();
    drawAtPosition(kMainSprite, g.gfx.mainScreen, nullptr, shade);
    drawResults(a);
    drawWatchOffer(a);
    drawPointer(shade);
    // Runs only after resultsInput has set the alpha below 255; the fade-in never reaches this
    // branch.
    if (r.resultsAlpha < 255 && !r.resultsFadingIn) {
        r.resultsAlpha -= 5;
        // Going on to the next level keeps the music at its level; only the way to the menu fades
        // it.
        if (r.resultsToMenu && r.musicFadeLevel > 0.0f) {
            r.musicFadeLevel -= r.musicFadeStep;
            if (r.musicFadeLevel < 0.0f) r.musicFadeLevel = 0.0f;
            setMusicLevel(static_cast<int>(r.musicFadeLevel));
        }
        if (r.resultsAlpha < 1) {
            leaveResults();
            return;
        }
    }
    // Input is taken only at full alpha, so nothing acts during either fade.
    if (r.resultsAlpha == 255) resultsInput();
}
