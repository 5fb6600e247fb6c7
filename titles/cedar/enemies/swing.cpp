// The swinging object (foes.h): a type-19 object of the object step that
// holds each of its twelve poses for the pose's frames (or runs the
// slower 32-step cycle) and publishes its address for the routines that
// follow it.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"

namespace {

namespace cf = cedar_foes;

// kStepIndex is the pose number in cedar_swing_pose and the delay number in cedar_swing_cycle.
constexpr uint32_t kAngle = 68, kStepIndex = 69;

const CedarRoutine kSwingFamily[] = {cedar_swing_group, cedar_swing_pose, cedar_swing_cycle, cedar_swing_hit};
CEDAR_FAMILY(kSwingFamily);

// Shared start of both forms: main is the routine that runs afterwards and publish the work
// address that receives the object's pointer. The step index isn't set here.
void Init(uint32_t o, CedarRoutine main, uint32_t publish) {
  wr8(o + kObjType, cf::kSwingType);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjFrame, 0);
  wr8(o + kObjHits, 255);
  wr8(o + kObjControl, kCtlMain);
  wr8(o + kObjHitBox, 78);
  wr8(o + kObjSize, 1);
  wr32(o + kObjFrames, Addr(cf::cedar_swing_gfx));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_swing_group));
  cedar_cpu.a1 = o;
  cedar_obj_set_routine(kObjHitRoutine, cedar_swing_hit);
  cedar_obj_set_routine(kObjRoutineOffset, main);
  wr8(o + kObjCountdown, 70);
  wr8(o + kAngle, 13);
  wr8(o + kObjCollide, 0);
  cedar_enemy::Stop(o);
  wr32(cedar_wram(publish), o);
  cedar_cpu.resume = cedar_resume_draw;
}

// Sets the main bit again while keeping the other control bits.
void Main(uint32_t o) { wr8(o + kObjControl, rd8(o + kObjControl) | kCtlMain); }

}  // namespace

void cedar_swing_setup() {
  const uint32_t o = cedar_cpu.a1;
  Init(o, cedar_swing_cycle, cf::kWrSwingObject);
  // Has to follow Init, which sets the frame to 0.
  wr8(o + kObjFrame, 4);
}

void cedar_swing_group() { Init(cedar_cpu.a1, cedar_swing_pose, cf::kWrSwingGroup); }

void cedar_swing_pose() {
  const uint32_t o = cedar_cpu.a1;
  Main(o);
  uint8_t i = rd8(o + kStepIndex) + 1;
  // Index 11 is followed by 0. The index is raised before use, so a start at 0 shows pose 1 first.
  if (i > 11) i = 0;
  wr8(o + kStepIndex, i);
  const cf::SwingPose& p = cf::cedar_swing_poses[i];
  wr8(o + kObjCountdown, p.delay);
  wr8(o + kObjFlags, p.flags);
  wr8(o + kAngle, p.angle);
  wr8(o + kObjFrame, p.pattern);
  cedar_cpu.resume = cedar_resume_script;
}

void cedar_swing_cycle() {
  const uint32_t o = cedar_cpu.a1;
  Main(o);
  // The delay is read before the index can move, so a new one takes effect on the next call.
  wr8(o + kObjCountdown, cf::cedar_swing_cycle[rd8(o + kStepIndex) & 31]);
  const uint8_t a = (rd8(o + kAngle) + 1) & 31;
  wr8(o + kAngle, a);
  // The index advances when the angle wraps, so a delay serves 32 calls. The first serves 19, as
  // Init starts the angle at 13.
  if (a == 0) wr8(o + kStepIndex, (rd8(o + kStepIndex) + 1) & 31);
  cedar_cpu.resume = cedar_resume_script;
}

void cedar_swing_hit() {
  const uint32_t o = cedar_cpu.a1;
  // Refilling the hits at each call keeps hits from wearing the object down.
  wr8(o + kObjHits, 255);
  cedar_enemy::ClearBits(o + kObjCollide, 0x30);
  cedar_cpu.resume = cedar_resume_script;
}
