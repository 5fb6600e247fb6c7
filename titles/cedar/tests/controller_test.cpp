// CEDAR's pad library over the port pad layer: the input word, the state
// words after the first update, connection events, the extended pad data,
// and the actuators' timed commands and handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ctrl.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/cedar/console/controller.h"

namespace {

// The program's pad buffers and actuator blocks, in module memory.
struct PadMemory {
  PadBuffer buffers[2];
  uint8_t actuators[2][4];
};
PadMemory* g_pads;

void WithLibrary(void (*body)()) {
  static void (*s_body)() = nullptr;
  s_body = body;
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  pad_layer_reset();
  BoardPad() = BoardPadState{};
  EXPECT_EQ(shelltest::RunInKernel([] {
              g_pads = new PadMemory{};
              cedar_pad_lib_init(&g_pads->buffers[0], &g_pads->buffers[1], g_pads->actuators[0],
                                 g_pads->actuators[1]);
              s_body();
              delete g_pads;
            }),
            0);
  DestroyTitleSettings();
  pad_layer_reset();
}

// One presented frame (the pad step refills both buffers) and one game-loop
// pass.
uint32_t Frame(uint32_t buttons = 0) {
  shelltest::SamplePad(buttons);
  UpdatePadInput();
  return cedar_pad_update();
}

std::vector<uint8_t> Block(int port) { return {g_pads->actuators[port], g_pads->actuators[port] + 4}; }

TEST(CedarPad, TheInputWordHoldsBothPortsActiveHigh) {
  WithLibrary([] {
    Frame(PSP_CTRL_CROSS);
    g_pads->buffers[1].status = 0xFF;  // port 1 without a pad
    EXPECT_EQ(cedar_pad_read_word(), 0x40u);
    g_pads->buffers[1].status = 0;
    g_pads->buffers[1].buttons_high = 0xF7;  // START on port 1
    EXPECT_EQ(cedar_pad_read_word(), 0x08000040u);
  });
}

TEST(CedarPad, TheFirstUpdateAfterAPadUpdateSetsTheStateWords) {
  WithLibrary([] {
    EXPECT_EQ(cedar_pad_update(), 0u);  // no pad update yet: nothing changes
    EXPECT_EQ(cedar_pad_type_bits(0x00), 0u);
    EXPECT_EQ(cedar_pad_state_word(0x00), 0u);
    Frame();
    for (int32_t port : {0x00, 0x10}) {
      EXPECT_EQ(cedar_pad_state_word(port), 0x83240u);
      EXPECT_EQ(cedar_pad_type_bits(port), 0x80000u);
    }
    // The pad was not ready when the kind changed: the motors were switched
    // off with the fixed block.
    EXPECT_EQ(Block(0), (std::vector<uint8_t>{0x40, 0x00, 0x00, 0x00}));
    // A second pass in the same frame touches nothing.
    g_pads->buffers[0].type = 0x73;
    EXPECT_EQ(cedar_pad_update(), 0u);
    EXPECT_EQ(cedar_pad_state_word(0x00), 0x83240u);
  });
}

TEST(CedarPad, AMotorRunsItsFramesAndALevelOfZeroStopsIt) {
  WithLibrary([] {
    Frame();
    EXPECT_EQ(cedar_pad_set_actuator(0x00, 0, 14, 90), 2);
    EXPECT_EQ(Block(0)[0], 1);
    EXPECT_EQ(cedar_pad_motor_timer(0x00, 0), (90u << 16) | 14);
    for (int step = 1; step <= 14; ++step) {
      Frame();
      ASSERT_TRUE(cedar_pad_state_word(0x00) & kPadStateMotor0) << "step " << step;
    }
    Frame();
    EXPECT_FALSE(cedar_pad_state_word(0x00) & kPadStateMotor0);
    EXPECT_EQ(cedar_pad_motor_timer(0x00, 0), 0u);
    EXPECT_EQ(Block(0)[0], 0);

    // Motor 1 takes its level; 0xFFFF frames run until stopped.
    EXPECT_EQ(cedar_pad_set_actuator(0x10, 1, 0xFFFF, 160), 2);
    EXPECT_EQ(Block(1)[1], 160);
    for (int step = 0; step < 100; ++step) Frame();
    EXPECT_TRUE(cedar_pad_state_word(0x10) & kPadStateMotor1);
    EXPECT_EQ(cedar_pad_set_actuator(0x10, 1, 5, 0), 1);  // the off handler answers the port
    EXPECT_EQ(Block(1)[1], 0);
  });
}

TEST(CedarPad, RefusedCommandsChangeNothing) {
  WithLibrary([] {
    // Before the first update no port has actuators.
    EXPECT_EQ(cedar_pad_set_actuator(0x00, 0, 10, 90), 0);
    EXPECT_EQ(cedar_pad_state_word(0x00), 0u);
    Frame();
    cedar_pad_actuator_disable(0x10);
    EXPECT_EQ(cedar_pad_set_actuator(0x10, 0, 10, 90), 0);
    EXPECT_EQ(cedar_pad_set_actuator(0x11, 1, 10, 90), 0);  // any non-zero low byte is port 1
    EXPECT_EQ(cedar_pad_state_word(0x10), 0x83240u);
    EXPECT_EQ(cedar_pad_motor_timer(0x10, 0), 0u);
    EXPECT_EQ(cedar_pad_set_actuator(0x00, 0, 10, 90), 2);  // port 0 still runs
    cedar_pad_actuator_enable(0x10);
    EXPECT_EQ(cedar_pad_set_actuator(0x10, 0, 10, 90), 2);
  });
}

TEST(CedarPad, HandlersWriteLevelsOnAReadyPadAndFixedBlocksOtherwise) {
  WithLibrary([] {
    // Not ready: the fixed blocks, whatever the motor.
    EXPECT_EQ(cedar_pad_motor_on(0x00, 1), 1);
    EXPECT_EQ(Block(0), (std::vector<uint8_t>(kCedarPadBlockOn, kCedarPadBlockOn + 4)));
    EXPECT_EQ(cedar_pad_motor_off(0x10, 0), 1);
    EXPECT_EQ(Block(1), (std::vector<uint8_t>(kCedarPadBlockOff, kCedarPadBlockOff + 4)));
    Frame();
    std::memset(g_pads->actuators, 0x55, sizeof g_pads->actuators);
    EXPECT_EQ(cedar_pad_set_actuator(0x00, 1, 3, 0x1AB), 2);  // the level's low byte
    EXPECT_EQ(Block(0), (std::vector<uint8_t>{0x55, 0xAB, 0x55, 0x55}));
    EXPECT_EQ(cedar_pad_motor_on(0x00, 0), 2);
    EXPECT_EQ(Block(0), (std::vector<uint8_t>{0x01, 0xAB, 0x55, 0x55}));
    EXPECT_EQ(cedar_pad_motor_off(0x00, 0), 0);
    EXPECT_EQ(cedar_pad_motor_off(0x00, 2), 0);  // any other motor is motor 1
    EXPECT_EQ(Block(0), (std::vector<uint8_t>{0x00, 0x00, 0x55, 0x55}));
    EXPECT_EQ(cedar_pad_motor_off(0x10, 0), 1);
  });
  // Motor 0 is driven by data byte 0, motor 1 by byte 1.
  EXPECT_EQ(std::vector<uint8_t>(kCedarPadAlignTable, kCedarPadAlignTable + 6),
            (std::vector<uint8_t>{0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(CedarPad, ARemovedPadRaisesItsEventAndEventsAreTakenByBits) {
  WithLibrary([] {
    static int s_calls;
    s_calls = 0;
    cedar_pad_set_event_callback([] { ++s_calls; });
    Frame();
    EXPECT_EQ(s_calls, 0);
    EXPECT_EQ(cedar_pad_set_actuator(0x00, 0, 0xFFFF, 90), 2);
    // Both pads stop answering.
    cedar_pad_set_status_query([](int32_t) { return 0; });
    EXPECT_EQ(Frame(), 0x11u);
    EXPECT_EQ(s_calls, 2);
    EXPECT_EQ(Block(0)[0], 0);  // its motors were switched off
    EXPECT_FALSE(cedar_pad_state_word(0x00) & kPadStateAligned);
    EXPECT_EQ(cedar_pad_take_events(0x01), 0x10u);
    EXPECT_EQ(cedar_pad_take_events(0x00), 0x10u);
    cedar_pad_set_status_query(nullptr);
    EXPECT_EQ(Frame(), 0x10u);
    EXPECT_EQ(cedar_pad_state_word(0x00), 0x83240u);  // ready again and aligned anew
  });
}

TEST(CedarPad, ExtendedDataByKindAndStatus) {
  WithLibrary([] {
    Frame();
    PadBuffer& b = g_pads->buffers[0];
    const uint8_t data[4] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(b.analog, data, 4);
    struct Case {
      int32_t kind;
      uint32_t valid, invalid;
    };
    const Case kCases[] = {
        {0, 0, 0},
        {1, 0x1234FFFFu + 0, 0xFFFF},
        {2, 0x12345678u, 0x80000000u},
        {3, 0, 0},
        {4, 0, 0},
        {5, 0x12345678u, 0x80808080u},
        {6, 0x12345678u, 0},
        {7, 0x12345678u, 0x80808080u},
    };
    for (const Case& c : kCases) {
      b.status = 0;
      EXPECT_EQ(uint32_t(cedar_pad_ext_data_as(0x00, c.kind)), c.valid) << "kind " << c.kind;
      b.status = 0xFF;
      EXPECT_EQ(uint32_t(cedar_pad_ext_data_as(0x00, c.kind)), c.invalid) << "kind " << c.kind;
    }
    // The buffer's kind chooses the handler.
    b.status = 0;
    b.type = 0x73;
    EXPECT_EQ(uint32_t(cedar_pad_ext_data(0x00)), 0x12345678u);
    EXPECT_EQ(cedar_pad_ext_data(0x10), 0);  // a digital pad
    for (int32_t port : {0x01, 0x11, 0x20, -1}) EXPECT_EQ(cedar_pad_ext_data(port), -1) << port;
  });
}

}  // namespace
