// The swooping fliers, placeholder data of ours: the single fliers a small
// grey plane (code 0x30 of the second object sheet, attribute 0x43), the
// 2 x 2 planes the squadron's sprite 0x78 in gold. Each direction script
// is one frame of flight at the kind's speed and then its routine, so that
// the routine steers every frame; y grows up the screen.
#include "titles/sequoia/data/flier_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

constexpr uint8_t kGrey = 0x43, kGold = 0x44, kCode = 0x30, kPlaneCode = 0x78;

using Set = std::array<sequoia_script::CallStep, 32>;
constexpr Set Directions(int32_t routine, uint8_t code, uint8_t attr, int32_t speed) {
  return sequoia_script::DirectionScripts<32>(1, routine, code, attr, speed);
}

constexpr Set kSets[kFlierSets] = {
    Directions(562, kCode, kGrey, 384), Directions(563, kCode, kGrey, 384), Directions(564, kCode, kGrey, 320),
    Directions(776, kCode, kGrey, 352), Directions(779, kCode, kGrey, 384), Directions(788, kPlaneCode, kGold, 288),
};

// Down the screen 11 frames, 777, on 50 frames, 778.
constexpr uint8_t kEntry[] = {SEQ_STEP(11, kCode, kGrey, 0, -384), SEQ_CALL(777), SEQ_STEP(50, kCode, kGrey, 0, -384),
                              SEQ_CALL(778), SEQ_END};
// 778's follow-ons by the side it came in from (0 the right, 1 the
// left): a bank across the field, then the homing turns of 779.
constexpr uint8_t kFollow[2][3 * 7 + 4] = {
    {SEQ_STEP(12, kCode, kGrey, -128, -352), SEQ_STEP(12, kCode, kGrey, -256, -256),
     SEQ_STEP(12, kCode, kGrey, -352, -128), SEQ_CALL(779), SEQ_END},
    {SEQ_STEP(12, kCode, kGrey, 128, -352), SEQ_STEP(12, kCode, kGrey, 256, -256),
     SEQ_STEP(12, kCode, kGrey, 352, -128), SEQ_CALL(779), SEQ_END},
};
// 789: a dive toward the middle, the pull-out, then 790 and the climb.
constexpr uint8_t kDive[2][11] = {{SEQ_STEP(1, kCode, kGrey, 96, -448), SEQ_CALL(789), SEQ_END},
                                  {SEQ_STEP(1, kCode, kGrey, -96, -448), SEQ_CALL(789), SEQ_END}};
constexpr uint8_t kPullOut[2][2 * 7 + 4] = {
    {SEQ_STEP(10, kCode, kGrey, 320, -192), SEQ_STEP(10, kCode, kGrey, 384, 0), SEQ_CALL(790), SEQ_END},
    {SEQ_STEP(10, kCode, kGrey, -320, -192), SEQ_STEP(10, kCode, kGrey, -384, 0), SEQ_CALL(790), SEQ_END}};
constexpr uint8_t kClimb[2][8] = {{SEQ_STEP(253, kCode, kGrey, 192, 512), SEQ_END},
                                  {SEQ_STEP(253, kCode, kGrey, -192, 512), SEQ_END}};

// Kind 16, hitting the players and shootable, 1 hit point, a box of 7 x 7,
// points entry 23; the plane kind 32, 5 hit points, 10 x 10, entry 71.
SequoiaTemplate Tpl(uint8_t code, uint8_t attr, uint8_t kind, uint8_t hp, uint8_t box, uint8_t points, int32_t death,
                    const uint8_t* start) {
  uint8_t b[28] = {};
  b[0] = code, b[1] = attr, b[8] = kind, b[9] = 3, b[11] = hp;
  b[12] = b[13] = box;
  b[23] = points;
  return sequoia_template(b, sequoia_page0_script(death), start);
}
}  // namespace

const SequoiaTemplate sequoia_flier_single =
    Tpl(kCode, kGrey, 16, 1, 7, 23, kScriptExplode, kSets[kFlier562][16].bytes);
const SequoiaTemplate sequoia_flier_plane =
    Tpl(kPlaneCode, kGold, 32, 5, 10, 71, kScriptGroupExplode, kSets[kFlier788][24].bytes);

namespace {

constexpr size_t kScriptCount = kFlierSets * 32 + 1 + 2 + 2 + 2 + 2;
constexpr std::array<const uint8_t*, kScriptCount> AllScripts() {
  std::array<const uint8_t*, kScriptCount> a{};
  size_t n = 0;
  for (const Set& s : kSets)
    for (const sequoia_script::CallStep& d : s) a[n++] = d.bytes;
  a[n++] = kEntry;
  for (int32_t k = 0; k < 2; ++k) a[n++] = kFollow[k], a[n++] = kDive[k], a[n++] = kPullOut[k], a[n++] = kClimb[k];
  return a;
}
constexpr std::array<const uint8_t*, kScriptCount> kAll = AllScripts();

constexpr SequoiaFlierData Data() {
  SequoiaFlierData d{};
  d.single = &sequoia_flier_single;
  d.plane = &sequoia_flier_plane;
  for (int32_t s = 0; s < kFlierSets; ++s)
    for (int32_t k = 0; k < 32; ++k) d.directions[s][k] = kSets[s][size_t(k)].bytes;
  d.entry = kEntry;
  for (int32_t k = 0; k < 2; ++k) {
    d.follow[k] = kFollow[k];
    d.dive[k] = kDive[k];
    d.pull_out[k] = kPullOut[k];
    d.climb[k] = kClimb[k];
  }
  return d;
}

}  // namespace

const SequoiaFlierData sequoia_flier_data_of_program = Data();
const uint8_t* const* const sequoia_flier_scripts = kAll.data();
const int32_t sequoia_flier_script_count = int32_t(kScriptCount);
