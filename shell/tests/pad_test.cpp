// The pad layer: source keys, the default map and the two assignments, the
// per-frame input words with edges and auto-repeat, the stick turned with the
// screen, the hold masks and the tick timer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ctrl.h"
#include "console/kernel.h"
#include "platform/ctrl_host.h"
#include "platform/kern.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/netplay/net_protocol.h"
#include "shell/system/power.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"

namespace {

// Drives the pad layer through raw pad records and checks the words it builds from them. A test
// writes `map_->pads`, runs the mapping or a whole frame, then reads `PlayerInput` or `BoardPad`.
// Those two are shared state that outlives a test, so each set-up starts them afresh. The button
// map is held from set-up to tear-down by a matching acquire and release.
class PadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_ = CButtonMap::Acquire();
    // Choosing the sampling mode also empties the button map, so the default map has to be loaded
    // after this call.
    map_->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 3);
    map_->ClearPads();
    // 128 is the stick's centre. A coordinate of 0 would count as a stick held up and left and add
    // bits to every test.
    for (int p = 0; p < 3; ++p) map_->pads[p].x = map_->pads[p].y = 128;
    SetDefaultButtonMap();
    // Edges and auto-repeat depend on the frame before, so a word left by another test would show
    // up as a false release or a missing press.
    for (int p = 0; p < 3; ++p) PlayerInput(p) = CPlayerInput{};
    BoardPad() = BoardPadState{};
  }
  void TearDown() override {
    CButtonMap::Release();
    // The hold flag blanks all players' inputs, so it must not stay set for later tests. The null
    // check covers tests in which no power control exists.
    if (CPowerControl* power = CPowerControl::Existing()) power->hold = 0;
  }
  // One frame with player 0 holding `buttons`.
  void Frame(uint32_t buttons, uint8_t x = 128, uint8_t y = 128) {
    // Only player 0's record is rewritten here. Players 1 and 2 keep what a test put in theirs,
    // and the update below still processes them.
    map_->pads[0].buttons = buttons;
    map_->pads[0].x = x;
    map_->pads[0].y = y;
    UpdateMappedButtons();
  }
  CButtonMap* map_ = nullptr;
};

// The limits belong to the dead zone: 64 and 192 give no key, 63 and 193 do. The axes are judged
// separately, so (193, 0) presses up and right together.
TEST_F(PadTest, StickKeysHaveADeadZoneBetween64And192) {
  struct Case {
    uint8_t x, y;
    bool up, right, down, left;
  } cases[] = {
      {128, 128, false, false, false, false}, {63, 128, false, false, false, true},
      {64, 128, false, false, false, false},  {192, 192, false, false, false, false},
      {193, 0, true, true, false, false},     {0, 255, false, false, true, true},
  };
  for (const Case& c : cases) {
    CPadRecord r{};
    r.x = c.x;
    r.y = c.y;
    SCOPED_TRACE(testing::Message() << int(c.x) << "," << int(c.y));
    EXPECT_EQ(CButtonMap::IsKeyPressed(r, kStickUpKey), c.up);
    EXPECT_EQ(CButtonMap::IsKeyPressed(r, kStickRightKey), c.right);
    EXPECT_EQ(CButtonMap::IsKeyPressed(r, kStickDownKey), c.down);
    EXPECT_EQ(CButtonMap::IsKeyPressed(r, kStickLeftKey), c.left);
  }
}

// The two players' default maps differ: only player 0 gets decide and cancel with cross and
// circle, and player 1's stick gives its own stick bits instead of direction bits.
TEST_F(PadTest, DefaultMapGivesEachButtonItsInputBit) {
  struct Case {
    uint32_t buttons;
    uint8_t x, y;
    uint32_t player0, player1;
  } cases[] = {
      {PSP_CTRL_UP, 128, 128, kInputUp, kInputUp},
      {PSP_CTRL_CROSS, 128, 128, kInputCross | kInputDecide, kInputCross},
      {PSP_CTRL_CIRCLE, 128, 128, kInputCircle | kInputCancel, kInputCircle},
      {PSP_CTRL_START | PSP_CTRL_SELECT, 128, 128, kInputStart | kInputSelect, kInputStart | kInputSelect},
      {PSP_CTRL_LTRIGGER | PSP_CTRL_RTRIGGER, 128, 128, kInputL | kInputR, kInputL | kInputR},
      {PSP_CTRL_TRIANGLE | PSP_CTRL_SQUARE, 128, 128, kInputTriangle | kInputSquare, kInputTriangle | kInputSquare},
      // Assignment 0: player 0's stick moves like the direction pad.
      {0, 0, 128, kInputLeft, kInputStickLeft},
      {0, 128, 255, kInputDown, kInputStickDown},
  };
  for (const Case& c : cases) {
    // Both players get the same raw sample, so a difference in the result can come only from their
    // maps.
    for (int p = 0; p < 2; ++p) {
      map_->pads[p].buttons = c.buttons;
      map_->pads[p].x = c.x;
      map_->pads[p].y = c.y;
    }
    SCOPED_TRACE(testing::Message() << std::hex << c.buttons);
    EXPECT_EQ(map_->GetMappedInputs(0), c.player0);
    EXPECT_EQ(map_->GetMappedInputs(1), c.player1);
  }
  // Valid players are 0 to 2; a number past them yields an empty word.
  EXPECT_EQ(map_->GetMappedInputs(3), 0u);
}

TEST_F(PadTest, AssignmentTypesMapTheStick) {
  // Reads the map directly without running a frame, so edges and repeat play no part in these
  // checks.
  auto stick = [&](uint8_t x, uint8_t y) {
    map_->pads[0].x = x;
    map_->pads[0].y = y;
    return map_->GetMappedInputs(0);
  };
  // Assignment 1 gives the stick its own bits and adds decide on left and cancel on down.
  SetButtonAssignment(1);
  EXPECT_EQ(stick(128, 0), kInputStickUp);
  EXPECT_EQ(stick(255, 128), kInputStickRight);
  EXPECT_EQ(stick(0, 128), kInputStickLeft | kInputDecide);
  EXPECT_EQ(stick(128, 255), kInputStickDown | kInputCancel);
  SetButtonAssignment(7);  // unknown types change nothing
  EXPECT_EQ(stick(0, 128), kInputStickLeft | kInputDecide);
  SetButtonAssignment(0);  // replaces, so decide and cancel go again
  EXPECT_EQ(stick(0, 128), kInputLeft);
  EXPECT_EQ(stick(128, 255), kInputDown);
  EXPECT_EQ(stick(128, 0), kInputUp);
  EXPECT_EQ(stick(255, 128), kInputRight);
}

TEST_F(PadTest, SamplingModeCapsPlayersAndClearsTheMap) {
  // Asking for five players still returns 1; the count is cut to three.
  EXPECT_EQ(map_->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 5), 1);
  EXPECT_EQ(map_->player_count, 3);
  map_->pads[0].buttons = PSP_CTRL_CROSS;
  EXPECT_EQ(map_->GetMappedInputs(0), 0u);
  // Key 14 is cross, whose button mask 0x4000 is bit 14. A key has more than one slot, chosen by
  // the last argument, and the slots are combined: 0x40 in slot 0 and 0x80 in slot 1 read as 0xC0.
  map_->SetMapping(0, 0x40, 14, 0);
  map_->SetMapping(0, 0x80, 14, 1);
  EXPECT_EQ(map_->GetMappedInputs(0), 0xC0u);
  // Numbers outside the table write nothing.
  map_->SetMapping(3, 1, 0, 0);
  map_->SetMapping(0, 1, 18, 0);
  map_->SetMapping(-1, 1, -1, 0);
  EXPECT_EQ(map_->GetMappedInputs(0), 0xC0u);
}

TEST_F(PadTest, HoldingCrossGivesPressedThenRepeatsOnThe32ndFrameAndEvery4th) {
  const uint32_t cross = kInputCross | kInputDecide;
  Frame(PSP_CTRL_CROSS);
  EXPECT_EQ(PlayerInput(0).current, cross);
  EXPECT_EQ(PlayerInput(0).pressed, cross);
  EXPECT_EQ(PlayerInput(0).repeat, 0u);
  std::vector<int> repeats;
  // The press itself was frame 0, so `f` counts the frames held after it. The first repeat comes
  // at 32 and the next ones at 36, 40 and 44.
  for (int f = 1; f <= 44; ++f) {
    Frame(PSP_CTRL_CROSS);
    EXPECT_EQ(PlayerInput(0).pressed, 0u);
    if (PlayerInput(0).repeat != 0) {
      EXPECT_EQ(PlayerInput(0).repeat, cross);
      repeats.push_back(f);
    }
  }
  EXPECT_EQ(repeats, (std::vector<int>{32, 36, 40, 44}));

  // A second button restarts the delay.
  Frame(PSP_CTRL_CROSS | PSP_CTRL_SQUARE);
  // The pressed word holds just the new button, although cross is still down.
  EXPECT_EQ(PlayerInput(0).pressed, kInputSquare);
  // Cross has been held far beyond 32 frames by now, yet it stays silent too: there is one delay
  // for the whole word, not one per button.
  for (int f = 1; f < 32; ++f) {
    Frame(PSP_CTRL_CROSS | PSP_CTRL_SQUARE);
    EXPECT_EQ(PlayerInput(0).repeat, 0u) << f;
  }
  Frame(PSP_CTRL_CROSS | PSP_CTRL_SQUARE);
  // A repeat reports everything held, not only the button that restarted the delay.
  EXPECT_EQ(PlayerInput(0).repeat, cross | kInputSquare);

  Frame(0);
  EXPECT_EQ(PlayerInput(0).released, cross | kInputSquare);
  EXPECT_EQ(PlayerInput(0).current, 0u);
  EXPECT_EQ(PlayerInput(0).repeat_counter, CPlayerInput::kRepeatStart);
}

TEST_F(PadTest, HoldSwitchReleasesEveryPlayersInputs) {
  CPowerControl* power = CPowerControl::Acquire();
  // Written directly because `Frame` sets player 0 only; the value stays in place for both frames
  // below.
  map_->pads[1].buttons = PSP_CTRL_UP;
  Frame(PSP_CTRL_CROSS);
  // Without an input in force beforehand, the release expected for player 1 further down would
  // prove nothing.
  ASSERT_NE(PlayerInput(1).current, 0u);
  power->hold = 1;
  // The raw buttons are still down. The hold empties the current word, and the change from the
  // last frame then appears as an ordinary release.
  Frame(PSP_CTRL_CROSS);
  EXPECT_EQ(PlayerInput(0).current, 0u);
  EXPECT_EQ(PlayerInput(0).released, kInputCross | kInputDecide);
  EXPECT_EQ(PlayerInput(1).released, kInputUp);
  power->hold = 0;
  CPowerControl::Release();
}

TEST_F(PadTest, StickTurnsWithTheScreenAndTheRotatedControlType) {
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  TitleSettingsBlock* block = GetTitleSettingsBlock();
  ASSERT_NE(block, nullptr);
  SingletonUse<CSystemData> data;
  // The stick is handled for the local player, so the control type is taken from entry 1 and the
  // directions land in word 1, while word 0 stays empty.
  data->local_player = 1;
  struct Case {
    int32_t screen_mode, control_type;
    uint8_t x, y;
    uint32_t bits;
    int32_t dirs;
  } cases[] = {
      {0, 0, 128, 128, 0, 0},
      {0, 0, 128, 0, 0x1000, 0},    // up
      {0, 0, 255, 255, 0x6000, 0},  // down and right
      {0, 0, 0, 128, 0x8000, 0},    // left
      {0, 1, 0, 128, 0x8000, 0},    // the control type counts only when turned
      {2, 0, 128, 0, 0x8000, 0},    // turned: up reads as left
      {2, 0, 255, 128, 0x1000, 0},  // right reads as up
      {2, 0, 128, 255, 0x2000, 0},
      {2, 0, 0, 128, 0x4000, 0},
      {2, 1, 128, 0, 0, 4},         // rotated control type: direction word only
      {2, 1, 0, 255, 0, 1 | 8},
  };
  for (const Case& c : cases) {
    data->SetScreenMode(c.screen_mode);  // the block's orientation
    block->players[1].control_type = c.control_type;
    // With the previous directions at zero, every direction of a case counts as new, so the edge
    // word must equal the full word.
    BoardPad().stick_directions[1] = 0;
    SCOPED_TRACE(testing::Message() << c.screen_mode << "/" << c.control_type << " " << int(c.x) << ","
                                    << int(c.y));
    EXPECT_EQ(StickToDirectionBits(c.x, c.y), c.bits);
    EXPECT_EQ(GetStickDirections(1), c.dirs);
    EXPECT_EQ(GetStickDirectionEdges(1), c.dirs);
  }
  // The edge word holds only directions new since the last call.
  data->SetScreenMode(2);
  block->players[1].control_type = 1;
  // In the rotated type up is 4 and left is 8. The first call leaves 4, the second makes 4 | 8,
  // and only the 8 is new.
  StickToDirectionBits(128, 0);
  StickToDirectionBits(0, 0);
  EXPECT_EQ(GetStickDirections(1), 4 | 8);
  EXPECT_EQ(GetStickDirectionEdges(1), 8);
  EXPECT_EQ(GetStickDirections(0), 0);
  // The screen mode goes into the settings block, so it is put back before the block is destroyed.
  data->SetScreenMode(0);
  data->local_player = 0;
  DestroyTitleSettings();
}

TEST_F(PadTest, HoldMasksAndBoardWords) {
  HoldInputUntilReleased(0x40, 0);
  HoldInputUntilReleased(0x20, 0);
  HoldInputUntilReleased(0x1000, 2);
  HoldInputUntilReleased(0x1, 5);  // no such player
  // Holds for one player add up: 0x40 and 0x20 make 0x60. Clearing player 0 leaves player 2's mask
  // alone.
  EXPECT_EQ(BoardPad().hold_masks[0], 0x60);
  EXPECT_EQ(BoardPad().hold_masks[2], 0x1000);
  ClearInputHold(0);
  EXPECT_EQ(BoardPad().hold_masks[0], 0);
  EXPECT_EQ(BoardPad().hold_masks[2], 0x1000);
  HoldInputUntilReleased(0x8, 1);
  // A player number of -1 clears the masks of all players.
  ClearInputHold(-1);
  for (uint16_t m : BoardPad().hold_masks) EXPECT_EQ(m, 0);

  BoardPad().input_flags[0] = 1;
  BoardPad().input_flags[2] = 1;
  EXPECT_EQ(CountPlayersWithInput(), 2);
  // The board keeps a pointer to the map's record, not a copy, so buttons written afterwards are
  // seen through it. Player 1 has no record bound and reads as 0.
  BoardPad().pads[0] = &map_->pads[0];
  map_->pads[0].buttons = PSP_CTRL_START;
  EXPECT_EQ(GetPadButtons(0), uint32_t(PSP_CTRL_START));
  EXPECT_EQ(GetPadButtons(1), 0u);
  BoardPad().pending = 77;
  // Taking the pending value also resets it, so the second call gets 0.
  EXPECT_EQ(PadTakePending(), 77u);
  EXPECT_EQ(PadTakePending(), 0u);
  EXPECT_EQ(PadPortStateStub(0, -1), 2);
  EXPECT_EQ(PadPortStateStub(0, 0), 0);
}

TEST(PadRead, ReadPadBufferTakesTheConsolesSample) {
  shelltest::RunInKernel([] {
    SingletonUse<CButtonMap> map;
    map->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 1);
    SetDefaultButtonMap();
    pf::ctrl::PadState state;
    state.buttons = PSP_CTRL_TRIANGLE;
    state.lx = 10;
    pf::ctrl::Sample(state);
    ReadPadBuffer();
    EXPECT_EQ(map->pads[0].buttons, uint32_t(PSP_CTRL_TRIANGLE));
    EXPECT_EQ(map->pads[0].x, 10);
    // An x of 10 lies below the dead zone's lower limit of 64, so the stick adds left under the
    // default assignment.
    EXPECT_EQ(map->GetMappedInputs(0), kInputTriangle | kInputLeft);
  });
}

// The step reads the pad, lets the title refill its ports from that read,
// then builds the game-input words; a title not ready yet stops it all.
TEST(PadRead, TheStepRunsTheTitlesRefillBetweenTheReadAndTheWords) {
  // The hooks below capture nothing, so they share values with the test through static variables.
  static uint32_t seen;
  static bool ready;
  static bool bound;
  struct Case {
    const char* what;
    // Its parts are the ready check, the refill hook and whether link words may be cleared. A null
    // ready check counts as ready. The link words are cleared only when the refill runs, returns
    // true and the last flag is set.
    PadPortStep step;
    bool ready, bound;
    bool read, refilled, words_cleared;
  } cases[] = {
      {"no hook: read and words", PadPortStep{}, true, true, true, false, false},
      {"not ready: nothing", PadPortStep{[] { return ready; }, nullptr, true}, false, true, false, false, false},
      {"refill, link words cleared",
       PadPortStep{[] { return ready; }, [] { seen = SingletonUse<CButtonMap>()->pads[0].buttons; return bound; }, true},
       true, true, true, true, true},
      {"nothing bound: the link words stay",
       PadPortStep{nullptr, [] { seen = SingletonUse<CButtonMap>()->pads[0].buttons; return bound; }, true}, true, false,
       true, true, false},
      {"a build without link words",
       PadPortStep{nullptr, [] { seen = SingletonUse<CButtonMap>()->pads[0].buttons; return bound; }, false}, true, true,
       true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shelltest::RunInKernel([&] {
      SingletonUse<CButtonMap> map;
      map->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 1);
      SetDefaultButtonMap();
      PlayerInput(0) = CPlayerInput{};
      // Nonzero starting values make a cleared word distinguishable from an untouched one.
      SetOwnControlWord(5);
      SetOwnHandshakeWord(6);
      seen = 0;
      ready = c.ready;
      bound = c.bound;
      SetPadPortStep(c.step);
      pf::ctrl::PadState state;
      state.buttons = PSP_CTRL_CROSS;
      pf::ctrl::Sample(state);
      UpdatePadInput();
      EXPECT_EQ(map->pads[0].buttons, c.read ? uint32_t(PSP_CTRL_CROSS) : 0u);
      EXPECT_EQ(PlayerInput(0).current & kInputCross, c.read ? kInputCross : 0u);
      // The hook copies the pad as it finds it. Seeing cross there shows that the read came first,
      // because the records held no buttons before the step.
      EXPECT_EQ(seen, c.refilled ? uint32_t(PSP_CTRL_CROSS) : 0u);
      EXPECT_EQ(GetOwnControlWord(), c.words_cleared ? 0 : 5);
      EXPECT_EQ(GetOwnHandshakeWord(), c.words_cleared ? 0 : 6);
      // Empties the records for the next case; the one that is not ready expects to find 0 there.
      map->ClearPads();
    });
  }
  // The installed step stays in force until replaced, so an empty one is set for whatever runs
  // next.
  SetPadPortStep(PadPortStep{});
}

TEST(TickTimer, CountsOnTheClockAndHoldsWhilePaused) {
  shelltest::RunInKernel([] {
    CTickTimer t;
    // Setting a value also starts the timer: 500 plus a delay of 1000 microseconds reads 1500.
    t.Set(500);
    sceKernelDelayThread(1000);
    EXPECT_EQ(t.GetTicks(), 1500u);
    sceKernelDelayThread(250);
    EXPECT_EQ(t.GetTicks(), 1750u);  // keeps counting across reads
    t.Pause();
    sceKernelDelayThread(5000);
    EXPECT_EQ(t.GetTicks(), 1750u);
    // Restarting continues from the held 1750 and leaves out the 5000 spent paused, so 100 more
    // gives 1850.
    EXPECT_EQ(t.Restart(), 1);
    sceKernelDelayThread(100);
    EXPECT_EQ(t.GetTicks(), 1850u);
  });
}

}  // namespace
