// KAURI's program data (titles/kauri/data/program_data.h), written as the
// definitions the module compiles in: the game's tables as they are given,
// and our placeholder texts, records and values.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kauri_data/kauri_data.h"

namespace kauridata {

namespace {

// The members go into a text record in this order. x picks the line and y the cell where the text
// starts, since characters run along y.
struct Place {
  int x, y, attribute;
};
// One index, the layout 0 to 2, picks both the characters and their place, so the two arrays must
// stay in step.
struct Text {
  Bytes layouts[3];  // the characters, '@' included, each layout's
  Place places[3];
};

// No zero byte ends the result; the '@' in the literal does, so it must be written there. "1ST@"
// becomes 49, 83, 84, 64.
Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The characters are copied three times, so each layout gets an array of its own in the output
// even where the texts are equal.
Text Same(const std::string& s, Place a, Place b, Place c) { return {{Chars(s), Chars(s), Chars(s)}, {a, b, c}}; }
Text All(const std::string& s, Place p) { return Same(s, p, p, p); }

// The name-entry frame's cells, at attribute 64 (codes 256 + 0x60..0x63 of
// the first character page): two columns of a box, above and below.
Bytes FrameColumn(uint8_t corner, uint8_t edge, int cells) {
  Bytes b(size_t(cells), edge);
  // This needs at least one cell, as an empty vector has no front or back. With 12 cells, 0x60 and
  // 0x61 give 0x60, ten times 0x61, 0x60 and then '@', 13 bytes.
  b.front() = b.back() = corner;
  b.push_back('@');
  return b;
}

// A text's position in this list is its record number and part of its array's name, so inserting
// or removing one renumbers those after it. The list makes 49 records, 0 to 48, and must not
// outgrow kTextRecordCount.
std::vector<Text> Texts() {
  std::vector<Text> t;
  t.push_back(All("CREDIT 00@", {0, 21, 0}));
  t.push_back({{Chars("1P @"), Chars("1P  @"), Chars("1P  @")}, {{30, 4, 6}, {26, 31, 6}, {29, 5, 6}}});
  t.push_back({{Chars("2P @"), Chars("2P  @"), Chars("2P  @")}, {{30, 25, 6}, {24, 31, 6}, {29, 24, 6}}});
  t.push_back(Same("TOP_SCORE@", {30, 12, 6}, {28, 31, 6}, {29, 12, 6}));
  t.push_back(Same("RANKING BEST 7@", {21, 9, 1}, {21, 9, 1}, {20, 9, 1}));
  t.push_back(Same("SELECT 1 OR 2 PLAYERS@", {8, 5, 0}, {10, 5, 0}, {8, 5, 0}));
  t.push_back(Same("PRESS START BUTTON@", {14, 7, 1}, {15, 7, 1}, {13, 7, 1}));
  t.push_back(Same("FREE PLAY@", {0, 21, 0}, {2, 21, 0}, {0, 21, 0}));
  t.push_back(Same("PRESS STRT BUTTON@", {12, 7, 0}, {14, 7, 0}, {12, 7, 0}));
  t.push_back(Same("ONE OR TWO PLAYERS@", {10, 7, 0}, {12, 7, 0}, {10, 7, 0}));
  t.push_back(Same(" ONE PLAYER ONLY @", {10, 7, 0}, {12, 7, 0}, {10, 7, 0}));
  t.push_back(All("PLAYER 1@", {15, 12, 0}));
  t.push_back(All("PLAYER 2@", {15, 12, 0}));
  t.push_back(All(" READY @", {13, 12, 0}));
  t.push_back(All("GAME OVER @", {13, 12, 0}));
  t.push_back(Same("1ST BONUS 10000 PTS@", {12, 7, 0}, {13, 7, 0}, {11, 7, 0}));
  t.push_back(Same("AND EVERY 50000 PTS@", {10, 7, 0}, {11, 7, 0}, {9, 7, 0}));
  t.push_back(Same("AND EVERY 100000 PTS@", {10, 7, 0}, {11, 7, 0}, {9, 7, 0}));
  // The maker's notice is ours; its second part has a blank line between
  // its two lines in layout 0.
  t.push_back(Same("A PORT OF OUR OWN@", {5, 4, 0}, {5, 4, 0}, {4, 4, 0}));
  t.push_back({{Chars("PLACEHOLDER ART##NOT FOR SALE@"), Chars("PLACEHOLDER ART#NOT FOR SALE@"),
                Chars("PLACEHOLDER ART#NOT FOR SALE@")},
               {{3, 4, 0}, {4, 4, 0}, {3, 4, 0}}});
  t.push_back(Same("@", {1, 0, 5}, {1, 0, 5}, {1, 6, 5}));
  t.push_back(All("PLAYER @", {21, 15, 0}));
  t.push_back(Same("PRESS START BUTTON@", {14, 7, 2}, {15, 7, 2}, {13, 7, 2}));
  const char* const ranks[7] = {"1ST@", "2ND@", "3RD@", "4TH@", "5TH@", "6TH@", "7TH@"};
  // The seven places take records 23 to 29, each two lower in x than the one before: 19 down to 7,
  // or 18 down to 6 in layout 2.
  for (int r = 0; r < 7; ++r) t.push_back(Same(ranks[r], {19 - 2 * r, 8, 0}, {19 - 2 * r, 8, 0}, {18 - 2 * r, 8, 0}));
  const Bytes outer = FrameColumn(0x60, 0x61, 12), inner = FrameColumn(0x62, 0x63, 12);
  // The outer column lies one higher in x than the inner one in each layout, 8 against 7 in layout
  // 0, so the two stand side by side.
  t.push_back({{outer, outer, outer}, {{8, 23, 64}, {6, 23, 64}, {6, 23, 64}}});
  t.push_back({{inner, inner, inner}, {{7, 23, 64}, {5, 23, 64}, {5, 23, 64}}});
  // A lone '@' is a text that ends at once. It keeps its record number, and with it the numbers of
  // the texts that follow.
  t.push_back(All("@", {0, 0, 0}));
  t.push_back(Same("TIMER   @", {27, 3, 1}, {26, 3, 1}, {27, 3, 1}));
  // Three '.' characters and the code 0x7E, given as bytes and closed by '@' like the other texts.
  const Bytes name = {0x2E, 0x2E, 0x2E, 0x7E, '@'};
  t.push_back({{name, name, name}, {{25, 11, 5}, {24, 11, 5}, {25, 11, 5}}});
  t.push_back(All("@", {0, 0, 0}));
  const Bytes top = FrameColumn(0x60, 0x61, 24), top_inner = FrameColumn(0x62, 0x63, 24);
  t.push_back({{top, top, top}, {{8, 4, 64}, {8, 4, 64}, {8, 4, 64}}});
  t.push_back({{top_inner, top_inner, top_inner}, {{7, 4, 64}, {7, 4, 64}, {7, 4, 64}}});
  t.push_back(All("@", {0, 0, 0}));
  // The five leading blanks belong to the text. Both lines start at y 4, and the blanks set the
  // 15-letter word near the middle of the 24-character line below.
  t.push_back(All("     CONGRATULATIONS@", {22, 4, 0}));
  t.push_back(All("YOUR FIRST DUTY FINISHED@", {20, 4, 0}));
  t.push_back(All("     CONGRATULATIONS@", {22, 4, 0}));
  t.push_back(All("YOUR EVERY DUTY FINISHED@", {20, 4, 0}));
  t.push_back(All("1 2 3 4 5 6 7 8@", {6, 8, 0}));
  t.push_back(All("1P PLAY@", {15, 13, 0}));
  t.push_back(All("2P PLAY@", {13, 13, 0}));
  t.push_back(All("OPTION@", {11, 13, 0}));
  t.push_back(All("1P PAUSE@", {19, 11, 0}));
  t.push_back(All("2P PAUSE@", {19, 11, 0}));
  return t;
}

// The areas' messages, typed out at an area's end: up to three lines of at
// most 20 characters, which every layout shows whole.
const char* const kMessages[8] = {
    "THE FIRST POST FELL#ON TO THE RIVER@",
    "THE RIVER IS CROSSED#THE HILLS LIE AHEAD@",
    "THE HILL GUNS ARE#SILENT  MARCH ON@",
    "THE FORTRESS FELL#A NEW FRONT AWAITS#GOOD LUCK@",
    "THE JUNGLE IS BEHIND#THE CAMP IS NEAR@",
    "THE CAMP IS TAKEN#THE BRIDGE IS NEXT@",
    "THE BRIDGE IS OURS#ONE WALL REMAINS@",
    "THE LAST FORTRESS#HAS FALLEN#YOUR DUTY IS DONE@",
};

// BCD of a number below 10^(2n).
Bytes Bcd(unsigned v, int bytes) {
  Bytes b(static_cast<size_t>(bytes), 0);
  // The last byte takes the two lowest digits, and each step to the left takes the next two. For
  // 1500 in three bytes that gives 0x00, 0x15, 0x00; digits beyond the bytes are lost.
  for (int k = bytes - 1; k >= 0; --k, v /= 100) b[size_t(k)] = uint8_t((v / 10 % 10) << 4 | v % 10);
  return b;
}

// Seven default ranking places: shown scores of 10 x the BCD value.
const char* const kNames[10] = {"KAU", "ACE", "BOB", "CAT", "DAN", "EVE", "FOX", "GUY", "HAL", "IVY"};
// The scores fall from first to last, and Ranking takes the first seven as they stand, without
// sorting, so keep them in order.
const unsigned kScores[10] = {10000, 8000, 6000, 5000, 4000, 3000, 2000, 1500, 1000, 500};

// A ranking entry: the score in BCD, the three characters and seven '.'.
Bytes Entry(int k) {
  Bytes e = Bcd(kScores[k], 3);
  // A name is read only for its first three characters and must have that many. With the three
  // score bytes an entry is 13 bytes long.
  for (int c = 0; c < 10; ++c) e.push_back(c < 3 ? uint8_t(kNames[k][c]) : uint8_t('.'));
  return e;
}

Bytes Ranking() {
  Bytes r;
  for (int k = 0; k < 7; ++k) {
    const Bytes e = Entry(k);
    r.insert(r.end(), e.begin(), e.end());
  }
  // Seven entries fill 91 bytes; zeros make up the 130 of kDefaultRanking, room for ten entries of
  // 13.
  r.resize(130, 0);
  return r;
}

// The ten 16-byte records: an entry and three spare bytes.
Bytes Records() {
  Bytes r;
  for (int k = 0; k < 10; ++k) {
    const Bytes e = Entry(k);
    r.insert(r.end(), e.begin(), e.end());
    // The three zeros bring the 13-byte entry to 16, so ten records fill exactly the 160 bytes of
    // kDefaultRecords.
    r.insert(r.end(), {0, 0, 0});
  }
  return r;
}

Bytes GameValues() {
  Bytes v(106);
  // The placeholder values count 0 to 7 over and over; the last, at index 105, is 1.
  for (size_t k = 0; k < v.size(); ++k) v[k] = uint8_t(k % 8);
  return v;
}

// ---- Writing ----------------------------------------------------------------------------

template <typename T>
std::string List(const std::vector<T>& v) {
  std::string s;
  // Room for the separator, the five digits of a 16-bit value and the closing zero. Elements of 32
  // bits could need 13 characters and be cut.
  char n[12];
  for (size_t k = 0; k < v.size(); ++k) {
    std::snprintf(n, sizeof n, "%s%u", k == 0 ? "" : ", ", unsigned(v[k]));
    s += n;
  }
  return s;
}

// The declaration carries the array's size, if it has one; fewer bytes than that leave zeros at
// the end, and more do not compile.
void Array(std::string& out, const char* decl, const Bytes& b) { out += std::string(decl) + " = {" + List(b) + "};\n"; }

}  // namespace

// The character arrays come first because the record tables name them. The output includes nothing
// itself, so TextRecord, MessageRecord and the size constants must be declared before it.
std::string ProgramDataInc() {
  std::string out = "// Made by kauri_data --program: KAURI's program data (titles/kauri/data/program_data.h).\n";
  out += "namespace kauri {\nnamespace {\n";
  const std::vector<Text> texts = Texts();
  for (size_t n = 0; n < texts.size(); ++n) {
    for (int l = 0; l < 3; ++l) {
      Array(out, ("const uint8_t kText" + std::to_string(n) + "_" + std::to_string(l) + "[]").c_str(), texts[n].layouts[l]);
    }
  }
  // Each line of a message with its end: '#' to the next line, '@' the last.
  std::vector<int> lines(8);
  for (int a = 0; a < 8; ++a) {
    const std::string m = kMessages[a];
    size_t at = 0;
    for (int k = 0; at < m.size(); ++k) {
      // Message 0 has its '#' at 19 and its '@' at 35: the first pass writes characters 0 to 19,
      // the second 20 to 35, and the loop stops at 36 with two lines counted.
      size_t end = m.find_first_of("#@", at);
      // Without an end mark the rest of the message becomes the last line, so the loop still ends,
      // but that array then has no '@'.
      if (end == std::string::npos) end = m.size() - 1;
      Array(out, ("const uint8_t kMessage" + std::to_string(a) + "_" + std::to_string(k) + "[]").c_str(),
            Chars(m.substr(at, end - at + 1)));
      lines[size_t(a)] = k + 1;
      at = end + 1;
    }
  }
  // 64 is '@', so this text ends at once; it stands in for message lines that are not used.
  out += "const uint8_t kEmptyText[] = {64};\n";
  out += "}  // namespace\n\n";
  out += "const TextRecord kTextRecords[kLayouts][kTextRecordCount] = {\n";
  // The tables go by layout first and text second, the reverse of the array names, where kText5_2
  // is text 5 in layout 2.
  for (int l = 0; l < 3; ++l) {
    out += "  {\n";
    for (size_t n = 0; n < texts.size(); ++n) {
      const Place& p = texts[n].places[l];
      char record[64];
      std::snprintf(record, sizeof record, "    {%d, %d, %d, kText%zu_%d},\n", p.x, p.y, p.attribute, n, l);
      out += record;
    }
    out += "  },\n";
  }
  out += "};\n";
  // Message lines run along y from column 6 (5 in layout 2), two rows apart.
  out += "const MessageRecord kMessageRecords[kLayouts][kAreaMessages][kMessageLines] = {\n";
  for (int l = 0; l < 3; ++l) {
    out += "  {\n";
    for (int a = 0; a < 8; ++a) {
      out += "    {";
      for (int k = 0; k < 3; ++k) {
        // The three lines lie at x 20, 18 and 16, or 19, 17 and 15 in layout 2.
        const int x = 20 - 2 * k - (l == 2 ? 1 : 0), y = l == 2 ? 5 : 6;
        char record[64];
        // Only lines that were written above have an array to name. A message of two lines gets
        // kEmptyText third, as each message needs three records; a fourth line would get no
        // record.
        if (k < lines[size_t(a)]) {
          std::snprintf(record, sizeof record, "{%d, %d, {0, 0}, kMessage%d_%d}%s", x, y, a, k, k < 2 ? ", " : "");
        } else {
          std::snprintf(record, sizeof record, "{%d, %d, {0, 0}, kEmptyText}%s", x, y, k < 2 ? ", " : "");
        }
        out += record;
      }
      out += "},\n";
    }
    out += "  },\n";
  }
  out += "};\n";
  out += "const MessageRecord kMessageStart[kLayouts] = {{0, 0, {0, 0}, kEmptyText}, {0, 0, {0, 0}, kEmptyText}, "
         "{0, 0, {0, 0}, kEmptyText}};\n";
  // Read in pairs, this is one pair of zeros and five groups of three, such as 12, 17, then 13,
  // 17, then 11, 17.
  Array(out, "const uint8_t kLayoutPositions[32]",
        {0, 0, 27, 4, 27, 4, 26, 4, 4, 17, 4, 17, 2, 17, 4, 29, 4, 29, 2, 29, 12, 17, 13, 17, 11, 17, 19, 9, 19, 9, 18, 9});
  // The values go out in decimal, so 0x0150 appears as 336. They rise up to 0x5000, but 0x3000
  // comes last, so the table is not sorted.
  out += "const uint16_t kPointsTable[22] = {" +
         List(std::vector<uint16_t>{0x0005, 0x0010, 0x0020, 0x0030, 0x0040, 0x0050, 0x0060, 0x0080,
                                       0x0100, 0x0150, 0x0200, 0x0250, 0x0300, 0x0350, 0x0400, 0x0450,
                                       0x0500, 0x0800, 0x1000, 0x2000, 0x5000, 0x3000}) +
         "};\n";
  // These codes are above 255 and need the 16-bit list; as Bytes they would not fit.
  out += "const uint16_t kAmpersandCodes[10] = {" +
         List(std::vector<uint16_t>{1078, 1079, 1128, 1124, 1024, 1051, 1025, 1052, 1026, 1053}) + "};\n";
  out += "const uint8_t kBonusTable[7][2] = {{1, 5}, {1, 6}, {2, 6}, {2, 7}, {3, 7}, {3, 8}, {4, 0x10}};\n";
  out += "const uint8_t kCoinPairsA[4][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}};\n";
  out += "const uint8_t kCoinPairsB[4][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};\n";
  Array(out, "const uint8_t kStartLives[4]", {3, 2, 4, 5});
  Array(out, "const uint8_t kEffectVoices[40]", {1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  7,  7,  7,
                                                  8,  9,  10, 18, 19, 11, 11, 17, 12, 12, 13, 13, 14, 14,
                                                  15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20});
  Array(out, "const uint8_t kEffectVolumes[33]", {255, 255, 120, 100, 95,  74,  127, 120, 120, 120, 120,
                                                   110, 110, 110, 255, 120, 120, 120, 120, 255, 112, 105,
                                                   255, 255, 115, 255, 127, 115, 255, 95,  60,  127, 80});
  // Both rows have 13 entries and agree from entry 5 to entry 11, which is 0 in each.
  out += "const uint8_t kMusicTables[2][13] = {{" +
         List(Bytes{0x15, 0x40, 0x17, 0x16, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0, 0x1F}) + "}, {" +
         List(Bytes{0x3C, 0x41, 0x41, 0x3D, 0x41, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0, 0x41}) + "}};\n";
  Array(out, "const uint8_t kDefaultRecords[160]", Records());
  Array(out, "const uint8_t kDefaultRanking[130]", Ranking());
  Array(out, "const uint8_t kGameValues[106]", GameValues());
  out += "}  // namespace kauri\n";
  return out;
}

}  // namespace kauridata
