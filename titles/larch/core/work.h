// LARCH's work memory: the 104 object records (every sprite on the screen is
// one), the current player record and its saved copies, scores and the
// ranking, the live counts per kind, the sound command ring, the sprite bank
// latch and the game's scalars, in the module's zeroed data; the flags the
// port part reads; and the small operations every part of the game uses on
// it (clearing, finding free records, registering objects, the sound ring,
// byte copy and fill, eight-digit decimal arithmetic, the aim direction).
//
// Positions are pixels of the game's 224-pixel-wide playfield: x grows to
// the right, y upward from the playfield's bottom; attr bit 5 is a ninth y
// bit marking the band below the bottom edge.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

// One step of a motion program: duration (1-253 a plain step; 0 call the
// program's link routine; 254 remove the object; 255 go on with the program
// the link names), pattern, attr and the per-frame moves.
struct MotionStep {
  uint8_t duration, pattern, attr;
  int8_t dx, dy;
};
static_assert(sizeof(MotionStep) == 5);

// A motion program: its steps, and the link the steps' durations 0 and 255
// use (a routine or the next program).
struct MotionProgram {
  pf::Ptr32<const MotionStep> steps;
  uint32_t link;
};
static_assert(sizeof(MotionProgram) == 8);

struct LarchObject {
  uint8_t pattern;  // 0 draws nothing visible
  uint8_t attr;     // bits 0-3 colour, 4 mirrored, 5 ninth y bit, 6-7 pattern bank (3: the latch's)
  uint8_t x, y;
  uint8_t step_timer;
  int8_t dx, dy;
  uint8_t kind;   // counted in the live table
  uint8_t state;  // 0 free, 1 a group's 2nd-4th record, 128 active, 192 exploding or dying
  uint8_t flags;
  uint8_t item_type, hits;
  uint8_t shot_half_w, shot_half_h, body_half_w, body_half_h;
  uint8_t counter_a, counter_b, mode, mode_flag, counter_c;
  uint8_t bounce_mark, score_index, bank_request, wall_mark, aim_dir;
  uint8_t unused[2];
  pf::Ptr32<const LarchObject> template_link;
  pf::Ptr32<const MotionProgram> death_program;
  pf::Ptr32<const MotionProgram> program;
  pf::Ptr32<const MotionStep> step;  // null: the program's first step
};
static_assert(sizeof(LarchObject) == 44);
static_assert(offsetof(LarchObject, aim_dir) == 25 && offsetof(LarchObject, template_link) == 28);
static_assert(offsetof(LarchObject, step) == 40);

inline constexpr int32_t kLarchObjects = 104;
// Record roles.
inline constexpr int32_t kSmallFirst = 0, kSmallCount = 16;
inline constexpr int32_t kShip = 16;
inline constexpr int32_t kShotFirst = 24, kShotPairs = 4;
inline constexpr int32_t kGroupFirst = 32, kGroupCount = 7;
inline constexpr int32_t kBossGroup = 68;
inline constexpr int32_t kScriptedFirst = 96, kScriptedCount = 8;
inline constexpr uint8_t kStateActive = 128, kStateExploding = 192;

struct LarchPlayerRecord {
  uint8_t lives;  // ships left, the one in play included
  uint8_t power_speed, power_a, power_b;
  uint8_t tune;  // 'N', 'n', 'i' or 's'
  uint8_t byte5;
  const uint8_t* next_extend;  // the next 8-digit score of the extend table
  const void* checkpoint_event;
  const void* restart_event;
  uint16_t checkpoint_scroll, restart_scroll;
  int32_t stage;  // 1-10, 0 during the opening
};

// 16 one-byte commands; a slot the dispatcher took holds 255.
struct SoundRing {
  uint8_t slots[16];
  uint8_t write, read;  // 4-bit
};

inline constexpr int32_t kScoreDigits = 8;
inline constexpr int32_t kRankingEntries = 5;
inline constexpr int32_t kRankingEntryBytes = 16;  // 8 digits, then 8 name codes
inline constexpr int32_t kEntryCells = 2048;       // the ranking entry's grid: codes, then colours

struct LarchWork {
  LarchObject objects[kLarchObjects];
  LarchPlayerRecord player;
  LarchPlayerRecord saved[2];  // player 1's between turns; player 2's never plays
  uint8_t ranking[kRankingEntries][kRankingEntryBytes];
  uint8_t top_score[kScoreDigits];
  uint8_t scores[2][kScoreDigits];
  uint8_t live_counts[256];
  SoundRing ring;
  uint8_t bank_latch;  // bits 0-2: the bank of attr bank 3, less 3
  // The ranking entry's 32-column grid: codes, and the colour plane 2048
  // bytes behind them.
  uint8_t entry_cells[2 * kEntryCells];

  uint8_t start_buttons;  // active low: bit 0 player 1 start, bit 1 player 2's
  uint8_t controls_p1;    // active low: 0 right, 1 left, 2 down, 3 up, 4-6 fire
  uint8_t controls_p2;
  uint8_t controls_now;   // active high
  uint8_t switches_a;     // bits 0-1 the extend table, 4-5 the difficulty; the rest set
  uint8_t switches_b;     // bit 6: a finished game offers a continue
  uint8_t frame_count;
  uint8_t frame_phase;
  uint8_t frame_late;
  uint8_t random[8];
  uint8_t in_play;  // 128 while a game is played
  uint8_t game_cleared;
  uint8_t text_quiet;
  uint8_t restart_banner_off;
  uint8_t bullet_cap;
  uint8_t spawn_count;
  uint8_t spawn_index;
  uint8_t variant_count;
  uint16_t clear_scroll;
  uint8_t schedule_phase;
  uint8_t current_player;
  uint8_t start_lives;
  uint8_t invulnerable;
  uint8_t ship_lean;
  uint8_t ship_anim;
  uint8_t control_lock;
  uint8_t shield;
  const uint8_t* first_extend;
  uint8_t script_mode;
  uint8_t fast_forward;
  uint16_t script_wait;
  uint8_t scroll_step;
  uint16_t scroll_pos;
  uint16_t scroll_x;
  uint8_t name_entry;  // 82 while a ranking name is entered
  uint8_t play_count;
  uint8_t last_fire;
  LarchObject saved_boss;
  const void* event_now;
  const void* script_cursor;
  const uint8_t* demo_cursor;  // {controls, frames} pairs
  const void* ship_death_cursor;  // the next step of the ship's death sequence
  uint8_t demo_hold;
  uint8_t attract_cycle;
  uint16_t scroll_shown;
  uint8_t scroll_x_shown;
};
extern LarchWork larch_work;

// The flags the port part reads, in the module's initialised data.
struct LarchFlags {
  int16_t game_running;      // from a game's start until the attract begins again
  int32_t restart_pending;   // the menu button and the end-of-game check start a new cycle
  int32_t tour_showing;      // the attract's stage tour: the background is shifted
  uint8_t intro_showing;     // the opening or a stage introduction: mode 0's line strips
  int32_t ending_showing;    // the ending text: mode 1 takes text-row set 2
  uint8_t stage_clear_pending;
};
extern LarchFlags larch_flags;

// ---- Records ---------------------------------------------------------------------

// Zeroes bytes 0-25 and the four pointers of n records from `first`.
void larch_clear_object_records(int32_t first, int32_t n);
void larch_clear_objects();
void larch_copy_object(const LarchObject& src, LarchObject& dst);
void larch_copy_player_record(const LarchPlayerRecord& src, LarchPlayerRecord& dst);
void larch_clear_live_counts();

// Searches: the record taken, or null when nothing is free (the spawn is
// skipped).
LarchObject* larch_find_free(int32_t first, int32_t n);
LarchObject* larch_find_free_small();
LarchObject* larch_find_free_scripted();
// Records 2k and 2k + 1 of the small area, both free.
LarchObject* larch_find_free_pair();
// Three in a row from an even record 0-12.
LarchObject* larch_find_free_triple();
// Records 11-15 all free (a boss's fan of five).
LarchObject* larch_find_free_fan();
// The first of the groups 32, 36, ... 56 whose four records are free.
LarchObject* larch_find_free_group();
// The first shot pair (24/25 ... 30/31) with both records free.
LarchObject* larch_find_free_shot_pair();

void larch_register_object(LarchObject& obj);
void larch_register_group(LarchObject& obj);

// ---- The sound ring and the bank latch ---------------------------------------------

void larch_sound_push(uint8_t code);
// Pushes unless the ship is exploding (record 16's state 192).
void larch_sound_play(uint8_t code);
void larch_sound_silence();
void larch_sound_ring_reset();
void larch_bank_latch_set(uint8_t bits);
void larch_bank_latch_clear(uint8_t bits);

// ---- Bytes and decimal digits --------------------------------------------------------

void larch_copy_bytes(const uint8_t* src, uint8_t* dst, uint16_t n);
void larch_fill_bytes(uint8_t* dst, uint16_t n, uint8_t value);
// Adds the 8-digit number ending at `add_last` to the one ending at
// `sum_last`; a carry out of the first digit is lost.
void larch_bcd_add8(uint8_t* sum_last, const uint8_t* add_last);
// n digits from the first: 0 when b < a at the first difference, 2 when
// b > a, 1 when all are equal.
int32_t larch_bcd_compare(const uint8_t* a, const uint8_t* b, int32_t n);
inline int32_t larch_bcd_compare8(const uint8_t* a, const uint8_t* b) { return larch_bcd_compare(a, b, 8); }

// ---- Aim and distance --------------------------------------------------------------

// The direction 0-31 (0 up, 8 right, clockwise) from `obj` to the ship,
// stored in its aim_dir.
uint8_t larch_aim_at_player(LarchObject& obj);
int32_t larch_distance_class(const LarchObject& obj);
bool larch_bullets_below_cap();

// ---- Game state ---------------------------------------------------------------------

// The eight random bytes advanced once (the start-watch task's step).
void larch_random_step();
// The new-game reset of the work memory.
void larch_new_game_reset();

// Everything back to module start (tests).
void ResetLarchWorkForTests();
