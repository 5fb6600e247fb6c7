// Music containers: a title's tracks, encoded with the stand-in
// music encoder, end to end in one file (BGM.DAT), and the track table the
// module compiles in. A container of one track is a single music file
// (COMMU_BGM.AT3).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/audio_input/audio_input.h"

namespace tools::sound {

struct TrackEntry {
  std::string input;  // a WAV file or tone:..., read when pcm holds no samples
  Pcm pcm;
  uint32_t loop = 0;  // 0 once, 1 endlessly, n >= 2 a loop count
  float volume = 1.0f;
  int32_t follow_up = -1;
  // The loop the decoder repeats; by default the whole track.
  bool whole_loop = true;
  uint32_t loop_start = 0;
  uint32_t loop_end = 0;  // last sample of the loop
};

// One row of the module's track table.
struct TrackRow {
  uint32_t file_offset;
  uint32_t size;
  uint32_t loop;
  float volume;
  int32_t follow_up;
};

// A track list: one track a line, "INPUT LOOP VOLUME FOLLOW [FIRST LAST]"
// (FOLLOW -1 for none; FIRST and LAST the loop's first and last sample);
// '#' starts a comment.
bool ParseTrackList(const std::string& text, std::vector<TrackEntry>& out, std::string& error);

// Encodes and packs the tracks. Follow-ups must name tracks of the list;
// the samples must be at 44,100 Hz.
bool BuildMusicContainer(const std::vector<TrackEntry>& tracks, std::vector<uint8_t>& file,
                         std::vector<TrackRow>& table, std::string& error);

// The table as initialiser rows of the module's TrackRecord.
std::string TableSource(const std::vector<TrackRow>& table);

}  // namespace tools::sound
