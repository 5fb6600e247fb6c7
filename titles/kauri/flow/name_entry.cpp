/*
 * Ranks a finished score, runs the letter-shooting game one frame at a time and stores the result.
 * The rank left by kauri_ranking_check must stay untouched until kauri_ranking_insert uses it, and
 * kauri_name_entry_start must run before the first step. The end takes two flags: kNoInput stops
 * the clock and the controls while shots and flashes run out, then the name is copied to RAM and
 * kDone makes the next kauri_name_entry_mode call store the ranking. Text goes to three screen
 * layouts at once, with cells reckoned in the first one's places.
 */
#include "titles/kauri/flow/name_entry.h"

#include <cstring>

#include "portlayer/text_planes.h"
#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/flow/play.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"
#include "titles/kauri/text/printers.h"

KauriNameEntry kauri_name_entry;

namespace kname {
// The last two cells are commands, 0x5D to rub out and 0x7E to end; 0x5B and 0x5C are taken into
// the name like letters.
const uint8_t kGrid[3][10] = {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
                              {'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T'},
                              {'U', 'V', 'W', 'X', 'Y', 'Z', 0x5B, 0x5C, 0x5D, 0x7E}};
}  // namespace kname

namespace {

using namespace kname;
using namespace kram;

constexpr int32_t kLayoutCount = 3;
constexpr int32_t kGridX[3] = {22, 21, 22}, kGridY[3] = {6, 6, 6};
constexpr int32_t kNameX[3] = {25, 24, 25}, kNameY[3] = {11, 11, 11};
constexpr int32_t kClockX[3] = {27, 26, 27}, kClockY[3] = {9, 9, 9};
constexpr uint8_t kSoldierTiles[4][2] = {{5, 13}, {6, 14}, {7, 15}, {6, 14}};
constexpr uint8_t kSoldierPattern[6] = {2, 0, 0x01, 5, 0x00, 13};
constexpr uint16_t kSightSpriteValue = 0x80F7;
constexpr uint8_t kShotTile = 181;
constexpr uint8_t kFlashStart = 96;
// Each pair is an amount added to the letter's code and an attribute. Entries 2 and 6 are not
// reached, because StepFlashes draws a blank at those steps.
constexpr uint8_t kFlashTable[8][2] = {{0, 0}, {64, 0}, {64, 0}, {64, 32}, {0, 32}, {32, 32}, {32, 0}, {32, 0}};
// The pressed-edge word's circle and cross (the pad layer's game bits).
constexpr uint16_t kCircle = 0x0400, kCross = 0x0100;
constexpr uint32_t kName = 0xEE9A;

KauriNameEntry& E() { return kauri_name_entry; }
int32_t Player() { return arcade_byte(kCurrentPlayer) & 1; }
uint32_t ScoreAt() { return Player() != 0 ? kScore2 : kScore1; }
KauriObject Soldier() { return KauriObject{kplayer::kRecord}; }
KauriObject Sight() { return KauriObject{kSight}; }
KauriObject Shot(uint32_t k) { return KauriObject{kShots + kShotBytes * k}; }
uint32_t Flash(uint32_t k) { return kFlashes + kFlashBytes * k; }
uint8_t SightBase() { return GetScreenOrientation() == 1 ? 164 : 172; }
// Each input has its own history byte, of which bit 0 is tested. Inputs 0 to 3 serve here as
// right, left, toward row 2 and toward row 0.
bool Held(uint32_t bit) {
  return (arcade_byte((Player() != 0 ? kHistory2 : kHistory1) + bit) & 1) != 0;
}

// A cell of the grid, kept in the first layout's places, in each layout.
void PutCell(int32_t x, int32_t y, int32_t code, int32_t attribute) {
  for (int32_t l = 0; l < kLayoutCount; ++l) {
    text_put_attr(x + kGridX[l] - kGridX[0], y + kGridY[l] - kGridY[0], code, attribute, l);
  }
}
void PutAtCursor(uint8_t code, int32_t attribute) {
  for (int32_t l = 0; l < kLayoutCount; ++l) text_put_attr(E().cursor_x[l], E().cursor_y[l], code, attribute, l);
}
void MoveCursors(int32_t rows) {
  for (int32_t l = 0; l < kLayoutCount; ++l) E().cursor_y[l] += rows;
}

// The cursor steps back before the dot is drawn: with two letters entered, the second becomes a
// dot and is the next place to fill. With none entered, the first place just gets its dot again.
void RubOut() {
  if (E().count > 0) {
    --E().count;
    MoveCursors(-1);
  }
  PutAtCursor(kDot, 5);
  E().name[E().count] = kDot;
}

void EndEntry() {
  RecordPlayerScore(Player());
  arcade_byte(kNoInput) = 1;
}

// The first flash record free: none free (more than the ten the entry can
// use), no flash.
void StartFlash(uint8_t letter, uint8_t x, uint8_t y) {
  for (uint32_t k = 0; k < kFlashCount; ++k) {
    const uint32_t f = Flash(k);
    if (arcade_byte(f) != 0) continue;
    arcade_byte(f) = kFlashStart;
    arcade_byte(f + 1) = letter;
    arcade_byte(f + 2) = x;
    arcade_byte(f + 3) = y;
    return;
  }
}

// Needs a count below 3. The third letter sets kNoInput, and StepShots tests that before each
// call, so a second shot landing in the same frame cannot add a fourth.
void Take(uint8_t letter) {
  PutAtCursor(letter, 0);
  E().name[E().count] = letter;
  ++E().count;
  MoveCursors(1);
  if (E().count == 3) EndEntry();
}

void RemoveShot(uint32_t k) {
  Shot(k)[kobj::kState] = 0;
  kauri_sprite_hide(kShotSprites + 4 * k);
}

// A shot's height lives in its sprite entry and grows by 3 a frame up to the sight's height stored
// at firing: from 64 to 172 takes 108 / 3 = 36 steps. The letter counts on landing, not on firing.
void StepShots() {
  for (uint32_t k = 0; k < kShotCount; ++k) {
    const KauriObject s = Shot(k);
    if (s[kobj::kState] == 0) continue;
    const uint32_t spr = kShotSprites + 4 * k;
    const int32_t y = arcade_byte(spr + 3) + 3;
    if (y < s[4]) {
      arcade_byte(spr + 3) = uint8_t(y);
      continue;
    }
    arcade_byte(spr + 3) = uint8_t(y > 255 ? 255 : y);
    const uint8_t letter = s[1];
    if (arcade_byte(kNoInput) != 0) {
      RemoveShot(k);
    } else if (letter == kEnd) {
      EndEntry();
      RemoveShot(k);
    } else if (letter == kRubOut) {
      RemoveShot(k);
      RubOut();
    } else {
      RemoveShot(k);
      StartFlash(letter, s[2], s[3]);
      Take(letter);
    }
  }
}

void StepFlashes() {
  for (uint32_t k = 0; k < kFlashCount; ++k) {
    const uint32_t f = Flash(k);
    if (arcade_byte(f) == 0) continue;
    const uint8_t cd = --arcade_byte(f), letter = arcade_byte(f + 1);
    const int32_t x = arcade_byte(f + 2), y = arcade_byte(f + 3);
    if (cd == 0) {
      PutCell(x, y, letter, 0);
    } else if (((cd / 2) & 3) == 2) {
      // Two frames in eight are blank: counts 93 and 92 both halve to 46, whose low two bits are
      // 2.
      PutCell(x, y, kBlank, 0);
    } else {
      const uint8_t* step = kFlashTable[(cd / 2) & 7];
      PutCell(x, y, letter + step[0], step[1]);
    }
  }
}

bool Busy() {
  for (uint32_t k = 0; k < kShotCount; ++k) {
    if (Shot(k)[kobj::kState] != 0) return true;
  }
  for (uint32_t k = 0; k < kFlashCount; ++k) {
    if (arcade_byte(Flash(k)) != 0) return true;
  }
  return false;
}

// A row is 16 high and a move crosses it in 8 steps of 2: from base 172, row 1 with step 3 gives
// 172 - 16 - 6 = 150. Step is negative on the way toward row 0.
void PlaceSight() {
  const KauriObject s = Sight();
  s[kobj::kY] = uint8_t(SightBase() - 16 * E().row - (16 * E().step) / 8);
  kauri_cur = kSight;
  kauri_spr = kSightSprite;
  kauri_put_sprite(kSightSpriteValue);
}

void Clock() {
  if (arcade_byte(kFrames) != 0) {
    --arcade_byte(kFrames);
    return;
  }
  arcade_byte(kFrames) = 60;
  const int32_t r = bcd_sub(arcade_byte(kSeconds), 1);
  // The seconds are decimal-coded, so valid results are at most 0x59, which is 89 as a plain
  // number; a value above 100 means the count went past 0.
  if (r > 100) {
    EndEntry();
    Sight()[kobj::kState] = 0;
    kauri_sprite_hide(kSightSprite);
    return;
  }
  arcade_byte(kSeconds) = uint8_t(r);
  for (int32_t l = 0; l < kLayoutCount; ++l) kauri_print_bcd(kClockX[l], kClockY[l], r, 0, l);
}

// One push moves the soldier a whole column, 8 frames of 2, and the direction is fixed until he
// arrives. He therefore stops at 43 plus multiples of 16, which lets the edge tests compare for
// equality with 43 and 187.
void WalkSoldier() {
  const KauriObject p = Soldier(), s = Sight();
  if (p[kobj::kState] == 0) {
    if (Held(1) && p[kobj::kX] != kSoldierLeft) {
      E().right = false;
      p[kobj::kState] = 8;
    } else if (Held(0) && p[kobj::kX] != kSoldierRight) {
      E().right = true;
      p[kobj::kState] = 8;
    }
  }
  if (p[kobj::kState] == 0) return;
  p[kobj::kX] = uint8_t(p[kobj::kX] + (E().right ? 2 : -2));
  s[kobj::kX] = p[kobj::kX];
  arcade_byte(kSightSprite + 2) = s[kobj::kX];
  if (--p[kobj::kState] != 0) return;
  // The index and the cell change on arrival, so a shot fired during the walk still takes the
  // letter of the column being left.
  arcade_byte(kIndex) = uint8_t(arcade_byte(kIndex) + (E().right ? 1 : -1));
  E().sight_y += E().right ? 2 : -2;
}

void MoveSight() {
  const KauriObject s = Sight();
  if (s[kobj::kState] == 0) {
    if (Held(3) && E().row != 0) {
      s[kobj::kState] = 8;
      E().down = false;
    } else if (Held(2) && E().row != 2) {
      s[kobj::kState] = 8;
      E().down = true;
    }
  }
  if (s[kobj::kState] == 0) return;
  const bool down = E().down;  // toward row 2
  E().step += down ? 1 : -1;
  if (--s[kobj::kState] != 0) return;
  arcade_byte(kIndex) = uint8_t(arcade_byte(kIndex) + (down ? 10 : -10));
  E().sight_x += down ? -2 : 2;
  // Row and step change together: 8 steps of 2 equal one row of 16, so the sight does not jump
  // when the step returns to 0. A grid row lies two text columns from the next, hence the change
  // in sight_x.
  E().row += down ? 1 : -1;
  E().step = 0;
}

void SoldierPicture() {
  const KauriObject p = Soldier();
  const uint8_t* t = kSoldierTiles[(p[kobj::kX] >> 2) & 3];
  const uint8_t x = p[kobj::kX], y = p[kobj::kY];
  kauri_sprite_write(kplayer::kSprites, t[0], 0, x, uint8_t(y + 16));
  kauri_sprite_write(kplayer::kSprites + 4, t[1], 0, x, y);
}

void Fire() {
  for (uint32_t k = 0; k < kShotCount; ++k) {
    const KauriObject s = Shot(k);
    if (s[kobj::kState] != 0) continue;
    const uint8_t index = arcade_byte(kIndex);
    s[kobj::kState] = kobj::kActive;
    // Ten letters to a row: index 23 is row 2, column 3, the letter X.
    s[1] = kGrid[(index / 10) % 3][index % 10];
    s[2] = uint8_t(E().sight_x);
    s[3] = uint8_t(E().sight_y);
    // The sight's height at this moment is the shot's goal; moving the sight later does not change
    // it.
    s[4] = arcade_byte(kSight + kobj::kY);
    kauri_sprite_write(kShotSprites + 4 * k, kShotTile, 0, arcade_byte(kplayer::kX), arcade_byte(kplayer::kY));
    return;
  }
}

void Buttons() {
  const uint16_t pressed = kauri_pads.players[Player()].pressed;
  const int32_t stick = GetStickDirectionEdges(Player());
  if ((pressed & kCircle) != 0 || stick == 1) RubOut();
  if ((pressed & kCross) != 0 || stick == 8) Fire();
}

}  // namespace

// Climbs from the seventh entry, taking one off the rank for each score beaten or equalled. The
// first byte is the most significant, and decimal-coded bytes compare in order as plain numbers:
// 01 25 00 passes 01 20 00 at the second byte.
void kauri_ranking_check() {
  arcade_byte(kRank) = 8;
  uint32_t entry = kRanking + kEntryBytes * (kRanked - 1);
  const uint32_t score = ScoreAt();
  for (uint32_t n = 0; n < kRanked; ++n) {
    arcade_byte(kCompareEntry) = uint8_t(entry), arcade_byte(kCompareEntry + 1) = uint8_t(entry >> 8);
    arcade_byte(kCompareScore) = uint8_t(score), arcade_byte(kCompareScore + 1) = uint8_t(score >> 8);
    for (uint32_t b = 0; b < 3; ++b) {
      const uint8_t mine = arcade_byte(score + b), theirs = arcade_byte(entry + b);
      if (mine < theirs) return;
      if (mine > theirs) break;
    }
    --arcade_byte(kRank);
    entry -= kEntryBytes;
  }
}

void kauri_ranking_insert() {
  const uint8_t rank = arcade_byte(kRank);
  if (rank < 1 || rank > kRanked) return;
  if (rank != kRanked) {
    const uint32_t bytes = kEntryBytes * (kRanked - rank);
    // Copies from the last byte down because source and target overlap; going upward would
    // overwrite bytes not yet moved. Rank 5 moves 13 * 2 = 26 bytes, the first from offset 77 to
    // 90, and the old seventh entry is lost.
    for (uint32_t k = 0; k < bytes; ++k) {
      const uint32_t from = kRanking + kEntryBytes * (kRanked - 1) - 1 - k;
      arcade_byte(from + kEntryBytes) = arcade_byte(from);
    }
  }
  const uint32_t entry = kRanking + kEntryBytes * (rank - 1u);
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(entry + k) = arcade_byte(ScoreAt() + k);
  for (uint32_t k = 0; k < 10; ++k) arcade_byte(entry + 3 + k) = arcade_byte(kName + k);
}

void kauri_name_entry_start() {
  KauriNameEntry& e = E();
  std::memset(e.name, kDot, sizeof e.name);
  e.count = 0;
  e.sight_x = kGridX[0];
  e.sight_y = kGridY[0];
  for (int32_t l = 0; l < kLayoutCount; ++l) {
    e.cursor_x[l] = kNameX[l];
    e.cursor_y[l] = kNameY[l];
  }
  arcade_byte(kDone) = arcade_byte(kNoInput) = arcade_byte(kIndex) = 0;
  for (int32_t l = 0; l < kLayoutCount; ++l) {
    for (int32_t r = 0; r < 3; ++r) {
      // The grid lies turned in the text plane: rows go down in x and letters go up in y, two
      // places each, so L in the first layout is at 20, 8.
      for (int32_t c = 0; c < 10; ++c) text_put_attr(kGridX[l] - 2 * r, kGridY[l] + 2 * c, kGrid[r][c], 0, l);
    }
  }
  const KauriObject p = Soldier();
  p[kobj::kState] = 0;
  p[kobj::kX] = kSoldierLeft;
  p[kobj::kXFraction] = 0;
  p[kobj::kY] = 64;
  kauri_cur = kplayer::kRecord;
  kauri_spr = kplayer::kSprites;
  kauri_put_pattern(kSoldierPattern);
  const KauriObject s = Sight();
  s[kobj::kState] = 0;
  s[kobj::kX] = kSoldierLeft;
  s[kobj::kY] = SightBase();
  kauri_cur = kSight;
  kauri_spr = kSightSprite;
  kauri_put_sprite(kSightSpriteValue);
  e.row = 0;
  e.step = 0;
  // Leftover shots or flashes would act in the new entry and keep Busy true.
  for (uint32_t k = 0; k < kShotCount; ++k) Shot(k)[kobj::kState] = 0;
  for (uint32_t k = 0; k < kFlashCount; ++k) arcade_byte(Flash(k)) = 0;
  arcade_byte(kSeconds) = 0x60;
  kauri_sound(45);
  kauri_sound(40);
}

void kauri_name_entry_step() {
  PlaceSight();
  if (arcade_byte(kNoInput) != 0) {
    StepShots();
    StepFlashes();
    if (!Busy()) {
      for (uint32_t k = 0; k < 10; ++k) arcade_byte(kName + k) = E().name[k];
      arcade_byte(kDone) = 1;
    }
    return;
  }
  Clock();
  // The clock may have just ended the entry; the controls must not act after that.
  if (arcade_byte(kNoInput) != 0) return;
  WalkSoldier();
  MoveSight();
  SoldierPicture();
  Buttons();
  StepShots();
  StepFlashes();
}

void kauri_name_entry_mode() {
  if (arcade_byte(kDone) == 0) {
    kauri_name_entry_step();
    return;
  }
  kauri_hide_sprites();
  kauri_ranking_insert();
  kauri_post_command(0x0700);
  kauri_clear_sound();
  kauri_sound(45);
  const bool first = arcade_byte(kRank) == 1;
  // The wait mode lowers this on every fourth frame, so 168 lasts about 672 frames for first place
  // and 104 about 416 for the others.
  arcade_byte(kSubModeTimer) = first ? 168 : 104;
  kauri_sound(first ? 41 : 42);
  arcade_byte(kSubMode) = 10;
  // Follows the insertion, so the stored copy includes the new entry.
  for (uint32_t k = 0; k < kRankingBytes; ++k) kauri_setting(kSetRanking + int32_t(k)) = arcade_byte(kRanking + k);
}

void kauri_ranking_wait_mode() {
  if ((arcade_byte(kFrameCounter) & 3) != 0) return;
  if (--arcade_byte(kSubModeTimer) == 0) kauri_continue_offer();
}

void ResetKauriNameEntryForTests() { kauri_name_entry = KauriNameEntry{}; }
