// ILEX's sound mapping through the shell's facade (a call log): the code
// table and the effect bank, the key-on levels, the voice allocator and its
// release, the music codes and the rules of music_lock and loop_sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/sound/sound.h"
#include "shell/tests/support.h"
#include "titles/ilex/port/disc.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/sound.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using Calls = std::vector<std::string>;

TEST(IlexSoundTables, TheCodeTableAndTheEffectBankAreTheGames) {
  int kinds[4] = {};
  for (int n = 1; n <= 62; ++n) ++kinds[kIlexSoundCodes[size_t(n)].kind];
  EXPECT_EQ(kinds[kIlexSoundEffect], 30);
  EXPECT_EQ(kinds[kIlexSoundVoice21], 5);
  EXPECT_EQ(kinds[kIlexSoundMusic], 16);
  EXPECT_EQ(kinds[kIlexSoundNone], 11);
  struct Row {
    int code, kind, number, group;
  };
  const Row rows[] = {{1, 0, 0, 0},   {8, 0, 7, 0},   {11, 0, 8, 0},   {18, 0, 14, 0},  {20, 0, 15, 0}, {23, 0, 16, 0},
                      {24, 1, 17, 2}, {25, 0, 18, 0}, {28, 2, 0, 0},   {29, 1, 21, 1},  {36, 0, 28, 0}, {37, 2, 1, 0},
                      {41, 2, 4, 0},  {46, 2, 9, 0},  {47, 1, 29, 2},  {49, 1, 31, 2},  {50, 2, 10, 0}, {53, 0, 32, 0},
                      {54, 2, 13, 2}, {55, 0, 33, 1}, {56, 2, 14, 0},  {59, 0, 34, 0},  {62, 2, 15, 0}, {9, 3, 0, 0},
                      {40, 3, 0, 0},  {61, 3, 0, 0}};
  for (const Row& r : rows) {
    const IlexSoundCode& c = kIlexSoundCodes[size_t(r.code)];
    EXPECT_EQ(c.kind, r.kind) << r.code;
    if (r.kind != 3) {
      EXPECT_EQ(c.number, r.number) << r.code;
    }
    EXPECT_EQ(c.group, r.group) << r.code;
  }
  // The bank: 64 tones, master 127; volume 127 where a code has an effect.
  const auto& bank = kIlexEffectBank;
  EXPECT_EQ(bank[8] | bank[9] << 8, 64);
  EXPECT_EQ(bank[11], 127);
  for (int n = 0; n < 64; ++n) {
    const uint8_t* tone = &bank[size_t(16 + 16 * n)];
    const uint8_t kind = kIlexSoundCodes[size_t(n)].kind;
    const bool effect = n != 0 && n != 63 && (kind == kIlexSoundEffect || kind == kIlexSoundVoice21);
    EXPECT_EQ(tone[2], effect ? 127 : 0) << n;
    EXPECT_EQ(tone[3], 64) << n;
    if (effect) {
      EXPECT_EQ(tone[1], kIlexSoundCodes[size_t(n)].number) << n;
    }
  }
}

TEST(IlexSoundTables, KeyOnLevelsFollowTheTonesVolumeAndPan) {
  struct Case {
    int volume, pan, left, right;
    IlexLevels want;
  };
  const Case cases[] = {
      {127, 64, 120, 120, {127 * 121 - 1, 127 * 121 - 1}},  // the title's bank: v x 15 gives 127 x (v x 15 + 1) - 1
      {127, 64, 0, 60, {127 - 1, 127 * 61 - 1}},
      {63, 32, 100, 100, {(64 * 127 * 101 >> 7) - 1, (64 * 127 * 33 * 101 >> 13) - 1}},
      {63, 96, 100, 100, {(64 * 127 * 32 * 101 >> 13) - 1, (64 * 127 * 101 >> 7) - 1}},
  };
  for (const Case& c : cases) {
    const uint8_t tone[4] = {0, 0, uint8_t(c.volume), uint8_t(c.pan)};
    const IlexLevels l = snd_calc_voice_volume_ilex(c.left, c.right, 127, tone);
    EXPECT_EQ(l.left, c.want.left) << c.pan;
    EXPECT_EQ(l.right, c.want.right) << c.pan;
  }
}

class IlexSound : public ::testing::Test {
 protected:
  void SetUp() override { ilextest::ResetAll(); }
  // Runs `body` with the sound up, the library as the start-up leaves it
  // and the bank open, the volumes 8 and 4.
  void Run(const std::function<void()>& body) {
    ASSERT_EQ(shelltest::RunInKernel([&] {
                SoundInit();
                static CdRequest records[48];
                CdQueueInit(48, records);
                snd_set_alloc_range_ilex(1, 20, 23);
                ilex_options.effect_volume = 8;
                ilex_options.music_volume = 4;
                ilex_port.sound_bank_id = int16_t(snd_vab_open_head_ilex(kIlexEffectBank.data()));
                body();
                SoundTerm();
              }),
              0);
  }
  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
};

TEST_F(IlexSound, CodesReachTheFacadeByTheirKind) {
  Run([] {
    ilextest::FacadeCalls log;
    struct Case {
      int code;
      Calls want;
    };
    const Case cases[] = {
        // effect_volume 8: the gain 127 x 121 - 1.
        {2, {"SeSetGain(15366)", "SePlay(22, 1)"}},
        {24, {"SeSetGain(15366)", "SePlay(21, 17)"}},
        // Codes 47-49 take music_volume (4).
        {47, {"SeSetGain(7746)", "SePlay(21, 29)"}},
        {49, {"SeSetGain(7746)", "SePlay(21, 31)"}},
        {59, {"SeSetGain(15366)", "SePlay(22, 34)", "SeStopVoice(21)"}},
        {9, {}},
        {64, {}},
        {63, {"BgmStop()"}},
        {0, {"BgmPause()", "SeStopVoice(21)"}},
    };
    for (const Case& c : cases) {
      log.Clear();
      snd_lib_init_ilex();
      snd_set_alloc_range_ilex(1, 20, 23);
      ilex_port.sound_bank_id = int16_t(snd_vab_open_head_ilex(kIlexEffectBank.data()));
      MapSoundCode(c.code);
      EXPECT_EQ(log.calls(), c.want) << c.code;
    }
    // A music code: the track at once, its volume; a second one first
    // queues silent mixing volumes.
    log.Clear();
    MapSoundCode(28);
    EXPECT_EQ(log.calls(), (Calls{"BgmPlay(0)", "BgmSetVolume(60)"}));
    EXPECT_EQ(ilex_port.cd_music_on, 1);
    const int before = ilex_cd_queue().write;
    MapSoundCode(62);
    EXPECT_EQ(ilex_cd_queue().write, (before + 1 + 2 + 5 + 1) % 48);
    EXPECT_EQ(log.calls().back(), "BgmSetVolume(60)");
  });
}

TEST_F(IlexSound, MusicLockLoopSoundAndTheBankSlot) {
  Run([] {
    ilextest::FacadeCalls log;
    // Codes 29 and 55 do nothing while music_lock is 1.
    ilex_port.music_lock = 1;
    MapSoundCode(29);
    MapSoundCode(55);
    EXPECT_TRUE(log.calls().empty());
    ilex_port.music_lock = 0;
    // Code 49 ends the loop sound, whatever else it does.
    ilex_port.loop_sound = 1;
    MapSoundCode(49);
    EXPECT_EQ(ilex_port.loop_sound, 0);
    // Code 0 stops voice 21 but leaves the loop sound, which starts again
    // at the next pass (voice 21 is silent).
    ilex_port.loop_sound = 1;
    log.Clear();
    MapSoundCode(0);
    EXPECT_EQ(ilex_port.loop_sound, 1);
    ilex_loop_sound_step();
    EXPECT_EQ(log.calls().back(), "SePlay(21, 17)");
    // A bank never opened or closed plays nothing; closing answers -1.
    log.Clear();
    EXPECT_EQ(snd_vab_close_ilex(ilex_port.sound_bank_id), -1);
    MapSoundCode(2);
    ilex_port.sound_bank_id = -1;
    MapSoundCode(24);
    EXPECT_TRUE(log.calls().empty());
    // Eight slots, then -1.
    snd_lib_init_ilex();
    for (int s = 0; s < 8; ++s) EXPECT_EQ(snd_vab_open_head_ilex(kIlexEffectBank.data()), s);
    EXPECT_EQ(snd_vab_open_head_ilex(kIlexEffectBank.data()), -1);
  });
}

TEST_F(IlexSound, TheAllocatorTakesTheFirstFreeVoiceAndFreesOne16SilentPassesOn) {
  Run([] {
    const int slot = ilex_port.sound_bank_id;
    EXPECT_EQ(snd_key_on_alloc_ilex(22, slot, 2, 60, 0, 120, 120), 22);
    EXPECT_EQ(snd_key_on_alloc_ilex(22, slot, 2, 60, 0, 120, 120), 23);
    // Both busy: the first choice.
    EXPECT_EQ(snd_key_on_alloc_ilex(22, slot, 2, 60, 0, 120, 120), 22);
    EXPECT_EQ(ilex_voices().pitch[22], 60 * 256);
    // Both levels 0: nothing, not even the busy bit.
    EXPECT_EQ(snd_key_on_alloc_ilex(20, slot, 2, 60, 0, 0, 0), 20);
    EXPECT_EQ(ilex_voices().busy & (1u << 20), 0u);
    // A released voice stays reserved for 16 silent passes.
    for (int pass = 0; pass < 15; ++pass) snd_voice_release_step_ilex();
    EXPECT_NE(ilex_voices().busy & (1u << 22), 0u);
    snd_voice_release_step_ilex();
    EXPECT_EQ(ilex_voices().busy & (3u << 22), 0u);
    // The range's checks.
    EXPECT_EQ(snd_set_alloc_range_ilex(1, 20, 24), -1);
    EXPECT_EQ(snd_set_alloc_range_ilex(1, 23, 20), -1);
    EXPECT_EQ(snd_set_alloc_range_ilex(1, -1, 3), -1);
    EXPECT_EQ(snd_set_alloc_range_ilex(1, 20, 23), 0);
  });
}

}  // namespace
