// Project packs (*.kzprj): export of a project into one file and import of
// a pack as a new project, each as steps of the progress dialog.
//
// Pack: the magic "KZLAB_PROJECT_PACK_", three number stamps (0: the save
// files travel, else 1; 0: the statistics travel, else 1; reserved 0), the
// entry count N (u32) and N entries. An entry is a 12-byte header (u32 name
// length L, u32 data length D, byte compressed, byte folder, two zero bytes),
// the name ("projects\NNNN\" of the exporting project and the path inside
// it) and D bytes of data: a gzip stream of the file (level 9) or, for .mp3,
// .ogg and .png files, the file itself. Empty files have D = 0; an empty
// folder is an entry of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "manager/progress.h"
#include "manager/project_list.h"
#include "manager/project_walk.h"
#include "platform/files.h"

inline constexpr const char kPackMagic[] = "KZLAB_PROJECT_PACK_";
constexpr int kPackMagicSize = 19;

#pragma pack(push, 1)
struct PackHeader {
    char magic[kPackMagicSize];
    char savesStamp[33];        // 0: the save files are in the pack
    char statisticsStamp[33];   // 0: the statistics travel
    char reserved[33];
    uint32_t entryCount;
};
struct PackEntryHeader {
    uint32_t nameLength;
    uint32_t dataLength;
    uint8_t compressed;
    uint8_t folder;
    uint8_t reserved[2];
};
#pragma pack(pop)
static_assert(sizeof(PackHeader) == 122);
static_assert(offsetof(PackHeader, savesStamp) == 19);
static_assert(offsetof(PackHeader, statisticsStamp) == 52);
static_assert(offsetof(PackHeader, entryCount) == 118);
static_assert(sizeof(PackEntryHeader) == 12);
static_assert(offsetof(PackEntryHeader, compressed) == 8);

constexpr int kPackHeaderSize = sizeof(PackHeader);
constexpr int kPackEntryHeaderSize = sizeof(PackEntryHeader);
// Length of the project folder at the start of every entry name ("projects\0012\").
constexpr int kPackNamePrefix = 14;
// No file of a project comes near this; a larger entry is not ours.
constexpr size_t kPackMaxFileBytes = 64u << 20;

// Temporary pack of an export, until it is saved where the user chose.
inline constexpr const char* kTempPackFile = "projects\\temp.kzprj";

enum ExportError : int {
    kExportDone = kStepDone,
    kExportCreate = 101,       // the temporary pack cannot be created
    kExportRead = 102,         // a file vanished or cannot be read after the walk
    kExportWrite = 103,        // the temporary pack cannot be written (disk full)
};

enum ImportError : int {
    kImportDone = kStepDone,
    kImportFolder = 101,
    kImportWrite = 200,          // an entry cannot be written even after its folders were made
    kImportNotPack = 666,        // the magic differs, or the file ends inside the pack header
    kImportShortName = 801,      // a name shorter than 15 characters
    kImportLongName = 802,       // a name longer than a path of the installation can be
    kImportUnsafePath = 803,     // absolute, "..", a drive letter or a NUL in the path
    kImportPastEnd = 804,        // an entry runs past the end of the file
    kImportCountTooLarge = 805,  // more entries than the file can hold
    kImportBadGzip = 806,        // a compressed entry that is not a whole gzip stream
    kImportTooLarge = 807,       // a compressed entry that unpacks to more than 64 MB
    kImportFileAndFolder = 808,  // a file entry and a folder entry with one path
    kImportBadHeader = 809,      // flags other than 0 or 1, or a folder entry with data
    kImportNoName = 20000,       // pkzd\pname.kzd missing after unpacking
    kImportEmptyName = 30000,
    kImportStatistics = 70000,
};

struct ExportRequest {
    uint32_t projectId = 0;
    bool saves = false;
    bool statistics = false;
};

struct ExportState {
    ExportRequest request;
    bool started = false;
    plat::File pack;
    std::vector<WalkEntry> entries;
    TickShare share;
    std::vector<uint8_t> file, packed;
};

// True for the files a pack stores as they are (.mp3, .ogg, .png, any case).
bool packStoresRaw(const std::string& path);

// One tick of an export into kTempPackFile: 1..99, 100 when the pack is
// complete, or an error code (the temporary pack is then removed).
int exportProjectStep(ExportState& st);
// Runs an export to the end. Returns 100 or the error code.
int exportProject(const ExportRequest& request, const std::function<void(int)>& onProgress = {});

enum class PackSave { Saved, SourceMissing, TargetFailed };
// Moves the finished temporary pack to hostPath (an ordinary host path),
// copying in blocks of 16384 bytes when it cannot be renamed there; the
// temporary pack is gone afterwards unless the source could not be opened.
PackSave savePackAs(const char* hostPath);
// Removes the temporary pack (the user did not save it).
void discardPack();

struct ImportState {
    uint32_t newId = 0;
    bool makeActive = false;
    ProjectList* list = nullptr;   // the manager's list; without one only the active id is written
    plat::File pack;
    int64_t packSize = 0;
    int64_t position = 0;
    bool started = false;
    bool savesTravel = false;
    bool statisticsTravel = false;
    TickShare share;
    std::set<std::string> files, folders;   // placed paths, normalised
    std::vector<uint8_t> name, data, unpacked;
};

// Opens the pack for an import (it stays open until the import ends).
bool openImportPack(ImportState& st, const char* hostPath);
// One tick of the import into projects\NNNN of st.newId.
int importProjectStep(ImportState& st);
// Opens the pack and runs the import to the end; on an error above 101 the
// half-made folder is deleted. Returns 100 or the error code; -1 when the
// pack cannot be opened.
int importProject(const char* hostPath, uint32_t newId, bool makeActive, ProjectList* list = nullptr,
                  const std::function<void(int)>& onProgress = {});
