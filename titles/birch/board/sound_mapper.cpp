/*
 * Turns sound codes queued by the emulated 68000 program into calls on a replaceable sound facade.
 * Senders put a code in cpu.d0 and push it into a ring addressed from A5; BirchMapSoundCommand
 * later takes out at most one entry per call and dispatches its low byte as music, an effect or a
 * stop. Effects compete by priority for five channels, whose current and queued records live in
 * birch_channels.
 */
#include "titles/birch/board/sound_mapper.h"

#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/sound/sound_manager.h"
#include "titles/birch/birch.h"

// {effect id, channel, priority, resume flag} of codes 32-116; the ids
// count up over the codes that have an effect.
const BirchEffectRecord kBirchEffectTable[kBirchEffectCodes] = {
    {0, 3, 5, 0}, {1, 3, 5, 0}, {2, 3, 5, 0}, {3, 3, 10, 0},  // 32
    {4, 4, 10, 0}, {5, 4, 10, 0}, {6, 3, 15, 0}, {7, 4, 15, 0},  // 36
    {8, 4, 15, 0}, {9, 4, 15, 0}, {10, 4, 5, 0}, {11, 4, 5, 0},  // 40
    {12, 4, 5, 0}, {13, 4, 10, 0}, {14, 4, 15, 0}, {15, 4, 15, 0},  // 44
    {16, 4, 15, 0}, {17, 4, 15, 0}, {18, 4, 15, 0}, {19, 4, 15, 0},  // 48
    {20, 4, 10, 0}, {21, 4, 10, 0}, {22, 4, 5, 0}, {23, 4, 6, 0},  // 52
    {-1, 0, 0, 0}, {24, 4, 5, 0}, {25, 4, 5, 0}, {26, 3, 10, 0},  // 56
    {27, 3, 10, 0}, {28, 3, 15, 0}, {29, 4, 5, 0}, {30, 4, 5, 0},  // 60
    {31, 2, 5, 0}, {32, 4, 5, 0}, {33, 3, 5, 0}, {34, 3, 5, 0},  // 64
    {35, 0, 2, 0}, {36, 2, 5, 1}, {37, 2, 5, 1}, {38, 4, 5, 0},  // 68
    {39, 0, 2, 0}, {40, 4, 5, 0}, {41, 2, 5, 0}, {42, 3, 5, 0},  // 72
    {43, 2, 5, 0}, {44, 2, 10, 0}, {45, 2, 10, 0}, {-1, 0, 0, 0},  // 76
    {46, 2, 5, 0}, {47, 3, 10, 0}, {48, 4, 10, 0}, {-1, 0, 0, 0},  // 80
    {-1, 0, 0, 0}, {49, 3, 5, 0}, {50, 0, 1, 0}, {51, 0, 1, 0},  // 84
    {52, 4, 5, 0}, {53, 0, 2, 0}, {54, 4, 5, 0}, {-1, 0, 0, 0},  // 88
    {55, 2, 5, 0}, {56, 3, 10, 0}, {57, 4, 5, 0}, {58, 3, 5, 0},  // 92
    {59, 3, 5, 0}, {60, 1, 5, 0}, {61, 3, 5, 0}, {62, 0, 15, 0},  // 96
    {63, 4, 10, 1}, {64, 2, 10, 0}, {65, 3, 5, 0}, {66, 0, 2, 0},  // 100
    {67, 0, 2, 0}, {68, 0, 1, 0}, {69, 4, 10, 0}, {70, 2, 5, 0},  // 104
    {71, 1, 5, 0}, {72, 1, 5, 0}, {73, 4, 5, 1}, {74, 1, 5, 0},  // 108
    {75, 4, 6, 0}, {76, 4, 5, 1}, {-1, 0, 0, 0}, {77, 4, 5, 0},  // 112
    {78, 4, 15, 0},  // 116
};

const TrackRemap kBirchTrackRemaps[kBirchRemapCount] = {{1, 49}, {2, 50}, {3, 3}, {10, 51}};

namespace {

void StopAllVoices() { SeStopAllVoices(); }

}  // namespace

const BirchSoundFacade kBirchShellSound = {BgmSetVolume,  BgmPlay,       BgmStop,  SeVoiceBusy,
                                           SeSetGain,     SePlayOnVoice, SeStopById, StopAllVoices};

// Every slot has to start at -1, because 0 is a real record (code 32) and would mark the channel
// as occupied.
BirchChannels birch_channels = {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}};

namespace {

using namespace birch;

const BirchSoundFacade* g_facade = &kBirchShellSound;

// Keeps byte offsets even and within 0-126, which gives 64 two-byte entries; 0x7E + 2 = 0x80 wraps
// to 0.
constexpr uint32_t kRingMask = 0x7E;
constexpr int32_t kEffectGain = 0x3FFF;
constexpr int32_t kMusicVolume = 127;

void PlayRecord(int32_t channel, int32_t record) {
  // Set before the effect test, so a record without an effect still holds the channel until
  // BirchMapSoundCommand finds the voice idle.
  birch_channels.current[channel] = record;
  const int32_t effect = kBirchEffectTable[record].effect;
  if (effect < 0) return;
  g_facade->apply_gain(kEffectGain);
  g_facade->play_on_voice(channel, effect);
}

// An idle channel or an equal priority plays the record at once. A higher priority cuts in, and a
// lower one is dropped unless it can be queued.
void Effect(int32_t record) {
  const BirchEffectRecord& r = kBirchEffectTable[record];
  const int32_t c = r.channel;
  if (c < 0 || c >= kBirchChannels) return;
  const int32_t k = birch_channels.current[c];
  if (k < 0 || kBirchEffectTable[k].priority == r.priority) {
    PlayRecord(c, record);
    return;
  }
  const bool k_resumes = (kBirchEffectTable[k].resume & 0xFF) != 0, r_resumes = (r.resume & 0xFF) != 0;
  if (kBirchEffectTable[k].priority < r.priority) {
    // Code 69 (record 37, priority 5, resume 1) interrupted by code 77 (priority 10, resume 0) is
    // queued on channel 2 and returns once that voice is idle.
    if (k_resumes && !r_resumes) birch_channels.queued[c] = k;
    PlayRecord(c, record);
  } else if (r_resumes && !k_resumes) {
    // It plays when the channel's voice falls idle.
    birch_channels.queued[c] = record;
  }
}

void StopChannel(int32_t c) {
  const int32_t k = birch_channels.current[c];
  if (k >= 0) g_facade->stop_by_id(kBirchEffectTable[k].effect);
  birch_channels.current[c] = birch_channels.queued[c] = -1;
}

void Dispatch(uint32_t code) {
  if (code <= 30) {
    if (code == 21) return;
    // Code 21 plays nothing, so later codes move down by one: 22 gives track 21 and 30 gives track
    // 29.
    const int32_t track = int32_t(code > 21 ? code - 1 : code);
    g_facade->apply_volume(kMusicVolume);
    g_facade->play_track(track);
  } else if (code >= 32 && code <= 116) {
    Effect(int32_t(code - 32));
  } else if (code >= 117 && code <= 233) {
    // Codes 117-233 repeat 0-116, so 149 acts as 32; the result never reaches these ranges again,
    // which ends the recursion after one step.
    Dispatch(code - 117);
  } else if (code >= 234 && code <= 239) {
    Dispatch(code - 234);
  } else if (code == 240) {
    // Clearing the queue too keeps a resuming effect from starting again once its voice is
    // stopped.
    birch_channels_clear();
    g_facade->stop_all_voices();
    g_facade->stop_music();
  } else if (code == 241) {
    StopChannel(0);
  } else if (code >= 243 && code <= 246) {
    // Code 242 stops all effects, so channel 0 has 241 and channels 1-4 have 243-246.
    StopChannel(int32_t(code - 242));
  } else if (code == 242) {
    birch_channels_clear();
    g_facade->stop_all_voices();
  } else if (code == 247) {
    g_facade->stop_music();
  }
}

}  // namespace

void birch_set_sound_facade(const BirchSoundFacade* facade) {
  g_facade = facade != nullptr ? facade : &kBirchShellSound;
}

void birch_channels_clear() {
  for (int c = 0; c < kBirchChannels; ++c) birch_channels.current[c] = birch_channels.queued[c] = -1;
}

void birch_sound_push() {
  const uint32_t a5 = BirchA5();
  const uint32_t at = rd16(a5 + kSoundWrite) & kRingMask;
  wr16(a5 + kSoundRing + at, cpu.d0);
  // No full check: a ring written round meets its read index and looks empty.
  wr16(a5 + kSoundWrite, (at + 2) & kRingMask);
}

void birch_sound_request() {
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kDemoSoundOff) != 0 && rd8(a5 + kGameKind) == 0) return;
  birch_sound_push();
}

// Stop codes 240-247 skip the demo gate in birch_sound_request, so they are queued even while demo
// sound is off.
void birch_sound(uint32_t code) {
  cpu.d0 = code;
  if (code >= 240 && code <= 247) birch_sound_push();
  else birch_sound_request();
}

// Channels are serviced on every call, before the frame test; the ring is read only when the frame
// counter is even.
void BirchMapSoundCommand() {
  for (int32_t i = 0; i < kBirchChannels; ++i) {
    if (birch_channels.current[i] < 0 || g_facade->voice_busy(i)) continue;
    const int32_t q = birch_channels.queued[i];
    if (q < 0) {
      birch_channels.current[i] = -1;
      continue;
    }
    // The queued record stays: it starts again at every idle.
    if (kBirchEffectTable[q].effect < 0) continue;
    g_facade->apply_gain(kEffectGain);
    // The current record is left as it was, so new requests are still weighed against its
    // priority.
    g_facade->play_on_voice(i, kBirchEffectTable[q].effect);
  }
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kFrameCounter) & 1) {
    BirchIoPage[kIoSoundLatch] = 0xFF;
    return;
  }
  const uint32_t read = rd16(a5 + kSoundRead) & kRingMask;
  if (read == (rd16(a5 + kSoundWrite) & kRingMask)) return;
  const uint32_t entry = rd16(a5 + kSoundRing + read);
  BirchIoPage[kIoSoundHigh] = uint8_t(entry >> 8);
  BirchIoPage[kIoSoundLatch] = uint8_t(entry);
  wr16(a5 + kSoundRead, (read + 2) & kRingMask);
  Dispatch(entry & 0xFF);
}
