// The save-data screens (requests 10-16). Request 10 saves the system data:
// the system-data save flow does the work and asks the questions, and this
// screen gives it a face (the drifting logo, the message window with the
// flow's text and the yes/no labels, the guide bar) and hands the player's
// answers back. Requests 11-16 each run one savedata request and show its
// progress with the save layer's own window.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window.h"
#include "shell/menus/ingame_menu.h"

class CMenuTextWindow;
class CScrollTiles;
class CSystemDataSaveFlow;
struct SavedataRequest;

class CSaveDataScreen : public CMenuScreen {
 public:
  CSaveDataScreen() = default;
  ~CSaveDataScreen() override;
  CSaveDataScreen(const CSaveDataScreen&) = delete;
  CSaveDataScreen& operator=(const CSaveDataScreen&) = delete;

  int32_t Open(int32_t id);
  void SetRequestId(int32_t id);
  int32_t Update() override;
  void Draw() override;
  void Close() override;
  // The choice the window asks for now: 0 none, 1 two labels, 2 one
  // confirmation.
  int32_t ShownChoice() const;

  int32_t requestId = -1;
  int32_t frames = 0;
  int32_t partId = -1;
  int32_t flowStarted = 0;
  int32_t labelImage = -1;
  SavedataRequest* request = nullptr;  // requests 11-16
  CSystemDataSaveFlow* flow = nullptr;  // request 10
  CListCursor* cursor = nullptr;       // request 10
  CScrollTiles* logo = nullptr;
  CMenuTextWindow* guideBar = nullptr;
  CStripWindow strip;

 private:
  void OpenListWindow();
  int32_t UpdateFlow();
  void DrawFlow();
};
