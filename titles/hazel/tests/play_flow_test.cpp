// HAZEL's stage flow on small scripts of its own in the program data's
// room, run in slot 0 by the logic pass: the section ends and spawns, the
// boss section with its path and its fall, the demo's wait and its end, the
// stage end with the bonus and the stage's number, the rank rows; and the
// routine numbers of the program data outside their parts reported once
// and passed over.
#include <gtest/gtest.h>

#include <vector>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/data/routine_addresses.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/objects.h"
#include "titles/hazel/play/scoring.h"
#include "titles/hazel/play/stage_flow.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using namespace hazel_layout;
using hazeltest::InGame;
using hazeltest::Passes;

constexpr uint16_t kScript = 0x0800;  // free room of the program data
constexpr uint16_t kMode = 0xE080, kWait = 0xE086;
// Part A's row numbers (the script is written as linking leaves it).
constexpr uint8_t kEndTask = 35, kRank0 = 41;

// A script from `at`: a header {task, end, set-up}, then the bytes given.
void Script(std::vector<uint8_t> bytes, uint8_t task = kEndTask) {
  std::vector<uint8_t> b = {task, 0, kEndTask, 0, kRank0, 0};
  b.insert(b.end(), bytes.begin(), bytes.end());
  hazel_work.CopyIn(kScript, b.data(), uint32_t(b.size()));
}

void Template(std::vector<uint8_t>& b, uint16_t t) {
  b.push_back(uint8_t(t));
  b.push_back(uint8_t(t >> 8));
}

// The logic pass in slot 0 from a stage start at the script: `frames`
// frames.
void Start(uint8_t game = 128) {
  hazel_work.Write8(hazel_addr::kGameRunning, game);
  hazel_work.Write16(0xE084, kScript);
  hazel_work.Write8(0xE004, 240);
  hazel_play_state.stage_marker = 0x1234;
  hazel_task_create(kStageSlot, hazel_stage_sequencer, 0);
}

int StageObjects() {
  int n = 0;
  for (uint16_t r = kStageObjects; r < kStageObjects + 16 * 32; r = uint16_t(r + 32)) n += Field(r, hazel_obj::kState) == kLive;
  return n;
}

uint16_t Pointer() { return hazel_work.Read16(0xE084); }

TEST(HazelFlow, ASectionEndBeforeLapSevenIsPassedOverAndASpawnWithoutARecordIsUsedUp) {
  InGame([] {
    const uint16_t saucer = hazel_layout::StageTemplate(hazel_layout::StageObject::kSaucer);
    std::vector<uint8_t> s = {64, 0, 0, 251, 5, 100, 6};
    Template(s, saucer);
    s.insert(s.end(), {120, 8});
    Template(s, saucer);
    s.insert(s.end(), {251, 9});
    Script(s);
    Start();
    Passes(1);
    ASSERT_EQ(hazel_work.Read8(kMode), 128);
    EXPECT_EQ(hazel_work.Read16(kWait), 768) << "a game waits 768 frames";
    hazel_work.Write16(kWait, 1);
    Passes(5);  // the header read with position 1, then positions 2-5
    EXPECT_EQ(hazel_work.Read8(kMode), 64);
    EXPECT_EQ(Pointer(), kScript + 6 + 3 + 2) << "position 5: the section end passed over";
    Passes(1);
    EXPECT_EQ(StageObjects(), 1) << "the section goes on: position 6's spawn";
    EXPECT_EQ(Field(kStageObjects, hazel_obj::kKind), 100);
    // Every stage object busy: position 8's spawn is used up, nothing is
    // placed or counted.
    for (uint16_t r = kStageObjects; r < kStageObjects + 16 * 32; r = uint16_t(r + 32)) SetField(r, hazel_obj::kState, kLive);
    const uint8_t counted = hazel_work.Read8(uint16_t(0xE400 + 101));
    Passes(2);
    EXPECT_EQ(Pointer(), kScript + 6 + 3 + 2 + 8);
    EXPECT_EQ(hazel_work.Read8(uint16_t(0xE400 + 101)), counted);
  });
}

TEST(HazelFlow, AResumedCounterAboveFifteenPlaysTheStagesEightToSixteenAgain) {
  struct Case {
    uint32_t counter;
    int script;
  };
  for (const Case& c : {Case{0, 0}, Case{15, 15}, Case{16, 7}, Case{24, 15}, Case{25, 7}, Case{33, 15}}) {
    EXPECT_EQ(hazel_resume_script(c.counter), hazel_program::kStageScripts[c.script]) << c.counter;
  }
}

TEST(HazelFlow, TheRankRowsLevelsTakeHalfAgainWithTwoPlayers) {
  struct Case {
    int n;
    uint8_t players, rank;
  };
  const Case cases[] = {{0, 1, 0}, {10, 1, 12}, {10, 2, 16}, {4, 2, 6}, {9, 2, 15}, {12, 1, 16}, {12, 2, 16}};
  for (const Case& c : cases) {
    InGame([&] {
      hazel_work.Write8(kPlayers, c.players);
      ASSERT_TRUE(hazel_call_routine(0, uint16_t(41 + c.n)));
      EXPECT_EQ(hazel_work.Read8(kBulletLimit), c.rank) << c.n << "/" << int(c.players);
      EXPECT_EQ(hazel_work.Read8(kRankValue), c.rank) << c.n << "/" << int(c.players);
    });
  }
}

TEST(HazelFlow, TheDemoWaitsTwoHundredAndFiftySixFramesAndStartEndsIt) {
  InGame([] {
    std::vector<uint8_t> s = {64, 0, 0};
    Script(s);
    Start(0);
    Passes(1);
    EXPECT_EQ(hazel_work.Read16(kWait), 256);
    Passes(255);
    EXPECT_EQ(hazel_work.Read8(kMode), 128);
    Passes(1);
    EXPECT_EQ(hazel_work.Read8(kMode), 64);
    Passes(1, [](int32_t) { hazel_input.players[0].plain_pressed = 0x0800; });
    EXPECT_EQ(hazel_front.demo_end, 1);
    Passes(30);
    EXPECT_TRUE(hazel_tasks.slots[kStageSlot].entry == hazel_logo_task);
  });
}

// A boss section of type 0 over the boss table's path; one part (kind 166)
// placed at position 1, the approach at 3, then the next stage's header.
void BossScript() {
  std::vector<uint8_t> s = {32, 0, 100, 1};
  Template(s, hazel_layout::StageTemplate(hazel_layout::StageObject::kPart1));
  s.insert(s.end(), {250, 120});
  s.insert(s.end(), {kEndTask, 0, kEndTask, 0, kRank0, 0, 64, 0, 0});
  Script(s);
}

TEST(HazelFlow, ABossSectionFollowsItsPathAndFallsWithItsPartsInAFlash) {
  InGame([] {
    BossScript();
    Start();
    Passes(1);
    hazel_work.Write16(kWait, 1);
    Passes(120);
    EXPECT_EQ(hazel_work.Read8(kMode), 32);
    EXPECT_EQ(hazel_work.Read8(0xE090), 165) << "the approach";
    EXPECT_EQ(hazel_work.Read8(0xE096), 200 - 1);
    EXPECT_EQ(hazel_work.Read8(0xE4A7), 1) << "the part's wave counter";
    // The pause runs out on odd phases, then the path's first entry moves
    // the second scroll value.
    Passes(2 * 200);
    const uint16_t path = hazel_work.Read16(uint16_t(kBossTable + 4));
    EXPECT_EQ(hazel_work.Read8(0xE094), hazel_work.Read8(path));
    const uint16_t second = hazel_work.Read16(hazel_addr::kSecondScroll);
    Passes(8);
    EXPECT_NE(hazel_work.Read16(hazel_addr::kSecondScroll), second);
    // The part destroyed: the fall, the flash of 40 steps, the next stage.
    hazel_work.Write8(0xE4A7, 0);
    for (int f = 0; f < 2 && hazel_work.Read8(0xE097) == 0; ++f) Passes(1);
    EXPECT_EQ(hazel_work.Read8(0xE097), 40);
    EXPECT_EQ(hazel_work.Read8(0xE08C), 40) << "the clear bonus is due";
    std::vector<uint8_t> flash;
    for (int f = 0; f < 6; ++f) {
      Passes(1);
      flash.push_back(hazel_work.Read8(hazel_addr::kLatch4Shadow) & 0x20);
    }
    EXPECT_NE(flash, std::vector<uint8_t>(6, flash[0])) << "the flash";
    Passes(80);
    EXPECT_EQ(hazel_work.Read8(0xE090), 0);
    EXPECT_EQ(hazel_work.Read8(kMode), 128);
    EXPECT_GT(hazel_work.Read16(kWait), 1200) << "the next section waits for the bonus";
  });
}

TEST(HazelFlow, ABossWithPartsLeftEndsAtItsPathsEnd) {
  InGame([] {
    BossScript();
    Start();
    Passes(1);
    hazel_work.Write16(kWait, 1);
    Passes(120);
    ASSERT_EQ(hazel_work.Read8(0xE090), 165);
    int frames = 0;
    while (hazel_work.Read8(0xE090) != 0 && frames < 20000) {
      Passes(1);
      ++frames;
    }
    EXPECT_LT(frames, 20000);
    EXPECT_EQ(hazel_work.Read8(0xE097), 0) << "no fall";
    EXPECT_EQ(hazel_work.Read8(0xE08C), 0) << "no bonus";
    EXPECT_EQ(hazel_work.Read16(hazel_addr::kScrollPosition), 0);
    // The path took the part off at the side.
    EXPECT_EQ(StageObjects(), 0);
  });
}

TEST(HazelFlow, TheStageEndPaysTheBonusAndShowsTheNextStagesNumber) {
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    SetField(kPlayer1, kActive, kInPlay);
    SetField(kPlayer1, kLives, 2);
    hazel_work.Write8(0xE08C, 40);
    hazel_work.Write8(0xE088, 0);
    hazel_work.Fill(hazel_addr::kStageCounter, 8, 0);
    hazel_work.Write8(hazel_addr::kStageCounter + 7, 1);
    hazel_work.Write16(0xE038, kEndTask);
    hazel_task_create(kTitleSlot, hazel_stage_end, 0);
    // The clear message (four times), the bonus, the number.
    Passes(30 + 4 * 36 + 2);
    const uint16_t record = uint16_t(hazel_program::kStageClearTable);
    const uint16_t bonus = hazel_work.Read16(uint16_t(record + 6));
    std::vector<uint8_t> score(hazel_work.bytes + hazel_addr::kScore1, hazel_work.bytes + hazel_addr::kScore1 + 8);
    EXPECT_EQ(score, std::vector<uint8_t>(hazel_work.bytes + bonus, hazel_work.bytes + bonus + 8));
    Passes(120 + 60 + 2);
    EXPECT_EQ(hazel_work.Read8(0xE08C), 0);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kStageCounter + 7), 2);
    EXPECT_EQ(hazel_work.Read8(0xD250), 2) << "the number's first digit";
    EXPECT_EQ(hazel_work.Read8(0xD270), 0x24);
    Passes(240);
    EXPECT_EQ(hazel_work.Read8(0xD250), 0x24) << "the box cleared";
  });
}

TEST(HazelFlow, RoutineNumbersOutsideTheirPartsAreReportedAndPassedOver) {
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"a header's task", [] { Script({64, 0, 0}, 200); }},
      {"a call entry", [] { Script({64, 0, 0, 252, 1, 99, 1}); }},
      {"a task entry", [] { Script({64, 0, 0, 254, 1, 87, 0}); }},
  };
  for (const Case& c : cases) {
    InGame([&] {
      c.make();
      const uint32_t before = hazel_refused_routine_calls();
      Start();
      Passes(1);
      hazel_work.Write16(kWait, 1);
      Passes(3);
      EXPECT_EQ(hazel_refused_routine_calls(), before + 1) << c.what;
      EXPECT_EQ(hazel_work.Read8(kMode), 64) << c.what << ": the flow goes on";
    });
  }
  // The stage end's index (0xE038), in the demo's stage end.
  InGame([] {
    const uint32_t before = hazel_refused_routine_calls();
    hazel_work.Write16(0xE038, 120);
    hazel_task_create(kTitleSlot, hazel_stage_end, 0);
    Passes(2);
    EXPECT_EQ(hazel_refused_routine_calls(), before + 1);
  });
  // A motion script's routine entry past part B's rows.
  InGame([] {
    const uint32_t before = hazel_refused_routine_calls();
    hazel_work.CopyIn(0x0900, std::vector<uint8_t>{60, 0, 0, 0, 0, 33, 2, 0, 0, 9}.data(), 10);
    const uint16_t r = 0xF400;
    hazel_work.Fill(r, 32, 0);
    SetField(r, hazel_obj::kX, 100);
    SetField(r, hazel_obj::kY, 100);
    SetField(r, hazel_obj::kState, kLive);
    SetField(r, hazel_obj::kCountdown, 1);
    SetField16(r, kMotion, 0x0900 - 5);
    hazel_reg_ix = r;
    hazel_object_update();
    EXPECT_EQ(hazel_refused_routine_calls(), before + 1);
    EXPECT_EQ(Field(r, hazel_obj::kCode), 33) << "the next entry read";
  });
}

}  // namespace
