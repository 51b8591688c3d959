// The copy dialog: the active project copied under the next free id with a
// new key, the copy running in the progress dialog.
#include "manager/gui/dialog_common.h"
#include "manager/project_copy.h"

namespace {

// Adapts the progress dialog's untyped step callback: state is the CopyState built in
// copyFromDialog, and each call runs one step of the copy.
int copyStep(void* state) { return copyProjectStep(*static_cast<CopyState*>(state)); }

// The copy runs step by step in the progress dialog against the live project list. Any result
// other than kStepDone is shown as a failure, with the code both in the message and as the reason
// line. The main window is refreshed only when the copy was made active.
void copyFromDialog(const CopyRequest& request) {
    ManagerApp& app = managerApp();
    CopyState st;
    st.request = request;
    st.list = &app.projects;
    const int v = runProgressDialog(app.window, ProgressMode::Copy, copyStep, &st, request.newId);
    if (v != kStepDone) {
        tellError(managerText(Msg::CopyFailed, uiLanguage(), v), v);
        return;
    }
    if (request.makeActive) refreshMainWindow();
    tellInfo(managerText(request.makeActive ? Msg::CopiedActive : Msg::Copied, uiLanguage(),
                         static_cast<int>(request.newId)));
}

}  // namespace

// The new id is chosen when the dialog is built, so the text can name it. The same id goes into
// the request, and the copy box starts unchecked.
std::unique_ptr<CopyDialog> buildCopyDialog() {
    ManagerApp& app = managerApp();
    auto w = std::make_unique<CopyDialog>();
    w->newId = newProjectId(app.projects);
    DialogFrame f = newDialogFrame(Ui::CopyCaption);
    w->dialog = f.dialog;
    w->text = newLabel(uiText(Ui::CopyText, uiLanguage(), static_cast<int>(app.projects.activeId),
                              static_cast<int>(w->newId)));
    w->makeActive = newCheck(Ui::ActiveAfterCopyCheck, false);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->text), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->makeActive), 0, 1, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    addCancelAndOk(w->dialog, Ui::OkButton, w->cancel, w->ok);
    return w;
}

// The request is read from the widgets before the dialog is destroyed, since the check box goes
// with it. Only OK copies; Cancel or a closed box copies nothing.
void runCopyDialog() {
    std::unique_ptr<CopyDialog> w = buildCopyDialog();
    const int response = runModal(*w, dialogTestHooks().copy);
    CopyRequest request;
    request.sourceId = managerApp().projects.activeId;
    request.newId = w->newId;
    request.makeActive = gtk_toggle_button_get_active(w->makeActive);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response == GTK_RESPONSE_OK) copyFromDialog(request);
}
