// The misc array's background animators, run frame by frame through the
// object type table: when their palettes and tile frames change, what the
// palette fade holds back, their windows on the scroll, and the variants
// past their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "titles/birch/objects/misc_animators.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::misc;
using namespace birchtest;

uint32_t Misc(uint32_t i) { return A5(kMiscObjects + i * kSmallObjectBytes); }

uint32_t Make(uint32_t type, uint32_t variant, uint32_t slot = 0) {
  const uint32_t o = Misc(slot);
  wr8(o + kStatus, 1);
  wr8(o + kType, type);
  wr8(o + kVariant, variant);
  return o;
}

void Scroll(uint32_t x) { wr16(A5(kCameraX), x); }
void SecondScroll(uint32_t x) { wr16(A5(kScroll3RecordX), x); }
void Fade(bool on) { wr8(A5(kFadeBusy), on ? 1 : 0); }

void Step(uint32_t o) {
  cpu.a0 = o;
  BirchObjTypeTable[99 + rd8(o + kType)]();
}

uint32_t PaletteAt(uint32_t bank, uint32_t palette) {
  return BirchImageAddr(kPalette + bank * kPalettePageBytes + palette * 32);
}
std::vector<uint16_t> Colours(uint32_t bank, uint32_t palette) {
  std::vector<uint16_t> v;
  for (uint32_t i = 0; i < 16; ++i) v.push_back(uint16_t(rd16(PaletteAt(bank, palette) + 2 * i)));
  return v;
}
std::vector<uint16_t> Frame(const uint16_t* frames, uint32_t n) { return {frames + 16 * n, frames + 16 * n + 16}; }

// Palette memory marked so that any write shows.
void MarkPalettes() {
  for (uint32_t bank = 2; bank < 4; ++bank)
    for (uint32_t i = 0; i < 512; ++i) wr16(BirchImageAddr(kPalette + bank * kPalettePageBytes + 2 * i), 0x0ABC);
}

// The frame of `frames` a palette shows, or -1 for none of them.
int Shown(uint32_t bank, uint32_t palette, const uint16_t* frames, uint32_t count) {
  for (uint32_t n = 0; n < count; ++n)
    if (Colours(bank, palette) == Frame(frames, n)) return int(n);
  return -1;
}

void Fresh() {
  FreshBoard();
  birch_misc_diag = {};
  MarkPalettes();
}

TEST(BirchMiscPalettes, ACycleShowsItsListOnePeriodApartBetweenItsStartAndItsEnd) {
  // Variant 3 of misc type 0: palette 2 of bank 3, every 4 frames, frames 0-5.
  Fresh();
  const uint32_t o = Make(0, 3);
  Scroll(700);
  Step(o);  // the set-up
  std::vector<int> seen;
  int first_change = -1;
  for (int f = 0; f < 60; ++f) {
    Scroll(700 + uint32_t(f));  // reaches 704 on frame 4
    Step(o);
    const int n = Shown(3, 2, BirchMisc0Params[3].frames, 6);
    if (n >= 0 && (seen.empty() || seen.back() != n)) {
      if (first_change < 0) first_change = f;
      seen.push_back(n);
    }
  }
  // Sub-state 2 from frame 4, the first frame a period later.
  EXPECT_EQ(first_change, 4 + 4);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
  // At the end it frees itself and the palette keeps its frame.
  const std::vector<uint16_t> last = Colours(3, 2);
  Scroll(1536);
  Step(o);
  EXPECT_EQ(rd8(o + kStatus), 0u);
  EXPECT_EQ(Colours(3, 2), last);
}

TEST(BirchMiscPalettes, AScrollPastTheEndWhenTheStartIsReachedFreesWithoutAWrite) {
  struct Case {
    uint32_t type, variant, delay;  // frames before the start is tested
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 52}, Case{0, 3, 0}}) {
    Fresh();
    const uint32_t o = Make(c.type, c.variant);
    Scroll(2000);
    Step(o);
    for (uint32_t f = 0; f <= c.delay + 1; ++f) Step(o);
    EXPECT_EQ(rd8(o + kStatus), 0u) << c.type << " " << c.variant;
    for (uint32_t p = 0; p < 32; ++p) EXPECT_EQ(rd16(PaletteAt(2, p)), 0x0ABCu) << c.type;
    for (uint32_t p = 0; p < 32; ++p) EXPECT_EQ(rd16(PaletteAt(3, p)), 0x0ABCu) << c.type;
  }
}

// Each palette animator under a palette fade: nothing written and no
// countdown run while the flag is set; the same frames afterwards, later by
// the frames it was held.
TEST(BirchMiscPalettes, APaletteFadeHoldsEveryPaletteAnimatorWhereItStands) {
  struct Case {
    uint32_t type, variant, bank, palette, scroll;
  };
  const Case cases[] = {{0, 0, 3, 25, 800}, {1, 2, 2, 16, 100}, {2, 0, 3, 9, 0}, {5, 0, 3, 0, 0}, {6, 0, 3, 16, 0}};
  for (const Case& c : cases) {
    auto trace = [&c](int hold_from, int hold_for) {
      Fresh();
      birch_sys.random_index = 0;
      const uint32_t o = Make(c.type, c.variant);
      Scroll(c.scroll);
      SecondScroll(900);
      Step(o);
      std::vector<std::vector<uint16_t>> changes;
      for (int f = 0; f < 1400; ++f) {
        const bool held = f >= hold_from && f < hold_from + hold_for;
        Fade(held);
        const std::vector<uint16_t> before = Colours(c.bank, c.palette);
        Step(o);
        if (held) {
          EXPECT_EQ(Colours(c.bank, c.palette), before) << c.type << " frame " << f;
        }
        if (Colours(c.bank, c.palette) != before) changes.push_back(Colours(c.bank, c.palette));
      }
      return changes;
    };
    const auto plain = trace(-1, 0), held = trace(620, 90);
    ASSERT_GE(plain.size(), 4u) << c.type;
    // The held run is behind by the hold: its changes are the plain run's
    // first ones, in the same order.
    ASSERT_GE(held.size(), 3u) << c.type;
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], plain[i]) << c.type << " change " << i;
    EXPECT_LT(held.size(), plain.size()) << c.type;
  }
}

TEST(BirchMiscPalettes, TheWaveShowsItsSequenceInAllSevenPalettesSixteenFramesApart) {
  Fresh();
  const uint32_t o = Make(2, 0);
  SecondScroll(832);
  Step(o);
  std::vector<int> frames, at;
  for (int f = 0; f < 200; ++f) {
    const std::vector<uint16_t> before = Colours(3, 9);
    Step(o);
    if (Colours(3, 9) == before) continue;
    at.push_back(f);
    const int n = Shown(3, 9, BirchMisc2Frames, 4);
    frames.push_back(n);
    for (uint32_t i = 0; i < 7; ++i)
      EXPECT_EQ(Colours(3, BirchMisc2Palettes[i]), Frame(BirchMisc2Frames + 64 * i, uint32_t(n))) << i;
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1}));
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 16);
  SecondScroll(2048);
  Step(o);
  EXPECT_EQ(rd8(o + kStatus), 0u);
}

TEST(BirchMiscPalettes, TheSwapExchangesColoursZeroAndOneEveryEightFramesForever) {
  Fresh();
  const uint32_t o = Make(5, 0);
  Step(o);
  std::vector<std::pair<uint16_t, uint16_t>> seen;
  std::vector<int> at;
  for (int f = 0; f < 3000; ++f) {
    const uint32_t before = rd32(PaletteAt(3, 0));
    Step(o);
    if (rd32(PaletteAt(3, 0)) == before) continue;
    at.push_back(f);
    seen.push_back({uint16_t(rd16(PaletteAt(3, 0))), uint16_t(rd16(PaletteAt(3, 0) + 2))});
    for (uint8_t p : BirchMisc5Palettes) EXPECT_EQ(rd32(PaletteAt(3, p)), rd32(PaletteAt(3, 0)));
  }
  ASSERT_GT(seen.size(), 300u);
  EXPECT_EQ(at[0], 64 + 7);  // 64 frames' delay, then a period
  EXPECT_EQ(seen[0], std::make_pair(uint16_t(0xF8BD), uint16_t(0xF6AC)));
  EXPECT_EQ(seen[1], std::make_pair(uint16_t(0xF6AC), uint16_t(0xF8BD)));
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 8);
  EXPECT_EQ(rd8(o + kStatus), 1u);
  // Colours 2-15 are never touched.
  EXPECT_EQ(rd16(PaletteAt(3, 0) + 4), 0x0ABCu);
}

TEST(BirchMiscPalettes, TheFlashesPlaySoundSixtyTwoEveryTenthStepAcrossFlashes) {
  Fresh();
  birch_sys.random_index = 7;
  const uint32_t o = Make(6, 0);
  Step(o);
  int steps = 0, sounds = 0, flashes = 0, first_change = -1;
  std::vector<int> step_of_sound;
  for (int f = 0; f < 4000; ++f) {
    const uint32_t sub = rd8(o + 3);
    const uint32_t cursor = rd32(o + 48);
    wr16(A5(kSoundWrite), 0);
    Step(o);
    if (rd32(o + 48) != cursor && sub == 2) ++steps;
    if (sub == 0 && rd8(o + 3) == 2) ++flashes;
    if (first_change < 0 && rd16(PaletteAt(3, 16)) != 0x0ABC) first_change = f;
    if (rd16(A5(kSoundWrite)) != 0) {
      EXPECT_EQ(rd16(A5(kSoundRing)), 62u);
      ++sounds;
      step_of_sound.push_back(steps);
    }
  }
  EXPECT_EQ(first_change, 600 + 3 - 1);  // the first flash's first frame
  ASSERT_GE(flashes, 3);
  ASSERT_GE(sounds, 3);
  // The step that sounds is every tenth, counted on from flash to flash.
  for (size_t i = 0; i < step_of_sound.size(); ++i) EXPECT_EQ(step_of_sound[i], int(10 * (i + 1))) << i;
}

// ---- Tile frames -------------------------------------------------------------------------------

uint32_t Scroll2Cell(uint32_t column, uint32_t row) {
  return BirchImageAddr(kScroll2Map + 0x3000 + (column & 63) * 64 + row * 4);
}
uint32_t Scroll3Cell(uint32_t column, uint32_t row) {
  return BirchImageAddr(kScroll3Map + 0x3800 + (column & 63) * 32 + row * 4);
}

void MarkMaps() {
  for (uint32_t c = 0; c < 64; ++c) {
    for (uint32_t r = 0; r < 16; ++r) wr16(Scroll2Cell(c, r), 0xEEEE);
    for (uint32_t r = 0; r < 8; ++r) wr16(Scroll3Cell(c, r), 0xEEEE);
  }
}

// The cells a tile animator wrote in its first step: {column, row} of the
// play field's band, the same for the groups expected.
using Cells = std::set<std::pair<uint32_t, uint32_t>>;
Cells GroupCells(uint32_t type, const TileGroup& g) {
  Cells cells;
  const uint32_t side = type == 3 ? 32 : 16;
  for (uint32_t c = 0; c <= g.shape->columns1; ++c)
    for (uint32_t r = 0; r <= g.shape->rows1; ++r)
      cells.insert({(uint32_t(g.x) / side + c) & 63, uint32_t(g.y) / side + r});
  return cells;
}
Cells CellsWritten(uint32_t type, uint32_t variant, uint32_t scroll, uint32_t period) {
  Fresh();
  const uint32_t o = Make(type, variant);
  (type == 3 ? SecondScroll : Scroll)(scroll);
  Step(o);
  MarkMaps();
  for (uint32_t f = 0; f <= period; ++f) Step(o);
  Cells written;
  for (uint32_t c = 0; c < 64; ++c)
    for (uint32_t r = 0; r < (type == 3 ? 8u : 16u); ++r)
      if (rd16(type == 3 ? Scroll3Cell(c, r) : Scroll2Cell(c, r)) != 0xEEEE) written.insert({c, r});
  return written;
}

TEST(BirchMiscTiles, GroupsAreWrittenOnlyInsideTheirWindowOnTheScroll) {
  struct Case {
    uint32_t type, variant, scroll;
    std::vector<int> written;
  };
  const Case cases[] = {
      {7, 1, 1312, {1408, 1584}},        // (1184, 1696]
      {7, 0, 1408, {1792}},              // (1280, 1792]
      {7, 1, 0, {0, 288}},               // the window's left edge is open
      {3, 0, 1232, {1312, 1536, 1632}},  // (1104, 1648]
      {3, 0, 1440, {1536, 1632, 1696}},  // 1312 left behind
      {3, 1, 100, {384, 512}},
  };
  for (const Case& c : cases) {
    const TileGroups& p = c.type == 3 ? BirchMisc3Params[c.variant] : BirchMisc7Params[c.variant];
    Cells expected;
    for (uint32_t g = 0; g < p.group_count; ++g)
      if (std::find(c.written.begin(), c.written.end(), p.groups[g].x) != c.written.end())
        for (const auto& cell : GroupCells(c.type, p.groups[g])) expected.insert(cell);
    EXPECT_EQ(CellsWritten(c.type, c.variant, c.scroll, p.period), expected) << c.type << " " << c.variant << " "
                                                                              << c.scroll;
  }
}

TEST(BirchMiscTiles, AFrameIsWrittenRowByRowWithTheLayersBaseAndWrapsPastColumn63) {
  struct Case {
    uint32_t layer, x, y;
    uint32_t columns[4];  // the map columns the frame's four columns land in
    uint32_t row;
  };
  const Case cases[] = {
      {2, 1008, 40, {63, 0, 1, 2}, 2},  // 16 x 16 cells: column 63 and on at 0
      {2, 2040, 176, {63, 0, 1, 2}, 11},
      {2, 512, 176, {32, 33, 34, 35}, 11},
      {3, 2016, 64, {63, 0, 1, 2}, 2},  // 32 x 32 cells
      {3, 1664, 128, {52, 53, 54, 55}, 4},
  };
  const uint16_t codes[8] = {1, 2, 3, 4, 5, 6, 7, 8};  // two rows of four
  for (const Case& c : cases) {
    Fresh();
    MarkMaps();
    BirchMiscWriteFrame(c.layer, c.x, c.y, 4, 2, codes);
    const uint32_t base = c.layer == 2 ? kBlank2 : kBlank3;
    for (uint32_t r = 0; r < 2; ++r)
      for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t at = c.layer == 2 ? Scroll2Cell(c.columns[i], c.row + r) : Scroll3Cell(c.columns[i], c.row + r);
        EXPECT_EQ(rd16(at), base + codes[4 * r + i]) << c.layer << " " << c.x << " " << r << " " << i;
        EXPECT_EQ(rd16(at + 2), 0u);  // the attribute stays
      }
  }
}

TEST(BirchMiscTiles, TheBlockIsWrittenAtEveryStepOnScreenOrNot) {
  struct Case {
    uint32_t variant, scroll;
  };
  for (const Case& c : {Case{0, 128}, Case{1, 0}, Case{2, 2336}, Case{0, 600}}) {
    Fresh();
    const TileBlockParams& p = BirchMisc4Params[c.variant];
    const uint32_t o = Make(4, c.variant);
    Scroll(c.scroll);
    Step(o);
    Step(o);  // sub-state 2
    std::vector<uint32_t> frames;
    for (uint32_t step = 0; step < 2u * p.frame_count; ++step) {
      MarkMaps();
      for (uint32_t f = 0; f < p.period; ++f) Step(o);
      const TileBlock& b = *p.block;
      const uint32_t at = Scroll2Cell(b.x / 16, (b.y & 0xF0) / 16);
      ASSERT_NE(rd16(at), 0xEEEEu) << c.variant << " step " << step;
      for (uint32_t n = 0; n < b.frame_count; ++n)
        if (rd16(at) == ((b.frames[n][0] + kBlank2) & 0xFFFF) &&
            rd16(Scroll2Cell(b.x / 16 + b.columns1, (b.y & 0xF0) / 16 + b.rows1)) ==
                ((b.frames[n][(b.rows1 + 1u) * (b.columns1 + 1u) - 1] + kBlank2) & 0xFFFF))
          frames.push_back(n);
    }
    ASSERT_EQ(frames.size(), 2u * p.frame_count) << c.variant;
    for (uint32_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], i % p.frame_count) << c.variant;
  }
}

TEST(BirchMiscTiles, TheFarGroupsSoundEveryFourHundredFramesFromTheirStart) {
  struct Case {
    uint32_t variant, sound;
  };
  for (const Case& c : {Case{0, 69}, Case{1, 63}, Case{2, 63}}) {
    Fresh();
    const uint32_t o = Make(3, c.variant);
    SecondScroll(BirchMisc3Params[c.variant].start);
    Step(o);
    Step(o);  // the start
    std::vector<int> at;
    for (int f = 1; f <= 1300; ++f) {
      wr16(A5(kSoundWrite), 0);
      Step(o);
      if (rd16(A5(kSoundWrite)) != 0) {
        EXPECT_EQ(rd16(A5(kSoundRing)), c.sound);
        at.push_back(f);
      }
    }
    EXPECT_EQ(at, (std::vector<int>{400, 800, 1200})) << c.variant;
  }
}

TEST(BirchMiscTiles, TheShowStartsAfterScroll1232AndChangesThePalettesOnlyInEntryFour) {
  Fresh();
  birch_sys.random_index = 0;
  const uint32_t o = Make(8, 0);
  Step(o);
  Scroll(1231);
  Step(o);
  EXPECT_EQ(rd8(o + 3), 0u);
  Scroll(1232);
  MarkMaps();
  int reached = -1, first_frame = -1, sounds = 0, steps = 0;
  std::vector<int> palette_changes;  // the schedule entry in which bank 2 changed
  for (int f = 0; f < 6000; ++f) {
    const std::vector<uint16_t> before = Colours(2, 0);
    // A step: the entry's countdown runs out (sub-state 4, no fade).
    const bool step = rd8(o + 3) == 4 && rd16(o + 38) == 1;
    wr16(A5(kSoundWrite), 0);
    Step(o);
    steps += step;
    if (reached < 0 && rd8(o + 3) == 2) reached = f;
    if (first_frame < 0 && rd16(Scroll3Cell(24, 0)) != 0xEEEE) first_frame = f;
    if (rd16(A5(kSoundWrite)) != 0) {
      ++sounds;
      // Every fifth step, counted across entries and pauses.
      EXPECT_EQ(steps % 5, 0) << "frame " << f;
      EXPECT_TRUE(step) << "frame " << f;
    }
    if (Colours(2, 0) != before) palette_changes.push_back(int((rd16(o + 48) + 15) & 15));
  }
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(first_frame, 1 + 14);  // the entry set up on the next frame, its first step 14 later
  ASSERT_FALSE(palette_changes.empty());
  for (int entry : palette_changes) EXPECT_EQ(entry, 4);
  EXPECT_GT(sounds, 10);
  // The first set, then the second.
  EXPECT_EQ(Colours(2, 0), Frame(BirchMisc8PaletteSets, 1));
}

// ---- The stage events that create them -------------------------------------------------------

TEST(BirchMiscEvents, EachRoundPlacesItsAnimatorsAsItStarts) {
  struct Case {
    uint32_t stage, round;  // from 1, as the rounds are named
    std::vector<std::pair<uint32_t, uint32_t>> misc;  // {type, variant} in the list's order
  };
  const Case cases[] = {
      {1, 1, {{0, 0}, {0, 1}, {0, 2}}},
      {1, 2, {{4, 1}, {1, 0}, {1, 1}, {1, 2}}},
      {2, 1, {{2, 0}, {3, 0}, {4, 0}, {4, 2}}},
      {2, 2, {}},
      {3, 2, {{7, 0}}},
      {3, 4, {{7, 1}}},
      {4, 2, {{3, 1}, {6, 0}}},
      {5, 1, {{5, 0}, {3, 2}}},
      {6, 2, {{0, 3}}},
      {7, 4, {{1, 3}}},
      {7, 5, {{1, 3}}},
      {7, 6, {{1, 3}, {8, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<uint32_t, uint32_t>> misc;
    for (const uint8_t* e = kBirchStageEvents[c.stage - 1][c.round - 1]; (e[0] | e[1] << 8) != 0xFFFF; e += 12) {
      if (e[2] != 3) continue;
      EXPECT_EQ(e[0] | e[1] << 8, 0) << c.stage << "-" << c.round;  // with the round's start
      misc.push_back({e[3], e[4]});
    }
    EXPECT_EQ(misc, c.misc) << c.stage << "-" << c.round;
  }
}

// ---- Variants past their records ---------------------------------------------------------------

TEST(BirchMiscVariants, AVariantPastItsRecordsIsFreedOnceAndTheLastInRangeRuns) {
  struct Case {
    uint32_t type, records;
  };
  for (const Case& c : {Case{0, 4}, Case{1, 4}, Case{3, 3}, Case{4, 3}, Case{7, 2}}) {
    Fresh();
    const uint32_t past = Make(c.type, c.records, 0), last = Make(c.type, c.records - 1, 1);
    Step(past);
    Step(last);
    EXPECT_EQ(rd8(past + kStatus), 0u) << c.type;
    EXPECT_EQ(rd16(past + kRoutine), 0u) << c.type;
    EXPECT_EQ(rd8(last + kStatus), 1u) << c.type;
    EXPECT_EQ(rd8(last + kRoutine), 2u) << c.type;
    EXPECT_EQ(birch_misc_diag.bad_variants, 1u) << c.type;
  }
  // The types that read no variant run with any.
  for (uint32_t type : {2u, 5u, 6u, 8u}) {
    Fresh();
    const uint32_t o = Make(type, 200);
    Step(o);
    EXPECT_EQ(rd8(o + kRoutine), 2u) << type;
    EXPECT_EQ(birch_misc_diag.bad_variants, 0u) << type;
  }
}

TEST(BirchMiscVariants, AStaleVariantOfTheFlowsCycleRunsAsItsRecordSays) {
  // The game flow sets only the status and the type: the record's variant
  // byte, left from an earlier object, chooses the cycle.
  for (uint32_t variant = 0; variant < 4; ++variant) {
    Fresh();
    const uint32_t o = Misc(2);
    wr8(o + kVariant, variant);
    wr8(o + kStatus, 1);
    wr8(o + kType, 1);
    Scroll(0);
    Step(o);
    const PaletteCycle& p = BirchMisc1Params[variant];
    for (int f = 0; f < 52 + 2 + 16; ++f) Step(o);
    EXPECT_EQ(Colours(2, p.palette), Frame(p.frames, 0)) << variant;
  }
}

}  // namespace
