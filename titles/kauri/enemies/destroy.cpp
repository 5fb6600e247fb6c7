// The destruction of struck typed objects (routines A-K by kind) with the
// points and sounds they post, and the large explosion (kind 22) that
// destroyed vehicles become.
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/port/sound.h"

namespace {

using namespace kobj;
using namespace ktyped;

// Routine B's pictures: two sprites, the first 16 above the second.
constexpr uint8_t kPictureB[4][6] = {
    {2, 0, 0x01, 0xE3, 0x00, 0xEB}, {2, 0, 0x01, 0xE5, 0x00, 0xED},
    {2, 0, 0x01, 0xE4, 0x00, 0xEC}, {2, 0, 0x01, 0xE5, 0x00, 0xED}};
// The four rows are identical, so kauri_destroy_d shows the same picture through its whole
// countdown.
constexpr uint8_t kPictureD[4][4] = {{2, 0x70, 0x71, 0x78}, {2, 0x70, 0x71, 0x78}, {2, 0x70, 0x71, 0x78},
                                     {2, 0x70, 0x71, 0x78}};
// The first index is 1 when the record's kSprites is non-zero, the second runs with the timer. The
// pair is the low byte, then the high byte, of the word for kauri_put_sprite.
constexpr uint8_t kPicturesI[2][4][2] = {{{0x83, 0}, {0x8C, 0}, {0x84, 0}, {0x79, 0}},
                                         {{0x74, 0x10}, {0x3F, 0x10}, {0x7B, 0x10}, {0x79, 0x10}}};

// The explosion's frames: sprites {dx, dy, tile, attribute} about (x, y).
struct Piece {
  int8_t dx, dy;
  uint8_t tile, attribute;
};
// A 4 x 4 grid with sprites 16 apart. The last row reuses the first row's tiles in reverse order,
// with attribute 0x74 in place of 0x70.
constexpr Piece kLargest[16] = {
    {-24, 24, 0x8C, 0x70}, {-8, 24, 0x8D, 0x70}, {8, 24, 0x8E, 0x70},    {24, 24, 0x8F, 0x70},
    {-24, 8, 0x94, 0x70},  {-8, 8, 0x95, 0x70},  {8, 8, 0x96, 0x70},     {24, 8, 0x97, 0x70},
    {-24, -8, 0x9C, 0x70}, {-8, -8, 0x9D, 0x70}, {8, -8, 0x9E, 0x70},    {24, -8, 0x9F, 0x70},
    {24, -24, 0x8F, 0x74}, {8, -24, 0x8E, 0x74}, {-8, -24, 0x8D, 0x74}, {-24, -24, 0x8C, 0x74}};
// Two 3 x 3 pictures, listed row by row from dy 16 down to dy -16. Row 0 of the table is shown
// first, row 1 after it.
constexpr uint8_t kNine[2][9] = {{0x90, 0xD8, 0x91, 0xD0, 0xD1, 0xD2, 0x99, 0xD9, 0x91},
                                 {0x80, 0xC8, 0x81, 0xC0, 0xC1, 0xC2, 0x88, 0xC9, 0x89}};
constexpr uint8_t kFour[2][4] = {{0x80, 0x81, 0x88, 0x89}, {0x82, 0x83, 0x8A, 0x8B}};

void Remove() { kauri_remove_typed(); }

// Runs after Remove() where both are called, so that its state, kind and sprite fields are the
// last ones written and the same record lives on as the explosion.
void Explode() {
  kauri_current()[kState] = kActive;
  kauri_become_explosion();
}

// Writes the k-th four-byte sprite from kauri_spr. The position wraps at 8 bits: x 10 with dx -24
// gives 242.
void Draw(uint32_t k, int32_t dx, int32_t dy, uint8_t tile, uint8_t attribute) {
  const KauriObject o = kauri_current();
  kauri_sprite_write(kauri_spr + 4 * k, tile, attribute, uint8_t(o[kX] + dx), uint8_t(o[kY] + dy));
}

}  // namespace

// The first call, in state kStruck, does the one-time work and loads the timer; the later calls
// draw on 15 steps and remove the object on the 16th. State 1 has to differ from kStruck, or the
// points would be posted again.
void kauri_destroy_a() {
  const KauriObject o = kauri_current();
  if (o[kState] == kStruck) {
    kauri_sound(20);
    o[kState] = 1;
    o[kTimer] = 16;
    o[kY] = uint8_t(o[kY] + 3);
    kauri_post_points(5);
    return;
  }
  if (--o[kTimer] != 0) {
    kauri_put_sprite(0x84);
  } else {
    Remove();
  }
}

// The state byte itself is the countdown here: from 62 it draws at 61 to 1 and removes at 0.
// kStruck must therefore lie outside 1-61, or the opening would run again midway.
void kauri_destroy_b() {
  const KauriObject o = kauri_current();
  if (o[kState] == kStruck) {
    o[kState] = 62;
    kauri_post_points(8);
    return;
  }
  if (--o[kState] != 0) {
    const KauriCurrentKeeper keep;
    // The picture changes every 8 counts: state 61 gives row 3, state 55 gives row 2, state 7
    // gives row 0.
    kauri_put_pattern(kPictureB[(o[kState] / 8) % 4]);
  } else {
    Remove();
  }
}

void kauri_destroy_c() {
  const KauriObject o = kauri_current();
  if (o[kState] == kStruck) {
    o[kState] = 62;
    // Done in the opening branch, so an object is taken off the count once. kauri_kind1_step marks
    // its own object struck when this count reaches 0.
    --arcade_byte(kDrifters);
    kauri_sound(20);
    kauri_post_points(8);
    return;
  }
  if (--o[kState] != 0) {
    constexpr uint8_t kPicture[6] = {2, 0x40, 0xF0, 0x56, 0x00, 0x57};
    const KauriCurrentKeeper keep;
    kauri_put_pattern(kPicture);
  } else {
    Remove();
  }
}

void kauri_destroy_d() {
  const KauriObject o = kauri_current();
  if (o[kState] == kStruck) {
    kauri_sound(20);
    // The state stays at 62 here and kTimer does the counting, unlike in kauri_destroy_b, where
    // the state counts.
    o[kState] = 62;
    o[kTimer] = 32;
    kauri_post_points(5);
    return;
  }
  if (--o[kTimer] != 0) {
    kauri_picture_by_timer(kPictureD, 4, 32);
  } else {
    Remove();
  }
}

// Takes two hits. The first sets byte 24, puts the object back to active and posts 5; the second
// posts 8 and turns it into the explosion. kauri_tank_step chooses its body picture by the same
// byte.
void kauri_destroy_e() {
  const KauriObject o = kauri_current();
  kauri_sound(9);
  if (o[24] == 0) {
    o[24] = 1;
    o[kState] = kActive;
    kauri_post_points(5);
    return;
  }
  kauri_post_points(8);
  Remove();
  Explode();
}

void kauri_destroy_f() {
  kauri_sound(8);
  kauri_stop_effects_11_13();
}

void kauri_destroy_g() {
  const KauriObject o = kauri_current();
  kauri_sound(8);
  kauri_stop_effects_11_13();
  kauri_post_points(5);
  // The explosion is drawn about (x, y), so the position is shifted before the record is turned
  // over to it.
  o[kX] = uint8_t(o[kX] + 24);
  o[kY] = uint8_t(o[kY] + 8);
  Remove();
  Explode();
}

void kauri_destroy_h() {
  const KauriObject o = kauri_current();
  kauri_sound(8);
  kauri_stop_effects_11_13();
  o[kX] = uint8_t(o[kX] + 8);
  o[kY] = uint8_t(o[kY] + 16);
  Remove();
  kauri_post_points(8);
  Explode();
}

// Like kauri_destroy_d, the state rests at 62 while kTimer runs from 32, drawing on 31 steps.
void kauri_destroy_i() {
  const KauriObject o = kauri_current();
  if (o[kState] == kStruck) {
    kauri_sound(20);
    kauri_post_points(2);
    o[kState] = 62;
    o[kTimer] = 32;
    return;
  }
  if (--o[kTimer] != 0) {
    // The timer runs down, so the table is read backwards: 31-24 give entry 3, 23-16 entry 2, 15-8
    // entry 1 and 7-1 entry 0.
    const uint8_t* p = kPicturesI[o[kSprites] != 0 ? 1 : 0][(o[kTimer] / 8) % 4];
    kauri_put_sprite(uint16_t(p[1] << 8 | p[0]));
  } else {
    Remove();
  }
}

void kauri_destroy_j() {
  kauri_stop_effects_11_13();
  kauri_sound(8);
}

void kauri_destroy_k() { Remove(); }

// Sets up the current record for kauri_large_explosion_step. Its 16 sprites of 4 bytes start at
// 0xFFBC and so end at 0xFFFB. A non-zero kSub makes that step remove the record when the timer
// runs out.
void kauri_become_explosion() {
  const KauriObject o = kauri_current();
  o[kKind] = 22;
  o[kSub] = 1;
  o[kTimer] = 32;
  o[kSprites] = 16;
  o[kSpriteHigh] = 0xFF;
  o[kSpriteLow] = 0xBC;
}

// From a timer of 32 the explosion starts at its largest and shrinks: 31-24 show 16 sprites, 23-8
// the two pictures of nine, 7-1 the two of four. At 0 nothing is drawn.
void kauri_large_explosion_step() {
  const KauriObject o = kauri_current();
  kauri_drift_with_scroll();
  if (--o[kTimer] == 0) {
    if (o[kSub] != 0) kauri_remove_typed();
    return;
  }
  // Clears all 16 sprites first, since the smaller pictures write just 9 or 4 and would leave the
  // rest of a larger one standing.
  for (uint32_t k = 0; k < 16; ++k) {
    if (kauri_spr + 4 * k <= 0xFFFC) arcade_byte(kauri_spr + 4 * k) = 255;
  }
  // The modulo matters for timers of 64 and more; from 32 the index runs 7 to 0.
  const uint32_t i = (o[kTimer] / 4) % 16;
  if (i >= 6) {
    for (uint32_t k = 0; k < 16; ++k) Draw(k, kLargest[k].dx, kLargest[k].dy, kLargest[k].tile, kLargest[k].attribute);
  } else if (i >= 2) {
    const uint8_t* tiles = kNine[i >= 4 ? 0 : 1];
    for (uint32_t k = 0; k < 9; ++k) {
      // For k = 5 the column is 2 and the row 1, which gives dx 16 and dy 0.
      Draw(k, 16 * int32_t(k % 3) - 16, 16 - 16 * int32_t(k / 3), tiles[k], 0x70);
    }
  } else {
    const uint8_t* tiles = kFour[i];
    constexpr int8_t kAt[4][2] = {{-8, 8}, {8, 8}, {-8, -8}, {8, -8}};
    for (uint32_t k = 0; k < 4; ++k) Draw(k, kAt[k][0], kAt[k][1], tiles[k], 0x70);
  }
}
