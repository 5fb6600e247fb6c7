// The effect engine: two banks of ADPCM samples in memory, 24 voices of the
// voice mixer, and the effect thread that mixes them a block of 256 frames at
// a time onto audio channel 0 and steps the voices after each block.
#include <cstring>
#include <new>

#include "console/kernel.h"
#include "console/sas.h"
#include "shell/system/debug_print.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"

// SeInit loads both banks and starts a thread that loops: mix a block, hand it to the audio
// channel, step the voices. A play call reaches PlayOn, which checks the effect against its table
// and the loaded bytes, programs the mixer voice and marks the voice record keyed on.
// SeUpdateVoices then carries that record through sounding to free, moving fades and starting
// follow-up effects on the way. Callers and thread share g_se and g_sas, so SeTerm ends the thread
// before it closes the mixer.
const EffectRecord kCommonEffects[kCommonEffectCount] = {
    {48, 2080, 0, 128, 0x700, -1},      {2176, 3280, 0, 128, 0x700, -1},    {5504, 4592, 0, 128, 0x700, -1},
    {10144, 11264, 0, 128, 0x700, -1},  {21456, 20496, 0, 128, 0x700, -1},  {42000, 4528, 0, 128, 0x700, -1},
    {46576, 15792, 0, 128, 0x700, -1},  {62416, 7504, 0, 128, 0x700, -1},   {69968, 6224, 0, 128, 0x700, -1},
    {76240, 5648, 0, 128, 0x700, -1},   {81936, 1520, 0, 128, 0x700, -1},   {83504, 21024, 0, 128, 0x700, -1},
    {104576, 21040, 0, 128, 0x700, -1}, {125664, 37264, 1, 128, 0x700, -1}, {162976, 23600, 0, 128, 0x700, -1},
    {186624, 9376, 0, 128, 0x700, -1},  {196048, 36656, 0, 128, 0x700, -1}, {232752, 11376, 0, 128, 0x700, -1},
    {244176, 3504, 0, 128, 0x700, -1},  {247728, 5264, 0, 128, 0x700, -1},  {253040, 6048, 0, 128, 0x700, -1},
    {259136, 2112, 0, 128, 0x700, -1},  {261296, 672, 0, 128, 0x700, 23},   {262016, 960, 1, 128, 0x700, -1},
    {263024, 7936, 0, 128, 0x700, -1},
};

namespace {

constexpr int kVoices = 24;
constexpr int kGrain = 256;
constexpr int kSeThreadPriority = 16;
constexpr int kSeThreadStack = 2048;

// The first two values index g_se.banks. kNoBank lies past that array, so a voice's bank must be
// tested before it is used as an index.
enum Bank : int32_t { kCommonBank = 0, kTitleBank = 1, kNoBank = 2 };
// A started voice stays kKeyedOn until a pass finds its end flag clear. The flag counts only in
// kSounding, so one left over from the previous sample cannot end a new one.
enum VoiceState : int32_t { kFree = 0, kKeyedOn = 1, kSounding = 2 };
enum FadeKind : int32_t { kNoFade = 0, kFadeIn = 1, kFadeOut = 2 };

struct VoiceRecord {
  int32_t effect = -1;
  int32_t state = kFree;
  int32_t volume = 0;  // what fades work on
  int32_t bank = kNoBank;
  int32_t fade_kind = kNoFade;
  // Mixer volume per block; a fade-out subtracts it.
  float fade_step = 0.0f;
};

struct BankData {
  const EffectRecord* table = nullptr;
  int32_t count = 0;
  uint8_t* buffer = nullptr;
  uint32_t capacity = 0;
  uint32_t loaded = 0;  // bytes the file gave
};

struct Engine {
  bool running = false;
  volatile int32_t quit = 0;
  SceUID thread = -1;
  VoiceRecord voices[kVoices];
  BankData banks[2];  // by Bank
};

Engine g_se;
alignas(64) SasCore g_sas;
// Stereo takes two samples a frame. SeThread switches between the two blocks, so the mixer does
// not write into the one just handed to the audio channel.
alignas(64) int16_t g_mix[2][kGrain * 2];

bool ValidVoice(int32_t voice) { return voice >= 0 && voice < kVoices; }

// Null for a free voice or an id outside its bank's table, so callers must test the result before
// reading the volume or follow-up.
const EffectRecord* Record(const VoiceRecord& v) {
  if (v.bank != kCommonBank && v.bank != kTitleBank) return nullptr;
  const BankData& b = g_se.banks[v.bank];
  return v.effect >= 0 && v.effect < b.count ? &b.table[v.effect] : nullptr;
}

// The buffer is allocated once and reused by later calls. When the file cannot be opened or does
// not fit, loaded stays 0 and PlayOn refuses effects that need data.
void LoadBank(BankData& bank, const char* path) {
  if (bank.buffer == nullptr) {
    bank.buffer = new (std::nothrow) uint8_t[bank.capacity]();
    if (bank.buffer == nullptr) bank.capacity = 0;
  }
  bank.loaded = 0;
  SoundFileHandle h;
  SoundFileOpen(h, path);
  int n = h.slot >= 0 ? SoundFileLoadWhole(h, bank.buffer, bank.capacity) : -1;
  if (h.slot >= 0) SoundFileClose(h);
  DebugLog(n >= 0, "SeInit: bank %s not loaded\n", path);
  if (n > 0) bank.loaded = uint32_t(n);
  // A bank shorter than its table says is damaged: said once here, and its
  // effects past the end stay silent.
  for (int32_t id = 0; n >= 0 && id < bank.count; ++id) {
    const EffectRecord& r = bank.table[id];
    // Widened to 64 bits so the sum cannot wrap. The last common effect needs 263024 + 7936 =
    // 270960 loaded bytes.
    if (uint64_t(r.sample_offset) + r.size > bank.loaded) {
      FaultPrint("SeInit: bank %s: %u bytes, too short for effect %d and those after it\n", path, bank.loaded, id);
      break;
    }
  }
}

// Resets the record only; a caller that cuts off a sounding voice must also key off the mixer
// voice.
void FreeVoice(VoiceRecord& v) {
  v.effect = -1;
  v.state = kFree;
  v.bank = kNoBank;
  v.fade_step = 0.0f;
  v.fade_kind = kNoFade;
}

// The same level goes to left and right, both for the direct sound and for the reverb send.
void SetVoiceVolume(int32_t voice, int32_t vol) { __sceSasSetVolume(&g_sas, voice, vol, vol, vol, vol); }

// Every check comes before the first write, so a refused effect leaves the voice and whatever it
// plays untouched.
int PlayOn(int32_t voice, int32_t id, Bank bank) {
  if (!ValidVoice(voice)) return -1;
  const BankData& b = g_se.banks[bank];
  if (id < 0 || id >= b.count) {
    DebugLog(0, "SePlay: no effect %d\n", id);
    return -1;
  }
  const EffectRecord& r = b.table[id];
  // A sample the bank file does not hold whole is not played: the mixer
  // would read past what was loaded.
  if (uint64_t(r.sample_offset) + r.size > b.loaded) {
    DebugPrint("SePlay: effect %d lies past the end of its bank\n", id);
    return -1;
  }
  VoiceRecord& v = g_se.voices[voice];
  v.bank = bank;
  __sceSasSetVoice(&g_sas, voice, b.buffer + r.sample_offset, int(r.size), int(r.loop));
  __sceSasSetPitch(&g_sas, voice, int(r.pitch));
  __sceSasSetADSR(&g_sas, voice, PSP_SAS_ADSR_ATTACK | PSP_SAS_ADSR_DECAY | PSP_SAS_ADSR_SUSTAIN | PSP_SAS_ADSR_RELEASE,
                  0x40000000, 100, 100, 0x10000000);
  // Table volume 128 becomes 128 * 32 = 4096, the mixer's full volume. SeFadeVoice and
  // SeUpdateVoices use the same factor.
  SetVoiceVolume(voice, int32_t(r.volume) * 32);
  // Key-off comes first so that a voice still in use starts afresh with the new sample.
  __sceSasSetKeyOff(&g_sas, voice);
  __sceSasSetKeyOn(&g_sas, voice);
  v.effect = id;
  v.state = kKeyedOn;
  return 0;
}

int SeThread(SceSize, void*) {
  int k = 0;
  while (!g_se.quit) {
    __sceSasCore(&g_sas, g_mix[k]);
    // The gain is read again for each block, so a volume change is heard without restarting any
    // voice.
    WaveOutPanned(kSeChannel, Sound().se_gain, Sound().se_gain, g_mix[k]);
    // Runs once per block: 256 frames at 44100 Hz are about 5.8 ms, so a fade of 172 passes covers
    // about a second of sound.
    SeUpdateVoices();
    k ^= 1;
  }
  while (WaveOutRestSamples(kSeChannel) > 0) sceKernelDelayThread(1000);
  return 0;
}

}  // namespace

int SeInit() {
  for (VoiceRecord& v : g_se.voices) {
    FreeVoice(v);
  }
  // Cleared before the thread exists; left at 1 by an earlier SeTerm, it would end the new thread
  // at once.
  g_se.quit = 0;
  // Set ahead of the steps that can fail, so SeTerm still does its work after a failed start.
  g_se.running = true;
  WaveOutSetSampleCount(kSeChannel, kGrain);
  if (__sceSasInit(&g_sas, kGrain, PSP_SAS_VOICES_MAX, PSP_SAS_OUTPUTMODE_STEREO, 44100) < 0) return -1;
  __sceSasRevType(&g_sas, PSP_SAS_EFFECT_TYPE_HALL);
  // Direct sound on, reverb output off: the hall type above is selected but not heard.
  __sceSasRevVON(&g_sas, 1, 0);
  sceKernelDcacheWritebackInvalidateAll();

  BankData& title = g_se.banks[kTitleBank];
  title.table = kTitleSoundConfig.effects;
  title.count = kTitleSoundConfig.effect_count;
  // Capacity is set only while there is no buffer, so it keeps matching the allocation on later
  // starts. A failed allocation is tried again with the full size.
  if (title.buffer == nullptr) title.capacity = kTitleSoundConfig.effect_bank_bytes;
  LoadBank(title, kTitleSoundConfig.effect_bank_path);
  BankData& common = g_se.banks[kCommonBank];
  common.table = kCommonEffects;
  common.count = kCommonEffectCount;
  if (common.buffer == nullptr) common.capacity = kCommonEffectBankBytes;
  LoadBank(common, kCommonEffectBankPath);

  // Started last, when the mixer is set up and both banks are filled.
  SceUID id = sceKernelCreateThread("se thread", SeThread, kSeThreadPriority, kSeThreadStack, 0, nullptr);
  if (id < 0) return -1;
  g_se.thread = id;
  if (sceKernelStartThread(id, 0, nullptr) < 0) {
    sceKernelDeleteThread(id);
    // Back to -1, so SeTerm does not wait for a thread that never ran.
    g_se.thread = -1;
    return -1;
  }
  return 0;
}

void SeTerm() {
  if (!g_se.running) return;
  SeStopAllVoices();
  g_se.quit = 1;
  if (g_se.thread >= 0) {
    // The thread may be inside __sceSasCore; the mixer is closed only after it has ended.
    sceKernelWaitThreadEnd(g_se.thread, nullptr);
    sceKernelDeleteThread(g_se.thread);
    g_se.thread = -1;
  }
  // If the mixer refuses to close, running stays true and SeTerm can be called again. The bank
  // buffers are kept for the next SeInit.
  if (__sceSasExit(&g_sas) >= 0) g_se.running = false;
}

bool SeRunning() { return g_se.running; }

int SePlayOnVoice(int32_t voice, int32_t id) { return PlayOn(voice, id, kTitleBank); }

// Takes the lowest free voice and never cuts off a playing one: with all 24 busy it returns -1.
int SePlayAuto(int32_t id) {
  NoteSoundCall("SePlayAuto", 1, id);
  for (int32_t i = 0; i < kVoices; ++i) {
    if (g_se.voices[i].state == kFree) return PlayOn(i, id, kTitleBank) < 0 ? -1 : 0;
  }
  return -1;
}

// The requested voice is only a preference. If a title effect holds voice 3 and voice 0 is free,
// the common effect plays on 0; with no voice free, it replaces the title effect on 3. A common
// effect already there is stopped and replaced.
int SePlayCommon(int32_t voice, int32_t id) {
  if (voice < 0) return -1;
  if (!g_se.running) return 0;
  if (!ValidVoice(voice)) return -1;
  VoiceRecord& v = g_se.voices[voice];
  if (v.state != kFree) {
    if (v.bank == kTitleBank) {
      // A title effect keeps its voice while another is free.
      for (int32_t i = 0; i < kVoices; ++i) {
        if (g_se.voices[i].state == kFree) {
          voice = i;
          break;
        }
      }
    } else {
      SeStopVoice(voice);
    }
  }
  return PlayOn(voice, id, kCommonBank) < 0 ? -1 : 0;
}

int SeVoiceBusy(int32_t voice) { return ValidVoice(voice) && g_se.voices[voice].state != kFree ? 1 : 0; }

void SeVoicesBusyMap(uint8_t* map) {
  for (int32_t v = 0; v < kVoices; ++v) map[v] = uint8_t(SeVoiceBusy(v));
}

// Compares ids without the bank, so id 3 matches effect 3 of either bank.
int SeIsIdPlaying(int32_t id) {
  if (id < 0) return 0;  // free voices hold -1
  for (const VoiceRecord& v : g_se.voices) {
    if (v.effect == id) return 1;
  }
  return 0;
}

// Returns 0 for a voice that is already free, leaving the mixer alone; -1 is only for a voice
// number out of range.
int SeStopVoice(int32_t voice) {
  NoteSoundCall("SeStopVoice", 1, voice);
  if (!ValidVoice(voice)) return -1;
  VoiceRecord& v = g_se.voices[voice];
  if (v.state == kFree) return 0;
  FreeVoice(v);
  __sceSasSetKeyOff(&g_sas, voice);
  return 0;
}

int SeStopVoiceChecked(int32_t voice) {
  if (voice < 0) return -1;
  return g_se.running ? SeStopVoice(voice) : 0;
}

// Stops every voice that holds the id, whichever bank it came from.
int SeStopById(int32_t id) {
  NoteSoundCall("SeStopById", 1, id);
  if (id < 0) return 0;
  for (int32_t i = 0; i < kVoices; ++i) {
    VoiceRecord& v = g_se.voices[i];
    if (v.effect != id) continue;
    FreeVoice(v);
    __sceSasSetKeyOff(&g_sas, i);
  }
  return 0;
}

void SeStopAllVoices() {
  for (int32_t i = 0; i < kVoices; ++i) SeStopVoice(i);
}

// Pausing stops effects and frees their voices, so there is nothing left to resume.
void SeResumeAll() {}

// The step is the table volume split over the passes: volume 128 over 64 passes gives 4096 / 64 =
// 64 per block. This only prepares the record; SeUpdateVoices moves the mixer volume.
void SeFadeVoice(int32_t voice, int32_t passes, int32_t kind) {
  if (passes < 1 || !ValidVoice(voice)) return;
  VoiceRecord& v = g_se.voices[voice];
  const EffectRecord* r = Record(v);
  if (r == nullptr) return;  // a free voice has nothing to fade
  float full = float(r->volume * 32);
  v.fade_step = full / float(passes);
  if (kind == kFadeIn) v.volume = 0;
  if (kind == kFadeOut) v.volume = int32_t(full);
  v.fade_kind = kind;
}

void SeUpdateVoices() {
  // One bit per voice, read once, so voices restarted during the loop do not change what later
  // ones are judged by.
  const uint32_t ended = uint32_t(__sceSasGetEndFlag(&g_sas));
  for (int32_t i = 0; i < kVoices; ++i) {
    VoiceRecord& v = g_se.voices[i];
    if (v.bank == kNoBank) continue;
    const EffectRecord* r = Record(v);
    if (v.fade_kind == kFadeOut) {
      v.volume = int32_t(float(v.volume) - v.fade_step);
      if (v.volume > 0) {
        SetVoiceVolume(i, v.volume);
      } else {
        // At 64 per block from 4096 the level reaches 0 on the 64th pass. The voice is then free,
        // so the end handling below is skipped.
        SeStopVoice(i);
        continue;
      }
    } else if (v.fade_kind == kFadeIn && r != nullptr) {
      v.volume = int32_t(float(v.volume) + v.fade_step);
      if (v.volume >= int32_t(r->volume * 32)) {
        // Held at the table volume, so the last step cannot overshoot it.
        v.volume = int32_t(r->volume * 32);
        v.fade_step = 0.0f;
        v.fade_kind = kNoFade;
      }
      SetVoiceVolume(i, v.volume);
    }
    if (!(ended & (1u << i))) {
      if (v.state == kKeyedOn) v.state = kSounding;
    } else if (v.state == kSounding && v.effect >= 0 && r != nullptr) {
      Bank bank = Bank(v.bank);
      if (r->loop) {
        if (PlayOn(i, v.effect, bank) < 0) FreeVoice(v);
      } else if (r->follow_up >= 0) {
        // The follow-up takes over the same voice and bank: common effect 22 leads into 23, which
        // loops. If it cannot be played, the voice is freed rather than left busy.
        if (PlayOn(i, r->follow_up, bank) < 0) FreeVoice(v);
        return;  // the other voices are stepped after the next block
      } else {
        FreeVoice(v);
      }
    }
  }
}

// ---- The facade's effect functions ------------------------------------------------

int SePlay(int32_t voice, int32_t id) {
  NoteSoundCall("SePlay", 2, voice, id);
  return SePlayOnVoice(voice, id);
}
int SeIsPlaying(int32_t voice) { return SeVoiceBusy(voice); }
int SeIsEffectPlaying(int32_t id) { return SeIsIdPlaying(id); }
int SeStop(int32_t voice) { return SeStopVoice(voice); }
int SeStopAll() {
  NoteSoundCall("SeStopAll");
  SeStopAllVoices();
  return 0;
}
int SePauseAll() {
  // Effects are cut off, not frozen; they do not come back on resume.
  SeStopAllVoices();
  return 0;
}
