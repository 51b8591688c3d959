// The manager's window driven from code on an X display (each test gets a
// private Xvfb from tools/with_display.sh; without one they skip): start-up
// and its refusals, the information lines in both languages, the menu texts
// and pictures, the refusal to delete the default project, About, and the
// progress dialog in its five modes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/first_start.h"
#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "manager/gui/manager_gui.h"
#include "manager/messages.h"
#include "manager/project_check.h"
#include "manager/project_create.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/system.h"
#include "tests/gui/gui_fixture.h"
#include "tests/project_fixture.h"

namespace {

// Icon values the captured messages carry; refusals are compared against kError and the
// missing-active-project notice against kWarning.
constexpr int kError = 3;
constexpr int kWarning = 2;

// The manager's menu texts in the order managerMenuTexts() returns them. kCzechMenu lists the same
// eighteen items in the same order, so a language switch is checked item by item.
const std::vector<std::string> kEnglishMenu = {
    "Projects",       "Create new project", "Select active project", "Import project", "Projects maintenance",
    "Exit",           "Active project",     "Setting",               "Basic",          "Advanced",
    "Create copy",    "Export project",     "Check project",         "Delete project", "Language",
    "Switch to czech", "Info",              "About"};
const std::vector<std::string> kCzechMenu = {
    "Projekty",        "Vytvořit nový projekt", "Vybrat aktivní projekt", "Import projektu", "Údržba projektů",
    "Konec",           "Aktivní projekt",       "Nastavení",              "Základní",        "Pokročilé",
    "Vytvořit kopii",  "Exportovat projekt",    "Zkontrolovat projekt",   "Odstranit projekt", "Jazyk",
    "Přepnout do angličtiny", "Informace",      "O programu"};

}  // namespace

// Start-up in the order of its refusals: each case prepares an installation,
// starts, and checks the result, the one message and whether the manager's
// instance name is held afterwards.
TEST_F(ManagerWindow, StartUpRefusesInItsOrder) {
    // One start-up scenario. prepare runs after buildInstallation() inside a fresh TempInstall. An
    // empty message means start-up must show nothing.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        ManagerStart expected;
        std::string message;   // empty: none
        bool instanceHeld;
    };
    // Declared outside the loop so a game instance claimed inside a prepare lambda stays held
    // through startManager(). Each round releases it after the manager stops.
    plat::InstanceLock game;
    // Each case breaks one thing in an otherwise complete installation. Only the final "all there"
    // case expects Running and a held instance name.
    const Case cases[] = {
        {"settings lost after the game's first start",
         [] {
             plat::deleteFile(kSettingsFile);
             // The count of 9 takes in the literal's terminator. The window choice file is present
             // while the settings file is gone, and start-up must report that as NoSettings.
             ASSERT_TRUE(plat::replaceWholeFile(kWindowChoiceFile, "\0\0\0\0\0\0\0\0", 9));
         },
         ManagerStart::NoSettings, "Critical error! Can't find the main config file!", false},
        {"game running", [&] { ASSERT_TRUE(plat::claimInstance(kGameName, game)); }, ManagerStart::GameRunning,
         "Kazbrik X LAB is running! Please close Kazbrik X LAB before use this Project manager application!",
         false},
        {"game running, Czech", [&] { writeSettingsFile(1); ASSERT_TRUE(plat::claimInstance(kGameName, game)); },
         ManagerStart::GameRunning,
         "Kazbrik X LAB je spuštěn! Nejprve ukončete Kazbrik X LAB a teprve poté spusťte tento Project manager!",
         false},
        {"key tables missing", [] { plat::deleteFile(kTemplateKeyFile); }, ManagerStart::NoGlobalFiles,
         "Critical error!  Can't find the global projects files!", false},
        {"active project file missing", [] { plat::deleteFile(kActiveProjectFile); }, ManagerStart::NoGlobalFiles,
         "Critical error!  Can't find the global projects files!", false},
        {"no project at all", [] { plat::deleteTree(projectFolderPath(0)); }, ManagerStart::NoGlobalFiles,
         "Critical error!  Can't find the global projects files!", false},
        {"all there", [] {}, ManagerStart::Running, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new TempInstall for each case, so a file deleted by one prepare is back for the next.
        TempInstall install;
        buildInstallation();
        c.prepare();
        // Cleared before each start so the count covers only this start-up's messages.
        messages.clear();
        EXPECT_EQ(startManager(), c.expected);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            // Every refusal in the table is shown with the error icon.
            EXPECT_EQ(messages[0].icon, kError);
        }
        // A refused start-up must not keep the manager's instance name; only the Running case
        // holds it.
        EXPECT_EQ(plat::instanceRunning(kManagerName), c.instanceHeld);
        // The manager is stopped and the game released each round, so the next case starts from
        // free instance names.
        stopManager();
        plat::releaseInstance(game);
    }
}

// An installation the game has never started has no settings file yet: the
// manager starts anyway, in the desktop's language, and writes no settings.
TEST_F(ManagerWindow, AnInstallationNeverStartedTakesTheDesktopsLanguage) {
    // LC_ALL is saved here and restored after the loop, so the locales set below do not leak into
    // later tests.
    const char* saved = std::getenv("LC_ALL");
    const std::string savedValue = saved ? saved : "";
    // Locale and the language value expected from it: cs_CZ gives 1 (Czech), en_GB gives 0
    // (English).
    for (const auto& [locale, language] : {std::pair{"cs_CZ.UTF-8", 1}, std::pair{"en_GB.UTF-8", 0}}) {
        SCOPED_TRACE(locale);
        TempInstall install;
        buildInstallation();
        // Both the settings file and the window choice file are removed, so no stored language
        // exists and the locale decides.
        plat::deleteFile(kSettingsFile);
        plat::deleteFile(kWindowChoiceFile);
        setenv("LC_ALL", locale, 1);
        messages.clear();
        EXPECT_EQ(startManager(), ManagerStart::Running);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(managerLanguage(), language);
        EXPECT_FALSE(plat::fileExists(kSettingsFile)) << "the manager never writes the settings";
        stopManager();
    }
    if (saved) setenv("LC_ALL", savedValue.c_str(), 1);
    else unsetenv("LC_ALL");
}

TEST_F(ManagerWindow, MissingActiveProjectWarnsOnceAndShowsTheDefault) {
    // Project 3 is built, but the active id written next names 42, which has no folder. Start-up
    // therefore falls back to project 0.
    buildValidProject(3, 0x1234567);
    ASSERT_TRUE(writeActiveProjectId(42));
    ASSERT_EQ(startManager(), ManagerStart::Running);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Can't find the active project! As active will be set project 0000.");
    EXPECT_EQ(messages[0].icon, kWarning);
    const std::vector<std::string> lines = managerInfoLines();
    // Seven information lines, the first naming the fall-back id in four digits.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Active project ID: 0000");
    uint32_t active = 99;
    ASSERT_TRUE(readActiveProjectId(active));
    EXPECT_EQ(active, 0u) << "the fall-back is written";
    // Redrawing does not warn again.
    runMenuCommand(MenuCommand::SwitchLanguage);
    // Pumping lets any redraw the switch queued run before the count is checked.
    pumpManagerEvents(50);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ManagerWindow, InformationLinesInBothLanguages) {
    // Levels 0, 4 and 17 are marked playable, so the playable-level line reads 3.
    LevelRecords records;
    for (int level : {0, 4, 17}) {
        records.levelPlayable[level] = 1;
        records.levelSolvedPlayable[level] = 1;
        records.levelLockCount[level] = 1;
    }
    ASSERT_TRUE(writeLevelRecords(0, records, kFixtureKey));
    // Code page 1250 bytes: "Žluťoučký kůň" and a two-line description.
    const std::string name = "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2";
    writeFileBytes(projectFilePath(0, kProjectNameName), std::vector<uint8_t>(name.begin(), name.end()));
    // CR LF in the stored description is shown as two spaces on one line: "First line  second".
    const std::string description = "First line\r\nsecond";
    writeFileBytes(projectFilePath(0, kDescriptionName), std::vector<uint8_t>(description.begin(), description.end()));
    // Movement option 1 is shown as NO; writing 0 later turns the same line into YES.
    ASSERT_TRUE(writeMovementOption(0, 1));
    ASSERT_EQ(startManager(), ManagerStart::Running);
    const std::vector<std::string> english = {
        "Active project ID: 0000",
        "Project name: Žluťoučký kůň",
        "Project description: First line  second",
        "Allowed \"Kazbrik Orbit\" moves: NO",
        "Number of playable levels in project: 3",
        "Date(dd.mm.yyyy) / time of creation of the project: 31.12.2025 / 23:59",
        "Date(dd.mm.yyyy) / time of last change of the project: 31.12.2025 / 23:59",
    };
    EXPECT_EQ(managerInfoLines(), english);
    // The Czech lines are read straight after the command with no event pumping, so the switch
    // redraws the information at once.
    runMenuCommand(MenuCommand::SwitchLanguage);
    const std::vector<std::string> czech = {
        "Aktivní projekt (ID): 0000",
        "Název projektu: Žluťoučký kůň",
        "Popis projektu: First line  second",
        "Povoleny pohyby postav jako v \"Kazbrik Orbit\": NE",
        "Počet hratelných levelů v projektu: 3",
        "Datum / čas vytvoření projektu: 31.12.2025 / 23:59",
        "Datum / čas poslední změny projektu: 31.12.2025 / 23:59",
    };
    EXPECT_EQ(managerInfoLines(), czech);
    // A change on disk shows at the next redraw.
    ASSERT_TRUE(writeMovementOption(0, 0));
    runMenuCommand(MenuCommand::SwitchLanguage);
    EXPECT_EQ(managerInfoLines()[3], "Allowed \"Kazbrik Orbit\" moves: YES");
}

// Only the first 90 characters of the description are shown; "..." says
// that more follows. A code page 1250 letter counts as one character.
TEST_F(ManagerWindow, DescriptionIsCutAfterNinetyCharacters) {
    // Bytes stored in the description file, and the line the manager shows for them.
    struct Case {
        std::string stored;
        std::string shown;
    };
    const std::string ninety(90, 'd');
    // Empty shows just the label. Exactly 90 characters are shown whole. 91 or more are cut to 90
    // plus "...". In the last case the code page 1250 byte sits at position 90, so 89 + 1 = 90
    // characters are kept and only "e" is cut.
    const Case cases[] = {
        {"", "Project description: "},
        {ninety, "Project description: " + ninety},
        {ninety + "e", "Project description: " + ninety + "..."},
        {ninety + std::string(934, 'x'), "Project description: " + ninety + "..."},
        {std::string(89, 'd') + "\xE8" + "e", "Project description: " + std::string(89, 'd') + "č..."},
    };
    for (const Case& c : cases) {
        // Traced by length because the stored strings are long.
        SCOPED_TRACE(c.stored.size());
        writeFileBytes(projectFilePath(0, kDescriptionName), std::vector<uint8_t>(c.stored.begin(), c.stored.end()));
        ASSERT_EQ(startManager(), ManagerStart::Running);
        EXPECT_EQ(managerInfoLines().at(2), c.shown);
        stopManager();
    }
}

TEST_F(ManagerWindow, LanguageSwitchChangesTheMenuTexts) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    EXPECT_EQ(managerMenuTexts(), kEnglishMenu);
    runMenuCommand(MenuCommand::SwitchLanguage);
    // Events are pumped after the switch before the language and menu texts are read.
    pumpManagerEvents(20);
    EXPECT_EQ(managerLanguage(), 1);
    EXPECT_EQ(managerMenuTexts(), kCzechMenu);
    EXPECT_EQ(managerInfoLines().at(0), "Aktivní projekt (ID): 0000");
    // Later messages speak the new language.
    runMenuCommand(MenuCommand::DeleteProject);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Toto je defaultní projekt [0000]. Tento projekt nemůže být odstraněn!");
    runMenuCommand(MenuCommand::SwitchLanguage);
    EXPECT_EQ(managerMenuTexts(), kEnglishMenu);
}

TEST_F(ManagerWindow, CzechSettingsStartInCzech) {
    // A settings file written before start decides the start language; this one gives the Czech
    // menu.
    writeSettingsFile(7);
    ASSERT_EQ(startManager(), ManagerStart::Running);
    EXPECT_EQ(managerMenuTexts(), kCzechMenu);
}

// Every item shows its picture when the file loads; one that is missing or
// damaged is left out and its item stays.
TEST_F(ManagerWindow, MenuPicturesThatCannotLoadAreLeftOut) {
    ASSERT_TRUE(plat::makeFolder("data\\graphic\\manager"));
    // 16 * 16 * 4 = 1024 bytes: four bytes per pixel, matching the channel count 4 passed to
    // writePng, with every byte 0x80.
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x80);
    // Fourteen picture names against eighteen menu texts, so four items never have a picture.
    for (const char* name : {"create", "select", "import", "maintenance", "exit", "setting", "basic", "advanced",
                             "copy", "export", "check", "delete", "language", "about"}) {
        const std::string path = std::string("data\\graphic\\manager\\") + name + ".png";
        ASSERT_TRUE(writePng(path.c_str(), pixels.data(), 16, 16, 4));
    }
    ASSERT_EQ(startManager(), ManagerStart::Running);
    // All fourteen files load and each gives its item a picture.
    EXPECT_EQ(managerMenuPictureCount(), 14);
    stopManager();

    // One picture is deleted and another is overwritten with bytes that are not a PNG. That leaves
    // 14 - 2 = 12 pictures, while all eighteen texts remain and no message is shown.
    plat::deleteFile("data\\graphic\\manager\\copy.png");
    writeFileBytes("data\\graphic\\manager\\about.png", {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    ASSERT_EQ(startManager(), ManagerStart::Running);
    EXPECT_EQ(managerMenuPictureCount(), 12);
    EXPECT_EQ(managerMenuTexts(), kEnglishMenu);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ManagerWindow, DefaultProjectIsNotDeletedAndNoDialogOpens) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    runMenuCommand(MenuCommand::DeleteProject);
    ASSERT_EQ(messages.size(), 1u) << "no dialog after the refusal";
    EXPECT_EQ(messages[0].text, "This is default project [0000]. This project cannot be deleted!");
    EXPECT_EQ(messages[0].icon, kError);
    // The default project's name file still exists, so nothing was removed.
    EXPECT_TRUE(plat::fileExists(projectFilePath(0, kProjectNameName)));
}

TEST_F(ManagerWindow, AboutShowsTheTitleWithItsVersion) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    runMenuCommand(MenuCommand::About);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "About");
    // Caption and text are checked in English. After the switch only the caption is checked, in
    // Czech.
    EXPECT_EQ(messages[0].text, "KZ LAB Project manager v 2.0");
    runMenuCommand(MenuCommand::SwitchLanguage);
    runMenuCommand(MenuCommand::About);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].caption, "O programu");
}

TEST_F(ManagerWindow, ExitClosesTheWindowAndEndsTheLoop) {
    ASSERT_EQ(startManager(), ManagerStart::Running);
    runMenuCommand(MenuCommand::Exit);
    runManagerLoop();   // returns at once: there is no window left to run
    // After Exit there is no window, so managerMenuTexts() comes back empty.
    EXPECT_TRUE(managerMenuTexts().empty());
    EXPECT_TRUE(plat::instanceRunning(kManagerName)) << "the name is held until the program ends";
    stopManager();
    // Only stopManager releases the manager's instance name.
    EXPECT_FALSE(plat::instanceRunning(kManagerName));
}
