// STAND-IN screens until they are built (see standin_screens.h).
#include "shell/menus/standin_screens.h"

#include <deque>
#include <new>

#include "shell/menus/menu_sound.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CMenuSound> g_menu_sound_user;
StaticSingletonUser<CSaveController> g_save_controller_user;
StaticSingletonUser<CInGameMenu> g_menu_user;

std::deque<int32_t> g_answers;
std::vector<int32_t> g_opened;

int32_t NextAnswer(int32_t otherwise) {
  if (g_answers.empty()) return otherwise;
  const int32_t a = g_answers.front();
  g_answers.pop_front();
  return a;
}

void Post(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->QueueScreenRequest(id);
}

bool ReturningToMenu() {
  SingletonUse<CSystemData> sd;
  return sd && sd->return_flag != 0;
}

}  // namespace

void QueueScreenAnswer(int32_t answer) { g_answers.push_back(answer); }
void ClearScreenAnswers() { g_answers.clear(); }
std::vector<int32_t>& OpenedScreens() { return g_opened; }

// ---- Confirmation, game over, results, boxes ------------------------------------------

CConfirmScreen::CConfirmScreen(int32_t v) : variant(v) {
  if (NextAnswer(0) != 0) return;
  {
    SingletonUse<CSystemData> sd;
    if (sd) sd->play_state = CSystemData::kSinglePlayer;
  }
  wireless_start_mode = 0;
  SingletonUse<CPlayStats> stats;
  if (stats) stats->BeginGame();
}

void CGameOverScreen::Open() {
  SingletonUse<CPlayStats> stats;
  if (stats) stats->EndGame();
  Post(kRequestResults);
}

int32_t CResultSequenceScreen::Update() {
  if (!ReturningToMenu()) return 0;
  if (GetSettingsResetFlag() != 0) {
    Post(kRequestSystemDataSave);
  } else {
    RelaunchMenuProgram();
  }
  return 0;
}

void CSaveMessageScreen::Open(int32_t) { choice = NextAnswer(0); }

CSharingThanksScreen::CSharingThanksScreen() { ReleasePlayerInput(); }

// ---- Save data ----------------------------------------------------------------------------

CSaveDataScreen::~CSaveDataScreen() {
  delete flow_;
  DeleteSavedataRequest(request_, 1);
}

void CSaveDataScreen::Open(int32_t id) {
  if (id == kRequestSystemDataSave) {
    flow_ = new (std::nothrow) CSystemDataSaveFlow();
    if (flow_) flow_->Start();
  } else {
    request_ = new (std::nothrow) SavedataRequest();
    if (request_) request_->Arm(id - 9);
  }
}

// The screen's end; after a quit to the menu program, the relaunch.
int32_t CSaveDataScreen::Finish() {
  if (ReturningToMenu()) RelaunchMenuProgram();
  return 0;
}

int32_t CSaveDataScreen::Update() {
  if (flow_) {
    const int32_t window = flow_->GetWindowKind();
    if (window == CSystemDataSaveFlow::kWindowFinished) return Finish();
    // One answer for each window the player sees.
    if (window != shown_) {
      shown_ = window;
      if (window == CSystemDataSaveFlow::kWindowYesNo) flow_->choice = NextAnswer(CSystemDataSaveFlow::kYes);
      if (window == CSystemDataSaveFlow::kWindowOk) flow_->choice = NextAnswer(CSystemDataSaveFlow::kOk);
    }
    const int32_t before = flow_->state;
    flow_->Step();
    if (flow_->state != before) shown_ = -1;
    return 1;
  }
  if (request_ == nullptr) return Finish();
  const int32_t s = SavedataGetStatus();
  if (s & kSdQuestionBit) request_->answer = NextAnswer(0);
  if (s & kSdResultBit) request_->answer = 2;
  return RunSavedataRequest(request_) != 0 ? 1 : Finish();
}

void CSaveDataScreen::Draw() {
  if (request_) DrawSavedataMessage(request_);
}

CSaveSelectScreen::CSaveSelectScreen() {
  SingletonUse<CSaveController> sc;
  if (sc) sc->TakePendingState();
  if (NextAnswer(0) == 0) {
    if (sc) sc->CommitPendingState();
    request_ = new (std::nothrow) SavedataRequest();
    if (request_) request_->Arm(kReqCheckpointAutoSave);
  }
}

CSaveSelectScreen::~CSaveSelectScreen() { DeleteSavedataRequest(request_, 1); }

int32_t CSaveSelectScreen::Update() { return request_ ? RunSavedataRequest(request_) : 0; }
