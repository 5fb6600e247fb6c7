// The program's own data for the one-player game and the attract: the
// characters' names, the coded texts (quotes, banners, headings), the
// spawn lists of the screens' works and the demonstrations' recorded input.
// Every table is read by index through the look-ups here, which answer
// null (nothing to show) for an index outside it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/general_works.h"

struct FileListRecord;

inline constexpr int kCharacters = 12;

// A coded text record of runs (first slot, runs, 0): text_sprites_put's.
struct RunText {
  uint8_t bytes[240];
};
// Builds a record of runs: slot, then {header, letters as codes, 255} per
// line, then 0. Line's runs skip the blanks (kind 1); Cells' keep an entry
// for every character, a blank one too (kind 0), on the font page (768, 256).
inline constexpr uint8_t kFontRun = 0x5C, kFontCells = 0x1C;
struct RunBuilder {
  RunText t{};
  int n = 0;
  constexpr explicit RunBuilder(uint8_t slot) { t.bytes[n++] = slot; }
  constexpr RunBuilder& Run(uint8_t kind, int x, int row, uint8_t attribute, const char* s) {
    const uint8_t h[6] = {kind, 12, uint8_t(x >> 8), uint8_t(x), uint8_t(256 - row), attribute};
    for (uint8_t b : h) t.bytes[n++] = b;
    for (; *s != 0; ++s) t.bytes[n++] = uint8_t(*s + 64);
    t.bytes[n++] = 255;
    t.bytes[n] = 0;
    return *this;
  }
  constexpr RunBuilder& Line(int x, int row, uint8_t attribute, const char* s) {
    return Run(kFontRun, x, row, attribute, s);
  }
  constexpr RunBuilder& Cells(int x, int row, uint8_t attribute, const char* s) {
    return Run(kFontCells, x, row, attribute, s);
  }
  constexpr RunText Done() const { return t; }
};

// A typewriter record (first entry, lines, 0xd2): text_type_out's.
struct TypeText {
  uint8_t bytes[120];
};
// Builds a typewriter record: entry, then {x, y, attribute, letters} per
// line ('/' before the second on), then the end.
inline constexpr uint8_t kTypeEnd = 0xD2;
struct TypeBuilder {
  TypeText t{};
  int n = 0;
  constexpr explicit TypeBuilder(uint8_t entry) { t.bytes[n++] = entry; }
  constexpr TypeBuilder& Line(int x, int row, uint8_t attribute, const char* s) {
    if (n > 1) t.bytes[n++] = '/';
    t.bytes[n++] = uint8_t(x);
    t.bytes[n++] = uint8_t(256 - row);
    t.bytes[n++] = attribute;
    for (; *s != 0; ++s) t.bytes[n++] = uint8_t(*s);
    t.bytes[n] = kTypeEnd;
    return *this;
  }
  constexpr TypeText Done() const { return t; }
};

// The name of character c as codes, zero-ended; null outside 0-11.
const uint8_t* chr_name_codes(int32_t c);
// Its name as plain letters (for logs and tests).
const char* chr_name(int32_t c);

// Message n of the quote table (win quotes 16 + winner, continue quotes);
// null when n names no message.
const uint8_t* game_message(int32_t n);
inline constexpr int kMessages = 64;
// Per loser character, 16 continue quote numbers; negative: empty.
extern const int8_t kContinueQuotes[kCharacters][16];

extern const RunText kSelectTitleText;      // the grid of names
extern const RunText kSelectHeaders[2];     // "1P" and "2P" over the sides' names
extern const RunText kListHeaders[2];       // the link list's two headers
extern const RunText kPressStartText;
extern const RunText kChallengerTexts[2];   // the banner's two records
extern const RunText kRankingHeading;
extern const RunText kEndText;

// Spawn lists, each ended by its flagged record.
const EffectSpawnRecord* chr_mark_list(int32_t c);     // the select's and the map's mark of c
const EffectSpawnRecord* chr_confirm_list(int32_t c);
// A side's marker on character c (the select's and the map's).
const EffectSpawnRecord* side_marker_list(int32_t side, int32_t c);
extern const EffectSpawnRecord* const kSelectBaseList;   // the map, the face tiles, the portraits
extern const EffectSpawnRecord* const kSelectFixedList;  // the cursors, the markers
extern const EffectSpawnRecord kAnnounceList[];
extern const EffectSpawnRecord* const kMapBaseList;      // the markers of characters 0-5
extern const EffectSpawnRecord* const kMapFixedList;     // and of 6-11
extern const EffectSpawnRecord kNextOpponentList[];
extern const EffectSpawnRecord kRoundStartList[];
extern const SpawnRecord* const kTitleWorksList;
extern const EffectSpawnRecord kPortraitList[2][2];     // by layout: the two portraits
extern const EffectSpawnRecord kPlateLists[2][3];       // by layout: the two plates
extern const EffectSpawnRecord kContinueLists[2][1];    // by side
// The win-quote screen's works of a side (0, 1) by layout (1: exchanged).
const EffectSpawnRecord* winquote_list(int32_t layout, int32_t side);
extern const EffectSpawnRecord kContinueFaceList[4];

// The centre of character c's cell of the select grid, which is its face's
// and its mark's, and its town's on the map (0-11; else character 0's).
struct CellCentre {
  int16_t x, y;
};
CellCentre chr_cell_centre(int32_t c);
// The select's and the map's beaten and chosen marks: a marker of type 2
// (its index the character).
inline constexpr uint8_t kBeatenMarkRoutine = 30, kBeatenMarkKind = 2;

// The demonstrations' recorded input: per demo and side a stream of
// {pad word, frames until the next pair}, ended by -1.
struct DemoStream {
  const int16_t* pairs;
  uint32_t count;  // pairs in the table (the end mark's pair included)
};
inline constexpr int kDemos = 9;
extern const DemoStream kDemoStreams[kDemos][2];

// The select data list: t_sel.dat (the colours, the backdrop, the map and
// the faces) and k_kanji.pat (the cursor frames), damson_layout's.
const FileListRecord* select_data_list();
// Where the select data's pictures go in video memory (x and w in 16-bit
// words): the map, the two sides' cursor frames and the faces (face c
// inside one page: five a row); the backdrop is background layer 2's.
struct PicturePlace {
  int16_t x, y, w, h;
};
inline constexpr PicturePlace kSelectMapPlace = {576, 0, 96, 224};
inline constexpr PicturePlace kSelectFramePlaces[2] = {{480, 0, 14, 56}, {494, 0, 14, 56}};
constexpr PicturePlace face_place(int32_t c) {
  return PicturePlace{int16_t(512 + 12 * (c % 5)), int16_t(48 * (c / 5)), 12, 48};
}
// The select data's palettes in the working palette: the backdrop's two
// banks from bank 4, where layer 2's tiles take theirs (the backdrop
// palette 0, the cursor frames 1 and 2), the map's two from bank 2, the
// faces' from bank 0 (face c palette c).
inline constexpr int kSelectBackdropBank = 4, kSelectMapBank = 2, kSelectFaceBank = 0;
// The win quotes by winner: eight message numbers each, all 16 + winner.
extern const uint8_t kWinQuotes[kCharacters][8];
// The face files of a character: kind 0 the winner's face, 1 the loser's
// beaten face (null outside 0-11).
const FileListRecord* face_file_list(int32_t kind, int32_t c);
// The face palette of a character and colour choice: 48 colours (null
// outside 0-11).
const uint16_t* face_palette(int32_t c, int32_t choice);
