/*
 * Moves four option values between the presets, the title's stored record and the bytes of the
 * settings block. Each kind of option has a fixed slot in values, and the preset columns, kKinds
 * and kOptionBytes all follow that slot order, so they must change together. The getters read the
 * slots, and Store writes them out only when asked to.
 */
#include "titles/alder/adapters/options_alder.h"

#include <cstring>
#include <new>

#include "shell/system/system_data.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

constexpr int32_t kAlderTitle = 17;

// DIFFICULTY, PLAYER, EXTEND, SOUND REMIX of each game level.
constexpr int32_t OptionPresetTable[3][4] = {{3, 1, 0, 0}, {7, 0, 2, 0}, {3, 1, 0, 0}};

// One row for each EXTEND value; the third grants a single extend, so its second line is empty.
constexpr const char* ExtendTextTable[3][2] = {
    {"1ST  400000", "2ND  800000"},
    {"1ST  600000", "2ND  1000000"},
    {"ONLY  600000", ""},
};

struct KindInfo {
  int32_t kind, index, choices;
};
constexpr KindInfo kKinds[] = {
    {kOptionDifficulty, 0, 8}, {kOptionPlayer, 1, 4}, {kOptionExtend, 2, 3}, {kOptionSoundRemix, 3, 2}};

// The option bytes of the settings block, in the order of the kinds above.
constexpr size_t kOptionBytes[] = {kAlderDifficulty, kAlderLives, kAlderExtend, kAlderRemix};

uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

}  // namespace

void CAlderOptionCategory::Load() {
  // A saved level outside 0 to 2 loads as normal.
  const int32_t saved = GetTitleGameLevel();
  LoadTitleRecord(kAlderTitle, saved >= 0 && saved <= 2 ? saved : kLevelNormal);
}

void CAlderOptionCategory::Store(bool write) {
  if (!write) return;
  StoreTitleRecord(kAlderTitle, 3);
  SetTitleGameLevel(level);
  // Without a settings block only the record and the level are stored.
  if (uint8_t* block = Block()) {
    for (const KindInfo& k : kKinds) block[kOptionBytes[k.index]] = uint8_t(values[k.index]);
  }
}

void CAlderOptionCategory::GetPreset(int32_t preset) {
  if (preset < 0 || preset > 2) preset = kLevelNormal;
  std::memcpy(values, OptionPresetTable[preset], sizeof OptionPresetTable[preset]);
}

void CAlderOptionCategory::GetDifficulty(int32_t& value, int32_t& choices) {
  int32_t index = 0;
  GetKindInfo(kOptionDifficulty, index, choices);
  value = values[index];
}

void CAlderOptionCategory::GetPlayerStock(int32_t& stock, int32_t& choices) {
  int32_t index = 1;
  GetKindInfo(kOptionPlayer, index, choices);
  // The slot counts from zero: a value of 1 means a stock of 2.
  stock = values[index] + 1;
}

void CAlderOptionCategory::GetExtend(const char* const*& lines, int32_t& count) {
  const int32_t v = values[2];
  // A value out of range shows the first row's text.
  lines = ExtendTextTable[v >= 0 && v < 3 ? v : 0];
  count = 2;
}

bool CAlderOptionCategory::IsSoundRemix() { return values[3] == 1; }

void CAlderOptionCategory::GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) {
  for (const KindInfo& k : kKinds) {
    if (k.kind != kind) continue;
    index = k.index;
    choices = k.choices;
    return;
  }
  // For an unknown kind both outputs stay as the caller left them, which is why the callers set
  // index first.
  OptionCategoryReport("OptionCategory error!!\n", kind & kindMask);
}

OptionCategory* CreateAlderOptionCategory() { return new (std::nothrow) CAlderOptionCategory(); }
