// ILEX's game mode: the death's frames and the lives, the clear of stage 5
// without and with weapon 3, the last stage's end and the ending, the
// stage advance (rank cap, furthest stage), the gate's frames, the map
// screen (drawn after the queued clears) and the clear text, and the leaves
// past their last step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "portlayer/ilex_build.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/title_classes.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"
#include "tools/ilex_data/ilex_data.h"

namespace {

using namespace ilexmap;
using namespace ilexscene;

class IlexGameMode : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ResetIlexBuildForTests();
    UsePortBuild(kIlexBuild);
    CreateTitleSettings();
    std::vector<uint8_t> banks, fixed;
    std::string error;
    ASSERT_TRUE(ilexbuild::RomPart(banks, fixed, error)) << error;
    std::memcpy(&ilex_ram.banks[0][0], banks.data(), banks.size());
    std::memcpy(ilex_ram.image + kIlexWindow, fixed.data(), fixed.size());
    ilex_port.current_bank = 255;
    SelectRomBank(3);
  }
  static IlexSettingsBlock& Settings() { return *ilex_settings_block(); }
  static std::vector<uint16_t> Posted() {
    std::vector<uint16_t> v;
    for (uint32_t at = kServiceRing; at < ilex_rd16(kSvcWp); at += 2) v.push_back(ilex_rd16(at));
    return v;
  }
  static int Find(uint16_t request) {
    const std::vector<uint16_t> v = Posted();
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == request) return int(i);
    return -1;
  }
  static void Steps(uint8_t mode, uint8_t sub, uint8_t sub2, uint8_t sub3) {
    ilex_wr8(kModeStep, mode);
    ilex_wr8(kSubStep, sub);
    ilex_wr8(kSub2Step, sub2);
    ilex_wr8(kSub3Step, sub3);
  }
  // Game frames until `done` holds (at most `limit`).
  template <typename F>
  static int FramesUntil(F done, int limit = 2000) {
    int n = 0;
    while (!done() && n < limit) {
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
      ilex_wr8(kServiceBusy, 0);
      ilex_game_mode();
      ++n;
    }
    return n;
  }
};

TEST_F(IlexGameMode, ADeathWaits120FramesThenRestartsTheStageOrShowsTheGameOverFor240) {
  struct Case {
    uint8_t lives;
    int to_count, to_end;
    uint8_t mode_after;
  };
  for (const Case c : {Case{1, 120, 240, 2}, Case{3, 120, 0, 1}}) {
    SCOPED_TRACE(int(c.lives));
    ilextest::ResetRings();
    ilex_wr8(kLives, c.lives);
    ilex_wr8(kPlayerNo, 0);
    Steps(1, 3, 0, 0);
    const int counted = FramesUntil([&] { return ilex_rd8(kLives) != c.lives; });
    EXPECT_EQ(counted, c.to_count);
    EXPECT_EQ(Find(0x020B) >= 0, c.lives == 1);
    const int more = FramesUntil([] { return ilex_rd8(kSubStep) != 3; }) - 1;
    EXPECT_EQ(more, c.to_end);
    EXPECT_EQ(ilex_rd8(kModeStep), c.mode_after);
    EXPECT_EQ(ilex_rd8(kSubStep), 0);
    EXPECT_EQ(ilex_rd8(kLives), c.lives - 1);
  }
}

TEST_F(IlexGameMode, Stage5WithoutWeapon3ShowsMessage50For240FramesAndGoesBackToStage4) {
  ilex_wr8(kStage, 5);
  ilex_wr8(kWeaponNow, 2);
  Steps(1, 2, 0, 0);
  const int frames = FramesUntil([] { return ilex_rd8(kSubStep) != 2; });
  EXPECT_EQ(frames, 241);
  EXPECT_GE(Find(0x0232), 0);
  EXPECT_EQ(ilex_rd8(kStage), 4);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint32_t cell = i < 2 ? 0x21F9 + i : 0x2219 + i - 2;
    EXPECT_EQ(ilex_rd8(cell), ilex_rd8(ilexrom::kWeaponCheckCodes + i)) << i;
    EXPECT_EQ(ilex_rd8(cell + 0x400), 6) << i;
  }
  // With weapon 3 the clear itself runs: the exit key is set up.
  ilextest::ResetRings();
  ilex_wr8(kStage, 5);
  ilex_wr8(kWeaponNow, 3);
  Steps(1, 2, 0, 0);
  ilex_game_mode();
  EXPECT_EQ(Find(0x0232), -1);
  EXPECT_GE(Find(0x0227), 0);  // the clear walk's message
}

TEST_F(IlexGameMode, TheLastStagesFirstClearGives300FramesOfMessage44TheEndingAndStage0) {
  Settings().game_completed = 0;
  Settings().best_stage = 6;
  ilex_wr8(kStage, 6);
  ilex_wr8(kStageEntry, 0);
  ilex_wr8(kEndingStep, 0);
  Steps(1, 2, 0, 0);
  const int frames = FramesUntil([] { return ilex_rd8(kEndingStep) != 0; });
  EXPECT_EQ(frames, 301);
  EXPECT_GE(Find(0x022C), 0);
  EXPECT_EQ(Settings().game_completed, 1);
  EXPECT_EQ(Settings().best_stage, 0);  // counted again in the completed game
  EXPECT_EQ(ilex_rd8(kStage), 0);
  EXPECT_EQ(ilex_rd8(kStageEntry), 1);
  // The clear goes on into the ending (stage 0 already the next loop's):
  // the ending scene, its texts, then stage 0 from the opening.
  EXPECT_EQ(ilex_rd8(kSubStep), 2);
  std::vector<uint8_t> endings;
  FramesUntil(
      [&endings] {
        if (endings.empty() || endings.back() != ilex_rd8(kEndingStep)) endings.push_back(ilex_rd8(kEndingStep));
        return ilex_rd8(kEndingStep) == 0;
      },
      3000);
  EXPECT_EQ(endings, (std::vector<uint8_t>{1, 2, 0}));
  EXPECT_EQ(ilex_rd8(kStage), 0);
  EXPECT_EQ(ilex_rd8(kStageEntry), 0);
  EXPECT_EQ(ilex_rd8(kSubStep), 0);
  // With `stage_entry` 1 and no ending the next loop starts at once.
  ilex_wr8(kStage, 6);
  ilex_wr8(kStageEntry, 1);
  Steps(1, 2, 1, 0);
  ilex_game_mode();
  EXPECT_EQ(ilex_rd8(kStage), 0);
  EXPECT_EQ(ilex_rd8(kSub2Step), 0);
  EXPECT_EQ(ilex_rd8(kEndingStep), 0);
}

TEST_F(IlexGameMode, TheStageAdvanceCapsTheRankAndRaisesTheFurthestStageOnlyInAGameNotCompleted) {
  struct Case {
    uint8_t rank, completed, ending, best;
    uint8_t rank_after, best_after;
  };
  for (const Case c : {Case{60, 0, 0, 1, 63, 3}, Case{62, 0, 0, 1, 63, 3}, Case{10, 1, 0, 1, 14, 1},
                       Case{10, 1, 1, 1, 14, 3}, Case{10, 0, 0, 5, 14, 5}}) {
    SCOPED_TRACE(testing::Message() << int(c.rank) << " " << int(c.completed) << int(c.ending) << int(c.best));
    ilex_wr8(kStage, 2);
    ilex_wr8(kRankBase, c.rank);
    ilex_wr8(kEndingStep, c.ending);
    Settings().game_completed = c.completed;
    Settings().best_stage = c.best;
    Steps(1, 2, 6, 4);
    ilex_wr8(0x0520, 1);  // the clear walk's last frame
    ilex_clear_walk(0x0510);
    EXPECT_EQ(ilex_rd8(kStage), 3);
    EXPECT_EQ(ilex_rd8(kRankBase), c.rank_after);
    EXPECT_EQ(Settings().best_stage, c.best_after);
    EXPECT_EQ(ilex_rd8(kSubStep), 0);
  }
}

TEST_F(IlexGameMode, TheGateDrawsItsTwoFrames50FramesApartThenTheClearTextFollows) {
  ilex_wr8(kStage, 1);
  Steps(1, 2, 5, 2);
  ilex_clear_exit_actor();
  EXPECT_EQ(ilex_rd8(kSub3Step), 3);
  const uint32_t cell = ilex_rd16(ilexrom::kGateCells + 2) - 4;
  ilex_fill(cell, 4, 0xEE);
  ilex_gate_animation();  // frame 0: nothing yet
  EXPECT_EQ(ilex_rd8(cell), 0xEE);
  ilex_wr8(kGateFrame, 1);
  std::vector<int> drawn;
  for (int f = 0; f < 200 && ilex_rd8(kSub3Step) == 3; ++f) {
    const uint8_t before = ilex_rd8(kGateFrame);
    ilex_clear_exit_actor();
    if (ilex_rd8(kGateFrame) != before) drawn.push_back(f);
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 50}));
  EXPECT_EQ(ilex_rd8(kSub3Step), 4);
  const uint32_t frame2 = ilex_rd16(ilexrom::kGateFrames + 4);
  for (uint32_t r = 0; r < 3; ++r)
    for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(ilex_rd8(cell + 32 * r + c), ilex_rd8(frame2 + 1 + 4 * r + c));
  // Then 40 frames to the clear text: stage 1's, at 0x2292, and its bonus.
  int wait = 0;
  while (ilex_rd8(kSub3Step) == 4 && wait < 100) ilex_clear_exit_actor(), ++wait;
  EXPECT_EQ(wait, 40);
  EXPECT_EQ(ilex_rd8(0x2292), ilex_rd8(ilexrom::kClearTexts + 10));
  EXPECT_EQ(ilex_rd8(0x2292 + 64), ilex_rd8(ilexrom::kClearTexts + 15));
  EXPECT_GE(Find(ilex_rd16(ilexrom::kBonusRequests + 2)), 0);
}

TEST_F(IlexGameMode, Stage2sClearTextComesFrom0x756E) {
  ilex_wr8(kStage, 2);
  for (uint32_t i = 0; i < 10; ++i) ilex_wr8(0x756E + i, uint8_t('A' + i));
  ilex_wr8(0x00E3, 5);
  ilex_clear_text(0x2292);
  const char want[] = "ABCDE";
  for (uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ilex_rd8(0x2292 + i), want[i]);
    EXPECT_EQ(ilex_rd8(0x2292 + 64 + i), 'F' + i);
    EXPECT_EQ(ilex_rd8(0x2292 + 0x400 + i), 0);
  }
}

TEST_F(IlexGameMode, TheMapScreenPlacesTheMarkerAfterTheScrollOnLateStagesAndPutsTheScrollBack) {
  for (const uint8_t stage : {1, 5}) {
    SCOPED_TRACE(int(stage));
    ilex_wr8(kStage, stage);
    ilex_wr8(kMapRecord + 3, 0);
    ilex_wr8(kMapDone, 0);
    const uint8_t saved[4] = {1, 0x23, 0, 0x45};
    for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kScrollRegs + i, saved[i]);
    ilex_wr8(kServiceBusy, 0);
    ilex_map_screen(kMapHandle);
    ilex_map_screen(kMapHandle);
    EXPECT_EQ(ilex_rd16(kScrollRegs), 0);
    EXPECT_EQ(ilex_rd8(kMarker), stage > 3 ? 0x30 : 0x5B);
    int frames = 0;
    bool placed_in_scroll = false, placed_after = false;
    while (ilex_rd8(kMapDone) == 0 && frames < 600) {
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
      const uint8_t state = ilex_rd8(kMapRecord + 3);
      if (ilex_rd8(kMarker) == 0x5B) (state <= 3 ? placed_in_scroll : placed_after) = true;
      ilex_map_screen(kMapHandle);
      ++frames;
    }
    EXPECT_EQ(placed_in_scroll, stage <= 3);
    EXPECT_TRUE(placed_after);
    EXPECT_LT(frames, 300);  // within the ready steps' frames
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(ilex_rd8(kScrollRegs + i), saved[i]) << i;
    EXPECT_EQ(ilex_port.blank_frames, 60);
  }
}

// A map picture stream without its ends writes only the background layer.
// The game's start and the opening's queue clears of their own ahead of the
// ready steps':
// the map, once drawn, stays on the layer while the requests are served one
// a pass.
TEST_F(IlexGameMode, TheOpeningsMapStaysDrawnWhileTheQueuedRequestsAreServed) {
  ilex_wr8(kStage, 0);
  ilex_wr8(kStageEntry, 0);
  ilex_wr8(kServiceBusy, 0);
  Steps(0, 0, 0, 0);
  int drawn_at = -1, kept = 0;
  for (int pass = 0; pass < 200; ++pass) {
    ilex_serve_service_request();
    ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    ilex_game_mode();
    const bool drawn = ilex_rd8(kMapStart) != 0;
    if (drawn && drawn_at < 0) drawn_at = pass;
    if (drawn_at >= 0 && pass < drawn_at + 60) kept += drawn;
  }
  ASSERT_GE(drawn_at, 0);
  EXPECT_EQ(kept, 60);
}

TEST_F(IlexGameMode, AMapPictureWithoutItsEndsStopsAtTheLayersEnd) {
  for (uint32_t a = ilexrom::kMapPicture; a < 0xFFFF; a += 2) ilex_wr16(a, 0x1203);
  ilex_fill(0x2000, 0x800, 0x77);
  ilex_fill(0x3000, 0x100, 0x77);
  ilex_wr8(kStage, 1);
  ilex_wr8(kMapRecord + 3, 1);
  ilex_map_screen(kMapHandle);
  EXPECT_EQ(ilex_rd8(0x284D), 0x12);
  for (uint32_t a = 0x2000; a < 0x2800; ++a) ASSERT_EQ(ilex_rd8(a), 0x77) << std::hex << a;
  for (uint32_t a = 0x3000; a < 0x3100; ++a) ASSERT_EQ(ilex_rd8(a), 0x77) << std::hex << a;
}

TEST_F(IlexGameMode, TheLeavesDoNothingPastTheirLastStep) {
  struct Case {
    const char* name;
    uint8_t mode, sub, sub2, sub3;
    void (*leaf)();
  };
  const Case cases[] = {
      {"clear walk", 1, 2, 9, 1, [] { ilex_clear_walk(0x0510); }},
      {"exit key and gate", 1, 2, 1, 9, ilex_clear_exit_actor},
      {"continue screen", 4, 9, 9, 0, ilex_continue_screen},
      {"continue screen's start", 4, 0, 9, 0, ilex_continue_screen},
      {"stage entry", 1, 0, 9, 0, ilex_stage_entry},
      {"play", 1, 9, 0, 0, ilex_game_mode},
      {"game mode", 9, 0, 0, 0, ilex_game_mode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilex_wr8(kStage, 1);
    ilex_wr8(kStageEntry, 1);
    Steps(c.mode, c.sub, c.sub2, c.sub3);
    const std::vector<uint8_t> before(ilex_ram.image, ilex_ram.image + 0x4000);
    c.leaf();
    EXPECT_EQ(std::memcmp(before.data(), ilex_ram.image, 0x4000), 0);
  }
}

// A checkpoint resume pending at the first stage entry restores the game
// and skips the opening for the ready steps.
TEST_F(IlexGameMode, ACheckpointPendingAtTheFirstEntryRestoresTheGameAndSkipsTheOpening) {
  CSystemData* sd = CSystemData::Acquire();
  CSaveController* sc = CSaveController::Acquire();
  CIlexCheckpointState state;
  state.InitBuffer();
  ilex_wr8(kStage, 3);
  ilex_wr8(kLives, 2);
  ilex_wr8(kWeaponNow, 1);
  ASSERT_EQ(state.Capture(), 96);
  sc->state_object = &state;
  sc->resume_pending = 1;
  ilex_wr8(kStage, 0);
  ilex_wr8(kStageEntry, 0);
  ilex_port.resume_phase = 0;
  Steps(1, 0, 0, 0);
  ilex_game_mode();
  EXPECT_EQ(ilex_rd8(kStage), 3);
  EXPECT_EQ(ilex_rd8(kLives), 2);
  EXPECT_EQ(ilex_rd8(kStageEntry), 1);
  EXPECT_EQ(ilex_port.resume_phase, 1);
  ilex_game_mode();  // the entry word of stage 3: the ready steps' music
  EXPECT_EQ(ilex_rd8(kSub2Step), 1);
  EXPECT_EQ(ilex_rd16(kSubTimer), 300);  // the ready's frames, not the opening
  EXPECT_EQ(ilex_rd8(kSubStep), 0);
  sc->state_object = nullptr;
  CSaveController::Release();
  CSystemData::Release();
  (void)sd;
}

// Our stages from the second on: two map events a stage, placed on its
// map (the castle's second not, past its four screens), start generators (on flat ground two ordinary walkers', one once
// only; in the climbs the wave fliers' higher list, again and again), and
// stages 1 and 2 hold the moving blocks.
TEST_F(IlexGameMode, OurLaterStagesStartGeneratorsAndHoldPlatformsAndAMovingWall) {
  SelectRomBank(2);
  for (uint32_t stage = 1; stage < ilexrom::kStages; ++stage) {
    SCOPED_TRACE(stage);
    const bool climb = stage == 4 || stage == 5;
    bool once = false;
    for (uint32_t k = 1; k <= 2; ++k) {
      const uint32_t id = 1 + 30 * stage + k;
      int placed = 0;
      for (uint32_t position = 0; position < 0x200; ++position) placed += ilex_rd8(ilexrom::kMapEvents + 4 * position + 3) == id;
      EXPECT_EQ(placed, stage == 6 && k == 2 ? 0 : 1) << id;  // the castle has four screens
      const uint32_t list = ilex_rd16(ilexrom::kEventTable + 2 * id);
      ASSERT_EQ(ilex_rd8(list), climb ? 1 : 2);
      for (uint32_t e = 0; e < ilex_rd8(list); ++e) {
        const uint8_t generator = ilex_rd8(list + 1 + 2 * e) >> 4, flags = ilex_rd8(list + 2 + 2 * e) >> 4;
        EXPECT_TRUE(generator >= 1 && generator <= 5) << "an ordinary type, no guardian";
        if (climb) {
          EXPECT_EQ(generator, 3);
          EXPECT_EQ(ilex_rd8(list + 2 + 2 * e) & 15, 1);  // list 1
          EXPECT_EQ(flags, 0);
        }
        once = once || flags == 2;
      }
    }
    EXPECT_EQ(once, !climb);
  }
  for (uint32_t stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE(stage);
    const uint32_t blocks = ilex_rd16(ilexrom::kStageLists + 4 * stage + 2);
    uint32_t types = 0;
    for (uint32_t b = 0; b < ilex_rd8(blocks); ++b) types |= 1u << ilex_rd8(blocks + 1 + 6 * b);
    EXPECT_EQ(types & 0x2C, 0x2Cu);  // types 2, 3 and 5
  }
}

}  // namespace
