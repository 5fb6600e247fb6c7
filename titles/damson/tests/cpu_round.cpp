// DAMSON's module with rounds against the computer opponent in place of its
// flow (the test module damson_cpu and the benchmark's round of two
// computer sides). ms0:/CPU.TXT names the rounds, one a line:
//   human C L [F [H [jumping G Y]]] a human side on a pad script against computer
//                 character C at level L (for F frames of the fight, 1500 without it; the
//                 human character H on its own code, 0 without it; "jumping": the human
//                 walks in to G pixels and jumps straight up as the computer comes down
//                 through height Y, 0: whenever it stands)
//   both C D L    two computer sides, characters C and D, at level L
// (without the file: against characters 0 and 4 at level 31, then both).
// Each round runs on stage C (a human's round) or 4 for a fixed time, the vitality topped up so
// that it does not end. Each frame the module prints what the computer
// sides did, "cpu F S ..." (F the frame, S the side): "mode M" when the
// script mode changes, "action A OPERANDS" at each action's start, "attack
// KIND STRENGTH SPECIAL" (-1 for a normal attack) when an attack starts,
// "chain N" when a chain goes on into special N, "reaction K" and
// "pattern S" when one is entered, "walk", "guard", "jump", "air attack",
// "throw", "shot" as the side starts them ("throw 0" also when its throw
// test takes hold of the opponent, "throw 1" off the ground); "round N F"
// as round N starts, "cpu done F" at the end.
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "console/display.h"
#include "module_driver.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/cpu_round.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr int kRoundFrames = 1500;
constexpr int kHuman = 0;  // a human side's character unless its line names one
constexpr uint16_t kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
constexpr uint16_t kLightPunch = kPadSquare, kHeavyPunch = kPadL1, kMediumKick = kPadCircle;

uint16_t g_held[2], g_pressed[2];
bool g_quiet = false;
int g_quiet_sides[2] = {0, 4};  // the quiet round's characters

struct Round {
  bool human;
  int c0, c1, level;
  int frames = kRoundFrames;
  // A jumping human: it walks in to `jump_gap` pixels of the computer and
  // jumps straight up as the computer comes down through `jump_height` (0:
  // whenever it stands), where the computer's air throws catch it.
  int jump_gap = 0, jump_height = 0;
};

uint32_t Now() { return sceDisplayGetVcount() + 1; }

// What was seen of each side last frame.
struct Seen {
  int mode = -1, action = -1, pc = -1, r1 = -1, r2 = -1, special = -1;
  bool shot = false, throwing = false, hit = false, holding = false;
};
Seen g_seen[2];

int Pc(const PlayerWork& p) {
  switch (p.script_mode) {
    case 0: return p.main_pc;
    case 1: return p.sub_pc;
    case 2: return p.react_pc;
    default: return p.pattern_pc;
  }
}

// "cpu F S WHAT [N...]".
void Log(int side, const char* what, std::initializer_list<int> values = {}) {
  if (g_quiet) return;
  std::printf("cpu %u %d %s", Now(), side, what);
  for (int v : values) std::printf(" %d", v);
  std::printf("\n");
}

void Watch() {
  for (PlayerWork& p : player_works) {
    if (p.human != 0) continue;
    Seen& s = g_seen[p.side & 1];
    const int side = p.side;
    if (p.script_mode != s.mode) Log(side, "mode", {p.script_mode});
    if (Pc(p) != s.pc && p.mode_step == 1 && (p.action != s.action || Pc(p) != s.pc)) {
      if (!g_quiet) {
        std::printf("cpu %u %d action %d %d %d %d %d\n", Now(), side, int(p.action), p.operand[0], p.operand[1],
                    p.operand[2], p.operand[3]);
      }
      s.action = p.action;
    }
    const int r1 = p.work.routine1, r2 = p.work.routine2;
    const int special = p.special_flag != 0 ? p.attack_is_kick : -1;
    if (r1 == 5 && s.r1 != 5) {
      Log(side, "attack", {p.posture, p.attack_strength, special});
    } else if (r1 == 5 && special >= 0 && s.special >= 0 && special != s.special) {
      Log(side, "chain", {special});
    }
    if (r1 == 5) s.special = special;
    // A throw: attack kind 3, or the throw step (2) of a standing attack.
    const bool throwing = r1 == 5 && (p.posture == 3 || (p.posture == 0 && special < 0 && r2 == 2));
    if (throwing && !s.throwing) Log(side, "throw");
    s.throwing = throwing;
    const bool holding = p.hold_flag == 1;
    if (holding && !s.holding) Log(side, "throw", {p.air_state != 0 || p.work.y_int() > 40 ? 1 : 0});
    s.holding = holding;
    const PlayerWork& o = *p.opponent.get();
    if (o.vitality != o.vitality_shown && !s.hit) Log(side, "hit");
    s.hit = o.vitality != o.vitality_shown;
    if (r1 == 4 && s.r1 != 4) Log(side, "guard");
    if (r1 == 2 && s.r1 != 2 && r2 == 0) Log(side, "jump");
    if (r1 == 2 && r2 == 4 && s.r2 != 4) Log(side, "air attack");
    if (r1 == 0 && (p.move_flags & 2) == 0 && (s.r1 != 0 || s.action != p.action)) Log(side, "walk");
    if (p.react_started != 0) Log(side, "reaction", {p.react_kind});
    if (p.pattern_started != 0) Log(side, "pattern", {p.pattern_slot});
    const bool shot = p.shot.get() != nullptr && p.shot->active != 0;
    if (shot && !s.shot) Log(side, "shot");
    s.shot = shot;
    s.mode = p.script_mode;
    s.pc = Pc(p);
    s.r1 = r1;
    s.r2 = r2;
  }
}

// The human side's pad script: a cycle of walking in, attacking, jumping
// in, backing off and waiting; or the jumping human's.
void HumanPads(int frame, uint16_t& held, uint16_t& pressed, const Round& r) {
  const PlayerWork& me = player_works[0];
  const uint16_t towards = me.facing_to_opp != 0 ? kRight : kLeft, away = towards == kRight ? kLeft : kRight;
  if (r.jump_gap > 0) {
    const PlayerWork& cpu = player_works[1];
    const bool due = r.jump_height == 0 || (cpu.air_state != 0 && cpu.work.vy < 0 && cpu.work.y_int() <= r.jump_height);
    held = me.opp_distance > r.jump_gap ? towards : me.air_state == 0 && due ? kUp : 0;
    pressed = 0;
    return;
  }
  const int t = frame % 360;
  held = pressed = 0;
  if (t < 40) held = towards;
  else if (t == 50 || t == 70) pressed = kLightPunch;
  else if (t == 90) pressed = kMediumKick;
  else if (t >= 100 && t < 130) held = away;
  else if (t == 150) held = kUp | towards;
  else if (t == 170) pressed = kHeavyPunch;
  else if (t >= 200 && t < 230) held = kDown;
  else if (t == 215) pressed = kLightPunch;
  else if (t >= 260 && t < 300) held = away;
}

void TopUp() {
  for (PlayerWork& p : player_works) {
    if (p.vitality == p.vitality_shown && p.vitality >= 0 && p.vitality < 100) p.vitality = p.vitality_shown = 144;
  }
}

void Frame(const Round& r, int frame) {
  g_held[1] = g_pressed[1] = 0;
  if (r.human) HumanPads(frame, g_held[0], g_pressed[0], r);
  else g_held[0] = g_pressed[0] = 0;
  stage_state.cpu_level_now = int16_t(r.level);
  one_player_step();
  Watch();
  TopUp();
  gtask_wait(1);
}

std::vector<Round> Rounds() {
  std::vector<Round> rounds;
  std::string text;
  if (moduledriver::ReadStickFile("ms0:/CPU.TXT", text)) {
    moduledriver::ForEachLine(text, [&](const std::string& line) {
      std::istringstream in(line);
      std::string kind;
      Round r{};
      if (!(in >> kind)) return;
      if (kind == "human" && in >> r.c1 >> r.level) {
        r.human = true;
        r.c0 = kHuman;
        if (int frames = 0; in >> frames && frames > 0 && frames <= 20000) r.frames = frames;
        if (int h = 0; in >> h && h >= 0 && h < 12) r.c0 = h;
        if (std::string word; in >> word && word == "jumping") in >> r.jump_gap >> r.jump_height;
        rounds.push_back(r);
      } else if (kind == "both" && in >> r.c0 >> r.c1 >> r.level) {
        rounds.push_back(r);
      }
    });
  }
  if (rounds.empty()) {
    rounds = {{true, kHuman, 0, 31}, {true, kHuman, 4, 31}, {false, 0, 4, 31}};
  }
  return rounds;
}

void RunRound(const Round& r, int n, int frames) {
  // A human's opponent is the character whose stage it is.
  damsontest::RoundSetUp(0, int16_t(r.human ? r.c1 : 4));
  // The round's set-up leaves the generator at 0, where it stays.
  game_state.rand_state = uint16_t(0x2b51 + 0x111 * n);
  game_state.time_limit_on = 0;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.character = uint8_t(side == 1 ? r.c1 : r.c0);
    p.human = side == 0 && r.human ? 1 : 0;
    g_seen[side] = Seen{};
  }
  game_state.sides_playing = r.human ? 1 : 0;
  damsontest::StepToTheFight();
  if (!g_quiet) std::printf("round %d %u\n", n, Now());
  for (int f = 0; f < frames; ++f) Frame(r, f);
}

[[noreturn]] void CpuTask() {
  const std::vector<Round> rounds = Rounds();
  if (g_quiet) {
    for (;;) RunRound({false, g_quiet_sides[0], g_quiet_sides[1], 31}, 0, kRoundFrames);
  }
  for (size_t i = 0; i < rounds.size(); ++i) RunRound(rounds[i], int(i), rounds[i].frames);
  std::printf("cpu done %u\n", Now());
  std::fflush(stdout);
  for (;;) {
    g_held[0] = g_pressed[0] = 0;
    one_player_step();
    gtask_wait(1);
  }
}

void Pads() { damsontest::PadsFrom(g_held, g_pressed); }

}  // namespace

void damson_cpu_quiet(bool quiet, int c0, int c1) {
  g_quiet = quiet;
  g_quiet_sides[0] = c0;
  g_quiet_sides[1] = c1;
}

int damson_cpu_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, [] { CpuTask(); }, Pads);
}
