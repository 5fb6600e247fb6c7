// The sound tests' fixture: the music and effect files of the shell's
// sound tests on their disc, and a kernel run with CEDAR's sound as the
// module's start-up leaves it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "shell/sound/sound.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/tests/cedar_support.h"

namespace cedartest {
inline CdRequest g_sound_requests[48];
}  // namespace cedartest

class CedarSound : public soundtest::SoundTest {
 protected:
  CedarSound() {
    soundtest::WriteEffects(disc_,
                            std::vector<soundtest::Effect>(soundtest::kEffectCount, soundtest::Effect{0.01, false, -1}));
    soundtest::WriteMusic(disc_,
                          std::vector<soundtest::MusicTrack>(soundtest::kTrackCount, soundtest::MusicTrack{4410, 1, -1}));
  }
  // Runs `body` in a kernel run with sound started, the first bank open in
  // slot 1, the request queue set up and the setting switches at their
  // start, as the module's start-up leaves them, and the first player
  // record the current one.
  static void Run(const std::function<void()>& body) {
    ASSERT_EQ(shelltest::RunInKernel([&body] {
                cedartest::ResetMachine();
                ASSERT_EQ(SoundInit(), 0);
                cedar_snd_init();
                cedar_snd_voice_range(1, 20, 23);
                cedar_cdq_close();
                cedar_cdq_init(48, cedartest::g_sound_requests);
                cedar_bank_slots[0] = cedar_snd_bank_open(kCedarBankHeader.data());
                cedar_bank_slots[1] = cedar_bank_slots[2] = 255;
                cedar_snd_bank_select[0] = 9;
                cedar_cd_mix_now(255, 0, 255, 0);
                cedar_setting_switch(0) = 0xbf;
                cedar_setting_switch(1) = 0xff;
                cedar_setting_switch(2) = 0xff;
                wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
                body();
                cedar_snd_bank_close(cedar_bank_slots[0]);
                cedar_cdq_close();
                SoundTerm();
              }),
              0);
  }
  static std::vector<int> Mix() {
    const uint8_t* m = cedar_cd_mix_volumes();
    return {m[0], m[1], m[2], m[3]};
  }
  // Steps the request queue until its queued mixes are applied.
  static void StepQueue() {
    for (int i = 0; i < 8; ++i) cedar_cdq_step();
  }
};
