// The panels of the wireless entry screen: the mode choice, the host's
// entry list, the joining console's host list and the message panel.
#pragma once

#include <cstdint>

#include "shell/netplay/lobby_panel.h"
#include "shell/text/system_font.h"

class CNormalWindow;
class CStripWindow;

// A panel in a normal window that opens and closes over 10 frames; it stays
// active until its window has closed.
class CWindowPanel : public CLobbyScreen {
 public:
  CWindowPanel() = default;
  ~CWindowPanel() override;
  CWindowPanel(const CWindowPanel&) = delete;
  CWindowPanel& operator=(const CWindowPanel&) = delete;

  void Open() override;
  void Close() override;
  int32_t IsOpened() const override;
  // Opening or open.
  bool WindowOpening() const;

  CNormalWindow* window = nullptr;
  CObjectList members;
  CLobbyRow* rows[3] = {};
  int32_t row_count = 0;

 protected:
  void MakeWindow(int32_t x, int32_t y, int32_t height);
  void AddRow(int32_t i, CLobbyRow* row);
  // Steps the window; while it opens or is open, the input rule (when
  // `input`) and the highlight of the cursor's row; once closed, inactive.
  void StepWindow(bool input, bool highlight);
  void ReleaseParts();
};

class CLobbyModePanel : public CWindowPanel {
 public:
  CLobbyModePanel();
  ~CLobbyModePanel() override { Release(); }
  void Build();
  void Release();
  void Update() override { StepWindow(true, true); }
  void Draw() override;
  int32_t GetGuideKind() override { return 3; }

  CLobbyLabel label;
};

class CHostListPanel : public CWindowPanel {
 public:
  CHostListPanel() = default;
  ~CHostListPanel() override { Release(); }
  void Build();
  void Release();
  void AddHost(int32_t row, const char* nickname);
  void ClearHost(int32_t row);
  int32_t HasHost(int32_t row) const;
  void Update() override { StepWindow(true, true); }
  void Draw() override;
  int32_t GetGuideKind() override { return 3; }
  int32_t IsWaiting() override { return 1; }

  CLobbyLabel label;
  CLobbyFrame* tab = nullptr;
  SystemFontText hosts[3];
  SystemFontText own_name;
};

class CEntryListPanel : public CWindowPanel {
 public:
  CEntryListPanel() = default;
  ~CEntryListPanel() override { Release(); }
  void Build();
  void Release();
  void AddEntry(int32_t slot, const char* nickname);
  void ClearEntry(int32_t slot);
  int32_t HasEntry(int32_t slot) const;
  int32_t IsEntryListFull() const;
  void Update() override;
  void Draw() override;
  int32_t GetGuideKind() override;
  int32_t IsWaiting() override { return IsEntryListFull() ? 0 : 1; }

  CLobbyLabel label;
  int32_t player_rows = 2;
  CLobbyRow* start_button = nullptr;
  CLobbyFrame* tab = nullptr;
  SystemFontText entries[2];
  SystemFontText own_in_row;  // shares the tab's glyphs; never frees them
  SystemFontText own_on_tab;
};

// The message panel: a message on a strip across the screen, optionally
// with a nickname inside it and a yes/no choice under it.
class CLobbyTextPanel : public CLobbyScreen {
 public:
  CLobbyTextPanel() { Reset(0xFF000000u); }
  ~CLobbyTextPanel() override { Release(); }
  CLobbyTextPanel(const CLobbyTextPanel&) = delete;
  CLobbyTextPanel& operator=(const CLobbyTextPanel&) = delete;

  void Update() override;
  void Draw() override;
  void Open() override;
  void Close() override;
  int32_t GetGuideKind() override;
  int32_t IsOpened() const override;

  void Reset(uint32_t colour);
  void SetMessage(int32_t message, int32_t y);
  void SetChoice(int32_t y);
  void SetCursor(int32_t index);
  void SetNickname(const char* nickname, int32_t y);
  void OpenWindow();
  void CloseWindow();
  int32_t IsAnimating() const;
  void SetLineSpacing(float f) { line_spacing = f; }
  void Release();

  int32_t x = 240;
  int32_t y = -1;
  uint32_t colour = 0xFF000000u;
  float line_spacing = 1.0f;
  SystemFontText nickname;
  CLobbyYesNo* choice = nullptr;
  CStripWindow* window = nullptr;
  int32_t message = -1;
};
