// Character 7's numbers and rules: the normals' reach by version, the
// slide's glide, the dive's trigger, the command's time limits, the victory
// float and DAMSON's teleport.
#include <gtest/gtest.h>

#include <initializer_list>

#include "titles/damson/fighters/c7_rules.h"

namespace {

TEST(DamsonC7Rules, StandingAndCrouchingSequences) {
  struct Case {
    int32_t version;
    bool kick;
    int32_t strength;
    int distance;
    uint16_t buttons;
    bool crouch;
    int32_t seq;
  };
  const Case cases[] = {
      {kC7Aspen, false, 1, 48, 0, false, 2},       // medium punch at its limit is close
      {kC7Aspen, false, 1, 49, 0, false, 3},       // one beyond is far
      {kC7Damson, true, 2, 67, 0x1000, false, 11},  // strong kick, far, up held
      {kC7Normal, true, 2, 66, 0x2000, false, 9},   // at the limit with +x
      {kC7Aspen, true, 0, 51, 0, false, 0},
      {kC7Aspen, true, 0, 52, 0x8000, false, 3},
      {kC7Aspen, true, 0, 0, 0, true, 1},          // the weak crouching kick always slides
      {kC7Damson, true, 0, -40, 0, true, 1},
      {kC7Normal, true, 0, 50, 0, true, 0},        // NORMAL's close weak kick up to 50
      {kC7Normal, true, 0, 51, 0, true, 1},
      {kC7Aspen, false, 2, 41, 0, true, 4},
      {kC7Aspen, false, 2, 42, 0, true, 5},
  };
  for (const Case& c : cases) {
    const C7Data& d = c7_data(c.version);
    const int32_t seq = c.crouch ? c7_crouch_seq(d, c.kick, c.strength, int16_t(c.distance))
                                 : c7_stand_seq(d, c.kick, c.strength, uint16_t(c.distance), c.buttons);
    EXPECT_EQ(seq, c.seq) << c.version << " kick " << c.kick << " strength " << c.strength << " at " << c.distance;
  }
  // A standing distance is read unsigned: an opponent behind is far.
  EXPECT_EQ(c7_stand_seq(c7_data(kC7Aspen), false, 0, uint16_t(-5), 0), 1);
}

TEST(DamsonC7Rules, SlideGlides) {
  // Weak, medium and strong from rest: 10.0, 12.0 and 14.0 a frame, one
  // less each frame down to 0.
  const int pixels[3] = {55, 78, 105};
  for (int s = 0; s < 3; ++s) {
    int32_t moved = 0;
    EXPECT_EQ(c7_slide_glide(s, &moved), 11 + 2 * s) << s;
    EXPECT_EQ(moved, pixels[s]) << s;
  }
  for (int32_t seq = 0; seq < 6; ++seq) EXPECT_EQ(c7_is_slide(seq), seq != 0 && seq != 2) << seq;
}

TEST(DamsonC7Rules, DiveAndJumpingAttacks) {
  EXPECT_FALSE(c7_dives(2, 71, 0x4000));
  EXPECT_TRUE(c7_dives(2, 72, 0x4000));
  EXPECT_FALSE(c7_dives(2, 72, 0x8000));
  EXPECT_FALSE(c7_dives(1, 100, 0x4000));
  EXPECT_FALSE(c7_n_dives(2, -257));
  EXPECT_TRUE(c7_n_dives(2, -256));
  EXPECT_TRUE(c7_n_dives(2, 255));
  EXPECT_FALSE(c7_n_dives(2, 256));
  EXPECT_EQ(c7_air_seq(c7_data(kC7Aspen), 2, true), 5);
  EXPECT_EQ(c7_air_seq(c7_data(kC7Normal), 2, true), 4);
  EXPECT_EQ(c7_data(kC7Normal).dive_seq, 5);
  EXPECT_EQ(c7_data(kC7Damson).dive_seq, 6);
  // Punch and kick facing +x, then facing -x mirrored.
  EXPECT_EQ(c7_dive_dir(false, true), 0);
  EXPECT_EQ(c7_dive_dir(true, true), 1);
  EXPECT_EQ(c7_dive_dir(true, false), 2);
  EXPECT_EQ(c7_dive_dir(false, false), 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(kC7DiveSteps[i][0], -kC7DiveSteps[3 - i][0]) << i;
}

TEST(DamsonC7Rules, CommandStrengthAndTime) {
  // Weak needs 1 frame left, medium 3, strong 5.
  struct Case {
    uint16_t bits;
    int32_t strength, least;
  };
  for (const Case& c : {Case{0x80, 0, 1}, Case{0x10, 1, 3}, Case{0x04, 2, 5}, Case{0x94, 0, 1}, Case{0x14, 1, 3}}) {
    EXPECT_EQ(c7_command_strength(c.bits), c.strength) << c.bits;
    EXPECT_FALSE(c7_command_in_time(c.least - 1, c.strength)) << c.bits;
    EXPECT_TRUE(c7_command_in_time(c.least, c.strength)) << c.bits;
  }
  // DAMSON's commands 0 and 1 draw three frames more; its teleport does not.
  for (int r = 0; r < 256; r += 37) {
    EXPECT_EQ(c7_command_time(c7_data(kC7Aspen), uint8_t(r), false), kC7CommandTimes[r & 31]);
    EXPECT_EQ(c7_command_time(c7_data(kC7Damson), uint8_t(r), false), kC7CommandTimes[r & 31] + 3);
    EXPECT_EQ(c7_command_time(c7_data(kC7Damson), uint8_t(r), true), kC7CommandTimes[r & 31]);
  }
}

TEST(DamsonC7Rules, VictoryFloat) {
  for (int r = 0; r < 16; ++r) {
    const bool first = r == 3 || r == 7 || r == 12;
    EXPECT_EQ(c7_victory_floats(uint8_t(r + 0x40), false, 1), first) << r;
    EXPECT_EQ(c7_victory_floats(uint8_t(r), false, 2), !first) << r;
    EXPECT_FALSE(c7_victory_floats(uint8_t(r), true, 1)) << r;
  }
  EXPECT_EQ(kC7FloatTable[0], 224);
  EXPECT_EQ(kC7FloatTable[1], 219);
  EXPECT_EQ(kC7FloatTable[8], 0);
  EXPECT_EQ(kC7FloatTable[16], -224);
  EXPECT_EQ(kC7FloatTable[24], 0);
  // From entry 24 it rises 16 frames and sinks 16: about 8.85 pixels each way.
  int32_t y = 0, top = 0;
  for (int i = 0; i < 32; ++i) {
    y += kC7FloatTable[(24 + i) & 31];
    if (i == 15) top = y;
  }
  EXPECT_EQ(top, 2266);
  EXPECT_EQ(y, 0);
}

TEST(DamsonC7Rules, TeleportPairsAndPlaces) {
  struct Pair {
    uint16_t buttons, prev;
    bool together;
  };
  const Pair pairs[] = {
      {0x90, 0x00, true},   // weak and medium down together
      {0x00, 0x14, true},   // medium and strong up together
      {0x90, 0x80, false},  // one already held
      {0x80, 0x00, false},
      {0x84, 0x10, true},   // a third button held does not matter
  };
  for (const Pair& p : pairs) EXPECT_EQ(c7_pair_together(p.buttons, p.prev, kC7PunchPairs), p.together) << p.buttons;
  EXPECT_TRUE(c7_pair_together(0x60, 0, kC7KickPairs));
  EXPECT_FALSE(c7_pair_together(0x90, 0, kC7KickPairs));

  // A player at 100 facing +x (facing 1) and the opponent at 200. A motion
  // begun toward has back = 0 xor 1; begun away, 1 xor 1.
  const int32_t toward = c7_teleport_variant(true, true, 200, 100);
  EXPECT_EQ(toward, 2);
  EXPECT_EQ(c7_teleport_x(200, 100, toward), 312);  // 112 beyond the opponent's point
  const int32_t away = c7_teleport_variant(false, false, 200, 100);
  EXPECT_EQ(away, 0);
  EXPECT_EQ(c7_teleport_x(200, 100, away), 8);  // 192 on the player's own side
  // Mirrored: a player at 300 facing -x (facing 0).
  EXPECT_EQ(c7_teleport_variant(true, false, 200, 300), 2);
  EXPECT_EQ(c7_teleport_x(200, 300, 2), 88);
  EXPECT_EQ(c7_teleport_variant(true, true, 200, 300), 1);
  EXPECT_EQ(c7_teleport_x(200, 300, 1), 312);
  EXPECT_EQ(c7_teleport_x(200, 100, 3), 376);
}

// Feeds a recogniser one frame per entry: direction, buttons newly pressed.
struct Input {
  uint16_t dir, pressed;
};
uint16_t Feed(C7CommandRecord& r, const uint16_t* words, const C7Data& d, std::initializer_list<Input> frames) {
  uint16_t bits = 0;
  for (const Input& f : frames) bits = c7_recognise(r, words, d, f.dir, f.pressed, 0);
  return bits;
}

TEST(DamsonC7Rules, CommandRecogniser) {
  const C7Data& d = c7_data(kC7Aspen);
  // Down, down+toward, toward, then the punch; or the punch with the last
  // direction; a release counts.
  C7CommandRecord r{};
  EXPECT_EQ(Feed(r, kC7Command0, d, {{0x4000, 0}, {0xC000, 0}, {0x8000, 0}, {0x8000, 0x80}}), 0x80);
  EXPECT_EQ(r.step, 2);
  r = {};
  EXPECT_EQ(Feed(r, kC7Command0, d, {{0x4000, 0}, {0xC000, 0}, {0x8000, 0x10}}), 0x10);
  EXPECT_EQ(r.step, 1);
  r = {};
  Feed(r, kC7Command0, d, {{0x4000, 0}, {0xC000, 0}, {0x8000, 0}});
  EXPECT_EQ(c7_recognise(r, kC7Command0, d, 0, 0, 0x04), 0x04);
  // A kick is not taken; a direction that differs only waits.
  r = {};
  EXPECT_EQ(Feed(r, kC7Command0, d, {{0x4000, 0}, {0x4000, 0}, {0xC000, 0}, {0x8000, 0}, {0, 0x60}}), 0);
  EXPECT_EQ(r.step, 2);
  // A wrong first direction leaves it idle; the time running out clears it.
  r = {};
  Feed(r, kC7Command1, d, {{0x8000, 0}});
  EXPECT_EQ(r.step, 0);
  Feed(r, kC7Command1, d, {{0x2000, 0}});
  ASSERT_EQ(r.step, 1);
  const int frames = r.timer;
  for (int i = 1; i < frames; ++i) c7_recognise(r, kC7Command1, d, 0x2000, 0, 0);
  EXPECT_EQ(r.step, 1);
  c7_recognise(r, kC7Command1, d, 0x2000, 0, 0);
  EXPECT_EQ(r.step, 0);
  EXPECT_EQ(r.index, 0);
}

TEST(DamsonC7Rules, CommandCompletion) {
  struct Case {
    uint16_t bits;
    int8_t timer;
    bool shot, blocked, buffered;
    bool done;
    int8_t step_after;  // 0 when the record was cleared
    uint8_t locked;
  };
  const Case cases[] = {
      {0x80, 1, false, false, false, true, 2, 0},   // weak with one frame left
      {0x04, 4, false, false, false, false, 0, 0},  // strong needs more than 4
      {0x04, 5, false, false, false, true, 2, 0},
      {0x80, 9, true, false, false, false, 2, 0},   // a shot out: left waiting
      {0x10, 9, false, true, true, false, 2, 1},    // cannot act: the buffer arms
      {0x10, 9, false, true, false, false, 2, 0},
  };
  for (const Case& c : cases) {
    C7CommandRecord r{2, c.timer, 0, 3};
    uint8_t locked = 0;
    int8_t index = -1, strength = -1, field = -1;
    const bool done =
        c7_command_complete(r, c.bits, 1, field, c.shot, c.blocked, c.buffered, C7Buffer{locked, index, strength});
    EXPECT_EQ(done, c.done) << c.bits << " at " << int(c.timer);
    EXPECT_EQ(r.done, c.done ? 1 : 0);
    EXPECT_EQ(r.step, c.step_after) << c.bits << " at " << int(c.timer);
    EXPECT_EQ(locked, c.locked);
    if (!c.shot) {
      EXPECT_EQ(field, c7_command_strength(c.bits));
    }
    if (c.done || c.blocked) {
      EXPECT_EQ(index, 1);
    }
  }
}

TEST(DamsonC7Rules, TeleportRecogniser) {
  struct Case {
    uint16_t first, last;
    uint16_t pair;
    int32_t form;
    int16_t lands;  // a player at 100 facing +x, the opponent at 200
  };
  const Case cases[] = {
      {0x8000, 0xC000, 0x90, kC7TeleportPunch, 312},  // toward: 112 beyond
      {0x2000, 0x6000, 0x60, kC7TeleportKick, 8},     // away: 192 short
      {0x2000, 0x6000, 0x90, kC7TeleportPunch, 88},
      {0x8000, 0xC000, 0x80, kC7TeleportNone, 0},     // one button is no pair
  };
  for (const Case& c : cases) {
    C7TeleportRecogniser t{};
    for (uint16_t dir : {c.first, uint16_t(0x4000)}) EXPECT_EQ(c7_teleport_recognise(t, dir, 0, 0, 1, false), 0);
    EXPECT_EQ(c7_teleport_recognise(t, c.last, c.pair, 0, 1, false), c.form) << c.first;
    EXPECT_EQ(t.step, 3);
    if (c.form == kC7TeleportNone) continue;
    const int32_t variant = c7_teleport_variant(c.form == kC7TeleportPunch, t.back != 0, 200, 100);
    EXPECT_EQ(c7_teleport_x(200, 100, variant), c.lands) << c.first;
  }
  // Held directions with more than the one bit do not begin it; a bonus
  // round resets it.
  C7TeleportRecogniser t{};
  c7_teleport_recognise(t, 0xC000, 0, 0, 1, false);
  EXPECT_EQ(t.step, 0);
  c7_teleport_recognise(t, 0x8000, 0, 0, 1, false);
  c7_teleport_recognise(t, 0x4000, 0, 0, 1, false);
  EXPECT_EQ(c7_teleport_recognise(t, 0xC000, 0x90, 0, 1, true), kC7TeleportNone);
  EXPECT_EQ(t.step, 0);
}

}  // namespace
