// Stand-in for DAMSON's settings adapters and checkpoint state, which
// replaces this file and settings_adapter.cpp: the DAMSON version's
// settings block in the save data's record area and an adapter that resets
// it and reports from it (as the NORMAL and ASPEN classes do); its load
// fills the DAMSON store with the default tables and keeps the save data's
// own, whose bytes reach the game only once they are checked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/title/title_settings.h"
#include "titles/damson/settings_tables.h"

// A version's settings block (584 bytes of the record area).
struct DamsonSettingsBlock {
  TitleSettingsBlock head;
  OptionTable options;
  RankingTable rankings[3];  // by game level
  ButtonTables buttons;
  uint8_t unused[4];
};
static_assert(sizeof(DamsonSettingsBlock) == 584);
static_assert(offsetof(DamsonSettingsBlock, options) == 280 && offsetof(DamsonSettingsBlock, buttons) == 476);

inline constexpr size_t kDamsonBlockOffset = 10104;

// The default tables of every version.
OptionTable DefaultOptionTable();
RankingTable DefaultRankingTable();
ButtonTables DefaultButtonTables();

CTitleSettings* GetDamsonSettings();
void DeleteDamsonSettings();
