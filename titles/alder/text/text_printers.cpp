// ALDER's text printers: messages of the three tables drawn into the text
// layer (scroll layer 1) in 8 x 8, 16 x 16 and 8 x 16 characters, or blanked
// again, and the continue count's 32 x 32 digits.
#include "platform/byte_order.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

namespace {

// The printers double the number's low byte, so its bit 7 asks for blanking
// and the rest of d0's low word indexes the table.
uint32_t MessageIndex() { return (cpu.d0 & 0xff00) >> 1 | (cpu.d0 & 0x7f); }
bool Blanking() { return (cpu.d0 & 0x80) != 0; }

const uint8_t* Message(const uint8_t* const* table, uint32_t count, const char* name) {
  const uint32_t n = MessageIndex();
  if (kAlderDataChecks && n >= count) alder_data_fault("message %u of the %s table does not exist", n, name);
  return table[n];
}

// The font tables cover the characters 0x30 to 0x60; others have no tile.
uint32_t FontCode(const uint16_t* font, uint32_t c) {
  return c - kFontFirst < kFontChars ? font[c - kFontFirst] : 0;
}

// A 16 x 16 character: t above t + 16, t + 1 above t + 17 (step 0: four
// cells of t).
void Block2x2(uint32_t at, uint32_t t, uint32_t attribute, uint32_t step = 1) {
  PutTextCell(at, t, attribute);
  PutTextCell(at + 4, t + 16 * step, attribute);
  PutTextCell(at + kTextColumnBytes, t + step, attribute);
  PutTextCell(at + kTextColumnBytes + 4, t + 17 * step, attribute);
}

}  // namespace

// ---- First table: 8 x 8 characters, the byte is the tile code ----------------------

void alder_print_message() {
  if (Blanking()) return alder_blank_text();
  alder_print_text();
}

void alder_print_text() {
  alder_walk_records(Message(alder_message_table_1, kMessagesFirst, "first"), [](uint32_t c, uint32_t attribute) {
    PutTextCell(cpu.a0, c, attribute);
    return 1u;
  });
}

void alder_blank_text() {
  alder_walk_records(Message(alder_message_table_1, kMessagesFirst, "first"), [](uint32_t, uint32_t) {
    PutTextCell(cpu.a0, 32, 0);
    return 1u;
  });
}

// ---- Second table: 16 x 16 characters ----------------------------------------------

void alder_print_message_c() {
  if (Blanking()) return alder_blank_message_c();
  alder_walk_records(Message(alder_message_table_2, kMessagesSecond, "second"), [](uint32_t c, uint32_t attribute) {
    if (c != ' ') Block2x2(cpu.a0, FontCode(alder_big_font, c), attribute);
    return 2u;
  });
}

// The 16-bit message: {column, row, attribute, a byte not read, codes...}.
void alder_print_message_wide() {
  if (Blanking()) return alder_blank_message_c();
  const uint8_t* m = Message(alder_message_table_2, kMessagesSecond, "second");
  if (kAlderDataChecks && MessageIndex() != kWideMessage) {
    alder_data_fault("message %u of the second table has no 16-bit codes", MessageIndex());
  }
  for (;;) {
    const uint32_t attribute = m[2];
    cpu.a0 = TextCell(m[0], m[1]);
    for (m += 4;; m += 2) {
      const uint32_t code = pf::Le16(m);
      if (code == 0xffff) return;
      if (code == 0xfffe) break;
      if (code != 0x20) Block2x2(cpu.a0, code, attribute);
      cpu.a0 += 2 * kTextColumnBytes;
    }
    m += 2;
  }
}

// Every character, spaces too, and every byte of the 16-bit message.
void alder_blank_message_c() {
  alder_walk_records(Message(alder_message_table_2, kMessagesSecond, "second"), [](uint32_t, uint32_t attribute) {
    Block2x2(cpu.a0, 32, attribute, 0);
    return 2u;
  });
}

// ---- Third table: 8 x 16 characters --------------------------------------------

void alder_print_message_b() {
  if (Blanking()) return alder_blank_message_b();
  alder_walk_records(Message(alder_message_table_3, kMessagesThird, "third"), [](uint32_t c, uint32_t attribute) {
    if (c == ' ') {
      PutTextCell(cpu.a0, 32, 5);
      PutTextCell(cpu.a0 + 4, 32, 5);
    } else {
      const uint32_t t = FontCode(alder_tall_font, c);
      PutTextCell(cpu.a0, t, attribute);
      PutTextCell(cpu.a0 + 4, t + 16, attribute);
    }
    return 1u;
  });
}

// The blanking attribute starts at 32 and adds each record's attribute.
void alder_blank_message_b() {
  uint8_t v = 32;
  alder_walk_records(
      Message(alder_message_table_3, kMessagesThird, "third"),
      [&v](uint32_t, uint32_t) {
        PutTextCell(cpu.a0, 0, v);
        PutTextCell(cpu.a0 + 4, 0, v);
        return 1u;
      },
      [&v](uint32_t attribute) { v = uint8_t(v + attribute); });
}

// ---- The continue count ------------------------------------------------------------

// d0 = digit (0xff blanks), d1 = attribute: a 4 x 4 block at (22, 16).
void alder_draw_big_digit() {
  const uint32_t d = cpu.d0 & 0xff, attribute = cpu.d1 & 0xffff;
  if (kAlderDataChecks && d > 9 && d != 0xff) alder_data_fault("big digit %u does not exist", d);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) {
      const uint32_t t = d == 0xff ? 32 : alder_big_digits[d] + 16 * y + x;
      PutTextCell(TextCell(22 + x, 16 + y), t, attribute);
    }
}
