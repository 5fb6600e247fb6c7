// The stand-in music encoder: 16-bit PCM into framed-PCM music files in the
// console's RIFF container (format in platform/framed_pcm.h), and the music
// containers that hold several such files end to end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::music {

struct TrackOptions {
  // Loop information: the streaming code sets a loop count on every track,
  // which needs it, so by default the loop is the whole track.
  bool loop_info = true;
  bool whole_loop = true;
  uint32_t loop_start = 0;  // with whole_loop false: first and last sample of the loop
  uint32_t loop_end = 0;
  uint32_t samples_per_frame = 0;  // 0: the usual frame length
};

// Encodes interleaved 44,100 Hz samples of 1 or 2 channels.
std::vector<uint8_t> EncodeTrack(const int16_t* samples, size_t frames, uint32_t channels,
                                 const TrackOptions& options = {});

struct Placed {
  uint32_t offset;
  uint32_t size;
};

// Files end to end; `table` gets each one's offset and size.
std::vector<uint8_t> Pack(const std::vector<std::vector<uint8_t>>& files, std::vector<Placed>* table);

}  // namespace tools::music
