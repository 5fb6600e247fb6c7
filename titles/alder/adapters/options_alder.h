// ALDER's option set: DIFFICULTY (8 choices), PLAYER (4), EXTEND (3) and
// SOUND REMIX (2), with the Normal and Hard presets, stored in the system
// data's option table and in ALDER's settings block.
#pragma once

#include <cstdint>

#include "shell/menus/option_category.h"

class CAlderOptionCategory : public OptionCategory {
 public:
  CAlderOptionCategory() = default;

  void Load() override;
  void Store(bool write) override;
  void GetPreset(int32_t level) override;
  int32_t* GetKindMask() override { return &kindMask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override;
  void GetPlayerStock(int32_t& stock, int32_t& choices) override;
  void GetExtend(const char* const*& lines, int32_t& count) override;
  bool IsSoundRemix() override;
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override;

  int32_t kindMask = kOptionDifficulty | kOptionPlayer | kOptionExtend | kOptionSoundRemix;
};

OptionCategory* CreateAlderOptionCategory();
