#include "host/outputs.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void WavHeader(uint8_t* h, uint64_t frames) {
  uint32_t data = uint32_t(std::min<uint64_t>(frames * 4, 0xFFFFFFFFu - 36));
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);       // PCM
  Put16(h + 22, 2);       // stereo
  Put32(h + 24, 44100);
  Put32(h + 28, 44100 * 4);
  Put16(h + 32, 4);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data);
}
}  // namespace

bool WavWriter::Open(const std::string& path) {
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) return false;
  uint8_t h[44];
  WavHeader(h, 0);
  std::fwrite(h, 1, sizeof h, f_);
  return true;
}

void WavWriter::Write(const int16_t* frames, size_t count) {
  if (!f_) return;
  // WAV is little-endian, as is the host.
  std::fwrite(frames, 4, count, f_);
  frames_ += count;
}

void WavWriter::Close() {
  if (!f_) return;
  uint8_t h[44];
  WavHeader(h, frames_);
  std::fseek(f_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f_);
  std::fclose(f_);
  f_ = nullptr;
}

void AudioCapture::Write(const int16_t* f, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t w = uint32_t(uint16_t(f[2 * i])) | (uint32_t(uint16_t(f[2 * i + 1])) << 16);
    hash.Add(&w, 1);
  }
  frames += count;
  if (wav_open) wav.Write(f, count);
}

}  // namespace host
