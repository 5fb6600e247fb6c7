// The type-81 crawler's arms (type 86) and limb chains (type 85)
// (crawler81.h): one routine over a record per arm, one over the table of
// chains for the limbs.
#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/enemies/address_sort.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_plain;
namespace cc = cedar_crawler81;

// What tells arm 1 from arm 2: where it sits on the crawler, the crawler's
// field that holds it, its lash flag (the same offset in the crawler's
// copy) and the other arm's, its routines, its look, and d2 of its chain.
struct Arm {
  int16_t dy;
  uint32_t slot, flag, other_flag;
  CedarRoutine run, limb_run;
  const uint8_t* const* frames;
  const uint8_t* const* script;
  uint8_t d2;
};
const Arm kArms[2] = {
    {17, kT81Arm1, kT81Arm1Lashing, kT81Arm2Lashing, cedar_t86_arm1_run, cedar_t85_limb1_run, &cc::cedar_frames_t86a,
     &cc::cedar_script_t86a, 0},
    {-6, kT81Arm2, kT81Arm2Lashing, kT81Arm1Lashing, cedar_t86_arm2_run, cedar_t85_limb2_run, &cc::cedar_frames_t86b,
     &cc::cedar_script_t86b, 2},
};

uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
// A byte that starts at 0 wraps to 255 first, so it takes 256 calls to report true; a start of 1
// reports true on the first call.
bool CountDown(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}
uint8_t Nibble() { return Rand0() & 15; }
void Show(uint32_t o) {
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}
void Restart2(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  On(o, cedar_anim2_restart);
}
// Sound 96 while the crawler is on screen.
void LashSound(uint32_t crawler, uint32_t o) {
  // With the crawler off screen nothing is requested and a1 is left as it was; otherwise a1 is set
  // back to o after the request.
  if (rd8(crawler + kObjVisible) == 0) return;
  cedar_snd_req_96();
  cedar_cpu.a1 = o;
}

// Entered with the crawler in a1. The new record and the crawler are linked both ways, since
// RunArm finds the crawler through kT86Crawler.
void SpawnArm(int k) {
  const Arm& arm = kArms[k];
  const uint32_t crawler = cedar_cpu.a1, o = TakeFor(crawler, cedar_obj_alloc_a);
  // With no record to be had, the crawler's slot and the type count stay untouched.
  if (o == 0) return;
  wr32(o + kT86Crawler, crawler);
  wr32(crawler + arm.slot, o);
  cedar_enemy::CountUp(cc::kArmType);
  wr8(o + kObjCollide, 10);
  Own(o, arm.run, cc::kArmType);
  wr8(crawler + kObjSize, 15);
  wr8(o + kObjFlags, rd8(crawler + kObjFlags));
  // The height is taken here once; RunArm afterwards refreshes x alone from the crawler.
  wr16(o + kObjY + 2, uint16_t(rd16(crawler + kObjY + 2) + arm.dy));
  cedar_cpu.a0 = o;
  cedar_spawn_mark_new();
  cedar_cpu.a1 = crawler;
}

// Draws the next lash's wait, hold time, chain and limb count, then moves to phase 2. Arm 1 works
// from single draws, arm 2 from two-row tables whose rows it takes in turn.
void Pick(int k, uint32_t o) {
  if (k == 0) {
    if (rd8(o + kT86FirstPick) != 0) {
      wr8(o + kObjCountdown, 120);
      wr8(o + kT86FirstPick, 0);
    } else {
      // An even draw gives 150, an odd one 240. Phase 2 spends this count down to 29 and phase 4
      // the rest: a wait of 120 is 91 calls of waiting and 29 of winding up.
      wr8(o + kObjCountdown, (Nibble() & 1) == 0 ? 150 : 240);
    }
    wr8(o + kT86Hold, cc::cedar_t86_reach[Nibble()]);
    const bool short_chain = cc::kShortChainMask & (1u << Nibble());
    wr8(o + kT86Chain, short_chain ? 2 : 0);
    // The field holds one less than the number of limbs: 9 makes a chain of 10, 14 one of 15.
    wr16(o + kT86Limbs, short_chain ? 9 : 14);
  } else {
    // The mask keeps each row at 0 or 1 whatever the byte held; the xor below swaps it for the
    // next pick. The two rows flip separately, each after its own table is read.
    const uint8_t wait_row = rd8(o + kT86WaitRow) & 1, hold_row = rd8(o + kT86HoldRow) & 1;
    wr8(o + kObjCountdown, cc::cedar_t86_wait2[wait_row][Nibble()]);
    wr8(o + kT86WaitRow, wait_row ^ 1u);
    wr8(o + kT86Hold, cc::cedar_t86_reach2[hold_row][Nibble()]);
    wr8(o + kT86HoldRow, hold_row ^ 1u);
    // One draw indexes both tables, so a chain variant keeps the limb count listed beside it.
    const uint8_t r = Nibble();
    wr8(o + kT86Chain, cc::cedar_t86_variant2[r]);
    wr16(o + kT86Limbs, uint16_t(cc::cedar_t86_count2[r] - 1));
  }
  ToPhase(o, 2);
}

// One call of the lash cycle: pick (0), wait (2), wind up (4), launch (6), hold (8), then back to
// 0. The phase is the byte after kObjStep, so RunArm's own step is not disturbed by it.
void Lash(int k, uint32_t o, uint32_t crawler) {
  const Arm& arm = kArms[k];
  switch (Phase(o)) {
    case 0: return Pick(k, o);
    case 2:
      wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
      if (rd8(o + kObjCountdown) >= 30) return;
      // The arms take turns: one whose wait ends while the other lashes
      // picks again.
      if (rd8(crawler + arm.other_flag) != 0) return ToPhase(o, 0);
      // The flag goes into both records because they have different readers: the other arm tests
      // the crawler's copy, the limbs test the arm's.
      wr8(crawler + arm.flag, 1);
      wr8(o + arm.flag, 1);
      return ToPhase(o, 4);
    case 4:
      if (CountDown(o + kObjCountdown)) return ToPhase(o, 6);
      return Show(o);
    case 6:
      // Moving on first makes the launch happen once; the calls that follow go to the hold.
      ToPhase(o, 8);
      // From step 4 on the crawler is past the steps in which arms are kept, so its script is then
      // left alone.
      if (rd8(crawler + kObjStep) < 4) {
        wr32(crawler + kObjScript, Addr(cc::cedar_script_t81_attack));
        wr8(crawler + kObjTimer, 0);
      }
      // Must be stored before the chain is spawned, as cedar_t85_spawn_chain copies this field
      // into each limb as its routine.
      wr32(o + kT86LimbRoutine, cedar_routine_addr(arm.limb_run));
      wr8(o + kT86SoundCount, 0);
      LashSound(crawler, o);
      cedar_cpu.a1 = o;
      // Just the low byte of d2 is replaced, and it is the part the spawn reads: 0 for arm 1,
      // nonzero for arm 2.
      cedar_cpu.d2 = (cedar_cpu.d2 & ~0xffu) | arm.d2;
      // The result in d0 is not read, so a chain that ran short of records still lashes with the
      // limbs it got.
      cedar_t85_spawn_chain();
      cedar_cpu.a1 = o;
      return;
    default:
      wr8(o + kT86SoundCount, rd8(o + kT86SoundCount) + 1u);
      // Repeats the launch sound on each eighth call of the hold.
      if (rd8(o + kT86SoundCount) == 8) {
        wr8(o + kT86SoundCount, 0);
        LashSound(crawler, o);
      }
      if (!CountDown(o + kT86Hold)) return;
      wr8(o + kT86SoundCount, 0);
      // Clearing the arm's copy sends its posed limbs to their removal steps (Extend); clearing
      // the crawler's lets the other arm start.
      wr8(o + arm.flag, 0);
      wr8(crawler + arm.flag, 0);
      return ToPhase(o, 0);
  }
}

void RunArm(int k) {
  const Arm& arm = kArms[k];
  const uint32_t o = cedar_cpu.a1, crawler = rd32(o + kT86Crawler);
  cedar_cpu.a4 = crawler;
  switch (rd8(o + kObjStep)) {
    case 0:
      wr8(o + kObjStep, 2);
      wr8(o + kObjKind, 'A');
      // Makes arm 1's first wait a fixed 120 instead of a drawn one; Pick clears the mark when it
      // uses it.
      if (k == 0) wr8(o + kT86FirstPick, 1);
      wr32(o + kObjFrames, Addr(*arm.frames));
      return Restart2(o, *arm.script);
    case 2: {
      // Bit 0x80 of the flags, copied from the crawler at the spawn, decides which side of it the
      // arm sits on.
      const int16_t dx = (rd8(o + kObjFlags) & 0x80) ? 15 : -15;
      wr16(o + kObjX + 2, uint16_t(rd16(crawler + kObjX + 2) + dx));
      Lash(k, o, crawler);
      // Tested after Lash, so the arm still does its phase work on this call. Until its removal
      // two calls later its step reads 4 or 6, which is what the limbs watch for.
      if (rd8(crawler + kObjStep) > 3) wr8(o + kObjStep, 4);
      return;
    }
    case 4: return wr8(o + kObjStep, 6);
    case 6: return Remove(o, cc::kArmType, cedar_obj_free_a);
    default: return;
  }
}

// Runs on a limb's first call. Its delays and end pose come from the chain table, by arm, chain
// variant and the limb's number.
void LimbSetup(int k, uint32_t o, uint32_t arm) {
  wr8(o + kObjStep, 2);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjSize, 15);
  wr32(o + kObjFrames, rd32(arm + kObjFrames));
  wr8(o + kT85BobPhase, 0);
  // The limb moves out to the side the arm is on: the sign follows the same flag bit as the arm's
  // x offset.
  wr16(o + kObjSpeedX, uint16_t((rd8(o + kObjFlags) & 0x80) ? cc::kLimbSpeedX : -cc::kLimbSpeedX));
  if (k == 0) {
    wr16(o + kObjSpeedY, uint16_t(cc::kLimbSpeedY1));
    wr32(o + kT85OffsetX, 0);
    wr32(o + kT85OffsetY, 0);
  } else {
    wr16(o + kObjSpeedY, 0);
  }
  const cc::LimbChain& chain = cc::cedar_t85_chains[cc::ChainIndex(k, rd8(o + kT85Chain))];
  // cedar_t85_spawn_chain numbers limbs 0 to 14; the clamp holds the index to that range.
  const int n = rd8(o + kT85Number) < 15 ? rd8(o + kT85Number) : 14;
  wr8(o + kObjCountdown, chain.start[n]);
  wr8(o + kT85ExtendWait, chain.extend[n]);
  // The pose is a byte offset into the arm's own script, kept as an address for Extend to start
  // when the limb stops moving.
  wr32(o + kT85Pose, Addr(*kArms[k].script) + uint32_t(chain.pose[n]));
  // A chain without a bob delay starts its limbs' at 0 (256 frames, longer
  // than any hold), so that a record's last occupant's cannot make them
  // bob.
  wr8(o + kT85BobDelay, chain.bob < 0 ? 0 : uint8_t((chain.bob - n) * 4));
  Restart2(o, cc::cedar_script_t85_moving);
}

// The bob of the y offset by 3 while the crawler walks; a bob under way
// is finished when it pauses.
void Bob(uint32_t o, uint32_t crawler) {
  const uint32_t count = o + kT85BobCount, dy = o + kT85OffsetY + 2;
  switch (rd8(o + kT85BobPhase)) {
    case 0:
      if (rd8(crawler + kT81Walking) == 0) return;
      // Delays fall by 4 for each higher number, so the far numbers dip first: with a chain bob of
      // 16, limb 0 waits 64 calls and limb 3 waits 52.
      wr8(count, rd8(o + kT85BobDelay));
      return wr8(o + kT85BobPhase, 2);
    case 2:
      if (!CountDown(count)) return;
      wr8(count, 4);
      // Changes the whole part of the offset; the same 3 is taken out again after 4 calls, so
      // repeated bobs leave no drift.
      wr16(dy, rd16(dy) + 3u);
      return wr8(o + kT85BobPhase, 4);
    default:
      if (!CountDown(count)) return;
      wr16(dy, rd16(dy) - 3u);
      return wr8(o + kT85BobPhase, 0);
  }
}

void Extend(int k, uint32_t o, uint32_t arm) {
  switch (Phase(o)) {
    case 0:
      // Only the first limb (start delay 1) waits a second frame here.
      if (!CountDown(o + kObjCountdown)) ToPhase(o, 2);
      // Limbs of arm 1 already move during the start delay; those of arm 2 stay put until phase 2.
      if (k == 0) On(o, cedar_t85_extend_step);
      return;
    case 2:
      // The call that ends the wait does not move the limb, so an extend wait of 5 gives four
      // steps in this phase.
      if (CountDown(o + kT85ExtendWait)) {
        ToPhase(o, 4);
        wr32(o + kObjScript, rd32(o + kT85Pose));
        On(o, cedar_anim2_restart);
        return;
      }
      On(o, cedar_t85_extend_step);
      return Show(o);
    default:
      // Holds the pose for as long as the arm's copy of its lash flag is set, then begins removal.
      if (rd8(arm + kArms[k].flag) != 0) return Show(o);
      return wr8(o + kObjStep, 4);
  }
}

void RunLimb(int k) {
  const uint32_t o = cedar_cpu.a1, arm = rd32(o + kT85Arm);
  cedar_cpu.a4 = arm;
  switch (rd8(o + kObjStep)) {
    case 0: return LimbSetup(k, o, arm);
    case 2: {
      // The place is rebuilt from the arm's on each call, so the limb follows the arm. Bob and
      // Extend change the offsets afterwards, and their change shows on the next call.
      wr16(o + kObjX + 2, uint16_t(rd16(arm + kObjX + 2) + rd16(o + kT85OffsetX + 2)));
      wr16(o + kObjY + 2, uint16_t(rd16(arm + kObjY + 2) + rd16(o + kT85OffsetY + 2)));
      if (rd8(arm + kObjStep) >= 4) return wr8(o + kObjStep, 4);
      Bob(o, rd32(arm + kT86Crawler));
      Extend(k, o, arm);
      if (rd8(o + kObjVisible) == 0 || !CollisionFrame()) return;
      // Limb 0, the one at the lowest address, changes its hit box once it is posed, just before
      // the touch test.
      if (rd8(o + kT85Number) == 0 && Phase(o) == 4) wr8(o + kObjHitBox, 181);
      On(o, cedar_obj_touch_player);
      return;
    }
    case 4: return wr8(o + kObjStep, 6);
    case 6: return Remove(o, cc::kLimbType, cedar_obj_free_b);
    default: return;
  }
}

}  // namespace

void cedar_t86_spawn_arm1() { SpawnArm(0); }
void cedar_t86_spawn_arm2() { SpawnArm(1); }
void cedar_t86_arm1_run() { RunArm(0); }
void cedar_t86_arm2_run() { RunArm(1); }
void cedar_t85_limb1_run() { RunLimb(0); }
void cedar_t85_limb2_run() { RunLimb(1); }

// Takes the arm in a1 and its number in d2's low byte. Gives the low word of d0 as 1 if the whole
// chain was made, else 0.
void cedar_t85_spawn_chain() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t arm = c.a1;
  const bool second = (c.d2 & 0xff) != 0;
  // Kept to the 15 the scratch lists hold (the tables give no more).
  const int wanted = rd16(arm + kT86Limbs) < 15 ? int(rd16(arm + kT86Limbs)) + 1 : 15;
  uint32_t made[15];
  int n = 0;
  bool all = true;
  for (int k = 0; k < wanted; ++k) {
    const uint32_t o = TakeFor(arm, cedar_obj_alloc_b);
    if (o == 0) {
      // A chain cut short is kept: the limbs made so far are still sorted, numbered and run.
      all = false;
      break;
    }
    wr8(o + kT85Chain, rd8(arm + kT86Chain));
    wr8(o + kObjFlags, rd8(arm + kObjFlags));
    wr8(o + kObjState, kObjActive);
    cedar_enemy::CountUp(cc::kLimbType);
    wr32(o + kObjRoutine, rd32(arm + kT86LimbRoutine));
    wr8(o + kObjOwnRoutine, 1);
    wr16(o + kObjRoutineOffset, 0);
    wr8(o + kObjType, cc::kLimbType);
    wr32(o + kT85Arm, arm);
    if (second) wr32(o + kT85Arm2, arm);
    wr32(o + kT85OffsetX, 0);
    wr32(o + kT85OffsetY, 0);
    // This list is in the order of allocation; the second one below is in address order.
    wr32(cedar_wram(kWrChainList) + 4u * uint32_t(n), o);
    made[n++] = o;
  }
  // Numbered in address order, the order the pool's pass visits them.
  cedar_sort_by_address(made, n);
  for (int k = 0; k < n; ++k) {
    wr32(cedar_wram(kWrChainSorted) + 4u * uint32_t(k), made[k]);
    // The number picks the limb's start delay, extend wait, pose and bob delay in LimbSetup.
    wr8(made[k] + kT85Number, uint8_t(k));
  }
  c.a1 = arm;
  c.a4 = rd32(arm + kT86Crawler);
  set_w(c.d0, all ? 1 : 0);
}

void cedar_t85_extend_step() {
  const uint32_t o = cedar_cpu.a1;
  // Speeds are in 1/256 of a unit and offsets are 16.16, hence the factor: a speed of 256 adds
  // 65536, one whole unit. The cast to int16_t keeps leftward speeds negative.
  wr32(o + kT85OffsetX, rd32(o + kT85OffsetX) + uint32_t(int32_t(int16_t(rd16(o + kObjSpeedX))) * 256));
  wr32(o + kT85OffsetY, rd32(o + kT85OffsetY) + uint32_t(int32_t(int16_t(rd16(o + kObjSpeedY))) * 256));
}
