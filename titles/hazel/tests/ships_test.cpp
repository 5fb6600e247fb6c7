// HAZEL's ships on the machine a game start leaves: the fire latch and the
// three shots, the moves of the control bits with the top's extra pixel, the
// push of two ships that overlap, the bomb stock's cap, the items by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/ships.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using namespace hazel_layout;
using hazeltest::InGame;

constexpr uint16_t kShots1 = 0xF100;
constexpr uint8_t kFire = 0x10, kRight = 0x01, kLeft = 0x02, kDown = 0x04, kUp = 0x08;

void Ship(uint16_t ship, uint8_t x, uint8_t y) {
  SetField(ship, hazel_obj::kX, x);
  SetField(ship, hazel_obj::kY, y);
  SetField(ship, kActive, kInPlay);
  SetField(ship, kShotLevel, 6);
  SetField(ship, kPose, 4);
}

// One frame of player 1's fire with `controls`.
void Fire(uint8_t controls) {
  hazel_reg_ix = kShots1;
  hazel_reg_iy = kPlayer1;
  hazel_reg_a = controls;
  hazel_player_fire();
}

int Flying() {
  int n = 0;
  for (uint16_t k = 0; k < 3; ++k) n += Field(uint16_t(kShots1 + 32 * k), hazel_obj::kState) == kLive;
  return n;
}

TEST(HazelShips, AHeldFireFiresOnceAndWithThreeShotsBusyAPressLeavesTheLatchClear) {
  InGame([] {
    Ship(kPlayer1, 100, 48);
    Fire(kFire);
    EXPECT_EQ(Flying(), 1);
    EXPECT_EQ(Field(kPlayer1, 14), 48) << "the latch: the ship's y";
    for (int f = 0; f < 5; ++f) Fire(kFire);
    EXPECT_EQ(Flying(), 1) << "held: no second shot";
    Fire(0);
    EXPECT_EQ(Field(kPlayer1, 14), 0);
    Fire(kFire);
    Fire(0);
    Fire(kFire);
    EXPECT_EQ(Flying(), 3);
    // All three busy: a press fires nothing and the latch stays clear, so
    // the held button fires once a record is free.
    Fire(0);
    Fire(kFire);
    EXPECT_EQ(Field(kPlayer1, 14), 0);
    SetField(kShots1, hazel_obj::kState, kFree);
    Fire(kFire);
    EXPECT_EQ(Flying(), 3);
    EXPECT_EQ(Field(kPlayer1, 14), 48);
  });
}

TEST(HazelShips, TheControlBitsMoveAndTheTopAddsAPixelOfXToADiagonal) {
  struct Case {
    uint8_t controls;
    uint8_t x, y;
    int dx, dy;
  };
  const Case cases[] = {
      {kRight, 100, 100, 2, 0},       {kLeft, 100, 100, -2, 0},
      {kRight | kLeft, 100, 100, 0, 0},  // both: nothing
      {kDown, 100, 100, 0, -1},       {kUp, 100, 100, 0, 1},
      {kRight | kDown, 100, 100, 1, -1}, {kLeft | kUp, 100, 100, -1, 1},
      {kRight | kDown, 100, 8, 2, 0},  // at y 8, -y: raised back, a pixel more of x
      {kLeft | kDown, 100, 8, -2, 0},  {kDown, 100, 8, 0, 0},
      {kRight, 216, 100, 0, 0},        // the playfield's edges
      {kUp, 100, 224, 0, 0},
  };
  for (const Case& c : cases) {
    InGame([&] {
      Ship(kPlayer1, c.x, c.y);
      hazel_reg_ix = kPlayer1;
      hazel_reg_a = c.controls;
      hazel_player_direction();
      EXPECT_EQ(Field(kPlayer1, hazel_obj::kX), c.x + c.dx) << int(c.controls) << " at " << int(c.x) << "," << int(c.y);
      EXPECT_EQ(Field(kPlayer1, hazel_obj::kY), c.y + c.dy) << int(c.controls) << " at " << int(c.x) << "," << int(c.y);
      EXPECT_EQ(Field(uint16_t(kPlayer1 + 32), hazel_obj::kX), c.x + c.dx + 16);
    });
  }
  // +x and -x together leave the pose's target as E holds it.
  InGame([] {
    Ship(kPlayer1, 100, 100);
    hazel_work.Write8(0xE003, 0);
    SetField(kPlayer1, kPose, 4);
    hazel_reg_de = 6;
    hazel_reg_ix = kPlayer1;
    hazel_reg_a = kRight | kLeft;
    hazel_player_direction();
    EXPECT_EQ(Field(kPlayer1, kPose), 5);
  });
}

TEST(HazelShips, OverlappingShipsArePushedApartOnlyWithPlayerOneOnTheLeft) {
  struct Case {
    uint8_t x1, x2;
    int dx1, dx2;
  };
  for (const Case& c : {Case{100, 106, -4, 4}, Case{106, 100, 0, 0}}) {
    InGame([&] {
      hazel_work.Write8(hazel_addr::kGameRunning, 128);
      Ship(kPlayer1, c.x1, 60);
      Ship(kPlayer2, c.x2, 60);
      // A frame of the pass from the players' step to the walk's wait.
      hazel_work.Write8(0xE004, 240);
      // Apart by 18 the push ends.
      for (int f = 1; f <= 3; ++f) {
        const int pushed = f < 3 ? f : 2;
        hazel_task_create(kStageSlot, hazel_player_step, 0);
        hazeltest::Passes(1);
        hazel_task_kill(kStageSlot);
        EXPECT_EQ(Field(kPlayer1, hazel_obj::kX), c.x1 + pushed * c.dx1) << int(c.x1) << " frame " << f;
        EXPECT_EQ(Field(kPlayer2, hazel_obj::kX), c.x2 + pushed * c.dx2) << int(c.x1) << " frame " << f;
      }
    });
  }
}

void Unlock(int kind, uint8_t on) {
  CreateTitleSettings();
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[kind == 7 ? 41 : kind == 1 ? 40 : 39] = on;
}

// The ship at 100, 60 touches the item of `item` and `kind` there.
void Touch(uint8_t item, uint8_t kind) {
  Ship(kPlayer1, 92, 60);
  const uint16_t r = 0xF400;
  hazel_work.Fill(r, 32, 0);
  SetField(r, hazel_obj::kX, 100);
  SetField(r, hazel_obj::kY, 60);
  SetField(r, hazel_obj::kState, kLive);
  SetField(r, hazel_obj::kItem, item);
  SetField(r, hazel_obj::kKind, kind);
  hazel_reg_ix = r;
  hazel_reg_iy = kPlayer1;
  hazel_player_contact();
}

std::vector<uint8_t> Queued() {
  std::vector<uint8_t> q;
  for (uint16_t a = hazel_addr::kSoundQueue; a < hazel_addr::kSoundQueue + 8; ++a) {
    if (hazel_work.Read8(a) != 0xFF) q.push_back(hazel_work.Read8(a));
  }
  return q;
}

TEST(HazelShips, ItemsByKindAndABombStockThatNeverPassesTen) {
  struct Case {
    const char* what;
    uint8_t item, kind;
    int unlock;
    uint8_t level, top, lives, bombs;
    std::vector<uint8_t> sounds;
  };
  const Case cases[] = {
      {"weapon 0", kItemWeapon, 0, -1, 6, 0, 2, 3, {38}},
      {"weapon 2", kItemWeapon, 2, -1, 7, 0, 2, 3, {39}},
      {"weapon 4", kItemWeapon, 4, -1, 8, 0, 2, 3, {40}},
      {"weapon 6", kItemWeapon, 6, -1, 8, 200, 2, 3, {41}},
      {"weapon 0, unlock 1", kItemWeapon, 0, 1, 8, 0, 2, 3, {38}},
      {"a life", kItemLife, 20, -1, 6, 0, 3, 3, {2}},
      {"a bomb", kItemBomb, kBombItemKind, -1, 6, 0, 2, 4, {16}},
      {"a bomb, unlock 7", kItemBomb, kBombItemKind, 7, 6, 0, 2, 10, {16}},
      {"a gem", kItemBomb + 1, 110, -1, 6, 0, 2, 3, {16}},
  };
  for (const Case& c : cases) {
    InGame([&] {
      if (c.unlock >= 0) Unlock(c.unlock, 1);
      hazel_work.Write8(hazel_addr::kGameRunning, 128);
      SetField(kPlayer1, kLives, 2);
      hazel_work.Write8(kBombStock, 3);
      Touch(c.item, c.kind);
      EXPECT_EQ(Field(kPlayer1, kShotLevel), c.level) << c.what;
      EXPECT_EQ(Field(kPlayer1, kWeaponTimer), c.top) << c.what;
      EXPECT_EQ(Field(kPlayer1, kLives), c.lives) << c.what;
      EXPECT_EQ(hazel_work.Read8(kBombStock), c.bombs) << c.what;
      EXPECT_EQ(Queued(), c.sounds) << c.what;
      // The item is taken: its sparkle.
      EXPECT_EQ(Field(0xF400, hazel_obj::kState), kDying) << c.what;
      if (c.unlock >= 0) Unlock(c.unlock, 0);
    });
  }
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    hazel_work.Write8(kBombStock, 9);
    for (int i = 0; i < 3; ++i) Touch(kItemBomb, kBombItemKind);
    EXPECT_EQ(hazel_work.Read8(kBombStock), 10);
  });
}

TEST(HazelShips, AnEnemyTouchedExplodesTheShipUnlessTheFlagHoldsIt) {
  for (int invincible : {0, 1}) {
    InGame([&] {
      hazel_front.invincible = int16_t(invincible);
      Touch(0, 100);
      EXPECT_EQ(Field(kPlayer1, kActive), invincible != 0 ? kInPlay : 0xC0);
      // The enemy is destroyed either way.
      EXPECT_EQ(Field(0xF400, hazel_obj::kState), kDying);
      EXPECT_EQ(Field16(kPlayer1, kAnimScript), invincible != 0 ? 0 : kShipBlast);
    });
  }
}

}  // namespace
