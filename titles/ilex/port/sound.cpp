/*
 * Maps the game's sound codes through a table built at compile time, to shell effects by way of an
 * opened bank or to music by way of disc requests. A key-on finds the tone, computes its levels,
 * marks the voice busy and plays it; the release step later frees voices that have fallen silent.
 * Until a bank is opened effects play nothing, and until a range is set with mode 1 the allocator
 * hands back the voice it was asked for.
 */
#include "titles/ilex/port/sound.h"

#include "shell/sound/sound.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/port_values.h"

namespace {

// Both code bounds are inclusive, and numbers rise with the codes: in the run {11, 16, 8}, code 13
// gets number 10.
struct Run {
  uint8_t kind;
  uint8_t first_code, last_code;
  uint8_t first_number;
};
// The table's codes by kind, runs of consecutive codes and numbers.
constexpr Run kRuns[] = {
    {kIlexSoundEffect, 1, 1, 0},    {kIlexSoundEffect, 2, 8, 1},    {kIlexSoundEffect, 11, 16, 8},
    {kIlexSoundEffect, 18, 18, 14}, {kIlexSoundEffect, 20, 20, 15}, {kIlexSoundEffect, 23, 23, 16},
    {kIlexSoundEffect, 25, 27, 18}, {kIlexSoundEffect, 30, 36, 22}, {kIlexSoundEffect, 53, 53, 32},
    {kIlexSoundEffect, 55, 55, 33}, {kIlexSoundEffect, 59, 59, 34}, {kIlexSoundVoice21, 24, 24, 17},
    {kIlexSoundVoice21, 29, 29, 21}, {kIlexSoundVoice21, 47, 49, 29}, {kIlexSoundMusic, 28, 28, 0},
    {kIlexSoundMusic, 37, 39, 1},   {kIlexSoundMusic, 41, 46, 4},   {kIlexSoundMusic, 50, 52, 10},
    {kIlexSoundMusic, 54, 54, 13},  {kIlexSoundMusic, 56, 56, 14},  {kIlexSoundMusic, 62, 62, 15},
};

constexpr std::array<IlexSoundCode, 64> MakeCodes() {
  std::array<IlexSoundCode, 64> t{};
  // Kind 0 is an effect, so codes outside the runs must be set to kIlexSoundNone explicitly;
  // zeroed entries would play effect 0.
  for (IlexSoundCode& c : t) c = {kIlexSoundNone, 0, 0, 0};
  for (const Run& r : kRuns) {
    for (int c = r.first_code; c <= r.last_code; ++c) t[size_t(c)] = {r.kind, uint8_t(r.first_number + c - r.first_code), 0, 0};
  }
  for (int c : {24, 47, 48, 49, 54}) t[size_t(c)].group = 2;
  for (int c : {29, 55}) t[size_t(c)].group = 1;
  return t;
}

constexpr uint8_t kMasterVolume = 127;
constexpr uint8_t kToneVolume = 127;
constexpr uint8_t kCentre = 64;

constexpr std::array<uint8_t, kIlexVabBytes> MakeBank() {
  // The bank is derived from the code table and its tones are indexed by sound code, so
  // MapSoundCode can pass a code directly as the tone.
  const std::array<IlexSoundCode, 64> codes = MakeCodes();
  std::array<uint8_t, kIlexVabBytes> b{};
  b[0] = 'p', b[1] = 'B', b[2] = 'A', b[3] = 'V';
  // Only the low byte of the 16-bit count is written; 64 fits and byte 9 stays 0.
  b[8] = kIlexTones;
  b[11] = kMasterVolume;
  for (int n = 0; n < kIlexTones; ++n) {
    uint8_t* tone = &b[size_t(kIlexBankHeaderBytes + n * kIlexToneBytes)];
    const IlexSoundCode& c = codes[size_t(n)];
    const bool effect = (n != 0 && n != 63) && (c.kind == kIlexSoundEffect || c.kind == kIlexSoundVoice21);
    tone[1] = effect ? c.number : 0;
    tone[2] = effect ? kToneVolume : 0;
    tone[3] = kCentre;
    // The sample offsets: one 8-byte unit a tone.
    const size_t offsets = kIlexBankHeaderBytes + kIlexTones * kIlexToneBytes;
    b[offsets + 2 * size_t(n)] = uint8_t(n);
  }
  return b;
}

constexpr int32_t kSlots = 8;
constexpr int32_t kFirstEffectVoice = 22, kLoopVoice = 21;
constexpr int32_t kNote = 60;
constexpr int32_t kSilentPasses = 15;
constexpr int32_t kLoopCode = 24;
constexpr int32_t kStopMusic = 63, kSilence = 0, kEndsLoop = 49;

struct Slot {
  const uint8_t* header = nullptr;
};
// A null header marks a free slot. A slot keeps only the caller's pointer, so the bank must stay
// in memory until the slot is closed.
Slot g_slots[kSlots];
IlexVoiceState g_voices;

// A setting of 0 gives level 0, which makes the key-on return without touching a voice.
int32_t Volume(uint8_t setting) { return int32_t(setting) * 15; }

const uint8_t* Tone(int32_t slot, int32_t tone) {
  if (slot < 0 || slot >= kSlots || g_slots[slot].header == nullptr) return nullptr;
  const uint8_t* h = g_slots[slot].header;
  const int32_t tones = h[8] | h[9] << 8;
  // The tone must lie within both the bank's own count and kIlexTones.
  if (tone < 0 || tone >= tones || tone >= kIlexTones) return nullptr;
  return h + kIlexBankHeaderBytes + tone * kIlexToneBytes;
}

}  // namespace

const std::array<IlexSoundCode, 64> kIlexSoundCodes = MakeCodes();
const std::array<uint8_t, kIlexVabBytes> kIlexEffectBank = MakeBank();

const IlexVoiceState& ilex_voices() { return g_voices; }

int32_t snd_vab_open_head_ilex(const uint8_t* header) {
  for (int32_t s = 0; s < kSlots; ++s) {
    if (g_slots[s].header != nullptr) continue;
    g_slots[s].header = header;
    return s;
  }
  return -1;
}

int32_t snd_vab_close_ilex(int32_t slot) {
  if (slot >= 0 && slot < kSlots) g_slots[slot] = Slot{};
  return -1;
}

IlexLevels snd_calc_voice_volume_ilex(int32_t left, int32_t right, int32_t master, const uint8_t* tone) {
  // With tone volume 127 and master 127, f = 128 x 127 = 16256; a left level of 120 then gives 127
  // x 121 - 1 = 15366.
  const int32_t f = (tone[2] + 1) * master;
  const int32_t pan = tone[3];
  const int32_t l = left + 1, r = right + 1;
  IlexLevels out = {((f * l) >> 7) - 1, ((f * r) >> 7) - 1};
  // Pan only lowers the far side. The shift of 13 is the usual 7 plus 6 for the pan's scale of 64,
  // so pan 0 leaves 1/64 on the right and pan 63 the full level.
  if (pan < kCentre) out.right = ((f * (pan + 1) * r) >> 13) - 1;
  if (pan > kCentre) out.left = ((f * (128 - pan) * l) >> 13) - 1;
  return out;
}

void snd_key_on_ilex(int32_t voice, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                     int32_t right) {
  if (left == 0 && right == 0) return;
  // A bank never opened, or closed, plays nothing.
  const uint8_t* t = Tone(slot, tone);
  // The voice range protects the busy shift and the 24-entry pitch array. A non-null tone also
  // proves that the slot's header can be read below.
  if (t == nullptr || voice < 0 || voice >= 24) return;
  g_voices.busy |= 1u << voice;
  const IlexLevels levels = snd_calc_voice_volume_ilex(left, right, g_slots[slot].header[11], t);
  g_voices.pitch[voice] = note * 256 + fine;
  SeSetGain(levels.left);
  SePlay(voice, t[1]);
}

int32_t snd_key_on_alloc_ilex(int32_t first, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                              int32_t right) {
  // With range 22-23 and voice 22 busy, 23 is used; with both busy, 22 is taken over.
  int32_t voice = first;
  if (g_voices.mode == 1 && first >= g_voices.first && first <= g_voices.last) {
    for (int32_t v = first; v <= g_voices.last; ++v) {
      if (!(g_voices.busy & (1u << v))) {
        voice = v;
        break;
      }
    }
  }
  snd_key_on_ilex(voice, slot, tone, note, fine, left, right);
  return voice;
}

void snd_voice_release_step_ilex() {
  if (g_voices.mode != 1) return;
  for (int32_t v = g_voices.first; v <= g_voices.last; ++v) {
    if (!(g_voices.busy & (1u << v)) || SeIsPlaying(v) != 0) continue;
    if (++g_voices.silence[v] > kSilentPasses) {
      g_voices.silence[v] = 0;
      g_voices.busy &= ~(1u << v);
    }
  }
}

int32_t snd_set_alloc_range_ilex(int32_t mode, int32_t first, int32_t last) {
  // A rejected range leaves the previous mode and range in force.
  if (first < 0 || last > 23 || first > last) return -1;
  g_voices.mode = mode;
  g_voices.first = first;
  g_voices.last = last;
  return 0;
}

void snd_set_music_volume_ilex(int32_t, int32_t left, int32_t, int32_t) { BgmSetVolume(left); }

// Also turns the allocator off and forgets the open banks, so both must be set up again
// afterwards.
void snd_lib_init_ilex() {
  for (Slot& s : g_slots) s = Slot{};
  g_voices = IlexVoiceState{};
}

void MapSoundCode(int32_t n) {
  IlexPort& p = ilex_port;
  if (p.music_lock == 1 && (n == 29 || n == 55)) return;
  const int32_t effect = Volume(ilex_options.effect_volume), music = Volume(ilex_options.music_volume);
  if (n == kStopMusic) {
    BgmStop();
  } else if (n == kSilence) {
    CdRequestMixVolume(0, 0, 0, 0);
    CdRequestPauseResume(0);
    SeStop(kLoopVoice);
    // With this cleared, the next music code skips the request that mutes the running track.
    p.cd_music_on = 0;
  } else if (n >= 1 && n <= 62) {
    const IlexSoundCode& c = kIlexSoundCodes[size_t(n)];
    switch (c.kind) {
      case kIlexSoundEffect:
        snd_key_on_alloc_ilex(kFirstEffectVoice, p.sound_bank_id, n, kNote, 0, effect, effect);
        // Code 59 also cuts voice 21; its own effect is asked for from voice 22 up, so the stop
        // does not hit it.
        if (n == 59) SeStop(kLoopVoice);
        break;
      case kIlexSoundVoice21: {
        // Codes 47-49 play as effects but follow the music volume setting.
        const int32_t level = n >= 47 && n <= 49 ? music : effect;
        snd_key_on_ilex(kLoopVoice, p.sound_bank_id, n, kNote, 0, level, level);
        break;
      }
      case kIlexSoundMusic:
        // A running track is muted before the track and stream requests, and the mix is raised
        // again only after them.
        if (p.cd_music_on != 0) CdRequestMixVolume(0, 0, 0, 0);
        CdRequestTrack(1, c.number);
        CdRequestStreamAt(ilex_cd_key(kIlexMusicEntry));
        CdRequestMixVolume(255, 0, 255, 0);
        p.cd_music_on = 1;
        snd_set_music_volume_ilex(1, music, music, 0);
        break;
      default:
        break;
    }
  }
  // Without this, ilex_loop_sound_step would start code 24 again once code 49's sound on voice 21
  // had ended.
  if (n == kEndsLoop) p.loop_sound = 0;
}

void ilex_loop_sound_step() {
  if (ilex_port.loop_sound != 1 || SeIsPlaying(kLoopVoice) != 0) return;
  if (BgmIsPlaying() != 0) BgmStop();
  const int32_t level = Volume(ilex_options.effect_volume);
  snd_key_on_ilex(kLoopVoice, ilex_port.sound_bank_id, kLoopCode, kNote, 0, level, level);
}
