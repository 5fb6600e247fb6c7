// KAURI's settings adapter: the title record (the shell's block, then
// KAURI's store) and the game's settings image, the player records' buttons
// as key functions, the ranking rows of the shell's result pages.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/title/record_area.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/settings.h"

using namespace kauristore;

uint8_t kauri_extra_keys[2][4] = {};

namespace {

constexpr size_t kBlockOffset = kRecordAreaKauri.offset;
static_assert(sizeof(TitleSettingsBlock) + kBytes <= kRecordAreaKauri.size);

constexpr uint8_t kOptionDefaults[6] = {0, 0, 0, 1, 0, 2};
constexpr uint8_t kKeyDefaults[8] = {1, 2, 1, 0, 0, 0, 0, 0};
// The highest value of each option byte (SCREEN MODE is 1-3).
constexpr uint8_t kOptionHighest[6] = {1, 6, 3, 1, 1, 3};

TitleSettingsBlock* Block() { return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kBlockOffset); }

uint8_t* TableOfLevel() {
  const int32_t level = Block()->game_level;
  return kauri_store() + kTables + kTableBytes * (level >= 0 && level <= 2 ? level : 0);
}

bool Bcd(uint8_t b) { return (b >> 4) <= 9 && (b & 15) <= 9; }

bool RankingValid(const uint8_t* table) {
  for (int32_t e = 0; e < 7; ++e) {
    for (int32_t k = 0; k < 3; ++k) {
      if (!Bcd(table[13 * e + k])) return false;
    }
  }
  return true;
}

uint8_t Ranged(uint8_t v, uint8_t low, uint8_t high, uint8_t otherwise) { return v >= low && v <= high ? v : otherwise; }

CKauriSettings* g_settings = nullptr;

}  // namespace

uint8_t* kauri_store() { return TitleArea() + kBlockOffset + sizeof(TitleSettingsBlock); }

int32_t kauri_start_screen_switch() { return kauri_store()[kSpare]; }

int32_t kauri_name_to_glyphs(uint16_t* out, const uint8_t* name) {
  for (int32_t k = 0; k < 10; ++k) {
    out[k] = name[k] == '[' ? 46 : name[k] == '\\' ? 130 : name[k];
  }
  out[3] = 0;
  return 10;
}

void CKauriSettings::ResetGameSettings() {
  uint8_t* s = kauri_store();
  std::memcpy(s + kOptions, kOptionDefaults, 6);
  std::memcpy(s + kKeys1, kKeyDefaults, 8);
  std::memcpy(s + kKeys2, kKeyDefaults, 8);
  s[kRemix] = s[kRemix + 1] = s[kRemix + 2] = 0;
  s[kSoundVolume] = s[kSeVolume] = 8;
  s[kSpare] = 0;
}

void CKauriSettings::ResetRecordTable(int32_t table) {
  if (table < 0 || table > 2) return;
  std::memcpy(kauri_store() + kTables + kTableBytes * table, kauri::kDefaultRanking, kRankingBytes);
}

void CKauriSettings::RefreshGame() {
  const uint8_t* t = TableOfLevel();
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(0xEE97 + k) = t[k];
  for (uint32_t k = 0; k < uint32_t(kTableBytes); ++k) arcade_byte(0xEE00 + k) = t[k];
  for (uint32_t k = 0; k < 6; ++k) arcade_byte(0xEE91 + k) = 0;
}

void CKauriSettings::StoreFromGame() {
  uint8_t* s = kauri_store();
  const uint8_t* k = kauri_settings;
  std::memcpy(s + kOptions, k + kSetDifficulty, 6);
  std::memcpy(s + kKeys1, k + kSetKeys1, 8);
  std::memcpy(s + kKeys2, k + kSetKeys2, 8);
  std::memcpy(s + kRemix, k + kSetRemix, 3);
  std::memcpy(TableOfLevel(), k + kSetRanking, kSetRankingBytes);
  s[kSoundVolume] = k[kSetSoundVolume];
  s[kSeVolume] = k[kSetSeVolume];
}

// The store checked first (it may have come from save data or a hand-over
// without passing the shell's check), so a byte the game indexes a table
// with is always in range.
void CKauriSettings::LoadIntoGame() {
  CheckOwnSettings();
  const uint8_t* s = kauri_store();
  uint8_t* k = kauri_settings;
  std::memcpy(k + kSetDifficulty, s + kOptions, 6);
  std::memcpy(k + kSetKeys1, s + kKeys1, 8);
  std::memcpy(k + kSetKeys2, s + kKeys2, 8);
  std::memcpy(k + kSetRemix, s + kRemix, 3);
  std::memcpy(k + kSetRanking, TableOfLevel(), kSetRankingBytes);
  k[kSetSoundVolume] = s[kSoundVolume];
  k[kSetSeVolume] = s[kSeVolume];
  k[kSetMono] = TitleArea()[kRecordAreaOutputMode.offset] == 0 ? 1 : 0;
}

TitleSettingsBlock* CKauriSettings::GetSettingsBlock() { return Block(); }

void CKauriSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  ResetPortPlayerButtons(Block()->players[player]);
}

void CKauriSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  uint16_t buttons[8], extra[4];
  ApplyPortPlayerButtons(Block()->players[player], PortButtonFunctions{1, 2, 0}, buttons, extra);
  uint8_t* keys = kauri_settings + (player == 0 ? kSetKeys1 : kSetKeys2);
  for (int32_t i = 0; i < 8; ++i) keys[i] = uint8_t(buttons[i]);
  for (int32_t i = 0; i < 4; ++i) kauri_extra_keys[player][i] = uint8_t(extra[i]);
}

// Three tables of five 28-byte rows: the score's digits, then the name's
// codes (16-bit, low byte first) from byte 8.
void CKauriSettings::GetRankings(uint8_t* table) {
  for (int32_t t = 0; t < 3; ++t) {
    const uint8_t* from = kauri_store() + kTables + kTableBytes * t;
    for (int32_t e = 0; e < 5; ++e) {
      uint8_t* row = table + 140 * t + 28 * e;
      const uint8_t* entry = from + 13 * e;
      score_bcd_to_digits(row, entry);
      uint16_t codes[10];
      kauri_name_to_glyphs(codes, entry + 3);
      for (int32_t c = 0; c < 10; ++c) {
        row[8 + 2 * c] = uint8_t(codes[c]);
        row[9 + 2 * c] = uint8_t(codes[c] >> 8);
      }
    }
  }
}

int32_t CKauriSettings::GetProgressFlag() { return kauri_store()[kRemix]; }

int32_t CKauriSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return kKauriSwitches[0];
    case 7: return kKauriSwitches[1];
    default: return -1;
  }
}

void CKauriSettings::ApplyUnlocks() { ApplyPortUnlocks(kKauriSwitches, 2); }

int32_t CKauriSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kIds[2] = {1, 6};
  int32_t n = 0;
  for (; n < 2 && n < capacity; ++n) ids[n] = kIds[n];
  if (flags != nullptr) *flags = 5;
  return 2;
}

// The store comes from save data and the hand-over: the game indexes its
// bonus table with EXTEND, its layouts with SCREEN MODE, the start screen's
// pictures with the limit, and adds the ranking's scores as decimal bytes.
void CKauriSettings::CheckOwnSettings() {
  uint8_t* s = kauri_store();
  for (int32_t o = 0; o < 6; ++o) {
    const uint8_t low = o == 5 ? 1 : 0;
    s[kOptions + o] = Ranged(s[kOptions + o], low, kOptionHighest[o], kOptionDefaults[o]);
  }
  for (int32_t k = 0; k < 16; ++k) s[kKeys1 + k] = Ranged(s[kKeys1 + k], 0, 2, 0);
  s[kRemix + 2] = Ranged(s[kRemix + 2], 0, 7, 0);
  for (int32_t t = 0; t < 3; ++t) {
    uint8_t* table = s + kTables + kTableBytes * t;
    if (RankingValid(table)) continue;
    FaultPrint("KAURI: the stored ranking %d holds a score that is not decimal; the default ranking replaces it\n",
               int(t));
    std::memcpy(table, kauri::kDefaultRanking, kRankingBytes);
  }
}

CTitleSettings* GetKauriSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CKauriSettings();
  return g_settings;
}

void DeleteKauriSettings() {
  delete g_settings;
  g_settings = nullptr;
}
