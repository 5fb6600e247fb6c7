/*
 * Asks a two-choice question as a chain of steps: Update runs the handler for `step`, and each
 * handler moves `step` on when its part is done, so one call advances at most one step. The window
 * and the choices sit in CMenuSystem under separate ids, which lets the choices go while the
 * window still animates shut. Draw goes by textShown and the pointers, not by the step. Close
 * resets `step` but leaves `selection`, so the answer can still be read after Update has returned
 * 0.
 */
#include "shell/netplay/save_question_screen.h"

#include <algorithm>
#include <new>

#include "shell/graphics/anim_sprite.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/pause_menu.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

namespace {

StaticSingletonUser<CMenuSystem> g_menu_system_user;

constexpr int32_t kFirstChoiceText = 116, kSecondChoiceText = 117;
constexpr int32_t kSoundMove = 1, kSoundDecide = 2;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int32_t kGuideDecide = 1;

struct Centre {
  int32_t x, y;
};
Centre WindowCentre(bool rotated) { return rotated ? Centre{136, 164} : Centre{240, 116}; }

// The test for a negative id comes first because the cast would turn -1 into part 255. The id is
// forgotten even when no menu system exists, so a second call does nothing.
void RemoveWindowPart(int32_t& id) {
  if (id < 0) return;
  if (CMenuSystem* menu = CMenuSystem::Existing()) menu->RemovePart(uint8_t(id));
  id = -1;
}

}  // namespace

// Only a `rotated` of exactly 1 adds one: id 22 gives 40 upright and 41 rotated. The word8 case of
// id 18 gives 39 in both layouts.
int32_t SaveQuestionMessage(int32_t id, int32_t rotated, int32_t word8) {
  const int32_t r = rotated == 1 ? 1 : 0;
  switch (id) {
    case 18: return word8 == 1 ? 39 : 37 + r;
    case 19: return 43 + r;
    case 20: return 45;
    case 21: return 46;
    case 22: return 40 + r;
    case 23: return 42;
    case 24: return 11 + r;
    default: return -1;
  }
}

// An id without a message leaves the window unmade, and BeginWindow then opens its plain box.
void CSaveMessageScreen::Open(int32_t id) {
  const int32_t number = SaveQuestionMessage(id, MenuRotatedFlag(), GetSystemDataWord(8));
  if (number >= 0) SetMessage(kMenuMessages, number);
}

void CSaveMessageScreen::SetMessage(int32_t slot, int32_t number) {
  messageSlot = slot;
  messageNumber = number;
  int tw = 0, th = 0;
  {
    SingletonUse<CMessageManager> mes;
    if (mes) {
      mes->SetScaleLevel(1);
      mes->Measure(slot, number, &tw, &th, -1);
    }
  }
  const bool rotated = MenuRotatedFlag() == 1;
  // The 32 added to the text width are the two 16-pixel margins Draw uses. A text 100 wide asks
  // for 132 and gets the minimum 168; one 460 wide asks for 492 and is cut to 480, or to 272 when
  // rotated.
  const int32_t w = std::min(std::max(tw + 32, 168), rotated ? 272 : 480);
  // The 60 leaves room for the choice row, which BuildChoices puts 24 above the bottom edge: a
  // text 40 high gives a window of 100.
  const int32_t h = std::max(th + 60, 80);
  const Centre c = WindowCentre(rotated);
  if (window == nullptr) window = new (std::nothrow) CMenuWindow();
  if (window != nullptr) window->Open(c.x, c.y, w, h);
  if (textShown == 0) selection = 1;
}

int32_t CSaveMessageScreen::Update() {
  switch (step) {
    case 0: BeginWindow(); break;
    case 1: StepOpening(); break;
    case 2: BuildChoices(); break;
    case 3: TakeInput(); break;
    case 4: RemoveChoices(); break;
    case 5: StepClosing(); break;
    default: break;
  }
  // StepClosing sets kSteps within this same call, so the parts are released and 0 is returned
  // without another frame.
  if (step == kSteps) {
    Close();
    return 0;
  }
  return 1;
}

void CSaveMessageScreen::BeginWindow() {
  // Still -1 when SetMessage never ran; the first choice is then the preselected one.
  if (selection == -1) selection = 0;
  textShown = 0;
  SingletonUse<CMenuSystem> menu;
  windowPartId = menu ? menu->FindFreeId() : -1;
  const bool rotated = MenuRotatedFlag() == 1;
  if (window == nullptr && zoomFrame == nullptr) {
    // Opened without a message: the plain question box.
    const Centre c = WindowCentre(rotated);
    window = new (std::nothrow) CMenuWindow();
    if (window != nullptr) window->Open(c.x, c.y, 216, 160);
  }
  if (menu && windowPartId >= 0) {
    if (window != nullptr) {
      menu->AddPart(window, uint8_t(windowPartId));
    } else if (zoomFrame != nullptr) {
      menu->AddPart(zoomFrame, uint8_t(windowPartId));
    }
  }
  // The choices lie side by side: the layout's left and right toggle them.
  const MenuDirectionBits d = GetMenuDirectionBits(MenuRotatedFlag());
  toggleKeys[0] = d.left;
  toggleKeys[1] = d.right;
  step = 1;
}

void CSaveMessageScreen::StepOpening() {
  // With neither a window nor a zoom frame there is nothing to wait for, and the step passes at
  // once.
  const bool arrived = window != nullptr ? window->Step() == 1 : (zoomFrame == nullptr || zoomFrame->Step() == 1);
  if (arrived) step = 2;
}

void CSaveMessageScreen::GetWindowRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
  x = y = w = h = 0;
  if (window != nullptr) {
    window->GetRect(x, y, w, h);
  } else if (zoomFrame != nullptr) {
    zoomFrame->GetRect(&x, &y, &w, &h);
  }
}

void CSaveMessageScreen::BuildChoices() {
  int32_t x, y, w, h;
  GetWindowRect(x, y, w, h);
  choices = new (std::nothrow) CMenuItemList(2);
  if (choices != nullptr) {
    // The choices start 80 apart around the middle: in the plain box, 216 wide and 160 high, at x
    // 38 and 118, y 136.
    choices->SetItem(0, w / 2 - 70, h - 24, 60);
    choices->SetItem(1, w / 2 + 10, h - 24, 60);
    choices->SetItemValues(0, kMenuMessages, kFirstChoiceText);
    choices->SetItemValues(1, kMenuMessages, kSecondChoiceText);
    choices->Select(int8_t(selection));
  }
  textWindow = new (std::nothrow) CMenuTextWindow();
  SingletonUse<CMenuSystem> menu;
  if (menu) {
    // The list and the text window share one id, so ReleaseChoices can hand both over with a
    // single number.
    choicePartId = menu->FindFreeId();
    if (choices != nullptr) menu->AddPart(choices, uint8_t(choicePartId));
    if (textWindow != nullptr) menu->AddPart(textWindow, uint8_t(choicePartId));
  }
  // No cancel here: the guide offers decide alone.
  if (textWindow != nullptr) textWindow->SetGuide(kGuideDecide);
  textShown = 1;
  step = 3;
}

void CSaveMessageScreen::TakeInput() {
  const CPlayerInput& in = PlayerInput(0);
  const int32_t before = selection;
  // Either key flips the selection, so there is no end to stop at. A toggle in the same frame as
  // decide wins, and the decide press is dropped.
  if (((in.pressed | in.repeat) & (toggleKeys[0] | toggleKeys[1])) != 0) {
    selection = selection == 0 ? 1 : 0;
  } else if ((in.pressed & kMenuDecide) != 0) {
    PlayMenuSound(kSoundDecide);
    step = 4;
  }
  if (choices != nullptr) choices->Select(int8_t(selection));
  if (selection != before) PlayMenuSound(kSoundMove);
}

// Runs twice on the normal way out, from RemoveChoices and again from Close. The empty plate
// pointer fills the title plate argument, as this screen has none.
void CSaveMessageScreen::ReleaseChoices() {
  CMenuTitlePlate* noPlate = nullptr;
  ReleaseScreenParts(noPlate, choices, textWindow, uint8_t(choicePartId));
  choicePartId = -1;
}

void CSaveMessageScreen::RemoveChoices() {
  ReleaseChoices();
  // Keeps Draw from writing the message while the window shrinks.
  textShown = 0;
  step = 5;
}

void CSaveMessageScreen::StepClosing() {
  const bool closed = window != nullptr ? window->Close() == 1 : (zoomFrame == nullptr || zoomFrame->Close() == 1);
  if (closed) step = kSteps;
}

void CSaveMessageScreen::Draw() {
  DrawDimOverlay(1);
  if (textShown != 0) {
    SingletonUse<CMessageManager> mes;
    if (mes) {
      int32_t x, y, w, h;
      GetWindowRect(x, y, w, h);
      int32_t offset = -1;
      if (CMenuSystem* menu = CMenuSystem::Existing()) {
        const int32_t o = menu->images.offset;
        // An offset outside the sprite manager's range is replaced by -1 before it reaches the
        // text drawing.
        offset = o >= 0 && o < CSpriteMng::kOffsets ? o : -1;
      }
      mes->display_mode = MenuRotatedFlag() == 1 ? 1 : 0;
      mes->SetScaleLevel(1);
      mes->DrawWrapped(messageSlot, messageNumber, 16, 12, w - 32, 3, kBlack, offset);
    }
  }
  if (choices != nullptr) {
    for (uint8_t k = 0; k < 2; ++k) choices->DrawItemText(k, kBlack, 1, 1);
  }
}

// The window's part is taken out of the menu system before the objects are deleted, so no deleted
// window stays registered. The destructor calls this again, and the null pointers make that second
// delete harmless.
void CSaveMessageScreen::Close() {
  ReleaseChoices();
  RemoveWindowPart(windowPartId);
  delete window;
  delete zoomFrame;
  window = nullptr;
  zoomFrame = nullptr;
  step = 0;
}
