/*
 * Plays vibration patterns as tasks and steps the title's wireless entry. A pattern task walks a
 * table of steps, derives for each a second pair for the other actuator kind, and hands both pairs
 * to a routine that rewrites the output bytes and waits one frame at a time. Outputs keep their
 * last value until something clears them, so a pattern ends with hazel_vibration_off, and
 * hazel_vibration_stop clears them itself. The wireless part acts on the shell's start mode, one
 * state per call, and sets the modes that hazel_start_select later adds to its argument.
 */
#include "titles/hazel/screen/vibration.h"

#include "portlayer/port_stubs.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace {

using S = HazelVibrationStep;

// Each step is the two output values and then the frames they are held: this pattern runs 12 + 8 =
// 20 frames.
constexpr S kP0[] = {{1, 230, 12}, {0, 112, 8}};
constexpr S kP1[] = {{1, 224, 6}, {0, 64, 12}};
// The values of patterns 2 and 3 are ours.
constexpr S kP2[] = {{1, 224, 6}, {0, 0, 16}, {1, 112, 36}, {0, 0, 16}, {1, 80, 32}, {0, 0, 16}, {0, 0, 1}};
constexpr S kP3[] = {{0, 64, 8}, {0, 96, 8}, {0, 112, 8}, {0, 128, 12}, {0, 0, 8}, {0, 208, 12}, {0, 0, 36}};
// Patterns 4 and 9 give one value a step: the large one, the small one 0.
constexpr S kP4[] = {{0, 192, 4}, {0, 0, 6}};
constexpr S kP5[] = {{1, 192, 6}, {0, 64, 10}, {0, 112, 8}, {0, 0, 8}, {0, 112, 8}, {0, 0, 8}, {0, 112, 8},
                     {0, 0, 8},   {0, 112, 8}, {0, 0, 8},   {0, 112, 8}, {0, 0, 8}};
constexpr S kP6[] = {{0, 208, 8}, {0, 80, 12}};
constexpr S kP7[] = {{1, 0, 4}};
constexpr S kP8[] = {{0, 112, 12}, {0, 0, 8}, {0, 128, 12}, {0, 0, 8}, {0, 144, 12}, {0, 0, 8},
                     {0, 160, 12}, {0, 0, 8}, {1, 192, 48},  {0, 80, 16}};
constexpr S kP9[] = {{0, 96, 12}, {0, 0, 12}};

template <size_t N>
constexpr HazelVibrationPattern P(const S (&steps)[N], int32_t loop_from, bool both) {
  return HazelVibrationPattern{steps, int32_t(N), loop_from, both};
}

// hazel_vibration_stop ends only tasks in these slots, so a vibration task started elsewhere would
// go on writing outputs.
constexpr int32_t kVibrationSlots[] = {7, 8, 9, 10};

uint16_t PlayerRecord(int32_t player) { return uint16_t(hazel_addr::kObjects + 128 * (player & 1)); }

void Output(int32_t player, int32_t a, int32_t b) {
  hazel_vibration.outputs[player & 1][0] = uint8_t(a);
  hazel_vibration.outputs[player & 1][1] = uint8_t(b);
}

// The pair a player's actuator kind takes.
void Pick(int32_t player, int32_t a, int32_t b, int32_t c, int32_t d, int32_t& x, int32_t& y) {
  const HazelVibrationPlayer& v = hazel_vibration.players[player & 1];
  // The first kind wins when both flags are set. The second kind gets no output, and a player with
  // neither flag gets the alternative pair c, d.
  if (v.first_actuator != 0) x = a, y = b;
  else if (v.second_actuator != 0) x = y = 0;
  else x = c, y = d;
}

}  // namespace

// A negative loop_from plays the steps once. Pattern 3 plays steps 0 to 2 once (24 frames) and
// then repeats steps 3 to 6 (68 frames); pattern 4 repeats from its start every 10 frames. Both go
// on until their task is killed.
const HazelVibrationPattern kHazelVibrationPatterns[10] = {
    P(kP0, -1, false), P(kP1, -1, false), P(kP2, -1, true), P(kP3, 3, true), P(kP4, 0, true),
    P(kP5, -1, false), P(kP6, -1, false), P(kP7, -1, false), P(kP8, -1, false), P(kP9, -1, true),
};

HazelVibrationStep hazel_vibration_other_kind(const HazelVibrationStep& s) {
  // Only b decides, and its strength is lost: {1, 230, 12} becomes {64, 1, 12}, while {1, 0, 4}
  // becomes {0, 0, 4}.
  return s.b != 0 ? S{64, 1, s.frames} : S{0, 0, s.frames};
}

void hazel_vibration_set(int32_t player, int32_t a, int32_t b, int32_t c, int32_t d, uint16_t frames) {
  for (uint16_t i = 0; i < frames; ++i) {
    int32_t x = 0, y = 0;
    // Chosen again each frame, so a change of actuator kind takes effect in the middle of a step.
    Pick(player, a, b, c, d, x, y);
    Output(player, x, y);
    hazel_task_wait(1);
  }
}

void hazel_vibration_both(int32_t a, int32_t b, int32_t c, int32_t d, uint16_t frames) {
  for (uint16_t i = 0; i < frames; ++i) {
    for (int32_t p = 0; p < 2; ++p) {
      int32_t x = 0, y = 0;
      // A player whose state byte is 0 gets zeros, which also silences one who drops out during
      // the step.
      if (hazel_work.Read8(uint16_t(PlayerRecord(p) + hazel_obj::kState)) != 0) Pick(p, a, b, c, d, x, y);
      Output(p, x, y);
    }
    hazel_task_wait(1);
  }
}

void hazel_vibration_pulse_task() {
  const int32_t player = hazel_task_argument() & 1;
  hazel_vibration_set(player, 1, 120, 64, 1, 20);
  hazel_vibration_off(player);
  hazel_task_end();
}

void hazel_vibration_off(int32_t player) { Output(player, 0, 0); }

void hazel_vibration_stop() {
  // A killed task never reaches its own closing hazel_vibration_off, so both players' outputs are
  // cleared here.
  hazel_vibration_off(0);
  hazel_vibration_off(1);
  for (int32_t slot : kVibrationSlots) hazel_task_kill(slot);
}

void hazel_vibration_task() {
  const uint16_t arg = hazel_task_argument();
  // The argument 0x0103 means pattern 3 for player 1.
  const int32_t pattern = arg & 15, player = (arg >> 8) & 1;
  // These conditions are tested only at the start; a looping pattern does not notice a later
  // change. hazel_task_end does not return, so a pattern number of 10 or more never indexes the
  // table.
  if (pattern >= 10 || hazel_work.Read8(hazel_addr::kGameRunning) == 0 || hazel_live_options.vibration == 0) {
    hazel_task_end();
  }
  const HazelVibrationPattern& p = kHazelVibrationPatterns[pattern];
  for (int32_t i = 0;;) {
    const S& s = p.steps[i];
    const S o = hazel_vibration_other_kind(s);
    if (p.both_players) hazel_vibration_both(s.a, s.b, o.a, o.b, s.frames);
    else hazel_vibration_set(player, s.a, s.b, o.a, o.b, s.frames);
    if (++i < p.count) continue;
    if (p.loop_from < 0) break;
    i = p.loop_from;
  }
  hazel_vibration_off(player);
  hazel_task_end();
}

// ---- The wireless entry ---------------------------------------------------------------------

void hazel_net_entry_mode(int32_t mode) {
  hazel_front.net_entry_mode = int16_t(mode);
  hazel_front.entry_words[0] = hazel_front.entry_words[1] = 0;
}

void hazel_net_entry_step() {
  if (GetWirelessEntrySign() > 0) {
    // The shell settled on a linked game: the game's state starts afresh.
    ClearWirelessEntryResult();
    hazel_front.net_entry_mode = 9;
    hazel_front.wireless_mode = 2;
    hazel_net_game_reset();
  }
  const int32_t result = wireless_start_mode;
  // Results 0 and 6 both leave the entry without wireless play.
  if (result == 0 || result == 6) {
    hazel_front.net_entry_mode = 9;
    hazel_front.wireless_mode = 0;
  } else if (result == 2) {
    // Taken once: this runs every title frame, and the entry screen must not
    // open again over the linked game it has just started.
    wireless_start_mode = -1;
    BeginWirelessPlay(2);
    SetNetHold();
  } else if (result == -1) {
    // With nothing pending, buttons count only while the blinking prompt has run fewer than 18
    // cycles.
    if (hazel_front.blink_counter >= 18) return;
    const HazelPlayerInput* p = hazel_input.players;
    // Player 0 is tested first, and a press there hides player 1's in the same frame. Only player
    // 0's request stops the music.
    if ((p[0].plain_pressed & 0x0800) != 0) {
      PostScreenRequest(kRequestConfirmFirst);
      hazel_music_clear_state();
      hazel_music_stop();
    } else if ((p[1].plain_pressed & (0x0040 | 0x0800)) != 0) {
      PostScreenRequest(kRequestConfirmFirst);
    }
  } else {
    SetMenuBlock(0, 0);
    wireless_start_mode = -1;
    RequestNetJoinPort(0);
    RequestNetJoinPort(1);
  }
}

int32_t hazel_start_select(int32_t arg) {
  while (hazel_front.start_count == 0) hazel_task_wait(1);
  // The wireless mode is folded into the low bits: an argument of 2 returns 18 in mode 1 and 19 in
  // mode 2.
  if (hazel_front.wireless_mode == 1) arg |= 16;
  if (hazel_front.wireless_mode == 2) arg |= 17;
  return arg;
}
