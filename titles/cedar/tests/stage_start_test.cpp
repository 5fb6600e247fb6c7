// A whole game of the stage start on task 1, under the real scheduler with
// logging neighbours: the tasks it starts are fakes of the test's own that
// log, play their part of the flow (clear their running byte, take a
// continue, wake the waiting task) and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Called;
using coretest::Hook;
using Log = std::vector<std::string>;

constexpr uint32_t kGrContinues = 0x74, kGrGameOver = 0x75, kGrStartScreen = 0x80;

// What the fake tasks do, set by each test.
bool g_continue = false;
uint8_t g_start_screen_byte = 0;

uint32_t Player() { return cedar_player(); }
void Note(const std::string& what) { coretest::Calls().push_back(what); }

}  // namespace

// The front end's routines the stage start calls, as fakes.
void cedar_assets_load_a() { Called("assets a"); }
void cedar_stage_load(int32_t code) { Note("load " + std::to_string(code & 0xff)); }
void cedar_assets_load_b() { Called("assets b"); }
void cedar_lap_end_images_load() { Called("lap-end images"); }
void cedar_title_sequence() { Called("title sequence"); }
void cedar_prestage_screen_task() {
  g_start_screen_byte = rd8(cedar_game_record(kGrStartScreen));
  Note("start screen");
  cedartest::Sleep(3);
  wr8(cedar_game_record(kGrStartScreen), 0);
  cedar_task_exit();
}
void cedar_gameover_task() {
  Note("game over");
  cedartest::Sleep(3);
  wr8(cedar_game_record(kGrContinues), g_continue ? 1 : 0);
  g_continue = false;
  wr8(cedar_game_record(kGrGameOver), 0);
  cedar_task_exit();
}
void cedar_messenger_task() {
  Note("lap end");
  cedartest::Sleep(3);
  cedartest::Wake(kTaskAttract);
  cedar_task_exit();
}

namespace {

class StageStart : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::Reset();
    said_.Clear();
    g_continue = false;
    g_start_screen_byte = 0;
    played_ = 0;
    on_frame = nullptr;
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    // The extra lives' sub-table, as the start task sets it.
    wr32(cedar_game_record(kGrExtraLifeEntry), Addr(cedar_extra_life_settings) + cedar_extra_life_settings[0]);
    // The neighbours' sleeps yield a frame; the set-up makes a new game.
    Hook("cedar_task_sleep_frame", [] { cedartest::Sleep(1); });
    Hook("cedar_player_setup", [] { NewPlayer(Player(), 2); });
    Hook("cedar_blink_message_task", [] {
      Note("message " + std::to_string(rd16(cedar_wram(kWrPromptMessage))));
      for (;;) cedartest::Sleep(1);
    });
    // A continued player's lives come back.
    Hook("cedar_player_reset_full", [] { wr8(Player() + kPlLives, 1); });
    // The opening's work block: the first.
    Hook("cedar_block_alloc", [] {
      cedar_cpu.a4 = cedar_wram(kWrFxBlocks);
      set_w(cedar_cpu.d0, 0);
    });
    // No trigger lists: their loading is done at once.
    Hook("cedar_read_player_input", [] { wr16(cedar_wram(kWrTriggerState), 4); });
    // Each play frame (its player routine) asks the test what happens.
    Hook("cedar_player_routine_run2", [this] {
      // Not the preparation's opening frames.
      if (rd8(cedar_wram(kWrPreparing)) != 0) return;
      ++played_;
      if (on_frame) on_frame(played_);
    });
  }
  void TearDown() override { start_stage = start_laps = start_mode = 0; }

  // Runs a game for at most `frames` frames; the log's lines of the flow.
  Log Play(int frames) {
    cedartest::SchedulerRun run(frames);
    run.at_frame = [](int) {
      // The vertical blank clears the frame-pending flag.
      wr8(cedar_wram(0x632), 0);
    };
    EXPECT_EQ(cedartest::RunScheduler({{kTaskAttract, [] {
                                          cedar_stage_start(0, 0);
                                          Note("game ended");
                                          cedar_scheduler_state = 2;
                                          for (;;) cedartest::Sleep(1);
                                        }}},
                                      run),
              0);
    Log flow;
    for (const std::string& c : coretest::Calls()) {
      if (c.find(' ') != std::string::npos || c == "title sequence" || c == "start screen" || c == "game over" ||
          c == "lap end" || c == "game ended")
        flow.push_back(c);
    }
    return flow;
  }
  // The play frame sets a game record flag: the stage cleared (0x72) or the
  // player down (0x73).
  static void Set(uint32_t field) { wr8(cedar_game_record(field), 1); }
  // A new game's player record: its lives, no extra life near, the stage,
  // laps and mode the test starts with.
  static void NewPlayer(uint32_t p, uint8_t lives) {
    wr8(p + kPlLives, lives);
    wr8(p + kPlStartObject, 255);
    wr16(p + kPlExtraLife, 0x9999);
    wr8(p + kPlStage, start_stage);
    wr8(p + kPlSecondRank, start_laps);
    wr8(p + kPlMode, start_mode);
  }
  size_t Said() const { return size_t(std::count(said_.text().begin(), said_.text().end(), '\n')); }

  static inline uint8_t start_stage = 0, start_laps = 0, start_mode = 0;
  std::function<void(int)> on_frame;
  int played_ = 0;
  shelltest::Diagnostics said_;
};

// A new game: the start screen (task 2, with +0x80 at 255 while it runs),
// the stage's load by its code; a down takes a life and the next turn shows
// the stage opening (task 6 blinking player 1's message 11, killed at its
// end); the last life's down runs the game over (task 3), and without a
// continue the game ends. No task is ever made over a live one.
TEST_F(StageStart, ANewGameShowsTheStartScreenAndTheLastDownEndsTheGame) {
  on_frame = [](int n) {
    if (n == 20 || n == 40) Set(kGrLifeLost);
  };
  const Log flow = Play(1200);
  EXPECT_EQ(flow, (Log{"assets a", "start screen", "load 0", "assets b", "message 11", "load 0", "game over", "game ended"}));
  EXPECT_EQ(g_start_screen_byte, 255);
  EXPECT_EQ(rd8(Player() + kPlLives), 0);
  EXPECT_EQ(cedar_task_live_mask & (1u << 6), 0u);
  EXPECT_EQ(rd8(cedar_wram(kWrInGame)), 1);
  EXPECT_EQ(GameEndedFlag(), 1);
  EXPECT_EQ(Said(), 0u);
}

// A stage gone on into its next area (its record's area byte moved on and
// the flow asked, as the area tracking does at stage 5's first area's end)
// loads at once by the new code, without an opening and without a life;
// a down there restarts in that area.
TEST_F(StageStart, AStageGoneOnIntoItsNextAreaLoadsForItAtOnce) {
  start_stage = 5;
  on_frame = [](int n) {
    if (n == 20) {
      wr8(Player() + kPlArea, 1);
      wr8(cedar_wram(kWrAreaOnward), 1);
    }
    if (n == 40 || n == 60) Set(kGrLifeLost);
  };
  const Log flow = Play(1600);
  EXPECT_EQ(flow, (Log{"assets a", "start screen", "load 5", "load 21", "assets b", "message 11", "load 21", "game over",
                       "game ended"}));
  EXPECT_EQ(rd8(cedar_wram(kWrAreaOnward)), 0);
  EXPECT_EQ(Said(), 0u);
}

// A continue goes back to the restart point with the same stage (the
// opening, not the start screen); in a two-player game each down hands the
// turn over (player 2's message 12), and a declined continue leaves the
// other player alone with the two-player flag cleared.
TEST_F(StageStart, AContinueRestartsTheStageAndTwoPlayersTakeTurns) {
  {
    SCOPED_TRACE("a continue");
    on_frame = [](int n) {
      if (n == 20 || n == 40 || n == 60) Set(kGrLifeLost);
      if (n == 30) g_continue = true;
    };
    const Log flow = Play(1500);
    EXPECT_EQ(flow, (Log{"assets a", "start screen", "load 0", "assets b", "message 11", "load 0", "game over", "assets b",
                         "message 11", "load 0", "game over", "game ended"}));
  }
  SetUp();
  {
    SCOPED_TRACE("two players");
    Hook("cedar_player_setup", [] {
      NewPlayer(cedar_wram(kWrPlayer1), 1);
      NewPlayer(cedar_wram(kWrPlayer2), 1);
      wr8(cedar_wram(kWrPlayer2) + kPlStartObject, 0);
    });
    wr8(cedar_wram(kWrTwoPlayers), 1);
    on_frame = [](int n) {
      if (n == 20 || n == 40) Set(kGrLifeLost);
    };
    const Log flow = Play(1500);
    // Player 1's last life: the game over, then player 2 alone.
    EXPECT_EQ(flow, (Log{"assets a", "start screen", "load 0", "game over", "assets b", "message 12", "load 0", "game over",
                         "game ended"}));
    EXPECT_EQ(rd8(cedar_wram(kWrTwoPlayers)), 0);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayer2Active)), 1);
  }
}

// The stage clears follow the order with the opening between; a lap's end
// plays the lap-end sequence (task 2, waking this task) and loads stage 0
// of the next lap at once; the second lap's end in mode 6 loads the final
// stage at once, whose clear after the ending runs the title sequence and
// the game over.
TEST_F(StageStart, ClearsFollowTheOrderTheLapsAndTheFinalStage) {
  struct Case {
    const char* name;
    uint8_t stage, laps, mode, laps_after;
    Log flow;
  };
  const Case kCases[] = {
      {"within a lap", 3, 0, 0, 0, {"assets a", "start screen", "load 3", "assets b", "message 11", "load 5", "game over",
                                    "game ended"}},
      {"the first lap's end", 7, 0, 0, 1, {"assets a", "start screen", "load 7", "lap-end images", "lap end", "load 0",
                                           "game over", "game ended"}},
      {"the final stage", 7, 1, 6, 2, {"assets a", "start screen", "load 7", "load 9", "title sequence", "game over",
                                       "game ended"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    start_stage = c.stage, start_laps = c.laps, start_mode = c.mode;
    on_frame = [](int n) {
      if (n == 20) Set(kGrCleared114);
      if (n == 40) {
        // The final stage's ending is over when its clear comes.
        if (rd8(Player() + kPlStage) == 9) wr8(cedar_wram(kWrStageEnd), 1);
        Set(rd8(Player() + kPlStage) == 9 ? kGrCleared114 : kGrLifeLost);
      }
    };
    Hook("cedar_player_setup", [] { NewPlayer(Player(), 1); });
    EXPECT_EQ(Play(2000), c.flow);
    EXPECT_EQ(rd8(Player() + kPlSecondRank), c.laps_after);
    EXPECT_EQ(Said(), 0u);
  }
}

// While the native layer holds the play frames (hold state 3) no play frame
// runs, but the deferred copies go on (the sixth frame copies and clears
// the counters); the time-out byte (the forced down) puts the player into
// the down routine, unless he is down already.
TEST_F(StageStart, AHeldFrameRunsOnlyTheCopiesAndTheForcedDownSetsTheDownRoutine) {
  int held_at = -1, played_at_release = -1;
  on_frame = [&held_at](int n) {
    if (n == 10) {
      cedar_hold_state = 3;
      cedar_copy_counters[0] = 6;
      cedar_copy_counters[1] = 0;
      held_at = cedartest::Frame();
      wr8(cedar_wram(kWrTimeOut), 1);
    } else if (n == 11) {
      EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), cedar_routine_addr(cedar_players::cedar_player_die_soft));
      EXPECT_EQ(rd8(cedar_game_record(0x77)), 255);
      wr32(cedar_game_record(kGrPlayerRoutine), 0);
      wr8(Player() + kPlFlags, 8);
    } else if (n == 12) {
      EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), 0u);
    }
  };
  Hook("cedar_task_sleep_frame", [this, &held_at, &played_at_release] {
    if (cedar_hold_state == 3 && cedartest::Frame() - held_at >= 30) {
      EXPECT_EQ(cedar_copy_counters[0], 0);
      EXPECT_EQ(cedar_copy_counters[1], 0);
      played_at_release = played_;
      cedar_hold_state = 0;
    }
    cedartest::Sleep(1);
  });
  Play(400);
  EXPECT_EQ(played_at_release, 10);
  EXPECT_GE(played_, 12);
}

}  // namespace
