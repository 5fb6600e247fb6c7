// Our stand-in music codec: framed 16-bit PCM in the console's RIFF music
// container. The music decoder library decodes it; tools/music_encoder makes
// it.
//
// Container: "RIFF" size "WAVE", then the chunks
//   "fmt " (20 bytes): format tag kFormatTag, channels (1 or 2), sample rate
//          44100, bytes per second, block align (the frame size), bits per
//          sample 16, extra size 2, samples per frame;
//   "fact" (8 bytes): samples in the track, samples to skip at the start (0);
//   "smpl" (36 + 24 bytes, optional): one loop, start and end sample (the
//          end is the last sample of the loop);
//   "data": the frames.
// Frame: "FP", samples in the frame (u16), frame number (u32), then the
// samples, interleaved, zero-padded to a whole frame. Little-endian.
#pragma once

#include <cstdint>

namespace pf::framed_pcm {

inline constexpr uint16_t kFormatTag = 0x4650;
inline constexpr uint32_t kFmtBytes = 20;
inline constexpr uint32_t kFrameSamples = 1024;  // what the encoder writes
inline constexpr uint32_t kMaxFrameSamples = 2048;
inline constexpr uint32_t kFrameHeaderBytes = 8;
inline constexpr uint8_t kSync0 = 'F';
inline constexpr uint8_t kSync1 = 'P';

constexpr uint32_t FrameBytes(uint32_t channels, uint32_t samples_per_frame) {
  return kFrameHeaderBytes + samples_per_frame * channels * 2;
}

}  // namespace pf::framed_pcm
