// The project manager's window program (kzlab-manager): start-up, the main
// window with its information lines and menu, and the dialogs of the
// project operations. GTK stays inside manager/gui/; this header is free of
// it, so the program's main and the tests only see these calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Runs the manager from start-up to the end of its main loop; the result is
// the program's exit code.
int runManager(int argc, char** argv);

// ---- The parts of a run, for the program and for tests driving it ----

// How start-up ended.
enum class ManagerStart : uint8_t {
    Running,              // the main window is up; runManagerLoop() runs it
    NoSettings,           // data\kzd\setting.kzd cannot be opened
    GameRunning,          // the game holds its instance name
    RaisedOther,          // another manager runs; it was asked to come to the front
    NoGlobalFiles,        // active project file, key tables or project 0000 missing
    NoWindow,             // no display, or the window cannot be made
};

// Opens the windowing library; false when there is no display to show on.
bool openManagerDisplay();
// Start-up in the working folder (the installation folder): the settings
// byte, the game's instance probed, the manager's own instance claimed, the
// global project files and the project list, the main window. Every
// refusal has shown its message when this returns.
ManagerStart startManager();
// Runs the main loop until the window is closed or Exit is chosen.
void runManagerLoop();
// Closes the window (when open) and gives up the instance name.
void stopManager();
// Lets the window handle what is pending for about ms milliseconds (tests).
void pumpManagerEvents(int ms);

// Menu commands by their command numbers.
enum class MenuCommand : uint16_t {
    CreateProject = 0x801A,
    SelectProject = 0x801B,
    ImportProject = 0x801C,
    Maintenance = 0x8032,
    Exit = 0x8014,
    BasicSettings = 0x8036,
    AdvancedSettings = 0x8037,
    CopyProject = 0x802B,
    ExportProject = 0x8025,
    CheckProject = 0x8030,
    DeleteProject = 0x8028,
    SwitchLanguage = 0x802D,
    About = 0x801F,
};
// Runs a menu command as a click on its item does.
void runMenuCommand(MenuCommand command);

// ---- What the window shows (tests, and the info file below) ----

// The seven information lines as drawn (UTF-8); empty before start-up.
std::vector<std::string> managerInfoLines();
// The texts of the menu bar as its widgets show them: each popup's title,
// then its items (separators left out), popup by popup.
std::vector<std::string> managerMenuTexts();
// How many of the menu items show their picture.
int managerMenuPictureCount();
uint8_t managerLanguage();
// How often another start asked this window to come to the front.
int managerRaiseCount();

// The environment variable naming a file that receives the information
// lines after every redraw, one a line (end-to-end tests read it).
inline constexpr const char* kInfoFileVariable = "KZ_MANAGER_INFO_FILE";

// ---- Messages ----

// A message box as the user would have seen it.
struct CapturedMessage {
    std::string text;
    std::string caption;
    int icon = 0;   // MessageIcon of gui_shared.h: 0 none, 1 info, 2 warning, 3 error, 4 question
};
// While set, message boxes are recorded into messages and return at once
// (a question answers yesAnswer); null shows them again.
void captureManagerMessages(std::vector<CapturedMessage>* messages, bool yesAnswer = true);

// ---- Progress dialog, for tests of the dialog on its own ----

// What the progress dialog showed: caption, text, and the bar and percentage
// after every step that did not finish.
struct ProgressSeen {
    std::string caption;
    std::string text;
    std::vector<int> barPercents;          // the bar's fraction x 100, rounded
    std::vector<std::string> percentTexts; // the "%d%%" label
};
// While set, every progress dialog records what it shows into seen.
void watchProgressDialogs(ProgressSeen* seen);
// Runs the progress dialog in mode 0 create, 1 export, 2 import, 3 copy,
// 4 maintenance over the main window; returns the step's final value.
int runProgressForMode(int mode, int (*step)(void* context), void* context);
