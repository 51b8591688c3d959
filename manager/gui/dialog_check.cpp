// The check of the active project: a question, then the project check with
// the exact file or entry that failed.
#include "manager/gui/dialog_common.h"
#include "manager/project_check.h"

// The question names the active project's id. The 280 px size request gives the unwrapped label a
// fixed minimum width. Cancel and OK come from addCancelAndOk, so OK is the default.
std::unique_ptr<CheckDialog> buildCheckDialog() {
    auto w = std::make_unique<CheckDialog>();
    DialogFrame f = newDialogFrame(Ui::CheckCaption);
    w->dialog = f.dialog;
    w->text = newLabel(uiText(Ui::CheckText, uiLanguage(), static_cast<int>(managerApp().projects.activeId)));
    gtk_widget_set_size_request(GTK_WIDGET(w->text), 280, -1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->text), 0, 0, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    addCancelAndOk(w->dialog, Ui::OkButton, w->cancel, w->ok);
    return w;
}

// The dialog is destroyed before the check runs, so no dialog is left open while the check works
// and its message shows. Only an OK response checks; Cancel or a closed box does nothing.
void runCheckDialog() {
    std::unique_ptr<CheckDialog> w = buildCheckDialog();
    const int response = runModal(*w, dialogTestHooks().check);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response != GTK_RESPONSE_OK) return;
    const uint32_t id = managerApp().projects.activeId;
    std::string message;
    // On success the message names the checked id. On failure the text filled in by the check,
    // naming the failing file or entry, is shown as an error.
    if (checkProjectForManager(id, uiLanguage(), message))
        tellInfo(managerText(Msg::CheckPassed, uiLanguage(), static_cast<int>(id)));
    else
        tell(message, MessageIcon::Error);
}
