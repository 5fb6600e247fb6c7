// SEQUOIA's sound driver by the sound facade's calls it makes: effects and
// their restart, music tracks with and without the remix option, the stops,
// the codes without a record, the pause that keeps codes 7, 11 and 24, the
// resume, the volumes and the request gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"

namespace {

using seqtest::CallsOf;

using Log = std::vector<std::string>;

class SequoiaSound : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  // The remix flag is cleared after every test, so the one that sets it cannot change the tracks a
  // later test expects for codes 34 and 36.
  void TearDown() override { sequoia_option_byte(&SequoiaOptionRecord::remix) = 0; }
};

TEST_F(SequoiaSound, EachCodeDoesWhatItsRowSays) {
  struct Case {
    int32_t code;
    Log calls;
  };
  // In these rows an effect's number is its code less 1, but code 43 gives effect 30. Codes 32 and
  // 37 give their code less 32 as the track, while 39 and 52, past the trackless 38, give their
  // code less 33: 52 - 33 = 19.
  const Case cases[] = {
      {1, {"SeSetVolume(127)", "SePlayAuto(0)"}},
      {30, {"SeSetVolume(127)", "SePlayAuto(29)"}},
      {43, {"SeSetVolume(127)", "SePlayAuto(30)"}},
      {31, {}},  // no effect played yet: nothing to stop, and no effect 30
      {32, {"BgmSetVolume(127)", "BgmPlay(0)"}},
      {37, {"BgmSetVolume(127)", "BgmPlay(5)"}},
      {38, {"BgmSetVolume(127)"}},
      {39, {"BgmSetVolume(127)", "BgmPlay(6)"}},
      {52, {"BgmSetVolume(127)", "BgmPlay(19)"}},
      {53, {"BgmSetVolume(127)"}},
      {62, {"BgmSetVolume(127)"}},
      {63, {"BgmStop()"}},
      {64, {}},
      {200, {}},
      {0, {"BgmStop()"}},
      {256 + 5, {"SeSetVolume(127)", "SePlayAuto(4)"}},  // taken as a byte
  };
  for (const Case& c : cases) {
    // A played mark left by an earlier row would add an SeStopById to a later one, such as code 0,
    // which stops what is marked.
    for (auto& r : sequoia_sound_codes) r.played = 0;
    EXPECT_EQ(CallsOf([&] { sequoia_sound_driver(c.code); }), c.calls) << c.code;
  }
  // Codes 64-255 touch no record.
  for (auto& r : sequoia_sound_codes) r.played = 0;
  // The log is dropped here, as only the marks checked below matter.
  CallsOf([] {
    for (int32_t code = 64; code < 256; ++code) sequoia_sound_driver(code);
  });
  for (const auto& r : sequoia_sound_codes) EXPECT_EQ(r.played, 0);
}

TEST_F(SequoiaSound, TheRemixOptionTakesCodes34And36ToTracks20And21) {
  sequoia_option_byte(&SequoiaOptionRecord::remix) = 1;
  EXPECT_EQ(CallsOf([] { sequoia_sound_driver(34); }), (Log{"BgmSetVolume(127)", "BgmPlay(20)"}));
  EXPECT_EQ(CallsOf([] { sequoia_sound_driver(36); }), (Log{"BgmSetVolume(127)", "BgmPlay(21)"}));
  // Code 35 lies between the two remixed codes and keeps its own track, 35 - 32 = 3.
  EXPECT_EQ(CallsOf([] { sequoia_sound_driver(35); }), (Log{"BgmSetVolume(127)", "BgmPlay(3)"}));
}

TEST_F(SequoiaSound, ARepeatedEffectRestartsAndTheStopsStopWhatPlayed) {
  sequoia_option(&SequoiaOptionRecord::extras)[2] = 3;  // effect volume 3: 47
  EXPECT_EQ(CallsOf([] {
              sequoia_sound_driver(5);
              // The first call left code 5 marked as played, so this one stops effect 4 before
              // setting the volume and playing it again.
              sequoia_sound_driver(5);
            }),
            (Log{"SeSetVolume(47)", "SePlayAuto(4)", "SeStopById(4)", "SeSetVolume(47)", "SePlayAuto(4)"}));
  EXPECT_EQ(CallsOf([] {
              sequoia_sound_driver(43);
              sequoia_sound_driver(33);
              // Code 5 is still marked from the block above, so code 0 stops effect 4, then effect
              // 30, and the music last.
              sequoia_sound_driver(0);
            }),
            (Log{"SeSetVolume(47)", "SePlayAuto(30)", "BgmSetVolume(127)", "BgmPlay(1)", "SeStopById(4)",
                 "SeStopById(30)", "BgmStop()"}));
  for (const auto& r : sequoia_sound_codes) EXPECT_EQ(r.played, 0);
}

TEST_F(SequoiaSound, ThePauseKeepsCodes7_11And24AndTheResumeAsksForTheWarningAgain) {
  CallsOf([] {
    for (int32_t code : {5, 7, 11, 24, 40}) sequoia_sound_driver(code);
  });
  sequoia_warning_loop = 1;
  // SeStopAll keys off each of the 24 voices in turn.
  Log pause = CallsOf([] { sequoia_sound_pause(); });
  // rfind from position 0 is a prefix test, so SeStopAll() itself stays in the log.
  std::erase_if(pause, [](const std::string& c) { return c.rfind("SeStopVoice(", 0) == 0; });
  EXPECT_EQ(pause, (Log{"SeStopById(4)", "SeStopAll()", "BgmPause()"}));
  EXPECT_EQ(sequoia_sound_paused, 1);
  for (int32_t code : {7, 11, 24}) EXPECT_EQ(sequoia_sound_codes[code].played, 1) << code;
  EXPECT_EQ(sequoia_sound_codes[5].played, 0);
  // The music's mark is cleared although its track is only paused: the resume continues it with
  // BgmResume, not a new BgmPlay.
  EXPECT_EQ(sequoia_sound_codes[40].played, 0);
  EXPECT_EQ(CallsOf([] { sequoia_sound_resume(); }), (Log{"BgmResume()"}));
  EXPECT_EQ(sequoia_sound_paused, 0);
  EXPECT_EQ(sequoia_warning_loop, 0);
}

TEST_F(SequoiaSound, TheGatePassesInAGameOrWithTheAttractsSound) {
  struct Case {
    uint8_t playing, setting;
    bool passes;
  };
  // Bit 7 of the setting decides outside a game, since 0x7F fails and 0x80 passes; any nonzero
  // playing value tried here passes without it.
  const Case cases[] = {{0, 0x7F, false}, {0, 0x80, true}, {1, 0x00, true}, {255, 0x00, true}};
  for (const Case& c : cases) {
    sequoia_playing = c.playing;
    sequoia_setting_byte = c.setting;
    sequoia_warning_loop = 1;
    // Code 0 logs BgmStop() even when nothing has played, so an empty log can only mean that the
    // gate refused the request.
    const Log calls = CallsOf([] { sequoia_sound_request(0); });
    EXPECT_EQ(!calls.empty(), c.passes);
    EXPECT_EQ(sequoia_warning_loop, c.passes ? 0 : 1);
  }
}

}  // namespace
