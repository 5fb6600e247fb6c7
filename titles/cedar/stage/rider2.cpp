// The step stage's second rider: its owner makes it, and it boards a
// carrier on its own request (stage/carriers.cpp takes it). Ours, the
// least of it the carriers rely on: its address and flag in the stage's
// places, its boarding request +75 and its moves by its speeds, which a
// carrier that took it overwrites; it walks left on the step stretch,
// asking to board every 60 frames, drawn as a bridge link.
#include "titles/cedar/cedar.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

CedarCpuState& C() { return cedar_cpu; }

constexpr uint8_t kTypeRider2 = 27;
constexpr int16_t kRider2Speed = 96;
constexpr uint32_t kBoardRequest = 75;

void Rider2() {
  const uint32_t o = C().a1;
  if (rd8(o + kObjMotion) == 0) {
    wr16(o + kObjSpeedX, uint32_t(-kRider2Speed));
    wr16(o + kObjSpeedY, 0);
    if ((rd8(cedar_wram(kWrFrameCounter)) % 60) == 0) wr8(o + kBoardRequest, 1);
  }
  cedar_obj_move();
  C().a1 = o;
  cedar_obj_draw();
}

}  // namespace

// The current object (pool E) becomes the rider.
void cedar_rider2_make() {
  const uint32_t o = C().a1;
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, kTypeRider2);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjFrame, 5);
  wr8(o + kObjSize, 15);
  wr32(o + kObjFrames, Addr(cedar_stage::cedar_bridge43_frames));
  wr32(o + kObjRoutine, cedar_routine_addr(Rider2));
  wr16(o + kObjRoutineOffset, 0);
  wr32(cedar_wram(cedar_stage::kWrRider2), o);
  wr8(cedar_wram(cedar_stage::kWrRider2Flag), 1);
}
