/*
 * Runs the pause of a fight one frame at a time. pause_screen_step takes the pausing side's new
 * presses and hands them to the entry, the wait for select or the menu, according to
 * pause_state.step. The pause stays open while game_state.paused_side is nonzero; once that is 0
 * with a step still set, EndPause removes the texts and the dimming. Restart and Quit set the step
 * to 0 themselves and move flow_state, so EndPause does not follow them. The menu's texts are
 * written anew on a change, not on every frame.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/screens/pause_menu.h"

#include <algorithm>

#include "titles/damson/screens/button_config.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

PauseState pause_state;

namespace {

constexpr uint16_t kSelect = kPadSelect, kConfirm = kPadCross, kCancel = kPadTriangle;
constexpr uint16_t kConfirmOrCancel = kConfirm | kCancel;
constexpr uint16_t kUsedByThePause = 0x0F03;
constexpr int32_t kDim = 0xF0;  // darken by 16
// The attract request the reload keeps: the next flow entry goes straight
// to the attract.
constexpr int8_t kAttractAfterQuit = 16;
constexpr int32_t kSoundCursor = 33, kSoundConfirm = 34, kSoundPauseEnd = 86;

// Palettes of the menu's text.
constexpr uint8_t kPalItem = 47, kPalValue = 42, kPalCursor = 46, kPalMarker = 39;

enum Action { kContinue = 0, kButtons = 1, kRestart = 2, kQuit = 3 };

int Side() { return game_state.paused_side == 2 ? 1 : 0; }
bool PracticeMode() { return game_settings.game_mode == 3; }
int Rows() { return PracticeMode() ? 4 : 3; }
// Outside practice mode the restart row is left out, so row 2 becomes action 3 (quit); in practice
// mode row 2 stays action 2 (restart).
int ActionOf(int row) { return !PracticeMode() && row >= 2 ? row + 1 : row; }
void Sound(int32_t code) { snd_request_fwd(nullptr, code, code == kSoundCursor ? Side() : 0); }

// ---- Drawing (the texts from slot 220 on) ---------------------------------------------

constexpr int32_t kHeadingSlot = 220, kMenuSlot = 232;

void DrawHeading() {
  int32_t slot = text_line_write(kHeadingSlot, 162, 60, kPalCursor, "PAUSE");
  text_line_write(slot, 234, 60, kPalCursor, Side() == 0 ? "1P" : "2P");
}

void DrawMenu() {
  static constexpr const char* kItems[4] = {"CONTINUE", "BUTTONS", "RESTART", "QUIT"};
  static constexpr const char* kValues[4] = {"TO THE MATCH", "SET KEYS", "THIS ROUND", "THE MATCH"};
  // The number of texts changes with the mode and the question, so the old ones are cleared first.
  // Each write then returns the slot where the next one starts.
  text_sprites_clear_upper();
  DrawHeading();
  int32_t slot = kMenuSlot;
  for (int row = 0; row < Rows(); ++row) {
    const int a = ActionOf(row);
    const int32_t y = 96 + 20 * row;
    const bool cursor = row == pause_state.cursor;
    slot = text_line_write(slot, 84, y, cursor ? kPalCursor : kPalItem, kItems[a]);
    slot = text_line_write(slot, 192, y, cursor ? kPalCursor : kPalValue, kValues[a]);
    if (cursor) slot = text_line_write(slot, 66, y, kPalMarker, ">");
  }
  if (pause_state.question != 0) {
    slot = text_line_write(slot, 108, 180, kPalItem, "QUIT THIS MATCH?");
    slot = text_line_write(slot, 150, 204, pause_state.question == 2 ? kPalCursor : kPalItem, "YES");
    text_line_write(slot, 210, 204, pause_state.question == 1 ? kPalCursor : kPalItem, "NO");
  }
}

void EndPause() {
  text_sprites_clear_upper();
  pal_fade_apply(kAllGameBanks, 0);
  snd_request_fwd(nullptr, kSoundPauseEnd, 0);
  pause_state.step = 0;
  snd_empty_hook();
  xa_control(3, 0);
}

// The step is set to 0 before the fade's 60 frames and the player set-up, so a later
// pause_screen_step finds no pause left to end and does not lift the fade through EndPause.
void Quit() {
  PauseState& p = pause_state;
  p.step = 0;
  Sound(kSoundConfirm);
  pal_snapshot_fade();
  gtask_kill(2);
  game_state.paused_side = 0;
  FlowState& f = flow_state;
  f.step0 = f.step1 = f.step2 = f.step3 = f.step4 = f.step5 = 0;
  obj_world_reset();
  round_players_init();
  game_state.link_end = 1;
  // In the linked match the end byte alone ends it: its loop returns and the
  // chosen version's module starts. Reloading the tables there would restart
  // the task at the attract, and that module would never start.
  if (game_state.link_game != 0) return;
  // A game of the version's own: back to its attract, which does not return.
  flow_entry.attract_request = kAttractAfterQuit;
  version_tables_reload();
}

void Restart() {
  PauseState& p = pause_state;
  Sound(kSoundConfirm);
  pal_snapshot_fade();
  FlowState& f = flow_state;
  // A step2 of 3 with step3 at 0 is also what next_round_run leaves behind, so the round is set up
  // from its first step.
  f.step0 = 1, f.step1 = 1, f.step2 = 3;
  f.step3 = f.step4 = f.step5 = 0;
  game_state.paused_side = 0;
  game_state.demo_fight = 0;
  p.step = 0;
  text_sprites_clear_upper();
}

void QuitQuestion() {
  PauseState& p = pause_state;
  const uint16_t w = p.buttons;
  if (p.question == 0) {
    if (w & kConfirm) {
      // The question opens on NO, so pressing confirm twice closes it again; quitting takes an Up
      // press in between. With Up and Down in one frame, Down is tested last and gives NO.
      p.question = 1;
      Sound(kSoundConfirm);
      DrawMenu();
    }
    return;
  }
  const uint8_t before = p.question;
  if (w & kPadUp) p.question = 2;
  if (w & kPadDown) p.question = 1;
  if (p.question != before) {
    Sound(kSoundCursor);
    DrawMenu();
  }
  if (p.question == 1) {
    if (w & kConfirmOrCancel) {
      p.question = 0;
      DrawMenu();
    }
  } else if (w & kCancel) {
    // Cancel is tested before confirm, so both together on YES only close the question.
    p.question = 0;
    DrawMenu();
  } else if (w & kConfirm) {
    Quit();
  }
}

}  // namespace

// The result is a byte: a step of 1 gives 0, the open menu gives 1, and a step just set back to 0
// gives 255.
uint8_t pause_screen_step() {
  PauseState& p = pause_state;
  if (game_state.paused_side == 0) {
    if (p.step == 0) return 0;
    EndPause();
    return 1;
  }
  xa_control(2, 0);
  p.buttons = pad_states[Side()].pressed;
  switch (p.step) {
    case 0: pause_enter(); break;
    case 1: pause_wait_select(); break;
    default: pause_menu_step(); break;
  }
  return uint8_t(p.step - 1);
}

int32_t pause_screen_step_b() {
  // Sampled before the step runs, because Restart and Quit clear paused_side inside it; the frame
  // in which they do so still returns 1.
  const bool paused = game_state.paused_side != 0;
  pause_screen_step();
  return paused ? 1 : 0;
}

void pause_enter() {
  PauseState& p = pause_state;
  p.step = 1;
  pal_fade_apply(kAllGameBanks, kDim);
  // The menu's colours stay bright.
  const uint16_t* from = palettes.source.bank(8);
  // Copied after the dimming, which would otherwise cover these entries. Colours 192 to 207 of the
  // bank, between the two ranges, stay dimmed.
  uint16_t* to = palettes.output.bank(8);
  std::copy(from + 96, from + 192, to + 96);
  std::copy(from + 208, from + 256, to + 208);
  game_state.demo_fight = 0;
  p.cursor = 0;
  text_sprites_clear_upper();
  DrawHeading();
  // The quiet mark holds for one opening only and is cleared here whether or not it was set.
  if (p.pause_quiet == 0) snd_stop_all();
  p.pause_quiet = 0;
}

void pause_wait_select() {
  PauseState& p = pause_state;
  if (!(p.buttons & kSelect)) return;
  p.step = 2;
  p.question = 0;
  DrawMenu();
}

void pause_menu_step() {
  PauseState& p = pause_state;
  const uint16_t w = p.buttons;
  if (p.question == 0) {
    int moved = 0;
    if (w & kPadDown) moved = 1;
    else if (w & kPadUp) moved = -1;
    if (moved != 0) {
      const int rows = Rows();
      // Adding rows keeps the sum from going negative: Up from row 0 of 3 gives (0 - 1 + 3) % 3 =
      // 2.
      p.cursor = uint8_t((p.cursor + moved + rows) % rows);
      Sound(kSoundCursor);
      game_state.demo_fight = p.cursor != 0 ? 1 : 0;
      DrawMenu();
    }
  }
  // Uses the row after the move, so Down and confirm in the same frame act on the new row.
  switch (ActionOf(p.cursor)) {
    case kContinue:
      p.question = 0;
      if (w & kConfirm) {
        // paused_side stays set, so if nothing else clears it the next frame runs pause_enter
        // again and shows the bare heading. pause_quiet keeps that entry from stopping the sounds.
        p.step = 0;
        p.pause_quiet = 1;
        Sound(kSoundConfirm);
        text_sprites_clear_upper();
      }
      break;
    case kButtons:
      if (w & kConfirm) {
        Sound(kSoundConfirm);
        p.question = 0;
        text_sprites_clear_upper();
        button_config_screen();
        Sound(kSoundConfirm);
        text_sprites_clear_upper();
        DrawMenu();
      }
      break;
    case kRestart:
      if (w & kConfirm) Restart();
      break;
    default:
      QuitQuestion();
      break;
  }
  pad_states[Side()].pressed &= uint16_t(~kUsedByThePause);
}

void pal_snapshot_fade() {
  // The pause dimmed only the output table. Copying it back makes the dimmed picture the base for
  // the fade, and the bright source colours of these nine banks are lost.
  std::copy_n(palettes.output.colours, 9 * kBankColours, palettes.source.colours);
  pal_fade_out_default();
  gtask_wait(60);
}
