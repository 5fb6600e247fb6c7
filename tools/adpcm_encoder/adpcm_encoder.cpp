/*
 * Turns 16-bit samples into ADPCM blocks by trying each filter and shift on every block and
 * keeping the closest result. Blocks are encoded in order, because the decoder's two-sample
 * history runs on from one to the next. The end and loop flags go into each block's second byte
 * afterwards, which the block encoder leaves zero.
 */
#include "tools/adpcm_encoder/adpcm_encoder.h"

#include <algorithm>
#include <cstring>

#include "platform/adpcm.h"
#include "platform/byte_order.h"

namespace tools::adpcm {
namespace {

using namespace pf::adpcm;

// Encodes one block with the filter and shift that give the smallest error,
// starting from the decoder's history `h`, which it advances.
void EncodeBlock(const int16_t* x, uint8_t* out, History& h) {
  int64_t best_err = INT64_MAX;
  uint8_t best[kBlockBytes] = {};
  History best_h;
  for (int filter = 0; filter < kFilterCount; ++filter) {
    for (int shift = 0; shift <= kMaxShift; ++shift) {
      // Each trial starts from the same history; only the winner's end state is handed on.
      History s = h;
      uint8_t blk[kBlockBytes] = {};
      blk[0] = uint8_t(filter << 4 | shift);
      int64_t err = 0;
      const int step_log = 12 - shift;  // a residual step is 2^step_log
      // A trial stops once it is no better than the best so far, so on a tie the earlier filter
      // and shift stay.
      for (int i = 0; i < kBlockSamples && err < best_err; ++i) {
        int32_t pred = (s.s1 * kFilters[filter][0] + s.s2 * kFilters[filter][1]) >> 6;
        int32_t diff = int32_t(x[i]) - pred;
        int32_t half = (1 << step_log) >> 1;
        // Rounds to the nearest step, symmetrically around zero: with step 16, a difference of 100
        // gives 108 >> 4 = 6 and -100 gives -6, stored as nibble 10.
        int32_t q = diff >= 0 ? (diff + half) >> step_log : -((-diff + half) >> step_log);
        q = std::clamp(q, -8, 7);
        int nibble = q & 0xF;
        int32_t y = Predict(nibble, shift, filter, s);
        err += int64_t(x[i] - y) * (x[i] - y);
        // The history takes the decoded value, not the input, so that later predictions match what
        // the decoder will compute.
        s.s2 = s.s1;
        s.s1 = y;
        blk[2 + i / 2] |= uint8_t(nibble << ((i & 1) * 4));
      }
      if (err < best_err) {
        best_err = err;
        std::memcpy(best, blk, sizeof blk);
        best_h = s;
      }
    }
  }
  std::memcpy(out, best, kBlockBytes);
  h = best_h;
}

}  // namespace

std::vector<uint8_t> Encode(const int16_t* samples, size_t count, const Options& options) {
  // Rounds up, so 29 samples take two blocks; empty input still gives one silent block to carry
  // the end flag.
  size_t blocks = std::max<size_t>(1, (count + kBlockSamples - 1) / kBlockSamples);
  size_t loop_block = options.loop ? std::min<size_t>(options.loop_start / kBlockSamples, blocks - 1) : 0;
  std::vector<uint8_t> out(blocks * kBlockBytes);
  History h;
  int16_t x[kBlockSamples];
  for (size_t b = 0; b < blocks; ++b) {
    for (int i = 0; i < kBlockSamples; ++i) {
      size_t at = b * kBlockSamples + size_t(i);
      x[i] = at < count ? samples[at] : 0;
    }
    EncodeBlock(x, out.data() + b * kBlockBytes, h);
  }
  if (options.loop) {
    if (loop_block == blocks - 1) {
      // All three flags on one block would mark the end of the data: give
      // the loop a second block, the same one again.
      out.insert(out.end(), out.end() - kBlockBytes, out.end());
      ++blocks;
    }
    out[loop_block * kBlockBytes + 1] |= kFlagLoopStart;
    out[(blocks - 1) * kBlockBytes + 1] |= kFlagLoopEnd | kFlagLoopRepeat;
  } else {
    out[(blocks - 1) * kBlockBytes + 1] |= kFlagLoopEnd;
  }
  return out;
}

std::vector<int16_t> Decode(const std::vector<uint8_t>& blocks) {
  // Bytes after the last whole block are ignored.
  std::vector<int16_t> out(blocks.size() / kBlockBytes * kBlockSamples);
  History h;
  for (size_t b = 0; b < blocks.size() / kBlockBytes; ++b) {
    DecodeBlock(blocks.data() + b * kBlockBytes, out.data() + b * kBlockSamples, h);
  }
  return out;
}

std::vector<uint8_t> VagHeader(uint32_t data_size, uint32_t rate, const std::string& name) {
  std::vector<uint8_t> h(48, 0);
  std::memcpy(h.data(), "VAGp", 4);
  pf::PutBe32(&h[4], 0x20);  // version
  pf::PutBe32(&h[12], data_size);
  pf::PutBe32(&h[16], rate);
  // A longer name is cut to 16 bytes; a shorter one is padded by the zeros already there.
  std::memcpy(h.data() + 32, name.data(), std::min<size_t>(name.size(), 16));
  return h;
}

}  // namespace tools::adpcm
