/*
 * Fills the settings image with defaults and vets records read from a card. The three default
 * routines write separate byte ranges, so their order does not matter, and none of them touches
 * the display offsets or the mono byte. Writes go through the kauri_settings pointer, which must
 * point at a full image.
 */
#include "titles/kauri/port/settings.h"

#include <cstring>

#include "titles/kauri/data/program_data.h"

KauriSettingsImage kauri_settings_image;
uint8_t* kauri_settings = kauri_settings_image.bytes;
uint8_t kauri_pad_ids[2] = {0x00, 0x10};

namespace {

void Put32(int32_t at, uint32_t v) { std::memcpy(kauri_settings + at, &v, 4); }

// Both hex digits must be 0-9: 0x39 passes, 0x3A does not.
bool DecimalCoded(uint8_t b) { return (b & 0x0F) <= 9 && (b >> 4) <= 9; }

}  // namespace

void kauri_default_settings() {
  uint8_t* s = kauri_settings;
  s[kSetDifficulty] = 0;
  s[kSetExtend] = 0;
  s[kSetRapidShot] = 0;
  s[kSetContinue] = 1;
  s[kSetVibration] = 0;
  s[kSetScreenMode] = 2;
  constexpr uint8_t kKeys[8] = {1, 2, 1, 0, 0, 0, 0, 0};
  std::memcpy(s + kSetKeys1, kKeys, 8);
  std::memcpy(s + kSetKeys2, kKeys, 8);
  s[kSetRemix] = 0;
  s[kSetRapidRate] = 0;
  s[kSetStartLimit] = 0;
  std::memcpy(s + kSetRanking, kauri::kDefaultRanking, kSetRankingBytes);
  s[kSetSoundVolume] = 4;
  s[kSetSeVolume] = 4;
}

void kauri_default_records() {
  uint8_t* s = kauri_settings;
  constexpr uint8_t kValues[7] = {3, 0, 1, 1, 0, 0, 0};
  std::memcpy(s + kSetGameValuesA, kValues, sizeof kValues);
  for (int32_t r = 0; r < 3; ++r) {
    constexpr uint32_t kWords[8] = {16, 32, 16, 0, 0, 0, 0, 0};
    // Record r, word w sits at 524 + 32 * r + 4 * w; the last word starts at 616 and ends just
    // before kSetRecords at 620.
    for (int32_t w = 0; w < 8; ++w) Put32(kSetRecordWords + 32 * r + 4 * w, kWords[w]);
  }
  std::memcpy(s + kSetRecords, kauri::kDefaultRecords, sizeof kauri::kDefaultRecords);
  s[kSetGameValuesB] = 4;
  s[kSetGameValuesB + 1] = 4;
}

void kauri_default_keys() { std::memcpy(kauri_settings + kSetGameValues, kauri::kGameValues, sizeof kauri::kGameValues); }

void kauri_card_defaults() {
  kauri_default_keys();
  kauri_default_records();
  kauri_default_settings();
}

bool kauri_card_check(const uint8_t* record) {
  // The byte is read as signed: 0xEA is -22 and passes, 0xE9 is -23 and is refused.
  const auto offset_ok = [](uint8_t b) { return int8_t(b) >= -22 && int8_t(b) <= 22; };
  if (!offset_ok(record[kSetDisplayX]) || !offset_ok(record[kSetDisplayY])) return false;
  if (record[kSetExtend] > 6 || record[kSetScreenMode] < 1 || record[kSetScreenMode] > 3) return false;
  if (record[kSetStartLimit] > 7) return false;
  for (int32_t entry = 0; entry < 7; ++entry) {
    for (int32_t k = 0; k < 3; ++k) {
      // The first three bytes of a 13-byte ranking entry are checked, so entry 1's start at 809 +
      // 13 = 822.
      if (!DecimalCoded(record[kSetRanking + 13 * entry + k])) return false;
    }
  }
  return true;
}

void ResetKauriSettingsForTests() {
  std::memset(&kauri_settings_image, 0, sizeof kauri_settings_image);
  kauri_settings = kauri_settings_image.bytes;
  kauri_pad_ids[0] = 0x00;
  kauri_pad_ids[1] = 0x10;
}
