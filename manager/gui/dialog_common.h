// What every dialog of the project operations shares: the dialog frame with
// its grid, labels and buttons in the manager's spacing, the modal loop that
// a test driver can step into, the messages and the warning sound, and the
// result messages of the long operations.
#pragma once
#include <optional>
#include <string>

#include "manager/gui/dialogs_test_hooks.h"
#include "manager/messages.h"

// The language of every text shown now.
int uiLanguage();
std::string ui(Ui id);

// A modal dialog over the main window with the caption, and the grid that
// holds its controls (12 px between columns, 8 px between rows).
struct DialogFrame {
    GtkDialog* dialog = nullptr;
    GtkGrid* grid = nullptr;
};
DialogFrame newDialogFrame(Ui caption);
// A button of the dialog's button row that ends the modal loop with response.
GtkWidget* addDialogButton(GtkDialog* dialog, Ui text, int response);
// Cancel and the dialog's OK button (with its text), OK the default.
void addCancelAndOk(GtkDialog* dialog, Ui okText, GtkWidget*& cancel, GtkWidget*& ok);
// A left-aligned label; wrapped ones break at words within widthChars.
GtkLabel* newLabel(const std::string& text, int widthChars = -1);
// A check box with the text, set as given.
GtkToggleButton* newCheck(Ui text, bool checked);
// A text that is always valid UTF-8 (names read from files may be cut
// inside a character).
std::string displayText(const char* bytes);
// Keeps an entry or a text view at most maxBytes long, cutting what is
// typed or pasted at a character boundary.
void limitEntryBytes(GtkEntry* entry, int maxBytes);
void limitTextViewBytes(GtkTextView* view, int maxBytes);

// A dangerous command's dialog: the warning, the text, and "I understand",
// which enables OK and disables itself. An OK that comes while OK is still
// disabled (a dialog answered without being shown) is not acted on.
std::unique_ptr<WarningDialog> newWarningDialog(Ui caption, const std::string& text);

// One run of the dialog's modal loop; with a driver (tests) the driver runs
// inside the loop. Returns the response.
int runModalOnce(GtkDialog* dialog, const std::function<void()>& drive);
template <class W>
int runModal(W& w, const DialogDriver<W>& driver) {
    if (!driver) return runModalOnce(w.dialog, {});
    return runModalOnce(w.dialog, [&] { driver(w); });
}

// The messages of the dialogs, over the main window or over the dialog that asks.
void tell(const std::string& text, MessageIcon icon, const std::string& caption = {}, GtkWindow* over = nullptr);
void tellInfo(const std::string& text);
// An error message; for a code of our own a second line says why.
void tellError(const std::string& text, int code = 0);
// Runs the pack chooser (save for an export, open for an import); the chosen
// file's path, or nothing when the user cancelled.
std::optional<std::string> choosePackPath(bool save);

// The system's warning sound, played as a dangerous dialog opens.
void warningSound();
