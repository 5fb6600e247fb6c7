// SEQUOIA's object system: the object area with its fixed pools and the
// scratch record in front, the allocators, the templates and 7-byte script
// steps, the routine and script tables reached by id, the interpreter of
// the four forms (single objects, groups of four, big objects of sixteen,
// enemy shots), movement, shot hits, player collisions, destruction,
// ending with its item drop, the points, and the object pass of the play
// task. Every routine acts on sequoia_cur_obj.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

// The 32-byte object record.
struct SequoiaObject {
  uint8_t code, attr, x, y;
  uint8_t timer, x_frac, y_frac, class_index;
  uint8_t kind, hit_flags, item, hp;
  uint8_t hit_w, hit_h, killer, formation;
  uint8_t work[5];
  uint8_t drop, aim, points;
  uint8_t dx, dx_frac, dy, dy_frac;
  uint8_t death_script[4];
};
static_assert(sizeof(SequoiaObject) == 32);
static_assert(offsetof(SequoiaObject, aim) == 22 && offsetof(SequoiaObject, dx) == 24);

// A player shot's meanings of some bytes.
inline constexpr int32_t kShotHalfW = 6, kShotHalfH = 7, kShotOwner = 9, kShotPower = 13;

// A player's record: four object records, the craft's two halves first.
struct SequoiaPlayer {
  uint8_t code, attr, x, y;
  uint8_t status, number, energy, vulnerable;
  uint8_t state, bank_rate, bank, bank_timer;
  uint8_t last_dir, energy_clock, hit_mark, shadow_on;
  uint8_t hit_w, hit_h, fire_pose, contact;
  uint8_t safe_time, b21[5], phase2;
  uint8_t context[5];  // 27-31: the phase's work bytes
  uint8_t right_code, right_attr, hit_x, right_y;
  uint8_t b36[4];
  // The entry's bytes (record 1's kind on): its state, timer, counter, the
  // rank, and the initials entry's work.
  uint8_t entry_state, entry_timer, entry_counter, entry_rank;  // 40-43
  uint8_t entry_work[12];                                       // 44-55
  uint8_t score[8];  // 56-63
  uint8_t b64[16];
  uint8_t weapon_prev, weapon, special_result, shots;  // 80-83
  uint8_t fire_timer, control, burst, weapon_time;     // 84-87
  uint8_t second_count;                                // 88
  uint8_t b89[39];
};
static_assert(sizeof(SequoiaPlayer) == 128);
static_assert(offsetof(SequoiaPlayer, state) == 8 && offsetof(SequoiaPlayer, context) == 27);
static_assert(offsetof(SequoiaPlayer, hit_x) == 34 && offsetof(SequoiaPlayer, score) == 56);
static_assert(offsetof(SequoiaPlayer, weapon) == 81 && offsetof(SequoiaPlayer, weapon_time) == 87);
static_assert(offsetof(SequoiaPlayer, phase2) == 26 && offsetof(SequoiaPlayer, entry_state) == 40);

// Player states.
enum : uint8_t {
  kPlayerAbsent = 0,
  kPlayerPlaying = 2,
  kPlayerDown = 4,
  kPlayerLanding = 8,
  kPlayerSpecial = 10,
  kPlayerDeck = 14
};

// Record kinds the system reads.
enum : uint8_t { kKindFree = 0, kShotFlying = 2, kShotExploding = 4, kBigAnchor = 64 };
// hit_flags bits.
enum : uint8_t { kHitsPlayers = 1, kShootable = 2, kGroundBound = 4 };

// The 127 records and the 32 bytes behind them that the game start's
// clear reaches (index 127, never a record of a pool).
inline constexpr int32_t kObjectRecords = 128;
inline constexpr int32_t kObjectAreaBytes = kObjectRecords * 32;
inline constexpr int32_t kScratchIndex = 128;
inline constexpr int32_t kSideEntries = 129;

// The pools.
inline constexpr int32_t kEnemyShots = 0, kPlayer1Record = 16, kPlayer2Record = 20, kCraftObjects = 24;
inline constexpr int32_t kPlayer1Shots = 28, kPlayer2Shots = 37, kGeneral = 46, kBigArea1 = 62;
inline constexpr int32_t kSecondPool = 110, kSecondPoolSize = 17;
inline constexpr int32_t kBigAreaRecords = 16, kAnchorOffset = 4;

// The scratch record lies directly in front of the area.
struct SequoiaObjectArea {
  SequoiaObject scratch;
  SequoiaObject records[kObjectRecords];
};
extern SequoiaObjectArea sequoia_objects;
inline SequoiaObject* const sequoia_obj_scratch = &sequoia_objects.scratch;
extern SequoiaPlayer* sequoia_player1;
extern SequoiaPlayer* sequoia_player2;
SequoiaPlayer& sequoia_player(int32_t n);
void sequoia_players_point();
// The record of an index 0-127, the scratch record for 128; and back.
SequoiaObject* sequoia_obj_record(int32_t index);
int32_t sequoia_obj_index(const SequoiaObject* record);
// The anchor record of big area 1-3.
SequoiaObject* sequoia_big_anchor(int32_t area);

// The area's first 4064 bytes (the stage and attract clears); the game
// start's 4096 bytes with the scratch record and the counters (the play
// work's clear); and the pools' clear of records 46-126 and 0-15.
void sequoia_obj_area_clear();
void sequoia_obj_clear_all();
void sequoia_obj_clear_pools();

extern uint8_t sequoia_rand_bytes[8];
extern uint8_t sequoia_class_counts[16];
inline constexpr int32_t kFormationEntries = 48;
extern uint8_t sequoia_formation_table[kFormationEntries];
extern uint16_t sequoia_weight_destroyed;
extern uint8_t sequoia_timed_spawn_on;
extern uint8_t sequoia_player_choice;  // the nearer-player toggle of the aiming
void sequoia_rand_seed();

// ---- Scripts and templates -------------------------------------------------------------------

// Script pointers held by templates and the side tables: the script's
// address minus 7, so that a fresh record's first step is the script's
// first step.
using SequoiaScriptRef = pf::Ptr32<const uint8_t>;
SequoiaScriptRef sequoia_script_ref(const uint8_t* script);

// The 36-byte template: the record image (its bytes 28-31 the death
// script), then the start script.
struct SequoiaTemplate {
  uint8_t image[28];
  SequoiaScriptRef death;
  SequoiaScriptRef start;
};
static_assert(sizeof(SequoiaTemplate) == 36);
// A template from its first 28 bytes and its two scripts.
SequoiaTemplate sequoia_template(const uint8_t (&image)[28], const uint8_t* death, const uint8_t* start);

// Script commands in byte 0 of a step.
enum : uint8_t { kStepCall = 0, kStepJump = 255, kStepEnd = 254 };

extern SequoiaScriptRef sequoia_obj_cur_script[kSideEntries];
extern SequoiaScriptRef sequoia_obj_death_script[kSideEntries];
extern SequoiaObject* sequoia_cur_obj;
extern const uint8_t* sequoia_script_cursor;
extern const uint8_t* sequoia_script_next;
extern uint8_t sequoia_frame_phase;
extern uint8_t sequoia_shot_block;
extern uint8_t sequoia_pass_delay;  // the pass sleeps (delay + 1) mod 256 frames: 255, its rest, the next tick
extern int8_t sequoia_scroll_dx, sequoia_scroll_dy;
extern SequoiaPlayer* sequoia_item_taker;
extern uint8_t sequoia_item_not_taken;

// ---- The program's tables (in the module's record) ------------------------------------------

using SequoiaRoutine = void (*)();
struct SequoiaStageData;
struct SequoiaObjectData;
struct SequoiaCraftData;
struct SequoiaPagedTable {
  int32_t pages;
  uint16_t base[5];
  uint16_t size[5];
};
struct SequoiaProgramTables {
  const SequoiaRoutine* step_routines;  // each turns the record into another template
  int32_t step_routine_count;
  const SequoiaRoutine* stage_events;
  int32_t stage_event_count;
  const SequoiaRoutine* routines;  // script-call routines by id
  SequoiaPagedTable routine_pages;
  const uint8_t* const* scripts;  // scripts by id
  SequoiaPagedTable script_pages;
  const SequoiaRoutine* items;  // 15 pickup effects, then 8 drop routines
  int32_t item_count;
  // The points table: 8-digit values, each named by its last digit.
  const uint8_t* points;
  int32_t points_size;
  // The templates and the scripts no id reaches, for the data check.
  const SequoiaTemplate* const* templates;
  int32_t template_count;
  const uint8_t* const* other_scripts;
  int32_t other_script_count;
  // The stage lists, presets, escorts and the demo's script; the object
  // data beyond the items.
  const SequoiaStageData* stages;
  const SequoiaObjectData* objects;
  // The players' craft's tables and texts.
  const SequoiaCraftData* craft;
};
// The tables in use: the module record's, unless a caller (a test of exact
// routines) puts its own here.
extern const SequoiaProgramTables* sequoia_tables_in_use;
const SequoiaProgramTables& sequoia_tables();

// The routine of an id, or none (an id past its page's entries, or from
// the last page on); the script of an id, or none.
SequoiaRoutine sequoia_obj_routine(uint16_t id);
const uint8_t* sequoia_obj_script_by_id(uint16_t id);
// The compiled-in data checked: every template's scripts, every call and
// jump id of every script, class index, formation index and points
// position. Returns the number of faults (each reported).
int32_t sequoia_program_data_check(const SequoiaProgramTables& tables);

// ---- Allocation ------------------------------------------------------------------------------

// Each takes the first free record of its order into sequoia_cur_obj and
// returns true; when none is free, it returns false with sequoia_cur_obj on
// the scratch record.
// The counted scans take sequoia_pool_limit general records and
// sequoia_shot_limit enemy shots (system/game_work.h).
bool sequoia_obj_alloc(bool counted);
bool sequoia_obj_alloc_shot(bool counted);
bool sequoia_obj_alloc_b();
bool sequoia_obj_alloc_group4();
bool sequoia_obj_alloc_group2();
bool sequoia_obj_alloc_big();
void sequoia_obj_pool_size_set(uint8_t n);

// The template into the record, its scripts into the side tables.
void sequoia_obj_from_template(SequoiaObject* record, const SequoiaTemplate& tpl);

// ---- The interpreter and the pass ------------------------------------------------------------

void sequoia_obj_start_script(SequoiaObject* record, const uint8_t* step);
void sequoia_obj_start_group_script(SequoiaObject* record, const uint8_t* step);
void sequoia_obj_start_big_group_script(SequoiaObject* anchor, const uint8_t* step);
void sequoia_shot_start_script(SequoiaObject* record, const uint8_t* step);
void sequoia_obj_step(SequoiaObject* record);
void sequoia_group_step(SequoiaObject* record);
void sequoia_big_step(SequoiaObject* anchor);
void sequoia_shot_step(SequoiaObject* record);
void sequoia_obj_move();
void sequoia_obj_end();
// The group form's end: the first record free, the four records' x 0.
void sequoia_group_end();
void sequoia_obj_destroyed();
void sequoia_group_destroyed();
void sequoia_award_points(SequoiaObject* record);
// Collision of the current single object with player 0 or 1; true on a hit.
bool sequoia_obj_hit_player(int32_t player);
// The object phase of the play task (without its sleep and chain).
void sequoia_obj_pass_step();
// The morph routine (script-call routine 3).
void sequoia_obj_morph();
// b = b + a over the player's 8 score digits, and the score shown again.
void sequoia_score_add(const uint8_t* points, int32_t player);
