/*
 * Runs the frames before and after a fight as nested step machines: step3 picks a function from a
 * table, and the tally and the longer bonus steps count step4 within it. flow_step_run_next opens
 * a round and round_intro_step closes one; each runs one step, then the fight's own frame and the
 * drawing, so the scene keeps moving behind the texts. A timer is set by the step that leaves and
 * counted down by the step that waits. The closing sequences end through SequenceEnd, which frees
 * the tally's works and raises step2.
 */
#include "titles/damson/flow/round_sequences.h"

#include "shell/netplay/net_session.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/effects/bonus_effects.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

NetLinkRecord net_link_record;

void net_round_mark() { net_link_record.words[7] = 1; }

const RunText kTimeOverBanner = RunBuilder(120).Line(138, 120, 14, "TIME OVER").Done();
const RunText kDoubleKnockOutBanner = RunBuilder(120).Line(126, 120, 14, "DOUBLE K.O.").Done();
const RunText kTimeOverDrawBanner = RunBuilder(120).Line(108, 120, 14, "TIME OVER DRAW").Done();
const RunText kFinalRoundBanner = RunBuilder(120).Line(126, 100, 14, "FINAL ROUND").Done();
const RunText kFinalRoundCaption = RunBuilder(211).Line(144, 128, 13, "DECIDED").Done();

namespace {

constexpr int16_t kFullVitality = 144;
constexpr uint16_t kWirelessSkipButtons = 0x09FF;

FlowState& F() { return flow_state; }

// The tally lines leave with the sequence (they redraw their texts every
// frame while they live).
void TallyLinesClear() {
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kTallyLineRoutine) eff_free(&w);
  }
  // Page 0 empties an entry. The whole block of sixteen goes, 160 to 175 for the first line, so it
  // doesn't matter how many letters or digits stood in it.
  for (const int line : round_entries::kTallyLines) {
    for (int i = 0; i < round_entries::kTallyLineEntries; ++i) text_layer.sprites[line + i].page = 0;
  }
}

// The sequence is over: the flow's next step.
void SequenceEnd() {
  FlowState& f = F();
  TallyLinesClear();
  ++f.step2;
  f.step3 = f.step4 = 0;
  game_state.skip_draw = 0;
}

// Returns null when the effect pool has no free slot, and each caller settles what that means: the
// time line tries again on the next frame, while the vitality line is passed over and the sequence
// goes on.
WorkRecord* SpawnScreenWork(uint8_t routine, uint8_t kind, int16_t x, int16_t world_y) {
  WorkRecord* w = eff_alloc();
  if (w == nullptr) return nullptr;
  eff_fill(*w, EffectSpawnRecord{kind, routine, 0, 255, 0, 0, 0, x, world_y});
  return w;
}

// A round_result of 255 means that nobody won the round. The steps below ask this again on each
// frame that needs it, so the result must stay put until the sequence is over.
bool Draw() { return round_state.round_result == 255; }

const RunText& DrawBanner() {
  return round_state.draw_reason == 1 ? kTimeOverDrawBanner : kDoubleKnockOutBanner;
}

// The notice's type: the winner's character when two sides play in the
// arcade or versus, else the player's win (12) or loss (13).
uint8_t NoticeType() {
  if (game_state.sides_playing == 3 && game_settings.game_mode <= 1) return round_end.winner_char;
  return round_end.winner_human != 0 ? 12 : 13;
}

bool FullVitality(int side) { return player_works[side].vitality >= kFullVitality; }

// ---- The tally of a normal round (step4) ---------------------------------------------------

void tally_start() {
  FlowState& f = F();
  ++f.step4;
  game_state.tally_total = 0;
  game_state.tally_flags = 0;
  if (game_settings.game_mode == 0) {
    // A human win waits only 3 frames before the tally lines. A loss waits 180, and tally_wait
    // then ends the sequence without any lines.
    f.timer4 = round_end.winner_human != 0 ? 3 : 180;
    return;
  }
  f.timer4 = 120;
  bool full = false;
  // In mode 1 either side with full vitality calls for the sound. In the other modes one side
  // counts: side 0 when practice_side is 1, else side 1.
  if (game_settings.game_mode == 1) full = FullVitality(0) || FullVitality(1);
  else full = FullVitality(game_state.practice_side == 1 ? 0 : 1);
  if (full) snd_request(nullptr, 85, 0);
}

// Serves steps 1, 3 and 5 of the tally, so it raises step4 by one and doesn't name the next step.
// The timer must be at least 1 on entry, as the end is found by counting down to exactly 0.
void tally_wait() {
  FlowState& f = F();
  if (IsNetGame() != 0 && game_settings.game_mode != 0 &&
      ((pad_states[0].pressed | pad_states[1].pressed) & kWirelessSkipButtons) != 0) {
    // A timer of 1 runs out in the countdown just below, so the press ends the wait in this same
    // frame.
    f.timer4 = 1;
  }
  if (--f.timer4 != 0) return;
  if (game_settings.game_mode == 0 && round_end.winner_human != 0) ++f.step4;
  else SequenceEnd();
}

void tally_time_line() {
  FlowState& f = F();
  // The final round shows a banner in place of the three lines and jumps to step 8, whose 120
  // frames also bring in the caption.
  if (round_end.final_round != 0) {
    text_sprites_put(kFinalRoundBanner.bytes, 1);
    f.timer4 = 120;
    f.step4 = 8;
    return;
  }
  // Without a slot step4 stays as it is, so this step runs again next frame until the line can be
  // spawned.
  if (SpawnScreenWork(kTallyLineRoutine, 0, 232, 168) == nullptr) return;
  ++f.step4;
  f.timer4 = 30;
}

void tally_vitality_line() {
  FlowState& f = F();
  SpawnScreenWork(kTallyLineRoutine, 1, 232, 144);
  ++f.step4;
  f.timer4 = 50;
}

void tally_total_line() {
  // The count waits on the total line: without a slot there is nothing to
  // wait for.
  game_state.tally_busy = SpawnScreenWork(kTallyLineRoutine, 2, 232, 112) != nullptr ? 1 : 0;
  ++F().step4;
}

void tally_count_wait() {
  // tally_busy was raised with the total line. While it is set the sequence stands still here, and
  // the closing 60 frames start only once it has gone back to 0.
  if (game_state.tally_busy != 0) return;
  ++F().step4;
  F().timer4 = 60;
}

void tally_end() {
  FlowState& f = F();
  // The tests use the value before the countdown. From 120, the value 76 comes after 44 frames; a
  // normal tally enters with 60 and never meets it, so the caption belongs to the final round
  // alone.
  const uint16_t was = f.timer4--;
  // The final round's caption joins its banner 44 frames on (a list cleared
  // since takes it away instead).
  if (was == 76) text_sprites_put(kFinalRoundCaption.bytes, text_layer.changed != 0 ? 0 : 1);
  if (was == 1) {
    SequenceEnd();
    f.step4 = 0;
  }
}

using Step = void (*)();
// An arcade win runs 3 frames at step 1, the time line, 30 frames at step 3, the vitality line, 50
// frames at step 5, the total line, the wait for its count and 60 frames at step 8.
constexpr Step kTallySteps[9] = {tally_start,         tally_wait,      tally_time_line,  tally_wait, tally_vitality_line,
                                 tally_wait,          tally_total_line, tally_count_wait, tally_end};

// ---- Normal stages (step3) -----------------------------------------------------------------

void over_check_time() {
  FlowState& f = F();
  net_round_mark();
  game_state.pacing = 0;
  if (round_state.time_over != 0) {
    game_state.skip_draw = 0;
    ++f.step3;
    f.timer3 = 240;
    text_sprites_put(kTimeOverBanner.bytes, 1);
  } else {
    // A round decided before the clock ran out skips the time-over wait at step 1 and goes
    // straight to its result.
    f.step3 = 2;
  }
}

void over_time_wait() {
  FlowState& f = F();
  if (--f.timer3 != 0) return;
  ++f.step3;
  game_state.skip_draw = 0;
  text_sprites_put(kTimeOverBanner.bytes, 0);
}

void over_result() {
  FlowState& f = F();
  ++f.step3;
  // A draw holds its banner for 180 frames and never reaches the tally. A won round shows the
  // notice for 60 frames and then goes on to step 4.
  if (Draw()) {
    f.timer3 = 180;
    text_sprites_put(DrawBanner().bytes, 1);
    return;
  }
  f.timer3 = 60;
  // Cleared before the notice is spawned, and set to 1 by over_result_wait when the notice's time
  // is up.
  round_state.notice_done = 0;
  SpawnScreenWork(kNoticeRoutine, NoticeType(), 192, 160);
  xa_control_6_2();
}

void over_result_wait() {
  FlowState& f = F();
  if (f.timer3 != 0) xa_control_6_2();
  if (--f.timer3 != 0) return;
  if (!Draw()) {
    f.step3 = 4;
    round_state.notice_done = 1;
    game_state.skip_draw = 0;
    return;
  }
  text_sprites_put(DrawBanner().bytes, 0);
  SequenceEnd();
}

void over_tally() {
  screen_skip_check();
  // A step4 past the table's end repeats the last step. step3 isn't raised from here: the tally
  // leaves by SequenceEnd.
  kTallySteps[F().step4 < 9 ? F().step4 : 8]();
}

constexpr Step kOverSteps[5] = {over_check_time, over_time_wait, over_result, over_result_wait, over_tally};

// ---- Bonus stages (step3) ------------------------------------------------------------------

void bonus_over_check() {
  FlowState& f = F();
  RoundState& r = round_state;
  xa_control_6_2();
  // Time over is asked first, so it leads past the cleared step even when stage_cleared is set.
  // Stage 13 takes no part in this and goes by stage_cleared alone.
  if (stage_state.stage != 13 && r.time_over != 0) {
    ++f.step3;
    r.time_banner = 1;
    f.timer3 = 180;
    text_sprites_put(kTimeOverBanner.bytes, 1);
  } else if (r.stage_cleared != 0) {
    f.step3 = 2;
  } else {
    f.step3 = 3;
    r.time_banner = 1;
  }
}

void bonus_over_wait() {
  FlowState& f = F();
  if (--f.timer3 != 0) return;
  f.step3 = 3;
  text_sprites_put(kTimeOverBanner.bytes, 0);
}

void bonus_over_cleared() {
  FlowState& f = F();
  switch (f.step4) {
    case 0:
      ++f.step4;
      f.timer4 = 40;
      if (game_state.sides_playing != 3) stage_state.cpu_points = int16_t(stage_state.cpu_points + 8);
      break;
    case 1:
      if (--f.timer4 != 0) break;
      ++f.step4;
      // The signal is emptied before the winner effects start, so the next step sees only what
      // comes after: it waits for exactly 2 in a draw and exactly 1 otherwise.
      stage_state.effects_signal = 0;
      text_sprites_put(kBonusClearedText.bytes, 0);
      bonus_winner_effects_spawn(Draw() ? 2 : 1);
      break;
    case 2:
      if (stage_state.effects_signal == (Draw() ? 2 : 1)) {
        ++f.step4;
        f.timer4 = 60;
      }
      break;
    default:
      if (--f.timer4 != 0) break;
      ++f.step3;
      // The bonus tally counts with step4 too and must find it at 0.
      f.step4 = 0;
      break;
  }
}

void bonus_over_tally() {
  FlowState& f = F();
  // On stage 12 the notice and both tally effects stand 256 further along x.
  const int16_t shift = stage_state.stage == 12 ? 256 : 0;
  switch (f.step4) {
    case 0:
      // The notice needs two sides, a stage not cleared and a winner. Any other outcome starts at
      // the tally effects in step 2.
      if (game_state.sides_playing == 3 && round_state.stage_cleared == 0 && !Draw()) {
        if (WorkRecord* w = SpawnScreenWork(kNoticeRoutine, round_end.winner_char, 192, 160)) {
          w->set_x_int(int16_t(w->x_int() + shift));
        }
        ++f.step4;
        f.timer3 = 60;
        round_state.notice_done = 0;
      } else {
        f.step4 = 2;
      }
      break;
    case 1:
      if (--f.timer3 != 0) break;
      round_state.notice_done = 1;
      ++f.step4;
      break;
    case 2:
      screen_skip_check();
      ++f.step4;
      stage_state.effects_signal = 0;
      bonus_tally_effect_spawn(0, shift);
      break;
    case 3:
      if (stage_state.effects_signal == 0) break;
      ++f.step4;
      // The first side's signal is taken away before the second side's effect is spawned; left
      // standing, it would end the second wait at once. The two tallies therefore run one after
      // the other.
      stage_state.effects_signal = 0;
      bonus_tally_effect_spawn(1, shift);
      break;
    case 4:
      if (stage_state.effects_signal == 0) break;
      ++f.step4;
      f.timer4 = 60;
      break;
    default:
      screen_skip_check();
      if (--f.timer4 != 0) break;
      SequenceEnd();
      break;
  }
}

constexpr Step kBonusSteps[4] = {bonus_over_check, bonus_over_wait, bonus_over_cleared, bonus_over_tally};

// ---- The round start (step3) ---------------------------------------------------------------

void round_start_setup() {
  ++F().step3;
  stage_state.effects_signal = 0;
  bgm_request_stage();
  game_state.round_opening = 1;
  // Holds the flow in the round start. flow_step_run_next moves on only after this is back to 0.
  game_state.flow_hold = 1;
  pal_banks_commit();
  game_state.layer_mask = 15;
  game_state.entry_hold = 0;
  pal_black_screen(3);
}

void round_start_light() {
  // The fade-in waits until no other fade is running, and step3 stays at 1 meanwhile.
  if (game_state.fade_busy != 0) return;
  pal_fade_apply(kAllGameBanks, 0);
  ++F().step3;
  game_state.pacing = 2;
}

void round_start_skip() { screen_skip_apply(); }

constexpr Step kStartSteps[3] = {round_start_setup, round_start_light, round_start_skip};

bool RoundCallRuns() {
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kRoundCallRoutine) return true;
  }
  return false;
}

void DrawUnlessSkipped() {
  if (game_state.skip_draw == 0) screen_layers_emit();
}

}  // namespace

// The setup raises step3 in its own frame, so the check for a running round call already counts
// there: the call must be live by then or the hold is dropped. With step1 at 6 a dropped hold
// doesn't raise step2 here.
void flow_step_run_next() {
  FlowState& f = F();
  kStartSteps[f.step3 < 3 ? f.step3 : 2]();
  // A round start whose round call was not spawned is held by nothing.
  if (game_state.flow_hold != 0 && f.step3 != 0 && !RoundCallRuns()) game_state.flow_hold = 0;
  if (game_state.flow_hold == 0 && f.step1 != 6) {
    f.step3 = 0;
    ++f.step2;
    f.frame_count = 0;
  }
  fight_frame();
  screen_layers_emit();
}

void round_intro_step() {
  FlowState& f = F();
  if (stage_state.bonus_stage != 0) {
    kBonusSteps[f.step3 < 4 ? f.step3 : 3]();
    bonus_effects_tick();
  } else {
    kOverSteps[f.step3 < 5 ? f.step3 : 4]();
    // Only normal stages count the slow motion down. slow_count runs round from slow_rate, so a
    // rate of 4 gives 4, 3, 2, 1 and then 4 again until slow_frames is used up.
    if (game_state.slow_frames != 0) {
      --game_state.slow_frames;
      if (--game_state.slow_count == 0) game_state.slow_count = game_state.slow_rate;
    }
  }
  // The fight's frame runs even when skip_draw suppresses the drawing, so the works and their
  // timers keep going.
  fight_frame();
  DrawUnlessSkipped();
}
