// The two windows wireless play shows over a running game: the net notice
// (join or quit) and the message box that reports a lost link.
//
// STAND-IN until the lobby's message box and the in-game net windows are
// built. Both keep the operations, fields and results the game-side glue
// uses: a box window that opens and closes over 5 frames, the lobby panels'
// input convention (confirm 0x10000 gives the cursor's choice, cancel
// 0x20000 gives -2, previous and next move the cursor; a result equal to the
// count means no answer), and the message or choice texts drawn centred at
// layer 5. The rotated layout keeps only its message numbers and x.
#pragma once

#include <cstdint>

class CBoxWindow;

// The input fields every lobby panel and net window has.
struct LobbyInputFields {
  int32_t cursor = 0;
  int32_t result = 1;
  int32_t count = 1;
  uint32_t confirm = 0x10000;
  uint32_t cancel = 0x20000;
  uint32_t previous = 1;
  uint32_t next = 2;

  // One frame of player 0's newly pressed and repeating buttons.
  void InputStep();
};

class CNetNoticeWindow : public LobbyInputFields {
 public:
  CNetNoticeWindow() = default;
  ~CNetNoticeWindow() { ReleaseWindow(); }
  CNetNoticeWindow(const CNetNoticeWindow&) = delete;
  CNetNoticeWindow& operator=(const CNetNoticeWindow&) = delete;

  void Build(uint32_t colour);
  void Update();
  void Draw();
  // Opening or open.
  int32_t IsOpen() const;
  int32_t IsAnimating() const;
  void Close();
  void ReleaseWindow();

  int32_t choice_x[2] = {0, 0};
  int32_t choice_y[2] = {0, 0};
  uint32_t colour = 0;
  CBoxWindow* window = nullptr;
};

class CLobbyMessageBox : public LobbyInputFields {
 public:
  CLobbyMessageBox() = default;
  ~CLobbyMessageBox() { ReleaseWindow(); }
  CLobbyMessageBox(const CLobbyMessageBox&) = delete;
  CLobbyMessageBox& operator=(const CLobbyMessageBox&) = delete;

  void Reset(uint32_t colour);
  // Places the message and makes a new box, opening.
  void SetMessage(int32_t message, int32_t y);
  void OpenWindow();
  void CloseWindow();
  void Update();
  void Draw();
  // Fully open, at rest.
  int32_t IsOpened() const;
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
