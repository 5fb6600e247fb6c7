// STAND-IN windows until they are built (see net_windows.h).
#include "shell/netplay/net_windows.h"

#include <new>

#include "shell/graphics/window.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_sound.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

namespace {

constexpr int32_t kNoticeChoices[2] = {84, 85};
constexpr uint32_t kBoxColour = 0xC0000000u;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

bool Rotated() { return NetSystemData().GetScreenMode() == 2; }

int32_t MessageWidth(int32_t message) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return 0;
  int w = 0, h = 0;
  mes->Measure(0, message, &w, &h, -1);
  return w;
}

int32_t BoxWidth(int32_t text) { return text < 186 ? 225 : text + 40; }

CBoxWindow* NewBox(int32_t width, bool rotated) {
  CBoxWindow* box = new (std::nothrow) CBoxWindow();
  if (box == nullptr) return nullptr;
  box->Create(240 - width / 2, 56, width, 120, 2, kBoxColour);
  box->SetOrientation(rotated ? 1 : 0);
  box->Open();
  return box;
}

bool AtFull(const CBoxWindow* b) { return b != nullptr && b->opening.target == b->height; }
bool Moving(const CBoxWindow* b) { return b != nullptr && b->opening.frames > 0; }

}  // namespace

void LobbyInputFields::InputStep() {
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t pressed = in.pressed, moved = in.pressed | in.repeat;
  if (pressed & confirm) {
    result = cursor;
  } else if (pressed & cancel) {
    result = -2;
  } else if (count > 0 && (moved & previous)) {
    cursor = (cursor + count - 1) % count;
  } else if (count > 0 && (moved & next)) {
    cursor = (cursor + 1) % count;
  }
}

// ---- The notice -----------------------------------------------------------------------

void CNetNoticeWindow::Build(uint32_t c) {
  count = 2;
  result = count;
  cursor = 0;
  colour = c;
  const bool rotated = Rotated();
  previous = rotated ? 8 : 1;
  next = rotated ? 4 : 2;
  int32_t widest = 0;
  for (int i = 0; i < 2; ++i) {
    const int32_t w = MessageWidth(kNoticeChoices[i]);
    if (w > widest) widest = w;
    choice_x[i] = (rotated ? 136 : 240) - (w >> 1);
    choice_y[i] = (rotated ? 214 : 90) + 32 * i;
  }
  ReleaseWindow();
  window = NewBox(BoxWidth(widest), rotated);
  SingletonUse<CMenuSound> sound;
  if (sound) sound->Play(19, -1);
}

void CNetNoticeWindow::Update() {
  if (window == nullptr) return;
  window->Update();
  if (!AtFull(window)) return;
  if (result != count) {
    if (result == -2) {
      result = count;
    } else {
      window->Close();
    }
    return;
  }
  InputStep();
}

void CNetNoticeWindow::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!AtFull(window) || Moving(window)) return;
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  for (int i = 0; i < 2; ++i) {
    mes->Draw(0, kNoticeChoices[i], choice_x[i], choice_y[i], 5, i == cursor ? kRed : kWhite, -1, 0);
  }
}

int32_t CNetNoticeWindow::IsOpen() const { return AtFull(window) ? 1 : 0; }
int32_t CNetNoticeWindow::IsAnimating() const { return Moving(window) ? 1 : 0; }

void CNetNoticeWindow::Close() {
  if (window) window->Close();
}

void CNetNoticeWindow::ReleaseWindow() {
  delete window;
  window = nullptr;
}

// ---- The message box -----------------------------------------------------------------

void CLobbyMessageBox::Reset(uint32_t c) {
  count = 1;
  result = 1;
  cursor = 0;
  confirm = 0x10000;
  cancel = 0x20000;
  previous = 4;
  next = 8;
  colour = c;
  x = 0;
  y = -1;
}

void CLobbyMessageBox::SetMessage(int32_t m, int32_t top) {
  const bool rotated = Rotated();
  if (rotated && m == 101) m = 102;
  if (rotated && m == 92) m = 93;
  message = m;
  int32_t lines = 1;
  {
    SingletonUse<CMessageManager> mes;
    if (mes) lines = mes->CountLines(0, m);
  }
  static constexpr int32_t kShift[5] = {16, 16, 0, -16, -32};
  y = top + kShift[lines >= 1 && lines <= 4 ? lines : 1];
  if (rotated) {
    x = 136;
    y = 214;
    previous = 8;
    next = 4;
  } else {
    x = 240;
    previous = 1;
    next = 2;
  }
  ReleaseWindow();
  window = NewBox(BoxWidth(MessageWidth(m)), rotated);
}

void CLobbyMessageBox::OpenWindow() {
  if (window) window->Open();
}

void CLobbyMessageBox::CloseWindow() {
  if (window) window->Close();
}

void CLobbyMessageBox::Update() {
  if (window == nullptr) return;
  window->Update();
  if (AtFull(window) && result == count) InputStep();
}

void CLobbyMessageBox::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!AtFull(window) || Moving(window) || y <= 0) return;
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->SetScaleLevel(0);
  mes->SetLineSpacing(line_spacing);
  mes->Draw(0, message, x, y, 5, colour, -1, 1);
  mes->SetLineSpacing(0);
}

int32_t CLobbyMessageBox::IsOpened() const { return AtFull(window) && !Moving(window) ? 1 : 0; }
int32_t CLobbyMessageBox::IsAnimating() const { return Moving(window) ? 1 : 0; }

void CLobbyMessageBox::ReleaseWindow() {
  delete window;
  window = nullptr;
}
