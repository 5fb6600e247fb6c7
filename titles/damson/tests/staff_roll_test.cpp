// The staff roll: a text line's glyph places and codes, the palette line,
// the logo's cells, the roll's entries running out (DAMSON's 31-599 and
// ASPEN's 31-399), a script without its end mark, and the roll's timing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/staff_roll.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/game_state.h"

namespace {

struct Glyph {
  int x, y, code, palette;
  bool operator==(const Glyph&) const = default;
};
std::vector<Glyph> RollGlyphs() {
  std::vector<Glyph> g;
  for (int e = 0; e < kTextSprites; ++e) {
    if (!staff_roll_entry_used(e)) continue;
    const TextSprite& t = text_layer.sprites[e];
    g.push_back({t.x, t.y, t.code, t.attr & 0x3F});
  }
  return g;
}

class StaffRoll : public testing::Test {
 protected:
  StaffRoll() { Use(&kModuleRecord); }
  ~StaffRoll() override {
    ending_scene_init();
    module_record_for_tests = nullptr;
  }
  void Use(const DamsonModuleRecord* record) {
    ending_scene_init();  // the range of the record before
    module_record_for_tests = record;
    text_sprites_clear();
    ending_scene_init();
  }
  // A record at the start of `script`, its first step taken.
  StaffRollRecord Start(const std::string& script) {
    script_ = script;
    StaffRollRecord r{};
    r.script = script_.data();
    r.script_bytes = script_.size();
    ending_scene_step(r);
    return r;
  }
  std::string script_;
};

// A letter, a blank and a letter stand at x 72 and 88; "!", "-" and "."
// take their own glyphs, other characters c - 48; a palette line of 0 and
// 5 gives 37, which the next line's glyphs take.
TEST_F(StaffRoll, TextLinesPlaceTheirGlyphsAndThePaletteLineSetsTheirPalette) {
  StaffRollRecord r = Start(std::string("*05") + std::string(27, ' ') + "A B/!-./@");
  EXPECT_EQ(ending_script_cmd(r), 0);
  EXPECT_EQ(r.palette, 37);
  EXPECT_EQ(ending_script_cmd(r), 0);
  EXPECT_EQ(ending_script_cmd(r), 0);
  EXPECT_EQ(RollGlyphs(), (std::vector<Glyph>{{72, 256, 'A' - 48, 37},
                                               {88, 256, 'B' - 48, 37},
                                               {72, 256, 124 - 48, 37},
                                               {80, 256, 130 - 48, 37},
                                               {88, 256, 94 - 48, 37}}));
  EXPECT_NE(ending_script_cmd(r), 0);
}

// The logo's cells from x 128 in steps of 8, a row lower after each 254
// (whose cell counts: the row begins at column 1); empty cells draw
// nothing. DAMSON's table is 37 cells over three rows; ASPEN's 17 in one
// row: tiles 0-5, an empty cell, tiles 6-12, an empty cell, tiles 13 and 14.
TEST_F(StaffRoll, TheLogoIsTheRecordsTableCellByCell) {
  struct Case {
    const DamsonModuleRecord* record;
    size_t cells, glyphs;
    Glyph first, last;
  };
  const Case cases[] = {{&kModuleRecord, 37, 32, {128, 248, 49, 44}, {128 + 8 * 12, 264, 55, 44}},
                        {&kAspenRecord, 17, 15, {128, 248, 0, 44}, {128 + 8 * 16, 248, 14, 44}}};
  for (const Case& c : cases) {
    Use(c.record);
    EXPECT_EQ(c.record->staff_logo_bytes, c.cells);
    StaffRollRecord r = Start(std::string("$") + std::string(29, ' ') + "@");
    EXPECT_EQ(ending_script_cmd(r), 0);
    const std::vector<Glyph> g = RollGlyphs();
    ASSERT_EQ(g.size(), c.glyphs);
    EXPECT_EQ(g.front(), c.first);
    EXPECT_EQ(g.back(), c.last);
    if (c.record == &kAspenRecord) {
      // The two empty cells: tile 6 at column 7, tile 13 at column 15.
      EXPECT_EQ(g[6], (Glyph{128 + 8 * 7, 248, 6, 44}));
      EXPECT_EQ(g[13], (Glyph{128 + 8 * 15, 248, 13, 44}));
    } else {
      // The first glyph of the second row stands at column 1.
      size_t second = 0;
      while (second < g.size() && g[second].y == 248) ++second;
      ASSERT_LT(second, g.size());
      EXPECT_EQ(g[second].y, 256);
      EXPECT_EQ(g[second].x, 136);
    }
    EXPECT_NE(ending_script_cmd(r), 0);
  }
}

// With every entry of the roll's range in use a glyph is not drawn, only
// counted, and the line goes on to its end; the range ends at the module's
// list end (599 in DAMSON's, 399 in ASPEN's: 369 entries); the roll goes on
// scrolling what it holds.
TEST_F(StaffRoll, WhenTheRollsEntriesRunOutAGlyphIsSkippedAndTheLineGoesOn) {
  for (const DamsonModuleRecord* record : {&kModuleRecord, &kAspenRecord}) {
    Use(record);
    const int free = record->text_sprites - kStaffRollFirstEntry;
    EXPECT_EQ(free, record == &kAspenRecord ? 369 : 569);
    StaffRollRecord r = Start(std::string(size_t(free), 'A') + "BC/D/@");
    EXPECT_EQ(ending_script_cmd(r), 0);
    EXPECT_EQ(int(RollGlyphs().size()), free);
    EXPECT_EQ(staff_roll_glyphs_dropped, 2u);
    EXPECT_EQ(r.cursor, size_t(free) + 3);
    EXPECT_TRUE(staff_roll_entry_used(record->text_sprites - 1));
    EXPECT_FALSE(staff_roll_entry_used(record->text_sprites));
    EXPECT_EQ(text_layer.sprites[kStaffRollFirstEntry - 1].page, 0);
    EXPECT_EQ(ending_script_cmd(r), 0);  // D: no room either
    EXPECT_EQ(int(RollGlyphs().size()), free);
    EXPECT_EQ(staff_roll_glyphs_dropped, 3u);
    for (int f = 0; f < 3; ++f) ending_scene_step(r);
    EXPECT_EQ(RollGlyphs().front().y, 255);
    EXPECT_EQ(r.ended, 0);
    ending_scene_init();
    EXPECT_EQ(staff_roll_glyphs_dropped, 0u);
  }
}

// A script without "@" ends at its end: a last line without "/" is drawn
// to the script's end and the next command ends the roll.
TEST_F(StaffRoll, AScriptWithoutItsEndMarkEndsAtItsEnd) {
  StaffRollRecord r = Start("AB/CD");
  EXPECT_EQ(ending_script_cmd(r), 0);
  EXPECT_EQ(ending_script_cmd(r), 0);
  EXPECT_EQ(r.cursor, size_t(5));
  EXPECT_EQ(RollGlyphs().size(), 4u);
  EXPECT_NE(ending_script_cmd(r), 0);
  // A command line cut short reads no further either.
  StaffRollRecord cut = Start("*1");
  EXPECT_EQ(ending_script_cmd(cut), 0);
  EXPECT_EQ(cut.palette, 42);
  EXPECT_EQ(cut.cursor, size_t(2));
  EXPECT_NE(ending_script_cmd(cut), 0);
}

// One pixel every third frame, a line every 24 frames; entries that pass
// y 8 are freed; "@" ends the roll and sets the ended flag.
TEST_F(StaffRoll, TheRollMovesAPixelEveryThirdFrameAndALineEvery24) {
  StaffRollRecord r = Start("A/B/@");
  int frame = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i, ++frame) ending_scene_step(r);
  };
  run(23);
  EXPECT_TRUE(RollGlyphs().empty());
  run(1);
  ASSERT_EQ(RollGlyphs().size(), 1u);
  EXPECT_EQ(RollGlyphs()[0].y, 255);  // drawn at 256, moved with the frame
  run(3);
  EXPECT_EQ(RollGlyphs()[0].y, 254);
  run(21);
  ASSERT_EQ(RollGlyphs().size(), 2u);
  EXPECT_EQ(r.ended, 0);
  run(24);
  EXPECT_EQ(r.ended, 1);
  EXPECT_EQ(r.phase, 1);
  const std::vector<Glyph> at_end = RollGlyphs();
  run(30);
  EXPECT_EQ(RollGlyphs(), at_end);  // the ended roll stands still

  // Entries that pass y 8 are freed.
  StaffRollRecord up = Start("A/" + std::string(40, '/') + "@");
  for (int i = 0; i < 24 + 3 * 247; ++i) ending_scene_step(up);
  ASSERT_EQ(RollGlyphs().size(), 1u);
  EXPECT_EQ(RollGlyphs()[0].y, 8);
  for (int i = 0; i < 3; ++i) ending_scene_step(up);
  EXPECT_TRUE(RollGlyphs().empty());
  EXPECT_EQ(up.ended, 0);
}

// The scene's set-up copies the groups at colours 0, 96, 128, 224, 240 and
// 256 to six groups from colour 2048.
TEST_F(StaffRoll, ThePaletteSetUpCopiesSixGroupsTo2048) {
  constexpr int kFrom[6] = {0, 96, 128, 224, 240, 256};
  ending_pal_setup();
  for (int g = 0; g < 6; ++g) palettes.source.colours[kFrom[g]] = uint16_t(0x100 + g);
  ending_pal_setup();
  EXPECT_EQ(stage_state.scene_set, 19);
  for (int g = 0; g < 6; ++g) EXPECT_EQ(palettes.source.colours[2048 + 16 * g], 0x100 + g) << g;
}

}  // namespace
