/*
 * Converts between the records port titles keep and the forms the shell works with. The option set
 * holds its working values in memory between Load and Store, while the free functions keep no
 * state between calls and work on the caller's buffers or on the collectibles of the system data.
 * Those collectibles are changed in a local copy that is assigned back once at the end. Indexes
 * and levels that come from saved data or title tables are range-checked before they select an
 * element.
 */
#include "shell/title/port_title_forms.h"

#include <cstring>
#include <new>

#include "shell/system/system_data.h"

namespace {

constexpr int32_t kRecordRowBytes = 16;
constexpr int32_t kNameAt = 8;
constexpr int32_t kRankingRows = 5;

}  // namespace

void CPortTitleSettings::SetDefaultDisplayModes() {
  TitleSettingsBlock* b = GetSettingsBlock();
  if (b == nullptr) return;
  b->orientation = 1;
  b->size_mode = 0;
}

void CPortCheckpointState::InitBuffer() {
  state_size = kStateBytes;
  // The buffer starts zeroed, and one that already exists keeps its contents. A failed allocation
  // leaves the pointer null, so a later call tries again.
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kStateBytes]();
}

void CSingleCheckpointState::InitBuffer() {
  state_size = kStateBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kStateBytes]();
}

void PortOptionCategory::Load() {
  const int32_t saved = GetTitleGameLevel();
  // Any saved level outside 0-2, level 3 included, loads as Normal.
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
  // In a set without DIFFICULTY the index comes back as 0, so the read below stays inside the
  // values and the caller sees 0 choices.
  GetKindInfo(kOptionDifficulty, index, choices);
  value = values[index];
}

void PortOptionCategory::GetKindInfo(int32_t kind, int32_t& index, int32_t& choices) {
  for (const Kind& k : kinds_) {
    if (k.kind != kind) continue;
    index = k.index;
    choices = k.choices;
    return;
  }
  OptionCategoryReport("OptionCategory error!!\n", kind & kind_mask);
  index = 0;
  choices = 0;
}

int32_t CompareRecordName(const uint8_t* a, int32_t i, const uint8_t* b, int32_t j, int32_t name_bytes) {
  // A length outside 0-8 becomes 8, the bytes left in a row after the name's start; a length of 0
  // makes any two names equal.
  if (name_bytes < 0 || name_bytes > kRecordRowBytes - kNameAt) name_bytes = kRecordRowBytes - kNameAt;
  return std::memcmp(a + i * kRecordRowBytes + kNameAt, b + j * kRecordRowBytes + kNameAt, size_t(name_bytes)) == 0
             ? 0
             : 1;
}

void MergePortRanking(uint8_t own[80], const uint8_t peer[80], uint32_t (*score)(const uint8_t* row),
                      int32_t name_bytes) {
  // The result is built apart because rows of the own table are still read after earlier places
  // are filled.
  uint8_t out[kRankingRows * kRecordRowBytes] = {};
  int32_t i = 0, j = 0;
  // Each row taken passes over at least one row of a list, so neither runs
  // out before the fifth.
  for (int32_t k = 0; k < kRankingRows; ++k) {
    const uint32_t theirs = score(peer + kRecordRowBytes * i), ours = score(own + kRecordRowBytes * j);
    const uint8_t* take;
    if (ours > theirs) {
      take = own + kRecordRowBytes * j++;
    } else if (ours == theirs && CompareRecordName(own, j, peer, i, name_bytes) == 0) {
      // With own scores 50, 30 and peer scores 50, 40, where both 50s carry one name, the result
      // begins 50, 40, 30. Had the names differed, both 50s would stay, the peer's first.
      take = peer + kRecordRowBytes * i++;
      ++j;
    } else {
      take = peer + kRecordRowBytes * i++;
    }
    std::memcpy(out + kRecordRowBytes * k, take, kRecordRowBytes);
  }
  std::memcpy(own, out, sizeof out);
}

void score_bcd_to_digits(uint8_t out[8], const uint8_t bcd[3]) {
  out[0] = 0;
  for (int32_t i = 0; i < 3; ++i) {
    // Bytes 12 34 56 (hex) give digits 0 1 2 3 4 5 6 0, which PortDigitsValue reads as 1234560.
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
  // Indexed by record word, not by pad button: through kPortButtonWords, cross reads word 7 and
  // gets 1, circle reads word 6 and gets 2.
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
    // A switch with no entry in the cheat list counts as locked. Switches are only ever cleared
    // here, so an unlocked cheat keeps its current setting.
    if (uint32_t(index) >= copy.cheats.size() || copy.cheats[uint32_t(index)] == 0) copy.switches.data()[index] = 0;
  }
  sd->collectibles = copy;
}

void GetPortSwitches(const int32_t* indexes, int32_t count, uint8_t* to) {
  SingletonUse<CSystemData> sd;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t index = indexes[k];
    // Every one of the count bytes is written, as 0 when there is no system data, so the caller's
    // buffer needs no clearing first.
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
