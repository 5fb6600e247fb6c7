/*
 * Builds, steps and draws the message box and the choice windows of the wireless entry on top of
 * CBoxWindow. In the choice windows, `result` equal to `count` means that nothing is chosen yet; a
 * cancel (-2) is turned back into that, and other values close the box. The join window steers by
 * control words instead of the pad itself: player 0's buttons go out as a word, and input is
 * rebuilt from the word of the player that the title's form names. Text is drawn once a box rests
 * fully open.
 */
#include "shell/netplay/net_windows.h"

#include <new>

#include "shell/graphics/window.h"
#include "shell/graphics/window_parts.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_sound.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_protocol.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"

namespace {

// Alpha is the top byte and red the lowest, so the box is black at about 75% opacity.
constexpr uint32_t kBoxColour = 0xC0000000u;
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF404040u;

bool Rotated() { return NetSystemData().GetScreenMode() == 2; }

int32_t MessageWidth(int32_t message) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return 0;
  int w = 0, h = 0;
  mes->Measure(0, message, &w, &h, -1);
  return w;
}

// The text gets 20 pixels on each side, with 225 as the least width: 185 gives 225 and 186 gives
// 226.
int32_t BoxWidth(int32_t text) { return text < 186 ? 225 : text + 40; }

// Returns null when memory runs out, which the window methods accept. The caller owns the box and
// frees it in ReleaseWindow.
CBoxWindow* NewBox(int32_t width, bool rotated, int32_t y, int32_t height) {
  CBoxWindow* box = new (std::nothrow) CBoxWindow();
  if (box == nullptr) return nullptr;
  box->Create(240 - width / 2, y, width, height, 2, kBoxColour);
  box->SetOrientation(rotated ? 1 : 0);
  box->Open();
  return box;
}

// `target` is where the box is heading, not its present height, so a fully open box at rest also
// needs !Moving.
bool AtFull(const CBoxWindow* b) { return b != nullptr && b->opening.target == b->height; }
bool Moving(const CBoxWindow* b) { return b != nullptr && b->opening.frames > 0; }

void SetDisplayMode(bool rotated) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->display_mode = rotated ? 1 : 0;
  mes->SetScaleLevel(0);
}

}  // namespace

// ---- The message box ---------------------------------------------------------

void CLobbyMessageBox::Reset(uint32_t c) {
  Arm(1, 4, 8);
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
    if (mes) mes->display_mode = rotated ? 1 : 0;
  }
  // Messages of 1 to 4 lines have a place; others take the one-line place.
  static constexpr int32_t kShift[5] = {16, 16, 0, -16, -32};
  // The text moves up 16 pixels for each further line, which keeps its middle in place: with `top`
  // 100, one line goes to 116 and three lines to 84.
  y = top + kShift[lines >= 1 && lines <= 4 ? lines : 1];
  if (rotated) {
    x = 136;
    // A rotated screen uses this fixed place, whatever `top` and the line count are.
    y = 214;
    previous = 8;
    next = 4;
  } else {
    x = 240;
    previous = 1;
    next = 2;
  }
  // Only the newest box is kept: the one before goes now.
  ReleaseWindow();
  window = NewBox(BoxWidth(MessageWidth(m)), rotated, 56, 120);
}

void CLobbyMessageBox::OpenWindow() {
  if (window) window->Open();
}

void CLobbyMessageBox::CloseWindow() {
  if (window) window->Close();
}

void CLobbyMessageBox::Open() {
  if (window == nullptr || AtFull(window)) return;
  window->Open();
  flags |= kListActive;
}

void CLobbyMessageBox::Close() {
  if (AtFull(window)) window->Close();
}

void CLobbyMessageBox::Update() {
  if (window == nullptr) return;
  window->Update();
  if (AtFull(window)) {
    LobbyInputFields::InputStep();
  } else if (!Moving(window)) {
    // Cleared once the closed box rests, so the list still counts as active during the closing
    // animation.
    flags &= ~kListActive;
  }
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
  // The message manager is shared, so the spacing goes back to 0 for the next text.
  mes->SetLineSpacing(0);
}

int32_t CLobbyMessageBox::GetGuideKind() {
  switch (message) {
    case 78: case 104: case 106: return 3;
    case 79: case 80: return 2;
    case 90: case 92: case 94: case 99: case 101: case 102: return 16;
    default: return 0;
  }
}

int32_t CLobbyMessageBox::IsOpened() const { return AtFull(window) && !Moving(window) ? 1 : 0; }
int32_t CLobbyMessageBox::IsAnimating() const { return Moving(window) ? 1 : 0; }

void CLobbyMessageBox::ReleaseWindow() {
  delete window;
  window = nullptr;
}

// ---- The choice windows -----------------------------------------------------

int32_t CNetWindowBase::IsOpen() const { return AtFull(window) ? 1 : 0; }
int32_t CNetWindowBase::IsAnimating() const { return Moving(window) ? 1 : 0; }
bool CNetWindowBase::FullyOpen() const { return AtFull(window) && !Moving(window); }

void CNetWindowBase::Close() {
  if (window) window->Close();
}

void CNetWindowBase::ReleaseWindow() {
  delete window;
  window = nullptr;
}

void CNetWindowBase::Lay(const int32_t* messages, int32_t n, const int32_t* rows, bool rotated, int32_t box_y,
                         int32_t box_height) {
  SetDisplayMode(rotated);
  int32_t widest = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t w = MessageWidth(messages[i]);
    if (w > widest) widest = w;
    // Centres the line on 240, or on 136 when rotated: text 100 wide starts at 190 or 86.
    choice_x[i] = (rotated ? 136 : 240) - (w >> 1);
    choice_y[i] = rows[i];
  }
  // Only the newest box is kept.
  ReleaseWindow();
  window = NewBox(BoxWidth(widest), rotated, box_y, box_height);
  PlayMenuSound(19, -1);
}

void CNetWindowBase::LocalUpdate() {
  if (window == nullptr) return;
  window->Update();
  if (!AtFull(window)) return;
  const CPlayerInput& in = PlayerInput(0);
  if ((in.pressed | in.repeat) & 3) PlayMenuSound(1, -1);
  // InputStep runs last, so a choice made in one update is met here in the next, and the box
  // starts to close then.
  if (result != count) {
    if (result == -2) {
      result = count;  // cancel never closes the window
    } else {
      PlayMenuSound(2, -1);
      window->Close();
    }
    return;
  }
  LobbyInputFields::InputStep(in.pressed, in.repeat);
}

void CNetWindowBase::DrawChoices(const int32_t* messages, int32_t n, int32_t grey_from) {
  if (window == nullptr) return;
  window->Draw();
  if (!FullyOpen()) return;
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->SetScaleLevel(0);
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t c = i >= grey_from ? kGrey : i == cursor ? kRed : kWhite;
    mes->Draw(0, messages[i], choice_x[i], choice_y[i], 5, c, -1, 0);
  }
}

namespace {
constexpr int32_t kNoticeChoices[2] = {84, 85};
constexpr int32_t kChoiceChoices[3] = {84, 86, 89};
constexpr int32_t kJoinChoices[3] = {83, 82, 85};
}  // namespace

void CNetNoticeWindow::Build(uint32_t c) {
  const bool rotated = Rotated();
  Arm(2, rotated ? 8 : 1, rotated ? 4 : 2);
  colour = c;
  static constexpr int32_t kRows[2][2] = {{90, 122}, {214, 246}};
  Lay(kNoticeChoices, 2, kRows[rotated ? 1 : 0], rotated, 56, 120);
}

void CNetNoticeWindow::Draw() { DrawChoices(kNoticeChoices, 2, 2); }

void CNetChoiceWindow::Build(uint32_t c) {
  const bool rotated = Rotated();
  Arm(3, rotated ? 8 : 1, rotated ? 4 : 2);
  SetThirdChoice(1);
  colour = c;
  static constexpr int32_t kRows[2][3] = {{74, 106, 138}, {198, 230, 262}};
  Lay(kChoiceChoices, 3, kRows[rotated ? 1 : 0], rotated, 56, 120);
}

void CNetChoiceWindow::SetThirdChoice(int32_t enabled) {
  third = uint8_t(enabled);
  // With the third choice off, `count` leaves two choices, while Draw still shows all three lines
  // and greys the last.
  count = third ? 3 : 2;
}

void CNetChoiceWindow::Draw() { DrawChoices(kChoiceChoices, 3, third ? 3 : 2); }

void CNetJoinWindow::Build(uint32_t c) {
  Arm(3, 1, 2);
  colour = c;
  static constexpr int32_t kRows[3] = {74, 106, 138};
  Lay(kJoinChoices, 3, kRows, false, 46, 140);
  open_frames = 0;
}

void CNetJoinWindow::Update() {
  if (window == nullptr) return;
  window->Update();
  if (!AtFull(window)) return;
  // Player 0 steers, so the sounds stay on its console; the result below is handled on every
  // console.
  if (NetSystemData().local_player == 0) {
    const CPlayerInput& in = PlayerInput(0);
    if ((in.pressed | in.repeat) & 3) PlayMenuSound(1, -1);
    if (result != count && result != -2) PlayMenuSound(2, -1);
  }
  if (result != count) {
    if (result == -2) {
      result = count;
    } else {
      window->Close();
    }
  }
  // There is no return after a result: the word is still sent and read in this update, and
  // InputStep itself ignores input once a choice stands. Sending comes first, so a console that
  // reads its own word sees this update's buttons.
  SendInput();
  ReadInput();
  InputStep();
}

void CNetJoinWindow::SendInput() {
  uint16_t word = 0;
  if (NetSystemData().local_player == 0) {
    const CPlayerInput& in = PlayerInput(0);
    const uint32_t b = in.pressed | in.repeat;
    if (b & 1) word |= 2;
    if (b & 2) word |= 4;
    if (b & 0x10000) word |= 8;
    if (b & 0x20000) word |= 16;
  }
  // The first 901 updates send the buttons as they are. After that each console adds the bit for
  // 0x10000 without a press, and InputStep takes it as a timeout if it is in `confirm`.
  if (open_frames < 901) {
    ++open_frames;
  } else {
    word |= 8;
  }
  SetOwnControlWord(word);
}

// Undoes the coding of SendInput: pad bits 1 and 0x10000 go out as 2 | 8 = 10 and come back as
// 0x10001. A word of 256 or more counts as nothing pressed. A negative match_flags_player selects
// the own word.
int32_t GetNetMatchFlagsPort() {
  const int32_t from = NetForm().match_flags_player;
  uint32_t w = GetPlayerControlWord(from < 0 ? NetSystemData().local_player : from);
  if (w >= 256) w = 0;
  int32_t bits = 0;
  if (w & 2) bits |= 1;
  if (w & 4) bits |= 2;
  if (w & 8) bits |= 0x10000;
  if (w & 16) bits |= 0x20000;
  return bits;
}

void CNetJoinWindow::ReadInput() {
  const uint32_t bits = uint32_t(GetNetMatchFlagsPort());
  previous_held = held;
  held = bits;
  pressed = held & ~previous_held;
  released = previous_held & ~held;
  if (held == previous_held) {
    // Repeats are worked out again from the received word: an unchanged non-zero word counts up to
    // kRepeatFire, repeats for one update and goes on from kRepeatAgain. A change restarts the
    // wait.
    repeat_counter = held ? repeat_counter + 1 : CPlayerInput::kRepeatStart;
    if (repeat_counter >= CPlayerInput::kRepeatFire) {
      repeat = held;
      repeat_counter = CPlayerInput::kRepeatAgain;
    } else {
      repeat = 0;
    }
  } else {
    repeat = 0;
    repeat_counter = CPlayerInput::kRepeatStart;
  }
}

void CNetJoinWindow::InputStep() {
  if (result != count) return;
  const uint32_t b = pressed | repeat;
  if (open_frames <= 900) {
    LobbyInputFields::InputStep(b, 0);
  } else if (b & confirm) {
    // Past 900 updates a confirm gives this result instead of the choice under the cursor, whether
    // a player pressed it or SendInput added it.
    result = kTimeout;
  }
}

void CNetJoinWindow::Draw() {
  DrawChoices(kJoinChoices, 3, 3);
  if (!FullyOpen() || NetSystemData().local_player != 1) return;
  // This console only watches.
  MenuPieceWriter out(1, false, -1);
  // Black at 100/255 opacity over the whole 480 by 272 screen, drawn after the choices so that it
  // dims them too.
  out.Flat(0, 0, 480, 272, 0x64000000u);
  out.Commit(1);
}
