// The system font.
//
// Minimal form until the system font is built: the exit path shuts it down.
#pragma once

#include "shell/singleton.h"

class CSystemFont : public CSingleton<CSystemFont> {
 public:
  CSystemFont() = default;
  ~CSystemFont() override = default;

  void Shutdown();
};
