// Coins, credits and the game start, the stage colours and events, and the
// attract sequence: its states in order with their timings, the ranking
// first after a game, the restart at the logo screen.
#include <gtest/gtest.h>

#include <map>

#include "platform/byte_order.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/wireless.h"
#include "titles/birch/tests/birch_test_support.h"
#include "translate68k/board/board_input.h"

namespace {

using namespace birch;
using namespace birchtest;

// ---- Coins ---------------------------------------------------------------------------------

// The coin step of one frame with the system-input history bytes given
// (4240 oldest); slot 0's switch only.
void CoinFrame(uint32_t history) {
  for (uint32_t i = 0; i < 4; ++i) wr8(A5(kSystemHistory + i), (history >> i) & 1);
  birch_coin_step();
}

void CoinSlot(uint8_t coins, uint8_t credits) {
  wr8(A5(kCoinRecords + 6), coins);
  wr8(A5(kCoinRecords + 7), credits);
  wr16(A5(kCreditHandles), BirchHandleOf(A5(kCredits)));
}

TEST(BirchCoins, ACoinCountsWhenItsHistoryGoes3ThenTwelveWithin49Frames) {
  struct Case {
    int gap;  // frames between the 3 and the 12
    uint8_t credits;
  };
  for (const Case& c : {Case{1, 1}, Case{49, 1}, Case{50, 0}}) {
    FreshBoard();
    CoinSlot(1, 1);
    CoinFrame(3);
    for (int f = 1; f < c.gap; ++f) CoinFrame(0);
    CoinFrame(12);
    EXPECT_EQ(rd8(A5(kCredits)), c.credits) << c.gap;
  }
  // Two coins a credit: the first only counts toward it and drives the
  // counter.
  FreshBoard();
  CoinSlot(2, 1);
  CoinFrame(3);
  CoinFrame(12);
  EXPECT_EQ(rd8(A5(kCredits)), 0);
  EXPECT_EQ(rd8(A5(kCoinRecords + 3)), 1);
  EXPECT_EQ(rd8(A5(kCoinRecords + 2)), 1);
  CoinFrame(3);
  CoinFrame(12);
  EXPECT_EQ(rd8(A5(kCredits)), 1);
  EXPECT_EQ(rd8(A5(kCoinSounds)), 1);
}

TEST(BirchCoins, CreditsStopAtNineAndTheSlotsEnableIsCleared) {
  FreshBoard();
  CoinSlot(1, 2);
  wr8(A5(kCredits), 8);
  CoinFrame(3);
  CoinFrame(12);
  EXPECT_EQ(rd8(A5(kCredits)), 9);
  // The coin task's enables without FREE PLAY (DIP C bit 2, inverted):
  // slot 0 full (9 + 1 > 9), slots 1 and 2 open.
  BirchIoPage[kIoDipC] = 0x04;
  for (uint32_t s = 1; s < 3; ++s) {
    wr16(A5(kCreditHandles + 2 * s), BirchHandleOf(A5(kCredits + s)));
    wr8(A5(kCoinRecords + 16 * s + 7), 1);
  }
  RunKernel([] { birch_create(8, birch_coin_task); }, 2);
  EXPECT_EQ(rd8(A5(kCoinOutputs)) & 0x0C, 0x08);
  EXPECT_EQ(rd8(A5(kCoinOutputs2)) & 0x02, 0x02);
  EXPECT_EQ(rd8(A5(kCoinSounds)), 0);  // the coin's sound was asked for
}

// ---- Starts ----------------------------------------------------------------------------------

// The credit task with its settings, a start press of `starts` after the
// first frame.
void CreditTask(bool two_player, uint32_t starts, int frames, std::function<void()> each = {}) {
  // The DIP switches as the game reads them (inverted): PLAY TYPE from DIP B
  // bit 7, FREE PLAY from DIP C bit 2.
  BirchIoPage[kIoDipB] = two_player ? 0x00 : 0x80;
  BirchIoPage[kIoDipC] = 0x00;
  RunKernel([] { birch_create(9, birch_credit_task); }, frames, [&](int frame) {
    wr8(A5(kStartButtons), frame == 3 ? starts : 0);
    wr8(A5(kStartButtons + 1), 0);
    if (each) each();
  });
}

TEST(BirchStarts, FreePlayInTheTwoPlayerLayoutStartsBothOnStartTwo) {
  FreshBoard();
  CreditTask(true, 2, 6);
  EXPECT_EQ(rd8(A5(kPlayersIn)), 3);
  EXPECT_EQ(rd8(A5(kPlayerCount)), 2);
  EXPECT_EQ(rd8(A5(kGameRunning)), 1);
  EXPECT_NE(birch_task_slot(2).state, kBirchTaskFree);  // the game task
}

TEST(BirchStarts, TheStartMenusAnswerStartsAGameOrTheWirelessEntry) {
  for (int32_t result : {0, 6, 2, 1}) {
    FreshBoard();
    ResetWirelessEntryResult();
    wireless_start_mode = result;
    int32_t entry_state = 0, players = 0;
    CreditTask(false, 0, 4, [&] {
      entry_state = GetWirelessEntryState();
      players = GetWirelessPlayMode();
    });
    EXPECT_EQ(wireless_start_mode, -1) << result;
    const bool starts = result == 0 || result == 6;
    EXPECT_EQ(rd8(A5(kPlayersIn)), starts ? 1 : 0) << result;
    EXPECT_EQ(rd8(A5(kPlayerCount)), starts ? 1 : 0) << result;
    EXPECT_EQ(birch_task_slot(2).state != kBirchTaskFree, starts) << result;
    EXPECT_EQ(entry_state, result == 2 ? 10 : 200) << result;
    if (result == 2) {
      EXPECT_EQ(players, 3);
    }
  }
  ResetWirelessEntryResult();
}

// ---- Stage colours and events --------------------------------------------------------------

TEST(BirchStages, ARoundTakesItsOwnPaletteOfItsStage) {
  FreshBoard();
  wr8(A5(kStage), 2);
  wr8(A5(kRound), 3);
  birch_load_stage_palettes();
  const uint32_t page2 = BirchImageAddr(kPalette + 2 * 0x400), page3 = BirchImageAddr(kPalette + 3 * 0x400);
  EXPECT_EQ(std::memcmp(Mem(page2), kBirchStages[2].scroll2_palettes[3], 0x400), 0);
  EXPECT_EQ(std::memcmp(Mem(page3), kBirchStages[2].scroll3_palettes[3], 0x400), 0);
  EXPECT_NE(std::memcmp(Mem(page2), kBirchStages[2].scroll2_palettes[0], 0x400), 0);
  // Pages 4 and 5 take the fixed palette's first 256 bytes.
  EXPECT_EQ(std::memcmp(Mem(BirchImageAddr(kPalette + 5 * 0x400)), kBirchDefaultPalette, 256), 0);
}

TEST(BirchStages, PriorityWordsByStage) {
  const uint16_t kWords[12][4] = {
      {0x0000, 0x001F, 0x0000, 0x0000}, {0x0000, 0x03FF, 0x003F, 0x001F}, {0x0000, 0x7FFF, 0x7FF8, 0x00FF},
      {0x0000, 0x001F, 0x00FF, 0x07FF}, {0x0000, 0x03FF, 0x7E00, 0x7F00}, {0x0000, 0x001F, 0x00FF, 0x07FF},
      {0x0000, 0xFFFE, 0x01FF, 0x7800}, {0x0000, 0x001F, 0x00FF, 0x07FF}, {}, {}, {}, {}};
  FreshBoard();
  for (uint32_t stage = 0; stage < 12; ++stage) {
    for (uint32_t i = 0; i < 4; ++i) wr16(A5(kPriorityMasks + 2 * i), 0x5555);
    wr8(A5(kStage), stage);
    wr8(A5(kRound), 0);
    birch_reload_round_palettes();
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd16(A5(kPriorityMasks + 2 * i)), kWords[stage][i]) << stage << " " << i;
  }
}

// Events: {threshold, kind, type, variant, variant 2, direction, facing, x, z}.
struct Event {
  int16_t threshold;
  uint8_t kind, type, variant, variant2, direction, facing;
  int16_t x, z;
};
std::vector<uint8_t> Events(std::initializer_list<Event> events) {
  std::vector<uint8_t> bytes;
  auto word = [&](int16_t v) { pf::AppendLe16(bytes, uint16_t(v)); };
  for (const Event& e : events) {
    word(e.threshold);
    for (uint8_t b : {e.kind, e.type, e.variant, e.variant2, e.direction, e.facing}) bytes.push_back(b);
    word(e.x);
    word(e.z);
  }
  word(-1);
  return bytes;
}

TEST(BirchStages, DueEventsSpawnUnlessSixEnemiesArePresent) {
  static std::vector<uint8_t> list;
  list = Events({{100, 3, 4, 0, 0, 0, 0, 30, 40}, {100, 0, 7, 1, 2, 3, 0x20, 500, 60}, {400, 0, 9, 0, 0, 0, 0, 0, 0}});
  for (int enemies : {5, 6}) {
    FreshBoard();
    birch_obj_pools_init();
    wr8(A5(kPoolFreeCounts), uint8_t(16 - enemies));
    birch_sys.stage_event[2] = 2;
    wr32(Addr(birch_sys.stage_event) + 48, Addr(list.data()));
    wr16(A5(kCameraX), 250);
    birch_stage_events();
    // Both due events are taken; the third waits.
    EXPECT_EQ(rd32(Addr(birch_sys.stage_event) + 48), Addr(list.data()) + 24) << enemies;
    const uint32_t misc = A5(kMiscObjects);
    if (enemies == 6) {
      EXPECT_EQ(rd8(misc + kObjActive), 0);
      EXPECT_EQ(rd8(A5(kPoolFreeCounts)), 10);
      continue;
    }
    EXPECT_EQ(rd8(A5(kPoolFreeCounts)), 10);  // pool A gave one
    EXPECT_EQ(rd8(misc + kObjActive), 1);
    EXPECT_EQ(rd8(misc + kObjType), 4);
    EXPECT_EQ(rd16(misc + kObjX), 30u);
    EXPECT_EQ(rd16(misc + kObjZ), 40u);
  }
  // Past the last event the reader is done.
  wr16(A5(kCameraX), 0x8000);
  birch_stage_events();
  EXPECT_EQ(birch_sys.stage_event[2], 4);
}

// ---- The attract ------------------------------------------------------------------------------

// The attract's states as the program runs from its reset: each state with
// the frame it began.
struct Visit {
  uint32_t state;
  int frame;
  uint32_t character;  // the profile's, for state 10
};
std::vector<Visit> Attract(int frames, std::function<void(int)> each = {}) {
  std::vector<Visit> visits;
  RunProgram(frames, [&](int frame) {
    if (each) each(frame);
    const uint32_t state = rd16(A5(kAttractState));
    if (visits.empty() || visits.back().state != state) visits.push_back({state, frame, 0});
    if (state == 10) visits.back().character = rd8(A5(kPlayers + kObjCharacter));
  });
  return visits;
}

// The first n states visited.
std::vector<uint32_t> States(const std::vector<Visit>& v, size_t n = 99) {
  std::vector<uint32_t> s;
  for (const Visit& x : v) {
    if (s.size() < n) s.push_back(x.state);
  }
  return s;
}

std::map<uint32_t, int> g_lengths;

TEST(BirchAttract, StatesRunInOrderWithTheirTimings) {
  FreshBoard();
  const std::vector<Visit> v = Attract(8300);
  // The first cycle (round 0: the title), the second (round 1: the story
  // instead); state 2 shows for a frame on its way to 4.
  const std::vector<uint32_t> want = {0, 2, 4, 8, 10, 12, 14, 16, 2, 6, 8, 10, 12, 14, 16};
  ASSERT_GE(v.size(), want.size());
  EXPECT_EQ(States(v, want.size()), want);
  auto length = [&](size_t i) { return v[i + 1].frame - v[i].frame; };
  EXPECT_EQ(v[4].character, 0u);
  EXPECT_EQ(v[11].character, 1u);
  // Each state's frames as its steps count them (a fade: 15 steps of 2
  // frames and its task's start, about 32; the blank-screen tail 4):
  EXPECT_EQ(v[2].frame, 38);              // the blank screen: sleep 4, 30 frames
  EXPECT_EQ(length(2), 619);              // title: fade, 120, scroll-in 311, 120, fade
  EXPECT_EQ(length(3), 342);              // logo: fade, 60, fade, 180, fade
  EXPECT_EQ(length(4), 430);              // profile: 1, fade, 360, fade
  EXPECT_EQ(length(5), 9 * 60 + 36);      // guided demo: 9 x 60, fade
  EXPECT_EQ(length(6), 5 * 255 + 36);     // demo: 5 x 255, fade
  EXPECT_EQ(length(7), 562);              // ranking: fade, 180, 252, 60, fade
  EXPECT_EQ(length(9), 1605);             // story: 6 x 240 of typing and pictures, 30, fade
}

TEST(BirchAttract, AfterAGameTheRankingComesFirstThenTheTitleAndCharacterZero) {
  FreshBoard();
  bool set = false;
  const std::vector<Visit> v = Attract(6500, [&](int) {
    // The game over's flag, before the attract's first blank screen ends.
    if (!set && birch_task_slot(0).entry == RoutineRef68k(birch_attract_task)) {
      wr8(A5(kShowRanking), 1);
      set = true;
    }
  });
  const std::vector<uint32_t> want = {0, 16, 2, 4, 8, 10, 12, 14, 16, 2, 6, 8, 10};
  ASSERT_GE(v.size(), want.size());
  EXPECT_EQ(States(v, want.size()), want);
  EXPECT_EQ(v[5].character, 0u);
  EXPECT_EQ(v[12].character, 1u);
}

// A soft reset (the shell's menus ask for it) returns through the scheduler
// into the reset entry's loop, which sets the machine up again and starts the
// main task: the attract begins anew, the old tasks' threads left parked.
TEST(BirchAttract, ASoftResetStartsTheProgramAgainAtItsResetEntry) {
  FreshBoard();
  std::vector<uint32_t> states;
  int resets = 0;
  EXPECT_EQ(svctest::RunOnThread([&] {
              birch_kernel.frame_work = TestFrameWork;
              g_frame = 0;
              g_after_frame = [&](int frame) {
                if (frame == 300) SetResetRequest();
                const uint32_t state = rd16(A5(kAttractState));
                if (states.empty() || states.back() != state) states.push_back(state);
              };
              while (g_frame < 800) {
                birch_reset_memory();
                cpu.sp2 = Addr(birch_kernel.stacks[1]);
                birch_create(0, birch_main_task);
                while (g_frame < 800 && birch_scheduler_pass()) {
                }
                if (g_frame < 800) ++resets;
              }
              pf::kern::StopRun(0);
            }),
            0);
  birch_kernel.frame_work = nullptr;
  g_after_frame = nullptr;
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(states, (std::vector<uint32_t>{0, 2, 4, 0, 2, 4}));
}

TEST(BirchAttract, AStateWordOfTwoOrThreeRunsAsFour) {
  for (uint32_t state : {2u, 3u}) {
    FreshBoard();
    RunKernel(
        [state] {
          CreateBody<0>([state] {
            wr16(A5(kAttractState), state);
            wr16(A5(kAttractStep), 2);
            birch_sys.attract_timer = 5;
            birch_attract_step();
          });
        },
        2);
    EXPECT_EQ(rd16(A5(kAttractState)), 4u) << state;
    EXPECT_EQ(birch_sys.attract_timer, 4) << state;
  }
}

// The pause button on player 0's pad word, pressed for one frame.
uint16_t g_pad_word = 0xFFFF;
void PressPause(int frame, int at) { g_pad_word = frame == at ? 0xF7FF : 0xFFFF; }

TEST(BirchAttract, APausePressOnTheTitleRestartsAtTheLogo) {
  FreshBoard();
  board_input_reset();
  board_input.words[0] = &g_pad_word;
  int press = -1;
  const std::vector<Visit> v = Attract(700, [&](int frame) {
    if (press < 0 && rd16(A5(kAttractState)) == 4 && birch_attract_skip == 1) press = frame + 100;
    PressPause(frame, press);
  });
  board_input_reset();
  ASSERT_GE(v.size(), 5u);
  EXPECT_EQ(States(v, 3), (std::vector<uint32_t>{0, 2, 4}));
  // The restart's new attract task sets the state to 0 and begins at the
  // logo.
  EXPECT_EQ(v[3].state, 0u);
  EXPECT_EQ(v[3].frame, press + 1);
  EXPECT_EQ(v[4].state, 8u);
}

TEST(BirchAttract, ARestartWhileTheStoryTypesKillsTheTypingAndSceneTasks) {
  FreshBoard();
  board_input_reset();
  board_input.words[0] = &g_pad_word;
  int press = -1;
  bool typing_killed = false, scene_killed = false;
  const std::vector<Visit> v = Attract(900, [&](int frame) {
    // The story instead of the title.
    if (rd16(A5(kAttractState)) == 2) birch_sys.attract_round = 1;
    if (press < 0 && rd16(A5(kAttractState)) == 6 && birch_task_slot(11).state != kBirchTaskFree) press = frame + 20;
    if (frame == press + 1) {
      typing_killed = birch_task_slot(11).state == kBirchTaskFree;
      scene_killed = birch_task_slot(12).state == kBirchTaskFree;
    }
    PressPause(frame, press);
  });
  board_input_reset();
  ASSERT_GT(press, 0);
  EXPECT_TRUE(typing_killed);
  EXPECT_TRUE(scene_killed);
  EXPECT_EQ(States(v, 6), (std::vector<uint32_t>{0, 2, 6, 0, 8, 10}));
}

}  // namespace
