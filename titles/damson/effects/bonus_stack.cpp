// Bonus stage 14's stacked objects and their flames: a pyramid of six that
// take their hits in place, fall when a support falls or breaks, bounce,
// land on the floor or on each other and push each other aside; four carry
// a flame that flares and dies down on a cycle.
#include <cstdlib>

#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/random.h"

namespace {

// Stands each object on up to two others and lets it rest, fall or be destroyed, with routine1 (0,
// 1, 2) as that state and routine2 as the step inside it. A resting object watches its supports'
// routine1, so one that falls or breaks brings down those above it in turn. A fall moves and
// collides in one frame and resolves its landing in the next. Flames are works of their own:
// sequence_works holds them at 0-3 and the objects at 4-9 by kind, and each owner reaches its
// flame through its StackArea.
constexpr int kObjects = 6, kFirstObject = 4, kFlames = 4;
constexpr uint8_t kNoSupport = 255, kFlameRoutine = 4;
struct Layout {
  int16_t x, y;
  uint8_t support_a, support_b, ready, flame;
};
// Breaking kind 4 drops 1 and 2, whose fall drops 0; kinds 3 and 5 hold nothing up until something
// lands on them. The last number is the flame's, counted from 1, with 0 for none.
constexpr Layout kLayout[kObjects] = {{448, 184, 1, 2, 1, 0},          {416, 112, kNoSupport, 4, 1, 1},
                                      {480, 112, 4, kNoSupport, 1, 2}, {384, 40, kNoSupport, kNoSupport, 1, 3},
                                      {448, 40, kNoSupport, kNoSupport, 1, 0}, {512, 40, kNoSupport, kNoSupport, 1, 4}};
constexpr uint8_t kStackHitPoints[16] = {0, 0, 0, 1, 1, 2, 2, 2, 0, 0, 1, 1, 1, 1, 2, 2};
constexpr int16_t kScatter[16] = {-32, -16, -16, 0, 0, 16, 16, 32, -32, -32, -16, 0, 0, 16, 32, 32};
constexpr int8_t kFlameSizes[20] = {1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 1, -1, -1};
constexpr int16_t kFlameWaits[16] = {100, 120, 140, 120, 100, 120, 140, 100, 100, 120, 140, 120, 140, 120, 140, 100};
constexpr int16_t kFloor = 40, kLevel = 72, kHalfWidth = 58, kSideContact = 35, kFlameRise = 64;
constexpr int16_t kLeftClamp = 286, kLeftPut = 285, kRightClamp = 610, kRightPut = 611, kFlameSide = 448;
constexpr int16_t kFallSpeed = 1536, kFallGravity = 48, kKnockSpeed = 1024, kNudge = 128, kBounceSpeed = 512;
constexpr int16_t kSettleSpeed = -1280;
constexpr uint8_t kBounces = 5, kHitStop = 10;
constexpr int32_t kObjectSound = 59;

WorkRecord* Entry(int i) { return effect_state.sequence_works[i].get(); }
WorkRecord* ObjectOfKind(uint8_t kind) { return kind < kObjects ? Entry(kFirstObject + kind) : nullptr; }

void Sound(WorkRecord* w) { snd_request(w, kObjectSound, 0); }

// The floor level (y 40) gives layer 1; y 112 (level 1) and y 184 (level 2, taken as 1) give layer
// 0.
void DepthLayer(WorkRecord* w) {
  int32_t level = (w->y_int() - kFloor) / kLevel;
  if (level == 2) level = 1;
  w->layer = uint8_t((level ^ 1) & 1);
}

void NewHitPoints(WorkRecord* w) { w->vitality = stack_area(w).vitality_shown = kStackHitPoints[rand8() & 15]; }

void PlaceFlame(WorkRecord* w) {
  if (stack_area(w).has_flame == 0) return;
  if (WorkRecord* f = stack_area(w).flame.get()) {
    f->set_x_int(w->x_int());
    f->set_y_int(w->y_int() + kFlameRise);
  }
}

// The zeroed routine0 sends the flame through FlameSetUp on its own run. PlaceFlame comes last
// because it reads has_flame and the link set just before it.
void AttachFlame(WorkRecord* w, uint8_t n) {
  WorkRecord* f = Entry(n - 1);
  if (f == nullptr) return;
  f->active = 1;
  f->routine_no = kFlameRoutine;
  f->owner = w;
  f->sprite_bank = 2;
  f->routine0 = f->routine1 = f->routine2 = 0;
  stack_area(w).flame = f;
  stack_area(w).has_flame = 1;
  PlaceFlame(w);
}

// State 2 makes the flame free itself on its next run. The link stays set, so has_flame must be
// tested before it is used.
void DetachFlame(WorkRecord* w) {
  StackArea& a = stack_area(w);
  if (a.has_flame == 0) return;
  if (WorkRecord* f = a.flame.get()) f->routine0 = 2;
  a.has_flame = 0;
}

void SetUp(WorkRecord* w) {
  if (w->kind >= kObjects) {
    eff::BadRoutine(w, "stacked object kind", w->kind, obj16_free);
    return;
  }
  w->routine0 = 1;
  w->routine2 = 0;
  NewHitPoints(w);
  w->sprite_bank = 2;
  w->char_tables[kBoxBody1] = &kStackBody[0][0];
  w->char_tables[kBoxAttack] = &kStackAttack[0][0];
  w->camera = 0;
  w->facing = w->sub_index;
  anim_set_at(w, stack_frame());
  const Layout& l = kLayout[w->kind];
  w->set_x_int(l.x);
  w->set_y_int(l.y);
  StackArea& a = stack_area(w);
  // A support byte above 5 names none.
  a.support_a = ObjectOfKind(l.support_a);
  a.support_b = ObjectOfKind(l.support_b);
  a.ready = l.ready;
  if (a.ready != 0) {
    anim_step_at(w);
    w->routine2 = 1;
  }
  if (l.flame >= 1 && l.flame <= kFlames) AttachFlame(w, l.flame);
  DepthLayer(w);
  obj_cull_draw(w);
}

// 1 a hit, 0 nothing, -1 destroyed.
int TakeHits(WorkRecord* w) {
  StackArea& a = stack_area(w);
  const int16_t v = w->vitality;
  if (v >= 0 && v == a.vitality_shown) return 0;
  // As time runs out a hit is undone: the shown value is put back and only the sound remains.
  if ((round_state.clock == 0 && round_state.clock_sub == 1) || round_state.time_over != 0) {
    w->vitality = a.vitality_shown;
    Sound(w);
    return 0;
  }
  if (v >= 0) {
    w->hit_stop = kHitStop;
    a.vitality_shown = v;
    w->facing = w->reaction_facing ^ 1;
    Sound(w);
    return 1;
  }
  WorkRecord* f = a.flame.get();
  if (a.has_flame != 0 && f != nullptr && f->routine1 != 0) {
    // The split pieces fly from the flame the object's owner link names
    // for the spawn.
    const pf::Ptr32<WorkRecord> owner = w->owner;
    w->owner = f;
    eff_spawn_from_owner();
    w->owner = owner;
  }
  // Each damage picture has its own hit points: going below 0 draws new ones and steps to the next
  // picture. The third time reaches the one marked 0x100 in its attribute, which returns -1.
  NewHitPoints(w);
  anim_step_at(w);
  w->facing = w->reaction_facing ^ 1;
  Sound(w);
  return (w->frame_attr & 0xFF00) != 0 ? -1 : 1;
}

void StartFalling(WorkRecord* w, int16_t vx) {
  StackArea& a = stack_area(w);
  a.bounces_left = kBounces;
  w->routine1 = 1;
  w->routine2 = 0;
  a.support_a = a.support_b = nullptr;
  w->vx = vx;
  w->vy = kFallSpeed;
  w->ax = 0;
  w->ay = kFallGravity;
  // One random byte serves both speeds: bits 1-4 pick the x scatter, bits 5-7 the y scatter from
  // the table's first eight. 0x4C gives 16 and -16, so a vx of 128 becomes 144 and vy becomes
  // 1520.
  const uint8_t r = rand8();
  w->vx = int16_t(w->vx + kScatter[(r >> 1) & 15]);
  w->vy = int16_t(w->vy + kScatter[(r >> 5) & 7]);
}

// A destroyed support (2) lets go of the object just as a falling one (1) does.
bool Falls(const WorkRecord* s) { return s != nullptr && s->routine1 != 0; }

void WatchSupports(WorkRecord* w) {
  const StackArea& a = stack_area(w);
  if (Falls(a.support_a.get()) || Falls(a.support_b.get())) StartFalling(w, kNudge);
}

bool Others(const WorkRecord* w, const WorkRecord* o) { return o != nullptr && o != w && o->active != 0; }

enum : uint8_t { kUnder = 1, kOnTop = 2, kRight = 4, kLeft = 8 };

// Moves a falling object clear of the ones it overlaps, measuring each from the place already
// corrected. At y 100 over one at y 40, dy is -60, beyond 35, so it goes to y 112 with kOnTop; a
// smaller dy puts it 58 aside and reverses vx. Objects in motion also displace it but add no flag.
uint8_t Collide(WorkRecord* w) {
  uint8_t flags = 0;
  if (w->vy >= 0) return 0;
  for (int k = kObjects - 1; k >= 0; --k) {
    const WorkRecord* o = ObjectOfKind(uint8_t(k));
    if (!Others(w, o) || o->routine1 == 2) continue;
    const int32_t dx = o->x_int() - w->x_int(), dy = o->y_int() - w->y_int();
    if (dx < -kHalfWidth || dx >= kHalfWidth || dy < -kLevel || dy >= kLevel) continue;
    uint8_t flag = 0;
    if (std::abs(dy) > kSideContact) {
      w->set_y_int(dy >= 0 ? o->y_int() - kLevel : o->y_int() + kLevel);
      flag = dy >= 0 ? kUnder : kOnTop;
    } else {
      w->set_x_int(dx >= 0 ? o->x_int() - kHalfWidth : o->x_int() + kHalfWidth);
      flag = dx >= 0 ? kRight : kLeft;
      w->vx = int16_t(-w->vx);
    }
    if (o->routine1 == 0) flags |= flag;
  }
  return flags;
}

// The supports under a landed object: true for each side found.
struct Found {
  bool right, left;
};
// The exact 72 holds because Collide has just placed the object there. At x 416 over objects at
// 384 and 448, dx is -32 and 32, one support for each side; a single object within 28 of the
// centre fills both.
Found FindSupports(WorkRecord* w) {
  StackArea& a = stack_area(w);
  a.support_a = a.support_b = nullptr;
  Found f{false, false};
  for (int k = kObjects - 1; k >= 0 && !(f.right && f.left); --k) {
    WorkRecord* o = ObjectOfKind(uint8_t(k));
    if (!Others(w, o) || o->routine1 != 0) continue;
    const int32_t dx = o->x_int() - w->x_int();
    if (w->y_int() - o->y_int() != kLevel || dx < -kHalfWidth || dx > kHalfWidth - 1) continue;
    if (dx > 28) {
      a.support_a = o;
      f.right = true;
    } else if (dx < -28) {
      a.support_b = o;
      f.left = true;
    } else {
      a.support_a = a.support_b = o;
      f.right = f.left = true;
    }
  }
  return f;
}

void Settle(WorkRecord* w) {
  w->routine1 = 0;
  w->routine2 = 1;
  w->struck = 0;
  w->vx = w->vy = w->ax = w->ay = 0;
  DepthLayer(w);
  Sound(w);
}

void Bounce(WorkRecord* w) {
  StackArea& a = stack_area(w);
  // The fifth bounce settles if even one side is supported. With no support the count is held at
  // 1, so the next bounce tests again.
  if (--a.bounces_left == 0) {
    if (a.support_a.get() != nullptr || a.support_b.get() != nullptr) {
      Settle(w);
      return;
    }
    a.bounces_left = 1;
  }
  w->routine1 = 1;
  w->routine2 = 0;
  a.support_a = a.support_b = nullptr;
  w->vy = kBounceSpeed;
  Sound(w);
}

// A bounce leaves at only 512, well under the 1280 limit, so dropping back to the same height
// settles.
void Land(WorkRecord* w) {
  if (w->vy < kSettleSpeed) Bounce(w);
  else Settle(w);
}

void FallStep(WorkRecord* w) {
  obj_move_accel_at(w);
  if (w->x_int() < kLeftClamp) w->set_x_int(kLeftPut);
  if (w->x_int() > kRightClamp) w->set_x_int(kRightPut);
  DepthLayer(w);
  // Landing on an object takes precedence over the floor. routine2 records which was met, and Step
  // acts on it in the next frame.
  if (Collide(w) & kOnTop) {
    w->routine2 = 1;
  } else if (w->y_int() < kFloor) {
    w->routine2 = 2;
    w->set_y_int(kFloor);
  }
  PlaceFlame(w);
}

void Destroyed(WorkRecord* w) {
  w->active = 0;
  DetachFlame(w);
  --objects_left();
  contact_side(w, 0) = contact_side(w, 1) = 0;
}

void Step(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      if (w->routine2 == 0) {
        if (stack_area(w).ready != 0) {
          anim_step_at(w);
          w->routine2 = 1;
        }
        return;
      }
      // Supports come before hits: StartFalling sets routine1 to 1, and a break in the same frame
      // then overrides it with 2.
      WatchSupports(w);
      if (TakeHits(w) < 0) w->routine1 = 2;
      stack_contact_both();
      break;
    case 1:
      if (w->routine2 == 0) {
        w->struck = 1;
        const int hit = TakeHits(w);
        if (hit < 0) {
          w->routine1 = 2;
          break;
        }
        // A hit in the air throws the object up again and gives back all its bounces.
        if (hit > 0) {
          stack_area(w).bounces_left = kBounces;
          w->vy = kKnockSpeed;
          w->ax = 0;
          w->vx = w->reaction_facing != 0 ? kNudge : -kNudge;
        }
        FallStep(w);
      } else if (w->routine2 == 1) {
        if (w->y_int() < kFloor) {
          w->set_y_int(kFloor);
          Land(w);
        } else {
          const Found f = FindSupports(w);
          // Support on one side is not enough to land: the object stops drifting and hops until
          // Bounce's count lets it rest.
          if (f.right && f.left) {
            Land(w);
          } else {
            w->vx = 0;
            Bounce(w);
          }
        }
      } else if (w->routine2 == 2) {
        w->set_y_int(kFloor);
        Land(w);
      } else {
        eff::BadRoutine(w, "stacked object step", w->routine2, obj16_free);
        return;
      }
      break;
    case 2:
      Destroyed(w);
      return;
    default:
      eff::BadRoutine(w, "stacked object step", w->routine1, obj16_free);
      return;
  }
  obj_cull_draw(w);
}

// ---- The flame -------------------------------------------------------------------------------

void FlameSetUp(WorkRecord* f) {
  f->routine0 = 1;
  // Alight from the start: routine2 is still 0 from AttachFlame, so the next run picks the first
  // size.
  f->routine1 = 1;
  f->char_tables[kBoxBody1] = &kFlameBody[0][0];
  f->char_tables[kBoxAttack] = &kFlameAttack[0][0];
  f->layer = 0;
  stack_area(f).flame_step = 0;
  f->reaction_facing = f->x_int() >= kFlameSide ? 1 : 0;
}

void NextSize(WorkRecord* f) {
  ++f->routine2;
  const uint8_t step = stack_area(f).flame_step;
  // The flare takes 18 steps, growing from 1 to 3 and shrinking back, before -1 ends it; a step
  // past the table ends it too.
  const int8_t s = step < std::size(kFlameSizes) ? kFlameSizes[step] : -1;
  f->sprite_bank = 2;
  if (s < 0) {
    f->routine1 = f->routine2 = 0;
    // The mask leaves an even number from 0 to 30, halved to an index: 0x4D gives 12, then entry
    // 6, a wait of 140.
    f->timer16 = uint16_t(kFlameWaits[(rand8() & 30) / 2]);
    anim_set_at(f, flame_frame(0));
  } else {
    anim_set_at(f, flame_frame(s));
  }
  obj_cull_draw(f);
}

void FlameRun(WorkRecord* f) {
  f->reaction_facing = f->x_int() >= kFlameSide ? 1 : 0;
  if (f->routine1 == 0) {
    // Tests the value before the decrement, so a wait of 100 lasts 100 runs. Meanwhile the flame
    // is neither drawn nor passed to stage_obj_run.
    if (f->timer16-- == 1) {
      f->routine1 = 1;
      stack_area(f).flame_step = 0;
    }
    return;
  }
  Scratch().stage_work = f;
  stage_obj_run();
  if (f->routine2 == 0) {
    NextSize(f);
  } else if (f->frame_attr < 0) {
    f->routine2 = 0;
    ++stack_area(f).flame_step;
    NextSize(f);
  } else {
    anim_step_at(f);
    obj_cull_draw(f);
  }
}

}  // namespace

void bonus_stack_run() {
  WorkRecord* w = eff::Current();
  switch (w->routine0) {
    case 0:
      SetUp(w);
      return;
    case 1:
      Scratch().stage_work = w;
      stage_obj_run();
      Step(w);
      // The gap to the fighters is measured during a fall as well, while Step pushes them only off
      // a resting object.
      near_check_both();
      return;
    case 2:
    case 3:
      obj16_free(w);
      return;
    default:
      eff::BadRoutine(w, "stacked object state", w->routine0, obj16_free);
      return;
  }
}

void bonus_flame_run() {
  WorkRecord* f = eff::Current();
  switch (f->routine0) {
    case 0: FlameSetUp(f); return;
    case 1: FlameRun(f); return;
    case 2:
    case 3: obj16_free(f); return;
    default: eff::BadRoutine(f, "flame state", f->routine0, obj16_free); return;
  }
}
