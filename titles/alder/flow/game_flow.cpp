// The game flow from reset to the game start: the boot task, the attract
// cycle (title demonstration, introduction, scene 10, stage demonstration,
// ranking), the credit screen and the game start. Steps run on the attract
// flow record and hand over through timed continuations.
#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/flow/flow.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/board/alder_task.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/board/references.h"

namespace {

// Steps that run a number of frames: the begin step stores -n in the repeat
// counter and runs one frame, each frame step runs one and re-arms the next
// step, which goes back to the frame step until the counter reaches 0.
void StartRepeat(int32_t frames) { wr16(cpu.a6 + kRepeat, uint32_t(-frames)); }

// One frame of a demonstration, then the fade in.
void FrameAndFadeIn() {
  // The frame driver leaves cpu.a6 on a scene, player or list record, so the attract record is
  // selected again at the end. The callers arm their next step through a6 straight afterwards.
  alder_play_frame_driver();
  alder_palette_fade_in();
  alder_on_attract_record();
}

// Clear the play RAM, reset the object lists, fade out (which clears the
// text layer too).
void Rebuild() {
  alder_clear_play_ram();
  alder_object_lists_reset();
  alder_palette_fade_out();
}

// The single slot at +0x8014 keeps the stage demonstration's place while scene 9, 10, 11 or 12
// borrows kScene. It has to be restored before the next save: otherwise the introduction would
// save 9, and the setup would turn 9 + 1 into scene 1 in every cycle.
void SaveScene() { wr16(cpu.a5 + 0x8014, rd16(cpu.a5 + kScene)); }
void RestoreScene() { wr16(cpu.a5 + kScene, rd16(cpu.a5 + 0x8014)); }

// Start values of the players in the stage demonstration, by scene:
// {per-stage value, ship mode} of player 1, then of player 2.
constexpr uint8_t kDemoStartP1[8][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}};
// The row is the scene that alder_stage_demo_setup has just chosen and kept within 0 to 7, so
// eight rows are enough. In scene 7 player 1 gets {7, 3} and player 2 gets {7, 0}.
constexpr uint8_t kDemoStartP2[8][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 0}};

void alder_demo_frame();
void alder_demo_next();
void alder_intro_frame();
void alder_intro_next();
void alder_scene10_begin();
void alder_scene10_frame();
void alder_scene10_next();
void alder_scene10_again_frame();
void alder_scene10_last();
void alder_stage_demo_setup();
void alder_stage_demo_begin();
void alder_stage_demo_frame();
void alder_stage_demo_next();
void alder_ranking_scroll_arm();
void alder_ranking_scroll_step();
void alder_demo_begin();

}  // namespace

// ---- Boot -----------------------------------------------------------------------

void alder_boot_entry() { alder_boot_task(); }

// Runs once: it puts the start values in place, creates the attract task and then ends its own
// task.
void alder_boot_task() {
  wr8(cpu.a5 + 0x82e8, 12);
  alder_palette_fade_out();
  wr8(cpu.a5 + 0x83ec, 1);
  // While this byte is nonzero, alder_intro_begin chooses scene 12 rather than 11.
  wr8(cpu.a5 + 0x83eb, 1);
  wr8(cpu.a5 + 0x83ee, 1);
  for (uint32_t i = 0; i < 10; ++i) wr16(cpu.a5 + kGameState + 2 * i, 0);
  // The task creator takes its arguments in registers, the task's number in d0 and its entry in
  // a0.
  cpu.d0 = 32;
  cpu.a0 = Addr(reinterpret_cast<const void*>(&alder_attract_entry));
  alder_task_create();
  alder_task_end();
}

// ---- Attract task -------------------------------------------------------------

void alder_attract_entry() { alder_task_body(alder_attract_task); }

// Each pass of the loop looks for coins and start requests before it advances the cycle through
// alder_attract_step, then waits one frame. The loop has no exit of its own; the task is left by
// handing it to alder_credit_task.
void alder_attract_task() {
  alder_difficulty_load();
  alder_game_natives.stage_words[0] = alder_game_natives.stage_words[1] = 0;
  wr8(cpu.a5 + 0x7acb, 0);
  wr8(cpu.a5 + kAttractFlag, 1);
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  alder_game_natives.request_byte = 0;
  alder_clear_play_ram();
  // With the timer at 0 no step is pending, so the first alder_attract_step chooses what to show.
  wr16(cpu.a5 + kAttractFlow + kTimer, 0);
  alder_object_lists_reset();
  for (;;) {
    alder_draw_buckets_clear();
    // A partial credit interrupts whatever scene is running. Its armed step is dropped by zeroing
    // the timer, so once the wait ends without a credit, alder_attract_step makes a fresh choice
    // instead of resuming a scene whose objects were cleared.
    if (alder_partial_credit()) {
      alder_object_lists_reset();
      alder_clear_play_ram();
      wr16(cpu.a5 + kGameState, 2);
      alder_clear_text_layer();
      alder_sound_stop_music();
      wr16(cpu.a5 + 0x802e, 0);
      wr16(cpu.a5 + kAttractFlow + kTimer, 0);
      // The condition is polled once a frame. The wait inside the loop is what lets other tasks
      // run and the coin state change.
      while (alder_partial_credit()) {
        cpu.d0 = 83;
        alder_print_message();
        alder_wait_frames(1);
      }
    }
    if (rd8(cpu.a5 + kCredits) != 0) alder_credit_begin();
    if (rd8(cpu.a5 + kFreePlay) != 0) {
      if (wireless_entry_result > 0) {
        SetMenuBlock(-1, 0);
        alder_credit_begin();
      }
      // On success the mode stays 2 and the positive result is picked up by the test above on the
      // next pass. On failure the mode goes back to -1, or the attempt would be repeated every
      // frame.
      if (wireless_start_mode == 2) {
        BeginWirelessPlay(2);
        if (wireless_entry_result <= 0) wireless_start_mode = -1;
      } else if (wireless_start_mode != -1) {
        // The mode is left set on purpose for alder_game_start, which starts without a button
        // press when it is not -1.
        SetMenuBlock(-1, 0);
        alder_credit_begin();
      }
      const uint8_t now = rd8(cpu.a5 + kSystemInput), before = rd8(cpu.a5 + 0x01e2);
      // Only a press that was not there in the earlier sample counts: with now = 0x30 and before =
      // 0x10 the result is 0x20. A button held since before gives 0, while the second input byte
      // below is tested by level.
      const bool newly = ((now & ~before) & 0x30) != 0;
      if (newly || (rd8(cpu.a5 + 0x01e0) & 0x20) != 0) {
        // During a demonstration a press skips to the introduction. The borrowed scene is given
        // back first because alder_intro_begin saves kScene again, and a pass counter of 0 differs
        // from 3, so scene 10 will follow that introduction.
        if (alder_demo_flag) {
          alder_sound_stop_all();
          alder_clear_text_layer();
          wr16(cpu.a5 + 0x800e, 0);
          wr16(cpu.a5 + 0x800c, 0);
          wr16(cpu.a5 + kLayerShadow, 0x12ce);
          RestoreScene();
          alder_on_attract_record();
          alder_intro_begin();
        } else {
          PostScreenRequest(4);
        }
      }
    }
    alder_attract_step();
    alder_build_sprite_table();
    alder_debug_grid();
    alder_wait_frames(1);
  }
}

// Waits on the armed step and returns while one is pending. With nothing armed it opens with the
// ranking if alder_attract_restart asked for it, which happens after a game, and otherwise with a
// whole new cycle.
void alder_attract_step() {
  cpu.d0 = 58;
  alder_attract_message();
  alder_on_attract_record();
  alder_timer_wait();
  if (int16_t(rd16(cpu.a6 + kTimer)) > 0) return;
  alder_flow_sound(0xff00);
  alder_on_attract_record();
  if (rd8(cpu.a5 + 0x83ea) != 0) {
    // The request is used up here, so a later start from an empty timer begins with the title
    // demonstration.
    wr8(cpu.a5 + 0x83ea, 0);
    alder_ranking_begin();
  } else {
    alder_attract_cycle_begin();
  }
}

// d0 = the message; blinks with a 32-frame period, refreshed every 8 frames.
void alder_attract_message() {
  // State 1 belongs to the title demonstration and the ranking, which show no message.
  if (int16_t(rd16(cpu.a5 + kGameState)) == 1) return;
  const uint32_t counter = (rd16(cpu.a5 + 0x800e) + 1) & 0xffff;
  wr16(cpu.a5 + 0x800e, counter);
  if (counter & 7) return;
  uint32_t message = rd8(cpu.a5 + kFreePlay) != 0 ? 114 : (cpu.d0 & 0xff);
  // Adding 128 selects the erasing form of a message. Message 58 is drawn at counts 8 and 32 and
  // erased as 186 at counts 16 and 24.
  if (counter & 0x10) message += 128;
  cpu.d0 = message;
  alder_print_message();
}

// ---- The attract cycle -----------------------------------------------------------

void alder_attract_cycle_begin() {
  // Counts the passes left in the cycle. At 3 the introduction leads straight to the stage
  // demonstration; at 2 and 1 scene 10 is shown in between. After the third ranking
  // alder_attract_cycle_end finds 1 and comes back here.
  wr16(cpu.a5 + 0x800c, 3);
  alder_clear_play_ram();
  alder_object_lists_reset();
  wr16(cpu.a5 + kGameState, 1);
  wr16(cpu.a5 + 0x802e, 0);
  alder_clear_scroll1();
  alder_demo_begin();
}

namespace {

void alder_demo_begin() {
  OnGameRestart();
  alder_on_attract_record();
  // The counter is written through a6, so the attract record must be selected first. 2520 is
  // stored as 0xf628, and the frame run by this step is the first of the 2520.
  StartRepeat(2520);
  SaveScene();
  alder_demo_flag = 1;
  wr16(cpu.a5 + kScene, 9);
  alder_flow_sound(16);
  FrameAndFadeIn();
  alder_arm_1(alder_demo_next);
}

void alder_demo_frame() {
  alder_play_frame_driver();
  alder_on_attract_record();
  alder_arm_1(alder_demo_next);
}

// A nonzero cpu.result means that the repeat counter has not reached 0 yet. The other repeated
// scenes test it in the same way on entry, before a call can change it.
void alder_demo_next() {
  if (cpu.result != 0) return alder_demo_frame();
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  RestoreScene();
  alder_intro_begin();
}

}  // namespace

// Reached from the title demonstration, from the end of a ranking and from a start press in free
// play. All three must have kScene back at the stage demonstration's value, since it is saved
// again here.
void alder_intro_begin() {
  Rebuild();
  wr16(cpu.a5 + kGameState, 8);
  // Restarting the message counter delays the first message to the eighth frame. The word at
  // +0x802e is the ranking's scroll position, which would otherwise still be 232 after a ranking.
  wr16(cpu.a5 + 0x800e, 0);
  wr16(cpu.a5 + 0x802e, 0);
  OnGameRestart();
  alder_on_attract_record();
  StartRepeat(380);
  SaveScene();
  // With the flag at 0, a start press in free play posts a screen request instead of skipping the
  // scene.
  alder_demo_flag = 0;
  wr16(cpu.a5 + kScene, rd8(cpu.a5 + 0x83eb) == 0 ? 11 : 12);
  FrameAndFadeIn();
  alder_arm_1(alder_intro_next);
}

namespace {

void alder_intro_frame() {
  alder_play_frame_driver();
  alder_on_attract_record();
  alder_arm_1(alder_intro_next);
}

// The rebuild and state between the introduction and scene 10.
void Scene10Rebuild() {
  alder_clear_play_ram();
  alder_object_lists_reset();
  // Clearing the scene record as well lets scene 10 be set up afresh, which matters when it is
  // played twice in a row.
  alder_scene_record_clear();
  alder_palette_fade_out();
  wr16(cpu.a5 + kGameState, 2);
  wr16(cpu.a5 + 0x800e, 0);
  wr16(cpu.a5 + 0x802e, 0);
}

void alder_intro_next() {
  if (cpu.result != 0) return alder_intro_frame();
  RestoreScene();
  alder_flow_sound(0xff02);
  // True for the first pass of a cycle, and also after a game: alder_game_over_begin stores 4 and
  // the ranking that follows lowers it to 3.
  if (rd16(cpu.a5 + 0x800c) == 3) return alder_stage_demo_prepare();
  wr16(cpu.a5 + 0x8010, 0);
  Scene10Rebuild();
  alder_scene10_begin();
}

void alder_scene10_begin() {
  alder_on_attract_record();
  StartRepeat(1200);
  SaveScene();
  alder_demo_flag = 1;
  wr16(cpu.a5 + kScene, 10);
  FrameAndFadeIn();
  alder_arm_1(alder_scene10_next);
}

void alder_scene10_frame() {
  alder_play_frame_driver();
  alder_on_attract_record();
  alder_arm_1(alder_scene10_next);
}

// Plays scene 10 a second time, with +0x8010 now 1 instead of 0. The scene is not saved again,
// because kScene holds 10 here and would overwrite the stage demonstration's place.
void alder_scene10_next() {
  if (cpu.result != 0) return alder_scene10_frame();
  alder_flow_sound(0xff00);
  wr16(cpu.a5 + 0x8010, rd16(cpu.a5 + 0x8010) + 1);
  Scene10Rebuild();
  alder_on_attract_record();
  StartRepeat(1200);
  wr16(cpu.a5 + kScene, 10);
  FrameAndFadeIn();
  alder_arm_1(alder_scene10_last);
}

void alder_scene10_again_frame() {
  alder_play_frame_driver();
  alder_on_attract_record();
  alder_arm_1(alder_scene10_last);
}

void alder_scene10_last() {
  if (cpu.result != 0) return alder_scene10_again_frame();
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  RestoreScene();
  alder_flow_sound(0xff00);
  alder_stage_demo_prepare();
}

}  // namespace

void alder_stage_demo_prepare() {
  Rebuild();
  wr8(cpu.a5 + 0x82ee, 1);
  alder_stage_demo_setup();
}

namespace {

void alder_stage_demo_setup() {
  wr16(cpu.a5 + kGameState, 2);
  wr16(cpu.a5 + 0x00a2, 8);
  // Steps to the next stage and wraps within 1 to 7: 3 becomes 4, and 7 becomes 8 and then 1. The
  // new value is not restored afterwards, so the next cycle goes on from it.
  uint32_t scene = (rd16(cpu.a5 + kScene) + 1) & 0xffff;
  if (scene > 7) scene = 1;
  wr16(cpu.a5 + kScene, scene);
  alder_demo_flag = 1;
  alder_item_chain_reset();
  wr16(cpu.a5 + 0x0750, 0);
  wr16(cpu.a5 + 0x0d20, 0);
  wr8(cpu.a5 + 0xa217, 0);
  // Both players get 14, the value a started player has in a real game. Each player 2 address used
  // below lies 0x5d0 above its player 1 counterpart, for example 0x0d42 and 0x0772.
  wr8(cpu.a5 + kPlayer1, 14);
  wr8(cpu.a5 + kPlayer2, 14);
  wr8(cpu.a5 + 0x0722, 0);
  wr8(cpu.a5 + 0x0cf2, 1);
  wr8(cpu.a5 + 0x0772, kDemoStartP1[scene][0]);
  wr8(cpu.a5 + 0x0958, kDemoStartP1[scene][1]);
  wr8(cpu.a5 + 0x0d42, kDemoStartP2[scene][0]);
  wr8(cpu.a5 + 0x0f28, kDemoStartP2[scene][1]);
  alder_stage_demo_begin();
}

void alder_stage_demo_begin() {
  alder_on_attract_record();
  StartRepeat(900);
  FrameAndFadeIn();
  alder_arm_1(alder_stage_demo_next);
}

void alder_stage_demo_frame() {
  alder_play_frame_driver();
  alder_on_attract_record();
  alder_arm_1(alder_stage_demo_next);
}

void alder_stage_demo_next() {
  if (cpu.result != 0) return alder_stage_demo_frame();
  // No scene is restored here, since this demonstration keeps the scene it advanced to.
  alder_flow_sound(0xff00);
  alder_ranking_begin();
}

}  // namespace

void alder_ranking_begin() {
  Rebuild();
  std::memcpy(WorkRam68k + kWorkRamPalette + 512, alder_fade_shadow, sizeof alder_fade_shadow);
  wr16(cpu.a5 + kGameState, 1);
  alder_flow_sound(21);
  alder_draw_ranking();
  alder_palette_fade_in();
  alder_on_attract_record();
  // The next step is stored directly and given a longer delay than alder_arm_1 sets, so the table
  // stands still before it scrolls.
  alder_timer_next = alder_ranking_scroll_arm;
  alder_timer_set_120();
}

namespace {

void alder_ranking_scroll_arm() { alder_ranking_scroll_step(); }

// Moves the ranking by 2 per step and arms itself until the position is exactly 232, which takes
// 116 steps from 0. The test is for equality, so an odd start value would never meet it.
void alder_ranking_scroll_step() {
  const uint32_t y = (rd16(cpu.a5 + 0x802e) + 2) & 0xffff;
  wr16(cpu.a5 + 0x802e, y);
  alder_on_attract_record();
  if (y != 232) return alder_arm_1(alder_ranking_scroll_step);
  alder_timer_next = alder_attract_cycle_end;
  alder_timer_set_60();
}

}  // namespace

// Tests the count as it was before the decrement: 3 and 2 lead to another introduction, 1 to a new
// cycle. The counter is read after the play RAM is cleared and so must lie outside the cleared
// area.
void alder_attract_cycle_end() {
  alder_clear_play_ram();
  const uint32_t passes = rd16(cpu.a5 + 0x800c);
  wr16(cpu.a5 + 0x800c, passes - 1);
  alder_on_attract_record();
  if (passes == 1) alder_attract_cycle_begin();
  else alder_intro_begin();
}

// ---- Credit screen and game start -------------------------------------------------

void alder_credit_begin() {
  alder_clear_play_ram();
  alder_object_lists_reset();
  wr16(cpu.a5 + kGameState, 2);
  alder_clear_text_layer();
  alder_sound_stop_music();
  wr16(cpu.a5 + 0x802e, 0);
  // Drops the pending attract step, so that the first alder_credit_step finds no timer running and
  // arms alder_game_start.
  wr16(cpu.a5 + kAttractFlow + kTimer, 0);
  alder_continue_as(alder_credit_task);
}

void alder_credit_task() {
  alder_clear_play_ram();
  wr16(cpu.a5 + 0x82ca, 0x1c3);
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  alder_object_lists_reset();
  for (;;) {
    alder_draw_buckets_clear();
    wr16(cpu.a5 + kGameState, 2);
    alder_credit_step();
    alder_status_display();
    alder_build_sprite_table();
    alder_debug_grid();
    alder_wait_frames(1);
  }
}

// alder_game_start arms itself again through alder_credit_arm while no game starts, so the start
// buttons are examined continually.
void alder_credit_step() {
  alder_on_attract_record();
  alder_timer_wait();
  if (int16_t(rd16(cpu.a6 + kTimer)) <= 0) alder_credit_arm();
}

void alder_credit_arm() {
  alder_on_attract_record();
  alder_arm_1(alder_game_start);
}

namespace {

void CopyShellSettings() {
  wr8(cpu.a5 + 0x82e0, alder_shell_settings[1]);
  wr8(cpu.a5 + 0x82e2, alder_shell_settings[2]);
  wr8(cpu.a5 + 0x82da, alder_shell_settings[3]);
}

void RereadSettings() {
  alder_read_dips();
  alder_coinage_load();
  alder_difficulty_load();
  alder_lives_load();
}

// The coin counters of the bookkeeping area count the players started.
void CountPlayers(uint32_t players) {
  // Without the EEPROM there is nowhere to count, and the start goes ahead uncounted.
  if (!alder_eeprom_present) return;
  cpu.d0 = players;
  alder_eeprom_counter_add();
}

// The thresholds match the prices in alder_game_start. With +0x82e3 set, 0 or 1 credits give 83, 2
// or 3 give 85 and 4 or more give 82; otherwise the second player becomes affordable at 2 credits
// and 49 changes to 50.
uint32_t Prompt() {
  const uint32_t credits = rd8(cpu.a5 + kCredits);
  if (rd8(cpu.a5 + kFreePlay) != 0) return 50;
  if (rd8(cpu.a5 + 0x82e3) != 0) return credits < 2 ? 83 : credits < 4 ? 85 : 82;
  return credits < 2 ? 49 : 50;
}

void StartGame();

}  // namespace

void alder_game_start() {
  const uint32_t prompt = Prompt();
  // Fills the text layer with cell value 32 before the prompt is drawn. A column is 32 rows of 4
  // bytes, hence the step of 128: column 1, row 2 is at offset 136.
  for (uint32_t column = 0; column < 48; ++column)
    for (uint32_t row = 0; row < 32; ++row) wr32(WorkRamAddr(kWorkRamScroll1) + column * 128 + row * 4, 32);
  if (wireless_entry_result > 0) {
    // The result is used up so that the start happens once. Setting the mode to 2 further down
    // then takes the path that needs neither button nor credit, with both players marked as
    // started.
    wireless_entry_result = 0;
    CopyShellSettings();
    alder_free_sort_pending = 1;
    RereadSettings();
    wr8(cpu.a5 + kCredits, 0);
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayer2, 14);
    wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) | 3);
    wr16(cpu.a5 + 0x82ca, 0x1c3);
    wr16(cpu.a5 + 0x83f0, 0);
    alder_game_natives.frame_counters[0] = alder_game_natives.frame_counters[1] = 0;
    wr8(cpu.a5 + 0x82fe, 0);
    alder_clear_game_natives();
    wireless_start_mode = 2;
    alder_task_free_sort();
  }
  alder_continue_words[0] = alder_continue_words[1] = 0;
  alder_join_pending = 0;
  // These two modes start player 1 alone, again with the shell's settings copied in before the
  // settings are read.
  if (wireless_start_mode == 0 || wireless_start_mode == 6) {
    CopyShellSettings();
    RereadSettings();
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) | 1);
    if (IsUnlockableOn(5)) {
      wr8(cpu.a5 + kPlayer1 + 0x67, 0);
      wr8(cpu.a5 + kPlayer2 + 0x67, 0);
    }
  }
  if (wireless_start_mode != -1) {
    const uint32_t started = rd8(cpu.a5 + kPlayersStarted);
    wireless_start_mode = -1;
    // Adds the two player bits: 3 counts as two players and 1 as one. The mode is reset above, or
    // the next visit to the credit screen would start a game by itself.
    CountPlayers((started & 1) + (started >> 1 & 1));
    return StartGame();
  }
  cpu.d0 = prompt;
  alder_print_message();
  const uint32_t input = rd8(cpu.a5 + kSystemInput);
  const uint32_t credits = rd8(cpu.a5 + kCredits);
  const bool free_play = rd8(cpu.a5 + kFreePlay) != 0, two_credit = rd8(cpu.a5 + 0x82e3) != 0;
  // Tested first, so one player starts if both buttons are down. Too few credits leave everything
  // unchanged and wait for another frame; with 3 credits at a price of 2, 1 remains.
  if (input & 0x10) {
    if (!free_play) {
      const uint32_t cost = two_credit ? 2 : 1;
      if (credits < cost) return alder_credit_arm();
      wr8(cpu.a5 + kCredits, credits - cost);
    }
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) | 1);
    CountPlayers(1);
    return StartGame();
  }
  if (input & 0x20) {
    if (!free_play) {
      // Two players cost twice the single price, and the whole amount must be there before any of
      // it is taken.
      const uint32_t cost = two_credit ? 4 : 2;
      if (credits < cost) return alder_credit_arm();
      wr8(cpu.a5 + kCredits, credits - cost);
    }
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayer2, 14);
    wr8(cpu.a5 + kPlayersStarted, rd8(cpu.a5 + kPlayersStarted) | 3);
    CountPlayers(2);
    return StartGame();
  }
  alder_credit_arm();
}

namespace {

// The start sound is never muted: the attract flag is cleared for it.
void StartGame() {
  const uint8_t attract = rd8(cpu.a5 + kAttractFlag);
  wr8(cpu.a5 + kAttractFlag, 0);
  cpu.d1 = 33;
  cpu.d0 = 0;
  cpu.d2 = 0x1000;
  alder_sound_request();
  wr8(cpu.a5 + kAttractFlag, attract);
  wr8(cpu.a5 + 0x0722, 0);
  wr8(cpu.a5 + 0x0cf2, 1);
  // Each record names the other one by its short address, so code working on one player can find
  // the partner.
  wr16(cpu.a5 + kPlayer1 + 0x7a, alder_short_address(kPlayer2));
  wr16(cpu.a5 + kPlayer2 + 0x7a, alder_short_address(kPlayer1));
  alder_game_start_tail();
}

}  // namespace

void alder_game_start_tail() {
  if (alder_free_sort_pending) {
    alder_free_sort_pending = 0;
    alder_task_free_sort();
  }
  // The same number is passed to alder_task_kill at the end of the game, so the two must stay
  // equal.
  cpu.d0 = 0x60;
  cpu.a0 = Addr(reinterpret_cast<const void*>(&alder_player_task));
  alder_task_create();
  // State 3 is normal play. The play frame would go to the all-players-down path if it found a
  // state other than 3 or 6.
  wr16(cpu.a5 + kGameState, 3);
  alder_continue_as(alder_play_task);
}

void alder_attract_restart() {
  alder_clear_play_ram();
  alder_object_lists_reset();
  alder_game_natives.stage_byte = 0;
  // Makes the attract task open with the ranking.
  wr8(cpu.a5 + 0x83ea, 1);
  wr8(cpu.a5 + kCredits, 0);
  // A game start only ORs bits into this byte, so a player of the last game would still count as
  // started if it were not cleared.
  wr8(cpu.a5 + kPlayersStarted, 0);
  alder_continue_as(alder_attract_task);
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(alder_demo_next);
// A step handed to alder_arm_1 or alder_timer_next is listed here. The frame steps are called
// directly and need no entry.
ALDER_ROUTINE(alder_intro_next);
ALDER_ROUTINE(alder_scene10_next);
ALDER_ROUTINE(alder_scene10_last);
ALDER_ROUTINE(alder_stage_demo_next);
ALDER_ROUTINE(alder_ranking_scroll_arm);
ALDER_ROUTINE(alder_ranking_scroll_step);
ALDER_ROUTINE(alder_attract_cycle_end);
ALDER_ROUTINE(alder_game_start);
