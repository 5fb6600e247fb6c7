// Stand-in for the game flow and the screens that come with it: the game
// task, the demo plays and the ranking display keep their places and their
// lengths in the attract (the demo plays show their stage's background, the
// ranking its own); the test-mode task ends; the credit and score displays
// draw nothing; the hint task waits to be killed.
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"

namespace {

using namespace birch;

// Demo plays: the stage of each of the three (stage, round 0).
constexpr uint8_t kDemoStages[3] = {0, 1, 2};

void Kill(std::initializer_list<int> slots) {
  for (int s : slots) birch_kill(s);
}

// The demo's stage shown while the recorded play would run.
void DemoStage(uint32_t n) {
  wr8(cpu.a5 + kStage, kDemoStages[n]);
  wr8(cpu.a5 + kRound, 0);
  birch_load_stage_palettes();
  birch_scroll_regs_set();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | kLayersAll);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  wr8(cpu.a5 + kFadeBusy, 1);
  birch_create(13, birch_routine_task_15, 0);
}

// The end of a demo play as the game's: fade out, the slots killed, the
// screen cleared, the next demo and state.
void DemoEnd(uint8_t& count, std::initializer_list<int> slots) {
  birch_fade_and_wait(2);
  wr8(cpu.a5 + kRecordedInput, 0);
  birch_clear_actors();
  Kill(slots);
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) & ~0x3Fu);
  birch_sys.shown_table = BirchImageAddr(kObjectTable1);
  birch_sleep(4);
  birch_clear_sprite_lists();
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
  count = count >= 2 ? 0 : uint8_t(count + 1);
  wr16(cpu.a5 + kAttractState, rd16(cpu.a5 + kAttractState) + 2);
  wr16(cpu.a5 + kAttractStep, 0);
  birch_sound(240);
}

// The ranking display's states and timings without its table.
uint16_t g_rank_scroll;
uint8_t g_rank_wait;

}  // namespace

void birch_game_task() {
  cpu.a5 = BirchA5();
  // The start screen stays up a while; then the game is over.
  birch_sleep(255);
  birch_sleep(255);
  birch_sound(240);
  birch_fade_out();
  birch_kill(14);
  wr8(cpu.a5 + kGameKind, 0);
  wr8(cpu.a5 + kGameRunning, 0);
  wr8(cpu.a5 + kShowRanking, 1);
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | kLayersAll);
  OnGameRestart();
  birch_kill(9);
  birch_create(0, birch_attract_task);
  birch_create(9, birch_credit_task);
  birch_task_exit();
}

void birch_demo_play() {
  const uint32_t n = birch_sys.demo_count_a % 3;
  birch_sys.demo_kind = 0;
  DemoStage(n);
  for (int i = 0; i < 5; ++i) birch_sleep(255);
  DemoEnd(birch_sys.demo_count_a, {1, 2, 3, 14, 12, 11});
}

void birch_demo_play_guided() {
  const uint32_t n = birch_sys.demo_count_b % 3;
  birch_sys.demo_kind = 1;
  DemoStage(n);
  birch_create(11, birch_routine_task_41, 2);
  for (int i = 0; i < 9; ++i) birch_sleep(60);
  DemoEnd(birch_sys.demo_count_b, {1, 2, 3, 14, 12, 11});
}

void birch_rank_show() {
  switch (rd16(cpu.a5 + kAttractStep)) {
    case 0:
      birch_clear_scroll1();
      wr16(cpu.a5 + kAttractStep, 2);
      wr8(cpu.a5 + kStage, 11);
      wr8(cpu.a5 + kRound, 0);
      birch_load_stage_palettes();
      birch_scroll_regs_set();
      birch_scroll2_build_start();
      birch_scroll3_build_start();
      wr8(cpu.a5 + kStage, 0);
      g_rank_wait = 180;
      birch_print(38);
      wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | kLayersAll);
      birch_sys.shown_table = BirchImageAddr(kObjectTable0);
      birch_fade_and_wait(0);
      birch_sound(28);
      break;
    case 2:
      if (--g_rank_wait != 0) break;
      wr16(cpu.a5 + kAttractStep, 4);
      g_rank_scroll = 0;
      break;
    case 4:
      if (g_rank_scroll == 1008) {
        wr16(cpu.a5 + kAttractStep, 6);
        g_rank_wait = 60;
        break;
      }
      g_rank_scroll = uint16_t(g_rank_scroll + 4);
      wr16(cpu.a5 + kScroll1Y, g_rank_scroll);
      break;
    default:
      if (--g_rank_wait != 0) break;
      birch_sound(240);
      birch_fade_and_wait(2);
      wr8(cpu.a5 + kRecordedInput, 0);
      wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) & ~0x3Fu);
      birch_sys.shown_table = BirchImageAddr(kObjectTable1);
      birch_sleep(4);
      birch_clear_sprite_lists();
      birch_clear_scroll1_map();
      birch_clear_scroll2();
      birch_clear_scroll3();
      wr16(cpu.a5 + kAttractStep, 0);
      wr16(cpu.a5 + kAttractState, 2);
      wr16(cpu.a5 + kLayerControlCopy, (rd16(cpu.a5 + kLayerControlCopy) & 0x3F) | 0x12C0);
      wr16(cpu.a5 + kScroll1Y, 0);
      g_rank_scroll = 0;
      birch_sys.attract_round = birch_sys.attract_round == 2 ? 0 : uint8_t(birch_sys.attract_round + 1);
      break;
  }
}

void birch_test_task() { birch_task_exit(); }

void birch_credit_show() {}
void birch_score_command_7() {}
void birch_score_command_8() {}
void birch_score_command_9() {}
void birch_clear_play_state() {}
void birch_credit_start_check() {}
void birch_clock_display_step() {}
void birch_go_sign_step() {}

void birch_hint_task() {
  for (;;) birch_sleep(1);
}
