// ALDER's small enemies (list C): the manager, its kind handlers and the
// program variables the kinds share.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "titles/alder/objects/enemy_support.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/tables/enemy_scripts.h"

// ---- Program variables of the small enemies (cleared by alder_c_shared_clear) ----
// A group's counter holds its size as its members last wrote it, one for
// every group number; the play reset clears those of groups 0-25.
inline constexpr uint32_t kGroupCounters = 256, kClearedGroupCounters = 26;
struct AlderListCVars {
  uint8_t group_counters[kGroupCounters];
  uint8_t latch_count, latch_armed;  // the periodic spawn latch
  uint8_t load_block;                // no kind-17 carrier releases its load while set
  uint8_t launch_alternation;        // counts the kind-8 pods' launches
  uint8_t escort_pods;               // live kind-25 escort pods
  uint8_t seeker_voice;              // the kind-28 seekers alternate their sound's two codes
  uint8_t grabbers;                  // live kind-57 grabbers (list B makes them while below 15)
  uint8_t se_96_voice, se_97_voice;  // the grabbers' two sounds alternate their codes
};
extern AlderListCVars alder_c_vars;
inline uint8_t& alder_group_counter(uint32_t group) { return alder_c_vars.group_counters[group & 0xff]; }

// The kind handlers.
void alder_kind_c0();
void alder_kind_c3();
void alder_kind_c5();
void alder_kind_c6();
void alder_kind_c7();
void alder_kind_c8();
void alder_kind_c9();
void alder_kind_c10();
void alder_kind_c11();
void alder_kind_c12();
void alder_kind_c13();
void alder_kind_c14();
void alder_kind_c15();
void alder_kind_c16();
void alder_kind_c17();
void alder_kind_c18();
void alder_kind_c19();
void alder_kind_c20();
void alder_kind_c21();
void alder_kind_c22();
void alder_kind_c23();
void alder_kind_c24();
void alder_kind_c25();
void alder_kind_c26();
void alder_kind_c27();
void alder_kind_c28();
void alder_kind_c29();
void alder_kind_c30();
void alder_kind_c31();
void alder_kind_c32();
void alder_kind_c33();
void alder_kind_c34();
// Built with other parts of the program.
void alder_kind_c35();
void alder_kind_c36();
void alder_kind_c37();
void alder_kind_c38();
void alder_kind_c39();
void alder_kind_c40();
void alder_kind_c41();
void alder_kind_c42();
void alder_kind_c43();
void alder_kind_c44();
void alder_kind_c45();
void alder_kind_c49();
void alder_kind_c50();
void alder_kind_c51();
void alder_kind_c52();
void alder_kind_c54();
void alder_kind_c55();
void alder_kind_c56();
void alder_kind_c57();
void alder_kind_c58();
void alder_kind_c59();
void alder_kind_c60();
void alder_kind_c62();
void alder_kind_c63();
void alder_kind_c64();
void alder_kind_c65();
void alder_kind_c66();
void alder_kind_c67();

// Routines of the small enemies that other code calls.
void alder_obj_live_after_delay();  // live (0x81) once the word +0x54 has counted down
void alder_spawn_c65_here();        // a4 = a straight missile at the current object
void alder_spawn_c66_linked();      // a4 = a mortar shell linked to the current object
void alder_spawn_c67_linked();      // d0 = sub-kind: a4 = an orb linked to the current object
void alder_se_96();
void alder_se_97();

// Routines of other parts of the program that the small enemies call: the
// hit check of objects that kill on touch, effects and enemy shots.
void alder_hit_check_all();
void alder_hit_check_all_active();
void alder_spawn_a13_here();
void alder_spawn_a23_2_here();
void alder_spawn_a23_4_here();  // d0 = draw priority
void alder_spawn_a23_6_here();
void alder_spawn_a23_8_here();
void alder_spawn_a72_here();
void alder_spawn_d30();

// Shared by several kinds: the burst sizes by level and random value of
// the kinds that fire aimed bursts.
extern const uint8_t alder_burst_sizes[16][16];
// The 32-direction shot step table of the level in the common spread of
// speeds (0x200 at levels 0-1 up to 0x2e0 at 14-15).
uint32_t alder_level_shot_table();

// ---- Small helpers of the kinds -------------------------------------------------------------
namespace kit {

// A kind's state routines by state / 2: set-up, active, destroyed; the
// removal state frees the slot.
inline void RunStates(Routine set_up, Routine active, Routine destroyed) {
  switch (State()) {
    case 0:
      return set_up();
    case 2:
      return active();
    case 4:
      return destroyed();
    case 6:
      return alder_obj_free_c();
  }
}
inline int32_t Apart(int32_t a, int32_t b) { return a > b ? a - b : b - a; }
// The player in play (the first when neither is); of two, the second when
// `second_wins` says so.
template <typename SecondWins>
uint32_t ChoosePlaying(SecondWins second_wins) {
  const bool p1 = Playing(Record(0)), p2 = Playing(Record(1));
  if (p2 && (!p1 || second_wins())) return Record(1);
  return Record(0);
}
// A puff of smoke (list A) at the object.
inline void Puff(uint32_t kind, uint32_t priority) {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjPriority, priority);
  CopyPos(cpu.a4, cpu.a6);
}

// The explosion most kinds end with: sub-state 2, the countdown in `at`,
// the explosion script.
inline void Explode(uint32_t at, uint32_t frames) {
  SetB(at, frames);
  Script(alder_explosion_script());
}
// Counts `at` down with the animation; state 6 when it reaches 0.
inline void ExplodeTick(uint32_t at) {
  if (CountDown(at)) SetState(6);
  Anim();
}
// The end of the homing missiles (kinds 23, 52 and 64): 100 points and no
// kill, an explosion of 25 frames counted in +0x62, with the kind's sound
// where it has one.
inline void MissileShotDown(Routine sound) {
  if (Sub() == 0) {
    SetSub(2);
    SetB(0x62, 25);
    Score(0x0100);
    if (sound) Call(sound);
    Script(alder_explosion_script());
  }
  ExplodeTick(0x62);
}
// A companion ends (state 6) once its main object is gone or in state 4.
inline bool MainGone(uint32_t main) { return main == 0 || State(main) >= 4; }
// One step of a direction toward another, the short way round (ties turn +1).
inline uint32_t TurnToward(uint32_t direction, uint32_t target) {
  if (direction == target) return direction;
  return (((target - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31;
}
// One step toward a target that is taken even when on it (+1 then), as
// the steering missiles and the grabber turn.
inline uint32_t Weave(uint32_t direction, uint32_t target) {
  return (((target - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31;
}

// The column of a table by level: the first band whose last level is at
// or above the difficulty level.
inline uint32_t LevelBand(std::initializer_list<uint32_t> last_levels) {
  const uint32_t level = Level();
  uint32_t column = 0;
  for (uint32_t last : last_levels) {
    if (level <= last) return column;
    ++column;
  }
  return column - 1;
}
// A shot of list D at a position with a direction and step table; whether
// list D gave one (a4).
inline bool FireShot(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t direction, uint32_t table) {
  if (!Take(alder_obj_alloc_d)) return false;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr8(cpu.a4 + kObjDirection, direction);
  Place(cpu.a4, x, y);
  SetTable(cpu.a4, table);
  return true;
}
// A new object of list C or A (a4) of a kind at a position; whether the
// list gave one.
inline bool Make(Routine alloc, uint32_t active, uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y) {
  if (!Take(alloc)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  Place(cpu.a4, x, y);
  return true;
}
// Links a4 to the current object.
inline void LinkNew() { wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6)); }
// The walk that keeps a carrier (kinds 50 and 51) at its distance from the
// players: every so many frames it measures how far they are and walks away
// from them or toward them, turning at the screen's edges.
struct CarrierPatrol {
  uint32_t check_frames;
  int32_t back_speed;  // 16.16 a frame
  int32_t left_edge, right_edge;
};
void CarrierPatrolStep(const CarrierPatrol& p);
// The carriers' turrets aim at the first player when it lies to their left,
// else at the second when it does, else at the first; with one player in
// the game at that one.
uint32_t TurretTarget();
// The aim of those turrets (fields +0x3b, +0x5d-+0x5f): every 32 frames one
// step toward the target within directions 16-24, with the barrel's
// script; every 48 frames, when on target, a shot 8 frames later. Whether
// the shot is due in this frame.
bool TurretAimAndFire();
// Hit points by level (0-3, 4-6, 7-9, 10-11, 12-13, 14, 15), the second row
// with both players in the game.
inline uint32_t TwoRowHp(const int16_t (&rows)[2][7]) {
  return uint32_t(rows[PlayersInPlay() == 3][LevelBand({3, 6, 9, 11, 13, 14, 15})]);
}
// The hit flash of the kinds with a palette of their own: a hit starts the
// counter at 8; while it runs the palette is 8 on frames where bit 1 of
// the counter is set, else `base`.
inline void HitFlash(uint32_t base) {
  if (HitFlags() != 0 && B(kObjFlash) == 0) SetB(kObjFlash, 8);
  if (B(kObjFlash) == 0) return;
  SetB(kObjFlash, B(kObjFlash) - 1);
  SetW(kObjPalette, (B(kObjFlash) & 2) ? 8 : base);
}
// A splash (list A kind 51) at the surface line while the object is within
// 8 pixels of it, at most every 15 frames (`wait_at` counts).
inline void SplashCheck(uint32_t wait_at) {
  if (B(wait_at) != 0) return SetB(wait_at, B(wait_at) - 1);
  const uint32_t surface = SurfaceLine();
  if (((W(kObjYInt) - (surface - 8)) & 0xffff) > 15) return;
  SetB(wait_at, 14);
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, rd8(cpu.a4 + kObjActive) + 1);
  wr8(cpu.a4 + kObjKind, 51);
  Place(cpu.a4, Px(), sx16(surface));
}
// The flight of the steering missiles (kinds 52 and 64) after their hit
// check: the speed rises a step every 10 frames up to the top index (+0x69)
// and, while turns are left (+0x6a), every +0x6b frames the missile turns
// one step toward the player farther from its height (one step off when
// on target); it moves and shows the script of a new direction.
void SteeringFlight(const uint16_t (&speeds)[13]);
// The script of the direction from the table of 32 at +0x64.
void ShowDirection();
// The step table and velocity of the speed index +0x63.
void SteeringVelocity(const uint16_t (&speeds)[13]);
// A sound request of a code panned by the current object's x.
inline void PannedSound(uint32_t code) {
  Call(alder_sound_pan_from_x);
  Sound(code, cpu.d2 * 256, 0);
}

}  // namespace kit
