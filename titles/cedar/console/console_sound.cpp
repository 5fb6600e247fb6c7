/*
 * Turns note requests into effects played by the shell: a bank is checked and copied into a slot,
 * a note's tone entry in that copy selects an effect number, and SePlay starts it on the voice of
 * the same number. The values for the console's sound processor are still worked out on the way
 * and handed to stubs. Open a bank before setting its address or starting its notes, because both
 * refuse a free slot. All state sits in file-level tables indexed by voice, bank slot or sequence
 * slot. Sequence records carry their own volumes, which pass through the same level formula as
 * single notes.
 */
#include "titles/cedar/console/console_sound.h"

#include <cstring>

#include "platform/byte_order.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/console_stubs.h"

uint8_t cedar_snd_channel = 0;
int32_t cedar_gfx_current_set = 0;

namespace {

// Assigning SoundState{} also zeroes the three arrays, which have no initialisers of their own.
struct SoundState {
  int32_t mono = 0;
  int32_t release_watch = 0;
  int32_t low = 0, high = 0;  // the note range
  uint32_t voices_used = 0;
  int32_t note_length[kCedarVoices];
  int32_t release_count[kCedarVoices];
  int32_t note_word[kCedarVoices];
  int32_t display_mode = 0;
  bool reverb = false;
};
SoundState g_sound;
CedarBankSlot g_banks[kCedarBankSlots];
CedarSeqRecord* g_seq[kCedarSeqSlots];

// One bit per voice: 24 bits for kCedarVoices = 24.
constexpr uint32_t kAllVoices = 0xFFFFFF;
constexpr uint32_t kNoteAttrMask = 0x600E3;
constexpr uint32_t kCommonAttrMask = 0x3C0;

// The tones of the graphics set with effects of their own, and their effects.
struct ToneEffect {
  int32_t tone, effect;
};
// The distance from tone to effect varies (1 gives 101, 4 gives 103, 25 gives 122), so the pairs
// are listed. A tone missing here takes the ordinary base-plus-sample route.
constexpr ToneEffect kSetToneEffects[] = {{1, 101}, {2, 102}, {4, 103},   {7, 106},   {10, 109},
                                          {16, 115}, {17, 116}, {18, 117}, {19, 118}, {25, 122}};

uint16_t ToneCount(const uint8_t* header) { return pf::Le16(header + 8); }
uint8_t BankVolume(const uint8_t* header) { return header[11]; }
// Does no range check; callers compare the tone with ToneCount first. Tone 2 starts at byte 16 + 2
// * 16 = 48.
const uint8_t* Tone(const uint8_t* header, int32_t tone) { return header + kSntpHeaderBytes + kSntpToneBytes * uint32_t(tone); }

// The bytes of the header, the tone table and the sample offset table of a
// bank that passed cedar_snd_bank_fault.
uint32_t SampleCount(const uint8_t* header) {
  // The table's length is derived from the highest sample index any tone uses: indexes 0, 3 and 3
  // give 4 entries, and a bank without tones gives 0.
  uint32_t samples = 0;
  for (uint32_t t = 0; t < ToneCount(header); ++t) {
    const uint32_t index = Tone(header, int32_t(t))[1];
    if (index + 1 > samples) samples = index + 1;
  }
  return samples;
}
uint32_t TablesBytes(const uint8_t* header) {
  return kSntpHeaderBytes + kSntpToneBytes * ToneCount(header) + 2 * SampleCount(header);
}

bool OpenSlot(int32_t slot) { return slot >= 0 && slot < kCedarBankSlots && g_banks[slot].header != nullptr; }
bool ValidSeqSlot(int32_t slot) { return slot >= 0 && slot < kCedarSeqSlots; }

// The shell's effect for a tone of a bank, or -1 with the reason.
int32_t EffectOf(int32_t tone, uint8_t sample, const char** why) {
  // A listed tone returns before the selector is looked at, so it plays whatever cedar_snd_channel
  // holds.
  if (cedar_gfx_current_set == kCedarToneEffectSet) {
    for (const ToneEffect& t : kSetToneEffects) {
      if (t.tone == tone) return t.effect;
    }
  }
  if (cedar_snd_channel >= sizeof kCedarEffectBase / sizeof kCedarEffectBase[0]) {
    *why = "an effect-bank selector above 9";
    return -1;
  }
  // Selector 3 with sample 5 gives 40 + 5 = 45.
  return kCedarEffectBase[cedar_snd_channel] + sample;
}

}  // namespace

// The order matters: each test proves the bytes that the next one reads. SampleCount walks the
// tone table, so that table must be known to fit first. With 2 tones the table ends at 48; if the
// highest sample index is 4, five 2-byte offsets follow and the total must be at least 58.
const char* cedar_snd_bank_fault(const uint8_t* data, size_t length) {
  if (data == nullptr || length < kSntpHeaderBytes) return "shorter than its header";
  if (std::memcmp(data, "SNTp", 4) != 0) return "no SNTp tag";
  const uint32_t total = pf::Le32(data + 4);
  if (total > length) return "its total size runs past its data";
  const uint64_t tones_end = kSntpHeaderBytes + uint64_t(kSntpToneBytes) * ToneCount(data);
  if (tones_end > total) return "its tone table runs past its total size";
  if (tones_end + 2 * uint64_t(SampleCount(data)) > total) return "its sample table runs past its total size";
  return nullptr;
}

// A slot out of range yields slot 0, so the reference is valid but does not tell the caller of the
// bad number.
const CedarBankSlot& cedar_snd_bank(int slot) { return g_banks[slot >= 0 && slot < kCedarBankSlots ? slot : 0]; }

// Open banks stay registered through this call: only their state returns to 0, while header, copy
// and address are kept.
int cedar_snd_init() {
  cedar_spu_init_stub();
  cedar_spu_init_count_stub(8);
  cedar_spu_transfer_mode_stub(0);
  cedar_spu_transfer_addr_stub(0x1010);
  cedar_spu_work_addr_stub(0x7EFF0);
  g_sound = SoundState{};
  for (int v = 0; v < kCedarVoices; ++v) g_sound.note_length[v] = -1;
  g_sound.display_mode = cedar_display_mode_stub();
  for (CedarSeqRecord*& s : g_seq) s = nullptr;
  for (CedarBankSlot& b : g_banks) b.state = 0;
  cedar_spu_reverb_voices_stub(0, kAllVoices);
  cedar_spu_key_stub(0, kAllVoices);
  return 0;
}

int cedar_snd_bank_open(const uint8_t* header) {
  if (header == nullptr) return -1;
  // No length is passed in, so the bank's own total size serves as one, and header must point to
  // that many readable bytes. Any first byte other than 'S' gives length 16, and the check then
  // ends at the tag.
  if (const char* why = cedar_snd_bank_fault(header, header[0] == 'S' ? pf::Le32(header + 4) : kSntpHeaderBytes)) {
    FaultPrint("cedar_snd_bank_open: bank at 0x%08x: %s\n", unsigned(reinterpret_cast<uintptr_t>(header)), why);
    return -1;
  }
  for (int i = 0; i < kCedarBankSlots; ++i) {
    CedarBankSlot& b = g_banks[i];
    if (b.header != nullptr) continue;
    // header and offsets point into this vector's storage, so it must not be resized while the
    // slot is open, and a copied slot would still point into the original. A bank of 2 tones and 5
    // samples copies 58 bytes, with its offsets at byte 48.
    b.tables.assign(header, header + TablesBytes(header));
    b.source = header;
    b.header = b.tables.data();
    b.offsets = b.header + kSntpHeaderBytes + kSntpToneBytes * ToneCount(header);
    b.state = 0;
    return i;
  }
  return -1;
}

int cedar_snd_bank_set_addr(uint32_t address, int32_t slot) {
  if (!OpenSlot(slot)) return -1;
  g_banks[slot].address = address;
  return slot;
}

int cedar_snd_bank_close(int32_t slot) {
  // Resetting the slot also releases the copied tables, so pointers taken from cedar_snd_bank's
  // header or offsets end here.
  if (OpenSlot(slot)) g_banks[slot] = CedarBankSlot{};
  return -1;
}

void cedar_snd_set_common(int32_t mode, int32_t left, int32_t right, int32_t value) {
  // The fields go in struct order, with value ahead of mode. A level of 127 becomes 127 * 128 =
  // 16256.
  const CedarCommonAttr a = {kCommonAttrMask, int16_t(left * 128), int16_t(right * 128), value, mode};
  cedar_spu_common_attr_stub(&a);
}

void cedar_snd_reverb_on(int32_t mode, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  // The unit is switched on once, but the attributes are sent on every call, so a running reverb
  // can be changed.
  if (!g_sound.reverb) {
    g_sound.reverb = true;
    cedar_spu_reverb_stub(1);
  }
  const CedarReverbAttr attr = {uint32_t(mode), a, b, c, d, e};
  cedar_spu_reverb_attr_stub(&attr);
  cedar_spu_reverb_out_stub(1);
}

void cedar_snd_reverb_off() {
  if (!g_sound.reverb) return;
  g_sound.reverb = false;
  cedar_spu_reverb_voices_stub(0, kAllVoices);
  cedar_spu_reverb_out_stub(0);
  cedar_spu_reverb_stub(0);
}

int cedar_snd_voice_range(int32_t mode, int32_t low, int32_t high) {
  // For other modes low and high are not looked at and the earlier range stays in force.
  if (mode == 1) {
    if (low < 0 || low > high || high >= kCedarVoices) return -1;
    g_sound.low = low;
    g_sound.high = high;
    g_sound.voices_used = 0;
    for (int32_t& c : g_sound.release_count) c = 0;
  }
  g_sound.release_watch = mode;
  return 0;
}

void cedar_snd_set_mono(int32_t flag) { g_sound.mono = flag; }

// Bits gather as notes start and are not cleared when they end; only mode 1 of
// cedar_snd_voice_range and cedar_snd_init clear them.
uint32_t cedar_snd_voices_used() { return g_sound.voices_used; }

// Pan 64 is the centre; above it the left side is lowered, below it the right. With both sides,
// bank and entry at 127, v is 128 * 127 = 16256 and the centre gives 16255 on each side. Pan 96
// lowers left to (16256 * 128 * 32 >> 13) - 1 = 8127. A zero product comes out as -1, not 0.
CedarVolumePair cedar_snd_volume_pair(int32_t left, int32_t right, int32_t bank_volume, int32_t entry_volume,
                                      int32_t pan) {
  const int32_t v = (entry_volume + 1) * bank_volume;
  const int32_t l = left + 1, r = right + 1;
  if (g_sound.mono != 0) {
    // Mono averages the sides and ignores pan: left 127 and right 63 give a factor of 96.
    const int32_t m = (v * ((l + r) >> 1) >> 7) - 1;
    return {m, m};
  }
  CedarVolumePair p = {(v * l >> 7) - 1, (v * r >> 7) - 1};
  if (pan > 64) p.left = (v * l * (128 - pan) >> 13) - 1;
  else if (pan < 64) p.right = ((pan + 1) * v * r >> 13) - 1;
  return p;
}

void cedar_snd_note_start(int32_t voice, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                          int32_t right) {
  if (left == 0 && right == 0) return;
  const char* why = nullptr;
  int32_t effect = -1;
  const uint8_t* entry = nullptr;
  if (voice < 0 || voice >= kCedarVoices) {
    why = "no such voice";
  } else if (!OpenSlot(slot)) {
    why = "a free bank slot";
  } else if (tone < 0 || tone >= ToneCount(g_banks[slot].header)) {
    why = "a tone past the bank";
  } else {
    entry = Tone(g_banks[slot].header, tone);
    effect = EffectOf(tone, entry[1], &why);
    // A refused effect is -1, which cannot pass this test, so the reason set by EffectOf survives.
    if (effect >= kTitleSoundConfig.effect_count) why = "an effect past the shell's bank";
  }
  if (why != nullptr) {
    DebugPrint("cedar_snd_note_start: voice %d, bank %d, tone %d: %s; nothing plays\n", voice, slot, tone, why);
    return;
  }
  const CedarBankSlot& bank = g_banks[slot];
  // Offsets count units of 8 bytes: an entry of 100 means 800 bytes past the bank's address.
  const uint32_t sample_address = bank.address + uint32_t(pf::Le16(bank.offsets + 2 * entry[1])) * 8;
  g_sound.voices_used |= 1u << voice;
  const CedarVolumePair pair = cedar_snd_volume_pair(left, right, BankVolume(bank.header), entry[2], entry[3]);
  // Note 60 with fine 5 is stored as 60 * 256 + 5 = 15365.
  g_sound.note_word[voice] = note * 256 + fine;
  CedarVoiceAttr a{};
  a.voice_bits = 1u << voice;
  a.mask = kNoteAttrMask;
  a.volume_left = int16_t(pair.left);
  a.volume_right = int16_t(pair.right);
  a.note = uint16_t(g_sound.note_word[voice]);
  a.pitch = pf::Le16(entry + 4);
  a.address = sample_address;
  a.envelope1 = pf::Le16(entry + 8);
  a.envelope2 = pf::Le16(entry + 10);
  cedar_spu_voice_attr_stub(&a);
  SeSetGain(pair.left);
  SePlay(voice, effect);
}

int cedar_snd_note_on(int32_t start, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                      int32_t right) {
  int32_t voice = start;
  if (start >= g_sound.low && start <= g_sound.high) {
    // The search runs upward only and does not wrap to low. With range 8 to 15 and start 13 it
    // tries 13, 14 and 15, then falls back to 13 even though that is busy. A start outside the
    // range is used unsearched.
    for (int32_t v = start; v <= g_sound.high; ++v) {
      if (!SeIsPlaying(v)) {
        voice = v;
        break;
      }
    }
  }
  cedar_snd_note_start(voice, slot, tone, note, fine, left, right);
  return voice;
}

// ---- Sequence slots ---------------------------------------------------------------------------

CedarSeqRecord*& cedar_snd_seq_slot(int slot) { return g_seq[ValidSeqSlot(slot) ? slot : 0]; }

// An invalid voice refers to voice 0's entry, so writing through the result changes that voice.
int32_t& cedar_snd_note_length(int voice) { return g_sound.note_length[voice >= 0 && voice < kCedarVoices ? voice : 0]; }

int cedar_snd_slot_volume(int32_t slot, int32_t left, int32_t right) {
  if (!ValidSeqSlot(slot) || g_seq[slot] == nullptr) return -1;
  CedarSeqRecord& s = *g_seq[slot];
  // The mask keeps the level within 1 to 128: 127 becomes 128, while 128 wraps to 1.
  s.left = int16_t((left & 0x7F) + 1);
  s.right = int16_t((right & 0x7F) + 1);
  for (uint16_t i = 0; i < s.track_count && s.tracks != nullptr; ++i) {
    CedarSeqTrack& t = s.tracks[i];
    const int32_t e = t.volume;
    t.left = int16_t((e * s.left >> 7) - 1);
    t.right = int16_t((e * s.right >> 7) - 1);
    // Track pan is centred on 65, one higher than in cedar_snd_volume_pair, hence 129 here.
    if (t.pan > 65) t.left = int16_t((e * (129 - t.pan) * s.left >> 13) - 1);
    else if (t.pan < 65) t.right = int16_t((e * t.pan * s.right >> 13) - 1);
    // The track's own levels are already updated; without an open bank or a valid program only the
    // voice update is skipped.
    if (!OpenSlot(s.bank_slot) || t.program < 0 || t.program >= ToneCount(g_banks[s.bank_slot].header)) continue;
    const uint8_t* entry = Tone(g_banks[s.bank_slot].header, t.program);
    const CedarVolumePair pair = cedar_snd_volume_pair(t.left * t.velocity >> 7, t.velocity * t.right >> 7,
                                                       BankVolume(g_banks[s.bank_slot].header), entry[2], entry[3]);
    for (uint8_t v : t.voices) {
      // The filler value 255 marks an unused entry and fails this test.
      if (v < kCedarVoices) cedar_voice_volume_stub(v, pair.left, pair.right);
    }
  }
  return 0;
}

int cedar_snd_slot_state(int32_t slot) {
  if (!ValidSeqSlot(slot) || g_seq[slot] == nullptr) return -1;
  const CedarSeqRecord& s = *g_seq[slot];
  if (!(s.flags & kSeqPlaying)) return 1;
  for (uint16_t i = 0; i < s.track_count && s.tracks != nullptr; ++i) {
    if (s.tracks[i].event != 0) return 0;
    // Track i is paired with voice i's note length, so tracks from 24 on are judged by their event
    // alone.
    if (i < kCedarVoices && g_sound.note_length[i] > 0) return 0;
  }
  return 2;
}

int cedar_snd_slot_free(int32_t slot) {
  if (!ValidSeqSlot(slot) || g_seq[slot] == nullptr) return -1;
  CedarSeqRecord* s = g_seq[slot];
  if (s->flags & kSeqPlaying) return -1;
  // The slot is emptied before the record is deleted. A record without kSeqOwned is only detached
  // and remains its holder's to free.
  g_seq[slot] = nullptr;
  if (s->flags & kSeqOwned) {
    delete[] s->tracks;
    delete s;
  }
  return -1;
}

int cedar_voice_key_off_mask(int32_t, uint32_t mask) {
  int result = 0;
  for (int v = 0; v < kCedarVoices; ++v) {
    // Each stop overwrites the result: mask 0x5 stops voices 0 and 2 and returns voice 2's answer.
    if (mask & (1u << v)) result = SeStopVoice(v);
  }
  return result;
}
