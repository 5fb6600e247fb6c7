// KAURI's typed objects: the schedule's data and its check, one spawn a
// frame into the first free slots, the jump past records behind, a full
// list, the slot numbers, the kinds freed at once, reserved slots, fields
// kept from the slot's last occupant, kinds without steps; the destruction
// routines' points, pictures and explosions, and the large explosion.
#include <gtest/gtest.h>

#include "titles/kauri/tests/enemy_support.h"

namespace {

using namespace kaurifoes;
using namespace kobj;

// Follows the typed objects from their records in the spawn list to the freeing of their slots.
// The spawn check compares the record at kauri_spawn_index with the scroll position, and either
// waits, passes the record over or fills a free slot; the typed step then runs each kind's active
// or struck routine on the object kauri_cur points at. Tests that call a routine directly must
// therefore set kauri_cur first, by hand or through On. Outcomes are read from the slot's bytes,
// the queued point commands and the sprites.
class KauriTyped : public KauriFoes {
 protected:
  static void ScrollAt(uint16_t position) {
    arcade_byte(kram::kScrollHigh) = uint8_t(position >> 8);
    arcade_byte(kram::kScrollLow) = uint8_t(position);
  }
  // Gives the first record when several share a position: 0x02FE gives 2, though records 3 and 4
  // have it too. A position not in the list gives -1.
  static int32_t IndexOf(uint16_t position) {
    for (int32_t k = 0; k < kauri::kSpawnListCount; ++k) {
      if (kauri::kauri_spawn_list[k]->position == position) return k;
    }
    return -1;
  }
};

TEST_F(KauriTyped, TheScheduleHoldsTheGamesRecordsInRisingPositionsToItsEnd) {
  using kauri::KauriSpawnRecord;
  const auto row = [](int32_t k) {
    const KauriSpawnRecord& r = *kauri::kauri_spawn_list[k];
    return std::vector<int>{r.position, r.kind, r.x_word, r.sprite};
  };
  EXPECT_EQ(row(0), (std::vector<int>{0x021A, 47, 0x00A0, 0xFED4}));
  EXPECT_EQ(row(1), (std::vector<int>{0x0230, 35, 0x00A1, 0xFE28}));
  EXPECT_EQ(row(2), (std::vector<int>{0x02FE, 2, 0x0096, 0xFED0}));
  EXPECT_EQ(row(3), (std::vector<int>{0x02FE, 2, 0x00B6, 0xFF74}));
  EXPECT_EQ(row(4), (std::vector<int>{0x02FE, 1, 0x00A6, 0xFEC8}));
  EXPECT_EQ(row(233), (std::vector<int>{0x5FDD, 38, 0x0060, 0xFEA8}));
  EXPECT_EQ(row(234), (std::vector<int>{0x5FDD, 38, 0x0090, 0xFEA4}));
  EXPECT_EQ(kauri::kauri_spawn_list[235]->position, 0xFFFF);
  int counts[256] = {};
  for (int32_t k = 0; k < 235; ++k) {
    ++counts[kauri::kauri_spawn_list[k]->kind];
    // Equal neighbours are allowed, as records 2 to 4 show, but a falling position would break the
    // walk, which only moves forward through the list.
    if (k > 0) { EXPECT_GE(kauri::kauri_spawn_list[k]->position, kauri::kauri_spawn_list[k - 1]->position) << k; }
  }
  const int want[48] = {18, 1, 2, 5, 0, 7, 0, 0, 0, 0, 3, 1, 0, 0, 28, 0, 0, 0, 4,  0, 6,  0, 0, 3,
                        0,  4, 4, 2, 0, 0, 0, 1, 3, 9, 1, 39, 0, 5, 8, 3, 2, 14, 1, 32, 5, 4, 5, 15};
  // The 48 counts add up to 235, the number of records before the end mark, so no record has a
  // kind of 48 or above.
  for (int kind = 0; kind < 48; ++kind) { EXPECT_EQ(counts[kind], want[kind]) << "kind " << kind; }
  for (const uint16_t at : {0x07FF, 0x0FFF, 0x17FF}) {
    const int32_t k = IndexOf(at);
    ASSERT_GE(k, 0);
    EXPECT_EQ(row(k), (std::vector<int>{at, 32, 0, 0xFE04}));
  }
  const uint8_t counts48[48] = {1, 2,  2, 3, 1, 9, 1, 20, 18, 5,  8,  7, 1, 1, 1,  5, 1, 9, 4, 20, 18, 3, 1, 4,
                                1, 5, 14, 14, 6, 13, 16, 5, 1, 4, 20, 2, 9, 8, 1, 14, 16, 3, 5, 6, 4, 6, 1, 1};
  EXPECT_EQ(std::vector<uint8_t>(kauri::kauri_typed_sprite_counts, kauri::kauri_typed_sprite_counts + 48),
            std::vector<uint8_t>(counts48, counts48 + 48));
}

TEST_F(KauriTyped, RecordsOfOnePositionSpawnOneAFrameIntoTheFirstFreeSlots) {
  // Slot 1 is taken beforehand, so the three records must go to slots 0, 2 and 3. Slot k carries
  // the number 8 - k, which makes slot 3 number 5.
  Typed(1)[kState] = kActive;
  kauri_spawn_index = IndexOf(0x02FE);
  ScrollAt(0x02FE - 200);
  // The scroll stands still, so all three records are met at the same distance of 200, one for
  // each check.
  for (int f = 0; f < 3; ++f) kauri_spawn_check();
  EXPECT_EQ(Typed(0)[kKind], 2);
  EXPECT_EQ(Typed(2)[kKind], 2);
  EXPECT_EQ(Typed(3)[kKind], 1);
  EXPECT_EQ(Typed(3)[kY], 200) << "the distance ahead";
  EXPECT_EQ(Typed(0)[kSlot], 8);
  EXPECT_EQ(Typed(3)[kSlot], 5);
  EXPECT_EQ(arcade_byte(ktyped::kDrifters), 2) << "kind 2's init counts";
  EXPECT_EQ(kauri_spawn_index, IndexOf(0x02FE) + 3);
}

TEST_F(KauriTyped, AJumpSkipsTheRecordsBehindInOneFrameAndAFullListLetsThemGo) {
  kauri_spawn_index = 0;
  ScrollAt(0x02FE - 10);
  kauri_spawn_check();
  EXPECT_EQ(Typed(0)[kKind], 2) << "0x021A and 0x0230 passed over, 0x02FE spawned";
  EXPECT_EQ(Typed(0)[kY], 10);
  // All eight busy: the next record waits, then falls behind and is never spawned.
  for (uint32_t k = 0; k < 8; ++k) Typed(k)[kState] = kActive;
  const int32_t waiting = kauri_spawn_index;
  kauri_spawn_check();
  EXPECT_EQ(kauri_spawn_index, waiting);
  ScrollAt(uint16_t(kauri::kauri_spawn_list[waiting]->position + 1));
  // The slots are free again before this check, so the record is lost because of its position
  // alone. The index may move by more than one, since the record after it has the same position
  // and is behind as well.
  for (uint32_t k = 0; k < 8; ++k) Typed(k)[kState] = kFree;
  kauri_spawn_check();
  EXPECT_GT(kauri_spawn_index, waiting) << "passed over, never spawned";
}

TEST_F(KauriTyped, TheSlotsNumberEightDownToOneAndReservedSlotsAreLeftAlone) {
  Typed(0)[kState] = ktyped::kReserved;
  Typed(0)[kKind] = 13;
  kauri_spawn_index = 0;
  for (int k = 0; k < 7; ++k) {
    ScrollAt(0x0100);
    kauri_cur = 0;
    // The distance is handed in directly. At 250 it is above the 240 under which kinds 43 to 45
    // are freed at once, so those kinds would keep their slots too.
    kauri_spawn_find_slot(250);
  }
  EXPECT_EQ(Typed(0)[kState], ktyped::kReserved) << "skipped by the slot choice";
  for (uint32_t k = 1; k < 8; ++k) { EXPECT_EQ(Typed(k)[kSlot], 8 - k) << k; }
  // A mark that a step of the reserved object's timer would change.
  Typed(0)[kTimer] = 77;
  kauri_step_typed();
  EXPECT_EQ(Typed(0)[kState], ktyped::kReserved);
  EXPECT_EQ(Typed(0)[kTimer], 77) << "and by the walk";
}

TEST_F(KauriTyped, CrossingAndDescendingVehiclesSeenLateAreFreedAtOnce) {
  for (const uint8_t kind : {43, 44, 45}) {
    for (const uint8_t distance : {200, 239, 240, 255}) {
      kauri_clear_objects();
      kauri_cur = Typed(0).at;
      // The fourth argument packs the kind in the high byte and the distance in the low one: kind
      // 43 at 200 is 0x2BC8. The limit is 240 itself, which still stays, while 239 is freed.
      kauri_spawn_typed(8, 0x41, 0xFE40, uint16_t(kind << 8 | distance), 0x41);
      EXPECT_EQ(Typed(0)[kState], distance < 240 ? kFree : kActive) << int(kind) << " at " << int(distance);
    }
  }
}

TEST_F(KauriTyped, FieldsNoInitSetsKeepTheLastOccupantsAndKindsWithoutStepsStay) {
  const KauriObject o = Typed(0);
  // Written before the spawn, so finding 99 and 33 afterwards shows that neither the spawn nor
  // kind 32's init touches these bytes. Code that relies on a field must set it itself.
  o[22] = 99;
  o[kTimer] = 33;
  kauri_cur = o.at;
  kauri_spawn_typed(8, 0, 0xFE04, uint16_t(32 << 8 | 255), 0);
  EXPECT_EQ(o[22], 99);
  EXPECT_EQ(o[kTimer], 33);
  // At one pixel a frame, 600 frames go through a byte's 256 values more than twice, so an object
  // removed by scrolling would be gone by then.
  for (int f = 0; f < 600; ++f) {
    arcade_byte(kscroll::kScrolled) = 1;
    TypedFrame();
  }
  EXPECT_EQ(o[kState], kActive) << "kind 32 never leaves its slot by itself";
  // Kinds 48 and above do nothing in either table.
  o[kKind] = 48;
  o[kX] = 10;
  kauri_cur = o.at;
  kauri_typed_active();
  o[kState] = kStruck;
  kauri_typed_struck();
  EXPECT_EQ(o[kState], kStruck);
  EXPECT_EQ(o[kX], 10);
}

TEST_F(KauriTyped, TwoHitKindsPayFiveThenEightThenExplode) {
  for (const uint8_t kind : {4, 5, 30}) {
    kauri_clear_objects();
    // Empties the queue for each kind; otherwise the words of the kind before would still be in
    // the list compared below.
    DropQueued();
    const KauriObject o = Object(0, 100, 120, kind);
    o[24] = 0;
    o[kState] = kStruck;
    On(o);
    kauri_typed_struck();
    EXPECT_EQ(o[kState], kActive) << "goes on";
    // The first strike put the object back to active, so it has to be struck again by hand.
    o[kState] = kStruck;
    On(o);
    kauri_typed_struck();
    // The high byte 5 is the points command and the low byte its parameter, so 0x0505 is followed
    // by 0x0508.
    EXPECT_EQ(Queued(), (std::vector<uint16_t>{0x0505, 0x0508})) << int(kind);
    EXPECT_EQ(o[kKind], 22);
    EXPECT_EQ(o[kState], kActive);
    EXPECT_EQ(o.Word(kSpriteHigh), 0xFFBC);
    EXPECT_EQ(o[kX], 100) << "at its own place";
  }
}

TEST_F(KauriTyped, RoutineAShowsItsTileFifteenFramesAndPaysDoubledWithTheUnlock) {
  Unlock(0, true);
  const KauriObject o = Object(0, 100, 120, 0);
  o[kState] = kStruck;
  int shown = 0;
  // The limit of 30 ends the loop even if the object is never freed.
  for (int f = 0; f < 30 && o[kState] != kFree; ++f) {
    arcade_byte(o.Word(kSpriteHigh)) = 0;
    TypedFrame();
    if (o[kState] != kFree && SpriteAt(0xFE40).tile == 0x84) ++shown;
  }
  EXPECT_EQ(shown, 15);
  EXPECT_EQ(Queued(), (std::vector<uint16_t>{0x0500 | 27}));
  EXPECT_EQ(o[kY], 123) << "three up at the hit";
}

TEST_F(KauriTyped, AStruckObjectThatScrollsOffGoesWithoutPoints) {
  const KauriObject o = Object(0, 100, 0, 0);
  o[kXFraction] = 0xFF;
  o[kY] = 192;  // 64 below the screen, one more pixel removes it
  o[kState] = kStruck;
  // One pixel takes Y from 192 to 191. The removal has to come before the struck routine pays, or
  // the queue would hold a word.
  arcade_byte(kscroll::kScrolled) = 1;
  TypedFrame();
  EXPECT_EQ(o[kState], kFree);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(KauriTyped, TheTrucksAndTheCarriersExplosionsLieOffTheirReferencePoints) {
  struct Case {
    uint8_t kind, dx, dy, points;
  };
  // One strike is enough for these kinds. Kind 10's explosion moves from (100, 120) to (124, 128),
  // kind 11's to (108, 136), unlike the two-hit kinds, which explode where they stand.
  for (const Case c : {Case{10, 24, 8, 5}, Case{11, 8, 16, 8}}) {
    kauri_clear_objects();
    DropQueued();
    const KauriObject o = Object(0, 100, 120, c.kind);
    o[kState] = kStruck;
    TypedFrame();
    EXPECT_EQ(o[kX], 100 + c.dx);
    EXPECT_EQ(o[kY], 120 + c.dy);
    EXPECT_EQ(o[kKind], 22);
    EXPECT_EQ(Queued(), (std::vector<uint16_t>{uint16_t(0x0500 | c.points)}));
  }
}

TEST_F(KauriTyped, TheLargeExplosionsFramesLastEightEightEightFourAndThree) {
  const KauriObject o = Object(0, 100, 120, 10);
  o[kState] = kActive;
  On(o);
  kauri_become_explosion();
  std::vector<std::pair<uint8_t, int>> runs;
  int frames = 0;
  while (o[kState] == kActive && frames < 40) {
    TypedFrame();
    ++frames;
    // Leaves before the frame that frees the object is counted in a run: 8 + 8 + 8 + 4 + 3 is 31
    // frames shown, and the 32nd removes it.
    if (o[kState] != kActive) break;
    const uint8_t first = SpriteAt(0xFFBC).tile;
    // A new run starts only when the first sprite's tile changes, so that tile must differ between
    // neighbouring pictures.
    if (runs.empty() || runs.back().first != first) runs.push_back({first, 0});
    ++runs.back().second;
  }
  EXPECT_EQ(frames, 32) << "gone in the 32nd";
  std::vector<int> lengths;
  for (const auto& r : runs) lengths.push_back(r.second);
  EXPECT_EQ(lengths, (std::vector<int>{8, 8, 8, 4, 3}));
  EXPECT_EQ(runs[0].first, 0x8C);
  // Four sprites of four bytes on from the first, at 0xFFCC.
  EXPECT_EQ(SpriteAt(0xFFBC + 4 * 4).x, 0) << "hidden at the end";
}

}  // namespace
