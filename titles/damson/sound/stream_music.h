// The streamed music: music numbers become track indexes of the current
// sound set, and the stream control plays, pauses, resumes, fades and stops
// them on the shell's music player. The earlier console's drive protocol is
// kept as a per-frame mode sequence whose drive calls do nothing here: it
// times the volume's return after a play and carries the fade-out.
#pragma once

#include <cstdint>

struct StreamState {
  uint8_t state;         // 2 once a track was started
  uint8_t fade_out;      // a fade-out runs
  uint8_t stereo;        // 1 stereo, 0 mono
  uint8_t volume;        // the music volume, 0-127
  uint8_t paused;
  uint8_t resume_read;   // set by a play, cleared when mode 3 resumes
  uint8_t stopped;       // a drive status said stop (never here)
  uint8_t drive_status;
  int16_t entry;         // file << 8 | channel
  uint8_t fade_step;     // quarter volume steps a frame
  int32_t start_pos, end_pos;
  int32_t file_info[2];
  uint8_t filter[2];
  uint8_t drive_pos[4];
  uint8_t settle;        // frames still to wait in mode 6
};
extern StreamState stream_state;
extern int32_t stream_mode;    // 0-7: the handler run each frame
extern int32_t stream_active;  // 1 from a play until a stop
extern int32_t saved_volume;   // restored when the stream settles
extern int16_t fade_acc;

inline constexpr int32_t kTrackIndexes = 47;
inline constexpr int32_t kNoTrack = 78;  // an ATRAC track of 78 or more plays nothing
// The ATRAC track of a track index in the standard (0) or arranged (1) set;
// kNoTrack outside 0-46.
int32_t xa_atrac_track(int32_t set, int32_t index);
// The music table: the track index + 1 of a music number, 0 for none.
int32_t bgm_music_value(int32_t music);
// The stage music table: the music number of stages 0-14, 0 for others.
int32_t bgm_stage_music(int32_t stage);

void xa_init();
// 1 play track index a, 2 pause, 3 resume, 4 stop, 5 set the fade step to
// a, 6 fade out with step a; other commands nothing.
void xa_control(int32_t command, int32_t a);
void xa_stop();
void xa_control_6_2();
void xa_frame();
void xa_volume_set(uint8_t volume);

// A music number: 0 stops; 21 with the select or common banks loaded is
// sound request 143; a number with no table entry requests nothing.
void bgm_request(int32_t music);
void bgm_request_fwd(int32_t music);
void bgm_request_stage();
