// The solid-block test and the blocks that run it (solid_blocks.h).
#include "titles/cedar/enemies/solid_blocks.h"

#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/surface.h"

namespace cedar_solid {

namespace cs = cedar_stage;

// Half sizes of player and block are summed into w and h, so his box centre can be treated as a
// point. The sides are settled before the top, so a player in the margin is pushed and never
// landed.
Meet Test(const Block& b) {
  const uint32_t p = cedar_player();
  const auto s8 = [p](uint32_t f) { return int32_t(int8_t(rd8(p + f))); };
  const uint16_t px = uint16_t(rd16(cedar_wram(kWrPlayerX)) + s8(29));
  const uint16_t py = uint16_t(rd16(cedar_wram(kWrPlayerY)) + s8(28));
  const uint16_t w = uint16_t(rd8(p + 31) + b.half_w), h = uint16_t(rd8(p + 30) + b.half_h);
  // One unsigned compare covers both ends: with w = 30, an offset of -31 wraps to 65535, above 60,
  // while -30 to 30 passes.
  if (uint16_t(px - b.x + w) > uint16_t(2 * w) || uint16_t(py - b.y + h) > uint16_t(2 * h)) return Meet::kApart;
  const uint16_t inner = uint16_t(w - b.margin);
  // With w = 30 and margin 3, inner is 27: offsets up to -27 go to -30, those above 27 to 30.
  if (px <= uint16_t(b.x - inner) || px > uint16_t(b.x + inner)) {
    const uint16_t edge = px <= uint16_t(b.x - inner) ? uint16_t(b.x - w) : uint16_t(b.x + w);
    // The difference is added, not the edge stored, because px includes the box offset at +29 and
    // the object's x does not.
    wr16(p + kObjX + 2, uint16_t(rd16(p + kObjX + 2) + uint16_t(edge - px)));
    wr16(p + 26, 0);
    return Meet::kPushed;
  }
  // A rising or standing player inside the band is left alone.
  if (cs::AirState() != 2 || rd8(b.flag) != 0 || py <= uint16_t(b.y + h - 6)) return Meet::kOver;
  // With top b.y + h = 140, only centres 135 to 140 land. Taking off the box offset turns the
  // centre back into the player's y.
  cs::PutOn(int16_t(b.y + h - s8(28)));
  wr8(b.flag, 1);
  return Meet::kOver;
}

}  // namespace cedar_solid

namespace {

namespace cs = cedar_stage;

constexpr uint32_t kStanding = 82, kHalfHeight = 84;
constexpr uint8_t kBlockType = 100;

// The flag test keeps a block he isn't standing on from letting him go.
void Release(uint32_t o) {
  if (rd8(o + kStanding) == 0) return;
  wr8(o + kStanding, 0);
  cs::LetGo();
}

void BlockTest(uint32_t o, uint16_t half_w, uint16_t half_h) {
  const cedar_solid::Block b{rd16(o + kObjX + 2), uint16_t(rd16(o + kObjY + 2) + 8), half_w, half_h, 3,
                             o + kStanding};
  if (cedar_solid::Test(b) != cedar_solid::Meet::kOver) Release(o);
}

}  // namespace

void cedar_t79_block() { BlockTest(cedar_cpu.a1, 22, 24); }
void cedar_t79_block_release() { Release(cedar_cpu.a1); }
void cedar_t100_block() { BlockTest(cedar_cpu.a1, 20, rd16(cedar_cpu.a1 + kHalfHeight)); }

void cedar_t100_init() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(kBlockType);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjCollide, 6);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_t100_run));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, kBlockType);
}

void cedar_t100_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep)) {
    case 0:
      wr8(o + kObjStep, 2);
      wr8(o + kObjSize, 21);
      // The half height must be stored before step 2 first runs the test, which reads it on each
      // call.
      wr16(o + kHalfHeight, rd8(o + kObjVariant) != 0 ? 120 : 176);
      return;
    case 2:
      if (rd8(cedar_wram(kWrAreaPassed)) != 0) return wr8(o + kObjStep, 4);
      return cedar_t100_block();
    case 4:
    case 6:
      // Balances the CountUp in cedar_t100_init.
      cedar_enemy::CountDown(kBlockType);
      cedar_obj_free_c();
      cedar_cpu.a1 = o;
      return;
    default: return;
  }
}
