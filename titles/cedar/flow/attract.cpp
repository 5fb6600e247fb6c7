// The title and attract loop (task 1): the start-up step, the title scene,
// the opening story, the title screen with its notice lines and blinking
// prompt, the ranking and the demo, a state stepped once a frame until a
// game is started; then the game, and the loop again.
#include <cstring>

#include "portlayer/ot_draw.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/flow/front_words.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

// Runs the front end as a state machine: the loop calls one state's routine, checks for a start
// press and sleeps a frame. The state word is even and halved to index kStates, while a sub-step
// word, 0 on entry, lets a routine set up once and then continue. A press outside the title screen
// jumps to it; only a start request on the title screen ends the loop and begins a game. This flag
// holds back the title's start press until its prompt is up.
int32_t cedar_title_ready = 0;

namespace {

using namespace cedar_front;

uint32_t State() { return Get(kWrFrontState); }
// The sub-step has to return to 0 here, since the states take 0 as their sign to set up.
void NextState() {
  Set(kWrFrontState, State() + 2);
  Set(kWrFrontSub, 0);
}

// The second port's bits are the first port's shifted up by 16.
constexpr uint32_t kStartPort0 = 0x800, kStartPort1 = 0x8000000, kSelectPort0 = 0x100, kSelectPort1 = 0x1000000;
constexpr uint16_t kModeViewEnd = 5, kModeViewStart = 8;
constexpr uint16_t kPromptMessage = 24;
// Counted down from 1500, the timer meets 1392 after 108 frames, when the prompt appears.
constexpr uint32_t kTitleTime = 1500, kPromptAt = 1392;

// Clears ten words, the state word among them, so a caller wanting another state must set it
// afterwards.
void ClearWords() {
  for (uint32_t at = kWrFrontState; at <= kWrFrontState + 18; at += 2) Set(at, 0);
}

// Both ports are taken together: while one pad holds start, a press on the other does not count as
// new.
bool StartNewlyPressed() {
  const uint32_t both = kStartPort0 | kStartPort1;
  return (cedar_pad_word & both) != 0 && (cedar_pad_word_prev & both) == 0;
}

void Clear(uint32_t what) {
  set_w(C().d0, what);
  cedar_clear_layers();
}

void KillLiving(int n) {
  if (cedar_task_live_mask & (1u << n)) cedar_front_kill(n);
}

void StartUp() {
  clut_set_gamma_for_scene(10, 0);
  if (cedar_skip_marker == 0) cedar_quit_hold_flag = 0;
  cedar_attract_flag = 1;
  switch (cedar_program_mode) {
    // The restart mode passes through state 2 only within this pass. The loop's start check then
    // sees kModeRestart and moves to the title screen without a press, skipping the title scene
    // and story.
    case kModeAttractView:
    case kModeRestart:
      cedar_assets_load_a();
      Set(kWrFrontState, 2);
      return;
    case kModeStartAtDemo:
      cedar_program_mode = kModeNormal;
      Set(kWrFrontState, 18);
      return;
    default:
      cedar_boot_step();
      return;
  }
}

void Story() {
  cedar_attract_flag = 0;
  cedar_opening_story();
}

void TitleScreenState() {
  clut_set_gamma_for_scene(10, 0);
  cedar_attract_flag = 1;
  cedar_title_screen();
}

void Demo() {
  cedar_attract_flag = 0;
  if (Get(kWrFrontSub) == 0) cedar_demo_start();
  else cedar_demo_frame();
}

using Step = void (*)();
// State 10 is entry 5, the title screen, and state 18 is entry 9, the demo. Those two numbers are
// written out in StartUp and cedar_attract_start_check, so moving an entry means changing them
// too.
constexpr Step kStates[12] = {StartUp,
                              cedar_title_scene_setup,
                              cedar_attract_wait16,
                              Story,
                              cedar_attract_wait16,
                              TitleScreenState,
                              cedar_attract_wait16_b,
                              cedar_ranking_screen,
                              cedar_attract_wait16,
                              Demo,
                              cedar_attract_wait16,
                              cedar_attract_cycle_end};

}  // namespace

void cedar_attract_task() {
  C().a7 = W(kStackAttract);
  cedar_title_ready = 1;
  for (;;) {
    // The loop leaves the state at 10 when a game starts, so without this clearing the next round
    // would begin in the middle of the title screen.
    ClearWords();
    wr8(W(kWrInGame), 0);
    wr8(W(kWrDemoNumber), 0);
    wr8(W(kWrDemoSave), 0);
    cedar_snd_push_240();
    Set(kWrSecondDisplay, Get(2330) | 0x000e);
    wr8(W(kWrDemoBlock), 0);
    cedar_attract_loop();
    cedar_game_start_reset();
    cedar_stage_start(0, 0);
  }
}

void cedar_attract_loop() {
  for (;;) {
    kStates[(State() / 2) % 12]();
    // Presses are ignored while the state is still 0, before start-up has finished. The state is
    // read after the step, so a step that moves on is checked under its new state.
    if (State() != 0) {
      if (cedar_program_mode == kModeAttractView) {
        const uint32_t now = cedar_pad_word, before = cedar_pad_word_prev;
        // In this mode each port is judged alone, and start with select held does not count. The
        // press goes to the scheduler through the mode and state words; it does not leave this
        // loop.
        const bool port0 = (now & kStartPort0) && !(before & kStartPort0) && !(now & kSelectPort0);
        const bool port1 = (now & kStartPort1) && !(before & kStartPort1) && !(now & kSelectPort1);
        if (port0 || port1) {
          cedar_program_mode = kModeViewStart;
          cedar_scheduler_state = 1;
        }
      } else {
        cedar_attract_start_check();
        if ((C().d0 & 0xffff) == 1) break;
      }
    }
    cedar_front_sleep(1);
  }
  cedar_attract_flag = 0;
}

// Answers in the low word of d0: 1 ends the attract loop, 0 keeps it going.
void cedar_attract_start_check() {
  set_w(C().d0, 0);
  if (State() == 10) {
    // A request other than -1 means a start has been chosen, and it is taken whether or not start
    // is pressed in this frame.
    if (StartModeRequest != -1) {
      cedar_blocks_init();
      cedar_front_kill(kTaskPrompt);
      cedar_front_kill(kTaskPalette);
      cedar_task_sleep_frame();
      // Set after the sleep, so the answer does not depend on what the calls before it leave in
      // d0.
      set_w(C().d0, 1);
      return;
    }
    if (StartNewlyPressed() && cedar_title_ready != 0) PostScreenRequestByMenuCode(0);
    return;
  }
  if (!StartNewlyPressed() && cedar_program_mode != kModeRestart) return;
  cedar_voice_key_off_mask(0, 0xf00000);
  if (cedar_program_mode == kModeRestart) cedar_program_mode = kModeNormal;
  // From the demo's state onward, the assets loaded at start-up are loaded again before the title
  // screen is shown.
  if (State() >= 18) cedar_assets_load_a();
  KillLiving(kTaskPrompt);
  KillLiving(kTaskPalette);
  ClearWords();
  // Follows ClearWords, which zeroes this word too. Pressing start during the ranking, state 14,
  // thus gives state 10 with its set-up still to run.
  Set(kWrFrontState, 10);
  set_w(C().d0, 0);
}

void cedar_game_start_reset() {
  wr8(W(kWrTwoPlayers), 0);
  // The request has to go back to -1, or the next title screen would start another game at once.
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
}

// Takes the demo's number in d0; the mask keeps it within the first four table entries.
void cedar_demo_stage_load() {
  cedar_stage_load(int32_t(cedar_demo_stage_table[C().d0 & 3]));
  cedar_walk_stage_load();
}

// Spread over two frames by the sub-step: the restart hook and menu block first, the assets in the
// next.
void cedar_boot_step() {
  if (Get(kWrFrontSub) == 0) {
    OnGameRestart();
    SetMenuBlock(0, -1);
    Set(kWrFrontSub, 2);
    return;
  }
  cedar_load_wait_word = 0;
  cedar_assets_load_a();
  Set(kWrFrontState, 2);
  Set(kWrFrontSub, 0);
}

void cedar_title_scene_setup() {
  Set(kWrLayerControl, 2880);
  TitleStage();
  for (uint32_t at : {kWrScroll1Pos, kWrScroll2Pos, kWrScroll3Pos}) Position(at, 0);
  for (uint32_t at : {kWrScroll1PosY, kWrScroll2PosY, kWrScroll3PosY}) Position(at, 256);
  cedar_stage_begin();
  // Advances without touching the sub-step, which must already be 0 for the wait that follows to
  // set its timer.
  Set(kWrFrontState, State() + 2);
}

namespace {
// The layers are cleared once, on the first frame; the frames after that only count.
void Wait16(std::initializer_list<uint32_t> clears) {
  if (Get(kWrFrontSub) == 0) {
    Set(kWrFrontTimer, 16);
    Set(kWrFrontSub, 2);
    for (uint32_t c : clears) Clear(c);
    return;
  }
  if (Tick(kWrFrontTimer)) NextState();
}
}  // namespace

void cedar_attract_wait16() { Wait16({0, 1}); }
void cedar_attract_wait16_b() { Wait16({2, 3, 1}); }

void cedar_title_logo_load() {
  for (uint32_t k = 0; k < 96; ++k) {
    const uint32_t cell = cedar_title_logo_cells[k];
    // Each table entry packs two cell words, low half first. The 96 cells lie 4 bytes apart, from
    // 0x3800 to 0x397c in the plane.
    cedar_cell_put(cedar_image_addr(kCedarPlane3 + 0x3800 + 4 * k), uint16_t(cell), uint16_t(cell >> 16));
  }
  std::memcpy(cedar_image() + cedar_palette(3, 3), cedar_title_logo_colours.data(), 2 * cedar_title_logo_colours.size());
}

void cedar_title_screen() {
  const uint32_t sub = Get(kWrFrontSub);
  switch (sub) {
    case 0:
      // The step runs before the start check, so a press in this same frame already finds the
      // title not ready.
      cedar_title_ready = 0;
      TitleStage();
      // Layer 2 where the title scene puts it, so that its text rows
      // (the notice's 26-28) lie in the view whatever screen came before.
      Position(kWrScroll1PosY, 256);
      Position(kWrScroll2Pos, 0);
      Position(kWrScroll2PosY, 0);
      Position(kWrScroll3Pos, 0);
      Position(kWrScroll3PosY, uint16_t(-128));
      cedar_stage_begin();
      cedar_title_logo_load();
      cedar_clear_sprite_tables();
      cedar_clear_plane1();
      Set(kWrLayerControl, 4810);
      Set(kWrFrontTimer, 56);
      Set(kWrFrontSub, 2);
      return;
    case 12: {
      // The logo slides in.
      Set(kWrScroll3Y, Get(kWrScroll3Y) - 2);
      // The layer moves once more in the frame the timer ends, before the lines and timing are set
      // up.
      if (!Tick(kWrFrontTimer)) return;
      cedar_nop();
      cedar_bonus_info_draw();
      Set(kWrFrontTimer, kTitleTime);
      for (uint32_t line = 0; line < 3; ++line) {
        const char* text = cedar_notice_lines[line];
        for (uint32_t i = 0; text[i] != '\0'; ++i) {
          cedar_cell_put(cedar_image_addr(kCedarPlane1) + (12 + i) * 128 + (26 + line) * 4,
                         uint16_t(0x4800 + uint8_t(text[i])), 3);
        }
      }
      Set(kWrFrontSub, 14);
      Set(kWrPalEffect, 6);
      cedar_front_create(kTaskPalette, cedar_pal_task);
      Set(kWrPromptMessage, kPromptMessage);
      return;
    }
    case 14:
      cedar_skip_marker = 0;
      cedar_quit_hold_flag = 0;
      cedar_button_sequence_check();
      Set(kWrFrontTimer, Get(kWrFrontTimer) - 1);
      // The timer drops by one a frame and meets this value once, so just one prompt task is
      // created per title screen.
      if (Get(kWrFrontTimer) == kPromptAt) {
        cedar_front_create(kTaskPrompt, cedar_blink_message_task);
        cedar_title_ready = 1;
      }
      if (Get(kWrFrontTimer) == 0) {
        cedar_front_kill(kTaskPrompt);
        NextState();
      }
      return;
    default:
      // Sub-steps 2 to 10 do nothing but count on, giving five empty frames between the set-up and
      // the slide.
      Set(kWrFrontSub, sub + 2);
      return;
  }
}

void cedar_ranking_screen() {
  if (Get(kWrFrontSub) == 0) {
    Set(kWrLayerControl, 4810);
    Set(kWrFrontSub, 2);
    Set(kWrFrontTimer, 180);
    cedar_nop();
    cedar_ranking_draw();
    return;
  }
  if (!Tick(kWrFrontTimer)) return;
  NextState();
  // The palette task was created by the title screen and is left running through the wait and the
  // ranking until here.
  cedar_front_kill(kTaskPalette);
}

void cedar_demo_start() {
  Set(kWrDemoHold, 1);
  // Tells the first cedar_demo_frame to save the random bytes and frame counter before it changes
  // them.
  wr8(W(kWrDemoSave), 1);
  const uint32_t n = rd8(W(kWrDemoNumber)) & 3;
  wr32(W(kWrDemoInput), Addr(cedar_demo_input_table[n]));
  set_w(C().d0, n);
  cedar_demo_stage_load();
  wr8(W(kWrDemoPlayerByte), 0);
  Set(kWrFrontTimer, 1200);
  Set(kWrFrontSub, 2);
  cedar_blocks_init();
  cedar_blocks2_init();
  cedar_block2_alloc();
  // Here a zero word in d0 selects the branch that fills in the block at a5, the reverse of the
  // test after cedar_obj_alloc_a.
  if ((C().d0 & 0xffff) == 0) {
    wr8(C().a5, 1);
    wr8(C().a5 + 31, 0);
    wr8(C().a5 + 30, 0);
  }
  cedar_player_setup();
  cedar_stage_prepare();
  cedar_snd_req_stage_music();
}

void cedar_demo_frame() {
  if (rd8(W(kWrDemoSave)) != 0) {
    wr8(W(kWrDemoSave), 0);
    // Must come before the memset below, which would leave only zeros to save.
    std::memcpy(Mem(W(kWrSavedRandom)), Mem(W(kWrRandom)), 8);
    Set(kWrSavedFrames, Get(kWrFrameCounter));
    Set(kWrFrameCounter, 0);
    for (uint32_t i = 0; i < 3; ++i) wr8(W(kWrDemoRandom + i), 0);
  }
  // The demo plays with fixed random values.
  std::memset(Mem(W(kWrRandom)), 0, 8);
  // On stage 3 three of the eight random bytes move in fixed steps: 3, 2 and 7 in the first frame,
  // then 6, 4 and 14, wrapping at 256. Each replay sees the same sequence.
  if (rd8(cedar_player() + kPlStage) == 3) {
    static constexpr uint8_t kSteps[3] = {3, 2, 7};
    static constexpr uint32_t kChannels[3] = {0, 1, 7};
    for (uint32_t i = 0; i < 3; ++i) {
      wr8(W(kWrDemoRandom + i), rd8(W(kWrDemoRandom + i)) + kSteps[i]);
      wr8(W(kWrRandom + kChannels[i]), rd8(W(kWrDemoRandom + i)));
    }
  }
  // The demo ends on a lost life or when its timer runs out; the timer is not ticked once a life
  // is lost.
  if (rd8(cedar_game_record(kGrLifeLost)) == 0 && !Tick(kWrFrontTimer)) {
    cedar_fx2_run_all();
    cedar_status_effect_step();
    cedar_play_frame();
    return;
  }
  // Puts back what the first frame saved, so the demo's fixed values do not carry on after it ends
  // here.
  std::memcpy(Mem(W(kWrRandom)), Mem(W(kWrSavedRandom)), 8);
  Set(kWrFrameCounter, Get(kWrSavedFrames));
  NextState();
  cedar_snd_push_240();
  cedar_blocks2_init();
}

void cedar_attract_cycle_end() {
  if (cedar_program_mode == kModeAttractView) {
    cedar_scheduler_state = 1;
    cedar_program_mode = kModeViewEnd;
    return;
  }
  // Returns the state to 0, so the cycle begins again at StartUp.
  ClearWords();
}

// ---- Task calls ----------------------------------------------------------------------------------

void cedar_front_sleep(uint32_t frames) {
  const uint32_t d0 = C().d0;
  // Only the low byte carries the count, so it must be at most 255; 256 would arrive as 0.
  set_b(C().d0, frames);
  cedar_task_sleep();
  C().d0 = d0;
}

// Both registers are restored, so anything cedar_task_create leaves in d0 or a0 is not seen by the
// caller.
void cedar_front_create(int n, void (*entry)()) {
  const uint32_t d0 = C().d0, a0 = C().a0;
  set_w(C().d0, uint32_t(n));
  C().a0 = cedar_routine_addr(entry);
  cedar_task_create();
  C().d0 = d0;
  C().a0 = a0;
}

void cedar_front_kill(int n) {
  const uint32_t d0 = C().d0;
  set_w(C().d0, uint32_t(n));
  cedar_task_kill();
  C().d0 = d0;
}
