/*
 * Turns the course's placement list into target records as the scroll reaches them, then moves,
 * draws, tests and frees those records. kauri_target_list is the shared cursor: seeking sets it
 * after a jump and spawning only moves it forward, so the list has to be in rising order of
 * position. A record's state byte drives the rest: zero is free, kActive stands and blocks, and
 * other values run through the debris countdown. Sprites are handed out afresh on each step in
 * record order, and pairs left over are hidden.
 */
#include "titles/kauri/objects/targets.h"

#include "shell/title/title_settings.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/play_data.h"
#include "titles/kauri/objects/records.h"

int32_t kauri_target_list = 0;

namespace {

using namespace ktarget;

constexpr uint32_t kScrolled = 0xE062;
constexpr uint32_t kAnimationCount = 0xE08A, kAnimationStep = 0xE173;

uint32_t Record(uint32_t k) { return klist::kTargets + klist::kTargetBytes * k; }

// The pairs the step hands out this frame.
struct Pairs {
  uint32_t first;
  uint32_t used = 0;
  bool Left() const { return used < klist::kTargetPairs; }
  uint32_t At(uint32_t k) const { return first + 8 * k; }
  // Two sprites of the next pair; false when none is left.
  bool Put(uint8_t tile_a, uint8_t xa, uint8_t tile_b, uint8_t xb, uint8_t y, uint8_t attribute_a,
           uint8_t attribute_b) {
    if (!Left()) return false;
    const uint32_t at = At(used++);
    kauri_sprite_write(at, tile_a, attribute_a, xa, y);
    kauri_sprite_write(at + 4, tile_b, attribute_b, xb, y);
    return true;
  }
  // Passes over pairs without writing them, so they keep their present picture; the hiding loop at
  // the end of the step starts after them.
  void Skip(uint32_t n) {
    used += n;
    if (used > klist::kTargetPairs) used = klist::kTargetPairs;
  }
};

void DrawStanding(const KauriObject& t, Pairs& pairs) {
  const bool mirrored = (t[kAttribute] & 8) != 0;
  const uint8_t x = t[kX], y = t[kY], base = t[kTile];
  const uint8_t left = mirrored ? uint8_t(x + 16) : x, right = mirrored ? x : uint8_t(x + 16);
  const uint8_t attribute = uint8_t(t[kAttribute] + (t[kYHigh] & 1));
  if (!pairs.Put(base, left, uint8_t(base + 1), right, y, attribute, attribute)) return;
  if (t[kShape] != 0) return;
  // The upper half sits 16 pixels higher and can carry into the ninth bit of y, which attribute
  // bit 0 holds. At y = 250 it lands on 266, written as 10 with the bit flipped.
  const uint8_t upper = y >= 240 ? uint8_t(attribute ^ 1) : attribute;
  pairs.Put(uint8_t(base - 8), left, uint8_t(base - 7), right, uint8_t(y + 16), upper, upper);
}

void DrawDebris(const KauriObject& t, Pairs& pairs) {
  const bool large = t[kState] >= 8;
  const int32_t o0 = large ? -17 : -14, o1 = large ? 19 : 20, o2 = large ? 23 : 30, o3 = large ? -2 : -5;
  const uint8_t tile = large ? 20 : 21, x = t[kX], y = t[kY];
  pairs.Put(tile, uint8_t(x + o0), tile, uint8_t(x + o2), uint8_t(y + o1), 176, 184);
  pairs.Put(uint8_t(tile + 7), uint8_t(x + o0), uint8_t(tile + 7), uint8_t(x + o2), uint8_t(y + o3), 176, 184);
}

// Differences wrap in eight bits. The height test accepts b from 1 to 21 below the record's y, as
// 256 - 235 = 21; an equal y is outside. With margin 4 and width 24, a may run from x - 4 to x +
// 19; with 12 and 37, from x - 12 to x + 24.
bool InBox(uint8_t a, uint8_t b, uint32_t count) {
  for (uint32_t k = 0; k < count; ++k) {
    const KauriObject t{Record(k)};
    if (t[kState] != kobj::kActive) continue;
    if (uint8_t(b - t[kY]) >= 235 && uint8_t(a + t[kMargin] - t[kX]) < t[kWidth]) return true;
  }
  return false;
}

}  // namespace

void kauri_spawn_targets() {
  const uint16_t scroll = uint16_t(arcade_byte(kram::kScrollHigh) << 8 | arcade_byte(kram::kScrollLow));
  for (;;) {
    const uint8_t* e = kauri::course_placement(kauri_target_list);
    if (e[3] == kauri_course::kPlacementEnd) return;
    // Entry bytes 2 and 3 hold the position, with flags in the low four bits of byte 2. For 0xF1,
    // 0x12 at scroll 0x1200 the position is 0x12F0, so d is 240, which becomes the starting y, and
    // the flags are 1.
    const int16_t d = int16_t(uint16_t((e[3] << 8 | (e[2] & 0xF0)) - scroll));
    if (d < 0) {
      ++kauri_target_list;
      continue;
    }
    if (d >= 256) return;
    for (uint32_t k = 0; k < klist::kTargetsStepped; ++k) {
      const KauriObject t{Record(k)};
      if (t[kState] != 0) continue;
      const uint8_t flags = e[2] & 0x0F;
      t[kState] = kobj::kActive;
      t[kX] = e[0];
      t[kYHigh] = 0;
      t[kY] = uint8_t(d);
      t[kShape] = flags & 7;
      t[kTile] = e[1];
      t[kAttribute] = uint8_t(176 + (flags & 8));
      t[kMargin] = (flags & 1) ? 12 : 4;
      t[kWidth] = (flags & 1) ? 37 : 24;
      ++kauri_target_list;
      return;
    }
    // The cursor stays put when no record is free, so the same entry is tried again on the next
    // call.
    return;
  }
}

void kauri_step_targets() {
  Pairs pairs{arcade_byte(kram::kSubMode) < 5 ? klist::kTargetPairsLow : klist::kTargetPairsHigh};
  const uint8_t scrolled = arcade_byte(kScrolled);
  for (uint32_t k = 0; k < klist::kTargetsStepped && pairs.Left(); ++k) {
    const KauriObject t{Record(k)};
    const uint8_t state = t[kState];
    if (state == 0) continue;
    if (state == kobj::kActive) {
      t.SetWord(kYHigh, uint16_t(t.Word(kYHigh) - scrolled));
      // Below the screen the 16-bit y goes negative and its high byte turns nonzero. At -32 the
      // low byte is 224 and the record is still drawn; at -33 it is 223 and the record is freed.
      if (t[kYHigh] != 0 && t[kY] < 224) {
        t[kState] = 0;
        continue;
      }
      DrawStanding(t, pairs);
    } else if (state > 62) {
      // A struck target starts its countdown here: DrawDebris shows the large picture for counts
      // 15 to 8 and the small one for 7 to 1. Setting 16 also keeps the points from being posted
      // twice, since the value is no longer above 62.
      t[kState] = 16;
      kauri_post_command(uint16_t(0x0500 | (IsUnlockableOn(0) ? 24 : 2)));
      pairs.Skip(2);
    } else if (--t[kState] == 0) {
      pairs.Skip(2);
    } else {
      t[kY] = uint8_t(t[kY] - scrolled);
      DrawDebris(t, pairs);
    }
  }
  // Freed records used no pairs, so without this loop their old sprites would stay on screen.
  for (uint32_t k = pairs.used; k < klist::kTargetPairs; ++k) {
    kauri_sprite_hide(pairs.At(k));
    kauri_sprite_hide(pairs.At(k) + 4);
  }
}

bool kauri_target_blocks() {
  const KauriObject o = kauri_current();
  return InBox(o[kobj::kCandX], o[kobj::kCandY], klist::kTargetsTested);
}

bool kauri_target_blocks_shot() {
  const KauriObject o = kauri_current();
  return InBox(o[kobj::kX], o[kobj::kY], klist::kTargetsTested);
}

// The step picks how fast the count grows: adding 1, 2 or 4 changes the picture every 16, 8 or 4
// calls, and adding 0 freezes it. Entries are addressed by record number, 16 bytes each, not by
// the pairs handed out in the step. The four tiles follow the order DrawStanding uses, with t + 8
// as its base.
void kauri_animate_targets() {
  constexpr uint8_t kSteps[4] = {1, 2, 4, 0}, kTiles[4] = {2, 16, 18, 16};
  arcade_byte(kAnimationCount) = uint8_t(arcade_byte(kAnimationCount) + kSteps[arcade_byte(kAnimationStep) & 3]);
  const uint8_t t = kTiles[(arcade_byte(kAnimationCount) / 16) & 3];
  const uint8_t tiles[4] = {uint8_t(t + 8), uint8_t(t + 9), t, uint8_t(t + 1)};
  for (uint32_t k = 0; k < klist::kTargetsBlasted; ++k) {
    if (arcade_byte(Record(k)) == 0) continue;
    for (uint32_t s = 0; s < 4; ++s) {
      const uint32_t entry = klist::kTargetPairsHigh + 16 * k + 4 * s;
      if (entry <= 0xFFFC) arcade_byte(entry) = tiles[s];
    }
  }
}

void kauri_targets_seek(uint16_t position) {
  kauri_target_list = 0;
  for (;;) {
    const uint8_t* e = kauri::course_placement(kauri_target_list);
    // An entry exactly at the position is kept, so the next spawn can still place it.
    if (e[3] == kauri_course::kPlacementEnd || uint16_t(e[3] << 8 | (e[2] & 0xF0)) >= position) return;
    ++kauri_target_list;
  }
}
