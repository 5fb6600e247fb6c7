// The links of DAMSON's packet chains, walked over packet areas registered
// at the addresses of the console's work memory (the walk reads no memory
// itself, so the areas need not exist here).
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/damson_links.h"

namespace {

PacketAreas Areas(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  PacketAreas a;
  for (auto [at, bytes] : ranges) a.Add(reinterpret_cast<const void*>(uintptr_t{at}), bytes);
  return a;
}

// Walks links in order (each the link word of the node before); returns the
// nodes visited and how the walk ended.
std::vector<uint32_t> Walk(uint32_t start, const std::vector<uint32_t>& links, const PacketAreas& areas, LinkEnd* end) {
  std::vector<uint32_t> nodes;
  LinkWalk walk;
  walk.high = start >> 24;
  uint32_t link = start;
  for (size_t i = 0;; ++i) {
    const uint32_t at = DamsonFollowLink(walk, link, areas, end);
    if (*end != LinkEnd::kFollow) return nodes;
    nodes.push_back(at);
    if (i == links.size()) {
      *end = LinkEnd::kFollow;
      return nodes;
    }
    walk.previous = at;
    link = links[i];
  }
}

TEST(DamsonLinks, CountedLinksFollowTheHighByteInUse) {
  const PacketAreas areas = Areas({{0x08F00000, 0x100000}, {0x09000000, 0x10000}, {0x08850000, 0x1000}});
  LinkEnd end;
  // Under 8 while the chain runs in the 0x08 range...
  EXPECT_EQ(Walk(0x08850000, {0x05850010, 0x05850020}, areas, &end),
            (std::vector<uint32_t>{0x08850000, 0x08850010, 0x08850020}));
  // ... and under 9 once it has stepped from the top of the 0x08 range into
  // the bottom of the 0x09 range.
  EXPECT_EQ(Walk(0x08FFFF00, {0x09000040, 0x05000080, 0x03000100}, areas, &end),
            (std::vector<uint32_t>{0x08FFFF00, 0x09000040, 0x09000080, 0x09000100}));
  EXPECT_EQ(end, LinkEnd::kFollow);
}

TEST(DamsonLinks, TheWalkEndsOutsideTheWorkMemory) {
  const PacketAreas areas = Areas({{0x08850000, 0x1000}});
  const struct {
    uint32_t link;
    LinkEnd end;
  } cases[] = {
      {0x80850010, LinkEnd::kEnd},  // top byte 0x80
      {0, LinkEnd::kEnd},
      {0xFFFFFFFF, LinkEnd::kEnd},  // a terminated chain
      {0x01850010, LinkEnd::kEnd},
      {0x0F000004, LinkEnd::kEnd},
      {0x05850010, LinkEnd::kFollow},
  };
  for (const auto& c : cases) {
    LinkEnd end;
    const std::vector<uint32_t> nodes = Walk(0x08850000, {c.link}, areas, &end);
    EXPECT_EQ(end, c.end) << std::hex << c.link;
    EXPECT_EQ(nodes.size(), c.end == LinkEnd::kFollow ? 2u : 1u) << std::hex << c.link;
  }
}

TEST(DamsonLinks, ANineWordPacketsCountIsResolvedInsideTheAreas) {
  const PacketAreas areas = Areas({{0x08850000, 0x1000}});
  LinkEnd end;
  // 9 in the top byte reads as 0x09...: the same low bits under 0x08 hold
  // the next packet.
  EXPECT_EQ(Walk(0x08850000, {0x09850028, 0x02850050}, areas, &end),
            (std::vector<uint32_t>{0x08850000, 0x08850028, 0x08850050}));
  EXPECT_EQ(end, LinkEnd::kFollow);
}

TEST(DamsonLinks, LinksOutsideTheAreasAndCyclesEndTheWalk) {
  const PacketAreas areas = Areas({{0x08850000, 0x20}});  // eight words
  LinkEnd end;
  EXPECT_EQ(Walk(0x08850000, {0x08860000}, areas, &end).size(), 1u);
  EXPECT_EQ(end, LinkEnd::kOutside);
  EXPECT_EQ(Walk(0x08850000, {0x0885001E}, areas, &end).size(), 1u) << "a link word must fit the area";
  EXPECT_EQ(end, LinkEnd::kOutside);
  std::vector<uint32_t> cycle(20, 0x08850000);
  EXPECT_EQ(Walk(0x08850000, cycle, areas, &end).size(), 8u);
  EXPECT_EQ(end, LinkEnd::kTooLong);
}

// The areas look first at the one that held the last address: what they
// answer must not depend on what was asked before. Overlapping areas (one
// inside another, one past another's end) give the largest room; disjoint
// ones each their own.
TEST(PacketAreas, AnswersDoNotDependOnTheAddressAskedBefore) {
  const PacketAreas overlapping = Areas({{0x08850000, 0x100}, {0x08850080, 0x20}, {0x088500F0, 0x40}});
  const PacketAreas disjoint = Areas({{0x08850000, 0x100}, {0x08860000, 0x20}});
  struct Ask {
    const PacketAreas* areas;
    uint32_t before, at, room;
  } const kAsks[] = {
      {&overlapping, 0x08850090, 0x08850090, 0x70},  // the inner area held it last: the outer one's room
      {&overlapping, 0x088500F8, 0x08850090, 0x70},
      {&overlapping, 0x08850010, 0x088500F8, 0x38},  // near the outer area's end, inside the third too
      {&overlapping, 0x088500F8, 0x08850130, 0},
      {&disjoint, 0x08860010, 0x08850010, 0xF0},
      {&disjoint, 0x08850010, 0x0886001C, 4},
      {&disjoint, 0x08850010, 0x08860020, 0},
  };
  for (const Ask& a : kAsks) {
    a.areas->Holds(a.before, 4);
    a.areas->Room(a.before);
    EXPECT_EQ(a.areas->Room(a.at), a.room) << std::hex << a.at << " after " << a.before;
    a.areas->Room(a.before);
    EXPECT_EQ(a.areas->Holds(a.at, 4), a.room >= 4) << std::hex << a.at << " after " << a.before;
    EXPECT_EQ(a.areas->Holds(a.at, a.room + 1), false) << std::hex << a.at << " after " << a.before;
  }
}

}  // namespace
