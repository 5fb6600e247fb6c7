// ALDER's program image (SCR_DATA.ROM), checked whole at start-up before the
// game reads a pattern or a palette from it. Whole images are too large to
// mutate well, so an input is a list of patches on our placeholder image:
// {3-byte offset, length - 1, bytes}, repeated.
#include <cstring>
#include <vector>

#include "fuzz/alder_image.h"
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& base = fuzz::AlderPlaceholderImage();
  static uint8_t* image = static_cast<uint8_t*>(pf::ArenaAlloc(alder::kImageBytes));
  std::memcpy(image, base.data(), alder::kImageBytes);
  fuzz::Input in(data, size);
  while (in.left() >= 4) {
    uint32_t at = in.U8();
    at |= uint32_t(in.U8()) << 8;
    at |= uint32_t(in.U8()) << 16;
    at %= alder::kImageBytes;
    uint32_t n = in.U8() + 1u;
    for (; n > 0 && in.left() > 0 && at < alder::kImageBytes; --n) image[at++] = in.U8();
  }
  alder_program_image_fault(image);
  return 0;
}
