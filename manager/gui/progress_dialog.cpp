// The progress dialog of the long operations (create, export, import, copy,
// maintenance): a small modal window whose bar and percentage follow a step
// function called from a 1 ms timer, until the step reports the end.
// A failed create, import or copy leaves no half-made project behind.
// Not here: what the steps do (manager/project_*.cpp) or the result
// messages, which the dialog of each operation shows after this returns.
#include <cmath>
#include <cstdio>

#include "manager/gui/gui_shared.h"
#include "manager/gui/manager_gui.h"
#include "manager/messages.h"
#include "manager/progress.h"

namespace {

struct ModeTexts {
    ProgressMode mode;
    const char* captionEnglish;
    const char* captionCzech;
    Msg text;
};

// In the order of the mode numbers 0..4.
const ModeTexts kModes[] = {
    {ProgressMode::Create, "Project creating", "Vytváření projektu", Msg::ProgressCreate},
    {ProgressMode::Export, "Project export file build", "Vytváření exportního souboru projektu", Msg::ProgressExport},
    {ProgressMode::Import, "Creating of new project from import", "Vytváření nového projektu z importu",
     Msg::ProgressImport},
    {ProgressMode::Copy, "Creating copy of project", "Vytváření kopie projektu", Msg::ProgressCopy},
    {ProgressMode::Maintenance, "Maintenance projects", "Údržba projektů", Msg::ProgressMaintenance},
};

constexpr guint kTickMs = 1;
constexpr int kDialogWidth = 440;

ProgressSeen* watcher = nullptr;

struct ProgressRun {
    int (*step)(void*) = nullptr;
    void* context = nullptr;
    GtkProgressBar* bar = nullptr;
    GtkLabel* percent = nullptr;
    GMainLoop* loop = nullptr;
    int result = 0;
};

void showProgress(ProgressRun& run, int value) {
    gtk_progress_bar_set_fraction(run.bar, value / 100.0);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", value);
    gtk_label_set_text(run.percent, text);
    if (watcher) {
        watcher->barPercents.push_back(static_cast<int>(std::lround(gtk_progress_bar_get_fraction(run.bar) * 100)));
        watcher->percentTexts.push_back(gtk_label_get_text(run.percent));
    }
}

gboolean tick(gpointer data) {
    ProgressRun& run = *static_cast<ProgressRun*>(data);
    const int v = run.step(run.context);
    if (v < kStepDone) {
        showProgress(run, v);
        return G_SOURCE_CONTINUE;
    }
    run.result = v;
    g_main_loop_quit(run.loop);
    return G_SOURCE_REMOVE;
}

// Create, import and copy make the folder of a new project; after a failure
// past its making (codes above 101) the half-made folder goes again. A
// project of the list is never touched.
void removeHalfMadeProject(ProgressMode mode, int result, uint32_t newProjectId) {
    const bool makesProject = mode == ProgressMode::Create || mode == ProgressMode::Import || mode == ProgressMode::Copy;
    if (!makesProject || result <= kStepFolderFailed) return;
    if (findInProjectList(managerApp().projects, newProjectId) >= 0) return;
    deleteProjectFolder(newProjectId);
}

// The operation cannot be stopped halfway: the window does not close.
gboolean refuseClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

}  // namespace

int runProgressDialog(GtkWindow* parent, ProgressMode mode, int (*step)(void* context), void* context,
                      uint32_t newProjectId) {
    const uint8_t language = managerApp().language;
    const ModeTexts* texts = &kModes[0];
    for (const ModeTexts& m : kModes)
        if (m.mode == mode) texts = &m;
    const std::string caption = language ? texts->captionCzech : texts->captionEnglish;
    const std::string text = managerText(texts->text, language, static_cast<int>(newProjectId));

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), caption.c_str());
    if (parent) gtk_window_set_transient_for(GTK_WINDOW(window), parent);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_deletable(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_position(GTK_WINDOW(window), parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_widget_set_size_request(window, kDialogWidth, -1);
    g_signal_connect(window, "delete-event", G_CALLBACK(refuseClose), nullptr);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_container_set_border_width(GTK_CONTAINER(box), 18);
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
    GtkWidget* bar = gtk_progress_bar_new();
    gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
    GtkWidget* percent = gtk_label_new("0%");
    gtk_box_pack_start(GTK_BOX(box), percent, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    gtk_widget_show_all(window);

    if (watcher) {
        watcher->caption = gtk_window_get_title(GTK_WINDOW(window));
        watcher->text = gtk_label_get_text(GTK_LABEL(label));
    }
    ProgressRun run;
    run.step = step;
    run.context = context;
    run.bar = GTK_PROGRESS_BAR(bar);
    run.percent = GTK_LABEL(percent);
    run.loop = g_main_loop_new(nullptr, FALSE);
    gtk_progress_bar_set_fraction(run.bar, 0.0);
    // Below the priority of drawing and input, so that a step that takes
    // longer than the period still leaves the windows painted and answering.
    g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, kTickMs, tick, &run, nullptr);
    g_main_loop_run(run.loop);
    g_main_loop_unref(run.loop);
    gtk_widget_destroy(window);
    removeHalfMadeProject(mode, run.result, newProjectId);
    return run.result;
}

int runProgressDialog(GtkWindow* parent, ProgressMode mode, int (*step)(void* context), void* context) {
    return runProgressDialog(parent, mode, step, context, newProjectId(managerApp().projects));
}

void watchProgressDialogs(ProgressSeen* seen) { watcher = seen; }

int runProgressForMode(int mode, int (*step)(void* context), void* context) {
    const int count = static_cast<int>(sizeof kModes / sizeof kModes[0]);
    const ProgressMode m = kModes[mode >= 0 && mode < count ? mode : 0].mode;
    return runProgressDialog(managerApp().window, m, step, context);
}
