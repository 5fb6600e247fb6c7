// Task 5, the palette task: the layer fade of groups 1-3 (effect 4) and
// the title logo's colours (effect 6): three colour-cycle animators and
// the pulse of palette 3.
#include "titles/cedar/cedar.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"

namespace {

// Reads the effect word once, runs the routine it selects and then leaves through cedar_task_exit.
// The layer fade passes a signed step in d0 down through the groups to single palettes; finished
// palettes are noted in bit masks, whose sum tells the fade's loops when to stop. The title cycle
// does not return: once a frame it runs three script-driven animators and the pulse, which keep
// their state in 16-byte records of work RAM.
CedarCpuState& C() { return cedar_cpu; }
uint32_t W(uint32_t at) { return cedar_wram(at); }

// The fade masks' 32-bit words, two halves low first, two bytes apart.
uint32_t Mask(uint32_t group) { return W(kWrFadeMasks + 2 * group); }
// Fade masks overlap: the high half of one group's mask is the low half of the next group's, so
// writing one changes half of its neighbour.
uint32_t Get32(uint32_t at) { return rd16(at) | rd16(at + 2) << 16; }
void Put32(uint32_t at, uint32_t v) {
  wr16(at, v & 0xffff);
  wr16(at + 2, v >> 16);
}

// Animator records (16 bytes).
enum : uint32_t { kCurrent = 1, kNext = 3, kScript = 4, kState = 8, kSet = 9, kDest = 10, kCount = 11 };
constexpr uint32_t kRecordA = 55724, kRecordB = 55740, kRecordC = 55756, kRecordD = 55772;

void Cycle(uint32_t record, const uint8_t* script, const CedarCycleSets& sets) {
  CedarCpuState& c = C();
  const uint32_t r = W(record);
  const auto copy = [&] {
    c.a1 = r;
    c.a0 = Addr(&sets);
    c.d0 = cedar_image_addr(cedar_palette_group(3));
    set_w(c.d1, 15);
    cedar_palcycle_copy();
  };
  // Both helpers load a0 and a1 afresh because a0 means the colour sets to one routine and the
  // script position to the other.
  const auto step = [&] {
    c.a1 = r;
    c.a0 = Get32(r + kScript);
    cedar_palcycle_script_step();
  };
  // State 0 marks an unused record: the script is attached and stepped once before the first copy,
  // so that copy already has an entry to work from.
  if (rd8(r + kState) == 0) {
    Put32(r + kScript, Addr(script));
    wr8(r + kCount, 0);
    wr8(r + kNext, 0);
    step();
    wr8(r + kState, 1);
  }
  copy();
  step();
}

}  // namespace

void cedar_pal_task() {
  C().a7 = W(kStackPalette);
  switch (rd16(W(kWrPalEffect))) {
    case 4: cedar_pal_task_layer_fade(); break;
    case 6: cedar_pal_task_title_cycle(); break;
    default: break;
  }
  cedar_task_exit();
}

void cedar_pal_fade_palette(uint32_t palette, uint32_t mask, int p, int16_t step) {
  // The first colour's level, its top four bits, decides for the whole palette; the other fifteen
  // are stepped untested, so a palette needs one common level. A rising step is added before the
  // test: 0xF000 + 0x1000 wraps to 0, which means that full level was already reached.
  uint16_t v = uint16_t(rd16(palette));
  if (step > 0) v = uint16_t(v + step);
  // Palette 0 has bit 31 and palette 31 has bit 0. Fading out sets the bit at level 0, fading in
  // clears it at level 15.
  const uint32_t bit = 1u << (31 - p);
  if ((v >> 12) != 0) {
    for (uint32_t i = 0; i < 16; ++i) wr16(palette + 2 * i, uint16_t(rd16(palette + 2 * i) + step));
    return;
  }
  const uint32_t m = Get32(mask);
  Put32(mask, step < 0 ? (m | bit) : (m & ~bit));
}

void cedar_pal_fade_group(uint32_t group, uint32_t mask, int16_t step) {
  for (int p = 0; p < 32; ++p) cedar_pal_fade_palette(cedar_image_addr(cedar_palette(int(group), p)), mask, p, step);
  // Three full masks add up, modulo 2^32, to 3 * 0xffffffff = 0xfffffffd, the value that ends the
  // fade-out.
  Put32(W(kWrFadeSum), Get32(W(kWrFadeSum)) + Get32(mask));
}

void cedar_pal_fade_groups123() {
  const int16_t step = int16_t(C().d0);
  for (uint32_t g = 1; g <= 3; ++g) cedar_pal_fade_group(g, Mask(g), step);
}

void cedar_pal_task_layer_fade() {
  CedarCpuState& c = C();
  const auto clear_masks = [] {
    for (uint32_t g = 1; g <= 3; ++g) wr16(Mask(g), 0);
  };
  const auto groups = [&c](int16_t step) {
    Put32(W(kWrFadeSum), 0);
    set_w(c.d0, uint16_t(step));
    cedar_pal_fade_groups123();
  };
  clear_masks();
  do {
    cedar_front_sleep(5);
    groups(-0x1000);
  } while (Get32(W(kWrFadeSum)) != 0xfffffffdu);
  // The planes are cleared between the two fades, while groups 1-3 stand at level 0.
  cedar_clear_plane2();
  cedar_clear_plane3();
  cedar_front_sleep(1);
  wr16(W(kWrLayerControl), 0x0B4E);
  // The fade-in's end waits for the word after group 3's mask too, which
  // the fade-out left with every bit set.
  clear_masks();
  do {
    groups(0x1000);
    cedar_front_sleep(5);
  } while (Get32(W(kWrFadeSum)) != 0);
}

void cedar_pal_task_title_cycle() {
  for (uint32_t i = 0; i < 128; ++i) wr8(W(kWrCycleWork + i), 0);
  cedar_front_sleep(20);
  for (;;) {
    const CedarRoutine animators[4] = {cedar_title_cycle_run_a, cedar_title_cycle_run_b, cedar_title_cycle_run_c,
                                       cedar_title_pulse_run};
    for (CedarRoutine a : animators) a();
    cedar_front_sleep(1);
  }
}

void cedar_title_cycle_run_a() { Cycle(kRecordA, cedar_title_cycle_script_a.data(), cedar_title_cycle_sets_a); }
void cedar_title_cycle_run_b() { Cycle(kRecordB, cedar_title_cycle_script_b.data(), cedar_title_cycle_sets_b); }
void cedar_title_cycle_run_c() { Cycle(kRecordC, cedar_title_cycle_script_c.data(), cedar_title_cycle_sets_c); }

void cedar_title_pulse_run() {
  const uint32_t r = W(kRecordD);
  switch (rd8(r + kState)) {
    case 0:
      wr8(r + kCount, 60);
      wr8(r + kSet, 0);
      wr8(r + kDest, 240);
      wr8(r + kState, 1);
      return;
    case 1:
      wr8(r + kCount, rd8(r + kCount) - 1u);
      if (rd8(r + kCount) == 0) wr8(r + kState, 2);
      return;
    default: {
      // The countdown starts from 0 and wraps: the first change comes on
      // the 256th frame.
      wr8(r + kCount, rd8(r + kCount) - 1u);
      if (rd8(r + kCount) == 0) {
        // The index moves before the lookup, so entry 1 is the first used and entry 0 follows
        // entry 15. At six frames an entry, a round takes 96 frames.
        wr8(r + kSet, (rd8(r + kSet) + 1u) & 15);
        wr8(r + kDest, cedar_title_pulse_values[rd8(r + kSet)]);
        wr8(r + kCount, 6);
      }
      const uint32_t palette = cedar_image_addr(cedar_palette(3, 3));
      for (uint32_t i : {1u, 2u, 7u}) {
        const uint32_t at = palette + 2 * i;
        // Replaces the byte's upper four bits and keeps the lower four: 0x03 with 240 gives 0xF3.
        // Table values must leave their low four bits clear, since they are ORed in.
        wr8(at, (rd8(at) & 0x0f) | rd8(r + kDest));
      }
      return;
    }
  }
}
