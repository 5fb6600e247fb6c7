// STAND-IN until the menus are built (see ingame_menu.h).
#include "shell/menus/ingame_menu.h"

#include <deque>
#include <new>

#include "console/display.h"
#include "shell/system/handover.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "shell/netplay/wireless.h"

namespace {
StaticSingletonUser<CInGameMenu> g_menu_user;
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;

std::deque<int32_t> g_answers;
std::vector<int32_t> g_opened;

void DefaultFrameFinish() {
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
}
void (*g_frame_finish)() = DefaultFrameFinish;

int32_t NextAnswer(int32_t otherwise) {
  if (g_answers.empty()) return otherwise;
  int32_t a = g_answers.front();
  g_answers.pop_front();
  return a;
}

// Screens 10-16: the system-data save flow (10), or one request of kind 2-7.
class CSaveDataScreen : public CMenuScreen {
 public:
  explicit CSaveDataScreen(int32_t id) {
    if (id == 10) {
      flow_ = new (std::nothrow) CSystemDataSaveFlow();
      if (flow_) flow_->Start();
    } else {
      request_ = new (std::nothrow) SavedataRequest();
      if (request_) request_->Arm(id - 9);
    }
  }
  ~CSaveDataScreen() override {
    delete flow_;
    DeleteSavedataRequest(request_, 1);
  }

  int32_t Update() override {
    if (flow_) {
      int32_t window = flow_->GetWindowKind();
      if (window == CSystemDataSaveFlow::kWindowFinished) return 0;
      // One answer for each window the player sees.
      if (window != shown_) {
        shown_ = window;
        if (window == CSystemDataSaveFlow::kWindowYesNo) flow_->choice = NextAnswer(CSystemDataSaveFlow::kYes);
        if (window == CSystemDataSaveFlow::kWindowOk) flow_->choice = NextAnswer(CSystemDataSaveFlow::kOk);
      }
      int32_t before = flow_->state;
      flow_->Step();
      if (flow_->state != before) shown_ = -1;
      return 1;
    }
    if (request_ == nullptr) return 0;
    int32_t s = SavedataGetStatus();
    if (s & kSdQuestionBit) request_->answer = NextAnswer(0);
    if (s & kSdResultBit) request_->answer = 2;
    return RunSavedataRequest(request_);
  }

  void Draw() override {
    if (request_) DrawSavedataMessage(request_);
  }

 private:
  CSystemDataSaveFlow* flow_ = nullptr;
  SavedataRequest* request_ = nullptr;
  int32_t shown_ = -1;
};

// Screen 17, the save and load selection: takes this title's checkpoint
// aside; on yes puts it back and saves the checkpoint entry.
class CSaveSelectScreen : public CMenuScreen {
 public:
  CSaveSelectScreen() {
    SingletonUse<CSaveController> sc;
    if (sc) sc->TakePendingState();
    if (NextAnswer(0) == 0) {
      if (sc) sc->CommitPendingState();
      request_ = new (std::nothrow) SavedataRequest();
      if (request_) request_->Arm(kReqCheckpointAutoSave);
    }
  }
  ~CSaveSelectScreen() override { DeleteSavedataRequest(request_, 1); }

  int32_t Update() override { return request_ ? RunSavedataRequest(request_) : 0; }
  void Draw() override {}

 private:
  SavedataRequest* request_ = nullptr;
};

// Screen 4, the start-a-game confirmation: yes starts a game on this
// console alone; it closes at once.
class CStartGameScreen : public CMenuScreen {
 public:
  CStartGameScreen() {
    if (NextAnswer(0) != 0) return;
    SingletonUse<CSystemData> sd;
    if (sd) sd->play_state = CSystemData::kSinglePlayer;
    wireless_start_mode = 0;
  }
  int32_t Update() override { return 0; }
  void Draw() override {}
};

int32_t g_reset_request = 0;
int32_t g_menu_block[2] = {0, 0};

CMenuScreen* MakeScreen(int32_t id) {
  if (id == 4) return new (std::nothrow) CStartGameScreen();
  if (id >= 10 && id <= 16) return new (std::nothrow) CSaveDataScreen(id);
  if (id == 17) return new (std::nothrow) CSaveSelectScreen();
  return nullptr;
}

}  // namespace

CInGameMenu::CInGameMenu() {
  for (int32_t& id : queue) id = -1;
}

CInGameMenu::~CInGameMenu() { delete screen; }

void CInGameMenu::Update() {
  {
    SingletonUse<CSaveController> sc;
    if (sc) sc->Update();
  }
  if (screen) return;
  int32_t id = OpenNextScreen();
  if (id < 0) return;
  g_opened.push_back(id);
  screen = MakeScreen(id);
}

int32_t CInGameMenu::OpenNextScreen() {
  if (queue[0] == -1) return -1;
  {
    SingletonUse<CSystemData> sd;
    if (sd && sd->exit_request) ExitGame();
  }
  int32_t id = queue[0];
  for (int i = 0; i + 1 < kQueueSlots; ++i) queue[i] = queue[i + 1];
  queue[kQueueSlots - 1] = -1;
  return id;
}

void CInGameMenu::SetInputHold(int32_t frames, int32_t player) {
  if (player >= 0 && player < 2) input_hold[player] = frames;
}

void QueueScreenRequest(CInGameMenu* menu, const int32_t& id) {
  if (menu == nullptr) return;
  for (int32_t& slot : menu->queue) {
    if (slot == -1) {
      slot = id;
      return;
    }
  }
}

void PostScreenRequest(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  QueueScreenRequest(menu.get(), id);
}

void RunInGameMenu() {
  SingletonUse<CInGameMenu> menu;
  if (!menu) return;
  menu->Update();
  while (menu->screen) {
    if (menu->screen->Update() == 0) {
      menu->screen->Close();
      delete menu->screen;
      menu->screen = nullptr;
    } else {
      menu->screen->Draw();
    }
    g_frame_finish();
    menu->Update();
  }
}

void SetModalFrameFinish(void (*finish)()) { g_frame_finish = finish ? finish : DefaultFrameFinish; }

void DrawScreenRect(CMenuSystem*, uint32_t, int32_t) {}

void OpenMenuSystem() {}

void SetMenuBlock(int32_t player, int32_t value) {
  if (player == 0 || player == -1) g_menu_block[0] = value;
  if (player == 1 || player == -1) g_menu_block[1] = value;
}

int32_t GetResetRequest() { return g_reset_request; }
void SetResetRequest() { g_reset_request = 1; }
void ClearResetRequest() { g_reset_request = 0; }

void QueueScreenAnswer(int32_t answer) { g_answers.push_back(answer); }
void ClearScreenAnswers() { g_answers.clear(); }
std::vector<int32_t>& OpenedScreens() { return g_opened; }

// ---- Option set -------------------------------------------------------------------

void OptionCategory::Load() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  level = sd->game_level;
  int32_t t = TitleNumber();
  if (t < 0 || t >= kTitleCount) return;
  for (int32_t i = 0; i < 7; ++i) values[i] = sd->title_options[t][i];
}

void OptionCategory::Store(int32_t) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  sd->game_level = level;
  int32_t t = TitleNumber();
  if (t < 0 || t >= kTitleCount) return;
  for (int32_t i = 0; i < 7; ++i) sd->title_options[t][i] = values[i];
}

void OptionCategory::GetKindInfo(int32_t, int32_t*, int32_t*) {}

OptionCategory* CreateOptionCategory() { return new (std::nothrow) OptionCategory(); }
