// The settings classes of the three versions over their blocks in the
// record area, the default tables, and the wallpaper set by version.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "shell/save/save_buffers.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/work/game_state.h"

namespace {

// Pad bit of assignment position k; action of button function f (1-8).
constexpr uint16_t kPadBits[8] = {8, 4, 2, 1, 128, 16, 32, 64};
// Indexed by function number, with entry 0 unused. The order is not straight: function 4 gives
// action 4, and function 7 gives action 3.
constexpr int kFunctionActions[9] = {-1, 0, 1, 2, 4, 5, 6, 3, 7};
constexpr int32_t kButtonFunctionCount = 8;

// The class's unlock switch pair.
constexpr uint32_t kSwitchPairs[3] = {20, 22, 24};

CVersionSettings* g_settings = nullptr;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

// Returns a reference into the record area, not a copy, so writing through it changes the stored
// block at once. Any number outside 0 to 2 gives version 2's block.
DamsonSettingsBlock& VersionBlock(int32_t version) {
  const size_t v = version >= 0 && version <= 2 ? size_t(version) : 2;
  return *reinterpret_cast<DamsonSettingsBlock*>(TitleArea() + kDamsonBlockOffsets[v]);
}

// Finds the version whose title number in the module record matches; an unknown title gets version
// 2's block.
DamsonSettingsBlock& TitleBlock(int32_t title) {
  for (int32_t v = 0; v < 3; ++v) {
    if (ModuleRecord().title_numbers[v] == title) return VersionBlock(v);
  }
  return VersionBlock(2);
}

OptionTable DefaultOptionTable() {
  OptionTable t{};
  static constexpr uint16_t kMasks[2][8] = {{128, 4, 16, 2, 64, 8, 32, 1}, {128, 4, 16, 4, 64, 8, 32, 1}};
  std::copy(&kMasks[0][0], &kMasks[0][0] + 16, &t.masks[0][0]);
  static constexpr uint8_t kOptions[20] = {3, 0, 0, 1, 4, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 0, 0};
  std::copy(std::begin(kOptions), std::end(kOptions), t.options);
  return t;
}

RankingTable DefaultRankingTable(int32_t version) {
  static constexpr uint32_t kNames[3][6] = {
      {RankingName('N', 'R', 'M'), RankingName('O', 'L', 'D'), RankingName('F', 'R', 'E'),
       RankingName('W', 'A', 'L'), RankingName('G', 'U', 'S'), RankingName('I', 'V', 'Y')},
      // ASPEN's: the first and the last name are DAMSON's.
      {RankingName('K', 'V', 'X'), RankingName('J', 'O', 'E'), RankingName('L', 'E', 'E'),
       RankingName('M', 'A', 'X'), RankingName('Z', 'O', 'E'), RankingName('T', 'O', 'M')},
      {RankingName('K', 'V', 'X'), RankingName('D', 'M', 'S'), RankingName('R', 'U', 'N'),
       RankingName('A', 'C', 'E'), RankingName('B', 'E', 'N'), RankingName('T', 'O', 'M')},
  };
  const int32_t v = version >= 0 && version <= 2 ? version : 2;
  RankingTable t{};
  // Scores fall by 5000 a place, from 50000 in the first to 25000 in the sixth. None is zero,
  // which DamsonBlockEverReset relies on to tell a reset block from an untouched one.
  for (int i = 0; i < 6; ++i) t.entries[i] = RankingEntry{uint32_t(50000 - 5000 * i), kNames[v][i]};
  return t;
}

ButtonTables DefaultButtonTables() {
  ButtonTables t{};
  t.sides[0].handicap = t.sides[1].handicap = 3;
  t.sides[1].vs_character = 4;
  return t;
}

// Word 0 is allowed: BuildActionMasks gives such a button no action.
bool DamsonPlayerRecordValid(const TitlePlayerRecord& record) {
  return std::all_of(std::begin(record.buttons), std::end(record.buttons),
                     [](int32_t w) { return InRange(w, 0, kButtonFunctionCount); });
}

bool DamsonOptionTableValid(const OptionTable& options) {
  const auto b = [&](int n) { return int(options.byte(n)); };
  // The screen positions are signed bytes: 0xEA reads as -22 and passes, 0xE9 reads as -23 and
  // fails.
  const auto s = [&](int n) { return int(int8_t(options.byte(n))); };
  // The link selection's two nibbles index the version tables.
  const uint16_t link = options.word(kOptLinkSelection);
  // A selection of 0x21 holds 1 and 2 and passes; 0x30 has 3 in its upper nibble and fails.
  if ((link & 15) > 2 || (link >> 4 & 15) > 2) return false;
  return InRange(b(32), 0, 7) && InRange(b(kOptSoundOutput), 0, 1) && InRange(b(35), 0, 1) &&
         InRange(b(kOptSoundRemix), 0, 1) && InRange(s(kOptScreenX), -22, 22) && InRange(s(kOptScreenY), -22, 22);
}

bool DamsonButtonTablesValid(const ButtonTables& tables) {
  return std::all_of(std::begin(tables.sides), std::end(tables.sides), [](const VersusRecord& r) {
    return r.handicap <= kMaxHandicap && r.vs_character < kVersusCharacters;
  });
}

bool DamsonBlockValid(const DamsonSettingsBlock& block) {
  return block.head.game_level <= 2 && DamsonOptionTableValid(block.options) && DamsonButtonTablesValid(block.buttons) &&
         std::all_of(std::begin(block.head.players), std::end(block.head.players), DamsonPlayerRecordValid);
}

// Turns a player's button assignment into one pad mask per action. The row is cleared first, so
// earlier assignments leave no bits behind. With function 4 at position 0, masks[4] gets bit 8.
// With function 1 at positions 0 and 3, masks[0] becomes 8 | 1 = 9, and either button works.
void BuildActionMasks(OptionTable& options, int32_t side, const TitlePlayerRecord& record) {
  if (side < 0 || side > 1) return;
  uint16_t* masks = options.masks[side];
  std::fill(masks, masks + 8, uint16_t(0));
  for (int k = 0; k < 8; ++k) {
    const int32_t f = record.buttons[k];
    if (f >= 1 && f <= kButtonFunctionCount) masks[kFunctionActions[f]] |= kPadBits[k];
  }
}

// Writes 15 rows of 28 bytes, five for each of the three tables, so the sixth entry of a table is
// not shown. Bytes 16 to 27 of a row are left as they were.
void RankingRows(const DamsonSettingsBlock& block, uint8_t* table) {
  for (int t = 0; t < 3; ++t) {
    for (int k = 0; k < 5; ++k) {
      uint8_t* row = table + (t * 5 + k) * 28;
      const RankingEntry& e = block.rankings[t].entries[k];
      uint32_t score = e.score;
      // Splits the score into decimal digits from the right: 50000 gives 0 0 0 5 0 0 0 0 in bytes
      // 0 to 7. What is left after seven divisions goes into byte 0.
      for (int d = 7; d >= 1; --d) {
        row[d] = uint8_t(score % 10);
        score /= 10;
      }
      row[0] = uint8_t(score);
      for (int c = 0; c < 3; ++c) {
        // Letters become numbers from 1, so 'A' (65) is stored as 1, in two bytes with the low one
        // first. The name's lowest byte comes first.
        const uint16_t code = uint16_t(((e.name >> (8 * c)) & 0xFF) - 64);
        row[8 + 2 * c] = uint8_t(code);
        row[9 + 2 * c] = uint8_t(code >> 8);
      }
      row[14] = row[15] = 0;
    }
  }
}

// ---- Every version's class ----------------------------------------------------------------

void CVersionSettings::ResetGameSettings() { Block().options = DefaultOptionTable(); }

// A table number outside 0 to 2 leaves the rankings alone, but the button tables are reset in
// either case.
void CVersionSettings::ResetRecordTable(int32_t table) {
  if (table >= 0 && table < 3) Block().rankings[table] = DefaultRankingTable(version_);
  Block().buttons = DefaultButtonTables();
}

// Changes the record in the block and nothing else; the masks are not rebuilt until
// ApplyPlayerButtons runs.
void CVersionSettings::ResetPlayerButtons(int32_t player) {
  if (player < 0 || player > 2) return;
  TitlePlayerRecord& p = Block().head.players[player];
  std::copy(std::begin(kDefaultButtonWords), std::end(kDefaultButtonWords), p.buttons);
  p.rapid_fire = 0;
}

// Turns off each switch of the version's pair whose cheat entry is 0; it turns none on. Version 1
// looks at entries 22 and 23. An index beyond either array is skipped. The work is done on a copy
// that is assigned back whole.
void CVersionSettings::ApplyUnlocks() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  const uint32_t s = kSwitchPairs[version_];
  for (uint32_t i : {s, s + 1}) {
    if (i < copy.cheats.size() && i < uint32_t(copy.switches.count()) && copy.cheats[i] == 0) {
      copy.switches.data()[i] = 0;
    }
  }
  sd->collectibles = copy;
}

// Writes at most capacity ids and returns how many it wrote: a capacity of 3 gives 16, 17, 18 and
// returns 3.
int32_t CVersionSettings::GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) {
  static constexpr uint8_t kFunctions[8] = {16, 17, 18, 13, 14, 15, 19, 20};
  int32_t n = 0;
  for (uint8_t id : kFunctions) {
    if (n < capacity) ids[n++] = id;
  }
  if (flags) *flags = 0;
  return n;
}

// A module of the program resets only its own version's block, so the block
// of a module version that is not its own may never have been set up: its
// player records would give the peers of a wireless game no buttons.
bool DamsonBlockEverReset(const DamsonSettingsBlock& b) {
  return std::any_of(std::begin(b.rankings), std::end(b.rankings), [](const RankingTable& t) {
    return std::any_of(std::begin(t.entries), std::end(t.entries), [](const RankingEntry& e) { return e.score != 0; });
  });
}

void CVersionSettings::CheckOwnSettings() {
  for (int32_t v = 0; v < 3; ++v) {
    DamsonSettingsBlock& b = VersionBlock(v);
    // Both tests are needed: a block still full of zeros has options and button words in range,
    // and only its zero scores show that it was never set up.
    if (DamsonBlockValid(b) && DamsonBlockEverReset(b)) continue;
    // Clearing comes before the reset so that nothing of the refused contents remains in a field
    // the reset does not set.
    std::memset(&b, 0, sizeof b);
    CVersionSettings(v).ResetAll();
  }
}

// ---- The module's own version ---------------------------------------------------------------

bool CVersionSettings::OwnVersion() const { return version_ == ModuleRecord().own_version; }

// Copies the running game's settings back to the block. Only the ranking table of the current game
// level is replaced, and with a level above 2 none is. Objects for other versions do nothing,
// because the game's store belongs to the module's own version.
void CVersionSettings::StoreFromGame() {
  if (!OwnVersion()) return;
  DamsonSettingsBlock& b = Block();
  const VersionStore& store = OwnStore();
  b.options = store.options;
  b.buttons = store.buttons;
  if (b.head.game_level <= 2) b.rankings[b.head.game_level] = store.ranking;
  // The screen position and the sound output mode are one setting for all
  // versions: the other versions' blocks take them too, so that the other
  // module of the program starts with them.
  for (int32_t v = 0; v < 3; ++v) {
    if (v != version_) CopySharedOptions(VersionBlock(v).options, store.options);
  }
}

// The opposite direction of StoreFromGame. The store is filled first, and the linked and live
// settings are then copied from it, so all of them start equal.
void CVersionSettings::LoadIntoGame() {
  if (!OwnVersion()) return;
  const DamsonSettingsBlock& b = Block();
  VersionStore& store = OwnStore();
  store.options = b.options;
  store.buttons = b.buttons;
  // The screen position and the sound output mode are one setting for all
  // versions: the other stores take them too, or a restart would show them
  // only in the module's own version.
  for (VersionStore& other : settings.versions) {
    if (&other != &store) CopySharedOptions(other.options, b.options);
  }
  // A level out of range reads table 0 here, whereas StoreFromGame skips the ranking in that case.
  const RankingTable& ranking = b.rankings[b.head.game_level <= 2 ? b.head.game_level : 0];
  for (int i = 0; i < 6; ++i) {
    store.ranking.entries[i] = ranking.entries[i];
    settings.live.ranking.entries[i] = ranking.entries[i];
  }
  settings.linked_options = store.options;
  settings.live.options = store.options;
  settings.linked_buttons = store.buttons;
  // Called once the live ranking holds the table for the current level.
  hiscore_load_top();
}

// Rebuilds one side's row in the store, then copies both rows, so the other side's live masks also
// come from the store.
void CVersionSettings::ApplyPlayerButtons(int32_t side) {
  if (!OwnVersion() || side < 0 || side > 1) return;
  BuildActionMasks(OwnStore().options, side, Block().head.players[side]);
  std::memcpy(settings.live.options.masks, OwnStore().options.masks, sizeof settings.live.options.masks);
}

// Kind 0 asks for the first switch of a pair and kind 4 for the second; other kinds give -1.
// Without a fixed index the answer is the first switch that is on, tried in the order 20, 22, 24
// for kind 0 and 21, 23, 25 for kind 4, or -1 if all are off.
int32_t CVersionSettings::GetUnlockIndex(int32_t kind) {
  if (!OwnVersion() || (kind != 0 && kind != 4)) return -1;
  const int32_t step = kind == 4 ? 1 : 0;
  // A module of one version answers with its own pair whatever it holds.
  if (ModuleRecord().unlock_index_fixed) return int32_t(kSwitchPairs[version_]) + step;
  SingletonUse<CSystemData> sd;
  if (!sd) return -1;
  const CSerialByteArray& sw = sd->collectibles.switches;
  for (uint32_t s : kSwitchPairs) {
    const int32_t i = int32_t(s) + step;
    if (i < sw.count() && sw.data()[i] != 0) return i;
  }
  return -1;
}

// Creates the object for the module's own version on first use, and can return null if memory runs
// out. After DeleteDamsonSettings the next call creates a new one, so pointers kept from before
// are no longer valid.
CTitleSettings* GetDamsonSettings() {
  if (g_settings == nullptr) {
    switch (ModuleRecord().own_version) {
      case 0: g_settings = new (std::nothrow) CNormalVersionSettings(); break;
      case 1: g_settings = new (std::nothrow) CAspenVersionSettings(); break;
      default: g_settings = new (std::nothrow) CDamsonVersionSettings(); break;
    }
  }
  return g_settings;
}

void DeleteDamsonSettings() {
  delete g_settings;
  g_settings = nullptr;
}

// One bit per character, so 4 sets 0x0010. The range 0 to 15 keeps the shift within the 16-bit
// mask, and demo fights do not count.
void chars_played_mark(int32_t chr) {
  if (game_state.demo_fight != 0 || chr < 0 || chr > 15) return;
  VersionBlock(ModuleRecord().own_version).played_chars |= uint16_t(1u << chr);
}

int32_t GetWallpaperSetPort() { return TitleBlock(TitleNumberByVersion()).head.wallpaper_set; }
