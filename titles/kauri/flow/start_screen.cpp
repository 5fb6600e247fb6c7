// KAURI's start screen, main mode 6: a two-way choice, then (on the first
// choice) the area the game starts in, 0 up to settings byte 808; then play.
// It is reached only when the saved settings' start-screen switch is 1 and
// byte 808 is above 0.
#include "titles/kauri/flow/start_screen.h"

#include <initializer_list>

#include "portlayer/port_screen.h"
#include "portlayer/text_planes.h"
#include "shell/menus/ingame_menu.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/flow/attract.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"

int32_t kauri_start_choice = 0;

namespace {

using namespace kram;

// Attributes for the highlighted and the other choice; pictures that offer no choice use the
// highlighted one too.
constexpr int32_t kChosen = 18, kOther = 20;
constexpr int32_t kMoveEffect = 32, kTakeEffect = 31;

// The pictures of the areas 0-7: {first code, count}, for the limit and the
// start value alike.
constexpr int32_t kAreaPictures[8][2] = {{101, 2}, {105, 2}, {109, 2}, {113, 2},
                                         {117, 2}, {121, 2}, {125, 2}, {129, 2}};

// Which player's input the screen reads, fixed once in sub-mode 0.
int32_t g_who = 1;

uint8_t& Sub() { return arcade_byte(kSubMode); }

// Draws the picture into all three planes, one for each screen layout, so that they stay alike.
void Block(int32_t x, int32_t y, int32_t first, int32_t count, int32_t attribute) {
  for (int32_t plane = 0; plane < 3; ++plane) screen_put_glyph_block(x, y, first, count, attribute, plane);
}

// The mask keeps the table index within 0-7 whatever the area value.
void AreaPicture(int32_t x, int32_t y, int32_t area) {
  const int32_t* p = kAreaPictures[area & 7];
  Block(x, y, p[0], p[1], kChosen);
}

// Redrawn whole after each change of choice, which is how the two attributes swap.
void DrawFirstPage() {
  text_planes_select(1);
  screen_clear_text();
  Block(30, 12, 19, 9, kChosen);
  Block(28, 12, 37, 9, kChosen);
  Block(22, 14, 71, 5, kauri_start_choice == 0 ? kChosen : kOther);
  Block(19, 15, 81, 3, kauri_start_choice == 1 ? kChosen : kOther);
}

// No clearing is needed before a new value, as every area picture has two glyphs and covers the
// last one.
void DrawValue() { AreaPicture(18, 24, kauri_resume_area); }

void DrawSecondPage() {
  text_planes_select(1);
  screen_clear_text();
  Block(30, 8, 55, 8, kChosen);
  Block(30, 18, 19, 9, kChosen);
  Block(24, 10, 87, 3, kChosen);
  Block(24, 14, 147, 2, kChosen);
  // The highest area allowed stands on the upper row; DrawValue puts the chosen one at the same y,
  // six columns lower in x.
  AreaPicture(24, 24, kauri_setting(kSetStartLimit));
  DrawValue();
  for (int32_t plane = 0; plane < 3; ++plane) screen_put_text(12, 7, 0, "PRESS START BUTTON TO PLAY@", plane);
}

}  // namespace

// The sub-modes run 0, 1, 14 and 2, then 3, 4 and 15 when an area is to be chosen, or directly 15
// when not. Drawing has steps of its own, so the first page is complete before the fade of
// sub-mode 14.
void kauri_start_screen_mode() {
  switch (Sub()) {
    case 0:
      SetMenuBlock(-1, -1);
      // The choice starts at the highest area reached, so confirming at once on both pages starts
      // there.
      kauri_resume_area = kauri_setting(kSetStartLimit);
      kauri_start_choice = 0;
      // Clears both plane sets and leaves set 0 selected.
      for (const int32_t set : {1, 0}) {
        text_planes_select(set);
        screen_clear_text();
      }
      set_screen_mode(5);
      g_who = kauri_player_mode == 4 ? 0 : kauri_menu_player;
      Sub() = 1;
      break;
    case 1:
      DrawFirstPage();
      Sub() = 14;
      break;
    case 14:
      screen_fade(32);
      Sub() = 2;
      break;
    case 2: {
      const int32_t code = menu_input(g_who);
      if (code == 4) {
        // Flips between 0 and 1.
        kauri_start_choice ^= 1;
        kauri_play_effect(kMoveEffect);
        DrawFirstPage();
      } else if (code == 1 || code == 3) {
        kauri_play_effect(kTakeEffect);
        if (kauri_start_choice == 1) {
          // Sub-mode 0 has preset the highest area, so a start from the beginning has to put 0
          // here.
          kauri_resume_area = 0;
          Sub() = 15;
        } else {
          Sub() = 3;
        }
      }
      break;
    }
    case 3:
      DrawSecondPage();
      Sub() = 4;
      break;
    case 4:
      text_planes_select(1);
      // The value moves within 0 and the limit; the start button is looked at only in frames
      // without a move.
      if (menu_cursor_move(0, kauri_setting(kSetStartLimit), &kauri_resume_area, 0, 1, g_who) != 0) {
        kauri_play_effect(kMoveEffect);
        DrawValue();
      } else if (menu_input(g_who) == 3) {
        kauri_play_effect(kTakeEffect);
        Sub() = 15;
      }
      break;
    // Leaves the screen. kauri_resume_area is the result handed on: kauri_new_game takes the area
    // number and the map start from it.
    default:  // 15
      SetMenuBlock(-1, 0);
      screen_fade(-32);
      kauri_start_play();
      kauri_start_request = 0;
      kauri_display_reset();
      break;
  }
}
