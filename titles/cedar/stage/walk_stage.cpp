// The walk's stage, placeholder content of ours: its screen (the walk's,
// with its ground laid into the map's collision words for the background
// probes) for the tests' scenes, and the walk's items. The items lie
// along the walk: the mode items set the player's mode (his shot's death
// kind), the score items, a life, a flower without a reward, and the
// stage-end item, whose player routine starts the stage's end.
#include <algorithm>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/objects/steppers.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/sound/sound_requests.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }

}  // namespace

// ---- The stage's screen ----------------------------------------------------------------------

// The walk's ground as the background probes see it: every column of the
// map solid from one row below the ground line (world y = the stage's
// camera height + kGroundWorldY) down through three more cells, the cells'
// collision shapes only (the pictures' codes and attributes kept). The
// shapes: 1 full, 14-20 flat from rows 1-7, 8 from row 8, 21-27 from rows
// 9-15 (data/walk_tables.cpp).
void cedar_walk::GroundBand(int camera_y) {
  const uint32_t first = (uint32_t(-(camera_y + w::kGroundWorldY)) + 1) & 0x3ff;
  const uint32_t t = first & 15;
  const uint32_t top_shape = t == 0 ? 1 : t < 8 ? 13 + t : t == 8 ? 8 : 12 + t;
  for (uint32_t x = 0; x < 1024; x += 16)
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t r = ((first & ~15u) + 16 * k) & 0x3ff;
      const uint32_t cell = cedar_image_addr(kCedarPlane2 + (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4) + 2;
      wr16(cell, (rd16(cell) & 0x1ff) | (k == 0 ? top_shape : 1) << 10);
    }
}


void cedar_walk::StageScreen(int stage) {
  const uint8_t* d = cedar_standin::Data();
  const bool title = stage == 10;
  uint8_t* image = cedar_image();
  std::memcpy(image + kCedarPaletteMemory, d + (title ? w::kTitlePalettes : w::kPalettes), w::kPaletteBytes);
  std::memcpy(image + kCedarPlane3, d + (title ? w::kTitleMap3 : w::kMap3), w::kMapBytes);
  std::memcpy(image + kCedarPlane2, d + (title ? w::kTitleMap2 : w::kMap2), w::kMapBytes);
  // The boss's arena puts the third plane in front of the second: our sky
  // there would hide the ground and the bridge drawn into it, so its rows
  // from the path's top down stay open.
  if (stage == w::kBossStage) {
    // Its first band: 64 columns of 32 bytes, eight rows of 32 pixels.
    constexpr uint32_t kSkyColumns = 64, kSkyColumnBytes = 32, kSkyBandRows = 8;
    for (uint32_t col = 0; col < kSkyColumns; ++col)
      for (uint32_t row = w::kPathRow / 2; row < kSkyBandRows; ++row)
        std::memset(image + kCedarPlane3 + col * kSkyColumnBytes + row * 4, 0, 4);
  }
}

// ---- The items ---------------------------------------------------------------------------------

namespace {

constexpr uint32_t kItemClass = 10, kItemKind = 11, kItemTimer = 15;
constexpr uint8_t kSparkleFrames = 6;

uint8_t ItemLook(uint8_t cls, uint8_t kind) {
  if (cls == 3) return kItemLookBanner;
  if (cls == 2) return kItemLookFlower;
  if (kind == kItemKindGem) return kItemLookGem;
  return kind <= kItemLookLife ? kind : uint8_t(kItemLookFlower);
}

// An item (direct, pool E) lies where it was placed and is tested against
// the hero, a mode item every frame, the others on frames whose counter
// is a multiple of 4 (but not in the title sequence's screens, whose play
// is a show); once collected it sparkles and goes; it goes too when it is
// far out of the view.
void ItemMain() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep)) {
    case 4: {
      const uint8_t t = rd8(o + kItemTimer) + 1u;
      wr8(o + kItemTimer, t);
      if (t >= 3 * kSparkleFrames) {
        cedar_obj_free_e();
        return;
      }
      wr8(o + kObjFrame, uint8_t(kItemLookSparkle + t / kSparkleFrames));
      cedar_obj_draw();
      return;
    }
    case 6:
      cedar_obj_free_e();
      return;
    default: {
      const bool every = rd8(o + kItemClass) <= 1 && rd8(o + kItemKind) <= 6;
      const bool show = rd16(cedar_wram(kWrSetupAnywhere)) != 0;
      if (!show && (every || (rd8(cedar_wram(kWrFrameCounter)) & 3) == 0)) {
        cedar_item_pickup_test();
        c.a1 = o;
        if (rd8(o + kObjStep) == 4) {
          if (rd8(o + kItemClass) == 0 && rd8(o + kItemKind) == kItemKindGem) {
            wr8(cedar_wram(w::kWrGemsTaken), rd8(cedar_wram(w::kWrGemsTaken)) + 1u);
            cedar_snd_req_54();
          }
          wr8(o + kItemTimer, 0);
          wr8(o + kObjFrame, kItemLookSparkle);
          cedar_obj_draw();
          return;
        }
      }
      cedar_obj_draw();
      if (rd8(o + kObjVisible) == 0) cedar_obj_near_view();
      return;
    }
  }
}

}  // namespace

// The set-up of a spawn record's item (+11 its class x 16 + its kind).
void cedar_walk_item_setup() {
  const uint32_t o = C().a1;
  const uint8_t v = rd8(o + kObjVariant);
  wr8(o + kObjState, kObjActive);
  wr8(o + kItemClass, v >> 4);
  wr8(o + kItemKind, v & 15);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjFlags, 0);
  wr16(o + kObjStep, 0);
  wr32(o + kObjFrames, Addr(cedar_frames_item));
  wr8(o + kObjFrame, ItemLook(v >> 4, v & 15));
  wr32(o + kObjRoutine, cedar_routine_addr(ItemMain));
  wr16(o + kObjRoutineOffset, 0);
}


