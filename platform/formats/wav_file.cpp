/*
 * Reads 16-bit PCM WAV data, mono or stereo, into interleaved samples, and writes such files piece
 * by piece. ReadWav loads the whole file into memory and has ParseWav walk its chunks up to the
 * first data chunk. On the writing side, Open puts down a header for zero frames, Write appends
 * samples and counts frames, and Close goes back to write the header again with the final sizes.
 * Until Close has run, the file on disk says it is empty.
 */
#include "platform/wav_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/byte_order.h"

namespace pf {
namespace {

constexpr uint16_t kPcm = 1;

bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Fills 44 bytes, so h must have room for them. At 44100 Hz in stereo a frame is 4 bytes and the
// byte rate 176400.
void Header(uint8_t* h, uint32_t rate, uint32_t channels, uint64_t frames) {
  const uint32_t frame_bytes = 2 * channels;
  // A file too long for the sizes' 32 bits says as much as they hold.
  const uint32_t data = uint32_t(std::min<uint64_t>(frames * frame_bytes, 0xFFFFFFFFu - 36));
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples. The cap on data
  // keeps this sum from wrapping.
  PutLe32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe32(h + 16, 16);
  PutLe16(h + 20, kPcm);
  PutLe16(h + 22, channels);
  PutLe32(h + 24, rate);
  PutLe32(h + 28, rate * frame_bytes);
  PutLe16(h + 32, frame_bytes);
  PutLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutLe32(h + 40, data);
}

}  // namespace

// On failure error says why, and out may already hold the channels and rate of a format chunk.
bool ParseWav(const uint8_t* b, size_t size, Pcm& out, std::string& error) {
  if (size < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) {
    error = "not a WAV file";
    return false;
  }
  bool have_fmt = false;
  size_t off = 12;
  while (size - off >= 8) {
    const uint8_t* c = b + off;
    const uint32_t len = Le32(c + 4);
    off += 8;
    if (len > size - off) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (Tag(c, "fmt ")) {
      // Offsets count from the chunk's 8-byte header, so the format tag is at 8 and the bits per
      // sample at 22. The length test comes first because the fields after it need those 16 bytes.
      if (len < 16 || Le16(c + 8) != kPcm || Le16(c + 22) != 16) {
        error = "only 16-bit PCM WAV files are read";
        return false;
      }
      out.channels = Le16(c + 10);
      out.rate = Le32(c + 12);
      if (out.channels < 1 || out.channels > 2) {
        error = "only mono or stereo WAV files are read";
        return false;
      }
      have_fmt = true;
    } else if (Tag(c, "data")) {
      // The channel count is needed to divide by below, and the format chunk's check has ruled out
      // 0.
      if (!have_fmt) {
        error = "data before the format chunk";
        return false;
      }
      // Drops an incomplete last frame: 10 bytes of stereo are 5 samples, cut to 4.
      out.samples.resize(len / 2 / out.channels * out.channels);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(Le16(c + 8 + 2 * i));
      return true;
    }
    off += len + (len & 1);
  }
  error = "no data chunk";
  return false;
}

bool ReadWav(const std::string& path, Pcm& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  if (!ParseWav(bytes.data(), bytes.size(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool WavWriter::Open(const std::string& path) {
  // Finishes the file still open, if there is one, so a writer can be used again.
  Close();
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) return false;
  frames_ = 0;
  uint8_t h[kWavHeaderBytes];
  Header(h, rate_, channels_, 0);
  std::fwrite(h, 1, sizeof h, f_);
  return true;
}

// count is in frames, each holding one sample per channel. Without an open file the call does
// nothing.
void WavWriter::Write(const int16_t* frames, size_t count) {
  if (!f_) return;
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "samples are written in memory order");
  std::fwrite(frames, 2 * channels_, count, f_);
  frames_ += count;
}

void WavWriter::Close() {
  if (!f_) return;
  uint8_t h[kWavHeaderBytes];
  Header(h, rate_, channels_, frames_);
  std::fseek(f_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f_);
  std::fclose(f_);
  // Null marks the writer as closed, so a second Close returns at once.
  f_ = nullptr;
}

}  // namespace pf
