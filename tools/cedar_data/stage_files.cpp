// The stage loaders' files of ours: each stage data set's two background
// images (a sky over hills, in the set's own colours) and its sound data,
// and the step files. Each numbered file holds its content alone; what
// its range holds beyond reads as zeros.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "titles/cedar/data/stage_load_data.h"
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

uint16_t Rgb(int r, int g, int b) { return uint16_t((r & 31) | (g & 31) << 5 | (b & 31) << 10); }

// The sets' colours: sky top, sky bottom, hills, ground.
struct Colours {
  uint8_t sky_top[3], sky_low[3], hills[3], ground[3];
};
constexpr Colours kSetColours[kCedarStageRecords] = {
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    // 0: morning over the meadows
    {{2, 4, 12}, {10, 10, 22}, {8, 8, 14}, {6, 6, 8}},       // 1: dusk over stone
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    //
    {{16, 8, 4}, {31, 20, 8}, {18, 10, 4}, {10, 6, 2}},      // 3: the steps in the heat
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    //
    {{4, 14, 18}, {16, 28, 28}, {4, 12, 16}, {2, 8, 12}},    // 5: by the water
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    //
    {{10, 10, 10}, {22, 22, 24}, {24, 26, 28}, {18, 20, 24}},  // 7: snow
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    //
    {{8, 0, 4}, {24, 6, 4}, {10, 2, 2}, {4, 2, 2}},          // 9: the last arena
    {{6, 12, 28}, {20, 26, 31}, {6, 18, 8}, {14, 10, 4}},    //
};

int Mix(int a, int b, int k, int n) { return a + (b - a) * k / n; }

}  // namespace

std::vector<uint8_t> StageImageFile(int set, int k) {
  const Colours& c = kSetColours[set];
  // The second image and the variant's are darker by a step.
  const int dim = (k & 1) + (k >> 1) * 3;
  std::vector<uint8_t> raw(kCedarStageImageBytes);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Hills every 128 columns; the ground from row 400.
      const int dx = (x + 64 * k) % 128 - 64;
      const int hill = 300 + dx * dx / 40;
      int r, g, b;
      if (y >= 400) {
        r = c.ground[0], g = c.ground[1], b = c.ground[2];
      } else if (y >= hill) {
        r = c.hills[0], g = c.hills[1], b = c.hills[2];
      } else {
        r = Mix(c.sky_top[0], c.sky_low[0], y, 300), g = Mix(c.sky_top[1], c.sky_low[1], y, 300);
        b = Mix(c.sky_top[2], c.sky_low[2], y, 300);
      }
      const uint16_t w = Rgb(std::max(0, r - dim), std::max(0, g - dim), std::max(0, b - dim));
      raw[2 * (256 * y + x)] = uint8_t(w), raw[2 * (256 * y + x) + 1] = uint8_t(w >> 8);
    }
  }
  const uint32_t* f = kCedarStageRecord[set];
  const int field = k < 2 ? 3 + k : 4 + k;
  return PackedContent(raw, f[field], f[field + 1], "image", set);
}

std::vector<uint8_t> StageSoundFile(int set) {
  const CedarBankHeader h = cedar_make_bank_header(112, 120);
  std::vector<uint8_t> raw(kCedarRowSoundNeed, 0);
  std::copy(h.begin(), h.end(), raw.begin());
  const uint32_t* f = kCedarStageRecord[set];
  return PackedContent(raw, f[0], f[1], "sound data", set);
}

std::vector<uint8_t> StepFile(const CedarStepFile& step) {
  // Tagged bytes: the file's name, then its sector numbers.
  std::vector<uint8_t> out(size_t(step.sectors) * 2048, 0);
  for (uint32_t s = 0; s < step.sectors; ++s) {
    std::snprintf(reinterpret_cast<char*>(&out[2048 * s]), 32, "%s %u", step.name, unsigned(s));
  }
  return out;
}

}  // namespace cedardata
