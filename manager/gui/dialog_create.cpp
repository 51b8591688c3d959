// The project dialog in its two modes: creating a new project (then the
// creation runs in the progress dialog) and the basic settings of the active
// project (name, description, movement option).
#include <algorithm>
#include <cstring>

#include "common/project.h"
#include "manager/gui/dialog_common.h"
#include "manager/progress.h"
#include "manager/project_create.h"

namespace {

// Changing the movement option empties the saves and level locks; the user
// hears it as soon as the box leaves the stored state.
void onOrbitToggled(GtkToggleButton* button, gpointer data) {
    // This handler is connected only in settings mode, so `stored` holds the values read when the
    // dialog opened. Toggling back to the stored state stays silent. Each new move away from it
    // shows the notice again, parented to the dialog.
    auto* w = static_cast<CreateDialog*>(data);
    if (static_cast<bool>(gtk_toggle_button_get_active(button)) != w->stored.orbitMovesAllowed)
        tell(managerText(Msg::MovementChangeNotice, uiLanguage()), MessageIcon::Info, ui(Ui::InfoCaption),
             GTK_WINDOW(w->dialog));
}

// This adapter has the `void*` step signature that `runProgressDialog` calls. Within this file it
// is only passed by `createProjectFromDialog`, whose `CreateState` it receives.
int createStep(void* state) { return createProjectStep(*static_cast<CreateState*>(state)); }

void createProjectFromDialog(const CreateRequest& request) {
    ManagerApp& app = managerApp();
    // The state lives on this frame for the whole progress run, so the pointer handed to
    // `runProgressDialog` stays valid until that call returns.
    CreateState st;
    st.request = request;
    const int v = runProgressDialog(app.window, ProgressMode::Create, createStep, &st, request.id);
    const int id = static_cast<int>(request.id);
    // Any result other than `kStepDone` is a failure, and its value is shown beside the id. The
    // in-memory project list is then left untouched.
    if (v != kStepDone) {
        tellError(managerText(Msg::CreateFailed, uiLanguage(), id, v));
        return;
    }
    // The new id joins the in-memory list only after a finished creation. The main window is
    // redrawn only when the new project became the active one.
    addToProjectList(app.projects, request.id, request.makeActive, request.name.c_str());
    if (request.makeActive) refreshMainWindow();
    tellInfo(managerText(request.makeActive ? Msg::CreatedActive : Msg::Created, uiLanguage(), id));
}

// This is called only from the settings mode of `runCreateDialog`, where `id` is the active
// project's. The list entry and the active descriptor are reloaded whatever the result, before the
// message for that result is shown.
void saveSettingsFromDialog(uint32_t id, const BasicSettings& settings) {
    ManagerApp& app = managerApp();
    const SettingsResult result = saveBasicSettings(id, settings);
    // Whatever was written before a failure stays, so the window shows the files.
    const int p = findInProjectList(app.projects, id);
    // The entry's name is a fixed buffer. It is zeroed first, then receives at most
    // `kProjectNameSize` bytes of the name read back from disk. A longer name keeps only its first
    // `kProjectNameSize` bytes, and a shorter one is followed by zeros.
    if (p >= 0) {
        ProjectListEntry& e = app.projects.entries[static_cast<size_t>(p)];
        std::memset(e.name, 0, sizeof e.name);
        const std::string name = readProjectName(id);
        std::memcpy(e.name, name.data(), std::min(name.size(), static_cast<size_t>(kProjectNameSize)));
    }
    // The descriptor is reset before it is read again, so fields a failed read leaves alone do not
    // carry over old values into the refreshed window.
    app.projects.active = ProjectDescriptor();
    readProjectDescriptor(id, app.projects.active);
    refreshMainWindow();
    const int shownId = static_cast<int>(id);
    switch (result) {
        case SettingsResult::Saved: tellInfo(managerText(Msg::SettingsSaved, uiLanguage(), shownId)); break;
        case SettingsResult::EmptyName: tell(managerText(Msg::NameEmpty, uiLanguage()), MessageIcon::Error); break;
        case SettingsResult::MovementLocked:
            tellError(managerText(Msg::MovementLocked, uiLanguage(), shownId));
            break;
        case SettingsResult::WriteFailed: tellError(managerText(Msg::SettingsFailed, uiLanguage(), shownId)); break;
    }
}

}  // namespace

// In settings mode the dialog edits the active project and returns `nullptr` before any widget
// exists when its settings cannot be read. In create mode the id comes from `newProjectId`. The
// toggled handler gets the raw `w.get()`, so the returned object must outlive the dialog widget.
std::unique_ptr<CreateDialog> buildCreateDialog(bool settingsMode) {
    ManagerApp& app = managerApp();
    auto w = std::make_unique<CreateDialog>();
    w->settingsMode = settingsMode;
    if (settingsMode) {
        w->projectId = app.projects.activeId;
        if (!readBasicSettings(w->projectId, w->stored)) return nullptr;
    } else {
        w->projectId = newProjectId(app.projects);
    }
    DialogFrame f = newDialogFrame(settingsMode ? Ui::SettingsCaption : Ui::CreateCaption);
    w->dialog = f.dialog;
    w->idText = newLabel(uiText(Ui::ProjectIdText, uiLanguage(), static_cast<int>(w->projectId)));
    gtk_grid_attach(f.grid, GTK_WIDGET(w->idText), 0, 0, 2, 1);

    w->nameLabel = newLabel(ui(Ui::NameLabel));
    w->name = GTK_ENTRY(gtk_entry_new());
    // Two extra characters give a name of the full byte limit some room in the field.
    gtk_entry_set_width_chars(w->name, kProjectNameSize + 2);
    // Enter in the name field presses the dialog's default button.
    gtk_entry_set_activates_default(w->name, TRUE);
    gtk_widget_set_hexpand(GTK_WIDGET(w->name), TRUE);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->nameLabel), 0, 1, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->name), 1, 1, 1, 1);

    w->descriptionLabel = newLabel(ui(Ui::DescriptionLabel));
    gtk_widget_set_valign(GTK_WIDGET(w->descriptionLabel), GTK_ALIGN_START);
    gtk_widget_set_margin_top(GTK_WIDGET(w->descriptionLabel), 4);
    w->description = GTK_TEXT_VIEW(gtk_text_view_new());
    gtk_text_view_set_wrap_mode(w->description, GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_left_margin(w->description, 4);
    gtk_text_view_set_right_margin(w->description, 4);
    gtk_text_view_set_top_margin(w->description, 4);
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    // Word wrap makes horizontal scrolling unnecessary, so only the vertical bar may appear.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    gtk_widget_set_size_request(scroll, 400, 140);
    gtk_container_add(GTK_CONTAINER(scroll), GTK_WIDGET(w->description));
    gtk_grid_attach(f.grid, GTK_WIDGET(w->descriptionLabel), 0, 2, 1, 1);
    gtk_grid_attach(f.grid, scroll, 1, 2, 1, 1);

    // A new project starts with the option on; in settings mode the box mirrors the stored value.
    w->orbitMoves = newCheck(Ui::OrbitMovesCheck, settingsMode ? w->stored.orbitMovesAllowed : true);
    // The box exists in both modes so `runCreateDialog` can always read it. Settings mode only
    // hides it.
    w->makeActive = newCheck(Ui::ActiveAfterCreateCheck, true);
    gtk_widget_set_margin_top(GTK_WIDGET(w->orbitMoves), 4);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->orbitMoves), 1, 3, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->makeActive), 1, 4, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));

    if (settingsMode) {
        const std::string name = displayText(w->stored.name.c_str());
        const std::string description = displayText(w->stored.description.c_str());
        gtk_entry_set_text(w->name, name.c_str());
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(w->description), description.c_str(), -1);
        // This is hidden only after the grid's `show_all`, which would otherwise show it again.
        gtk_widget_hide(GTK_WIDGET(w->makeActive));
        // The option is part of every locked level's solution: it stays while one is playable.
        gtk_widget_set_sensitive(GTK_WIDGET(w->orbitMoves), movementOptionChangeable(w->projectId));
        // The handler is connected after the box got its initial state, so that setting does not
        // raise the notice.
        g_signal_connect(w->orbitMoves, "toggled", G_CALLBACK(onOrbitToggled), w.get());
    }
    limitEntryBytes(w->name, kProjectNameSize);
    limitTextViewBytes(w->description, kDescriptionSize);

    // `addCancelAndOk` fills `w->cancel` and `w->ok`.
    addCancelAndOk(w->dialog, settingsMode ? Ui::SaveButton : Ui::CreateButton, w->cancel, w->ok);
    return w;
}

void runCreateDialog(bool settingsMode) {
    std::unique_ptr<CreateDialog> w = buildCreateDialog(settingsMode);
    // Only settings mode can return `nullptr`, hence the message with the active id.
    if (!w) {
        tellError(managerText(Msg::SettingsFailed, uiLanguage(), static_cast<int>(managerApp().projects.activeId)));
        return;
    }
    BasicSettings taken;
    bool makeActive = false;
    // The modal loop is re-entered until a non-empty name is given or the dialog is answered with
    // anything but OK.
    for (;;) {
        if (runModal(*w, dialogTestHooks().create) != GTK_RESPONSE_OK) {
            gtk_widget_destroy(GTK_WIDGET(w->dialog));
            return;
        }
        taken.name = gtk_entry_get_text(w->name);
        // Only emptiness is checked; a name of spaces passes.
        if (!taken.name.empty()) break;
        tell(managerText(Msg::NameEmpty, uiLanguage()), MessageIcon::Error, {}, GTK_WINDOW(w->dialog));
        // A dialog answered without being shown (messages captured) would
        // only be answered the same way again.
        if (!gtk_widget_get_visible(GTK_WIDGET(w->dialog))) {
            gtk_widget_destroy(GTK_WIDGET(w->dialog));
            return;
        }
    }
    // The remaining fields are read only once the name is accepted, and before the widgets are
    // destroyed.
    taken.description = textViewText(w->description);
    taken.orbitMovesAllowed = gtk_toggle_button_get_active(w->orbitMoves);
    makeActive = gtk_toggle_button_get_active(w->makeActive);
    const uint32_t id = w->projectId;
    // The form is gone before the save or the progress dialog runs, so later messages have the
    // main window as parent.
    gtk_widget_destroy(GTK_WIDGET(w->dialog));

    if (settingsMode) {
        saveSettingsFromDialog(id, taken);
        return;
    }
    CreateRequest request;
    request.id = id;
    request.name = taken.name;
    request.description = taken.description;
    request.orbitMovesAllowed = taken.orbitMovesAllowed;
    request.makeActive = makeActive;
    createProjectFromDialog(request);
}
