/*
 * Starts and stops the shell's tune, keeps the four mix bytes, and plays a disc stream through a
 * ring buffer on one or two voices. For a stream, setup fills g_stream while it is idle, and start
 * takes sound memory, queues a read of the whole ring and then queues the start request. The
 * sector-ready callback fills the ring; cedar_stream_begin starts the voices. From there the
 * transfer and buffer-end handlers move the voices from buffer to buffer and refill the ring by
 * halves. g_stream.state gates these steps, and the end handler returns it to idle.
 */
#include "titles/cedar/console/stream_audio.h"

#include <cstring>

#include "shell/sound/sound.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/vblank_hold.h"

namespace {

bool g_music_own = false;
uint8_t g_mix[4] = {};

CedarStreamRecord g_stream{};
CedarStreamPlayer g_player{};

constexpr uint32_t kSectorBytes = 2048;
constexpr uint32_t kVoiceBytes = 0x4000;  // sound memory a voice's buffer takes
constexpr uint32_t kHalfGroup = 8192;     // the right channel's half of a stereo group
constexpr uint32_t kStereoGroup = 16384;
constexpr uint32_t kAttrMask = 0xFF93;
constexpr int32_t kReleaseMode = 2;
constexpr int32_t kReleaseFast = 2048;
constexpr int32_t kVoiceTableMode = 6;
constexpr int32_t kTransferEvent = 4;
constexpr int kVoices = 24;

bool Stereo() { return (g_stream.mode & 1) != 0; }

// A voice number of 24 or more gives no bit, so it drops out of the masks; voice 23 gives
// 0x800000.
uint32_t VoiceBit(uint8_t voice) { return voice < kVoices ? 1u << voice : 0; }

uint32_t StreamVoices() { return VoiceBit(g_stream.left_voice) | (Stereo() ? VoiceBit(g_stream.right_voice) : 0); }

// A buffer is 4 sectors per channel: 4 buffers make 16 sectors in mono and 32 in stereo.
uint32_t RingSectors() { return g_stream.buffer_count * (Stereo() ? 8 : 4); }

void SetVoice(uint8_t voice, int32_t left, int32_t right, int32_t pitch, uint32_t address) {
  CedarVoiceAttr a{};
  a.voice_bits = VoiceBit(voice);
  a.mask = kAttrMask;
  a.volume_left = int16_t(left);
  a.volume_right = int16_t(right);
  a.pitch = uint16_t(pitch);
  a.address = address;
  a.attack_mode = 1;
  a.sustain_mode = 1;
  a.release_mode = 3;
  a.release = 3;
  a.sustain_level = 15;
  cedar_spu_voice_attr_stub(&a);
}

void Release(int32_t time) {
  CedarVoiceAttr a{};
  a.voice_bits = StreamVoices();
  a.release_mode = kReleaseMode;
  a.release = uint16_t(time);
  cedar_spu_voice_attr_stub(&a);
}

// The voices go on with the next buffer of the ring.
void NextBuffer() {
  // In stereo each buffer is a 16384-byte group, the left half first, so buffer 1 has its left
  // data at 16384 and its right data at 24576. In mono a buffer is just 8192 bytes.
  const uint32_t step = Stereo() ? kStereoGroup : kHalfGroup;
  const uint32_t address = pf::Addr32(g_stream.ring.get()) + g_player.buffer_index * step;
  CedarVoiceAttr a{};
  a.voice_bits = VoiceBit(g_stream.left_voice);
  a.address = address;
  cedar_spu_voice_attr_stub(&a);
  if (Stereo()) {
    a.voice_bits = VoiceBit(g_stream.right_voice);
    a.address = address + kHalfGroup;
    cedar_spu_voice_attr_stub(&a);
  }
  // The index names the buffer to hand out next. The modulo needs a non-zero buffer_count, which
  // the start ensures by refusing counts below 2.
  g_player.buffer_index = (g_player.buffer_index + 1) % g_stream.buffer_count;
}

// A read of `count` ring sectors from `sector` on.
void QueueRead(int32_t sector, int32_t count) {
  const uint8_t* at = cedar_console().cd_pos(sector, g_player.position);
  cedar_cdq_read_chain(g_stream.ring.get(), count, at);
}

// Queues half a ring, to go over the half already played. With 4 stereo buffers the ring has 32
// sectors, n is 16 and the next refill is due after 2 buffers.
void Refill() {
  const int32_t n = int32_t(g_stream.buffer_count) * (Stereo() ? 4 : 2);
  CedarStreamPlayer& p = g_player;
  // A refill that crosses the end is split. With n 16, next_sector 1010, end_sector 1020 and
  // loop_sector 1004, it reads 10 sectors from 1010, then 6 from 1004, and goes on at 1010.
  if (p.next_sector + n > p.end_sector) {
    const int32_t first = p.end_sector - p.next_sector;
    QueueRead(p.next_sector, first);
    if (g_stream.loop != 0) {
      const int32_t rest = n - first;
      QueueRead(p.loop_sector, rest);
      p.next_sector = p.loop_sector + rest;
    }
  } else {
    QueueRead(p.next_sector, n);
    p.next_sector += n;
  }
  p.countdown = int32_t(g_stream.buffer_count / 2);
}

}  // namespace

// ---- Music ------------------------------------------------------------------------------

bool cedar_music_own() { return g_music_own; }

int cedar_music_start(int32_t track) {
  g_music_own = true;
  BgmPlay(track);
  return 0;
}

// Stops only a tune begun by cedar_music_start; with the flag clear, the shell's music is left
// alone.
int cedar_music_stop() {
  if (g_music_own) {
    g_music_own = false;
    BgmStop();
  }
  return 0;
}

int cedar_music_pause(int32_t on) {
  // The program's own tune is not paused with the disc music.
  if (g_music_own) return 0;
  if (on == 0) BgmPause();
  else if (on == 1) BgmResume();
  return 0;
}

// ---- Mix ----------------------------------------------------------------------------------

const uint8_t* cedar_cd_mix_volumes() { return g_mix; }

int cedar_cd_mix_now(int32_t a, int32_t b, int32_t c, int32_t d) {
  // The hold lasts until the return, so the four bytes change and are applied as one step.
  CedarVblankHold hold;
  g_mix[0] = uint8_t(a);
  g_mix[1] = uint8_t(b);
  g_mix[2] = uint8_t(c);
  g_mix[3] = uint8_t(d);
  cedar_cd_mix_stub();
  return 0;
}

// Packs two volumes to a word, the first in the high half: 128 and 64 become 0x00800040. The mask
// keeps a negative low value from spilling into the high half.
int cedar_cd_set_mix(int32_t a, int32_t b, int32_t c, int32_t d) {
  const uint32_t argument = uint32_t(a) << 16 | (uint32_t(b) & 0xFFFF);
  const uint32_t pointer = uint32_t(c) << 16 | (uint32_t(d) & 0xFFFF);
  return cedar_cdq_put(kReqMix, int32_t(argument), nullptr, pointer);
}

void cedar_cd_mix_unpack(int32_t argument, uint32_t pointer) {
  const uint32_t a = uint32_t(argument);
  cedar_cd_mix_now(int32_t(a >> 16), int32_t(a & 0xFFFF), int32_t(pointer >> 16), int32_t(pointer & 0xFFFF));
}

// ---- Stream -----------------------------------------------------------------------------------

CedarStreamRecord& cedar_stream() { return g_stream; }
CedarStreamPlayer& cedar_stream_player() { return g_player; }

// Takes the right voice before the left. The ring is kept by pointer, so its memory must last
// until the stream is idle again. The counts are checked only by the start.
int cedar_stream_setup(uint32_t sound_address, uint8_t* ring, uint32_t buffer_count, uint32_t length, uint16_t mode,
                       uint16_t loop, uint8_t right_voice, uint8_t left_voice, const uint8_t* position) {
  if (g_stream.state != kStreamIdle) return -1;
  g_stream.sound_address = sound_address;
  g_stream.ring = ring;
  g_stream.buffer_count = buffer_count;
  g_stream.length = length;
  g_stream.mode = mode;
  g_stream.loop = loop;
  g_stream.right_voice = right_voice;
  g_stream.left_voice = left_voice;
  g_stream.position = position;
  return 0;
}

int cedar_stream_start(int32_t left, int32_t right, int32_t pitch) {
  CedarStreamRecord& s = g_stream;
  if (s.state > kStreamIdle) return -3;
  // The first read takes six entries and the start one more.
  if (cedar_cdq_busy_stub(7) != 0 || !cedar_cdq_has_room(7) || s.buffer_count < 2 || s.length < 2) return -1;
  cedar_spu_transfer_mode_stub(0);
  // The address got here replaces the caller's, and the end handler frees it. Mode 0 asks for
  // 16384 bytes, mode 1 for 32768.
  const int32_t address = cedar_console().spu_malloc(s.sound_address, kVoiceBytes * (uint32_t(s.mode) + 1));
  if (address == -1) return -2;
  s.sound_address = uint32_t(address);
  // No voice table on the handheld: nothing keeps the stream's voice buffers.
  if (CedarVoiceTableEntry* table = cedar_spu_voice_table_stub(0)) {
    table[0].size = kVoiceBytes;
    if (s.left_voice < kVoices) table[s.left_voice].address = s.sound_address;
    if (Stereo() && s.right_voice < kVoices) table[s.right_voice].address = s.sound_address + kVoiceBytes;
  }
  cedar_spu_transfer_handler_stub(cedar_stream_on_transfer);
  cedar_spu_buffer_handler_stub(cedar_stream_on_buffer_end);
  cedar_spu_stream_end_handler_stub(cedar_stream_on_end);
  const bool stereo = Stereo();
  // In mono the one voice carries both sides; in stereo the left voice is silent on the right.
  SetVoice(s.left_voice, left * 128, stereo ? 0 : right * 128, pitch, s.sound_address);
  if (stereo) SetVoice(s.right_voice, s.mode == 3 ? left * 128 : 0, right * 128, pitch, s.sound_address + kVoiceBytes);
  s.state = kStreamStarting;

  CedarStreamPlayer& p = g_player;
  const int32_t count = int32_t(RingSectors());
  const int32_t start = s.position ? cedar_console().cd_search(s.position) : 0;
  cedar_cdq_read_chain(s.ring.get(), count, s.position);
  p.ring_index = 0;
  p.countdown = int32_t(s.buffer_count / 2);
  p.next_sector = start + count;
  // Stereo doubles the steps into sectors. With start 1000, length 10 and loop 3, end_sector is
  // 1020 and loop_sector 1004, as loop counts from 1.
  const int32_t scale = stereo ? 2 : 1;
  p.end_sector = start + int32_t(s.length) * scale;
  if (s.loop != 0) p.loop_sector = start + (int32_t(s.loop) - 1) * scale;
  return cedar_cdq_put(kReqStreamStart, 0, nullptr, pf::Addr32(&s));
}

// Only marks the stream. The next buffer end starts the release, and cedar_stream_on_end makes it
// idle.
int cedar_stream_stop() {
  if (g_stream.state != kStreamPlaying) return -1;
  g_stream.state = kStreamStopping;
  return 0;
}

int cedar_stream_state() { return g_stream.state; }

// The voices are set by the old mode's stereo bit. The new mode is stored last, and the later
// handlers take the ring layout and refill size from it.
void cedar_stream_volume(int32_t left, int32_t right, uint16_t mode) {
  if (g_stream.state != kStreamPlaying) return;
  const bool stereo = Stereo();
  cedar_voice_volume_stub(g_stream.left_voice, left * 128, stereo ? 0 : right * 128);
  if (stereo) cedar_voice_volume_stub(g_stream.right_voice, mode == 3 ? left * 128 : 0, right * 128);
  g_stream.mode = mode;
}

void cedar_stream_pitch(int32_t pitch) {
  if (g_stream.state != kStreamPlaying) return;
  cedar_spu_voice_pitch_stub(g_stream.left_voice, pitch);
  if (Stereo()) cedar_spu_voice_pitch_stub(g_stream.right_voice, pitch);
}

// A start request that comes after a reset is dropped, since the state is no longer starting. The
// voices get buffer 0 before they are started, and played begins at 4 to count that buffer.
void cedar_stream_begin(CedarStreamRecord* record) {
  if (record != &g_stream || g_stream.state != kStreamStarting) return;
  g_stream.state = kStreamPlaying;
  if (CedarVoiceTableEntry* table = cedar_spu_voice_table_stub(0)) {
    if (g_stream.left_voice < kVoices) table[g_stream.left_voice].mode = kVoiceTableMode;
    if (Stereo() && g_stream.right_voice < kVoices) table[g_stream.right_voice].mode = kVoiceTableMode;
  }
  g_player.buffer_index = 0;
  g_player.played = 4;
  NextBuffer();
  cedar_spu_voice_start_stub(4, StreamVoices());
}

// Changes the state alone; voices and sound memory are not touched.
void cedar_stream_reset() { g_stream.state = kStreamIdle; }

void cedar_stream_on_transfer(int32_t event) {
  if (event != kTransferEvent) return;
  g_player.played += 4;
  NextBuffer();
  --g_player.countdown;
}

void cedar_stream_on_buffer_end() {
  CedarStreamPlayer& p = g_player;
  p.played += 4;
  if (g_stream.state == kStreamStopping) {
    Release(kReleaseFast);
  } else if (g_stream.loop == 0 && p.played >= int32_t(g_stream.length) - 1) {
    g_stream.state = kStreamStopping;
    // The release time depends on how far past the length the count is: with length 100, played 99
    // gives 8192, 100 gives 6144 and 102 gives 2048.
    Release(6144 - (p.played - int32_t(g_stream.length)) * 2048);
  }
  // The transfer handler counts down and only this one refills, so the count may have passed zero
  // by now.
  if (p.countdown <= 0) Refill();
  NextBuffer();
}

// The voice mask and the memory address come from g_stream, so the state turns idle last; from
// then on a new setup may overwrite the record.
void cedar_stream_on_end() {
  const uint32_t voices = StreamVoices();
  cedar_voice_volume_stub(g_stream.left_voice, 0, 0);
  if (Stereo()) cedar_voice_volume_stub(g_stream.right_voice, 0, 0);
  cedar_spu_transfer_stop_stub();
  cedar_spu_free_stub(g_stream.sound_address);
  cedar_music_pause(0);
  cedar_voice_key_off_mask(0, voices);
  g_stream.state = kStreamIdle;
}

// Stereo sectors alternate left and right on the disc, and this sorts them into the halves of a
// group. Sector 13 is in group 1 (16384), third in its half (4096), on the right (8192): offset
// 28672.
uint32_t cedar_stream_ring_offset(uint32_t index, bool stereo) {
  if (!stereo) return index * kSectorBytes;
  return index / 8 * kStereoGroup + index / 2 % 4 * kSectorBytes + (index & 1) * kHalfGroup;
}

void cedar_cd_on_sector_ready(int32_t status, uint8_t*) {
  CedarQueue& q = cedar_cdq();
  if (status != kCdDataReady) {
    q.remaining = -1;
    return;
  }
  // After an error remaining is -1, so later sectors are ignored here and the ring index stays
  // put.
  if (q.remaining <= 0) return;
  --q.remaining;
  const uint32_t sectors = RingSectors();
  if (g_stream.ring.get() == nullptr || sectors == 0) return;
  cedar_console().cd_get_sector(g_stream.ring.get() + cedar_stream_ring_offset(g_player.ring_index, Stereo()), 512);
  g_player.ring_index = (g_player.ring_index + 1) % sectors;
}
