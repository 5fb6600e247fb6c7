/*
 * Adds awards to the players' scores as rows of eight digits and, after a game, places those
 * scores in a ranking of five and lets the placed players spell their names. An award runs through
 * AddScore, which may end in the counter stop, a new high score or an extra life. The ranking task
 * places both players, then starts a cursor task and an entry task per placed player and waits
 * until the entries have cleared their bits in kMask. Arguments and results travel in the shared
 * register variables, so a value needed after a call has to be saved first.
 */
#include "titles/hazel/play/scoring.h"

#include <initializer_list>

#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

// Words that hold the address of the player's next extend score, not the score itself; AddScore
// moves them along a table of eight-digit rows.
constexpr uint16_t kExtendPointers[2] = {0xE01C, 0xE01E};
constexpr uint16_t kScores[2] = {hazel_addr::kScore1, hazel_addr::kScore2};
constexpr uint16_t kShips[2] = {kPlayer1, kPlayer2};
constexpr uint16_t kHighBroken = 0xE025, kGameEnd = 0xE02A, kMarkers = 0xE028;
constexpr uint16_t kMask = 0xE100, kTimeOut = 0xE101, kPlace = 0xE102, kFirstPlace = 0xE103, kNameTurn = 0xE104,
                   kNameFields = 0xE10C;
constexpr uint8_t kTimeUp = 237, kBlank = 0x24, kEndTile = 0x4F, kDeleteTile = 0x5F;
constexpr uint16_t kCrossButton = 0x0040, kCircleButton = 0x0020;

// Bit 0x20 of the setting port (as the play code reads it).
bool SwitchLayout() { return (hazel_read_port(3) & 0x20) != 0; }
uint16_t ByOrientation(uint16_t one, uint16_t other) { return GetScreenOrientation() == 1 ? one : other; }

void DrawScore(int32_t p) {
  if (p == 0) hazel_draw_p1_score();
  else hazel_draw_p2_score();
}

// Has to run in a task that may end here, because its last call ends the caller. The mark in
// kGameEnd stays set until hazel_ranking_task clears it, and PlacePlayers picks its sound by it.
void CounterStop(int32_t player) {
  Wr(kGameEnd, 255);
  hazel_sound_queue_reset();
  Sound(25);
  Sound(48);
  hazel_text_box_draw(hazel_program::kCounterStopBox);
  hazel_vibration_stop();
  RecordPlayerScore(0);
  if (GetPlayState() == 1 || GetPlayState() == 2) RecordPlayerScore(1);
  RecordPlayerProgress(player);
  MarkGameCleared();
  // The other tasks stay held during the four long waits. They must be released before this task
  // ends, or nothing here would wake them again.
  hazel_task_suspend_others();
  hazel_text_print(1, 16, 24);
  hazel_text_print(1, 17, 24);
  for (int32_t i = 0; i < 4; ++i) hazel_wait_600();
  hazel_text_print(1, 0x8010, 0);
  hazel_text_print(1, 0x8011, 0);
  hazel_task_resume_others();
  hazel_task_create(kLossSlot1, hazel_game_over_task, 0);
  hazel_task_end();
}

// (DE) against (HL) over 8 digits: 0 smaller, 1 equal, 2 greater.
uint8_t Compare(uint16_t de, uint16_t hl) {
  // Overwrites DE, HL and A, so callers keep their own copies of what they had there.
  hazel_reg_de = de;
  hazel_reg_hl = hl;
  hazel_digits_compare8();
  return hazel_reg_a;
}

void AddScore(int32_t p) {
  // The award's address is taken out of HL first, because the additions and comparisons below
  // reuse the register.
  const uint16_t award = hazel_reg_hl, score = kScores[p];
  // A ship that is not active gains nothing, but the drawing and the checks below still run.
  if (Field(kShips[p], kActive) != 0) {
    hazel_reg_hl = uint16_t(score + 7);
    hazel_reg_de = award;
    hazel_digits_add();
    // Doubling is the same award added a second time. The flag is then cleared, so it serves a
    // single award.
    if (IsUnlockableOn(0) && hazel_play_state.double_score != 0) {
      hazel_reg_hl = uint16_t(score + 7);
      hazel_reg_de = award;
      hazel_digits_add();
      hazel_play_state.double_score = 0;
    }
  }
  DrawScore(p);
  hazel_end_unlocks(p);
  // The third digit from the left is the limit: a score of 00100000 sets it off. Both the score
  // and the high score then take the fixed stop value, and the high score and extend checks are
  // skipped.
  if (Rd(uint16_t(score + 2)) != 0) {
    hazel_work.CopyIn(score, hazel_work.bytes + kCounterStopValue, 8);
    hazel_work.CopyIn(hazel_addr::kHighScore, hazel_work.bytes + kCounterStopValue, 8);
    DrawScore(p);
    hazel_draw_high_score();
    CounterStop(p);
    return;
  }
  if (Compare(score, hazel_addr::kHighScore) == 2) {
    // The announcement box appears on the first passing only, while kHighBroken is still 0; later
    // awards just raise the high score. An equal score does not count as passing.
    if (Rd(kHighBroken) == 0) {
      Wr(kHighBroken, 18);
      Wr16(kHighScoreBox, ByOrientation(0xD19F, 0xD19B));
      hazel_text_box_draw(kHighScoreBox);
    }
    hazel_work.CopyIn(hazel_addr::kHighScore, hazel_work.bytes + score, 8);
    hazel_draw_high_score();
  }
  // Reaching the threshold is enough. One call gives at most one life: if an award passes two
  // thresholds, the second life comes with the next call, when the pointer has moved on by eight
  // digits.
  const uint16_t pointer = Rd16(kExtendPointers[p]);
  if (Compare(score, pointer) >= 1) {
    SetField(kShips[p], kLives, uint8_t(Field(kShips[p], kLives) + 1));
    Sound(2);
    hazel_draw_lives();
    hazel_extend_marker();
    Wr16(kExtendPointers[p], uint16_t(pointer + 8));
  }
}

void AddBonus(int32_t p) {
  const uint16_t ix = hazel_reg_ix, hl = hazel_reg_hl;
  AddScore(p);
  hazel_reg_ix = ix;
  hazel_reg_hl = hl;
}

// The next move of a held control: at once, then 31 frames after, then
// every 7.
bool Repeat(int32_t held) { return held == 0 || held == 31 || (held > 31 && (held - 31) % 7 == 0); }

// The wraps test exact positions, so a cursor must start on the grid. Columns run 44 to 108 and
// 132 to 196 in steps of 16, with a wider gap between: from 108 a step right gives 124, which
// becomes 132. Rows run 68 to 132 in one layout and 60 to 204 in the other; the two sets share no
// value, so one test serves both.
void MoveCursor(uint16_t cursor, uint8_t controls) {
  uint8_t x = Field(cursor, hazel_obj::kX), y = Field(cursor, hazel_obj::kY);
  if ((controls & 8) != 0) {
    y = uint8_t(y + 16);
    if (y == 148) y = 68;
    else if (y == 220) y = 60;
  }
  if ((controls & 4) != 0) {
    y = uint8_t(y - 16);
    if (y == 52) y = 132;
    else if (y == 44) y = 204;
  }
  if ((controls & 2) != 0) {
    x = uint8_t(x - 16);
    if (x == 28) x = 196;
    else if (x == 116) x = 108;
  }
  if ((controls & 1) != 0) {
    x = uint8_t(x + 16);
    if (x == 212) x = 44;
    else if (x == 124) x = 132;
  }
  SetField(cursor, hazel_obj::kX, x);
  SetField(cursor, hazel_obj::kY, y);
}

// Does not return: hazel_name_cursor loops until the player's entry task kills this one.
void Cursor(uint16_t descriptor, uint16_t cursor, uint8_t code, uint8_t x) {
  hazel_reg_ix = descriptor;
  hazel_reg_iy = cursor;
  SetField(cursor, hazel_obj::kCode, code);
  SetField(cursor, hazel_obj::kAttributes, Rd(uint16_t(descriptor + 1)) == 1 ? 0 : 1);
  SetField(cursor, hazel_obj::kX, x);
  hazel_name_cursor();
}

void Entry(uint16_t descriptor, uint16_t cursor) {
  hazel_reg_ix = descriptor;
  hazel_reg_iy = cursor;
  hazel_name_entry();
}

// The players' places: the higher score first (player 2's on equal scores).
void PlacePlayers() {
  // Clears the mask, the time-out, the place and the first place, four bytes in a row. kNameTurn
  // lies just behind them and keeps its count from one game to the next.
  hazel_work.Fill(kMask, 4, 0);
  // The order protects the stored name addresses. The second score can only land below the first,
  // so it does not shift the row whose name field was noted; the other way round, the better score
  // would push that row down.
  const int32_t first = Compare(kScores[0], kScores[1]) == 2 ? 0 : 1;
  bool placed = false;
  for (int32_t p : {first, 1 - first}) {
    hazel_reg_ix = kScores[p];
    if (!hazel_rank_insert()) continue;
    Wr16(uint16_t(kNameFields + 2 * p), hazel_reg_de);
    if (!placed) {
      Wr(kMask, uint8_t(1 << p));
      Wr(kFirstPlace, Rd(kPlace));
      // One sound for both players, chosen by the better place, or by the counter stop if that
      // ended the game.
      Sound(Rd(kGameEnd) != 0 ? 49 : Rd(kPlace) == 1 ? 32 : 34);
      placed = true;
    } else {
      Wr(kMask, uint8_t(Rd(kMask) | 1 << p));
    }
  }
}

void NameEntries() {
  MarkNetPlayerActive(GetOwnPlayerIndex());
  hazel_front.name_entry_flags = 1;
  hazel_front.alt_layout = 1;
  hazel_front.control_input = 1;
  hazel_play_screen_reset();
  hazel_reg_a = 0x40;
  hazel_latch_set_4();
  hazel_draw_top_entry();
  hazel_draw_p1_panel();
  hazel_draw_p2_panel();
  hazel_text_box_draw(kRankingTitleBox);
  if (SwitchLayout()) {
    hazel_text_box_draw(kLetterGridBox);
    hazel_logo_draw();
  } else {
    hazel_text_box_draw(kLetterGridAltBox);
  }
  hazel_text_box_draw(kRankingNoteBox);
  if ((Rd(kMask) & 1) != 0) {
    hazel_text_box_draw(kNameBox1);
    hazel_task_create(kTitleSlot, hazel_name_cursor_p1, 0);
    hazel_task_create(kLossSlot1, hazel_name_entry_p1, 0);
  }
  if ((Rd(kMask) & 2) != 0) {
    hazel_text_box_draw(kNameBox2);
    hazel_task_create(kLoopSlot, hazel_name_cursor_p2, 0);
    hazel_task_create(kLossSlot2, hazel_name_entry_p2, 0);
  }
  // Each entry task clears its own bit when it finishes. At the 200th look the time-out makes the
  // entries still running stop; the loop goes on until they have stored their names and cleared
  // the mask.
  for (int32_t looks = 0; Rd(kMask) != 0; ++looks) {
    hazel_wait_18();
    if (looks + 1 == 200) Wr(kTimeOut, kTimeUp);
  }
  hazel_wait_60();
  Sound(Rd(kFirstPlace) == 1 ? 33 : 35);
}

}  // namespace

void hazel_add_score_p1() { AddScore(0); }
void hazel_add_score_p2() { AddScore(1); }
void hazel_add_bonus_p1() { AddBonus(0); }
void hazel_add_bonus_p2() { AddBonus(1); }

// With no free record no marker appears, and the life already given stands. IX is put back in both
// cases.
void hazel_extend_marker() {
  const uint16_t ix = hazel_reg_ix;
  if (hazel_find_free_special()) {
    const uint16_t r = hazel_reg_ix;
    hazel_reg_hl = kExtendMarkerTemplate;
    hazel_reg_de = r;
    hazel_copy_32();
    hazel_reg_ix = r;
    hazel_count_spawn();
    // The low six bits of the switch byte spread the height over 128 to 191: 0x5A gives 0x9A,
    // which is 154.
    SetField(r, hazel_obj::kY, uint8_t((Rd(kSwitchByte) & 0x3F) | 0x80));
    Inc(kMarkers);
    // Odd counts start at x 240 with a script of their own, even counts keep the template's, so
    // markers alternate between the two.
    if ((Rd(kMarkers) & 1) != 0) {
      SetField(r, hazel_obj::kX, 240);
      SetField16(r, kMotion, kExtendMarkerScript);
      SetField(r, hazel_obj::kCountdown, 1);
    }
  }
  hazel_reg_ix = ix;
}

void hazel_counter_stop() { CounterStop(Field(hazel_reg_ix, kHitter) != 0 ? 1 : 0); }

// An entry is 16 bytes, eight score digits and then eight name tiles. The score must beat the
// fifth entry outright; from the fourth upwards, beaten entries move down one. A score that beats
// the fourth but not the third moves the fourth to fifth, stops at e = 2 and takes place 4.
bool hazel_rank_insert() {
  const uint16_t score = hazel_reg_ix;
  const uint16_t ranking = hazel_addr::kRanking;
  if (Compare(score, uint16_t(ranking + 64)) <= 1) return false;
  int32_t place = 1;
  for (int32_t e = 3; e >= 0; --e) {
    const uint16_t entry = uint16_t(ranking + 16 * e);
    if (Compare(score, entry) <= 1) {
      place = e + 2;
      break;
    }
    hazel_work.CopyIn(uint16_t(entry + 16), hazel_work.bytes + entry, 16);
  }
  Wr(kPlace, uint8_t(place));
  const uint16_t at = uint16_t(ranking + 16 * (place - 1));
  // Only the digits are written. The name field still holds an older name until hazel_name_entry
  // fills it.
  hazel_work.CopyIn(at, hazel_work.bytes + score, 8);
  hazel_reg_de = uint16_t(at + 8);
  hazel_reg_ix = score;
  return true;
}

void hazel_ranking_task() {
  hazel_vibration_stop();
  hazel_sound_queue_reset();
  hazel_music_fade_out();
  hazel_music_clear();
  Wr16(kRankingTitleBox, ByOrientation(0xD19F, 0xD19B));
  Wr16(kLetterGridBox, 0xD0D0);
  Wr16(kLetterGridAltBox, 0xD0D9);
  Wr16(kRankingNoteBox, 0xD0A5);
  Wr16(kNameBox1, 0xD0C3);
  Wr16(kNameBox2, 0xD243);
  Wr16(uint16_t(kNameDescriptor1 + 10), 0xD0C1);
  Wr16(uint16_t(kNameDescriptor2 + 10), 0xD241);
  // The name entries run in these two slots, so whatever occupies them has to go first.
  hazel_task_kill(kLossSlot1);
  hazel_task_kill(kLossSlot2);
  hazel_sound_queue_reset();
  hazel_task_wait(6);
  if (InGame()) {
    PlacePlayers();
    if (Rd(kMask) != 0) NameEntries();
  }
  // Cleared only after PlacePlayers has read it for its sound.
  Wr(kGameEnd, 0);
  hazel_front.name_entry_flags = 0;
  hazel_front.alt_layout = 0;
  hazel_front.control_input = 0;
  if (int32_t* own = NetLinkWord(GetOwnPlayerIndex()); own != nullptr && *own == 13) {
    for (int32_t p = 0; p < 2; ++p) *NetLinkWord(p) = 12;
    ProcessNetQuitRequest(0);
    ProcessNetQuitRequest(1);
    hazel_task_wait(10);
  }
  if (InGame()) {
    hazel_music_stop();
    SetGameEndedFlag();
    OnGameRestart();
    hazel_records_from_game(hazel_live_options);
    hazel_task_create(kTitleSlot, hazel_title_task, 0);
    hazel_task_end();
  }
  // Reached when the demo, not a game, came to its end, as the branch above ends the task.
  hazel_front.demo_end = 0;
  hazel_task_kill_others();
  if (hazel_front.exit_flag != 0) {
    hazel_fade_start(hazel_fade_out_task, 32);
    hazel_music_fade_out();
    while (hazel_tasks.slots[13].state != kHazelTaskFree) hazel_task_wait(1);
    hazel_quit_now();
  }
  hazel_task_change(hazel_logo_task, 0);
}

void hazel_name_cursor_p1() { Cursor(kNameDescriptor1, kPlayer1, 158, 44); }
void hazel_name_cursor_p2() { Cursor(kNameDescriptor2, kPlayer2, 159, 196); }
void hazel_name_entry_p1() { Entry(kNameDescriptor1, kPlayer1); }
void hazel_name_entry_p2() { Entry(kNameDescriptor2, kPlayer2); }

void hazel_name_cursor() {
  const uint16_t descriptor = hazel_reg_ix, cursor = hazel_reg_iy;
  SetField(cursor, hazel_obj::kY, SwitchLayout() ? 132 : 204);
  const uint16_t port = Rd16(uint16_t(descriptor + 2));
  int32_t held = -1;
  for (;;) {
    // The port reads 0 for a pressed direction, so the bits are inverted. Changing direction
    // without letting go keeps the held count running and does not move the cursor at once.
    const uint8_t controls = uint8_t(~Rd(port) & 0x0F);
    if (controls == 0) {
      held = -1;
    } else if (Repeat(++held)) {
      MoveCursor(cursor, controls);
    }
    hazel_task_wait(1);
  }
}

// The letters live in screen memory while being typed, and the finished name is read back from
// there. The counter holds the free places, from 8 down to 0.
void hazel_name_entry() {
  const uint16_t descriptor = hazel_reg_ix, cursor = hazel_reg_iy;
  const int32_t player = Rd(uint16_t(descriptor + 1)) == 2 ? 1 : 0;
  const uint16_t counter = Rd16(uint16_t(descriptor + 12)), first = Rd16(uint16_t(descriptor + 10));
  Wr(counter, 8);
  uint16_t at = first;
  while (Rd(kTimeOut) == 0) {
    const uint16_t pressed = hazel_input.players[player].plain_pressed;
    const int32_t stick = GetStickDirections(player);
    bool erase = (pressed & kCircleButton) != 0 || (stick & 1) != 0;
    bool done = false;
    if ((pressed & kCrossButton) != 0 || (stick & 8) != 0) {
      // The cell under the cursor; with the layout flag the grid lies a
      // line lower, in every display mode.
      const uint16_t base = hazel_front.alt_layout != 0 ? 0xCFFF : 0xD000;
      const uint8_t x = Field(cursor, hazel_obj::kX), y = Field(cursor, hazel_obj::kY);
      // A column of tiles takes 32 bytes, so 8 pixels across are 32 addresses. The starting cursor
      // at x 44, y 132 with the flag set gives 0xCFFF + 192 + 17 = 0xD0D0, the address set for the
      // letter grid's box.
      const uint8_t tile = Rd(uint16_t(base + 4 * (x + 4) + (y + 4) / 8));
      if (tile == kEndTile) {
        done = true;
      } else if (tile == kDeleteTile) {
        erase = true;
      } else {
        Wr(at, tile);
        // The next letter lies one column on. The eighth ends the entry at once, so nothing is
        // written past the field.
        at = uint16_t(at + 32);
        Dec(counter);
        done = Rd(counter) == 0;
      }
    }
    // With eight places free there is nothing to erase, which keeps the address from moving before
    // the first letter.
    if (erase && !done && Rd(counter) < 8) {
      Inc(counter);
      at = uint16_t(at - 32);
      Wr(at, kBlank);
    }
    if (done) break;
    hazel_task_wait(1);
  }
  const uint16_t field = Rd16(Rd16(uint16_t(descriptor + 8)));
  // Eight equal tiles, whether left blank or one letter repeated, count as no name; the next of
  // eight default names is used instead, in turn.
  bool same = true;
  for (uint16_t i = 0; i < 8; ++i) {
    Wr(uint16_t(field + i), Rd(uint16_t(first + 32 * i)));
    same = same && Rd(uint16_t(first + 32 * i)) == Rd(first);
  }
  if (same) {
    Wr(kNameTurn, uint8_t((Rd(kNameTurn) + 1) % 8));
    const uint16_t names = SwitchLayout() ? kDefaultNamesAlt : kDefaultNames;
    hazel_work.CopyIn(field, hazel_work.bytes + names + 8 * Rd(kNameTurn), 8);
  }
  Wr(kMask, uint8_t(Rd(kMask) & ~Rd(uint16_t(descriptor + 1))));
  RecordPlayerScore(player);
  RecordPlayerProgress(player);
  hazel_task_kill(Rd(descriptor));
  SetField(cursor, hazel_obj::kCode, 0);
  hazel_task_end();
}
