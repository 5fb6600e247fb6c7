// Stand-ins until HAZEL III (the play code: stage flow, ships, object walk,
// scoring and ranking, spawners) replaces them.
#include "titles/hazel/standins/hazel_three.h"

#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/front/front_end.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;

HazelSpawnLog hazel_spawn_log;

namespace {

HazelWorkImage& W() { return hazel_work; }

constexpr uint16_t kScriptPointer = 0xE084;
// Each player has three shot records of 32 bytes from here: 0xF100, 0xF120 and 0xF140 for the
// first.
constexpr uint16_t kShots[2] = {0xF100, 0xF180};
constexpr int32_t kDemoFrames = 900, kReadyFrames = 120;
constexpr uint8_t kExploding = 0xC0;
constexpr uint8_t kExplosionFrames = 36;
constexpr uint16_t kStartButton = 0x0800;

bool InGame() { return W().Read8(hazel_addr::kGameRunning) != 0; }
uint16_t RecordOf(int32_t player) { return player == 0 ? kPlayer1 : kPlayer2; }
uint8_t Field(uint16_t r, uint16_t f) { return W().Read8(uint16_t(r + f)); }
void SetField(uint16_t r, uint16_t f, uint8_t v) { W().Write8(uint16_t(r + f), v); }

// The controls of a frame (set bit active: 0 +x, 1 -x, 2 -y, 3 +y, 4
// fire): the ports in a game, a sway in the demo.
uint8_t Controls(int32_t player, int32_t frame) {
  if (InGame()) return hazel_read_port(1 + player);
  // The second player runs 40 frames ahead in the 160-frame sway: at frame 60 player 0 has phase
  // 60 and moves +x, while player 1 has phase 100 and moves -x.
  const int32_t phase = (frame + 40 * player) % 160;
  return uint8_t((phase < 80 ? 0x01 : 0x02) | (frame % 24 == 0 ? 0x10 : 0));
}

void Fire(int32_t player, uint16_t ship) {
  // Takes the first free record. With all three in flight the press does nothing and makes no
  // sound.
  for (int32_t k = 0; k < 3; ++k) {
    const uint16_t shot = uint16_t(kShots[player] + 32 * k);
    if (Field(shot, kActive) != 0) continue;
    SetField(shot, hazel_obj::kCode, uint8_t(Field(ship, kShotLevel) + 22));
    SetField(shot, hazel_obj::kAttributes, hazel_art::kColourShot);
    SetField(shot, hazel_obj::kX, Field(ship, hazel_obj::kX));
    // PlayerStep has limited the ship's y to 224, so the sum is at most 236 and fits the byte.
    SetField(shot, hazel_obj::kY, uint8_t(Field(ship, hazel_obj::kY) + 12));
    SetField(shot, kActive, kInPlay);
    hazel_reg_a = 14;
    hazel_sound_queue_put();
    return;
  }
}

void MoveShots(int32_t player, uint16_t ship) {
  for (int32_t k = 0; k < 3; ++k) {
    const uint16_t shot = uint16_t(kShots[player] + 32 * k);
    if (Field(shot, kActive) == 0) continue;
    // The ship's shot level is also the speed, read anew each frame, so shots in flight follow a
    // change of level. The int sum passes 255 without wrapping before the limit is tested.
    const int32_t y = Field(shot, hazel_obj::kY) + Field(ship, kShotLevel);
    if (y >= 240) {
      // Clearing the whole record also clears kActive, which frees it for Fire.
      W().Fill(shot, 32, 0);
      continue;
    }
    SetField(shot, hazel_obj::kY, uint8_t(y));
  }
}

// One player's step: in play the ship moves and fires; exploding it runs
// its explosion; gone with a countdown it comes back when it runs out.
void PlayerStep(int32_t player, int32_t frame) {
  const uint16_t ship = RecordOf(player);
  const uint8_t state = Field(ship, kActive);
  if (state == kInPlay) {
    const uint8_t c = Controls(player, frame);
    W().Write8(uint16_t(0xE280 + player), c);
    // Held as int so that a step below 0 meets the lower limit: x = 1 moving left becomes -1 and
    // then 8, where a byte would wrap to 255 and end at 216.
    int32_t x = Field(ship, hazel_obj::kX), y = Field(ship, hazel_obj::kY);
    if ((c & 0x01) != 0) x += 2;
    if ((c & 0x02) != 0) x -= 2;
    if ((c & 0x08) != 0) y += 1;
    if ((c & 0x04) != 0) y -= 1;
    SetField(ship, hazel_obj::kX, uint8_t(x < 8 ? 8 : x > 216 ? 216 : x));
    SetField(ship, hazel_obj::kY, uint8_t(y < 8 ? 8 : y > 224 ? 224 : y));
    if ((c & 0x10) != 0) Fire(player, ship);
    if (Field(ship, kTimer) != 0) SetField(ship, kTimer, uint8_t(Field(ship, kTimer) - 1));
  } else if (state == kExploding) {
    const uint8_t left = Field(ship, hazel_obj::kItem);
    // Each picture lasts three frames: 36 frames left gives offset 0 and 1 left gives 35 / 3 = 11,
    // so twelve consecutive codes are used.
    SetField(ship, hazel_obj::kCode, uint8_t(hazel_art::kExplosionFirst + (kExplosionFrames - left) / 3));
    if (left <= 1) {
      // With kActive at 0 the next call goes to the countdown branch, so the ship returns only if
      // kLossCountdown has been set.
      SetField(ship, kActive, 0);
      SetField(ship, hazel_obj::kX, 0);
      SetField(ship, hazel_obj::kY, 255);
    } else {
      SetField(ship, hazel_obj::kItem, uint8_t(left - 1));
    }
  } else if (Field(ship, kLossCountdown) != 0) {
    SetField(ship, kLossCountdown, uint8_t(Field(ship, kLossCountdown) - 1));
    // Tested right after the decrement, so re-entry is called once, on the step from 1 to 0; a
    // countdown already at 0 leaves the ship gone.
    if (Field(ship, kLossCountdown) == 0) {
      if (player == 0) hazel_player_reenter_p1();
      else hazel_player_reenter_p2();
    }
  }
  // Runs in each state, so shots already fired fly on after their ship is lost.
  MoveShots(player, ship);
}

void Scroll() {
  W().Write16(hazel_addr::kScrollPosition, uint16_t(W().Read16(hazel_addr::kScrollPosition) + 1));
  // The phase cycles through 0-7, and its odd values advance the half-rate counter on every second
  // call.
  const uint8_t phase = uint8_t((W().Read8(0xE003) + 1) & 7);
  W().Write8(0xE003, phase);
  if ((phase & 1) != 0) W().Write16(hazel_addr::kHalfRateCounter, uint16_t(W().Read16(hazel_addr::kHalfRateCounter) + 1));
}

uint32_t DigitsValue(uint16_t at) {
  uint32_t v = 0;
  // Reads eight digits, the highest first. The remainder keeps a byte above 9 from spilling into
  // the next place, and the largest result, 99999999, fits 32 bits.
  for (int32_t i = 0; i < 8; ++i) v = v * 10 + (W().Read8(uint16_t(at + i)) % 10);
  return v;
}

void AddScore(uint16_t score_last, void (*draw)()) {
  // HL arrives naming the award's last digit and must move to DE before the score's address
  // replaces it.
  hazel_reg_de = hazel_reg_hl;
  hazel_reg_hl = score_last;
  hazel_digits_add();
  draw();
}

}  // namespace

void hazel_stage_flow_task() {
  hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
  hazel_task_create(kLossSlot2, hazel_player_loss_p2, 0);
  hazel_sound_queue_reset();
  // The order matters: 36 takes music slot 0 as a short tune, and 37 then waits in slot 1 until it
  // ends.
  hazel_reg_a = 36;
  hazel_sound_queue_put();
  hazel_reg_a = 37;
  hazel_sound_queue_put();
  W().Fill(hazel_addr::kScrollPosition, 6, 0);
  W().Write8(0xE0A0, 205);
  W().Write8(0xE0A3, 201);
  uint16_t script = hazel_program::kDemoScript;
  if (InGame()) {
    script = hazel_program::kStageScripts[0];
    if (IsCheckpointResumePending() != 0) {
      RestoreCheckpointState();
      // The counter is read after the restore. Values above 15 fold back into 7-15, so 16 gives
      // script 7, 24 gives 15 and 25 gives 7.
      uint32_t n = DigitsValue(hazel_addr::kStageCounter);
      while (n > 15) n -= 9;
      script = hazel_program::kStageScripts[n];
    }
  }
  W().Write16(kScriptPointer, script);
  // The stage's start: the layers on, its task in slot 1.
  W().Write8(hazel_addr::kLatch4Shadow, uint8_t(W().Read8(hazel_addr::kLatch4Shadow) | 0x30));
  // The script's first word selects the stage's routine; if the lookup gives null, no stage task
  // is created.
  if (HazelTaskEntry task = hazel_routine_entry(0, W().Read16(script))) hazel_task_create(kTitleSlot, task, 0);
  hazel_front.control_input = 1;
  for (int32_t frame = 0;; ++frame) {
    Scroll();
    for (int32_t p = 0; p < 2; ++p) PlayerStep(p, frame);
    if (InGame() && frame == kReadyFrames) hazel_text_box_clear(hazel_program::kStartBox);
    if (!InGame()) {
      const bool start = ((hazel_input.players[0].plain_pressed | hazel_input.players[1].plain_pressed) & kStartButton) != 0;
      if (start) hazel_front.demo_end = 1;
      if (start || frame >= kDemoFrames) {
        // The game-over task goes into the slot where player 1's loss task was created, and this
        // task then ends, leaving slot 0's work to what follows.
        hazel_task_create(kLossSlot1, hazel_game_over_task, 0);
        hazel_task_end();
      }
    }
    hazel_task_wait(1);
  }
}

void hazel_ranking_task() {
  hazel_vibration_stop();
  hazel_sound_queue_reset();
  hazel_music_fade_out();
  hazel_music_clear();
  hazel_task_kill(kLossSlot1);
  hazel_task_kill(kLossSlot2);
  hazel_sound_queue_reset();
  hazel_task_wait(6);
  hazel_front.demo_end = 0;
  if (InGame()) {
    hazel_music_stop();
    SetGameEndedFlag();
    OnGameRestart();
    hazel_records_from_game(hazel_live_options);
    hazel_task_create(kTitleSlot, hazel_title_task, 0);
    // What follows is for the demo alone and relies on this call not returning; otherwise the
    // title task just created would be killed with the others.
    hazel_task_end();
  }
  hazel_task_kill_others();
  hazel_task_change(hazel_logo_task, 0);
}

// The addition works from the last digit, which is byte 7 of the eight-digit score.
void hazel_add_score_p1() { AddScore(hazel_addr::kScore1 + 7, hazel_draw_p1_score); }
void hazel_add_score_p2() { AddScore(hazel_addr::kScore2 + 7, hazel_draw_p2_score); }

void hazel_ship_explode(int32_t player) {
  const uint16_t ship = RecordOf(player & 1);
  // A ship already exploding or gone ignores the hit, so the 36-frame countdown that PlayerStep
  // runs is not started again.
  if (Field(ship, kActive) != kInPlay) return;
  SetField(ship, kActive, kExploding);
  SetField(ship, hazel_obj::kItem, kExplosionFrames);
  SetField(ship, hazel_obj::kAttributes, hazel_art::kColourExplosion);
  hazel_reg_a = 4;
  hazel_sound_queue_put();
}

void hazel_spawn(HazelSpawn what) {
  // The count runs on while the index wraps: the 300th call finds count at 299 and overwrites
  // entry 43.
  hazel_spawn_log.calls[hazel_spawn_log.count % 256] = what;
  ++hazel_spawn_log.count;
  // A wave's enemy counts in its kind's counter until it is destroyed.
  const int32_t kind = int32_t(what) - int32_t(HazelSpawn::kWaveKind1);
  // kFormation gives -1 and the calls after the wave kinds give 3 or more, so neither touches a
  // counter. kWaveKind2 gives 1, the counter two bytes after the first.
  if (kind >= 0 && kind < 3) {
    const uint16_t counter = uint16_t(kWaveCounters + 2 * kind);
    W().Write8(counter, uint8_t(W().Read8(counter) + 1));
  }
}

void hazel_spawn_formation() { hazel_spawn(HazelSpawn::kFormation); }

void hazel_row_standin_three() {}
