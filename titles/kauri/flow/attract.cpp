/*
 * Runs the game's modes before play as small state machines over the main mode and sub-mode bytes
 * in arcade RAM. Step does one attract state per call, going from 0 through 7 and back to 0, with
 * a one-byte timer pacing the long states. After each step kauri_attract_mode looks for a start
 * request and hands over to kauri_game_start_mode, which picks a resumed game, the start screen or
 * a new game. Text changes are mostly posted as commands, not drawn on the spot.
 */
#include <initializer_list>
#include "titles/kauri/flow/attract.h"

#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/text/commands.h"
#include "titles/kauri/adapters/title_classes.h"

int32_t kauri_resume_area = 0;
int32_t kauri_menu_player = 1;
int32_t kauri_player_mode = 0;
uint16_t kauri_attract_start = 0x0800;

namespace {

using namespace kram;

constexpr uint8_t kWalk[4] = {32, 33, 34, 33};

uint8_t& Sub() { return arcade_byte(kSubMode); }

// The attract timer's step: true when it reaches 0 (256 frames from 0).
bool TimerDone() { return --arcade_byte(kSubModeTimer) == 0; }

// Each walking picture lasts 8 frames, as bits 3 and 4 of the counter choose it: frame 17 gives
// index 2, so code 34 on top and 42 below.
void FigureCodes() {
  const uint8_t code = kWalk[(arcade_byte(kFrameCounter) >> 3) & 3];
  arcade_byte(kFigureTop) = code;
  arcade_byte(kFigureBottom) = uint8_t(code + 8);
}

// Bytes 2 and 3 of a sprite entry are x and y; the top half stands 16 above the bottom one, at 176
// and 160.
void PlaceFigure() {
  for (const uint32_t at : {kFigureTop, kFigureBottom}) {
    arcade_byte(at + 1) = 0;
    arcade_byte(at + 2) = 88;
  }
  arcade_byte(kFigureTop + 3) = 176;
  arcade_byte(kFigureBottom + 3) = 160;
  FigureCodes();
}

// "PRESS START BUTTON", shown 16 frames and hidden 16.
void Blink() {
  const uint8_t frame = arcade_byte(kFrameCounter);
  // Posts on every 16th frame alone, where bit 4 has just changed; a command on each frame would
  // repeat the same text work.
  if ((frame & 15) != 0) return;
  const uint16_t record = arcade_byte(kAttractText) != 0 ? 22 : 6;
  kauri_post_command(uint16_t(((frame & 16) != 0 ? 0x0100 : 0x0000) | record));
}

void PostNotice() {
  for (const uint16_t c : {0x0012, 0x0013, 0x0014}) kauri_post_command(c);
}

// The ranking screen: the text cleared, the ranking and its title, the
// logo, the notice, and the course of the third position.
void RankingScreen() {
  kauri_clear_text();
  kauri_cmd_ranking();
  kauri_post_command(0x0004);
  kauri_cmd_logo();
  PostNotice();
  kauri_set_attract_start(0x1F00);
  kauri_post_command(0x0F04);
}

void Step() {
  switch (Sub()) {
    case 0:
      kauri_frame_render();
      kauri_frame_render();
      Sub() = 1;
      OnGameRestart();
      SetMenuBlock(0, -1);
      break;
    case 1:
      kauri_wait_timer = 0;
      Sub() = 2;
      break;
    case 2:
      set_screen_mode(kauri_screen_index);
      kauri_draw_score_lines();
      kauri_stick_mode_off();
      kauri_p2_pad_locked = 0;
      for (const uint16_t c : {0x0015, 0x0E15}) kauri_post_command(c);
      PostNotice();
      PlaceFigure();
      arcade_byte(kSubModeTimer) = 0;
      kauri_set_attract_start(0x0800);
      Sub() = 3;
      kauri_scroll_restart();
      break;
    case 3:
      screen_fade(32);
      Blink();
      FigureCodes();
      if (TimerDone()) {
        for (const uint32_t at : {kFigureTop, kFigureBottom, kFigureShadow}) arcade_byte(at + 2) = 0;
        kauri_post_command(0x1000);
        kauri_post_command(0x0800);
        PostNotice();
        kauri_set_attract_start(0x1800);
        kauri_post_command(0x0F00);
        Sub() = 4;
      }
      break;
    // States 4 and 5 do not load the timer: the state before leaves it at 0, and the next
    // decrement wraps to 255, which gives a full 256 steps again.
    case 4:
      if (TimerDone()) {
        RankingScreen();
        Sub() = 5;
      }
      break;
    case 5:
      if (TimerDone()) {
        kauri_post_command(0x1000);
        Sub() = 6;
      }
      break;
    case 6:
      if (kauri_screen_index == 0) kauri_build_column_map(3);
      arcade_byte(kSubModeTimer) = 0;
      Sub() = 7;
      break;
    case 7:
      if (kauri_screen_index == 0) kauri_build_column_map(2);
      Sub() = 0;
      kauri_post_command(0x1000);
      break;
    // No state in Step leads here, so the ranking can be entered directly by setting sub-mode 8.
    // The timer may then hold anything and must be cleared for state 5 to last its full time;
    // state 9 passes on to 5 one step later.
    case 8:
      RankingScreen();
      arcade_byte(kSubModeTimer) = 0;
      Sub() = 9;
      break;
    default:  // 9; the core keeps the range
      Sub() = 5;
      screen_fade(32);
      break;
  }
}

}  // namespace

void kauri_set_attract_start(uint16_t position) {
  arcade_write_word(position, kSavedMapPosition);
  kauri_attract_start = position;
}

void kauri_boot_mode() {
  screen_clear_text();
  arcade_byte(kMainMode) = 1;
  Sub() = 0;
}

void kauri_attract_mode() {
  // The step comes before the request test, so the sub-mode 0 written for the new mode replaces
  // whatever the step stored.
  Step();
  if (kauri_start_request != 0) {
    kauri_post_command(0x0900);
    arcade_byte(kMainMode) = 2;
    Sub() = 0;
  }
}

void kauri_start_play() {
  arcade_byte(kCurrentPlayer) = 0;
  arcade_byte(kMainMode) = 3;
  Sub() = 0;
  screen_clear_text();
  screen_fade(-32);
}

void kauri_game_start_mode() {
  screen_clear_text();
  text_planes_select(0);
  // These defaults are set before the checkpoint is restored; setting them afterwards would
  // overwrite the resumed game's values.
  arcade_byte(kTwoPlayers) = 0;
  kauri_menu_player = 1;
  kauri_player_mode = 0;
  // A resumed game takes the loaded checkpoint back (a capture here would
  // write the attract's state over it); one the title refuses is no resume,
  // and the game starts fresh.
  if (IsCheckpointResumePending() != 0 && RestoreCheckpointState() != 0) ClearCheckpointResume();
  // Asked a second time because a refused restore has just cleared the pending resume. The area is
  // read from the restored RAM.
  if (IsCheckpointResumePending() != 0) {
    kauri_resume_area = arcade_byte(kArea);
    kauri_start_request = 0;
    kauri_start_play();
  } else if (kauri_start_screen_switch() == 1 && kauri_setting(kSetStartLimit) > 0) {
    arcade_byte(kMainMode) = 6;
    Sub() = 0;
  } else {
    kauri_start_request = 0;
    kauri_start_play();
    kauri_resume_area = 0;
  }
  screen_fade(-32);
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
}
