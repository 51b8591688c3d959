// kzlab project ...: the project manager's operations on the command line.
// Each runs the manager's own step functions to the end, prints the result
// message in the language of the settings file (or --lang en|cz) and exits 0
// on success, 1 on failure with the message on standard error.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/paths.h"
#include "common/project.h"
#include "manager/messages.h"
#include "manager/project_check.h"
#include "manager/project_copy.h"
#include "manager/project_create.h"
#include "manager/project_list.h"
#include "manager/project_pack.h"
#include "manager/project_settings.h"
#include "platform/files.h"
#include "tools/kzlab/kzlab.h"

namespace {

// The project manager's operations behind kzlab project. runProjectCommand parses the words after
// the subcommand into Parsed and sets the shared language from the settings file or --lang. It
// rejects options the subcommand does not take, holds the projects for writing, loads the project
// list and dispatches. create, copy, export, import and maintenance run the manager's step
// functions to the end, showing a percentage through ProgressLine. Each ProgressLine lives in its
// own block, so its closing line is written before the result message. Results go to standard
// output with exit 0, failures to standard error with exit 1, and usage errors exit 2.
const char kProjectUsage[] =
    "usage: kzlab project list\n"
    "       kzlab project create NAME [--description TEXT] [--no-orbit] [--activate]\n"
    "       kzlab project copy [--activate]\n"
    "       kzlab project export FILE [--saves] [--statistics]\n"
    "       kzlab project import FILE [--activate]\n"
    "       kzlab project check [ID]\n"
    "       kzlab project maintenance\n"
    "       kzlab project select ID\n"
    "       kzlab project delete ID\n"
    "       kzlab project settings [--name TEXT] [--description TEXT] [--orbit yes|no]\n"
    "       kzlab project episode N [--texture 0-6] [--birds 0-3] [--crater 0|1] [--night 0|1]\n"
    "                               [--earthquake 0|1] [--echo 0|1]\n"
    "       (every form also takes --lang en|cz)";

// 0 for English, 1 for Czech. Set by runProjectCommand before any message is built, and read by
// every managerText call here.
int language = 0;

// Options of a subcommand: flags and options with one value, and the plain words.
struct Parsed {
    // Options are kept in the order given, with repeats: has finds any copy, value returns the
    // last, so "--name a --name b" yields b.
    Arguments words;
    std::vector<std::pair<std::string, std::string>> options;   // name, value ("" for a flag)
    bool has(const char* name) const {
        for (const auto& o : options)
            if (o.first == name) return true;
        return false;
    }
    const std::string* value(const char* name) const {
        const std::string* v = nullptr;
        for (const auto& o : options)
            if (o.first == name) v = &o.second;
        return v;
    }
};

const char* const kValueOptions[] = {"--description", "--name",  "--orbit", "--texture", "--birds", "--crater",
                                     "--night",       "--earthquake", "--echo", "--lang"};
const char* const kFlagOptions[] = {"--no-orbit", "--activate", "--saves", "--statistics"};

// A word not starting with -- is a plain word, so "-x" is kept as a word. "--name=x" splits at the
// first '=', and a value option without '=' takes the next word even if it starts with --. A flag
// given a value, such as "--activate=1", matches no list and is reported unknown.
bool parse(const Arguments& args, Parsed& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            out.words.push_back(a);
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        const size_t eq = a.find('=');
        if (eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        bool known = false;
        for (const char* o : kFlagOptions)
            if (name == o && !inlineValue) {
                out.options.push_back({name, ""});
                known = true;
            }
        for (const char* o : kValueOptions)
            if (name == o) {
                if (!inlineValue) {
                    if (i + 1 >= args.size()) {
                        error = name + " needs a value";
                        return false;
                    }
                    value = args[++i];
                }
                out.options.push_back({name, value});
                known = true;
            }
        if (!known) {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// Options a subcommand accepts; any other is a usage error.
bool onlyOptions(const Parsed& p, std::initializer_list<const char*> allowed, std::string& error) {
    for (const auto& o : p.options) {
        // --lang is accepted by every subcommand on top of its own list.
        bool ok = o.first == "--lang";
        for (const char* a : allowed) ok = ok || o.first == a;
        if (!ok) {
            error = o.first + " does not belong to this command";
            return false;
        }
    }
    return true;
}

// The settings file's first byte is the game's language.
int settingsLanguage() {
    plat::File f = plat::openRead(kSettingsFile);
    unsigned char b = 0;
    // Any nonzero first byte means Czech; a missing or empty file means English.
    if (f.isOpen() && plat::readBytes(f, &b, 1) == 1) return b ? 1 : 0;
    return 0;
}

int succeed(const std::string& message) {
    std::printf("%s\n", message.c_str());
    return kExitOk;
}

int fail(const std::string& message, int code = 0) {
    std::string text = message;
    const std::string reason = operationErrorReason(code, language);
    // The reason for code comes from operationErrorReason and, when not empty, is added on its own
    // line.
    if (!reason.empty()) text += "\n" + reason;
    std::fprintf(stderr, "%s\n", text.c_str());
    return kExitFailure;
}

// The progress dialog's line on standard error, when it is a terminal.
struct ProgressLine {
    std::string text;
    bool shown = false;
    explicit ProgressLine(std::string t) : text(std::move(t)) {}
    void operator()(int v) {
        if (!isatty(2)) return;
        std::fprintf(stderr, "\r%s %3d%%", text.c_str(), v);
        std::fflush(stderr);
        shown = true;
    }
    ~ProgressLine() {
        if (shown) std::fprintf(stderr, "\r%s 100%%\n", text.c_str());
    }
};

bool loadList(ProjectList& list) {
    switch (buildProjectList(list)) {
        case ListBuild::Ok: return true;
        // Falling back to the default project is only a warning; the list still counts as loaded.
        case ListBuild::FellBackToDefault:
            std::fprintf(stderr, "%s\n", managerText(Msg::ActiveMissing, language).c_str());
            return true;
        case ListBuild::Failed: break;
    }
    fail(managerText(Msg::GlobalFilesMissing, language));
    return false;
}

int listCommand(ProjectList& list) {
    for (const ProjectListEntry& e : list.entries)
        std::printf("[%.4u] - %s%s\n", e.id, e.name, e.id == list.activeId ? "  (active)" : "");
    return kExitOk;
}

int createCommand(ProjectList& list, const Parsed& p) {
    if (p.words.size() != 1) return usageError("usage: kzlab project create NAME [--description TEXT] [--no-orbit] [--activate]");
    if (p.words[0].empty()) return fail(managerText(Msg::NameEmpty, language));
    CreateRequest req;
    // The new number comes from the list just loaded, so it reflects projects present at this
    // moment.
    req.id = newProjectId(list);
    req.name = p.words[0];
    if (const std::string* d = p.value("--description")) req.description = *d;
    req.orbitMovesAllowed = !p.has("--no-orbit");
    req.makeActive = p.has("--activate");
    int v;
    {
        ProgressLine line(managerText(Msg::ProgressCreate, language, static_cast<int>(req.id)));
        CreateState st;
        st.request = req;
        v = runStepsToEnd([&] { return createProjectStep(st); }, std::ref(line));
        if (v > kStepFolderFailed) deleteProjectFolder(req.id);
    }
    const int id = static_cast<int>(req.id);
    if (v != kStepDone) return fail(managerText(Msg::CreateFailed, language, id, v));
    addToProjectList(list, req.id, false, req.name.c_str());
    return succeed(managerText(req.makeActive ? Msg::CreatedActive : Msg::Created, language, id));
}

int copyCommand(ProjectList& list, const Parsed& p) {
    if (!p.words.empty()) return usageError("usage: kzlab project copy [--activate]");
    CopyRequest req;
    // copy always duplicates the active project; it takes no source argument.
    req.sourceId = list.activeId;
    req.newId = newProjectId(list);
    req.makeActive = p.has("--activate");
    int v;
    {
        ProgressLine line(managerText(Msg::ProgressCopy, language));
        v = copyProject(req, &list, std::ref(line));
    }
    if (v != kStepDone) return fail(managerText(Msg::CopyFailed, language, v), v);
    return succeed(managerText(req.makeActive ? Msg::CopiedActive : Msg::Copied, language, static_cast<int>(req.newId)));
}

int exportCommand(ProjectList& list, const Parsed& p) {
    if (p.words.size() != 1) return usageError("usage: kzlab project export FILE [--saves] [--statistics]");
    ExportRequest req;
    req.projectId = list.activeId;
    req.saves = p.has("--saves");
    req.statistics = p.has("--statistics");
    int v;
    {
        ProgressLine line(managerText(Msg::ProgressExport, language));
        // The pack is built first and only then saved under the caller's file name. If saving to
        // the target fails, the built pack is discarded.
        v = exportProject(req, std::ref(line));
    }
    if (v != kStepDone) return fail(managerText(Msg::ExportFailed, language, v), v);
    // The target is resolved against the folder kzlab was started in, not the installation folder
    // it now runs in.
    const std::string target = callerPath(p.words[0]);
    switch (savePackAs(target.c_str())) {
        case PackSave::Saved: return succeed(managerText(Msg::ExportSaved, language));
        case PackSave::SourceMissing: return fail(managerText(Msg::ExportSourceOpen, language));
        case PackSave::TargetFailed: break;
    }
    discardPack();
    return fail(managerText(Msg::ExportTargetOpen, language) + " (" + target + ")");
}

int importCommand(ProjectList& list, const Parsed& p) {
    if (p.words.size() != 1) return usageError("usage: kzlab project import FILE [--activate]");
    ImportState st;
    st.newId = newProjectId(list);
    st.makeActive = p.has("--activate");
    st.list = &list;
    if (!openImportPack(st, callerPath(p.words[0]).c_str())) return fail(managerText(Msg::ImportSourceMissing, language));
    int v;
    {
        ProgressLine line(managerText(Msg::ProgressImport, language));
        v = runStepsToEnd([&] { return importProjectStep(st); }, std::ref(line));
    }
    // The pack file is closed whether the import succeeded or not, before any cleanup of the new
    // folder.
    plat::closeFile(st.pack);
    if (v > kStepFolderFailed) deleteProjectFolder(st.newId);
    if (v != kStepDone) return fail(managerText(Msg::ImportFailed, language, v), v);
    return succeed(managerText(st.makeActive ? Msg::ImportedActive : Msg::Imported, language, static_cast<int>(st.newId)));
}

int checkCommand(ProjectList& list, const Parsed& p) {
    // Without an ID the active project is checked; a given ID overrides it.
    uint32_t id = list.activeId;
    if (p.words.size() > 1) return usageError("usage: kzlab project check [ID]");
    if (p.words.size() == 1 && !parseProjectId(p.words[0], id))
        return usageError("ID must be a project number 0-9999, not '" + p.words[0] + "'");
    std::string message;
    if (!checkProjectForManager(id, language, message)) return fail(message);
    return succeed(managerText(Msg::CheckPassed, language, static_cast<int>(id)));
}

int maintenanceCommand(ProjectList& list) {
    MaintenanceState st;
    {
        ProgressLine line(managerText(Msg::ProgressMaintenance, language));
        // The step result is not inspected. Success is reported with the counts the steps left in
        // st, and the exit code then depends only on reloading the list.
        runStepsToEnd([&] { return maintenanceStep(st); }, std::ref(line));
    }
    succeed(managerText(Msg::MaintenanceFinished, language, st.diagnosed, st.ok, st.erased));
    return loadList(list) ? kExitOk : kExitFailure;
}

// exitCode is written only when false is returned.
bool idArgument(const Parsed& p, const char* usage, uint32_t& id, int& exitCode) {
    if (p.words.size() != 1) {
        exitCode = usageError(usage);
        return false;
    }
    if (!parseProjectId(p.words[0], id)) {
        exitCode = usageError("ID must be a project number 0-9999, not '" + p.words[0] + "'");
        return false;
    }
    return true;
}

int selectCommand(ProjectList& list, const Parsed& p) {
    uint32_t id = 0;
    int code = 0;
    if (!idArgument(p, "usage: kzlab project select ID", id, code)) return code;
    switch (selectActiveProject(list, id)) {
        case SelectResult::Activated: return succeed(managerText(Msg::ActiveNow, language, static_cast<int>(id)));
        case SelectResult::AlreadyActive: return succeed(managerText(Msg::AlreadyActive, language, static_cast<int>(id)));
        case SelectResult::NotListed: return missingProject(id);
        case SelectResult::WriteFailed: break;
    }
    // Both select and delete keep the active-project choice in kActiveProjectFile, so a write
    // failure there is the remaining case.
    return fail(std::string("cannot write ") + kActiveProjectFile);
}

int deleteCommand(ProjectList& list, const Parsed& p) {
    uint32_t id = 0;
    int code = 0;
    if (!idArgument(p, "usage: kzlab project delete ID", id, code)) return code;
    switch (deleteProject(list, id)) {
        case DeleteResult::Deleted: return succeed(managerText(Msg::Deleted, language, static_cast<int>(id)));
        case DeleteResult::DefaultProject: return fail(managerText(Msg::DefaultNotDeletable, language));
        case DeleteResult::NotListed: return missingProject(id);
        case DeleteResult::WriteFailed: break;
    }
    return fail(std::string("cannot write ") + kActiveProjectFile);
}

int settingsCommand(ProjectList& list, const Parsed& p) {
    if (!p.words.empty()) return usageError("usage: kzlab project settings [--name TEXT] [--description TEXT] [--orbit yes|no]");
    const int id = static_cast<int>(list.activeId);
    BasicSettings s;
    // Read, change, write: any setting not given on the command line keeps its stored value.
    if (!readBasicSettings(list.activeId, s)) return fail(managerText(Msg::SettingsFailed, language, id));
    if (const std::string* v = p.value("--name")) s.name = *v;
    if (const std::string* v = p.value("--description")) s.description = *v;
    if (const std::string* v = p.value("--orbit")) {
        if (*v != "yes" && *v != "no") return usageError("--orbit takes yes or no, not '" + *v + "'");
        s.orbitMovesAllowed = *v == "yes";
    }
    switch (saveBasicSettings(list.activeId, s)) {
        case SettingsResult::Saved: return succeed(managerText(Msg::SettingsSaved, language, id));
        case SettingsResult::EmptyName: return fail(managerText(Msg::NameEmpty, language));
        case SettingsResult::MovementLocked: return fail(managerText(Msg::MovementLocked, language, id));
        case SettingsResult::WriteFailed: break;
    }
    return fail(managerText(Msg::SettingsFailed, language, id));
}

bool smallNumber(const std::string& text, uint32_t highest, uint32_t& out) {
    // At most two digits, so stoul cannot throw or overflow here: "07" gives 7, while "" and "100"
    // are refused.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = static_cast<uint32_t>(std::stoul(text));
    return out <= highest;
}

int episodeCommand(ProjectList& list, const Parsed& p) {
    const char* usage = "usage: kzlab project episode N [--texture 0-6] [--birds 0-3] [--crater 0|1] [--night 0|1] "
                        "[--earthquake 0|1] [--echo 0|1]";
    uint32_t episode = 0;
    // N runs from 1 to kEpisodeCount and selects element N-1.
    if (p.words.size() != 1 || !smallNumber(p.words[0], kEpisodeCount, episode) || episode == 0)
        return usageError(usage);
    const int id = static_cast<int>(list.activeId);
    ProjectDescriptor d;
    if (!openProjectForWork(list.activeId) || !readProjectDescriptor(list.activeId, d))
        return fail(managerText(Msg::SettingsFailed, language, id));
    EpisodeEnvironment& e = d.episodeEnvironment[episode - 1];
    static const struct {
        const char* option;
        uint32_t highest;
    } kFields[] = {{"--texture", 6}, {"--birds", 3}, {"--crater", 1}, {"--night", 1}, {"--earthquake", 1}, {"--echo", 1}};
    bool changed = false;
    // The position f in kFields decides which field is set, so reordering the table remaps the
    // options. A bad value returns before saving, so earlier changes made only to d are dropped.
    for (size_t f = 0; f < sizeof kFields / sizeof kFields[0]; ++f) {
        const std::string* v = p.value(kFields[f].option);
        if (!v) continue;
        uint32_t n = 0;
        if (!smallNumber(*v, kFields[f].highest, n))
            return usageError(std::string(kFields[f].option) + " takes 0-" + std::to_string(kFields[f].highest) +
                              ", not '" + *v + "'");
        if (f == 0) e.backgroundKind = n;
        if (f == 1) e.birds = n;
        if (f == 2) e.animatedStrip = static_cast<uint8_t>(n);
        if (f == 3) e.alternativePictures = static_cast<uint8_t>(n);
        if (f == 4) e.earthquake = static_cast<uint8_t>(n);
        if (f == 5) e.echo = static_cast<uint8_t>(n);
        changed = true;
    }
    // With no field option given, the episode's current values are printed and nothing is written.
    if (!changed) {
        std::printf("episode %u: texture %u birds %u crater %u night %u earthquake %u echo %u\n", episode,
                    e.backgroundKind, e.birds, e.animatedStrip, e.alternativePictures, e.earthquake, e.echo);
        return kExitOk;
    }
    if (!saveEpisodeEnvironment(list.activeId, d.episodeEnvironment))
        return fail(managerText(Msg::SettingsFailed, language, id));
    return succeed(managerText(Msg::SettingsSaved, language, id));
}

}  // namespace

int runProjectCommand(const Arguments& args) {
    Parsed p;
    std::string error;
    if (args.empty()) return usageError(kProjectUsage);
    // The subcommand name in args[0] is left out of option parsing.
    if (!parse(Arguments(args.begin() + 1, args.end()), p, error)) return usageError(error);
    // The settings file's language is the default; --lang, checked just after, overrides it.
    language = settingsLanguage();
    if (const std::string* lang = p.value("--lang")) {
        if (*lang != "en" && *lang != "cz") return usageError("--lang takes en or cz, not '" + *lang + "'");
        language = *lang == "cz" ? 1 : 0;
    }
    static const struct {
        const char* name;
        std::initializer_list<const char*> options;
    } kSubcommands[] = {
        {"list", {}},
        {"create", {"--description", "--no-orbit", "--activate"}},
        {"copy", {"--activate"}},
        {"export", {"--saves", "--statistics"}},
        {"import", {"--activate"}},
        {"check", {}},
        {"maintenance", {}},
        {"select", {}},
        {"delete", {}},
        {"settings", {"--name", "--description", "--orbit"}},
        {"episode", {"--texture", "--birds", "--crater", "--night", "--earthquake", "--echo"}},
    };
    const std::string& sub = args[0];
    bool known = false;
    for (const auto& s : kSubcommands)
        if (sub == s.name) {
            known = true;
            if (!onlyOptions(p, s.options, error)) return usageError(error);
        }
    // Option errors found while parsing are reported before an unknown subcommand name.
    if (!known) return usageError("unknown project command '" + sub + "'\n" + kProjectUsage);

    // Like the manager's window, these commands work on the projects only
    // while the game is not running, and keep it (and the manager) from
    // starting until they are done: even reading a project may first finish
    // a level write that a killed program left behind.
    if (!holdProjectsForWriting()) return kExitFailure;
    ProjectList list;
    if (!loadList(list)) return kExitFailure;
    // list and maintenance take no plain words and refuse any here.
    if (sub == "list") return p.words.empty() ? listCommand(list) : usageError("usage: kzlab project list");
    if (sub == "create") return createCommand(list, p);
    if (sub == "copy") return copyCommand(list, p);
    if (sub == "export") return exportCommand(list, p);
    if (sub == "import") return importCommand(list, p);
    if (sub == "check") return checkCommand(list, p);
    if (sub == "maintenance") return p.words.empty() ? maintenanceCommand(list) : usageError("usage: kzlab project maintenance");
    if (sub == "select") return selectCommand(list, p);
    if (sub == "delete") return deleteCommand(list, p);
    if (sub == "settings") return settingsCommand(list, p);
    // Every other name was rejected earlier, so only episode reaches this line.
    return episodeCommand(list, p);
}
