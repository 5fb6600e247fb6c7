/*
 * Expands a pattern from a stream of little-endian 16-bit words, optionally mirrored. Each flag
 * word governs sixteen items, high bit first: a clear bit is a literal word, a set bit a
 * back-reference, a run of zeros or the end mark. Only the end mark gives success (null); every
 * other exit returns a reason and leaves the words already written in place. pattern_lz_decode
 * turns pointer pairs into sizes and takes the mode from the scratch work.
 */
#include "titles/damson/draw/pattern_lz.h"

#include "titles/damson/system/scratch_work.h"

namespace {

// The address key by mode, in words: 3 turns the four words of a group.
constexpr uint32_t kKeys[4] = {0, 3, 0, 3};

constexpr const char* kPastSource = "the stream runs past its end";
constexpr const char* kPastOutput = "the pattern runs past its buffer";

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A word with nibbles A B C D (from the high one) as D C B A.
uint16_t Mirrored(uint16_t w) {
  return uint16_t((w & 0xF) << 12 | (w >> 4 & 0xF) << 8 | (w >> 8 & 0xF) << 4 | (w >> 12 & 0xF));
}

}  // namespace

const char* pattern_lz_expand(const uint8_t* source, uint32_t extent, uint8_t* out, uint32_t capacity,
                              uint32_t mode, uint32_t* words) {
  if (words != nullptr) *words = 0;
  if (mode > 3) return "a decode mode above 3";
  const uint32_t key = kKeys[mode];
  const bool mirrored = (mode & 1) != 0;
  // Mirrored, only whole groups of four words: a word inside them lands inside.
  const uint32_t room = mirrored ? capacity / 8 * 4 : capacity / 2;
  // An odd last byte is ignored.
  const uint32_t available = extent / 2;
  uint32_t in = 0, o = 0;
  const char* reason = nullptr;
  auto put = [&](uint32_t at, uint16_t w) {
    uint8_t* p = out + 2 * (at ^ key);
    p[0] = uint8_t(w), p[1] = uint8_t(w >> 8);
  };
  for (;;) {
    if (in >= available) {
      reason = kPastSource;
      break;
    }
    uint32_t flags = Word(source + 2 * in++);
    int item = 0;
    for (; item < 16; ++item, flags <<= 1) {
      // Leaving with item below 16 and no reason set is reported after the loop as a stream that
      // ran out.
      if (in >= available) break;
      const uint16_t w = Word(source + 2 * in++);
      if ((flags & 0x8000) == 0) {
        // Mirrored, 20 bytes hold only 8 words: word 8 would land at 8 ^ 3 = 11, past the end.
        if (o >= room) {
          reason = kPastOutput;
          break;
        }
        put(o++, mirrored ? Mirrored(w) : w);
        continue;
      }
      // 0x1803 is length 3, offset 3. Length 0 means the next word holds the length.
      uint32_t offset = w & 0x7FF, length = uint32_t(w >> 11);
      if (length == 0) {
        if (in >= available) break;
        length = Word(source + 2 * in++);
        if (offset == 0 && length == 0) {
          if (words != nullptr) *words = o;
          return nullptr;
        }
        if (length == 0) {
          reason = "a back-reference of no length";
          break;
        }
      }
      // o never exceeds room, so the subtraction cannot wrap.
      if (length > room - o) {
        reason = kPastOutput;
        break;
      }
      if (offset == 0) {
        for (uint32_t k = 0; k < length; ++k) put(o++, 0);
        continue;
      }
      if (offset > o) {
        reason = "a back-reference reaches before the pattern's start";
        break;
      }
      // Copies one word at a time because the ranges may overlap: offset 1, length 5 repeats the
      // last word five times. The words read are already mirrored, so they are not turned again.
      for (uint32_t k = 0; k < length; ++k, ++o) {
        const uint8_t* from = out + 2 * ((o - offset) ^ key);
        put(o, Word(from));
      }
    }
    if (reason != nullptr) break;
    if (item < 16) {
      reason = kPastSource;
      break;
    }
  }
  if (words != nullptr) *words = o;
  return reason;
}

const char* pattern_lz_decode(const uint8_t* source, const uint8_t* source_end, uint8_t* destination,
                              uint8_t* destination_end) {
  // An empty or reversed range counts as 0 bytes, which ends in a reason and not in a read.
  const uint32_t extent = source_end > source ? uint32_t(source_end - source) : 0;
  const uint32_t capacity = destination_end > destination ? uint32_t(destination_end - destination) : 0;
  return pattern_lz_expand(source, extent, destination, capacity, Scratch().decode_mode);
}
