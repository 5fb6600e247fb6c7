// The segmented creature's generator, its chain's set-up and landing, the
// landing effect (creature11.h).
#include "shell/system/debug_print.h"
#include "titles/cedar/data/creature11_data.h"
#include "titles/cedar/enemies/address_sort.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/draw.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/surface.h"

namespace cedar_creature11 {

namespace {

namespace cs = cedar_stage;

constexpr uint16_t kXLimit = 4448;
constexpr int kPickTries = 8;

uint8_t W8(uint32_t at) { return rd8(cedar_wram(at)); }
void Set8(uint32_t at, uint32_t v) { wr8(cedar_wram(at), v); }
uint16_t Link(int k) { return rd16(cedar_wram(kWrT11Chain + 2u * uint32_t(k))); }

int16_t FromOffset(int e) { return int16_t(cedar_t11_x_offsets[e] + cs::PlayerCopyX()); }
// The next entry of the cycle of the parity given.
int16_t PickOf(int parity) {
  // The cursor advances past entries of the wrong parity too: from 3 with parity 0 it skips 3,
  // uses 4 and stays at 5. Entries alternate in parity, so the second look at the latest succeeds.
  for (;;) {
    const int e = W8(kWrT11XCycle);
    Set8(kWrT11XCycle, (e + 1) & 7);
    if ((e & 1) == parity) return FromOffset(e);
  }
}

bool PlayerMode3() { return rd8(cedar_player() + kPlMode) == 3; }

// Fills one segment, k counted from the base. The look, delay and path tables go by t = k + d,
// which lines shorter chains up with the end of the longest; hit points go by k, so the breakable
// joints are counted from the base.
void SegInit(uint32_t o, int k, int n, int d) {
  const int t = k + d;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, 98);
  wr8(o + kObjType, kSegmentType);
  cedar_enemy::CountUp(kSegmentType);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjFrame, 0);
  const uint8_t hits = cedar_t11_hits[k];
  wr8(o + kObjHits, hits);
  wr8(o + kObjControl, 0);
  wr8(o + kObjBoxKind, 15);
  wr8(o + kObjBox, 16);
  // Segments with hit points get other collision bits and another hit box than those without;
  // player mode 3 changes one value in either case.
  if (hits != 0) {
    wr8(o + kObjCollide, 6);
    wr8(o + kObjHitBox, PlayerMode3() ? 126 : 6);
  } else {
    wr8(o + kObjCollide, PlayerMode3() ? 2 : 10);
    wr8(o + kObjHitBox, 7);
  }
  wr8(o + kObjOwnRoutine, 1);
  wr32(o + kObjFrames, Addr(cedar_t11_frames[0][t]));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_t11_run));
  cedar_cpu.a1 = o;
  cedar_obj_set_routine(kObjLandRoutine, cedar_t11_land);
  wr16(o + kObjRoutineOffset, 0);
  wr16(o + kObjStep, 0);
  wr8(o + kT11Angle, 0);
  wr8(o + kT11Count, cedar_t11_emerge_delay[t]);
  wr32(o + kT11Path, Addr(cedar_t11_paths[cedar_t11_path_number[t]].data()));
  wr8(o + kT11Index, uint8_t(k));
  // The base is left out because PlaceBase has already given it a count of 3.
  if (k != 0) wr8(o + kT11StepCount, 16);
  wr8(o + kT11Flash, 255);
  wr8(o + kT11TableIndex, uint8_t(t));
  wr32(o + kT11Patterns, Addr(AltPatterns(uint8_t(t)) ? cedar_t11_patterns_alt : cedar_t11_patterns));
  // cedar_t11_land compares this with a segment's own index to know the tip.
  wr8(o + kT11TipIndex, uint8_t(n - 1));
  wr8(o + kT11Segments, uint8_t(n));
  wr8(o + kT11Retract, 0);
  wr8(o + kT11Back, 0);
  wr16(o + 94, 256);
  wr8(o + kT11NewTip, 0);
}

// The stage region of the player's copied place: 0-10, even.
uint8_t Region() {
  const int px = cs::PlayerCopyX(), py = cs::PlayerCopyY();
  // For x up to 3920 the split is at y 176, for 3921 to 4160 at 240, and beyond that at 208. A
  // player at 4000, 200 is in region 2.
  if (px < 4161 && px <= 3920) return py <= 176 ? 0 : 4;
  if (px < 4161) return py > 240 ? 6 : 2;
  return py > 208 ? 10 : 8;
}

void Raise(uint32_t base) {
  // The shared flag makes the next creature take the other height in regions 2, 4, 8 and 10; the
  // base's mark records which creature set it.
  Set8(kWrT11Raised, 1);
  wr8(base + kT11RaisedMark, 1);
}

// Chooses the base's place from the player's region, then fills it in as segment 0. Regions 2 and
// 4 have two heights, and a creature that finds the flag set takes the second, with the cycle's
// even or odd entries for its x.
void PlaceBase(uint32_t o, int n, int d) {
  wr8(o + kT11RaisedMark, 0);
  wr8(o + 89, 0);
  wr8(o + kT11Target, 0);
  wr8(o + kT11StepCount, 3);
  const uint8_t region = Region();
  wr8(o + kT11Region, region);
  const bool raised = W8(kWrT11Raised) != 0;
  int16_t x = cs::X(o), y = cs::Y(o);
  switch (region) {
    case 0: y = 128, x = PickX(); break;
    case 2:
      if (raised) {
        y = 240, x = PickOf(0);
      } else {
        y = 176, x = PickX();
        Raise(o);
      }
      break;
    case 4:
      if (raised) {
        y = 304, x = PickOf(1);
      } else {
        y = 240, x = PickX();
        Raise(o);
      }
      break;
    case 6: y = 320, x = PickX(); break;
    default:
      x = PickX();
      if (raised) {
        y = 256;
      } else if (W8(kWrT11Live) == 1 && (Rand7() & 1)) {
        // The generator has already counted this creature, so a live count of 1 means it is alone;
        // half of the draws then put it here without setting the flag.
        y = 256;
      } else {
        y = 176;
        Raise(o);
      }
      break;
  }
  wr16(o + kObjX + 2, uint16_t(x));
  wr16(o + kObjY + 2, uint16_t(y));
  SegInit(o, 0, n, d);
}

// Needs n of at least 2, since the base's link to its successor is stored without a test.
void BuildChain(int n) {
  uint16_t links[kMaxSegments];
  for (int k = 0; k < n; ++k) links[k] = Link(k);
  // Sorted by address so that the base is the lowest record and the tip the highest; the list is
  // written back because the generator reads the base from its first entry.
  cedar_sort_by_address(links, n);
  for (int k = 0; k < n; ++k) wr16(cedar_wram(kWrT11Chain + 2u * uint32_t(k)), links[k]);
  // The offset makes the tip's table index 18 for each of the three sizes: 18 + 0, 12 + 6 and 6 +
  // 12.
  const int d = n == 19 ? 0 : n == 13 ? 6 : 12;
  const uint32_t base = Segment(links[0]);
  wr16(base + kT11Succ, links[1]);
  PlaceBase(base, n, d);
  // Must follow PlaceBase, whose SegInit overwrites the collision and control bytes. This bit
  // stays set during the fall, and the landing effect waits for it to clear.
  cedar_enemy::SetBits(base + kObjCollide, 1);
  wr8(base + kObjControl, 16);
  wr16(base + kObjSpeedY, uint16_t(-1792));
  wr16(base + kObjMotionWord, kCedarContactFall);
  for (int k = 1; k < n; ++k) {
    const uint32_t o = Segment(links[k]);
    wr16(o + kT11Pred, links[k - 1]);
    if (k < n - 1) wr16(o + kT11Succ, links[k + 1]);
    // Each segment copies the one before it, already placed, so the whole chain starts at the
    // base's spot.
    CopyPos(o, Segment(links[k - 1]));
    SegInit(o, k, n, d);
    if (k == n - 1) {
      wr32(o + kT11Base, base);
      // Replaces the collision bits SegInit has just given the tip.
      wr8(o + kObjCollide, 8);
    }
  }
}

void SpawnLanding(uint32_t base) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  cedar_obj_alloc_b();
  c.a1 = a1;
  // Without a free record the creature simply goes without its landing effect.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t e = c.a0;
  wr16(e + kObjStep, 0);
  wr8(e + kObjOwnRoutine, 1);
  cedar_enemy::CountUp(kLandingType);
  // The effect keeps the base's address to learn when it lands and whether it is still active.
  wr32(e + 70, base);
  CopyPos(e, base);
  wr8(e + kObjState, kObjActive);
  wr8(e + kObjFlags, 98);
  wr8(e + kObjType, kLandingType);
  wr8(e + kObjPool, 'B');
  wr8(e + kObjKind, 'A');
  wr8(e + kObjFrame, 0);
  wr32(e + kObjFrames, Addr(cedar_t12_frames[0]));
  wr32(e + kObjScript, Addr(cedar_script_t12));
  wr32(e + kObjRoutine, cedar_routine_addr(cedar_t12_run));
  wr16(e + kObjRoutineOffset, 0);
}

const CedarRoutine kFamily[] = {cedar_t11_run, cedar_t11_land};
CEDAR_FAMILY(kFamily);

}  // namespace

uint32_t Segment(uint16_t link) { return cedar_wram(link); }

uint8_t Rand7() {
  const uint32_t a1 = cedar_cpu.a1;
  cedar_rand_chan7();
  cedar_cpu.a1 = a1;
  return uint8_t(cedar_cpu.d0);
}

void CopyPos(uint32_t o, uint32_t from) {
  wr32(o + kObjX, rd32(from + kObjX));
  wr32(o + kObjY, rd32(from + kObjY));
}

int16_t PickX() {
  // The offsets' smallest is -128: past x 4576 no offset brings the place
  // back under the limit, so the walk stops at the limit after a turn of
  // the cycle.
  for (int k = 0; k < kPickTries; ++k) {
    const int e = W8(kWrT11XCycle);
    Set8(kWrT11XCycle, (e + 1) & 7);
    const int16_t x = FromOffset(e);
    // The cycle's cursor is shared with PickOf, so successive creatures take different offsets.
    if (x <= int16_t(kXLimit)) return x;
  }
  DebugPrint("cedar_t11_pick_x: no offset from the player's x %d lies under %u; the creature takes %u\n",
             int(cs::PlayerCopyX()), unsigned(kXLimit), unsigned(kXLimit));
  return int16_t(kXLimit);
}

namespace {
void Push(uint32_t o, CedarRoutine push) {
  // One unsigned comparison checks both ends of the range -24 to 408: an offset of -25 becomes -1,
  // which reads as 65535 and fails.
  const bool seen = uint16_t(cs::X(o) - cs::ScrollX() + 24) <= 432 && uint16_t(cs::Y(o) - cs::ScrollY() + 24) <= 432;
  wr8(o + kObjVisible, seen ? 1 : 0);
  if (!seen) return;
  cedar_cpu.a1 = o;
  push();
  cedar_cpu.a1 = o;
}
}  // namespace

void PushList0(uint32_t o) { Push(o, cedar_draw_push_0); }
void PushList9(uint32_t o) { Push(o, cedar_draw_push_9); }

}  // namespace cedar_creature11

namespace ck = cedar_creature11;

void cedar_t11_gen_init() {
  const uint32_t r = cedar_cpu.a1;
  // A timer of 1 runs out on the generator's first call, so the first creature needs no wait.
  wr16(cedar_wram(kWrT11SpawnTimer), 1);
  for (uint32_t at : {kWrT11Live, kWrT11Size, kWrT11Raised, kWrT11Big, kWrT11XCycle}) wr8(cedar_wram(at), 0);
  // Replaces the record's routine, so later calls go to cedar_t11_gen_run.
  wr32(r + 12, cedar_routine_addr(cedar_t11_gen_run));
}

void cedar_t11_gen_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t r = c.a1;
  // Drawn on each call, even when nothing can spawn, so the random channel moves on every time.
  uint8_t n = ck::cedar_t11_sizes[ck::Rand7() & 7];
  if (n == 19 && ck::W8(kWrT11Big) != 0) n = 7;
  ck::Set8(kWrT11Size, n);
  if (ck::W8(kWrT11Live) >= 2) return;
  const uint32_t timer = cedar_wram(kWrT11SpawnTimer);
  wr16(timer, rd16(timer) - 1u);
  if (rd16(timer) != 0) return;
  // Put back to 1 so that a call that finds too few free records tries again on the next one.
  wr16(timer, 1);
  if (rd8(cedar_wram(kCedarPools[kPoolA].free_count)) < n) return;
  if (n == 19) ck::Set8(kWrT11Big, 1);
  wr16(timer, uint16_t(73 + ck::cedar_t11_spawn_delay[cedar_enemy::RankIndex()]));
  // The value is dropped; the call still advances the channel for the draws that follow.
  ck::Rand7();
  // Counted before the chain is built, because PlaceBase reads this count.
  ck::Set8(kWrT11Live, ck::W8(kWrT11Live) + 1u);
  for (int k = 0; k < n; ++k) {
    cedar_obj_alloc_a();
    c.a1 = r;
    if ((c.d0 & 0xffff) == 0) {
      // The free count said there was room: a pool out of step with it
      // keeps the chain it has.
      DebugPrint("cedar_t11_gen_run: pool A gave %d of %d segments\n", k, int(n));
      n = uint8_t(k);
      break;
    }
    // The low 16 bits are enough for a link; Segment turns them back into an address.
    wr16(cedar_wram(kWrT11Chain + 2u * uint32_t(k)), uint16_t(c.a0));
    wr8(c.a0 + kObjPool, 'A');
  }
  if (n >= 2) {
    ck::BuildChain(n);
    ck::SpawnLanding(ck::Segment(rd16(cedar_wram(kWrT11Chain))));
  }
  c.a1 = r;
}

// Ends the fall: stops the base, puts it and its whole chain in phase 2 and gathers the chain
// where the base came down.
void cedar_t11_land() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t base = c.a1;
  wr8(base + kObjStep + 1, 2);
  wr16(base + kObjSpeedY, 0);
  // Clearing this bit is also the signal that starts the landing effect in cedar_t12_run.
  cedar_enemy::ClearBits(base + kObjCollide, 1);
  cedar_enemy::ClearBits(base + kObjControl, kCtlLanding);
  uint32_t o = base;
  // The walk ends at the tip, whose successor link is not set by BuildChain; the count bounds it
  // should the indexes fail to match.
  for (int k = 0; k < ck::kMaxSegments && rd8(o + kT11Index) != rd8(o + kT11TipIndex); ++k) {
    const uint32_t next = ck::Segment(rd16(o + kT11Succ));
    wr8(next + kObjStep + 1, 2);
    ck::CopyPos(next, o);
    o = next;
  }
  c.a1 = base;
  set_w(c.d0, 0);
}

void cedar_t12_run() {
  const uint32_t e = cedar_cpu.a1;
  const uint32_t base = rd32(e + 70);
  auto step = [e] {
    cedar_cpu.a1 = e;
    cedar_anim_script_step();
    cedar_cpu.a1 = e;
  };
  switch (rd8(e + kObjStep) / 2) {
    case 0:
      // Nothing is drawn until the base has landed; the place is then copied afresh, as the base
      // has moved since the spawn.
      if (rd8(base + kObjCollide) & 1) return;
      wr8(e + kT11Count, 160);
      ck::CopyPos(e, base);
      wr8(e + kObjStep, 2);
      cedar_enemy::SetBits(e + kObjControl, kCtlScript);
      wr32(e + kObjFrames, Addr(ck::cedar_t12_frames[1]));
      return step();
    case 1:
      // Up to 160 calls of animation, then 31 calls in which the effect is drawn but its script no
      // longer steps. An inactive base ends either stage early.
      wr8(e + kT11Count, rd8(e + kT11Count) - 1u);
      if (rd8(e + kT11Count) != 0) {
        if (rd8(base + kObjState) == 0) wr8(e + kObjStep, 6);
      } else {
        wr8(e + kT11Count, 31);
        wr8(e + kObjStep, 4);
      }
      step();
      return ck::PushList9(e);
    case 2:
      wr8(e + kT11Count, rd8(e + kT11Count) - 1u);
      if (rd8(e + kT11Count) == 0 || rd8(base + kObjState) == 0) wr8(e + kObjStep, 6);
      return ck::PushList9(e);
    default:
      // Reached on the call after step 6 is set, so the effect is drawn one last time before its
      // record goes back to the pool.
      cedar_enemy::CountDown(ck::kLandingType);
      cedar_obj_free_b();
      return;
  }
}
