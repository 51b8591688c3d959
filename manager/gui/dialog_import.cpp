// Import of a pack as a new project: the open chooser, the import dialog with
// the chosen file, then the import in the progress dialog.
#include "manager/gui/dialog_common.h"
#include "manager/project_pack.h"

namespace {

// This adapter has the step signature `runProgressDialog` calls, with the `ImportState` of
// `runImportDialog`.
int importStep(void* state) { return importProjectStep(*static_cast<ImportState*>(state)); }

}  // namespace

// The path is converted for display with `g_filename_display_name` and shown in an entry that can
// neither be edited nor focused. Making the import active starts unchecked.
std::unique_ptr<ImportDialog> buildImportDialog(const std::string& packPath) {
    auto w = std::make_unique<ImportDialog>();
    DialogFrame f = newDialogFrame(Ui::ImportCaption);
    w->dialog = f.dialog;
    w->fileLabel = newLabel(ui(Ui::FileLabel));
    w->file = GTK_ENTRY(gtk_entry_new());
    gchar* shown = g_filename_display_name(packPath.c_str());
    gtk_entry_set_text(w->file, shown);
    g_free(shown);
    gtk_editable_set_editable(GTK_EDITABLE(w->file), FALSE);
    gtk_widget_set_can_focus(GTK_WIDGET(w->file), FALSE);
    gtk_entry_set_width_chars(w->file, 48);
    gtk_widget_set_hexpand(GTK_WIDGET(w->file), TRUE);
    w->makeActive = newCheck(Ui::ActiveAfterImportCheck, false);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->fileLabel), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->file), 1, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->makeActive), 1, 1, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    addCancelAndOk(w->dialog, Ui::ImportButton, w->cancel, w->ok);
    return w;
}

void runImportDialog() {
    ManagerApp& app = managerApp();
    const std::optional<std::string> path = choosePackPath(false);
    // A cancelled chooser returns before any pack is opened.
    if (!path) return;
    // The pack stays open from here to the end of the import (or Cancel).
    ImportState st;
    if (!openImportPack(st, path->c_str())) {
        tellError(managerText(Msg::ImportSourceMissing, uiLanguage()));
        return;
    }
    // The new id is fixed before the dialog is shown and is used again by the progress dialog and
    // the final message.
    st.newId = newProjectId(app.projects);
    std::unique_ptr<ImportDialog> w = buildImportDialog(*path);
    const int response = runModal(*w, dialogTestHooks().import);
    st.makeActive = gtk_toggle_button_get_active(w->makeActive);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    // A cancelled dialog still closes the pack that was opened above.
    if (response != GTK_RESPONSE_OK) {
        plat::closeFile(st.pack);
        return;
    }
    // The list is handed to the import only once the user has confirmed.
    st.list = &app.projects;
    const int v = runProgressDialog(app.window, ProgressMode::Import, importStep, &st, st.newId);
    // The pack is closed whatever the import returned, before the result is reported.
    plat::closeFile(st.pack);
    if (v != kStepDone) {
        tellError(managerText(Msg::ImportFailed, uiLanguage(), v), v);
        return;
    }
    refreshMainWindow();
    tellInfo(managerText(st.makeActive ? Msg::ImportedActive : Msg::Imported, uiLanguage(),
                         static_cast<int>(st.newId)));
}
