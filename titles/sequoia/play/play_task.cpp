// The play task's four phases and the demo's input, and the low-energy
// warning's task.
#include "titles/sequoia/play/play_task.h"

#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

// Runs one cycle of play as a chain of phases: the input phase fills both input bytes from the
// pads or the demo script, runs each craft's state routine, then hands over to the object pass,
// which hands over to the stage events and they to the player phase. The input bytes must be set
// before the state routines run. The low-energy warning stands outside this chain, in a task with
// its own one-frame loop.
uint8_t sequoia_input_p1 = 255, sequoia_input_p2 = 255;
int32_t sequoia_demo_entry = -1;
uint8_t sequoia_demo_frames = 0;

namespace {

constexpr int32_t kDemoEndSleep = 180;
constexpr int32_t kShadowOn = 15;
constexpr int32_t kWarningCode = 10;
constexpr uint8_t kLowEnergy = 16;

// The demo's bytes of this cycle; false once the script has ended.
bool DemoInput() {
  const SequoiaStageData& d = sequoia_stage_data();
  const int32_t entries = d.demo_input_bytes / 3;
  if (entries == 0) return false;
  if (sequoia_demo_entry < 0) {
    sequoia_demo_entry = 0;
    sequoia_demo_frames = d.demo_input[0];
  }
  // An entry with count 3 plays for three cycles: the count is lowered after the bytes are taken,
  // and the next entry is loaded when it reaches 0. A count of 0 would wrap to 255 and last 256
  // cycles.
  const uint8_t* e = d.demo_input + 3 * sequoia_demo_entry;
  sequoia_input_p1 = e[1];
  sequoia_input_p2 = e[2];
  if (--sequoia_demo_frames != 0) return true;
  ++sequoia_demo_entry;
  // A script without its 0 entry ends with its last entry.
  if (sequoia_demo_entry >= entries) return false;
  const uint8_t* next = d.demo_input + 3 * sequoia_demo_entry;
  // The end is reported in the cycle that uses up the last entry, so the craft do not run in that
  // cycle.
  if (next[1] == 0 || next[2] == 0) return false;
  sequoia_demo_frames = next[0];
  return true;
}

// Player 1's sprite records take palette bit 1, player 2's bits 0 and 1;
// every fourth frame the palette is cleared instead (player 2 keeps bit 1).
void Palette(uint8_t& attr, int32_t player, bool clear) {
  if (clear) attr = uint8_t(attr & (player == 0 ? 0xF0 : 0xF2));
  else attr = uint8_t(attr | (player == 0 ? 1 : 3));
}

}  // namespace

uint8_t& sequoia_input_of(int32_t player) { return player == 0 ? sequoia_input_p1 : sequoia_input_p2; }

SequoiaInputResult sequoia_play_input_step() {
  bool ended = false;
  if (sequoia_playing != 0) {
    sequoia_input_p1 = sequoia_control_bytes[0];
    sequoia_input_p2 = sequoia_control_bytes[1];
  } else {
    ended = !DemoInput();
  }
  if (ended) return SequoiaInputResult::kDemoEnd;
  const bool clear = (sequoia_frame_counter & 3) == 0;
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    uint8_t* b = reinterpret_cast<uint8_t*>(&pl);
    b[kShadowOn] = b[64 + kShadowOn] = b[96 + kShadowOn] = sequoia_shadows_on;
    // Cleared before each run, so a set flag afterwards comes from this player's routine. If
    // player 1's routine sets it, player 2 and the shadow flip are skipped.
    sequoia_demo_over = 0;
    sequoia_player_state_run(p);
    if (sequoia_demo_over != 0) return SequoiaInputResult::kDemoOver;
    Palette(b[1], p, clear);
    if (pl.status != 3) {
      Palette(b[64 + 1], p, clear);
      Palette(b[96 + 1], p, clear);
    }
  }
  uint8_t& shadow_number = reinterpret_cast<uint8_t*>(sequoia_obj_record(kCraftObjects))[5];
  shadow_number = shadow_number == 0 ? 1 : 0;
  return SequoiaInputResult::kGoOn;
}

void sequoia_play_input() {
  // The cases have no break because they rely on sequoia_task_chain not returning.
  switch (sequoia_play_input_step()) {
    case SequoiaInputResult::kDemoEnd:
      sequoia_task_sleep(kDemoEndSleep);
      sequoia_task_chain(sequoia_attract_demo_end);
    case SequoiaInputResult::kDemoOver:
      sequoia_task_chain(sequoia_attract_demo_end);
    case SequoiaInputResult::kGoOn:
      break;
  }
  sequoia_task_chain(sequoia_obj_pass);
}

void sequoia_obj_pass() {
  sequoia_obj_pass_step();
  // The delay's resting value 255 sleeps 256 = 0 frames: the next tick.
  if (sequoia_pass_delay != 0) sequoia_task_sleep(uint8_t(sequoia_pass_delay + 1));
  // Put back every cycle, so a changed delay holds for one pass only: 3 sleeps 4 frames, and 0
  // runs on without a sleep.
  sequoia_pass_delay = 255;
  sequoia_task_chain(sequoia_stage_events);
}

void sequoia_stage_events() {
  sequoia_stage_events_step();
  sequoia_task_chain(sequoia_players_phase);
}

void sequoia_warning_step() {
  // Only bits 0 and 1 are rebuilt; the upper six are kept.
  uint8_t bits = uint8_t(sequoia_warning_state & ~3);
  for (int32_t p = 0; p < 2; ++p) {
    const SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state != kPlayerAbsent && pl.energy <= kLowEnergy) bits = uint8_t(bits | (1 << p));
  }
  sequoia_warning_state = bits;
  if ((bits & 3) == 0) {
    sequoia_sound_stop_effect(kWarningCode);
    // The module's end of a warning that was sounding.
    if (sequoia_warning_loop != 0 && kSequoiaModule.warning_end_code != 0)
      sequoia_sound_request(kSequoiaModule.warning_end_code);
    sequoia_warning_loop = 0;
  } else if (sequoia_warning_loop == 0 && sequoia_playing == 1) {
    // The loop flag makes this a single request per warning; it is cleared once neither player is
    // low, so the next drop asks again.
    sequoia_sound_request(kWarningCode);
    sequoia_warning_loop = 1;
  }
}

void sequoia_warning_task() {
  // Tested on entry only; the loop below has no exit of its own.
  if (sequoia_playing != 1) sequoia_task_end();
  for (;;) {
    sequoia_warning_step();
    sequoia_task_sleep(1);
  }
}
