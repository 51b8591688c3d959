// The manager's start-up in its fixed order, the watch for later starts that
// ask this window to come to the front, the message boxes (with the capture
// that lets tests read them instead of clicking them away) and the program's
// run from start to exit.
// Not here: the main window's contents and menus (main_window.cpp).
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/first_start.h"
#include "common/paths.h"
#include "common/project.h"
#include "common/random.h"
#include "manager/gui/gui_shared.h"
#include "manager/gui/manager_gui.h"
#include "manager/messages.h"
#include "platform/files.h"

namespace {

ManagerApp app;
bool displayOpen = false;
std::vector<CapturedMessage>* captured = nullptr;
bool capturedAnswer = true;
guint raiseWatch = 0;

// How often the window looks for a later start's request to come forward.
constexpr guint kRaiseWatchMs = 100;

// The theme's picture of each kind of message; GTK's own message box no
// longer shows one, and the user is to see at a glance an error from a
// notice.
const char* iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Info: return "dialog-information";
    case MessageIcon::Warning: return "dialog-warning";
    case MessageIcon::Error: return "dialog-error";
    case MessageIcon::Question: return "dialog-question";
    case MessageIcon::None: break;
    }
    return nullptr;
}

// Shows a box and waits for its answer; without a display the text goes to
// standard error and the answer is yes.
bool messageBox(GtkWindow* parent, const std::string& text, MessageIcon icon, const std::string& caption,
                bool question) {
    if (captured) {
        captured->push_back(CapturedMessage{text, caption, static_cast<int>(icon)});
        return capturedAnswer;
    }
    if (!displayOpen) {
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
        return true;
    }
    if (!parent && app.window && gtk_widget_get_visible(GTK_WIDGET(app.window))) parent = app.window;
    const auto flags = static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT);
    GtkWidget* box = question ? gtk_dialog_new_with_buttons(caption.c_str(), parent, flags, "_Yes", GTK_RESPONSE_YES,
                                                            "_No", GTK_RESPONSE_NO, nullptr)
                              : gtk_dialog_new_with_buttons(caption.c_str(), parent, flags, "OK", GTK_RESPONSE_OK,
                                                            nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(box), question ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    gtk_window_set_resizable(GTK_WINDOW(box), FALSE);
    gtk_window_set_position(GTK_WINDOW(box), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    // Start-up messages have no window to stand on; they must not hide behind others.
    if (!parent) gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
    gtk_container_set_border_width(GTK_CONTAINER(row), 16);
    if (const char* name = iconName(icon))
        gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG), FALSE, FALSE, 0);
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_selectable(GTK_LABEL(label), TRUE);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(box))), row, TRUE, TRUE, 0);
    gtk_widget_show_all(box);
    // A selectable label takes the focus and selects its text; the button keeps it.
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), question ? GTK_RESPONSE_YES
                                                                                       : GTK_RESPONSE_OK));
    const int answer = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return answer == GTK_RESPONSE_YES || answer == GTK_RESPONSE_OK;
}

gboolean watchRaiseRequests(gpointer) {
    if (plat::takeRaiseRequest(app.lock) && app.window) {
        app.raiseCount += 1;
        gtk_window_deiconify(app.window);
        gtk_widget_show(GTK_WIDGET(app.window));
        gtk_window_present(app.window);
    }
    return G_SOURCE_CONTINUE;
}

void showStartMessage(Msg id) { showMessage(nullptr, managerText(id, app.language), MessageIcon::Error); }

// Step 1: only the language byte of the game's settings file is read.
bool readLanguage() {
    plat::File f = plat::openRead(kSettingsFile);
    if (!f.isOpen()) {
        // An installation the game has not started yet has no settings
        // file: the desktop's locale gives the language, as it does for the
        // game's first start. A settings file lost after that is an error.
        if (!installationNeverStarted()) return false;
        app.language = languageOfLocale(desktopLocale());
        return true;
    }
    uint8_t language = 0;
    plat::readBytes(f, &language, 1);
    app.language = language;
    return true;
}

// Step 5: the active project file, the key tables and the project list.
ManagerStart readGlobalProjectFiles() {
    uint32_t activeId = 0;
    if (!readActiveProjectId(activeId) || !readKeyMaterial(kTemplateKeyFile, app.keys)) {
        showStartMessage(Msg::GlobalFilesMissing);
        return ManagerStart::NoGlobalFiles;
    }
    switch (buildProjectList(app.projects)) {
    case ListBuild::Ok:
        return ManagerStart::Running;
    case ListBuild::FellBackToDefault:
        showMessage(nullptr, managerText(Msg::ActiveMissing, app.language), MessageIcon::Warning);
        return ManagerStart::Running;
    case ListBuild::Failed:
        break;
    }
    showStartMessage(Msg::GlobalFilesMissing);
    return ManagerStart::NoGlobalFiles;
}

}  // namespace

ManagerApp& managerApp() { return app; }

void showMessage(GtkWindow* parent, const std::string& text, MessageIcon icon, const std::string& caption) {
    messageBox(parent, text, icon, caption, false);
}

bool askYesNo(GtkWindow* parent, const std::string& text, const std::string& caption) {
    return messageBox(parent, text, MessageIcon::Question, caption, true);
}

namespace {

// The texts a dialog shows, its buttons left out.
void collectLabelTexts(GtkWidget* widget, std::string& out) {
    if (GTK_IS_BUTTON(widget)) return;
    if (GTK_IS_LABEL(widget)) {
        if (!out.empty()) out += "\n";
        out += gtk_label_get_text(GTK_LABEL(widget));
    } else if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        std::vector<GtkWidget*> ordered;
        for (GList* c = children; c; c = c->next) ordered.push_back(GTK_WIDGET(c->data));
        g_list_free(children);
        // A grid lists its cells last placed first; read them row by row.
        if (GTK_IS_GRID(widget)) {
            auto cell = [widget](GtkWidget* child) {
                int top = 0, left = 0;
                gtk_container_child_get(GTK_CONTAINER(widget), child, "top-attach", &top, "left-attach", &left,
                                        nullptr);
                return std::pair<int, int>(top, left);
            };
            std::stable_sort(ordered.begin(), ordered.end(),
                             [&](GtkWidget* a, GtkWidget* b) { return cell(a) < cell(b); });
        }
        for (GtkWidget* child : ordered) collectLabelTexts(child, out);
    }
}

}  // namespace

int runModalDialog(GtkDialog* dialog) {
    if (captured) {
        CapturedMessage seen;
        const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
        seen.caption = title ? title : "";
        collectLabelTexts(gtk_dialog_get_content_area(dialog), seen.text);
        captured->push_back(seen);
        return capturedAnswer ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL;
    }
    return gtk_dialog_run(dialog);
}

void captureManagerMessages(std::vector<CapturedMessage>* messages, bool yesAnswer) {
    captured = messages;
    capturedAnswer = yesAnswer;
}

bool openManagerDisplay() {
    // The window's class names the program, so the desktop ties the window
    // to the manager's menu entry (kzlab-manager.desktop).
    if (!g_get_prgname()) g_set_prgname("kzlab-manager");
    if (!displayOpen) displayOpen = gtk_init_check(nullptr, nullptr);
    return displayOpen;
}

ManagerStart startManager() {
    if (!readLanguage()) {
        showStartMessage(Msg::SettingsMissing);
        return ManagerStart::NoSettings;
    }
    if (plat::instanceRunning(kGameName)) {
        showStartMessage(Msg::GameRunning);
        return ManagerStart::GameRunning;
    }
    if (!plat::claimInstance(kManagerName, app.lock)) {
        plat::sendRaiseRequest(kManagerName);
        return ManagerStart::RaisedOther;
    }
    // The game claims its own name before it probes ours; probing again now
    // that ours is held means that of two programs started together at
    // least one sees the other.
    if (plat::instanceRunning(kGameName)) {
        plat::releaseInstance(app.lock);
        showStartMessage(Msg::GameRunning);
        return ManagerStart::GameRunning;
    }
    const ManagerStart files = readGlobalProjectFiles();
    if (files != ManagerStart::Running) {
        plat::releaseInstance(app.lock);
        return files;
    }
    app.infoShown = true;
    if (!displayOpen || !createMainWindow()) {
        app.infoShown = false;
        plat::releaseInstance(app.lock);
        return ManagerStart::NoWindow;
    }
    seedRandomFromClock();
    refreshMainWindow();
    raiseWatch = g_timeout_add(kRaiseWatchMs, watchRaiseRequests, nullptr);
    return ManagerStart::Running;
}

void runManagerLoop() {
    if (app.window) gtk_main();
}

void stopManager() {
    if (raiseWatch) g_source_remove(raiseWatch);
    raiseWatch = 0;
    if (app.window) gtk_widget_destroy(GTK_WIDGET(app.window));
    plat::releaseInstance(app.lock);
    app = ManagerApp();
}

void pumpManagerEvents(int ms) {
    const uint32_t end = plat::millisecondsNow() + static_cast<uint32_t>(ms);
    do {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        plat::sleepMilliseconds(1);
    } while (static_cast<int32_t>(end - plat::millisecondsNow()) > 0);
}

uint8_t managerLanguage() { return app.language; }
int managerRaiseCount() { return app.raiseCount; }

int runManager(int, char**) {
    if (!plat::enterProgramFolder()) {
        std::fprintf(stderr, "kzlab-manager: cannot enter the folder of the program\n");
        return 1;
    }
    // Without a display the messages still reach standard error and a
    // later start still raises a running manager; only the window fails.
    openManagerDisplay();
    switch (startManager()) {
    case ManagerStart::Running:
        runManagerLoop();
        stopManager();
        return 0;
    case ManagerStart::RaisedOther:
        return 0;
    case ManagerStart::NoWindow:
        std::fprintf(stderr, "kzlab-manager: cannot open the window (no display?)\n");
        return 1;
    case ManagerStart::NoSettings:
    case ManagerStart::GameRunning:
    case ManagerStart::NoGlobalFiles:
        break;
    }
    return 1;
}
