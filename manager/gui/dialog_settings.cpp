// The advanced settings of the active project: the environment of its ten
// episodes, edited on a copy that only Save writes.
#include <algorithm>
#include <iterator>

#include "common/project.h"
#include "manager/gui/dialog_common.h"

namespace {

// The index of each text is the `backgroundKind` value its radio stands for, so `textures[i]`
// means value `i`.
constexpr Ui kTextureTexts[7] = {Ui::TextureNone,       Ui::TextureJungleSky,  Ui::TextureNightSky, Ui::TextureJapanSky,
                                 Ui::TexturePostApoSky, Ui::TextureVolcanoSky, Ui::TextureLava};
// Likewise, `birds[i]` stands for the bird value `i`.
constexpr Ui kBirdsTexts[4] = {Ui::BirdsNone, Ui::BirdsBirds, Ui::BirdsParrots, Ui::BirdsBats};

// A framed group of controls stacked in a column.
GtkBox* newGroup(GtkGrid* grid, Ui title, int column, int row, int height) {
    GtkWidget* frame = gtk_frame_new(ui(title).c_str());
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_container_set_border_width(GTK_CONTAINER(box), 8);
    gtk_container_add(GTK_CONTAINER(frame), box);
    gtk_widget_set_valign(frame, GTK_ALIGN_FILL);
    gtk_grid_attach(grid, frame, column, row, 1, height);
    return GTK_BOX(box);
}

// A radio group: the visible buttons of the texts and a hidden last member.
GtkToggleButton* newRadioGroup(GtkBox* box, const Ui* texts, int count, GtkToggleButton** buttons) {
    GtkRadioButton* first = nullptr;
    for (int i = 0; i < count; ++i) {
        GtkWidget* b = gtk_radio_button_new_with_label_from_widget(first, ui(texts[i]).c_str());
        if (!first) first = GTK_RADIO_BUTTON(b);
        buttons[i] = GTK_TOGGLE_BUTTON(b);
        gtk_box_pack_start(box, b, FALSE, FALSE, 0);
    }
    GtkWidget* unknown = gtk_radio_button_new_from_widget(first);
    gtk_widget_set_no_show_all(unknown, TRUE);
    gtk_box_pack_start(box, unknown, FALSE, FALSE, 0);
    return GTK_TOGGLE_BUTTON(unknown);
}

GtkToggleButton* addCheck(GtkBox* box, Ui text) {
    GtkToggleButton* c = newCheck(text, false);
    gtk_box_pack_start(box, GTK_WIDGET(c), FALSE, FALSE, 0);
    return c;
}

void showRecord(EpisodesDialog& w) {
    const EpisodeEnvironment& e = w.block[w.shown];
    // A value outside the visible radios activates the hidden member. For example,
    // `backgroundKind` 9 leaves no visible texture radio checked.
    gtk_toggle_button_set_active(e.backgroundKind < 7 ? w.textures[e.backgroundKind] : w.textureUnknown, TRUE);
    gtk_toggle_button_set_active(e.birds < 4 ? w.birds[e.birds] : w.birdsUnknown, TRUE);
    gtk_toggle_button_set_active(w.crater, e.animatedStrip != 0);
    gtk_toggle_button_set_active(w.nightTextures, e.alternativePictures != 0);
    gtk_toggle_button_set_active(w.earthquake, e.earthquake != 0);
    gtk_toggle_button_set_active(w.echo, e.echo != 0);
}

// The loops look only at the visible radios. While a hidden member is active no loop matches, and
// the record keeps its out-of-range value.
void readRecordBack(EpisodesDialog& w) {
    EpisodeEnvironment& e = w.block[w.shown];
    for (uint32_t i = 0; i < 7; ++i)
        if (gtk_toggle_button_get_active(w.textures[i])) {
            e.backgroundKind = i;
            break;
        }
    for (uint32_t i = 0; i < 4; ++i)
        if (gtk_toggle_button_get_active(w.birds[i])) {
            e.birds = i;
            break;
        }
    // The flags are written back as 0 or 1, so a stored 2 that showed as checked returns as 1.
    e.animatedStrip = gtk_toggle_button_get_active(w.crater) ? 1 : 0;
    e.alternativePictures = gtk_toggle_button_get_active(w.nightTextures) ? 1 : 0;
    e.earthquake = gtk_toggle_button_get_active(w.earthquake) ? 1 : 0;
    e.echo = gtk_toggle_button_get_active(w.echo) ? 1 : 0;
}

void onEpisodeChosen(GtkComboBox* combo, gpointer data) {
    auto* w = static_cast<EpisodesDialog*>(data);
    const int chosen = gtk_combo_box_get_active(combo);
    // A -1 index and the already shown episode are ignored. Otherwise the shown record is saved
    // into the copy before the controls switch.
    if (chosen < 0 || chosen >= kEpisodeCount || chosen == w->shown) return;
    readRecordBack(*w);
    w->shown = chosen;
    showRecord(*w);
}

}  // namespace

std::unique_ptr<EpisodesDialog> buildEpisodesDialog() {
    auto w = std::make_unique<EpisodesDialog>();
    w->projectId = managerApp().projects.activeId;
    ProjectDescriptor d;
    // It returns `nullptr` before any widget exists when the project cannot be opened or its
    // descriptor read. The dialog works on a copy of the environment block.
    if (!openProjectForWork(w->projectId) || !readProjectDescriptor(w->projectId, d)) return nullptr;
    std::copy(std::begin(d.episodeEnvironment), std::end(d.episodeEnvironment), w->block);

    DialogFrame f = newDialogFrame(Ui::EpisodesCaption);
    w->dialog = f.dialog;
    w->choiceLabel = newLabel(ui(Ui::EpisodeChoiceLabel));
    GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(gtk_combo_box_text_new());
    // The items are numbered from 1, while combo indexes and `shown` count from 0.
    for (int e = 1; e <= kEpisodeCount; ++e)
        gtk_combo_box_text_append_text(combo, uiText(Ui::EpisodeItem, uiLanguage(), e).c_str());
    w->episode = GTK_COMBO_BOX(combo);
    // The first episode is set before the handler is connected, so no switch runs during
    // construction.
    gtk_combo_box_set_active(w->episode, 0);
    GtkWidget* choice = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_box_pack_start(GTK_BOX(choice), GTK_WIDGET(w->choiceLabel), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(choice), GTK_WIDGET(combo), FALSE, FALSE, 0);
    gtk_widget_set_margin_bottom(choice, 4);
    gtk_grid_attach(f.grid, choice, 0, 0, 2, 1);

    GtkBox* textures = newGroup(f.grid, Ui::TextureGroup, 0, 1, 2);
    w->textureUnknown = newRadioGroup(textures, kTextureTexts, 7, w->textures);
    GtkBox* birds = newGroup(f.grid, Ui::BirdsGroup, 1, 1, 1);
    w->birdsUnknown = newRadioGroup(birds, kBirdsTexts, 4, w->birds);
    GtkBox* other = newGroup(f.grid, Ui::OtherGroup, 1, 2, 1);
    w->crater = addCheck(other, Ui::CraterCheck);
    w->nightTextures = addCheck(other, Ui::NightTexturesCheck);
    w->earthquake = addCheck(other, Ui::EarthquakeCheck);
    w->echo = addCheck(other, Ui::EchoCheck);
    gtk_widget_show_all(GTK_WIDGET(f.grid));

    w->shown = 0;
    // Filling the controls after `show_all` leaves the hidden radio members hidden even when one
    // becomes active.
    showRecord(*w);
    g_signal_connect(w->episode, "changed", G_CALLBACK(onEpisodeChosen), w.get());
    addCancelAndOk(w->dialog, Ui::SaveButton, w->cancel, w->save);
    return w;
}

void runAdvancedSettingsDialog() {
    ManagerApp& app = managerApp();
    std::unique_ptr<EpisodesDialog> w = buildEpisodesDialog();
    const int id = static_cast<int>(app.projects.activeId);
    if (!w) {
        tellError(managerText(Msg::SettingsFailed, uiLanguage(), id));
        return;
    }
    const int response = runModal(*w, dialogTestHooks().episodes);
    // The episode still on the controls is written into the copy here, since only a change of
    // episode did that before.
    readRecordBack(*w);
    gtk_widget_destroy(GTK_WIDGET(w->dialog));
    // Cancel drops the copy: the project's block is untouched.
    if (response != GTK_RESPONSE_OK) return;
    if (!saveEpisodeEnvironment(w->projectId, w->block)) {
        tellError(managerText(Msg::SettingsFailed, uiLanguage(), id));
        return;
    }
    // After a successful save, the in-memory active descriptor gets the same block, so the
    // refreshed window shows it without rereading.
    std::copy(std::begin(w->block), std::end(w->block), app.projects.active.episodeEnvironment);
    refreshMainWindow();
    tellInfo(managerText(Msg::SettingsSaved, uiLanguage(), id));
}
