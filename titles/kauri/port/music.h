// KAURI's music: one-byte music commands turned into tracks of the shell's
// music player (with a stop timer for the short jingle), and the earlier
// console's disc-audio driver that played the same commands from the disc.
//
// The driver's disc calls are entries of a table (KauriDrive): the port's
// answer nothing (no poll result, commands and look-ups without effect), so
// the driver stays idle and only its busy flag, which only the driver
// clears, is seen; tests put a scripted drive in their place.
#pragma once

#include <array>
#include <cstdint>

// Drive commands the driver issues.
enum : int32_t {
  kCdNop = 1,
  kCdPause = 9,
  kCdSetFilter = 13,
  kCdSetMode = 14,
  kCdGetLocL = 16,
  kCdGetLocP = 17,
  kCdReadS = 27,
};
// Poll answers.
enum : int32_t { kCdComplete = 2, kCdError = 5 };

struct KauriDrive {
  // The drive's news: kCdComplete (the result bytes filled), kCdError, or
  // anything else for none.
  int32_t (*poll)(uint8_t* result);
  // Issues a command with its parameter bytes.
  int32_t (*command)(int32_t command, const uint8_t* parameters);
  // Looks a disc file up by name into its 24-byte record.
  int32_t (*lookup)(uint8_t* record, const char* name);
};
extern const KauriDrive kPortDrive;
void kauri_drive(const KauriDrive* drive);  // null: the port's

// One entry of the XA track table.
struct XaTrack {
  int16_t file, channel, start, loop, end;
};
inline constexpr int32_t kXaTracks = 72;
extern const std::array<XaTrack, kXaTracks> kXaTrackTable;
// The track of a command character, -1 for none.
int32_t music_track_of(int32_t ch);

struct KauriMusic {
  int32_t stop_timer;
  uint8_t busy;
  uint8_t volume;
  uint8_t xa_files[2][24];  // XA files 7 and 8
  // The driver.
  const int16_t* sequence;  // the steps in progress, null none
  int32_t length, next_step;
  int32_t state;  // 0 idle, 1 running a sequence, 2 watching the position, 3 error
  int32_t back_off;
  int32_t nops;
  int32_t last_command;
  const XaTrack* track;  // the track of the sequence, null none
  int32_t start, end, loop, current;
};
extern KauriMusic kauri_music;

int32_t music_command(int32_t ch);
void kauri_music_fade_step();
void music_stop();
void music_pause();
void music_resume();
bool cd_is_idle();
// Steps the driver while the busy flag is set; the rounds it ran (at most 600).
int32_t cd_wait_idle();
void cd_audio_step();
void cd_set_audio_mix(int32_t mono);
// Looks XA files 7 and 8 up ("\XA\XA07.XA;1", "\XA\XA08.XA;1").
void kauri_xa_lookup();

void ResetKauriMusicForTests();
