// The damson module's start-up, hand-over and relaunch, its music table and
// its platform modules, with the module's own configuration: the version a
// start chooses and the title number it gives, the hand-over header of 32,
// the screen orientation and size mode kept across a hand-over, the menu
// program rebooted on a damaged block, the 79 tracks (77 played on
// into 78), a track started in a pause, the streamed music on the
// module's music player (the extras' tracks as distinct looping tracks, the
// pause menu's pause and resume, the game's music left alone), and the four
// modules loaded in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/ge.h"
#include "console/kernel.h"
#include "console/sysparam.h"
#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/loader_host.h"
#include "platform/sysparam_host.h"
#include "shell/files/pack_file.h"
#include "shell/save/save_buffers.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/screens/extras.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/screens/pause_menu.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

using shelltest::Diagnostics;
using shelltest::RunInKernel;
using shelltest::TempDisc;

uint8_t* Edram() { return static_cast<uint8_t*>(sceGeEdramGetAddr()); }

class DamsonStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    exec_out_ = disc_.root() + "/exec.rec";
    pf::loader::SetExecOut(exec_out_);
    std::memset(Edram(), 0, 0x200000);
    version_module_set(-1);
  }
  void TearDown() override {
    pf::loader::SetExecOut("");
    RunInKernel([] { ClosePackFileForTests(); });
    SingletonUse<CHandoverBlock> hb;
    hb->corrupted = 0;
    hb->header.corrupted = 0;
  }

  // StartupRestore with the argument block as the loader cuts it; false
  // when it started another program instead.
  static bool Start(std::vector<uint8_t> args) {
    const shelltest::StartResult r = shelltest::StartFromArgs(std::move(args));
    EXPECT_EQ(r.status, 0);
    return r.went_on;
  }

  // A hand-over as a module writes it, its header's title number replaced
  // (the checksum covers the block, not the header).
  std::vector<uint8_t> HandOver(int32_t header_title) {
    std::vector<uint8_t> arg;
    RunInKernel([&] {
      uint32_t len = 0;
      uint8_t* a = BuildHandover(&len);
      arg.assign(a, a + len);
    });
    if (header_title != 0) {
      SingletonUse<CHandoverBlock> hb;
      EXPECT_EQ(hb->header.title_number, 32);
      uint8_t* header = HeaderPlace();
      EXPECT_EQ(int32_t(pf::Le32(header)), 32);
      pf::PutLe32(header, uint32_t(header_title));
    }
    return arg;
  }

  // The header lies right below the block, which ends at the window's top.
  static uint8_t* HeaderPlace() {
    CMemoryStream s;
    s.WriteObject(*SingletonUse<CSystemData>());
    return Edram() + 0x1E0000 - s.GetBuffer().size() - kHandoverExtraBytes - 8;
  }

  bool ExecRecord(pf::exec::Record& rec) {
    std::vector<uint8_t> bytes = shelltest::ReadHostFile(exec_out_);
    std::string err;
    std::filesystem::remove(exec_out_);
    return !bytes.empty() && pf::exec::Decode(bytes.data(), bytes.size(), rec, err);
  }

  TempDisc disc_;
  std::string exec_out_;
};

TEST_F(DamsonStartup, FreshStartsChooseDamsonAndAHandOverItsHeadersVersion) {
  struct Case {
    const char* what;
    std::vector<uint8_t> arg;  // empty with a header: a hand-over with that header
    int32_t header;
    int32_t launched_by_menu, version, title;
  };
  const Case cases[] = {
      {"no argument", {}, 0, 0, 2, kTitleDamson},
      {"Reboot", shelltest::ArgBlock("Reboot"), 0, 1, 2, kTitleDamson},
      {"another argument", shelltest::ArgBlock("Other"), 0, 0, 2, kTitleDamson},
      {"Return, header 13", {}, 13, 1, 0, kTitleDamsonNormal},
      {"Return, header 14", {}, 14, 1, 1, kTitleDamsonAspen},
      {"Return, header 15", {}, 15, 1, 2, kTitleDamson},
      {"Return, header 32", {}, 32, 1, -1, kTitleDamson},
  };
  for (const Case& c : cases) {
    version_module_set(-1);
    std::vector<uint8_t> arg = c.arg;
    if (c.header != 0) {
      SingletonUse<CSystemData>()->title_words[5] = 77;
      arg = HandOver(c.header);
      SingletonUse<CSystemData>()->title_words[5] = 0;
    }
    ASSERT_TRUE(Start(arg)) << c.what;
    SingletonUse<CSystemData> sd;
    EXPECT_EQ(sd->launched_by_menu, c.launched_by_menu) << c.what;
    EXPECT_EQ(module_version(), c.version) << c.what;
    EXPECT_EQ(TitleNumber(), c.title) << c.what;
    EXPECT_EQ(sd->GetTitleNumber(), c.title) << c.what;
    if (c.header != 0) {
      EXPECT_EQ(sd->title_words[5], 77) << c.what << ": the system data is restored";
    }
  }
}

TEST_F(DamsonStartup, TitleNumberAndModuleFollowTheVersion) {
  struct Case {
    int32_t version;
    int32_t title;
    const char* module;
  };
  const Case cases[] = {
      {0, 13, "disc0:/PSP_GAME/USRDIR/KVX/KVXNORMAL.PRX"}, {1, 14, "disc0:/PSP_GAME/USRDIR/KVX/KVXASPEN.PRX"},
      {2, 15, "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"}, {-1, 15, "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"},
      {3, 15, "disc0:/PSP_GAME/USRDIR/KVX/KVXDAMSON.PRX"},
  };
  for (const Case& c : cases) {
    version_module_set(c.version);
    EXPECT_EQ(TitleNumberByVersion(), c.title) << c.version;
    EXPECT_STREQ(version_module_path(c.version), c.module) << c.version;
  }
}

// "Reboot" resets the settings and clears the checkpoint image on its own
// branch and again on the fresh start: the same as once.
TEST_F(DamsonStartup, RebootResetsTwiceWithTheResultOfOnce) {
  auto after = [&](const char* a) {
    std::memset(TitleArea(), 0x77, kTitleAreaBytes);
    std::memset(CheckpointImage(), 0x77, kCheckpointImageBytes);
    EXPECT_TRUE(Start(shelltest::ArgBlock(a)));
    std::vector<uint8_t> s(TitleArea(), TitleArea() + kTitleAreaBytes);
    s.insert(s.end(), CheckpointImage(), CheckpointImage() + kCheckpointImageBytes);
    return s;
  };
  const std::vector<uint8_t> reboot = after("Reboot");
  EXPECT_EQ(after(""), reboot);
  EXPECT_EQ(CheckpointImage()[0], 0);
}

TEST_F(DamsonStartup, TheArgumentIsTenBytesAndTheHeaderAlways32) {
  for (int32_t version : {-1, 0, 1, 2}) {
    version_module_set(version);
    std::vector<uint8_t> arg;
    RunInKernel([&] {
      uint32_t len = 0;
      uint8_t* a = BuildHandover(&len);
      arg.assign(a, a + len);
    });
    ASSERT_EQ(arg.size(), 10u) << version;
    EXPECT_STREQ(reinterpret_cast<const char*>(arg.data()), "Return");
    EXPECT_EQ(SingletonUse<CHandoverBlock>()->header.title_number, 32) << version;
    EXPECT_EQ(int32_t(pf::Le32(HeaderPlace())), 32) << version;
  }
}

// The screen orientation and size mode the player chose come back from the
// module's own hand-over unchanged, whatever the live block held before the
// start; only a fresh start takes the defaults (fixed, full screen).
TEST_F(DamsonStartup, TheDisplayModesComeBackFromTheHandOver) {
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(GetScreenOrientation(), 3);
  EXPECT_EQ(GetScreenSizeMode(), 2);
  const std::pair<int32_t, int32_t> kept[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0},
                                              {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
  for (const auto& [orientation, size_mode] : kept) {
    SetScreenOrientation(orientation);
    SetScreenSizeMode(size_mode);
    std::vector<uint8_t> arg = HandOver(0);
    SetScreenOrientation(orientation == 3 ? 0 : 3);
    SetScreenSizeMode(size_mode == 2 ? 1 : 2);
    ASSERT_TRUE(Start(arg)) << orientation << " " << size_mode;
    EXPECT_EQ(GetScreenOrientation(), orientation) << size_mode;
    EXPECT_EQ(GetScreenSizeMode(), size_mode) << orientation;
  }
}

TEST_F(DamsonStartup, ADamagedBlockRebootsTheMenuProgramAndKeepsTheVersion) {
  std::vector<uint8_t> arg = HandOver(14);
  arg[7] ^= 1;  // the checksum
  Diagnostics diag;
  EXPECT_FALSE(Start(arg));
  EXPECT_TRUE(diag.Contains("Waring : Receive Data Is Corrupted!\n"));
  EXPECT_EQ(module_version(), -1);
  pf::exec::Record rec;
  ASSERT_TRUE(ExecRecord(rec));
  EXPECT_EQ(rec.path, kMenuProgramPath);
  EXPECT_EQ(rec.args, (std::vector<uint8_t>{'R', 'e', 'b', 'o', 'o', 't', 0}));
}

// The module's music file, from the tests' disc.
void WriteModuleMusic(const TempDisc& disc) {
  const std::string music = "PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT";
  disc.Write(music, shelltest::ReadHostFile(std::string(AC_BIN_DIR) + "/../test_disc/" + music));
}

TEST(DamsonSound, SeventyNineTracksWith77GoingOnTo78) {
  const TitleSoundConfig& c = kTitleSoundConfig;
  ASSERT_EQ(c.track_count, 79);
  EXPECT_STREQ(c.music_path, "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT");
  EXPECT_EQ(c.remaps, nullptr);
  auto loops = [](int t) {
    return t <= 11 || t == 13 || (t >= 21 && t <= 44) || t == 46 || (t >= 64 && t <= 75) || t == 78;
  };
  EXPECT_EQ(c.tracks[0].file_offset, 0u);
  for (int t = 0; t < 79; ++t) {
    EXPECT_EQ(c.tracks[t].loop, loops(t) ? 1u : 0u) << t;
    EXPECT_EQ(c.tracks[t].follow_up, t == 77 ? 78 : -1) << t;
    EXPECT_EQ(c.tracks[t].volume, 1.0f) << t;
    if (t > 0) {
      EXPECT_GT(c.tracks[t].file_offset, c.tracks[t - 1].file_offset) << t;
    }
  }
}

// Track 77 played from the module's music file goes on with 78 when it
// ends, and 78 loops.
TEST(DamsonSound, Track77PlaysOnceThenGoesOnTo78WhichLoops) {
  TempDisc disc;
  WriteModuleMusic(disc);
  ASSERT_EQ(RunInKernel([] {
              ASSERT_EQ(SoundInit(), 0);
              ASSERT_EQ(BgmPlay(77), 0);
              int32_t seen77 = 0, seen78 = 0;
              for (int step = 0; step < 600 && seen78 < 240; ++step) {
                sceKernelDelayThread(500000);
                const int32_t t = Sound().current_track;
                if (t == 77) {
                  ++seen77;
                  EXPECT_EQ(seen78, 0) << "77 after 78";
                }
                if (t == 78) {
                  ++seen78;
                  EXPECT_EQ(Sound().last_track, 77);
                }
              }
              EXPECT_GT(seen77, 0);
              EXPECT_EQ(seen78, 240) << "78 plays on for two minutes";
              EXPECT_EQ(BgmIsPlaying(), 1);
              BgmStop();
              SoundTerm();
            }),
            0);
}

// A track started while the music is paused stays paused, from the
// module's own music file.
TEST(DamsonSound, ATrackStartedInAPauseStaysPaused) {
  ASSERT_EQ(RunInKernel([] {
              BgmPause();
              BgmPlay(77);
              const SoundManager& s = Sound();
              EXPECT_EQ(s.pause, 1);
              EXPECT_EQ(s.requested_track, 77);
              EXPECT_EQ(s.requested_follow_up, 78);
              EXPECT_STREQ(s.request_path, "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT");
              BgmStop();
              BgmResume();
            }),
            0);
}

// The music player's tracks are different tracks of the container.
TEST(DamsonSound, TheMusicPlayersTracksAreDistinctLoopingTracks) {
  std::vector<int32_t> tracks;
  for (int32_t t = 1; t <= 33; ++t) {
    const int32_t track = xa_atrac_track(0, extras_track_stream(t));
    if (track >= kNoTrack) continue;  // the player's silent entry
    EXPECT_LT(track, kTitleSoundConfig.track_count) << t;
    EXPECT_EQ(std::count(tracks.begin(), tracks.end(), track), 0) << t;
    tracks.push_back(track);
  }
  EXPECT_EQ(tracks.size(), 33u);
}

// The streamed music on the module's player: a play starts its track, the
// pause menu pauses and resumes it, a stop ends it.
TEST(DamsonSound, TheStreamPlaysPausesResumesAndStops) {
  TempDisc disc;
  WriteModuleMusic(disc);
  ASSERT_EQ(RunInKernel([] {
              ASSERT_EQ(SoundInit(), 0);
              const SoundManager& s = Sound();
              auto settle = [] { sceKernelDelayThread(200000); };
              xa_init();
              const int32_t track = xa_atrac_track(0, extras_track_stream(2));
              xa_control(1, extras_track_stream(2));
              for (int f = 0; f < 8; ++f) xa_frame();
              settle();
              EXPECT_EQ(s.current_track, track);
              EXPECT_EQ(s.playing, 1);
              EXPECT_EQ(stream_active, 1);
              // The pause menu, opened and closed.
              game_state.paused_side = 1;
              pause_screen_step();
              pause_screen_step();
              EXPECT_EQ(s.pause, 1) << "paused with the game";
              EXPECT_EQ(stream_state.paused, 1);
              game_state.paused_side = 0;
              pause_screen_step();
              EXPECT_EQ(s.pause, 0) << "resumed with the game";
              EXPECT_EQ(s.current_track, track);
              xa_control(4, 0);
              settle();
              EXPECT_EQ(s.playing, 0);
              EXPECT_EQ(stream_active, 0);
              SoundTerm();
            }),
            0);
}

TEST(DamsonModules, FourModulesInOrderAndAFailureStopsTheRest) {
  const char* kPaths[4] = {"PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", "PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX",
                           "PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", "PSP_GAME/USRDIR/MODULE/LIBFONT.PRX"};
  ASSERT_EQ(kTitleConfig.system_module_count, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::string(kTitleConfig.system_modules[i].path), std::string("disc0:/") + kPaths[i]) << i;
  }
  TempDisc disc;
  for (int i : {0, 2, 3}) disc.Write(kPaths[i], {1});
  SystemModuleRecord* t = kTitleConfig.system_modules;
  ASSERT_EQ(RunInKernel([&] {
              for (int i = 0; i < 4; ++i) t[i].id = -1;
              EXPECT_EQ(LoadSystemModules(), -1);
              EXPECT_GE(t[0].id, 0);
              EXPECT_LT(t[1].id, 0);
              EXPECT_EQ(t[2].id, -1);
              EXPECT_EQ(t[3].id, -1);
              EXPECT_FALSE(pf::sysparam::NetModuleLoaded(PSP_NET_MODULE_COMMON));
              EXPECT_FALSE(pf::sysparam::NetModuleLoaded(PSP_NET_MODULE_ADHOC));
              UnloadSystemModules();
            }),
            0);
}

}  // namespace
