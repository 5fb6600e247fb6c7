// The animation scripts of the effects (list A): native data of the program
// (placeholders of our own in the program's script form). Variants 0-3 of a
// kind show one of its four patterns; variants 4-7 alternate two of them.
// The assembled structures' leaders show records that draw nothing and
// carry their parts' offsets; each has two scripts (its two looks).
#include "titles/alder/effects/effects.h"
#include "titles/alder/image_layout.h"

namespace {

using alder::kPatternEffect;
using alder::kPatternPartOffsets;
using alder::kPartOffsetLeaders;

constexpr uint32_t kVariants = 8;
constexpr uint32_t kStill = 2, kBlink = 3;  // entries a script takes
constexpr uint32_t kKindEntries = 4 * kStill + 4 * kBlink;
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
  variant &= kVariants - 1;
  return At(variant < 4 ? base + kStill * variant : base + 4 * kStill + kBlink * (variant - 4));
}

uint32_t alder_part_offsets_script(uint32_t leader, uint32_t look) {
  return At(kLeaders + kStill * (2 * (leader < kPartOffsetLeaders ? leader : 0) + (look & 1)));
}
