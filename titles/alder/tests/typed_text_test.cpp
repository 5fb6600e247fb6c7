// ALDER's typed messages, typing cursor, fixed screens and stage
// presentation (list A kinds 5-7) at work-RAM level: what they write into
// the text layer, and when.
#include "titles/alder/flow/scene.h"
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

uint32_t CellCode(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }
uint32_t CellAttribute(uint32_t column, uint32_t row) { return rd16(TextCell(column, row) + 2); }
void TextSet(uint32_t set) { wr8(cpu.a5 + kTextSet, set == 0 ? 0 : set == 2 ? 3 : 1); }
// The text layer filled with a marker code, to see what is written.
void MarkTextLayer(uint32_t code = 0x7777) {
  for (uint32_t at = 0; at < kTextMapBytes; at += 4) PutTextCell(WorkRamAddr(kWorkRamScroll1) + at, code, 0);
}

using enemytest::Heard;
using enemytest::HearSounds;

// The frames (from the set-up frame, 0) in which the cursor moved on.
struct Typing {
  std::vector<int> frames;
  int freed_at = -1;
};
Typing Watch(uint32_t message, int frames) {
  Typing t;
  uint32_t cursor = 0;
  for (int f = 0; f < frames; ++f) {
    World::Frames(1);
    if (rd8(message + kObjActive) == 0) {
      if (t.freed_at < 0) t.freed_at = f;
      continue;
    }
    if (f > 0 && rd32(message + 0x34) != cursor) t.frames.push_back(f);
    cursor = rd32(message + 0x34);
  }
  return t;
}

// ---- Kind 5: typed messages -----------------------------------------------------------------------

TEST(AlderTypedText, ALayoutOneMessageTypesAt16ThenEverySixFramesInItsWindow) {
  World w;
  TextSet(0);
  MarkTextLayer();
  const uint32_t message = World::A(5, 12, 0, 0);  // "GOOD LUCK": 9 characters
  const Typing t = Watch(message, 100);
  std::vector<int> expected;
  for (int i = 0; i < 9; ++i) expected.push_back(16 + 6 * i);
  EXPECT_EQ(t.frames, expected);
  EXPECT_EQ(t.freed_at, 16 + 6 * 9 + 1);  // the end code is read at 16 + 6n
  // The lower window (rows 18-23, 48 columns) and the text from (14, 18).
  EXPECT_EQ(CellCode(0, 18), 0x44cu);
  EXPECT_EQ(CellCode(1, 19), 0x45du);
  EXPECT_EQ(CellCode(47, 23), 0x45du);
  EXPECT_EQ(CellAttribute(47, 23), 17u);
  EXPECT_EQ(CellCode(48, 18), 0x7777u);
  EXPECT_EQ(CellCode(14, 18), alder_big_font['G' - kFontFirst]);
  EXPECT_EQ(CellCode(15, 19), alder_big_font['G' - kFontFirst] + 17u);
  EXPECT_EQ(CellCode(16, 18), alder_big_font['O' - kFontFirst]);
  EXPECT_EQ(CellCode(30, 18), alder_big_font['K' - kFontFirst]);
}

TEST(AlderTypedText, TheWatchsResultRunsThreeStepsAFrame) {
  struct Case {
    uint32_t set, number, width, chars_in_4_frames;
  };
  // Twelve steps: layout 6 (delay 2) types six characters, three every two
  // frames; layout 1 (delay 6) two, one every two frames.
  for (const Case& c : {Case{1, 44, 1, 6}, Case{0, 0, 2, 2}}) {
    World w;
    TextSet(c.set);
    alder_watch1[1] = 1;
    const uint32_t message = World::A(5, c.number, 0, 0);
    World::Frames(1);
    const uint32_t start = rd32(message + 0x34);
    while (rd32(message + 0x34) == start) World::Frames(1);
    const uint32_t first = rd32(message + 0x34);
    World::Frames(4);
    EXPECT_EQ((rd32(message + 0x34) - first) / kTextColumnBytes / c.width, c.chars_in_4_frames) << c.number;
    alder_watch1[1] = 0;
  }
}

TEST(AlderTypedText, LineCodesCostSixFramesAlsoInTheHalfWidthLayouts) {
  World w;
  TextSet(1);
  // Message 44 + 3: "WATCH THE WATER|STAY SHARP", 15 characters then the line code.
  const uint32_t message = World::A(5, 44 + 3, 0, 0);
  const Typing t = Watch(message, 200);
  ASSERT_GE(t.frames.size(), 17u);
  EXPECT_EQ(t.frames[0], 16);
  EXPECT_EQ(t.frames[14], 16 + 2 * 14);
  EXPECT_EQ(t.frames[15], t.frames[14] + 2);  // the line code moves the cursor
  EXPECT_EQ(t.frames[16], t.frames[15] + 6);  // and costs 6 frames
  EXPECT_EQ(CellCode(14, 20), alder_tall_font['S' - kFontFirst]);
  EXPECT_EQ(CellCode(14, 21), alder_tall_font['S' - kFontFirst] + 16u);
  EXPECT_EQ(CellCode(15, 20), alder_tall_font['T' - kFontFirst]);
}

TEST(AlderTypedText, EachMessageSpeaksItsLineButNumberSeventeen) {
  struct Case {
    uint32_t set, number;
    std::vector<uint32_t> heard;
  };
  const Case cases[] = {{0, 0, {288}},        {0, 16, {301}},      {0, 17, {}},         {1, 44 + 17, {}},
                        {2, 84 + 17, {}},     {0, 18, {305}},      {1, 44 + 15, {304}}, {0, 19, {}},
                        {0, 40, {}},  // the table ends at 18: the ending's messages are silent
                        {1, 44 + 36, {}}};
  for (const Case& c : cases) {
    World w;
    TextSet(c.set);
    HearSounds();
    World::A(5, c.number, 0, 0);
    World::Frames(1);
    EXPECT_EQ(Heard(), c.heard) << c.number;
  }
}

TEST(AlderTypedText, AMessageStopsAtTheMapsEdge) {
  World w;
  TextSet(0);
  MarkTextLayer();
  const uint32_t message = World::A(5, 12, 0, 0);
  World::Frames(1);
  wr32(message + 0x34, TextCell(62, 18));
  World::Frames(16);
  EXPECT_EQ(CellCode(62, 18), alder_big_font['G' - kFontFirst]);
  EXPECT_EQ(CellCode(63, 19), alder_big_font['G' - kFontFirst] + 17u);
  World::Frames(6);
  EXPECT_EQ(rd8(message + kObjState), 4u);  // the next character would pass column 63
  World::Frames(1);
  EXPECT_EQ(rd8(message + kObjActive), 0u);
  // Nothing was written past the edge (the next column would be the lower
  // half's first).
  EXPECT_EQ(rd16(TextCell(0, 18) + kTextHalfBytes), 0x7777u);
  // A cursor outside the map writes nothing and ends the message.
  const uint32_t lost = World::A(5, 12, 0, 0);
  World::Frames(1);
  wr32(lost + 0x34, TextCell(0, 0) + kTextMapBytes + 64);
  World::Frames(16);
  EXPECT_EQ(rd8(lost + kObjState), 4u);
  const uint8_t* past = reinterpret_cast<const uint8_t*>(Mem(TextCell(0, 0) + kTextMapBytes + 64));
  EXPECT_EQ(past[0] | past[1], 0);
  // Past the message table's numbers no message is typed.
  const uint32_t none = World::A(5, 124, 0, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(none + kObjActive), 0u);
}

// ---- Kind 7 and the text-layer fills --------------------------------------------------------------

TEST(AlderTypedText, ClearingTheRowsLeavesRows24To27InPlay) {
  for (const auto& [game_state, last] : {std::pair{3u, 23u}, std::pair{2u, 27u}}) {
    World w;
    MarkTextLayer();
    wr16(cpu.a5 + kGameState, game_state);
    alder_clear_text_rows();
    for (uint32_t row = 6; row <= 30; ++row) {
      const bool cleared = row >= 8 && row <= last;
      EXPECT_EQ(CellCode(0, row), cleared ? 32u : 0x7777u) << game_state << ":" << row;
      EXPECT_EQ(CellCode(63, row), cleared ? 32u : 0x7777u) << game_state << ":" << row;
    }
    EXPECT_EQ(rd16(TextCell(5, 10) + kTextHalfBytes), 0x7777u);  // the lower half is not touched
  }
}

void FillBlock(uint32_t column, uint32_t row, uint32_t rows, uint32_t columns) {
  cpu.a1 = TextCell(column, row);
  cpu.d2 = 0x100;
  cpu.d4 = rows - 1;
  cpu.d5 = columns - 1;
  cpu.d6 = 3;
  alder_fill_tile_block();
}

TEST(AlderTypedText, TileBlocksStepBackFifteenColumnsButNeverPastTheMapsLeftEdge) {
  World w;
  MarkTextLayer();
  FillBlock(20, 2, 2, 16);  // rows of 16 start under each other
  EXPECT_EQ(CellCode(20, 2), 0x100u);
  EXPECT_EQ(CellCode(35, 2), 0x10fu);
  EXPECT_EQ(CellCode(20, 3), 0x110u);
  EXPECT_EQ(CellAttribute(20, 3), 3u);
  MarkTextLayer();
  FillBlock(20, 2, 2, 10);  // rows of 10: the next starts 6 columns left
  EXPECT_EQ(CellCode(29, 2), 0x109u);
  EXPECT_EQ(CellCode(14, 3), 0x10au);
  EXPECT_EQ(CellCode(13, 3), 0x7777u);
  MarkTextLayer();
  FillBlock(2, 2, 3, 10);  // the next rows would start left of column 0
  EXPECT_EQ(CellCode(0, 3), 0x10au);
  EXPECT_EQ(CellCode(9, 3), 0x113u);
  EXPECT_EQ(CellCode(0, 4), 0x114u);
  // A row past the right edge is cut there; a block past the last row
  // writes nothing below it.
  MarkTextLayer();
  FillBlock(60, 30, 4, 8);
  EXPECT_EQ(CellCode(63, 30), 0x103u);
  EXPECT_EQ(CellCode(52, 31), 0x108u);
  EXPECT_EQ(rd16(TextCell(0, 30) + kTextHalfBytes), 0x7777u);
  EXPECT_EQ(rd16(TextCell(52, 0) + kTextHalfBytes), 0x7777u);
  for (uint32_t c = 0; c < 64; ++c) EXPECT_EQ(CellCode(c, 0), 0x7777u) << c;
}

TEST(AlderTypedText, TileColumnsGrowBySixteenAndEndAtTheHalfsLastRow) {
  World w;
  MarkTextLayer();
  cpu.a1 = TextCell(5, 29);
  cpu.d2 = 0x200;
  cpu.d4 = 5;
  cpu.d6 = 7;
  alder_fill_tile_column();
  EXPECT_EQ(CellCode(5, 29), 0x200u);
  EXPECT_EQ(CellCode(5, 31), 0x220u);
  EXPECT_EQ(CellCode(6, 0), 0x7777u);  // not on into the next column
}

TEST(AlderTypedText, TheFixedScreensFillTheMapAndDrawTheirBlocks) {
  World w;
  MarkTextLayer();
  alder_draw_screen_layout2();
  EXPECT_EQ(CellCode(0, 0), 0xe40u);
  EXPECT_EQ(CellAttribute(63, 31), 2u);
  EXPECT_EQ(rd16(TextCell(63, 31) + kTextHalfBytes), 0xe40u);
  MarkTextLayer();
  alder_draw_screen_layout1();
  EXPECT_EQ(rd16(TextCell(40, 40 - 32) + kTextHalfBytes), 0xceeu);
  EXPECT_EQ(CellCode(16, 25), 0x3c0u);
  EXPECT_EQ(CellCode(31, 25), 0x3cfu);
  EXPECT_EQ(CellCode(16, 27), 0x3e0u);
  EXPECT_EQ(CellAttribute(16, 27), 0u);
}

TEST(AlderTypedText, TheCursorStepsAlongItsMessageOneCodeAhead) {
  World w;
  TextSet(0);
  const uint32_t cursor = World::A(7, 3, 0, 0);  // "WATCH THE WATER|STAY SHARP"
  World::Frames(1);
  EXPECT_EQ(kit::Px(cursor), 168);
  EXPECT_EQ(kit::Py(cursor), 152);
  EXPECT_EQ(CellCode(0, 18), 0x44cu);  // the lower window
  std::vector<int> moves;
  std::vector<std::pair<int32_t, int32_t>> at;
  int freed = -1;
  for (int f = 1; f < 300 && freed < 0; ++f) {
    const int32_t x = kit::Px(cursor), y = kit::Py(cursor);
    World::Frames(1);
    if (rd8(cursor + kObjActive) == 0) freed = f;
    else if (kit::Px(cursor) != x || kit::Py(cursor) != y) {
      moves.push_back(f);
      at.push_back({kit::Px(cursor), kit::Py(cursor)});
    }
  }
  ASSERT_EQ(moves.size(), 25u);  // 14 characters, the line, 10 characters
  EXPECT_EQ(moves[0], 16);
  EXPECT_EQ(moves[13], 16 + 13 * 6);
  EXPECT_EQ(at[13], (std::pair<int32_t, int32_t>{168 + 14 * 16, 152}));
  EXPECT_EQ(at[14], (std::pair<int32_t, int32_t>{168, 168}));  // the line code
  EXPECT_EQ(moves[15], moves[14] + 8);
  EXPECT_EQ(freed, moves[24] + 6 + 90 + 1);  // the end code, 90 frames, then the removal
}

// ---- Kind 6: the stage presentation -----------------------------------------------------------------

uint32_t Presentation(uint32_t first, uint32_t last_index) {
  const uint32_t p = World::A(6, 0, 0, 0, 2);
  wr8(p + 0x4e, last_index);
  wr8(p + 0x4f, first);
  return p;
}

// What a presentation makes, frame by frame (from its set-up frame, 0).
struct Made {
  std::vector<std::pair<int, uint32_t>> messages;  // frame, number
  std::vector<std::pair<int, uint32_t>> portraits;  // frame, kind * 100 + sub-kind
  int freed_at = -1;
};
Made RunPresentation(uint32_t p, int frames) {
  Made m;
  enemytest::Arrivals arrivals;
  for (int f = 0; f < frames && m.freed_at < 0; ++f) {
    World::Frames(1);
    std::vector<uint32_t> now;
    for (uint32_t kind : {5u, 30u, 63u})
      for (uint32_t o : World::Live(kListA, kind)) now.push_back(o);
    for (uint32_t o : arrivals.Of(now)) {
      const uint32_t kind = rd8(o + kObjKind);
      if (kind == 5) m.messages.push_back({f, rd8(o + kObjSubKind)});
      else m.portraits.push_back({f, kind * 100 + rd8(o + kObjSubKind)});
    }
    if (rd8(p + kObjActive) == 0) m.freed_at = f;
  }
  return m;
}

TEST(AlderTypedText, APresentationOfThreeMessagesTypesThemInTurnAndLetsTheStageGo) {
  World w;
  TextSet(0);
  MarkTextLayer();
  wr16(cpu.a5 + kStageProgress, 0);
  const uint32_t p = Presentation(0, 2);
  World::Frames(1);
  EXPECT_EQ(alder_scroll_frozen, 1);
  const Made m = RunPresentation(p, 2000);
  // Messages 0, 1 and 2: 288 and 300 frames apart (their durations).
  ASSERT_EQ(m.messages.size(), 3u);
  EXPECT_EQ(m.messages[0].second, 0u);
  EXPECT_EQ(m.messages[1].second, 1u);
  EXPECT_EQ(m.messages[2].second, 2u);
  EXPECT_EQ(m.messages[1].first - m.messages[0].first, 288);
  EXPECT_EQ(m.messages[2].first - m.messages[1].first, 300);
  // The story's portraits: kind 30 sub-kind 6, then the scene's (sub-kind 0).
  ASSERT_EQ(m.portraits.size(), 2u);
  EXPECT_EQ(m.portraits[0].second, 3006u);
  EXPECT_EQ(m.portraits[1].second, 3000u);
  EXPECT_EQ(m.portraits[1].first - m.portraits[0].first, 32);
  EXPECT_EQ(m.messages[0].first - m.portraits[1].first, 60);
  // The last message's duration, 30 more, then the closing count.
  EXPECT_EQ(m.freed_at, m.messages[2].first + 300 + 30 + 1);
  EXPECT_EQ(alder_scroll_frozen, 0);
  EXPECT_EQ(alder_watch1[0], 0);
  // The stage title was drawn, and the text rows are clear again.
  EXPECT_EQ(CellCode(16, 22), 32u);
  EXPECT_EQ(CellCode(16, 14), 32u);
  EXPECT_EQ(CellCode(16, 24), 0x7777u);  // rows 8-23 in play
}

TEST(AlderTypedText, ThePresentationsTitleWindowAndPalette) {
  World w;
  TextSet(0);
  MarkTextLayer();
  for (uint32_t c = 0; c < 512; ++c) wr16(alder_palette_bank(0) + 2 * c, 0);
  const uint32_t p = Presentation(2, 1);
  wr16(cpu.a5 + kScene, 2);
  World::Frames(2);
  EXPECT_EQ(CellCode(0, 18), 0x44cu);
  EXPECT_EQ(CellCode(16, 14), alder_big_font['S' - kFontFirst]);
  EXPECT_EQ(CellCode(26, 14), 0x44cu);
  EXPECT_EQ(CellCode(28, 14), 0x384u);  // the digit of scene 2
  EXPECT_EQ(CellAttribute(28, 14), 10u);
  EXPECT_EQ(rd16(p + 0x3a), 7u);
  // The presentation's colours: palettes 20-31 of bank 0, full brightness.
  EXPECT_EQ(rd16(alder_palette_bank(0) + 2 * 319), 0u);
  EXPECT_EQ(rd16(alder_palette_bank(0) + 2 * 320) & 0xf000, 0xf000u);
  EXPECT_EQ(rd16(alder_palette_bank(0) + 2 * 511) & 0xf000, 0xf000u);
  // Scene 7 has its own title.
  World w2;
  TextSet(0);
  MarkTextLayer();
  wr16(cpu.a5 + kScene, 7);
  Presentation(13, 2);
  World::Frames(2);
  EXPECT_EQ(CellCode(14, 14), alder_big_font['F' - kFontFirst]);
  EXPECT_EQ(CellCode(34, 14), alder_big_font['E' - kFontFirst]);
}

TEST(AlderTypedText, LaterGameStatesUseTheLowerWindowAndTheSidePortraitsOnly) {
  World w;
  TextSet(0);
  MarkTextLayer();
  wr16(cpu.a5 + kGameState, 6);
  const uint32_t p = Presentation(16, 0);  // not a story message
  World::Frames(5);
  EXPECT_EQ(CellCode(16, 14), 0x7777u);  // no title
  EXPECT_EQ(CellCode(0, 11), 0x7777u);   // no upper window
  EXPECT_EQ(CellCode(0, 18), 0x44cu);
  const Made m = RunPresentation(p, 2000);
  ASSERT_EQ(m.portraits.size(), 2u);
  EXPECT_EQ(m.portraits[0].second, 3006u);
  EXPECT_EQ(m.portraits[1].second, 3000u);
  ASSERT_EQ(m.messages.size(), 1u);
  EXPECT_EQ(m.messages[0].second, 16u);
  EXPECT_EQ(alder_watch1[0], 0);
  // A non-story message in play: the portraits at the right, the upper window.
  World w2;
  TextSet(0);
  MarkTextLayer();
  const uint32_t q = Presentation(16, 0);
  const Made n = RunPresentation(q, 200);
  ASSERT_GE(n.portraits.size(), 2u);
  EXPECT_EQ(n.portraits[0].second, 3008u);
  EXPECT_EQ(n.portraits[1].second, 6304u);
  EXPECT_EQ(CellCode(0, 11), 0x44cu);
}

TEST(AlderTypedText, MessageSeventeenWaits258FramesAndIsSilent) {
  World w;
  TextSet(0);
  HearSounds();
  const uint32_t p = Presentation(17, 1);
  const Made m = RunPresentation(p, 2000);
  ASSERT_EQ(m.messages.size(), 2u);
  EXPECT_EQ(m.messages[1].first - m.messages[0].first, 258);
  const std::vector<uint32_t> heard = Heard();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 305u), 1);  // message 18's line only
}

TEST(AlderTypedText, AFullListDelaysAPresentationStepByAFrameAtATime) {
  World w;
  TextSet(0);
  const uint32_t p = Presentation(0, 0);
  World::Frames(1);
  std::vector<uint32_t> fillers;
  while (rd8(cpu.a5 + kListA.free_count) != 0) fillers.push_back(World::A(0, 0, 0, 0));
  World::Frames(100);  // the first portrait is due after 11 frames
  EXPECT_EQ(rd8(p + kObjSubState), 2u);
  EXPECT_EQ(rd16(p + 0x20), 1u);
  cpu.a6 = fillers.back();
  alder_obj_free_a();
  World::Frames(1);
  EXPECT_EQ(rd8(p + kObjSubState), 4u);
  EXPECT_EQ(World::Live(kListA, 30).size(), 1u);
  // The message step waits the same way.
  World::Frames(32);
  cpu.a6 = fillers[fillers.size() - 2];
  alder_obj_free_a();
  World::Frames(1);
  EXPECT_EQ(rd8(p + kObjSubState), 6u);
  World::Frames(100);
  EXPECT_EQ(World::Live(kListA, 5).size(), 0u);
  EXPECT_EQ(rd16(p + 0x20), 1u);
  cpu.a6 = fillers[fillers.size() - 3];
  alder_obj_free_a();
  World::Frames(1);
  EXPECT_EQ(World::Live(kListA, 5).size(), 1u);
  EXPECT_EQ(rd8(p + kObjSubState), 8u);
}

TEST(AlderTypedText, TheStageMusicFollowsTheSceneTheBossAndScene3sPosition) {
  struct Case {
    uint32_t scene, position, boss;
    std::vector<uint32_t> heard;
  };
  const Case cases[] = {{1, 0, 0, {0}},        {3, 1232, 0, {2, 74}}, {3, 4704, 0, {2}}, {3, 1231, 0, {2}},
                        {6, 0, 0, {5}},        {3, 2000, 1, {9, 68}}, {6, 0, 1, {12, 118}},
                        {7, 0, 2, {13, 14}},   {9, 0, 0, {0}}};
  for (const Case& c : cases) {
    World w;
    HearSounds();
    wr16(cpu.a5 + kScene, c.scene);
    wr16(cpu.a5 + kStageProgress, c.position);
    alder_boss_flags[0] = uint8_t(c.boss);
    alder_start_stage_music();
    EXPECT_EQ(Heard(), c.heard) << c.scene << ":" << c.position << ":" << c.boss;
  }
  alder_boss_flags[0] = 0;
}

}  // namespace
