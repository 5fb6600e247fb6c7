// The wave schedulers' record lists, as the game's tables summarise them
// (kinds, sub-kinds, positions, waits, triggers and gates); where they leave
// a value open (a kind 34 or kind 32 sub-kind, a y in a column) the value is
// a placeholder of ours. Every record creates a small enemy (list C).
#include "titles/alder/effects/wave_lists.h"

#include "titles/alder/board/image_layout.h"

namespace {

// The kind goes in the high byte and the sub-kind in the low one, which UseRecord takes apart
// again: kind 40, sub-kind 2 gives 0x2802. Condition stays 0, so the players in play never gate
// these records, and a level of 0 passes at every difficulty.
constexpr WaveRecord C(int16_t x, int16_t y, uint8_t kind, uint8_t sub_kind, uint8_t level = 0, uint8_t p3d = 0,
                       int16_t p4e = 0) {
  return WaveRecord{x, y, alder::kListCodeC, 0, uint16_t(kind << 8 | sub_kind), level, p3d, p4e};
}

// N has to cover each Add plus the closing entry. The lists are built at compile time, so one
// entry too many stops the build, while spare entries stay outside n.
template <uint32_t N>
struct List {
  WaveEntry e[N]{};
  uint32_t n = 0;
  constexpr void Add(uint16_t word, WaveRecord r) { e[n++] = WaveEntry{word, r}; }
  constexpr void Close(uint16_t word) { e[n++] = WaveEntry{word, WaveRecord{}}; }
};

// ---- Timed lists (kind 74) --------------------------------------------------------------------------

constexpr auto kTimed0 = [] {
  // A word is the wait before its own record. One round lasts 8 * 300 + 360 = 2760 unpaused
  // frames, then the first wait is loaded again.
  List<10> l;
  for (int i = 0; i < 8; ++i) l.Add(300, C(448, i % 2 ? 144 : 112, 40, i < 6 ? 2 : 1));
  l.Add(360, C(448, 128, 34, 0));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed1 = [] {
  List<9> l;
  constexpr uint8_t kSubKinds[4] = {2, 2, 2, 1};
  for (int i = 0; i < 4; ++i) {
    l.Add(180, C(448, 64, 40, kSubKinds[i]));
    l.Add(10, C(448, 192, 40, kSubKinds[i]));
  }
  // This closing word makes the scheduler free itself, so the four pairs come once, over 4 * (180
  // + 10) = 760 frames.
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTimed2 = [] {
  List<11> l;
  for (int i = 0; i < 10; ++i) {
    // The long wait opens each group of five, at i = 0 and i = 5, and a round takes 2 * (240 + 4 *
    // 20) = 640 frames.
    const uint16_t wait = i % 5 == 0 ? 240 : 20;
    l.Add(wait, C(i < 5 ? 448 : 472, i % 2 ? 52 : 48, 17, i < 5 ? 2 : 0, 0, 0, 1));
  }
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed3 = [] {
  List<3> l;
  l.Add(300, C(448, 24, 32, 0));
  l.Add(300, C(448, 152, 32, 0));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed4 = [] {
  List<7> l;
  for (int i = 0; i < 6; ++i) l.Add(i == 0 ? 200 : 20, C(72, 48, 17, i < 5 ? 5 : 4, 0, 0, 1));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed5 = [] {
  List<6> l;
  constexpr uint16_t kWaits[5] = {120, 240, 240, 240, 480};
  for (uint16_t wait : kWaits) l.Add(wait, C(448, 48, 40, 0, 0, 1, 1));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed6 = [] {
  List<8> l;
  l.Add(100, C(64, 192, 35, 1, 0, 1, 1));
  for (int i = 0; i < 6; ++i) l.Add(200, C(48, 248, 32, 3, 0, 1, 1));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed7 = [] {
  List<13> l;
  for (int i = 0; i < 6; ++i) l.Add(i == 0 ? 200 : 20, C(72, 48, 17, 5));
  for (int i = 0; i < 6; ++i) l.Add(200, C(48, i % 2 ? 24 : 16, 32, 2));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed8 = [] {
  List<17> l;
  // y runs on through all three loops, one less for each record: 48 to 44, then 43 to 39, then 38
  // to 33. Adding or dropping a record shifts every later one.
  int16_t y = 48;
  for (int i = 0; i < 5; ++i) l.Add(i == 0 ? 240 : 20, C(448, y--, 17, 2));
  for (int i = 0; i < 5; ++i) l.Add(i == 0 ? 240 : 20, C(472, y--, 17, 0));
  for (int i = 0; i < 6; ++i) l.Add(i == 0 ? 240 : 20, C(72, y--, 17, i < 5 ? 5 : 4));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed9 = [] {
  List<4> l;
  // Below level 8 these records create nothing, but their waits still run, so the round keeps its
  // 220 frames.
  l.Add(200, C(80, 1, 43, 0, 8));
  l.Add(10, C(336, 1, 43, 0, 8));
  l.Add(10, C(384, 1, 43, 0, 8));
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed10 = [] {
  List<21> l;
  for (int i = 0; i < 10; ++i) {
    const bool high = i % 2 == 0;
    // Each pair comes one frame apart with heights that add up to 256, 56 with 200 or 32 with 224.
    l.Add(i == 0 || i == 5 ? 500 : 20, C(448, high ? 56 : 32, 42, 0, 8));
    l.Add(1, C(448, high ? 200 : 224, 42, 1, 8));
  }
  l.Close(kWaveRestart);
  return l;
}();

constexpr auto kTimed11 = [] {
  List<15> l;
  // The second four positions fall to the right of the first four, 48 pixels on from each: 80 and
  // 128, 176 and 224.
  constexpr int16_t kX[8] = {80, 176, 288, 384, 128, 224, 336, 432};
  for (int i = 0; i < 8; ++i) l.Add(i == 0 ? 320 : 20, C(kX[i], 1, 43, 0, 6, 1));
  // The gate here is level 4 against 6 above, so at levels 4 and 5 only these six appear, after
  // the waits of the first eight have run out.
  for (int i = 0; i < 6; ++i) l.Add(20, C(int16_t(80 + 24 * i), int16_t(241 + i % 5), 57, 5, 4, 1));
  l.Close(kWaveRestart);
  return l;
}();

// ---- Triggered lists (kind 75) ---------------------------------------------------------------------

constexpr auto kTriggered0 = [] {
  List<10> l;
  constexpr uint16_t kTriggers[8] = {5136, 5184, 5248, 5312, 5376, 5440, 5504, 5568};
  // The reader stops at the first record that is not due, so a word out of order would hold back
  // everything behind it.
  for (int i = 0; i < 8; ++i) l.Add(kTriggers[i], C(448, i % 2 ? 144 : 112, 40, i < 6 ? 2 : 1));
  l.Add(5616, C(448, 144, 37, 1));
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered1 = [] {
  List<10> l;
  // Equal words make all eight due together, and the reader's loop uses them in one run, as far as
  // slots allow.
  for (int i = 0; i < 8; ++i) l.Add(288, C(256, i % 2 ? 144 : 112, 17, i < 6 ? 2 : 1));
  l.Add(576, C(256, 144, 37, 1));
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered2 = [] {
  List<25> l;
  auto column = [&l](uint16_t first, int16_t x, uint8_t sub_kind, int16_t y) {
    // Odd places need level 14, so below it a column from y 192 has only 192, 128 and 64. At level
    // 14 the gaps at 160, 96 and 32 fill in.
    for (int i = 0; i < 6; ++i) l.Add(uint16_t(first + i), C(x, int16_t(y - 32 * i), 42, sub_kind, i % 2 ? 14 : 0, 1));
  };
  column(5248, 448, 2, 192);
  column(5312, 64, 5, 200);
  column(5440, 448, 2, 192);
  column(5504, 64, 5, 184);
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered3 = [] {
  List<3> l;
  l.Add(7712, C(448, 64, 35, 0, 0, 2));
  l.Add(7904, C(64, 192, 35, 1, 0, 2));
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered4 = [] {
  List<11> l;
  for (int i = 0; i < 5; ++i) l.Add(uint16_t(40800 + i), C(64, int16_t(16 + 48 * i), 11, 3, 0, 1));
  // These five are not looked at until the first five have been used, whatever their words are.
  for (int i = 0; i < 5; ++i) l.Add(uint16_t(8064 + i), C(448, int16_t(32 + 48 * i), 11, 2, 0, 1));
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered5 = [] {
  List<11> l;
  for (int i = 0; i < 7; ++i) {
    const bool right = i % 2 == 0;
    const uint16_t trigger = uint16_t(7704 + 32 * i);
    const int16_t y = int16_t(120 + 16 * (i % 3));
    l.Add(trigger, C(right ? 448 : 64, y, 44, right ? 0 : 2, 0, 2));
    // The extra record repeats its neighbour's trigger, so from level 12 both come in the same
    // run: for i = 1, trigger 7736 at y 136 and 152.
    if (i % 2 == 1) l.Add(trigger, C(right ? 448 : 64, int16_t(y + 16), 44, right ? 0 : 2, 12, 2));
  }
  l.Close(kWaveEnd);
  return l;
}();

constexpr auto kTriggered6 = [] {
  List<2> l;
  l.Add(2928, C(448, 64, 17, 1));
  l.Close(kWaveEnd);
  return l;
}();

// The result points into l, so l must be a list with static storage, and taking it by value would
// leave the pointer dangling.
template <typename L>
constexpr WaveList Of(const L& l) {
  return WaveList{l.e, l.n};
}

}  // namespace

// The place in this table is the scheduler's sub-kind, so reordering it changes which waves
// existing objects run. The last list also serves sub-kinds 11 to 13.
const WaveList alder_timed_wave_lists[kTimedWaveLists] = {Of(kTimed0), Of(kTimed1), Of(kTimed2),  Of(kTimed3),
                                                          Of(kTimed4), Of(kTimed5), Of(kTimed6),  Of(kTimed7),
                                                          Of(kTimed8), Of(kTimed9), Of(kTimed10), Of(kTimed11)};
const WaveList alder_triggered_wave_lists[kTriggeredWaveLists] = {Of(kTriggered0), Of(kTriggered1), Of(kTriggered2),
                                                                  Of(kTriggered3), Of(kTriggered4), Of(kTriggered5),
                                                                  Of(kTriggered6)};
// The schedulers read through these pointers. A replacement needs the full number of lists, each
// with at least its closing entry, because EntryAt falls back on entry count - 1.
const WaveList* alder_timed_waves = alder_timed_wave_lists;
const WaveList* alder_triggered_waves = alder_triggered_wave_lists;
