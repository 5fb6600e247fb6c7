// The planks of stage 0's bridge: they carry the player, sag about the
// plank he stands on, hold pool F's falling items and the linked object,
// and once he has crossed fall one after another; the last moves the
// player's record on to the stage's next area.
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

constexpr uint32_t kContactCopy = 66, kFallSpeed = 72, kRestY = 76, kCountdown = 80, kCatch = 112;

uint8_t Number(uint32_t o) { return rd8(o + kObjVariant); }
bool Near(uint32_t o, int16_t lo, int16_t hi) { return cs::In(cs::PlayerCopyX() - cs::X(o), cs::Window{lo, hi}); }
void SetUnder(uint8_t k) { wr8(cedar_wram(cp::kWrPlankUnder), k); }
bool CountDown(uint32_t o) { return cs::CountDown(o + kCountdown); }

void Init() {
  const uint32_t o = cedar_cpu.a1;
  // The number indexes the delay and sag tables directly in Trigger and Sag, so one the tables do
  // not cover must not get past this test.
  if (cs::Refused(o, Number(o), cp::kPlanks, "the planks' tables")) return;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_plank_gfx));
  wr16(o + kRestY, cs::U16(cs::Y(o)));
  cs::SetPattern(o, 0);
  wr16(o + kCatch, 0);
  wr16(o + kFallSpeed, 0);
  SetUnder(0);
}

// Runs only in sub-state 0, so the move to sub-state 2 makes everything below it happen once.
// Plank 9 advances the area here, as the player crosses, before any plank has fallen.
void Trigger(uint32_t o) {
  if (uint16_t(cs::PlayerCopyX()) < cp::kPlanksFallX) return;
  cs::SetSub(o, 2);
  wr8(o + kCountdown, cp::cedar_plank_delays[Number(o)]);
  const uint32_t p = cedar_player();
  if (Number(o) == 9 && rd8(p + kPlStage) == 0) {
    wr8(p + kPlArea, rd8(p + kPlArea) + 1u);
    cedar_timer_reset();
    cedar_player_state_apply();
  }
}

// The height is taken from the resting height each frame, so the sag never adds up: at rest 100
// with a sag of 5 the plank stays at 95. A plank number outside the table means no sag.
void Sag(uint32_t o) {
  const uint8_t under = rd8(cedar_wram(cp::kWrPlankUnder));
  const uint8_t sag = under < cp::kPlanks ? cp::cedar_plank_sag[Number(o)][under] : 0;
  wr16(o + kObjY + 2, cs::U16(cs::I16(o + kRestY) - sag));
}

constexpr cs::Walkway kPlanks{cp::kWrPlankContact, cp::kWrPlankUnder, 29, 21, cp::kPlanksHoldFrom, cp::kPlanksHoldTo,
                               true};
void Carry(uint32_t o) { cs::WalkwayCarry(o, kPlanks, Number(o), rd8(o + kContactCopy)); }

// Still carries the player, but no longer sags: the plank keeps its last height until its delay
// ends.
void Countdown(uint32_t o) {
  if (!CountDown(o)) return Carry(o);
  cs::SetSub(o, 4);
  if (Near(o, 10, 9)) {
    cs::LetGo();
    SetUnder(0);
  }
}

// Y grows upward. The speed rises after the move, so the first frames fall by 0, 32, then 64. At
// height 39 or less the leaving animation takes over for 40 frames.
void Fall(uint32_t o) {
  cs::MoveBy(o + kObjY, int16_t(-cs::I16(o + kFallSpeed)));
  wr16(o + kFallSpeed, rd16(o + kFallSpeed) + 32u);
  if (cs::Y(o) > 39) return;
  if (const uint32_t r = cs::Linked(false)) wr8(r + kObjHits, 255);
  wr8(o + kCountdown, 40);
  cs::SetState(o, 4);
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = Addr(cp::cedar_plank_leave_frames);
  cedar_obj_frame_set();
}

// kCatch goes from 0 to 2 at a catch and blocks another until the rider flag clears. The linked
// object must be within 16 to either side and 0 to 24 above.
void CatchItems(uint32_t o) {
  if (rd8(cedar_wram(cs::kWrRider2Flag)) == 0) {
    wr16(o + kCatch, 0);
  } else if (const uint32_t r = cs::Linked(false); r != 0 && (rd16(o + kCatch) & ~1u) != 2 && rd8(r + 75) != 0) {
    if (cs::U16(cs::X(r) - cs::X(o) + 16) <= 32 && cs::U16(cs::Y(r) - cs::Y(o)) <= 24) {
      wr16(o + kCatch, rd16(o + kCatch) + 2u);
      wr8(r + 75, 0);
    }
  }
  cs::WalkType3(kObjActive, [o](uint32_t f) {
    // With the plank at 100, an item at 105 is lifted to 106 and held, while one already at 106 is
    // left alone.
    if (cs::In(cs::X(f) - cs::X(o), cs::Window{8, 7}) && cs::U16(cs::Y(f) - 6) < uint16_t(cs::Y(o))) {
      wr16(f + kObjY + 2, cs::U16(cs::Y(o) + 6));
      cs::HoldType3(f);
    }
    return true;
  });
}

void Alive() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o) >> 1) {
    case 0:
      Trigger(o);
      Sag(o);
      Carry(o);
      break;
    case 1:
      Countdown(o);
      break;
    case 2:
      Fall(o);
      break;
    default:
      break;
  }
  // Copied after the sub-state's work, so Carry gets the contact byte as this plank left it the
  // frame before.
  wr8(o + kContactCopy, rd8(cedar_wram(cp::kWrPlankContact)));
  cs::Draw(o);
  CatchItems(o);
}

// 40 frames of the leaving list.
void Leave() {
  const uint32_t o = cedar_cpu.a1;
  if (CountDown(o)) cs::SetState(o, 6);
  cedar_cpu.a1 = o;
  cedar_obj_frame_tick();
  cs::Draw(o);
  CatchItems(o);
}

void End() { cedar_obj_free_c(); }

}  // namespace

void cedar_plank_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_plank_run);
  wr8(o + kObjFlags, 96);
  wr8(o + kObjType, 9);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 135);
}
void cedar_plank_run() { cs::Dispatch(cedar_cpu.a1, {Init, Alive, Leave, End}); }
