// The windows wireless play shows over a running game: the join-or-quit
// notice (and its three-choice and host-driven forms) and the message box
// that reports a lost link.
#pragma once

#include <cstdint>

#include "shell/netplay/lobby_panel.h"

class CBoxWindow;

// A boxed message with a confirm button.
class CLobbyMessageBox : public CLobbyScreen {
 public:
  CLobbyMessageBox() = default;
  ~CLobbyMessageBox() override { ReleaseWindow(); }
  CLobbyMessageBox(const CLobbyMessageBox&) = delete;
  CLobbyMessageBox& operator=(const CLobbyMessageBox&) = delete;

  void Update() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  int32_t GetGuideKind() override;
  int32_t IsOpened() const override;

  void Reset(uint32_t colour);
  // Places the message (by its line count; the rotated layout has its own
  // numbers and place) and makes a new box, opening; the old box goes.
  void SetMessage(int32_t message, int32_t y);
  void OpenWindow();
  void CloseWindow();
  int32_t IsAnimating() const;
  void SetLineSpacing(float f) { line_spacing = f; }
  void ReleaseWindow();

  int32_t x = 0;
  int32_t y = -1;
  uint32_t colour = 0xFF000000u;
  float line_spacing = 1.0f;
  CBoxWindow* window = nullptr;
  int32_t message = -1;
};

// Two, three or host-chosen choices in a box over the game.
class CNetWindowBase : public CListObject, public LobbyInputFields {
 public:
  CNetWindowBase() = default;
  ~CNetWindowBase() override { ReleaseWindow(); }
  CNetWindowBase(const CNetWindowBase&) = delete;
  CNetWindowBase& operator=(const CNetWindowBase&) = delete;

  // Opening or open.
  int32_t IsOpen() const;
  int32_t IsAnimating() const;
  void Close();
  void ReleaseWindow();

  int32_t choice_x[3] = {0, 0, 0};
  int32_t choice_y[3] = {0, 0, 0};
  uint32_t colour = 0;
  CBoxWindow* window = nullptr;

 protected:
  bool FullyOpen() const;
  // Measures the choices, places them and opens a new box.
  void Lay(const int32_t* messages, int32_t n, const int32_t* rows, bool rotated, int32_t box_y, int32_t box_height);
  void DrawChoices(const int32_t* messages, int32_t n, int32_t grey_from);
  // The notice's and the choice window's frame step.
  void LocalUpdate();
};

// Join (84) or quit (85), each console with its own pad.
class CNetNoticeWindow : public CNetWindowBase {
 public:
  void Build(uint32_t colour);
  void Update() override { LocalUpdate(); }
  void Draw() override;
};

// Join (84), wait (86) or a third choice (89) that can be disabled.
class CNetChoiceWindow : public CNetWindowBase {
 public:
  void Build(uint32_t colour);
  void SetThirdChoice(int32_t enabled);
  void Update() override { LocalUpdate(); }
  void Draw() override;

  uint8_t third = 0;
};

// The join window's buttons: the match flags of the control word of this
// frame of the player the title's form names (the host's by default): 2, 4,
// 8 and 16 give 1, 2, 0x10000 and 0x20000; a word of 256 or more none.
int32_t GetNetMatchFlagsPort();

// Three choices (83, 82, 85) that the host answers for every console
// through the control words of the frame protocol; confirm is forced after
// 900 open frames, and the answer is then 4 (time-out).
class CNetJoinWindow : public CNetWindowBase {
 public:
  static constexpr int32_t kTimeout = 4;

  void Build(uint32_t colour);
  void Update() override;
  void Draw() override;
  void SendInput();
  void ReadInput();
  void InputStep();

  // The button tracker over player 0's word.
  uint32_t held = 0, previous_held = 0, pressed = 0, released = 0;
  int32_t repeat_counter = 968;
  uint32_t repeat = 0;
  // Frames the window has been open (up to 901). One window a console, so
  // the counter lives with it.
  int32_t open_frames = 0;
};
