// Stand-in for JUNIPER III (the play flow, the player, shots, bomb, object
// motion, random numbers, the players' start and the scoring), which
// replaces this file. The game posts its first texts, scrolls the stage
// and ends after kGameFrames; the demo's ship is lost after kDemoFrames.
#include "titles/juniper/standins/play_and_score.h"

#include "shell/save/save_flow.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

std::vector<std::string> juniper_play_standin_calls;

namespace {

constexpr int kDemoFrames = 600;
constexpr int kGameFrames = 900;
// The stand-ins' frame count, in the player object's spare bytes.
constexpr uint16_t kCountLow = 0xE10E, kCountHigh = 0xE10F;

int Count() { return z80mem.rd8(kCountLow) | z80mem.rd8(kCountHigh) << 8; }
void SetCount(int v) {
  z80mem.wr8(kCountLow, uint8_t(v));
  z80mem.wr8(kCountHigh, uint8_t(v >> 8));
}

void Post(uint8_t d, uint8_t e) {
  z80.set_d(d);
  z80.set_e(e);
  juniper_post_command();
}

}  // namespace

void juniper_play_step() {
  juniper_play_standin_calls.push_back("play_step");
  const int count = Count();
  if (count == 0) {
    juniper_map_setup();
    Post(0, 24);  // "PLAYER 1 "
    Post(0, 26);  // "READY "
  }
  juniper_background_step();
  SetCount(count + 1);
  if (count + 1 >= kGameFrames) {
    SetCount(0);
    z80mem.wr8(jram::kMainState, jram::kStateAttract);
    z80mem.wr8(jram::kSubState, 0);
    SetGameEndedFlag();
  }
}

void juniper_add_score() {
  juniper_play_standin_calls.push_back("add_score " + std::to_string(z80mem.rd8(jram::kCommandArgument)));
}

void juniper_start_players() {}
void juniper_seed_random() {}
void juniper_shots_reset() {}
void juniper_player_reset() {}
void juniper_demo_weapons_step() {}
void juniper_demo_shots_step() {}
void juniper_update_aim_points() {}
void juniper_load_object_list() {}
void juniper_bomb_step() {}
void juniper_launch_bomb() {}
void juniper_fire() {}

void juniper_demo_player_init() {
  z80mem.wr8(jram::kPlayerObject, 1);
  SetCount(0);
}

void juniper_demo_input_step() {
  const int count = Count() + 1;
  SetCount(count);
  if (count >= kDemoFrames) {
    z80mem.wr8(jram::kPlayerObject, 0);
    SetCount(0);
  }
}

void juniper_player_step() {
  const uint8_t left = z80mem.rd8(jram::kPlayerObject);
  if (left != 0) z80mem.wr8(jram::kPlayerObject, uint8_t(left - 1));
}
