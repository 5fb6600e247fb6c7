// SEQUOIA's texts of play. A record's cell address is 0xD040 + 32 r + c:
// its glyphs go along r, left to right, its lines down c (c 30 the top).
// The stage sequences write lines c 18-10 of the play area, the ending
// c 22-6.
#include "titles/sequoia/data/play_texts.h"

#include "titles/sequoia/data/front_texts.h"

namespace {

using sequoia_text::Record;

// One position along r adds 32 and one line up adds 1, so c has to stay below 32 or a cell would
// run into the next r. At(7, 16) is 0xD040 + 224 + 16 = 0xD130.
constexpr uint16_t At(int r, int c) { return uint16_t(0xD040 + 32 * r + c); }
// The same cell counted from 0, without the base address, for the places where numbers go:
// Cell(11, 14) is 352 + 14 = 366, and the next cell along r is 398.
constexpr int32_t Cell(int r, int c) { return 32 * r + c; }

// The address is stored low byte first: At(0, 18) is 0xD052, so the bytes begin 0x52, 0xD0. The 9
// matches the lines c 18 down to 10 that the stage sequences write; a message placed above or
// below them would not be cleared with the block.
constexpr uint8_t kBlock[5] = {uint8_t(At(0, 18) & 0xFF), uint8_t(At(0, 18) >> 8), 28, 9, 0};

// The first template argument is the text's length, trailing blanks included. Centred texts start
// at r = (28 - length) / 2: these 13 glyphs at 7, the 16 of the next text at 6.
constexpr auto kStart = Record<13, 1>(At(7, 16), 3, "MISSION START");
constexpr auto kStart2 = Record<16, 1>(At(6, 12), 3, "GOOD LUCK PILOTS");
// The digits in kName0 to kName15 are stage numbers. Stages 3, 7, 9, 10 and 12 have no record of
// their own and take kName0 in the table below.
constexpr auto kName0 = Record<12, 1>(At(8, 14), 4, "TRAINING SEA");
constexpr auto kName1 = Record<10, 1>(At(9, 14), 4, "CORAL REEF");
constexpr auto kName2 = Record<11, 1>(At(8, 14), 4, "PALM ISLAND");
constexpr auto kName4 = Record<12, 1>(At(8, 14), 4, "STORM STRAIT");
constexpr auto kName5 = Record<10, 1>(At(9, 14), 4, "FOGGY CAPE");
constexpr auto kName6 = Record<11, 1>(At(9, 14), 4, "HARBOUR BAY");
constexpr auto kName8 = Record<12, 1>(At(8, 14), 4, "VOLCANO ISLE");
constexpr auto kName11 = Record<12, 1>(At(8, 14), 4, "DESERT COAST");
constexpr auto kName13 = Record<12, 1>(At(8, 14), 4, "ICE FLOE SEA");
constexpr auto kName14 = Record<11, 1>(At(8, 14), 4, "NIGHT OCEAN");
constexpr auto kName15 = Record<13, 1>(At(8, 14), 4, "ENEMY BASTION");

constexpr auto kStageEnd = Record<16, 1>(At(6, 15), 3, "MISSION COMPLETE");
// This line stands at c 16, the rate's three digits and the percent glyph at r 11-14 of c 14, and
// kRateClose at c 13, so the three read as one sentence down the screen.
constexpr auto kClear = Record<15, 1>(At(6, 16), 3, "SHOOT DOWN RATE");
constexpr auto kClear2 = Record<16, 1>(At(6, 11), 3, "BACK TO THE DECK");
constexpr auto kLanding = Record<14, 1>(At(7, 16), 3, "ATTACK AGAIN -");
constexpr auto kLanding2 = Record<15, 1>(At(6, 16), 3, "SECOND ATTACK -");
constexpr auto kRateClose = Record<15, 1>(At(6, 13), 0, "OF ENEMY FORCES");

// The four glyphs fill r 7-10, the two digits of the stage position go to r 12-13, and kResultNext
// starts at r 15. A longer text here would run into the number.
constexpr auto kResult = Record<4, 1>(At(7, 18), 3, "AREA");
constexpr auto kResultNext = Record<5, 1>(At(15, 18), 3, "CLEAR");
constexpr auto kCommentHead = Record<6, 1>(At(4, 16), 0, "RATING");
// All twelve comments start at r 12, past the six glyphs of kCommentHead at r 4-9. Blanks pad the
// shorter words to the width of a neighbour, as in "PERFECT  " beside "EXCELLENT".
constexpr auto kPoor = Record<7, 1>(At(12, 16), 4, "NO GOOD");
constexpr auto kFair = Record<7, 1>(At(12, 16), 4, "NOT BAD");
constexpr auto kGood = Record<7, 1>(At(12, 16), 4, "GOOD   ");
constexpr auto kGreat = Record<9, 1>(At(12, 16), 4, "VERY GOOD");
constexpr auto kExcellent = Record<9, 1>(At(12, 16), 4, "EXCELLENT");
constexpr auto kPerfect = Record<9, 1>(At(12, 16), 4, "PERFECT  ");
constexpr auto kPoor2 = Record<10, 1>(At(12, 16), 4, "TRY HARDER");
constexpr auto kFair2 = Record<10, 1>(At(12, 16), 4, "FAIR      ");
constexpr auto kGood2 = Record<10, 1>(At(12, 16), 4, "FINE      ");
constexpr auto kGreat2 = Record<10, 1>(At(12, 16), 4, "GREAT     ");
constexpr auto kExcellent2 = Record<10, 1>(At(12, 16), 4, "SUPERB    ");
constexpr auto kPerfect2 = Record<10, 1>(At(12, 16), 4, "FLAWLESS  ");
constexpr auto kEnergy = Record<10, 1>(At(4, 14), 0, "ENERGY MAX");
constexpr auto kRefill = Record<13, 1>(At(4, 12), 0, "ENERGY REFILL");
// It starts on the very cell where the refill's number would go, r 19 of c 12, so one or the other
// is shown after kRefill.
constexpr auto kNoRefill = Record<4, 1>(At(19, 12), 1, "NONE");
constexpr auto kStock = Record<10, 1>(At(4, 10), 0, "ROLL STOCK");
constexpr auto kStockClose = Record<5, 1>(At(18, 10), 0, "BONUS");

constexpr auto kEnding1 = Record<21, 1>(At(3, 22), 3, "THE ENEMY FLEET BROKE");
constexpr auto kEnding2 = Record<21, 1>(At(3, 20), 3, "THE SEA IS CALM AGAIN");
constexpr auto kEnding3 = Record<17, 1>(At(5, 22), 0, "OPERATION SEQUOIA");
constexpr auto kEnding4 = Record<13, 1>(At(7, 20), 0, "IS COMPLETED.");
constexpr auto kEnding5 = Record<21, 1>(At(3, 17), 0, "THE CARRIER TURNS FOR");
constexpr auto kEnding6 = Record<10, 1>(At(9, 15), 0, "HOME PORT.");
// From here to kEnding15 heads at c 20 and lines at c 18 are typed over one another. The blanks at
// their ends keep the widths level, so a shorter text still covers what the one before it left.
constexpr auto kEnding7 = Record<14, 1>(At(7, 20), 4, "FLIGHT LEADER ");
constexpr auto kEnding8 = Record<16, 1>(At(6, 18), 0, "BRAVE AND STEADY");
constexpr auto kEnding9 = Record<13, 1>(At(7, 20), 4, "WING MAN     ");
constexpr auto kEnding10 = Record<16, 1>(At(6, 18), 0, "SHARP AND QUICK ");
constexpr auto kEnding11 = Record<13, 1>(At(7, 20), 4, "DECK CREW    ");
constexpr auto kEnding12 = Record<16, 1>(At(6, 18), 0, "ALWAYS READY    ");
constexpr auto kEnding13 = Record<13, 1>(At(7, 20), 4, "THE FLEET    ");
constexpr auto kEnding14 = Record<16, 1>(At(6, 18), 0, "FOUGHT AS ONE   ");
constexpr auto kEnding15 = Record<16, 1>(At(6, 18), 0, "AND NEVER FLED  ");
constexpr auto kEnding16 = Record<18, 1>(At(4, 20), 3, "THANK YOU FOR YOUR");
constexpr auto kEnding17 = Record<12, 1>(At(8, 18), 3, "HARD WORK.  ");
constexpr auto kEnding18 = Record<14, 1>(At(7, 20), 1, "SEE YOU AGAIN ");
constexpr auto kEnding19 = Record<16, 1>(At(6, 14), 1, "THE END         ");

// At c 24 it lies above the lines that kBlock clears. The eight glyphs fill r 10-17, and the row
// of five marks starts at r 19.
constexpr auto kSegments = Record<8, 1>(At(10, 24), 1, "SEGMENTS");

}  // namespace

// The table holds pointers into the records, which stay valid because the records live as long as
// the program. The first index of comments is the pass and the second the rate's band: a rate of
// 85 gives "VERY GOOD" on the first pass and "GREAT" on the second. kEnding13 is listed twice
// because "THE FLEET" heads two pairs.
const SequoiaPlayTexts sequoia_play_texts = {
    .block = kBlock,
    .start = kStart.data(),
    .start2 = kStart2.data(),
    .names = {kName0.data(), kName1.data(), kName2.data(), kName0.data(), kName4.data(), kName5.data(),
              kName6.data(), kName0.data(), kName8.data(), kName0.data(), kName0.data(), kName11.data(),
              kName0.data(), kName13.data(), kName14.data(), kName15.data()},
    .stage_end = kStageEnd.data(),
    .clear = kClear.data(),
    .clear2 = kClear2.data(),
    .landing = kLanding.data(),
    .landing2 = kLanding2.data(),
    .rate_cell = Cell(11, 14),
    .rate_close = kRateClose.data(),
    .result = kResult.data(),
    .result_cell = Cell(12, 18),
    .result_next = kResultNext.data(),
    .comment_head = kCommentHead.data(),
    .comments = {{kPoor.data(), kFair.data(), kGood.data(), kGreat.data(), kExcellent.data(), kPerfect.data()},
                 {kPoor2.data(), kFair2.data(), kGood2.data(), kGreat2.data(), kExcellent2.data(), kPerfect2.data()}},
    .energy = kEnergy.data(),
    .energy_cell = Cell(16, 14),
    .refill = kRefill.data(),
    .refill_cell = Cell(19, 12),
    .no_refill = kNoRefill.data(),
    .stock = kStock.data(),
    .stock_cell = Cell(16, 10),
    .stock_close = kStockClose.data(),
    .ending = {kEnding1.data(), kEnding2.data(), kEnding3.data(), kEnding4.data(), kEnding5.data(),
               kEnding6.data(), kEnding7.data(), kEnding8.data(), kEnding9.data(), kEnding10.data(),
               kEnding11.data(), kEnding12.data(), kEnding13.data(), kEnding14.data(), kEnding13.data(),
               kEnding15.data(), kEnding16.data(), kEnding17.data(), kEnding18.data(), kEnding19.data()},
    .segments = kSegments.data(),
    .segment_cell = Cell(19, 24),
    .segment_glyph = 137,
};
