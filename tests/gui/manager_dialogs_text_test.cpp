// The texts of the project dialog: the name and description limits in bytes
// (what the project files hold) at character boundaries, and names that are
// not UTF-8 (written by other tools) shown readable and kept as they are.
#include "common/paths.h"
#include "common/project.h"
#include "tests/gui/manager_dialogs_fixture.h"

TEST_F(ManagerDialogsTest, NameAndDescriptionKeepToTheirByteLimitsAtCharacterBoundaries) {
    const struct {
        std::string typed;
        std::string kept;
    } kNames[] = {
        {std::string(40, 'a'), std::string(32, 'a')},
        {std::string(32, 'b'), std::string(32, 'b')},
        // Two bytes per letter: 16 letters fit, never half of one.
        {[] { std::string s; for (int i = 0; i < 20; ++i) s += "č"; return s; }(),
         [] { std::string s; for (int i = 0; i < 16; ++i) s += "č"; return s; }()},
        {"x" + std::string(15, ' ') + "ěščř", "x" + std::string(15, ' ') + "ěščř"},
    };
    std::unique_ptr<CreateDialog> w = buildCreateDialog(false);
    for (const auto& c : kNames) {
        gtk_entry_set_text(w->name, c.typed.c_str());
        EXPECT_EQ(std::string(gtk_entry_get_text(w->name)), c.kept) << c.typed;
    }
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(w->description);
    gtk_text_buffer_set_text(buffer, std::string(1100, 'd').c_str(), -1);
    EXPECT_EQ(textViewText(w->description).size(), 1024u);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    gtk_text_buffer_insert(buffer, &end, "more", -1);
    EXPECT_EQ(textViewText(w->description), std::string(1024, 'd')) << "a full description takes no more";
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
}

TEST_F(ManagerDialogsTest, ANameThatIsNotUtf8IsShownReadableAndKeptWhenOnlyTheDescriptionChanges) {
    // "Jeskyně" as an older Czech code page writes it, then a byte no text has.
    const std::vector<uint8_t> name = {'J', 'e', 's', 'k', 'y', 'n', 0xEC, ' ', 0xFF};
    writeFileBytes(projectFilePath(0, kProjectNameName), name);
    reloadProjects();
    hooks.create = [&](CreateDialog& w) {
        const std::string shown = gtk_entry_get_text(w.name);
        EXPECT_TRUE(g_utf8_validate(shown.c_str(), -1, nullptr));
        EXPECT_EQ(shown.rfind("Jeskyn", 0), 0u) << shown;
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(w.description), "Only this changes", -1);
        click(w.ok);
    };
    runCreateDialog(true);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"All changed data for project 0000 was successfully saved."});
    EXPECT_EQ(readFileBytes(projectFilePath(0, kProjectNameName)), name);
    EXPECT_EQ(readFileBytes(projectFilePath(0, kDescriptionName)),
              std::vector<uint8_t>({'O', 'n', 'l', 'y', ' ', 't', 'h', 'i', 's', ' ', 'c', 'h', 'a', 'n', 'g', 'e', 's'}));

    // A name the user does change is written as typed.
    hooks.create = [&](CreateDialog& w) {
        gtk_entry_set_text(w.name, "Jeskyně");
        click(w.ok);
    };
    runCreateDialog(true);
    EXPECT_EQ(readProjectName(0), "Jeskyně");
}
