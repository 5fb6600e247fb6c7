// ALDER's player side: the player records and their control, the ship
// states and attachments, the weapon pods and the player-shot list (list E),
// the bonus items (list F), the stock display and the spawn schedule, with
// the aiming and movement helpers and the step tables they share. Routines
// work on `cpu` and the emulated memory: the current object in a6.
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"
#include "titles/alder/objects/object_library.h"

// ---- PlayerRecord (two of 0x5d0 bytes at +0x708 and +0xcd8) -----------------------------
inline constexpr uint32_t kPlState = 0x00;       // 0 not in the game, 4 out, 14 in play, 18 stage exit
inline constexpr uint32_t kPlShipState = 0x04, kPlShipSub = 0x05, kPlExitSub = 0x06;
inline constexpr uint32_t kPlWord20 = 0x20, kPlTimer = 0x21, kPlWord24 = 0x24;
inline constexpr uint32_t kPlXSpeed = 0x2a, kPlXAccel = 0x2e;
inline constexpr uint32_t kPlHeld = 0x58, kPlPressed = 0x59, kPlPodDir = 0x5e;
inline constexpr uint32_t kPlSpecial = 0x67, kPlWeapon = 0x6a, kPlWeaponTaken = 0x6b, kPlTilt = 0x6c;
inline constexpr uint32_t kPlExitFlight = 0x6d, kPlStrike = 0x6e, kPlStageDone = 0x6f, kPlBlink = 0x78;
inline constexpr uint32_t kPlWord7c = 0x7c, kPlChargeRequest = 0x84, kPlSplash = 0x86, kPlBurst = 0x87;
inline constexpr uint32_t kPlCharging = 0x8a, kPlWaterRequest = 0x8c, kPlUnderWater = 0x8e, kPlWasUnderWater = 0x8f;
inline constexpr uint32_t kPlDemoList = 0x90, kPlDemoHeld = 0x94, kPlDemoDir = 0x95, kPlDemoFrames = 0x96;
inline constexpr uint32_t kPlDemoState = 0x97, kPlDemoPressed = 0xa0;
inline constexpr uint32_t kFireBit = 0x10;  // held input: button 1

// Attached objects (ObjectSlot-shaped, 0x70 bytes each).
inline constexpr uint32_t kRecPod = 0x200, kRecOverlay = 0x270, kRecTurret = 0x2e0, kRecSegment1 = 0x350;
inline constexpr uint32_t kRecThruster = 0x510, kRecCharge = 0x580, kRecObjectBytes = 0x70;
inline constexpr uint32_t kPod1 = kPlayer1 + kRecPod, kPod2 = kPlayer2 + kRecPod;

// Work RAM of the player side.
inline constexpr uint32_t kHeldP1 = 0x1e7, kHeldP2 = 0x1e6, kPressedP1 = 0x1e1, kPressedP2 = 0x1e0;
inline constexpr uint32_t kPodDirP1 = 0x6a9, kPodDirP2 = 0x6a8;
inline constexpr uint32_t kDifficulty = 0x00a2;   // u16, low byte compared
inline constexpr uint32_t kStock = 0x75f8;        // byte per player
inline constexpr uint32_t kStartingStock = 0x82d6;
inline constexpr uint32_t kDemoByte = 0x82dc;
inline constexpr uint32_t kVersionFlag = 0x83ec;
inline constexpr uint32_t kWaterLine = 0xa212;    // u16, stage 2
inline constexpr uint32_t kListPurge = 0xa214;    // byte
inline constexpr uint32_t kEntryFlag = 0xa216, kStageExitFlag = 0xa217;
inline constexpr uint32_t kSlotCounterE = 0x1f9;
inline constexpr uint32_t kScheduleRecord = 0x76fc;
inline constexpr uint32_t kStageX2 = 0x8030;

// The record of the current object's player (a6 + 0x1a), and the byte a
// player-indexed pair of work-RAM bytes keeps for it.
inline bool alder_second_player() { return rd8(cpu.a6 + kObjOwner) != 0; }
inline uint32_t alder_player_record(uint32_t player_byte) { return cpu.a5 + (player_byte ? kPlayer2 : kPlayer1); }
// A player's sound code: the first player's, or the second's.
inline uint32_t alder_player_code(uint32_t first, uint32_t second) { return alder_second_player() ? second : first; }

// ---- The program image's lists (program_lists.cpp) ------------------------------------------
// Tokens of positions in the spawn lists (list = scene word) and the demo
// input lists (the first player's 12, then the second player's 8).
inline constexpr uint8_t kSpawnListTag = 'S', kDemoListTag = 'D';
// Indexes the lists once the program image is in place (a data fault when
// one runs past the image).
void alder_program_lists_index();
// The first fault of the lists of an image, or null.
const char* alder_program_lists_fault(const uint8_t* image);

// ---- Player control (player_control.cpp) -----------------------------------------------
extern uint16_t alder_seed_snapshot;
void alder_player_control();  // a6 = a PlayerRecord
void alder_player_run();
void alder_demo_input();
void alder_demo_start();
void alder_demo_step();

// ---- Ship states (ship_states.cpp) -------------------------------------------------------
extern uint16_t alder_enemy_shot_stop;
extern uint16_t alder_last_entry_player;
void alder_player_dispatch();
void alder_ship_entry_init();
void alder_ship_entry_place();
void alder_ship_fly_in();
void alder_ship_play();
void alder_ship_exit_wait();
void alder_ship_exit_pause();
void alder_ship_exit_fly();
void alder_ship_death_start();
void alder_ship_death_blast();
void alder_ship_death_wait();
void alder_ship_respawn();
// Shot-stop frames by difficulty level.
extern const uint16_t alder_shot_stop_times[16];

// ---- Ship attachments (ship_attachments.cpp) ---------------------------------------------
void alder_turret_segment_update();
void alder_overlay_update();
void alder_thruster_update();
void alder_charge_update();

// ---- Stock display (stock_display.cpp) ----------------------------------------------------
void alder_draw_icon_row();  // a1 = first cell, d0 = icon table offset, d2 = attribute, d6 = icons - 1
void alder_draw_stock_count();
void alder_draw_stock_count_p2();

// ---- Bonus items (bonus_items.cpp) -----------------------------------------------------------
// The item gauge: {gauge, 0, level, 0, limit, 0}; saved with the checkpoint.
extern uint8_t alder_item_gauge[6];
void alder_drop_item();     // d0 low byte = sub-kind
void alder_spawn_f5_here();
void alder_death_drop();    // a6 = a PlayerRecord
void alder_weapon_level_show_p1();
void alder_weapon_level_show_p2();
void alder_item_gauge_show();
// Blanks the player's weapon-level display.
void alder_weapon_level_blank_p1();
void alder_weapon_level_blank_p2();
void alder_list_f_dispatch();
inline constexpr uint8_t kItemLimits[5] = {20, 20, 20, 20, 20};
inline uint8_t alder_item_limit_of(uint32_t level) { return kItemLimits[level < 5 ? level : 4]; }

// ---- Spawn schedule (spawn_schedule.cpp) ---------------------------------------------------
void alder_spawn_schedule_update();  // a6 = the schedule record
void alder_spawn_schedule_start();
void alder_spawn_schedule_load();
void alder_spawn_schedule_run();
void alder_alloc_none();

// ---- Steps the objects of the player side share --------------------------------------------
// A frame timer byte of the current object: true on the frame it runs out
// (one already at 0 has run out).
bool alder_timer_runs_out(uint32_t field);
// Starts a script (a0) on the current object; a6 stays.
void alder_start_script(uint32_t script);
// A list-A object of a kind at a pixel position (active 1) in a4; false
// when list A is full.
bool alder_place_a(uint32_t kind, uint32_t x, uint32_t y);

// ---- Player-shot list (player_shots.cpp) ---------------------------------------------------
void alder_list_e_dispatch();
// A shot's common impact: sub-state 0 sets it off (no longer live, the
// impact sound, the spark of its hit result, countdown 9; with `pod_shot`
// the palette word cleared and, with `shake`, shaken); then
// alder_shot_countdown.
void alder_shot_spark(bool pod_shot, bool shake);
// Counts the countdown +0x21 down with one animation step a frame; state 6
// at 0.
void alder_shot_countdown();
void alder_shot_charge_ball();
void alder_shot_blade();
void alder_shot_flame_ball();
// Shared steps of the kinds.
void alder_shot_end_pod_shot();  // state 6 of a pod's counted shot

// ---- Step tables (step_tables.cpp) ----------------------------------------------------------
// {dx, dy} in 8.8 pixels a frame, native order. StepTable256: 256
// directions (0 down, 64 right, 128 up, 192 left) at a vertical speed;
// StepTable32: 32 directions (0 down, 8 right).
struct StepEntry {
  int16_t dx, dy;
};
// The table of a vertical speed of the bank (1, 2, 4-12, 14-32 even, 36-48
// by 4); null for a speed the bank does not hold.
const StepEntry* alder_step_table_256(uint32_t speed);
// Speeds 1 and 4.
const StepEntry* alder_step_table_32(uint32_t speed);
inline uint32_t alder_step_ref_256(uint32_t speed) { return Addr(alder_step_table_256(speed)); }
inline uint32_t alder_step_ref_32(uint32_t speed) { return Addr(alder_step_table_32(speed)); }

// ---- Weapon pods (weapon_pods.cpp) and the beam pod (beam_pod.cpp) -------------------------
void alder_pod_shot();
void alder_pod_spread();
void alder_pod_flame();
void alder_pod_beam();
void alder_pod_beam_update();
void alder_beam_segment();
void alder_draw_pod_attachment();
void alder_flame_sound_stop();
extern uint8_t alder_flame_hit_wait;
// Shared pod steps: the position on the orbit of a step table, the tilt,
// the weapon switch, the touch feedback and the surface effect.
void alder_pod_touch_feedback(uint32_t wait_field, uint32_t first_code, uint32_t second_code);
void alder_pod_weapon_switch();
void alder_pod_surface_effect();
// The fire countdown of a pod's shots or volleys: reset to 1 while fire is
// not held; while it is and fewer than the level's most are alive, counted
// down and reloaded from the level's frames. True when a shot is due now.
bool alder_pod_fire_due(const uint8_t* most, const uint8_t* frames);
// A new slot for a pod's shot in a4 (active 2, kind, the pod's player, link
// and pixel position); false when list E is full.
bool alder_pod_take_shot(uint32_t kind);
// The pod's pixel position from its ship: the orbit entry (dx, dy) >> shift
// of a step table at the pod direction, + 2 each, and the tilt offset.
void alder_pod_place(const StepEntry* table, uint32_t scale);
// The player record of the pod in a6 (its link).
inline uint32_t alder_pod_record() { return alder_object_at(rd16(cpu.a6 + kObjLink)); }
// Shows one pattern: the one-pattern script, restarted.
void alder_show_pattern(uint32_t pattern);
inline constexpr int16_t kTiltOffsets[9] = {-8, -6, -5, -3, 0, 1, 2, 3, 3};
inline constexpr uint8_t kPodKinds[6] = {0, 3, 4, 9, 7, 7};

// ---- Ship shots (ship_shots.cpp) and pod shots (pod_shots.cpp) ------------------------------
void alder_shot_main();
void alder_shot_bomb();
void alder_shot_homing();
extern uint16_t alder_chain_links[6];
void alder_shot_pierce();
void alder_shot_burst();
void alder_shot_pod();
void alder_shot_flame();
void alder_shot_pod_charge();
void alder_shot_drill();
struct AlderChargeTrail {
  uint16_t last_x, last_y, before_x, before_y;
};
extern AlderChargeTrail alder_charge_trail;

// ---- Aiming and movement (aiming.cpp) -------------------------------------------------------
void alder_aim_direction();  // d0 = target x, d1 = target y; low byte of d0 = direction 0-31
void alder_obj_move_dir();
void alder_obj_move_dir_x();
// Turns the current object's direction (0-31) one step toward `aim`: +1
// when the aim lies less than half a turn ahead, else -1. True when it
// turned.
bool alder_turn_toward(uint32_t aim);
void alder_obj_accel_x_add();
void alder_obj_accel_y_add();
void alder_obj_accel_x_sub();
void alder_obj_accel_y_sub();

// ---- Animation scripts of the player side (player_scripts.cpp) ------------------------------
// Each is a native script table; the builders below return the entry a
// script starts at (the current object's a0 for alder_anim_run_script).
uint32_t alder_script_player_entry(uint32_t player);
uint32_t alder_script_player_death(uint32_t player);
uint32_t alder_script_player_tilt(uint32_t player, uint32_t tilt_class);  // 0-8
uint32_t alder_script_overlay(uint32_t player);
uint32_t alder_script_thruster(uint32_t held_bits);  // 0-15; 16 = the start script
uint32_t alder_script_turret(uint32_t direction_class);  // 0-127; 128 = the fixed script
uint32_t alder_script_charge(uint32_t player, uint32_t tilt_class);  // phase bytes on
uint32_t alder_script_item(uint32_t kind, uint32_t sub_kind);
uint32_t alder_script_weapon_picture(uint32_t selector);
// The scripts of the pods and shots, by name.
enum class ShotScript : uint32_t {
  kPodSpread, kMainFlight, kSpark1, kSpark2, kBombFlight, kBombExplosion, kHomingHead,
  kHomingSegment1, kHomingSegment2, kHomingSegment3, kHomingSegment4, kHomingSegment5,
  kBurstFlight, kFlameBurst, kChargeHead, kChargeHeadLaunched, kChargeFollower1,
  kChargeFollower2, kChargeEnd, kDrillHeld, kDrillLaunched,
  kPierce1, kPierce2, kPierce3, kPierce4, kPierce5,
  kPodShot1, kPodShot2, kPodShot3, kPodShot4, kPodShot5,
  kCount
};
uint32_t alder_script_shot(ShotScript s);
// Flame particle scripts: level 1-5, direction / 4 (0-63), start 0-2.
uint32_t alder_script_flame(uint32_t level, uint32_t direction_class, uint32_t start);
// The script tables of the player side, for the checks of the native data.
extern const AnimScriptTable alder_player_script_tables[];
extern const uint32_t alder_player_script_table_count;

// ---- What the player side calls of the rest of the program -----------------------------------
// Difficulty level.
void alder_rank_up_1();
void alder_rank_up_2();
void alder_rank_down();
void alder_rank_check_down();
// Effects list and object services.
void alder_obj_velocity_from_dir();
void alder_obj_move_velocity();
void alder_obj_shake_offset();
void alder_spawn_a78_front();
void alder_spawn_a78_front_1();
void alder_spawn_a18_owned();
void alder_spawn_a83_group();
// Large enemies: the best target into a4 (the owner's record when none);
// the data behind a4's pattern header into a0.
void alder_find_best_target();
void alder_pattern_data_a4();
// Hit checks: the pick-up of the bonus item in a6.
void alder_item_pickup_check();

// Sound requests of the player side: the code, panned by the current
// object's x, or with a fixed pan word (d2) and voice word (d3).
void alder_player_sound_panned(uint32_t code);
void alder_player_sound(uint32_t code, uint32_t pan, uint32_t voice = 0);
