// Export of the active project: the options dialog, the pack built in the
// progress dialog, then the save chooser and the pack moved where the user
// chose. Also the pack file chooser that the import opens with.
#include <cstring>

#include "manager/gui/dialog_common.h"
#include "manager/project_pack.h"

namespace {

// This adapter has the step signature `runProgressDialog` calls, and its state is the
// `ExportState` of `runExportDialog`.
int exportStep(void* state) { return exportProjectStep(*static_cast<ExportState*>(state)); }

// A name typed without an extension gets the pack's, as the filter promises.
std::string withPackExtension(const std::string& path) {
    // Only the part after the last slash is checked for a dot. For example, `/home/a.b/pack`
    // becomes `/home/a.b/pack.kzprj`, while `pack.zip` stays as typed.
    const size_t slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return base.find('.') == std::string::npos ? path + ".kzprj" : path;
}

void savePackFromDialog() {
    const std::optional<std::string> path = choosePackPath(true);
    // A cancelled chooser drops the temporary pack built by the progress run.
    if (!path) {
        discardPack();
        return;
    }
    switch (savePackAs(path->c_str())) {
        case PackSave::Saved:
            tell(managerText(Msg::ExportSaved, uiLanguage()), MessageIcon::Info, ui(Ui::SaveInfoCaption));
            return;
        case PackSave::SourceMissing: tellError(managerText(Msg::ExportSourceOpen, uiLanguage())); return;
        case PackSave::TargetFailed: break;
    }
    // Nothing but this command could ever reach the temporary pack again.
    discardPack();
    tellError(managerText(Msg::ExportTargetOpen, uiLanguage()) + "\n" + displayText(path->c_str()));
}

}  // namespace

// The chooser is built modal-ready with Accept as its default response. The filter pattern matches
// the pack extension in any letter case.
GtkFileChooser* buildPackChooser(bool save) {
    GtkWidget* chooser = gtk_file_chooser_dialog_new(
        ui(save ? Ui::SaveChooserTitle : Ui::OpenChooserTitle).c_str(), managerApp().window,
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, ui(Ui::CancelButton).c_str(),
        GTK_RESPONSE_CANCEL, ui(save ? Ui::SaveButton : Ui::OpenButton).c_str(), GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* c = GTK_FILE_CHOOSER(chooser);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, ui(Ui::PackFilter).c_str());
    gtk_file_filter_add_pattern(filter, "*.[kK][zZ][pP][rR][jJ]");
    gtk_file_chooser_add_filter(c, filter);
    // Local-only files make `gtk_file_chooser_get_filename` return a path on disk.
    gtk_file_chooser_set_local_only(c, TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
    if (save) {
        // Only the save chooser asks before overwriting and proposes a default name that already
        // has the extension.
        gtk_file_chooser_set_do_overwrite_confirmation(c, TRUE);
        gtk_file_chooser_set_current_name(c, (ui(Ui::DefaultPackName) + ".kzprj").c_str());
    }
    return c;
}

// With hooks active the preset path is returned as is, without a chooser and without
// `withPackExtension`. Otherwise a null filename leaves the result empty, which callers treat as a
// cancel.
std::optional<std::string> choosePackPath(bool save) {
    DialogTestHooks& hooks = dialogTestHooks();
    if (hooks.active) return save ? hooks.savePath : hooks.openPath;
    GtkFileChooser* c = buildPackChooser(save);
    std::optional<std::string> path;
    if (gtk_dialog_run(GTK_DIALOG(c)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(c)) {
            // Only save paths get the extension added; an open path is taken as chosen.
            path = save ? withPackExtension(name) : std::string(name);
            g_free(name);
        }
    }
    gtk_widget_destroy(GTK_WIDGET(c));
    return path;
}

std::unique_ptr<ExportDialog> buildExportDialog() {
    auto w = std::make_unique<ExportDialog>();
    DialogFrame f = newDialogFrame(Ui::ExportCaption);
    w->dialog = f.dialog;
    // Both options start unchecked, so by default the pack carries neither saves nor statistics.
    w->saves = newCheck(Ui::ExportSavesCheck, false);
    w->statistics = newCheck(Ui::ExportStatisticsCheck, false);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->saves), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->statistics), 0, 1, 1, 1);
    // Room for the caption, which is wider than the two boxes.
    gtk_widget_set_size_request(GTK_WIDGET(f.grid), 300, -1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    addCancelAndOk(w->dialog, Ui::ExportButton, w->cancel, w->ok);
    return w;
}

void runExportDialog() {
    ManagerApp& app = managerApp();
    std::unique_ptr<ExportDialog> w = buildExportDialog();
    // The boxes are read before the dialog is destroyed, even when the answer is not OK.
    const int response = runModal(*w, dialogTestHooks().exportOptions);
    ExportState st;
    st.request.projectId = app.projects.activeId;
    st.request.saves = gtk_toggle_button_get_active(w->saves);
    st.request.statistics = gtk_toggle_button_get_active(w->statistics);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response != GTK_RESPONSE_OK) return;

    // `st` stays on this frame through the progress run.
    const int v = runProgressDialog(app.window, ProgressMode::Export, exportStep, &st);
    if (v != kStepDone) {
        tellError(managerText(Msg::ExportFailed, uiLanguage(), v), v);
        return;
    }
    // The pack is reported ready before the save chooser asks where it goes.
    tellInfo(managerText(Msg::ExportReady, uiLanguage()));
    savePackFromDialog();
}
