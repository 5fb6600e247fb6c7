// The bonus stages' lists, the stage-14 frame hook and the large target of
// stage 12: its zones worn down by the hit code, its damage machine over
// sixteen pictures to the final break, its four parts, and the fighters
// standing on it carried by its shakes.
#include <array>
#include <cstring>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/random.h"

// The views below lay an area struct over the record's own bytes, so a struct that outgrew
// routine_area would write into the fields after it. These checks stop the build instead. A record
// can hold one of the three areas at a time, since they share the same storage.
static_assert(sizeof(TargetArea) <= sizeof(WorkRecord::routine_area));
static_assert(sizeof(RollingArea) <= sizeof(WorkRecord::routine_area));
static_assert(sizeof(StackArea) <= sizeof(WorkRecord::routine_area));

TargetArea& target_area(WorkRecord* w) { return *reinterpret_cast<TargetArea*>(w->routine_area); }
RollingArea& rolling_area(WorkRecord* w) { return *reinterpret_cast<RollingArea*>(w->routine_area); }
StackArea& stack_area(WorkRecord* w) { return *reinterpret_cast<StackArea*>(w->routine_area); }
// Joins two words into one 16-bit value, word 0 in the low byte and word 1 shifted up by eight:
// 0x34 and 0x12 give 0x1234.
uint16_t rolling_released(const WorkRecord* w) { return uint16_t(w->private_words[0] | w->private_words[1] << 8); }

// These three are other names for shared effect_state fields, not storage of their own, so a write
// here is seen by whatever else uses shake_off, sequence_counter or sign_restart.
uint8_t& target_wrecked() { return effect_state.shake_off; }
int8_t& objects_left() { return effect_state.sequence_counter; }
uint8_t& bounce_signal() { return effect_state.sign_restart; }

// Drawn with rand8() & 15, so the table must keep 16 entries. Five of them are 3, six are 4 and
// five are 5. A zone counts as broken below 0, so one worn down to exactly 0 is still whole.
const int8_t kTargetHitCounts[16] = {3, 5, 4, 5, 3, 4, 5, 4, 4, 4, 5, 3, 4, 3, 5, 3};

namespace {

// ---- The lists -------------------------------------------------------------------------------

constexpr SpawnRecord Rec(uint8_t pool, uint8_t kind, uint8_t routine, int8_t variant, int16_t x, int16_t y) {
  return {pool, kind, routine, 0, 0, variant, 0, x, y};
}
// The last record of a list carries kSpawnEnd in its kind, here the only one. A record added to a
// list goes before the flagged one, or the flag has to move with the end.
constexpr SpawnRecord kStage12[] = {Rec(kSpawnGeneral, kSpawnEnd | 0, 6, 0, 448, 48)};
constexpr SpawnRecord kStage13[] = {
    Rec(kSpawnEffect, 0, 182, 0, 0, 0),   Rec(kSpawnEffect, 1, 22, 0, 552, 192), Rec(kSpawnEffect, 0, 22, 0, 344, 192),
    Rec(kSpawnEffect, 4, 22, 0, 584, 160), Rec(kSpawnEffect, 3, 22, 3, 0, 0),    Rec(kSpawnEffect, 3, 22, 2, 0, 0),
    Rec(kSpawnEffect, 3, 22, 1, 0, 0),    Rec(kSpawnEffect, kSpawnEnd | 3, 22, 0, 0, 0)};
constexpr SpawnRecord kStage14[] = {Rec(kSpawnEffect, 1, 167, 0, 264, 232),
                                    Rec(kSpawnEffect, kSpawnEnd | 0, 166, 0, 8, 232)};

// ---- Row 167 -------------------------------------------------------------------------------

void HookSetUp() {
  WorkRecord* w = eff::Current();
  ++w->routine0;
  if (const SlotFrame* f = decor_slot(25, 0, DecorAnim::kA)) anim_set_obj(f, w);
}
void HookRun() {
  WorkRecord* w = eff::Current();
  // The fighter run last is the one cur_work still names (none before the
  // fighters' first run).
  if (cur_work() != nullptr) plr_screen_clamp();
  plr_object_latches(player_works[0]);
  plr_object_latches(player_works[1]);
  anim_step_obj(w);
}

// ---- The large target ------------------------------------------------------------------------

constexpr int kParts = 4;
constexpr uint8_t kTargetRoutine = 6;
constexpr int16_t kFinalScroll = 752, kFinalDrop = 24;
constexpr uint8_t kFinalBreaks = 14;
constexpr int32_t kFinalSound = 49;
constexpr int16_t kSparksRise = 60;

// Each zone's live counter sits in box_vitality, and its last noted value in the target's area.
// Zone 0 is A and zone 1 is B.
int16_t& Hits(WorkRecord* t, int zone) { return t->box_vitality[zone]; }
int16_t& Seen(WorkRecord* t, int zone) { return zone == 0 ? target_area(t).hits_a_seen : target_area(t).hits_b_seen; }

// A zone's test: broken when its counter is below 0; otherwise a hit that
// left it whole is noted.
bool Broken(WorkRecord* t, int zone) {
  if (Hits(t, zone) < 0) return true;
  if (Hits(t, zone) != Seen(t, zone)) Seen(t, zone) = Hits(t, zone);
  return false;
}
// Sets the counter and its noted value together, so the new count is not taken for a hit on the
// next test.
void Refill(WorkRecord* t, int zone) { Hits(t, zone) = Seen(t, zone) = kTargetHitCounts[rand8() & 15]; }

// The owner field serves as a forward link here: the target points to its first part, each part to
// the next, and the last to null.
WorkRecord* Part(const WorkRecord* w) { return w->owner.get(); }

// Walks the chain and puts the parts on the target's place. Without `all` it stops before the
// fourth part, which gets its place when DrawTarget runs later in the frame.
void Follow(WorkRecord* t, bool all) {
  int k = 1;
  for (WorkRecord* p = Part(t); p != nullptr && k <= kParts; p = Part(p), ++k) {
    if (k == kParts && !all) break;
    p->set_x_int(t->x_int());
    p->set_y_int(t->y_int());
  }
}

void TargetSetUp(WorkRecord* t) {
  ++t->routine0;
  t->sprite_bank = 2;
  TargetArea& a = target_area(t);
  // The area is cleared before the Refill calls below, because they store the noted counts in it.
  a = TargetArea{};
  t->box_vitality[0] = t->box_vitality[1] = 0;
  t->last_hit_id[0] = t->last_hit_id[1] = t->shot_last_hit_id[0] = t->shot_last_hit_id[1] = 0;
  t->routine1 = t->routine2 = t->routine3 = 0;
  target_wrecked() = 0;
  t->char_tables[kBoxBody1] = &kTargetZoneA[0][0];
  t->char_tables[kBoxBody2] = &kTargetZoneB[0][0];
  Refill(t, 0);
  Refill(t, 1);
  // The parts, each linked from the one before; a pool that runs out ends
  // the chain there.
  WorkRecord* last = t;
  // The link is ended before any part is allocated, so the chain is valid even when the first
  // allocation fails.
  last->owner = nullptr;
  for (int k = 0; k < kParts; ++k) {
    WorkRecord* p = obj_alloc16();
    if (p == nullptr) break;
    p->active = 1;
    p->routine_no = kTargetRoutine;
    // A part shares the target's routine number. Its nonzero kind makes bonus_target_run return at
    // once, so it never runs a set-up or a damage machine of its own.
    p->kind = 1;
    p->sprite_bank = 2;
    p->owner = nullptr;
    last->owner = p;
    last = p;
  }
}

void Shake(uint8_t type) {
  if (WorkRecord* s = eff::Spawn(kEffShake)) s->kind = type;
}

// A rider event: `riders` takes the row's value, then the shake.
void Riders(WorkRecord* t, uint8_t riders, uint8_t shake) {
  // The new rider bits are stored whether or not a shake can be spawned, so a full pool loses the
  // shake but not the state.
  target_area(t).riders = riders;
  Shake(shake);
}

bool Stands(int side) { return target_contact(player_works[side]) != 0; }

// With one side playing, the stored bit is compared with the contact now: stepping on gives shake
// 2, stepping off shake 5, and no change gives nothing.
void RiderOne(WorkRecord* t, int side) {
  const uint8_t bit = uint8_t(1 << side);
  if (target_area(t).riders & bit) {
    if (!Stands(side)) Riders(t, 0, 5);
  } else if (Stands(side)) {
    Riders(t, bit, 2);
  }
}

// Handles one change a frame when both sides play. Shake 2 is the first fighter on, 3 the second
// on, 4 one of two off, 5 the last off and 6 both off together. If both land in the same frame,
// riders goes 0 to 1 with shake 2, then 1 to 3 with shake 3 on the next frame.
void RiderBoth(WorkRecord* t) {
  switch (target_area(t).riders & 3) {
    case 0:
      if (Stands(0)) Riders(t, 1, 2);
      else if (Stands(1)) Riders(t, 2, 2);
      return;
    case 1:
      if (Stands(1)) Riders(t, 3, 3);
      else if (!Stands(0)) Riders(t, 0, 5);
      return;
    case 2:
      if (Stands(0)) Riders(t, 3, 3);
      else if (!Stands(1)) Riders(t, 0, 5);
      return;
    default:
      if (Stands(0)) {
        if (!Stands(1)) Riders(t, 1, 4);
      } else if (Stands(1)) {
        Riders(t, 2, 4);
      } else {
        Riders(t, 0, 6);
      }
      return;
  }
}

void ApplyShake(WorkRecord* t) {
  const int16_t dx = effect_state.shake_x, dy = effect_state.shake_y;
  // The offsets are taken and cleared, so each one moves the target once. Vertical offsets are
  // subtracted: a shake_y of 3 takes y from 48 to 45.
  effect_state.shake_x = effect_state.shake_y = 0;
  t->set_x_int(t->x_int() + dx);
  t->set_y_int(t->y_int() - dy);
  Follow(t, false);
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    // Only an active fighter with its rider bit set and air_state 0 is carried. The bits are those
    // of the frame before, as TargetRun applies the shake before it looks at the riders.
    if (p.work.active == 0 || (target_area(t).riders >> side & 1) == 0 || p.air_state != 0) continue;
    p.work.set_x_int(p.work.x_int() + dx);
    p.work.set_y_int(p.work.y_int() - dy);
  }
}

void FinalBreak(WorkRecord* t) {
  // Step 10 is past the range DamagePhase1 handles, so the final break cannot happen twice.
  t->routine2 = 10;
  bg_layers[1].scroll_x = kFinalScroll;
  t->set_y_int(t->y_int() - kFinalDrop);
  Follow(t, true);
  round_once_banner();
  t->break_count = kFinalBreaks;
  t->sub_routine = int8_t(kFinalBreaks);
  eff_subtype_run(0);
  snd_request(t, kFinalSound, 0);
  round_state.stage_cleared = 1;
  round_end.bonus_done = 1;
}

// A zone-A break in sub-steps 0 and 1: the next sub-step, the next picture.
bool ZoneABreak(WorkRecord* t, uint8_t sub) {
  // Zone A has two breaks in phase 0, at sub-steps 0 and 1. At sub-step 2 this returns false
  // without testing the counter.
  if (sub > 1 || !Broken(t, 0)) return false;
  t->routine3 = uint8_t(sub + 1);
  ++target_area(t).damage_step;
  return true;
}

void DamagePhase0(WorkRecord* t) {
  TargetArea& a = target_area(t);
  // Taken before ZoneABreak can advance routine3, so the tests below go by the sub-step the frame
  // began with.
  const uint8_t sub = t->routine3;
  if (t->routine2 == 0) {
    // Zone A stays broken after its second break, until zone B's.
    if (ZoneABreak(t, sub) && sub == 0) Refill(t, 0);
    if (Broken(t, 1)) {
      t->routine2 = 1;
      // The base and the step add up to the picture. Breaks in the order A, B, A show pictures 1,
      // 4 (step 1, base 3) and 5. The next break of either zone starts phase 1 at step 6, base 0.
      a.damage_base = 3;
      if (sub == 2) {
        Refill(t, 0);
        Refill(t, 1);
      }
    }
    return;
  }
  if (ZoneABreak(t, sub)) {
    Refill(t, 0);
    if (sub == 1) Refill(t, 1);
  } else if (sub == 2 && (Broken(t, 0) || Broken(t, 1))) {
    t->routine1 = 1;
    t->routine2 = t->routine3 = 0;
    a.damage_base = 0;
    a.damage_step = 6;
    // Zone A alone is refilled, because phase 1 no longer tests zone B.
    Refill(t, 0);
  }
}

void DamagePhase1(WorkRecord* t) {
  TargetArea& a = target_area(t);
  // Nine breaks take damage_step from 6 to 15, and the ninth sets the wrecked flag. The tenth
  // finds routine2 at 9 and goes to FinalBreak, which leaves the picture at 15.
  if (t->routine2 > 9 || !Broken(t, 0)) return;
  if (t->routine2 == 9) {
    FinalBreak(t);
    return;
  }
  ++t->routine2;
  if (++a.damage_step == 15) target_wrecked() = 1;
  Refill(t, 0);
}

void DrawTarget(WorkRecord* t) {
  const TargetArea& a = target_area(t);
  // The mask keeps the number within the sixteen pictures. The target draws layer 0 of the picture
  // and part k layer k.
  const int picture = (a.damage_step + a.damage_base) & 15;
  anim_set_at(t, target_frame(0, picture));
  obj_cull_draw(t);
  int k = 1;
  for (WorkRecord* p = Part(t); p != nullptr && k <= kParts; p = Part(p), ++k) {
    anim_set_at(p, target_frame(k, picture));
    p->set_x_int(t->x_int());
    p->set_y_int(t->y_int());
    obj_cull_draw(p);
  }
}

void TargetRun(WorkRecord* t) {
  ApplyShake(t);
  switch (game_state.sides_playing & 3) {
    case 1: RiderOne(t, 0); break;
    case 2: RiderOne(t, 1); break;
    case 3: RiderBoth(t); break;
    default: break;
  }
  // The hit code's sparks fly from the target's place.
  effect_state.spawn_x = t->x_int();
  effect_state.spawn_y = int16_t(t->y_int() + kSparksRise);
  // The spark place and the scratch pointer are set before stage_obj_run, and the damage phase
  // comes after it, so counters changed during that call are judged and drawn in the same frame.
  Scratch().stage_work = t;
  stage_obj_run();
  if (t->routine1 == 0) DamagePhase0(t);
  else DamagePhase1(t);
  DrawTarget(t);
}

void TargetRelease(WorkRecord* t) {
  int k = 0;
  for (WorkRecord* p = t; p != nullptr && k <= kParts; ++k) {
    // The link is read before the record goes back to the pool, since a freed record's fields can
    // no longer be relied on. The count limits the walk to the target and four parts.
    WorkRecord* next = Part(p);
    obj16_free(p);
    p = next;
  }
}

}  // namespace

const SpawnRecord* bonus_spawn_list(int32_t stage) {
  switch (stage) {
    case 12: return kStage12;
    case 13: return kStage13;
    case 14: return kStage14;
    default: return nullptr;
  }
}

void* bonus12_spawn() { return obj_spawn_list(kStage12); }
void* bonus13_spawn() { return obj_spawn_list(kStage13); }
void* bonus14_spawn() { return obj_spawn_list(kStage14); }

void eff_bonus14_hook() {
  static constexpr eff::Step kStates[] = {HookSetUp, HookRun, eff::End, eff::End};
  eff::Dispatch(kStates, eff::Current()->routine0);
}

void bonus_target_run() {
  WorkRecord* t = eff::Current();
  if (t->kind != 0) return;  // a part: its main work places and draws it
  // State 2 passes one frame without drawing, and state 3 then frees the whole chain. Parts are
  // released by the target, never by themselves.
  switch (t->routine0) {
    case 0: TargetSetUp(t); return;
    case 1: TargetRun(t); return;
    case 2: ++t->routine0; return;
    case 3: TargetRelease(t); return;
    default: eff::BadRoutine(t, "target state", t->routine0, obj16_free); return;
  }
}
