// Path builders of the installation and of projects. Every path is relative
// to the installation folder and uses backslashes; platform/files maps it to
// the host when the file is opened. Each builder writes into a buffer of its
// own and returns it: the text stays valid until that builder runs again, so
// a caller that needs two at once copies the first (or uses the second save
// file builder).
#pragma once
#include <cstdint>

constexpr int kPathSize = 260;
constexpr int kLevelCount = 100;
constexpr int kLevelsPerEpisode = 10;
constexpr int kEpisodeCount = 10;
constexpr int kLayerCount = 3;
// Save file index of the temporary slot file ("slot_tmp.kzs").
constexpr int kTempSaveIndex = 100;
constexpr uint32_t kMaxProjectId = 9999;

// Installation files.
inline constexpr const char* kActiveProjectFile = "data\\kzd\\pdata.kzd";
inline constexpr const char* kDataVersionFile = "data\\kzd\\trvchd.kzd";
inline constexpr const char* kSettingsFile = "data\\kzd\\setting.kzd";
inline constexpr const char* kTemplateKeyFile = "data\\kzd\\stdpkz.kzd";
inline constexpr const char* kPictureCacheFile = "data\\kzd\\stdpky.kzd";
inline constexpr const char* kBlankPictureFile = "data\\graphic\\blank.kzg";

// Files inside a project folder.
inline constexpr const char* kDescriptorName = "pkzd\\pdata.kzd";
inline constexpr const char* kProjectNameName = "pkzd\\pname.kzd";
inline constexpr const char* kDescriptionName = "pkzd\\pdesc.kzd";
inline constexpr const char* kObjectsName = "pkzd\\data.kzd";
inline constexpr const char* kTextureBlocksName = "pkzd\\gobj.kzd";
inline constexpr const char* kLadderLayerName = "pkzd\\lar.kzd";
inline constexpr const char* kCellGridName = "pkzd\\source.kzd";
inline constexpr const char* kStatisticsName = "pkzd\\stats.kzd";
inline constexpr const char* kLevelRecordsName = "pkzd\\stdlkz.kzd";
inline constexpr const char* kKeyFileName = "pkzd\\stdpkz.kzd";

// "projects\%.4d\%s"
const char* projectFilePath(uint32_t project, const char* relative);
// "projects\%.4d"
const char* projectFolderPath(uint32_t project);
// "projects\%.4d\levels\%.2d_layer%.1d.png"
const char* layerImagePath(uint32_t project, int level, int layer);
// "projects\%.4d\saves\slot%.3d.kzs" (index + 1) or "slot_tmp.kzs" for index
// 100; "slote..." when testPlay is set.
const char* saveFilePath(uint32_t project, int levelIndex, bool testPlay);
// The same rules with a buffer of its own, for places that need two slot paths.
const char* saveFilePath2(uint32_t project, int levelIndex, bool testPlay);
// "data\graphic\<prefix>_%.1d.kzg" with prefix one of "bkl", "bkg", "bke", "bks".
const char* backgroundPath(const char* prefix, int number);
// "data\sounds\k%.2d.<ext>" with ext "kzm" or "ogg".
const char* musicTrackPath(int track, const char* ext);

// Episode of a level (0-based level): 1..10.
inline int episodeOfLevel(int level) { return level / kLevelsPerEpisode + 1; }
