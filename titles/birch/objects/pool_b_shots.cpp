// Pool B's thrown shots: the lobbed shot with its rider (type 0), the
// spell shot in an arc (type 1), the thrown weapon (type 3) and the fan of
// five shots (type 5).
#include "titles/birch/objects/pool_b.h"

namespace birch::pool_b {

// Indexed by the distance to the target in steps of 64 pixels.
const std::array<int32_t, 8> PoolBFanSpeedByDistance = {Fix(3.25), Fix(4.25), Fix(5.75), Fix(6.75),
                                                        Fix(7.75), Fix(8.75), Fix(0.25), Fix(0.5)};
// Added by variant, so five shots thrown at the same distance spread out along their path.
const std::array<int32_t, 5> PoolBFanSpeedAdd = {Fix(0.25), Fix(0.5), Fix(1.0), Fix(1.25), Fix(1.5)};
const std::array<int32_t, 5> PoolBFanZSpeed = {Fix(-1.875), Fix(-1.0), 0, Fix(1.0), Fix(1.875)};
// The two delay tables run in opposite order, so the first shot to leave is variant 0 to the right
// and variant 4 to the left.
const std::array<uint8_t, 5> PoolBFanDelayRight = {0, 2, 4, 6, 8};
const std::array<uint8_t, 5> PoolBFanDelayLeft = {8, 6, 4, 2, 0};

namespace {

// The handle fills two bytes, so the pose sits right behind it.
constexpr uint32_t kCarrierHandle = 176, kRiderPose = 178;


void DrawOn3(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

// A landed or fallen shot's dust, then gone.
void LandAndGo(uint32_t o) {
  cpu.a0 = o;
  birch_spawn_type13_moving();
  Free(o, Release::kA);
}

// ---- Type 0 ------------------------------------------------------------------------------------

void LobSetUp(uint32_t o) {
  Reset(o);
  Vitality(o, 1);
  // Variant 1 is the rider. It skips Begin and goes straight to subroutine 2, where LobRoutine2
  // runs Rider.
  if (rd8(o + kVariant) == 1) {
    const uint32_t carrier = At(o, kCarrierHandle);
    wr8(o + kDamage, 8);
    wr8(o + kRoutine, 2);
    wr8(o + kSubroutine, 2);
    wr8(o + kStatus, 3);
    wr8(o + kVisible, 1);
    wr32(o + kX, rd32(carrier + kX));
    wr32(o + kY, rd32(carrier + kY));
    // One whole pixel less in depth than its carrier. Rider later follows X and Y only, so this Z
    // lasts through the flight.
    wr32(o + kZ, rd32(carrier + kZ) - 0x10000);
    wr8(o + kRiderPose, 0);
    Start(o, kAnimRider);
    return DrawOn3(o);
  }
  Begin(o, 1, 8, 1);
  wr8(o + kDamage, rd8(o + kSubvariant) != 0 ? 8 : 4);
  Start(o, kAnimLobFlight);
  Draw(o);
}

// Routine 4 plays the animation out, so `a` must be a held script with a marked last frame.
void LobEnd(uint32_t o, Anim a) {
  Start(o, a);
  wr8(o + kRoutine, 4);
  wr8(o + kStatus, 3);
  wr8(o + kExtraDraw, 0);
}

void LobFlight(uint32_t o) {
  if (rd16(o + kVitality) == 0) {
    Sound(60);
    return LobEnd(o, kAnimLobBroken);
  }
  if (rd8(o + kHitGiven) != 0) return Free(o, Release::kA);
  Tick(o);
  // The flight's frames carry attack id 0, so the stronger id is written again after each Tick.
  if (rd8(o + kSubvariant) != 0) wr8(o + kAttackId, 16);
  Draw(o);
  // A marked frame holds the shot where it is.
  if ((rd8(o + kFrameB38) & 0x80) != 0) return;
  // Event byte 1 belongs to the second of the four flight frames, so the sound comes once a loop,
  // on that frame's last tick.
  if (rd8(o + kFrameB39) == 1 && rd16(o + kFrameTime) == 1) Sound(106);
  if (!Fall(o)) LobEnd(o, kAnimLobLanding);
}

// Follows the shot that carries it until one of them is struck, lands or hits. Subroutine 4, set
// on landing or on the carrier's hit, hands over to LobSub4.
void Rider(uint32_t o) {
  const uint32_t carrier = At(o, kCarrierHandle);
  if (rd16(o + kVitality) == 0) {
    wr8(o + kRoutine, 4);
    wr8(o + kStatus, 3);
    return Start(o, kAnimRiderBroken);
  }
  if (rd32(o + kY) == 0) {
    wr8(o + kSubroutine, 4);
    wr8(o + kStatus, 1);
    return Start(o, kAnimPuff);
  }
  // Must be tested before the carrier's status: LobFlight frees a shot that has hit, and Free
  // clears kStatus but not kHitGiven. The other way round, the rider would vanish instead of
  // bursting on the one struck.
  if (rd8(carrier + kHitGiven) != 0) {
    const uint32_t partner = At(carrier, kPartner);
    wr16(o + kXi, rd16(partner + kXi));
    wr16(o + kZi, rd16(partner + kZi) - 1);
    wr32(o + kY, 0);
    wr8(o + kSubroutine, 4);
    wr8(o + kStatus, 1);
    return Burst(o);
  }
  if (rd8(carrier + kStatus) == 0) return Free(o, Release::kA);
  wr32(o + kX, rd32(carrier + kX));
  wr32(o + kY, rd32(carrier + kY));
  const uint32_t pose = rd8(carrier + kFrameB39);
  // Selected only on a change, so that the pose's animation is not restarted in every step.
  if (pose != rd8(o + kRiderPose)) {
    wr8(o + kRiderPose, pose);
    Select(o, RiderTable(), pose);
  } else {
    Tick(o);
  }
  DrawOn3(o);
}

// ---- Type 1 ------------------------------------------------------------------------------------

void ArcBurst(uint32_t o) {
  wr8(o + kStatus, 1);
  wr8(o + kExtraDraw, 0);
  wr8(o + kSubroutine, 2);
  Reset(o);
  Sound(64);
  Start(o, rd8(o + kVariant) == 0 ? kAnimBurst : kAnimArcBurstB);
}

void ArcFlight(uint32_t o) {
  // kVitalityShown serves as a latch. Clearing it lets the knock-away happen once; later steps
  // fall through to Fall, and the shot still bursts where it lands.
  if (rd16(o + kVitality) == 0 && rd16(o + kVitalityShown) != 0) {
    wr8(o + kHitGiven, 0);
    wr16(o + kVitalityShown, 0);
    KnockAway(o);
    return TickDraw(o);
  }
  if (rd8(o + kHitGiven) != 0) {
    if (rd8(o + kVariant) != 0) {
      const uint32_t partner = At(o, kPartner);
      const uint32_t spark = TakeC(partner, 2);
      // TakeC left a0 at the partner.
      cpu.a0 = o;
      if (spark != 0) {
        wr8(spark + kVariant, 9);
        wr16(spark + kYi, rd16(partner + kYi) + 32);
        wr8(spark + kFacing, 0x20);
      }
    }
    wr32(o + kY, 0);
    return ArcBurst(o);
  }
  if (rd8(o + kVisible) == 0) return Free(o, Release::kA);
  if (!Fall(o)) return ArcBurst(o);
  TickDraw(o);
}

// ---- Types 3 and 5 ------------------------------------------------------------------------------

// Knocked away: falling off until it lands or leaves the screen.
void Tumble(uint32_t o) {
  if (rd8(o + kVisible) == 0) return Free(o, Release::kA);
  if (!Fall(o)) return LandAndGo(o);
  TickDraw(o);
}

// The spin starts from SpinTable, and routine 4 leads to Tumble for the weapon and the fan alike.
void WeaponKnocked(uint32_t o, uint32_t spin) {
  KnockAway(o);
  wr8(o + kRoutine, 4);
  Select(o, SpinTable(), spin);
  Draw(o);
}

void WeaponFlight(uint32_t o) {
  if (rd16(o + kVitality) == 0) return WeaponKnocked(o, rd8(o + kVariant));
  if (rd8(o + kHitGiven) != 0 || rd8(o + kVisible) == 0) return Free(o, Release::kA);
  TickDraw(o);
  // Variant 0 flies level at a constant speed; the other falls in an arc and leaves dust where it
  // lands.
  if (rd8(o + kVariant) == 0) {
    // Whole pixels only: the speed's fraction is never added.
    wr16(o + kXi, rd16(o + kXi) + rd16(o + kVx + 2));
    return;
  }
  if (!Fall(o)) LandAndGo(o);
}

void FanSetUp(uint32_t o) {
  // Status 3 while it waits; FanFlight sets 1 once the delay is over.
  Begin(o, 3, 3, 1);
  SetLong(o, kVy, Fix(-6.0));
  const uint32_t target = At(o, kTarget);
  const uint32_t variant = rd8(o + kVariant);
  const bool left = rd8(o + kFacing) == 0x20;
  const int32_t dx = sx16(rd16(target + kXi)) - sx16(rd16(o + kXi));
  // Keeps bits 6 to 8, so the index is 0 to 7 and 512 pixels count as 0. A target 150 to the left
  // gives 128, index 2 and 5.75; variant 1 adds 0.5, and facing left makes it -6.25.
  const uint32_t distance = uint32_t(dx < 0 ? -dx : dx) & 0x1C0;
  const int32_t vx = PoolBFanSpeedByDistance[distance >> 6] + PoolBFanSpeedAdd[variant];
  SetLong(o, kVx, left ? -vx : vx);
  wr8(o + kTimer, left ? PoolBFanDelayLeft[variant] : PoolBFanDelayRight[variant]);
  const int32_t tz = sx16(rd16(target + kZi)), z = sx16(rd16(o + kZi));
  const uint32_t dz = uint32_t(tz < z ? z - tz : tz - z);
  // The depth keeps the index at 4 or below; a stray Z must not read past.
  uint32_t row = (dz >> 4) & 7;
  if (row > 4) row = 4;
  SetLong(o, kVz, tz < z ? -PoolBFanZSpeed[row] : PoolBFanZSpeed[row]);
  Start(o, kAnimFan);
}

void FanFlight(uint32_t o) {
  // While waiting the shot is neither moved nor drawn.
  if (rd8(o + kTimer) != 0) {
    wr8(o + kTimer, rd8(o + kTimer) - 1);
    return;
  }
  wr8(o + kStatus, 1);
  // The fan has no spin of its own and borrows entry 0, the dagger's.
  if (rd16(o + kVitality) == 0) return WeaponKnocked(o, 0);
  if (rd8(o + kHitGiven) != 0 || rd8(o + kVisible) == 0) return Free(o, Release::kA);
  // No gravity here, so the drop stays at 6 a step and the ground has to be tested by hand.
  AddVx(o);
  AddVy(o);
  if (int32_t(rd32(o + kY)) < 0) {
    wr32(o + kY, 0);
    return LandAndGo(o);
  }
  cpu.a0 = o;
  birch_bg_collide();
  if (cpu.d0 != 0) return Free(o, Release::kA);
  TickDraw(o);
}

// A puff that hits turns into a burst. Subroutine 6 plays that out without looking at kHitGiven
// again, which would restart it in every step.
void LobSub4(uint32_t o) {
  if (rd8(o + kHitGiven) == 0) return PlayOutA(o);
  wr8(o + kSubroutine, 6);
  Burst(o);
}

void LobRoutine2(uint32_t o) { Dispatch(o, {LobFlight, Rider, LobSub4, PlayOutA}, kSubroutine); }

void ArcSetUp(uint32_t o) {
  Begin(o, 1, 2, 1);
  Start(o, rd8(o + kVariant) == 0 ? kAnimArcA : kAnimArcB);
  Draw(o);
}

void ArcRoutine2(uint32_t o) { Dispatch(o, {ArcFlight, PlayOutA}, kSubroutine); }

void WeaponSetUp(uint32_t o) {
  Begin(o, 1, 3, 1);
  // The variant picks the picture as it picks the flight: 0 the dagger, 1 the axe.
  Select(o, WeaponTable(), rd8(o + kVariant));
  Draw(o);
}

}  // namespace

}  // namespace birch::pool_b

using namespace birch::pool_b;

void birch_pb_lobbed_shot() { Dispatch(cpu.a0, {LobSetUp, LobRoutine2, PlayOutA, ReleaseA}); }
// The arc shot bursts within routine 2, through its subroutine, so the third entry stays empty.
void birch_pb_arc_shot() { Dispatch(cpu.a0, {ArcSetUp, ArcRoutine2, Nothing, ReleaseA}); }
void birch_pb_thrown_weapon() { Dispatch(cpu.a0, {WeaponSetUp, WeaponFlight, Tumble, ReleaseA}); }
void birch_pb_fan_shot() { Dispatch(cpu.a0, {FanSetUp, FanFlight, Tumble, ReleaseA}); }
