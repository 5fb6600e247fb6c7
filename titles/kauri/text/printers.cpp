/*
 * Draws text records, BCD numbers and status icons into the text layouts, and types out messages
 * one character at a time. The number printers take nibbles as cell codes directly, so code 5 is
 * the digit 5. The score printers all go through kauri_print_bcd_digits and add a fixed zero after
 * it. The message functions share one cursor: kauri_message_start or kauri_message_point must set
 * it before kauri_message_step runs, because its text pointer is null until then.
 */
#include "titles/kauri/text/printers.h"

#include "portlayer/text_planes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/sound.h"

namespace {

using kauri::kLayouts;
using namespace kram;

constexpr int32_t kSpace = 32;

// Score places per layout: the fixed last digit, then the first of six.
struct ScorePlaces {
  int32_t last_x[3], last_y[3], first_x[3], first_y[3];
};
// In each layout the fixed digit's row is the first digit's row plus six, directly after the six
// stored digits: 2 and 8, 33 and 39, 3 and 9 here. Moving a score means changing both.
constexpr ScorePlaces kScore1Places = {{29, 25, 28}, {8, 39, 9}, {29, 25, 28}, {2, 33, 3}};
constexpr ScorePlaces kScore2Places = {{29, 23, 28}, {29, 39, 28}, {29, 23, 28}, {23, 33, 22}};
constexpr ScorePlaces kTopPlaces = {{29, 27, 28}, {18, 39, 18}, {29, 27, 28}, {12, 33, 12}};

constexpr int32_t kLivesX[3] = {4, 4, 3}, kLivesY[3] = {2, 2, 3};
constexpr int32_t kGrenadeX[3] = {4, 4, 3}, kGrenadeY[3] = {12, 12, 12};
constexpr int32_t kStockX[3] = {3, 3, 2}, kStockY[3] = {15, 15, 15};

void Score(const ScorePlaces& p, uint32_t address) {
  for (int32_t l = 0; l < kLayouts; ++l) text_put_attr(p.last_x[l], p.last_y[l], '0', 0, l);
  kauri_print_bcd_digits(p.first_x, p.first_y, address, 0);
}

// A 2 x 2 icon: row y the codes a, b at columns x and x - 1, row y + 1 the
// codes a + 1, b + 1.
void Icon(int32_t x, int32_t y, int32_t a, int32_t b, int32_t attribute, int32_t layout) {
  text_put_attr(x, y, a, attribute, layout);
  text_put_attr(x - 1, y, b, attribute, layout);
  text_put_attr(x, y + 1, a + 1, attribute, layout);
  text_put_attr(x - 1, y + 1, b + 1, attribute, layout);
}

// The message cursors: a record and the running place per layout, one text.
struct MessageCursor {
  const kauri::MessageRecord* records[3];
  int32_t x[3], y[3];
  const uint8_t* text;
};
MessageCursor g_message;

void PointAt(const kauri::MessageRecord* const records[3]) {
  for (int32_t l = 0; l < kLayouts; ++l) {
    g_message.records[l] = records[l];
    g_message.x[l] = records[l]->x;
    g_message.y[l] = records[l]->y;
  }
  // One text serves all layouts; the records of the other layouts supply only their positions.
  g_message.text = records[0]->text;
}

}  // namespace

void kauri_print_text(int32_t record, int32_t layout) {
  const kauri::TextRecord& r = kauri::kTextRecords[layout][record];
  int32_t x = r.x, y = r.y;
  for (const uint8_t* c = r.text; *c != '@'; ++c) {
    // '#' starts a new line one column lower in x, back at the record's first row; '@' ends the
    // text and has to be present, as nothing else stops the loop.
    if (*c == '#') {
      --x;
      y = r.y;
      continue;
    }
    text_put_attr(x, y++, *c, r.attribute, layout);
  }
}

void kauri_erase_text(int32_t record, int32_t layout) {
  const kauri::TextRecord& r = kauri::kTextRecords[layout][record];
  int32_t y = r.y;
  for (const uint8_t* c = r.text; *c != '@'; ++c) text_put_attr(r.x, y++, kSpace, 0, layout);
}

void kauri_print_bcd(int32_t x, int32_t y, int32_t value, int32_t attribute, int32_t layout) {
  text_put_attr(x, y, (value >> 4) & 15, attribute, layout);
  text_put_attr(x, y + 1, value & 15, attribute, layout);
}

// Values up to 15 take one cell and leave the second untouched, so the caller has to clear an old
// two-digit number first. 0x05 prints 5, 0x12 prints 1 and 2.
void kauri_print_bcd_short(int32_t x, int32_t y, int32_t value, int32_t attribute, int32_t layout) {
  if ((value & 0xFF) <= 15) {
    text_put_attr(x, y, value & 15, attribute, layout);
    return;
  }
  kauri_print_bcd(x, y, value, attribute, layout);
}

// Leading zeros become spaces, which also overwrite older digits. The bytes 00 25 00 print two
// spaces and 2500, and with Score's fixed zero this reads 25000. An all-zero score prints six
// spaces, leaving only that fixed zero visible.
void kauri_print_bcd_digits(const int32_t x[3], const int32_t y[3], uint32_t address, int32_t attribute) {
  arcade_byte(kLeadingZero) = 0;
  int32_t at[3] = {y[0], y[1], y[2]};
  for (uint32_t k = 0; k < 6; ++k) {
    const uint8_t b = arcade_byte(address + k / 2);
    const int32_t digit = (k & 1) == 0 ? b >> 4 : b & 15;
    if (digit != 0) arcade_byte(kLeadingZero) = 1;
    const int32_t code = arcade_byte(kLeadingZero) != 0 ? digit : kSpace;
    for (int32_t l = 0; l < kLayouts; ++l) text_put_attr(x[l], at[l]++, code, attribute, l);
  }
}

void kauri_print_score_p1() { Score(kScore1Places, kScore1); }
void kauri_print_score_p2() { Score(kScore2Places, kScore2); }
void kauri_print_top_score() { Score(kTopPlaces, kTopScore); }

void kauri_draw_labels() {
  if (arcade_byte(kLabelsOff) != 0) return;
  for (int32_t l = 0; l < kLayouts; ++l) {
    kauri_print_text(0, l);
    kauri_print_bcd(0, 28, arcade_byte(kCredits), 0, l);
  }
}

// The life in play is not shown: three lives give two icons, and seven or more still give five.
// Icons are only drawn, never erased, so after a loss the old cells must be cleared elsewhere. In
// the first two layouts five icons fill rows 2 to 11, just before the grenade at row 12.
void kauri_draw_spare_lives() {
  const int32_t lives = arcade_byte(kCurrent);
  if (lives <= 1) return;
  const int32_t icons = lives - 1 < 5 ? lives - 1 : 5;
  for (int32_t l = 0; l < kLayouts; ++l) {
    for (int32_t k = 0; k < icons; ++k) Icon(kLivesX[l], kLivesY[l] + 2 * k, 164, 180, 13, l);
  }
}

// Covers what kauri_draw_grenade_stock can write: two cells in the icon's first column, and five
// in the second for the icon's other half, the sign after it and two digits.
void kauri_clear_grenade_stock() {
  for (int32_t l = 0; l < kLayouts; ++l) {
    for (int32_t k = 0; k < 2; ++k) text_put_attr(kGrenadeX[l], kGrenadeY[l] + k, kSpace, 0, l);
    for (int32_t k = 0; k < 5; ++k) text_put_attr(kGrenadeX[l] - 1, kGrenadeY[l] + k, kSpace, 0, l);
  }
}

void kauri_draw_grenade_stock() {
  // Clearing first removes the second digit when the stock falls from two digits to one.
  kauri_clear_grenade_stock();
  for (int32_t l = 0; l < kLayouts; ++l) {
    Icon(kGrenadeX[l], kGrenadeY[l], 162, 178, 12, l);
    text_put_attr(kGrenadeX[l] - 1, kGrenadeY[l] + 2, 58, 0, l);
    kauri_print_bcd_short(kStockX[l], kStockY[l], arcade_byte(kGrenades), 0, l);
  }
}

void kauri_message_start() {
  const kauri::MessageRecord* const records[3] = {&kauri::kMessageStart[0], &kauri::kMessageStart[1],
                                                  &kauri::kMessageStart[2]};
  PointAt(records);
}

void kauri_message_point(int32_t area) {
  // The area wraps at eight, so area 8 uses the message of area 0.
  const kauri::MessageRecord* const records[3] = {kauri::kMessageRecords[0][area & 7],
                                                  kauri::kMessageRecords[1][area & 7],
                                                  kauri::kMessageRecords[2][area & 7]};
  PointAt(records);
}

void kauri_message_step() {
  // Acts only when the frame counter is a multiple of four, which sets the typing speed to one
  // character every four frames if called each frame.
  if ((arcade_byte(kFrameCounter) & 3) != 0) return;
  const uint8_t c = *g_message.text;
  // The cursor stays on '@', so further calls do nothing until a new message is set.
  if (c == '@') return;
  if (c == '#') {
    // '#' continues with the next record of the table in every layout, so a text ending in it
    // needs a following record. The move uses up this step, and the next character appears at a
    // later one.
    const kauri::MessageRecord* const next[3] = {g_message.records[0] + 1, g_message.records[1] + 1,
                                                 g_message.records[2] + 1};
    PointAt(next);
    return;
  }
  for (int32_t l = 0; l < kLayouts; ++l) text_put_attr(g_message.x[l], g_message.y[l]++, c, 0, l);
  ++g_message.text;
  // Spaces are typed silently but take as long as letters.
  if (c != kSpace) post_sound_command(3);
}
