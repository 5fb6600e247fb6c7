// The players' craft's data: the speed classes and bank intervals, the
// step tables of the wings and of the phases, the stage change's ground
// positions and the shot patterns as the game's tables give them; the
// shots' explosion, the special attack's lists, the weapon names and the
// entry's texts are placeholder data of ours (data/README.md).
#include "titles/sequoia/data/craft_data.h"

#include <array>

#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/data/program_data.h"

namespace {

using sequoia_text::Record;

// ---- Speed classes -------------------------------------------------------------------------

// A class as its rows give it: right/left dx, down dy, up dy, the diagonal
// down's dx and dy, the diagonal up's; each on odd frames, then even ones.
struct SpeedClass {
  // Only rightward moves are stored for the side and diagonal rows; Half negates dx for the left.
  // The down rows carry their own minus, since y grows up the screen.
  int8_t side[2], down[2], up[2], down_dx[2], down_dy[2], up_dx[2], up_dy[2];
};
// Different odd and even values give half-pixel speeds: class 1 moves 2 and then 3 pixels to the
// side, 2.5 a frame on average.
constexpr SpeedClass kClasses[kSequoiaSpeedClasses] = {
    {{2, 2}, {-3, -3}, {2, 2}, {2, 2}, {-2, -2}, {1, 2}, {1, 2}},
    {{2, 3}, {-3, -4}, {2, 3}, {2, 3}, {-2, -3}, {2, 2}, {2, 2}},
    {{3, 3}, {-4, -4}, {3, 3}, {3, 3}, {-3, -3}, {2, 3}, {2, 3}},
    {{5, 5}, {-5, -5}, {4, 4}, {3, 4}, {-3, -4}, {3, 4}, {3, 4}},
    {{6, 6}, {-6, -6}, {5, 5}, {4, 5}, {-4, -5}, {4, 4}, {4, 4}},
    {{7, 7}, {-7, -7}, {6, 6}, {5, 6}, {-5, -6}, {5, 5}, {5, 5}},
};

// The 16 nibbles of one half: bit 0 right, 1 left, 2 down, 3 up; both ways
// of an axis at once (3, 7, 11-15) stand still with the bank level.
constexpr std::array<SequoiaSpeedEntry, 16> Half(const SpeedClass& c, int h) {
  std::array<SequoiaSpeedEntry, 16> e{};
  // Filling every entry first with no move and the level bank 2 covers nibble 0 and the
  // contradictory nibbles, so only the eight real directions need setting below.
  for (auto& x : e) x = {0, 0, 2};
  // Banks run from 0, full left, through 2, level, to 4, full right. The diagonals take 1 and 3,
  // so moving up or down as well halves the lean.
  e[1] = {c.side[h], 0, 4};
  // The minus promotes the value to int, and braces refuse to narrow that back to int8_t without
  // the cast.
  e[2] = {int8_t(-c.side[h]), 0, 0};
  e[4] = {0, c.down[h], 2};
  e[5] = {c.down_dx[h], c.down_dy[h], 3};
  e[6] = {int8_t(-c.down_dx[h]), c.down_dy[h], 1};
  e[8] = {0, c.up[h], 2};
  e[9] = {c.up_dx[h], c.up_dy[h], 3};
  // Nibble 10 is left (2) plus up (8). For class 0 it gives {-1, 1} on odd frames and {-2, 2} on
  // even ones, 1.5 pixels a frame each way.
  e[10] = {int8_t(-c.up_dx[h]), c.up_dy[h], 1};
  return e;
}

// A struct around the plain array, because a function can't return an array, while the speeds
// field needs a pointer to [2][16] rows, which e decays to.
struct SpeedTable {
  SequoiaSpeedEntry e[kSequoiaSpeedClasses][2][16];
};
constexpr SpeedTable Speeds() {
  SpeedTable t{};
  for (int k = 0; k < kSequoiaSpeedClasses; ++k)
    for (int h = 0; h < 2; ++h) {
      // h is 0 for the odd frames' half and 1 for the even frames', the order
      // SequoiaCraftData::speeds promises its readers.
      const auto half = Half(kClasses[k], h);
      for (int n = 0; n < 16; ++n) t.e[k][h][n] = half[size_t(n)];
    }
  return t;
}
constexpr SpeedTable kSpeeds = Speeds();
constexpr uint8_t kBankIntervals[6] = {13, 11, 9, 7, 5, 3};

// ---- Step tables ---------------------------------------------------------------------------

constexpr SequoiaCraftStep kEnd = {255, 0, 0, 0};

// 22 frames in all. The moves stay 0 because this table is described to its reader as frames and
// code alone; the last real step shows code 0 for one frame.
constexpr SequoiaCraftStep kWingsShotOff[] = {{2, 0xA8, 0, 0}, {2, 0xA9, 0, 0}, {3, 0xAA, 0, 0}, {4, 0xAB, 0, 0},
                                              {4, 0xAC, 0, 0}, {3, 0xAD, 0, 0}, {2, 0xAE, 0, 0}, {1, 0xAF, 0, 0},
                                              {1, 0, 0, 0},    kEnd};
// Each wing moves away from the craft by its x step.
constexpr SequoiaCraftStep kWingLeft[] = {{40, 0x2C, 0, 1}, {32, 0x2C, -1, 1}, {16, 0x2B, -2, 1},
                                          {16, 0x2A, -3, 1}, {21, 0x2A, -4, 1}, kEnd};
// Mirrors kWingLeft: the same frames and y steps with x negated, and codes 0x2D and 0x2E in place
// of 0x2B and 0x2A. Over its 125 frames a wing moves 0 + 32 + 32 + 48 + 84 = 196 pixels sideways,
// so a change to one table belongs in the other too.
constexpr SequoiaCraftStep kWingRight[] = {{40, 0x2C, 0, 1}, {32, 0x2C, 1, 1}, {16, 0x2D, 2, 1},
                                           {16, 0x2E, 3, 1}, {21, 0x2E, 4, 1}, kEnd};

// 117 frames.
constexpr SequoiaCraftStep kShotDown[] = {
    {4, 0x50, 0, 0}, {4, 0x52, 0, 0}, {6, 0x54, 0, 0}, {6, 0x56, 0, 0}, {8, 0x60, 0, 0}, {8, 0x62, 0, 0},
    {8, 0x64, 0, 0}, {8, 0x66, 0, 0}, {8, 0x70, 0, 0}, {8, 0x72, 0, 0}, {8, 0x74, 0, 0}, {8, 0x76, 0, 0},
    {8, 0x80, 0, 0}, {8, 0x82, 0, 0}, {8, 0x84, 0, 0}, {8, 0x86, 0, 0}, {1, 0, 0, 0},    kEnd};

// 140 frames with no moves of their own: the climb shows in the codes alone, and the last 40
// frames use code 0.
constexpr SequoiaCraftStep kClimb[] = {{32, 0x24, 0, 0}, {16, 0x26, 0, 0}, {16, 0x28, 0, 0}, {10, 0xE0, 0, 0},
                                       {10, 0xE2, 0, 0}, {8, 0xE4, 0, 0},  {8, 0xE6, 0, 0},  {40, 0, 0, 0},
                                       kEnd};
// The rise slows from 3 pixels a frame to 1: 16 * 3 + 24 * 2 + 16 * 1 = 112 pixels up in 56
// frames.
constexpr SequoiaCraftStep kRise[] = {{16, 0xC0, 0, 3}, {8, 0xC3, 0, 2}, {8, 0xD0, 0, 2}, {8, 0xD3, 0, 2},
                                      {16, 0x24, 0, 1}, kEnd};

// n steps alternating (a, b) from a, so that the first and the last are a.
template <size_t N>
constexpr void Alternate(std::array<SequoiaCraftStep, N>& t, size_t& at, int n, SequoiaCraftStep a,
                         SequoiaCraftStep b) {
  // The caller's at is advanced by n, so the next step lands right after the run. An odd n is what
  // makes the run end on a: 15 gives 8 of a and 7 of b, so moves of 1 and 0 cover 8 pixels in 15
  // frames.
  for (int i = 0; i < n; ++i) t[at++] = i % 2 == 0 ? a : b;
}

// The size is 2 + 15 + 13 steps and the end mark. The table is built at compile time, so a step
// added without raising the size stops the build rather than writing past the array.
constexpr std::array<SequoiaCraftStep, 31> Somersault() {
  std::array<SequoiaCraftStep, 31> t{};
  size_t at = 0;
  t[at++] = {16, 0x24, 0, 1};
  t[at++] = {16, 0x02, 0, 1};
  // About half a pixel a frame, easing from the climb into the top of the loop. The y moves of the
  // whole table cancel, 40 up and 40 down, so the craft ends at the height it started from; keep
  // that balance when changing a step.
  Alternate(t, at, 15, {1, 0x04, 0, 1}, {1, 0x04, 0, 0});
  for (const SequoiaCraftStep s : {SequoiaCraftStep{4, 0x06, 0, 0}, SequoiaCraftStep{1, 0x0A, 0, 0},
                                   SequoiaCraftStep{1, 0x0A, 0, -1}, SequoiaCraftStep{1, 0x0A, 0, 0},
                                   SequoiaCraftStep{1, 0x0A, 0, -1}, SequoiaCraftStep{6, 0x0C, 0, -1},
                                   SequoiaCraftStep{16, 0x44, 0, -1}, SequoiaCraftStep{8, 0x0E, 0, -1},
                                   SequoiaCraftStep{8, 0x10, 0, -1}, SequoiaCraftStep{4, 0x12, 0, 0},
                                   SequoiaCraftStep{4, 0x46, 0, 0}, SequoiaCraftStep{4, 0x4E, 0, 0},
                                   SequoiaCraftStep{1, 0x24, 0, 0}})
    t[at++] = s;
  t[at++] = kEnd;
  return t;
}
constexpr auto kSomersault = Somersault();

// Ends on code 0x4A, the code kTakeoff opens with, so the sprite doesn't jump if one follows the
// other.
constexpr SequoiaCraftStep kTaxiPark[] = {{16, 0x40, 0, 0}, {16, 0x42, 0, 0}, {16, 0x48, 0, 0}, {16, 0x4A, 0, 0},
                                          kEnd};

// The size is 1 + 15 + 6 + 15 + 1 + 15 + 8 steps and the end mark, 517 frames in all. The moves
// add up to 15 pixels right and 24 up.
constexpr std::array<SequoiaCraftStep, 62> Takeoff() {
  std::array<SequoiaCraftStep, 62> t{};
  size_t at = 0;
  t[at++] = {200, 0x4A, 0, 0};
  // After 200 frames at rest the craft gathers speed: 8 pixels in these 15 frames, then one pixel
  // every frame from the next step on.
  Alternate(t, at, 15, {1, 0x4A, 0, 1}, {1, 0x4A, 0, 0});
  for (const SequoiaCraftStep s : {SequoiaCraftStep{32, 0x4A, 0, 1}, SequoiaCraftStep{8, 0x48, 0, 1},
                                   SequoiaCraftStep{8, 0x42, 0, 1}, SequoiaCraftStep{8, 0x40, 0, 1},
                                   SequoiaCraftStep{16, 0x24, 0, 1}, SequoiaCraftStep{8, 0x02, 0, 1}})
    t[at++] = s;
  // The only steps here with an x move: one pixel right on each of the 15 frames, while y moves on
  // every other one.
  Alternate(t, at, 15, {1, 0x04, 1, 1}, {1, 0x04, 1, 0});
  t[at++] = {8, 0x06, 0, 0};
  // The mirror of the run-up: 8 pixels back down in 15 frames, leading into the steady descent of
  // the steps below.
  Alternate(t, at, 15, {1, 0x0A, 0, -1}, {1, 0x0A, 0, 0});
  for (const SequoiaCraftStep s : {SequoiaCraftStep{16, 0x0C, 0, -1}, SequoiaCraftStep{96, 0x44, 0, -1},
                                   SequoiaCraftStep{8, 0x0E, 0, -1}, SequoiaCraftStep{8, 0x10, 0, 0},
                                   SequoiaCraftStep{8, 0x12, 0, 1}, SequoiaCraftStep{8, 0x46, 0, 1},
                                   SequoiaCraftStep{8, 0x4E, 0, 1}, SequoiaCraftStep{32, 0x24, 0, 1}})
    t[at++] = s;
  t[at++] = kEnd;
  return t;
}
constexpr auto kTakeoff = Takeoff();

// The four positions repeat, so entry 8 equals entry 0 and entry 9 equals entry 1.
constexpr uint16_t kStageStarts[10] = {0x1000, 0x6000, 0x7000, 0x8000, 0x1000,
                                       0x6000, 0x7000, 0x8000, 0x1000, 0x6000};

// ---- Shot patterns ---------------------------------------------------------------------------

// A shot's 14-byte record: code, attr, x and y offsets, x speed (signed), y
// speed, half width and height, the shot's bytes 10-14 (cycles to fly,
// cycles to wait, its kind, power, partner), and a spare byte.
struct Shot {
  uint8_t code, attr;
  // Signed, as a shot may start left of the craft's own x; Make stores it as a two's complement
  // byte, so -8 becomes 0xF8.
  int8_t x;
  uint8_t y;
  int8_t dx;
  uint8_t dy, w, h, fly, wait, kind, power;
};
template <size_t N>
struct Records {
  // Records lie end to end with no padding, so shot i starts at byte 14 * i and PATTERN can get
  // the count back from the size.
  uint8_t bytes[14 * N];
};
template <size_t N>
constexpr Records<N> Make(const Shot (&shots)[N]) {
  Records<N> r{};
  for (size_t i = 0; i < N; ++i) {
    const Shot& s = shots[i];
    // The order here is the record's layout. The last two bytes, the partner and the spare one,
    // start at 0.
    const uint8_t b[14] = {s.code,  s.attr,  uint8_t(s.x), s.y,    uint8_t(s.dx), s.dy, s.w,
                           s.h,     s.fly,   s.wait,      s.kind, s.power,       0,    0};
    for (size_t k = 0; k < 14; ++k) r.bytes[14 * i + k] = b[k];
  }
  return r;
}

constexpr auto kNormal = Make({Shot{0x3F, 9, 8, 8, 0, 8, 8, 8, 255, 0, 0, 1}});
constexpr auto kNormal1 = Make({Shot{0x94, 9, 0, 8, 0, 14, 8, 8, 255, 0, 1, 1}, Shot{0x94, 9, 15, 8, 0, 14, 8, 8, 255, 0, 1, 1}});
// The two shots sit 16 pixels either side of kNormal's x of 8.
constexpr auto kWide = Make({Shot{0x3F, 9, -8, 8, 0, 8, 8, 8, 255, 0, 0, 1}, Shot{0x3F, 9, 24, 8, 0, 8, 8, 8, 255, 0, 0, 1}});
constexpr auto kWide1 = Make({Shot{0x90, 9, -8, 8, 0, 14, 8, 8, 255, 0, 1, 1}, Shot{0x90, 9, 23, 8, 0, 14, 8, 8, 255, 0, 1, 1}});
// The x offsets run against the speeds: the shot flying left at 12 starts at x 12, the one flying
// right at 12 starts at x 4, so the paths cross just ahead of the craft. The waits 3, 2, 1, 2, 3
// send the middle shot, also the strongest, off first.
constexpr auto kSpread5 = Make({Shot{0x9B, 9, 12, 8, -12, 12, 12, 14, 12, 3, 2, 2}, Shot{0x9B, 9, 10, 8, -6, 13, 12, 14, 12, 2, 2, 2},
                                Shot{0x9A, 9, 8, 8, 0, 14, 12, 14, 12, 1, 2, 3}, Shot{0x9B, 9, 6, 8, 6, 13, 12, 14, 12, 2, 2, 2},
                                Shot{0x9B, 9, 4, 8, 12, 12, 12, 14, 12, 3, 2, 2}});
// The five shots of kSpread5 with a flatter, later one outside each end: dx 14 either way, dy 7
// and a wait of 4.
constexpr auto kSpread7 = Make({Shot{0x9B, 9, 14, 8, -14, 7, 12, 14, 12, 4, 2, 2}, Shot{0x9B, 9, 12, 8, -12, 12, 12, 14, 12, 3, 2, 2},
                                Shot{0x9B, 9, 10, 8, -6, 13, 12, 14, 12, 2, 2, 2}, Shot{0x9A, 9, 8, 8, 0, 14, 12, 14, 12, 1, 2, 3},
                                Shot{0x9B, 9, 6, 8, 6, 13, 12, 14, 12, 2, 2, 2}, Shot{0x9B, 9, 4, 8, 12, 12, 12, 14, 12, 3, 2, 2},
                                Shot{0x9B, 9, 2, 8, 14, 7, 12, 14, 12, 4, 2, 2}});
constexpr auto kThree = Make({Shot{0x92, 9, 8, 8, 0, 12, 8, 8, 255, 0, 3, 1}, Shot{0x91, 9, -8, 8, -6, 11, 8, 8, 255, 0, 3, 1},
                              Shot{0x93, 9, 24, 8, 6, 11, 8, 8, 255, 0, 3, 1}});
constexpr auto kHeavy1 = Make({Shot{0x95, 9, 8, 8, 0, 8, 14, 10, 255, 0, 4, 3}});
constexpr auto kHeavy2 = Make({Shot{0x95, 9, -8, 8, 0, 8, 14, 10, 255, 0, 4, 3}, Shot{0x95, 9, 24, 8, 0, 8, 14, 10, 255, 0, 4, 3}});

// The beams in their three colours: attr 9, 7 and 12, the 0x96 shot's power
// 3, 4 and 5.
template <uint8_t kAttr, uint8_t kPower>
constexpr auto Beam2() {
  // Both shots start at the same place with the same speed, and the longer wait makes the 0x9F
  // shot trail the 0x96 one. Its power stays 2 in every colour; only the leading shot gets
  // stronger.
  return Make({Shot{0x96, kAttr, 8, 8, 0, 16, 14, 8, 255, 1, 5, kPower}, Shot{0x9F, kAttr, 8, 8, 0, 16, 14, 8, 255, 2, 5, 2}});
}
template <uint8_t kAttr, uint8_t kPower>
constexpr auto Beam4() {
  // Two Beam2 pairs, 16 pixels either side of its x of 8, the right pair's records first.
  return Make({Shot{0x96, kAttr, 24, 8, 0, 16, 14, 8, 255, 1, 5, kPower}, Shot{0x9F, kAttr, 24, 8, 0, 16, 14, 8, 255, 2, 5, 2},
               Shot{0x96, kAttr, -8, 8, 0, 16, 14, 8, 255, 1, 5, kPower}, Shot{0x9F, kAttr, -8, 8, 0, 16, 14, 8, 255, 2, 5, 2}});
}
constexpr auto kBeam2 = Beam2<9, 3>(), kBeam2B = Beam2<7, 4>(), kBeam2C = Beam2<12, 5>();
constexpr auto kBeam4 = Beam4<9, 3>(), kBeam4B = Beam4<7, 4>(), kBeam4C = Beam4<12, 5>();

// The count comes from the bytes, so it can't drift from the shots listed: kSpread5 has 70 bytes,
// and 70 / 14 = 5.
#define PATTERN(r, paired) {r.bytes, uint8_t(sizeof r.bytes / 14), paired}
// Indexed by the kPattern enum, so the order must match it, with each beam colour's pair and four
// together. A new pattern needs its enum value, its row and kSequoiaPatterns changed at once.
constexpr SequoiaShotPattern kPatterns[kSequoiaPatterns] = {
    PATTERN(kNormal, false),  PATTERN(kNormal1, true), PATTERN(kWide, true),      PATTERN(kWide1, true),
    PATTERN(kSpread5, false), PATTERN(kSpread7, false), PATTERN(kThree, false),   PATTERN(kHeavy1, false),
    PATTERN(kHeavy2, false),  PATTERN(kBeam2, false),  PATTERN(kBeam4, false),    PATTERN(kBeam2B, false),
    PATTERN(kBeam4B, false),  PATTERN(kBeam2C, false), PATTERN(kBeam4C, false),
};
#undef PATTERN

// Wingless and winged values sit side by side. In the first row, limit 4 is marked, so the weapon
// fires at any count but 4 without wings, and below 7 with them. The third row's limit of 1 lets
// it fire only with no shot in flight. The three beam rows differ only in their patterns.
constexpr SequoiaFireRow kFire[kSequoiaFireRows] = {
    {8, {4, 7}, {true, false}, 0, {kPatternNormal, kPatternWide}, 2, 1, false},
    {64, {7, 7}, {false, false}, 8, {kPatternNormal1, kPatternWide1}, 1, 1, false},
    {0, {1, 1}, {false, false}, 0, {kPatternSpread5, kPatternSpread7}, 6, 2, false},
    {40, {7, 7}, {false, false}, 6, {kPatternThree, kPatternThree}, 6, 3, false},
    {32, {4, 7}, {true, false}, 0, {kPatternHeavy1, kPatternHeavy2}, 2, 4, false},
    {8, {8, 6}, {false, false}, 0, {kPatternBeam2, kPatternBeam4}, 16, 30, false},
    {8, {8, 6}, {false, false}, 0, {kPatternBeam2B, kPatternBeam4B}, 16, 30, false},
    {8, {8, 6}, {false, false}, 0, {kPatternBeam2C, kPatternBeam4C}, 16, 30, false},
};

// The shots' sparks as they burst.
constexpr uint8_t kExplosion[] = {2, 0x97, 2, 0x98, 3, 0x99, 255, 0};

// ---- The special attack's lists ----------------------------------------------------------------

// Sequence one: the ground shakes every 6 frames.
constexpr uint16_t kSpecialGround[] = {0x2C00, 0xFE00, 0x2C40, 0xFE00, 0x2C20, 0xFE00, 0x2C60, 0xFE00, 0xFF00};
// Sequence three: the clock and the ground flash between far places.
constexpr uint16_t kSpecialClock[] = {
    0xDB00, 0x2C00, 0xFE00, 0xFE00, 0xDB40, 0x2C40, 0xFE00, 0xFE00, 0xDB80, 0x2C80, 0xFE00, 0xFE00,
    0xDBC0, 0x2CC0, 0xFE00, 0xFE00, 0xDB00, 0x2C00, 0xFE00, 0xFE00, 0xDB40, 0x2C40, 0xFE00, 0xFE00,
    0xDB80, 0x2C80, 0xFE00, 0xFE00, 0xDBC0, 0x2CC0, 0xFE00, 0xFE00, 0xFF00, 0xFF00,
};

// ---- Texts ---------------------------------------------------------------------------------

constexpr uint16_t Cell(int cell) { return uint16_t(0xD040 + cell); }

// The weapon names (3 cells at cell 33 or 481, one cell lower in screen
// mode 1) and the weapon time's two cells after them.
#define NAMES(text)                                                                            \
  {{Record<3, 1>(Cell(33), 6, text), Record<3, 1>(Cell(481), 6, text)},                       \
   {Record<3, 1>(Cell(34), 6, text), Record<3, 1>(Cell(482), 6, text)}}
// Indexed by name, layout, then player, the reverse of the BY_PLAYER tables. A record is 5 header
// bytes and then its cells, hence 8 here. The weapon time's cells, 129 and 577, lie 96 past the
// names' 33 and 481, so moving a name means moving them too.
constexpr std::array<uint8_t, 8> kWeaponName[5][2][2] = {NAMES("TWN"), NAMES("SPR"), NAMES("3WY"), NAMES("HVY"),
                                                           NAMES("BEM")};
#undef NAMES

// By player (the second's 448 cells on) and layout (one cell lower in
// screen mode 1).
#define BY_PLAYER(W, H, cell, attr, text)                                                      \
  {{Record<W, H>(Cell(cell), attr, text), Record<W, H>(Cell(cell + 1), attr, text)},          \
   {Record<W, H>(Cell(cell + 448), attr, text), Record<W, H>(Cell(cell + 449), attr, text)}}
// Indexed by player, then layout: cells 35 and 36 for the first player, 483 and 484 for the
// second. This text and the next two share the place and the 12-cell width, so the trailing blanks
// wipe whatever a longer one left behind.
constexpr std::array<uint8_t, 17> kContinue[2][2] = BY_PLAYER(12, 1, 35, 3, "CONTINUE?   ");
constexpr std::array<uint8_t, 17> kGameOver[2][2] = BY_PLAYER(12, 1, 35, 8, "GAME OVER   ");
constexpr std::array<uint8_t, 17> kStartPrompt[2][2] = BY_PLAYER(12, 1, 35, 5, "PUSH START  ");
// 42 blanks, 14 * 3, so drawing the record clears the whole block.
constexpr std::array<uint8_t, 47> kStatusBlock[2][2] = BY_PLAYER(14, 3, 4, 0, "                                          ");
// The two literals join into one text of 20 characters, ten a row; without the two trailing blanks
// the second row would fall short.
constexpr std::array<uint8_t, 25> kInitialsPrompt[2][2] = BY_PLAYER(10, 2, 4, 4, "ENTER YOUR" "INITIALS  ");
constexpr std::array<uint8_t, 9> kNameField[2][2] = BY_PLAYER(4, 1, 387, 12, "----");
#undef BY_PLAYER

// The initials in their cycling order: a hyphen, the letters, the digits,
// then marks; the end mark is 40, the back mark 41.
constexpr uint8_t kInitials[kSequoiaInitials] = {55, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 0,  1,  2,  3,  4,
                                                 5,  6,  7,  8,  9,  43, 44, 55, 58, 102, 100, 98, 55, 41};
// kInitials holds the back mark 41 but not the end mark 40, so of the two lists only this one
// offers the end.
constexpr uint8_t kEndChoices[4] = {40, 41, 58, 55};
// The cell 0 is only a filler: rank_marks points 5 bytes in, past the header, so its readers get
// just the four codes and place them themselves.
constexpr auto kRank1 = Record<4, 1>(0, 1, "1ST "), kRank2 = Record<4, 1>(0, 1, "2ND "),
               kRank3 = Record<4, 1>(0, 1, "3RD "), kRank4 = Record<4, 1>(0, 1, "4TH "),
               kRank5 = Record<4, 1>(0, 1, "5TH ");
// Seven blanks and a 0.
constexpr auto kScoreReset1 = Record<8, 1>(Cell(29), 2, "       0");
// The second player's score lies 608 cells after the first's, not the 448 of the prompts, which is
// why BY_PLAYER isn't used.
constexpr auto kScoreReset2 = Record<8, 1>(Cell(637), 2, "       0");

// Keeps the index order of the table it is given, so whether the first index is the player or the
// layout depends on how that table was built.
#define PAIRS(t) {{t[0][0].data(), t[0][1].data()}, {t[1][0].data(), t[1][1].data()}}

}  // namespace

// The fields must stay in the order the struct declares them, as designated initializers require.
// The table only points at the constants above, which live as long as the program. Weapon family 0
// has no name and holds null pointers, so kWeaponName[0] serves family 1 and so on.
const SequoiaCraftData sequoia_craft_of_program = {
    .speeds = kSpeeds.e,
    .bank_intervals = kBankIntervals,
    .wings_shot_off = kWingsShotOff,
    .wings_depart = {kWingLeft, kWingRight},
    .shot_down = kShotDown,
    .climb = kClimb,
    .rise = kRise,
    .somersault = kSomersault.data(),
    .taxi_park = kTaxiPark,
    .takeoff = kTakeoff.data(),
    .stage_starts = kStageStarts,
    .patterns = kPatterns,
    .fire = kFire,
    .explosion = kExplosion,
    .special_ground = kSpecialGround,
    .special_clock = kSpecialClock,
    .weapon_names = {{{nullptr, nullptr}, {nullptr, nullptr}},
                     PAIRS(kWeaponName[0]),
                     PAIRS(kWeaponName[1]),
                     PAIRS(kWeaponName[2]),
                     PAIRS(kWeaponName[3]),
                     PAIRS(kWeaponName[4])},
    .weapon_time_cells = {{129, 577}, {130, 578}},
    .continue_prompt = PAIRS(kContinue),
    .game_over = PAIRS(kGameOver),
    .start_prompt = PAIRS(kStartPrompt),
    .status_block = PAIRS(kStatusBlock),
    .initials_prompt = PAIRS(kInitialsPrompt),
    .name_field = PAIRS(kNameField),
    .initials = kInitials,
    .end_choices = kEndChoices,
    .rank_marks = {kRank1.data() + 5, kRank2.data() + 5, kRank3.data() + 5, kRank4.data() + 5, kRank5.data() + 5},
    .score_reset = {kScoreReset1.data(), kScoreReset2.data()},
};

#undef PAIRS

const SequoiaCraftData& sequoia_craft_data() {
  // The tables are asked anew on each call, so a change of them takes effect at the next call; a
  // reference kept from before would still name the old data.
  const SequoiaCraftData* d = sequoia_tables().craft;
  // Program tables without craft data of their own fall back to the built-in set, so the caller
  // gets a valid reference and needs no null check.
  return d != nullptr ? *d : sequoia_craft_of_program;
}
