// Stand-in for BIRCH's title settings adapter: the game settings between
// the settings block and the game with their defaults (difficulty 3, its
// copy 3, stock 1, no remix) and the button defaults. The rankings, the
// unlocks and the title's other classes come with the title classes.
#include <cstring>
#include <new>

#include "shell/save/save_buffers.h"
#include "shell/title/title_settings.h"
#include "titles/birch/birch.h"
#include "titles/birch/standins/title_settings.h"

namespace {

constexpr size_t kBlockOffset = 11140;
constexpr size_t kDifficulty = 280, kDifficultyCopy = 281, kStock = 282, kRemix = 283;
constexpr int32_t kDefaultButtons[8] = {0, 0, 0, 0, 1, 3, 0, 2};

CBirchTitleSettings* g_settings = nullptr;

uint8_t InRange(uint8_t v, uint8_t top, uint8_t fallback) { return v <= top ? v : fallback; }

}  // namespace

uint8_t* CBirchTitleSettings::Bytes() { return TitleArea() + kBlockOffset; }

TitleSettingsBlock* CBirchTitleSettings::GetSettingsBlock() { return reinterpret_cast<TitleSettingsBlock*>(Bytes()); }

void CBirchTitleSettings::ResetGameSettings() {
  Bytes()[kDifficulty] = 3;
  Bytes()[kDifficultyCopy] = 3;
  Bytes()[kStock] = 1;
  Bytes()[kRemix] = 0;
}

void CBirchTitleSettings::StoreFromGame() {
  Bytes()[kDifficulty] = uint8_t(birch_settings.difficulty);
  Bytes()[kDifficultyCopy] = uint8_t(birch_settings.difficulty_copy);
  Bytes()[kStock] = uint8_t(birch_settings.player_stock);
  Bytes()[kRemix] = birch_settings.sound_remix != 0 ? 1 : 0;
}

// The shell brings the block's bytes into range (CheckOwnSettings) first;
// the DIP switches index their tables with them.
void CBirchTitleSettings::LoadIntoGame() {
  CheckOwnSettings();
  birch_settings.difficulty = Bytes()[kDifficulty];
  birch_settings.difficulty_copy = Bytes()[kDifficultyCopy];
  birch_settings.player_stock = Bytes()[kStock];
  birch_settings.sound_remix = Bytes()[kRemix] != 0 ? 1 : 0;
}

void CBirchTitleSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  for (int i = 0; i < 8; ++i) r.buttons[i] = kDefaultButtons[i];
  r.rapid_fire = 0;
}

// No rankings yet: the rows show zeros.
void CBirchTitleSettings::GetRankings(uint8_t* table) { std::memset(table, 0, kRankingTableBytes); }

int32_t CBirchTitleSettings::GetProgressFlag() { return Bytes()[kRemix]; }

int32_t CBirchTitleSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[] = {5, 3, 2};
  int32_t n = 0;
  for (uint8_t id : kFunctions) {
    if (n < capacity) ids[n++] = id;
  }
  *flags = 0;
  return n;
}

void CBirchTitleSettings::CheckOwnSettings() {
  uint8_t* b = Bytes();
  b[kDifficulty] = InRange(b[kDifficulty], 7, 3);
  b[kDifficultyCopy] = InRange(b[kDifficultyCopy], 7, 3);
  b[kStock] = InRange(b[kStock], 3, 1);
  b[kRemix] = InRange(b[kRemix], 1, 0);
}

CTitleSettings* GetBirchTitleSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CBirchTitleSettings();
  return g_settings;
}

void DeleteBirchTitleSettings() {
  delete g_settings;
  g_settings = nullptr;
}

bool BirchRemixOn() { return birch_settings.sound_remix == 1; }
