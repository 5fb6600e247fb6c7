// The animation scripts of the effects (list A): native data of the program
// (placeholders of our own in the program's script form) over the four
// sprite patterns each kind has (tools/alder_data makes them). Variants 0-3
// hold one pattern, 4-7 alternate two, and the named runs of effects.h
// follow. The assembled structures' leaders show records that draw nothing
// and carry their parts' offsets; each has two scripts (its two looks).
#include "titles/alder/effects/effects.h"
#include "titles/alder/board/image_layout.h"

namespace {

using alder::kPatternEffect;
using alder::kPatternPartOffsets;
using alder::kPartOffsetLeaders;

constexpr uint32_t kStill = 2, kBlink = 3, kRun = 5;  // entries a script takes
constexpr uint32_t kRuns = 3;                         // kEffectLoopFast to kEffectGrow
constexpr uint32_t kKindEntries = 4 * kStill + 4 * kBlink + kRuns * kRun;
constexpr uint32_t kLeaders = kEffectKinds * kKindEntries;
constexpr uint32_t kEntries = kLeaders + 2 * kPartOffsetLeaders * kStill;

struct Table {
  uint32_t e[kEntries];
  constexpr Table() : e{} {
    uint32_t at = 0;
    for (uint32_t k = 0; k < kEffectKinds; ++k) {
      const uint32_t first = kPatternEffect + 4 * k;
      for (uint32_t v = 0; v < 4; ++v) {
        e[at++] = AnimFrame(first + v, 0);
        e[at++] = AnimLink(-1);
      }
      for (uint32_t v = 0; v < 4; ++v) {
        e[at++] = AnimFrame(first + v, 6);
        e[at++] = AnimFrame(first + ((v + 1) & 3), 6);
        e[at++] = AnimLink(-2);
      }
      const auto run = [&](const uint32_t (&frames)[4], uint32_t ticks, int32_t back) {
        for (uint32_t f : frames) e[at++] = AnimFrame(first + f, ticks);
        e[at++] = AnimLink(back);
      };
      run({0, 1, 2, 3}, 4, -4);   // kEffectLoopFast
      run({0, 1, 2, 2}, 12, -1);  // kEffectBurst: three frames, the last held
      run({0, 1, 2, 3}, 8, -1);   // kEffectGrow: four frames, the last held
    }
    for (uint32_t l = 0; l < 2 * kPartOffsetLeaders; ++l) {
      e[at++] = AnimFrame(kPatternPartOffsets + l / 2, 0);
      e[at++] = AnimLink(-1);
    }
  }
};
constexpr Table kTable;

uint32_t At(uint32_t entry) { return Addr(alder_effect_scripts + entry); }

}  // namespace

const uint32_t* const alder_effect_scripts = kTable.e;
const uint32_t alder_effect_script_entries = kEntries;

uint32_t alder_effect_script(uint32_t kind, uint32_t variant) {
  const uint32_t base = (kind < kEffectKinds ? kind : 0) * kKindEntries;
  if (variant >= kEffectLoopFast && variant <= kEffectGrow) {
    return At(base + 4 * kStill + 4 * kBlink + kRun * (variant - kEffectLoopFast));
  }
  variant &= 7;
  return At(variant < 4 ? base + kStill * variant : base + 4 * kStill + kBlink * (variant - 4));
}

uint32_t alder_part_offsets_script(uint32_t leader, uint32_t look) {
  return At(kLeaders + kStill * (2 * (leader < kPartOffsetLeaders ? leader : 0) + (look & 1)));
}
