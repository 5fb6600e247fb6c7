// The referee of damson_game (game_referee.h), the damson module for whole
// runs of the one-player game, which bench_damson runs too. Once a presented frame, after the port pad layer has
// filled both pad buffers, the referee plays the part of the fights' results
// and of a second player: a fight that has run a second ends as it chooses
// (the computer loses two rounds of the first match, the first with the
// knock-out's slow motion, the second round running out of time at equal
// low vitality, a draw; the player loses both of the second; the
// challenger, joining by START on the second pad during the next fight,
// loses its match; then the computer loses every round, and the bonus
// stage's win marks the remaining opponents beaten, so the ending comes),
// In every fight but the drawn round (a second long) and a bonus stage's
// the player walks in to the computer, which keeps its distance, and
// attacks with the moves that reach until a hit lands (damage, hit sparks,
// the computer's reaction); the referee decides the fight a moment after
// that hit (or, when none lands, after ten seconds), and until then keeps
// the player's vitality at half at least. It presses START on
// the waiting side's pad while the continue question is open, and it
// confirms the challenger's pick on the second pad. On the shell's pad it
// answers the shell's screens as they open: yes to the checkpoint's
// creation, the results' pages, yes to saving the system data. A
// knock-out of the computer scores for the player as a fight's hits would
// have, and the referee's time stands while the game does (a pause).
// It logs what it chose, each fight's sides, stage, score and computer
// level as the fight begins, the slow motion and the low-vitality music
// when they start, each fight's hit sparks and vitality as it ends, each
// step of the game's flow it saw, the character whose module runs the
// computer side as each fight begins ("referee: ..."; a flow step's and a
// shell screen's frame, the vertical blank it shows on, as "step S.T at F"
// and "screen N opens at F"; a fight's first landed hit as "hit lands at
// F"), so that a run tells what happened in it and a test finds its frames.
// It also logs each effect the first time the sound facade keys it ("sound
// log: ..."), the run's sound log.
// With DAMSON_REFEREE_COURSE=draws_and_bonuses in its environment the
// referee runs another course: the first match's first round won, the next
// three drawn by time over (after round 3 both sides at match point, round 4
// a draw game), START on the continue, then the computer losing every round,
// the bonus stages' too, with no opponent marked beaten by the referee, so
// the bonus stages after the 6th and 9th opponent come as well (stage 13's
// end, its objects running out, played by the referee too).
// With DAMSON_REFEREE_COURSE=every_opponent the computer loses every round
// from the first, the bonus stages' too, with no opponent marked beaten, so
// the game goes through its whole list of opponents to the ending.
// With DAMSON_REFEREE_COURSE=game_over the player loses the first match and
// continues (the continue's white flash), loses the next match and lets the
// countdown run out: the game over's red flash and greying, the end of the
// game and back to the attract.
// With DAMSON_REFEREE_COURSE=quit_in_second_fight the first match is won as
// in the first course and in the second match's first fight the player pauses the game
// and returns to the menu program (RETURN TO MENU, yes, no checkpoint over
// the saved one, the system data saved).
// With DAMSON_REFEREE_COURSE=played the referee decides no fight but the
// bonus stage's: it plays the player's pad (walking in, strong attacks,
// throws up close, guarding away from the computer's attacks, the down,
// down-toward, toward motion with a punch, a shot fired as soon as the
// computer begins its own from afar) and the fights end as the game ends
// them, at the options' own difficulty. The first match goes to three
// rounds: won by a knock-out, lost standing off (only answering shots, so
// that they clash), won; in the second the player stands off and is
// knocked out twice (the continue); in the next fight the challenger joins
// on the second pad: its first round the player loses on the clock (the
// challenger's one hit, then away), its second the player wins on the clock
// (one hit, then away), its third by a knock-out; then the player fights
// on, and the bonus stage's win marks the remaining opponents beaten as in
// the first course. It logs each round's end ("round over at F: vitality A
// and B, clock C") and the first throw, shot of each side, shot clash and
// win pose.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "portlayer/pad.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/debug_print.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/tests/game_referee.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// A drawn round's and a bonus stage's fight frames; the frames a fight goes
// on after its first landed hit; the most frames of a fight without one.
constexpr int32_t kFightFrames = 60;
constexpr int32_t kAfterTheHit = 20;
constexpr int32_t kFightFramesMost = 600;
// The player's distance to the computer from which its attacks reach, and
// the attacks it goes through, one every kAttackEvery frames.
// (Not the heavy kick: its knock-down strikes no spark.)
constexpr int16_t kReach = 30;
constexpr int32_t kAttackEvery = 8;
constexpr uint16_t kAttacks[] = {kPadSquare, kPadCross, uint16_t(kPadDown | kPadCross), uint16_t(kPadDown | kPadSquare),
                                 kPadTriangle};
// The played course's attacks (the strong ones hurt more) and the
// distance from which it throws.
constexpr uint16_t kStrongAttacks[] = {kPadL1, kPadR1, uint16_t(kPadDown | kPadR1), kPadTriangle,
                                       uint16_t(kPadDown | kPadL1), kPadCircle};
constexpr int16_t kThrowReach = 30;
constexpr int32_t kStrongAttackEvery = 24;
constexpr int16_t kShotRange = 120;
// The player's least vitality while the referee has not decided its fight:
// the computer's hits never decide one (the course stays the referee's).
constexpr int16_t kPlayerFloor = 72;

// The referee's answers on the shell's pad to a screen that opens: the
// frames after its opening and the console's buttons pressed for 2 frames.
struct ShellPress {
  int32_t after;
  uint32_t buttons;
};
struct ShellAnswer {
  int32_t screen;
  ShellPress presses[6];
};
constexpr uint32_t kLeft = PSP_CTRL_LEFT, kDown = PSP_CTRL_DOWN, kCross = PSP_CTRL_CROSS;
constexpr ShellAnswer kShellAnswers[] = {
    {17, {{109, kLeft}, {129, kCross}}},  // create the checkpoint: yes
    {8, {{3212, kCross}, {3312, kCross}, {3412, kCross}, {3512, kCross}, {3612, kCross}, {3712, kCross}}},  // the results
    // Save the system data: yes (after a quit the question comes sooner
    // than after the results).
    {10, {{97, kLeft}, {117, kCross}, {533, kLeft}, {553, kCross}}},
};
// The quit course: START in the second match's first fight (the first
// match has three rounds) at its frame kQuitAt, then the pause menu's
// RETURN TO MENU, yes, no checkpoint over the saved one, its notice.
constexpr int32_t kQuitFight = 4, kQuitAt = 41;
constexpr ShellAnswer kQuitAnswers[] = {
    {0, {{38, kDown}, {48, kDown}, {58, kDown}, {68, kDown}, {78, kDown}, {98, kCross}}},
    {22, {{48, kLeft}, {68, kCross}}},
    {19, {{67, kCross}}},
};
constexpr int32_t kKnockOutScore = 9;  // the score table's 10000

struct Referee {
  int32_t frame = 0;
  int32_t fight_frames = 0;
  int32_t bouts = 0;  // fights whose end the referee chose
  uint16_t held[2] = {0, 0};
  int32_t held_until[2] = {0, 0};
  int32_t seen = -1;  // the flow step last logged
  int32_t seen_attract = -1;  // the attract's step last logged
  int32_t seen_key = -2;  // and its sub-step (step x 100 + sub-step; -1 outside the game)
  int32_t seen_bonus_step = -1;
  uint32_t game_frame = 0;  // the game's frame count when last judged
  bool pinch_seen = false;  // the low-vitality effect's music started this round
  int32_t slow_frames = 0;  // the slow motion's frames when last judged
  bool spark_seen = false;  // a hit spark was live when last judged
  int32_t sparks = 0;       // hit sparks that came this fight
  int32_t spark_kinds = 0;  // bit k: a spark of type k came
  bool draws_and_bonuses = false;  // the second course
  bool every_opponent = false;     // the fifth
  bool game_over = false;          // the third
  uint8_t game_over_phase = 0;     // when last judged
  int32_t continue_screens = 0;    // the continue screens seen
  bool white_flash = false;        // a continue's flash was live when last judged
  bool stage13_over = false;  // stage 13's objects have run out this round
  bool draw_game_seen = false;
  bool continue_seen = false;  // the continue question's first frame told
  int32_t name_keys = 0;  // keys of the name entry pressed
  bool quit_in_second_fight = false;  // the fourth
  bool played = false;                // the sixth
  int32_t matches = 0;                // matches begun (played course)
  int32_t plan = 0;                   // the fight's plan (kFight...)
  int16_t start_vitality0 = 0;        // the player's as the fight began
  bool challenger_called = false;
  bool in_fight = false;  // a fight ran since the last round over told
  bool throw_seen = false, clash_seen = false, pose_seen = false, shot_seen[2] = {};
  int32_t motion = -1;                // the command motion's next step (-1: none)
  int32_t fights = 0;          // fights begun
  int16_t start_vitality = 0;  // the computer's as the fight began
  int32_t landed_at = 0;       // the fight's frame of its first landed hit (0: none yet)
  bool decided = false;        // the fight's end is chosen
  int32_t attack = 0;          // the player's next attack in kAttacks
  int32_t rest_until = 0;      // no attack before this frame
  // The shell's pad: presses due (vertical blank and buttons), the one held.
  struct Due {
    uint32_t at;
    uint32_t buttons;
    int32_t screen;  // dropped once this screen has closed (-1: none)
  } due[16] = {};
  int32_t dues = 0;
  uint32_t shell_held = 0;
  uint32_t shell_until = 0;
};
Referee g_referee;

void Press(int32_t port, uint16_t buttons, int32_t frames) {
  g_referee.held[port] = buttons;
  g_referee.held_until[port] = g_referee.frame + frames;
}

// The shell's pad: `buttons` (the console's) pressed for 2 frames from the
// next vertical blank on, after those already due.
constexpr uint32_t kShellStart = PSP_CTRL_START;
void PressShell(uint32_t buttons, uint32_t after = 1, int32_t screen = -1) {
  Referee& r = g_referee;
  if (r.dues == int32_t(std::size(r.due))) return;
  r.due[r.dues++] = {sceDisplayGetVcount() + after, buttons, screen};
}

bool ScreenOpen(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  if (!menu) return false;
  for (int32_t i = 0; i <= menu->topLevel && i < CInGameMenu::kStackSlots; ++i) {
    if (menu->screenStack[i].id == id) return true;
  }
  return false;
}

// A shell screen opened: its answers fall due.
void ScreenOpened(int32_t id) {
  DebugPrint("referee: screen %d opens at %u\n", int(id), sceDisplayGetVcount() + 1);
  const auto schedule = [&](const ShellAnswer* answers, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (answers[i].screen != id) continue;
      for (const ShellPress& p : answers[i].presses) {
        if (p.buttons != 0) PressShell(p.buttons, uint32_t(p.after), id);
      }
    }
  };
  schedule(kShellAnswers, std::size(kShellAnswers));
  if (g_referee.quit_in_second_fight) schedule(kQuitAnswers, std::size(kQuitAnswers));
}

// The shell's pad this frame: the presses that fell due, each held 2
// frames, on the console's pad the shell's screens read.
void ShellPad() {
  Referee& r = g_referee;
  const uint32_t now = sceDisplayGetVcount() + 1;
  for (int32_t i = 0; i < r.dues; ++i) {
    if (r.due[i].screen >= 0 && !ScreenOpen(r.due[i].screen)) {
      std::copy(r.due + i + 1, r.due + r.dues, r.due + i);
      --r.dues;
      --i;
      continue;
    }
  }
  for (int32_t i = 0; i < r.dues; ++i) {
    if (r.due[i].at > now) continue;
    r.shell_held = r.due[i].buttons;
    r.shell_until = now + 2;
    std::copy(r.due + i + 1, r.due + r.dues, r.due + i);
    --r.dues;
    break;
  }
  if (now >= r.shell_until) r.shell_held = 0;
  SingletonUse<CButtonMap> map;
  if (map && r.shell_held != 0) map->pads[0].buttons |= r.shell_held;
}

bool Fighting() {
  const FlowState& f = flow_state;
  return game_settings.game_mode == 0 && game_state.demo_fight == 0 && f.step1 == 2 && f.step2 == 5 && round_state.round_over == 0 &&
         game_state.fight_started != 0 && game_state.paused_side == 0;
}

void KnockOut(int32_t side, bool decisive_blow = false) {
  DebugPrint("referee: side %d knocked out on stage %d\n", int(side), int(stage_state.stage));
  player_works[side].vitality = -1;
  // As the fighters' knock-out blow does: the slow motion after it.
  if (decisive_blow) {
    set_cur_work(&player_works[side ^ 1].work);
    plr_ko_effect();
  }
  if (side == 1) score_add(kKnockOutScore, 0);
  // The bonus stage won: every opponent left counts as beaten (the first
  // course's short way to the ending).
  if (side == 1 && stage_state.bonus_stage != 0 && !g_referee.draws_and_bonuses && !g_referee.every_opponent) {
    for (int16_t& s : stage_state.stage_list) {
      if (s != 16) s = -1;
    }
  }
}

// Two rounds won take a match: the first match's go to the player, with a
// draw by time over between them, the second's to the computer (the
// continue), the next fight
// brings the challenger in; every round after that the computer (or the
// challenger) loses.
// Half-way through the drawn round both sides fall to the same low
// vitality (the stage's low-vitality music comes); then the clock runs out:
// a draw.
constexpr int32_t kDrawnBout = 1;
// The second course's drawn rounds: bouts 1 to 3.
bool DrawnBout(int32_t bout) {
  if (g_referee.every_opponent) return false;
  return g_referee.draws_and_bonuses ? bout >= 1 && bout <= 3 : bout == kDrawnBout;
}
void LowVitality() { player_works[0].vitality = player_works[1].vitality = 40; }
void TimeOver() {
  DebugPrint("referee: time runs out on stage %d\n", int(stage_state.stage));
  // Equal still, whatever the computer did since.
  LowVitality();
  round_state.clock = 0;
  round_state.clock_sub = 1;
}

// The player's fight: towards the computer until its attacks reach, then
// one attack every kAttackEvery frames, standing still between them.
// The played course's plans of a fight: the player fights; stands off,
// only answering the computer's shots; lands one hit, then keeps away to
// the clock; stands while the challenger lands one hit and keeps away.
enum Plan : int32_t { kFight, kStandOff, kHitThenAway, kChallengerHitsThenAway };

// The command motion: down, down-toward, toward with a punch.
constexpr int32_t kMotionEvery = 4;  // of the player's attacks, every fourth a motion
void Motion(bool toward_right) {
  Referee& r = g_referee;
  const uint16_t toward = toward_right ? kPadRight : kPadLeft;
  const uint16_t steps[] = {kPadDown, uint16_t(kPadDown | toward), toward, uint16_t(toward | kPadSquare)};
  Press(0, steps[r.motion], 2);
  if (++r.motion == int32_t(std::size(steps))) {
    r.motion = -1;
    r.rest_until = r.frame + 2 + kAttackEvery;
  }
}

// The computer's shot throw begun far off (its attack's first step with no
// shot out yet), the player free: the player's own shot at once, to meet
// it. True when the motion started.
bool AnswerShot(bool toward_right) {
  Referee& r = g_referee;
  const PlayerWork& p = player_works[0];
  const PlayerWork& o = player_works[1];
  if (r.motion >= 0 || o.work.routine1 != 5 || o.work.routine2 != 1 || o.shot.get() != nullptr ||
      p.opp_distance <= kShotRange || p.shot.get() != nullptr || p.work.routine1 >= 5) {
    return false;
  }
  r.motion = 0;
  Motion(toward_right);
  return true;
}

// Standing still, but answering the computer's shots from afar.
void StandOff() {
  Referee& r = g_referee;
  if (r.frame < r.held_until[0]) return;
  const bool right = player_works[0].work.x_int() < player_works[1].work.x_int();
  if (r.motion >= 0) return Motion(right);
  AnswerShot(right);
}

void Attack() {
  Referee& r = g_referee;
  if (r.frame < r.held_until[0]) return;
  const PlayerWork& p = player_works[0];
  const PlayerWork& o = player_works[1];
  const bool right = p.work.x_int() < o.work.x_int();
  if (r.played) {
    if (r.motion >= 0) return Motion(right);
    if (AnswerShot(right)) return;
    // A shot of the computer's answered with the player's own.
    if (o.shot.get() != nullptr && p.shot.get() == nullptr && p.work.routine1 < 5) {
      r.motion = 0;
      return Motion(right);
    }
    // Guard: away from an attack of the computer's that comes near.
    if (o.work.routine1 >= 5 && o.work.routine1 <= 6 && p.opp_distance < 90) {
      Press(0, right ? kPadLeft : kPadRight, 2);
      return;
    }
    // The round to win on the clock: after the first hit, away.
    if (r.plan == kHitThenAway && o.vitality < r.start_vitality) {
      Press(0, right ? kPadLeft : kPadRight, 2);
      return;
    }
  }
  if (r.frame < r.rest_until) return;
  if (r.played && p.opp_distance > kShotRange && p.shot.get() == nullptr && p.work.routine1 == 0 && r.attack++ % 2 == 0) {
    // Far off: a shot now and then, which the computer may answer.
    r.motion = 0;
    return Motion(right);
  }
  if (p.opp_distance > kReach) {
    Press(0, p.work.x_int() < o.work.x_int() ? kPadRight : kPadLeft, 1);
    return;
  }
  if (r.played && p.opp_distance < kThrowReach && o.work.routine1 == 0) {
    // Close to a standing computer: the throw.
    Press(0, uint16_t((right ? kPadRight : kPadLeft) | kPadL1), 2);
    r.rest_until = r.frame + kAttackEvery;
    return;
  }
  if (r.played && r.attack % kMotionEvery == kMotionEvery - 1) {
    ++r.attack;
    r.motion = 0;
    return Motion(right);
  }
  if (r.played) {
    Press(0, kStrongAttacks[r.attack++ % std::size(kStrongAttacks)], 2);
    r.rest_until = r.frame + kStrongAttackEvery;
    return;
  } else {
    Press(0, kAttacks[r.attack++ % std::size(kAttacks)], 2);
  }
  r.rest_until = r.frame + kAttackEvery;
}

// The played course's plan as a fight begins, by the match (a new one
// when no side has a round) and the rounds won in it: the first match's
// second round stood off (a three-round match), the second match stood
// off and lost (the continue); against the challenger (called in the
// fight after the continue) the first round lost on the clock, the second
// won on the clock, the third fought out.
void PlanFight() {
  Referee& r = g_referee;
  const PlayerWork& p = player_works[0];
  const PlayerWork& o = player_works[1];
  if (p.round_wins == 0 && o.round_wins == 0) ++r.matches;
  const int32_t round = p.round_wins + o.round_wins;
  if (o.human != 0) {
    r.plan = round == 0 ? kChallengerHitsThenAway : round == 1 ? kHitThenAway : kFight;
  } else {
    r.plan = r.matches == 2 || (r.matches == 1 && round == 1) ? kStandOff : kFight;
  }
  r.motion = -1;
  r.start_vitality0 = p.vitality;
  static constexpr const char* kPlans[] = {"fighting", "standing off", "one hit, then away to the clock",
                                           "the challenger's one hit, then away to the clock"};
  DebugPrint("referee: match %d: %s\n", int(r.matches), kPlans[r.plan]);
}

constexpr int16_t kChallengerReach = 20;
// The challenger's pad in its plan's round: in to the player, an attack
// every kStrongAttackEvery frames until one lands, then away.
void ChallengerHitsThenAway() {
  Referee& r = g_referee;
  if (r.frame < r.held_until[1]) return;
  const PlayerWork& p = player_works[0];
  const PlayerWork& c = player_works[1];
  const bool toward_right = c.work.x_int() < p.work.x_int();
  const uint16_t toward = toward_right ? kPadRight : kPadLeft, away = toward_right ? kPadLeft : kPadRight;
  if (p.vitality < r.start_vitality0) return Press(1, away, 2);
  if (c.opp_distance > kChallengerReach) return Press(1, toward, 1);
  if (r.frame < r.rest_until) return;
  Press(1, kPadTriangle, 2);
  r.rest_until = r.frame + kStrongAttackEvery;
}

void Decide() {
  Referee& r = g_referee;
  DebugPrint("referee: hits: %d sparks (types %02x), vitality %d and %d\n", int(r.sparks), unsigned(r.spark_kinds),
             int(player_works[0].vitality), int(player_works[1].vitality));
  r.sparks = r.spark_kinds = 0;
  if (r.game_over) {
    ++r.bouts;
    KnockOut(0);
    return;
  }
  if (r.every_opponent || r.played) {
    KnockOut(1, r.bouts++ == 0 && r.every_opponent);
    return;
  }
  if (r.draws_and_bonuses) {
    const int32_t bout = r.bouts++;
    if (bout == 0) {
      KnockOut(1, true);
    } else if (DrawnBout(bout)) {
      TimeOver();
    } else {
      KnockOut(1);
    }
    return;
  }
  switch (r.bouts++) {
    case 0: KnockOut(1, true); break;
    case 2: KnockOut(1); break;
    case kDrawnBout: TimeOver(); break;
    case 3:
    case 4: KnockOut(0); break;
    case 5:  // the challenger
      DebugPrint("referee: START on the second pad\n");
      Press(1, kPadStart, 2);
      break;
    default: KnockOut(1); break;
  }
}

// The character whose computer module runs side 1: the one whose init
// sits in the side's slots (a module's init puts itself there with its
// routines), with the slots of its special and attack states.
void ComputerModule() {
  const SideRoutineSlots& s = side_routine_slots()[1];
  const uint32_t init = slot_routine<SlotHook>(s, 0).raw();
  int32_t module = -1;
  for (int32_t c = 0; c < kCpuInitFirst; ++c) {
    if (fighter_routine_table.entries[size_t(kCpuInitFirst + c)].raw() == init) module = c;
  }
  const PlayerWork& p = player_works[1];
  DebugPrint("referee: computer module %d runs side 1 (character %d, %s)\n", int(module), int(p.character),
             p.human != 0 ? "human" : "computer");
}

void Played() {
  Referee& r = g_referee;
  const bool over = flow_state.step1 == 2 && round_state.round_over != 0;
  if (r.fight_frames != 0) r.in_fight = true;
  if (over && r.in_fight && stage_state.bonus_stage == 0) {
    r.in_fight = false;
    DebugPrint("referee: round over at %u: vitality %d and %d, clock %d\n", sceDisplayGetVcount() + 1,
               int(player_works[0].vitality), int(player_works[1].vitality), int(round_state.clock));
  }
  const PlayerWork& p = player_works[0];
  const uint32_t now = sceDisplayGetVcount() + 1;
  if (!r.throw_seen && r.fight_frames != 0 && p.work.routine1 == 5 && p.attack_kind == 3) {
    r.throw_seen = true;
    DebugPrint("referee: the player throws at %u\n", now);
  }
  for (int side = 0; side < 2; ++side) {
    if (!r.shot_seen[side] && r.fight_frames != 0 && player_works[side].shot.get() != nullptr) {
      r.shot_seen[side] = true;
      DebugPrint("referee: side %d's first shot at %u\n", side, now);
    }
  }
  bool clash = false;
  for (const WorkRecord& e : effect_slots.works) clash = clash || (e.active != 0 && e.routine_no == kShotSparkRoutine && e.kind == kShotSpark);
  if (!r.clash_seen && clash) {
    r.clash_seen = true;
    DebugPrint("referee: shots clash at %u\n", now);
  }
  if (!r.pose_seen && p.work.routine1 == 8 && player_works[1].vitality < 0) {
    r.pose_seen = true;
    DebugPrint("referee: the player's win pose at %u\n", now);
  }
}

void Judge() {
  Referee& r = g_referee;
  const FlowState& f = flow_state;
  const int32_t step = game_state.demo_fight != 0 || game_settings.game_mode != 0 ? -1 : f.step1;
  if (step != r.seen) {
    DebugPrint("referee: flow %d stage %d bonus %d\n", int(step), int(stage_state.stage), int(stage_state.bonus_stage));
    r.seen = step;
    if (step == 4) ++r.continue_screens;
  }
  const int32_t key = step == -1 ? -1 : f.step1 * 100 + f.step2;
  if (key != r.seen_key) {
    if (step == -1) DebugPrint("referee: step -1 at %u\n", sceDisplayGetVcount() + 1);
    else DebugPrint("referee: step %d.%d at %u\n", int(f.step1), int(f.step2), sceDisplayGetVcount() + 1);
    r.seen_key = key;
  }
  // Outside the game: the attract's steps (7 its ranking).
  if (step == -1 && f.step0 != r.seen_attract) {
    DebugPrint("referee: attract step %d at %u\n", int(f.step0), sceDisplayGetVcount() + 1);
  }
  r.seen_attract = step == -1 ? f.step0 : -1;
  if (step == -1) return;
  // The bonus stage's steps, with the frame each began.
  const int32_t bonus_step = stage_state.bonus_stage != 0 && f.step1 == 2 ? f.step2 : -1;
  if (bonus_step != r.seen_bonus_step && bonus_step != -1) {
    DebugPrint("referee: bonus step %d at %d\n", int(bonus_step), int(r.frame));
  }
  r.seen_bonus_step = bonus_step;
  const bool game_ran = f.frame_count != r.game_frame;
  r.game_frame = f.frame_count;
  r.fight_frames = Fighting() ? r.fight_frames + (game_ran ? 1 : 0) : 0;
  if (r.fight_frames == 1 && game_ran) {
    ++r.fights;
    r.start_vitality = player_works[1].vitality;
    r.landed_at = 0;
    r.decided = false;
    DebugPrint("referee: fight on stage %d: %d (score %u) against %d\n", int(stage_state.stage),
               int(player_works[0].character), unsigned(player_works[0].score), int(player_works[1].character));
    DebugPrint("referee: computer level %d (points %d)\n", int(stage_state.cpu_level_now), int(stage_state.cpu_points));
    if (stage_state.bonus_stage == 0) ComputerModule();
    if (r.played && stage_state.bonus_stage == 0) PlanFight();
    if (r.draws_and_bonuses) {
      DebugPrint("referee: round %d, round wins %d and %d\n", int(round_end.round_count),
                 int(player_works[0].round_wins), int(player_works[1].round_wins));
    }
  }
  // The played course: how each fight ended, and the first throw, shot
  // clash and win pose of the player's.
  if (r.played) Played();
  if (round_end.draw_game != 0 && !r.draw_game_seen) {
    DebugPrint("referee: a draw game, both sides reset (human %d and %d)\n", int(player_works[0].human),
               int(player_works[1].human));
  }
  r.draw_game_seen = round_end.draw_game != 0;
  // The continue's white flash (a flash of kind 0), when it comes.
  bool flash = false;
  for (const WorkRecord& w : effect_slots.works) flash = flash || (w.active != 0 && w.routine_no == 49 && w.kind == 0);
  if (r.game_over && flash && !r.white_flash) DebugPrint("referee: white flash at %d\n", int(r.frame));
  r.white_flash = flash;
  if (r.game_over && stage_state.game_over_phase != r.game_over_phase) {
    DebugPrint("referee: game over phase %d at %d\n", int(stage_state.game_over_phase), int(r.frame));
    r.game_over_phase = stage_state.game_over_phase;
  }
  if (r.fight_frames == kFightFrames / 2 && DrawnBout(r.bouts)) LowVitality();
  if (game_state.slow_frames != 0 && r.slow_frames == 0) {
    DebugPrint("referee: slow motion %d frames at one in %d\n", int(game_state.slow_frames), int(game_state.slow_rate));
  }
  r.slow_frames = game_state.slow_frames;
  // The hit sparks the fight's hits bring.
  bool spark = false;
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == kHitSparkRow) {
      spark = true;
      if (!r.spark_seen && r.fight_frames != 0) r.spark_kinds |= 1 << (w.kind & 7);
    }
  }
  if (spark && !r.spark_seen && r.fight_frames != 0) ++r.sparks;
  r.spark_seen = spark;
  // The short fights: the drawn round (its sides stay equal), a bonus
  // stage's and the challenger's (a human side the referee leaves
  // standing).
  const bool short_fight = r.played ? stage_state.bonus_stage != 0
                                    : DrawnBout(r.bouts) || stage_state.bonus_stage != 0 || player_works[1].human != 0;
  // A fight's first landed hit: a hit spark, the computer's vitality
  // lowered.
  if (!short_fight && r.fight_frames != 0 && r.landed_at == 0 && r.sparks != 0 &&
      player_works[1].vitality < r.start_vitality) {
    r.landed_at = r.fight_frames;
    DebugPrint("referee: hit lands at %u\n", sceDisplayGetVcount() + 1);
  }
  PlayerWork& player = player_works[0];
  if (!r.played && !short_fight && !r.decided && r.fight_frames != 0 && player.vitality >= 0 && player.vitality < kPlayerFloor) {
    DebugPrint("referee: the player's vitality kept at %d\n", int(kPlayerFloor));
    player.vitality = kPlayerFloor;
  }
  // The player walks in and attacks (not in the short fights).
  const bool still = r.played && (r.plan == kStandOff || r.plan == kChallengerHitsThenAway);
  if (!short_fight && !r.decided && r.fight_frames != 0 && game_ran) still ? StandOff() : Attack();
  if (r.played && r.plan == kChallengerHitsThenAway && r.fight_frames != 0 && game_ran) ChallengerHitsThenAway();
  // The played course's challenger: START on the second pad in the first
  // fight after the continue.
  if (r.played && !r.challenger_called && r.continue_screens != 0 && r.fight_frames == kFightFrames && game_ran) {
    r.challenger_called = true;
    DebugPrint("referee: START on the second pad at %u\n", sceDisplayGetVcount() + 1);
    Press(1, kPadStart, 2);
  }
  if (r.quit_in_second_fight && r.fights == kQuitFight && r.fight_frames == kQuitAt && game_ran) {
    DebugPrint("referee: START on the shell's pad\n");
    PressShell(kShellStart);
  }
  // Stage 13 ends when its count of objects left runs out, by its objects
  // alone; the referee decides every other round.
  const bool stage13 = stage_state.bonus_stage != 0 && stage_state.stage == 13;
  if (stage13 && round_state.time_over != 0 && !r.stage13_over) {
    r.stage13_over = true;
    ++r.bouts;
    DebugPrint("referee: stage 13's objects run out\n");
  }
  if (!stage13) r.stage13_over = false;
  const bool due = r.played ? short_fight && r.fight_frames == kFightFrames
                 : short_fight ? r.fight_frames == kFightFrames
                                : r.fight_frames == kFightFramesMost || (r.landed_at != 0 && r.fight_frames == r.landed_at + kAfterTheHit);
  if (due && !r.decided && !(stage13 && (r.draws_and_bonuses || r.every_opponent)) && !(r.quit_in_second_fight && r.fights >= kQuitFight)) {
    r.decided = true;
    Decide();
  }
  // The low-vitality effect's switch to the stage's music, once a round,
  // while the round is still undecided (a knock-out starts it too).
  bool pinch = false;
  for (const WorkRecord& w : effect_slots.works) pinch = pinch || (w.active != 0 && w.routine_no == 33 && w.routine1 != 0);
  if (pinch && !r.pinch_seen && round_state.round_result == 0) DebugPrint("referee: low-vitality music on stage %d\n", int(stage_state.stage));
  r.pinch_seen = pinch;
  // The continue question (its first frame shown told): START on the
  // waiting side's pad.
  const bool question = f.step1 == 4 && stage_state.continue_sides != 0;
  if (question && !r.continue_seen) DebugPrint("referee: continue question at %u\n", sceDisplayGetVcount() + 1);
  r.continue_seen = question;
  if (question && r.frame % 40 == 0 && (!r.game_over || r.continue_screens == 1)) {
    Press(game_state.waiting_side & 1, kPadStart, 2);
  }
  // The name entry: "ACE", then the end.
  static constexpr uint16_t kNameKeys[8] = {kPadCross, kPadRight, kPadRight, kPadCross,
                                           kPadRight, kPadRight, kPadCross, kPadCross};
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    if (p.entry_step != 3 || p.entry_sub != 1) continue;
    if (r.frame % 8 == 0) Press(side, kNameKeys[r.name_keys++ % 8], 2);
  }
  // The challenger's select: its pick on the second pad.
  const PlayerWork& c = player_works[1];
  if (f.step1 == 6 && f.step2 == 3 && c.human != 0 && c.ready == 0 && c.confirm_timer == 0 && r.frame % 40 == 0) {
    Press(1, kPadCross, 2);
  }
}

bool UpdatePorts() {
  if (pad_buffer(0) == nullptr && pad_buffer(1) == nullptr) return false;
  pad_update_port(0);
  pad_update_port(1);
  Referee& r = g_referee;
  ++r.frame;
  Judge();
  ShellPad();
  for (int32_t port = 0; port < 2; ++port) {
    PadBuffer* b = pad_buffer(port);
    if (b == nullptr || r.frame >= r.held_until[port]) continue;
    b->buttons_high = uint8_t(b->buttons_high & ~(r.held[port] >> 8));
    b->buttons_low = uint8_t(b->buttons_low & ~r.held[port]);
  }
  return true;
}

bool g_keyed[256];

void NoteKey(const SoundCall& c) {
  if (std::strcmp(c.name, "SePlay") != 0 || c.b < 0 || c.b >= 256 || g_keyed[c.b]) return;
  g_keyed[c.b] = true;
  DebugPrint("sound log: effect %d first keyed at %d\n", int(c.b), int(g_referee.frame));
}

// Takes the pad step over once the module has bound its pad buffers.
int RefereeThread(SceSize, void*) {
  while (pad_buffer(0) == nullptr) sceDisplayWaitVblankStart();
  SetPadPortStep(PadPortStep{nullptr, UpdatePorts, true});
  return 0;
}

}  // namespace

int damson_game_main(int argc, char* argv[]) {
  const char* course = std::getenv("DAMSON_REFEREE_COURSE");
  g_referee.draws_and_bonuses = course != nullptr && std::strcmp(course, "draws_and_bonuses") == 0;
  g_referee.game_over = course != nullptr && std::strcmp(course, "game_over") == 0;
  g_referee.quit_in_second_fight = course != nullptr && std::strcmp(course, "quit_in_second_fight") == 0;
  g_referee.every_opponent = course != nullptr && std::strcmp(course, "every_opponent") == 0;
  g_referee.played = course != nullptr && std::strcmp(course, "played") == 0;
  SetScreenOpenObserver(ScreenOpened);
  SetSoundCallObserver(NoteKey);
  const SceUID t = sceKernelCreateThread("referee", RefereeThread, 100, 0x1000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return damson_main(argc, argv);
}
