// The game flow's mechanisms at work-RAM level: timed continuations, the
// object-list reset, the play-RAM clear, the palette fades (run as a task),
// the attract message's blink and the game start's credit rules.
#include <cstring>
#include <functional>

#include "console/kernel.h"
#include "shell/system/system_data.h"
#include "shell/netplay/wireless.h"
#include "titles/alder/flow/flow.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/references.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/board/alder_task.h"
#include "translate68k/runtime/task_thread.h"

namespace {

constexpr uint32_t kRecord = 0x0100;  // a continuation record for the tests

int g_calls;
int32_t g_results[8];
void Counted() {
  if (g_calls < 8) g_results[g_calls] = cpu.result;
  ++g_calls;
}
ALDER_ROUTINE(Counted);

TEST(AlderTimedContinuation, ArmsCountsDownAndRuns) {
  aldertest::FreshMachine();
  g_calls = 0;
  cpu.a6 = cpu.a5 + kRecord;
  alder_timer_next = Counted;
  alder_timer_set_8();
  EXPECT_EQ(rd16(cpu.a6 + kTimer), 8);
  const uint32_t ref = alder_routine_token(Counted);
  EXPECT_NE(ref, 0u);
  EXPECT_EQ(rd16(cpu.a6 + kRoutineLo), ref & 0xffff);
  EXPECT_EQ(rd16(cpu.a6 + kRoutineHi), ref >> 16);
  wr16(cpu.a6 + kRepeat, 0xfffe);
  const uint32_t a7 = cpu.a7;
  for (int i = 0; i < 7; ++i) {
    alder_timer_wait();
    EXPECT_EQ(cpu.result, 7 - i);
  }
  EXPECT_EQ(g_calls, 0);
  alder_timer_wait();
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(g_results[0], -1);  // the repeat counter, now 0xffff
  EXPECT_EQ(alder_timer_next, nullptr);
  EXPECT_EQ(cpu.a7, a7);  // the stack is the caller's business
  // An idle record: nothing happens and the result is 0.
  alder_timer_wait();
  EXPECT_EQ(g_calls, 1);
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(alder_timer_entry, 0);
  // The counter wraps past 0xffff with carry.
  alder_timer_next = Counted;
  alder_timer_set_1();
  alder_timer_wait();
  EXPECT_EQ(rd16(cpu.a6 + kRepeat), 0);
  EXPECT_EQ(cpu.flag_c, -1);
  EXPECT_EQ(g_results[1], 0);
}

// A step that stores -n and re-arms itself for one frame while the result is
// not zero runs n times.
void Repeated() {
  ++g_calls;
  if (cpu.result == 0) return;
  cpu.a6 = cpu.a5 + kRecord;
  alder_timer_next = Repeated;
  alder_timer_set_1();
}
ALDER_ROUTINE(Repeated);

TEST(AlderTimedContinuation, RepeatsRunTheFrameStepNTimes) {
  aldertest::FreshMachine();
  g_calls = 0;
  cpu.a6 = cpu.a5 + kRecord;
  wr16(cpu.a6 + kRepeat, uint32_t(-5));
  alder_timer_next = Repeated;
  alder_timer_set_1();
  for (int frame = 0; frame < 20; ++frame) {
    cpu.a6 = cpu.a5 + kRecord;
    alder_timer_wait();
  }
  EXPECT_EQ(g_calls, 5);
  EXPECT_EQ(rd16(cpu.a5 + kRecord + kTimer), 0);
}

TEST(AlderFlow, ObjectListResetAndPlayRamClear) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  struct List {
    uint32_t stack, pointer, count, first, size, slots;
  };
  for (const List& l : {List{0x0512, 0x0576, 0x0575, 0x48a8, 0x70, 48}, List{0x023a, 0x02be, 0x02bc, 0x12a8, 0x50, 64},
                        List{0xa006, 0xa08a, 0xa088, 0x8404, 0x70, 64}}) {
    EXPECT_EQ(rd16(cpu.a5 + l.stack), (l.first ^ 0x8000) & 0xffff);
    EXPECT_EQ(rd16(cpu.a5 + l.stack + 2), ((l.first + l.size) ^ 0x8000) & 0xffff);
    EXPECT_EQ(rd16(cpu.a5 + l.stack + 2 * (l.slots - 1)), ((l.first + (l.slots - 1) * l.size) ^ 0x8000) & 0xffff);
    EXPECT_EQ(rd16(cpu.a5 + l.pointer), (l.stack ^ 0x8000) & 0xffff);
    EXPECT_EQ(rd8(cpu.a5 + l.count), l.slots);
  }
  EXPECT_EQ(rd16(cpu.a5 + 0x0512), 0xc8a8);

  std::memset(Mem(cpu.a5), 0x5a, 0x10000);
  alder_clear_play_ram();
  EXPECT_EQ(rd8(cpu.a5 + 0x0707), 0x5a);
  EXPECT_EQ(rd8(cpu.a5 + 0x0708), 0);
  EXPECT_EQ(rd8(cpu.a5 + 0x7ffe), 0);  // 0x78f7 bytes
  EXPECT_EQ(rd8(cpu.a5 + 0x7fff), 0x5a);
}

// ---- Palette fades, run as task slot 0 ------------------------------------------

using aldertest::RunAsTask;
using aldertest::g_task_done_frame;

uint16_t Colour(uint32_t index) { return rd16(WorkRamAddr(kWorkRamPalette) + 2 * index); }

void FillPalette(uint16_t v) {
  for (uint32_t i = 0; i < 0xc00; ++i) wr16(WorkRamAddr(kWorkRamPalette) + 2 * i, v);
}

TEST(AlderFades, OutInAndHalf) {
  aldertest::FreshMachine();
  FillPalette(0xf123);
  RunAsTask(alder_palette_fade_out, 100);
  // Fifteen steps, a frame each, then one more frame.
  EXPECT_EQ(g_task_done_frame, 16);
  EXPECT_EQ(Colour(0), 0x0123);
  EXPECT_EQ(Colour(255), 0x0123);
  EXPECT_EQ(Colour(512), 0);  // palette bytes 1024-2047 cleared
  EXPECT_EQ(Colour(1023), 0);
  EXPECT_EQ(Colour(1024), 0x0123);
  uint16_t shadow;
  std::memcpy(&shadow, alder_fade_shadow, 2);
  EXPECT_EQ(shadow, 0x0123);

  RunAsTask(alder_palette_fade_in, 100);
  EXPECT_EQ(g_task_done_frame, 15);
  EXPECT_EQ(Colour(0), 0xf123);
  EXPECT_EQ(Colour(512), 0xf000);

  // Half: groups 0-31 and 64 groups from byte 0x800 step down until the
  // first word is below 0x8000; the groups between keep full brightness.
  FillPalette(0xf123);
  RunAsTask(alder_palette_fade_half, 100);
  EXPECT_EQ(g_task_done_frame, 8);
  EXPECT_EQ(Colour(0), 0x7123);
  EXPECT_EQ(Colour(32 * 16 - 1), 0x7123);
  EXPECT_EQ(Colour(32 * 16), 0xf123);
  EXPECT_EQ(Colour(0x400), 0x7123);
  EXPECT_EQ(Colour(0x400 + 64 * 16), 0xf123);
}

// ---- Attract message and game start -------------------------------------------------

uint32_t CellCode(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }

TEST(AlderFlow, AttractMessageBlinks) {
  aldertest::FreshMachine();
  wr16(cpu.a5 + kGameState, 2);
  std::string seen;
  for (int frame = 1; frame <= 64; ++frame) {
    cpu.d0 = 58;
    alder_attract_message();
    seen += CellCode(16, 21) == 'L' ? 'L' : CellCode(16, 21) == ' ' ? '.' : '?';
  }
  // Printed on the 8th frame, blanked on the 16th and 24th, printed again
  // on the 32nd...
  EXPECT_EQ(seen.substr(0, 8), std::string(7, '?') + "L");
  EXPECT_EQ(seen.substr(15, 1), ".");
  EXPECT_EQ(seen.substr(23, 1), ".");
  EXPECT_EQ(seen.substr(31, 1), "L");
  EXPECT_EQ(seen.substr(47, 1), ".");
  EXPECT_EQ(seen.substr(63, 1), "L");
  // In free play the start prompt; in game state 1 nothing.
  wr8(cpu.a5 + kFreePlay, 1);
  wr16(cpu.a5 + 0x800e, 31);
  cpu.d0 = 58;
  alder_attract_message();
  EXPECT_EQ(CellCode(16, 21), uint32_t('R'));
  wr16(cpu.a5 + kGameState, 1);
  wr16(cpu.a5 + 0x800e, 7);
  cpu.d0 = 58;
  alder_attract_message();
  EXPECT_EQ(rd16(cpu.a5 + 0x800e), 7);
}

TEST(AlderFlow, TwoPlayerStartNeedsTwoCredits) {
  aldertest::FreshMachine();
  alder_task_table_clear();
  wireless_start_mode = -1;
  wireless_entry_result = 0;
  wr8(cpu.a5 + kCredits, 1);
  wr8(cpu.a5 + kSystemInput, 0x20);
  alder_game_start();
  EXPECT_EQ(rd8(cpu.a5 + kCredits), 1);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2), 0);
  EXPECT_EQ(rd16(cpu.a5 + kAttractFlow + kTimer), 1);
  wr8(cpu.a5 + kCredits, 2);
  wr8(cpu.a5 + kAttractFlag, 1);
  // The start goes on as the play task, whose first step runs at once.
  RunAsTask(
      [] {
        alder_game_start();
        ADD_FAILURE() << "the game start came back into its caller";
      },
      1);
  EXPECT_EQ(rd8(cpu.a5 + kCredits), 0);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1), 14);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2), 14);
  EXPECT_EQ(rd8(cpu.a5 + kPlayersStarted), 3);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 3);
  // The join task was made and started in the same sweep; the play task
  // holds slot 0 and has run its first step.
  EXPECT_TRUE(alder_task_slot(3).entry == alder_player_task);
  EXPECT_NE(alder_task_slot(3).state, kTaskFree);
  EXPECT_NE(alder_task_slot(0).state, kTaskFree);
  EXPECT_EQ(rd8(cpu.a5 + kAttractFlag), 0);
  EXPECT_EQ(rd16(cpu.a5 + kPlayer1 + 0x7a), 0x8cd8);
}

// A player asks to continue after a wireless game ended: the countdown goes
// on only when the shell's play state (not another system-data word) says
// the wireless game has ended.
TEST(AlderFlow, ContinueRequestAfterWirelessPlayFollowsThePlayState) {
  struct Case {
    int32_t play_state, play_word4;
    bool counts_on;
  };
  const Case cases[] = {
      {CSystemData::kNetEnded, 0, true},
      {CSystemData::kSinglePlayer, 2, false},
  };
  CSystemData* sd = CSystemData::Acquire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play_state);
    aldertest::FreshMachine();
    sd->play_state = c.play_state;
    sd->play_word4 = c.play_word4;
    alder_count_reset = 0;
    alder_continue_words[0] = 1;  // player 1 asks
    alder_continue_words[1] = 0;
    alder_join_pending = 0;
    alder_lists_stop_flag = 0;
    wr8(cpu.a5 + kPlayer1, 4);
    wr8(cpu.a5 + 0x8007, 5);
    wr16(cpu.a5 + kGameState, 4);
    alder_continue_tick();
    EXPECT_EQ(rd8(cpu.a5 + 0x8007), 4);
    EXPECT_EQ(alder_lists_stop_flag, c.counts_on ? 0 : 1);
    EXPECT_EQ(rd16(cpu.a5 + kPlayFlow + kRepeat), c.counts_on ? uint32_t(uint16_t(-90)) : uint32_t(uint16_t(-60)));
  }
  alder_lists_stop_flag = 0;
  alder_continue_words[0] = 0;
  CSystemData::Release();
}

}  // namespace
