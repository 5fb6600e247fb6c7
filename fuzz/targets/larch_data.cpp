// LARCH's character file from the disc: the start-up's read into the data
// area (as much as its room takes), the graphics set-up's unpacking of the
// three blocks and bank 0 and their TIM runs onto the texture pages, then
// every stage bank through the bank table. Each unpacking stays inside the
// work buffer, each image inside its page, and the bank number in range.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "portlayer/larch_build.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UsePortBuild(kLarchBuild);
  constexpr size_t kRoom = larchdisc::kDataAreaBytes - larchdisc::kCharsAt;
  const size_t n = size < kRoom ? size : kRoom;
  std::memset(larch_data_area, 0, sizeof larch_data_area);
  std::memcpy(larch_data_area + larchdisc::kCharsAt, data, n);
  larch_file_table()[1].loaded_size = int32_t(n);
  larch_loaded_bank = 0;
  larch_gfx_setup();
  for (int32_t bank = 1; bank <= 10; ++bank) {
    larch_load_stage_bank(bank);
    if (larch_loaded_bank != bank) std::abort();
  }
  larch_load_stage_bank(11);
  if (larch_loaded_bank != 10) std::abort();
  return 0;
}
