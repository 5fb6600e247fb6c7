/*
 * Shows either a plain save request, or the system-data save, where a flow asks its questions in a
 * strip window. The request id given to Open selects the branch there and later in Update and
 * Draw. For the system data, UpdateFlow steps the flow and leaves the cursor's answer in `choice`
 * for a later step, while DrawFlow paints the window and also moves the strip. An Update of 0 ends
 * the screen.
 */
#include "shell/menus/save_data_screen.h"

#include <new>

#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/save_window.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"

namespace {

StaticSingletonUser<CMenuSound> g_menu_sound_user;
StaticSingletonUser<CSystemData> g_system_data_user;

}  // namespace

CSaveDataScreen::~CSaveDataScreen() { Close(); }

int32_t CSaveDataScreen::Open(int32_t id) {
  if (id != kRequestSystemDataSave) {
    request = new (std::nothrow) SavedataRequest();
    SetRequestId(id);
    return 1;
  }
  int32_t rotated = 0;
  {
    SingletonUse<CSystemData> sd;
    rotated = sd && sd->GetScreenMode() == 2 ? 1 : 0;
  }
  {
    SingletonUse<CMenuSystem> menu;
    if (menu) *menu->GetRotatedFlag() = rotated;
  }
  strip.Create(2, rotated);
  flow = new (std::nothrow) CSystemDataSaveFlow();
  if (flow != nullptr) flow->Start();
  flowStarted = 1;
  cursor = new (std::nothrow) CListCursor();
  if (cursor != nullptr) SetChoiceCursor(*cursor, rotated == 1 ? 1 : 4, rotated == 1 ? 2 : 8);
  SetRequestId(kRequestSystemDataSave);
  DrawFlow();
  return 1;
}

void CSaveDataScreen::SetRequestId(int32_t id) {
  // Requests 11-16 run request kinds 2-7.
  if (request != nullptr) ArmSaveRequest(*request, id - 9);
  requestId = id;
  frames = 0;
}

int32_t CSaveDataScreen::Update() {
  ++frames;
  if (requestId == kRequestSystemDataSave) return UpdateFlow();
  // A request that could not be allocated gives 0 on the first Update, though Open still returned
  // 1.
  return request != nullptr && SaveServices().run(request) != 0 ? 1 : 0;
}

void CSaveDataScreen::Draw() {
  if (requestId == kRequestSystemDataSave) {
    DrawFlow();
  } else if (request != nullptr) {
    DrawSavedataMessage(request);
  }
}

void CSaveDataScreen::Close() {
  delete logo;
  logo = nullptr;
  if (flow != nullptr) flow->ReleaseRequest();
  delete flow;
  flow = nullptr;
  delete cursor;
  cursor = nullptr;
  delete request;
  request = nullptr;
  labelImage = -1;
  // The bar leaves the menu's parts before it is deleted, so the menu is not left with a pointer
  // to freed memory. -1 means that no bar was added.
  if (partId != -1) {
    if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(uint8_t(partId));
    partId = -1;
    delete guideBar;
    guideBar = nullptr;
  }
}

int32_t CSaveDataScreen::ShownChoice() const {
  // No choice is reported until the strip stands fully open, the same condition under which
  // UpdateFlow reads the cursor.
  if (flow == nullptr || !StripOpened(strip) || StripMoving(strip)) return 0;
  const int32_t kind = flow->GetWindowKind();
  return kind == CSystemDataSaveFlow::kWindowYesNo || kind == CSystemDataSaveFlow::kWindowOk ? kind : 0;
}

void CSaveDataScreen::OpenListWindow() {
  if (logo == nullptr) logo = new (std::nothrow) CScrollTiles("DATA/WALL/USA/LOGO.AIM", 1, MenuRotatedFlag(), 0, 0.4f, 0.3f);
  strip.Open();
  labelImage = kMenuWirelessCaptionImage;
  if (guideBar != nullptr) return;
  SingletonUse<CMenuSystem> menu;
  if (!menu) return;
  partId = menu->FindFreeId();
  guideBar = new (std::nothrow) CMenuTextWindow();
  if (guideBar == nullptr) {
    // Reset so that Close does not remove a part that was not added.
    partId = -1;
    return;
  }
  guideBar->barLayer = 2;
  guideBar->labelLayer = 3;
  guideBar->SetGuide(1);
  guideBar->icons.layer = 3;
  menu->AddPart(guideBar, uint8_t(partId));
}

int32_t CSaveDataScreen::UpdateFlow() {
  if (flow == nullptr || cursor == nullptr) return 0;
  // A result equal to `count` means that nothing is chosen. An answer from the last frame is
  // cleared here, and the cursor goes back to 1, the No entry, so the next question starts on No.
  if (cursor->result != cursor->count) {
    cursor->result = cursor->count;
    cursor->cursor = 1;
  }
  // The flow waits while the strip moves. The strip is updated only in DrawFlow, so without
  // drawing this wait would not end.
  if (StripMoving(strip)) return 1;
  flow->Step();
  const int32_t kind = flow->GetWindowKind();
  if (kind == CSystemDataSaveFlow::kWindowYesNo || kind == CSystemDataSaveFlow::kWindowOk) {
    if (!StripOpened(strip)) {
      OpenListWindow();
    } else {
      const int32_t before = cursor->cursor;
      cursor->Update();
      if (kind == CSystemDataSaveFlow::kWindowYesNo) {
        // Entry 0 is Yes and 1 is No. The choice is set after this frame's Step, so the flow can
        // act on it in the next one at the earliest.
        if (cursor->result == 0) flow->choice = CSystemDataSaveFlow::kYes;
        if (cursor->result == 1) flow->choice = CSystemDataSaveFlow::kNo;
        if (cursor->cursor != before) PlayMenuSound(1);
      } else if (cursor->result != cursor->count) {
        flow->choice = CSystemDataSaveFlow::kOk;
      }
    }
  } else if (kind == CSystemDataSaveFlow::kWindowFinished) {
    bool returning = false;
    {
      SingletonUse<CSystemData> sd;
      returning = sd && sd->return_flag != 0;
    }
    if (returning) RelaunchMenuProgram();
    SingletonUse<CInGameMenu> menu;
    if (menu) menu->SetInputHold(30, 0);
    return 0;
  }
  // The result is cleared at the top of the next call, so an answer sounds once.
  if (cursor->result != cursor->count) PlayMenuSound(2);
  return 1;
}

void CSaveDataScreen::DrawFlow() {
  if (logo != nullptr) {
    logo->Scroll();
    logo->Draw();
  } else {
    // No wall exists before the first window opens, so the screen is plain black until then.
    DrawScreenRect(0xff000000u, 1);
  }
  strip.Update();
  strip.Draw();
  if (!StripOpened(strip) || StripMoving(strip) || flow == nullptr) return;
  const int32_t rotated = MenuRotatedFlag();
  int32_t slot = -1, number = -1;
  flow->GetMessage(&slot, &number);
  if (number != -1) DrawSaveMessage(slot, number, rotated);
  const int32_t kind = flow->GetWindowKind();
  if (guideBar != nullptr) {
    guideBar->SetGuide(kind != CSystemDataSaveFlow::kWindowNone && kind != CSystemDataSaveFlow::kWindowRunning ? 1 : 0);
  }
  if (kind == CSystemDataSaveFlow::kWindowYesNo && cursor != nullptr) DrawChoiceLabels(labelImage, cursor->cursor, rotated);
  if (kind == CSystemDataSaveFlow::kWindowRunning) DrawDimOverlay(4);
}
