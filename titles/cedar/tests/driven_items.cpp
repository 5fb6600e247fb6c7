// cedar_driven's "items" and "shots" lines (driven_items.h).
#include "titles/cedar/tests/driven_items.h"

#include <cstdio>

#include "titles/cedar/data/hit_fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/items/flyer.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/pass_triggers.h"

namespace {

constexpr uint8_t kHitEffectType = 98, kCompanionType = 103;
// Byte offsets in an item's record: a blink byte, and the 32-bit address of the object that
// carries it.
constexpr uint32_t kItemBlinkOn = 114, kItemCarrier = 96;
// The player's shot families' counters, families 1-7.
constexpr uint32_t kWrShotFamilies = 0x992;
// The flying item's message blink: bit 0 toggles every fourth frame while
// it flies and waits.
constexpr uint32_t kWrFlyerText = 0xd014;

// Signed, so that a place left of or above the origin prints as a negative number.
int S16(uint32_t at) { return int(int16_t(rd16(at))); }

// Counts pool B's records in use with this type byte; the state test keeps a type left in a free
// record out of the count.
unsigned CountB(uint8_t type) {
  unsigned n = 0;
  for (int k = 0; k < kCedarPools[kPoolB].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolB, k);
    n += rd8(o + kObjState) != 0 && rd8(o + kObjType) == type;
  }
  return n;
}

}  // namespace

void cedar_driven_print_items(int frame) {
  std::printf("items %d", frame);
  for (int k = 0; k < kCedarPools[kPoolD].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolD, k);
    if (rd8(o + kObjState) == 0 || rd8(o + kObjOwnRoutine) == 0) continue;
    // An item of type 3, subtype 0, routine bytes 2, 4 and 0, at 120,200 with pattern 5 in record
    // 1 prints as r3:0:2.4.0@120,200/5#1. The record index lets a reader follow one item from line
    // to line.
    std::printf(" r%u:%u:%u.%u.%u@%d,%d/%u#%d", unsigned(rd8(o + kObjType)), unsigned(rd8(o + kObjVariant)),
                unsigned(rd8(o + kObjStep)), unsigned(rd8(o + kObjStep + 1)), unsigned(rd8(o + kObjStep + 2)),
                S16(o + kObjX + 2), S16(o + kObjY + 2), unsigned(rd8(o + kObjFrame)), k);
    // A carried item: its carrier's family, when +96 names a record of pools A-E.
    if (rd8(o + kObjType) <= 1 && rd8(o + kObjStep) == 2 && rd8(o + kObjStep + 1) == 0) {
      // The address is compared with the pools' records, and the type behind it is read after a
      // match, so a value that names no record prints nothing.
      const uint32_t carrier = rd32(o + kItemCarrier);
      for (int pool = 0; pool < 5; ++pool)
        for (int i = 0; i < kCedarPools[pool].count; ++i)
          if (cedar_pool_object(pool, i) == carrier) std::printf("&%u", unsigned(rd8(carrier + kObjType)));
    }
    // Type 2 gets no star, whatever its byte at +114 holds.
    if (rd8(o + kItemBlinkOn) != 0 && rd8(o + kObjType) != 2) std::printf("*");
  }
  const uint32_t p = cedar_player();
  std::printf(" x=%d y=%d mode=%u counter=%u taken=%u game=%u layer=%d colour=%04x timer=%u companions=%u effects=%u"
              " text=%u\n",
              S16(p + kObjX + 2), S16(p + kObjY + 2), unsigned(rd8(p + 44)), unsigned(rd8(p + 19)),
              unsigned(rd8(cedar_wram(kWrFlyerTaken))), unsigned(cedar_game_state), S16(cedar_wram(kWrTriggerLayerY)),
              unsigned(rd16(cedar_image_addr(kCedarPaletteMemory + 2))), unsigned(rd16(cedar_wram(kWrStageTimer))),
              CountB(kCompanionType), CountB(kHitEffectType), unsigned(rd8(cedar_wram(kWrFlyerText)) & 1));
}

// Writes the same bytes, +44 and +17, that the shots line prints as mode and form.
void cedar_driven_shot_mode(int mode, int form) {
  const uint32_t p = cedar_player();
  wr8(p + 44, uint32_t(mode));
  wr8(p + 17, uint32_t(form));
  // A long run of presses at one place outlasts the stage timer.
  wr16(cedar_wram(kWrStageTimer), 99);
}

void cedar_driven_print_shots(int frame) {
  std::printf("shots %d", frame);
  unsigned bursts = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
    // Pool F's records lie at a fixed stride, so record k's address is worked out here.
    const uint32_t o = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    if (rd8(o + kObjState) == 0) continue;
    // Counted ahead of the filter below, so a burst counts even when its family or collide bit
    // keeps it off the list.
    bursts += rd32(o + kObjFrames) == Addr(cedar_hit_fx::cedar_frames_hit_effect);
    const unsigned family = rd8(o + obj_family);
    // Families 1 to 7 and 13 pass, and only with collide bit 1 set: collide 3 with family 13 is
    // listed, collide 1 or family 8 is not.
    if (!(rd8(o + kObjCollide) & 2) || family == 0 || (family > 7 && family != 13)) continue;
    std::printf(" %u:%u:%u@%d,%d", family, unsigned(rd8(o + obj_dir)), unsigned(rd8(o + obj_serial)), S16(o + kObjX + 2),
                S16(o + kObjY + 2));
  }
  const uint32_t p = cedar_player();
  std::printf(" bank=%d x=%d mode=%u form=%u effects=%u bursts=%u counters=", int(cedar_banks.b_request[0]), S16(p + kObjX + 2), unsigned(rd8(p + 44)),
              unsigned(rd8(p + 17)), CountB(kHitEffectType), bursts);
  // Family 1 reads 0x992 and family 7 reads 0x998; family 13, though listed above, has no counter
  // in this row.
  for (uint32_t family = 1; family <= 7; ++family) std::printf("%u", unsigned(rd8(cedar_wram(kWrShotFamilies + family - 1))));
  std::printf("\n");
}
