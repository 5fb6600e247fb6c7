/*
 * Prepares a stage and then runs its frames of play. The preparation clears the stage's state,
 * loads scroll, palettes and objects, and runs complete frames itself for the player's entry and
 * the opening, sleeping after each one; it therefore has to run inside a task. The play frame
 * holds no sleep of its own and leaves the pacing to its caller. Arguments and results of many
 * calls travel in the shared registers of cedar_cpu, so the order of register writes and calls
 * matters.
 */
#include <cstring>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/placement.h"

namespace {

void Zero(uint32_t at, uint32_t bytes) { std::memset(Mem(cedar_wram(at)), 0, bytes); }
void Zero8(uint32_t at) { wr8(cedar_wram(at), 0); }

void SleepFrame() { cedar_task_sleep_frame(); }

// A frame of the entry or the opening: the placement, the player, the
// objects, the layers (unless the title sequence's last screen keeps them),
// the sprite table; the vertical-blank flag cleared, the frame counted, a
// frame slept.
void OpeningFrame(bool layers) {
  cedar_place_step();
  cedar_player_routine_run();
  cedar_player_pos_update();
  cedar_obj_run_abcd();
  cedar_obj_run_e();
  cedar_obj_run_g();
  if (layers) {
    cedar_layer_ctrl_run();
    cedar_layers_refresh();
  }
  cedar_sprite_table_build();
  Zero8(kWrVblankFlag);
  // The counter is one byte, so 255 is followed by 0.
  wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
  SleepFrame();
}

void SetAction(CedarRoutine r) { wr32(cedar_game_record(kGrActionRoutine), cedar_routine_addr(r)); }

// A normal placement: pool's allocator, then the entry's fields.
void Place(CedarRoutine alloc, bool direct) {
  CedarCpuState& c = cedar_cpu;
  // The entry's address is taken before the allocator runs, because the allocator shares the
  // register set. It reports through d0.w, 0 for a full pool, and leaves the new object in a0.
  const uint32_t e = c.a2;
  alloc();
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  wr8(o + kObjOwnRoutine, direct ? 1 : 0);
  wr8(o + kObjState, kObjSetupPending);
  wr16(o + kObjX + 2, rd16(e + 2));
  wr16(o + kObjY + 2, rd16(e + 4));
  wr8(o + kObjVariant, rd8(e + 6));
  wr8(o + kObjFlags, rd8(e + 7));
  wr8(o + kObjSize, rd8(e + 8));
  // The last byte has two uses: the object's type for a direct placement, otherwise an index into
  // the start entries. An index beyond that table leaves the script field as the allocator set it.
  const uint8_t last = rd8(e + 9);
  if (direct) {
    wr8(o + kObjType, last);
  } else if (last < kCedarStartEntries) {
    wr32(o + kObjScript, cedar_routine_addr(cedar_start_entry_table[last]));
  }
}

}  // namespace

void cedar_place_pool_a() { Place(cedar_obj_alloc_a, false); }
void cedar_place_pool_c() { Place(cedar_obj_alloc_c, false); }
void cedar_place_pool_d() { Place(cedar_obj_alloc_d, false); }
void cedar_place_pool_d_direct() { Place(cedar_obj_alloc_d, true); }

void cedar_place_start_objects() {
  CedarCpuState& c = cedar_cpu;
  if (rd8(cedar_wram(kWrInGame)) == 0) return;
  const uint32_t list = Addr(cedar_start_object_list);
  // The list opens with its count less one: 3 means four entries, and 0xffff, read as -1, means
  // none.
  const uint32_t n = uint32_t(int16_t(rd16(list))) + 1;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t e = list + 2 + 10 * i;
    // An entry is ten bytes and starts with a selector in multiples of 4, so 8 picks
    // cedar_place_table[2]. Selectors of 16 and above are skipped without ending the list.
    const uint32_t selector = rd16(e) / 4;
    if (selector >= 4) continue;
    c.a2 = e;
    cedar_place_table[selector]();
    // An empty pool ends the placement.
    if ((c.d0 & 0xffff) == 0) return;
  }
}

void cedar_stage_state_reset() {
  // Saved here and written back after the clearing, so that the byte survives the reset whatever
  // the cleared ranges cover.
  const uint8_t keep = rd8(cedar_wram(kWrStageKeep));
  Zero(kWrGameRecord, 12);
  Zero(kWrStageWork, kStageWorkBytes);
  Zero(kCedarTypeCounts, kCedarTypeCountBytes);
  Zero(kWrTriggerState, 8);
  Zero(kWrStageWork + 56, 24);
  cedar_clear_sprite_tables();
  wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
  cedar_obj_pools_init2();
  for (uint32_t f : {kGrLifeLost, 119u, kGrObjectHold, 163u, 169u}) wr8(cedar_game_record(f), 0);
  wr16(cedar_game_record(120), 0);
  Zero(kWrGameRecord + kGrSpeedWords, 8);
  for (uint32_t at : {49112u, 49232u, uint32_t(kWrTimeOut), 50928u, 50929u, 50930u, uint32_t(kWrOpeningDone), 53260u,
                      53508u, 53509u}) {
    Zero8(at);
  }
  wr16(cedar_wram(50932), 0);
  wr8(cedar_wram(kWrStageKeep), keep);
  cedar_shot_state_reset();
}

void cedar_stage_palettes_extra() {
  // Hands the loader its source in a0, the number of palettes in d0.w and the first target in
  // d1.w. A palette is 16 words, so offset 32 below starts at the third one, and its count of 2
  // fills targets 26 and 27.
  const auto load = [](const uint16_t* from, uint32_t count, uint32_t first) {
    cedar_cpu.a0 = Addr(from);
    set_w(cedar_cpu.d0, count);
    set_w(cedar_cpu.d1, first);
    cedar_pal_load_part0();
  };
  switch (rd8(cedar_player() + kPlStage)) {
    case 5:
      load(cedar_stage5_palettes, 1, 4);
      load(cedar_stage5_palettes + 16, 1, 23);
      load(cedar_stage5_palettes + 32, 2, 26);
      break;
    case 9:
      cedar_video_ctrl_set();
      load(cedar_stage9_palettes, 31, 0);
      break;
    default:
      break;
  }
}

void cedar_player_entry_run() {
  cedar_player_state_init();
  Zero8(kWrPlayerInput);
  Zero8(kWrPlayerInput + 1);
  const uint32_t p = cedar_player();
  if (rd8(p + kPlState) == 3) {
    Zero8(49234);
    wr16(cedar_game_record(kGrActionCode), 4096);
    cedar_spawn_type6();
    cedar_status_effect_step();
  }
  const bool last_screen = rd16(cedar_wram(kWrLastScreen)) != 0;
  // At least one frame runs in either case. On the title sequence's last screen that single frame
  // is followed by setting the flags and clearing three words; otherwise frames go on until bit 0
  // of the player's flags is clear.
  do {
    OpeningFrame(!last_screen);
    if (last_screen) {
      wr8(p + kPlFlags, kObjNextPass);
      for (uint32_t w : {20u, 22u, 24u}) wr16(p + w, 0);
      return;
    }
  } while (rd8(p + kPlFlags) & 1);
}

void cedar_stage_prepare() {
  CedarCpuState& c = cedar_cpu;
  // Has to come first: it zeroes stage work and parts of the game record that the steps below
  // fill.
  cedar_stage_state_reset();
  Zero8(kWrGameRecord + kGrCleared114);
  Zero8(kWrStageEnd);
  const uint32_t p = cedar_player();
  // One word carries both the stage and the area.
  wr16(cedar_wram(kWrStage), rd16(p + kPlStage));
  cedar_stage_scroll_init();
  if (rd8(p + kPlArea) == 0) cedar_player_state_apply();
  else cedar_player_state_apply2();
  cedar_table76_clear();
  cedar_stage_list_walk();
  cedar_stage_limits_load();
  // Stays at 255 through the entry and the opening frames and is cleared just before the last
  // sleep.
  wr8(cedar_wram(kWrPreparing), 255);
  cedar_scroll_setup();
  cedar_stage_palettes_extra();
  cedar_timer_reset();
  cedar_player_pos_update();
  cedar_obj_pools_init();
  if (rd8(cedar_wram(kWrStatusForm)) != 0) cedar_hud_init();
  else cedar_hud_draw_scores();
  // Must be 0 before the entry, or cedar_player_entry_run would take its single-frame path.
  wr16(cedar_wram(kWrLastScreen), 0);
  cedar_player_entry_run();
  set_w(c.d0, 0);
  cedar_msg_print_19();
  wr8(cedar_wram(kWrOpeningDone), 1);
  uint32_t frames = kCedarOpeningFrames;
  // Stage 9 swaps in another action routine and its own number of opening frames. The ordinary
  // routine is set after the opening for all stages, which ends this special case.
  if (rd8(p + kPlStage) == 9) {
    SetAction(cedar_players::cedar_player_auto_right);
    frames = kCedarOpeningFramesStage9;
  }
  // A one-time request: it is cleared before the objects are placed, so the next preparation does
  // not repeat it.
  if (rd8(p + kPlStartObject) != 0) {
    wr8(p + kPlStartObject, 0);
    cedar_place_start_objects();
    SleepFrame();
  }
  for (uint32_t f = 0; f < frames; ++f) OpeningFrame(true);
  SetAction(cedar_players::cedar_player_move);
  set_w(c.d0, 128);
  cedar_msg_print_19();
  Zero8(kWrPreparing);
  SleepFrame();
}

namespace {

// The play frame; the title sequence's screens take its recorded input,
// never test the stage end request and, on the last screen's layout, keep
// the layers still.
void PlayFrame(bool sequence) {
  cedar_rank_timer_step();
  wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
  wr8(cedar_wram(kWrRingDrained), 255);
  if (sequence) {
    cedar_read_player_input_do();
  } else {
    cedar_read_player_input();
    // On a stage end request the frame stops here after one object pass; the rank timer, the frame
    // counter and the input have already advanced, but the sprite table is not rebuilt.
    if (rd8(cedar_wram(kWrStageEnd)) != 0) {
      cedar_obj_run_e();
      return;
    }
  }
  cedar_place_step();
  cedar_trigger_pass();
  cedar_player_routine_run2();
  if (!sequence || rd16(cedar_wram(kWrLastScreen)) == 0) {
    cedar_layer_ctrl_run();
    cedar_layers_refresh();
  }
  cedar_player_pos_update();
  // While the hold byte is set, the E and G passes still run and the other object passes are left
  // out.
  if (rd8(cedar_game_record(kGrObjectHold)) != 0) {
    cedar_obj_run_e();
  } else {
    cedar_obj_run_f();
    cedar_obj_run_abcd();
    cedar_obj_run_e();
    cedar_obj_run_96();
  }
  cedar_obj_run_g();
  cedar_extra_life_check();
  cedar_sprite_table_build();
  Zero8(kWrVblankFlag);
  const uint32_t p = cedar_player();
  // In one particular stage and area, a player below the y limit is kept from going left of
  // kCedarGuardX. The sprite table is already built by now, so the corrected position counts from
  // the next frame.
  if (rd16(p + kPlStage) == kCedarGuardStageArea && rd16(p + kObjX + 2) < kCedarGuardX &&
      rd16(p + kObjY + 2) > kCedarGuardY) {
    wr16(p + kObjX + 2, kCedarGuardX);
  }
}

}  // namespace

void cedar_play_frame() { PlayFrame(false); }
void cedar_sequence_scene_frame() { PlayFrame(true); }
