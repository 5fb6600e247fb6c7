/*
 * Turns a music number into a track index, then into a track of the current sound set, and starts
 * it on the shell's player. bgm_request looks the number up and calls xa_control, which plays,
 * pauses, resumes and stops directly; xa_frame steps stream_mode once a frame. A play runs modes
 * 7, 6, 5 and 1 and rests in 2, while a stop or a finished fade goes through 4 to 0. xa_frame does
 * nothing until a play has set state to 2.
 */
#include "titles/damson/sound/stream_music.h"

#include "shell/system/debug_print.h"
#include "shell/sound/sound.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/game_state.h"

StreamState stream_state;
int32_t stream_mode = 0;
int32_t stream_active = 0;
int32_t saved_volume = 127;
int16_t fade_acc = 0;

namespace {

// The stream entries, file records and channel lengths the drive calls
// read: the drive calls do nothing here, so they are zeros.
constexpr uint16_t kStreamEntries[2][kTrackIndexes] = {};
struct FileRecord {
  int32_t start, info[2];
};
constexpr FileRecord kFileRecords[12] = {};
constexpr uint32_t kChannelLengths[12][8] = {};

// The drive calls' answers on this port: the status call reports complete,
// every command succeeds.
constexpr int32_t kStatusComplete = 2;
constexpr bool kCommandDone = true;
constexpr int32_t kSettleFrames = 3;

int32_t SoundSet() { return sound_remix() == 1 ? 1 : 0; }

// Runs `done` on a drive command's success; bit 0x10 of the status stops.
template <typename F>
void Command(bool stop_on_bit, F&& done) {
  if (!kCommandDone) return;
  // The bit does not cancel the step: done still runs, but xa_frame returns early from the next
  // frame on. Starting another track does not clear stopped; xa_init does.
  if (stop_on_bit && (stream_state.drive_status & 0x10) != 0) stream_state.stopped = 1;
  done();
}

void StartTrack(int32_t index) {
  StreamState& s = stream_state;
  const int32_t set = SoundSet();
  const uint16_t entry = index >= 0 && index < kTrackIndexes ? kStreamEntries[set][index] : 0;
  s.entry = int16_t(entry);
  const int32_t file = (entry >> 8) % 12, channel = entry & 7;
  s.filter[0] = 1;
  s.filter[1] = uint8_t(channel);
  const FileRecord& r = kFileRecords[file];
  s.start_pos = r.start + channel;
  s.end_pos = s.start_pos + 8 * int32_t(kChannelLengths[file][channel] & 0x7FFFFFFF) - 8;
  s.file_info[0] = r.info[0];
  s.file_info[1] = r.info[1];
  xa_volume_set(0);
  s.state = 2;
  stream_mode = 7;
  const int32_t track = xa_atrac_track(set, index);
  if (track < kNoTrack) {
    saved_volume = 127;
    // Goes straight to the player, so stream_state.volume stays 0 from the call above until mode 1
    // applies saved_volume, on the seventh xa_frame at the earliest.
    BgmSetVolume(127);
    BgmPlay(track);
  }
}

void FadeStep() {
  StreamState& s = stream_state;
  fade_acc = int16_t(fade_acc + s.fade_step);
  // fade_acc counts quarter steps and keeps the remainder: with fade_step 2 the volume drops by 1
  // every second frame, with 6 by 1 and 2 in turn.
  if (fade_acc >= 4) {
    s.volume = uint8_t(s.volume - fade_acc / 4);
    fade_acc = int16_t(fade_acc % 4);
    // The signed view catches a drop past zero: 5 - 10 is stored as 251, read as -5, and ends the
    // fade instead of leaving a high level.
    if (int8_t(s.volume) < 4) {
      s.fade_out = 0;
      stream_mode = 4;
      s.volume = 0;
      fade_acc = 0;
    }
  }
  xa_volume_set(s.volume);
}

void ModeRun() {
  StreamState& s = stream_state;
  switch (stream_mode) {
    case 0:
      s.fade_out = 0;
      stream_active = 0;
      break;
    case 1:
      if (kStatusComplete == 2 && (s.drive_status & 0x40) == 0) {
        Command(false, [&] {
          stream_mode = 2;
          // A fade asked for while the stream settles keeps its own volume; restoring here would
          // undo it.
          if (s.fade_out == 0) xa_volume_set(uint8_t(saved_volume));
        });
      }
      break;
    case 2:
      stream_active = 1;
      if (s.paused != 0 && s.resume_read != 0) Command(true, [] { stream_mode = 3; });
      break;
    case 3:
      if (stream_active != 0 && s.paused == 0) {
        Command(true, [&] {
          s.resume_read = 0;
          stream_mode = 2;
        });
      }
      break;
    case 4:
      Command(false, [] {
        xa_volume_set(0);
        stream_active = 0;
        stream_mode = 0;
      });
      break;
    case 5: Command(false, [] { stream_mode = 1; }); break;
    case 6:
      // Mode 7 sets this to 3, so mode 6 takes four frames: three count down and the fourth moves
      // on.
      if (s.settle != 0) {
        --s.settle;
      } else {
        Command(false, [] { stream_mode = 5; });
      }
      break;
    case 7:
      Command(true, [] { stream_mode = 6; });
      s.settle = kSettleFrames;
      break;
    default: break;
  }
}

}  // namespace

int32_t xa_atrac_track(int32_t set, int32_t index) {
  if (index < 0 || index >= kTrackIndexes) return kNoTrack;
  // For indexes 0-44, set 1 has tracks 0-32 to itself and set 0 uses 33-77; indexes 21-30, 43 and
  // 44 give 33 + index in both sets.
  if (index <= 20) return set == 1 ? index : 33 + index;
  if (index <= 30) return 33 + index;
  if (index <= 42) return set == 1 ? index - 10 : 33 + index;
  if (index <= 44) return 33 + index;
  if (index == 45) return 0xFFFF;
  return set == 1 ? 0 : 3;
}

int32_t bgm_music_value(int32_t music) {
  struct Range {
    int16_t first, last, value;
  };
  constexpr Range kRanges[] = {{1, 17, 1},    {19, 22, 18},   {24, 31, 22},  {52, 53, 30},
                               {121, 132, 32}, {140, 141, 44}};
  for (const Range& r : kRanges) {
    if (music >= r.first && music <= r.last) return r.value + (music - r.first);
  }
  return 0;
}

int32_t bgm_stage_music(int32_t stage) {
  constexpr int16_t kStageMusic[15] = {1, 2, 3, 5, 4, 6, 7, 8, 12, 11, 9, 10, 13, 13, 13};
  return stage >= 0 && stage < 15 ? kStageMusic[stage] : 0;
}

void xa_init() {
  stream_active = 0;
  stream_mode = 0;
  stream_state.fade_out = stream_state.state = stream_state.paused = stream_state.stopped = 0;
}

void xa_control(int32_t command, int32_t a) {
  StreamState& s = stream_state;
  switch (command) {
    case 1:
      // Checked before any state changes, so a bad index leaves the current music and its fade as
      // they were.
      if (a < 0 || a >= kTrackIndexes) {
        static bool reported = false;
        if (!reported) DebugLog(0, "damson: track index %d is past the track tables; nothing is played\n", int(a));
        reported = true;
        return;
      }
      s.fade_out = 0;
      stream_active = 1;
      s.paused = 0;
      s.resume_read = 1;
      StartTrack(a);
      break;
    case 2:
      if (s.paused == 0) BgmPause();
      s.paused = 1;
      break;
    case 3:
      if (s.paused == 1) BgmResume();
      s.paused = 0;
      break;
    case 4:
      BgmStop();
      stream_active = 0;
      stream_mode = 4;
      s.fade_out = 0;
      break;
    case 5:
      s.fade_out = 0;
      s.fade_step = uint8_t(a);
      break;
    case 6:
      s.fade_out = 1;
      s.fade_step = uint8_t(a);
      break;
    default: break;
  }
}

void xa_stop() { xa_control(4, 0); }
void xa_control_6_2() { xa_control(6, 2); }

void xa_frame() {
  if (stream_state.state != 2 || stream_state.stopped != 0) return;
  ModeRun();
  // Runs after the mode step, so a fade that ends here sets mode 4 for the next frame, and mode 0
  // has already dropped a fade with nothing playing.
  if (stream_state.fade_out != 0) FadeStep();
}

void xa_volume_set(uint8_t volume) {
  stream_state.volume = volume;
  snd_volume_apply();
  BgmSetVolume(volume);
}

void bgm_request(int32_t music) {
  if (music == 0) {
    xa_control(4, 0);
    return;
  }
  const int32_t v = bgm_music_value(music);
  if (v == 0) return;  // no track: nothing is requested
  if (v == 20 && (bank_setting[0] & 2) != 0) {
    snd_request_fwd(nullptr, 143, 0);
    return;
  }
  xa_control(1, v - 1);
}

void bgm_request_fwd(int32_t music) { bgm_request(music); }

void bgm_request_stage() {
  static bool reported = false;
  const int32_t stage = stage_state.stage;
  if (stage < 0 || stage >= 15) {
    if (!reported) DebugLog(0, "damson: stage %d has no stage music; none is requested\n", int(stage));
    reported = true;
    return;
  }
  // Stage 3 gives music 5, value 5 and index 4, which is track 4 in the arranged set and 37 in the
  // standard one.
  bgm_request(bgm_stage_music(stage));
}
