// The background map and its scrolling: the map cursor at 0xE1A0 builds
// one tile row at a time into the row buffer 0xE050-0xE08F, which the frame
// routine copies into the background layer; the scroll positions, the area
// and stage change at a map's end, the odd areas' palette flash and the
// clears of the layer.
#pragma once

#include <cstdint>

namespace jmap {
inline constexpr uint16_t kCursor = 0xE1A0;
inline constexpr uint16_t kRowsToBuild = kCursor + 6;
inline constexpr uint16_t kMapOffset = kCursor + 7;  // high, low
inline constexpr uint16_t kTileRow = kCursor + 9;
inline constexpr uint16_t kDestination = kCursor + 10;  // high, low
inline constexpr uint16_t kCodeTable = kCursor + 12;
inline constexpr uint16_t kAttributeTable = kCursor + 14;
inline constexpr uint16_t kBlockByte = kCursor + 16;
inline constexpr uint16_t kMapBase = kCursor + 17;
inline constexpr uint16_t kArea = kCursor + 19;
inline constexpr uint16_t kDistance = kCursor + 20;  // high, low
inline constexpr uint16_t kFlashTimer = kCursor + 22;
inline constexpr uint16_t kStageProgress = 0xE501;
inline constexpr uint16_t kStage = 0xE502;
inline constexpr uint16_t kSection = 0xE503;
inline constexpr uint16_t kScrollVelocity = 0xE10B;
}  // namespace jmap

void juniper_map_setup();
void juniper_background_step();
void juniper_build_row();
// Z set when the initial fill is done.
void juniper_scroll_in();
void juniper_palette_flash();
void juniper_clear_background();
void juniper_refill_rows();
// Z set when no rows are pending.
void juniper_next_clear_row();
void juniper_fill_row_buffer();
