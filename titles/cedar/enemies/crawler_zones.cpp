// The crawler zones: stage event routines that keep crawler heads coming
// while the view is in their areas. Each call makes at most one head: a
// choice (2, 4 or 6) gives its subtype and the set of spawn positions, a
// group of the set and a draw its place, a rotor its starting direction
// (opposite each time), and every third head a zone makes is a slow one.
// Zone a chooses by the view's cell and sets its own delay; zones b and c
// keep the schedule's, changed by the level at each spawn.
#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cd = cedar_crawler_data;

// The record's fields.
constexpr uint32_t kDelay = 9, kRoutine = 12, kPhase = 20, kSlowDone = 22, kRotors = 26, kChoicePhase = 30;
// The head's.
constexpr uint32_t kStartDir = 69;

using cedar_segments::Draw;

uint8_t Heads() { return rd8(cedar_type_count(kCedarCrawlerType)); }
bool PoolAEmpty() { return rd8(cedar_wram(kCedarPools[kPoolA].free_count)) == 0; }

void Start(CedarRoutine each_call) {
  const uint32_t r = cedar_cpu.a1;
  wr8(r + kRotors, 4);
  wr8(r + kRotors + 1, 0);
  wr8(r + kRotors + 2, 12);
  wr32(r + kRoutine, cedar_routine_addr(each_call));
  each_call();
}

// The choice by an entry's rule; the random rules keep the sequence's
// phase in 0-4.
uint8_t Choose(uint32_t r, uint8_t rule) {
  uint8_t k;
  switch (rule / 2) {
    case 0:
      switch (rd16(r + kChoicePhase)) {
        case 2:
          wr16(r + kChoicePhase, 4);
          return 2;
        case 4:
          wr16(r + kChoicePhase, 0);
          return 6;
        default:
          wr16(r + kChoicePhase, 2);
          return cd::cedar_zone_pick_first[Draw(15)];
      }
    case 1: k = cd::cedar_zone_pick_a[Draw(15)]; break;
    case 2: k = cd::cedar_zone_pick_b[Draw(15)]; break;
    case 3: k = cd::cedar_zone_pick_c[Draw(15)]; break;
    case 5: k = 4; break;
    case 6:
      k = 6;
      wr16(r + kChoicePhase, rd16(r + kChoicePhase) + 2u);
      break;
    default: k = 2; break;
  }
  if (rd16(r + kChoicePhase) > 4) wr16(r + kChoicePhase, 0);
  return k;
}

void Spawn(uint32_t r, uint8_t k, uint8_t group) {
  CedarCpuState& c = cedar_cpu;
  const cd::ZoneSet& set = cd::cedar_zone_group_sets[k / 2 - 1];
  const CedarDirVector& at = cd::cedar_zone_positions[set.groups[group][Draw(7)]];
  cedar_obj_alloc_a();
  c.a1 = r;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t h = c.a0;
  cedar_enemy::CountUp(kCedarCrawlerType);
  wr8(h + kObjState, kObjSetupPending);
  wr32(h + kObjX, uint32_t(uint16_t(at[0])) << 16);
  wr32(h + kObjY, uint32_t(uint16_t(at[1])) << 16);
  wr32(h + kObjScript, cedar_routine_addr(cedar_crawler_start));
  wr8(h + kObjSize, 21);
  wr8(h + kObjVariant, k - 2u);
  // The rotor of the subtype's pair: it alternates two opposite
  // directions.
  const uint32_t rotor = r + kRotors + (k - 2u) / 2;
  wr8(h + kStartDir, rd8(rotor));
  wr8(rotor, (rd8(rotor) + 8u) & 15);
  switch (rd16(r + kPhase)) {
    case 0:
      wr16(r + kPhase, 2);
      break;
    case 2:
      Draw(15);
      wr8(h + kObjVariant, rd8(h + kObjVariant) + 1u);
      wr8(r + kSlowDone, 1);
      wr16(r + kPhase, 4);
      break;
    default:
      wr16(r + kPhase, 0);
      break;
  }
  int level = cs::I16(cedar_game_record(kGrRank)) / 16;
  level = level < 0 ? 0 : level > 7 ? 7 : level;
  wr8(r + kDelay, uint8_t(rd8(r + kDelay) + cd::cedar_zone_delay_adjust[level]));
  c.a0 = h;
  c.a1 = r;
}

}  // namespace

void cedar_zone_crawler_a_start() { Start(cedar_zone_crawler_a); }
void cedar_zone_crawler_b_start() { Start(cedar_zone_crawler_b); }

void cedar_zone_crawler_c_start() {
  const uint32_t r = cedar_cpu.a1;
  // Zone c is made once.
  if (rd8(cedar_wram(kWrZoneCFlag)) != 0) return cedar_obj_free_h();
  wr8(cedar_wram(kWrZoneCFlag), 1);
  cedar_cpu.a1 = r;
  Start(cedar_zone_crawler_c);
}

void cedar_zone_crawler_a() {
  const uint32_t r = cedar_cpu.a1;
  const uint16_t sx = cs::ScrollX(), sy = cs::ScrollY();
  // Ten frames on when three heads live, pool A is empty, or the view's
  // cell has no entry; a view outside the cells counts as a cell without.
  const bool inside = sx < 32 * cd::kZoneColumns && sy < 32 * cd::kZoneRows;
  const int8_t cell = inside ? cd::cedar_zone_cells[sx / 32 + ((sy / 2) & 0xf0)] : int8_t(-128);
  if (Heads() >= 3 || PoolAEmpty() || cell < 0) {
    wr8(r + kDelay, 10);
    return;
  }
  const cd::ZoneEntry& e = cd::cedar_zone_entries[cell];
  const uint8_t k = Choose(r, e.rule);
  switch (rd16(r + kChoicePhase) / 2) {
    case 0: wr8(r + kDelay, 90); break;
    case 1: wr8(r + kDelay, 60); break;
    case 2: wr8(r + kDelay, 120); break;
    default: break;
  }
  Spawn(r, k, e.group[k / 2 - 1]);
}

void cedar_zone_crawler_b() {
  const uint32_t r = cedar_cpu.a1;
  if (Heads() != 0 || PoolAEmpty()) return;
  const uint8_t k = cd::cedar_zone_pick_a[Draw(15)];
  if (rd16(r + kChoicePhase) > 4) wr16(r + kChoicePhase, 0);
  Spawn(r, k, cd::cedar_zone_group_b[k / 2 - 1]);
}

void cedar_zone_crawler_c() {
  const uint32_t r = cedar_cpu.a1;
  if (Heads() > 1 || PoolAEmpty()) return;
  // One entry a 32 units of scroll y from 320; below it and past the last
  // entry the call does nothing.
  const uint16_t sy = cs::ScrollY();
  const uint32_t index = uint16_t(sy - 320) / 32;
  if (sy < 320 || index >= uint32_t(cd::kZoneEntriesC)) return;
  const cd::ZoneEntry& e = cd::cedar_zone_entries_c[index];
  const uint8_t k = Choose(r, e.rule);
  Spawn(r, k, e.group[k / 2 - 1]);
}
