// CEDAR's settings adapter: the option bytes, furthest progress, volumes,
// the ranking record of the game level and the sound-remix flag between
// CEDAR's settings block and the program's live settings (CedarOptionBlock)
// and work RAM; the players' program button tables; CEDAR's cheat switches
// 3-5; the rankings the shell's screens show.
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"

uint8_t cedar_sound_remix = 0;

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

CCedarSettings* g_settings = nullptr;

// Player record words 0-7 at reset, and the word each program button takes.
constexpr int32_t kDefaultWords[8] = {0, 0, 0, 0, 1, 0, 1, 2};
constexpr int kButtonWord[8] = {6, 7, 4, 5, 0, 2, 1, 3};

// The button functions the shell's button screen offers; the third only
// while cheat switch 5 is on.
constexpr uint8_t kFunctions[3] = {5, 3, 28};
constexpr int32_t kCheatFunction = 3;
constexpr uint32_t kCheatSwitches[3] = {3, 4, 5};
constexpr uint32_t kFunctionCheat = 5;

// Clears every word 0-7 of `r` that names the cheat function.
void ClearCheatFunction(TitlePlayerRecord& r) {
  for (int32_t& w : r.buttons) {
    if (w == kCheatFunction) w = 0;
  }
}

uint8_t InRange(uint8_t v, uint8_t lo, uint8_t hi, uint8_t fallback) { return v >= lo && v <= hi ? v : fallback; }

}  // namespace

uint16_t CedarNameCode(uint8_t c) {
  switch (c) {
    case '?': return 47;
    case '>': return 130;
    case '~': return 159;
    case 127: return 63;
    default: return c;
  }
}

// ---- Ranking records ----------------------------------------------------------------

bool cedar_bcd_valid(const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if ((bytes[i] >> 4) > 9 || (bytes[i] & 15) > 9) return false;
  }
  return true;
}

bool cedar_record_rebase(uint8_t* record, uint32_t work_ram) {
  if (!cedar_bcd_valid(record + kCedarRecordScores, 4 * kCedarRecordEntries)) return false;
  struct Group {
    size_t pointers;
    uint32_t low;
    uint32_t step;
  };
  constexpr Group kGroups[2] = {{kCedarRecordNamePointers, kCedarRecordNameLow, 8},
                                {kCedarRecordScorePointers, kCedarRecordScoreLow, 4}};
  for (const Group& g : kGroups) {
    bool seen[kCedarRecordEntries] = {};
    for (int k = 0; k < kCedarRecordEntries; ++k) {
      const uint32_t low = pf::Le32(record + g.pointers + 4 * size_t(k)) & 0xffff;
      const uint32_t entry = (low - g.low) / g.step;
      if (low < g.low || (low - g.low) % g.step != 0 || entry >= uint32_t(kCedarRecordEntries) || seen[entry]) return false;
      seen[entry] = true;
    }
  }
  for (const Group& g : kGroups) {
    for (int k = 0; k < kCedarRecordEntries; ++k) {
      uint8_t* p = record + g.pointers + 4 * size_t(k);
      pf::PutLe32(p, work_ram + (pf::Le32(p) & 0xffff));
    }
  }
  return true;
}

// ---- The adapter ----------------------------------------------------------------------

uint8_t* CCedarSettings::Bytes() { return TitleArea() + kCedarBlockOffset; }

CedarOwnSettings& CCedarSettings::Own() { return *reinterpret_cast<CedarOwnSettings*>(Bytes() + kCedarOwnOffset); }

TitleSettingsBlock* CCedarSettings::GetSettingsBlock() { return reinterpret_cast<TitleSettingsBlock*>(Bytes()); }

// The level byte comes from the save data: a level past the three records
// names Normal's rather than bytes beyond the block.
uint8_t* CCedarSettings::Ranking(uint32_t level) { return Own().rankings[level <= 2 ? level : 0]; }

void CCedarSettings::ResetGameSettings() {
  CedarOwnSettings& o = Own();
  std::memcpy(o.options, kCedarDefaultOptions, sizeof o.options);
  pf::PutLe16(o.furthest_progress, 0xffff);
  o.music_volume = o.effect_volume = 8;
  for (auto& table : o.program_buttons) std::memcpy(table, kCedarDefaultProgramButtons, sizeof table);
  std::memset(o.progress, 0, sizeof o.progress);
  o.remix = 0;
}

void CCedarSettings::ResetRecordTable(int32_t table) {
  if (table < 0 || table > 2) return;
  std::memcpy(Ranking(uint32_t(table)), kCedarDefaultRecord.data(), kCedarRecordBytes);
}

int32_t CCedarSettings::RefreshRanking() {
  uint8_t* live = cedar_options.ranking;
  std::memcpy(live, Ranking(GetSettingsBlock()->game_level), kCedarRecordBytes);
  const bool found = std::memcmp(live, kCedarDefaultRecord.data(), kCedarRecordBytes) == 0;
  if (found) {
    cedar_record_relink();
  } else if (!cedar_record_rebase(live, cedar_wram(0))) {
    // The program follows every pointer: a record it cannot follow (a
    // damaged save) gives way to the default.
    FaultPrint("CEDAR: the stored ranking of game level %u is damaged; the default ranking replaces it",
               unsigned(GetSettingsBlock()->game_level));
    std::memcpy(live, kCedarDefaultRecord.data(), kCedarRecordBytes);
    cedar_record_relink();
  }
  std::memcpy(cedar_image() + kCedarWorkRam + kCedarRecordWorkRam, live, kCedarRecordBytes);
  const uint32_t best = rd32(cedar_wram(kCedarBestScorePointer));
  std::memcpy(cedar_image() + kCedarWorkRam + kCedarTopScore, Mem(best), 4);
  return found ? 1 : 0;
}

void CCedarSettings::StoreFromGame() {
  CedarOwnSettings& o = Own();
  o.remix = cedar_sound_remix != 0 ? 1 : 0;
  std::memcpy(o.options, &cedar_options, sizeof o.options);
  pf::PutLe16(o.furthest_progress, uint16_t(cedar_options.furthest_progress));
  std::memcpy(Ranking(GetSettingsBlock()->game_level), cedar_options.ranking, kCedarRecordBytes);
  o.music_volume = uint8_t(cedar_options.music_volume);
  o.effect_volume = uint8_t(cedar_options.effect_volume);
}

// The shell brings the block's bytes into range (CheckOwnSettings) before it
// loads them, and follows with RefreshGame, which puts the ranking into
// work RAM.
void CCedarSettings::LoadIntoGame() {
  const CedarOwnSettings& o = Own();
  cedar_sound_remix = o.remix != 0 ? 1 : 0;
  std::memcpy(&cedar_options, o.options, sizeof o.options);
  cedar_options.furthest_progress = int16_t(pf::Le16(o.furthest_progress));
  std::memcpy(cedar_options.ranking, Ranking(GetSettingsBlock()->game_level), kCedarRecordBytes);
  cedar_options.music_volume = int8_t(o.music_volume);
  cedar_options.effect_volume = int8_t(o.effect_volume);
}

void CCedarSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  std::copy(std::begin(kDefaultWords), std::end(kDefaultWords), r.buttons);
  r.rapid_fire = 0;
}

// The block has program button tables for players 0 and 1 only.
void CCedarSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  const TitlePlayerRecord& r = GetSettingsBlock()->players[player];
  uint8_t* table = Own().program_buttons[player];
  for (int b = 0; b < 8; ++b) {
    const int32_t w = r.buttons[kButtonWord[b]];
    table[b] = w >= 1 && w <= 3 ? uint8_t(w) : 0;
  }
}

// Three tables of five rows of 28 bytes: the score's eight digits, then the
// name. Row k shows the entry that name pointer k names, found by the order
// of the first five pointers' low bytes.
void CCedarSettings::GetRankings(uint8_t* table) {
  for (uint32_t t = 0; t < 3; ++t) {
    const uint8_t* record = Ranking(t);
    for (size_t k = 0; k < 5; ++k) {
      const uint8_t key = record[kCedarRecordNamePointers + 4 * k];
      size_t e = 0;
      for (size_t j = 0; j < 5; ++j) e += record[kCedarRecordNamePointers + 4 * j] < key;
      uint8_t* row = table + (t * 5 + k) * 28;
      const uint8_t* score = record + kCedarRecordScores + 4 * e;
      for (size_t d = 0; d < 4; ++d) {
        row[2 * d] = score[d] >> 4;
        row[2 * d + 1] = score[d] & 15;
      }
      for (size_t c = 0; c < 3; ++c) pf::PutLe16(row + 8 + 2 * c, CedarNameCode(record[kCedarRecordNames + 8 * e + c]));
      pf::PutLe16(row + 14, 0);
    }
  }
}

int32_t CCedarSettings::GetProgressFlag() { return Own().remix; }

int32_t CCedarSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return 3;
    case 4: return 4;
    case 5: return 5;
    default: return -1;
  }
}

// A cheat not unlocked is switched off; without cheat 5 no button keeps
// its function. The collectibles go back whole.
void CCedarSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (uint32_t i : kCheatSwitches) {
    if (copy.cheats[i] == 0) copy.switches.data()[i] = 0;
  }
  if (copy.switches.data()[kFunctionCheat] == 0) {
    for (TitlePlayerRecord& r : GetSettingsBlock()->players) ClearCheatFunction(r);
  }
  sd->collectibles = copy;
}

int32_t CCedarSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  *flags = 0;
  int32_t local = -1;
  bool cheat = false;
  {
    SingletonUse<CSystemData> sd;
    if (sd) {
      local = sd->local_player;
      cheat = sd->collectibles.switches.data()[kFunctionCheat] != 0;
    }
  }
  const int32_t n = cheat ? 3 : 2;
  for (int32_t i = 0; i < n && i < capacity; ++i) ids[i] = kFunctions[i];
  if (!cheat && local >= 0 && local <= 2) ClearCheatFunction(GetSettingsBlock()->players[local]);
  return n;
}

void cedar_options_into_range(uint8_t* options, uint8_t* progress) {
  for (int p = 0; p < 2; ++p) {
    options[p] = InRange(options[p], 0, 3, kCedarDefaultOptions[p]);
    options[2 + p] = InRange(options[2 + p], 1, 9, kCedarDefaultOptions[2 + p]);
    // Three 2-bit fields: nothing above them.
    options[4 + p] = InRange(options[4 + p], 0, 63, kCedarDefaultOptions[4 + p]);
    options[6 + p] = InRange(options[6 + p], 0, 1, kCedarDefaultOptions[6 + p]);
  }
  const int16_t furthest = int16_t(pf::Le16(progress));
  if (furthest < -1 || furthest > 10) pf::PutLe16(progress, 0xffff);
}

// Values out of range take their defaults: the program indexes tables with
// most of them.
void CCedarSettings::CheckOwnSettings() {
  CedarOwnSettings& o = Own();
  cedar_options_into_range(o.options, o.furthest_progress);
  for (int p = 0; p < 2; ++p) {
    for (int b = 0; b < 8; ++b) o.program_buttons[p][b] = InRange(o.program_buttons[p][b], 0, 3, kCedarDefaultProgramButtons[b]);
  }
  o.music_volume = InRange(o.music_volume, 0, 8, 8);
  o.effect_volume = InRange(o.effect_volume, 0, 8, 8);
  o.remix = InRange(o.remix, 0, 1, 0);
}

const uint8_t* cedar_program_buttons(int32_t player) {
  TitleSettingsBlock* block = GetTitleSettingsBlock();
  if (block == nullptr || player < 0 || player > 1) return nullptr;
  return reinterpret_cast<const uint8_t*>(block) + kCedarProgramButtons + 8 * size_t(player);
}

uint8_t* cedar_saved_progress() {
  TitleSettingsBlock* block = GetTitleSettingsBlock();
  return block == nullptr ? nullptr : reinterpret_cast<uint8_t*>(block) + kCedarProgressBytes;
}

CTitleSettings* GetCedarSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CCedarSettings();
  return g_settings;
}

void DeleteCedarSettings() {
  delete g_settings;
  g_settings = nullptr;
}
