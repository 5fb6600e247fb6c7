// HAZEL's settings adapter: its part of the record area to and from the
// game's stored copy, settings image and live option record, the players'
// buttons as button maps, the rankings the shell's screens read, and the
// unlocks.
#include <cstring>
#include <new>

#include "shell/save/save_buffers.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"

// Converts HAZEL's settings between the byte layout of the record area and the option records the
// game works with. A store runs from the game through the live options and the stored copy into
// the part; a load runs from the part through the settings image into the game and the live
// options. Only the table of the block's current game level takes part in either, so the level
// must be set before the transfer. The part's sum covers options, maps, tables and volumes, and is
// taken after they are written.
uint16_t hazel_extra_buttons[2][4];

namespace {

// The one settings object, made on the first GetHazelSettings and owned here until
// DeleteHazelSettings.
CHazelSettings* g_settings = nullptr;

// In the order of the part's first five words: display mode 1, ship stock 2, then remix, remix
// unlocked and vibration off.
constexpr uint16_t kDefaultOptions[5] = {1, 2, 0, 0, 0};
constexpr uint16_t kDefaultMap[8] = {2, 1, 2, 0, 0, 0, 0, 0};
constexpr uint8_t kDefaultVolume = 8;
constexpr size_t kSummedBytes = offsetof(HazelRecordPart, sum);
constexpr int32_t kRankingRows = 5, kRowBytes = 16, kNameBytes = 8;
constexpr int32_t kShellRowBytes = 28;
// The shell's values of the two functions a button can drive (fire, bomb);
// anything else drives none.
constexpr PortButtonFunctions kFunctions = {0, 1, 4};

// The option record's first 42 bytes (options and maps) and its table and
// volumes, as the part keeps them.
uint8_t* TableOf(HazelOptionRecord& r) { return reinterpret_cast<uint8_t*>(&r) + offsetof(HazelOptionRecord, last_score); }

void PartToRecord(HazelRecordPart& p, HazelOptionRecord& r) {
  // One copy serves the options and both maps (10 + 32 bytes), which holds only while the part and
  // the record begin with the same layout.
  std::memcpy(&r, &p, offsetof(HazelOptionRecord, last_score));
  std::memcpy(TableOf(r), hazel_level_table(p, p.block.game_level), kHazelTableBytes);
  r.music_volume = p.music_volume;
  r.effect_volume = p.effect_volume;
  // Computed anew, because the part's own sum runs over all three tables and the record holds just
  // one.
  r.sum = hazel_settings_sum(r);
}

void RecordToPart(HazelOptionRecord& r, HazelRecordPart& p) {
  std::memcpy(&p, &r, offsetof(HazelOptionRecord, last_score));
  // At level 1 this replaces the Hard table alone; Normal and Custom keep their contents.
  std::memcpy(hazel_level_table(p, p.block.game_level), TableOf(r), kHazelTableBytes);
  p.music_volume = r.music_volume;
  p.effect_volume = r.effect_volume;
  p.sum = hazel_settings_sum332(p);
}

// Both bounds are allowed values. A value outside becomes the given substitute, not the nearest
// bound: a display mode of 7 turns into 1, not 2. The result tells whether anything was changed.
template <typename T>
bool Hold(T& value, T low, T high, T otherwise) {
  if (value >= low && value <= high) return false;
  value = otherwise;
  return true;
}

// The name characters that are neither digits nor letters, and their font
// codes.
struct NameCode {
  uint8_t character;
  uint16_t glyph;
};
constexpr NameCode kNameCodes[13] = {{36, 32},  {37, 145}, {38, 148}, {39, 149},  {46, 32},   {128, 152}, {129, 35},
                                     {131, 63}, {139, 38}, {144, 134}, {145, 135}, {146, 132}, {147, 128}};

}  // namespace

// A view straight onto the record area's bytes, so writing through it changes the area at once.
HazelRecordPart& HazelPart() { return *reinterpret_cast<HazelRecordPart*>(TitleArea() + kRecordAreaHazel.offset); }

uint16_t hazel_settings_sum332(const HazelRecordPart& part) {
  const auto* p = reinterpret_cast<const uint8_t*>(&part);
  uint16_t sum = 0;
  // Wraps at 16 bits: 332 bytes of 255 add up to 84660, which is kept as 19124.
  for (size_t i = 0; i < kSummedBytes; ++i) sum = uint16_t(sum + p[i]);
  return sum;
}

// A level outside 0-2 falls back to the Normal table, so the result can always be written to.
uint8_t* hazel_level_table(HazelRecordPart& part, int32_t level) { return part.tables[level >= 0 && level <= 2 ? level : 0]; }

// The last six game digits move up two places and zeros fill the end: 0 0 1 2 3 4 5 6 becomes 1 2
// 3 4 5 6 0 0. A nonzero g[1] would need a ninth digit after that move, so the score is held at
// 99999990.
void hazel_score_digits_to_shell(uint8_t out[8], const uint8_t g[8]) {
  if (g[1] != 0) {
    for (int32_t k = 0; k < 7; ++k) out[k] = 9;
    out[7] = 0;
    return;
  }
  for (int32_t k = 0; k < 6; ++k) out[k] = g[k + 2];
  out[6] = out[7] = 0;
}

uint32_t hazel_ranking_row_score(const uint8_t* row) {
  uint8_t digits[8];
  hazel_score_digits_to_shell(digits, row);
  return TitleScoreToInt(digits);
}

// Codes 0-9 become 48-57 and 10-35 become 65-90, the character codes of the digits and capitals. A
// code found in neither range nor the table leaves its place in out untouched, so the caller must
// clear the array beforehand.
void hazel_name_to_glyphs(uint16_t out[9], const uint8_t name[8]) {
  for (int32_t k = 0; k < kNameBytes; ++k) {
    const uint8_t c = name[k];
    if (c <= 9) {
      out[k] = uint16_t(c + 48);
      continue;
    }
    if (c <= 35) {
      out[k] = uint16_t(c + 55);
      continue;
    }
    for (const NameCode& n : kNameCodes) {
      if (n.character == c) out[k] = n.glyph;
    }
  }
  out[kNameBytes] = 0;
}

void hazel_default_table(uint8_t table[kHazelTableBytes]) {
  std::memset(table, 0, kHazelRankingAt);
  std::memcpy(table + kHazelRankingAt, kHazelFactoryOptions.ranking, sizeof kHazelFactoryOptions.ranking);
}

// Looks at the 16 last-score bytes and at the first eight bytes of each ranking row. The other
// eight hold the name, whose codes may well exceed 9.
bool hazel_table_digits_valid(const uint8_t* table) {
  for (int32_t i = 0; i < kHazelRankingAt; ++i) {
    if (table[i] > 9) return false;
  }
  for (int32_t row = 0; row < kRankingRows; ++row) {
    for (int32_t d = 0; d < 8; ++d) {
      if (table[kHazelRankingAt + kRowBytes * row + d] > 9) return false;
    }
  }
  return true;
}

void CHazelSettings::ResetGameSettings() {
  HazelRecordPart& p = HazelPart();
  // Fills five neighbouring words from display_mode onward, so it depends on their order in
  // HazelRecordPart.
  std::memcpy(&p.display_mode, kDefaultOptions, sizeof kDefaultOptions);
  for (auto& map : p.buttons) std::memcpy(map, kDefaultMap, sizeof kDefaultMap);
  p.music_volume = p.effect_volume = kDefaultVolume;
  p.sum = hazel_settings_sum332(p);
}

void CHazelSettings::ResetRecordTable(int32_t table) {
  if (table < 0 || table > 2) return;
  hazel_default_table(HazelPart().tables[table]);
}

// The order matters: the game's records enter the live options first, those go into the stored
// copy, and the part is filled from that copy.
void CHazelSettings::StoreFromGame() {
  hazel_records_from_game(hazel_live_options);
  hazel_settings_store(hazel_live_options);
  RecordToPart(hazel_settings_area.stored, HazelPart());
}

void CHazelSettings::LoadIntoGame() {
  HazelSettingsArea& s = hazel_settings_area;
  PartToRecord(HazelPart(), s.image);
  // The sense is reversed: a zero byte in the area gives output mode 1, any other value gives 0.
  s.output_mode = TitleArea()[kRecordAreaOutputMode.offset] == 0 ? 1 : 0;
  hazel_records_to_game(s.image);
  hazel_live_options = s.image;
}

TitleSettingsBlock* CHazelSettings::GetSettingsBlock() { return &HazelPart().block; }

void CHazelSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  ResetPortPlayerButtons(HazelPart().block.players[player]);
}

void CHazelSettings::ApplyPlayerButtons(int32_t player) {
  if (player < 0 || player > 1) return;
  HazelRecordPart& p = HazelPart();
  uint16_t map[8];
  ApplyPortPlayerButtons(p.block.players[player], kFunctions, map, hazel_extra_buttons[player]);
  // The same map goes to the live options, the settings image and the part, so that a later load
  // from the part brings back the buttons now in use.
  std::memcpy(hazel_live_options.buttons[player], map, sizeof map);
  std::memcpy(hazel_settings_area.image.buttons[player], map, sizeof map);
  std::memcpy(p.buttons[player], map, sizeof map);
}

void CHazelSettings::GetRankings(uint8_t* out) {
  HazelRecordPart& p = HazelPart();
  for (int32_t t = 0; t < 3; ++t) {
    for (int32_t e = 0; e < kRankingRows; ++e) {
      // Tables follow one another in rows of 28 bytes, so out needs 3 * 5 * 28 = 420. Entry 3 of
      // table 2 is row 13, at byte 364. A row holds 8 score digits, 18 bytes of glyphs and 2 zero
      // bytes.
      uint8_t* row = out + (t * kRankingRows + e) * kShellRowBytes;
      const uint8_t* from = p.tables[t] + kHazelRankingAt + kRowBytes * e;
      std::memset(row, 0, kShellRowBytes);
      hazel_score_digits_to_shell(row, from);
      uint16_t glyphs[9] = {};
      hazel_name_to_glyphs(glyphs, from + 8);
      std::memcpy(row + 8, glyphs, sizeof glyphs);
    }
  }
}

int32_t CHazelSettings::GetProgressFlag() { return HazelPart().remix & 0xFF; }

int32_t CHazelSettings::GetUnlockIndex(int32_t kind) {
  switch (kind) {
    case 0: return kHazelUnlockSwitches[0];
    case 1: return kHazelUnlockSwitches[1];
    case 7: return kHazelUnlockSwitches[2];
    default: return -1;
  }
}

void CHazelSettings::ApplyUnlocks() { ApplyPortUnlocks(kHazelUnlockSwitches, 3); }

int32_t CHazelSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kIds[2] = {1, 29};
  int32_t n = 0;
  for (uint8_t id : kIds) {
    // Stops at the caller's capacity and returns the number written: with room for one, only id 1
    // is given and the result is 1.
    if (n < capacity) ids[n++] = id;
  }
  if (flags) *flags = kButtonRowRapidFire | kButtonRowControlType;
  return n;
}

void CHazelSettings::CheckOwnSettings() {
  HazelRecordPart& p = HazelPart();
  bool held = Hold<uint16_t>(p.display_mode, 0, 2, 1);
  // Hold stands to the left of || so that it runs every time; the other way round, the first
  // correction would skip all later checks.
  held = Hold<uint16_t>(p.ship_stock, 0, 3, 2) || held;
  for (auto& map : p.buttons) {
    for (uint16_t& f : map) held = Hold<uint16_t>(f, 0, 4, 4) || held;
  }
  held = Hold<uint8_t>(p.music_volume, 0, 8, 4) || held;
  held = Hold<uint8_t>(p.effect_volume, 0, 8, 4) || held;
  for (int32_t t = 0; t < 3; ++t) {
    // Each table is judged by itself, so one bad digit costs that level's scores and leaves the
    // other two alone.
    if (hazel_table_digits_valid(p.tables[t])) continue;
    FaultPrint("HAZEL: the stored table of game level %d holds a digit out of range; the default table replaces it\n",
               int(t));
    hazel_default_table(p.tables[t]);
  }
  if (held) FaultPrint("HAZEL: stored options out of range were brought back into range\n");
}

CTitleSettings* GetHazelSettings() {
  // A failed allocation returns null and leaves the pointer null, so the next call tries again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CHazelSettings();
  return g_settings;
}

void DeleteHazelSettings() {
  delete g_settings;
  // Cleared so that a later GetHazelSettings makes a new object and does not hand out the deleted
  // one.
  g_settings = nullptr;
}
