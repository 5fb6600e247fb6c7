// The linked animations of the pictures between fights and of the
// breakable prop: each a still frame over its picture, held.
#include <algorithm>
#include <array>

#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/effect_shapes.h"

namespace continue_pictures {
namespace {

constexpr uint16_t kStillTime = 16;

// A shape of the effects' family: the first frame of its animation.
constexpr uint16_t ShapeItem(eff::Anim a) { return uint16_t(bank_items::kShape + 2 * int(a)); }

// A frame that runs on into itself.
struct Still {
  LinkedFrame f{};
  void Set(uint16_t pattern) {
    f = LinkedFrame{kStillTime, 0, pattern, 0, nullptr};
    f.next = &f;
  }
};

struct Anims {
  Still poses[kPoses][3][kCharacters];
  Still numbers[kDigits], sparks[2], pictures[kPictures][2], stills[2];
  Still plain[3][18], looks[kLooks][3][kCharacters], props[kPropPictures];
  Anims() {
    for (int n = 0; n < kPoses; ++n) {
      for (int c = 0; c < kCharacters; ++c) {
        poses[n][0][c].Set(uint16_t(kFigure + n));
        poses[n][1][c].Set(uint16_t(kHead + c));
        poses[n][2][c].Set(uint16_t(kBadge + c));
      }
    }
    for (int d = 0; d < kDigits; ++d) numbers[d].Set(ShapeItem(eff::Anim::kDigit0 + d));
    sparks[0].Set(ShapeItem(eff::Anim::kSpark1));
    sparks[1].Set(ShapeItem(eff::Anim::kSpark0));
    for (int p = 0; p < kPictures; ++p) {
      pictures[p][0].Set(uint16_t(kPicture + p));
      pictures[p][1].Set(kShadow);
    }
    for (int s = 0; s < 2; ++s) stills[s].Set(uint16_t(kStill + s));
    // The winner's pieces are screen-bank pictures: its portrait, all three.
    for (int v = 0; v < 3; ++v) {
      for (int c = 0; c < 18; ++c) plain[v][c].Set(uint16_t(bank_items::kPortrait + c % kCharacters));
    }
    // The loser's: its portrait of the effects' bank, a bar, the look's mark.
    for (int l = 0; l < kLooks; ++l) {
      for (int c = 0; c < kCharacters; ++c) {
        looks[l][0][c].Set(uint16_t(bank_items::kPick + c));
        looks[l][1][c].Set(ShapeItem(eff::Anim::kSign0));
        looks[l][2][c].Set(uint16_t(kLookMark + l));
      }
    }
    for (int p = 0; p < kPropPictures; ++p) props[p].Set(uint16_t(kProp + p));
  }
};
const Anims& A() {
  static const Anims a;
  return a;
}

int32_t Clamp(int32_t v, int32_t n) { return std::clamp<int32_t>(v, 0, n - 1); }

}  // namespace

const LinkedFrame* pose_anim(int32_t number, int32_t variant, int32_t character) {
  return &A().poses[Clamp(number, kPoses)][Clamp(variant, 3)][Clamp(character, kCharacters)].f;
}
const LinkedFrame* number_anim(int32_t digit) { return &A().numbers[Clamp(digit, kDigits)].f; }
const LinkedFrame* spark_picture_anim(int32_t picture) { return &A().sparks[picture & 1].f; }
const LinkedFrame* picture_anim(int32_t picture, int32_t variant) {
  return &A().pictures[Clamp(picture, kPictures)][variant & 1].f;
}
const LinkedFrame* still_anim(int32_t still) { return &A().stills[still & 1].f; }
const LinkedFrame* plain_anim(int32_t index) {
  const int32_t i = std::max<int32_t>(index, 0);
  return &A().plain[Clamp(i / 18, 3)][i % 18].f;
}
const LinkedFrame* look_anim(int32_t look, int32_t variant, int32_t character) {
  // Look 4 has one animation a variant: character 0's.
  return &A().looks[Clamp(look, kLooks)][Clamp(variant, 3)][look == 4 ? 0 : Clamp(character, kCharacters)].f;
}
const LinkedFrame* prop_anim(int32_t picture) { return &A().props[Clamp(picture, kPropPictures)].f; }

}  // namespace continue_pictures
