// KAURI's pads: button words, edges and players, the stick, and the
// vibration patterns over a scripted pad library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tests/support.h"
#include "titles/kauri/port/pads.h"

namespace {

// A pad library whose answers the test sets.
struct Script {
  int32_t state = 6, type = 4, actuators = 2, align_done = 1;
  std::vector<std::string> motors;
};
Script g_script;
const KauriPadLibrary kScripted = {
    [](int32_t) { return g_script.state; },
    [](int32_t) { return g_script.type; },
    [](int32_t) { return g_script.actuators; },
    [](int32_t id, const uint8_t* v) {
      g_script.motors.push_back(std::to_string(id) + ":" + std::to_string(v[0]) + "," + std::to_string(v[1]));
    },
    [](int32_t, const uint8_t*) { return g_script.align_done; },
};

class KauriPads : public ::testing::Test {
 protected:
  KauriPads() {
    ResetKauriPadsForTests();
    g_script = Script{};
    kauri_pad_library(&kScripted);
    pad_init_buffers();
  }
  ~KauriPads() override { ResetKauriPadsForTests(); }
  // Port 0's active-low bytes as the pad layer writes them.
  void Hold(uint16_t buttons) {
    PadBuffer& b = kauri_pads.buffers[0].head;
    b.buttons_high = uint8_t(~buttons >> 8);
    b.buttons_low = uint8_t(~buttons);
  }
};

TEST_F(KauriPads, TheGameWordEdgesAndPlayers) {
  const struct {
    uint16_t pad, game;
  } rows[] = {{0x1000, 0x1000}, {0x4000, 0x2000}, {0x8000, 0x4000}, {0x2000, 0x8000}, {0x0020, 0x0400},
              {0x0080, 0x0200}, {0x0040, 0x0100}, {0x0010, 0x0080}, {0x0004, 0x0040}, {0x0001, 0x0020},
              {0x0008, 0x0010}, {0x0002, 0x0008}, {0x0800, 0x0800}, {0x0100, 0x0004}, {0x0600, 0}};
  for (const auto& r : rows) {
    Hold(r.pad);
    pad_read_ports();
    EXPECT_EQ(pad_player_buttons(0), r.game) << std::hex << r.pad;
  }
  // Edges lag the button word by a read; a press is pressed for one frame.
  ResetKauriPadsForTests();
  kauri_pad_library(&kScripted);
  pad_init_buffers();
  const struct {
    uint16_t hold;
    uint16_t edges, pressed, released;
  } frames[] = {{0x0040, 0, 0x0100, 0}, {0x0040, 0x0040, 0, 0}, {0x0040, 0, 0, 0}, {0, 0, 0, 0x0100},
                {0x0040, 0, 0x0100, 0}};
  for (const auto& f : frames) {
    Hold(f.hold);
    pad_read_frame();
    EXPECT_EQ(pad_record(0).edges, f.edges);
    EXPECT_EQ(kauri_pads.players[0].pressed, f.pressed);
    EXPECT_EQ(kauri_pads.players[0].released, f.released);
    EXPECT_EQ(kauri_pads.players[1].pressed, 0);
    EXPECT_EQ(kauri_pads.players[0].absent, 0);
  }
  g_script.state = 0;
  pad_read_frame();
  EXPECT_EQ(kauri_pads.players[0].absent, 255);
  // A pad of type 5 has nothing held.
  g_script.type = 5;
  pad_read_frame();
  EXPECT_EQ(pad_record(0).current, 0);
}

TEST_F(KauriPads, TheStickTakesTheDirectionsOnlyOnAnAnalogPadInAnalogMode) {
  const struct {
    uint8_t x, y, bits;
  } sticks[] = {{80, 176, 0x3F}, {81, 175, 0xFF}, {176, 80, 0xCF}, {128, 128, 0xFF}, {0, 255, 0x3F}};
  for (const auto& s : sticks) {
    const uint8_t stick[2] = {s.x, s.y};
    EXPECT_EQ(pad_stick_to_buttons(stick), s.bits) << int(s.x) << ", " << int(s.y);
  }
  const struct {
    int32_t type, mode;
    uint16_t current;
  } pads[] = {{7, 1, 0x8000 | 0x4000}, {7, 0, 0}, {4, 1, 0}};
  for (const auto& p : pads) {
    g_script.type = p.type;
    pad_record(0).analog_mode = int16_t(p.mode);
    Hold(0);
    kauri_pads.buffers[0].head.analog[2] = 80;
    kauri_pads.buffers[0].head.analog[3] = 176;
    pad_read_ports();
    EXPECT_EQ(pad_record(0).current, p.current) << p.type << " " << p.mode;
  }
}

TEST_F(KauriPads, PatternsRunTheirStepsAndEnd) {
  // Pattern 0 on pad 0: the small motor, then the big one, then a step of 0.
  pad_vib_start(0, 1, 0);
  KauriPadRecord& r = pad_record(0);
  EXPECT_EQ(r.vib_state, 1);
  pad_read_ports();
  pad_vib_step();
  EXPECT_EQ(r.vib_state, 2);
  EXPECT_EQ(g_script.motors.front(), "0:1,0");
  std::vector<int32_t> big;
  for (int32_t frame = 0; frame < 60 && r.vib_state == 2; ++frame) {
    pad_vib_step();
    big.push_back(r.big_motor);
  }
  EXPECT_EQ(big.size(), 43u) << "20 frames, the next step's 20, its zero step's frame and the end";
  EXPECT_EQ(big[20], 255);
  EXPECT_EQ(r.vib_state, 0);
  EXPECT_EQ(r.start_lock, 0);
  EXPECT_EQ(r.pattern, 12);
  // A locked slot starts nothing; a pattern past 13 is refused, once told.
  shelltest::Diagnostics diag;
  r.start_lock = 1;
  pad_vib_start(0, 1, 3);
  EXPECT_EQ(r.vib_state, 0);
  r.start_lock = 0;
  pad_vib_start(0, 1, 14);
  pad_vib_start(0, 1, -1);
  EXPECT_EQ(r.vib_state, 0);
  EXPECT_EQ(r.start_lock, 0);
  EXPECT_TRUE(diag.Contains("no pattern 14")) << diag.text();
  EXPECT_FALSE(diag.Contains("no pattern -1")) << "told once";
  // Without actuators the motors take the fixed values.
  g_script.actuators = 0;
  pad_vib_set_level(0, 2, 1);
  EXPECT_EQ(r.small_motor, 0x40);
  EXPECT_EQ(r.big_motor, 1);
}

TEST_F(KauriPads, StepThirtyOneEndsWhenItsTimeRunsOut) {
  KauriPadRecord& r = pad_record(0x10);
  r.state = 6;
  r.vib_state = 2;
  r.pattern = 2;
  r.step = 31;
  r.step_timer = 3;
  r.return_pattern = r.restart_step = 255;
  for (int32_t k = 0; k < 3; ++k) pad_vib_step();
  EXPECT_EQ(r.vib_state, 2);
  pad_vib_step();
  EXPECT_EQ(r.vib_state, 0);
}

TEST_F(KauriPads, AOneShotOverALoopReturnsToTheLoopWhereItWas) {
  pad_vib_start(0, 0, 7);
  pad_read_ports();
  pad_vib_step();
  KauriPadRecord& r = pad_record(0);
  for (int32_t k = 0; k < 5; ++k) pad_vib_step();
  EXPECT_EQ(r.return_pattern, 7);
  // Pattern 3 over it, begun directly (the lock stays with the loop).
  pad_vib_begin(0, 3);
  pad_vib_step();
  EXPECT_EQ(r.vib_state, 2);
  for (int32_t k = 0; k < 25 && r.pattern == 3; ++k) pad_vib_step();
  EXPECT_EQ(r.pattern, 7);
  EXPECT_EQ(r.step, 0);
  EXPECT_EQ(r.big_motor, 200);
  // The loop goes on by itself.
  for (int32_t k = 0; k < 100; ++k) pad_vib_step();
  EXPECT_EQ(r.pattern, 7);
  EXPECT_EQ(r.vib_state, 2);
  pad_vib_stop(0);
  pad_vib_step();
  EXPECT_EQ(r.vib_state, 3);
  EXPECT_EQ(r.big_motor, 0);
}

TEST_F(KauriPads, APadThatCameBackIsRefreshedOnce) {
  pad_vib_start(0, 0, 7);
  pad_read_ports();
  pad_vib_step();
  KauriPadRecord& r = pad_record(0);
  ASSERT_EQ(r.vib_state, 2);
  const struct {
    int32_t state;
    uint8_t vib_after;
  } reads[] = {{6, 2}, {1, 2}, {1, 2}, {2, 1}, {2, 1}};
  for (const auto& c : reads) {
    g_script.state = c.state;
    pad_read_ports();
    EXPECT_EQ(r.vib_state, c.vib_after) << c.state;
  }
  EXPECT_EQ(r.small_motor, 0x40) << "state 2's refresh";
  pad_vib_step();
  EXPECT_EQ(r.vib_state, 2);
  // With the port's answers (state 6, type 4, the send never done) the
  // actuators never start and the stick path never runs.
  ResetKauriPadsForTests();
  pad_init_buffers();
  pad_record(0).analog_mode = 1;
  pad_vib_start(0, 0, 3);
  for (int32_t k = 0; k < 5; ++k) {
    pad_read_frame();
    pad_vib_step();
  }
  EXPECT_EQ(pad_record(0).vib_state, 1);
  EXPECT_EQ(pad_record(0).type, 4);
  EXPECT_EQ(pad_record(0).state, 6);
}

}  // namespace
