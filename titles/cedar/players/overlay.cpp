// The overlay of type 6 and its pose scripts (overlay.h).
#include "titles/cedar/players/overlay.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"

namespace cp = cedar_players;

namespace {

// Shows extra frames on a parent object by running short scripts chosen from its pose byte. Each
// call of cedar_overlay retires the overlay with its parent or picks a handler, which starts a
// script, steps the running one or stores a continuation for poses with bit 7 set. Starting and
// stepping meet in the script reader, which loads one frame, and in the apply routine, which
// places it at the parent. a1 is the overlay throughout and a0 carries the script address; the
// previous pose and the seen mode byte are updated only after a handler has compared them.
constexpr uint32_t kGrOverlayOn = 0xa4;
constexpr uint8_t kFacingRight = 0x64, kFacingLeft = 0xa4;
constexpr int kBankSets = 21;

uint32_t O() { return cedar_cpu.a1; }
uint32_t Parent() { return rd32(O() + kOvParent); }
uint32_t Pair() { return rd32(O() + kOvPosePair); }
uint8_t Pose() { return rd8(Pair()); }
bool Unchanged() { return rd8(Pair() + 1) == Pose(); }
bool Mode() { return cp::W8(kWrQuakeActive) != 0; }
bool ModeUnchanged() { return cp::W8(kWrQuakeActive) == rd8(O() + kOvModeSeen); }
bool Falling() { return int16_t(rd16(Parent() + kObjSpeedY)) < 0; }

void Start(int script) {
  cedar_cpu.a0 = Addr(cp::cedar_overlay_scripts[script]);
  cedar_overlay_script_start();
}
void Step() { cedar_overlay_script_step(); }
void Continue(CedarRoutine r) { wr32(O() + kOvNext, cedar_routine_addr(r)); }
void RunContinuation() { cedar_routine_at(rd32(O() + kOvNext))(); }
// The handlers of poses 6-15: the step as their continuation, one script.
void StepAfter(int script) {
  // These poses start their script again whenever they arrive without bit 7; with the bit set, the
  // stored step carries the script on.
  Continue(cedar_overlay_script_step);
  Start(script);
}

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
  for (uint8_t s : set) {
    if (s == v) return true;
  }
  return false;
}

void Pose0() {
  const uint8_t prev = rd8(Pair() + 1);
  // A previous pose of 19 or more counts as no change. Otherwise the pose before picks the script:
  // from 7 it is 4, from 8 it is 5, from 6 it is 2 or 1 by the mode byte.
  if (Unchanged() || prev == 0 || prev >= 19) {
    if (ModeUnchanged()) {
      Step();
    } else {
      Start(Mode() ? 2 : 1);
    }
  } else if (prev == 1) {
    Start(Mode() ? 2 : 3);
  } else if (In(prev, {3, 5, 7, 9, 12, 14, 15})) {
    Start(4);
  } else if (In(prev, {4, 8, 13})) {
    Start(5);
  } else {
    Start(Mode() ? 2 : 1);
  }
}
void Pose1() { Unchanged() ? Step() : Start(6); }
void Pose2() {
  const uint8_t prev = rd8(Pair() + 1);
  if (!Unchanged() && In(prev, {3, 4, 5, 7, 8, 9, 12, 13, 14, 15})) {
    Start(9);
  } else if (!Unchanged() && In(prev, {0, 1, 6, 10, 11, 16, 17, 18})) {
    Start(Mode() ? 8 : 7);
  } else if (ModeUnchanged()) {
    Step();
  } else {
    Start(Mode() ? 8 : 7);
  }
}
void Pose3() {
  if (Unchanged()) {
    RunContinuation();
  } else if (Falling()) {
    Continue(cedar_overlay_script_step);
    Start(Mode() ? 12 : 14);
  } else {
    // Entered while not falling, script 13 (10 with the mode byte set) runs until the parent's y
    // speed turns negative. The rise routine then starts 14 or 11 and makes the plain step the
    // continuation, so the change happens once.
    Continue(cedar_overlay_pose_3_rise);
    Start(Mode() ? 10 : 13);
  }
}
void Pose4() {
  if (Unchanged()) {
    RunContinuation();
  } else if (Falling()) {
    Continue(cedar_overlay_script_step);
    Start(17);
  } else {
    Continue(cedar_overlay_pose_4_rise);
    Start(15);
  }
}
void Pose5() { Unchanged() ? Step() : Start(rd8(Pair() + 1) == 1 ? 18 : 19); }
void Pose6() { StepAfter(Mode() ? 21 : 20); }
void Pose7() { StepAfter(Falling() ? 23 : 22); }
void Pose8() { StepAfter(Falling() ? 25 : 24); }
void Pose9() { StepAfter(23); }
void Pose10() { StepAfter(Mode() ? 27 : 26); }
void Pose11() { StepAfter(Mode() ? 29 : 28); }
void Pose12() { StepAfter(Falling() ? 31 : 30); }
void Pose13() { StepAfter(Falling() ? 33 : 32); }
void Pose14() { StepAfter(31); }
void Pose15() { StepAfter(34); }
void Pose16() { Unchanged() ? Step() : Start(35); }
void Pose17() { Unchanged() ? Step() : Start(36); }
void Pose18() { Unchanged() && ModeUnchanged() ? Step() : Start(Mode() ? 38 : 37); }

}  // namespace

const CedarRoutine cedar_overlay_pose_routines[kOverlayPoses] = {
    Pose0,  Pose1,  Pose2,  Pose3,  Pose4,  Pose5,  Pose6,  Pose7,  Pose8,  Pose9,  Pose10,
    Pose11, Pose12, Pose13, Pose14, Pose15, Pose16, Pose17, Pose18, cedar_overlay_pose_19, cedar_overlay_pose_20,
};

void cedar_overlay_pose_3_rise() {
  if (!Falling()) {
    Step();
    return;
  }
  Continue(cedar_overlay_script_step);
  Start(Mode() ? 11 : 14);
}

void cedar_overlay_pose_4_rise() {
  if (!Falling()) {
    Step();
    return;
  }
  Continue(cedar_overlay_script_step);
  Start(16);
}

// Only a0 is set and no frame is read. The script reader calls this for a control 253 and reads on
// at the new address, so a script can hand over to one chosen by the mode byte.
void cedar_overlay_pose_19() { cedar_cpu.a0 = Addr(cp::cedar_overlay_scripts[Mode() ? 2 : 1]); }
void cedar_overlay_pose_20() { cedar_cpu.a0 = Addr(cp::cedar_overlay_scripts[Mode() ? 8 : 7]); }

void cedar_overlay_setup(uint32_t o, uint32_t parent, uint32_t pose_pair, const uint8_t* frames) {
  wr8(o + kObjType, 6);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_overlay));
  wr16(o + kObjRoutineOffset, 0);
  wr32(o + kObjFrames, Addr(frames));
  wr8(o + kObjKind, 'C');
  wr8(o + kObjSize, 0);
  for (uint32_t f = kObjSpeedX; f <= kObjAccelY; f += 2) wr16(o + f, 0);
  wr8(o + kObjFrame, 0);
  wr8(o + kObjTimer, 0);
  // This run of words also zeroes the hold and the frame address; an address of 0 tells the step
  // that no script has been started.
  for (uint32_t f = kOvOffsetY; f < kOvModeSeen; f += 2) wr16(o + f, 0);
  wr32(o + kOvNext, 0);
  wr8(o + 87, 0);
  wr32(o + kOvParent, parent);
  wr32(o + kOvPosePair, pose_pair);
  wr8(o + kOvModeSeen, cp::W8(kWrQuakeActive));
}

void cedar_spawn_type6() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = cp::TakeG();
  if (o != 0) {
    cedar_overlay_setup(o, cedar_player(), cedar_wram(kWrPlayerPose), cp::cedar_overlay_frames);
    wr8(o + kObjFlags, kFacingRight);
    wr8(o + kObjVisible, 0);
    set_w(c.d0, 0);
  }
  cedar_spawn_type7();
}

void cedar_overlay() {
  const uint32_t o = O(), parent = Parent();
  if (rd8(parent + kObjState) & 12) {
    wr8(o + kObjState, kObjRetiring);
    wr8(cedar_game_record(kGrOverlayOn), 0);
    wr8(o + 37, 0);
    return;
  }
  const uint8_t pose = Pose();
  // This bit overrides the pose. Neither this path nor the continuing one writes the previous
  // pose, so the next plain pose is compared with the last plain one.
  if (rd8(parent + kObjHits) & 4) {
    Pose16();
  } else if (pose & 0x80) {
    RunContinuation();
  } else {
    // A pose past the table runs no handler.
    cedar_cpu.a1 = o;
    if (pose < kOverlayPoses) cedar_overlay_pose_routines[pose]();
    wr8(Pair() + 1, pose);
  }
  cedar_cpu.a1 = o;
  wr8(o + kOvModeSeen, cp::W8(kWrQuakeActive));
}

void cedar_overlay_script_start() {
  wr8(O() + kOvHold, 0);
  cedar_overlay_script_read();
}

void cedar_overlay_script_read() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = O();
  for (uint32_t controls = 0;; ++controls) {
    // Jumps that lead back to each other would keep this loop running for ever; past the bound the
    // read gives up and leaves the frame fields as they were.
    if (controls > kCedarScriptBound) {
      DebugPrint("cedar_overlay_script_read: the script at 0x%08x reaches no frame\n", unsigned(c.a0));
      return;
    }
    const uint8_t b = rd8(c.a0);
    // Values 0-127 and 255 begin a frame, 253 is a call and the rest from 128 up are jumps, so 255
    // is the one endless hold a script can give.
    if (b <= 127 || b == 255) break;
    if (b == 253) {
      const uint32_t n = rd32(c.a0 + 2);
      if (n > 1) {
        DebugPrint("cedar_overlay_script_read: call %u is outside the table\n", unsigned(n));
        return;
      }
      (n == 0 ? cedar_overlay_pose_19 : cedar_overlay_pose_20)();
      c.a1 = o;
    } else {
      c.a0 += rd32(c.a0 + 2);
    }
  }
  const uint32_t f = c.a0;
  wr8(o + kOvHold, rd8(f));
  wr16(o + kOvOffsetY, uint32_t(int8_t(rd8(f + 1))));
  wr16(o + kOvOffsetX, uint32_t(int8_t(rd8(f + 2))));
  const uint8_t pattern = rd8(f + 3);
  wr8(o + kObjFrame, pattern);
  const bool own = rd32(o + kObjFrames) == Addr(cp::cedar_overlay_frames);
  cedar_banks.a_request[own ? 0 : 1] = pattern % kBankSets;
  wr32(o + kOvFrame, f + 4);
  cedar_overlay_script_apply();
}

// A hold of n (1-127) shows its frame n steps, the reading one included;
// 0 goes on to the next frame at the next step; 128-255 hold for ever. An
// overlay whose first handler only steps has no script yet: nothing moves
// on (the reading would start at address 0).
void cedar_overlay_script_step() {
  const uint32_t o = O();
  if (rd32(o + kOvFrame) == 0) return;
  const uint8_t hold = rd8(o + kOvHold);
  // With a hold of 3 the read shows the frame once, two steps count 3 down to 1 and show it again,
  // and the next step reads on. Holds 0 and 1 come out alike, with one showing.
  if (hold == 0 || (!(hold & 0x80) && hold == 1)) {
    wr8(o + kOvHold, 0);
    cedar_cpu.a0 = rd32(o + kOvFrame);
    cedar_overlay_script_read();
    return;
  }
  if (!(hold & 0x80)) wr8(o + kOvHold, hold - 1u);
  cedar_overlay_script_apply();
}

void cedar_overlay_script_apply() {
  const uint32_t o = O(), parent = Parent();
  cp::SetY(o, cp::Y(parent) + int16_t(rd16(o + kOvOffsetY)));
  int32_t dx = int16_t(rd16(o + kOvOffsetX));
  wr8(o + kObjFlags, kFacingRight);
  // The script's x offset is meant for a parent with flag bit 6 set and is mirrored otherwise:
  // offset 5 on a parent at x 100 gives 105 with the bit and 95 without it.
  if (!(rd8(parent + kObjFlags) & 0x40)) {
    wr8(o + kObjFlags, kFacingLeft);
    dx = -dx;
  }
  cp::SetX(o, cp::X(parent) + dx);
}
