// The fighters' shot shape (fly, finish, release; the cancel spark) and
// character 11's overlay effects (the overlay drawn by its owner's frame,
// the dropped piece's bounce and life).
#include <gtest/gtest.h>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/fighters/overlay.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

// The shots' animation table: group 0, every sequence a looping frame.
struct ShotAnimations {
  FighterFrame frames[2] = {{4, int16_t(0x8000), 77, 0, {}}, {}};
  pf::Ptr32<const FighterFrame> sequences[3] = {&frames[0], &frames[0], &frames[0]};
  // The object points into itself, groups to sequences and sequences to frames, so a copy would
  // still lead to the first object's members. The fixture hands out the one global instance, which
  // outlives each test.
  pf::Ptr32<const pf::Ptr32<const FighterFrame>> groups[1] = {sequences};
};
ShotAnimations shot_animations;
// Speeds count 256ths of a pixel: 0x300 / 256 = 3 pixels a frame, so the first test sees x go from
// 100 to 103 in one flight.
const int16_t kSteps[4] = {0x300, 0, -0x300, 0};

// Flights are counted by the shot's index in shot_works, so a test can tell which shot flew; that
// index must stay below 8.
int starts = 0, flights[8] = {};
void TestStart() {
  WorkRecord* w = cur_shot();
  ++starts;
  // Moves the shot on to its flight for the next frame; without it the start would run again each
  // frame.
  ++w->routine0;
  w->visible = 1;
  w->layer = 0;
  // Facing +x (1) gives index 0, the table's positive step; facing -x (0) gives 1.
  w->sub_index = w->facing ^ 1;
  w->vitality = kShotLife;
  w->offset_table = kSteps;
  fgt_shot_anim_set(w->kind);
}
void TestFly() {
  ++flights[cur_shot() - shot_works];
  fgt_shot_fly(kShotSpark);
}
constexpr ShotForm kTestForm = {TestStart, TestFly};
// A callback word holds a plain function without arguments, so this wrapper supplies the form.
void TestShot() { fgt_shot_dispatch(kTestForm); }

struct FighterShots : ::testing::Test {
  // These members are initialised before the constructor's body runs, so they hold the values from
  // before Reset changes them.
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  uint32_t kept_versions[2] = {version_selection[0], version_selection[1]};
  int16_t kept_scroll = bg_layers[0].scroll_x;
  FighterShots() {
    Reset();
    fgt_shot_word_set(kShotC0, TestShot);
  }
  // Fresh pools (which clear the fighters' fight fields), both sides placed.
  static void Reset() {
    obj_pools_init();
    starts = 0;
    for (int& f : flights) f = 0;
    // The out-of-view test places its shot at x 513 and counts on the view standing at scroll 0.
    bg_layers[0].scroll_x = 0;
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p.side = uint8_t(side);
      p.work.active = 1;
      p.work.facing = uint8_t(side == 0);
      p.work.set_x_int(side == 0 ? 100 : 280);
      p.work.set_y_int(40);
      side_routine_slots()[side].slots[kSlotEffectAnimations] = shot_animations.groups;
    }
  }
  ~FighterShots() override {
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    version_selection[0] = kept_versions[0], version_selection[1] = kept_versions[1];
    bg_layers[0].scroll_x = kept_scroll;
    obj_pools_init();
    set_cur_work(nullptr);
    set_cur_effect(nullptr);
  }
  static WorkRecord* Fire(int side) {
    PlayerWork& p = player_works[side];
    set_cur_work(&p.work);
    return fgt_shot_fire(p, kShotC0);
  }
  static int SparksOfType(uint8_t type) {
    int n = 0;
    for (const WorkRecord& e : effect_slots.works) n += e.active != 0 && e.routine_no == kShotSparkRoutine && e.kind == type;
    return n;
  }
};

// The second pass fills the effect pool first: the spark then has no work to use, yet the shot
// must still free its owner and be released on the same frames.
TEST_F(FighterShots, ACancelledShotSparksWhenItCanAndIsReleasedTheNextFrame) {
  for (const bool pool_full : {false, true}) {
    Reset();
    // With pool_full false the condition fails at once and the pool stays empty.
    for (int i = 0; i < kEffectWorks && pool_full; ++i) eff_alloc()->active = 1;
    WorkRecord* other = Fire(1);
    WorkRecord* shot = Fire(0);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(player_works[0].shot.get(), shot);
    shot_run_all();  // both start
    shot_run_all();  // both fly
    // The start frame does not move the shot, so two runs give only one step: 100 + 3.
    const int32_t x = shot->x_int();
    EXPECT_EQ(x, 103) << "3 pixels a frame toward +x";
    shot->vitality = kShotCancelled;
    // Stands at 1 here, after one start and one flight; the cancel and release frames must bring
    // it to 2 and then 3.
    const int before = flights[other - shot_works];
    shot_run_all();
    EXPECT_EQ(flights[other - shot_works], before + 1) << "the other shot flies its frame";
    EXPECT_EQ(SparksOfType(kShotSpark), pool_full ? 0 : 1);
    EXPECT_EQ(player_works[0].shot.get(), nullptr) << "the owner may fire again";
    EXPECT_EQ(shot->active, 1) << "released a frame later";
    shot_run_all();
    EXPECT_EQ(shot->active, 0);
    EXPECT_EQ(flights[other - shot_works], before + 2);
    WorkRecord* again = Fire(0);
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(player_works[0].shot.get(), again);
  }
}

// Five runs in all: start, a flight that hides, a flight that ends, finish, release. The owner
// keeps its pointer until finish, and the work stays active until release.
TEST_F(FighterShots, AShotOutOfViewFinishesTheNextFrameAndIsReleasedTheOneAfter) {
  WorkRecord* shot = Fire(0);
  shot_run_all();
  shot->set_x_int(512 + 1);  // past the view's right reach
  shot_run_all();            // the flight hides it
  EXPECT_EQ(shot->visible, 0);
  EXPECT_EQ(shot->routine0, 1);
  shot_run_all();            // the flight ends
  EXPECT_EQ(shot->routine0, 2);
  EXPECT_EQ(player_works[0].shot.get(), shot);
  shot_run_all();            // finish
  EXPECT_EQ(player_works[0].shot.get(), nullptr);
  EXPECT_EQ(shot->active, 1);
  shot_run_all();            // release
  EXPECT_EQ(shot->active, 0);
  EXPECT_EQ(SparksOfType(kShotSpark), 0) << "only a cancel sparks";
  // A shot that hit (life -2) ends the same way.
  shot = Fire(0);
  shot_run_all();
  shot->vitality = -2;
  // One run is enough to reach step 2 here, with no hidden frame before it as there is for a shot
  // out of view.
  shot_run_all();
  EXPECT_EQ(shot->routine0, 2);
  EXPECT_EQ(SparksOfType(kShotSpark), 0);
}

// The callback words are shared: the last init decides both sides' shots.
TEST_F(FighterShots, TheCallbackWordsAreSharedByBothSides) {
  fgt_shot_word_set(kShotC4, TestShot);
  EXPECT_EQ(fgt_shot_word(kShotC4), TestShot);
  fgt_shot_word_set(kShotC4, nullptr);
  EXPECT_EQ(fgt_shot_word(kShotC4), nullptr);
  // kShotKinds is one past the last valid index, so the write must be dropped and the read must
  // give null.
  fgt_shot_word_set(kShotKinds, TestShot);  // past the seven: nothing
  EXPECT_EQ(fgt_shot_word(kShotKinds), nullptr);
  // A blank record that carries only a routine number must not run as a shot: starts ends at 2,
  // one for each Fire.
  shot_works[0] = WorkRecord{};
  shot_works[0].routine_no = kShotC0;
  WorkRecord* a = Fire(0);
  WorkRecord* b = Fire(1);
  shot_run_all();
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(a->routine0, 1);
  EXPECT_EQ(b->routine0, 1);
}

// ---- Character 11's overlay ----

struct Overlay : FighterShots {
  uint8_t frame[24] = {};
  WorkRecord* effect = nullptr;
  // The base constructor has already placed side 0 at (100, 40) facing +x, which the expected
  // positions below are worked from.
  Overlay() {
    PlayerWork& p = player_works[0];
    p.character = 11;
    p.extra_part = 16;
    p.work.frame_ptr = frame;
    effect = eff_alloc();
    *effect = WorkRecord{};
    effect->active = 1;
    effect->draw_kind = kDrawEffect;
    effect->owner = &p.work;
    // The overlay routines take only the data table and work on the current effect, so it must be
    // set before they run.
    set_cur_effect(effect);
  }
  int Drawn() const { return draw_lists.effect_counts[4] + draw_lists.effect_counts[5]; }
};

// Index 0, 255 and the entry count itself draw nothing, nor does a valid index while the overlay
// state is 0.
TEST_F(Overlay, TheOverlayDrawsItsEntryBesideItsOwnerOrNothing) {
  const OverlayData& data = *fgt_overlay_data(kVersionDamson);
  const struct {
    uint8_t index;
    uint8_t overlay_state;
    bool drawn;
  } cases[] = {{0, 16, false}, {255, 16, false}, {uint8_t(data.entries), 16, false}, {1, 0, false}, {1, 16, true}};
  for (const auto& c : cases) {
    draw_lists_clear();
    frame[kFrameOverlay] = c.index;
    player_works[0].extra_part = c.overlay_state;
    // Cleared for each case, so the pattern checked after the loop can only come from the last
    // one, which must stay the case that draws.
    effect->pattern = 0;
    fgt_overlay_run(data);
    EXPECT_EQ(Drawn(), c.drawn ? 1 : 0) << int(c.index) << " " << int(c.overlay_state);
  }
  // Index 1, owner facing +x: pattern 121, 34 pixels to its +x side, 73 up.
  EXPECT_EQ(effect->pattern, 121);
  EXPECT_EQ(effect->x_int(), 100 + 34);
  EXPECT_EQ(effect->y_int(), 40 + 73);
  EXPECT_EQ(effect->palette, 1);
  EXPECT_EQ(effect->layer, 4);
  EXPECT_EQ(effect->palette_override, 1);
  // Facing -x the offset goes the other way; index 10 is (-14, 86, 122).
  player_works[0].work.facing = 0;
  // The state of 16 left by the last case still holds, so this entry is drawn too.
  frame[kFrameOverlay] = 10;
  fgt_overlay_run(data);
  EXPECT_EQ(effect->pattern, 122);
  EXPECT_EQ(effect->x_int(), 100 - 14);
  EXPECT_EQ(effect->y_int(), 40 + 86);
  // An inactive owner: nothing.
  draw_lists_clear();
  player_works[0].work.active = 0;
  fgt_overlay_run(data);
  EXPECT_EQ(Drawn(), 0);
}

// Versions 1 and 2 draw; 0 and the unknown 7 draw nothing, but the dispatcher still returns the
// number it read.
TEST_F(Overlay, TheDispatchersRunByTheOwnersVersionAndNothingForNormal) {
  frame[kFrameOverlay] = 1;
  for (uint32_t version : {0u, 1u, 2u, 7u}) {
    version_selection[0] = version;
    draw_lists_clear();
    EXPECT_EQ(fgt_overlay_run_v(), int32_t(version));
    EXPECT_EQ(Drawn(), version == 1 || version == 2 ? 1 : 0) << version;
  }
}

TEST_F(Overlay, TheDroppedPieceBouncesAtHalfSpeedAndLives256Frames) {
  const OverlayData& data = *fgt_overlay_data(kVersionAspen);
  effect->facing = 1;
  effect->set_y_int(120);
  // The first run only sets the piece going: vy is still the full 0x400, with no gravity taken off
  // yet.
  fgt_overlay_drop_run(data);
  EXPECT_EQ(effect->vx, -0x380);
  EXPECT_EQ(effect->vy, 0x400);
  EXPECT_EQ(effect->ay, 0x40);
  EXPECT_EQ(effect->palette, 1);
  // Landing at -6.0 bounces at +3.0 from height 41.
  effect->vy = -0x600 + 0x40;
  effect->set_y_int(44);
  fgt_overlay_drop_run(data);
  EXPECT_EQ(effect->vy, 0x300);
  EXPECT_EQ(effect->y_int(), 41);
  // Two runs have already been made above; the limit of 400 ends the loop if the piece never dies.
  int frames = 2;
  while (effect->active != 0 && frames < 400) {
    fgt_overlay_drop_run(data);
    ++frames;
  }
  EXPECT_EQ(frames, 1 + 256) << "its first frame, then 256 of life";
}

}  // namespace
