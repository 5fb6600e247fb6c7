// The sinking platforms of stage 9: four placed platforms the player can
// stand on; they dip under his weight and, after a time that grows with
// their subtype, sink out of the view one after another.
#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

constexpr uint32_t kFootingCopy = 66, kTimer = 80, kWait = 81, kSpeed = 84, kRestY = 86;
constexpr cs::Walkway kSinkers{cp::kWrSinkerFooting, cp::kWrSinkerUnder, 27, 19, cp::kSinkersFrom, cp::kSinkersTo,
                               false};

uint8_t Number(uint32_t o) { return rd8(o + kObjVariant); }
void Contact(uint32_t o) { cs::WalkwayCarry(o, kSinkers, Number(o), rd8(o + kFootingCopy)); }

void Sag(uint32_t o) {
  // Each platform has its own row of dips, indexed by the shared under byte; values of 10 and more
  // give no dip. The dip is taken from the stored rest height, so it never adds up over the
  // frames.
  const uint8_t under = rd8(cedar_wram(cp::kWrSinkerUnder));
  const uint8_t sag = under < 10 ? cp::cedar_sinker_sag[Number(o)][under] : 0;
  wr16(o + kObjY + 2, cs::U16(cs::I16(o + kRestY) - sag));
}

void Init() {
  const uint32_t o = cedar_cpu.a1;
  if (cs::Refused(o, Number(o), cp::kSinkers, "the sinking platforms' tables")) return;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_sinker_gfx));
  wr16(o + kRestY, cs::U16(cs::Y(o)));
  wr16(o + kSpeed, 0);
  cs::SetPattern(o, 0);
  wr16(o + 112, 0);
  wr8(cedar_wram(cp::kWrSinkerUnder), 0);
  wr8(o + kTimer, cp::cedar_sinker_delays[Number(o)]);
  wr8(o + kWait, 144);
}

void Step() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o)) {
    case 0:
      // The first 144 frames are the same for all the platforms. Only then does the subtype's own
      // delay in kTimer start to count, and the dip stays as Sag last left it.
      if (cs::CountDown(o + kWait)) cs::SetSub(o, 2);
      Sag(o);
      Contact(o);
      break;
    case 2:
      if (!cs::CountDown(o + kTimer)) {
        Contact(o);
        break;
      }
      cs::SetSub(o, 4);
      // Horizontal distances from -10 to +9 count as standing here. A player elsewhere, perhaps on
      // another platform, is not let go.
      if (cs::In(cs::PlayerCopyX() - cs::X(o), cs::Window{10, 9})) {
        cs::LetGo();
        wr8(cedar_wram(cp::kWrSinkerUnder), 0);
      }
      break;
    case 4:
      // The speed gains 32 a frame, an eighth of a pixel as 256 is one pixel. The first falling
      // frame moves nothing, the second 1/8 and the third 1/4.
      cs::MoveBy(o + kObjY, int16_t(-cs::I16(o + kSpeed)));
      wr16(o + kSpeed, rd16(o + kSpeed) + 32u);
      if (uint16_t(cs::Y(o)) <= 34) {
        wr8(o + kTimer, 40);
        cs::SetState(o, 4);
        cs::LoadFrames(o, cp::cedar_sinker_vanish_frames);
      }
      break;
    default:
      break;
  }
  // Taken at the end of the step, so Contact works next frame with the footing as it stood after
  // this one.
  wr8(o + kFootingCopy, rd8(cedar_wram(cp::kWrSinkerFooting)));
  cs::Draw(o);
}

void Vanish() {
  const uint32_t o = cedar_cpu.a1;
  if (cs::CountDown(o + kTimer)) cs::SetState(o, 6);
  cs::TickFrames(o);
  cs::Draw(o);
}

void Free() { cedar_obj_free_e(); }

}  // namespace

void cedar_obj_sinker_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_sinker_run);
  wr8(o + kObjType, 9);
  wr8(o + kObjFlags, 96);
  wr8(o + kObjCollide, 135);
  wr8(o + kObjKind, 'A');
}
void cedar_obj_sinker_run() { cs::Dispatch(cedar_cpu.a1, {Init, Step, Vanish, Free}); }
