/*
 * Runs the pause screens as a small state machine: title, menu, key settings and quit question. A
 * call to sequoia_pause_menu first lets a changed pad word step the current state, then clears the
 * menu items and draws whichever state resulted, so a new screen appears in the same call. The
 * steps and the drawing functions share the cursor array, one slot per screen or player. Key
 * settings are edited in place through sequoia_key_code.
 */
#include "titles/sequoia/screens/pause_menu.h"

#include <cstdio>

#include "shell/save/save_flow.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"

uint8_t sequoia_pause_state = 0;
uint8_t sequoia_pause_cursor[12];
uint8_t sequoia_pause_owner = 0;
// The pad word last acted on; sequoia_pause_menu steps only when the word differs, so a held
// button does not repeat.
uint32_t sequoia_pause_prev = 0;
uint32_t sequoia_credit_wait_words[2];
uint8_t sequoia_stage_select_latch = 0;
uint8_t sequoia_stage_select_word = 0;

// Indexed by key code. The last entry also stands in for codes beyond the table when the settings
// are drawn.
const char* const sequoia_function_labels[6] = {"   SHOT   ", "   LOOP   ", " M.CRASH  ",
                                                " R.SHOT.L ", " R.SHOT.H ", "   ----   "};

namespace {

enum : uint8_t { kTitle = 0, kMenu = 1, kKeys = 2, kQuit = 3, kCreditWait = 4 };
constexpr int32_t kMenuItemCount = 3;
constexpr int32_t kSoundMove = 11, kSoundChoose = 7;
constexpr int32_t kKeyCursors[2] = {kCursorKeys1, kCursorKeys2};
constexpr int32_t kFunctions = 6;

// The button labels: the four button glyphs, then R1, R2, L1, L2.
constexpr const char* kButtonLabels[8] = {"\xD9", "\xEF", "\xEA", "\xEB", "R1", "R2", "L1", "L2"};

bool Upright() { return sequoia_screen_mode() == 2; }

// Colour 0 is the brighter grey (128), colour 1 the darker (80).
int32_t Colour(bool selected) { return selected ? 0 : 1; }

// The remainder keeps the sign of v in C++, hence the added n: -1 of 3 gives (-1 + 3) % 3 = 2, the
// last item.
int32_t Wrap(int32_t v, int32_t n) { return (v % n + n) % n; }

void Header() {
  char line[16];
  std::snprintf(line, sizeof line, "%dP PAUSE", int(sequoia_pause_owner) + 1);
  const int32_t mode = sequoia_screen_mode();
  if (mode == 0) sequoia_menu_text8(128, 128, 0, line);
  else if (mode == 1) sequoia_menu_text8(100, 128, 0, line);
  else sequoia_menu_text8(168, 88, 0, line);
}

void MenuStep(uint32_t w) {
  uint8_t& cursor = sequoia_pause_cursor[kCursorMenu];
  // Up wins when both directions are set. The move comes before the cross test, so a word with
  // both acts on the item just reached.
  if (w & (kPadUp | kPadDown)) {
    cursor = uint8_t(Wrap(cursor + ((w & kPadUp) ? -1 : 1), kMenuItemCount));
    sequoia_sound_request(kSoundMove);
  }
  if ((w & kPadCross) == 0) return;
  if (cursor == 0) {
    // Only asks for the resume; returning to the title state makes the next pause start from its
    // first screen.
    sequoia_resume_request = 1;
    sequoia_pause_state = kTitle;
  } else if (cursor == 1) {
    sequoia_pause_state = kKeys;
    sequoia_pause_cursor[kCursorKeys1] = sequoia_pause_cursor[kCursorKeys2] = 0;
  } else {
    // The question opens on NO, so a second cross press leads back to the menu instead of ending
    // the game.
    sequoia_pause_cursor[kCursorQuit] = 1;  // NO
    sequoia_pause_state = kQuit;
    sequoia_sound_request(kSoundChoose);
  }
}

// Both players edit their own column in the same call, and start from either one returns to the
// menu.
void KeysStep(uint32_t w1, uint32_t w2) {
  for (int32_t p = 0; p < 2; ++p) {
    const uint32_t w = p == 0 ? w1 : w2;
    uint8_t& cursor = sequoia_pause_cursor[kKeyCursors[p]];
    if (w & (kPadUp | kPadDown)) {
      cursor = uint8_t(Wrap(cursor + ((w & kPadUp) ? -1 : 1), 8));
      sequoia_sound_request(kSoundChoose);
    }
    if (w & (kPadLeft | kPadRight)) {
      uint8_t& code = sequoia_key_code(p, cursor);
      // A code outside the table counts as 0 before the step: left then gives 5, right gives 1.
      // The reference writes the new code straight into the player's settings.
      code = uint8_t(Wrap((code < kFunctions ? code : 0) + ((w & kPadLeft) ? -1 : 1), kFunctions));
      sequoia_sound_request(kSoundChoose);
    }
  }
  if ((w1 | w2) & kPadStart) sequoia_pause_state = kMenu;
}

void QuitStep(uint32_t w) {
  uint8_t& answer = sequoia_pause_cursor[kCursorQuit];
  if (w & (kPadUp | kPadDown)) {
    // With two answers up and down do the same: 1 is NO, 0 is YES.
    answer ^= 1;
    sequoia_sound_request(kSoundMove);
  }
  if ((w & kPadCross) == 0) return;
  if (answer != 0) {
    sequoia_pause_state = kMenu;
    return;
  }
  SetGameEndedFlag();
  sequoia_game_reset();
}

}  // namespace

void sequoia_pause_title_draw() { Header(); }

// The menu's header goes above its items.
void sequoia_pause_main_draw() {
  const int32_t c = sequoia_pause_cursor[kCursorMenu];
  char header[16];
  std::snprintf(header, sizeof header, "%dP PAUSE", int(sequoia_pause_owner) + 1);
  if (Upright()) sequoia_menu_text8(224, 80, 0, header);
  else sequoia_menu_text8(128, 80, 0, header);
  if (Upright()) {
    sequoia_menu_text8(192, 80, Colour(c == 0), "CONTINUE");
    sequoia_menu_text8(176, 80, Colour(c == 1), "CONTROLLER");
    // CONTROLLER and SETTING are one item on two lines, so both follow cursor 1.
    sequoia_menu_text8(168, 80, Colour(c == 1), "SETTING");
    sequoia_menu_text8(152, 80, Colour(c == 2), "QUIT");
    // The literal is split because B is a hex digit: joined, the escape would read on past \xEF
    // into the word BUTTON.
    sequoia_menu_text8(112, 56, 0, "PRESS\xEF" "BUTTON");
  } else {
    sequoia_menu_text8(128, 112, Colour(c == 0), "CONTINUE");
    sequoia_menu_text8(128, 128, Colour(c == 1), "CONTROLLER");
    sequoia_menu_text8(128, 136, Colour(c == 1), "SETTING");
    sequoia_menu_text8(128, 152, Colour(c == 2), "QUIT");
    sequoia_menu_text8(104, 184, 0, "PRESS\xEF" "BUTTON");
  }
}

// Two layouts: the rows go down the screen (screen modes 0 and 1) or
// across it (screen mode 2), a row 8 pixels a button.
void sequoia_key_config_draw() {
  const bool upright = Upright();
  if (upright) {
    sequoia_menu_text8(216, 40, 0, "KEY CONFIG.");
    sequoia_menu_text8(200, 56, 0, "1P");
    sequoia_menu_text8(200, 144, 0, "2P");
  } else {
    sequoia_menu_text8(116, 48, 0, "KEY CONFIG.");
    sequoia_menu_text8(104, 64, 0, "1P");
    sequoia_menu_text8(200, 64, 0, "2P");
  }
  for (int32_t b = 0; b < 8; ++b) {
    // In the upright layout a row is an x position and the text runs down y: button 0 is at x 184
    // and button 7 at x 128. Otherwise the rows are y 80 to 136.
    const int32_t row = upright ? 184 - 8 * b : 80 + 8 * b;
    for (int32_t p = 0; p < 2; ++p) {
      const int32_t code = sequoia_key_code(p, b);
      const char* label = sequoia_function_labels[code < kFunctions ? code : kFunctions - 1];
      const int32_t colour = Colour(sequoia_pause_cursor[kKeyCursors[p]] == b);
      if (upright) sequoia_menu_text8(row, p == 0 ? 40 : 128, colour, label);
      else sequoia_menu_text8(p == 0 ? 72 : 168, row, colour, label);
    }
    if (upright) sequoia_menu_text8(row, 24, 0, kButtonLabels[b]);
    else sequoia_menu_text8(52, row, 0, kButtonLabels[b]);
  }
  if (upright) sequoia_menu_text8(104, 16, 0, "PRESS START BUTTON TO EXIT");
  else sequoia_menu_text8(56, 160, 0, "PRESS START BUTTON TO EXIT");
}

void sequoia_quit_draw() {
  const bool no = sequoia_pause_cursor[kCursorQuit] != 0;
  if (Upright()) {
    sequoia_menu_text8(200, 84, 0, "QUIT GAME?");
    sequoia_menu_text8(168, 108, Colour(!no), "YES");
    sequoia_menu_text8(144, 112, Colour(no), "NO");
  } else {
    sequoia_menu_text8(116, 84, 0, "QUIT GAME ?");
    sequoia_menu_text8(148, 116, Colour(!no), "YES");
    sequoia_menu_text8(152, 132, Colour(no), "NO");
  }
}

void sequoia_pause_menu(uint32_t player1_word, uint32_t player2_word) {
  // The key settings listen to both pads; elsewhere only the player who owns the pause is heard.
  const uint32_t w = sequoia_pause_state == kKeys ? (player1_word | player2_word)
                     : sequoia_pause_owner == 1   ? player2_word
                                                  : player1_word;
  if (w != sequoia_pause_prev) {
    sequoia_pause_prev = w;
    switch (sequoia_pause_state) {
      case kTitle:
        // In the title state any change of the word opens the menu, a release included.
        sequoia_pause_state = kMenu;
        sequoia_sound_request(kSoundChoose);
        break;
      case kMenu: MenuStep(w); break;
      case kKeys: KeysStep(player1_word, player2_word); break;
      case kQuit: QuitStep(w); break;
      default: break;
    }
  }
  // Cleared in every call, since the items are built anew even when no button changed. The
  // credit-wait state has no case here and so leaves the list empty.
  sequoia_menu_count = 0;
  switch (sequoia_pause_state) {
    case kTitle: sequoia_pause_title_draw(); break;
    // Called through the module record, so a module can supply its own menu drawing.
    case kMenu: kSequoiaModule.pause_menu_draw(); break;
    case kKeys: sequoia_key_config_draw(); break;
    case kQuit: sequoia_quit_draw(); break;
    default: break;
  }
}

void sequoia_credit_wait_start() {
  sequoia_pause_state = kCreditWait;
  sequoia_pause_cursor[kCursorCredit] = 0;
  // Keeps both pad words as they were when the wait began, so later input can be compared with
  // them.
  sequoia_credit_wait_words[0] = sequoia_pad_words[0];
  sequoia_credit_wait_words[1] = sequoia_pad_words[1];
}

void sequoia_pause_state_clear() {
  sequoia_pause_state = kTitle;
  sequoia_pause_cursor[0] = 0;
}

void sequoia_stage_select_latch_check() {
  // Only states 8 and 9 keep the latch. In any other state it is cleared, and the menu-text
  // renderer then draws nothing while the game runs.
  if (sequoia_pause_state != 8 && sequoia_pause_state != 9) sequoia_stage_select_latch = 0;
}
