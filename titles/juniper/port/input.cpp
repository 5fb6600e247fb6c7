// The pad words, the input ports, the vibration and the volume levels.
#include "titles/juniper/port/input.h"

#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

PadBuffer juniper_pads[2] = {};
uint8_t juniper_actuators[2][2] = {};
int16_t juniper_stream_mix[4] = {};

namespace {

// Pad-word bits.
constexpr uint16_t kLeft = 0x8000, kDown = 0x4000, kRight = 0x2000, kUp = 0x1000;
// The pad buttons in the assignment's order: circle, cross, square,
// triangle, R1, R2, L1, L2.
constexpr uint16_t kButtonBits[8] = {0x20, 0x40, 0x80, 0x10, 0x08, 0x02, 0x04, 0x01};
// The stick bits in the stick assignment's order.
constexpr int32_t kStickBits[4] = {4, 2, 1, 8};
constexpr uint8_t kShotBit = 0x10, kCannonBit = 0x20;
constexpr int kRapidPasses = 11;
constexpr int kStartPasses = 8;
constexpr uint8_t kAnalogPad = 0x73;

bool PadPresent(int player) {
  // A pad with an error status or another type counts as absent, and its buttons read as released.
  const PadBuffer& p = juniper_pads[player];
  return p.status == 0 && (p.type == kPadDigital || p.type == kAnalogPad);
}

// The left stick adds directions in play (state 3, sub-state 3 or 4).
uint16_t AnalogDirections(const PadBuffer& p, uint16_t word) {
  const uint8_t sub = z80mem.rd8(jram::kSubState);
  // The low nibble of the type tells whether stick bytes follow: 0x73 gives 3 and passes.
  if ((p.type & 0x0F) < 2 || z80mem.rd8(jram::kMainState) != 3 || (sub != 3 && sub != 4)) return word;
  const uint8_t x = p.analog[2], y = p.analog[3];
  // The stick has a dead zone of 40 around 128. Pushed against a held direction it cancels that
  // direction instead of setting both: left held with x at 200 leaves neither.
  if (x > 168) word = (word & kLeft) ? uint16_t(word & ~kLeft) : uint16_t(word | kRight);
  if (x < 88) word = (word & kRight) ? uint16_t(word & ~kRight) : uint16_t(word | kLeft);
  if (y > 168) word = (word & kUp) ? uint16_t(word & ~kUp) : uint16_t(word | kDown);
  if (y < 88) word = (word & kDown) ? uint16_t(word & ~kDown) : uint16_t(word | kUp);
  return word;
}

void PadWords() {
  for (int player = 0; player < 2; ++player) {
    uint16_t word = 0;
    if (PadPresent(player)) {
      const PadBuffer& p = juniper_pads[player];
      // The pad sends 0 for a pressed button, so the bits are inverted: 0xFFBF becomes 0x0040,
      // cross alone.
      word = uint16_t(((p.buttons_high << 8) | p.buttons_low) ^ 0xFFFF);
      word = AnalogDirections(p, word);
    }
    // The new presses must be taken before the held word is overwritten.
    juniper_pad_pressed[player] = uint16_t(word & ~juniper_pad_held[player]);
    juniper_pad_held[player] = word;
  }
}

uint8_t FunctionBits(uint16_t function) {
  switch (function) {
    case kFnShot:
    // These two share the shot bit, but only kFnShot repeats with rapid fire in
    // juniper_input_ports.
    case kFnShotLow:
    case kFnShotHigh: return kShotBit;
    case kFnCannon: return kCannonBit;
    default: return 0;
  }
}

void RequestCheck() {
  // A request that arrives while a quit or restart is pending is not consumed, and is looked at
  // again later.
  if (juniper_quit_flag != 0 || juniper_restart_request != 0 || GameResetRequest == 0) return;
  GameResetRequest = 0;
  if (ReturnToTitleFlag != 0) {
    ReturnToTitleFlag = 0;
    juniper_restart_request = 255;
    return;
  }
  // Without the picture, or in state 1 sub-state 1, the request leaves the game; elsewhere it
  // restarts.
  if (juniper_picture_flag == 0 ||
      (z80mem.rd8(jram::kMainState) == 1 && z80mem.rd8(jram::kSubState) == 1)) {
    juniper_quit_flag = kQuitFlag;
    juniper_exit_code = kQuitExitCode;
  } else {
    juniper_restart_request = 255;
  }
}

struct VibrationRow {
  int timer;       // player 1's; player 2's is `timer2`
  int timer2;
  uint8_t small, large;
  // A threshold of 0 marks an unused entry. The last match wins, so thresholds must run from high
  // to low: in the row for timers 0 and 1, 55 frames left give 1 and 226, 40 give 0 and 0, and 10
  // give 0 and 112.
  struct Below {
    int32_t frames;
    uint8_t small, large;
  } below[4];
};
// Applied in order, each running timer overriding the pair; a row's later
// conditions on the frames left override its first pair.
constexpr VibrationRow kVibrationRows[] = {
    {4, 11, 0, 96, {}},
    {5, 12, 0, 112, {}},
    {6, 13, 1, 112, {}},
    {7, 14, 1, 144, {}},
    {8, 15, 1, 176, {}},
    {9, 16, 1, 208, {}},
    {10, 17, 1, 240, {}},
    {18, 19, 0, 192, {{12, 0, 64}}},
    {2, 3, 1, 64, {{30, 1, 176}, {14, 0, 80}}},
    {0, 1, 0, 80, {{62, 1, 226}, {50, 0, 0}, {30, 0, 80}, {20, 0, 112}}},
    {20, 21, 0, 64, {{32, 1, 208}, {20, 0, 96}}},
    {22, 23, 0, 80, {{20, 1, 176}, {12, 0, 96}}},
};

struct VolumeRow {
  int16_t music, stream, effect;
};
// The row index is the level, 0 to 8, which juniper_volume_levels makes sure of for values above
// 8.
constexpr VolumeRow kVolumeRows[9] = {{0, 0, 0},      {15, 25, 12},   {30, 50, 24},    {45, 75, 36},   {60, 102, 48},
                                      {76, 108, 67}, {92, 114, 86}, {108, 120, 105}, {127, 127, 127}};

}  // namespace

void juniper_input_ports() {
  uint8_t ports[3] = {0, 0, 0};
  // Start on either pad counts, but only while the first pad is present.
  if (PadPresent(0) && ((juniper_pad_pressed[0] | juniper_pad_pressed[1]) & kPadStart) != 0) {
    juniper_start_counter = kStartPasses;
  }
  bool starts = false;
  // One press holds the start signal for eight passes, this one included, and a new press begins
  // the count again.
  if (juniper_start_counter > 0) {
    --juniper_start_counter;
    starts = true;
  }
  for (int player = 0; player < 2; ++player) {
    const uint16_t* assignment = &juniper_button_assignment[8 * player];
    bool rapid_held = false;
    for (int i = 0; i < 8; ++i) {
      // Functions react to the press alone, so a held button gives its bit for a single pass. Held
      // buttons matter only for rapid fire.
      if (juniper_pad_pressed[player] & kButtonBits[i]) ports[1 + player] |= FunctionBits(assignment[i]);
      if ((juniper_pad_held[player] & kButtonBits[i]) && assignment[i] == kFnShot) rapid_held = true;
    }
    if (player == 0) {
      const int32_t held = GetStickDirections(0), edges = GetStickDirectionEdges(0);
      for (int i = 0; i < 4; ++i) {
        if (edges & kStickBits[i]) ports[1] |= FunctionBits(juniper_stick_assignment[0][i]);
        if ((held & kStickBits[i]) && juniper_stick_assignment[0][i] == kFnShot) rapid_held = true;
      }
    }
    if (GetPlayerRapidFire(player) != 0 && rapid_held) {
      // The first shot comes from the press itself at count 0; the repeats follow at counts 11, 22
      // and so on while the button stays down.
      if (juniper_rapid_count[player] > 0 && juniper_rapid_count[player] % kRapidPasses == 0) {
        ports[1 + player] |= kShotBit;
      }
      ++juniper_rapid_count[player];
    } else {
      // Letting go restarts the count, so the next hold waits the full eleven passes again.
      juniper_rapid_count[player] = 0;
    }
    const uint16_t held = juniper_pad_held[player];
    // Directions follow the held word, unlike the functions above, so movement lasts as long as
    // the button.
    if (held & kRight) ports[1 + player] |= 0x01;
    if (held & kLeft) ports[1 + player] |= 0x02;
    if (held & kDown) ports[1 + player] |= 0x04;
    if (held & kUp) ports[1 + player] |= 0x08;
  }
  // The ports are active low: 0xFF means nothing pressed, which is why the player bits are
  // inverted below.
  z80mem.wr8(jram::kPortSystem, starts ? 0x00 : 0xFF);
  z80mem.wr8(jram::kPortPlayer1, uint8_t(~ports[1]));
  z80mem.wr8(jram::kPortPlayer2, uint8_t(~ports[2]));
  z80mem.wr8(jram::kSwitchesA, 0xFF);
  z80mem.wr8(jram::kSwitchesB, 0xFF);
}

void juniper_read_input_only() {
  // Unlike juniper_read_input, this leaves reset requests pending.
  PadWords();
  juniper_input_ports();
}

void juniper_read_input() {
  PadWords();
  RequestCheck();
  juniper_input_ports();
}

void juniper_vibration_output(int player, uint8_t* small, uint8_t* large) {
  *small = *large = 0;
  if (!PadPresent(player) || juniper_vibration_option == 0) return;
  // Rows do not add up: with several timers running, the last running row in the table sets both
  // motors.
  for (const VibrationRow& row : kVibrationRows) {
    const int32_t left = juniper_vibration_timers[player == 0 ? row.timer : row.timer2];
    if (left == 0) continue;
    *small = row.small;
    *large = row.large;
    for (const auto& b : row.below) {
      if (b.frames != 0 && left < b.frames) {
        *small = b.small;
        *large = b.large;
      }
    }
  }
}

void juniper_vibration_step() {
  for (int player = 0; player < 2; ++player) {
    juniper_vibration_output(player, &juniper_actuators[player][0], &juniper_actuators[player][1]);
  }
  // Timers count down once a step, after both players' outputs, so a timer set to 1 still drives
  // one step.
  for (int32_t& t : juniper_vibration_timers) {
    if (t != 0) --t;
  }
}

void juniper_volume_levels() {
  if (juniper_music_level > 8) juniper_music_level = 4;
  if (juniper_effect_level > 8) juniper_effect_level = 4;
  // The music level sets both the music and the stream volume; effects have their own level.
  const VolumeRow& m = kVolumeRows[juniper_music_level];
  const VolumeRow& e = kVolumeRows[juniper_effect_level];
  juniper_music_volume = {m.music, m.music};
  juniper_stream_volume = {m.stream, m.stream};
  juniper_effect_volume = {e.effect, e.effect};
}

void juniper_volume_apply() {
  // The levels must be worked out first, since the mix and the music volume below are read from
  // their results.
  juniper_volume_levels();
  juniper_stream_mix[0] = juniper_stream_volume.left;
  juniper_stream_mix[1] = 0;
  juniper_stream_mix[2] = juniper_stream_volume.right;
  juniper_stream_mix[3] = 0;
  // One side is enough because juniper_volume_levels gives left and right the same value.
  BgmSetVolume(juniper_music_volume.left);
}
