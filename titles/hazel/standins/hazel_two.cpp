// Stand-ins until HAZEL II (the front end and the game's tasks and the
// title hooks) replaces them.
#include "titles/hazel/standins/hazel_two.h"

#include <cstring>

#include "shell/netplay/wireless.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/adapters/record_area.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

// ---- The front end ------------------------------------------------------------------------------------

namespace {

HazelFrontState& F() { return hazel_front; }

constexpr int32_t kFrontSlot = 0, kScreenSlot = 1, kBlinkSlot = 12;
constexpr uint8_t kTriangle = 0x10;

// A sprite record.
void Put(uint16_t rec, uint8_t code, uint8_t colour, uint8_t x, uint8_t y) {
  hazel_work.Write8(uint16_t(rec + hazel_obj::kCode), code);
  hazel_work.Write8(uint16_t(rec + hazel_obj::kAttributes), colour);
  hazel_work.Write8(uint16_t(rec + hazel_obj::kX), x);
  hazel_work.Write8(uint16_t(rec + hazel_obj::kY), y);
  hazel_work.Write8(uint16_t(rec + hazel_obj::kState), 0x80);
}

constexpr uint16_t kShip[2] = {0xF000, 0xF080};
constexpr uint16_t kShots = 0xF100;
constexpr uint16_t kEnemies = 0xF400;
constexpr int kEnemyCount = 8;

void PlaceShips() {
  Put(kShip[0], hazel_art::kShipFirst, hazel_art::kColourShip1, 88, 48);
  Put(kShip[1], hazel_art::kShipFirst + 1, hazel_art::kColourShip2, 152, 48);
  // The eight enemies stand at x 32 to 200, 24 apart, with y cycling through 176, 192 and 208.
  // Their codes step by 8 per kind.
  for (int i = 0; i < kEnemyCount; ++i) {
    Put(uint16_t(kEnemies + 32 * i), uint8_t(hazel_art::kEnemyFirst + 8 * (i % hazel_art::kEnemyKinds)),
        hazel_art::kColourEnemy, uint8_t(32 + 24 * i), uint8_t(176 + 16 * (i % 3)));
  }
}

// The background and the far layer scroll; the ships follow ports 1 and 2
// (a shot for fire), the enemies drift down.
void StepScene() {
  hazel_work.Write16(hazel_addr::kScrollPosition, uint16_t(hazel_work.Read16(hazel_addr::kScrollPosition) + 1));
  const uint8_t phase = uint8_t((hazel_work.Read8(0xE003) + 1) & 7);
  hazel_work.Write8(0xE003, phase);
  if ((phase & 1) != 0) {
    hazel_work.Write16(hazel_addr::kHalfRateCounter, uint16_t(hazel_work.Read16(hazel_addr::kHalfRateCounter) + 1));
  }
  for (int p = 0; p < 2; ++p) {
    const uint8_t c = hazel_read_port(1 + p);
    const uint16_t ship = kShip[p];
    int x = hazel_work.Read8(uint16_t(ship + hazel_obj::kX)), y = hazel_work.Read8(uint16_t(ship + hazel_obj::kY));
    if ((c & 0x01) != 0) x += 2;
    if ((c & 0x02) != 0) x -= 2;
    if ((c & 0x08) != 0) y += 2;
    if ((c & 0x04) != 0) y -= 2;
    // The limits also keep x away from 0, the value that marks a free shot below.
    hazel_work.Write8(uint16_t(ship + hazel_obj::kX), uint8_t(x < 16 ? 16 : x > 232 ? 232 : x));
    hazel_work.Write8(uint16_t(ship + hazel_obj::kY), uint8_t(y < 16 ? 16 : y > 200 ? 200 : y));
    const uint16_t shot = uint16_t(kShots + 32 * p);
    // Each player has one shot, and x = 0 means it is free. Here x is the value before limiting,
    // but from a ship at 16 or more it is still at least 14.
    if ((c & 0x10) != 0 && hazel_work.Read8(uint16_t(shot + hazel_obj::kX)) == 0) {
      Put(shot, hazel_art::kShotFirst + 6, hazel_art::kColourShot, uint8_t(x), uint8_t(y + 12));
      hazel_reg_a = 14;
      hazel_sound_queue_put();
    }
    // Read after a possible Put, so a new shot already moves in the frame it is fired.
    const uint8_t sy = hazel_work.Read8(uint16_t(shot + hazel_obj::kY));
    if (hazel_work.Read8(uint16_t(shot + hazel_obj::kX)) != 0) {
      // Ending the shot above 236 keeps the next step at 242 or less, inside the byte.
      if (sy > 236) hazel_work.Write8(uint16_t(shot + hazel_obj::kX), 0);
      else hazel_work.Write8(uint16_t(shot + hazel_obj::kY), uint8_t(sy + 6));
    }
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    const uint16_t e = uint16_t(kEnemies + 32 * i);
    const uint8_t y = hazel_work.Read8(uint16_t(e + hazel_obj::kY));
    // Each enemy moves on every third frame, and adding i spreads the moves over the frames. Steps
    // of 1 from a start above 8 are sure to meet 8 exactly, where y jumps back to 232.
    if ((hazel_frame_count + i) % 3 == 0) hazel_work.Write8(uint16_t(e + hazel_obj::kY), uint8_t(y == 8 ? 232 : y - 1));
  }
}

void StartScene() {
  // The clearing must come before PlaceShips, which writes into the object records.
  hazel_text_layer_clear();
  hazel_objects_clear();
  PlaceShips();
  // Latch 4: the background (bit 5) and the far layer (bit 4).
  hazel_work.Write8(hazel_addr::kLatch4Shadow, 0x30);
}

}  // namespace

void hazel_reset_task() {
  // Clears 0x1FFF bytes, up to the end of the 64 KB space; byte 0xE000 lies below the range and
  // keeps its value.
  hazel_work.Fill(0xE001, 0x10000 - 0xE001, 0);
  hazel_work.Write8(hazel_addr::kResetCount, uint8_t(hazel_work.Read8(hazel_addr::kResetCount) + 1));
  F().sound_flag = 1;
  hazel_task_create(kFrontSlot, hazel_front_end_task, 0);
  hazel_task_end();
}

void hazel_front_end_task() {
  F().draw_enable = 0;
  // Stays 1 through the logo and the display change, and drops just before the title task is
  // created.
  F().front_busy = 1;
  F().at_title = 1;
  F().screen_dark = 1;
  hazel_task_wait(4);
  hazel_display_setup(320, 240);
  OnGameRestart();
  // Either flag skips the logo. skip_logo is cleared afterwards, so it counts for one pass, while
  // locked_mode is left as it is.
  if (F().skip_logo == 0 && F().locked_mode == 0) {
    // The logo over a fade from black and back.
    hazel_fade_start(hazel_fade_in_task, 16);
    for (int i = 0; i < 76; ++i) {
      hazel_prim_sprite(kHazelLogoQuads[0], 1);
      hazel_prim_sprite(kHazelLogoQuads[1], 1);
      // From i = 60 there are 16 passes left of the 76, matching the 16 given to the fade-out.
      if (i == 60) hazel_fade_start(hazel_fade_out_task, 16);
      hazel_task_wait(1);
    }
  }
  F().skip_logo = 0;
  F().draw_enable = 1;
  hazel_task_wait(4);
  // The logo is shown at 320 wide; display mode 2 narrows the screen to 256 only after it, while
  // the logo is no longer being drawn.
  if (hazel_live_options.display_mode == 2) hazel_display_setup(256, 240);
  hazel_task_wait(4);
  F().front_busy = 0;
  hazel_fade_start(hazel_fade_in_task, 32);
  hazel_task_create(kScreenSlot, hazel_title_task, 0);
  hazel_task_end();
}

void hazel_title_task() {
  DebugPrint("hazel: the title\n");
  hazel_vibration_stop();
  // hazel_play_task sets this byte to 128, so coming back to the title has to clear it.
  hazel_work.Write8(hazel_addr::kGameRunning, 0);
  wireless_start_mode = -1;
  // The loop below starts a game on mode 9, so the mode is reset here, before the first test.
  hazel_net_entry_mode(0);
  F().blink_counter = 0;
  F().at_title = 1;
  F().control_input = 1;
  StartScene();
  hazel_text_box_draw(hazel_program::kTitleBox);
  hazel_text_box_draw(hazel_program::kScoreBox);
  hazel_task_create(kBlinkSlot, hazel_text_blink_task, 0);
  for (;;) {
    StepScene();
    // Runs ahead of the mode test, so an entry completed in this frame starts the game without
    // another frame's wait.
    hazel_net_entry_step();
    if (F().net_entry_mode == 9) hazel_task_change(hazel_play_task, 0);
    // TRIANGLE asks the program's own reset: at the title, the quit.
    if ((hazel_input.players[0].plain_pressed & kTriangle) != 0) F().program_reset_request = 1;
    // The title goes on showing (no attract yet).
    if (F().blink_counter >= 18) F().blink_counter = 0;
    hazel_task_wait(1);
  }
}

void hazel_play_task() {
  DebugPrint("hazel: a game starts\n");
  // The blink task has a slot of its own and would go on running after the title task changed into
  // this one.
  hazel_task_kill(kBlinkSlot);
  F().at_title = 0;
  hazel_work.Write8(hazel_addr::kGameRunning, 128);
  StartScene();
  hazel_text_box_draw(hazel_program::kPlayBox);
  hazel_text_box_draw(hazel_program::kScoreBox);
  // Code 42 is a looping tune for music slot 1, so it comes back after a short tune has
  // interrupted it.
  hazel_reg_a = 42;
  hazel_sound_queue_put();
  // The loop has no exit of its own, so the task runs until something else ends it.
  for (;;) {
    StepScene();
    hazel_task_wait(1);
  }
}

void hazel_row_standin_two() {}

// An unlock the game reports (kept nowhere in this build).
void hazel_report_unlock(int32_t) {}
