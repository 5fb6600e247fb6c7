/*
 * Builds one table of linked frame records on first use and hands out pointers into it, so callers
 * neither own nor free them. A picture's number less kFirst is its place in the table.
 */
#include "titles/damson/effects/screen_anims.h"

#include <array>

#include "titles/damson/effects/screen_pictures.h"

namespace {

namespace sp = screen_pictures;
constexpr uint16_t kFirst = sp::kLogoFirst;
constexpr size_t kItems = sp::kItemsEnd - kFirst;
constexpr uint16_t kEnd = 0x8000;

struct Anims {
  std::array<LinkedFrame, kItems> stills{};
  std::array<LinkedFrame, 2 * kItems> loops4{}, loops8{};
  std::array<LinkedFrame, sp::kAttractFrames> attract{};
  // The records point at one another inside this object, so a copy would still link to the
  // original.
  Anims() {
    for (size_t i = 0; i < kItems; ++i) {
      const uint16_t item = uint16_t(kFirst + i);
      stills[i] = LinkedFrame{60, 0, item, 0, &stills[i]};
      for (auto* loop : {&loops4, &loops8}) {
        const uint16_t t = loop == &loops4 ? 4 : 8;
        LinkedFrame* a = &(*loop)[2 * i];
        a[0] = LinkedFrame{t, 0, item, 0, &a[1]};
        // The last picture has no successor and alternates with itself.
        a[1] = LinkedFrame{t, 0, uint16_t(i + 1 < kItems ? item + 1 : item), 0, &a[0]};
      }
    }
    for (int f = 0; f < sp::kAttractFrames; ++f) {
      const bool last = f == sp::kAttractFrames - 1;
      // Frames last 6, 6 and 60; the last links to itself.
      attract[size_t(f)] = LinkedFrame{uint16_t(last ? 60 : 6), uint16_t(last ? kEnd : 0), uint16_t(sp::kAttractLogo + f), 0,
                                       &attract[size_t(last ? f : f + 1)]};
    }
  }
};
const Anims& A() {
  static const Anims a;
  return a;
}

// A number outside the range falls back to the first picture.
size_t Index(uint16_t item) { return item >= kFirst && item < sp::kItemsEnd ? size_t(item - kFirst) : 0; }

}  // namespace

const LinkedFrame* screen_still(uint16_t item) { return &A().stills[Index(item)]; }
const LinkedFrame* screen_loop(uint16_t item, int32_t frames) {
  // Lengths are not exact: 5 already gives the 8-frame loop.
  const std::array<LinkedFrame, 2 * kItems>& loops = frames <= 4 ? A().loops4 : A().loops8;
  return &loops[2 * Index(item)];
}
const LinkedFrame* attract_logo_anim() { return &A().attract[0]; }
