// Stage 5's arch surface and the closing bridge with its blocks (arena.h).
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/stage/surface.h"

namespace {

using namespace cedar_arena;
namespace cs = cedar_stage;
namespace cp = cedar_placed;

// Runs the surface the player stands on in the arena, first an arch and then a flat floor, and the
// bridge blocks that slide in when the arena closes. The arch compares the player's x with a zone
// held in work memory and looks up a height in its current table. When the phase becomes
// kPhaseClosed, the arch swaps in the flat table while the bridge moves the zone's start and sends
// out its blocks. The two controllers meet only through the phase and those zone words.
constexpr Fields kBlockFields{0, cedar_bridge_block, 'C', kBridgeType, 0, 0};
constexpr uint8_t kArchFamily = 83;

uint16_t ZoneX() { return rd16(cedar_wram(kWrArchZoneX)); }
uint16_t ZoneWidth() { return rd16(cedar_wram(kWrArchZoneWidth)); }
uint16_t PlayerX() { return rd16(cedar_wram(kWrPlayerX)); }

// The player's height on the surface (24 over the table's, none while he
// crouches); false outside the zone.
bool Height(uint32_t a, uint8_t& h) {
  int16_t d = int16_t(PlayerX() - kArchX);
  // On the flat floor, left of the arch's start reads its first height.
  if (Sub(a) >= 4 && d < 0) d = 0;
  // The unsigned compare covers both ends: one pixel left of the arch gives -1, read as 65535, and
  // fails. The right edge itself passes, so the table needs an entry for it.
  if (uint16_t(d) > ZoneWidth()) return false;
  // One height for every 8 pixels: 20 pixels in reads entry 2.
  h = uint8_t(rd8(rd32(a + kArchTable) + (uint16_t(d) >> 3)) + kStandHeight);
  if (rd8(cedar_player() + obj_hp) & cp::kCrouched) h = uint8_t(h - kStandHeight);
  return true;
}

void Catch(uint32_t a) {
  uint8_t h = 0;
  // A player above the surface is left alone until he has come down to it.
  if (!Height(a, h) || h < rd16(cedar_wram(kWrPlayerY))) return;
  cs::PutOn(h);
  NextSub(a);
}

void Release(uint32_t a) {
  cs::LetGo();
  // Goes from 2 to 0 or from 6 to 4, back to waiting in the same half, so it may be called only
  // while the player is held.
  SetSub(a, uint8_t(Sub(a) - 2));
}

// The player follows the surface until he jumps, is in the air or leaves
// the zone.
void Hold(uint32_t a) {
  uint8_t h = 0;
  const bool airborne = (rd8(cedar_player() + obj_state) & cp::kInAir) != 0 ||
                        rd8(cedar_wram(kWrPlayerMotion)) != 0;
  if (airborne || !Height(a, h)) return Release(a);
  cs::RaiseTo(h);
}

void PlayerStep(uint32_t a) {
  switch (Sub(a)) {
    case 0: Catch(a); break;
    case 2: Hold(a); break;
    case 4:
      // On the flat floor Height no longer rejects a player to the left, so the zone's start is
      // tested here instead.
      if (ZoneX() < PlayerX()) Catch(a);
      break;
    case 6:
      if (ZoneX() < PlayerX()) {
        Hold(a);
      } else {
        Release(a);
      }
      break;
    default: break;
  }
}

void EndStep(uint32_t a) {
  switch (Step(a)) {
    case 0:
      if (Phase() != kPhaseClosed) return;
      // Only the picture goes now. PlayerStep keeps using the arch's heights until the count runs
      // out.
      Place(a, 0, 0);  // off the screen
      wr8(a + kArchCount, kArchFlattenFrames);
      SetStep(a, 2);
      return;
    case 2:
      if (!Down(a + kArchCount)) return;
      cs::LetGo();
      // The width limits the index into the height table, so the two have to change together.
      wr16(cedar_wram(kWrArchZoneWidth), kFlatWidth);
      wr32(a + kArchTable, Addr(cedar_flat_heights));
      // Set directly because the player may be waiting (0) or held (2) at this point. After LetGo
      // he has to be caught again on the new floor.
      SetSub(a, 4);
      SetStep(a, 4);
      return;
    default: return;
  }
}

}  // namespace

void cedar_arch_setup() {
  const uint32_t a = cedar_cpu.a1;
  wr8(a + obj_variant, kArchVariant);
  StartController(a, cedar_arch, kArchFamily);
  wr8(a + obj_hit_flags, 128);
  wr8(a + obj_kind, 'D');
}

void cedar_arch() {
  const uint32_t a = cedar_cpu.a1;
  switch (St(a)) {
    case 0:
      wr32(a + kArchTable, Addr(cedar_arch_heights));
      wr16(cedar_wram(kWrArchZoneX), kArchX);
      wr16(cedar_wram(kWrArchZoneWidth), kArchWidth);
      Script(a, cedar_script_arch, cedar_frames_arch);
      Place(a, kArchObjectX, kArchObjectY);
      SetSt(a, 2);
      Draw(a);
      break;
    case 2:
      PlayerStep(a);
      // Runs after PlayerStep, so a change of surface first affects the player on the next frame.
      EndStep(a);
      Draw(a);
      break;
    default: cedar_plain::On(a, cedar_obj_free_e); break;
  }
  cedar_cpu.a1 = a;
}

void cedar_bridge_setup() { StartController(cedar_cpu.a1, cedar_bridge, kBridgeType); }

void cedar_bridge() {
  const uint32_t b = cedar_cpu.a1;
  if (St(b) == 0) {
    if (Phase() != kPhaseClosed) return;
    // Straight into palette 5 of group 0, the changed mask left as it is.
    const uint32_t to = cedar_image_addr(kCedarPaletteMemory + 2u * 16u * kBridgePalette);
    for (uint32_t k = 0; k < 16; ++k) wr16(to + 2 * k, cedar_bridge_palette[k]);
    SetSt(b, 2);
    return;
  }
  switch (Sub(b)) {
    case 0:
      wr8(b + kBridgeToPlace, kBridgeBlocks);
      SetSub(b, 2);
      // Fixed once, from the player's x on this frame, which puts him 64 pixels inside the flat
      // zone.
      wr16(cedar_wram(kWrArchZoneX), uint16_t(PlayerObjX() - 64));
      break;
    case 2: {
      // One a frame, each from the player's x of that frame.
      const uint32_t k = Take(b, cedar_obj_alloc_e);
      // With no object free the count stays as it is, and the same block is tried again next
      // frame.
      if (k == 0) break;
      // Counts up from 0 as the blocks left to place count down, and the remainder keeps it inside
      // the two x tables.
      const uint8_t n = uint8_t(kBridgeBlocks - rd8(b + kBridgeToPlace)) % kBridgeBlocks;
      wr8(k + obj_variant, n);
      Place(k, int16_t(PlayerObjX() + cedar_bridge_start_x[n]), kBlockY);
      wr16(k + kBlockStopX, uint16_t(PlayerObjX() + cedar_bridge_stop_x[n]));
      SetUp(k, kBlockFields);
      cedar_enemy::CountUp(kBridgeType);
      if (Down(b + kBridgeToPlace)) SetSub(b, 4);
      break;
    }
    default: break;
  }
  cedar_cpu.a1 = b;
}

void cedar_bridge_block() {
  const uint32_t k = cedar_cpu.a1;
  switch (St(k)) {
    case 0:
      SetSub(k, 0);
      wr32(k + obj_frames, Addr(cedar_frames_bridge_block));
      Restart(k, cedar_script_bridge_block);
      SetSt(k, 2);
      break;
    case 2:
      if (Sub(k) == 0) {
        wr16(k + obj_speed_x, uint16_t(kBlockSpeed));
        wr16(k + obj_speed_y, 0);
        NextSub(k);
      } else if (Sub(k) == 2) {
        cedar_plain::On(k, cedar_obj_move);
        // The blocks travel towards smaller x. One that lands exactly on its stop takes another
        // step and is then set back to it.
        if (rd16(k + obj_x + 2) < rd16(k + kBlockStopX)) {
          wr16(k + obj_x + 2, rd16(k + kBlockStopX));
          NextSub(k);
        }
      }
      Draw(k);
      break;
    // Given the same type that the bridge passed to CountUp when it made the block.
    default: Remove(k, kBridgeType, cedar_obj_free_e); break;
  }
  cedar_cpu.a1 = k;
}
