// The direction step tables: 35 tables of 32 {X, Z} steps (8.8 pixels), one
// a speed, on an ellipse whose Z axis is half its X axis; direction 0 is
// +Z, 8 +X, 16 -Z, 24 -X.
#include <array>

#include "titles/birch/enemies/enemy_kit.h"

namespace {

using birch::obj::StepEntry;

// The speeds in 1/256 pixel a pass.
constexpr std::array<uint16_t, 35> kSpeeds = {
    64,   128,  192,  256,  320,  384,  448,  512,  576,   640,   704,   768,   896,   1024,  1152, 1280, 1408, 1536,
    1664, 1792, 1920, 2048, 2304, 2560, 2688, 2816, 3072, 3328, 3584, 3840, 4096, 6144, 8192, 10240, 12288};

// The first quarter at 1.0, directions 0-8.
constexpr int32_t kUnitX[9] = {0, 49, 97, 142, 180, 212, 236, 251, 256};
constexpr int32_t kUnitZ[9] = {128, 125, 118, 106, 90, 71, 48, 24, 0};

constexpr std::array<StepEntry, 32> Table(uint32_t speed) {
  std::array<StepEntry, 32> t{};
  for (uint32_t k = 0; k <= 8; ++k) {
    const int16_t x = int16_t(kUnitX[k] * int32_t(speed) / 256), z = int16_t(kUnitZ[k] * int32_t(speed) / 256);
    t[k] = {x, z};
    t[16 - k] = {x, int16_t(-z)};
    t[(16 + k) % 32] = {int16_t(-x), int16_t(-z)};
    t[(32 - k) % 32] = {int16_t(-x), z};
  }
  return t;
}

constexpr std::array<std::array<StepEntry, 32>, 35> MakeTables() {
  std::array<std::array<StepEntry, 32>, 35> all{};
  for (size_t i = 0; i < kSpeeds.size(); ++i) all[i] = Table(kSpeeds[i]);
  return all;
}

const std::array<std::array<StepEntry, 32>, 35> BirchStepTable = MakeTables();

}  // namespace

uint32_t BirchStepTableAddr(uint32_t x_speed_256) {
  for (size_t i = 0; i < kSpeeds.size(); ++i)
    if (kSpeeds[i] == x_speed_256) return Addr(BirchStepTable[i].data());
  return 0;
}
