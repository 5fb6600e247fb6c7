// Bonus items, the item gauge, the stock display and the spawn schedule at
// work-RAM level.
#include <set>

#include "titles/alder/tests/players_fixture.h"
#include "titles/alder/text/text_layer.h"

namespace {

using playertest::Players;

std::string Cells(uint32_t column, uint32_t row, uint32_t n) {
  std::string s;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t at = TextCell(column + i, row);
    char b[16];
    std::snprintf(b, sizeof b, "%s%x:%u", i ? " " : "", rd16(at), rd16(at + 2));
    s += b;
  }
  return s;
}

class Items : public Players {
 protected:
  // A list-F item of a kind at (x, y), in state 2 unless said otherwise.
  uint32_t Item(uint32_t kind, uint32_t sub_kind, int32_t x, int32_t y, uint32_t motion = 0) {
    cpu.a6 = cpu.a5 + kPlayer1;
    wr16(cpu.a6 + kObjXInt, uint32_t(x));
    wr16(cpu.a6 + kObjYInt, uint32_t(y));
    if (kind == 3) {
      cpu.d0 = sub_kind;
      alder_drop_item();
    } else {
      alder_obj_alloc_f();
      wr8(cpu.a4, 0x81);
      wr8(cpu.a4 + kObjKind, kind);
      wr8(cpu.a4 + kObjSubKind, sub_kind);
      wr32(cpu.a4 + kObjState, 0);
      wr16(cpu.a4 + kObjXInt, uint32_t(x));
      wr16(cpu.a4 + kObjYInt, uint32_t(y));
    }
    wr8(cpu.a4 + 0x07, motion);
    return cpu.a4;
  }
  // What the pick-up test does for the first player.
  void Collect(uint32_t item) {
    wr16(item + kObjState, 4);
    wr8(item + kObjOwner, 0);
    wr16(item + 0x38, 0x8708);
    wr8(item + kObjActive, 2);
  }
  uint32_t ListA(uint32_t kind) {
    for (uint32_t i = 0; i < 48; ++i) {
      const uint32_t a = cpu.a5 + kListA.first_slot + i * kListA.slot_bytes;
      if (rd8(a) != 0 && rd8(a + kObjKind) == kind) return a;
    }
    return 0;
  }
};

// Gauge 19 and a 5-point item: 4 left over and one bonus object; the limit
// stays 20.
TEST_F(Items, TheGaugeFillsAndBringsABonus) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(ship + kPlWeapon, 3);
  alder_item_gauge[0] = 19;
  const uint32_t item = Item(3, 3, 250, 100);
  alder_list_f_update();
  Collect(item);
  alder_list_f_update();
  EXPECT_EQ(alder_item_gauge[0], 4);
  EXPECT_EQ(alder_item_gauge[2], 4);
  EXPECT_EQ(alder_item_gauge[4], 20);
  const uint32_t bonus = ListA(40);
  ASSERT_NE(bonus, 0u);
  EXPECT_EQ(rd8(bonus), 0x81);
  EXPECT_EQ(rd16(bonus + kObjXInt), 448);
  EXPECT_EQ(rd16(bonus + kObjYInt), 128);
  EXPECT_EQ(rd8(bonus + kObjSubKind), 3);
  EXPECT_EQ(rd32(ship + 0x1e8), 0x500u);
  // The gauge: " 4" and "20", two cells tall; a leading zero is blank.
  EXPECT_EQ(Cells(24, 27, 5), "c68:1 c4:1 af:1 c2:1 c0:1");
  EXPECT_EQ(Cells(24, 28, 5), "c78:1 d4:1 bf:1 d2:1 d0:1");
  // It flashes for 8 frames, then the item is gone.
  for (int f = 0; f < 8; ++f) alder_list_f_update();
  EXPECT_EQ(rd8(item + kObjState), 6);
  alder_list_f_update();
  EXPECT_EQ(rd8(item), 0);
}

TEST_F(Items, AWeaponCapsuleAtLevelFiveStillTakesItsWeapon) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(ship + kRecPod + 0x50, 5);
  const uint32_t capsule = Item(2, 4, 250, 100);
  alder_list_f_update();
  Collect(capsule);
  Sounds();
  alder_list_f_update();
  EXPECT_EQ(rd8(ship + kRecPod + 0x50), 5);
  EXPECT_EQ(rd8(ship + kPlWeapon), 4);
  EXPECT_EQ(rd8(ship + kPlWeaponTaken), 0);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{36, 256, 259}));  // pick-up, the old weapon's, the new one's
  // Below 5 the level rises with its sound.
  wr8(ship + kRecPod + 0x50, 2);
  const uint32_t second = Item(2, 4, 250, 100);
  alder_list_f_update();
  Collect(second);
  alder_list_f_update();
  EXPECT_EQ(rd8(ship + kRecPod + 0x50), 3);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{36, 266}));
}

// A scattering item flies on after its scatter frames until it comes down
// to y 48; below 224 it settles at once.
TEST_F(Items, ScatterFlightsEnd) {
  struct Case {
    int32_t y;
    uint16_t rise;
    int frames_max, frames_min;
  } const cases[] = {{230, 768, 2, 1}, {100, 1216, 200, 31}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t item = Item(3, 0, 250, c.y, 2);
    alder_list_f_update();  // start
    alder_list_f_update();  // the flight's set-up
    wr16(item + 0x28, c.rise);
    int frames = 0;
    while (rd8(item + 0x07) == 2 && frames < 400) {
      alder_list_f_update();
      ++frames;
    }
    EXPECT_LE(frames, c.frames_max) << c.y;
    EXPECT_GE(frames, c.frames_min) << c.y;
    if (c.y < 224) {
      EXPECT_GE(sx16(rd16(item + kObjYInt)), 48);
    }
  }
}

// A scattering item drifts away from the nearer side, by 0, 1 or 2 a frame
// as the random number and the frame counter choose; on either half every
// one of the three steps comes up.
TEST_F(Items, ScatteredItemsDriftAwayFromTheNearerSide) {
  for (const int32_t x : {100, 300}) {
    std::set<int> steps;
    for (uint32_t k = 0; k < 16; ++k) {
      SetUp();
      wr8(cpu.a5 + kFrameCounter, k);
      const uint32_t item = Item(3, 0, x, 100, 2);
      alder_list_f_update();  // start
      alder_list_f_update();  // the flight's set-up
      steps.insert(int16_t(rd16(item + 0x2e)));
    }
    EXPECT_EQ(steps, (x < 256 ? std::set<int>{0, 1, 2} : std::set<int>{-2, -1, 0})) << x;
  }
}

TEST_F(Items, ThePurgeRemovesEveryItem) {
  for (int i = 0; i < 5; ++i) Item(3, uint32_t(i), 200 + 10 * i, 100);
  alder_list_f_update();
  wr8(cpu.a5 + kListPurge, 1);
  alder_list_f_update();
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(rd8(cpu.a5 + kListF.first_slot + i * kListF.slot_bytes), 0);
  EXPECT_EQ(rd8(cpu.a5 + kListF.free_count), 16);
}

TEST_F(Items, StockDisplay) {
  struct Case {
    uint32_t stock;
    std::string top, count;
  } const cases[] = {
      {4, "4c8:21 4c9:21 4c8:21 4c9:21 4c8:21 4c9:21 4c8:21 4c9:21",
       "4d8:21 4d9:21 4d8:21 4d9:21 4d8:21 4d9:21 4d8:21 4d9:21"},
      {5, "4c8:21 4c9:21 c68:0 c69:0 c68:0 c69:0 c68:0 c69:0", "4d8:21 4d9:21 78:30 35:30 c78:0 c79:0 c78:0 c79:0"},
      {0, "c68:0 c69:0 c68:0 c69:0 c68:0 c69:0 c68:0 c69:0", "c78:0 c79:0 c78:0 c79:0 c78:0 c79:0 c78:0 c79:0"},
      {12, "4c8:21 4c9:21 c68:0 c69:0 c68:0 c69:0 c68:0 c69:0", "4d8:21 4d9:21 78:30 3c:30 c78:0 c79:0 c78:0 c79:0"},
  };
  ShipInPlay(0, 200, 100);
  for (const Case& c : cases) {
    wr8(cpu.a5 + kStock, c.stock);
    alder_draw_stock_p1();
    EXPECT_EQ(Cells(10, 2, 8), c.top) << c.stock;
    EXPECT_EQ(Cells(10, 3, 8), c.count) << c.stock;
  }
  // A player not in play leaves the area as it was.
  wr8(cpu.a5 + kPlayer1, 4);
  wr8(cpu.a5 + kStock, 2);
  alder_draw_stock_p1();
  EXPECT_EQ(Cells(12, 3, 2), "78:30 3c:30");
}

// ---- Spawn schedule ------------------------------------------------------------------------

class Schedule : public Players {
 protected:
  // Scene 1's list becomes `entries` (7 words each) and an end word.
  void UseList(const std::vector<std::array<uint16_t, 7>>& entries) {
    const uint32_t directory = playertest::Be32(alder::kSpawnDirectoryLong) - alder::kImageBase;
    uint32_t at = playertest::kTestLists;
    playertest::Put32(directory + 4, alder::kImageBase + at);
    for (const auto& e : entries)
      for (uint16_t w : e) playertest::Put16(at, w), at += 2;
    playertest::Put16(at, 0xffff);
    alder_program_lists_index();
  }
  void Frame(uint32_t x2) {
    wr16(cpu.a5 + kStageX2, x2);
    cpu.a6 = cpu.a5 + kScheduleRecord;
    alder_spawn_schedule_update();
  }
  // The kinds of the live list-C objects, in slot order.
  std::vector<uint32_t> ListC() {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 32; ++i) {
      const uint32_t c = cpu.a5 + kListC.first_slot + i * kListC.slot_bytes;
      if (rd8(c) != 0) v.push_back(rd8(c + kObjKind) << 8 | rd8(c + kObjSubKind));
    }
    return v;
  }
};

std::array<uint16_t, 7> C(uint16_t position, uint16_t kind, uint16_t condition = 0, uint16_t difficulty = 0) {
  return {position, 448, 100, uint16_t(condition << 8 | 12), uint16_t(kind << 8 | 1), uint16_t(0x200 | difficulty),
          0x77};
}

TEST_F(Schedule, EntriesSpawnWhenTheirPositionIsReachedInListOrder) {
  UseList({C(10, 3), C(10, 4), C(10, 5), C(20, 6)});
  Frame(0);  // the list is loaded
  Frame(9);
  EXPECT_TRUE(ListC().empty());
  Frame(10);
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x301, 0x401, 0x501}));
  const uint32_t first = cpu.a5 + kListC.first_slot;
  EXPECT_EQ(rd8(first), 0x81);
  EXPECT_EQ(rd16(first + kObjXInt), 448);
  EXPECT_EQ(rd8(first + 0x3d), 2);
  EXPECT_EQ(rd16(first + 0x4e), 0x77);
  EXPECT_EQ(rd8(first + 0x10), 12);
  Frame(30);
  Frame(40);
  EXPECT_EQ(ListC().size(), 4u);
}

// An entry above the difficulty is used up for good; the conditions test
// whether both players are in play.
TEST_F(Schedule, DifficultyAndPlayersDecide) {
  UseList({C(5, 3, 0, 4), C(5, 4, 4), C(5, 5, 1), C(6, 6)});
  wr16(cpu.a5 + kDifficulty, 3);
  wr8(cpu.a5 + kPlayersStarted, 1);
  Frame(0);
  Frame(5);
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x501}));
  wr16(cpu.a5 + kDifficulty, 8);  // too late for the first
  Frame(6);
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x501, 0x601}));
  SetUp();
  UseList({C(5, 3, 0, 4), C(5, 4, 4), C(5, 5, 1)});
  wr8(cpu.a5 + kPlayersStarted, 3);
  Frame(0);
  Frame(5);
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x401}));
}

// After a scene change the old list goes on until X2 reaches 4; the new one
// starts the frame after. Scene words past the directory have nothing.
TEST_F(Schedule, TheOldListRunsUntilTheScrollRestarts) {
  UseList({C(1, 3), C(100, 4), C(102, 5)});
  Frame(0);
  Frame(50);
  wr16(cpu.a5 + kScene, 2);
  Frame(100);  // X2 is 100: at or past 4, so the new list loads
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x301}));
  SetUp();
  UseList({C(1, 3), C(2, 4), C(3, 5)});
  Frame(0);
  Frame(1);
  wr16(cpu.a5 + kScene, 2);
  Frame(2);
  Frame(3);
  EXPECT_EQ(ListC(), (std::vector<uint32_t>{0x301, 0x401, 0x501}));
  Frame(4);
  EXPECT_EQ(rd8(cpu.a5 + kScheduleRecord + 4), 0);
  Frame(4);
  EXPECT_EQ(rd16(cpu.a5 + kScheduleRecord + 6), 2);
  // Scene word 25 gets the empty list.
  wr16(cpu.a5 + kScene, 25);
  Frame(4);
  Frame(4);
  Frame(4);
  EXPECT_EQ(rd32(cpu.a5 + kScheduleRecord + 0x0c), AlderDataToken(kSpawnListTag, 0, 0));
}

// The built lists: every stage list has its list-A object at position 1,
// and stage 1 brings small enemies.
TEST_F(Schedule, TheBuiltListsHoldTheKnownEntries) {
  const uint32_t directory = playertest::Be32(alder::kSpawnDirectoryLong) - alder::kImageBase;
  for (uint32_t stage = 1; stage <= 7; ++stage) {
    uint32_t at = playertest::Be32(directory + 4 * stage) - alder::kImageBase;
    bool object79 = false;
    uint32_t last = 0;
    for (; rd16be(Addr(alder_program_image) + at) != 0xffff; at += 14) {
      const auto word = [&](uint32_t n) { return uint32_t(rd16be(Addr(alder_program_image) + at + 2 * n)); };
      EXPECT_GE(word(0) & 0x7fff, last) << stage;
      last = word(0) & 0x7fff;
      if (word(0) == 1 && word(3) == 24 && word(4) == 79 << 8) object79 = true;
    }
    EXPECT_TRUE(object79) << stage;
  }
  wr16(cpu.a5 + kScene, 1);
  Frame(0);
  for (uint32_t x = 1; x < 120; ++x) Frame(x);
  EXPECT_GE(ListC().size(), 4u);
}

}  // namespace
