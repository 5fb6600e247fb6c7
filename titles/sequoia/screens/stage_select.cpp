// The stage select of a game start: "SELECT STAGE?" with YES and NO, then
// the stage choice between 0 and the best stage position reached.
#include <cstdio>

#include "shell/menus/ingame_menu.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"

namespace {

enum : uint8_t { kAsk = 8, kChoose = 9 };
constexpr int32_t kSoundMove = 11, kSoundChoose = 7;
// A raw byte offset into the settings block, so a change to that block's layout moves the flag
// without a compile error here.
constexpr size_t kStageSelectFlag = 595;

// Counts from 0 and outlives the menu, because the caller reads it through sequoia_stage_choice
// after sequoia_stage_select has returned.
uint8_t g_choice = 0;

uint8_t Best() { return sequoia_option_byte(&SequoiaOptionRecord::best_stage); }

// Start set 1 reads the second pad; sets 0 and 2 both read the first.
uint32_t StartingPlayersWord() { return sequoia_pad_words[sequoia_start_set == 1 ? 1 : 0]; }

}  // namespace

bool sequoia_stage_select_flag() {
  const TitleSettingsBlock* block = GetTitleSettingsBlock();
  return block != nullptr && reinterpret_cast<const uint8_t*>(block)[kStageSelectFlag] != 0;
}

int32_t sequoia_stage_choice() { return g_choice; }

void sequoia_stage_select_draw() {
  sequoia_menu_count = 0;
  const bool upright = sequoia_screen_mode() == 2;
  if (sequoia_pause_state == kAsk) {
    // Cursor 0 is YES. The entry under the cursor is drawn with 0 as its third argument, the other
    // with 1.
    const bool no = sequoia_pause_cursor[kCursorAnswer] != 0;
    if (upright) {
      sequoia_menu_text12(128, 40, 0, "SELECT STAGE?");
      sequoia_menu_text12(100, 80, no ? 1 : 0, "YES");
      sequoia_menu_text12(100, 140, no ? 0 : 1, "NO");
    } else {
      sequoia_menu_text12(82, 160, 0, "SELECT STAGE?");
      sequoia_menu_text12(112, 184, no ? 1 : 0, "YES");
      sequoia_menu_text12(184, 184, no ? 0 : 1, "NO");
    }
    return;
  }
  char line[16];
  // Both numbers are shown from 1: a best position of 4 and a choice of 2 give "01-05  03".
  std::snprintf(line, sizeof line, "01-%02d  %02d", int(Best()) + 1, int(g_choice) + 1);
  if (upright) {
    sequoia_menu_text12(128, 48, 0, "STAGE SELECT");
    sequoia_menu_text12(104, 66, 0, line);
    sequoia_menu_text12(72, 12, 1, "PRESS START BUTTON");
    sequoia_menu_text12(56, 72, 1, "TO START");
  } else {
    sequoia_menu_text12(88, 160, 0, "STAGE SELECT");
    sequoia_menu_text12(106, 176, 0, line);
    sequoia_menu_text12(52, 200, 1, "PRESS START BUTTON");
    sequoia_menu_text12(112, 214, 1, "TO START");
  }
}

// Runs inside the calling task and gives up one frame per pass through sequoia_task_sleep, so the
// caller goes on only once a choice stands.
void sequoia_stage_select() {
  g_choice = 0;
  if (Best() == 0 || !sequoia_stage_select_flag()) return;
  SetMenuBlock(-1, -1);
  sequoia_layer_enable_clear(kLayersAll);
  sequoia_stage_select_latch = 1;
  sequoia_pause_state = kAsk;
  sequoia_pause_cursor[kCursorAnswer] = 0;
  g_choice = Best();
  // Seeded with the current word, so a start button still held from the game start does not answer
  // YES on the first pass.
  uint32_t prev = StartingPlayersWord();
  for (bool done = false; !done;) {
    const uint32_t w = StartingPlayersWord();
    if (w != prev) {
      prev = w;
      if (sequoia_pause_state == kAsk) {
        if (w & (kPadLeft | kPadRight)) {
          sequoia_pause_cursor[kCursorAnswer] ^= 1;
          sequoia_sound_request(kSoundMove);
        }
        if (w & (kPadStart | kPadCross)) {
          sequoia_sound_request(kSoundChoose);
          if (sequoia_pause_cursor[kCursorAnswer] == 0) {
            // prev already holds this word, so the press that answers YES cannot also confirm a
            // stage on the next pass.
            sequoia_pause_state = kChoose;
          } else {
            // The choice was preset to the best position, so NO has to put it back to the first
            // stage.
            g_choice = 0;
            done = true;
          }
        }
      } else {
        if (w & (kPadLeft | kPadRight)) {
          const int32_t n = Best() + 1;
          // Wraps both ways; n is added because the C++ remainder of -1 is negative. With a best
          // position of 4, n is 5: left from 0 gives (-1 + 5) % 5 = 4, and right from 4 gives 0.
          g_choice = uint8_t(((g_choice + ((w & kPadLeft) ? -1 : 1)) % n + n) % n);
          sequoia_sound_request(kSoundMove);
        }
        if (w & kPadStart) {
          sequoia_sound_request(kSoundChoose);
          done = true;
        }
      }
    }
    if (!done) {
      sequoia_stage_select_draw();
      sequoia_task_sleep(1);
    }
  }
  sequoia_stage_select_word = 0;
  sequoia_layer_enable_set(kLayersAll);
  SetMenuBlock(-1, 0);
}
