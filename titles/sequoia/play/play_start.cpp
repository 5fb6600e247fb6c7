// The play start.
#include "titles/sequoia/play/play_start.h"

#include <cstring>

#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"

// Sets up a game from scratch or from a pending checkpoint, then chains the task to the stage
// events. Shared state is first put to defaults, then the stage is chosen, then the records of the
// players taking part are built. A checkpoint is restored at the start and again near the end, so
// that the defaults written in between do not replace what it brings back.
const uint16_t sequoia_ground_starts[10] = {0, 0, 0xB000, 0xA000, 0x9000, 0, 0xB000, 0xA000, 0x9000, 0};

namespace {

constexpr uint8_t kZero[8] = {};

}  // namespace

// Fills the first 40 bytes of the record, so the indices must match the layout of SequoiaPlayer.
// Bytes not named here become zero, and anything after byte 39 keeps its old value.
void sequoia_player_start_image(int32_t player, SequoiaPlayer& record) {
  uint8_t image[40] = {};
  image[0] = 74;                         // code
  image[1] = player == 0 ? 0x10 : 0x12;  // attr: below the screen until shown
  image[2] = 104;                        // x
  image[3] = player == 0 ? 80 : 64;      // y
  image[5] = uint8_t(player);            // number
  image[6] = 64;                         // energy
  image[7] = 1;                          // vulnerable
  image[8] = kPlayerDeck;                // state
  image[10] = 2;                         // bank
  image[16] = 7, image[17] = 5;          // hit box
  image[32] = 75, image[33] = image[1], image[34] = 120, image[35] = image[3];
  std::memcpy(&record, image, sizeof image);
}

void sequoia_play_start() {
  DebugPrint("sequoia: game of player set %d\n", int(sequoia_start_set));
  if (IsCheckpointResumePending() != 0) RestoreCheckpointState();
  sequoia_playing = 1;
  // Both players start at 1 here; those taking part have the fill, and without free play the
  // credit flag, cleared further down.
  sequoia_credit_flags[0] = sequoia_credit_flags[1] = 1;
  sequoia_energy_fill[0] = sequoia_energy_fill[1] = 1;
  // The stage logic.
  sequoia_clear_rate = 0;
  std::memset(sequoia_rate_cells, 0, sizeof sequoia_rate_cells);
  sequoia_phase_lock_next = 0;
  sequoia_phase_lock = 1;
  sequoia_energy_max = 64;
  sequoia_stage_pos = kStartClock;
  sequoia_ground_pos = kSequoiaModule.start_ground_pos;
  sequoia_event_offset = 0;
  // The stop, stage end and timed spawner events leave the hold at 0xFFFF, which would otherwise
  // carry into the new game.
  sequoia_event_hold = sequoia_ground_hold = 0;
  sequoia_partner_down = 0;
  // A stop or an escort's end that came with no craft flying leaves its
  // request behind; a new game's craft would fly off at their take-off.
  sequoia_state_request = 0;
  sequoia_player_choice = 0;
  sequoia_side_on = 0;
  sequoia_side_x = 0;
  sequoia_side_scroll_clear();
  sequoia_scroll_mode = 0;
  // These are the routines of events 44 and 64, with the reset run before the rearm.
  if (kSequoiaModule.start_resets_formations) {
    sequoia_formation_reset();
    sequoia_formation_rearm();
  }
  // The stage.
  const bool resume = IsCheckpointResumePending() != 0;
  // A resumed game chooses no stage here: it keeps the slot already in sequoia_stage_slot.
  if (resume) {
    sequoia_stage_pos = kDeckClock;
  } else if (sequoia_net_game != 0 && kSequoiaModule.net_start_position >= 0) {
    // The wireless game's one stage, as its set-up put it.
    sequoia_stage_slot = uint8_t(kSequoiaModule.net_start_position);
  } else {
    sequoia_stage_select();
    sequoia_stage_slot = uint8_t(sequoia_stage_choice());
    sequoia_menu_count = 0;
  }
  // Keeps the slot within the module's stage order before it is used as an index.
  if (sequoia_stage_slot > kSequoiaModule.last_stage_position) sequoia_stage_slot = 0;
  sequoia_stage = kSequoiaModule.stage_order[sequoia_stage_slot];
  // Comes after the range check, so a slot that fell back to 0 keeps kStartClock.
  if (!resume && sequoia_stage_slot != 0) sequoia_stage_pos = kDeckClock;
  sequoia_stage_lists_select(sequoia_stage);
  sequoia_event_divider = 0;
  sequoia_ground_divider = 1;
  // Stages 0 and 1 both read row 0, and stage 2 reads row 1. This replaces the default of 64.
  sequoia_energy_max = sequoia_stage_params[sequoia_stage == 0 ? 0 : sequoia_stage - 1][0];
  const uint16_t* ground_starts = kSequoiaModule.start_ground_starts;
  // Slot 0, or a module without a table, keeps start_ground_pos.
  if (sequoia_stage_slot != 0 && ground_starts != nullptr) sequoia_ground_pos = ground_starts[sequoia_stage_slot];
  sequoia_stage_seq = 0;
  sequoia_warning_state = 0;
  // The players who take part.
  const bool takes_part[2] = {sequoia_net_game != 0 || sequoia_start_set == 0,
                              sequoia_net_game != 0 || sequoia_start_set != 0};
  if (sequoia_option_byte(&SequoiaOptionRecord::free_play) == 0) {
    for (int32_t p = 0; p < 2; ++p)
      if (takes_part[p]) sequoia_credit_flags[p] = 0;
  }
  sequoia_special_stock = 0;
  for (int32_t p = 0; p < 2; ++p) {
    if (!takes_part[p]) continue;
    SequoiaPlayer& pl = sequoia_player(p);
    // The image must come first, because it writes energy 64 and zeroes the weapon fields; the
    // stage's own maximum then goes over it.
    sequoia_player_start_image(p, pl);
    pl.energy = sequoia_energy_max;
    sequoia_energy_fill[p] = 0;
    pl.weapon = pl.weapon_time = 0;
    // The stock is shared and grows by 2 per player taking part: 2 alone, 4 in a network game.
    sequoia_special_stock = uint8_t(sequoia_special_stock + 2);
    sequoia_stock_marks();
    // A player who does not take part gets no start image, so the number is written separately.
    sequoia_player(1 - p).number = uint8_t(1 - p);
    sequoia_player_score_reset(0);
    sequoia_player_score_reset(1);
  }
  if (sequoia_stage_slot != 0) {
    // Clears the bit that keeps the craft below the screen: 0x12 becomes 0x02. Only games starting
    // past slot 0 do this.
    for (int32_t p = 0; p < 2; ++p)
      if (takes_part[p]) sequoia_player(p).attr = uint8_t(sequoia_player(p).attr & ~0x10);
  }
  sequoia_timed_spawn_on = 0;
  sequoia_ship_armed = sequoia_ship_beaten = sequoia_enemies_flee = 0;
  sequoia_pause_state_clear();
  // Runs after the score resets and stage defaults above, which would overwrite restored values.
  // The pending mark is cleared last because the earlier tests in this function depend on it.
  if (IsCheckpointResumePending() != 0) {
    RestoreCheckpointState();
    sequoia_score_add(kZero, 0);
    sequoia_score_add(kZero, 1);
    sequoia_difficulty_load();
    ClearCheckpointResume();
  }
  sequoia_difficulty_load();
  // Comes last, so the stage events begin with the stage, players and difficulty already set.
  sequoia_task_chain(sequoia_stage_events);
}
