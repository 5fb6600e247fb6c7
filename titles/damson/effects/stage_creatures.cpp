// The stages' creatures, performers and particles: the flying animals that
// land and leave again, the crossing animal with its rider, the leaping
// figures, the confetti thrower and its pieces, the performing group, the
// bursting decoration and its sparks, the walker's balloons.
#include <algorithm>
#include <iterator>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
using eff::Half;
using eff::SetHalf;
using eff::SetWord;
using eff::Word;

// A nonzero win_pose is the signal that the performing group and the bursting decoration poll on
// their own runs; nothing is pushed to them.
bool WinPose() { return round_state.win_pose != 0; }

// The animation is looked up by routine number and kind, so both must be set before the call. If
// the lookup gives null, the work keeps the animation it had.
void Linked(WorkRecord* w, DecorAnim which) {
  if (const LinkedFrame* f = decor_linked(w->routine_no, w->kind, which)) anim_set_linked(f, w);
}
void Slot(WorkRecord* w, DecorAnim which) {
  if (const SlotFrame* f = decor_slot(w->routine_no, w->kind, which)) anim_set_obj(f, w);
}
// The mask keeps the result within the eight values 0 to 7, so 8 would wrap to 0 rather than run
// past them.
DecorAnim Nth(int n) { return DecorAnim(n & 7); }

// A random entry of a table of 8 or 16.
template <typename T, size_t N>
T Pick(const T (&table)[N]) {
  // Masking with N - 1 covers every index only when N is a power of two. For 8 entries the mask is
  // 7; a table of 10 would give mask 9 and reach just 0, 1, 8 and 9.
  static_assert(N == 8 || N == 16);
  return table[rand8() & (N - 1)];
}

// The spawner's live count: the first half-word of its per-routine area
// (the paired works' end lowers it there).
int LiveCount(const WorkRecord* w) { return int16_t(w->words[0]); }
// Only the low 16 bits change. With words[0] at 0x00050002, setting 3 gives 0x00050003, so
// whatever sits in the upper half survives.
void SetLiveCount(WorkRecord* w, int n) { w->words[0] = (w->words[0] & 0xFFFF0000u) | uint16_t(n); }

// Pointer subtraction gives the index in the pool, so the work must live in effect_slots.works.
// CrossingRun uses the number to spread its area checks over different frames.
int SlotNumber(const WorkRecord* w) { return int(w - effect_slots.works); }

// ---- Row 17: flying animals --------------------------------------------------------------------

constexpr uint8_t kFlyingRow = 17;
// Both spawners share this limit. Row 17 counts single animals, while row 2 counts a pair as one.
constexpr int kMaxAlive = 3;
constexpr uint8_t kSpawnCheck = 30;
struct Point {
  int16_t x, y;
};
constexpr Point kLandings[8] = {{672, 168}, {672, 208}, {688, 192}, {720, 184},
                                {752, 208}, {784, 160}, {800, 216}, {832, 176}};
// The animal's fields: its horizontal step (whole pixels), its vertical
// speed (16.16, taken off y).
constexpr int kStepAt = 0, kSpeedAt = 4;
// One entry is applied when a sub-state's timer runs out. With keeps_speed set, the speed field is
// ignored and the old speed carries on.
struct FlightStep {
  uint16_t timer;
  int32_t speed;
  bool keeps_speed;
};
// What each sub-state's end sets for the next (the last ends the animal).
constexpr FlightStep kFlight[6] = {{16, 0x8000, false}, {24, 0x10000, false}, {128, 0, true},
                                   {16, -0x10000, false}, {8, 0, true}, {16, -0x8000, false}};

// The timer is rearmed before the tests, so a refused spawn is simply tried again 30 runs later.
// Of the four values of the two random bits, one lets the spawn through.
void FlyingSpawner(WorkRecord* w) {
  w->set_timer(w->timer() - 1u);
  if (w->timer() != 0) return;
  w->set_timer(kSpawnCheck);
  if (LiveCount(w) >= kMaxAlive || (rand8() & 3) != 0) return;
  WorkRecord* a = eff::Spawn(kFlyingRow);
  if (a == nullptr) return;
  a->kind = 1;
  a->depth = w->depth;
  a->camera = 0;
  a->layer = 3;
  a->owner = w;
  // The count goes up only once the work exists and has its owner. FlyingEnd lowers it through
  // that owner, so the two must stay matched or the limit of three drifts.
  SetLiveCount(w, LiveCount(w) + 1);
}

// The first descent is set up here, since kFlight covers only what follows it: 32 runs at 0x4000,
// a quarter pixel each. The horizontal step is zero, so the flight is purely vertical.
void FlyingInit(WorkRecord* w) {
  w->routine0 = 1;
  w->camera = 2;
  w->timer16 = 32;
  SetHalf(w, kStepAt, 0);
  SetWord(w, kSpeedAt, 0x4000);
  w->free_flags[0] = 1;
  const Point& p = kLandings[(rand8() >> 2) & 7];
  eff::PlaceAt(w, p.x, p.y);
  Linked(w, DecorAnim::kA);
}

void FlyingRun(WorkRecord* w) {
  const uint8_t sub = w->routine1;
  // Sub-states 0 to 5 index kFlight and 6 has its own exit below, so anything larger must be
  // refused before the table is read.
  if (sub > 6) {
    eff::BadSelector(sub);
    return;
  }
  // The run on which the timer reaches zero only changes state: it neither moves nor draws. A
  // timer of 32 therefore gives 31 moves, 7.75 pixels in the first descent.
  if (--w->timer16 != 0) {
    // Sub-state 3 is the rest on the ground. The speed left from the descent is still stored, so
    // without this test the animal would go on sinking.
    if (sub != 3) {
      w->set_x_int(w->x_int() + Half(w, kStepAt));
      w->y -= Word(w, kSpeedAt);
    }
    anim_step_linked(w);
    obj_cull_draw(w);
    return;
  }
  // There is no seventh entry in kFlight. The work is handed to FlyingEnd, which runs on the next
  // dispatch.
  if (sub == 6) {
    w->routine0 = 2;
    return;
  }
  const FlightStep& next = kFlight[sub];
  w->timer16 = next.timer;
  if (!next.keeps_speed) SetWord(w, kSpeedAt, next.speed);
  w->routine1 = uint8_t(sub + 1);
  Linked(w, Nth(sub + 1));
}

// The owner is read before the work is freed, and a missing owner skips the count but not the
// freeing.
void FlyingEnd(WorkRecord* w) {
  if (WorkRecord* s = w->owner.get()) SetLiveCount(s, LiveCount(s) - 1);
  eff_free(w);
}

// ---- Row 2: the crossing animal and its rider -----------------------------------------------------

constexpr uint8_t kCrossingRow = 2, kRider = 255;
constexpr uint16_t kCrossWaits[8] = {60, 300, 300, 420, 420, 420, 420, 300};
constexpr int16_t kRiderPalettes[8] = {29, 30, 31, 29, 30, 31, 29, 30};
constexpr int16_t kCrossOffsets[4] = {-512, 0, 512, 0};
// The limits are distances from camera 0, with the edges themselves still inside. The horizontal
// pair serves both the area check and the draw window; the vertical pair serves the check alone.
constexpr int16_t kAreaLeft = 144, kAreaRight = 528, kAreaBelow = 96, kAreaAbove = 480;

// The partner is kept as a 32-bit handle in words[1], beside the half-word that a spawner uses as
// its count. Pair stores it in the animal, so the link runs from animal to rider.
WorkRecord* Partner(const WorkRecord* w) { return pf::Ptr32<WorkRecord>::FromRaw(w->words[1]).get(); }

// It makes both works or none: if the second spawn fails, the first is freed and the count is left
// untouched.
void Pair(WorkRecord* spawner) {
  WorkRecord* animal = eff::Spawn(kCrossingRow);
  WorkRecord* rider = animal != nullptr ? eff::Spawn(kCrossingRow) : nullptr;
  if (rider == nullptr) {
    if (animal != nullptr) eff_free(animal);
    return;
  }
  SetLiveCount(spawner, LiveCount(spawner) + 1);
  animal->kind = 1;
  animal->owner = spawner;
  animal->words[1] = pf::Addr32(rider);
  rider->kind = kRider;
  rider->owner = spawner;
  // One draw serves both works. The index picks the starting side, the facing and the direction,
  // so animal and rider have to agree on it, and they share one palette as well.
  const uint8_t index = (rand8() & 1) != 0 ? 1 : 0;
  const int16_t palette = Pick(kRiderPalettes);
  for (WorkRecord* w : {animal, rider}) {
    w->sub_index = index;
    w->palette_override = 1;
    w->palette = palette;
  }
}

// The wait is drawn in one run and counted in the following ones. A full house or a short pool
// costs this turn, and a fresh wait is drawn afterwards.
void CrossingSpawnerRun(WorkRecord* w) {
  if (w->routine1 == 0) {
    w->timer16 = Pick(kCrossWaits);
    w->routine1 = 1;
    return;
  }
  if (--w->timer16 != 0) return;
  // A pair takes two slots, hence more than one must be free.
  if (LiveCount(w) < kMaxAlive && effect_slots.free_count > 1) Pair(w);
  w->routine1 = 0;
}

void CrossingInit(WorkRecord* w) {
  w->layer = 3;
  w->routine0 = 1;
  w->camera = 0;
  w->facing = w->sub_index;
  w->depth = 32;
  // Index 0 starts at 512 right of the camera and the other at 128 left of it. Both lie within the
  // limits of -144 and 528, so the first area check does not end a new pair.
  eff::PlaceAt(w, camera_x(0) + (w->sub_index == 0 ? 512 : -128), 64);
  w->offset_table = kCrossOffsets;
  Linked(w, w->kind == kRider ? Nth(rand8() & 7) : DecorAnim::kA);
}

void CrossingRun(WorkRecord* w) {
  // The rider's kind is 255, so it skips this whole block. It is placed by the animal and merely
  // draws itself.
  if (w->kind < 128) {
    // Each animal is checked on one frame in eight, chosen by its slot: slot 5 is checked when the
    // frame count modulo 8 is 3.
    if (((eff::FrameCount() + uint32_t(SlotNumber(w))) & 7) == 0) eff_area_check(w);
    obj_add_offset_at(w, kCrossOffsets, int8_t(w->sub_index & 1));
    // The rider is placed after the animal has moved, so it follows the new position. With index 0
    // and the animal at x 300, y 64, the rider goes to 292, 128.
    if (WorkRecord* rider = Partner(w)) {
      rider->set_x_int(w->x_int() + (w->sub_index == 0 ? -8 : 8));
      rider->set_y_int(w->y_int() + 64);
    }
    anim_step_linked(w);
  }
  eff_draw_window(w);
}

// ---- Row 11: leaping figures ---------------------------------------------------------------------

constexpr uint16_t kLeapWaits[8] = {60, 120, 180, 240, 240, 180, 120, 60};
constexpr int kLandingAt = 0, kStartAt = 2;
// Speeds are in 1/256 pixel per run. Starting from 0 and losing 24 a run, the fall reaches -1008
// after 42 runs, and the 43rd is held at -1024, four pixels a run.
constexpr int16_t kLeapGravity = 24, kLeapFastest = -1024;

// sub_index holds the height of the drop, not a selection. A figure at y 228 with 192 lands at 36.
// If that is below the ground height, it lands 4 pixels higher and moves to layer 0.
void LeapInit(WorkRecord* w) {
  w->routine0 = 1;
  SetHalf(w, kStartAt, w->y_int());
  int32_t landing = w->y_int() - w->sub_index;
  if (landing < stage_state.ground_height) {
    landing += 4;
    w->layer = 0;
  } else {
    w->layer = 3;
  }
  SetHalf(w, kLandingAt, landing);
}

// The low byte of the frame's attribute marks points in the animation, and LeapRun changes state
// on those marks rather than on counted frames.
uint8_t AttrByte(const WorkRecord* w) { return uint8_t(w->frame_attr); }

// One cycle is: return to the start height, animate to mark 1, hold that frame for a random wait,
// animate to mark 2, fall, then play the landing until a nonzero mark restarts it.
void LeapRun(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      w->set_y_int(Half(w, kStartAt));
      w->depth = Half(w, kStartAt);
      Linked(w, DecorAnim::kA);
      w->routine1 = 1;
      break;
    case 1:
      anim_step_linked(w);
      if (AttrByte(w) == 1) {
        w->timer16 = Pick(kLeapWaits);
        w->routine1 = 2;
      }
      break;
    case 2:
      if (--w->timer16 == 0) {
        w->vy = 0;
        w->routine1 = 3;
      }
      break;
    case 3:
      anim_step_linked(w);
      if (AttrByte(w) == 2) w->routine1 = 4;
      break;
    case 4:
      w->vy = int16_t(std::max<int32_t>(w->vy - kLeapGravity, kLeapFastest));
      w->y += int32_t(w->vy) * 256;
      // The height is not set to the landing line, so the figure can stop up to 3 pixels below it.
      // State 0 restores the start height, so the difference does not build up over cycles.
      if (w->y_int() <= Half(w, kLandingAt)) {
        Linked(w, DecorAnim::kB);
        w->routine1 = 5;
      }
      break;
    case 5:
      anim_step_linked(w);
      if (AttrByte(w) != 0) w->routine1 = 0;
      break;
    default:
      eff::BadSelector(w->routine1);
      return;
  }
  obj_cull_draw(w);
}

// ---- Rows 9 and 14: the confetti thrower and its pieces ------------------------------------------

constexpr uint8_t kConfettiRow = 14;
constexpr uint16_t kThrowWaits[8] = {60, 120, 60, 120, 120, 60, 180, 120};
constexpr uint16_t kThrowFrames = 50;
constexpr int16_t kConfettiDx[10] = {32, 67, 82, 93, 123, 159, 212, 225, 238, 287};
constexpr int16_t kConfettiDy[10] = {-20, -16, -19, -20, -16, -20, -17, -20, -21, -21};
// The first two are offsets passed to Half and SetHalf, while kThrownAt indexes private_words
// directly.
constexpr int kNibbleAt = 0, kChangedAt = 2, kThrownAt = 4;
constexpr uint8_t kThrowNibble = 6;

void ThrowerInit(WorkRecord* w) {
  w->routine0 = 1;
  w->layer = 3;
  SetHalf(w, kNibbleAt, 0);
  SetHalf(w, kChangedAt, 0);
  w->private_words[kThrownAt] = 0;
  Linked(w, DecorAnim::kA);
}

// Each of the ten places gets a piece on one random bit, so a throw yields from none to ten. An
// exhausted pool ends the throw at once.
void Confetti(WorkRecord* w) {
  for (int i = 9; i >= 0; --i) {
    if ((rand8() & 1) == 0) continue;
    WorkRecord* c = eff::Spawn(kConfettiRow);
    if (c == nullptr) return;
    c->camera = w->camera;
    c->depth = w->depth;
    eff::PlaceAt(c, w->x_int() + kConfettiDx[i], w->y_int() + kConfettiDy[i]);
  }
}

void ThrowerRun(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      w->timer16 = Pick(kThrowWaits);
      w->routine1 = 1;
      break;
    case 1:
      if (--w->timer16 == 0) {
        w->timer16 = kThrowFrames;
        w->routine1 = 2;
      }
      break;
    case 2:
      // The animation advances only in this state. During the waits the frame and its attribute
      // stand still, which the nibble tests below rely on seeing.
      anim_step_linked(w);
      if (--w->timer16 == 0) {
        w->routine1 = 0;
        Linked(w, DecorAnim::kA);
      }
      break;
    default:
      eff::BadSelector(w->routine1);
      return;
  }
  const int nibble = w->frame_attr & 15;
  // The throwing frame lasts several runs. The flag allows one throw for that stretch and is
  // rearmed once the nibble leaves 6.
  if (nibble == kThrowNibble) {
    if (w->private_words[kThrownAt] == 0) {
      w->private_words[kThrownAt] = 1;
      Confetti(w);
    }
  } else {
    w->private_words[kThrownAt] = 0;
  }
  // The light follows one run behind: a new nibble is only noted, and the next run with the same
  // nibble publishes half of it, so 6 becomes 3. A nibble that lasts a single run is not
  // published.
  if (nibble != Half(w, kNibbleAt)) {
    SetHalf(w, kNibbleAt, nibble);
    SetHalf(w, kChangedAt, 1);
  } else if (Half(w, kChangedAt) != 0) {
    SetHalf(w, kChangedAt, 0);
    stage_works.light_byte = uint8_t(nibble / 2);
  }
  obj_cull_draw(w);
}

constexpr int kFloorAt = 0;
constexpr int16_t kConfettiStart = -128, kConfettiGravity = 32, kConfettiFloor = 63;
constexpr uint16_t kLandedFrames = 15;

void PieceInit(WorkRecord* w) {
  w->routine0 = 1;
  w->layer = 3;
  Linked(w, DecorAnim::kA);
}

// A piece animates until its frame has an attribute, hangs still for 1 to 8 runs, falls, and lies
// on the floor for 15 runs. The random hang keeps pieces of one throw from dropping together.
void PieceRun(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      anim_step_linked(w);
      if (w->frame_attr != 0) {
        w->vy = kConfettiStart;
        w->timer16 = uint16_t((rand8() & 7) + 1);
        w->routine1 = 1;
      }
      break;
    case 1:
      if (--w->timer16 == 0) {
        // The floor is drawn per piece, from 60 to 63, so the pieces do not settle in one straight
        // line.
        SetHalf(w, kFloorAt, kConfettiFloor - (rand8() & 3));
        w->routine1 = 2;
      }
      break;
    case 2:
      w->vy = int16_t(w->vy - kConfettiGravity);
      w->y += int32_t(w->vy) * 256;
      if (w->y_int() <= Half(w, kFloorAt)) {
        // The fall has no top speed and can pass the floor within one step, so the height is set
        // back to it.
        w->set_y_int(Half(w, kFloorAt));
        w->timer16 = kLandedFrames;
        Linked(w, DecorAnim::kB);
        w->routine1 = 3;
      }
      break;
    case 3:
      anim_step_linked(w);
      if (--w->timer16 == 0) w->routine0 = 2;
      break;
    default:
      eff::BadSelector(w->routine1);
      return;
  }
  obj_cull_draw(w);
}

// ---- Row 7: the performing group -------------------------------------------------------------------

constexpr uint8_t kGroupRow = 7;
constexpr int kMembers = 4;
constexpr uint16_t kGroupWaits[8] = {60, 120, 180, 60, 120, 60, 180, 120};
constexpr Point kMemberPlaces[4] = {{456, 184}, {728, 184}, {352, 176}, {736, 176}};
constexpr uint16_t kActFrames = 112;
constexpr int32_t kActSound = 57;
constexpr int16_t kGroupLit = 248;
constexpr int kBusyAt = 0, kTriggerAt = 1;

// The controller's private area is four 32-bit handles, at byte offsets 0, 4, 8 and 12, so i must
// stay within 0 to 3.
WorkRecord* Member(const WorkRecord* c, int i) {
  return pf::Ptr32<WorkRecord>::FromRaw(uint32_t(Word(c, 4 * i))).get();
}
// A null member counts as idle; otherwise ControllerFinal would wait for it for ever.
bool Busy(const WorkRecord* m) { return m != nullptr && m->private_words[kBusyAt] != 0; }

void ControllerInit(WorkRecord* w) {
  w->routine0 = 1;
  for (int i = 0; i < kMembers; ++i) {
    WorkRecord* m = eff::Spawn(kGroupRow);
    if (m != nullptr) {
      // Kinds run backwards: handle 0 belongs to kind 4 and handle 3 to kind 1. Kind 0 is left out
      // because it would make the new work another controller.
      m->kind = uint8_t(kMembers - i);
      m->layer = 1;
    }
    // A member the pool had no room for stays null: never triggered, idle.
    SetWord(w, 4 * i, int32_t(pf::Addr32(m)));
  }
}

void ControllerRun(WorkRecord* w) {
  if (WinPose()) {
    w->routine0 = 2;
    return;
  }
  if (w->routine1 == 0) {
    w->timer16 = Pick(kGroupWaits);
    w->routine1 = 1;
    return;
  }
  if (--w->timer16 != 0) return;
  WorkRecord* m = Member(w, rand8() & 3);
  // A busy member is passed over without a second pick; the controller goes on to a new wait.
  if (m != nullptr && !Busy(m)) m->private_words[kTriggerAt] = 1;
  w->routine1 = 0;
}

// It holds back until every member has finished its act, then switches all of them in the same run
// so that the closing animation starts together. A trigger not yet taken up is dropped, as states
// 2 and 3 do not read it.
void ControllerFinal(WorkRecord* w) {
  for (int i = 0; i < kMembers; ++i) {
    if (Busy(Member(w, i))) return;
  }
  for (int i = 0; i < kMembers; ++i) {
    if (WorkRecord* m = Member(w, i)) m->routine1 = 2;
  }
  w->routine0 = 3;
}

void MemberInit(WorkRecord* w) {
  w->routine0 = 1;
  w->private_words[kBusyAt] = w->private_words[kTriggerAt] = 0;
  w->camera = w->kind <= 2 ? 0 : 2;
  // Kinds 1 to 4 map to entries 0 to 3. The dispatcher has already refused other kinds, which this
  // index depends on.
  const Point& p = kMemberPlaces[w->kind - 1];
  eff::PlaceAt(w, p.x, p.y);
  stage_works.group_word_b = 0;
  Slot(w, DecorAnim::kA);
}

void MemberRun(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      if (w->private_words[kTriggerAt] != 0) {
        w->private_words[kTriggerAt] = 0;
        // Busy stays set for the 112 runs of the act. It is what keeps the controller from
        // triggering this member again or starting the finale over it.
        w->private_words[kBusyAt] = 1;
        w->timer16 = kActFrames;
        Slot(w, DecorAnim::kB);
        snd_request_fwd(w, kActSound, 0);
        w->routine1 = 1;
      }
      return;
    case 1:
      anim_step_obj(w);
      if (--w->timer16 == 0) {
        w->routine1 = 0;
        w->private_words[kBusyAt] = 0;
        Slot(w, DecorAnim::kA);
      }
      return;
    case 2:
      Slot(w, DecorAnim::kC);
      // All members pass through here, so one of them is chosen to request the sound; otherwise it
      // would be requested once per member.
      if (w->kind == 1) snd_request_fwd(w, kActSound, 0);
      w->routine1 = 3;
      return;
    case 3:
      anim_step_obj(w);
      // Kind 1 alone reports for the group. group_word_a follows bit 0 of the current frame, 248
      // or 0, whereas group_word_b stays at 1 once set.
      if (w->kind == 1) {
        stage_works.group_word_a = 0;
        if (w->frame_attr & 1) {
          stage_works.group_word_a = kGroupLit;
          stage_works.group_word_b = 1;
        }
      }
      return;
    default:
      eff::BadSelector(w->routine1);
      return;
  }
}

// ---- Rows 6 and 16: the bursting decoration and its sparks -----------------------------------------

constexpr uint8_t kSparkRow = 16;
constexpr int kBurstSparks = 10;

void BurstInit(WorkRecord* w) {
  w->routine0 = 1;
  Slot(w, DecorAnim::kA);
}

void Sparks(WorkRecord* w) {
  for (int i = 0; i < kBurstSparks; ++i) {
    WorkRecord* s = eff::Spawn(kSparkRow);
    if (s == nullptr) return;
    // The sparks start in a small patch: x from 4 to 1 left of the work, y from 0 to 3 above it.
    const int32_t x = w->x_int() - 4 + (rand8() & 3);
    const int32_t y = w->y_int() + (rand8() & 3);
    eff::PlaceAt(s, x, y);
    s->camera = 2;
  }
}

void BurstRun(WorkRecord* w) {
  if (w->routine1 == 0 && WinPose()) {
    w->routine1 = 1;
    if (w->kind == 1) eff::PlaceAt(w, 464, 144);
    if (w->kind == 5) w->set_x_int(784);
    Slot(w, DecorAnim::kB);
  }
  if (w->routine1 != 0 && w->kind == 4) {
    // routine2 remembers that the current marked stretch has had its sparks. It clears when the
    // attribute returns to zero, so each stretch gives one burst instead of one per run.
    if (w->routine2 == 0) {
      if (w->frame_attr != 0) {
        w->routine2 = 1;
        Sparks(w);
      }
    } else if (w->frame_attr == 0) {
      w->routine2 = 0;
    }
    // Together with the step below, this makes type 4 animate at twice the rate once it has
    // reacted.
    anim_step_obj(w);
  }
  anim_step_obj(w);
}

constexpr uint16_t kSparkMask = 0x5555;
constexpr uint8_t kDropTimes[8] = {10, 6, 4, 6, 8, 12, 20, 10};
constexpr int16_t kSparkLives[8] = {60, 40, 90, 40, 40, 60, 20, 70};
constexpr int16_t kSparkVx[8] = {-256, -288, -80, -384, -160, -192, -512, -544};
constexpr int16_t kSparkVy[8] = {64, 99, 40, 128, 96, 35, 136, 88};
constexpr int16_t kSparkAx[8] = {-2, -4, 8, 4, -4, 2, -4, -8};
constexpr int16_t kSparkAy[8] = {5, 6, 7, 8, 10, 16, 17, 18};
constexpr int kLifeAt = 0;

// The first run does nothing but pass, and the second sets the spark up. routine1 goes back to 0
// because SparkRun uses the same field to seed its motion.
void SparkInit(WorkRecord* w) {
  if (w->routine1 == 0) {
    w->routine1 = 1;
    return;
  }
  w->routine0 = 1;
  w->routine1 = 0;
  w->layer = 2;
  // The shift runs from 0 to 31 over a 16-bit mask with its even bits set. Shifts 0, 2 and so on
  // up to 14 choose kA; the other 24 of the 32, including all from 16 up, choose kB.
  Linked(w, (kSparkMask >> (rand8() & 31)) & 1 ? DecorAnim::kA : DecorAnim::kB);
  w->timer16 = uint16_t((w->timer16 & 0xFF00) | kDropTimes[rand8() & 7]);
}

void SparkRun(WorkRecord* w) {
  if (w->routine1 == 0) {
    SetHalf(w, kLifeAt, Pick(kSparkLives));
    w->vx = Pick(kSparkVx);
    w->vy = Pick(kSparkVy);
    w->ax = Pick(kSparkAx);
    w->ay = Pick(kSparkAy);
    w->routine1 = 1;
  } else {
    obj_move_accel_at(w);
  }
  const uint8_t drop = uint8_t(w->timer16);
  // The low byte of timer16 counts down to the move from layer 2 to layer 0, while the high byte
  // is preserved. Zero means the move is done.
  if (drop != 0) {
    w->timer16 = uint16_t((w->timer16 & 0xFF00) | uint8_t(drop - 1));
    if (drop == 1) w->layer = 0;
  }
  // Life is also counted on the seeding run, so a life of 20 is drawn 19 times and ends on the
  // 20th run.
  const int life = Half(w, kLifeAt) - 1;
  SetHalf(w, kLifeAt, life);
  if (life <= 0) {
    w->routine0 = 2;
    return;
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}

// ---- Row 15: balloons ------------------------------------------------------------------------------

constexpr uint8_t kBalloonKinds[16] = {1, 0, 1, 2, 1, 1, 0, 1, 2, 1, 0, 2, 0, 2, 1, 0};
constexpr uint16_t kBalloonWaits[16] = {5, 30, 25, 10, 15, 20, 20, 20, 10, 15, 20, 10, 5, 30, 15, 35};
constexpr int16_t kBalloonVy[8] = {256, 272, 160, 192, 304, 256, 512, 256};
// The acceleration is subtracted, so opposite signs make the drift grow: kind 0 goes -48, -56, -64
// and kind 2 goes 64, 72, 80. Kind 1 rises straight.
constexpr int16_t kBalloonVx[3] = {-48, 0, 64}, kBalloonAx[3] = {8, 0, -8};
constexpr int16_t kBalloonLift = 6, kBalloonFast = 768, kBalloonFastest = 1024, kBalloonTop = 255;

// The look and the delay are drawn first, and nothing is shown until the delay is over. Balloons
// released at the same moment thus appear one after another.
void BalloonInit(WorkRecord* w) {
  if (w->routine1 == 0) {
    w->sub_index = Pick(kBalloonKinds);
    w->timer16 = Pick(kBalloonWaits);
    w->layer = 2;
    w->routine1 = 1;
    return;
  }
  if (--w->timer16 != 0) return;
  w->routine0 = 1;
  w->routine1 = 0;
  Linked(w, Nth(w->sub_index));
}

void BalloonRun(WorkRecord* w) {
  const int kind = w->sub_index % 3;
  if (w->routine1 == 0) {
    w->vy = Pick(kBalloonVy);
    w->vx = kBalloonVx[kind];
    w->ax = kBalloonAx[kind];
    w->routine1 = 1;
  } else {
    w->vy = int16_t(w->vy + kBalloonLift);
    // At 768 the speed jumps to 1024 and is set back there on each later run, so it does not grow
    // further.
    if (w->vy >= kBalloonFast) w->vy = kBalloonFastest;
    w->y += int32_t(w->vy) * 256;
    if (w->y_int() > kBalloonTop) {
      w->routine0 = 2;
      return;
    }
    w->vx = int16_t(w->vx - w->ax);
    w->x += int32_t(w->vx) * 256;
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}

// ---- Dispatch ----------------------------------------------------------------------------------

using WorkStep = void (*)(WorkRecord*);
// Without an end step of its own, a row just frees the work. States 2 and 3 lead to the same end,
// so eff_area_check can use 3 for any row run through here.
void States(WorkStep init, WorkStep run, WorkStep end = [](WorkRecord* w) { eff_free(w); }) {
  WorkRecord* w = Current();
  switch (w->routine0) {
    case 0: init(w); return;
    case 1: run(w); return;
    case 2: case 3: end(w); return;
    default: eff::BadSelector(w->routine0); return;
  }
}

// Both bounds are inclusive. A kind outside them is reported through BadSelector, and the caller
// must then skip the run.
bool TypeIn(uint8_t first, uint8_t last) {
  WorkRecord* w = Current();
  if (w->kind >= first && w->kind <= last) return true;
  eff::BadSelector(w->kind);
  return false;
}

}  // namespace

void eff_area_check(WorkRecord* w) {
  const int32_t cx = camera_x(0), cy = bg_layers[0].scroll_y;
  const int32_t dx = w->x_int() - cx, dy = w->y_int() - cy;
  // This only marks the work; its end step runs on the next dispatch. With camera x at 300, an x
  // of 156 stays and 155 ends it.
  if (dx < -kAreaLeft || dx > kAreaRight || dy < -kAreaBelow || dy > kAreaAbove) w->routine0 = 3;
}

void eff_draw_window(WorkRecord* w) {
  const int32_t dx = w->x_int() - camera_x(0);
  if (dx < -kAreaLeft || dx > kAreaRight) {
    w->visible = 0;
    return;
  }
  w->visible = 1;
  eff_draw(w);
}

void eff_routine17_run() {
  WorkRecord* w = Current();
  // The spawner is run directly, without the routine0 states, so it has no init step or end step
  // here.
  if (w->kind == 0) {
    FlyingSpawner(w);
    return;
  }
  if (TypeIn(1, 1)) States(FlyingInit, FlyingRun, FlyingEnd);
}

void eff_routine2_run() {
  WorkRecord* w = Current();
  if (w->kind == 0) {
    States([](WorkRecord* s) {
      s->routine0 = 1;
      SetLiveCount(s, 0);
    }, CrossingSpawnerRun);
    return;
  }
  if (w->kind != 1 && w->kind != kRider) {
    eff::BadSelector(w->kind);
    return;
  }
  States(CrossingInit, CrossingRun, [](WorkRecord*) { eff_end_release_owner(); });
}

void eff_routine11_run() {
  if (TypeIn(0, 1)) States(LeapInit, LeapRun);
}

void eff_routine9_run() {
  if (Current()->kind != 0) return;  // the other types do nothing
  States(ThrowerInit, ThrowerRun);
}

void eff_routine14_run() { States(PieceInit, PieceRun); }

void eff_routine7_run() {
  WorkRecord* w = Current();
  if (w->kind == 0) {
    // The controller needs its own switch because its state 2 is the finale, which may take many
    // runs; States would end the work there.
    switch (w->routine0) {
      case 0: ControllerInit(w); return;
      case 1: ControllerRun(w); return;
      case 2: ControllerFinal(w); return;
      case 3: eff_free(w); return;
      default: eff::BadSelector(w->routine0); return;
    }
  }
  if (TypeIn(1, 4)) States(MemberInit, MemberRun);
}

void eff_routine6_run() {
  if (TypeIn(0, 10)) States(BurstInit, BurstRun);
}

void eff_routine16_run() { States(SparkInit, SparkRun); }

void eff_routine15_run() { States(BalloonInit, BalloonRun); }
