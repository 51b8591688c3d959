// The manager's dialogs driven from code: each test fills the dialog's
// controls and presses its buttons from inside the dialog's modal loop, then
// looks at the project files, the manager's state and the messages shown.
#include <cstring>

#include "common/paths.h"
#include "common/project.h"
#include "common/stats.h"
#include "manager/project_check.h"
#include "manager/project_pack.h"
#include "platform/files.h"
#include "tests/gui/manager_dialogs_fixture.h"

namespace {

// Makes a project folder that holds only its pkzd folder and its name file. The name is written
// without a terminating zero. Such a project shows in the list under that name, and the
// maintenance test below erases one.
void nameOnlyProject(uint32_t id, const char* name) {
    plat::makeFolder(projectFilePath(id, "pkzd"));
    writeFileBytes(projectFilePath(id, kProjectNameName), std::vector<uint8_t>(name, name + std::strlen(name)));
}

// 9999 stays when the read fails. It matches no id the tests expect, so a failed read shows twice:
// in the EXPECT here and in the caller's comparison.
uint32_t activeIdOnDisk() {
    uint32_t id = 9999;
    EXPECT_TRUE(readActiveProjectId(id));
    return id;
}

// Runs the manager's project check in language 0. Only the verdict matters; the message is
// dropped.
bool passesCheck(uint32_t id) {
    std::string message;
    return checkProjectForManager(id, 0, message);
}

}  // namespace

TEST_F(ManagerDialogsTest, CreateRefusesAnEmptyNameKeepingTheDialogThenCreatesAProjectThatPassesTheCheck) {
    int runs = 0;
    // The hook runs each time the dialog enters its modal loop. The first run presses Create with
    // the name still empty. The second run finds the dialog open again after the refusal and fills
    // it in.
    hooks.create = [&](CreateDialog& w) {
        runs += 1;
        if (runs == 1) {
            EXPECT_EQ(windowTitle(w.dialog), "Create new project");
            // 0001 is offered because only project 0000 exists at this point.
            EXPECT_EQ(labelText(w.idText), "Project ID: 0001");
            EXPECT_EQ(buttonText(w.ok), "Create");
            EXPECT_TRUE(checked(w.orbitMoves));
            EXPECT_TRUE(checked(w.makeActive));
            EXPECT_TRUE(shown(GTK_WIDGET(w.makeActive)));
            click(w.ok);
            return;
        }
        // The refusal left the dialog open with what was typed.
        EXPECT_TRUE(shown(GTK_WIDGET(w.dialog)));
        // The one message so far is the refusal, shown before the dialog came back.
        EXPECT_EQ(messages.size(), 1u);
        gtk_entry_set_text(w.name, "Caves of the north");
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(w.description), "Ten episodes\nunder the ice", -1);
        setChecked(w.orbitMoves, false);
        click(w.ok);
    };
    runCreateDialog(false);
    // Two runs prove that the refusal kept the dialog open rather than closing it.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Project name is empty!");
    EXPECT_EQ(messages[0].icon, iconOf(MessageIcon::Error));
    EXPECT_EQ(messages[1].text, "Project 0001 was successfully created and set as active.");
    EXPECT_EQ(messages[1].icon, iconOf(MessageIcon::Info));
    EXPECT_EQ(messages[1].caption, "Info");

    const ProjectList& list = managerApp().projects;
    // Entry 0 is project 0000, so the new project sits at index 1, and the active position is that
    // index.
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_STREQ(list.entries[1].name, "Caves of the north");
    EXPECT_EQ(list.activeId, 1u);
    EXPECT_EQ(list.activePosition, 1);
    EXPECT_STREQ(list.active.description, "Ten episodes\nunder the ice");
    // With orbit moves unchecked, the stored movement option is 1.
    EXPECT_EQ(list.active.movementOption, 1u) << "Orbit moves not allowed";
    // Activation is written to disk as well as kept in memory.
    EXPECT_EQ(activeIdOnDisk(), 1u);

    hooks.check = [&](CheckDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Check project for errors");
        EXPECT_EQ(labelText(w.text), "Run diagnostic on project 0001?");
        click(w.ok);
    };
    // The check dialog names the new active project, so the check runs on 0001.
    runCheckDialog();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].text, "Checking of project 0001 was successful and there were no critical errors.");
    EXPECT_EQ(messages[2].caption, "Info");
    EXPECT_EQ(hooks.unanswered, 0);
}

TEST_F(ManagerDialogsTest, CreateWithoutActivationKeepsTheActiveProjectAndCancelCreatesNothing) {
    hooks.create = [&](CreateDialog& w) {
        gtk_entry_set_text(w.name, "Side project");
        setChecked(w.makeActive, false);
        click(w.ok);
    };
    runCreateDialog(false);
    // Without activation the message drops its "set as active" part, and 0000 stays active both in
    // memory and on disk.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Project 0001 was successfully created."});
    EXPECT_EQ(managerApp().projects.activeId, 0u);
    EXPECT_EQ(managerApp().projects.activePosition, 0);
    EXPECT_EQ(activeIdOnDisk(), 0u);
    EXPECT_TRUE(passesCheck(1));

    messages.clear();
    hooks.create = [&](CreateDialog& w) {
        // The offered id is 0002 because 0001 now exists. Cancel must leave 0002 unused.
        EXPECT_EQ(labelText(w.idText), "Project ID: 0002");
        gtk_entry_set_text(w.name, "Never made");
        click(w.cancel);
    };
    runCreateDialog(false);
    // Cancel shows nothing, makes no folder and leaves the list at two entries.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(plat::folderExists("projects\\0002"));
    EXPECT_EQ(managerApp().projects.entries.size(), 2u);
}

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
    // The dialog is built without running it, so the limits are tried directly on its widgets.
    // Example: twenty č letters are 40 bytes in UTF-8. Sixteen of them make exactly 32 bytes and a
    // seventeenth would need 34, so 16 stay. The last name is 1 + 15 + 8 = 24 bytes and is kept
    // whole.
    std::unique_ptr<CreateDialog> w = buildCreateDialog(false);
    for (const auto& c : kNames) {
        gtk_entry_set_text(w->name, c.typed.c_str());
        EXPECT_EQ(std::string(gtk_entry_get_text(w->name)), c.kept) << c.typed;
    }
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(w->description);
    // 1100 bytes set at once are cut to the first 1024.
    gtk_text_buffer_set_text(buffer, std::string(1100, 'd').c_str(), -1);
    EXPECT_EQ(textViewText(w->description).size(), 1024u);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(buffer, &end);
    // Text inserted at the end of a full buffer adds nothing, so the buffer still holds only the
    // 1024 letters d.
    gtk_text_buffer_insert(buffer, &end, "more", -1);
    EXPECT_EQ(textViewText(w->description), std::string(1024, 'd')) << "a full description takes no more";
    // Only the widget is destroyed here; the unique pointer frees the record when the test ends.
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
}

TEST_F(ManagerDialogsTest, CopyMakesAProjectUnderTheNextIdThatPassesTheCheckWithItsOwnKey) {
    const struct {
        bool makeActive;
        const char* message;
        uint32_t activeAfter;
    } kCases[] = {
        {false, "Creating copy of project succeeds.\nNew project have ID 0001.", 0},
        {true, "Creating copy of project succeeds.\nNew project have ID 0002 and was set as active.", 2},
    };
    // Both cases copy the active project 0000. The first copy becomes 0001 and stays inactive; the
    // second becomes 0002 and is made active. Each time the copy takes the next free id.
    for (const auto& c : kCases) {
        messages.clear();
        hooks.copy = [&](CopyDialog& w) {
            EXPECT_EQ(windowTitle(w.dialog), "Create copy of project");
            // Make active starts unchecked on every opening, whatever the previous copy chose.
            EXPECT_FALSE(checked(w.makeActive));
            setChecked(w.makeActive, c.makeActive);
            click(w.ok);
        };
        runCopyDialog();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(managerApp().projects.activeId, c.activeAfter);
        EXPECT_EQ(activeIdOnDisk(), c.activeAfter);
    }
    // The list holds 0000, 0001 and 0002, so below an entry's index equals its id.
    ASSERT_EQ(managerApp().projects.entries.size(), 3u);
    for (uint32_t id : {1u, 2u}) {
        EXPECT_TRUE(passesCheck(id)) << id;
        // A copy keeps the source's name but gets a key different from the source's 0x1234.
        EXPECT_STREQ(managerApp().projects.entries[id].name, "Test project");
        ProjectDescriptor d;
        ASSERT_TRUE(readProjectDescriptor(id, d));
        EXPECT_NE(d.projectKey, 0x1234u) << "a copy has a key of its own";
    }
    // The copy dialog named the source and the id the copy would take.
    hooks.copy = [&](CopyDialog& w) {
        // Project 0002 is active after the second case, so it is now the source and 0003 is the
        // next id.
        EXPECT_EQ(labelText(w.text), "Create copy of project ID 0002 as ID 0003");
        click(w.cancel);
    };
    runCopyDialog();
    EXPECT_FALSE(plat::folderExists("projects\\0003"));
}

TEST_F(ManagerDialogsTest, ExportThenImportThroughTheDialogsMakesAProjectThatPassesTheCheck) {
    const std::string pack = install.dir + "/north.kzprj";
    // Saves and statistics both start unchecked. Only statistics is turned on, so the pack is made
    // without the saves.
    hooks.exportOptions = [&](ExportDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Export project settings");
        EXPECT_EQ(buttonText(w.ok), "Export");
        EXPECT_FALSE(checked(w.saves));
        EXPECT_FALSE(checked(w.statistics));
        setChecked(w.statistics, true);
        click(w.ok);
    };
    // savePath supplies the path that the save chooser gives back.
    hooks.savePath = pack;
    runExportDialog();
    // Export takes two steps. The pack is first made as a temporary file and announced; then it is
    // written to the chosen path under the "Save info" caption, and the temporary file is removed.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Creating of export file succeeds. After click to OK button you can save it.");
    EXPECT_EQ(messages[0].caption, "Info");
    EXPECT_EQ(messages[1].text, "Saving of exported project file succeeds.");
    EXPECT_EQ(messages[1].caption, "Save info");
    EXPECT_EQ(messages[1].icon, iconOf(MessageIcon::Info));
    EXPECT_TRUE(plat::fileExists(pack.c_str()));
    EXPECT_FALSE(plat::fileExists(kTempPackFile));

    messages.clear();
    hooks.openPath = pack;
    hooks.import = [&](ImportDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Import project");
        EXPECT_EQ(labelText(w.fileLabel), "File:");
        // The file box shows the path from openPath and cannot be edited.
        EXPECT_EQ(std::string(gtk_entry_get_text(w.file)), pack);
        EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(w.file)));
        setChecked(w.makeActive, true);
        click(w.ok);
    };
    runImportDialog();
    // With make active checked, the import becomes 0001 and is made active, keeping the exported
    // project's name.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{
                                  "Creating of new project from import succeeds.\nNew project have ID 0001 and was set as active."});
    EXPECT_EQ(managerApp().projects.activeId, 1u);
    EXPECT_STREQ(managerApp().projects.active.name, "Test project");
    EXPECT_TRUE(passesCheck(1));
    // The saves stayed home; the import made them empty.
    EXPECT_EQ(plat::fileSizeAt(saveFilePath(1, 99, true)), 0);
}

TEST_F(ManagerDialogsTest, ExportSaveEndsAsTheUserAndTheDiskAllow) {
    const std::string unreachable = install.dir + "/no such folder/p.kzprj";
    const struct {
        // No path means the save chooser ended without a choice: the pack is made and announced,
        // and nothing more is said. A path inside a missing folder cannot be opened and gives an
        // error naming that path.
        std::optional<std::string> path;
        std::vector<std::string> messages;   // after "Creating of export file succeeds..."
        MessageIcon lastIcon;
    } kCases[] = {
        {std::nullopt, {}, MessageIcon::Info},
        {unreachable, {"Can't open target file.\n" + unreachable}, MessageIcon::Error},
    };
    for (const auto& c : kCases) {
        messages.clear();
        hooks.exportOptions = [&](ExportDialog& w) { click(w.ok); };
        hooks.savePath = c.path;
        runExportDialog();
        std::vector<std::string> expected{"Creating of export file succeeds. After click to OK button you can save it."};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messageTexts(), expected);
        EXPECT_EQ(messages.back().icon, iconOf(c.lastIcon));
        // The temporary pack is removed whether the save was skipped or failed.
        EXPECT_FALSE(plat::fileExists(kTempPackFile)) << "the temporary pack is removed";
    }
    // Cancel in the options makes no pack at all.
    messages.clear();
    // Cancel in the options ends before any pack is made, so not even the first message appears.
    hooks.exportOptions = [&](ExportDialog& w) { click(w.cancel); };
    runExportDialog();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ManagerDialogsTest, ImportOfAMissingOrForeignFileIsRefusedWithItsMessage) {
    // 200 bytes of the letter n under the pack extension. The open step accepts this file, and the
    // import itself then refuses it.
    const std::string foreign = install.dir + "/notes.kzprj";
    writeFileBytes(foreign.c_str(), std::vector<uint8_t>(200, 'n'));
    const struct {
        std::string path;
        bool dialogOpens;
        std::string message;
    } kCases[] = {
        {install.dir + "/gone.kzprj", false, "Can't find source file."},
        {foreign, true,
         "Ceating of new project from import failed! Error code = 666\nThe file is not a Kazbrik X LAB project pack."},
    };
    // A missing file is refused before the import dialog opens. The foreign file reaches the
    // dialog and fails on OK. Either way there is one error message and no project 0001.
    for (const auto& c : kCases) {
        messages.clear();
        bool opened = false;
        hooks.openPath = c.path;
        hooks.import = [&](ImportDialog& w) {
            opened = true;
            click(w.ok);
        };
        runImportDialog();
        EXPECT_EQ(opened, c.dialogOpens) << c.path;
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(messages[0].icon, iconOf(MessageIcon::Error));
        EXPECT_FALSE(plat::folderExists("projects\\0001")) << "no half-made project stays";
        EXPECT_EQ(managerApp().projects.entries.size(), 1u);
    }
}

TEST_F(ManagerDialogsTest, CheckNamesTheMissingFileOfABrokenProject) {
    // Deleting one text file of the valid project 0000 makes the check fail and name that file's
    // path.
    ASSERT_TRUE(plat::deleteFile(projectFilePath(0, "texts\\story_en.txt")));
    hooks.check = [&](CheckDialog& w) { click(w.ok); };
    runCheckDialog();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Critical error! Missing project's file \"projects\\0000\\texts\\story_en.txt\"!");
    EXPECT_EQ(messages[0].icon, iconOf(MessageIcon::Error));
    // This error comes with an empty caption, unlike the Info messages.
    EXPECT_EQ(messages[0].caption, "");
}

TEST_F(ManagerDialogsTest, MaintenanceRunsOnlyAfterIUnderstandAndFallsBackTo0000WhenTheActiveProjectIsErased) {
    // The projects are now 0000, a valid 0001 with its own key, and 0003 with only a name. 0003 is
    // made active, so erasing it takes the active project away.
    buildValidProject(1, 0x5678);
    nameOnlyProject(3, "Broken");
    ASSERT_TRUE(writeActiveProjectId(3));
    reloadProjects();
    ASSERT_EQ(managerApp().projects.activeId, 3u);

    hooks.maintenance = [&](WarningDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Maintenance projects");
        EXPECT_EQ(labelText(w.warning), "! WARNING !");
        EXPECT_EQ(buttonText(w.understand), "I understand");
        EXPECT_FALSE(enabled(w.ok));
        EXPECT_TRUE(enabled(w.understand));
        click(w.understand);
        EXPECT_TRUE(enabled(w.ok));
        EXPECT_FALSE(enabled(w.understand));
        click(w.ok);
    };
    runMaintenanceDialog();
    // One warning sound for the one warning dialog shown.
    EXPECT_EQ(hooks.warningSounds, 1);
    // The summary comes first. The fallback to 0000 is told after it because the erased project
    // was the active one.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Maintenance finished.\nThe number of all diagnosed projects: 2\nThe number of OK "
                                        "projects: 1\nThe number of erased projects: 1",
                                        "Can't find the active project! As active will be set project 0000."}));
    EXPECT_FALSE(plat::folderExists("projects\\0003"));
    EXPECT_TRUE(plat::folderExists("projects\\0001"));
    EXPECT_EQ(managerApp().projects.activeId, 0u);
    EXPECT_EQ(managerApp().projects.entries.size(), 2u);
    EXPECT_EQ(activeIdOnDisk(), 0u);

    // Cancel, even after "I understand", touches nothing.
    messages.clear();
    nameOnlyProject(4, "Broken too");
    hooks.maintenance = [&](WarningDialog& w) {
        click(w.understand);
        click(w.cancel);
    };
    runMaintenanceDialog();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(plat::folderExists("projects\\0004"));
}

TEST_F(ManagerDialogsTest, DeletingTheLastProjectActivatesTheOneBeforeAnd0000IsRefusedWithoutADialog) {
    // The projects are 0000, 0004 and 0007, with 0007, the last in the list, active. Deleting it
    // makes the entry before it active: 0004, at position 1.
    nameOnlyProject(4, "Fourth");
    nameOnlyProject(7, "Seventh");
    ASSERT_TRUE(writeActiveProjectId(7));
    reloadProjects();
    hooks.remove = [&](WarningDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Delete project");
        // The text names the project by its id and name, in a paragraph of their own.
        EXPECT_NE(labelText(w.text).find("\n\n0007 - Seventh\n\n"), std::string::npos) << labelText(w.text);
        EXPECT_FALSE(enabled(w.ok));
        click(w.understand);
        EXPECT_TRUE(enabled(w.ok));
        click(w.ok);
    };
    runDeleteDialog();
    EXPECT_EQ(hooks.warningSounds, 1);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Project 0007 was deleted."});
    EXPECT_FALSE(plat::folderExists("projects\\0007"));
    EXPECT_EQ(managerApp().projects.activeId, 4u);
    EXPECT_EQ(managerApp().projects.activePosition, 1);
    EXPECT_EQ(activeIdOnDisk(), 4u);

    // With 0000 active the delete is refused at once. The hook never runs, and the warning count
    // stays at the 1 from the deletion above, because the hooks are reset only in SetUp and
    // TearDown.
    ASSERT_TRUE(writeActiveProjectId(0));
    reloadProjects();
    messages.clear();
    bool opened = false;
    hooks.remove = [&](WarningDialog& w) {
        opened = true;
        click(w.cancel);
    };
    runDeleteDialog();
    EXPECT_FALSE(opened);
    EXPECT_EQ(hooks.warningSounds, 1) << "no sound for a refusal";
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"This is default project [0000]. This project cannot be deleted!"});
    EXPECT_TRUE(plat::folderExists("projects\\0000"));
}

TEST_F(ManagerDialogsTest, SelectListsEveryProjectWithTheActiveOneChosenAndMakesAnotherActive) {
    nameOnlyProject(4, "Fourth");
    nameOnlyProject(7, "Seventh");
    reloadProjects();
    // The cases run in order on the state the previous one left. 0007 is made active; chosen
    // again, it is reported as already active; then 0004 takes over.
    const struct {
        int row;
        std::string message;
        uint32_t activeAfter;
    } kCases[] = {
        {2, "Project 0007 is active now.", 7},
        {2, "Project 0007 is already set as active.", 7},
        {1, "Project 0004 is active now.", 4},
    };
    for (const auto& c : kCases) {
        messages.clear();
        // Read before each run: 0 at first, then 2 for both later cases. This is the row the
        // dialog must show as chosen.
        const int activeRow = managerApp().projects.activePosition;
        hooks.select = [&](SelectDialog& w) {
            EXPECT_EQ(windowTitle(w.dialog), "Project selection");
            EXPECT_EQ(labelText(w.label), "Select project from list:");
            GtkTreeModel* model = gtk_tree_view_get_model(w.list);
            std::vector<std::string> lines;
            GtkTreeIter it;
            // Collects column 0 of every row. gtk_tree_model_get hands back a copy of each string,
            // which is freed once it has been copied into lines.
            for (bool more = gtk_tree_model_get_iter_first(model, &it); more; more = gtk_tree_model_iter_next(model, &it)) {
                gchar* line = nullptr;
                gtk_tree_model_get(model, &it, 0, &line, -1);
                lines.push_back(line);
                g_free(line);
            }
            // Rows follow id order and read "[id] - name".
            EXPECT_EQ(lines, (std::vector<std::string>{"[0000] - Test project", "[0004] - Fourth", "[0007] - Seventh"}));
            GtkTreeSelection* selection = gtk_tree_view_get_selection(w.list);
            GtkTreePath* path = gtk_tree_path_new_from_indices(activeRow, -1);
            EXPECT_TRUE(gtk_tree_selection_path_is_selected(selection, path)) << "the active project is chosen";
            gtk_tree_path_free(path);
            path = gtk_tree_path_new_from_indices(c.row, -1);
            gtk_tree_selection_select_path(selection, path);
            gtk_tree_path_free(path);
            click(w.ok);
        };
        runSelectDialog();
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(managerApp().projects.activeId, c.activeAfter);
        EXPECT_EQ(activeIdOnDisk(), c.activeAfter);
    }
}

TEST_F(ManagerDialogsTest, BasicSettingsTellOfAMovementChangeAndSaveNameDescriptionAndOption) {
    // Ten bytes in a save slot, which the movement change must clear.
    writeFileBytes(saveFilePath(0, 4, false), std::vector<uint8_t>(10, 7));
    hooks.create = [&](CreateDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Change project settings");
        EXPECT_EQ(labelText(w.idText), "Project ID: 0000");
        EXPECT_EQ(buttonText(w.ok), "Save");
        EXPECT_FALSE(shown(GTK_WIDGET(w.makeActive)));
        EXPECT_EQ(std::string(gtk_entry_get_text(w.name)), "Test project");
        EXPECT_TRUE(enabled(GTK_WIDGET(w.orbitMoves)));
        EXPECT_TRUE(messages.empty()) << "opening tells nothing";
        // Unchecking orbit moves shows the notice at once. Going back to the stored option shows
        // nothing. Unchecking again shows it a second time, so two notices come before the saved
        // message.
        setChecked(w.orbitMoves, false);
        EXPECT_EQ(messages.size(), 1u);
        setChecked(w.orbitMoves, true);
        EXPECT_EQ(messages.size(), 1u) << "back to the stored option: nothing to tell";
        setChecked(w.orbitMoves, false);
        gtk_entry_set_text(w.name, "Renamed");
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(w.description), "Now with words", -1);
        click(w.ok);
    };
    runCreateDialog(true);
    const std::string notice =
        "When you change the movement type, in the project will be erased all saveslots and all levels locks!";
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{notice, notice,
                                                        "All changed data for project 0000 was successfully saved."}));
    EXPECT_EQ(messages[0].icon, iconOf(MessageIcon::Info));
    EXPECT_EQ(messages[0].caption, "Info");
    const ProjectList& list = managerApp().projects;
    EXPECT_STREQ(list.entries[0].name, "Renamed");
    EXPECT_STREQ(list.active.name, "Renamed");
    EXPECT_STREQ(list.active.description, "Now with words");
    // Orbit moves off is stored as option 1, as in the creation test.
    EXPECT_EQ(list.active.movementOption, 1u);
    // The save file written at the start reads size 0 after saving.
    EXPECT_EQ(plat::fileSizeAt(saveFilePath(0, 4, false)), 0) << "the saves of the other movement are gone";
    EXPECT_TRUE(passesCheck(0));
}

TEST_F(ManagerDialogsTest, BasicSettingsRefuseAnEmptyNameAndLockTheMovementOfAProjectWithAPlayableLevel) {
    // A solved playable level, written with the project's key 0x1234, locks the movement option:
    // orbit moves is disabled on both openings.
    LevelRecords records;
    records.levelSolvedPlayable[5] = 1;
    ASSERT_TRUE(writeLevelRecords(0, records, 0x1234));
    const std::vector<uint8_t> descriptor = readFileBytes(projectFilePath(0, kDescriptorName));
    int runs = 0;
    hooks.create = [&](CreateDialog& w) {
        runs += 1;
        EXPECT_FALSE(enabled(GTK_WIDGET(w.orbitMoves)));
        if (runs == 1) {
            // The empty name is refused and the dialog opens again, and Cancel then ends it.
            gtk_entry_set_text(w.name, "");
            click(w.ok);
        } else {
            click(w.cancel);
        }
    };
    runCreateDialog(true);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Project name is empty!"});
    // Neither the refusal nor Cancel changed the descriptor bytes or the name on disk.
    EXPECT_EQ(readFileBytes(projectFilePath(0, kDescriptorName)), descriptor);
    EXPECT_EQ(readProjectName(0), "Test project");
}

TEST_F(ManagerDialogsTest, AdvancedSettingsKeepEachEpisodeAcrossSwitchesAndOnlySaveWrites) {
    const std::vector<uint8_t> before = readFileBytes(projectFilePath(0, kDescriptorName));
    // The environments as loaded. They are compared with what the dialog shows and used to build
    // the expected result.
    EpisodeEnvironment stored[kEpisodeCount];
    std::memcpy(stored, managerApp().projects.active.episodeEnvironment, sizeof stored);
    // Episode 3 gets lava, bats and echo; episode 6 the crater; then back to 3.
    auto edit = [&](EpisodesDialog& w) {
        EXPECT_EQ(windowTitle(w.dialog), "Episodes environment setting");
        EXPECT_EQ(gtk_combo_box_get_active(w.episode), 0);
        EXPECT_TRUE(checked(w.textures[stored[0].backgroundKind]));
        gtk_combo_box_set_active(w.episode, 2);
        setChecked(w.textures[6], true);
        setChecked(w.birds[3], true);
        setChecked(w.echo, true);
        gtk_combo_box_set_active(w.episode, 5);
        EXPECT_TRUE(checked(w.textures[stored[5].backgroundKind]));
        EXPECT_EQ(checked(w.echo), stored[5].echo != 0);
        setChecked(w.crater, true);
        gtk_combo_box_set_active(w.episode, 2);
        EXPECT_TRUE(checked(w.textures[6]));
        EXPECT_TRUE(checked(w.birds[3]));
        EXPECT_TRUE(checked(w.echo));
    };
    hooks.episodes = [&](EpisodesDialog& w) {
        edit(w);
        click(w.cancel);
    };
    // Cancel after the same edits shows nothing and leaves the descriptor file byte for byte as it
    // was.
    runAdvancedSettingsDialog();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(readFileBytes(projectFilePath(0, kDescriptorName)), before) << "Cancel writes nothing";

    hooks.episodes = [&](EpisodesDialog& w) {
        edit(w);
        click(w.save);
    };
    // Save writes both edited episodes to the descriptor and to the manager's active project.
    // Every other environment field stays as stored.
    runAdvancedSettingsDialog();
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"All changed data for project 0000 was successfully saved."});
    ProjectDescriptor d;
    ASSERT_TRUE(readProjectDescriptor(0, d));
    EpisodeEnvironment expected[kEpisodeCount];
    std::memcpy(expected, stored, sizeof expected);
    expected[2].backgroundKind = 6;
    expected[2].birds = 3;
    expected[2].echo = 1;
    expected[5].animatedStrip = 1;
    EXPECT_EQ(std::memcmp(d.episodeEnvironment, expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(managerApp().projects.active.episodeEnvironment, expected, sizeof expected), 0);
}

TEST_F(ManagerDialogsTest, AFailedOperationShowsItsNumberedErrorAndLeavesNoHalfMadeProject) {
    // The export runs once on a working disk so that the import case has a pack to read. The hooks
    // set here serve every case below.
    const std::string pack = install.dir + "/whole.kzprj";
    hooks.exportOptions = [&](ExportDialog& w) { click(w.ok); };
    hooks.savePath = pack;
    runExportDialog();
    ASSERT_TRUE(plat::fileExists(pack.c_str()));
    hooks.create = [&](CreateDialog& w) {
        gtk_entry_set_text(w.name, "Doomed");
        click(w.ok);
    };
    hooks.copy = [&](CopyDialog& w) { click(w.ok); };
    hooks.openPath = pack;
    hooks.import = [&](ImportDialog& w) {
        setChecked(w.makeActive, true);
        click(w.ok);
    };

    // Each operation runs on a full disk (nothing more can be written), or
    // for the creation without its blank picture template.
    const struct {
        // name labels the trace, run opens the operation's dialog, diskFull chooses between a full
        // disk and a missing template, and message is the one error expected.
        const char* name;
        void (*run)();
        bool diskFull;
        std::string message;
    } kCases[] = {
        {"create", [] { runCreateDialog(false); }, false, "Ceating of project 0001 failed! Error code = 1000"},
        {"copy", runCopyDialog, true, "Ceating copy of project failed! Error code = 200"},
        {"export", runExportDialog, true,
         "Ceating of export file failed! Error code = 103\nThe export file could not be written (is the disk full?)."},
        {"import", runImportDialog, true, "Ceating of new project from import failed! Error code = 200"},
        {"settings", [] { runCreateDialog(true); }, true,
         "When attempting to change data of project 0000 error occurred!"},
    };
    const std::vector<uint8_t> blank = readFileBytes(kBlankPictureFile);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        if (c.diskFull) {
            // limitWritesForTests(0) makes every write fail. The creation case instead removes the
            // blank picture template and keeps the disk working.
            plat::limitWritesForTests(0);
        } else {
            ASSERT_TRUE(plat::deleteFile(kBlankPictureFile));
        }
        c.run();
        // The limit is lifted straight after the run, before the template is put back and before
        // the next case, so one case's failure cannot spill into another.
        plat::limitWritesForTests(-1);
        if (!c.diskFull) writeFileBytes(kBlankPictureFile, blank);
        // Each failure shows exactly one error message, carrying the number its operation reports.
        EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(messages.back().icon, iconOf(MessageIcon::Error));
        // Nothing is left behind: no folder 0001, no temporary pack, one listed project, and 0000
        // still active in memory and on disk.
        EXPECT_FALSE(plat::folderExists("projects\\0001"));
        EXPECT_FALSE(plat::fileExists(kTempPackFile));
        EXPECT_EQ(managerApp().projects.entries.size(), 1u);
        EXPECT_EQ(managerApp().projects.activeId, 0u);
        EXPECT_EQ(activeIdOnDisk(), 0u);
    }
    EXPECT_TRUE(passesCheck(0)) << "no failure touched the active project";
}

TEST_F(ManagerDialogsTest, AdvancedSettingsKeepAValueNoRadioStandsFor) {
    EpisodeEnvironment env[kEpisodeCount];
    std::memcpy(env, managerApp().projects.active.episodeEnvironment, sizeof env);
    // Values 9 and 7 match no radio, so the dialog shows the first episode with no texture or bird
    // radio checked.
    env[0].backgroundKind = 9;
    env[0].birds = 7;
    ASSERT_TRUE(saveEpisodeEnvironment(0, env));
    reloadProjects();
    hooks.episodes = [&](EpisodesDialog& w) {
        for (GtkToggleButton* radio : w.textures) EXPECT_FALSE(checked(radio));
        for (GtkToggleButton* radio : w.birds) EXPECT_FALSE(checked(radio));
        // Editing the second episode's earthquake and coming back to the first must not overwrite
        // 9 and 7 with a radio's value when saving.
        gtk_combo_box_set_active(w.episode, 1);
        setChecked(w.earthquake, true);
        gtk_combo_box_set_active(w.episode, 0);
        click(w.save);
    };
    runAdvancedSettingsDialog();
    ProjectDescriptor d;
    ASSERT_TRUE(readProjectDescriptor(0, d));
    EXPECT_EQ(d.episodeEnvironment[0].backgroundKind, 9u);
    EXPECT_EQ(d.episodeEnvironment[0].birds, 7u);
    EXPECT_EQ(d.episodeEnvironment[1].earthquake, 1u);
}

TEST_F(ManagerDialogsTest, AWarningDialogAnsweredOkWithoutIUnderstandErasesNothing) {
    // The window's own message capture answers every dialog with OK at once,
    // without showing it: nobody pressed "I understand".
    buildValidProject(1, 0x5678);
    nameOnlyProject(3, "Broken");
    ASSERT_TRUE(writeActiveProjectId(3));
    reloadProjects();
    hooks.active = false;
    // The same set-up serves both operations because neither erases anything. Projects 0003 and
    // 0001 stay, and 0003 remains active after each.
    for (void (*run)() : {runMaintenanceDialog, runDeleteDialog}) {
        messages.clear();
        run();
        ASSERT_EQ(messages.size(), 1u) << "only the dialog itself, recorded";
        EXPECT_NE(messages[0].text.find("! WARNING !"), std::string::npos);
        EXPECT_TRUE(plat::folderExists("projects\\0003"));
        EXPECT_TRUE(plat::folderExists("projects\\0001"));
        EXPECT_EQ(managerApp().projects.activeId, 3u);
    }
}
