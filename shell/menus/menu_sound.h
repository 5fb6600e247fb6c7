// The sound-effect player of every menu screen: effects of the common bank,
// spread over a rotation of voices while the game's own sounds are paused,
// with three reserved voices that a screen names and may block for a while.
#pragma once

#include <cstdint>

#include "shell/system/singleton.h"

class CMenuSound : public CSingleton<CMenuSound> {
 public:
  static constexpr int32_t kFirstRotating = 3;
  static constexpr int32_t kRotatingVoices = 20;  // 3 to 22
  static constexpr int32_t kLastVoice = 22;

  CMenuSound() = default;
  ~CMenuSound() override = default;

  // Plays common effect `id` on `voice` (-1: the next voice of the rotation);
  // 1 when it started, 0 when refused (a blocked reserved voice) or failed.
  int32_t Play(int32_t id, int32_t voice);
  // Stops a voice (-1: voices 0-22); 1 when done.
  int32_t Stop(int32_t voice);
  // Fades a voice (-1: voices 0-22) out over `passes` mix passes.
  void FadeOut(int32_t passes, int32_t voice);
  void SetVolume(int32_t volume);
  void Update();
  int32_t IsPlaying() { return 0; }

  int32_t nextVoice = kFirstRotating;
  uint8_t blocked[3] = {0, 0, 0};  // reserved voices 0, 1, 2
};

// CMenuSound::Play through a use of the instance.
int32_t PlayMenuSound(int32_t id, int32_t voice = -1);
