// The play statistics.
//
// STAND-IN until the menus and results are built: it keeps the totals that
// start-up loads from the system data, and no score record.
#pragma once

#include <cstdint>

#include "shell/singleton.h"

class CPlayStats : public CSingleton<CPlayStats> {
 public:
  CPlayStats() = default;
  ~CPlayStats() override = default;

  // Copies the 26 statistics pairs (52 words) and the seven header words
  // from the system data and marks the totals loaded.
  void LoadTotals();

  uint32_t pairs[52] = {};
  uint32_t header[7] = {};
  bool totals_loaded = false;
};
