#include "titles/ginkgo/data/shot_data.h"

#include <array>

#include "titles/sequoia/objects/objects.h"

namespace {

// A template: code, x and y offsets, x speed (signed), y speed, half width
// and height, then the shot's bytes 10-14 (cycles to fly, cycles to wait,
// its kind, power, partner) and a spare byte the copier never reads.
struct Shot {
  uint8_t code;
  int8_t x;
  uint8_t y;
  int8_t dx;
  uint8_t dy, w, h, fly, wait, kind, power;
};

constexpr Shot kShots[kGinkgoShotTemplates] = {
    // T0-T6: weapon 2's seven, T1-T5 its five (fanned wide).
    {0x9B, 14, 8, -14, 7, 12, 14, 12, 4, 2, 2},
    {0x9B, 12, 8, -12, 12, 12, 14, 12, 3, 2, 2},
    {0x9B, 10, 8, -6, 13, 12, 14, 12, 2, 2, 2},
    {0x9A, 8, 8, 0, 14, 12, 14, 12, 1, 2, 3},
    {0x9B, 6, 8, 6, 13, 12, 14, 12, 2, 2, 2},
    {0x9B, 4, 8, 12, 12, 12, 14, 12, 3, 2, 2},
    {0x9B, 2, 8, 14, 7, 12, 14, 12, 4, 2, 2},
    // T7-T13: weapon 3's seven, T8-T12 its five (narrower, faster, harder).
    {0x9B, 14, 8, -8, 12, 12, 14, 14, 3, 2, 3},
    {0x9B, 12, 8, -6, 14, 12, 14, 14, 2, 2, 3},
    {0x9B, 10, 8, -3, 15, 12, 14, 14, 1, 2, 3},
    {0x9A, 8, 8, 0, 16, 12, 14, 14, 0, 2, 4},
    {0x9B, 6, 8, 3, 15, 12, 14, 14, 1, 2, 3},
    {0x9B, 4, 8, 6, 14, 12, 14, 14, 2, 2, 3},
    {0x9B, 2, 8, 8, 12, 12, 14, 14, 3, 2, 3},
    // T14: weapon 0's shot; T15-T16 its pair with the wings.
    {0x3F, 8, 8, 0, 8, 8, 8, 255, 0, 0, 1},
    {0x3F, -8, 8, 0, 8, 8, 8, 255, 0, 0, 1},
    {0x3F, 24, 8, 0, 8, 8, 8, 255, 0, 0, 1},
    // T17-T19: weapon 4's three ways.
    {0x92, 8, 8, 0, 12, 8, 8, 255, 0, 3, 1},
    {0x91, -8, 8, -6, 11, 8, 8, 255, 0, 3, 1},
    {0x93, 24, 8, 6, 11, 8, 8, 255, 0, 3, 1},
    // T20-T22: weapon 16's three beams.
    {0x96, 8, 8, 0, 16, 14, 8, 255, 1, 5, 4},
    {0x96, -8, 8, 0, 16, 14, 8, 255, 1, 5, 3},
    {0x96, 24, 8, 0, 16, 14, 8, 255, 1, 5, 3},
    // Weapon 1's pair, and with the wings.
    {0x94, 0, 8, 0, 14, 8, 8, 255, 0, 1, 1},
    {0x94, 15, 8, 0, 14, 8, 8, 255, 0, 1, 1},
    {0x90, -8, 8, 0, 14, 8, 8, 255, 0, 1, 1},
    {0x90, 23, 8, 0, 14, 8, 8, 255, 0, 1, 1},
    // Weapon 8's heavy shot, and its two with the wings.
    {0x95, 8, 8, 0, 8, 14, 10, 255, 0, 4, 3},
    {0x95, -8, 8, 0, 8, 14, 10, 255, 0, 4, 3},
    {0x95, 24, 8, 0, 8, 14, 10, 255, 0, 4, 3},
};

constexpr int32_t kAllBytes = kGinkgoShotTemplates * kGinkgoShotTemplateBytes;

constexpr std::array<uint8_t, kAllBytes> Bytes() {
  std::array<uint8_t, kAllBytes> b{};
  for (int32_t i = 0; i < kGinkgoShotTemplates; ++i) {
    const Shot& s = kShots[i];
    const uint8_t t[kGinkgoShotTemplateBytes] = {s.code, uint8_t(s.x), s.y,   uint8_t(s.dx), s.dy,  s.w, s.h,
                                                 s.fly,  s.wait,      s.kind, s.power,       0,     0};
    for (int32_t k = 0; k < kGinkgoShotTemplateBytes; ++k) b[size_t(kGinkgoShotTemplateBytes * i + k)] = t[k];
  }
  return b;
}
constexpr std::array<uint8_t, kAllBytes> kBytes = Bytes();

// The patterns by routine.
enum : uint8_t {
  kNormal,
  kWide,
  kPair,
  kPairWide,
  kHeavy,
  kHeavyWide,
  kSpread2,
  kSpread2Wide,
  kSpread3,
  kSpread3Wide,
  kThree,
  kBeams,
  kPatterns,
};

constexpr const uint8_t* At(int32_t n) { return kBytes.data() + kGinkgoShotTemplateBytes * n; }

constexpr SequoiaShotPattern kShotPatterns[kPatterns] = {
    {At(14), 1, false}, {At(15), 2, true},  {At(23), 2, true}, {At(25), 2, true},  {At(27), 1, false}, {At(28), 2, false},
    {At(1), 5, false},  {At(0), 7, false},  {At(8), 5, false}, {At(7), 7, false},  {At(17), 3, false}, {At(20), 3, false},
};

}  // namespace

const uint8_t* ginkgo_shot_template(int32_t n) { return At(n); }

// Weapons 0, 1 and 8 fire as SEQUOIA's; 2 and 3, 4 and 16 every 32 cycles,
// counting their shots in flight first.
const SequoiaFireRow ginkgo_fire_rows[kGinkgoFireRows] = {
    {8, {4, 7}, {true, false}, 0, {kNormal, kWide}, 2, 1, false},
    {64, {7, 7}, {false, false}, 8, {kPair, kPairWide}, 1, 1, false},
    {8, {1, 1}, {false, false}, 0, {kSpread2, kSpread2Wide}, 6, 2, true},
    {8, {1, 1}, {false, false}, 0, {kSpread3, kSpread3Wide}, 6, 2, true},
    {8, {7, 7}, {false, false}, 0, {kThree, kThree}, 6, 3, true},
    {32, {4, 7}, {true, false}, 0, {kHeavy, kHeavyWide}, 2, 4, false},
    {8, {6, 6}, {false, false}, 0, {kBeams, kBeams}, 16, 30, true},
};

void ginkgo_shot_from_pattern(const uint8_t* record, SequoiaPlayer& p, SequoiaObject* shot) {
  uint8_t* b = reinterpret_cast<uint8_t*>(shot);
  b[0] = record[0];
  b[1] = 9;
  b[2] = uint8_t(p.x + record[1]);
  b[3] = uint8_t(p.y + record[2]);
  for (int32_t k = 4; k < 8; ++k) b[k] = record[k - 1];
  b[8] = kShotFlying;
  b[kShotOwner] = p.number;
  for (int32_t k = 10; k < 15; ++k) b[k] = record[k - 3];
  ++p.shots;
}

const SequoiaCraftData& ginkgo_craft_data() {
  static const SequoiaCraftData craft = [] {
    SequoiaCraftData c = sequoia_craft_of_program;
    c.patterns = kShotPatterns;
    c.fire = ginkgo_fire_rows;
    return c;
  }();
  return craft;
}
