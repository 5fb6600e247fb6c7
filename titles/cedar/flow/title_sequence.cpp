// The title sequence after the ending: thirteen cast screens, each a scene
// of a stage played by recorded input for a fixed time and then frozen
// behind a letterbox with its caption; the hidden pages when their
// buttons are held at the finish; the next loop's data and its cut-scene;
// then play goes on with the player record kept over the screens.
#include <cstring>

#include "portlayer/ot_draw.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_dispatch.h"

// Set by HiddenPages and cleared when cedar_sequence_next_loop starts; cedar_cutscene_task reads
// it to decide whether to wait for the music before it reports the scene done.
int32_t cedar_hidden_text_flag = 0;

namespace {

using namespace cedar_front;

void Sleep(uint32_t frames) { cedar_front_sleep(frames); }
uint32_t Screen() { return rd8(W(kWrTitleScreen)); }
bool LastScreenLayout() { return Get(kWrLastScreen) != 0; }

constexpr uint16_t kDisplayLetterboxed = 4814, kDisplayPages = 1742;
constexpr uint32_t kCaptionDelay = 5, kHiddenDelay = 5;

void Plane1Home() {
  Set(kWrScroll1X, uint16_t(-64));
  Set(kWrScroll1Y, 0);
}

// The pages' screen: plane 1 filled and home, the other planes cleared.
void PagesScreen() {
  Plane1Home();
  cedar_plane1_fill();
  Set(kWrLayerControl, kDisplayPages);
  Sleep(1);
  cedar_clear_plane2();
  cedar_clear_plane3();
}

void Write(const uint8_t* script) {
  C().a0 = Addr(script);
  cedar_text_write();
}

// The hidden pages: two staff pages and a closing line.
void HiddenPages() {
  cedar_hidden_text_flag = 1;
  PagesScreen();
  Set(kWrTextDelay, kHiddenDelay);
  Write(cedar_hidden_texts[0]);
  Sleep(50);
  cedar_plane1_fill();
  Sleep(1);
  Set(kWrTextDelay, kHiddenDelay);
  Write(cedar_hidden_texts[1]);
  Sleep(200);
  cedar_plane1_fill();
  Sleep(1);
  Write(cedar_hidden_texts[2]);
  Sleep(150);
}

}  // namespace

// Runs a state machine until the thirteen screens are over. State 0 saves the player record, state
// 2 plays screens, and state 4 finishes and returns. Within state 2 the sub-state goes from 0
// (start) to 2 (wait, a frame at a time) to 4 (end), and back to 0 for the next screen.
void cedar_title_sequence() {
  cedar_gfx_bank2_request = 0;
  Sleep(1);
  // While this is non-zero, cedar_trigger_load picks its list by the screen number instead of the
  // stage's selection; cedar_sequence_next_loop clears it.
  Set(kWrSetupAnywhere, 1);
  Set(kWrTitleState, 0);
  Set(kWrTitleSub, 0);
  Set(kWrLastScreen, 0);
  // Cleared before the save in state 0, so the record restored at the end carries the 0 too, and
  // cedar_messenger_task, which tests for less than 2, sees it.
  wr8(cedar_player() + kPlSecondRank, 0);
  wr8(W(kWrInGame), 0);
  for (;;) {
    switch (Get(kWrTitleState)) {
      case 0:
        Sleep(1);
        cedar_player_record_save();
        Set(kWrTitleState, 2);
        break;
      case 2:
        switch (Get(kWrTitleSub)) {
          case 0: {
            cedar_sequence_screen_start();
            const uint8_t* pair = cedar_sequence_gamma[Screen() % kCedarSequenceScreens];
            clut_set_gamma_for_scene(pair[0], pair[1]);
            break;
          }
          case 2: cedar_sequence_screen_wait(); break;
          default: cedar_sequence_screen_end(); break;
        }
        break;
      default:
        cedar_sequence_finish();
        return;
    }
  }
}

void cedar_sequence_screen_start() {
  // Set before the wait at the end of this function, which may already move it on to 4; setting it
  // afterwards would lose that.
  Set(kWrTitleSub, 2);
  Set(kWrTitleWord, 0);
  // Screen 11, the twelfth, has a layout of its own. The word must be right before the player and
  // scene setups, which both branch on it.
  Set(kWrLastScreen, Screen() == 11 ? 1 : 0);
  cedar_sequence_player_setup();
  cedar_sequence_scene_setup();
  cedar_sequence_demo_select();
  wr8(W(kWrScreenStarted), 1);
  Set(kWrTitleTimer, cedar_sequence_durations[Screen() % kCedarSequenceScreens]);
  // The first frame is played here, so a duration of 3 gives three frames in all: this one and two
  // more from the loop.
  cedar_sequence_screen_wait();
}

void cedar_sequence_player_place() {
  const uint32_t p = cedar_player();
  // Six bytes a screen, read as three little-endian words, so bytes 0x34 0x12 give 0x1234. The
  // third word goes to kPlStage as 16 bits and so sets the byte after it as well.
  const uint8_t* start = cedar_sequence_starts + 6 * (Screen() % kCedarSequenceScreens);
  wr16(p + 0, 0);
  wr16(p + 4, 0);
  wr16(p + 2, uint32_t(start[0] | start[1] << 8));
  wr16(p + 6, uint32_t(start[2] | start[3] << 8));
  wr16(p + kPlStage, uint32_t(start[4] | start[5] << 8));
}

void cedar_sequence_player_setup() {
  const uint32_t p = cedar_player();
  cedar_sequence_player_place();
  for (uint32_t f : {20u, 22u, 24u, 26u}) wr16(p + f, 0);
  wr8(p + kPlFlags, 0);
  wr8(p + kPlFlags2, 128);
  wr8(p + 16, 1);
  const bool last = LastScreenLayout();
  wr8(p + 17, last ? 1 : 2);
  wr8(p + kPlState, last ? 2 : 3);
  wr8(p + kPlMode, 0);
  // The screen number is the asset row as it stands, without the modulo used for the tables here;
  // the loader takes rows 0 to 12.
  cedar_stage_load_row(int32_t(Screen()));
  cedar_walk_row_load();
  cedar_player_records_update();
  cedar_player_record_select();
  cedar_rank_setup();
}

void cedar_sequence_scene_setup() {
  const bool last = LastScreenLayout();
  cedar_stage_state_reset();
  cedar_sequence_screen_setup();
  if (!last) {
    cedar_table76_clear();
    cedar_sequence_layers_place();
    cedar_stage_list_walk();
    cedar_scroll_setup();
  }
  // Holds 255 throughout the setup below, then ends as 0 for a normal screen or 1 for screen 11's
  // layout.
  wr8(W(kWrPreparing), 255);
  cedar_stage_palettes_extra();
  cedar_timer_reset();
  cedar_player_pos_update();
  cedar_obj_pools_init();
  if (last) wr8(cedar_game_record(169), 1);
  cedar_player_entry_run();
  if (!last) {
    wr8(W(kWrPreparing), 0);
  } else {
    wr32(cedar_game_record(kGrActionRoutine), cedar_routine_addr(cedar_players::cedar_input_hands_off));
    wr8(W(kWrPreparing), 1);
  }
  Sleep(1);
}

void cedar_sequence_screen_wait() {
  Set(kWrTitleTimer, Get(kWrTitleTimer) - 1);
  // The frame that brings the timer to 0 is still played, with the time-over byte already set; the
  // loop goes to the screen's end after it.
  if (Get(kWrTitleTimer) == 0) {
    Set(kWrTitleSub, 4);
    wr8(W(kWrPlayTimeOver), 1);
  }
  cedar_sequence_scene_frame();
  Sleep(1);
}

void cedar_sequence_screen_end() {
  // Kept because the screen byte moves on at once, while the mask, the display choice and the
  // caption below still belong to the screen that ended.
  const uint32_t ended = Screen();
  wr8(W(kWrTitleScreen), ended + 1);
  // Only takes effect when the loop looks again, so the last screen still gets its letterbox and
  // caption before the finish.
  if (ended + 1 >= uint32_t(kCedarSequenceScreens)) Set(kWrTitleState, 4);
  Set(kWrTitleSub, 0);
  cedar_sequence_fade_out();
  if (ended == 4) cedar_bottom_mask_flag = 1;
  cedar_clear_plane1();
  Sleep(1);
  // True after screens 3, 6 and 11, since the comparison is with the number of the next one.
  if (ended + 1 == 4 || ended + 1 == 7 || ended + 1 == 12) Set(kWrLayerControl, kDisplayLetterboxed);
  Sleep(1);
  Plane1Home();
  cedar_letterbox_draw();
  Sleep(1);
  cedar_voice_key_off_mask(0, 0xf00000);
  cedar_plane2_rows_fill();
  Sleep(24);
  cedar_messenger_palette();
  Sleep(1);
  Set(kWrTextDelay, kCaptionDelay);
  Write(cedar_sequence_captions[ended % kCedarSequenceScreens]);
  Sleep(100);
  cedar_bottom_mask_flag = 0;
}

void cedar_sequence_finish() {
  Sleep(33);
  cedar_sprite_tables_clear_high();
  Sleep(1);
  // The active player's input byte travels in the low byte of d0 to cedar_sequence_next_loop,
  // which must test it before another call uses the register. It is read after the sleeps, so what
  // is held at this moment counts.
  set_b(C().d0, rd8(W(rd8(W(kWrPlayer2Active)) != 0 ? kWrInput2 : kWrInput1)));
  cedar_sequence_next_loop();
}

void cedar_sequence_next_loop() {
  cedar_hidden_text_flag = 0;
  if (uint8_t(C().d0) == kCedarHiddenCombination) HiddenPages();
  cedar_loop_data_load();
  cedar_front_create(kTaskStory, cedar_cutscene_task);
  // The byte still holds the ending's 1 until the cut-scene's first step
  // clears it: the look comes after a frame.
  do {
    Sleep(1);
  } while (rd8(W(kWrSceneDone)) == 0);
  PagesScreen();
  Sleep(50);
  Set(kWrSetupAnywhere, 0);
  Set(kWrTitleWord, 0);
  C().a0 = Addr(cedar_loop_palettes.data());
  cedar_pal_load_group0();
  Sleep(1);
  // Undoes what the screens wrote over the player, such as stage and mode. AfterFrame reads the
  // stage right after the sequence returns and would otherwise see that of the last cast screen.
  cedar_player_record_restore();
  wr8(W(kWrInGame), 1);
  wr8(W(kWrScreenStarted), 0);
  // Does not start the screens again: cedar_title_sequence returns straight after the finish.
  Set(kWrTitleState, 0);
  // Closed before the open below, which needs a free bank slot; 255 then marks slots 1 and 2 as
  // holding none.
  for (int32_t& slot : cedar_bank_slots) cedar_snd_bank_close(slot);
  cedar_bank_slots[1] = cedar_bank_slots[2] = 255;
  cedar_bank_slots[0] = cedar_snd_bank_open(cedar_loop_sound_bank.data());
  cedar_snd_call_stub(1);
  cedar_snd_bank_select[0] = 9;
}

void cedar_player_record_save() {
  // The copy takes its source in a1 and its destination in a0; the restore swaps the two.
  C().a1 = cedar_player();
  C().a0 = W(kWrSavedPlayer);
  cedar_copy_obj96();
}

void cedar_player_record_restore() {
  C().a1 = W(kWrSavedPlayer);
  C().a0 = cedar_player();
  cedar_copy_obj96();
}
