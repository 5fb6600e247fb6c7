/*
 * Gives the play tasks small routines that work like machine instructions: inputs come in the
 * shared register variables, data lives in the work image, and results go back to the registers.
 * Because the registers are global, a call can overwrite a value the caller still needs, so A, BC,
 * HL or IX must be loaded again before the next call that reads them. Fixed-size forms put a count
 * in BC or B and run the general loop. Text boxes write a tile and a colour 0x400 higher, and the
 * scores share one digit routine placed by screen orientation.
 */
#include "titles/hazel/play/helpers.h"

#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/system/work_memory.h"

namespace {

HazelWorkImage& W() { return hazel_work; }
uint8_t B() { return uint8_t(hazel_reg_bc >> 8); }
// B is the high byte of BC and C is kept: with BC = 0x1234, setting B to 8 gives 0x0834.
void SetB(uint8_t b) { hazel_reg_bc = uint16_t((hazel_reg_bc & 0x00FF) | b << 8); }
uint8_t D() { return uint8_t(hazel_reg_de >> 8); }
void SetD(uint8_t d) { hazel_reg_de = uint16_t((hazel_reg_de & 0x00FF) | d << 8); }

constexpr uint16_t kShadow[4] = {0xE284, 0xE285, 0xE286, 0xE287};
constexpr uint16_t kRegister[4] = {0xC800, 0xC804, 0xD806, 0xD807};
constexpr uint16_t kKindCounters = 0xE400;
constexpr uint16_t kSpawnCycle = 0xE023;
constexpr uint16_t kAimX = 0xE018, kAimY = 0xE019;
constexpr uint16_t kDirectionTable = 0x058B;
constexpr uint16_t kBombStock = 0xE040;
constexpr uint16_t kBombIconTable = 0x0658;
constexpr uint16_t kLives[2] = {0xF007, 0xF087};
constexpr uint8_t kReserveIcon = 151, kBombIcon = 147;

// Sleeps n times in a row, so a 300-frame wait is five sleeps of 60 and the 1200-frame one, built
// from two of 600, is twenty.
void WaitN(int n, uint16_t frames) {
  for (int i = 0; i < n; ++i) hazel_task_wait(frames);
}

// The bits to change come in A, and n counts from 0, so n = 0 is latch 1. The shadow keeps the
// last value written, which lets single bits change without reading the register.
void Latch(int n, bool set) {
  if (set) hazel_latch_set(kShadow[n], kRegister[n]);
  else hazel_latch_clear(kShadow[n], kRegister[n]);
}

void CopyN(uint16_t n) {
  hazel_reg_bc = n;
  hazel_copy_bytes();
}
void FillN(uint16_t n) {
  hazel_reg_bc = n;
  hazel_fill_bytes();
}
void ZeroN(uint16_t n) {
  hazel_reg_bc = n;
  hazel_zero_bytes();
}

// On failure IX is left just past the range: four records from 0xF380 end at 0xF400.
bool FindFree(uint16_t first, uint8_t count) {
  hazel_reg_ix = first;
  SetB(count);
  return hazel_find_free_slot();
}

// The text box's cells in order: the tile and its place in the record.
template <typename Cell>
void WalkBox(uint16_t record, Cell cell) {
  // Codes are read in one run across line ends. A box 3 cells wide and 2 lines high at 0xD07F
  // fills 0xD07F, 0xD09F, 0xD0BF, then 0xD07E, 0xD09E, 0xD0BE. A zero width or line count visits
  // no cell.
  const uint16_t tile = W().Read16(record);
  const uint8_t across = W().Read8(uint16_t(record + 2)), lines = W().Read8(uint16_t(record + 3));
  uint16_t code = uint16_t(record + 5);
  for (uint8_t line = 0; line < lines; ++line) {
    uint16_t at = uint16_t(tile - line);
    for (uint8_t k = 0; k < across; ++k, at = uint16_t(at + 32)) cell(at, code++);
  }
}

// The score panels' tile positions: the first in orientation 1.
uint16_t ByOrientation(uint16_t one, uint16_t other) { return GetScreenOrientation() == 1 ? one : other; }

void DrawDigitsAt(uint16_t tile, uint16_t digits) {
  hazel_reg_hl = tile;
  hazel_reg_iy = digits;
  hazel_draw_digits();
}

void DrawPanel(uint16_t box, uint16_t tile) {
  // The position is written into the box record itself before drawing, since the draw takes it
  // from there; this is how one record serves both orientations.
  W().Write16(box, tile);
  hazel_text_box_draw(box);
}

}  // namespace

// ---- Frame waits ---------------------------------------------------------------------

void hazel_wait_6() { hazel_task_wait(6); }
void hazel_wait_12() { hazel_task_wait(12); }
void hazel_wait_18() { hazel_task_wait(18); }
void hazel_wait_24() { hazel_task_wait(24); }
void hazel_wait_30() { hazel_task_wait(30); }
void hazel_wait_60() { hazel_task_wait(60); }
void hazel_wait_120() { WaitN(2, 60); }
void hazel_wait_180() { WaitN(3, 60); }
void hazel_wait_240() { WaitN(4, 60); }
void hazel_wait_300() { WaitN(5, 60); }
void hazel_wait_600() {
  hazel_wait_300();
  hazel_wait_300();
}
void hazel_wait_1200() {
  hazel_wait_600();
  hazel_wait_600();
}

// ---- Ports and latches ---------------------------------------------------------------

uint8_t hazel_read_port(int32_t port) {
  // The mask keeps the address inside eight consecutive ports, so port 9 would read port 1.
  hazel_reg_a = uint8_t(~W().Read8(uint16_t(hazel_addr::kPort0 + (port & 7))));
  return hazel_reg_a;
}
void hazel_read_port_0() { hazel_read_port(0); }
void hazel_read_port_1() { hazel_read_port(1); }
void hazel_read_port_2() { hazel_read_port(2); }
void hazel_read_port_3() { hazel_read_port(3); }
void hazel_read_port_4() { hazel_read_port(4); }

void hazel_latch_set(uint16_t shadow, uint16_t reg) {
  // A comes back as the whole new latch value, not the mask, so a caller must load its mask again
  // before the next latch call.
  hazel_reg_a = uint8_t(W().Read8(shadow) | hazel_reg_a);
  W().Write8(shadow, hazel_reg_a);
  W().Write8(reg, hazel_reg_a);
}

void hazel_latch_clear(uint16_t shadow, uint16_t reg) {
  hazel_reg_a = uint8_t(W().Read8(shadow) & ~hazel_reg_a);
  W().Write8(shadow, hazel_reg_a);
  W().Write8(reg, hazel_reg_a);
}

void hazel_latch_set_1() { Latch(0, true); }
void hazel_latch_set_2() { Latch(1, true); }
void hazel_latch_set_3() { Latch(2, true); }
void hazel_latch_set_4() { Latch(3, true); }
void hazel_latch_clear_1() { Latch(0, false); }
void hazel_latch_clear_2() { Latch(1, false); }
void hazel_latch_clear_3() { Latch(2, false); }
void hazel_latch_clear_4() { Latch(3, false); }

void hazel_reset_outputs() {
  hazel_sound_queue_reset();
  for (int n = 1; n < 4; ++n) {
    // Clearing with 0xFF leaves A at 0, so without this reload the second pass would clear
    // nothing. The loop starts at 1, which leaves latch 1 alone.
    hazel_reg_a = 0xFF;
    Latch(n, false);
  }
  W().Fill(hazel_addr::kScrollPosition, 6, 0);
  hazel_reg_hl = 0;
}

// ---- Copy and fill -------------------------------------------------------------------

void hazel_copy_bytes() {
  // Bytes move one at a time upward, so overlapping blocks with DE one above HL spread the first
  // byte over the whole range.
  do {
    W().Write8(hazel_reg_de, W().Read8(hazel_reg_hl));
    ++hazel_reg_hl;
    ++hazel_reg_de;
    --hazel_reg_bc;
  } while (hazel_reg_bc != 0);
}
void hazel_copy_4() { CopyN(4); }
void hazel_copy_8() { CopyN(8); }
void hazel_copy_10() { CopyN(10); }
void hazel_copy_16() { CopyN(16); }
void hazel_copy_32() { CopyN(32); }

void hazel_fill_bytes() {
  for (; hazel_reg_bc != 0; --hazel_reg_bc) W().Write8(hazel_reg_hl++, D());
}
void hazel_fill_4() { FillN(4); }
void hazel_fill_8() { FillN(8); }
void hazel_fill_16() { FillN(16); }
void hazel_fill_32() { FillN(32); }
void hazel_zero_bytes() {
  // D stays 0 after the call, while E is not touched.
  SetD(0);
  hazel_fill_bytes();
}
void hazel_zero_4() { ZeroN(4); }
void hazel_zero_8() { ZeroN(8); }
void hazel_zero_16() { ZeroN(16); }
void hazel_zero_32() { ZeroN(32); }

void hazel_text_layer_clear() {
  W().Fill(0xD440, 1024, 0);
  W().Fill(0xD040, 1024, hazel_art::kBlank);
}

void hazel_objects_clear() { W().Fill(hazel_addr::kObjects, 3072, 0); }

void hazel_play_screen_reset() {
  // Bit 7 of latch 2 stays clear while the text layer, objects and scroll bytes are wiped, and is
  // set again only when all of them are done. A is loaded before each latch call because the one
  // before changed it.
  hazel_reg_a = 0x80;
  hazel_latch_clear_2();
  hazel_reg_a = 0x70;
  hazel_latch_clear_4();
  hazel_text_layer_clear();
  hazel_objects_clear();
  W().Fill(hazel_addr::kScrollPosition, 6, 0);
  hazel_reg_a = 0x80;
  hazel_latch_set_2();
}

// ---- Decimal digit strings -----------------------------------------------------------

void hazel_digits_add() {
  // Runs from the last digit to the first. 7 + 5 with a carry is 13, which stores 3 and carries 1;
  // the largest sum is 9 + 9 + 1 = 19, so taking 10 off once is enough.
  uint8_t carry = 0;
  for (int i = 0; i < 8; ++i) {
    uint8_t sum = uint8_t(W().Read8(hazel_reg_hl) + W().Read8(hazel_reg_de) + carry);
    carry = sum > 9 ? 1 : 0;
    if (carry != 0) sum = uint8_t(sum - 10);
    W().Write8(hazel_reg_hl, sum);
    --hazel_reg_hl;
    --hazel_reg_de;
  }
}

void hazel_digits_sub() {
  // 2 - (7 + 1) = -6 stores 4 and borrows 1. A borrow out of the first digit is dropped, so 0
  // minus 1 gives eight nines.
  uint8_t borrow = 0;
  for (int i = 0; i < 8; ++i) {
    int d = W().Read8(hazel_reg_hl) - (W().Read8(hazel_reg_de) + borrow);
    borrow = d < 0 ? 1 : 0;
    if (borrow != 0) d += 10;
    W().Write8(hazel_reg_hl, uint8_t(d));
    --hazel_reg_hl;
    --hazel_reg_de;
  }
}

void hazel_digits_compare() {
  // Works on copies, so HL and DE keep their values. The first digit that differs decides, which
  // is right only because the most significant digit comes first; B = 0 counts as equal.
  uint16_t hl = hazel_reg_hl, de = hazel_reg_de;
  for (uint8_t n = B(); n != 0; --n, ++hl, ++de) {
    const uint8_t ours = W().Read8(de), theirs = W().Read8(hl);
    if (ours < theirs) {
      hazel_reg_a = 0;
      return;
    }
    if (ours > theirs) {
      hazel_reg_a = 2;
      return;
    }
  }
  hazel_reg_a = 1;
}
void hazel_digits_compare8() {
  SetB(8);
  hazel_digits_compare();
}
void hazel_digits_compare4() {
  SetB(4);
  hazel_digits_compare();
}

namespace {
bool NonZero(int n) {
  uint8_t a = 0;
  for (int i = 0; i < n; ++i) {
    a = uint8_t(a | W().Read8(hazel_reg_hl));
    // No step after the last byte, so HL stops on it instead of past it.
    if (i + 1 < n) ++hazel_reg_hl;
  }
  hazel_reg_a = a;
  return a != 0;
}
}  // namespace

bool hazel_digits_nonzero8() { return NonZero(8); }
bool hazel_digits_nonzero4() { return NonZero(4); }

void hazel_digit_increment(uint16_t address) {
  // 199 becomes 200: both nines turn to 0 and pass the carry on, then 1 becomes 2 and the loop
  // ends. The bound stops it after one full turn of the 16-bit address space.
  for (uint32_t n = 0; n < 65536; ++n, --address) {
    const uint8_t d = uint8_t(W().Read8(address) + 1);
    if (d < 10) {
      W().Write8(address, d);
      return;
    }
    W().Write8(address, 0);
  }
}

void hazel_digit_decrement(uint16_t address) {
  // 100 becomes 099: each 0 turns to 9 and borrows from the byte before, until a digit above 0 can
  // give one.
  for (uint32_t n = 0; n < 65536; ++n, --address) {
    const uint8_t d = W().Read8(address);
    if (d != 0) {
      W().Write8(address, uint8_t(d - 1));
      return;
    }
    W().Write8(address, 9);
  }
}

void hazel_digits_add_small() {
  // B is read once into n and is not changed; B = 0 leaves the string as it is.
  for (uint8_t n = B(); n != 0; --n) hazel_digit_increment(hazel_reg_hl);
}
void hazel_digits_sub_small() {
  for (uint8_t n = B(); n != 0; --n) hazel_digit_decrement(hazel_reg_hl);
}

// ---- Slots and counters --------------------------------------------------------------

bool hazel_find_free_slot() {
  // When no record is free, IX ends past the last one and DE is 32, so neither may be used as a
  // record.
  for (uint8_t n = B(); n != 0; --n, hazel_reg_ix = uint16_t(hazel_reg_ix + 32)) {
    if (W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kState)) == 0) {
      hazel_reg_de = hazel_reg_ix;
      return true;
    }
  }
  hazel_reg_de = 32;
  return false;
}
bool hazel_find_free_special() { return FindFree(0xF380, 4); }
bool hazel_find_free_object() { return FindFree(0xF400, 32); }
bool hazel_find_free_stage_object() { return FindFree(0xFA00, 16); }

bool hazel_find_free_large() {
  // Slots start 128 bytes apart, so four free records that straddle two slots do not count. Unlike
  // the single-record search, a failure leaves IX and DE unchanged.
  for (uint16_t slot = 0xF400; slot < 0xF800; slot = uint16_t(slot + 128)) {
    bool free = true;
    for (uint16_t q = 0; q < 4; ++q) free = free && W().Read8(uint16_t(slot + 32 * q + hazel_obj::kState)) == 0;
    if (free) {
      hazel_reg_ix = hazel_reg_de = slot;
      return true;
    }
  }
  return false;
}

void hazel_count_spawn() {
  const uint8_t kind = W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kKind));
  // Two neighbouring counters go up: kind 0x4A raises 0xE44A and 0xE44B. The cast wraps kind 255
  // to counter 0, which keeps the pair within 0xE400-0xE4FF.
  for (uint16_t k : {uint16_t(kKindCounters + kind), uint16_t(kKindCounters + uint8_t(kind + 1))}) {
    W().Write8(k, uint8_t(W().Read8(k) + 1));
  }
  W().Write8(kSpawnCycle, uint8_t((W().Read8(kSpawnCycle) + 1) & 15));
}

bool hazel_step_timer() {
  const uint16_t at = uint16_t(hazel_reg_ix + 17);
  const uint8_t t = W().Read8(at);
  // A timer of 2 gives false and then true; at 0 it stays there and gives true on every call until
  // the caller sets it again.
  if (t == 0) return true;
  W().Write8(at, uint8_t(t - 1));
  return t == 1;
}

// ---- Texts, scores and stocks --------------------------------------------------------

void hazel_text_box_draw(uint16_t record) {
  const uint8_t colour = W().Read8(uint16_t(record + 4));
  WalkBox(record, [&](uint16_t at, uint16_t code) {
    W().Write8(uint16_t(at + 0x400), colour);
    W().Write8(at, W().Read8(code));
  });
}

void hazel_text_box_clear(uint16_t record) {
  // Shares the walk with the draw, so it wipes exactly the cells that record covers.
  WalkBox(record, [&](uint16_t at, uint16_t) {
    W().Write8(uint16_t(at + 0x400), 0);
    W().Write8(at, hazel_art::kBlank);
  });
}

void hazel_draw_digits() {
  uint16_t tile = hazel_reg_hl, digit = hazel_reg_iy;
  bool shown = false;
  for (int i = 0; i < 6; ++i, ++digit, tile = uint16_t(tile + 32)) {
    const uint8_t d = W().Read8(digit);
    // Once a digit above 0 is seen, later zeros are drawn too: 001200 skips two cells and shows
    // 120000 with the two closing zeros. Skipped cells keep what they held, and the position still
    // moves, so the columns line up.
    shown = shown || d != 0;
    if (shown) W().Write8(tile, d);
  }
  if (!shown) return;
  W().Write8(tile, 0);
  W().Write8(uint16_t(tile + 32), 0);
}

// HL ends 256 higher and DE 8 higher.
void hazel_draw_column8() {
  for (int i = 0; i < 8; ++i, hazel_reg_hl = uint16_t(hazel_reg_hl + 32)) W().Write8(hazel_reg_hl, W().Read8(hazel_reg_de++));
}

void hazel_draw_top_entry() {
  hazel_reg_hl = ByOrientation(0xD19F, 0xD19B);
  hazel_reg_de = 0xE688;
  hazel_draw_column8();
  hazel_draw_high_score();
}

void hazel_draw_high_score() { DrawDigitsAt(ByOrientation(0xD19E, 0xD19A), 0xE602); }

void hazel_draw_p1_panel() {
  DrawPanel(0x067B, ByOrientation(0xD07F, 0xD07B));
  hazel_draw_p1_score();
}

void hazel_draw_p1_score() { DrawDigitsAt(ByOrientation(0xD07E, 0xD07A), 0xE60A); }

void hazel_draw_p2_panel() {
  DrawPanel(0x0688, ByOrientation(0xD2BF, 0xD2BB));
  hazel_draw_p2_score();
}

void hazel_draw_p2_score() { DrawDigitsAt(ByOrientation(0xD2BE, 0xD2BA), 0xE612); }

void hazel_draw_lives() {
  hazel_text_box_draw(0x06A4);
  hazel_text_box_draw(0x06AE);
  constexpr uint16_t kFirst[2] = {0xD040, 0xD3A0};
  constexpr int kStep[2] = {32, -32};
  for (int p = 0; p < 2; ++p) {
    uint8_t lives = W().Read8(kLives[p]);
    if (lives == 0) continue;
    // Icons show the lives beyond the first: 3 lives draw two, and 6 or more draw five. Player 2's
    // row runs the other way, from 0xD3A0 to 0xD380 for its first icon.
    if (lives > 5) lives = 6;
    uint16_t at = kFirst[p];
    for (int i = 1; i < lives; ++i) {
      at = uint16_t(at + kStep[p]);
      W().Write8(at, kReserveIcon);
    }
  }
}

void hazel_draw_bombs() {
  hazel_text_box_draw(0x0695);
  const uint8_t bombs = W().Read8(kBombStock);
  // Each icon has its own tile address in the table. The stock is not capped here, so it must stay
  // within the table's entries.
  for (uint8_t i = 0; i < bombs; ++i) W().Write8(W().Read16(uint16_t(kBombIconTable + 2 * i)), kBombIcon);
}

// ---- Aiming --------------------------------------------------------------------------

uint8_t hazel_aim_direction() {
  const uint8_t ox = W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kX));
  const uint8_t oy = W().Read8(uint16_t(hazel_reg_ix + hazel_obj::kY));
  const uint8_t ax = W().Read8(kAimX), ay = W().Read8(kAimY);
  uint8_t k = 0;
  // k starts as the quadrant: 4 when the aim point has the smaller x, plus 2 when it has the
  // smaller y. The differences are swapped in those cases to stay positive.
  uint8_t dx = uint8_t(ax - ox), dy = uint8_t(ay - oy);
  if (ax < ox) {
    dx = uint8_t(ox - ax);
    k = 4;
  }
  if (ay < oy) {
    dy = uint8_t(oy - ay);
    k = uint8_t(k + 2);
  }
  const uint8_t d = dx > dy ? dx : dy, e = dx > dy ? dy : dx;
  // Splits the quadrant by the longer axis, giving k from 0 to 7. The two tests differ so that
  // neighbouring numbers are neighbouring eighths of the circle.
  if (dx > dy) {
    if (k == 0 || k == 4) ++k;
  } else if (k == 2 || k == 6) {
    ++k;
  }
  uint8_t l = 0;
  // l grades the slope by a quarter and three quarters of the longer side. From (100, 100) to
  // (180, 70), dx = 80 and dy = 30 give k = 2; 20 < 30 but 60 is not, so l = 1 and entry 2 * 4 + 1
  // = 9 is read. Equal points read entry 0.
  if (d / 4 < e) l = 1;
  if (l == 1 && 3 * (d / 4) < e) l = 2;
  const uint8_t dir = W().Read8(uint16_t(kDirectionTable + k * 4 + l));
  W().Write8(uint16_t(hazel_reg_ix + 25), dir);
  hazel_reg_a = dir;
  return dir;
}
