// Message texts of the manager, both languages side by side.
#include "manager/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "manager/project_copy.h"
#include "manager/project_pack.h"

namespace {

// One row of a two-language table, templated on the key enum so the message table and the dialog
// table share the lookup in formatted.
template <class Id>
struct Texts {
    // The key that formatted compares; rows are found by scanning, so their order need not follow
    // the enumerators.
    Id id;
    // Both columns are printf formats fed from one argument list, so a row's English and Czech
    // texts must hold the same conversions in the same order, e.g. CreateFailed takes an id for
    // %.4d and then a code for %d in both.
    const char* english;
    // Read when the language is nonzero; where a row has no Czech wording of its own this column
    // repeats the English text.
    const char* czech;
};

// Looked up by Msg through formatted. %.4d prints a project id zero-padded to four digits, so id 7
// shows as "0007" and 1234 as "1234". MaintenanceFinished takes three ints in the order its text
// names them: all diagnosed, OK and erased projects. CheckMissing and CheckCorrupted take a C
// string path, CheckMismatch an id and then an index.
const Texts<Msg> kTexts[] = {
    // Read before the language is known, so the same in both.
    {Msg::SettingsMissing, "Critical error! Can't find the main config file!",
     "Critical error! Can't find the main config file!"},
    {Msg::GameRunning,
     "Kazbrik X LAB is running! Please close Kazbrik X LAB before use this Project manager application!",
     "Kazbrik X LAB je spuštěn! Nejprve ukončete Kazbrik X LAB a teprve poté spusťte tento Project manager!"},
    {Msg::ActiveMissing, "Can't find the active project! As active will be set project 0000.",
     "Nenalezen aktivní projekt! Jako aktivní bude nastaven projekt 0000."},
    {Msg::GlobalFilesMissing, "Critical error!  Can't find the global projects files!",
     "Kritická chyba! Nenalezeny globální soubory projektů!"},
    {Msg::NameEmpty, "Project name is empty!", "Není vyplněn název projektu!"},
    {Msg::CreatedActive, "Project %.4d was successfully created and set as active.",
     "Projekt %.4d byl úspěšně vytvořen a nastaven jako aktivní."},
    {Msg::Created, "Project %.4d was successfully created.", "Projekt %.4d byl úspěšně vytvořen."},
    {Msg::CreateFailed, "Ceating of project %.4d failed! Error code = %d",
     "Vytvoření projektu %.4d selhalo! Chybový kód = %d"},
    {Msg::CopiedActive, "Creating copy of project succeeds.\nNew project have ID %.4d and was set as active.",
     "Vytvoření kopie projektu proběhlo v pořádku.\nNový projekt má ID %.4d a byl nastaven jako aktivní."},
    {Msg::Copied, "Creating copy of project succeeds.\nNew project have ID %.4d.",
     "Vytvoření kopie projektu proběhlo v pořádku.\nNový projekt má ID %.4d."},
    {Msg::CopyFailed, "Ceating copy of project failed! Error code = %d",
     "Vytvoření kopie projektu selhalo! Chybový kód = %d"},
    {Msg::ExportSaved, "Saving of exported project file succeeds.",
     "Uložení souboru exportu projektu proběhlo úspěšně."},
    {Msg::ExportFailed, "Ceating of export file failed! Error code = %d",
     "Vytvoření souboru exportu selhalo! Chybový kód = %d"},
    {Msg::ExportSourceOpen, "Can't open source file.", "Can't open source file."},
    {Msg::ExportTargetOpen, "Can't open target file.", "Can't open target file."},
    {Msg::ImportedActive, "Creating of new project from import succeeds.\nNew project have ID %.4d and was set as active.",
     "Vytvoření nového projektu z importu proběhlo v pořádku.\nNový projekt má ID %.4d a byl nastaven jako aktivní."},
    {Msg::Imported, "Creating of new project from import succeeds.\nNew project have ID %.4d.",
     "Vytvoření nového projektu z importu proběhlo v pořádku.\nNový projekt má ID %.4d."},
    {Msg::ImportFailed, "Ceating of new project from import failed! Error code = %d",
     "Vytvoření nového projektu z importu selhalo! Chybový kód = %d"},
    {Msg::ImportSourceMissing, "Can't find source file.", "Nepodařilo se najít zdrojový soubor."},
    {Msg::CheckMissing, "Critical error! Missing project's file \"%s\"!",
     "Kritická chyba! V projektu chybí soubor \"%s\"!"},
    {Msg::CheckCorrupted, "Critical error! Project's file \"%s\" is corrupted!",
     "Kritická chyba! Soubor projektu \"%s\" je poškozen!"},
    {Msg::CheckMismatch, "Critical error! Does not match UUID files integrity in project %.4d!\nIndex of error = %d",
     "Kritická chyba! Nesouhlasí UUID integrita v souborech projektu %.4d!\nIndex chyby = %d"},
    {Msg::CheckPassed, "Checking of project %.4d was successful and there were no critical errors.",
     "Kontrola projektu %.4d proběhla v pořádku a nebyly nalezeny žádné kritické chyby."},
    {Msg::MaintenanceFinished,
     "Maintenance finished.\nThe number of all diagnosed projects: %d\nThe number of OK projects: %d\nThe number of "
     "erased projects: %d",
     "Údržba skončena.\nPočet všech kontrolovaných projektů: %d\nPočet projektů v pořádku: %d\nPočet smazaných "
     "projektů: %d"},
    {Msg::SettingsSaved, "All changed data for project %.4d was successfully saved.",
     "Všechna změněná data projektu %.4d byla úspěšně zapsána."},
    {Msg::SettingsFailed, "When attempting to change data of project %.4d error occurred!",
     "Při pokusu o změnu dat projektu %.4d došlo k chybě!"},
    {Msg::MovementLocked,
     "The movement type of project %.4d cannot change while the project has playable levels.",
     "Typ pohybu postav projektu %.4d nelze změnit, dokud má projekt hratelné levely."},
    {Msg::AlreadyActive, "Project %.4d is already set as active.", "Projekt %.4d je už nastaven jako aktivní."},
    {Msg::ActiveNow, "Project %.4d is active now.", "Projekt %.4d je nyní aktivní."},
    {Msg::Deleted, "Project %.4d was deleted.", "Projekt %.4d byl odstraněn."},
    {Msg::DefaultNotDeletable, "This is default project [0000]. This project cannot be deleted!",
     "Toto je defaultní projekt [0000]. Tento projekt nemůže být odstraněn!"},
    {Msg::ProgressCreate, "Project %.4d creating is in progress. Please wait.",
     "Probíhá vytváření projektu %.4d. Prosím počkejte."},
    {Msg::ProgressExport, "Project export file build is in progress. Please wait.",
     "Probíhá vytváření exportního souboru projektu. Prosím počkejte."},
    {Msg::ProgressImport, "New project files build is in progress. Please wait.",
     "Probíhá vytváření souborů nového projektu. Prosím počkejte."},
    {Msg::ProgressCopy, "Project files copying is in progress. Please wait.",
     "Probíhá kopírování souborů do nového projektu. Prosím počkejte."},
    {Msg::ProgressMaintenance, "Maintenance projects is in progress. Please wait.",
     "Probíhá údržba projektů. Prosím počkejte."},
    {Msg::MovementChangeNotice,
     "When you change the movement type, in the project will be erased all saveslots and all levels locks!",
     "Při změně typu pohybu postav budou v projektu vymazány všechny savesloty a zámky levelů!"},
    {Msg::ExportReady, "Creating of export file succeeds. After click to OK button you can save it.",
     "Vytvoření exportního souboru proběhlo v pořádku. Po kliknutí na OK jej můžete uložit."},
};

// Captions, labels and buttons of the dialogs. Where a control has no Czech
// text of its own (OK, the pack filter, the "Save info" caption) both
// columns hold the same text; Cancel takes the usual Czech word.
const Texts<Ui> kUiTexts[] = {
    {Ui::InfoCaption, "Info", "Info"},
    {Ui::SaveInfoCaption, "Save info", "Save info"},
    {Ui::OkButton, "OK", "OK"},
    {Ui::CancelButton, "Cancel", "Zrušit"},
    {Ui::SaveButton, "Save", "Uložit"},
    {Ui::OpenButton, "Open", "Otevřít"},
    {Ui::WarningLabel, "! WARNING !", "! VAROVÁNÍ !"},
    {Ui::UnderstandButton, "I understand", "Rozumím"},

    {Ui::CreateCaption, "Create new project", "Vytvořit nový projekt"},
    {Ui::SettingsCaption, "Change project settings", "Změnit nastavení projektu"},
    {Ui::ProjectIdText, "Project ID: %.4d", "ID projektu: %.4d"},
    {Ui::NameLabel, "Project name:", "Název projektu:"},
    {Ui::DescriptionLabel, "Project description:", "Popis projektu:"},
    {Ui::OrbitMovesCheck, "Allow \"Kazbrik Orbit\" moves", "Povolit pohyb postav jako v \"Kazbrik Orbit\""},
    {Ui::ActiveAfterCreateCheck, "Set this project as active after creating",
     "Po vytvoření projektu jej nastavit jako aktivní"},
    {Ui::CreateButton, "Create", "Vytvořit"},

    {Ui::CopyCaption, "Create copy of project", "Vytvořit kopii projektu"},
    {Ui::CopyText, "Create copy of project ID %.4d as ID %.4d", "Vytvoření kopie projektu ID %.4d jako ID %.4d"},
    {Ui::ActiveAfterCopyCheck, "Set this copy as active project after creating",
     "Po vytvoření kopie ji nastavit jako aktivní projekt"},

    {Ui::ExportCaption, "Export project settings", "Nastavení exportu projektu"},
    {Ui::ExportSavesCheck, "Export saveslots", "Exportovat savesloty"},
    {Ui::ExportStatisticsCheck, "Export levels statistic", "Exportovat statistiky levelů"},
    {Ui::ExportButton, "Export", "Exportovat"},
    {Ui::SaveChooserTitle, "Save exported project", "Uložit exportovaný projekt"},
    {Ui::OpenChooserTitle, "Load exported project", "Načíst exportovaný projekt"},
    {Ui::PackFilter, "Kazbrik X LAB project file (*.kzprj)", "Kazbrik X LAB project file (*.kzprj)"},
    {Ui::DefaultPackName, "KZ_LAB_project", "KZ_LAB_projekt"},
    {Ui::ImportCaption, "Import project", "Import projektu"},
    {Ui::FileLabel, "File:", "Soubor:"},
    {Ui::ActiveAfterImportCheck, "Set this project as active after import",
     "Po importu projektu jej nastavit jako aktivní"},
    {Ui::ImportButton, "Import", "Importovat"},

    {Ui::CheckCaption, "Check project for errors", "Kontrola projektu na chyby"},
    {Ui::CheckText, "Run diagnostic on project %.4d?", "Spistit diagnostiku projektu %.4d?"},
    {Ui::MaintenanceCaption, "Maintenance projects", "Údržba projektů"},
    {Ui::MaintenanceText,
     "This function check whole project directory and perform diagnostic on every found project. All invalid "
     "projects or projects with critical errors will be erased! Run this function only if you have a problem with "
     "creating/import/copy of projects.\n\nIf you really want to run this function, click to button \"I "
     "understand\" and next to button \"OK\".",
     "Tato funkce prohledá adresář projektů a provede diagnostiku každého nalezeného projektu. Všechny neplatné "
     "projekty či projekty s kritickými chybami budou odstraněny! Použijte tuto funkci pouze pokud máte problém s "
     "vytvořením/importem/kopírováním projektů.\n\nPokud skutečně chcete spustit tuto funkci, kliknětě na tlačítko "
     "\"Rozumím\" a následně na tlačítko \"OK\"."},

    {Ui::EpisodesCaption, "Episodes environment setting", "Nastavení prostředí epizod"},
    {Ui::EpisodeChoiceLabel, "Environment setting for", "Nastavení prostředí pro"},
    {Ui::EpisodeItem, "Episode %d", "Epizodu %d"},
    {Ui::TextureGroup, "Horizontal moving texture", "Horizontálně posuvná textura"},
    {Ui::TextureNone, "None", "Žádná"},
    {Ui::TextureJungleSky, "Jungle sky underlay", "Obloha džungle underlay"},
    {Ui::TextureNightSky, "Night sky underlay", "Obloha noční underlay"},
    {Ui::TextureJapanSky, "Japan sky overlay", "Obloha Japonsko overlay"},
    {Ui::TexturePostApoSky, "Post-apo sky underlay", "Obloha post-apo underlay"},
    {Ui::TextureVolcanoSky, "Volcano sky overlay", "Obloha vulkanická overlay"},
    {Ui::TextureLava, "Lava underlay", "Láva underlay"},
    {Ui::BirdsGroup, "Birds animations", "Animace ptáků"},
    {Ui::BirdsNone, "None", "Žádná"},
    {Ui::BirdsBirds, "Birds", "Ptáci"},
    {Ui::BirdsParrots, "Birds and parrots", "Ptáci a papoušci"},
    {Ui::BirdsBats, "Bats", "Netopýři"},
    {Ui::OtherGroup, "Other settings", "Ostatní nastavení"},
    {Ui::CraterCheck, "Animated crater of volcano", "Animovaný vrchol sopky"},
    {Ui::NightTexturesCheck, "Use \"night\" environment textures", "Použít \"noční\" textury prostředí"},
    {Ui::EarthquakeCheck, "Earthquake effect", "Efekt zemětřesení"},
    {Ui::EchoCheck, "Echo for sounds", "Ozvěna zvuků"},

    {Ui::SelectCaption, "Project selection", "Výběr projektu"},
    {Ui::SelectLabel, "Select project from list:", "Vyber projekt ze seznamu:"},
    {Ui::SelectLine, "[%.4d] - %s", "[%.4d] - %s"},
    {Ui::DeleteCaption, "Delete project", "Odstranění projektu"},
    {Ui::DeleteText,
     "Do you really want to delete this project?\n\n%.4d - %s\n\nAll project data will be erased! If you want to "
     "delete this project, click to button \"I understand\" and next to button \"OK\".",
     "Skutečně chcete odstranit tento projekt?\n\n%.4d - %s\n\nVšechny data projektu budou nevratně smazána! Pokud "
     "chcete projekt skutečně odstranit, kliknětě na tlačítko \"Rozumím\" a následně na tlačítko \"OK\"."},
    {Ui::AboutCaption, "About", "O programu"},
    {Ui::AboutTitle, "KZ LAB Project manager", "KZ LAB Project manager"},
    {Ui::AboutVersion, "v 2.0", "v 2.0"},
};

// Formats in two passes: vsnprintf with a null buffer returns the length n without writing, then a
// buffer of n + 1 bytes takes the text plus its terminator. For "Project %.4d was deleted." with
// 12, n is 25 and the result is "Project 0012 was deleted.".
std::string formatV(const char* format, va_list args) {
    va_list again;
    // The first vsnprintf consumes args, so the second pass needs its own copy; walking args a
    // second time would be undefined behavior.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    // n is 0 for an empty format and negative on an encoding error; both leave the result empty.
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        // buf.size() is n + 1, so this pass writes all n characters and the terminator without
        // truncating.
        std::vsnprintf(buf.data(), buf.size(), format, again);
        // Only the n characters are kept, dropping the terminator that vsnprintf wrote.
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    // Ends only the copy made here; args belongs to the caller, which started it and ends it.
    va_end(again);
    return out;
}

// The text of id in the language, formatted with the arguments.
template <class Id, size_t N>
std::string formatted(const Texts<Id> (&table)[N], Id id, int language, va_list args) {
    // Stays empty when no row carries id, so the result is then an empty string.
    const char* format = "";
    // The scan does not stop at a match, so with a repeated id the last row would win. Language 0
    // picks English and any nonzero value Czech.
    for (const Texts<Id>& t : table)
        if (t.id == id) format = language ? t.czech : t.english;
    // args is passed on without being read here, so it still points at the first variadic
    // argument.
    return formatV(format, args);
}

}  // namespace

// The variadic arguments must match the chosen text's conversions in count and type, e.g. %s needs
// a C string pointer and %d an int; a missing or mismatched argument is undefined behavior.
std::string managerText(Msg id, int language, ...) {
    va_list args;
    // va_start names language, the last fixed parameter, so args begins just after it.
    va_start(args, language);
    // The va_list goes into formatted by value; it is ended here only after formatting has used
    // it.
    std::string out = formatted(kTexts, id, language, args);
    va_end(args);
    return out;
}

// Same steps as managerText but on the dialog table; captions and labels without conversions are
// called with no extra arguments, and any that were given would be ignored.
std::string uiText(Ui id, int language, ...) {
    va_list args;
    va_start(args, language);
    std::string out = formatted(kUiTexts, id, language, args);
    va_end(args);
    return out;
}

// Maps an error code of a copy, export or import to a second line of explanation in the chosen
// language by scanning a fixed table of the codes declared in the copy and pack headers.
std::string operationErrorReason(int code, int language) {
    // A static local, so the table is built once and lives for the whole program; the returned
    // string is built from its literals.
    static const struct {
        int code;
        const char* english;
        const char* czech;
    } kReasons[] = {
        {kCopyRead, "A file of the project vanished or could not be read during the copy.",
         "Soubor projektu během kopírování zmizel nebo jej nelze přečíst."},
        {kExportRead, "A file of the project vanished or could not be read during the export.",
         "Soubor projektu během exportu zmizel nebo jej nelze přečíst."},
        {kExportWrite, "The export file could not be written (is the disk full?).",
         "Exportní soubor nelze zapsat (není disk plný?)."},
        {kImportNotPack, "The file is not a Kazbrik X LAB project pack.", "Soubor není balík projektu Kazbrik X LAB."},
        {kImportShortName, "The pack holds a name shorter than 15 characters.",
         "Balík obsahuje název kratší než 15 znaků."},
        {kImportLongName, "The pack holds a name longer than a path can be.",
         "Balík obsahuje název delší, než může být cesta."},
        {kImportUnsafePath, "The pack holds a path outside the project folder.",
         "Balík obsahuje cestu mimo složku projektu."},
        {kImportPastEnd, "An entry of the pack runs past the end of the file.",
         "Položka balíku přesahuje konec souboru."},
        {kImportCountTooLarge, "The pack claims more entries than the file can hold.",
         "Balík udává více položek, než může soubor obsahovat."},
        {kImportBadGzip, "A compressed entry of the pack is damaged.", "Komprimovaná položka balíku je poškozená."},
        {kImportTooLarge, "An entry of the pack is larger than 64 MB.", "Položka balíku je větší než 64 MB."},
        {kImportFileAndFolder, "The pack holds a file and a folder with the same path.",
         "Balík obsahuje soubor a složku se stejnou cestou."},
        {kImportBadHeader, "An entry header of the pack is damaged.", "Hlavička položky balíku je poškozená."},
    };
    // The first row whose code matches wins; the language picks the column as in the message
    // tables, 0 English and nonzero Czech.
    for (const auto& r : kReasons)
        if (r.code == code) return language ? r.czech : r.english;
    // Any code not in the table yields an empty string, which callers can take as no second line.
    return "";
}
