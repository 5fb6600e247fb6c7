// The enemy waves of the stages (placeholder data of ours in the program's
// format): each wave a list of groups, each group 10-byte enemy records
// {0, type, variant, subvariant, direction, facing, X offset word, Z word};
// 0xFF 0x00 starts the records only more than one player gets, 0xFF 0xFF
// ends a group.
//
// Each stage has five rows (data/program_data.h: StageWaveRow and
// StageClosingRow): four that its waves take in turn and the closing wave
// of its last round. A round that its boss closes takes none (the fifth
// stage's, the sixth stage's first): its own events bring its enemies. One player meets one enemy of a group at a time, more
// players the rest: the foot soldiers, runners, grapplers, brawlers and
// throwers (types 0-4, 10) from the first stage, the lancers on guard and
// the patrol riders (types 6 and 21) from the third (one player too in the
// fourth stage's second round). A group holds at most three records, so
// each has room for one more.
#include <array>

#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/stages.h"

namespace {

// Type, variant, entry mode, direction (for types 5, 6 and 21 the mount
// selector: 0 on foot), X offset from the camera and Z; facing left.
#define BIRCH_ENEMY_V(type, variant, mode, direction, x, z) \
  0, type, variant, mode, direction, 32, uint8_t((x) & 0xFF), uint8_t((x) >> 8), uint8_t(z), 0
// Entry mode 3, running or walking in from the right.
#define BIRCH_ENEMY(type, x, z) BIRCH_ENEMY_V(type, 0, 3, 24, x, z)
#define BIRCH_ON_FOOT(type, mode, x, z) BIRCH_ENEMY_V(type, 0, mode, 0, x, z)
#define BIRCH_MORE 0xFF, 0x00
#define BIRCH_END 0xFF, 0xFF

// Stage 1: soldiers, runners, grapplers and throwers, one at a time.
constexpr uint8_t kS1a[] = {BIRCH_ENEMY(0, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 416, 40), BIRCH_END};
constexpr uint8_t kS1b[] = {BIRCH_ENEMY(1, 400, 64), BIRCH_MORE, BIRCH_ENEMY(2, 420, 80), BIRCH_ENEMY_V(3, 0, 0, 24, 420, 48),
                            BIRCH_END};
constexpr uint8_t kS1c[] = {BIRCH_ENEMY(4, 410, 72), BIRCH_MORE, BIRCH_ENEMY(4, 430, 48), BIRCH_END};
constexpr uint8_t kS1d[] = {BIRCH_ENEMY(2, 420, 64), BIRCH_MORE, BIRCH_ENEMY(1, 440, 52), BIRCH_ENEMY(0, 450, 40), BIRCH_END};
constexpr uint8_t kS1e[] = {BIRCH_ENEMY(10, 420, 56), BIRCH_MORE, BIRCH_ENEMY(0, 440, 80), BIRCH_ENEMY(4, 440, 88), BIRCH_END};
// Stage 2: the same kinds (a brawler among them for more players).
constexpr uint8_t kS2a[] = {BIRCH_ENEMY(4, 410, 84), BIRCH_MORE, BIRCH_ENEMY(1, 430, 56), BIRCH_END};
constexpr uint8_t kS2b[] = {BIRCH_ENEMY(10, 420, 44), BIRCH_MORE, BIRCH_ENEMY(2, 440, 76), BIRCH_ENEMY(4, 440, 60), BIRCH_END};
constexpr uint8_t kS2c[] = {BIRCH_ENEMY(1, 420, 60), BIRCH_MORE, BIRCH_ENEMY_V(3, 0, 0, 24, 440, 84), BIRCH_END};
constexpr uint8_t kS2d[] = {BIRCH_ENEMY(4, 410, 40), BIRCH_MORE, BIRCH_ENEMY(0, 430, 88), BIRCH_ENEMY(1, 450, 64), BIRCH_END};
constexpr uint8_t kS2e[] = {BIRCH_ENEMY(2, 420, 72), BIRCH_MORE, BIRCH_ENEMY(10, 440, 48), BIRCH_END};
// Stage 3 on: the lancers on guard, the patrol riders and the throwers
// (types 6, 21 and 10) join the groups of more players.
constexpr uint8_t kS3a[] = {BIRCH_ENEMY(4, 420, 80), BIRCH_MORE, BIRCH_ON_FOOT(6, 3, 360, 56), BIRCH_END};
constexpr uint8_t kS3b[] = {BIRCH_ENEMY(1, 420, 40), BIRCH_MORE, BIRCH_ENEMY_V(21, 0, 1, 1, 460, 64), BIRCH_END};
constexpr uint8_t kS3c[] = {BIRCH_ENEMY(4, 420, 64), BIRCH_MORE, BIRCH_ENEMY(1, 440, 48), BIRCH_ON_FOOT(21, 1, 460, 64), BIRCH_END};
constexpr uint8_t kS3d[] = {BIRCH_ENEMY(2, 420, 60), BIRCH_MORE, BIRCH_ENEMY(10, 430, 44), BIRCH_ENEMY_V(3, 0, 0, 24, 440, 80), BIRCH_END};
// Stages 4-7: one player meets the kinds of the first stages and the
// shadow rusher (type 22), which strikes once from a distance and runs off.
// Stage 4's first round ends at the wagon.
constexpr uint8_t kS4a[] = {BIRCH_ENEMY(22, 416, 88), BIRCH_ENEMY(22, 416, 40), BIRCH_MORE, BIRCH_ENEMY(2, 410, 72), BIRCH_ENEMY(1, 430, 48), BIRCH_END};
constexpr uint8_t kS4b[] = {BIRCH_ENEMY(2, 400, 64), BIRCH_MORE, BIRCH_ENEMY(4, 410, 56), BIRCH_ENEMY(10, 430, 84), BIRCH_END};
constexpr uint8_t kS4c[] = {BIRCH_ENEMY(23, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 410, 64), BIRCH_ENEMY(1, 430, 40), BIRCH_END};
constexpr uint8_t kS4d[] = {BIRCH_ENEMY(10, 416, 64), BIRCH_MORE, BIRCH_ENEMY(4, 430, 88), BIRCH_ON_FOOT(6, 3, 380, 64), BIRCH_END};
// Stage 4's second round: a lancer on guard (entry mode 3), then a patrol
// rider that comes in the saddle (mount selector 1) and charges.
constexpr uint8_t kS4e[] = {BIRCH_ON_FOOT(6, 3, 380, 64), BIRCH_MORE, BIRCH_ENEMY(4, 430, 88), BIRCH_END};
constexpr uint8_t kS4f[] = {BIRCH_ENEMY_V(21, 0, 1, 1, 460, 64), BIRCH_MORE, BIRCH_ENEMY(0, 410, 40), BIRCH_END};
constexpr uint8_t kS5a[] = {BIRCH_ENEMY(2, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 410, 84), BIRCH_ENEMY(4, 430, 56), BIRCH_END};
constexpr uint8_t kS5b[] = {BIRCH_ENEMY(22, 416, 64), BIRCH_MORE, BIRCH_ENEMY(2, 420, 40), BIRCH_ENEMY_V(21, 0, 1, 1, 460, 64), BIRCH_END};
constexpr uint8_t kS5c[] = {BIRCH_ENEMY(4, 416, 64), BIRCH_MORE, BIRCH_ENEMY(2, 420, 72), BIRCH_ENEMY(10, 440, 48), BIRCH_END};
constexpr uint8_t kS5d[] = {BIRCH_ENEMY(1, 416, 64), BIRCH_MORE, BIRCH_ENEMY(4, 420, 60), BIRCH_ENEMY_V(3, 0, 0, 24, 440, 40), BIRCH_END};
constexpr uint8_t kS6a[] = {BIRCH_ENEMY(10, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 430, 80), BIRCH_ON_FOOT(6, 3, 380, 56), BIRCH_END};
constexpr uint8_t kS6b[] = {BIRCH_ENEMY(2, 416, 64), BIRCH_MORE, BIRCH_ENEMY(4, 410, 44), BIRCH_ENEMY(4, 430, 84), BIRCH_ENEMY(0, 450, 64), BIRCH_END};
constexpr uint8_t kS6c[] = {BIRCH_ENEMY(22, 416, 64), BIRCH_MORE, BIRCH_ENEMY(2, 420, 40), BIRCH_ENEMY_V(21, 0, 1, 1, 460, 60), BIRCH_END};
constexpr uint8_t kS6d[] = {BIRCH_ENEMY(4, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 410, 72), BIRCH_ENEMY(10, 420, 56), BIRCH_ENEMY(1, 430, 48), BIRCH_END};
constexpr uint8_t kS7a[] = {BIRCH_ENEMY(1, 416, 64), BIRCH_MORE, BIRCH_ENEMY(2, 410, 84), BIRCH_ENEMY(1, 430, 56), BIRCH_END};
// The seventh stage's fights with its outpost, its blademaster and its
// general are long: the waves that hold the screen for them, and some
// others, bring one player no one else.
constexpr uint8_t kS7b[] = {BIRCH_MORE, BIRCH_ENEMY(4, 410, 40), BIRCH_ENEMY(10, 430, 72), BIRCH_END};
constexpr uint8_t kS7c[] = {BIRCH_MORE, BIRCH_ENEMY(0, 430, 44), BIRCH_ON_FOOT(6, 3, 380, 64), BIRCH_END};
constexpr uint8_t kS7d[] = {BIRCH_ENEMY(4, 416, 64), BIRCH_MORE, BIRCH_ENEMY(0, 420, 60), BIRCH_ENEMY_V(3, 0, 0, 24, 440, 84), BIRCH_END};
constexpr uint8_t kNone[] = {BIRCH_END};
// The closing wave of a stage's last round: a light soldier at the right
// limit, after whom the round-end controller closes the stage.
constexpr uint8_t kClose[] = {BIRCH_ENEMY(4, 416, 64), BIRCH_END};
// The third stage's last round closes on a boss, the brawlers' chief with
// its escorts, whose fall wins the round: the extra scene that follows
// waits for the players' walks of a round won.
constexpr uint8_t kCloseBoss[] = {BIRCH_ENEMY_V(3, 1, 0, 24, 416, 64), BIRCH_END};
// The fourth stage closes on the captain, who rides in on his mount (entry
// 2, mount selector 2) and, knocked off, jumps onto a free one.
constexpr uint8_t kCloseCaptain[] = {BIRCH_ENEMY_V(5, 0, 2, 2, 416, 64), BIRCH_END};
// The sixth stage closes on the warlord, who waits until a player comes
// near, summons, and leaps away as his vitality falls.
constexpr uint8_t kCloseWarlord[] = {BIRCH_ENEMY_V(7, 0, 0, 24, 416, 64), BIRCH_END};

#undef BIRCH_END
#undef BIRCH_MORE
#undef BIRCH_ON_FOOT
#undef BIRCH_ENEMY
#undef BIRCH_ENEMY_V

// Each wave's groups.
const std::array<uint32_t, 2> kWave0 = {Addr(kS1a), Addr(kS1b)};
const std::array<uint32_t, 2> kWave1 = {Addr(kS1c), Addr(kS1d)};
const std::array<uint32_t, 1> kWave2 = {Addr(kS1e)};
const std::array<uint32_t, 2> kWave3 = {Addr(kS1d), Addr(kS1a)};
const std::array<uint32_t, 1> kWave4 = {Addr(kClose)};
const std::array<uint32_t, 2> kWave5 = {Addr(kS2a), Addr(kS2b)};
const std::array<uint32_t, 2> kWave6 = {Addr(kS2c), Addr(kS2d)};
const std::array<uint32_t, 2> kWave7 = {Addr(kS2e), Addr(kS2a)};
const std::array<uint32_t, 2> kWave8 = {Addr(kS2d), Addr(kS2e)};
const std::array<uint32_t, 1> kWave9 = {Addr(kClose)};
const std::array<uint32_t, 2> kWave10 = {Addr(kS3a), Addr(kS3b)};
const std::array<uint32_t, 2> kWave11 = {Addr(kS3c), Addr(kS3d)};
const std::array<uint32_t, 2> kWave12 = {Addr(kS3c), Addr(kS3b)};
const std::array<uint32_t, 2> kWave13 = {Addr(kS3d), Addr(kS3a)};
const std::array<uint32_t, 1> kWave14 = {Addr(kCloseBoss)};
const std::array<uint32_t, 3> kWave15 = {Addr(kS4a), Addr(kS4b), Addr(kNone)};
const std::array<uint32_t, 3> kWave16 = {Addr(kS4e), Addr(kS4f), Addr(kS4c)};
const std::array<uint32_t, 1> kWave17 = {Addr(kS4d)};
const std::array<uint32_t, 1> kWave18 = {Addr(kS4c)};
const std::array<uint32_t, 1> kWave19 = {Addr(kCloseCaptain)};
const std::array<uint32_t, 2> kWave20 = {Addr(kS5a), Addr(kS5b)};
const std::array<uint32_t, 2> kWave21 = {Addr(kS5c), Addr(kS5d)};
const std::array<uint32_t, 2> kWave22 = {Addr(kS5b), Addr(kS5c)};
const std::array<uint32_t, 1> kWave23 = {Addr(kS5d)};
const std::array<uint32_t, 1> kWave24 = {Addr(kClose)};
const std::array<uint32_t, 2> kWave25 = {Addr(kS6a), Addr(kS6b)};
const std::array<uint32_t, 2> kWave26 = {Addr(kS6c), Addr(kS6d)};
const std::array<uint32_t, 1> kWave27 = {Addr(kS6b)};
const std::array<uint32_t, 1> kWave28 = {Addr(kNone)};
const std::array<uint32_t, 1> kWave29 = {Addr(kCloseWarlord)};
const std::array<uint32_t, 1> kWave30 = {Addr(kS7a)};
const std::array<uint32_t, 1> kWave31 = {Addr(kS7c)};
const std::array<uint32_t, 2> kWave32 = {Addr(kS7d), Addr(kNone)};
const std::array<uint32_t, 1> kWave33 = {Addr(kS7b)};
// The general, whom the last round's event brings, closes the seventh stage.
const std::array<uint32_t, 1> kWave34 = {Addr(kNone)};

#define BIRCH_ROW(w) {Addr(w.data()), 0, uint8_t(w.size())}
const birch::BirchWaveRow kRows[] = {
    BIRCH_ROW(kWave0),  BIRCH_ROW(kWave1),  BIRCH_ROW(kWave2),  BIRCH_ROW(kWave3),  BIRCH_ROW(kWave4),
    BIRCH_ROW(kWave5),  BIRCH_ROW(kWave6),  BIRCH_ROW(kWave7),  BIRCH_ROW(kWave8),  BIRCH_ROW(kWave9),
    BIRCH_ROW(kWave10), BIRCH_ROW(kWave11), BIRCH_ROW(kWave12), BIRCH_ROW(kWave13), BIRCH_ROW(kWave14),
    BIRCH_ROW(kWave15), BIRCH_ROW(kWave16), BIRCH_ROW(kWave17), BIRCH_ROW(kWave18), BIRCH_ROW(kWave19),
    BIRCH_ROW(kWave20), BIRCH_ROW(kWave21), BIRCH_ROW(kWave22), BIRCH_ROW(kWave23), BIRCH_ROW(kWave24),
    BIRCH_ROW(kWave25), BIRCH_ROW(kWave26), BIRCH_ROW(kWave27), BIRCH_ROW(kWave28), BIRCH_ROW(kWave29),
    BIRCH_ROW(kWave30), BIRCH_ROW(kWave31), BIRCH_ROW(kWave32), BIRCH_ROW(kWave33), BIRCH_ROW(kWave34),
};
#undef BIRCH_ROW
static_assert(std::size(kRows) == birch::kWaveRows);

}  // namespace

namespace birch {
const BirchWaveRow* birch_wave_table = kRows;
uint32_t birch_wave_rows = kWaveRows;
}  // namespace birch
