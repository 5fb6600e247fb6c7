// Stand-in until ILEX VI (the game's flow, its scenes and the map
// screen), which replaces this file. A small flow of ours keeps game mode 2's contract over the built steps: the new game's
// reset, then for each life the ready steps (the map screen is done at
// once), the stage's set-up with the camera's scroll-in, and the stage's
// frames until the player is dead; a stage whose guardians are beaten
// leads to the next stage's ready steps; the death count, the game-over
// message, the ranking check and the name entry for a score that ranks,
// the continue countdown and the turn end, which returns to the attract.
#include <initializer_list>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/text/ranking.h"

using namespace ilexmap;

namespace {

constexpr uint32_t kCameraHandle = 0x0640;
constexpr uint8_t kLastStage = 6;

void Next(uint32_t step) { ilex_wr8(step, ilex_rd8(step) + 1u); }
uint16_t CountDown(uint32_t timer) {
  const uint16_t left = uint16_t(ilex_rd16(timer) - 1u);
  ilex_wr16(timer, left);
  return left;
}
bool Waiting() { return ilex_rd8(kServiceBusy) != 0; }

void GameStart() {
  ilex_port.play_flag = 0;
  if (!Waiting()) {
    ilex_fill(0x0530, 0x100, 0);
    ilex_wr8(kServiceBusy, 1);
    PushServiceRequest(0x0404);
    PushServiceRequest(0x0000);
    ilex_new_game_reset();
    ilex_wr8(kModeStep, 1);
  }
  PushServiceRequest(0x0E00);
  ilex_port.resume_phase = 0;
}

// The ready steps: the music, the cleared screen, the blinking player.
void StageEntry() {
  ilex_port.play_flag = 0;
  switch (ilex_rd8(kSub2Step)) {
    case 0: ilex_ready_music(); break;
    case 1: ilex_ready_clear(); break;
    default: ilex_ready_blink_map(); break;
  }
}

void StageSetUp() {
  IlexPort& p = ilex_port;
  p.play_flag = 0;
  switch (ilex_rd8(kSub3Step)) {
    case 0:
      PushServiceRequest(0x0404);
      ilex_stage_setup();
      ilex_screen_black();
      ilex_wr8(kSub3Step, 1);
      break;
    case 1: {
      const int32_t done = ilex_rd8(kStage) == kLastStage ? 1 : ilex_camera_step();
      ilex_screen_black();
      if (done == 0) break;
      ilex_map_event(kCameraHandle, 0);
      ilex_wr8(kSub3Step, 2);
      break;
    }
    default:
      ilex_stage_restart_setup();
      ilex_hide_all_sprites();
      p.music_lock = 0;
      p.blank_frames = 18;
      p.loop_sound = 0;
      p.play_flag = 1;
      ilex_wr8(kSub2Step, 1);
      ilex_wr8(kSub3Step, 0);
      break;
  }
}

void StageRun() {
  if (ilex_rd8(kSub2Step) == 0) {
    StageSetUp();
    return;
  }
  ilex_stage_frame();
}

// The guardians beaten: the next stage (after the last, the first) from
// its ready steps.
void StageClear() {
  const uint8_t stage = ilex_rd8(kStage);
  ilex_wr8(kStage, stage >= kLastStage ? 0 : stage + 1u);
  ilex_wr8(kRestartPoint, 0);
  ilex_wr8(kSubStep, 0);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

void PlayerDead() {
  ilex_port.play_flag = 0;
  ilex_port.loop_sound = 0;
  switch (ilex_rd8(kSub2Step)) {
    case 0:
      if (ilex_rd8(kSub3Step) == 0) {
        ilex_wr16(kSub2Timer, 120);
        ilex_wr8(kSub3Step, 1);
      }
      ilex_death_count();
      break;
    case 1:
      if (CountDown(kSubTimer) == 0) ilex_wr8(kSub2Step, 2);
      break;
    default: ilex_next_turn(); break;
  }
}

void Play() {
  switch (ilex_rd8(kSubStep)) {
    case 0: StageEntry(); break;
    case 1: StageRun(); break;
    case 2: StageClear(); break;
    default: PlayerDead(); break;
  }
}

void ContinueScreen() {
  SetMenuBlock(-1, 1);
  switch (ilex_rd8(kSubStep)) {
    case 0:
      switch (ilex_rd8(kSub2Step)) {
        case 0:
          RecordPlayerScore(ilex_rd8(kPlayerNo));
          ilex_hide_all_sprites();
          ilex_sound_game_over();
          PushServiceRequest(0x011A);
          ilex_wr8(kServiceBusy, 1);
          Next(kSub2Step);
          break;
        case 1:
        case 3:
          if (!Waiting()) Next(kSub2Step);
          break;
        case 2:
          ilex_wr8(kServiceBusy, 1);
          PushServiceRequest(0x0E00);
          Next(kSub2Step);
          break;
        default:
          PushServiceRequest(0x0225);
          ilex_wr8(kSubTimer + 1, 10);
          ilex_wr8(kSub2Step, 0);
          ilex_wr8(kSubStep, 1);
          break;
      }
      break;
    case 1:
      ilex_continue_check();
      if (ilex_rd8(kSubStep) == 1) ilex_continue_countdown();
      break;
    default:
      switch (ilex_rd8(kSub2Step)) {
        case 0:
          PushServiceRequest(0x011A);
          ilex_wr8(kServiceBusy, 1);
          Next(kSub2Step);
          break;
        case 1:
          if (!Waiting()) Next(kSub2Step);
          break;
        default: ilex_turn_end(); break;
      }
      break;
  }
}

}  // namespace

void ilex_game_mode() {
  switch (ilex_rd8(kModeStep)) {
    case 0: GameStart(); break;
    case 1: Play(); break;
    case 2: CheckHighScoreRank(); break;
    case 3:
      ilex_read_input();
      ilex_name_entry_step();
      break;
    default: ContinueScreen(); break;
  }
}

void ilex_map_screen(uint32_t) { ilex_wr8(kMapDone, 1); }
