// The formation fliers, placeholder data of ours: the small enemy plane
// (0x30 of the program sheet) in a palette by formation, 32 direction
// scripts a curving routine of one 2-frame step each, event 39's entry
// across the field, and routine 781's falls. y grows up the screen.
#include "titles/sequoia/data/formation_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

constexpr uint8_t kCode = 0x30;

using Set = std::array<sequoia_script::CallStep, 32>;
constexpr Set Directions(int32_t routine, uint8_t attr, int32_t speed) {
  return sequoia_script::DirectionScripts<32>(2, routine, kCode, attr, speed);
}
constexpr Set kSets[kCurveSets] = {
    Directions(780, 0x41, 448), Directions(782, 0x42, 448), Directions(783, 0x43, 416), Directions(784, 0x44, 448),
    Directions(785, 0x41, 416), Directions(786, 0x42, 384), Directions(787, 0x43, 416),
};
// Event 39: across the field from the left and off the right.
constexpr uint8_t kEntry39[] = {SEQ_STEP(40, kCode, 0x44, 512, 0), SEQ_STEP(30, kCode, 0x44, 448, -192),
                                SEQ_STEP(253, kCode, 0x44, 512, 0), SEQ_END};
// Routine 781: two 2-frame steps falling 3 pixels a frame; the slowing
// falls 2.5, 2 and 1.5, then routine 782's turns from direction 16.
constexpr uint8_t kStraight[] = {SEQ_STEP(2, kCode, 0x42, 0, -768), SEQ_STEP(2, kCode, 0x42, 0, -768), SEQ_CALL(781),
                                 SEQ_END};
constexpr uint8_t kSlowing[] = {SEQ_STEP(2, kCode, 0x42, 0, -640), SEQ_STEP(2, kCode, 0x42, 0, -512),
                                SEQ_STEP(2, kCode, 0x42, 0, -384), SEQ_CALL(782), SEQ_END};

struct Image {
  uint8_t attr = 0, x = 0, y = 0, class_index = 0;
  uint8_t work[5] = {};
};
// Kind 16, hitting the players and shootable, 1 hit point, 7 x 7, points
// entry 23, the item's draw layer 6.
SequoiaTemplate Tpl(const Image& i, const uint8_t* start) {
  uint8_t b[28] = {};
  b[0] = kCode, b[1] = uint8_t(0x40 | i.attr), b[2] = i.x, b[3] = i.y, b[7] = i.class_index;
  b[8] = 16, b[9] = 3, b[10] = 0x60, b[11] = 1;
  b[12] = b[13] = 7;
  for (int32_t k = 0; k < 5; ++k) b[16 + k] = i.work[k];
  b[23] = 23;
  return sequoia_template(b, sequoia_page0_script(kScriptExplode), start);
}
const uint8_t* D(int32_t set, int32_t dir) { return kSets[set][size_t(dir)].bytes; }

const SequoiaTemplate kTemplates[kSequoiaFormationEvents] = {
    Tpl({.class_index = 6}, kEntry39),
    Tpl({.y = 255, .class_index = 7, .work = {16}}, D(kCurve780, 16)),
    Tpl({.y = 255, .class_index = 12, .work = {16}}, D(kCurve780, 16)),
    Tpl({.x = 120, .y = 255, .class_index = 8, .work = {0, 8}}, kStraight),
    Tpl({.x = 120, .y = 255, .class_index = 8, .work = {0, 8}}, kStraight),
    Tpl({.y = 80, .class_index = 9, .work = {4}}, D(kCurve783, 4)),
    Tpl({.y = 216, .class_index = 10, .work = {8}}, D(kCurve784, 8)),
    Tpl({.y = 216, .class_index = 14, .work = {8}}, D(kCurve784, 8)),
    Tpl({.attr = 0x10, .y = 240, .class_index = 11, .work = {0}}, D(kCurve785, 0)),
    Tpl({.x = 240, .y = 216, .class_index = 12, .work = {24, 11}}, D(kCurve787, 24)),
    Tpl({.x = 240, .y = 80, .class_index = 13, .work = {28}}, D(kCurve787, 28)),
};
const SequoiaTemplate kFromRight[2] = {
    Tpl({.x = 240, .y = 216, .class_index = 10, .work = {24}}, D(kCurve784, 24)),
    Tpl({.x = 240, .y = 216, .class_index = 14, .work = {24}}, D(kCurve784, 24)),
};

SequoiaFormationData Data() {
  SequoiaFormationData d{};
  for (int32_t k = 0; k < kSequoiaFormationEvents; ++k) d.templates[k] = &kTemplates[k];
  d.from_right[0] = &kFromRight[0], d.from_right[1] = &kFromRight[1];
  for (int32_t s = 0; s < kCurveSets; ++s)
    for (int32_t k = 0; k < 32; ++k) d.directions[s][k] = D(s, k);
  d.straight781 = kStraight, d.slowing781 = kSlowing;
  return d;
}

}  // namespace

const SequoiaFormationData sequoia_formation_data_of_program = Data();
const SequoiaTemplate* const sequoia_formation_templates[kSequoiaFormationEvents + 2] = {
    &kTemplates[0], &kTemplates[1], &kTemplates[2], &kTemplates[3],  &kTemplates[4], &kTemplates[5], &kTemplates[6],
    &kTemplates[7], &kTemplates[8], &kTemplates[9], &kTemplates[10], &kFromRight[0], &kFromRight[1],
};
