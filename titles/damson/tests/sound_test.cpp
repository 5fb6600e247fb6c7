// DAMSON's sound requests, banks and streamed music, checked on the shell's
// facade calls: the code table and the voices a command keys, the rotation
// of a repeated sound, the cut of a side's voices and its hold, the bank
// switch, the bank files' loads and their refusal, the settings, and the
// stream's mode sequence with its fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "shell/sound/sound.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "tools/vabwrite/vabwrite.h"

namespace {

using Calls = std::vector<std::string>;

// A bank file of 16.143's form: `records` command records (program p, tone
// 0 for command p mod 4) and a header of four programs whose tones play
// samples 1-8.
std::vector<uint8_t> BankFile(int records, int programs = 4) {
  vabwrite::Vab v;
  v.samples = 8;
  for (int p = 0; p < programs; ++p) {
    vabwrite::VabProgram prog;
    for (int t = 0; t < 8; ++t) {
      vabwrite::VabTone tone;
      tone.program = uint16_t(p);
      tone.sample = uint16_t(1 + t);
      tone.shift = uint8_t(10 + t);
      tone.centre = uint8_t(60 + t);
      prog.tones.push_back(tone);
    }
    v.programs.push_back(prog);
  }
  const std::vector<uint8_t> header = vabwrite::WriteVab(v);
  std::vector<uint8_t> file(12 + size_t(records) * 4, 0);
  pf::PutLe32(&file[0], uint32_t(records * 4));
  pf::PutLe32(&file[4], uint32_t(header.size()));
  for (int r = 0; r < records; ++r) {
    file[12 + size_t(r) * 4 + 1] = uint8_t(r % 4);
    file[12 + size_t(r) * 4 + 2] = uint8_t(r % 8);
  }
  file.insert(file.end(), header.begin(), header.end());
  return file;
}

class DamsonSound : public ::testing::Test {
 protected:
  void SetUp() override {
    snd_banks_reset();
    snd_service_reset();
    game_state = GameState{};
    game_settings = GameSettings{};
    stage_state = StageState{};
    settings.live.options.byte(kOptSoundRemix) = 0;
    snd_setting_clear();
  }
  // The combat banks in both slots, as a fight leaves them.
  void Combat() {
    ASSERT_TRUE(snd_bank_slot_fill(0, slot0_.data(), slot0_.size(), 5));
    ASSERT_TRUE(snd_bank_slot_fill(1, slot1_.data(), slot1_.size(), 6));
    bank_setting[0] = bank_setting[1] = 17;
    sound_service.last_setting = 17;
  }
  // The voices keyed on by one service pass (SePlay's first argument).
  Calls Pass() {
    log_.Clear();
    snd_voice_queue_run();
    return log_.calls();
  }
  static std::vector<int> Voices(const Calls& calls, const std::string& name) {
    std::vector<int> v;
    for (const std::string& c : calls) {
      if (c.rfind(name + "(", 0) == 0) v.push_back(std::stoi(c.substr(name.size() + 1)));
    }
    return v;
  }
  std::vector<uint8_t> slot0_ = BankFile(32), slot1_ = BankFile(41);
  soundtest::FacadeLog log_;
};

TEST_F(DamsonSound, TheCodeTableAndVoiceTablesAreAsEntered) {
  struct Row {
    int code, main, common;
  } rows[] = {{0, 119, 0},   {5, 5, 5},     {8, 119, 8},   {9, 119, 119}, {32, 0, 4},    {33, 1, 0},
              {39, 7, 5},    {42, 10, 6},   {47, 15, 119}, {49, 16, 7},   {50, 17, 119}, {51, 18, 8},
              {54, 19, 119}, {57, 20, 119}, {62, 24, 119}, {67, 25, 119}, {69, 26, 119}, {72, 29, 119},
              {74, 30, 119}, {77, 32, 119}, {79, 33, 119}, {86, 38, 119}, {87, 6, 119},  {94, 13, 119},
              {95, 39, 119}, {112, 56, 119}, {114, 57, 119}, {119, 62, 119}, {133, 63, 119},
              {142, 72, 119}, {143, 14, 9},  {144, 119, 119}, {255, 119, 9}};
  for (const Row& r : rows) {
    EXPECT_EQ(snd_code_main(r.code), r.main) << r.code;
    EXPECT_EQ(snd_code_common(r.code), r.common) << r.code;
  }
  struct Voice {
    int kind, command, entry;
  } voices[] = {{1, 0, 148},  {1, 5, 22},   {1, 14, 21},  {1, 18, 148}, {1, 20, 143}, {1, 21, 20},
                {1, 23, 23},  {1, 34, 144}, {1, 57, 22},  {1, 64, 18},  {1, 66, 150}, {1, 72, 22},
                {1, 73, -1},  {2, 0, 148},  {2, 5, 22},   {2, 6, 144},  {2, 15, 148}, {2, 16, -1},
                {3, 0, 151},  {3, 16, 151}, {3, 17, -1}};
  for (const Voice& v : voices) EXPECT_EQ(snd_voice_entry(v.kind, v.command), v.entry) << v.kind << " " << v.command;
}

// The main column serves unless slot 1 holds the common banks; a code
// without an entry, and 255 under the main column, play nothing.
TEST_F(DamsonSound, CodesMapByTheColumnTheBanksChoose) {
  Combat();
  struct Case {
    int code, mode, timer, voices;
  } cases[] = {{49, 0, 0, 1}, {67, 3, 0, 0}, {69, 3, 0, 0}, {67, 3, 1, 1}, {69, 0, 0, 1},
               {150, 0, 0, 0}, {255, 0, 0, 0}, {9, 0, 0, 0}};
  for (const Case& c : cases) {
    snd_service_reset();
    sound_service.last_setting = 17;
    game_settings.game_mode = uint8_t(c.mode);
    game_settings.mode3_timer = uint8_t(c.timer);
    snd_request(nullptr, c.code, 0);
    Pass();
    EXPECT_EQ(Voices(Pass(), "SePlay").size(), size_t(c.voices)) << c.code << " mode " << c.mode;
  }
  EXPECT_EQ(snd_map_code(143), 14);
  bank_setting[1] = 51;
  EXPECT_EQ(snd_map_code(255), 9);
  EXPECT_EQ(snd_map_code(32), 4);
}

TEST_F(DamsonSound, SidesKeyTheirOwnVoicesAfterOneFrame) {
  Combat();
  struct Case {
    int command, side, voice;
  } cases[] = {{5, 1, 18}, {5, 0, 22}, {0, 0, 20}, {0, 1, 20}, {34, 1, 16}, {64, 1, 14}};
  for (const Case& c : cases) {
    snd_service_reset();
    sound_service.last_setting = 17;
    snd_play_code(nullptr, c.command, c.side);
    EXPECT_TRUE(Voices(Pass(), "SePlay").empty()) << "a play waits one frame";
    EXPECT_EQ(Voices(Pass(), "SePlay"), std::vector<int>{c.voice}) << c.command << " side " << c.side;
  }
}

TEST_F(DamsonSound, NothingLoadedOrPastItsTablesIsDropped) {
  snd_command(5, 0);  // no bank
  bank_setting[0] = 18;
  ASSERT_TRUE(snd_bank_slot_fill(0, slot0_.data(), slot0_.size(), 7));
  sound_service.last_setting = 18;
  snd_command(16, 0);  // past the select bank
  bank_setting[0] = 17;
  snd_command(100, 0);  // not a play command
  for (const VoiceRequest& r : sound_service.queue) EXPECT_EQ(r.active, 0);
  // A record whose tone lies past the registered header.
  std::vector<uint8_t> small = BankFile(32, 1);
  ASSERT_TRUE(snd_bank_slot_fill(0, small.data(), small.size(), 5));
  snd_command(1, 0);  // program 1 of a one-program header
  EXPECT_EQ(sound_service.queue[0].active, 0);
  snd_command(4, 0);  // program 0
  EXPECT_EQ(sound_service.queue[0].active, 1);
}

// A repeat while the voice still sounds moves to the alternates in turn.
TEST_F(DamsonSound, ARepeatedSoundRotatesOverItsGroup) {
  shelltest::TempDisc disc;
  // Short ticks but the combat banks' first effects, which sound on.
  std::vector<soundtest::Effect> effects(soundtest::kEffectCount, soundtest::Effect{0.01, false, -1});
  effects[102].seconds = 0.3;
  soundtest::WriteEffects(disc, effects);
  std::vector<int> keyed;
  ASSERT_EQ(shelltest::RunInKernel([&] {
              ASSERT_EQ(SoundInit(), 0);
              Combat();
              for (int i = 0; i < 5; ++i) {
                snd_play_code(nullptr, 8, 0);
                Pass();
                for (int v : Voices(Pass(), "SePlay")) keyed.push_back(v);
              }
              SoundTerm();
            }),
            0);
  EXPECT_EQ(keyed, (std::vector<int>{22, 14, 13, 12, 22}));
}

TEST_F(DamsonSound, ACutKeysOffTheSidesVoicesAndHoldsThemThreePasses) {
  Combat();
  snd_hit_voice_66(&player_works[0].work);
  const Calls cut = Pass();
  EXPECT_EQ(Voices(cut, "SeStopVoice"), (std::vector<int>{23, 14, 13, 12, 22}));
  EXPECT_TRUE(Voices(cut, "SePlay").empty());
  // For three passes only the exempt commands play on 22 and 23 (a play
  // keys on the second pass after its request).
  std::vector<int> keyed;
  for (int pass = 0; pass < 4; ++pass) {
    snd_play_code(nullptr, 5, 0);   // voice 22
    snd_play_code(nullptr, 25, 0);  // voice 23, exempt
    for (int v : Voices(Pass(), "SePlay")) keyed.push_back(v);
  }
  EXPECT_EQ(keyed, (std::vector<int>{23, 23, 22, 23}));
  Pass();
  // The single cut keys off only the first voice; side 1 cuts 19 and 18.
  snd_hit_voice_66_set(&player_works[0].work);
  EXPECT_EQ(Voices(Pass(), "SeStopVoice"), std::vector<int>{23});
  player_works[1].work.side = 1;
  snd_hit_voice_66(&player_works[1].work);
  EXPECT_EQ(Voices(Pass(), "SeStopVoice"), (std::vector<int>{19, 8, 7, 6, 18}));
  // No cut on a bonus stage.
  stage_state.bonus_stage = 1;
  snd_hit_voice_66(&player_works[0].work);
  EXPECT_TRUE(Pass().empty());
}

TEST_F(DamsonSound, SoundOffDropsEvenTheStopAndABankSwitchDropsRequests) {
  Combat();
  snd_play_code(nullptr, 5, 0);
  game_state.sound_off = 1;
  snd_stop_all();
  EXPECT_TRUE(log_.Of("SeStopVoice").empty());
  EXPECT_EQ(sound_service.queue[0].active, 1) << "the queue is kept";
  snd_play_code(nullptr, 6, 0);
  EXPECT_EQ(sound_service.queue[1].active, 0);
  game_state.sound_off = 0;
  // A switch between request and service: command 14 starts track 19.
  snd_play_code(nullptr, 14, 0);
  bank_setting[0] = 18;
  const Calls calls = Pass();
  EXPECT_TRUE(Voices(calls, "SePlay").empty());
  EXPECT_EQ(Voices(calls, "BgmPlay"), std::vector<int>{52}) << "track index 19 of the standard set";
  for (const VoiceRequest& r : sound_service.queue) EXPECT_EQ(r.active, 0);
}

// Bank files on a disc: each loaded once, the select bank over the combat
// banks' slot 0, the common banks never loaded twice; a damaged file loads
// nothing but its setting is written.
TEST_F(DamsonSound, BanksLoadOncePerSettingAndDamagedFilesLoadNothing) {
  shelltest::TempDisc disc;
  psx_files_bind(&kPsxDataNameTable);
  const std::string dir = damsontest::kDataRoot + "SND/";
  disc.Write(dir + "O_COM_1.S00", slot0_);
  disc.Write(dir + "O_COM_2.S00", slot1_);
  disc.Write(dir + "O_SEL.S00", BankFile(16));
  std::vector<uint8_t> damaged = BankFile(32);
  pf::PutLe32(&damaged[4], uint32_t(damaged.size()));  // block 1 past the file
  disc.Write(dir + "A_COM_1.S00", damaged);
  disc.Write(dir + "A_COM_2.S00", std::vector<uint8_t>(kSoundLoadBytes + 4, 0));
  shelltest::Diagnostics diag;
  ASSERT_EQ(shelltest::RunInKernel([&] {
  snd_bank0_apply();
  EXPECT_EQ(bank_setting[0], 17);
  EXPECT_EQ(bank_setting[1], 17);
  EXPECT_GE(bank_slots.bank_handle[0], 0);
  EXPECT_GE(bank_slots.bank_handle[1], 0);
  snd_bank1_apply();
  EXPECT_EQ(bank_setting[0], 18);
  EXPECT_EQ(bank_setting[1], 17) << "slot 1 keeps the combat bank";
  EXPECT_NE(snd_tone_record(1, 0, 0), nullptr);
  settings.live.options.byte(kOptSoundRemix) = 1;
  snd_bank0_apply();
  EXPECT_EQ(bank_setting[0], 33);
  EXPECT_EQ(bank_setting[1], 33);
  EXPECT_EQ(bank_slots.bank_handle[0], -1);
  EXPECT_EQ(bank_slots.bank_handle[1], -1);
  EXPECT_EQ(snd_tone_record(0, 0, 0), nullptr);
  EXPECT_NE(diag.text().find("A_com_1.s00"), std::string::npos);
  EXPECT_NE(diag.text().find("A_com_2.s00"), std::string::npos);
  // The common banks: not on the disc; never tried twice.
  snd_banks_common_load();
  EXPECT_EQ(bank_setting[0], 51);
  EXPECT_EQ(bank_setting[1], 51);
  bank_setting[0] = 17;
  const size_t reports = diag.text().size();
  snd_banks_common_load();
  EXPECT_EQ(bank_setting[0], 17) << "nothing is loaded while slot 1 says common";
  EXPECT_EQ(diag.text().size(), reports);
  game_settings.sound_level = 12;
  snd_output_mode_apply();
  EXPECT_EQ(game_settings.sound_level, 8);
  EXPECT_EQ(snd_level_value(), 127);
  }), 0);
  psx_files_bind(nullptr);
}

TEST_F(DamsonSound, MusicNumbersChooseTracksOfTheSet) {
  struct Case {
    int remix, music, track;
  } cases[] = {{0, 1, 33}, {1, 1, 0}, {0, 21, 52}, {1, 121, 21}, {0, 121, 64}, {0, 141, 77}, {0, 18, -1}, {1, 140, 76}};
  for (const Case& c : cases) {
    settings.live.options.byte(kOptSoundRemix) = uint8_t(c.remix);
    bank_setting[0] = 17;
    log_.Clear();
    bgm_request(c.music);
    const std::vector<int> plays = Voices(log_.calls(), "BgmPlay");
    EXPECT_EQ(plays, c.track < 0 ? std::vector<int>{} : std::vector<int>{c.track}) << c.music;
  }
  EXPECT_EQ(xa_atrac_track(0, 46), 3);
  EXPECT_EQ(xa_atrac_track(1, 46), 0);
  // Music 21 with the select banks is sound request 143.
  bank_setting[0] = 18;
  sound_requests = SoundRequests{};
  log_.Clear();
  bgm_request(21);
  EXPECT_TRUE(log_.Of("BgmPlay").empty());
  EXPECT_EQ(sound_requests.code, 143);
  bgm_request(0);
  EXPECT_EQ(log_.Of("BgmStop").size(), 1u);
  // Stage music only for stages 0-14.
  struct Stage {
    int stage, track;
  } stages[] = {{0, 33}, {3, 37}, {8, 44}, {14, 45}, {16, -1}};
  bank_setting[0] = 17;
  settings.live.options.byte(kOptSoundRemix) = 0;
  for (const Stage& s : stages) {
    stage_state.stage = int16_t(s.stage);
    log_.Clear();
    bgm_request_stage();
    const std::vector<int> plays = Voices(log_.calls(), "BgmPlay");
    EXPECT_EQ(plays, s.track < 0 ? std::vector<int>{} : std::vector<int>{s.track}) << s.stage;
  }
}

TEST_F(DamsonSound, TheStreamSettlesInSevenFramesAndFadesToSilence) {
  xa_init();
  xa_control(1, 0);
  EXPECT_EQ(stream_state.volume, 0);
  int frames = 0;
  while (stream_state.volume != 127 && frames < 20) {
    xa_frame();
    ++frames;
  }
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(stream_mode, 2);
  EXPECT_EQ(stream_active, 1);
  // Two pauses pause the shell's music once; a resume without one nothing.
  log_.Clear();
  xa_control(2, 0);
  xa_control(2, 0);
  xa_control(3, 0);
  xa_control(3, 0);
  EXPECT_EQ(log_.Of("BgmPause").size(), 1u);
  EXPECT_EQ(log_.Of("BgmResume").size(), 1u);
  // A fade with step 2.
  log_.Clear();
  xa_control_6_2();
  std::vector<int> volumes;
  for (int f = 0; f < 300 && stream_state.fade_out != 0; ++f) {
    xa_frame();
    volumes.push_back(stream_state.volume);
  }
  EXPECT_EQ(std::vector<int>(volumes.begin(), volumes.begin() + 4), (std::vector<int>{127, 126, 126, 125}));
  EXPECT_EQ(volumes.back(), 0);
  EXPECT_EQ(stream_mode, 4);
  EXPECT_NEAR(double(volumes.size()), 250.0, 5.0);
  EXPECT_TRUE(log_.Of("BgmStop").empty()) << "a fade leaves the stream playing at volume 0";
  xa_frame();
  EXPECT_EQ(stream_mode, 0);
  EXPECT_EQ(stream_active, 0);
  // A track index past the tables changes nothing.
  xa_control(1, 47);
  EXPECT_EQ(stream_active, 0);
}

}  // namespace
