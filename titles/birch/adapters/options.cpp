// BIRCH's option set (DIFFICULTY with 8 choices, PLAYER with 4, SOUND REMIX
// with 2, the Normal and Hard presets) stored in the system data's option
// table and in BIRCH's settings block; and its score record, which reads
// the local player's score from his player record.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/birch.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

constexpr int32_t kBirchTitle = 18;
// The largest eight-digit BCD score, 99999999, is above this cap, so parse_score returns 99999990
// for it.
constexpr uint32_t kScoreCap = 99999990;

// DIFFICULTY, PLAYER, SOUND REMIX of each game level.
constexpr int32_t kPresets[3][3] = {{3, 1, 0}, {7, 0, 0}, {3, 1, 0}};

struct KindInfo {
  int32_t kind, index, choices;
};
// The index is the option's place in values and its column in kPresets, so the two orders must
// change together. The choices count from 0: a DIFFICULTY of 8 choices holds 0 to 7.
constexpr KindInfo kKinds[] = {{kOptionDifficulty, 0, 8}, {kOptionPlayer, 1, 4}, {kOptionSoundRemix, 2, 2}};

uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

}  // namespace

void BirchOptionCategory::Load() {
  // A saved level outside 0 to 2 loads the Normal record instead.
  const int32_t saved = GetTitleGameLevel();
  LoadTitleRecord(kBirchTitle, saved >= 0 && saved <= 2 ? saved : kLevelNormal);
}

void BirchOptionCategory::Store(bool write) {
  if (!write) return;
  StoreTitleRecord(kBirchTitle, 2);
  // Without a settings block only the title record is stored. The block keeps each option in one
  // byte, and the difficulty goes into both of its fields so that they agree.
  if (uint8_t* block = Block()) {
    block[offsetof(TitleSettingsBlock, game_level)] = uint8_t(level);
    block[kBirchDifficulty] = uint8_t(values[0]);
    block[kBirchDifficultyCopy] = uint8_t(values[0]);
    block[kBirchStock] = uint8_t(values[1]);
    block[kBirchRemix] = uint8_t(values[2]);
  }
}

void BirchOptionCategory::GetPreset(int32_t preset) {
  if (preset < 0 || preset > 2) preset = kLevelNormal;
  std::memcpy(values, kPresets[preset], sizeof kPresets[preset]);
}

void BirchOptionCategory::GetDifficulty(int32_t& value, int32_t& choices) {
  int32_t index = 0;
  GetKindInfo(kOptionDifficulty, index, choices);
  value = values[index];
}

void BirchOptionCategory::GetPlayerStock(int32_t& stock, int32_t& choices) {
  int32_t index = 1;
  GetKindInfo(kOptionPlayer, index, choices);
  // The option counts from 0 and the stock from 1: a stored 1 gives a stock of 2, and the range 0
  // to 3 becomes 1 to 4.
  stock = values[index] + 1;
}

bool BirchOptionCategory::IsSoundRemix() { return values[2] == 1; }

void BirchOptionCategory::GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) {
  for (const KindInfo& k : kKinds) {
    if (k.kind != kind) continue;
    index = k.index;
    choices = k.choices;
    return;
  }
  // An unknown kind is reported and leaves index and choices as the caller set them.
  OptionCategoryReport("OptionCategory error!!\n", kind & kindMask);
}

OptionCategory* CreateBirchOptionCategory() { return new (std::nothrow) BirchOptionCategory(); }

uint32_t parse_score() {
  int32_t player;
  {
    SingletonUse<CSystemData> sd;
    // Without the system data the player becomes -1, which the range check below turns into a
    // score of 0.
    player = sd ? sd->local_player : -1;
  }
  if (player < 0 || player > 2) {
    DebugLog(0, "parse_score() Error!!");
    return 0;
  }
  const uint32_t score = rd32(BirchA5() + birch::kPlayers + uint32_t(player) * birch::kPlayerBytes + birch::kPlScore);
  uint32_t n = 0;
  // Takes the BCD digits from the highest down: 0x00012340 becomes 12340.
  for (int i = 7; i >= 0; --i) n = n * 10 + ((score >> (4 * i)) & 15);
  return n < kScoreCap ? n : kScoreCap;
}

uint32_t CBirchScoreRecord::GetScore() { return parse_score(); }

CScoreRecord* CreateBirchScoreRecord() { return new (std::nothrow) CBirchScoreRecord(); }
