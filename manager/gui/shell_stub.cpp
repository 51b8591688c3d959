// Stand-ins for the manager's shell (state, main window, message boxes and
// progress dialog) so the dialogs build and run before the shell's own files
// are in this branch. Removed when the shell is merged.
#include "manager/gui/gui_shared.h"

// A function-local static, so the one ManagerApp is built on the first call and every later call
// returns that same object.
ManagerApp& managerApp() {
    static ManagerApp app;
    return app;
}

void refreshMainWindow() {
    ManagerApp& app = managerApp();
    // A null info widget, as before the main window exists, makes this do nothing; otherwise only
    // a redraw is queued, to run on the next main-loop pass.
    if (app.info) gtk_widget_queue_draw(app.info);
}

void rebuildMenus() {}

static GtkMessageType messageType(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Info: return GTK_MESSAGE_INFO;
        case MessageIcon::Warning: return GTK_MESSAGE_WARNING;
        case MessageIcon::Error: return GTK_MESSAGE_ERROR;
        case MessageIcon::Question: return GTK_MESSAGE_QUESTION;
        case MessageIcon::None: break;
    }
    // Reached for MessageIcon::None and for any value outside the enumerators, giving a dialog
    // without a standard icon.
    return GTK_MESSAGE_OTHER;
}

void showMessage(GtkWindow* parent, const std::string& text, MessageIcon icon, const std::string& caption) {
    // Passing the text through "%s" keeps any percent sign in it from being read as a format
    // conversion.
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, messageType(icon), GTK_BUTTONS_OK, "%s",
                                            text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

bool askYesNo(GtkWindow* parent, const std::string& text, const std::string& caption) {
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, "%s",
                                            text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
    // Any response other than Yes, including closing the dialog window, counts as No.
    const bool yes = gtk_dialog_run(GTK_DIALOG(box)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(box);
    return yes;
}

// The parent and mode are ignored and no dialog appears: steps run back to back, pending GTK
// events are handled between them so windows keep redrawing, and the first value of 100 or more is
// returned.
int runProgressDialog(GtkWindow*, ProgressMode, int (*step)(void* context), void* context) {
    for (;;) {
        const int v = step(context);
        if (v >= 100) return v;
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
}
