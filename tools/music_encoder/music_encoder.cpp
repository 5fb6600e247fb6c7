/*
 * Turns interleaved 16-bit samples into one RIFF file in memory, and joins finished files into a
 * container. EncodeTrack appends the chunks in file order; it works out the frame count first,
 * because the data size is written ahead of the frames, and patches the RIFF size in last. Pack
 * copies finished files without looking inside them.
 */
#include "tools/music_encoder/music_encoder.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/framed_pcm.h"

namespace tools::music {
namespace {

void Tag(std::vector<uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
}

}  // namespace

std::vector<uint8_t> EncodeTrack(const int16_t* samples, size_t frames, uint32_t channels,
                                 const TrackOptions& o) {
  namespace fp = pf::framed_pcm;
  const uint32_t spf = o.samples_per_frame ? o.samples_per_frame : fp::kFrameSamples;
  const uint32_t align = fp::FrameBytes(channels, spf);
  // Rounds up, so 1000 samples at 400 a frame make 3 frames; an empty track still gets one, all
  // padding.
  const uint32_t nframes = uint32_t(std::max<size_t>(1, (frames + spf - 1) / spf));
  // At least 1, so that total - 1 below cannot wrap for an empty track.
  const uint32_t total = uint32_t(std::max<size_t>(1, frames));
  std::vector<uint8_t> b;
  Tag(b, "RIFF");
  pf::AppendLe32(b, 0);  // fixed below
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  pf::AppendLe32(b, fp::kFmtBytes);
  pf::AppendLe16(b, fp::kFormatTag);
  pf::AppendLe16(b, channels);
  pf::AppendLe32(b, 44100);
  // The product is taken in 64 bits so that it cannot wrap before the division.
  pf::AppendLe32(b, uint32_t(uint64_t(align) * 44100 / spf));
  pf::AppendLe16(b, align);
  pf::AppendLe16(b, 16);
  pf::AppendLe16(b, 2);
  pf::AppendLe16(b, spf);
  Tag(b, "fact");
  pf::AppendLe32(b, 8);
  pf::AppendLe32(b, total);
  pf::AppendLe32(b, 0);
  if (o.loop_info) {
    uint32_t start = o.whole_loop ? 0 : std::min(o.loop_start, total - 1);
    // start is at most total - 1 by now, as std::clamp needs of its lower bound.
    uint32_t end = o.whole_loop ? total - 1 : std::clamp(o.loop_end, start, total - 1);
    Tag(b, "smpl");
    pf::AppendLe32(b, 36 + 24);
    for (int i = 0; i < 7; ++i) pf::AppendLe32(b, 0);
    pf::AppendLe32(b, 1);  // one loop
    pf::AppendLe32(b, 0);
    pf::AppendLe32(b, 0);  // cue point
    pf::AppendLe32(b, 0);  // type: forward
    pf::AppendLe32(b, start);
    pf::AppendLe32(b, end);
    pf::AppendLe32(b, 0);
    pf::AppendLe32(b, 0);  // play count: for ever
  }
  Tag(b, "data");
  pf::AppendLe32(b, nframes * align);
  for (uint32_t f = 0; f < nframes; ++f) {
    size_t first = size_t(f) * spf;
    uint32_t n = uint32_t(std::min<size_t>(spf, frames > first ? frames - first : 0));
    b.push_back(fp::kSync0);
    b.push_back(fp::kSync1);
    pf::AppendLe16(b, n);
    pf::AppendLe32(b, f);
    // A short last frame is filled up with zeros, which keeps the frames equal in length and the
    // reads inside samples.
    for (uint32_t i = 0; i < spf * channels; ++i) {
      size_t at = first * channels + i;
      pf::AppendLe16(b, i < n * channels ? uint16_t(samples[at]) : 0);
    }
  }
  uint32_t riff = uint32_t(b.size() - 8);
  pf::PutLe32(&b[4], riff);
  return b;
}

std::vector<uint8_t> Pack(const std::vector<std::vector<uint8_t>>& files, std::vector<Placed>* table) {
  std::vector<uint8_t> out;
  if (table) table->clear();
  for (const auto& f : files) {
    // Taken before the insert, so files of 10 and 20 bytes get offsets 0 and 10.
    if (table) table->push_back(Placed{uint32_t(out.size()), uint32_t(f.size())});
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

}  // namespace tools::music
