// Pool B's objects that are not plain shots: the crate that breaks and
// releases an item (type 4), the large enemy's carrier (type 13) with the
// loads it drops (type 16) and its drones (type 15), the stage weights
// (type 17) and a falling item nothing creates (type 19).
#include "titles/birch/objects/pool_b.h"
#include "titles/birch/objects/pool_c.h"

namespace birch::pool_b {

// Runs six object types as state machines: an entry routine hands its object to Dispatch, which
// picks a step by the routine byte halved, and several steps then branch on the subroutine byte.
// The carrier and the drones reach the large enemy through the handle at kWork58 and share fields
// in its record with it. When the carrier slams down, Drop takes crates or loads from pool B, and
// these sit out their own delays before falling. Most timers use CountDown, which is true on the
// call where the byte held 1, so a timer of n gives n - 1 ordinary calls and then the change.
const std::array<uint8_t, 8> PoolBCarrierLoads = {16, 16, 4, 16, 16, 4, 16, 16};
// An entry holds x from the screen's left edge, depth, direction byte and delay. A load reads the
// direction byte as its course, while a crate reads it as an index into the item table; crates use
// the first four entries of a set.
const std::array<std::array<FormationEntry, 10>, 2> PoolBCarrierFormations = {{
    {{{32, 60, 0, 2}, {80, 60, 17, 20}, {128, 60, 15, 40}, {176, 60, 13, 60}, {32, 80, 15, 10},
      {32, 40, 15, 30}, {176, 80, 15, 50}, {176, 40, 15, 70}, {224, 80, 64, 30}, {272, 56, 128, 30}}},
    {{{80, 80, 15, 2}, {80, 40, 17, 20}, {176, 80, 13, 40}, {176, 40, 10, 60}, {32, 60, 15, 10},
      {80, 60, 15, 30}, {128, 60, 15, 50}, {176, 60, 15, 70}, {224, 80, 64, 30}, {272, 56, 128, 30}}},
}};
const std::array<int16_t, 8> PoolBDroneWobble = {2, -2, 3, -3, 4, -4, 5, -5};

namespace {

constexpr uint32_t kGravityDrop = 0xFFFFB800;  // -0.28125
constexpr uint32_t kGravityHop = 0xFFFFC800;   // -0.21875
// The large enemy's fields its carrier and drones read and write.
constexpr uint32_t kParentBroken = 176, kParentHunt = 177, kParentFormation = 182, kParentDrops = 183;

uint32_t Parent(uint32_t o) { return At(o, kWork58); }
int32_t S16(uint32_t at) { return sx16(rd16(at)); }

// Falling from where it was put, undrawn until its delay has run.
bool Waiting(uint32_t o) {
  if (rd8(o + kTimer) == 0) return false;
  wr8(o + kTimer, rd8(o + kTimer) - 1);
  return true;
}

void Dropping(uint32_t o, uint32_t damage, Anim a) {
  Begin(o, 1, 1, 1);
  TargetNearest(o, false);
  wr32(o + kVx, 0);
  wr32(o + kVy, 0);
  wr32(o + kGravity, kGravityDrop);
  wr8(o + kDamage, damage);
  Start(o, a);
  Draw(o);
}

// ---- Type 4 ------------------------------------------------------------------------------------

void CrateFall(uint32_t o) {
  if (Waiting(o)) return;
  // A crate shot to pieces and one that lands take the same path; the vitality is tested first, so
  // a destroyed crate doesn't fall further on that call.
  if (rd16(o + kVitality) == 0 || !Fall(o)) {
    Sound(92);
    wr8(o + kRoutine, 4);
    wr8(o + kStatus, 3);
    wr8(o + kExtraDraw, 0);
    // The container's pieces with their flight: made bare, they would hang
    // in the air for good, holding their records.
    birch_container_throw_pieces(o);
  }
  TickDraw(o);
}

void CrateOpen(uint32_t o) {
  // Set at once, so that the item is released a single time and the next call goes to CrateHop.
  wr8(o + kSubroutine, 2);
  // An index past the table, or its last entry, names no item.
  const uint32_t index = rd8(o + kDirection);
  const uint32_t item = index < BirchItemDropTable.size() ? BirchItemDropTable[index] : 0;
  if (item != 0) {
    cpu.a0 = o;
    cpu.d1 = item;
    birch_spawn_drop();
  }
  SetLong(o, kVy, Fix(3.5));
  wr32(o + kGravity, kGravityHop);
  wr32(o + kVx, 0);
  Start(o, kAnimCrateOpen);
  Draw(o);
}

void CrateHop(uint32_t o) {
  Fall(o);
  // The crate is released when its current frame has one tick left, before another tick could move
  // the animation on.
  if (rd16(o + kFrameTime) == 1) return Free(o, Release::kC);
  TickDraw(o);
}

// ---- Type 13 -----------------------------------------------------------------------------------

void Drop(uint32_t parent) {
  // The bit is flipped before use: a stored 0 becomes 1 and picks the second formation, the next
  // drop picks the first, and so on by turns.
  const uint32_t set = rd8(parent + kParentFormation) & 1;
  wr8(parent + kParentFormation, set ^ 1);
  const auto& formation = PoolBCarrierFormations[set == 0 ? 1 : 0];
  uint32_t type = 16;
  const int32_t drops = int8_t(rd8(parent + kParentDrops));
  // The first eight drops follow PoolBCarrierLoads, with crates on the third and sixth; later
  // drops are loads. A negative count reads entry 0 and is still raised by one, so -1 stores 0.
  if (drops < 8) {
    type = PoolBCarrierLoads[uint32_t(drops < 0 ? 0 : drops)];
    wr8(parent + kParentDrops, uint32_t(drops + 1));
  }
  const uint32_t count = type == 16 ? 10 : 4;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t r = TakeB(type, 1);
    // When the pool is empty the rest of the formation is left out; the drop count has already
    // moved on.
    if (r == 0) break;
    const FormationEntry& e = formation[i];
    wr8(r + kFacing, 0x20);
    wr16(r + kXi, ScrollX() + uint32_t(e.x));
    // Written as a long, so the height is 288 exactly with no fraction left over.
    wr32(r + kY, 288u << 16);
    wr16(r + kZi, uint32_t(e.z));
    wr8(r + kDirection, e.direction);
    wr8(r + kTimer, e.delay);
  }
}

void Shake() {
  const uint32_t a5 = A5();
  // While the flag is set nothing more is done. Otherwise a second call would save the already
  // shifted camera height as the one to go back to.
  if (rd8(a5 + kShakeFlag) != 0) return;
  wr8(a5 + kShakeFlag, 1);
  wr16(a5 + kShakeSavedY, rd16(a5 + kCameraY));
  birch_rand_byte();
  // The random bit makes the shift 2 or 3 pixels.
  wr16(a5 + kCameraY, rd16(a5 + kCameraY) - 2 - (cpu.d0 & 1));
}

void Fly(uint32_t o) {
  AddVx(o);
  AddVy(o);
}

void Carrier(uint32_t o) {
  const uint32_t parent = Parent(o);
  cpu.a6 = parent;
  switch (rd8(o + kSubroutine)) {
    case 0:
      // The timer of 18 gives 17 moves of -9 and -4.5, so the carrier comes 153 pixels left and
      // 76.5 down before it strikes.
      if (!CountDown(o + kTimer)) {
        Fly(o);
        return TickDraw(o);
      }
      Sound(94);
      cpu.a0 = o;
      birch_spawn_type24_burst();
      wr8(o + kSubroutine, 2);
      wr8(o + kExtraDraw, 0);
      wr8(o + kTimer, 30);
      TickDraw(o);
      return Drop(parent);
    case 2:
      if (!CountDown(o + kTimer)) {
        Shake();
        return TickDraw(o);
      }
      wr8(o + kSubroutine, 4);
      wr8(o + kExtraDraw, 1);
      wr8(o + kTimer, 18);
      // Reversing both speeds and using the same timer of 18 takes the carrier back over the same
      // 17 moves to where it began, and there it is freed.
      SetLong(o, kVx, -int32_t(rd32(o + kVx)));
      SetLong(o, kVy, -int32_t(rd32(o + kVy)));
      return TickDraw(o);
    default:
      if (CountDown(o + kTimer)) return Free(o, Release::kA);
      Fly(o);
      return TickDraw(o);
  }
}

// ---- Type 16 -----------------------------------------------------------------------------------

void Break(uint32_t o) {
  wr8(o + kRoutine, 4);
  wr8(o + kStatus, 3);
  wr8(o + kExtraDraw, 0);
  SetLong(o, kVy, Fix(3.0));
  wr32(o + kGravity, kGravityHop);
  birch_rand_byte();
  // Only the whole pixels change: a fraction left from a change of course
  // stays.
  wr16(o + kVx + 2, (cpu.d0 & 1) != 0 ? 0xFFFF : 1);
  Start(o, kAnimLoadBroken);
  Draw(o);
}

void LoadFall(uint32_t o) {
  if (Waiting(o)) return;
  // Being shot down and landing both end in Break and differ only in the sound. The vitality is
  // tested before the fall, so a load at zero breaks in the air.
  if (rd16(o + kVitality) == 0) {
    Sound(59);
    return Break(o);
  }
  if (!Fall(o)) {
    Sound(111);
    return Break(o);
  }
  // Some loads swerve on the way down.
  const int32_t course = int8_t(rd8(o + kDirection)), y = S16(o + kYi);
  if ((course == 64 && y < 96) || (course > 64 && y < 112)) {
    // Clearing the course makes the swerve happen once; without it the load would get a new upward
    // kick on each call below the limit. A course of 64 turns below y 96, for example.
    wr8(o + kDirection, 0);
    SetLong(o, kVy, Fix(1.5));
    wr32(o + kGravity, kGravityDrop);
    SetLong(o, kVx, Fix(-1.75));
    const uint32_t spark = TakeC(o, 2);
    // An empty pool C costs only the spark; the swerve itself is already done.
    if (spark != 0) {
      wr8(spark + kVariant, 7);
      wr8(spark + kFacing, 0x20);
    }
    Sound(61);
  }
  TickDraw(o);
}

// ---- Type 15 -----------------------------------------------------------------------------------

constexpr uint32_t kHomeX = 176, kHomeY = 178, kHomeZ = 180, kFlash = 182, kFreeze = 127;

// Routine 4 with subroutine 0 hands the next call to DroneBounce, whatever the drone was doing
// before. Drone calls this when the large enemy is broken or has no vitality left to lose.
void DroneFallAway(uint32_t o) {
  wr8(o + kRoutine, 4);
  wr8(o + kSubroutine, 0);
  wr8(o + kStatus, 3);
  wr32(o + kVx, 0);
  SetLong(o, kVy, Fix(4.375));
  wr32(o + kGravity, 0xFFFFCC00);  // -0.203125
  TickDraw(o);
}

// Fallen away: one bounce, then a burst that leaves two effects beside it.
void DroneBounce(uint32_t o) {
  if (Fall(o)) return TickDraw(o);
  // The second, lower hop keeps the gravity set by DroneFallAway; its landing is handled by
  // DroneLand.
  wr8(o + kSubroutine, 2);
  SetLong(o, kVy, Fix(2.0));
}

void DroneLand(uint32_t o) {
  if (Fall(o)) return TickDraw(o);
  wr8(o + kSubroutine, 4);
  Burst(o);
  Draw(o);
  for (int32_t dx : {-32, 32}) {
    const uint32_t r = TakeC(o, 4);
    // Without a free record the burst goes on with one effect or none.
    if (r == 0) break;
    wr8(r + kVariant, 0);
    wr16(r + kXi, rd16(o + kXi) + uint32_t(dx));
  }
}

void DroneDown(uint32_t o) { Dispatch(o, {DroneBounce, DroneLand, PlayOutC}, kSubroutine); }

void Aim(uint32_t o) {
  const uint32_t target = At(o, kTarget);
  wr8(o + kDirection, DirectionTo(o, rd16(target + kXi), rd16(target + kZi)));
}

void Dive(uint32_t o) {
  wr8(o + kSubroutine, 4);
  SetLong(o, kVy, Fix(-7.0));
  Start(o, kAnimDroneDive);
  Draw(o);
}

// Adding 16 and comparing unsigned tests both sides at once: differences from -16 to 15 count as
// near, while -17 wraps to 65535 and fails.
bool Near(uint32_t o, uint32_t target, uint32_t field) { return uint16_t(rd16(target + field) - rd16(o + field) + 16) < 32; }

void Hunt(uint32_t o) {
  const uint32_t target = At(o, kTarget);
  // Below 112 the drone only climbs while following, so passing over the player there doesn't
  // start a dive.
  if (S16(o + kYi) < 112) {
    AddVy(o);
  } else if (Near(o, target, kXi) && Near(o, target, kZi)) {
    return Dive(o);
  }
  // The timer of 180 forces the dive even if the drone never gets close.
  if (CountDown(o + kTimer)) return Dive(o);
  // The course is renewed at every fifth call, so between aims the drone flies straight and can be
  // sidestepped.
  if (CountDown(o + kWork47)) {
    wr8(o + kWork47, 5);
    Aim(o);
  }
  cpu.a0 = o;
  birch_obj_step_dir();
  cpu.a0 = o;
  birch_bg_collide();
  Tick(o);
  Draw(o);
}

// One unit a frame toward a home word; true once there.
bool Return(uint32_t o, uint32_t field, uint32_t home, bool up) {
  const int32_t v = S16(o + field), h = S16(o + home);
  if (up ? v <= h : h < v) {
    wr16(o + field, uint32_t(up ? v + 1 : v - 1));
    return false;
  }
  wr16(o + field, uint32_t(h));
  return true;
}

void Home(uint32_t o, uint32_t parent) {
  wr8(o + kSubroutine, 0);
  // The drone itself ends the hunt in the large enemy's record; left set, the flag would send it
  // out again on the next call.
  wr8(parent + kParentHunt, 0);
}

void DroneMove(uint32_t o, uint32_t parent) {
  const uint32_t sub = rd8(o + kSubroutine);
  switch (sub) {
    case 0:
      if (rd8(parent + kParentHunt) != 0) {
        wr8(o + kSubroutine, 2);
        // The target comes from the large enemy's partner handle and must be in place before Aim
        // reads it.
        wr16(o + kTarget, rd16(parent + kPartner));
        wr8(o + kPlayerRef, rd8(parent + kPlayerRef));
        wr8(o + kTargetIndex, rd8(parent + kPlayerRef));
        SetLong(o, kVy, Fix(0.5));
        wr8(o + kTimer, 180);
        wr8(o + kWork47, 5);
        Aim(o);
      }
      return TickDraw(o);
    case 2: return Hunt(o);
    case 4:
      // Height is tested before moving, so the dive's last step of 7 pixels can end below 16.
      if (S16(o + kYi) < 16) {
        wr8(o + kSubroutine, 6);
        wr8(o + kTimer, 8);
      } else {
        AddVy(o);
      }
      return TickDraw(o);
    case 6:
      if (CountDown(o + kTimer)) {
        wr8(o + kSubroutine, 8);
        Start(o, kAnimDroneHover);
      } else {
        // CountDown has already lowered the timer, so the index runs from 7 to 1 and the shakes
        // shrink: -5, 5, -4, 4, -3, 3, -2.
        wr16(o + kYi, rd16(o + kYi) + uint32_t(PoolBDroneWobble[rd8(o + kTimer) & 7]));
      }
      return TickDraw(o);
    case 8:
      // The way home goes one axis at a time, height, then depth, then x; each next subroutine is
      // chosen by the side on which home lies.
      if (Return(o, kYi, kHomeY, true)) wr8(o + kSubroutine, S16(o + kHomeZ) < S16(o + kZi) ? 12 : 10);
      break;
    case 10:
    case 12:
      if (Return(o, kZi, kHomeZ, sub == 10)) wr8(o + kSubroutine, S16(o + kHomeX) < S16(o + kXi) ? 16 : 14);
      break;
    case 14:
    case 16:
      if (Return(o, kXi, kHomeX, sub == 14)) Home(o, parent);
      break;
    default: return;
  }
  TickDraw(o);
}

void DroneSetUp(uint32_t o) {
  Begin(o, 1, 1, 1);
  for (uint32_t f : {kImpact, kCarrier, kEarlyPass, kFreeze, kFlash}) wr8(o + f, 0);
  wr16(o + kWork174, 0);
  wr32(o + kStepTable, Addr(BirchStepTable1.data()));
  wr8(o + kDamage, 30);
  wr8(o + kFacing, 0x20);
  // Home is the place the drone holds at set-up, so its position must be filled in before this
  // first call.
  wr16(o + kHomeX, rd16(o + kXi));
  wr16(o + kHomeY, rd16(o + kYi));
  wr16(o + kHomeZ, rd16(o + kZi));
  Start(o, kAnimDroneHover);
  Draw(o);
}

void Drone(uint32_t o) {
  const uint32_t parent = Parent(o);
  if (rd8(parent + kParentBroken) != 0) return DroneFallAway(o);
  // While the flash runs, zero vitality isn't looked at, so one hit can't be charged to the large
  // enemy twice.
  if (rd8(o + kFlash) != 0) {
    // A hit during the flash waits in the vitality until it is over.
    if (CountDown(o + kFlash)) Reset(o);
  } else if (rd16(o + kVitality) == 0) {
    wr16(parent + kPartner, rd16(o + kPartner));
    cpu.a0 = o;
    cpu.d1 = 7;
    cpu.d2 = 40;
    cpu.d3 = 16;
    birch_spawn_spark();
    Sound(61);
    // Restoring 1 lets the drone be hit again after the flash; the damage goes to the large enemy
    // instead.
    wr16(o + kVitality, 1);
    wr8(o + kFlash, 10);
    const int32_t left = S16(parent + kVitality) - 5;
    wr16(parent + kVitality, uint32_t(left < 0 ? 0 : left));
    // Only a loss beyond zero drops the drone: from 12 the hits leave 7, 2, then 0 with the drone
    // falling, but a hit at exactly 5 leaves 0 and the drone flies on.
    if (left < 0) return DroneFallAway(o);
  }
  // While frozen the drone is drawn but neither moves nor ticks; the flash above still counts
  // down.
  if (rd8(o + kFreeze) != 0) {
    wr8(o + kFreeze, rd8(o + kFreeze) - 1);
    return Draw(o);
  }
  DroneMove(o, parent);
}

// ---- Type 17 -----------------------------------------------------------------------------------

constexpr uint32_t kTop = 176;

void WeightStart(uint32_t o) {
  // Nothing is set up or drawn until the start delay ends, so the routine stays 0 and this step is
  // called again.
  if (!CountDown(o + kTimer)) return;
  Begin(o, 1, 0, 1);
  TargetNearest(o, false);
  wr8(o + kFacing, 0x20);
  SetLong(o, kVy, Fix(-4.0));
  wr8(o + kTimer, 16);
  wr8(o + kDamage, 20);
  // The resting height is saved before the first move, as the rise in subroutine 6 stops there.
  wr16(o + kTop, rd16(o + kYi));
  Start(o, kAnimWeightRest);
  Draw(o);
}

void Weight(uint32_t o) {
  // Tested in every phase: a weight whose x is 32 pixels or more left of the screen's edge is
  // freed.
  if (S16(o + kXi) <= sx16(ScrollX()) - 32) return Free(o, Release::kC);
  switch (rd8(o + kSubroutine)) {
    case 0:
      // One cycle sinks 15 times 4 and then drops 11 times 8, 60 + 88 = 148 pixels, which the rise
      // covers in 37 steps of 4.
      if (!CountDown(o + kTimer)) {
        AddVy(o);
        Tick(o);
      } else {
        wr8(o + kSubroutine, 2);
        SetLong(o, kVy, Fix(-8.0));
        wr8(o + kTimer, 12);
        wr8(o + kExtraDraw, 1);
        Start(o, kAnimWeightDrop);
      }
      return Draw(o);
    case 2:
      if (!CountDown(o + kTimer)) {
        if ((rd8(A5() + kGameFrameCounter) & 3) == 0) Sound(97);
        AddVy(o);
        Tick(o);
      } else {
        wr8(o + kSubroutine, 4);
        Sound(94);
        wr8(o + kTimer, 60);
        Start(o, kAnimWeightRest);
      }
      return Draw(o);
    case 4:
      if (CountDown(o + kTimer)) {
        wr8(o + kSubroutine, 6);
        SetLong(o, kVy, Fix(4.0));
        wr8(o + kExtraDraw, 0);
      }
      return TickDraw(o);
    case 6:
      if (S16(o + kYi) < S16(o + kTop)) {
        // At the top the weight starts over, unless the stage flow flag is set and it lies at most
        // 128 pixels from the screen's left edge; then it is freed.
        AddVy(o);
      } else if (rd8(A5() + kStageFlowFlag) != 0 && S16(o + kXi) - sx16(ScrollX()) <= 128) {
        return Free(o, Release::kC);
      } else {
        wr8(o + kSubroutine, 0);
        SetLong(o, kVy, Fix(-4.0));
        wr8(o + kTimer, 16);
      }
      return TickDraw(o);
    default: return;
  }
}

// ---- Type 19 -----------------------------------------------------------------------------------

void ItemSetUp(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  Reset(o);
  wr8(o + kExtraDraw, 0);
  wr16(o + kYi, rd16(o + kYi) + 104);
  SetLong(o, kVy, Fix(2.5));
  wr32(o + kGravity, 0xFFFFD800);  // -0.15625
  SetLong(o, kVx, rd8(o + kFacing) == 0x20 ? Fix(1.5) : Fix(-1.5));
  Start(o, kAnimItem);
  Draw(o);
}

void Item(uint32_t o) {
  if (!OnScreen(o, 16, 416)) return Free(o, Release::kB);
  if (rd8(o + kSubroutine) == 0) {
    // A trail is left on each airborne call; the landing switches to the waiting phase once.
    if (Fall(o)) {
      Trail(o, 1, rd32(o + kFrame), 6);
    } else {
      wr8(o + kSubroutine, 2);
      cpu.a0 = o;
      birch_spawn_type13();
      Sound(94);
      wr16(o + kTimer, 480);
    }
    return TickDraw(o);
  }
  // The wait of 480 doesn't fit a byte, so the timer is counted here as a word.
  const uint32_t left = (rd16(o + kTimer) - 1) & 0xFFFF;
  wr16(o + kTimer, left);
  if (left == 0) {
    const uint32_t r = TakeC(o, 4);
    if (r != 0) wr8(r + kVariant, 1);
    return Free(o, Release::kB);
  }
  // It blinks in its last three seconds.
  if (left < 180 && (rd8(A5() + kGameFrameCounter) & 1) == 0) return;
  TickDraw(o);
}

void CrateSetUp(uint32_t o) { Dropping(o, 8, kAnimCrate); }
void CrateRoutine4(uint32_t o) { Dispatch(o, {CrateOpen, CrateHop}, kSubroutine); }

void CarrierSetUp(uint32_t o) {
  Begin(o, 1, 1, 1);
  wr8(o + kFacing, 0x20);
  wr8(o + kDamage, 30);
  wr8(o + kTimer, 18);
  // Unlike the loads, the carrier asks for the target's handle to be stored as well.
  TargetNearest(o, true);
  SetLong(o, kVx, Fix(-9.0));
  SetLong(o, kVy, Fix(-4.5));
  Start(o, kAnimCarrier);
  Draw(o);
}

void LoadSetUp(uint32_t o) {
  wr8(o + kFacing, 0x20);
  Dropping(o, 16, kAnimLoad);
}

void LoadDown(uint32_t o) {
  // The landing result is ignored: the broken load lives until its animation has played out, and
  // PlayOutC then releases it.
  Fall(o);
  PlayOutC(o);
}

}  // namespace

}  // namespace birch::pool_b

using namespace birch::pool_b;

// The table's order is tied to the values the steps write: routine 4 selects the third entry, so
// moving an entry means changing those writes too.
void birch_pb_crate() { Dispatch(cpu.a0, {CrateSetUp, CrateFall, CrateRoutine4, ReleaseC}); }
void birch_pb_carrier() { Dispatch(cpu.a0, {CarrierSetUp, Carrier, ReleaseA, ReleaseA}); }
void birch_pb_dropped_load() { Dispatch(cpu.a0, {LoadSetUp, LoadFall, LoadDown, ReleaseC}); }
void birch_pb_drone() { Dispatch(cpu.a0, {DroneSetUp, Drone, DroneDown, ReleaseC}); }
void birch_pb_drop_weight() { Dispatch(cpu.a0, {WeightStart, Weight, ReleaseC, ReleaseC}); }
void birch_pb_landing_item() { Dispatch(cpu.a0, {ItemSetUp, Item, Nothing, ReleaseB}); }

