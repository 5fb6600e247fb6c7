// The jointed arm's controller and links: the controller takes seven
// pool-A objects (hand, five links, root), runs them itself hand first and
// draws them root first, and gives them all back when a segment asks. The
// links take their direction from the segment on the hand's side seven
// frames late, swing out in turn after the hand, and the outer three
// retract and extend again on the root's orders.
#include "shell/system/debug_print.h"
#include "titles/cedar/data/arm_data.h"
#include "titles/cedar/enemies/arm_common.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace cs = cedar_stage;
namespace ad = cedar_arm_data;

namespace cedar_arm {

void SegmentCommon(uint32_t s, uint8_t own_routine, uint8_t kind) {
  wr8(s + kObjOwnRoutine, own_routine);
  wr8(s + kObjType, kArmType);
  wr8(s + kObjKind, kind);
  wr8(s + kObjSize, 17);
  wr8(s + kSegDrawn, 0);
  wr8(s + kObjCollide, 132);
  wr8(s + kObjFlags, 96);
  wr32(s + kObjFrames, Addr(ad::cedar_arm_sprites));
}

void HistFill(uint32_t s) { cedar_segments::HistoryFill(s, kSegHistory, 8, rd8(s + kSegDir)); }
void HistPush(uint32_t s) { cedar_segments::HistoryPush(s, kSegHistAt, kSegHistory, 8, rd8(s + kSegDir)); }

void Place(uint32_t s) {
  const uint32_t anchor = rd32(s + kSegAnchor);
  const uint32_t entry = rd32(s + kObjScript) + 4 * (rd8(anchor + kSegDir) & 15u);
  wr16(s + kObjX + 2, cs::U16(cs::X(anchor) + cs::I16(entry)));
  wr16(s + kObjY + 2, cs::U16(cs::Y(anchor) + cs::I16(entry + 2)));
}

void Reach(uint32_t s) {
  wr32(s + kObjScript, Addr(ad::cedar_arm_reach_tables[(rd8(s + kSegReach) / 4) % 12]->data()));
  Place(s);
}


bool Dying(uint32_t s) {
  switch (cs::Sub(s)) {
    case 0:
    case 1:
      cs::SetSub(s, 2);
      wr8(s + kSegTimer, ad::cedar_arm_death_delays[(rd8(s + kObjVariant) / 2) % ad::kArmSegments]);
      if (rd8(s + kSegTimer) == 0) {
        cs::SetPattern(s, kBlankPattern);
        cs::Next(s);
      }
      return false;
    case 2:
    case 3:
      if (!cs::CountDown(s + kSegTimer)) return false;
      cs::SetSub(s, 4);
      wr8(s + kSegTimer, 30);
      cs::LoadFrames(s, ad::cedar_arm_burst_frames);
      cedar_snd_req_106();
      return false;
    case 4:
    case 5:
      cs::TickFrames(s);
      if (!cs::CountDown(s + kSegTimer)) return false;
      cs::SetSub(s, 6);
      wr8(s + kSegTimer, 30);
      cs::SetPattern(s, kBlankPattern);
      return false;
    default:
      return true;
  }
}

}  // namespace cedar_arm

namespace {

using namespace cedar_arm;

constexpr cedar_group::Group kArm{80, ad::kArmSegments, kPoolA};

uint8_t Turn(uint32_t c) { return rd8(c + kCtrlTurn); }
uint8_t Number(uint32_t s) { return rd8(s + kObjVariant); }
const ad::LinkLook& Look(uint32_t s) { return ad::cedar_arm_link_looks[(Number(s) / 2 - 1) % 5]; }

// Swings out by 4 a frame; at its full reach it passes the turn on.
void Extend(uint32_t s, uint8_t next) {
  const uint8_t reach = uint8_t(rd8(s + kSegReach) + 4);
  wr8(s + kSegReach, reach);
  if (reach > rd8(s + kSegFullReach)) {
    cs::SetSub(s, next);
    wr8(s + kSegReach, rd8(s + kSegFullReach));
    wr8(s + kSegDrawn, 2);
    wr8(Ctrl(s) + kCtrlTurn, Turn(Ctrl(s)) + 2u);
  }
  Reach(s);
}

bool Ordered(uint32_t s, uint8_t order) {
  const uint32_t c = Ctrl(s);
  return rd8(c + kCtrlOrder) == order && Turn(c) == Number(s);
}

void LinkMove(uint32_t s) {
  const uint32_t c = Ctrl(s);
  switch (cs::Sub(s)) {
    case 0:
      // Until its turn comes the link is not moved.
      if (Turn(c) != Number(s)) return;
      cs::SetSub(s, 2);
      wr8(s + kSegDir, rd8(c + kCtrlAim));
      HistFill(s);
      if (Number(s) <= 4) return Extend(s, 4);
      if (rd8(c + kObjVariant) & 2) {
        // Bit 1 of the arm's subtype: the outer links start drawn in.
        cs::SetSub(s, 10);
        wr32(s + kObjScript, Addr(ad::cedar_arm_reach_tables[0]->data()));
        return;
      }
      cs::SetSub(s, 8);
      return Extend(s, 10);
    case 2: return Extend(s, 4);
    case 4: return Place(s);
    case 6:
      if (Ordered(s, kOrderExtend)) cs::SetSub(s, 8);
      return;
    case 8: return Extend(s, 10);
    case 10:
      if (Ordered(s, kOrderRetract)) {
        wr8(s + kSegDrawn, 2);
        cs::SetSub(s, 12);
      }
      return Place(s);
    case 12:
      if (rd8(s + kSegReach) != 0) {
        wr8(s + kSegReach, rd8(s + kSegReach) - 4u);
      } else {
        cs::SetSub(s, 6);
        wr8(c + kCtrlTurn, Turn(c) - 2u);
      }
      return Reach(s);
    default: return;
  }
}

// The direction the segment on the hand's side had seven pushes before
// its latest.
void Follow(uint32_t s) {
  const uint32_t prev = rd32(s + kSegPrev);
  wr8(s + kSegDir, rd8(prev + kSegHistory + ((rd16(prev + kSegHistAt) + 1u) & 7)));
}

void LinkInit(uint32_t s) {
  const uint32_t c = Ctrl(s);
  if (cs::Sub(s) < 2 || cs::Sub(s) > 3) {
    cs::SetSub(s, cs::Sub(s) + 2u);
    SegmentCommon(s, 3, 'A');
    wr8(s + kSegReach, 0);
    wr16(s + kSegHistAt, 0);
    cs::SetPattern(s, Look(s).pattern);
    wr8(s + kSegFullReach, Look(s).reach);
    const ad::LinkBoxes& b = ad::cedar_arm_link_boxes[(Number(s) / 2 - 1) % 5];
    wr8(s + kObjHitBox, b.hit);
    wr8(s + kObjBox, b.second);
    return;
  }
  if (rd8(c + kCtrlStart) == 0) return;
  cs::SetState(s, 2);
  cs::SetSub(s, 0);
  wr8(s + kSegDrawn, 1);
  wr16(s + kObjX + 2, rd16(c + kObjX + 2));
  wr16(s + kObjY + 2, rd16(c + kObjY + 2));
}

void LinkRun(uint32_t s) {
  CedarCpuState& r = cedar_cpu;
  const uint32_t d7 = r.d7;
  LinkMove(s);
  HistPush(s);
  Follow(s);
  if (rd8(Ctrl(s) + kCtrlHandAlive) == 0) {
    cs::SetState(s, 4);
    cs::SetSub(s, 0);
    return;
  }
  if (!cs::Beat(d7 & 0xff, 3) || rd8(s + kObjVisible) == 0 || rd8(s + kSegDrawn) != 2) return;
  r.a1 = s;
  cedar_obj_touch_player();
  r.a1 = s;
  cedar_obj_hit_by_shots();
  r.a1 = s;
}

void Link(uint32_t c) {
  cs::Next(c);
  wr8(c + kCtrlStart, 0);
  wr8(c + kCtrlTurn, 0);
  wr8(c + kCtrlOrder, 0);
  for (int k = 0; k < ad::kArmSegments; ++k) {
    const uint32_t s = cedar_group::Child(c, kArm, k);
    const CedarRoutine routine = k == 0 ? cedar_arm_hand_step : k == 6 ? cedar_arm_root_step : cedar_arm_link_step;
    wr8(s + kObjVariant, uint8_t(2 * k));
    wr32(s + kObjRoutine, cedar_routine_addr(routine));
    wr32(s + kSegCtrl, c);
    wr32(s + kSegPrev, k == 0 ? c : cedar_group::Child(c, kArm, k - 1));
    wr32(s + kSegAnchor, k == 6 ? 0 : cedar_group::Child(c, kArm, k + 1));
  }
}

void RunAll(uint32_t c) {
  cedar_group::RunRoutines(c, kArm);
  cedar_group::DrawReverse(c, kArm, kSegDrawn);
}

}  // namespace

void cedar_arm_ctrl_start() {
  const uint32_t c = cedar_cpu.a1;
  // All seven or none: a take that fails part-way gives back what it took.
  if (!cedar_group::Take(c, kArm, ad::kArmSegments)) return cedar_group::Free(c, kArm);
  cs::CommonStart(c, cedar_arm_ctrl_step);
  wr8(c + kObjSize, 17);
  wr8(c + kObjCollide, 128);
  wr8(c + kCtrlHandAlive, 1);
  wr8(c + kObjType, kArmType);
}

void cedar_arm_ctrl_step() {
  CedarCpuState& r = cedar_cpu;
  const uint32_t c = r.a1;
  // The seven segments count among the pool's used objects but the runner
  // never finds them active; a count too small for them skips the frame.
  if (cedar_group::Lower(kArm) < 1) return;
  switch (cs::State(c) >> 1) {
    case 0: return Link(c);
    case 1: return RunAll(c);
    case 2:
    case 3: return cedar_group::Free(c, kArm);
    default: return;
  }
}

void cedar_arm_link_step() {
  const uint32_t s = cedar_cpu.a1;
  switch (cs::State(s) >> 1) {
    case 0: return LinkInit(s);
    case 1: return LinkRun(s);
    case 2: Dying(s); return;
    default: return;
  }
}
