/*
 * Runs the game from boot through attract mode, play, the loss of a ship, the continue offer and
 * the ranking entry, and back to attract mode. Slot 0 holds the main line, and most of its steps
 * never return: they enter the frame loop or restart the slot with co_task_continue. Slot 5
 * watches for a start request, and slots 1 to 4 hold helpers that are killed between phases.
 * in_play tells a real game from the demonstration, and saved[0] is the record each turn starts
 * from, with w.player as its working copy.
 */
#include "titles/larch/flow/flow.h"

#include <cstring>
#include <initializer_list>

#include "portlayer/port_screen.h"
#include "shell/input/pad.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/stage/script.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

// Shared by larch_ranking_entry on the main line and the cursor and letter tasks it starts. The
// tasks are cooperative, so a change made between two waits is seen whole by the others.
LarchEntryState larch_entry;

// Ours: a ride weaving across the town, firing, until the ship is lost.
const uint8_t kLarchDemoInputs[] = {
    0,    0,                                                                   // the header
    0x00, 60,  0x01, 30, 0x21, 20, 0x02, 40, 0x12, 24, 0x08, 30, 0x28, 30, 0x04, 20, 0x01, 50, 0x41, 30,
    0x02, 60,  0x22, 40, 0x09, 30, 0x06, 30, 0x30, 20, 0x01, 40, 0x02, 40, 0x20, 60, 0x08, 40, 0x04, 40,
    0x50, 30,  0x01, 80, 0x02, 80, 0x20, 120, 0x00, 200, 0x00, 250, 0x00, 250, 0x00, 250, 0x00, 250,
    0x00, 250, 0x00, 250, 0x00, 250, 0x00, 250, 0x00, 250, 0x00, 250, 0x00, 0,
};

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }

void KillSlots1To4() {
  // Slot 0, the main line, and slot 5, the start watch, are left alone.
  for (int32_t slot = 1; slot <= 4; ++slot) co_task_kill(slot);
}

void DrawRanking() {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    const LarchPlace& at = kLarchRankingPlaces[e];
    for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l] - 3, 1 + e, 2, l);
    larch_draw_digits(W().ranking[e] + 1, at, 0);
    // A copy, because the y values are moved for the name and the table must stay as it is.
    LarchPlace name = at;
    for (int16_t& y : name.y) y = int16_t(y + 10);
    // A ranking entry is the score's digits followed directly by the name field.
    larch_draw_name(W().ranking[e] + kScoreDigits, name);
  }
}

void EraseTitle() {
  for (const LarchText& t : kLarchTexts.title) larch_erase_text(t);
  larch_erase_text(kLarchTexts.notice);
  for (int32_t line = 6; line <= 26; ++line) {
    for (int32_t y = 0; y < 32; ++y) larch_text_put_all(line, y, kLarchBlankCode, 0);
  }
}

void StartDemonstration() {
  LarchWork& w = W();
  w.demo_hold = 1;
  // Starts after the two header bytes. in_play is 0 here, which makes larch_start_players choose
  // the demonstration's script.
  w.demo_cursor = kLarchDemoInputs + 2;
  larch_start_players(0);
}

[[noreturn]] void AttractLoop() {
  LarchWork& w = W();
  w.in_play = 0;
  larch_flags.game_running = 0;
  // A set restart_flag skips the fade and the shell calls once, and is cleared so that the next
  // entry makes them again.
  if (larch_port.restart_flag != 0) {
    larch_port.restart_flag = 0;
  } else {
    screen_fade(-8);
    OnGameRestart();
    SetMenuBlock(0, -1);
  }
  larch_load_stage_bank(1);
  larch_set_display_mode(larch_port.start_mode);
  larch_port.tick_enabled = 1;
  larch_clear_screen();
  larch_draw_score_lines();
  w.scroll_pos = 0x1A00;
  co_task_wait(1);
  screen_fade(8);
  for (;;) {
    w.attract_cycle = uint8_t(w.attract_cycle + 1);
    larch_flags.restart_pending = 0;
    w.in_play = 0;
    w.scroll_pos = 0x1A00;
    larch_flags.tour_showing = 0;
    larch_flags.ending_showing = 0;
    larch_draw_title_logo();
    for (const LarchText& t : kLarchTexts.title) larch_draw_text(t);
    DrawRanking();
    larch_draw_text(kLarchTexts.notice);
    larch_wait_seconds(5);
    EraseTitle();
    larch_clear_objects();
    larch_new_game_reset();
    larch_clear_live_counts();
    co_task_start(1, larch_blink_task);
    // While this is set, the button test in larch_start_watch_task sets run_state to 4 instead of
    // posting a screen request.
    larch_flags.restart_pending = 1;
    // Odd cycles play the demonstration and even ones show the tour. AttractRestart sets the
    // counter to 1, so the first pass makes it 2 and shows the tour. StartDemonstration does not
    // come back here; larch_game_over enters the loop afresh.
    if (w.attract_cycle & 1) StartDemonstration();
    larch_flags.tour_showing = 1;
    for (int32_t k = 1; k <= 10; ++k) {
      // Ten stops, from 0x0138 for k = 1 to 0x0A38 for k = 10, each held for 90 frames.
      w.scroll_pos = uint16_t(0x0038 + 0x100 * k);
      larch_sound_play(16);
      co_task_wait(90);
    }
    co_task_kill(1);
    larch_erase_text(kLarchTexts.prompts[0]);
    larch_erase_text(kLarchTexts.prompts[1]);
  }
}

[[noreturn]] void AttractRestart() {
  LarchWork& w = W();
  larch_port.run_state = 0;
  larch_port.tick_enabled = 1;
  w.in_play = 0;
  w.attract_cycle = 1;
  w.text_quiet = 0;
  AttractLoop();
}

void AttractRestartEntry() { AttractRestart(); }
void AttractLoopEntry() { AttractLoop(); }

[[noreturn]] void TurnStart(const LarchPlayerRecord& coming) {
  LarchWork& w = W();
  if (larch_entry.status_icons) larch_draw_status_icons();
  w.script_mode = 128;
  w.fast_forward = 83;
  // Everything below reads w.player, so the copy has to come first.
  larch_copy_player_record(coming, w.player);
  // The bank is loaded only when another one is in memory; a restart within the same stage skips
  // the wait.
  if (w.player.stage != larch_loaded_bank) {
    w.scroll_pos = 0x0F00;
    larch_set_display_mode(larch_port.start_mode | 10);
    co_task_wait(2);
    larch_load_stage_bank(w.player.stage);
    larch_set_display_mode(larch_port.start_mode);
  }
  w.script_cursor = w.player.restart_event;
  // The scroll starts one step before the restart point: 0x0F00 becomes 0x0EFF.
  w.scroll_pos = uint16_t(w.player.restart_scroll - 1);
  screen_fade(255);
  larch_frame_loop_enter();
}

[[noreturn]] void ShipLost() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_draw_text(kLarchTexts.stock);
  // Each power drops by one and stops at 0, unless unlockable 11 is on.
  if (!IsUnlockableOn(11)) {
    for (uint8_t* p : {&w.player.power_speed, &w.player.power_a, &w.player.power_b}) {
      if (*p > 0) --*p;
    }
  }
  w.shield = IsUnlockableOn(10) ? 3 : 0;
  w.invulnerable = 0;
  larch_sound_silence();
  KillSlots1To4();
  larch_clear_live_counts();
  larch_clear_objects();
  // The demonstration ends here, before any life is counted or ranking checked.
  if (w.in_play == 0) larch_game_over();
  const uint8_t was = w.player.lives;
  w.player.lives = uint8_t(was - 1);
  // The old count is tested, so 1 means the last ship is gone and lives is now 0.
  if (was == 1) {
    larch_sound_play(82);
    larch_draw_text(kLarchTexts.game_over);
    larch_wait_frames(7 * 60);
    larch_erase_text(kLarchTexts.game_over);
    larch_sound_silence();
    larch_ranking_entry();
    larch_redraw_score_lines();
    // The result is not needed: an accepted offer refills w.player.lives, and the test of
    // saved[0].lives further down sees it.
    if (w.game_cleared == 0 && (w.switches_b & 0x40) != 0) larch_continue_offer();
  }
  SetMenuBlock(0, 0);
  w.game_cleared = 0;
  larch_sound_silence();
  // TurnStart copies saved[0] back into w.player, so what the loss changed must be stored there
  // first.
  larch_copy_player_record(w.player, w.saved[0]);
  if (w.saved[0].lives != 0) {
    larch_entry.status_icons = false;
    TurnStart(w.saved[0]);
  }
  SetGameEndedFlag();
  larch_game_over();
}

void ShipLostEntry() { ShipLost(); }

// ---- The name entry ---------------------------------------------------------------------

constexpr int32_t kGridStart = 31, kEntryLineStart = 20;

// The control bits read 0 when pressed; inverted, a set bit means pressed.
uint8_t EntryControls() { return uint8_t(~W().controls_p1); }


// Letter i of the entry line drawn in all three layouts.
void DrawLetter(int32_t i, uint8_t code) {
  // Rank 0 would index before the table, so it falls back to the first place.
  const LarchPlace& at = kLarchRankingPlaces[larch_entry.rank > 0 ? larch_entry.rank - 1 : 0];
  for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l] + 10 + 2 * i + 3, code, 1, l);
}

void EndEntry() {
  LarchWork& w = W();
  uint8_t line[8];
  for (int32_t i = 0; i < 8; ++i) line[i] = w.entry_cells[larch_entry_line_cell(i)];
  if (uint8_t* f = larch_entry.field) {
    // Letters go to bytes 3, 5 and 7 of the name field. Bytes 4 and 6 come from line cells 4 and
    // 6, which were blanked at the start and which three letters never reach.
    f[3] = line[0];
    f[5] = line[1];
    f[7] = line[2];
    f[0] = f[1] = f[2] = kLarchBlankCode;
    f[4] = line[4];
    f[6] = line[6];
  }
  // larch_ranking_entry polls this for 0. It must be cleared before co_task_end, after which this
  // task runs no further.
  w.name_entry = 0;
  Rec(kShip).pattern = 0;
  co_task_kill(1);
  co_task_end();
}

}  // namespace

void larch_entry_place_cursor() {
  LarchObject& c = Rec(kShip);
  const int32_t col = larch_entry.column;
  const int32_t layout = port_screen().base_mode;
  // A base mode outside 0-2 takes layout 1, which keeps the index inside the table.
  const LarchEntryOffset& at = kLarchEntryCursorOffsets[layout >= 0 && layout < 3 ? layout : 1];
  // Columns stand 16 apart with a wider gap of 24 between 4 and 5: column 4 is at 108, column 5 at
  // 132, before the layout's offset.
  c.x = uint8_t((col < 5 ? 44 + 16 * col : 132 + 16 * (col - 5)) + at.dx);
  c.y = uint8_t(148 - 16 * larch_entry.row + at.dy);
  c.pattern = 207;
  c.attr = 64;
}

// Columns lie 32 cells apart and rows count downward from 31: column 2, row 3 is 31 - 3 + 64 = 92.
int32_t larch_grid_cell(int32_t column, int32_t row) { return kGridStart - row + 32 * column; }
int32_t larch_entry_line_cell(int32_t i) { return kEntryLineStart + 32 * i; }

bool larch_continue_offer() {
  LarchWork& w = W();
  SetMenuBlock(0, -1);
  larch_draw_status_icons();
  larch_sound_play(90);
  larch_draw_text(kLarchTexts.continue_text);
  bool pressed = false;
  // Ten digits of 25 reads, 3 frames apart, make 750 frames when nothing is pressed.
  for (int32_t d = 9; d >= 0 && !pressed; --d) {
    larch_draw_text(kLarchTexts.digits[d]);
    // The button is read as each 3 frames begin: a press in a digit's last
    // two frames is read with the next digit, after digit 0's never.
    for (int32_t n = 0; n < 25 && !pressed; ++n) {
      pressed = (w.start_buttons & 1) == 0;
      if (!pressed) co_task_wait(3);
    }
    larch_erase_text(kLarchTexts.digits[d]);
  }
  larch_erase_text(kLarchTexts.continue_text);
  if (pressed) {
    w.play_count = uint8_t(w.play_count + 1);
    CountPlayerDown(0);
    // The new lives are what tells ShipLost to start another turn.
    w.player.lives = w.start_lives;
    w.player.next_extend = w.first_extend;
    std::memset(w.scores[0], 0, kScoreDigits);
    larch_draw_p1_score();
  }
  larch_redraw_score_lines();
  return pressed;
}

void larch_boot_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_screen_reset();
  w.scroll_pos = 0x0F00;
  co_task_wait(3);
  OnGameRestart();
  SetMenuBlock(0, -1);
  larch_port_reset(-1);
  // Started before AttractRestart, which never returns.
  co_task_start(5, larch_start_watch_task);
  AttractRestart();
}

void larch_start_watch_task() {
  LarchWork& w = W();
  for (;;) {
    larch_port.tick_enabled = 1;
    larch_random_step();
    co_task_wait(1);
    // During play the task only steps the random values and keeps the tick enabled.
    if (w.in_play != 0) continue;
    if (StartModeRequest != -1) {
      co_task_start(0, larch_game_start_task);
      do {
        co_task_wait(1);
      } while ((w.start_buttons & 3) != 3);
      continue;
    }
    if ((larch_pad_records[0].buttons | larch_pad_records[1].buttons) & 0x1000) {
      if (larch_flags.restart_pending != 0) {
        larch_port.run_state = 4;
      } else {
        PostScreenRequestByMenuCode(0);
      }
    }
  }
}

void larch_restart_attract() { co_task_continue(AttractRestartEntry); }
void larch_resume_attract() { co_task_continue(AttractLoopEntry); }

void larch_game_start_task() {
  LarchWork& w = W();
  larch_port.run_state = 2;
  larch_set_display_mode(larch_port.start_mode);
  co_task_wait(1);
  larch_sound_play(63);
  larch_port.tick_enabled = 1;
  // Ends helpers left from attract mode, such as the blink task in slot 1, before the screen is
  // redrawn.
  KillSlots1To4();
  larch_clear_screen();
  larch_draw_score_lines();
  larch_draw_title_logo();
  larch_new_game_reset();
  larch_clear_live_counts();
  const uint8_t* extends = larch_extend_table(w.switches_a).scores[0];
  w.first_extend = extends;
  w.saved[0].next_extend = w.saved[1].next_extend = extends;
  w.in_play = 128;
  larch_draw_top_score(0);
  co_task_wait(1);
  screen_fade(8);
  for (const LarchText& t : kLarchTexts.title) larch_erase_text(t);
  const uint16_t choice = larch_continue_choice();
  // The high byte is the start stage: 0x0300 gives 3. A 0 loads no bank here.
  const int32_t start = choice >> 8;
  larch_port.play_mode = 1;
  w.play_count = uint8_t(w.play_count + 1);
  larch_flags.game_running = 1;
  if (start > 0) larch_load_stage_bank(start);
  std::memset(w.scores[0], 0, kScoreDigits);
  larch_redraw_score_lines();
  w.first_extend = extends;
  w.saved[0].next_extend = extends;
  w.saved[0].restart_scroll = 0x0F00;
  w.start_lives = 3;
  w.saved[0].lives = 3;
  if (start >= 2) {
    // A start from stage 2 or later gives each power 2, or 5 with unlockable 11.
    const uint8_t power = IsUnlockableOn(11) ? 5 : 2;
    w.saved[0].power_speed = w.saved[0].power_a = w.saved[0].power_b = power;
  }
  if (IsCheckpointResumePending()) {
    // The restore sits between two copies because the turn begins from saved[0]: a state left only
    // in w.player would be overwritten by TurnStart.
    larch_copy_player_record(w.saved[0], w.player);
    RestoreCheckpointState();
    larch_copy_player_record(w.player, w.saved[0]);
    if (larch_bcd_compare8(w.top_score, w.scores[0]) != 0) {
      std::memcpy(w.top_score, w.scores[0], kScoreDigits);
      larch_draw_top_score(0);
    }
    larch_draw_p1_score();
    ClearCheckpointResume();
  }
  larch_start_players(start);
}

void larch_start_players(int32_t start) {
  LarchWork& w = W();
  // Starts 0 and 1 both use script 0, 2 and up use their own, and a number past the table falls
  // back to 0.
  const StageEvent* script = kLarchScriptTable[start < 2 ? 0 : start < kLarchScripts ? start : 0];
  w.saved[0].restart_event = w.saved[1].restart_event = script;
  w.scroll_x = 0;
  // The demonstration replaces the script chosen above with its own and gets a single life.
  if (w.in_play == 0) {
    w.saved[0].lives = 1;
    w.saved[0].restart_event = kLarchDemoScript;
    w.saved[0].restart_scroll = 0x0F00;
    w.current_player = 0;
  }
  larch_turn_start_p1();
}

void larch_turn_start_p1() {
  larch_port.tick_enabled = 1;
  larch_entry.status_icons = true;
  TurnStart(W().saved[0]);
}

void larch_ship_lost() { co_task_continue(ShipLostEntry); }
void larch_ship_lost_task() { ShipLost(); }

void larch_game_over() {
  larch_sound_silence();
  // Neither call returns, so no else is needed. After a real game the attract cycle is reset;
  // after the demonstration it goes on from its count.
  if (W().in_play != 0) larch_restart_attract();
  larch_resume_attract();
}

uint8_t* larch_ranking_insert(const uint8_t* score) {
  LarchWork& w = W();
  // An entry higher than the score keeps its place; a score equal to one
  // ranks above it.
  if (larch_bcd_compare8(score, w.ranking[4]) == 2) return nullptr;
  int32_t rank = 1;
  // Goes up from the last place, moving each entry that is not higher down by one. A score between
  // the second and third moves two entries and gets rank 3; when no entry is higher, rank stays 1.
  for (int32_t k = 4; k >= 1; --k) {
    if (larch_bcd_compare8(score, w.ranking[k - 1]) == 2) {
      rank = k + 1;
      break;
    }
    std::memcpy(w.ranking[k], w.ranking[k - 1], kRankingEntryBytes);
  }
  std::memcpy(w.ranking[rank - 1], score, kScoreDigits);
  larch_entry.rank = rank;
  // Only the digits were written; the name field still holds its old bytes until EndEntry fills
  // it.
  return w.ranking[rank - 1] + kScoreDigits;
}

void larch_ranking_entry() {
  LarchWork& w = W();
  // Comes before the ranking test, so a score that does not rank is recorded too.
  RecordPlayerScore(0);
  larch_entry.timeout = 0;
  larch_entry.rank = 0;
  uint8_t* field = larch_ranking_insert(w.scores[0]);
  if (field == nullptr) return;
  larch_entry.field = field;
  larch_sound_play(83);
  larch_redraw_score_lines();
  for (const LarchText& t : kLarchTexts.ranking) larch_draw_text(t);
  larch_draw_panel(kLarchGridPanel);
  for (int32_t i = 0; i < 8; ++i) w.entry_cells[larch_entry_line_cell(i)] = kLarchBlankCode;
  // Must be nonzero before the wait below, which takes 0 as the end of the entry.
  w.name_entry = 82;
  co_task_start(1, larch_entry_cursor_task);
  co_task_start(2, larch_entry_letter_task);
  for (;;) {
    // 200 waits of 18 frames are 3600 frames, the 60 seconds at 60 frames each. Setting timeout
    // afterwards does not end the loop: the letter task sees it, calls EndEntry, and that clears
    // name_entry.
    for (int32_t n = 0; n < 200; ++n) {
      co_task_wait(18);
      if (w.name_entry != 0) continue;
      RecordPlayerScore(0);
      larch_port_reset(-2);
      larch_sound_silence();
      larch_sound_play(larch_entry.rank == 1 ? 84 : 85);
      larch_wait_frames(3 * 60);
      larch_sound_silence();
      for (const LarchText& t : kLarchTexts.ranking) larch_erase_text(t);
      return;
    }
    larch_entry.timeout = 237;
  }
}

void larch_entry_cursor_task() {
  larch_entry.column = 0;
  larch_entry.row = 0;
  uint8_t held = 0;
  int32_t repeat = 0;
  for (;;) {
    larch_port.tick_enabled = 1;
    const uint8_t now = EntryControls() & 15;
    bool move = false;
    // A new direction moves at once. Held, it moves again after 30 frames and then every 6.
    if (now != held) {
      move = now != 0;
      repeat = 30;
    } else if (now != 0 && --repeat == 0) {
      move = true;
      repeat = 6;
    }
    held = now;
    if (move) {
      if (now & 1) larch_entry.column = (larch_entry.column + 1) % 10;
      // Adding 9 modulo 10 is a step back without a negative value: column 0 goes to 9. The rows
      // do the same with 5 modulo 6.
      if (now & 2) larch_entry.column = (larch_entry.column + 9) % 10;
      if (now & 8) larch_entry.row = (larch_entry.row + 5) % 6;
      if (now & 4) larch_entry.row = (larch_entry.row + 1) % 6;
    }
    larch_entry_place_cursor();
    co_task_wait(1);
  }
}

void larch_entry_letter_task() {
  LarchWork& w = W();
  larch_entry.letters_left = 3;
  int32_t entered = 0;
  bool held = false;
  for (;;) {
    larch_port.tick_enabled = 1;
    co_task_wait(2);
    // Relies on EndEntry ending this very task through co_task_end, so the code after it does not
    // run.
    if (larch_entry.timeout != 0) EndEntry();
    // The pad's buttons, or the stick's directions 1 and 8.
    const uint16_t pad = larch_pad_records[0].buttons;
    const int32_t stick = GetStickDirections(0);
    const bool del = (pad & 1) != 0 || (stick & 1) != 0, enter = (pad & 2) != 0 || (stick & 8) != 0;
    if (!del && !enter) {
      held = false;
      continue;
    }
    // One action for each press: held clears only when both buttons are seen up, so pressing the
    // second while the first is down does nothing.
    if (held) continue;
    held = true;
    if (del || w.entry_cells[larch_grid_cell(larch_entry.column, larch_entry.row)] == kLarchGridDelete) {
      // With nothing entered, a delete changes nothing.
      if (entered > 0) {
        --entered;
        ++larch_entry.letters_left;
        w.entry_cells[larch_entry_line_cell(entered)] = kLarchBlankCode;
        DrawLetter(entered, kLarchBlankCode);
      }
      continue;
    }
    const uint8_t code = w.entry_cells[larch_grid_cell(larch_entry.column, larch_entry.row)];
    // The end cell closes the entry early, and the places not filled stay blank.
    if (code == kLarchGridEnd) EndEntry();
    w.entry_cells[larch_entry_line_cell(entered)] = code;
    DrawLetter(entered, code);
    ++entered;
    // The third letter ends the entry by itself, so it cannot be deleted afterwards.
    if (--larch_entry.letters_left == 0) EndEntry();
  }
}
