// The front end's text records. A record's cell address is 0xD040 + 32 r +
// c: its glyphs go along r (a screen column in screen modes 0 and 1, left
// to right) and its lines down c (c 30 the top line, c 1 the bottom). The
// title's places: the logo c 26-22, its stripe c 21, the subtitle c 20, the
// ranking c 18-8 (its digits from cell 336, as the game writes them), the
// prompt c 5 and the notices c 3-2.
#include "titles/sequoia/data/front_texts.h"

namespace {

using sequoia_text::Record;

constexpr uint16_t At(int r, int c) { return uint16_t(0xD040 + 32 * r + c); }

constexpr auto kStatus1 = Record<7, 2>(0xD07E, 2, "PLAYER1      0");
constexpr auto kStatusHigh = Record<8, 1>(0xD19E, 1, "HI-SCORE");
constexpr auto kStatus2 = Record<7, 2>(0xD2DE, 2, "PLAYER2      0");

// SEQUOIA in blocks, then a stripe under it.
constexpr auto kLogo = Record<28, 5>(At(0, 26), 2,
                                     "### ### ### # # ### ### ### "
                                     "#   #   # # # # # #  #  # # "
                                     "### ##  # # # # # #  #  ### "
                                     "  # #   ### # # # #  #  # # "
                                     "### ###   # ### ### ### # # ");
constexpr auto kStripe = Record<28, 1>(At(0, 21), 4, "----------------------------");
constexpr auto kSubtitle = Record<19, 1>(At(4, 20), 3, "BATTLE OVER THE SEA");

constexpr auto kNotices = Record<18, 2>(At(5, 3), 8, "    FREE PLAY     " "  1 OR 2 PLAYERS  ");
constexpr auto kNotices2 = Record<18, 2>(At(4, 2), 8, "    FREE PLAY     " "  1 OR 2 PLAYERS  ");
constexpr auto kPrompt = Record<17, 1>(At(5, 5), 0, "PUSH START BUTTON");
constexpr auto kGameOver = Record<9, 1>(At(9, 13), 1, "GAME OVER");

constexpr auto kRankingHead = Record<9, 1>(At(9, 18), 4, "BEST FIVE");
constexpr auto kRankingHead2 = Record<8, 1>(At(10, 17), 4, "TOP FIVE");
constexpr auto kPlace1 = Record<3, 1>(At(5, 16), 3, "1ST");
constexpr auto kPlace2 = Record<3, 1>(At(5, 14), 3, "2ND");
constexpr auto kPlace3 = Record<3, 1>(At(5, 12), 3, "3RD");
constexpr auto kPlace4 = Record<3, 1>(At(5, 10), 3, "4TH");
constexpr auto kPlace5 = Record<3, 1>(At(5, 8), 3, "5TH");
constexpr auto kPlace1b = Record<4, 1>(At(4, 15), 3, "NO.1");
constexpr auto kPlace2b = Record<4, 1>(At(4, 13), 3, "NO.2");
constexpr auto kPlace3b = Record<4, 1>(At(4, 11), 3, "NO.3");
constexpr auto kPlace4b = Record<4, 1>(At(4, 9), 3, "NO.4");
constexpr auto kPlace5b = Record<4, 1>(At(4, 7), 3, "NO.5");

// The play area, cleared by its head alone: every line below the status
// texts' and the stock marks'.
constexpr uint8_t kPlayArea[5] = {uint8_t(At(0, 26) & 0xFF), uint8_t(At(0, 26) >> 8), 28, 25, 0};

const uint8_t* const kPlaces[2][5] = {
    {kPlace1.data(), kPlace2.data(), kPlace3.data(), kPlace4.data(), kPlace5.data()},
    {kPlace1b.data(), kPlace2b.data(), kPlace3b.data(), kPlace4b.data(), kPlace5b.data()},
};

}  // namespace

const uint8_t* const sequoia_status_texts[3] = {kStatus1.data(), kStatusHigh.data(), kStatus2.data()};
const uint8_t* const sequoia_logo_texts[3] = {kLogo.data(), kStripe.data(), kSubtitle.data()};

const uint8_t* sequoia_notice_text(int32_t screen_mode) { return screen_mode == 2 ? kNotices2.data() : kNotices.data(); }


const uint8_t* sequoia_ranking_head(int32_t screen_mode) {
  return screen_mode == 2 ? kRankingHead2.data() : kRankingHead.data();
}

const uint8_t* sequoia_ranking_line(int32_t screen_mode, int32_t place) {
  return kPlaces[screen_mode == 2 ? 1 : 0][place < 0 || place > 4 ? 0 : place];
}

const uint8_t* const sequoia_prompt_text = kPrompt.data();
const uint8_t* const sequoia_game_over_text = kGameOver.data();
const uint8_t* const sequoia_play_area_block = kPlayArea;

const SequoiaPanelCell sequoia_panel_frame[8] = {
    {2, 1, 3}, {34, 25, 3},                        // "1P" at row 2
    {24, 2, 9}, {56, 25, 9},                       // "2P" at row 24
    {21, 17, 1}, {53, 18, 1}, {85, 16, 1}, {117, 17, 1},  // "HIGH" at row 21, over the top score
};
