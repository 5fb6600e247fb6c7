// The later port titles' files and sound: the open of a full path, the
// shared bank registration and key-on as the shell's effect calls, and the
// music start that the title's SOUND REMIX setting does not remap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/port_stubs.h"
#include "portlayer/psx_files.h"
#include "portlayer/sound_bank.h"
#include "portlayer/tests/bank_fixture.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"

namespace {

class X320Files : public soundtest::SoundTest {
 protected:
  X320Files() { snd_banks_reset(); }
  ~X320Files() override {
    snd_banks_reset();
    soundtest::RemapOn() = false;
  }
  soundtest::FacadeLog log_;
};

TEST_F(X320Files, AFullPathOpensAsItStandsAndAProbeNeverReachesTheDisc) {
  const std::string root = "PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/";
  disc_.Write(root + "SZQCHAR.DEE", {'d', 'e', 'e', 0, 7});
  const std::string there = "disc0:/" + root + "SZQCHAR.DEE";
  const std::string too_long = "disc0:/" + root + std::string(240, 'X') + ".DEE";
  const struct {
    std::string path;
    int32_t probe;
    std::string reads;  // "-": refused, "!": the open failed
    const char* says;
  } cases[] = {
      {there, 0, std::string{'d', 'e', 'e', 0, 7}, nullptr},
      {there, 1, "-", nullptr},
      {"disc0:/" + root + "SZQMISS.DEE", 0, "!", "SZQMISS.DEE: cannot be opened"},
      {too_long, 0, "-", "longer than a stream file takes"},
      {too_long, 1, "-", nullptr},
  };
  for (const auto& c : cases) {
    diag_.Clear();
    std::string got;
    shelltest::RunInKernel([&] {
      const int32_t h = psx_file_open_path(c.path.c_str(), c.probe);
      if (h == -1) {
        got = "-";
        return;
      }
      if (h < 0) {
        got = "!";
        return;
      }
      const int32_t length = psx_file_seek(h, 0, 2);
      psx_file_seek(h, 0, 0);
      got.resize(size_t(length));
      psx_file_read(h, got.data(), length);
      psx_file_close(h);
    });
    EXPECT_EQ(got, c.reads) << c.path.size() << " " << c.probe;
    if (c.says != nullptr) {
      EXPECT_TRUE(diag_.Contains(c.says)) << diag_.text();
    } else {
      EXPECT_EQ(diag_.text(), "") << c.path.size() << " " << c.probe;
    }
  }
  std::string null_open;
  shelltest::RunInKernel([&] { null_open = std::to_string(psx_file_open_path(nullptr, 0)); });
  EXPECT_EQ(null_open, "-1");
}

// Every registration clears the eight rows and answers row 0: the second
// bank replaces the first. A key-on plays the effect numbered after the
// tone's sample on the voice it names.
TEST_F(X320Files, ABankReplacesTheLastAndANoteOfSampleFivePlaysEffectFour) {
  std::vector<uint8_t> first = banktest::Bank({3});
  std::vector<uint8_t> second = banktest::Bank({9});
  second[vab::kTones + 1 * vab::kToneBytes + vab::kToneSample] = 5;  // program 9, tone 1: sample 5
  EXPECT_EQ(snd_vab_open_head(first.data(), uint32_t(first.size())), 0);
  EXPECT_EQ(snd_vab_open_head(second.data(), uint32_t(second.size())), 0);
  EXPECT_EQ(sound_banks.rows[0].header.get(), second.data());
  for (int r = 1; r < kSoundBankRows; ++r) EXPECT_EQ(sound_banks.rows[r].header.get(), nullptr) << r;
  log_.Clear();
  EXPECT_EQ(snd_key_on(7, 0, 9, 1, 60, 0, 127, 127), 0);
  EXPECT_EQ(log_.Of("SePlay"), (std::vector<std::string>{"SePlay(7, 4)"}));
}

// The port's music start plays the track it is given, SOUND REMIX or not,
// from the title's music file or the one it names; the shell's BgmPlay
// remaps.
TEST_F(X320Files, TheMusicStartPlaysTheGivenTrackWithTheRemixOn) {
  soundtest::WriteMusic(disc_, std::vector<soundtest::MusicTrack>(5, {4000, 0, -1}));
  soundtest::RemapOn() = true;
  shelltest::RunInKernel([this] {
    ASSERT_EQ(SoundInit(), 0);
    log_.Clear();
    EXPECT_EQ(BgmPlayTrack(0, nullptr, 0), 0);
    EXPECT_EQ(Sound().requested_track, 0);
    EXPECT_EQ(std::string(Sound().request_path), kTitleSoundConfig.music_path);
    EXPECT_EQ(log_.calls(), (std::vector<std::string>{"BgmStartTrack(0)"}));
    BgmPlay(0);
    EXPECT_EQ(Sound().requested_track, 3) << "the shell's start takes the remap";
    const char* other = "disc0:/PSP_GAME/USRDIR/TEST/PSX_DATA/BGM2.DAT";
    EXPECT_EQ(BgmPlayTrack(2, other, 0), 0);
    EXPECT_EQ(std::string(Sound().request_path), other);
    BgmStop();
    SoundTerm();
  });
}

}  // namespace
