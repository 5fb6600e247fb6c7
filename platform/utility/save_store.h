// Saves on the memory stick: ms0:/PSP/SAVEDATA/<dir>/ with the data file, the
// icon and the save's record (texts, data size, check value).
//
// A save is written whole into a hidden staging folder beside it and then
// swapped into place, so a write that fails or is cut off leaves the previous
// save as it was. Every read is bounded by the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "utility/sha256.h"

namespace pf::utility::store {

inline constexpr uint32_t kClusterSize = 32768;
inline constexpr char kInfoFile[] = "PARAM.BIN";
inline constexpr char kIconFile[] = "ICON0.PNG";
inline constexpr uint32_t kInfoSize = 1352;  // bytes of PARAM.BIN

enum class Status { Ok, NoData, Broken, Access, Fault };

struct SaveInfo {
  std::string file_name;
  uint32_t data_size = 0;
  bool keyed = false;  // check is keyed with the save's key
  Digest check{};
  uint32_t icon_size = 0;
  uint8_t parental_level = 0;
  char title[128] = {};          // always terminated
  char savedata_title[128] = {};
  char detail[1024] = {};
};

// A name that may stand in a save's path: printable, no separators or
// wildcards, not starting with a dot (those names are the store's own).
bool ValidName(const std::string& name);

bool Exists(const std::string& dir);
Status ReadInfo(const std::string& dir, SaveInfo& info);
// Exactly info.data_size bytes of the data file; Broken when it has another
// size, NoData when it is not there (the record is).
Status ReadData(const std::string& dir, const SaveInfo& info, std::vector<uint8_t>& out);
// The icon when it is there and fits `max` bytes.
bool ReadIcon(const std::string& dir, uint32_t max, std::vector<uint8_t>& out);
Status WriteSave(const std::string& dir, const SaveInfo& info, const void* data, const void* icon);
Status DeleteSave(const std::string& dir);

// Save folders whose names start with `prefix` (any case), in name order.
std::vector<std::string> ListSaves(const std::string& prefix);

uint64_t ClustersFor(uint64_t bytes);
uint64_t UsedClusters(const std::string& dir);  // 0 when there is no such save
uint64_t FreeClusters();

}  // namespace pf::utility::store
