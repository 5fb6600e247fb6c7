// SEQUOIA's players' craft: the flight's edges, speed classes, banking and
// spin, the energy clock and sharing, the wings, the shadow map, the state
// requests, the state table's end and the shot patterns; and the scripted
// phases: shot down, re-entry, the stage change in step for two craft, the
// somersault, the fly off's rate and the take-off.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/phases.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// Gives a live reference into the shared object records. A test that fills a record through it
// sets up the same storage that the player code reads and frees.
SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }
// Views a record as raw bytes, because a flying shot keeps its own data there: byte 4 is the
// sideways speed, 5 the upward speed, 10 the flight time, and 14 and 15 the pairing. Access
// through uint8_t may alias any object, so the cast is allowed.
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }

// Input bytes, active low.
constexpr uint8_t kNone = 0xFF, kRight = 0xFE, kLeft = 0xFD, kDown = 0xFB, kUp = 0xF7;

// Puts the global play state into a known condition for craft tests. The tests place craft with
// Flying, advance one player with Frame and read the same globals back. A new fixture object is
// built for every test, so its tables live just as long as that test.
class SequoiaCraft : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables belong to the fixture, so the play code holds pointers into this object until
    // TearDown.
    seqtest::FreshPlay(&tables_, &stages_);
    sequoia_playing = 1;
    sequoia_energy_max = 64;
    sequoia_input_p1 = sequoia_input_p2 = kNone;
    // The three go together: a pending next lock is moved into the lock when a request is taken,
    // so a leftover from an earlier test would change the first frame.
    sequoia_state_request = sequoia_phase_lock = sequoia_phase_lock_next = 0;
    sequoia_speed_class = 0;
    sequoia_event_list = nullptr;
    sequoia_shadow_rows_in_use = nullptr;
  }
  // Drops the global pointer before tables_ is destroyed; otherwise it could dangle into a dead
  // fixture.
  void TearDown() override { sequoia_tables_in_use = nullptr; }
  // A craft flying at (x, y), level.
  static SequoiaPlayer& Flying(int32_t n, uint8_t x = 100, uint8_t y = 100) {
    // Sets just the fields listed here. Others, such as status, energy_clock, contact, hit_mark
    // and the shot count, keep their values, so a loop that calls this again must reset those it
    // depends on.
    SequoiaPlayer& p = sequoia_player(n);
    p.number = uint8_t(n), p.state = kPlayerPlaying, p.energy = 64, p.bank = 2;
    p.x = x, p.y = y, p.hit_x = uint8_t(x + 16), p.hit_w = 7, p.hit_h = 5;
    // A y of 255 is the resting place of the wing parts when the craft has no wings.
    sequoia_player_part(p, 2).y = sequoia_player_part(p, 3).y = 255;
    return p;
  }
  // Runs the state of one player for one frame. A test with two moving craft has to call it for
  // both.
  static void Frame(int32_t n) { sequoia_player_state_run(n); }
  SequoiaProgramTables tables_{};
  SequoiaStageData stages_{};
};

// ---- Flight --------------------------------------------------------------------------------

TEST_F(SequoiaCraft, AgainstAnEdgeTheCraftStaysOnItAlsoWhenTheSumWraps) {
  // Example for the wrap: from x 250, 7 right makes 257, taken as 1, which is clamped up to 16.
  // From x 3, 7 left makes -4, taken as 252, which is clamped down to 208. Upward is the growing
  // y, so y 254 plus 6 becomes 4 and then 18.
  struct Case {
    uint8_t x, y, input, want_x, want_y;
  };
  // Class 5: 7 sideways, 7 down, 6 up. A sum past 255 or below 0 is taken
  // modulo 256 first, so it lands on the other edge's clamp.
  const Case cases[] = {
      {16, 100, kLeft, 16, 100},   {208, 100, kRight, 208, 100}, {100, 18, kDown, 100, 18},
      {100, 208, kUp, 100, 208},   {250, 100, kRight, 16, 100},  {3, 100, kLeft, 208, 100},
      {100, 254, kUp, 100, 18},    {100, 2, kDown, 100, 208},
  };
  // This class has the same straight steps on odd and even frames, so the clock's parity has no
  // part in the results.
  sequoia_speed_class = 5;
  for (const Case& c : cases) {
    SequoiaPlayer& p = Flying(0, c.x, c.y);
    sequoia_input_p1 = c.input;
    Frame(0);
    EXPECT_EQ(p.x, c.want_x) << int(c.x) << "," << int(c.y);
    EXPECT_EQ(p.y, c.want_y) << int(c.x) << "," << int(c.y);
    // The hit box is placed from the clamped position, 16 to the right of x, and not from the
    // unclamped sum.
    EXPECT_EQ(p.hit_x, uint8_t(c.want_x + 16));
  }
}

TEST_F(SequoiaCraft, EachSpeedClassStepsByItsOddAndEvenFrames) {
  // The rows as the table gives them: right/left dx, down dy, up dy, the
  // diagonal down's (dx, dy), the diagonal up's; odd frames, then even.
  struct Row {
    // Index 0 of each pair is for odd frames and index 1 for even ones. Sideways and diagonal x
    // steps are given for the right; the left uses them negated.
    int side[2], down[2], up[2], ddx[2], ddy[2], udx[2], udy[2];
  };
  const Row rows[6] = {
      {{2, 2}, {-3, -3}, {2, 2}, {2, 2}, {-2, -2}, {1, 2}, {1, 2}},
      {{2, 3}, {-3, -4}, {2, 3}, {2, 3}, {-2, -3}, {2, 2}, {2, 2}},
      {{3, 3}, {-4, -4}, {3, 3}, {3, 3}, {-3, -3}, {2, 3}, {2, 3}},
      {{5, 5}, {-5, -5}, {4, 4}, {3, 4}, {-3, -4}, {3, 4}, {3, 4}},
      {{6, 6}, {-6, -6}, {5, 5}, {4, 5}, {-4, -5}, {4, 4}, {4, 4}},
      {{7, 7}, {-7, -7}, {6, 6}, {5, 6}, {-5, -6}, {5, 5}, {5, 5}},
  };
  for (int32_t k = 0; k < 6; ++k) {
    sequoia_speed_class = uint8_t(k);
    for (int32_t odd = 0; odd < 2; ++odd) {
      // Turns the parity into the column of the row: odd frames read index 0, even frames index 1.
      const int32_t h = odd ? 0 : 1;
      const Row& r = rows[k];
      struct Move {
        uint8_t input;
        int dx, dy;
      };
      // The input is active low, so two buttons are held by ANDing their bytes: right 0xFE and
      // down 0xFB give 0xFA, with both bits clear.
      const Move moves[8] = {
          {kRight, r.side[h], 0},        {kLeft, -r.side[h], 0},          {kDown, 0, r.down[h]},
          {kUp, 0, r.up[h]},             {uint8_t(kRight & kDown), r.ddx[h], r.ddy[h]},
          {uint8_t(kLeft & kDown), -r.ddx[h], r.ddy[h]}, {uint8_t(kRight & kUp), r.udx[h], r.udy[h]},
          {uint8_t(kLeft & kUp), -r.udx[h], r.udy[h]},
      };
      for (const Move& m : moves) {
        SequoiaPlayer& p = Flying(0);
        // The energy clock doubles as the frame parity for movement. The value set before the
        // frame decides: 1 picks the odd column, 2 the even one. In class 1 a move right is then 2
        // or 3.
        p.energy_clock = uint8_t(odd ? 1 : 2);
        sequoia_input_p1 = m.input;
        Frame(0);
        // The subtraction is done in int, so a move to the left or down shows as a negative number
        // instead of wrapping.
        EXPECT_EQ(p.x - 100, m.dx) << "class " << k << (odd ? " odd " : " even ") << int(m.input);
        EXPECT_EQ(p.y - 100, m.dy) << "class " << k << (odd ? " odd " : " even ") << int(m.input);
      }
    }
  }
  // Both ways of an axis at once stand still.
  SequoiaPlayer& p = Flying(0);
  // 0xFD & 0xFE is 0xFC: both bits are clear, and the two directions cancel.
  sequoia_input_p1 = uint8_t(kLeft & kRight);
  Frame(0);
  EXPECT_EQ(p.x, 100);
}

TEST_F(SequoiaCraft, TheBankStepsTowardTheTargetAtTheIntervalAndTheCodesFollow) {
  SequoiaPlayer& p = Flying(0);
  // At class 0 the craft moves 2 a frame, so 30 frames bring it from 100 to 160, short of the
  // right edge at 208.
  sequoia_input_p1 = kRight;
  std::vector<uint8_t> banks;
  for (int32_t f = 0; f < 30; ++f) {
    Frame(0);
    banks.push_back(p.bank);
  }
  // A new direction reloads the timer with 13: the first step after 13
  // frames, the next 13 later, then full right.
  EXPECT_EQ(banks[11], 2);
  // The vector counts from 0, so entry 12 is the 13th frame and entry 25 the 26th. Bank 4 is the
  // end of the range, and later frames stay on it.
  EXPECT_EQ(banks[12], 3);
  EXPECT_EQ(banks[24], 3);
  EXPECT_EQ(banks[25], 4);
  EXPECT_EQ(banks[29], 4);
  EXPECT_EQ(p.code, 40);
  EXPECT_EQ(p.right_code, 41);
}

TEST_F(SequoiaCraft, AHitDuringASpinStartsNoSecondSpin) {
  SequoiaPlayer& p = Flying(0);
  // Setting the mark is what starts the spin; the flight state plays it and clears the mark when
  // done.
  p.hit_mark = 1;
  std::vector<uint8_t> banks;
  int32_t ended = -1;
  for (int32_t f = 1; f <= 80 && ended < 0; ++f) {
    // Steps fall on frames 1, 3, 5 and so on, and this lands between two of them. A restart here
    // would put the 24th step on frame 66, still inside the 80 frames watched, so it would show as
    // a wrong end.
    if (f == 20) p.hit_mark = 1;  // hit again halfway
    Frame(0);
    banks.push_back(p.bank);
    // For as long as the mark is set the craft must not be vulnerable. The frame that clears the
    // mark may restore it.
    EXPECT_TRUE(p.hit_mark == 0 || p.vulnerable == 0) << f;
    if (p.hit_mark == 0) ended = f;
  }
  // A step every second frame, up to full right, down to full left and
  // back; the 24th step ends it, so a second hit added no frame.
  EXPECT_EQ(ended, 47);
  EXPECT_EQ(banks[0], 3);
  EXPECT_EQ(banks[2], 4);
  EXPECT_EQ(banks[4], 3);
  EXPECT_EQ(banks[10], 0);
  EXPECT_EQ(p.vulnerable, 1);
  EXPECT_EQ(p.context[2], 0);
  // The hit's vibration (pattern 5) ran in the game.
  EXPECT_TRUE(sequoia_vibration_is(5, 0));
}

TEST_F(SequoiaCraft, TheEnergyClockTakesAUnitAt160FramesOr128FromDifficulty8) {
  // One level on either side of the change: 6 uses the long interval, 8 the short one.
  for (const uint8_t level : {6, 8}) {
    sequoia_difficulty_level = level;
    SequoiaPlayer& p = Flying(0);
    // Nine units fill the first gauge cell of 8 and put one unit in the second, so losing a single
    // unit must empty the second cell.
    p.energy = 9;
    // The clock still holds the previous pass's count, which would shift the frame being measured.
    p.energy_clock = 0;
    sequoia_energy_gauge(0);
    int32_t ticked = -1;
    for (int32_t f = 1; f <= 200 && ticked < 0; ++f) {
      Frame(0);
      if (p.energy == 8) ticked = f;
    }
    EXPECT_EQ(ticked, level >= 8 ? 128 : 160);
    // Cell 0 full, cell 1 empty (the bar's column 4 in screen mode 1).
    EXPECT_EQ(sequoia_text_map[4], kGlyphCellFull);
    // The bar's next cell lies 32 entries further in the text map: 4 + 32 = 36.
    EXPECT_EQ(sequoia_text_map[36], kGlyphCellEmpty);
  }
  SequoiaPlayer& p = Flying(0);
  p.energy = 0;
  // With nothing left the tick must stop at 0 and not wrap to a high value.
  sequoia_player_energy_tick(p);
  EXPECT_EQ(p.energy, 0);
}

TEST_F(SequoiaCraft, TouchingCraftShareEnergyFromTheNinthFrameButNeverAcrossOne) {
  struct Case {
    uint8_t a, b;
    std::vector<std::pair<uint8_t, uint8_t>> after;  // frames 8, 9, 10, 11
  };
  // A unit moves from the fuller craft to the other while they differ by more than 1: 10 and 14
  // become 11 and 13 on frame 9, then 12 and 12 on frame 10. With 10 and 11 a transfer would
  // merely swap the values, back and forth without end.
  const Case cases[] = {
      {10, 14, {{10, 14}, {11, 13}, {12, 12}, {12, 12}}},
      {14, 10, {{14, 10}, {13, 11}, {12, 12}, {12, 12}}},
      {10, 11, {{10, 11}, {10, 11}, {10, 11}, {10, 11}}},
  };
  for (const Case& c : cases) {
    SequoiaPlayer& a = Flying(0, 100, 100);
    SequoiaPlayer& b = Flying(1, 104, 103);
    // The count of touching frames is kept in the first craft and survives Flying, so it is
    // cleared for each case.
    a.energy = c.a, b.energy = c.b, a.contact = 0;
    std::vector<std::pair<uint8_t, uint8_t>> seen;
    for (int32_t f = 1; f <= 11; ++f) {
      sequoia_player_share_energy();
      if (f >= 8) seen.push_back({a.energy, b.energy});
    }
    EXPECT_EQ(seen, c.after) << int(c.a) << "/" << int(c.b);
  }
  // Apart, the contact starts over.
  SequoiaPlayer& b = Flying(1, 130, 100);
  (void)b;
  // At 30 apart the craft no longer touch, and a single call is enough to drop the count gathered
  // above. The next contact has to wait out its eight frames again.
  sequoia_player_share_energy();
  EXPECT_EQ(sequoia_player(0).contact, 0);
}

TEST_F(SequoiaCraft, TheWingsShotOffPlayTheirFramesThenTheStatusIsClear) {
  SequoiaPlayer& p = Flying(0);
  p.status = kWingsShotOff;
  std::vector<uint8_t> codes;
  int32_t cleared = -1;
  for (int32_t f = 1; f <= 40 && cleared < 0; ++f) {
    Frame(0);
    if (p.status == 0) cleared = f;
    else codes.push_back(sequoia_player_part(p, 2).code);
  }
  // The codes last 2, 2, 3, 4, 4, 3, 2 and 1 frames, 21 in all. One frame with code 0 follows, and
  // the status is cleared on the frame after that, the 23rd.
  const std::vector<uint8_t> want = {0xA8, 0xA8, 0xA9, 0xA9, 0xAA, 0xAA, 0xAA, 0xAB, 0xAB, 0xAB, 0xAB,
                                     0xAC, 0xAC, 0xAC, 0xAC, 0xAD, 0xAD, 0xAD, 0xAE, 0xAE, 0xAF, 0};
  EXPECT_EQ(codes, want);
  EXPECT_EQ(cleared, 23);
  EXPECT_EQ(p.hit_w, 7);
}

TEST_F(SequoiaCraft, WingsArriveFromAboveAndDepartAlongTheirPaths) {
  SequoiaPlayer& p = Flying(0, 100, 120);
  p.status = kWingsArrive;
  sequoia_player_part(p, 2).y = sequoia_player_part(p, 3).y = 255;
  int32_t on = -1;
  for (int32_t f = 1; f <= 40 && on < 0; ++f) {
    Frame(0);
    if (p.status == kWingsOn) on = f;
  }
  // 255 down 6 a frame passes below 120 on the 23rd frame.
  EXPECT_EQ(on, 23);
  // The wings widen the hit box from 7 to 20. They sit 16 to the left of the craft's x and 32 to
  // the right: 100 gives 84 and 132.
  EXPECT_EQ(p.hit_w, 20);
  EXPECT_EQ(sequoia_player_part(p, 2).x, 84);
  EXPECT_EQ(sequoia_player_part(p, 3).x, 132);
  // The low nibble holds the wings' state and the high nibble separate data, so the end of the
  // departure is tested with a mask of 15.
  p.status = uint8_t(0x10 | kWingsDepart);
  int32_t gone = -1;
  for (int32_t f = 1; f <= 200 && gone < 0; ++f) {
    Frame(0);
    if ((p.status & 15) == 0) gone = f;
  }
  EXPECT_GT(gone, 0);
  EXPECT_EQ(p.status, 0x10);  // kept in the high nibble
  EXPECT_EQ(sequoia_player_part(p, 2).y, 255);
  EXPECT_EQ(sequoia_player_part(p, 3).y, 255);
}

TEST_F(SequoiaCraft, AStateRequestTakesTheOtherCraftByItsState) {
  struct Case {
    uint8_t other, request, lock, want_self, want_other;
  };
  // Two flying craft go together and an absent or shot-down one is left alone. A re-entering
  // partner decides by the lock: request 12 goes through with the lock on and waits with it off,
  // while request 8 waits even with the lock on.
  const Case cases[] = {
      {kPlayerAbsent, 8, 0, 8, kPlayerAbsent},
      {kPlayerPlaying, 12, 0, 12, 12},
      {kPlayerPlaying, 8, 0, 8, 8},
      {kPlayerReenter, 8, 1, kPlayerPlaying, kPlayerReenter},
      {kPlayerReenter, 12, 1, 12, kPlayerReenter},
      {kPlayerReenter, 12, 0, kPlayerPlaying, kPlayerReenter},
      {kPlayerDown, 8, 1, 8, kPlayerDown},
  };
  for (const Case& c : cases) {
    SequoiaPlayer& p = Flying(0);
    SequoiaPlayer& o = sequoia_player(1);
    o.number = 1, o.state = c.other;
    sequoia_state_request = c.request;
    sequoia_phase_lock = c.lock;
    // Called directly rather than through Frame, so the new state is seen before it has run any of
    // its own steps.
    sequoia_player_take_request(p);
    EXPECT_EQ(p.state, c.want_self) << int(c.other) << " " << int(c.request);
    EXPECT_EQ(o.state, c.want_other) << int(c.other) << " " << int(c.request);
  }
  // The lock carried over a loss comes back first.
  SequoiaPlayer& p = Flying(0);
  sequoia_state_request = 0;
  sequoia_phase_lock = 0;
  sequoia_phase_lock_next = 1;
  sequoia_player_take_request(p);
  EXPECT_EQ(sequoia_phase_lock, 1);
  EXPECT_EQ(sequoia_phase_lock_next, 0);
}

TEST_F(SequoiaCraft, AStatePastTheTableRunsNothingAndIsCounted) {
  SequoiaPlayer& p = Flying(0);
  // The count is compared as a difference, so whatever it held before does not matter.
  const int32_t before = sequoia_player_bad_states;
  p.state = 18;
  Frame(0);
  p.state = 200;
  Frame(0);
  EXPECT_EQ(sequoia_player_bad_states, before + 2);
  EXPECT_EQ(p.x, 100);
}

TEST_F(SequoiaCraft, TheShadowMapsRowWrapsWithTheScrollMap) {
  // Row 4 alone is land, column 3.
  static uint8_t map[kSequoiaShadowRows];
  std::memset(map, 0, sizeof map);
  // Columns run from the high bit down: column 0 is 0x80, so column 3 is 0x10.
  map[4] = 0x80 >> 3;
  // The global keeps this pointer after the test ends, which is why the map has static storage;
  // the next SetUp sets the pointer to null.
  sequoia_shadow_rows_in_use = map;
  sequoia_section_flag = 0;
  SequoiaPlayer& p = Flying(0, 100, 208);
  // Row 0xFFE0 / 32 = 2047, + (208 - 18) / 32 = 5: 2052 wraps to 4; column
  // (100 + 16) / 32 = 3.
  sequoia_stage_pos = 0xFFE0;
  p.shadow_on = 0;
  sequoia_player_shadow_map(p);
  EXPECT_NE(p.shadow_on, 0);
  // Elsewhere the flag keeps what the input phase gave it.
  sequoia_stage_pos = 0x1000;
  // 0x1000 / 32 is 128, and the same 5 rows on top give 133, which is not land. Starting from 0
  // shows that the map lookup did not set the flag.
  p.shadow_on = 0;
  sequoia_player_shadow_map(p);
  EXPECT_EQ(p.shadow_on, 0);
}

TEST_F(SequoiaCraft, TheShadowGroupFollowsTheCraftWhoseNumberItHolds) {
  SequoiaPlayer& a = Flying(0, 100, 100);
  SequoiaPlayer& b = Flying(1, 60, 150);
  a.shadow_on = b.shadow_on = 1;
  // Byte 5 of the group's first part holds the number of the craft it follows, here the second
  // one.
  Bytes(sequoia_shadow_part(0))[5] = 1;
  sequoia_player_shadow(a);
  sequoia_player_shadow(b);
  // The shadow is offset from the second craft at (60, 150): 60 + 16 = 76 and 150 - 18 = 132. The
  // right half is a further 16 along, at 92.
  EXPECT_EQ(sequoia_shadow_part(0).x, 76);
  EXPECT_EQ(sequoia_shadow_part(0).y, 132);
  EXPECT_EQ(sequoia_shadow_part(1).x, 92);
  EXPECT_EQ(sequoia_shadow_part(0).attr, 14);
  // No wings: their shadows hidden.
  EXPECT_EQ(sequoia_shadow_part(2).attr, 30);
  b.shadow_on = 0;
  sequoia_player_shadow(b);
  // Bit 0x10 of the attribute hides a part; 30 above is the visible 14 with that bit set.
  EXPECT_NE(sequoia_shadow_part(0).attr & 0x10, 0);
}

// ---- Shot patterns ---------------------------------------------------------------------

TEST_F(SequoiaCraft, EachPatternFillsItsShotsFromItsRecords) {
  // The fields follow the order of the bytes in the record, apart from y, which is the same for
  // all. Here x is an offset from the craft, and dx is signed, as the shots fan out both ways.
  struct Shot {
    uint8_t code, attr;
    int x;
    int8_t dx;
    uint8_t dy, w, h, fly, wait, kind, power;
  };
  struct Case {
    int32_t pattern;
    std::vector<Shot> shots;
    bool paired;
  };
  const Case cases[] = {
      {kPatternNormal, {{0x3F, 9, 8, 0, 8, 8, 8, 255, 0, 0, 1}}, false},
      {kPatternNormal1, {{0x94, 9, 0, 0, 14, 8, 8, 255, 0, 1, 1}, {0x94, 9, 15, 0, 14, 8, 8, 255, 0, 1, 1}}, true},
      {kPatternWide, {{0x3F, 9, -8, 0, 8, 8, 8, 255, 0, 0, 1}, {0x3F, 9, 24, 0, 8, 8, 8, 255, 0, 0, 1}}, true},
      {kPatternWide1, {{0x90, 9, -8, 0, 14, 8, 8, 255, 0, 1, 1}, {0x90, 9, 23, 0, 14, 8, 8, 255, 0, 1, 1}}, true},
      {kPatternSpread5,
       {{0x9B, 9, 12, -12, 12, 12, 14, 12, 3, 2, 2},
        {0x9B, 9, 10, -6, 13, 12, 14, 12, 2, 2, 2},
        {0x9A, 9, 8, 0, 14, 12, 14, 12, 1, 2, 3},
        {0x9B, 9, 6, 6, 13, 12, 14, 12, 2, 2, 2},
        {0x9B, 9, 4, 12, 12, 12, 14, 12, 3, 2, 2}},
       false},
      {kPatternSpread7,
       {{0x9B, 9, 14, -14, 7, 12, 14, 12, 4, 2, 2},
        {0x9B, 9, 12, -12, 12, 12, 14, 12, 3, 2, 2},
        {0x9B, 9, 10, -6, 13, 12, 14, 12, 2, 2, 2},
        {0x9A, 9, 8, 0, 14, 12, 14, 12, 1, 2, 3},
        {0x9B, 9, 6, 6, 13, 12, 14, 12, 2, 2, 2},
        {0x9B, 9, 4, 12, 12, 12, 14, 12, 3, 2, 2},
        {0x9B, 9, 2, 14, 7, 12, 14, 12, 4, 2, 2}},
       false},
      {kPatternThree,
       {{0x92, 9, 8, 0, 12, 8, 8, 255, 0, 3, 1}, {0x91, 9, -8, -6, 11, 8, 8, 255, 0, 3, 1},
        {0x93, 9, 24, 6, 11, 8, 8, 255, 0, 3, 1}},
       false},
      {kPatternHeavy1, {{0x95, 9, 8, 0, 8, 14, 10, 255, 0, 4, 3}}, false},
      {kPatternHeavy2, {{0x95, 9, -8, 0, 8, 14, 10, 255, 0, 4, 3}, {0x95, 9, 24, 0, 8, 14, 10, 255, 0, 4, 3}}, false},
      {kPatternBeam2, {{0x96, 9, 8, 0, 16, 14, 8, 255, 1, 5, 3}, {0x9F, 9, 8, 0, 16, 14, 8, 255, 2, 5, 2}}, false},
      {kPatternBeam4B,
       {{0x96, 7, 24, 0, 16, 14, 8, 255, 1, 5, 4}, {0x9F, 7, 24, 0, 16, 14, 8, 255, 2, 5, 2},
        {0x96, 7, -8, 0, 16, 14, 8, 255, 1, 5, 4}, {0x9F, 7, -8, 0, 16, 14, 8, 255, 2, 5, 2}},
       false},
      {kPatternBeam2C, {{0x96, 12, 8, 0, 16, 14, 8, 255, 1, 5, 5}, {0x9F, 12, 8, 0, 16, 14, 8, 255, 2, 5, 2}}, false},
  };
  for (const Case& c : cases) {
    // Clearing before each pattern frees the records, so shot i is found in the i-th record of the
    // player's set and the shot count starts from 0.
    sequoia_obj_clear_all();
    sequoia_players_point();
    SequoiaPlayer& p = Flying(1, 100, 50);
    sequoia_shots_fire(p, c.pattern);
    EXPECT_EQ(p.shots, c.shots.size()) << c.pattern;
    for (size_t i = 0; i < c.shots.size(); ++i) {
      const Shot& w = c.shots[i];
      uint8_t* b = Bytes(R(kPlayer2Shots + int32_t(i)));
      EXPECT_EQ(b[0], w.code) << c.pattern << " shot " << i;
      EXPECT_EQ(b[1], w.attr) << c.pattern << " shot " << i;
      // Placement is relative to the craft at (100, 50): the normal shot's offset 8 gives x 108,
      // and an offset of -8 gives 92. All shots start 8 above the craft, at y 58.
      EXPECT_EQ(b[2], uint8_t(100 + w.x)) << c.pattern << " shot " << i;
      EXPECT_EQ(b[3], 58) << c.pattern << " shot " << i;
      // A negative speed is stored in two's complement, so -12 reads back as 244.
      EXPECT_EQ(b[4], uint8_t(w.dx)) << c.pattern << " shot " << i;
      EXPECT_EQ(b[5], w.dy) << c.pattern << " shot " << i;
      EXPECT_EQ(b[6], w.w) << c.pattern << " shot " << i;
      EXPECT_EQ(b[7], w.h) << c.pattern << " shot " << i;
      EXPECT_EQ(b[8], kShotFlying);
      EXPECT_EQ(b[9], 1);
      EXPECT_EQ(b[10], w.fly) << c.pattern << " shot " << i;
      EXPECT_EQ(b[11], w.wait) << c.pattern << " shot " << i;
      EXPECT_EQ(b[12], w.kind) << c.pattern << " shot " << i;
      EXPECT_EQ(b[13], w.power) << c.pattern << " shot " << i;
      if (c.paired) {
        EXPECT_EQ(b[14], 1);
        // Byte 15 tells the left shot, 0, from the right one, 1. It lets an exploding shot find
        // its partner in the neighbouring record, so a pair has to occupy consecutive records.
        EXPECT_EQ(b[15], i);
      }
    }
    // The record after the last shot must be untouched, which catches a pattern that writes one
    // too many.
    EXPECT_EQ(R(kPlayer2Shots + int32_t(c.shots.size())).kind, kKindFree) << c.pattern;
  }
}

TEST_F(SequoiaCraft, AFullSetOfRecordsLeavesShotsInTheScratchRecord) {
  SequoiaPlayer& p = Flying(0);
  // Seven of the nine taken, every other one.
  for (const int32_t i : {0, 1, 2, 4, 5, 6, 8}) R(kPlayer1Shots + i).kind = kShotFlying;
  p.shots = 7;
  sequoia_shots_fire(p, kPatternSpread5);
  EXPECT_EQ(R(kPlayer1Shots + 3).code, 0x9B);
  EXPECT_EQ(R(kPlayer1Shots + 7).code, 0x9B);
  EXPECT_EQ(sequoia_obj_scratch->kind, kShotFlying);
  EXPECT_EQ(sequoia_obj_scratch->code, 0x9B);  // the last three went there
  // Shots that went to the scratch record are counted as well: 7 + 5 = 12, although just nine
  // records exist.
  EXPECT_EQ(p.shots, 12);
  // A paired pattern with no two neighbours free writes nothing.
  sequoia_shots_fire(p, kPatternNormal1);
  EXPECT_EQ(p.shots, 12);
}

// ---- Phases --------------------------------------------------------------------------------

TEST_F(SequoiaCraft, AShotDownCraftExplodesFor117FramesThenIsAbsent) {
  SequoiaPlayer& p = Flying(0, 100, 100);
  sequoia_player(1).state = kPlayerPlaying;
  p.state = kPlayerDown;
  int32_t frames = 0;
  // The limit ends the test if the state should stay, instead of looping for good.
  while (p.state == kPlayerDown && frames < 300) {
    Frame(0);
    // The frame that leaves the state is not counted, so 117 counted frames mean the change comes
    // on the 118th call.
    if (p.state == kPlayerDown) ++frames;
    if (frames == 1) {
      // A 2 x 2 block from the craft's place: top row 4 up, bottom 12 down.
      EXPECT_EQ(p.code, 0x50);
      EXPECT_EQ(sequoia_player_part(p, 3).code, 0x59);
      EXPECT_EQ(p.y, 104);
      EXPECT_EQ(sequoia_player_part(p, 2).y, 88);
      EXPECT_TRUE(sequoia_vibration_is(4, 0));
    }
  }
  EXPECT_EQ(frames, 117);
  EXPECT_EQ(p.state, kPlayerAbsent);
  EXPECT_EQ(p.entry_counter, 11);
  EXPECT_EQ(sequoia_partner_down, 0);
}

TEST_F(SequoiaCraft, InTheDemoAShotDownCraftStaysInItsExplosion) {
  sequoia_playing = 0;
  SequoiaPlayer& p = Flying(0);
  p.state = kPlayerDown;
  for (int32_t f = 0; f < 300; ++f) {
    // Cleared before each frame, so the check at the end shows that the explosion keeps setting it
    // and did not set it just once.
    sequoia_demo_over = 0;
    Frame(0);
  }
  EXPECT_EQ(p.state, kPlayerDown);
  EXPECT_EQ(sequoia_demo_over, 1);
  EXPECT_FALSE(sequoia_vibration_is(4, 0));
}

TEST_F(SequoiaCraft, AReenteringCraftHoldsBelowTheFieldUnderThePhaseLock) {
  SequoiaPlayer& p = Flying(0);
  SequoiaPlayer& o = Flying(1);
  p.state = kPlayerReenter;
  // Hidden and below the field: y is a byte that grows upward, so 240 has to pass 255 and wrap to
  // 0 before the craft comes into view.
  p.attr = 0x10, p.y = 240;
  sequoia_phase_lock = 1;
  for (int32_t f = 0; f < 50; ++f) Frame(0);
  EXPECT_EQ(p.state, kPlayerReenter);
  EXPECT_EQ(p.y, 240);
  EXPECT_NE(p.attr & 0x10, 0);
  // The re-entry itself moves the craft to its entry column; Flying had placed it at 100.
  EXPECT_EQ(p.x, 48);
  // With the stage change on its way (the other craft in state 8), too.
  o.state = kPlayerLanding;
  // The phase lock is still on here, so the partner's landing must not let the craft rise either.
  Frame(0);
  EXPECT_EQ(p.y, 240);
  // The lock gone, it rises 2 a frame into the field and flies from y 48.
  o.state = kPlayerPlaying;
  sequoia_phase_lock = 0;
  int32_t flying = -1;
  for (int32_t f = 1; f <= 100 && flying < 0; ++f) {
    Frame(0);
    if (p.state == kPlayerPlaying) flying = f;
  }
  EXPECT_EQ(flying, 32);  // 240 + 2 x 32 = 304: y 48
  EXPECT_EQ(p.y, 48);
  EXPECT_EQ(p.attr & 0x10, 0);
  // Alone (the other absent), the hold lets the lock go.
  p.state = kPlayerReenter;
  o.state = kPlayerAbsent;
  sequoia_phase_lock = 1;
  Frame(0);
  // With no partner flying there is nobody left to release the lock, so the held craft must do it
  // or wait for good.
  EXPECT_EQ(sequoia_phase_lock, 0);
}

TEST_F(SequoiaCraft, AStageChangeTakesBothFlyingCraftThroughIt) {
  SequoiaPlayer& a = Flying(0, 100, 100);
  SequoiaPlayer& b = Flying(1, 140, 120);
  sequoia_stage_slot = 2;
  sequoia_state_request = 8;
  sequoia_event_hold = 0xFFFF;
  // Running the first craft alone is enough: taking the request moves both into the landing state.
  Frame(0);
  EXPECT_EQ(a.state, kPlayerLanding);
  EXPECT_EQ(b.state, kPlayerLanding);
  int32_t phase2[2] = {-1, -1}, done[2] = {-1, -1}, reset = -1;
  // A marker in the general records. The stage reset frees it, so the frame on which its kind
  // becomes 0 dates the reset.
  R(kGeneral).kind = 1;
  for (int32_t f = 1; f <= 800; ++f) {
    Frame(0);
    Frame(1);
    for (int32_t n = 0; n < 2; ++n) {
      SequoiaPlayer& p = sequoia_player(n);
      // Catches the first frame of the second half for each craft, as the positions checked here
      // change on later steps.
      if (phase2[n] < 0 && p.phase2 != 0) {
        phase2[n] = f;
        // The 3 x 2 block at the bottom: player 2's extra records are
        // player 1's shot records 5-8.
        EXPECT_EQ(p.x, n == 0 ? 48 : 160);
        EXPECT_EQ(p.y, 16);
        const int32_t extra = n == 0 ? kPlayer1Shots : kPlayer1Shots + 4;
        EXPECT_EQ(R(extra).code, 194);
        EXPECT_EQ(R(extra + 1).code, 200);
        EXPECT_EQ(R(extra + 3).code, 202);
        // The third column is 32 right of the craft, 48 + 32 = 80 or 160 + 32 = 192, and the lower
        // row 16 below it, at y 0.
        EXPECT_EQ(R(extra + 3).x, n == 0 ? 80 : 192);
        EXPECT_EQ(R(extra + 3).y, 0);
      }
      if (done[n] < 0 && p.state == kPlayerPlaying) done[n] = f;
    }
    if (reset < 0 && R(kGeneral).kind == 0) reset = f;
  }
  // The climb: 32 + 16 + 16 + 10 + 10 + 8 + 8 frames, then the blank step
  // with frames 40 that lasts 256 (the stage reset as it starts); the rise
  // 16 + 8 + 8 + 8 + 16.
  EXPECT_EQ(reset, 101);
  // The climb adds up to 100 frames, so the blank step starts on frame 101, and 256 later comes
  // the second half.
  EXPECT_EQ(phase2[0], 101 + 256);
  EXPECT_EQ(phase2[1], phase2[0]);
  // The rise takes 56 frames, and flight resumes on the one after.
  EXPECT_EQ(done[0], phase2[0] + 57);
  EXPECT_EQ(done[1], done[0]);
  EXPECT_EQ(sequoia_ground_pos, 0x7000);
  EXPECT_EQ(sequoia_event_hold, 0);
  EXPECT_EQ(sequoia_state_request, 0);
  EXPECT_EQ(sequoia_section_flag, 1);
  EXPECT_EQ(sequoia_shadows_on, 1);
  EXPECT_EQ(a.x, 56);  // the last step moved it 8 right
}

TEST_F(SequoiaCraft, TheSomersaultWithWingsReturnsToFlightAtOnce) {
  SequoiaPlayer& p = Flying(0);
  p.status = kWingsOn;
  p.state = kPlayerSpecial;
  Frame(0);
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(sequoia_player_part(p, 2).code, 44);
  EXPECT_EQ(sequoia_player_part(p, 2).y, 255);
  // Without wings it takes the manoeuvre's frames: 16 + 16 + 15 + 4 + 4 +
  // 6 to the block, whose 16 frames hold 240 while a ship sinks off.
  for (const uint8_t mode : {0, 1}) {
    SequoiaPlayer& q = Flying(0);
    // The first part left the wings on in this same record, which would end the manoeuvre at once.
    q.status = kWingsNone;
    q.state = kPlayerSpecial;
    sequoia_scroll_mode = mode;
    int32_t frames = 0, block = 0;
    while (q.state == kPlayerSpecial && frames < 600) {
      Frame(0);
      ++frames;
      // Code 0x4C on the third part marks the block, so its frames can be counted apart from the
      // rest.
      if (sequoia_player_part(q, 2).code == 0x4C) ++block;
    }
    EXPECT_EQ(block, mode == 1 ? 240 : 16) << int(mode);
    // The total is 107 frames in mode 0 and 331 in mode 1; the whole difference of 224 is in the
    // block.
    EXPECT_EQ(frames, (mode == 1 ? 240 : 16) + 61 + 8 + 8 + 4 + 4 + 4 + 1 + 1) << int(mode);
  }
  sequoia_scroll_mode = 0;
}

TEST_F(SequoiaCraft, TheFlyOffEndsTheStageWithItsRate) {
  struct Case {
    uint8_t beaten;
    uint16_t destroyed, spawned;
    uint8_t rate, result;
  };
  // Difficulty 6 asks for 70.
  const Case cases[] = {
      {1, 0, 9, 100, 0}, {0, 0, 9, 0, 1}, {0, 6, 9, 66, 1}, {0, 7, 9, 77, 0}, {0, 12, 9, 100, 0},
  };
  // Swallows the diagnostic text while the cases run; the sink is global and is put back after the
  // loop.
  SetDiagnosticSink([](const char*) {});
  for (const Case& c : cases) {
    SequoiaPlayer& p = Flying(0);
    sequoia_player(1).state = kPlayerAbsent;
    sequoia_player(1).attr = 0x10;
    p.state = kPlayerFlyOff;
    sequoia_stage = 4;
    sequoia_difficulty_d = 70;
    sequoia_ship_beaten = c.beaten;
    sequoia_weight_destroyed = c.destroyed;
    sequoia_weight_spawned = c.spawned;
    sequoia_retry_flag = 0;
    // 9 is neither of the two results, so a stage end that forgot to write one would be noticed.
    sequoia_stage_result = 9;
    sequoia_stage_end_latch = 0;
    // A request left standing would act on the craft again in a later state, so the fly off has to
    // clear it.
    sequoia_state_request = 12;
    for (int32_t f = 0; f < 200 && p.state == kPlayerFlyOff; ++f) Frame(0);
    EXPECT_EQ(sequoia_state_request, 0);
    EXPECT_EQ(p.state, kPlayerDeck);
    EXPECT_EQ(p.code, 74);
    EXPECT_EQ(p.y, 80);
    EXPECT_EQ(sequoia_clear_rate, c.rate) << c.destroyed;
    EXPECT_EQ(sequoia_stage_result, c.result) << c.destroyed;
    EXPECT_EQ(sequoia_stage_end_latch, 1) << c.destroyed;
  }
  SetDiagnosticSink(nullptr);
  sequoia_ship_beaten = 0;
}

TEST_F(SequoiaCraft, TheTakeOffRunsItsStepsIntoFlight) {
  SequoiaPlayer& p = Flying(0, 104, 80);
  p.state = kPlayerTakeoff;
  p.code = 74;
  sequoia_phase_lock = 1;
  int32_t frames = 0, block = 0;
  while (p.state == kPlayerTakeoff && frames < 1000) {
    Frame(0);
    ++frames;
    if (sequoia_player_part(p, 2).code == 0x4C) ++block;
  }
  // The steps add up to 517, and one more frame hands over to flight, 518 in all.
  EXPECT_EQ(frames, 200 + 15 + 32 + 24 + 16 + 8 + 15 + 8 + 15 + 16 + 96 + 40 + 32 + 1);
  EXPECT_EQ(block, 96);  // the 2 x 2 step, the 55th
  EXPECT_EQ(p.state, kPlayerPlaying);
  EXPECT_EQ(p.vulnerable, 1);
  EXPECT_EQ(p.x, 104 - 15);  // player 1 moves left by the x steps
  EXPECT_EQ(p.y, 104);
  // The take-off starts under the lock and must release it, or the craft would reach flight with
  // its phases still locked.
  EXPECT_EQ(sequoia_phase_lock, 0);
}

}  // namespace
