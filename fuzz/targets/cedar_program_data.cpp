// CEDAR's program data image: the check of its seven tables against the
// data read, then, for an image that passes, the relocation, after which
// every entry must name an address inside the image (the fourth table's
// -1 entries excepted).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "titles/cedar/machine/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kCedarProgramDataBytes) size = kCedarProgramDataBytes;
  fuzz::ModuleCopy image(data, size);
  int table = 0;
  int32_t entry = 0;
  if (cedar_rom_fault(image.data(), uint32_t(size), &table, &entry) != nullptr) return 0;
  const uint32_t base = pf::Addr32(image.data());
  cedar_rom_relocate(image.data(), base);
  for (int t = 0; t < kCedarRomTables; ++t) {
    const uint8_t* p = image.data() + (kCedarRomTableOffsets[t] - kCedarProgramData);
    const uint32_t n = pf::Le16(p + 2);
    for (uint32_t k = 0; k < n; ++k) {
      uint32_t a;
      std::memcpy(&a, p + 4 + 4 * k, 4);
      if (t == kCedarRomTableNoItem && a == 0xFFFFFFFFu) continue;
      if (a < base || a - base >= size) std::abort();
    }
  }
  return 0;
}
