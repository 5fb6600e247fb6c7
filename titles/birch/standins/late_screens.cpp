// Stand-in for the screens of BIRCH III: the ranking display keeps its
// place and length in the attract (it shows its own hall, not the table);
// the test-mode task ends; the name entry records the score and asks for
// no letters; the ending holds a picture, then the game over.
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"

namespace {

using namespace birch;

// The ranking display's states and timings without its table.
uint16_t g_rank_scroll;
uint8_t g_rank_wait;

}  // namespace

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

// The name entry: the score goes to the shell's records, no letters are
// asked for, and the slot goes on to its game-over picture.
void birch_slot_name() {
  const uint32_t p = cpu.a0;
  const int32_t index = int32_t(rd8(p + kPlSlot) % 3);
  RecordPlayerScore(index);
  wr8(p + kPlSlotStep, 0);
  wr8(p + kPlSlotState, rd8(p + kPlSlotState) + 2);
  wr8(p + kPlCount, 180);
  RecordPlayerProgress(index);
  if (rd8(BirchA5() + kGameCleared) != 0) birch_sys.finished_entries |= uint8_t(1u << index);
}

// The ending: its last stage's picture held a while, then the game over,
// which goes straight to the attract after a cleared game.
void birch_ending_dispatch() {
  const uint32_t a5 = BirchA5();
  const uint32_t timer = rd16(a5 + kFlowTimer);
  if (timer == 0) {
    birch_print_big(19);
    birch_sound(240);
  }
  wr16(a5 + kFlowTimer, timer + 1);
  if (timer + 1 < 240) return;
  birch_create(6, birch_game_over_task);
  birch_kill(3);
  birch_task_exit();
}
