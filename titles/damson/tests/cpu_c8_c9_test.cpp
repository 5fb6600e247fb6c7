// The computer modules of characters 8 and 9 on a side facing a human
// opponent, bound to the stand-in fighter: the standing starts with their
// follow-up and throws, the heavy crouching kick's slide, the homing
// leap's arc and its way down, the leap's level flight, the intro and the
// attached works, the rising strike, the projectiles and the chains.
#include <gtest/gtest.h>

#include <cstdlib>

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/cpu_module_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

namespace {

class CpuC8C9Test : public CpuModuleTest {
 protected:
  void SetUp() override { Place8(); }
  void Place8(int theirs = 230, int theirs_character = -1) { Place(8, cpu_c8_init, 200, theirs, 1, theirs_character); }
  void Place9(int theirs = 230) { Place(9, cpu_c9_init, 200, theirs, 1); }
};

TEST_F(CpuC8C9Test, Character8sStandingStartsFollowUpUnlessAThrowWasTried) {
  // Light punches and punches without throw_flag take the follow-up step
  // (5); a punch whose throw failed, and every kick, the plain run (1); a
  // throw that reaches goes to step 2 turned away from the opponent.
  const struct {
    uint8_t kick, strength;
    bool throw_flag;
    int theirs;
    uint8_t step, sequence;
  } cases[] = {{0, 0, false, 230, 5, 0}, {0, 0, true, 230, 5, 0}, {0, 2, false, 230, 5, 2}, {0, 1, true, 400, 1, 1},
               {0, 2, true, 230, 2, 3},  {1, 1, true, 230, 1, 1},  {1, 2, false, 230, 1, 2}};
  for (const auto& c : cases) {
    Place8(c.theirs);
    Start(0, c.kick, c.strength, 30, c.throw_flag);
    EXPECT_EQ(me().work.routine2, c.step) << int(c.kick) << int(c.strength) << c.throw_flag << c.theirs;
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kick) << int(c.strength) << c.throw_flag << c.theirs;
    if (c.step == 2) {
      EXPECT_EQ(me().work.facing, 0) << "turned away";
    }
  }
  // The throw grips, turns back at its mark 2 and ends.
  Place8();
  Start(0, 0, 2, 30, true);
  Run(200);
  EXPECT_EQ(me().work.routine1, 0);
  EXPECT_EQ(me().work.facing, 1);
  EXPECT_EQ(opp().hit_from, 1) << "thrown from the turned-away facing reversed";
}

TEST_F(CpuC8C9Test, Character8sHeavyCrouchingKickAloneSlides) {
  // The light and medium slide speeds are kept but never used.
  for (uint8_t strength : {0, 1, 2}) {
    Place8(600);
    Start(1, 1, strength, 200);
    int fastest = 0;
    const int x0 = me().work.x_int();
    Run(200, [&](int) { fastest = std::max(fastest, std::abs(int(me().work.vx))); });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(fastest, strength == 2 ? 0xe00 : 0) << int(strength);
    EXPECT_EQ(me().work.x_int() > x0 + 100, strength == 2) << int(strength);
  }
}

TEST_F(CpuC8C9Test, Character8sHomingLeapAimsAboveTheOpponentAndCapsItsRise) {
  // The height by the opponent's character and posture; above 144 pixels
  // the rise stays 1152.
  const struct {
    int character, y;
    bool airborne;
    int16_t vy;
  } cases[] = {{0, 40, false, 8 * 81}, {9, 40, false, 8 * 105}, {3, 150, true, 1152}, {1, 60, true, 8 * (20 + 64)}};
  for (const auto& c : cases) {
    Place8(300, c.character);
    opp().work.set_y_int(c.y);
    opp().air_state = c.airborne ? 1 : 0;
    AskSpecial(1, 0);
    cpu_fight_state_run();
    EXPECT_EQ(me().work.vy, c.vy) << c.character << " " << c.y;
    EXPECT_EQ(me().work.vx, 8 * 100);
  }
}

TEST_F(CpuC8C9Test, Character8sHomingLeapDropsOffWhenItCaughtNothingIsLowOrTheOpponentIsDown) {
  const struct {
    int8_t contact;
    int y;
    uint8_t knocked_down;
    uint8_t way;  // 0 the drop, 1 the jump away
  } cases[] = {{1, 100, 0, 1}, {-1, 100, 0, 0}, {1, 63, 0, 0}, {1, 64, 0, 1}, {1, 100, 1, 0}};
  for (const auto& c : cases) {
    Place8(300);
    AskSpecial(1, 1);
    cpu_fight_state_run();
    me().work.routine2 = 4;
    me().contact_dir = c.contact;
    me().work.set_y_int(c.y);
    opp().knock_down = c.knocked_down;
    me().work.frame_attr = int16_t(0x8000);
    cpu_fight_state_run();
    EXPECT_EQ(me().work.routine2, 5);
    EXPECT_EQ(me().move_kind, c.way) << int(c.contact) << " " << c.y << " " << int(c.knocked_down);
    EXPECT_EQ(me().work.frame_ptr.get(), SequenceStart(43, c.way == 0 ? 12 : 10));
    // Then down to the ground and out of the move.
    Run(300);
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(me().work.y_int(), 40);
  }
}

TEST_F(CpuC8C9Test, Character8sSpecialsRunTheirCourseAndLand) {
  // The leap flies level for its hop frames (or until the limit in front);
  // the homing leap, the flying kick and the chain end on the ground.
  const struct {
    uint8_t special, strength;
    int level_frames;  // the leap's frames in level flight; -1 not counted
  } cases[] = {{0, 0, 32}, {0, 1, 36}, {1, 0, -1}, {1, 2, -1}, {2, 0, -1}, {2, 2, -1}, {3, 0, -1}};
  for (const auto& c : cases) {
    Place8(700);
    AskSpecial(c.special, c.strength);
    int level = 0;
    bool airborne = false;
    const int frames = Run(400, [&](int) {
      level += me().work.routine2 == 3 && c.special == 0;
      airborne = airborne || me().air_state != 0;
    });
    EXPECT_LT(frames, 400) << int(c.special) << int(c.strength);
    EXPECT_EQ(me().work.y_int(), 40) << int(c.special);
    if (c.level_frames >= 0) {
      EXPECT_EQ(level, c.level_frames) << int(c.strength);
    }
    if (c.special != 3) {
      EXPECT_TRUE(airborne) << int(c.special);
    }
  }
}

TEST_F(CpuC8C9Test, Character8sIntroHoldsTillItsMarkAndSpawnsTheArc) {
  // The round opening holds the pose in sequence 0 while the flow is held
  // (sequence 1 once it is not); at its marked frame the intro flag clears
  // and the arc effect (routine 60) starts.
  for (bool held : {true, false}) {
    Place8();
    obj_pools_init();
    me().human = 0;
    game_state.round_opening = 1;
    game_state.flow_hold = held ? 1 : 0;
    round_end.round_count = 0;
    me().work.routine1 = 0;
    cpu_frame_step();
    EXPECT_EQ(me().intro_step, 1);
    cpu_frame_step();
    EXPECT_EQ(me().intro_step, held ? 1 : 2);
    if (!held) {
      EXPECT_EQ(me().work.frame_ptr.get(), SequenceStart(33, 1));
    }
    for (int i = 0; i < 80 && game_state.round_opening != 0; ++i) cpu_frame_step();
    EXPECT_EQ(game_state.round_opening, 0) << held;
    EXPECT_EQ(me().intro_step, 3);
    int arcs = 0;
    for (const WorkRecord& e : effect_slots.works) arcs += e.active != 0 && e.routine_no == 60;
    EXPECT_EQ(arcs, 1) << held;
  }
}

TEST_F(CpuC8C9Test, Character8sAttachedWorksTakeTheSidesPaletteAndAreDoneWithoutWhenThePoolIsFull) {
  const struct {
    uint8_t side;
    int free_works;
    int16_t palette;
    int attached;
  } cases[] = {{0, 8, 5, 2}, {1, 8, 20, 2}, {0, 1, 5, 1}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    Place8();
    obj_pools_init();
    for (int i = 0; i < kSmallWorks - c.free_works; ++i) {
      SmallWork* taken = small_alloc();
      ASSERT_NE(taken, nullptr);
      taken->active = 1;
    }
    PlayerWork& p = player_works[c.side];
    p.work.attached[0] = p.work.attached[1] = nullptr;
    set_cur_work(&p.work);
    cpu_c8_init();
    int attached = 0;
    for (int i = 0; i < 2; ++i) {
      if (const WorkRecord* a = p.work.attached[i].get()) {
        ++attached;
        EXPECT_EQ(a->palette, c.palette);
        EXPECT_EQ(a->owner.get(), &p.work);
      }
    }
    EXPECT_EQ(attached, c.attached) << int(c.side) << " " << c.free_works;
    set_cur_work(&me().work);
  }
}

TEST_F(CpuC8C9Test, Character9sRisingStrikeMovesForwardOneOrTwoFramesThenRisesAndFalls) {
  const struct {
    uint8_t strength;
    int forward_frames, forward;
  } cases[] = {{0, 1, 4}, {1, 1, 6}, {2, 2, 8}};
  for (const auto& c : cases) {
    Place9(600);
    AskSpecial(2, c.strength);
    cpu_fight_state_run();
    int forward_frames = 0, top = 40;
    int x_before = me().work.x_int(), moved = 0;
    Run(300, [&](int) {
      if (me().work.routine3 == 1) {
        ++forward_frames;
        moved += me().work.x_int() - x_before;
      }
      x_before = me().work.x_int();
      top = std::max(top, int(me().work.y_int()));
    });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(forward_frames, c.forward_frames + 1) << "one more frame sees the x speed negative";
    EXPECT_EQ(moved, c.forward) << int(c.strength);
    EXPECT_GT(top, 60) << "it rises";
    EXPECT_EQ(me().work.y_int(), 40);
  }
}

TEST_F(CpuC8C9Test, Character9sProjectilesFlyAndHoldTheirFrames) {
  // Specials 0 and 1: the projectile (routine 4, its strength in kind, the
  // special in variant) at the wind-up's last frame, then 38 or 43 frames'
  // hold.
  for (uint8_t special : {0, 1}) {
    Place9(600);
    AskSpecial(special, 1);
    int spawned_at = -1;
    const int frames = Run(200, [&](int i) {
      if (spawned_at < 0 && me().shot.get() != nullptr) spawned_at = i;
    });
    ASSERT_GE(spawned_at, 0);
    const WorkRecord& s = *me().shot.get();
    EXPECT_EQ(s.routine_no, 4);
    EXPECT_EQ(fgt_shot_word(kShotC9), fgt_d9_shot_dispatch) << "the fighter's DAMSON shot";
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.variant, special);
    EXPECT_EQ(s.draw_kind, kDrawShot) << "drawn by the shot drawer";
    EXPECT_EQ(frames - spawned_at - 1, special == 0 ? 38 : 43) << "after the spawn's frame";
  }
}

TEST_F(CpuC8C9Test, TheChainsGoOnIntoHalfTheirNext) {
  // Character 8 reads its one record whatever the chain index; character
  // 9 its two; both chain into special 1 (next 2 halved) after a hit.
  const struct {
    uint8_t character, special, index;
  } cases[] = {{8, 3, 0}, {8, 3, 5}, {9, 4, 0}, {9, 4, 1}};
  for (const auto& c : cases) {
    if (c.character == 8) Place8();
    else Place9();
    AskSpecial(c.special, 0, 0, c.index);
    cpu_fight_state_run();
    ASSERT_EQ(me().work.routine1, 5);
    me().hit_landed = 1;
    cpu_fight_state_run();
    EXPECT_EQ(me().attack_is_kick, 1) << int(c.character) << " " << int(c.index);
  }
  // Character 9's third record is none: the move ends.
  Place9();
  AskSpecial(4, 0, 0, 2);
  cpu_fight_state_run();
  EXPECT_NE(me().work.routine1, 5);
}

TEST_F(CpuC8C9Test, Character8KeepsItsPaletteButInTheLeapsLevelFlight) {
  Place8(700);
  me().human = 0;
  me().work.palette = 9;
  cpu_frame_step();
  EXPECT_EQ(me().work.palette, 1) << "the saved palette";
  EXPECT_EQ(me().work.attached[0]->palette, 5);
  AskSpecial(0, 0);
  for (int i = 0; i < 60 && me().work.routine2 != 3; ++i) cpu_fight_state_run();
  ASSERT_EQ(me().work.routine2, 3);
  EXPECT_EQ(me().work.palette, 3);
  cpu_frame_step();
  ASSERT_EQ(me().work.routine2, 3);
  EXPECT_EQ(me().work.palette, 3) << "two colours on while it flies level";
}

}  // namespace
