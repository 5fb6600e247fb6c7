// Pool C's pick-up items, barriers and containers, effects and markers,
// run frame by frame through the object routine table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/birch/objects/pool_c.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

// The draw pointer as it stands with an empty draw list. Pools() takes it after the set-up, and
// Frame() hands it to each pass.
uint32_t g_draw_top;

void Pools() {
  FreshBoard();
  birch_obj_diag = {};
  birch_obj_pools_init();
  g_draw_top = rd16(A5(kDrawPointer));
  // The after-image slots are an array outside the board's memory, so they are cleared by hand;
  // otherwise one test's poses would reach the next.
  std::memset(BirchAfterimageSlots, 0, sizeof BirchAfterimageSlots);
}

uint32_t PoolC(uint32_t i) { return A5(kPools[2].array + i * kObjectBytes); }
uint32_t FreeC() { return rd8(A5(kPools[2].count)); }

// Status 3 is the default because that is how items and effects start: in use, but not yet to be
// touched. Tests that need a touchable or merely occupied record pass 1.
uint32_t Make(uint32_t type, uint32_t variant, int32_t x, int32_t z, uint32_t status = 3) {
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.d0, 0u);
  const uint32_t o = cpu.a1;
  wr8(o + kStatus, status);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  wr16(o + kXi, uint32_t(x));
  wr16(o + kZi, uint32_t(z));
  return o;
}

// One frame of the object's type routine; true when it went on the draw
// list.
bool Frame(uint32_t o) { return PoolCPass(o, g_draw_top); }
// Frame() is given no tick, so tests of blinking or timed drawing set the counter themselves
// before each frame.
void Tick(uint32_t t) { wr8(A5(kGameFrameCounter), t); }

// The pool C records in use, in the order the pool handed them out (from
// its last record down, nothing freed between).
std::vector<uint32_t> InUse() {
  std::vector<uint32_t> v;
  for (uint32_t i = 30; i-- > 0;)
    if (rd8(PoolC(i) + kStatus) != 0) v.push_back(PoolC(i));
  return v;
}
// Type 9, variant 2 becomes 0x0902, the same form as the item codes.
uint32_t Code(uint32_t o) { return rd8(o + kType) << 8 | rd8(o + kVariant); }

std::vector<uint32_t> Sounds() {
  std::vector<uint32_t> v;
  for (uint32_t at = 0; at < rd16(A5(kSoundWrite)); at += 2) v.push_back(rd16(A5(kSoundRing + at)));
  return v;
}

// The next random byte's low five bits are r.
void NextRandom(uint32_t r) {
  const uint8_t* t = birch_random_table();
  for (uint32_t i = 0; i < 256; ++i)
    if ((t[i] & 31) == r) {
      // The index moves on before the table is read, so it is set one short. For entry 0 that is
      // 255, which wraps back to 0.
      birch_sys.random_index = uint8_t(i - 1);
      return;
    }
  FAIL() << r;
}

// A player record whose panel lies in the text layer.
uint32_t Player(uint32_t i) {
  // The status is not set here; a test that needs the player in play writes it.
  const uint32_t p = PlayerRecord(i);
  wr32(p + kPlPanel, BirchImageAddr(kScroll1Map));
  return p;
}

// A taker or striker in play at the item.
void Contact(uint32_t item, uint32_t player, uint32_t kind) {
  // Leaves the record as a hit check would for the next Frame(): kind 0 takes the item, kind 1
  // strikes it.
  wr8(item + kHitTaken, 1);
  wr8(item + kHitKind, kind);
  wr16(item + kPartner, BirchHandleOf(player));
}

// ---- Items ---------------------------------------------------------------------------------------

TEST(BirchItems, AnItemCannotBeTouchedInItsFirstFramesOnTheGround) {
  const struct {
    uint32_t type, grace;
  } cases[] = {{6, 20}, {7, 20}, {8, 20}, {9, 20}, {10, 30}};
  for (const auto& c : cases) {
    Pools();
    const uint32_t o = Make(c.type, 1, 100, 40);
    EXPECT_TRUE(Frame(o));
    // The frame before the loop sets the item up and is not counted. Type 10 is thus still at 3
    // after 29 more frames and turns to 1 on the thirtieth.
    for (uint32_t f = 1; f < c.grace; ++f) {
      Frame(o);
      ASSERT_EQ(rd8(o + kStatus), 3) << c.type << " frame " << f;
    }
    Frame(o);
    EXPECT_EQ(rd8(o + kStatus), 1) << c.type;
  }
}

TEST(BirchItems, ATakenItemIsGoneEvenWhenItsTakerGetsNothing) {
  // A taker in routine 2 gets 16 vitality, 40 becoming 56; one in routine 6 gets none. Sound and
  // removal are the same for both.
  for (uint32_t taker_routine : {2u, 6u}) {
    Pools();
    const uint32_t p = Player(0);
    wr8(p + kStatus, 1);
    wr8(p + kRoutine, taker_routine);
    wr16(p + kPlVitality, 40);
    const uint32_t o = Make(7, 0, 100, 40);
    Frame(o);
    Contact(o, p, 0);
    Frame(o);
    EXPECT_EQ(rd16(p + kPlVitality), taker_routine < 6 ? 56u : 40u);
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{88});
    // The record is kept through the frame in which the item is taken and is freed on the one
    // after.
    Frame(o);
    EXPECT_EQ(rd8(o + kStatus), 0);
    EXPECT_EQ(FreeC(), 30u);
  }
}

TEST(BirchItems, AThrownItemSlidesSixFramesWhileItFalls) {
  Pools();
  const uint32_t thrower = Make(13, 0, 100, 40);
  cpu.a0 = thrower;
  cpu.d1 = 0x0902;
  cpu.d2 = 0x30000;     // +3.0
  cpu.d3 = 0xFFFF0000;  // -1.0
  birch_spawn_thrown();
  // This routine answers 1 when it made the object, the reverse of the allocators, which answer 0.
  ASSERT_EQ(cpu.d0, 1u);
  const uint32_t o = cpu.a1;
  Frame(o);
  // The fall moves it by its speed too, until it lands on the second frame.
  const int x[10] = {106, 112, 115, 118, 121, 124, 124, 124, 124, 124};
  for (int f = 1; f <= 10; ++f) {
    Frame(o);
    EXPECT_EQ(sx16(rd16(o + kXi)), x[f - 1]) << f;
    // Depth changes by the slide alone, 1 a frame for six frames, ending at 34. X gets 3 from the
    // slide and another 3 from the fall in frames 1 and 2, hence 106 and 112, then 115 up to 124.
    EXPECT_EQ(sx16(rd16(o + kZi)), 40 - (f < 6 ? f : 6)) << f;
    if (f == 2) {
      EXPECT_EQ(rd8(o + kSubroutine), 2) << "landed";
    }
  }
  // This byte counts the frames of sliding left; a thrown item starts with 6.
  EXPECT_EQ(rd8(o + kWork47), 0);
}

TEST(BirchItems, StrikingASmallOrSpecialItemDoesNothingALargeOneBlinksAndBursts) {
  const struct {
    uint32_t type, variant;
    bool bursts;
  } cases[] = {{7, 0, false}, {9, 2, false}, {10, 1, false}, {6, 1, true}, {8, 0, true}};
  for (const auto& c : cases) {
    Pools();
    const uint32_t p = Player(0);
    wr8(p + kStatus, 1);
    const uint32_t o = Make(c.type, c.variant, 100, 40);
    for (int f = 0; f < 40; ++f) Frame(o);  // landed, grace over
    const uint32_t free_before = FreeC();
    Contact(o, p, 1);
    Frame(o);
    // A small or special item struck stays in its waiting routine with status 1, so it can still
    // be taken.
    if (!c.bursts) {
      EXPECT_EQ(rd8(o + kRoutine), 2) << c.type;
      EXPECT_EQ(rd8(o + kStatus), 1) << c.type;
      EXPECT_EQ(FreeC(), free_before) << c.type;
      continue;
    }
    EXPECT_EQ(rd8(o + kRoutine), 4) << c.type;
    EXPECT_EQ(rd8(o + kStatus), 3) << c.type;
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{85});
    // Type 6 flashes two frames first; then 20-27 frames of blinking.
    int frames = 0, drawn_odd = 0, drawn_even = 0;
    while (rd8(o + kStatus) != 0 && frames < 60) {
      Tick(uint32_t(frames));
      const bool drawn = Frame(o);
      ++frames;
      // Leaves out the call that frees the record and type 6's two flash frames, since neither
      // belongs to the blinking.
      if (rd8(o + kStatus) == 0 || (c.type == 6 && frames <= 2)) continue;
      // The tick was set before the count went up, so it is frames - 1 here. Drawing is expected
      // on odd ticks only.
      if ((frames - 1) % 2 != 0) drawn_odd += drawn;
      else drawn_even += drawn;
    }
    const int blink = c.type == 6 ? frames - 2 : frames;
    EXPECT_GE(blink, 20) << c.type;
    EXPECT_LE(blink, 27) << c.type;
    EXPECT_GT(drawn_odd, 0);
    EXPECT_EQ(drawn_even, 0);
    int thrown = 0;
    // Subvariant 1 marks an item thrown by a burst, which tells it from dust and from items placed
    // by hand.
    for (uint32_t r : InUse()) thrown += rd8(r + kType) >= 6 && rd8(r + kType) <= 10 && rd8(r + kSubvariant) == 1;
    EXPECT_GE(thrown, 2) << c.type;
  }
}

TEST(BirchItems, TheBurstThrowsItsRowsPatternForTheRandomNumber) {
  // Besides the random number, the striker's lives and the presence of an enemy can change what a
  // row gives. The speeds belong to the first item after the dust or the sparkle.
  struct Case {
    uint32_t type, variant, random;
    uint8_t striker_lives;
    bool enemy_about;
    std::vector<uint32_t> made;  // codes in order (dust 0x0D01, sparkle 0x0E00)
    int32_t first_vx, first_vz;
  };
  const std::vector<uint32_t> ring73 = {0x0D01, 0x0D01, 0x705, 0x703, 0x705, 0x703, 0x705, 0x703};
  // Row 6, variant 3 with random number 31 shows the effect of lives: a striker with none gets the
  // single item 0xA03 after a sparkle, one with 2 gets the ring of six point items instead.
  const Case cases[] = {
      {6, 0, 0, 0, false, {0x0D01, 0x0D01, 0x600, 0x600}, 0x30000, 0},
      {6, 3, 31, 0, false, {0x0E00, 0xA03}, 0, 0},
      {6, 3, 31, 2, false, ring73, 0x2C000, 0x1E000},
      {6, 4, 30, 0, false, {0x0D01, 0x0D01, 0x704, 0x704, 0x704, 0x704, 0x704, 0x704}, 0x2C000, 0x1E000},
      {6, 4, 31, 0, true, {0x0E00, 0xA06}, 0, 0},
      {8, 1, 30, 0, true, {0x0E00, 0xA00}, 0, 0},
      {8, 2, 25, 0, false, {0x0D01, 0x0D01, 0x900, 0x904, 0x900, 0x904}, 0x36000, 0x12000},
      {8, 3, 11, 0, false, {0x0D01, 0x0D01, 0x904, 0x905, 0x903, 0x905, 0x905, 0x903}, 0x2A000, 0x20000},
  };
  for (const Case& c : cases) {
    Pools();
    const uint32_t striker = Player(1);
    wr8(striker + kPlLives, c.striker_lives);
    if (c.enemy_about) birch_obj_alloc_a();
    const uint32_t o = Make(c.type, c.variant, 100, 40);
    Frame(o);
    // Goes straight to the last blinking frame, so the next frame makes the burst without 20 or
    // more frames of waiting.
    wr8(o + kRoutine, 4);
    wr8(o + kSubroutine, 2);
    wr16(o + pc::kW176, 1);
    wr16(o + pc::kW180, BirchHandleOf(striker));
    // Set right before the frame that bursts, so that no other use of the random table comes
    // between.
    NextRandom(c.random);
    Frame(o);
    std::vector<uint32_t> made;
    for (uint32_t r : InUse()) made.push_back(Code(r));
    EXPECT_EQ(made, c.made) << c.type << " " << c.variant << " " << c.random;
    const bool special = c.made[0] == 0x0E00;
    EXPECT_EQ(Sounds(), special ? std::vector<uint32_t>{65} : std::vector<uint32_t>{}) << c.type;
    // A special burst makes one sparkle before its item, the others two puffs of dust, so the
    // first item is second or third in the order of making.
    const uint32_t first = InUse()[special ? 1 : 2];
    EXPECT_EQ(int32_t(rd32(first + kVx)), c.first_vx);
    EXPECT_EQ(int32_t(rd32(first + kVz)), c.first_vz);
    EXPECT_EQ(rd8(first + kSubvariant), 1);
    EXPECT_EQ(rd8(first + kWork47), 6);
  }
}

TEST(BirchItems, ARingBurstInANearlyFullPoolGivesTheDustAndTheFirstItemsOfItsSet) {
  Pools();
  const uint32_t o = Make(8, 0, 100, 40);
  Frame(o);
  for (int i = 0; i < 24; ++i) Make(30, 0, 0, 0, 1);  // 25 in use
  // The item's own record is still held while it bursts, so five is the whole supply: two for the
  // dust and three for items.
  ASSERT_EQ(FreeC(), 5u);
  wr8(o + kRoutine, 4);
  wr16(o + pc::kW176, 1);
  NextRandom(0);
  Frame(o);
  std::vector<std::pair<int32_t, int32_t>> speeds;
  std::vector<uint32_t> codes;
  for (uint32_t r : InUse()) {
    if (rd8(r + kType) == 30) continue;
    codes.push_back(Code(r));
    if (rd8(r + kType) == 9) speeds.push_back({int32_t(rd32(r + kVx)), int32_t(rd32(r + kVz))});
  }
  EXPECT_EQ(codes, (std::vector<uint32_t>{0x0D01, 0x0D01, 0x900, 0x900, 0x900}));
  // The ring is cut short after its first three directions, 2.0, 0 and -2.0 in depth; nothing is
  // spread out anew to fill the gap.
  EXPECT_EQ(speeds, (std::vector<std::pair<int32_t, int32_t>>{{0x2A000, 0x20000}, {0x40000, 0}, {0x2A000, -0x20000}}));
}

TEST(BirchItems, TheScreenClearItemSetsTheFlagForThirtyFramesAndShakesThePicture) {
  Pools();
  const uint32_t p = Player(0);
  wr8(p + kStatus, 1);
  wr16(A5(kCameraY), 100);
  const uint32_t o = Make(10, 0, 100, 40);
  for (int f = 0; f < 40; ++f) Frame(o);
  Contact(o, p, 0);
  Frame(o);
  // Starts at 1 for the frame that took the item, which comes before the loop.
  int flagged = 1;
  std::vector<int> shakes;
  while (rd8(o + kStatus) != 0) {
    EXPECT_FALSE(Frame(o));
    if (rd8(A5(kScrollPending)) != 0) {
      // The picture is moved for one frame only, so each shift is measured from the resting scroll
      // of 100. Without the restore below the shifts would add up.
      shakes.push_back(100 - int(rd16(A5(kCameraY))));
      // The frame's end puts the scroll back.
      wr8(A5(kScrollPending), 0);
      wr16(A5(kCameraY), rd16(A5(kScrollPendingY)));
    }
    if (rd8(A5(kClearFlag)) != 0) ++flagged;
  }
  EXPECT_EQ(flagged, 30);
  // One fewer than the flagged frames, as the loop does not see the frame of the taking.
  EXPECT_EQ(shakes.size(), 29u);
  for (int s : shakes) EXPECT_TRUE(s == 2 || s == 3) << s;
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{65});
}

TEST(BirchItems, ItemIndicesNeverReadPastTheirTables) {
  EXPECT_EQ(birch_item_drop_code(28), 0xA05u);
  // Code 0 means no item. 28 is the last index with one, and larger values up to 255 must give 0.
  EXPECT_EQ(birch_item_drop_code(29), 0u);
  EXPECT_EQ(birch_item_drop_code(30), 0u);
  EXPECT_EQ(birch_item_drop_code(255), 0u);
  // An item whose variant names no item of its type is no item.
  Pools();
  const uint32_t o = Make(7, 9, 100, 40);
  EXPECT_FALSE(Frame(o));
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(FreeC(), 30u);
}

TEST(BirchItems, TheRideItemBringsARideObjectOnlyWhenThereIsRoom) {
  const struct {
    // There is no room with five enemies about or with both ride objects busy; four enemies and
    // one busy ride still pass.
    uint32_t enemies, busy_rides;
    bool ride;
  } cases[] = {{0, 0, true}, {5, 1, false}, {4, 1, true}, {0, 2, false}};
  for (const auto& c : cases) {
    Pools();
    wr16(A5(kCameraX), 300);
    for (uint32_t i = 0; i < c.enemies; ++i) birch_obj_alloc_a();
    for (uint32_t i = 0; i < c.busy_rides; ++i) wr8(A5(kAuxObjects + i * kObjectBytes), 1);
    const uint32_t o = Make(10, 5, 400, 40);
    Frame(o);
    const uint32_t ride = A5(kAuxObjects + c.busy_rides * kObjectBytes);
    // Without room the item does not vanish: it turns into variant 0, the screen-clear item.
    EXPECT_EQ(rd8(o + kVariant), c.ride ? 5 : 0) << c.enemies << " " << c.busy_rides;
    if (!c.ride) continue;
    EXPECT_EQ(rd16(o + kLink), BirchHandleOf(ride));
    EXPECT_EQ(rd8(ride + kStatus), 3);
    EXPECT_EQ(rd8(ride + kDirection), 1);
    // The ride starts 72 pixels outside the left edge of the screen, whatever the item's own X is.
    EXPECT_EQ(sx16(rd16(ride + kXi)), 300 - 72);
    EXPECT_EQ(rd16(ride + kZi), 56u);
  }
}

// ---- Barriers and containers -----------------------------------------------------------------------

uint32_t Attribute(uint32_t column, uint32_t row) {
  // A column is 64 bytes, sixteen cells of four, and the attribute is the cell's second word.
  return rd16(BirchImageAddr(kScroll2Map) + 0x3000 + column * 64 + row * 4 + 2);
}
uint32_t Class(uint32_t column, uint32_t row) { return Attribute(column, row) >> 10; }

TEST(BirchBarriers, ABarrierBlocksItsStripAndBreakingItLeavesItsLedge) {
  struct Case {
    int32_t x, z;
    uint32_t subvariant;
    uint32_t first_column, row;
    std::vector<std::vector<uint32_t>> classes;  // column by column, rows top down
    std::vector<uint32_t> cleared;               // a column's rows afterwards
  };
  // The strip is six columns wide and starts two before the barrier's own: 704 / 16 = 44 gives 42.
  // For X 992 that is 60, so the last two columns are 64 and 65, which wrap to 0 and 1.
  const Case cases[] = {
      {704, 88, 1, 42, 10, {{32}, {16}, {16}, {16}, {16}, {35}}, {0}},
      {608, 30, 0, 36, 13, {{2, 32}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {9, 35}}, {0, 38}},
      // Across column 63 the strip goes on at column 0.
      {992, 30, 0, 60, 13, {{2, 32}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {9, 35}}, {0, 38}},
  };
  for (const Case& c : cases) {
    Pools();
    // Every cell's low ten bits are kept.
    for (uint32_t at = 0; at < 0x1000; at += 4) wr16(BirchImageAddr(kScroll2Map) + 0x3000 + at + 2, 0x0155);
    // Keeps the barrier 200 pixels into the screen, away from the left edge that would remove it.
    wr16(A5(kCameraX), uint16_t(c.x - 200));
    const uint32_t o = Make(5, 0, c.x, c.z);
    wr8(o + kSubvariant, c.subvariant);
    wr8(o + kDirection, 1);
    EXPECT_TRUE(Frame(o));
    for (uint32_t k = 0; k < 6; ++k)
      for (uint32_t r = 0; r < c.classes[k].size(); ++r) {
        const uint32_t column = (c.first_column + k) & 63;
        EXPECT_EQ(Class(column, c.row + r), c.classes[k][r]) << c.x << " column " << column;
        EXPECT_EQ(Attribute(column, c.row + r) & 0x3FF, 0x155u);
      }
    // The column next to the strip must stay untouched; class 0 is what the fill value 0x0155
    // leaves above the low ten bits.
    EXPECT_EQ(Class((c.first_column + 6) & 63, c.row), 0u);
    // Round end: it breaks at once, without spark or sound, and leaves its
    // item 12 frames later.
    wr8(A5(kRoundEnded), 1);
    Frame(o);
    EXPECT_EQ(rd8(o + kRoutine), 4);
    // Only the barrier itself is in use, so no spark was made.
    EXPECT_EQ(InUse().size(), 1u);
    EXPECT_TRUE(Sounds().empty());
    for (int f = 1; f < 12; ++f) Frame(o);
    EXPECT_EQ(InUse().size(), 1u);
    EXPECT_FALSE(Frame(o));
    ASSERT_EQ(InUse().size(), 2u);
    EXPECT_EQ(Code(InUse()[1]), 0x700u);
    // Once broken, the strip is not simply emptied: the back barrier leaves class 38 in its lower
    // row, where the front one leaves its single row at 0.
    for (uint32_t k = 0; k < 6; ++k)
      for (uint32_t r = 0; r < c.cleared.size(); ++r) EXPECT_EQ(Class((c.first_column + k) & 63, c.row + r), c.cleared[r]);
    for (int f = 0; f < 60 && rd8(o + kStatus) != 0; ++f) Frame(o);
    EXPECT_EQ(rd8(o + kStatus), 0);
  }
}

// Boxes in the four forms {x, w, v, h}: a blade reaching 30 pixels before
// its holder, and the barrier's body from 32 behind its X to 64 before.
constexpr int16_t kBlade[16] = {30, 24, 8, 32, -6, 24, 8, 32, -6, 24, 24, 32, 30, 24, 24, 32};
constexpr int16_t kPalisade[16] = {52, 96, 0, 48, 44, 96, 0, 48, 44, 96, 48, 48, 52, 96, 48, 48};
const int16_t* const kAttackBoxes[2] = {nullptr, kBlade};
const int16_t* const kBodyBoxes[4] = {nullptr, nullptr, nullptr, kPalisade};

TEST(BirchBarriers, APlayersBlowBreaksItWithASparkAndSound) {
  Pools();
  // The box tables are global, so the module's own are kept and put back at the end; other tests
  // would otherwise run on these boxes.
  const BirchBoxTables module_boxes = birch_box_tables;
  birch_box_tables = {kBodyBoxes, 4, kAttackBoxes, 2};
  const uint32_t p = Player(2);
  wr8(p + kStatus, 1);
  const uint32_t weapon = A5(kCharacterObjects + 2 * kObjectBytes);
  const uint32_t o = Make(5, 1, 300, 88);
  Frame(o);
  wr16(weapon + kXi, 250);
  wr16(weapon + kZi, 80);
  Frame(o);
  EXPECT_EQ(rd8(o + kRoutine), 2) << "no attack box out";
  wr16(weapon + kAttackBox, 4);
  // 88 - 60 = 28 is too far in depth, while the 80 set afterwards is 8 away and hits. X stays the
  // same, so depth alone makes the difference.
  wr16(weapon + kZi, 60);
  Frame(o);
  EXPECT_EQ(rd8(o + kRoutine), 2) << "too far in depth";
  wr16(weapon + kZi, 80);
  Frame(o);
  EXPECT_EQ(rd8(o + kRoutine), 4);
  // The weapon struck the blow, but the barrier records the player who holds it as its partner.
  EXPECT_EQ(rd16(o + kPartner), BirchHandleOf(p));
  EXPECT_EQ(rd8(o + kPlayerRef), 2);
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{82});
  ASSERT_EQ(InUse().size(), 2u);
  EXPECT_EQ(Code(InUse()[1]), 0x0201u);  // the spark

  // A ride object's blow counts while a player rides it.
  for (const bool ridden : {false, true}) {
    Pools();
    const uint32_t b = Make(5, 0, 300, 30);
    Frame(b);
    const uint32_t ride = A5(kAuxObjects + kObjectBytes);
    wr16(ride + kStatus, 0x0101);
    wr16(ride + kXi, 250);
    wr16(ride + kZi, 30);
    wr16(ride + kAttackBox, 4);
    // The player's side of the link is set in both rounds and only the ride's side changes, so it
    // is the ride's link that decides whether its blow counts.
    wr16(ride + kLink, ridden ? BirchHandleOf(Player(0)) : 0);
    wr8(Player(0) + kStatus, 1);
    wr8(Player(0) + kCarrier, 1);
    wr16(Player(0) + kLink, BirchHandleOf(ride));
    Frame(b);
    EXPECT_EQ(rd8(b + kRoutine), ridden ? 4 : 2);
    EXPECT_EQ(rd16(b + kPartner), ridden ? BirchHandleOf(Player(0)) : 0u);
  }
  birch_box_tables = module_boxes;
}

TEST(BirchBarriers, OneLeftBehindAtTheLeftEdgeClearsItsStripAndLeavesNoItem) {
  Pools();
  wr16(A5(kCameraX), 200);
  const uint32_t o = Make(5, 0, 300, 30);
  wr8(o + kDirection, 1);
  Frame(o);
  EXPECT_EQ(Class(16, 13), 2u);
  // 300 - 331 = -31 is still in; one pixel more makes -32, and the barrier goes.
  wr16(A5(kCameraX), 331);
  Frame(o);
  EXPECT_EQ(rd8(o + kStatus), 3) << "still in";
  wr16(A5(kCameraX), 332);
  Frame(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(Class(16, 13), 0u);
  // Leaving by the edge clears the strip to the same classes as breaking does, 0 and 38, so no
  // solid cells stay behind in the map.
  EXPECT_EQ(Class(16, 14), 38u);
  EXPECT_EQ(FreeC(), 30u);
}

TEST(BirchContainers, AStruckContainerThrowsAsManyPiecesAsThePoolHolds) {
  const struct {
    // One record goes to something other than a piece, and the rest to the pieces in order: 5
    // gives four pieces, 3 gives two, and 1 gives none.
    uint32_t free_after;  // records free besides the container
    std::vector<uint32_t> pieces;
  } cases[] = {{5, {4, 5, 6, 7}}, {3, {4, 5}}, {1, {}}};
  for (const auto& c : cases) {
    Pools();
    // The records the pieces get still hold a speed's fraction.
    for (uint32_t i = 0; i < 30; ++i) wr16(PoolC(i) + kVx, 0x1234);
    const uint32_t o = Make(11, 0, 200, 50);
    while (FreeC() > c.free_after) Make(30, 0, 0, 0, 1);
    EXPECT_TRUE(Frame(o));
    EXPECT_EQ(rd8(o + kStatus), 1);
    Contact(o, Player(0), 1);
    Frame(o);
    EXPECT_EQ(Sounds(), std::vector<uint32_t>{92});
    std::vector<uint32_t> pieces;
    for (uint32_t r : InUse()) {
      if (rd8(r + kType) != 11 || r == o) continue;
      pieces.push_back(rd8(r + kVariant));
      // The pieces are given only the whole part of their speed, so the fraction left in the
      // record stays and takes part in their flight.
      EXPECT_EQ(rd32(r + kVx) & 0xFFFF, 0x1234u);
    }
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(FreeC(), 0u);
  }
}

TEST(BirchContainers, PiecesFlyAndLandAndTheItemComesTwelveFramesAfterTheBlow) {
  Pools();
  const uint32_t o = Make(11, 0, 200, 50);
  wr8(o + kDirection, 16);
  Frame(o);
  Contact(o, Player(0), 1);
  Frame(o);
  // Eleven frames after that of the blow, still without an item; the next one is the twelfth.
  for (int f = 1; f < 12; ++f) Frame(o);
  auto items = [] {
    int n = 0;
    for (uint32_t r : InUse()) n += Code(r) == 0x800;
    return n;
  };
  EXPECT_EQ(items(), 0);
  Frame(o);
  EXPECT_EQ(items(), 1);
  for (int f = 0; f < 80; ++f)
    for (uint32_t r : InUse())
      if (rd8(r + kType) == 11 && r != o) Frame(r);
  for (uint32_t r : InUse()) EXPECT_FALSE(rd8(r + kType) == 11 && rd8(r + kVariant) != 0) << "a piece still flies";
}

// ---- Effects -----------------------------------------------------------------------------------------

TEST(BirchEffects, DustPuffs) {
  Pools();
  const uint32_t maker = Make(30, 0, 100, 40);
  cpu.a0 = maker;
  birch_spawn_type13_moving();
  // The pool hands records out from its last one down and InUse() lists them that way, so the
  // newest is at the back.
  const uint32_t spread = InUse().back();
  wr8(maker + kFacing, 0);
  cpu.a0 = maker;
  birch_spawn_type13();
  const uint32_t drift = InUse().back();
  Tick(0);
  Frame(spread);
  Frame(drift);
  // The whole parts of 1.375 a frame: 1.375, 2.75, 4.125, 5.5, 6.875 and 8.25. The side changes
  // with the tick, so one puff seems to be two.
  const int expect[] = {1, 2, 4, 5, 6, 8};
  for (int f = 0; f < 6; ++f) {
    Tick(uint32_t(f));
    EXPECT_TRUE(Frame(spread));
    const int side = f % 2 ? -1 : 1;
    EXPECT_EQ(sx16(rd16(spread + kXi)), 100 + side * expect[f]) << f;
    Frame(drift);
  }
  // Against its maker's facing: 1.375 a frame to the left.
  EXPECT_EQ(int32_t(rd32(drift + kX)), (100 << 16) - 6 * 0x16000);
  EXPECT_LT(rd16(drift + kYi), 16u);
  int frames = 6;
  while (rd8(spread + kStatus) != 0) Frame(spread), ++frames;
  // The six frames above count, but not the first one, which set the puff up.
  EXPECT_EQ(frames, 24);
}

TEST(BirchEffects, ABlastColumnWithTenFreeRecordsShowsItsTopTen) {
  Pools();
  while (FreeC() > 10) Make(30, 0, 0, 0, 1);
  std::vector<uint32_t> column;
  // Variants are made from the top down until the pool is empty, so a shortage costs the lowest
  // ones: ten records hold 13 to 4.
  for (uint32_t v = 14; v-- > 0;) {
    birch_obj_alloc_c();
    if (cpu.d0 != 0) break;
    wr8(cpu.a1 + kStatus, 3);
    wr8(cpu.a1 + kType, 28);
    wr8(cpu.a1 + kVariant, v);
    wr16(cpu.a1 + kXi, 200);
    wr16(cpu.a1 + kZi, 60);
    wr8(cpu.a1 + kFacing, 0x20);
    column.push_back(cpu.a1);
  }
  ASSERT_EQ(column.size(), 10u);
  EXPECT_EQ(rd8(column.back() + kVariant), 4);
  std::vector<int> shown(column.size(), -1), x(column.size()), height(column.size());
  for (int f = 0; f < 40; ++f)
    for (size_t i = 0; i < column.size(); ++i) {
      // Keeps only the first frame in which each part is drawn, with its place at that moment.
      if (rd8(column[i] + kStatus) == 0 || !Frame(column[i]) || shown[i] >= 0) continue;
      shown[i] = f;
      x[i] = sx16(rd16(column[i] + kXi));
      height[i] = sx16(rd16(column[i] + kYi));
    }
  // Variant v appears after its delay, up the column; dX is mirrored for
  // the facing. All are gone at the end of their explosions.
  const int delays[14] = {1, 2, 4, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28};
  // Entry i of the column is variant 13 - i: the first one made waits 28 frames and the last,
  // variant 4, waits 10.
  for (size_t i = 0; i < column.size(); ++i) EXPECT_EQ(shown[i], delays[13 - i]) << i;
  EXPECT_EQ(x[0], 200 - 32);
  EXPECT_EQ(height[0], 84);
  EXPECT_EQ(x[9], 200 + 6);
  EXPECT_EQ(height[9], 44);
  EXPECT_EQ(FreeC(), 10u);
}

TEST(BirchEffects, FragmentsRiseInAFanAndGoAfterTwentyFourFrames) {
  Pools();
  const uint32_t maker = Make(30, 0, 100, 40);
  cpu.a0 = maker;
  birch_spawn_type24_burst();
  const std::vector<uint32_t> all = InUse();
  // Eight records are the maker and seven fragments. The maker comes first, so entry i holds
  // subvariant 7 - i.
  ASSERT_EQ(all.size(), 8u);
  Frame(all[1]);
  const uint32_t middle = all[5];  // subvariant 2
  ASSERT_EQ(rd8(middle + kSubvariant), 2);
  int highest = 0, top_frame = 0, frames = 0;
  // The set-up frame, left out of the count.
  Frame(middle);
  while (rd8(middle + kStatus) != 0) {
    Frame(middle);
    ++frames;
    // Strictly higher, so the first frame at the greatest height is the one kept.
    if (sx16(rd16(middle + kYi)) > highest) highest = sx16(rd16(middle + kYi)), top_frame = frames;
  }
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(top_frame, 16);
  EXPECT_EQ(sx16(rd16(all[1] + kXi)), 112);  // subvariant 6
}

// ---- Markers ---------------------------------------------------------------------------------------

TEST(BirchMarkers, TheEnemyMarkerWaitsForBitFiveOfTheTick) {
  Pools();
  birch_obj_alloc_a();
  const uint32_t enemy = cpu.a1;
  const uint32_t o = Make(12, 3, 100, 40, 1);
  wr16(o + kWork58, BirchHandleOf(enemy));
  Tick(0x05);
  Frame(o);
  // Bit 5 is clear for the whole of 0x06 to 0x1F, so the marker stays hidden until 0x20.
  for (uint32_t t = 0x06; t < 0x20; ++t) {
    Tick(t);
    EXPECT_FALSE(Frame(o)) << t;
  }
  Tick(0x20);
  EXPECT_TRUE(Frame(o));
  // The enemy moving on to another subroutine ends the marker, although the enemy itself is still
  // there.
  wr8(enemy + kSubroutine, 2);
  Frame(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
}

TEST(BirchMarkers, TheLevelUpCaptionStandsHigherOverAMountedPlayer) {
  for (const auto& [mounted, height] : {std::pair{0u, 81u}, {1u, 105u}}) {
    Pools();
    const uint32_t o = Make(16, 1, 100, 40);
    wr8(o + kSubvariant, mounted);
    EXPECT_TRUE(Frame(o));
    // A mounted player raises the caption by 24, from 81 to 105.
    EXPECT_EQ(rd16(o + kYi), height);
    EXPECT_EQ(rd16(o + kZi), 39u);
    int frames = 1;
    while (rd8(o + kStatus) != 0) Frame(o), ++frames;
    EXPECT_EQ(frames, 101);
  }
}

TEST(BirchMarkers, AnAfterImageRestartsOnANewPoseAndIsDrawnThatFrame) {
  Pools();
  birch_obj_alloc_a();
  const uint32_t enemy = cpu.a1;
  const uint32_t o = Make(26, 2, 0, 0);
  wr16(o + kWork58, BirchHandleOf(enemy));
  // Slot 2 starts at byte 16, eight bytes to a slot. Bytes 0 and 9 are written without that
  // offset: 1 in byte 0 ends the after-image, and byte 9 is the show flag.
  uint8_t* slots = BirchAfterimageSlots;
  slots[2 + 16] = 120;  // slot 2: X 120, height 8, Z 44, pose 3
  slots[4 + 16] = 8;
  slots[6 + 16] = 44;
  slots[8 + 16] = 3;
  Frame(o);
  Tick(1);
  EXPECT_TRUE(Frame(o)) << "a new pose, show flag clear";
  EXPECT_EQ(rd16(o + kXi), 120u);
  EXPECT_EQ(rd16(o + kYi), 8u);
  EXPECT_EQ(rd16(o + kZi), 44u);
  EXPECT_EQ(rd8(o + kAttackId), 3);
  // The new pose was used up by the frame before. Without the flag the image stays hidden, even
  // though the tick is the same.
  EXPECT_FALSE(Frame(o)) << "the same pose, show flag clear";
  slots[9] = 1;
  Tick(2);
  EXPECT_TRUE(Frame(o));
  Tick(3);
  EXPECT_FALSE(Frame(o)) << "odd frames";
  slots[0] = 1;
  Frame(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
}

TEST(BirchMarkers, MarkersFollowTheirPlayerAndRideObjectAndGoWithThem) {
  Pools();
  const uint32_t p = Player(1);
  wr8(p + kStatus, 1);
  wr16(p + kXi, 150);
  wr16(p + kZi, 50);
  wr8(p + kCarrier, 1);
  const uint32_t marker = Make(17, 0, 0, 0);
  wr16(marker + kWork58, BirchHandleOf(p));
  EXPECT_TRUE(Frame(marker));
  EXPECT_EQ(rd16(marker + kYi), 98u);
  wr16(p + kXi, 160);
  Frame(marker);
  EXPECT_EQ(rd16(marker + kXi), 160u);
  wr8(p + kStatus, 0);
  Frame(marker);
  // The marker outlasts its player by one frame and is freed on the next.
  EXPECT_NE(rd8(marker + kStatus), 0);
  Frame(marker);
  EXPECT_EQ(rd8(marker + kStatus), 0);

  const uint32_t ride = A5(kAuxObjects);
  wr8(ride + kStatus, 1);
  wr16(ride + kXi, 200);
  wr16(ride + kZi, 40);
  const uint32_t over = Make(23, 0, 0, 0);
  wr16(over + kWork58, BirchHandleOf(ride));
  wr8(p + kStatus, 1);
  EXPECT_FALSE(Frame(over)) << "nobody in reach";
  EXPECT_EQ(rd16(over + kXi), 206u);
  // The player needs both this byte and the link to the ride; being in play was not enough for the
  // marker to show.
  wr8(p + kWork103, 1);
  wr16(p + kLink, BirchHandleOf(ride));
  EXPECT_TRUE(Frame(over));
  wr8(ride + kVariant, 1);
  Frame(over);
  EXPECT_EQ(rd8(over + kStatus), 0);
}

}  // namespace

// ---- The stages' breakables ------------------------------------------------------------------------

TEST(BirchStageBreakables, TheFirstStagesPlaceBarriersAndContainersThatLeaveHealPointsAndALife) {
  std::vector<uint32_t> items;
  for (uint32_t stage = 0; stage < 3; ++stage) {
    const uint8_t* e = kBirchStageEvents[stage][0];
    int32_t last = 0;
    uint32_t barriers = 0, containers = 0;
    // Events are twelve bytes, and a negative threshold ends the list. The words are stored low
    // byte first.
    for (; sx16(e[0] | e[1] << 8) >= 0; e += 12) {
      const int32_t threshold = e[0] | e[1] << 8;
      EXPECT_GE(threshold, last) << "events in threshold order";
      last = threshold;
      // Only events of kind 1 are looked at. In them byte 3 is the type, byte 5 the subvariant,
      // byte 6 the item's index and bytes 10 and 11 the Z.
      if (e[2] != 1) continue;
      const uint32_t type = e[3], subvariant = e[5], z = e[10] | e[11] << 8;
      items.push_back(birch_item_drop_code(e[6]));
      if (type == 11) ++containers;
      if (type != 5) continue;
      ++barriers;
      // The depth has to agree with the form of the barrier: subvariant 0 stands at 30, the other
      // at 88, the depths the barrier tests use.
      EXPECT_EQ(z, subvariant != 0 ? 88u : 30u);
    }
    EXPECT_GE(containers, 1u) << stage;
    EXPECT_EQ(barriers, 2u) << stage;
  }
  // Looks through the items of all three stages together, so no single stage has to have each
  // kind. An empty list of variants accepts any.
  auto has = [&](uint32_t type, std::vector<uint32_t> variants = {}) {
    for (uint32_t code : items)
      if (code >> 8 == type && (variants.empty() || std::find(variants.begin(), variants.end(), code & 0xFF) != variants.end()))
        return true;
    return false;
  };
  EXPECT_TRUE(has(7)) << "heal";
  EXPECT_TRUE(has(8) || has(9)) << "points";
  EXPECT_TRUE(has(10, {3, 4})) << "a life";
}
