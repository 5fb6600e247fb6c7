// The ranking's name entry (state 2 of the game over): up to eight
// characters picked from a 10 x 5 grid on the first plane within twenty
// seconds, written into the new entry's name buffer.
#include "shell/menus/play_stats.h"
#include "titles/cedar/cedar.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

// Runs the name entry as three steps chosen by the front sub-state: 0 builds the screen, 2 runs
// once a frame, and any other value commits the name. The name being typed lives only in the
// plane's cells, where the current cell mirrors the grid cell under the cursor, until the commit
// turns the eight codes into bytes. Cursor place, blink and repeat counts sit in a small record in
// work RAM. This latch is nonzero while a button press has already been acted on, so that holding
// it does nothing more.
int32_t cedar_name_held = 0;

namespace {

uint32_t W(uint32_t at) { return cedar_wram(at); }
uint32_t Get(uint32_t at) { return rd16(W(at)); }
void Set(uint32_t at, uint32_t v) { wr16(W(at), v); }
uint32_t Plane1(uint32_t offset) { return cedar_image_addr(kCedarPlane1 + offset); }

// The record's fields.
enum : uint32_t { kColumn = 0, kRow = 1, kNameCell = 2, kGridCell = 6, kBlinkPhase = 10, kBlinkCount = 11, kRepeat = 12 };
uint32_t R(uint32_t field) { return W(kWrNameEntry) + field; }
// The address is kept as two words, low half first; SetAddress writes the same order.
uint32_t Address(uint32_t field) { return rd16(R(field)) | rd16(R(field) + 2) << 16; }
void SetAddress(uint32_t field, uint32_t a) {
  wr16(R(field), a & 0xffff);
  wr16(R(field) + 2, a >> 16);
}

constexpr uint32_t kNameField = 0x0B5C, kCount = 0x0BCC, kGrid = 0x079C, kCursorStart = 0x10BC;
// One character cell to the right is 0x80 bytes on. Each cell is a code word followed by an
// attribute word, which is why the code below writes at +2.
constexpr uint32_t kNext = 0x80, kNameCells = 8;
constexpr uint16_t kBlank = 0x4820, kSpaceKey = 0x481D, kBackKey = 0x481E, kEndKey = 0x481F;

void Finish() {
  // Moves on to the commit at the next call. Callers return straight after, so the score is
  // recorded once.
  Set(kWrFrontSub, Get(kWrFrontSub) + 2);
  RecordPlayerScore(int32_t(rd8(W(kWrPlayer2Active))));
}

// The name position one cell on; true when the entry is over there: the
// cell after the eighth, whatever the plane holds, or the end code.
bool Forward() {
  const uint32_t cell = Address(kNameCell) + kNext;
  SetAddress(kNameCell, cell);
  return cell >= Plane1(kNameField + kNameCells * kNext) || rd16(cell) == kEndKey;
}

}  // namespace

void cedar_name_entry() {
  switch (Get(kWrFrontSub)) {
    case 0: cedar_name_entry_setup(); return;
    case 2: cedar_name_entry_step(); return;
    default: cedar_name_entry_commit(); return;
  }
}

void cedar_name_entry_setup() {
  Set(kWrLayerControl, 2880);
  wr8(W(kWrStage), 10);
  wr8(W(kWrArea), 0);
  for (uint32_t at : {1674u, 1680u, 1706u, 1712u, 1722u, 1728u}) Set(at, 0);
  for (uint32_t at : {1696u, 1702u}) Set(at, 768);
  for (uint32_t at : {1684u, 1690u, 1732u, 1738u}) Set(at, 256);
  cedar_stage_begin();
  cedar_name_entry_parts();
  if (rd8(W(kWrRankIndex)) == 4) cedar_snd_req_3();
  else cedar_snd_req_4();
  Set(kWrFrontSub, Get(kWrFrontSub) + 2);
  // The seconds are kept in BCD, so 0x20 is twenty.
  Set(kWrFrontTimer, 0x20);
  Set(kWrFrontTimer2, 64);
  SetAddress(kNameCell, Plane1(kNameField));
  for (uint32_t k = 0; k < kNameCells; ++k) wr16(Plane1(kNameField + kNext * k), kBlank);
  wr8(R(kBlinkPhase), 0);
  wr8(R(kBlinkCount), 16);
  wr8(R(kColumn), 9);
  wr8(R(kRow), 4);
  wr8(R(kRepeat), 0);
  // Must agree with column 9 and row 4 set above: 0x079C + 9 * 0x100 + 4 * 8 = 0x10BC.
  SetAddress(kGridCell, Plane1(kCursorStart));
  cedar_scroll_reset();
  for (uint32_t row = 0; row < 5; ++row)
    for (uint32_t col = 0; col < 10; ++col) {
      cedar_cell_put(Plane1(kGrid + 0x100 * col + 8 * row), uint16_t(cedar_name_charset[10 * row + col] + 0x4000), 1);
    }
  Set(kWrScroll1X, uint16_t(-64));
  Set(kWrScroll1Y, uint16_t(-32));
  Set(kWrScroll2X, 704);
  Set(kWrScroll2Y, 784);
  // The layer control gets its last two bits only after the name field, the grid and the scroll
  // values are in place.
  Set(kWrLayerControl, 2886);
}

void cedar_name_entry_step() {
  // The count of seconds: 64 frames a second.
  Set(kWrFrontTimer2, Get(kWrFrontTimer2) - 1);
  if (Get(kWrFrontTimer2) == 0) {
    Set(kWrFrontTimer2, 64);
    const uint32_t bcd = Get(kWrFrontTimer) & 0xff;
    // 0x20 gives 2 * 10 + 0 - 1 = 19, stored again as 0x19. The count goes below zero one full
    // second after it has reached 0, and that ends the entry.
    const int value = int(bcd >> 4) * 10 + int(bcd & 15) - 1;
    if (value < 0) {
      Finish();
      return;
    }
    Set(kWrFrontTimer, (Get(kWrFrontTimer) & 0xff00) | uint32_t(value / 10) << 4 | uint32_t(value % 10));
    wr16(Plane1(kCount), uint32_t(0x4800 + value / 10));
    wr16(Plane1(kCount + kNext), uint32_t(0x4800 + value % 10));
  }
  wr8(R(kBlinkCount), rd8(R(kBlinkCount)) - 1u);
  // The byte wraps from 0 to 255 before it is reloaded, so a phase lasts 17 frames and the count
  // passes through 0 once in each. The blink call below draws on that frame.
  if (rd8(R(kBlinkCount)) == 255) {
    wr8(R(kBlinkCount), 16);
    wr8(R(kBlinkPhase), rd8(R(kBlinkPhase)) ^ 1u);
  }
  cedar_read_player_input();
  cedar_name_cursor_move();
  cedar_name_cursor_blink();
  const uint32_t grid = Address(kGridCell), name = Address(kNameCell);
  // The copy shows the character under the cursor in the name. It also puts the key codes there,
  // so the switch below can read the choice from the name cell.
  wr16(name, rd16(grid));
  wr16(name + 2, rd16(grid + 2));
  // Cross or circle, one action a press.
  const int32_t port = int32_t(rd8(W(kWrPlayer2Active)));
  const bool circle = cedar_pad_any_pressed(port, 0x20);
  if (!circle && !cedar_pad_any_pressed(port, 0x40)) {
    cedar_name_held = 0;
    return;
  }
  if (cedar_name_held != 0) return;
  cedar_name_held = 1;
  uint16_t kept = kBackKey;
  if (circle) {
    // Circle acts as the back key wherever the cursor is. The mirrored character is saved first
    // and goes into the cell the name steps back to, or back into the first cell when there is
    // nothing to delete.
    kept = uint16_t(rd16(name));
    wr16(name, kBackKey);
  }
  switch (rd16(name)) {
    case kEndKey:
      Finish();
      return;
    case kBackKey:
      if (name != Plane1(kNameField)) {
        wr16(name, kBlank);
        SetAddress(kNameCell, name - kNext);
      }
      wr16(Address(kNameCell), kept);
      return;
    case kSpaceKey:
      wr16(name, kBlank);
      if (Forward()) Finish();
      return;
    default:
      // Attribute 1 replaces the cursor's blinking 2 or 3, which the mirror had copied along with
      // the character.
      wr16(name + 2, 1);
      if (Forward()) Finish();
      return;
  }
}

void cedar_name_cursor_move() {
  const uint8_t in = uint8_t(rd8(W(kWrPlayerInput))), before = uint8_t(rd8(W(kWrPlayerInput + 1)));
  if ((in & 15) == 0) return;
  // A newly pressed direction moves at once. One that is held waits out the 32 frames set below
  // before each further move.
  if ((in & ~before & 15) != 0) wr8(R(kRepeat), 0);
  if (rd8(R(kRepeat)) != 0) {
    wr8(R(kRepeat), rd8(R(kRepeat)) - 1u);
    return;
  }
  uint32_t cell = Address(kGridCell);
  // The cell being left gets its plain attribute back, since the blink only writes to the current
  // one.
  wr16(cell + 2, 1);
  wr8(R(kRepeat), 32);
  const uint32_t col = rd8(R(kColumn)), row = rd8(R(kRow));
  // The tests run in bit order, so a diagonal moves along the columns only.
  if (in & 1) {
    wr8(R(kColumn), col == 9 ? 0 : col + 1);
    // Ten columns of 0x100 make 0xA00, so stepping on from column 9 goes back 0x900 to column 0.
    // Rows wrap the same way with five steps of 8.
    cell = col == 9 ? cell - 0xA00 + 0x100 : cell + 0x100;
  } else if (in & 2) {
    wr8(R(kColumn), col == 0 ? 9 : col - 1);
    cell = col == 0 ? cell + 0xA00 - 0x100 : cell - 0x100;
  } else if (in & 4) {
    wr8(R(kRow), row == 4 ? 0 : row + 1);
    cell = row == 4 ? cell - 0x28 + 8 : cell + 8;
  } else {
    wr8(R(kRow), row == 0 ? 4 : row - 1);
    cell = row == 0 ? cell + 0x28 - 8 : cell - 8;
  }
  SetAddress(kGridCell, cell);
}

void cedar_name_cursor_blink() {
  if (rd8(R(kBlinkCount)) != 0) return;
  wr16(Address(kGridCell) + 2, rd8(R(kBlinkPhase)) == 1 ? 3 : 2);
}

void cedar_name_entry_commit() {
  // The current cell holds a mirrored character or key that was not chosen, and it must not reach
  // the name. After a full eight characters this is the cell past the field.
  wr16(Address(kNameCell), kBlank);
  const uint32_t buffer = rd32(W(kWrRankNameBuffer));
  // Dropping the 0x4800 base leaves the character byte: a blank, 0x4820, becomes 0x20, an ASCII
  // space, so short names are padded with spaces.
  for (uint32_t k = 0; k < kNameCells; ++k) wr8(buffer + k, (rd16(Plane1(kNameField + kNext * k)) - 0x4800) & 0xff);
  set_w(cedar_cpu.d0, 2);
  cedar_clear_layers();
  cedar_front_sleep(4);
  Set(kWrFrontState, Get(kWrFrontState) + 2);
  Set(kWrFrontSub, 0);
  Set(kWrFrontSub2, 0);
}
