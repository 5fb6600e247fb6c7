/*
 * Runs the settings screens as a shared frame with contents of their own. Step carries phase from
 * opening the window (0 and 1) through building the parts (2) and taking input (3) to releasing
 * the parts (4) and closing the window (5). HandleInput ends a screen by setting phase to 4. The
 * two screens keep changes differently: the volume screen edits copies and stores them on decide,
 * while the display screen writes to the system data at once and puts the old modes back on
 * cancel.
 */
#include "shell/menus/settings_screens.h"

#include <initializer_list>
#include <new>

#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/sound/sound.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/title/title_settings.h"

// Counts the frames a direction is held on the volume screen, -1 while none is. The first held
// frame makes it 0, so the sample plays at 0, 15, 30 and so on.
int32_t volumeHoldFrames = -1;

namespace {

StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;

// Sounds of the common bank.
constexpr int32_t kSoundMove = 1, kSoundDecide = 2, kSoundCancel = 0, kSoundValue = 5, kSoundSample = 21;
constexpr uint32_t kBlack = 0xFF000000u;

void RemoveParts(int32_t id) {
  if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(uint8_t(id));
}

// Up or down, pressed or repeated.
bool RowMove(const MenuDirectionBits& d) {
  const CPlayerInput& in = PlayerInput(0);
  return ((in.pressed | in.repeat) & (d.up | d.down)) != 0;
}

}  // namespace

// ---- The frame -------------------------------------------------------------------------

CSettingsScreen::~CSettingsScreen() { Close(); }

template <class Part>
Part* CSettingsScreen::AddPart(Part* part) {
  SingletonUse<CMenuSystem> menu;
  if (part != nullptr && menu) menu->AddPart(part, uint8_t(partId));
  return part;
}

void CSettingsScreen::MakeWindow() {
  window = new (std::nothrow) CMenuWindow();
  SingletonUse<CMenuSystem> menu;
  if (menu) {
    windowId = menu->FindFreeId();
    menu->AddPart(window, uint8_t(windowId));
  }
  // Read once here. The display screen therefore keeps its directions while other modes are being
  // tried, as it sets the rotation flag only in Closed.
  directions = GetMenuDirectionBits(MenuRotatedFlag());
}

void CSettingsScreen::Step() {
  switch (phase) {
    case 0: {
      {
        SingletonUse<CMenuSystem> menu;
        if (menu) menu->ShowPart(uint8_t(windowId));
      }
      int32_t w = 0, h = 0;
      WindowSize(w, h);
      const bool rotated = MenuRotatedFlag() == 1;
      if (window != nullptr) window->Open(rotated ? 136 : 240, rotated ? 164 : 116, w, h);
      // Phase 1 is skipped when the window is fully open after its first step or could not be
      // allocated.
      phase = window == nullptr || window->Step() == 1 ? 2 : 1;
      return;
    }
    case 1:
      if (window == nullptr || window->Step() == 1) phase = 2;
      return;
    case 2: {
      {
        SingletonUse<CMenuSystem> menu;
        partId = menu ? menu->FindFreeId() : 0;
      }
      int32_t x = 0, y = 0, w = 0, h = 0;
      if (window != nullptr) window->GetRect(x, y, w, h);
      titlePlate = AddPart(new (std::nothrow) CMenuTitlePlate());
      if (titlePlate != nullptr) {
        titlePlate->caption = Caption();
        titlePlate->width = w;
      }
      items = AddPart(new (std::nothrow) CMenuItemList(2));
      if (items != nullptr) items->highlight = 0;
      BuildItems();
      guide = AddPart(new (std::nothrow) CMenuTextWindow());
      if (guide != nullptr) guide->SetGuide(3);
      phase = 3;
      // Input runs in the same step as the building, because the volume screen selects its row and
      // fills its gauge only there.
      HandleInput();
      return;
    }
    case 3: HandleInput(); return;
    case 4:
      ReleaseParts();
      phase = 5;
      if (!ClosesAtOnce()) return;
      [[fallthrough]];
    case 5:
      if (window != nullptr && window->Close() == 0) return;
      // phase and step are set before Closed, so an override runs with the frame already finished.
      // The window object stays until Close deletes it.
      phase = 0;
      step = 2;
      Closed();
      return;
    default: return;
  }
}

void CSettingsScreen::ReleaseParts() {
  ReleaseScreenParts(titlePlate, items, guide, uint8_t(partId));
}

// During the base destructor a virtual call reaches only this class's own versions, so a subclass
// with more to release must call Close from its own destructor, as the volume screen does. The
// base destructor's second call then finds window null.
void CSettingsScreen::Close() {
  ReleaseParts();
  if (window != nullptr) RemoveParts(windowId);
  delete window;
  window = nullptr;
  step = phase = 0;
}

// ---- Sound volume ----------------------------------------------------------------------

CSoundConfigScreen::~CSoundConfigScreen() { Close(); }

void CSoundConfigScreen::Open() {
  cursor = 0;
  bgmFactor = GetBgmVolumeFactorSetting();
  seFactor = GetSeVolumeFactorSetting();
  MakeWindow();
}

void CSoundConfigScreen::WindowSize(int32_t& width, int32_t& height) const {
  width = 216;
  height = 150;
}

void CSoundConfigScreen::BuildItems() {
  if (items != nullptr) {
    items->SetItem(0, 10, 46, 80);
    items->SetItemValues(0, kMenuMessages, 25);
    items->SetItem(1, 10, 94, 80);
    items->SetItemValues(1, kMenuMessages, 26);
  }
  gauge = AddPart(new (std::nothrow) CMenuGauge(2));
  if (gauge != nullptr) {
    // Each bar lies 16 below its row: 46 + 16 is 62 and 94 + 16 is 110.
    gauge->SetBarPos(0, 10, 62);
    gauge->SetBarPos(1, 10, 110);
  }
}

void CSoundConfigScreen::HandleInput() {
  if (RowMove(directions)) {
    // With two rows, up and down both mean the other one.
    cursor ^= 1;
    PlayMenuSound(kSoundMove);
  }
  if (items != nullptr) items->Select(int8_t(cursor));
  const CPlayerInput& in = PlayerInput(0);
  float& factor = cursor == 0 ? bgmFactor : seFactor;
  if ((in.current & directions.right) != 0) {
    ++volumeHoldFrames;
    // A held direction moves the factor 0.01 a frame, so going from 0 to 1 takes about 100 frames;
    // the clamp below stops it at the ends.
    factor = float(double(factor) + 0.01);
  } else if ((in.current & directions.left) != 0) {
    ++volumeHoldFrames;
    factor = float(double(factor) - 0.01);
  } else {
    volumeHoldFrames = -1;
  }
  for (float* f : {&bgmFactor, &seFactor}) {
    if (*f > 1.0f) *f = 1.0f;
    if (*f < 0.0f) *f = 0.0f;
  }
  if (gauge != nullptr) {
    gauge->SetBarValue(0, int32_t(bgmFactor * 100.0f));
    gauge->SetBarValue(1, int32_t(seFactor * 100.0f));
  }
  // The sample sounds at the level being chosen, the music row's too: the
  // music is paused while the menus run.
  if (volumeHoldFrames >= 0 && volumeHoldFrames % 15 == 0) {
    // The effects' factor is borrowed for one Play: with music at 0.3 and effects at 0.8, the
    // music row sets it to 0.3 and then back to 0.8.
    SetSeVolumeFactor(factor);
    SingletonUse<CMenuSound> sound;
    if (sound) {
      sound->SetVolume(127);
      sound->Play(kSoundSample, -1);
    }
    SetSeVolumeFactor(seFactor);
  }
  if ((in.pressed & kMenuDecide) != 0) {
    {
      SingletonUse<CMenuSound> sound;
      if (sound) sound->Stop(-1);
    }
    SetBgmVolumeFactorSetting(bgmFactor);
    SetSeVolumeFactorSetting(seFactor);
    SetBgmVolumeFactor(bgmFactor);
    SetSeVolumeFactor(seFactor);
    BgmSetVolume(-999);
    SeSetVolume(127);
    phase = 4;
    PlayMenuSound(kSoundDecide);
  } else if ((in.pressed & kMenuCancel) != 0) {
    {
      SingletonUse<CMenuSound> sound;
      if (sound) sound->Stop(-1);
    }
    // The samples have left the edited seFactor in the live factor, so the stored setting goes
    // back in before the cancel sound plays.
    SetBgmVolumeFactor(GetBgmVolumeFactorSetting());
    SetSeVolumeFactor(GetSeVolumeFactorSetting());
    PlayMenuSound(kSoundCancel);
    phase = 4;
  }
}

void CSoundConfigScreen::Draw() {
  DrawDimOverlay(1);
  if (items == nullptr) return;
  {
    SingletonUse<CMessageManager> mes;
    if (mes) mes->SetScaleLevel(1);
  }
  items->DrawItemText(0, kBlack, 1, 1);
  items->DrawItemText(1, kBlack, 1, 1);
}

// Runs in phase 4 and again from Close, so gauge is cleared after the delete.
void CSoundConfigScreen::ReleaseParts() {
  // The gauge shares the screen's part id: its entries go with the others'.
  if (gauge != nullptr && titlePlate == nullptr && items == nullptr && guide == nullptr) RemoveParts(partId);
  delete gauge;
  gauge = nullptr;
  CSettingsScreen::ReleaseParts();
}

// ---- Screen display ---------------------------------------------------------------------

void CDisplayConfigScreen::Open() {
  MakeWindow();
  SingletonUse<CSystemData> sd;
  const int32_t o = sd ? sd->GetScreenMode() : 3, s = sd ? sd->GetScreenSubMode() : 0;
  // Mode 3 starts on the size row, since HandleInput allows neither a row change nor an
  // orientation change in that mode.
  cursor = o == 3 ? 1 : 0;
  savedOrientation = o;
  savedSizeMode = s;
}

void CDisplayConfigScreen::WindowSize(int32_t& width, int32_t& height) const {
  width = 200;
  height = 72;
}

void CDisplayConfigScreen::BuildItems() {
  if (items == nullptr) return;
  items->SetItem(0, 100, 30, 80);
  items->SetItem(1, 100, 46, 80);
  items->Select(int8_t(cursor));
}

// The screens below reopen in the layout of the new orientation.
void CDisplayConfigScreen::Closed() {
  SingletonUse<CSystemData> sd;
  const int32_t own = sd ? sd->local_player : 0;
  const bool turned = sd && sd->GetScreenMode() == 2;
  // After a cancel both arguments are the same mode, as the saved one has been put back by then.
  if (sd) NotifyDisplayChange(savedOrientation, sd->GetScreenMode());
  {
    SingletonUse<CMenuSystem> menu;
    if (menu) *menu->GetRotatedFlag() = turned ? 1 : 0;
  }
  SetButtonAssignment(turned && GetPlayerControlType(own) == 1 ? 1 : 0);
  ApplyButtonAssignment(own);
}

void CDisplayConfigScreen::HandleInput() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  const int32_t o = sd->GetScreenMode(), s = sd->GetScreenSubMode();
  if (o != 3 && RowMove(directions)) {
    cursor ^= 1;
    PlayMenuSound(kSoundMove);
  }
  if (items != nullptr) items->Select(int8_t(cursor));
  const CPlayerInput& in = PlayerInput(0);
  // Size mode 2 exists only with orientation 2 or 3.
  const auto change = [&](int32_t delta) {
    PlayMenuSound(kSoundValue);
    if (cursor == 0) {
      if (o == 3) return;
      // Left passes 2, which is one step back modulo 3: from 0 it gives 2, while right gives 1.
      // The remainder is never 3, so this row cannot enter the fixed mode.
      const int32_t turned = (o + delta) % 3;
      sd->SetScreenMode(turned);
      if (turned != 2 && s == 2) sd->SetScreenSubMode(0);
    } else {
      // With two sizes both directions do the same: 0 goes to 1 and 1 to 0.
      sd->SetScreenSubMode(o == 2 || o == 3 ? (s + delta) % 3 : (s + 1) % 2);
    }
  };
  if ((in.pressed & directions.left) != 0) {
    change(2);
  } else if ((in.pressed & directions.right) != 0) {
    change(1);
  }
  if ((in.pressed & kMenuCancel) != 0) {
    PlayMenuSound(kSoundCancel);
    sd->SetScreenMode(savedOrientation);
    sd->SetScreenSubMode(savedSizeMode);
    phase = 4;
  }
  if ((in.pressed & kMenuDecide) != 0) {
    PlayMenuSound(kSoundDecide);
    phase = 4;
  }
}

void CDisplayConfigScreen::Draw() {
  DrawDimOverlay(1);
  if (items == nullptr) return;
  SingletonUse<CMessageManager> mes;
  SingletonUse<CSystemData> sd;
  if (!mes || !sd || items->count < 2) return;
  mes->SetScaleLevel(1);
  const int32_t o = sd->GetScreenMode(), s = sd->GetScreenSubMode();
  // Mode 3 shows the same text as mode 0, but in grey, because it cannot be changed here.
  static constexpr int32_t kOrientationText[4] = {17, 18, 19, 17};
  static constexpr int32_t kSizeText[3] = {20, 21, 22};
  items->SetItemValues(0, kMenuMessages, o >= 0 && o < 4 ? kOrientationText[o] : -1);
  items->SetItemValues(1, kMenuMessages, s >= 0 && s < 3 ? kSizeText[s] : -1);
  const uint32_t orientation_colour = o == 3 ? 0xFF999999u : kBlack;
  // The captions take the list's own drawing offset so that they stay with their rows, or -1 when
  // the list has no images.
  const int32_t offset = items->images != nullptr ? items->images->offset : -1;
  items->DrawItemText(0, orientation_colour, 1, 1);
  mes->display_mode = MenuRotatedFlag();
  mes->Draw(kMenuMessages, 24, 28, items->items[0].y, 2, orientation_colour, offset, 0);
  items->DrawItemText(1, kBlack, 1, 1);
  mes->display_mode = MenuRotatedFlag();
  mes->Draw(kMenuMessages, 23, 28, items->items[1].y, 2, kBlack, offset, 0);
}
