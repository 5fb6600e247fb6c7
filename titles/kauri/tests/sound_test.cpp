// KAURI's sound commands on the shell's recorded calls: the ring taken a
// code a frame, the effects keyed off and on through their voices' delay,
// the music codes through the remix option's table, and the stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/sound_bank.h"
#include "shell/tests/sound_support.h"
#include "titles/kauri/tests/game_support.h"
#include "tools/kauri_data/kauri_data.h"

namespace {

using kaurigame::KauriGame;
using namespace kram;

// Opens a freshly built sound bank for each test and drives the sound in two steps a frame:
// run_sound_commands takes one code from the ring and acts on it, then kauri_effect_frame starts
// the effects whose delay is over. Results are read from the logged calls and from the game's own
// state, such as the ring, the pending voices and the last-sound byte. That state carries over
// between the frames of a test, so the order of the checks matters.
class KauriSound : public KauriGame {
 protected:
  void SetUp() override {
    KauriGame::SetUp();
    // Cleared before the open, so that the bank gets row 0 as the first test expects.
    snd_banks_reset();
    bank_ = kauridata::SoundBank();
    kauri_bank_row = int16_t(snd_vab_open_head(bank_.data(), uint32_t(bank_.size())));
  }
  void TearDown() override {
    snd_banks_reset();
    KauriGame::TearDown();
  }
  // The frame's sound step and effect step, the calls they made.
  std::vector<std::string> Frame() {
    soundtest::FacadeLog log;
    shelltest::RunInKernel([] {
      run_sound_commands();
      kauri_effect_frame();
    });
    return log.calls();
  }
  kauridata::Bytes bank_;
};

TEST_F(KauriSound, TheBankHoldsAProgramForEachEffectTheGamePlays) {
  EXPECT_EQ(kauri_bank_row, 0);
  EXPECT_EQ(bank_.size(), 0x3C20u + 2048u);
  EXPECT_EQ(vab::HeaderBytes(26), 0x3C20u);
  EXPECT_EQ(bank_[vab::kPrograms], 26);
  // Only the first tone of each program's block is read; a program for code 11 must name sample
  // 12.
  for (int32_t k = 0; k < 26; ++k) {
    const uint8_t* tone = &bank_[vab::kTones + size_t(k) * vab::kProgramBytes];
    const int32_t code = tone[vab::kToneProgram];
    EXPECT_EQ(code, kauridata::kBankPrograms[k]);
    EXPECT_EQ(tone[vab::kToneSample], code + 1) << "the effect of its number";
  }
}

TEST_F(KauriSound, TheRingGivesACodeAFrameAndLosesItsOldestWhenFull) {
  for (const int32_t c : {2, 3, 4, 5, 6}) post_sound_command(c);
  std::vector<int> taken;
  for (int frame = 0; frame < 6; ++frame) {
    run_sound_commands();
    taken.push_back(arcade_byte(kLastSound));
  }
  EXPECT_EQ(taken, (std::vector<int>{2, 3, 4, 5, 6, 0xFF})) << "an empty ring writes 0xFF";
  // After 32 posts the write place is back at the entry to be read next, so the 33rd replaces it
  // and the single step takes 45, not 0x2E.
  for (int32_t k = 0; k < 33; ++k) post_sound_command(k < 32 ? 0x2E : 45);
  run_sound_commands();
  EXPECT_EQ(arcade_byte(kLastSound), 45) << "the 33rd code took the oldest's entry";
}

TEST_F(KauriSound, EffectsKeyOnAtTheSecondFrameStepOnTheirVoices) {
  // Codes 11 and 12 share voice 7: one key-off, only 12 starts.
  kauri_play_effect(11);
  kauri_play_effect(12);
  std::vector<std::string> calls;
  for (int frame = 0; frame < 3; ++frame) {
    soundtest::FacadeLog log;
    shelltest::RunInKernel([] { kauri_effect_frame(); });
    // Keeps only the frame's last call: a gain call comes before SePlay and would otherwise show
    // here too.
    calls.push_back(log.calls().empty() ? "" : log.calls().back());
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"", "SePlay(7, 12)", ""}));
  EXPECT_EQ(kauri_sound_history.count, 0) << "played directly, not from the ring";
  // A code from the ring: the frame that takes it keys the voice off.
  post_sound_command(21);
  const std::vector<std::string> first = Frame();
  EXPECT_EQ(first, std::vector<std::string>{"SeStopVoice(17)"});
  EXPECT_EQ(Frame(), (std::vector<std::string>{"SeSetGain(13355)", "SePlay(17, 21)"})) << "at volume 105";
  EXPECT_EQ(kauri_sound_history.codes[0], 21);
}

TEST_F(KauriSound, MusicCodesGoThroughTheRemixTable) {
  const struct {
    int32_t code;
    uint8_t remix;
    int32_t command, volume;
  } cases[] = {
      {0x20, 0, 0x15, 0x6F}, {0x20, 1, 0x3C, 0x7F}, {0x21, 0, 0x40, 0x6F}, {0x23, 1, 0x3D, 0x7F},
      {0x2C, 0, 0x1F, 0x6F}, {0x2C, 1, 0x41, 0x7F}, {0x47, 0, 0x47, 0x00},
  };
  for (const auto& c : cases) {
    kauri_setting(kSetRemix) = c.remix;
    // Zeroed for each case, so a volume left by the case before cannot pass; code 0x47 must leave
    // it at 0.
    kauri_music.volume = 0;
    post_sound_command(c.code);
    Frame();
    EXPECT_EQ(port_music_current, c.command) << c.code << " remix " << int(c.remix);
    EXPECT_EQ(kauri_music.volume, c.volume) << c.code;
  }
  // 0x2B: the music stops and effect 29 starts in the one frame.
  post_sound_command(0x2B);
  soundtest::FacadeLog log;
  // The command step runs alone, so effect 29 is still waiting when its voice's pending entry is
  // read: 30, one above its number.
  shelltest::RunInKernel([] { run_sound_commands(); });
  EXPECT_EQ(log.Of("BgmStop").size(), 1u);
  EXPECT_EQ(port_music_current, -1);
  EXPECT_EQ(kauri_sound_pending[kauri::kEffectVoices[29]], 30);
  // Code 45 changes only the last-sound byte.
  const int32_t music = port_music_current;
  post_sound_command(45);
  // Effect 29 is still pending here, but this is its first effect step, which makes no call; a
  // second Frame would log its start.
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(arcade_byte(kLastSound), 45);
  EXPECT_EQ(port_music_current, music);
}

TEST_F(KauriSound, TheAreasMusicAndTheClearAndStops) {
  arcade_byte(kArea) = 7;
  // No command step runs in this test, so the codes stay in the ring in posting order: area 7
  // gives 0x47, area 6 gives 37.
  kauri_sound_area();
  arcade_byte(kArea) = 6;
  kauri_sound_area();
  EXPECT_EQ(kauri_sound_ring.codes[0], 0x47);
  EXPECT_EQ(kauri_sound_ring.codes[1], 37);
  kauri_sound(21);
  EXPECT_EQ(kauri_sound_loop21, 1);
  soundtest::FacadeLog log;
  shelltest::RunInKernel([] {
    kauri_stop_effects_11_13();
    kauri_stop_loop();
  });
  // One stop for each of effects 11 to 13, all on voice 7, then the loop's voice 17, the one code
  // 21 plays on.
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"SeStopVoice(7)", "SeStopVoice(7)", "SeStopVoice(7)", "SeStopVoice(17)"}));
  EXPECT_EQ(kauri_sound_loop21, 0);
  kauri_sound(21);
  shelltest::RunInKernel(kauri_clear_sound);
  EXPECT_EQ(kauri_sound_loop21, 0);
  EXPECT_EQ(kauri_sound_ring.codes[2], 0xFF);
  EXPECT_EQ(kauri_sound_ring.write, 0);
}

}  // namespace
