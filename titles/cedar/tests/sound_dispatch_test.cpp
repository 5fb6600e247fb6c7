// CEDAR's sound codes on the shell's music and effects, checked against the
// facade calls they make and the request queue's mix: the code table, the
// music's end and the voices it keys off, disc music, the fade and the
// mute, the sequenced tune, and the sound ring as the vertical blank
// drains it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/sound/sound.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/program.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/sound_fixture.h"

namespace {

using Calls = std::vector<std::string>;

TEST(CedarSoundCodes, TheCodeTableIsAsEntered) {
  struct Row {
    int code;
    int16_t flags, a, b, c;
  };
  const Row rows[] = {
      {0, 1, 0, 0, 0},     {6, 1, 6, 0, 0},      {7, 1, 31, 0, 0},     {8, 1, 32, 0, 0},    {9, 1, 0, 48, 133},
      {10, 1, 2, 1, 0},    {11, 1, 8, 0, 0},     {12, 1, 1, 189, 633}, {13, 1, 2, 65, 212}, {17, 1, 6, 86, 345},
      {22, 1, 11, 91, 577}, {23, 1, 9, 0, 0},    {24, 1, 10, 0, 0},    {25, 2, 0, 0, 0},    {26, 0, 0, 0, 0},
      {31, 0, 0, 0, 0},    {32, 0, 0, 1, 0},     {47, 0, 15, 1, 0},    {48, 0, 0, 0, 0},    {49, 0, 1, 0, 0},
      {57, 0, 9, 0, 0},    {58, 8, 10, 0, 0},    {59, 0, 11, 0, 0},    {60, 8, 30, 0, 0},   {61, 0, 12, 0, 0},
      {68, 0, 19, 0, 0},   {69, 8, 20, 0, 0},    {70, 0, 21, 0, 0},    {71, 0, 22, 0, 0},   {72, 0, 30, 1, 0},
      {73, 0, 41, 1, 0},   {75, 0, 43, 1, 0},    {76, 0, 0, 1, 0},     {77, 0, 1, 1, 0},    {78, 0, 46, 1, 0},
      {82, 0, 50, 1, 0},   {91, 0, 59, 1, 0},    {92, 0, 50, 1, 0},    {93, 0, 61, 1, 0},   {98, 0, 66, 1, 0},
      {99, 0, 23, 0, 0},   {100, 0, 24, 0, 0},   {101, 0, 25, 0, 0},   {102, 0, 70, 1, 0},  {103, 0, 26, 0, 0},
      {104, 0, 72, 1, 0},  {105, 0, 27, 0, 0},   {107, 0, 29, 0, 0},   {108, 0, 76, 1, 0},  {122, 0, 90, 1, 0},
      {123, 0, 101, 1, 0}, {127, 0, 105, 1, 0},
  };
  for (const Row& r : rows) {
    const CedarSoundCode& c = kCedarSoundCodeTable[size_t(r.code)];
    EXPECT_EQ(c.flags, r.flags) << "code " << r.code;
    EXPECT_EQ(c.a, r.a) << "code " << r.code;
    EXPECT_EQ(c.b, r.b) << "code " << r.code;
    EXPECT_EQ(c.c, r.c) << "code " << r.code;
  }
  const int16_t b[11] = {189, 65, 3, 127, 41, 86, 273, 11, 138, 17, 91};
  const int16_t c[11] = {633, 212, 341, 193, 529, 345, 736, 176, 406, 165, 577};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(kCedarSoundCodeTable[size_t(12 + i)].b, b[i]);
    EXPECT_EQ(kCedarSoundCodeTable[size_t(12 + i)].c, c[i]);
  }
}

TEST_F(CedarSound, EffectCodesPlayTheirToneOnBankOneOrVoiceTwenty) {
  struct Case {
    int code;
    const char* play;
  };
  // The bank's selector 9 leads tone t to effect 100 + t; each note from
  // voice 21 takes the first free voice of 21-23.
  const Case cases[] = {
      {49, "SePlay(21, 101)"},  {71, "SePlay(21, 122)"},  {26, "SePlay(21, 100)"},  // no row: tone 0
      {58, "SePlay(20, 110)"},  {69, "SePlay(20, 120)"},
      {99, "SePlay(21, 123)"},
  };
  Run([&cases] {
    for (const Case& c : cases) {
      soundtest::FacadeLog log;
      EXPECT_EQ(cedar_snd_command(c.code), 0);
      EXPECT_EQ(log.Of("SePlay"), Calls{c.play}) << "code " << c.code;
      cedar_voice_key_off_mask(0, 0xffffff);
    }
    // Bank 2 is not open: its codes play nothing, and are carried out.
    soundtest::FacadeLog log;
    EXPECT_EQ(cedar_snd_command(92), 0);
    EXPECT_EQ(log.Of("SePlay"), Calls{});
  });
}

TEST_F(CedarSound, CodesFrom240EndTheMusicOrSilenceVoicesTwentyToTwentyThree) {
  Run([] {
    cedar_options.music_volume = 5;
    soundtest::FacadeLog log;
    EXPECT_EQ(cedar_snd_command(3), 0);
    EXPECT_EQ(cedar_music_kind, kMusicDisc);
    EXPECT_EQ(log.Of("BgmSetVolume"), Calls{"BgmSetVolume(75)"});
    EXPECT_EQ(log.Of("BgmPlay"), Calls{"BgmPlay(3)"});
    EXPECT_EQ(cedar_cd_fade_count, kCedarFadeFrames);
    log.Clear();
    EXPECT_EQ(cedar_snd_command(247), 0);  // the voices only
    EXPECT_EQ(log.Of("SeStopVoice"), (Calls{"SeStopVoice(20)", "SeStopVoice(21)", "SeStopVoice(22)", "SeStopVoice(23)"}));
    EXPECT_EQ(cedar_music_kind, kMusicDisc);
    log.Clear();
    EXPECT_EQ(cedar_snd_command(241), 0);  // the music only
    EXPECT_EQ(cedar_music_kind, kMusicNone);
    EXPECT_EQ(log.Of("BgmPause"), Calls{"BgmPause()"});
    EXPECT_EQ(log.Of("SeStopVoice"), Calls{});
    cedar_snd_command(4);
    log.Clear();
    EXPECT_EQ(cedar_snd_command(240), 0);  // both
    EXPECT_EQ(cedar_music_kind, kMusicNone);
    EXPECT_EQ(log.Of("BgmPause"), Calls{"BgmPause()"});
    EXPECT_EQ(log.Of("SeStopVoice").size(), 4u);
    log.Clear();
    EXPECT_EQ(cedar_snd_command(250), 0);  // any other code from 128 does nothing
    EXPECT_EQ(log.calls(), Calls{});
  });
}

TEST_F(CedarSound, DiscMusicPlaysItsTrackAndCodeTwoStartsTheCountdown) {
  Run([] {
    for (int code : {0, 2, 12, 24}) {
      soundtest::FacadeLog log;
      cedar_hold_off_count = 0;
      EXPECT_EQ(cedar_snd_command(code), 0);
      EXPECT_EQ(log.Of("BgmPlay"), Calls{"BgmPlay(" + std::to_string(code) + ")"});
      EXPECT_EQ(log.Of("BgmSetVolume"), Calls{"BgmSetVolume(120)"});
      // The drive's read plays the audio the last track's end paused.
      EXPECT_EQ(log.Of("BgmResume"), Calls{"BgmResume()"});
      EXPECT_EQ(cedar_hold_off_count, code == 2 ? 300 : 0) << code;
    }
  });
}

TEST_F(CedarSound, ADiscTrackFadesInSevenStepsAndStaysAtTheLast) {
  for (int16_t stereo : {0, 1}) {
    Run([stereo] {
      cedar_stereo_flag = stereo;
      cedar_pause_state = 0;
      cedar_snd_command(1);
      std::vector<std::vector<int>> steps;
      for (int frame = 0; frame < kCedarFadeFrames + 100; ++frame) {
        const std::vector<int> before = Mix();
        cedar_cd_audio_mode(0);
        if (Mix() != before) steps.push_back(Mix());
      }
      std::vector<std::vector<int>> want;
      for (int k = 7; k >= 1; --k) {
        if (stereo) want.push_back({16 * k, 16 * k, 16 * k, 16 * k});
        else want.push_back({32 * k, 0, 32 * k, 0});
      }
      EXPECT_EQ(steps, want) << "stereo " << stereo;
      EXPECT_EQ(cedar_cd_fade_count, 0);
    });
  }
}

TEST_F(CedarSound, APauseHoldsTheFadeAndADiscWaitMutesUntilTheNextMusic) {
  Run([] {
    cedar_snd_command(1);
    StepQueue();
    for (int32_t pause : {3, 255, 1}) {
      cedar_pause_state = pause;
      cedar_cd_audio_mode(0);
      EXPECT_EQ(cedar_cd_fade_count, kCedarFadeFrames) << pause;
    }
    cedar_pause_state = 0;
    cedar_cd_audio_mode(0);
    EXPECT_EQ(cedar_cd_fade_count, kCedarFadeFrames - 1);
    // A frame of a disc wait mutes; the mute outlasts the wait.
    cedar_cd_audio_mode(3);
    EXPECT_EQ(Mix(), (std::vector<int>{0, 0, 0, 0}));
    for (int i = 0; i < 10; ++i) cedar_cd_audio_mode(0);
    StepQueue();
    EXPECT_EQ(Mix(), (std::vector<int>{0, 0, 0, 0}));
    // The next music code ends the track and puts the mix back.
    cedar_snd_command(2);
    StepQueue();
    EXPECT_EQ(Mix(), (std::vector<int>{255, 0, 255, 0}));
    // Without disc music the modes do nothing.
    cedar_snd_command(241);
    cedar_cd_audio_mode(3);
    StepQueue();
    EXPECT_EQ(Mix(), (std::vector<int>{255, 0, 255, 0}));
  });
}

TEST_F(CedarSound, CodeTwentyFivePlaysTheSequencedTune) {
  Run([] {
    soundtest::FacadeLog log;
    EXPECT_EQ(cedar_snd_command(25), 0);
    EXPECT_EQ(log.Of("BgmPlay"), Calls{"BgmPlay(25)"});
    EXPECT_EQ(cedar_music_kind, kMusicSequenced);
    EXPECT_EQ(cedar_seq_music_slot, -1);  // its volume goes to the free slot
    EXPECT_TRUE(cedar_music_own());
    log.Clear();
    EXPECT_EQ(cedar_snd_command(241), 0);
    EXPECT_EQ(log.Of("BgmStop"), Calls{"BgmStop()"});
    EXPECT_FALSE(cedar_music_own());
    EXPECT_EQ(cedar_music_kind, kMusicNone);
  });
}

// ---- The ring ---------------------------------------------------------------------------

void Ring(uint32_t read, const std::vector<uint16_t>& codes) {
  wr16(cedar_wram(kWrRingRead), read);
  wr16(cedar_wram(kWrRingWrite), read);
  for (uint16_t code : codes) {
    cedar_cpu.d0 = code;
    cedar_snd_push();
  }
}

TEST_F(CedarSound, TheRingDropsLatchesAndWraps) {
  Run([] {
    {
      // 255 is dropped, 31 latched and offered after the codes sent at once.
      soundtest::FacadeLog log;
      Ring(0, {255, 31, 49});
      cedar_vblank();
      EXPECT_EQ(log.Of("SePlay"), (Calls{"SePlay(21, 101)", "SePlay(22, 100)"}));
      EXPECT_EQ(rd16(cedar_wram(kWrRingRead)), 6);
      EXPECT_EQ(cedar_latched_sound, 255);
    }
    {
      // A later code outside 32-239 replaces the latched one; from 30 the
      // offsets wrap to 0.
      cedar_voice_key_off_mask(0, 0xffffff);
      soundtest::FacadeLog log;
      Ring(30, {31, 240, 50});
      EXPECT_EQ(rd16(cedar_wram(kWrRingWrite)), 4);
      cedar_vblank();
      EXPECT_EQ(log.Of("SePlay"), Calls{"SePlay(21, 102)"});
      EXPECT_EQ(log.Of("SeStopVoice").size(), 4u);  // 240 keyed them off
      EXPECT_EQ(rd16(cedar_wram(kWrRingRead)), 4);
      EXPECT_EQ(rd8(cedar_wram(kWrRingDrained)), 0);
    }
    {
      // No full check: sixteen pushes catch up with the read offset and the
      // ring reads as empty.
      soundtest::FacadeLog log;
      Ring(8, std::vector<uint16_t>(16, 49));
      cedar_vblank();
      EXPECT_EQ(log.Of("SePlay"), Calls{});
    }
  });
}

TEST_F(CedarSound, ARefusedMusicCodeStaysLatchedUntilTaken) {
  Run([] {
    // A stream the program must stop first refuses new music.
    cedar_music_kind = kMusicStreamed;
    cedar_stream().state = kStreamStarting;
    soundtest::FacadeLog log;
    Ring(0, {5});
    for (int vblank = 0; vblank < 3; ++vblank) {
      cedar_vblank();
      EXPECT_EQ(cedar_latched_sound, 5) << vblank;
    }
    Ring(rd16(cedar_wram(kWrRingWrite)), {7});  // a newer music code replaces it
    cedar_vblank();
    EXPECT_EQ(cedar_latched_sound, 7);
    EXPECT_EQ(log.Of("BgmPlay"), Calls{});
    cedar_stream().state = kStreamIdle;
    cedar_vblank();
    EXPECT_EQ(cedar_latched_sound, 255);
    EXPECT_EQ(log.Of("BgmPlay"), Calls{"BgmPlay(7)"});
  });
}

}  // namespace

// The port build's crop (the sound tests' title has none of its own).
void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}
