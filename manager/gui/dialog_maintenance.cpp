// Maintenance of all projects: the warning dialog, then every project but
// 0000 checked in the progress dialog and each failing one deleted; the
// project list is built again afterwards.
#include "manager/gui/dialog_common.h"
#include "manager/project_check.h"

namespace {

int maintenanceStepOf(void* state) { return maintenanceStep(*static_cast<MaintenanceState*>(state)); }

}  // namespace

std::unique_ptr<WarningDialog> buildMaintenanceDialog() {
    return newWarningDialog(Ui::MaintenanceCaption, ui(Ui::MaintenanceText));
}

void runMaintenanceDialog() {
    ManagerApp& app = managerApp();
    std::unique_ptr<WarningDialog> w = buildMaintenanceDialog();
    warningSound();
    const int response = runModal(*w, dialogTestHooks().maintenance);
    const bool understood = gtk_widget_get_sensitive(w->ok);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response != GTK_RESPONSE_OK || !understood) return;

    MaintenanceState st;
    runProgressDialog(app.window, ProgressMode::Maintenance, maintenanceStepOf, &st);
    tellInfo(managerText(Msg::MaintenanceFinished, uiLanguage(), st.diagnosed, st.ok, st.erased));
    // The active project may have been erased: the list falls back to 0000.
    switch (buildProjectList(app.projects)) {
        case ListBuild::Ok: break;
        case ListBuild::FellBackToDefault:
            tell(managerText(Msg::ActiveMissing, uiLanguage()), MessageIcon::Warning);
            break;
        case ListBuild::Failed: tellError(managerText(Msg::GlobalFilesMissing, uiLanguage())); break;
    }
    refreshMainWindow();
}
