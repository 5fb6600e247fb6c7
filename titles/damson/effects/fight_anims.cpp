/*
 * Builds the linked frame chains of the fight's effects once, on the first call of A(), and hands
 * out a pointer to a chain's first frame. The set is a static constant, so those pointers stay
 * good for the rest of the run. Selectors are clamped or masked before they index a table, so an
 * out-of-range type still gets an animation.
 */
#include "titles/damson/effects/fight_anims.h"

#include <algorithm>
#include <array>

#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/effects/linked_chain.h"

namespace {

using namespace fight_pictures;

// The run steps look for these marks: kEnd sets the sign bit, which SparkRun sees as a negative
// attribute, and kDone sets the low byte, which HeavyRun and FollowRun test.
constexpr uint16_t kEnd = 0x8000, kDone = 0x0001;

using eff::Chain;

struct Anims {
  Chain sparks[kSparkTypes], heavy[2][2], stars[2][2], follow, extra, paths[2][kPathFrames], warning, banners[kBanners];
  Anims() {
    static constexpr uint16_t kTimes[3][4] = {{4, 4, 2, 4}, {4, 4, 2, 4}, {4, 4, 2, 4}};
    // SparkRun copies this into palette_override for types 0 to 2, so the third frame shows
    // without the override.
    static constexpr uint16_t kTints[4] = {1, 1, 0, 1};
    for (int t = 0; t < 3; ++t) {
      for (int i = 0; i < 4; ++i) sparks[t].Add(kTimes[t][i], kTints[i], SparkItem(t, i));
    }
    // Five records over four pictures: 12, 13, 14, 15 and 15 again.
    for (int i = 0; i < 5; ++i) sparks[3].Add(6, 0, uint16_t(kSpark + 12 + std::min(i, 3)));
    for (int i = 0; i < 4; ++i) sparks[4].Add(5, 0, SparkItem(4, i));
    for (int i = 0; i < 3; ++i) sparks[5].Add(5, 0, uint16_t(kSpark + 20 + i));
    for (Chain& c : sparks) c.Add(1, kEnd, kEmpty).Hold();
    for (int t = 0; t < 2; ++t) {
      for (int v = 0; v < 2; ++v) {
        const uint16_t first = uint16_t(kHeavy + (t * 2 + v) * 2);
        for (int i = 0; i < 4; ++i) heavy[t][v].Add(5, 0, uint16_t(first + i % 2));
        heavy[t][v].Add(1, kDone, kEmpty).Hold();
        stars[t][v].Add(8, 0, uint16_t(kStar + t * 2 + v)).Hold();
      }
    }
    for (int i = 0; i < 5; ++i) follow.Add(4, 0, uint16_t(kFollow + i));
    follow.Add(1, kDone, kEmpty).Hold();
    for (int i = 0; i < 4; ++i) extra.Add(4, 0, uint16_t(kExtra + i));
    extra.Add(1, kDone, kEmpty).Hold();
    for (int t = 0; t < 2; ++t) {
      for (int i = 0; i < kPathFrames; ++i) paths[t][i].Add(1, 0, uint16_t(kPath + t * kPathFrames + i)).Hold();
    }
    warning.Add(1, 0, kEmpty).Add(8, 0, kWarning).Add(8, 0, uint16_t(kWarning + 1)).LoopTo(1);
    for (int b = 0; b < kBanners; ++b) banners[b].Add(60, 0, uint16_t(kBanner + b)).Hold();
  }
};
const Anims& A() {
  static const Anims a;
  return a;
}

const LinkedFrame* First(const Chain& c) { return &c.f[0]; }

}  // namespace

const LinkedFrame* spark_anim(int32_t type) { return First(A().sparks[std::clamp<int32_t>(type, 0, kSparkTypes - 1)]); }
const LinkedFrame* heavy_anim(int32_t type, int32_t variant) { return First(A().heavy[type & 1][variant & 1]); }
const LinkedFrame* star_anim(int32_t variant, int32_t facing) { return First(A().stars[variant & 1][facing & 1]); }
const LinkedFrame* follow_anim() { return First(A().follow); }
const LinkedFrame* extra_anim() { return First(A().extra); }
const LinkedFrame* path_anim(int32_t table, int32_t frame) {
  // Frames count from 1, so frame 5 takes index 4; 0 would fall on the first picture.
  return First(A().paths[table & 1][std::clamp<int32_t>(frame - 1, 0, kPathFrames - 1)]);
}
const LinkedFrame* warning_anim() { return First(A().warning); }
const LinkedFrame* banner_anim(int32_t b) { return First(A().banners[std::clamp<int32_t>(b, 0, kBanners - 1)]); }
