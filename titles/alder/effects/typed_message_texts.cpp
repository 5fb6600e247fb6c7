// The texts of the typed messages (list A kind 5): placeholder texts of
// ours in the program's form, 16-bit codes of the text layer's tiles ended
// by the end code. Messages 0-43 are set 0 (16 x 16 characters); sets 1
// (44-83) and 2 (84-123) repeat set 0's texts 0-39 in 8 x 16 characters,
// except the messages of layout 5, which keep the 16 x 16 ones. In the
// texts '|' goes to the window's second line and '^' to its third; a space
// is the window's blank block; the fonts have the letters, the digits 0-7
// and '?'.
#include <string_view>

#include "titles/alder/effects/effects.h"

namespace {

constexpr std::string_view kTexts[44] = {
    // 0-15: the stages' story, in the lower window.
    "THIS IS COMMAND|THE ENEMY HOLDS^THE NORTH COAST",
    "BREAK THROUGH|AND HOLD THE LINE",
    "THE SEA BASE IS|STIRRING BELOW US",
    "WATCH THE WATER|STAY SHARP",
    "STORM FRONT AHEAD|VISIBILITY LOW",
    "KEEP CLOSE TO|THE RIDGE",
    "THE CANYON WALLS|HIDE THEIR GUNS",
    "STRIKE FAST|DO NOT STOP",
    "THEIR FACTORY IS|RIGHT BELOW YOU",
    "BRING IT DOWN",
    "THE FORTRESS|IS IN SIGHT",
    "ALL SQUADS ARE|WITH YOU",
    "GOOD LUCK",
    "THIS IS THE LAST|STRONGHOLD",
    "END IT HERE",
    "WE ARE COUNTING|ON YOU",
    // 16-18: the other side, in the upper window.
    "INCOMING SIGNAL|WHO ARE YOU?",
    "WE WILL NOT|LET YOU PASS",
    "TURN BACK NOW",
    // 19-27: the introduction's captions.
    "YEAR 2047|THE COAST FALLS SILENT",
    "A FLEET RISES|FROM THE DEEP",
    "OUR CITIES GO DARK|ONE BY ONE",
    "ONLY TWO SHIPS|ARE LEFT TO FLY",
    "THEIR PILOTS|ARE READY",
    "THE COUNTERSTRIKE|BEGINS AT DAWN",
    "TAKE OFF",
    "HOLD NOTHING BACK",
    "FLY",
    // 28-35: the demonstration's captions.
    "PRESS FIRE|TO SHOOT^HOLD IT TO CHARGE",
    "PICK UP PODS|TO ARM YOUR SHIP",
    "STEER THE POD|AROUND YOUR SHIP",
    "A CHARGED SHOT|PIERCES ARMOUR",
    "WATCH YOUR BACK",
    "COLLECT MEDALS|FOR POINTS",
    "TWO PLAYERS|CAN FLY TOGETHER",
    "INSERT COIN",
    // 36-39: the demonstration's titles.
    "WELCOME|PILOT",
    "ARMS|TRAINING",
    "POD|TRAINING",
    "READY|PILOT?",
    // 40-43: the ending.
    "THE WAR IS OVER",
    "YOU BROUGHT US|BACK THE SKY",
    "THANK YOU|PILOTS",
    "UNTIL WE MEET|AGAIN",
};

constexpr uint32_t kMaxCodes = 64;
constexpr uint16_t kBlank = 0x44c;  // the window's blank block

// A character's tile in the 16 x 16 or the 8 x 16 font.
constexpr uint16_t Code(char c, bool wide) {
  if (c < char(kFontFirst) || c >= char(kFontFirst + kFontChars)) return kBlank;
  const uint16_t* font = wide ? alder_big_font : alder_tall_font;
  const uint16_t t = font[uint32_t(c) - kFontFirst];
  return t != 0 ? t : kBlank;
}

// The texts' numbers within their sets that layout 5 shows.
constexpr bool Layout5(uint32_t k) { return k >= 36 && k <= 39; }

struct Codes {
  uint16_t codes[kTypedMessages][kMaxCodes];
  uint32_t counts[kTypedMessages];
  constexpr Codes() : codes{}, counts{} {
    for (uint32_t n = 0; n < kTypedMessages; ++n) {
      const uint32_t set = n < 44 ? 0 : n < 84 ? 1 : 2;
      const uint32_t k = n - (set == 0 ? 0 : set == 1 ? 44 : 84);
      const bool wide = set == 0 || Layout5(k);
      uint32_t at = 0;
      for (char c : kTexts[k]) {
        if (at + 1 >= kMaxCodes) break;
        codes[n][at++] = c == '|' ? kTypeLine2 : c == '^' ? kTypeLine3 : Code(c, wide);
      }
      codes[n][at++] = kTypeEnd;
      counts[n] = at;
    }
  }
};

}  // namespace

// The fonts are constant data of another file, so the codes are made on
// first use.
TypedMessage alder_typed_message(uint32_t number) {
  static const Codes codes;
  if (number >= kTypedMessages) return {nullptr, 0};
  return {codes.codes[number], codes.counts[number]};
}
