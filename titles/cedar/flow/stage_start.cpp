// The stage start (stage_flow.h): a whole game on task 1, its per-frame
// mode step and its players' switch, over the module's mode variables.
#include <cstdint>

#include "portlayer/ot_draw.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/renderer.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

uint8_t cedar_mode_allowed = 0;
int32_t cedar_mode_applied = 0;
uint32_t cedar_m0_column_flag = 0;

namespace {

constexpr uint32_t kWrCheatBlock = 0xd0ba, kWrCheatBlockBytes = 0x992;
constexpr uint8_t kCheatFunction = 3;
constexpr uint32_t kPlFlipByte = 57, kGrFlipBase = 0x60, kGrRestartByte = 0xa4;

bool CheatBusy() {
  if (rd16(cedar_wram(kWrCheatBlock)) != 0 || cedar_mode_allowed == 0) return true;
  for (uint32_t at = kWrCheatBlockBytes; at < kWrCheatBlockBytes + 7; ++at)
    if (rd8(cedar_wram(at)) != 0) return true;
  return false;
}

}  // namespace

void cedar_stage_mode_step() {
  const uint32_t p = cedar_player();
  const int32_t mode = rd8(p + kPlMode);
  if (mode != cedar_cheat_selection) cedar_cheat_selection = cedar_mode_applied = mode;
  // Only player 1's buttons step the selection.
  if (!CheatBusy() && rd8(cedar_wram(kWrPlayer2Active)) == 0) {
    const uint8_t* functions = cedar_program_buttons(0);
    uint32_t mask = 0;
    for (int slot = 0; functions != nullptr && slot < 8; ++slot)
      if (functions[slot] == kCheatFunction) mask |= cedar_slot_button_bits[slot];
    if ((cedar_pad_word & ~cedar_pad_word_prev & mask) != 0) cedar_cheat_cycle7(1);
  }
  if (cedar_cheat_selection == cedar_mode_applied) return;
  cedar_snd_req_101();
  set_w(cedar_cpu.d0, uint32_t(cedar_cheat_selection));
  cedar_mode_applied = cedar_cheat_selection;
  cedar_player_set_mode();
}

void cedar_players_switch() {
  const uint8_t next = (rd8(cedar_wram(kWrPlayer2Active)) ^ 1) & 1;
  wr8(cedar_wram(kWrPlayer2Active), next);
  set_w(cedar_cpu.d0, next);
  cedar_cpu.a0 = cedar_wram(next == 1 ? kWrPlayer2 : kWrPlayer1);
  wr32(cedar_wram(kWrPlayerRecord), cedar_cpu.a0);
}

void cedar_stage_display_set() {
  uint32_t flip = uint32_t(rd8(cedar_player() + kPlFlipByte)) << 8;
  if (cedar_setting_switch(0) & 0x80) flip = 0;
  flip = ((flip ^ rd16(cedar_game_record(kGrFlipBase))) | 0x4000) & 0xffff;
  const uint32_t at = cedar_wram(kWrSecondDisplay);
  wr16(at, (rd16(at) & 0x7fff) | flip);
  wr8(cedar_game_record(kGrRestartByte), 0);
}

namespace {

constexpr uint8_t kFinalStage = 9, kFinalMode = 6, kDownState = 0x08;
constexpr uint32_t kPlNewGame = kPlStartObject, kPlAfterClear = kPlRankDown;
// Game record bytes.
constexpr uint32_t kGrContinues = 0x74, kGrGameOver = 0x75, kGrDownSet = 0x77, kGrStartScreen = 0x80,
                   kGrBeforeLoad = 0xa8;
// Work-RAM bytes.
constexpr uint32_t kWrFramePending = 0x632, kWrForcedDown = 0xc051, kWrClearedByte = 0xd00c, kWrLoadByte = 0xd578;

uint8_t Gr(uint32_t field) { return rd8(cedar_game_record(field)); }
void SetGr(uint32_t field, uint8_t v) { wr8(cedar_game_record(field), v); }

void SleepFrames(uint32_t frames) {
  set_b(cedar_cpu.d0, frames);
  cedar_task_sleep();
}

// Task n at `entry`, then a frame at a time, without limit, until the
// game record's byte `flag`, set to 255 first, is 0 again.
void RunAndWait(int n, CedarRoutine entry, uint32_t flag) {
  if (flag == kGrStartScreen) SetGr(flag, 255);
  set_w(cedar_cpu.d0, uint32_t(n));
  cedar_cpu.a0 = cedar_routine_addr(entry);
  cedar_task_create();
  if (flag == kGrGameOver) SetGr(flag, 255);
  while (Gr(flag) != 0) cedar_task_sleep_frame();
}

// A turn's start: the display, the start screen of a new game or the
// stage opening, the stage's switches.
void Restart() {
  cedar_m0_column_flag = 0;
  cedar_hold_state = 255;
  cedar_prim_bufs_set(128);
  cedar_snd_push_241();
  cedar_clear_sprite_tables();
  cedar_stage_display_set();
  cedar_stream_wait_idle();
  SleepFrames(2);
  const uint32_t p = cedar_player();
  if (rd8(p + kPlNewGame) != 0) {
    clut_set_gamma_for_scene(12, 0);
    cedar_voice_key_off_mask(0, 0xe00000);
    cedar_assets_load_a();
    RunAndWait(kTaskStory, cedar_prestage_screen_task, kGrStartScreen);
  } else {
    clut_set_gamma_for_scene(13, 0);
    cedar_voice_key_off_mask(0, 0xf00000);
    cedar_assets_load_b();
    cedar_stage_opening();
    cedar_task_sleep_frame();
  }
  cedar_gfx_bank2_request = rd8(p + kPlMode) == kFinalMode ? 6 : 0;
  const uint8_t level = cedar_options.difficulty[rd8(cedar_wram(kWrPlayer2Active)) & 1] & 3;
  cedar_setting_switch(1) = cedar_level_switch_bytes[level];
  SetGr(kGrBeforeLoad, 0);
  wr8(cedar_wram(kWrLoadByte), 0);
  cedar_gfx_stream_state = 0;
}

void Load() {
  const uint32_t p = cedar_player();
  cedar_stage_load(int32_t(rd8(p + kPlStage)) | int32_t(rd8(p + kPlArea)) << 4);
  cedar_walk_stage_load();
  cedar_stage_prepare();
  cedar_snd_req_stage_music();
  cedar_hold_state = 0;
}

enum class Next { kPlay, kRestart, kGameOver, kLoad };

// What a played frame left: the forced down, a stage clear, a player
// down, or play goes on with the mode step.
Next AfterFrame() {
  const uint32_t p = cedar_player();
  if (rd8(cedar_wram(kWrForcedDown)) != 0 && (rd8(p + kPlFlags) & kDownState) == 0) {
    wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_die_soft));
    SetGr(kGrDownSet, 255);
    return Next::kPlay;
  }
  if (Gr(kGrCleared114) != 0) {
    wr8(cedar_wram(kWrClearedByte), 0);
    wr8(p + kPlRankGiven, 0);
    wr8(p + kPlAfterClear, 1);
    if (rd8(cedar_wram(kWrStageEnd)) != 0) cedar_title_sequence();
    if (rd8(p + kPlStage) != kFinalStage) {
      PostScreenRequest11();
      SleepFrames(1);
    }
    switch (cedar_stage_end()) {
      case 1: return Next::kRestart;
      case 2: return Next::kGameOver;
      default: cedar_stream_wait_idle(); return Next::kLoad;
    }
  }
  if (Gr(kGrLifeLost) != 0) {
    CountPlayerDamage();
    cedar_snd_push_240();
    wr8(p + kPlLives, rd8(p + kPlLives) - 1u);
    if (rd8(p + kPlLives) == 0) return Next::kGameOver;
    cedar_player_reset();
    if (rd8(cedar_wram(kWrTwoPlayers)) != 0) cedar_players_switch();
    return Next::kRestart;
  }
  // The stage gone on into its next area (stage 5's first area's end, by
  // the area tracking of ours): the stage loads at once for that area, the
  // player set up for its start, as after a stage end that plays on.
  if (rd8(cedar_wram(kWrAreaOnward)) != 0) {
    wr8(cedar_wram(kWrAreaOnward), 0);
    cedar_player_reset();
    cedar_stream_wait_idle();
    return Next::kLoad;
  }
  cedar_stage_mode_step();
  return Next::kPlay;
}

// The game over: true when a player plays on (a continue, or the other
// player alone).
bool GameOver() {
  RunAndWait(kTaskGameOver, cedar_gameover_task, kGrGameOver);
  if (Gr(kGrContinues) != 0) {
    cedar_cpu.a0 = cedar_player();
    cedar_player_reset_full();
    if (rd8(cedar_wram(kWrTwoPlayers)) != 0) cedar_players_switch();
    return true;
  }
  if (rd8(cedar_wram(kWrTwoPlayers)) != 0) {
    wr8(cedar_wram(kWrTwoPlayers), 0);
    cedar_players_switch();
    return true;
  }
  wr8(cedar_wram(kWrClearedByte), 0);
  // The shell's results place the game by the player's progress.
  RecordPlayerProgress(rd8(cedar_wram(kWrPlayer2Active)));
  SetGameEndedFlag();
  return false;
}

}  // namespace

int32_t cedar_stage_start(int32_t, int32_t) {
  CedarCpuState& c = cedar_cpu;
  wr8(cedar_wram(kWrInGame), 1);
  c.a7 = cedar_wram(kStackAttract);
  cedar_player_setup();
  TitleEventHook(3, 1);
  if (IsCheckpointResumePending() != 0) {
    RestoreCheckpointState();
    // Score code 0: no points, the restored score drawn.
    set_w(c.d0, 0);
    cedar_score_add();
    c.a1 = cedar_player();
    wr8(c.a1 + kPlNewGame, 0);
    cedar_stage_end();
    ClearCheckpointResume();
    const uint32_t d0 = c.d0;
    set_w(c.d0, 0);
    cedar_clear_layers();
    c.d0 = d0;
  }
  for (;;) {
    Restart();
    Next next = Next::kLoad;
    while (next == Next::kLoad) {
      Load();
      next = Next::kPlay;
      bool slept = false;
      while (next == Next::kPlay) {
        if (!slept) cedar_task_sleep_frame();
        cedar_gfx_stream_frame();
        cedar_deferred_copy_a();
        cedar_deferred_copy_b();
        slept = false;
        // Held by the native layer's streamed reads: no play frame.
        if (cedar_hold_state != 0 && cedar_hold_state != 255) continue;
        cedar_mode_allowed = 0;
        cedar_play_frame();
        next = AfterFrame();
        // A frame whose vertical blank has not come yet goes on at once.
        slept = next == Next::kPlay && rd8(cedar_wram(kWrFramePending)) == 0;
      }
    }
    if (next == Next::kGameOver && !GameOver()) return 0;
  }
}
