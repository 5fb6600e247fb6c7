// The pictures of the screens between fights and of the flying and bursting
// effects in the effects' bank (sprite bank 2), after the large target's:
// the loser's picture in three layers (the figure by pose, the head and the
// badge of its character, all drawn in the loser's palettes 6-8), the
// companions and extra pictures, the result screen's stills and the loser's
// looks; the breakable prop in its two forms (among the effects' shapes, see
// bank_items.h); and their linked animations,
// which take the countdown's digits, the continue spark and the pieces' bar
// from the effects' shapes. tools/damson_data draws them by these
// numbers, in the free cells of the font's page 30 at (896, 256) and in the
// room the portraits' page has left.
#pragma once

#include <cstdint>

#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/decor_tiles.h"
#include "titles/damson/work/animation.h"

namespace continue_pictures {

inline constexpr int kCharacters = 12, kPoses = 4, kPictures = 16, kDigits = 10, kLooks = 5;
// The layers' canvas: 64 x 96, centred on the picture's place.
inline constexpr int kCanvasW = 64, kCanvasH = 96;

inline constexpr uint16_t kFirst = decor_tiles::kTargetPicture + decor_tiles::kTargetLooks;
inline constexpr uint16_t kFigure = kFirst;                 // + pose: variant 0
inline constexpr uint16_t kHead = kFigure + kPoses;         // + character: variant 1
inline constexpr uint16_t kBadge = kHead + kCharacters;     // + character: variant 2
inline constexpr uint16_t kPicture = kBadge + kCharacters;  // + picture 0-15 (rows 161, 162)
inline constexpr uint16_t kShadow = kPicture + kPictures;   // a companion's second layer
inline constexpr uint16_t kStill = kShadow + 1;             // + still 0-1 (rows 158, 159)
inline constexpr uint16_t kLookMark = kStill + 2;           // + look 0-4
inline constexpr uint16_t kItemsEnd = kLookMark + kLooks;
inline constexpr uint16_t kProp = bank_items::kProp;  // + form A's 0-2, 3 form B whole, 4 broken
inline constexpr int kPropPictures = 5;

// The pose animations by animation number 0-3, variant 0-2 and character;
// the idle ones loop two frames apart.
const LinkedFrame* pose_anim(int32_t number, int32_t variant, int32_t character);
const LinkedFrame* number_anim(int32_t digit);
const LinkedFrame* spark_picture_anim(int32_t picture);
const LinkedFrame* picture_anim(int32_t picture, int32_t variant);
const LinkedFrame* still_anim(int32_t still);
// The winner's plain pieces (variant x 18 + character) and the loser's
// looks (look 4: one animation per variant).
const LinkedFrame* plain_anim(int32_t index);
const LinkedFrame* look_anim(int32_t look, int32_t variant, int32_t character);
// The breakable prop: form A's three pictures, form B whole and broken.
const LinkedFrame* prop_anim(int32_t picture);

}  // namespace continue_pictures
