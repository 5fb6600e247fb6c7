// The ending's message window over small lists of ours: the line's course
// (typed, held 80 frames, shown whole, the next 10 frames later), a pause
// entry, the endings of a list (-1 stops, 0x8000 repeats) and the lists
// that would hang or read outside the line table.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/demo/message_window.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/work/game_state.h"

namespace {

struct Trace {
  std::vector<int> line_starts;  // frames a line began typing (state 1 entered)
  std::vector<int> typed;        // frames a line was typed (state -2 entered)
  std::vector<int> whole;        // frames it was shown whole
  int busy_cleared = -1;
  bool routine_left = false;
};

Trace Play(const int16_t* list, int frames) {
  static const int16_t* lists[1];
  lists[0] = list;
  msg_lists_override(lists, 1);
  game_state = GameState{};
  game_state.quick_text = 1;
  msg_reset();
  screen_steps = ScreenStepRecord{};
  msg_start(0);
  Trace t;
  for (int f = 0; f < frames; ++f) {
    const int8_t before = msg_window.state;
    msg_control(-1);
    const int8_t after = msg_window.state;
    // A line with no text is typed in the frame it starts.
    if ((after == 1 && before != 1) || (after == -2 && before != -2 && before != 1)) t.line_starts.push_back(f);
    if (after == -2 && before != -2) t.typed.push_back(f);
    // The hold's end sets the state to show the line whole, done at once.
    if (before == -2 && after == -1) t.whole.push_back(f);
    if (game_state.msg_busy == 0 && t.busy_cleared < 0) t.busy_cleared = f;
  }
  t.routine_left = msg_window.routine != nullptr;
  msg_lists_override(nullptr, 0);
  return t;
}

// Line numbers of ours: the first lines of the table.
constexpr int16_t kA = 0, kB = 1;

TEST(DamsonMessageWindow, EachLineIsTypedHeldEightyFramesShownWholeAndTheNextFollowsTenFramesLater) {
  static const int16_t kList[] = {kA, kB, kMsgEnd};
  const Trace t = Play(kList, 600);
  ASSERT_EQ(t.line_starts.size(), 2u);
  ASSERT_EQ(t.typed.size(), 2u);
  ASSERT_EQ(t.whole.size(), 2u);
  EXPECT_EQ(t.line_starts[0], 0);
  EXPECT_EQ(t.whole[0] - t.typed[0], 81);  // typed, 80 frames held, then shown whole
  EXPECT_EQ(t.line_starts[1] - t.whole[0], 11);
  // A list that ends with -1 stops: the message is no longer busy and the
  // window idle.
  EXPECT_GT(t.busy_cleared, t.whole[1]);
  EXPECT_FALSE(t.routine_left);
  EXPECT_EQ(msg_window.state, -1);
}

TEST(DamsonMessageWindow, APauseEntryStartsTheNextEntrySeventyFramesLaterWithoutTouchingTheWindow) {
  static const int16_t kList[] = {msg_pause(60), kA, kMsgEnd};
  const Trace t = Play(kList, 300);
  ASSERT_FALSE(t.line_starts.empty());
  EXPECT_EQ(t.line_starts[0], 70);
}

TEST(DamsonMessageWindow, ARestartAtTheEndRepeatsForEverAndARestartThatFindsNoLineEndsTheMessage) {
  static const int16_t kRepeat[] = {kA, kMsgRestart};
  const Trace r = Play(kRepeat, 1200);
  EXPECT_GE(r.line_starts.size(), 3u);  // the same line again and again
  EXPECT_TRUE(r.routine_left);
  // The restart clears msg_busy on its way, as the reader's finish does.
  EXPECT_GE(r.busy_cleared, 0);

  struct Case {
    const char* what;
    std::vector<int16_t> list;
    size_t lines_started;
  };
  const Case cases[] = {
      {"a list that is only a restart", {kMsgRestart}, 0},
      {"a pause, then a restart", {msg_pause(2), kMsgRestart}, 0},
      {"a line number outside the table", {3000, kMsgEnd}, 1},
      {"a negative end other than -1", {kA, -5}, 1},
  };
  for (const Case& c : cases) {
    const Trace t = Play(c.list.data(), 800);
    EXPECT_EQ(t.line_starts.size(), c.lines_started) << c.what;
    EXPECT_GE(t.busy_cleared, 0) << c.what;
    EXPECT_FALSE(t.routine_left) << c.what;
  }
}

TEST(DamsonMessageWindow, AMessageTheCharacterDoesNotHaveEndsAtOnce) {
  game_state = GameState{};
  stage_state.ending_char = 9;  // the final screen's characters have none
  msg_reset();
  msg_start(0);
  msg_control(-1);
  EXPECT_EQ(game_state.msg_busy, 0);
  EXPECT_EQ(msg_window.routine, nullptr);
  stage_state.ending_char = 0;
  EXPECT_NE(msg_list(0, 0), nullptr);
  EXPECT_EQ(msg_list(0, 3), nullptr);
  EXPECT_EQ(msg_list(12, 0), nullptr);
  EXPECT_EQ(msg_line_text(-1), nullptr);
}

}  // namespace
