// The checkpoint save controller.
//
// Minimal form until the save controller is built: it keeps nothing of its
// own, so the checkpoint image passes through start-up and hand-over as it is.
#pragma once

#include <cstdint>

#include "shell/singleton.h"

class CSaveController : public CSingleton<CSaveController> {
 public:
  CSaveController() = default;
  ~CSaveController() override = default;

  // Takes the checkpoint image at start-up.
  void LoadImage(uint8_t* image);
  // Writes this title's state back into the checkpoint image.
  void BuildImage();
};
