// The pictures of the fight's effects in the effects' bank (sprite bank 2),
// after the family's shapes and portraits: the hit sparks, the heavy-hit
// effects, the dizzy stars, the follow spark, the hit extra, the path
// pieces, the low-vitality warning and the round call's banner words. The
// program's animations name them by these numbers and tools/damson_data
// draws them.
#pragma once

#include <cstdint>

#include "titles/damson/effects/bank_items.h"

namespace fight_pictures {

inline constexpr int kSparkTypes = 6, kSparkFrames = 4;
inline constexpr int kHeavyFrames = 2, kPathFrames = 5;
// The banner words: the left halves (a type-0 work's), then the right halves
// (type 1's).
enum Banner : uint8_t {
  kRoundLeft, kFinalLeft, kFightLeft, kBonusLeft, kStartLeft,
  kRoundRight, kDigitRight1, kStageRight = kDigitRight1 + 6, kBangRight,
  kBanners
};
inline constexpr int kBannerDigits = 6;

inline constexpr uint16_t kSpark = bank_items::kEffectItems;            // + type x 4 + frame
inline constexpr uint16_t kHeavy = kSpark + kSparkTypes * kSparkFrames;  // + (type x 2 + variant) x 2 + frame
// The item of a hit spark's frame: types 1 and 4 lie among the cast roll's
// pictures (bank_items.h), their places in the block left empty.
constexpr uint16_t SparkItem(int type, int frame) {
  return uint16_t(type == 1   ? bank_items::kCastSpark1 + frame
                  : type == 4 ? bank_items::kCastSpark4 + frame
                              : kSpark + type * kSparkFrames + frame);
}
inline constexpr uint16_t kStar = kHeavy + 8;                           // + variant x 2 + facing
inline constexpr uint16_t kFollow = kStar + 4;                          // + frame 0-4
inline constexpr uint16_t kExtra = kFollow + 5;                         // + frame 0-3
inline constexpr uint16_t kPath = kExtra + 4;                           // + table x 5 + frame - 1
inline constexpr uint16_t kWarning = kPath + 2 * kPathFrames;           // + frame 0-1
inline constexpr uint16_t kEmpty = kWarning + 2;                        // nothing drawn
inline constexpr uint16_t kBanner = kEmpty + 1;                         // + Banner
inline constexpr uint16_t kItemsEnd = kBanner + kBanners;

// The words of the banners, as the tool draws them.
inline constexpr const char* kBannerWords[kBanners] = {"ROUND", "FINAL", "FIGHT", "BONUS", "START", "ROUND",
                                                       "1", "2", "3", "4", "5", "6", "STAGE", "!"};
inline constexpr bool BannerIsLeft(int b) { return b < kRoundRight; }

}  // namespace fight_pictures
