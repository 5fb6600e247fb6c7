// The banner events (code by event, the side by the stage and the shot's
// mark, the banner's priority) and the shot runner (each slot once a call,
// in order, whatever its routine does to the shot pool).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

std::string faults;

struct Banners : ::testing::Test {
  PlayerWork saved[2] = {player_works[0], player_works[1]};
  GameState saved_game = game_state;
  StageState saved_stage = stage_state;
  DiagnosticSink sink = GetDiagnosticSink();
  PlayerWork& a = player_works[0];
  Banners() {
    game_state = GameState{};
    stage_state = StageState{};
    player_works[0] = PlayerWork{}, player_works[1] = PlayerWork{};
    player_works[0].side = 0, player_works[1].side = 1;
    hud_banner_reset();
    shot_banner_flag = 0;
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
  }
  ~Banners() override {
    SetDiagnosticSink(sink);
    player_works[0] = saved[0], player_works[1] = saved[1];
    game_state = saved_game, stage_state = saved_stage;
    hud_banner_reset();
    shot_banner_flag = 0;
  }
};

TEST_F(Banners, TheCodeOfEachEvent) {
  const struct {
    int32_t event;
    uint8_t routine0, routine1, special, strength;
    int32_t code;
  } cases[] = {
      {253, 1, 0, 0, 0, 9}, {254, 1, 0, 0, 0, 8}, {255, 1, 0, 0, 0, 7}, {-1, 1, 0, 0, 0, 7}, {3, 1, 0, 0, 0, 6},
      {4, 1, 0, 0, 2, 6},   {7, 1, 0, 0, 0, 4},   {10, 1, 0, 0, 0, 3},  {12, 1, 0, 0, 0, 5}, {13, 1, 0, 0, 0, 5},
      {17, 1, 0, 0, 0, 5},  {1, 1, 6, 0, 1, 3},   {1, 2, 6, 0, 1, 1},   {0, 1, 0, 1, 2, 3},  {0, 1, 0, 0, 0, 0},
      {5, 1, 0, 0, 1, 1},   {2, 1, 0, 0, 2, 2},
  };
  for (const auto& c : cases) {
    a.work.routine0 = c.routine0, a.work.routine1 = c.routine1;
    a.special_move = c.special, a.attack_strength = c.strength;
    EXPECT_EQ(hud_banner_code(&a.work, c.event), c.code) << c.event;
  }
  // A strength past 2 shows code 2, reported once.
  a.work.routine1 = 0, a.special_move = 0, a.attack_strength = 3;
  EXPECT_EQ(hud_banner_code(&a.work, 0), 2);
  a.attack_strength = 7;
  EXPECT_EQ(hud_banner_code(&a.work, 0), 2);
  EXPECT_NE(faults.find("side 0: attack strength 3 has no banner"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("strength 7"), std::string::npos);
}

TEST_F(Banners, TheSideByTheStageAndTheShotsMark) {
  a.attack_strength = 1;
  // Outside a bonus stage: the opponent's side, a shot's banner marked.
  shot_banner_flag = 1;
  hud_banner_event(&a.work, 255, 0);
  EXPECT_EQ(hud_banners[1].code, 135);
  EXPECT_EQ(shot_banner_flag, 0);
  EXPECT_EQ(hud_banners[0].code, -1);
  // A one-human bonus stage shows no shot's banner, and others on the
  // opposite side.
  hud_banner_reset();
  stage_state.bonus_stage = 1;
  game_state.sides_playing = 1;
  shot_banner_flag = 1;
  hud_banner_event(&a.work, 255, 0);
  EXPECT_EQ(hud_banners[0].code, -1);
  EXPECT_EQ(hud_banners[1].code, -1);
  shot_banner_flag = 0;
  hud_banner_event(&a.work, 255, 0);
  EXPECT_EQ(hud_banners[1].code, 7);
  // Two humans: the flag chooses the work's own side.
  hud_banner_reset();
  game_state.sides_playing = 3;
  hud_banner_event(&a.work, 7, 1);
  EXPECT_EQ(hud_banners[0].code, 4);
  hud_banner_event(&a.work, 7, 0);
  EXPECT_EQ(hud_banners[1].code, 4);
}

TEST_F(Banners, AShownBannerGivesWayOnlyToEqualOrHigherPriority) {
  hud_banner_show(0, 5, 0);
  hud_banner_show(0, 3, 0);
  EXPECT_EQ(hud_banners[0].code, 5);
  hud_banner_show(0, 128 + 5, 0);  // a shot's of the same priority
  EXPECT_EQ(hud_banners[0].code, 133);
  hud_banner_clear(133);
  EXPECT_EQ(hud_banners[0].code, -1);
  // It shows for its time.
  hud_banner_show(1, 2, 0);
  for (int i = 0; i < kBannerFrames - 1; ++i) hud_banners_draw();
  EXPECT_EQ(hud_banners[1].code, 2);
  hud_banners_draw();
  EXPECT_EQ(hud_banners[1].code, -1);
}

// ---- The shot runner ----

std::vector<int> ran;

void Record() { ran.push_back(shot_index); }
// Takes a shot work every time it runs.
void Greedy() {
  ran.push_back(shot_index);
  if (WorkRecord* w = shot_alloc()) w->active = 1;
}
// Gives its own work back.
void Freeing() {
  ran.push_back(shot_index);
  shot_free(cur_shot());
}

struct Shots : ::testing::Test {
  pf::Ptr32<const void> saved[kShotRoutines];
  Shots() {
    for (int i = 0; i < kShotRoutines; ++i) saved[i] = Scratch().shot_routines[i];
    obj_pools_init();
    ran.clear();
  }
  ~Shots() override {
    for (int i = 0; i < kShotRoutines; ++i) Scratch().shot_routines[i] = saved[i];
    obj_pools_init();
  }
  static void Active(int slot, uint8_t routine) {
    shot_works[slot].active = 1;
    shot_works[slot].routine_no = routine;
  }
};

TEST_F(Shots, EverySlotRunsOnceAFrameInOrderWhateverItsRoutineDoesToThePool) {
  shot_routine_set(0, Record);
  shot_routine_set(1, Greedy);
  shot_routine_set(2, Freeing);
  Active(1, 2);
  Active(2, 0);
  Active(4, 1);
  Active(6, 0);
  shot_run_all();
  // The loop ends, the freeing slot's next one runs, and the shot the
  // greedy routine took (slot 7, the pool's last) runs in its own turn.
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 6, 7}));
  EXPECT_EQ(shot_works[1].active, 0);
}

TEST_F(Shots, TheOwnersVersionGoesIntoTheShotAndAnEmptyEntryRunsNothing) {
  PlayerWork& owner = player_works[1];
  const int8_t version = owner.work.version;
  owner.work.version = kVersionAspen;
  shot_routine_set(0, Record);
  Active(3, 0);
  shot_works[3].owner = &owner.work;
  Active(5, 9);
  Scratch().shot_routines[9] = pf::Ptr32<const void>();
  shot_run_all();
  EXPECT_EQ(ran, std::vector<int>{3});
  EXPECT_EQ(shot_works[3].version, kVersionAspen);
  owner.work.version = version;
}

}  // namespace
