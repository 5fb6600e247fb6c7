// The stage set pieces of pool C: the opening's three-step show (type 18),
// the sign (19), the stage-3 wagon that waits for a player to board and
// drives off (20) with its horse or, thrown out by a level-up, a falling
// wheel (21), the figure that leaps in and signals the procession (22) and
// the figure that walks across (25).
#include "titles/birch/objects/effect_kit.h"
#include "titles/birch/objects/pool_c_types.h"

namespace {

using namespace birch;
using namespace birch::kit;
using namespace birch::props;

void Free(uint32_t o) { FreeC(o); }

// Routine bytes 4 and 6 of the types whose table is {start, run, free, free}.
bool Ending(uint32_t o) {
  // True means the record has already been freed, so callers must return at once without touching
  // it.
  if (rd8(o + kRoutine) < 4) return false;
  Free(o);
  return true;
}

// Leaves the height alone, because SignStart still reads the one its creator gave. Users that
// stand on the ground clear kY themselves.
void Begin(uint32_t o, uint32_t extra_draw) {
  Steps(o, 2, 0);
  wr16(o + kStatus, 0x0103);
  wr8(o + kExtraDraw, extra_draw);
}

bool Marked(uint32_t o) { return (rd8(o + kAttackId) & 0x80) != 0; }

// ---- Type 18: the three-step show ---------------------------------------------------------

constexpr uint32_t kHold = 176;

// Holds for as many frames as the variant says, then raises, then blows. The last two steps end on
// the mark in kAttackId instead of a count; until that bit appears they just keep ticking. The
// final mark sets routine 4, so the figure is drawn once more and freed on the next call.
void ThreeStepRun(uint32_t o) {
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      wr8(o + kHold, rd8(o + kVariant));
      wr8(o + kSubroutine, 2);
      Restart(o, kAnimHeraldHold);
      break;
    case 1:
      if (Down8(o + kHold)) {
        wr8(o + kSubroutine, 4);
        Restart(o, kAnimHeraldRaise);
      } else {
        Tick(o);
      }
      break;
    case 2:
      if (Marked(o)) {
        wr8(o + kSubroutine, 6);
        birch_sound(65);
        Restart(o, kAnimHeraldBlow);
      } else {
        Tick(o);
      }
      break;
    default:
      if (Marked(o)) wr8(o + kRoutine, 4);
      else Tick(o);
      break;
  }
  Draw3(o);
}

// ---- Type 19: the sign -------------------------------------------------------------------

constexpr uint32_t kCount = 176, kPoseX = 178, kPoseX2 = 180, kPoseY = 182, kPoseY2 = 184;

void SignPose(uint32_t o, uint32_t x_at, uint32_t y_at, uint32_t pose) {
  wr16(o + kXi, rd16(o + x_at));
  wr16(o + kYi, rd16(o + y_at));
  Select(o, kTableSignPoses, pose);
}

void SignStart(uint32_t o) {
  Begin(o, 0);
  const uint32_t sub = rd8(o + kSubvariant);
  // Except for subvariant 4, a starting height other than 80 is dropped to 0. This has to come
  // before the poses are saved below, since both pose heights derive from it.
  if (sub != 4 && Y(o) != 80) wr16(o + kYi, 0);
  wr16(o + kPoseX, uint32_t(X(o)));
  wr16(o + kPoseX2, uint32_t(X(o) - 6));
  wr16(o + kPoseY, uint32_t(Y(o)));
  wr16(o + kPoseY2, uint32_t(Y(o) - 16));
  wr8(o + kCount, rd8(o + kVariant));
  Select(o, kTableSignPoses, sub);
  Draw3(o);
}

void SignRun(uint32_t o) {
  // 224 turns back into 255: a sign counted from 225-255 stays.
  if (rd8(o + kCount) == 0xE0) {
    wr8(o + kCount, 0xFF);
  } else if (Down8(o + kCount)) {
    return Free(o);
  }
  const uint32_t sub = rd8(o + kSubvariant), count = rd8(o + kCount);
  if (sub == 4) {
    // Rises one unit on odd counts, half a unit a frame on average: a count of 60 lifts the sign
    // by 30.
    if ((count & 1) != 0) wr16(o + kYi, uint32_t(Y(o) + 1));
  } else if (sub == 1 || sub == 5) {
    SignPose(o, kPoseX, kPoseY, sub);
    // Bit 0x10 swaps the poses every 16 counts: 31 to 16 show the first, 15 to 0 the second. Both
    // use positions saved at the start, so the swapping never makes the sign drift.
    if ((count & 0x10) == 0) SignPose(o, kPoseX2, kPoseY2, sub + 1);
  }
  Draw3(o);
}

// ---- Type 20: the wagon ------------------------------------------------------------------

constexpr uint32_t kWait = 176, kHandOver = 180, kPassenger = 182, kSign = 184, kTested = 186, kEmpty = 187;
// kLeaveRight is measured from the scroll position, kCarryEnd is a fixed stage x.
constexpr int32_t kLeaveRight = 512, kCarryEnd = 1056;
constexpr uint32_t kBoardX = 928, kBoardZ = 72, kBoardWide = 32, kBoardDeep = 16;
constexpr uint32_t kPlayerExit = 225, kProcessionType = 6, kProcessionBoarder = 35;

void WagonDraw(uint32_t o) { Call(o, birch_obj_draw_list2); }
uint32_t SignOf(uint32_t o) { return BirchHandleAddr(rd16(o + kSign)); }

uint32_t Made(uint32_t type, uint32_t variant, uint32_t subvariant, int32_t x, int32_t y, int32_t z) {
  const uint32_t n = TakeC();
  if (n == 0) return 0;
  wr8(n + kStatus, 1);
  wr8(n + kType, type);
  wr8(n + kVariant, variant);
  wr8(n + kSubvariant, subvariant);
  wr16(n + kXi, uint32_t(x));
  wr16(n + kYi, uint32_t(y));
  wr16(n + kZi, uint32_t(z));
  wr8(n + kFacing, 0);
  return n;
}

void WagonStart(uint32_t o) {
  Steps(o, 2, 0);
  wr16(o + kStatus, 0x0103);
  wr8(o + kExtraDraw, 0);
  wr32(o + kY, 0);
  wr8(o + kEmpty, 0);
  // No sign is held before the first set-up.
  wr16(o + kSign, 0);
  Hittable(o);
  if (rd8(o + kSubvariant) == 1) {
    wr8(o + kStatus, 1);
    for (uint32_t f : {kVitalityMax, kVitality, kVitalityShown}) wr16(o + f, 8);
  }
}

// Takes the records the wagon depends on. The step is advanced first and put back to 0 if the pool
// has none left, so the set-up is tried again on the next frame, and the wagon is not drawn until
// it succeeds.
void WagonSetUp(uint32_t o) {
  wr8(o + kSubroutine, 2);
  const bool last = rd8(o + kSubvariant) == 1;
  wr16(o + kWait, last ? 640 : rd8(o + kVariant));
  if (last) {
    wr16(o + kHandOver, 1);
    // A sign made on an earlier try is kept: only what is missing is taken
    // again.
    if (rd16(o + kSign) == 0) {
      // Variant 255 becomes the sign's count, which SignRun keeps from running out. The sign
      // therefore stays until the wagon sets its routine to 6.
      const uint32_t sign = Made(19, 255, 1, 896, 0, 176);
      if (sign == 0) return wr8(o + kSubroutine, 0);
      wr16(o + kSign, BirchHandleOf(sign));
    }
  }
  const uint32_t part = Made(21, rd8(o + kVariant), rd8(o + kSubvariant), X(o), Y(o), Z(o));
  if (part == 0) return wr8(o + kSubroutine, 0);
  // This is the offset type 21 reads as kVehicle. The part follows the wagon's position and steps
  // through this handle, so the two must agree.
  wr16(part + 178, BirchHandleOf(o));
  wr8(o + kFacing, 0);
  Restart(o, kAnimWagonWait);
  WagonDraw(o);
}

void Board(uint32_t o, uint32_t player) {
  wr16(o + kPassenger, BirchHandleOf(player));
  wr8(o + kSubroutine, 6);
  // Makes WagonCarry run its one-time part, which dismisses the sign and changes the animation.
  wr8(o + kWork4, 0);
  wr8(A5() + kRoundEnded, 1);
  wr8(A5() + kClockStop, 1);
  wr8(player + kPlayerExit, 1);
  wr8(player + kFacing, rd8(o + kFacing));
  birch_sound(240);
  birch_sound(29);
}

// Looks for a boarder in slot order, so the lowest slot wins when two qualify. A struck wagon
// takes the player who struck it, wherever that player stands; otherwise a player has to be inside
// the boarding box. Players above the ground are passed over in both cases.
void BoardingTest(uint32_t o) {
  const bool struck = rd8(o + kHitTaken) != 0;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if ((rd8(p + kStatus) & 1) == 0 || rd8(p + kRoutine) == 4) continue;
    // Written before the height and boarding tests, so it holds the boarder after a success, or
    // else the last active slot looked at. WagonEnd hands it on in either case.
    wr8(o + kTested, i);
    if (Y(p) > 0) continue;
    bool boards;
    if (struck) {
      // The hit pass names the striker's slot in the wagon's own player
      // reference.
      const uint32_t by = BirchHandleAddr(rd16(o + kPartner));
      boards = rd8(by + kPoolId) == kPoolIdPlayer && rd8(o + kPlayerRef) == i;
      if (boards) birch_sound(60);
    } else {
      // The unsigned differences test both ends at once: x must be 897 to 928 and z 57 to 72. An x
      // of 900 gives 28 and passes, while 930 wraps to 65534 and fails.
      boards = uint16_t(kBoardX - rd16(p + kXi)) < kBoardWide && uint16_t(kBoardZ - rd16(p + kZi)) < kBoardDeep;
    }
    if (boards) return Board(o, p);
  }
}

void WagonWait(uint32_t o) {
  if (Down16(o + kWait)) {
    wr8(o + kSubroutine, 4);
    wr8(o + kFacing, 0);
    if (rd8(o + kSubvariant) == 1) {
      wr8(o + kFacing, 0x20);
      // Sends the sign to its freeing routine. The subvariant test matters, since other wagons
      // hold no sign handle.
      wr8(SignOf(o) + kRoutine, 6);
      birch_sound(240);
    }
    Restart(o, kAnimWagonDrive);
  } else {
    if (rd8(o + kSubvariant) == 1) BoardingTest(o);
    Tick(o);
  }
  WagonDraw(o);
}

void WagonDrive(uint32_t o) {
  const int32_t x = X(o) + (rd8(o + kSubvariant) == 1 ? -4 : 4);
  wr16(o + kXi, uint32_t(x));
  const int32_t scroll = ScrollX();
  if (int16_t(x) >= scroll + kLeaveRight) {
    wr8(o + kRoutine, 4);
    return WagonDraw(o);
  }
  // A wagon driving right has to be beyond the scroll position after its first step, because the
  // code below ends the round whichever way it drives.
  if (int16_t(x) > scroll) {
    Tick(o);
    return WagonDraw(o);
  }
  // Gone at the left edge without a passenger.
  wr16(o + kHandOver, 64);
  wr8(A5() + kRoundEnded, 1);
  wr8(A5() + kClockStop, 1);
  wr8(o + kEmpty, 1);
  wr8(o + kRoutine, 6);
}

// The first call only dismisses the sign and starts the carry animation; later ones move right by
// 4 until x reaches 1056. After that, 64 is left in kHandOver as a pause before WagonEnd passes
// the stage on.
void WagonCarry(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    wr8(SignOf(o) + kRoutine, 6);
    wr8(o + kFacing, 0);
    Restart(o, kAnimWagonCarry);
    return WagonDraw(o);
  }
  const int32_t x = X(o) + 4;
  wr16(o + kXi, uint32_t(x));
  if (int16_t(x) >= kCarryEnd) {
    wr8(o + kRoutine, 4);
    wr16(o + kHandOver, 64);
    return;
  }
  Tick(o);
  WagonDraw(o);
}

void WagonEnd(uint32_t o) {
  if (rd8(o + kSubvariant) == 1) {
    // The zero test keeps a finished pause from being counted down again while later calls wait
    // for a free object.
    if (rd16(o + kHandOver) != 0 && !Down16(o + kHandOver)) return;
    // The procession runs the rest of the stage's end: without a free
    // 64-byte object the wagon waits for one, so that the round ends.
    birch_obj_alloc_small();
    if (cpu.d0 != 0) return;
    const uint32_t s = cpu.a1;
    wr8(s + kStatus, 1);
    wr8(s + kType, kProcessionType);
    // Tells the procession how the wagon left: 1 when it drove off empty, 0 with a passenger.
    wr8(s + kVariant, rd8(o + kEmpty));
    wr8(s + kSubvariant, rd8(o + kSubvariant));
    wr8(s + kProcessionBoarder, rd8(o + kTested));
  }
  Free(o);
}

// ---- Type 21: the horse, or a level-up's wheel ---------------------------------------------

constexpr uint32_t kVehicle = 178, kArc = 180;

void PartStart(uint32_t o) {
  Steps(o, 2, 0);
  wr8(o + kWork4, 0);
  wr16(o + kStatus, 0x0103);
  wr8(o + kExtraDraw, 0);
  wr32(o + kY, 0);
}

// Throws the wheel up and to the left. Gravity uses up the rise after 1.625 / 0.0625 = 26 frames.
// The count of 40 ends it, not a landing, as the result of the fall routine is not looked at.
void PartArc(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    wr16(o + kArc, 40);
    wr32(o + kVy, Fix(1.625));
    wr32(o + kGravity, Fix(-0.0625));
    wr32(o + kVx, Fix(-1.0));
  }
  if (Down16(o + kArc)) return Free(o);
  Call(o, birch_obj_move_fall);
  const uint32_t n = rd16(o + kArc);
  // Above 24 it shows two frames and hides two (37 and 36 drawn, 35 and 34 not); from 24 down it
  // flickers every other frame.
  if (n <= 24 ? (n & 1) != 0 : (n & 2) == 0) Draw3(o);
}

void PartRun(uint32_t o) {
  const uint32_t sub = rd8(o + kSubvariant);
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      wr8(o + 176, rd8(o + kVariant));
      wr8(o + kSubroutine, sub == 2 ? 6 : 2);
      Restart(o, sub == 2 ? kAnimWheel : kAnimHorseRide);
      return Draw3(o);
    case 1: {
      const uint32_t v = BirchHandleAddr(rd16(o + kVehicle));
      wr16(o + kXi, rd16(v + kXi));
      wr16(o + kZi, uint32_t(Z(v) - 1));
      // The horse goes when the wagon is ending or carrying a passenger, so it must be checked
      // before the wagon's earlier steps are compared.
      if (rd8(v + kRoutine) >= 4 || rd8(v + kSubroutine) == 6) return Free(o);
      if (rd8(v + kSubroutine) < 4) {
        Tick(o);
        return Draw3(o);
      }
      wr8(o + kSubroutine, 4);
      if (sub != 0 && sub != 1) return Free(o);
      Restart(o, kAnimHorseDrive);
      return Draw3(o);
    }
    case 2: {
      const uint32_t v = BirchHandleAddr(rd16(o + kVehicle));
      wr8(o + kFacing, rd8(v + kFacing));
      // From here the horse moves by itself instead of copying the wagon's x, so this speed has to
      // match the one in WagonDrive to keep them together.
      const int32_t x = int16_t(X(o) + (sub == 1 ? -4 : 4)), scroll = ScrollX();
      wr16(o + kXi, uint32_t(x));
      if (scroll - 32 < x && x < scroll + 544) Tick(o);
      else wr8(o + kRoutine, 4);
      return Draw3(o);
    }
    default: return PartArc(o);
  }
}

// ---- Type 22: the leaper -----------------------------------------------------------------

constexpr uint32_t kFrames16 = 176, kAir = 180, kTurnX = 182, kMarked = 184, kAnchor = 188, kBlink = 179;

void LeaperStart(uint32_t o) {
  Begin(o, 8);
  wr16(o + kYi, 96);
  wr16(o + kTurnX, uint32_t(X(o) - 320));
  wr16(o + kFrames16, 0);
  wr16(o + kAir, 0);
  wr32(o + kVy, Fix(3.625));
  const bool fast = rd8(o + kVariant) == 0;
  // From height 96, plain arithmetic brings the fast leap back to 0 after about 39 frames and the
  // slow one after about 57.
  wr32(o + kGravity, Fix(fast ? -0.3125 : -0.1875));
  wr32(o + kVx, Fix(fast ? -8.0 : -6.0));
  Restart(o, kAnimLeap);
}

void LeaperRun(uint32_t o) {
  const uint16_t f = uint16_t(rd16(o + kFrames16) + 1);
  wr16(o + kFrames16, f);
  if (f == 16) {
    wr16(o + kFrames16, 0);
    wr8(o + kDirection, rd8(o + kDirection) - 1);
  }
  if (rd8(o + kSubvariant) != 0) {
    if (rd16(o + kAir) == 44) wr8(BirchHandleAddr(rd16(o + kMarked)) + kPlayerExit, 2);
    // The turn happens once. At 6 a frame, 54 moves take the leaper 324 left of its start; the new
    // speed then brings it to 316, inside the 320 limit again.
    if (X(o) <= int16_t(rd16(o + kTurnX))) {
      birch_sound(61);
      wr32(o + kVx, Fix(8.0));
      wr8(o + kFacing, 0);
    }
  }
  Call(o, birch_obj_move_fall);
  // Landing leaves before the draw; LeaperLanded takes over on the next call.
  if (cpu.d0 == 0) {
    wr8(o + kRoutine, 4);
    return;
  }
  const uint16_t air = uint16_t(rd16(o + kAir) + 1);
  wr16(o + kAir, air);
  if (air == 32) {
    bool sound = true;
    if (rd8(o + kVariant) == 0) {
      birch_rand_byte();
      sound = (cpu.d0 & 1) == 0;
    }
    if (sound) birch_sound(106);
  }
  Tick(o);
  Draw3(o);
}

void LeaperLanded(uint32_t o) {
  // A leaper sent without an anchor has nobody to signal.
  const uint32_t anchor = rd16(o + kAnchor);
  if (anchor != 0) {
    const uint32_t s = BirchHandleAddr(anchor);
    // Goes through five handles at offsets 6 to 14, skipping empty ones, and wakes the first
    // figure whose byte 186 equals this leaper's variant. Overwriting that byte with 9 stops a
    // later leaper of the same variant from choosing the same figure.
    for (uint32_t at = 6; at <= 14; at += 2) {
      const uint32_t h = rd16(s + at);
      if (h == 0) continue;
      const uint32_t figure = BirchHandleAddr(h);
      if (rd8(figure + 186) != rd8(o + kVariant)) continue;
      wr8(figure + 186, 9);
      wr8(figure + kSubroutine, 4);
      break;
    }
  }
  wr8(o + kBlink, 16);
  wr8(o + kExtraDraw, 0);
  wr8(o + kRoutine, 6);
  Restart(o, kAnimLeaperLand);
}

void LeaperBlink(uint32_t o) {
  if (Down8(o + kBlink)) return Free(o);
  if ((rd8(o + kBlink) & 1) != 0) Draw3(o);
}

// ---- Type 25: the pacer ------------------------------------------------------------------

constexpr uint32_t kWalked = 176, kPause = 178;
constexpr int32_t kPacerGone = 400;

void PacerRun(uint32_t o) {
  const uint16_t n = uint16_t(rd16(o + kWalked) + 1);
  wr16(o + kWalked, n);
  // The step count goes on during the rest, so this matches once per walk: 39 steps of 4 cover 156
  // units, then comes the pause.
  if (n == 40) {
    Restart(o, kAnimPacerRest);
    birch_sound(66);
    wr16(o + kPause, 40);
  }
  if (rd16(o + kPause) != 0) Down16(o + kPause);
  else wr16(o + kXi, uint32_t(X(o) + 4));
  // Walked out of the picture on the right: nothing brings it back.
  if (X(o) - ScrollX() >= kPacerGone) return Free(o);
  Tick(o);
  Draw3(o);
}

}  // namespace

void birch_pc_three_step_show() {
  const uint32_t o = cpu.a0;
  if (Ending(o)) return;
  if (rd8(o + kRoutine) == 0) {
    Begin(o, 0);
    wr32(o + kY, 0);
  }
  ThreeStepRun(o);
}

void birch_pc_prompt_sign() {
  const uint32_t o = cpu.a0;
  if (Ending(o)) return;
  if (rd8(o + kRoutine) == 0) return SignStart(o);
  SignRun(o);
}

void birch_pc_exit_vehicle() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: WagonStart(o); [[fallthrough]];
    case 1:
      switch (rd8(o + kSubroutine) / 2) {
        case 0: return WagonSetUp(o);
        case 1: return WagonWait(o);
        case 2: return WagonDrive(o);
        default: return WagonCarry(o);
      }
    // Spends one undrawn frame here before WagonEnd starts its work.
    case 2: wr8(o + kRoutine, 6); return;
    default: return WagonEnd(o);
  }
}

void birch_pc_vehicle_part() {
  const uint32_t o = cpu.a0;
  if (Ending(o)) return;
  // Set-up runs straight on into the first step, so the part appears on the frame it is made.
  if (rd8(o + kRoutine) == 0) PartStart(o);
  PartRun(o);
}

void birch_pc_leaper() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0: LeaperStart(o); [[fallthrough]];
    case 1: return LeaperRun(o);
    case 2: return LeaperLanded(o);
    default: return LeaperBlink(o);
  }
}

void birch_pc_pacer() {
  const uint32_t o = cpu.a0;
  if (Ending(o)) return;
  if (rd8(o + kRoutine) == 0) {
    Begin(o, 0);
    wr32(o + kY, 0);
    wr16(o + kWalked, 0);
    wr16(o + kPause, 0);
    Restart(o, kAnimPacerWalk);
  }
  PacerRun(o);
}

// Pool C types begin at entry 48, so type 18 lands in entry 66. Types with no line here, such as
// 23 and 24, keep whatever entry the table already has.
void BirchSetPoolCSetPieces(BirchTypeTable& t) {
  constexpr uint32_t kC = 48;
  t[kC + 18] = birch_pc_three_step_show;
  t[kC + 19] = birch_pc_prompt_sign;
  t[kC + 20] = birch_pc_exit_vehicle;
  t[kC + 21] = birch_pc_vehicle_part;
  t[kC + 22] = birch_pc_leaper;
  t[kC + 25] = birch_pc_pacer;
  t[kC + 30] = birch_pc_blast_scenery;
  t[kC + 31] = birch_pc_explosion;
  t[kC + 32] = birch_pc_flicker_dart;
  t[kC + 36] = birch_pc_crown_part;
  t[kC + 37] = birch_pc_carrier_launcher;
  t[kC + 38] = birch_pc_weak_point;
  t[kC + 39] = birch_pc_oneshot_anim;
  t[kC + 40] = birch_pc_debris;
  t[kC + 41] = birch_pc_flyaway;
  t[kC + 42] = birch_pc_jump_overlay_high;
  t[kC + 43] = birch_pc_jump_overlay_low;
  t[kC + 44] = birch_pc_drift_piece;
  t[kC + 45] = birch_pc_thrown_food;
}
