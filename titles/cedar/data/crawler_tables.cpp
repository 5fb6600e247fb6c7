// The crawler's frame table (ours, of the sprite bank's cells,
// family_art.h): the lead's looks by direction with their two-frame step
// (0-9), the followers' looks A (10-13) and B (14-17) and the tail's
// (18-22), all of them again in the flash palette 23 on (23-45), the burst
// (46-51) and the blank of a vanished segment (52).
#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/data/bank_cell.h"
#include "titles/cedar/machine/machine.h"

namespace cedar_crawler_data {

namespace {

namespace fa = cedar_family_art;
using cedar_frames::Of;
using cedar_frames::Pattern;

constexpr Pattern Cell(fa::Cell c, uint8_t palette) { return cedar_frames::BankCell(c, palette); }

constexpr int kLooks = 23;
constexpr std::array<Pattern, kLooks> Looks(bool flash) {
  std::array<Pattern, kLooks> p{};
  const uint8_t flash_palette = fa::kPalSoldierFlash;
  // The lead: side, down-slanted, down, up-slanted, up, each in two steps.
  for (int k = 0; k < 10; ++k) p[size_t(k)] = Cell(fa::kDrifter[(k / 2 + k % 2) % 3], flash ? flash_palette : fa::kPalDrifter);
  for (int k = 0; k < 4; ++k) {
    p[size_t(10 + k)] = Cell(fa::kFan[k % 3], flash ? flash_palette : fa::kPalThrower);
    p[size_t(14 + k)] = Cell(fa::kFan[(k + 1) % 3], flash ? flash_palette : fa::kPalFlyer);
  }
  for (int k = 0; k < 5; ++k)
    p[size_t(18 + k)] = Cell(k % 2 ? fa::kDebrisSmall : fa::kDebrisLarge, flash ? flash_palette : fa::kPalDrifter);
  return p;
}

constexpr std::array<Pattern, 53> All() {
  std::array<Pattern, 53> p{};
  const auto plain = Looks(false), flash = Looks(true);
  for (int k = 0; k < kLooks; ++k) {
    p[size_t(k)] = plain[size_t(k)];
    p[size_t(kLooks + k)] = flash[size_t(k)];
  }
  for (int k = 0; k < 3; ++k) {
    p[size_t(46 + k)] = Cell({k, cedar_walk::kPoofRow}, fa::kPalItem);
    p[size_t(49 + k)] = Cell(fa::kBurst[k], fa::kPalItem);
  }
  p[52] = Of({});
  return p;
}

constexpr auto kSegP = All();
CEDAR_FRAME_TABLE(kSeg, kSegP);

}  // namespace

const uint8_t* const cedar_seg_sprites = kSeg.data();

}  // namespace cedar_crawler_data
