// The titles of the collection by their fixed numbers: the index of the
// shell's per-title tables (wallpapers, play records, option records,
// checkpoint records, the progress word), the ad hoc group name "QRM%dA" and
// the hand-over header. A module gives its number in its TitleConfig.
#pragma once

#include <cstdint>

enum TitleId : int32_t {
  kTitleMaple = 0,
  kTitleGinkgo = 1,
  kTitleSequoia = 2,
  kTitleIlex = 3,
  kTitleCedar = 4,
  kTitleNutmeg = 5,
  kTitleJuniper = 6,
  kTitleOlive = 7,
  kTitlePoplar = 8,
  kTitleHazel = 9,
  kTitleKauri = 10,
  kTitleQuince = 11,
  kTitleLarch = 12,
  kTitleRowan = 13,
  kTitleAspen = 14,
  kTitleDamson = 15,
  kTitleSpruce = 16,
  kTitleAlder = 17,
  kTitleBirch = 18,
};

// The number of titles the shell's per-title tables cover; also "no title"
// where a record names the last title played.
inline constexpr int kTitleCount = 19;
static_assert(kTitleBirch + 1 == kTitleCount);

// DAMSON's three versions count as three titles of the tables: its NORMAL
// version is title 13, ASPEN 14 and DAMSON 15.
inline constexpr TitleId kTitleDamsonNormal = kTitleRowan;
inline constexpr TitleId kTitleDamsonAspen = kTitleAspen;
inline constexpr bool IsDamsonVersion(int32_t title) {
  return title == kTitleDamsonNormal || title == kTitleDamsonAspen || title == kTitleDamson;
}
