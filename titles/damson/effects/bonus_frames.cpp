// The bonus objects' placeholder frames (24-byte object records) and the
// boxes of their graphics descriptors. The pictures are the effect family's
// shapes but the target's own drawings (effects/decor_tiles.h): the target
// wears from its whole paint through rust to a torn wreck over its sixteen
// pictures (its parts darkening debris shapes), the rolling object is a tyre, the
// stacked objects are blue crates that redden and break with each damage
// picture, the flame three sizes of gold.
#include <array>

#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/decor_tiles.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/player/hit_rules.h"

// Box {x, y, half width, half height} from the work's place; index 0 of a
// table is never named.
const uint8_t kTargetZoneA[2][4] = {{}, {0, 44, 70, 24}};
const uint8_t kTargetZoneB[2][4] = {{}, {0, 12, 70, 14}};
const uint8_t kRollingBody[2][4] = {{}, {0, 12, 14, 12}};
const uint8_t kStackBody[2][4] = {{}, {0, 0, 28, 34}};
const uint8_t kFlameBody[2][4] = {{}, {0, 16, 12, 16}};
// What touching an object does (strength 0, hit id 1, no sound, level 0):
// the flame's, a falling stacked object's, a rolling object's.
const uint8_t kFlameAttack[2][12] = {{}, {0, 16, 12, 16, 0, 1, 0, 0, 0, 0, 0, 0}};
const uint8_t kStackAttack[2][12] = {{}, {0, 0, 28, 34, 0, 1, 0, 0, 0, 0, 0, 0}};
const uint8_t kRollingAttack[2][12] = {{}, {0, 12, 14, 12, 0, 1, 0, 0, 0, 0, 0, 0}};

namespace {

using eff::Anim;

struct ObjectFrame {
  uint16_t timer;
  int16_t attribute;
  uint16_t pattern;
  int16_t jump;
  uint8_t boxes[6];  // body 1-3, weak point, attack, push
  uint8_t spare[10];
};
static_assert(sizeof(ObjectFrame) == kObjectFrameBytes);

constexpr uint16_t Pattern(Anim a, int frame = 0) { return uint16_t(2 * int(a) + frame); }

// A still frame, jumping to itself.
constexpr ObjectFrame Still(uint16_t pattern, std::array<uint8_t, 6> boxes) {
  return {0xFFFF, -1, pattern, 0, {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5]}, {}};
}

struct Frames {
  ObjectFrame target[5][16];
  ObjectFrame rolling[4];
  ObjectFrame stack[5];
  ObjectFrame flame[4][2];
  Frames() {
    // The main work carries both zones; each part one of the car-like
    // debris shapes that darken with the damage.
    for (int i = 0; i < 16; ++i) {
      target[0][i] = Still(uint16_t(decor_tiles::kTargetPicture + decor_tiles::TargetLook(i)), {1, 1, 0, 0, 0, 0});
      for (int k = 1; k < 5; ++k) {
        target[k][i] = Still(Pattern(Anim::kDebris + (k + i / 4) % 9, i & 1), {});
      }
    }
    for (int e = 0; e < 4; ++e) rolling[e] = Still(Pattern(Anim::kDebris + 3, e & 1), {1, 0, 0, 0, 1, 0});
    // The stacked object: its start record, then its damage pictures, the
    // last marked in the attribute's high byte; one step each.
    static constexpr Anim kStackLooks[5] = {Anim::kSign0, Anim::kSign0, Anim::kSign1, Anim::kDebris + 2,
                                            Anim::kDebrisAlt};
    for (int d = 0; d < 5; ++d) {
      stack[d] = {1, int16_t(d == 4 ? 0x100 : 0), Pattern(kStackLooks[d], d & 1), 0, {1, 0, 0, 0, 1, 0}, {}};
    }
    stack[4].timer = 0xFFFF;
    // The flame: none, then three sizes, each a short run that ends (its
    // last record's attribute negative).
    static constexpr Anim kFlameLooks[4] = {Anim::kPlain, Anim::kParticle + 1, Anim::kToken, Anim::kRestartSign};
    for (int s = 0; s < 4; ++s) {
      const uint8_t touch = s == 0 ? 0 : 1;
      const uint16_t a = s == 0 ? fight_pictures::kEmpty : Pattern(kFlameLooks[s]);
      const uint16_t b = s == 0 ? fight_pictures::kEmpty : Pattern(kFlameLooks[s], 1);
      flame[s][0] = {4, 0, a, 0, {touch, 0, 0, 0, touch, 0}, {}};
      flame[s][1] = {0xFFFF, -1, b, 0, {touch, 0, 0, 0, touch, 0}, {}};
    }
  }
};
const Frames& Built() {
  static const Frames f;
  return f;
}
const uint8_t* Bytes(const ObjectFrame& f) { return reinterpret_cast<const uint8_t*>(&f); }

}  // namespace

const uint8_t* target_frame(int32_t part, int32_t picture) {
  return Bytes(Built().target[uint32_t(part) % 5][uint32_t(picture) & 15]);
}
const uint8_t* rolling_frame(int32_t entry) { return Bytes(Built().rolling[uint32_t(entry) & 3]); }
const uint8_t* stack_frame() { return Bytes(Built().stack[0]); }
const uint8_t* flame_frame(int32_t size) { return Bytes(Built().flame[uint32_t(size) & 3][0]); }
