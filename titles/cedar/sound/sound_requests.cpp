/*
 * Turns the program's sound wishes into 16-bit codes in the sound ring. The wrappers load the code
 * into d0.w and then go one of two ways: through cedar_snd_request, which may drop the code, or
 * straight to cedar_snd_push. All paths end in that one writer, so the ring's offset has a single
 * owner here. Nothing reports back whether a code was dropped, and cedar_snd_stream_end stands
 * apart, as a poll that works on the stream and not on the ring.
 */
#include "titles/cedar/sound/sound_requests.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/sound/sound_dispatch.h"

namespace {

void Request(uint16_t code) {
  set_w(cedar_cpu.d0, code);
  cedar_snd_request();
}

void Push(uint16_t code) {
  set_w(cedar_cpu.d0, code);
  cedar_snd_push();
}

void Rumble(int32_t port, int32_t motor, int32_t frames, int32_t level) { cedar_pad_set_actuator(port, motor, frames, level); }

// A flag of 0 gives port 0 and a flag of 1 gives port 16.
int32_t ActivePort() { return 16 * int32_t(rd8(cedar_wram(kWrPlayer2Active))); }

}  // namespace

void cedar_snd_push() {
  const uint32_t write = rd16(cedar_wram(kWrRingWrite));
  wr16(cedar_wram(kWrRing) + write, cedar_cpu.d0);
  // The offset counts bytes, two to an entry: a code written at 30 moves it to 32, which is stored
  // as 0. The wrap tests for equality, so the offset must stay even and below 32; an odd one would
  // step over 32 and run on past the ring.
  wr16(cedar_wram(kWrRingWrite), write + 2 == 32 ? 0 : write + 2);
}

void cedar_snd_request() {
  if (rd16(cedar_wram(kWrSetupAnywhere)) != 0 || rd8(cedar_wram(kWrInGame)) != 0) {
    cedar_snd_push();
    return;
  }
  cedar_snd_request_attract();
}

void cedar_snd_request_attract() {
  if (!(cedar_setting_switch(2) & 0x20)) return;
  // The code is compared as a signed word, so 31 is dropped, 32 passes, and a code from 0x8000 up
  // counts as negative and is dropped too.
  if (int16_t(cedar_cpu.d0 & 0xffff) < 32) return;
  cedar_snd_push();
}

#define CEDAR_SND_DEFINE_REQ(n) \
  void cedar_snd_req_##n() { Request(n); }
#define CEDAR_SND_DEFINE_PUSH(n) \
  void cedar_snd_push_##n() { Push(n); }
// Code 63 rumbles only outside the title sequence's states 2 and 4; it
// takes the port before it tests them.
#define CEDAR_SND_DEFINE_RUMBLE(n, motor, frames, level)                                  \
  void cedar_snd_req_##n##_rumble() {                                                     \
    Request(n);                                                                           \
    const int32_t port = ActivePort();                                                    \
    const uint32_t state = rd16(cedar_wram(kWrTitleState));                               \
    if ((n) == 63 && (state == 2 || state == 4)) return;                                  \
    Rumble(port, motor, frames, level);                                                   \
  }
CEDAR_SND_PLAIN_CODES(CEDAR_SND_DEFINE_REQ)
CEDAR_SND_PUSH_CODES(CEDAR_SND_DEFINE_PUSH)
CEDAR_SND_RUMBLE_CODES(CEDAR_SND_DEFINE_RUMBLE)

void cedar_snd_req_1_after_stop() {
  // 240 skips the gate. In the demo, code 1 is below 32 and is dropped, which leaves 240 alone in
  // the ring.
  cedar_snd_push_240();
  Request(1);
}

void cedar_snd_req_stage_music() {
  const uint32_t stage = rd8(cedar_player() + kPlStage);
  // A stage byte past the table (the stage order's end mark 128) requests
  // nothing.
  if (stage >= kCedarStageMusicEntries) {
    DebugPrint("cedar_snd_req_stage_music: stage %u has no entry; no music is requested\n", unsigned(stage));
    return;
  }
  set_w(cedar_cpu.d0, uint16_t(cedar_stage_music_table[stage]));
  cedar_snd_request();
}

void cedar_snd_req_8_pattern() {
  const uint32_t state = cedar_player() + kPlStateByte;
  if (rd8(state) == 2) wr8(state, 1);
  Request(8);
  cedar_rumble_pattern(0, 1);
}

void cedar_snd_req_69_pattern() {
  Request(69);
  cedar_rumble_pattern(0, 0);
}

// Meant to be polled: the music kind is cleared only when the stream reports idle, so after a 1
// the caller has to ask again.
int cedar_snd_stream_end() {
  switch (cedar_stream_state()) {
    case kStreamPlaying:
      if (cedar_stream_stop() == 0) {
        cedar_voice_volume_stub(0, 0, 0);
        cedar_voice_volume_stub(1, 0, 0);
      }
      return 1;
    case kStreamIdle:
      cedar_music_kind = kMusicNone;
      return 0;
    default:
      return 1;
  }
}
