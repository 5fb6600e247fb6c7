// The dropping shot, the aimed shot and the spark ring (shots.h).
#include "titles/cedar/enemies/shots.h"

#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/placement.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

// Three kinds of small projectile are taken from pool B and run by a state dispatch: set up, step,
// then free. Take makes and counts the object at its creator's position, and Free undoes the count
// before giving the object back. The two shots share ShotSetup and ShotTail; the sparks instead
// add their own drift to their parent's position. The object being run is expected in a1 and the
// frame count in d7.
constexpr uint8_t kDropType = 37, kAimedType = 65, kSparkType = 67;
constexpr uint32_t kLife = 70, kPictureStep = 72, kCycle = 76, kParent = 100, kOffsetX = 120, kOffsetY = 124;

// A pool-B object of the type started at (x, y) with the routine, its
// family counted up (a1 kept); 0 with none.
uint32_t Take(CedarRoutine routine, uint8_t type, uint32_t at) {
  CedarCpuState& c = cedar_cpu;
  // The allocator may change a1, which the callers still need as the creator.
  const uint32_t a1 = c.a1;
  cedar_obj_alloc_b();
  c.a1 = a1;
  if ((c.d0 & 0xffff) == 0) return 0;
  const uint32_t o = c.a0;
  cs::CommonStart(o, routine);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 134);
  wr8(o + kObjType, type);
  cs::CountType(type, 1);
  wr16(o + kObjX + 2, cs::U16(cs::X(at)));
  wr16(o + kObjY + 2, cs::U16(cs::Y(at)));
  return o;
}

void Free() {
  const uint32_t o = cedar_cpu.a1;
  // The type byte is read while the object is still held, because it says which counter to lower.
  cs::CountType(rd8(o + kObjType), -1);
  cedar_obj_free_b();
}

void ShotSetup(uint32_t o, uint8_t hit_box) {
  cs::SetState(o, 2);
  wr8(o + kObjHits, 1);
  wr8(o + kObjHitBox, hit_box);
  wr8(o + kObjSize, 17);
  wr32(o + kObjFrames, Addr(cp::cedar_shot_gfx));
}

// Drawn; gone once out of view; on its test frames the shots' and the
// player's test, gone once shot down.
void ShotTail(uint32_t o, uint32_t d7) {
  cs::Draw(o);
  // State 6 leads to Free at the next dispatch, so a shot out of view is still a valid object for
  // the rest of this step.
  if (rd8(o + kObjVisible) == 0) return cs::SetState(o, 6);
  if (!cs::Beat(d7, 3)) return;
  cedar_cpu.a1 = o;
  cedar_obj_collide_shots_player();
  if (rd8(o + kObjHits) == 0) cs::SetState(o, 6);
}

void DropInit() {
  const uint32_t o = cedar_cpu.a1;
  ShotSetup(o, 122);
  wr8(o + kObjSide, 0);
  // Stage 3's first section has its own look.
  cs::SetPattern(o, rd16(cedar_wram(kWrPlace + 22)) == 16 ? 0 : 1);
  wr32(o + kObjDirVectors, Addr(cp::cedar_drop_dirs));
}

void DropStep() {
  // d7 is copied before the move, since the calls in between may change the register that the beat
  // test needs.
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  cedar_obj_step_by_dir();
  ShotTail(o, d7);
}

void AimedInit() {
  const uint32_t o = cedar_cpu.a1;
  ShotSetup(o, 139);
  wr32(o + kObjScript, Addr(cp::cedar_dir16_512.data()));
  cedar_obj_dir_to_player();
  const uint32_t d = cedar_cpu.d6 & 0xff;
  // Rounds a 256-step angle to the nearest of 16 directions: 20 gives 1, 24 gives 2, and 250 gives
  // 16, which the mask turns into 0.
  wr8(o + kObjSide, ((d / 8 + 1) / 2) & 15);
  cs::LoadFrames(o, cp::cedar_ashot_frames);
}

void AimedStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  cedar_obj_add_offset();
  cs::TickFrames(o);
  ShotTail(o, d7);
}

void SparkPicture(uint32_t o) {
  const uint8_t* pair = reinterpret_cast<const uint8_t*>(Mem(rd32(o + kCycle) + rd8(o + kPictureStep)));
  cs::SetPattern(o, pair[0]);
  wr8(o + kObjFlags, pair[1]);
}

void SparkInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kPictureStep, 0);
  wr8(o + kObjHits, 1);
  wr8(o + kObjHitBox, 139);
  wr8(o + kObjSize, 17);
  wr32(o + kObjFrames, Addr(cp::cedar_spark_gfx[rd8(cedar_player() + kPlStage) == 7 ? 0 : 1]));
  wr32(o + kOffsetX, 0);
  wr32(o + kOffsetY, 0);
  // The start table is used for one move, and the drift table then replaces it for all later
  // steps.
  wr32(o + kObjScript, Addr(cp::cedar_spark_start));
  cedar_cpu.a1 = o;
  cedar_obj_add_speed();
  wr32(o + kObjScript, Addr(cp::cedar_spark_drift));
  wr32(o + kCycle, Addr(cp::cedar_spark_pictures[rd8(o + kObjSide) & 7]));
  SparkPicture(o);
}

void Drift(uint32_t o) {
  if (cs::CountDown(o + kLife)) cs::SetState(o, 4);
  if (cs::CountDown(o + kObjTimer)) {
    wr8(o + kObjTimer, 4);
    // The step runs 0, 2, 4, 6 and back to 0, because each picture takes two bytes, pattern and
    // flags.
    wr8(o + kPictureStep, (rd8(o + kPictureStep) + 2u) & 6u);
    SparkPicture(o);
  }
  cedar_cpu.a1 = o;
  cedar_obj_add_speed();
}

void SparkStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7, parent = rd32(o + kParent);
  // The first step sets a life of 90 and a picture time of 4 before Drift counts either down.
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    wr8(o + kLife, 90);
    wr8(o + kObjTimer, 4);
  }
  Drift(o);
  // The position is worked out afresh from the parent each step, so the spark follows it while its
  // offset drifts.
  wr16(o + kObjX + 2, cs::U16(cs::X(parent) + cs::I16(o + kOffsetX + 2)));
  wr16(o + kObjY + 2, cs::U16(cs::Y(parent) + cs::I16(o + kOffsetY + 2)));
  cs::Draw(o);
  if (!cs::Beat(d7, 3)) return;
  // Once this parent byte is zero, the next test frame ends the spark without a collision test.
  if (rd8(parent + 119) != 0) {
    cedar_cpu.a1 = o;
    cedar_obj_collide_shots_player();
    if (rd8(o + kObjHits) != 0) return;
  }
  cs::SetState(o, 6);
}

}  // namespace

void cedar_spawn_b_drop_shot() {
  // The low word of d0 tells the caller that nothing was made.
  if (Take(cedar_obj_dshot_run, kDropType, cedar_cpu.a1) == 0) set_w(cedar_cpu.d0, 0);
}
void cedar_obj_dshot_run() { cs::Dispatch(cedar_cpu.a1, {DropInit, DropStep, Free, Free}); }

void cedar_spawn_b_aimed_shot() {
  const uint32_t creator = cedar_cpu.a1;
  if (const uint32_t o = Take(cedar_obj_ashot_run, kAimedType, creator)) {
    wr8(o + kObjSide, rd8(creator + kObjSide));
  } else {
    set_w(cedar_cpu.d0, 0);
  }
}
void cedar_obj_ashot_run() { cs::Dispatch(cedar_cpu.a1, {AimedInit, AimedStep, Free, Free}); }

void cedar_spawn_b_sparks() {
  const uint32_t parent = cedar_cpu.a1;
  cedar_rand_next();
  const uint8_t* set = cp::cedar_spark_dir_sets[cedar_cpu.d0 & 7];
  for (int i = 0; i < 4; ++i) {
    const uint32_t o = Take(cedar_obj_spark_run, kSparkType, parent);
    // Sparks already made stay when the pool runs dry.
    if (o == 0) return;
    wr8(o + kObjSide, set[i]);
    wr32(o + kParent, parent);
  }
}
void cedar_obj_spark_run() { cs::Dispatch(cedar_cpu.a1, {SparkInit, SparkStep, Free, Free}); }
