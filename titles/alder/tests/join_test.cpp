// ALDER's join machine at work-RAM level, a frame at a time as the player
// task steps both records: joining with a credit, the continue countdown's
// timeline and its START window, the fade a player alone waits for, the
// continue itself, the hold, the game over and the last player leaving, and
// waits whose stored routine names nothing.
#include "titles/alder/players/join_machine.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "shell/system/system_data.h"

#include "titles/alder/board/eeprom.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"

namespace {

constexpr uint32_t kPalette64 = 64 * 32;

class AlderJoin : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    alder_factory_rankings(Mem(cpu.a5 + kRankingTable));  // the tenth score is 100
    alder_join_natives = AlderJoinNatives{};
    alder_continue_words[0] = alder_continue_words[1] = 0;
    alder_join_request = 0;
    alder_join_pending = 0;
    alder_demo_flag = 0;
    alder_count_reset = 0;
    alder_eeprom_present = 0;
    wr8(cpu.a5 + kPlayer1 + kObjOwner, 0);
    wr8(cpu.a5 + kPlayer2 + kObjOwner, 1);
    // A two-player game in play; one credit.
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayer2, 14);
    wr8(cpu.a5 + kPlayersStarted, 3);
    wr16(cpu.a5 + kGameState, 3);
    wr8(cpu.a5 + kContinueAllowed, 1);
    wr8(cpu.a5 + kCredits, 1);
    wr16(WorkRamAddr(kWorkRamPalette) + kPalette64, 0xf000);
    alder_sound_write_offset = 0;
    seen_ = 0;
    // No game of the shell's (as after a coin start); tests may change it.
    system_data_ = CSystemData::Acquire();
    system_data_->play_state = CSystemData::kNoGame;
  }
  void TearDown() override {
    alder_join_natives = AlderJoinNatives{};
    alder_continue_words[0] = alder_continue_words[1] = 0;
    system_data_->play_state = CSystemData::kNoGame;
    CSystemData::Release();
  }
  static uint32_t Record(uint32_t player) { return cpu.a5 + (player ? kPlayer2 : kPlayer1); }
  static uint32_t State(uint32_t player) { return rd8(Record(player)); }
  static int32_t Digit(uint32_t player) { return sx8(rd8(Record(player) + kJoinDigit)); }
  static uint32_t Cell(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }
  // The player code hands a record back: out of ships, its wait cleared.
  static void LastShipLost(uint32_t player) {
    wr8(Record(player), 4);
    wr16(Record(player) + kJoinWait, 0);
  }
  // START of a player newly pressed this frame (or nothing).
  static void Start(int player) {
    wr8(cpu.a5 + 0x01e2, 0);
    wr8(cpu.a5 + kSystemInput, player < 0 ? 0 : 0x10 << player);
  }
  // One frame of the player task.
  static void Frame() {
    for (uint32_t player : {0u, 1u}) {
      cpu.a6 = Record(player);
      alder_join_step();
    }
    wr8(cpu.a5 + kFrameByte, rd8(cpu.a5 + kFrameByte) + 1);
  }
  static int FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  std::vector<uint32_t> Sounds() {
    std::vector<uint32_t> v;
    for (; seen_ != alder_sound_write_offset; seen_ = (seen_ + 16) & 0xff0)
      v.push_back(aldertest::Queued(seen_ / 16).command & 0xffff);
    return v;
  }

 private:
  uint16_t seen_ = 0;

 protected:
  CSystemData* system_data_ = nullptr;
};

// The countdown beside the other player's play: digit 9 the frame after
// the record arrives, "CONTINUE?" and the digit in the player's panel, a
// digit each 100 frames, over 1000 frames after digit 9; a score below the
// tenth ranking score goes to the game over, then the player leaves.
TEST_F(AlderJoin, TheCountdownTimeline) {
  LastShipLost(1);
  Frame();
  EXPECT_EQ(Digit(1), 10);
  Frame();
  EXPECT_EQ(Digit(1), 9);
  EXPECT_EQ(Cell(34, 2), 0x82u);  // "C" of "CONTINUE?" (8 x 16 characters)
  EXPECT_EQ(Cell(44, 2), 0x380u + 40);
  EXPECT_EQ(Cell(45, 3), 0x380u + 40 + 17);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 3u);  // the other player plays on
  std::vector<int> changes;  // frames (from digit 9) at which the digit changed
  int last = 9;
  for (int f = 1; f <= 1000 && State(1) == 4; ++f) {
    Frame();
    if (Digit(1) != last) changes.push_back(f), last = Digit(1);
  }
  EXPECT_EQ(changes, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(State(1), 6u);  // score 0: no ranking
  EXPECT_EQ(Cell(34, 2), 0x20u);
  EXPECT_EQ(Cell(36, 2), 0x86u);  // "G" of " GAMEOVER    " from column 35
  EXPECT_EQ(alder_join_pending, 1u);
  EXPECT_EQ(rd8(Record(1) + kPlWeapon), 1u);
  wr32(Record(1) + kScoreField, 0x1234);
  EXPECT_EQ(FramesUntil([] { return State(1) != 6; }, 200), 90);
  EXPECT_EQ(rd32(Record(1) + kScoreField), 0u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayersStarted), 1u);
  // The other player still plays, so the record waits for a credit; with
  // the one there it waits for its start button.
  EXPECT_EQ(State(1), 2u);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 3u);
}

// A score that reaches the tenth ranking score (equal counts) goes to the
// ranking's name entry instead.
TEST_F(AlderJoin, AQualifyingScoreEntersTheRanking) {
  for (const uint32_t score : {0x99u, 0x100u}) {
    SetUp();
    wr32(Record(0) + kScoreField, score);
    LastShipLost(0);
    ASSERT_GT(FramesUntil([] { return State(0) != 4; }, 1100), 0);
    EXPECT_EQ(State(0), score >= 0x100 ? 8u : 6u) << std::hex << score;
    // The entry's letters "AAA", or " GAMEOVER   " from column 1.
    if (score >= 0x100) {
      EXPECT_EQ(Cell(5, 2), 0x300u);
    } else {
      EXPECT_EQ(Cell(2, 2), 0x86u);
    }
  }
}

// At digit 0 the first 10 frames take no START; the 11th does. The continue
// takes the credit, counts a continue in the score's last two digits and
// puts the record back in play.
TEST_F(AlderJoin, AtDigitZeroStartCountsAfterTenFrames) {
  wr32(Record(0) + kScoreField, 0x4599);
  LastShipLost(0);
  ASSERT_GT(FramesUntil([] { return Digit(0) == 0; }, 1000), 0);
  Sounds();
  int frames = 0;
  while (State(0) == 4 && frames < 100) {
    Start(0);
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 11);
  EXPECT_EQ(State(0), 14u);
  EXPECT_EQ(rd8(cpu.a5 + kCredits), 0u);
  EXPECT_EQ(rd32(Record(0) + kScoreField), 0x4500u);  // 99 continues wrap to 00
  EXPECT_EQ(alder_last_entry_player, 0x8708u);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 3u);
  EXPECT_EQ(Cell(0, 2), 0x20u);
  EXPECT_EQ(Cell(12, 2), 0x20u);
  const std::vector<uint32_t> sounds = Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 33u), sounds.end());
  // In play the machine stands still.
  const uint32_t wait = rd16(Record(0) + kJoinWait);
  Frame();
  EXPECT_EQ(rd16(Record(0) + kJoinWait), wait);
}

// Without a credit START is refused and the count goes on; a score of 0
// counts no continue.
TEST_F(AlderJoin, StartWithoutACreditLeavesTheCountGoing) {
  wr8(cpu.a5 + kCredits, 0);
  LastShipLost(0);
  Frame();
  Frame();
  Start(0);
  Frame();
  EXPECT_EQ(State(0), 4u);
  EXPECT_EQ(Digit(0), 9);
  wr8(cpu.a5 + kFreePlay, 1);
  Start(0);
  Frame();
  EXPECT_EQ(State(0), 14u);
  EXPECT_EQ(rd32(Record(0) + kScoreField), 0u);
}

// A player alone stops the game, which fades down first: the countdown
// begins only once palette 64 is below half brightness. The core's count
// of the stopped single-player game then leads, and nothing is drawn.
TEST_F(AlderJoin, APlayerAloneStopsTheGameOnlyAfterTheFade) {
  wr8(cpu.a5 + kPlayersStarted, 1);
  wr8(Record(1), 0);
  wr8(cpu.a5 + kCredits, 0);
  wr8(Record(0) + kJoinDigit, 0x55);
  LastShipLost(0);
  for (int f = 0; f < 20; ++f) Frame();
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 4u);
  EXPECT_EQ(Digit(0), 0x55);
  EXPECT_EQ(rd16(Record(0) + kJoinWait), 0u);
  wr16(WorkRamAddr(kWorkRamPalette) + kPalette64, 0x7000);
  Frame();
  EXPECT_EQ(Digit(0), 10);
  Frame();
  EXPECT_EQ(Digit(0), 9);
  EXPECT_EQ(Cell(2, 2), 0x20u);  // the stopped game shows the core's count instead
}

TEST_F(AlderJoin, TheStoppedSinglePlayerGameFollowsTheCoresCount) {
  system_data_->play_state = CSystemData::kSinglePlayer;
  wr8(cpu.a5 + kPlayersStarted, 1);
  wr8(Record(1), 0);
  wr8(cpu.a5 + kCredits, 0);
  wr16(WorkRamAddr(kWorkRamPalette) + kPalette64, 0x7000);
  wr8(cpu.a5 + kStoppedDigit, 7);
  LastShipLost(0);
  Frame();
  Frame();
  EXPECT_EQ(Digit(0), 7);
  EXPECT_EQ(Cell(2, 2), 0x20u);
  wr8(cpu.a5 + kStoppedDigit, 0xff);  // the core's count ran out
  Frame();
  EXPECT_EQ(Digit(0), -1);
  EXPECT_EQ(Cell(12, 2), 0x20u);
  EXPECT_EQ(State(0), 4u);
  // With a net-change request the panel shows the count; a digit below 0
  // has no character to draw.
  alder_continue_words[0] = 1;
  Frame();
  EXPECT_EQ(Cell(2, 2), 0x82u);
  EXPECT_EQ(Cell(12, 2), 0x20u);
}

// An enemy's hold stops the count while the other player plays.
TEST_F(AlderJoin, AHeldCountShowsPleaseWait) {
  LastShipLost(1);
  Frame();
  Frame();
  wr8(cpu.a5 + kHoldByte, 1);
  for (int f = 0; f < 300; ++f) Frame();
  EXPECT_EQ(Digit(1), 9);
  EXPECT_EQ(Cell(34, 2), 0x8fu);  // "P" of " PLEASE WAIT  " from column 33
  wr8(cpu.a5 + kHoldByte, 0);
  EXPECT_GT(FramesUntil([] { return Digit(1) == 8; }, 200), 90);
}

// Joining: without a credit the coin message blinks; with one the record
// waits for its start button, and START brings it into play.
TEST_F(AlderJoin, ASecondPlayerJoinsWithACredit) {
  wr8(Record(1), 0);
  wr8(cpu.a5 + kPlayersStarted, 1);
  wr8(cpu.a5 + kCredits, 0);
  Frame();
  EXPECT_EQ(State(1), 0u);
  wr8(cpu.a5 + kFrameByte, 0x10);
  for (int f = 0; f < 9; ++f) Frame();
  EXPECT_EQ(Cell(34, 2), 0x88u);  // "I" of " INSERT COIN  "
  wr8(cpu.a5 + kCredits, 1);
  EXPECT_GT(FramesUntil([] { return State(1) == 2; }, 10), 0);
  Sounds();
  Start(1);
  Frame();
  EXPECT_EQ(State(1), 14u);
  EXPECT_EQ(rd8(cpu.a5 + kCredits), 0u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayersStarted), 3u);
  EXPECT_EQ(alder_last_entry_player, 0x8cd8u);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{33}));
}

// The last player to leave ends the game, and goes on leaving every frame
// until a record comes back.
TEST_F(AlderJoin, TheLastPlayerLeavingEndsTheGame) {
  wr8(Record(1), 0);
  wr8(cpu.a5 + kPlayersStarted, 1);
  wr8(cpu.a5 + kCredits, 0);
  wr8(Record(0), 6);
  wr16(Record(0) + kJoinWait, 0);
  wr16(cpu.a5 + kGameState, 1);
  EXPECT_EQ(FramesUntil([] { return State(0) == 0; }, 100), 91);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 5u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayersStarted), 0u);
  const uint32_t resumes = rd16(Record(0) + kJoinResumes);
  Frame();
  EXPECT_EQ(rd16(Record(0) + kJoinResumes), resumes + 1);
  EXPECT_EQ(State(0), 0u);
}

// A wait's routine is kept as a token; one that names nothing is refused
// and the record's state routine runs again the next frame.
TEST_F(AlderJoin, AWaitWhoseRoutineNamesNothingIsRefused) {
  LastShipLost(1);
  Frame();
  Frame();
  const uint32_t faults = alder_reference_faults;
  wr16(Record(1) + kJoinRoutine, 0x1234);
  wr16(Record(1) + kJoinRoutine + 2, 0x5678);
  Frame();
  EXPECT_EQ(alder_reference_faults, faults + 1);
  EXPECT_EQ(Digit(1), 10);  // the state routine ran: the countdown starts again
  EXPECT_EQ(rd16(Record(1) + kJoinWait), 1u);
}

TEST_F(AlderJoin, TheCoreReadsTheNetChangeRequests) {
  struct Case {
    uint32_t first, second, flags;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 2}}) {
    alder_continue_words[0] = c.first;
    alder_continue_words[1] = c.second;
    alder_query_player_flags();
    EXPECT_EQ(cpu.d0, c.flags);
  }
  alder_join_natives.net_flag[0] = 1;
  alder_query_link_flags();
  EXPECT_EQ(cpu.d0, 1u);
  alder_continue_words[0] = alder_continue_words[1] = 0;
}

}  // namespace
