// ILEX's camera: the fill of a stage start, the follow of the player, the
// column and row draws with their copies into the layer, the cursors and
// the map events.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"

using namespace ilexcam;
using namespace ilexmap;

namespace {

constexpr uint32_t R(uint32_t field) { return kRecord + field; }
constexpr uint32_t kLayer = 0x2800, kAttributes = 0x400;
constexpr uint32_t kPlayerRecordX = 0x0506;  // the player's 16.8 x

// A cell of the layer: the copies' addresses come from cursors the data's
// map position set, and stay in the layer whatever they hold.
void PutCell(uint32_t to, uint32_t from) {
  const uint32_t cell = kLayer | (to & 0x3FF);
  ilex_wr8(cell, ilex_rd8(from));
  ilex_wr8(cell + kAttributes, ilex_rd8(from + kStripAttributes));
}

// The camera's 16.8 positions.
uint32_t Position(uint32_t at) { return uint32_t(ilex_rd16(at)) << 8 | ilex_rd8(at + 2); }
void SetPosition(uint32_t at, uint32_t v) {
  ilex_wr16(at, v >> 8);
  ilex_wr8(at + 2, v);
}
int32_t Signed(uint32_t v) { return int16_t(uint16_t(v)); }

// The scroll bytes of a 16-bit camera coordinate: bit 0 of the high byte,
// then the low byte.
void ScrollBytes(uint32_t at, uint32_t v) {
  ilex_wr8(at, (v >> 8) & 1);
  ilex_wr8(at + 1, v);
}

// A copy of a staging strip into the layer: from the strip's current offset
// on, `n` cells from the direction's cursor a `step` apart, then the rest
// of the layer's 32 from where `again` puts the cursor, stopping at the
// strips' end. Columns go up their layer column (step -1) and on from row
// 31; rows go along their row (step 32) and on from column 0.
struct Copy {
  uint32_t direction, destinations, strips, strips_end, offset, count;
  int32_t step;
  uint32_t (*again)(uint32_t to);
};
constexpr Copy kColumnCopy = {kColumnDirection, kColumnDestinations, kColumnStrips, kColumnStripsEnd, kColumnOffset,
                              kColumnCount, -1, [](uint32_t to) { return (to + 1) | 31; }};
constexpr Copy kRowCopy = {kRowDirection, kRowDestinations, kRowStrips, kRowStripsEnd, kRowOffset, kRowCount, 32,
                           [](uint32_t to) { return (to & 0x31F) + kLayer; }};

void CopyStrip(const Copy& c) {
  const uint8_t direction = ilex_rd8(c.direction);
  uint32_t to = ilex_rd16(ilex_rd16(c.destinations + 2u * direction));
  uint32_t from = c.strips + 8 + (ilex_rd8(R(c.offset)) & 15);
  const uint32_t n = ilex_rd8(c.count);
  uint32_t done = 0;
  auto run = [&](uint32_t count) {
    for (; done < count && from < c.strips_end; ++done, ++from, to += uint32_t(c.step)) PutCell(to, from);
  };
  run(n);
  if (from < c.strips_end && n < 32) {
    to = c.again(to);
    run(32);
  }
  ilex_wr8(c.direction, 0);
}

void CopyColumn() { CopyStrip(kColumnCopy); }
void CopyRow() { CopyStrip(kRowCopy); }

void ToggleParity(uint32_t field) { ilex_wr8(R(field), ilex_rd8(R(field)) ^ 0x10); }

}  // namespace

// ---- The draws ------------------------------------------------------------------------------

void ilex_draw_column_right() {
  ToggleParity(kColParity);
  ilex_scroll_right(kHandle);
  ilex_wr8(kColumnDirection, 0);
  CopyColumn();
  ilex_scroll_right_step(kHandle);
}

void ilex_draw_column_left() {
  ToggleParity(kColParity);
  ilex_scroll_left(kHandle);
  ilex_wr8(kColumnDirection, 1);
  CopyColumn();
  ilex_scroll_left_step(kHandle);
}

void ilex_draw_row_up() {
  ToggleParity(kRowParity);
  ilex_scroll_up(kHandle);
  ilex_wr8(kRowDirection, 0);
  CopyRow();
  ilex_scroll_up_step(kHandle);
}

void ilex_draw_row_down() {
  ToggleParity(kRowParity);
  ilex_scroll_down(kHandle);
  ilex_wr8(kRowDirection, 1);
  CopyRow();
  ilex_scroll_down_step(kHandle);
}

// ---- Cursors ------------------------------------------------------------------------------

void ilex_cursor_commit() {
  ilex_wr8(R(kRowOffset), ilex_rd8(R(kNextRowOffset)));
  ilex_wr8(R(kColumnOffset), ilex_rd8(R(kNextColumnOffset)));
  ilex_wr16(kMapPos, ilex_rd16(R(kNextMapPos)));
  ilex_wr16(R(kRowPos), ilex_rd16(R(kNextRowPos)));
  ilex_wr8(kRowCount, ilex_rd8(kNextRowCount));
  ilex_wr8(kColumnCount, ilex_rd8(kNextColumnCount));
  for (uint32_t cursor : {kRightCursor, kLeftCursor, kDownCursor, kUpCursor}) ilex_wr16(cursor, ilex_rd16(cursor + 2));
}

// The four cursors at their columns and rows from the map position's
// quarter of the layer. Each field wraps by itself: added as one number, a
// screen of the lower rows (bit 5 of the position) would carry its row into
// the column and put every copy one column off.
void ilex_cursor_init() {
  const uint32_t low = ilex_rd8(kMapPos + 1);
  const uint32_t t = ((low & 1) != 0 ? 0x2A00u : 0x2800u) + ((low & 0x20) != 0 ? 16u : 0u);
  ilex_wr16(0x00E0, t);
  const uint32_t column = (t >> 5) & 31, row = t & 31;
  auto cursor = [column, row](uint32_t at, uint32_t dc, uint32_t dr) {
    ilex_wr16(at, 0x2800 | ((column + dc) & 31) << 5 | ((row + dr) & 31));
  };
  cursor(kUpCursor, 24, 30);
  cursor(kDownCursor, 24, 17);
  cursor(kRightCursor, 17, 23);
  cursor(kLeftCursor, 30, 23);
}

void ilex_cursor_counts() {
  const uint8_t columns = uint8_t((ilex_rd8(kRightCursor + 1) & 31) + 1);
  ilex_wr8(kColumnCount, columns);
  ilex_wr8(kNextColumnCount, columns);
  const uint8_t rows = uint8_t(32 - (((ilex_rd8(kUpCursor) * 8u) & 31) | (ilex_rd8(kUpCursor + 1) / 32u)));
  ilex_wr8(kRowCount, rows);
  ilex_wr8(kNextRowCount, rows);
}

// ---- The map event ------------------------------------------------------------------------

void ilex_map_event(uint32_t handle, uint8_t direction) {
  SelectRomBank(2);
  ilex_wr8(handle - 16 + kEventDirection, direction);
  const uint32_t e = kMapEvents + 4u * ilex_rd16(kMapCursor);
  ilex_wr8(kPaletteRequest, ilex_rd8(e + 1));
  if ((direction & 0x80) == 0) {
    const uint8_t m = ilex_rd8(e + 2);
    // A code of 0x80 or more plays only from an event fired in place.
    if (ilex_rd8(kLastMusic) < m && (m < 0x80 || direction == 0)) {
      QueueSoundCode(m);
      ilex_wr8(kLastMusic, m);
    }
  }
  ilex_wr8(kEventRecord + 0x10, ilex_rd8(e + 3));
  ilex_wr8(kEventRecord + 0x11, direction);
  ilex_wr8(kEventRecord, 1);
  ilex_wr8(kEventRecord + 3, 0);
  ilex_wr8(kEventRecord + 4, 0);
}

// ---- The camera's step ---------------------------------------------------------------------

int32_t ilex_camera_fill(uint32_t step) {
  switch (step) {
    case 0: return ilex_camera_start();
    case 1: {
      ilex_draw_column_right();
      ilex_cursor_commit();
      const uint8_t left = ilex_rd8(R(kFillCount));
      ilex_wr8(R(kFillCount), left - 1u);
      if (left == 1) {
        ilex_wr8(R(kStep), 2);
        ilex_wr8(R(kFillCount), 18);
      }
      return 0;
    }
    case 2: {
      ilex_draw_column_left();
      ilex_cursor_commit();
      const uint8_t left = ilex_rd8(R(kFillCount));
      ilex_wr8(R(kFillCount), left - 1u);
      if (left != 1) return 0;
      ilex_wr8(R(kState), 1);
      ilex_wr8(R(kStep), 0);
      ilex_wr8(R(kSub), 0);
      return 1;
    }
    default: return 0;
  }
}

void ilex_camera_follow() {
  // Horizontal: the player 128 to the right of the camera.
  const uint32_t player = Position(kPlayerRecordX);
  const uint32_t camera = ilex_rd16(R(kX));
  const int32_t d = Signed((player >> 8) - camera);
  if (d > 128 && camera < ilex_rd16(kXMax)) {
    SetPosition(R(kX), (player - (128u << 8)) & 0xFFFFFF);
    if ((ilex_rd8(R(kX) + 1) & 0x10) == ilex_rd8(R(kColParity))) ilex_draw_column_right();
  } else if (d < 128 && Signed(ilex_rd16(kXMin)) < Signed(camera)) {
    // Held at 0 rather than going below it.
    const int32_t to = int32_t(player) - (128 << 8);
    SetPosition(R(kX), to < 0 ? 0u : uint32_t(to));
    if ((ilex_rd8(R(kX) + 1) & 0x10) == ilex_rd8(R(kColParity))) ilex_draw_column_left();
  }
  const uint32_t x = ilex_rd16(R(kX));
  ilex_wr16(kScrollX, x);
  ScrollBytes(kScrollRegs, x);
  // Vertical: faster the further the player is from his place.
  const uint32_t a = (uint32_t(ilex_rd16(kPlayerRecordX + 3)) - ilex_rd16(R(kY))) & 0xFFFF;
  bool up = false, down = false;
  if (ilex_rd8(kAirborne) == 0 && Signed(a) >= 143) {
    if (Signed(a) >= 147) ilex_wr16(R(kVspeed), kMiddleSpeeds);
    if (Signed(a) >= 152) ilex_wr16(R(kVspeed), kFastSpeeds);
    up = true;
  } else {
    ilex_wr16(R(kVspeed), kSlowSpeeds);
    if (Signed(a) < 138) ilex_wr16(R(kVspeed), kMiddleSpeeds);
    if (Signed(a) < 133) ilex_wr16(R(kVspeed), kFastSpeeds);
    down = a < 142;
  }
  const uint32_t speeds = ilex_rd16(R(kVspeed));
  if (up && ilex_rd16(R(kY)) < ilex_rd16(kYMax)) {
    const uint16_t v = ilex_rd16(speeds);
    const uint32_t extended = (v & 0x8000) != 0 ? 0xFF0000u | v : v;
    SetPosition(R(kY), (Position(R(kY)) + extended) & 0xFFFFFF);
    if ((ilex_rd8(R(kY) + 1) & 0x10) == ilex_rd8(R(kRowParity))) ilex_draw_row_up();
  } else if (down && Signed(ilex_rd16(kYMin)) < Signed(ilex_rd16(R(kY)))) {
    const uint16_t v = ilex_rd16(speeds + 2);
    const int32_t extended = int16_t(v);
    const int32_t to = int32_t(Position(R(kY))) + extended;
    SetPosition(R(kY), to < 0 ? 0u : uint32_t(to) & 0xFFFFFF);
    if ((ilex_rd8(R(kY) + 1) & 0x10) == ilex_rd8(R(kRowParity))) ilex_draw_row_down();
  }
  const uint32_t y = ilex_rd16(R(kY));
  ilex_wr16(kScrollY, y);
  ScrollBytes(kScrollRegs + 2, y);
  ilex_cursor_commit();
}

int32_t ilex_camera_step() {
  if (ilex_rd8(R(kState)) == 0) return ilex_camera_fill(ilex_rd8(R(kStep)));
  if (ilex_rd8(R(kState)) == 1) ilex_camera_follow();
  return 0;
}
