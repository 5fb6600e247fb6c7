// The eight-segment chain's frame lists (the game's) and its frame tables
// and its companion's (ours, of the sprite bank's cells, family_art.h).
#include "titles/cedar/data/bank_cell.h"
#include "titles/cedar/data/chain_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/machine/machine.h"

namespace cedar_chain_data {

// A jump back over n entries; the last repeats the entry before it.
#define CEDAR_BACK(n) CEDAR_JUMP(-2 * (n))
alignas(2) const uint8_t cedar_chain_turned_frames[] = {8, 4, 16, 0, 8, 1, CEDAR_BACK(2)};
const uint8_t* const cedar_chain_move_frames = cedar_chain_turned_frames + 2;
alignas(2) const uint8_t cedar_chain_burst_frames[] = {3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, CEDAR_BACK(1)};
alignas(2) const uint8_t cedar_chain_companion_frames[] = {4, 0, 4, 1, 4, 2, 4, 1, CEDAR_BACK(4)};
alignas(2) const uint8_t cedar_chain_companion_end_frames[] = {4, 1, 1, 3, CEDAR_BACK(1)};
#undef CEDAR_BACK

namespace {

namespace fa = cedar_family_art;
using cedar_frames::BankCell;
using cedar_frames::Of;
using cedar_frames::Pattern;

constexpr std::array<Pattern, 20> Chain() {
  std::array<Pattern, 20> p{};
  // The head: moving (two steps), turning side-on, slanted, end-on.
  p[0] = BankCell(fa::kFlyer7[0], fa::kPalFlyer7);
  p[1] = BankCell(fa::kFlyer7[1], fa::kPalFlyer7);
  p[2] = BankCell(fa::kFlyer[0], fa::kPalFlyer7);
  p[4] = BankCell(fa::kFlyer[1], fa::kPalFlyer7);
  p[6] = BankCell(fa::kDrifter[2], fa::kPalFlyer7);
  for (const int k : {3, 5, 7, 9}) p[size_t(k)] = Of({});
  p[8] = BankCell(fa::kDrifter[0], fa::kPalFlyer7);
  for (int k = 0; k < 4; ++k) p[size_t(10 + k)] = BankCell(fa::kFan[k % 3], fa::kPalFlyer7);
  for (int k = 0; k < 3; ++k) {
    p[size_t(14 + k)] = BankCell({k, cedar_walk::kPoofRow}, fa::kPalItem);
    p[size_t(17 + k)] = BankCell(fa::kBurst[k], fa::kPalItem);
  }
  return p;
}
// The companion: a glow swelling and fading out.
constexpr std::array<Pattern, 4> kCompanionP = {BankCell(fa::kFizzle, fa::kPalFlyer), BankCell({1, cedar_walk::kPoofRow}, fa::kPalFlyer),
                                                BankCell({2, cedar_walk::kPoofRow}, fa::kPalFlyer), Of({})};
constexpr auto kChainP = Chain();
CEDAR_FRAME_TABLE(kChain, kChainP);
CEDAR_FRAME_TABLE(kCompanion, kCompanionP);

}  // namespace

const uint8_t* const cedar_chain_sprites = kChain.data();
const uint8_t* const cedar_chain_companion_sprites = kCompanion.data();

}  // namespace cedar_chain_data
