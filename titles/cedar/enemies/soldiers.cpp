// The soldiers: hoppers that leap in from the right (every third one
// stops and fights), walkers that drop in at an edge and walk in (some
// carrying a rider), and the shots they throw. Two trigger generators
// bring them; the object step runs them through the family's routines
// (named by ids, base routine cedar_hopper_gen_start) and their scripts,
// which call entries 4-7 of the script call table.
//
// A rider reads its walker through +90 every frame. The walker may have
// been retired and its record handed to another object meanwhile, so the
// rider takes its walker as gone (as when the walker's pattern is 0) once
// the record is no longer a linked walker.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"

using namespace cedar_enemy;

namespace {

// Two generators release leaping and walking enemies, and each object then runs through routines
// that schedule the next one by a frame delay, a landing, a hit or leaving the screen. Hoppers go
// from place to leap, run, air and land, and the special one stays to fight; walkers are placed,
// walk in, stop and then alternate between walking phases and halts. Flags and counters in work
// RAM link the objects: whether the next hopper may come, whether a special is out, and whether a
// walker and rider pair exists. The routines act on the object in a1, so code that switches a1 to
// a new object must put it back.
CedarCpuState& C() { return cedar_cpu; }
uint8_t B(uint32_t at) { return rd8(cedar_wram(at)); }
void SetB(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }

// The random value R: channel 1's counter, read and never advanced.
uint32_t R() { return rd8(cedar_wram(kWrRandom + 1)) & 15; }
uint16_t ScrollX() { return uint16_t(rd16(cedar_wram(kWrCameraX + 2))); }
uint16_t ScrollY() { return uint16_t(rd16(cedar_wram(kWrCameraY + 2))); }
uint16_t PlayerX() { return uint16_t(rd16(cedar_wram(kWrPlayerX))); }
uint16_t PlayerY() { return uint16_t(rd16(cedar_wram(kWrPlayerY))); }
uint32_t Obj() { return C().a1; }
uint16_t X(uint32_t o) { return uint16_t(rd16(o + kObjX + 2)); }
uint16_t Y(uint32_t o) { return uint16_t(rd16(o + kObjY + 2)); }
void SetX(uint32_t o, uint32_t x) { wr16(o + kObjX + 2, x); }
void SetY(uint32_t o, uint32_t y) { wr16(o + kObjY + 2, y); }

// Both parts are needed: the first points the object at the script, the second makes the caller go
// on with it after the routine returns.
void Continue(const uint8_t* script) {
  cedar_obj_script_to(script);
  C().resume = cedar_resume_script_continue;
}
// Runs r as the object's second routine after the given frames, beside the main routine and its
// own countdown.
void Second(CedarRoutine r, uint8_t frames) {
  const uint32_t o = Obj();
  wr8(o + kObjDelay2, frames);
  SetBits(o + kObjControl, kCtlSecond);
  cedar_obj_set_routine(kObjSecondRoutine, r);
}
void OffScreen(CedarRoutine r) {
  SetBits(Obj() + kObjCollide, 0x40);
  cedar_obj_set_routine(kObjOffRoutine, r);
}
// Bits 0x40 and 0x80 are left and right. Both helpers set one and clear the other, so an object
// never faces both ways.
void FaceLeft(uint32_t o) { wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) | 0x40) & ~0x80)); }
void FaceRight(uint32_t o) { wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) | 0x80) & ~0x40)); }
bool FacingLeft(uint32_t o) { return (rd8(o + kObjFlags) & 0x40) != 0; }
// The stance t: 0 level, 1 for +86 = 1, 2 for +86 = -1 (any other value 0).
int Stance(uint32_t o) {
  const int8_t s = int8_t(rd8(o + kSolStance));
  return s == 1 ? 1 : s == -1 ? 2 : 0;
}
// Sounds through the plain wrappers, the script register kept.
void Sound(CedarRoutine wrapper) {
  // a0 is the script register; losing it in a sound call would break the script that goes on
  // afterwards.
  const uint32_t a0 = C().a0, a1 = C().a1;
  wrapper();
  C().a0 = a0;
  C().a1 = a1;
}
// The object retires at its next step: placed where no soldier may come.
void RetireNow(uint32_t o) {
  wr8(o + kObjCollide, 0);
  wr8(o + kObjControl, 0);
  wr8(o + kObjState, kObjRetiring);
  C().resume = cedar_resume_script;
}
void TurnToPlayer() {
  const uint32_t a0 = C().a0, o = C().a1;
  cedar_obj_face_player();
  C().a0 = a0;
  C().a1 = o;
}

// ---- Set-up ------------------------------------------------------------------------------------

void SoldierInit(uint32_t n) {
  SetBits(n + kObjState, kObjActive);
  SetBits(n + kObjFlags, 0x60);
  wr8(n + kObjVariant, 'A');
  wr8(n + kObjKind, 'B');
  wr8(n + kObjHits, 1);
  wr32(n + kObjRoutine, cedar_routine_addr(cedar_hopper_gen_start));
  wr32(n + kObjFrames, Addr(cedar_soldier_anim_table));
  wr8(n + kObjOwnRoutine, 0);
  // Clears the 24 bytes from +80 to +103. Fields in that range would otherwise keep values from
  // the record's last owner.
  for (uint32_t f = 80; f <= 102; f += 2) wr16(n + f, 0);
  set_w(C().d0, 1);
}

// Takes an object of pool A or B and sets it up; the object, or 0.
uint32_t SoldierAlloc(CedarRoutine alloc) {
  // The allocator may move a1 away from the caller's object. The new object is handed back in a0,
  // and a zero low word of d0 means there was none.
  const uint32_t a1 = C().a1;
  alloc();
  C().a1 = a1;
  if ((C().d0 & 0xffff) == 0) return 0;
  SoldierInit(C().a0);
  return C().a0;
}

// ---- Routines of the family (the table below names them) -------------------------------------

void HopperPlace();
void HopperLeap();
void HopperRun();
void HopperAir();
void HopperLand();
void SoldierOffscreen();
void HopperSpecialOffscreen();
void WalkerPairOffscreen();
void WalkerPlace();
void WalkerStart();
void WalkerStop();
void WalkerStopMain();
void SoldierAct();
void WalkerHalt();
void HopperHalt();
void StanceCheck();
void StanceUpdate();
void RiderStart();
void RiderFollow();
void RiderLand();
void SoldierHit();
void SoldierThrow();
void ShotStart();
void ShotPoll();
void ShotHit();
void ShotBurst();

const CedarRoutine kSoldierRoutines[] = {
    cedar_hopper_gen_start, HopperPlace,    HopperLeap,  HopperRun,    HopperAir,     HopperLand,
    SoldierOffscreen,       HopperSpecialOffscreen,      WalkerPairOffscreen,         WalkerPlace,
    WalkerStart,            WalkerStop,     WalkerStopMain,            SoldierAct,    WalkerHalt,
    HopperHalt,             StanceCheck,    StanceUpdate, RiderStart,  RiderFollow,   RiderLand,
    SoldierHit,             SoldierThrow,   ShotStart,   ShotPoll,     ShotHit,       ShotBurst,
    cedar_soldier_decide,   cedar_soldier_approach,
};
CEDAR_FAMILY(kSoldierRoutines);

void EnterCheck() {
  const uint32_t o = Obj();
  // Reports a hopper once, when its x comes within 288 of the scroll position; kSolEntered stops
  // it from reporting again and releasing more than one successor.
  if (rd8(o + kSolEntered) == 0 && X(o) < uint16_t(ScrollX() + 288)) {
    SetB(kWrHopperReady, 1);
    wr8(o + kSolEntered, 1);
  }
}

// The fall with the landing routine, as the run and the air phase set it.
void FallToLand() {
  const uint32_t o = Obj();
  SetBits(o + kObjCollide, 1);
  wr8(o + kObjBoxKind, 63);
  SetBits(o + kObjControl, kCtlLanding);
  cedar_obj_set_routine(kObjLandRoutine, HopperLand);
  wr16(o + kObjMotionWord, kMotionFall);
}

void HopperSetup(uint32_t n) {
  // The cedar_obj_ calls below work on a1, so it must name the new hopper first.
  C().a1 = n;
  wr8(n + kSolClass, 1);
  CountUp(kCedarHopperType);
  wr8(n + kObjType, kCedarHopperType);
  cedar_obj_set_routine(kObjHitRoutine, SoldierHit);
  SetY(n, PlayerY() + 84u);
  const char variant = cedar_hopper_variants[B(kWrHopperVariant) & 15];
  wr8(n + kObjVariant, uint8_t(variant));
  SetB(kWrHopperVariant, B(kWrHopperVariant) + 1u);
  const uint8_t count = B(kWrHopperDelayCount);
  // The first 16 hoppers read one table, later ones cycle through eight entries: count 18 reads
  // entry 2 of the second table.
  const uint8_t delay = count < 16 ? cedar_hopper_delays_first[count] : cedar_hopper_delays_later[count & 7];
  SetB(kWrHopperDelay, delay);
  SetB(kWrHopperDelayCount, count + 1u);
  // While a special is out the count is held at zero, so the next one is the third hopper after
  // the flag clears.
  if (B(kWrSpecialOut) != 0) {
    SetB(kWrHopperSpecial, 0);
    wr8(n + kSolSpecial, 0);
  } else {
    SetB(kWrHopperSpecial, B(kWrHopperSpecial) + 1u);
    if (B(kWrHopperSpecial) == 3) {
      SetB(kWrHopperSpecial, 0);
      // The number of leaps it makes beyond its first landing before it stops to fight.
      wr8(n + kSolExtraLeaps, cedar_hopper_extra_leaps[R()]);
      wr8(n + kSolSpecial, 1);
      SetB(kWrSpecialOut, 1);
    } else {
      wr8(n + kSolSpecial, 0);
    }
  }
  // R runs from 0 to 15, so k runs from 0 to 3; R = 9 gives 2. The same k picks the extra distance
  // and the cut in the delay, so the two tables must stay matched.
  const uint32_t k = R() / 4, b = variant == 'A' ? 0 : 1;
  wr16(n + (b == 0 ? kSolExtraA : kSolExtraB), cedar_hopper_extra_distance[b][k]);
  cedar_obj_main_after(HopperPlace, uint8_t(delay - cedar_hopper_delay_reduction[b][k]));
  wr8(n + kObjCollide, 128);
  wr8(n + kSolEntered, 0);
}

// Releases at most one hopper per call. With no hopper left one comes at once; with one to three
// out, the delay must have run down and the last hopper must have come into view.
void HopperGen() {
  const uint32_t r = C().a1, a0 = C().a0;
  SetB(kWrSoldierLate, 0);
  if (PlayerX() >= kCedarSoldierLateX) {
    SetB(kWrSoldierLate, 1);
  } else {
    bool go = true;
    if (rd8(cedar_type_count(kCedarHopperType)) == 0) {
      if (rd8(cedar_type_count(kCedarWalkerType)) != 0) SetB(kWrWalkerCycle, 2);
      // With no hopper left there can be no special either, so the flag is released here.
      SetB(kWrSpecialOut, 0);
    } else if (rd8(cedar_type_count(kCedarHopperType)) >= 4) {
      go = false;
    } else if (B(kWrHopperDelay) != 0) {
      SetB(kWrHopperDelay, B(kWrHopperDelay) - 1u);
      go = false;
    } else if (B(kWrHopperReady) == 0) {
      go = false;
    }
    if (go) {
      SetB(kWrHopperReady, 0);
      if (const uint32_t n = SoldierAlloc(cedar_obj_alloc_a)) HopperSetup(n);
    }
  }
  // The hopper set-up moved a1 to the new object; the generator's own record goes back into it.
  C().a0 = a0;
  C().a1 = r;
}

void WalkerSetup(uint32_t n) {
  C().a1 = n;
  SetY(n, PlayerY() + 84u);
  wr8(n + kSolClass, 0);
  // Read before this walker is counted, so 120 applies when none was out and 150 otherwise. The
  // value is both this walker's wait and the generator's pause.
  const uint8_t d = rd8(cedar_type_count(kCedarWalkerType)) != 0 ? 150 : 120;
  SetB(kWrWalkerDelay, d);
  cedar_obj_main_after(WalkerPlace, d);
  wr8(n + kObjVariant, 'C');
  CountUp(kCedarWalkerType);
  wr8(n + kObjType, kCedarWalkerType);
  wr8(n + kObjCollide, 128);
}

void WalkerGen() {
  const uint32_t r = C().a1, a0 = C().a0;
  SetB(kWrSoldierLate, 0);
  if (PlayerX() >= kCedarSoldierLateX) {
    SetB(kWrSoldierLate, 1);
  } else if (B(kWrWalkerDelay) != 0) {
    SetB(kWrWalkerDelay, B(kWrWalkerDelay) - 1u);
  } else {
    const uint8_t n = rd8(cedar_type_count(kCedarWalkerType));
    bool go = n < 3;
    // A rider counts as a walker too. Two may therefore be a pair, and a third is allowed only in
    // that case.
    if (n == 2 && B(kWrSoldierPair) == 0) go = false;
    // Fewer than two can't be a pair, so a flag left standing is cleared.
    if (n < 2) SetB(kWrSoldierPair, 0);
    if (go) {
      if (const uint32_t w = SoldierAlloc(cedar_obj_alloc_a)) WalkerSetup(w);
    }
  }
  C().a0 = a0;
  C().a1 = r;
}

void GenStart(uint32_t present, CedarRoutine gen) {
  const uint32_t r = C().a1, a0 = C().a0;
  // The flag allows one generator of a kind: a second trigger frees itself. The first one puts its
  // working routine into the trigger value and also runs it right away.
  if (B(present) != 0) {
    cedar_obj_free_h();
  } else {
    SetB(present, 1);
    wr32(r + kTrigValue, cedar_routine_addr(gen));
    gen();
  }
  C().a0 = a0;
  C().a1 = r;
}

// ---- Hopper entry ------------------------------------------------------------------------------

void HopperPlace() {
  const uint32_t o = Obj();
  SetBits(o + kObjCollide, 2 | 8);
  // Scroll 1000 with an extra distance of 20 places the hopper at 1403.
  SetX(o, ScrollX() + 383u + rd16(o + (rd8(o + kObjVariant) == 'A' ? kSolExtraA : kSolExtraB)));
  FaceLeft(o);
  if (ScrollX() >= kCedarSoldierLastScroll) return RetireNow(o);
  SetY(o, PlayerY() + 20u);
  // The leap is due with no delay. It was the wait before this routine that spaced the hoppers
  // out.
  cedar_obj_main_after(HopperLeap, 0);
  const uint8_t* script = cedar_soldier_hold0_script;
  // Past the late line the hopper gets the end script and retires when that is done.
  if (B(kWrSoldierLate) != 0) {
    SetBits(o + kObjControl, kCtlRetireAtEnd);
    script = cedar_soldier_end_script;
  }
  SetBits(o + kObjControl, kCtlScript);
  Continue(script);
}

void HopperLeap() {
  const uint32_t o = Obj();
  const bool a = rd8(o + kObjVariant) == 'A';
  // Variant 'A' leaps faster across and lower. Its run follows after 12 frames and its air phase
  // 30 later, against 11 and 40 for the other.
  wr16(o + kObjSpeedX, uint32_t(a ? -583 : -568));
  wr16(o + kObjSpeedY, a ? 1146 : 1474);
  wr16(o + kObjAccelY, uint32_t(-40));
  wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) | 2) & ~1));
  cedar_obj_main_after(HopperRun, a ? 12 : 11);
  SetBits(o + kObjControl, kCtlScript);
  EnterCheck();
  Continue(cedar_soldier_hold1_script);
}

void HopperRun() {
  const uint32_t o = Obj();
  cedar_obj_main_after(HopperAir, rd8(o + kObjVariant) == 'A' ? 30 : 40);
  EnterCheck();
  // From here on the landing routine is armed, so a touchdown may come before HopperAir is due.
  FallToLand();
  Continue(cedar_soldier_run_script);
}

void HopperAir() {
  FallToLand();
  EnterCheck();
  Continue(cedar_soldier_hold1_script);
}

// Ends a leap and decides what follows. A plain hopper leaps on after two frames and a special
// does so until its extra leaps are used up: with 2 extra it leaps again after two landings and
// stays at the third.
void HopperLand() {
  const uint32_t o = Obj();
  EnterCheck();
  OffScreen(SoldierOffscreen);
  SetBits(o + kObjControl, kCtlRetireParked);
  ClearBits(o + kObjCollide, 0x80);
  wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) & ~2) | 1));
  Stop(o);
  ClearBits(o + kObjControl, kCtlLanding);
  const uint8_t special = rd8(o + kSolSpecial), extra = rd8(o + kSolExtraLeaps);
  if (special == 0 || extra != 0) {
    if (special != 0) wr8(o + kSolExtraLeaps, extra - 1u);
    cedar_obj_main_after(HopperLeap, 2);
  } else {
    // Replaces the routine set above, so that a special leaving the screen also releases the
    // special flag.
    OffScreen(HopperSpecialOffscreen);
    cedar_obj_main_after(SoldierAct, rd8(o + kObjCountdown));
    wr8(o + kObjHits, 2);
    SetBits(o + kObjCollide, 2 | 4 | 8);
    wr8(o + kSolThrows, cedar_hopper_throw_flag[R()]);
    // This hopper stays where it is, so the next one is let in without waiting for it.
    SetB(kWrHopperReady, 1);
    wr8(o + kSolEntered, 1);
  }
  SetBits(o + kObjControl, kCtlMain);
  Sound(cedar_snd_req_89);
  set_w(C().d0, 0);
}

void SoldierOffscreen() {
  const uint32_t o = Obj();
  SetBits(o + kObjControl, kCtlRetireParked);
  // Sets 0x80 again, which the landing had cleared, and takes away 0x40, which OffScreen had set.
  wr8(o + kObjCollide, uint8_t((rd8(o + kObjCollide) | 0x80) & ~0x40));
  C().resume = cedar_resume_park;
}

void HopperSpecialOffscreen() {
  SetB(kWrSpecialOut, 0);
  wr8(Obj() + kSolSpecial, 0);
  SoldierOffscreen();
}

void WalkerPairOffscreen() {
  const uint32_t o = Obj();
  // The pair is given up when its walker leaves the screen, since the flag is what lets the
  // generator count a third walker.
  SetB(kWrSoldierPair, 0);
  SetBits(o + kObjControl, kCtlRetireParked);
  wr8(o + kObjCollide, uint8_t((rd8(o + kObjCollide) | 0x80) & ~0x40));
  C().resume = cedar_resume_park;
}

// ---- Walker entry ------------------------------------------------------------------------------

void WalkerWalkIn() {
  const uint32_t o = Obj();
  // Moves the shared counters on for the next walker: one runs 0 to 3, the other 0 to 2.
  SetB(kWrWalkerCycle, (B(kWrWalkerCycle) + 1u) & 3);
  SetB(kWrWalkerThird, B(kWrWalkerThird) + 1u == 3 ? 0 : B(kWrWalkerThird) + 1u);
  wr8(o + kSolStance, 0);
  // StanceUpdate measures movement from this point, so it has to be the place where the walk
  // begins.
  wr16(o + kSolCheckY, Y(o));
  wr16(o + kSolCheckX, X(o));
  const uint8_t* script = cedar_soldier_walk_scripts[0];
  if (B(kWrSoldierLate) != 0) {
    SetBits(o + kObjControl, kCtlRetireAtEnd);
    script = cedar_soldier_end_script;
  }
  SetBits(o + kObjControl, kCtlScript);
  Continue(script);
}

void WalkerPlace() {
  const uint32_t o = Obj();
  bool right = true;
  if (B(kWrWalkerCycle) & 1) {
    const uint8_t side = rd8(o + kSolSide) + 1u;
    wr8(o + kSolSide, side);
    if (side == 2) {
      wr8(o + kSolSide, 0);
    } else {
      right = false;
    }
  }
  const uint16_t sx = ScrollX();
  if (right) {
    SetX(o, sx + 448u);
    FaceLeft(o);
    SetY(o, ScrollY() + 143u);
  } else {
    SetX(o, sx < 64 ? sx - 64u : sx + 8u);
    FaceRight(o);
    SetY(o, ScrollY() + 64u);
  }
  if (sx >= kCedarSoldierLastScroll) return RetireNow(o);
  SetBits(o + kObjCollide, 1);
  wr8(o + kObjBoxKind, 63);
  // The push-out leaves its answer in d0 and its probes in a4 and d5-d6;
  // the walker's set-up and its script go on with the registers they had.
  const uint32_t a0 = C().a0, d0 = C().d0;
  cedar_obj_bg_push_out();
  C().a0 = a0;
  C().d0 = d0;
  C().a1 = o;
  wr16(o + kObjMotionWord, kMotionFall);
  cedar_obj_set_routine(kObjHitRoutine, SoldierHit);
  wr8(o + kObjHits, 2);
  // WalkerStart is due at once, while the fall motion set above brings the walker down.
  cedar_obj_main_after(WalkerStart, 0);
  SetBits(o + kObjControl, kCtlScript);
  SetBits(o + kObjFlags, 1);
  Continue(cedar_soldier_hold0_script);
}

void RiderSpawn(uint32_t w) {
  const uint32_t r = SoldierAlloc(cedar_obj_alloc_a);
  // Puts the walker back into a1 even when no rider could be made; the walker then goes on alone.
  C().a1 = w;
  if (r == 0) return;
  C().a1 = r;
  wr8(r + kSolClass, 0);
  wr8(r + kObjKind, 'A');
  wr8(r + kObjVariant, 'C');
  CountUp(kCedarWalkerType);
  wr8(r + kObjType, kCedarWalkerType);
  cedar_obj_set_routine(kObjHitRoutine, SoldierHit);
  wr8(r + kObjHits, 2);
  SetBits(r + kObjFlags, 4);
  SetX(r, X(w));
  SetY(r, Y(w) + 28u);
  // The second delay byte only carries the walker's countdown here; RiderStart reads it before
  // using the byte as a delay.
  wr8(r + kObjDelay2, rd8(w + kObjCountdown));
  cedar_obj_main_after(RiderStart, 0);
  SetBits(r + kObjFlags, 0x40);
  // Both halves are marked, so whichever dies first can tell that it has a partner.
  wr8(w + kSolLinked, 1);
  wr8(r + kSolLinked, 1);
  wr8(r + kSolRider, 1);
  SetB(kWrSoldierPair, 1);
  wr32(r + kSolWalker, w);
  SetBits(r + kObjCollide, 2 | 4 | 8 | 0x80);
  C().a1 = w;
}

void WalkerStart() {
  const uint32_t o = Obj(), a0 = C().a0;
  SetBits(o + kObjCollide, 2 | 4 | 8);
  // Read before WalkerWalkIn moves the counter on. Odd values walk right and even ones left, and 0
  // brings a rider.
  const uint8_t cycle = B(kWrWalkerCycle);
  wr16(o + kObjSpeedX, uint32_t(cycle & 1 ? 512 : -332));
  wr16(o + kObjMotionWord, cycle & 1 ? kMotionWalkRight : kMotionWalkLeft);
  Second(StanceCheck, 5);
  if (cycle == 0) {
    RiderSpawn(o);
    C().a0 = a0;
    OffScreen(WalkerPairOffscreen);
  } else {
    cedar_player_spawn_timed();
    C().a0 = a0;
    C().a1 = o;
    if (B(kWrWalkerThird) == 0) {
      // When the three-step counter stands at 0 the walker passes through: no stop is scheduled,
      // and its second routine follows the slope without turning to the player.
      wr8(o + kSolPassThrough, 1);
      SetBits(o + kObjControl, kCtlRetireParked);
      ClearBits(o + kObjCollide, 0x80);
      ClearBits(o + kObjControl, kCtlMain);
      cedar_obj_set_routine(kObjSecondRoutine, StanceUpdate);
      return WalkerWalkIn();
    }
  }
  cedar_obj_main_after(WalkerStop, cedar_walker_walk_in[R()]);
  WalkerWalkIn();
}

// ---- Walk phases, halts, hiding ----------------------------------------------------------------

void WalkPhaseScript() {
  const uint32_t o = Obj();
  const uint8_t* script =
      rd8(o + kSolRider) != 0 ? cedar_soldier_stand_scripts[Stance(o)] : cedar_soldier_walk_scripts[Stance(o)];
  SetBits(o + kObjControl, kCtlScript);
  SetBits(o + kObjFlags, 1);
  Continue(script);
}

void WalkPhase() {
  const uint32_t o = Obj();
  // Class 0 is a walker and class 1 a hopper, and each has its own halt. The phase count ends the
  // pacing in cedar_soldier_decide, and the low bit of the pace count sets the direction there.
  cedar_obj_main_after(rd8(o + kSolClass) == 0 ? WalkerHalt : HopperHalt, cedar_soldier_phase_time[R()]);
  wr8(o + kSolPhases, rd8(o + kSolPhases) + 1u);
  wr8(o + kSolPace, rd8(o + kSolPace) + 1u);
  WalkPhaseScript();
}

void SoldierAct() {
  const uint32_t o = Obj();
  SetBits(o + kObjControl, kCtlScript);
  SetBits(o + kObjCollide, 2 | 4 | 8);
  Continue(cedar_soldier_stop_act_script);
}

void WalkerStop() {
  const uint32_t o = Obj();
  // While it stands, the stance check must not run, or it could put a walking script in place of
  // the standing one. WalkerStopMain turns it on again after 60 frames.
  ClearBits(o + kObjControl, kCtlSecond);
  SetBits(o + kObjControl, kCtlScript);
  Stop(o);
  cedar_obj_main_after(WalkerStopMain, 60);
  const uint8_t* script = cedar_soldier_stand_scripts[Stance(o)];
  if (B(kWrSoldierLate) != 0) {
    SetBits(o + kObjControl, kCtlRetireAtEnd);
    script = cedar_soldier_end_script;
  }
  Continue(script);
}

void WalkerStopMain() {
  SetBits(Obj() + kObjControl, kCtlSecond);
  cedar_soldier_approach();
}

void WalkerHalt() {
  const uint32_t o = Obj();
  // For a rider the second routine is the one that follows the walker, so it is left running and
  // only others are stopped.
  if (rd8(o + kSolRider) == 0) {
    ClearBits(o + kObjControl, kCtlSecond);
    Stop(o);
  }
  const uint8_t* script = cedar_soldier_throw_scripts[Stance(o)];
  // A table entry of 180 means crouching instead of throwing; the 120 is counted down by
  // cedar_soldier_hide.
  if (cedar_walker_halt[R()] == 180) {
    wr8(o + kSolHide, 120);
    script = cedar_soldier_crouch_script;
  }
  SetBits(o + kObjControl, kCtlScript);
  Continue(script);
}

void HopperHalt() {
  const uint32_t o = Obj();
  ClearBits(o + kObjControl, kCtlSecond);
  Stop(o);
  // Rank 70 gives 8 and so band 1; the bands are 0 to 4, 5 to 8, 9 to 12 and 13 to 15.
  const int b = int16_t(rd16(cedar_game_record(kGrRank))) >> 3;
  if (b < 0 || b > 15) return;
  const int band = b <= 4 ? 0 : b <= 8 ? 1 : b <= 12 ? 2 : 3;
  const uint8_t v = cedar_hopper_halt[band][R()];
  SetBits(o + kObjControl, kCtlScript);
  // Here it only stands for v frames and decides again. An entry of 120 is settled by the last
  // band's entry for the same R: zero stands, anything else throws.
  if (v == 60 || rd8(o + kSolThrows) == 0 || (v == 120 && cedar_hopper_halt[3][R()] == 0)) {
    cedar_obj_main_after(cedar_soldier_decide, v);
    return Continue(cedar_soldier_stand_scripts[Stance(o)]);
  }
  Continue(cedar_soldier_throw_scripts[Stance(o)]);
}

// Works out the slope from how far the object moved since the last check, and runs again after
// nine frames.
void StanceUpdate() {
  const uint32_t o = Obj();
  const int16_t dy = int16_t(rd16(o + kSolCheckY) - Y(o)), dx = int16_t(X(o) - rd16(o + kSolCheckX));
  wr16(o + kSolCheckY, Y(o));
  wr16(o + kSolCheckX, X(o));
  wr8(o + kObjDelay2, 9);
  SetBits(o + kObjControl, kCtlSecond);
  int8_t n = 0;
  if (dy != 0) {
    const bool left = FacingLeft(o);
    // The result is 1 when y grows while it moves the way it faces, and -1 when y shrinks. Facing
    // left with x down 6 and y up 3, dy is -3 and dx is -6, which gives 1. Walking backwards swaps
    // the two.
    if ((dy < 0 && left) || (dy > 0 && !left)) {
      n = dx < 0 ? 1 : -1;
    } else {
      n = dx < 0 ? -1 : 1;
    }
  }
  // An unchanged stance lets the current script run on; setting it again would restart the walk.
  if (n == int8_t(rd8(o + kSolStance))) {
    C().resume = cedar_resume_script;
    return;
  }
  wr8(o + kSolStance, uint8_t(n));
  SetBits(o + kObjControl, kCtlScript);
  Continue(cedar_soldier_walk_scripts[Stance(o)]);
}

void StanceCheck() {
  TurnToPlayer();
  StanceUpdate();
}

// ---- Riders ------------------------------------------------------------------------------------

void RiderStart() {
  const uint32_t o = Obj();
  // Must come before Second, which overwrites this byte with 2.
  cedar_obj_main_after(SoldierAct, rd8(o + kObjDelay2));
  Second(RiderFollow, 2);
  SetBits(o + kObjControl, kCtlScript);
  Continue(cedar_soldier_rider_script);
}

// Ties the rider to its walker and handles three cases: the walker's record no longer holds a
// linked walker, the walker is alive, or it was shot and the rider jumps off.
void RiderFollow() {
  const uint32_t o = Obj(), w = rd32(o + kSolWalker);
  const bool gone = rd8(w + kObjFrame) == 0 || rd8(w + kObjType) != kCedarWalkerType || rd8(w + kSolLinked) == 0;
  if (gone) {
    wr8(o + kObjCollide, 0);
    SetBits(o + kObjControl, kCtlScript | kCtlRetireAtEnd);
    SetB(kWrSoldierPair, 0);
    SetB(kWrWalkerDied, 0);
    if (ScrollX() >= kCedarSoldierLastScroll) return RetireNow(o);
    return Continue(cedar_soldier_end_script);
  }
  if (B(kWrWalkerDied) == 0) {
    SetX(o, X(w));
    // The rider sits 28 above its walker and takes over its stance.
    SetY(o, Y(w) + 28u);
    wr8(o + kSolStance, rd8(w + kSolStance));
    // Asks for this routine again; without it the rider would stay behind.
    SetBits(o + kObjControl, kCtlSecond);
    TurnToPlayer();
    C().resume = cedar_resume_script;
    return;
  }
  // With the rider and link marks gone, the later routines treat it as a walker on its own.
  wr8(o + kSolRider, 0);
  wr8(o + kSolLinked, 0);
  SetB(kWrSoldierPair, 0);
  SetB(kWrWalkerDied, 0);
  wr16(o + kObjSpeedY, uint32_t(-435));
  wr16(o + kObjAccelY, uint32_t(-38));
  SetBits(o + kObjCollide, 1);
  SetBits(o + kObjControl, kCtlLanding);
  cedar_obj_set_routine(kObjLandRoutine, RiderLand);
  wr16(o + kObjMotionWord, kMotionFall);
  // The script and the main routine stop during the jump, so the landing decides what comes next.
  ClearBits(o + kObjControl, kCtlScript | kCtlMain);
  wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) & ~(4 | 1)) | 2));
  TurnToPlayer();
  C().resume = cedar_resume_script;
}

void RiderLand() {
  const uint32_t o = Obj();
  wr8(o + kObjFlags, uint8_t((rd8(o + kObjFlags) & ~(2 | 4)) | 1));
  Stop(o);
  ClearBits(o + kObjControl, kCtlLanding);
  // Most pictures lead to an approach after 30 frames; with picture 40 showing, the act script
  // starts at once.
  if (rd8(o + kObjFrame) != 40) {
    cedar_obj_main_after(cedar_soldier_approach, 30);
  } else {
    cedar_obj_main_after(SoldierAct, 0);
  }
  ClearBits(o + kObjControl, kCtlSecond);
  Sound(cedar_snd_req_89);
  set_w(C().d0, 0);
}

// ---- Throws, shots, hits, death -----------------------------------------------------------------

void SoldierThrow() {
  const uint32_t t = Obj(), a0 = C().a0;
  if (const uint32_t s = SoldierAlloc(cedar_obj_alloc_b)) {
    CountUp(kCedarSoldierShotType);
    wr8(s + kObjType, kCedarSoldierShotType);
    wr32(s + kObjX, rd32(t + kObjX));
    wr32(s + kObjY, rd32(t + kObjY));
    // Drops bits 0 and 2 of the thrower's flags but keeps the facing bits, from which ShotStart
    // takes the direction.
    wr8(s + kObjFlags, rd8(t + kObjFlags) & uint8_t(~5));
    // An aim above 2 would read past the offsets, so it uses the middle one.
    const uint8_t aim = rd8(t + kSolAim) < 3 ? rd8(t + kSolAim) : 1;
    wr8(s + kSolAim, rd8(t + kSolAim));
    SetY(s, Y(s) - uint32_t(int32_t(cedar_soldier_shot_y_offset[aim])));
    C().a1 = s;
    cedar_obj_main_after(ShotStart, 0);
    // ShotStart checks this copy: if the thrower's frame was 0, the shot fizzles instead of
    // flying.
    wr8(s + kSolThrowerPattern, rd8(t + kObjFrame));
    SetBits(s + kObjControl, kCtlRetireParked);
    wr8(s + kObjKind, 'A');
    C().a1 = t;
  }
  ClearBits(t + kObjControl, kCtlScript);
  // Scheduled whether or not a shot could be made, so an empty pool doesn't leave the thrower
  // stuck.
  cedar_obj_main_after(cedar_soldier_decide, 30);
  C().a0 = a0;
  C().resume = cedar_resume_script;
}

void ShotStart() {
  const uint32_t o = Obj();
  if (rd8(o + kSolThrowerPattern) == 0) {
    SetBits(o + kObjControl, kCtlRetireAtEnd | kCtlScript);
    return Continue(cedar_soldier_shot_fizzle_script);
  }
  const bool right = (rd8(o + kObjFlags) & 0x80) != 0;
  int16_t speed = 435;
  if (right) {
    // Starts the shot 24 ahead of the thrower, on the side it faces.
    SetX(o, X(o) + 24u);
  } else {
    FaceLeft(o);
    speed = -435;
    SetX(o, X(o) - 24u);
  }
  wr16(o + kObjMotionWord, kMotionFall);
  const int16_t a = cedar_soldier_shot_speed_adjust[RankIndex()];
  // The sign follows the direction, so an adjustment of 35 slows both: 435 becomes 400 and -435
  // becomes -400. A negative one speeds both up.
  speed = int16_t(speed + (right ? -a : a));
  wr16(o + kObjSpeedX, uint32_t(speed));
  // Aim 0 gives the shot a positive y speed and aim 2 a negative one; aim 1 flies level.
  if (rd8(o + kSolAim) == 0) wr16(o + kObjSpeedY, 204);
  if (rd8(o + kSolAim) == 2) wr16(o + kObjSpeedY, uint32_t(-204));
  cedar_obj_main_after(ShotPoll, 0);
  SetBits(o + kObjControl, kCtlRetireParked | kCtlScript);
  SetBits(o + kObjCollide, 2);
  cedar_obj_set_routine(kObjHitRoutine, ShotHit);
  Continue(cedar_soldier_shot_spin_script);
}

void ShotPoll() {
  const uint32_t o = Obj();
  // Schedules itself again with no delay, so the burst follows soon after the hits reach zero.
  cedar_obj_main_after(rd8(o + kObjHits) == 0 ? ShotBurst : ShotPoll, 0);
  C().resume = cedar_resume_script;
}

void ShotHit() {
  const uint32_t o = Obj();
  if (rd8(o + kObjHits) == 0 || (rd8(o + kObjCollide) & 0x20)) {
    // Clears the collision bits at once, so a shot waiting to burst can't take part in another
    // hit.
    ClearBits(o + kObjCollide, 4 | 2 | 8);
    cedar_obj_main_after(ShotBurst, 0);
  } else {
    wr8(o + kObjHits, 1);
  }
  ClearBits(o + kObjCollide, 0x20 | 0x10);
  C().resume = cedar_resume_script;
}

void ShotBurst() {
  const uint32_t o = Obj();
  ClearBits(o + kObjControl, kCtlSecond);
  ClearBits(o + kObjCollide, 4 | 2 | 8);
  SetBits(o + kObjControl, kCtlScript | kCtlRetireAtEnd);
  Continue(cedar_soldier_end_script);
}

void SoldierDie() {
  const uint32_t o = Obj();
  // Both timed routines are stopped, so none of them can replace the death script.
  ClearBits(o + kObjControl, kCtlMain | kCtlSecond);
  ClearBits(o + kObjCollide, 4 | 2 | 8);
  Stop(o);
  if (rd8(o + kSolLinked) != 0) {
    if (rd8(o + kSolRider) != 0) {
      // A dying rider only unlinks its walker, which walks on alone. A dying walker raises the
      // flag that RiderFollow turns into the jump.
      wr8(rd32(o + kSolWalker) + kSolLinked, 0);
    } else {
      SetB(kWrWalkerDied, 1);
    }
    SetB(kWrSoldierPair, 0);
  }
  if (rd8(o + kObjVariant) != 'C' || rd8(o + kSolSpecial) != 0) SetB(kWrSpecialOut, 0);
  SetBits(o + kObjControl, kCtlScript | kCtlRetireAtEnd);
  const uint32_t a0 = C().a0;
  AwardKill(kCedarSoldierScore);
  C().a1 = o;
  C().a0 = a0;
  Sound(cedar_snd_req_106);
  wr8(o + 37, 0);
  Continue(cedar_soldier_death_script);
}

void SoldierHit() {
  const uint32_t o = Obj();
  const uint8_t collide = rd8(o + kObjCollide);
  // Bit 0x10 marks a hit. With no hits left it is death, otherwise just the sound.
  if ((collide & 0x10) && rd8(o + kObjHits) == 0) return SoldierDie();
  if (collide & 0x10) Sound(cedar_snd_req_103);
  // Keeps the low four bits, so the hit marks are used up and the same hit isn't handled twice.
  wr8(o + kObjCollide, collide & 15);
  C().resume = cedar_resume_script;
}

}  // namespace

// ---- Entries of the trigger values and of the script call table -----------------------------

void cedar_hopper_gen_start() { GenStart(kWrHopperGen, HopperGen); }
void cedar_walker_gen_start() { GenStart(kWrWalkerGen, WalkerGen); }

void cedar_soldier_approach() {
  const uint32_t o = Obj();
  SetBits(o + kObjCollide, 2 | 4 | 8);
  TurnToPlayer();
  // A rider gets no speed of its own, because its place comes from the walker.
  if (rd8(o + kSolRider) == 0) {
    Second(StanceCheck, 5);
    wr16(o + kSolCheckY, Y(o));
    wr16(o + kSolCheckX, X(o));
    const bool left = FacingLeft(o);
    // WalkPhase adds one to this. A soldier who starts left with 0 therefore has 1 at the next
    // decision and walks right, which makes him pace to and fro.
    wr8(o + kSolPace, left ? 0 : 1);
    wr16(o + kObjSpeedX, uint32_t(left ? -102 : 102));
    wr16(o + kObjMotionWord, left ? kMotionWalkLeft : kMotionWalkRight);
  }
  SetBits(o + kObjControl, kCtlRetireParked);
  ClearBits(o + kObjCollide, 0x80);
  WalkPhase();
}

void cedar_soldier_decide() {
  const uint32_t o = Obj();
  SetBits(o + kObjControl, kCtlSecond);
  if (rd8(o + kSolRider) != 0) return WalkPhase();
  // After three phases the soldier leaves: the fast walk is set through WalkPhaseScript, which
  // schedules no further halt. StanceUpdate takes over so that he no longer turns to the player.
  if (rd8(o + kSolPhases) == 3) {
    cedar_obj_set_routine(kObjSecondRoutine, StanceUpdate);
    if (rd8(o + kSolPace) & 1) {
      FaceRight(o);
      wr16(o + kObjMotionWord, kMotionWalkRight);
      wr16(o + kObjSpeedX, 563);
      SetBits(o + kObjControl, kCtlRetireParked);
    } else {
      FaceLeft(o);
      wr16(o + kObjMotionWord, kMotionWalkLeft);
      wr16(o + kObjSpeedX, uint32_t(-486));
    }
    SetB(kWrSoldierPair, 0);
    return WalkPhaseScript();
  }
  // Two neighbouring rank indexes share one pace speed.
  const int pace = cedar_soldier_pace_speed[RankIndex() >> 1];
  wr16(o + kObjSpeedX, uint32_t(rd8(o + kSolPace) & 1 ? pace : -pace));
  WalkPhase();
}

void cedar_soldier_hide() {
  const uint32_t o = Obj();
  // Each call uses up one count and plays the hide script again; at zero the act script for the
  // current stance follows.
  if (rd8(o + kSolHide) != 0) {
    wr8(o + kSolHide, rd8(o + kSolHide) - 1u);
    TurnToPlayer();
    return Continue(cedar_soldier_hide_script);
  }
  Continue(cedar_soldier_act_scripts[Stance(o)]);
}

void cedar_soldier_aim() {
  const uint32_t o = Obj();
  const int16_t d = int16_t(PlayerY() - Y(o));
  uint8_t aim;
  if (d >= 0) {
    aim = d >= 16 ? 0 : 1;
  } else {
    // Only the low byte of the difference counts here. A difference of -20 gives 236 + 32 = 268,
    // cut to 12, so the aim is level; -40 gives 248, which is -8 as a signed byte, so the aim is
    // 2.
    const int8_t e = int8_t(((d & 255) + 32) & 255);
    aim = e >= 0 ? 1 : 2;
  }
  wr8(o + kSolAim, aim);
  SetBits(o + kObjControl, kCtlScript);
  // The throw is due with no delay and reads the aim stored just above.
  cedar_obj_main_after(SoldierThrow, 0);
  Continue(cedar_soldier_aim_scripts[Stance(o)][aim]);
}
