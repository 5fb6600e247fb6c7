// The type-99 scenery (placed.h): one of seven looping scripts by its
// subtype, ended near the view's top edge (or at once, for one placed
// left of x 2688, once the view has reached it).
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;

constexpr uint32_t kPlacedLeft = 80;

void Start() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjKind, 'C');
  const uint32_t table = Addr(cf::cedar_scenery_scripts);
  wr32(o + kObjScript, table + rd16(table + 2u * rd8(o + kObjVariant)));
  wr32(o + kObjFrames, Addr(cf::cedar_scenery_gfx));
  cedar_anim2_restart();
}

void Run() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  cedar_anim2_step();
  cs::Draw(o);
  if (!cs::Beat(d7, 0x3f)) return;
  if (rd8(o + kPlacedLeft) == 0 || cs::ScrollX() < cf::kSceneryFarX) {
    if (int16_t(cs::Y(o) + 32 - cs::ScrollY()) > 256) cs::SetState(o, 4);
    return;
  }
  cs::SetState(o, 4);
}

void Ending() { cs::SetState(cedar_cpu.a1, 6); }

void End() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountDown(cf::kSceneryType);
  cs::FreeByLetter(o);
}

}  // namespace

void cedar_scenery_setup() {
  const uint32_t o = cedar_cpu.a1;
  if (cs::Refused(o, rd8(o + kObjVariant), cf::kSceneryScripts, "the scenery's scripts")) return;
  cedar_enemy::CountUp(cf::kSceneryType);
  cs::CommonStart(o, cedar_scenery);
  wr8(o + kObjType, cf::kSceneryType);
  wr8(o + kPlacedLeft, uint16_t(cs::X(o)) < cf::kSceneryFarX ? 1 : 0);
}

void cedar_scenery() { cs::Dispatch(cedar_cpu.a1, {Start, Run, Ending, End}); }
