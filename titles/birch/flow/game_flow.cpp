// The game flow: the game task in slot 2 runs one state routine a frame from
// the start of a game (or of a demo play) to its ending; the round counter
// that closes a round; and the credit check by which waiting players start
// a game in the two-player layout.
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

uint8_t birch_boss_defeated;
uint8_t birch_play_mode;

namespace {

using namespace birch;

void SetState(uint32_t state) { wr16(cpu.a5 + kFlowState, state); }

void birch_flow_boot() {
  birch_clear_times_init();
  if (rd8(cpu.a5 + kGameKind) != 0) {
    SetState(2);
    birch_sound(240);
    return;
  }
  birch_sound(240);
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | kLayersAll);
  wr16(cpu.a5 + kVideoControlCopy, 0x003E);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  SetState(8);
  birch_stage_start();
}

void birch_flow_wait_start() {
  if (IsCheckpointResumePending() == 0) {
    birch_flow_substate_dispatch();
    return;
  }
  SetState(4);
  wr8(cpu.a5 + kPlayerCount, 1);
  birch_sys.demo_characters[0] = 0;
  birch_sys.demo_characters[1] = birch_sys.demo_characters[2] = 0xFF;
  for (uint32_t p = 0; p < 4; ++p) birch_palette_clear_page(p);
  wr8(cpu.a5 + kGameKind, 1);
  birch_kill(9);
}

void birch_flow_stage_start() {
  SetState(6);
  birch_stage_start();
}

void birch_flow_stage_intro() { birch_flow_stage_entry(); }

void birch_flow_round_start() {
  SetState(10);
  birch_create(3, birch_panel_task);
  birch_load_stage_palettes();
  birch_create(13, birch_routine_task_15, 0);
  birch_sleep(1);
  birch_game_init();
  if (birch_task_slot(3).state == kBirchTaskSuspended) {
    cpu.d0 = 3 * 16;
    cpu.d1 = 1;
    birch_task_wake();
  }
  if (rd8(cpu.a5 + kGameKind) == 0 && birch_sys.demo_kind == 0) birch_create(14, birch_routine_task_10, 0);
}

void birch_flow_enter_play() { SetState(12); }

void birch_flow_play() {
  birch_stage_event_step();
  birch_game_frame_step();
  birch_hit_pass();
  birch_obj_table_build();
  wr16(cpu.a5 + kScroll2Y, rd16(cpu.a5 + kCameraY));
  if (rd8(cpu.a5 + kScrollPending) != 0) {
    wr8(cpu.a5 + kScrollPending, 0);
    wr16(cpu.a5 + kCameraY, rd16(cpu.a5 + kScrollPendingY));
  }
}

void birch_flow_next_round() { birch_next_round(); }
void birch_flow_stage_clear() { birch_stage_clear(); }
void birch_flow_ending() { birch_ending_dispatch(); }

const Routine BirchFlowTable[10] = {
    birch_flow_boot,        birch_flow_wait_start, birch_flow_stage_start, birch_flow_stage_intro,
    birch_flow_round_start, birch_flow_enter_play, birch_flow_play,        birch_flow_next_round,
    birch_flow_stage_clear, birch_flow_ending,
};

// A new press of an attack button by player p (input bits 0x30).
bool NewAttack(uint32_t p) {
  const uint32_t at = cpu.a5 + kPlayerInputs + 2 * p;
  return (rd8(at) & ~rd8(at + 1) & 0x30) != 0;
}

void Start(uint32_t players_in, uint32_t count) {
  wr8(cpu.a5 + kPlayersIn, players_in);
  wr8(cpu.a5 + kPlayerCount, count);
  birch_game_start();
}

}  // namespace

void birch_game_task() {
  cpu.a5 = BirchA5();
  wr16(cpu.a5 + kFlowState, 0);
  wr16(cpu.a5 + kFlowSubState, 0);
  wr16(cpu.a5 + kFlowWord3, 0);
  wr8(cpu.a5 + kFlowCleared, 0);
  wr16(cpu.a5 + kFrameCounter, 0);
  for (;;) {
    birch_sleep(1);
    cpu.a5 = BirchA5();
    wr8(cpu.a5 + kGameFrameCounter, rd8(cpu.a5 + kGameFrameCounter) + 1);
    birch_flow_dispatch();
  }
}

void birch_flow_dispatch() {
  cpu.a5 = BirchA5();
  const uint32_t index = rd16(cpu.a5 + kFlowState) / 2;
  // Only the game's own routines write the state; anything else names none.
  if (index < 10) BirchFlowTable[index]();
}

void birch_round_end() {
  const uint32_t a5 = BirchA5();
  const uint32_t round = (rd8(a5 + kRound) + 1) & 0xFF;
  wr8(a5 + kRound, round);
  const uint32_t stage = rd8(a5 + kStage) & 7;
  wr16(a5 + kFlowState, int8_t(round) >= int8_t(kStageRounds[stage]) ? 16 : 14);
  wr16(a5 + kFlowSubState, 0);
  wr16(a5 + kFlowStep, 0);
}

void birch_credit_start_check() {
  cpu.a5 = BirchA5();
  birch_pad_edge_masked();
  // A new press of an attack button serves as the player's start.
  const bool p1 = (cpu.d0 & 1) != 0 || NewAttack(0);
  const bool p2 = (cpu.d0 & 2) != 0 || NewAttack(1);
  if (!p1 && !p2) return;
  wr8(cpu.a5 + kPlayersIn, 0);
  wr8(cpu.a5 + kPlayerCount, 0);
  const uint32_t credits = rd8(cpu.a5 + kCredits);
  const uint32_t cost = rd8(cpu.a5 + kDoubleCost) != 0 ? 2 : 1;
  if (credits >= 2 * cost && p2) {
    wr8(cpu.a5 + kCredits, credits - 2 * cost);
    return Start(3, 2);
  }
  if (credits < cost) return;
  if (!p1) return;
  wr8(cpu.a5 + kCredits, credits - cost);
  Start(1, 1);
}
