// GINKGO's sound driver by the sound facade's calls it makes: each code's
// effect, track or stop, the remix's two tracks, the restart of an effect,
// the codes without a record, the stops and the pause's kept codes, and the
// track chain's size over the container's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/sound/sound.h"
#include "titles/ginkgo/sound/sound_driver.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

using seqtest::CallsOf;

using Log = std::vector<std::string>;

class GinkgoSound : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshGame();
    Clear();
  }
  void TearDown() override { sequoia_option_byte(&SequoiaOptionRecord::remix) = 0; }
  static void Clear() {
    for (auto& r : sequoia_sound_codes) r.played = 0;
  }
};

TEST_F(GinkgoSound, EachCodeDoesWhatItsRowSays) {
  struct Case {
    int32_t code;
    uint8_t remix;
    Log calls;
  };
  const Case cases[] = {
      {1, 0, {"SeSetVolume(127)", "SePlayAuto(0)"}},
      {30, 0, {"SeSetVolume(127)", "SePlayAuto(29)"}},
      {46, 0, {"SeSetVolume(127)", "SePlayAuto(30)"}},
      {43, 0, {"BgmSetVolume(127)", "BgmPlay(10)"}},  // a music code here
      {32, 0, {"BgmSetVolume(127)", "BgmPlay(0)"}},
      {37, 0, {"BgmSetVolume(127)", "BgmPlay(5)"}},
      {38, 0, {"BgmSetVolume(127)", "BgmPlay(5)"}},  // the same track as 37
      {39, 0, {"BgmSetVolume(127)", "BgmPlay(6)"}},
      {50, 0, {"BgmSetVolume(127)", "BgmPlay(17)"}},
      {32, 1, {"BgmSetVolume(127)", "BgmPlay(18)"}},
      {41, 1, {"BgmSetVolume(127)", "BgmPlay(19)"}},
      {33, 1, {"BgmSetVolume(127)", "BgmPlay(1)"}},
      {41, 0, {"BgmSetVolume(127)", "BgmPlay(8)"}},
      {200, 0, {"BgmSetVolume(127)"}},  // read as a negative byte: no track
      {256 + 5, 0, {"SeSetVolume(127)", "SePlayAuto(4)"}},  // taken as a byte
  };
  for (const Case& c : cases) {
    Clear();
    sequoia_option_byte(&SequoiaOptionRecord::remix) = c.remix;
    EXPECT_EQ(CallsOf([&] { ginkgo_sound_driver(c.code); }), c.calls) << c.code << " remix " << int(c.remix);
  }
}

// Music codes from 64 on and those read as negative bytes mark no record:
// only codes 0-63 have one.
TEST_F(GinkgoSound, CodesWithoutARecordMarkNone) {
  CallsOf([] {
    for (int32_t code = 64; code < 256; ++code) ginkgo_sound_driver(code);
  });
  for (const auto& r : sequoia_sound_codes) EXPECT_EQ(r.played, 0);
  CallsOf([] { ginkgo_sound_driver(40); });
  EXPECT_EQ(sequoia_sound_codes[40].played, 1);
}

TEST_F(GinkgoSound, ARepeatedEffectStopsItsRunningInstanceFirst) {
  EXPECT_EQ(CallsOf([] { ginkgo_sound_driver(46); }), (Log{"SeSetVolume(127)", "SePlayAuto(30)"}));
  EXPECT_EQ(CallsOf([] { ginkgo_sound_driver(46); }),
            (Log{"SeStopById(30)", "SeSetVolume(127)", "SePlayAuto(30)"}));
}

TEST_F(GinkgoSound, TheStopsClearTheirCodesAndThePauseKeepsSevenElevenAndTwentyFour) {
  const auto play = [](std::initializer_list<int32_t> codes) {
    CallsOf([&] {
      for (int32_t c : codes) ginkgo_sound_driver(c);
    });
  };
  // Stopping the music leaves code 46's flag.
  play({46, 33, 40});
  EXPECT_EQ(CallsOf([] { ginkgo_sound_driver(63); }), (Log{"BgmStop()"}));
  EXPECT_EQ(sequoia_sound_codes[46].played, 1);
  EXPECT_EQ(sequoia_sound_codes[33].played, 0);
  EXPECT_EQ(sequoia_sound_codes[40].played, 0);
  // Stopping the effects stops ids 0-30 by the codes' numbers, each
  // followed by the code's own stop when it played.
  play({2});
  const Log stops = CallsOf([] { ginkgo_sound_driver(31); });
  ASSERT_EQ(stops.size(), 33u);
  EXPECT_EQ(stops[2], "SeStopById(2)");
  EXPECT_EQ(stops[3], "SeStopById(1)");  // code 2 was playing
  EXPECT_EQ(stops.back(), "SeStopById(30)");  // code 46
  for (const auto& r : sequoia_sound_codes) EXPECT_EQ(r.played, 0);
  // The game's pause (through the record) stops what plays but codes 7, 11
  // and 24, and no other voice; the music pauses.
  play({7, 11, 24, 8, 46, 34});
  sequoia_sound_resumed = 5;
  EXPECT_EQ(CallsOf(sequoia_sound_pause), (Log{"SeStopById(7)", "SeStopById(30)", "BgmPause()"}));
  EXPECT_EQ(sequoia_sound_resumed, 0u);
  for (int32_t c : {7, 11, 24}) EXPECT_EQ(sequoia_sound_codes[c].played, 1) << c;
  for (int32_t c : {8, 46, 34}) EXPECT_EQ(sequoia_sound_codes[c].played, 0) << c;
  EXPECT_EQ(CallsOf(sequoia_sound_resume), (Log{"BgmResume()"}));
  EXPECT_EQ(sequoia_sound_resumed, 1u);
  // The reset (a pass's, through the record) clears the pause and the
  // after-resume count and stops everything.
  EXPECT_EQ(kSequoiaModule.sound_reset, ginkgo_sound_reset);
  sequoia_sound_paused = 1;
  CallsOf(kSequoiaModule.sound_reset);
  EXPECT_EQ(sequoia_sound_paused, 0);
  EXPECT_EQ(sequoia_sound_resumed, 0u);
  for (const auto& r : sequoia_sound_codes) EXPECT_EQ(r.played, 0);
}

// The original container's table: its tracks end to end, none followed.
std::vector<TrackRecord> ContainerTable() {
  const uint32_t sizes[kGinkgoTracks] = {784164, 784164, 784164, 784164, 784164, 784164, 55324,
                                         245444, 784724, 784724, 45244,  43004,  39644,  39644,
                                         783884, 784164, 784164, 137924, 717524, 684484};
  std::vector<TrackRecord> rows;
  uint32_t offset = 0;
  for (uint32_t size : sizes) {
    rows.push_back({offset, size, 0, 1.0f, -1});
    offset += size;
  }
  EXPECT_EQ(offset, 10634880u);
  return rows;
}

TEST(GinkgoTracks, AChainSumsItsTracksAndEndsFromTrackTwenty) {
  std::vector<TrackRecord> t = ContainerTable();
  EXPECT_EQ(ginkgo_bgm_chain_size(t.data(), 6), 55324u);
  EXPECT_EQ(ginkgo_bgm_chain_size(t.data(), 20), 0u);
  EXPECT_EQ(ginkgo_bgm_chain_size(t.data(), -1), 0u);
  t[6].follow_up = 7;
  EXPECT_EQ(ginkgo_bgm_chain_size(t.data(), 6), 55324u + 245444u);
  t[7].follow_up = 6;  // a loop ends after a table's worth of tracks
  EXPECT_LE(ginkgo_bgm_chain_size(t.data(), 6), 20u * 784724u);
}

// The module's own table: our tunes end to end, none followed; a track
// past 19 is refused by the shell's player.
TEST(GinkgoTracks, TheModulesTableHolds20TunesAndATrackPast19PlaysNothing) {
  ASSERT_EQ(kTitleSoundConfig.track_count, kGinkgoTracks);
  const TrackRecord* t = kTitleSoundConfig.tracks;
  EXPECT_EQ(ginkgo_bgm_chain_size(t, 6), t[6].size);
  EXPECT_GT(t[6].size, 0u);
  for (int32_t n = 1; n < kGinkgoTracks; ++n) EXPECT_EQ(t[n].file_offset, t[n - 1].file_offset + t[n - 1].size) << n;
  EXPECT_EQ(BgmPlay(20), -1);
  EXPECT_EQ(BgmPlay(94), -1);
}

}  // namespace
