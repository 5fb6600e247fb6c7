/*
 * Runs the start menu as two nested state machines: step covers the life of the screen, phase one
 * round of its window from opening through the choice to closing. A choice that needs a yes or no
 * posts a question and goes back to phase 0; the question then runs on top of the menu stack, and
 * its answer is picked up when this screen runs again. The window has a part id of its own while
 * title, list and guide share another, so the contents can go before the window closes. The
 * outcome leaves through StartModeRequest, which a cancel does not touch.
 */
#include "shell/menus/confirm_screen.h"

#include <new>
#include <vector>

#include "shell/graphics/anim_sprite.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

// The game program has read the start mode under the name of the wireless
// start; both are the one word.
int32_t& StartModeRequest = wireless_start_mode;

namespace {

StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;

// Codes, each also the item's MENU.MES message.
constexpr int32_t kContinue = 10, kNewGame = 7, kNewGameB = 27, kReturn = 5;
constexpr int32_t kSoundOpen = 7, kSoundMove = 1, kSoundDecide = 2, kSoundCancel = 4;

// False also without a save controller; the continue item then disappears and a new game starts
// without a question.
bool HasCheckpoint() {
  SingletonUse<CSaveController> sc;
  return sc && sc->HasTitleCheckpoint() != 0;
}

bool NoSaveRun() {
  SingletonUse<CSystemData> sd;
  return sd && sd->play_word4 == 1;
}

// The variant's codes, without the checkpoint item when there is none and
// without the return item in a run that keeps no saves.
std::vector<int32_t> Codes(int32_t variant) {
  // The order here is the order on screen. Variant 0 without a checkpoint gives 7, 8, 5, and in a
  // run without saves just 7, 8.
  std::vector<int32_t> all;
  switch (variant) {
    case 0: all = {kContinue, kNewGame, 8, kReturn}; break;
    case 1: all = {kContinue, kNewGame, kReturn}; break;
    default: all = {kContinue, kNewGameB, 9, 28, 29, 31, kReturn}; break;
  }
  std::vector<int32_t> codes;
  for (int32_t c : all) {
    if ((c == kContinue && !HasCheckpoint()) || (c == kReturn && NoSaveRun())) continue;
    codes.push_back(c);
  }
  return codes;
}

void SetSinglePlayer() {
  SingletonUse<CSystemData> sd;
  if (sd) sd->play_state = CSystemData::kSinglePlayer;
}

void BeginGame() {
  SingletonUse<CPlayStats> stats;
  if (stats) stats->BeginGame();
}

}  // namespace

CConfirmScreen::CConfirmScreen(int32_t v) : variant(v) {}

CConfirmScreen::~CConfirmScreen() { Close(); }

int32_t CConfirmScreen::Update() {
  switch (step) {
    case 0:
      Begin();
      step = 1;
      Step();
      return 1;
    case 1: Step(); return 1;
    case 2: {
      // A resume waits until the controller's operation has finished.
      if (StartModeRequest == 6) {
        SingletonUse<CSaveController> sc;
        if (sc && sc->busy) return 1;
      }
      // With the mode still at -1 nothing was chosen, and the music plays on.
      if (StartModeRequest != -1) BgmStop();
      Close();
      return 0;
    }
    default: return 1;
  }
}

void CConfirmScreen::Begin() {
  PlayMenuSound(kSoundOpen);
  cursor = 0;
  SingletonUse<CMenuSystem> menu;
  window = new (std::nothrow) CZoomFrame();
  if (menu) {
    windowId = menu->FindFreeId();
    menu->AddPart(window, windowId);
  }
  directions = GetMenuDirectionBits(MenuRotatedFlag());
}

void CConfirmScreen::Step() {
  switch (phase) {
    case 0: {
      // Asked first in each round: after a question, choice still holds the code the question was
      // about. In the first round choice is -1, so a leftover answer is taken and ignored.
      if (TakeAnswer() == 1) return;
      {
        SingletonUse<CMenuSystem> menu;
        if (menu) menu->ShowPart(windowId);
      }
      static constexpr int32_t kHeights[3] = {110, 90, 150};
      // A variant outside 0 to 2 takes the last height, as Codes takes its last list. The missing
      // return item saves 20: variant 0 gives 110, or 90 in a run without saves.
      const int32_t height = kHeights[variant >= 0 && variant < 3 ? variant : 2] - (NoSaveRun() ? 20 : 0);
      const bool rotated = MenuRotatedFlag() == 1;
      if (window != nullptr) window->Open(rotated ? 136 : 240, rotated ? 164 : 116, 216, height);
      // Cleared only after TakeAnswer has read it. The cursor is not reset, so after a refused
      // question the same item is selected again.
      choice = -1;
      phase = window == nullptr || window->Step() == 1 ? 2 : 1;
      return;
    }
    case 1:
      if (window == nullptr || window->Step() == 1) phase = 2;
      return;
    case 2:
      Open();
      phase = 3;
      return;
    case 3: HandleChoice(); return;
    case 4:
      ReleaseParts();
      phase = 5;
      [[fallthrough]];
    case 5: {
      // Phase stays 5 until the window has closed, so the parts are released once and only this
      // wait repeats.
      if (window != nullptr && window->Close() == 0) return;
      SingletonUse<CMenuSystem> menu;
      // Both questions leave step at 1 and phase at 0, so the window opens again unless TakeAnswer
      // acts on a yes. The part is hidden because the modal loop draws the menu parts whichever
      // screen is on top.
      if (choice == kReturn) {
        PostScreenRequest(22);
        if (menu) menu->HidePart(windowId);
      } else if ((choice == kNewGame || choice == kNewGameB) && HasCheckpoint()) {
        PostScreenRequest(24);
        if (menu) menu->HidePart(windowId);
      } else {
        step = 2;
      }
      phase = 0;
      return;
    }
    default: return;
  }
}

void CConfirmScreen::Open() {
  SingletonUse<CMenuSystem> menu;
  if (!menu) return;
  partId = menu->FindFreeId();
  titlePlate = new (std::nothrow) CMenuTitlePlate();
  items = new (std::nothrow) CMenuItemList();
  guide = new (std::nothrow) CMenuTextWindow();
  menu->AddPart(titlePlate, partId);
  menu->AddPart(items, partId);
  menu->AddPart(guide, partId);
  const std::vector<int32_t> codes = Codes(variant);
  if (titlePlate != nullptr) {
    int w = 0;
    if (window != nullptr) window->GetRect(nullptr, nullptr, &w, nullptr);
    titlePlate->caption = 3;
    titlePlate->width = w;
  }
  if (items != nullptr) {
    items->SetCount(int32_t(codes.size()));
    for (size_t k = 0; k < codes.size(); ++k) {
      items->SetItem(uint8_t(k), 30, 30 + 16 * int32_t(k), 150);
      items->SetItemValues(uint8_t(k), kMenuMessages, codes[k]);
    }
    items->Select(int8_t(cursor));
    items->highlight = 1;
  }
  if (guide != nullptr) guide->SetGuide(3);
  SingletonUse<CSaveController> sc;
  if (sc) sc->TakePendingState();
}

void CConfirmScreen::HandleChoice() {
  // Without a list n is 0 and only cancel works; the n > 0 tests also keep the modulo from
  // dividing by zero.
  const int32_t n = items != nullptr ? items->count : 0;
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t p = in.pressed | in.repeat;
  if (n > 0 && (p & directions.up) != 0) {
    // Adding n - 1 steps back without going negative: with 4 items, 0 becomes 3.
    cursor = (cursor + n - 1) % n;
    PlayMenuSound(kSoundMove);
  } else if (n > 0 && (p & directions.down) != 0) {
    cursor = (cursor + 1) % n;
    PlayMenuSound(kSoundMove);
  } else if (n > 0 && (in.pressed & kMenuDecide) != 0) {
    PlayMenuSound(kSoundDecide);
    int32_t slot = -1, code = -1;
    items->GetSelected(slot, code);
    const bool checkpoint = HasCheckpoint();
    switch (code) {
      case kContinue:
        RequestCheckpointResume();
        SetSinglePlayer();
        BeginGame();
        StartModeRequest = 6;
        break;
      case kNewGame:
      case kNewGameB:
        // With a checkpoint nothing starts yet: Step asks first, and TakeAnswer does this setup
        // after a yes.
        if (!checkpoint) {
          SetSinglePlayer();
          BeginGame();
          StartModeRequest = code == kNewGame ? 0 : 1;
        }
        break;
      case 8:
      case 9: StartModeRequest = 2; break;
      case 28:
        SetSinglePlayer();
        StartModeRequest = 3;
        break;
      case 29:
        SetSinglePlayer();
        StartModeRequest = 4;
        break;
      case 31: StartModeRequest = 5; break;
      default: break;
    }
    choice = code;
    phase = 4;
  } else if ((in.pressed & kMenuCancel) != 0) {
    PlayMenuSound(kSoundCancel);
    choice = -1;
    phase = 4;
  }
  if (items != nullptr) items->Select(int8_t(cursor));
}

int32_t CConfirmScreen::TakeAnswer() {
  // Reading clears the answer, so it is acted on once. Both -1 (none) and 0 (no) let the window
  // open again.
  const int32_t a = TakeMenuAnswer();
  if (choice == kReturn) {
    if (a != 1) return 0;
    FinishNetGameState();
    RelaunchMenuProgram();
    return 1;
  }
  if (choice == kNewGame || choice == kNewGameB) {
    if (a != 1) return 0;
    StartModeRequest = choice == kNewGame ? 0 : 1;
    SetSinglePlayer();
    BeginGame();
    SingletonUse<CSaveController> sc;
    if (sc) {
      sc->ClearTitleRecord();
      sc->TakePendingState();
    }
    step = 2;
    return 1;
  }
  return 0;
}

void CConfirmScreen::Draw() {
  DrawDimOverlay(1);
  if (items == nullptr) return;
  {
    SingletonUse<CMessageManager> mes;
    if (mes) mes->SetScaleLevel(1);
  }
  int32_t slot = -1, number = -1;
  const int32_t n = items->GetSelected(slot, number);
  for (int32_t k = 0; k < n; ++k) items->DrawItemText(uint8_t(k), 0xFF000000u, 1, 1);
}

void CConfirmScreen::ReleaseParts() {
  ReleaseScreenParts(titlePlate, items, guide, partId);
}

// Runs more than once per screen, from Update, from the menu removing the screen and from the
// destructor, so it leaves window null. The window's part leaves the menu system before the window
// is deleted.
void CConfirmScreen::Close() {
  ReleaseParts();
  if (window != nullptr) {
    if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(windowId);
  }
  delete window;
  window = nullptr;
  step = phase = 0;
}
