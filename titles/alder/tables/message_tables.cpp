// ALDER's message tables and character tables: native data of the program.
// Texts of the operator, notice and title screens are our own placeholders.
#include "titles/alder/text/texts.h"

namespace {

// Joins the pieces of a message into one literal and closes it with 0xff, the end mark, so no
// entry may hold that byte earlier. Position bytes and text must stay separate literals: a hex
// escape takes every hex digit that follows, so "\x05" run together with "AAA" would be read as
// one oversized number, while adjacent literals are joined only after their escapes are converted.
// Literals live as long as the program, so the tables can keep bare pointers to them. The
// reinterpret_cast rules out constexpr tables.
#define M(...) reinterpret_cast<const uint8_t*>(__VA_ARGS__ "\xff")

// Second table, message 13: the continue heading in 16-bit codes (native
// order): CONTINUE in 16 x 16 characters.
const uint8_t kWide13[] = {14,   14,   4,    0,    0x04, 0x03, 0x2c, 0x03, 0x2a, 0x03, 0x46,
                           0x03, 0x20, 0x03, 0x2a, 0x03, 0x48, 0x03, 0x08, 0x03, 0xff, 0xff};

}  // namespace

// The three bytes before a text are column, row and attribute. Message 14 starts at column 0x23 =
// 35, row 0x1d = 29; its nine characters fill columns 35-43, and DrawCreditLine puts the digit at
// TextCell(44, 29). A '/' opens another piece with its own three bytes, so it can't be used as
// text. In message 76 that piece blanks columns 2-9 of row 3 before DrawScore, which leaves the
// cells of leading zeros as they were. Callers pass literal numbers (10, 14, 43, 53, 75-77), so an
// inserted entry would shift the messages they print.
const uint8_t* const alder_message_table_1[119] = {
    M("\x06\x0a\x01" "THIS GAME IS SOLD FOR USE IN"),  // 0
    M("\x06\x0c\x01" "THE PLACEHOLDER REGION ONLY."),  // 1
    M("\x06\x0e\x01" "OPERATION ELSEWHERE MAY BREAK"),  // 2
    M("\x14\x08\x01" "A L D E R"),  // 3
    M("\x0f\x0c\x01" "   PLAY DEMO1 "),  // 4
    M("\x0f\x0c\x01" "   PLAY DEMO2 "),  // 5
    M("\x0f\x0c\x01" "    RANKING   "),  // 6
    M("\x06\x10\x01" "LOCAL RULES AND LICENCES."),  // 7
    M("\x0a\x18\x01" "ALL RIGHTS RESERVED"),  // 8
    M("\x12\x02\x01" "TEST MODE"),  // 9
    M("\x24\x1d\x01" "  COIN   "),  // 10
    M("\x10\x06\x01" "1. INPUT TEST"),  // 11
    M("\x10\x08\x01" "2. SOUND TEST"),  // 12
    M("\x10\x0a\x01" "3. SWITCH TEST"),  // 13
    M("\x23\x1d\x01" "CREDITS  "),  // 14
    M("\x19\x19\x01" "PUSH START BUTTON"),  // 15
    M("\x19\x1b\x01" "1 PLAYER ONLY"),  // 16
    M("\x17\x1b\x01" "1 PLAYER OR 2 PLAYERS"),  // 17
    M("\x0f\x0c\x01" " PLAYER SELECT "),  // 18
    M("\x0f\x0c\x01" "   GAME MODE   "),  // 19
    M("\x14\x1d\x01" "INSERT ADDITIONAL COIN"),  // 20
    M("\x10\x1a\x01" "EXIT"),  // 21
    M("\x04\x1b\x01" "PLEASE INSERT COIN   "),  // 22
    M("\x1a\x1b\x01" "PLEASE INSERT COIN!  "),  // 23
    M("\x10\x0c\x01" "4. SCREEN TEST"),  // 24
    M("\x10\x0e\x01" "5. OBJECT TEST"),  // 25
    M("\x10\x10\x01" "6. SCROLL TEST"),  // 26
    M("\x10\x12\x01" "7. BOOKKEEPING"),  // 27
    M("\x10\x14\x01" "8. GAME SETTINGS"),  // 28
    M("\x10\x16\x01" "9. RANKING CLEAR"),  // 29
    M("\x08\x06\x01" "COIN A"),  // 30
    M("\x08\x08\x01" "COIN B"),  // 31
    M("\x08\x0a\x01" "DIFFICULTY"),  // 32
    M("\x08\x0c\x01" "LIVES"),  // 33
    M("\x08\x0e\x01" "EXTEND"),  // 34
    M("\x08\x10\x01" "CONTINUE"),  // 35
    M("\x08\x12\x01" "DEMO SOUND"),  // 36
    M("\x08\x14\x01" "FREE PLAY"),  // 37
    M("\x08\x16\x01" "FLIP SCREEN"),  // 38
    M("\x08\x1c\x01" "PUSH 1P START BUTTON!"),  // 39
    M("\x24\x1c\x01" "PUSH 2P START BUTTON!"),  // 40
    M("\x08\x06\x01" "1P  UP DOWN LEFT RIGHT  A B C"),  // 41
    M("\x08\x0a\x01" "2P  UP DOWN LEFT RIGHT  A B C"),  // 42
    M("\x1e\x1d\x01" "PRESS START BUTTON"),  // 43
    M("\x08\x0e\x01" "COIN  SERVICE  TEST  TILT"),  // 44
    M("\x08\x06\x01" "SOUND CODE"),  // 45
    M("\x08\x08\x01" "PLAY  STOP"),  // 46
    M("\x08\x1a\x01" "PRESS 1P START TO EXIT"),  // 47
    M("\x08\x1a\x01" "PRESS 1P AND 2P START TO EXIT"),  // 48
    M("\x07\x0c\x01" "  PRESS ONLY 1 START BUTTON"),  // 49
    M("\x07\x0c\x01" "  PRESS UP TO 2 START BUTTON"),  // 50
    M("\x05\x11\x01" "1P LIVE"),  // 51
    M("\x19\x11\x01" "2P LIVE"),  // 52
    M("\x24\x1d\x01" " COINS  "),  // 53
    M("\x08\x06\x01" "COIN COUNTER"),  // 54
    M("\x08\x08\x01" "PLAY TIME"),  // 55
    M("\x04\x1b\x01" "PUSH START BUTTON"),  // 56
    M("\x1a\x1b\x01" "PUSH START BUTTON"),  // 57
    M("\x0f\x15\x01" "PLEASE INSERT COIN"),  // 58
    M("\x04\x1b\x01" "PLAYER SELECT"),  // 59
    M("\x1a\x1b\x01" "PLAYER SELECT"),  // 60
    M("\x04\x1b\x01" "CONTINUE"),  // 61
    M("\x23\x1b\x01" "CONTINUE"),  // 62
    M("\x08\x0a\x01" "SERVICE COUNTER"),  // 63
    M("\x02\x02\x01" "1P-SCORE          HI-SCORE          2P-SCORE  "),  // 64
    M("\x08\x0c\x01" "1P GAMES"),  // 65
    M("\x08\x0e\x01" "2P GAMES"),  // 66
    M("\x08\x10\x01" "CONTINUES"),  // 67
    M("\x08\x12\x01" "AVERAGE TIME"),  // 68
    M("\x08\x14\x01" "COUNTERS CLEAR"),  // 69
    M("\x08\x16\x01" "YES  NO"),  // 70
    M("\x08\x06\x01" "RANKING CLEAR ?"),  // 71
    M("\x08\x08\x01" "CLEARED"),  // 72
    M("\x08\x18\x01" "FACTORY SETTINGS"),  // 73
    M("\x08\x1a\x01" "SAVE AND EXIT"),  // 74
    M("\x14\x02\x01" "HI-SCORE"),  // 75
    M("\x02\x02\x01" "1P-SCORE" "/\x02\x03\x01" "        "),  // 76
    M("\x26\x02\x01" "2P-SCORE" "/\x26\x03\x01" "        "),  // 77
    M("\x08\x1a\x01" "SOUND CHIPS BY THEIR MAKER"),  // 78
    M("\x0a\x19\x01" "PLACEHOLDER NOTICE"),  // 79
    M("\x0b\x15\x01" "PRESS ONLY 1 START BUTTON"),  // 80
    M("\x25\x1d\x01" "CREDIT-"),  // 81
    M("\x09\x0c\x01" "PRESS UP TO 2 START BUTTONS  " "/\x09\x0d\x01" "                             "),  // 82
    M("\x0d\x0c\x01" "INSERT   MORE COIN(S)"),  // 83
    M("\x21\x1d\x01" "CREDIT-"),  // 84
    M("\x09\x0c\x01" "PRESS ONLY 1 START BUTTON OR" "/\x09\x0d\x01" "MORE COIN(S) TO ADD A PLAYER"),  // 85
    M("\x11\x15\x01" "INSERT 2 COINS" "/\x0b\x16\x01" "(CONTINUE REQUIRES ONLY 1)"),  // 86
    M("\x25\x1d\x01" "COINS-"),  // 87
    M("\x06\x12\x01" "THIS GAME IS SOLD FOR USE"),  // 88
    M("\x06\x14\x01" "IN ANOTHER REGION ONLY."),  // 89
    M("\x06\x16\x01" "PLEASE ASK THE OPERATOR"),  // 90
    M("\x06\x18\x01" "OF THIS MACHINE."),  // 91
    M("\x04\x1a\x01" "NO PART OF THIS GAME MAY BE"),  // 92
    M("\x04\x1b\x01" "COPIED WITHOUT PERMISSION."),  // 93
    M("\x04\x1c\x01" "THE ALDER TEAM"),  // 94
    M("\x08\x06\x01" "MONITOR TEST"),  // 95
    M("\x08\x08\x01" "COLOUR BARS"),  // 96
    M("\x08\x0a\x01" "CROSS HATCH"),  // 97
    M("\x08\x0c\x01" "WHITE SCREEN"),  // 98
    M("\x0c\x10\x01" "STAFF  THE ALDER TEAM"),  // 99
    M("\x08\x06\x01" "OBJECT NUMBER"),  // 100
    M("\x08\x08\x01" "PALETTE"),  // 101
    M("\x08\x0a\x01" "FLIP"),  // 102
    M("\x08\x0c\x01" "SCROLL 1  2  3"),  // 103
    M("\x08\x0e\x01" "SPEED"),  // 104
    M("\x11\x0a\x01" "VERSION 1.00"),  // 105
    M("\x11\x0c\x01" "REGION A"),  // 106
    M("\x11\x0c\x01" "REGION B"),  // 107
    M("\x11\x0c\x01" "REGION C"),  // 108
    M("\x08\x10\x01" "ROM CHECK"),  // 109
    M("\x09\x1c\x01" "ARM-LV"),  // 110
    M("\x1f\x1c\x01" "ARM-LV"),  // 111
    M("\x10\x1c\x1e" "MAX"),  // 112
    M("\x26\x1c\x1e" "MAX"),  // 113
    M("\x0f\x15\x01" "PRESS START BUTTON"),  // 114
    M("\x08\x12\x01" "RAM CHECK"),  // 115
    M("\x08\x14\x01" "OK"),  // 116
    M("\x08\x16\x01" "NG"),  // 117
    M("\x08\x18\x01" "SETTING MEMORY"),  // 118
};
// Messages 0-9 share one position and each shows its own number, so a digit serves directly as the
// message number. The ranking screen takes its title from message 10. Message 13 is the exception
// in form: its codes are 16 bits wide, start at byte 4 instead of 3 and end with 0xffff, so it
// can't be read as a byte string. Messages 17-26 spell STAGE CLEAR one letter at a time, three
// columns apart (8, 11, 14, 17, 20), with six columns between the words (20 to 26); 29-33 do the
// same for FINAL.
const uint8_t* const alder_message_table_2[34] = {
    M("\x18\x0d\x05" "0"),  // 0
    M("\x18\x0d\x05" "1"),  // 1
    M("\x18\x0d\x05" "2"),  // 2
    M("\x18\x0d\x05" "3"),  // 3
    M("\x18\x0d\x05" "4"),  // 4
    M("\x18\x0d\x05" "5"),  // 5
    M("\x18\x0d\x05" "6"),  // 6
    M("\x18\x0d\x05" "7"),  // 7
    M("\x18\x0d\x05" "8"),  // 8
    M("\x18\x0d\x05" "9"),  // 9
    M("\x10\x04\x05" "HI]SCORE"),  // 10
    M("\x05\x02\x05" "AAA" "/\x05\x04\x05" "   "),  // 11
    M("\x24\x02\x05" "AAA" "/\x24\x04\x05" "   "),  // 12
    kWide13,  // 13
    M("\x0e\x0e\x05" "GAME OVER"),  // 14
    M("\x0b\x19\x11" "TOTAL"),  // 15
    M("\x1f\x19\x11" "00PTS"),  // 16
    M("\x08\x0a\x0a" "S"),  // 17
    M("\x0b\x0a\x0a" "T"),  // 18
    M("\x0e\x0a\x0a" "A"),  // 19
    M("\x11\x0a\x0a" "G"),  // 20
    M("\x14\x0a\x0a" "E"),  // 21
    M("\x1a\x0a\x0a" "C"),  // 22
    M("\x1d\x0a\x0a" "L"),  // 23
    M("\x20\x0a\x0a" "E"),  // 24
    M("\x23\x0a\x0a" "A"),  // 25
    M("\x26\x0a\x0a" "R"),  // 26
    M("\x11\x09\x0a" "STAGE_"),  // 27
    M("\x22\x18\x11" "00PTS"),  // 28
    M("\x11\x08\x0a" "F"),  // 29
    M("\x14\x08\x0a" "I"),  // 30
    M("\x17\x08\x0a" "N"),  // 31
    M("\x1a\x08\x0a" "A"),  // 32
    M("\x1d\x08\x0a" "L"),  // 33
};
// Entries 0-11, 18-21 and 24-25 come in pairs, the even number for the first player and the next
// for the second, so their order matters. The spaces in the texts count: 6, 8 and 24 are each 14
// characters from column 1, so one covers another completely. The "00pts" entries match a bonus
// line by row: 14 goes with 12 (row 19), 15 with 18 (row 18) and 22 with 19 (row 21). Message 18
// ends at column 33 and 15 starts at 38, which leaves columns 34-37 between them.
const uint8_t* const alder_message_table_3[kMessagesThird] = {
    M("\x02\x02\x01" "CONTINUE?"),  // 0
    M("\x22\x02\x01" "CONTINUE?"),  // 1
    M("\x02\x02\x01" "GAMEOVER" "/\x02\x04\x01" "        "),  // 2
    M("\x22\x02\x01" "GAMEOVER" "/\x22\x04\x01" "        "),  // 3
    M("\x02\x02\x01" "  JOIN IN  "),  // 4
    M("\x22\x02\x01" "  JOIN IN  "),  // 5
    M("\x01\x02\x01" " INSERT COIN  "),  // 6
    M("\x21\x02\x01" " INSERT COIN  "),  // 7
    M("\x01\x02\x01" "PRESS 1P START"),  // 8
    M("\x21\x02\x01" "PRESS 2P START"),  // 9
    M("\x01\x02\x01" " GAMEOVER   "),  // 10
    M("\x23\x02\x01" " GAMEOVER    "),  // 11
    M("\x05\x13\x11" "SHOOT DOWN BONUS  1P 100*   :"),  // 12
    M("\x04\x17\x11" "STAGE CLEAR BONUS  1P"),  // 13
    M("\x26\x13\x11" "00pts"),  // 14
    M("\x26\x12\x11" "00pts"),  // 15
    M("\x14\x1b\x01" "POW"),  // 16
    M("\x14\x1b\x11" "POW"),  // 17
    M("\x05\x12\x11" "SHOOT DOWN BONUS  1P 100*   :"),  // 18
    M("\x05\x15\x11" "SHOOT DOWN BONUS  2P 100*   :"),  // 19
    M("\x04\x18\x11" "STAGE CLEAR BONUS  1P"),  // 20
    M("\x04\x18\x11" "STAGE CLEAR BONUS  2P"),  // 21
    // The stage-clear tally also prints these two.
    M("\x26\x15\x11" "00pts"),  // 22
    M("\x04\x18\x11" "STAGE CLEAR BONUS"),  // 23
    M("\x01\x02\x01" " PLEASE WAIT  "),  // 24
    M("\x21\x02\x01" " PLEASE WAIT  "),  // 25
};

#undef M

// Indexed by character minus '0', from '0' (0x30) to '`' (0x60), 49 entries. A space lies below
// the range and 'a' would give 49, past the end, so neither may be looked up. Each code is the top
// left of 2 x 2 tiles, the lower pair 16 further on: 'N' is entry 30, 0x32a, with tiles 0x32a,
// 0x32b, 0x33a and 0x33b. Hence codes step by 2 and each new row of letters by 0x20. '?' shares
// its code with '['. kWide13 holds codes from this table directly, so moving a letter's tiles
// means changing both.
const uint16_t alder_big_font[kFontChars] = {
    0x380, 0x382, 0x384, 0x386, 0x388, 0x3a0, 0x3a2, 0x3a4, 0x3a6, 0x3a8,  // 0-9
    0,     0,     0,     0,     0,     0x364, 0,                           // : ; < = > ? @
    0x300, 0x302, 0x304, 0x306, 0x308, 0x30a, 0x30c, 0x30e,                // A-H
    0x320, 0x322, 0x324, 0x326, 0x328, 0x32a, 0x32c, 0x32e,                // I-P
    0x340, 0x342, 0x344, 0x346, 0x348, 0x34a, 0x34c, 0x34e,                // Q-X
    0x360, 0x362, 0x364, 0x366, 0x368, 0x36a, 0x36c, 0x36e,                // Y Z [ \ ] ^ _ `
};

// Same index as alder_big_font, but the codes step by 1, as each character is a single tile wide.
// The letters jump from 0x8f ('P', entry 32) to 0xa0 ('Q', entry 33), leaving 0x90-0x9f free for
// lower halves 16 tiles below the upper ones. '?' shares 0xae with '_'.
const uint16_t alder_tall_font[kFontChars] = {
    0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0,    0,                 // 0-9
    0,    0,    0,    0,    0,    0xae, 0,                                   // : ; < = > ? @
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x8b,  // A-L
    0x8c, 0x8d, 0x8e, 0x8f,                                                  // M-P
    0xa0, 0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9,              // Q-Z
    0xaa, 0xab, 0xac, 0xad, 0xae, 0xaf,                                      // [ \ ] ^ _ `
};

// Indexed by the digit's value, not its character, so the index must be 0-9. Codes lie 4 apart in
// a row and 0x40 between rows, room for 4 x 4 tiles each. From 2 on they run in order: 7 is five
// places after 2, one row down and one across, 0x940 + 0x40 + 4 = 0x984. 0 and 1 sit at the ends
// of the two rows above, 0x90c and 0x8cc, which no single formula covers, hence a table.
const uint16_t alder_big_digits[10] = {0x90c, 0x8cc, 0x940, 0x944, 0x948, 0x94c, 0x980, 0x984, 0x988, 0x98c};
