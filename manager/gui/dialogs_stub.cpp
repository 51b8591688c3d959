// Stand-ins for the operation dialogs until their own files join the build:
// each says that the command is not available yet. Weak, so that the real
// dialog_*.cpp definitions replace them; this file goes when they arrive.
#include "manager/gui/gui_shared.h"

namespace {

void notAvailable() {
    const bool czech = managerApp().language != 0;
    showMessage(managerApp().window,
                czech ? "Tato funkce v této verzi zatím není." : "This function is not available in this version yet.",
                MessageIcon::Info, "Info");
}

}  // namespace

__attribute__((weak)) void runCreateDialog(bool) { notAvailable(); }
__attribute__((weak)) void runCopyDialog() { notAvailable(); }
__attribute__((weak)) void runExportDialog() { notAvailable(); }
__attribute__((weak)) void runImportDialog() { notAvailable(); }
__attribute__((weak)) void runCheckDialog() { notAvailable(); }
__attribute__((weak)) void runMaintenanceDialog() { notAvailable(); }
__attribute__((weak)) void runAdvancedSettingsDialog() { notAvailable(); }
__attribute__((weak)) void runSelectDialog() { notAvailable(); }
__attribute__((weak)) void runDeleteDialog() { notAvailable(); }
