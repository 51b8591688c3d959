// What the manager's window files share (GTK types allowed; only files of
// manager/gui/ include this). The main window and start-up live in
// app.cpp / main_window.cpp / progress_dialog.cpp; each dialog of the
// project operations in a dialog_*.cpp file of its own.
#pragma once
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "common/scramble.h"
#include "manager/project_list.h"
#include "platform/system.h"

// Program-wide state of the manager window: the language (0 English, else
// Czech), the project list with the active project, the main window.
struct ManagerApp {
    uint8_t language = 0;
    ProjectList projects;
    GtkWindow* window = nullptr;
    GtkWidget* info = nullptr;   // the area that shows the seven information lines
    bool infoShown = false;
    GtkWidget* menuBar = nullptr;
    KeyMaterial keys;                // the installation's key tables
    plat::InstanceLock lock;         // the manager's instance name, held while it runs
    int raiseCount = 0;              // raise requests of later starts handled
};
ManagerApp& managerApp();

// ---- Main window (main_window.cpp) ----
// Re-reads the active project's descriptor and redraws the information
// lines; every dialog that changes the active project or its data calls it.
void refreshMainWindow();
// Rebuilds the menu bar in the current language.
void rebuildMenus();
// Makes the main window (800 x 600, centred, titled, with its icon, menu bar
// and information area) and shows it; false when it cannot be made.
bool createMainWindow();
// An installation picture (backslash path) as a pixbuf, or null when it
// cannot be loaded; the caller owns the reference.
GdkPixbuf* loadInstallationPicture(const char* path);

// ---- Messages (app.cpp) ----
enum class MessageIcon : uint8_t { None, Info, Warning, Error, Question };
// A modal message over the main window (or parent); caption may be empty.
void showMessage(GtkWindow* parent, const std::string& text, MessageIcon icon, const std::string& caption = {});
// A Yes/No question; true for Yes.
bool askYesNo(GtkWindow* parent, const std::string& text, const std::string& caption = {});
// Runs a dialog modally and returns its response. While a test captures the
// messages, the dialog is recorded as one (its caption, and the texts of its
// labels one a line, its buttons left out) and answered at once: GTK_RESPONSE_OK for a yes answer,
// GTK_RESPONSE_CANCEL otherwise.
int runModalDialog(GtkDialog* dialog);

// ---- Progress dialog (progress_dialog.cpp) ----
// The five long operations the progress dialog runs step by step.
enum class ProgressMode : uint8_t { Create, Copy, Export, Import, Maintenance };
// Runs step() from a 1 ms GLib timer inside a modal progress dialog whose
// bar and "%d%%" label follow the value it returns (1..99), until it returns
// 100 or more; returns that final value. The window keeps responding. When
// a create, import or copy ends with a code above 101, the new project's
// half-made folder is deleted (never a project of the list).
// The new project is the list's next free id, the id a creation, import or
// copy takes; the create mode's text names it.
int runProgressDialog(GtkWindow* parent, ProgressMode mode, int (*step)(void* context), void* context);
// The same with the new project's id named by the caller.
int runProgressDialog(GtkWindow* parent, ProgressMode mode, int (*step)(void* context), void* context,
                      uint32_t newProjectId);

// ---- Dialogs (dialog_*.cpp): each modal over the main window ----
void runCreateDialog(bool settingsMode);   // create a project, or its basic settings
void runCopyDialog();
void runExportDialog();
void runImportDialog();
void runCheckDialog();
void runMaintenanceDialog();
void runAdvancedSettingsDialog();
void runSelectDialog();
void runDeleteDialog();   // project 0000 is refused by the menu before this
void runAboutDialog();
