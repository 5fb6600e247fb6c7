// Task 10, the frame loop, with the start-of-play set-up of wireless play
// and the demo, and the redraw after a display change.
#include <cstring>

#include "portlayer/pad.h"
#include "portlayer/x320_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// The request and the poll use different numbers: the loop asks for sound 10 once effect 9 is
// found no longer playing.
constexpr int32_t kWarningSound = 10, kWarningEffect = 9;
constexpr uint16_t kStageTimerStart = 36;
constexpr uint8_t kStartStage = 2, kStartEnergyMax = 64, kStartStock = 4;

// Runs when wireless play is set up, so its frames are counted from zero whatever the
// vertical-blank callback had reached.
void ZeroCounters() {
  sequoia_frame_counter = 0;
  sequoia_frame_count8 = 0;
  sequoia_task_ticks = 0;
}

void Render(SequoiaDrawBuffer* b) {
  sequoia_draw_menu_text(b);
  sequoia_draw_text_layer(b);
  sequoia_draw_score_panel(b);
  sequoia_draw_sprites(b);
  sequoia_draw_scroll_layer(b);
  sequoia_link_draw_areas(b);
}

// Refreshes both pad words and works out the newly pressed bits. It runs late in the pass, so the
// tasks and the pause menu of a pass still see the words of the pass before.
void ReadPads() {
  sequoia_pad_words[0] = sequoia_pad_words[1] = 0;
  const PadBuffer* port0 = sequoia_pad_buffer(0);
  sequoia_pad_read(0, port0);
  sequoia_pad_read(16, sequoia_pad_buffer(1));
  // A nonzero status on port 0 empties player 2's word, so this has to come after both reads.
  if (port0->status != 0) sequoia_pad_words[1] = 0;
  for (int32_t p = 0; p < 2; ++p) {
    const uint32_t w = sequoia_pad_words[p];
    // Keeps the bits that are set now and were clear last time. With 0101 before and 0110 now, the
    // XOR gives 0011 and the AND leaves 0010: the held bit and the released bit both drop out.
    sequoia_pad_pressed[p] = w & (w ^ sequoia_pad_prev[p]);
    sequoia_pad_prev[p] = w;
  }
}

}  // namespace

void sequoia_play_setup() {
  sequoia_play_bytes[0] = 1;
  // No request of an earlier game sends the demo's craft off.
  sequoia_state_request = 0;
  sequoia_stage_pos = kSequoiaModule.net_start_stage_pos;
  sequoia_ground_pos = kSequoiaModule.net_start_ground_pos;
  sequoia_stage_timer = kStageTimerStart;
  sequoia_event_hold = sequoia_ground_hold = 0;
  sequoia_ground_divider = 1;
  sequoia_event_divider = 0;
  sequoia_scroll_mode = 0;
  std::memset(sequoia_scroll_bytes, 0, sizeof sequoia_scroll_bytes);
  sequoia_side_x = 0;
  sequoia_side_on = 0;
  sequoia_stage = kStartStage;
  sequoia_energy_max = kStartEnergyMax;
  // Cleared ahead of the player loop, so nothing the loop draws there is wiped.
  sequoia_text_clear_block(kTextBase + 6, 28, 7, 0);
  sequoia_section_flag = sequoia_event_flag = 0;
  sequoia_warning_state = 0;
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    sequoia_player_start_image(p, pl);
    sequoia_energy_gauge(p);
    pl.weapon = 0;
    pl.weapon_time = 0;
  }
  sequoia_special_stock = kStartStock;
  // Byte 0 keeps the 1 it got at the top; bytes 1 to 3 are zeroed.
  std::memset(sequoia_play_bytes + 1, 0, 3);
}

void sequoia_play_work_clear() {
  sequoia_obj_clear_all();
  std::memset(sequoia_rand_bytes, 0, sizeof sequoia_rand_bytes);
  sequoia_players_point();
}

void sequoia_display_change_redraw() {
  DebugPrint("sequoia: layout for orientation %d\n", int(GetScreenOrientation()));
  if (sequoia_ending_flag == 0) sequoia_score_heads_clear();
  // The heads, the top score and the credit bests are set aside around the status redraw and put
  // back after it, so the redraw leaves no change in them. The buffer holds 8 bytes of top score
  // and two players' 8 bytes of credit best, 24 in all. While the ending runs, the heads are not
  // cleared first and the stock marks are left out.
  sequoia_score_heads_save();
  uint8_t kept[24];
  std::memcpy(kept, sequoia_top_score, 8);
  std::memcpy(kept + 8, sequoia_credit_best, 16);
  sequoia_status_redraw();
  std::memcpy(sequoia_top_score, kept, 8);
  std::memcpy(sequoia_credit_best, kept + 8, 16);
  sequoia_top_score_show();
  sequoia_score_heads_restore();
  if (sequoia_ending_flag == 0) sequoia_stock_marks();
  sequoia_display_mode_set(1);
  sequoia_layout_rebuild();
}

void sequoia_frame_update() { sequoia_frame_loop(nullptr); }

void sequoia_frame_loop(void (*pass_start)()) {
  // A warning left on when the last loop was abandoned does not sound on into this one.
  if (sequoia_warning_loop == 1) sequoia_warning_loop = 0;
  for (;;) {
    if (pass_start != nullptr) pass_start();
    NetFrameStepPort();
    // Comes before the counting below, so if the wireless game is already on, its first pass ends
    // with the counters at 1.
    if (PollWirelessEntryResult() > 0) {
      DebugPrint("sequoia: wireless play set up\n");
      sequoia_play_setup();
      sequoia_play_work_clear();
      ZeroCounters();
    }
    // The vertical-blank callback leaves these counters alone in wireless play. Here they advance
    // once per pass, also while the game is paused.
    if (IsNetGame()) {
      ++sequoia_frame_counter;
      ++sequoia_frame_count8;
      ++sequoia_task_ticks;
    }
    if ((sequoia_game_options & kGameRuns) != 0) sequoia_task_sleep(0);
    else sequoia_pause_menu(sequoia_pad_words[0], sequoia_pad_words[1]);
    sequoia_draw_buffer_swap();
    // Taken after the swap and used to the end of the pass, so the layers built and the table
    // drawn belong to the same buffer.
    SequoiaDrawBuffer* b = sequoia_draw_current;
    if (sequoia_draw_enabled != 0) Render(b);
    // Copied after the layers are built: a position that moves from 100 to 101 in this pass is
    // drawn as 100 now and as 101 in the next.
    sequoia_side_x_shown = sequoia_side_x;
    sequoia_stage_pos_shown = sequoia_stage_pos;
    sequoia_ground_pos_shown = sequoia_ground_pos;
    SoundUpdate();
    ReadPads();
    if (GameResetRequest != 0 && sequoia_reset_enable == 1) {
      // Lowered before the call, because a reset that goes through jumps to the main routine and
      // does not come back here; the next pass would find the request still up.
      GameResetRequest = 0;
      sequoia_game_reset();
    }
    sequoia_weapon_button_check();
    kSequoiaModule.pad_step(sequoia_pad_words[0], sequoia_pad_words[1]);
    if (sequoia_entry_hold[0] == 0 && sequoia_entry_hold[1] == 0 && sequoia_stage_select_latch == 0) {
      sequoia_input_filter();
    }
    sequoia_orientation = GetScreenOrientation();
    gpu_put_disp_env(&b->disp);
    gpu_put_draw_env_240(&b->draw);
    gpu_draw_ot_x320(&b->table[kOrderingEntries - 1]);
    // Both 0 and 1 are changes, so the test is against -1. Setting it back makes the redraw run
    // once per change.
    if (sequoia_display_change != -1) {
      sequoia_display_change_redraw();
      sequoia_display_change = -1;
    }
    if (sequoia_warning_loop == 1 && SeIsEffectPlaying(kWarningEffect) == 0) sequoia_sound_request(kWarningSound);
  }
}
