/*
 * Turns both sides' raw pad buffers into held and newly pressed words, and gives menus one up or
 * down step from those presses.
 */
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/pad_words.h"

#include "shell/sound/sound.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

PadBuffer pad_buffers[2];
PadState pad_states[2];

namespace {

constexpr uint8_t kDigital = 0x41, kAnalog = 0x73;
constexpr int32_t kCursorSound = 33;

bool Valid(const PadBuffer& b) { return b.status == 0 && (b.type == kDigital || b.type == kAnalog); }

// A pad that did not answer holds nothing.
uint16_t Word(const PadBuffer& b) { return Valid(b) ? uint16_t(~(b.buttons_high << 8 | b.buttons_low)) : 0; }

}  // namespace

void pad_update() {
  SoundUpdate();
  for (int side = 0; side < 2; ++side) {
    PadState& s = pad_states[side];
    const uint16_t word = Word(pad_buffers[side]);
    // The old words are saved before they are overwritten, as a press is found against the last
    // frame: held 0x4000, then 0x4040, gives pressed 0x0040.
    s.prev_held = s.held;
    s.held = word;
    s.prev_pressed = s.pressed;
    s.pressed = uint16_t(word & ~s.prev_held);
  }
  vib_pad_frame(0, &pad_buffers[0]);
  vib_pad_frame(16, &pad_buffers[1]);
}

int32_t pads_both_connected() { return Valid(pad_buffers[0]) && Valid(pad_buffers[1]) ? 1 : 0; }

int32_t menu_updown_input() {
  // Down is tested first, so it wins when one side presses up as the other presses down.
  const uint16_t pressed = pad_states[0].pressed | pad_states[1].pressed;
  if (pressed & kPadDown) {
    snd_request_fwd(nullptr, kCursorSound, 0);
    return 1;
  }
  if (pressed & kPadUp) {
    snd_request_fwd(nullptr, kCursorSound, 0);
    return -1;
  }
  return 0;
}
