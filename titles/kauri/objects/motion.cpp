/*
 * Turns a direction and speed into a velocity, finds the angle to a point, and moves an object by
 * its velocity, using tables and integer steps throughout. The functions act on the current
 * object, so kauri_cur must be set first, and kauri_spr as well for kauri_move_with_scroll. A
 * mover stores its velocity with kauri_set_velocity, and the step functions add it on later
 * frames.
 */
#include "titles/kauri/objects/motion.h"

#include "titles/kauri/data/play_data.h"
#include "titles/kauri/objects/records.h"

namespace {

using namespace kobj;

constexpr uint32_t kScrolled = 0xE062;
// The x byte of the player's record at 0xE100; its y is two bytes further on.
constexpr uint32_t kPlayerX = 0xE103;

// The diagonal angles by (below) x 2 + (left), and the octants' {subtract,
// base} by (|dy| < |dx|) x 4 + (below) x 2 + (left).
constexpr uint8_t kDiagonals[4] = {32, 96, 224, 160};
constexpr uint8_t kOctants[8][2] = {{1, 64}, {0, 64}, {0, 192}, {1, 192}, {0, 0}, {1, 128}, {1, 0}, {0, 128}};

// Speeds of 14 and above use the last row, 13.
const int16_t* Table(uint8_t speed) { return kauri::kSpeedTables[speed < 14 ? speed : 13]; }

// A 16-bit position pair (+at high, +at + 1 low) plus a velocity.
void Add(const KauriObject& o, uint32_t to, uint32_t from, int16_t v) {
  // The sum wraps at 16 bits, so a negative velocity works as an unsigned add: 0x0010 plus -0x20
  // gives 0xFFF0.
  o.SetWord(to, uint16_t(o.Word(from) + uint16_t(v)));
}

}  // namespace

KauriVelocity kauri_velocity_from_direction() {
  const KauriObject o = kauri_current();
  const uint8_t d = o[kDirection];
  const int16_t* t = Table(o[kSpeed]);
  // Adding 1 before halving centres the pairs on the axes: 255 and 0 both go right, 63 and 64 both
  // go up.
  const uint8_t d1 = uint8_t(d + 1);
  const int32_t e = (d1 / 2) & 31;
  int32_t dx = 0, dy = 0;
  if (e == 0) {
    switch (d1 / 64) {
      case 0: dx = t[0]; break;
      case 1: dy = t[0]; break;
      case 2: dx = -t[0]; break;
      default: dy = -t[0]; break;
    }
    return {int16_t(dx), int16_t(dy)};
  }
  // One row serves all quarters, read forwards for one axis and backwards for the other: direction
  // 1 takes t[1] and t[30], direction 65 takes them swapped.
  if ((d1 & 0x40) == 0) {
    dx = t[e], dy = t[31 - e];
  } else {
    dx = t[31 - e], dy = t[e];
  }
  // The signs come from the direction itself: 128-255 points down and 64-191 left. The axis
  // directions, where rounding could cross a border, have returned already.
  if (d & 0x80) dy = -dy;
  if (uint8_t(d + 64) & 0x80) dx = -dx;
  return {int16_t(dx), int16_t(dy)};
}

void kauri_set_velocity() {
  const KauriVelocity v = kauri_velocity_from_direction();
  const KauriObject o = kauri_current();
  o.SetWord(kVx, uint16_t(v.dx));
  o.SetWord(kVy, uint16_t(v.dy));
}

KauriAim kauri_direction_to_point(uint32_t address) {
  const KauriObject o = kauri_current();
  // The y address wraps within its 256-byte page.
  const uint8_t tx = arcade_byte(address), ty = arcade_byte((address & 0xFF00) | ((address + 2) & 0xFF));
  const uint8_t ox = o[kX], oy = o[kY];
  // An object exactly on the point gets 64, straight up.
  if (tx == ox) return {uint8_t(ty < oy ? 192 : 64), 0};
  const bool left = tx < ox;
  const int32_t adx = left ? ox - tx : tx - ox;
  if (ty == oy) return {uint8_t(left ? 128 : 0), 0};
  const bool below = ty < oy;
  const int32_t ady = below ? oy - ty : ty - oy;
  if (adx == ady) return {kDiagonals[(below ? 2 : 0) + (left ? 1 : 0)], 0};
  const int32_t lo = adx < ady ? adx : ady, hi = adx < ady ? ady : adx;
  // Eight steps of shift and subtract: an 8-bit fraction.
  int32_t q = 0, r = lo;
  // Gives lo x 256 / hi rounded down. From (100, 100) to (120, 110) it is 10 x 256 / 20 = 128, so
  // the step is 16 and the angle 16. Equal distances were handled above, so the result stays below
  // 256.
  for (int32_t k = 0; k < 8; ++k) {
    r <<= 1;
    q <<= 1;
    if (r >= hi) {
      r -= hi;
      q |= 1;
    }
  }
  const uint8_t step = uint8_t(q / 8);
  const uint8_t* entry = kOctants[(ady < adx ? 4 : 0) + (below ? 2 : 0) + (left ? 1 : 0)];
  return {uint8_t(entry[0] ? entry[1] - step : entry[1] + step), entry[0]};
}

KauriAim kauri_aim_at_player() { return kauri_direction_to_point(kPlayerX); }

// Leaves x and the fractions of the position alone, so the caller can test the candidate before
// taking it; the scroll's pixel is taken off y itself.
void kauri_candidate_step() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kScrolled) != 0) --o[kY];
  Add(o, kCandX, kX, int16_t(o.Word(kVx)));
  Add(o, kCandY, kY, int16_t(o.Word(kVy)));
}

uint16_t kauri_move_with_scroll() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kScrolled) != 0) --o[kY];
  Add(o, kX, kX, int16_t(o.Word(kVx)));
  Add(o, kY, kY, int16_t(o.Word(kVy)));
  // The sprite gets the whole-pixel bytes; its tile and attributes stay.
  if (kauri_spr >= 0xFE00 && kauri_spr <= 0xFFFC) {
    arcade_byte(kauri_spr + 2) = o[kX];
    arcade_byte(kauri_spr + 3) = o[kY];
  } else {
    kauri_sprite_hide(kauri_spr);  // counted as a dropped write
  }
  return o.Word(kY);
}

// Both positions move together, so a candidate still fits the object after the scroll.
void kauri_follow_scroll() {
  if (arcade_byte(kScrolled) == 0) return;
  const KauriObject o = kauri_current();
  --o[kY];
  --o[kCandY];
}
