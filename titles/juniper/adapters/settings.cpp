// JUNIPER's settings adapter: its part of the record area (the shell's
// block, then the store), the port record and the program's ranking table.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/save/save_buffers.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/players/score.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

// Carries settings, button assignments and rankings between the store in the record area, the port
// record and Z80 memory. LoadIntoGame and StoreFromGame copy field by field between store and port
// record, while RefreshGame puts the ranking into Z80 memory. The block's game level selects which
// ranking these three use, so it has to be set before they run. One shared instance serves the
// callers until DeleteJuniperSettings removes it.
CJuniperSettings* g_settings = nullptr;

constexpr uint8_t kLevelMost = 8, kLevelRepaired = 4;
// A row is 8 digits plus 10 characters of 2 bytes, 28 in all; five rows make 140.
constexpr int kShellRowBytes = 28, kShellTableBytes = 140;
constexpr uint8_t kBlankCharacter = 64, kShownBlank = 46;

bool Bcd(uint8_t b) { return (b >> 4) <= 9 && (b & 15) <= 9; }

}  // namespace

// An entry is 13 bytes, three of score and ten of name. The name bytes are not looked at, so the
// last byte tested is 13 * 4 + 2 = 54.
bool JuniperRankingValid(const uint8_t* table) {
  for (int e = 0; e < 5; ++e) {
    for (int i = 0; i < 3; ++i) {
      if (!Bcd(table[13 * e + i])) return false;
    }
  }
  return true;
}

// Sums the block's bytes as they lie in memory, so a change of layout changes the result. 520
// bytes of 0xFF total 132600, which wraps to 1528.
uint16_t JuniperCheckValue(const JuniperSettingsBlock& block) {
  uint8_t bytes[kJuniperCheckedBytes];
  std::memcpy(bytes, &block, sizeof bytes);
  uint16_t sum = 0;
  for (uint8_t b : bytes) sum = uint16_t(sum + b);
  return sum;
}

// A view straight into the title area, not a copy: writes through the reference change the record
// area at once.
JuniperSettingsBlock& CJuniperSettings::Block() {
  return *reinterpret_cast<JuniperSettingsBlock*>(TitleArea() + kRecordAreaJuniper.offset);
}

// A level above 2 falls back to table 0, which keeps the index inside the three tables even with a
// damaged level byte.
uint8_t* CJuniperSettings::Ranking() {
  const uint8_t level = Block().head.game_level;
  return Block().store.rankings[level <= 2 ? level : 0];
}

TitleSettingsBlock* CJuniperSettings::GetSettingsBlock() { return &Block().head; }

// Changes the store only; LoadIntoGame carries the values on to the port record. The rankings are
// kept.
void CJuniperSettings::ResetGameSettings() {
  JuniperTitleStore& s = Block().store;
  s.lives = kJuniperLivesDefault;
  s.music_form = 0;
  s.cleared = 0;
  s.screen_mode = kJuniperScreenModeDefault;
  s.vibration = 0;
  s.music_level = s.effect_level = kJuniperLevelDefault;
  s.extra = 0;
  // The eight defaults serve both players: index 9 takes default 1.
  for (int i = 0; i < 16; ++i) s.buttons[i] = kJuniperButtonDefaults[i % 8];
  // Computed last, so that the sum is taken over the new values.
  s.check = int16_t(JuniperCheckValue(Block()));
}

void CJuniperSettings::ResetRecordTable(int32_t table) {
  if (table >= 0 && table <= 2) std::memcpy(Block().store.rankings[table], kJuniperDefaultRanking, kRankingBytes);
}

void CJuniperSettings::RefreshGame() {
  const uint8_t* table = Ranking();
  for (int i = 0; i < kRankingBytes; ++i) z80mem.wr8(uint16_t(jram::kRanking + i), table[i]);
  juniper_show_top_score();
  juniper_block_to_copy();
  juniper_start_players();
}

void CJuniperSettings::StoreFromGame() {
  JuniperPortRecord& r = juniper_port_record;
  // Called before the first field is read, so that whatever it changes in the record is copied
  // too.
  juniper_settings_store(r);
  JuniperTitleStore& s = Block().store;
  s.lives = r.lives;
  s.music_form = r.music_form;
  s.cleared = r.cleared;
  std::memcpy(s.buttons, r.buttons, sizeof s.buttons);
  // Only the current level's table is replaced; the other two keep their entries.
  std::memcpy(Ranking(), r.ranking, kRankingBytes);
  s.screen_mode = r.screen_mode;
  s.vibration = r.vibration;
  s.music_level = r.music_level;
  s.effect_level = r.effect_level;
  // The record's sum is taken over as it stands, not computed afresh. Record and store differ in
  // sign only: 0xFFFE is kept as -2 and comes back as 0xFFFE in LoadIntoGame.
  s.check = int16_t(r.sum);
  s.extra = juniper_extra_byte;
}

void CJuniperSettings::LoadIntoGame() {
  JuniperPortRecord& r = juniper_port_record;
  const JuniperTitleStore& s = Block().store;
  r.lives = s.lives;
  r.music_form = s.music_form;
  r.cleared = s.cleared;
  std::memcpy(r.buttons, s.buttons, sizeof r.buttons);
  std::memcpy(r.ranking, Ranking(), kRankingBytes);
  r.screen_mode = s.screen_mode;
  r.vibration = s.vibration;
  r.music_level = s.music_level;
  r.effect_level = s.effect_level;
  r.sum = uint16_t(s.check);
  juniper_extra_byte = s.extra;
}

void CJuniperSettings::ResetPlayerButtons(int32_t player) {
  if (player >= 0 && player <= 2) ResetPortPlayerButtons(GetSettingsBlock()->players[player]);
}

// The port has assignments for two players (indices 0-7 and 8-15): another
// player changes none.
void CJuniperSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  uint16_t buttons[8], extra[4];
  ApplyPortPlayerButtons(GetSettingsBlock()->players[player], {kFnShot, kFnCannon, kFnNone}, buttons, extra);
  // Player 1's eight buttons land at indices 8-15.
  for (int i = 0; i < 8; ++i) juniper_port_record.buttons[8 * player + i] = int16_t(buttons[i]);
  // All 16 entries are copied, so the other player's live assignment is brought in line with the
  // record as well.
  for (int i = 0; i < 16; ++i) juniper_button_assignment[i] = uint16_t(juniper_port_record.buttons[i]);
  for (int i = 0; i < 4; ++i) juniper_stick_assignment[player][i] = extra[i];
}

// Three tables of five rows of 28 bytes: the score's eight digits, then the
// name's ten characters as 16-bit codes, a blank shown as a full stop.
void CJuniperSettings::GetRankings(uint8_t* table) {
  // The caller's buffer must hold 3 * 140 = 420 bytes. Table 1, row 2 starts at 140 + 56 = 196.
  for (int t = 0; t < 3; ++t) {
    const uint8_t* ranking = Block().store.rankings[t];
    for (int e = 0; e < 5; ++e) {
      uint8_t* row = table + t * kShellTableBytes + e * kShellRowBytes;
      const uint8_t* entry = ranking + 13 * e;
      score_bcd_to_digits(row, entry);
      for (int c = 0; c < 10; ++c) {
        const uint8_t ch = entry[3 + c] == kBlankCharacter ? kShownBlank : entry[3 + c];
        // Low byte first, the high byte 0.
        row[8 + 2 * c] = ch;
        row[9 + 2 * c] = 0;
      }
    }
  }
}

int32_t CJuniperSettings::GetProgressFlag() { return uint8_t(Block().store.music_form); }

// The inverse view of the switch list: kind 0 gives 37, kind 7 gives 38, and another kind gives
// -1.
int32_t CJuniperSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return kJuniperSwitches[0];
    case 7: return kJuniperSwitches[1];
    default: return -1;
  }
}

void CJuniperSettings::ApplyUnlocks() { ApplyPortUnlocks(kJuniperSwitches, 2); }

int32_t CJuniperSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[2] = {1, 4};
  // The flags are set even when the capacity leaves no room for an id.
  if (flags != nullptr) *flags = kButtonRowRapidFire | kButtonRowControlType;
  int32_t written = 0;
  // Stops at the smaller of two and the capacity; a capacity of zero or less writes nothing and
  // returns 0.
  for (; written < 2 && written < capacity; ++written) ids[written] = kFunctions[written];
  return written;
}

// The store comes from save data and the hand-over: the program indexes the
// lives table with the lives option, and the port takes levels and the
// screen mode from it.
void CJuniperSettings::CheckOwnSettings() {
  // Each field is repaired on its own, so one bad value does not cost the player the others.
  JuniperTitleStore& s = Block().store;
  if (s.lives < 0 || s.lives >= int16_t(sizeof kJuniperLivesTable)) s.lives = kJuniperLivesDefault;
  if (s.music_level > kLevelMost) s.music_level = kLevelRepaired;
  if (s.effect_level > kLevelMost) s.effect_level = kLevelRepaired;
  if (s.screen_mode < 0 || s.screen_mode > 2) s.screen_mode = kJuniperScreenModeDefault;
  for (int t = 0; t < 3; ++t) {
    // A single bad score byte condemns the whole table, and all five entries go back to the
    // defaults.
    if (JuniperRankingValid(s.rankings[t])) continue;
    FaultPrint("JUNIPER: the stored ranking %d is damaged; the default ranking replaces it\n", t);
    std::memcpy(s.rankings[t], kJuniperDefaultRanking, kRankingBytes);
  }
}

CTitleSettings* GetJuniperSettings() {
  // If the allocation fails the pointer stays null, the caller gets null, and the next call tries
  // again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CJuniperSettings();
  return g_settings;
}

void DeleteJuniperSettings() {
  delete g_settings;
  // Cleared so that a later GetJuniperSettings makes a new instance instead of returning the
  // deleted one.
  g_settings = nullptr;
}
