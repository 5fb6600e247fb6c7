// BIRCH's graphics file (XV0_BIN.GZ): as start-up takes it once it is read
// into its 0x190000-byte buffer: inflated into the 128 tile pages, which
// must come out whole, and converted into the board's page store.
#include <algorithm>

#include "fuzz/fuzz.h"
#include "titles/birch/birch.h"
#include "translate68k/board/board_video.h"

namespace {
constexpr size_t kReadBuffer = 0x190000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TilePage* pages = new TilePage[128];
  ScrollPages = {pages, 128};
  ObjectPages = {pages, 128};
  fuzz::ModuleCopy file(data, std::min(size, kReadBuffer));
  birch_load_graphics(file.data(), uint32_t(file.size()));
  return 0;
}
