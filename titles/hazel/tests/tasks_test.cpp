// HAZEL's play tasks on the machine a game start leaves: the waves' limits
// on the spawns their spawners made, the stage start's bomb stock, the coin
// task's credits, the game start, and the player-loss task with its
// countdown, its texts, a continue and the game's end.
#include <gtest/gtest.h>

#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/play/objects.h"
#include "titles/hazel/play/stage_flow.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/play/waves.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using hazeltest::InGame;
using hazeltest::Passes;

void Unlock7(uint8_t on) {
  CreateTitleSettings();
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[41] = on;
}

// The spawns of a kind so far: its wave counter (members not destroyed).
int32_t Spawned(uint8_t kind) { return hazel_work.Read8(uint16_t(0xE400 + kind + 1)); }

std::vector<uint8_t> QueuedSounds() {
  std::vector<uint8_t> q;
  for (uint16_t a = hazel_addr::kSoundQueue; a < hazel_addr::kSoundQueue + 8; ++a) {
    if (hazel_work.Read8(a) != 0xFF) q.push_back(hazel_work.Read8(a));
  }
  return q;
}

TEST(HazelTasks, AWavesLimitsCountThePlayersAndEndAtTheirSpawns) {
  struct Case {
    int32_t row, players;
    int32_t kind1, kind2, kind3, formations;
  };
  const Case cases[] = {
      {8, 1, 0, 2, 0, 0},   // 0x0200
      {8, 2, 0, 3, 0, 0},   // a limit of 2 becomes 3, a limit of 0 stays
      {2, 2, 3, 0, 0, 0},   // 0x2000
      {16, 2, 0, 0, 5, 0},  // 0x0040
      {20, 2, 0, 7, 0, 1},  // 0x060E: the formation first
  };
  for (const Case& c : cases) {
    InGame([&] {
      hazel_work.Fill(kSpawnCycle, 1, 0);
      hazel_work.Write8(kPlayers, uint8_t(c.players));
      hazel_task_create(kTitleSlot, hazel_play_row(c.row), 0);
      Passes(400);
      // Kinds 64, 66 and 68 (the risers, hunters and drops); the opening
      // group's eight of kind 78.
      EXPECT_EQ(Spawned(64), c.kind1) << c.row << "/" << c.players;
      EXPECT_EQ(Spawned(66), c.kind2) << c.row << "/" << c.players;
      EXPECT_EQ(Spawned(68), c.kind3) << c.row << "/" << c.players;
      EXPECT_EQ(Spawned(78), 8 * c.formations) << c.row << "/" << c.players;
      // Each spawn steps the spawn cycle twice: the wave script's step and
      // the count's.
      EXPECT_EQ(hazel_work.Read8(kSpawnCycle), (2 * (c.kind1 + c.kind2 + c.kind3) + 8 * c.formations) % 16) << c.row;
    });
  }
}

TEST(HazelTasks, TheStageStartsBombStock) {
  struct Case {
    uint8_t players;
    uint8_t running;
    uint8_t unlock;
    uint8_t bombs;
  };
  for (const Case& c : {Case{1, 128, 0, 3}, Case{2, 128, 0, 6}, Case{1, 128, 1, 10}, Case{2, 0, 1, 6}}) {
    InGame([&] {
      Unlock7(c.unlock);
      hazel_work.Write8(kPlayers, c.players);
      hazel_work.Write8(hazel_addr::kGameRunning, c.running);
      hazel_task_create(kTitleSlot, hazel_stage_start_task, 0);
      Passes(1);
      EXPECT_EQ(hazel_work.Read8(kBombStock), c.bombs) << int(c.players) << int(c.unlock);
      // An icon a bomb on the bomb row.
      int32_t icons = 0;
      for (int32_t i = 0; i < 10; ++i) icons += hazel_work.Read8(hazel_work.Read16(uint16_t(hazel_program::kBombIconTable + 2 * i))) == 147;
      EXPECT_EQ(icons, c.bombs);
      Unlock7(0);
    });
  }
}

TEST(HazelTasks, TheCoinTaskCountsCreditsUpToNine) {
  InGame([] {
    hazel_task_create(kCoinSlot, hazel_coin_task, 0);
    Passes(2);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 1);
    EXPECT_EQ(QueuedSounds(), std::vector<uint8_t>{1});
    Passes(30);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 1);
    Passes(2);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 2);
    Passes(400);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 9);
  });
  InGame([] {
    // Nine credits: the coin is ignored, and no sound.
    hazel_work.Write8(kCredits + 2, 9);
    hazel_task_create(kCoinSlot, hazel_coin_task, 0);
    Passes(100);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 9);
    EXPECT_EQ(hazel_work.Read8(kCredits + 1), 0);
    EXPECT_TRUE(QueuedSounds().empty());
  });
  InGame([] {
    // Without the coin bit on the switch port, no credit.
    hazel_work.Write8(hazel_addr::kPort3, 0xFF);
    hazel_front.dip_flag = 0;
    hazel_task_create(kCoinSlot, hazel_coin_task, 0);
    Passes(100);
    EXPECT_EQ(hazel_work.Read8(kCredits + 2), 0);
  });
}

TEST(HazelTasks, AGameStartsWithTheStockTheExtendAndThePlayersSetUp) {
  InGame([] {
    hazel_live_options.ship_stock = 1;
    hazel_front.start_count = 1;
    hazel_task_create(kTitleSlot, hazel_game_start_task, 0);
    Passes(2);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kGameRunning), 128);
    EXPECT_EQ(hazel_work.Read8(kPlayers), 1);
    EXPECT_EQ(hazel_work.Read8(kStartingLives), 2);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kLives), 2);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kActive), kInPlay);
    EXPECT_EQ(hazel_work.Read8(kPlayer2 + kActive), 0);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kShotLevel), 6);
    // Port 3 reads 0xDF: the switches' low bits 0 pick the first list.
    for (uint16_t a : {0xE01A, 0xE01C, 0xE01E}) EXPECT_EQ(hazel_work.Read16(a), hazel_program::kExtendThresholds);
    EXPECT_EQ(hazel_front.start_count, 0);
    EXPECT_EQ(hazel_work.Read8(kBombStock), 3);
  });
}

TEST(HazelTasks, TheTitlesBlinkRunsOutIntoTheDemoAndStartEndsItAtTheLogo) {
  InGame([] {
    hazel_task_create(kTitleSlot, hazel_title_task, 0);
    Passes(18 * 32 - 40);
    EXPECT_TRUE(hazel_tasks.slots[kTitleSlot].entry == hazel_title_task);
    Passes(60);
    // The attract: the demo's logic pass (its frame waits in the object
    // walk), both ships in play, no game.
    EXPECT_TRUE(hazel_tasks.slots[kStageSlot].entry == hazel_objects_step);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kGameRunning), 0);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kActive), kInPlay);
    EXPECT_EQ(hazel_work.Read8(kPlayer2 + kActive), kInPlay);
    // START ends the demo: the game over, the ranking, the logo again.
    Passes(1, [](int32_t) { hazel_input.players[1].plain_pressed = 0x0800; });
    Passes(30);
    EXPECT_TRUE(hazel_tasks.slots[kStageSlot].entry == hazel_logo_task);
  });
}

// The machine of a one-player game whose ship is gone.
void ShipGone(uint8_t lives) {
  hazel_work.Write8(hazel_addr::kGameRunning, 128);
  hazel_work.Write8(kPlayers, 1);
  hazel_work.Write8(kStartingLives, 3);
  hazel_work.Write8(kPlayer1 + kLives, lives);
  hazel_work.Write8(kBombStock, 5);
  hazel_work.Fill(hazel_addr::kScore1, 8, 7);
}

std::vector<uint8_t> Countdown() { return hazeltest::Tiles(0xD000 + 32 * 8 + 14, 2); }

TEST(HazelTasks, TheLossOfTheLastShipCountsDownAndAContinueAtItsLastStepPlaysOn) {
  InGame([] {
    ShipGone(1);
    hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
    Passes(2);
    const uint16_t box = hazel_work.Read16(hazel_program::kContinueBox1);
    EXPECT_EQ(hazeltest::Tiles(box, 9), hazeltest::BoxCodes(hazel_program::kContinueBox1));
    EXPECT_EQ(Countdown(), (std::vector<uint8_t>{1, 0}));
    Passes(60);
    EXPECT_EQ(Countdown(), (std::vector<uint8_t>{36, 9}));
    Passes(60 * 9);
    EXPECT_EQ(Countdown(), (std::vector<uint8_t>{36, 0}));
    // START in the last step.
    Passes(50, [](int32_t f) {
      if (f == 49) hazel_input.players[0].plain_pressed = 0x0800;
    });
    Passes(1);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kLives), 4);
    EXPECT_EQ(hazel_work.Read8(kBombStock), 8);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kActive), kInPlay);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kTimer), 200);
    EXPECT_EQ(hazel_work.Read8(hazel_addr::kScore1 + 7), 0);
    EXPECT_EQ(hazeltest::Tiles(box, 9), std::vector<uint8_t>(9, 36));
    EXPECT_EQ(Countdown(), (std::vector<uint8_t>{36, 36}));
  });
  InGame([] {
    // A continue with 8 bombs in stock: past 9 the stock is 10.
    ShipGone(1);
    hazel_work.Write8(kBombStock, 8);
    hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
    Passes(10, [](int32_t f) {
      if (f == 5) hazel_input.players[0].plain_pressed = 0x0800;
    });
    EXPECT_EQ(hazel_work.Read8(kBombStock), 10);
  });
}

TEST(HazelTasks, ACountdownThatRunsOutShowsGameOverAndEndsTheGame) {
  InGame([] {
    ShipGone(1);
    // A score the ranking does not take: no name entry.
    hazel_work.Fill(hazel_addr::kScore1, 8, 0);
    hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
    hazel_task_create(kLossSlot2, hazel_player_loss_p2, 0);
    Passes(2 + 60 * 11);
    const uint16_t box = hazel_work.Read16(hazel_program::kGameOverBox1);
    EXPECT_EQ(hazeltest::Tiles(box, 9), hazeltest::BoxCodes(hazel_program::kGameOverBox1));
    EXPECT_EQ(QueuedSounds(), std::vector<uint8_t>{44});
    // The texts show 120 frames; then the game over: the loss tasks gone,
    // the ranking (no place for the score), then the title in slot 1.
    Passes(160);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kContinueFlag), 0) << "cleared by the game's end";
    EXPECT_EQ(hazel_tasks.slots[kLossSlot1].state, kHazelTaskFree);
    EXPECT_EQ(hazel_tasks.slots[kLossSlot2].state, kHazelTaskFree);
    EXPECT_TRUE(hazel_tasks.slots[kTitleSlot].entry == hazel_title_task);
  });
}

TEST(HazelTasks, AShipLostWithLivesLeftThrowsDebrisAndTakesALife) {
  InGame([] {
    ShipGone(3);
    hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
    Passes(2);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kLives), 2);
    EXPECT_EQ(hazel_work.Read8(kPlayer1 + kLossCountdown), 85);
    EXPECT_EQ(QueuedSounds(), std::vector<uint8_t>{3});
    EXPECT_TRUE(hazel_tasks.slots[10].entry == hazel_vibration_task);
    EXPECT_EQ(hazel_tasks.slots[10].argument, 8);
    // Seven debris from the player's explosion table, y 248.
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(hazel_work.Read8(uint16_t(0xF400 + 32 * i + 3)), 248) << i;
    EXPECT_EQ(hazel_work.Read8(0xF400 + 32 * 7 + 3), 0);
    // One reserve icon left on the bottom line.
    EXPECT_EQ(hazeltest::Tiles(0xD060, 2), (std::vector<uint8_t>{151, 36}));
  });
}

}  // namespace
