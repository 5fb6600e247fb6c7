// Mode 3's homing heads and their chains on the action fixture: the legs,
// the release by the first head, the homing map, the end near the player,
// the followers' delays and ends, the shortage of records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

class Mode3 : public ModeAction {
 protected:
  static constexpr uint8_t kType = 11;
  std::vector<uint32_t> Role(uint8_t role) const {
    std::vector<uint32_t> out;
    for (uint32_t o : OfType(kPoolF, kType)) {
      if (rd8(o + 75) == role) out.push_back(o);
    }
    return out;
  }
};

TEST_F(Mode3, EachHeadFliesItsLegsAtSixPixelsTheFirstToFinishReleasesAndThenItHomes) {
  Ask(3);
  Frame();
  ASSERT_EQ(OfType(kPoolF, kType).size(), 10u);
  EXPECT_EQ(rd8(cedar_wram(kWrM3Taken)), 10);
  const uint32_t h0 = Role(0).at(0), h1 = Role(2).at(0);
  // The player out of reach, so that the heads keep homing.
  wr16(p_ + kObjY + 2, 2000);
  std::vector<uint8_t> dirs0, dirs1;
  int released = 0;
  for (int k = 0; k < 42; ++k) {
    const int32_t x0 = X(h0), y0 = Y(h0);
    Frame();
    dirs0.push_back(rd8(h0 + 76));
    dirs1.push_back(rd8(h1 + 76));
    const int32_t dx = X(h0) - x0, dy = Y(h0) - y0;
    if (rd8(h0 + 76) == 2) {
      EXPECT_EQ(dx, 6) << k;
      EXPECT_EQ(dy, 0) << k;
    }
    if (rd8(h0 + 76) == 1) {
      EXPECT_TRUE(dx == 4 || dx == 5) << k;  // 1085/256 a frame
    }
    if (released == 0 && !Held()) released = frame_;
  }
  // Moves from the second frame: 25 on the first leg's direction, then 4, 8, 4 and one more.
  std::vector<uint8_t> want0, want1;
  for (const auto& [d, n] : {std::pair{1, 25}, {2, 4}, {3, 8}, {5, 5}}) {
    for (int i = 0; i < n; ++i) {
      want0.push_back(uint8_t(d));
      want1.push_back(uint8_t(8 - d));
    }
  }
  EXPECT_EQ(dirs0, want0);
  EXPECT_EQ(dirs1, want1);
  EXPECT_EQ(released, 43);
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrM3Released)), 1);
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(rd8(h0 + 73), 8);
  // No time limit: out of reach it homes on and on.
  for (int k = 0; k < 1500; ++k) {
    wr16(p_ + kObjY + 2, uint32_t(Y(h0) + 600));
    Frame();
  }
  EXPECT_EQ(rd8(h0 + 72), 2);
  // Straight up to the player; the homing leaves +76, the direction the
  // history records, at the last leg's.
  EXPECT_EQ(int16_t(rd16(h0 + kObjSpeedX)), 0);
  EXPECT_EQ(int16_t(rd16(h0 + kObjSpeedY)), 1536);
  EXPECT_EQ(rd8(h0 + 76), 5);
}

TEST_F(Mode3, TheFollowersReplayTheirHeadsPathThreeSixNineAndTwelveFramesLate) {
  Ask(3);
  Frame();
  const uint32_t h0 = Role(0).at(0);
  const auto followers = Role(4);
  ASSERT_EQ(followers.size(), 4u);
  std::vector<std::pair<int16_t, int16_t>> path;
  for (int k = 0; k < 20; ++k) {
    Frame();
    path.emplace_back(X(h0), Y(h0));
  }
  for (size_t i = 0; i < followers.size(); ++i) {
    const size_t late = 3 * (i + 1);
    EXPECT_EQ(X(followers[i]), path[path.size() - 1 - late].first) << i;
    EXPECT_EQ(Y(followers[i]), path[path.size() - 1 - late].second) << i;
    EXPECT_EQ(rd8(followers[i] + 39), rd8(h0 + 39));
    EXPECT_EQ(rd8(followers[i] + 37), 2);
  }
  for (uint32_t f : Role(6)) EXPECT_EQ(rd8(f + 37), 3);
  // A follower whose delay the history has not filled reads a cleared entry.
  SetUp();
  Ask(3);
  Frame();
  Frame();
  EXPECT_EQ(X(Role(4).at(3)), 0);
  EXPECT_EQ(Y(Role(4).at(3)), 0);
}

TEST_F(Mode3, AHeadWithinTwentyFourPixelsReturnsFiveFramesAtThePlayerAndItsFollowersEnd) {
  Ask(3);
  Frame();
  for (int k = 0; k < 43; ++k) Frame();
  const uint32_t h0 = Role(0).at(0);
  // The player beside head 0 (within 24 both ways).
  wr16(p_ + kObjX + 2, uint32_t(X(h0) + 20));
  wr16(p_ + kObjY + 2, uint32_t(Y(h0) - 20));
  int returned = 0;
  for (int k = 0; k < 6 && returned == 0; ++k) {
    Frame();
    if (rd8(h0 + 72) == 4) returned = frame_;
  }
  ASSERT_NE(returned, 0);
  EXPECT_EQ(rd8(cedar_wram(kWrM3Reached)), 1);
  EXPECT_EQ(rd8(cedar_wram(kWrM3Reached + 1)), 0);
  int gone = 0, followers_gone = 0;
  for (int k = 0; k < 12; ++k) {
    Frame();
    if (gone == 0 && Role(0).empty()) gone = frame_;
    if (followers_gone == 0 && Role(4).empty()) followers_gone = frame_;
    if (!Role(0).empty() && rd8(h0 + 73) == 2) {
      EXPECT_EQ(X(h0), X(p_));
    }
  }
  EXPECT_EQ(gone, returned + 1 + 5 + 1);  // set-up, five frames, state 6
  EXPECT_NE(followers_gone, 0);
  EXPECT_EQ(Role(6).size(), 4u);  // head 1's chain goes on
  EXPECT_EQ(cedar_gfx_bank2_request, 4);
}

TEST_F(Mode3, TheHomingTurnsTheHeadTowardThePlayerInEightWays) {
  struct Case {
    int dx, dy;
    uint8_t way;
  };
  const Case cases[] = {{0, 100, 0}, {-8, 100, 0}, {100, 100, 1}, {100, 0, 2}, {100, -100, 3},
                        {0, -100, 4}, {-100, -100, 5}, {-100, 0, 6}, {-100, 100, 7}};
  for (const Case& c : cases) {
    SetUp();
    Ask(3);
    Frame();
    const uint32_t h0 = Role(0).at(0);
    wr8(h0 + 73, 8);
    wr8(h0 + 72, 2);
    cp::SetX(h0, 1000);
    cp::SetY(h0, 1000);
    // On its staggered frame (the counter + d7 a multiple of 4).
    bool turned = false;
    for (int k = 0; k < 4 && !turned; ++k) {
      cp::SetX(h0, 1000);
      cp::SetY(h0, 1000);
      wr16(p_ + kObjX + 2, uint32_t(1000 + c.dx));
      wr16(p_ + kObjY + 2, uint32_t(1000 + c.dy));
      wr16(h0 + kObjSpeedX, 7);
      Frame();
      turned = rd16(h0 + kObjSpeedX) != 7;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(int16_t(rd16(h0 + kObjSpeedX)), cp::cedar_m3_speeds[c.way][0]) << c.dx << "," << c.dy;
    EXPECT_EQ(int16_t(rd16(h0 + kObjSpeedY)), cp::cedar_m3_speeds[c.way][1]) << c.dx << "," << c.dy;
    EXPECT_EQ(rd8(h0 + kObjFlags), cp::cedar_m3_looks[c.way][0]);
  }
}

TEST_F(Mode3, WithThePlayerDownAHeadReturnsAtOnceAndItsFollowersStay) {
  Ask(3);
  Frame();
  Frame();
  wr8(p_ + kObjState, rd8(p_ + kObjState) | 12u);
  Frame();
  EXPECT_EQ(rd8(Role(0).at(0) + 72), 4);
  for (int k = 0; k < 12; ++k) Frame();
  EXPECT_TRUE(Role(0).empty());
  EXPECT_EQ(Role(4).size(), 4u);
}

// The records run out: those taken run and the histories are left as they
// were; without a head the player is released at once; without followers
// the heads put the bank slot back.
TEST_F(Mode3, AShortPoolRunsWhatItGaveAndKeepsTheHistories) {
  struct Case {
    int leave;
    size_t taken;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{4, 4}}) {
    SetUp();
    std::memset(Mem(cedar_wram(kWrM3History0)), 0x5a, 300);
    Fill(kPoolF, c.leave);
    Ask(3);
    Frame();
    EXPECT_EQ(OfType(kPoolF, kType).size(), c.taken) << c.leave;
    EXPECT_EQ(rd8(cedar_wram(kWrM3History0 + 299)), 0x5a) << c.leave;
    if (c.taken == 0) {
      EXPECT_FALSE(Held());
      EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
      continue;
    }
    // Both heads home onto the player standing still.
    for (int k = 0; k < 200 && !OfType(kPoolF, kType).empty(); ++k) Frame();
    EXPECT_TRUE(Role(0).empty()) << c.leave;
    if (c.taken == 2) {
      EXPECT_EQ(cedar_gfx_bank2_request, 0);
    }
  }
}

}  // namespace
