/*
 * Settles what happens when a shot or the ship meets the object being stepped. The steppers in
 * motion.cpp make an object current and move it, then call the shot and touch tests, which look it
 * up there. A hit takes one from its count; at zero it scores, gets flags that stop further tests
 * and is pointed at its death program, which the stepper then runs. A touched item goes to
 * larch_collect_item instead.
 */
#include "titles/larch/objects/hits.h"

#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/shield.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"


const uint8_t kLarchScores[16][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 0, 0, 3, 0},
    {0, 0, 0, 0, 0, 0, 4, 0}, {0, 0, 0, 0, 0, 0, 5, 0}, {0, 0, 0, 0, 0, 0, 8, 0}, {0, 0, 0, 0, 0, 1, 0, 0},
    {0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 2, 0, 0}, {0, 0, 0, 0, 1, 5, 0, 0}, {0, 0, 0, 0, 2, 0, 0, 0},
    {0, 0, 0, 0, 2, 5, 0, 0}, {0, 0, 0, 0, 3, 0, 0, 0}, {0, 0, 0, 0, 4, 0, 0, 0}, {0, 0, 0, 0, 8, 0, 0, 0},
};

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Ship() { return W().objects[kShip]; }

uint8_t Diff(int32_t a, int32_t b) { return uint8_t(a > b ? a - b : b - a); }

// Leaving kStateActive spends the shot: both shot tests ignore it from then on, so it can't hit a
// second object.
void Burst(LarchObject& shot) {
  shot.state = kStateExploding;
  shot.body_half_h = 16;
  shot.pattern = 187;
}

// A null step makes the stepper fetch the program's first step, and a timer of 1 reaches 0 at the
// object's next step, so the death begins there.
void StartDeath(LarchObject& o) {
  o.program = o.death_program;
  o.step = nullptr;
  o.step_timer = 1;
}

bool Unlocked(int32_t kind) { return IsUnlockableOn(kind); }

// Call with shield above 0; from 0 the count would wrap to 255.
void ShieldPointLost() {
  LarchWork& w = W();
  w.shield = uint8_t(w.shield - 1);
  if (w.shield == 0) larch_shield_break();
}


// Holds the calling task until the shield is nonzero. The item's record is freed first, then shots
// are cleared and small objects play out their deaths before the carrier is called.
void ShieldCall(LarchObject& item) {
  LarchWork& w = W();
  item.x = 0;
  item.state = 0;
  larch_clear_object_records(kShotFirst, 2 * kShotPairs);
  for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
    if (w.objects[i].state != 0) StartDeath(w.objects[i]);
  }
  for (int32_t i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) {
    LarchObject& o = w.objects[i];
    if (o.state == 112) {
      o.x = 0;
      o.state = 0;
    }
  }
  for (int32_t n = 0; n < 20; ++n) {
    for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
      if (w.objects[i].state != 0) larch_step_small(w.objects[i]);
    }
    co_task_wait(1);
    co_task_wait(1);
  }
  larch_call_carrier();
  while (w.shield == 0) {
    for (const int32_t g : {72, 76}) {
      if (w.objects[g].state != 0) larch_step_group(w.objects[g]);
    }
    co_task_wait(1);
  }
}

}  // namespace

void larch_sound_crash() {
  const uint8_t tune = W().player.tune;
  larch_sound_play(tune == 'N' || tune == 'n' ? 26 : tune == 'i' ? 25 : 24);
}

void larch_shot_hits_small(LarchObject& shot) {
  LarchObject& o = *larch_current_small();
  if (shot.state != kStateActive) return;
  if (Diff(o.y, shot.y) >= o.shot_half_h || Diff(o.x, shot.x) >= o.shot_half_w || larch_in_band(o)) return;
  if (o.kind == 17) larch_sound_play(7);
  Burst(shot);
  o.hits = uint8_t(o.hits - 1);
  if (o.hits == 0) larch_destroy_small();
}

void larch_shot_hits_group(LarchObject& shot) {
  LarchObject& o = *larch_current_group();
  if (shot.state != kStateActive) return;
  // The lead is the block's upper left record, with partners 16 to the right and 16 lower, so x +
  // 8 and y - 8 give the block's middle.
  if (Diff(shot.y, uint8_t(o.y - 8)) >= o.shot_half_h || Diff(shot.x, uint8_t(o.x + 8)) >= o.shot_half_w) return;
  if (larch_in_band(o) || larch_in_band(*(&o + 2)) || o.state != kStateActive) return;
  Burst(shot);
  o.hits = uint8_t(o.hits - 1);
  if (o.hits == 0) larch_destroy_group();
}

void larch_destroy_small() {
  LarchObject& o = *larch_current_small();
  larch_add_score(o);
  if (Unlocked(0)) {
    const bool twice = o.kind == 17 || o.kind == 69 || o.kind == 114 || o.kind == 127 || (o.kind == 16 && o.flags == 2);
    if (twice) larch_add_score(o);
  }
  // Flag 1 ends the shot loop and flag 2 bars the touch test, so a dying object isn't scored again
  // by another shot or by contact.
  o.flags |= 3;
  StartDeath(o);
}

void larch_destroy_group() {
  LarchWork& w = W();
  LarchObject& o = *larch_current_group();
  if (larch_kind_class(o.kind) != 0x6) {
    larch_add_score(o);
    if (Unlocked(0)) larch_add_score(o);
  } else if (o.counter_a == 1) {
    // The boss's last life: the playfield clears and the spawning stops.
    larch_sound_play(22);
    larch_draw_stock_icons();
    w.invulnerable = 30;
    larch_clear_playfield();
    for (const int32_t slot : {2, 3, 4}) co_task_kill(slot);
  }
  larch_group_start_death();
}

void larch_clear_playfield() {
  LarchWork& w = W();
  for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
    if (w.objects[i].state != 0) StartDeath(w.objects[i]);
  }
  for (int32_t i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) {
    LarchObject& o = w.objects[i];
    if (o.state != 0 && larch_kind_class(o.kind) != 0x1) StartDeath(o);
  }
  // Groups are just marked, because larch_group_start_death works on the current group;
  // larch_step_group finds the mark at the group's next step. The loop stops short of kBossGroup,
  // so the boss is spared.
  for (int32_t g = kGroupFirst; g < kBossGroup; g += 4) {
    if (w.objects[g].state != 0) w.objects[g].flags |= 0x40;
  }
}

void larch_group_start_death() {
  LarchObject& o = *larch_current_group();
  // The mark must go, or larch_step_group would restart the death at each step and the program
  // would never run.
  o.flags = uint8_t((o.flags | 3) & ~0x40);
  StartDeath(o);
}

void larch_touch_small() {
  LarchWork& w = W();
  LarchObject& o = *larch_current_small();
  const LarchObject& ship = Ship();
  // With a shield up, non-items get a fixed 10 by 14 box. Without one, kind 17 gets a zero box,
  // which no distance is under, so it can't touch the ship.
  if (w.shield > 0 && o.item_type == 0) {
    o.body_half_w = 10;
    o.body_half_h = 14;
  } else if (w.shield == 0 && o.kind == 17) {
    o.body_half_w = 0;
    o.body_half_h = 0;
  }
  if (Diff(uint8_t(ship.y - 8), o.y) >= o.body_half_h || Diff(uint8_t(ship.x + 8), o.x) >= o.body_half_w) return;
  if (ship.state != kStateActive) return;
  if (o.item_type != 0) {
    larch_collect_item();
    return;
  }
  o.death_program = &kLarchCrashProgram;
  o.step_timer = 1;
  if (w.shield > 0) {
    ShieldPointLost();
  } else {
    larch_ship_hit();
  }
  larch_destroy_small();
}

void larch_touch_group() {
  LarchWork& w = W();
  LarchObject& o = *larch_current_group();
  const LarchObject& ship = Ship();
  if (Diff(ship.y, o.y) >= o.body_half_h || Diff(ship.x, o.x) >= o.body_half_w || larch_in_band(o)) return;
  if (ship.state != kStateActive) return;
  if (w.shield > 0) {
    ShieldPointLost();
    // Under a shield, contact destroys a group whatever hits it has left, unless counter_a is 0;
    // without one the group flies on.
    if (o.counter_a != 0) larch_destroy_group();
  } else {
    larch_ship_hit();
  }
}

void larch_collect_item() {
  LarchWork& w = W();
  LarchObject& o = *larch_current_small();
  LarchPlayerRecord& p = w.player;
  if (o.kind == 18) {
    larch_sound_play(29);
  } else {
    larch_sound_crash();
  }
  switch (o.item_type) {
    case 1: ++p.power_b; break;
    case 2: ++p.power_a; break;
    case 4: ++p.power_speed; break;
    // No larch_destroy_small here: the item's record is already free, and the stepping inside
    // ShieldCall may have changed the current small object.
    case 8: ShieldCall(o); return;
    case 16: larch_clear_playfield(); break;
    case 32:
      if (!Unlocked(11)) {
        for (uint8_t* power : {&p.power_speed, &p.power_a, &p.power_b}) {
          if (*power > 0) --*power;
        }
      }
      break;
    case 64: ++p.lives; break;
    default: larch_destroy_small(); return;
  }
  if (o.item_type != 16) larch_draw_status_icons();
  larch_destroy_small();
}

void larch_add_score(const LarchObject& obj) {
  LarchWork& w = W();
  if (w.in_play == 0) return;
  uint8_t* score = w.scores[0];
  // A score_index of 72 gives row 9, the digits 1 2 0 0; the mask keeps the row within the 16.
  // Both pointers name the lowest digit.
  larch_bcd_add8(score + 7, kLarchScores[(obj.score_index / 8) & 15] + 7);
  larch_draw_p1_score();
  static constexpr uint8_t kMark[8] = {0, 0, 0, 7, 0, 0, 0, 0};
  if (larch_bcd_compare8(kMark, score) != 0) larch_settings[larchset::kMusicVariant] |= 0x80;
  if (larch_bcd_compare8(w.top_score, score) != 0) {
    for (int32_t d = 0; d < kScoreDigits; ++d) w.top_score[d] = score[d];
    larch_draw_top_score(0);
  }
  const uint8_t* next = w.player.next_extend;
  // One ship at most per award: next_extend moves on by one 8-digit entry, so a score past two
  // entries gets its second ship at the next award.
  if (next != nullptr && larch_bcd_compare8(next, score) != 0 && !larch_extend_is_stop(next)) {
    ++w.player.lives;
    larch_draw_status_icons();
    larch_sound_play(30);
    w.player.next_extend = next + 8;
  }
}
