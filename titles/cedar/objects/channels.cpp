/*
 * Serves pseudo-random bytes and copies object records through the emulated registers. The channel
 * entries share one helper, and the fixed-size copies load d0 with a longword count less one
 * before entering the general copy loop.
 */
#include "titles/cedar/objects/channels.h"

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"

namespace {

// The title sequence's flag: its byte.
constexpr uint32_t kWrTitleSequence = kWrSetupAnywhere;

void Channel(uint32_t n) {
  if (rd8(cedar_wram(kWrTitleSequence)) != 0) {
    cedar_rand_next_keep_d1();
    return;
  }
  const uint32_t counter = cedar_wram(kWrRandom + n);
  set_b(cedar_cpu.d0, rd8(counter));
  // The byte wraps, so 254 is followed by 1; 3 shares no factor with 256, which is why no value is
  // skipped.
  wr8(counter, rd8(counter) + 3u);
}

void CopyLongs(uint32_t count_less_1) {
  set_w(cedar_cpu.d0, count_less_1);
  cedar_copy_longs();
}

}  // namespace

void cedar_rand_chan0() { Channel(0); }
void cedar_rand_chan1() { Channel(1); }
void cedar_rand_chan2() { Channel(2); }
void cedar_rand_chan3() { Channel(3); }
void cedar_rand_chan4() { Channel(4); }
void cedar_rand_chan5() { Channel(5); }
void cedar_rand_chan6() { Channel(6); }
void cedar_rand_chan7() { Channel(7); }

void cedar_rand_next_keep_d1() {
  const uint32_t d1 = cedar_cpu.d1;
  cedar_rand_next();
  set_w(cedar_cpu.d1, d1);
}

void cedar_copy_longs() {
  CedarCpuState& c = cedar_cpu;
  // Masking comes before the increment: 15 copies 16 longwords, and 0xffff copies 65536, so no
  // count means "nothing".
  const uint32_t n = (c.d0 & 0xffff) + 1;
  for (uint32_t i = 0; i < 4 * n; i += 4) wr32(c.a0 + i, rd32(c.a1 + i));
  set_w(c.d0, 0xffff);
}

void cedar_copy_obj64() { CopyLongs(15); }
void cedar_copy_obj96() { CopyLongs(23); }
