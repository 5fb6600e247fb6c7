/*
 * Carries out text and scoring jobs on the arcade RAM image and draws each result into every text
 * layout, so the layouts show the same state at their own positions. A score is three BCD bytes,
 * highest first. Points go from a table row into the current player's score, then through the
 * top-score and bonus-life checks, and the score is redrawn last; both checks read the sum just
 * stored, so the addition must come first. Text runs along rising y, and the next line lies at a
 * lower x.
 */
#include "titles/kauri/text/commands.h"

#include "portlayer/text_planes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"
#include "titles/kauri/text/printers.h"

namespace {

using kauri::kLayouts;
using kauri::kLayoutPositions;
using namespace kram;

constexpr int32_t kSpace = 32;
constexpr int32_t kLogoAttribute = 200;

uint8_t Parameter() { return arcade_byte(kCommandParameter); }

// The position table is flat, an x and y pair per layout starting at `table`: for layout 1 the x
// is at table + 2 and the y at table + 3.
int32_t PosX(int32_t table, int32_t layout) { return kLayoutPositions[table + 2 * layout]; }
int32_t PosY(int32_t table, int32_t layout) { return kLayoutPositions[table + 2 * layout + 1]; }

// -1, 0 or 1 as the three BCD bytes at a compare with those at b.
int32_t Compare(uint32_t a, uint32_t b) {
  // The highest byte comes first, so the first difference decides: 04 99 99 is below 05 00 00
  // whatever follows.
  for (uint32_t k = 0; k < 3; ++k) {
    if (arcade_byte(a + k) != arcade_byte(b + k)) return arcade_byte(a + k) < arcade_byte(b + k) ? -1 : 1;
  }
  return 0;
}

void Clear(int32_t layout, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) text_put_attr(x, y, kSpace, 0, layout);
  }
}

// An equal score passes too, which copies the same digits and prints them again.
void TopScoreCheck(uint32_t score) {
  if (Compare(score, kTopScore) < 0) return;
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(kTopScore + k) = arcade_byte(score + k);
  kauri_print_top_score();
}

// Grants at most one life per call, even if the score has passed several thresholds; the next one
// is then tested at the next addition.
void BonusLifeCheck(uint32_t score) {
  if (Compare(score, kNextBonus) < 0) return;
  ++arcade_byte(kCurrent);
  kauri_draw_spare_lives();
  kauri_sound(27);
  // Shifting the BCD interval by one digit lines it up with the middle byte: 0x05 becomes 0x50
  // there, while 0x10 becomes 0x100, which adds nothing to the middle and one to the top. A middle
  // sum of 0x9A or more means a hundred, so 0x70 + 0x50 = 0xC0 carries one into the top.
  const int32_t step = arcade_byte(kBonusInterval) * 16;
  uint8_t& top = arcade_byte(kNextBonus);
  uint8_t& middle = arcade_byte(kNextBonus + 1);
  const int32_t sum = middle + (step & 0xFF);
  middle = uint8_t(bcd_adjust_add(sum));
  top = uint8_t(bcd_add(top, (step >> 8) + (sum >= 0x9A ? 1 : 0)));
  if (top >= 0x10) top = 0x99, middle = 0x90;
}

// The logo's block of rows y0.. with the codes `base` + i + 16 j.
void LogoBlock(int32_t layout, int32_t x, int32_t y0, int32_t rows, int32_t base) {
  for (int32_t j = 0; j < 4; ++j) {
    for (int32_t i = 0; i < rows; ++i) text_put_attr(x - j, y0 + i, base + i + 16 * j, kLogoAttribute, layout);
  }
}

// A mark two cells high (columns x and x - 1), the next two rows back
// toward the column's start.
void Mark(int32_t layout, int32_t x, int32_t& y, int32_t code) {
  text_put_attr(x, y, code, 0, layout);
  text_put_attr(x - 1, y, code + 16, 0, layout);
  y -= 2;
}

}  // namespace

void kauri_cmd_print() {
  const uint8_t n = Parameter();
  if (n >= kauri::kTextRecordCount) kauri_halt("kauri_cmd_print", "no text record", n);
  for (int32_t l = 0; l < kLayouts; ++l) {
    kauri_print_text(n, l);
    if (n == 10) {
      for (int32_t k = 0; k < 8; ++k) text_put_attr(6, 8 + 2 * k, '1' + k, 0, l);
    }
  }
}

void kauri_cmd_erase() {
  const uint8_t n = Parameter();
  if (n >= kauri::kTextRecordCount) kauri_halt("kauri_cmd_erase", "no text record", n);
  for (int32_t l = 0; l < kLayouts; ++l) kauri_erase_text(n, l);
}

void kauri_cmd_print_score() {
  if (arcade_byte(kCurrentPlayer) & 1) {
    kauri_print_score_p2();
  } else {
    kauri_print_score_p1();
  }
}

// The row's low byte goes to the lowest score byte and its high byte to the middle one. Two BCD
// bytes reach a hundred exactly when their binary sum is at least 0x9A: 0x50 + 0x60 = 0xB0 carries
// one upward, 0x40 + 0x50 = 0x90 does not.
void kauri_add_points_row(uint32_t score, int32_t row) {
  const uint16_t points = kauri::kPointsTable[row];
  uint8_t& top = arcade_byte(score);
  uint8_t& middle = arcade_byte(score + 1);
  uint8_t& lowest = arcade_byte(score + 2);
  int32_t sum = lowest + (points & 0xFF);
  lowest = uint8_t(bcd_adjust_add(sum));
  sum = middle + (points >> 8) + (sum >= 0x9A ? 1 : 0);
  middle = uint8_t(bcd_adjust_add(sum));
  // The high-score mark kept with the save data.
  if (middle >= 0x70) kauri_setting(kSetRemix) = uint8_t(kauri_setting(kSetRemix) | 0x80);
  if (sum < 0x9A) return;
  // A carry out of 99 in the top byte pins the score at 999999 instead of wrapping. The bonus
  // threshold becomes FF FF FF, above any BCD score, so BonusLifeCheck grants no more lives.
  if (top == 0x99) {
    top = middle = lowest = 0x99;
    for (uint32_t k = 0; k < 3; ++k) arcade_byte(kNextBonus + k) = 0xFF;
    return;
  }
  top = uint8_t(bcd_add(top, 1));
}

void kauri_cmd_add_points() {
  if (arcade_byte(kMainMode) == 1) return;
  const uint32_t score = (arcade_byte(kCurrentPlayer) & 1) != 0 ? kScore2 : kScore1;
  arcade_write_word(uint16_t(score), kRank);
  const int32_t p = Parameter();
  if (p >= 22 + 22) kauri_halt("kauri_cmd_add_points", "no points row", uint32_t(p));
  // Parameters 22 to 43 add row p - 22 twice, so 25 adds row 3 two times. The checks below still
  // run once, after both additions.
  if (p >= 22) {
    kauri_add_points_row(score, p - 22);
    kauri_add_points_row(score, p - 22);
  } else {
    kauri_add_points_row(score, p);
  }
  TopScoreCheck(score);
  BonusLifeCheck(score);
  kauri_cmd_print_score();
}

void kauri_cmd_ranking() {
  for (int32_t l = 0; l < kLayouts; ++l) {
    for (int32_t r = 23; r <= 29; ++r) kauri_print_text(r, l);
  }
  for (int32_t e = 0; e < 7; ++e) {
    // An entry takes 13 bytes, of which the first three are the BCD score and the next three the
    // name's character codes.
    const uint32_t entry = kRanking + uint32_t(13 * e);
    int32_t x[3], y[3];
    for (int32_t l = 0; l < kLayouts; ++l) {
      x[l] = PosX(kauri::kPosRanking, l) - 2 * e;
      y[l] = PosY(kauri::kPosRanking, l) + 3;
    }
    kauri_print_bcd_digits(x, y, entry, 0);
    for (int32_t l = 0; l < kLayouts; ++l) {
      // The six score digits fill y to y + 5, so the fixed last zero goes to y + 6, and the name
      // starts at y + 8 after one empty cell.
      text_put_attr(x[l], y[l] + 6, '0', 0, l);
      for (uint32_t c = 0; c < 3; ++c) {
        const uint8_t ch = arcade_byte(entry + 3 + c);
        text_put_attr(x[l], y[l] + 8 + int32_t(c), ch, ch > 91 ? 1 : 0, l);
      }
    }
  }
}

void kauri_cmd_logo() {
  for (int32_t l = 0; l < kLayouts; ++l) {
    const int32_t x = PosX(kauri::kPosLogo, l), y = PosY(kauri::kPosLogo, l);
    LogoBlock(l, x, y, 16, 0);
    LogoBlock(l, x, y + 16, 9, 64);
  }
}

// Column 0 is left alone, which keeps the credit count that kauri_draw_labels puts there;
// kauri_clear_playfield does wipe it.
void kauri_clear_text() {
  for (int32_t l = 0; l < kLayouts; ++l) Clear(l, 1, 27, 2, 29);
}

void kauri_clear_playfield() {
  Clear(2, 0, 26, 2, 29);
  Clear(0, 0, 27, 2, 30);
  Clear(1, 0, 27, 2, 30);
}

void kauri_cmd_markers() {
  for (int32_t l = 0; l < kLayouts; ++l) {
    const int32_t x = PosX(kauri::kPosMarkerColumn, l), y = PosY(kauri::kPosMarkerColumn, l);
    Clear(l, x - 1, x, y, y + 12);
  }
  // Redrawn before the test for no areas, so the stock appears even when there are no markers.
  kauri_draw_grenade_stock();
  const int32_t n = kauri_area_count;
  if (n == 0) return;
  // Splits the count into the fewest marks: 18 gives one large, one medium and three small. Mark
  // moves y on by reference, so each size continues where the last one stopped.
  const int32_t tens = n / 10, fives = n % 10 / 5, ones = n % 5;
  arcade_byte(kMarkerTens) = uint8_t(tens);
  arcade_byte(kMarkerFives) = uint8_t(fives);
  arcade_byte(kMarkerOnes) = uint8_t(ones);
  for (int32_t l = 0; l < kLayouts; ++l) {
    const int32_t x = PosX(kauri::kPosFirstMarker, l);
    int32_t y = PosY(kauri::kPosFirstMarker, l);
    for (int32_t k = 0; k < tens; ++k) Mark(l, x, y, kMarkLarge);
    for (int32_t k = 0; k < fives; ++k) Mark(l, x, y, kMarkMedium);
    for (int32_t k = 0; k < ones; ++k) Mark(l, x, y, kMarkSmall);
  }
}

void kauri_cmd_bonus_text() {
  const uint8_t first = arcade_byte(kFirstBonus), interval = arcade_byte(kBonusInterval);
  if (first == 0) return;
  for (int32_t l = 0; l < kLayouts; ++l) {
    const int32_t x = PosX(kauri::kPosBonusDigits, l), y = PosY(kauri::kPosBonusDigits, l);
    kauri_print_text(15, l);
    text_put_attr(x, y, first & 0x0F, 0, l);
    // With the tens bit set, record 17 is printed without a separate digit; otherwise record 16
    // leaves the interval's digit to be drawn two columns below the first bonus's.
    if (interval & 0x10) {
      kauri_print_text(17, l);
    } else {
      kauri_print_text(16, l);
      text_put_attr(x - 2, y, interval & 0x0F, 0, l);
    }
  }
}
