// CEDAR's music on the handheld: the disc music and the one sequenced tune
// the program starts become the shell's music tracks; the four disc-audio
// mix volumes are kept and applied; and the streamed-audio player of the
// earlier console (disc sectors read into a ring and played on one or two
// voices) runs whole over the queue, though nothing of CEDAR starts it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

// Music started by cedar_music_start (not disc music) is playing.
bool cedar_music_own();
int cedar_music_start(int32_t track);  // 0
int cedar_music_stop();                // 0
int cedar_music_pause(int32_t on);     // 0: 0 pauses, 1 resumes

// The disc-audio mix: left to left, left to right, right to right, right to
// left (128 = half).
const uint8_t* cedar_cd_mix_volumes();
int cedar_cd_mix_now(int32_t a, int32_t b, int32_t c, int32_t d);  // 0
// Queues the mix in order with the other requests: the write index, or -1.
int cedar_cd_set_mix(int32_t a, int32_t b, int32_t c, int32_t d);
// The queue's side: the four volumes packed two by two.
void cedar_cd_mix_unpack(int32_t argument, uint32_t pointer);

// The streamed-audio player's record.
struct CedarStreamRecord {
  int32_t state;  // 0 idle, 1 playing, 2 starting, 3 stopping
  uint32_t sound_address;
  pf::Ptr32<uint8_t> ring;
  uint32_t buffer_count;  // at least 2
  uint32_t length;        // in buffer steps; at least 2
  uint16_t mode;          // bit 0 stereo; 3: the right voice also on the left side
  uint16_t loop;          // 0 once; else the step (from 1) it restarts at
  pf::Ptr32<const uint8_t> position;
  uint8_t left_voice;
  uint8_t right_voice;
};
static_assert(offsetof(CedarStreamRecord, mode) == 20 && offsetof(CedarStreamRecord, position) == 24 &&
              offsetof(CedarStreamRecord, left_voice) == 28);

enum : int32_t { kStreamIdle = 0, kStreamPlaying = 1, kStreamStarting = 2, kStreamStopping = 3 };

// The player's counters (sectors; stereo values doubled).
struct CedarStreamPlayer {
  int32_t next_sector;
  int32_t end_sector;
  int32_t loop_sector;
  uint32_t ring_index;    // the sector index in the ring
  int32_t played;         // played steps
  uint32_t buffer_index;  // the buffer being played
  int32_t countdown;      // buffers until the next refill
  uint8_t position[4];    // of the latest refill
};
CedarStreamRecord& cedar_stream();
CedarStreamPlayer& cedar_stream_player();

int cedar_stream_setup(uint32_t sound_address, uint8_t* ring, uint32_t buffer_count, uint32_t length, uint16_t mode,
                       uint16_t loop, uint8_t right_voice, uint8_t left_voice, const uint8_t* position);
// The write index; -3 not idle, -1 the queue refuses or the counts are
// below 2, -2 no sound memory.
int cedar_stream_start(int32_t left, int32_t right, int32_t pitch);
int cedar_stream_stop();  // 0 when playing, else -1
int cedar_stream_state();
void cedar_stream_volume(int32_t left, int32_t right, uint16_t mode);
void cedar_stream_pitch(int32_t pitch);
// Request 513.
void cedar_stream_begin(CedarStreamRecord* record);
// Idle (the queue's start-up).
void cedar_stream_reset();

// The sound library's handlers of the stream.
void cedar_stream_on_transfer(int32_t event);
void cedar_stream_on_buffer_end();
void cedar_stream_on_end();
// The drive's data-ready callback while a stream read runs.
void cedar_cd_on_sector_ready(int32_t status, uint8_t* result);
// Where ring sector `index` goes.
uint32_t cedar_stream_ring_offset(uint32_t index, bool stereo);
