// GINKGO's ending texts, at the places of SEQUOIA's (a record's cell
// address is 0xD040 + 32 r + c, its lines down c from c 22): two opening
// lines, a first page of four, six pages of two, and the closing four.
#include "titles/ginkgo/data/play_texts.h"

#include "titles/sequoia/data/front_texts.h"

namespace {

using sequoia_text::Record;

// One r is 32 cells and one c a single cell, so At(4, 22) is 0xD040 + 128 + 22 = 0xD0D6.
constexpr uint16_t At(int r, int c) { return uint16_t(0xD040 + 32 * r + c); }

constexpr auto kOpen1 = Record<21, 1>(At(4, 22), 3, "THE ISLAND FORTS FELL");
constexpr auto kOpen2 = Record<19, 1>(At(4, 20), 3, "THE SKIES ARE CLEAR");
constexpr auto kPage1 = Record<16, 1>(At(6, 22), 0, "THE ISLAND RAID ");
// The width counts the trailing blanks, here 8 characters and 5 blanks for 13. The other records
// match their literals in the same way, so new wording needs its count changed with it.
constexpr auto kPage2 = Record<13, 1>(At(7, 20), 0, "IS OVER.     ");
constexpr auto kPage3 = Record<20, 1>(At(4, 17), 0, "THE SQUADRON HEADS  ");
constexpr auto kPage4 = Record<10, 1>(At(9, 15), 0, "FOR HOME. ");
// The six pages of two reuse the same two cells, At(7, 20) and At(6, 18). This first line is 14
// wide against 13 in the next five, but its last character is a blank, so theirs still span all
// its letters.
constexpr auto kLead = Record<14, 1>(At(7, 20), 4, "SQUADRON LEAD ");
constexpr auto kLead2 = Record<16, 1>(At(6, 18), 0, "CALM UNDER FIRE ");
constexpr auto kWing = Record<13, 1>(At(7, 20), 4, "WING PILOT   ");
constexpr auto kWing2 = Record<16, 1>(At(6, 18), 0, "FAST AND TRUE   ");
constexpr auto kCrew = Record<13, 1>(At(7, 20), 4, "GROUND CREW  ");
constexpr auto kCrew2 = Record<16, 1>(At(6, 18), 0, "NEVER TIRED     ");
constexpr auto kScouts = Record<13, 1>(At(7, 20), 4, "THE SCOUTS   ");
constexpr auto kScouts2 = Record<16, 1>(At(6, 18), 0, "SAW IT ALL FIRST");
constexpr auto kIslanders = Record<13, 1>(At(7, 20), 4, "ISLANDERS    ");
constexpr auto kIslanders2 = Record<16, 1>(At(6, 18), 0, "FREE ONCE MORE  ");
constexpr auto kAll = Record<13, 1>(At(7, 20), 4, "EVERY PILOT  ");
constexpr auto kAll2 = Record<16, 1>(At(6, 18), 0, "CAME BACK HOME  ");
constexpr auto kThanks = Record<18, 1>(At(4, 20), 3, "THANK YOU FOR YOUR");
constexpr auto kThanks2 = Record<12, 1>(At(8, 18), 3, "BRAVE WORK. ");
constexpr auto kAgain = Record<15, 1>(At(7, 20), 1, "UNTIL NEXT TIME");
constexpr auto kEnd = Record<16, 1>(At(6, 14), 1, "THE END         ");

}  // namespace

// Position alone tells the records apart: 0-1 open, 2-5 are the first page, 6-17 the six pairs,
// 18-21 the close. A record left out would still compile and leave a null pointer at the end.
const uint8_t* const ginkgo_ending_texts[kGinkgoEndingTexts] = {
    kOpen1.data(),     kOpen2.data(),      kPage1.data(),  kPage2.data(),   kPage3.data(),    kPage4.data(),
    kLead.data(),      kLead2.data(),      kWing.data(),   kWing2.data(),   kCrew.data(),     kCrew2.data(),
    kScouts.data(),    kScouts2.data(),    kIslanders.data(), kIslanders2.data(), kAll.data(), kAll2.data(),
    kThanks.data(),    kThanks2.data(),    kAgain.data(),  kEnd.data()};
