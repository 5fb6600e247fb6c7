// ILEX's game flow: the boot mode, the attract's steps (the splash, the
// title, the demonstration, the front end's hand-over), the game's steps
// (the input, the rank raise, the stage set-up and its lists, the ready
// steps, deaths, turns and continues, the ending texts, the weapon sync),
// the stage start pieces and the colour cycling; a restart's first frame
// against the death's camera.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/system/singleton.h"
#include "portlayer/ilex_build.h"
#include "portlayer/vram.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/tests/ilex_support.h"
#include "tools/ilex_data/ilex_data.h"

namespace {

using namespace ilexmap;
using namespace ilexflow;

constexpr uint32_t kPlayer = 0x0500;

class IlexFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ResetIlexBuildForTests();
    UsePortBuild(kIlexBuild);
  }
  // Our data's ROM part in the image and the bank store.
  static void LoadRom() {
    std::vector<uint8_t> banks, fixed;
    std::string error;
    ASSERT_TRUE(ilexbuild::RomPart(banks, fixed, error)) << error;
    std::memcpy(&ilex_ram.banks[0][0], banks.data(), banks.size());
    std::memcpy(ilex_ram.image + kIlexWindow, fixed.data(), fixed.size());
    ilex_port.current_bank = 255;
    SelectRomBank(3);
  }
  // The service requests posted since the rings' reset, oldest first.
  static std::vector<uint16_t> Posted() {
    std::vector<uint16_t> v;
    for (uint32_t at = kServiceRing; at < ilex_rd16(kSvcWp); at += 2) v.push_back(ilex_rd16(at));
    return v;
  }
  static bool Has(const std::vector<uint16_t>& v, uint16_t request) {
    for (uint16_t r : v)
      if (r == request) return true;
    return false;
  }
};

TEST_F(IlexFlow, TheBootTakesFourFramesAndEndsInTheAttractOrTheServiceScreens) {
  for (const uint8_t test_switch : {0, 1}) {
    SCOPED_TRACE(int(test_switch));
    ilextest::ResetAll();
    ilex_wr8(kTestSwitch, test_switch);
    ilex_fill(kModeTimer, 12, 0x55);
    ilex_wr8(kModeStep, 0);
    for (int frame = 1; frame <= 3; ++frame) {
      ilex_boot_mode();
      EXPECT_EQ(ilex_rd8(kGameMode), 0) << frame;
    }
    // The palette request of the first frame is dropped again before a
    // palette frame serves it; the random register is seeded.
    EXPECT_EQ(ilex_rd8(kPaletteRequest), 0);
    EXPECT_EQ(ilex_rd8(kFormFlag), 0);
    EXPECT_EQ(ilex_rd8(kServiceBusy), 1);
    EXPECT_EQ(ilex_rd8(kRndHi), kIlexSeedHi);
    EXPECT_EQ(ilex_rd8(kRndLo), kIlexSeedLo);
    EXPECT_EQ(ilex_rd8(kSpriteList + 2), kHiddenSprite);
    ilex_boot_mode();
    EXPECT_EQ(ilex_rd8(kGameMode), test_switch != 0 ? 3 : 1);
    EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
    for (uint32_t a = kModeTimer; a < kTestSwitch; ++a) EXPECT_EQ(ilex_rd8(a), 0) << a;
  }
}

// ---- The attract -------------------------------------------------------------------------

// The splash's frames by its step: a hold of 61, a fade in by 4, 181 at
// full brightness (a START there fades out by 8 instead of 4), 31 black.
TEST_F(IlexFlow, TheSplashHoldsFadesAndGivesWayOnceAPressFastensItsFadeOut) {
  struct Case {
    const char* name;
    int press_at;  // the frame of a new START, -1 none
    int full;      // frames at level 0
    int out_step;  // the fade's step
  };
  for (const Case& c : {Case{"untouched", -1, 181, 4}, Case{"START", 100, 100, 8}}) {
    SCOPED_TRACE(c.name);
    ilextest::ResetAll();
    ilex_wr8(kGameMode, 1);
    int frame = 0, full = 0, last = -1, step = 0;
    while (ilex_rd8(kModeStep) == 0 && frame < 1000) {
      ilex_port.pad_word_last = ilex_port.pad_word;
      ilex_port.pad_word = frame == 61 + 63 + c.press_at ? 0x0800 : 0;
      ilex_attract_mode();
      const int level = ilex_attract.fade_box.r;
      if (level == 0) ++full;
      if (last >= 0 && level > last && level < 255) step = level - last;
      last = level;
      ++frame;
    }
    EXPECT_EQ(ilex_rd8(kModeStep), 1);
    EXPECT_EQ(full, c.full + 1);
    EXPECT_EQ(step, c.out_step);
    EXPECT_EQ(ilex_attract.splash_pending, 0);
  }
  // Once shown, the splash is passed by.
  ilex_wr8(kModeStep, 0);
  ilex_attract_mode();
  EXPECT_EQ(ilex_rd8(kModeStep), 1);
  EXPECT_EQ(ilex_attract.fade_box.r, 255);
}

TEST_F(IlexFlow, TheTitlesBackgroundFollowsTheFrameCountAndItsTimerEndsIt) {
  LoadRom();
  for (uint8_t low : {0x40, 0x41, 0x42, 0x43}) {
    ilextest::ResetRings();
    ilex_wr8(kFrameCount + 1, low);
    ilex_wr8(kSubStep, 1);
    ilex_wr8(kServiceBusy, 0);
    ilex_title_step();
    EXPECT_EQ(ilex_rd16(ilexcam::kMapPos), ilex_rd16(kTitleBackgrounds + 2u * (low & 3))) << int(low);
    EXPECT_EQ(ilex_rd16(kStepTimer), kTitleFrames);
    const std::vector<uint16_t> posted = Posted();
    for (uint16_t r : {0x0600, 0x0207, 0x0205, 0x0208, 0x020A, 0x1000, 0x0402, 0x0500, 0x0A00, 0x0409})
      EXPECT_TRUE(Has(posted, r)) << std::hex << r;
  }
  ilex_wr16(kStepTimer, 1);
  ilex_wr8(kModeStep, 1);
  ilex_title_step();
  EXPECT_EQ(ilex_rd8(kModeStep), 2);
  EXPECT_EQ(ilex_rd8(kSubStep), 0);
}

// A START on the title opens the start confirmation (menu code 0: request
// 5); during the demonstration it asks for a restart. A pending choice runs
// the front end's reset, enters step 4 and queues code 62.
TEST_F(IlexFlow, StartOnTheTitleOpensTheConfirmationAndInTheDemonstrationAsksForARestart) {
  LoadRom();
  SingletonUse<CInGameMenu> menu;
  ASSERT_TRUE(menu);
  for (int32_t& id : menu->requestQueue) id = -1;
  ilex_wr8(kModeStep, 1);
  ilex_wr8(kSubStep, 2);
  ilex_wr16(kStepTimer, 500);
  ilex_port.menu_allowed = 1;
  ilex_port.pad_word = 0x08000000;  // the second pad's START
  ilex_attract_mode();
  EXPECT_EQ(menu->requestQueue[0], 5);
  EXPECT_EQ(ilex_port.quit_request, 0);
  menu->requestQueue[0] = -1;
  ilex_wr8(kModeStep, 3);
  ilex_wr8(kSubStep, 1);
  ilex_wr16(kStepTimer, 500);
  ilex_port.pad_word_last = 0;
  ilex_port.pad_word = 0x0800;
  ilex_attract_mode();
  EXPECT_EQ(ilex_port.quit_request, 1);
  EXPECT_EQ(menu->requestQueue[0], -1);
  // The choice.
  ilex_wr8(kDemoSound, 1);
  ilex_port.front_choice = 0;
  ilex_wr8(kModeStep, 2);
  ilex_wr8(kSubStep, 2);
  ilex_wr16(kStepTimer, 100);
  const uint32_t sound = ilex_rd16(kSndWp);
  ilex_attract_mode();
  EXPECT_EQ(ilex_rd8(kModeStep), 4);
  EXPECT_EQ(ilex_rd8(kSubStep), 0);
  EXPECT_EQ(ilex_rd8(sound), 62);
  // The front end's two frames start the game.
  ilex_attract_mode();
  ilex_attract_mode();
  EXPECT_EQ(ilex_rd8(kGameMode), 2);
  EXPECT_EQ(ilex_rd8(kInGame), 1);
  EXPECT_EQ(ilex_port.front_choice, -1);
}

// The stream by bits 2-3 of the frame count's high byte: 0 from 0x4000,
// the others from 0x400B with the hero at x 0x0B80, y 0x0040.
TEST_F(IlexFlow, ADemonstrationPicksItsStreamAndStartByTheFrameCount) {
  LoadRom();
  for (uint8_t high : {0x00, 0x04, 0x08, 0x0C}) {
    SCOPED_TRACE(int(high));
    ilextest::ResetRings();
    ilex_wr8(kFrameCount, high | 0x31);
    ilex_wr8(kSub2Step, 0);
    ilex_demo_start();
    const uint32_t n = high >> 2;
    EXPECT_EQ(ilex_rd16(kDemoStream), ilex_rd16(kDemoStreams + 2 * n));
    EXPECT_EQ(ilex_rd16(ilexcam::kMapPos), n == 0 ? 0x4000 : 0x400B);
    if (n != 0) {
      EXPECT_EQ(ilex_rd16(kPlayer + 6), 0x0B80);
      EXPECT_EQ(ilex_rd16(kPlayer + 9), 0x0040);
    }
    EXPECT_EQ(ilex_rd8(kSub2Step), 1);
    EXPECT_EQ(ilex_port.fade_level[0], 0);
  }
}

// ---- The game's steps -------------------------------------------------------------------

TEST_F(IlexFlow, TheInputIsHeldUnderBlankFramesAndTakesTheSecondPadOnlyForPlayer2WithTwoControls) {
  LoadRom();
  ilex_wr8(kInGame, 1);
  ilex_wr8(kInput1, 0x11);
  ilex_wr8(kInput2, 0x22);
  struct Case {
    uint8_t player, two_controls;
    int32_t blank;
    uint8_t now;
  };
  for (const Case& c : {Case{0, 1, 0, 0x11}, Case{1, 0, 0, 0x11}, Case{1, 1, 0, 0x22}, Case{1, 1, 3, 0x05}}) {
    ilex_wr8(kPadNow, 0x05);
    ilex_wr8(kPlayerNo, c.player);
    ilex_wr8(kTwoControls, c.two_controls);
    ilex_port.blank_frames = c.blank;
    ilex_read_input();
    EXPECT_EQ(ilex_rd8(kPadNow), c.now) << int(c.player) << int(c.two_controls) << c.blank;
    EXPECT_EQ(ilex_rd8(kPadPrev), 0x05);
  }
  // The attract plays the stream: pairs of input byte and hold, read under
  // bank 2; a stream that runs past its data reads on inside the image.
  ilex_wr8(kInGame, 0);
  ilex_port.blank_frames = 0;
  ilex_wr16(kDemoStream, 0xFFFE);
  ilex_wr8(kDemoHold, 0);
  ilex_wr8(0xFFFE, 0x09);
  ilex_wr8(0xFFFF, 1);
  ilex_read_input();
  EXPECT_EQ(ilex_rd8(kPadNow), 0x09);
  ilex_read_input();
  EXPECT_EQ(ilex_rd8(kPadNow), 0x09);
  EXPECT_EQ(ilex_rd8(kDemoHold), 0);
  ilex_read_input();
  EXPECT_EQ(ilex_rd16(kDemoStream), 0x0002);
}

TEST_F(IlexFlow, TheRankRiseStopsAt63) {
  for (const auto& [from, to] : std::vector<std::pair<uint8_t, uint8_t>>{{60, 63}, {61, 63}, {62, 63}, {10, 14}}) {
    ilex_wr8(kRankBase, from);
    ilex_wr8(kRestartPoint, 2);
    ilex_raise_rank_base();
    EXPECT_EQ(ilex_rd8(kRankBase), to) << int(from);
    EXPECT_EQ(ilex_rd8(kRestartPoint), 0);
  }
}

// The set-up's pools, clock, player, limits, lists and quotas; a start
// list of count 0 places enemies until the stack is empty, one longer than
// the free slots stops at the first failed take; a block list of count 0
// places blocks until the stack is empty.
TEST_F(IlexFlow, TheStageSetUpFillsThePoolsAndPlacesTheStagesLists) {
  LoadRom();
  ilex_wr8(kInGame, 1);
  ilex_wr8(kRankBase, 0x13);
  ilex_wr8(kStage, 0);
  ilex_stage_setup();
  EXPECT_EQ(ilex_rd8(kRank), 0x13);
  EXPECT_EQ(ilex_rd16(kStageClock), ilex_rd16(kClocks));
  EXPECT_EQ(ilex_rd8(kBossesLeft), ilex_rd8(kGuardians));
  EXPECT_EQ(ilex_rd16(ilexcam::kXMax), uint32_t(ilex_rd8(kCameraLimits + 1)) << 8);
  EXPECT_EQ(ilex_rd8(kIlexPlayerPool.first), 1);
  SelectRomBank(2);
  const uint32_t list = ilex_rd16(0x4B00);
  const uint8_t starters = ilex_rd8(list);
  EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), 40 - starters);
  SelectRomBank(4);
  EXPECT_EQ(ilex_rd8(kTypeQuota), ilex_rd8(ilex_rd16(kQuotas) + 0x10));
  EXPECT_TRUE(Has(Posted(), 0x0D00));
  EXPECT_TRUE(Has(Posted(), 0x0700));
  // Lists written at the stage's pointers in bank 2.
  ilex_ram.banks[2][0x4B00 - 0x4000] = 0x50;
  ilex_ram.banks[2][0x4B01 - 0x4000] = 0x00;
  ilex_ram.banks[2][0x4B02 - 0x4000] = 0x50;
  ilex_ram.banks[2][0x4B03 - 0x4000] = 0x00;
  ilex_ram.banks[2][0x5000 - 0x4000] = 0;  // count 0
  ilex_port.current_bank = 255;
  ilex_pool_stack_fill(kIlexEnemyPool);
  ilex_enemy_start_list();
  EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), 0);
  ilex_pool_stack_fill(kIlexBlockPool);
  SelectRomBank(3);
  ilex_stage_restart_setup();
  EXPECT_EQ(ilex_rd8(kIlexBlockPool.count), 0);
  // Three entries for two free slots.
  ilex_ram.banks[2][0x5000 - 0x4000] = 3;
  ilex_port.current_bank = 255;
  ilex_pool_stack_fill(kIlexEnemyPool);
  uint32_t h = 0;
  for (int i = 0; i < 38; ++i) ilex_pool_pop_enemy(&h);
  ilex_enemy_start_list();
  EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), 0);
  EXPECT_EQ(ilex_rd8(ilex_record_of(0x0890) + 0), 1);
  EXPECT_EQ(ilex_rd8(ilex_record_of(0x08C0) + 0), 1);
}

TEST_F(IlexFlow, ThePlayerStartPlacesTheHeroAndFreesTheShots) {
  LoadRom();
  ilex_fill(0x0530, 0x100, 0x11);
  for (const auto& [stage, map_pos, x, y] :
       std::vector<std::tuple<uint8_t, uint16_t, uint16_t, uint16_t>>{{0, 0x4000, 0x0040, 0x0050}, {4, 0x4094, 0x1480, 0x0450}}) {
    ilex_wr8(kStage, stage);
    ilex_player_start_position();
    EXPECT_EQ(ilex_rd16(ilexcam::kMapPos), map_pos);
    EXPECT_EQ(ilex_rd16(ilexcam::kMapCursor), map_pos - 0x4000);
    EXPECT_EQ(ilex_rd16(kPlayer + 6), x);
    EXPECT_EQ(ilex_rd16(kPlayer + 9), y);
    EXPECT_EQ(ilex_rd8(kFormFlag), 128);
    EXPECT_EQ(ilex_rd8(kPlayer + 15), 3);
    EXPECT_EQ(ilex_rd16(kPlayer + 19), ilexrom::kPlayerStartScript);
    for (uint32_t k = 0; k < 4; ++k)
      for (uint32_t field : {0u, 1u, 3u, 4u, 5u}) EXPECT_EQ(ilex_rd8(0x0530 + 64 * k + field), 0) << k << field;
  }
}

TEST_F(IlexFlow, TheReadyStepsBlinkThePlayerForTheirFramesAndBlankTheNext70) {
  LoadRom();
  ilex_wr8(kInGame, 1);
  ilex_ready_music();
  EXPECT_EQ(ilex_rd16(kSubTimer), kReadyFrames);
  ilex_wr8(kServiceBusy, 0);
  ilex_ready_clear();
  EXPECT_EQ(ilex_rd8(kSub2Step), 2);
  ilex_wr8(kSubStep, 0);
  ilex_fill(0x0880, 40 * 48, 0x33);
  int frames = 0;
  while (ilex_rd8(kSubStep) == 0 && frames < 400) {
    ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    ilex_wr8(kServiceBusy, 0);  // the port serves the requests
    ilex_ready_blink_map();
    ++frames;
  }
  EXPECT_EQ(frames, 300);
  EXPECT_EQ(ilex_port.blank_frames, kReadyBlank);
  EXPECT_EQ(ilex_rd8(0x0880), 0);
  EXPECT_EQ(ilex_rd8(kMapDone), 1);  // the map screen ends within the ready frames
  const std::vector<uint16_t> posted = Posted();
  EXPECT_TRUE(Has(posted, 0x0223));
  EXPECT_TRUE(Has(posted, 0x02A3));
  EXPECT_TRUE(Has(posted, 0x0323));
}

// The last life lost goes to the ranking check; at the turn's end, with two
// players the other one plays on while he has lives, else the attract
// returns.
TEST_F(IlexFlow, DeathsTurnsAndTheContinueCountdown) {
  struct Case {
    const char* name;
    uint8_t two_players, other_lives;
    uint8_t mode_step, game_mode, player;
  };
  for (const Case& c : {Case{"one player", 0, 3, 0, 1, 0}, Case{"two, the other alive", 1, 2, 1, 2, 1},
                        Case{"two, the other out", 1, 0, 0, 1, 0}}) {
    SCOPED_TRACE(c.name);
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilex_wr8(kGameMode, 2);
    ilex_wr8(kTwoPlayers, c.two_players);
    ilex_wr8(kLives, 1);
    ilex_wr8(kOtherPlayer, c.other_lives);
    ilex_wr16(kSub2Timer, 1);
    ilex_death_count();
    EXPECT_EQ(ilex_rd8(kLives), 0);
    EXPECT_EQ(ilex_rd8(kSub2Step), 1);
    EXPECT_EQ(ilex_rd16(kSubTimer), 240);
    EXPECT_TRUE(Has(Posted(), 0x020B));
    ilex_next_turn();
    EXPECT_EQ(ilex_rd8(kModeStep), 2);
    ilex_wr8(kModeStep, 4);
    ilex_turn_end();
    EXPECT_EQ(ilex_rd8(kModeStep), c.mode_step);
    EXPECT_EQ(ilex_rd8(kGameMode), c.game_mode);
    EXPECT_EQ(ilex_rd8(kPlayerNo), c.player);
  }
  // A death with lives left starts the stage again.
  ilex_wr8(kLives, 2);
  ilex_wr16(kSub2Timer, 1);
  ilex_wr8(kSub2Step, 0);
  ilex_death_count();
  EXPECT_EQ(ilex_rd8(kSub2Step), 2);
  ilex_next_turn();
  EXPECT_EQ(ilex_rd8(kModeStep), 1);
  // The countdown: 9, 8, ... 0 at 64-frame intervals, then the step ends.
  ilextest::ResetAll();
  ilex_wr8(kSubTimer + 1, 10);
  ilex_wr8(kSubStep, 1);
  std::vector<int> shown;
  for (int frame = 1; frame <= 64 * 11 && ilex_rd8(kSubStep) == 1; ++frame) {
    ilex_wr16(kFrameCount, uint32_t(frame));
    ilex_continue_countdown();
    if ((frame & 63) == 0) shown.push_back(ilex_rd8(0x21EF) * 10 + ilex_rd8(0x21F0));
  }
  EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(ilex_rd8(kSubStep), 2);
  EXPECT_EQ(ilex_rd8(0x25EF), 3);
  // A continue takes a credit whatever the count: the port keeps 10.
  ilex_wr16(kCredits, 0);
  ilex_options.options[2] = 4;
  ilex_port.pad_word = 0x0800;
  ilex_continue_check();
  EXPECT_EQ(ilex_rd16(kCredits), 0xFFFF);
  EXPECT_EQ(ilex_rd8(kLives), 4);
  EXPECT_EQ(ilex_port.blank_frames, 6);
}

TEST_F(IlexFlow, TheEndingTextsWaitTheirFramesAndStartTheLoopAgain) {
  ilex_wr8(kStage, 6);
  ilex_wr8(kEndingStep, 2);
  ilex_wr8(kSub2Step, 0);
  std::vector<int> steps_at;
  int frames = 0;
  uint8_t last = 0;
  ilex_ending_text1();
  while (ilex_rd8(kStage) == 6 && frames < 2000) {
    const uint8_t step = ilex_rd8(kSub2Step);
    if (step != last) steps_at.push_back(frames), last = step;
    switch (step) {
      case 1: ilex_ending_text2(); break;
      case 2: ilex_ending_text3(); break;
      default: ilex_ending_text4(); break;
    }
    ++frames;
  }
  // Each text waits its frames; the next one starts in the frame the last
  // one ends.
  EXPECT_EQ(steps_at, (std::vector<int>{0, 539, 539 + 419}));
  EXPECT_EQ(1 + frames, 540 + 419 + 179);
  EXPECT_EQ(ilex_rd8(kEndingStep), 0);
  EXPECT_EQ(ilex_rd8(kPaletteRequest), 1);
}

// ---- The colour cycling -------------------------------------------------------------------

// Every 8th frame in stages 0 and 3 the cycled colours of the phase go to
// the palette's row; the phases repeat every 32 frames. The colours
// outside come from the load buffer at the place the palette position
// gives, where our data's second title picture holds the row.
TEST_F(IlexFlow, TheColourCyclingChangesItsRowEvery8FramesAndRepeatsEvery32) {
  for (uint32_t stage : {0u, 3u}) {
    SCOPED_TRACE(stage);
    const ilexbuild::CyclePlace c = ilexbuild::CycleOf(int(stage));
    bg_clut_x = c.x;
    bg_clut_y = c.y;
    const uint64_t from = ilex_cycle_source(stage, uint32_t(c.x), uint32_t(c.y));
    EXPECT_EQ(from, c.offset);
    for (uint32_t i = 0; i < 32; ++i) ilex_buffers.load[from + i] = uint8_t(0x40 + i);
    ilex_wr8(kStage, stage);
    std::vector<uint16_t> seen;
    for (uint32_t frame = 0; frame < 64; ++frame) {
      ilex_wr16(kFrameCount, frame + 1);
      gpu_load_clut16_y480(std::vector<uint16_t>(16, 0x7FFF).data(), c.x, c.y + c.row);
      ilex_stage_palette_anim();
      const uint16_t* row = clut_colours(gpu_get_clut_y480(c.x, c.y + c.row));
      ASSERT_NE(row, nullptr);
      seen.push_back(uint16_t(((frame + 1) % 8 == 0 ? row[stage == 0 ? 2 : 1] : row[0]) & 0x7FFF));
    }
    for (uint32_t frame = 0; frame < 64; ++frame) {
      if ((frame + 1) % 8 != 0) {
        EXPECT_EQ(seen[frame], 0x7FFF) << frame;
      } else {
        const uint32_t phase = ((frame + 1) >> 3) & 3;
        EXPECT_EQ(seen[frame], (stage == 0 ? kIlexStage0Cycle[phase][0] : kIlexStage3Cycle[phase][0]) & 0x7FFF) << frame;
      }
    }
  }
}

TEST_F(IlexFlow, APalettePositionWhoseColoursLieOutsideTheLoadBufferCyclesNothing) {
  ilex_wr8(kStage, 0);
  ilex_wr16(kFrameCount, 8);
  bg_clut_x = 0;
  bg_clut_y = 0;
  EXPECT_GT(ilex_cycle_source(0, 0, 0), uint64_t(ilexstart::kLoadBufferBytes));
  shelltest::Diagnostics diag;
  ilex_stage_palette_anim();
  EXPECT_TRUE(diag.Contains("reads past the loaded picture")) << diag.text();
  diag.Clear();
  ilex_wr16(kFrameCount, 16);
  ilex_stage_palette_anim();
  EXPECT_EQ(diag.text(), "");
}

}  // namespace

namespace {

// A restart after a death by the town's guardian: the set-ups leave
// `scroll_x` where the death left it (only the camera's follow writes it)
// and the objects frame runs the enemies before the camera step, so on the
// first frame the jumper is tested against the death's camera, starts, and
// far from the new camera its walk releases it, counted beaten: the stage
// is cleared with the player at the restart point. Pinned as the order
// stands.
TEST_F(IlexFlow, ARestartTestsTheStartListAgainstTheDeathsCameraAndCanReleaseTheGuardianBeaten) {
  LoadRom();
  ilex_wr8(kInGame, 1);
  ilex_wr8(kStage, 1);
  ilex_wr8(kRestartPoint, 1);
  ilex_stage_setup();
  for (int i = 0; i < 200 && ilex_rd8(ilexcam::kRecord + ilexcam::kState) == 0; ++i) ilex_camera_step();
  ilex_stage_restart_setup();
  uint32_t jumper = 0, slot = 0;
  for (uint32_t n = 1; n <= ilexenemy::kSlots; ++n) {
    const uint32_t r = ilexenemy::SlotHandle(n) - 16;
    if (ilex_rd8(r + ilexenemy::kActive) != 0 && ilex_rd8(r + ilexenemy::kType) == 8) jumper = r, slot = n;
  }
  ASSERT_NE(jumper, 0u);
  ASSERT_EQ(ilex_rd8(ilexenemy::kBossesLeft), 1);
  const uint16_t restart_camera = ilex_rd16(ilexcam::kRecord + ilexcam::kX);
  const uint16_t death = uint16_t(ilex_rd16(jumper + ilexenemy::kX) - 100);
  ASSERT_GT(uint16_t(death - restart_camera), 1024u);
  // The death's camera, by the jumper, at the camera's height.
  ilex_wr16(kScrollX, death);
  ilex_wr16(kScrollX + 2, ilex_rd16(ilexcam::kRecord + ilexcam::kY));
  // The jumper's slot takes its visibility test (one slot in four a frame) on the first frame.
  ilex_wr16(kFrameCount, uint16_t((4 - slot % 4) % 4 - 1));
  int frames = 0;
  for (; frames < 600 && ilex_rd8(ilexenemy::kBossesLeft) != 0; ++frames) {
    ilex_wr16(kFrameCount, uint16_t(ilex_rd16(kFrameCount) + 1));
    ilex_objects_frame();
    if (frames == 1) {
      EXPECT_EQ(ilex_rd8(jumper + ilexenemy::kState), 1);  // started by the stale test
    }
  }
  EXPECT_EQ(ilex_rd8(ilexenemy::kBossesLeft), 0) << frames;
  const int16_t camera_moved = int16_t(ilex_rd16(kScrollX) - restart_camera);
  EXPECT_LT(camera_moved < 0 ? -camera_moved : camera_moved, 256);
}

}  // namespace
