// The mounts (the auxiliary array's two objects, types 113 and 114): a
// riderless mount runs in from the screen's edge, rears with a cry in the
// middle and stands until somebody boards it, and after its rider leaves
// stands, rears or bolts away; a ridden one copies its rider's place and
// plays the gait its rider asks for. A rider link is followed only while it
// leads back to this mount.
#include "titles/birch/players/mount.h"

#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/char_anims.h"
#include "titles/birch/players/character.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pl;

constexpr uint32_t kHold = 29, kPaletteBase = 30, kPalette = 44, kState = 94, kPhase = 95, kAirborne = 97;
constexpr uint32_t kXAccel = 80, kRunSpeed = 160, kRunSpeed2 = 164;
constexpr uint32_t kPoolIdMount = 3;
// Fastest fall, -8.0 a pass in 16.16 fixed point.
constexpr int32_t kFall = -0x80000;

uint32_t A5() { return BirchA5(); }
int32_t ScrollX() { return sx16(rd16(A5() + kCameraX)); }
bool FacingLeft(uint32_t o) { return rd8(o + kFacing) != 0; }
// True on the last tick of the last frame. Callers test it before their Tick, which would move the
// animation on.
bool Ended(uint32_t o) { return (rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1; }

void Anim(uint32_t o, uint32_t role) {
  cpu.a0 = o;
  cpu.a4 = BirchMountAnim(rd8(o + kType), role);
  birch_anim_restart();
}

void Tick(uint32_t o) {
  cpu.a0 = o;
  birch_anim_tick();
}

// Replaces only the low five bits of the attribute with the palette number; the top three stay.
void PaletteBits(uint32_t o) { wr8(o + kAttribute, (rd8(o + kAttribute) & 0xE0) | (rd8(o + kPalette) & 0x1F)); }

void Collide(uint32_t o) {
  cpu.a0 = o;
  birch_bg_collide();
}

void Draw(uint32_t o) {
  PaletteBits(o);
  Collide(o);
  cpu.a0 = o;
  birch_obj_draw3();
}

void TickDraw(uint32_t o) {
  Tick(o);
  Draw(o);
}

// The animation runs every pass but drawing happens only on even counts. Hidden passes skip the
// ground test too, as that is part of Draw.
void BlinkDraw(uint32_t o) {
  Tick(o);
  if ((rd8(A5() + kGameFrameCounter) & 1) == 0) Draw(o);
}

// The ridden mount's tail: its palette and the ground; its rider draws it.
void Follow(uint32_t o) {
  PaletteBits(o);
  Collide(o);
}

// Changes the kXi word alone, by whole pixels, while AddX adds a 16.16 speed to the long at kX.
void MoveX(uint32_t o, int32_t pixels) { wr16(o + kXi, uint32_t(sx16(rd16(o + kXi)) + pixels)); }
void AddX(uint32_t o, int32_t speed) { wr32(o + kX, rd32(o + kX) + uint32_t(speed)); }
int32_t Speed(uint32_t o, uint32_t field) { return int32_t(rd32(o + field)); }

void CopyRider(uint32_t o, uint32_t r) {
  for (uint32_t f : {kX, kY, kZ}) wr32(o + f, rd32(r + f));
}

// Sets the phase along with the facing: 1 after turning left, 0 after turning right.
void Flip(uint32_t o) {
  const bool left = !FacingLeft(o);
  wr8(o + kFacing, left ? 0x20 : 0);
  wr8(o + kPhase, left ? 1 : 0);
}

// The leap's flight; true when it landed.
bool Flight(uint32_t o) {
  // The place moves before the speeds change, so the first pass of flight uses the full take-off
  // speed.
  AddX(o, Speed(o, kVx));
  const uint32_t y = rd32(o + kY) + rd32(o + kVy);
  wr32(o + kY, y);
  const bool falling = Speed(o, kVy) < 0;
  // Landing is found by a carry out of 32 bits. A height of -1.0 is 0xFFFF0000, and adding a kZ of
  // 0x00800000 overflows; a small positive height does not. The falling test keeps the climb from
  // counting as a landing.
  if (falling && uint64_t(rd32(o + kZ)) + y > 0xFFFFFFFFu) {
    wr8(o + kWork4, 6);
    wr8(o + kPhase, 1);
    // Puts the height back to exactly 0, dropping whatever the last step went below the ground.
    wr32(o + kY, 0);
    wr8(o + kTimer, 9);
    wr8(o + kAirborne, 0);
    birch_sound(94);
    cpu.a0 = o;
    birch_spawn_type24_burst();
    Anim(o, kMountLanding);
    return true;
  }
  wr32(o + kVx, uint32_t(Speed(o, kVx) + Speed(o, kXAccel)));
  // Each pass takes 0.5 off the climb. A take-off speed of 8.0 is used up after 16 passes, and the
  // limit of -8.0 is reached after 32.
  int32_t vy = Speed(o, kVy) - 0x8000;
  if (vy < kFall) vy = kFall;
  wr32(o + kVy, uint32_t(vy));
  return false;
}

// The slide after a landing: 1.0 a pass the way it moved.
void Slide(uint32_t o) {
  // Only the sign of the flight speed survives. The new speed is stored because the last step of
  // LeapFlight goes on using it. A speed of 0 slides right.
  const int32_t v = Speed(o, kVx) < 0 ? -0x10000 : 0x10000;
  wr32(o + kVx, uint32_t(v));
  AddX(o, v);
}

void StartRun(uint32_t o) {
  wr8(o + kState, 6);
  Anim(o, kMountRun);
  Draw(o);
}

void RunStep(uint32_t o) { AddX(o, FacingLeft(o) ? -Speed(o, kRunSpeed) : Speed(o, kRunSpeed)); }

// ---- Riderless states -------------------------------------------------------------------------------

void Rear(uint32_t o);

// The last part of a rear: down on all fours again.
void ToRearEnd(uint32_t o) {
  // Starts the animation without drawing, so riderless callers must call Draw themselves.
  wr8(o + kWork4, 4);
  wr8(o + kPhase, 2);
  Anim(o, kMountRearEnd);
}

// A ridden rear's end: the gait the rider asks for next takes over.
void RiddenRearTail(uint32_t o) {
  // Step 0 makes the next pass begin whichever state the rider has then, even if it is the same
  // one again.
  if (Ended(o)) wr8(o + kWork4, 0);
  Tick(o);
}

// The setup runs once, when kWork4 is 0. Later passes draw without a Tick, so this animation does
// not advance, unlike the ridden stand.
void Stand(uint32_t o) {
  if (rd8(o + kWork4) != 0) return Draw(o);
  wr8(o + kWork4, 2);
  wr8(o + kState, 0);
  if (rd16(A5() + kPlayTimeHold) == 0) {
    cpu.a0 = o;
    birch_spawn_type23_linked();
  }
  Anim(o, kMountStandAnim);
  Draw(o);
}

// The facing flips at the start, so the two pixels a pass go toward the new side. At the end both
// state and step are 0, which makes Stand set itself up again on the next pass.
void Turn(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    wr8(o + kState, 3);
    Flip(o);
    Anim(o, kMountTurn);
    return Draw(o);
  }
  if (Ended(o)) {
    wr8(o + kState, 0);
    wr8(o + kWork4, 0);
  } else {
    MoveX(o, FacingLeft(o) ? -2 : 2);
  }
  TickDraw(o);
}

void Rear(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      wr8(o + kState, 4);
      // The caller chooses the kind of rear through the phase: RunIn sets 1 to get the cry.
      if (rd8(o + kPhase) != 0) {
        wr8(o + kPhase, 1);
        birch_sound(74);
        Anim(o, kMountRearCry);
      } else {
        Anim(o, kMountRear);
      }
      return Draw(o);
    case 2:
      if (!Ended(o)) return TickDraw(o);
      ToRearEnd(o);
      return Draw(o);
    default:
      if (Ended(o)) {
        wr8(o + kState, 0);
        wr8(o + kWork4, 0);
      }
      return TickDraw(o);
  }
}

// Steps 2-8 of a leap, ridden or not: the take-off, the flight, the landing
// slide with the jolt and the recovery. A riderless mount draws itself and
// stands at the end; a ridden one only animates (its rider draws it).
void LeapFlight(uint32_t o, bool ridden) {
  auto tick = [o, ridden] { return ridden ? Tick(o) : TickDraw(o); };
  switch (rd8(o + kWork4)) {
    case 2:
      // Looks at the frame time alone, without the last-frame bit that Ended needs, so the mount
      // takes off as the current frame runs out and not at the end of the whole animation.
      if (rd16(o + kFrameTime) == 1) {
        wr8(o + kWork4, 4);
        wr8(o + kAirborne, 5);
      }
      return tick();
    case 4:
      if (!Flight(o)) return tick();
      // Flight has just started the landing animation, so it is shown without a tick in this pass.
      if (!ridden) Draw(o);
      return;
    case 6:
      wr8(o + kTimer, rd8(o + kTimer) - 1);
      // With a timer of 9, the nine passes of step 6 each slide 1.0. Step 8 then moves on eight of
      // its nine passes, the last one only ending the leap, so a landing carries the mount 17.0 in
      // all.
      if (rd8(o + kTimer) == 0) {
        birch_mount_shake();
        birch_sound(94);
        wr8(o + kWork4, 8);
        wr8(o + kTimer, 9);
      }
      Slide(o);
      return tick();
    default:
      wr8(o + kTimer, rd8(o + kTimer) - 1);
      if (rd8(o + kTimer) == 0) {
        // A ridden mount keeps its state, since Ridden copies that from the rider.
        if (!ridden) wr8(o + kState, 0);
        wr8(o + kWork4, 0);
      } else {
        AddX(o, Speed(o, kVx));
      }
      return tick();
  }
}

// The first pass only sets the speeds, 4.0 forward and 8.0 up, and starts the animation;
// LeapFlight does the rest from step 2.
void Leap(uint32_t o) {
  if (rd8(o + kWork4) != 0) return LeapFlight(o, false);
  wr8(o + kWork4, 2);
  wr8(o + kState, 5);
  wr8(o + kPhase, 0);
  wr32(o + kVx, uint32_t(FacingLeft(o) ? -0x40000 : 0x40000));
  wr32(o + kXAccel, 0);
  wr32(o + kVy, 0x80000);
  Anim(o, kMountLeapAnim);
  Draw(o);
}

void RunIn(uint32_t o) {
  // Distance from the screen's left edge. The window of 189 to 194 is six pixels wide, so steps of
  // 4 cannot jump over it: with the camera still, a run from -72 or from 456 reaches 192 after 66
  // steps.
  const uint32_t d = (rd16(o + kXi) - uint32_t(ScrollX())) & 0xFFFF;
  if (d >= 189 && d < 195) {
    wr8(o + kWork4, 0);
    wr8(o + kPhase, 1);
    return Rear(o);
  }
  RunStep(o);
  if ((rd8(A5() + kGameFrameCounter) & 7) == 0) birch_sound(108);
  // kAttackId tells whether the run animation is the one playing; if it is not, the run is started
  // again.
  if (rd8(o + kAttackId) != kCodeMountRun) return StartRun(o);
  TickDraw(o);
}

// Runs until the ground test reports something, then rears. In step 4 two ends compete: the timer
// of 54 releases the mount, while an animation that ends first leads through step 6 back to
// standing.
void Bolt(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      wr32(o + kRunSpeed, 0x40000);
      wr32(o + kRunSpeed2, 0x18000);
      birch_sound(74);
      wr8(o + kState, 7);
      Anim(o, kMountRun);
      return Draw(o);
    case 2:
      RunStep(o);
      if ((rd8(A5() + kGameFrameCounter) & 15) == 0) birch_sound(108);
      // The result comes back in cpu.d0, so it must be read before another routine is called. The
      // drawing below goes round Draw because that would run the ground test a second time.
      Collide(o);
      if (cpu.d0 != 0) {
        wr8(o + kWork4, 4);
        wr8(o + kTimer, 54);
        wr8(o + kPhase, 1);
        birch_sound(74);
        Anim(o, kMountRearCry);
        return Draw(o);
      }
      Tick(o);
      PaletteBits(o);
      cpu.a0 = o;
      return birch_obj_draw3();
    case 4:
      wr8(o + kTimer, rd8(o + kTimer) - 1);
      if (rd8(o + kTimer) == 0) return birch_mount_release_at(o);
      if (Ended(o)) {
        wr8(o + kWork4, 6);
        wr8(o + kPhase, 2);
        Anim(o, kMountRearEnd);
        return Draw(o);
      }
      return BlinkDraw(o);
    default:
      if (Ended(o)) {
        wr8(o + kState, 0);
        wr8(o + kWork4, 0);
        return TickDraw(o);
      }
      return BlinkDraw(o);
  }
}

void Main(uint32_t o) {
  // During a hit effect the mount is drawn but its state does not run, so steps, timers and
  // movement all wait.
  if (rd8(o + kHitEffect) != 0) {
    wr8(o + kHitEffect, rd8(o + kHitEffect) - 1);
    return Draw(o);
  }
  switch (rd8(o + kState)) {
    case 0:
    case 1:
    case 2: return Stand(o);
    case 3: return Turn(o);
    case 4: return Rear(o);
    case 5: return Leap(o);
    case 6: return RunIn(o);
    case 7: return Bolt(o);
    default: return Draw(o);
  }
}

void LoadPalette(uint32_t o) {
  // The row is the mount's base plus 24, so base 1 uses row 25. The kind is masked to the table's
  // eight rows.
  wr8(o + kPalette, rd8(o + kPaletteBase) + 24);
  birch_palette_row_load(rd8(o + kPalette), BirchMountPalettes[rd8(o + kSubvariant) & 7]);
}

void Init(uint32_t o) {
  // While kHold is set the mount waits just off the screen and is put there again each pass, so it
  // follows the camera. Both places, -72 and 456, lie inside the range that birch_mount_run keeps.
  if (rd8(o + kHold) != 0) {
    wr16(o + kXi, uint32_t(ScrollX() + (FacingLeft(o) ? 456 : -72)));
    return;
  }
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kPoolId, kPoolIdMount);
  wr8(o + kSubroutine, 0);
  wr16(o + kWork4, 0);
  wr32(o + kY, 0);
  wr8(o + kAirborne, 0);
  wr8(o + kHitEffect, 0);
  wr32(o + kRunSpeed, 0x40000);
  wr32(o + kRunSpeed2, 0x18000);
  LoadPalette(o);
  StartRun(o);
}

// ---- Ridden ------------------------------------------------------------------------------------------

void RiddenStand(uint32_t o, uint32_t r) {
  CopyRider(o, r);
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    return Anim(o, kMountStandAnim);
  }
  Tick(o);
}

void RiddenWalk(uint32_t o, uint32_t r, uint32_t role) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    CopyRider(o, r);
    return Anim(o, role);
  }
  // Mask 0x17 ignores bit 3, so the hoof sound comes at counts 0 and 8 of every 32.
  if ((rd8(A5() + kGameFrameCounter) & 0x17) == 0) birch_sound(108);
  CopyRider(o, r);
  Tick(o);
}

// The rider's place is copied only on the first pass; after that the mount makes its own steps of
// two pixels.
void RiddenTurn(uint32_t o, uint32_t r) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    CopyRider(o, r);
    Flip(o);
    return Anim(o, kMountTurn);
  }
  if (Ended(o)) wr8(o + kWork4, 0);
  else MoveX(o, FacingLeft(o) ? -2 : 2);
  Tick(o);
}

void RiddenRear(uint32_t o, uint32_t r) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      CopyRider(o, r);
      wr8(o + kState, 4);
      if (rd8(r + kPhase) != 0) {
        wr8(o + kPhase, 1);
        birch_sound(74);
        return Anim(o, kMountRearCry);
      }
      wr8(o + kPhase, 0);
      return Anim(o, kMountRear);
    case 2:
      // Phase 3 in the rider breaks off the rear for the strike, without waiting for the animation
      // to end.
      if (rd8(r + kPhase) == 3) {
        wr8(o + kWork4, 4);
        wr8(o + kPhase, 3);
        return Anim(o, kMountStrike);
      }
      if (Ended(o)) return ToRearEnd(o);
      return Tick(o);
    default:
      return RiddenRearTail(o);
  }
}

// The rider's speeds are copied once at take-off. From then on the mount flies its own arc from
// those values and does not copy the rider's place until the leap is over.
void RiddenLeap(uint32_t o, uint32_t r) {
  if (rd8(o + kWork4) != 0) return LeapFlight(o, true);
  wr8(o + kWork4, 2);
  CopyRider(o, r);
  wr8(o + kPhase, 0);
  for (uint32_t f : {kVx, kXAccel, kVy}) wr32(o + f, rd32(r + f));
  Anim(o, kMountLeapAnim);
}

void RiddenLevelRear(uint32_t o, uint32_t r) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      CopyRider(o, r);
      wr8(o + kPhase, 1);
      birch_sound(74);
      return Anim(o, kMountRearCry);
    case 2:
      // The rider's phase ends this rear, not the animation, so the mount stays up as long as its
      // rider needs.
      if (rd8(r + kPhase) == 2) return ToRearEnd(o);
      return Tick(o);
    default:
      return RiddenRearTail(o);
  }
}

// Every state ends in Follow, which sets the palette and tests the ground but does not draw.
void RiddenState(uint32_t o, uint32_t r) {
  switch (rd8(o + kState)) {
    case 0: RiddenStand(o, r); break;
    case 1: RiddenWalk(o, r, kMountWalkForward); break;
    case 2: RiddenWalk(o, r, kMountWalkBackward); break;
    case 3: RiddenTurn(o, r); break;
    case 4: RiddenRear(o, r); break;
    case 5: RiddenLeap(o, r); break;
    case 6: RiddenLevelRear(o, r); break;
    default: CopyRider(o, r); break;
  }
  Follow(o);
}

void Ridden(uint32_t o, uint32_t r) {
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr8(o + kStatus, 1);
      wr8(o + kVisible, 1);
      wr8(o + kPoolId, kPoolIdMount);
      for (uint32_t f : {kSubroutine, kWork4, kAirborne, kHitEffect}) wr8(o + f, 0);
      LoadPalette(o);
      wr8(o + kPhase, rd8(r + kPhase));
      wr8(o + kFacing, rd8(r + kFacing));
      wr8(o + kFrameB39, rd8(r + kFrameB39));
      wr8(o + kState, rd8(r + kState));
      wr8(o + kWork4, 0);
      return RiddenState(o, r);
    case 2:
      // The rider's hit effect holds the mount too, so both stop and go on together.
      if (rd8(r + kHitEffect) != 0) return Follow(o);
      // A new state from the rider has to reset kWork4, or the new gait would start in the middle
      // of its steps and miss its setup.
      if (rd8(r + kState) != rd8(o + kState)) {
        wr8(o + kState, rd8(r + kState));
        wr8(o + kWork4, 0);
      }
      return RiddenState(o, r);
    default:
      return birch_mount_release_at(o);
  }
}

}  // namespace

// The mounts' kinds: a bay, a grey, a black, a chestnut, a dun, a dappled
// and a painted coat (ours), and a spare row.
const uint16_t BirchMountPalettes[8][16] = {
    {0, 0, 0x0A63, 0x0742, 0x0321, 0x0211, 0x0EEE, 0x0B22, 0x0711, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0BBB, 0x0888, 0x0EEE, 0x0333, 0x0FFF, 0x024B, 0x0138, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0333, 0x0222, 0x0111, 0x0444, 0x0EEE, 0x0C92, 0x0861, 0, 0, 0, 0, 0, 0x0000, 0},
    {0, 0, 0x0C63, 0x0942, 0x0D84, 0x0321, 0x0EEE, 0x0262, 0x0141, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0DB7, 0x0A85, 0x0543, 0x0322, 0x0FFF, 0x0A22, 0x0611, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0CCD, 0x0899, 0x0DDD, 0x0445, 0x0FFF, 0x0B2B, 0x0717, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0EDC, 0x0842, 0x0521, 0x0321, 0x0FFF, 0x0ED2, 0x0A91, 0, 0, 0, 0, 0, 0x0111, 0},
    {0, 0, 0x0888, 0x0555, 0x0333, 0x0222, 0x0FFF, 0x0888, 0x0555, 0, 0, 0, 0, 0, 0x0111, 0},
};

// The address from the link is believed only if it falls exactly on the start of one of the three
// player records or sixteen pool A objects. That is checked before any field of it is read.
uint32_t birch_mount_rider(uint32_t mount) {
  const uint32_t handle = rd16(mount + kLink);
  if (handle == 0) return 0;
  const uint32_t r = BirchHandleAddr(handle);
  const uint32_t a5 = A5();
  const uint32_t players = a5 + kPlayers, pool_a = a5 + kPoolA;
  const bool player = r >= players && r < players + 3 * kPlayerBytes && (r - players) % kPlayerBytes == 0;
  const bool enemy = r >= pool_a && r < pool_a + 16 * kObjectBytes && (r - pool_a) % kObjectBytes == 0;
  if (!player && !enemy) return 0;
  if (rd8(r + kStatus) == 0 || rd8(r + kCarrier) != 1) return 0;
  if (rd16(r + kLink) != BirchHandleOf(mount)) return 0;
  return r;
}

void birch_mount_run() {
  const uint32_t o = cpu.a0;
  // Bit 0 of kVariant marks a ridden mount.
  if ((rd8(o + kVariant) & 1) != 0) {
    const uint32_t r = birch_mount_rider(o);
    if (r != 0) return Ridden(o, r);
    // A rider that is gone, or rides something else, ends the ride: the
    // mount is free again and stands.
    DebugPrint("BIRCH: mount %04X: its rider link %04X is stale\n", BirchHandleOf(o), rd16(o + kLink));
    wr8(o + kVariant, 0);
    wr16(o + kLink, 0);
    wr8(o + kHitEffect, 0);
    wr8(o + kState, 0);
    wr8(o + kPhase, 0);
    wr8(o + kWork4, 0);
    // Routine 2 skips Init, which would start the run in from the edge; the cleared state and step
    // lead to Stand instead.
    if (rd8(o + kRoutine) == 0) wr8(o + kRoutine, 2);
  }
  // Keeps a riderless mount from 80 pixels left of the screen's edge up to 463 to its right. The
  // 16-bit mask turns places further left into large numbers, so one comparison covers both sides.
  if (((rd16(o + kXi) + 80 - uint32_t(ScrollX())) & 0xFFFF) >= 544) return birch_mount_release_at(o);
  switch (rd8(o + kRoutine)) {
    case 0: return Init(o);
    case 2: return Main(o);
    default: return birch_mount_release_at(o);
  }
}

// The word writes clear each named byte together with the one after it.
void birch_mount_release_at(uint32_t mount) {
  wr16(mount + kStatus, 0);
  wr16(mount + kRoutine, 0);
  wr16(mount + kWork4, 0);
}

void birch_mount_release() { birch_mount_release_at(cpu.a0); }

void birch_mount_shake() {
  const uint32_t a5 = A5();
  wr8(a5 + kScrollPending, 1);
  // The camera's Y is saved before it is lowered: from 100, the pass shows 98 or 97 by the random
  // bit while 100 is kept as pending.
  wr16(a5 + kScrollPendingY, rd16(a5 + kCameraY));
  birch_rand_byte();
  wr16(a5 + kCameraY, rd16(a5 + kCameraY) - 2 - (cpu.d0 & 1));
}
