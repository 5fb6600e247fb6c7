// The large ships' data: the table of the eight kinds as the game gives it
// (spawn events with their x, routine ids, core codes, the explode-now and
// drift-end heights), the cores' template and scripts per kind, the
// explosion and rest scripts, and the explosion burst's debris and bonus
// object (their art and flights placeholder data of ours: the cores on the
// fourth object sheet's second half, attribute 0xE0; the blasts on the
// first sheet's second half, 0x20; the debris and the bonus object on the
// first sheet).
#include <array>

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

constexpr uint8_t kCoreAttr = 0xEF, kBlastAttr = 0x29, kDebrisAttr = 2, kBonusAttr = 9;

// The kinds: their events (0 none) with x, the first of their five routine
// ids (main, beaten, watch, smoke, rest), the core's code, the heights.
constexpr SequoiaShipKind kKinds[kSequoiaShipKinds] = {
    {{61, 0}, {45, 0}, 517, 0x60, 144, 176},     {{112, 0}, {149, 0}, 522, 0x72, 144, 176},
    {{157, 280}, {139, 107}, 527, 0x62, 144, 176}, {{220, 0}, {114, 0}, 532, 0x64, 144, 176},
    {{262, 309}, {112, 48}, 537, 0x66, 144, 176}, {{332, 0}, {128, 0}, 542, 0x70, 112, 144},
    {{179, 0}, {45, 0}, 547, 0x74, 128, 160},     {{238, 289}, {192, 96}, 552, 0x76, 144, 176},
};

// ---- Scripts, by kind ------------------------------------------------------------------------

// Main: the core's 8-frame step, then the main routine. Death: the beaten
// routine, then the drift script (its step and the watch).
template <int32_t K>
struct Scripts {
  uint8_t main[11];
  uint8_t death[14];
  uint8_t explosion[63];
};
template <int32_t K>
constexpr Scripts<K> Make() {
  const SequoiaShipKind& k = kKinds[K];
  const uint16_t main = k.routines, beaten = uint16_t(main + 1), watch = uint16_t(main + 2);
  const uint16_t smoke = uint16_t(main + 3), rest = uint16_t(main + 4);
  return {{SEQ_STEP(8, k.core, kCoreAttr, 0, 0), SEQ_CALL(main), SEQ_END},
          {SEQ_CALL(beaten), SEQ_STEP(8, k.core, kCoreAttr, 0, 0), SEQ_CALL(watch), SEQ_END},
          {SEQ_STEP(4, 0x40, kBlastAttr, 0, 0), SEQ_STEP(6, 0x42, kBlastAttr, 0, 0),
           SEQ_STEP(8, 0x44, kBlastAttr, 0, 0), SEQ_STEP(8, 0x46, kBlastAttr, 0, 0),
           SEQ_STEP(8, 0x50, kBlastAttr, 0, 0), SEQ_CALL(smoke), SEQ_STEP(8, 0x52, kBlastAttr, 0, 0),
           SEQ_STEP(8, 0x54, kBlastAttr, 0, 0), SEQ_STEP(8, 0x56, kBlastAttr, 0, 0), SEQ_CALL(rest), SEQ_END}};
}
constexpr Scripts<0> kS0 = Make<0>();
constexpr Scripts<1> kS1 = Make<1>();
constexpr Scripts<2> kS2 = Make<2>();
constexpr Scripts<3> kS3 = Make<3>();
constexpr Scripts<4> kS4 = Make<4>();
constexpr Scripts<5> kS5 = Make<5>();
constexpr Scripts<6> kS6 = Make<6>();
constexpr Scripts<7> kS7 = Make<7>();

// The rest: a blank 200-frame step, for ever.
constexpr uint8_t kRest[] = {SEQ_STEP(200, 0, 0, 0, 0), SEQ_JUMP(kScriptShipRest)};

constexpr const uint8_t* kMains[kSequoiaShipKinds] = {kS0.main, kS1.main, kS2.main, kS3.main,
                                                      kS4.main, kS5.main, kS6.main, kS7.main};
constexpr const uint8_t* kDeaths[kSequoiaShipKinds] = {kS0.death, kS1.death, kS2.death, kS3.death,
                                                       kS4.death, kS5.death, kS6.death, kS7.death};
constexpr const uint8_t* kExplosions[kSequoiaShipKinds] = {kS0.explosion, kS1.explosion, kS2.explosion,
                                                           kS3.explosion, kS4.explosion, kS5.explosion,
                                                           kS6.explosion, kS7.explosion};

// ---- The burst -------------------------------------------------------------------------------

// A piece of debris tumbling along its velocity (256ths of a pixel a
// frame), then on until it leaves.
struct Debris {
  uint8_t bytes[7 * 13 + 1];
};
constexpr Debris DebrisScript(int32_t dx, int32_t dy, int32_t first) {
  Debris d{};
  size_t at = 0;
  for (int32_t i = 0; i < 13; ++i) {
    const uint8_t step[7] = {SEQ_STEP(i < 12 ? 4 : 253, 0xF0 + (first + i) % 6, kDebrisAttr, dx, dy)};
    for (const uint8_t b : step) d.bytes[at++] = b;
  }
  d.bytes[at] = SEQ_END;
  return d;
}
// (-0.93, -0.93), (+0.5, +1.21), (+0.93, -0.93), (-1.21, +0.5).
constexpr Debris kDebris[4] = {DebrisScript(-238, -238, 0), DebrisScript(128, 310, 2), DebrisScript(238, -238, 4),
                               DebrisScript(-310, 128, 1)};
// The bonus object turns from straight up toward up-right.
constexpr uint8_t kBonus[] = {SEQ_STEP(8, 0xC6, kBonusAttr, 0, 320),    SEQ_STEP(8, 0xC7, kBonusAttr, 60, 314),
                              SEQ_STEP(8, 0xCE, kBonusAttr, 120, 297),  SEQ_STEP(8, 0xCF, kBonusAttr, 170, 271),
                              SEQ_STEP(8, 0xC6, kBonusAttr, 210, 240),  SEQ_STEP(8, 0xC7, kBonusAttr, 226, 226),
                              SEQ_STEP(253, 0xCE, kBonusAttr, 226, 226), SEQ_END};

SequoiaTemplate Tpl(uint8_t attr, uint8_t y, uint8_t kind, uint8_t hit_flags, uint8_t item, uint8_t hp, uint8_t box,
                    uint8_t points, const uint8_t* death, const uint8_t* start) {
  uint8_t b[28] = {};
  b[1] = attr, b[3] = y, b[8] = kind, b[9] = hit_flags, b[10] = item, b[11] = hp;
  b[12] = b[13] = box;
  b[23] = points;
  return sequoia_template(b, death, start);
}

}  // namespace

// The core: above the field, riding the terrain, no collisions; 64 hit
// points, a box of 8 x 8, 3000 points.
const SequoiaTemplate sequoia_ship_cores[kSequoiaShipKinds] = {
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[0], kMains[0]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[1], kMains[1]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[2], kMains[2]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[3], kMains[3]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[4], kMains[4]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[5], kMains[5]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[6], kMains[6]),
    Tpl(0x10, 16, 32, 4, 0x40, 64, 8, 103, kDeaths[7], kMains[7]),
};
// The debris: it collides with the players and can be shot; 4 hit
// points, a box of 4 x 4, 3000 points. The bonus object: 1 hit point,
// points entry 143.
const SequoiaTemplate sequoia_burst_debris[4] = {
    Tpl(kDebrisAttr, 0, 16, 3, 0, 4, 4, 103, sequoia_page0_script(kScriptExplode), kDebris[0].bytes),
    Tpl(kDebrisAttr, 0, 16, 3, 0, 4, 4, 103, sequoia_page0_script(kScriptExplode), kDebris[1].bytes),
    Tpl(kDebrisAttr, 0, 16, 3, 0, 4, 4, 103, sequoia_page0_script(kScriptExplode), kDebris[2].bytes),
    Tpl(kDebrisAttr, 0, 16, 3, 0, 4, 4, 103, sequoia_page0_script(kScriptExplode), kDebris[3].bytes),
};
const SequoiaTemplate sequoia_burst_bonus =
    Tpl(kBonusAttr, 0, 16, 3, 0, 1, 4, 143, sequoia_page0_script(kScriptExplode), kBonus);

// Constant-initialised: the program's tables read it as they are built.
constinit const SequoiaShipData sequoia_ship_data_of_program = {
    .kinds = kKinds,
    .cores = sequoia_ship_cores,
    .mains = {kMains[0], kMains[1], kMains[2], kMains[3], kMains[4], kMains[5], kMains[6], kMains[7]},
    .drifts = {kDeaths[0] + 3, kDeaths[1] + 3, kDeaths[2] + 3, kDeaths[3] + 3, kDeaths[4] + 3, kDeaths[5] + 3,
               kDeaths[6] + 3, kDeaths[7] + 3},
    .explosions = {kExplosions[0], kExplosions[1], kExplosions[2], kExplosions[3], kExplosions[4], kExplosions[5],
                   kExplosions[6], kExplosions[7]},
    .rest = kRest,
    .debris = sequoia_burst_debris,
    .bonus = &sequoia_burst_bonus,
};

const uint8_t* sequoia_ship_script(int32_t id) {
  if (id == kScriptShipRest) return kRest;
  const int32_t k = id - kScriptShipExplosion;
  return k >= 0 && k < kSequoiaShipKinds ? kExplosions[k] : nullptr;
}
