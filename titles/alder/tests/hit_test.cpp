// ALDER's hit list and hit checks at work-RAM level: boxes that touch, the
// secondary boxes and their bounds, shots that hit several enemies and
// armoured ones, the entry sweep's damage, the frame parity of contacts,
// the contact chain's order and the item pick-up.
#include "titles/alder/objects/hit_checks.h"

#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"
#include "tools/alder_data/alder_data.h"

namespace {

constexpr uint32_t kBoxedPattern = 0x50;

class AlderHits : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    static const std::vector<uint8_t> built = [] {
      std::vector<uint8_t> im;
      std::string err;
      EXPECT_TRUE(alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n",
                                                "0x50 0x0003 -4 -4 8 8 0x0200 -8 -8\n", im, err))
          << err;
      // Pattern 0x50's secondary box 3: 10 x 10, from 20 right and 5 up.
      const uint32_t numbers = Be32(im, alder::kBoxNumberTable) - alder::kImageBase;
      const uint32_t boxes = Be32(im, alder::kBoxTable) - alder::kImageBase;
      im[numbers + kBoxedPattern] = 3;
      const int16_t box[4] = {20, 10, -5, 10};
      for (int k = 0; k < 4; ++k) Put16(im, boxes + 3 * alder::kBoxBytes + 2 * uint32_t(k), uint16_t(box[k]));
      return im;
    }();
    image_ = built;
    Index();
    alder_object_lists_reset();
    alder_game_natives = AlderGameNatives{};
    alder_game_natives.frame_counter = 1;  // an odd frame: contacts count
    wr8(cpu.a5 + kEntryTableSelect, 1);
    // Both players in play, far from everything.
    Player(0, 100, 40);
    Player(1, 100, 230);
  }
  void TearDown() override { alder_program_image = nullptr; }

  static uint32_t Be32(const std::vector<uint8_t>& im, uint32_t at) { return pf::Be32(&im.at(at)); }
  static void Put16(std::vector<uint8_t>& im, uint32_t at, uint16_t v) { pf::PutBe16(&im.at(at), v); }
  void Index() {
    alder_program_image = image_.data();
    alder_hit_boxes_index();
  }

  static void Box(uint32_t o, int32_t left, int32_t top, uint32_t w, uint32_t h) {
    wr16(o + 0x12, uint32_t(left));
    wr16(o + 0x14, uint32_t(top));
    wr16(o + 0x16, w);
    wr16(o + 0x18, h);
  }
  // A player's record (ship, 20 x 20) and pod (12 x 12, 25 pixels right).
  static uint32_t Player(uint32_t second, int32_t x, int32_t y) {
    const uint32_t r = cpu.a5 + (second ? kPlayer2 : kPlayer1);
    wr8(r + kObjActive, 14);
    wr8(r + kObjVisible, 1);
    wr8(r + kObjOwner, second);
    wr8(r + kPlShipState, 2);
    wr8(r + kPlBlink, 0);
    kit_place(r, x, y);
    Box(r, -10, -10, 20, 20);
    wr16(r + kObjHitPoints, 30);
    const uint32_t pod = r + kRecPod;
    wr8(pod + kObjActive, 14);
    wr8(pod + kObjOwner, second);
    kit_place(pod, x + 25, y);
    Box(pod, -6, -6, 12, 12);
    wr16(pod + kObjHitPoints, 7);
    return r;
  }
  static void kit_place(uint32_t o, int32_t x, int32_t y) {
    wr16(o + kObjXInt, uint32_t(x));
    wr16(o + kObjYInt, uint32_t(y));
  }
  // A live, visible object of list C with a 16 x 16 box.
  static uint32_t Enemy(int32_t x, int32_t y, int32_t hp, uint32_t active = 0x81) {
    alder_obj_alloc_c();
    const uint32_t o = cpu.a4;
    wr8(o + kObjActive, active);
    wr8(o + kObjVisible, 1);
    kit_place(o, x, y);
    Box(o, -8, -8, 16, 16);
    wr16(o + kObjHitPoints, uint32_t(hp));
    wr16(o + kObjPatternNumber, 1);
    return o;
  }
  // A live player shot of list E (4 x 4); the hit list is built again.
  static uint32_t Shot(int32_t x, int32_t y, int32_t damage, uint32_t player = 0) {
    alder_obj_alloc_e();
    const uint32_t s = cpu.a4;
    wr8(s + kObjActive, 0x81);
    wr8(s + kObjOwner, player);
    kit_place(s, x, y);
    Box(s, -2, -2, 4, 4);
    wr16(s + kObjHitPoints, uint32_t(damage));
    alder_build_hit_list();
    return s;
  }
  static void Check(Routine check, uint32_t object) {
    cpu.a6 = object;
    check();
  }
  static int32_t Hp(uint32_t o) { return sx16(rd16(o + kObjHitPoints)); }
  static uint32_t State(uint32_t o) { return rd8(o + kObjState); }
  static uint32_t Flags() { return rd8(cpu.a5 + kHitFlag); }
  static void Entry(uint32_t record, uint32_t continues) {
    wr8(cpu.a5 + kEntryFlag, 1);
    alder_last_entry_player = uint16_t(alder_short_address(record));
    wr8(cpu.a5 + record + kScoreField, continues);
  }

  std::vector<uint8_t> image_;
};

TEST_F(AlderHits, TheListHoldsTheLiveShots) {
  const uint32_t a = Shot(10, 10, 1), b = Shot(20, 10, 1);
  wr8(a + kObjActive, 2);  // spent: no longer live
  alder_build_hit_list();
  ASSERT_EQ(rd16(cpu.a5 + kHitListCount), 1u);
  EXPECT_EQ(rd32(cpu.a5 + kHitListCount + 2), b);
}

// Primary boxes: closed spans, so an edge touch is a hit; a hidden or dead
// object is never hit.
TEST_F(AlderHits, PrimaryBoxesTouchingAtAnEdgeOverlap) {
  const uint32_t enemy = Enemy(200, 100, 10);  // x 192-208, y 92-108
  struct Case {
    int32_t x, y;
    uint32_t visible, active;
    bool hit;
  };
  for (const Case& c : {Case{210, 100, 1, 0x81, true}, Case{211, 100, 1, 0x81, false},
                        Case{190, 100, 1, 0x81, true}, Case{189, 100, 1, 0x81, false},
                        Case{200, 110, 1, 0x81, true}, Case{200, 111, 1, 0x81, false},
                        Case{200, 100, 0, 0x81, false}, Case{200, 100, 1, 0x01, false}}) {
    wr8(enemy + kObjVisible, c.visible);
    wr8(enemy + kObjActive, c.active);
    alder_obj_alloc_e();
    const uint32_t shot = cpu.a4;
    kit_place(shot, c.x, c.y);
    Box(shot, -2, -2, 4, 4);
    cpu.a6 = enemy;
    cpu.a4 = shot;
    alder_hit_overlap_primary();
    EXPECT_EQ(cpu.flag_c == 0, c.hit) << c.x << "," << c.y;
  }
}

// The secondary box counts only in the full test; patterns past the number
// table, box numbers past the box table and tables outside the image give
// no box.
TEST_F(AlderHits, SecondaryBoxesAndTheirBounds) {
  const uint32_t enemy = Enemy(200, 100, 10);
  alder_obj_alloc_e();
  const uint32_t shot = cpu.a4;
  kit_place(shot, 225, 98);  // inside the box at x 220-230, y 95-105
  Box(shot, 0, 0, 1, 1);
  const auto full = [&] {
    cpu.a6 = enemy;
    cpu.a4 = shot;
    alder_hit_overlap();
    return cpu.flag_c == 0;
  };
  wr16(enemy + kObjPatternNumber, kBoxedPattern);
  EXPECT_TRUE(full());
  cpu.a6 = enemy;
  alder_hit_overlap_primary();
  EXPECT_NE(cpu.flag_c, 0);
  wr16(enemy + kObjPatternNumber, 0xffff);  // negative
  EXPECT_FALSE(full());
  wr16(enemy + kObjPatternNumber, kBoxedPattern);

  // Tables at the image's end: box 3 lies past the two boxes that fit, then
  // pattern 0x50 past the 0x40 numbers that fit.
  const uint32_t end = alder::kImageBase + alder::kImageBytes;
  const auto point = [&](uint32_t field, uint32_t address) {
    pf::PutBe32(&image_.at(field), address);
    Index();
  };
  const std::vector<uint8_t> original = image_;
  point(alder::kBoxTable, end - 2 * alder::kBoxBytes);
  EXPECT_FALSE(full());
  image_ = original;
  point(alder::kBoxNumberTable, end - 0x40);
  EXPECT_FALSE(full());
  image_ = original;
  point(alder::kBoxNumberTable, 0);
  EXPECT_FALSE(full());
  image_ = original;
  point(alder::kBoxTable, 0xfffffff0);
  EXPECT_FALSE(full());
  image_ = original;
  Index();
  EXPECT_TRUE(full());

  // The boxes found in an image go with it: another image in its place
  // (here one without the box) answers for itself.
  static std::vector<uint8_t> other;
  other = original;
  other[Be32(other, alder::kBoxNumberTable) - alder::kImageBase + kBoxedPattern] = 0;
  alder_program_image = other.data();
  EXPECT_FALSE(full());
  alder_program_image = image_.data();
  EXPECT_TRUE(full());
}

// One shot damages every enemy it overlaps in a frame; an armoured one only
// spends it; below 0 destroys and credits the shot's player, 0 survives.
TEST_F(AlderHits, ShotsDamageEveryEnemyTheyTouch) {
  const uint32_t a = Enemy(200, 100, 5), b = Enemy(206, 100, 3), armoured = Enemy(300, 100, 5, 0x83);
  const uint32_t shot = Shot(203, 100, 4, 1), other = Shot(300, 100, 9);
  Check(alder_hit_check_small, a);
  EXPECT_EQ(Hp(a), 1);
  EXPECT_EQ(State(a), 0u);
  EXPECT_EQ(Flags(), 0x10u);
  EXPECT_EQ(rd8(shot + kObjState), 4u);
  EXPECT_EQ(rd8(shot + 0x07), 1u);
  Check(alder_hit_check_small, b);
  EXPECT_EQ(Hp(b), 0);
  EXPECT_EQ(State(b), 4u);
  EXPECT_EQ(rd8(b + kObjOwner), 1u);
  Check(alder_hit_check_small, armoured);
  EXPECT_EQ(Hp(armoured), 5);
  EXPECT_EQ(State(armoured), 0u);
  EXPECT_EQ(Flags(), 0u);
  EXPECT_EQ(rd8(other + kObjState), 4u);
  EXPECT_EQ(rd8(other + 0x07), 2u);
}

// The sweep's damage by the entering player's continues (the second
// table): 1000 leaves a large enemy of 800 at 1 and destroys a small one
// for the entering player; an armoured one takes nothing.
TEST_F(AlderHits, TheEntrySweepDamagesByTheContinuesUsed) {
  struct Case {
    uint32_t continues, table;
    Routine check;
    int32_t hp, left;
    uint32_t active, state;
  };
  for (const Case& c : {Case{0x00, 1, alder_hit_check_large, 800, 1, 0x81, 0},
                        Case{0x00, 1, alder_hit_check_small, 800, 0, 0x81, 4},
                        Case{0x00, 1, alder_hit_check_large, 1500, 500, 0x81, 0},
                        Case{0x12, 1, alder_hit_check_small, 2000, 200, 0x81, 0},  // index 8
                        Case{0x03, 0, alder_hit_check_players, 1000, 200, 0x81, 0},
                        Case{0x00, 1, alder_hit_check_small, 800, 800, 0x83, 0}}) {
    SetUp();
    wr8(cpu.a5 + kEntryTableSelect, c.table);
    wr8(cpu.a5 + kPlayer2 + kObjOwner, 1);
    Entry(kPlayer2, c.continues);
    const uint32_t enemy = Enemy(300, 120, c.hp, c.active);
    Shot(300, 120, 50);  // shots do not count during the sweep
    Check(c.check, enemy);
    EXPECT_EQ(Hp(enemy), c.left) << c.hp;
    EXPECT_EQ(State(enemy), c.state) << c.hp;
    if (c.state == 4) {
      EXPECT_EQ(rd8(enemy + kObjOwner), 1u);
    }
  }
}

// The sweep runs on even frames too; with the first player entering, the
// second player's body is still tested, with the second player entering it
// is not.
TEST_F(AlderHits, TheSweepGoesOnToTheSecondBodyOnlyForTheFirstPlayer) {
  alder_game_natives.frame_counter = 2;
  for (uint32_t entering : {kPlayer1, kPlayer2}) {
    Player(1, 300, 120);
    Entry(entering, 0);
    const uint32_t enemy = Enemy(300, 120, 5000);
    Check(alder_hit_check_small, enemy);
    EXPECT_EQ(Hp(enemy), entering == kPlayer1 ? 5000 - 1000 - 30 : 4000);
    EXPECT_EQ(rd8(cpu.a5 + kPlayer2 + kPlShipState), entering == kPlayer1 ? 4u : 2u);
    EXPECT_EQ(Flags(), entering == kPlayer1 ? 0x03u : 0x02u);
  }
}

// Contacts: none on even frames; on odd ones pods mark and damage, bodies
// die, in the chain's order, each step on its own; a blinking body and an
// armoured enemy are spared or unharmed as their rules say.
TEST_F(AlderHits, ContactsOnOddFramesOnly) {
  const auto both_on = [] {
    for (uint32_t p : {0u, 1u}) {
      Player(p, 300, 120);
      kit_place(cpu.a5 + (p ? kPod2 : kPod1), 300, 120);
    }
  };
  both_on();
  const uint32_t pod = cpu.a5 + kPod1;
  const uint32_t enemy = Enemy(300, 120, 100);
  alder_game_natives.frame_counter = 2;
  Check(alder_hit_check_small, enemy);
  EXPECT_EQ(Hp(enemy), 100);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 2u);
  alder_game_natives.frame_counter = 3;
  Check(alder_hit_check_small, enemy);
  EXPECT_EQ(Hp(enemy), 100 - 7 - 7 - 30 - 30);  // both pods, both bodies
  EXPECT_EQ(Flags(), 0x0fu);
  EXPECT_EQ(rd8(pod + 0x07), 1u);
  EXPECT_EQ(rd8(pod + kObjActive), 14u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 4u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2 + kPlShipState), 4u);

  // A blinking body is not tested; an armoured enemy kills without harm.
  both_on();
  wr8(cpu.a5 + kPlayer1 + kPlBlink, 30);
  wr8(enemy + kObjActive, 0x83);
  Check(alder_hit_check_small, enemy);
  EXPECT_EQ(Hp(enemy), 26);
  EXPECT_EQ(Flags(), 0u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 2u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2 + kPlShipState), 4u);
  EXPECT_EQ(rd8(cpu.a5 + kPod2 + 0x07), 2u);
}

// An enemy shot tests the players with the primary box until one is hit:
// with the secondary box only, nothing touches; once the first body is hit
// (primary), the second is hit through the secondary box.
TEST_F(AlderHits, EnemyShotsUsePrimaryBoxesUntilAHit) {
  const uint32_t shot = Enemy(200, 100, 1);
  wr16(shot + kObjPatternNumber, kBoxedPattern);
  Player(0, 400, 100);
  Player(1, 235, 100);  // its box (225-245) reaches the secondary box only
  wr8(cpu.a5 + kPod1, 0);
  wr8(cpu.a5 + kPod2, 0);
  Check(alder_hit_check_players, shot);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2 + kPlShipState), 2u);
  Player(0, 200, 100);
  wr8(cpu.a5 + kPod1, 0);
  wr8(cpu.a5 + kPod2, 0);
  Check(alder_hit_check_players, shot);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 4u);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer2 + kPlShipState), 4u);
  EXPECT_EQ(State(shot), 4u);  // 1 - 30 destroys it
}

// The all-round check: shots hit, a touching pod marks its record, a
// touching body is killed; contacts leave the object unharmed.
TEST_F(AlderHits, TheAllRoundCheckMarksPodsAndKillsBodies) {
  Player(0, 300, 120);
  kit_place(cpu.a5 + kPod1, 300, 120);
  const uint32_t object = Enemy(300, 120, 20);
  Shot(300, 120, 5);
  alder_game_natives.frame_counter = 2;  // no parity rule here
  Check(alder_hit_check_all_active, object);
  EXPECT_EQ(Hp(object), 15);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlStrike), 0xffu);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 4u);
  wr8(object + kObjActive, 0);
  Player(0, 300, 120);
  Check(alder_hit_check_all_active, object);
  EXPECT_EQ(rd8(cpu.a5 + kPlayer1 + kPlShipState), 2u);
}

// An item touched by both players goes to the first, blinking or not.
TEST_F(AlderHits, TheFirstPlayerTouchingAnItemCollectsIt) {
  alder_obj_alloc_f();
  const uint32_t item = cpu.a4;
  wr8(item + kObjActive, 0x81);
  wr8(item + kObjVisible, 1);
  kit_place(item, 300, 120);
  Box(item, -8, -8, 16, 16);
  Player(0, 310, 120);
  Player(1, 300, 120);
  wr8(cpu.a5 + kPlayer1 + kPlBlink, 100);
  wr8(cpu.a5 + kPlayer1 + 0x22, 0x5a);
  Check(alder_item_pickup_check, item);
  EXPECT_EQ(cpu.flag_c, 0);
  EXPECT_EQ(rd8(item + kObjActive), 2u);
  EXPECT_EQ(rd16(item + kObjState), 4u);
  EXPECT_EQ(rd8(item + kObjOwner), 0u);
  EXPECT_EQ(rd8(item + 0x22), 0x5au);
  EXPECT_EQ(rd16(item + 0x38), 0x8708u);
  // No longer live: nobody else takes it.
  Check(alder_item_pickup_check, item);
  EXPECT_EQ(cpu.flag_c, -1);
}

}  // namespace
