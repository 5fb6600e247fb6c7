/*
 * Builds the fixed tables of the screens between fights and of the demonstrations, mostly at
 * compile time through constexpr builders, and hands them out by pointer. The look-ups test a
 * character number before indexing with it and cut a side, layout or colour choice down to its low
 * bit. Names, quotes, marks, files and palettes share one character order, so reordering
 * characters touches them together. Spawn and file lists carry no length: a flag on the last
 * record ends them. The file lists are function statics holding addresses inside the data banks,
 * set up once and then kept.
 */
#include "titles/damson/system/game_data.h"
#include "titles/damson/effects/select_works.h"

#include <array>

#include <cstdio>

#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"

namespace {

// The position here is the character number that the other tables use. A name may have at most
// seven letters, because NameCodes keeps eight bytes with the ending zero.
constexpr const char* kNames[kCharacters] = {"RYO",  "KAITO", "MIRA", "DOGAN", "ASA", "BRANT",
                                             "LENA", "TOMAS", "ODO",  "VERA",  "JIN", "NIKO"};

struct NameCodes {
  uint8_t codes[kCharacters][8];
  // Zeroing the whole array first is what ends each name: the loop below copies letters and writes
  // no terminator.
  constexpr NameCodes() : codes() {
    for (int c = 0; c < kCharacters; ++c) {
      // The same letter + 64 coding as RunBuilder's: 'R' is 82 and becomes 146.
      for (int i = 0; kNames[c][i] != 0; ++i) codes[c][i] = uint8_t(kNames[c][i] + 64);
    }
  }
};
constexpr NameCodes kNameCodes;

constexpr uint8_t kQuoteEntry = 200;
constexpr uint8_t kQuoteAttr = 1;

// The builder stores 256 - row, so rows 176 and 192 become 80 and 64. With the entry, two line
// heads, the '/' and the end byte, nine bytes go beside the letters; both lines together may have
// 111 before the 120 bytes run out, which stops the compilation of the constexpr table.
constexpr TypeText Quote(const char* a, const char* b) {
  return TypeBuilder(kQuoteEntry).Line(40, 176, kQuoteAttr, a).Line(40, 192, kQuoteAttr, b).Done();
}

// The win quotes (16 + winner) and the continue quotes (32 on).
constexpr TypeText kMessageTable[kMessages] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    Quote("RYO: KEEP YOUR GUARD UP", "NEXT TIME."),
    Quote("KAITO: TOO SLOW BY HALF.", "TRAIN HARDER!"),
    Quote("MIRA: A GOOD TRY, BUT", "THE WIND IS MINE."),
    Quote("DOGAN: STONE DOES NOT", "BEND. NEITHER DO I."),
    Quote("ASA: I DANCED, YOU", "STUMBLED."),
    Quote("BRANT: HA! COME BACK", "WHEN YOU HAVE GROWN."),
    Quote("LENA: PRECISION BEATS", "POWER EVERY TIME."),
    Quote("TOMAS: THE ROAD GOES ON.", "SO DO I."),
    Quote("ODO: ...", "THE SILENCE WINS."),
    Quote("VERA: YOU FOUGHT WELL.", "I FOUGHT BETTER."),
    Quote("JIN: ONE MORE FOR THE", "BOOK OF WINS."),
    Quote("NIKO: DID YOU SEE THAT?", "NEITHER DID YOU!"),
    {}, {}, {}, {},
    Quote("RYO: I CAN STILL", "STAND..."),          Quote("RYO: THIS IS NOT", "THE END."),
    Quote("KAITO: ONE MORE", "ROUND. NOW!"),         Quote("KAITO: I WAS ONLY", "WARMING UP."),
    Quote("MIRA: THE WIND", "TURNS AGAIN."),        Quote("MIRA: LET ME", "TRY ONCE MORE."),
    Quote("DOGAN: A CRACK IN", "THE STONE..."),     Quote("DOGAN: I WILL", "RISE AGAIN."),
    Quote("ASA: MY STEPS", "FALTERED..."),          Quote("ASA: THE DANCE", "IS NOT OVER."),
    Quote("BRANT: LUCK! PURE", "LUCK!"),            Quote("BRANT: AGAIN! I", "DEMAND IT!"),
    Quote("LENA: A MISCOUNT.", "IT WON'T HAPPEN AGAIN."), Quote("LENA: RECALCULATING", "..."),
    Quote("TOMAS: THE ROAD", "IS LONG YET."),       Quote("TOMAS: A STONE IN", "MY SHOE, NOTHING MORE."),
    Quote("ODO: ...", "..."),                       Quote("ODO: ...!", "..."),
    Quote("VERA: NOT LIKE", "THIS..."),             Quote("VERA: I OWE YOU", "A REMATCH."),
    Quote("JIN: THAT ONE", "DOESN'T COUNT."),       Quote("JIN: TURN THE", "PAGE. AGAIN."),
    Quote("NIKO: WAIT, WAIT,", "I WASN'T READY!"),  Quote("NIKO: BEST OF", "THREE?"),
    Quote("IS THIS ALL", "I HAVE?"),                Quote("GET UP.", "GET UP!"),
    {}, {}, {}, {}, {}, {},
};

}  // namespace

// Two quotes of the loser's own, two shared.
const int8_t kContinueQuotes[kCharacters][16] = {
    {32, 33, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {34, 35, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {36, 37, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {38, 39, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {40, 41, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {42, 43, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {44, 45, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {46, 47, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {48, 49, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {50, 51, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {52, 53, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {54, 55, 56, 57, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

const uint8_t* chr_name_codes(int32_t c) { return c >= 0 && c < kCharacters ? kNameCodes.codes[c] : nullptr; }
// Unlike the look-ups that answer null, this one gives an empty string, so the result can be
// printed without a test.
const char* chr_name(int32_t c) { return c >= 0 && c < kCharacters ? kNames[c] : ""; }

// An unused table entry is all zero, while a built one starts with the entry number 200, so a zero
// first byte means no message. That makes 0-15, 28-31 and 58-63 null. The range test has to stand
// first, as it guards the table read after it.
const uint8_t* game_message(int32_t n) {
  if (n < 0 || n >= kMessages || kMessageTable[n].bytes[0] == 0) return nullptr;
  return kMessageTable[n].bytes;
}

// ---- Coded texts --------------------------------------------------------------------------

namespace {
// The grid of names, each under its cell (64 pixels a column).
// The heading (the sides' portraits write the chosen names).
constexpr RunText SelectTitle() { return RunBuilder(40).Line(78, 28, 1, "SELECT YOUR FIGHTER").Done(); }
}  // namespace

const RunText kSelectTitleText = SelectTitle();
// Side 0 writes with attribute 2 and side 1 with 3, as the challenger texts do. The first record's
// bytes are 230, then 0x5C, 12, 0, 16, 40 (256 - 216), 2, then 0x71 and 0x90 for "1P", then 255
// and 0.
const RunText kSelectHeaders[2] = {RunBuilder(230).Line(16, 216, 2, "1P").Done(),
                                   RunBuilder(240).Line(232, 216, 3, "2P").Done()};
// Both start at slot 230, the first slot of the "1P" header too, so check the slots before showing
// one of these beside it.
const RunText kListHeaders[2] = {RunBuilder(230).Line(64, 40, 2, "CHOOSE").Done(),
                                 RunBuilder(230).Line(64, 40, 2, "CHOOSE FOR CPU").Done()};
const RunText kPressStartText = RunBuilder(250).Line(126, 200, 1, "PRESS START").Done();
// Two Line calls make two runs in one record, so both lines go out with a single text put. The
// sides' records start 30 slots apart.
const RunText kChallengerTexts[2] = {RunBuilder(120).Line(72, 110, 2, "HERE COMES A").Line(96, 130, 2, "CHALLENGER!").Done(),
                                     RunBuilder(150).Line(72, 110, 3, "HERE COMES A").Line(96, 130, 3, "CHALLENGER!").Done()};
const RunText kRankingHeading = RunBuilder(170).Line(102, 40, 1, "BEST FIGHTERS").Done();
const RunText kEndText = RunBuilder(180).Line(132, 110, 2, "GAME OVER").Done();

// ---- Spawn lists ---------------------------------------------------------------------------

namespace {

// A screen work: fixed to the screen, at (x, y) of the screen (the record
// holds the world's y, upward from the screen's foot).
constexpr int16_t kScreenFoot = 256;
// Takes y downward from the top of the screen, unlike W: a y of 112 is stored as 256 - 112 = 144.
// The variant stays 0; a caller that needs another sets it afterwards.
constexpr EffectSpawnRecord R(uint8_t flags, uint8_t routine, uint8_t index, int16_t x, int16_t y) {
  return EffectSpawnRecord{flags, routine, index, 255, 0, 0, 0, x, int16_t(kScreenFoot - y)};
}

// The grid is six columns by two rows, and characters 8-11 are not in reading order: 10 and 11 end
// the upper row, 9 and 8 the lower. Together with kRow below, the twelve pairs fill twelve
// different cells, which must stay so or two characters share a place.
constexpr int16_t CellX(int c) {
  constexpr int8_t kCol[kCharacters] = {0, 1, 2, 3, 0, 1, 2, 3, 5, 4, 4, 5};
  return int16_t(damson_layout::SelectCellX(kCol[c]));
}
constexpr int16_t CellY(int c) {
  constexpr int8_t kRow[kCharacters] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0};
  return int16_t(damson_layout::SelectCellY(kRow[c]) + 24);
}

// Takes off the 24 that CellY adds, so the y here is plain SelectCellY of the row.
constexpr CellCentre Centre(int c) { return CellCentre{CellX(c), int16_t(CellY(c) - 24)}; }

// A work of the screens between fights at its place (x, y upward from the
// screen's foot), of character or side `variant`.
constexpr EffectSpawnRecord W(uint8_t flags, uint8_t routine, int8_t variant, MapPoint at, uint8_t index = 0) {
  // The y goes in as it is, already upward from the foot; passing a downward y here would mirror
  // the work on the screen.
  return EffectSpawnRecord{flags, routine, index, 255, variant, 0, 0, at.x, at.y};
}
// kMarkerRoutine is the same number as the header's kBeatenMarkRoutine, so the two have to change
// together.
constexpr uint8_t kMarkerRoutine = 30, kSidesRoutine = 31, kFaceRoutine = 44, kPlaneRoutine = 46;

// Lists of one record, made ahead for each character and side, so that the look-ups can return a
// lasting pointer instead of filling a buffer.
struct PerCharacter {
  // A beaten or joined character's ring, and a chosen one's (its index the
  // character).
  EffectSpawnRecord marks[kCharacters][1];
  EffectSpawnRecord confirms[kCharacters][1];
  // A side's marker (type 1) on a character.
  EffectSpawnRecord side_markers[2][kCharacters][1];
  constexpr PerCharacter() : marks(), confirms(), side_markers() {
    for (int c = 0; c < kCharacters; ++c) {
      // Being alone in its list, the record carries the end flag itself. The character goes in
      // twice, as variant and as index.
      marks[c][0] = W(kSpawnLast | kBeatenMarkKind, kMarkerRoutine, int8_t(c), kMarkerPlaces[c], uint8_t(c));
      // A chosen character's mark is an exact copy of the beaten one; the separate array lets the
      // two differ without touching callers.
      confirms[c][0] = marks[c][0];
      for (int side = 0; side < 2; ++side) {
        // The y runs upward, so side 0's marker stands 14 above the mark and side 1's 26 above it.
        // The step of 12 keeps them apart when both sides are on one character.
        const MapPoint at{kMarkerPlaces[c].x, int16_t(kMarkerPlaces[c].y + 14 + 12 * side)};
        // 0x81 is type 1 with the end bit. The index is left at 0 here, unlike in the marks.
        side_markers[side][c][0] = W(0x81, kMarkerRoutine, int8_t(c), at);
      }
    }
  }
};
constexpr PerCharacter kPerCharacter;

// The select's works: the map, the twelve face tiles and both sides'
// portraits (three parts each); then both cursors and the twelve markers.
constexpr std::array<EffectSpawnRecord, 18> SelectBase() {
  // Twelve faces and two times three portrait parts make the 18; the size must follow if a work is
  // added.
  std::array<EffectSpawnRecord, 18> l{};
  size_t n = 0;
  // The face's character travels in the flags byte as its type, while the variant stays 0.
  for (uint8_t c = 0; c < kCharacters; ++c) l[n++] = W(c, kFaceRoutine, 0, kCursorPlaces[c]);
  for (uint8_t side = 0; side < 2; ++side) {
    // The parts use variants 1-3 because variant 0 of the same routine is the cursor in
    // SelectFixed.
    for (int8_t v = 1; v <= 3; ++v) l[n++] = W(side, kSidesRoutine, v, MapPoint{int16_t(side == 0 ? 40 : 344), 16});
  }
  // Or'ed in so that the side in the low bits survives. Without it a reader of the list would run
  // past the array.
  l[n - 1].flags |= kSpawnLast;
  return l;
}
// The markers of characters 0-11; as two lists, those of 0-5 and 6-11 ended.
constexpr std::array<EffectSpawnRecord, kCharacters> Markers(bool halves = false) {
  std::array<EffectSpawnRecord, kCharacters> l{};
  for (int c = 0; c < kCharacters; ++c) l[size_t(c)] = W(0x00, kMarkerRoutine, int8_t(c), kMarkerPlaces[c]);
  // Ends the first half at character 5, so the one array can serve as two lists, the second
  // starting at character 6.
  if (halves) l[kCharacters / 2 - 1].flags |= kSpawnLast;
  l[kCharacters - 1].flags |= kSpawnLast;
  return l;
}
constexpr std::array<EffectSpawnRecord, 2 + kCharacters> SelectFixed() {
  std::array<EffectSpawnRecord, 2 + kCharacters> l{};
  l[0] = W(0x00, kSidesRoutine, 0, MapPoint{144, 96});
  l[1] = W(0x01, kSidesRoutine, 0, MapPoint{144, 64});
  // The unhalved form is needed here: an end flag on character 5 would close this list at record 7
  // and leave characters 6-11 without markers.
  const std::array<EffectSpawnRecord, kCharacters> m = Markers();
  for (size_t i = 0; i < m.size(); ++i) l[2 + i] = m[i];
  return l;
}
constexpr std::array<EffectSpawnRecord, 18> kSelectBase = SelectBase();
constexpr std::array<EffectSpawnRecord, 2 + kCharacters> kSelectFixed = SelectFixed();
constexpr std::array<EffectSpawnRecord, kCharacters> kMapMarkers = Markers(true);

}  // namespace

// The result is a value and cannot be null, so a number out of range gets character 0's cell.
CellCentre chr_cell_centre(int32_t c) { return Centre(c >= 0 && c < kCharacters ? int(c) : 0); }

const EffectSpawnRecord* chr_mark_list(int32_t c) { return c >= 0 && c < kCharacters ? kPerCharacter.marks[c] : nullptr; }
const EffectSpawnRecord* chr_confirm_list(int32_t c) {
  return c >= 0 && c < kCharacters ? kPerCharacter.confirms[c] : nullptr;
}
// The side is masked, not tested, so 2 reads as side 0; a character out of range still gives null.
const EffectSpawnRecord* side_marker_list(int32_t side, int32_t c) {
  return c >= 0 && c < kCharacters ? kPerCharacter.side_markers[side & 1][c] : nullptr;
}

const EffectSpawnRecord* const kSelectBaseList = kSelectBase.data();
const EffectSpawnRecord* const kSelectFixedList = kSelectFixed.data();
// The stage announcement and the next opponent: the world map's plane
// (its two bytes set by the spawner).
const EffectSpawnRecord kAnnounceList[] = {W(0x80, kPlaneRoutine, 0, MapPoint{0, 0})};
const EffectSpawnRecord* const kMapBaseList = kMapMarkers.data();
// Points into the same array as kMapBaseList, at record 6. It relies on Markers(true) having ended
// the first half just before it.
const EffectSpawnRecord* const kMapFixedList = kMapMarkers.data() + kCharacters / 2;
const EffectSpawnRecord kNextOpponentList[] = {W(0x80, kPlaneRoutine, 0, MapPoint{0, 0})};
// The round call's two halves.
const EffectSpawnRecord kRoundStartList[] = {R(0x00, 34, 0, 192, 112), R(0x81, 34, 0, 192, 112)};
namespace {
// The title's works: 24 strip pieces of routine 48 (types 0-7, three each)
// and the logo's build-up of routine 47, on background layer 2's camera.
constexpr std::array<SpawnRecord, 36> TitleWorks() {
  // 24 strip pieces and 12 logo pieces fill the 36 exactly.
  std::array<SpawnRecord, 36> l{};
  size_t n = 0;
  for (uint8_t t = 0; t < 8; ++t) {
    // SpawnRecord's order differs from EffectSpawnRecord's: kind, type, routine, index. The three
    // x values lie 128 apart.
    for (int16_t x : {64, 192, 320}) l[n++] = SpawnRecord{kSpawnEffect, t, 48, 0, 2, 0, 0, x, 16};
  }
  // Types 4 and 5 come in four pieces told apart by index and share one place per type; the other
  // types have a single piece.
  constexpr struct { uint8_t type, index; int16_t x, y; } kBuild[12] = {
      {0, 0, 272, 12}, {1, 0, 120, 12}, {2, 0, 40, 64}, {3, 0, 40, 64}, {4, 0, 40, 64}, {4, 1, 40, 64},
      {4, 2, 40, 64},  {4, 3, 40, 64},  {5, 0, 272, 12}, {5, 1, 272, 12}, {5, 2, 272, 12}, {5, 3, 272, 12}};
  for (const auto& b : kBuild) l[n++] = SpawnRecord{kSpawnEffect, b.type, 47, b.index, 2, 0, 0, b.x, b.y};
  // This record type is ended through kSpawnEnd in its kind, not through kSpawnLast in the flags.
  l[n - 1].kind |= kSpawnEnd;
  return l;
}
constexpr std::array<SpawnRecord, 36> kTitleWorks = TitleWorks();
}  // namespace
const SpawnRecord* const kTitleWorksList = kTitleWorks.data();
// The portraits' stills and the plates in the effects' shapes' palette (49).
const EffectSpawnRecord kPortraitList[2][2] = {{R(0x00, 159, 49, 80, 96), R(0x81, 159, 49, 304, 96)},
                                               {R(0x00, 159, 49, 304, 96), R(0x81, 159, 49, 80, 96)}};
// The layout swaps the places of types 0 and 1, not the types themselves. The third plate, type 2,
// stays at 192, 40 in both layouts and ends the list.
const EffectSpawnRecord kPlateLists[2][3] = {
    {R(0x00, 160, 49, 80, 150), R(0x01, 160, 49, 304, 150), R(0x82, 160, 49, 192, 40)},
    {R(0x00, 160, 49, 304, 150), R(0x01, 160, 49, 80, 150), R(0x82, 160, 49, 192, 40)}};
// The win-quote screen's works by layout (0: side 0's on the left; 1 the
// lists exchanged) and side: the portrait (row 158; side 1's the loser's)
// and three quote-frame pieces (row 74, variants 0-2; kind 0x10 the
// loser's), each on a palette of its side's portrait area (2-4, 6-8).
namespace {
constexpr std::array<EffectSpawnRecord, 4> WinQuoteList(int side, int16_t x) {
  // Side 0 gets palettes 2-4 and side 1 gets 6-8. The portrait and the first frame piece share the
  // first of the three.
  const uint8_t loser = side == 0 ? 0 : 0x10, palette = side == 0 ? 2 : 6;
  return {EffectSpawnRecord{uint8_t(side), 158, palette, 255, int8_t(side), 0, 0, x, int16_t(kScreenFoot - 96)},
          EffectSpawnRecord{loser, 74, palette, 255, 0, 0, 0, x, int16_t(kScreenFoot - 96)},
          EffectSpawnRecord{loser, 74, uint8_t(palette + 1), 255, 1, 0, 0, x, int16_t(kScreenFoot - 96)},
          EffectSpawnRecord{uint8_t(loser | 0x80), 74, uint8_t(palette + 2), 255, 2, 0, 0, x, int16_t(kScreenFoot - 96)}};
}
// Layout 1 exchanges just the x values: side 0 keeps its palettes and flags and moves from 80 to
// 304.
constexpr std::array<EffectSpawnRecord, 4> kWinQuote[2][2] = {{WinQuoteList(0, 80), WinQuoteList(1, 304)},
                                                              {WinQuoteList(0, 304), WinQuoteList(1, 80)}};
}  // namespace
const EffectSpawnRecord* winquote_list(int32_t layout, int32_t side) { return kWinQuote[layout & 1][side & 1].data(); }
// The side shows in the type, 0 or 1; the place is the same for both.
const EffectSpawnRecord kContinueLists[2][1] = {{R(0x80, 27, 0, 272, 96)}, {R(0x81, 27, 0, 272, 96)}};
// The still behind the loser's picture, then its three layers (variants
// 0-2) in the loser's palettes 6-8.
constexpr EffectSpawnRecord Layer(uint8_t palette, int8_t variant) {
  // R leaves the variant at 0, so it is set on a copy afterwards.
  EffectSpawnRecord r = R(0x80, 29, palette, 112, 96);
  r.variant = variant;
  return r;
}
// Each of the four records carries the end flag, so each is a list of one: spawning from the first
// reaches the still alone, and a layer is reached by its own address.
const EffectSpawnRecord kContinueFaceList[4] = {R(0x80, 159, 49, 112, 96), Layer(6, 0), Layer(7, 1), Layer(8, 2)};

// ---- The demonstrations' recorded input ----------------------------------------------------

namespace {

// A reader must compare with -1 exactly. The pad word 0x8000 is negative too once stored in 16
// bits, so a test for below zero would stop the stream at that word.
constexpr int16_t kEndMark = -1;

// Room for 48 pairs. The longest stream that Demo can make has 40: 1 for the delay, 10 for five
// cursor steps, 2 for the row, 2 for the confirm, 24 for the walk and the end mark. Going over the
// array stops the compilation of kDemoTable.
struct DemoPairs {
  int16_t words[96]{};
  uint32_t n = 0;
  constexpr void Pair(int word, int frames) {
    words[n++] = int16_t(word);
    words[n++] = int16_t(frames);
  }
};

// Side s of demo d: past the select's start delay, a few cursor steps
// and a punch to confirm, then walks back and forth through the round.
constexpr DemoPairs Demo(int d, int s) {
  // Demo 0, side 0 as an example: a wait of 36 frames, no cursor step, one frame of 0x0020, 300
  // idle frames, then 628 frames of walking. That is 28 pairs with the end mark, and 965 frames.
  DemoPairs p;
  p.Pair(0, 36 + 5 * s);
  // In demo 4, side 0 makes four steps and side 1 makes (4 + 2) % 6 = 0. The sides step with
  // opposite direction words.
  const int across = s == 0 ? d % 6 : (d + 2) % 6;
  for (int i = 0; i < across; ++i) {
    p.Pair(s == 0 ? 0x2000 : 0x8000, 1);
    // The released frames part the presses; without them, repeated equal words would be one long
    // hold.
    p.Pair(0, 7);
  }
  // Just one side of each demo changes row, as d + s is odd for one of the two sides: side 1 in
  // even demos, side 0 in odd ones.
  if ((d + s) % 2 == 1) {
    p.Pair(s == 0 ? 0x4000 : 0x1000, 1);
    p.Pair(0, 7);
  }
  p.Pair(d % 3 == 0 ? 0x0020 : 0x0080, 1);
  p.Pair(0, 300);
  const int toward = s == 0 ? 0x2000 : 0x8000, away = s == 0 ? 0x8000 : 0x2000;
  for (int i = 0; i < 6; ++i) {
    // The lengths vary with demo and round of the loop, so the demos do not move alike: demo 2 at
    // i = 3 holds for 30 + 7 * (5 % 4) = 37 frames.
    p.Pair(toward, 30 + 7 * ((d + i) % 4));
    p.Pair(0, 20 + 5 * i);
    p.Pair(away, 24 + 3 * d);
    // Direction and button share one word, so the button goes down while the side still walks
    // toward the other.
    p.Pair(toward | 0x0080, 10);
  }
  // The end mark takes a whole pair with a dummy length, which keeps the word count even for the n
  // / 2 below.
  p.Pair(kEndMark, 0);
  return p;
}

struct DemoTable {
  DemoPairs demos[kDemos][2];
  constexpr DemoTable() : demos() {
    for (int d = 0; d < kDemos; ++d) {
      for (int s = 0; s < 2; ++s) demos[d][s] = Demo(d, s);
    }
  }
};
constexpr DemoTable kDemoTable;

}  // namespace

// The streams point into kDemoTable and copy nothing. Raising kDemos needs a further DAMSON_DEMO
// entry here, or the added rows hold a null pointer and a count of 0.
const DemoStream kDemoStreams[kDemos][2] = {
#define DAMSON_DEMO(d) {{kDemoTable.demos[d][0].words, kDemoTable.demos[d][0].n / 2}, {kDemoTable.demos[d][1].words, kDemoTable.demos[d][1].n / 2}}
    DAMSON_DEMO(0), DAMSON_DEMO(1), DAMSON_DEMO(2), DAMSON_DEMO(3), DAMSON_DEMO(4),
    DAMSON_DEMO(5), DAMSON_DEMO(6), DAMSON_DEMO(7), DAMSON_DEMO(8),
#undef DAMSON_DEMO
};

// The second file loads 0x30000 bytes after the first, so t_sel.dat must not be larger than that.
// The face files start at 0x40000, which leaves 0x10000 for k_kanji.pat. The 0x80 in the second
// record's flags ends the list.
const FileListRecord* select_data_list() {
  static const FileListRecord kList[2] = {
      {"host0:damson\\char\\t_sel.dat", data_banks.bank[0], 0x02, {}},
      {"host0:damson\\char\\k_kanji.pat", data_banks.bank[0] + 0x30000, 0x82, {}},
  };
  return kList;
}

// These are indexes into kMessageTable, so moving a quote there means changing its row here. With
// eight equal numbers in a row, whichever column is picked gives the same quote.
const uint8_t kWinQuotes[kCharacters][8] = {
    {16, 16, 16, 16, 16, 16, 16, 16}, {17, 17, 17, 17, 17, 17, 17, 17}, {18, 18, 18, 18, 18, 18, 18, 18},
    {19, 19, 19, 19, 19, 19, 19, 19}, {20, 20, 20, 20, 20, 20, 20, 20}, {21, 21, 21, 21, 21, 21, 21, 21},
    {22, 22, 22, 22, 22, 22, 22, 22}, {23, 23, 23, 23, 23, 23, 23, 23}, {24, 24, 24, 24, 24, 24, 24, 24},
    {25, 25, 25, 25, 25, 25, 25, 25}, {26, 26, 26, 26, 26, 26, 26, 26}, {27, 27, 27, 27, 27, 27, 27, 27},
};

const FileListRecord* face_file_list(int32_t kind, int32_t c) {
  struct Lists {
    FileListRecord records[2][kCharacters][2];
  };
  // The paths are printed, so the 48 records are filled by code, once, at the first call, and the
  // returned pointers stay valid.
  static const Lists kLists = [] {
    Lists l{};
    for (int k = 0; k < 2; ++k) {
      for (int ch = 0; ch < kCharacters; ++ch) {
        // The place depends on the kind and not on the character: loading another face of the same
        // kind overwrites the one before. Kind 0 takes 0x40000 and 0x44000, kind 1 takes 0x48000
        // and 0x4C000, so a winner and a loser fit side by side.
        uint8_t* destination = data_banks.bank[0] + 0x40000 + 0x8000 * k;
        for (int f = 0; f < 2; ++f) {
          FileListRecord& r = l.records[k][ch][f];
          // The character is one hexadecimal digit: kind 1 of character 10 gives t_cf1a.pat and
          // t_cf1a.rom.
          std::snprintf(r.path, sizeof r.path, "host0:damson\\char\\t_cf%d%x.%s", k, ch, f == 0 ? "pat" : "rom");
          r.destination = destination + 0x4000 * f;
          r.flags = f == 0 ? 0x02 : 0x82;
        }
      }
    }
    return l;
  }();
  // This test must come before the index below, since neither number is masked here.
  if (kind < 0 || kind > 1 || c < 0 || c >= kCharacters) return nullptr;
  return kLists.records[kind][c];
}

namespace {
// Each character's picture colours, three palettes: the figure (1 outline,
// 2-3 clothes, 4-5 skin, 6 belt, 7 white), the head (1 outline, 2-3 skin,
// 4-5 hair, 6 eye white, 7 pupil, 8 headband, 9 mouth) and the badge (1
// outline, 2 its colour, 3 the number's white, 4 the rim's gold); the second
// colour choice wears its clothes a shade darker.
constexpr uint16_t Shade(uint16_t c, int num, int den) {
  // Works on each five-bit channel alone and rounds down. 0x719C is 28, 12, 28; at 2/3 it becomes
  // 18, 8, 18, which is 0x4912.
  const int r = (c & 31) * num / den, g = (c >> 5 & 31) * num / den, b = (c >> 10 & 31) * num / den;
  // A factor above 1 can pass 31, and without the clamp the excess would spill into the next
  // channel.
  return uint16_t((r > 31 ? 31 : r) | (g > 31 ? 31 : g) << 5 | (b > 31 ? 31 : b) << 10);
}
// Nothing is masked here, so the three parts must be 0-31.
constexpr uint16_t Rgb5(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }
// The 48 colours are three palettes of 16, at 0, 16 and 32. The places that the three parts do not
// fill stay 0 from the constructor's zeroing.
struct FacePalettes {
  uint16_t colours[kCharacters][2][48];
  constexpr FacePalettes() : colours() {
    constexpr uint16_t kBase[kCharacters] = {0x10DC, 0x719C, 0x1666, 0x1B1C, 0x6116, 0x6308,
                                             0x0A1E, 0x218F, 0x739C, 0x518C, 0x33B4, 0x51DE};
    constexpr uint16_t kHair[kCharacters] = {Rgb5(8, 5, 2),   Rgb5(28, 24, 8), Rgb5(3, 3, 4),    Rgb5(20, 6, 3),
                                             Rgb5(24, 10, 20), Rgb5(6, 4, 2),  Rgb5(26, 26, 26), Rgb5(10, 14, 28),
                                             Rgb5(24, 24, 25), Rgb5(28, 8, 4), Rgb5(4, 4, 10),   Rgb5(12, 20, 6)};
    constexpr uint16_t kSkin[3] = {Rgb5(30, 24, 18), Rgb5(26, 19, 13), Rgb5(18, 12, 8)};
    for (int c = 0; c < kCharacters; ++c) {
      for (int k = 0; k < 2; ++k) {
        uint16_t* p = colours[c][k];
        // Skin goes by character number modulo 3, so characters 0, 3, 6 and 9 share one tone. The
        // colour choice changes the clothes alone, and with them the colours derived below.
        const uint16_t clothes = k == 0 ? kBase[c] : Shade(kBase[c], 2, 3), skin = kSkin[c % 3];
        const uint16_t outline = Rgb5(2, 2, 3), white = Rgb5(31, 31, 31);
        // The second clothes colour is shaded from the chosen one, so choice 1 is darkened twice
        // there. The belt is the hair at 3/2: 8, 5, 2 gives 12, 7, 3, while character 6's 26 would
        // be 39 and is held at 31.
        const uint16_t figure[8] = {0, outline, clothes, Shade(clothes, 2, 3), skin, Shade(skin, 3, 4),
                                    Shade(kHair[c], 3, 2), white};
        const uint16_t head[10] = {0,     outline, skin, Shade(skin, 3, 4), kHair[c], Shade(kHair[c], 2, 3),
                                   white, Rgb5(3, 3, 6), Shade(clothes, 5, 4), Rgb5(20, 6, 6)};
        const uint16_t badge[5] = {0, outline, clothes, white, Rgb5(31, 25, 0)};
        for (int i = 0; i < 8; ++i) p[i] = figure[i];
        for (int i = 0; i < 10; ++i) p[16 + i] = head[i];
        for (int i = 0; i < 5; ++i) p[32 + i] = badge[i];
      }
    }
  }
};
constexpr FacePalettes kFaces;
}  // namespace

// The choice is masked, so 2 picks the first colours again. The pointer covers 48 colours in the
// static table.
const uint16_t* face_palette(int32_t c, int32_t choice) {
  return c >= 0 && c < kCharacters ? kFaces.colours[c][choice & 1] : nullptr;
}
