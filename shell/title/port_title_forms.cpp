#include "shell/title/port_title_forms.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kRecordRowBytes = 16;
constexpr int32_t kNameAt = 8, kNameBytes = 3;

struct KindInfo {
  int32_t kind, index, choices;
};
constexpr KindInfo kKinds[] = {{kOptionDifficulty, 0, 8}, {kOptionSoundRemix, 1, 2}};

}  // namespace

void CPortTitleSettings::SetDefaultDisplayModes() {
  TitleSettingsBlock* b = GetSettingsBlock();
  if (b == nullptr) return;
  b->orientation = 1;
  b->size_mode = 0;
}

void CPortCheckpointState::InitBuffer() {
  state_size = kStateBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kStateBytes]();
}

void PortOptionCategory::Load() {
  const int32_t saved = GetTitleGameLevel();
  LoadTitleRecord(title_, saved >= 0 && saved <= 2 ? saved : kLevelNormal);
}

void PortOptionCategory::Store(bool write) {
  if (!write) return;
  StoreTitleRecord(title_, 1);
}

void PortOptionCategory::GetPreset(int32_t preset) {
  if (preset < 0 || preset > 3) preset = kLevelNormal;
  values[0] = presets_[preset][0];
  values[1] = presets_[preset][1];
}

void PortOptionCategory::GetDifficulty(int32_t& value, int32_t& choices) {
  int32_t index = 0;
  GetKindInfo(kOptionDifficulty, index, choices);
  value = values[index];
}

void PortOptionCategory::GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) {
  for (const KindInfo& k : kKinds) {
    if (k.kind != kind) continue;
    index = k.index;
    choices = k.choices;
    return;
  }
  OptionCategoryReport("OptionCategory error!!\n", kind & kind_mask);
}

int32_t CompareRecordName(const uint8_t* a, int32_t i, const uint8_t* b, int32_t j) {
  return std::memcmp(a + i * kRecordRowBytes + kNameAt, b + j * kRecordRowBytes + kNameAt, kNameBytes) == 0 ? 0 : 1;
}
