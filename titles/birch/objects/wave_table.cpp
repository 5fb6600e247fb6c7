// The enemy waves of the stages (placeholder data of ours in the program's
// format): each wave a list of groups, each group 10-byte enemy records
// {0, type, variant, subvariant, direction, facing, X offset word, Z word};
// 0xFF 0x00 starts the records only more than one player gets, 0xFF 0xFF
// ends a group.
#include <array>

#include "titles/birch/objects/stages.h"

namespace {

// With its entry mode and its mount selector (0 on foot).
#define BIRCH_ENEMY_AS(type, mode, mount, x, z) \
  0, type, 0, mode, mount, 32, uint8_t((x) & 0xFF), uint8_t((x) >> 8), uint8_t(z), 0
#define BIRCH_ENEMY_MODE(type, mode, x, z) BIRCH_ENEMY_AS(type, mode, 24, x, z)
// Entry mode 3: running or walking in (type 3, which has no mode 3, walks in
// with its mode 0).
#define BIRCH_ENEMY(type, x, z) BIRCH_ENEMY_MODE(type, 3, x, z)

// A one-player game meets type 22 (served by standins/pool_enemies.cpp's
// soldier until it is built) in place of the built types, which the
// whole-module runs' test player is tuned against; two or three players meet the built types 0-4
// and 10 as well, the knife thrower hopping in (type 9), the lancer on
// guard (type 6) and the patrol rider riding in from the right (type 21).
// (Types 7 and 8 are the round bosses.)
constexpr uint8_t kGroup0[] = {BIRCH_ENEMY(22, 416, 88), BIRCH_ENEMY(22, 416, 40), 0xFF, 0xFF};
constexpr uint8_t kGroup1[] = {BIRCH_ENEMY(22, 400, 64), 0xFF, 0x00, BIRCH_ENEMY(2, 420, 80),
                               BIRCH_ENEMY_MODE(3, 0, 420, 48), 0xFF, 0xFF};
constexpr uint8_t kGroup2[] = {0xFF, 0xFF};
constexpr uint8_t kGroup3[] = {BIRCH_ENEMY(22, 410, 72), BIRCH_ENEMY(22, 430, 56), BIRCH_ENEMY(22, 450, 40),
                               0xFF, 0x00, BIRCH_ENEMY(9, 450, 40), BIRCH_ENEMY(4, 440, 88),
                               BIRCH_ENEMY_AS(6, 3, 0, 380, 56), BIRCH_ENEMY_AS(21, 1, 1, 460, 64), 0xFF, 0xFF};
constexpr uint8_t kGroup4[] = {BIRCH_ENEMY(22, 400, 84), 0xFF, 0x00, BIRCH_ENEMY(10, 420, 56), BIRCH_ENEMY(0, 440, 44),
                               BIRCH_ENEMY(1, 430, 64), 0xFF, 0xFF};

#undef BIRCH_ENEMY
#undef BIRCH_ENEMY_MODE
#undef BIRCH_ENEMY_AS

const std::array<uint32_t, 3> kWave0 = {Addr(kGroup0), Addr(kGroup1), Addr(kGroup2)};
const std::array<uint32_t, 2> kWave1 = {Addr(kGroup3), Addr(kGroup4)};
const std::array<uint32_t, 2> kWave2 = {Addr(kGroup1), Addr(kGroup3)};

const birch::BirchWaveRow kRows[3] = {
    {Addr(kWave0.data()), 0, 3},
    {Addr(kWave1.data()), 0, 2},
    {Addr(kWave2.data()), 0, 2},
};

}  // namespace

namespace birch {
const BirchWaveRow* birch_wave_table = kRows;
uint32_t birch_wave_rows = 3;
}  // namespace birch
