// ILEX's game mode: the tree of step bytes from the press of start to the
// return to the attract. Mode step 0 starts the game, 1 plays (a stage's
// entry, run, clear and the player's death), 2 checks the ranking, 3 runs
// the name entry and 4 the continue screen. Each leaf does one frame's work
// and advances its own step byte; called past its last step it does
// nothing.
#include <initializer_list>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/flow/stage_checks.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/sprite_list.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/inputs.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/text/ranking.h"

using namespace ilexmap;
using ilexcam::kXMax, ilexcam::kYMax, ilexcam::kMapPos;
using namespace ilexscene;

namespace {

// Steers a frame of the game down nested step bytes: ilex_game_mode branches on kModeStep, Play on
// kSubStep, and the leaves on kSub2Step and kSub3Step. A step that hands on has to leave the bytes
// below its own at zero, because the next leaf starts from whatever they hold. A stage runs
// through Entry, Run and ilex_stage_clear, and Advance returns it to Entry with kStage moved on.
// During the clear two machines share the frame, ilex_clear_walk on kSub2Step and
// ilex_clear_exit_actor on kSub3Step, and kGateFrame is the cue between them.
constexpr uint32_t kCameraHandle = 0x0640;
constexpr uint8_t kLastStage = 6;
constexpr uint32_t kPlayer = ilexplayer::kHandle, kPlayerRecord = ilexplayer::kRecord;
// A handle points 16 bytes past the start of its record, so record offsets are counted from the
// handle minus 16.
constexpr uint32_t kKeyRecord = kKeyHandle - 16;

void Next(uint32_t step) { ilex_wr8(step, ilex_rd8(step) + 1u); }
// A timer loaded with 120 returns 0 on the 120th call. One that is already 0 wraps to 65535, so it
// has to be loaded before the first call.
uint16_t CountDown(uint32_t timer) {
  const uint16_t left = uint16_t(ilex_rd16(timer) - 1u);
  ilex_wr16(timer, left);
  return left;
}
bool Waiting() { return ilex_rd8(kServiceBusy) != 0; }
void ClearSteps() {
  ilex_wr8(kSubStep, 0);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

// Until the services are free it only queues 0x0E00 and zeroes play_flag and resume_phase, call
// after call. The zero phase lets the first Entry make its resume check.
void GameStart() {
  ilex_port.play_flag = 0;
  if (!Waiting()) {
    ilex_fill(0x0530, 0x100, 0);
    ilex_wr8(kServiceBusy, 1);
    PushServiceRequest(0x0404);
    PushServiceRequest(0x0000);
    ilex_new_game_reset();
    ilex_wr8(kModeStep, 1);
  }
  PushServiceRequest(0x0E00);
  ilex_port.resume_phase = 0;
}

// ---- The stage's entry ----------------------------------------------------------------------

void EndEntry() {
  // 0x0883 and 0x0884 below are the same two bytes, 3 and 4, of the record at handle 0x0890, so
  // both scene actors are left with them at zero.
  ilex_wr8(kSceneRecord + 3, 0);
  ilex_wr8(kSceneRecord + 4, 0);
  ilex_wr8(0x0883, 0);
  ilex_wr8(0x0884, 0);
  Next(kSubStep);
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
}

void Opening() {
  switch (ilex_rd8(kSub2Step)) {
    case 0:
      PushSoundCodeSpaced(54);
      PushServiceRequest(0x011A);
      PushServiceRequest(0x0E00);
      ilex_hide_all_sprites();
      for (uint32_t a : {0x0503u, 0x0504u, 0x0505u, 0x0533u, 0x0534u, kSceneRecord + 3, kSceneRecord + 4,
                         kSceneRecord + 5, 0x0883u, 0x0884u})
        ilex_wr8(a, 0);
      ilex_wr8(kSub2Step, 1);
      break;
    case 1:
      ilex_opening_frame();
      if (ilex_rd8(kStageEntry) != 0) EndEntry();
      break;
    default: break;
  }
}

void ReadyWithScene() {
  switch (ilex_rd8(kSub2Step)) {
    case 0: ilex_ready_music(); break;
    case 1: ilex_ready_clear(); break;
    case 2: ilex_ready_blink_end(); break;
    case 3:
      // ilex_opening_lady writes the 2 when her walk is done. The scene runs after this test, so
      // the change is seen one frame later.
      if (ilex_rd8(kStageEntry) == 2) {
        ilex_wr8(kScrollRegs, 1);
        ilex_wr8(kScrollRegs + 1, 0);
        ilex_wr16(kMapPos, 0x415F);
        PushServiceRequest(0x0600);
        EndEntry();
      } else {
        ilex_opening_after_map_frame();
      }
      break;
    default: break;
  }
}

}  // namespace

void ilex_stage_entry() {
  // A zero kStageEntry forces the opening whatever the stage. Otherwise each stage has a two-byte
  // word in the table, so stage 3 reads 6 bytes in.
  const uint16_t entry =
      ilex_rd8(kStageEntry) == 0 ? kEntryOpening : ilex_rd16(ilexrom::kStageEntries + 2u * ilex_rd8(kStage));
  switch (entry) {
    case kEntryOpening: Opening(); break;
    case kEntryReady:
      switch (ilex_rd8(kSub2Step)) {
        case 0: ilex_ready_music(); break;
        case 1: ilex_ready_clear(); break;
        case 2: ilex_ready_blink_map(); break;
        default: break;
      }
      break;
    case kEntryReadyScene: ReadyWithScene(); break;
    default: break;
  }
}

namespace {

void StageSetUp() {
  IlexPort& p = ilex_port;
  p.play_flag = 0;
  switch (ilex_rd8(kSub3Step)) {
    case 0:
      PushServiceRequest(0x0404);
      ilex_stage_setup();
      ilex_screen_black();
      ilex_wr8(kSub3Step, 1);
      break;
    case 1: {
      const int32_t done = ilex_camera_step();
      ilex_screen_black();
      if (done == 0) break;
      ilex_map_event(kCameraHandle, 0);
      ilex_wr8(kSub3Step, 2);
      break;
    }
    case 2:
      ilex_stage_restart_setup();
      ilex_hide_all_sprites();
      p.music_lock = 0;
      p.blank_frames = 18;
      p.loop_sound = 0;
      p.play_flag = 1;
      ilex_wr8(kSub2Step, 1);
      ilex_wr8(kSub3Step, 0);
      break;
    default: break;
  }
}

void Entry() {
  IlexPort& p = ilex_port;
  // This branch uses up one call, which only looks for a checkpoint. After a restore kStageEntry
  // becomes 1, so ilex_stage_entry takes the stage's own entry and not the opening.
  // ClearCheckpointResume is left to Run.
  if (p.resume_phase == 0 && ilex_rd8(kStageEntry) == 0) {
    if (IsCheckpointResumePending()) {
      RestoreCheckpointState();
      ilex_wr8(kStageEntry, 1);
    }
    p.resume_phase = 1;
    return;
  }
  p.play_flag = 0;
  ilex_stage_entry();
}

void Run() {
  IlexPort& p = ilex_port;
  // Play leaves 4 here during a clear, which makes the next stage's Entry pass over its resume
  // check. Back at 0, the check can be made again.
  if (p.resume_phase == 4) p.resume_phase = 0;
  if (IsCheckpointResumePending()) {
    RestoreCheckpointState();
    ilex_decode_switches_a();
    ilex_decode_switches_b();
    PushServiceRequest(0x0C00);
    ClearCheckpointResume();
  }
  if (ilex_rd8(kSub2Step) == 0) {
    StageSetUp();
    return;
  }
  ilex_stage_frame();
}

void PlayerDead() {
  ilex_port.play_flag = 0;
  ilex_port.loop_sound = 0;
  switch (ilex_rd8(kSub2Step)) {
    case 0:
      // kSub3Step marks the timer as loaded; without it the timer would be put back to 120 on each
      // frame that ilex_death_count runs.
      if (ilex_rd8(kSub3Step) == 0) {
        ilex_wr16(kSub2Timer, 120);
        ilex_wr8(kSub3Step, 1);
      }
      ilex_death_count();
      break;
    case 1:
      if (CountDown(kSubTimer) == 0) ilex_wr8(kSub2Step, 2);
      break;
    case 2: ilex_next_turn(); break;
    default: break;
  }
}

// ---- The clear ------------------------------------------------------------------------------

void ClearSprites(std::initializer_list<uint32_t> handles, bool blocks) {
  uint32_t ptr = 0;
  BeginSpriteList(&ptr);
  if (blocks) AddBlockSprites(&ptr);
  for (uint32_t h : handles) AddObjectSprites(h, &ptr);
  HideUnusedSprites(ptr);
}

// The last guardian is faced only with weapon 3: otherwise stage 4 again.
void WeaponCheck() {
  if (ilex_rd8(kSub2Step) == 0) {
    PushServiceRequest(0x0E00);
    ilex_hide_all_sprites();
    PushServiceRequest(0x0232);
    // A row is 32 cells, so 0x2219 sits right under 0x21F9 and the four codes make a square of 2
    // by 2. The attribute of a cell lies 0x400 above it.
    const uint32_t cells[4] = {0x21F9, 0x21FA, 0x2219, 0x221A};
    for (uint32_t i = 0; i < 4; ++i) {
      ilex_wr8(cells[i], ilex_rd8(ilexrom::kWeaponCheckCodes + i));
      ilex_wr8(cells[i] + 0x400, 6);
    }
    ilex_wr16(kSubTimer, 240);
    ilex_wr8(kSub2Step, 1);
    return;
  }
  if (CountDown(kSubTimer) != 0) return;
  PostScreenRequest11();
  ilex_wr8(kStage, 4);
  ClearSteps();
}

// kEndingStep picks the phase: 1 is the closing scene, 2 the texts, and 0 the stretch before them
// that sets the ending up.
void LastStageCleared() {
  const uint8_t ending = ilex_rd8(kEndingStep);
  if (ending == 1) {
    ilex_closing_frame();
    return;
  }
  if (ending == 2) {
    switch (ilex_rd8(kSub2Step)) {
      case 0: ilex_ending_text1(); break;
      case 1: ilex_ending_text2(); break;
      case 2: ilex_ending_text3(); break;
      case 3: ilex_ending_text4(); break;
      default: break;
    }
    return;
  }
  // ReadyWithScene ends with kStageEntry at 2, so a last stage entered through its scene passes
  // this test and gets the ending; a 1 goes back to stage 0.
  if (ilex_rd8(kStageEntry) == 1) {
    PostScreenRequest11();
    ilex_wr8(kStage, 0);
    ClearSteps();
    return;
  }
  ClearSprites({kSceneHandle, kPlayer}, false);
  if (ilex_rd8(kSub2Step) == 0) {
    PushServiceRequest(0x0E00);
    // Byte 2 keeps its value. The zeros take the scene actor out of the picture until ilex_actor_z
    // makes her active and visible again.
    for (uint32_t i = 0; i < 5; ++i)
      if (i != 2) ilex_wr8(kSceneRecord + i, 0);
    ilex_wr16(kSubTimer, 300);
    PushServiceRequest(0x022C);
    ilex_wr8(kSub2Step, 1);
    return;
  }
  if (CountDown(kSubTimer) != 0) return;
  PostScreenRequest11();
  IlexSettingsBlock* b = ilex_settings_block();
  // Has to come before game_completed is set: best_stage restarts from 0 on the first completion
  // only. From then on Advance raises it only while kEndingStep is 1.
  if (b->game_completed == 0) b->best_stage = 0;
  b->game_completed = 1;
  ilex_wr8(kEndingStep, 1);
  ilex_wr8(kStageEntry, 1);
  ilex_wr8(kStage, 0);
  // The clear goes on into the ending: with the step bytes all cleared the
  // next frame would have been stage 0's entry, and the ending never seen.
  ilex_wr8(kSub2Step, 0);
  // ilex_ending_hero sets itself up on a zero kSub2Step and ilex_actor_z on a zero kSub3Step,
  // while kSubStep stays at 2 to keep coming here.
  ilex_wr8(kSub3Step, 0);
}

}  // namespace

void ilex_stage_clear() {
  ilex_port.play_flag = 0;
  const uint8_t stage = ilex_rd8(kStage);
  // kStage is already 0 once the ending has begun, so the stage number alone would not lead there;
  // kEndingStep has to be tested too.
  if (stage >= kLastStage || ilex_rd8(kEndingStep) != 0) {
    LastStageCleared();
    return;
  }
  if (stage == 5 && ilex_rd8(kWeaponNow) != 3) {
    WeaponCheck();
    return;
  }
  SelectRomBank(4);
  CheckPlayerFall();
  // Runs before the walk, so a gate started by the walk is first drawn on the next frame.
  ilex_clear_exit_actor();
  ilex_clear_walk(kPlayer);
  ilex_camera_step();
  SelectRomBank(4);
  BlockPoolFrame();
  ClearSprites({kPlayer, kKeyHandle}, true);
  // A death during the clear turns kSubStep from 2 to 3, and PlayerDead starts at its first step.
  if (ilex_rd8(kPlayerDead) == 0) return;
  ilex_wr8(kSub2Step, 0);
  ilex_wr8(kSub3Step, 0);
  Next(kSubStep);
}

namespace {

void StandFacingRight() {
  ilex_wr8(kPlayerRecord + ilexplayer::kFacingSide, 1);
  ilex_player_stand_pose(kPlayer);
}

void WalkOn() {
  ilex_obj_add_x(kPlayer, ilexrom::kWalkSpeeds);
  ilex_anim_step(kPlayer);
}

// The stage advances: the next stage (after the last, the first), the
// rank raised, the furthest stage kept, the shell's checkpoint point.
void Advance() {
  const uint8_t stage = ilex_rd8(kStage) >= kLastStage ? 0 : uint8_t(ilex_rd8(kStage) + 1u);
  ilex_wr8(kStage, stage);
  ilex_raise_rank_base();
  ClearSteps();
  IlexSettingsBlock* b = ilex_settings_block();
  // With best_stage at 2 and the game not yet completed, clearing stage 2 stores 3, while clearing
  // stage 1 gives 2 and stores nothing.
  if (b->best_stage < stage && (b->game_completed == 0 || ilex_rd8(kEndingStep) == 1)) b->best_stage = stage;
  if (GetPlayStateWord() == 1) {
    ilex_port.quit_request = 1;
    SetGameEndedFlag();
  }
  PostScreenRequest11();
}

}  // namespace

void ilex_clear_walk(uint32_t handle) {
  const uint32_t timer = handle - 16 + ilexplayer::kTimer;
  switch (ilex_rd8(kSub2Step)) {
    case 0:
      PushServiceRequest(0x0227);
      ilex_wr8(0x0553, 0);
      ilex_wr8(0x0555, 0);
      ilex_wr8(kSub2Step, 1);
      StageClockTick();
      break;
    case 1: ilex_clear_walk_to_exit(handle); break;
    case 2: ilex_clear_reach_exit(handle); break;
    case 3:
      ilex_port.play_flag = 0;
      ilex_wr8(handle - 16 + ilexplayer::kMoveDir, 1);
      ilex_wr8(timer, 50);
      StandFacingRight();
      ilex_wr8(kSub2Step, 4);
      break;
    case 4:
      // Loaded with 50, the timer walks the player for 49 frames, and the 50th, which finds 1,
      // starts the gate.
      if (ilex_rd8(timer) - 1u == 0) {
        ilex_wr8(timer, 0);
        ilex_sound_59();
        // ilex_gate_animation idles until this is 1. The exit actor has to be at its step 3 by
        // now, since its step 2 zeroes the byte.
        ilex_wr8(kGateFrame, 1);
        ilex_wr16(handle - 16 + ilexplayer::kAnimPtr, ilexrom::kClearWalkScript);
        ilex_wr16(handle - 16 + ilexplayer::kAnimFrame, ilexrom::kClearWalkScript);
        ilex_wr8(timer, 60);
        ilex_wr8(kSub2Step, 5);
      } else {
        ilex_wr8(timer, ilex_rd8(timer) - 1u);
        WalkOn();
      }
      break;
    case 5:
      ilex_wr8(timer, ilex_rd8(timer) - 1u);
      if (ilex_rd8(timer) != 0) break;
      ilex_wr8(ilexplayer::kArmourLost, 0);
      StandFacingRight();
      ilex_wr8(timer, 70);
      ilex_wr8(kSub2Step, 6);
      break;
    case 6:
      ilex_wr8(timer, ilex_rd8(timer) - 1u);
      if (ilex_rd8(timer) == 0) {
        Advance();
        return;
      }
      WalkOn();
      break;
    default: break;
  }
}

void ilex_clear_exit_actor() {
  const uint32_t h = kKeyHandle, r = kKeyRecord;
  switch (ilex_rd8(kSub3Step)) {
    case 0:
      ilex_wr8(r + 3, 0);
      ilex_wr8(r + 4, 0);
      ilex_wr8(r + 0, 1);
      ilex_wr8(r + 1, 0);
      ilex_wr8(kSub3Step, 1);
      break;
    case 1:
      if (ilex_rd8(r + 37) != 0) {
        ilex_wr8(r + 0, 0);
        ilex_wr8(r + 1, 0);
        ilex_wr8(kSub3Step, 2);
        break;
      }
      switch (ilex_rd8(r + 3)) {
        case 0: ilex_exit_key_appear(h); break;
        case 1: {
          const uint8_t hold = ilex_rd8(r + 38);
          // The old value is compared: a hold of 1 starts the fall, and a hold of 0 wraps to 255
          // and lasts 256 frames.
          ilex_wr8(r + 38, hold - 1u);
          if (hold == 1)
            ilex_anim_set_next_state(h, ilexrom::kExitKeyFall);
          else
            ilex_exit_key_frame(h);
          break;
        }
        case 2: {
          ilex_obj_add_y(h, ilexrom::kExitKeyVelocity);
          ilex_anim_step(h);
          int32_t depth = 0;
          if (ilex_probe_floor(h, &depth) != 0) {
            const uint16_t y = uint16_t(ilex_rd16(r + 9) + depth);
            ilex_wr16(r + 9, y);
            ilex_wr16(r + 32, uint16_t(y + 8));
            Next(r + 3);
            ilex_obj_test_visible(h);
          } else {
            ilex_exit_key_frame(h);
          }
          break;
        }
        case 3: ilex_exit_key_frame(h); break;
        default: break;
      }
      break;
    case 2:
      ilex_wr16(kGateCell, ilex_rd16(ilexrom::kGateCells + 2u * ilex_rd8(kStage)));
      // With kGateFrame at 0, step 3 draws nothing until the walk starts the gate, and kGateCount
      // at 0 lets its first frame be drawn without delay.
      for (uint32_t a : {0x1595u, 0x1596u, kGateFrame, kGateCount}) ilex_wr8(a, 0);
      ilex_wr8(kSub3Step, 3);
      break;
    case 3: ilex_gate_animation(); break;
    case 4: {
      const uint8_t wait = ilex_rd8(kSub2Timer);
      ilex_wr8(kSub2Timer, wait - 1u);
      if (wait != 1) break;
      ilex_wr8(0x00E3, 5);
      ilex_clear_text(ilex_rd8(kStage) <= 3 ? 0x2292 : 0x21B2);
      break;
    }
    default: break;
  }
}

void ilex_gate_animation() {
  const uint8_t f = ilex_rd8(kGateFrame);
  if (f == 0) return;
  const uint8_t count = ilex_rd8(kGateCount);
  // A count of 50 is taken down to 1 over 49 calls, and the 50th draws the next frame.
  if (count >= 2) {
    ilex_wr8(kGateCount, count - 1u);
    return;
  }
  ilex_wr8(kGateCount, 0);
  const uint32_t e = ilex_rd16(ilexrom::kGateFrames + 2u * f);
  const uint8_t v = ilex_rd8(kStage) == 0 ? ilex_rd8(ilexrom::kGateAttributes + f) : ilex_rd8(e);
  // The picture is 4 cells wide and 3 high. A kGateCell of 0x2150 starts it at 0x214C, with the
  // rows below at 0x216C and 0x218C.
  const uint32_t a = uint32_t(ilex_rd16(kGateCell) - 4u);
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t c = 0; c < 4; ++c) {
      const uint32_t cell = (a + 32 * row + c) & 0xFFFF;
      ilex_wr8(cell, ilex_rd8(e + 1 + 4 * row + c));
      ilex_wr8(cell + 0x400, v);
    }
  ilex_wr8(kGateFrame, f + 1u);
  ilex_wr8(kGateCount, 50);
  // Frames 1 and 2 are drawn; after 2 the gate goes idle and the exit actor moves on with a wait
  // of 40.
  if (f + 1u < 3) return;
  ilex_wr8(kGateFrame, 0);
  Next(kSub3Step);
  ilex_wr8(kSub2Timer, 40);
}

namespace {

void Play() {
  switch (ilex_rd8(kSubStep)) {
    case 0: Entry(); break;
    case 1: Run(); break;
    case 2:
      ilex_port.resume_phase = 4;
      ilex_stage_clear();
      break;
    case 3: PlayerDead(); break;
    default: break;
  }
}

}  // namespace

void ilex_continue_screen() {
  SetMenuBlock(-1, 1);
  switch (ilex_rd8(kSubStep)) {
    case 0:
      switch (ilex_rd8(kSub2Step)) {
        case 0:
          RecordPlayerScore(ilex_rd8(kPlayerNo));
          ilex_hide_all_sprites();
          ilex_sound_game_over();
          PushServiceRequest(0x011A);
          ilex_wr8(kServiceBusy, 1);
          Next(kSub2Step);
          break;
        case 1:
        case 3:
          if (!Waiting()) Next(kSub2Step);
          break;
        case 2:
          ilex_wr8(kServiceBusy, 1);
          PushServiceRequest(0x0E00);
          Next(kSub2Step);
          break;
        case 4:
          PushServiceRequest(0x0225);
          ilex_wr8(kSubTimer + 1, 10);
          ilex_wr8(kSub2Step, 0);
          ilex_wr8(kSubStep, 1);
          break;
        default: break;
      }
      break;
    case 1:
      ilex_continue_check();
      // The check can move kSubStep on, so it is read again and the countdown is left out on the
      // frame the screen changes.
      if (ilex_rd8(kSubStep) == 1) ilex_continue_countdown();
      break;
    case 2:
      switch (ilex_rd8(kSub2Step)) {
        case 0:
          PushServiceRequest(0x011A);
          ilex_wr8(kServiceBusy, 1);
          Next(kSub2Step);
          break;
        case 1:
          if (!Waiting()) Next(kSub2Step);
          break;
        case 2: ilex_turn_end(); break;
        default: break;
      }
      break;
    default: break;
  }
}

void ilex_game_mode() {
  switch (ilex_rd8(kModeStep)) {
    case 0: GameStart(); break;
    case 1: Play(); break;
    case 2: CheckHighScoreRank(); break;
    case 3:
      ilex_read_input();
      ilex_name_entry_step();
      break;
    case 4: ilex_continue_screen(); break;
    default: break;
  }
}
