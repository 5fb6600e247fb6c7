// Pool C parts of the large enemies: the crown that pulses on its master
// (type 36), the launcher that sends the flying carrier and falls off when
// the master breaks (37), a weak point at the launcher's place (38), the
// debris of the broken master (40), the jumping enemy's overlays (42, 43)
// and drifting feathers (44), and the meat an enemy throws out (45).
#include "titles/birch/objects/effect_kit.h"
#include "titles/birch/objects/pool_c_types.h"

namespace {

using namespace birch;
using namespace birch::kit;
using namespace birch::props;

// The masters' fields the parts read and write.
constexpr uint32_t kMasterOf = 58, kBroken = 176, kLaunchOrder = 178, kWarnOrder = 179;
constexpr uint32_t kJumperOf = 186, kJumpStep = 4;

// The link to a master is a 16-bit handle in the object's own record, turned into an address anew
// at each use; callers pass the field, since the jumping enemy's overlays keep theirs at another
// offset.
uint32_t Master(uint32_t o, uint32_t field) { return BirchHandleAddr(rd16(o + field)); }

// Sets routine 2, substep 0, so the next call lands in case 1. Routines and substeps advance by
// twos because the dispatchers halve them before switching.
void Begin(uint32_t o, uint32_t status) {
  Steps(o, 2, 0);
  wr8(o + kStatus, status);
  wr8(o + kExtraDraw, 0);
}

// Copies the full 32-bit position, fraction included, then adds the offsets to the whole-number
// halves only. The copy must come first, because X(o), Y(o) and Z(o) read back what it has just
// written.
void Place(uint32_t o, uint32_t from, int32_t dx, int32_t dy, int32_t dz) {
  wr32(o + kX, rd32(from + kX));
  wr32(o + kY, rd32(from + kY));
  wr32(o + kZ, rd32(from + kZ));
  wr16(o + kXi, uint32_t(X(o) + dx));
  wr16(o + kYi, uint32_t(Y(o) + dy));
  wr16(o + kZi, uint32_t(Z(o) + dz));
}

// The launcher's place on its master.
constexpr int32_t kLaunchDx = 104, kLaunchDy = 97, kLaunchDz = -45;

// With no free record in pool C the explosion is simply dropped; callers get no result and carry
// on.
void Explosion4(uint32_t at, uint32_t variant, int32_t dx) {
  const uint32_t e = TakeC();
  if (e == 0) return;
  wr8(e + kStatus, 3);
  wr8(e + kType, 4);
  wr8(e + kVariant, variant);
  wr8(e + kFacing, rd8(at + kFacing));
  Place(e, at, dx, 0, 0);
}

// True on one frame in every mask + 1, provided the mask is a run of low bits: 0x3F gives one
// frame in 64, 0x0F one in 16.
bool TickBits(uint32_t mask) { return (rd8(A5() + kGameFrameCounter) & mask) == 0; }

// ---- Type 36: crown ------------------------------------------------------------------------

void CrownFollow(uint32_t o) {
  // The break is tested before anything else, so it cuts a running warning short. The warning
  // order is read only in substep 0; one that arrives during a warning stays set on the master
  // until the crown is idle again.
  const uint32_t m = Master(o, kMasterOf);
  Place(o, m, 0, 0, 28);
  if (rd8(m + kBroken) != 0) {
    wr8(o + kRoutine, 4);
    Start(o, kAnimCrownBroken);
    return Draw3(o);
  }
  if (rd8(o + kSubroutine) == 0) {
    if (rd8(m + kWarnOrder) != 0) {
      wr8(m + kWarnOrder, 0);
      wr8(o + kTimer, 120);
      wr8(o + kSubroutine, 2);
      Start(o, kAnimCrownWarn);
    } else {
      // The idle crown sounds every 64 frames, the warning one every 16.
      if (TickBits(0x3F)) birch_sound(111);
      Tick(o);
    }
  } else if (Down8(o + kTimer)) {
    wr8(o + kSubroutine, 0);
    Start(o, kAnimCrownIdle);
  } else {
    if (TickBits(0x0F)) birch_sound(111);
    Tick(o);
  }
  Draw3(o);
}

// After the break the crown still sits on its master's position and lasts until the banner byte is
// zero.
void CrownLinger(uint32_t o) {
  if (rd8(A5() + kBanner) == 0) return FreeC(o);
  Place(o, Master(o, kMasterOf), 0, 0, 28);
  Tick(o);
  Draw3(o);
}

// ---- Type 37: carrier launcher -------------------------------------------------------------

void LauncherDraw(uint32_t o) { Call(o, birch_obj_draw_list2); }

// Pool B's allocator answers through registers: d0 is nonzero when it has no room, otherwise a1
// holds the new record. a0 is set back to the launcher before either outcome is acted on.
void Launch(uint32_t o, uint32_t m) {
  birch_obj_alloc_b();
  cpu.a0 = o;
  if (cpu.d0 != 0) return;
  const uint32_t c = cpu.a1;
  wr8(c + kStatus, 1);
  wr8(c + kType, 13);
  // Offsets are from the launcher, itself at (104, 97, -45) from the master, so the carrier starts
  // at (51, 75, -44) from the master.
  Place(c, o, -53, -22, 1);
  // The carrier is linked to the master, not to the launcher that sent it.
  wr16(c + kMasterOf, BirchHandleOf(m));
  wr8(o + kWork47, 66);
  wr8(o + kSubroutine, 2);
  Restart(o, kAnimLauncherLaunch);
  birch_sound(111);
}

void LauncherFollow(uint32_t o) {
  const uint32_t m = Master(o, kMasterOf);
  Place(o, m, kLaunchDx, kLaunchDy, kLaunchDz);
  // Both the break and the launch order are looked at only in substep 0. A launch in progress
  // therefore runs out its 66-frame count before the launcher can fall off or send another
  // carrier, though it follows the master's position throughout.
  if (rd8(o + kSubroutine) == 0) {
    if (rd8(m + kBroken) != 0) {
      Steps(o, 4, 0);
      wr8(o + kStatus, 1);
      wr32(o + kVx, 0);
      wr32(o + kVy, Fix(4.375));
      wr32(o + kGravity, Fix(-0.203125));
    } else if (rd8(m + kLaunchOrder) != 0) {
      // The order is spent even when pool B has no room.
      wr8(m + kLaunchOrder, 0);
      Launch(o, m);
    } else {
      Tick(o);
    }
  } else if (Down8(o + kWork47)) {
    wr8(o + kSubroutine, 0);
    Restart(o, kAnimLauncherIdle);
  } else {
    Tick(o);
  }
  LauncherDraw(o);
}

// Falls in three substeps: the drop, one bounce started at 2.0 upward, then the wreck.
// birch_obj_move_fall leaves d0 at zero on landing, which is what moves the first two on.
void LauncherFall(uint32_t o) {
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      Call(o, birch_obj_move_fall);
      if (cpu.d0 == 0) {
        wr32(o + kVy, Fix(2.0));
        wr32(o + kGravity, Fix(-0.203125));
        wr8(o + kSubroutine, 2);
      }
      break;
    case 1:
      Call(o, birch_obj_move_fall);
      if (cpu.d0 != 0) break;
      birch_sound(64);
      wr8(o + kSubroutine, 4);
      Restart(o, kAnimLauncherWreck);
      // Draws and returns here so that the wreck animation just started isn't also ticked on the
      // landing frame.
      LauncherDraw(o);
      Explosion4(o, 0, -32);
      Explosion4(o, 0, 32);
      return;
    default:
      if (LastTick(o)) return FreeC(o);
      break;
  }
  Tick(o);
  LauncherDraw(o);
}

// ---- Type 40: debris -----------------------------------------------------------------------

struct Piece {
  double vx, vy, vz;
};
constexpr Piece BirchDebrisTable[5] = {
    {-1.0, 4.0, -0.1875}, {-1.5, 4.5, -0.375}, {-1.0, 4.0, 0.375}, {-2.0, 4.5, 0.1875}, {-1.5, 4.0, 0},
};

void DebrisStart(uint32_t o) {
  Begin(o, 3);
  Hittable(o);
  birch_rand_byte();
  // Height is the only random part: 32 plus the low four bits, so 32 to 47. Clearing the full Y
  // first removes any fraction left in it.
  wr32(o + kY, 0);
  wr16(o + kYi, 32 + (cpu.d0 & 15));
  wr8(o + kFacing, 0);
  wr32(o + kGravity, Fix(-0.203125));
  // The remainder keeps both the speed row and the animation in range: variant 7 uses row 2,
  // (-1.0, 4.0, 0.375).
  const uint32_t v = rd8(o + kVariant) % 5;
  wr32(o + kVx, Fix(BirchDebrisTable[v].vx));
  wr32(o + kVy, Fix(BirchDebrisTable[v].vy));
  wr32(o + kVz, Fix(BirchDebrisTable[v].vz));
  Select(o, kTableDebris, v);
  Draw3(o);
}

// ---- Type 42: high jump overlay ------------------------------------------------------------

constexpr uint32_t kPoseFrames = 188, kTumbleDirection = 166;

void OverlayTumble(uint32_t o) {
  // kWork4 makes this setup run once, whichever path leads here: the jumper's routine reaching 4
  // while the overlay rides, or the pose running out.
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    wr8(o + kSubroutine, 4);
    wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
    wr8(o + kDirection, rd8(o + kDirection) ^ 0x10);
    wr8(o + kExtraDraw, 1);
    wr32(o + kVy, Fix(5.0));
    wr32(o + kGravity, Fix(-0.25));
    // Read after the flip above, so the overlay flies opposite to the way it faced: facing 0x20
    // becomes 0, giving speed 2.875 and direction 8.
    const bool left = (rd8(o + kFacing) & 0x20) != 0;
    wr32(o + kVx, Fix(left ? -2.875 : 2.875));
    wr8(o + kTumbleDirection, left ? 24 : 8);
    Restart(o, kAnimOverlayRide);
    return Draw3(o);
  }
  Call(o, birch_obj_move_fall);
  // Sideways only the right edge is tested; an overlay thrown left is removed once it has fallen
  // below -64.
  if (X(o) >= ScrollX() + 384 || Y(o) < -64) return FreeC(o);
  Tick(o);
  Draw3(o);
}

void OverlayRun(uint32_t o) {
  const uint32_t m = Master(o, kJumperOf);
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      if (rd8(m + kRoutine) >= 4) return OverlayTumble(o);
      // It rides 64 below the jumper until the jumper's step reads 4. From then on it no longer
      // copies the position and holds its pose for a 50-frame count, which starts in this same
      // frame through the fallthrough.
      if (rd8(m + kJumpStep) != 4) {
        Place(o, m, 0, -64, 0);
        Tick(o);
        return Draw3(o);
      }
      // Let go from where it rode last.
      wr16(o + kYi, uint32_t(Y(o) + 4));
      wr16(o + kXi, uint32_t(X(o) + ((rd8(o + kFacing) & 0x20) != 0 ? -24 : 8)));
      Restart(o, kAnimOverlayPose);
      wr16(o + kPoseFrames, 50);
      wr8(o + kExtraDraw, 0);
      wr8(o + kSubroutine, 2);
      [[fallthrough]];
    case 1:
      if (Down16(o + kPoseFrames)) {
        wr8(o + kSubroutine, 4);
        return OverlayTumble(o);
      }
      Tick(o);
      return Draw3(o);
    default: return OverlayTumble(o);
  }
}

// ---- Type 45: thrown food ------------------------------------------------------------------

constexpr uint32_t kLying = 46;
constexpr int32_t kFoodLeft = -16, kFoodRight = 399;

void FoodDraw(uint32_t o) { Call(o, birch_obj_link_list2); }

// Called on every airborne frame of the food, so the flight leaves a trail; a puff is skipped when
// pool C is full.
void Puff(uint32_t o) {
  const uint32_t p = TakeC();
  if (p == 0) return;
  wr8(p + kStatus, 3);
  wr8(p + kType, 39);
  wr8(p + kSubvariant, 0);
  Place(p, o, 0, 0, 0);
  wr8(p + kFacing, rd8(o + kFacing));
  wr32(p + kWork80, BirchPropAnim(kAnimPuff));
  wr8(p + kTimer, 8);
}

// A nonzero hit kind is a blow: it sparks and the food stays. Zero means it was picked up; routine
// 6 then frees the record on the next call, while this frame still finishes in FoodRun.
void FoodTaken(uint32_t o) {
  wr8(o + kHitTaken, 0);
  if (rd8(o + kHitKind) != 0) {
    birch_sound(85);
    cpu.d1 = 1;
    cpu.d2 = 10;
    cpu.d3 = 24;
    Call(o, birch_spawn_spark);
    return;
  }
  wr8(o + kRoutine, 6);
  birch_sound(87);
  // The one who touched the food goes in a6, where birch_player_heal looks for it.
  cpu.a6 = BirchHandleAddr(rd16(o + kPartner));
  cpu.d0 = 60;
  cpu.d1 = 84;
  Call(o, birch_player_heal);
}

void FoodRun(uint32_t o) {
  const int32_t on_screen = X(o) - ScrollX();
  if (on_screen < kFoodLeft || on_screen > kFoodRight) return FreeC(o);
  // A hit is acted on only once the food has landed; in flight the flag isn't read.
  if (rd8(o + kSubroutine) == 0) {
    Call(o, birch_obj_move_fall);
    if (cpu.d0 != 0) {
      Puff(o);
    } else {
      wr8(o + kSubroutine, 2);
      wr8(o + kExtraDraw, 0);
      wr8(o + kStatus, 1);
      Call(o, birch_spawn_type13);
      birch_sound(94);
      wr16(o + kLying, 360);
    }
  } else {
    if (rd8(o + kHitTaken) != 0) FoodTaken(o);
    if (Down16(o + kLying)) {
      Explosion4(o, 1, 0);
      return FreeC(o);
    }
    // For the last 120 or so of its 360 frames the food blinks. The early return skips the tick as
    // well as the drawing, so its animation also runs at half speed.
    if (rd16(o + kLying) < 120 && !OddTick()) return;
  }
  Tick(o);
  FoodDraw(o);
}

}  // namespace

void birch_pc_crown_part() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o, 3);
      wr8(o + kFacing, 0);
      Start(o, kAnimCrownIdle);
      return Draw3(o);
    case 1: return CrownFollow(o);
    case 2: return CrownLinger(o);
    default: return FreeC(o);
  }
}

void birch_pc_carrier_launcher() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o, 1);
      Hittable(o);
      wr8(o + kBroken, 0);
      wr8(o + kFacing, 0);
      Restart(o, kAnimLauncherIdle);
      return LauncherDraw(o);
    case 1: return LauncherFollow(o);
    case 2: return LauncherFall(o);
    default: return FreeC(o);
  }
}

void birch_pc_weak_point() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Begin(o, 3);
      Hittable(o);
      wr8(o + kBroken, 0);
      wr8(o + kFacing, 0);
      Start(o, kAnimWeakPoint);
      return Draw3(o);
    case 1: break;
    case 2: return;
    default: return FreeC(o);
  }
  const uint32_t m = Master(o, kMasterOf);
  Place(o, m, kLaunchDx, kLaunchDy, kLaunchDz);
  // On this object kBroken is the pause after a blow, 10 frames, while the same offset on the
  // master is its broken flag.
  if (rd8(o + kBroken) != 0) {
    // Struck lately: the next blow counts only once the pause is over.
    if (Down8(o + kBroken)) Hittable(o);
  } else if (rd8(o + kHitTaken) != 0) {
    cpu.d1 = 7;
    cpu.d2 = 40;
    cpu.d3 = 16;
    Call(o, birch_spawn_spark);
    birch_sound(61);
    wr8(o + kBroken, 10);
    // Read as signed so that the floor works: 3 less 5 gives -2, stored as 0. The weak point only
    // lowers the vitality; it leaves when the master's own broken flag is set.
    const int32_t v = int16_t(rd16(m + kVitality)) - 5;
    wr16(m + kVitality, uint32_t(v < 0 ? 0 : v));
  }
  if (rd8(m + kBroken) != 0) return FreeC(o);
  Tick(o);
  Draw3(o);
}

void birch_pc_debris() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: return DebrisStart(o);
    case 1:
      Call(o, birch_obj_move_fall);
      if (cpu.d0 != 0) {
        // Depth is advanced here, separately from the fall, and stops with the landing.
        wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
        Tick(o);
      } else {
        wr8(o + kRoutine, 4);
        Start(o, kAnimDebrisSettle);
      }
      return Draw3(o);
    case 2:
      if (LastTick(o)) return FreeC(o);
      Tick(o);
      return Draw3(o);
    default: return FreeC(o);
  }
}

void birch_pc_jump_overlay_high() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr8(o + kWork4, 0);
      wr16(o + kStatus, 0x0103);
      wr8(o + kExtraDraw, 1);
      return Restart(o, kAnimOverlayRide);
    case 1: return OverlayRun(o);
    default: return FreeC(o);
  }
}

void birch_pc_jump_overlay_low() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr16(o + kStatus, 0x0103);
      wr8(o + kExtraDraw, 0);
      return Restart(o, kAnimOverlayLow);
    case 1: {
      const uint32_t m = Master(o, kJumperOf);
      Place(o, m, 0, 12, 0);
      // Tested after the placement, so it uses this frame's position: with the scroll at 1000, the
      // overlay goes once X is 1012 or less.
      if (X(o) <= ScrollX() + 12 || rd8(m + kRoutine) >= 4) return FreeC(o);
      Tick(o);
      return Draw3(o);
    }
    default: return FreeC(o);
  }
}

void birch_pc_drift_piece() {
  const uint32_t o = cpu.a0;
  constexpr uint32_t kLife = 188;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr16(o + kStatus, 0x0103);
      wr8(o + kExtraDraw, 0);
      wr16(o + kLife, 96);
      return Select(o, kTableFeathers, rd8(o + kSubvariant) & 1);
    case 1: break;
    default: return FreeC(o);
  }
  if (Down16(o + kLife)) return FreeC(o);
  const uint32_t life = rd16(o + kLife);
  // Height 0 is the ground: there the feather stops swaying, falling and animating. Above it, the
  // animation frame's byte picks the sideways step, and it sinks one unit every second frame, so
  // from height 30 it lands after about 60.
  if (Y(o) != 0) {
    const uint32_t sway = rd8(o + kFrameB39);
    if (sway == 1) wr16(o + kXi, uint32_t(X(o) + 2));
    if (sway == 2) wr16(o + kXi, uint32_t(X(o) - 2));
    if ((life & 1) == 0) wr16(o + kYi, uint32_t(Y(o) - 1));
    Tick(o);
  }
  // Below 32 frames of life it is drawn on even counts only, which makes it blink before it goes.
  if (life >= 32 || (life & 1) == 0) Draw3(o);
}

void birch_pc_thrown_food() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr16(o + kStatus, 0x0103);
      Hittable(o);
      wr8(o + kExtraDraw, 2);
      wr16(o + kYi, uint32_t(Y(o) + 104));
      wr32(o + kVy, Fix(2.5));
      wr32(o + kGravity, Fix(-0.15625));
      wr32(o + kVx, Fix(rd8(o + kFacing) == 0 ? -1.5 : 1.5));
      Restart(o, kAnimMeat);
      return FoodDraw(o);
    case 1: return FoodRun(o);
    case 2: return;
    default: return FreeC(o);
  }
}

// At full vitality a score popup replaces the healing. d0 and d1 aren't touched here, so the
// caller's values reach whichever routine runs.
void birch_player_heal() {
  const uint32_t player = cpu.a6;
  if (rd16(player + kPlVitality) >= kVitalityFull) {
    birch_spawn_score_popup();
  } else {
    birch_heal();
  }
}
