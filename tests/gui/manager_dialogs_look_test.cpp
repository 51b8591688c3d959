// How the manager's dialogs look: every dialog in both languages is shown,
// its caption is the one of its language, and every text in it gets at least
// the room it needs (nothing clipped). With KZ_DIALOG_SHOTS=folder set, each
// dialog is also saved there as a PNG to look at.
#include <cstdlib>
#include <functional>
#include <memory>

#include "tests/gui/manager_dialogs_fixture.h"

namespace {

// Lets the dialog map, lay out and draw.
void settle(GtkWidget* dialog) {
    // Each round drains every pending GTK event and then sleeps 10 ms. The loop runs at least 5
    // rounds and stops once the dialog is mapped, or after 40 rounds, so the wait is between about
    // 50 and 400 ms even if the dialog never maps.
    for (int i = 0; i < 40 && (i < 5 || !gtk_widget_get_mapped(dialog)); ++i) {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        // The sleep gives the display time to answer what the drain just sent, and the next drain
        // handles those replies. The drain after the loop takes whatever arrived during the last
        // sleep.
        g_usleep(10000);
    }
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Labels (button texts included) that got less room than they need.
void findClippedLabels(GtkWidget* widget, std::vector<std::string>& clipped) {
    // A hidden widget ends the walk for its whole subtree, so labels inside hidden parts are never
    // reported. The dialog itself must therefore be shown before the walk, or it reports nothing.
    if (!gtk_widget_get_visible(widget)) return;
    if (GTK_IS_LABEL(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        // Example: a label with 6 px start and end margins whose preferred minimum width comes
        // back as 112 is treated as needing 100, and that 100 is compared with its allocated
        // width.
        int minWidth = 0, naturalWidth = 0, minHeight = 0, naturalHeight = 0;
        // The wishes count the margins, the allocation does not.
        const int marginX = gtk_widget_get_margin_start(widget) + gtk_widget_get_margin_end(widget);
        const int marginY = gtk_widget_get_margin_top(widget) + gtk_widget_get_margin_bottom(widget);
        gtk_widget_get_preferred_width(widget, &minWidth, &naturalWidth);
        // Height is asked for the width the label actually got, with its margins added back. A
        // wrapping label squeezed narrower than it likes is therefore checked against the taller
        // height it then needs.
        gtk_widget_get_preferred_height_for_width(widget, a.width + marginX, &minHeight, &naturalHeight);
        minWidth -= marginX;
        minHeight -= marginY;
        // Falling short in either direction counts. An entry reads like "Create (40x20 < 52x20)":
        // the text, then the allocated size, then the needed size.
        if (a.width < minWidth || a.height < minHeight)
            clipped.push_back(std::string(gtk_label_get_text(GTK_LABEL(widget))) + " (" + std::to_string(a.width) + "x" +
                              std::to_string(a.height) + " < " + std::to_string(minWidth) + "x" +
                              std::to_string(minHeight) + ")");
    }
    // A button is a container whose child is a label, so this recursion is how button texts get
    // checked too. The child list is a fresh copy that is freed here; the widgets in it are not
    // unreferenced.
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next) findClippedLabels(GTK_WIDGET(c->data), clipped);
        g_list_free(children);
    }
}

void saveShot(GtkDialog* dialog, const std::string& name) {
    // Without KZ_DIALOG_SHOTS nothing is saved and nothing is checked.
    const char* folder = std::getenv("KZ_DIALOG_SHOTS");
    if (!folder) return;
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog));
    // These asserts end only this helper, not the test, when the dialog has no window or the grab
    // fails.
    ASSERT_NE(window, nullptr);
    GdkPixbuf* shot =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    ASSERT_NE(shot, nullptr);
    // For example, the English create dialog is saved as create_en.png inside the given folder.
    const std::string path = std::string(folder) + "/" + name + ".png";
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) << path;
    g_object_unref(shot);
}

// One row of the table. name labels the trace and the shot file, build makes a fresh dialog on
// each call, and the two captions are the expected window titles.
struct DialogLook {
    const char* name;
    std::function<GtkDialog*()> build;
    const char* english;
    const char* czech;
};

}  // namespace

TEST_F(ManagerDialogsTest, EveryDialogHasItsCaptionAndRoomForEveryTextInBothLanguages) {
    // A long name shows how the select and delete dialogs take one.
    writeFileBytes(projectFilePath(0, kProjectNameName), std::vector<uint8_t>(32, 'W'));
    // A 32-byte name of W's was just written to disk, so the list is read again for the dialogs to
    // see it.
    reloadProjects();
    // The dialogs' signal handlers point into the widget records: they live
    // as long as the test.
    std::vector<std::shared_ptr<void>> kept;
    // Takes the unique pointer to whichever dialog record a builder returns and keeps it in a
    // type-erased shared pointer, which still deletes it as its own type. It hands back the
    // dialog. A null record gives a null dialog, which the loop's assertion then reports.
    auto hold = [&](auto w) -> GtkDialog* {
        if (!w) return nullptr;
        GtkDialog* dialog = w->dialog;
        kept.push_back(std::shared_ptr<void>(std::move(w)));
        return dialog;
    };
    // Each builder runs once per language, so up to twenty records end up in kept.
    const DialogLook kDialogs[] = {
        {"create", [&] { return hold(buildCreateDialog(false)); }, "Create new project", "Vytvořit nový projekt"},
        {"settings", [&] { return hold(buildCreateDialog(true)); }, "Change project settings",
         "Změnit nastavení projektu"},
        {"copy", [&] { return hold(buildCopyDialog()); }, "Create copy of project", "Vytvořit kopii projektu"},
        {"export", [&] { return hold(buildExportDialog()); }, "Export project settings", "Nastavení exportu projektu"},
        {"import", [&] { return hold(buildImportDialog("/home/author/Documents/levels/KZ_LAB_project.kzprj")); },
         "Import project", "Import projektu"},
        {"check", [&] { return hold(buildCheckDialog()); }, "Check project for errors", "Kontrola projektu na chyby"},
        {"maintenance", [&] { return hold(buildMaintenanceDialog()); }, "Maintenance projects", "Údržba projektů"},
        {"delete", [&] { return hold(buildDeleteDialog()); }, "Delete project", "Odstranění projektu"},
        {"episodes", [&] { return hold(buildEpisodesDialog()); }, "Episodes environment setting",
         "Nastavení prostředí epizod"},
        {"select", [&] { return hold(buildSelectDialog()); }, "Project selection", "Výběr projektu"},
    };
    for (uint8_t language : {0, 1}) {
        // The language is set before building, so each dialog takes its texts from it. Language 0
        // expects the English title and 1 the Czech one.
        useLanguage(language);
        for (const DialogLook& d : kDialogs) {
            SCOPED_TRACE(std::string(d.name) + (language ? " (Czech)" : " (English)"));
            GtkDialog* dialog = d.build();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(windowTitle(dialog), language ? d.czech : d.english);
            // The dialog is shown and settled first because the clipping walk skips invisible
            // widgets, and allocations are only real once the dialog has been laid out.
            gtk_widget_show(GTK_WIDGET(dialog));
            settle(GTK_WIDGET(dialog));
            std::vector<std::string> clipped;
            findClippedLabels(GTK_WIDGET(dialog), clipped);
            EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
            saveShot(dialog, std::string(d.name) + (language ? "_cz" : "_en"));
            // Only the widget is destroyed here; its record stays in kept until the test ends.
            gtk_widget_destroy(GTK_WIDGET(dialog));
        }
    }
}

TEST_F(ManagerDialogsTest, PackChoosersOfferOnlyPacksAndTheSaveOneADefaultNameByLanguage) {
    const struct {
        uint8_t language;
        const char* saveTitle;
        const char* openTitle;
        const char* defaultName;
    } kCases[] = {
        {0, "Save exported project", "Load exported project", "KZ_LAB_project.kzprj"},
        {1, "Uložit exportovaný projekt", "Načíst exportovaný projekt", "KZ_LAB_projekt.kzprj"},
    };
    for (const auto& c : kCases) {
        useLanguage(c.language);
        for (bool save : {true, false}) {
            // The same builder gives the save chooser for true and the open chooser for false. Its
            // title and default name come from the language just set.
            GtkFileChooser* chooser = buildPackChooser(save);
            EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(chooser))), save ? c.saveTitle : c.openTitle);
            EXPECT_EQ(gtk_file_chooser_get_action(chooser),
                      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN);
            GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
            ASSERT_NE(filter, nullptr);
            EXPECT_STREQ(gtk_file_filter_get_name(filter), "Kazbrik X LAB project file (*.kzprj)");
            // The filter passes packs whatever the case of their extension, and nothing else.
            for (const auto& [file, passes] : std::vector<std::pair<const char*, bool>>{
                     {"north.kzprj", true}, {"NORTH.KZPRJ", true}, {"north.zip", false}, {"north.kzprj.txt", false}}) {
                // Only the display name is filled in and flagged in contains, so the filter judges
                // the name alone. north.kzprj.txt shows that the extension must end the name.
                GtkFileFilterInfo info = {};
                info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
                info.display_name = file;
                EXPECT_EQ(static_cast<bool>(gtk_file_filter_filter(filter, &info)), passes) << file;
            }
            // Only the save chooser is checked for a default name and for asking before it
            // overwrites a file.
            if (save) {
                gchar* name = gtk_file_chooser_get_current_name(chooser);
                EXPECT_STREQ(name, c.defaultName);
                g_free(name);
                EXPECT_TRUE(gtk_file_chooser_get_do_overwrite_confirmation(chooser));
            }
            gtk_widget_destroy(GTK_WIDGET(chooser));
        }
    }
}
