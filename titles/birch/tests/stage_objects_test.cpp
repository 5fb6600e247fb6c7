// The small stage objects: the wave spawner, the rising gate with its
// waves and the passage it opens, and the timed spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "titles/birch/data/stage_objects.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/play/effect_anims.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kLock = 4303;

uint32_t Small(uint32_t i) { return A5(kSmallObjects + i * kSmallObjectBytes); }

// A board with full pools, `players` players and the scroll at `scroll`.
void Board(uint32_t players, int16_t scroll) {
  FreshBoard();
  birch_obj_pools_init();
  wr8(A5(kPlayerCount), players);
  wr16(A5(kCameraX), uint16_t(scroll));
}

// Pool A objects made active since the pools were set up, in the order the
// pool hands them out (its last record first).
std::vector<uint32_t> Enemies() {
  std::vector<uint32_t> v;
  for (uint32_t i = 16; i-- > 0;)
    if (rd8(A5(kPoolA + i * kObjectBytes)) != 0) v.push_back(A5(kPoolA + i * kObjectBytes));
  return v;
}

void Step(uint32_t o, Routine r) {
  cpu.a0 = o;
  r();
}

// Entries: a plain one, a two-players' one after its marker, the end.
constexpr uint8_t kList[] = {
    0x05, 0, 1, 2, 3, 0x20, 0x10, 0x00, 40, 0,         // at scroll + 16
    0x80, 0x01, 0xEE, 0, 4, 0, 0, 0x00, 0xF0, 0xFF, 60, 0,  // at scroll - 16
    0x80, 0x80,
};
constexpr uint8_t kMarkerFirst[] = {0x80, 0x00, 0x00, 0, 7, 0, 0, 0, 0x20, 0, 50, 0, 0x80, 0x80};

TEST(BirchWaves, EntriesAfterAMarkerComeOnlyForMorePlayers) {
  struct Case {
    const uint8_t* list;
    uint32_t players;
    std::vector<int> x;  // the enemies' X in order of placing
  };
  const Case cases[] = {
      {kList, 1, {216}},
      {kList, 2, {216, 184}},
      {kMarkerFirst, 1, {}},
      {kMarkerFirst, 3, {232}},
  };
  for (const Case& c : cases) {
    Board(c.players, 200);
    birch_spawn_wave(Addr(c.list));
    std::vector<int> x;
    for (uint32_t e : Enemies()) x.push_back(int16_t(rd16(e + kObjX)));
    EXPECT_EQ(x, c.x) << c.players;
  }
  // The fields of an entry.
  Board(2, 200);
  birch_spawn_wave(Addr(kList));
  const uint32_t e = Enemies()[0];
  EXPECT_EQ(rd8(e + kObjActive), 1);
  EXPECT_EQ(rd8(e + kObjType), 0);
  EXPECT_EQ(rd8(e + kObjVariant), 1);
  EXPECT_EQ(rd8(e + kObjVariant2), 2);
  EXPECT_EQ(rd8(e + kObjDirection), 3);
  EXPECT_EQ(rd8(e + kObjFacing), 0x20);
  EXPECT_EQ(rd16(e + kObjZ), 40);
  // More than five enemies in play end the wave.
  Board(2, 200);
  wr8(A5(kPoolFreeCounts), 10);
  birch_spawn_wave(Addr(kList));
  EXPECT_EQ(rd8(A5(kPoolFreeCounts)), 10);
}

TEST(BirchWaveSpawner, TriggersFromBehindTheCameraAndCountsEveryWave) {
  // Behind the camera: the first pass loads the record; ahead: it waits.
  for (int16_t x : {100, 199, 200, 201}) {
    Board(1, 200);
    const uint32_t o = Small(0);
    wr8(o + kObjActive, 1);
    wr16(o + kObjX, uint16_t(x));
    wr8(A5(kWaveTrigger), 1);
    Step(o, birch_wave_spawner);
    EXPECT_EQ(rd8(o + 2), x <= 200 ? 2 : 0) << x;
    EXPECT_EQ(rd8(A5(kWaveTrigger)), x <= 200 ? 0 : 1) << x;
  }
  // Three waves; the second finds 13 free objects: counted, nothing
  // placed, not repeated. After the third the spawner frees itself.
  Board(2, 200);
  const uint32_t o = Small(0);
  wr8(o + kObjActive, 1);
  Step(o, birch_wave_spawner);
  const std::vector<uint8_t> free_before = {16, 13, 16};
  std::vector<size_t> placed;
  for (uint8_t free : free_before) {
    Step(o, birch_wave_spawner);  // no trigger: nothing
    birch_obj_pools_init();
    wr8(A5(kPoolFreeCounts), free);
    wr8(A5(kWaveTrigger), 1);
    Step(o, birch_wave_spawner);
    placed.push_back(size_t(16 - rd8(A5(kPoolFreeCounts))) - size_t(16 - free));
  }
  EXPECT_EQ(placed, (std::vector<size_t>{3, 0, 4}));
  EXPECT_EQ(rd8(o + kObjActive), 0);
  EXPECT_EQ(rd16(o + 2), 0);
}

// The rising gate of variant 0 placed at X 100, the screen locked.
uint32_t Gate(uint8_t variant) {
  Board(1, 120);
  wr8(A5(kLock), 1);
  const uint32_t o = Small(3);
  wr8(o + kObjActive, 1);
  wr8(o + kObjVariant, variant);
  wr16(o + kObjX, 100);
  return o;
}

uint32_t Attribute(uint32_t at) { return rd16(BirchImageAddr(kScroll2Map) + at); }

TEST(BirchRisingGate, StartsWithRoomRisesWaitsLowersAndOpensThePassageAfterItsLastWave) {
  // Two objects of pool A in use keep it shut.
  uint32_t o = Gate(0);
  wr8(A5(kPoolFreeCounts), 14);
  Step(o, birch_rising_gate);
  EXPECT_EQ(rd8(o + 2), 0);
  wr8(A5(kPoolFreeCounts), 15);
  Step(o, birch_rising_gate);
  ASSERT_EQ(rd8(o + 2), 2);
  // The blocking cells are marked from the variant's cell (map +0x326A).
  for (uint32_t c : {3u, 7u}) EXPECT_EQ(Attribute(0x326A + 64 * c) & 0xFC00, 0x8000u) << c;
  EXPECT_EQ(Attribute(0x326A + 64 * 7 + 8) & 0xFC00, 0x8000u);
  EXPECT_EQ(Attribute(0x326A + 64 * 2) & 0xFC00, 0u);

  // Frames in each sub-state of the first wave: rising to -120, the wait,
  // lowering to 0.
  std::vector<int> frames;
  int lowest = 0;
  for (uint32_t step : {0u, 2u, 4u}) {
    int n = 0;
    while (rd8(o + 3) == step && n < 500) {
      Step(o, birch_rising_gate);
      lowest = std::min(lowest, int(int16_t(rd16(A5(kScroll3Y)))));
      ++n;
    }
    frames.push_back(n);
  }
  const int rise = (120 * 0x10000 + 0x1A000 - 1) / 0x1A000;
  const int lower = (rise * 0x1A000 + 0x24000 - 1) / 0x24000 + 1;
  EXPECT_EQ(frames, (std::vector<int>{rise, 60, lower}));
  EXPECT_EQ(lowest, (-rise * 0x1A000) >> 16);
  EXPECT_EQ(rd16(A5(kScroll3Y)), 0);

  // The fight: the gate rises again when pool A has 15 free objects (the
  // wave beaten), after its last wave only when it has all 16.
  bool checked_last = false;
  for (int f = 0; f < 5000 && rd8(o + 3) != 8; ++f) {
    if (rd8(o + 3) == 6) {
      birch_obj_pools_init();
      if (rd8(o + 44) != 0 && !checked_last) {
        wr8(A5(kPoolFreeCounts), 15);
        Step(o, birch_rising_gate);
        EXPECT_EQ(rd8(o + 3), 6);
        checked_last = true;
        birch_obj_pools_init();
      } else if (rd8(o + 44) == 0) {
        wr8(A5(kPoolFreeCounts), 15);
      }
    }
    Step(o, birch_rising_gate);
  }
  EXPECT_TRUE(checked_last);
  ASSERT_EQ(rd8(o + 3), 8);
  EXPECT_EQ(rd8(A5(kLock)), 0);
  EXPECT_EQ(rd16(A5(kLayerControlCopy)) & 0xFFC0, 0x12C0u);
  // The staircase lost its classes, the three cells of row 4 are 0x9800,
  // and the blocking cells are open again.
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 2 * r; c <= 2 * r + 2; ++c) EXPECT_EQ(Attribute(0x326A + 64 * c + 4 * r) & 0xFC00, 0u) << r;
  for (uint32_t c = 8; c <= 10; ++c) EXPECT_EQ(Attribute(0x326A + 64 * c + 16) & 0xFC00, 0x9800u) << c;
  EXPECT_EQ(Attribute(0x326A + 64 * 7 + 8) & 0xFC00, 0u);
  // It goes when the scroll has passed its release position.
  Step(o, birch_rising_gate);
  EXPECT_EQ(rd8(o + kObjActive), 1);
  wr16(A5(kCameraX), 0x500);
  Step(o, birch_rising_gate);
  EXPECT_EQ(rd8(o + kObjActive), 0);
}

TEST(BirchTimedSpawner, GroupsComeWhileLockedAndItGoesWithTheLock) {
  Board(1, 200);
  wr8(A5(kLock), 1);
  const uint32_t o = Small(5);
  wr8(o + kObjActive, 1);
  wr16(o + kObjX, 150);
  Step(o, birch_timed_spawner);
  ASSERT_EQ(rd8(o + 2), 2);
  Step(o, birch_timed_spawner);  // the delay of 1 runs out: the first group
  const uint32_t first = A5(kPoolB + 15 * kObjectBytes);
  EXPECT_EQ(rd8(A5(kPoolFreeCounts + 1)), 14);
  EXPECT_EQ(rd8(first + kObjType), 4);
  EXPECT_EQ(int16_t(rd16(first + kObjX)), 200 + 0x150);
  // The lock released: the spawner frees itself at its next frame.
  wr8(A5(kLock), 0);
  Step(o, birch_timed_spawner);
  EXPECT_EQ(rd8(o + kObjActive), 0);
}

// A spawner whose stage event names a variant its records do not have is
// refused with a diagnostic and freed; nothing comes of it.
TEST(BirchStageObjects, ASpawnerOfAVariantWithoutARecordIsFreedWithADiagnostic) {
  struct Case {
    const char* what;
    Routine routine;
    uint8_t variant;
  };
  const Case cases[] = {{"wave spawner", birch_wave_spawner, 7}, {"timed spawner", birch_timed_spawner, 1}};
  for (const Case& c : cases) {
    Board(1, 200);
    wr8(A5(kLock), 1);
    wr8(A5(kWaveTrigger), 1);
    birch_obj_diag = {};
    const uint32_t o = Small(5);
    wr8(o + kObjActive, 1);
    wr8(o + kObjVariant, c.variant);
    wr16(o + kObjX, 150);
    for (int i = 0; i < 3 && rd8(o + kObjActive) != 0; ++i) Step(o, c.routine);
    EXPECT_EQ(rd8(o + kObjActive), 0) << c.what;
    EXPECT_EQ(birch_obj_diag.bad_variants, 1u) << c.what;
    EXPECT_EQ(rd8(A5(kPoolFreeCounts)), 16) << c.what;
    EXPECT_EQ(rd8(A5(kPoolFreeCounts + 1)), 16) << c.what;
  }
}

TEST(BirchTimedSpawner, ByteTenOfARecordIsOverwrittenByByteEleven) {
  static constexpr uint16_t kGroup[] = {1, 0x0102, 0x2003, 0x0010, 5, 40, 0x2211, 0x8000};
  Board(1, 200);
  wr8(A5(kLock), 1);
  const uint32_t o = Small(5);
  wr8(o + kObjActive, 1);
  wr8(o + 2, 2);
  wr32(o + 32, Addr(kGroup));
  wr16(o + 36, 1);
  wr16(o + 38, 2);
  Step(o, birch_timed_spawner);
  const uint32_t h = A5(kPoolB + 15 * kObjectBytes);
  EXPECT_EQ(rd8(h + 46), 0x22);
  EXPECT_EQ(rd16(h + kObjVariant), 0x0102);
  EXPECT_EQ(rd16(h + kObjHeight), 5);
  EXPECT_EQ(rd16(h + kObjZ), 40);
  EXPECT_EQ(rd32(o + 32), Addr(kGroup) + sizeof kGroup);  // past the group's end
}

}  // namespace

// ---- The stage gate -----------------------------------------------------------------------

namespace {

// Attack box 1 starts at the object's X.
const int16_t kFrontBox[4] = {0, 8, 0, 8};
const int16_t* const kGateBoxes[2] = {kFrontBox, kFrontBox};

struct GateBoard {
  GateBoard() { saved = birch_box_tables; }
  ~GateBoard() { birch_box_tables = saved; }
  BirchBoxTables saved;
};

// A gate of the variant at X 100, the scroll at `scroll`, its first frame
// run (its set-up).
uint32_t StageGate(uint8_t variant, uint16_t scroll, bool locked) {
  Board(2, int16_t(scroll));
  birch_box_tables = {kGateBoxes, 2, kGateBoxes, 2};
  wr8(A5(kLock), locked ? 1 : 0);
  birch_obj_alloc_c();
  const uint32_t o = cpu.a1;
  wr8(o + kObjActive, 1);
  wr8(o + kObjType, 0);
  wr8(o + kObjVariant, variant);
  wr16(o + kObjX, 100);
  wr16(o + kObjZ, 64);
  Step(o, birch_gate);
  return o;
}

// Player n in play, facing right or left, its attack object at X, Z 48.
void Walker(uint32_t n, int16_t x, bool left = false) {
  const uint32_t p = A5(kPlayers + n * kPlayerBytes);
  wr8(p + kObjActive, 1);
  wr8(p + kPlSlot, uint8_t(n));
  wr8(p + kObjFacing, left ? 0x20 : 0);
  const uint32_t a = A5(kCharacterObjects + n * kObjectBytes);
  wr16(a + kObjX, uint16_t(x));
  wr16(a + kObjZ, 48);
  wr16(a + 36, 4);
}

TEST(BirchStageGate, TheScrollTheLockAndAPlayerFacingRightOpenIt) {
  GateBoard keep;
  // Variant 0 (live from 1920) waits for the scroll position and the lock.
  struct Case {
    uint16_t scroll;
    bool locked;
    uint8_t step;
  };
  for (const Case& c : {Case{1919, true, 0}, Case{1920, false, 0}, Case{1920, true, 2}, Case{3000, true, 2}}) {
    const uint32_t o = StageGate(0, c.scroll, c.locked);
    Step(o, birch_gate);
    EXPECT_EQ(rd8(o + 3), c.step) << c.scroll << " " << c.locked;
  }
  // The line of variant 0 at Z 48: 100 + 42 + 192 - 96 = 238. Facing
  // left, a player never opens it.
  uint32_t o = StageGate(0, 2000, true);
  Step(o, birch_gate);
  Walker(0, 400, true);
  for (int f = 0; f < 10; ++f) Step(o, birch_gate);
  EXPECT_EQ(rd8(o + 2), 2);
  Walker(0, 237);
  Step(o, birch_gate);
  EXPECT_EQ(rd8(o + 2), 2);
  Walker(0, 238);
  Step(o, birch_gate);
  EXPECT_EQ(rd8(o + 2), 4);
  EXPECT_EQ(rd8(A5(kLock)), 0);
}

TEST(BirchStageGate, OfTwoPlayersThroughInOneFrameTheLowerIndexScores) {
  GateBoard keep;
  const uint32_t o = StageGate(3, 800, false);
  Step(o, birch_gate);
  Walker(2, 300);
  Walker(1, 300);
  Step(o, birch_gate);
  ASSERT_EQ(rd8(o + 2), 4);
  EXPECT_EQ(rd8(o + 28), 1);
  EXPECT_EQ(rd16(o + 110), BirchHandleOf(A5(kPlayers + kPlayerBytes)));
  // The score command of player 2 with the 1000 points' entry.
  EXPECT_EQ(rd16(A5(kCmdQueue)), (8u << 8) + 28 * 4);
}

// Once open, the gate plays its variant's animation (A for the wide gates,
// B for the exit), shown every frame until its last frame, through which
// it blinks (odd frames only); when the last frame's time is up a gate
// goes, and the exit stops the clock and waits for the players instead.
TEST(BirchStageGate, TheOpeningPlaysItsAnimationAndBlinksThroughItsLastFrame) {
  GateBoard keep;
  for (const uint8_t variant : {uint8_t(0), uint8_t(2)}) {
    const uint32_t o = StageGate(variant, 2000, true);
    wr16(o + kObjX, 2100);  // on the screen
    wr8(o + 2, 4);
    wr8(o + 3, 0);
    Step(o, birch_gate);
    EXPECT_EQ(rd32(o + 48), rd32(BirchGateAnimTable(variant == 0))) << int(variant);
    std::vector<uint32_t> frames = {rd32(o + 48)};
    int passes_before_last = 0, blinks = 0, last_ticks = -1;
    bool ended = false;
    for (int pass = 1; pass < 500 && !ended; ++pass) {
      wr8(A5(obj::kDrawCount), 0);
      wr16(A5(obj::kDrawPointer), BirchHandleOf(A5(obj::kDrawTop)));
      wr8(A5(kGameFrameCounter), uint8_t(pass));
      Step(o, birch_gate);
      ended = rd8(o + kObjActive) == 0 || rd8(o + 3) != 2;
      if (ended) break;
      if (frames.back() != rd32(o + 48)) frames.push_back(rd32(o + 48));
      const bool drawn = rd8(A5(obj::kDrawCount)) == 1;
      if ((rd8(o + 38) & 0x80) == 0) {
        ++passes_before_last;
        EXPECT_TRUE(drawn) << int(variant) << " pass " << pass;
        continue;
      }
      if (last_ticks < 0) last_ticks = rd16(rd32(o + 48) + 12) & 0xFF;
      ++blinks;
      EXPECT_EQ(drawn, (pass & 1) != 0) << int(variant) << " pass " << pass;
    }
    ASSERT_TRUE(ended) << int(variant);
    EXPECT_GE(frames.size(), 2u) << "an animation, not a still picture";
    EXPECT_GT(passes_before_last, 0);
    EXPECT_EQ(blinks, last_ticks - 1) << int(variant);
    if (variant == 2) {
      EXPECT_EQ(rd8(o + kObjActive), 3);
      EXPECT_EQ(rd8(o + 3), 4);
      EXPECT_EQ(rd8(A5(kClockStop)), 1);
    } else {
      EXPECT_EQ(rd8(o + kObjActive), 0);
    }
  }
}

TEST(BirchStageGate, TheOpenBlockWrapsAtTheBandsLastColumn) {
  GateBoard keep;
  const uint32_t o = StageGate(0, 2000, true);
  wr16(o + kObjX, 62 * 16);
  wr8(o + 2, 4);
  wr8(o + 3, 0);
  const uint32_t map = BirchImageAddr(kScroll2Map);
  // Z 64: rows 4-12 of the first band; 14 columns from 62: 62, 63, 0-11.
  for (uint32_t c : {62u, 63u, 0u, 11u}) wr16(map + c * 64 + 4 * 4 + 2, 0x7FFF);
  Step(o, birch_gate);
  for (uint32_t c : {62u, 63u, 0u, 11u}) {
    EXPECT_EQ(rd16(map + c * 64 + 4 * 4), kBlank2) << c;
    EXPECT_EQ(rd16(map + c * 64 + 4 * 4 + 2), 0x3E0u) << c;  // the palette bits stay
    EXPECT_EQ(rd16(map + c * 64 + 12 * 4), kBlank2) << c;
  }
  EXPECT_EQ(rd16(map + 12 * 64 + 4 * 4), 0u);
  EXPECT_EQ(rd16(map + 61 * 64 + 4 * 4), 0u);
  EXPECT_EQ(rd16(map + 0 * 64 + 13 * 4), 0u);
  EXPECT_EQ(rd16(o + kObjZ), 96);
  EXPECT_EQ(int16_t(rd16(o + kObjHeight)), -96);
}

}  // namespace

// ---- The waves' data --------------------------------------------------------------------------

namespace {

// The enemy records of a wave list of the small stage objects (the wave
// spawner's, the rising gate's): a byte 0-127 and nine field bytes, or a
// more-players marker with its two further bytes before the fields; the
// field bytes' addresses, every player's included.
std::vector<uint32_t> SpawnerListFields(uint32_t at) {
  std::vector<uint32_t> fields;
  for (;;) {
    if ((rd8(at) & 0x80) == 0) {
      fields.push_back(at + 1);
      at += 10;
    } else if ((rd8(at + 1) & 0x80) != 0) {
      return fields;
    } else {
      fields.push_back(at + 3);
      at += 12;
    }
  }
}

// ... of a group of the stages' wave table: 10-byte records, 0xFF 0x00
// before the more players' records, 0xFF 0xFF at the end.
std::vector<uint32_t> WaveGroupFields(uint32_t at) {
  std::vector<uint32_t> fields;
  while (!(rd8(at) == 0xFF && rd8(at + 1) == 0xFF)) {
    if (rd8(at) == 0xFF) {
      at += 2;
      continue;
    }
    fields.push_back(at + 1);
    at += 10;
  }
  return fields;
}

// Every enemy record the waves can place: the wave spawner's records, the
// rising gate's variants and every row of the stages' wave table.
std::vector<uint32_t> EveryWaveRecord() {
  std::vector<uint32_t> fields;
  auto lists = [&](const BirchSpawnerRecord& r) {
    const uint32_t first = r.word >> 8u, count = r.word & 0xFFu;
    for (uint32_t i = first; i < first + count; ++i)
      for (uint32_t f : SpawnerListFields(rd32(r.list + 4 * i))) fields.push_back(f);
  };
  for (const BirchSpawnerRecord& r : kBirchSpawnerRecords) lists(r);
  for (const BirchSpawnerRecord& r : kBirchRisingGateVariants) lists(r);
  for (uint32_t row = 0; row < birch_wave_rows; ++row) {
    const BirchWaveRow& w = birch_wave_table[row];
    for (uint32_t g = w.first; g < w.first + w.count; ++g)
      for (uint32_t f : WaveGroupFields(rd32(w.groups + 4 * g))) fields.push_back(f);
  }
  return fields;
}

}  // namespace

// Every enemy the waves name is one its type has tables for: placed as a
// wave places it beside a player and run for a few frames, none is refused
// (an unknown variant is released at its first pass, and a boss's call for
// that wave brings nobody).
TEST(BirchWaveData, EveryWaveRecordNamesATypeAndVariantThatExist) {
  const std::vector<uint32_t> records = EveryWaveRecord();
  ASSERT_GT(records.size(), 100u);
  std::set<std::vector<uint32_t>> tried;
  for (uint32_t f : records) {
    const std::vector<uint32_t> key = {rd8(f), rd8(f + 1), rd8(f + 2), rd8(f + 3)};
    if (!tried.insert(key).second) continue;
    Board(1, 200);
    EnemiesTarget();
    birch_enemy_diag = {};
    ASSERT_LT(rd8(f), 26u) << "a pool A type";
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    birch_obj_place(o, f, 200);
    for (int frame = 0; frame < 3 && rd8(o + kObjActive) != 0; ++frame) {
      cpu.a0 = o;
      cpu.a5 = BirchA5();
      BirchObjTypeTable[rd8(o + kObjType)]();
    }
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u)
        << "type " << key[0] << " variant " << key[1] << " sub-variant " << key[2];
  }
}
