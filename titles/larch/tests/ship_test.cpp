// LARCH's ship on small fixtures: its controls, movement and limits, the
// way out of walls, the fire buttons and the shots' flight, the sprites of
// its poses and of the shield, and its death sequence.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/larch/core/work.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/ship/ship.h"
#include "titles/larch/stage/routines.h"
#include "titles/larch/stage/script.h"
#include "titles/larch/tests/larch_support.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Obj(int i) { return larch_work.objects[i]; }

class LarchShip : public larchtest::LarchTest {
 protected:
  void SetUp() override {
    LarchTest::SetUp();
    W().in_play = 128;
    PlaceShip(100, 100);
    W().scroll_pos = FreeScroll();
  }
  static void PlaceShip(uint8_t x, uint8_t y) {
    LarchObject& s = Obj(kShip);
    s.state = kStateActive;
    s.x = x;
    s.y = y;
    larch_ship_keep_position();
    Obj(17).x = uint8_t(x + 16);
    Obj(17).y = y;
  }
  // Player 1 holding `held` (controls_now's bits).
  static void Hold(uint8_t held) { W().controls_p1 = uint8_t(~held); }
  // A scroll position under which 16 map rows have no wall at all.
  static uint16_t FreeScroll() {
    for (int r = 0; r + 16 < 4096; ++r) {
      bool free = true;
      for (int k = 0; k < 16 && free; ++k) free = kLarchWallMap[r + k][0] == 0 && kLarchWallMap[r + k][1] == 0;
      if (free) return uint16_t(r * 16);
    }
    ADD_FAILURE() << "no free stretch in the wall map";
    return 0;
  }
  static bool Wall(int row, int c) { return (kLarchWallMap[row][c / 8] >> (7 - (c & 7))) & 1; }
  // One pass of the ship (movement, fire, shots, sprites) and of the
  // objects (none), as the tick leaves it.
  static void Pass() {
    W().frame_late = 0;
    larch_ship_update();
  }
};

TEST_F(LarchShip, TheSpeedTablesAndTheLimits) {
  const struct {
    uint8_t held, fast;
    int dx, dy;
    char pose;
  } moves[] = {{1, 0, 2, 0, 'r'},  {2, 0, -2, 0, 'l'}, {4, 0, 0, -1, 'c'}, {5, 0, 1, -1, 'l'}, {6, 0, -1, -1, 'r'},
               {8, 0, 0, 1, 'c'},  {9, 0, 1, 1, 'r'},  {10, 0, -1, 1, 'l'}, {3, 0, 0, 0, 'w'}, {12, 1, 0, 0, 'w'},
               {1, 1, 3, 0, 'r'},  {4, 1, 0, -2, 'c'}, {5, 1, 2, -1, 'l'}, {10, 1, -2, 1, 'l'}, {0, 1, 0, 0, 'w'}};
  for (const auto& m : moves) {
    PlaceShip(100, 100);
    W().player.power_speed = m.fast;
    Hold(m.held);
    Pass();
    EXPECT_EQ(Obj(kShip).x, 100 + m.dx) << int(m.held) << "/" << int(m.fast);
    EXPECT_EQ(Obj(kShip).y, 100 + m.dy) << int(m.held) << "/" << int(m.fast);
    EXPECT_EQ(W().ship_lean, uint8_t(m.pose)) << int(m.held);
  }
  W().player.power_speed = 0;
  // At the lower limit a sideways press goes one pixel further.
  const struct {
    uint8_t x, y, held, shield;
    int x_after, y_after;
  } limits[] = {{100, 24, 4 | 1, 0, 102, 24}, {100, 24, 4 | 2, 0, 98, 24}, {100, 25, 4 | 1, 0, 101, 24},
                {100, 33, 4 | 1, 2, 102, 33}, {100, 24, 1, 0, 102, 24},    {100, 184, 8, 0, 100, 184},
                {12, 100, 2, 0, 12, 100},     {212, 100, 1, 0, 212, 100},  {100, 30, 2, 1, 97, 33}};
  for (const auto& l : limits) {
    W().shield = l.shield;
    PlaceShip(l.x, l.y);
    Hold(l.held);
    Pass();
    EXPECT_EQ(Obj(kShip).x, l.x_after) << int(l.x) << "," << int(l.y) << " " << int(l.held);
    EXPECT_EQ(Obj(kShip).y, l.y_after) << int(l.x) << "," << int(l.y) << " " << int(l.held);
  }
}

// Walls give the previous x, else the previous y; a wall scrolled onto the
// ship at the bottom moves it to the nearest free column, left first; with
// none free it keeps its x.
TEST_F(LarchShip, AShipPushedAtTheBottomGoesToTheNearestFreeColumnLeftFirst) {
  // A row whose column c is a wall with c - 1 free and c - 2, c + 1 walls
  // for left first; the ship at y 10 reads row scroll / 16.
  int row = -1, col = -1;
  for (int r = 0; r < 4096 && row < 0; ++r) {
    for (int c = 2; c < 14; ++c) {
      if (Wall(r, c) && !Wall(r, c - 1) && !Wall(r, c + 1)) {
        row = r;
        col = c;
        break;
      }
    }
  }
  ASSERT_GE(row, 0) << "the map has such a row";
  W().scroll_pos = uint16_t(row * 16);
  const uint8_t x = uint8_t(col * 16 - 16);
  PlaceShip(x, 10);
  ASSERT_TRUE(larch_ship_in_wall(x, 10));
  Hold(0);
  Pass();
  EXPECT_EQ(Obj(kShip).x, x - 16) << "left first";
  EXPECT_EQ(Obj(kShip).y, 10) << "y restored";

  // Above the bottom the wall pushes it down a pixel.
  int r2 = -1, c2 = -1;
  for (int r = 3; r < 4096 && r2 < 0; ++r) {
    for (int c = 1; c < 14; ++c) {
      if (Wall(r, c)) {
        r2 = r;
        c2 = c;
        break;
      }
    }
  }
  ASSERT_GE(r2, 0);
  W().scroll_pos = uint16_t(r2 * 16 - 40);  // row r2 under y 50
  PlaceShip(uint8_t(c2 * 16 - 16), 50);
  ASSERT_TRUE(larch_ship_in_wall(c2 * 16 - 16, 50));
  Pass();
  EXPECT_EQ(Obj(kShip).x, c2 * 16 - 16);
  EXPECT_EQ(Obj(kShip).y, 49);

  // A row walled from edge to edge at the bottom: no free column, the ship
  // keeps its x with its y restored.
  int full = -1;
  for (int r = 0; r < 4096 && full < 0; ++r) {
    bool all = true;
    for (int c = 1; c <= 14 && all; ++c) all = Wall(r, c);
    if (all) full = r;
  }
  ASSERT_GE(full, 0) << "the map has a walled row";
  W().scroll_pos = uint16_t(full * 16);
  PlaceShip(100, 10);
  ASSERT_TRUE(larch_ship_in_wall(100, 10));
  Pass();
  EXPECT_EQ(Obj(kShip).x, 100);
  EXPECT_EQ(Obj(kShip).y, 10);
}

// The demonstration's list read a pair at a time; past its end the
// controls are 0 and the cursor stays.
TEST_F(LarchShip, TheDemonstrationsInputPastItsEndIsNothing) {
  static const uint8_t list[] = {0x01, 2, 0x22, 1, 0x00, 0};
  W().in_play = 0;
  W().demo_hold = 1;
  W().demo_cursor = list;
  const uint8_t want[] = {0x01, 0x01, 0x22, 0, 0, 0};
  for (int f = 0; f < 6; ++f) {
    Pass();
    EXPECT_EQ(W().controls_now, want[f]) << f;
  }
  EXPECT_EQ(W().demo_cursor, list + 4);
}

LarchObject& Shot(int i) { return Obj(i); }

// Three buttons fire nothing; a new combination fires at once; the held one
// again only after the 30-frame pose; all pairs out: no shot, but the pose
// timer and the flag are set.
TEST_F(LarchShip, TheFireButtonsAndTheirPoseTimer) {
  Hold(0x70);
  Pass();
  EXPECT_EQ(Shot(24).state, 0) << "three buttons";
  Hold(0x20);
  Pass();
  EXPECT_EQ(Shot(24).state, kStateActive);
  EXPECT_EQ(Shot(24).pattern, 176);
  EXPECT_EQ(Shot(24).counter_a, 20 - 1) << "flown one frame";
  EXPECT_EQ(Shot(25).state, kStateActive);
  EXPECT_EQ(W().ship_lean, 'C');
  Pass();
  EXPECT_EQ(Shot(26).state, 0) << "held: no second shot within 30 frames";
  Hold(0x10);
  Pass();
  EXPECT_EQ(Shot(26).state, kStateActive) << "a new combination at once";
  EXPECT_EQ(Shot(26).pattern, 179);
  EXPECT_EQ(W().ship_lean, 'L');
  Hold(0);
  Pass();
  Hold(0x10);
  Pass();
  EXPECT_EQ(Shot(28).state, kStateActive) << "let go and pressed again";
  // The power-ups choose the table: T3's speeds.
  W().player.power_a = W().player.power_b = 1;
  Hold(0x40);
  Pass();
  EXPECT_EQ(Shot(30).dx, 6);
  EXPECT_EQ(Shot(30).counter_a, 17 - 1);
  // Every pair out: the pose stays, the timer is set.
  W().ship_lean = 'x';
  Hold(0x20);
  Pass();
  EXPECT_EQ(W().ship_lean, 'x') << "no pair free: the pose stays";
  EXPECT_EQ(Obj(kShip).kind, 30) << "the pose timer set";
  EXPECT_EQ(Obj(kShip).dy, 30) << "the fire-held flag set";
  Hold(1);
  Pass();
  EXPECT_EQ(W().ship_lean, 'x') << "movement does not change the pose for 30 frames";
}

TEST_F(LarchShip, ShotsFlyThenBurstAndTheLockFreezesThem) {
  LarchObject& s = Shot(24);
  s.state = kStateActive;
  s.x = 100, s.y = 100, s.dx = 2, s.dy = 5, s.counter_a = 3;
  larch_shots_update();
  EXPECT_EQ(s.x, 102);
  EXPECT_EQ(s.y, 105);
  larch_shots_update();
  EXPECT_EQ(s.state, kStateActive);
  larch_shots_update();
  EXPECT_EQ(s.state, kStateExploding) << "its frames ran out";
  EXPECT_EQ(s.pattern, 184);
  EXPECT_EQ(s.body_half_h, 16);
  for (int f = 0; f < 6; ++f) larch_shots_update();
  EXPECT_EQ(s.pattern, 185) << "at 11";
  for (int f = 0; f < 5; ++f) larch_shots_update();
  EXPECT_EQ(s.pattern, 186) << "at 6";
  for (int f = 0; f < 4; ++f) larch_shots_update();
  EXPECT_EQ(s.state, kStateExploding);
  larch_shots_update();
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.x, 0);
  // Out at the top: back below it, then the burst.
  s = LarchObject{};
  s.state = kStateActive;
  s.x = 100, s.y = 236, s.dx = 1, s.dy = 6, s.counter_a = 9;
  larch_shots_update();
  EXPECT_EQ(s.state, kStateExploding);
  EXPECT_EQ(s.y, 235);
  EXPECT_EQ(s.x, 99) << "x less dx less 1";
  // The lock freezes them.
  s = LarchObject{};
  s.state = kStateActive;
  s.x = 100, s.y = 100, s.dx = 2, s.dy = 5, s.counter_a = 9;
  W().control_lock = 5;
  Pass();
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.counter_a, 9);
}

// The poses' sets by the lean, mirrored ones taking the right column's
// patterns first; the shield form's set; the blink with shield 1 or while
// invulnerable without a shield.
TEST_F(LarchShip, TheSpritesOfThePosesTheShieldAndTheBlink) {
  W().frame_phase = 0;
  W().ship_lean = 'c';
  W().ship_anim = 0;
  larch_ship_sprites();
  EXPECT_EQ(Obj(16).pattern, 4) << "step 2 of 'c'";
  EXPECT_EQ(Obj(17).pattern, 5);
  EXPECT_EQ(Obj(90).pattern, 12);
  EXPECT_EQ(Obj(93).pattern, 21);
  EXPECT_EQ(Obj(92).x, 0) << "no shield: the bottom pair hidden";
  EXPECT_EQ(Obj(91).x, 116);
  EXPECT_EQ(Obj(91).y, 84);
  W().ship_lean = 'l';
  larch_ship_sprites();
  EXPECT_EQ(Obj(17).pattern, 50);
  EXPECT_EQ(Obj(16).pattern, 51);
  EXPECT_EQ(Obj(91).pattern, 58);
  EXPECT_EQ(Obj(90).pattern, 59);
  EXPECT_EQ(Obj(16).attr, 16);
  W().shield = 2;
  larch_ship_sprites();
  EXPECT_EQ(Obj(16).pattern, 166) << "the shield's set";
  EXPECT_EQ(Obj(92).pattern, 182);
  EXPECT_EQ(Obj(92).x, 100);
  EXPECT_EQ(Obj(92).y, 68);
  // Between the fourth passes only the places change.
  W().frame_phase = 1;
  larch_ship_sprites();
  EXPECT_EQ(Obj(16).pattern, 166);
  const struct {
    uint8_t shield, invulnerable;
    bool blinks;
  } blinks[] = {{1, 0, true}, {2, 0, false}, {0, 5, true}, {0, 0, false}, {2, 5, false}};
  for (const auto& b : blinks) {
    W().shield = b.shield;
    W().invulnerable = b.invulnerable;
    W().frame_phase = 0;
    larch_ship_sprites();
    W().frame_phase = 3;
    larch_ship_sprites();
    EXPECT_EQ(Obj(16).pattern == 0, b.blinks) << int(b.shield) << "/" << int(b.invulnerable);
  }
}

// The death steps on the wreck's records, then the ship's loss: a ship
// left, the turn starts again at its restart event, whose replay ends at a
// restart point that puts the ship back.
TEST_F(LarchShip, TheDeathStepsThenTheShipsLossAndTheTurnAgain) {
  // A section that reaches its halt long after the run ends, so that the
  // reader never passes the script's end.
  static const StageEvent kScript[] = {{kEventRestart, 255, {0, 0}, 0, nullptr},
                                       {kEventCall, 255, {0, 0}, kScrHalt, nullptr},
                                       {kEventRestart, 255, {0, 0}, 0, nullptr}};
  LarchWork& w = W();
  w.player.lives = 2;
  w.player.restart_event = kScript;
  w.player.restart_scroll = 0x0F00;
  w.restart_banner_off = 83;
  larch_ship_death_start();
  Obj(kShip).state = kStateExploding;
  Obj(kShip).body_half_h = 1;
  larchtest::RunPasses(80, [&] {
    co_task_start(0, [] {
      larch_port.tick_enabled = 1;
      for (;;) {
        W().frame_late = 0;
        larch_ship_update();
        larchtest::Say(std::to_string(Obj(88).pattern) + " " + std::to_string(W().script_mode));
        co_task_wait(1);
      }
    });
  });
  const auto& log = larchtest::Log();
  ASSERT_EQ(int(log.size()), 6 + 6 + 8 + 12 + 30) << "its steps' frames, then the loss";
  EXPECT_EQ(log[0], "100 64") << "the first step at once, the background stopped";
  int firsts = 0;
  for (const std::string& line : log) firsts += line.rfind("100 ", 0) == 0;
  EXPECT_EQ(firsts, 6);
  EXPECT_EQ(w.player.lives, 1);
  EXPECT_EQ(w.saved[0].lives, 1);
  EXPECT_EQ(Obj(kShip).state, kStateActive) << "back at the restart point";
  EXPECT_EQ(Obj(kShip).x, 112);
  EXPECT_EQ(Obj(kShip).y, 24);
  EXPECT_GT(w.scroll_pos, 0x0FFF) << "play goes on behind the restart point";
  EXPECT_EQ(w.fast_forward, 0);
}

}  // namespace
