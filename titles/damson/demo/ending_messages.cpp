// The ending messages, ours: three messages of two lines for each of the
// characters 0-7 (the final screen of 8-11 has lines of its own), typed in
// the window at the bottom of the screen.
#include <cstddef>

#include "titles/damson/demo/message_window.h"

namespace {

// Sizes both tables below: a further character needs six more entries in kLines and a row in
// kMessageLists. Entries left out of kLines would be filled with zeroes without a compile error.
constexpr int kLineCharacters = 8;
constexpr uint8_t kAttr = 1;
constexpr int kX = 40, kRow1 = 184, kRow2 = 204;

// Both texts of a pair go into one TypeText, so a single line index brings up two rows, 20 apart.
// Being constexpr, the whole table is built at compile time.
constexpr TypeText Line(const char* a, const char* b) {
  return TypeBuilder(kMsgFirstEntry).Line(kX, kRow1, kAttr, a).Line(kX, kRow2, kAttr, b).Done();
}

// Line (3 c + m) * 2 + k is line k of character c's message m.
constexpr TypeText kLines[kLineCharacters * kMsgMessages * 2] = {
    Line("RYO: THE LAST FIGHT IS WON.", "THE ROAD HOME IS LONG."),
    Line("THE OLD DOJO STILL STANDS", "ON THE HILL ABOVE THE BAY."),
    Line("HE WALKS ON WITH THE TIDE,", "READY FOR THE NEXT ONE."),
    Line("ONE MORE STEP, ONE MORE", "BREATH. THEN SILENCE."),
    Line("RYO: I FIGHT TO GROW,", "NOT TO WIN."),
    Line("THE WAVES AGREE.", "THE END"),
    Line("KAITO: FASTER THAN ALL", "OF THEM. AS PROMISED."),
    Line("THE CITY LIGHTS COME ON", "ONE BY ONE BELOW HIM."),
    Line("KAITO: NOW I CAN REST.", "FOR A DAY OR TWO."),
    Line("HE LAUGHS AND RUNS OFF", "INTO THE NIGHT."),
    Line("THE END", ""),
    Line("", ""),
    Line("MIRA: THE WIND CARRIED", "ME ALL THE WAY HERE."),
    Line("THE TEMPLE BELLS RING", "FOR THE NEW CHAMPION."),
    Line("MIRA: I WILL DANCE FOR", "THE HARVEST THIS YEAR."),
    Line("THE VILLAGE GATHERS", "TO WATCH HER."),
    Line("MIRA: MY WIND RETURNS", "TO THE MOUNTAINS."),
    Line("AND SO DOES SHE.", "THE END"),
    Line("DOGAN: STONE DOES NOT", "BREAK. I KNEW IT."),
    Line("THE QUARRY IS QUIET", "AFTER THE LONG SEASON."),
    Line("DOGAN: ONE MORE BLOCK", "FOR THE OLD WALL."),
    Line("HIS FRIENDS CHEER HIM", "FROM THE TOP."),
    Line("DOGAN: THE WALL WILL", "STAND A HUNDRED YEARS."),
    Line("AS WILL HIS NAME.", "THE END"),
    Line("ASA: THE DANCE IS OVER.", "I DANCED THE BEST."),
    Line("THE FESTIVAL GOES ON", "UNTIL MORNING."),
    Line("ASA: THE LANTERNS FLOAT", "AWAY ON THE RIVER."),
    Line("SHE MAKES A WISH", "FOR EACH ONE."),
    Line("THE END", ""),
    Line("", ""),
    Line("BRANT: THE ARENA IS", "MINE AT LAST."),
    Line("HE SHAKES THE HANDS", "OF EVERY RIVAL."),
    Line("BRANT: BACK TO THE FARM.", "THE FIELDS NEED ME."),
    Line("THE HARVEST IS GOOD", "THIS YEAR."),
    Line("THE END", ""),
    Line("", ""),
    Line("LENA: A LONG WAY FROM", "THE NORTHERN WOODS."),
    Line("THE SNOW FALLS SOFTLY", "ON THE ROOFS."),
    Line("LENA: THE WOLVES HOWL.", "THEY KNOW I AM HOME."),
    Line("SHE LIGHTS THE FIRE", "AND LISTENS."),
    Line("LENA: TOMORROW I HUNT", "AGAIN."),
    Line("THE FOREST WAITS.", "THE END"),
    Line("TOMAS: THE BELL RINGS", "FOR THE LAST ROUND."),
    Line("HE BOWS TO THE CROWD", "AND LEAVES THE RING."),
    Line("TOMAS: THE STREETS ARE", "EMPTY TONIGHT."),
    Line("ONLY HIS STEPS ECHO", "ON THE STONES."),
    Line("TOMAS: A NEW DAY. A NEW", "ROAD TO WALK."),
    Line("HE NEVER LOOKS BACK.", "THE END"),
};

// Counted from the table itself, 8 * 3 * 2 = 48, so the bound in msg_line_text follows it.
constexpr size_t kLineCount = sizeof kLines / sizeof kLines[0];

// Turns character, message and line into an index of kLines: L(2, 1, 0) is (3 * 2 + 1) * 2 + 0 =
// 14, the line that begins MIRA: I WILL DANCE FOR. Nothing checks the ranges here; a k of 2 would
// land on the next message's first line.
constexpr int16_t L(int c, int m, int k) { return int16_t((kMsgMessages * c + m) * 2 + k); }

// Each message: its two lines; character 0's last holds a moment between
// them.
constexpr int16_t kMessageLists[kLineCharacters][kMsgMessages][5] = {
    {{L(0, 0, 0), L(0, 0, 1), kMsgEnd}, {L(0, 1, 0), L(0, 1, 1), kMsgEnd},
     {L(0, 2, 0), msg_pause(30), L(0, 2, 1), kMsgEnd}},
    {{L(1, 0, 0), L(1, 0, 1), kMsgEnd}, {L(1, 1, 0), L(1, 1, 1), L(1, 2, 0), kMsgEnd}, {kMsgEnd}},
    {{L(2, 0, 0), L(2, 0, 1), kMsgEnd}, {L(2, 1, 0), L(2, 1, 1), kMsgEnd}, {L(2, 2, 0), L(2, 2, 1), kMsgEnd}},
    {{L(3, 0, 0), L(3, 0, 1), kMsgEnd}, {L(3, 1, 0), L(3, 1, 1), kMsgEnd}, {L(3, 2, 0), L(3, 2, 1), kMsgEnd}},
    {{L(4, 0, 0), L(4, 0, 1), kMsgEnd}, {L(4, 1, 0), L(4, 1, 1), L(4, 2, 0), kMsgEnd}, {kMsgEnd}},
    {{L(5, 0, 0), L(5, 0, 1), kMsgEnd}, {L(5, 1, 0), L(5, 1, 1), L(5, 2, 0), kMsgEnd}, {kMsgEnd}},
    {{L(6, 0, 0), L(6, 0, 1), kMsgEnd}, {L(6, 1, 0), L(6, 1, 1), kMsgEnd}, {L(6, 2, 0), L(6, 2, 1), kMsgEnd}},
    {{L(7, 0, 0), L(7, 0, 1), kMsgEnd}, {L(7, 1, 0), L(7, 1, 1), kMsgEnd}, {L(7, 2, 0), L(7, 2, 1), kMsgEnd}},
};

}  // namespace

// Turns an index made by L into its text bytes. Valid are 0 to 47; anything else gives null, so
// the caller has to test. The bytes lie in the constant table, so the pointer stays good and is
// not to be freed.
const uint8_t* msg_line_text(int32_t line) {
  if (line < 0 || size_t(line) >= kLineCount) return nullptr;
  return kLines[line].bytes;
}

// Null means there is no such message, as for characters 8 and up. That differs from an empty one:
// message 2 of characters 1, 4 and 5 is a list holding kMsgEnd alone, since their last line is
// already the third entry of message 1. Read a list only up to kMsgEnd; the entries after it are
// zero filling, and 0 is also a valid line index.
const int16_t* msg_list(int32_t character, int32_t message) {
  if (character < 0 || character >= kLineCharacters || message < 0 || message >= kMsgMessages) return nullptr;
  return kMessageLists[character][message];
}
