// BIRCH's object library: the 192-byte object record, the pools A, B and C
// with their free stacks, the per-frame hit lists and draw list, the draw
// calls and the visibility tests. Routines take no arguments and work on
// `cpu` and work RAM as every routine of the program does (a0 the current
// object, a1 an allocated record, d0 the result).
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/birch.h"

namespace birch::obj {

// ---- BirchObject (192 bytes): the common fields -------------------------------------

inline constexpr uint32_t kStatus = 0, kVisible = 1, kRoutine = 2, kSubroutine = 3, kWork4 = 4, kWork5 = 5;
inline constexpr uint32_t kVitalityMax = 6, kVitality = 8, kVitalityShown = 10;
inline constexpr uint32_t kVariant = 12, kSubvariant = 13, kPoolId = 14, kType = 15;
inline constexpr uint32_t kX = 16, kY = 20, kZ = 24;             // 16.16 longs
inline constexpr uint32_t kXi = 18, kYi = 22, kZi = 26;          // their integer words
inline constexpr uint32_t kPlayerRef = 28, kDirection = 29, kPoolIndex = 30, kFacing = 31;
inline constexpr uint32_t kSpriteDef = 32, kBodyBox = 34, kAttackBox = 36;
inline constexpr uint32_t kFrameB38 = 38, kFrameB39 = 39, kAttackId = 40, kPieceCount = 41, kAttribute = 42;
inline constexpr uint32_t kWork44 = 44, kInReaction = 45, kTimer = 46, kWork47 = 47;
inline constexpr uint32_t kFrame = 48, kFrameNext = 52, kFrameTime = 56, kWork58 = 58, kLink = 60, kWork62 = 62;
inline constexpr uint32_t kVx = 64, kVy = 68, kVz = 72, kStepTable = 76, kWork80 = 80, kGravity = 84;
inline constexpr uint32_t kCarrier = 92, kReaction = 96, kExtraDraw = 97, kHitGiven = 98, kHitTaken = 99;
inline constexpr uint32_t kAttackIdLast = 100, kAttackIdNew = 102, kWork103 = 103, kFrameSub = 104;
inline constexpr uint32_t kDamage = 108, kImpact = 109, kPartner = 110;
inline constexpr uint32_t kEarlyPass = 124, kHitKind = 125, kActionRow = 126, kHitEffect = 127;
inline constexpr uint32_t kBannerRoutine = 157, kBannerBlink = 158, kBannerTime = 159;
inline constexpr uint32_t kTarget = 160, kApproachDx = 162, kApproachDx2 = 164, kDirectionSaved = 166;
inline constexpr uint32_t kTargetIndex = 167, kCounter = 168, kCounterLimit = 169, kCounterReload = 170;
inline constexpr uint32_t kCounterTime = 172, kWork174 = 174;

// The pool ids of +14.
inline constexpr uint32_t kPoolIdPlayer = 0, kPoolIdA = 1, kPoolIdC = 2, kPoolIdB = 5;

// ---- The pools ------------------------------------------------------------------------

struct PoolPlace {
  uint32_t array;    // a5 + n of the first record
  uint32_t records;
  uint32_t pool_id;
  uint32_t pointer;  // the stack pointer word (handle of the top entry)
  uint32_t count;    // the free count byte
  uint32_t top;      // the empty top of the stack area
};
inline constexpr PoolPlace kPools[3] = {
    {kPoolA, 16, kPoolIdA, 20498, 20504, 20540},
    {kPoolB, 16, kPoolIdB, 20500, 20505, 20572},
    {kPoolC, 30, kPoolIdC, 20502, 20506, 20632},
};
inline constexpr uint32_t kPoolRecords = 16 + 16 + 30;

// ---- The per-frame lists ------------------------------------------------------------------

// The draw list: pointer word, count byte, empty top, room.
inline constexpr uint32_t kDrawPointer = kDisplayTop, kDrawCount = kDisplayCount, kDrawTop = 20498;
inline constexpr uint32_t kDrawRoom = 70;

// ---- The sprite windows of the visibility test ----------------------------------------------

struct SpriteWindow {
  int16_t x_margin, x_window, y_margin, y_window;
};
inline constexpr uint32_t kSpriteWindowCount = 1536;
extern const std::array<SpriteWindow, kSpriteWindowCount> BirchSpriteWindowTable;

// ---- Motion and AI tables -----------------------------------------------------------------

// A step of a direction {X, Z}, 8.8.
struct StepEntry {
  int16_t x, z;
};
// The random action tables: 3 rows of 32 actions (0, 2, 4, 6).
using ActionTable = std::array<std::array<uint8_t, 32>, 3>;

// Player record fields this library reads (BirchPlayer, 288 bytes).
inline constexpr uint32_t kPlHitRing = 210;

}  // namespace birch::obj

// The step table of most walking enemies: X full speed 2.0, Z 1.0.
extern const std::array<birch::obj::StepEntry, 32> BirchWalkStepTable;
// The step tables by X speed (BirchStepTable), the walk table's shape
// scaled: the table of a speed given in quarters of a pixel (4 for 1.0;
// 0.25-3.0, 3.5-8.0 in halves, then 9, 10, 10.5, 11-16, 24, 32, 40, 48), as
// an address; 0 for a speed the family has not.
uint32_t BirchStepTable(uint32_t quarters);
// The reaction rows (non-carriers by type, then carriers from row 19) and
// the eight action tables.
extern const std::array<std::array<uint8_t, 16>, 36> BirchReactionTable;
extern const std::array<birch::obj::ActionTable, 8> BirchActionTables;

// What the library counts and refuses, outside work RAM: pushes a full list
// dropped, frees refused (a record already free, or another pool's),
// command-queue entries overwritten before the system task read them, stage
// objects of a variant their records do not have, and whether each pooled
// record's handle is on its free stack now (A, B, C in array order), so that
// no handle can sit twice on a stack.
struct BirchObjectDiagnostics {
  uint32_t draw_drops;
  uint32_t free_refusals;
  uint32_t cmd_overwrites;
  uint32_t bad_variants;
  uint8_t in_pool[birch::obj::kPoolRecords];
};
extern BirchObjectDiagnostics birch_obj_diag;

// Pools (all of them in array order: the last record is handed out first).
void birch_obj_pools_init();
void birch_obj_alloc_a();  // a1 := record, d0 = 0; d0 = 1 when none is free
void birch_obj_alloc_b();
void birch_obj_alloc_c();
void birch_obj_alloc_aux();
void birch_obj_free_a();  // a0 = record
void birch_obj_free_b();
void birch_obj_free_c();
void birch_obj_retire_free_c();

// Draw calls and the lists' pushes (a0 = record).
void birch_obj_draw();
void birch_obj_draw_list1();
void birch_obj_draw_list2();
void birch_obj_draw3();
void birch_obj_link_display();
void birch_obj_link_list1();
void birch_obj_link_list2();
void birch_obj_link_display3();
void birch_display3_push();
void birch_obj_sprite_ack();
void birch_obj_visible();
void birch_obj_cull_far();
void birch_empty();

// Motion, direction and angle (d0/d1 a point or a direction, a6 a target,
// d6 the angle found).
void birch_obj_step_dir();
void birch_obj_step_d0();
void birch_obj_speed_dir();
void birch_obj_speed_d0();
void birch_obj_move_fall();  // d0 = 0 landed, 1 in the air
void birch_obj_keep_on_screen();
void birch_udiv_frac();  // d3 / d2: quotient d3, remainder d0
void birch_angle_to_point();
void birch_obj_aim_target();
void birch_obj_turn_to_target();
void birch_obj_face_target();
void birch_obj_counter_step();
void birch_manhattan_dist();
void birch_obj_offscreen_x();

// Targets, approach and the AI tables.
void birch_select_player1();
void birch_select_player2();
void birch_select_player3();
void birch_obj_target_player();
void birch_any_player_active();
void birch_target_in_x_range();
void birch_pick_nearest_player();
void birch_pick_player_b();
void birch_pick_player_c();
void birch_obj_random_reaction();
void birch_ai_pick_action();  // a1 = action table; d1 := action + 8 x variant
void birch_ai_pick_action_t0();
void birch_ai_pick_action_t1();
void birch_ai_pick_action_t2();
void birch_ai_pick_action_t3();
void birch_ai_pick_action_t4();
void birch_ai_pick_action_t5();
void birch_ai_pick_action_t6();
void birch_ai_pick_action_t7();
void birch_obj_mirror_offsets();
void birch_obj_side_offsets();
void birch_obj_aim_offset();
void birch_obj_aim_offset2();
void birch_pick_nearer_aux();
void birch_obj_post_hit();
void birch_obj_post_hit2();
void birch_enter_offscreen();

// Spawn helpers (a0 the spawner; d1 type << 8 | variant for the items) and
// the small routines.
void birch_spawn_type13();
void birch_spawn_type13_moving();
void birch_spawn_pair();
void birch_spawn_type24_burst();
void birch_spawn_sparkle();
void birch_spawn_score_popup_at();  // a3 = player, d1 = score entry
void birch_spawn_drop();
void birch_spawn_spark();  // d1 variant, d2 X and d3 height offsets
void birch_spawn_thrown();  // d2, d3 = X and Z speeds; d0 = 1 spawned
void birch_cmd_queue_push();  // d0 = request word
void birch_pad_edge_masked();
void birch_pad_dir_pressed();
void birch_pad_dir_edge();
// Pool C type 3, the small target; while the spawn-hold byte is set it
// brings no companion. The byte is the core's effects hold, which a boss
// sets while it waits at its entry.
extern uint8_t& birch_spawn_hold;
void birch_target_object();

// The players' status panels (a0 = player record) and the extra-life check.
void birch_hud_put_digit();  // d0 digit, d2 attribute, a2 cell (moves right)
void birch_hud_draw_face();
void birch_hud_draw_face_d0();  // d0 = 2 x expression
void birch_hud_draw_name();
void birch_hud_draw_label();
void birch_hud_draw_counter();
void birch_hud_draw_counter2();
void birch_hud_draw_strip();
void birch_hud_draw_bar();  // a2, d0 full, d1 eighths, d2 empty, d6 attribute
void birch_hud_draw_vitality();
void birch_hud_clear_panel();
void birch_player_face_expr1();
void birch_player_face_expr2();
void birch_player_portrait_step();
void birch_player_substate_step();
void birch_player_check_extend();

// The enemy vitality banner (a0 = enemy) and the name records: pool id 6
// is the banner's table; an id or type without an entry gives the empty
// record.
const uint8_t* birch_enemy_name_record(uint32_t pool_id, uint32_t type);
void birch_enemy_bar_show();
void birch_enemy_bar_refresh();
void birch_enemy_bar_tick();
void birch_enemy_bar_clear();
void birch_enemy_bar_row();  // a2, d0 units shown, d2 units long
void birch_enemy_bar_row2_clear();
void birch_enemy_icon_a();
void birch_enemy_icon_b();

// The animation frame library (a0 = object, a4 = frame record or, for the
// selectors, animation table with d0 its entry).
void birch_anim_set_frame();
void birch_anim_start();
void birch_anim_set_frame_sub();
void birch_anim_set_frame_short();
void birch_anim_restart();
void birch_anim_select();
void birch_anim_select_chained();
void birch_anim_select_sub();
void birch_anim_select_short();
void birch_anim_tick();
void birch_anim_tick_chained();
void birch_anim_tick_alt();
void birch_anim_refresh_facing();
