// HAZEL's spawners and motion steps on the machine a game start leaves: a
// spawner without a free record changes nothing, a group stops at its first
// missing record, a formation numbers the members it placed from 8 down,
// the large steps' one countdown, the turret's turn and its shot's limit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using namespace hazel_layout;
using hazeltest::InGame;

std::vector<uint8_t> Area(uint16_t from, uint32_t bytes) { return {hazel_work.bytes + from, hazel_work.bytes + from + bytes}; }

// The object area's records all busy but `free` of them (the last ones).
void Busy(int free) {
  for (int i = 0; i < 32; ++i) SetField(uint16_t(kSmallObjects + 32 * i), hazel_obj::kState, i < 32 - free ? kLive : kFree);
}

TEST(HazelSpawners, ASpawnerWithoutAFreeRecordChangesNothing) {
  struct Case {
    const char* what;
    void (*spawn)();
  };
  const Case cases[] = {
      {"drop A", hazel_spawn_drop_a},     {"drop B", hazel_spawn_drop_b}, {"riser", hazel_spawn_entering},
      {"hunter", hazel_spawn_hunter},     {"plain", hazel_spawn_plain},   {"large 64", [] { hazel_spawn_large(64); }},
      {"large 79", [] { hazel_spawn_large(79); }},
  };
  for (const Case& c : cases) {
    InGame([&] {
      Busy(0);
      // One record of each large slot busy: no large slot is free.
      const std::vector<uint8_t> objects = Area(kSmallObjects, 0x400), counters = Area(0xE400, 0x100);
      const std::vector<uint8_t> queue = Area(hazel_addr::kSoundQueue, 8), cycle = Area(kSpawnCycle, 1);
      hazel_reg_hl = 0x1234;
      c.spawn();
      EXPECT_EQ(Area(kSmallObjects, 0x400), objects) << c.what;
      EXPECT_EQ(Area(0xE400, 0x100), counters) << c.what;
      EXPECT_EQ(Area(hazel_addr::kSoundQueue, 8), queue) << c.what << ": no sound";
      EXPECT_EQ(Area(kSpawnCycle, 1), cycle) << c.what;
    });
  }
  // The large spawner's result: 0 without a slot.
  InGame([] {
    Busy(0);
    hazel_spawn_large(70);
    EXPECT_EQ(hazel_reg_hl, 0);
  });
}

TEST(HazelSpawners, AGroupStopsAtItsFirstMissingRecordAndAFormationNumbersFromEightDown) {
  for (int free : {8, 5, 0}) {
    InGame([&] {
      Busy(free);
      hazel_spawn_group_a();
      EXPECT_EQ(hazel_work.Read8(0xE460), free) << free << " free";
      EXPECT_EQ(hazel_work.Read8(0xE461), free) << free << " free";
      for (int i = 0; i < free; ++i) {
        EXPECT_EQ(Field(uint16_t(kSmallObjects + 32 * (32 - free + i)), hazel_obj::kKind), 96) << i;
      }
      // A second group waits for the first's wave word.
      if (free > 0) {
        Busy(free);
        hazel_spawn_group_a();
        EXPECT_EQ(hazel_work.Read8(0xE460), free);
      }
    });
  }
  for (int free : {8, 3}) {
    InGame([&] {
      Busy(free);
      hazel_formation_a_start();
      std::vector<int> numbers;
      for (int i = 0; i < 32; ++i) {
        const uint16_t r = uint16_t(kSmallObjects + 32 * i);
        if (Field(r, hazel_obj::kKind) == 88) numbers.push_back(Field(r, kFrameCount));
      }
      std::vector<int> want;
      for (int n = 8; n > 8 - free; --n) want.push_back(n);
      EXPECT_EQ(numbers, want) << free << " free";
    });
  }
}

TEST(HazelSpawners, TheTwelveLargeStepsCountOneCountdownAndLeaveTheirOwnAddresses) {
  InGame([] {
    hazel_work.Write8(kRankValue, 0);  // the timer idle
    for (int n = 0; n < 12; ++n) {
      const uint16_t r = kSmallObjects;
      SetField(r, kStepCountdown, 3);
      hazel_reg_ix = r;
      ASSERT_TRUE(hazel_call_routine(2, uint16_t(1 + n)));
      EXPECT_EQ(Field(r, kStepCountdown), 2) << n;
      EXPECT_EQ(hazel_reg_hl, 0xA1BE + 9 * n) << n;
    }
  });
}

TEST(HazelSpawners, ATurretTurnsAStepTowardsItsAimAndEightStepsOffTurnsDown) {
  struct Case {
    uint8_t now, aim, after;
  };
  // The aim point straight below the turret: direction 0.
  for (const Case& c : {Case{8, 0, 7}, Case{4, 0, 3}, Case{12, 0, 13}, Case{1, 0, 0}, Case{15, 0, 0}}) {
    InGame([&] {
      const uint16_t r = kSmallObjects;
      hazel_work.Fill(r, 32, 0);
      SetField(r, hazel_obj::kX, 100);
      SetField(r, hazel_obj::kY, 200);
      SetField(r, hazel_obj::kKind, 64);
      SetField(r, kDirection, c.now);
      SetField(r, kFrameCount, 100);
      hazel_work.Write8(0xE018, 100);
      hazel_work.Write8(0xE019, 20);
      hazel_reg_ix = r;
      hazel_turret_step();
      EXPECT_EQ(Field(r, kAim), c.aim);
      EXPECT_EQ(Field(r, kDirection), c.after) << int(c.now);
      EXPECT_EQ(hazel_reg_hl, hazel_work.Read16(uint16_t(kTurretFaces + 2 * c.after)));
    });
  }
}

TEST(HazelSpawners, ATurretFiresWhileThreeMoreBulletsStayWithinTheLimit) {
  struct Case {
    uint8_t count, limit;
    bool fires;
  };
  for (const Case& c : {Case{0, 3, true}, Case{3, 6, true}, Case{4, 6, false}, Case{0, 2, false}}) {
    InGame([&] {
      const uint16_t r = kSmallObjects;
      hazel_work.Fill(r, 32, 0);
      SetField(r, hazel_obj::kX, 100);
      SetField(r, hazel_obj::kY, 200);
      SetField(r, hazel_obj::kKind, 64);
      hazel_work.Write8(kBulletCount, c.count);
      hazel_work.Write8(kBulletLimit, c.limit);
      hazel_reg_ix = r;
      hazel_turret_fire();
      EXPECT_EQ(hazel_work.Read8(kBulletCount), c.count + (c.fires ? 3 : 0)) << int(c.count) << "/" << int(c.limit);
      EXPECT_EQ(Field(kBullets, hazel_obj::kState), c.fires ? kLive : kFree);
      if (c.fires) {
        // The three bullets fan out about the turret's direction.
        for (uint16_t k = 0; k < 3; ++k) {
          EXPECT_EQ(Field16(uint16_t(kBullets + 32 * k), kMotion), hazel_work.Read16(uint16_t(kBulletMotions + 2 * k)));
        }
      }
    });
  }
}

}  // namespace
