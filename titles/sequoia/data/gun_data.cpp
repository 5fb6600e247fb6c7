// The rotating terrain guns, placeholder data of ours on the third object
// sheet's first half (attribute 0x80, `tools/sequoia_data`): the single
// kinds turrets (0x00-0x0F) or tanks (0x10-0x1F), the group kinds 32-pixel
// emplacements (2 x 2 blocks from 0x40), each with its barrel in the
// direction pair of its script and in a palette of its own. The scripts have no
// velocity: the terrain moves the guns.
#include "titles/sequoia/data/gun_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

constexpr uint8_t kSheet = 0x80;  // the third object sheet's first half

struct KindArt {
  uint16_t routine;
  bool group;
  uint8_t tick, hp, points, hit_flags, palette;
};
// In the order of the kinds: 294-303, 768-775.
constexpr KindArt kArt[kSequoiaGunKinds] = {
    {294, false, 8, 4, 39, 6, 1},   {295, false, 8, 4, 23, 6, 2},   {296, false, 4, 4, 23, 6, 3},
    {297, false, 8, 10, 39, 6, 4},  {298, false, 4, 22, 71, 6, 1},  {299, true, 8, 20, 79, 6, 2},
    {300, true, 8, 24, 79, 6, 3},   {301, false, 8, 8, 23, 6, 4},   {302, false, 8, 6, 47, 6, 2},
    {303, false, 5, 1, 7, 4, 3},    {768, true, 6, 15, 71, 6, 4},   {769, true, 10, 18, 87, 6, 1},
    {770, true, 8, 8, 87, 6, 2},    {771, true, 8, 13, 95, 6, 3},   {772, true, 10, 20, 103, 6, 4},
    {773, true, 10, 20, 103, 6, 1}, {774, true, 10, 20, 103, 6, 2}, {775, true, 8, 8, 71, 6, 3},
};
constexpr bool ThreePose(int32_t k) { return k >= 14 && k <= 16; }
// A kind's form: the single kinds turrets or tanks, the group kinds
// emplacements; the sprite of direction script d (a direction pair).
constexpr bool Tank(int32_t k) { return k == 0 || k == 3 || k == 4 || k == 7; }
constexpr uint8_t GunCode(int32_t k, int32_t d) {
  if (kArt[k].group) return uint8_t(0x40 + 2 * (d % 4) + 16 * (d / 4));
  return uint8_t((Tank(k) ? 0x10 : 0x00) + d);
}
// The three-pose kinds' poses show directions 12, 16 and 20.
constexpr int32_t PoseDirection(int32_t k, int32_t d) { return ThreePose(k) && d < 3 ? 6 + 2 * d : d; }

using Scripts = std::array<std::array<sequoia_script::CallStep, 16>, kSequoiaGunKinds>;
constexpr Scripts MakeScripts() {
  Scripts s{};
  for (int32_t k = 0; k < kSequoiaGunKinds; ++k) {
    const KindArt& a = kArt[k];
    for (int32_t d = 0; d < 16; ++d) {
      const uint8_t code = GunCode(k, PoseDirection(k, d));
      s[size_t(k)][size_t(d)] = sequoia_script::StepAndCall(a.tick, code, uint8_t(kSheet | a.palette), 0, 0, a.routine);
    }
  }
  return s;
}
constexpr Scripts kScripts = MakeScripts();

SequoiaTemplate Tpl(int32_t k, uint8_t hp) {
  const KindArt& a = kArt[k];
  uint8_t b[28] = {};
  b[0] = GunCode(k, PoseDirection(k, ThreePose(k) ? 1 : 8));
  b[1] = uint8_t(kSheet | a.palette | (a.group ? 0x10 : 0));
  b[3] = a.group ? 16 : 255;
  b[8] = a.group ? 33 : 17;
  b[9] = a.hit_flags;
  b[10] = a.group ? 0x60 : 0;
  b[11] = hp;
  b[12] = b[13] = a.group ? 10 : 7;
  b[16] = ThreePose(k) ? 1 : 16;
  b[23] = a.points;
  const int32_t start = ThreePose(k) ? 1 : 8;
  return sequoia_template(b, sequoia_page0_script(a.group ? kScriptGroupExplode : kScriptExplode),
                          kScripts[size_t(k)][size_t(start)].bytes);
}
const std::array<SequoiaTemplate, kSequoiaGunKinds> kTemplates = [] {
  std::array<SequoiaTemplate, kSequoiaGunKinds> t{};
  for (int32_t k = 0; k < kSequoiaGunKinds; ++k) t[size_t(k)] = Tpl(k, kArt[k].hp);
  return t;
}();
const SequoiaTemplate kCounted296 = Tpl(2, 8);

SequoiaGunData Data() {
  SequoiaGunData d{};
  for (int32_t k = 0; k < kSequoiaGunKinds; ++k) {
    d.templates[k] = &kTemplates[size_t(k)];
    for (int32_t s = 0; s < 16; ++s) d.scripts[k][s] = kScripts[size_t(k)][size_t(s)].bytes;
  }
  d.counted296 = &kCounted296;
  // Routine 775's two barrels: 8 pixels out along the facing, the pair 4
  // apart across it, as {x, y} from the group's corner.
  using sequoia_script::Sin;
  for (int32_t e = 0; e < 32; ++e) {
    const int32_t dir = e & ~1, side = (e & 1) ? 2 : -2;
    d.pair_muzzles[e][0] = int8_t(8 + Sin(dir) * 8 / 256 + Sin(dir + 8) * side / 256);
    d.pair_muzzles[e][1] = int8_t(-8 + Sin(dir + 8) * 8 / 256 - Sin(dir) * side / 256);
  }
  return d;
}

}  // namespace

const SequoiaGunData sequoia_gun_data_of_program = Data();

int32_t sequoia_gun_kind_of(int32_t routine) {
  for (int32_t k = 0; k < kSequoiaGunKinds; ++k)
    if (kArt[k].routine == routine) return k;
  return -1;
}

const SequoiaTemplate* const sequoia_gun_templates[kSequoiaGunKinds + 1] = {
    &kTemplates[0],  &kTemplates[1],  &kTemplates[2],  &kTemplates[3],  &kTemplates[4],
    &kTemplates[5],  &kTemplates[6],  &kTemplates[7],  &kTemplates[8],  &kTemplates[9],
    &kTemplates[10], &kTemplates[11], &kTemplates[12], &kTemplates[13], &kTemplates[14],
    &kTemplates[15], &kTemplates[16], &kTemplates[17], &kCounted296,
};
