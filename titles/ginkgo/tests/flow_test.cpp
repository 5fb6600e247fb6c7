// GINKGO's stage flow under its record: a clear's results in the deck pose
// with its jingle, the next stage by the counter, the remix past 6, stage
// 15 into the ending with its sounds, pages and 74 records; a linked game
// that ends when its one stage is cleared; the pad step's wireless-entry
// handling; the continue countdown that leaves the music playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "shell/netplay/net_session.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/phases.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"

namespace {

seqtest::SaidLines g_said;

int32_t FrameOf(const std::string& call) { return std::stoi(call.substr(0, call.find(':'))); }

// The frame of the first call that holds `what`, or -1.
int32_t CallAt(const std::vector<std::string>& calls, const std::string& what, int32_t from = 0) {
  for (const std::string& c : calls)
    if (c.find(what) != std::string::npos && FrameOf(c) >= from) return FrameOf(c);
  return -1;
}

int32_t Count(const std::vector<std::string>& calls, const std::string& what) {
  return int32_t(std::count_if(calls.begin(), calls.end(),
                               [&](const std::string& c) { return c.find(what) != std::string::npos; }));
}

void SetPlayStateWord(int32_t v) {
  SingletonUse<CSystemData> sd;
  sd->play_word4 = v;
}

class GinkgoFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay(&tables_, &stages_);
    g_said.Listen();
    sequoia_playing = 1;
    sequoia_special_stock = 0;
    ginkgo_link_end_request = 0;
    SetPlayStateWord(0);
  }
  void TearDown() override {
    seqtest::SaidLines::Quiet();
    sequoia_tables_in_use = nullptr;
    SetPlayStateWord(0);
  }
  static int32_t Said(const std::string& what) { return g_said.At(what, 0, true); }
  static std::vector<std::string> Results(int32_t frames) {
    return seqtest::CallsOfTasks({{1, sequoia_next_stage}}, frames, [](int32_t f) { g_said.frame = f; });
  }
  static SequoiaPlayer& Present(int32_t n) {
    SequoiaPlayer& p = sequoia_player(n);
    p.state = kPlayerPlaying;
    p.number = uint8_t(n);
    return p;
  }
  SequoiaProgramTables tables_{};
  SequoiaStageData stages_{};
};

TEST_F(GinkgoFlow, AClearPlaysTheResultsInTheDeckPoseAndTheCounterGoesUpByOne) {
  SequoiaPlayer& p = Present(0);
  p.code = 1, p.x = 30, p.attr = 0x13;
  sequoia_player(1).state = kPlayerAbsent;
  sequoia_stage = sequoia_stage_slot = 3;
  sequoia_ground_pos = 0x4000;
  const std::vector<std::string> calls = Results(800);
  // The deck's pose at the start's places, then sound 63 and the jingle 39
  // (music: track 6).
  EXPECT_EQ(p.code, 74);
  EXPECT_EQ(p.right_code, 75);
  EXPECT_EQ(p.x, 104);
  EXPECT_EQ(p.hit_x, 120);
  EXPECT_EQ(p.y, 80);
  EXPECT_EQ(p.attr, 0);
  EXPECT_EQ(p.state, kPlayerDeck);
  EXPECT_EQ(CallAt(calls, "BgmPlay(6)"), 0);
  EXPECT_EQ(sequoia_ground_pos, 0);
  EXPECT_EQ(sequoia_energy_max, sequoia_stage_params[3][0]);
  EXPECT_EQ(sequoia_stage, 4);
  EXPECT_EQ(sequoia_stage_slot, 4);
  EXPECT_EQ(sequoia_event_list, stages_.stages[4].events);
}

TEST_F(GinkgoFlow, TheRemixUnlocksWhenTheHighestStageBecomes7Not4) {
  struct Case {
    uint8_t best, stage, best_after, unlock_after;
  };
  const Case cases[] = {{0, 3, 4, 0}, {2, 5, 6, 0}, {6, 6, 7, 1}, {9, 2, 9, 1}};
  for (const Case& c : cases) {
    sequoia_option_byte(&SequoiaOptionRecord::best_stage) = c.best;
    sequoia_option_byte(&SequoiaOptionRecord::unlock) = 0;
    Present(0);
    sequoia_stage = sequoia_stage_slot = c.stage;
    Results(800);
    EXPECT_EQ(sequoia_option_byte(&SequoiaOptionRecord::best_stage), c.best_after) << int(c.stage);
    EXPECT_EQ(sequoia_option_byte(&SequoiaOptionRecord::unlock), c.unlock_after) << int(c.stage);
  }
}

TEST_F(GinkgoFlow, ALinkedGamesClearPastStage0EndsTheGameWithinSixFrames) {
  struct Case {
    int32_t play_state;
    uint8_t stage;
    bool ends;
  };
  const Case cases[] = {{1, 2, true}, {1, 0, false}, {0, 2, false}};
  for (const Case& c : cases) {
    SetUp();
    SetPlayStateWord(c.play_state);
    Present(0);
    sequoia_stage = sequoia_stage_slot = c.stage;
    sequoia_ctrl_flags_set(0xF0);
    int32_t ended = -1;
    seqtest::RunTasks({{1, sequoia_next_stage}}, 40, [&](int32_t f) {
      g_said.frame = f;
      if (ended < 0 && sequoia_task_slots[1].state == 0) ended = f;
    });
    EXPECT_EQ(ginkgo_link_end_request, c.ends ? 1u : 0u) << c.play_state << " " << int(c.stage);
    EXPECT_EQ(Said("results of position") < 0, c.ends);
    if (!c.ends) continue;
    EXPECT_GE(ended, 6);
    EXPECT_LE(ended, 7);
    EXPECT_EQ(sequoia_stage, c.stage);
  }
}

TEST_F(GinkgoFlow, ClearingStage15RunsTheEndingWithItsSoundsPagesAndRecords) {
  Present(0);
  sequoia_stage = sequoia_stage_slot = 15;
  const std::vector<std::string> calls = Results(7000);
  EXPECT_EQ(Said("results of position"), -1);
  ASSERT_GE(Said("ending"), 0);
  // Sounds 50, 47 and the closing 40: tracks 17, 14 and 7.
  const int32_t first = CallAt(calls, "BgmPlay(17)");
  const int32_t second = CallAt(calls, "BgmPlay(14)", first);
  const int32_t closing = CallAt(calls, "BgmPlay(7)", second);
  ASSERT_GE(first, 0);
  ASSERT_GT(second, first);
  ASSERT_GT(closing, second);
  // 120 + 120 + 300 + 300 and the texts' typing between the first two; the
  // 7 pages of 180, the 240 and 60 pages and the 300 frames after the
  // second.
  EXPECT_GT(second - first, 840);
  EXPECT_GT(closing - second, 24 + 300 + 6 + 7 * 180 + 6 + 240 + 60 + 300);
  // 74 records of the picture.
  EXPECT_NE(sequoia_obj_record(kEndingFirstRecord + 73)->x, 0);
  EXPECT_EQ(sequoia_obj_record(kEndingFirstRecord + 74)->x, 0);
  EXPECT_EQ(sequoia_ending_input, 0);
}

// The stage background events: the map word and layer A's high byte
// (its low byte kept); jump 43 to clock 0, 92 to 0x800.
TEST_F(GinkgoFlow, TheBackgroundEventsSetGinkgosMapWordsAndScrollHighBytes) {
  struct Case {
    int32_t id;
    uint16_t clock, ground;
  };
  const Case cases[] = {{5, 0x9000, 0x0012}, {66, 0xA000, 0x3012}, {121, 0xB000, 0x4012}, {184, 0xC000, 0x5012},
                        {43, 0x0000, 0x7712}, {92, 0x0800, 0x7712}};
  for (const Case& c : cases) {
    sequoia_ground_pos = 0x7712;
    sequoia_stage_pos = 0x1234;
    sequoia_event_id = c.id;
    seqtest::CallsOf([&] { sequoia_tables().stage_events[c.id](); });
    EXPECT_EQ(sequoia_stage_pos, c.clock) << c.id;
    EXPECT_EQ(sequoia_ground_pos, c.ground) << c.id;
  }
}

// The stage music events' codes through GINKGO's driver: 32 is the remix's
// track 18, 41 its track 19; 48 track 15, 42 track 9, 49 track 16.
TEST_F(GinkgoFlow, TheStageMusicEventsRequestGinkgosCodes) {
  struct Case {
    int32_t id;
    uint8_t remix;
    const char* track;
  };
  const Case cases[] = {{183, 1, "BgmPlay(18)"}, {183, 0, "BgmPlay(15)"}, {0, 0, "BgmPlay(0)"},
                        {45, 1, "BgmPlay(19)"},  {45, 0, "BgmPlay(1)"},  {130, 0, "BgmPlay(9)"},
                        {130, 1, "BgmPlay(19)"}, {295, 0, "BgmPlay(16)"}};
  for (const Case& c : cases) {
    sequoia_option_byte(&SequoiaOptionRecord::remix) = c.remix;
    sequoia_event_id = c.id;
    const std::vector<std::string> calls = seqtest::CallsOf([&] { sequoia_tables().stage_events[c.id](); });
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string(c.track)), calls.end()) << c.id << " " << int(c.remix);
  }
  // Id 183's fanfare (code 25: effect 24) comes between the stop and the
  // music.
  sequoia_option_byte(&SequoiaOptionRecord::remix) = 0;
  sequoia_event_id = 183;
  const std::vector<std::string> calls = seqtest::CallsOf([] { sequoia_tables().stage_events[183](); });
  const auto fanfare = std::find(calls.begin(), calls.end(), std::string("SePlayAuto(24)"));
  ASSERT_NE(fanfare, calls.end());
  EXPECT_LT(fanfare - calls.begin(), std::find(calls.begin(), calls.end(), std::string("BgmPlay(15)")) - calls.begin());
}

// A power-up adds 20 seconds of weapon time up to 64 (80 with the weapon
// time unlocked in a game); the weapon-time pickup gives 64, the special
// weapon pickup weapon 16.
TEST_F(GinkgoFlow, APowerUpAdds20UpTo64) {
  const std::pair<uint8_t, uint8_t> cases[] = {{40, 60}, {50, 64}, {0, 20}, {64, 64}};
  SequoiaPlayer& p = Present(0);
  for (const auto& [before, after] : cases) {
    p.weapon_time = before;
    sequoia_pickup_weapon_time(p);
    EXPECT_EQ(p.weapon_time, after) << int(before);
  }
  EXPECT_EQ(kSequoiaModule.power_up.pickup_time, 64);
  EXPECT_EQ(kSequoiaModule.power_up.pickup_weapon, 16);
}

// The destruction rate from the 8-bit tallies (n spawned, k destroyed):
// f = k x 256 / n by the shift-and-subtract division, R from its nibbles'
// digits; 1 of 3 gives 44 (SEQUOIA's integer rate 33), 5 of 7 74 (71). A
// wrapped n of 0, or one below k, still gives a rate (99).
TEST_F(GinkgoFlow, TheRateTakesItsDigitsFromTheFractionsNibbles) {
  struct Case {
    uint16_t n, k;
    uint8_t f, rate;
  };
  const Case cases[] = {{10, 5, 128, 50}, {3, 1, 85, 44},  {7, 5, 182, 74}, {9, 0, 0, 0},
                        {40, 40, 0, 100}, {0, 5, 255, 99}, {4, 200, 255, 99}, {200, 3, 3, 2}};
  for (const Case& c : cases) {
    sequoia_ship_beaten = 0;
    sequoia_weight_spawned = c.n;
    sequoia_weight_destroyed = c.k;
    if (c.k != 0 && c.k != c.n) {
      EXPECT_EQ(sequoia_div_u8(uint8_t(c.k), uint8_t(c.n)), c.f) << c.n << " " << c.k;
    }
    EXPECT_EQ(kSequoiaModule.stage_rate(), c.rate) << c.n << " " << c.k;
  }
  EXPECT_EQ(3 * 100 / 9, 33);  // what SEQUOIA's rate gives for 1 of 3
  sequoia_ship_beaten = 1;
  EXPECT_EQ(kSequoiaModule.stage_rate(), 100);
  sequoia_ship_beaten = 0;
}

// The weapon button cycles the kinds 1, 2, 3, 4, 7, 1 (SEQUOIA's skips 3):
// their flags 3, 4, 1, 8 and 16 (SEQUOIA's kind 7 48).
TEST_F(GinkgoFlow, TheWeaponButtonReachesKind3) {
  SingletonUse<CSystemData>()->collectibles.switches.data()[15] = 1;
  sequoia_playing = 1;
  SequoiaPlayer& p = Present(0);
  sequoia_player(1).state = kPlayerAbsent;
  sequoia_key_code(0, 3) = kFnWeapon;  // triangle
  p.weapon = 3;
  std::vector<int> flags;
  for (int press = 0; press < 5; ++press) {
    sequoia_pad_words[0] = kPadTriangle;
    sequoia_weapon_button_check();
    flags.push_back(p.weapon);
    sequoia_pad_words[0] = 0;
    sequoia_weapon_button_check();
  }
  EXPECT_EQ(flags, (std::vector<int>{4, 1, 8, 16, 3}));
  SingletonUse<CSystemData>()->collectibles.switches.data()[15] = 0;
}

// A game started through the stage select at stage 3 (START asks, START
// again takes the highest stage) starts on the deck at stage 3 with layer
// A at 0; from stage 0 as well, its clock from 0xD0FF.
TEST_F(GinkgoFlow, AGameStartLeavesLayerAAt0) {
  for (const uint8_t stage : {3, 0}) {
    SetUp();
    SequoiaBlock().stage_select = stage != 0 ? 1 : 0;
    sequoia_option_byte(&SequoiaOptionRecord::best_stage) = stage;
    sequoia_start_set = 0;
    static uint16_t clock = 0, ground = 0;
    clock = ground = 0xFFFF;
    seqtest::RunTasks({{0, sequoia_play_start}}, 12, [](int32_t frame) {
      if (frame == (SequoiaBlock().stage_select ? 7 : 1)) clock = sequoia_stage_pos, ground = sequoia_ground_pos;
      sequoia_pad_words[0] = sequoia_pad_words[1] = (frame == 3 || frame == 6) ? uint32_t(kPadStart) : 0u;
    });
    EXPECT_EQ(sequoia_stage, stage);
    EXPECT_EQ(sequoia_stage_slot, stage);
    EXPECT_EQ(ground, 0) << int(stage);
    EXPECT_EQ(clock & 0xFF00, stage != 0 ? 0xD500 : 0xD100) << int(stage);
    sequoia_tasks_kill_all();
    SequoiaBlock().stage_select = 0;
  }
}

// The stage change's climb puts layer A at 0x1000 (SEQUOIA: its stage
// position's start), and the rise into the next stage leaves it there.
TEST_F(GinkgoFlow, TheStageChangePutsLayerAAt0x1000) {
  SequoiaPlayer& p = Present(0);
  p.energy = 64, p.bank = 2, p.x = 100, p.y = 100, p.hit_x = 116, p.hit_w = 7, p.hit_h = 5;
  sequoia_player_part(p, 2).y = sequoia_player_part(p, 3).y = 255;
  sequoia_player(1).state = kPlayerAbsent;
  sequoia_energy_max = 64;
  sequoia_stage = sequoia_stage_slot = 2;
  sequoia_state_request = 8;
  sequoia_event_hold = 0xFFFF;
  sequoia_ground_pos = 0x2345;
  sequoia_player_state_run(0);
  ASSERT_EQ(p.state, kPlayerLanding);
  int32_t at = -1;
  for (int32_t f = 1; f <= 500 && p.state != kPlayerPlaying; ++f) {
    sequoia_player_state_run(0);
    if (at < 0 && sequoia_ground_pos != 0x2345) at = f;
  }
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(at, 101);
  EXPECT_EQ(sequoia_ground_pos, 0x1000);
}

// The formation score and kill tallies are 8-bit: 255 and one more is 0.
TEST_F(GinkgoFlow, TheFormationTalliesWrapFrom255To0) {
  const std::pair<int32_t, uint16_t> cases[] = {{255, 255}, {256, 0}, {255 + 7, 6}, {511, 255}};
  for (const auto& [sum, tally] : cases) EXPECT_EQ(sequoia_tally(sum), tally) << sum;
}

TEST_F(GinkgoFlow, AWirelessEntryResultClearsTheLinkEndRequestAndTheCounterResetKeepsTheCounters) {
  for (int32_t event : {0, 2, 5}) {
    ginkgo_link_end_request = 1;
    wireless_start_mode = event;
    seqtest::RunTasks({{1, [] {
                          sequoia_pad_map(0, 0);
                          seqtest::Stop();
                        }}},
                      2);
    EXPECT_EQ(ginkgo_link_end_request, 0u) << event;
  }
  std::memset(sequoia_rand_bytes, 0x55, sizeof sequoia_rand_bytes);
  sequoia_frame_counter = 500;
  ginkgo_link_end_request = 1;
  wireless_entry_result = 1;
  sequoia_pad_map(0, 0);
  EXPECT_EQ(wireless_entry_result, 0);
  EXPECT_EQ(sequoia_start_bits, uint8_t(~(kStartCoin | kStartNet)));
  EXPECT_EQ(sequoia_frame_counter, 500u);
  EXPECT_EQ(sequoia_rand_bytes[0], 0x55);
  EXPECT_EQ(ginkgo_link_end_request, 1u);
}

TEST_F(GinkgoFlow, TheContinueCountdownLeavesTheMusicPlayingUntilTheGameOver) {
  SequoiaPlayer& p = sequoia_player(0);
  p.number = 0, p.state = kPlayerAbsent, p.entry_counter = 2, p.entry_state = kEntryStateIdle;
  sequoia_player(1).state = kPlayerPlaying;
  sequoia_credit_flags[0] = sequoia_credit_flags[1] = 1;
  sequoia_start_bits = 255;
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{5, sequoia_entry_task_p1}}, 900);
  // Only the game over pauses it (SEQUOIA's running out pauses it too), as
  // its code 43 starts track 10.
  const int32_t over = CallAt(calls, "BgmPlay(10)");
  ASSERT_GT(over, 60);
  EXPECT_EQ(Count(calls, "BgmPause()"), 1);
  EXPECT_EQ(CallAt(calls, "BgmPause()"), over);
}

}  // namespace
