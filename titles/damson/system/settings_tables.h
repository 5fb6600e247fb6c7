// DAMSON's settings, kept once per version (NORMAL, ASPEN, DAMSON) and once
// for linked play, with live copies of the running version that the game
// uses; the 768-byte save image that carries them all. All of them are
// stored formats (they travel in the save image).
#pragma once

#include <cstddef>
#include <cstdint>

// 8 action masks a side (the pad bits that trigger action 0-7), then the
// option bytes 32-51 of the option screen.
struct OptionTable {
  uint16_t masks[2][8];
  uint8_t options[20];  // option byte n at options[n - 32]
  uint8_t& byte(int n) { return options[n - 32]; }
  uint8_t byte(int n) const { return options[n - 32]; }
  // The 16-bit option at bytes n and n + 1.
  uint16_t word(int n) const { return uint16_t(byte(n) | byte(n + 1) << 8); }
};
static_assert(sizeof(OptionTable) == 52);

// Option bytes of the table that the program reads.
enum : int {
  kOptSoundOutput = 34,   // 0 or 1
  kOptLinkedPlay = 37,    // 2 while the linked two-version start runs
  kOptSoundRemix = 38,
  kOptKept = 39,
  kOptScreenX = 40,       // signed
  kOptScreenY = 41,       // signed
  kOptVersionFlag = 42,   // 16-bit (the table's word 21)
  kOptVersusList = 44,    // settings byte C: 1 the versus list screen and the list flows
  kOptVersusSpeed = 45,   // the linked match's game speed (0-4, 7, 9 or 11)
  kOptLinkSelection = 46, // 16-bit: bits 0-3 side 0's version, 4-7 side 1's
  kOptLinkCleared = 50,
};
// The option bytes that are one setting for every version: the screen
// position and the sound output mode.
inline constexpr int kVersionWideOptions[3] = {kOptScreenX, kOptScreenY, kOptSoundOutput};
inline void CopySharedOptions(OptionTable& to, const OptionTable& from) {
  for (int n : kVersionWideOptions) to.byte(n) = from.byte(n);
}
inline uint16_t LinkSelection(const OptionTable& t) { return t.word(kOptLinkSelection); }

// A side's versus record (52 bytes): the matches it won, lost and drew (each
// capped at 999), its handicap (0-7) and character for the per-character
// tables (0-11), its winning streak (capped at 99), the rounds it fought
// and those it won by knock-out (each capped at 999), the endings it reached.
struct VersusRecord {
  uint16_t matches_won;
  uint16_t matches_lost;
  uint16_t matches_drawn;
  uint8_t handicap;
  uint8_t vs_character;
  uint8_t vs_streak;
  uint8_t spare9;
  uint16_t rounds_fought;
  uint16_t ko_wins;
  // A bit per character whose ending the side reached (the title menu has its
  // sixth entry while either side's is nonzero).
  uint16_t ending_record;
  uint8_t reserved[36];
};
static_assert(sizeof(VersusRecord) == 52);
static_assert(offsetof(VersusRecord, handicap) == 6 && offsetof(VersusRecord, vs_character) == 7 &&
              offsetof(VersusRecord, rounds_fought) == 10 && offsetof(VersusRecord, ko_wins) == 12);

// The sides' versus records, side 0 first (the earlier console's button
// tables held them).
struct ButtonTables {
  VersusRecord sides[2];
};
static_assert(sizeof(ButtonTables) == 104);

// The per-character versus tables: for each side and fighter version
// (NORMAL, ASPEN, DAMSON) the wins, losses and draws against each of the 12
// characters, capped at 99; side 0's nine tables first. A module that keeps
// one set for both sides counts into set 0 (the module record says which).
inline constexpr int kVersusCountSets = 6;
struct VersusCounts {
  uint8_t sets[kVersusCountSets][3][12];  // [side x 3 + version][wins, losses, draws][character]
};
static_assert(sizeof(VersusCounts) == 216);

struct RankingEntry {
  uint32_t score;
  uint32_t name;  // three character bytes (code + 64), then 0
};
constexpr uint32_t RankingName(char a, char b, char c) {
  return uint32_t(a + 64) | uint32_t(b + 64) << 8 | uint32_t(c + 64) << 16;
}
struct RankingTable {
  RankingEntry entries[6];  // entry 0 the top score
};
static_assert(sizeof(RankingTable) == 48);

struct VersionStore {
  OptionTable options;
  RankingTable ranking;
  ButtonTables buttons;
};
static_assert(sizeof(VersionStore) == 204);

// The save image: the NORMAL, ASPEN and DAMSON blocks, then the linked-play
// option and button tables.
struct SaveImage {
  VersionStore versions[3];  // by module version: 0 NORMAL, 1 ASPEN, 2 DAMSON
  OptionTable linked_options;
  ButtonTables linked_buttons;
};
static_assert(sizeof(SaveImage) == 768);
static_assert(offsetof(SaveImage, linked_options) == 612 && offsetof(SaveImage, linked_buttons) == 664);

struct SettingsStores {
  VersionStore live;
  VersionStore versions[3];  // by module version
  OptionTable linked_options;
  ButtonTables linked_buttons;
  VersusCounts versus_counts;
};
extern SettingsStores settings;
inline VersionStore& DamsonStore() { return settings.versions[2]; }
// The store of the module's own version (DAMSON's, or ASPEN's in its module):
// where the button configuration and the settings adapter keep the game's.
VersionStore& OwnStore();

// The memory-card screens' state byte (0 none, 2 and above a card screen is
// open, 4 loading).
extern uint8_t card_screen_state;

// The live tables from the running version's store, keeping the player's
// button assignment and moving the screen position into every store. By the
// module record, the store is the module version's (the linked-play tables
// refreshed too, the live action masks kept) or the demo version index's
// (the options with their masks, the button tables and the first
// kAppliedRankingEntries ranking entries).
void settings_apply();
inline constexpr int kAppliedRankingEntries = 5;
// Whether word 21 (option 42) of all three versions' option tables is set
// (the title menu's guarded entry and ASPEN's link item ask).
bool three_flags_set();
// The stores from a save image, by a DemoVersionIndex (0 DAMSON, 1 ASPEN,
// 2 NORMAL).
void save_image_restore(const SaveImage& image, int32_t demo_version_index);
// The displayed high score from the live ranking.
void hiscore_load_top();
