// List A kinds 60, 61 and 62: the scene flow's banner sprites (sweeping
// bars, a late emblem, a column on a decoration, and two halves that slide
// in, the left one writing its text into layer 1), a short scenery sprite,
// and the continue sequence: four panels that come in while the continue
// countdown runs, wait for a button or the countdown's end, restore the
// palette and fly out. Kind 62 is the only kind that runs while play is held.
#include "shell/netplay/wireless.h"
#include "titles/alder/effects/effects.h"
#include "titles/alder/players/players.h"
#include "titles/alder/board/references.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/flow/scene_events.h"

using namespace kit;

// ---- Kind 60: banner sprites -------------------------------------------------------------------------

namespace {

constexpr uint32_t kBannerKind = 60;
constexpr uint32_t kCount = 0x20, kOffsetX = 0x2a;

void ShowBanner(uint32_t variant) {
  SetState(2);
  SetB(kObjVisible, B(kObjVisible) + 1);
  Script(alder_effect_script(kBannerKind, variant));
}

void Bar() {
  if (CountDownW(kCount)) return alder_obj_free_a();
  AddX(0x24000);
  Anim();
}

void Column() {
  if (CountDownW(kCount)) return alder_obj_free_a();
  const uint32_t decoration = Link(kObjLink);
  if (decoration == 0 || State(decoration) >= 4) return alder_obj_free_a();
  SetB(kObjVisible, B(decoration, kObjVisible) != 0 ? 1 : 0);
  Call(alder_obj_scroll_y);
  SetPx(Px(decoration) + SW(kOffsetX));
  Anim();
}

// The halves stay until the scene flow has passed its step 23.
void HalfWaits() {
  if (Sub() == 2) {
    if (CountDownW(kCount)) SetSub(4);
    return;
  }
  const uint32_t record = alder_link_resolve_or_scene(W(kObjLink));
  if (record != 0 && B(record, kObjSubState) > 23) return alder_obj_free_a();
  Anim();
}

void LeftHalf() {
  if (Sub() != 0) return HalfWaits();
  if (W(kObjXInt) > 240) {
    SetSub(2);
    SetW(kCount, 80);
    Call(alder_put_tile_lists3);
  }
  SetPx(Px() + 2);
  Anim();
}

void RightHalf() {
  if (Sub() != 0) return HalfWaits();
  if (W(kObjXInt) < 272) {
    SetSub(2);
    SetW(kCount, 80);
  }
  SetPx(Px() - 2);
  Anim();
}

}  // namespace

void alder_kind_a60() {
  const uint32_t sub_kind = B(kObjSubKind);
  if (State() >= 4) return alder_obj_free_a();
  if (State() == 0) {
    switch (sub_kind) {
      case 0:
        SetW(kCount, 60);
        if (Take(alder_obj_alloc_a)) {
          wr8(cpu.a4 + kObjActive, 1);
          wr8(cpu.a4 + kObjKind, kBannerKind);
          wr8(cpu.a4 + kObjSubKind, 2);
          wr8(cpu.a4 + kObjPriority, 2);
          wr16(cpu.a4 + kCount, 60);
          CopyPos(cpu.a4, cpu.a6);
        }
        SetB(kObjPriority, 0);
        return ShowBanner(0);
      case 2:
        return ShowBanner(1);
      case 4:
        // Hidden for the frames its creator gave.
        if (!CountDownW(kCount)) return;
        SetB(kObjPriority, 24);
        SetW(kCount, 50);
        return ShowBanner(2);
      case 6:
        SetW(kCount, 1299);
        return ShowBanner(3);
      case 8:
        return ShowBanner(4);
      default:
        return ShowBanner(5);
    }
  }
  switch (sub_kind) {
    case 0:
    case 2:
      return Bar();
    case 4:
      if (CountDownW(kCount)) return alder_obj_free_a();
      Call(alder_obj_scroll_xy);
      return Anim();
    case 6:
      return Column();
    case 8:
      return LeftHalf();
    default:
      return RightHalf();
  }
}

// ---- Kind 61: short scenery sprite --------------------------------------------------------------------

void alder_kind_a61() {
  constexpr uint32_t kFrames = 0x21;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 0);
      SetB(kFrames, 60);
      return Script(alder_effect_script(61, B(kObjSubKind)));
    case 2:
      Call(alder_obj_scroll_xy);
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 62: the continue sequence ---------------------------------------------------------------------

namespace {

constexpr uint32_t kContinueKind = 62;
constexpr uint32_t kCountdown = 0x8007, kContinueAllowed = 0x82cc, kFreezeRequest = 0x7aca, kLayerFlags = 0x8074,
                   kContinueSound = 0xa218, kInputP1 = 0x1e7, kInputP2 = 0x1e6;
constexpr uint32_t kPanelScript3B = 4;

bool Held() { return rd16(cpu.a5 + kGameState) == 4; }
uint32_t Countdown() { return rd8(cpu.a5 + kCountdown); }
uint32_t Loops() { return W(kRepeat); }

// The current panel goes on with `next` after `frames` frames.
void Wait(Routine next, uint32_t frames = 1) {
  alder_timer_next = next;
  cpu.d0 = frames;
  alder_timer_set();
}

void ForceFullBrightness() {
  for (uint32_t bank : {2u, 3u, 0u})
    for (uint32_t c = 0; c < 512; ++c) {
      const uint32_t at = alder_palette_bank(bank) + 2 * c;
      wr16(at, rd16(at) | 0xf000);
    }
}
bool Dim(uint32_t bank, uint32_t word) { return rd16(alder_palette_bank(bank) + 2 * word) < 0xf000; }

void PanelScript(uint32_t variant) { Script(alder_effect_script(kContinueKind, variant)); }
void Move(int32_t dx, int32_t dy) {
  SetPx(Px() + dx);
  SetPy(Py() + dy);
}

void TakePanel(uint32_t sub_kind) {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 1);
  wr8(cpu.a4 + kObjKind, kContinueKind);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  wr16(cpu.a4 + kTimer, 0);
}

// ---- The end of every panel: play resumes ----

void ResumeTick() {
  if (Loops() == 0) {
    alder_enemy_shot_stop = 0;
    return alder_obj_free_a();
  }
  if (Dim(2, 511) || Dim(3, 511) || Dim(0, 511)) ForceFullBrightness();
  Wait(ResumeTick);
}

void ResumeAfterPulse() {
  wr8(cpu.a5 + kEntryFlag, 0);
  alder_enemy_shot_stop = 1;
  SetW(kRepeat, uint32_t(-100));
  if (Dim(2, 511) || Dim(3, 511) || Dim(0, 511)) ForceFullBrightness();
  Wait(ResumeTick);
}

void Resume() {
  wr16(cpu.a5 + kLayerFlags, rd16(cpu.a5 + kLayerFlags) | 4);
  // One frame of the entry sweep as play resumes: what is on screen takes
  // the entry damage.
  wr8(cpu.a5 + kEntryFlag, 1);
  alder_game_frozen = 0;
  alder_lists_stop_flag = 0;
  Wait(ResumeAfterPulse);
}

// No player plays on: the panels fly out to the four corners.
void ExitStep();
void ExitTick() {
  if (Loops() == 0) return Resume();
  ExitStep();
}
void ExitStep() {
  static constexpr int8_t kExit[4][2] = {{-4, -4}, {4, -4}, {-4, 4}, {4, 4}};
  const uint32_t panel = B(kObjSubKind) < 4 ? B(kObjSubKind) : 3;
  Move(kExit[panel][0], kExit[panel][1]);
  Wait(ExitTick);
}
void Exit() {
  SetW(kRepeat, uint32_t(-60));
  ExitStep();
}

// A player plays on: a button (or 20 frames) and the panels vanish.
void VanishLoad() {
  Call(alder_palette_load_scene);
  Resume();
}
void VanishBright() {
  if (!Dim(2, 0)) return VanishLoad();
  ForceFullBrightness();
  Wait(VanishLoad, 5);
}
void ButtonCheck() {
  const bool pressed = (rd8(cpu.a5 + kInputP1) & 0x1f) != 0 || (rd8(cpu.a5 + kInputP2) & 0x1f) != 0;
  if (!pressed && Loops() != 0) return Wait(ButtonCheck);
  SetB(kObjVisible, 0);
  Wait(VanishBright, 5);
}
void ButtonWait() {
  SetW(kRepeat, uint32_t(-20));
  ButtonCheck();
}

void CommonCheck();
void CommonWait() { Wait(CommonCheck); }
// The flow freezes the game once the countdown has run out.
void CommonCheck() {
  if (alder_game_frozen != 0) return Exit();
  if (Held()) return CommonWait();
  if (Playing(Record(0)) || Playing(Record(1))) return ButtonWait();
  Exit();
}

// ---- Panel 0 rises from below and brings the others ----

void P0Rise();
void P0Next() {
  TakePanel(1);
  SetPy(16);
  CommonWait();
}
void P0HoldStep();
void P0Hold() {
  SetB(kObjVisible, 1);
  PanelScript(0);
  if (!Held()) return P0Next();
  Wait(P0HoldStep);
}
void P0HoldStep() {
  if (Countdown() <= 6) return P0Next();
  P0Hold();
}
void P0RiseStep() {
  SetPy(Py() - 4);
  if (W(kObjYInt) < 16) {
    SetPy(16);
    return P0Hold();
  }
  P0Rise();
}
void P0Rise() {
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 56);
  PanelScript(0);
  if (!Held()) return P0Next();
  Wait(P0RiseStep);
}
void P0Place() {
  if (rd16(cpu.a5 + kGameState) == 3) ForceFullBrightness();
  if (rd8(cpu.a5 + kFreezeRequest) != 0) wr16(cpu.a5 + kLayerFlags, rd16(cpu.a5 + kLayerFlags) & ~4u);
  Place(cpu.a6, 64, 256);
  Call(alder_palette_load_bank);
  P0Rise();
}
// Play is held (the frame runs only its lists) until the panels' resume.
void P0Start() {
  alder_lists_stop_flag = 1;
  if (rd8(cpu.a5 + kFreezeRequest) != 0) alder_game_frozen = 1;
  Wait(P0Place, 4);
}

// ---- Panel 1 slides in from the left ----

void P1Next() {
  TakePanel(2);
  SetPx(272);
  CommonWait();
}
void P1Stay();
void P1StayStep() {
  if (Countdown() <= 3) return P1Next();
  P1Stay();
}
void P1Stay() {
  SetB(kObjVisible, 1);
  if (!Held()) return P1Next();
  Wait(P1StayStep);
}
void P1Slide();
void P1SlideStep() {
  SetPx(Px() + 4);
  if (Px() > 272) {
    SetPx(272);
    return P1Stay();
  }
  P1Slide();
}
void P1Slide() {
  Anim();
  if (!Held()) return P1Next();
  Wait(P1SlideStep);
}
void P1Start() {
  SetB(kObjPriority, 57);
  SetB(kObjVisible, 1);
  Place(cpu.a6, -128, 16);
  PanelScript(1);
  P1Slide();
}

// ---- Panel 2 slides in from the right ----

void P2Next() {
  TakePanel(3);
  SetPx(64);
  CommonWait();
}
void P2Stay();
void P2StayStep() {
  if (Countdown() == 0) return P2Next();
  P2Stay();
}
void P2Stay() {
  Anim();
  if (!Held()) return P2Next();
  Wait(P2StayStep);
}
void P2Slide();
void P2SlideStep() {
  SetPx(Px() - 4);
  if (W(kObjXInt) < 64) {
    SetPx(64);
    return P2Stay();
  }
  P2Slide();
}
void P2Slide() {
  Anim();
  if (!Held()) return P2Next();
  Wait(P2SlideStep);
}
void P2Start() {
  SetB(kObjPriority, 58);
  SetB(kObjVisible, 1);
  Place(cpu.a6, 512, 128);
  PanelScript(2);
  P2Slide();
}

// ---- Panel 3 comes down from the top and starts the music again ----

void P3Next() {
  SetPy(128);
  Call(alder_start_stage_music);
  if (const uint32_t sound = rd16(cpu.a5 + kContinueSound)) {
    cpu.d0 = sound;
    Call(alder_sound_play);
  }
  PanelScript(kPanelScript3B);
  ButtonWait();
}
void P3Stay();
void P3StayStep() {
  if ((Countdown() & 0x80) != 0) return CommonWait();
  P3Stay();
}
void P3Stay() {
  if (!Held()) return P3Next();
  Wait(P3StayStep);
}
void P3Slide();
void P3SlideStep() {
  SetPy(Py() + 4);
  if (Py() > 128) {
    SetPy(128);
    return P3Stay();
  }
  P3Slide();
}
void P3Slide() {
  Anim();
  if (!Held()) return P3Next();
  Wait(P3SlideStep);
}
void P3Start() {
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 59);
  Place(cpu.a6, 272, -32);
  PanelScript(3);
  P3Slide();
}

// The steps a panel's record may hold.
ALDER_ROUTINE(ResumeTick);
ALDER_ROUTINE(ResumeAfterPulse);
ALDER_ROUTINE(ExitTick);
ALDER_ROUTINE(VanishLoad);
ALDER_ROUTINE(VanishBright);
ALDER_ROUTINE(ButtonCheck);
ALDER_ROUTINE(CommonCheck);
ALDER_ROUTINE(P0Place);
ALDER_ROUTINE(P0RiseStep);
ALDER_ROUTINE(P0HoldStep);
ALDER_ROUTINE(P1SlideStep);
ALDER_ROUTINE(P1StayStep);
ALDER_ROUTINE(P2SlideStep);
ALDER_ROUTINE(P2StayStep);
ALDER_ROUTINE(P3SlideStep);
ALDER_ROUTINE(P3StayStep);

}  // namespace

void alder_spawn_a62() {
  SetB(kObjSubKind, 0);
  SetW(kTimer, 0);
  TakePanel(0);
}

// The panels' steps run as the timed continuations of their records; a
// continue request ends them at once outside wireless play (a panel that
// has just freed itself is not freed again).
void alder_kind_a62() {
  alder_timer_wait();
  if (!IsNetGame()) {
    Call(alder_query_player_flags);
    if (cpu.d0 != 0 && B(kObjActive) != 0) return alder_obj_free_a();
  }
  if (SW(kTimer) > 0 || B(kObjActive) == 0) return;
  if (rd8(cpu.a5 + kContinueAllowed) == 0) {
    alder_enemy_shot_stop = 0;
    return alder_obj_free_a();
  }
  static constexpr Routine kPanels[4] = {P0Start, P1Start, P2Start, P3Start};
  kPanels[B(kObjSubKind) < 4 ? B(kObjSubKind) : 3]();
}
