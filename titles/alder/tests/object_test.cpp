// ALDER's object library at work-RAM level: the lists' free stacks, the
// animation scripts, the pattern expansion, movement, bounds, paths, the
// draw chain, and the checks of the program's data.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"
#include "tools/alder_data/alder_data.h"

namespace {

// A program image from pattern lines; it stays the program's image until
// the next one.
std::vector<uint8_t>& Image() {
  // The vector is static because alder_program_image keeps a bare pointer into it after UseImage
  // returns. A test that holds this reference may call UseImage again and still see the new bytes
  // through it.
  static std::vector<uint8_t> image;
  return image;
}
// The palette line is fixed, so tests vary the patterns alone. ASSERT_TRUE in a helper leaves the
// helper and not the calling test; after a failed build the image pointer keeps its earlier value.
void UseImage(const std::string& patterns) {
  std::string err;
  ASSERT_TRUE(alder_data::BuildProgramImage("0 0 000 111 222 333 444 555 666 777 888 999 aaa bbb ccc ddd eee\n",
                                            patterns, Image(), err))
      << err;
  // Taken anew after every build, since filling the vector may have moved its storage.
  alder_program_image = Image().data();
}

// Image offset of a pattern's first record.
uint32_t RecordOf(uint32_t pattern) {
  // The long at kPatternTableLong includes the image base, while image32 takes an offset from the
  // image's start; hence the subtraction.
  const uint32_t table = image32(alder::kPatternTableLong) - alder::kImageBase;
  // Entries are four bytes long, so pattern 2 is at table + 8. The value comes back as stored,
  // image base included: callers that index the image subtract kImageBase themselves.
  return image32(table + 4 * pattern);
}

// ---- Object lists ----------------------------------------------------------------

uint32_t Offset(uint32_t native) { return native - cpu.a5; }
uint32_t Count(const ObjectListGeometry& l) { return rd8(cpu.a5 + l.free_count); }

TEST(AlderObjectSlots, ListAHandsOutInOrderAndTheLastReturnedFirst) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  // A mark in the first slot before it is taken: without it the zero read after the allocation
  // would prove nothing about clearing.
  wr16(cpu.a5 + 0x48a8 + kObjPatternNumber, 0x55);
  alder_obj_alloc_a();
  EXPECT_NE(cpu.result, 0);
  const uint32_t first = cpu.a4;
  EXPECT_EQ(Offset(first), 0x48a8u);
  EXPECT_EQ(rd16(first + kObjPatternNumber), 0);  // cleared on taking
  alder_obj_alloc_a();
  const uint32_t second = cpu.a4;
  // 0x4918 - 0x48a8 makes the slots of this list 0x70 bytes long.
  EXPECT_EQ(Offset(second), 0x4918u);
  EXPECT_EQ(Count(kListA), 46u);
  // The slots go back in the order first, second, so the next allocation must give the second. The
  // count goes from 46 up to 48 with the two returns and down to 47 with that allocation.
  cpu.a6 = first;
  alder_obj_free_a();
  cpu.a6 = second;
  alder_obj_free_a();
  alder_obj_alloc_a();
  EXPECT_EQ(cpu.a4, second);
  EXPECT_EQ(Count(kListA), 47u);
}

TEST(AlderObjectSlots, AnEmptyListChangesNothing) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  for (uint32_t i = 0; i < kListF.slots; ++i) alder_obj_alloc_f();
  const uint32_t sp = rd16(cpu.a5 + kListF.stack_pointer);
  // A value no slot would have: it shows that a failed allocation leaves a4 alone and reports
  // through cpu.result.
  cpu.a4 = 0x1234;
  alder_obj_alloc_f();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.a4, 0x1234u);
  EXPECT_EQ(Count(kListF), 0u);
  EXPECT_EQ(rd16(cpu.a5 + kListF.stack_pointer), sp);
  // The stack pointer names the place past the last entry.
  EXPECT_EQ(sp, alder_short_address(kListF.stack + 2 * kListF.slots));
}

TEST(AlderObjectSlots, ListsBAndCHandOutTheirLowestFreeSlot) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  uint32_t slot[3];
  for (uint32_t& s : slot) {
    alder_obj_alloc_c();
    s = cpu.a4;
  }
  EXPECT_EQ(Offset(slot[0]), 0x26a8u);
  // Two slots after the first: 0x26a8 + 2 * 0x80 = 0x27a8.
  EXPECT_EQ(Offset(slot[2]), 0x27a8u);
  // Slot 2 is returned last, so a last-in first-out list would hand it out next. Getting slot 0
  // first tells the lowest-address order apart from list A's.
  cpu.a6 = slot[0];
  alder_obj_free_c();
  cpu.a6 = slot[2];
  alder_obj_free_c();
  alder_obj_alloc_c();
  EXPECT_EQ(cpu.a4, slot[0]);
  alder_obj_alloc_c();
  EXPECT_EQ(cpu.a4, slot[2]);
  // The auxiliary list (addresses below 0x8000) hands out the last returned.
  alder_obj_alloc_aux();
  EXPECT_EQ(Offset(cpu.a4), 0x8404u);
  alder_obj_alloc_aux();
  const uint32_t aux = cpu.a4;
  cpu.a6 = aux;
  alder_obj_free_aux();
  alder_obj_alloc_aux();
  EXPECT_EQ(cpu.a4, aux);
}

TEST(AlderObjectSlots, ReturningClearsTheHeadOnly) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  alder_obj_alloc_b();
  const uint32_t s = cpu.a4;
  // Every byte gets a value of its own. 0xa0 + i wraps to 0 at i = 0x60, which is outside the
  // ranges that are cleared, so a cleared byte cannot be mistaken for a kept one.
  for (uint32_t i = 0; i < 0x80; ++i) wr8(s + i, 0xa0 + i);
  cpu.a6 = s;
  alder_obj_free_b();
  for (uint32_t i = 0; i < 0x80; ++i) {
    // 17 of the 0x80 bytes are cleared: 0 to 7, 0x11, 0x1c to 0x1f and 0x3a to 0x3d. What an
    // object left in the others is still there when the slot is free.
    const bool cleared = i < 8 || i == 0x11 || (i >= 0x1c && i < 0x20) || (i >= 0x3a && i < 0x3e);
    EXPECT_EQ(rd8(s + i), cleared ? 0 : uint8_t(0xa0 + i)) << std::hex << i;
  }
  EXPECT_EQ(Count(kListB), 32u);
}

TEST(AlderObjectSlots, EnemyShotsHoldAndHeldReturns) {
  aldertest::FreshMachine();
  alder_object_lists_reset();
  // While the stop is nonzero, list D refuses to allocate although all its 48 slots are free. The
  // refusal also clears the low byte of d0, 0x1234 becoming 0x1200, and takes nothing off the
  // count.
  alder_enemy_shot_stop = 3;
  cpu.d0 = 0x1234;
  alder_obj_alloc_d();
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.d0, 0x1200u);
  EXPECT_EQ(Count(kListD), 48u);
  alder_enemy_shot_stop = 0;
  alder_obj_alloc_d();
  const uint32_t s = cpu.a4;
  EXPECT_EQ(Count(kListD), 47u);
  // With the hold set, a return is tallied in kShotReturnsHeld and the free count stays at 47.
  wr8(cpu.a5 + kShotReturnHold, 1);
  cpu.a6 = s;
  alder_obj_free_d();
  EXPECT_EQ(Count(kListD), 47u);
  EXPECT_EQ(rd8(cpu.a5 + kShotReturnsHeld), 1);
  // The stack pointer is nevertheless back at the stack's start, where it stands with no slot
  // taken: the slot itself has been returned, and the count alone lags behind.
  EXPECT_EQ(rd16(cpu.a5 + kListD.stack_pointer), alder_short_address(kListD.stack));
  // The player shots: a freed slot is the next one taken.
  alder_obj_alloc_e();
  const uint32_t e = cpu.a4;
  cpu.a6 = e;
  alder_obj_free_e();
  alder_obj_alloc_e();
  EXPECT_EQ(cpu.a4, e);
}

// ---- Animation scripts -------------------------------------------------------------

constexpr char kPatterns[] =
    "1 0x0003 1 2 3 4  0x0100 -16 -16  0x0101 16 0\n"
    "2 f1 5 6 7 8  0x0200 0x0031 0 0\n"
    "3 0x0003 0 0 0 0\n"
    "4 0x0005 0 0 0 0  0x0300 -100 0  0x0301 50 0  0x0302 100 0  0x0303 400 0\n"
    "5 f3 0 0 0 0  0x0400 0x0007 0 0\n"
    "+ 0x0008 0 0 0 0  0x0401 8 8\n"
    "6 f5 0 0 0 0  0x0500 0x0009 0 0\n"
    "+ f5 0 0 0 0  0x0501 0x0009 0 0\n"
    "7 f2 0x000a 0 0 0 0  0x0600 0 0  0x0601 16 0\n"
    "+ 0x000b 0 0 0 0  0x0602 0 0\n";

// Tests on one object placed in list A's first slot without allocating it. a6 is derived from a5,
// so it is set after FreshMachine has prepared the registers.
class AlderAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    UseImage(kPatterns);
    cpu.a6 = cpu.a5 + 0x48a8;
  }
  uint32_t Pattern() { return rd16(cpu.a6 + kObjPatternNumber); }
};

TEST_F(AlderAnimation, FramesShowForTheirTicksAndLinksRepeat) {
  // A link counts from its own entry: -2 at index 2 leads back to index 0.
  std::vector<uint32_t> script = {AnimFrame(1, 3), AnimFrame(2, 2), AnimLink(-2)};
  cpu.a0 = Addr(script.data());
  alder_anim_run_script();
  EXPECT_EQ(Pattern(), 1);
  EXPECT_EQ(cpu.d1, 1u);
  EXPECT_EQ(cpu.d0, 4u);
  // The script pointer is left at the entry after the frame shown, both in a0 and in the object,
  // and alder_anim_tick goes on from the object's copy.
  EXPECT_EQ(cpu.a0, Addr(&script[1]));
  EXPECT_EQ(rd32(cpu.a6 + kObjScript), Addr(&script[1]));
  // The call that loads a frame counts as its first tick. Pattern 1 with a time of 3 therefore
  // shows for two more ticks after the run call, pattern 2 for two, then pattern 1, reached
  // through the link, for its full three.
  const uint32_t shown[] = {1, 1, 2, 2, 1, 1, 1, 2};
  for (uint32_t t = 0; t < 8; ++t) {
    alder_anim_tick();
    EXPECT_EQ(Pattern(), shown[t]) << t;
  }
  // A time of 0 shows for 256 ticks.
  script = {AnimFrame(3, 0), AnimFrame(1, 1), AnimLink(-1)};
  cpu.a0 = Addr(script.data());
  alder_anim_run_script();
  // The run call and these 255 ticks make up the 256 showings; the next tick moves on.
  for (uint32_t t = 0; t < 255; ++t) alder_anim_tick();
  EXPECT_EQ(Pattern(), 3);
  alder_anim_tick();
  EXPECT_EQ(Pattern(), 1);
}

TEST_F(AlderAnimation, TheCountedLoopRunsWhileItsCounterCountsUp) {
  // The rest script links to the loop's start: passed with the counter at 0.
  wr8(cpu.a6 + kObjLoopCounter, 0);
  cpu.a0 = Addr(alder_anim_scripts + kScriptCountedRest + 1);
  alder_anim_run_script();
  EXPECT_EQ(Pattern(), 4);
  // From 0xfe the link is taken twice, then passed over.
  wr8(cpu.a6 + kObjLoopCounter, 0xfe);
  // a0 is loaded again because the run before it moved it along the script.
  cpu.a0 = Addr(alder_anim_scripts + kScriptCountedRest + 1);
  alder_anim_run_script();
  EXPECT_EQ(Pattern(), 5);
  // The first link is taken within the run call, which steps the counter from 0xfe to 0xff. The
  // second steps it to 0, and at 0 the script falls through to pattern 3.
  EXPECT_EQ(rd8(cpu.a6 + kObjLoopCounter), 0xff);
  std::vector<uint32_t> shown = {Pattern()};
  for (uint32_t t = 0; t < 16; ++t) {
    alder_anim_tick();
    // Changes alone are recorded, so the expected list does not depend on how long the frames
    // last.
    if (shown.back() != Pattern()) shown.push_back(Pattern());
  }
  EXPECT_EQ(shown, (std::vector<uint32_t>{5, 6, 5, 6, 3}));
  EXPECT_EQ(rd8(cpu.a6 + kObjLoopCounter), 0);
}

TEST_F(AlderAnimation, LoadingAPatternSetsItsRecordAndHitBox) {
  // The routine takes the pattern number times four, which is the byte offset into the pattern
  // table.
  cpu.d0 = 1 * 4;
  alder_anim_load_pattern();
  EXPECT_EQ(rd32be(cpu.a6 + kObjPattern), RecordOf(1));  // as the table holds it
  EXPECT_EQ(cpu.result, 0);
  EXPECT_EQ(cpu.a1, Addr(alder_program_image) + RecordOf(1) - alder::kImageBase);
  // A plain record has a shared attribute word ahead of its piece offsets. Pattern 2's record has
  // none, as its pieces have their own, so its hit box starts two bytes earlier, at +8; cpu.result
  // tells the two layouts apart.
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd16(cpu.a6 + kObjHitBox + 2 * i), 1 + i);  // from +0xa
  cpu.d0 = 2 * 4;
  alder_anim_load_pattern();
  EXPECT_EQ(cpu.result, 1);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd16(cpu.a6 + kObjHitBox + 2 * i), 5 + i);  // from +8
}

// ---- Pattern expansion ----------------------------------------------------------------

struct Entry {
  // The four words of an object table entry in table order, eight bytes in all.
  uint16_t x, y, code, attribute;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Entry& e) {
  return o << std::hex << "{" << e.x << "," << e.y << "," << e.code << "," << e.attribute << "}";
}

// Adds drawing to the animation fixture: the entries that alder_obj_draw_setup writes are read
// back from the table and compared as values.
class AlderPatterns : public AlderAnimation {
 protected:
  // The object at (x, y) with `pattern`, drawn from the table's start.
  std::vector<Entry> Draw(uint32_t pattern, int32_t x, int32_t y, uint32_t visible = 1, uint32_t priority = 0,
                          uint32_t palette = 0) {
    wr8(cpu.a6 + kObjVisible, visible);
    wr8(cpu.a6 + kObjPriority, priority);
    wr16(cpu.a6 + kObjPalette, palette);
    // Positions are 16.16 fixed point with whole pixels in the high word. The cast comes before
    // the shift so that a negative position wraps as the 32-bit register does: -1 gives
    // 0xffff0000.
    wr32(cpu.a6 + kObjX, uint32_t(x) << 16);
    wr32(cpu.a6 + kObjY, uint32_t(y) << 16);
    // Pattern 0 means that the object keeps the record it is on, so a second call can show where
    // the first draw left it.
    if (pattern != 0) {
      cpu.d0 = pattern * 4;
      alder_anim_load_pattern();
    }
    const uint32_t table = WorkRamAddr(kWorkRamObjectTable);
    cpu.a0 = table;
    alder_obj_draw_setup();
    std::vector<Entry> out;
    // The routine leaves a0 past the last entry it wrote, which gives the number of entries; if a0
    // has not moved, the result is empty.
    for (uint32_t at = table; at < cpu.a0; at += 8) out.push_back({rd16(at), rd16(at + 2), rd16(at + 4), rd16(at + 6)});
    return out;
  }
};

TEST_F(AlderPatterns, PlainRecordsWithSharedAndOwnAttributes) {
  // Piece offsets add up from piece to piece. The first is at 100 - 16 = 84 and 50 - 16 = 34, the
  // second at 84 + 16 = 100 and 34 + 0 = 34. With palette 0 the shared attribute 3 stays as it is.
  EXPECT_EQ(Draw(1, 100, 50), (std::vector<Entry>{{0xe000 | 84, 34, 0x100, 3}, {0xe000 | 100, 34, 0x101, 3}}));
  // The object's palette replaces the low five bits; priority 0x45 takes the
  // other x flags.
  EXPECT_EQ(Draw(1, 100, 50, 1, 0x45, 9),
            (std::vector<Entry>{{0x6000 | 84, 34, 0x100, 9}, {0x6000 | 100, 34, 0x101, 9}}));
  EXPECT_EQ(Draw(1, 100, 50, 1, 0x3f)[0].x, 0xe000 | 84);
  // The piece's own attribute is 0x31. Its low five bits give way to palette 2 and bit 5 stays,
  // which makes 0x22.
  EXPECT_EQ(Draw(2, 10, 20, 1, 0, 2), (std::vector<Entry>{{0xe000 | 10, 20, 0x200, 0x22}}));
  // Ten bits of position: x 1030 + 16 = 1046 shows as 22.
  EXPECT_EQ(Draw(1, 1046, 16)[0].x, 0xe000 | 6);
  // No entries come from a record without pieces, nor from an object whose visible byte is 0.
  EXPECT_TRUE(Draw(3, 100, 100).empty());
  EXPECT_TRUE(Draw(1, 100, 100, 0).empty());
}

// Pattern 4's offsets -100, 50, 100 and 400 add up to x -100, -50, 50 and 450. A skipped piece
// still moves the position on; otherwise the later ones would shift. The palette is added here
// instead of replacing bits: 5 + 1 = 6.
TEST_F(AlderPatterns, CulledRecordsSkipPiecesOffScreenAndKeepTheirPlaces) {
  // Visible byte 2: the pieces at -100 and 450 are left out.
  EXPECT_EQ(Draw(4, 0, 8, 2, 0, 1),
            (std::vector<Entry>{{0xe000 | (0x3ff & uint16_t(-50)), 8, 0x301, 6}, {0xe000 | 50, 8, 0x302, 6}}));
  // Format 3 draws, moves the object's pattern to the next record and draws
  // that too (its shared attribute plus the palette word).
  const uint32_t first = RecordOf(5);
  // The first record's piece keeps its own attribute 7 whatever the palette; the second record
  // gives 8 + 1 = 9.
  EXPECT_EQ(Draw(5, 100, 60, 1, 0, 1), (std::vector<Entry>{{0xe000 | 100, 60, 0x400, 7}, {0xe000 | 108, 68, 0x401, 9}}));
  // The first record with its single piece takes 22 bytes, and the object now points at the record
  // after it.
  EXPECT_EQ(rd32be(cpu.a6 + kObjPattern), first + 18 + 4);
  EXPECT_EQ(Draw(0, 100, 60, 1), (std::vector<Entry>{{0xe000 | 108, 68, 0x401, 8}}));
  // Format 5 out of range: nothing, and the pattern stays.
  EXPECT_TRUE(Draw(6, 0x300, 60).empty());
  EXPECT_EQ(rd32be(cpu.a6 + kObjPattern), RecordOf(6));
  // Back in range, the record the object stayed on is drawn, and the object then moves 22 bytes
  // on.
  EXPECT_EQ(Draw(0, 100, 60).size(), 1u);
  EXPECT_EQ(rd32be(cpu.a6 + kObjPattern), RecordOf(6) + 22);
  // Format 2 out of range goes on to the next record; in range it draws alone.
  EXPECT_EQ(Draw(7, 100, 0x280), (std::vector<Entry>{{0xe000 | 100, 0x280, 0x602, 0xb}}));
  // Two entries are the first record's pieces; a third would mean that the next record was drawn
  // as well.
  EXPECT_EQ(Draw(7, 100, 60).size(), 2u);
}

TEST_F(AlderPatterns, TheTableStopsAtWhatTheBoardShows) {
  // One pattern of 1000 pieces, more than the table holds. The expansion must stop with one
  // entry's room left.
  std::string many = "8 0x0001 0 0 0 0";
  for (int i = 0; i < 1000; ++i) many += "  0x0100 1 0";
  UseImage(many + "\n");
  EXPECT_EQ(Draw(8, 0, 0).size(), kObjectTableEntries - 1);
}

// ---- Movement and bounds --------------------------------------------------------------

class AlderMovement : public ::testing::Test {
 protected:
  // The object is list C's first slot, marked active because the visibility tests treat an
  // inactive object as hidden wherever it is.
  void SetUp() override {
    aldertest::FreshMachine();
    cpu.a6 = cpu.a5 + 0x26a8;
    wr8(cpu.a6 + kObjActive, 1);
  }
  void Place(int32_t x, int32_t y) {
    wr32(cpu.a6 + kObjX, uint32_t(x) << 16);
    wr32(cpu.a6 + kObjY, uint32_t(y) << 16);
  }
  int32_t X() { return int32_t(rd32(cpu.a6 + kObjX)); }
  int32_t Y() { return int32_t(rd32(cpu.a6 + kObjY)); }
};

TEST_F(AlderMovement, VisibilityTests) {
  struct Case {
    Routine test;
    int32_t x, y;
    uint8_t active, visible;
  };
  // The cases sit on both sides of the limits, which are inclusive. The margins widen the area x
  // 64 to 448, y 16 to 240: 32 gives x 32 to 480 and y -16 to 272, 64 gives x 0 to 512 and y -48
  // to 304. The 448x256 test counts from 0 and ends at 447 and 255.
  const Case cases[] = {
      {alder_obj_visible_32, 480, 272, 1, 1},   {alder_obj_visible_32, 481, 272, 1, 0},
      {alder_obj_visible_32, 32, -16, 1, 1},    {alder_obj_visible_32, 31, 100, 1, 0},
      {alder_obj_visible_32, 480, 272, 0, 0},   {alder_obj_visible_64, 0, -48, 1, 1},
      {alder_obj_visible_64, 512, 304, 1, 1},   {alder_obj_visible_64, -1, 100, 1, 0},
      {alder_obj_visible_64, 100, 305, 1, 0},   {alder_obj_visible_448x256, 447, 255, 1, 1},
      {alder_obj_visible_448x256, 448, 0, 1, 0}, {alder_obj_visible_448x256, 0, -1, 1, 0},
  };
  for (const Case& c : cases) {
    Place(c.x, c.y);
    wr8(cpu.a6 + kObjActive, c.active);
    // 7 is neither result, so the routine has to write the byte in both cases.
    wr8(cpu.a6 + kObjVisible, 7);
    c.test();
    EXPECT_EQ(rd8(cpu.a6 + kObjVisible), c.visible) << c.x << "," << c.y;
  }
}

TEST_F(AlderMovement, RemovalMargins) {
  struct Case {
    Routine cull;
    int32_t x, y;
    bool removed;
  };
  // Removal uses the same area, x 64 to 448 and y 16 to 240, and an object on the limit stays:
  // with 288, 64 - 288 = -224 is kept and -225 goes; with 96, 240 + 96 = 336 is kept and 337 goes.
  const Case cases[] = {
      {alder_obj_cull_32, 481, 100, true}, {alder_obj_cull_32, 480, 100, false}, {alder_obj_cull_32, 32, -16, false},
      {alder_obj_cull_0, 449, 100, true},  {alder_obj_cull_0, 100, 15, true},    {alder_obj_cull_0, 64, 240, false},
      {alder_obj_cull_288, -224, 100, false}, {alder_obj_cull_288, -225, 100, true}, {alder_obj_cull_96, 100, 336, false}, {alder_obj_cull_96, 100, 337, true},
  };
  for (const Case& c : cases) {
    Place(c.x, c.y);
    wr8(cpu.a6 + kObjState, 2);
    c.cull();
    EXPECT_EQ(rd8(cpu.a6 + kObjState), c.removed ? kRemovalState : 2) << c.x << "," << c.y;
  }
}

TEST_F(AlderMovement, ScrollDeltasFollowedUnlessFrozen) {
  for (uint32_t i = 0; i < 4; ++i) wr32(cpu.a5 + kScrollDeltas + 4 * i, (i + 1) << 16);  // x1 1, y1 2, x2 3, y2 4
  Place(100, 100);
  alder_obj_scroll_xy();
  // Deltas are subtracted: 100 - 1 and 100 - 2 here, then 99 - 3 and 98 - 4 with the second pair.
  EXPECT_EQ(X(), 99 << 16);
  EXPECT_EQ(Y(), 98 << 16);
  alder_obj_scroll_xy2();
  EXPECT_EQ(X(), 96 << 16);
  EXPECT_EQ(Y(), 94 << 16);
  alder_scroll_frozen = 1;
  alder_obj_scroll_xy();  // y still follows
  alder_obj_scroll_x();
  alder_obj_scroll_xy2();
  // Of the three calls made while frozen, just the first one's y took effect: 94 - 2 = 92.
  EXPECT_EQ(X(), 96 << 16);
  EXPECT_EQ(Y(), 92 << 16);
  alder_scroll_frozen = 0;
}

TEST_F(AlderMovement, SegmentPathMovesItsFramesThenRestsAFrame) {
  // A step's speed is in 1/256 pixel per frame, so 256 for 3 frames moves the object by three
  // pixels. The -1 entry ends the path, after which the mode is 4.
  const std::vector<SegmentStep> path = {{256, 0, 3, 0}, {-1, 0, 0, 0}};
  Place(100, 50);
  wr8(cpu.a6 + kObjPathMode, 2);
  wr32(cpu.a6 + kObjPath, Addr(path.data()));
  const int32_t xs[] = {101, 102, 103, 103, 103};
  for (int32_t x : xs) {
    alder_f_run_mode();
    EXPECT_EQ(X(), x << 16);
  }
  EXPECT_EQ(rd8(cpu.a6 + kObjPathMode), 4);
  // Mode 0 takes the path of the object's kind and sub-kind.
  wr8(cpu.a6 + kObjPathMode, 0);
  // The step index still belongs to the path just walked, so it is cleared before mode 0 chooses
  // another. Mode 0 stores the path and passes to mode 2 in the same call.
  wr8(cpu.a6 + kObjPathStep, 0);
  wr8(cpu.a6 + kObjKind, 0);
  wr8(cpu.a6 + kObjSubKind, 1);
  alder_f_run_mode();
  EXPECT_EQ(rd32(cpu.a6 + kObjPath), Addr(alder_segment_paths[0].by_sub_kind[1]));
  EXPECT_EQ(rd8(cpu.a6 + kObjPathMode), 2);
}

TEST_F(AlderMovement, DirectionPathMovesOneFrameMoreThanItsCount) {
  const std::vector<DirectionStep> path = {{1, 16, 2, 0}, {0, 0, 1, 0}, {0x80, 0, 0, 0}};
  Place(100, 50);
  wr8(cpu.a6 + kObjPathMode, 2);
  wr32(cpu.a6 + kObjPath, Addr(path.data()));
  // This call already moves the object once, which is why the first position checked below is two
  // moves from the start.
  alder_c_run_mode();
  EXPECT_EQ(rd32(cpu.a6 + kObjPathVelX), 36u * 256);
  EXPECT_EQ(rd8(cpu.a6 + kObjDirection), 16);
  // Moves on three frames, waits two, then keeps its last motion.
  const int32_t xs[] = {100 * 65536 + 36 * 256 * 2, 100 * 65536 + 36 * 256 * 3, 100 * 65536 + 36 * 256 * 3,
                        100 * 65536 + 36 * 256 * 3, 100 * 65536 + 36 * 256 * 4};
  for (int32_t x : xs) {
    alder_c_run_mode();
    EXPECT_EQ(X(), x);
  }
  // Directions 0 and 32 are opposite, so the second component changes sign between them, and the
  // table's second row is twice as fast as the first here: 16 against -32.
  EXPECT_EQ(alder_velocity_table.step[0][0][1], 16);
  EXPECT_EQ(alder_velocity_table.step[0][48][0], -18);
  EXPECT_EQ(alder_velocity_table.step[1][32][1], -32);
}

TEST_F(AlderMovement, OneHitFlashesTwoOnTwoOffTwice) {
  wr8(cpu.a5 + kHitFlag, 1);
  std::vector<uint16_t> palette;
  // The ninth tick shows that the flash does not start a third time and that the flag has been
  // used up.
  for (int f = 0; f < 9; ++f) {
    alder_obj_flash_tick();
    palette.push_back(rd16(cpu.a6 + kObjPalette));
  }
  EXPECT_EQ(palette, (std::vector<uint16_t>{8, 8, 0, 0, 8, 8, 0, 0, 0}));
  EXPECT_EQ(rd8(cpu.a5 + kHitFlag), 0);
}

// ---- The draw chain ---------------------------------------------------------------------

TEST_F(AlderPatterns, BucketsAreExpandedInOrderAroundTheLargeEnemiesParts) {
  alder_draw_buckets_clear();
  wr16(cpu.a5 + kGameState, 3);
  auto object = [](uint32_t offset, uint32_t x, uint32_t priority) {
    cpu.a6 = cpu.a5 + offset;
    wr8(cpu.a6 + kObjVisible, 1);
    wr8(cpu.a6 + kObjPriority, priority);
    wr32(cpu.a6 + kObjX, x << 16);
    cpu.d0 = 2 * 4;
    alder_anim_load_pattern();
    alder_obj_draw();
  };
  // Two objects share bucket 5 and must come out in the order they were filed. Buckets 46 and 45
  // are filled in reverse, so their order in the table comes from the priority.
  object(0x26a8, 10, 5);
  object(0x2728, 20, 5);
  object(0x27a8, 30, 46);
  object(0x2828, 40, 45);
  // An auxiliary part drawing patterns 2 and 2.
  const uint32_t part = cpu.a5 + 0x8404;
  // A part's list of pattern numbers ends with 0.
  const std::vector<uint16_t> list = {2, 2, 0};
  wr8(part + kObjVisible, 1);
  wr32(part + kObjX, 50 << 16);
  wr32(part + 0x28, Addr(list.data()));
  // The builder does its work when the frame counter differs from its own, so the two are set
  // apart here.
  wr8(cpu.a5 + kFrameCounter, alder_builder_counter + 1);
  alder_build_sprite_table();
  std::vector<uint16_t> xs;
  for (uint32_t at = WorkRamAddr(kWorkRamObjectTable);; at += 8) {
    xs.push_back(rd16(at) & 0x3ff);
    // An entry with y 0x8000 ends the table.
    if (rd16(at + 2) == 0x8000) break;
  }
  // After two leading entries at 0x3ff come bucket 5 (10, 20), bucket 45 (40), the part's two
  // patterns (50, 50), bucket 46 (30) and the end entry. The parts thus go between buckets 45 and
  // 46.
  EXPECT_EQ(xs, (std::vector<uint16_t>{0x3ff, 0x3ff, 10, 20, 40, 50, 50, 30, 0}));
  // The same frame again changes nothing.
  wr16(WorkRamAddr(kWorkRamObjectTable + 16), 0x1234);
  alder_build_sprite_table();
  EXPECT_EQ(rd16(WorkRamAddr(kWorkRamObjectTable + 16)), 0x1234);
  // A full bucket takes no more.
  for (uint32_t i = 0; i < 200; ++i) object(0x26a8, 10, 7);
  // A bucket is 256 bytes long and starts with its count. The zero count of bucket 8 shows that
  // the surplus did not spill into the neighbour.
  EXPECT_EQ(rd16(WorkRamAddr(kDrawBuckets + 7 * 256)), kBucketCapacity);
  EXPECT_EQ(rd16(WorkRamAddr(kDrawBuckets + 8 * 256)), 0);
}

// ---- Data checks ------------------------------------------------------------------------

std::string Text(const char* fault) { return fault ? fault : ""; }

// A file that cannot be opened gives an empty string and no error of its own.
std::string ReadData(const char* name) {
  std::ifstream in(std::string(ALDER_DATA_DIR) + "/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AlderDataChecks, TheProgramsDataPass) {
  std::vector<uint8_t> image;
  std::string err;
  ASSERT_TRUE(alder_data::BuildProgramImage(ReadData("palettes.txt"), ReadData("patterns.txt"), image, err)) << err;
  EXPECT_EQ(Text(alder_program_image_fault(image.data())), "");
  EXPECT_EQ(Text(alder_native_data_fault()), "");
}

// Every small enemy the stage lists send flies a path of its own sub-kind
// (the wave records are checked with the native tables above).
TEST(AlderDataChecks, TheStageListsSmallEnemiesHaveTheirPaths) {
  const std::vector<std::vector<alder_data::SpawnEntry>> lists = alder_data::SpawnLists();
  for (size_t scene = 0; scene < lists.size(); ++scene) {
    for (const alder_data::SpawnEntry& e : lists[scene]) {
      // The low byte of word 3 names the list an entry goes to; entries for other lists have no
      // path to check here.
      if ((e.words[3] & 0xff) != alder::kListCodeC) continue;
      // Word 4 packs the kind in its high byte and the sub-kind in its low byte: 0x0305 is kind 3,
      // sub-kind 5.
      EXPECT_EQ(Text(alder_small_enemy_path_fault(e.words[4] >> 8, e.words[4] & 0xff)), "")
          << "scene " << scene << ", position " << (e.words[0] & 0x7fff);
    }
  }
  // A sub-kind past its kind's paths is refused; a kind without paths walks none.
  EXPECT_NE(Text(alder_small_enemy_path_fault(3, alder_direction_paths[3].sub_kinds)), "");
  EXPECT_EQ(Text(alder_small_enemy_path_fault(40, 200)), "");
}

TEST(AlderDataChecks, ImageAddressesOutsideTheImage) {
  UseImage(kPatterns);
  std::vector<uint8_t>& im = Image();
  // The image passes before it is damaged, so the faults found below come from the bytes changed
  // here.
  EXPECT_EQ(Text(alder_program_image_fault(im.data())), "");
  auto put32 = [&im](uint32_t at, uint32_t v) { pf::PutBe32(&im.at(at), v); };
  const uint32_t table = image32(alder::kPatternTableLong) - alder::kImageBase;
  const uint32_t record = RecordOf(1) - alder::kImageBase;
  // A pattern's record, its piece offsets, a piece count past the image.
  put32(table + 4 * 9, 0x00200000);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("pattern 9: pattern record 0x200000 lies outside"),
            std::string::npos);
  // Entry 9 now shares pattern 1's record, which is valid again, so the next fault comes from that
  // record's piece offsets at +6.
  put32(table + 4 * 9, RecordOf(1));
  put32(record + 6, alder::kImageBase + alder::kImageBytes - 4);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("piece offsets"), std::string::npos);
  put32(record + 6, alder::kImageBase);
  // This is the high byte of the piece count: 0x0002 becomes 0xff02, or 65282 pieces. They fit
  // from the image's start but not in its last 0x400 bytes.
  im[record] = 0xff;
  EXPECT_EQ(Text(alder_program_image_fault(im.data())), "");  // 0xff02 pieces still fit
  put32(record + 6, alder::kImageBase + alder::kImageBytes - 0x400);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("piece offsets"), std::string::npos);
  // A record that moves the object on past the image's end.
  UseImage(kPatterns);
  // A one-piece record of format 5 is 22 bytes long, so the record it moves on to would start
  // exactly at the image's end, 0x200000.
  const uint32_t last = alder::kImageBytes - 22;
  im[last + 1] = 1;
  im[last + 3] = 5;
  put32(last + 4, alder::kImageBase);
  put32(table + 4 * 9, alder::kImageBase + last);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("pattern 9: pattern record 0x200000 lies outside"),
            std::string::npos);
  // The pattern table and the palette blocks.
  UseImage(kPatterns);
  // UseImage has just rebuilt the image, which undoes the earlier damage. The table's new address
  // leaves room for four entries.
  put32(alder::kPatternTableLong, alder::kImageBase + alder::kImageBytes - 16);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("pattern table"), std::string::npos);
  UseImage(kPatterns);
  put32(alder::kPaletteLoadBlock, alder::kImageBase + alder::kImageBytes - 0x1000);
  EXPECT_NE(Text(alder_program_image_fault(im.data())).find("load palette block"), std::string::npos);
}

TEST(AlderDataChecks, ScriptLinksAndPatternNumbers) {
  // A loop of links without a frame entry: reported, not followed for ever.
  std::vector<uint32_t> t = {AnimFrame(1, 4), AnimLink(1), AnimLink(-1)};
  // The links at 1 and 2 lead to each other, so a script started at 1 meets no frame. The table
  // check finds the same loop without being given a start.
  EXPECT_NE(Text(alder_script_fault(Addr(&t[1]))).find("endless link loop"), std::string::npos);
  EXPECT_NE(Text(alder_script_table_fault(t.data(), 3)).find("endless link loop"), std::string::npos);
  t = {AnimFrame(1, 4), AnimLink(-1)};
  EXPECT_EQ(Text(alder_script_table_fault(t.data(), 2)), "");
  t = {AnimFrame(1, 4), AnimLink(5)};
  EXPECT_NE(Text(alder_script_table_fault(t.data(), 2)).find("out of its table"), std::string::npos);
  // Pattern numbers start at 0, so kPatternCount is the first one out of range.
  t = {AnimFrame(alder::kPatternCount, 4), AnimLink(-1)};
  EXPECT_NE(Text(alder_script_fault(Addr(&t[0]))).find("past the pattern table"), std::string::npos);
  // A table has to end with a link; after a closing frame the script would read on past the table.
  t = {AnimLink(1), AnimFrame(1, 4)};
  EXPECT_NE(Text(alder_script_table_fault(t.data(), 2)).find("ends after a frame"), std::string::npos);

  // A frame an object waits for must be among those its script runs through.
  t = {AnimFrame(1, 4), AnimFrame(2, 4), AnimLink(-2)};
  EXPECT_EQ(Text(alder_awaited_frame_fault(Addr(&t[0]), 2)), "");
  // A script may start on a link: from index 2 it goes back to 0 and shows pattern 1.
  EXPECT_EQ(Text(alder_awaited_frame_fault(Addr(&t[2]), 1)), "");
  EXPECT_NE(Text(alder_awaited_frame_fault(Addr(&t[0]), 3)).find("never shows pattern 0x0003"), std::string::npos);
  // The link returns to index 1, so a script started there repeats pattern 2 and does not reach
  // pattern 1.
  t = {AnimFrame(1, 4), AnimFrame(2, 4), AnimLink(-1)};
  EXPECT_NE(Text(alder_awaited_frame_fault(Addr(&t[1]), 1)).find("never shows"), std::string::npos);
}

}  // namespace

namespace {

// The script runner itself ends such a loop with the diagnostic, in every
// build.
TEST(AlderDataChecksDeathTest, AnEndlessLinkLoopEndsTheRun) {
  static std::vector<uint32_t> t;
  t = {AnimFrame(1, 4), AnimLink(1), AnimLink(-1)};
  // EXPECT_EXIT runs the block in a child process, so the machine is set up inside it. The child
  // must end with status 3 and name the loop on standard error.
  EXPECT_EXIT(
      {
        aldertest::FreshMachine();
        cpu.a6 = cpu.a5 + 0x48a8;
        cpu.a0 = Addr(&t[1]);
        alder_anim_run_script();
      },
      testing::ExitedWithCode(3), "endless link loop");
}

}  // namespace
