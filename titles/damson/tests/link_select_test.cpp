// The wireless game's select: the list cursor's wraps, a choice by an attack
// button or START with its colour and the 45 frames to the decision, and a
// side joining while the other chooses.
#include <gtest/gtest.h>

#include "titles/damson/flow/link_select.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

namespace {

// Both sides playing, the screen choosing, the start delay run out.
void Choosing(uint8_t c0, uint8_t c1) {
  round_state_init();
  demo_steps_clear();
  game_state.link_game = 1;
  game_state.demo_fight = 0;
  stage_state.joined_sides = 0;
  select_steps().sel_step = 1;
  select_steps().sel_timer = kSelTimerStart;
  for (PlayerWork& p : player_works) {
    p.human = 1;
    p.ready = p.confirmed = 0;
    p.confirm_timer = 0;
    p.cursor_locked = 0;
    p.colour = 0;
    p.entry_kind = 0;
  }
  player_works[0].character = c0;
  player_works[1].character = c1;
}

void Press(int side, uint16_t buttons) {
  PlayerWork& p = player_works[side];
  p.pad_pressed = buttons;
  select_side_timer(p);
  p.pad_pressed = 0;
}

TEST(DamsonLinkSelect, TheCursorWrapsAtBothEndsOfTheList) {
  // The list's first and last characters (positions 0 and 11).
  const uint8_t first = kListChars[0], last = kListChars[11];
  struct Case {
    uint8_t from;
    uint16_t button;
    uint8_t want;
  };
  const Case cases[] = {{first, kPadUp, last}, {last, kPadDown, first}, {first, kPadDown, kListChars[1]}};
  for (const Case& c : cases) {
    Choosing(c.from, 4);
    Press(0, c.button);
    EXPECT_EQ(player_works[0].character, c.want) << int(c.from) << " " << c.button;
  }
}

TEST(DamsonLinkSelect, AChoiceTakesTheCharacterAndDecidesItFortyFiveFramesLater) {
  struct Case {
    const char* what;
    uint8_t c0, colour0;  // side 0 (the other side) and whether it has chosen
    bool other_chose;
    uint16_t button;
    uint8_t want_colour;
  };
  const Case cases[] = {
      {"an attack button in the colour", 2, 0, false, kPadSquare, 0},
      {"START: the other colour", 2, 0, false, kPadStart, 1},
      {"START on the other side's character: its colour XOR 1", 6, 1, false, kPadStart, 0},
      {"START on the other side's character in colour 0", 6, 0, false, kPadStart, 1},
      {"the other side chose it in colour 0: colour 1", 6, 0, true, kPadSquare, 1},
      {"the other side chose it in colour 1: kept", 6, 1, true, kPadSquare, 0},
  };
  for (const Case& c : cases) {
    Choosing(c.c0, 6);
    player_works[0].colour = c.colour0;
    player_works[0].confirmed = c.other_chose ? 1 : 0;
    game_state.layer_mask = 8;
    Press(1, c.button);
    PlayerWork& p = player_works[1];
    EXPECT_EQ(p.character, 6) << c.what;
    EXPECT_EQ(game_state.layer_mask, 12) << c.what << ": the stage layer shown";
    EXPECT_EQ(p.colour, c.want_colour) << c.what;
    EXPECT_EQ(p.confirmed, 1) << c.what;
    int frames = 0;
    while (p.ready == 0 && frames < 100) {
      Press(1, kPadDown);
      ++frames;
    }
    EXPECT_EQ(frames, kSelDecideFrames) << c.what;
    EXPECT_EQ(p.character, 6) << c.what << ": the cursor does not move once chosen";
    Press(1, kPadDown);
    EXPECT_EQ(p.character, 6) << c.what;
    EXPECT_EQ(select_steps().sel_force, 0) << c.what;
  }
}

// The screen's set-up takes the select's place for the flow: the round
// set-up that follows skips its own select data.
TEST(DamsonLinkSelect, TheSetUpMarksTheSelectDoneForTheRoundSetUp) {
  Choosing(0, 4);
  select_steps().sel_step = 0;
  select_steps().sel_sub = 0;
  game_state.from_select = 0;
  demo_step_run_b();
  EXPECT_EQ(select_steps().sel_sub, 1);
  EXPECT_EQ(game_state.from_select, 1);
  EXPECT_EQ(game_state.layer_mask, 8);
}

// A side joining while the other chooses: its start, moved on by one
// (within 0-7) when the other side has it.
TEST(DamsonLinkSelect, ALateJoinStartsOnItsCharacterButNeverOnTheOtherSides) {
  struct Case {
    const char* what;
    uint8_t joined;  // joined_sides
    uint8_t other;   // the other side's character
    uint8_t entry_kind, last;
    uint8_t want;
  };
  const Case cases[] = {
      {"side 0 new", 1, 4, 0, 255, 0},
      {"side 1 new", 2, 0, 0, 255, 4},
      {"side 1 new, the other on 4", 2, 4, 0, 255, 5},
      {"side 0 after a continue", 1, 4, 1, 9, 9},
      {"side 0 after a continue on the other's 11", 1, 11, 1, 11, 4},
      {"side 1 after a continue on the other's 7", 2, 7, 1, 7, 0},
  };
  for (const Case& c : cases) {
    Choosing(0, 0);
    const int side = c.joined == 1 ? 0 : 1;
    PlayerWork& p = player_works[side];
    p.human = 0;
    p.entry_kind = c.entry_kind;
    p.last_character = c.last;
    player_works[side ^ 1].character = c.other;
    stage_state.joined_sides = c.joined;
    pad_states[0] = pad_states[1] = PadState{};
    demo_step_run_b();
    EXPECT_EQ(p.character, c.want) << c.what;
    EXPECT_EQ(p.human, 1) << c.what;
    EXPECT_EQ(p.entry_kind, 0) << c.what;
    EXPECT_EQ(stage_state.joined_sides, 0) << c.what;
    EXPECT_EQ(select_steps().sel_timer, kSelTimerLateJoin - 1) << c.what;
    EXPECT_EQ(select_steps().sel_force, 0) << c.what;
  }
}

}  // namespace
