/*
 * Runs the pause menu as a chain of phases: 0 opens the window, 1 waits for it, 2 builds the
 * parts, 3 takes input, 4 releases the parts and 5 closes the window. A choice that needs another
 * screen posts a request and returns to phase 0, where TakeAnswer acts on the reply before the
 * menu may reopen. Setting `step` to 2 finishes the menu. `choice` links the phases, as it tells
 * TakeAnswer which question was asked.
 */
#include "shell/menus/pause_menu.h"

#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CInGameMenu> g_menu_user;
StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr int32_t kItems = 6;
constexpr int32_t kWindowWidth = 216;
constexpr uint32_t kConfirmHoldBits = 0x0060;  // what cross and circle give the game

// Sounds of the common bank.
constexpr int32_t kSoundOpen = 7, kSoundMove = 1, kSoundDecide = 2, kSoundContinue = 4;

// The same test by which CMenuSystem::Load leaves out the save messages.
bool NoSaveRun() {
  SingletonUse<CSystemData> sd;
  return sd && sd->play_word4 == 1;
}

}  // namespace

// The initialisers follow the field order up, down, right, left, so layout 1 has up on 0x8, the
// right bit of layout 0. An unknown layout gets empty masks, and no direction then matches.
MenuDirectionBits GetMenuDirectionBits(int32_t rotated) {
  if (rotated == 0) return {0x1, 0x2, 0x8, 0x4};
  if (rotated == 1) return {0x8, 0x4, 0x2, 0x1};
  return {0, 0, 0, 0};
}

CPauseMenuScreen::~CPauseMenuScreen() { Close(); }

int32_t CPauseMenuScreen::Update() { return RunMenuScreenSteps(*this); }

void CPauseMenuScreen::Open() {
  SingletonUse<CMenuSystem> menu;
  if (menu) {
    windowId = menu->FindFreeId();
    window = new CMenuWindow();
    menu->AddPart(window, windowId);
  }
  directions = GetMenuDirectionBits(MenuRotatedFlag());
  PlayMenuSound(kSoundOpen);
}

void CPauseMenuScreen::OpenWindow() {
  const bool rotated = MenuRotatedFlag() == 1;
  const int32_t height = NoSaveRun() ? 135 : 160;
  // The x positions are half the screen's width as the player holds it: 240 of 480 upright, 136 of
  // 272 when rotated.
  if (window != nullptr) window->Open(rotated ? 136 : 240, rotated ? 164 : 116, kWindowWidth, height);
}

void CPauseMenuScreen::BuildParts() {
  SingletonUse<CMenuSystem> menu;
  if (!menu) return;
  // The window is already registered, so this id differs from windowId. The title plate, item list
  // and guide share it and can be removed, hidden or shown together.
  partId = menu->FindFreeId();
  titlePlate = new CMenuTitlePlate();
  titlePlate->caption = 6;
  int32_t x = 0, y = 0, w = kWindowWidth, h = 0;
  if (window != nullptr) window->GetRect(x, y, w, h);
  titlePlate->width = w;
  menu->AddPart(titlePlate, partId);
  items = new CMenuItemList();
  // Without saves the count is 5. The cursor wraps at that count, so it stops at kReset and kQuit
  // cannot be chosen.
  const int32_t n = NoSaveRun() ? kItems - 1 : kItems;
  items->SetCount(n);
  items->SetItemValues(5, 0, 5);
  menu->AddPart(items, partId);
  for (int32_t i = 0; i < kItems; ++i) items->SetItem(uint8_t(i), 30, 30 + 20 * i, 150);
  for (int32_t i = 0; i < 5; ++i) items->SetItemValues(uint8_t(i), 0, i);
  items->Select(int8_t(cursor));
  items->highlight = 0;
  guide = new CMenuTextWindow();
  menu->AddPart(guide, partId);
  guide->SetGuide(1);
}

void CPauseMenuScreen::ReleaseParts() { ReleaseScreenParts(titlePlate, items, guide, partId); }

void CPauseMenuScreen::Step() {
  switch (phase) {
    case 0: {
      // When the answer was acted on, the phase stays 0 and the window stays hidden. The next step
      // asks again, perhaps with a new `choice`.
      if (TakeAnswer() == 1) return;
      {
        SingletonUse<CMenuSystem> menu;
        if (menu) menu->ShowPart(windowId);
      }
      OpenWindow();
      if (SinglePlayerShell()) ReturnToTitleFlag = 0;
      directions = GetMenuDirectionBits(MenuRotatedFlag());
      choice = kOpening;
      phase = 1;
      // A missing window counts as fully open, so the menu cannot hang in phase 1.
      if (window == nullptr || window->Step() == 1) phase = 2;
      return;
    }
    case 1:
      if (window == nullptr || window->Step() == 1) phase = 2;
      return;
    case 2:
      BuildParts();
      phase = 3;
      HandleInput();
      return;
    case 3:
      HandleInput();
      return;
    case 4:
      ReleaseParts();
      // Phase 5 may take several frames to close the window; moving on first means the parts are
      // released once.
      phase = 5;
      [[fallthrough]];
    case 5: {
      if (window != nullptr && window->Close() == 0) return;
      if (choice >= kDisplay && choice <= kQuit) {
        // Indexed by `choice`, 1 to 5; entry 0 is a filler, since kContinue takes the other branch
        // and finishes the menu.
        static constexpr int32_t kRequests[] = {0, kRequestDisplayConfig, kRequestSoundConfig,
                                                kRequestButtonConfig, 18, 22};
        PostScreenRequest(kRequests[choice]);
      } else {
        step = 2;
      }
      // `choice` keeps its value here, because TakeAnswer needs it once the posted screen has
      // closed. The window is hidden but stays registered, ready for ShowPart in phase 0.
      phase = 0;
      SingletonUse<CMenuSystem> menu;
      if (menu) menu->HidePart(windowId);
      return;
    }
    default:
      return;
  }
}

void CPauseMenuScreen::HandleInput() {
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t moves = in.pressed | in.repeat;
  const int32_t n = items != nullptr ? items->count : 0;
  if (n > 0 && (moves & directions.up) != 0) {
    // Adding n before the subtraction keeps the result from going negative: from item 0 of 6, (0 +
    // 5) % 6 gives 5.
    cursor = (cursor + n - 1) % n;
    PlayMenuSound(kSoundMove);
  } else if (n > 0 && (moves & directions.down) != 0) {
    cursor = (cursor + 1) % n;
    PlayMenuSound(kSoundMove);
  } else if ((in.pressed & kMenuDecide) != 0) {
    choice = cursor;
    phase = 4;
    if (choice == kContinue) {
      PlayMenuSound(kSoundContinue);
      // The button that confirmed the choice also means something to the game, so its bits are
      // held back until it is released.
      HoldInputUntilReleased(kConfirmHoldBits, 0);
    } else {
      PlayMenuSound(kSoundDecide);
    }
  } else if ((in.pressed & kMenuStart) != 0) {
    PlayMenuSound(kSoundContinue);
    choice = kContinue;
    phase = 4;
    HoldInputUntilReleased(kConfirmHoldBits, 0);
  }
  if (items != nullptr) items->Select(int8_t(cursor));
}

int32_t CPauseMenuScreen::TakeAnswer() {
  const int32_t a = TakeMenuAnswer();
  switch (choice) {
    case kReset: {
      if (a != 1) return 0;
      BgmStop();
      GameResetRequest += 1;
      GameRestartMarker = 1;
      if (SinglePlayerShell()) ReturnToTitleFlag = GameResetRequest;
      step = 2;
      {
        SingletonUse<CSaveController> sc;
        if (sc) sc->ResetResume();
      }
      {
        SingletonUse<CInGameMenu> menu;
        if (menu) {
          menu->SetInputHold(30, 0);
          menu->SetPauseBlock(-1, -1);
        }
      }
      {
        SingletonUse<CPlayStats> stats;
        // EndGame returns early without a score record, so a game broken off by a reset adds
        // nothing to the totals.
        if (stats) stats->DropScoreRecord();
      }
      SetGameEndedFlag();
      return 1;
    }
    case kQuit: {
      if (a != 1) return 0;
      BgmStop();
      bool in_progress = false;
      {
        SingletonUse<CPlayStats> stats;
        // A held score record stands for a game in progress: BeginGame creates it, and EndGame or
        // a reset drops it.
        in_progress = stats && stats->scoreRecord != nullptr;
      }
      if (!in_progress) {
        QuitToMenuProgram();
      } else if (GetPlayState() == CSystemData::kNetEnded) {
        EndGameForEndScreens();
      } else {
        SingletonUse<CSaveController> sc;
        // Without a memory stick a resumed game first gets the question of request 21. Otherwise
        // the question depends on whether the title has a checkpoint, 19 with one and 20 without.
        // A missing save controller leads to 20.
        const bool resumed = sc && sc->saved_game_level != 3;
        if (IsMemoryStickInserted() == 0 && resumed) {
          PostScreenRequest(21);
          choice = kAskedNoStick;
        } else {
          PostScreenRequest(sc && sc->HasTitleCheckpoint() ? 19 : 20);
          choice = kAskedCheckpoint;
        }
      }
      return 1;
    }
    case kAskedCheckpoint:
      if (a == 1) {
        EndGameForEndScreens();
      } else {
        QuitToMenuProgram();
      }
      return 1;
    case kAskedNoStick:
      if (a == 1) {
        QuitToMenuProgram();
      } else {
        // Request 22 is what the quit item itself posts, so refusing here leads back to the first
        // question, and its answer is handled under kQuit.
        PostScreenRequest(22);
        choice = kQuit;
      }
      return 1;
    default:
      return 0;
  }
}

void CPauseMenuScreen::QuitToMenuProgram() {
  if (!SinglePlayerShell()) FinishNetGameState();
  ResetPlayStateAndOpenPack();
  if (GetSettingsResetFlag() == 0) RelaunchMenuProgram();
  {
    SingletonUse<CSystemData> sd;
    if (sd) sd->return_flag = 1;
  }
  PostScreenRequest(kRequestSystemDataSave);
}

// Unlike a reset, this keeps the score record and brings the local player's best score up to date,
// so that EndGame can still rank and count the game.
void CPauseMenuScreen::EndGameForEndScreens() {
  int32_t own = 0;
  {
    SingletonUse<CSystemData> sd;
    own = sd ? sd->local_player : 0;
  }
  {
    SingletonUse<CPlayStats> stats;
    if (stats) stats->UpdateBestScore(own);
  }
  GameResetRequest += 1;
  step = 2;
  SetGameEndedFlag();
  SingletonUse<CInGameMenu> menu;
  if (menu) {
    menu->SetInputHold(1, 0);
    menu->SetPauseBlock(-1, -1);
  }
  SingletonUse<CSystemData> sd;
  if (sd) sd->return_flag = 1;
}

void CPauseMenuScreen::Draw() {
  DrawDimOverlay(1);
  // The items exist only between BuildParts and ReleaseParts; while the window opens or closes,
  // just the dimming is drawn.
  if (items == nullptr) return;
  SingletonUse<CMessageManager> mes;
  if (mes) mes->SetScaleLevel(1);
  for (int32_t i = 0; i < kItems; ++i) items->DrawItemText(uint8_t(i), 0xFF000000u, 1, 1);
}

void CPauseMenuScreen::Close() {
  ReleaseParts();
  CMenuSystem* menu = CMenuSystem::Existing();
  // The window must leave the part table before it is deleted, or DrawParts would call a dead
  // object.
  if (window != nullptr && menu != nullptr) menu->RemovePart(windowId);
  delete window;
  window = nullptr;
  step = 0;
  phase = 0;
  choice = kOpening;
}
