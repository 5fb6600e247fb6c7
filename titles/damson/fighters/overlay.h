// Character 11's overlay effects, the same code over each version's own
// data (ASPEN's and DAMSON's; NORMAL has none): the overlay drawn with its
// owner frame by frame from the overlay table, and the piece that drops off
// when the overlay breaks (it flies off, bounces on the ground at half its
// speed and is gone after 256 frames).
#pragma once

#include <cstdint>

struct LinkedFrame;

// An overlay table entry: x offset (toward the owner's back), y offset,
// pattern. Entry 0 is never read; an index of 0 or 255 draws nothing.
struct OverlayEntry {
  int16_t dx, dy, pattern;
};
struct OverlayData {
  const OverlayEntry* table;
  uint32_t entries;
  const LinkedFrame* falling;  // the dropped piece's animation
};
inline constexpr uint8_t kOverlayNone = 255;
// Byte 21 of a character-11 frame: its overlay index.
inline constexpr int kFrameOverlay = 21;
inline constexpr int16_t kDropLife = 256;
// The plate's patterns in character 11's fighter bank: four poses, then
// the four of the dropped piece's tumble.
inline constexpr int kC11PlatePattern = 121;

// The version's data (null for NORMAL and past the three).
const OverlayData* fgt_overlay_data(uint32_t version);

// Effect routine 180's fighter part on the current effect: the overlay
// placed by its owner's frame and drawn, or nothing (owner inactive, its
// overlay off, an index of 0 or 255 or past the table's last entry).
void fgt_overlay_run(const OverlayData& data);
// Effect routine 40's fighter part: the dropped piece.
void fgt_overlay_drop_run(const OverlayData& data);

// Their version dispatchers (by the version of the effect's owner): nothing
// for NORMAL.
int32_t fgt_overlay_run_v();
int32_t fgt_overlay_drop_run_v();
