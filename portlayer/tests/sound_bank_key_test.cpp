// Notes of the sound banks as the shell's effect calls they become: the
// gain from the voice volumes, the effect by the bank's kind and the tone's
// sample, the voice a free-voice key-on finds, and the notes a bank does not
// hold keying nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "portlayer/tests/bank_fixture.h"

namespace {

using banktest::Bank;

class SoundBankKeyTest : public soundtest::SoundTest {
 protected:
  SoundBankKeyTest() { snd_banks_reset(); }
  ~SoundBankKeyTest() override { snd_banks_reset(); }
  soundtest::FacadeLog log_;
};

TEST_F(SoundBankKeyTest, AKeyOnSetsTheGainFromItsVolumesAndPlaysItsEffect) {
  const struct {
    uint8_t pan;
    int32_t kind, program, tone;
    std::vector<std::string> calls;
  } cases[] = {
      {65, 0, 0, 0, {"SeSetGain(16128)", "SePlay(3, 0)"}},
      {97, 0, 0, 1, {"SeSetGain(8063)", "SePlay(3, 1)"}},  // the left value
      {33, 0, 1, 2, {"SeSetGain(16128)", "SePlay(3, 12)"}},
      {65, 6, 1, 0, {"SeSetGain(16128)", "SePlay(3, 164)"}},  // kind 6: program 3 (sample 31), from 134
      {65, 1, 0, 0, {"SeSetGain(16128)", "SePlay(3, 52)"}},   // kind 1: program 2 (sample 21), from 32
      {65, 3, 0, 0, {"SeSetGain(16128)", "SePlay(3, 88)"}},   // other kinds keep the program
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> bank = Bank({0, 1, 2, 3}, 40, c.pan);
    snd_vab_open_head_damson(bank.data(), uint32_t(bank.size()), 1, c.kind);
    log_.Clear();
    EXPECT_EQ(snd_key_on_damson(3, 1, c.program, c.tone, 60, 0, 127, 127), 0);
    EXPECT_EQ(log_.calls(), c.calls) << int(c.pan) << " kind " << c.kind;
  }
  // The shared form plays the effect numbered after the sample.
  const std::vector<uint8_t> bank = Bank({5, 6});
  snd_vab_open_head(bank.data(), uint32_t(bank.size()));
  log_.Clear();
  snd_key_on(2, 0, 6, 1, 60, 0, 127, 127);
  snd_key_off(2);
  EXPECT_EQ(log_.calls(), (std::vector<std::string>{"SeSetGain(16128)", "SePlay(2, 11)", "SeStopVoice(2)"}));
}

TEST_F(SoundBankKeyTest, NotesTheBankDoesNotHoldKeyNothing) {
  std::vector<uint8_t> big = Bank({0, 1, 2, 3});
  std::vector<uint8_t> small = Bank({7});
  // Tone 1 of program 0 names no sample.
  big[vab::kTones + 1 * vab::kToneBytes + vab::kToneSample] = 0;
  snd_vab_open_head_damson(big.data(), uint32_t(big.size()), 0, 0);
  snd_vab_open_head_damson(small.data(), uint32_t(small.size()), 0, 0);  // a stale map behind it
  const struct {
    int32_t row, program, tone;
    const char* what;
  } cases[] = {
      {2, 0, 0, "a row nobody registered"},
      {0, 3, 0, "program 3's map byte is the first bank's: index 3 of a bank of one"},
      {0, 128, 0, "a program number past the map"},
      {0, -1, 0, "a negative program"},
      {0, 7, 16, "a tone past the program's 16"},
      {9, 0, 0, "no such row"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    snd_key_on_damson(0, c.row, c.program, c.tone, 60, 0, 127, 127);
    EXPECT_TRUE(log_.calls().empty()) << c.what;
  }
  snd_vab_open_head_damson(big.data(), uint32_t(big.size()), 0, 0);
  log_.Clear();
  snd_key_on_damson(0, 0, 0, 1, 60, 0, 127, 127);
  EXPECT_TRUE(log_.calls().empty()) << "sample 0";
  snd_key_on_damson(0, 0, 7, 0, 60, 0, 127, 127);
  EXPECT_EQ(log_.Of("SePlay"), (std::vector<std::string>{"SePlay(0, 0)"})) << "the small bank's program 7 is index 0";
}

TEST_F(SoundBankKeyTest, AFreeVoiceKeyOnTakesTheFirstVoiceNotPlaying) {
  std::vector<soundtest::Effect> effects(5, soundtest::Effect{0.5, false, -1});
  soundtest::WriteEffects(disc_, effects);
  const std::vector<uint8_t> bank = Bank({0});
  snd_vab_open_head_damson(bank.data(), uint32_t(bank.size()), 0, 0);
  shelltest::RunInKernel([this] {
    ASSERT_EQ(SoundInit(), 0);
    for (int32_t v = 0; v < 5; ++v) SePlay(v, v);
    log_.Clear();
    EXPECT_EQ(snd_key_on_free_voice(0, 0, 2, 60, 0, 127, 127), 0);
    EXPECT_EQ(log_.Of("SePlay"), (std::vector<std::string>{"SePlay(5, 2)"}));
    for (int32_t v = 5; v < kSoundVoices; ++v) SePlay(v, v % 5);
    log_.Clear();
    EXPECT_EQ(snd_key_on_free_voice(0, 0, 2, 60, 0, 127, 127), -1) << "all 24 playing";
    EXPECT_TRUE(log_.calls().empty());
    EXPECT_EQ(snd_stop_all_voices(), 0);
    EXPECT_EQ(log_.Of("SeStopVoice").size(), size_t(kSoundVoices));
    SoundTerm();
  });
}

// The single-player build's key switch: off stops every effect voice
// whatever the voice bits name; on stops none.
TEST_F(SoundBankKeyTest, TheKeySwitchOffStopsAllTwentyFourVoicesAndOnNone) {
  soundtest::WriteEffects(disc_, std::vector<soundtest::Effect>(2, soundtest::Effect{0.5, false, -1}));
  const struct {
    int32_t on;
    uint32_t voices;
    size_t stopped;
  } cases[] = {{1, 0xFFFFFF, 0}, {1, 0, 0}, {0, 0, kSoundVoices}, {0, 0x1, kSoundVoices}, {0, 0xFFFFFF, kSoundVoices}};
  shelltest::RunInKernel([&] {
    ASSERT_EQ(SoundInit(), 0);
    for (const auto& c : cases) {
      for (int32_t v = 0; v < kSoundVoices; ++v) SePlay(v, v % 2);
      log_.Clear();
      snd_key_switch_sp(c.on, c.voices);
      EXPECT_EQ(log_.Of("SeStopVoice").size(), c.stopped) << c.on << " " << c.voices;
      int32_t playing = 0;
      for (int32_t v = 0; v < kSoundVoices; ++v) playing += SeIsPlaying(v) != 0 ? 1 : 0;
      EXPECT_EQ(playing, c.stopped == 0 ? kSoundVoices : 0) << c.on << " " << c.voices;
    }
    SoundTerm();
  });
}

}  // namespace
