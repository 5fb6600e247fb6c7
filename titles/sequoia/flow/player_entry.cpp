// The players' entry tasks: continue, game over, the ranking and its
// initials, the join, and the whole game's end.
#include "titles/sequoia/flow/player_entry.h"

#include <cstring>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/input/pad.h"
#include "shell/sound/sound.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Runs one task per player while that player's craft is absent, as a state machine paced by the
// record's entry_timer and entry_counter. A nonzero counter starts the continue countdown, which
// leads to game over, the ranking check and perhaps the initials, and then to a blinking start
// prompt. Reaching the prompt sets the player's bit here; continuing or joining clears it and ends
// the task. Once both bits are set, the first entry task to see it ends the game and restarts the
// attract flow in task 0.
uint8_t sequoia_ended_bits = 0;
uint8_t sequoia_ranking_scratch[16];

namespace {

constexpr int32_t kFlowTask = 0, kMusicTask = 11;
constexpr int32_t kQuitLink = 12;
constexpr int32_t kLoopUnlock = 2;
constexpr uint8_t kEndMark = 40, kBackMark = 41;
// With the two-frame sleep of a pass this limits the initials entry to about 1000 frames.
constexpr int32_t kInitialsPasses = 500;
constexpr int32_t kLineCells = 7;

const SequoiaCraftData& Craft() { return sequoia_craft_data(); }
int32_t Number(const SequoiaPlayer& p) { return p.number & 1; }
uint8_t StartBit(int32_t n) { return n == 0 ? kStartP1 : kStartP2; }
// A missing link word reads as 0, which differs from kQuitLink and so counts as no quit.
int32_t LinkWord(int32_t n) {
  const int32_t* w = NetLinkWord(n);
  return w != nullptr ? *w : 0;
}

// The entry's texts of the player and its layout.
struct Texts {
  int32_t n, layout;
  const uint8_t* Of(const uint8_t* const (&t)[2][2]) const { return t[n][layout]; }
};

void ClearStatus(const Texts& t) { sequoia_text_clear(t.Of(Craft().status_block)); }

void GameOverStep(SequoiaPlayer& p) {
  BgmSetPauseFlag();
  // An earlier resume task is killed first. Otherwise, when the second player's game over follows
  // soon after the first's, the old wait would run out early and clear the new pause.
  sequoia_task_kill(kMusicTask);
  sequoia_task_start(kMusicTask, sequoia_music_resume_task);
  sequoia_sound_request(43);
  p.entry_state = kEntryStateGameOver;
}

// Both entries have ended: the game is over.
[[noreturn]] void GameEnd(SequoiaPlayer& p) {
  HoldPlayerInput(300, 0);
  sequoia_playing = 0;
  // Cleared before this task ends, so that the partner's entry loop can't find both bits set and
  // end the game a second time.
  sequoia_ended_bits = 0;
  sequoia_player1->entry_state = sequoia_player2->entry_state = kEntryStateIdle;
  for (int32_t n = 0; n < 2; ++n)
    for (int32_t layout = 0; layout < 2; ++layout) sequoia_text_clear(Craft().status_block[n][layout]);
  sequoia_warning_state = 0;
  sequoia_sound_request(0);
  sequoia_task_kill(kFlowTask);
  sequoia_task_start(kFlowTask, sequoia_attract_init);
  // This kills the other player's entry task, 6 for player 1 and 5 for player 2. The task's own
  // slot isn't killed, as the lines below must still run; sequoia_task_end closes it.
  sequoia_task_kill(5 + (1 - Number(p)));
  sequoia_credits = 0;
  SetGameEndedFlag();
  sequoia_task_end();
}

// The countdown's digits straight into the text map: tens, then units.
void CountdownDigits(const Texts& t, int32_t counter) {
  // The units go 32 cells after the tens, the next place on the line. Player 2 in layout 1 gets
  // 355 + 1 + 416 = 772 for the tens and 804 for the units.
  const int32_t cell = 355 + (t.layout == 1 ? 1 : 0) + 416 * t.n;
  sequoia_text_put(cell, counter >= 10 ? uint8_t(counter / 10 % 10) : kBlank, 3);
  sequoia_text_put(cell + 32, uint8_t(counter % 10), 3);
}

// The step of the entry state when its timer has run out.
void StateStep(SequoiaPlayer& p, const Texts& t, uint8_t* credit_best) {
  // A case that returns has set up its own next step. A case that breaks falls through to the end
  // of the function, where the entry is marked as ended and the prompt blink begins.
  const int32_t n = Number(p);
  switch (p.entry_state) {
    case kEntryStateCountdown: {
      // Counted in a signed int, so that the step after 0 gives -1 and is seen as the end, while
      // the stored byte would hold 255. The digit 0 is therefore still shown for its 60 frames.
      const int32_t counter = p.entry_counter - 1;
      p.entry_counter = uint8_t(counter);
      if (counter < 0) {
        sequoia_sound_request(31);
        if (kSequoiaModule.continue_pauses_music) BgmSetPauseFlag();
        sequoia_warning_loop = 0;
        sequoia_warning_state = 0;
        // The game-over state counts down before it draws, so 6 gives five flashes of 45 frames on
        // and 30 off, 375 frames in all. The 8 set in sequoia_player_entry gives seven.
        p.entry_counter = 6;
        GameOverStep(p);
        return;
      }
      sequoia_text_write(t.Of(Craft().continue_prompt));
      CountdownDigits(t, counter);
      if (counter == 10) sequoia_sound_request(20);
      p.entry_timer = 60;
      return;
    }
    case kEntryStateGameOver:
      if (--p.entry_counter == 0) {
        if (sequoia_ranking_check(p, credit_best) < 5) {
          MarkNetPlayerActive(n);
          // Set before the call because sequoia_ranking_entry sleeps in this task until the name
          // is done, and the record should show this state meanwhile.
          p.entry_state = kEntryStateInitials;
          sequoia_ranking_entry(p, n);
          p.entry_state = kEntryStatePrompt;
          ClearStatus(t);
        }
        break;
      }
      sequoia_text_write(t.Of(Craft().game_over));
      p.entry_timer = 45;
      p.entry_state = kEntryStateGameOverBlank;
      return;
    case kEntryStateGameOverBlank:
      sequoia_text_clear(t.Of(Craft().game_over));
      p.entry_timer = 30;
      p.entry_state = kEntryStateGameOver;
      return;
    case kEntryStatePromptShown:
      // The state names the step that is due: here the prompt is drawn, and the next step, in
      // kEntryStatePrompt, clears it again through the common end below. The text needs the
      // player's credit flag and is left out during the ending of stage 15.
      if (sequoia_credit_flags[n] != 0 && !(sequoia_ending_flag != 0 && sequoia_stage == 15))
        sequoia_text_write(t.Of(Craft().start_prompt));
      p.entry_timer = 60;
      p.entry_state = kEntryStatePrompt;
      return;
    default:
      break;
  }
  sequoia_ended_bits = uint8_t(sequoia_ended_bits | (1 << n));
  ProcessNetQuitRequestPort(n);
  if (sequoia_ending_flag == 0) ClearStatus(t);
  p.entry_timer = 60;
  p.entry_state = kEntryStatePromptShown;
}

// Whether the player may continue or join this frame.
bool MayAct(const SequoiaPlayer& p) {
  const int32_t n = Number(p);
  // Start bits are active low: a clear bit means the button is down. During game over, the
  // initials or the ending the press is ignored.
  const uint8_t s = p.entry_state;
  return sequoia_ending_flag == 0 && s != kEntryStateGameOver && s != kEntryStateGameOverBlank && s != kEntryStateInitials &&
         sequoia_credit_flags[n] != 0 && (sequoia_start_bits & StartBit(n)) == 0;
}

[[noreturn]] void Act(SequoiaPlayer& p, const Texts& t) {
  const int32_t n = Number(p);
  ClearStatus(t);
  sequoia_ended_bits = uint8_t(sequoia_ended_bits & ~(1 << n));
  // Saved before the state goes idle, since it decides below between a continue and a join.
  const uint8_t from = p.entry_state;
  p.entry_state = kEntryStateIdle;
  // With the partner in play both will be.
  const bool both = sequoia_player(1 - n).state != kPlayerAbsent;
  // With the unlock on, the stock is set outright. Otherwise two are added up to a limit of four:
  // 1 becomes 3, and 3 becomes 4.
  if (IsUnlockableOn(kLoopUnlock)) sequoia_special_stock = both ? 4 : 2;
  else sequoia_special_stock = sequoia_special_stock <= 2 ? uint8_t(sequoia_special_stock + 2) : 4;
  sequoia_stock_marks();
  if (from == kEntryStateCountdown) {
    sequoia_sound_request(31);
    sequoia_warning_state = 0;
    CountPlayerDown(n);
    sequoia_player_continue(p);
  } else {
    sequoia_player_join(p);
    // A join uses up the credit flag unless free play is on; a continue leaves the flag as it is.
    if (sequoia_option_byte(&SequoiaOptionRecord::free_play) == 0) sequoia_credit_flags[n] = 0;
  }
  sequoia_energy_gauge(n);
  sequoia_player_score_reset(n);
  sequoia_credits = 0;
  sequoia_task_end();
}

// The initials entry's cell of a position 0-3 of the name field.
int32_t FieldCell(const Texts& t, int32_t position) {
  const uint8_t* field = t.Of(Craft().name_field);
  // The text record starts with its map address, low byte first. Taking off kTextBase gives a cell
  // index, and the next position of the name lies 32 cells on.
  return (field[0] | field[1] << 8) - kTextBase + 32 * position;
}

}  // namespace

// ---- The entry -------------------------------------------------------------------------------

void sequoia_player_entry(SequoiaPlayer& p, int32_t layout, uint8_t* credit_best) {
  const int32_t n = Number(p);
  const Texts t{n, layout == 1 ? 1 : 0};
  RecordPlayerScore(n);
  // A continue sets the score back to 0, so the best score over several continues is kept in
  // credit_best. sequoia_ranking_check enters that one and then zeroes it.
  if (sequoia_digits_compare(credit_best, p.score) == 0) std::memcpy(credit_best, p.score, 8);
  p.entry_timer = 1;
  p.entry_state = kEntryStatePrompt;
  if (p.entry_counter != 0) {
    p.entry_state = kEntryStateCountdown;
    // Without a credit, or during the ending, the countdown is skipped and game over starts at
    // once.
    if (sequoia_ending_flag != 0 || sequoia_credit_flags[n] == 0) {
      p.entry_counter = 8;
      GameOverStep(p);
    }
  }
  ClearStatus(t);
  for (;;) {
    // Tested before MayAct: once both entries have ended, a start press in the same frame can't
    // bring a player back.
    if (sequoia_ended_bits == 3) GameEnd(p);
    if (MayAct(p)) Act(p, t);
    sequoia_task_sleep(1);
    if (IsNetGame() && sequoia_ending_flag == 0) {
      if (p.entry_counter > 1) RequestNetJoinPort(n);
      if (p.entry_counter == 1 && GetNetJoinRequest(n) == 3 && LinkWord(n) != kQuitLink) CheckNetJoinAccepted(n);
      if (GetNetJoinRequest(n) == 0) {
        // While the request reads 0 the timer is put back to 16 every frame, so it can't run out
        // and the countdown is held at its last step.
        p.entry_timer = 16;
        p.entry_counter = 1;
        p.entry_state = kEntryStateCountdown;
      }
    } else if (!IsNetGame() && LinkWord(n) == kQuitLink) {
      sequoia_credit_flags[n] = 0;
    }
    if (p.entry_timer != 0) --p.entry_timer;
    // The timer is counted and tested in the same pass, so a value of 60 means a step 60 frames
    // later. A timer left at 0 steps again on the next frame, which is how GameOverStep gets its
    // first flash.
    if (p.entry_timer == 0) StateStep(p, t, credit_best);
  }
}

void sequoia_entry_task_p1() {
  sequoia_player_entry(*sequoia_player1, sequoia_screen_mode() == 1 ? 1 : 0, sequoia_credit_best[0]);
}
void sequoia_entry_task_p2() {
  sequoia_player_entry(*sequoia_player2, sequoia_screen_mode() == 1 ? 1 : 0, sequoia_credit_best[1]);
}

void sequoia_music_resume_task() {
  sequoia_task_sleep(390);
  BgmClearPauseFlag();
  sequoia_task_end();
}

// ---- The ranking -----------------------------------------------------------------------------

int32_t sequoia_ranking_check(SequoiaPlayer& p, uint8_t* credit_best) {
  sequoia_progress_record();
  std::memcpy(p.score, credit_best, 8);
  std::memset(credit_best, 0, 8);
  std::memcpy(sequoia_ranking_backup, sequoia_ranking, kRankingBytes);
  int32_t rank = 5;
  // Works up from the last place while the score beats the entry, moving each beaten entry down
  // whole. A score that beats places 4 and 3 alone pushes 4 into the scratch, copies 3 to 4 and
  // returns 3. A score that beats none goes into the scratch with rank 5.
  for (int32_t e = 4; e >= 0; --e) {
    uint8_t* entry = sequoia_ranking + 16 * e;
    if (sequoia_digits_compare(entry, p.score) != 0) break;
    uint8_t* below = e == 4 ? sequoia_ranking_scratch : entry + 16;
    std::memcpy(below, entry, 16);
    rank = e;
  }
  uint8_t* slot = rank == 5 ? sequoia_ranking_scratch : sequoia_ranking + 16 * rank;
  // Eight score bytes are written; the slot keeps its old name bytes until sequoia_ranking_entry
  // stores the new name at byte 8.
  std::memcpy(slot, p.score, 8);
  p.entry_rank = uint8_t(rank);
  return rank;
}

void sequoia_ranking_entry(SequoiaPlayer& p, int32_t player) {
  const Texts t{player & 1, sequoia_screen_mode() == 1 ? 1 : 0};
  const SequoiaCraftData& d = Craft();
  uint8_t* w = p.entry_work;
  // The work: position, end-mark flag, character index, the direction's
  // and the buttons' repeat counts, their last presses.
  uint8_t& position = w[0];
  uint8_t& end_mark = w[1];
  uint8_t& index = w[2];
  uint8_t& dir_hold = w[3];
  uint8_t& button_hold = w[4];
  sequoia_entry_hold[player & 1] = 1;
  std::memset(w, 0, sizeof p.entry_work);
  sequoia_text_write(t.Of(d.initials_prompt));
  sequoia_text_write(t.Of(d.name_field));
  // Positions 0 to 2 pick from the initials; position 3, after the last letter, picks from the
  // four end choices.
  auto code_at = [&]() { return position >= 3 ? d.end_choices[index % 4] : d.initials[index % kSequoiaInitials]; };
  for (int32_t pass = 0; pass < kInitialsPasses; ++pass) {
    const int32_t cursor = FieldCell(t, position);
    sequoia_text_map[kTextCells + cursor] = (pass / 4) % 2 == 0 ? 15 : 0;
    const uint8_t control = sequoia_control_bytes[player & 1];
    // The control bits are active low too, and left wins when both are down.
    const int32_t step = (control & kCtlLeft) == 0 ? -1 : (control & kCtlRight) == 0 ? 1 : 0;
    if (step == 0) {
      dir_hold = 0;
    } else if (dir_hold++ % 4 == 0) {
      const int32_t size = position >= 3 ? 4 : kSequoiaInitials;
      // Adding size first keeps the remainder from going negative: from index 0 a step left among
      // four choices gives (0 - 1 + 4) % 4 = 3.
      index = uint8_t((index + step + size) % size);
    }
    sequoia_text_map[cursor] = code_at();
    const uint32_t word = sequoia_pad_words[player & 1];
    const int32_t stick = GetStickDirections(player & 1);
    const bool back = (word & kPadCircle) != 0 || (stick & 1) != 0;
    const bool pressed = back || (word & kPadCross) != 0 || (stick & 8) != 0;
    if (!pressed) {
      button_hold = 0;
    } else if (button_hold++ % 16 == 0) {
      if (back) sequoia_text_map[cursor] = kBackMark;
      const uint8_t code = sequoia_text_map[cursor];
      if (code == kEndMark) {
        sequoia_text_put(cursor, kBlank, 0);
        break;
      }
      if (code == kBackMark) {
        // The end mark is set exactly while the cursor is at position 3, whose cell is blanked on
        // the way back; a letter's cell gets its hyphen again. At position 0 the cursor stays put.
        if (end_mark != 0) {
          end_mark = 0;
          sequoia_text_put(cursor, kBlank, 0);
        } else {
          sequoia_text_put(cursor, kGlyphHyphen, 12);
        }
        if (position > 0) --position;
      } else if (position < 3) {
        sequoia_text_map[kTextCells + cursor] = 0;
        ++position;
        index = 0;
        if (position == 3) {
          end_mark = 1;
          sequoia_text_put(FieldCell(t, 3), kEndMark, 0);
        }
      }
    }
    sequoia_task_sleep(2);
  }
  RecordPlayerScore(player & 1);
  if (IsNetGame() && (player & 1) == GetOwnPlayerIndex()) HoldPlayerInput(480, 0);
  uint8_t name[3];
  for (int32_t i = 0; i < 3; ++i) {
    // The name is read back from the text map, so after a timeout the letter under the cursor
    // counts, and untouched hyphens become blanks.
    const uint8_t code = sequoia_text_map[FieldCell(t, i)];
    name[i] = code == kGlyphHyphen || code == kBackMark ? kBlank : code;
  }
  sequoia_text_clear(t.Of(d.initials_prompt));
  // The rank mark's four cells and the name after them on the name field's
  // line.
  const int32_t line = FieldCell(t, 0) - 32 * 4;
  const uint8_t* mark = d.rank_marks[p.entry_rank < 5 ? p.entry_rank : 4];
  uint8_t shown[kLineCells];
  for (int32_t i = 0; i < 4; ++i) shown[i] = mark[i];
  for (int32_t i = 0; i < 3; ++i) shown[4 + i] = name[i];
  if (p.entry_rank < 5) std::memcpy(sequoia_ranking + 16 * p.entry_rank + 8, name, 3);
  std::memcpy(sequoia_ranking_backup, sequoia_ranking, kRankingBytes);
  // 24 rounds of 12 frames shown and 3 blank take 360 frames, during which the player's entry hold
  // stays set.
  for (int32_t blink = 0; blink < 24; ++blink) {
    for (int32_t i = 0; i < kLineCells; ++i) sequoia_text_put(line + 32 * i, shown[i], 1);
    sequoia_task_sleep(12);
    for (int32_t i = 0; i < kLineCells; ++i) sequoia_text_put(line + 32 * i, kBlank, 1);
    sequoia_task_sleep(3);
  }
  sequoia_entry_hold[player & 1] = 0;
}

// ---- Continue and join -----------------------------------------------------------------------

void sequoia_player_continue(SequoiaPlayer& p) {
  p.state = kPlayerReenter;
  p.energy = 64;
  p.hit_w = 7;
  p.hit_h = 5;
  p.hit_mark = 0;
  p.bank = 2;
  p.safe_time = 32;
  std::memset(p.context, 0, sizeof p.context);
}

void sequoia_player_join(SequoiaPlayer& p) {
  const int32_t n = Number(p);
  const SequoiaPlayer& partner = sequoia_player(1 - n);
  // The newcomer is matched to the partner's phase: on the deck, early in the take-off, or else
  // straight into flight like a continue.
  if (partner.state == kPlayerDeck) {
    sequoia_player_start_image(n, p);
    p.weapon = p.weapon_time = 0;
    // If the partner's bit 0x10 is still set, the newcomer's is left alone too;
    // sequoia_stage_start_sequence clears it for both craft on the deck.
    if ((partner.attr & 0x10) == 0) {
      p.attr = uint8_t(p.attr & ~0x10);
      p.right_attr = uint8_t(p.right_attr & ~0x10);
    }
  } else if (partner.state == kPlayerTakeoff && partner.context[1] < 2) {
    sequoia_player_start_image(n, p);
    p.weapon = p.weapon_time = 0;
    // Copying both context bytes puts the newcomer at the same point of the take-off as the
    // partner.
    p.context[0] = partner.context[0];
    p.context[1] = partner.context[1];
    p.state = kPlayerTakeoff;
    p.bank_rate = 0;
    p.attr = uint8_t(p.attr & ~0x10);
    p.right_attr = uint8_t(p.right_attr & ~0x10);
    p.x = 104;
    p.hit_x = 120;
    p.y = p.right_y = uint8_t(n == 0 ? 80 : 64);
  } else {
    p.status = 0;
    p.weapon = p.weapon_time = 0;
    sequoia_player_continue(p);
  }
  // The fill is granted once: the flag is cleared as it is used, and it overrides the energy of 64
  // that a continue gives.
  if (sequoia_energy_fill[n] != 0) {
    p.energy = sequoia_energy_max;
    sequoia_energy_fill[n] = 0;
  }
}

void sequoia_player_score_reset(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  std::memset(p.score, 0, sizeof p.score);
  if (GetScreenOrientation() == 1) {
    for (int32_t i = 0; i < 7; ++i) sequoia_panel_put((player == 0 ? 5 : 27) + 32 * i, kBlank, 2);
  } else {
    sequoia_text_write(Craft().score_reset[player & 1]);
  }
}
