// KAURI's soldier sources: a wave record ahead placing one soldier an
// interval through its variants, a variant placed too low turning into an
// extra soldier, the enemy count's limit, the quiet time's lobbers, the
// wave index stopping at the last record, the squad (its table's range, its
// repetitions), the runners' directions.
#include <gtest/gtest.h>

#include "titles/kauri/data/play_data.h"
#include "titles/kauri/tests/enemy_support.h"

namespace {

using namespace kaurifoes;
using namespace kobj;
using namespace kwave;

class KauriWaves : public KauriFoes {
 protected:
  void SetUp() override {
    KauriFoes::SetUp();
    arcade_byte(kLimit) = 7;
    arcade_byte(kInterval) = 20;
    arcade_byte(kCount) = 0;
    arcade_byte(kQuiet) = 200;
    arcade_byte(kExtraKind) = 0;
    arcade_byte(kRunner) = 0;
    arcade_byte(kRepeats) = 0;
    arcade_byte(kVariant) = 0;
    arcade_byte(kEnemies) = 0;
  }
  static void ScrollAt(uint16_t position) {
    arcade_byte(kram::kScrollHigh) = uint8_t(position >> 8);
    arcade_byte(kram::kScrollLow) = uint8_t(position);
  }
  // One frame of the sources with the interval counted down.
  static void SourcesFrame() {
    Tick();
    if (arcade_byte(kCount) != 0) --arcade_byte(kCount);
    kauri_soldier_sources();
  }
};

TEST_F(KauriWaves, ARecordAheadPlacesOneSoldierAnIntervalThroughItsVariants) {
  kauri_wave_index = 0;
  const uint16_t at = kauri::kWaveRecords[0].position;
  ScrollAt(uint16_t(at - 200));
  std::vector<int> placed;
  std::vector<uint8_t> xs;
  for (int f = 1; f <= 100; ++f) {
    const int before = arcade_byte(kVariant);
    SourcesFrame();
    if (arcade_byte(kVariant) != before) {
      placed.push_back(f);
      for (uint32_t k = 0; k < 8; ++k) {
        if (Soldier(k)[kState] == kActive && Soldier(k)[29] == 0) {
          xs.push_back(Soldier(k)[kX]);
          Soldier(k)[29] = 1;
        }
      }
    }
  }
  EXPECT_EQ(placed, (std::vector<int>{1, 21, 41, 61, 81}));
  const int32_t* v = kauri::kWaveVariants[kauri::kWaveRecords[0].variants];
  for (size_t k = 0; k < xs.size(); ++k) EXPECT_EQ(xs[k], kauri_script_byte(v[k])) << k;
}

TEST_F(KauriWaves, AVariantPlacedTooLowBecomesAnExtraSoldier) {
  kauri_wave_index = 0;
  const uint16_t at = kauri::kWaveRecords[0].position;
  // A distance that with every variant's offset lands at 87 or below.
  ScrollAt(uint16_t(at - 64));
  arcade_byte(kExtraKind) = 0;
  const int32_t v = kauri::kWaveVariants[0][0];
  const uint8_t offset = kauri_script_byte(v + 1);
  kauri_cur = Soldier(0).at;
  kauri_wave_place(v, uint8_t(87 - offset));
  EXPECT_EQ(Soldier(0)[kKind], 3) << "a wanderer from the top instead";
  EXPECT_EQ(Soldier(0)[kY], 240);
  EXPECT_EQ(arcade_byte(kVariant), 1);
  kauri_clear_objects();
  kauri_cur = Soldier(0).at;
  kauri_wave_place(v, uint8_t(88 - offset));
  EXPECT_EQ(Soldier(0)[kY], 88) << "one higher is placed";
  EXPECT_EQ(Soldier(0)[kKind], offset & 1);
}

TEST_F(KauriWaves, MoreEnemiesThanTheLimitPlaceNothing) {
  kauri_wave_index = 0;
  ScrollAt(uint16_t(kauri::kWaveRecords[0].position - 200));
  arcade_byte(kLimit) = 3;
  arcade_byte(kEnemies) = 4;
  for (int f = 0; f < 50; ++f) SourcesFrame();
  for (uint32_t k = 0; k < 8; ++k) EXPECT_EQ(Soldier(k)[kState], kFree);
  arcade_byte(kEnemies) = 3;
  SourcesFrame();
  EXPECT_EQ(Soldier(0)[kState], kActive);
}

TEST_F(KauriWaves, AboutFiveHundredAndTenFramesAfterTheLastWaveExtraSoldiersAreLobbers) {
  kauri_wave_index = 1;
  ScrollAt(uint16_t(kauri::kWaveRecords[0].position + 10));  // the next record far ahead
  kauri_wave_next();
  EXPECT_EQ(arcade_byte(kQuiet), 255);
  int frames = 0;
  while (arcade_byte(kExtraKind) != 1 && frames < 1000) {
    ++frames;
    Tick();
    kauri_tick_fire_timers();
    kauri_wave_check();
  }
  EXPECT_GE(frames, 508);
  EXPECT_LE(frames, 512);
}

TEST_F(KauriWaves, TheWaveIndexStopsAtTheLastRecord) {
  kauri_wave_index = kauri::kWaveCount - 1;
  ScrollAt(0x6100);  // past 0x5FFF
  arcade_byte(kQuiet) = 100;
  for (int f = 0; f < 200; ++f) {
    SourcesFrame();
    EXPECT_EQ(kauri_wave_index, kauri::kWaveCount - 1);
  }
  kauri_wave_next();
  EXPECT_EQ(kauri_wave_index, kauri::kWaveCount - 1);
  int wanderers = 0;
  for (uint32_t k = 0; k < 8; ++k) wanderers += Soldier(k)[kState] == kActive && Soldier(k)[kKind] == 3;
  EXPECT_GT(wanderers, 0) << "only extra soldiers";
}

TEST_F(KauriWaves, TheSquadPlacesItsFiveMembersAndEachShortPlacementUsesARepetition) {
  // The section tables never give repetitions: the squad comes only when set.
  for (const auto& row : kauri::kSectionParams[0]) EXPECT_EQ(row[9] & 0x0F, 0);
  for (const auto& row : kauri::kSectionParams[1]) EXPECT_EQ(row[9] & 0x0F, 0);
  arcade_byte(kSquad) = 3;
  arcade_byte(kRepeats) = 2;
  arcade_byte(kram::kFrameCounter) = 31;
  SourcesFrame();
  const int xs[5] = {80, 104, 128, 152, 176};
  for (uint32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(Soldier(k)[kX], xs[k]) << k;
    EXPECT_EQ(Soldier(k)[kY], 240);
    EXPECT_EQ(Soldier(k)[kKind], 1);
  }
  EXPECT_EQ(Soldier(5)[kState], kFree);
  EXPECT_EQ(arcade_byte(kRepeats), 2) << "complete: unchanged";
  // Six slots busy: the squad falls short.
  for (uint32_t k = 0; k < 6; ++k) Soldier(k)[kState] = kActive;
  arcade_byte(kEnemies) = 1;
  arcade_byte(kram::kFrameCounter) = 63;
  SourcesFrame();
  EXPECT_EQ(arcade_byte(kRepeats), 1);
  // A squad number of 7, which the first section table loads, places none.
  kauri_clear_objects();
  arcade_byte(kSquad) = 7;
  arcade_byte(kram::kFrameCounter) = 95;
  SourcesFrame();
  EXPECT_EQ(Soldier(0)[kState], kFree);
}

TEST_F(KauriWaves, RunnersRunAtOneSeventySixFromTheRightAndTwoOhEightFromTheLeft) {
  struct Case {
    uint8_t x, direction, side;
  };
  for (const Case c : {Case{200, 176, 1}, Case{128, 176, 1}, Case{127, 208, 0}, Case{20, 208, 0}}) {
    const KauriObject s = Foot(0, c.x, 200, 0);
    arcade_byte(kRunner) = 0x80;
    arcade_byte(kram::kFrameCounter) = 0x80;
    On(s);
    kauri_runner_choice();
    EXPECT_EQ(s[kKind], 10);
    EXPECT_EQ(s[kDirection], c.direction) << int(c.x);
    EXPECT_EQ(s[ksoldier::kSide], c.side);
    EXPECT_EQ(s[ksoldier::kUntested], 64) << "kind 0: 64 frames without collision tests";
    EXPECT_EQ(arcade_byte(kRunner), 0);
  }
}

}  // namespace
