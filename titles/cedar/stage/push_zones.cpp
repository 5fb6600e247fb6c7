// The push zones of stage 5: invisible objects that, while the player is
// in their box, set his push speed (the game record's word his motion
// adds) by whether he walks with the zone, against it, or stands or jumps
// in it. Fourteen set-ups differ only in four constants and two forms of
// speeds; one routine runs every zone.
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using cs::Sub;

constexpr uint8_t kType = 70;
constexpr uint32_t kWithTimer = 15, kAgainstTimer = 31, kHalfW = 72, kHalfH = 74, kEntryPush = 76, kDirection = 78,
                   kNumber = 79, kAfterAgainst = 80, kWithPush = 82, kAfterAgainstTime = 84, kWithTime = 85,
                   kAgainstPush = 86;
// kWrHolder is the number of the zone that has the player, 0 for none. Only one zone can hold him,
// so overlapping zones do not fight over the push word.
enum : uint32_t { kWrHolder = 0xd6f2, kWrZonesIdle = 0xd6f3, kWrZonesWait = 0xd882 };
// Game record +0x7e, +0x7f, +0x90, +0x9c.
enum : uint32_t { kWalking = 0x938, kAir = 0x939, kPush = 0x94a, kPose = 0x956 };

// Direction 1 pushes towards positive X and 2 towards negative. The values match the walking byte,
// so comparing the two tells with from against.
struct Zone {
  uint8_t number, direction;
  int16_t half_w, half_h;
  bool form_b;
};
constexpr Zone kZones[14] = {
    {1, 1, 108, 28, false}, {2, 2, 120, 36, false}, {3, 1, 88, 40, true},   {4, 2, 80, 16, false},
    {5, 1, 88, 48, true},   {6, 1, 74, 18, false},  {7, 2, 96, 54, true},   {8, 1, 72, 40, true},
    {9, 1, 30, 10, true},   {10, 1, 30, 10, true},  {11, 1, 30, 10, true},  {12, 2, 248, 60, false},
    {13, 2, 36, 10, false}, {14, 1, 104, 48, true},
};
// A form's row: +76, +80, +82, +84, +85 (its eight rows by rank alike).
struct Form {
  int16_t entry, after_against, with;
  uint8_t after_against_time, with_time;
};
// Zone 1 (form A) pushes 256 on a standing player, 486 for 60 frames when he walks with it, 128
// when he turns against it, and 537 for 40 frames when he turns back. Zone 2 has the same values
// negated.
constexpr Form kFormA{256, 537, 486, 40, 60}, kFormB{358, 639, 537, 40, 50};

uint8_t Walking() { return rd8(cedar_wram(kWalking)); }
uint8_t Air() { return rd8(cedar_wram(kAir)); }
bool PoseCancels() { return (rd8(cedar_wram(kPose)) & 0x80) != 0; }
void Push(int16_t v) { wr16(cedar_wram(kPush), cs::U16(v)); }
void PushOf(uint32_t o, uint32_t field) { Push(cs::I16(o + field)); }
bool Within(int32_t d, int16_t r) { return cs::U16(d + r) <= cs::U16(2 * r); }
bool XTest(uint32_t o) { return Within(cs::PlayerCopyX() - cs::X(o), cs::I16(o + kHalfW)); }
// The player's height is taken 24 lower, or 16 when he crouches. The whole box matters only for
// entering; afterwards XTest alone keeps him in, and leaving the ground is tested separately.
bool BoxTest(uint32_t o) {
  const int16_t feet = (rd8(cedar_player() + kObjHits) & cedar_placed::kCrouched) ? 16 : 24;
  return XTest(o) && Within(cs::PlayerCopyY() - feet - cs::Y(o), cs::I16(o + kHalfH));
}
bool PlayerBit1() { return (rd8(cedar_player() + kObjState) & 0x02) != 0; }

// Clears the push only if this zone is the holder, so it cannot wipe out another zone's push.
void Leave(uint32_t o) {
  if (rd8(cedar_wram(kWrHolder)) == rd8(o + kNumber)) {
    wr8(cedar_wram(kWrHolder), 0);
    Push(0);
  }
  cs::SetSub(o, 0);
}
// Unlike Leave, the zone stays the holder; sub-state 4 chooses the push again from the next frame.
void Cancel(uint32_t o) {
  Push(0);
  cs::SetSub(o, 4);
}

void Setup(const Zone& z) {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kNumber, z.number);
  wr8(o + kDirection, z.direction);
  wr16(o + kHalfW, cs::U16(z.half_w));
  wr16(o + kHalfH, cs::U16(z.half_h));
  // The form's row by the rank (game record +0x70 >> 4): all eight alike.
  const Form& f = z.form_b ? kFormB : kFormA;
  const int sign = z.direction == 1 ? 1 : -1;
  wr16(o + kEntryPush, cs::U16(sign * f.entry));
  wr16(o + kAfterAgainst, cs::U16(sign * f.after_against));
  wr16(o + kWithPush, cs::U16(sign * f.with));
  wr8(o + kAfterAgainstTime, f.after_against_time);
  wr8(o + kWithTime, f.with_time);
  // Walking against the zone weakens the push by 128: 256 becomes 128 in form A, 358 becomes 230
  // in form B.
  wr16(o + kAgainstPush, cs::U16(sign * (f.entry - 128)));
  wr8(o + kObjType, kType);
  cs::CommonStart(o, cedar_push_zone);
  set_w(cedar_cpu.d0, 0);
  wr16(o + kObjStep, 0);
}

// Sub-states: 0 outside, 2 just entered, 4 standing, 6 against the zone, 8 a timed stronger push,
// 10 walking with it after that time.
void Active(uint32_t o, uint32_t d7) {
  // Retires the zone once it is more than its half height plus 256 from the middle of the view:
  // 284 for zone 1.
  if (cs::Beat(d7, 7) && !Within(cs::Y(o) - (cs::ScrollY() + 128), int16_t(cs::I16(o + kHalfH) + 256)))
    return cs::SetState(o, 4);
  if (rd8(cedar_wram(kWrZonesIdle)) != 0) return;
  const uint8_t sub = Sub(o);
  if (sub == 0) {
    // Entry needs the player on the ground and no other holder. The push itself starts a frame
    // later at the earliest.
    if (rd8(cedar_wram(kWrHolder)) != 0 || Air() != 0 || !BoxTest(o)) return;
    wr8(cedar_wram(kWrHolder), rd8(o + kNumber));
    return cs::SetSub(o, 2);
  }
  if (sub > 10) return;
  if (!XTest(o)) return Leave(o);
  const uint8_t walk = Walking(), dir = rd8(o + kDirection);
  const bool with = walk == dir, against = walk != 0 && walk != dir;
  switch (sub) {
    case 2:
      if (Air() != 0) return Leave(o);
      if (PlayerBit1()) return Push(0);
      // A player who is standing gets the same push one frame later, from sub-state 4.
      if (walk != 0) PushOf(o, kEntryPush);
      return cs::SetSub(o, 4);
    case 4:
      if (PlayerBit1()) return Cancel(o);
      if (Air() != 0) return Leave(o);
      if (walk == 0) return PushOf(o, kEntryPush);
      if (with) {
        PushOf(o, kWithPush);
        wr8(o + kWithTimer, rd8(o + kWithTime));
        return cs::SetSub(o, 8);
      }
      wr8(o + kAgainstTimer, 10);
      PushOf(o, kAgainstPush);
      return cs::SetSub(o, 6);
    case 6: {
      // Zero means neither walking nor in the air. Only then does the timer run, so he must stand
      // for it to bring back the standing push; while he walks on against the zone, push and timer
      // stay as they are.
      const uint8_t s = uint8_t(walk + Air());
      if (s == 0) {
        if (cs::CountDown(o + kAgainstTimer)) {
          PushOf(o, kEntryPush);
          cs::SetSub(o, 4);
        }
        return;
      }
      if (PoseCancels()) return Cancel(o);
      if (s == dir) {
        PushOf(o, kAfterAgainst);
        wr8(o + kWithTimer, rd8(o + kAfterAgainstTime));
        return cs::SetSub(o, 8);
      }
      if (Air() != 0) Leave(o);
      return;
    }
    case 8:
    case 10:
      if (Air() != 0) return Leave(o);
      if (walk != 0 && PoseCancels()) return Cancel(o);
      if (against) {
        wr8(o + kAgainstTimer, 10);
        // From sub-state 10 the push becomes the walking direction's value.
        Push(sub == 8 ? 0 : walk);
        return cs::SetSub(o, 6);
      }
      if (with) {
        // When the time is up the push falls back to the entry value, and sub-state 10 holds it
        // for as long as he walks on.
        if (sub == 8 && cs::CountDown(o + kWithTimer)) {
          PushOf(o, kEntryPush);
          cs::SetSub(o, 10);
        }
        return;
      }
      PushOf(o, kEntryPush);
      return cs::SetSub(o, 4);
    default:
      return;
  }
}

}  // namespace

void cedar_push_zone() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  switch (cs::State(o)) {
    case 0:
      if (rd8(cedar_wram(kWrZonesWait)) != 0) return;
      // Counted here and not in Setup, so a zone that is still waiting is not in the count; state
      // 4 takes it out again.
      cs::CountType(kType, 1);
      return cs::SetState(o, 2);
    case 2:
      return Active(o, d7);
    case 4:
      cs::CountType(kType, -1);
      cedar_cpu.a1 = o;
      cedar_obj_free_e();
      return;
    default:
      return;
  }
}

// The type table's routines take no argument, so each zone needs a function of its own. Row n - 1
// must carry number n, and no zone may be 0, which means no holder.
#define CEDAR_PUSH_ZONE(n) \
  void cedar_push_zone_##n() { Setup(kZones[n - 1]); }
CEDAR_PUSH_ZONE(1)
CEDAR_PUSH_ZONE(2)
CEDAR_PUSH_ZONE(3)
CEDAR_PUSH_ZONE(4)
CEDAR_PUSH_ZONE(5)
CEDAR_PUSH_ZONE(6)
CEDAR_PUSH_ZONE(7)
CEDAR_PUSH_ZONE(8)
CEDAR_PUSH_ZONE(9)
CEDAR_PUSH_ZONE(10)
CEDAR_PUSH_ZONE(11)
CEDAR_PUSH_ZONE(12)
CEDAR_PUSH_ZONE(13)
CEDAR_PUSH_ZONE(14)
#undef CEDAR_PUSH_ZONE
