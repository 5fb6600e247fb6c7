// ALDER's scene sequencer: once a frame it runs the scene's scheduled
// events and the scene record (work RAM kSceneRecord): the start-up of a
// stage, the ending or an attract scene (layers, scroll and palettes set up,
// a short countdown, the stage title), then each frame the handler of the
// scene word's scene.
#include "titles/alder/neighbours.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/flow/scene_events.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/text/texts.h"

uint8_t alder_scene_event_hold;
uint8_t alder_title_event_go;
uint8_t alder_boss_music_state;
uint16_t alder_scene_flag;

const uint16_t alder_stage_banner_table[3][9] = {
    {0x0000, 0x0001, 0x0201, 0x0401, 0x0601, 0x0801, 0x0a02, 0x0d02, 0x2802},
    {0x0000, 0x2c01, 0x2e01, 0x3001, 0x3201, 0x3401, 0x3602, 0x3902, 0x2802},
    {0x0000, 0x5401, 0x5601, 0x5801, 0x5a01, 0x5c01, 0x5e02, 0x6102, 0x2802},
};

// Scenes 13-17 are never selected; they run stage 1 as the program's table has it.
const Routine alder_scene_table[kSceneTableEntries] = {
    alder_scene_none,      alder_stage1_step, alder_stage2_step, alder_stage3_step, alder_stage4_step,
    alder_stage5_step,     alder_stage6_step, alder_stage7_step, alder_ending_step, alder_intro_step,
    alder_demo_intro_step, alder_title0_step, alder_title_step,  alder_stage1_step, alder_stage1_step,
    alder_stage1_step,     alder_stage1_step, alder_stage1_step,
};

namespace {

constexpr uint32_t kLayersOn = 0x000e;  // scroll layers 1-3
constexpr uint32_t kLayerBits = 0x003f;

uint32_t Scene() { return rd16(cpu.a5 + kScene); }
uint32_t Field(uint32_t f) { return cpu.a6 + f; }
void SetLayers(uint32_t bits) { wr16(cpu.a5 + kLayerShadow, rd16(cpu.a5 + kLayerShadow) | bits); }

// The scroll's column and row indices, page words and last low bytes.
void ResetStreaming() {
  for (uint8_t& i : alder_scroll_index) i = 0;
  for (uint16_t& p : alder_scroll_page) p = 0;
  for (uint8_t& p : alder_scroll_prev) p = 0xff;
}

void ResetDirections() {
  wr8(Field(kSceneDir2), 1);
  wr8(Field(kSceneDir3), 1);
  wr8(Field(kScenePrevDir2), 0);
  wr8(Field(kScenePrevDir3), 0);
}

void FillRowScroll(uint32_t value) {
  cpu.d0 = value;
  alder_row_scroll_fill();
}

// Stage 2's start: the water line's object with its group, and the wave.
void Stage2Start() {
  if (Scene() != 2) return;
  if (alder_take_a(51, 2)) alder_spawn_a48_group();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_wave_step();
}

const Routine kStartSteps[3] = {alder_scene_init, alder_scene_start_wait, alder_scene_start_countdown};
const Routine kStates[2] = {alder_scene_start_step, alder_scene_dispatch};

}  // namespace

uint32_t alder_scene_row(uint32_t entries) {
  const uint32_t scene = Scene();
  return scene < entries ? scene : 0;
}

uint32_t alder_text_set() {
  const uint32_t set = rd8(cpu.a5 + kTextSet);
  return set == 0 ? 0 : set == 3 ? 2 : 1;
}

bool alder_take_a(uint32_t kind, uint32_t sub_kind, uint32_t active) {
  alder_obj_alloc_a();
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  return true;
}

void alder_place_a4(uint32_t x, uint32_t y) {
  wr16(cpu.a4 + kObjXInt, x);
  wr16(cpu.a4 + kObjYInt, y);
}

// ---- The frame -------------------------------------------------------------------------

void alder_scene_update() {
  if (alder_game_frozen) return alder_scene_frozen_stub();
  alder_scene_events();
  cpu.a6 = cpu.a5 + kSceneRecord;
  const uint32_t state = rd8(Field(kSceneState)) >> 1;
  if (state < 2) kStates[state]();
}

void alder_scene_start_step() {
  const uint32_t step = rd8(Field(kSceneSubState)) >> 1;
  if (step < 3) kStartSteps[step]();
}

void alder_scene_dispatch() {
  alder_scene_select_debug();
  cpu.a6 = cpu.a5 + kSceneRecord;
  const uint32_t scene = Scene();
  alder_scene_table[scene < kSceneTableEntries ? scene : 0]();
}

void alder_scene_none() {}

// ---- Start-up -------------------------------------------------------------------------

void alder_scene_init() {
  wr16(cpu.a5 + kLayerShadow, rd16(cpu.a5 + kLayerShadow) & ~kLayerBits);
  alder_scene_event_hold = 0;
  alder_boss_music_state = 0;
  wr8(cpu.a5 + kFreezeRequest, 0);
  ResetStreaming();
  for (uint32_t d : {kDeltaX2, kDeltaY2, kDeltaX3, kDeltaY3}) wr32(cpu.a5 + d, 0);
  wr32(Field(kSceneFollowX), 0);
  wr32(Field(kSceneUnused64), 0);
  alder_title_event_go = 0;
  alder_scene_flag = 0;
  alder_scroll_frozen = 1;
  wr8(Field(kSceneCountdown), 1);
  wr8(Field(kSceneSubState), 2);
  ResetDirections();
  if (Scene() == 2) {
    wr16(cpu.a5 + kRowScrollStart, 0);
    wr16(Field(kSceneWavePhase), 0);
    wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) | 1);
    alder_scene_status_redraw();
    cpu.a6 = cpu.a5 + kSceneRecord;
    alder_scroll_load_speeds();
    alder_scroll_redraw_all();
    FillRowScroll(10);
    return;
  }
  FillRowScroll(0);
  alder_scene_status_redraw();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scroll_load_speeds();
  alder_scroll_redraw_all();
}

// The score lines of a stage: stocks, item gauge, headings, the players'
// scores and the high score.
void alder_scene_status_redraw() {
  if (Scene() > kLastStage) return;
  const uint32_t record = cpu.a6;
  alder_draw_stock_p1();
  alder_draw_stock_p2();
  alder_item_gauge_show();
  alder_stage_clear_tally[0] = alder_stage_clear_tally[1] = 0;
  cpu.d0 = 75;
  alder_print_message();
  for (uint32_t player = 0; player < 2; ++player) {
    if (rd8(cpu.a5 + (player == 0 ? kPlayer1 : kPlayer2)) != 14) continue;
    cpu.d0 = 76 + player;
    alder_print_message();
    cpu.a6 = record;
    wr8(cpu.a6 + kObjOwner, player);
    cpu.d1 = 0;
    alder_add_score();
  }
  alder_draw_saved_score();
  cpu.a6 = record;
}

// One frame, then the countdown; demo play and the ending start at once.
void alder_scene_start_wait() {
  const uint32_t left = (rd8(Field(kSceneCountdown)) - 1) & 0xff;
  wr8(Field(kSceneCountdown), left);
  if (left == 0) {
    wr8(Field(kSceneCountdown), 40);
    wr8(Field(kSceneSubState), 4);
    if (alder_take_a(33, 0)) {
      const uint32_t scene = Scene();
      if (rd16(cpu.a5 + kGameState) == 2 || scene == kEndingScene) {
        if (scene != 11 && scene != 12) SetLayers(kLayersOn);
        wr8(Field(kSceneState), 2);
        wr8(Field(kSceneSubState), 0);
        alder_scroll_frozen = 0;
      }
    }
  }
  Stage2Start();
}

// 40 frames with the layers on, then the scene runs; a stage shows its title.
void alder_scene_start_countdown() {
  SetLayers(kLayersOn);
  const uint32_t left = (rd8(Field(kSceneCountdown)) - 1) & 0xff;
  wr8(Field(kSceneCountdown), left);
  if (left == 0) {
    wr8(Field(kSceneState), 2);
    wr8(Field(kSceneSubState), 0);
    wr16(cpu.a5 + kStageCountdownEnd, 0);
    if (Scene() <= kLastStage && alder_take_a(6, 0, 2)) {
      wr16(cpu.a4 + 0x4e, alder_stage_banner_table[alder_text_set()][Scene()]);
    }
  }
  if (Scene() == 2) alder_wave_step();
}

void alder_scroll_deltas_follow() {
  wr32(cpu.a5 + kDeltaX2, alder_scroll_frozen ? 0 : rd32(Field(kSceneSpeedX2)));
  wr32(cpu.a5 + kDeltaX3, alder_scroll_frozen ? 0 : rd32(Field(kSceneSpeedX3)));
}

// ---- Debug scene select -------------------------------------------------------------------

// With DIP switch C bit 6 on, the second player's down and up step through
// the scenes (not in demo play or the title).
void alder_scene_select_debug() {
  const int16_t game = int16_t(rd16(cpu.a5 + kGameState));
  if (game == 2 || game == 8 || (rd8(cpu.a5 + kDipC) & 0x40) == 0) return;
  const uint32_t newly = rd8(cpu.a5 + kHeldInputP2) & ~rd8(cpu.a5 + kHeldInputP2Before);
  if ((newly & 0x0c) == 0) return;
  int32_t scene = int16_t(Scene());
  if (newly & 4) scene -= 2;
  scene += 1;
  if (scene < 0) scene = 12;
  if (scene == 13) scene = 0;
  wr16(cpu.a5 + kScene, uint32_t(scene));
  wr16(cpu.a5 + kLayerShadow, 0x12ce);
  wr8(Field(kSceneSubState), 0);
  alder_scroll_frozen = 0;
  ResetStreaming();
  ResetDirections();
  wr32(Field(kSceneFollowX), 0);
  wr32(Field(kSceneUnused64), 0);
  FillRowScroll(0);
  if (!alder_take_a(33, 0)) return;
  alder_clear_text_rows();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scroll_load_speeds();
  alder_scene_state_clear();
  cpu.a6 = cpu.a5 + kSceneRecord;
  alder_scroll_redraw_all();
}
