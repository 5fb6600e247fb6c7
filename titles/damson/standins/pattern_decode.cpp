// Stand-in until DAMSON's player control and computer opponent replace it (the
// sprite pattern decompressor).
#include "titles/damson/standins/pattern_decode.h"

#include "platform/byte_order.h"
#include "titles/damson/system/scratch_work.h"

namespace {

constexpr uint32_t kKeys[4] = {0, 6, 0, 6};

// A word with nibbles A B C D (from the high one) as D C B A.
uint16_t Mirrored(uint16_t w) {
  return uint16_t((w & 0xF) << 12 | (w >> 4 & 0xF) << 8 | (w >> 8 & 0xF) << 4 | (w >> 12 & 0xF));
}

}  // namespace

void pattern_lz_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                       uint8_t* destination_end) {
  const uint32_t mode = Scratch().decode_mode & 3;
  const uint32_t key = kKeys[mode];
  const bool mirrored = (mode & 1) != 0;
  const uint8_t* in = source;
  uint32_t out = 0;  // the logical output byte
  const uint32_t capacity = uint32_t(destination_end - destination);
  auto word = [&](uint16_t& w) {
    if (source_end - in < 2) return false;
    w = pf::Le16(in);
    in += 2;
    return true;
  };
  for (;;) {
    uint16_t flags = 0;
    if (!word(flags)) return;
    for (int item = 0; item < 16; ++item, flags = uint16_t(flags << 1)) {
      uint16_t w = 0;
      if (!word(w)) return;
      if (flags & 0x8000) return;  // the end mark, or a reference this stand-in does not copy
      const uint32_t at = out ^ key;
      if (at + 2 > capacity) return;
      pf::PutLe16(destination + at, mirrored ? Mirrored(w) : w);
      out += 2;
    }
  }
}
