// The later console-port titles' forms of a few title-class slots (SEQUOIA,
// GINKGO, HAZEL, JUNIPER, KAURI, LARCH), each taking the title's values:
// the settings adapter's default display (orientation 1, size mode 0), the
// checkpoint state's 104-byte buffer made on first use, the option set of
// DIFFICULTY (8 choices) and SOUND REMIX (2) kept in the title's record of
// the system data, and the comparison of two ranking rows' names.
#pragma once

#include <cstdint>

#include "shell/menus/option_category.h"
#include "shell/save/save_controller.h"
#include "shell/title/title_settings.h"

class CPortTitleSettings : public CTitleSettings {
 public:
  void SetDefaultDisplayModes() override;
};

class CPortCheckpointState : public CCheckpointState {
 public:
  static constexpr int32_t kStateBytes = 104;
  void InitBuffer() override;
};

class PortOptionCategory : public OptionCategory {
 public:
  // DIFFICULTY's and SOUND REMIX's values of game levels 0-3.
  using Presets = int32_t[4][2];
  PortOptionCategory(int32_t title, const Presets& presets) : title_(title), presets_(presets) {}

  // From the title's record at the settings block's game level.
  void Load() override;
  // With `write`: the values kept as the working ones for level Custom
  // (else SOUND REMIX's alone), then the working values into the title's
  // record and the level into the system data.
  void Store(bool write) override;
  void GetPreset(int32_t level) override;
  int32_t* GetKindMask() override { return &kind_mask; }
  void GetDifficulty(int32_t& value, int32_t& choices) override;
  bool IsSoundRemix() override { return values[1] == 1; }
  void GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) override;

  int32_t kind_mask = kOptionDifficulty | kOptionSoundRemix;

 protected:
  int32_t title_;
  const Presets& presets_;
};

// The three name bytes (8-10) of row i of one table of 16-byte rows and row
// j of another: 0 when equal, else 1.
int32_t CompareRecordName(const uint8_t* a, int32_t i, const uint8_t* b, int32_t j);
