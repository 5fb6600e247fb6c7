// The step tables of the player side (native data of the program): one
// table of 256 directions per vertical speed, and two of 32 directions.
// The horizontal step is 9/7 (256 directions) or 8/7 (32 directions) of the
// vertical one, truncated toward zero.
#include "titles/alder/players/players.h"

namespace {

// sin(k x 90 / 64 degrees) in 1/65536, k = 0 to 64.
constexpr int32_t kQuarterSine[65] = {
    0,     1608,  3216,  4821,  6424,  8022,  9616,  11204, 12785, 14359, 15924, 17479, 19024,
    20557, 22078, 23586, 25080, 26558, 28020, 29466, 30893, 32303, 33692, 35062, 36410, 37736,
    39040, 40320, 41576, 42806, 44011, 45190, 46341, 47464, 48559, 49624, 50660, 51665, 52639,
    53581, 54491, 55368, 56212, 57022, 57798, 58538, 59244, 59914, 60547, 61145, 61705, 62228,
    62714, 63162, 63572, 63944, 64277, 64571, 64827, 65043, 65220, 65358, 65457, 65516, 65536};

// sin of direction d of 256.
constexpr int32_t Sine(int32_t d) {
  // The mask lets callers pass d + 64 for a cosine without wrapping it first. The table covers one
  // quarter and is mirrored for the rest: direction 100 reads entry 28, direction 200 the negative
  // of entry 56.
  d &= 255;
  if (d <= 64) return kQuarterSine[d];
  if (d <= 128) return kQuarterSine[128 - d];
  if (d <= 192) return -kQuarterSine[d - 128];
  return -kQuarterSine[256 - d];
}

constexpr int16_t Part(int64_t numerator, int64_t denominator) { return int16_t(numerator / denominator); }

// A table's place here is its index in the bank, not its speed: speed 4 is at index 2 and speed 28
// at index 18. Speeds such as 3 have no table.
constexpr uint32_t kSpeeds256[] = {1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 16,
                                   18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 44, 48};
constexpr uint32_t kBank256 = sizeof kSpeeds256 / sizeof kSpeeds256[0];
constexpr uint32_t kSpeeds32[] = {1, 4};

struct Bank {
  StepEntry t256[kBank256][256];
  StepEntry t32[2][32];
};

constexpr Bank MakeBank() {
  Bank b{};
  for (uint32_t i = 0; i < kBank256; ++i) {
    const int64_t v = int64_t(kSpeeds256[i]) * 256;
    for (int32_t d = 0; d < 256; ++d) {
      // Multiplying first leaves a single truncation: speed 4 in direction 64 is 1024 x 9 / 7 =
      // 1316. At speed 48 the product passes 32 bits, hence the 64-bit arithmetic.
      b.t256[i][d].dx = Part(v * 9 * Sine(d), 7 * 65536);
      // A quarter turn ahead gives the cosine, so direction 0 is all +dy and direction 64 all +dx.
      b.t256[i][d].dy = Part(v * Sine(d + 64), 65536);
    }
  }
  for (uint32_t i = 0; i < 2; ++i) {
    const int64_t v = int64_t(kSpeeds32[i]) * 256;
    for (int32_t d = 0; d < 32; ++d) {
      b.t32[i][d].dx = Part(v * 8 * Sine(d * 8), 7 * 65536);
      b.t32[i][d].dy = Part(v * Sine(d * 8 + 64), 65536);
    }
  }
  return b;
}

constexpr Bank kBank = MakeBank();
static_assert(kBank.t256[2][64].dx == 1316 && kBank.t256[6][64].dx == 2633 && kBank.t256[18][64].dx == 9216);
static_assert(kBank.t256[18][32].dx >> 8 == 25 && kBank.t256[18][32].dy >> 8 == 19);
static_assert(kBank.t32[0][8].dx == 292 && kBank.t32[1][8].dx == 1170 && kBank.t32[1][16].dy == -1024);

}  // namespace

// Returns null for a speed not in the list, so callers must check or pass only listed speeds.
const StepEntry* alder_step_table_256(uint32_t speed) {
  for (uint32_t i = 0; i < kBank256; ++i)
    if (kSpeeds256[i] == speed) return kBank.t256[i];
  return nullptr;
}

// The two indices follow the order of kSpeeds32; other speeds give null.
const StepEntry* alder_step_table_32(uint32_t speed) {
  return speed == 1 ? kBank.t32[0] : speed == 4 ? kBank.t32[1] : nullptr;
}
