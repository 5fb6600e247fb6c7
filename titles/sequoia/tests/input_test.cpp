// SEQUOIA's pads: the function codes into the control bytes (rapid fire,
// the loop without stock, codes no configuration holds), the resume, the
// start press on the title, the weapon cycle, the input filter, the shell's
// start confirmation; the pad read with its presence bits and a port
// without data, and the vibration patterns and their triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "portlayer/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_session.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

// Each test starts from the state FreshGame leaves. Switch 19 sits in the shared system data, so
// TearDown clears it again for the tests that follow.
class SequoiaInput : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  void TearDown() override { SetSwitch(19, 0); }
  // The index goes straight into the switches' storage with no range check, so it must name an
  // existing switch.
  static void SetSwitch(int32_t index, uint8_t on) {
    SingletonUse<CSystemData> sd;
    sd->collectibles.switches.data()[index] = on;
  }
};

// The control byte starts at 255 because a pressed control is a cleared bit: what is missing from
// the result is what the code pressed. 0xEF, for instance, means that bit 0x10 alone was cleared.
uint8_t Apply(int32_t code, int32_t player = 0) {
  uint8_t control = 255;
  sequoia_button_apply(code, &control, player);
  return control;
}

TEST_F(SequoiaInput, FunctionCodesClearTheirControlBits) {
  sequoia_special_stock = 1;
  struct Case {
    int32_t code;
    uint8_t control;
  };
  // Code 0 clears 0x10 (255 - 16 = 0xEF) and code 2 clears 0x20 (0xDF). Code 1 clears both, 0xCF,
  // which is why the stock is set first. The remaining codes must leave the byte as it came, -1
  // and 255 included.
  const Case cases[] = {{0, 0xEF}, {1, 0xCF}, {2, 0xDF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}, {-1, 0xFF}, {255, 0xFF}};
  for (const Case& c : cases) EXPECT_EQ(Apply(c.code), c.control) << c.code;
  // The loop needs the stock and a craft without wings.
  sequoia_special_stock = 0;
  // A refused loop clears neither of its two bits, so it does not fall back to a plain shot.
  EXPECT_EQ(Apply(1), 0xFF);
  // The stock is given back so that the status alone can refuse the loop here.
  sequoia_special_stock = 2;
  sequoia_player1->status = 1;
  EXPECT_EQ(Apply(1), 0xFF);
}

TEST_F(SequoiaInput, RapidFireShootsOnTwoFramesOfFive) {
  GetTitleSettingsBlock()->players[0].rapid_fire = 1;
  std::vector<int> shots, marks, low, high;
  for (uint32_t frame = 0; frame < 20; ++frame) {
    sequoia_frame_counter = frame;
    // The mark is zeroed on each frame and read before codes 3 and 4 are applied, so it shows what
    // code 0 did on this frame and nothing older.
    sequoia_rapid_mark[0] = 0;
    shots.push_back((Apply(0) & 0x10) == 0);
    marks.push_back(sequoia_rapid_mark[0]);
    low.push_back((Apply(3) & 0x10) == 0);
    high.push_back((Apply(4) & 0x10) == 0);
  }
  GetTitleSettingsBlock()->players[0].rapid_fire = 0;
  const std::vector<int> two_of_five = {1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0};
  EXPECT_EQ(shots, two_of_five);
  EXPECT_EQ(high, two_of_five);
  // The mark is the opposite of the shot: on frames 0 and 1 it stays 0, on frames 2, 3 and 4 it
  // becomes 1.
  for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], 1 - two_of_five[i]);
  // Code 3 shoots on the first two frames of the twenty and then rests for eighteen, while code 4
  // keeps the two of five.
  std::vector<int> two_of_twenty(20, 0);
  two_of_twenty[0] = two_of_twenty[1] = 1;
  EXPECT_EQ(low, two_of_twenty);
}

TEST_F(SequoiaInput, AResumeOnPlayer1sPassLeavesPlayer2sByteForTheFrame) {
  sequoia_game_options &= uint8_t(~kGameRuns);
  sequoia_pause_owner = 0;
  sequoia_resume_request = 1;
  // Two values that no pass here would produce, so that a byte left alone can be told from one
  // that was written.
  sequoia_control_bytes[0] = 0x12, sequoia_control_bytes[1] = 0x34;
  // Both players hold buttons on this pass, yet player 1's byte comes out as 255 and player 2's is
  // not written at all.
  sequoia_pad_map(kPadCross | kPadLeft, kPadUp);
  EXPECT_EQ(sequoia_control_bytes[0], 255);
  EXPECT_EQ(sequoia_control_bytes[1], 0x34);
  EXPECT_NE(sequoia_game_options & kGameRuns, 0);
  EXPECT_EQ(sequoia_resume_request, 0);
  // The cross that chose CONTINUE does not fire until it is let go.
  EXPECT_EQ(sequoia_cross_lock[0], 1);
  // Cross is still down from the resume, so the lock holds. The empty pass after it lifts the
  // lock, and only then does the same button clear 0x10. By the last pass player 2's byte is
  // written again, 255 for no buttons.
  sequoia_pad_map(kPadCross, 0);
  EXPECT_EQ(sequoia_control_bytes[0], 255);
  sequoia_pad_map(0, 0);
  sequoia_pad_map(kPadCross, 0);
  EXPECT_EQ(sequoia_control_bytes[0], 0xEF);
  EXPECT_EQ(sequoia_control_bytes[1], 255);
}

// Counts the queue's slots that hold this request. Without a menu the answer is 0, so a test that
// expects a request must create the menu first.
int32_t QueuedRequests(int32_t id) {
  CInGameMenu* menu = CInGameMenu::Existing();
  int32_t n = 0;
  if (menu == nullptr) return 0;
  for (int32_t slot : menu->requestQueue) n += slot == id ? 1 : 0;
  return n;
}

TEST_F(SequoiaInput, StartOnTheTitlePostsTheConfirmationOncePerPress) {
  CInGameMenu::Create();
  // The queue is emptied so that the counts start at 0, and once more at the end so that no
  // request is left behind in the menu.
  for (int32_t& slot : CInGameMenu::Existing()->requestQueue) slot = CInGameMenu::kFreeSlot;
  sequoia_credit_logic = 1;
  sequoia_playing = 0;
  sequoia_demo_running = 0;
  // The first start posts one request and holding it adds none. After the release the second press
  // makes two, and adding cross while start stays down is no new press.
  const uint32_t presses[] = {kPadStart, kPadStart, kPadStart, 0, kPadStart, kPadStart | kPadCross};
  std::vector<int32_t> posted;
  for (uint32_t w : presses) {
    sequoia_pad_map(w, 0);
    posted.push_back(QueuedRequests(4));
  }
  EXPECT_EQ(posted, (std::vector<int32_t>{1, 1, 1, 1, 2, 2}));
  // Outside a game the press goes to the shell as a request and leaves the start bits untouched.
  EXPECT_EQ(sequoia_start_bits, 255);
  // In a game or the demo, a press clears the coin and the player's start.
  sequoia_playing = 1;
  // Start is still held for player 1 from the loop. This empty pass lets it go, so that the next
  // one carries player 2's press alone.
  sequoia_pad_map(0, 0);
  sequoia_pad_map(0, kPadStart);
  EXPECT_EQ(sequoia_start_bits, uint8_t(~(kStartCoin | kStartP2)));
  for (int32_t& slot : CInGameMenu::Existing()->requestQueue) slot = CInGameMenu::kFreeSlot;
}

TEST_F(SequoiaInput, TheWeaponButtonStepsTheKindsAndKind1GoesTo8) {
  SetSwitch(19, 1);
  sequoia_playing = 1;
  sequoia_player1->state = kPlayerPlaying;
  // The weapon button acts through the key configuration: the function has to be assigned to a
  // button before a press of it can step anything.
  sequoia_key_code(0, 3) = kFnWeapon;  // triangle
  sequoia_player1->weapon = 3;
  std::vector<int> kinds;
  // A press is two checks with the button down and one with it up. The step comes on the change
  // from up to down, so without the last check the next press would count as held.
  for (int press = 0; press < 5; ++press) {
    sequoia_pad_words[0] = kPadTriangle;
    sequoia_weapon_button_check();
    sequoia_weapon_button_check();  // held: no second step
    kinds.push_back(sequoia_player1->weapon);
    sequoia_pad_words[0] = 0;
    sequoia_weapon_button_check();
  }
  // From 3 the cycle runs 4, 8, 48 and back to 3. Kind 1 is not in that ring, which is why it gets
  // a check of its own.
  EXPECT_EQ(kinds, (std::vector<int>{4, 8, 48, 3, 4}));
  sequoia_player1->weapon = 1;
  sequoia_pad_words[0] = kPadTriangle;
  sequoia_weapon_button_check();
  EXPECT_EQ(sequoia_player1->weapon, 8);
  // Without the unlockable nothing steps.
  SetSwitch(19, 0);
  // Triangle is still down from the step above. It is let go first so that the next check sees a
  // real press, and the weapon staying at 8 is then due to the switch and not to a held button.
  sequoia_pad_words[0] = 0;
  sequoia_weapon_button_check();
  sequoia_pad_words[0] = kPadTriangle;
  sequoia_weapon_button_check();
  EXPECT_EQ(sequoia_player1->weapon, 8);
}

TEST_F(SequoiaInput, ADirectionPassesTheFilterForOneFrameAfterARelease) {
  struct Step {
    uint32_t in, out;
  };
  // The steps depend on their order, as each is judged against the buttons before it. Cross
  // pressed while up is held gives nothing, and after the empty step cross passes. Select and
  // start get through without a release when they are new, while a start that is still held is
  // dropped in the last step.
  const Step steps[] = {
      {kPadUp, kPadUp}, {kPadUp, 0},         {kPadUp | kPadCross, 0}, {0, 0},
      {kPadCross, kPadCross}, {kPadCross | kPadSelect, kPadSelect},
      {kPadStart | kPadUp, kPadStart},  // start keeps start and select alone
      {kPadStart | kPadSelect, kPadSelect},
  };
  for (const Step& s : steps) {
    sequoia_pad_words[0] = s.in;
    sequoia_input_filter();
    EXPECT_EQ(sequoia_pad_words[0], s.out) << std::hex << s.in;
  }
}

TEST_F(SequoiaInput, TheStartConfirmationsEventsStartAGameOrTheWirelessEntry) {
  CInGameMenu::Create();
  for (int32_t& slot : CInGameMenu::Existing()->requestQueue) slot = CInGameMenu::kFreeSlot;
  // Both events act like player 1's start with a coin. The demo flag is set beforehand so that its
  // clearing can be seen, and the event is used up, leaving -1.
  for (int32_t event : {0, 6}) {
    wireless_start_mode = event;
    sequoia_demo_running = 1;
    sequoia_pad_map(0, 0);
    EXPECT_EQ(sequoia_start_bits, uint8_t(~(kStartCoin | kStartP1))) << event;
    EXPECT_EQ(wireless_start_mode, -1);
    EXPECT_EQ(sequoia_demo_running, 0);
  }
  // The random bytes and the counter get values that are plainly not the expected ones, so the
  // checks below prove that the wireless entry sets both anew.
  std::memset(sequoia_rand_bytes, 0x55, sizeof sequoia_rand_bytes);
  sequoia_frame_counter = 500;
  wireless_start_mode = 2;
  // This event's pass runs on the kernel. It leaves slot 0 waiting 80 and queues a request, where
  // the events above cleared start bits.
  shelltest::RunInKernel([] { sequoia_pad_map(0, 0); });
  EXPECT_EQ(sequoia_start_bits, 255);
  EXPECT_EQ(sequoia_frame_counter, 0u);
  EXPECT_EQ(sequoia_task_slots[0].wait, 80);
  EXPECT_EQ(std::vector<uint8_t>(sequoia_rand_bytes, sequoia_rand_bytes + 8),
            (std::vector<uint8_t>{1, 3, 5, 7, 11, 13, 17, 19}));
  EXPECT_EQ(QueuedRequests(kRequestWirelessEntry), 1);
  for (int32_t& slot : CInGameMenu::Existing()->requestQueue) slot = CInGameMenu::kFreeSlot;
}

// Builds a port's buffer from the buttons held. A held button is a 0 bit in the buffer, so the
// word is inverted and split: 0x8001 gives 0x7F as the high byte and 0xFE as the low one. Status 0
// stands for a port with data, 0xFF for one without.
PadBuffer Pad(uint8_t status, uint16_t held) {
  PadBuffer b{};
  b.status = status;
  b.type = 0x41;
  b.buttons_high = uint8_t(~held >> 8);
  b.buttons_low = uint8_t(~held);
  return b;
}

TEST_F(SequoiaInput, APadWithDataSetsItsPresenceBitAndOneWithoutLeavesItsWord) {
  const PadBuffer p1 = Pad(0, kPadLeft | kPadCross), p2 = Pad(0, kPadStart);
  // The first argument is 0 for player 1's port and 16 for player 2's. The presence bits add up
  // over the reads: 1, then 1 + 2 = 3.
  EXPECT_EQ(sequoia_pad_read(0, &p1), 1);
  EXPECT_EQ(sequoia_pad_presence, 1u);
  EXPECT_EQ(sequoia_pad_read(16, &p2), 1);
  EXPECT_EQ(sequoia_pad_presence, 3u);
  EXPECT_EQ(sequoia_pad_words[0], kPadLeft | kPadCross);
  EXPECT_EQ(sequoia_pad_words[1], kPadStart);
  // The buffer holds up although its status says there is no data. The word keeping start shows
  // that the buttons of such a buffer are not taken.
  const PadBuffer none = Pad(0xFF, kPadUp);
  EXPECT_EQ(sequoia_pad_read(16, &none), 0);
  EXPECT_EQ(sequoia_pad_words[1], kPadStart);
}

TEST_F(SequoiaInput, APadsLossPausesAPlayingPlayersGame) {
  const PadBuffer none = Pad(0xFF, 0);
  struct Case {
    uint8_t playing, state, options;
    bool paused;
  };
  const Case cases[] = {{1, kPlayerPlaying, 0xF9, true}, {1, kPlayerSpecial, 0xF9, true}, {1, kPlayerDeck, 0xF9, false},
                        {0, kPlayerPlaying, 0xF9, false}, {1, kPlayerPlaying, 0xB9, false}};
  for (const Case& c : cases) {
    sequoia_playing = c.playing;
    sequoia_player1->state = c.state;
    sequoia_game_options = c.options;
    // The owner starts as player 2, so a 0 afterwards shows that the pause was given to player 1,
    // whose pad was lost.
    sequoia_pause_owner = 1;
    sequoia_pad_read(0, &none);
    // Counts only a pause made by this read: the game must have been running before it and be
    // stopped after it.
    EXPECT_EQ((sequoia_game_options & kGameRuns) == 0 && (c.options & kGameRuns) != 0, c.paused);
    if (c.paused) {
      EXPECT_EQ(sequoia_pause_owner, 0);
    }
  }
}

// Frames of a player's pattern: the motor bytes until it ends.
std::vector<std::pair<int, int>> Steps(int32_t player, int32_t limit = 600) {
  std::vector<std::pair<int, int>> out;
  const PadBuffer pad = Pad(0, 0);
  // The limit makes a pattern that never ends fail the count instead of hanging the test.
  for (int i = 0; i < limit && sequoia_vibration[player].active != 0; ++i) {
    sequoia_pad_read(player == 0 ? 0 : 16, &pad);
    // The read that ends a pattern is counted only if it left the second motor byte on, so a
    // closing frame with that motor at rest adds no step.
    if (sequoia_vibration[player].active != 0 || sequoia_actuators[player][1] != 0) {
      out.push_back({sequoia_actuators[player][0], sequoia_actuators[player][1]});
    }
  }
  return out;
}

TEST_F(SequoiaInput, VibrationPatternsStepTheirTimesAndEndAfterTheEighthStep) {
  sequoia_option(&SequoiaOptionRecord::extras)[0] = 1;
  sequoia_playing = 1;
  // Pattern 1's times are all 0: eight frames, a step each.
  sequoia_vibration_start(1, 0);
  const auto steps = Steps(0);
  EXPECT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0], (std::pair<int, int>{1, 160}));
  EXPECT_EQ(steps[1], (std::pair<int, int>{0, 0}));
  EXPECT_EQ(sequoia_vibration[0].active, 0);
  // Pattern n is row n - 1: pattern 5 holds its first step (time 8) for
  // 9 frames, then its seven steps of time 0 a frame each.
  sequoia_vibration_start(5, 0);
  const auto five = Steps(0);
  EXPECT_EQ(five.size(), 16u);
  // Exactly nine frames carry this pair, so none of the seven later steps repeats the first one's
  // motor values.
  EXPECT_EQ(std::count(five.begin(), five.end(), std::pair<int, int>{1, 200}), 9);
  // Pattern 10 and 0 start nothing.
  for (int32_t n : {0, 10}) {
    // Player 2's pattern has not been used in this test, so anything active there could only come
    // from this call.
    sequoia_vibration_start(n, 1);
    EXPECT_EQ(sequoia_vibration[1].active, 0) << n;
  }
  // Without the option the motors stay 0.
  sequoia_option(&SequoiaOptionRecord::extras)[0] = 0;
  sequoia_vibration_start(3, 0);
  const PadBuffer pad = Pad(0, 0);
  sequoia_pad_read(0, &pad);
  EXPECT_EQ(sequoia_actuators[0][1], 0);
}

TEST_F(SequoiaInput, ARunningStageEndPatternIsNotReplacedButADownReplacesIt) {
  sequoia_playing = 1;
  sequoia_player1->state = kPlayerPlaying;
  sequoia_player2->state = kPlayerAbsent;
  // Started for the player who is playing and not for the absent one.
  sequoia_vibration_stage_end();
  EXPECT_EQ(sequoia_vibration[0].pattern, 8);
  EXPECT_EQ(sequoia_vibration[1].active, 0);
  // Three weaker triggers in a row, none of which may put its own pattern in place of the running
  // 8.
  sequoia_vibration_damage(0);
  sequoia_vibration_loop(0);
  sequoia_vibration_special(3, 0);
  EXPECT_EQ(sequoia_vibration[0].pattern, 8);
  sequoia_vibration_down(0);
  EXPECT_EQ(sequoia_vibration[0].pattern, 7);
  // Pattern 7 has no such protection: the damage that follows the second down leaves 5 in its
  // place.
  sequoia_vibration_down(0);
  sequoia_vibration_damage(0);
  EXPECT_EQ(sequoia_vibration[0].pattern, 5);
  // Damage and special attacks outside a game start nothing.
  sequoia_playing = 0;
  sequoia_vibration_special(3, 1);
  EXPECT_EQ(sequoia_vibration[1].active, 0);
}

}  // namespace
