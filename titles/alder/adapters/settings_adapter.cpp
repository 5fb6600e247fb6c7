// ALDER's settings adapter: the game options, the three rankings (one per
// game level) and the players' buttons between the running game and ALDER's
// settings block; ALDER's cheat switches; the rankings the shell's screens
// show.
#include "titles/alder/adapters/settings_adapter.h"

#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/title/title_info.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/switches.h"

int32_t alder_shell_settings[4];
uint8_t alder_sound_remix;

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

CAlderTitleSettings* g_settings = nullptr;

// ALDER's cheat switches by feature kind.
constexpr int32_t kUnlockKinds[3][2] = {{0, 34}, {13, 35}, {5, 36}};

// Player record words 0-7 at reset, and the order in which the game's
// button table takes them.
constexpr int32_t kDefaultButtons[8] = {2, 3, 0, 0, 0, 0, 0, 1};
constexpr int kButtonWord[8] = {3, 2, 1, 0, 5, 6, 7, 4};

// The characters of initials codes 26-31.
constexpr uint16_t kExtraInitials[6] = {0x82, 0x3f, 0x21, 0x8001, 0x9d, 0x5f};

}  // namespace

uint8_t AlderDifficultyInRange(uint32_t v) { return v <= 7 ? uint8_t(v) : 7; }
uint8_t AlderLivesInRange(uint32_t v) { return v <= 7 ? uint8_t(v) : 1; }
uint8_t AlderExtendInRange(uint32_t v) { return v <= 3 ? uint8_t(v) : 0; }

// ---- Score digits and names ----------------------------------------------------

// Codes above 31 never come out of the ranking format; they show a blank.
void UnpackRankingName(uint8_t* out, const uint8_t* row) {
  for (int i = 0; i < 4; ++i) {
    uint16_t c = 0;
    if (i < 3) {
      const uint8_t code = row[1 + i];
      c = code < 26 ? uint16_t('A' + code) : code < 32 ? kExtraInitials[code - 26] : uint16_t(' ');
    }
    pf::PutLe16(out + 2 * i, c);
  }
}

// ---- The adapter -------------------------------------------------------------------

static_assert(kAlderRankings + 3 * kRankingImageBytes == kAlderBlockBytes);

uint8_t* CAlderTitleSettings::Bytes() { return TitleArea() + kAlderBlockOffset; }

uint8_t* CAlderTitleSettings::Ranking(uint32_t level) {
  return Bytes() + kAlderRankings + (level <= 2 ? level : 0) * kRankingImageBytes;
}

TitleSettingsBlock* CAlderTitleSettings::GetSettingsBlock() { return reinterpret_cast<TitleSettingsBlock*>(Bytes()); }

void CAlderTitleSettings::ResetGameSettings() {
  Bytes()[kAlderDifficulty] = 7;
  Bytes()[kAlderLives] = 1;
  Bytes()[kAlderExtend] = 0;
  Bytes()[kAlderRemix] = 0;
}

void CAlderTitleSettings::ResetRecordTable(int32_t table) {
  if (table < 0 || table > 2) return;
  alder_factory_rankings(Ranking(uint32_t(table)));
}

void CAlderTitleSettings::StoreFromGame() {
  alder_eeprom_store();
  Bytes()[kAlderDifficulty] = uint8_t(alder_shell_settings[3]);
  Bytes()[kAlderLives] = uint8_t(alder_shell_settings[2]);
  Bytes()[kAlderExtend] = uint8_t(alder_shell_settings[1]);
  Bytes()[kAlderRemix] = alder_sound_remix != 0 ? 1 : 0;
  std::memcpy(Ranking(GetSettingsBlock()->game_level), alder_ranking_buffer, kRankingImageBytes);
}

// The shell brings the block's bytes into range (CheckOwnSettings) before
// it loads them into the game.
void CAlderTitleSettings::LoadIntoGame() {
  std::memcpy(alder_ranking_buffer, Ranking(GetSettingsBlock()->game_level), kRankingImageBytes);
  alder_shell_settings[3] = Bytes()[kAlderDifficulty];
  alder_shell_settings[2] = Bytes()[kAlderLives];
  alder_shell_settings[1] = Bytes()[kAlderExtend];
  alder_sound_remix = Bytes()[kAlderRemix] != 0 ? 1 : 0;
  alder_eeprom_load();
}

void CAlderTitleSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  for (int i = 0; i < 8; ++i) r.buttons[i] = kDefaultButtons[i];
  r.rapid_fire = 0;
}

// The game's table has rows for players 0 and 1; a third player's record
// has no row to go to.
void CAlderTitleSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  const TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  for (int i = 0; i < 8; ++i) alder_button_table[player][i] = uint8_t(r.buttons[kButtonWord[i]]);
}

// Three tables of five rows of 28 bytes: score digits, then the name.
void CAlderTitleSettings::GetRankings(uint8_t* table) {
  for (uint32_t t = 0; t < 3; ++t)
    for (uint32_t j = 0; j < 5; ++j) {
      uint8_t* out = table + (t * 5 + j) * 28;
      const uint8_t* row = Ranking(t) + 16 * j;
      UnpackScoreDigits(out, row + 4);
      UnpackRankingName(out + 8, row);
    }
}

int32_t CAlderTitleSettings::GetProgressFlag() { return Bytes()[kAlderRemix]; }

int32_t CAlderTitleSettings::GetUnlockIndex(int32_t kind) {
  for (const auto& [k, index] : kUnlockKinds) {
    if (k == kind) return index;
  }
  return -1;
}

// A switch whose cheat is not unlocked is off.
void CAlderTitleSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (const auto& [kind, index] : kUnlockKinds) {
    if (copy.cheats[uint32_t(index)] == 0) copy.switches.data()[index] = 0;
  }
  sd->collectibles = copy;
}

int32_t CAlderTitleSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[] = {1, 22, 23};  // shot, bomb, charge
  int32_t n = 0;
  for (uint8_t id : kFunctions) {
    if (n < capacity) ids[n++] = id;
  }
  *flags = kButtonRowSecondExtra;
  return n;
}

void CAlderTitleSettings::CheckOwnSettings() {
  uint8_t* b = Bytes();
  b[kAlderDifficulty] = AlderDifficultyInRange(b[kAlderDifficulty]);
  b[kAlderLives] = AlderLivesInRange(b[kAlderLives]);
  b[kAlderExtend] = AlderExtendInRange(b[kAlderExtend]);
  if (b[kAlderRemix] > 1) b[kAlderRemix] = 1;
}

CTitleSettings* GetModuleTitleSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CAlderTitleSettings();
  return g_settings;
}

void DeleteModuleTitleSettings() {
  delete g_settings;
  g_settings = nullptr;
}
