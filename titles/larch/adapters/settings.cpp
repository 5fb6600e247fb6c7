// LARCH's settings adapter: the title record (the shell's block, then
// LARCH's options, keys, carried bytes and three ranking tables) and the
// game's settings image, the player records' buttons as key codes, the
// ranking rows of the shell's result pages; and the switch bytes the game
// reads from the image.
#include <cstring>
#include <initializer_list>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/core/work.h"

namespace {

constexpr uint8_t kDefaultOptions[6] = {1, 0, 1, 1, 1, 0};
constexpr int8_t kDefaultKeys[8] = {3, 2, 1, 5, 6, 0, 4, 0};
constexpr int32_t kDefaultWords[16] = {5, 4, 0, 0, 2, 1, 3, 6, 5, 4, 0, 0, 6, 2, 1, 3};
// Option bytes (from 941) and what an out-of-range one becomes.
constexpr int32_t kOptDifficulty = 0, kOptExtend = 1, kOptStartMode = 3, kOptContinue = 4;

// 10000, 8000, 6000, 4000, 2000; three-letter names in places 3, 5, 7.
struct Ranking {
  uint8_t bytes[80];
};
constexpr Ranking MakeRanking() {
  constexpr char kNames[5][4] = {"ACE", "KID", "DOC", "JIM", "SAM"};
  constexpr uint8_t kLeads[5] = {1, 8, 6, 4, 2};
  Ranking r{};
  for (int32_t e = 0; e < 5; ++e) {
    uint8_t* row = r.bytes + 16 * e;
    row[e == 0 ? 3 : 4] = kLeads[e];
    for (int32_t k = 8; k < 16; ++k) row[k] = 36;
    for (int32_t k = 0; k < 3; ++k) row[8 + 3 + 2 * k] = uint8_t(10 + kNames[e][k] - 'A');
  }
  return r;
}
constexpr Ranking kDefault = MakeRanking();

LarchSettingsBlock& Block() { return larch_settings_block(); }

uint8_t* RankingOfLevel() {
  LarchSettingsBlock& b = Block();
  return b.rankings[b.head.game_level <= 2 ? b.head.game_level : 0];
}

bool DigitsValid(const uint8_t* ranking) {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    for (int32_t d = 0; d < kScoreDigits; ++d) {
      if (ranking[kRankingEntryBytes * e + d] > 9) return false;
    }
  }
  return true;
}

// The font code of a name code, 0 when the font has none.
uint16_t Glyph(uint8_t code) {
  if (code <= 9) return uint16_t(48 + code);
  if (code <= 35) return uint16_t(55 + code);
  if (code == 36) return 32;
  static constexpr uint8_t kMore[][2] = {
      {46, 152}, {47, 35},   {52, 134},  {53, 135},  {56, 61},  {62, 138},  {64, 140},  {65, 139},
      {67, 142}, {69, 143},  {72, 136},  {73, 153},  {74, 144}, {78, 147},  {91, 154},  {96, 129},
      {97, 133}, {98, 130},  {99, 132},  {100, 137}, {101, 128}, {104, 63}, {116, 140},
  };
  for (const auto& m : kMore) {
    if (m[0] == code) return m[1];
  }
  return 0;
}

CLarchSettings* g_settings = nullptr;

}  // namespace

int8_t larch_key_code(int32_t assignment) {
  static constexpr int8_t kCodes[7] = {0, 2, 1, 3, 4, 6, 5};
  return assignment >= 0 && assignment <= 6 ? kCodes[assignment] : 0;
}

void larch_switches_from_settings() {
  static constexpr uint8_t kA[4] = {16, 0, 32, 48}, kB[4] = {2, 1, 0, 3}, kC[4] = {64, 0, 67, 0};
  LarchWork& w = larch_work;
  w.start_buttons = w.controls_p1 = w.controls_p2 = 255;
  // The settings are brought into range before they reach the image; the
  // mask keeps the tables' reads inside them whatever the image holds.
  const uint8_t difficulty = larch_settings[larchset::kDifficulty] & 3;
  const uint8_t extend = larch_settings[larchset::kExtend] & 3;
  const uint8_t continues = larch_settings[larchset::kContinue] & 3;
  w.switches_a = uint8_t(~kA[difficulty] ^ kB[extend]);
  w.switches_b = uint8_t(~kC[continues]);
}

void larch_score_digits(uint8_t out[8], const uint8_t* entry) {
  for (int32_t d = 0; d < 7; ++d) out[d] = entry[0] != 0 ? 9 : entry[1 + d];
  out[7] = 0;
}

void larch_name_to_glyphs(uint16_t out[8], const uint8_t* name) {
  for (int32_t k = 0; k < 8; ++k) {
    if (const uint16_t g = Glyph(name[k]); g != 0) out[k] = g;
  }
  out[0] = out[3];
  out[1] = out[5];
  out[2] = out[7];
  out[3] = 0;
}

void CLarchSettings::ResetGameSettings() {
  LarchSettingsBlock& b = Block();
  std::memcpy(b.options, kDefaultOptions, sizeof b.options);
  for (auto& keys : b.keys) std::memcpy(keys, kDefaultKeys, sizeof keys);
  b.carried[0] = 1, b.carried[1] = 0;
  b.carried_end[0] = b.carried_end[1] = 8;
  b.reset_byte = 0;
}

void CLarchSettings::ResetRecordTable(int32_t table) {
  if (table >= 0 && table <= 2) std::memcpy(Block().rankings[table], kDefault.bytes, 80);
}

void CLarchSettings::RefreshGame() { larch_port_reset(-1); }

void CLarchSettings::StoreFromGame() {
  LarchSettingsBlock& b = Block();
  std::memcpy(b.options, larch_settings + larchset::kDifficulty, 6);
  std::memcpy(b.keys, larch_settings + larchset::kKeysP1, 16);
  std::memcpy(b.carried, larch_settings + larchset::kHighestStage, 2);
  std::memcpy(RankingOfLevel(), larch_settings + larchset::kRanking, 80);
  std::memcpy(b.carried_end, larch_settings + larchset::kCarried1045, 2);
}

void CLarchSettings::LoadIntoGame() {
  const LarchSettingsBlock& b = Block();
  std::memcpy(larch_settings + larchset::kDifficulty, b.options, 6);
  std::memcpy(larch_settings + larchset::kKeysP1, b.keys, 16);
  std::memcpy(larch_settings + larchset::kHighestStage, b.carried, 2);
  std::memcpy(larch_settings + larchset::kRanking, RankingOfLevel(), 80);
  std::memcpy(larch_settings + larchset::kCarried1045, b.carried_end, 2);
  larch_port_reset(-1);
}

TitleSettingsBlock* CLarchSettings::GetSettingsBlock() { return &Block().head; }

void CLarchSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  r.rapid_fire = 0;
  std::memcpy(r.buttons, kDefaultWords, sizeof r.buttons);
  std::memcpy(r.unused, kDefaultWords + 8, sizeof r.unused);
}

// Words 0-7, or 8-15 with the screen turned (orientation 2), through the
// button order into the image's key codes; the stick codes from words 16-19.
void CLarchSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  SingletonUse<CSystemData> sd;
  const TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  const int32_t* words = GetScreenOrientation() == 2 ? r.unused : r.buttons;
  uint8_t* keys = larch_settings + (player == 0 ? larchset::kKeysP1 : larchset::kKeysP2);
  for (int32_t t = 0; t < 8; ++t) keys[t] = uint8_t(larch_key_code(words[kPortButtonWords[t]]));
  for (int32_t i = 0; i < 4; ++i) larch_stick_codes[player][i] = larch_key_code(r.extra[i]);
}

// Three tables of five 28-byte rows: the score's digits, then the name's
// font codes (16-bit, low byte first) from byte 8.
void CLarchSettings::GetRankings(uint8_t* table) {
  for (int32_t k = 0; k < 3; ++k) {
    for (int32_t j = 0; j < kRankingEntries; ++j) {
      uint8_t* row = table + (k * kRankingEntries + j) * 28;
      const uint8_t* entry = Block().rankings[k] + kRankingEntryBytes * j;
      larch_score_digits(row, entry);
      uint16_t glyphs[8];
      for (int32_t c = 0; c < 8; ++c) glyphs[c] = uint16_t(row[8 + 2 * c] | row[9 + 2 * c] << 8);
      larch_name_to_glyphs(glyphs, entry + kScoreDigits);
      for (int32_t c = 0; c < 8; ++c) {
        row[8 + 2 * c] = uint8_t(glyphs[c]);
        row[9 + 2 * c] = uint8_t(glyphs[c] >> 8);
      }
    }
  }
}

int32_t CLarchSettings::GetProgressFlag() { return Block().options[5] & 1; }

int32_t CLarchSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return kLarchSwitches[0];
    case 10: return kLarchSwitches[1];
    case 11: return kLarchSwitches[2];
    default: return -1;
  }
}

void CLarchSettings::ApplyUnlocks() { ApplyPortUnlocks(kLarchSwitches, 3); }

int32_t CLarchSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kIds[6] = {7, 9, 8, 12, 11, 10};
  int32_t n = 0;
  for (; n < 6 && n < capacity; ++n) ids[n] = kIds[n];
  if (flags != nullptr) *flags = kButtonRowRapidFire | kButtonRowControlType;
  return n;
}

// The record comes from save data and the hand-over: the game indexes its
// four-entry switch tables with difficulty, extend and continue, the
// display-mode tables with the start mode and the key-control table with the
// key codes.
void CLarchSettings::CheckOwnSettings() {
  LarchSettingsBlock& b = Block();
  for (const int32_t opt : {kOptDifficulty, kOptExtend, kOptContinue}) {
    if (b.options[opt] > 3) b.options[opt] = kDefaultOptions[opt];
  }
  if (b.options[kOptStartMode] > 2) b.options[kOptStartMode] = kDefaultOptions[kOptStartMode];
  for (auto& keys : b.keys) {
    for (int8_t& k : keys) {
      if (k < 0 || k > 7) k = 0;
    }
  }
  for (int32_t t = 0; t < 3; ++t) {
    if (DigitsValid(b.rankings[t])) continue;
    FaultPrint("LARCH: the stored ranking %d holds a digit outside 0-9; the default ranking replaces it\n", int(t));
    std::memcpy(b.rankings[t], kDefault.bytes, 80);
  }
}

CTitleSettings* GetLarchSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CLarchSettings();
  return g_settings;
}

void DeleteLarchSettings() {
  delete g_settings;
  g_settings = nullptr;
}
