// Deletion of the active project: the warning dialog that "I understand"
// unlocks, then the folder deleted and the neighbouring project made active.
#include "manager/gui/dialog_common.h"

std::unique_ptr<WarningDialog> buildDeleteDialog() {
    const ProjectList& list = managerApp().projects;
    const int p = findInProjectList(list, list.activeId);
    const std::string name = p < 0 ? std::string() : displayText(list.entries[static_cast<size_t>(p)].name);
    return newWarningDialog(Ui::DeleteCaption,
                            uiText(Ui::DeleteText, uiLanguage(), static_cast<int>(list.activeId), name.c_str()));
}

void runDeleteDialog() {
    ManagerApp& app = managerApp();
    const uint32_t id = app.projects.activeId;
    // The menu refuses 0000 before this; nothing may ever open the dialog for it.
    if (id == 0) {
        tellError(managerText(Msg::DefaultNotDeletable, uiLanguage()));
        return;
    }
    std::unique_ptr<WarningDialog> w = buildDeleteDialog();
    warningSound();
    const int response = runModal(*w, dialogTestHooks().remove);
    const bool understood = gtk_widget_get_sensitive(w->ok);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response != GTK_RESPONSE_OK || !understood) return;
    // A failed write of the new active id is caught at the next start, which
    // falls back to project 0000 with its warning.
    deleteProject(app.projects, id);
    refreshMainWindow();
    tellInfo(managerText(Msg::Deleted, uiLanguage(), static_cast<int>(id)));
}
