// The frame, controls, modal loop and messages every dialog shares.
#include "manager/gui/dialog_common.h"

#include <cstring>

// A function-local static: it is built on first use and shared by every dialog and by tests. Its
// active flag switches the modal loop, and the warning sound, over to test behaviour.
DialogTestHooks& dialogTestHooks() {
    static DialogTestHooks hooks;
    return hooks;
}

int uiLanguage() { return managerApp().language; }
std::string ui(Ui id) { return uiText(id, uiLanguage()); }

// Every dialog is modal, fixed in size and kept off the taskbar. When the main window exists, the
// dialog is tied to it, centred on it and destroyed with it; otherwise it is centred on the
// screen. The grid fills the content area with its own margins.
DialogFrame newDialogFrame(Ui caption) {
    DialogFrame f;
    f.dialog = GTK_DIALOG(gtk_dialog_new());
    GtkWindow* w = GTK_WINDOW(f.dialog);
    gtk_window_set_title(w, ui(caption).c_str());
    gtk_window_set_modal(w, TRUE);
    gtk_window_set_resizable(w, FALSE);
    gtk_window_set_skip_taskbar_hint(w, TRUE);
    if (managerApp().window) {
        gtk_window_set_transient_for(w, managerApp().window);
        gtk_window_set_position(w, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(w, GTK_WIN_POS_CENTER);
    }
    gtk_window_set_destroy_with_parent(w, TRUE);
    f.grid = GTK_GRID(gtk_grid_new());
    gtk_grid_set_row_spacing(f.grid, 8);
    gtk_grid_set_column_spacing(f.grid, 12);
    GtkWidget* g = GTK_WIDGET(f.grid);
    gtk_widget_set_margin_start(g, 18);
    gtk_widget_set_margin_end(g, 18);
    gtk_widget_set_margin_top(g, 16);
    gtk_widget_set_margin_bottom(g, 12);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(f.dialog)), g, TRUE, TRUE, 0);
    return f;
}

// The response is what gtk_dialog_run returns when this button is pressed.
GtkWidget* addDialogButton(GtkDialog* dialog, Ui text, int response) {
    GtkWidget* b = gtk_dialog_add_button(dialog, ui(text).c_str(), response);
    // The texts are plain, never mnemonics ("KZ_LAB" would lose its underscore).
    gtk_button_set_use_underline(GTK_BUTTON(b), FALSE);
    // The button row keeps the same distance from the edges as the grid.
    GtkWidget* row = gtk_widget_get_parent(b);
    // The margins go on the button's parent, the dialog's action area, so every button added
    // afterwards shares them.
    gtk_widget_set_margin_start(row, 12);
    gtk_widget_set_margin_end(row, 12);
    gtk_widget_set_margin_bottom(row, 10);
    return b;
}

// OK is added after Cancel, so it sits at the row's end and answers Enter as the default.
void addCancelAndOk(GtkDialog* dialog, Ui okText, GtkWidget*& cancel, GtkWidget*& ok) {
    cancel = addDialogButton(dialog, Ui::CancelButton, GTK_RESPONSE_CANCEL);
    ok = addDialogButton(dialog, okText, GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(dialog, GTK_RESPONSE_OK);
}

// With widthChars > 0 the label wraps at words, or inside a word too long for a line, and both its
// natural and maximum width are set to widthChars. A value of zero or less leaves the label on one
// unwrapped line.
GtkLabel* newLabel(const std::string& text, int widthChars) {
    GtkLabel* l = GTK_LABEL(gtk_label_new(text.c_str()));
    gtk_label_set_xalign(l, 0.0f);
    gtk_label_set_yalign(l, 0.5f);
    if (widthChars > 0) {
        gtk_label_set_line_wrap(l, TRUE);
        gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD_CHAR);
        gtk_label_set_max_width_chars(l, widthChars);
        gtk_label_set_width_chars(l, widthChars);
    }
    return l;
}

GtkToggleButton* newCheck(Ui text, bool checked) {
    GtkToggleButton* c = GTK_TOGGLE_BUTTON(gtk_check_button_new_with_label(ui(text).c_str()));
    gtk_toggle_button_set_active(c, checked);
    return c;
}

// Invalid byte sequences are replaced by the replacement character, so a name cut inside a
// character still shows.
std::string displayText(const char* bytes) {
    gchar* valid = g_utf8_make_valid(bytes, -1);
    std::string out = valid;
    g_free(valid);
    return out;
}

// The number of bytes of text (of length bytes) that fit in room, cut at a
// character boundary.
static int fittingBytes(const char* text, int length, int room) {
    // A limit already reached or exceeded (room 0 or below) lets nothing in.
    if (room <= 0) return 0;
    if (length <= room) return length;
    const char* p = text;
    const char* end = text + length;
    // Steps one whole character at a time and stops before the first character that would pass
    // room. Example: "aé" is 3 bytes and room is 2. After 'a', next is 1, which is at most 2, so p
    // moves on. After 'é', next is 3, which is more than 2, so the loop stops and the result is 1.
    while (p < end) {
        const char* next = g_utf8_next_char(p);
        if (next - text > room) break;
        p = next;
    }
    return static_cast<int>(p - text);
}

// A length of -1 means the text ends with a NUL. The room is the limit in the handler's data minus
// the entry's current byte count. When everything fits, the default insert goes ahead untouched.
// Otherwise this handler is blocked while only the fitting prefix is inserted, so it does not cut
// that insert again. Stopping the original emission then keeps the full text out. Example: limit
// 10, 9 bytes present, "é" pasted: room 1, fit 0, nothing inserted.
static void onEntryInsert(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer limit) {
    if (length < 0) length = static_cast<gint>(std::strlen(text));
    const int have = static_cast<int>(std::strlen(gtk_entry_get_text(GTK_ENTRY(editable))));
    const int fit = fittingBytes(text, length, GPOINTER_TO_INT(limit) - have);
    if (fit == length) return;
    g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(onEntryInsert), limit);
    if (fit > 0) gtk_editable_insert_text(editable, text, fit, position);
    g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(onEntryInsert), limit);
    g_signal_stop_emission_by_name(editable, "insert-text");
}

// gtk_entry_set_max_length counts characters, not bytes, so it is only a bound. The byte limit is
// kept by the insert-text handler, which carries maxBytes as its user data.
void limitEntryBytes(GtkEntry* entry, int maxBytes) {
    gtk_entry_set_max_length(entry, maxBytes);
    g_signal_connect(entry, "insert-text", G_CALLBACK(onEntryInsert), GINT_TO_POINTER(maxBytes));
}

// Hidden characters are left out (FALSE), so the byte count matches what the user typed.
static std::string bufferText(GtkTextBuffer* buffer) {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string out = text;
    g_free(text);
    return out;
}

// Works like onEntryInsert, but counts the bytes of the whole buffer and inserts the fitting
// prefix at the given location.
static void onBufferInsert(GtkTextBuffer* buffer, GtkTextIter* location, gchar* text, gint length, gpointer limit) {
    if (length < 0) length = static_cast<gint>(std::strlen(text));
    const int have = static_cast<int>(bufferText(buffer).size());
    const int fit = fittingBytes(text, length, GPOINTER_TO_INT(limit) - have);
    if (fit == length) return;
    g_signal_handlers_block_by_func(buffer, reinterpret_cast<gpointer>(onBufferInsert), limit);
    if (fit > 0) gtk_text_buffer_insert(buffer, location, text, fit);
    g_signal_handlers_unblock_by_func(buffer, reinterpret_cast<gpointer>(onBufferInsert), limit);
    g_signal_stop_emission_by_name(buffer, "insert-text");
}

// A text view has no length limit of its own, so the insert-text handler on its buffer is the only
// limit.
void limitTextViewBytes(GtkTextView* view, int maxBytes) {
    g_signal_connect(gtk_text_view_get_buffer(view), "insert-text", G_CALLBACK(onBufferInsert),
                     GINT_TO_POINTER(maxBytes));
}

std::string textViewText(GtkTextView* view) { return bufferText(gtk_text_view_get_buffer(view)); }

// OK is enabled, this button is disabled and the focus moves to OK. Pressing Enter after that
// confirms.
static void onUnderstood(GtkButton*, gpointer data) {
    auto* w = static_cast<WarningDialog*>(data);
    gtk_widget_set_sensitive(w->ok, TRUE);
    gtk_widget_set_sensitive(w->understand, FALSE);
    gtk_widget_grab_focus(w->ok);
}

// OK starts disabled and Cancel is the default, so Enter alone cannot confirm. The click handler
// holds a raw pointer to the returned WarningDialog, so that object must outlive the dialog's
// signals.
std::unique_ptr<WarningDialog> newWarningDialog(Ui caption, const std::string& text) {
    auto w = std::make_unique<WarningDialog>();
    DialogFrame f = newDialogFrame(caption);
    w->dialog = f.dialog;
    w->warning = newLabel("");
    gchar* markup = g_markup_printf_escaped("<big><b>%s</b></big>", ui(Ui::WarningLabel).c_str());
    gtk_label_set_markup(w->warning, markup);
    g_free(markup);
    gtk_label_set_xalign(w->warning, 0.5f);
    w->text = newLabel(text, 60);
    w->understand = gtk_button_new_with_label(ui(Ui::UnderstandButton).c_str());
    gtk_widget_set_halign(w->understand, GTK_ALIGN_CENTER);
    gtk_widget_set_margin_top(w->understand, 4);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->warning), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, GTK_WIDGET(w->text), 0, 1, 1, 1);
    gtk_grid_attach(f.grid, w->understand, 0, 2, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));
    addCancelAndOk(w->dialog, Ui::OkButton, w->cancel, w->ok);
    gtk_widget_set_sensitive(w->ok, FALSE);
    gtk_dialog_set_default_response(w->dialog, GTK_RESPONSE_CANCEL);
    g_signal_connect(w->understand, "clicked", G_CALLBACK(onUnderstood), w.get());
    return w;
}

namespace {

// Lives on runModalOnce's stack. The idle call and the response handler both point at it, and
// answered records whether any response came while the driver ran.
struct DriveCall {
    GtkDialog* dialog;
    const std::function<void()>* drive;
    bool answered = false;
};

void onDrivenResponse(GtkDialog*, gint, gpointer call) { static_cast<DriveCall*>(call)->answered = true; }

// Runs once, inside the dialog's own loop, and is then removed.
gboolean driveInLoop(gpointer data) {
    auto* call = static_cast<DriveCall*>(data);
    if (*call->drive) (*call->drive)();
    // A driver that pressed nothing would leave the test waiting forever.
    if (!call->answered) {
        dialogTestHooks().unanswered += 1;
        // Closing the dialog with a delete response ends gtk_dialog_run, and the miss is counted
        // for the test to check.
        gtk_dialog_response(call->dialog, GTK_RESPONSE_DELETE_EVENT);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

// The handler and the idle call are set up before gtk_dialog_run, so the driver runs while the
// dialog is shown in its loop.
int runModalOnce(GtkDialog* dialog, const std::function<void()>& drive) {
    // Without the dialog hooks, the window's own capture (tests of the main
    // window) may still answer it.
    if (!dialogTestHooks().active) return runModalDialog(dialog);
    DriveCall call{dialog, &drive};
    const gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(onDrivenResponse), &call);
    g_idle_add(driveInLoop, &call);
    const int response = gtk_dialog_run(dialog);
    // Disconnected before returning, because the handler's data is the stack-local call.
    g_signal_handler_disconnect(dialog, handler);
    return response;
}

// With no window given, the message stands over the main window.
void tell(const std::string& text, MessageIcon icon, const std::string& caption, GtkWindow* over) {
    showMessage(over ? over : managerApp().window, text, icon, caption);
}

void tellInfo(const std::string& text) { tell(text, MessageIcon::Info, ui(Ui::InfoCaption)); }

// A code of 0, or a code with no known reason text, gives the text alone. Otherwise the reason
// follows on a second line.
void tellError(const std::string& text, int code) {
    const std::string reason = code ? operationErrorReason(code, uiLanguage()) : std::string();
    tell(reason.empty() ? text : text + "\n" + reason, MessageIcon::Error);
}

// Under the test hooks the sound is only counted. Without a default display nothing plays.
void warningSound() {
    DialogTestHooks& hooks = dialogTestHooks();
    if (hooks.active) {
        hooks.warningSounds += 1;
        return;
    }
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}
