// The type-18 prowler's tables (data/prowler_data.h).
#include <array>

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/data/prowler_data.h"

namespace cedar_prowler_data {

// Supplies the prowler's numbers, scripts and pictures; the wait blocks and the patterns are
// worked out at compile time. The scripts name patterns by number and those numbers index the
// frame tables, so a pattern has to keep its place in both colourings. The extern declarations in
// prowler_data.h give these constants external linkage, so that header has to stay included here.
const Jump cedar_t18_big_jump_speed = {563, 1536, -66};
const Jump cedar_t18_hop_speed = {102, 512, -92};
// Sixteen entries cover ranks 0 to 127. With the 563 added the rush goes from 461 to 716; rank 100
// picks entry 12, 102, which gives 665.
const int16_t cedar_t18_rush_by_rank[16] = {-102, -102, -102, -51, -51, 0, 0, 0, 0, 51, 51, 102, 102, 102, 153, 153};

namespace {
// A block from the counts of waits 102, 138, 168, 210; the moods 3, 2, 1,
// 0 go with them.
constexpr std::array<uint8_t, 32> Block(int a, int b, int c, int d) {
  // The four counts must add up to 16. Fewer would leave zero waits and zero moods at the end;
  // more would run the waits into the moods' half.
  std::array<uint8_t, 32> t{};
  const int counts[4] = {a, b, c, d};
  constexpr uint8_t waits[4] = {102, 138, 168, 210};
  // Carries on across the four groups, so a wait and its mood land at the same nibble, 16 bytes
  // apart.
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < counts[k]; ++i, ++n) {
      t[size_t(n)] = waits[k];
      t[size_t(16 + n)] = uint8_t(3 - k);
    }
  }
  return t;
}
// Each mood gives the count 1 to itself, so it seldom follows itself. In mood 0, nibbles 0-4 lead
// to mood 3, 5-9 to mood 2, 10-14 to mood 1 and only 15 back to mood 0, after a wait of 210.
constexpr auto kMood0 = Block(5, 5, 5, 1), kMood1 = Block(5, 5, 1, 5), kMood2 = Block(5, 1, 5, 5),
               kMood3 = Block(1, 5, 5, 5);
// A row of a plain array can't be initialised from a std::array, so these spell out its 32
// elements.
#define E8(t, i) t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5], t[i + 6], t[i + 7]
#define E32(t) {E8(t, 0), E8(t, 8), E8(t, 16), E8(t, 24)}
}  // namespace
const uint8_t cedar_t18_wait_mood[4][32] = {E32(kMood0), E32(kMood1), E32(kMood2), E32(kMood3)};
#undef E32
#undef E8

// ---- Scripts (ours) -----------------------------------------------------------------------

namespace {
// A frame on the soldiers' probe line (63) and body box (34), size class 2.
#define PF(d, p) CEDAR_FRAME(d, p, 63, 34, 34, 2)
}  // namespace

// Jumps go back 8 bytes a frame, so this one repeats its single pose until other code changes the
// script.
alignas(2) const uint8_t t18_setup_script[] = {PF(8, 4), CEDAR_JUMP(-8)};
// Looks about, then to the player (the walk's pose while the wait lasts).
alignas(2) const uint8_t t18_idle_script[] = {PF(24, 4), PF(24, 8), CEDAR_CALL(11)};
// Four frames make the 32 bytes of the jump; adding a frame means changing both.
alignas(2) const uint8_t t18_walk_script[] = {PF(8, 0), PF(8, 1), PF(8, 2), PF(8, 3), CEDAR_JUMP(-32)};
// A short run, then the leap.
alignas(2) const uint8_t t18_rush_script[] = {PF(4, 13), PF(4, 14), PF(4, 13), PF(4, 14), CEDAR_CALL(13)};
alignas(2) const uint8_t t18_chase_script[] = {PF(5, 0), PF(5, 1), PF(5, 2), PF(5, 3), CEDAR_JUMP(-32)};
alignas(2) const uint8_t t18_edge_stop_script[] = {PF(10, 5), PF(10, 4), CEDAR_CALL(12)};
// Ends in the same call as the throw's end, so a change to entry 17 touches both.
alignas(2) const uint8_t t18_stand_script[] = {PF(16, 4), PF(16, 8), CEDAR_CALL(17)};
alignas(2) const uint8_t t18_jump_script[] = {PF(8, 6), CEDAR_JUMP(-8)};
alignas(2) const uint8_t t18_land_script[] = {PF(8, 7), CEDAR_JUMP(-8)};
alignas(2) const uint8_t t18_post_hop_script[] = {PF(8, 7), CEDAR_CALL(14)};
alignas(2) const uint8_t t18_low_stop_script[] = {PF(10, 5), CEDAR_CALL(15)};
// Called again each round until the emitter's throw is over.
alignas(2) const uint8_t t18_throw_script[] = {PF(4, 8), PF(4, 5), CEDAR_CALL(16)};
alignas(2) const uint8_t t18_throw_end_script[] = {PF(12, 8), PF(12, 4), CEDAR_CALL(17)};
// The standing pose between two flash-coloured ones makes the beast blink.
alignas(2) const uint8_t t18_hurt_script[] = {PF(4, 9), PF(4, 4), PF(4, 9), CEDAR_CALL(18)};
alignas(2) const uint8_t t18_death_script[] = {PF(6, 9), PF(6, 10), PF(12, 11), CEDAR_END};
alignas(2) const uint8_t t18_leave_script[] = {PF(6, 12), PF(6, 5), PF(6, 12), CEDAR_END};
#undef PF

// ---- Frame tables (ours) -------------------------------------------------------------------

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

// A low beast: the gunner's head over two leg cells side by side, long.
constexpr Pattern Beast(fa::Cell top, fa::Cell legs, uint8_t pal) {
  // The offsets put the object's position at the middle of the feet: the legs reach 16 to either
  // side and the head sits a row above them.
  return Of({CellAt(top, -8, -32, pal), CellAt(legs, -16, -16, pal), CellAt(legs, 0, -16, pal)});
}
constexpr std::array<Pattern, kProwlerPatterns> Prowler(uint8_t pal) {
  std::array<Pattern, kProwlerPatterns> p{};
  // The standing legs come between the two strides, so the four-step loop passes through them each
  // way.
  constexpr fa::Cell legs[4] = {fa::kLegsWalk1, fa::kLegsStand, fa::kLegsWalk2, fa::kLegsStand};
  for (int k = 0; k < 4; ++k) p[size_t(k)] = Beast(fa::kGunnerTop[0], legs[k], pal);
  p[4] = Beast(fa::kGunnerTop[1], fa::kLegsStand, pal);
  p[5] = Beast(fa::kGunnerTop[1], fa::kLegsCrouch, pal);
  p[6] = Beast(fa::kGunnerTop[0], fa::kLegsRun1, pal);
  p[7] = Beast(fa::kGunnerTop[1], fa::kLegsKneel, pal);
  p[8] = Beast(fa::kGunnerFire, fa::kLegsStand, pal);
  // Hurt and the first dying pose take the flash palette whatever colour was passed in, so they
  // look the same in both tables.
  p[9] = Beast(fa::kGunnerReel, fa::kLegsStand, fa::kPalSoldierFlash);
  p[10] = Beast(fa::kGunnerReel, fa::kLegsHalf, fa::kPalSoldierFlash);
  p[11] = Of({CellAt(fa::kLyingLeft, -16, -16, pal), CellAt(fa::kLyingRight, 0, -16, pal)});
  p[12] = Beast(fa::kGunnerTop[1], fa::kLegsHalf, pal);
  p[13] = Beast(fa::kGunnerTop[0], fa::kLegsRun1, pal);
  p[14] = Beast(fa::kGunnerTop[0], fa::kLegsRun2, pal);
  // The drip: the emitter's gob, drops, splashes, in the items' colours.
  p[20] = Of({CellAt(fa::kDrifter[0], -8, -8, fa::kPalItem)});
  // The gobs and drops are centred on their position, while the splashes from 25 on stand upon it,
  // 8 higher. Patterns 15-19 stay empty, and no script here names them.
  p[21] = Of({CellAt(fa::kDrifter[1], -8, -8, fa::kPalItem)});
  p[22] = Of({CellAt(fa::kDrifter[2], -8, -8, fa::kPalItem)});
  p[23] = Of({CellAt(fa::kGunnerShot[0], -8, -8, fa::kPalItem)});
  p[24] = Of({CellAt(fa::kGunnerShot[1], -8, -8, fa::kPalItem)});
  p[25] = Of({CellAt(fa::kBurst[0], -8, -16, fa::kPalItem)});
  p[26] = Of({CellAt(fa::kFizzle, -8, -16, fa::kPalItem)});
  p[27] = Of({CellAt(fa::kBurst[1], -8, -16, fa::kPalItem)});
  return p;
}
constexpr auto kProwlerP = Prowler(fa::kPalDrifter);
// The same pattern numbers in another palette, so one set of scripts serves both tables.
constexpr auto kProwler7P = Prowler(fa::kPalThrower);
CEDAR_FRAME_TABLE(kProwlerTable, kProwlerP);
CEDAR_FRAME_TABLE(kProwler7Table, kProwler7P);
}  // namespace

const uint8_t* const cedar_frames_t18 = kProwlerTable.data();
const uint8_t* const cedar_frames_t18_stage7 = kProwler7Table.data();

}  // namespace cedar_prowler_data
