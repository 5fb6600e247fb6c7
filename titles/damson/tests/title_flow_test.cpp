// The title menu: the cursor over five or six entries (never resting on the
// versus entry without two pads), the pads' input, the shell's start
// requests and what each choice starts.
#include <gtest/gtest.h>

#include "shell/menus/confirm_screen.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr int kEntrySlot = 20;  // entry n's first text entry is 20 n

void SetPads(bool two) {
  for (PadBuffer& b : pad_buffers) b = PadBuffer{0, kPadDigital, 0xFF, 0xFF, {0x80, 0x80, 0x80, 0x80}};
  if (!two) pad_buffers[1].status = kPadNone;
}

// The pads must be set before the menu state, because two_pads is read from them. Clearing the
// sprites ahead of the draw means that whatever a test finds afterwards was put there by this
// draw, with the cursor on entry 1.
void MenuOn(bool two_pads, bool six) {
  SetPads(two_pads);
  title_menu = TitleMenu{};
  title_menu.two_pads = uint8_t(pads_both_connected());
  title_menu.six_entries = six ? 1 : 0;
  text_sprites_clear();
  title_menu_draw();
}

// The style of an entry is read from its first sprite alone.
uint8_t Style(int entry) { return text_layer.sprites[kEntrySlot * entry].attr; }

// With one pad a step that would land on entry 2 goes one further in the same direction: 1 down
// gives 3, and 3 up gives 1. A step of 0 rechecks the present place, so a cursor left on 2 falls
// back to 1.
TEST(DamsonTitleMenu, TheCursorWrapsAndNeverRestsOnVersusWithOnePad) {
  struct Case {
    const char* what;
    bool two_pads, six;
    int8_t from;
    int32_t step;
    int8_t want;
  };
  const Case cases[] = {
      {"down onto versus, one pad", false, false, 1, 1, 3},
      {"up onto versus, one pad", false, false, 3, -1, 1},
      {"the second pad pulled on versus", false, false, 2, 0, 1},
      {"down onto versus, two pads", true, false, 1, 1, 2},
      {"up on the first, five entries", true, false, 1, -1, 5},
      {"up on the first, one pad", false, false, 1, -1, 5},
      {"up on the first, six entries", true, true, 1, -1, 6},
      {"down on the last, five entries", true, false, 5, 1, 1},
      {"down on the last, six entries", true, true, 6, 1, 1},
  };
  for (const Case& c : cases) {
    MenuOn(c.two_pads, c.six);
    // The cursor is placed directly, without a redraw, so the styles checked below depend on what
    // the move itself writes.
    title_menu.cursor = c.from;
    title_menu_cursor_move(c.step);
    EXPECT_EQ(title_menu.cursor, c.want) << c.what;
    EXPECT_EQ(Style(c.want), kStyleCursor) << c.what;
    // Entry 2 is left out here because it goes back to plain or dimmed depending on the pads; the
    // check below covers it.
    if (c.from != c.want && c.from != 2) {
      EXPECT_EQ(Style(c.from), kStylePlain) << c.what;
    }
    if (c.want != 2) {
      EXPECT_EQ(Style(2), c.two_pads ? kStylePlain : kStyleDimmed) << c.what;
    }
  }
}

TEST(DamsonTitleMenu, TheDrawShowsTheSixthEntryOnlyWithAnEndingRecorded) {
  settings.live.buttons = ButtonTables{};
  EXPECT_FALSE(title_menu_has_sixth());
  // One side's record is enough. The tables are reset on each pass, so side 1 is tested without
  // the record of side 0.
  for (int side = 0; side < 2; ++side) {
    settings.live.buttons = ButtonTables{};
    settings.live.buttons.sides[side].ending_record = 0x0800;
    EXPECT_TRUE(title_menu_has_sixth()) << side;
  }
  settings.live.buttons = ButtonTables{};
  for (const bool six : {false, true}) {
    // The draw goes by the six_entries flag that MenuOn sets, not by the ending records, which are
    // empty here.
    MenuOn(false, six);
    EXPECT_EQ(title_menu.cursor, 1);
    EXPECT_EQ(Style(1), kStyleCursor);
    EXPECT_EQ(Style(2), kStyleDimmed);
    for (int n = 3; n <= 5; ++n) EXPECT_EQ(Style(n), kStylePlain) << n;
    EXPECT_EQ(text_layer.sprites[kEntrySlot * 6].page != 0, six);
  }
}

// The result is -1 for a cursor move, 1 for a choice and 0 for buttons the menu ignores. In
// sides_playing pad 0 is bit 0 and pad 1 is bit 1, so START on one and cross on the other in the
// same frame give 3.
TEST(DamsonTitleMenu, TheInputMovesOrChoosesWithThePadsThatPressed) {
  struct Case {
    uint16_t pad0, pad1;
    int32_t result;
    int8_t cursor;
    uint8_t sides;  // sides_playing after a choice
  };
  const Case cases[] = {
      {kPadDown, 0, -1, 2, 0},
      {0, kPadUp, -1, 5, 0},
      {kPadCross, 0, 1, 1, 1},
      {0, kPadStart, 1, 1, 2},
      {kPadStart, kPadCross, 1, 1, 3},
      {kPadCircle | kPadLeft, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    MenuOn(true, false);
    // These are shared globals; they are cleared for each case so that a value left by an earlier
    // choice can't pass for this one's.
    game_state.sides_playing = 0;
    game_state.free_play = game_state.continue_allowed = 0;
    pad_states[0].pressed = c.pad0;
    pad_states[1].pressed = c.pad1;
    EXPECT_EQ(title_menu_input(), c.result) << c.pad0 << " " << c.pad1;
    EXPECT_EQ(title_menu.cursor, c.cursor) << c.pad0 << " " << c.pad1;
    EXPECT_EQ(game_state.sides_playing, c.sides) << c.pad0 << " " << c.pad1;
    EXPECT_EQ(game_state.free_play, c.result > 0 ? 1 : 0);
    EXPECT_EQ(game_state.continue_allowed, c.result > 0 ? 1 : 0);
  }
  // The pad words outlive the test, so the buttons are let go for those that run after it.
  pad_states[0].pressed = pad_states[1].pressed = 0;
}

TEST(DamsonTitleMenu, EachStartRequestOfTheShellMakesItsChoice) {
  // Requests 4 and 5 give choices 6 and 8, and 6 gives the same choice as 1. Numbers outside 1 to
  // 6 give 0, no choice.
  const int32_t want[8] = {0, 1, 2, 3, 6, 8, 1, 0};  // requests 0-7
  for (int32_t r = 0; r < 8; ++r) EXPECT_EQ(title_start_request_choice(r), want[r]) << r;
  EXPECT_EQ(title_start_request_choice(-1), 0);
}

// A request the shell posted is taken at once, the menu never drawn: the
// choice returned, side 0 playing, the request word cleared.
TEST(DamsonTitleMenu, AStartRequestStartsItsModeWithoutTheMenu) {
  // The lambda captures nothing, so it can reach the result only through a static. That is set to
  // -1 apart from its declaration, since a static's initializer would run for the first request
  // only.
  for (const int32_t request : {1, 2, 3, 4, 5, 6}) {
    static int32_t got;
    got = -1;
    StartModeRequest = request;
    // Both sides are marked as playing beforehand, so the 1 expected below shows that the value is
    // overwritten rather than added to.
    game_state.sides_playing = 3;
    game_state.free_play = 0;
    damsontest::RunFrames([] { got = title_menu_screen(); }, 4, {});
    EXPECT_EQ(got, title_start_request_choice(request)) << request;
    EXPECT_EQ(StartModeRequest, -1) << request;
    EXPECT_EQ(game_state.sides_playing, 1) << request;
    EXPECT_EQ(game_state.free_play, 1) << request;
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(text_layer.sprites[kEntrySlot * n].page, 0) << request << " " << n;
  }
}

// Each choice sets its bytes and restarts task 0 at its routine; the arcade
// starts the side input task too.
TEST(DamsonTitleMenu, EachChoiceRestartsTheTaskAtItsMode) {
  struct Case {
    int32_t choice;
    GameTaskEntry entry;
    uint8_t game_mode;
    uint8_t sides;  // 0: left as it was (1)
    bool side_input;
  };
  // Choices 3 and 6 restart the same routine and differ in game_mode, 3 against 2. The demo
  // choices leave game_mode alone, so they expect the 9 that is put there before each run.
  const Case cases[] = {
      {1, one_player_task, 0, 1, true}, {2, versus_task, 1, 3, false}, {3, mode3_task, 3, 1, false},
      {6, mode3_task, 2, 1, false},     {0, demo_task, 9, 1, false},   {8, demo_task, 9, 1, false},
  };
  for (const Case& c : cases) {
    // The 9 and the 7 are markers: a byte still holding its marker afterwards was not written by
    // the choice.
    game_settings.game_mode = 9;
    game_settings.mode3_timer = 7;
    game_state.sides_playing = 1;
    attract.at_demo = 0;
    title_phase = 0;
    static int32_t choice;
    choice = c.choice;
    GameTaskEntry restarted = nullptr;
    bool side_input = false;
    // What the choice left, as the next routine starts.
    uint8_t mode = 0, sides = 0, phase = 0, at_demo = 0, timer = 0;
    // The callback looks at the tasks after the frames and copies the state the first time slot 0
    // is marked for restart. Reading the globals after the run instead could show what the new
    // routine had made of them.
    damsontest::RunFrames([] { title_choice_run(choice); }, 3, {}, [&](int) {
      const GameTaskSlot& slot = game_tasks.slots[0];
      if (restarted == nullptr && slot.state == GameTaskSlot::kRestart) {
        restarted = slot.entry.get();
        // Slot 2 has to be in use as well as hold the routine, as an entry alone doesn't show that
        // the task is live.
        side_input = game_tasks.slots[2].state != GameTaskSlot::kFree &&
                     game_tasks.slots[2].entry.get() == side_input_task;
        mode = game_settings.game_mode;
        sides = game_state.sides_playing;
        phase = title_phase;
        at_demo = attract.at_demo;
        timer = game_settings.mode3_timer;
      }
    });
    EXPECT_EQ(restarted, c.entry) << c.choice;
    EXPECT_EQ(mode, c.game_mode) << c.choice;
    EXPECT_EQ(sides, c.sides) << c.choice;
    EXPECT_EQ(side_input, c.side_input) << c.choice;
    // The two ways out leave different marks: the demo sets attract.at_demo, while the game modes
    // set title_phase to 2.
    if (c.entry == demo_task) {
      EXPECT_EQ(at_demo, 1) << c.choice;
    } else {
      EXPECT_EQ(phase, 2) << c.choice;
    }
    // Only choice 3 clears the timer; choice 6 enters the same task with the 7 untouched.
    EXPECT_EQ(timer, c.choice == 3 ? 0 : 7) << c.choice;
  }
  // Both globals are put back to 0 so that later tests don't start from the last case's state.
  title_phase = 0;
  attract.at_demo = 0;
}

}  // namespace
