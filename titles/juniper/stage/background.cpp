// The map cursor, the scroll and the layer's clears.
#include "titles/juniper/stage/background.h"

#include "shell/save/save_flow.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_helpers.h"

using namespace jmap;
using jz::ReportZero;

namespace {

// The cursor keeps its words high byte first.
uint16_t HighFirst(uint16_t at) { return uint16_t(z80mem.rd8(at) << 8 | z80mem.rd8(uint16_t(at + 1))); }
void PutHighFirst(uint16_t at, uint16_t v) {
  z80mem.wr8(at, uint8_t(v >> 8));
  z80mem.wr8(uint16_t(at + 1), uint8_t(v));
}

// The area change at a map's end; the stage ends after an even area.
void AreaChange() {
  uint8_t area = uint8_t(z80mem.rd8(kArea) + 1);
  if (area >= jrom::kAreas) area = 0;
  z80mem.wr8(kArea, area);
  // An even new index means an odd area has just ended, so areas run in pairs per stage: 0 to 1
  // only changes the map, 1 to 2 also moves on the stage.
  if ((area & 1) == 0) {
    z80mem.wr8(kStageProgress, uint8_t(z80mem.rd8(kStageProgress) + 1));
    z80mem.wr8(kSection, 0);
    uint8_t stage = uint8_t(z80mem.rd8(kStage) + 1);
    if (stage >= 9) stage = 0;
    z80mem.wr8(kStage, stage);
    juniper_wave_reset();
    juniper_stage_setup();
    PostScreenRequest11();
  }
  // The table's words are low byte first, so each is swapped on its way into the cursor.
  const uint16_t entry = uint16_t(jrom::kAreaTable + jrom::kAreaBytes * area);
  PutHighFirst(kMapOffset, z80mem.rd16(entry));
  PutHighFirst(kMapBase, z80mem.rd16(uint16_t(entry + 2)));
  PutHighFirst(kCodeTable, z80mem.rd16(uint16_t(entry + 4)));
  PutHighFirst(kAttributeTable, z80mem.rd16(uint16_t(entry + 6)));
  z80mem.wr8(jram::kPaletteShadow, z80mem.rd8(uint16_t(entry + 8)));
  PutHighFirst(kDistance, 0);
}

}  // namespace

// Rewinds the cursor for the current stage; it must run before juniper_scroll_in, which counts
// down the 17 rows set here. Stages share three starting areas: stage 4 gives 4 % 3 = 1 and so
// area 2.
void juniper_map_setup() {
  for (int i = 0; i < 6; ++i) z80mem.wr8(uint16_t(kCursor + i), 0);
  z80mem.wr8(kRowsToBuild, 0x11);
  const uint8_t section = z80mem.rd8(kSection) & 15;
  PutHighFirst(kMapOffset, HighFirst(uint16_t(jrom::kSectionOffsets + 2 * section)));
  z80mem.wr8(kTileRow, 12);
  const uint8_t stage_area = uint8_t(z80mem.rd8(kStage) % 3);
  z80mem.wr8(kArea, uint8_t(stage_area * 2));
  const uint16_t entry = uint16_t(jrom::kStageAreas + jrom::kStageAreaBytes * stage_area);
  PutHighFirst(kMapBase, z80mem.rd16(entry));
  PutHighFirst(kCodeTable, z80mem.rd16(uint16_t(entry + 2)));
  PutHighFirst(kAttributeTable, z80mem.rd16(uint16_t(entry + 4)));
  z80mem.wr8(jram::kPaletteShadow, z80mem.rd8(uint16_t(entry + 6)));
  PutHighFirst(kDestination, jram::kBackgroundCodes);
  z80mem.wr16(jram::kScrollY, 0x0064);
  z80mem.wr16(jram::kScrollX, 0x0080);
  z80mem.wr8(kDistance, 0x10);
  z80mem.wr8(uint16_t(kDistance + 1), 0);
  z80mem.wr8(kFlashTimer, 0);
}

// Builds one row of 32 tiles from eight map blocks, four tiles each, then steps the cursor. The
// tile row runs 12, 8, 4, 0 within a block, and the map offset falls by 8 only after 0, so the map
// is read from its end towards its start.
void juniper_build_row() {
  const uint16_t base = HighFirst(kMapBase), offset = HighFirst(kMapOffset);
  const uint16_t codes = HighFirst(kCodeTable), attributes = HighFirst(kAttributeTable);
  const uint8_t tile_row = z80mem.rd8(kTileRow);
  for (int k = 0; k < 8; ++k) {
    const uint8_t block = z80mem.rd8(uint16_t(base + offset + k));
    const bool flipped = block & 0x80;
    // Bit 7 of the map byte turns the block upside down by taking its tile rows in reverse. Byte
    // 0x85 at tile row 12 gives r = 0 and at = 16 * 5 + 0 = 80.
    const uint8_t r = flipped ? uint8_t(12 - tile_row) : tile_row;
    const uint16_t at = uint16_t(16 * (block & 0x7F) + r);
    for (int t = 0; t < 4; ++t) {
      z80mem.wr8(uint16_t(jram::kPendingRowCodes + 4 * k + t), z80mem.rd8(uint16_t(codes + at + t)));
      const uint8_t attribute = z80mem.rd8(uint16_t(attributes + at + t));
      z80mem.wr8(uint16_t(jram::kPendingRowAttributes + 4 * k + t), uint8_t(flipped ? attribute + 0x20 : attribute));
    }
  }
  z80mem.wr8(kTileRow, uint8_t((tile_row - 4) & 12));
  if (tile_row == 0) {
    // The first map row has just been used up, so subtracting 8 would wrap; the area change loads
    // a new offset instead.
    if (offset < 8) {
      AreaChange();
    } else {
      PutHighFirst(kMapOffset, uint16_t(offset - 8));
    }
  }
  const uint16_t destination = HighFirst(kDestination);
  z80mem.wr16(jram::kPendingRowAddress, destination);
  const uint16_t next = uint16_t(destination + 32);
  // Clearing address bits 10 and 13 keeps the destination inside a 0x400-byte ring of 32 rows:
  // 0xDBE0 + 32 = 0xDC00 becomes 0xD800.
  PutHighFirst(kDestination, uint16_t((next & 0x00FF) | ((next >> 8) & 0xDB) << 8));
}

void juniper_background_step() {
  // Adding 8 a step raises the high byte once every 32 steps. This comes before
  // juniper_palette_flash, which tests the new distance.
  PutHighFirst(kDistance, uint16_t(HighFirst(kDistance) + 8));
  uint32_t v = uint32_t((z80mem.rd8(uint16_t(kCursor + 3)) & 15) << 16 | z80mem.rd8(uint16_t(kCursor + 4)) << 8 |
                        z80mem.rd8(uint16_t(kCursor + 5)));
  // Half a scroll unit a step, so 16 units pass in the 32 frames between two built rows.
  v = (v + 0x80) & 0xFFFFF;
  z80mem.wr8(uint16_t(kCursor + 3), uint8_t(v >> 16));
  z80mem.wr8(uint16_t(kCursor + 4), uint8_t(v >> 8));
  z80mem.wr8(uint16_t(kCursor + 5), uint8_t(v));
  z80mem.wr8(jram::kScrollY, uint8_t(v >> 8));
  z80mem.wr8(uint16_t(jram::kScrollY + 1), uint8_t((v >> 16) & 1));
  uint32_t h = uint32_t(z80mem.rd8(kCursor) << 16 | z80mem.rd8(uint16_t(kCursor + 1)) << 8 |
                        z80mem.rd8(uint16_t(kCursor + 2)));
  // The velocity is signed: 0xFFFF extends to -1 and moves the 24-bit position back by one.
  h = (h + uint32_t(int32_t(int16_t(z80mem.rd16(kScrollVelocity))))) & 0xFFFFFF;
  z80mem.wr8(kCursor, uint8_t(h >> 16));
  z80mem.wr8(uint16_t(kCursor + 1), uint8_t(h >> 8));
  z80mem.wr8(uint16_t(kCursor + 2), uint8_t(h));
  z80mem.wr8(jram::kScrollX, uint8_t(h >> 8));
  z80mem.wr8(uint16_t(jram::kScrollX + 1), uint8_t((h >> 16) & 1));
  juniper_palette_flash();
  if ((z80mem.rd8(jram::kFrameCounter) & 31) == 0) {
    juniper_build_row();
    z80mem.wr8(jram::kPendingRows, 1);
  }
}

void juniper_scroll_in() {
  juniper_build_row();
  const uint8_t left = z80mem.rd8(kRowsToBuild);
  z80mem.wr8(jram::kPendingRows, left);
  z80mem.wr8(kRowsToBuild, uint8_t(left - 1));
  // With 17 rows set up, the seventeenth call gets here. A count already at 0 would wrap to 255
  // and go on building.
  if (uint8_t(left - 1) == 0) {
    z80mem.wr16(jram::kScrollY, 0);
    ReportZero(0);
    return;
  }
  ReportZero(1);
}

void juniper_palette_flash() {
  uint8_t timer = z80mem.rd8(kFlashTimer);
  const uint8_t area = z80mem.rd8(kArea);
  const uint8_t high = z80mem.rd8(kDistance), low = z80mem.rd8(uint16_t(kDistance + 1));
  if (timer == 0) {
    // The low byte is 0 on one step in 32, so each of the two distances starts the flash once.
    if ((area & 1) && low == 0 && (high == 0x18 || high == 0x50)) z80mem.wr8(kFlashTimer, 0xFF);
    return;
  }
  z80mem.wr8(kFlashTimer, --timer);
  if (timer != 0) {
    z80mem.wr8(jram::kPaletteShadow, uint8_t(z80mem.rd8(jram::kFrameCounter) & 3));
  } else {
    // A flash begun at 0x18 runs out at about 0x1F and settles on palette 3; one begun at 0x50
    // takes the area pair's own palette, entry 1 for area 3.
    z80mem.wr8(jram::kPaletteShadow,
               high < 0x30 ? 3 : z80mem.rd8(uint16_t(jrom::kFlashPalettes + ((area / 2) & 3))));
  }
}

void juniper_fill_row_buffer() {
  for (int i = 0; i < jram::kRowBytes; ++i) {
    z80mem.wr8(uint16_t(jram::kPendingRowCodes + i), 0xFF);
    z80mem.wr8(uint16_t(jram::kPendingRowAttributes + i), 0x80);
  }
}

void juniper_clear_background() {
  z80mem.wr8(jram::kPendingRows, 32);
  z80mem.wr16(jram::kPendingRowAddress, jram::kBackgroundCodes);
  juniper_fill_row_buffer();
}

// Starts at the cursor's next row instead of the layer's top; 32 rows still cover the whole ring
// because juniper_next_clear_row wraps the address.
void juniper_refill_rows() {
  z80mem.wr16(jram::kPendingRowAddress, HighFirst(kDestination));
  z80mem.wr8(jram::kPendingRows, 32);
  juniper_fill_row_buffer();
}

// Moves the address on with the same wrap as juniper_build_row. It only reports the pending count
// and leaves the counting down to others.
void juniper_next_clear_row() {
  const uint16_t next = uint16_t(z80mem.rd16(jram::kPendingRowAddress) + 32);
  z80mem.wr16(jram::kPendingRowAddress, uint16_t((next & 0x00FF) | ((next >> 8) & 0xDB) << 8));
  ReportZero(z80mem.rd8(jram::kPendingRows));
}
