// The eight-segment chain: an invisible parent that owns eight pool-A
// segments and runs them itself. The head goes back and forth between its
// variant's bounds along a wavy path of unit steps, turning back at each
// bound and then falling until it touches ground; each segment behind it
// replays the moves of the one in front from that one's trail ring. A shot
// on any segment kills the chain: segment 2 bursts and scores, the others
// vanish, and the parent frees them all.
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/data/chain_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace hd = cedar_chain_data;

// The parent links its segments, waits, and then calls their routines and draws them from its own
// state switch. Movement starts in the head, which packs each change of position into its ring;
// each follower decodes an old entry from the ring before it and records the same move in its own.
// Control comes back through the parent's fields: a segment that is shot clears kAlive there, the
// others see it on their runs, and a parent state of 6 makes the parent's next run free the group.
// Link must come before the segment routines, which read the addresses it stores.
constexpr cedar_group::Group kChain{80, hd::kChainSegments, kPoolA};
constexpr uint8_t kChainType = 33;
// The parent's fields.
constexpr uint32_t kAlive = 67, kWait = 70;
// The segments'.
constexpr uint32_t kStepCount = 66, kDir = 69, kTimer = 70, kLongTimer = 71, kPathAt = 73, kSense = 74, kLeft = 75,
                   kLeftBound = 80, kRightBound = 82, kShown = 84, kLongFrames = 85, kTrailAt = 86, kParent = 88,
                   kFront = 92, kLastX = 92, kLastY = 94, kTrailDirs = 96, kTrailMoves = 112;
// Link stores twice a segment's index as its variant, so 4 means index 2, with the head at index
// 0.
constexpr uint8_t kShownHarmful = 2, kBurstSegment = 4;

uint32_t Parent(uint32_t s) { return rd32(s + kParent); }
const hd::ChainVariant& Variant(uint32_t s) {
  return hd::cedar_chain_variants[(rd8(Parent(s) + kObjVariant) / 2) % hd::kChainVariants];
}
void LiveDown(uint32_t parent) {
  const uint32_t at = cedar_wram(kWrChainLive + (rd8(parent + kObjVariant) / 2) % hd::kChainVariants);
  wr8(at, rd8(at) - 1u);
}
void Stub() {
  cedar_error_stub(64, 128);
}

// ---- What the segments share --------------------------------------------------------------------

void Common(uint32_t s) {
  const uint32_t p = Parent(s);
  cs::Next(s);
  wr8(s + kShown, 1);
  wr8(s + kObjOwnRoutine, 3);
  wr8(s + kObjHitBox, 187);
  wr8(s + kObjCollide, 135);
  wr8(s + kObjSize, 17);
  wr8(s + kObjType, kChainType);
  wr8(s + kObjKind, 'B');
  wr32(s + kObjFrames, Addr(hd::cedar_chain_sprites));
  wr32(s + kObjX, rd32(p + kObjX) & 0xffff0000u);
  wr32(s + kObjY, rd32(p + kObjY) & 0xffff0000u);
}

void ClearTrail(uint32_t s) {
  wr8(s + kTrailAt, 0);
  wr8(s + kDir, 0);
  // The direction ring (96 to 111) and the move ring (112 to 127) are adjacent, so one pass of 32
  // bytes clears both. A zero move decodes to no movement, which holds a follower still until real
  // entries reach it.
  for (uint32_t i = 0; i < 32; ++i) wr8(s + kTrailDirs + i, 0);
}

void Record(uint32_t s, uint8_t move) {
  const uint8_t at = rd8(s + kTrailAt) & 15;
  wr8(s + kTrailMoves + at, move);
  wr8(s + kTrailDirs + at, rd8(s + kDir));
  wr8(s + kTrailAt, (at + 1u) & 15);
}

void Die(uint32_t s) {
  cs::SetState(s, 4);
  cs::SetSub(s, 0);
}

// A shot on any segment kills the chain; an unhurt shown-and-harmful
// segment tests the player.
void ShotsAndPlayer(uint32_t s, uint32_t d7) {
  if (!cs::Beat(d7 & 0xff, 3)) return;
  cedar_cpu.a1 = s;
  cedar_obj_damage_by_shots();
  cedar_cpu.a1 = s;
  if ((cedar_cpu.d0 & 0xffff) == 0) {
    // Just the shared flag changes here. The run routines test it before they call ShotsAndPlayer,
    // so the segment that was hit goes to Die no sooner than its next run.
    wr8(Parent(s) + kAlive, 0);
  } else if (rd8(s + kShown) == kShownHarmful) {
    cedar_obj_touch_player();
    cedar_cpu.a1 = s;
  }
}

// Segment 2 bursts for 18 frames and scores; the others vanish.
void Dying(uint32_t s) {
  switch (cs::Sub(s)) {
    case 0:
    case 1:
      if (rd8(s + kObjVariant) != kBurstSegment) {
        cs::SetState(s, 6);
        wr8(s + kShown, 0);
        return;
      }
      wr8(s + kTimer, 18);
      cs::SetSub(s, 2);
      cs::LoadFrames(s, hd::cedar_chain_burst_frames);
      cedar_enemy::AwardKill(8);
      cedar_snd_req_106();
      return;
    case 2:
    case 3:
      if (cs::CountDown(s + kTimer)) {
        cs::SetSub(s, 4);
        // The parent has already chosen its branch for this run, so it still draws the segments
        // once more and frees them on its next run.
        cs::SetState(Parent(s), 6);
      }
      cs::TickFrames(s);
      return;
    default:
      cs::SetState(s, 6);
      wr8(s + kShown, 0);
      return;
  }
}

// ---- The head -----------------------------------------------------------------------------------

void Move(uint32_t s) {
  cedar_cpu.a1 = s;
  cedar_obj_add_offset();
  cedar_cpu.a1 = s;
}

bool Ground(uint32_t s) {
  cedar_cpu.a1 = s;
  cedar_obj_jump_by_word();
  cedar_cpu.a1 = s;
  return (cedar_cpu.d0 & 0xffff) != 0;
}

void SetLongStep(uint32_t s) {
  const hd::ChainVariant& v = Variant(s);
  const int left = rd8(s + kLeft) ? 1 : 0;
  // A threshold of 0 switches the second pair of steps off. With 300, x 300 still takes v.step and
  // 301 takes v.past.
  const bool past = v.threshold != 0 && uint16_t(cs::X(s)) > uint16_t(v.threshold);
  const hd::LongStep& l = past ? v.past[left] : v.step[left];
  wr8(s + kLongFrames, l.frames);
  wr8(s + kObjBoxKind, l.probe);
}

const hd::PathStep* Path(uint32_t s) { return rd8(s + kLeft) ? hd::cedar_chain_path_left : hd::cedar_chain_path_right; }

void LoadStep(uint32_t s) {
  // kPathAt counts in twos and wraps after eight entries: 6 reads entry 3, and 16 reads entry 0
  // again.
  const hd::PathStep& p = Path(s)[(rd8(s + kPathAt) / 2) & 7];
  wr8(s + kDir, p.dir);
  wr8(s + kTimer, p.frames);
  // Loaded with every entry, though Moving counts it only at step count 8, where entry 3 is in
  // force.
  wr8(s + kLongTimer, rd8(s + kLongFrames));
}

void Look(uint32_t s) {
  const hd::ChainLook* t = rd8(s + kSense) == 1 ? hd::cedar_chain_head_looks_a : hd::cedar_chain_head_looks_b;
  const hd::ChainLook& l = t[rd8(s + kDir) & 7];
  cs::SetPattern(s, l.pattern);
  wr8(s + kObjFlags, l.facing);
}

// This is -1 as a signed word. The routes to a Ground call pass here first: the start in HeadRun,
// step 0 of Moving, and FacingDown before the fall in Turning.
void ArmGround(uint32_t s) { wr16(s + kObjSpeedY, 0xffff); }

void Moving(uint32_t s) {
  switch (rd8(s + kStepCount)) {
    case 0:
      wr8(s + kStepCount, 2);
      wr8(s + kPathAt, 0);
      ArmGround(s);
      LoadStep(s);
      [[fallthrough]];
    case 2: case 4: case 6: case 8: case 10: case 12: {
      const uint32_t timer = rd8(s + kStepCount) == 8 ? kLongTimer : kTimer;
      if (cs::CountDown(s + timer)) {
        wr8(s + kStepCount, rd8(s + kStepCount) + 2u);
        wr8(s + kPathAt, rd8(s + kPathAt) + 2u);
        LoadStep(s);
      }
      Move(s);
      break;
    }
    // This path entry is checked for ground while it runs. If its frames end without a landing,
    // step 16 heads straight down for as long as it takes.
    case 14:
      Move(s);
      if (Ground(s)) {
        wr8(s + kStepCount, 0);
        wr8(s + kShown, kShownHarmful);
        return;
      }
      if (cs::CountDown(s + kTimer)) {
        wr8(s + kStepCount, 16);
        wr8(s + kDir, 4);
        wr8(s + kTimer, 8);
      }
      break;
    default:
      Move(s);
      if (Ground(s)) {
        wr8(s + kStepCount, 0);
        wr8(s + kShown, kShownHarmful);
      }
      break;
  }
  cs::TickFrames(s);
  // At a bound the head turns back.
  const bool left = rd8(s + kLeft) != 0;
  const uint16_t x = uint16_t(cs::X(s));
  // The left bound counts as reached when x equals it, while the right one must be passed: with
  // bounds 100 and 200 the head turns at x 100 and at x 201.
  if (left ? uint16_t(cs::I16(s + kLeftBound)) >= x : x > uint16_t(cs::I16(s + kRightBound))) {
    cs::SetSub(s, 6);
    wr8(s + kStepCount, 0);
    const int8_t* sense = left ? hd::cedar_chain_turn_left : hd::cedar_chain_turn_right;
    wr8(s + kSense, uint8_t(sense[(rd8(s + kPathAt) / 2) & 7]));
  }
}

void FacingDown(uint32_t s) {
  if (rd8(s + kDir) != 4) return;
  wr8(s + kStepCount, 4);
  ArmGround(s);
}

// Steps the direction by kSense, at most 8 frames apart, until it is 4 (down), then lets the head
// fall until Ground reports a landing. There it flips kLeft and sets the step count to 0, so
// Moving loads the path of the new side from its beginning.
void Turning(uint32_t s) {
  switch (rd8(s + kStepCount)) {
    case 0:
      wr8(s + kStepCount, 2);
      Look(s);
      if (rd8(s + kTimer) > 8) wr8(s + kTimer, 8);
      wr8(s + kPathAt, 0);
      FacingDown(s);
      // A head already facing down has no turning to do. The second call enters with step count 4
      // and takes the default case, so it goes no deeper and the fall starts in this same run.
      if (rd8(s + kStepCount) == 4) return Turning(s);
      [[fallthrough]];
    case 2:
      if (cs::CountDown(s + kTimer)) {
        wr8(s + kTimer, 8);
        wr8(s + kDir, (rd8(s + kDir) + rd8(s + kSense)) & 7);
        Look(s);
        FacingDown(s);
      }
      return Move(s);
    default:
      Move(s);
      if (!Ground(s)) return;
      cs::LoadFrames(s, hd::cedar_chain_turned_frames);
      wr8(s + kStepCount, 0);
      if (rd8(s + kLeft) != 0) {
        wr8(s + kLeft, 0);
        wr8(s + kObjFlags, 160);
        cs::SetSub(s, 4);
      } else {
        wr8(s + kLeft, 1);
        wr8(s + kObjFlags, 96);
        cs::SetSub(s, 2);
      }
      return;
  }
}

// The head's moves into its trail; one of more than 4 up or down ends
// the chain.
void Trail(uint32_t s) {
  const int16_t dx = int16_t(cs::X(s) - cs::I16(s + kLastX)), dy = int16_t(cs::Y(s) - cs::I16(s + kLastY));
  if (dy < -4 || dy > 4) return cs::SetState(Parent(s), 6);
  // The high nibble is dy and the low one dx, both signed: dx 1 with dy -1 packs to 0xF1. Follow
  // extends the signs again when it unpacks them.
  Record(s, uint8_t((dy << 4) | (dx & 15)));
  wr16(s + kLastX, uint16_t(cs::X(s)));
  wr16(s + kLastY, uint16_t(cs::Y(s)));
}

void HeadInit(uint32_t s) {
  Common(s);
  wr8(s + kObjBoxKind, 117);
  wr16(s + kObjMotionWord, kMotionFall);
  wr32(s + kObjScript, Addr(hd::cedar_chain_steps));
  const hd::ChainVariant& v = Variant(s);
  wr16(s + kLeftBound, uint16_t(v.left));
  wr16(s + kRightBound, uint16_t(v.right));
  SetLongStep(s);
  wr16(s + kLastX, uint16_t(cs::X(s)));
  wr16(s + kLastY, uint16_t(cs::Y(s)));
  ClearTrail(s);
  wr8(s + kObjFlags, 96);
  cs::LoadFrames(s, hd::cedar_chain_move_frames);
}

// The band test folds both limits into one unsigned compare: 33 pixels above the view gives -1,
// which reads as 65535 and fails, while 287 below its top gives 319 and passes. SetLongStep comes
// after the move and any turn, so the next LoadStep gets the count for the side and x reached by
// then.
void HeadRun(uint32_t s, uint32_t d7) {
  switch (cs::Sub(s)) {
    case 0:
      cs::SetSub(s, 2);
      // The flight starts inside the path. Step count 8 belongs with path index 6, just as if
      // Moving had counted up from step 0, so the long entry comes first.
      wr8(s + kStepCount, 8);
      wr8(s + kPathAt, 6);
      ArmGround(s);
      wr8(s + kLeft, 1);
      LoadStep(s);
      Moving(s);
      break;
    case 2:
    case 4: Moving(s); break;
    case 6: Turning(s); break;
    default: break;
  }
  Trail(s);
  // Within the band from 32 below the view to 287 above its bottom.
  if (cs::U16(cs::Y(s) - cs::ScrollY() + 32) >= 320) return cs::SetState(Parent(s), 6);
  if (rd8(Parent(s) + kAlive) == 0) return Die(s);
  SetLongStep(s);
  ShotsAndPlayer(s, d7);
}

// ---- The body and the tail ----------------------------------------------------------------------

void TailLook(uint32_t s) {
  const hd::ChainLook& l = hd::cedar_chain_tail_looks[rd8(s + kDir) & 7];
  cs::SetPattern(s, l.pattern);
  wr8(s + kObjFlags, l.facing);
}

void FollowerInit(uint32_t s, bool tail) {
  Common(s);
  wr8(s + kTimer, 40);
  ClearTrail(s);
  if (tail) return TailLook(s);
  cs::SetPattern(s, hd::kBodyPattern);
  wr8(s + kObjFlags, hd::kBodyFacing);
}

// The move the segment in front made fifteen entries back in its ring,
// replayed and recorded.
void Follow(uint32_t s) {
  const uint32_t f = rd32(s + kFront);
  // kTrailAt is the slot written next, which holds the oldest entry, so the slot after it is the
  // fifteenth newest. At 5 the newest is in slot 4 and this reads slot 6. The first move, in slot
  // 0, is read once the front segment has recorded fifteen.
  const uint8_t i = (rd8(f + kTrailAt) + 1u) & 15;
  const uint8_t move = rd8(f + kTrailMoves + i);
  wr8(s + kDir, rd8(f + kTrailDirs + i));
  Record(s, move);
  const int dx = int8_t(uint8_t(move << 4)) >> 4, dy = int8_t(move) >> 4;
  wr16(s + kObjX + 2, cs::U16(cs::X(s) + dx));
  wr16(s + kObjY + 2, cs::U16(cs::Y(s) + dy));
}

void FollowerRun(uint32_t s, uint32_t d7, bool tail) {
  // The count runs in sub-state 0 alone, so a follower turns harmful once its 40 from FollowerInit
  // has run out; the head turns harmful on landing in Moving instead.
  if (cs::Sub(s) == 0 && cs::CountDown(s + kTimer)) {
    cs::SetSub(s, 2);
    wr8(s + kShown, kShownHarmful);
  }
  if (!tail && cs::Sub(s) > 2) return;
  Follow(s);
  if (tail) TailLook(s);
  if (rd8(Parent(s) + kAlive) == 0) return Die(s);
  ShotsAndPlayer(s, d7);
}

template <bool kTail>
void Follower(uint32_t s, uint32_t d7) {
  switch (cs::State(s) >> 1) {
    case 0: return FollowerInit(s, kTail);
    case 1: return FollowerRun(s, d7, kTail);
    case 2: return Dying(s);
    default: return;
  }
}

void RunSegments(uint32_t p) { cedar_group::RunRoutines(p, kChain); }

void Link(uint32_t p) {
  cs::SetSub(p, 2);
  wr8(p + kAlive, 1);
  wr8(p + kWait, 40);
  for (int k = 0; k < hd::kChainSegments; ++k) {
    const uint32_t s = cedar_group::Child(p, kChain, k);
    const CedarRoutine r = k == 0 ? cedar_chain8_head_run : k == 7 ? cedar_chain8_tail_run : cedar_chain8_body_run;
    wr8(s + kObjVariant, uint8_t(2 * k));
    wr32(s + kParent, p);
    // Index 0 gets no front address, because the head keeps its last x and y in the same four
    // bytes.
    if (k > 0) wr32(s + kFront, cedar_group::Child(p, kChain, k - 1));
    wr32(s + kObjRoutine, cedar_routine_addr(r));
  }
}

void FreeAll(uint32_t p) {
  LiveDown(p);
  cedar_group::Free(p, kChain);
}

}  // namespace

void cedar_chain8_start() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t p = c.a1;
  // All eight or none: a take that fails part-way gives back what it
  // took, and the parent its live count, rather than trying again.
  if (!cedar_group::Take(p, kChain, hd::kChainSegments)) {
    // Failing while the pool still reports eight or more free contradicts its count, so that case
    // is reported; a plain shortage passes quietly.
    if (rd8(cedar_wram(kCedarPools[kPoolA].free_count)) >= hd::kChainSegments) Stub();
    c.a1 = p;
    return FreeAll(p);
  }
  cs::CommonStart(p, cedar_chain8_run);
  wr8(p + kObjCollide, 128);
  wr8(p + kObjHits, 1);
}

void cedar_chain8_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t p = c.a1;
  // The segments count among the pool's used objects but the runner never
  // finds them active; a count too small for them skips the frame.
  if (cedar_group::Lower(kChain) < 0) {
    Stub();
    c.a1 = p;
    return;
  }
  switch (cs::State(p) >> 1) {
    case 0:
      switch (cs::Sub(p)) {
        case 0: return Link(p);
        case 2:
          if (cs::CountDown(p + kWait)) cs::SetSub(p, 4);
          return;
        default:
          cs::Next(p);
          cs::SetSub(p, 0);
          // The segments run their state 0 here, so their positions and frames are set before the
          // next run makes the first DrawReverse.
          return RunSegments(p);
      }
    case 1:
      RunSegments(p);
      return cedar_group::DrawReverse(p, kChain, kShown);
    case 2:
    case 3: return FreeAll(p);
    default: return;
  }
}

void cedar_chain8_head_run() {
  const uint32_t s = cedar_cpu.a1, d7 = cedar_cpu.d7;
  switch (cs::State(s) >> 1) {
    case 0: return HeadInit(s);
    case 1: return HeadRun(s, d7);
    case 2: return Dying(s);
    default: return;
  }
}

void cedar_chain8_body_run() { Follower<false>(cedar_cpu.a1, cedar_cpu.d7); }
void cedar_chain8_tail_run() { Follower<true>(cedar_cpu.a1, cedar_cpu.d7); }
