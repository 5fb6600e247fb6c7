// LARCH's texts and places, ours: the score lines' places and the status and
// stock rows as the game gives them, the title screen's texts, the start
// prompt, the player label, the status and stock frames, the stage caption
// and the ten stage titles. Characters are the game's codes: 0-9 the digits,
// 10-35 the letters, 36 the blank, 37-46 marks (titles/larch/data/README.md).
//
// A text's three blocks are one per layout: layouts 0 and 1 turned on the
// screen (x the line, 31 at the top; y along the line), layout 2 the
// upright one, one line lower in x.
#include <cstddef>

#include "titles/larch/text/text.h"

namespace {

template <size_t N>
struct Run {
  uint8_t codes[N];
};

constexpr uint8_t Code(char c) {
  if (c >= '0' && c <= '9') return uint8_t(c - '0');
  if (c >= 'A' && c <= 'Z') return uint8_t(10 + c - 'A');
  switch (c) {
    case '.': return 37;
    case '-': return 38;
    case '!': return 39;
    case '?': return 40;
    case ':': return 41;
    case ',': return 42;
    case '\'': return 43;
    case '/': return 44;
    case '#': return 45;  // the copyright mark
    case '=': return 46;  // a rule
    default: return 36;
  }
}

// A one-line text in the game's codes.
template <size_t N>
constexpr Run<N - 1> T(const char (&s)[N]) {
  Run<N - 1> r{};
  for (size_t i = 0; i + 1 < N; ++i) r.codes[i] = Code(s[i]);
  return r;
}

// A run of n of one character: 255, n, code.
struct Repeat {
  uint8_t codes[3];
};
constexpr Repeat R(uint8_t n, uint8_t code) { return Repeat{{255, n, code}}; }

// The three layouts of a one-line text: layouts 0 and 1 at (x0, y0) and
// (x1, y1), layout 2 as layout 0 one line lower.
constexpr void Three(TextBlock (&t)[3], const uint8_t* codes, uint8_t width, uint8_t height, uint8_t colour, int32_t x0,
                     int32_t y0, int32_t x1, int32_t y1, int32_t delay = 2) {
  t[0] = TextBlock{delay, x0, y0, width, height, colour, 0, codes};
  t[1] = TextBlock{delay, x1, y1, width, height, colour, 0, codes};
  t[2] = TextBlock{delay, x0 - 1, y0, width, height, colour, 0, codes};
}

constexpr auto kTitle1 = T("A RIDE ACROSS THE FRONTIER");
constexpr auto kTitle2 = T("TEN STAGES TO THE FORT");
constexpr auto kTitle3 = T("- RANKING -");
constexpr auto kNotice = T("PLACEHOLDER ART AND SOUND");
constexpr auto kPrompt1 = T("PUSH START BUTTON");
constexpr auto kPrompt2 = T("1 PLAYER ONLY");
constexpr auto kLabel = T("1UP");
constexpr auto kStatusCaptions = T("LIFE  SPEED  SHOT A SHOT B");
constexpr auto kStage = T("STAGE");
constexpr Repeat kStatusBlank = R(27, 36);
constexpr Repeat kStockBlank = R(24, 36);

constexpr auto kStage1 = T("THE FRONTIER TOWN");
constexpr auto kStage2 = T("RED ROCK CANYON");
constexpr auto kStage3 = T("THE IRON RAILWAY");
constexpr auto kStage4 = T("THE DRY RIVER");
constexpr auto kStage5 = T("THE SILVER MINE");
constexpr auto kStage6 = T("THE GHOST TOWN");
constexpr auto kStage7 = T("THE PRAIRIE FIRE");
constexpr auto kStage8 = T("THE MOUNTAIN PASS");
constexpr auto kStage9 = T("THE BORDER BRIDGE");
constexpr auto kStage10 = T("THE FORT");
constexpr auto kBanner = T("PLAYER 1  RIDE ON!");
constexpr auto kGameOver = T("GAME OVER");
constexpr auto kContinue = T("CONTINUE?");
constexpr auto kDigits = T("0123456789");
constexpr auto kClear = T("STAGE CLEAR!");
constexpr auto kBonus = T("BONUS");
constexpr auto kEnding = T("THE FORT IS SAFE  THE END");
constexpr auto kRankTitle = T("- NAME ENTRY -");
constexpr auto kRankHelp = T(". END  - DELETE");
// The letter grid, six lines of ten: '.' ends the entry, '-' deletes.
constexpr auto kGrid = T("ABCDEFGHIJKLMNOPQRSTUVWXYZ    0123456789!?:,'/#=      .-    ");
// Its visible halves, a letter every two cells and a line between rows, as
// the cursor moves 16 pixels a step.
constexpr auto kGridLeft = T("A B C D E         K L M N O         U V W X Y         "
                             "0 1 2 3 4         ! ? : , '                 .");
constexpr auto kGridRight = T("F G H I J         P Q R S T         Z                 "
                              "5 6 7 8 9         / # =             -        ");

template <size_t N>
constexpr uint8_t W(const Run<N>&) {
  return uint8_t(N);
}

// A one-line text centred on the 28-cell line from y 2.
template <size_t N>
constexpr int32_t Centre(const Run<N>&) {
  return 2 + (28 - int32_t(N)) / 2;
}

template <size_t N>
constexpr void Line(TextBlock (&t)[3], const Run<N>& run, uint8_t colour, int32_t x, int32_t delay = 2) {
  Three(t, run.codes, W(run), 1, colour, x, Centre(run), x, Centre(run), delay);
}

constexpr LarchTexts Make() {
  LarchTexts t{};
  Line(t.title[0], kTitle1, 3, 17);
  Line(t.title[1], kTitle2, 3, 16);
  Line(t.title[2], kTitle3, 2, 15);
  Line(t.notice, kNotice, 4, 3);
  Line(t.prompts[0], kPrompt1, 1, 7);
  Line(t.prompts[1], kPrompt2, 3, 5);
  Three(t.label, kLabel.codes, 3, 1, 2, 30, 3, 26, 31);
  Three(t.status[0], kStatusBlank.codes, 27, 1, 5, 4, 2, 4, 2);
  Three(t.status[1], kStatusCaptions.codes, W(kStatusCaptions), 1, 4, 5, 2, 5, 2);
  Three(t.stock, kStockBlank.codes, 24, 1, 6, 28, 2, 29, 3);
  t.stock[2].x = 27, t.stock[2].y = 3;
  Three(t.caption, kStage.codes, W(kStage), 1, 2, 20, 10, 20, 10);
  const uint8_t* stages[10] = {kStage1.codes, kStage2.codes, kStage3.codes, kStage4.codes, kStage5.codes,
                               kStage6.codes, kStage7.codes, kStage8.codes, kStage9.codes, kStage10.codes};
  const uint8_t widths[10] = {W(kStage1), W(kStage2), W(kStage3), W(kStage4), W(kStage5),
                              W(kStage6), W(kStage7), W(kStage8), W(kStage9), W(kStage10)};
  for (int32_t s = 0; s < 10; ++s) {
    const int32_t y = 2 + (28 - widths[s]) / 2;
    Three(t.stages[s], stages[s], widths[s], 1, uint8_t(1 + s % 4), 18, y, 18, y, 4);
  }
  Line(t.banner, kBanner, 1, 16);
  Line(t.game_over, kGameOver, 1, 16);
  Line(t.continue_text, kContinue, 2, 16);
  for (int32_t d = 0; d < 10; ++d) Three(t.digits[d], kDigits.codes + d, 1, 1, 3, 14, 15, 14, 15);
  Line(t.clear_message, kClear, 1, 18, 4);
  Three(t.bonus_caption, kBonus.codes, W(kBonus), 1, 2, 15, 6, 15, 6);
  Line(t.ending, kEnding, 1, 16, 6);
  Line(t.ranking[0], kRankTitle, 1, 29);
  Line(t.ranking[1], kRankHelp, 4, 27);
  // The letter grid: six rows of ten from line 25 down, above the ranking's
  // lines, the halves 11 cells apart as the cursor's gap.
  Three(t.ranking[2], kGridLeft.codes, 9, 11, 3, 25, 6, 25, 6);
  Three(t.ranking[3], kGridRight.codes, 9, 11, 3, 25, 17, 25, 17);
  return t;
}

}  // namespace

const LarchTexts kLarchTexts = Make();

const LarchPlace kLarchBestNamePlace = {{30, 29, 29}, {12, 31, 12}};
const LarchPlace kLarchTopScorePlace = {{29, 28, 28}, {12, 31, 12}};
const LarchPlace kLarchP1ScorePlace = {{29, 25, 28}, {3, 31, 3}};
const LarchPlace kLarchStatusPlaces[4] = {
    {{4, 4, 2}, {3, 3, 3}},
    {{4, 4, 2}, {10, 10, 10}},
    {{4, 4, 2}, {17, 17, 17}},
    {{4, 4, 2}, {24, 24, 24}},
};
const LarchPanel kLarchGridPanel = {31, 10, 6, 3, kGrid.codes};
// The visible grid lies above the cursor's grid places, clear of the
// ranking's lines: the cursor is moved onto its letters.
const LarchEntryOffset kLarchEntryCursorOffsets[3] = {{0, 40}, {0, 41}, {0, 48}};
const LarchPlace kLarchStageNumberPlace = {{20, 20, 19}, {16, 16, 16}};
const LarchPlace kLarchBonusPlace = {{15, 15, 14}, {12, 12, 12}};
const LarchPlace kLarchStockPlace = {{28, 29, 27}, {2, 3, 3}};
const LarchPlace kLarchLogoPlace = {{26, 26, 25}, {2, 2, 2}};
const LarchPlace kLarchRankingPlaces[5] = {
    {{14, 14, 13}, {6, 6, 6}}, {{12, 12, 11}, {6, 6, 6}}, {{10, 10, 9}, {6, 6, 6}},
    {{8, 8, 7}, {6, 6, 6}},    {{6, 6, 5}, {6, 6, 6}},
};
