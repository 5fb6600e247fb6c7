// The text layer's printers: small- and big-font messages written straight
// into the SCROLL 1 map, their erasers, the typed variant of the attract
// sequences, the block drawers of pictures made of consecutive cells, and
// the clears of the text area, the maps and the object tables.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

// Messages, pictures and banners are turned into cells of the SCROLL 1 map, a cell being a code
// word followed by an attribute word. Message numbers are looked up through this table pair, and
// the ForEach walkers decode the records and hand each character's address to a printer or an
// eraser, so both touch the same cells. Arguments arrive in the cpu fields, as do those passed
// between these functions. The map runs down its columns: one cell right is 128 bytes on, one down
// is 4.
BirchTextTables birch_text_tables = {kBirchTextTable, kBirchBigTextTable};

namespace {

using namespace birch;

constexpr uint32_t kSmallFont = 0x8800, kSmallFontAlt = 0x8900;
constexpr uint32_t kEraseCode = 0x1DA7;
constexpr uint8_t kRecordEnd = 0x2F;  // '/'
constexpr uint32_t kColumn = 128, kRow = 4;

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

// A small-font character's cell: codes of 0x60 and up are one lower.
uint32_t SmallCell(uint32_t bank, uint32_t c) { return bank + (c >= 0x60 ? c - 1 : c); }

// A number past the table gives null, which the walkers and the typed printer treat as an empty
// message.
const uint8_t* TextMessage(uint32_t n) { return n < uint32_t(kTextMessages) ? birch_text_tables.small[n] : nullptr; }
const uint16_t* BigMessage(uint32_t n) { return n < uint32_t(kBigTextMessages) ? birch_text_tables.big[n] : nullptr; }

// Walks a small-font message's records: each character's cell place and
// byte, with the record's attribute.
template <typename F>
void ForEachCharacter(uint32_t n, F&& f) {
  const uint8_t* m = TextMessage(n);
  if (m == nullptr) return;
  uint32_t at = Addr(m);
  for (;;) {
    // A record is column, row and attribute, then characters up to '/', which starts another
    // record, or 0, which ends the message. With column 10 and row 5 the first character goes to
    // map offset 1300 and the next to 1428.
    const uint32_t column = rd8(at), row = rd8(at + 1), attribute = rd8(at + 2);
    at += 3;
    uint32_t cursor = Map1() + column * kColumn + row * kRow;
    for (;;) {
      const uint32_t c = rd8(at++);
      if (c == 0) return;
      if (c == kRecordEnd) break;
      f(cursor, c, attribute);
      cursor += kColumn;
    }
  }
}

void PrintSmall(uint32_t bank) {
  const uint32_t byte = cpu.d0 & 0xFF;
  // Bit 7 asks for erasing instead: 0x85 erases message 5, whichever font bank was chosen.
  if (byte & 0x80) {
    cpu.d0 = byte & 0x7F;
    birch_msg_erase_text();
    return;
  }
  ForEachCharacter(byte, [bank](uint32_t at, uint32_t c, uint32_t attribute) { PutCell(at, SmallCell(bank, c), attribute); });
}

// The same for a big-font message: each character's 2 x 2 block.
template <typename F>
void ForEachBigCharacter(uint32_t n, F&& f) {
  const uint16_t* m = BigMessage(n);
  if (m == nullptr) return;
  uint32_t at = Addr(m);
  for (;;) {
    // The head word holds the row in its high byte and the column in its low one: 0x0510 is column
    // 16, row 5. A zero word ends the message, and a word with bit 15 set starts another record.
    const uint32_t head = rd16(at), attribute = rd16(at + 2);
    at += 4;
    uint32_t cursor = Map1() + (head & 0xFF) * kColumn + (head >> 8) * kRow;
    for (;;) {
      const uint32_t k = rd16(at);
      at += 2;
      if (k == 0) return;
      if (k & 0x8000) break;
      f(cursor, k, attribute);
      cursor += 2 * kColumn;
    }
  }
}

void PutBlock(uint32_t at, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t attribute) {
  PutCell(at, tl, attribute);
  PutCell(at + kColumn, tr, attribute);
  PutCell(at + kRow, bl, attribute);
  PutCell(at + kColumn + kRow, br, attribute);
}

// A w x h block at (column, row) whose cell i (row by row) is cell(i).
template <typename F>
void Block(uint32_t column, uint32_t row, uint32_t w, uint32_t h, F&& cell) {
  for (uint32_t j = 0; j < h; ++j)
    for (uint32_t i = 0; i < w; ++i) {
      uint32_t code, attribute;
      // The index counts along rows although the map is stored by columns: in a block 16 wide, the
      // second cell of the third row is number 33.
      cell(j * w + i, code, attribute);
      PutCell(Map1() + (column + i) * kColumn + (row + j) * kRow, code, attribute);
    }
}

void Banner(const uint16_t* table) {
  cpu.a3 = Addr(table);
  birch_draw_banner();
}

}  // namespace

void birch_msg_print_text() { PrintSmall(kSmallFont); }
void birch_msg_print_text_alt() { PrintSmall(kSmallFontAlt); }

void birch_msg_erase_text() {
  ForEachCharacter(cpu.d0 & 0x7F, [](uint32_t at, uint32_t, uint32_t attribute) { PutCell(at, kEraseCode, attribute); });
}

void birch_msg_type_text() {
  const uint32_t n = cpu.d2 & 0x7F;
  const uint8_t* m = TextMessage(n);
  // An address of 0 doubles as the end sign, so a missing message skips the loop but still reaches
  // the clean-up below.
  uint32_t at = m != nullptr ? Addr(m) : 0;
  while (at != 0) {
    const uint32_t column = rd8(at), row = rd8(at + 1), attribute = rd8(at + 2);
    at += 3;
    uint32_t cursor = Map1() + column * kColumn + row * kRow;
    for (;;) {
      const uint32_t c = rd8(at++);
      if (c == 0) {
        at = 0;
        break;
      }
      if (c == kRecordEnd) break;
      PutCell(cursor, SmallCell(kSmallFont, c), attribute);
      cursor += kColumn;
      // Sleeping after each character is what types the text out; it also means this must run as a
      // task of its own.
      birch_sleep(1);
    }
  }
  // Has to be cleared before the exit, which ends this task; otherwise typing would still be
  // marked as going on.
  birch_kernel.typing = 0;
  birch_task_exit();
}

void birch_msg_print() {
  const uint32_t byte = cpu.d0 & 0xFF;
  if (byte & 0x80) {
    // birch_msg_erase takes the message number doubled: 0x83 becomes 6 here and is halved to 3
    // there.
    cpu.d0 = (byte & 0x7F) * 2;
    birch_msg_erase();
    return;
  }
  ForEachBigCharacter(byte, [](uint32_t at, uint32_t k, uint32_t attribute) {
    // Glyph codes lie in rows of 16, so the lower half of a character is 16 codes after its upper
    // half.
    PutBlock(at, 0x8800 + k, 0x8800 + k + 1, 0x8800 + k + 16, 0x8800 + k + 17, attribute);
  });
}

void birch_msg_erase() {
  ForEachBigCharacter((cpu.d0 & 0xFF) / 2, [](uint32_t at, uint32_t, uint32_t attribute) {
    PutBlock(at, kBlank1, kBlank1, kBlank1, kBlank1, attribute);
  });
}

void birch_print(uint32_t message) {
  cpu.d0 = message;
  birch_msg_print_text();
}

void birch_print_big(uint32_t message) {
  cpu.d0 = message;
  birch_msg_print();
}

void birch_clear_scroll1() {
  // Covers 48 columns by 30 rows; rows 0 and 31 and the columns outside 8 to 55 keep their
  // contents.
  for (uint32_t column = 8; column <= 55; ++column)
    for (uint32_t row = 1; row <= 30; ++row) PutCell(Map1() + column * kColumn + row * kRow, kBlank1, 0);
}

void birch_draw_cell_block16() {
  // The low word of d4 is the row count less one, so 0 still draws one row. Both a3 and a4 are
  // left advanced past the block.
  const uint32_t rows = (cpu.d4 & 0xFFFF) + 1;
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t i = 0; i < 16; ++i) PutCell(cpu.a4 + i * kColumn, 0x8800 + rd16(cpu.a3 + 2 * i), cpu.d2 & 0xFFFF);
    cpu.a3 += 32;
    cpu.a4 += kRow;
  }
}

namespace {
void Picture(int n) {
  cpu.a3 = Addr(kBirchPictures[n]);
  cpu.d2 = 9;
  // Seven rows of 16 cells. The destination in a4 is not set here, so it must be ready before a
  // picture is drawn.
  cpu.d4 = 6;
  birch_draw_cell_block16();
}
}  // namespace

void birch_draw_picture_1() { Picture(0); }
void birch_draw_picture_2() { Picture(1); }
void birch_draw_picture_3() { Picture(2); }

void birch_draw_banner() {
  // Reads the table address from a3, so a caller can pass its own; 48 by 4 cells take 192 words
  // from it.
  const uint32_t table = cpu.a3;
  Block(8, 17, 48, 4, [table](uint32_t i, uint32_t& code, uint32_t& attribute) {
    code = 0x8800 + rd16(table + 2 * i);
    attribute = 9;
  });
}

void birch_draw_banner_1() { Banner(kBirchBanners[0]); }
void birch_draw_banner_2() { Banner(kBirchBanners[1]); }
void birch_draw_banner_3() { Banner(kBirchBanners[2]); }
void birch_draw_banner_4() { Banner(kBirchBanners[3]); }

void birch_draw_logo() {
  birch_draw_corner_marks();
  Block(24, 21, 16, 7, [](uint32_t i, uint32_t& code, uint32_t& attribute) {
    // Codes run from 0x9680 to 0x96EF, one for each of the 112 cells, and the attribute table is
    // read at the same index.
    code = 0x9680 + i;
    attribute = kBirchLogoAttributes[i];
  });
}

void birch_draw_corner_marks() {
  for (uint32_t column : {8u, 40u}) {
    Block(column, 28, 16, 2, [](uint32_t i, uint32_t& code, uint32_t& attribute) {
      code = 0x92E0 + i;
      attribute = 9;
    });
  }
}

void birch_clear_sprite_lists() {
  // Clears object tables 0 and 2 only; this function does not touch table 1.
  std::memset(BirchWorkRam + kObjectTable0, 0, kObjectTableBytes);
  std::memset(BirchWorkRam + kObjectTable2, 0, kObjectTableBytes);
}

void birch_fill_map() {
  // Fills 16384 bytes from a1 with the code in the low word of d0 and attribute 0, leaving both
  // registers unchanged.
  for (uint32_t i = 0; i < 4096; ++i) PutCell(cpu.a1 + 4 * i, cpu.d0 & 0xFFFF, 0);
}

void birch_clear_scroll3_top() {
  for (uint32_t i = 0; i < 512; ++i) PutCell(BirchImageAddr(kScroll3Map) + 4 * i, kBlank3, 0);
}
