// The crawler's tables against the game's numbers: the given first
// quarters of the speed and wobble tables and their turned rest, the
// wobble cycle, the looks, flags and delays, and the steering draws.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "titles/cedar/data/crawler_data.h"

namespace {

using namespace cedar_crawler_data;
using Quarter = std::array<CedarDirVector, 4>;

// Entry d must be entry d - 4 turned a quarter, (x, y) to (y, -x). As the first loop pins entries
// 0 to 3, the chain fixes the other twelve: {0, 320} gives {320, 0} at 4, {0, -320} at 8 and
// {-320, 0} at 12.
void ExpectTurned(const std::array<CedarDirVector, 16>& t, const Quarter& given) {
  for (int d = 0; d < 4; ++d) EXPECT_EQ(t[size_t(d)], given[size_t(d)]) << d;
  for (int d = 4; d < 16; ++d) EXPECT_EQ(t[size_t(d)], (CedarDirVector{t[size_t(d - 4)][1], int16_t(-t[size_t(d - 4)][0])})) << d;
}

TEST(CrawlerData, SpeedAndWobbleTablesHoldTheirQuartersAndTurnTheRest) {
  ExpectTurned(cedar_seg_speed_slow, {{{0, 320}, {122, 295}, {226, 226}, {295, 122}}});
  ExpectTurned(cedar_seg_speed_fast, {{{0, 384}, {146, 354}, {271, 271}, {354, 146}}});
  EXPECT_EQ(cedar_seg_speed_fast[12], (CedarDirVector{-384, 0})) << "direction 12 is -x";
  // Row r is radius r, and its direction 0 holds {0, r}. In row 1 only that vector is not zero, so
  // after the turns only directions 0, 4, 8 and 12 move at that radius.
  const Quarter wobble[8] = {
      {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, {{{0, 1}, {0, 0}, {0, 0}, {0, 0}}}, {{{0, 2}, {0, 1}, {1, 1}, {1, 0}}},
      {{{0, 3}, {1, 2}, {2, 2}, {2, 1}}}, {{{0, 4}, {1, 3}, {2, 2}, {3, 1}}}, {{{0, 5}, {1, 4}, {3, 3}, {4, 1}}},
      {{{0, 6}, {2, 5}, {4, 4}, {5, 2}}}, {{{0, 7}, {2, 6}, {4, 4}, {6, 2}}},
  };
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    ExpectTurned(cedar_seg_wobble_offsets[size_t(r)], wobble[r]);
  }
}

TEST(CrawlerData, TheWobbleCycleSwellsToFourThenSevenOnEachSide) {
  std::vector<int> radii;
  std::vector<int> deltas;
  for (const WobbleStep& s : cedar_seg_wobble_steps) {
    // The assertion comes before the division, which would otherwise drop a remainder unseen: an
    // offset of 18 would pass as radius 4.
    ASSERT_EQ(s.offset % 4, 0);
    radii.push_back(s.offset / 4);
    deltas.push_back(s.delta);
  }
  // Each list holds its 0 and its peak once, so copies laid end to end run 2, 1, 0, 1 without a
  // doubled 0.
  const std::vector<int> four = {0, 1, 2, 3, 4, 3, 2, 1}, seven = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};
  std::vector<int> want;
  std::vector<int> want_delta;
  for (const auto* part : {&four, &four, &seven, &seven}) want.insert(want.end(), part->begin(), part->end());
  // The counts here must equal the lengths of the lists above, 8 + 8 + 14 + 14 = 44 steps; a
  // changed swell needs both lines changed.
  for (const auto& [n, d] : {std::pair{8, 4}, {8, 12}, {14, 4}, {14, 12}}) want_delta.insert(want_delta.end(), size_t(n), d);
  EXPECT_EQ(radii, want);
  EXPECT_EQ(deltas, want_delta);
}

TEST(CrawlerData, LooksFlagsDelaysAndTheBurst) {
  struct Row {
    const uint8_t* table;
    std::vector<uint8_t> want;
  };
  // The tables come as bare pointers, so the length of want decides how many bytes are read. Bytes
  // after that go unchecked, and a want longer than its table would read past its end.
  const Row rows[] = {
      {cedar_seg_lead_patterns, {8, 8, 6, 6, 0, 2, 2, 4, 4, 4, 2, 2, 0, 6, 6, 8}},
      {cedar_seg_look_a, {10, 10, 11, 11, 12, 13, 13, 10, 10, 10, 13, 13, 12, 11, 11, 10}},
      {cedar_seg_look_b, {14, 14, 15, 15, 16, 17, 17, 14, 14, 14, 17, 17, 16, 15, 15, 14}},
      {cedar_seg_look_c, {22, 22, 21, 21, 18, 19, 19, 20, 20, 20, 19, 19, 18, 21, 21, 22}},
      {cedar_seg_follow_delays, {0, 8, 16, 24, 32, 40, 48, 56}},
      {cedar_seg_look_index, {0, 0, 1, 0, 0, 1, 0, 2}},
      {cedar_seg_death_delays, {1, 0, 0, 10, 0, 0, 20, 0}},
      {cedar_seg_burst_frames, {5, 46, 5, 47, 5, 48, 5, 49, 5, 50, 5, 51, 0, 51}},
      {cedar_lead_turn_pick, {6, 4, 4, 2, 6, 2, 4, 2, 6, 2, 6, 4, 4, 2, 4, 6}},
  };
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(std::vector<uint8_t>(rows[i].table, rows[i].table + rows[i].want.size()), rows[i].want) << i;
  for (int d = 0; d < 16; ++d) EXPECT_EQ(cedar_seg_flags[d], d < 8 ? 160 : 96) << d;
  // Runs of the turn flags: 160 x 7, 144 x 3, 96 x 5, 160, 96 x 2, 160 x 5, 80 x 3, 96 x 6.
  std::vector<uint8_t> turn;
  // The runs add up to 32 entries. Unlike the rows above, this comparison takes the whole array,
  // so its length is checked too.
  for (const auto& [v, n] : {std::pair{160, 7}, {144, 3}, {96, 5}, {160, 1}, {96, 2}, {160, 5}, {80, 3}, {96, 6}})
    turn.insert(turn.end(), size_t(n), uint8_t(v));
  EXPECT_EQ(std::vector<uint8_t>(std::begin(cedar_seg_flags_turn), std::end(cedar_seg_flags_turn)), turn);
}

TEST(CrawlerData, TheSteeringsSenseBitsAndKindTables) {
  // 0x12 has bits 1 and 4 set, 0x96 has bits 1, 2, 4 and 7. With draws of 0 to 15 and 8 and over
  // counting as clear, the first keeps the sense for 2 draws in 16 and the second for 4.
  EXPECT_EQ(cedar_lead_sense_bits[0], 0x12);
  EXPECT_EQ(cedar_lead_sense_bits[1], 0x96);
  std::vector<uint8_t> a, b;
  // Both tables are two halves of 16, the second half being read when the player is below the
  // lead. Table a has its mixed half first and then only 6; table b has the same halves swapped.
  for (const auto& [v, n] : {std::pair{2, 5}, {4, 6}, {6, 21}}) a.insert(a.end(), size_t(n), uint8_t(v));
  for (const auto& [v, n] : {std::pair{6, 16}, {2, 5}, {4, 6}, {6, 5}}) b.insert(b.end(), size_t(n), uint8_t(v));
  EXPECT_EQ(std::vector<uint8_t>(cedar_lead_turn_kinds_a.begin(), cedar_lead_turn_kinds_a.end()), a);
  EXPECT_EQ(std::vector<uint8_t>(cedar_lead_turn_kinds_b.begin(), cedar_lead_turn_kinds_b.end()), b);
}

TEST(CrawlerData, TheZonesTablesHoldTheirEntriesAndEveryIndexStaysInside) {
  // The cells lie in rows of 16, so row 3 starts at 48; -128 marks a cell without an entry.
  const std::vector<int8_t> row3(cedar_zone_cells + 48, cedar_zone_cells + 64);
  EXPECT_EQ(row3, (std::vector<int8_t>{-128, -128, -128, 6, 6, 6, 7, 10, 10, 11, 11, -128, -128, -128, -128, -128}));
  EXPECT_EQ(cedar_zone_cells[0], 0);
  EXPECT_EQ(cedar_zone_cells[10], 9);
  EXPECT_EQ(cedar_zone_cells[11], -128);
  struct Entry {
    const ZoneEntry& e;
    uint8_t rule, g1, g2, g3;
  } entries[] = {
      {cedar_zone_entries[3], 0, 6, 0, 1},   {cedar_zone_entries[9], 6, 0, 2, 2},  {cedar_zone_entries[11], 0, 5, 2, 3},
      {cedar_zone_entries_c[0], 0, 8, 4, 4}, {cedar_zone_entries_c[7], 2, 10, 8, 0}, {cedar_zone_entries_c[10], 10, 0, 9, 0},
  };
  for (const Entry& c : entries) {
    EXPECT_EQ(c.e.rule, c.rule);
    EXPECT_EQ(std::vector<uint8_t>(c.e.group, c.e.group + 3), (std::vector<uint8_t>{c.g1, c.g2, c.g3}));
  }
  EXPECT_EQ(cedar_zone_set1[9], (ZoneGroup{10, 11, 11, 10, 10, 10, 11, 11}));
  EXPECT_EQ(cedar_zone_set2[7], (ZoneGroup{18, 19, 20, 21, 19, 20, 18, 21}));
  EXPECT_EQ(cedar_zone_set3[1], (ZoneGroup{24, 25, 26, 24, 25, 26, 24, 25}));
  EXPECT_EQ(cedar_zone_positions[7], (CedarDirVector{1056, 288}));
  EXPECT_EQ(cedar_zone_positions[27], (CedarDirVector{416, 368}));
  EXPECT_EQ(cedar_zone_delay_adjust[7], -40);
  // Each cell names an entry; each entry's groups lie in their sets, for
  // every choice its rule can make; each group names a position.
  for (const int8_t c : cedar_zone_cells) EXPECT_TRUE(c == -128 || (c >= 0 && c < kZoneEntries)) << int(c);
  // Gives the set of choices a rule can make. Rules 0 to 6 index a pick table by rule / 2, and
  // rules 8, 10 and above have one fixed choice. Rule 0 also gets 2 and 6, the fixed second and
  // third steps of zone a's cycle.
  const auto choices = [](uint8_t rule) {
    const uint8_t* t[] = {cedar_zone_pick_first, cedar_zone_pick_a, cedar_zone_pick_b, cedar_zone_pick_c};
    std::set<int> out = rule == 0 ? std::set<int>{2, 6} : std::set<int>{};
    if (rule / 2 < 4)
      out.insert(t[rule / 2], t[rule / 2] + 16);
    else
      out.insert(rule == 8 ? 2 : rule == 10 ? 4 : 6);
    return out;
  };
  for (const auto* table : {cedar_zone_entries, cedar_zone_entries_c}) {
    const int n = table == cedar_zone_entries ? kZoneEntries : kZoneEntriesC;
    for (int i = 0; i < n; ++i)
      for (const int k : choices(table[i].rule))
        EXPECT_LT(table[i].group[k / 2 - 1], cedar_zone_group_sets[k / 2 - 1].count) << i << " " << k;
  }
  for (const ZoneSet& set : cedar_zone_group_sets)
    for (int g = 0; g < set.count; ++g)
      for (const uint8_t p : set.groups[g]) EXPECT_LT(p, kZonePositions);
  for (const uint8_t k : cedar_zone_group_b) EXPECT_LT(k, 11);
}

TEST(CrawlerData, TheSegmentsFrameTableFlashesEachLookAndEndsBlank) {
  const uint8_t* t = cedar_seg_sprites;
  // The table opens with one offset per pattern, two bytes with the low one first, counted from
  // the table's own start.
  const auto pattern = [t](int k) { return t + (t[2 * k] | t[2 * k + 1] << 8); };
  for (int k = 0; k < 52; ++k) EXPECT_EQ(pattern(k)[0], 1) << k;
  EXPECT_EQ(pattern(52)[0], 0) << "a vanished segment";
  // A look and its flash: the same cell, another palette.
  for (int k = 0; k < 23; ++k) {
    EXPECT_EQ(pattern(k)[4] | pattern(k)[5] << 8, pattern(k + 23)[4] | pattern(k + 23)[5] << 8) << k;
    EXPECT_NE(pattern(k)[6] & 31, pattern(k + 23)[6] & 31) << k;
  }
}

}  // namespace
