// The group helper on the fixture of placed_fixture.h: a take of all the
// children or none (the pool check, a take failing part-way), the runner's
// count, the children's run with the count kept or counting down, the
// drawing order with its test, and the return of children and parent.
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/enemies/group.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cg = cedar_group;

constexpr cg::Group kFive{96, 5, kPoolA};

class Group : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Take(kPoolA);
    parent_ = cedar_cpu.a0;
    Set8(kCedarPools[kPoolA].free_count, 60);
  }
  uint32_t parent_ = 0;
};

TEST_F(Group, TakesAllTheChildrenOrNoneAndReturnsAPartTake) {
  struct Case {
    int free, limit;
    bool held;
    size_t returned;
    bool said;
  };
  const Case cases[] = {
      {5, 99, true, 0, false},   // exactly enough
      {4, 99, false, 0, false},  // the pool check refuses: nothing taken
      {9, 4, false, 3, true},    // the pool fails after three: they go back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free * 100 + c.limit);
    SetUp();
    for (int i = 0; i < 5; ++i) wr32(parent_ + 96 + 4 * uint32_t(i), 0xdead);
    Set8(kCedarPools[kPoolA].free_count, uint32_t(c.free));
    limit_[kPoolA] = c.limit;
    shelltest::Diagnostics said;
    EXPECT_EQ(cg::Take(parent_, kFive, 5), c.held);
    EXPECT_EQ(cedar_cpu.a1, parent_);
    EXPECT_EQ(freed_.size(), c.returned);
    EXPECT_EQ(said.text().empty(), !c.said);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cg::Child(parent_, kFive, i) != 0, c.held) << i;
  }
}

std::vector<std::pair<uint32_t, uint32_t>> ran;
void Note(uint32_t child, uint32_t d7) {
  EXPECT_EQ(cedar_cpu.a1, child);
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  ran.emplace_back(child, d7);
}

TEST_F(Group, RunsTheHeldChildrenInOrderWithTheCountKeptOrCountingDown) {
  ASSERT_TRUE(cg::Take(parent_, kFive, 5));
  wr32(parent_ + 96 + 4 * 2, 0);  // an empty slot is passed over
  cedar_cpu.d7 = 0x10020;
  EXPECT_EQ(cg::Lower(kFive), 0x1b);
  EXPECT_EQ(cedar_cpu.d7, 0x1001bu);
  cedar_cpu.d7 = 0x10003;
  EXPECT_EQ(cg::Lower(kFive), -2) << "a count the children do not fit in goes negative";
  for (const bool down : {true, false}) {
    ran.clear();
    cedar_cpu.d7 = 0x70009;
    cedar_cpu.d0 = 0x5555;
    cg::Run(parent_, kFive, down, Note);
    ASSERT_EQ(ran.size(), 4u);
    const int index[] = {0, 1, 3, 4};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(ran[k].first, cg::Child(parent_, kFive, index[k]));
      EXPECT_EQ(ran[k].second, down ? uint32_t(4 - index[k]) : 0x70009u);
    }
    EXPECT_EQ(cedar_cpu.a1, parent_);
    EXPECT_EQ(cedar_cpu.d7, 0x70009u);
  }
}

TEST_F(Group, DrawsTheLastFirstByItsTestAndReturnsTheChildrenThenTheParent) {
  ASSERT_TRUE(cg::Take(parent_, kFive, 5));
  std::vector<uint32_t> drawn;
  Hook("cedar_obj_draw", [&drawn] { drawn.push_back(cedar_cpu.a1); });
  for (int i = 0; i < 5; ++i) wr8(cg::Child(parent_, kFive, i) + 75, i != 1);
  cg::DrawReverse(parent_, kFive, 75);
  const std::vector<uint32_t> shown = {cg::Child(parent_, kFive, 4), cg::Child(parent_, kFive, 3),
                                       cg::Child(parent_, kFive, 2), cg::Child(parent_, kFive, 0)};
  EXPECT_EQ(drawn, shown);
  drawn.clear();
  cg::DrawReverse(parent_, kFive, 0);
  EXPECT_EQ(drawn.size(), 5u) << "no test: all drawn";
  std::vector<uint32_t> children;
  for (int i = 0; i < 5; ++i) children.push_back(cg::Child(parent_, kFive, i));
  static int told;
  told = 0;
  cg::Free(parent_, kFive, [](uint32_t) { ++told; });
  children.push_back(parent_);
  EXPECT_EQ(freed_, children);
  EXPECT_EQ(told, 5);
}

}  // namespace
