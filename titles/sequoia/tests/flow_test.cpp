// SEQUOIA's attract and stage flow and its play start: the attract's steps
// and timings, the prompt's blink; the stage start's objects and hold; the
// stage end into the clear scroll or the landing; the results with their
// bonuses, the progress bytes and the next stage; the ending after the last
// position; and the play start's positions, players, energy and credit
// flags.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }

// What the flows said, with the frame each was said in.
seqtest::SaidLines g_said;

uint32_t Score(int32_t player) {
  uint32_t v = 0;
  for (const uint8_t d : sequoia_player(player).score) v = v * 10 + d;
  return v;
}

class SequoiaFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay(&tables_, &stages_);
    g_said.Listen();
    sequoia_playing = 1;
    sequoia_special_stock = 0;
  }
  void TearDown() override {
    seqtest::SaidLines::Quiet();
    sequoia_tables_in_use = nullptr;
    SequoiaBlock().stage_select = 0;
  }
  static int32_t Said(const std::string& what, int32_t nth = 0) { return g_said.At(what, nth); }
  static void Run(std::vector<std::pair<int32_t, SequoiaTaskEntry>> tasks, int32_t frames,
                  std::function<void(int32_t)> each = {}) {
    seqtest::RunTasks(std::move(tasks), frames, [&](int32_t frame) {
      g_said.frame = frame;
      if (each) each(frame);
    });
  }
  static SequoiaPlayer& Present(int32_t n, uint8_t state = kPlayerPlaying) {
    SequoiaPlayer& p = sequoia_player(n);
    p.state = state;
    p.number = uint8_t(n);
    return p;
  }
  SequoiaProgramTables tables_{};
  SequoiaStageData stages_{};
};

// ---- The attract ----------------------------------------------------------------------------------

TEST_F(SequoiaFlow, TheAttractRunsItsStepsInOrderAtTheirTimings) {
  static constexpr uint8_t kScript[] = {20, 0xFF, 0xFF, 1, 0, 0};
  stages_.demo_input = kScript;
  stages_.demo_input_bytes = int32_t(sizeof kScript);
  const int32_t prompt = int32_t(pf::Le16(sequoia_prompt_text)) - kTextBase;
  std::vector<std::pair<int32_t, bool>> blinks;  // {frame, shown}
  bool shown = false;
  sequoia_playing = 0;
  Run({{0, sequoia_attract_init}}, 2200, [&](int32_t frame) {
    const bool now = sequoia_text_map[prompt] == sequoia_prompt_text[5];
    if (now != shown) blinks.push_back({frame, now});
    shown = now;
  });
  const int32_t title = Said("title"), demo = Said("demo"), scroll = Said("title scroll");
  const int32_t again = Said("demo", 1);
  ASSERT_GE(title, 0);
  EXPECT_EQ(Said("ranking"), title);
  // The ranking shows for 180 + 300 frames, the demo for its script's 20
  // frames and 180 more; the title scroll's script (87 frames) and 120 +
  // 300 more, then the ranking's 480 and the demo again.
  EXPECT_EQ(demo - title, 480);
  // (The demo's first cycle runs in the frame it begins.)
  EXPECT_EQ(scroll - demo, 20 - 1 + 180);
  EXPECT_EQ(again - scroll, 87 + 420 + 480);
  // The prompt blinks from the demo's start: 60 frames on, 30 off.
  ASSERT_GE(blinks.size(), 4u);
  EXPECT_EQ(blinks[0].first, demo + 1);
  EXPECT_EQ(blinks[1].first - blinks[0].first, 60);
  EXPECT_EQ(blinks[2].first - blinks[1].first, 30);
  // The demo played the play task over its own list from 0xA000 with the
  // demo-running flag set.
  EXPECT_EQ(sequoia_demo_running, 1);
}

// ---- The stage start ------------------------------------------------------------------------------

TEST_F(SequoiaFlow, TheStageStartHoldsTheEventsWhileItsObjectsTakeOff) {
  SequoiaPlayer& p = Present(0, kPlayerDeck);
  p.attr = 0x10, p.right_attr = 0x10;
  sequoia_stage_pos = 0xD101;
  std::vector<int32_t> held;
  int32_t released = -1;
  Run({{0, [] {
          sequoia_stage_start_event();
          sequoia_task_end();
        }}},
      400, [&](int32_t frame) {
        if (sequoia_event_hold == 0xFFFF) held.push_back(frame);
        else if (released < 0 && !held.empty()) released = frame;
      });
  EXPECT_EQ(sequoia_stage_pos, 0xD500);
  // The big object over area 1, groups from area 2's last two and area 3's
  // first with their x, timer and animation list.
  EXPECT_EQ(sequoia_big_anchor(1)->kind, kBigAnchor);
  EXPECT_NE(R(86).kind, 0);
  EXPECT_NE(R(90).kind, 0);
  EXPECT_NE(R(94).kind, 0);
  // The lists' singles and pairs in the second pool, the pairs 16 apart.
  int32_t taken = 0;
  for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i) taken += R(i).kind != 0;
  EXPECT_EQ(taken, 3 * 3);
  // The hold lasts 240 frames and the lists' frames; the craft on the deck
  // shows at its end.
  ASSERT_FALSE(held.empty());
  EXPECT_GE(released - held.front(), 240);
  EXPECT_LE(released - held.front(), 250);
  EXPECT_EQ(p.attr & 0x10, 0);
  EXPECT_EQ(p.right_attr & 0x10, 0);
}

// ---- The stage end and the results ----------------------------------------------------------------

TEST_F(SequoiaFlow, TheStageEndRunsOnceIntoTheClearScrollOrTheLanding) {
  for (const uint8_t result : {0, 1}) {
    sequoia_stage_end_latch = 0;
    sequoia_stage_result = result;
    sequoia_layer_enable = kLayersAll;
    sequoia_stage = 2;
    const std::vector<std::string> calls = seqtest::CallsOfTasks({{0, [] {
                                                                     sequoia_stage_end();
                                                                     sequoia_stage_end();
                                                                     sequoia_task_end();
                                                                   }}},
                                                                 2);
    EXPECT_EQ(sequoia_event_hold, 0xFFFF);
    EXPECT_EQ(sequoia_ground_hold, 0xFFFF);
    // The scroll layers off; task 1's first frame turns them on for the
    // clear scroll.
    // Music 41 (track 8) for the landing; else the music's stop (63) and
    // 39 (track 6; 40 in a second pass).
    int32_t landing = 0, clear = 0;
    for (const std::string& c : calls) {
      landing += c.find("BgmPlay(8)") != std::string::npos;
      clear += c.find("BgmPlay(6)") != std::string::npos;
    }
    EXPECT_EQ(landing, result ? 1 : 0);
    EXPECT_EQ(clear, result ? 0 : 1);
    sequoia_tasks_kill_all();
  }
  // The clear scroll: layer A at 8448 for stage 2 while the script plays.
  sequoia_stage_end_latch = 0;
  sequoia_stage_result = 0;
  std::vector<uint16_t> grounds;
  Run({{0, [] {
          sequoia_stage_end();
          sequoia_task_end();
        }}},
      60, [&](int32_t) { grounds.push_back(sequoia_ground_pos); });
  EXPECT_EQ(grounds.back(), 8448);
  EXPECT_GE(sequoia_stage_pos, 0xEC00);
  EXPECT_LE(sequoia_stage_pos, 0xED00);
}

TEST_F(SequoiaFlow, TheResultsAddTheRateAndRollBonusesAndThePositionGoesOn) {
  struct Case {
    uint8_t rate, stock, second_pass, result;
    uint32_t bonus;
  };
  const Case cases[] = {{59, 0, 0, 0, 0},       {60, 0, 0, 0, 2000},     {100, 0, 0, 0, 50000},
                        {95, 4, 0, 0, 14000},   {100, 9, 1, 0, 24000},   {85, 2, 1, 0, 4000},
                        {100, 4, 0, 1, 4000}};
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    Present(0);
    sequoia_player(1).state = kPlayerAbsent;
    for (uint8_t& d : sequoia_player(0).score) d = 0;
    for (uint8_t& d : sequoia_player(1).score) d = 0;
    sequoia_clear_rate = c.rate;
    sequoia_special_stock = c.stock;
    sequoia_second_pass = c.second_pass;
    sequoia_stage_result = c.result;
    sequoia_stage = 4;
    sequoia_stage_slot = 2;
    Run({{1, sequoia_next_stage}}, 800);
    EXPECT_EQ(Score(0), c.bonus) << int(c.rate) << "/" << int(c.stock);
    EXPECT_EQ(Score(1), 0u);  // absent
    EXPECT_EQ(sequoia_stage_slot, 3);
    EXPECT_EQ(sequoia_stage, 5);
    EXPECT_EQ(sequoia_special_stock, 2);  // one player in play
    EXPECT_EQ(sequoia_event_hold, 0);
    EXPECT_EQ(sequoia_event_list, stages_.stages[5].events);
    // The stage's maximum energy and its refill, none after a failed stage.
    EXPECT_EQ(sequoia_energy_max, sequoia_stage_params[4][0]);
    EXPECT_EQ(sequoia_refill_count, c.result ? 0 : sequoia_stage_params[4][c.second_pass ? 2 : 1]);
  }
  for (const auto& [rate, cls] : std::vector<std::pair<int, int>>{{0, 0}, {59, 0}, {60, 1}, {69, 1}, {70, 2},
                                                                  {89, 3}, {90, 4}, {99, 4}, {100, 5}})
    EXPECT_EQ(sequoia_rate_class(rate), cls) << rate;
}

TEST_F(SequoiaFlow, TheBestStageByteOnlyRisesAndTheUnlockFollowsPast3) {
  struct Case {
    uint8_t best, slot, best_after, unlock_after;
  };
  const Case cases[] = {{5, 1, 5, 1}, {1, 1, 2, 0}, {3, 3, 4, 1}, {2, 2, 3, 0}};
  for (const Case& c : cases) {
    sequoia_option_byte(&SequoiaOptionRecord::best_stage) = c.best;
    sequoia_option_byte(&SequoiaOptionRecord::unlock) = 0;
    Present(0);
    sequoia_stage_slot = c.slot;
    sequoia_stage = sequoia_stage_order[c.slot];
    Run({{1, sequoia_next_stage}}, 800);
    EXPECT_EQ(sequoia_option_byte(&SequoiaOptionRecord::best_stage), c.best_after) << int(c.best);
    EXPECT_EQ(sequoia_option_byte(&SequoiaOptionRecord::unlock), c.unlock_after) << int(c.best);
  }
}

TEST_F(SequoiaFlow, TheLastPositionRunsTheEndingInsteadOfATenthResult) {
  Present(0);
  sequoia_stage = 15;
  sequoia_stage_slot = 9;
  sequoia_clear_rate = 100;
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{1, sequoia_next_stage}}, 6000,
                                                               [](int32_t frame) { g_said.frame = frame; });
  EXPECT_EQ(Said("results of position 9"), -1);
  EXPECT_GE(Said("ending"), 0);
  EXPECT_EQ(Score(0), 0u);
  EXPECT_EQ(sequoia_stage_slot, 9);
  EXPECT_EQ(sequoia_ending_flag, 1);
  EXPECT_EQ(sequoia_ending_input, 0);  // cleared once its texts were typed
  // The picture's 82 records, the ranking entry of the present player, the
  // closing sound 51.
  EXPECT_NE(R(kEndingFirstRecord).x, 0);
  EXPECT_NE(R(kEndingFirstRecord + 81).x, 0);
  // Its entry ran through the game-over text (no rank at 0 points) to the
  // end of the player's entry.
  EXPECT_NE(sequoia_ended_bits & 1, 0);
  EXPECT_EQ(sequoia_player(0).entry_counter, 0);
  bool closing = false;
  for (const std::string& c : calls) closing = closing || c.find("BgmPlay(18)") != std::string::npos;
  EXPECT_TRUE(closing);
}

TEST_F(SequoiaFlow, ALandingPutsThePresentCraftOnTheDeckOrGoesOnAfterARetry) {
  for (const uint8_t result : {1, 3}) {
    sequoia_obj_clear_all();
    Present(0);
    sequoia_player(1).state = kPlayerAbsent;
    sequoia_stage_result = result;
    sequoia_second_pass = 0;
    sequoia_stage = 5;
    sequoia_stage_slot = 3;
    Run({{1, sequoia_stage_end_landing}}, 1200);
    if (result == 1) {
      EXPECT_EQ(sequoia_player(0).state, kPlayerLanding);
      EXPECT_EQ(sequoia_player(0).control, 255);
      EXPECT_EQ(sequoia_player(0).code, 192);
      EXPECT_EQ(sequoia_ground_pos, 4096);
      EXPECT_EQ(sequoia_stage_pos, 5 * 2048);
      EXPECT_EQ(sequoia_stage_slot, 3);
    } else {
      EXPECT_EQ(sequoia_stage_slot, 4);  // on to the next stage
    }
  }
}

// ---- The play start -------------------------------------------------------------------------------

class SequoiaPlayStart : public SequoiaFlow {
 protected:
  // The play start with the stage select choosing `position` (0: none).
  // The clock and ground at the first frame, after the event phase's first
  // cycle.
  static inline uint16_t clock = 0, ground = 0;
  static void Start(int32_t position) {
    SequoiaBlock().stage_select = position != 0 ? 1 : 0;
    sequoia_option_byte(&SequoiaOptionRecord::best_stage) = uint8_t(position);
    Run({{0, sequoia_play_start}}, 12, [](int32_t frame) {
      if (frame == (SequoiaBlock().stage_select ? 7 : 1)) clock = sequoia_stage_pos, ground = sequoia_ground_pos;
      // START asks, START again takes the best position.
      sequoia_pad_words[0] = sequoia_pad_words[1] = (frame == 3 || frame == 6) ? uint32_t(kPadStart) : 0u;
    });
  }
};

TEST_F(SequoiaPlayStart, ANewGameStartsOnTheCarrierByItsPosition) {
  sequoia_start_set = 0;
  Start(0);
  EXPECT_EQ(sequoia_stage_slot, 0);
  EXPECT_EQ(sequoia_stage, 1);
  // The clock from 0xD0FF, the ground from 0x9000; the craft shows with the
  // stage start.
  EXPECT_EQ(clock, 0xD0FF + 1);
  EXPECT_EQ(ground & 0xFFF0, 0x9000);
  EXPECT_NE(sequoia_player(0).attr & 0x10, 0);
  EXPECT_EQ(sequoia_playing, 1);
  EXPECT_EQ(sequoia_event_list, stages_.stages[1].events);
  sequoia_tasks_kill_all();
  sequoia_obj_clear_all();
  Start(2);
  EXPECT_EQ(sequoia_stage_slot, 2);
  EXPECT_EQ(sequoia_stage, 4);
  EXPECT_EQ(clock & 0xFF00, 0xD500);
  EXPECT_EQ(ground & 0xFFF0, 0xB000);
  EXPECT_EQ(sequoia_player(0).attr & 0x10, 0);  // on the deck at once
  // From stage 3 on, the stage's maximum energy.
  EXPECT_EQ(sequoia_energy_max, 72);
  EXPECT_EQ(sequoia_player(0).energy, 72);
}

TEST_F(SequoiaPlayStart, ThePlayersWhoTakePartGetTheirImagesAndTwoRollsEach) {
  struct Case {
    uint8_t start_set, net;
    bool p1, p2;
    uint8_t stock;
  };
  const Case cases[] = {{0, 0, true, false, 2}, {1, 0, false, true, 2}, {2, 1, true, true, 4}};
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    sequoia_start_set = c.start_set;
    sequoia_net_game = c.net;
    sequoia_ended_bits = 0;
    Start(0);
    EXPECT_EQ(sequoia_player(0).state == kPlayerDeck, c.p1) << int(c.start_set);
    EXPECT_EQ(sequoia_player(1).state == kPlayerDeck, c.p2) << int(c.start_set);
    EXPECT_EQ(sequoia_special_stock, c.stock) << int(c.start_set);
    if (c.p2) {
      EXPECT_EQ(sequoia_player(1).code, 74);
      EXPECT_EQ(sequoia_player(1).y, 64);
      EXPECT_EQ(sequoia_player(1).number, 1);
    }
    sequoia_tasks_kill_all();
  }
  sequoia_net_game = 0;
}

TEST_F(SequoiaPlayStart, WithoutFreePlayTheStartingPlayersCreditFlagIsClearAtOnce) {
  for (const uint8_t free_play : {0, 1}) {
    sequoia_option_byte(&SequoiaOptionRecord::free_play) = free_play;
    sequoia_start_set = 1;
    Start(0);
    EXPECT_EQ(sequoia_credit_flags[1], free_play) << int(free_play);
    EXPECT_EQ(sequoia_credit_flags[0], 1) << int(free_play);
    EXPECT_EQ(sequoia_energy_fill[1], 0);
    EXPECT_EQ(sequoia_energy_fill[0], 1);
    sequoia_tasks_kill_all();
  }
}

}  // namespace
