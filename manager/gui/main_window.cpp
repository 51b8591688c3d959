// The manager's main window: the seven information lines of the active
// project, the menu bar in the current language with a picture beside every
// item, the dispatch of menu commands to the dialogs, the language switch
// and the About box.
// Not here: start-up and messages (app.cpp), the dialogs themselves
// (dialog_*.cpp), the progress dialog (progress_dialog.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/project.h"
#include "manager/gui/gui_shared.h"
#include "manager/gui/manager_gui.h"
#include "manager/messages.h"
#include "platform/files.h"

namespace {

// A text in both languages; in() gives the Czech one for any non-zero language and the English one
// for 0, as ManagerApp::language is read everywhere else.
struct Texts {
    const char* english;
    const char* czech;
    const char* in(uint8_t language) const { return language ? czech : english; }
};

// ---- Information lines ----

constexpr int kInfoX = 10;
constexpr int kInfoY = 10;
constexpr int kInfoLineStep = 20;
// Only the start of a long description fits on its line.
constexpr int kDescriptionShown = 90;

// One format per information line, indexed by formatLine's line number 0..6; each format's
// conversions must match what managerInfoLines passes for that line, e.g. %.4u turns active id 7
// into "0007".
const Texts kInfoFormats[7] = {
    {"Active project ID: %.4u", "Aktivní projekt (ID): %.4u"},
    {"Project name: %s", "Název projektu: %s"},
    {"Project description: %s%s", "Popis projektu: %s%s"},
    {"Allowed \"Kazbrik Orbit\" moves: %s", "Povoleny pohyby postav jako v \"Kazbrik Orbit\": %s"},
    {"Number of playable levels in project: %d", "Počet hratelných levelů v projektu: %d"},
    {"Date(dd.mm.yyyy) / time of creation of the project: %s", "Datum / čas vytvoření projektu: %s"},
    {"Date(dd.mm.yyyy) / time of last change of the project: %s", "Datum / čas poslední změny projektu: %s"},
};
// Index 0 is NO and index 1 is YES, in both languages.
const Texts kYesNo[2] = {{"NO", "NE"}, {"YES", "ANO"}};

// Project texts are stored in code page 1250; a line shows no line breaks
// of a several-line description.
std::string projectText(const char* bytes, size_t count) {
    // strnlen keeps the copy inside the field even when it has no terminating zero within count
    // bytes.
    std::string raw(bytes, strnlen(bytes, count));
    for (char& c : raw)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    // Each code page 1250 byte becomes at most three UTF-8 bytes, plus one for the terminator; the
    // vector starts zero-filled.
    std::vector<char> out(raw.size() * 3 + 1);
    plat::cp1250ToUtf8(raw.c_str(), out.data(), static_cast<int>(out.size()));
    // The string ends at the first zero in the buffer, so only the converted text is kept.
    return out.data();
}

// Picks the line's format in the current language and fills it with snprintf; results longer than
// 1023 bytes are cut. The arguments go through C varargs, so callers pass plain values and c_str()
// pointers, never std::string.
template <typename... Args>
std::string formatLine(int line, Args... args) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, kInfoFormats[line].in(managerApp().language), args...);
    return buf;
}

// ---- Menus ----

enum class RowKind : uint8_t { Item, Separator, Submenu, SubmenuItem };
// One row of the menu table; popup is the index into kPopups (0..3) of the menu the row belongs
// to.
struct MenuRow {
    int popup;
    RowKind kind;
    MenuCommand command;
    Texts label;           // a tab separates the accelerator's text
    const char* picture;   // file in data\graphic\manager\ without ".png"
};

const Texts kPopups[4] = {
    {"Projects", "Projekty"}, {"Active project", "Aktivní projekt"}, {"Language", "Jazyk"}, {"Info", "Informace"}};

// Filler command for separators and the submenu heading, which never send one: separators do not
// go through menuItem and menuItem connects no handler for a Submenu row.
constexpr MenuCommand kNone = MenuCommand::About;
// buildMenuBar walks this table once per popup, so rows keep their table order within a popup; a
// SubmenuItem joins the latest Submenu row of its popup and must follow it, while later Item rows
// go back to the popup itself.
const MenuRow kMenuRows[] = {
    {0, RowKind::Item, MenuCommand::CreateProject, {"Create new project", "Vytvořit nový projekt"}, "create"},
    {0, RowKind::Separator, kNone, {"", ""}, nullptr},
    {0, RowKind::Item, MenuCommand::SelectProject, {"Select active project", "Vybrat aktivní projekt"}, "select"},
    {0, RowKind::Separator, kNone, {"", ""}, nullptr},
    {0, RowKind::Item, MenuCommand::ImportProject, {"Import project", "Import projektu"}, "import"},
    {0, RowKind::Separator, kNone, {"", ""}, nullptr},
    {0, RowKind::Item, MenuCommand::Maintenance, {"Projects maintenance", "Údržba projektů"}, "maintenance"},
    {0, RowKind::Separator, kNone, {"", ""}, nullptr},
    {0, RowKind::Item, MenuCommand::Exit, {"Exit\tAlt+F4", "Konec\tAlt+F4"}, "exit"},
    {1, RowKind::Submenu, kNone, {"Setting", "Nastavení"}, "setting"},
    {1, RowKind::SubmenuItem, MenuCommand::BasicSettings, {"Basic", "Základní"}, "basic"},
    {1, RowKind::SubmenuItem, MenuCommand::AdvancedSettings, {"Advanced", "Pokročilé"}, "advanced"},
    {1, RowKind::Item, MenuCommand::CopyProject, {"Create copy", "Vytvořit kopii"}, "copy"},
    {1, RowKind::Item, MenuCommand::ExportProject, {"Export project", "Exportovat projekt"}, "export"},
    {1, RowKind::Item, MenuCommand::CheckProject, {"Check project", "Zkontrolovat projekt"}, "check"},
    {1, RowKind::Item, MenuCommand::DeleteProject, {"Delete project", "Odstranit projekt"}, "delete"},
    {2, RowKind::Item, MenuCommand::SwitchLanguage, {"Switch to czech", "Přepnout do angličtiny"}, "language"},
    {3, RowKind::Item, MenuCommand::About, {"About", "O programu"}, "about"},
};

// A backslash path like every installation picture; loadInstallationPicture turns it into a host
// path.
constexpr const char* kWindowIcon = "data\\graphic\\desktop\\kzlab-manager.png";
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// The main window's accelerator group, made in createMainWindow before the first menu bar; the
// window holds the reference, so it lives as long as the window.
GtkAccelGroup* accelerators = nullptr;
// Pictures loaded during the latest buildMenuBar, reset there so a language switch does not add up
// counts.
int picturesShown = 0;

void onMenuItem(GtkMenuItem*, gpointer command) {
    // The command number travels in the handler's user-data pointer, packed with GUINT_TO_POINTER
    // when the item is connected.
    runMenuCommand(static_cast<MenuCommand>(GPOINTER_TO_UINT(command)));
}

// An item with its picture beside the text; a picture that cannot be
// loaded is left out and the text keeps its place.
GtkWidget* menuItem(const MenuRow& row, uint8_t language) {
    // The text is cut at the tab: "Exit\tAlt+F4" becomes "Exit", and the accelerator label shows
    // the key itself.
    std::string text = row.label.in(language);
    const size_t tab = text.find('\t');
    const bool accelerated = tab != std::string::npos;
    if (accelerated) text.resize(tab);

    GtkWidget* item = gtk_menu_item_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    char path[kPathSize];
    // Every row that reaches here names a picture, e.g. "create" gives
    // data\graphic\manager\create.png.
    std::snprintf(path, sizeof path, "data\\graphic\\manager\\%s.png", row.picture);
    GtkWidget* picture = nullptr;
    if (GdkPixbuf* pixbuf = loadInstallationPicture(path)) {
        picture = gtk_image_new_from_pixbuf(pixbuf);
        // The image holds its own reference, so the loader's reference is dropped here.
        g_object_unref(pixbuf);
        picturesShown += 1;
    } else {
        // Keeps the texts of all items in one column.
        picture = gtk_image_new();
        gtk_widget_set_size_request(picture, 16, 16);
    }
    gtk_box_pack_start(GTK_BOX(box), picture, FALSE, FALSE, 0);
    GtkWidget* label = gtk_accel_label_new(text.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(item), box);
    // The key is fixed at Alt+F4 whatever follows the tab, which fits the table because Exit is
    // the only row with one.
    if (accelerated) {
        // Exit's Alt+F4 both shows beside the text and works.
        gtk_widget_add_accelerator(item, "activate", accelerators, GDK_KEY_F4, GDK_MOD1_MASK, GTK_ACCEL_VISIBLE);
        // The accelerator label reads the key to show from the accelerators of this item.
        gtk_accel_label_set_accel_widget(GTK_ACCEL_LABEL(label), item);
    }
    // A submenu heading only opens its submenu and sends no command.
    if (row.kind != RowKind::Submenu)
        g_signal_connect(item, "activate", G_CALLBACK(onMenuItem),
                         GUINT_TO_POINTER(static_cast<unsigned>(row.command)));
    return item;
}

GtkWidget* buildMenuBar(uint8_t language) {
    picturesShown = 0;
    GtkWidget* bar = gtk_menu_bar_new();
    for (int p = 0; p < 4; ++p) {
        GtkWidget* title = gtk_menu_item_new_with_label(kPopups[p].in(language));
        GtkWidget* menu = gtk_menu_new();
        gtk_menu_set_accel_group(GTK_MENU(menu), accelerators);
        // Reset for each popup, so a SubmenuItem without a Submenu row before it in the same popup
        // is left out.
        GtkWidget* submenu = nullptr;
        for (const MenuRow& row : kMenuRows) {
            if (row.popup != p) continue;
            switch (row.kind) {
            case RowKind::Separator:
                gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
                break;
            case RowKind::Submenu: {
                GtkWidget* item = menuItem(row, language);
                submenu = gtk_menu_new();
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), submenu);
                gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
                break;
            }
            case RowKind::SubmenuItem:
                if (submenu) gtk_menu_shell_append(GTK_MENU_SHELL(submenu), menuItem(row, language));
                break;
            case RowKind::Item:
                gtk_menu_shell_append(GTK_MENU_SHELL(menu), menuItem(row, language));
                break;
            }
        }
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), title);
    }
    return bar;
}

// The lines are read anew at every draw, so the gtk_widget_queue_draw in refreshMainWindow is
// enough to show changed data; returning FALSE lets other draw handlers run too.
gboolean drawInfo(GtkWidget* area, cairo_t* cr, gpointer) {
    GtkStyleContext* style = gtk_widget_get_style_context(area);
    const std::vector<std::string> lines = managerInfoLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        PangoLayout* layout = gtk_widget_create_pango_layout(area, lines[i].c_str());
        gtk_render_layout(style, cr, kInfoX, kInfoY + kInfoLineStep * static_cast<double>(i), layout);
        g_object_unref(layout);
    }
    return FALSE;
}

// Clears the widget pointers so rebuildMenus, refreshMainWindow, Exit and the test queries leave
// the destroyed widgets alone; the main loop is quit only when one is running.
void onWindowDestroyed(GtkWidget*, gpointer) {
    ManagerApp& app = managerApp();
    app.window = nullptr;
    app.info = nullptr;
    app.menuBar = nullptr;
    if (gtk_main_level() > 0) gtk_main_quit();
}

// End-to-end tests read what the window shows from this file.
void writeInfoFile(const std::vector<std::string>& lines) {
    const char* path = std::getenv(kInfoFileVariable);
    if (!path || !*path) return;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    plat::replaceWholeFile(path, text.data(), text.size());
}

// The texts of one menu shell, each popup's title before its items.
void collectMenuTexts(GtkWidget* shell, std::vector<std::string>& out) {
    GList* items = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* i = items; i; i = i->next) {
        GtkWidget* item = GTK_WIDGET(i->data);
        if (GTK_IS_SEPARATOR_MENU_ITEM(item)) continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
        std::string text;
        if (GTK_IS_LABEL(child)) {
            text = gtk_label_get_text(GTK_LABEL(child));
        } else if (GTK_IS_CONTAINER(child)) {
            GList* parts = gtk_container_get_children(GTK_CONTAINER(child));
            for (GList* q = parts; q; q = q->next)
                if (GTK_IS_LABEL(q->data)) text = gtk_label_get_text(GTK_LABEL(q->data));
            g_list_free(parts);
        }
        out.push_back(text);
        if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))) collectMenuTexts(sub, out);
    }
    g_list_free(items);
}

}  // namespace

GdkPixbuf* loadInstallationPicture(const char* path) {
    // With a null error argument a picture that cannot be loaded just gives null.
    return gdk_pixbuf_new_from_file(plat::hostPath(path).c_str(), nullptr);
}

// Empty until infoShown is set; the description is cut after its first 90 bytes (one byte a
// character in code page 1250), so a 120-byte description shows 90 characters followed by "...".
std::vector<std::string> managerInfoLines() {
    const ManagerApp& app = managerApp();
    if (!app.infoShown) return {};
    const ProjectDescriptor& d = app.projects.active;
    const size_t descriptionLength = strnlen(d.description, sizeof d.description);
    const bool cut = descriptionLength > kDescriptionShown;
    const std::string description = projectText(d.description, kDescriptionShown);
    const std::string name = projectText(d.name, sizeof d.name);
    // A zero movement option is the one that allows the Orbit moves.
    const char* orbit = kYesNo[d.movementOption == 0 ? 1 : 0].in(app.language);
    return {
        formatLine(0, app.projects.activeId),
        formatLine(1, name.c_str()),
        formatLine(2, description.c_str(), cut ? "..." : ""),
        formatLine(3, orbit),
        formatLine(4, d.playableLevels),
        formatLine(5, d.created),
        formatLine(6, d.lastChange),
    };
}

void refreshMainWindow() {
    ManagerApp& app = managerApp();
    // The descriptor is read again first, so the lines show what a dialog has just written.
    readProjectDescriptor(app.projects.activeId, app.projects.active);
    if (app.info) gtk_widget_queue_draw(app.info);
    // The info file is written even while nothing is drawn, in which case it is emptied.
    writeInfoFile(managerInfoLines());
}

void rebuildMenus() {
    ManagerApp& app = managerApp();
    // Nothing to rebuild before the window exists or after it is destroyed.
    if (!app.window) return;
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(app.window));
    if (app.menuBar) gtk_widget_destroy(app.menuBar);
    app.menuBar = buildMenuBar(app.language);
    gtk_box_pack_start(GTK_BOX(box), app.menuBar, FALSE, FALSE, 0);
    // pack_start appends after the information area, so the new bar is moved back to the top of
    // the box.
    gtk_box_reorder_child(GTK_BOX(box), app.menuBar, 0);
    // The new bar is made after the window was shown and needs showing on its own.
    gtk_widget_show_all(app.menuBar);
}

bool createMainWindow() {
    ManagerApp& app = managerApp();
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!window) return false;
    app.window = GTK_WINDOW(window);
    gtk_window_set_title(app.window, kManagerName);
    gtk_window_set_default_size(app.window, kWindowWidth, kWindowHeight);
    gtk_window_set_position(app.window, GTK_WIN_POS_CENTER);
    if (GdkPixbuf* icon = loadInstallationPicture(kWindowIcon)) {
        gtk_window_set_icon(app.window, icon);
        g_object_unref(icon);
    }
    // Made before rebuildMenus below, because the Exit item adds its Alt+F4 to this group.
    accelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(app.window, accelerators);
    // The window keeps its own reference, so the pointer stays usable while the window lives.
    g_object_unref(accelerators);
    g_signal_connect(window, "destroy", G_CALLBACK(onWindowDestroyed), nullptr);

    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    app.info = gtk_drawing_area_new();
    gtk_box_pack_start(GTK_BOX(box), app.info, TRUE, TRUE, 0);
    g_signal_connect(app.info, "draw", G_CALLBACK(drawInfo), nullptr);
    // Needs app.window set and the box as the window's child, both done above.
    rebuildMenus();
    gtk_widget_show_all(window);
    return true;
}

std::vector<std::string> managerMenuTexts() {
    std::vector<std::string> out;
    if (managerApp().menuBar) collectMenuTexts(managerApp().menuBar, out);
    return out;
}

// A count from a destroyed bar is not reported: with no bar the result is 0.
int managerMenuPictureCount() { return managerApp().menuBar ? picturesShown : 0; }

void runMenuCommand(MenuCommand command) {
    ManagerApp& app = managerApp();
    switch (command) {
    case MenuCommand::CreateProject: runCreateDialog(false); break;
    case MenuCommand::SelectProject: runSelectDialog(); break;
    case MenuCommand::ImportProject: runImportDialog(); break;
    case MenuCommand::Maintenance: runMaintenanceDialog(); break;
    case MenuCommand::Exit:
        // Destroying the window runs onWindowDestroyed, which ends the main loop.
        if (app.window) gtk_widget_destroy(GTK_WIDGET(app.window));
        break;
    case MenuCommand::BasicSettings: runCreateDialog(true); break;
    case MenuCommand::AdvancedSettings: runAdvancedSettingsDialog(); break;
    case MenuCommand::CopyProject: runCopyDialog(); break;
    case MenuCommand::ExportProject: runExportDialog(); break;
    case MenuCommand::CheckProject: runCheckDialog(); break;
    case MenuCommand::DeleteProject:
        // The default project stays: refused before any dialog opens.
        if (app.projects.activeId == 0)
            showMessage(app.window, managerText(Msg::DefaultNotDeletable, app.language), MessageIcon::Error);
        else
            runDeleteDialog();
        break;
    case MenuCommand::SwitchLanguage:
        // Toggles between 0 and 1; any other non-zero value also goes back to 0.
        app.language = app.language ? 0 : 1;
        rebuildMenus();
        // After the menus, the information lines are redrawn and the info file rewritten in the
        // new language.
        refreshMainWindow();
        break;
    case MenuCommand::About: runAboutDialog(); break;
    }
}

void runAboutDialog() {
    ManagerApp& app = managerApp();
    const std::string title =
        uiText(Ui::AboutTitle, app.language) + " " + uiText(Ui::AboutVersion, app.language);
    GtkWidget* dialog = gtk_dialog_new_with_buttons(uiText(Ui::AboutCaption, app.language).c_str(), app.window,
                                                    static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL |
                                                                                GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    "OK", GTK_RESPONSE_OK, nullptr);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 16);
    gtk_container_set_border_width(GTK_CONTAINER(row), 16);
    if (GdkPixbuf* icon = loadInstallationPicture(kWindowIcon)) {
        // Scaling gives a new 64 x 64 pixbuf; the image holds its own reference, so both pixbufs
        // are dropped here.
        GdkPixbuf* small = gdk_pixbuf_scale_simple(icon, 64, 64, GDK_INTERP_BILINEAR);
        gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_pixbuf(small), FALSE, FALSE, 0);
        g_object_unref(small);
        g_object_unref(icon);
    }
    GtkWidget* label = gtk_label_new(nullptr);
    // Escaping keeps markup characters in the title from being read as markup.
    char* markup = g_markup_printf_escaped("<b>%s</b>", title.c_str());
    gtk_label_set_markup(GTK_LABEL(label), markup);
    g_free(markup);
    gtk_box_pack_start(GTK_BOX(row), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(area), row, TRUE, TRUE, 0);
    gtk_widget_show_all(dialog);
    // The response is not needed: OK, a close or a test's captured answer all just end the box.
    runModalDialog(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
}
