// DAMSON's module with a round of two human sides on stage 4 played by pad
// scripts in place of its flow (the test module damson_moves and the
// benchmark's busy round), DAMSON characters 0 and 4 on their own code.
// Side 0 walks, crouches, jumps forward, back and straight up, turns when
// side 1 is put behind it, guards side 1's punch, attacks, and brings side
// 1 each reaction: the trip, the hop, the launch, the crumple and a throw's
// knock-down, then its get-up; a stun near its limit
// makes side 1 dizzy until it recovers; a last blow at low vitality knocks
// it out, and side 0 takes the win pose. The module places the sides where
// a step needs them (within reach, behind), as a referee would. Each step
// ends on a frame that is a multiple of 10 and prints "moves F LABEL" and,
// per side, "side S R0 R1 R2 R3 V T K D F P" (routine0-routine3,
// vitality, stun points, hit kind, dizzy, facing, pose_done); "moves done
// F" at the end. With damson_moves_busy set it loops the fight's steps
// without the knock-out and prints nothing (the benchmark's round).
#include <cstdio>

#include "console/display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/moves_round.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr uint16_t kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
constexpr uint16_t kLightPunch = kPadSquare, kHeavyPunch = kPadL1, kMediumKick = kPadCircle, kLightKick = kPadCross;
constexpr uint32_t kMarkEvery = 10;

// The sides' characters, on their own code.
constexpr uint8_t kCharacters[2] = {0, 4};

uint16_t g_held[2], g_pressed[2];
bool g_busy = false;

uint32_t Now() { return sceDisplayGetVcount() + 1; }

void Frame(uint16_t held0, uint16_t pressed0 = 0, uint16_t held1 = 0, uint16_t pressed1 = 0) {
  g_held[0] = held0, g_held[1] = held1;
  g_pressed[0] = pressed0, g_pressed[1] = pressed1;
  one_player_step();
  gtask_wait(1);
}
void Hold(int frames, uint16_t held0, uint16_t held1 = 0) {
  for (int i = 0; i < frames; ++i) Frame(held0, 0, held1);
}
// Frames with the same buttons held (none newly pressed) until the frame
// shown is a multiple of 10.
void ToMark() {
  while (Now() % kMarkEvery != 0) Frame(g_held[0], 0, g_held[1]);
}

void Mark(const char* label) {
  ToMark();
  if (g_busy) return;
  std::printf("moves %u %s\n", Now(), label);
  for (const PlayerWork& p : player_works) {
    std::printf("side %d %d %d %d %d %d %d %d %d %d %d\n", int(p.side), p.work.routine0, p.work.routine1, p.work.routine2,
                p.work.routine3, int(p.vitality), int(p.stun_points), int(p.hit_kind), int(p.dizzy), int(p.work.facing),
                int(p.pose_done));
  }
  std::fflush(stdout);
}

PlayerWork& A() { return player_works[0]; }
PlayerWork& B() { return player_works[1]; }

// Side 1 put `dx` pixels to the right of side 0 on the ground, both
// standing.
void Place(int32_t dx) {
  for (int i = 0; i < 120 && (A().work.routine1 != 0 || B().work.routine1 != 0 || A().air_state != 0); ++i) Frame(0);
  B().work.set_x_int(A().work.x_int() + dx);
  Hold(2, 0);
}

// Side 0's attack from `held` with `button`, side 1 within reach; then the
// frames until side 1 stands again (or `frames`).
void Blow(uint16_t held, uint16_t button, int32_t frames) {
  Place(44);
  Frame(held, button);
  for (int i = 0; i < frames && B().work.routine1 != 7 && B().work.routine1 != 10; ++i) Frame(held);
}
void UntilStanding(int32_t frames) {
  for (int i = 0; i < frames && (B().work.routine1 != 0 || B().dizzy != 0); ++i) Frame(0);
}

void Moves() {
  Hold(30, kRight);
  Mark("walk");
  Hold(20, kDown);
  Mark("crouch");
  Hold(6, 0);
  Frame(kUp | kRight);
  Hold(14, kRight);
  Mark("jump forward");
  Hold(40, 0);
  Frame(kUp | kLeft);
  Hold(14, kLeft);
  Mark("jump back");
  Hold(40, 0);
  Frame(kUp);
  Hold(14, 0);
  Mark("jump straight");
  Hold(40, 0);
  // Side 1 behind side 0: it turns.
  Place(-60);
  Frame(0);
  Mark("turn");
  Hold(20, 0);
  Place(60);
  // Side 1 turned to face side 0, the punch a few frames before a mark.
  while (B().work.routine1 != 0 || Now() % kMarkEvery != 5) Frame(0);
  // Side 1 punches; side 0 holds back and guards.
  Frame(kLeft, 0, 0, kLightPunch);
  Hold(2, kLeft);
  Mark("guard");
  Hold(30, 0);
  Place(44);
  Frame(0, kLightPunch);
  Hold(2, 0);
  Mark("attack");
  UntilStanding(80);
  Blow(kDown, kLightKick, 20);
  Mark("trip");
  UntilStanding(160);
  Mark("got up");
  Blow(0, kMediumKick, 20);
  Mark("hop");
  UntilStanding(160);
  Blow(0, kHeavyPunch, 20);
  Mark("launch");
  UntilStanding(200);
  Blow(kDown, kHeavyPunch, 20);
  Mark("crumple");
  UntilStanding(260);
  // A throw (a strong punch toward, next to it) once side 1 may be thrown
  // again.
  for (int i = 0; i < 200 && (B().vitality_shown != B().vitality || B().timer_b != 0); ++i) Frame(0);
  Blow(kRight, kHeavyPunch, 20);
  Mark("knocked down");
  UntilStanding(200);
  Mark("got up again");
}

void Finish() {
  // A stun at its limit: the trip's landing makes side 1 dizzy.
  B().stun_points = 29;
  Blow(kDown, kLightKick, 20);
  Hold(60, 0);
  Mark("dizzy");
  UntilStanding(400);
  Mark("recovered");
  // The last blow at low vitality.
  B().vitality = B().vitality_shown = 2;
  Blow(0, kLightPunch, 20);
  Mark("knock out");
  for (int i = 0; i < 400 && (A().pose_done == 0 || B().pose_done == 0); ++i) Frame(0);
  Mark("poses");
}

[[noreturn]] void MovesTask() {
  damsontest::RoundSetUp(0, 4);
  game_state.time_limit_on = 0;
  game_state.sides_playing = 3;
  for (PlayerWork& p : player_works) {
    p.human = 1;
    p.character = kCharacters[p.side & 1];
  }
  damsontest::StepToTheFight();
  Hold(40, 0);
  Mark("start");
  if (g_busy) {
    for (;;) {
      Moves();
      for (PlayerWork& p : player_works) p.vitality = p.vitality_shown = 144;
    }
  }
  Moves();
  Finish();
  std::printf("moves done %u\n", Now());
  std::fflush(stdout);
  for (;;) Frame(0);
}

// The module's pads in place of the port's.
void Pads() { damsontest::PadsFrom(g_held, g_pressed); }

}  // namespace

void damson_moves_busy(bool busy) { g_busy = busy; }

int damson_moves_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, [] { MovesTask(); }, Pads);
}
