// Selection of the active project from the list of all projects.
#include "manager/gui/dialog_common.h"

namespace {

// These are the column indexes of the list store; `kColumnCount` is the number of columns.
enum SelectColumn { kLineColumn, kIdColumn, kColumnCount };

// OK is sensitive only while a line is selected.
void onSelectionChanged(GtkTreeSelection* selection, gpointer data) {
    auto* w = static_cast<SelectDialog*>(data);
    gtk_widget_set_sensitive(w->ok, gtk_tree_selection_get_selected(selection, nullptr, nullptr));
}

// A double-click or Enter on a line answers the dialog as OK.
void onRowActivated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data) {
    gtk_dialog_response(static_cast<SelectDialog*>(data)->dialog, GTK_RESPONSE_OK);
}

// The id on the selected line, or -1.
int64_t selectedId(const SelectDialog& w) {
    // The result is `int64_t`, so -1 can stand beside every `guint` id value read from the id
    // column.
    GtkTreeModel* model = nullptr;
    GtkTreeIter it;
    if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(w.list), &model, &it)) return -1;
    guint id = 0;
    gtk_tree_model_get(model, &it, kIdColumn, &id, -1);
    return id;
}

}  // namespace

// Lines follow the order of `projects.entries`, so `activePosition` is also a row index of the
// store.
std::unique_ptr<SelectDialog> buildSelectDialog() {
    const ProjectList& projects = managerApp().projects;
    auto w = std::make_unique<SelectDialog>();
    DialogFrame f = newDialogFrame(Ui::SelectCaption);
    w->dialog = f.dialog;
    w->label = newLabel(ui(Ui::SelectLabel));

    GtkListStore* store = gtk_list_store_new(kColumnCount, G_TYPE_STRING, G_TYPE_UINT);
    for (const ProjectListEntry& e : projects.entries) {
        const std::string line = uiText(Ui::SelectLine, uiLanguage(), static_cast<int>(e.id), displayText(e.name).c_str());
        gtk_list_store_insert_with_values(store, nullptr, -1, kLineColumn, line.c_str(), kIdColumn, e.id, -1);
    }
    w->list = GTK_TREE_VIEW(gtk_tree_view_new_with_model(GTK_TREE_MODEL(store)));
    // The view holds its own reference to the store, so dropping this one ties the store's life to
    // the view.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(w->list, FALSE);
    gtk_tree_view_set_enable_search(w->list, FALSE);
    gtk_tree_view_insert_column_with_attributes(w->list, -1, "", gtk_cell_renderer_text_new(), "text", kLineColumn,
                                                nullptr);
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    // As wide as the longest line (a name of 32 wide letters) up to a limit.
    gtk_scrolled_window_set_min_content_width(GTK_SCROLLED_WINDOW(scroll), 420);
    gtk_scrolled_window_set_max_content_width(GTK_SCROLLED_WINDOW(scroll), 720);
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scroll), TRUE);
    gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroll), 260);
    gtk_container_add(GTK_CONTAINER(scroll), GTK_WIDGET(w->list));
    gtk_grid_attach(f.grid, GTK_WIDGET(w->label), 0, 0, 1, 1);
    gtk_grid_attach(f.grid, scroll, 0, 1, 1, 1);
    gtk_widget_show_all(GTK_WIDGET(f.grid));

    addCancelAndOk(w->dialog, Ui::OkButton, w->cancel, w->ok);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(w->list);
    // In browse mode a selected line cannot be cleared by the user.
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_BROWSE);
    // A negative `activePosition` preselects nothing, and OK stays insensitive until a line is
    // picked.
    if (projects.activePosition >= 0) {
        GtkTreePath* path = gtk_tree_path_new_from_indices(projects.activePosition, -1);
        // In browse mode the cursor also selects the row. The scroll centres it vertically.
        gtk_tree_view_set_cursor(w->list, path, nullptr, FALSE);
        gtk_tree_view_scroll_to_cell(w->list, path, nullptr, TRUE, 0.5f, 0.0f);
        gtk_tree_path_free(path);
    }
    // OK's initial state is set here by hand, because the `changed` handler is connected only
    // afterwards and missed the cursor move.
    gtk_widget_set_sensitive(w->ok, gtk_tree_selection_get_selected(selection, nullptr, nullptr));
    g_signal_connect(selection, "changed", G_CALLBACK(onSelectionChanged), w.get());
    g_signal_connect(w->list, "row-activated", G_CALLBACK(onRowActivated), w.get());
    return w;
}

void runSelectDialog() {
    ManagerApp& app = managerApp();
    std::unique_ptr<SelectDialog> w = buildSelectDialog();
    const int response = runModal(*w, dialogTestHooks().select);
    // The id is read before the dialog is destroyed, since it comes from the view.
    const int64_t chosen = selectedId(*w);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    if (response != GTK_RESPONSE_OK || chosen < 0) return;
    const uint32_t id = static_cast<uint32_t>(chosen);
    // `WriteFailed` leaves the switch and reaches the refresh and error message below; every other
    // case returns inside it.
    switch (selectActiveProject(app.projects, id)) {
        case SelectResult::AlreadyActive: tellInfo(managerText(Msg::AlreadyActive, uiLanguage(), static_cast<int>(id))); return;
        case SelectResult::Activated:
            refreshMainWindow();
            tellInfo(managerText(Msg::ActiveNow, uiLanguage(), static_cast<int>(id)));
            return;
        case SelectResult::NotListed: return;
        case SelectResult::WriteFailed: break;
    }
    refreshMainWindow();
    tellError(managerText(Msg::SettingsFailed, uiLanguage(), static_cast<int>(id)));
}
