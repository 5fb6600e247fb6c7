// LARCH's input and sound glue: the pad buffer's bytes as the port layer
// fills them, the multi-tap's slots, player 1's pair rule that player 2
// lacks, rapid fire, start with select; the effect voices' frame of delay,
// codes 6 and 18 at once, 8 and 17 keying off, 22 never keyed; the music
// table, the no-restart pairs, the delay command and the table's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"
#include "titles/larch/tests/larch_support.h"

namespace {

using Lines = std::vector<std::string>;

// Console buttons (active high, the pad word's layout).
constexpr uint16_t kCircle = 0x20, kCross = 0x40, kSquare = 0x80, kLeft = 0x8000, kUp = 0x1000, kStart = 0x800,
                   kSelect = 0x100;

class LarchInput : public larchtest::LarchTest {
 protected:
  void SetUp() override {
    larchtest::LarchTest::SetUp();
    for (int b = 0; b < 2; ++b) Pad(b, 0);
    const int8_t keys[8] = {3, 2, 1, 5, 6, 0, 4, 0};
    std::memcpy(larch_settings + larchset::kKeysP1, keys, 8);
    std::memcpy(larch_settings + larchset::kKeysP2, keys, 8);
  }
  // A single pad on port `p` holding `held`, as the port layer fills it.
  static void Pad(int p, uint16_t held) {
    PadBuffer& b = larch_pad_buffers[p].head;
    b.status = 0;
    b.type = kPadDigital;
    b.buttons_high = uint8_t(~held >> 8);
    b.buttons_low = uint8_t(~held);
  }
  static void Frame() {
    larch_pads_step();
    larch_inputs_from_pads();
    for (int16_t& t : larch_port.port_timers) {
      if (t > 0) --t;
    }
  }
  static void Keys(int player, std::initializer_list<int8_t> codes) {
    int8_t* k = reinterpret_cast<int8_t*>(larch_settings + (player == 0 ? larchset::kKeysP1 : larchset::kKeysP2));
    int i = 0;
    for (int8_t c : codes) k[i++] = c;
  }
};

TEST_F(LarchInput, AHeldButtonOfThePadWordReachesTheControlsAndTheTypeByteHoldsNothing) {
  Frame();
  EXPECT_EQ(larch_work.controls_p1, 0xFF) << "the type byte 0x41 is no button";
  EXPECT_EQ(larch_work.start_buttons, 0xFF);
  EXPECT_EQ(larch_pad_records[0].buttons, 0);
  Pad(0, kCircle | kUp);
  Frame();
  EXPECT_EQ(larch_pad_records[0].buttons, 0x1 | 0x400);
  EXPECT_EQ(larch_work.controls_p1, 0xFF & ~0x40 & ~0x08) << "circle's code 3 fires 0x40; up clears bit 3";
  // A multi-tap on port 0: player 2 takes its slot 1, whose buttons lie
  // eight bytes on from slot 0's.
  LarchPadBuffer& b = larch_pad_buffers[0];
  b.head.type = 0x80;
  b.head.analog[0] = b.head.analog[1] = 0xFF;  // slot 0 (bytes 4, 5): nothing
  b.more[4] = 0xFF, b.more[5] = uint8_t(~kCross);   // slot 1 (bytes 12, 13)
  Frame();
  EXPECT_EQ(larch_pad_records[1].source, 1);
  EXPECT_EQ(larch_work.controls_p2, 0xFF & ~0x20) << "cross's code 2 fires 0x20";
  EXPECT_EQ(larch_work.controls_p1, 0xFF);
}

TEST_F(LarchInput, Player1sPairWithAnotherCodeLeavesTheDirectionsPlayer2KeepsBoth) {
  const struct {
    int8_t circle, cross;
    uint8_t p1, p2;
  } cases[] = {
      {4, 1, 0xFD, 0xFD ^ 0x30 ^ 0x10},  // a pair and a single
      {4, 0, 0xFD, 0xFD ^ 0x30},         // a held button of code 0 counts as a single
      {4, 5, 0xFD, 0xFD ^ 0x30 ^ 0x50},  // two pairs
      {3, 1, 0xFD ^ 0x40 ^ 0x10, 0xFD ^ 0x40 ^ 0x10},  // two singles
      {9, 1, 0xFD ^ 0x10, 0xFD ^ 0x10},  // a code past the table reads as 0
  };
  for (const auto& c : cases) {
    Keys(0, {c.circle, c.cross});
    Keys(1, {c.circle, c.cross});
    Pad(0, kCircle | kCross | kLeft);
    Pad(1, kCircle | kCross | kLeft);
    Frame();
    EXPECT_EQ(larch_work.controls_p1, c.p1) << int(c.circle) << " + " << int(c.cross);
    EXPECT_EQ(larch_work.controls_p2, c.p2) << int(c.circle) << " + " << int(c.cross);
  }
}

TEST_F(LarchInput, RapidFireReleasesTheFireButtonsOneFrameInThree) {
  CreateTitleSettings();
  GetTitleSettingsBlock()->players[0].rapid_fire = 1;
  Pad(0, kSquare);  // code 1: 0x10
  std::string seen;
  for (int f = 0; f < 9; ++f) {
    Frame();
    seen += (larch_work.controls_p1 & 0x10) ? 'r' : 'F';
  }
  EXPECT_EQ(seen, "rFFrFFrFF");
  larch_work.name_entry = 82;  // no rapid fire while a name is entered
  seen.clear();
  for (int f = 0; f < 6; ++f) {
    Frame();
    seen += (larch_work.controls_p1 & 0x10) ? 'r' : 'F';
  }
  EXPECT_EQ(seen, "FFFFFF");
  DestroyTitleSettings();
}

TEST_F(LarchInput, StartWithSelectIsNoNewStart) {
  Pad(0, kStart | kSelect);
  Frame();
  EXPECT_EQ(larch_pad_records[0].pressed & 0x3000, 0);
  EXPECT_EQ(larch_work.start_buttons & 1, 0) << "start is held all the same";
  Pad(1, kStart);
  Frame();
  EXPECT_EQ(larch_pad_records[1].pressed, 0x1000);
}

class LarchSoundGlue : public larchtest::LarchTest {
 protected:
  void SetUp() override {
    larchtest::LarchTest::SetUp();
    larchtest::LoadDataArea();
    larch_sound_bank_open();
    ASSERT_EQ(larch_sound.bank, 0);
    // The ring as a cycle starts it, its silence taken.
    larch_sound_ring_reset();
    Frame();
    Frame();
    calls_.Clear();
  }
  static void Push(std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes) larch_sound_push(c);
  }
  // One frame's sound: the tick's step, then the render's delayed effects.
  static void Frame() {
    larch_sound_step();
    larch_effects_delayed_step();
  }
  larchtest::SoundCalls calls_;
  // The effect bank is not loaded here: the shell's complaints kept.
  shelltest::Diagnostics diag_;
};

TEST_F(LarchSoundGlue, TwoRequestsOnOneVoicePlayTheSecondAFrameLater) {
  larch_effect_start(11);
  larch_effect_start(12);  // the same voice, 7
  EXPECT_EQ(calls_.Of("SeStopVoice"), Lines{"SeStopVoice(7)"}) << "keyed off once";
  larch_effects_delayed_step();
  EXPECT_TRUE(calls_.Of("SePlay").empty());
  larch_effects_delayed_step();
  EXPECT_EQ(calls_.Of("SePlay"), Lines{"SePlay(7, 10)"}) << "code 12's effect";
  calls_.Clear();
  larch_effect_start(6);
  larch_effect_start(18);
  EXPECT_EQ(calls_.Of("SePlay"), (Lines{"SePlay(9, 3)", "SePlay(5, 12)"})) << "codes 6 and 18 at once";
}

TEST_F(LarchSoundGlue, TheRingsCodesKeyOffCodes6And18AndCode22IsNeverKeyedOn) {
  Push({8, 17, 22});
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(calls_.Of("SeStopVoice"), (Lines{"SeStopVoice(9)", "SeStopVoice(5)", "SeStopVoice(9)"}));
  for (int f = 0; f < 10; ++f) Frame();
  EXPECT_TRUE(calls_.Of("SePlay").empty());
  EXPECT_EQ(larch_sound.pending[9], 23) << "code 22 stays pending";
  // A frame handles one ring command and one effect, each effect a frame
  // after its request.
  calls_.Clear();
  Push({1, 11});
  Frame();
  EXPECT_EQ(larch_sound.pending[9], 2);
  Frame();
  EXPECT_EQ(calls_.Of("SePlay"), Lines{"SePlay(9, 1)"});
  Frame();
  EXPECT_EQ(calls_.Of("SePlay"), (Lines{"SePlay(9, 1)", "SePlay(7, 10)"}));
}

TEST_F(LarchSoundGlue, MusicCodesChooseTheirTrackWithTheNoRestartPairsAndTheTablesEdges) {
  larch_music_request(67);
  EXPECT_EQ(calls_.Of("BgmPlay"), Lines{"BgmPlay(3)"}) << "67: character 35, track 3";
  EXPECT_EQ(calls_.Of("BgmSetVolume"), Lines{"BgmSetVolume(95)"});
  calls_.Clear();
  larch_music_request(70);
  EXPECT_TRUE(calls_.Of("BgmPlay").empty()) << "70 while 67 plays";
  larch_music_request(64);
  larch_music_request(70);
  EXPECT_EQ(calls_.Of("BgmPlay"), (Lines{"BgmPlay(27)", "BgmPlay(28)"})) << "64: character 67; 70: 68";
  calls_.Clear();
  larch_music_request(100);
  larch_music_request(40);
  larch_music_request(87);  // character 0: nothing
  EXPECT_TRUE(calls_.Of("BgmPlay").empty());
  EXPECT_EQ(larch_sound.music_code, 87);
  // Variant 1 in play with the settings' bit: 66 takes character 58, at 127.
  larch_work.in_play = 128;
  larch_settings[larchset::kMusicVariant] = 1;
  larch_music_request(66);
  EXPECT_EQ(calls_.Of("BgmPlay"), Lines{"BgmPlay(30)"});
  EXPECT_EQ(calls_.Of("BgmSetVolume"), Lines{"BgmSetVolume(127)"});
}

TEST_F(LarchSoundGlue, Command130DelaysTheNextMusicCommand12Frames) {
  Push({130, 72});
  int played_at = 0;
  for (int f = 1; f <= 20 && played_at == 0; ++f) {
    Frame();
    if (!calls_.Of("BgmPlay").empty()) played_at = f;
  }
  EXPECT_EQ(played_at, 13);
  calls_.Clear();
  Push({63});
  Frame();
  EXPECT_EQ(calls_.Of("BgmStop"), Lines{"BgmStop()"});
  EXPECT_EQ(larch_track_character(), -1);
}

}  // namespace
