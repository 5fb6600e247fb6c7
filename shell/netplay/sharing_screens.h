// The game-sharing thank-you screen (screen request 25): a full-screen
// picture for 300 frames, whatever the player presses.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"

class CSharingThanksScreen : public CMenuScreen {
 public:
  static constexpr int32_t kFrames = 300;

  CSharingThanksScreen() = default;
  ~CSharingThanksScreen() override { Close(); }
  CSharingThanksScreen(const CSharingThanksScreen&) = delete;
  CSharingThanksScreen& operator=(const CSharingThanksScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;

  int32_t step = 0;
  int32_t frames = 0;
  int32_t image = -1;
};
