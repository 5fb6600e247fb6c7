/*
 * Runs the system-data save dialogue as a table-driven state machine, and gives a title's game
 * program its hooks into the save side. Start creates the request and picks the first state; Step
 * then calls the current state's handler, which waits for the request or acts on the player's
 * choice. The plain path is measure (0), save (1), finished (18). Errors branch to question states
 * that lead back to measuring, on to another save, or out through 10, 12 and 13.
 */
#include "shell/save/save_flow.h"

#include <new>

#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/memory_stick.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;
StaticSingletonUser<CInGameMenu> g_menu_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

uint8_t g_game_ended = 0;

using F = CSystemDataSaveFlow;
// Finished (18) has a window and a message entry but no handler, so these tables hold 19 entries
// and kHandlers 18. All three are indexed by the state number: state 5 is a yes/no window with
// message 12, handled by OnNoSpace.
constexpr int32_t kStates = F::kFinished + 1;

constexpr int32_t kWindow[kStates] = {
    F::kWindowNone,  F::kWindowNone,  F::kWindowOk,    F::kWindowYesNo,   F::kWindowYesNo,
    F::kWindowYesNo, F::kWindowOk,    F::kWindowYesNo, F::kWindowYesNo,   F::kWindowOk,
    F::kWindowYesNo, F::kWindowYesNo, F::kWindowYesNo, F::kWindowOk,      F::kWindowYesNo,
    F::kWindowNone,  F::kWindowRunning, F::kWindowRunning, F::kWindowFinished,
};
constexpr int32_t kMessage[kStates] = {-1, 30, 1, 6, 7, 12, 13, 14, 15, 16, 17, 34, 34, 35, 32, -1, -1, -1, -1};

}  // namespace

const CSystemDataSaveFlow::Handler CSystemDataSaveFlow::kHandlers[kFinished] = {
    &F::SizeQuery,  &F::Save,      &F::Ok,         &F::StickCheck, &F::StickCheck,     &F::OnNoSpace,
    &F::Ok,         &F::OnRetry,   &F::OnDamaged,  &F::Ok,         &F::OnDamaged,      &F::OnGiveUp,
    &F::OnGiveUp,   &F::OnReset,   &F::OnInserted, &F::StartOwnDialog, &F::RunOwnSave, &F::RunDelete,
};

// ---- The flow ----------------------------------------------------------------------

CSystemDataSaveFlow::CSystemDataSaveFlow() = default;

CSystemDataSaveFlow::~CSystemDataSaveFlow() { ReleaseRequest(); }

void CSystemDataSaveFlow::Start() {
  if (request == nullptr) request = new (std::nothrow) SavedataRequest();
  Rearm(kReqSystemSizeQuery);
  {
    SingletonUse<CSystemData> sd;
    message_slot = sd && sd->GetScreenMode() == 2 ? 3 : 2;
  }
  // An insertion noticed before the start is asked about first, in state 14.
  state = MsInsertedWhileWatching() == 1 ? 14 : 0;
  choice = kNothing;
}

void CSystemDataSaveFlow::Step() {
  if (state >= 0 && state < kFinished) {
    Handler handler = kHandlers[state];
    (this->*handler)();
  }
  // An answer counts for one step only; left standing, a yes in state 10 would also answer the
  // question of state 12.
  choice = kNothing;
}

int32_t CSystemDataSaveFlow::GetWindowKind() const {
  return state >= 0 && state < kStates ? kWindow[state] : kWindowNone;
}

void CSystemDataSaveFlow::GetMessage(int32_t* slot, int32_t* message) const {
  *slot = message_slot;
  *message = state >= 0 && state < kStates ? kMessage[state] : -1;
}

void CSystemDataSaveFlow::ReleaseRequest() {
  message_slot = -1;
  delete request;
  request = nullptr;
}

void CSystemDataSaveFlow::Rearm(int32_t kind) {
  if (request) request->Arm(kind);
}

// A request that could not be allocated counts as finished, so the flow does not wait for it
// forever.
bool CSystemDataSaveFlow::RunRequest() { return request == nullptr || RunSavedataRequest(request) == 0; }

// An insertion is remembered while the request runs and acted on once it has ended, overriding the
// result with state 14. Errors without a case, no space among them, go on to the save, whose own
// result then decides.
void CSystemDataSaveFlow::SizeQuery() {
  if (MsInsertedWhileWatching() == 1) inserted = 1;
  if (!RunRequest()) return;
  switch (SavedataGetError()) {
    case kSdErrAborted: Rearm(kReqSystemSizeQuery); break;
    case kSdErrNoStick:
    case kSdErrRemoved: state = 2; break;
    case kSdErrAccess: state = 6; break;
    case kSdErrBroken: state = 4; break;
    case kSdErrNoData: state = 3; break;
    default:
      Rearm(kReqSystemAutoSave);
      state = 1;
      break;
  }
  if (inserted) {
    state = 14;
    inserted = 0;
  }
}

void CSystemDataSaveFlow::Save() {
  if (!RunRequest()) return;
  switch (SavedataGetError()) {
    case kSdErrNone:
      MsAckInserted();
      state = kFinished;
      break;
    case kSdErrNoStick: state = 2; break;
    case kSdErrRemoved: state = 7; break;
    case kSdErrNoSpace: state = 5; break;
    case kSdErrProtected: state = 9; break;
    case kSdErrAccess: state = 6; break;
    default: state = 8; break;
  }
}

// Here inserted means that the stick was seen missing while the question stood. On yes, a stick
// present again leads to 14 and one still absent to a new measurement. If it was never missing, a
// size query that found space lacking leads to 5, and anything else to the save that 15 starts.
void CSystemDataSaveFlow::StickCheck() {
  if (IsMemoryStickInserted() == 0) inserted = 1;
  if (choice == kNo) {
    state = 10;
    inserted = 0;
  } else if (choice == kYes) {
    if (inserted) {
      if (IsMemoryStickInserted()) {
        state = 14;
      } else {
        Rearm(kReqSystemSizeQuery);
        state = 0;
      }
    } else {
      bool sized = request && (request->kind == kReqSystemSizeQuery || request->kind == kReqCheckpointSizeQuery);
      state = sized && SavedataGetNeededSpace() != 0 ? 5 : 15;
    }
    inserted = 0;
  }
}

void CSystemDataSaveFlow::OnNoSpace() {
  if (choice == kYes) {
    Rearm(kReqDelete);
    state = 17;
  } else if (choice == kNo) {
    state = 10;
  }
}

// Giving up takes several steps: OK here leads to 10, yes there to 12, yes again to 13, and OK in
// 13 ends the flow.
void CSystemDataSaveFlow::Ok() {
  if (choice == kOk) state = 10;
}

void CSystemDataSaveFlow::OnRetry() {
  if (choice == kYes) {
    Rearm(kReqSystemSizeQuery);
    state = 0;
  } else if (choice == kNo) {
    state = 10;
  }
}

void CSystemDataSaveFlow::OnDamaged() {
  if (choice == kYes) {
    state = 12;
  } else if (choice == kNo) {
    Rearm(kReqSystemSizeQuery);
    state = 0;
  }
}

void CSystemDataSaveFlow::OnGiveUp() {
  if (choice == kYes) {
    state = 13;
  } else if (choice == kNo) {
    state = 10;
  }
}

// The only end without a save. Clearing the flag also keeps PostScreenRequest11 from queuing its
// request.
void CSystemDataSaveFlow::OnReset() {
  if (choice != kOk) return;
  MsAckInserted();
  SetSettingsResetFlag(0);
  state = kFinished;
}

// Both answers acknowledge the insertion; if it stayed pending, SizeQuery would lead straight back
// here.
void CSystemDataSaveFlow::OnInserted() {
  if (choice == kYes) {
    MsAckInserted();
    Rearm(kReqSystemSizeQuery);
    state = 0;
  } else if (choice == kNo) {
    MsAckInserted();
    state = 11;
  }
}

void CSystemDataSaveFlow::StartOwnDialog() {
  Rearm(kReqSystemSave);
  state = 16;
}

void CSystemDataSaveFlow::RunOwnSave() {
  if (!RunRequest()) return;
  if (SavedataGetError() == 0) {
    MsAckInserted();
    state = kFinished;
  } else if (MsInsertedWhileWatching() == 1) {
    state = 14;
  } else {
    // Other failures are not told apart: the new measurement finds the cause and picks the window.
    Rearm(kReqSystemSizeQuery);
    state = 0;
  }
}

// Only a cancelled delete gives up; after any other result, a failure included, the space is
// measured again.
void CSystemDataSaveFlow::RunDelete() {
  if (!RunRequest()) return;
  if (SavedataGetError() == kSdErrCancelled) {
    state = 10;
  } else {
    Rearm(kReqSystemSizeQuery);
    state = 0;
  }
}

// ---- Game-program hooks ---------------------------------------------------------------

void SetGameEndedFlag() { g_game_ended = 1; }
uint8_t GameEndedFlag() { return g_game_ended; }

void OnGameRestart() {
  // The single-player form has no wireless game to end.
  const bool wireless = !SinglePlayerShell();
  if (wireless && kTitleConfig.restart_stops_net != nullptr) {
    // A title's own hook replaces the standard shutdown, net quit sequence included.
    kTitleConfig.restart_stops_net();
    ClearNetLinkWords();
  } else if (wireless) {
    CloseNetNoticeAndWaitFromGame();
    ClearNetLinkWords();
    if (IsNetGame()) {
      RunNetQuitSequence();
      StopNetProtocol();
    }
  }
  int32_t word4;
  {
    SingletonUse<CSystemData> sd;
    word4 = sd ? sd->play_word4 : 0;
  }
  SingletonUse<CInGameMenu> menu;
  if (word4 == 1) {
    if (wireless) FinishNetGameState();
    if (g_game_ended) {
      if (menu) menu->QueueScreenRequest(25);
      if (CPlayStats* ps = CPlayStats::Existing()) ps->DropScoreRecord();
      g_game_ended = 0;
    }
  } else if (g_game_ended) {
    CPlayStats* ps = CPlayStats::Existing();
    // A waiting score record goes first: request 7 is queued and the reset flag is not looked at.
    if (ps && ps->scoreRecord) {
      if (menu) menu->QueueScreenRequest(7);
    } else if (GetSettingsResetFlag()) {
      if (wireless) FinishNetGameState();
      if (menu) menu->QueueScreenRequest(10);
    } else if (wireless) {
      FinishNetGameState();
    }
    g_game_ended = 0;
    if (menu) menu->SetInputHold(30, 0);
  }
  ResetPlayStateAndOpenPack();
}

void PostScreenRequest11() {
  if (GetSettingsResetFlag() == 0) return;
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->QueueScreenRequest(11);
}

void RequestCheckpointResume() {
  SingletonUse<CSaveController> sc;
  if (sc) sc->PrepareResume();
}

int32_t IsCheckpointResumePending() {
  SingletonUse<CSaveController> sc;
  return sc && sc->resume_pending ? 1 : 0;
}

void ClearCheckpointResume() {
  SingletonUse<CSaveController> sc;
  if (sc) sc->ClearResumeFlag();
}

int32_t CaptureCheckpointState() {
  SingletonUse<CSaveController> sc;
  return sc ? sc->CaptureState() : 0;
}

// 0 means success but is also returned without a controller. Any other value has already been
// recorded by RestoreState as broken data, error 9.
int32_t RestoreCheckpointState() {
  SingletonUse<CSaveController> sc;
  return sc ? sc->RestoreState() : 0;
}
