// The tables of the column pieces, the attached parts, the container and
// the ring (data/part_data.h).
#include "titles/cedar/data/part_data.h"

#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/frame_cells.h"
#include "titles/cedar/objects/frame_lists.h"

namespace cedar_part_data {

namespace {
namespace fa = cedar_family_art;
using cedar_frames::CellAt;
using cedar_frames::Of;
using cedar_frames::Pattern;

// A piece: a ball of the shot's three spins, pulsing (patterns 0-5), in
// the flyers' colours; the special piece's in the gunner's; leaving and
// falling in the flash colours.
constexpr std::array<Pattern, 6> Pieces(uint8_t pal) {
  std::array<Pattern, 6> p{};
  for (int k = 0; k < 6; ++k) p[size_t(k)] = Of({CellAt(fa::kShot[k % 3], -8, -8, pal)});
  return p;
}
constexpr auto kPieceFirstP = Pieces(fa::kPalFlyer7);
constexpr auto kPieceP = Pieces(fa::kPalFlyer);
constexpr auto kPieceSpecialP = Pieces(fa::kPalGunner);
constexpr std::array<Pattern, 3> kPieceGoneP = {Of({CellAt(fa::kFall[0], -8, -8, fa::kPalSoldierFlash)}),
                                                Of({CellAt(fa::kFall[1], -8, -8, fa::kPalSoldierFlash)}),
                                                Of({CellAt(fa::kFizzle, -8, -8, fa::kPalSoldierFlash)})};
CEDAR_FRAME_TABLE(kPieceFirst, kPieceFirstP);
CEDAR_FRAME_TABLE(kPiece, kPieceP);
CEDAR_FRAME_TABLE(kPieceSpecial, kPieceSpecialP);
CEDAR_FRAME_TABLE(kPieceGone, kPieceGoneP);

// A part: a hanging weight on a link, turned by its pose (patterns 0-7),
// in two colours.
constexpr std::array<Pattern, 8> Parts(uint8_t pal) {
  std::array<Pattern, 8> p{};
  for (int k = 0; k < 8; ++k) {
    const int dx = (k < 4 ? k : 8 - k) * 2 - 4;
    p[size_t(k)] = Of({CellAt(fa::kBridgeLink, -8, 0, pal), CellAt(fa::kMachine, -8 + dx, -16, pal)});
  }
  return p;
}
constexpr auto kPart20AP = Parts(fa::kPalThrower);
constexpr auto kPart20BP = Parts(fa::kPalDrifter);
CEDAR_FRAME_TABLE(kPart20A, kPart20AP);
CEDAR_FRAME_TABLE(kPart20B, kPart20BP);

// The container: a crate of two slabs with a coin on it.
constexpr std::array<Pattern, 1> kContainerP = {Of({CellAt(fa::kStepSlab, -16, 0, fa::kPalItem),
                                                    CellAt(fa::kStepSlab, 0, 0, fa::kPalItem),
                                                    CellAt(fa::kCoin[2], -8, -16, fa::kPalItem)})};
CEDAR_FRAME_TABLE(kContainer, kContainerP);

// The ring: its centre an orb (0) bursting (1, 2); the satellites sparks.
constexpr std::array<Pattern, 3> kCentreP = {Of({CellAt(fa::kOrb, -8, -8, fa::kPalGunner)}),
                                             Of({CellAt(fa::kBurst[0], -8, -8, fa::kPalGunner)}),
                                             Of({CellAt(fa::kBurst[2], -8, -8, fa::kPalGunner)})};
constexpr std::array<Pattern, 2> kSatP = {Of({CellAt(fa::kCoin[0], -8, -8, fa::kPalFlyer7)}),
                                          Of({CellAt(fa::kCoin[1], -8, -8, fa::kPalFlyer7)})};
CEDAR_FRAME_TABLE(kCentre, kCentreP);
CEDAR_FRAME_TABLE(kSat, kSatP);

constexpr std::array<Pose, kPoses> Poses() {
  std::array<Pose, kPoses> t{};
  for (int k = 0; k < kPoses; ++k) t[size_t(k)] = {uint8_t((k & 8) ? 0x50 : 0x60), uint8_t(k & 7)};
  return t;
}
constexpr auto kPoseT = Poses();

using Table = std::array<std::array<int16_t, 2>, 32>;
constexpr Table Circle() {
  const auto x = cedar_dir_table_by_circle<32>(256), y = cedar_dir_table_by_circle<32>(213);
  Table t{};
  for (int k = 0; k < 32; ++k) t[size_t(k)] = {x[size_t(k)][0], y[size_t(k)][1]};
  return t;
}
constexpr Table WithGiven(Table t, std::initializer_list<std::array<int16_t, 2>> given) {
  size_t k = 0;
  for (const auto& g : given) t[k++] = g;
  return t;
}
}  // namespace

const uint8_t* const cedar_piece_frames[4] = {kPieceFirst.data(), kPiece.data(), kPieceSpecial.data(),
                                              kPieceGone.data()};
alignas(2) const uint8_t cedar_piece_fall_script[] = {CEDAR_FRAME(1, 0, 0, 0, 0, 2), CEDAR_FRAME(1, 2, 0, 0, 0, 2),
                                                      CEDAR_FRAME(1, 1, 0, 0, 0, 2), CEDAR_FRAME(1, 2, 0, 0, 0, 2),
                                                      CEDAR_JUMP(-32)};

const Pose part20_pose_table[kPoses] = {
#define P(k) kPoseT[k]
    P(0),  P(1),  P(2),  P(3),  P(4),  P(5),  P(6),  P(7),  P(8),  P(9),  P(10), P(11), P(12), P(13), P(14), P(15),
    P(16), P(17), P(18), P(19), P(20), P(21), P(22), P(23), P(24), P(25), P(26), P(27), P(28), P(29), P(30), P(31),
#undef P
};
const uint8_t* const cedar_part20_frames[2] = {kPart20A.data(), kPart20B.data()};
const uint8_t* const cedar_container28_frames = kContainer.data();

// Ours: the item just below the crate's place (dy -8, so that a drop
// that stands pushes itself out onto the ground), every eighth with dy 0
// (the screen's y + 128 for a drop without bit 6), spread -24..+24
// across (-96..+96).
const int16_t container_drop_offsets[64][2] = {
#define D(k) {int16_t(((k) % 7 - 3) * 32), int16_t((k) % 8 == 0 ? 0 : -8)}
#define D8(k) D(k), D(k + 1), D(k + 2), D(k + 3), D(k + 4), D(k + 5), D(k + 6), D(k + 7)
    D8(0), D8(8), D8(16), D8(24), D8(32), D8(40), D8(48), D8(56),
#undef D8
#undef D
};

const Table ring_circle = Circle();
const uint8_t ring_angle_offsets[6] = {0, 5, 11, 16, 21, 27};
const Table ring_spread = WithGiven(cedar_dir_table_by_circle<32>(21), {{0, 21}, {4, 20}, {9, 19}});
const Table ring_centre_speeds = WithGiven(cedar_dir_table_by_circle<32>(486), {{0, 486}, {113, 476}, {222, 448}});

const uint8_t* const cedar_ring31_centre_frames = kCentre.data();
const uint8_t* const cedar_ring31_sat_frames = kSat.data();
alignas(2) const uint8_t ring31_sat_script[] = {CEDAR_FRAME(4, 0, 0, 0, 0, 1), CEDAR_FRAME(4, 1, 0, 0, 0, 1),
                                                CEDAR_JUMP(-16)};
alignas(2) const uint8_t ring31_end_script[] = {CEDAR_FRAME(6, 1, 0, 0, 0, 11), CEDAR_FRAME(6, 2, 0, 0, 0, 11),
                                                CEDAR_END};

}  // namespace cedar_part_data
