/*
 * Steps the live objects once a frame and moves the ship between its plain, docking, shielded and
 * wrecked forms, all held as records in larch_work. larch_call_carrier places the carrier group;
 * larch_carrier_check, run from its program, starts the docking group, and larch_dock_end then
 * arms the shield. larch_shield_break reuses the same two groups to play the loss, until
 * larch_undock_end puts the ship back.
 */
#include "titles/larch/objects/shield.h"

#include <initializer_list>

#include "shell/menus/play_stats.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/routines.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/ship/ship.h"
#include "titles/larch/tasks/scheduler.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }

constexpr int32_t kDocking = 72, kCarrier = 76;

// A group from a template at (x, y), its other records taken.
void Place(int32_t lead, const LarchObject& t, uint8_t x, uint8_t y) {
  larch_copy_object(t, Rec(lead));
  Rec(lead).x = x;
  Rec(lead).y = y;
  // A lead at (100, 200) puts the other three at (116, 200), (100, 184) and (116, 184).
  for (int32_t k = 1; k < 4; ++k) {
    LarchObject& r = Rec(lead + k);
    r.x = uint8_t(x + 16 * (k & 1));
    r.y = uint8_t(k < 2 ? y : y - 16);
    r.state = 1;
  }
}

// The pass steps a group on its lead's state alone, so clearing that one state stops the whole
// group.
void Free(int32_t lead) {
  Rec(lead).state = 0;
  for (int32_t k = 0; k < 4; ++k) Rec(lead + k).x = 0;
}

void HideShip() {
  for (const int32_t i : {16, 17, 88, 89, 90, 91, 92, 93}) Rec(i).x = 0;
}

void ClearShots() { larch_clear_object_records(kShotFirst, 2 * kShotPairs); }

}  // namespace

void larch_object_pass() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
    if (w.objects[i].state != 0) larch_step_small(w.objects[i]);
  }
  // Group 72 is stepped before 76, so a docking group begun by the carrier takes its first step in
  // the next pass.
  for (int32_t g = kGroupFirst; g <= kCarrier; g += 4) {
    if (w.objects[g].state != 0) larch_step_group(w.objects[g]);
  }
  for (int32_t i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) {
    if (w.objects[i].state != 0) larch_step_small(w.objects[i]);
  }
  larch_ship_keep_position();
  // A pass that finished within the frame of the last one waits a frame.
  if (w.frame_late != 0) co_task_wait(1);
  // Set again after the wait, so the next pass waits too unless this has gone to 0 in between.
  w.frame_late = 240;
}

void larch_ship_hit() {
  LarchWork& w = W();
  CountPlayerDamage();
  for (const int32_t i : {16, 17, 88, 89, 90, 91}) Rec(i).pattern = 0;
  // Taken before the ship record is moved to (120, 255) below, so that records 88 and 89 keep the
  // place of the hit.
  Rec(88).x = Rec(16).x, Rec(88).y = Rec(16).y;
  Rec(89).x = Rec(17).x, Rec(89).y = Rec(17).y;
  LarchObject& ship = Rec(kShip);
  ship.x = 120;
  ship.y = 255;
  ship.body_half_h = 1;
  larch_ship_death_start();
  larch_sound_silence();
  larch_sound_play(9);
  ship.state = kStateExploding;
  for (int32_t s = kShotFirst; s < kShotFirst + 2 * kShotPairs; ++s) {
    w.objects[s].x = 0;
    w.objects[s].state = 0;
  }
}

void larch_call_carrier() {
  LarchWork& w = W();
  larch_sound_play(18);
  const uint8_t x = Rec(kShip).x;
  // A ship at x 100 gets its carrier at 140, one at 150 gets it at 110; with the split at 112
  // neither sum leaves the byte's range.
  Place(kCarrier, kLarchCarrierTemplate, uint8_t(x < 112 ? x + 40 : x - 40), kLarchCarrierTemplate.y);
  Rec(kCarrier).state = 1;
  w.shield = 0;
}

int32_t larch_carrier_check(LarchObject& carrier) {
  // With the ship at y 100, docking starts once carrier.y is 85 or more. The count set here keeps
  // later calls from starting it again while it is not 0.
  if (uint8_t(Rec(kShip).y - 16) < carrier.y && carrier.counter_a == 0) {
    carrier.counter_a = 119;
    larch_dock_begin();
  }
  return larch_group_goto(carrier, &kLarchCarrierProgram);
}

void larch_dock_begin() {
  const LarchObject& ship = Rec(kShip);
  Place(kDocking, kLarchDockingTemplate, ship.x, ship.y);
  if (ship.x >= 112) {
    Rec(kDocking).program = &kLarchDockingMirroredProgram;
    Rec(kDocking).flags |= 0x10;
  }
  Rec(kCarrier).state = 1;
  // Comes last, since the placement and the side test above read the x that this zeroes.
  HideShip();
}

int32_t larch_dock_end(LarchObject& docking) {
  LarchWork& w = W();
  w.shield = 3;
  LarchObject& ship = Rec(kShip);
  // The position is copied before Free zeroes the docking group's x.
  ship.x = docking.x;
  ship.y = docking.y;
  larch_ship_shield_form();
  Free(kDocking);
  Free(kCarrier);
  return kLarchRoutineReturned;
}

void larch_shield_break() {
  LarchWork& w = W();
  larch_sound_play(17);
  const uint8_t x = Rec(kShip).x, y = Rec(kShip).y;
  Place(kDocking, kLarchUndockingTemplate, x, y);
  Place(kCarrier, kLarchShieldPiecesTemplate, x, y);
  HideShip();
  // larch_undock_end sets this back to 0 when the ship returns.
  w.control_lock = 204;
  w.invulnerable = 120;
  ClearShots();
}

int32_t larch_undock_end(LarchObject& undocking) {
  LarchWork& w = W();
  ClearShots();
  w.control_lock = 0;
  Rec(kShip).x = undocking.x;
  Rec(17).x = uint8_t(undocking.x + 16);
  Rec(kShip).y = Rec(17).y = undocking.y;
  return larch_group_goto(undocking, &kLarchEndProgram);
}
