// Stand-in until DAMSON's player control and computer opponent replace it.
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/cpu/cpu_module.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// Backs the checkpoint's words with a plain global, so they start at zero, and adds small
// match-level helpers that work on the shared player records, game state and pad states.
MatchWords match_words;

void plr_match_fields_clear() {
  for (PlayerWork& p : player_works) {
    // A leftover hit_stop would keep a fighter from walking or starting an attack, and
    // hit_level_in picks the delay of a hit's path effect. Vitality and the attack state are not
    // touched here.
    p.hit_stop = p.last_hit_id = p.hit_level_in = p.hit_kind_in = p.knock_down = p.guard = 0;
    p.hit_from = p.recovery = p.shot_reaction = p.contact_mark = p.push_state = p.hold = 0;
    p.throw_guard_timer = p.object_hit_timer = 0;
  }
  // Side 1's tally keeps its value.
  player_works[0].tally = 0;
}

bool version_mix() { return (game_state.game_options & 2) != 0; }

// paused_side is 0 while the fight runs, otherwise the pausing side plus 1: side 1 stores 2, and
// pad_states[2 - 1] is then the pad that can resume. One call either pauses or resumes, so a
// second call on the same pad state would undo the first.
void link_pause_toggle() {
  if (game_state.paused_side == 0) {
    for (int side = 0; side < 2; ++side) {
      if (pad_states[side].pressed & kPadStart) {
        game_state.paused_side = uint8_t(side + 1);
        // Side 0 wins when both press together; without the return, side 1 would overwrite it.
        return;
      }
    }
  } else if (pad_states[game_state.paused_side - 1].pressed & kPadStart) {
    game_state.paused_side = 0;
  }
}
