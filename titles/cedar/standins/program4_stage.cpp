// Stand-in until CEDAR program IV replaces this file: the layer refresh's
// part after the stage load and after a title-sequence row's load (the
// walk's screen and layers, the start-up image's pages, the strip
// object's tiles, every graphics bank again), the stand-in's data file
// and the walk's trigger action (a bird ahead of the view, or the beetles
// of a list of spots), each keeping the contract its caller relies on.

#include <cstring>

#include "titles/cedar/cedar.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/stage/layers.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/standins/shared.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }

// ---- The stage --------------------------------------------------------------------------

constexpr uint16_t kLayerControl = 1 << 12 | 0 << 10 | 2 << 8 | 3 << 6 | 0xe;

// The stand-in's data file, read once, and the strip object's tiles out
// of it as video-memory words.
uint8_t g_data[cedar_layout::kStandinSectors * kCdSectorBytes];
static_assert(sizeof g_data >= w::kStandinBytes, "the stand-in's data file holds its layout");
bool g_data_read = false;
uint16_t g_strip[cedar_family_art::kStripBytes / 2];

// The start-up image's pages and the strip object's tiles, which a loaded
// stage's or row's second image covers (and the stream replaced some).
void WalkPagesLoad() {
  cedar_disc_read_sectors(cedar_image() + kCedarStartupBuffer, int32_t(cedar_disc_sectors(kPosStartupImage)),
                          kCedarDiscNameTable[kCedarRowNumbered].position, int32_t(kCedarDiscPositionTable[kPosStartupImage]));
  cedar_vram_load_tims(cedar_image() + kCedarStartupBuffer, 1, cedar_disc_sectors(kPosStartupImage) * kCdSectorBytes);
  std::memcpy(g_strip, cedar_standin::Data() + w::kStripTiles, sizeof g_strip);
  cedar_vram_load_image(g_strip, cedar_family_art::kStripRect);
}

// The spots of the list the record's section word names (1 + the list)
// become beetles; the record is spent.
void WalkSpots() {
  CedarCpuState& c = C();
  const uint32_t trigger = c.a1;
  const uint32_t list = rd16(trigger + kTrigSection) - 1u;
  if (list < 3) {
    const int16_t* spots = cedar_walk_spots[list];
    for (int i = 0; i < spots[0]; ++i) {
      cedar_obj_alloc_c();
      if ((c.d0 & 0xffff) == 0) break;
      const uint32_t o = c.a0;
      wr8(o + kObjOwnRoutine, 0);
      wr8(o + kObjState, kObjSetupPending);
      wr16(o + kObjX + 2, uint32_t(spots[1 + 2 * i]));
      wr16(o + kObjY + 2, uint32_t(spots[2 + 2 * i]));
      wr8(o + kObjVariant, 0);
      wr8(o + kObjSize, 4);
      wr32(o + kObjScript, cedar_routine_addr(cedar_walk::BeetleSetup));
    }
  }
  wr8(trigger + kTrigState, 0);
  c.a1 = trigger;
  cedar_obj_free_h();
}

}  // namespace

// A bird, or, for a record whose section word is set, the beetles of a
// list of spots.
void cedar_walk_bird_trigger() {
  CedarCpuState& c = C();
  if (rd16(c.a1 + kTrigSection) != 0) return WalkSpots();
  cedar_obj_alloc_b();
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  wr8(o + kObjOwnRoutine, 0);
  wr8(o + kObjState, kObjSetupPending);
  wr16(o + kObjX + 2, rd16(cedar_wram(kWrCameraX + 2)) + 400u);
  wr16(o + kObjY + 2, 110u + (rd8(cedar_wram(kWrFrameCounter)) & 31u));
  wr8(o + kObjSize, 0);
  wr32(o + kObjScript, cedar_routine_addr(cedar_walk::BirdSetup));
}

void cedar_walk_stage_load() {
  cedar_fill_pairs(cedar_image_addr(kCedarPlane1), cedar_image_addr(kCedarPlane1 + kCedarPlaneBytes), kCedarBlankCell, 0);
  // The walk's layers, whatever the screens before them showed.
  wr16(cedar_wram(kWrLayerControl), kLayerControl);
  WalkPagesLoad();
  // Every graphics bank loaded again.
  cedar_gfx_banks_update(1);
  cedar_gfx_set_select();
  cedar_gfx_set_select_alt();
  cedar_gfx_stream_reset();
  cedar_gfx_preload_a();
  cedar_gfx_preload_b();
  cedar_banks.a_request[0] = w::kBankFloaterA;
  cedar_banks.a_request[1] = w::kBankFloaterB;
  // Slot 2 stays asked for set 6 in mode 6 (the restart point asks for it
  // before the load): that mode's shots come out only while it is. The
  // attract's loads may come before any player record is chosen.
  const uint32_t player = rd8(cedar_wram(kWrInGame)) != 0 ? cedar_player() : 0;
  cedar_banks.b_request[1] = w::kBankStone;
  cedar_banks.b_request[0] = player != 0 && rd8(player + kPlMode) == 6 ? 6 : w::kBankStone;
  cedar_banks.slot4_request = w::kBankSprites;
  cedar_dyn_columns_left = 8;
  cedar_dyn_bands_left = 4;
  cedar_wide_count1 = cedar_wide_count2 = 0;
}

// Read at its first use once the program runs (its work RAM set up).
const uint8_t* cedar_standin::Data() {
  if (!g_data_read && rd8(cedar_wram(kWrInitMark)) == 0xff) {
    g_data_read = true;
    cedar_disc_read_sectors(g_data, int32_t(cedar_disc_sectors(kPosStandinData)),
                            kCedarDiscNameTable[kCedarRowNumbered].position, int32_t(kCedarDiscPositionTable[kPosStandinData]));
  }
  return g_data;
}

const uint8_t* cedar_stage_palette_block() { return cedar_standin::Data() + w::kStagePaletteBlock; }

// After a title-sequence row's load: the walk's layers (the final stage's
// video set-up may have changed them) and its pages.
void cedar_walk_row_load() {
  wr16(cedar_wram(kWrLayerControl), kLayerControl);
  WalkPagesLoad();
}
