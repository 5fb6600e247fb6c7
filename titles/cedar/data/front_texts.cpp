// The front end's data of ours (front_data.h): texts in our own words,
// recorded input, the logo's cells and colours, the cycle sets, the
// story's and the messenger's colours and cell lists, the next loop's
// palettes and sound bank.
#include <algorithm>
#include <array>
#include <string_view>

#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/title_art.h"

namespace art = cedar_title_art;

namespace {

// ---- Text scripts ----------------------------------------------------------------------------

struct Line {
  uint8_t column, row, attribute;
  std::string_view text;
};

template <size_t N>
constexpr size_t ScriptBytes(const Line (&lines)[N]) {
  size_t n = 0;
  for (const Line& l : lines) n += 3 + l.text.size() + 1;
  return n;
}

template <size_t Bytes, size_t N>
constexpr std::array<uint8_t, Bytes> Script(const Line (&lines)[N]) {
  std::array<uint8_t, Bytes> s{};
  size_t at = 0;
  for (size_t i = 0; i < N; ++i) {
    s[at++] = lines[i].column;
    s[at++] = lines[i].row;
    s[at++] = lines[i].attribute;
    for (char c : lines[i].text) s[at++] = uint8_t(c);
    s[at++] = i + 1 < N ? '/' : 0;
  }
  return s;
}

#define CEDAR_SCRIPT(name, ...)                      \
  constexpr Line name##_lines[] = {__VA_ARGS__};     \
  constexpr auto name = Script<ScriptBytes(name##_lines)>(name##_lines)

// The captions of the cast screens, row 27 in the caption colour (screen
// 11's with a second line).
CEDAR_SCRIPT(kCaption0, {14, 27, 4, "THE WANDERER"});
CEDAR_SCRIPT(kCaption1, {11, 27, 4, "SLIME OF THE MEADOW"});
CEDAR_SCRIPT(kCaption2, {15, 27, 4, "THE RED BIRD"});
CEDAR_SCRIPT(kCaption3, {11, 27, 4, "BEETLE OF THE ROOTS"});
CEDAR_SCRIPT(kCaption4, {15, 27, 4, "THE FLOATER"});
CEDAR_SCRIPT(kCaption5, {13, 27, 4, "THE STONE KEEPER"});
CEDAR_SCRIPT(kCaption6, {14, 27, 4, "THE LANTERN"});
CEDAR_SCRIPT(kCaption7, {14, 27, 4, "THE GEM FINDER"});
CEDAR_SCRIPT(kCaption8, {15, 27, 4, "THE OLD BELL"});
CEDAR_SCRIPT(kCaption9, {13, 27, 4, "THE GATE OF SNOW"});
CEDAR_SCRIPT(kCaption10, {13, 27, 4, "THE FLAG BEARER"});
CEDAR_SCRIPT(kCaption11, {14, 27, 4, "THE GREAT CEDAR"}, {13, 28, 2, "KEEPER OF THE HILLS"});
CEDAR_SCRIPT(kCaption12, {18, 27, 4, "AND YOU"});

// The hidden pages: two staff pages and a closing line.
CEDAR_SCRIPT(kHidden0, {18, 6, 4, "STAFF"}, {8, 10, 2, "GAME DESIGN     PLACEHOLDER"},
             {8, 12, 2, "PROGRAM         PLACEHOLDER"}, {8, 14, 2, "GRAPHICS        PLACEHOLDER"});
CEDAR_SCRIPT(kHidden1, {8, 10, 2, "SOUND           PLACEHOLDER"}, {8, 14, 2, "EVERY PICTURE AND SOUND"},
             {8, 16, 2, "OF THIS BUILD IS OURS"});
CEDAR_SCRIPT(kHidden2, {10, 14, 4, "SEE YOU AGAIN ON THE ROAD"});

// The story scripts: the messenger's two (1, 3), the ending's title (4)
// and its three pages (10-12); the others, which nothing prints, a label
// line and six lines of the font's second range.
CEDAR_SCRIPT(kScript0, {4, 2, 2, "CEDAR"});
CEDAR_SCRIPT(kScript1, {6, 8, 2, "A MESSENGER BIRD LANDS BESIDE YOU."}, {6, 10, 2, "IT CARRIES WORD FROM THE VALLEY:"},
             {6, 12, 2, "THE OLD CEDAR STILL STANDS,"}, {6, 14, 2, "BUT THE ROAD AHEAD IS LONG."},
             {6, 16, 2, "REST NOW, AND WALK ON AT DAWN."});
CEDAR_SCRIPT(kScript2, {4, 4, 2, "\x80\x81\x82\x83"});
CEDAR_SCRIPT(kScript3, {6, 8, 2, "THE BIRD CIRCLES ONCE MORE."}, {6, 10, 2, "KEEP TO THE PATH, IT SAYS,"},
             {6, 12, 2, "AND MIND THE CREATURES OF THE WOOD."}, {6, 14, 2, "THE LANTERNS WILL GUIDE YOU."},
             {6, 16, 2, "THEN IT IS GONE INTO THE CLOUDS."});
CEDAR_SCRIPT(kScript4, {18, 10, 2, "CONGRATURATION"});
CEDAR_SCRIPT(kScript5, {4, 4, 2, "\x84\x85\x86\x87"});
CEDAR_SCRIPT(kScript6, {4, 4, 2, "\x88\x89\x8a\x8b"});
CEDAR_SCRIPT(kScript7, {4, 4, 2, "\x8c\x8d\x8e\x8f"});
CEDAR_SCRIPT(kScript8, {4, 4, 2, "\x90\x91\x92\x93"});
CEDAR_SCRIPT(kScript9, {4, 4, 2, "\x94\x95\x96\x97"});
CEDAR_SCRIPT(kScript10, {6, 8, 2, "AT LAST THE WANDERER REACHES"}, {6, 10, 2, "THE FOOT OF THE GREAT CEDAR."},
             {6, 12, 2, "ITS BRANCHES HOLD THE STARS,"}, {6, 14, 2, "ITS ROOTS HOLD THE HILLS."},
             {6, 16, 2, "THE LONG WALK IS OVER."});
CEDAR_SCRIPT(kScript11, {6, 8, 2, "THE LANTERNS OF THE VALLEY"}, {6, 10, 2, "ARE LIT ONE BY ONE."},
             {6, 12, 2, "THE CREATURES OF THE WOOD"}, {6, 14, 2, "GO QUIETLY HOME,"},
             {6, 16, 2, "AND MORNING COMES TO THE HILLS."});
CEDAR_SCRIPT(kScript12, {6, 8, 2, "BUT THE ROAD GOES ON,"}, {6, 10, 2, "AS ROADS DO."},
             {6, 12, 2, "ANOTHER JOURNEY WAITS"}, {6, 14, 2, "BEYOND THE FAR RIDGE."},
             {6, 18, 2, "THANK YOU FOR WALKING WITH US."});

#undef CEDAR_SCRIPT

// ---- Recorded input -------------------------------------------------------------------------

constexpr uint8_t kRight = 0x01, kLeft = 0x02, kJump = 0x20;

// `frames` of walking right, a jump every `every` frames.
template <size_t N>
constexpr std::array<uint8_t, N> Walk(int frames, int every, int start_still) {
  std::array<uint8_t, N> r{};
  size_t at = 0;
  auto put = [&](int f, uint8_t in) {
    for (; f > 0; f -= 255) {
      r[at++] = uint8_t(std::min(f, 255));
      r[at++] = in;
    }
  };
  put(start_still, 0);
  for (int f = 0; f < frames; f += every) {
    put(every - 10, kRight);
    put(10, kRight | kJump);
  }
  return r;
}

constexpr auto kDemo0 = Walk<128>(1200, 90, 30);
constexpr auto kDemo1 = Walk<128>(1200, 70, 10);
constexpr auto kDemo2 = Walk<128>(1200, 120, 60);
constexpr auto kDemo3 = Walk<128>(1200, 50, 20);

// The cast screens': a short stand, then a walk with jumps; screen 4's
// walks back for a while. The walks on the step files of stages 0, 1 and 3
// keep the view on their first page, whose text-layer form shows the
// letterbox and caption at the screen's end (the other pages take the
// sprite form).
constexpr uint8_t kScreen4[] = {40, 0, 120, kRight, 10, kRight | kJump, 100, kLeft, 10, kLeft | kJump, 80, kRight, 0, 0};
constexpr uint8_t kScreen11[] = {255, 0, 0, 0};
constexpr auto kScreen0 = Walk<40>(120, 60, 20);
constexpr auto kScreen1 = Walk<40>(80, 80, 10);
constexpr auto kScreen2 = Walk<40>(126, 40, 0);
constexpr auto kScreen3 = Walk<40>(100, 100, 30);
constexpr auto kScreen5 = Walk<40>(100, 50, 10);
constexpr auto kScreen6 = Walk<40>(90, 90, 40);
constexpr auto kScreen7 = Walk<40>(133, 60, 0);
constexpr auto kScreen8 = Walk<40>(450, 110, 20);
constexpr auto kScreen9 = Walk<64>(690, 70, 60);
constexpr auto kScreen10 = Walk<40>(162, 50, 10);
constexpr auto kScreen12 = Walk<40>(140, 70, 30);

// ---- Colours ------------------------------------------------------------------------------------

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r & 15) << 8 | (g & 15) << 4 | (b & 15)); }
constexpr uint16_t Mix(uint16_t a, uint16_t b, int t, int n) {
  uint16_t out = 0;
  for (int shift = 0; shift < 12; shift += 4) {
    const int ca = (a >> shift) & 15, cb = (b >> shift) & 15;
    out = uint16_t(out | ((ca * (n - t) + cb * t + n / 2) / n) << shift);
  }
  return out;
}
constexpr uint16_t kFull = 0xf000;

// A logo table: set 0 a white flash with the blue outline, sets 1-9 the
// face settling from white to its shades, sets 10-25 a light running down
// the face. Colours: 1-7 the face from top to bottom, 8-12 the outline and
// shadow, 13 and 14 the highlight.
constexpr CedarCycleSets CycleSets(uint16_t top, uint16_t bottom) {
  CedarCycleSets t{};
  constexpr uint16_t kOutline[5] = {0x07B, 0x059, 0x008, 0x007, 0x005};
  for (int n = 0; n < kCedarCycleSets; ++n) {
    t.offsets[n] = int16_t(2 * kCedarCycleSets + 32 * n);
    uint16_t* set = t.sets[n];
    for (int i = 1; i <= 7; ++i) {
      const uint16_t face = Mix(top, bottom, i - 1, 6);
      uint16_t c = face;
      if (n == 0) c = 0xfff;
      else if (n < 10) c = Mix(0xfff, face, n, 9);
      else if (const int band = (n - 10) % 8 + 1; i == band) c = 0xfff;
      else if (i == band - 1 || i == band + 1) c = Mix(face, 0xfff, 1, 2);
      set[i] = uint16_t(kFull | c);
    }
    set[0] = uint16_t(kFull | 0xfff);
    for (int i = 0; i < 5; ++i) set[8 + i] = uint16_t(kFull | kOutline[i]);
    set[13] = set[14] = uint16_t(kFull | 0xfff);
    set[15] = 0;
  }
  return t;
}

}  // namespace

// ---- The tables -----------------------------------------------------------------------------------

const uint8_t* const cedar_sequence_captions[kCedarSequenceScreens] = {
    kCaption0.data(), kCaption1.data(), kCaption2.data(), kCaption3.data(),   kCaption4.data(),
    kCaption5.data(), kCaption6.data(), kCaption7.data(), kCaption8.data(),   kCaption9.data(),
    kCaption10.data(), kCaption11.data(), kCaption12.data(),
};
const uint8_t* const cedar_hidden_texts[3] = {kHidden0.data(), kHidden1.data(), kHidden2.data()};

const uint8_t* const cedar_text_scripts[kCedarTextScripts] = {
    kScript0.data(), kScript1.data(), kScript2.data(), kScript3.data(),  kScript4.data(),  kScript5.data(), kScript6.data(),
    kScript7.data(), kScript8.data(), kScript9.data(), kScript10.data(), kScript11.data(), kScript12.data(),
};

const char* const cedar_notice_lines[3] = {"CEDAR  (C) 2024 PLACEHOLDER", "PORT   (C) 2024 PLACEHOLDER",
                                           "EVERY PICTURE AND SOUND IS OURS"};

const uint8_t* const cedar_demo_input_table[4] = {kDemo0.data(), kDemo1.data(), kDemo2.data(), kDemo3.data()};
const uint8_t* const cedar_sequence_demo_table[kCedarSequenceScreens] = {
    kScreen0.data(), kScreen1.data(), kScreen2.data(), kScreen3.data(), kScreen4,  kScreen5.data(), kScreen6.data(),
    kScreen7.data(), kScreen8.data(), kScreen9.data(), kScreen10.data(), kScreen11, kScreen12.data(),
};

namespace {
constexpr CedarCycleSets kSetsA = CycleSets(Rgb(15, 14, 6), Rgb(12, 5, 0));
constexpr CedarCycleSets kSetsB = CycleSets(Rgb(14, 15, 15), Rgb(5, 8, 13));
constexpr CedarCycleSets kSetsC = CycleSets(Rgb(12, 15, 10), Rgb(2, 9, 4));
}  // namespace
const CedarCycleSets cedar_title_cycle_sets_a = kSetsA;
const CedarCycleSets cedar_title_cycle_sets_b = kSetsB;
const CedarCycleSets cedar_title_cycle_sets_c = kSetsC;

namespace {
constexpr std::array<uint32_t, 96> LogoCells() {
  std::array<uint32_t, 96> cells{};
  for (int r = 0; r < art::kLogoRows; ++r)
    for (int c = 0; c < art::kLogoColumns; ++c) {
      // Plane 3's cells run down a column of eight, then to the next column.
      const size_t k = size_t(c * art::kLogoRows + r);
      cells[k] = art::LogoCode(c, r) | uint32_t(art::LogoPalette(c, r)) << 16;
    }
  return cells;
}
constexpr std::array<uint16_t, 48> LogoColours() {
  std::array<uint16_t, 48> c{};
  const CedarCycleSets* tables[3] = {&kSetsA, &kSetsB, &kSetsC};
  for (size_t t = 0; t < 3; ++t)
    for (size_t i = 0; i < 16; ++i) c[16 * t + i] = tables[t]->sets[0][i];
  return c;
}
}  // namespace
const std::array<uint32_t, 96> cedar_title_logo_cells = LogoCells();
const std::array<uint16_t, 48> cedar_title_logo_colours = LogoColours();

// The story's backdrop colours (palettes 5, 6, 8 and 9 of group 2) at
// brightness 0.
const uint16_t cedar_story_colours[64] = {
#define C(i) art::kStoryColours[i]
#define C8(i) C(i), C(i + 1), C(i + 2), C(i + 3), C(i + 4), C(i + 5), C(i + 6), C(i + 7)
    C8(0), C8(8), C8(16), C8(24), C8(32), C8(40), C8(48), C8(56),
#undef C8
#undef C
};

// The messenger's bird (palette 17 of group 3) and its letter (18), at
// brightness 0.
const uint16_t cedar_messenger_colours[32] = {
    0, Rgb(1, 1, 2), Rgb(14, 14, 15), Rgb(10, 11, 13), Rgb(6, 7, 10), Rgb(15, 11, 2), Rgb(11, 6, 1), Rgb(2, 2, 4),
    Rgb(15, 4, 3), 0, 0, 0, 0, 0, 0, 0,
    0, Rgb(1, 1, 1), Rgb(15, 14, 11), Rgb(12, 10, 7), Rgb(8, 6, 4), Rgb(13, 2, 2), Rgb(4, 3, 2), 0,
    0, 0, 0, 0, 0, 0, 0, 0,
};

#define RUN_CELL(c, r) int16_t(art::MessengerBirdCode(c, r)), art::kPalMessenger
const int16_t cedar_messenger_runs_a[] = {
    RUN_CELL(0, 0), RUN_CELL(0, 1), RUN_CELL(0, 2), -256,
    RUN_CELL(1, 0), RUN_CELL(1, 1), RUN_CELL(1, 2), -256,
    RUN_CELL(2, 0), RUN_CELL(2, 1), RUN_CELL(2, 2), -1,
};
#undef RUN_CELL
const int16_t cedar_messenger_runs_b[] = {
    int16_t(art::MessengerLetterCode(0)), art::kPalLetter, int16_t(art::MessengerLetterCode(1)), art::kPalLetter, -1,
};

namespace {
constexpr std::array<uint8_t, kCedarStoryCellListBytes> CellList() {
  std::array<uint8_t, kCedarStoryCellListBytes> l{};
  size_t at = 0;
  auto put16 = [&](uint32_t v) {
    l[at++] = uint8_t(v);
    l[at++] = uint8_t(v >> 8);
  };
  for (int c = 0; c < art::kGlowColumns; ++c) put16(art::kGlowFirst + uint32_t(c));
  put16(0xffff);
  at += 4;  // the destination, filled in when the scene starts
  for (int c = 0; c < art::kGlowColumns; ++c) put16(art::kGlowFirst + art::kGlowColumns + uint32_t(c));
  put16(0);
  return l;
}
constexpr auto kCellList = CellList();
static_assert(kCellList[kCedarStoryCellDest - 2] == 0xff && kCellList[kCedarStoryCellDest - 1] == 0xff);
}  // namespace
std::array<uint8_t, kCedarStoryCellListBytes> cedar_story_cell_list = kCellList;

// The next loop's sprite colours: ramps of the walk's hues, and its bank,
// a quieter copy of the first.
namespace {
constexpr std::array<uint16_t, 32 * 16> LoopPalettes() {
  std::array<uint16_t, 32 * 16> p{};
  for (int n = 0; n < 32; ++n) {
    const uint16_t hue = Rgb(4 + (n * 5) % 12, 4 + (n * 7) % 12, 4 + (n * 3) % 12);
    for (int i = 1; i < 15; ++i) p[size_t(16 * n + i)] = uint16_t(kFull | Mix(0x111, hue, i, 14));
  }
  return p;
}
}  // namespace
const std::array<uint16_t, 32 * 16> cedar_loop_palettes = LoopPalettes();
const CedarBankHeader cedar_loop_sound_bank = cedar_make_bank_header(100, 110);
