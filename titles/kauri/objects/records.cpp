/*
 * Writes the sprite table's four-byte entries on behalf of the current object, singly, as
 * three-part figures or as patterns. Every entry goes through kauri_sprite_write or
 * kauri_sprite_hide, where the bounds check and the count of dropped writes are kept.
 * kauri_put_pattern alone moves kauri_spr on; the other routines leave it for the caller.
 */
#include "titles/kauri/objects/records.h"

#include <cstring>

namespace {

using namespace kobj;

int32_t g_dropped = 0;

// The last entry starts at 0xFFFC, so its fourth byte is the table's last, 0xFFFF.
constexpr uint32_t kTableFirst = 0xFE00, kTableLast = 0xFFFC;

bool Inside(uint32_t entry) { return entry >= kTableFirst && entry <= kTableLast; }

void Fill(uint32_t from, uint32_t bytes) { std::memset(&arcade_byte(from), 0, bytes); }

}  // namespace

bool kauri_sprite_write(uint32_t entry, uint8_t tile, uint8_t attributes, uint8_t x, uint8_t y) {
  if (!Inside(entry)) {
    ++g_dropped;
    return false;
  }
  arcade_byte(entry) = tile;
  arcade_byte(entry + 1) = attributes;
  arcade_byte(entry + 2) = x;
  arcade_byte(entry + 3) = y;
  return true;
}

// Changes x alone; tile, attributes and y remain in the entry.
void kauri_sprite_hide(uint32_t entry) {
  if (!Inside(entry)) {
    ++g_dropped;
    return;
  }
  arcade_byte(entry + 2) = 0;
}

int32_t kauri_sprite_writes_dropped() { return g_dropped; }

void kauri_put_sprite(uint16_t value) {
  const KauriObject o = kauri_current();
  kauri_sprite_write(kauri_spr, uint8_t(value), uint8_t(value >> 8), o[kX], o[kY]);
}

void kauri_draw_figure(const uint8_t* tiles, uint8_t attribute) {
  const KauriObject o = kauri_current();
  const uint8_t x = o[kX], y = o[kY];
  const uint8_t upper = uint8_t(y + 16);
  // At y 239 the upper row is at 255 and still shown; at 240 it would wrap to 0, so it is hidden.
  const bool hidden = y + 16 > 255;
  uint8_t px[3] = {}, py[3] = {};
  bool top[3] = {};
  switch (o[kLayout] & 3) {
    case 0:  // stacked, the third hidden
      px[0] = x, py[0] = upper, top[0] = true;
      px[1] = x, py[1] = y;
      px[2] = 0, py[2] = y;
      break;
    case 1:  // one over two
      px[0] = x, py[0] = upper, top[0] = true;
      px[1] = uint8_t(x - 8), py[1] = y;
      px[2] = uint8_t(x + 8), py[2] = y;
      break;
    default:  // two over one
      px[0] = uint8_t(x - 8), py[0] = upper, top[0] = true;
      px[1] = uint8_t(x + 8), py[1] = upper, top[1] = true;
      px[2] = x, py[2] = y;
      break;
  }
  // Three entries are written in every layout, so no part of an earlier layout stays on the
  // screen.
  for (uint32_t k = 0; k < 3; ++k) {
    kauri_sprite_write(kauri_spr + 4 * k, tiles[k + 1], attribute, top[k] && hidden ? uint8_t(0) : px[k], py[k]);
  }
}

// Opposite directions share a picture: angles 16 and 144 both give index 2.
void kauri_put_sprite_by_angle(uint8_t angle, const uint16_t* table) { kauri_put_sprite(table[(angle / 8) % 16]); }

void kauri_remove_soldier() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  o[kX] = 0;
  for (uint32_t k = 0; k < 3; ++k) kauri_sprite_hide(kauri_spr + 4 * k);
}

const uint8_t* kauri_put_pattern(const uint8_t* pattern) {
  const KauriObject o = kauri_current();
  const uint8_t n = pattern[0], base = pattern[1];
  // The byte at +4 is the high byte of y here, not a fraction of x.
  const uint16_t y = uint16_t(o[kXFraction] << 8 | o[kY]);
  const uint8_t* pair = pattern + 2;
  for (uint8_t k = 0; k < n; ++k, pair += 2) {
    const uint8_t offset = pair[0];
    // The low four bits are a signed y step of 16 pixels, the high four an x offset: 0x2F means x
    // + 32 and y - 16.
    const int32_t s = (offset & 0x0F) >= 8 ? (offset & 0x0F) - 16 : (offset & 0x0F);
    const uint16_t v = uint16_t(y + 16 * s);
    // Bit 8 of y is added to the attribute: y 250 + 16 = 266 gives the base plus 1 and the y byte
    // 10.
    kauri_sprite_write(kauri_spr, pair[1], uint8_t(base + ((v >> 8) & 1)), uint8_t(o[kX] + (offset & 0xF0)),
                       uint8_t(v));
    kauri_spr += 4;
  }
  return pair;
}

// Clears records but not sprites, whose entries stay until they are hidden or rewritten. The last
// range is nine target records of 16 bytes.
void kauri_clear_objects() {
  Fill(0xE600, 0x100);
  Fill(0xE2C0, 0x100);
  Fill(0xE500, 0x100);
  Fill(0xE800, 0x90);
}

void ResetKauriRecordsForTests() { g_dropped = 0; }
