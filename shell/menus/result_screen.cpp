/*
 * Drives the sequence after a game as a chain of states. State 0 builds the page set a step at a
 * time; from then on Step updates the objects and the white cover, and moves the state on when the
 * emblem, the cover, the balance, a button or a wait allows it. Update looks at Circle and START
 * after Step and can run many frames within one through Hurry, which calls Update again. A result
 * of 0 from Update means that the sequence is over.
 */
#include "shell/menus/result_screen.h"

#include <algorithm>
#include <new>

#include "shell/graphics/window_parts.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/result_change.h"
#include "shell/menus/result_page_set.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/wireless.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

// The decide mask contains both Circle and START, so either of them also closes the results in
// state 4 and cuts the wait in state 6.
constexpr uint32_t kCircle = 0x100, kStart = 0x4000, kDecideButtons = 0x4f00;

// The local player's mapped inputs.
CPlayerInput& OwnInput() {
  SingletonUse<CSystemData> sd;
  return PlayerInput(sd ? std::clamp<int32_t>(sd->local_player, 0, 2) : 0);
}

bool Turned() {
  SingletonUse<CSystemData> sd;
  return sd && sd->GetScreenMode() == 2;
}

}  // namespace

void EndResultSequence() {
  // A reset takes precedence: the save is requested, and the return to the menu program is left to
  // the save screen, which tests `return_flag` when its flow finishes.
  if (GetSettingsResetFlag() != 0) {
    SingletonUse<CInGameMenu> menu;
    if (menu) menu->QueueScreenRequest(kRequestSystemDataSave);
    return;
  }
  bool returning = false;
  {
    SingletonUse<CSystemData> sd;
    returning = sd && sd->return_flag != 0;
  }
  if (returning) RelaunchMenuProgram();
}

CResultSequenceScreen::~CResultSequenceScreen() { Close(); }

void CResultSequenceScreen::Open() {
  loadingImage = 9;
  logoWall = new (std::nothrow) CScrollTiles("DATA/WALL/USA/LOGO.AIM", 1, 1, 0, 0.0f, 0.0f);
  pageSet = new (std::nothrow) CResultPageSet();
  if (pageSet != nullptr) {
    pageSet->BuildResultPage();
    objects.Append(pageSet);
    pageSet->flags &= ~kListActive;
  }
  emblem = new (std::nothrow) CResultChange();
  if (emblem != nullptr) {
    emblem->Create(&objects);
    objects.Append(emblem);
    emblem->flags |= kListActive;
  }
  cover.current = cover.target = 255.0f;
  cover.flags |= kListUpdate;
  state = 0;
  wait = 0;
  hurrying = 0;
}

int32_t CResultSequenceScreen::Update() {
  if (state == 0) {
    if (pageSet == nullptr) return 0;
    pageSet->BuildResultPage();
    if (pageSet->complete) {
      SingletonUse<CInGameMenu> menu;
      if (menu) menu->SetInputHold(0, 0);
      PlayMenuSound(15, -1);
      state = 1;
    }
    return 1;
  }
  if (Step() == 0) return 0;
  // Inside Hurry the buttons are not looked at here, or the same press would start another hurry
  // within the first.
  if (hurrying) return 1;
  const uint32_t pressed = OwnInput().pressed;
  if ((pressed & kCircle) != 0 && state < 4) {
    Hurry([this] { return state < 3; });
    if (pageSet != nullptr) pageSet->ShowAllPages();
  } else if ((pressed & kStart) != 0) {
    // START is one of the decide buttons and its press is still set in the hurried frames, so
    // state 4 closes at once. That state uses the press up, so the wait in state 6 is not cut
    // short.
    Hurry([this] { return state < 6; });
  }
  return 1;
}

template <class More>
void CResultSequenceScreen::Hurry(More more) {
  hurrying = 1;
  int n = 0;
  // `more` turns false when the awaited state is reached; the bound ends the loop if it is not.
  while (more() && n < kHurryBound) {
    Update();
    ++n;
  }
  if (more()) DebugPrint("CResultSequenceScreen: hurried %d frames and stopped\n", n);
  hurrying = 0;
}

// One frame of states 1-8; 0 when the sequence has ended.
int32_t CResultSequenceScreen::Step() {
  // Objects and cover move first, so the tests below see this frame's progress.
  objects.UpdateAll();
  cover.Update();
  const bool decide = (OwnInput().pressed & kDecideButtons) != 0;
  switch (state) {
    case 1:
      if (pageSet != nullptr && (pageSet->flags & kListActive) == 0 && emblem != nullptr && emblem->finished) {
        cover.Set(30, 0.0f);
        PlayMenuSound(14, 1);
        state = 2;
      }
      break;
    case 2:
      if (cover.frames == 0) {
        if (pageSet != nullptr) pageSet->flags |= kListActive;
        state = 3;
      }
      break;
    case 3:
      if (pageSet == nullptr || pageSet->IsBalanceSettled()) state = 4;
      break;
    case 4:
      if (!decide) break;
      {
        // The press is used up, so that the next state does not see it.
        CPlayerInput& in = OwnInput();
        StepInputEdges(in, in.pressed);
      }
      if (!SinglePlayerShell()) FinishNetGameState();
      cover.Set(20, 255.0f);
      PlayMenuSound(14, 1);
      if (emblem != nullptr) emblem->StartReturn();
      if (pageSet != nullptr) pageSet->StartBalanceExit();
      state = 5;
      break;
    case 5:
      if (cover.frames == 0) {
        wait = 0;
        state = 6;
      }
      break;
    case 6:
      // A press jumps the wait to 100, so the change happens in this same frame; without one it
      // takes 100 frames.
      if (decide) {
        wait = 100;
      } else {
        ++wait;
      }
      if (wait >= 100) {
        if (emblem != nullptr) emblem->StartVanish();
        if (pageSet != nullptr) pageSet->FadeOutBalance();
        state = 7;
      }
      break;
    case 7:
      if (emblem == nullptr || emblem->part == nullptr || !CResultChange::Animating(emblem->part[CResultChange::kMark])) {
        if (emblem != nullptr) emblem->HideMark();
        wait = 0;
        state = 8;
      }
      break;
    case 8:
      if (++wait >= 6) {
        EndResultSequence();
        return 0;
      }
      break;
    default: break;
  }
  return 1;
}

void CResultSequenceScreen::Draw() {
  if (state == 0) {
    const bool turned = Turned();
    MenuPieceWriter out(2, turned, -1);
    out.Flat(0, 0, turned ? 272 : 480, turned ? 480 : 272, 0xff000000u);
    // The loading caption: (288, 244) of the screen, or (20, 80) turned.
    if (turned) {
      out.Piece(loadingImage, 80, 452, 0, 0, 167, 8);
    } else {
      out.Piece(loadingImage, 288, 244, 0, 0, 167, 8);
    }
    out.Commit(10);
    return;
  }
  objects.DrawAll();
  if (logoWall != nullptr) logoWall->Draw();
  // Only the opacity changes: 255 gives opaque white, 0 leaves nothing of it. Layer 5 lies between
  // the page texts on 4 and the held balance on 6.
  const uint32_t alpha = uint32_t(int32_t(cover.current)) & 0xffu;
  DrawScreenRect(alpha << 24 | 0xffffffu, 5);
}

void CResultSequenceScreen::Close() {
  delete logoWall;
  logoWall = nullptr;
  delete emblem;
  emblem = nullptr;
  delete pageSet;
  pageSet = nullptr;
}
