// The animation scripts of the effects (list A): placeholders of our own in
// the program's script form, over the four sprite patterns each effect kind
// has (tools/alder_data makes them). A kind's scripts are its variants:
// each pattern held, two loops and two runs that hold their last frame.
#include "titles/alder/effects/effects.h"
#include "titles/alder/image_layout.h"

namespace {

using alder::EffectPatternBase;

constexpr uint32_t kKindEntries = 4 * 2 + 4 * 5;
constexpr uint32_t kEntries = kEffectKinds * kKindEntries;

struct Table {
  uint32_t e[kEntries];
  constexpr Table() : e{} {
    uint32_t at = 0;
    for (uint32_t kind = 0; kind < kEffectKinds; ++kind) {
      // Kinds without sprites of their own show kind 0's.
      const uint32_t base = EffectPatternBase(kind) != 0 ? EffectPatternBase(kind) : EffectPatternBase(0);
      for (uint32_t v = 0; v < 4; ++v) {
        e[at++] = AnimFrame(base + v, 0);
        e[at++] = AnimLink(-1);
      }
      const auto run = [&](const uint32_t (&frames)[4], uint32_t ticks, int32_t back) {
        for (uint32_t f : frames) e[at++] = AnimFrame(base + f, ticks);
        e[at++] = AnimLink(back);
      };
      run({0, 1, 2, 3}, 4, -4);   // kEffectLoopFast
      run({0, 1, 0, 1}, 6, -4);   // kEffectFlicker
      run({0, 1, 2, 2}, 12, -1);  // kEffectBurst: three frames, the last held
      run({0, 1, 2, 3}, 8, -1);   // kEffectGrow: four frames, the last held
    }
  }
};
constexpr Table kTable;

}  // namespace

const uint32_t* const alder_effect_scripts = kTable.e;
const uint32_t alder_effect_script_entries = kEntries;

uint32_t alder_effect_script(uint32_t kind, uint32_t variant) {
  const uint32_t k = kind < kEffectKinds ? kind : 0;
  const uint32_t v = variant & 7;
  const uint32_t entry = k * kKindEntries + (v < 4 ? 2 * v : 8 + 5 * (v - 4));
  return Addr(alder_effect_scripts + entry);
}
