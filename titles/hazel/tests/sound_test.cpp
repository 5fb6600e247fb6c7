// HAZEL's sound codes and music on the shell's recorded sound calls: the
// two request slots and the queue, the fade delay, the tracks of the two
// sets, the track end, the held sound and the effects' voices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/work_memory.h"
#include "titles/hazel/tests/play_fixture.h"
#include "tools/hazel_data/hazel_data.h"

namespace {

class HazelSound : public ::testing::Test {
 protected:
  void SetUp() override {
    hazel_sound_words = HazelSoundWords{};
    hazel_live_options = HazelOptionRecord{};
    hazel_work.Fill(0, 65536, 0);
    SetPlayState(CSystemData::kSinglePlayer);
    hazeltest::RecordSoundCalls(&calls_);
  }
  void TearDown() override {
    hazeltest::RecordSoundCalls(nullptr);
    SetPlayState(CSystemData::kSinglePlayer);
  }
  static void SetPlayState(int32_t state) {
    SingletonUse<CSystemData> sd;
    sd->play_state = state;
  }
  static void Code(uint8_t code) {
    hazel_reg_a = code;
    hazel_sound_dispatch();
  }
  // The frame's sound step and music queue, with the fade moving 8 a frame.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      HazelSoundWords& s = hazel_sound_words;
      hazel_music_request_step();
      hazel_music_queue_step();
      if (s.fade_level < s.fade_target) s.fade_level = int16_t(std::min(s.fade_level + 8, int(s.fade_target)));
      if (s.fade_level > s.fade_target) s.fade_level = int16_t(std::max(s.fade_level - 8, int(s.fade_target)));
    }
  }
  std::vector<std::string> Plays() const {
    std::vector<std::string> v;
    for (const std::string& c : calls_) {
      if (c.rfind("BgmPlay", 0) == 0 || c.rfind("BgmStop", 0) == 0) v.push_back(c);
    }
    return v;
  }
  std::vector<std::string> calls_;
};

TEST_F(HazelSound, TheTablesHoldTheirRows) {
  const HazelSoundCode& c12 = HazelSoundCodeTable.rows[12];
  EXPECT_EQ(c12.kind_program, 0);
  EXPECT_EQ(c12.tone, 10);
  EXPECT_EQ(c12.voice, 10);
  EXPECT_EQ(HazelSoundCodeTable.rows[18].kind_program, 1);
  EXPECT_EQ(HazelSoundCodeTable.rows[31].voice, 20);
  EXPECT_EQ(HazelSoundCodeTable.rows[38].voice, 17);
  EXPECT_EQ(HazelSoundCodeTable.rows[25].kind_program >> 8, kHazelKeyOff);
  for (const HazelSoundCode& r : HazelSoundCodeTable.rows) {
    EXPECT_EQ(r.note, 60);
    EXPECT_EQ(r.fine, 70);
    EXPECT_EQ(r.volume, 70);
  }
  EXPECT_STREQ(HazelXaTrackTable.rows[12].path, "\\HAZEL\\NORMAL\\NORMAL1.XA;1");
  EXPECT_EQ(HazelXaTrackTable.rows[12].channel, 4);
  EXPECT_EQ(HazelXaTrackTable.rows[25].length, 9900u);
  EXPECT_EQ(HazelXaTrackTable.rows[2].length, 42400u);
  struct Case {
    int code, normal, remix;
  };
  for (const Case& c : {Case{32, 0, 13}, Case{37, 5, 18}, Case{42, 6, 19}, Case{45, 9, 22}, Case{47, 10, 23},
                        Case{49, 12, 25}, Case{46, -1, -1}, Case{50, -1, -1}}) {
    EXPECT_EQ(hazel_music_track_number(c.code, 0), c.normal) << c.code;
    EXPECT_EQ(hazel_music_track_number(c.code, 1), c.remix) << c.code;
  }
}

TEST_F(HazelSound, AnInterruptingTuneWaitsForTheFadeAndTheOtherResumesAfterIt) {
  hazel_work.Write8(0xE010, 1);  // a game in progress
  Code(42);
  Frames(1);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"BgmPlay(6)"}));
  Frames(20);
  ASSERT_EQ(hazel_sound_words.fade_level, 122);
  EXPECT_EQ(hazel_sound_words.slots[1].state, kHazelSlotStarted);
  calls_.clear();

  Code(44);
  EXPECT_EQ(hazel_sound_words.slots[1].state, kHazelSlotWaiting);
  int frames = 0;
  while (Plays().empty() && frames < 100) {
    Frames(1);
    ++frames;
  }
  // 16 frames of fading from 122, then the start in the next step.
  EXPECT_EQ(frames, 17);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"BgmPlay(8)"}));
  EXPECT_EQ(hazel_sound_words.slots[0].state, kHazelSlotStarted);

  // Code 44 does not loop: its end frees slot 0 and slot 1's tune comes back.
  calls_.clear();
  hazel_music_track_ended();
  EXPECT_EQ(hazel_sound_words.slots[0].state, kHazelSlotIdle);
  Frames(30);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"BgmStop()", "BgmPlay(6)"}));

  // In the remix set with both players' status bytes zero, both slots clear.
  hazel_live_options.remix = 1;
  Code(44);
  Frames(30);
  calls_.clear();
  hazel_music_track_ended();
  EXPECT_EQ(hazel_sound_words.slots[1].state, kHazelSlotIdle);
  Frames(30);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"BgmStop()"}));
}

TEST_F(HazelSound, TracksBySetAndCodesWithoutATune) {
  hazel_work.Write8(0xE010, 1);
  struct Case {
    int remix;
    uint8_t code;
    std::vector<std::string> plays;
  };
  const Case kCases[] = {
      {1, 32, {"BgmPlay(13)"}},
      {0, 49, {"BgmPlay(12)"}},
      // No tune: the start ends early and whatever played goes on.
      {0, 46, {}},
      {1, 50, {}},
  };
  for (const Case& c : kCases) {
    hazel_sound_words = HazelSoundWords{};
    hazel_live_options.remix = uint16_t(c.remix);
    calls_.clear();
    Code(c.code);
    Frames(40);
    EXPECT_EQ(Plays(), c.plays) << int(c.code);
    EXPECT_EQ(hazel_sound_words.slots[1].state, kHazelSlotStarted) << int(c.code);
    EXPECT_EQ(hazel_sound_words.fade_target, c.remix != 0 ? 127 : 122) << int(c.code);
  }
  // The title's tunes 36 and 37 come from the normal set while no game runs.
  hazel_work.Write8(0xE010, 0);
  hazel_sound_words = HazelSoundWords{};
  hazel_live_options.remix = 1;
  calls_.clear();
  Code(37);
  Frames(40);
  EXPECT_EQ(Plays(), (std::vector<std::string>{"BgmPlay(5)"}));
  EXPECT_EQ(hazel_sound_words.current_loop, 0);
}

TEST_F(HazelSound, RequestsQueueAndTheQueueOverwritesItsOldest) {
  // Two requests in one frame: only the second is queued.
  Code(42);
  Code(47);
  Frames(1);
  EXPECT_EQ(hazel_sound_words.queue_write, 1);
  EXPECT_EQ(hazel_sound_words.queue[0].code, 47);
  // 33 commands into 32 entries: the first is overwritten by the last.
  hazel_sound_words = HazelSoundWords{};
  for (int i = 0; i < 33; ++i) hazel_music_queue_put(int16_t(100 + i), 1, 0);
  EXPECT_EQ(hazel_sound_words.queue_write, 1);
  EXPECT_EQ(hazel_sound_words.queue[0].code, 132);
  EXPECT_EQ(hazel_sound_words.queue[1].code, 101);
}

TEST_F(HazelSound, ALoopingTrackRestartsAtItsEnd) {
  hazel_work.Write8(0xE010, 1);
  Code(42);
  Frames(2);
  calls_.clear();
  hazel_music_track_ended();
  // The shell's last track again (no track has played in this test's sound).
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].rfind("BgmPlay(", 0), 0u);
  EXPECT_EQ(hazel_sound_words.slots[1].state, kHazelSlotStarted);
}

TEST_F(HazelSound, EffectsHeldSoundAndStops) {
  const std::vector<uint8_t> bank = hazel_data::Ps2Entries()[0];
  shelltest::Diagnostics diag;
  ASSERT_EQ(shelltest::RunInKernel([&] {
              hazel_sound_words.bank_id = int16_t(snd_vab_open_head(bank.data(), uint32_t(bank.size())));
              calls_.clear();
              Code(12);
              EXPECT_EQ(hazel_sound_words.held_sound, 1);
              Code(24);
              EXPECT_EQ(hazel_sound_words.held_sound, 0);
              EXPECT_EQ(calls_.back(), "SeStopVoice(10)");
              Code(12);
              Code(0);
              EXPECT_EQ(hazel_sound_words.held_sound, 0);
              EXPECT_NE(std::find(calls_.begin(), calls_.end(), "SeStopAll()"), calls_.end());
              // Code 1 is silent in a wireless game, code 2 is not.
              SetPlayState(CSystemData::kNetRunning);
              calls_.clear();
              Code(1);
              Code(2);
              std::vector<std::string> plays;
              for (const std::string& c : calls_) {
                if (c.rfind("SePlay(", 0) == 0) plays.push_back(c);
              }
              ASSERT_EQ(plays.size(), 1u);
              EXPECT_EQ(plays[0].rfind("SePlay(1,", 0), 0u) << plays[0];
              // A code past the table is ignored and reported once.
              calls_.clear();
              Code(54);
              Code(200);
              Code(0xFF);
              EXPECT_TRUE(calls_.empty());
            }),
            0);
  EXPECT_TRUE(diag.Contains("sound code 54"));
  EXPECT_FALSE(diag.Contains("sound code 200"));
}

}  // namespace
