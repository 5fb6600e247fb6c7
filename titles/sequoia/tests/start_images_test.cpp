// The start-up's images and palettes read from a disc of the test's own
// into the x320 build's video memory: every image at its place (probed by
// the coordinate-coded words), the palettes in their rows, and the files
// that are refused or missing, each named with its reason: nothing of them
// is uploaded, and the module ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "portlayer/x320_build.h"
#include "shell/tests/support.h"
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/files/dee.h"
#include "tools/sequoia_data/sequoia_data.h"

namespace {

class SequoiaStartImages : public ::testing::Test {
 protected:
  SequoiaStartImages() {
    for (const sequoia_data::DataFile& f : sequoia_data::StartImages(true)) disc_.Write(f.path, f.bytes);
    UsePortBuild(kX320Build);
    ResetX320BuildForTests();
  }
  ~SequoiaStartImages() override { ResetX320BuildForTests(); }

  // Runs the start-up's load; the run's status.
  int Load() {
    return shelltest::RunInKernel([] { sequoia_load_start_images(); });
  }
  // Replaces start image row r's file.
  void Put(int row, const std::vector<uint8_t>& bytes) {
    const std::string path = sequoia_data_files[sequoia_start_image_files[row]];
    disc_.Write(path.substr(7), bytes);
  }

  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
};

uint16_t Word(int x, int y) {
  const VramRect r = {int16_t(x), int16_t(y), 1, 1};
  uint16_t w = 0;
  vram_store_image_x320(&r, &w);
  return w;
}

// What the image of `row` shows at its corners and middle: each probe's
// word against the coordinate code, as "x,y" lists of the ones that differ.
std::string Misplaced(int row) {
  const DeePlace& p = sequoia_start_images[row].place;
  std::string bad;
  const std::pair<int, int> probes[] = {{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}, {p.w / 2 + 3, p.h / 2 + 5}};
  for (const auto& [dx, dy] : probes) {
    if (Word(p.x + dx, p.y + dy) != sequoia_data::CoordinateWord(row, dy, dx)) {
      bad += std::to_string(dx) + "," + std::to_string(dy) + " ";
    }
  }
  return bad;
}

uint16_t Converted(uint16_t c) { return c != 0 ? uint16_t(c | 0x8000) : 0; }

TEST_F(SequoiaStartImages, EveryImageAndPaletteLandsAtItsPlace) {
  ASSERT_EQ(Load(), 0) << diag_.text();
  // Each file's TIM says (320, 0), OBJ01's place: the table's places count.
  for (int row = 0; row < kSequoiaStartImages; ++row) EXPECT_EQ(Misplaced(row), "") << "start image row " << row;
  // The image's colour tables, bit 15 cleared (the cache sets it on every
  // colour but 0), and the built-in palettes.
  for (int row : {10, 11}) {
    const int32_t first = gpu_get_clut_y480(0, sequoia_start_images[row].clut_row);
    for (int k = 0; k < 256; ++k) {
      EXPECT_EQ(clut_colours(first + k / 16)[k % 16], Converted(sequoia_data::CoordinateColour(row, k) & 0x7FFF))
          << row << " colour " << k;
    }
  }
  for (int p = 0; p < kSequoiaPalettes; ++p) {
    EXPECT_EQ(gpu_get_clut_y480(0, 480 + p), 20 * p);
    for (int k = 0; k < 256; ++k) {
      EXPECT_EQ(clut_colours(20 * p + k / 16)[k % 16], Converted(sequoia_palettes[p][k]))
          << "palette " << p << " colour " << k;
    }
  }
}

TEST_F(SequoiaStartImages, ARefusedImageUploadsNothingAndEndsTheModuleOnceEveryRowWasTried) {
  const std::vector<sequoia_data::DataFile> files = sequoia_data::StartImages(true);
  std::vector<uint8_t> cut = files[8].bytes;  // SCRLL2, packed
  cut.resize(cut.size() / 2);
  Put(8, cut);
  std::vector<uint8_t> long_file(70000, 0);
  Put(11, long_file);  // SZQCARD
  EXPECT_EQ(Load(), 1);
  EXPECT_TRUE(diag_.Contains("SEQUOIA/PSX_DATA/SCRLL2.DEE: its packed data ends before the")) << diag_.text();
  EXPECT_TRUE(diag_.Contains("SEQUOIA/PSX_DATA/SZQCARD.DEE: 70000 bytes from byte 0, more than the 65536 bytes its "
                             "buffer holds; it is left out"))
      << diag_.text();
  EXPECT_TRUE(diag_.Contains("SEQUOIA: 2 start images were refused")) << diag_.text();
  const DeePlace& scroll = sequoia_start_images[8].place;
  EXPECT_EQ(Word(scroll.x, scroll.y), 0);
  EXPECT_EQ(Word(scroll.x + scroll.w - 1, scroll.y + scroll.h - 1), 0);
  EXPECT_EQ(clut_colours(gpu_get_clut_y480(0, 488))[1], 0);
  // The rows after them were loaded.
  EXPECT_EQ(Misplaced(9), "");
  EXPECT_EQ(Misplaced(12), "");
}

TEST_F(SequoiaStartImages, AMissingImageIsNamedAndEndsTheModuleAtOnce) {
  std::filesystem::remove(disc_.root() + "/" + std::string(sequoia_data_files[12]).substr(7));  // FONT16, row 10
  EXPECT_EQ(Load(), 1);
  EXPECT_TRUE(diag_.Contains("SEQUOIA/PSX_DATA/FONT16.DEE: cannot be opened")) << diag_.text();
  EXPECT_TRUE(diag_.Contains("the game cannot go on without it")) << diag_.text();
  EXPECT_EQ(Misplaced(9), "");
  EXPECT_NE(Misplaced(11), "");  // never reached
}

}  // namespace
