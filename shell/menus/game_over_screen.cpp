/*
 * Works as a state machine in which a state either runs a save request to its end or waits for a
 * decision in the message window. Open arms the first request or goes straight to closing;
 * HandleState turns a request's error into a message state, and the player's choice arms the next
 * request or gives up. The window is created at the first error that needs it, so until then the
 * screen is plain black. The last error decides the ending: 0 leads to the results, anything else
 * drops the score record.
 */
#include "shell/menus/game_over_screen.h"

#include <new>

#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/save_window.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/wireless.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

// A state's message (-1 none) and choice kind (0 none, 1 two labels, 2 one
// confirmation).
struct StateInfo {
  int32_t message, kind;
};
// Indexed by state: 0 and 11 to 13 run requests, 1 waits for the window, 2 to 10 show a message
// with a choice, 14 is the end. State 3, for instance, shows message 21 with two labels.
constexpr StateInfo kStates[CGameOverScreen::kFinished + 1] = {
    {-1, 0}, {-1, 0}, {20, 2}, {21, 1}, {22, 1}, {13, 2}, {23, 1}, {24, 1},
    {25, 1}, {16, 2}, {18, 1}, {31, 0}, {-1, 0}, {-1, 0}, {-1, 0},
};
StateInfo Info(int32_t state) { return state >= 0 && state <= CGameOverScreen::kFinished ? kStates[state] : StateInfo{-1, 0}; }

}  // namespace

CGameOverScreen::CGameOverScreen() {
  cursor.decide_mask = 0x10000;
  cursor.cancel_mask = 0x20000;
  cursor.up_mask = 1;
  cursor.down_mask = 2;
  cursor.cursor = cursor.result = cursor.count = 0;
}

CGameOverScreen::~CGameOverScreen() { Close(); }

void CGameOverScreen::Open() {
  SingletonUse<CPlayStats> stats;
  SingletonUse<CSaveController> sc;
  if (stats) stats->PauseTimer();
  bool must_go = false;
  if (sc) {
    const bool own = sc->HasTitleCheckpoint() != 0;
    // Two cases need the file written: a pending state without a record of this title, or a record
    // when the game was started as single player. must_go can be true only while sc is held.
    must_go = (sc->pending != nullptr && !own) || (own && stats && stats->startPlayState == CSystemData::kSinglePlayer);
  }
  if (must_go) {
    // The record goes before the image is built, or the image would still contain it.
    sc->ClearTitleRecord();
    sc->BuildImage();
    Arm(kReqCheckpointSizeQuery, 0);
  } else {
    BeginClose();
  }
  // The first Update only counts this down, so one frame is drawn before the first request runs.
  delay = 1;
  MsStopWatch();
}

void CGameOverScreen::Arm(int32_t kind, int32_t next_state) {
  ArmSaveRequest(request, kind);
  state = next_state;
}

void CGameOverScreen::OpenWindow() {
  // An error while the window is already up skips the setup; state 1 then leads straight to the
  // new message.
  if (!StripOpened(strip)) {
    const int32_t rotated = MenuRotatedFlag();
    messageSlot = rotated == 1 ? kSaveMessagesTurned : kSaveMessages;
    labelImage = kMenuWirelessCaptionImage;
    if (logo == nullptr) {
      logo = new (std::nothrow) CScrollTiles("DATA/WALL/USA/LOGO.AIM", 1, rotated, 0, 0.4f, 0.3f);
    }
    if (guideBar == nullptr) {
      guideBar = new (std::nothrow) CMenuTextWindow();
      SingletonUse<CMenuSystem> menu;
      if (guideBar != nullptr && menu) {
        guideBar->barLayer = 2;
        guideBar->labelLayer = 3;
        guideBar->SetGuide(1);
        guideBar->icons.layer = 3;
        partId = menu->FindFreeId();
        menu->AddPart(guideBar, uint8_t(partId));
      }
    }
    strip.Create(2, rotated);
    strip.Open();
    SetChoiceCursor(cursor, rotated == 1 ? 1 : 4, rotated == 1 ? 2 : 8);
  }
  state = 1;
}

// State 1 serves opening and closing alike. If the window was never opened there is nothing to
// wait for, and state 1 goes on to End.
void CGameOverScreen::BeginClose() {
  if (StripOpened(strip)) {
    strip.Close();
    HoldInputUntilReleased(0x60, 0);
  }
  state = 1;
}

int32_t CGameOverScreen::Update() {
  if (delay > 0) {
    --delay;
    return state == kFinished ? 0 : 1;
  }
  if (state == kFinished) return 0;
  RunChoiceFrame(cursor, state, [this] { HandleState(); }, [](int32_t s) { return Info(s).kind; });
  return 1;
}

void CGameOverScreen::HandleState() {
  const SaveScreenServices& save = SaveServices();
  const int32_t decided = cursor.result;
  // result equals count until something is decided. A cancel (-2) passes as a decision here, but
  // the states that compare with 0 and 1 ignore it.
  const bool decision = decided != cursor.count;
  switch (state) {
    case 0:
      if (save.run(&request) != 0) return;
      error = save.error();
      switch (error) {
        case 2:
          Arm(kReqCheckpointSizeQuery, 0);
          cursor.result = cursor.count;
          break;
        // Error 0 takes the default below: the size query went through, and the silent save
        // follows in state 11.
        case 4: case 5: case 8: case 9: case 10: OpenWindow(); break;
        default: Arm(kReqCheckpointAutoSave, 11); break;
      }
      return;
    case 1: {
      strip.Update();
      if (StripMoving(strip)) return;
      if (!StripOpened(strip)) return End();
      // Picks the message for the last error. Error 10 gives state 3, whose first choice leads to
      // the save in state 12 or, when space is missing, to state 6 and its delete request.
      switch (error) {
        case 4: state = 2; break;
        case 5: state = 7; break;
        case 6: state = 6; break;
        case 7: state = 9; break;
        case 8: state = 5; break;
        case 9: state = 4; break;
        case 10: state = 3; break;
        default: state = 8; break;
      }
      SingletonUse<CInGameMenu> menu;
      if (menu) menu->SetInputHold(0, 0);
      return;
    }
    case 2: case 5: case 9:
      if (decision) state = 10;
      return;
    case 3: case 4: return ConfirmChoice();
    case 6:
      if (decided == 0) Arm(kReqDelete, 13);
      if (decided == 1) state = 10;
      return;
    case 7:
      if (decided == 0) Arm(kReqCheckpointSizeQuery, 0);
      if (decided == 1) state = 10;
      return;
    case 8:
      // The choices are the other way round here: 0 goes to the give-up question and 1 tries
      // again.
      if (decided == 0) state = 10;
      if (decided == 1) Arm(kReqCheckpointSizeQuery, 0);
      return;
    case 10:
      // error still holds the failure, so closing from here ends without results.
      if (decided == 0) BeginClose();
      if (decided == 1) Arm(kReqCheckpointSizeQuery, 0);
      return;
    case 11:
      if (save.run(&request) != 0) return;
      error = save.error();
      if (error == 0) {
        BeginClose();
      } else {
        OpenWindow();
      }
      return;
    case 12:
      if (save.run(&request) != 0) return;
      error = save.error();
      if (error == 0) {
        BeginClose();
      } else {
        Arm(kReqCheckpointSizeQuery, 0);
      }
      return;
    case 13:
      if (save.run(&request) != 0) return;
      error = save.error();
      // Any outcome other than error 1, success included, measures again, and that query sets
      // error anew.
      if (save.error() == 1) {
        state = 10;
      } else {
        Arm(kReqCheckpointSizeQuery, 0);
      }
      return;
    default: return;
  }
}

void CGameOverScreen::ConfirmChoice() {
  if (cursor.result == 0) {
    // The space figure is consulted only when the last request was a size query; after any other
    // the save is armed directly.
    const bool queried = request.kind == kReqSystemSizeQuery || request.kind == kReqCheckpointSizeQuery;
    if (queried && SaveServices().needed_space() != 0) {
      state = 6;
    } else {
      Arm(kReqCheckpointSave, 12);
    }
  } else if (cursor.result == 1) {
    state = 10;
  }
}

// The statistics end with the results, or are dropped when the checkpoint
// could not be cleared; a prepared resume is over either way.
void CGameOverScreen::End() {
  {
    SingletonUse<CPlayStats> stats;
    if (stats) {
      if (error == 0) {
        stats->EndGame();
      } else {
        stats->DropScoreRecord();
      }
    }
  }
  SingletonUse<CSaveController> sc;
  if (sc && sc->saved_game_level != 3) sc->ResetResume();
  state = kFinished;
}

int32_t CGameOverScreen::ShownChoice() const {
  return StripOpened(strip) && !StripMoving(strip) ? Info(state).kind : 0;
}

void CGameOverScreen::Draw() {
  const int32_t rotated = MenuRotatedFlag();
  if (logo == nullptr) {
    DrawScreenRect(0xff000000u, 1);
    return;
  }
  logo->Scroll();
  logo->Draw();
  strip.Draw();
  const StateInfo info = Info(state);
  if (StripOpened(strip) && info.message != -1) DrawSaveMessage(messageSlot, info.message, rotated);
  if (StripOpened(strip) && info.kind == 1) DrawChoiceLabels(labelImage, cursor.cursor, rotated);
  if (state == 12 || state == 13) DrawDimOverlay(4);
}

void CGameOverScreen::Close() {
  // The modal loop closes the screen, then deletes it: the work is done once.
  if (closed_) return;
  closed_ = true;
  messageSlot = labelImage = -1;
  // -1 means no part was added. The part leaves the menu system before guideBar is deleted below.
  if (partId != -1) {
    if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(uint8_t(partId));
    partId = -1;
  }
  if (error == 0) {
    // The menu takes the next queued request right after closing this screen, so the results can
    // follow in the same frame.
    PostScreenRequest(kRequestResults);
  } else {
    {
      SingletonUse<CSaveController> sc;
      if (sc) sc->CommitPendingState();
    }
    if (!SinglePlayerShell()) FinishNetGameState();
    if (GetSettingsResetFlag() != 0) {
      PostScreenRequest(kRequestSystemDataSave);
    } else {
      bool returning = false;
      {
        SingletonUse<CSystemData> sd;
        returning = sd && sd->return_flag != 0;
      }
      if (returning) RelaunchMenuProgram();
    }
  }
  delete guideBar;
  guideBar = nullptr;
  delete logo;
  logo = nullptr;
  MsStartWatch();
}
