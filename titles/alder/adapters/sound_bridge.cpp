// The sound bridge: the program's sound-board commands become music tracks
// and effects of the shell's sound facade, or stops. Every table code is
// also recorded in the program's sound-command queue, as the arcade program
// kept it for its sound board.
#include <cstring>

#include "shell/sound/sound.h"
#include "titles/alder/alder.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tables/sound_tables.h"

int32_t alder_voice_records[kAlderVoices];
int8_t alder_voice_priorities[kAlderVoices];
uint16_t alder_sound_write_offset;
uint16_t alder_sound_read_offset;
uint8_t alder_coin_byte;

namespace {

constexpr uint32_t kQueue = 0x37000;  // in WorkRam68k: 256 entries of 16 bytes
constexpr uint32_t kQueueBytes = 0x1000;
constexpr int kCode18 = 18;  // plays on voice 0 without a voice record

// Recorded words of the play entries.
constexpr uint32_t kPlayWord2 = 0x1000, kPlayWord3 = 0;
constexpr uint32_t kPlay2Word2 = 0x2000;

void PlayEffect(uint32_t code, int32_t effect) {
  int voice = 0, priority = 23;
  if (code != kCode18) {
    voice = kAlderVoiceTable[code - 32].voice;
    priority = kAlderVoiceTable[code - 32].priority;
  }
  if (voice < 0 || voice >= kAlderVoices) return;
  // The arcade program compared with the priority of the code in the voice's
  // record; code 18 has no record, so the priority is kept per voice.
  if (SeIsPlaying(voice) && priority < alder_voice_priorities[voice]) return;
  alder_voice_records[voice] = int32_t(code) - 32;
  alder_voice_priorities[voice] = int8_t(priority);
  SeSetVolume(128);
  SePlay(voice, effect);
}

}  // namespace

void alder_sound_command() {
  const uint32_t command = cpu.d1;
  if ((command & 0xff00) == 0xff00) {
    if ((command & 0xff) == 0) {
      SeStopAll();
      BgmStop();
    } else if ((command & 0xff) == 2) {
      SeStop(int32_t(command) >> 16);
    }
    return;
  }
  const uint32_t code = command & 0xffff;
  if (code >= uint32_t(kAlderSoundCodeCount)) return;
  const int32_t entry = kAlderSoundCodes[code];
  const int32_t value = entry & 0xfff;
  switch (entry >> 12) {
    case 1:
      BgmSetVolume(127);
      BgmPlay(value);
      break;
    case 2:
      PlayEffect(code, value);
      break;
    default:
      break;
  }
  const uint32_t at = WorkRamAddr(kQueue) + alder_sound_write_offset;
  wr32(at, cpu.d1);
  wr32(at + 4, cpu.d2);
  wr32(at + 8, cpu.d3);
  alder_sound_write_offset = uint16_t((alder_sound_write_offset + 16) & 0xff0);
  cpu.a0 = WorkRamAddr(kQueue);
  set_w(cpu.d5, alder_sound_write_offset);
}

void alder_sound_request() {
  if (rd8(cpu.a5 + 0x82d9) == 0 && rd8(cpu.a5 + kAttractFlag) != 0) return;
  alder_sound_command();
}

namespace {
void RequestCode(uint32_t word2) {
  cpu.d1 = cpu.d0;
  cpu.d0 = 0;
  cpu.d2 = word2;
  cpu.d3 = kPlayWord3;
  alder_sound_request();
}
}  // namespace

void alder_sound_play() { RequestCode(kPlayWord2); }
void alder_sound_play2() { RequestCode(kPlay2Word2); }

void alder_sound_coin() {
  alder_coin_byte = 1;
  alder_count_reset = 1;
  cpu.d1 = 32;
  cpu.d0 = 0;
  cpu.d2 = 0x1000;
  alder_sound_command();
}

void alder_sound_fade_long() { BgmFadeOut(300); }
void alder_sound_fade_short() { BgmFadeOut(120); }

void alder_sound_stop_all() {
  SeStopAll();
  BgmStop();
  cpu.d1 = 0xff00;
  alder_sound_command();
}

void alder_sound_stop_music() { BgmStop(); }

void alder_sound_stop_voice() {
  cpu.d1 = (cpu.d0 & 0xff) << 16 | 0xff02;
  alder_sound_command();
}

void alder_sound_cue() {
  cpu.d1 = cpu.d0 << 16 | 0xff06;
  alder_sound_command();
}

void alder_sound_init() {
  std::memset(WorkRam68k + kQueue, 0xff, kQueueBytes);
  alder_sound_write_offset = 0;
  alder_sound_read_offset = 0;
}

void alder_sound_ring_clear() { alder_sound_init(); }

void alder_sound_frame() {
  wr8(IoAddr(kIoSoundA0FD), rd8(cpu.a5 + 0x82e1) == 0 ? 0xff : 0);
  // Nothing behind the mailbox ever reports ready, so the queue only records.
  if (alder_sound_read_offset == alder_sound_write_offset) return;
  if (rd8(IoAddr(kIoSoundMailbox + 0x1f)) != 0xff) return;
  std::memcpy(BoardIoArea + kIoSoundMailbox, WorkRam68k + kQueue + alder_sound_read_offset, 16);
  alder_sound_read_offset = uint16_t((alder_sound_read_offset + 16) & 0xff0);
}
