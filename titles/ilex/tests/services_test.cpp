// The game program's rings, random register and fixed sound codes, and the
// frame's palette, scroll and coin steps.
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

// Checks the small per-frame services: the request and sound rings, the random register, the
// palette and scroll steps and the coin logic. Each test sets bytes in work RAM or fields of
// ilex_port, calls one service and reads the result back, mostly through Queued(), which lists the
// sound codes still waiting. Codes enter the ring through the sound routines and leave through
// PopSoundCode, one a frame. RAM, port values and rings are shared by all tests, so loops over
// cases call SetUp again to start from empty rings.
class IlexServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
  }
  // The codes waiting in the sound ring, oldest first (the ring is not read).
  static std::vector<int> Queued() {
    std::vector<int> codes;
    // Walks from the read to the write pointer and wraps at the ring's end without moving either.
    // Equal pointers mean empty, so a ring filled exactly once round looks empty too.
    for (uint32_t at = ilex_rd16(kSndRp); at != ilex_rd16(kSndWp); at = at + 1 == kSoundRingEnd ? kSoundRing : at + 1)
      codes.push_back(ilex_rd8(at));
    return codes;
  }
};

TEST_F(IlexServices, TheServiceRingWrapsAndOverwritesWithoutAFullTest) {
  // 0x013E is the last two-byte entry, so the write pointer has to return to the start.
  ilex_wr16(kSvcWp, 0x013E);
  PushServiceRequest(0x0203);
  EXPECT_EQ(ilex_rd16(0x013E), 0x0203);
  EXPECT_EQ(ilex_rd16(kSvcWp), kServiceRing);
  // 32 requests without a read come round to the first entry again.
  ilex_wr16(kSvcWp, kServiceRing);
  // The 33rd request, i = 32, is 0x0100 | 0x20 = 0x0120; it replaces the first one and leaves the
  // pointer one entry further on.
  for (uint16_t i = 0; i < 33; ++i) PushServiceRequest(uint16_t(0x0100 | i));
  EXPECT_EQ(ilex_rd16(kServiceRing), 0x0120);
  EXPECT_EQ(ilex_rd16(kSvcWp), kServiceRing + 2);
}

TEST_F(IlexServices, SixtyFourCodesWithoutAReadMakeTheSoundRingLookEmpty) {
  ilex_wr8(kInGame, 1);
  // The ring holds 64 one-byte codes, so the write pointer ends on the read pointer and all 64 are
  // lost to a reader.
  for (int i = 0; i < 64; ++i) PushSoundCode(uint8_t(i));
  EXPECT_EQ(ilex_rd16(kSndWp), kSoundRing);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(IlexServices, GatedCodesNeedAGameOrDemoSoundSpacedOnesAlwaysQueue) {
  struct Case {
    const char* name;
    uint8_t in_game, demo_sound;
    std::vector<int> queued;
  };
  // Code 0 is gated and drops out when neither flag is set. Code 6 is spaced: it queues in all
  // three cases and brings the filler 0xFF with it.
  const Case cases[] = {
      {"attract, demo sound off", 0, 0, {6, 0xFF}},
      {"attract, demo sound on", 0, 1, {0, 6, 0xFF}},
      {"in a game", 1, 0, {0, 6, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ilex_wr8(kInGame, c.in_game);
    ilex_wr8(kDemoSound, c.demo_sound);
    ilex_sound_0();
    ilex_sound_6();
    EXPECT_EQ(Queued(), c.queued);
  }
}

TEST_F(IlexServices, CodesLeaveOneAGameFrameAndTheFillerDelaysTheNext) {
  ilex_wr8(kInGame, 1);
  ilex_sound_code(15);  // spaced: 15, then the filler
  ilex_sound_code(13);
  // The ring starts as 15, 0xFF, 13. The first frame takes 15, the second the filler, the third
  // 13, so 13 leaves two frames after 15; the fourth finds the ring empty and changes nothing.
  const std::vector<int> frames[] = {{0xFF, 13}, {13}, {}, {}};
  for (const std::vector<int>& left : frames) {
    PopSoundCode();
    EXPECT_EQ(Queued(), left);
  }
}

TEST_F(IlexServices, TheRandomRegisterFromItsSeed) {
  ilex_seed_random();
  // Each value is the one before shifted left by one, with a 1 entering at the bottom: 0x9A gives
  // 0x35, and 0x35 gives 0x6B. The calls must therefore stay in this order.
  EXPECT_EQ(ArcadeRandom(), 0x9A);
  EXPECT_EQ(ArcadeRandom(), 0x35);
  EXPECT_EQ(ArcadeRandom(), 0x6B);
  EXPECT_EQ(ilex_rd8(kRndLast), 0x6B);
}

TEST_F(IlexServices, TheFixedCodeRowsQueueTheirCodesAndSetThePortValues) {
  struct Case {
    const char* name;
    void (*routine)();
    std::vector<int> queued;
    int32_t music_lock, play_flag, loop_sound;
  };
  const Case cases[] = {
      {"1 and pattern 0", ilex_sound_1, {1}, 0, 1, 1},
      {"7 then 8", ilex_sound_7_8, {7, 8}, 0, 1, 1},
      {"12 spaced", ilex_sound_12, {12, 0xFF}, 0, 1, 1},
      {"63, 0, 47 locks the music", ilex_sound_game_over, {63, 0, 47}, 1, 1, 1},
      {"63, 0, 49 also ends the play flag", ilex_sound_all_over, {63, 0, 49}, 1, 0, 1},
      {"59 ends the loop sound", ilex_sound_59, {59}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ilex_wr8(kInGame, 1);
    // Both flags start at 1 so that a routine clearing one is noticed; the music lock works the
    // other way and is raised from 0.
    ilex_port.play_flag = 1;
    ilex_port.loop_sound = 1;
    c.routine();
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_EQ(ilex_port.music_lock, c.music_lock);
    EXPECT_EQ(ilex_port.play_flag, c.play_flag);
    EXPECT_EQ(ilex_port.loop_sound, c.loop_sound);
  }
  // The table's kinds: every single code a routine of its own, gated or
  // spaced as listed.
  for (int code : {13, 14, 16, 24, 25, 28, 32, 36, 37, 38, 39, 44, 40, 48, 50, 55, 56, 62, 63, 0, 58, 2, 3, 4, 5, 29}) {
    SetUp();
    ilex_wr8(kInGame, 1);
    EXPECT_TRUE(ilex_sound_code(uint8_t(code)));
    EXPECT_EQ(Queued(), std::vector<int>{code}) << code;
  }
  for (int code : {15, 18, 20, 23, 26, 27, 30, 31, 33, 34, 35, 54, 60, 61, 6, 11}) {
    SetUp();
    EXPECT_TRUE(ilex_sound_code(uint8_t(code)));
    // The parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_EQ(Queued(), (std::vector<int>{code, 0xFF})) << code;
  }
  // 9 has no routine; it is also one of the codes the sound test passes over.
  EXPECT_FALSE(ilex_sound_code(9));
}

TEST_F(IlexServices, HidingSpritesWritesTheSpriteListsBytesOnly) {
  // Fills 0x1DFF to 0x1F80, one byte more than the list on each side, so that a write past either
  // end shows.
  ilex_fill(0x1DFF, 0x182, 0x11);
  ilex_hide_all_sprites();
  EXPECT_EQ(ilex_rd8(0x1DFF), 0x11);
  EXPECT_EQ(ilex_rd8(0x1E00), 0xF8);
  EXPECT_EQ(ilex_rd8(0x1F7F), 0xF8);
  EXPECT_EQ(ilex_rd8(0x1F80), 0x11);
}

TEST_F(IlexServices, TheCoinSoundQueues63ThenPushes53AndTheFiller) {
  ilex_wr8(kDemoSound, 1);
  ilex_coin_sound();
  EXPECT_EQ(Queued(), (std::vector<int>{63, 53, 0xFF}));
  // After the reset the demo sound is off and a game is running, and the coin makes no sound at
  // all.
  SetUp();
  ilex_wr8(kInGame, 1);
  ilex_coin_sound();
  EXPECT_TRUE(Queued().empty());
}

TEST_F(IlexServices, PaletteRequestsAreServedOnEveryFourthFrame) {
  struct Case {
    uint8_t request;
    int32_t x, y;
  };
  // Requests count from 1 and go down before across: 4 is index 3, so x = 768 + 16 x (3 / 2) = 784
  // and y = 480 + 8 x (3 % 2) = 488.
  for (const Case& c : {Case{1, 768, 480}, Case{2, 768, 488}, Case{4, 784, 488}, Case{7, 816, 480}}) {
    SetUp();
    ilex_port.fade_level[1] = 0;
    ilex_wr8(kPaletteRequest, c.request);
    ilex_wr16(kFrameCount, 0x0101);
    // Frames 1, 2 and 3 wait; frame 4 serves it.
    for (int frame = 1; frame < 4; ++frame) {
      ilex_palette_step();
      EXPECT_EQ(ilex_rd8(kPaletteRequest), c.request);
      ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    }
    // The count is now 0x0104, a multiple of four. Serving clears the request, so it acts once,
    // and sets the fade level to 128.
    ilex_palette_step();
    EXPECT_EQ(ilex_rd8(kPaletteRequest), 0);
    EXPECT_EQ(bg_clut_x, c.x);
    EXPECT_EQ(bg_clut_y, c.y);
    EXPECT_EQ(ilex_port.fade_level[1], 128);
  }
}

TEST_F(IlexServices, TheScrollRegistersTakeXAndMinusY) {
  struct Case {
    uint8_t bytes[4];
    uint8_t regs[4];
  };
  // The game keeps x and y high byte first, while the registers take the low byte first. In the
  // first case x 0x0123 becomes 23 01, and y 1 becomes -1, or FF FF; in the second, y 0x0100
  // becomes 0xFF00.
  const Case cases[] = {
      {{1, 0x23, 0, 0x01}, {0x23, 1, 0xFF, 0xFF}},
      {{0, 0x00, 1, 0x00}, {0x00, 0, 0x00, 0xFF}},
      {{0, 0x80, 0, 0x00}, {0x80, 0, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    ilex_copy_in(kScrollRegs, c.bytes, 4);
    ilex_wr8(kScreenFlip, 9);
    ilex_scroll_regs();
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(ilex_rd8(kBgScrollX + i), c.regs[i]) << i;
    EXPECT_EQ(ilex_rd8(kScreenFlip), 0);
  }
}

// The coin switch, as the input history of slot A's bit (6) frame by frame.
TEST_F(IlexServices, ACoinCreditsOnceWhenTheSwitchOpensWithinSixtyFrames) {
  auto run = [&](int closed_frames) {
    SetUp();
    constexpr uint32_t kSlotA = 0x1582;
    ilex_wr8(kSlotA + 3, 1);  // one coin a credit
    ilex_wr8(kSlotA + 4, 2);  // two credits
    ilex_wr8(kDemoSound, 1);
    auto frame = [](bool closed) {
      // Shifts from the oldest byte down, so each takes its neighbour's value before that is
      // overwritten; the other direction would copy one value through the whole history.
      for (uint32_t i = 3; i > 0; --i) ilex_wr8(kStartBits + i, ilex_rd8(kStartBits + i - 1));
      ilex_wr8(kStartBits, closed ? 0x40 : 0);
      ilex_coin_step();
    };
    // Four open frames fill the history before the switch closes, and the six afterwards give the
    // opening time to be seen and credited.
    for (int i = 0; i < 4; ++i) frame(false);
    for (int i = 0; i < closed_frames; ++i) frame(true);
    for (int i = 0; i < 6; ++i) frame(false);
    return ilex_rd16(kCredits);
  };
  // One coin gives the two credits set above, however long the switch was closed within the limit;
  // 70 frames exceed it and give nothing.
  EXPECT_EQ(run(2), 2);
  EXPECT_EQ(run(40), 2);
  EXPECT_EQ(run(70), 0);
}

TEST_F(IlexServices, ThePortsInputNeverFiresTheCoinLogic) {
  // The port writes only bits 0 and 1 of the system input byte.
  for (int i = 0; i < 200; ++i) {
    for (uint32_t k = 3; k > 0; --k) ilex_wr8(kStartBits + k, ilex_rd8(kStartBits + k - 1));
    // i & 3 runs through all four states of the two start buttons and leaves bit 6, the coin
    // switch of slot A, at 0.
    ilex_wr8(kStartBits, uint8_t(i & 3));
    ilex_coin_step();
  }
  EXPECT_EQ(ilex_rd16(kCredits), 0);
  EXPECT_EQ(ilex_rd8(0x1583), 0);
  EXPECT_EQ(ilex_rd8(0x158B), 0);
}

}  // namespace
