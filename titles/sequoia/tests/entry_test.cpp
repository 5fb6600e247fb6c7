// SEQUOIA's player entry: the continue countdown's digits and sounds, the
// game over's blink into the ranking check, the ranking's order, the
// initials entry's passes, the join and the continue by the partner's
// phase, and the whole game's end when both entries end in one frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// 8 digits of a value.
void Digits(uint8_t* d, uint32_t v) {
  for (int32_t i = 7; i >= 0; --i, v /= 10) d[i] = uint8_t(v % 10);
}

int32_t FrameOf(const std::string& call) { return std::stoi(call.substr(0, call.find(':'))); }

class SequoiaEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    sequoia_ended_bits = 0;
    sequoia_ending_flag = 0;
    sequoia_credit_flags[0] = sequoia_credit_flags[1] = 1;
    sequoia_energy_fill[0] = sequoia_energy_fill[1] = 0;
    sequoia_start_bits = 255;
    sequoia_energy_max = 80;
    // The ranking 20000 down to 5000.
    const uint32_t scores[5] = {20000, 15000, 10000, 7000, 5000};
    for (int32_t e = 0; e < 5; ++e) Digits(sequoia_ranking + 16 * e, scores[e]);
    SetDiagnosticSink([](const char*) {});
  }
  void TearDown() override { SetDiagnosticSink(nullptr); }
  static SequoiaPlayer& Absent(int32_t n, uint8_t counter) {
    SequoiaPlayer& p = sequoia_player(n);
    p.number = uint8_t(n), p.state = kPlayerAbsent, p.entry_counter = counter, p.entry_state = kEntryStateIdle;
    return p;
  }
};

TEST_F(SequoiaEntry, ACounterOf11ShowsTen1stWithSound20ThenCountsASecondAStep) {
  SequoiaPlayer& p = Absent(0, 11);
  sequoia_player(1).state = kPlayerPlaying;
  std::vector<std::pair<int32_t, uint8_t>> tens, units;
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{5, sequoia_entry_task_p1}}, 200, [&](int32_t f) {
    // Screen mode 1: the cells one lower.
    tens.push_back({f, sequoia_text_map[356]});
    units.push_back({f, sequoia_text_map[388]});
  });
  EXPECT_EQ(p.entry_state, kEntryStateCountdown);
  EXPECT_EQ(tens[3].second, 1);
  EXPECT_EQ(units[3].second, 0);
  EXPECT_EQ(tens[70].second, kBlank);
  EXPECT_EQ(units[70].second, 9);
  EXPECT_EQ(units[130].second, 8);
  int32_t sound20 = -1;
  for (const std::string& c : calls)
    if (c.find("SePlayAuto(19)") != std::string::npos) sound20 = FrameOf(c);
  EXPECT_GE(sound20, 0);
  EXPECT_LE(sound20, 3);
  // The countdown's prompt.
  EXPECT_NE(sequoia_text_map[36], kBlank);
}

TEST_F(SequoiaEntry, TheCountdownRunsOutIntoTheGameOverAndTheRankingCheck) {
  SequoiaPlayer& p = Absent(0, 2);
  sequoia_player(1).state = kPlayerPlaying;
  Digits(p.score, 100);
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{5, sequoia_entry_task_p1}}, 900);
  // Sound 31 and the game-over sound 43 (effect 30); six blinks of the
  // game-over text, then no rank for 100 points: the player's entry ended.
  bool over = false;
  for (const std::string& c : calls) over = over || c.find("SePlayAuto(30)") != std::string::npos;
  EXPECT_TRUE(over);
  EXPECT_EQ(p.entry_rank, 5);
  EXPECT_EQ(sequoia_ended_bits, 1);
  EXPECT_TRUE(p.entry_state == kEntryStatePrompt || p.entry_state == kEntryStatePromptShown);
  // The music pauses with the game over and goes on 390 frames later.
  int32_t paused = -1, resumed = -1;
  for (const std::string& c : calls) {
    if (c.find("BgmPause()") != std::string::npos && paused < 0) paused = FrameOf(c);
    if (c.find("BgmResume()") != std::string::npos) resumed = FrameOf(c);
  }
  EXPECT_GT(paused, 0);
  EXPECT_NEAR(resumed - paused, 390, 1);
}

TEST_F(SequoiaEntry, TheRankingCheckPlacesAScoreBelowTheEntriesItPasses) {
  struct Case {
    uint32_t score;
    int32_t rank;
    std::vector<uint32_t> after;
  };
  // A score equal to an entry stops below it.
  const Case cases[] = {
      {5000, 5, {20000, 15000, 10000, 7000, 5000}},
      {5001, 4, {20000, 15000, 10000, 7000, 5001}},
      {15000, 2, {20000, 15000, 15000, 10000, 7000}},
      {30000, 0, {30000, 20000, 15000, 10000, 7000}},
  };
  for (const Case& c : cases) {
    SetUp();
    SequoiaPlayer& p = Absent(0, 0);
    uint8_t best[8];
    Digits(best, c.score);
    EXPECT_EQ(sequoia_ranking_check(p, best), c.rank) << c.score;
    std::vector<uint32_t> after;
    for (int32_t e = 0; e < 5; ++e) {
      uint32_t v = 0;
      for (int32_t i = 0; i < 8; ++i) v = v * 10 + sequoia_ranking[16 * e + i];
      after.push_back(v);
    }
    EXPECT_EQ(after, c.after) << c.score;
    // The credit best went into the score and is clear.
    EXPECT_EQ(best[7], 0);
    EXPECT_EQ(p.score[7], c.score % 10);
  }
}

TEST_F(SequoiaEntry, ThreeInitialsAndNoEndPressEndAfter500PassesWithThemShown) {
  SequoiaPlayer& p = Absent(0, 0);
  p.entry_rank = 1;
  // Frames of input: right twice (B), cross; right (A), cross; right
  // twice (B), cross. Each new position starts at the hyphen.
  struct Press {
    int32_t from, to;
    uint8_t control;
    uint32_t word;
  };
  constexpr uint8_t kR = uint8_t(~kCtlRight);
  const Press presses[] = {{4, 5, kR, 0},  {12, 13, kR, 0},         {20, 21, 0xFF, kPadCross}, {28, 29, kR, 0},
                           {36, 37, 0xFF, kPadCross}, {44, 45, kR, 0}, {52, 53, kR, 0}, {60, 61, 0xFF, kPadCross}};
  int32_t done = -1;
  static SequoiaPlayer* s_player = nullptr;
  s_player = &p;
  seqtest::RunTasks({{5,
                      [] {
                        sequoia_ranking_entry(*s_player, 0);
                        s_player->entry_state = 99;
                        for (;;) sequoia_task_sleep(100);
                      }}},
                    1500, [&](int32_t f) {
                      sequoia_control_bytes[0] = 0xFF;
                      sequoia_pad_words[0] = 0;
                      for (const Press& x : presses)
                        if (f >= x.from && f <= x.to) sequoia_control_bytes[0] = x.control, sequoia_pad_words[0] = x.word;
                      if (done < 0 && p.entry_state == 99) done = f;
                    });
  // 500 passes of two frames, then 24 blinks of 15 frames.
  EXPECT_NEAR(done, 1000 + 24 * 15, 3);
  EXPECT_EQ(sequoia_ranking[16 + 8], 11);  // B
  EXPECT_EQ(sequoia_ranking[16 + 9], 10);  // A
  EXPECT_EQ(sequoia_ranking[16 + 10], 11); // B
  EXPECT_EQ(sequoia_entry_hold[0], 0);
  EXPECT_EQ(std::memcmp(sequoia_ranking_backup, sequoia_ranking, 80), 0);
}

TEST_F(SequoiaEntry, BothEntriesEndingInOneFrameEndTheGameOnce) {
  Absent(0, 0);
  Absent(1, 0);
  sequoia_credits = 2;
  int32_t ended = -1;
  seqtest::RunTasks({{5, sequoia_entry_task_p1}, {6, sequoia_entry_task_p2}}, 20, [&](int32_t f) {
    if (ended < 0 && sequoia_playing == 0) ended = f;
  });
  // Both entries' first step sets their bits; the first task to see 3 ends
  // the game, kills the other and starts the attract.
  EXPECT_GT(ended, 0);
  EXPECT_EQ(sequoia_ended_bits, 0);
  EXPECT_EQ(sequoia_credits, 0);
  // Task 0 runs the attract again: from its start into the demo's wait.
  EXPECT_EQ(sequoia_task_contexts[0].entry.get(), sequoia_attract_demo);
  EXPECT_EQ(sequoia_task_slots[6].state, kSequoiaTaskFree);
  EXPECT_EQ(sequoia_player(0).entry_state, kEntryStateIdle);
  EXPECT_EQ(sequoia_player(1).entry_state, kEntryStateIdle);
}

TEST_F(SequoiaEntry, AJoinConsumesTheCreditsAndAContinueReentersTheCraft) {
  struct Case {
    uint8_t counter, free_play, partner_state, partner_step;
    uint8_t want_state, want_flag;
  };
  const Case cases[] = {
      {0, 0, kPlayerPlaying, 0, kPlayerReenter, 0},  // a join in flight: as a continue
      {0, 1, kPlayerDeck, 0, kPlayerDeck, 1},        // on the deck beside the partner
      {0, 0, kPlayerTakeoff, 1, kPlayerTakeoff, 0},  // taking off with the partner
      {0, 0, kPlayerTakeoff, 5, kPlayerReenter, 0},  // too late for the take-off
      {11, 0, kPlayerPlaying, 0, kPlayerReenter, 1},  // a continue keeps the flag
  };
  for (const Case& c : cases) {
    SetUp();
    sequoia_option_byte(&SequoiaOptionRecord::free_play) = c.free_play;
    SequoiaPlayer& p = Absent(1, c.counter);
    SequoiaPlayer& partner = sequoia_player(0);
    partner.number = 0, partner.state = c.partner_state, partner.attr = 0;
    partner.context[0] = 7, partner.context[1] = c.partner_step;
    sequoia_energy_fill[1] = 1;
    sequoia_special_stock = 1;
    sequoia_credits = 3;
    Digits(p.score, 1234);
    seqtest::RunTasks({{6, sequoia_entry_task_p2}}, 10, [](int32_t f) {
      sequoia_start_bits = f >= 5 ? uint8_t(~kStartP2) : 255;
    });
    EXPECT_EQ(p.state, c.want_state) << int(c.partner_state) << "/" << int(c.counter);
    EXPECT_EQ(sequoia_credits, 0);
    EXPECT_EQ(sequoia_credit_flags[1], c.want_flag) << int(c.partner_state) << "/" << int(c.counter);
    EXPECT_EQ(sequoia_special_stock, 3);
    EXPECT_EQ(p.score[7], 0);
    EXPECT_EQ(p.entry_state, kEntryStateIdle);
    if (c.want_state == kPlayerReenter) {
      EXPECT_EQ(p.energy, c.counter != 0 ? 64 : 80) << "the join's energy fill";
      EXPECT_EQ(p.bank, 2);
      EXPECT_EQ(p.safe_time, 32);
      EXPECT_EQ(p.hit_w, 7);
      EXPECT_EQ(p.hit_h, 5);
    } else {
      EXPECT_EQ(p.energy, 80);
      EXPECT_EQ(p.x, 104);
      EXPECT_EQ(p.y, 64);
    }
    if (c.want_state == kPlayerTakeoff) {
      EXPECT_EQ(p.context[0], 7);
      EXPECT_EQ(p.context[1], 1);
      EXPECT_EQ(p.attr & 0x10, 0);
    }
    if (c.want_state == kPlayerDeck) {
      EXPECT_EQ(p.attr & 0x10, 0);
    }
  }
}

}  // namespace
