/*
 * Turns sound codes into effect key-ons, key-offs and music commands through constant tables built
 * at compile time. An effect code goes straight to its voice, while a tune code just marks one of
 * two slots. hazel_music_request_step moves a marked slot into a 32-entry ring, and
 * hazel_music_queue_step starts the tune once the fade level is 0. When a tune that does not loop
 * ends, its slot goes idle, which lets a tune waiting in slot 1 come back. The steps share
 * hazel_sound_words, so music advances only while the request step, the queue step and the end
 * poll keep being called.
 */
#include "titles/hazel/sound/sound.h"

#include <cstring>

#include "portlayer/sound_bank.h"
#include "shell/netplay/wireless.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/work_memory.h"

HazelSoundWords hazel_sound_words;

namespace {

// The kind sits in the high byte and KindOf shifts it back out. KeyOn passes the whole word as the
// program, which works for effect rows because kHazelEffect is 0.
constexpr int16_t Row(int kind, int program) { return int16_t(kind << 8 | program); }

constexpr HazelSoundCode Effect(int program, int tone, int voice) {
  return {Row(kHazelEffect, program), int16_t(tone), int16_t(voice), 60, 70, 70};
}
constexpr HazelSoundCode Kind(int kind, int voice = 0) { return {Row(kind, 0), 0, int16_t(voice), 60, 70, 70}; }

constexpr auto MakeCodeTable() {
  HazelSoundCodeRows t{};
  // Each row starts as "no action", so the codes left out below (19-23 and 26-28) do nothing when
  // dispatched.
  for (int c = 0; c < kHazelSoundCodes; ++c) t.rows[c] = Kind(kHazelNoAction);
  t.rows[0] = Kind(kHazelStopEffects);
  for (int c = 1; c <= 8; ++c) t.rows[c] = Effect(0, c - 1, c - 1);
  // Code 9 repeats code 8's tone and voice, which is why the next run subtracts 2: code 10 has
  // tone 8 on voice 8.
  t.rows[9] = Effect(0, 7, 7);
  for (int c = 10; c <= 17; ++c) t.rows[c] = Effect(0, c - 2, c - 2);
  t.rows[18] = Effect(1, 0, 16);
  t.rows[24] = Kind(kHazelKeyOff, 10);
  t.rows[25] = Kind(kHazelKeyOff, 11);
  for (int c = 29; c <= 31; ++c) t.rows[c] = Effect(1, c - 24, c - 11);
  for (int c = 32; c <= 37; ++c) t.rows[c] = Kind(kHazelMusic);
  // Codes 39-41 land on voices 18-20, the same ones as codes 29-31, so the two groups cannot be
  // assumed to sound together.
  for (int c = 38; c <= 41; ++c) t.rows[c] = Effect(1, c - 37, c - 21);
  // Codes 46 and 50-52 are music rows without a tune; hazel_music_start_track returns at their 255
  // record.
  for (int c = 42; c <= 52; ++c) t.rows[c] = Kind(kHazelMusic);
  t.rows[53] = Kind(kHazelStopMusic);
  return t;
}

constexpr auto MakeTuneTable() {
  HazelTuneRows t{};
  // 255 has to be written into each row first, because a zeroed row would name record 0, which is
  // a real track.
  for (HazelTune& r : t.rows) r = {255, 255, 0};
  constexpr struct {
    int code;
    HazelTune tune;
  } kTunes[] = {{32, {7, 13, 1}},  {33, {8, 14, 0}}, {34, {9, 15, 1}},  {35, {10, 16, 0}}, {36, {11, 17, 0}},
                {37, {6, 18, 1}},  {42, {2, 19, 1}}, {43, {3, 20, 0}},  {44, {4, 21, 0}},  {45, {0, 22, 0}},
                {47, {5, 23, 1}},  {48, {1, 24, 0}}, {49, {12, 25, 1}}};
  for (const auto& e : kTunes) t.rows[e.code] = e.tune;
  return t;
}

constexpr uint32_t kXaLengths[kHazelXaTracks] = {2250, 5400, 42400, 1000, 1160, 6100, 24200, 10400, 1000,
                                                 9800, 350,  580,   9900, 9900, 1600, 9900,  560,   630,
                                                 23200, 41300, 1130, 850, 2150, 5880, 5400,  9900};

constexpr auto MakeXaTable() {
  HazelXaTrackRows t{};
  constexpr const char* kFiles[4] = {"\\HAZEL\\NORMAL\\NORMAL0.XA;1", "\\HAZEL\\NORMAL\\NORMAL1.XA;1",
                                     "\\HAZEL\\REMIX\\REMIX0.XA;1", "\\HAZEL\\REMIX\\REMIX1.XA;1"};
  // File f owns the records from kFirst[f] up to, not including, kFirst[f + 1], and channels count
  // from 0 in each file: record 15 is channel 2 of the third file.
  constexpr int kFirst[5] = {0, 8, 13, 21, 26};
  for (int f = 0; f < 4; ++f) {
    for (int r = kFirst[f]; r < kFirst[f + 1]; ++r) {
      HazelXaTrack& x = t.rows[r];
      // The copy leaves out the terminator, which the zeroed table supplies. The longest path has
      // 26 characters, so it fits the 32 bytes.
      for (int i = 0; kFiles[f][i] != 0; ++i) x.path[i] = kFiles[f][i];
      x.file = 1;
      x.channel = uint8_t(r - kFirst[f]);
      x.length = kXaLengths[r];
    }
  }
  return t;
}

}  // namespace

// The extern declarations in the header give these constexpr tables external linkage; without them
// each would be local to this file.
constexpr HazelSoundCodeRows HazelSoundCodeTable = MakeCodeTable();
constexpr HazelTuneRows HazelTuneTable = MakeTuneTable();
constexpr HazelXaTrackRows HazelXaTrackTable = MakeXaTable();

namespace {

HazelSoundWords& S() { return hazel_sound_words; }

constexpr uint16_t kGameInProgress = 0xE010;
constexpr uint16_t kPlayerStatus[2] = {0xF007, 0xF087};
constexpr int16_t kLevelNormal = 122, kLevelRemix = 127;
constexpr uint8_t kHeldTone = 10;
constexpr int16_t kHeldVoice = 10;

// Indexes the table unchecked, so the caller must have ruled out codes of kHazelSoundCodes and
// above.
int32_t KindOf(int32_t code) { return HazelSoundCodeTable.rows[code].kind_program >> 8; }
bool Remix() { return hazel_live_options.remix != 0; }
// Slot 0's short tunes, which interrupt the one in slot 1.
bool Interrupting(int32_t code) { return code == 36 || (code >= 43 && code <= 45); }

// Code 12 (tone 10 on voice 10) raises the flag, and code 24, the key-off row of voice 10 with
// tone 0, lowers it. Rows on other voices leave it alone.
void UpdateHeld(const HazelSoundCode& row) {
  if (row.voice == kHeldVoice) S().held_sound = row.tone == kHeldTone ? 1 : 0;
}

void KeyOn(int32_t voice, const HazelSoundCode& row) {
  snd_key_on(voice, S().bank_id, row.kind_program, row.tone, row.note, row.fine, row.volume, row.volume);
}

}  // namespace

int32_t hazel_music_track_number(int32_t code, int32_t set) {
  int32_t t = -1;
  if (code >= 32 && code <= 37) t = code - 32;
  if (code >= 42 && code <= 45) t = code - 36;
  if (code >= 47 && code <= 49) t = code - 37;
  // The sign test keeps -1 from becoming 12 in the remix set. Code 44 gives 8 in the normal set
  // and 21 in the remix set.
  return t >= 0 && set != 0 ? t + 13 : t;
}

// ---- Effects ----------------------------------------------------------------------------------

void hazel_sound_init() {
  SoundInit();
  S().left_volume = S().right_volume = 127;
  // The bank is read from entry 0 of the pack, so hazel_pack has to be loaded before this runs.
  const uint8_t* block = hazel_pack.bytes + hazel_pack_entry_offset(hazel_pack.bytes, 0);
  const uint32_t length = hazel_pack_entry_length(hazel_pack.bytes, 0);
  S().bank_id = int16_t(snd_vab_open_head(block, length));
  S().held_sound = 0;
}

void hazel_sound_dispatch() {
  const int32_t code = hazel_reg_a;
  // Tested ahead of the range check, which would otherwise report 255 as a code without a row.
  if (code == 0xFF) return;
  if (code >= kHazelSoundCodes) {
    static bool reported = false;
    if (!reported) DebugPrint("hazel: sound code %d has no row; ignored\n", int(code));
    reported = true;
    return;
  }
  const HazelSoundCode& row = HazelSoundCodeTable.rows[code];
  switch (KindOf(code)) {
    case kHazelStopMusic:
      hazel_music_stop_queued();
      break;
    case kHazelStopEffects:
      hazel_se_stop_all();
      break;
    case kHazelKeyOff:
      snd_key_off(row.voice);
      UpdateHeld(row);
      break;
    case kHazelMusic:
      hazel_music_request(code);
      break;
    case kHazelEffect:
      hazel_se_play(code);
      UpdateHeld(row);
      break;
    default:
      break;
  }
}

void hazel_se_play(int32_t code) {
  // In a net game code 1 stays silent on this path; hazel_se_play_menu has no such test.
  if (code == 1 && IsNetGame()) return;
  const HazelSoundCode& row = HazelSoundCodeTable.rows[code];
  KeyOn(row.voice, row);
}

// Plays the row's tone on voice 0 whatever voice the row names, and leaves the held-sound flag as
// it was.
void hazel_se_play_menu(int32_t code) { KeyOn(0, HazelSoundCodeTable.rows[code]); }

void hazel_se_key_off(int32_t voice) { snd_key_off(voice); }

void hazel_se_stop_all() {
  SeStopAll();
  S().held_sound = 0;
}

void hazel_sound_select_mono() {}
void hazel_sound_select_stereo() {}
void hazel_disc_audio_volume(int32_t) {}

// ---- Music ------------------------------------------------------------------------------------

void hazel_music_request(int32_t code) {
  // A short tune takes slot 0 and pushes a busy slot 1 back to waiting. With 42 started, a request
  // for 43 leaves slot 1 waiting and slot 0 requested. An idle slot 1 must stay idle, or its stale
  // code would be started later.
  HazelMusicSlot* slot = S().slots;
  if (Interrupting(code)) {
    if (slot[1].state != kHazelSlotIdle) slot[1].state = kHazelSlotWaiting;
    slot[0].state = kHazelSlotRequested;
    slot[0].code = uint8_t(code);
    return;
  }
  slot[1].state = slot[0].state == kHazelSlotIdle ? kHazelSlotRequested : kHazelSlotWaiting;
  slot[1].code = uint8_t(code);
}

void hazel_music_request_step() {
  HazelMusicSlot* slot = S().slots;
  // Slot 0 goes first, and while it is started slot 1 is held back. A resumed tune is queued again
  // by its code, so it starts over instead of continuing.
  if (slot[0].state == kHazelSlotRequested) {
    slot[0].state = kHazelSlotStarted;
    hazel_music_queue_put(slot[0].code, 0, 1);
  } else if (slot[0].state == kHazelSlotIdle &&
             (slot[1].state == kHazelSlotRequested || slot[1].state == kHazelSlotWaiting)) {
    slot[1].state = kHazelSlotStarted;
    hazel_music_queue_put(slot[1].code, 1, 1);
  }
}

void hazel_music_queue_put(int16_t code, int16_t slot, uint8_t loop) {
  // A full queue is not detected: the oldest unread entry is overwritten.
  S().queue[S().queue_write & 31] = {code, slot, loop, 0};
  // The index wraps from 31 to 0; equal read and write indices mean an empty queue.
  S().queue_write = int16_t((S().queue_write + 1) & 31);
}

void hazel_music_queue_step() {
  if (S().queue_read == S().queue_write) return;
  // The next track starts once the fade level has come down to 0.
  S().fade_target = 0;
  // The command stays in the ring until the level is 0, and the read index moves on only after it
  // has been carried out. Stop commands wait in the same way.
  if (S().fade_level != 0) return;
  const HazelMusicCommand c = S().queue[S().queue_read & 31];
  if (c.code == -1) hazel_music_stop();
  else hazel_music_start_code(c.code, c.slot, c.loop);
  S().queue_read = int16_t((S().queue_read + 1) & 31);
}

void hazel_music_start_code(int32_t code, int32_t slot, int32_t loop) {
  if (code < 0 || code >= kHazelSoundCodes) return;
  // Both the caller and the tune must ask for looping: the request step passes 1, but code 43 has
  // loop 0 and plays once. The range check above protects this index.
  loop &= HazelTuneTable.rows[code].loop;
  if ((code == 36 || code == 37) && hazel_work.Read8(kGameInProgress) == 0) {
    hazel_music_start_track(code, 0, slot, loop);
    // This has to follow the start, which stores the tune's own loop value; code 37 would
    // otherwise loop here.
    S().current_loop = 0;
    return;
  }
  hazel_music_start_track(code, Remix() ? 1 : 0, slot, loop);
}

void hazel_music_start_track(int32_t code, int32_t set, int32_t slot, int32_t loop) {
  // The queue step left the target at 0, so it is raised again before the checks that may return
  // early.
  hazel_music_fade_normal();
  if (code < 0 || code >= kHazelSoundCodes) return;
  const HazelTune& tune = HazelTuneTable.rows[code];
  const uint8_t record = set != 0 ? tune.remix : tune.normal;
  if (record == 255 || record >= kHazelXaTracks) return;
  BgmSetVolume(127);
  // The track number and the table record are different numberings: code 32 in the normal set
  // plays track 0 but uses record 7.
  BgmPlay(hazel_music_track_number(code, set));
  const HazelXaTrack& x = HazelXaTrackTable.rows[record];
  if (x.disabled != 0) {
    S().slots[slot & 1].state = kHazelSlotIdle;
    return;
  }
  S().start = x.start;
  S().end = x.end;
  S().read = x.start;
  S().current_slot = int16_t(slot & 1);
  S().current_loop = int16_t(loop);
  S().play_state = 1;
}

void hazel_music_stop() {
  BgmStop();
  S().play_state = 0;
}

void hazel_music_stop_queued() {
  // The slots and play state are cleared at once, so the end poll cannot restart a looping tune
  // while the queued stop waits for the fade.
  hazel_music_clear();
  hazel_music_queue_put(-1, 0, 0);
}

void hazel_music_clear() {
  // The command ring is left untouched, so commands already queued still run;
  // hazel_music_clear_state empties it too.
  S().play_state = 0;
  S().slots[0] = S().slots[1] = HazelMusicSlot{};
}

void hazel_music_stop_now() {
  hazel_music_clear();
  hazel_music_stop();
}

void hazel_music_clear_state() {
  hazel_music_clear();
  S().queue_read = S().queue_write = 0;
  S().held_sound = 0;
}

void hazel_music_fade_out() { S().fade_target = 0; }
void hazel_music_fade_normal() { S().fade_target = Remix() ? kLevelRemix : kLevelNormal; }
void hazel_music_fade_122() { S().fade_target = kLevelNormal; }

void hazel_music_track_ended() {
  // A looping tune keeps its slot in the started state, so the request step does not bring in a
  // waiting tune.
  if (S().current_loop != 0) {
    BgmRestartLast();
    return;
  }
  const int32_t ended = S().current_slot & 1;
  S().slots[ended].state = kHazelSlotIdle;
  BgmStop();
  BgmClearEndedFlag();
  // Code 44 plays from slot 0, so under these conditions the interrupted tune in slot 1 is dropped
  // instead of resumed.
  if (Remix() && hazel_work.Read8(kPlayerStatus[0]) == 0 && hazel_work.Read8(kPlayerStatus[1]) == 0 &&
      S().slots[ended].code == 44) {
    S().slots[ended ^ 1].state = kHazelSlotIdle;
  }
}

void hazel_music_track_end_poll() {
  // The shell's flag is taken once; it is also up before any track played.
  if (BgmHasEnded() == 0) return;
  // Cleared even when nothing plays, so that an old flag is not taken for the end of the next
  // tune.
  BgmClearEndedFlag();
  if (S().play_state == 1) hazel_music_track_ended();
}

void hazel_music_set_mix(int32_t, int32_t volume) {
  // The disc-audio mixer is empty here; the straight channels' level is kept.
  const int16_t level = int16_t(volume * 15);
  // A volume of 127 gives 1905; int16_t holds the product for volumes up to 2184.
  S().mixer_left = S().mixer_right = level;
}
