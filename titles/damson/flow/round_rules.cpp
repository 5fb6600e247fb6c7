/*
 * Carries a game through its stages and rounds: it picks the stage, prepares the sides, judges the
 * round on each frame and decides what follows it. The judging writes round_result once, as 1 or 2
 * for the winning side or 255 for none, and the round is over when both fighters have finished
 * their poses. round_end_step then reads that result and the win counts and moves flow_state on,
 * by one step for another round and by two for a finished match or bonus stage. round_state lasts
 * one round, round_end one match, and stage_state goes on across matches.
 */
#include "titles/damson/flow/round_rules.h"

#include <algorithm>
#include <iterator>

#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

constexpr int16_t kFullVitality = 144;
constexpr uint8_t kClockWarn = 15, kBonusClockWarn = 10;
constexpr uint8_t kWarnPalettes[2] = {13, 14};
constexpr uint8_t kWarnPhaseFrames[2] = {4, 2};
constexpr int32_t kClearedSound = 85;
constexpr int32_t kBrokenForClear = 20;
constexpr int32_t kKnockOutEvent = 253;

bool Versus() { return game_settings.game_mode == 1; }
bool HumanSide(const PlayerWork& p) { return p.human != 0 || p.joined != 0; }
// The sum comes in as 32 bits and is cut to the cap before it is narrowed, so a counter stops at
// its top instead of wrapping.
uint16_t Cap999(uint32_t v) { return uint16_t(std::min<uint32_t>(v, kMatchCountCap)); }
uint8_t Cap99(uint32_t v) { return uint8_t(std::min<uint32_t>(v, kStreakCap)); }
VersusRecord& Record(int side) { return settings.live.buttons.sides[side & 1]; }

void ClockDigitsPalette(uint8_t palette) {
  for (int i = 0; i < 2; ++i) text_layer.sprites[kTimerEntry + i].attr = palette;
}

// Once the round is decided both fighters' poses end the fight step.
void OverWhenPosed() {
  // Called again on each frame after the result is known, until both flags are set.
  if (player_works[0].pose_done != 0 && player_works[1].pose_done != 0) round_state.round_over = 1;
}

// Uses the codes of round_result: 3000 points against 2000 give 1, 2000 against 3000 give 2, and
// equal points give 255.
uint8_t BonusResult() {
  const int32_t a = player_works[0].bonus_points, b = player_works[1].bonus_points;
  return a == b ? 255 : b > a ? 2 : 1;
}

// The per-character counter of a side: +1 capped at 99 (a character outside
// the tables counts nowhere).
void CountCharacter(int32_t side, int32_t kind) {
  const int32_t v = int32_t(version_selection[side & 1]);
  const uint8_t c = Record(side).vs_character;
  uint8_t* table = versus_count_table(side, v, kind);
  if (table != nullptr && c < 12) table[c] = Cap99(table[c] + 1u);
}

// The same bits as in sides_playing, so a loser's bit equal to that value means the loser was the
// only one playing.
int32_t SideBit(const PlayerWork& p) { return p.side == 0 ? 1 : 2; }

// The round-end values the continue screen reads.
void ContinueCopies() {
  // round_sides_init clears round_end, so what is needed later has to be copied out first.
  StageState& s = stage_state;
  const RoundEndRecord& e = round_end;
  s.last_winner_char = e.winner_char;
  s.last_loser_char = e.loser_char;
  s.last_winner_human = e.winner_human;
  s.last_loser_human = e.loser_human;
  s.last_winner_side = e.winner_side;
  s.last_loser_side = e.loser_side;
}

void BonusEnd() {
  pal_fade_out_default();
  // Two steps, as after a finished match. The raised count makes the next row of kBonusTable the
  // one to wait for.
  flow_state.step2 += 2;
  ++stage_state.bonus_count;
}

}  // namespace

// Each row starts the first eight characters at another place and then runs 10, 11, 9, 8; row 3
// begins 3, 4, 5, 6, 7, 0, 1, 2. The 16s are end marks and leave room to look one entry ahead.
const int8_t kStageOrder[kStageOrderRows][kStageListEntries] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 9, 8, 16, 16, 16, 16}, {1, 2, 3, 4, 5, 6, 7, 0, 10, 11, 9, 8, 16, 16, 16, 16},
    {2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 9, 8, 16, 16, 16, 16}, {3, 4, 5, 6, 7, 0, 1, 2, 10, 11, 9, 8, 16, 16, 16, 16},
    {4, 5, 6, 7, 0, 1, 2, 3, 10, 11, 9, 8, 16, 16, 16, 16}, {5, 6, 7, 0, 1, 2, 3, 4, 10, 11, 9, 8, 16, 16, 16, 16},
    {6, 7, 0, 1, 2, 3, 4, 5, 10, 11, 9, 8, 16, 16, 16, 16}, {7, 0, 1, 2, 3, 4, 5, 6, 10, 11, 9, 8, 16, 16, 16, 16},
};
// Pairs of opponents beaten and the bonus stage that follows: stage 12 after three, 13 after six,
// 14 after nine. The closing -1 stands for no further bonus.
const int8_t kBonusTable[4][2] = {{3, 12}, {6, 13}, {9, 14}, {-1, -1}};
const uint8_t kBonusClocks[3][2] = {{40, 40}, {20, 0}, {40, 40}};
// Drawn with a random index, so repeats are weights: a raise of 4 fills eight of the 32 entries, 0
// and 8 one each.
const uint8_t kLevelRaise[32] = {0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4,
                                 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 8};

uint8_t* versus_count_table(int32_t side, int32_t version, int32_t kind) {
  // A kind or version outside the tables gives null, which CountCharacter passes over.
  if (kind < 0 || kind > 2 || version < 0 || version > 2) return nullptr;
  // With separate sets each side has three, one for each version: side 1 with version 2 uses set
  // 5. With one set both sides share set 0.
  const int32_t set = ModuleRecord().versus_counts == DamsonVersusCounts::kOneSet ? 0 : (side & 1) * 3 + version;
  return settings.versus_counts.sets[set][kind];
}

void round_players_init() {
  round_players_reset();
  cpu_level_periodic();
}

void round_sides_init() {
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  // In a net game of mode 0 with a joined side the win counts and entry kinds are kept; in all
  // other cases they start from 0.
  if (!(IsNetGame() != 0 && game_settings.game_mode == 0 && stage_state.joined_sides != 0)) {
    a.round_wins = b.round_wins = 0;
    a.entry_kind = b.entry_kind = 0;
  }
  // Bit 0 is the first side and bit 1 the second, so 3 means two humans.
  game_state.sides_playing = uint8_t((HumanSide(a) ? 1 : 0) + (HumanSide(b) ? 2 : 0));
  const bool bonus = stage_state.bonus_stage != 0, two = game_state.sides_playing == 3;
  // A stage is the character whose stage it is: the human's opponent (a
  // stage past the characters names nobody).
  const int16_t stage = stage_state.stage;
  if (game_state.demo_fight == 0 && !bonus && !two && stage >= 0 && stage < 12) {
    if (a.human != 0) b.character = uint8_t(stage);
    if (b.human != 0) a.character = uint8_t(stage);
    if (stage == 8) stage_state.stage8_reached = 1;
  }
  // When human and computer have the same character, the computer takes the human's colour with
  // the lowest bit turned, 4 against 5 for example, so the two can be told apart.
  if (!bonus && !two && a.character == b.character) {
    PlayerWork& computer = a.human != 0 ? b : a;
    computer.colour = uint8_t((&computer == &a ? b : a).colour ^ 1);
  }
  round_end = RoundEndRecord{};
  hit_reduced = 0;
  // Comes last because the character and colour choices above need the real sides. From here on
  // the other modes count both sides as playing.
  if (game_settings.game_mode != 0) game_state.sides_playing = 3;
}

void round_begin() {
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  if (game_state.demo_fight != 0) {
    a.level = b.level = 31;
  } else if (game_state.sides_playing == 3) {
    a.level = b.level = 16;
    // Between two humans, the side behind gets a random raise: at 1-0 the second side may go from
    // 16 to 20. The largest raise gives 24, so the limit of 31 is not reached here.
    if (a.round_wins != b.round_wins) {
      PlayerWork& behind = a.round_wins != 0 ? b : a;
      behind.level = int16_t(std::min<int32_t>(behind.level + kLevelRaise[rand8() & 31], 31));
    }
  } else {
    (HumanSide(a) ? a : b).level = 16;
  }
  for (PlayerWork& p : player_works) p.vitality = p.vitality_shown = p.vitality_bar = kFullVitality;
  a.work.palette = 1;
  b.work.palette = 16;
  game_state.slow_rate = game_state.slow_count = game_state.slow_frames = 0;
  // Clears the result, the time-over flag and the warning phase of the last round; without this
  // round_flow_check would take the new round as already judged.
  round_state = RoundState{};
  cpu_level_update();
  stage_start_scroll();
}

void round_mode_setup() {
  if (game_state.demo_fight != 0) return;
  // A resumed game keeps the order its checkpoint brought back.
  if (IsCheckpointResumePending()) return;
  stage_state.stage = 0;
  stage_state.stage_pos = 0;
  stage_state.stage_row = rand8() & 7;
  for (int i = 0; i < kStageListEntries; ++i) {
    // Both lists start equal, but stage_list_strike writes into the first alone.
    stage_state.stage_list[i] = stage_state.stage_list2[i] = kStageOrder[stage_state.stage_row][i];
  }
}

// Chooses the next stage, either a bonus stage or the next open entry of the list; the round clock
// is not touched here.
void round_timer_tick() {
  if (game_state.demo_fight != 0) return;
  StageState& s = stage_state;
  // The list ends with four 16s: the entry after any place the game reaches
  // lies inside it.
  const auto at = [&](int32_t i) { return s.stage_list[std::clamp<int32_t>(i, 0, kStageListEntries - 1)]; };
  // A bonus stage is considered only while another list entry follows, so none comes in front of
  // the last stage.
  if (at(s.stage_pos + 1) != kStageListEnd) {
    // Leaving a bonus stage does not overwrite the last ordinary stage.
    if (s.bonus_stage == 0) s.last_stage = uint8_t(s.stage);
    s.bonus_stage = 0;
    const int8_t* pair = kBonusTable[std::min<int32_t>(s.bonus_count, 3)];
    // With three beaten and no bonus played, stage 12 is chosen and the list position stays as it
    // is. Afterwards the bonus count is 1, the row asks for six, and the list goes on where it
    // stood.
    if (pair[0] == int8_t(s.opponents_beaten)) {
      s.bonus_stage = 1;
      s.stage = pair[1];
      return;
    }
  }
  const int16_t previous = s.stage;
  // Struck entries hold -1 and are stepped over: from place 1 of {1, -1, 3} the stage becomes 3
  // and the place 2.
  s.stage = at(s.stage_pos);
  while (s.stage < 0 && s.stage_pos < kStageListEntries - 1) s.stage = at(++s.stage_pos);
  // The last stage is known by the end mark in the entry after it.
  if (at(s.stage_pos + 1) == kStageListEnd) game_state.final_stage = 1;
  if (s.stage == 8) {
    s.stage8_reached = 1;
    s.last_stage = uint8_t(previous);
  }
}

// Blinks the clock digits: four frames in the first warning palette, two in the second, then round
// again. Phase 0 is the entry state that a new round_state brings back.
void clock_warn_step() {
  RoundState& r = round_state;
  switch (r.warn_phase) {
    case 0:
      r.warn_phase = 1;
      r.warn_count = kWarnPhaseFrames[0];
      ClockDigitsPalette(kWarnPalettes[0]);
      break;
    case 1:
    case 2:
      if (--r.warn_count == 0) {
        const int next = r.warn_phase == 1 ? 2 : 1;
        r.warn_phase = int8_t(next);
        // Phases count from 1 and the tables from 0.
        r.warn_count = kWarnPhaseFrames[next - 1];
        ClockDigitsPalette(kWarnPalettes[next - 1]);
      }
      break;
    default: break;  // a negative phase stands
  }
}

void round_clock_tick() {
  RoundState& r = round_state;
  // Practice runs the clock only while recording or playing back. Elsewhere a bonus stage or a
  // demo runs it even with the time limit off.
  const bool runs = game_settings.game_mode == 3
                        ? game_state.practice_option != 0
                        : stage_state.bonus_stage != 0 || game_state.demo_fight != 0 || game_state.time_limit_on != 0;
  // Stops the clock once it has run out, is held, or the round has a result; a finished clock
  // would otherwise wrap its counter at the decrement below.
  if (!runs || (r.clock_sub == 0 && r.clock == 0) || r.clock_stop != 0 || r.round_result != 0) return;
  // The digits start to blink at 14 in an ordinary round and at 9 in a bonus stage.
  if (r.clock < (stage_state.bonus_stage != 0 ? kBonusClockWarn : kClockWarn)) clock_warn_step();
  if (--r.clock_sub != 0) return;
  const uint8_t old = r.clock;
  // Going from 1 to 0 loads another full unit, so 0 stays on the display for that long before time
  // is over.
  if (old != 0) {
    r.clock_sub = kClockUnitFrames;
    r.clock = uint8_t(old - 1);
    hud_count_set_digits();
  } else {
    r.clock_sub = r.clock = 0;
    game_state.round_decided = 1;
    r.time_over = 1;
    hud_timer_draw();
  }
}

void round_win_set(PlayerWork& w, PlayerWork& l) {
  RoundState& r = round_state;
  hud_timer_draw();
  r.round_result = uint8_t(w.side + 1);
  ++w.round_wins;
  if (Versus()) {
    // A decided round counts for both sides, not just for the winner.
    for (int side = 0; side < 2; ++side) Record(side).rounds_fought = Cap999(Record(side).rounds_fought + 1u);
  }
  // A demo fight keeps its result and win count but leaves no round-end record behind.
  if (game_state.demo_fight != 0) return;
  RoundEndRecord& e = round_end;
  e.winner_char = w.character;
  e.loser_char = l.character;
  e.winner_human = HumanSide(w) ? 1 : 0;
  if (e.winner_human == 0) stage_state.computer_won = 1;
  e.loser_human = HumanSide(l) ? 1 : 0;
  e.winner_side = w.side;
  e.loser_side = l.side;
  game_state.round_decided = 1;
  // The ending needs the second win of the match, on the final stage, against a side that is not
  // human.
  if (game_state.final_stage != 0 && l.human == 0 && w.round_wins == 2) stage_state.ending_due = 1;
}

void bonus_judge_a() {
  RoundState& r = round_state;
  // Scored once, when the time runs out or the stage is done; only the second brings the sound and
  // the cleared text. On later frames only the poses are awaited.
  if (r.round_result == 0) {
    round_clock_tick();
    if (r.time_over == 0) {
      if (round_end.bonus_done == 0) return;
      snd_request(nullptr, kClearedSound, 0);
      r.stage_cleared = 1;
      text_sprites_put(kBonusClearedText.bytes, 1);
    }
    r.round_result = BonusResult();
    hud_timer_draw();
  }
  OverWhenPosed();
}

void bonus_judge_b() {
  RoundState& r = round_state;
  if (r.round_result != 0) {
    OverWhenPosed();
  } else if (r.time_over != 0) {
    // No clock runs here: time_over comes from bonus_count_down. Both sides' tallies count
    // together, so 12 and 8 are enough to clear the stage.
    if (int32_t(player_works[0].tally) + int32_t(player_works[1].tally) >= kBrokenForClear) {
      r.stage_cleared = 1;
      text_sprites_put(kBonusClearedText.bytes, 1);
    }
    r.round_result = BonusResult();
    hud_timer_digits();
  } else if (stage_state.stage13_left < 6) {
    clock_warn_step();
  }
}

// Must be called once for each object gone, since the round ends when the count lands on exactly
// 0.
void bonus_count_down() {
  --stage_state.stage13_left;
  hud_timer_set_digits();
  if (stage_state.stage13_left == 0) {
    round_state.time_over = 1;
    game_state.round_decided = 1;
  }
}

void round_flow_check() {
  RoundState& r = round_state;
  // Without recording or playback a practice round is never judged, so it has no end.
  if (game_settings.game_mode == 3 && game_state.practice_option == 0) return;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  if (stage_state.bonus_stage != 0) {
    // A player who joins breaks the bonus stage off. With the result already 255, bonus_judge_a
    // skips the scoring and only waits for the poses.
    if (a.joined != 0 || b.joined != 0) {
      r.time_over = 1;
      r.round_result = 255;
      bonus_judge_a();
    } else if (stage_state.stage == 13) {
      bonus_judge_b();
    } else {
      bonus_judge_a();
    }
    return;
  }
  // A round is judged while it has no result, which keeps wins and records from being counted
  // again on later frames.
  if (r.round_result == 0) {
    round_clock_tick();
    if (r.time_over != 0) {
      CountPlayerDamage();
      a.vitality_at_time = a.vitality;
      b.vitality_at_time = b.vitality;
      if (a.vitality != b.vitality) {
        if (a.vitality > b.vitality) round_win_set(a, b);
        else round_win_set(b, a);
      } else {
        r.round_result = 255;
        // A knock-out means vitality below 0, so a side at exactly 0 still stands. At time over 50
        // against 50 gives reason 1, and two equal values below 0 give 255.
        r.draw_reason = a.vitality < 0 ? 255 : 1;
      }
    } else if (a.vitality < 0 && b.vitality < 0) {
      hud_banner_event(&a.work, kKnockOutEvent, 0);
      hud_banner_event(&b.work, kKnockOutEvent, 0);
      CountPlayerDamage();
      r.round_result = 255;
      r.draw_reason = 255;
      game_state.round_decided = 1;
      hud_timer_draw();
    } else if (b.vitality < 0 || a.vitality < 0) {
      // The double knock-out has been dealt with above, so exactly one side is below 0 here.
      const int won = b.vitality < 0 ? 0 : 1;
      PlayerWork& w = player_works[won];
      hud_banner_event(&w.work, kKnockOutEvent, 0);
      if (Versus()) Record(won).ko_wins = Cap999(Record(won).ko_wins + 1u);
      round_win_set(w, player_works[won ^ 1]);
      if (won == 1 && game_settings.game_mode == 0) CountPlayerDamage();
      // Counts a net win without a loss of vitality, and only on the machine of the player who
      // won.
      if (IsNetGame() != 0 && w.vitality >= kFullVitality && GetOwnPlayerIndex() == won) AddPlayCountC();
    }
  }
  if (r.round_result != 0) OverWhenPosed();
}

void round_count_next() {
  ++flow_state.step2;
  RoundEndRecord& e = round_end;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  if (Versus()) {
    // Before the last possible round both sides are set one win short, so that the next win
    // settles the match. With a setting of 2 and a round count of 3 both stand at 1.
    if (e.round_count + 1 == 2 * game_settings.rounds_setting) {
      a.round_wins = b.round_wins = uint8_t(game_settings.rounds_setting - 1);
    }
  } else if (e.round_count == 3) {
    a.round_wins = b.round_wins = 1;
  }
}

void stage_list_strike(int32_t character) {
  if (game_settings.game_mode != 0) return;
  for (int16_t& s : stage_state.stage_list) {
    // Only the first match is struck; the -1 left there makes round_timer_tick pass it by.
    if (s == character) {
      s = -1;
      return;
    }
  }
}

void beaten_mark(PlayerWork& l, PlayerWork& w) {
  StageState& s = stage_state;
  const uint8_t c = l.character;
  const auto count = [&] {
    ++s.opponents_beaten;
    s.beat_count = int16_t((s.beat_count + 1) & 15);
  };
  if (game_state.sides_playing == 3) {
    if (c >= 12) return;
    // Between two humans a character counts once, however often it is beaten. Character 8 has its
    // own flag and is neither marked in the table nor struck from the list.
    const bool counted = c == 8 ? s.beaten8_once != 0 : s.beaten[c] != 0;
    if (!counted) {
      count();
      if (c == 8) s.beaten8_once = 1;
    }
    if (c != 8) {
      s.beaten[c] = 1;
      stage_list_strike(c);
    }
  } else if (HumanSide(w)) {
    // A human who beats the computer counts without that check; a win by the computer marks
    // nothing.
    count();
    stage_list_strike(c);
    if (c < 12) s.beaten[c] = 1;
  }
}

void side_reset(PlayerWork& p) {
  // The character is saved before it is cleared, and HumanSide has to be asked before joined and
  // human go to 0.
  if (HumanSide(p)) p.last_character = p.character;
  p.colour = p.colour2 = p.character = p.entry_sub = 0;
  p.joined = p.human = 0;
}

void next_match() {
  ContinueCopies();
  flow_state.step2 += 2;
  const bool one_human = game_state.sides_playing == 1 || game_state.sides_playing == 2;
  // After the final stage with one human playing, no fade is started here.
  if (!(game_state.final_stage != 0 && one_human)) pal_fade_out_default();
}

void game_over_fade() {
  for (int n = 0; n < 32; ++n) {
    // One level darker on each frame, from 0 to -31, with the picture sent again each time so that
    // it stays up while it fades.
    pal_fade_apply(kAllGameBanks, -n);
    obj_sprites_emit();
    screen_layers_emit();
    gtask_wait(1);
  }
  ContinueCopies();
  flow_state.step1 = 4;
  flow_state.step2 = flow_state.step3 = 0;
  if (IsNetGame() == 0) load_data_file(4);
}

void game_over_now() {
  stage_state.last_loser_char = round_end.loser_char;
  game_over_fade();
}

void plr_continue_update(PlayerWork& l, PlayerWork& w, int32_t bit) {
  StageState& s = stage_state;
  ++s.match_count;
  // The colour is kept before side_reset clears it; beaten_mark also has to run first, because it
  // reads the loser's character and the human flags.
  s.kept_colour = l.colour;
  // The flow moves past the opponent of the arcade's list only when it was
  // the computer that lost.
  game_state.match_state = game_state.sides_playing == 3 ? 3 : 0;
  beaten_mark(l, w);
  side_reset(l);
  if (game_settings.game_mode != 0) l.colour = s.kept_colour;
  // Equal bits mean the only player has lost and the game ends. With both sides playing the value
  // is 3, which matches neither bit, so the loser drops out and the next match follows.
  if (game_state.sides_playing == bit) {
    game_over_now();
  } else {
    l.in_play = 0;
    next_match();
  }
}

void round_end_step() {
  // The round's result is taken: a side that pressed START while it was
  // known joins now, and a continue goes through.
  game_state.round_decided = 0;
  if (Versus()) {
    match_stats_record();
    return;
  }
  if (stage_state.bonus_stage != 0) {
    BonusEnd();
    return;
  }
  RoundEndRecord& e = round_end;
  const RoundState& r = round_state;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  if (e.round_count == 3) e.final_round = 1;
  if (r.round_result == 255) {
    // A draw leads to another round until the round count is 4. In mode 0 both sides then lose; in
    // the other modes the second side is taken as the loser.
    if (e.round_count != 4) {
      round_count_next();
    } else if (game_settings.game_mode == 0) {
      e.draw_game = 1;
      // The survivor, character and colour are read before the two side_reset calls wipe them.
      const bool first = HumanSide(a);
      e.survivor_side = first ? 0 : 1;
      stage_state.last_loser_char = (first ? a : b).character;
      stage_state.kept_colour = (first ? a : b).colour;
      e.winner_side = 1;
      e.loser_side = 0;
      side_reset(a);
      side_reset(b);
      game_over_fade();
    } else {
      plr_continue_update(b, a, 2);
    }
    return;
  }
  if (a.round_wins < 2 && b.round_wins < 2) {
    round_count_next();
    return;
  }
  PlayerWork& w = a.round_wins >= 2 ? a : b;
  PlayerWork& l = &w == &a ? b : a;
  // Wins and streaks grow only against a human loser; beating the computer leaves them alone.
  if (HumanSide(l)) {
    w.wins_total = Cap99(w.wins_total + 1u);
    w.wins_streak = Cap99(w.wins_streak + 1u);
    l.wins_streak = 0;
  }
  plr_continue_update(l, w, SideBit(l));
}

void match_stats_record() {
  if (stage_state.bonus_stage != 0) {
    BonusEnd();
    return;
  }
  RoundEndRecord& e = round_end;
  const int32_t rounds = game_settings.rounds_setting;
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];
  // With a setting of 2 the round at count 3 is marked as the final one.
  if (e.round_count + 1 == 2 * rounds) e.final_round = 1;
  if (round_state.round_result == 255) {
    if (e.round_count != 2 * rounds) {
      round_count_next();
      return;
    }
    for (int side = 0; side < 2; ++side) {
      Record(side).matches_drawn = Cap999(Record(side).matches_drawn + 1u);
      CountCharacter(side, 2);
      // round_win_set has counted the decided rounds; the drawn round that closes the match is
      // added here.
      Record(side).rounds_fought = Cap999(Record(side).rounds_fought + 1u);
    }
    plr_continue_update(b, a, 2);
    return;
  }
  if (a.round_wins < rounds && b.round_wins < rounds) {
    round_count_next();
    return;
  }
  const int won = b.round_wins >= rounds ? 1 : 0;
  VersusRecord& vw = Record(won);
  VersusRecord& vl = Record(won ^ 1);
  vw.matches_won = Cap999(vw.matches_won + 1u);
  // Counts a net match won without losing a round, on the winner's own machine.
  if (IsNetGame() != 0 && GetOwnPlayerIndex() == won && player_works[won ^ 1].round_wins == 0) AddPlayCountB();
  vw.vs_streak = Cap99(vw.vs_streak + 1u);
  // The kinds of the per-character tables are 0 for won, 1 for lost and 2 for drawn.
  CountCharacter(won, 0);
  vl.vs_streak = 0;
  vl.matches_lost = Cap999(vl.matches_lost + 1u);
  CountCharacter(won ^ 1, 1);
  // The bit is the loser's: a win by side 1 passes 1, the bit of side 0.
  plr_continue_update(player_works[won ^ 1], player_works[won], won == 1 ? 1 : 2);
}
