// GINKGO's title texts: its logo in blocks, the stripe under it and the
// subtitle (placeholder wording of ours at SEQUOIA's places).
#include "titles/ginkgo/data/front_texts.h"

#include "titles/sequoia/data/front_texts.h"

namespace {

using sequoia_text::Record;

constexpr uint16_t At(int r, int c) { return uint16_t(0xD040 + 32 * r + c); }

constexpr auto kLogo = Record<28, 5>(At(0, 26), 2,
                                     "  ### ### ##  # # ### ###   "
                                     "  #    #  # # # # #   # #   "
                                     "  # #  #  # # ##  # # # #   "
                                     "  # #  #  # # # # # # # #   "
                                     "  ### ### # # # # ### ###   ");
constexpr auto kStripe = Record<28, 1>(At(0, 21), 4, "----------------------------");
constexpr auto kSubtitle = Record<19, 1>(At(4, 20), 3, "RAID ON THE ISLANDS");

}  // namespace

const uint8_t* const ginkgo_logo_texts[3] = {kLogo.data(), kStripe.data(), kSubtitle.data()};
