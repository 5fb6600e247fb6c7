// The round change (fade out, back to the round start) and the stage clear:
// the extra scene after the third stage, the bonus tally, the players
// revealed and their totals counted in, then the next stage or the ending.
// Both run in the game task, some steps sleeping in it.
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;

uint32_t Sub() { return rd16(cpu.a5 + kFlowSubState); }
uint32_t Step() { return rd16(cpu.a5 + kFlowStep); }
void SetSub(uint32_t v) { wr16(cpu.a5 + kFlowSubState, v); }
void SetStep(uint32_t v) { wr16(cpu.a5 + kFlowStep, v); }
uint32_t Timer() { return rd16(cpu.a5 + kFlowTimer); }
void SetTimer(uint32_t v) { wr16(cpu.a5 + kFlowTimer, v); }

void SuspendPanels() {
  cpu.d0 = 3 * 16;
  birch_task_suspend();
}

void StartFade(uint32_t param) {
  wr8(cpu.a5 + kFadeBusy, 1);
  birch_create(13, birch_routine_task_15, param);
}

bool Fading() { return rd8(cpu.a5 + kFadeBusy) != 0; }

void ClearAll() {
  birch_clear_sprite_lists();
  birch_clear_scroll1_map();
  birch_clear_scroll2();
  birch_clear_scroll3();
}

// Columns 8-55 of the rows given, to the text layer's blank.
void ClearRows(uint32_t first, uint32_t last) {
  const uint32_t map = BirchImageAddr(kScroll1Map);
  for (uint32_t c = 8; c <= 55; ++c)
    for (uint32_t r = first; r <= last; ++r) {
      wr16(map + c * kColumn + r * kRow, kBlank1);
      wr16(map + c * kColumn + r * kRow + 2, 0);
    }
}

bool PlayerInPlay(uint32_t n) { return (rd8(cpu.a5 + kPlayers + n * kPlayerBytes) & 1) != 0; }

void SpawnSceneObjects() {
  for (uint32_t variant = 8; variant >= 1; --variant) {
    birch_obj_alloc_a();
    if (cpu.d0 != 0) return;
    wr8(cpu.a1 + kObjActive, 3);
    wr8(cpu.a1 + kObjType, 17);
    wr8(cpu.a1 + kObjVariant, variant);
  }
}

void TallyStart() {
  wr8(cpu.a5 + kTallyRunning, 2);
  for (uint32_t n = 0; n < 3; ++n) wr32(cpu.a5 + kStageTotals + 4 * n, 0);
  birch_sys.tally_players = birch_sys.top_players = birch_sys.top_blink = 0;
  birch_sys.record_blink = birch_sys.new_record = 0;
  birch_fade_keep_text();
  ClearRows(10, 23);
  birch_game_reinit();
  for (uint32_t n = 0; n < 3; ++n)
    if (PlayerInPlay(n)) birch_sys.tally_players |= uint8_t(1u << n);
  SetStep(2);
}

void TakeClearTime() { wr32(cpu.a5 + kClearTime, rd32(cpu.a5 + kFrameCounterB)); }


// ---- Sub-state 0: the extra scene -----------------------------------------------------

void SceneStep0() {
  if (rd8(cpu.a5 + kStage) != 2) {
    SetSub(2);
    birch_sound(11);
    TakeClearTime();
    TallyStart();
    return;
  }
  TakeClearTime();
  wr8(cpu.a5 + kRound, 4);
  birch_fade_keep_text();
  ClearRows(8, 29);
  birch_game_reinit2();
  birch_sleep(1);
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  SpawnSceneObjects();
  wr16(cpu.a5 + kLayerControlCopy, rd16(cpu.a5 + kLayerControlCopy) | 0x12);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  StartFade(36);
  SetStep(2);
}

void SceneStep2() {
  if (!Fading()) {
    SetStep(4);
    birch_sound(12);
  }
  birch_clear_scene_passes();
}

void SceneStep4() {
  birch_all_players_flag();
  if (cpu.d0 == 0) {
    SetStep(6);
    SetTimer(180);
  }
  birch_clear_scene_passes();
}

void SceneStep6() {
  SetTimer(Timer() - 1);
  if (Timer() != 0) {
    birch_clear_scene_passes();
    return;
  }
  SetSub(2);
  SetStep(0);
  wr8(cpu.a5 + kRound, 5);
  birch_sound(11);
  TallyStart();
}

// ---- Sub-state 2: the tally ----------------------------------------------------------------

void TallyStep0() {
  TakeClearTime();
  TallyStart();
}

void TallyStep2() { birch_tally_run(); }

void TallyStep4() {
  birch_pad_dir_edge();
  const bool pressed = cpu.d0 != 0;
  if (!pressed) {
    SetTimer(Timer() - 1);
    if (Timer() != 0) {
      birch_tally_blink_top();
      return;
    }
  }
  SetSub(4);
  SetStep(0);
  wr8(cpu.a5 + kFrameCounter, 0);
  birch_sys.top_blink = birch_sys.record_blink = 0;
  birch_tally_blink_top();
  birch_tally_best_time_plain();
}

// ---- Sub-state 4: the players revealed and their totals counted in ---------------------

void SettleStep0() {
  ClearRows(10, 23);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  wr8(cpu.a5 + kFadeBusy, 1);
  birch_gauge_frame();
  birch_palette_full();
  SetStep(2);
}

void SettleStep2() {
  birch_tally_reveal();
  SetStep(4);
  birch_tally_levels_show();
  birch_clear_passes();
}

void SettleStep4() {
  if ((rd8(cpu.a5 + kGameFrameCounter) & 7) == 0) {
    birch_tally_transfer();
    bool all_zero = true;
    for (uint32_t n = 0; n < 3; ++n) all_zero = all_zero && rd32(cpu.a5 + kStageTotals + 4 * n) == 0;
    if (all_zero) {
      SetStep(6);
      SetTimer(180);
      birch_gauge_step_all();
      birch_clear_passes();
      return;
    }
    birch_sound(89);
  }
  birch_gauge_step_all();
  birch_clear_passes();
}

void SettleStep6() {
  SetTimer(Timer() - 1);
  if (Timer() == 0) {
    SuspendPanels();
    StartFade(2);
    SetStep(8);
  } else {
    birch_tally_levels_show();
    birch_gauge_step_all();
  }
  birch_clear_passes();
}

void SettleStep8() {
  if (Fading()) {
    birch_clear_passes();
    return;
  }
  const uint32_t a5 = cpu.a5;
  // The last round's exit flag goes with the tally's: left set, the next
  // stage's players would wait at their entry for a round end that has
  // already been.
  wr8(a5 + kRoundEnded, 0);
  if (rd8(a5 + kStage) != 6) {
    birch_sound(240);
    wr16(a5 + kFlowState, 6);
    SetSub(0);
    SetStep(0);
    SetTimer(0);
    wr8(a5 + kTallyRunning, 0);
    wr8(a5 + kRecordedInput, 0);
    wr8(a5 + kRound, 0);
    wr8(a5 + kStage, (rd8(a5 + kStage) + 1) & 7);
    PostScreenRequest11();
    ClearAll();
    return;
  }
  wr16(a5 + kFlowState, 18);
  wr8(a5 + kGameCleared, 1);
  wr8(a5 + kRecordedInput, 0);
  SetSub(0);
  for (uint32_t i = 0; i < 3; ++i) wr32(a5 + kFlowWord3 + 4 * i, 0);
  wr8(a5 + kTallyRunning, 0);
  wr8(a5 + kStage, 0);
  wr8(a5 + kRound, 0);
  ClearAll();
}

const Routine kScene[4] = {SceneStep0, SceneStep2, SceneStep4, SceneStep6};
const Routine kTally[3] = {TallyStep0, TallyStep2, TallyStep4};
const Routine kSettle[5] = {SettleStep0, SettleStep2, SettleStep4, SettleStep6, SettleStep8};

struct Steps {
  const Routine* steps;
  uint32_t count;
};
const Steps kSubStates[3] = {{kScene, 4}, {kTally, 3}, {kSettle, 5}};

}  // namespace

void birch_next_round() {
  cpu.a5 = BirchA5();
  birch_sound(240);
  SuspendPanels();
  StartFade(2);
  while (Fading()) birch_sleep(2);
  wr16(cpu.a5 + kFlowState, 8);
  SetSub(0);
  SetStep(0);
  SetTimer(0);
  wr8(cpu.a5 + kRoundEnded, 0);
  // A boss that won a round before the stage's last set the round-won byte
  // beside it: left set, the next round's players would walk off at once,
  // their pads unread.
  wr8(cpu.a5 + kTallyRunning, 0);
  ClearAll();
}

void birch_stage_clear() {
  cpu.a5 = BirchA5();
  const uint32_t sub = Sub() / 2, step = Step() / 2;
  if (sub >= 3 || step >= kSubStates[sub].count) return;
  kSubStates[sub].steps[step]();
}

void birch_clear_passes() {
  birch_players_update();
  birch_obj_pass_attached();
  birch_obj_pass_attached2();
  birch_obj_table_build();
}

void birch_clear_scene_passes() {
  birch_players_update();
  birch_obj_pass_attached();
  birch_obj_pass_attached2();
  birch_obj_pass_a();
  birch_obj_table_build();
}
