// The game's button words from the pad buffers.
#include <gtest/gtest.h>

#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

class PadWordsTest : public ::testing::Test {
 protected:
  PadWordsTest() {
    for (auto& s : pad_states) s = PadState{};
    sound_requests = SoundRequests{};
    // Both sides start as answering pads with nothing held, so a test that changes one side can
    // lay the result on that side alone.
    Set(0, 0, 0x41, 0);
    Set(1, 0, 0x73, 0);
  }
  // Side `side`'s buffer: status, type and the buttons held (1 = pressed).
  static void Set(int side, uint8_t status, uint8_t type, uint16_t held) {
    PadBuffer& b = pad_buffers[side];
    b.status = status;
    b.type = type;
    // The buffer holds the buttons inverted, a 0 bit for a held one: held 0x0001 is stored as low
    // 0xFE, high 0xFF.
    b.buttons_high = uint8_t(~held >> 8);
    b.buttons_low = uint8_t(~held);
  }
};

TEST_F(PadWordsTest, AHeldButtonIsANewPressOnlyInItsFirstFrame) {
  // Cross is held for three frames, let go for one and pressed again, which must count as new.
  const uint16_t frames[] = {kPadCross, kPadCross, kPadCross, 0, kPadCross | kPadStart};
  const uint16_t pressed[] = {kPadCross, 0, 0, 0, kPadCross | kPadStart};
  for (size_t f = 0; f < std::size(frames); ++f) {
    Set(0, 0, 0x41, frames[f]);
    pad_update();
    EXPECT_EQ(pad_states[0].held, frames[f]) << f;
    EXPECT_EQ(pad_states[0].pressed, pressed[f]) << f;
    EXPECT_EQ(pad_states[0].prev_pressed, f == 0 ? 0 : pressed[f - 1]) << f;
  }
}

TEST_F(PadWordsTest, APadThatDidNotAnswerReadsNothing) {
  const struct {
    uint8_t status, type;
    bool valid;
  } cases[] = {{0, 0x41, true}, {0, 0x73, true}, {0xFF, 0x41, false}, {0, 0, false}, {0, 0x23, false}, {1, 0x73, false}};
  for (const auto& c : cases) {
    // Cleared for each case, or start still held from the case before would not count as a new
    // press.
    pad_states[1] = PadState{};
    Set(1, c.status, c.type, kPadStart);
    pad_update();
    EXPECT_EQ(pad_states[1].held, c.valid ? kPadStart : 0) << int(c.status) << " " << int(c.type);
    EXPECT_EQ(pad_states[1].pressed, c.valid ? kPadStart : 0);
    // Side 0 still answers from the constructor, so the result follows side 1.
    EXPECT_EQ(pads_both_connected(), c.valid ? 1 : 0);
  }
}

TEST_F(PadWordsTest, UpAndDownGiveTheCursorsStepDownWinning) {
  const struct {
    uint16_t side0, side1;
    int32_t step;
  } cases[] = {{kPadDown, 0, 1}, {0, kPadUp, -1}, {kPadUp, kPadDown, 1}, {kPadUp | kPadDown, 0, 1}, {kPadLeft, 0, 0}};
  for (const auto& c : cases) {
    pad_states[0].pressed = c.side0;
    pad_states[1].pressed = c.side1;
    // The count runs on through the cases, so each is measured from its own start; a step asks for
    // one sound even when both sides press.
    const int32_t before = sound_requests.count;
    EXPECT_EQ(menu_updown_input(), c.step);
    EXPECT_EQ(sound_requests.count - before, c.step != 0 ? 1 : 0);
    if (c.step != 0) {
      EXPECT_EQ(sound_requests.code, 33);
    }
  }
}

}  // namespace
