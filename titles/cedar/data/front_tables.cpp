// The front end's tables the program has, entered as given (their numbers
// are tested in tests/front_tables_test.cpp).
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "titles/cedar/data/front_data.h"

// ---- The title sequence --------------------------------------------------------------------

const uint16_t cedar_sequence_durations[kCedarSequenceScreens] = {236, 266, 126, 311, 340, 249, 410,
                                                                    133, 450, 690, 162, 144, 211};

// Packs one start into six bytes: x and y low byte first, then stage and area in a byte each.
// S(3455, 368, 1, 0) gives 127, 13, 112, 1, 1, 0, since 3455 is 13 * 256 + 127 and 368 is 256 +
// 112.
#define S(x, y, stage, area) uint8_t((x) & 255), uint8_t((x) >> 8), uint8_t((y) & 255), uint8_t((y) >> 8), stage, area
const uint8_t cedar_sequence_starts[kCedarSequenceScreens * 6] = {
    S(192, 72, 0, 0),   S(192, 88, 1, 0),    S(3455, 368, 1, 0), S(5335, 384, 1, 1), S(192, 88, 3, 0),
    S(5067, 88, 0, 1),  S(6324, 328, 1, 1),  S(4416, 1680, 3, 1), S(3595, 128, 5, 1), S(3284, 1632, 7, 1),
    S(268, 72, 9, 0),   S(192, 584, 10, 0),  S(902, 112, 0, 0),
};
#undef S

// Each pair equals the stage and area of the same screen's start, except the twelfth, which starts
// in stage 10, area 0 but takes the pair {12, 1}.
const uint8_t cedar_sequence_gamma[kCedarSequenceScreens][2] = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {3, 0}, {0, 1}, {1, 1},
                                                                 {3, 1}, {5, 1}, {7, 1}, {9, 0}, {12, 1}, {0, 0}};

const int16_t cedar_sequence_screen_table[kCedarSequenceScreens][6] = {
    {1, 0, 4991, 0, 0, 128},        {1, 0, 6144, 4095, 0, 82},      {1, 0, 6144, 4095, 256, 82},
    {1, 0, 6144, 256, 256, 82},     {1, 0, 0, 1536, 0, 128},        {1, 0, 4991, 4095, 0, 128},
    {1, 3792, 6144, 256, 256, 82},  {1, 1920, 4224, 1536, 1536, 128}, {2, 2688, 3856, 0, 0, 128},
    {4, 2400, 3296, 1552, 1552, 82}, {0, 0, 384, 0, 0, 128},        {0, 0, 0, 256, 256, 0},
    {1, 0, 4991, 0, 0, 128},
};

// The second list's x is the start's x less 192 on every screen (3455 gives 3263), so a moved
// start needs its entry here moved too. The third list's x is half of that, rounded down, except
// on screens 7 to 9, which have their own values.
const int16_t cedar_sequence_layer_pos[3][kCedarSequenceScreens][2] = {
    {{0, 256}, {0, 256}, {0, 256}, {918, 256}, {0, 0}, {0, 256}, {1908, 256}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 256},
     {0, 256}},
    {{0, 0}, {0, 0}, {3263, 256}, {5143, 256}, {0, 0}, {4875, 0}, {6132, 256}, {4224, 1536}, {3403, 0}, {3092, 1552},
     {76, 0}, {0, 256}, {710, 0}},
    {{0, 0}, {0, 0}, {1631, 128}, {2571, 128}, {0, 0}, {2437, 2}, {3026, 135}, {2303, 768}, {1867, 160}, {1546, 776},
     {38, 0}, {0, 256}, {355, 0}},
};

// The count decides how many palettes are meant: unused places hold 0, which is also a real
// palette number, as row 12 shows with its count of 1.
const CedarSequenceFade cedar_sequence_fades[kCedarSequenceScreens] = {
    {0, 6, {17, 15, 7, 0, 23, 3}, true, false},  // 1
    {0, 5, {17, 15, 7, 0, 21}, true, false},     // 2
    {0, 6, {17, 15, 7, 0, 21, 5}, true, false},  // 3
    {1, 5, {17, 15, 7, 22, 0}, true, false},     // 4
    {0, 5, {17, 15, 7, 12, 0}, true, false},     // 5
    {2, 4, {17, 15, 7, 0}, true, false},         // 6
    {1, 4, {17, 15, 7, 0}, true, false},         // 7
    {0, 4, {17, 15, 7, 0}, true, false},         // 8
    {0, 4, {17, 15, 7, 0}, false, false},        // 9
    {0, 4, {17, 15, 7, 0}, true, false},         // 10
    {0, 4, {17, 15, 7, 0}, false, true},         // 11
    {0, 1, {0}, true, false},                    // 12
    {0, 5, {2, 3, 7, 4, 0}, true, false},        // 13
};

// ---- The palette task -----------------------------------------------------------------------

namespace {

// An intro of (duration, set) pairs, then the loop (8, 10) ... (8, 25) ...
// (8, 11) and a jump to the loop's first entry.
template <std::size_t N>
constexpr std::array<uint8_t, N> CycleScript(std::initializer_list<std::pair<uint8_t, uint8_t>> intro, uint8_t palette) {
  // N must be three bytes for each intro pair, plus 90 for the loop's 30 entries and 3 for the
  // jump: ten pairs need 123, six need 111.
  std::array<uint8_t, N> s{};
  size_t at = 0;
  auto put = [&](uint8_t d, uint8_t set) {
    s[at++] = d;
    s[at++] = set;
    s[at++] = palette;
  };
  for (const auto& e : intro) put(e.first, e.second);
  // The jump's target is a byte offset, not an entry number: 30 after ten intro pairs, 18 after
  // six.
  const uint8_t loop = uint8_t(at);
  // Sets 10 and 25 appear once a pass, so neither end is held twice when the jump leads from set
  // 11 back to 10. A pass lasts 30 * 8 = 240.
  for (uint8_t set = 10; set <= 25; ++set) put(8, set);
  for (uint8_t set = 24; set >= 11; --set) put(8, set);
  // The jump needs two bytes; the closing 0 fills it up to an entry's three.
  s[at++] = 0x80;
  s[at++] = loop;
  s[at++] = 0;
  return s;
}

}  // namespace

const std::array<uint8_t, 123> cedar_title_cycle_script_a =
    CycleScript<123>({{10, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {5, 5}, {5, 6}, {5, 7}, {20, 8}, {5, 9}}, 3);
const std::array<uint8_t, 123> cedar_title_cycle_script_b =
    CycleScript<123>({{10, 0}, {6, 1}, {6, 2}, {6, 3}, {20, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}}, 4);
// This intro stops at set 5, so the loop's set 10 follows it directly. It lasts 61, against 74 and
// 73 for the other two scripts.
const std::array<uint8_t, 111> cedar_title_cycle_script_c =
    CycleScript<111>({{10, 0}, {6, 1}, {6, 2}, {6, 3}, {25, 4}, {8, 5}}, 5);

// Falls and rises in steps of 16; 128 stands twice in the middle, and 240 twice where the table
// wraps.
const uint8_t cedar_title_pulse_values[16] = {240, 224, 208, 192, 176, 160, 144, 128,
                                              128, 144, 160, 176, 192, 208, 224, 240};

// ---- Game over, ranking and the name entry -----------------------------------------------------

const uint16_t cedar_rank_row_offsets[5] = {0x0D64, 0x0D5C, 0x0D54, 0x0D4C, 0x0D44};

// The order fixes each character's index. 0x083E stands at both 44 and 46, so a code does not
// always lead back to one index.
const uint16_t cedar_name_charset[50] = {
    0x0841, 0x0842, 0x0843, 0x0844, 0x0845, 0x0846, 0x0847, 0x0848, 0x0849, 0x084A,
    0x084B, 0x084C, 0x084D, 0x084E, 0x084F, 0x0850, 0x0851, 0x0852, 0x0853, 0x0854,
    0x0855, 0x0856, 0x0857, 0x0858, 0x0859, 0x085A, 0x082E, 0x082C, 0x0827, 0x082D,
    0x0830, 0x0831, 0x0832, 0x0833, 0x0834, 0x0835, 0x0836, 0x0837, 0x0838, 0x0839,
    0x0821, 0x087E, 0x087F, 0x083D, 0x083E, 0x083F, 0x083E, 0x081D, 0x081E, 0x081F,
};

// ---- The title and attract loop ---------------------------------------------------------------

const uint8_t cedar_demo_stage_table[4] = {0, 16, 1, 3};

// ---- The opening story ---------------------------------------------------------------------------

const uint16_t cedar_story_glow_colours[3] = {0x0F00, 0x0B00, 0x0800};
const int16_t cedar_story_positions[6][2] = {{480, 0}, {608, 0}, {720, 0}, {608, 0}, {480, 0}, {720, 0}};
