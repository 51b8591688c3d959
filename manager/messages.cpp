// Message texts of the manager, both languages side by side.
#include "manager/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "manager/project_copy.h"
#include "manager/project_pack.h"

namespace {

struct Texts {
    Msg id;
    const char* english;
    const char* czech;
};

const Texts kTexts[] = {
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
};

std::string formatV(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, again);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

}  // namespace

std::string managerText(Msg id, int language, ...) {
    const char* format = "";
    for (const Texts& t : kTexts)
        if (t.id == id) format = language ? t.czech : t.english;
    va_list args;
    va_start(args, language);
    std::string out = formatV(format, args);
    va_end(args);
    return out;
}

std::string operationErrorReason(int code, int language) {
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
    for (const auto& r : kReasons)
        if (r.code == code) return language ? r.czech : r.english;
    return "";
}
