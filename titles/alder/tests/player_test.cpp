// The player side's primitives at work-RAM level: timed continuations and
// the random bytes, aiming and the movers with the step tables, player
// control with the fire patch, and the demo replay.
#include <array>
#include <cmath>

#include "shell/system/debug_print.h"
#include "titles/alder/tests/players_fixture.h"
#include "translate68k/board/board_input.h"

namespace {

using playertest::Players;

// ---- Timed continuations and random bytes -----------------------------------------------

int g_ran;
void Continued() { ++g_ran; }
ALDER_ROUTINE(Continued);
void NotRegistered() { ++g_ran; }

std::vector<std::string> g_diagnostics;
void Collect(const char* text) { g_diagnostics.push_back(text); }

// The caller's rule: its own work runs only when no timer was armed.
int g_own_work;
void ObjectFrame() {
  alder_timer_wait();
  if (alder_timer_entry != 0) return;
  ++g_own_work;
}

TEST_F(Players, ContinuationRunsOnTheNthLaterWaitAndTheCallerStaysOut) {
  constexpr uint32_t kObject = 0x6000;
  for (uint32_t n : {1u, 2u, 7u}) {
    g_ran = g_own_work = 0;
    cpu.a6 = cpu.a5 + kObject;
    alder_timer_next = Continued;
    cpu.d0 = n;
    alder_timer_set();
    for (uint32_t call = 1; call <= n; ++call) {
      cpu.a6 = cpu.a5 + kObject;
      ObjectFrame();
      EXPECT_EQ(g_ran, call == n ? 1 : 0) << n << " " << call;
    }
    EXPECT_EQ(g_own_work, 0);  // not on the frame the continuation ran either
    EXPECT_EQ(alder_timer_next, nullptr);
    cpu.a6 = cpu.a5 + kObject;
    ObjectFrame();
    EXPECT_EQ(g_own_work, 1);
  }
  // A count of 0 arms nothing.
  g_ran = g_own_work = 0;
  alder_timer_next = Continued;
  cpu.d0 = 0;
  alder_timer_set();
  ObjectFrame();
  EXPECT_EQ(g_ran, 0);
  EXPECT_EQ(g_own_work, 1);
}

// A reference that names no routine, or none at all, disarms with a
// diagnostic and the object carries on at its next frame.
TEST_F(Players, UnknownOrNullContinuationsDisarm) {
  constexpr uint32_t kObject = 0x6000;
  const DiagnosticSink old = GetDiagnosticSink();
  SetDiagnosticSink(Collect);
  g_diagnostics.clear();
  struct Case {
    uint32_t token;
    bool diagnostic;
  };
  const Case cases[] = {{0x12345678, true}, {0, false}, {alder_routine_token(Continued) ^ 1, true}};
  for (const Case& c : cases) {
    g_ran = g_own_work = 0;
    const uint32_t faults = alder_reference_faults;
    cpu.a6 = cpu.a5 + kObject;
    wr16(cpu.a6 + kTimer, 2);
    wr16(cpu.a6 + kRoutineLo, c.token & 0xffff);
    wr16(cpu.a6 + kRoutineHi, c.token >> 16);
    ObjectFrame();
    ObjectFrame();
    EXPECT_EQ(g_ran, 0);
    EXPECT_EQ(rd16(cpu.a6 + kTimer), 0);
    EXPECT_EQ(alder_reference_faults - faults, c.diagnostic ? 1u : 0u) << std::hex << c.token;
    ObjectFrame();
    EXPECT_EQ(g_own_work, 1);
  }
  // A routine nobody registered cannot be armed: it is refused when stored.
  alder_timer_next = NotRegistered;
  cpu.d0 = 1;
  alder_timer_set();
  ObjectFrame();
  EXPECT_EQ(g_ran, 0);
  SetDiagnosticSink(old);
  EXPECT_EQ(g_diagnostics.size(), 3u);
}

TEST_F(Players, RandomBytesFromTheFixedSeed) {
  wr16(cpu.a5 + kRandomSeed, 451);
  cpu.d0 = 0xabcd0000;
  cpu.d1 = 0x12340000;
  std::vector<uint32_t> got;
  for (int i = 0; i < 6; ++i) {
    alder_random();
    got.push_back(cpu.d0 & 0xffff);
    if (i == 0) {
      EXPECT_EQ(rd16(cpu.a5 + kRandomSeed), 0x05c8);
    }
  }
  EXPECT_EQ(got, (std::vector<uint32_t>{200, 217, 14, 173, 140, 42}));
  EXPECT_EQ(cpu.d0 >> 16, 0xabcdu);  // the high words stay
  EXPECT_EQ(cpu.d1 >> 16, 0x1234u);
}

// ---- Aiming, movers and step tables ----------------------------------------------------

uint32_t Aim(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y) {
  const uint32_t object = cpu.a5 + 0x6000;
  cpu.a6 = object;
  wr16(object + kObjXInt, uint32_t(from_x));
  wr16(object + kObjYInt, uint32_t(from_y));
  cpu.d0 = uint32_t(to_x);
  cpu.d1 = uint32_t(to_y);
  alder_aim_direction();
  return cpu.d0 & 0xff;
}

TEST_F(Players, AimDirectionsAndScaling) {
  struct Case {
    int32_t dx, dy;
    uint32_t direction;
  } const cases[] = {{50, 0, 8}, {0, -50, 16}, {-50, 0, 24}, {0, 50, 0}, {0, 0, 0}, {30, 30, 4},
                     {-30, 30, 28}, {30, -30, 12}, {-30, -30, 20}, {300, 100, 6}, {128, 0, 8}};
  for (const Case& c : cases) EXPECT_EQ(Aim(200, 100, 200 + c.dx, 100 + c.dy), c.direction) << c.dx << "," << c.dy;
  // dx 300, dy 100 halve twice to 75, 25 and skip the y test.
  Aim(0, 0, 300, 100);
  EXPECT_EQ(cpu.d1 & 0xffff, 25u * 128 + 75);
  EXPECT_EQ(cpu.d2, 0u);
  Aim(0, 0, -5, -5);
  EXPECT_EQ(cpu.d2, 16u);
  EXPECT_EQ(cpu.d3, 0u);  // both negative: complemented twice
  // Beyond 511 the index stays in the table.
  for (int32_t d : {600, 1023, 4000, 32767})
    for (int32_t e : {0, 700, -2000}) {
      Aim(0, 0, d, e);
      EXPECT_LT(cpu.d1 & 0xffff, 16384u) << d << "," << e;
    }
}

TEST_F(Players, MoversWrapAsWordsAndLongsDo) {
  const uint32_t o = cpu.a5 + 0x6000;
  cpu.a6 = o;
  wr32(o + kObjX, 100 << 16);
  wr16(o + 0x2a, 0x7ff8);
  wr16(o + 0x2e, 0x0010);
  alder_obj_accel_x_add();
  EXPECT_EQ(sx16(rd16(o + 0x2a)), -0x7ff8);
  EXPECT_EQ(int32_t(rd32(o + kObjX)), (100 << 16) - 0x7ff8 * 256);
  wr32(o + kObjY, 10 << 16);
  wr16(o + 0x28, 0x0180);
  wr16(o + 0x2c, 0);
  alder_obj_accel_y_add();
  EXPECT_EQ(rd32(o + kObjY), (11u << 16) + 0x8000);  // 1.5 pixels
  wr16(o + 0x28, 0xffff);
  alder_obj_accel_y_sub();  // speed -1 - 0, moved back by -(-1/256)
  EXPECT_EQ(rd32(o + kObjY), (11u << 16) + 0x8000 + 256);
  // One step of the speed-4 table of 32 directions, straight right.
  wr32(o + kObjStepTable, alder_step_ref_32(4));
  wr8(o + kObjDirection, 8);
  wr32(o + kObjX, 0);
  alder_obj_move_dir();
  EXPECT_EQ(rd32(o + kObjX), 1170u * 256);
  EXPECT_EQ(cpu.a0, alder_step_ref_32(4) + 8 * 4 + 2);
}

TEST(AlderStepTables, TheAnchorsAndTheRule) {
  struct Anchor {
    uint32_t speed, direction;
    int32_t dx, dy;
  } const anchors[] = {{4, 64, 1316, 0}, {8, 64, 2633, 0}, {28, 64, 9216, 0}, {28, 0, 0, 7168}, {28, 128, 0, -7168}};
  for (const Anchor& a : anchors) {
    const StepEntry& e = alder_step_table_256(a.speed)[a.direction];
    EXPECT_EQ(e.dx, a.dx) << a.speed;
    EXPECT_EQ(e.dy, a.dy) << a.speed;
  }
  // The orbit of speed 28 in pixels.
  const StepEntry* orbit = alder_step_table_256(28);
  EXPECT_EQ(orbit[32].dx >> 8, 25);
  EXPECT_EQ(orbit[32].dy >> 8, 19);
  EXPECT_EQ(orbit[192].dx >> 8, -36);
  // Every entry lies within an eighth of a pixel times the speed of the
  // sine rule.
  for (uint32_t speed : {1u, 2u, 4u, 5u, 12u, 26u, 36u, 48u}) {
    const StepEntry* t = alder_step_table_256(speed);
    ASSERT_NE(t, nullptr) << speed;
    for (int d = 0; d < 256; ++d) {
      const double a = d * 2 * M_PI / 256, v = speed * 256.0;
      EXPECT_NEAR(t[d].dx, v * 9 / 7 * std::sin(a), 32.0 * speed) << speed << " " << d;
      EXPECT_NEAR(t[d].dy, v * std::cos(a), 32.0 * speed) << speed << " " << d;
    }
  }
  EXPECT_EQ(alder_step_table_256(3), nullptr);
  const StepEntry* s1 = alder_step_table_32(1);
  EXPECT_EQ(s1[0].dy, 256);
  EXPECT_EQ(s1[8].dx, 292);
  EXPECT_EQ(s1[16].dy, -256);
  EXPECT_EQ(alder_step_table_32(4)[8].dx, 1170);
}

// ---- Player control --------------------------------------------------------------------

// Only buttons whose function is fire set the held-fire bit (control type 0).
TEST_F(Players, FireOnlyFromButtonsMappedToFunctionOne) {
  uint16_t word = 0xffff;
  const uint32_t ship = ShipInPlay(0, 200, 100);
  alder_button_table[0][3] = 1;  // bit 3: fire
  alder_button_table[0][5] = 2;  // bit 5: another function
  struct Case {
    uint16_t word;
    uint32_t port_held;
    bool fire;
  } const cases[] = {{0xffff, 0x00, false}, {uint16_t(~0x08), 0x00, true}, {uint16_t(~0x20), 0x10, false},
                     {uint16_t(~0x28), 0x20, true}, {0xffff, 0x10, false}};
  board_input.words[0] = &word;
  const auto control = [&](uint32_t port_held) {
    wr8(cpu.a5 + kHeldP1, port_held);
    cpu.a6 = ship;
    alder_player_control();
  };
  for (const Case& c : cases) {
    word = c.word;
    control(c.port_held);
    EXPECT_EQ((rd8(ship + kPlHeld) & kFireBit) != 0, c.fire) << std::hex << c.word;
  }
  // The other port button of the swap lands in bit 4's place: bit 5.
  word = 0xffff;
  control(0x10);
  EXPECT_EQ(rd8(ship + kPlHeld), 0x20);
  board_input.words[0] = nullptr;
}

TEST_F(Players, FrozenOrOutOfPlayLeavesTheInputBytes) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(ship + kPlHeld, 0x55);
  wr8(ship + kPlPressed, 0x66);
  alder_game_frozen = 1;
  Control(ship, 0x01);
  alder_game_frozen = 0;
  wr8(ship + kPlState, 4);
  Control(ship, 0x01);
  EXPECT_EQ(rd8(ship + kPlHeld), 0x55);
  EXPECT_EQ(rd8(ship + kPlPressed), 0x66);
}

// ---- Demo replay -------------------------------------------------------------------------

constexpr uint32_t kDemoTable = 0x7f800;

class Demo : public Players {
 protected:
  // Makes the first player's list n hold `records` (an end record follows
  // unless `end` is false) and replaces the demo tables.
  void UseList(uint32_t n, std::vector<std::array<uint8_t, 4>> records, bool end = true) {
    const uint32_t tables = playertest::Be32(alder::kDemoTablesLong) - alder::kImageBase;
    for (uint32_t i = 0; i < 20; ++i) playertest::Put32(kDemoTable + 4 * i, playertest::Be32(tables + 4 * i));
    playertest::Put32(alder::kDemoTablesLong, alder::kImageBase + kDemoTable);
    if (end) records.push_back({9, 0x02, 0, 0xfe});
    uint32_t at = playertest::kTestLists;
    playertest::Put32(kDemoTable + 4 * n, alder::kImageBase + at);
    for (const auto& r : records)
      for (uint8_t b : r) playertest::Image()[at++] = b;
    if (!end) playertest::Image()[at + 3] = 0xfe;  // the list the index finds ends later
    alder_program_lists_index();
  }
  uint32_t DemoShip() {
    wr16(cpu.a5 + kGameState, 2);
    return ShipInPlay(0, 200, 100);
  }
};

TEST_F(Demo, RecordsApplyFromTheFirstFrameAndTheEndHolds) {
  UseList(1, {{32, 0x01, 0x01, 2}, {48, 0x18, 0x10, 3}});
  const uint32_t ship = DemoShip();
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // held, pod direction
  wr16(cpu.a5 + kRandomSeed, 7);
  for (int f = 0; f < 300; ++f) {
    cpu.a6 = ship;
    alder_player_control();
    if (f == 0) {
      EXPECT_EQ(rd16(cpu.a5 + kRandomSeed), 451);
      EXPECT_EQ(rd8(ship + kPlPressed), 0x01);
    }
    seen.emplace_back(rd8(ship + kPlHeld), rd8(ship + kPlPodDir));
  }
  const std::vector<std::pair<uint32_t, uint32_t>> want_start = {{1, 32}, {1, 32}, {0x18, 48}, {0x18, 48}, {0x18, 48}};
  const std::vector<std::pair<uint32_t, uint32_t>> start(seen.begin(), seen.begin() + 5);
  EXPECT_EQ(start, want_start);
  // The end record's input for good, and the reference stays on it.
  for (size_t f = 5; f < seen.size(); ++f) EXPECT_EQ(seen[f], (std::pair<uint32_t, uint32_t>{0x02, 9})) << f;
  EXPECT_EQ(rd8(ship + kPlDemoFrames), 0xfe);
}

TEST_F(Demo, ListChoiceIsHeldToTheTwelveAndSceneZeroReplaysNothing) {
  UseList(11, {{5, 0x04, 0, 1}});
  const uint32_t ship = DemoShip();
  wr16(cpu.a5 + kScene, 9);
  wr16(cpu.a5 + 0x8010, 1);
  wr16(cpu.a5 + 0x800c, 4);  // entry 13: past the table
  cpu.a6 = ship;
  alder_player_control();
  EXPECT_EQ(rd8(ship + kPlHeld), 0x04);
  EXPECT_EQ(rd8(ship + kPlPodDir), 5);
  wr8(ship + kPlDemoState, 0);
  wr16(cpu.a5 + kScene, 0);
  for (int f = 0; f < 3; ++f) {
    cpu.a6 = ship;
    alder_player_control();
    EXPECT_EQ(rd8(ship + kPlHeld), 0);
  }
}

// A list whose reference leaves it (a damaged position) holds its input.
TEST_F(Demo, AReferenceOutsideItsListHolds) {
  UseList(1, {{32, 0x01, 0, 1}});
  const uint32_t ship = DemoShip();
  cpu.a6 = ship;
  alder_player_control();
  wr32(ship + kPlDemoList, AlderDataToken(kDemoListTag, 1, 400));
  const uint32_t faults = alder_reference_faults;
  for (int f = 0; f < 3; ++f) {
    cpu.a6 = ship;
    alder_player_control();
    EXPECT_EQ(rd8(ship + kPlHeld), 0x01);
  }
  EXPECT_EQ(alder_reference_faults - faults, 1u);
}

TEST_F(Demo, TheBuiltListsReplayTheSameWay) {
  std::vector<uint32_t> runs[2];
  for (auto& run : runs) {
    SetUp();
    const uint32_t ship = DemoShip();
    for (int f = 0; f < 900; ++f) {
      cpu.a6 = ship;
      alder_player_control();
      run.push_back(rd8(ship + kPlHeld) << 16 | rd8(ship + kPlPodDir) << 8 | rd16(ship + kObjYInt));
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
