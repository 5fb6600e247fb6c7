// The stage loaders' files of ours: each stage data set's two background
// images and its sound data and the asset rows' images (the step files:
// stage_layers.cpp).
// Each numbered file holds its content alone; what its range holds beyond
// reads as zeros.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"

namespace cedardata {

namespace {

std::vector<uint8_t> PackedContent(const std::vector<uint8_t>& raw, uint32_t a, uint32_t b, const char* what, int set) {
  std::vector<uint8_t> out = {0, 0, 0, 0};
  const std::vector<uint8_t> block = PackBytes(raw);
  out.insert(out.end(), block.begin(), block.end());
  if (out.size() > size_t(b - a) * 2048) {
    std::fprintf(stderr, "cedar_data: set %d's %s takes %zu bytes, more than its range [%u, %u)\n", set, what,
                 out.size(), unsigned(a), unsigned(b));
    std::exit(1);
  }
  return out;
}

}  // namespace

// The screens' images (the front end loads them at the stage images'
// places; the game-over screen, the countdown and the effect blocks read
// them there over a loaded stage): the first image and its variant are
// the screens' first, the second and its variant their second.
std::vector<uint8_t> StageImageFile(int set, int k) {
  const uint32_t* f = kCedarStageRecord[set];
  const int field = k < 2 ? 3 + k : 4 + k;
  return PackedContent(ScreenImagePixels((k & 1) ? kPosScreenImageB : kPosScreenImageA, true), f[field], f[field + 1],
                       "image", set);
}

std::vector<uint8_t> RowImageFile(int k) {
  std::vector<uint8_t> raw = ScreenImagePixels(k == 1 ? kPosScreenImageB : kPosScreenImageA);
  // Up to the last pixel row not blank (512 bytes a row): the rest reads as
  // zeros.
  size_t end = raw.size();
  while (end > 0 && raw[end - 1] == 0) --end;
  raw.resize((end + 511) / 512 * 512);
  return raw;
}

std::vector<uint8_t> StageSoundFile(int set) {
  const CedarBankHeader h = cedar_make_bank_header(112, 120);
  std::vector<uint8_t> raw(kCedarRowSoundNeed, 0);
  std::copy(h.begin(), h.end(), raw.begin());
  const uint32_t* f = kCedarStageRecord[set];
  return PackedContent(raw, f[0], f[1], "sound data", set);
}

}  // namespace cedardata
