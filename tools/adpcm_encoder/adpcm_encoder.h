// The ADPCM encoder for the voice mixer's samples (format in
// platform/adpcm.h), and the 48-byte VAG header that the sample banks put
// before each sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::adpcm {

struct Options {
  bool loop = false;
  // The loop starts at the block that holds this sample (28 samples a block).
  uint32_t loop_start = 0;
};

// Encodes mono 16-bit samples (padded with silence to whole blocks). The
// last block ends the sample: with a loop it jumps back to the loop-start
// block, else the voice ends after it.
std::vector<uint8_t> Encode(const int16_t* samples, size_t count, const Options& options = {});

// Decodes what Encode made, as the mixer plays it at pitch 0x1000 without a
// loop; for checks.
std::vector<int16_t> Decode(const std::vector<uint8_t>& blocks);

// "VAGp", version, data size, sample rate and a 16-byte name, big-endian.
std::vector<uint8_t> VagHeader(uint32_t data_size, uint32_t rate, const std::string& name);

}  // namespace tools::adpcm
