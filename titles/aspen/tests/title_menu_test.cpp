// The title menu under both modules' records on one fixture: the entries
// each table draws, the guarded entry's text and style, the choice each
// position returns, the guarded entry refused without the three versions'
// flags, and the relaunch choice that asks the main loop for DELUXE.PRX and
// shows the menu again.
#include <gtest/gtest.h>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr int kEntrySlot = 20;  // entry n's first text entry is 20 n

struct Module {
  const char* name;
  const DamsonModuleRecord* record;
};
const Module kDamson = {"DAMSON", &kModuleRecord}, kAspen = {"ASPEN", &kAspenRecord};

class TitleMenuRecords : public damsontest::DiscFixture {
 protected:
  ~TitleMenuRecords() override {
    module_record_for_tests = nullptr;
    settings = SettingsStores{};
    main_requests = MainRequests{};
  }
  static void Use(const Module& m) { module_record_for_tests = m.record; }
  static void Flags(bool set) {
    settings = SettingsStores{};
    for (int v = 0; v < 3; ++v) settings.versions[v].options.byte(kOptVersionFlag + 1) = set ? 1 : 0;
  }
  static void Pads(bool two) {
    for (PadBuffer& b : pad_buffers) b = PadBuffer{0, kPadDigital, 0xFF, 0xFF, {0x80, 0x80, 0x80, 0x80}};
    if (!two) pad_buffers[1].status = kPadNone;
  }
  static void Draw(bool two_pads, bool extra) {
    Pads(two_pads);
    title_menu = TitleMenu{};
    title_menu.two_pads = uint8_t(pads_both_connected());
    title_menu.six_entries = extra ? 1 : 0;
    text_sprites_clear();
    title_menu_draw();
  }
  static uint8_t Style(int entry) { return text_layer.sprites[kEntrySlot * entry].attr; }
  static bool Drawn(int entry) { return text_layer.sprites[kEntrySlot * entry].page != 0; }
  // The code of the first glyph of entry n.
  static uint16_t FirstGlyph(int entry) { return text_layer.sprites[kEntrySlot * entry].code; }
};

// The entries each table draws: DAMSON's 5 (6 with an ending reached),
// ASPEN's 6 (7); ASPEN's guarded entry (5, or 6) in its locked text and
// dimmed without the flags; with them in its own text, plain with two pads
// and dimmed with one, as the versus entry.
TEST_F(TitleMenuRecords, EachTableDrawsItsEntriesAndTheGuardedOneByTheFlags) {
  struct Case {
    const Module& module;
    bool extra, flags, two_pads;
    int last, guarded;
    uint8_t guarded_style;
  };
  const Case cases[] = {
      {kDamson, false, false, true, 5, 0, 0},         {kDamson, true, false, true, 6, 0, 0},
      {kAspen, false, false, true, 6, 5, kStyleDimmed}, {kAspen, true, false, true, 7, 6, kStyleDimmed},
      {kAspen, false, true, true, 6, 5, kStylePlain},  {kAspen, true, true, true, 7, 6, kStylePlain},
      {kAspen, false, true, false, 6, 5, kStyleDimmed},
  };
  for (const Case& c : cases) {
    Use(c.module);
    Flags(c.flags);
    Draw(c.two_pads, c.extra);
    const std::string what = std::string(c.module.name) + (c.extra ? " extra" : "") + (c.flags ? " flags" : "") +
                             (c.two_pads ? " two pads" : " one pad");
    EXPECT_EQ(title_menu_last(), c.last) << what;
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(Drawn(n), n <= c.last) << what << " entry " << n;
    EXPECT_EQ(title_menu_table().guarded, c.guarded) << what;
    for (int n = 3; n <= c.last; ++n) {
      EXPECT_EQ(Style(n), n == c.guarded ? c.guarded_style : kStylePlain) << what << " entry " << n;
    }
    if (c.guarded != 0) {
      // "LOCKED" and "DELUXE" begin with other glyphs.
      EXPECT_EQ(FirstGlyph(c.guarded), uint16_t((c.flags ? 'D' : 'L') + 64)) << what;
    }
  }
}

// Leaving the guarded entry redraws it in its own style; the cursor may rest
// on it either way.
TEST_F(TitleMenuRecords, TheCursorRedrawsTheGuardedEntryByTheFlags) {
  Use(kAspen);
  for (const bool flags : {false, true}) {
    Flags(flags);
    Draw(true, false);
    title_menu.cursor = 4;
    title_menu_cursor_move(1);
    EXPECT_EQ(title_menu.cursor, 5) << flags;
    EXPECT_EQ(Style(5), kStyleCursor) << flags;
    title_menu_cursor_move(1);
    EXPECT_EQ(title_menu.cursor, 6) << flags;
    EXPECT_EQ(Style(5), flags ? kStylePlain : kStyleDimmed) << flags;
    title_menu_cursor_move(1);
    EXPECT_EQ(title_menu.cursor, 1) << "wraps after the sixth";
  }
}

// What the menu returns for the cursor's position when chosen: DAMSON's
// choices; ASPEN's the same in their order around the guarded entry, which
// returns 8 with the three flags and is refused without them (the menu
// stays: nothing returned within the frames).
TEST_F(TitleMenuRecords, EachPositionReturnsItsChoiceAndTheGuardedOneOnlyWithTheFlags) {
  struct Case {
    const Module& module;
    bool extra, flags;
    int downs;        // cursor moves down from the first entry
    int32_t choice;   // -1: refused
  };
  const Case cases[] = {
      {kDamson, false, false, 3, 4}, {kDamson, false, false, 4, 5}, {kDamson, true, false, 5, 6},
      {kAspen, false, false, 3, 4},  {kAspen, false, false, 4, -1}, {kAspen, false, true, 4, 8},
      {kAspen, false, false, 5, 5},  {kAspen, true, false, 4, 5},   {kAspen, true, false, 5, -1},
      {kAspen, true, true, 5, 8},    {kAspen, true, true, 6, 6},
  };
  for (const Case& c : cases) {
    Use(c.module);
    Flags(c.flags);
    if (c.extra) settings.live.buttons.sides[0].ending_record = 1;
    Pads(true);
    static int32_t got;
    got = -1;
    std::map<int, uint16_t> script;
    // The menu's fade-in takes its frames first.
    for (int i = 0; i < c.downs; ++i) script[120 + 4 * i] = kPadDown;
    script[120 + 4 * c.downs + 4] = kPadCross;
    damsontest::RunFrames([] { got = title_menu_screen(); }, 200 + 4 * c.downs, script);
    const std::string what = std::string(c.module.name) + (c.extra ? " extra" : "") + (c.flags ? " flags" : "") +
                             " down " + std::to_string(c.downs);
    EXPECT_EQ(got, c.choice) << what;
    if (c.choice < 0) {
      EXPECT_EQ(title_menu.cursor, c.downs + 1) << what << ": the menu stays";
    }
  }
}

// The relaunch choice sets the main loop's request (taken in its next
// frame) and comes back for the menu; DAMSON's 8 is the demonstration's.
TEST_F(TitleMenuRecords, TheRelaunchChoiceAsksTheMainLoopAndTheMenuShowsAgain) {
  Use(kAspen);
  main_requests = MainRequests{};
  static bool returned;
  returned = false;
  GameTaskEntry restarted = nullptr;
  damsontest::RunFrames(
      [] {
        title_choice_run(8);
        returned = true;
      },
      3, {}, [&](int) {
        if (restarted == nullptr && game_tasks.slots[0].state == GameTaskSlot::kRestart)
          restarted = game_tasks.slots[0].entry.get();
      });
  EXPECT_TRUE(returned);
  EXPECT_EQ(restarted, nullptr);
  EXPECT_EQ(main_requests.relaunch_request, 1);

  Use(kDamson);
  main_requests = MainRequests{};
  returned = false;
  damsontest::RunFrames(
      [] {
        title_choice_run(8);
        returned = true;
      },
      3, {});
  EXPECT_FALSE(returned) << "the demonstration";
  EXPECT_EQ(main_requests.relaunch_request, 0);
}

}  // namespace
