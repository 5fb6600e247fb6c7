// DAMSON's module with the stand-in fighters standing on the stages in place
// of its flow (the test module damson_stages and the benchmark's stage
// round). ms0:/STAGES.TXT names the stages (numbers on one line; without it
// the stages damson_stages_choose named, else stages 0-14 in turn). Each
// stage has 1200 vertical blanks from a multiple of 1200: its round is set
// up as the one-player game would (both sides played); at +500 (the round
// call over) the start scroll is shown; the module's pads walk both fighters
// to the main layer's left limit, held from +800, then to its right one,
// held from +1100 (the stage's works told a winner's pose has begun once
// it is reached), and side 0 jumps. It prints "stage S start F", "stage S left F X", "stage S
// right F X" (X the main layer's scroll) at those frames, "stage S jump F H"
// (H the camera's height at the jump's top) and "stages done F".
#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console/display.h"
#include "tests/support/module_driver.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/tests/stages_round.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr int16_t kStages = 15;
// A stage's vertical blanks and its shown frames, from the stage's first.
constexpr uint32_t kStageBlanks = 1200, kStartShown = 500, kLeftShown = 800, kRightShown = 1100;
constexpr int32_t kHoldFrames = 30, kJumpFrames = 80;

uint16_t g_held[2];
uint16_t g_pressed[2];

uint32_t Now() { return sceDisplayGetVcount() + 1; }

void Say(const char* what, int16_t stage, int32_t value, bool with_value) {
  if (with_value) std::printf("stage %d %s %u %d\n", int(stage), what, Now(), int(value));
  else std::printf("stage %d %s %u\n", int(stage), what, Now());
  std::fflush(stdout);
}

std::vector<int16_t> g_chosen;

// The stages of STAGES.TXT, or the chosen ones, or all of them.
std::vector<int16_t> Stages() {
  std::vector<int16_t> stages = g_chosen;
  std::string text;
  if (moduledriver::ReadStickFile("ms0:/STAGES.TXT", text)) {
    std::istringstream in(text);
    for (int n = 0; in >> n;) stages.push_back(int16_t(n));
  }
  if (stages.empty()) {
    for (int16_t s = 0; s < kStages; ++s) stages.push_back(s);
  }
  return stages;
}

void Frame(uint16_t held0, uint16_t held1, uint16_t pressed0) {
  g_held[0] = held0, g_held[1] = held1;
  g_pressed[0] = pressed0, g_pressed[1] = 0;
  one_player_step();
  gtask_wait(1);
}

// Fight frames standing still until the frame presented is `at`.
void StandUntil(uint32_t at) {
  while (Now() < at) Frame(0, 0, 0);
}

// Both sides walk one way until neither the main layer's scroll nor the
// fighters have moved for kHoldFrames frames (or the frame `until`).
void WalkToLimit(uint16_t way, uint32_t until) {
  int32_t still = 0;
  const auto where = [] {
    return std::array<int32_t, 3>{bg_layers[0].scroll_x, player_works[0].work.x_int(), player_works[1].work.x_int()};
  };
  std::array<int32_t, 3> last = where();
  while (still < kHoldFrames && Now() < until) {
    Frame(way, way, 0);
    still = where() == last ? still + 1 : 0;
    last = where();
  }
}

void OnStage(int16_t stage) {
  while (sceDisplayGetVcount() % kStageBlanks != 0) gtask_wait(1);
  const uint32_t first = sceDisplayGetVcount();
  damsontest::RoundSetUp(0, stage);
  game_state.time_limit_on = 0;
  game_state.sides_playing = 3;
  for (PlayerWork& p : player_works) p.human = 1;
  damsontest::StepToTheFight();
  StandUntil(first + kStartShown);
  Say("start", stage, 0, false);
  WalkToLimit(kPadLeft, first + kLeftShown);
  StandUntil(first + kLeftShown);
  Say("left", stage, bg_layers[0].scroll_x, true);
  WalkToLimit(kPadRight, first + kRightShown);
  // The crowds react as to a winner's pose from here on.
  round_state.win_pose = 1;
  StandUntil(first + kRightShown);
  Say("right", stage, bg_layers[0].scroll_x, true);
  Frame(0, 0, kPadUp);
  int16_t top = 0;
  for (int32_t f = 0; f < kJumpFrames; ++f) {
    Frame(0, 0, 0);
    top = std::max(top, bg_layers[0].scroll_y);
  }
  Say("jump", stage, top, true);
}

[[noreturn]] void StagesTask() {
  for (const int16_t stage : Stages()) OnStage(stage);
  std::printf("stages done %u\n", sceDisplayGetVcount() + 1);
  std::fflush(stdout);
  for (;;) Frame(0, 0, 0);
}

// The module's pads in place of the port's.
void Pads() { damsontest::PadsFrom(g_held, g_pressed); }

}  // namespace

void damson_stages_choose(const std::vector<int16_t>& stages) { g_chosen = stages; }

int damson_stages_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, [] { StagesTask(); }, Pads);
}
