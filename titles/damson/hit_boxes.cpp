/*
 * Finds the boxes of a work's current frame, tests pairs of them for overlap and picks the body
 * box an attack struck deepest. body_boxes_hit fetches each body box with work_box, tests it with
 * box_overlap and copies the centre out at once, because the next successful test overwrites it.
 * The findings stay in the shared hit_result, so a caller has to read them before testing another
 * pair. attack_points stands apart and only turns a strength byte into an entry of the points
 * table.
 */
#include "titles/damson/hit_boxes.h"

#include <array>
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/damson/standins/player_control.h"

HitResult hit_result;

namespace {

// The points of the strengths (score kinds): 17 normal strengths, their
// knock-out column, then the special strengths 32-35 and their knock-out
// column. Placeholder values of ours.
constexpr std::array<uint8_t, 42> kPointsTable = {
    1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5,  // normal
    4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7,  // knock-out
    4, 4, 5, 5,                                         // special
    6, 6, 7, 7,                                         // special knock-out
};
// The special rows start after two normal columns, 2 * 17 = 34, so a change of the normal count
// moves kSpecialRow too.
constexpr int kNormalStrengths = 17, kSpecialRow = 34, kSpecialStrengths = 4;

// The position is 16.16 fixed point and the box offset a signed byte, mirrored when facing is not
// 0: offset 10 at x 100 gives 110, or 90 when mirrored.
int32_t BoxX(const WorkRecord* w, const uint8_t* box) {
  const int32_t dx = int8_t(box[0]);
  return (w->x >> 16) + (w->facing != 0 ? -dx : dx);
}
int32_t BoxY(const WorkRecord* w, const uint8_t* box) { return (w->y >> 16) + int8_t(box[1]); }

// Signed overlap of two centres `e` apart at most: 0 or more from the low
// side, 0 or less from the high side.
int32_t SignedOverlap(int32_t a, int32_t b, int32_t e) { return a < b ? e + a - b : a - b - e; }

}  // namespace

// The kind serves both as the offset among the frame's index bytes and, for the body kinds, as the
// index into body_boxes, so the order of BoxKind matters. Index 3 of the attack table starts at
// byte 36, of the others at byte 12.
const uint8_t* work_box(const WorkRecord* work, BoxKind kind) {
  const uint8_t* frame = work->frame.get();
  if (frame == nullptr) return nullptr;
  const int k = int(kind);
  const uint8_t index = frame[kFrameBoxIndexes + k];
  if (index == 0) return nullptr;
  const uint8_t* table = nullptr;
  int size = kBodyBoxBytes;
  switch (kind) {
    case BoxKind::kUpper:
    case BoxKind::kMiddle:
    case BoxKind::kLower: table = work->body_boxes[k].get(); break;
    case BoxKind::kWeak: table = work->weak_boxes.get(); break;
    case BoxKind::kAttack: table = work->attack_boxes.get(), size = kAttackBoxBytes; break;
    case BoxKind::kPush: table = work->push_boxes.get(); break;
  }
  return table != nullptr ? table + size_t(index) * size_t(size) : nullptr;
}

bool box_overlap(const WorkRecord* wa, const uint8_t* a, const WorkRecord* wb, const uint8_t* b) {
  const int32_t xa = BoxX(wa, a), xb = BoxX(wb, b);
  const int32_t e = a[2] + b[2];
  // One unsigned compare covers both sides: with e = 20 a difference of -21 gives -1, which wraps
  // to 65535 and fails against 40. Boxes that just touch still count.
  if (uint16_t(e + xa - xb) > 2 * e) return false;
  const int32_t ya = BoxY(wa, a), yb = BoxY(wb, b);
  const int32_t l = a[3] + b[3];
  if (std::abs(ya - yb) > l) return false;
  hit_result.overlap_x = int16_t(SignedOverlap(xa, xb, e));
  hit_result.mid_x = int16_t((xa + xb) / 2);
  hit_result.mid_y = int16_t((ya + yb) / 2);
  return true;
}

uint32_t body_boxes_hit(const WorkRecord* attacker, const uint8_t* attack, const WorkRecord* defender) {
  uint32_t mask = 0;
  for (int i = 0; i < 3; ++i) {
    const uint8_t* body = work_box(defender, BoxKind(i));
    if (body == nullptr || !box_overlap(attacker, attack, defender, body)) continue;
    mask |= 1u << i;
    const int32_t ya = BoxY(attacker, attack), yb = BoxY(defender, body);
    hit_result.depth[i] = int16_t(std::abs(SignedOverlap(ya, yb, attack[3] + body[3])));
    hit_result.centre_x[i] = hit_result.mid_x;
    hit_result.centre_y[i] = hit_result.mid_y;
  }
  // Depths of boxes that were missed are left from earlier tests, so each case compares only the
  // boxes in its mask. A mask of 0 leaves chosen as it was.
  const int16_t* d = hit_result.depth;
  // The deepest; ties go to the upper box.
  switch (mask) {
    case 1: case 5: hit_result.chosen = mask == 5 && d[2] > d[0] ? 2 : 0; break;
    case 2: hit_result.chosen = 1; break;
    case 3: hit_result.chosen = d[1] > d[0] ? 1 : 0; break;
    case 4: hit_result.chosen = 2; break;
    case 6: hit_result.chosen = d[2] > d[1] ? 2 : 1; break;
    case 7:
      if (d[0] > d[1]) {
        hit_result.chosen = d[2] > d[0] ? 2 : 0;
      } else {
        hit_result.chosen = d[2] > d[1] ? 2 : 1;
      }
      break;
    default: break;
  }
  return mask;
}

int32_t attack_points(const PlayerWork& attacker, uint8_t strength, bool knock_out) {
  // Version 0 keeps bit 6, so a strength with that bit set falls outside the table there, while
  // the other versions drop the bit.
  const uint32_t c = strength & (attacker.version == 0 ? 0x7F : 0x3F);
  // Strength 34 with a knock-out reads entry 34 + 4 + 2 = 40, which is 7.
  uint32_t at = (c & 0x20) != 0 ? kSpecialRow + (knock_out ? kSpecialStrengths : 0) + (c - 32)
                                : (knock_out ? kNormalStrengths : 0) + c;
  const bool inside = (c & 0x20) != 0 ? c - 32 < uint32_t(kSpecialStrengths) : c < uint32_t(kNormalStrengths);
  if (!inside) {
    static bool reported;
    if (!reported) DebugPrint("damson: attack strength %u outside the points table; its first row stands\n", c);
    reported = true;
    at = 0;
  }
  return kPointsTable[at];
}
