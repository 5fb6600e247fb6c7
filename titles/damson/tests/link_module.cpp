// damson_link: DAMSON's module with game task 0 running the linked match's
// flow on one console (no wireless link), both pads played by the module
// from what the flow shows: the select (the first pad picks for both sides
// on one console: four steps right, over page 0's last column into page 1,
// and a pick, the second side's clash taking the other colour),
// the options (the game speed to position 7, speed 11; one round win; the
// stage option on one), a fight won by side 0 (side 1 knocked out), the
// result screen, and the match's end.
//
// It prints "link <event> F" (F the vertical blank): select, options,
// fight, result, end; with the options "link versions A B" (the sides'
// version selections the select left) and with the result "link count
// sets N0 ... N5" (the per-character versus counts of each of the six
// sets, summed). Under a record of one fighter version (aspen_link) both
// sides take that version.
#include <cstdio>

#include "console/display.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/flow/link_match.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/tests/link_round.h"
#include "titles/damson/tests/round_module.h"

namespace {

uint32_t g_t = 0;
int g_last_key = -1;
bool g_fight_seen = false;

void Event(const char* what) {
  std::printf("link %s %u\n", what, sceDisplayGetVcount());
  std::fflush(stdout);
}

void SayVersions() {
  std::printf("link versions %u %u\n", unsigned(version_selection[0]), unsigned(version_selection[1]));
}

void SayCounts() {
  std::printf("link count sets");
  for (const auto& set : settings.versus_counts.sets) {
    int sum = 0;
    for (const auto& kind : set) {
      for (const uint8_t n : kind) sum += n;
    }
    std::printf(" %d", sum);
  }
  std::printf("\n");
}

int StateKey() {
  const FlowState& f = flow_state;
  if (f.step0 == 0) return 0;
  if (f.step1 == 0) return 100 + vs_screen.state;
  return 1000 * f.step1 + f.step2;
}

void Pads() {
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  const int key = StateKey();
  if (key != g_last_key) {
    g_last_key = key;
    g_t = 0;
    if (key == 101) Event("select");
    if (key == 102) Event("options"), SayVersions();
    if (key == 1005 && !g_fight_seen) g_fight_seen = true, Event("fight");
    if (key == 2002) Event("result"), SayCounts();
  }
  const uint32_t t = g_t++;
  switch (key) {
    case 101:
      if (t >= 10 && t <= 40 && t % 10 == 0) pressed[0] = kPadRight;
      if (t == 50) pressed[0] = kPadCross;
      break;
    case 102:
      if (t == 20) pressed[0] = kPadDown;  // the game speed: to its last position
      if (t >= 30 && t < 100 && t % 10 == 0) pressed[0] = kPadRight;
      if (t == 110 || t == 120) pressed[0] = kPadDown;  // the time limit, the rounds
      if (t == 130) pressed[0] = kPadLeft;
      if (t == 140) pressed[1] = kPadDown;  // side 1 to the speed (its own pad here)
      if (t == 150) pressed[0] = kPadDown;  // side 0 to the stage
      if (t == 160) pressed[0] = kPadRight;
      if (t == 200) pressed[0] = kPadStart;
      break;
    case 1005:
      if (t == 120) player_works[1].vitality = -1;
      break;
    case 2002:
      if (t == 90) pressed[0] = kPadStart;
      break;
    default:
      break;
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void LinkStart() {
  round_state_init();
  files_common_load();
  stage_vram_upload();
  damsontest::SideZeroButtons();
  for (int k = 0; k < 8; ++k) settings.live.options.masks[1][k] = settings.live.options.masks[0][k];
  game_settings.game_mode = 1;
  const DamsonModuleRecord& m = ModuleRecord();
  game_settings.effect_version = uint8_t(m.own_version);
  game_state.sides_playing = 3;
  // Side 0 DAMSON, side 1 ASPEN; both the module's own under a record of
  // one version, whose set-up (its fighters' colours) its flow entry makes.
  const uint8_t own = uint8_t(m.own_version);
  settings.linked_options.byte(kOptLinkSelection) = m.fighter_sets == 0b111 ? 0x12 : uint8_t(own << 4 | own);
  if (m.fighter_sets != 0b111) {
    demo_version.index = int8_t(2 - own);
    version_demo_load();
  }
  link_versions_wait();
  Event("end");
  for (;;) gtask_wait(1);
}

}  // namespace

int damson_link_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, LinkStart, Pads); }
