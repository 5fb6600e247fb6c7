// The vertical blank's frame work: the play-time countdown, the scroll
// registers a frame late, the input bytes and the recorded-input switch,
// the system port that nothing writes, and the object passes' order.
#include <gtest/gtest.h>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

void Vblank() {
  cpu.sp2 = Addr(birch_kernel.stacks[1]);
  birch_vblank();
}

TEST(BirchFrame, PlayTimeCountdown) {
  struct Case {
    uint8_t frames, seconds, minutes;
    uint8_t want_frames, want_seconds, want_minutes;
    uint8_t hold;  // 1 the play-time hold, 2 the clock stop
  };
  const Case cases[] = {
      {58, 0x30, 0x02, 59, 0x30, 0x02, 0},  // a frame on
      {59, 0x10, 0x01, 0, 0x09, 0x01, 0},   // a second off, in BCD
      {59, 0x00, 0x05, 0, 0x59, 0x04, 0},   // a minute off
      {59, 0x00, 0x00, 0, 0x00, 0x00, 0},   // 0:00 stays 0:00
      {59, 0x10, 0x01, 59, 0x10, 0x01, 1},  // held
      {59, 0x10, 0x01, 59, 0x10, 0x01, 2},  // stopped
  };
  for (const Case& c : cases) {
    FreshBoard();
    wr8(A5(kPlayTime), c.frames);
    wr8(A5(kPlayTime + 1), c.seconds);
    wr8(A5(kPlayTime + 2), c.minutes);
    wr8(A5(kPlayTime + 3), 1);  // the long is non-zero while the countdown runs
    if (c.hold == 1) wr16(A5(kPlayTimeHold), 1);
    if (c.hold == 2) wr8(A5(kClockStop), 1);
    Vblank();
    EXPECT_EQ(rd8(A5(kPlayTime)), c.want_frames) << int(c.seconds) << " " << int(c.minutes);
    EXPECT_EQ(rd8(A5(kPlayTime + 1)), c.want_seconds) << int(c.seconds) << " " << int(c.minutes);
    EXPECT_EQ(rd8(A5(kPlayTime + 2)), c.want_minutes) << int(c.seconds) << " " << int(c.minutes);
  }
}

TEST(BirchFrame, ScrollRegistersShowLastFramesValues) {
  FreshBoard();
  const uint16_t frames[3][6] = {{10, 20, 100, 200, 5, 6}, {11, 21, 101, 201, 7, 8}, {0, 0, 0, 0, 0, 0}};
  for (int f = 0; f < 3; ++f) {
    const uint32_t places[6] = {kScroll1X, kScroll1Y, kScroll2X, kScroll2Y, kScroll3X, kScroll3Y};
    for (int i = 0; i < 6; ++i) wr16(A5(places[i]), frames[f][i]);
    Vblank();
    if (f == 0) continue;
    const uint16_t* last = frames[f - 1];
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll1X)), last[0]);
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll1X + 2)), last[1]);
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll2X)), uint16_t(last[2] - 64));
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll2X + 2)), uint16_t(768 - last[3]));
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll3X)), uint16_t(last[4] - 64));
    EXPECT_EQ(rd16(BirchIoAddr(kIoScroll3X + 2)), uint16_t(1792 - last[5]));
  }
}

TEST(BirchFrame, RecordedInputKeepsTheLivePortsOutButThePreviousValuesMove) {
  FreshBoard();
  BirchIoPage[kIoPort1] = uint8_t(~0x11);
  BirchIoPage[kIoPort2] = uint8_t(~0x22);
  BirchIoPage[kIoPort3] = uint8_t(~0x04);
  Vblank();
  EXPECT_EQ(rd8(A5(kPlayerInputs)), 0x11);
  EXPECT_EQ(rd8(A5(kPlayerInputs + 2)), 0x22);
  EXPECT_EQ(rd8(A5(kPlayerInputs + 4)), 0x04);
  // Recorded input drives the players: the bytes hold what it wrote.
  wr8(A5(kRecordedInput), 1);
  wr8(A5(kPlayerInputs), 0x30);
  Vblank();
  EXPECT_EQ(rd8(A5(kPlayerInputs)), 0x30);
  EXPECT_EQ(rd8(A5(kPlayerInputs + 1)), 0x30);
  EXPECT_EQ(rd8(A5(kPlayerInputs + 3)), 0x22);
  EXPECT_EQ(rd8(A5(kPlayerInputs + 5)), 0x04);
}

// Nothing writes the system port: it reads 0, every bit taken from it
// reads as pressed, and the history's older bytes stay 0, so no coin and
// no service credit is ever counted.
TEST(BirchFrame, TheSystemPortThatNothingWritesCountsNoCoin) {
  FreshBoard();
  // The input glue writes the players' ports: nothing pressed.
  BirchIoPage[kIoPort1] = BirchIoPage[kIoPort2] = BirchIoPage[kIoPort3] = 0xFF;
  wr8(A5(kCoinRecords + 6), 1);
  wr8(A5(kCoinRecords + 7), 1);
  wr16(A5(kCreditHandles), BirchHandleOf(A5(kCredits)));
  for (int f = 0; f < 120; ++f) {
    Vblank();
    // Coin switches 1 and 2 and the service button from the system port;
    // coin 3 from player 3's port, not pressed.
    ASSERT_EQ(rd8(A5(kSystemHistory + 3)), 0x3B);
    ASSERT_EQ(rd32(A5(kSystemHistory)) & 0x00FFFFFF, 0u);
    for (uint32_t s = 0; s < 3; ++s) ASSERT_EQ(rd16(A5(kCoinRecords + 16 * s)), s < 2 ? 8u : 0u) << s;
  }
  EXPECT_EQ(rd32(A5(kCredits)), 0u);
  EXPECT_EQ(rd8(A5(kStartButtons)), 0x03);  // starts 1 and 2 held for good
}

// ---- Object passes ------------------------------------------------------------------------------

std::vector<std::string> g_runs;

void Named(const char* what) {
  g_runs.push_back(what);
  birch_obj_link_display3();
}
void FirstPassObject() { Named("A first"); }
void PoolAObject() { Named("A"); }
void CharacterObject() { Named("character"); }
void MiscObject() { Named("misc"); }

TEST(BirchFrame, APoolAObjectMarkedFirstRunsBeforeThePlayersAndOnlyOnce) {
  BenchPlayer(0, 2);  // in play and idle: the players' step shows it
  BirchTypeTable table{};
  table.fill(+[] {});
  table[5] = FirstPassObject;
  table[6] = PoolAObject;
  table[108 + 2] = CharacterObject;
  table[99 + 1] = MiscObject;
  const uint32_t first = A5(kPoolA + 3 * kObjectBytes), later = A5(kPoolA + kObjectBytes);
  wr8(first + kObjActive, 1);
  wr8(first + kObjType, 5);
  wr8(first + kObjFirstPass, 1);
  wr8(later + kObjActive, 1);
  wr8(later + kObjType, 6);
  wr8(A5(kCharacterObjects + kObjActive), 1);
  wr8(A5(kCharacterObjects + kObjCharacter), 2);
  wr8(A5(kMiscObjects + kObjActive), 1);
  wr8(A5(kMiscObjects + kObjType), 1);
  g_runs.clear();
  birch_obj_passes_on(table);
  EXPECT_EQ(g_runs, (std::vector<std::string>{"A first", "character", "A", "misc"}));
  // Display list 3 (stored downwards) has the first-pass object before the
  // player.
  EXPECT_EQ(rd16(A5(obj::kDrawTop - 2)), BirchHandleOf(first));
  EXPECT_EQ(rd16(A5(obj::kDrawTop - 4)), BirchHandleOf(A5(kPlayers)));
}

}  // namespace
