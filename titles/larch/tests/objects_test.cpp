// LARCH's object programs and motion, hits, contact, items and score on
// small fixtures: programs of a few steps in a table of the test's, records
// placed by hand, the steppers run a frame at a time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/larch/core/work.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/objects/containers.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/routines.h"
#include "titles/larch/objects/shield.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tests/larch_support.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Obj(int i) { return larch_work.objects[i]; }

// Program 0: a long plain step (dx, dy set by the test afterwards).
// Program 1: a call of routine 0, then a plain step.
// Program 2: a chain into program 3.
// Program 3: a call step first (applied as a plain step by a chain).
// Program 4: two plain steps of 2 frames, patterns 40 and 41.
// Program 5: an end step.
constexpr MotionStep kLong[] = {{200, 10, 0, 0, 0}};
constexpr MotionStep kCall[] = {{0, 0, 0, 0, 0}, {9, 77, 0, 0, 0}};
constexpr MotionStep kChain[] = {{255, 0, 0, 0, 0}};
constexpr MotionStep kCallFirst[] = {{0, 55, 3, 1, -1}};
constexpr MotionStep kTwo[] = {{2, 40, 1, 2, 0}, {2, 41, 1, 2, 0}, {254, 0, 0, 0, 0}};
constexpr MotionStep kEnd[] = {{254, 0, 0, 0, 0}};
const MotionProgram kPrograms[] = {{kLong, 0}, {kCall, 0}, {kChain, 3}, {kCallFirst, 0}, {kTwo, 0}, {kEnd, 0}};

std::vector<std::string> g_calls;
bool g_goto = false;

int32_t Routine0(LarchObject& o) {
  g_calls.push_back("routine x" + std::to_string(o.x));
  if (g_goto) return larch_small_goto(o, &kPrograms[4]);
  return kLarchRoutineReturned;
}
const LarchRoutine kRoutines[] = {Routine0};

class LarchObjects : public larchtest::TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    saved_ = larch_program_tables;
    larch_program_tables = {kPrograms, 6, kRoutines, 1};
    g_calls.clear();
    g_goto = false;
    W().in_play = 128;
    W().objects[kShip].state = kStateActive;
  }
  void TearDown() override {
    larch_program_tables = saved_;
    TitleTest::TearDown();
  }
  LarchProgramTables saved_{};
  // A small object in record i running program p, its first step due.
  LarchObject& Small(int i, int p, uint8_t x, uint8_t y, int8_t dx = 0, int8_t dy = 0) {
    LarchObject& o = Obj(i);
    o = LarchObject{};
    o.state = kStateActive;
    o.x = x;
    o.y = y;
    o.program = &kPrograms[p];
    o.step_timer = 1;
    o.flags = 3;  // no tests unless the test asks
    Fetch(o, dx, dy);
    return o;
  }
  // The first step taken, then the motion the test wants.
  void Fetch(LarchObject& o, int8_t dx, int8_t dy) {
    const uint8_t x = o.x, y = o.y, attr = o.attr;
    larch_step_small(o);
    o.x = x;
    o.y = y;
    o.attr = attr;
    o.dx = dx;
    o.dy = dy;
  }
  LarchObject& Group(int i, uint8_t kind, uint8_t x, uint8_t y, int8_t dx, int8_t dy) {
    for (int k = 0; k < 4; ++k) Obj(i + k) = LarchObject{};
    LarchObject& o = Obj(i);
    o.state = kStateActive;
    for (int k = 1; k < 4; ++k) Obj(i + k).state = 1;
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.dx = dx;
    o.dy = dy;
    o.program = &kPrograms[0];
    o.step = kLong;
    o.step_timer = 200;
    o.flags = 3 | 4;  // no tests, no walls
    return o;
  }
  std::vector<int> Sounds() {
    std::vector<int> s;
    for (int i = 0; i < W().ring.write; ++i) s.push_back(W().ring.slots[i]);
    return s;
  }
  void SetScore(uint8_t* at, const char* digits) {
    for (int d = 0; d < 8; ++d) at[d] = uint8_t(digits[d] - '0');
  }
  std::string Score(const uint8_t* at) {
    std::string s;
    for (int d = 0; d < 8; ++d) s += char('0' + at[d]);
    return s;
  }
};

// Through the bottom edge into the band (16 pixels of it), out at the top
// at once.
TEST_F(LarchObjects, ASmallObjectLivesInTheBandAndLeavesThroughTheTopAtOnce) {
  LarchObject& down = Small(0, 0, 100, 2, 0, -3);
  larch_step_small(down);
  EXPECT_EQ(down.state, kStateActive);
  EXPECT_EQ(down.y, 255);
  EXPECT_TRUE(larch_in_band(down));
  down.y = 242;
  larch_step_small(down);
  EXPECT_EQ(down.state, 0) << "at 239 in the band";
  EXPECT_EQ(down.x, 0);

  LarchObject& up = Small(1, 0, 100, 254, 0, 3);
  larch_step_small(up);
  EXPECT_EQ(up.y, 1);
  EXPECT_EQ(up.state, 0) << "gone in the frame it rose past the top";

  LarchObject& right = Small(2, 0, 238, 100, 3, 0);
  larch_step_small(right);
  EXPECT_EQ(right.state, 0) << "x 241";
}

// The lower row decides: it lives down to 224 in the band.
TEST_F(LarchObjects, AGroupLivesWhileItsLowerRowIsAbove224InTheBand) {
  LarchObject& g = Group(32, 0x30, 100, 9, 0, -1);
  larch_step_group(g);
  EXPECT_EQ(g.state, kStateActive);
  EXPECT_EQ(Obj(34).y, 248);
  EXPECT_TRUE(larch_in_band(Obj(34)));
  EXPECT_FALSE(larch_in_band(g));
  EXPECT_EQ(Obj(33).x, 116);
  EXPECT_EQ(Obj(35).y, 248);
  for (int f = 0; f < 100 && g.state != 0; ++f) larch_step_group(g);
  EXPECT_EQ(g.state, 0);
  EXPECT_EQ(Obj(34).y, 223) << "removed when the row reached 223";
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Obj(32 + k).x, 240) << k;
  // Out at the side: x 233-251.
  LarchObject& side = Group(36, 0x30, 230, 100, 3, 0);
  larch_step_group(side);
  EXPECT_EQ(side.state, 0);
}

TEST_F(LarchObjects, ABossStaysInsideThePlayfield) {
  struct Case {
    uint8_t x, y;
    int8_t dx, dy;
    uint8_t x_after, y_after;
  } cases[] = {{230, 100, 4, 0, 230, 100}, {100, 254, 0, 3, 100, 255}, {100, 1, 0, -3, 100, 0}};
  for (const Case& c : cases) {
    LarchObject& boss = Group(kBossGroup, 0x69, c.x, c.y, c.dx, c.dy);
    larch_step_group(boss);
    EXPECT_EQ(boss.state, kStateActive) << int(c.x) << "," << int(c.y);
    EXPECT_EQ(boss.x, c.x_after);
    EXPECT_EQ(boss.y, c.y_after);
    EXPECT_FALSE(larch_in_band(boss));
  }
}

TEST_F(LarchObjects, ABouncingGroupTurnsOffAnotherOrMarksOneJustIn) {
  LarchObject& other = Group(36, 0x30, 0, 120, 0, 0);
  LarchObject& g = Group(32, 0x20, 10, 110, 2, -1);
  larch_step_group(g);
  EXPECT_EQ(other.flags & 0x40, 0x40) << "just in at x 0: marked";
  EXPECT_EQ(other.x, 240);
  EXPECT_EQ(g.state, kStateActive);
  EXPECT_EQ(g.bounce_mark, 0);
  EXPECT_EQ(g.dx, 2);

  Group(36, 0x30, 40, 120, 0, 0);
  LarchObject& h = Group(32, 0x20, 30, 110, 2, -1);
  larch_step_group(h);
  EXPECT_EQ(h.bounce_mark, 68);
  EXPECT_EQ(h.dx, -2);
  EXPECT_EQ(h.dy, 1);
  EXPECT_EQ(h.x, 30) << "moved there and back";
  EXPECT_EQ(h.state, kStateActive);
  // While marked it drifts with the background.
  W().scroll_step = 255;
  Group(36, 0x30, 200, 200, 0, 0);
  larch_step_group(h);
  EXPECT_EQ(h.x, 30);
  EXPECT_EQ(h.y, 109);
}

TEST_F(LarchObjects, TheLastKind116RemovalPlaysSound8Once) {
  W().live_counts[116] = 2;
  W().live_counts[40] = 1;
  for (int i = 0; i < 3; ++i) {
    LarchObject& o = Small(i, 0, 50, 50);
    o.kind = i < 2 ? 116 : 40;
    o.program = &kPrograms[5];
    o.step = nullptr;
    o.step_timer = 1;
  }
  W().ring = {};
  for (int i = 0; i < 3; ++i) {
    larch_step_small(Obj(i));
    EXPECT_EQ(Obj(i).state, 0) << i;
  }
  EXPECT_EQ(Sounds(), std::vector<int>{8});
}

// A call whose routine returns ends the frame without motion, and the
// record keeps its timer at 0: the last motion runs 255 frames more before
// the next step. A goto runs the new program's first step at once.
TEST_F(LarchObjects, ACallStepsRoutineEitherEndsTheFrameOrGoesOnAtOnce) {
  LarchObject& o = Small(0, 0, 100, 100, 1, 0);
  o.program = &kPrograms[1];
  o.step = nullptr;
  o.step_timer = 1;
  larch_step_small(o);
  EXPECT_EQ(g_calls, std::vector<std::string>{"routine x100"});
  EXPECT_EQ(o.x, 100) << "no motion";
  EXPECT_EQ(o.step_timer, 0);
  larch_step_small(o);
  EXPECT_EQ(o.x, 101) << "the last plain step's motion goes on";
  o.dx = 0;
  for (int f = 1; f < 255; ++f) larch_step_small(o);
  EXPECT_EQ(g_calls.size(), 1u) << "255 frames of the old motion";
  EXPECT_EQ(o.pattern, 10);
  larch_step_small(o);
  EXPECT_EQ(o.pattern, 77) << "the next step, 256 frames on";

  g_goto = true;
  LarchObject& p = Small(1, 0, 100, 100);
  p.program = &kPrograms[1];
  p.step = nullptr;
  p.step_timer = 1;
  larch_step_small(p);
  EXPECT_EQ(p.pattern, 40);
  EXPECT_EQ(p.x, 102) << "the new step moves in the same frame";
  EXPECT_EQ(p.program, &kPrograms[4]);
}

TEST_F(LarchObjects, AChainIntoACallStepAppliesItAsAPlainStep) {
  LarchObject& o = Small(0, 2, 100, 100);
  o.step_timer = 1;
  o.program = &kPrograms[2];
  o.step = nullptr;
  larch_step_small(o);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(o.program, &kPrograms[3]);
  EXPECT_EQ(o.pattern, 55);
  EXPECT_EQ(o.attr, 3);
  EXPECT_EQ(o.step_timer, 0);
  EXPECT_EQ(o.x, 101);
  EXPECT_EQ(o.y, 99);
}

LarchObject& Shot(int i, uint8_t x, uint8_t y) {
  LarchObject& s = Obj(i);
  s = LarchObject{};
  s.state = kStateActive;
  s.x = x;
  s.y = y;
  return s;
}

// Shots are tested in order while the object can be hit: two both count
// while it has hits, the rest pass once it is destroyed.
TEST_F(LarchObjects, ShotsCountWhileTheObjectHasHitsAndPassOnceItIsDestroyed) {
  LarchObject& o = Small(0, 0, 100, 100);
  o.flags = 2;  // hit by shots, harmless
  o.hits = 2;
  o.shot_half_w = o.shot_half_h = 8;
  o.score_index = 16;
  o.death_program = &kPrograms[5];
  for (int s = 24; s < 27; ++s) Shot(s, 102, 103);
  larch_step_small(o);
  EXPECT_EQ(o.hits, 0);
  EXPECT_EQ(Obj(24).state, kStateExploding);
  EXPECT_EQ(Obj(24).pattern, 187);
  EXPECT_EQ(Obj(24).body_half_h, 16);
  EXPECT_EQ(Obj(25).state, kStateExploding) << "the second counts too";
  EXPECT_EQ(Obj(26).state, kStateActive) << "destroyed: the third passes";
  EXPECT_EQ(o.flags & 3, 3) << "destroyed: shot-proof and harmless";
  EXPECT_EQ(Score(W().scores[0]), "00000020");
  EXPECT_EQ(o.program, &kPrograms[5]);
  EXPECT_EQ(o.step_timer, 1) << "the death program next frame";

  // In the band no shot hits it.
  LarchObject& low = Small(1, 0, 100, 250);
  low.attr = 0x20;
  low.flags = 2;
  low.hits = 1;
  low.shot_half_w = low.shot_half_h = 8;
  Shot(29, 100, 250);
  larch_step_small(low);
  EXPECT_EQ(low.hits, 1);
  EXPECT_EQ(Obj(29).state, kStateActive);
  // Nor a group whose lower row is in it.
  LarchObject& g = Group(32, 0x30, 100, 10, 0, 0);
  g.flags = 2 | 4;
  g.hits = 1;
  g.shot_half_w = g.shot_half_h = 12;
  Shot(30, 108, 2);
  larch_step_group(g);
  EXPECT_EQ(g.hits, 1);
}

// With unlockable 0 some kinds score twice: kinds 17, 69, 114, 127, kind 16
// with flags exactly 2, and every group but a boss.
TEST_F(LarchObjects, DoubleScoreDoublesTheNamedKindsAndEveryGroup) {
  Switch(42) = 1;
  const struct {
    uint8_t kind;
    const char* score;
  } smalls[] = {{33, "00000005"}, {114, "00000010"}, {17, "00000010"}, {127, "00000010"}};
  for (const auto& c : smalls) {
    std::memset(W().scores, 0, sizeof W().scores);
    LarchObject& o = Small(0, 0, 100, 100);
    o.kind = c.kind;
    o.score_index = 8;
    larch_destroy_small();
    EXPECT_EQ(Score(W().scores[0]), c.score) << int(c.kind);
  }
  std::memset(W().scores, 0, sizeof W().scores);
  LarchObject& g = Group(32, 0x30, 100, 100, 0, 0);
  g.score_index = 8;
  larch_step_group(g);  // make it the current group
  larch_destroy_group();
  EXPECT_EQ(Score(W().scores[0]), "00000010");
  std::memset(W().scores, 0, sizeof W().scores);
  LarchObject& boss = Group(kBossGroup, 0x69, 100, 100, 0, 0);
  boss.score_index = 8;
  boss.counter_a = 2;
  larch_step_group(boss);
  larch_destroy_group();
  EXPECT_EQ(Score(W().scores[0]), "00000000") << "a boss scores nothing here";
  // Off: once.
  Switch(42) = 0;
  LarchObject& o = Small(0, 0, 100, 100);
  o.kind = 114;
  o.score_index = 8;
  larch_destroy_small();
  EXPECT_EQ(Score(W().scores[0]), "00000005");
}

TEST_F(LarchObjects, AwardsCarryTheTopScoreTheMarkAndOneShipAnAward) {
  LarchWork& w = W();
  LarchObject& o = Small(0, 0, 100, 100);
  o.score_index = 8;
  SetScore(w.scores[0], "99999995");
  larch_add_score(o);
  EXPECT_EQ(Score(w.scores[0]), "00000000") << "the last carry is lost";

  SetScore(w.scores[0], "00001995");
  SetScore(w.top_score, "00002000");
  larch_add_score(o);
  EXPECT_EQ(Score(w.top_score), "00002000");
  SetScore(w.top_score, "00002005");
  larch_add_score(o);
  EXPECT_EQ(Score(w.top_score), "00002005") << "equal: it becomes the top score";
  o.score_index = 120;
  larch_add_score(o);
  EXPECT_EQ(Score(w.top_score), "00010005");

  // Two thresholds in one award: one ship, the next award the second.
  w.switches_a = 0xFE;  // table 1: 30000, 100000, ...
  w.player.next_extend = larch_extend_table(w.switches_a).scores[0];
  w.player.lives = 2;
  SetScore(w.scores[0], "00029000");
  o.score_index = 120;
  for (int n = 0; n < 9; ++n) larch_add_score(o);
  EXPECT_EQ(Score(w.scores[0]), "00101000");
  EXPECT_EQ(w.player.lives, 4);
  SetScore(w.scores[0], "00029000");
  w.player.lives = 2;
  w.player.next_extend = larch_extend_table(w.switches_a).scores[0];
  static constexpr uint8_t kBig[8] = {0, 0, 1, 0, 0, 0, 0, 0};
  larch_bcd_add8(w.scores[0] + 7, kBig + 7);
  larch_add_score(o);
  EXPECT_EQ(w.player.lives, 3) << "one ship for both thresholds";
  larch_add_score(o);
  EXPECT_EQ(w.player.lives, 4);
  EXPECT_EQ(larch_settings[larchset::kMusicVariant] & 0x80, 0x80) << "the progress mark";
  // The stop entry gives nothing and keeps its place.
  const LarchExtendTable& t = larch_extend_table(w.switches_a);
  w.player.next_extend = t.scores[t.entries - 1];
  SetScore(w.scores[0], "99999990");
  larch_add_score(o);
  EXPECT_EQ(w.player.lives, 4);
  EXPECT_EQ(w.player.next_extend, t.scores[t.entries - 1]);
  // Nothing outside play.
  w.in_play = 0;
  SetScore(w.scores[0], "00000000");
  larch_add_score(o);
  EXPECT_EQ(Score(w.scores[0]), "00000000");
}

// Items: the power-ups, the power loss (nothing to lose changes only the
// status and the score), the extra ship.
TEST_F(LarchObjects, ItemsTouchedChangeThePlayerAndScore) {
  LarchWork& w = W();
  struct Case {
    uint8_t type;
    uint8_t speed, a, b, lives;
  } cases[] = {{1, 0, 0, 1, 3}, {2, 0, 1, 0, 3}, {4, 1, 0, 0, 3}, {32, 0, 0, 0, 3}, {64, 0, 0, 0, 4}, {128, 0, 0, 0, 3}};
  for (const Case& c : cases) {
    w.player = LarchPlayerRecord{};
    w.player.lives = 3;
    std::memset(w.scores, 0, sizeof w.scores);
    LarchObject& item = Small(3, 0, 100, 100);
    item.flags = 1;
    item.kind = 0x10;
    item.item_type = c.type;
    item.score_index = 16;
    item.body_half_w = item.body_half_h = 12;
    item.death_program = &kPrograms[5];
    Obj(kShip).x = 92;
    Obj(kShip).y = 108;
    larch_step_small(item);
    EXPECT_EQ(w.player.power_speed, c.speed) << int(c.type);
    EXPECT_EQ(w.player.power_a, c.a) << int(c.type);
    EXPECT_EQ(w.player.power_b, c.b) << int(c.type);
    EXPECT_EQ(w.player.lives, c.lives) << int(c.type);
    EXPECT_EQ(Score(w.scores[0]), "00000020") << int(c.type);
    EXPECT_EQ(item.flags & 3, 3) << int(c.type);
  }
  // The power loss takes one of each where there is one, unless
  // unlockable 11 is on.
  for (const bool kept : {false, true}) {
    Switch(44) = kept ? 1 : 0;
    w.player.power_speed = 2, w.player.power_a = 0, w.player.power_b = 1;
    LarchObject& item = Small(3, 0, 100, 100);
    item.flags = 1;
    item.kind = 0x12;
    item.item_type = 32;
    item.body_half_w = item.body_half_h = 12;
    larch_step_small(item);
    EXPECT_EQ(w.player.power_speed, kept ? 2 : 1);
    EXPECT_EQ(w.player.power_a, 0);
    EXPECT_EQ(w.player.power_b, kept ? 1 : 0);
  }
}

// A shielded ship writes its box into what touches it (the box stays) and
// loses a point; the last point lost breaks the shield and the ship lives; a
// group with no stock flies on; unshielded, the ship is hit.
TEST_F(LarchObjects, AShieldedContactWritesTheBoxAndCostsAPoint) {
  LarchWork& w = W();
  w.shield = 2;
  Obj(kShip).x = 92;
  Obj(kShip).y = 108;
  LarchObject& o = Small(0, 0, 100, 100);
  o.flags = 1;
  o.score_index = 8;
  o.death_program = &kPrograms[5];
  larch_step_small(o);
  EXPECT_EQ(o.body_half_w, 10);
  EXPECT_EQ(o.body_half_h, 14);
  EXPECT_EQ(w.shield, 1);
  EXPECT_EQ(o.program, &kLarchCrashProgram) << "it explodes";
  EXPECT_EQ(o.flags & 3, 3);
  EXPECT_EQ(Score(w.scores[0]), "00000005") << "and scores";
  w.shield = 0;
  EXPECT_EQ(o.body_half_w, 10) << "the box stays";

  w.shield = 1;
  LarchObject& p = Small(1, 0, 100, 100);
  p.flags = 1;
  p.death_program = &kPrograms[5];
  larch_step_small(p);
  EXPECT_EQ(w.shield, 0);
  EXPECT_EQ(w.control_lock, 204) << "the shield broke";
  EXPECT_EQ(w.invulnerable, 120);
  EXPECT_EQ(Obj(72).program, &kLarchUndockingProgram);
  EXPECT_EQ(Obj(kShip).state, kStateActive) << "the ship lives";

  w.invulnerable = 0;
  w.control_lock = 0;
  Obj(kShip).x = 92;
  Obj(kShip).y = 108;
  w.shield = 1;
  LarchObject& g = Group(32, 0x30, 92, 108, 0, 0);
  g.flags = 1 | 4;
  g.body_half_w = g.body_half_h = 12;
  larch_step_group(g);
  EXPECT_EQ(w.shield, 0);
  EXPECT_EQ(g.flags & 3, 1) << "no stock: it flies on";
  w.invulnerable = 0;
  Obj(kShip).x = 92;
  Obj(kShip).y = 108;
  Shot(24, 10, 10);
  W().ring = {};
  larch_step_group(g);
  EXPECT_EQ(Obj(kShip).state, kStateExploding) << "unshielded, the ship is hit";
  EXPECT_EQ(Obj(kShip).x, 120);
  EXPECT_EQ(Obj(kShip).y, 255);
  EXPECT_EQ(Obj(88).x, 92) << "the wreck where the ship was";
  EXPECT_EQ(Obj(24).state, 0) << "the shots cleared";
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back(), 9) << "after the silence";
  EXPECT_EQ(g.flags & 3, 1) << "the group is not harmed";
}

// The carrier comes up 40 pixels to the side away from the middle, docks
// when its call step first finds it above the ship less 16, and the docking
// runs at the ship; its end gives the shield form.
TEST_F(LarchObjects, TheCarrierDocksAtTheShipAndGivesTheShieldForm) {
  LarchWork& w = W();
  larch_program_tables = saved_;
  for (const auto& c : {std::pair<uint8_t, uint8_t>{112, 72}, {111, 151}}) {
    Obj(kShip).x = c.first;
    w.shield = 2;
    larch_call_carrier();
    EXPECT_EQ(Obj(76).x, c.second) << int(c.first);
    EXPECT_EQ(Obj(76).state, 1);
    EXPECT_EQ(w.shield, 0);
  }
  Obj(kShip).x = 60;
  Obj(kShip).y = 100;
  larch_call_carrier();
  int frames = 0;
  while (Obj(72).state == 0 && frames < 200) {
    larch_step_group(Obj(76));
    ++frames;
  }
  ASSERT_LT(frames, 200);
  // Its call steps come every 16 frames, and it rises on a pixel in that
  // frame.
  EXPECT_GT(Obj(76).y - 1, 84);
  EXPECT_LE(Obj(76).y - 1, 100) << "docked the first time its call step found it above 84";
  EXPECT_EQ(Obj(72).x, 60) << "at the ship, not the carrier";
  EXPECT_EQ(Obj(72).y, 100);
  EXPECT_EQ(Obj(kShip).x, 0) << "the ship hidden";
  for (int f = 0; f < 80 && w.shield == 0; ++f) larch_step_group(Obj(72));
  EXPECT_EQ(w.shield, 3);
  EXPECT_EQ(Obj(72).state, 0);
  EXPECT_EQ(Obj(76).state, 0);
  const int records[6] = {16, 17, 90, 91, 92, 93};
  const int patterns[6] = {164, 165, 172, 173, 180, 181};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Obj(records[k]).pattern, patterns[k]) << records[k];
  EXPECT_EQ(Obj(93).x, Obj(kShip).x + 16);
  EXPECT_EQ(Obj(93).y, Obj(kShip).y - 32);
}

// A container takes five hits (sound 7 each), the fifth awards 5, and 36
// frames later its item is in its place; one that scrolled into the band
// first vanishes; the bonus target crosses and leaves past x 0.
TEST_F(LarchObjects, AContainerOpensIntoItsItemAndTheBonusTargetCrosses) {
  larch_program_tables = saved_;
  LarchWork& w = W();
  LarchObject& c = Obj(96);
  larch_copy_object(kLarchContainerTemplates[0], c);
  c.x = 100;
  c.y = 150;
  for (int k = 0; k < 5; ++k) {
    Shot(24 + k % 2, 100, 150);
    w.frame_phase = 0;
    larch_step_small(c);
  }
  EXPECT_EQ(c.hits, 0);
  EXPECT_EQ(Score(w.scores[0]), "00000005");
  int sevens = 0;
  for (int i = 0; i < w.ring.write; ++i) sevens += w.ring.slots[i] == 7;
  EXPECT_EQ(sevens, 5);
  int frames = 0;
  while (c.item_type == 0 && frames < 100) {
    larch_step_small(c);
    ++frames;
  }
  EXPECT_EQ(frames, 36 + 1) << "36 frames of the opening, then the item in its place";
  EXPECT_EQ(c.item_type, 4) << "the speed item";
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.flags, 0x21);
  larch_step_small(c);
  EXPECT_EQ(c.pattern, 183);

  LarchObject& low = Obj(97);
  larch_copy_object(kLarchContainerTemplates[3], low);
  low.x = 60;
  low.y = 245;
  low.attr |= 0x20;
  low.hits = 1;
  Shot(24, 60, 245);
  low.program = low.death_program;
  low.step = nullptr;
  low.step_timer = 1;
  for (int f = 0; f < 40 && low.state != 0; ++f) larch_step_small(low);
  EXPECT_EQ(low.state, 0) << "in the band: no item";
  EXPECT_EQ(low.item_type, 0);

  larch_spawn_bonus_target();
  LarchObject& t = Obj(96 + (Obj(96).state != 0 ? 1 : 0));
  ASSERT_EQ(t.kind, 0x10);
  EXPECT_EQ(w.live_counts[0x10], 1);
  int steps = 0;
  while (t.state != 0 && steps < 200) {
    larch_step_small(t);
    ++steps;
  }
  EXPECT_EQ(steps, 121) << "from x 240 past x 0, 2 a frame";
}

// With double score the container and the bonus target score twice, an
// item once.
TEST_F(LarchObjects, DoubleScoreCountsContainersAndTheBonusTargetTwice) {
  larch_program_tables = saved_;
  Switch(42) = 1;
  const struct {
    const LarchObject* t;
    const char* score;
  } cases[] = {{&kLarchContainerTemplates[0], "00000010"},
               {&kLarchBonusTargetTemplate, "00002000"},
               {kLarchContainerTemplates[6].template_link, "00001000"}};
  for (const auto& c : cases) {
    std::memset(W().scores, 0, sizeof W().scores);
    LarchObject& o = Small(0, 0, 100, 100);
    larch_copy_object(*c.t, o);
    larch_destroy_small();
    EXPECT_EQ(Score(W().scores[0]), c.score);
  }
}

// A shield item touched while the shield is up still clears the screen and
// calls a carrier: the shots gone, every small object into its death, the
// carrier 40 frames on.
TEST_F(LarchObjects, AShieldItemTouchedWhileShieldedClearsTheScreenAndCallsACarrier) {
  LarchWork& w = W();
  w.shield = 2;
  Obj(kShip).x = 92;
  Obj(kShip).y = 108;
  LarchObject& other = Small(5, 0, 40, 40);
  other.death_program = &kPrograms[5];
  LarchObject& item = Small(3, 0, 100, 100);
  item.flags = 1;
  item.kind = 0x10;
  item.item_type = 8;
  item.body_half_w = item.body_half_h = 12;
  Obj(kShotFirst).state = kStateActive;
  larch_program_tables = saved_;
  static int carrier_at;
  carrier_at = 0;
  larchtest::RunPasses(
      50,
      [] {
        co_task_start(1, [] {
          larch_step_small(larch_work.objects[3]);
          for (;;) co_task_wait(1);
        });
      },
      [] {
        if (carrier_at == 0 && larch_work.objects[76].state != 0) carrier_at = larchtest::Pass();
      });
  EXPECT_EQ(item.state, 0);
  EXPECT_EQ(Obj(kShotFirst).state, 0) << "the shots cleared";
  EXPECT_EQ(other.program, &kPrograms[5]) << "into its death";
  EXPECT_GE(carrier_at, 40);
  EXPECT_LE(carrier_at, 42);
}

}  // namespace
