/*
 * Moves a title's option choices between its OptionCategory object and its record in the system
 * data. `values` holds the options of the current level and `working` the Custom choices, which
 * outlast a change to a preset. The record is a copy of `working`; the level is stored apart from
 * it. Which options exist, and where they sit in the arrays, comes from the title's own class.
 */
#include "shell/menus/option_category.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;
}  // namespace

const char* OptionKindText(int32_t kind) {
  switch (kind) {
    case kOptionDifficulty: return "DIFFICULTY";
    case kOptionPlayer: return "PLAYER";
    case kOptionPlLevel: return "PL LEVEL";
    case kOptionExtend: return "EXTEND";
    case kOptionTimeLimit: return "TIME LIMIT";
    case kOptionSoundRemix: return "SOUND REMIX";
    case kOptionStageSelect: return "STAGE SELECT";
    default: return nullptr;
  }
}

// The mask is tested first because GetKindInfo reports a kind that the title lacks.
int32_t OptionCategory::IndexOf(int32_t kind) {
  int32_t index = -1, choices = 0;
  if ((*GetKindMask() & kind) != 0) GetKindInfo(kind, index, choices);
  return index >= 0 && index < kValues ? index : -1;
}

void OptionCategory::StoreTitleRecord(int32_t title, int32_t remix_index) {
  if (level == kLevelCustom) {
    std::memcpy(working, values, sizeof working);
  } else if ((*GetKindMask() & kOptionSoundRemix) != 0) {
    // At a preset level `values` holds the preset, so copying all of it would wipe the Custom
    // choices. `remix_index` is used unchecked and must lie within 0 to 6.
    working[remix_index] = values[remix_index];
  }
  SingletonUse<CSystemData> sd;
  if (!sd || title < 0 || title >= kTitleCount) return;
  std::memcpy(sd->title_options[title], working, sizeof working);
  sd->game_level = level;
}

void OptionCategory::LoadTitleRecord(int32_t title, int32_t new_level) {
  int32_t record[kValues];
  {
    SingletonUse<CSystemData> sd;
    if (!sd || title < 0 || title >= kTitleCount) return;
    std::memcpy(record, sd->title_options[title], sizeof record);
  }
  // A negative first value marks a record without stored choices; they start from the Custom
  // preset instead.
  if (record[0] < 0) {
    GetPreset(kLevelCustom);
    std::memcpy(working, values, sizeof working);
  } else {
    std::memcpy(working, record, sizeof working);
    // The record comes back from save data and hand-over blocks: each
    // option's value is held to its choices.
    const int32_t mask = *GetKindMask();
    for (int32_t kind = 1; kind <= kOptionStageSelect; kind <<= 1) {
      if ((mask & kind) == 0) continue;
      int32_t index = -1, choices = 0;
      GetKindInfo(kind, index, choices);
      if (index >= 0 && index < kValues && choices > 0) working[index] = std::clamp(working[index], 0, choices - 1);
    }
  }
  // An unknown level would read past the presets; it counts as Normal.
  if (new_level < kLevelNormal || new_level > kLevelCustom) new_level = kLevelNormal;
  const int32_t remix = IndexOf(kOptionSoundRemix);
  // The sound remix does not follow the level: `r` carries its value across GetPreset, which
  // overwrites `values`, and it is put back afterwards.
  int32_t r = 0;
  if (remix >= 0) {
    values[remix] = working[remix];
    r = values[remix];
  }
  if (new_level == kLevelCustom) {
    std::memcpy(values, working, sizeof values);
  } else {
    // On leaving Custom, the values the object held until now become the Custom choices before the
    // preset replaces them.
    if (level == kLevelCustom) std::memcpy(working, values, sizeof working);
    GetPreset(new_level);
  }
  if (remix >= 0) values[remix] = r;
  level = new_level;
}

OptionCategory* CreateOptionCategory() {
  return kTitleConfig.create_option_category != nullptr ? kTitleConfig.create_option_category() : nullptr;
}

void OptionCategoryReport(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Passed as an argument, so that a percent sign in the finished text is not read as a format
  // again.
  DebugPrint("%s", text);
}
