// The wireless entry screen (screen request 9): host or join, the host's
// options, the lobby with its entry and host lists, the answers to join
// requests, the move to the game group with the settings exchange, and at
// the end the start of the wireless game or the way back to the game. A
// state machine of 21 states, each showing one lobby panel.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/menus/ingame_menu.h"
#include "shell/title/title_config.h"

class CLobbyScreen;
class CLobbyModePanel;
class CLobbyOptionPanel;
class CEntryListPanel;
class CHostListPanel;
class CLobbyTextPanel;
class CScrollTiles;
class CLobbyCurtain;
class CGuidePlate;

class CWirelessEntryScreen : public CMenuScreen {
 public:
  CWirelessEntryScreen() = default;
  ~CWirelessEntryScreen() override;
  CWirelessEntryScreen(const CWirelessEntryScreen&) = delete;
  CWirelessEntryScreen& operator=(const CWirelessEntryScreen&) = delete;

  // First call starts the fade to black; the second (from the fade-in)
  // builds the panels.
  void Open();
  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void SetState(int32_t s);
  void ShowPanel();

  int32_t fade_step = 0;
  CLobbyModePanel* mode_panel = nullptr;
  CLobbyOptionPanel* option_panel = nullptr;
  CEntryListPanel* entry_list = nullptr;
  CHostListPanel* host_list = nullptr;
  CLobbyTextPanel* text_panel = nullptr;
  CScrollTiles* logo = nullptr;
  CLobbyCurtain* curtain = nullptr;
  CGuidePlate* guide = nullptr;
  int32_t state = 14;
  int32_t previous_state = 21;
  CLobbyScreen* current = nullptr;
  CLobbyScreen* next_panel = nullptr;
  char joining_name[128] = {};
  char host_name[128] = {};
  int32_t frame_counter = 0;
  CObjectList objects;
  // Set once the current panel has been open on 7 frames in a row.
  int32_t ready = 0;
  int32_t player_count = 0;
  int32_t ready_counter = 0;
  // The build's lobby form, and its port display's wallpaper switch (on as
  // a game starts, off after leaving; null: none).
  LobbyForm form = kTitleConfig.lobby_form;
  void (*set_port_wallpaper)(int32_t enabled) = kTitleConfig.set_port_wallpaper;

 private:
  void StateStep();
  void InputStep(int32_t answer);
  void CursorSounds();
  void PlayStateSound();
  // Counts a frame of a timed state: true on the frame after n counted.
  bool CountUpTo(int32_t n);
  int32_t CheatChoice() const;
  void LeaveSequence();
};
