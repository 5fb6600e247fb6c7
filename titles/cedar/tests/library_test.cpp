// The object library's small services: the random channels and the record
// copies (and the title sequence's keeping of the player record by them),
// the directions to a point, the box origins and the view windows, the
// frame lists and direction vectors with the direction tables' builders.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

// Calls the object library's routines one at a time on objects in the pools and compares what they
// leave behind. Arguments and results travel in the cedar_cpu registers, with the object usually
// in a1, while counters, camera and player position sit in program RAM. A test therefore fills the
// registers and RAM, makes the call, then reads both back. Many routines overwrite their argument
// registers, so these are loaded again before a further call. The direction tables need no pools
// and are tested without the fixture.
class Library : public cedartest::PoolsBuilt {};

// Entry n has to be the channel that uses the counter at kWrRandom + n, as both tests below index
// the two together.
const CedarRoutine kChannels[8] = {cedar_rand_chan0, cedar_rand_chan1, cedar_rand_chan2, cedar_rand_chan3,
                                   cedar_rand_chan4, cedar_rand_chan5, cedar_rand_chan6, cedar_rand_chan7};

// The counter's old value is returned and 3 is added after: 254 comes back as 0xfe while the byte
// wraps to 257 - 256 = 1, then 1 comes back and 4 is left. Only d0's low byte is replaced.
TEST_F(Library, InPlayAChannelCountsInThreesByItsOwnCounter) {
  for (uint32_t n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    wr8(cedar_wram(kWrRandom + n), 254);
    cedar_cpu.d0 = 0xaabbccdd;
    kChannels[n]();
    EXPECT_EQ(cedar_cpu.d0, 0xaabbccfeu);
    EXPECT_EQ(rd8(cedar_wram(kWrRandom + n)), 1u);
    kChannels[n]();
    EXPECT_EQ(cedar_cpu.d0 & 0xff, 1u);
    EXPECT_EQ(rd8(cedar_wram(kWrRandom + n)), 4u);
    // The other counters untouched.
    EXPECT_EQ(rd8(cedar_wram(kWrRandom + (n + 1) % 8)), 0u);
    // Cleared because channel 7's neighbour check comes round to counter 0, which the first pass
    // has used.
    wr8(cedar_wram(kWrRandom + n), 0);
  }
}

// With the word at kWrSetupAnywhere set, the channels stop using their counters, which stay at 40,
// and draw in turn from the one shared generator.
TEST_F(Library, InTheTitleSequenceEveryChannelGivesTheGeneratorsNextByteKeepingD1) {
  // The generator's bytes from its seed, by the generator itself.
  std::vector<uint32_t> want;
  for (int k = 0; k < 8; ++k) {
    cedar_rand_next();
    want.push_back(cedar_cpu.d0);
  }
  // Puts the generator back to its seed; without it the channels would go on from the ninth byte
  // and not match the eight collected above.
  SetUp();
  wr8(cedar_wram(kWrSetupAnywhere), 1);
  std::vector<uint32_t> got;
  for (uint32_t n = 0; n < 8; ++n) {
    wr8(cedar_wram(kWrRandom + n), 40);
    cedar_cpu.d1 = 0x12345678;
    kChannels[n]();
    got.push_back(cedar_cpu.d0);
    EXPECT_EQ(cedar_cpu.d1 & 0xffff, 0x5678u);
    EXPECT_EQ(rd8(cedar_wram(kWrRandom + n)), 40u);
  }
  EXPECT_EQ(got, want);
}

// The count in d0 is one less than the longwords copied, so 2 copies three, 12 bytes. The 64 and
// 96 byte copies ignore the 99 given. All run the low word down to 0xffff and keep the upper word,
// here 7.
TEST_F(Library, TheCopiesCopyTheirLongwordsFromA1ToA0) {
  struct Case {
    CedarRoutine copy;
    uint32_t d0, bytes;
  };
  for (const Case& c : {Case{cedar_copy_longs, 0, 4}, Case{cedar_copy_longs, 2, 12}, Case{cedar_copy_obj64, 99, 64},
                        Case{cedar_copy_obj96, 99, 96}}) {
    SCOPED_TRACE(c.bytes);
    const uint32_t from = cedar_pool_object(kPoolA, 0), to = cedar_pool_object(kPoolA, 1);
    for (uint32_t i = 0; i < 128; ++i) {
      wr8(from + i, i + 1);
      wr8(to + i, 0);
    }
    cedar_cpu.a1 = from;
    cedar_cpu.a0 = to;
    cedar_cpu.d0 = 0x00070000 | c.d0;
    c.copy();
    EXPECT_EQ(cedar_cpu.d0, 0x0007ffffu);
    EXPECT_EQ(cedar_cpu.a0, to);
    EXPECT_EQ(cedar_cpu.a1, from);
    // Source byte i holds i + 1, so the last byte copied equals the length, and the zero after it
    // shows that the copy stopped there.
    EXPECT_EQ(rd8(to + c.bytes - 1), c.bytes);
    EXPECT_EQ(rd8(to + c.bytes), 0u);
  }
}

TEST_F(Library, TheDirectionsToAPointInBothSystems) {
  struct Case {
    const char* what;
    int dx, dy;
    uint32_t d256, d32;
  };
  // Both systems start at up and turn clockwise. The 32 system is not the 256 one divided by 8: it
  // cuts down within a quarter and then mirrors. 8 right, 5 higher gives 44 and 5; its mirror to
  // the left gives 256 - 44 = 212 and 32 - 5 = 27. A point on the object gives 64 in one and 0 in
  // the other.
  const Case cases[] = {
      {"up", 0, 10, 0, 0},           {"down", 0, -10, 128, 16},      {"left", -10, 0, 192, 24},
      {"right", 10, 0, 64, 8},       {"on the object", 0, 0, 64, 0}, {"3 left, 3 lower", -3, -3, 160, 20},
      {"3 right, 3 higher", 3, 3, 32, 4}, {"1000 right, 1 higher", 1000, 1, 64, 7}, {"5 right, 10 higher", 5, 10, 16, 2},
      {"10 right, 5 higher", 10, 5, 48, 6}, {"8 right, 2 higher", 8, 2, 56, 7}, {"8 right, 3 higher", 8, 3, 52, 6},
      {"8 left, 5 higher", -8, 5, 212, 27},   {"8 right, 5 higher", 8, 5, 44, 5}, {"8 right, 2 lower", 8, -2, 72, 9},
  };
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  wr16(o + kObjX + 2, 500);
  wr16(o + kObjY + 2, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cedar_cpu.a1 = o;
    cedar_cpu.d0 = 0xabcd0000u | uint16_t(500 + c.dx);
    cedar_cpu.d1 = uint16_t(300 + c.dy);
    // Filled with ones to show that the direction is written to the whole register.
    cedar_cpu.d6 = 0xffffffffu;
    cedar_obj_dir_to_point();
    EXPECT_EQ(cedar_cpu.d6, c.d256);
    if (c.dy == 0) {
      EXPECT_EQ(cedar_cpu.d0, 0xabcd0000u | uint16_t(c.dx));
    }
    // The first call has left the x difference in d0, so the point is loaded afresh.
    cedar_cpu.d0 = uint16_t(500 + c.dx);
    cedar_cpu.d1 = uint16_t(300 + c.dy);
    cedar_obj_dir32_to_point();
    EXPECT_EQ(cedar_cpu.d0 & 0xffff, c.d32);
    EXPECT_EQ(cedar_cpu.d6 & 0xffff, c.d32);
    // To the player at the same point.
    wr16(cedar_wram(kWrPlayerX), uint16_t(500 + c.dx));
    wr16(cedar_wram(kWrPlayerY), uint16_t(300 + c.dy));
    cedar_obj_dir_to_player();
    EXPECT_EQ(cedar_cpu.d6, c.d256);
    cedar_obj_dir32_to_player();
    EXPECT_EQ(cedar_cpu.d0 & 0xffff, c.d32);
  }
}

TEST_F(Library, TheViewWindowsOfASizeClassToTheirEdges) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr8(o + kObjSize, 4);  // first window 24 / 432, 24 / 304; second 48 / 480, 48 / 304
  wr16(cedar_wram(kWrCameraX + 2), 1000);
  wr16(cedar_wram(kWrCameraY + 2), 0);
  // Each pair is the reach before the camera and the full span, both edges inside. The first
  // window's x runs from 1000 - 24 = 976 to 976 + 432 = 1408. The second reaches 24 further down
  // but spans the same 304, so y 257 to 280 is in the first window alone.
  const struct {
    int16_t x, y;
    bool first, second;
  } cases[] = {{976, 0, true, true},   {975, 0, false, true},   {1408, 0, true, true},  {1409, 0, false, true},
               {952, 0, false, true},  {951, 0, false, false},  {1432, 0, false, true}, {1433, 0, false, false},
               {1000, -24, true, true}, {1000, -25, false, true}, {1000, 256, true, true}, {1000, 257, true, false},
               {1000, 280, true, false}, {1000, 281, false, false}};
  for (const auto& c : cases) {
    wr16(o + kObjX + 2, uint16_t(c.x));
    wr16(o + kObjY + 2, uint16_t(c.y));
    cedar_obj_on_screen();
    EXPECT_EQ(rd8(o + kObjVisible), c.first ? 1u : 0u) << c.x << "," << c.y;
    cedar_cpu.d0 = 0xffffff00u;
    cedar_obj_on_screen2();
    EXPECT_EQ(cedar_cpu.d0 & 0xff, c.second ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST_F(Library, Class21ReachesFarBesideTheViewAndAClassPastTheTableIsOutside) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr16(cedar_wram(kWrCameraX + 2), 2000);
  wr16(cedar_wram(kWrCameraY + 2), 500);
  struct Case {
    uint8_t cls;
    int16_t x, y;
    uint32_t inside, said;
  };
  // Class 21 starts 1024 left of the camera, at 2000 - 1024 = 976, and ends at 3408. For classes
  // 100 and 255 each of the two routines answers outside and reports once, hence the 2.
  for (const Case& c : {Case{21, 976, 500, 1, 0}, Case{21, 975, 500, 0, 0}, Case{21, 3408, 244, 1, 0},
                        Case{21, 3409, 244, 0, 0}, Case{0, 2000, 500, 1, 0}, Case{100, 2000, 500, 0, 2},
                        Case{255, 2000, 500, 0, 2}}) {
    SCOPED_TRACE(int(c.cls));
    said_.Clear();
    wr8(o + kObjSize, c.cls);
    wr16(o + kObjX + 2, uint16_t(c.x));
    wr16(o + kObjY + 2, uint16_t(c.y));
    cedar_obj_on_screen();
    cedar_obj_on_screen2();
    EXPECT_EQ(rd8(o + kObjVisible), c.inside);
    EXPECT_EQ(cedar_cpu.d0 & 0xff, c.inside);
    EXPECT_EQ(Said(), c.said);
  }
}

TEST_F(Library, TheBoxOriginsTurnTheirOffsetsWithTheFacing) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr16(o + kObjX + 2, 100);
  wr16(o + kObjY + 2, 40);
  wr8(o + kObjBoxKind, 40);  // {16, 0, 16, 8}
  wr8(o + kObjBox, 40);      // {0, 0, 16, 8}
  // From y 40, the offset 16 gives 56 or 24, and the row is 1024 less that. d0 returns the offset
  // with its sign as turned, and a4 the box entry, for the caller to read the extents from.
  struct Case {
    uint8_t flags;
    uint32_t d6, d0;
  };
  // The y offset 16 raised with bit 5, lowered without; the row mirrored.
  for (const Case& c : {Case{0x20, 100u << 16 | (1024 - 56), 16}, Case{0, 100u << 16 | (1024 - 24), uint32_t(-16)}}) {
    wr8(o + kObjFlags, c.flags);
    cedar_obj_box_origin();
    EXPECT_EQ(cedar_cpu.d6, c.d6);
    EXPECT_EQ(cedar_cpu.d0, c.d0);
    EXPECT_EQ(cedar_cpu.a4, Addr(cedar_probe_boxes[40].data()));
    EXPECT_EQ(rd8(cedar_cpu.a4 + 2), 16u);
  }
  // A zero offset leaves the position whatever the facing; the second box
  // is not masked.
  wr16(o + kObjX + 2, 0x1234);
  // Both coordinates lie above 1023, so a wrap to ten bits would show in d6.
  wr16(o + kObjY + 2, 0x0567);
  for (uint8_t flags : {0x00, 0xf0}) {
    wr8(o + kObjFlags, flags);
    cedar_obj_box_origin2();
    EXPECT_EQ(cedar_cpu.d6, 0x12340567u);
    EXPECT_EQ(cedar_cpu.a4, Addr(cedar_second_boxes[40].data()));
  }
}

TEST_F(Library, TheHitBoxCentresByTheKindAndTheFacing) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr16(o + kObjX + 2, 100);
  wr16(o + kObjY + 2, 40);
  wr8(o + kObjHitBox, 34);  // {16, 0, 14, 8, 0, 14, 8, harmless}
  const uint32_t entry = Addr(cedar_hit_boxes[34]);
  // The first routine moves y 40 by 16, to 56 or 24. Three bytes into the entry lie 8, 0, 14, 8,
  // in the same order as its first four bytes, so the second routine moves y by 8, to 48 or 32,
  // and its a4 can be read like the first's.
  struct Case {
    CedarRoutine routine;
    uint8_t flags;
    uint32_t d6, a4;
  } cases[] = {
      {cedar_obj_hitbox_center, 0x80, 100u << 16 | 56, entry},
      {cedar_obj_hitbox_center, 0x90, 100u << 16 | 24, entry},  // bit 4 lowers it
      {cedar_obj_hitbox_center, 0x00, 100u << 16 | 56, entry},  // facing -x: the x offset 0 stays
      // Three bytes in: the y offset is the first box's half width.
      {cedar_obj_hitbox_center2, 0x80, 100u << 16 | 48, entry + 3},
      {cedar_obj_hitbox_center2, 0x10, 100u << 16 | 32, entry + 3},
  };
  for (const Case& c : cases) {
    wr8(o + kObjFlags, c.flags);
    c.routine();
    EXPECT_EQ(cedar_cpu.d6, c.d6) << int(c.flags);
    EXPECT_EQ(cedar_cpu.a4, c.a4);
  }
  // The entry's extents are where its readers take them.
  EXPECT_EQ(rd8(entry + kHitBoxHalfHeight), 14u);
  EXPECT_EQ(rd8(entry + kHitBoxHalfWidth), 8u);
  // A kind past the families' has an empty entry of the table.
  wr8(o + kObjHitBox, 255);
  // The empty entry's zero offsets leave the centre at (100, 40), although the last case left bit
  // 4 set.
  cedar_obj_hitbox_center();
  EXPECT_EQ(cedar_cpu.a4, Addr(cedar_hit_boxes[255]));
  EXPECT_EQ(cedar_cpu.d6, 100u << 16 | 40);
}

TEST_F(Library, AFrameListShowsEachEntryItsFramesAndFollowsItsJump) {
  // Pairs of duration and frame, then 0x80 with a jump. The jump counts from its own entry: that
  // starts at byte 4, so -4 leads back to byte 0, as the entry pointer checked below confirms.
  alignas(2) static const uint8_t kList[] = {3, 11, 2, 22, 0x80, 0, CEDAR_LE32(uint32_t(-4))};
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  cedar_cpu.a0 = Addr(kList);
  cedar_obj_frame_set();
  std::vector<int> shown = {int(rd8(o + kObjFrame))};
  // The set already shows the first of frame 11's three frames, so the third tick brings 22 and
  // the fifth follows the jump.
  for (int i = 0; i < 7; ++i) {
    cedar_obj_frame_tick();
    shown.push_back(int(rd8(o + kObjFrame)));
  }
  EXPECT_EQ(shown, (std::vector<int>{11, 11, 11, 22, 22, 11, 11, 11}));
  EXPECT_EQ(rd32(o + kObjFrameEntry), Addr(kList));
  // A duration of 0 lasts 256 frames.
  alignas(2) static const uint8_t kLong[] = {0, 5, 1, 6};
  cedar_cpu.a0 = Addr(kLong);
  cedar_obj_frame_set();
  int frames = 1;
  // The count starts at 1 and takes in the tick that brings frame 6, so 256 ticks end at 257. The
  // limit of 300 stops the loop if the frame never changes.
  for (; rd8(o + kObjFrame) == 5 && frames < 300; ++frames) cedar_obj_frame_tick();
  EXPECT_EQ(frames, 257);
}

TEST_F(Library, TheFacingsByDirectionAndByThePlayersSide) {
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  for (uint8_t d : {0, 7, 8, 15}) {
    wr8(o + kObjFlags, 0x0b);
    wr8(o + kObjSide, d);
    alignas(2) static const uint8_t kFrame[] = {4, 9};
    cedar_cpu.a0 = Addr(kFrame);
    cedar_obj_frame_set_face();
    // Directions 0 to 7 face right (0xa0), 8 to 15 left (0x60). The low four bits are kept, so
    // 0x0b becomes 0xab or 0x6b.
    EXPECT_EQ(rd8(o + kObjFlags), (d < 8 ? 160u : 96u) | 0x0b) << int(d);
    EXPECT_EQ(cedar_cpu.d1 & 0xff, d < 8 ? 160u : 96u);
    EXPECT_EQ(rd8(o + kObjFrame), 9u);
  }
  wr16(o + kObjX + 2, 300);
  for (int px : {299, 300, 301}) {
    wr16(cedar_wram(kWrPlayerX), uint16_t(px));
    cedar_obj_face_player_side();
    // A player at the same x counts as being to the right. Unlike the frame set, this does not
    // keep the low four bits: 0x0b was left there and 0x0f comes out.
    EXPECT_EQ(rd8(o + kObjFlags), px < 300 ? 0x6fu : 0xafu) << px;
    EXPECT_EQ(cedar_cpu.d4 & 0xffff, uint32_t(px));
  }
}

// Speeds are in 1/256 pixel and positions in 1/65536, so a step adds the entry times 256: -256
// takes x from 100 to 99, and 128 adds half a pixel to y. Stepping leaves the speed words alone,
// while the call by index stores the entry there.
TEST_F(Library, ADirectionVectorStepsThePositionOrSetsTheSpeeds) {
  alignas(4) static const int16_t kVectors[16][2] = {{0, 0}, {-256, 128}, {3, -4}};
  const uint32_t o = cedar_pool_object(kPoolA, 0);
  cedar_cpu.a1 = o;
  wr32(o + kObjDirVectors, Addr(kVectors));
  wr32(o + kObjX, 0x00640000);
  wr32(o + kObjY, 0x00200000);
  wr8(o + kObjSide, 1);
  cedar_obj_step_by_dir();
  EXPECT_EQ(rd32(o + kObjX), 0x00630000u);
  EXPECT_EQ(rd32(o + kObjY), 0x00208000u);
  EXPECT_EQ(rd16(o + kObjSpeedX), 0u);
  cedar_cpu.d0 = 0x0102;  // index 2, the byte alone
  cedar_obj_speed_by_index();
  EXPECT_EQ(int16_t(rd16(o + kObjSpeedX)), 3);
  EXPECT_EQ(int16_t(rd16(o + kObjSpeedY)), -4);
}

// Entry 0 points up and the entries go clockwise, x by sine and y by cosine, cut towards zero: for
// entry 1 of 16, 256 x sin 22.5 is 97.97 and gives 97, and its mirror, entry 15, has -97, not -98.
TEST(DirectionTables, TheBuildersGiveTheirEntries) {
  constexpr auto kCircle = cedar_dir_table_by_circle<16>(256);
  struct Entry {
    int d;
    int16_t x, y;
  };
  for (const Entry& e : {Entry{0, 0, 256}, Entry{2, 181, 181}, Entry{4, 256, 0}, Entry{6, 181, -181}, Entry{8, 0, -256},
                         Entry{1, 97, 236}, Entry{12, -256, 0}, Entry{15, -97, 236}}) {
    EXPECT_EQ(kCircle[e.d], (CedarDirVector{e.x, e.y})) << e.d;
  }
  constexpr auto kThirtyTwo = cedar_dir_table_by_circle<32>(512);
  EXPECT_EQ(kThirtyTwo[8], (CedarDirVector{512, 0}));
  EXPECT_EQ(kThirtyTwo[3], (CedarDirVector{284, 425}));
  // By quarters: entry i + 4 is (dy, -dx) of entry i.
  constexpr auto kQuarters = cedar_dir_table_by_quarters<16>({{{0, 100}, {40, 90}, {70, 70}, {90, 40}}});
  EXPECT_EQ(kQuarters[4], (CedarDirVector{100, 0}));
  EXPECT_EQ(kQuarters[5], (CedarDirVector{90, -40}));
  EXPECT_EQ(kQuarters[10], (CedarDirVector{-70, -70}));
  // Entry 3, (90, 40), turned three times: (40, -90), (-90, -40), (-40, 90).
  EXPECT_EQ(kQuarters[15], (CedarDirVector{-40, 90}));
}

// These tables hold given numbers, not what the circle formula yields: 2048 x sin 45 cut down is
// 1448 where entry 1 has 1447, and 512 x sin 78.75 is 502 where entry 7 has 501. The other
// quarters are turns of the first, so entry 11 (425, -284) follows from entry 3 (284, 425).
TEST(DirectionTables, TheSceneTypesTablesHoldTheirGivenEntriesAndTurns) {
  EXPECT_EQ(cedar_fx11_directions[1], (CedarDirVector{1447, 1447}));
  EXPECT_EQ(cedar_fx11_directions[6], (CedarDirVector{-2048, 0}));
  struct Entry {
    int d;
    int16_t x, y;
  };
  for (const Entry& e : {Entry{0, 0, 512}, Entry{3, 284, 425}, Entry{7, 501, 99}, Entry{8, 512, 0}, Entry{11, 425, -284},
                         Entry{16, 0, -512}, Entry{22, -472, -195}, Entry{24, -512, 0}, Entry{31, -99, 501}}) {
    EXPECT_EQ(cedar_fx20_directions_512[e.d], (CedarDirVector{e.x, e.y})) << e.d;
  }
  for (const Entry& e : {Entry{1, 149, 752}, Entry{4, 542, 542}, Entry{9, 752, -149}, Entry{20, -542, -542},
                         Entry{30, -293, 708}}) {
    EXPECT_EQ(cedar_fx20_directions_768[e.d], (CedarDirVector{e.x, e.y})) << e.d;
  }
}

TEST_F(Library, TheTitleSequenceKeepsThePlayerRecordAndGivesItBack) {
  const uint32_t player = cedar_pool_object(kPoolE, 0);
  wr32(cedar_wram(kWrPlayerRecord), player);
  for (uint32_t i = 0; i < 96; ++i) wr8(player + i, i + 3);
  cedar_player_record_save();
  // Wiped in between, so what returns can only come from the saved copy. Byte 95 was 95 + 3 = 98,
  // which shows that the record's last byte was carried both ways; the copy itself is still there
  // after the restore.
  for (uint32_t i = 0; i < 96; ++i) wr8(player + i, 0);
  cedar_player_record_restore();
  EXPECT_EQ(rd8(player + 95), 98u);
  EXPECT_EQ(rd8(cedar_wram(kWrSavedPlayer)), 3u);
}

}  // namespace
