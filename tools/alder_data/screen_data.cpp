// The screen data of the program image (stage map pages and palette sets,
// from a ScreenArt) and the secondary hit boxes.
#include "platform/byte_order.h"
#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/image_parts.h"

namespace alder_data {
namespace {

constexpr uint32_t kLayer2Data = kScreenData;
constexpr uint32_t kLayer3Data = kLayer2Data + kLayer2PageCount * alder::kLayer2PageBytes;
constexpr uint32_t kSetData = kLayer3Data + kLayer3PageCount * alder::kLayer3PageBytes;
constexpr uint32_t kSetBytes = kPaletteSetBlocks * alder::kPaletteSetBlockBytes;
constexpr uint32_t kBoxNumbers = kSetData + 4 * kSetBytes;
constexpr uint32_t kBoxes = kBoxNumbers + alder::kPatternCount;
static_assert(kBoxes + alder::kBoxCount * alder::kBoxBytes <= alder::kImageBytes);

// Pages are stored column after column.
void PutPages(std::vector<uint8_t>& im, uint32_t at, int layer, int pages, int side, const ScreenArt& art) {
  for (int p = 0; p < pages; ++p)
    for (int c = 0; c < side; ++c)
      for (int r = 0; r < side; ++r, at += 4) {
        const TileEntry e = art.PageEntry(layer, p, c, r);
        pf::PutBe16(&im[at], e.code);
        pf::PutBe16(&im[at + 2], e.attribute);
      }
}

}  // namespace

void PutScreenData(std::vector<uint8_t>& image, const ScreenArt& art) {
  PutPages(image, kLayer2Data, 2, kLayer2PageCount, 16, art);
  PutPages(image, kLayer3Data, 3, kLayer3PageCount, 8, art);
  pf::PutBe32(&image[alder::kLayer2Pages], alder::kImageBase + kLayer2Data);
  pf::PutBe32(&image[alder::kLayer3Pages], alder::kImageBase + kLayer3Data);
  const uint32_t sets[4] = {alder::kPaletteSetA, alder::kPaletteSetB, alder::kPaletteSetC, alder::kPaletteSetD};
  for (int s = 0; s < 4; ++s) {
    const uint32_t at = kSetData + uint32_t(s) * kSetBytes;
    for (int b = 0; b < kPaletteSetBlocks; ++b)
      for (int i = 0; i < 512; ++i) {
        pf::PutBe16(&image[at + uint32_t(b) * alder::kPaletteSetBlockBytes + 2 * uint32_t(i)], art.SetColour(s, b, i));
      }
    pf::PutBe32(&image[sets[s]], alder::kImageBase + at);
  }
  // No pattern of ours has a secondary box yet: every box number is 0.
  pf::PutBe32(&image[alder::kBoxNumberTable], alder::kImageBase + kBoxNumbers);
  pf::PutBe32(&image[alder::kBoxTable], alder::kImageBase + kBoxes);
}

}  // namespace alder_data
