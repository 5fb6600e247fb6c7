// SEQUOIA's settings adapter: the settings block to and from the option
// record and the game's working copies, the players' buttons as key
// configurations, the rankings the shell's screens read, and the unlocks.
#include <array>
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/card_image.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

// Created by the first GetSequoiaSettings and owned here until DeleteSequoiaSettings.
CSequoiaSettings* g_settings = nullptr;

// For each of the game's buttons, the index of its word in the shell's record: button 0 reads word
// 6, button 4 reads word 0.
constexpr int32_t kShellWords[8] = {6, 7, 4, 5, 0, 2, 1, 3};
// Passed through kShellWords and sequoia_function_of_word, these give buttons 0-7 the codes 1, 0,
// 1, 2, 5, 5, 5, 5.
constexpr int32_t kDefaultWords[8] = {0, 0, 0, 0, 2, 3, 2, 1};
// The button word that becomes function 6; it is taken out of the records while the weapon's
// switch is off.
constexpr int32_t kWeaponWord = 4;
constexpr int32_t kWeaponUnlock = 3;  // kind 5's place among the record's unlock indexes
constexpr size_t kOutputModeByte = 8;

// Our names of the default ranking, in the name codes (letters 10-35).
constexpr char kDefaultNames[5][4] = {"SKY", "ACE", "SEA", "JET", "OWL"};
constexpr uint32_t kDefaultScores[5] = {20000, 15000, 10000, 7000, 5000};

// An entry is 16 bytes: eight digits with the highest first, three name codes and five blanks
// (36). The first becomes 0 0 0 2 0 0 0 0, then 28, 20, 34 for SKY.
constexpr std::array<uint8_t, 80> DefaultRanking() {
  std::array<uint8_t, 80> r{};
  for (int e = 0; e < 5; ++e) {
    uint32_t v = kDefaultScores[e];
    for (int d = 7; d >= 0; --d, v /= 10) r[size_t(16 * e + d)] = uint8_t(v % 10);
    for (int k = 0; k < 3; ++k) r[size_t(16 * e + 8 + k)] = uint8_t(kDefaultNames[e][k] - 'A' + 10);
    for (int k = 11; k < 16; ++k) r[size_t(16 * e + k)] = 36;
  }
  return r;
}

uint8_t* Option(uint16_t SequoiaOptionRecord::*field) { return sequoia_option(field); }

// The option record's bytes the block keeps at +280-+287, in order.
constexpr uint16_t SequoiaOptionRecord::*kKeptFields[8] = {
    &SequoiaOptionRecord::kept_byte, &SequoiaOptionRecord::game_flags, &SequoiaOptionRecord::setting,
    &SequoiaOptionRecord::unlock,    &SequoiaOptionRecord::remix,      &SequoiaOptionRecord::screen_mode,
    &SequoiaOptionRecord::free_play, &SequoiaOptionRecord::best_stage,
};

// The block's bytes +280-+287 in the same order.
constexpr uint8_t SequoiaSettingsBlock::*kKeptBytes[8] = {
    &SequoiaSettingsBlock::kept,   &SequoiaSettingsBlock::game_flags,  &SequoiaSettingsBlock::setting,
    &SequoiaSettingsBlock::unlock, &SequoiaSettingsBlock::remix,       &SequoiaSettingsBlock::screen_mode,
    &SequoiaSettingsBlock::free_play, &SequoiaSettingsBlock::best_stage,
};

// The ranking of the block's game level. A level above 2 falls back to table 0, so the index stays
// inside the three tables.
uint8_t* CurrentTable(SequoiaSettingsBlock& b) {
  return b.record_tables[b.head.game_level <= 2 ? b.head.game_level : 0];
}

// Without system data, or with an index outside the switch list, the answer is off.
bool SwitchOn(int32_t index) {
  SingletonUse<CSystemData> sd;
  return sd && index >= 0 && index < sd->collectibles.switches.count() && sd->collectibles.switches.data()[index] != 0;
}

}  // namespace

const std::array<uint8_t, 80> sequoia_default_ranking = DefaultRanking();

// This is a view into the title area, not a copy: writing through the reference changes the stored
// settings at once.
SequoiaSettingsBlock& SequoiaBlock() {
  return *reinterpret_cast<SequoiaSettingsBlock*>(TitleArea() + kSequoiaModule.settings_block);
}

// Word 0 and any unknown word become 5. The results stay within 0-6, the range sequoia_block_fault
// accepts for key codes.
uint8_t sequoia_function_of_word(int32_t word) {
  switch (word) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 6;
    default: return 5;
  }
}

// Looks at the eight digit bytes of each 16-byte entry; the name codes behind them are not tested.
bool sequoia_ranking_digits_valid(const uint8_t* ranking) {
  for (int32_t e = 0; e < 5; ++e) {
    for (int32_t d = 0; d < 8; ++d) {
      if (ranking[16 * e + d] > 9) return false;
    }
  }
  return true;
}

// Returns the first fault as the end of a message, or nullptr. The limits match what other code
// indexes with: a level picks one of three tables, for example.
const char* sequoia_block_fault(const SequoiaSettingsBlock& b) {
  if (b.head.game_level > 2) return "a game level out of range";
  if (b.screen_mode > 2) return "a screen mode out of range";
  for (uint8_t code : b.key_config) {
    if (code > 6) return "a key code out of range";
  }
  if (b.best_stage > kSequoiaModule.last_stage_position) return "a best stage out of range";
  for (const auto& table : b.record_tables) {
    if (!sequoia_ranking_digits_valid(table)) return "a ranking digit out of range";
  }
  if (b.extras[1] > 8 || b.extras[2] > 8) return "a volume out of range";
  return nullptr;
}

void CSequoiaSettings::CheckOwnSettings() {
  SequoiaSettingsBlock& b = SequoiaBlock();
  const char* fault = sequoia_block_fault(b);
  if (fault == nullptr) return;
  // Static, so the message appears once per run, while the defaults are put in on each call that
  // finds a fault.
  static bool reported = false;
  if (!reported) {
    FaultPrint("SEQUOIA: the stored settings hold %s; the defaults replace them until the next save\n", fault);
    reported = true;
  }
  // ResetGameSettings does not touch the level, so it is set here.
  b.head.game_level = 0;
  ResetGameSettings();
  for (int32_t t = 0; t < 3; ++t) ResetRecordTable(t);
}

void CSequoiaSettings::ResetGameSettings() {
  SequoiaSettingsBlock& b = SequoiaBlock();
  static constexpr uint8_t kDefaults[7] = {249, 255, 0, 0, 1, 1, 0};
  // The index starts at 1, so the first byte, kept, survives a reset. The defaults begin with
  // game_flags 249 (0xF9), whose low nibble 9 stands for DIFFICULTY 3 in the option set's table.
  for (int32_t i = 0; i < 7; ++i) b.*kKeptBytes[i + 1] = kDefaults[i];
  std::memcpy(b.key_config, kDefaultKeyConfig, 8);
  std::memcpy(b.key_config + 8, kDefaultKeyConfig, 8);
  static constexpr uint8_t kExtras[3] = {0, 8, 8};
  std::memcpy(b.extras, kExtras, sizeof kExtras);
  b.stage_select = 0;
}

void CSequoiaSettings::ResetRecordTable(int32_t table) {
  if (table < 0 || table > 2) return;
  std::memcpy(SequoiaBlock().record_tables[table], sequoia_default_ranking.data(), kRankingBytes);
}

void CSequoiaSettings::RefreshGame() { sequoia_score_heads_blank(); }

// Works in two steps: the game's working bytes go into the option record first, then the record
// goes into the block. Copying before the refresh would store the values of the previous one.
void CSequoiaSettings::StoreFromGame() {
  SequoiaSettingsBlock& b = SequoiaBlock();
  // The image's copy brings the working bytes into the record as well.
  if (kSequoiaModule.store_refreshes_card_image) sequoia_card_image_sync(1);
  else sequoia_options_store();
  for (int32_t i = 0; i < 8; ++i) b.*kKeptBytes[i] = *Option(kKeptFields[i]);
  // Only the table of the current game level is replaced; the other two levels keep theirs.
  std::memcpy(CurrentTable(b), Option(&SequoiaOptionRecord::ranking), kSequoiaTableBytes);
  std::memcpy(b.key_config, Option(&SequoiaOptionRecord::key_config), sizeof b.key_config);
  std::memcpy(b.extras, Option(&SequoiaOptionRecord::extras), sizeof b.extras);
}

// The way back from StoreFromGame: it fills the option record and also the working copies the game
// reads directly. Setting the record alone would leave the options, the ranking and the top score
// at their old values.
void CSequoiaSettings::LoadIntoGame() {
  SequoiaSettingsBlock& b = SequoiaBlock();
  for (int32_t i = 0; i < 8; ++i) *Option(kKeptFields[i]) = b.*kKeptBytes[i];
  const uint8_t* table = CurrentTable(b);
  std::memcpy(Option(&SequoiaOptionRecord::ranking), table, kSequoiaTableBytes);
  std::memcpy(Option(&SequoiaOptionRecord::key_config), b.key_config, sizeof b.key_config);
  std::memcpy(Option(&SequoiaOptionRecord::extras), b.extras, sizeof b.extras);
  sequoia_game_options = b.game_flags;
  sequoia_setting_byte = b.setting;
  std::memcpy(sequoia_ranking, table, kRankingBytes);
  std::memcpy(sequoia_ranking_backup, table, kRankingBytes);
  // The top score is taken from the start of the table, where the first entry's digits lie.
  std::memcpy(sequoia_top_score, table, sizeof sequoia_top_score);
  sequoia_status_redraw();
  sequoia_option_record[0] = TitleArea()[kOutputModeByte];
}

TitleSettingsBlock* CSequoiaSettings::GetSettingsBlock() { return &SequoiaBlock().head; }

// Accepts three records, 0-2, while ApplyPlayerButtons takes players 0 and 1 only. The words in
// extra are left as they are.
void CSequoiaSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& r = SequoiaBlock().head.players[player];
  for (int32_t i = 0; i < 8; ++i) r.buttons[i] = kDefaultWords[i];
  r.rapid_fire = 0;
}

// Translates a player's shell words into game codes. The buttons go to the live key codes and to
// the block, so both agree at the next save; the four stick codes go to the game alone.
void CSequoiaSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  SequoiaSettingsBlock& b = SequoiaBlock();
  const TitlePlayerRecord& r = b.head.players[player];
  for (int32_t button = 0; button < 8; ++button) {
    const uint8_t code = sequoia_function_of_word(r.buttons[kShellWords[button]]);
    sequoia_key_code(player, button) = code;
    // Player 0 has bytes 0-7 and player 1 bytes 8-15.
    b.key_config[8 * player + button] = code;
  }
  for (int32_t i = 0; i < 4; ++i) sequoia_stick_codes[player][i] = sequoia_function_of_word(r.extra[i]);
}

void CSequoiaSettings::GetRankings(uint8_t* table) {
  SequoiaSettingsBlock& b = SequoiaBlock();
  for (int32_t t = 0; t < 3; ++t) {
    for (int32_t e = 0; e < 5; ++e) {
      // The output has 28 bytes an entry, five entries a level: entry 2 of level 1 begins at 7 x
      // 28 = 196. The caller's buffer needs 15 x 28 = 420 bytes. Twelve bytes of an entry are
      // written here, eight digits and four of name, and the rest stay as they were.
      uint8_t* out = table + (t * 5 + e) * 28;
      const uint8_t* entry = b.record_tables[t] + 16 * e;
      std::memcpy(out, entry, 8);
      sequoia_name_to_glyphs(out + 8, entry + 8);
    }
  }
}

int32_t CSequoiaSettings::GetProgressFlag() { return SequoiaBlock().remix; }

// Kinds map to places in the module's list: kind 5 is the fourth, and kinds without a place, such
// as 3, give -1.
int32_t CSequoiaSettings::GetUnlockIndex(int32_t kind) {
  static constexpr int32_t kKinds[4] = {0, 1, 2, 5};
  for (int32_t i = 0; i < 4; ++i) {
    if (kKinds[i] == kind) return kSequoiaModule.unlock_indexes[i];
  }
  return -1;
}

// Turns off the switches that have no matching cheat entry, then clears the weapon word from the
// players' buttons if its switch is off. The changes are made on a copy and assigned back at the
// end, so the order of the two steps matters: the weapon test must see the switches already
// corrected.
void CSequoiaSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  const int32_t switches = copy.switches.count();
  for (int32_t index : kSequoiaModule.unlock_indexes) {
    if (index < 0 || index >= switches) continue;
    // An index beyond the cheat list counts as not unlocked, just like a 0 in it.
    if (uint32_t(index) >= copy.cheats.size() || copy.cheats[uint32_t(index)] == 0) copy.switches.data()[index] = 0;
  }
  const int32_t weapon = kSequoiaModule.unlock_indexes[kWeaponUnlock];
  if (weapon < 0 || weapon >= switches || copy.switches.data()[weapon] == 0) {
    for (TitlePlayerRecord& r : SequoiaBlock().head.players) {
      for (int32_t& w : r.buttons) w = w == kWeaponWord ? 0 : w;
      for (int32_t& w : r.extra) w = w == kWeaponWord ? 0 : w;
    }
  }
  sd->collectibles = copy;
}

// Lists the functions 1, 0, 2 and, with the weapon's switch on, 28; the result is the number of
// ids written, at most capacity. With the switch off it also edits the settings: the local
// player's weapon words become 0, so no button keeps a function that is not on offer.
int32_t CSequoiaSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[3] = {1, 0, 2};
  int32_t n = 0;
  for (uint8_t id : kFunctions) {
    if (n < capacity) ids[n++] = id;
  }
  if (flags) *flags = kButtonRowRapidFire | kButtonRowControlType;
  if (SwitchOn(kSequoiaModule.unlock_indexes[kWeaponUnlock])) {
    if (n < capacity) ids[n++] = 28;
    return n;
  }
  // Record 0 stands in when there is no system data or the local player is outside 0-2.
  int32_t local = 0;
  {
    SingletonUse<CSystemData> sd;
    if (sd && sd->local_player >= 0 && sd->local_player <= 2) local = sd->local_player;
  }
  TitlePlayerRecord& r = SequoiaBlock().head.players[local];
  for (int32_t& w : r.buttons) w = w == kWeaponWord ? 0 : w;
  if (SequoiaBlock().head.orientation == 2) {
    for (int32_t& w : r.extra) w = w == kWeaponWord ? 0 : w;
  }
  return n;
}

CTitleSettings* GetSequoiaSettings() {
  // A failed allocation leaves the pointer null, so the caller gets nullptr and the next call
  // tries again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CSequoiaSettings();
  return g_settings;
}

void DeleteSequoiaSettings() {
  delete g_settings;
  // Nulling the pointer lets a later GetSequoiaSettings create a new object instead of returning
  // the deleted one.
  g_settings = nullptr;
}

// ---- Names ------------------------------------------------------------------------------------

void sequoia_name_to_glyphs(uint8_t* out, const uint8_t* codes) {
  for (int32_t k = 0; k < 3; ++k) {
    const uint8_t c = codes[k];
    // A code that matches no case stays 0, which ends the string at that character.
    uint8_t g = 0;
    // Digits and letters become ASCII: 5 gives 53 ('5'), 12 gives 67 ('C').
    if (c <= 9) g = uint8_t(c + 48);
    else if (c <= 35) g = uint8_t(c + 55);
    else if (c == 36 || c == 46) g = 32;
    else if (c == 0x2B) g = 46;
    else if (c == 44) g = 58;
    else if (c == 58) g = 38;
    else if (c == 98) g = 130;
    else if (c == 100) g = 128;
    else if (c == 102) g = 33;
    out[k] = g;
  }
  // The terminator is a fourth byte, so out needs room for four although a name has three
  // characters.
  out[3] = 0;
}

uint32_t GetRecordEntryScore(const uint8_t* table, int32_t i) { return TitleScoreToInt(table + 16 * i); }
