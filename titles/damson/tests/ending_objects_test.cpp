// The ending objects, each a work of ours run a frame at a time as the
// message screen's pass runs them: the flyers' entry and hops, the waiting
// flyer that shows only after its owner's signal, the turning work's facing
// and the waiting flyer's palette by the module record, the descending figure
// without a companion, the background bounce, the kinds outside their
// tables; and the final screen's roller and figures.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <iterator>
#include <vector>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/ending_objects.h"
#include "titles/damson/demo/final_screen.h"
#include "platform/byte_order.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

using damsontest::ListedEffects;
using damsontest::MakeEffect;

class DamsonEndingObjects : public ::testing::Test {
 protected:
  DamsonEndingObjects() {
    obj_pools_init();
    stage_work_clear();
    game_state = GameState{};
    stage_state = StageState{};
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
  }
  // One frame of the pass; the works it listed for drawing.
  static int Frame() {
    draw_lists_clear();
    eff_run_selected_routines();
    return ListedEffects();
  }
};

// The winner's place decides the side a flyer enters from: near the
// screen's left, from the right facing left.
TEST_F(DamsonEndingObjects, AFlyerEntersFromTheRightFacingLeftWhenTheWinnerStandsNearTheLeft) {
  struct Case {
    int16_t camera, winner;
    uint8_t kind;
    int16_t x;
    uint8_t facing;
  };
  const Case cases[] = {
      {0, 100, 10, 416, 0},  {0, 192, 10, 416, 0}, {0, 193, 10, -32, 1},
      {100, 250, 9, 516, 0}, {100, 400, 9, 68, 1},
  };
  for (const Case& c : cases) {
    obj_pools_init();
    bg_layers[0].scroll_x = c.camera;
    player_works[0].work.set_x_int(c.winner);
    WorkRecord* w = MakeEffect(37, c.kind);
    Frame();
    EXPECT_EQ(w->x_int(), c.x) << c.winner;
    EXPECT_EQ(w->facing, c.facing) << c.winner;
    EXPECT_EQ(w->vx, c.facing ? 768 : -768) << c.winner;
  }
}

// Far from the winner a flyer hops on; every new hop starts at full speed.
TEST_F(DamsonEndingObjects, AFlyerThatNeverGetsNearKeepsHoppingAndEachHopRestoresItsSpeed) {
  player_works[0].work.set_x_int(2000);
  WorkRecord* w = MakeEffect(37, 10);
  std::vector<int> hop_starts;
  int16_t prev_vy = 0;
  for (int f = 0; f < 200; ++f) {
    Frame();
    // A new hop: the fall turns into a rise, the speed back at 3 pixels a
    // frame less one frame's slowing.
    if (f > 0 && w->vy > prev_vy) {
      hop_starts.push_back(f);
      EXPECT_EQ(w->vx, 768 - 37) << f;
    }
    prev_vy = w->vy;
  }
  ASSERT_GE(hop_starts.size(), 4u);
  EXPECT_EQ(w->routine1, 0);  // never landed
  for (size_t i = 1; i < hop_starts.size(); ++i) EXPECT_GT(hop_starts[i] - hop_starts[i - 1], 15);
}

// Kind 12 is not drawn until its owner's arrival signal and 60 frames more.
TEST_F(DamsonEndingObjects, TheWaitingFlyerIsDrawnOnlyAfterItsOwnersSignalAnd60Frames) {
  WorkRecord* w = MakeEffect(37, 12);
  w->owner = &player_works[1].work;
  for (int f = 0; f < 100; ++f) ASSERT_EQ(Frame(), 0) << f;
  player_works[1].arrival_signal = 1;
  int first_drawn = -1;
  for (int f = 0; f < 100 && first_drawn < 0; ++f) {
    if (Frame() > 0) first_drawn = f;
  }
  EXPECT_EQ(first_drawn, 59);
  // Kind 11 sets the signal when it enters, 360 frames after its set-up.
  obj_pools_init();
  player_works[1].arrival_signal = 0;
  WorkRecord* e = MakeEffect(37, 11);
  e->owner = &player_works[1].work;
  int signalled = -1;
  for (int f = 0; f < 400 && signalled < 0; ++f) {
    Frame();
    if (player_works[1].arrival_signal != 0) signalled = f;
  }
  EXPECT_EQ(signalled, 360);
}

// The module record's two values of these works: the turning work (kind
// 8) starts facing 0 in DAMSON's (and turns after 64 frames), keeps the
// facing its creator gave it in ASPEN's; the waiting flyer (kind 12) takes
// its colours into palette 14 in DAMSON's, 9 in ASPEN's.
TEST_F(DamsonEndingObjects, TheTurningWorksFacingAndTheWaitingFlyersPaletteFollowTheRecord) {
  struct Case {
    const DamsonModuleRecord* record;
    uint8_t start_facing;
    int palette, other;
  };
  for (const Case& c : {Case{&kModuleRecord, 0, 14, 9}, Case{&kAspenRecord, 1, 9, 14}}) {
    module_record_for_tests = c.record;
    obj_pools_init();
    WorkRecord* t = MakeEffect(37, 8);
    t->facing = 1;  // as its creator left it
    Frame();
    EXPECT_EQ(t->facing, c.start_facing);
    EXPECT_EQ(t->layer, 4);
    for (int f = 0; f < 63; ++f) Frame();
    EXPECT_EQ(t->facing, c.start_facing) << "63 frames";
    Frame();
    EXPECT_EQ(t->facing, c.start_facing ^ 1) << "64 frames";

    std::fill(std::begin(palettes.source.colours), std::end(palettes.source.colours), uint16_t(0));
    WorkRecord* w = MakeEffect(37, 12);
    w->owner = &player_works[1].work;
    Frame();
    EXPECT_NE(palettes.source.colours[16 * c.palette], 0) << c.palette;
    EXPECT_EQ(palettes.source.colours[16 * c.other], 0) << c.other;
  }
  module_record_for_tests = nullptr;
}

// The ending works' colours: DAMSON's waiting flyer (kind 11) and
// descending work (15) put theirs into palette 15 and 14, and those and the
// picture beside the winner (13) commit the working palettes; ASPEN's leave
// them alone. The entering flyer (9) puts its own in both, and draws with
// palette 30 over them in ASPEN's.
TEST_F(DamsonEndingObjects, TheEndingWorksColoursFollowTheRecord) {
  struct Case {
    const DamsonModuleRecord* record;
    uint8_t kind;
    int palette;  // the palette its colours go into (-1: none)
    bool commits;
    int16_t draws_with;  // -1: no override
  };
  const Case cases[] = {
      {&kModuleRecord, 9, 15, true, -1}, {&kAspenRecord, 9, 15, true, 30},   {&kModuleRecord, 11, 15, true, -1},
      {&kAspenRecord, 11, -1, false, -1}, {&kModuleRecord, 13, -1, true, -1}, {&kAspenRecord, 13, -1, false, -1},
      {&kModuleRecord, 15, 14, true, -1}, {&kAspenRecord, 15, -1, false, -1},
  };
  for (const Case& c : cases) {
    module_record_for_tests = c.record;
    obj_pools_init();
    std::fill(std::begin(palettes.source.colours), std::end(palettes.source.colours), uint16_t(0));
    std::fill(std::begin(palettes.output.colours), std::end(palettes.output.colours), uint16_t(0));
    palettes.source.colours[5] = 0x1234;  // a colour to be committed
    WorkRecord* w = MakeEffect(37, c.kind);
    Frame();
    const std::string what = std::string(c.record->module_name) + " kind " + std::to_string(c.kind);
    for (const int p : {14, 15}) {
      EXPECT_EQ(palettes.source.colours[16 * p + 1] != 0, p == c.palette) << what << " palette " << p;
    }
    EXPECT_EQ(palettes.output.colours[5] == 0x1234, c.commits) << what;
    EXPECT_EQ(w->palette_override != 0, c.draws_with >= 0) << what;
    if (c.draws_with >= 0) {
      EXPECT_EQ(w->palette, c.draws_with) << what;
    }
  }
  module_record_for_tests = nullptr;
}

// With the pool full the figure comes down alone, bobs and lives on.
TEST_F(DamsonEndingObjects, WithThePoolFullTheDescendingFigureComesDownAlone) {
  WorkRecord* w = MakeEffect(37, 15);
  w->set_y_int(200);
  while (WorkRecord* other = eff_alloc()) {
    *other = WorkRecord{};
    other->active = 1;
    other->routine_no = 1;
  }
  for (int f = 0; f < 120; ++f) Frame();
  EXPECT_EQ(w->owner.get(), nullptr);
  EXPECT_EQ(w->routine1, 1);
  EXPECT_LE(w->y_int(), 114);
  EXPECT_EQ(w->active, 1);
}

// With a companion: six bobs, then it drops, bounces and lands at 36.
TEST_F(DamsonEndingObjects, TheCompanionIsReleasedAfterSixBobsAndLandsAt36) {
  WorkRecord* w = MakeEffect(37, 15);
  w->set_y_int(120);
  Frame();
  WorkRecord* c = w->owner.get();
  ASSERT_NE(c, nullptr);
  int released = -1;
  for (int f = 0; f < 400; ++f) {
    Frame();
    if (released < 0 && ending_word(c) != 0) released = f;
  }
  EXPECT_GT(released, 60);
  EXPECT_EQ(c->routine1, 3);
  EXPECT_EQ(c->y_int(), 36);
  EXPECT_EQ(ending_word2(c), 1);
}

// Layer 2 dips by -0.625 a frame, springs back past its start, rests 30
// frames and dips again.
TEST_F(DamsonEndingObjects, TheBackgroundBounceDipsReturnsToItsBaseAndRests30Frames) {
  bg_layers[2].scroll_y = 10;
  WorkRecord* w = MakeEffect(36, 0);
  std::vector<int16_t> ys;
  int rest_from = -1, rest_to = -1;
  for (int f = 0; f < 200; ++f) {
    Frame();
    ys.push_back(bg_layers[2].scroll_y);
    if (w->routine1 == 1 && rest_from < 0) rest_from = f;
    if (rest_from >= 0 && w->routine1 == 0 && rest_to < 0) rest_to = f;
  }
  EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 6);
  ASSERT_GT(rest_from, 0);
  EXPECT_EQ(ys[size_t(rest_from)], 10);
  EXPECT_EQ(rest_to - rest_from, 30);
  EXPECT_EQ(ListedEffects(), 0);  // it draws nothing
}

TEST_F(DamsonEndingObjects, AKindOrStateOutsideItsTableFreesTheWork) {
  struct Case {
    uint8_t routine, kind, state;
  };
  const Case cases[] = {{36, 13, 0}, {36, 200, 0}, {37, 17, 0}, {45, 0, 4}, {115, 0, 9}, {78, 0, 5}};
  for (const Case& c : cases) {
    obj_pools_init();
    WorkRecord* w = MakeEffect(c.routine, c.kind);
    w->routine0 = c.state;
    Frame();
    EXPECT_EQ(w->active, 0) << int(c.routine) << "/" << int(c.kind);
  }
}

// ---- The final screen's roller ------------------------------------------------------------------

std::vector<std::vector<uint8_t>> Records(int n) {
  std::vector<std::vector<uint8_t>> r(size_t(n), std::vector<uint8_t>{100, 24, 0, 'A', 0xFF});
  return r;
}

// At most 17 lines are spawned, 36 apart from y 48 down; a line that finds
// no work is not counted, and when none found one the screen goes on.
TEST_F(DamsonEndingObjects, TheRollerSpawnsAtMost17LinesAndCountsOnlyTheLinesThatGotAWork) {
  struct Case {
    int records;
    int free_works;  // -1: all
    int spawned;
    int8_t signal;
  };
  const Case cases[] = {{20, -1, 17, 0}, {5, -1, 5, 0}, {0, -1, 0, 1}, {20, 3, 3, 0}, {4, 0, 0, 1}};
  for (const Case& c : cases) {
    obj_pools_init();
    stage_state.effects_signal = 0;
    auto recs = Records(c.records);
    std::vector<const uint8_t*> list;
    for (auto& r : recs) list.push_back(r.data());
    list.push_back(nullptr);
    final_lines_override(list.data());
    WorkRecord* roller = MakeEffect(78, 0);
    if (c.free_works >= 0) {
      while (effect_slots.free_count > c.free_works) {
        WorkRecord* o = eff_alloc();
        *o = WorkRecord{};
        o->active = 1;
        o->routine_no = 1;
      }
    }
    Frame();  // its set-up
    Frame();  // the lines spawned (the roller itself still holds its work)
    int lines = 0, lowest = 48;
    for (const WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == 116) {
        ++lines;
        lowest = std::min<int>(lowest, w.y_int());
      }
    }
    EXPECT_EQ(lines, c.spawned) << c.records << " " << c.free_works;
    EXPECT_EQ(text_lines_running, c.spawned) << c.records;
    EXPECT_EQ(stage_state.effects_signal, c.signal) << c.records << " " << c.free_works;
    if (c.spawned == 17) {
      EXPECT_EQ(lowest, 48 - 16 * 36);
    }
    Frame();
    EXPECT_EQ(roller->active, 0);
  }
  final_lines_override(nullptr);
}

// The three figures take sprite slots (sprite bank 1) whose frames name
// blocks of 2 x 3 tiles of the picture block on the 16-pixel layer's table
// entry 1, no tile shared between figures; each raises its arms when its
// frame runs out (the upper tiles change, the legs stay) and lowers them
// after the next.
TEST_F(DamsonEndingObjects, TheFiguresTakeSpriteSlotsOfThePictureBlocksTilesAndRaiseTheirArmsInTurn) {
  obj_sprite_list_clear();
  WorkRecord* figures[3];
  for (uint8_t k = 0; k < 3; ++k) figures[k] = MakeEffect(75, k);
  EXPECT_EQ(Frame(), 0) << "drawn as tiles, not listed";
  // A figure's block's tiles, column by column.
  const auto tiles = [](const WorkRecord* w) {
    std::vector<int> t;
    const uint8_t* block = w->sprite_data.get();
    EXPECT_NE(block, nullptr);
    if (block == nullptr) return t;
    EXPECT_EQ(block[0], 2);
    EXPECT_EQ(block[1], 3);
    const uint8_t* e = pf::Ptr32<const uint8_t>::FromRaw(pf::Le32(block + 4)).get();
    for (int i = 0; i < 6; ++i, e += 4) {
      EXPECT_EQ(e[2], 0) << "palette";
      EXPECT_EQ(e[3], 1) << "table entry";
      t.push_back(e[0] | e[1] << 8);
    }
    return t;
  };
  std::vector<int> seen;
  std::vector<int> first[3];
  for (int k = 0; k < 3; ++k) {
    const WorkRecord* w = figures[k];
    EXPECT_EQ(w->sprite_bank, 1);
    EXPECT_EQ(std::count_if(std::begin(sprite_slots), std::end(sprite_slots),
                            [&](const SpriteSlot& s) { return s.in_use != 0 && s.work.get() == w; }),
              1);
    first[k] = tiles(w);
    for (int t : first[k]) {
      EXPECT_LT(t, 32) << "inside the picture block";
      EXPECT_EQ(std::count(seen.begin(), seen.end(), t), 0) << t;
      seen.push_back(t);
    }
  }
  for (int k = 0; k < 3; ++k) {
    WorkRecord* w = figures[k];
    const int timer = w->frame_timer;
    for (int i = 0; i < timer; ++i) Frame();
    const std::vector<int> raised = tiles(w);
    ASSERT_EQ(raised.size(), 6u);
    for (int j : {0, 1, 3, 4}) EXPECT_NE(raised[size_t(j)], first[k][size_t(j)]) << k << " tile " << j;
    for (int j : {2, 5}) EXPECT_EQ(raised[size_t(j)], first[k][size_t(j)]) << k << " the legs";
    const int again = w->frame_timer;
    for (int i = 0; i < again; ++i) Frame();
    EXPECT_EQ(tiles(w), first[k]) << k;
  }
}

}  // namespace
