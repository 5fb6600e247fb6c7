// The side entry: joins, the continue countdown, the name entry and the
// ranking it writes, game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

namespace {

// Drives the side entry one frame at a time, through joining, the continue countdown, the name
// entry and game over, by writing the shared game, player and pad records and then calling
// side_input_frame. Each test puts a side into a step, feeds buttons through Frame and reads the
// result from the player records, the text sprites or the ranking. SetUp gives zeroed records,
// free play and the default ranking, so a test sets its own conditions after it; tests with
// several cases call it again to start each one afresh.
struct SideEntryFixture : ::testing::Test {
  SettingsStores kept_settings;
  void SetUp() override {
    kept_settings = settings;
    game_state = GameState{};
    stage_state = StageState{};
    for (int s = 0; s < 2; ++s) {
      player_works[s] = PlayerWork{};
      player_works[s].side = uint8_t(s);
      pad_states[s] = PadState{};
    }
    game_state.free_play = game_state.continue_allowed = 1;
    settings.live.ranking = DefaultRankingTable(2);
    demo_version.index = 0;
    text_sprites_clear();
  }
  void TearDown() override { settings = kept_settings; }
  // One frame of the task with side s's buttons held (`fresh` of them new).
  void Frame(int s, uint16_t held = 0, uint16_t fresh = 0) {
    PadState& p = pad_states[s];
    p.prev_held = p.held;
    p.held = held;
    p.pressed = fresh;
    side_input_frame();
  }
  void Frames(int n, int s = 1) {
    for (int i = 0; i < n; ++i) Frame(s);
  }
  PlayerWork& Side(int s) { return player_works[s]; }
  // Side s in the name entry with this score.
  void NameEntry(int s, uint32_t score) {
    // Enters the step at its beginning and runs one frame, which works out the rank. A score
    // outside the ranking has therefore already moved on to game over when this returns.
    Side(s).score = score;
    Side(s).entry_step = kEntryName;
    Side(s).entry_sub = 0;
    Frame(s);
  }
};

TEST_F(SideEntryFixture, StartWhileTheRoundIsDecidedWaitsAndJoinsOnceItClears) {
  game_state.sides_playing = 1;
  Side(0).in_play = 2;
  Frames(2);
  EXPECT_EQ(Side(1).entry_step, kEntryPrompt);
  // A reference to the live sprite, so the later check of its page sees the prompt taken down once
  // start is pressed.
  const TextSprite& prompt = text_layer.sprites[side_entries::kFirst[1] + side_entries::kJoin];
  EXPECT_EQ(prompt.code, 'P' + 64);
  EXPECT_NE(prompt.page, 0);
  game_state.round_decided = 1;
  Frame(1, kPadStart, kPadStart);
  EXPECT_EQ(Side(1).entry_step, kEntryWaiting);
  EXPECT_EQ(Side(1).entry_sub, 2);
  EXPECT_EQ(prompt.page, 0);
  Frames(5);
  EXPECT_EQ(Side(1).in_play, 0);
  // No button is pressed here: the earlier start is remembered in the waiting step, and the join
  // follows on the first frame after the round clears.
  game_state.round_decided = 0;
  Frame(1);
  EXPECT_EQ(Side(1).in_play, 2);
  EXPECT_EQ(Side(1).entry_step, kEntryContinue);
  // The sides are bits, 1 for side 0 and 2 for side 1, so side 1 joining side 0 gives 1 | 2 = 3.
  EXPECT_EQ(game_state.sides_playing, 3);
  EXPECT_EQ(stage_state.joined_sides, 2);
  EXPECT_EQ(game_state.joins, 1);
  EXPECT_EQ(Side(1).entry_kind, 0);
}

// Without free play a side joins only when the credits are above the price,
// and then pays one credit more than it.
TEST_F(SideEntryFixture, WithoutFreePlayAJoinTakesTheCreditsPerPlayAndOneMore) {
  struct Case {
    uint8_t credits, per_play;
    bool joins;
    uint8_t left;
  };
  // Equal credits and price are refused, even 0 and 0. With 5 credits at a price of 1 the join
  // takes 2 and leaves 3.
  const Case cases[] = {{1, 1, false, 1}, {0, 0, false, 0}, {2, 1, true, 0}, {5, 1, true, 3}, {1, 0, true, 0}};
  for (const Case& c : cases) {
    SetUp();
    game_state.free_play = 0;
    game_state.credits = c.credits;
    game_state.credits_per_play = c.per_play;
    Frames(2);
    Frame(1, kPadStart, kPadStart);
    EXPECT_EQ(Side(1).in_play, c.joins ? 2 : 0) << int(c.credits) << "/" << int(c.per_play);
    EXPECT_EQ(game_state.credits, c.left) << int(c.credits) << "/" << int(c.per_play);
  }
}

TEST_F(SideEntryFixture, TheContinueDigitAdvancesOnAnAttackBelowSevenAndStartContinues) {
  Side(1).entry_step = kEntryContinue;
  Frame(1);
  EXPECT_EQ(stage_state.continue_sides, 2);
  EXPECT_EQ(Side(1).cont_digit, 9);
  EXPECT_EQ(text_layer.sprites[side_entries::kFirst[1] + side_entries::kDigit].code, 84 + 9);
  // At 9 an attack button does not hurry the digit: 80 frames each.
  Frame(1, kPadSquare, kPadSquare);
  // The square frame and these 78 make 79, one short of the digit's 80; the next frame turns it to
  // 8.
  Frames(78);
  EXPECT_EQ(Side(1).cont_digit, 9);
  Frame(1);
  EXPECT_EQ(Side(1).cont_digit, 8);
  // Two full digits, from 8 to 6, where each new attack press takes one off at once.
  Frames(2 * 80);
  EXPECT_EQ(Side(1).cont_digit, 6);
  EXPECT_EQ(text_layer.sprites[side_entries::kFirst[1] + side_entries::kDigit].code, 84 + 6);
  Frame(1, kPadCross, kPadCross);
  EXPECT_EQ(Side(1).cont_digit, 5);
  Frame(1, kPadCross, kPadCross);
  EXPECT_EQ(Side(1).cont_digit, 4);
  Frame(1, kPadStart, kPadStart);
  EXPECT_EQ(Side(1).entry_sub, 2);
  Frame(1);
  EXPECT_EQ(Side(1).in_play, 2);
  // Kind 1 marks a side that continued; a side joining from the prompt gets 0.
  EXPECT_EQ(Side(1).entry_kind, 1);
  EXPECT_EQ(stage_state.continue_sides, 0);
  EXPECT_EQ(stage_state.joined_sides, 2);
  EXPECT_EQ(game_state.sides_playing, 2);
}

TEST_F(SideEntryFixture, ACountdownRunOutGoesToTheNameEntry) {
  Side(0).entry_step = kEntryContinue;
  Side(0).score = 1;  // outside the ranking
  Frame(0);
  // Ten digits, 9 to 0, of 80 frames each bound the loop. It stops on the change of step, so the
  // name entry's first frame is still to run below.
  for (int i = 0; i < 10 * 80 && Side(0).entry_step == kEntryContinue; ++i) Frame(0);
  EXPECT_EQ(Side(0).cont_digit, 0);
  EXPECT_EQ(Side(0).entry_step, kEntryName);
  EXPECT_EQ(stage_state.continue_sides, 0);
  // A score outside the ranking skips to game over, which leaves 128 frames
  // later.
  game_state.sides_playing = 1;
  Frame(0);
  EXPECT_EQ(Side(0).entry_step, kEntryOver);
  for (int i = 0; i < 128; ++i) Frame(0);
  EXPECT_EQ(Side(0).entry_step, kEntryOver);
  Frame(0);
  EXPECT_EQ(Side(0).entry_step, kEntryWaiting);
  EXPECT_EQ(game_state.sides_playing, 0);
}

TEST_F(SideEntryFixture, AScoreBelowTheFifthEntrySkipsTheNameEntry) {
  const uint32_t fifth = settings.live.ranking.entries[4].score;
  struct Case {
    uint32_t score, other;
    int8_t rank;
    uint8_t step;
  };
  // The rank counts the higher scores: a score just under the fifth entry has five above it, rank
  // 5, which is outside. A score equal to the fifth has four, until the other side's higher score
  // makes a fifth.
  const Case cases[] = {{fifth - 1, 0, 5, kEntryOver},
                        {fifth, 0, 4, kEntryName},  // an equal score is not above it
                        {fifth, fifth + 2, 5, kEntryOver},  // the other side's higher score counts
                        {settings.live.ranking.entries[0].score + 1, 0, 0, kEntryName}};
  for (const Case& c : cases) {
    SetUp();
    // Set before NameEntry, whose single frame already compares the two sides' scores.
    Side(1).score = c.other;
    NameEntry(0, c.score);
    EXPECT_EQ(Side(0).rank, c.rank) << c.score;
    EXPECT_EQ(Side(0).entry_step, c.step) << c.score;
  }
}

TEST_F(SideEntryFixture, TheInitialsGoIntoTheRankingAndItsVersionStore) {
  struct Case {
    const char* what;
    std::vector<uint16_t> presses;  // new presses, a frame each (0: none)
    uint8_t want[3];
  };
  const uint16_t X = kPadCross, R = kPadRight, L = kPadLeft, O = kPadCircle;
  const Case cases[] = {
      {"no letters", {}, {131, 144, 147}},
      {"three blanks", {L, L, L, X, X, X}, {131, 144, 147}},  // 29, 28, 27: the blank
      {"three letters", {X, R, X, R, X}, {129, 130, 131}},
      {"the cursor's letter at the end", {X, R, 0, R}, {129, 131, 96}},
      {"back and the sign", {X, X, O, L, L, L, L, X, X}, {129, 110, 110}},
  };
  for (const Case& c : cases) {
    SetUp();
    NameEntry(0, 60000);
    for (uint16_t b : c.presses) {
      Frame(0, b, b);
      // A frame with nothing held separates the presses, so two equal ones in a row are not one
      // long hold.
      Frame(0);
    }
    // The end: the end cursor, or the time.
    for (int i = 0; i < 1300 && Side(0).entry_step == kEntryName; ++i) Frame(0);
    const RankingEntry& top = settings.live.ranking.entries[0];
    EXPECT_EQ(top.score, 60000u) << c.what;
    // The name is packed with its first letter in the lowest byte.
    EXPECT_EQ(top.name, uint32_t(c.want[0]) | uint32_t(c.want[1]) << 8 | uint32_t(c.want[2]) << 16) << c.what;
    EXPECT_EQ(settings.versions[2].ranking.entries[0].name, top.name) << c.what;
    EXPECT_EQ(Side(0).score, 0u) << c.what;
    EXPECT_EQ(Side(0).entry_step, kEntryOver) << c.what;
  }
}

TEST_F(SideEntryFixture, HoldingRightMovesOnTheFirstTheTwentiethAndEverySixthFrame) {
  NameEntry(0, 60000);
  std::vector<int> moves;
  for (int frame = 1; frame <= 40; ++frame) {
    const int8_t before = Side(0).cursor;
    // Right is new on frame 1 only; the later moves come from holding it, after 19 frames and then
    // every 6.
    Frame(0, kPadRight, frame == 1 ? kPadRight : 0);
    if (Side(0).cursor != before) moves.push_back(frame);
  }
  EXPECT_EQ(moves, (std::vector<int>{1, 20, 26, 32, 38}));
  // Left wraps from 0 to the end; right from the end to 0.
  SetUp();
  NameEntry(0, 60000);
  Frame(0, kPadLeft, kPadLeft);
  EXPECT_EQ(Side(0).cursor, name_entry::kEnd);
  Frame(0);
  Frame(0, kPadRight, kPadRight);
  EXPECT_EQ(Side(0).cursor, 0);
}

TEST_F(SideEntryFixture, AnEntryWithoutInputEndsAfterItsIdleTime) {
  NameEntry(0, 60000);
  // Counted after the frame NameEntry runs itself: the side is still entering after 719 idle
  // frames, and the 720th ends it.
  for (int i = 0; i < 719; ++i) Frame(0);
  EXPECT_EQ(Side(0).entry_step, kEntryName);
  Frame(0);
  EXPECT_EQ(Side(0).entry_step, kEntryOver);
}

TEST_F(SideEntryFixture, AnEqualScoreGoesAboveTheEntriesItEquals) {
  RankingTable& t = settings.live.ranking;
  // A copy, because t refers to the live table and the insertion moves this entry down to index 2.
  const RankingEntry second = t.entries[1];
  NameEntry(0, second.score);
  for (int i = 0; i < 800 && Side(0).entry_step == kEntryName; ++i) Frame(0);
  EXPECT_EQ(t.entries[1].score, second.score);
  EXPECT_EQ(t.entries[1].name, 131u | 144u << 8 | 147u << 16);
  EXPECT_EQ(t.entries[2].score, second.score);
  EXPECT_EQ(t.entries[2].name, second.name);
}

TEST_F(SideEntryFixture, APauseOrTheHoldStopsTheEntry) {
  Frames(2);
  EXPECT_EQ(Side(1).entry_step, kEntryPrompt);
  game_state.paused_side = 1;
  Frame(1, kPadStart, kPadStart);
  EXPECT_EQ(Side(1).in_play, 0);
  game_state.paused_side = 0;
  game_state.entry_hold = 1;
  Frame(1, kPadStart, kPadStart);
  EXPECT_EQ(Side(1).in_play, 0);
  game_state.entry_hold = 0;
  // The same press now joins at once, so neither the pause nor the hold took the side out of its
  // prompt.
  Frame(1, kPadStart, kPadStart);
  EXPECT_EQ(Side(1).in_play, 2);
}

}  // namespace
