// The About box: the program's title and version.
#include "manager/gui/dialog_common.h"

// Builds the About box on the shared dialog frame. The title is set through escaped markup, so
// characters such as '<' or '&' in the translated text show as written, in big bold type. The
// title and version lines are centred, with 24 px of margin beside the title, and a single OK
// button is the default answer. The caller owns the result and must destroy its dialog.
std::unique_ptr<AboutDialog> buildAboutDialog() {
    auto w = std::make_unique<AboutDialog>();
    DialogFrame f = newDialogFrame(Ui::AboutCaption);
    w->dialog = f.dialog;
    w->title = newLabel("");
    gchar* markup = g_markup_printf_escaped("<big><b>%s</b></big>", ui(Ui::AboutTitle).c_str());
    gtk_label_set_markup(w->title, markup);
    g_free(markup);
    w->version = newLabel(ui(Ui::AboutVersion));
    for (GtkLabel* l : {w->title, w->version}) gtk_label_set_xalign(l, 0.5f);
    gtk_widget_set_margin_start(GTK_WIDGET(w->title), 24);
    gtk_widget_set_margin_end(GTK_WIDGET(w->title), 24);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->title), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->version), 0, 1, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    w->ok = addDialogButton(w->dialog, Ui::OkButton, GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(w->dialog, GTK_RESPONSE_OK);
    return w;
}

// A test driver in the dialog hooks may answer the box inside the modal loop. The response is
// ignored, and the dialog is destroyed either way.
void runAboutDialog() {
    std::unique_ptr<AboutDialog> w = buildAboutDialog();
    runModal(*w, dialogTestHooks().about);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
}
