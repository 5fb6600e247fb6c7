// ILEX's attract (game mode 1): the splash once after start-up, the title
// with one of four backgrounds, the ranking, a demonstration played from a
// recorded input stream, and the hand-over to the port's front end; a
// START on the title opens the start confirmation, one during the
// demonstration asks for a restart.
#include <initializer_list>

#include "portlayer/gfx_ext.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/port/hidden_sequence.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"

using namespace ilexmap;
using namespace ilexflow;

namespace {

// Runs the attract as a state machine on kModeStep, called once a frame. Step 0 plays the splash
// while splash_pending is set and otherwise resets, then come the title, the ranking and the
// demonstration, whose end writes 0 to begin again. Step 4 is entered from steps 1 to 3 when
// front_choice is set. Within a step, kSubStep and kStepTimer hold the progress, so both must be
// clean when a step begins. The fade box in ilex_attract is shared by the splash and the title.
constexpr uint8_t kResetStep = 0, kFrontEndStep = 4;
constexpr uint32_t kStartPresses = 0x08000800;
constexpr uint32_t kCameraHandle = 0x0640;
constexpr uint8_t kLastStage = 6;

void NextModeStep() {
  ilex_wr8(kModeStep, ilex_rd8(kModeStep) + 1u);
  // Clears everything from kStepTimer up to, but not including, kTestSwitch, so the next step
  // starts with no leftover timer. The length is a difference of addresses, so kTestSwitch must
  // stay the higher one.
  ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
}

void SetFade(uint8_t level) {
  GfxBoxRecord& box = ilex_attract.fade_box;
  box.r = box.g = box.b = level;
}

GfxOrderingTable& Table() { return ilex_current_frame().ot; }

bool StartPressed() {
  const IlexPort& p = ilex_port;
  // Keeps only bits that are down now and were up last frame, so a held button counts once.
  return (p.pad_word & ~p.pad_word_last & kStartPresses) != 0;
}

void SplashSprite() {
  GfxSpriteRecord& s = ilex_attract.splash_sprite;
  s = GfxSpriteRecord{};
  s.x = int16_t(0 + gfx_draw_env().offset_x);
  s.y = int16_t(8 + gfx_draw_env().offset_y);
  s.w = 256;
  s.h = 240;
  s.tpage = gpu_get_tpage(0, 0, 768, 0);
  s.clut_x = 768;
  s.clut_y = 496;
  s.r = s.g = s.b = 128;
  s.centre_x = 128;
  s.centre_y = 120;
  s.scale_x = s.scale_y = 4096;
}

// A fade's step: the levels by `by` until `until`, then `end` and the next
// splash step.
void Fade(int32_t by, int32_t until, uint8_t end, int32_t next) {
  IlexAttractPort& a = ilex_attract;
  const int32_t level = a.fade_box.r + by;
  // The level is compared as a signed 32-bit value before it is narrowed, so it cannot wrap. From
  // 255 by -4 until 5, the 63rd call reaches 3, ends the fade and stores 0.
  const bool done = by < 0 ? level < until : level >= until;
  if (!done) {
    SetFade(uint8_t(level));
    return;
  }
  SetFade(end);
  // Steps 3 and 6 count from zero only because the fade before them clears the count here.
  a.splash_count = 0;
  a.splash_step = next;
}

// One frame of the splash, by its step.
void SplashFrame() {
  IlexAttractPort& a = ilex_attract;
  switch (a.splash_step) {
    case 0:
      SetFade(255);
      SplashSprite();
      a.splash_step = 1;
      break;
    case 1:
      if (++a.splash_count >= 61) a.splash_step = 2;
      break;
    case 2: Fade(-4, 5, 0, 3); break;
    case 3:
      // START leaves by step 5, which darkens by 8 a frame and takes 31 frames, against 63 for
      // step 4.
      if (StartPressed()) a.splash_step = 5;
      else if (++a.splash_count >= 181) a.splash_step = 4;
      break;
    case 4: Fade(4, 250, 255, 6); break;
    case 5: Fade(8, 246, 255, 6); break;
    case 6:
      if (++a.splash_count >= 31) a.splash_step = 7;
      break;
    default:
      NextModeStep();
      a.splash_pending = 0;
      break;
  }
  // The box subtracts its level from the picture: at 0 it changes nothing
  // and at 255 it leaves black, which an opaque black box gives with far
  // less blending work.
  static const GfxBoxRecord kBlack = {0, 0, 0, 384, 256, 0, 0, 0, 0};
  const uint8_t now = a.fade_box.r;
  if (now == 255) {
    gfx_sort_box_fill(&kBlack, &Table(), 1);
    return;
  }
  gfx_sort_sprite(&a.splash_sprite, &Table(), 2);
  if (now != 0) gfx_sort_box_fill(&a.fade_box, &Table(), 1);
}

void ResetAndSplash() {
  IlexPort& p = ilex_port;
  SetMenuBlock(0, -1);
  SeStopAll();
  p.loop_sound = 0;
  p.menu_allowed = 1;
  p.front_flag = 0;
  if (ilex_attract.splash_pending != 0) {
    SplashFrame();
    return;
  }
  ilex_wr8(kScreenSide, 1);
  ilex_wr8(kInGame, 0);
  ilex_seed_random();
  // A restart that asked for a game at once passes the end screens by.
  if (p.front_state == kFrontStartGame) p.front_state = kFrontRunning;
  else OnGameRestart();
  NextModeStep();
  // The title draws this box during its set-up, so it must be at full level to hide the screen; a
  // finished splash leaves it at 255 too.
  SetFade(255);
  ilex_attract.splash_step = ilex_attract.splash_count = 0;
}

}  // namespace

void ilex_title_step() {
  switch (ilex_rd8(kSubStep)) {
    case 0:
      if (ilex_rd8(kServiceBusy) != 0) break;
      ilex_fill(kScore1, 4, 0);
      ilex_fill(kScore2, 4, 0);
      ilex_fill(kScrollRegs, 4, 0);
      PushServiceRequest(0x0404);
      PushServiceRequest(0x0000);
      ilex_hide_all_sprites();
      PushServiceRequest(0x0119);
      // Raised by hand so that sub-step 1 holds until the flag is cleared.
      ilex_wr8(kServiceBusy, 1);
      ilex_wr8(kSubStep, 1);
      break;
    case 1:
      if (ilex_rd8(kServiceBusy) != 0) break;
      // The low two bits of the frame count pick one of four 16-bit entries: a count ending in
      // binary 11 reads the word at offset 6.
      ilex_wr16(ilexcam::kMapPos, ilex_rd16(kTitleBackgrounds + 2u * (ilex_rd8(kFrameCount + 1) & 3)));
      PushServiceRequest(0x0600);
      ilex_wr8(kPaletteRequest, 1);
      ilex_hide_all_sprites();
      for (uint16_t r : {0x0207, 0x0205, 0x0208, 0x020A, 0x1000, 0x0402, 0x0500, 0x0A00, 0x0409}) PushServiceRequest(r);
      ilex_wr16(kStepTimer, kTitleFrames);
      ilex_wr8(kSubStep, 2);
      break;
    default: {
      ilex_hidden_sequence_check();
      const uint16_t left = uint16_t(ilex_rd16(kStepTimer) - 1u);
      ilex_wr16(kStepTimer, left);
      // Returning here skips the black box below, which is what lets the title be seen.
      if (left != 0) return;
      ilex_wr8(kSubStep, 0);
      ilex_wr8(kModeStep, ilex_rd8(kModeStep) + 1u);
      return;
    }
  }
  gfx_sort_box_fill(&ilex_attract.fade_box, &Table(), 1);
}

void ilex_demo_step() {
  // Written on every demonstration frame; ilex_attract_mode reads it afterwards and so turns START
  // into a restart. ResetAndSplash sets it to 1 again.
  ilex_port.menu_allowed = 0;
  switch (ilex_rd8(kSubStep)) {
    case 0:
      switch (ilex_rd8(kSub2Step)) {
        case 0: ilex_demo_start(); break;
        case 1:
          // The last stage skips the camera run. The others repeat this step, with the screen
          // black, until ilex_camera_step returns nonzero.
          if (ilex_rd8(kStage) != kLastStage) {
            const int32_t done = ilex_camera_step();
            ilex_screen_black();
            if (done == 0) break;
          }
          ilex_port.blank_frames = 6;
          ilex_map_event(kCameraHandle, 0);
          ilex_wr8(kSub2Step, 2);
          break;
        default:
          ilex_stage_restart_setup();
          ilex_hide_all_sprites();
          PushServiceRequest(0x1000);
          ilex_wr16(kStepTimer, kDemoFrames);
          ilex_wr8(kSubStep, 1);
          ilex_wr8(kSub2Step, 0);
          break;
      }
      break;
    case 1: {
      const uint8_t frame = ilex_rd8(kFrameCount + 1);
      // Sent every 32nd frame, with bit 5 choosing between the two: frame 32 sends 0x02AE and
      // frame 64 sends 0x022E.
      if ((frame & 31) == 0) PushServiceRequest((frame & 0x20) != 0 ? 0x02AE : 0x022E);
      ilex_stage_frame();
      const uint16_t left = uint16_t(ilex_rd16(kStepTimer) - 1u);
      ilex_wr16(kStepTimer, left);
      if (left == 0) ilex_wr8(kSubStep, ilex_rd8(kSubStep) + 1u);
      break;
    }
    default:
      ilex_wr8(kSubStep, 0);
      ilex_wr8(kSub2Step, 0);
      ilex_wr8(kSub3Step, 0);
      // Back to the reset step, which goes straight to its reset once splash_pending is 0.
      ilex_wr8(kModeStep, 0);
      break;
  }
}

void ilex_attract_mode() {
  IlexPort& p = ilex_port;
  const uint8_t step = ilex_rd8(kModeStep);
  switch (step) {
    case kResetStep: ResetAndSplash(); break;
    case 1: ilex_title_step(); break;
    case 2: ilex_attract_ranking(); break;
    case 3: ilex_demo_step(); break;
    case kFrontEndStep:
      p.menu_allowed = 0;
      ilex_front_end(0);
      break;
    default: break;
  }
  // Tests the step read before the switch, so a step that ended this frame still takes its input,
  // while the reset and the front end ignore it.
  if (step < 1 || step > 3) return;
  if (p.front_choice != -1) {
    ilex_front_end(1);
    ilex_wr8(kModeStep, kFrontEndStep);
    // The step jumps to 4 instead of rising by one, so NextModeStep's clearing is repeated here.
    ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
    QueueSoundCode(62);
    return;
  }
  if (!StartPressed()) return;
  if (p.menu_allowed != 0) PostScreenRequestByMenuCode(0);
  else p.quit_request = 1;
}
