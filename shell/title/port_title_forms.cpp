#include "shell/title/port_title_forms.h"

#include <cstring>
#include <new>

#include "shell/system/system_data.h"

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

void score_bcd_to_digits(uint8_t out[8], const uint8_t bcd[3]) {
  out[0] = 0;
  for (int32_t i = 0; i < 3; ++i) {
    out[1 + 2 * i] = uint8_t(bcd[i] >> 4);
    out[2 + 2 * i] = uint8_t(bcd[i] & 0x0F);
  }
  out[7] = 0;
}

uint32_t PortDigitsValue(const uint8_t digits[8]) {
  uint64_t value = 0;
  for (int32_t k = 0; k < 8; ++k) value = value * 10 + digits[k];
  return value < kPortScoreCap ? uint32_t(value) : kPortScoreCap;
}

namespace {

uint16_t PortFunction(int32_t word, const PortButtonFunctions& f) {
  return word == 1 ? f.first : word == 2 ? f.second : f.none;
}

}  // namespace

void ApplyPortPlayerButtons(const TitlePlayerRecord& record, const PortButtonFunctions& functions, uint16_t buttons[8],
                            uint16_t extra[4]) {
  for (int32_t i = 0; i < 8; ++i) buttons[i] = PortFunction(record.buttons[kPortButtonWords[i]], functions);
  for (int32_t i = 0; i < 4; ++i) extra[i] = PortFunction(record.extra[i], functions);
}

void ResetPortPlayerButtons(TitlePlayerRecord& record) {
  static constexpr int32_t kDefaults[8] = {0, 0, 0, 0, 2, 0, 2, 1};
  std::memcpy(record.buttons, kDefaults, sizeof kDefaults);
  record.rapid_fire = 0;
}

void ApplyPortUnlocks(const int32_t* indexes, int32_t count) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t index = indexes[k];
    if (index < 0 || index >= copy.switches.count()) continue;
    if (uint32_t(index) >= copy.cheats.size() || copy.cheats[uint32_t(index)] == 0) copy.switches.data()[index] = 0;
  }
  sd->collectibles = copy;
}

void GetPortSwitches(const int32_t* indexes, int32_t count, uint8_t* to) {
  SingletonUse<CSystemData> sd;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t index = indexes[k];
    to[k] = sd && index >= 0 && index < sd->collectibles.switches.count() ? sd->collectibles.switches.data()[index] : 0;
  }
}

void PutPortSwitches(const int32_t* indexes, int32_t count, const uint8_t* from) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t index = indexes[k];
    if (index >= 0 && index < copy.switches.count()) copy.switches.data()[index] = from[k];
  }
  sd->collectibles = copy;
}
