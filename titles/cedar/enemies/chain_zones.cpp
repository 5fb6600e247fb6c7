// The chain zones: stage event routines that keep eight-segment chains
// coming at fixed spots of their variant, one at a time (variants 0, 2
// and 8) or two (4 and 6), never at the spot used last; beside each chain
// a companion glow that fades when the chain dies or after 120 frames.
#include "titles/cedar/data/chain_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace hd = cedar_chain_data;
using cedar_segments::Draw;

// The record's fields.
constexpr uint32_t kDelay = 9, kRoutine = 12, kState = 20, kLastSpot = 30, kVariant = 31;
// The chain parent's and the companion's.
constexpr uint32_t kAlive = 67, kTimer = 70, kChainParent = 88;
constexpr uint8_t kChainType = 33;

uint32_t Live(uint32_t r) { return cedar_wram(kWrChainLive + (rd8(r + kVariant) / 2) % hd::kChainVariants); }

void RandomDelay(uint32_t r) { wr8(r + kDelay, hd::cedar_chain_zone_delays[Draw(15)]); }

void Place(uint32_t o, const hd::ChainSpot& at, uint8_t variant, CedarRoutine routine) {
  wr8(o + kObjState, 1);
  wr8(o + kObjOwnRoutine, 1);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjVariant, variant);
  wr32(o + kObjX, uint32_t(uint16_t(at.x)) << 16);
  wr32(o + kObjY, uint32_t(uint16_t(at.y)) << 16);
  wr8(o + kObjType, kChainType);
  wr8(o + kObjSize, 17);
}

void SpawnPair(uint32_t r) {
  CedarCpuState& c = cedar_cpu;
  if (rd8(cedar_wram(kCedarPools[kPoolA].free_count)) < 2) return;
  wr8(Live(r), rd8(Live(r)) + 1u);
  cedar_obj_alloc_a();
  c.a1 = r;
  if ((c.d0 & 0xffff) == 0) {
    // Not taken after all: the count it was given goes back.
    wr8(Live(r), rd8(Live(r)) - 1u);
    return;
  }
  const uint32_t p = c.a0;
  const uint8_t variant = rd8(r + kVariant);
  const uint8_t* row = hd::cedar_chain_zone_spots[(variant / 2) % hd::kChainVariants];
  // Never the spot used last: a repeat steps on along the row.
  uint8_t k = Draw(15), spot = row[k];
  for (int n = 0; n < 16 && spot == rd8(r + kLastSpot); ++n) spot = row[k = (k + 1) & 15];
  wr8(r + kLastSpot, spot);
  const hd::ChainSpot& at = hd::cedar_chain_spots[spot % hd::kChainSpots];
  Place(p, at, variant, cedar_chain8_start);
  wr8(p + kObjFlags, at.facing);
  wr8(p + kAlive, 1);
  cedar_obj_alloc_a();
  c.a1 = r;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t g = c.a0;
  wr32(g + kChainParent, p);
  Place(g, at, variant, cedar_chain8_companion_run);
}

void Start(uint8_t variant) {
  const uint32_t r = cedar_cpu.a1;
  wr8(r + kVariant, variant);
  wr8(r + kLastSpot, hd::kNoSpot);
  wr32(r + kRoutine, cedar_routine_addr(cedar_chain_zone_run));
  cedar_chain_zone_run();
}

}  // namespace

void cedar_zone_start_0() { Start(0); }
void cedar_zone_start_1() { Start(2); }
void cedar_zone_start_2() { Start(4); }
void cedar_zone_start_3() { Start(6); }
void cedar_zone_start_4() { Start(8); }

void cedar_chain_zone_run() {
  const uint32_t r = cedar_cpu.a1;
  const uint8_t variant = rd8(r + kVariant);
  switch (rd8(r + kState)) {
    case 0:
      if (variant == 4 || variant == 6) {
        RandomDelay(r);
        wr8(r + kState, 6);
      } else {
        wr8(r + kState, 2);
      }
      return;
    case 2:
      wr8(r + kState, 4);
      return RandomDelay(r);
    case 4:
      wr8(r + kState, 0);
      if (rd8(Live(r)) == 0) SpawnPair(r);
      return;
    case 6:
      wr8(r + kDelay, 150);
      if (rd8(Live(r)) < 2) SpawnPair(r);
      return;
    default:
      return;
  }
}

void cedar_chain8_companion_run() {
  const uint32_t g = cedar_cpu.a1;
  switch (cs::State(g)) {
    case 0:
      cs::Next(g);
      wr32(g + kObjFrames, Addr(hd::cedar_chain_companion_sprites));
      wr8(g + kTimer, 120);
      wr8(g + kObjKind, 'A');
      cs::LoadFrames(g, hd::cedar_chain_companion_frames);
      return;
    case 2:
      // It fades when its time is up or the chain has been killed.
      if (!cs::CountDown(g + kTimer) && rd8(rd32(g + kChainParent) + kAlive) != 0) {
        cs::TickFrames(g);
        return cs::Draw(g);
      }
      cs::Next(g);
      wr8(g + kTimer, 14);
      cs::LoadFrames(g, hd::cedar_chain_companion_end_frames);
      return cs::Draw(g);
    case 4:
      if (cs::CountDown(g + kTimer)) cs::Next(g);
      cs::TickFrames(g);
      return cs::Draw(g);
    default:
      cedar_cpu.a1 = g;
      return cedar_obj_free_a();
  }
}
