// ALDER's large enemies (list B): the manager, its kind handlers, the
// program variables the kinds share and small helpers of their routines.
#pragma once

#include <cstdint>

#include "titles/alder/objects/enemy_support.h"
#include "titles/alder/large_enemies/large_enemy_scripts.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/flow/stage_clear.h"

// ---- The list and the fields every kind reads -------------------------------------------
inline constexpr uint32_t kLargeEnemyKinds = 53;
// The auxiliary slots the manager runs (the first eight of the seventh free
// stack's pool); they are neither drawn by it nor tested for the object clear.
inline constexpr uint32_t kAuxSlotsRun = 8;
inline constexpr uint32_t kObjPart = 0x3b;            // byte: 0 the body, then 2, 4, ... its parts
inline constexpr uint32_t kObjTargetPriority = 0x3d;  // byte: homing shots prefer the highest
inline constexpr uint32_t kObjTimer = 0x21;           // byte: the common step timer
inline constexpr uint32_t kObjStep = 0x06, kObjStep2 = 0x07;
inline constexpr uint32_t kLoopSound = 0xa218;  // word: the loop sound a large enemy keeps running (0 none)

// ---- Program variables beside the work RAM --------------------------------------------------
// alder_scene_event_hold (scene.h): a large enemy holds the scene's
// scheduled events during its run.
// alder_b15_budget and alder_b11_move_pause (list_b_services.h): kind 15's
// return counter and kind 11's pause, which the other lists read.
// Kind 11's shared bytes: the flame gun is gone; live list-C kind-57 pods
// of the hatch.
extern uint8_t alder_b11_gun_lost;
extern uint8_t alder_b11_pod_count;
// Kind 12's beam reach, read by list D kind 31.
extern uint16_t alder_b12_beam_reach;
// The stage flow's boss state as the bosses see it: a fight is on, the
// fight is over (small enemies and shots go), the player who ended it (2:
// its time ran out) and the frames it has lasted. The scroll speeds a boss
// drags the view with are alder_boss_scroll_vx and alder_boss_scroll_vy.
inline uint8_t& alder_boss_active = alder_boss_flags[0];
inline uint8_t& alder_boss_over = alder_boss_flags[1];
inline uint8_t& alder_boss_killer = alder_boss_destroyer;
inline uint16_t& alder_boss_fight_frames = alder_game_natives.frame_counter;
// A form of scene 5's boss hands over to the next (the effect list reads
// and clears it); the status display's boss layout and its clear request.
extern uint8_t alder_boss_phase_flag;
// Set each frame a display set of kind 20 runs (list B kind 2 reads it).
extern uint16_t alder_b20_present;
extern uint16_t alder_status_mode;
extern uint8_t alder_status_request;
// The per-game reset of the large enemies' shared variables.
void alder_large_enemy_vars_clear();

// ---- The manager and the kind handlers -------------------------------------------------------
void alder_list_b_empty_kind();
void alder_list_b_unknown_kind();  // kinds the program's text does not describe: the object is freed
void alder_kind_b0();
void alder_kind_b1();
void alder_kind_b2();
void alder_kind_b3();
void alder_kind_b4();
void alder_kind_b5();
void alder_kind_b6();
void alder_kind_b7();
void alder_kind_b9();
void alder_kind_b11();
void alder_kind_b12();
void alder_kind_b13();
void alder_kind_b14();
void alder_kind_b15();
void alder_kind_b18();
void alder_kind_b19();
void alder_kind_b20();
void alder_kind_b21();
void alder_kind_b22();
void alder_kind_b23();
void alder_kind_b24();
void alder_kind_b25();
void alder_kind_b26();
void alder_kind_b27();
// The scroll-led forms of scene 5's boss write the speeds of the view.
inline void alder_boss_scroll_speeds(int32_t vx, int32_t vy) {
  alder_boss_scroll_vx = vx;
  alder_boss_scroll_vy = vy;
}

// Services of the list (list_b_services.cpp).
void alder_pattern_data();     // a0 = the data behind the current object's pattern header
void alder_pattern_data_a4();  // the same for the object in a4
void alder_b5_spawn_kind9();
void alder_find_best_target();  // a6 = a homing shot: a4 = its target

// Kinds of the other lists the large enemies call.
void alder_spawn_a82_random();
void alder_spawn_a6_child();
void alder_spawn_a81_group();
void alder_spawn_a81_burst();
void alder_kind_c8();

// ---- Small helpers of the kinds ---------------------------------------------------------------
namespace kit {

inline uint32_t Part() { return B(kObjPart); }
inline uint32_t Step() { return B(kObjStep); }
inline void SetStep(uint32_t v) { SetB(kObjStep, v); }
// The state long: state `s` with bytes +5 to +7 cleared.
inline void SetStateLong(uint32_t s) { SetL(kObjState, s & 0xff); }

// A list-B object made by the current one, in a4: active byte, kind, part
// byte, draw priority, the current object's whole-pixel position and its
// link to the current object. False when the list is full.
inline bool NewPart(uint32_t active, uint32_t kind, uint32_t part, uint32_t priority) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_b)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjPart, part);
  wr8(cpu.a4 + kObjPriority, priority);
  CopyPos(cpu.a4, self);
  wr16(cpu.a4 + kObjLink, alder_link_of(self));
  return true;
}

// The object a link names, or 0 when it is gone.
inline uint32_t Parent() { return Link(kObjLink); }
// A parent that is gone counts as removed.
inline uint32_t ParentState(uint32_t parent) { return parent != 0 ? State(parent) : 6; }

// Sound: a command through alder_sound_play, a voice stopped, a request
// with the pan of the object's x shifted into d2's second byte.
inline void Play(uint32_t command) {
  cpu.d0 = command;
  Call(alder_sound_play);
}
inline void StopVoice(uint32_t voice) { Play(voice << 16 | 0xff02); }
inline void Request(uint32_t code, uint32_t d2, uint32_t d3) {
  cpu.d0 = 0;
  Sound(code, d2, d3);
}
inline uint32_t PanWord() {
  Call(alder_sound_pan_from_x);
  return (cpu.d2 << 8) & 0xffff;
}
inline void PannedRequest(uint32_t code, uint32_t d2_bits, uint32_t d3) { Request(code, PanWord() | d2_bits, d3); }

// List-A objects at the current object, moved by (dx, dy): an explosion
// generator of list A kind 14 living `life` frames, and a blast of list A
// kind 12. Nothing when list A is full.
inline void ExplosionGenerator(uint32_t life, int32_t dx = 0, int32_t dy = 0) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, 14);
  Place(cpu.a4, Px(self) + dx, Py(self) + dy);
  wr16(cpu.a4 + 0x20, life);
}
inline bool Blast(uint32_t sub_kind, int32_t dx, int32_t dy, uint32_t active = 1) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, 12);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  Place(cpu.a4, Px(self) + dx, Py(self) + dy);
  return true;
}

// A list-D shot at the current object's position moved by (dx, dy), in a4.
inline bool NewShot(uint32_t active, uint32_t kind, int32_t dx, int32_t dy) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_obj_alloc_d)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  Place(cpu.a4, Px(self) + dx, Py(self) + dy);
  return true;
}

inline void LargeScript(uint32_t id) { Script(alder_large_script(id)); }
inline void HitLarge() { Call(alder_hit_check_large); }
// The hit check and the 8-frame flash of the bosses' parts; unlike
// alder_obj_flash_tick it leaves the hit flag set, so the parts run after
// this one in the frame see it too.
inline void HitAndFlash() {
  HitLarge();
  if (HitFlags() != 0 && B(kObjFlash) == 0) SetB(kObjFlash, 8);
  if (B(kObjFlash) == 0) return;
  const uint32_t count = B(kObjFlash) - 1;
  SetB(kObjFlash, count);
  SetW(kObjPalette, (count & 2) ? 8 : 0);
}
inline void FreeB() { Call(alder_obj_free_b); }
// A list-B object's state routines by state / 2: set-up, active, destroyed
// and removal (by default the slot is freed).
inline void RunStatesB(Routine set_up, Routine active, Routine destroyed, Routine removal = FreeB) {
  switch (State()) {
    case 0:
      return set_up();
    case 2:
      return active();
    case 4:
      return destroyed();
    default:
      return removal();
  }
}

// By difficulty level in the five common groups (0-3, 4-6, 7-9, 10-12,
// 13-15).
inline uint32_t Group5() {
  static constexpr uint8_t kGroup[16] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  return kGroup[Level()];
}
inline bool BothPlayers() { return PlayersInPlay() == 3; }
inline int32_t Gap(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

}  // namespace kit
