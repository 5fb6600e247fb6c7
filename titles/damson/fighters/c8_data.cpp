// Character 8's data: the throw boxes, the stomp's aim heights, and
// placeholders of ours in the fighters' layouts: the animation table (the
// common states' groups the plain fighter's, groups 32-44 its own moves from
// the move frames of data/fighters/c8.txt, which the data builder checked
// against the marks the moves wait on), the computer side's table and the
// box record, whose attack list adds the stomp's (guard class 4, reaction
// 18: the hit checks mark its contact).
#include <cstring>

#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/work/animation.h"

const int8_t kC8AspenThrowBoxes[6][4] = {{-26, 53, 26, 16}, {-24, 53, 24, 16}, {-32, 53, 32, 16},
                                         {-24, 53, 24, 16}, {-30, 91, 32, 16}, {0, 49, 53, 48}};
const int8_t kC8DamsonThrowBoxes[6][4] = {{-26, 53, 26, 16}, {-24, 53, 24, 16}, {-32, 53, 32, 16},
                                          {-24, 53, 24, 16}, {-29, 52, 29, 30}, {0, 49, 53, 48}};
const int8_t kC8NormalThrowBox[1][4] = {{-26, 53, 26, 16}};

const uint8_t kC8AimHeights[3][12] = {
    {81, 76, 71, 82, 81, 74, 97, 85, 78, 105, 94, 97},
    {60, 54, 48, 53, 60, 57, 58, 56, 48, 53, 62, 10},
    {53, 64, 65, 66, 53, 73, 87, 70, 91, 109, 69, 104},
};

namespace {

constexpr uint8_t kStompBox = 9;  // the attack list's entry past the plain fighter's (c8.txt's stomp)

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

struct Tables {
  uint8_t attacks[kStompBox + 1][12];
  CharacterRecord body;
  C8Data data;
  Tables() : attacks(), body(kCommonCharacter), data{move_plain_animations(8), &body} {
    std::memcpy(attacks, kCommonAttackBoxes, sizeof kCommonAttackBoxes);
    constexpr uint8_t kStomp[12] = {20, 30, 20, 16, 5, 10, 41, 4, 2, 2, 3, 18};
    std::memcpy(attacks[kStompBox], kStomp, sizeof kStomp);
    body.tables[kBoxAttack] = attacks[0];
  }
};

}  // namespace

const C8Data& c8_data(int32_t version) {
  // Each version its own tables; ours are alike in every version.
  static const Tables tables[3];
  return tables[uint32_t(version) < 3u ? uint32_t(version) : 2u].data;
}
