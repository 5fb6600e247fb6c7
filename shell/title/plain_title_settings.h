// A title settings adapter that keeps only the settings block: the block
// lies at `Offset` in the title area, and every other slot does nothing.
// Test modules and tests use it, and titles whose adapter does no more yet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/save/save_buffers.h"
#include "shell/title/title_settings.h"

template <size_t Offset>
class PlainTitleSettings : public CTitleSettings {
 public:
  void ResetGameSettings() override {}
  void ResetRecordTable(int32_t) override {}
  void RefreshGame() override {}
  void StoreFromGame() override {}
  void LoadIntoGame() override {}
  TitleSettingsBlock* GetSettingsBlock() override {
    return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + Offset);
  }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return 0; }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
};

// A title's one settings object, for its TitleConfig: made on the first
// Get, deleted by Delete.
template <size_t Offset>
struct PlainSettingsSlot {
  static CTitleSettings* Get() {
    if (object == nullptr) object = new PlainTitleSettings<Offset>();
    return object;
  }
  static void Delete() {
    delete object;
    object = nullptr;
  }
  static inline PlainTitleSettings<Offset>* object = nullptr;
};
