// Test set-up of the manager's dialogs: a display (the tests skip without
// one), a temporary installation with project 0000 active, the manager's
// state loaded from it, its messages captured, and the dialog hooks active
// with no driver set.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/random.h"
#include "manager/gui/dialogs_test_hooks.h"
#include "manager/gui/manager_gui.h"
#include "tests/project_fixture.h"

struct ManagerDialogsTest : ::testing::Test {
    TempInstall install;
    DialogTestHooks& hooks = dialogTestHooks();
    std::vector<CapturedMessage> messages;

    void SetUp() override {
        if (!openManagerDisplay()) GTEST_SKIP() << "no X display (install Xvfb to run the window tests)";
        seedRandom(5);
        buildValidProject(0, 0x1234);
        hooks = DialogTestHooks();
        hooks.active = true;
        captureManagerMessages(&messages);
        useLanguage(0);
        reloadProjects();
    }
    void TearDown() override {
        hooks = DialogTestHooks();
        captureManagerMessages(nullptr);
    }

    void useLanguage(uint8_t language) { managerApp().language = language; }
    // The manager's list and active project as a fresh start reads them.
    void reloadProjects() {
        ManagerApp& app = managerApp();
        app.window = nullptr;
        app.projects = ProjectList();
        ASSERT_EQ(buildProjectList(app.projects), ListBuild::Ok);
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const CapturedMessage& m : messages) out.push_back(m.text);
        return out;
    }
};

inline int iconOf(MessageIcon icon) { return static_cast<int>(icon); }
inline std::string labelText(GtkLabel* label) { return gtk_label_get_text(label); }
inline std::string buttonText(GtkWidget* button) { return gtk_button_get_label(GTK_BUTTON(button)); }
inline std::string windowTitle(GtkDialog* dialog) { return gtk_window_get_title(GTK_WINDOW(dialog)); }
inline void click(GtkWidget* button) { gtk_button_clicked(GTK_BUTTON(button)); }
inline void setChecked(GtkToggleButton* box, bool on) { gtk_toggle_button_set_active(box, on); }
inline bool checked(GtkToggleButton* box) { return gtk_toggle_button_get_active(box); }
inline bool shown(GtkWidget* widget) { return gtk_widget_get_visible(widget); }
inline bool enabled(GtkWidget* widget) { return gtk_widget_get_sensitive(widget); }
