// The moving platforms of stage 3's step stretch: a spawner sends one out
// every 138 and 108 frames by turns; each moves a fixed time, carries the
// player, pool F's type-3 objects and the linked rider, and lets riders
// go at its end. Beside them the scroll prop, drawn until the view's
// bottom reaches it.
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::State;
using cs::Sub;

constexpr uint8_t kSpawnerType = 41, kPlatformType = 42, kPropType = 44;
// The spawner uses kSpawnTimer and kToggle, the platform kLife, kRider, kIdle and kLeft. kNumber
// is in both: the platform takes over the spawner's count as its own number.
constexpr uint32_t kSpawnTimer = 15, kToggle = 68, kNumber = 97, kLife = 70, kRider = 72, kIdle = 73, kLeft = 96;

bool Held() { return rd8(cedar_wram(kWrHold)) != 0; }
bool Frozen() { return rd8(cedar_wram(cp::kWrFreeze)) != 0; }
bool Stopped() { return rd8(cedar_wram(cp::kWrPlatformStop)) != 0; }
// A single unsigned compare for -r to r, both ends included: with r = 28, d = -28 gives 0 and d =
// 28 gives 56, which pass, while d = -29 wraps to 65535 and fails.
bool Within(int32_t d, int16_t r) { return cs::U16(d + r) <= cs::U16(2 * r); }
constexpr uint8_t kCounted = kObjActive | kObjRetiring | kObjNextPass;

// ---- Spawner ------------------------------------------------------------------------------------------

void Spawn(uint32_t s) {
  CedarCpuState& c = cedar_cpu;
  cedar_obj_alloc_e();
  // The allocation answers in a0 and d0, and a1 is set back to the spawner. With no object to be
  // had this turn is lost: the caller has already reloaded its timer and still counts the number
  // up.
  c.a1 = s;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  cedar_spawn_mark_new();
  const uint32_t toggle = cedar_wram(cp::kWrSpawnToggle);
  // The variant alternates 0 and 1 through a byte in work RAM, which flips only when a platform is
  // really made.
  wr8(o + kObjVariant, rd8(toggle));
  wr8(toggle, ~rd8(toggle) & 1u);
  cs::CountType(kPlatformType, 1);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_platform));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, kPlatformType);
  wr8(o + kObjSize, 21);
  wr8(o + kObjKind, 'A');
  wr16(o + kObjX + 2, cs::U16(cs::X(s)));
  wr16(o + kObjY + 2, cs::U16(cs::Y(s)));
  const bool left = rd8(s + kObjVariant) != 0;
  // 256 is one pixel a frame, as PlayerStep takes the high byte. The life counts only frames in
  // which the platform moves, so a hold or freeze does not shorten its path.
  wr16(o + kObjSpeedX, cs::U16(left ? -256 : 256));
  wr16(o + kLife, left ? 624 : 568);
  wr8(o + kLeft, left ? 1 : 0);
  set_w(c.d0, 0);
  wr32(o + kObjStep, 0);
  wr8(o + kNumber, rd8(s + kNumber));
}

// ---- Platform ---------------------------------------------------------------------------------------------

int16_t Landing(uint32_t o) { return cs::SurfaceLimit(cs::Y(o), 32, 24); }

// Sub-state 0 waits for a landing, 2 carries the player, 4 follows his walking off the edge and
// blocks a new landing until bit 2 of his state is set. A jump goes straight back to 0, so he can
// land again at once.
void PlayerStep(uint32_t o) {
  const uint32_t p = cedar_player();
  const int32_t dx = cs::X(p) - cs::X(o), dy = cs::Y(p) - cs::Y(o);
  switch (Sub(o)) {
    case 0: {
      if (!Within(dx, 28) || !Within(dy, 32)) return;
      const int16_t d1 = Landing(o);
      // He lands only once he is at or below the standing height, and is then set exactly onto it.
      if (uint16_t(d1) < uint16_t(cs::Y(p))) return;
      wr16(p + kObjY + 2, cs::U16(d1));
      cs::ClearMotion(p);
      wr8(p + kObjState, (rd8(p + kObjState) | cp::kOnSurface) & ~cp::kInAir);
      return cs::SetSub(o, 2);
    }
    case 2:
      if (cs::AirState() != 0) {
        cs::SetSub(o, 0);
        return cs::LetGo();
      }
      // One wider than the landing test, because the platform moves before this step: a player who
      // landed at 28 can be 29 away here, and the carry below brings him back to 28.
      if (!Within(dx, 29)) {
        cs::SetSub(o, 4);
        return cs::LetGo();
      }
      if (!Within(dy, 32)) return;
      wr16(p + kObjY + 2, cs::U16(Landing(o)));
      // The signed high byte of the speed: 0xff00 gives -1. In a freeze he is still held at the
      // right height but not moved sideways.
      if (!Frozen()) wr16(p + kObjX + 2, cs::U16(cs::X(p) + int8_t(rd16(o + kObjSpeedX) >> 8)));
      return;
    case 4:
      if (rd8(p + kObjState) & 0x04) cs::SetSub(o, 0);
      return;
    default:
      return;
  }
}

// Hands the platform's speeds to the linked object and does not move it itself. Clearing its byte
// 75 at the catch keeps another platform from taking it as well; the speeds follow from the next
// frame on.
void CarryLinked(uint32_t o) {
  if (rd8(cedar_wram(cs::kWrRider2Flag)) == 0) {
    wr8(o + kRider, 0);
    return;
  }
  const uint32_t r = cs::Linked(false);
  if (r == 0) return;
  if (rd8(o + kRider) == 0) {
    if (rd8(r + 75) != 0 && Within(cs::X(r) - cs::X(o), 16) && cs::U16(cs::Y(r) - cs::Y(o)) <= 32) {
      wr8(o + kRider, 2);
      wr8(r + 75, 0);
    }
  } else if (rd8(o + kRider) == 2) {
    wr16(r + kObjSpeedX, rd16(o + kObjSpeedX));
    wr16(r + kObjSpeedY, rd16(o + kObjSpeedY));
  }
}

bool Near(uint32_t f, uint32_t o) {
  return Within(cs::X(f) - 8 - cs::X(o), 24) && Within(cs::Y(f) + 8 - cs::Y(o), 8);
}

// Byte 80 of a rider holds the mark of the platform's direction and byte 81 its number. Only a
// rider whose mark is negative can be caught, so one carried the other way is passed over. A
// caught rider is moved in the same frame, and later only by the platform with its number.
void CarryRiders(uint32_t o) {
  const uint8_t number = rd8(o + kNumber), mark = rd8(o + kLeft) ? 16 : 14;
  cs::WalkType3(kCounted, [&](uint32_t f) {
    const uint8_t sub = rd8(f + kObjVariant);
    if (sub >= 3) return false;  // the walk ends here
    if (sub == 0) {
      if (Near(f, o)) {
        cedar_cpu.a0 = f;
        cedar_spawn_init_state();
      }
    } else if (sub == 1) {
      if (rd8(f + 80) != mark) {
        if (int8_t(rd8(f + 80)) >= 0 || !Near(f, o) || rd16(f + kObjMotion) == 0) return true;
        cedar_cpu.a0 = f;
        cedar_spawn_init_kind_b();
        wr16(f + kObjY + 2, cs::U16(cs::Y(o) + 8));
        wr8(f + 81, number);
        wr8(f + 80, mark);
      }
      if (rd8(f + 81) == number) cs::MoveObject(f, cs::I16(o + kObjSpeedX), cs::I16(o + kObjSpeedY));
    }
    return true;
  });
}

// Finds the riders by the platform's number, so it must run before the object goes back to its
// pool.
void ReleaseRiders(uint32_t o) {
  const uint8_t number = rd8(o + kNumber);
  cs::WalkType3(kCounted, [&](uint32_t f) {
    if (rd8(f + kObjVariant) == 1 && rd8(f + 81) == number) {
      cedar_cpu.a0 = f;
      cedar_spawn_set_72();
    }
    return true;
  });
}

// Near (2944, 1608) the player is let go, every frame he is there.
void DropPoint() {
  const uint32_t p = cedar_player();
  if (rd8(p + kObjState) & cp::kStruckBit) return cs::LetGo();
  if (Within(cs::X(p) - cp::kDropPointX, 32) && Within(cs::Y(p) - cp::kDropPointY, 32)) cs::InstallRelease();
}

// A hold stops everything but the drawing. A freeze stops movement and life but still lets
// PlayerStep run. The riders are moved before the platform, and the player after it. The stop flag
// ends the platform early, whatever life is left.
void PlatformRun(uint32_t o) {
  if (Held()) {
    wr16(cedar_player() + kObjSpeedX, 0);
    return cs::Draw(o);
  }
  if (Frozen()) {
    cs::Draw(o);
  } else {
    if (!Stopped()) {
      CarryLinked(o);
      CarryRiders(o);
      DropPoint();
      cedar_cpu.a1 = o;
      cedar_obj_move();
      cs::Draw(o);
      wr16(o + kLife, rd16(o + kLife) - 1u);
    }
    if (Stopped() || rd16(o + kLife) == 0) return cs::SetState(o, 4);
  }
  // Out of view the platform keeps moving and ageing, but neither catches nor carries the player.
  if (rd8(o + kIdle) != 0 || rd8(o + kObjVisible) == 0) return;
  PlayerStep(o);
}

}  // namespace

void cedar_platform_spawner_setup() {
  const uint32_t s = cedar_cpu.a1;
  cs::CountType(kSpawnerType, 1);
  cs::CommonStart(s, cedar_platform_spawner);
  wr8(s + kObjSize, 21);
  wr8(s + kObjCollide, 2);
  wr8(s + kObjHitBox, 53);
  wr8(s + kObjType, kSpawnerType);
}

void cedar_platform_spawner() {
  const uint32_t s = cedar_cpu.a1;
  switch (State(s)) {
    case 0:
      cs::SetState(s, 2);
      // With kToggle at 0 the waits run 60, 138, 108, 138 and so on.
      wr8(s + kSpawnTimer, 60);
      set_w(cedar_cpu.d0, 0);
      wr16(cedar_wram(cp::kWrSpawnToggle), 0);
      wr16(cedar_wram(cp::kWrReached), 0);
      return;
    case 2:
      // Tested before the stop flag, so a hold or freeze pauses the timer and also puts off the
      // spawner's end.
      if (Held() || Frozen()) return;
      if (Stopped()) return cs::SetState(s, 4);
      if (!cs::CountDown(s + kSpawnTimer)) return;
      if (rd8(s + kToggle) == 0) {
        wr8(s + kSpawnTimer, 138);
        wr8(s + kToggle, 1);
      } else {
        wr8(s + kSpawnTimer, 108);
        wr8(s + kToggle, 0);
      }
      Spawn(s);
      // Counted after Spawn, so each platform keeps the number from before the step. The byte
      // wraps after 255.
      wr8(s + kNumber, rd8(s + kNumber) + 1u);
      return;
    case 4:
      return cs::SetState(s, 6);
    case 6:
      cs::CountType(kSpawnerType, -1);
      cedar_cpu.a1 = s;
      cedar_obj_free_e();
      return;
    default:
      return;
  }
}

void cedar_platform() {
  const uint32_t o = cedar_cpu.a1;
  switch (State(o)) {
    case 0:
      cs::SetState(o, 2);
      wr32(o + kObjScript, Addr(cp::cedar_platform_script));
      wr32(o + kObjFrames, Addr(cp::cedar_platform_gfx));
      wr8(o + kObjSize, 17);
      wr8(o + kIdle, 0);
      wr8(o + kRider, 0);
      cedar_cpu.a1 = o;
      cedar_anim_restart();
      return;
    case 2:
      return PlatformRun(o);
    case 4:
      cs::SetState(o, 6);
      // Only a rider still linked has its speeds cleared.
      if (rd8(o + kRider) != 0) {
        // CarryLinked leaves the platform's speeds in the linked object, which would otherwise
        // keep them after the platform is gone.
        if (const uint32_t r = cs::Linked(false)) {
          wr16(r + kObjSpeedX, 0);
          wr16(r + kObjSpeedY, 0);
          wr8(r + kObjHits, 0);
        }
      }
      return;
    case 6:
      ReleaseRiders(o);
      // Pairs with the count made in Spawn, not in this routine's state 0.
      cs::CountType(kPlatformType, -1);
      cedar_cpu.a1 = o;
      cedar_obj_free_e();
      return;
    default:
      return;
  }
}

void cedar_scroll_prop_setup() {
  const uint32_t o = cedar_cpu.a1;
  cs::CountType(kPropType, 1);
  cs::CommonStart(o, cedar_scroll_prop);
  wr8(o + kObjSize, 21);
  wr8(o + kObjType, kPropType);
}

void cedar_scroll_prop() {
  const uint32_t o = cedar_cpu.a1;
  switch (State(o)) {
    case 0:
      cs::SetState(o, 2);
      wr8(o + kObjKind, 'A');
      wr32(o + kObjScript, Addr(cp::cedar_scroll_prop_script));
      wr32(o + kObjFrames, Addr(cp::cedar_scroll_prop_gfx));
      cedar_anim_restart();
      return;
    case 2:
      // A prop at height 500 retires when the scroll reaches 492. It is still drawn in that frame
      // and goes back to pool C two frames later.
      if (cs::U16(cs::ScrollY() + 8) >= uint16_t(cs::Y(o))) cs::SetState(o, 4);
      return cs::Draw(o);
    case 4:
      return cs::SetState(o, 6);
    case 6:
      cs::CountType(kPropType, -1);
      cedar_cpu.a1 = o;
      cedar_obj_free_c();
      return;
    default:
      return;
  }
}
