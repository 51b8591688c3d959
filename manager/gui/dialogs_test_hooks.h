// The manager's dialogs as the tests drive them: each dialog's builder and
// the widgets it returns, a driver per dialog that the dialog calls from
// inside its modal loop (to fill fields and press buttons), and preset
// results for the file choosers. The messages the dialogs show are caught by
// captureManagerMessages. The programs never set a hook; with no hook active
// every dialog runs as the user sees it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manager/gui/gui_shared.h"
#include "manager/project_settings.h"

// Create (settingsMode false) or basic settings of the active project (true).
struct CreateDialog {
    GtkDialog* dialog = nullptr;
    bool settingsMode = false;
    uint32_t projectId = 0;     // the new id, or the active project's
    BasicSettings stored;       // settings mode: the settings as opened
    GtkLabel* idText = nullptr;
    GtkLabel* nameLabel = nullptr;
    GtkEntry* name = nullptr;
    GtkLabel* descriptionLabel = nullptr;
    GtkTextView* description = nullptr;
    GtkToggleButton* orbitMoves = nullptr;
    GtkToggleButton* makeActive = nullptr;   // hidden in settings mode
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

struct CopyDialog {
    GtkDialog* dialog = nullptr;
    uint32_t newId = 0;
    GtkLabel* text = nullptr;
    GtkToggleButton* makeActive = nullptr;
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

struct ExportDialog {
    GtkDialog* dialog = nullptr;
    GtkToggleButton* saves = nullptr;
    GtkToggleButton* statistics = nullptr;
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

struct ImportDialog {
    GtkDialog* dialog = nullptr;
    GtkLabel* fileLabel = nullptr;
    GtkEntry* file = nullptr;   // read-only, the chosen pack
    GtkToggleButton* makeActive = nullptr;
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

struct CheckDialog {
    GtkDialog* dialog = nullptr;
    GtkLabel* text = nullptr;
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

// Maintenance and deletion: a warning that "I understand" unlocks.
struct WarningDialog {
    GtkDialog* dialog = nullptr;
    GtkLabel* warning = nullptr;
    GtkLabel* text = nullptr;
    GtkWidget* understand = nullptr;
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

struct EpisodesDialog {
    GtkDialog* dialog = nullptr;
    uint32_t projectId = 0;
    EpisodeEnvironment block[kEpisodeCount] = {};   // the working copy
    int shown = 0;                                   // episode on the controls, 0..9
    GtkLabel* choiceLabel = nullptr;
    GtkComboBox* episode = nullptr;
    GtkToggleButton* textures[7] = {};
    GtkToggleButton* birds[4] = {};
    // Hidden members of the two radio groups, active while a record holds a
    // value no visible radio stands for (the value is then kept).
    GtkToggleButton* textureUnknown = nullptr;
    GtkToggleButton* birdsUnknown = nullptr;
    GtkToggleButton* crater = nullptr;
    GtkToggleButton* nightTextures = nullptr;
    GtkToggleButton* earthquake = nullptr;
    GtkToggleButton* echo = nullptr;
    GtkWidget* save = nullptr;
    GtkWidget* cancel = nullptr;
};

struct SelectDialog {
    GtkDialog* dialog = nullptr;
    GtkLabel* label = nullptr;
    GtkTreeView* list = nullptr;   // one line per project, in list order
    GtkWidget* ok = nullptr;
    GtkWidget* cancel = nullptr;
};

// Builders: the dialog in the current language over the current state,
// not yet shown. The caller destroys w->dialog when it builds one itself.
std::unique_ptr<CreateDialog> buildCreateDialog(bool settingsMode);
std::unique_ptr<CopyDialog> buildCopyDialog();
std::unique_ptr<ExportDialog> buildExportDialog();
std::unique_ptr<ImportDialog> buildImportDialog(const std::string& packPath);
std::unique_ptr<CheckDialog> buildCheckDialog();
std::unique_ptr<WarningDialog> buildMaintenanceDialog();
std::unique_ptr<WarningDialog> buildDeleteDialog();
std::unique_ptr<EpisodesDialog> buildEpisodesDialog();
std::unique_ptr<SelectDialog> buildSelectDialog();
// The save (export) or open (import) chooser of pack files, not yet run.
GtkFileChooser* buildPackChooser(bool save);

// The whole text of a text view (the project description).
std::string textViewText(GtkTextView* view);

template <class W>
using DialogDriver = std::function<void(W&)>;

struct DialogTestHooks {
    // While active: the choosers are not run (their results are the paths
    // below), no sound plays, and a dialog without its driver is answered at
    // once as if closed.
    bool active = false;
    // Each driver runs every time its dialog (re)enters its modal loop.
    DialogDriver<CreateDialog> create;
    DialogDriver<CopyDialog> copy;
    DialogDriver<ExportDialog> exportOptions;
    DialogDriver<ImportDialog> import;
    DialogDriver<CheckDialog> check;
    DialogDriver<WarningDialog> maintenance;
    DialogDriver<WarningDialog> remove;
    DialogDriver<EpisodesDialog> episodes;
    DialogDriver<SelectDialog> select;
    // Chooser results; nullopt is a cancelled chooser.
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    int warningSounds = 0;
    // Modal loops a driver left without pressing a button (answered as closed).
    int unanswered = 0;
};
DialogTestHooks& dialogTestHooks();
