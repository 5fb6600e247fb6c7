// ILEX's blocks against the player's shots: a shot that touches a block
// of a type that shots can hit stops; the block's fifteenth hit starts
// generator 7 at its place, which releases an enemy of type 7 there.
#include "titles/ilex/objects/blocks.h"

#include <initializer_list>

#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexblock;
using namespace ilexobj;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

constexpr auto Live = ilex_live;

}  // namespace

// One shot a block a frame; a block whose count is spent only stops shots.
void ilex_block_shot_test() {
  for (uint32_t k = 0; k < kBlocks; ++k) {
    const uint32_t b = Handle(k);
    const uint8_t type = Get(b, kType);
    if (!Live(b) || ilex_rd8(ilexrom::kBlockShotFlags + type) == 0) continue;
    const uint32_t box = ilexrom::kBlockShotBoxes + 8u * type;
    for (uint32_t i = 0; i < ilexplayer::kShots; ++i) {
      const uint32_t s = ilexplayer::ShotHandle(i);
      if (!Live(s) || !ilex_box_axis(box, ilex_rd16(R(b) + kX), ilex_rd16(R(s) + kX)) ||
          !ilex_box_axis(box + 4, ilex_rd16(R(b) + kY), ilex_rd16(R(s) + kY))) {
        continue;
      }
      Set(s, kActive, Get(s, kActive) * 2u);
      ilex_enter_state(s, 2);
      Set(s, kStep, 1);
      const uint8_t hits = Get(b, kHitCount);
      if (hits != 0) {
        Set(b, kHitCount, hits - 1u);
        if (hits == 1) {
          const uint32_t g = ilexgen::GeneratorHandle(7);
          ilex_wr16(R(g) + ilexgen::kBlockX, ilex_rd16(R(b) + kX));
          ilex_wr16(R(g) + ilexgen::kBlockY, ilex_rd16(R(b) + kY));
          for (uint32_t field : {kState, kStep, kVisible}) Set(g, field, 0);
          Set(g, kActive, 1);
          // The block reads its path again from the start.
          Set(b, kStep, 0);
        }
      }
      break;
    }
  }
}
