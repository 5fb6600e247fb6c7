// What the front end's screens share: the text-script writer, the cell
// and run lists, the one brightness step under the story's, the ending's
// and the title sequence's fades, the planes' fills and the title
// sequence's screen helpers.
#include <cstring>

#include "titles/cedar/cedar.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

// Writes cells and colours straight into the machine's image for several screens. The text and
// list writers take their arguments in the CPU registers a0, a1 and d0, and end on markers in the
// data. The fades rest on cedar_colours_step, which moves a colour's top four bits by one level;
// the timed ones repeat it with cedar_front_sleep in between, so they block their caller until
// done. The sequence helpers choose their table rows by the title screen number in work RAM.
CedarCpuState& C() { return cedar_cpu; }
uint32_t Image(uint32_t offset) { return cedar_image_addr(offset); }
void SetWord(uint32_t at, uint32_t v) { wr16(cedar_wram(at), v); }

constexpr uint16_t kCharBase = 0x4800;

}  // namespace

void cedar_cell_put(uint32_t at, uint16_t code, uint16_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

// ---- Text scripts -------------------------------------------------------------------------

void cedar_text_write() {
  // The script at a0 is a run of lines: a column byte, a row byte, an attribute byte and the
  // characters. A '/' ends a line and a new three-byte head follows; a 0 ends the script. Column
  // 16, row 7 lies 16 * 128 + 7 * 4 = 2076 bytes into the plane.
  CedarCpuState& c = C();
  uint32_t p = c.a0;
  for (;;) {
    uint32_t cell = Image(kCedarPlane1) + uint32_t(rd8(p)) * 128 + uint32_t(rd8(p + 1)) * 4;
    const uint16_t attribute = uint16_t(rd8(p + 2));
    p += 3;
    for (uint8_t ch = uint8_t(rd8(p)); ch != '/' && ch != 0; ch = uint8_t(rd8(++p))) {
      // A line that would leave the plane stops writing there.
      if (cell < Image(kCedarPlane1 + kCedarPlaneBytes)) cedar_cell_put(cell, uint16_t(kCharBase + ch), attribute);
      cell += 128;
      // The delay is read again for each character, so a change made during a sleep takes effect
      // in mid-line.
      if (const uint32_t delay = rd16(cedar_wram(kWrTextDelay)); delay != 0) {
        const uint32_t at = p;
        cedar_front_sleep(delay);
        p = at;
      }
    }
    if (rd8(p) == 0) return;
    ++p;
  }
}

void cedar_text_script_print() {
  // Bit 15 is dropped and the bare number stored back, even when it is then rejected as out of
  // range: 0x8003 becomes 3.
  const uint32_t n = rd16(cedar_wram(kWrTextScript)) & 0x7fff;
  SetWord(kWrTextScript, n);
  if (n >= uint32_t(kCedarTextScripts)) return;
  C().a0 = Addr(cedar_text_scripts[n]);
  cedar_text_write();
}

// ---- Cell and run lists ---------------------------------------------------------------------

void cedar_cell_list_write() {
  // The list at a0 holds words: a positive one is a cell code written at the current address,
  // which then moves on 32 bytes; a negative one announces a new address; 0 ends the list. Codes
  // therefore lie between 1 and 0x7fff, and they share the attribute in d0.
  CedarCpuState& c = C();
  uint32_t p = c.a0, cell = c.a1;
  const uint16_t attribute = uint16_t(c.d0);
  for (int16_t e = int16_t(rd16(p)); e != 0; e = int16_t(rd16(p))) {
    p += 2;
    if (e < 0) {
      // The address is stored low byte first, the order in which SceneC patches it into its list.
      cell = uint32_t(rd8(p)) | uint32_t(rd8(p + 1)) << 8 | uint32_t(rd8(p + 2)) << 16 | uint32_t(rd8(p + 3)) << 24;
      p += 4;
      continue;
    }
    cedar_cell_put(cell, uint16_t(e), attribute);
    cell += 32;
  }
}

void cedar_run_list_write() {
  // The list holds pairs of code and attribute. A negative word with a zero low byte, such as
  // 0x8000, starts the next run 32 bytes after the last run's start; one with a nonzero low byte,
  // such as 0x80ff, ends the list. A run has room for eight 4-byte cells before it meets the next.
  // Code 0 is an ordinary cell here.
  CedarCpuState& c = C();
  uint32_t p = c.a0, start = c.a1, cell = start;
  for (;;) {
    const int16_t e = int16_t(rd16(p));
    if (e < 0) {
      if (e & 0xff) return;
      start += 32;
      cell = start;
      p += 2;
      continue;
    }
    cedar_cell_put(cell, uint16_t(e), uint16_t(rd16(p + 2)));
    cell += 4;
    p += 4;
  }
}

// ---- Colours ----------------------------------------------------------------------------------

void cedar_colours_step(uint32_t at, uint32_t count, int direction) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t w = Image(at + 2 * i);
    const uint32_t v = rd16(w), level = v >> 12;
    // Each colour is tested by itself and stops at level 0 or 15, so further calls do no harm.
    // Adding 0xf000 lowers the level through the lost carry: 0x3ABC becomes 0x2ABC.
    if (direction < 0 ? level > 0 : level < 15) wr16(w, v + (direction < 0 ? 0xf000u : 0x1000u));
  }
}

// One level for the 32 palettes of both groups, without a sleep: the caller sets the pace.
void cedar_pal_fade_out_step() {
  cedar_colours_step(cedar_palette_group(2), 512, -1);
  cedar_colours_step(cedar_palette_group(0), 512, -1);
}

void cedar_pal_fade_in_step() {
  cedar_colours_step(cedar_palette_group(2), 512, 1);
  cedar_colours_step(cedar_palette_group(0), 512, 1);
}

namespace {

// A fade of the story tasks: 15 steps, each over its ranges (a whole group
// when the palette is -1), then a sleep.
struct Range {
  // A direction of 0 ends the list: ranges left out of an initializer are zero-filled, so shorter
  // fades need no count.
  int8_t group, palette, direction;
};
struct StoryFade {
  Range ranges[5];
  uint8_t frames;
};
constexpr StoryFade kEndingOut = {{{2, -1, -1}, {0, 0, -1}, {0, 17, -1}, {0, 22, -1}, {0, 23, -1}}, 10};
constexpr StoryFade kEndingIn = {{{2, -1, 1}, {0, 0, 1}, {0, 17, 1}, {0, 22, 1}, {0, 23, 1}}, 10};
constexpr StoryFade kEndingAllOut = {{{1, -1, -1}, {2, -1, -1}, {0, -1, -1}}, 10};
constexpr StoryFade kCutsceneIn = {{{1, -1, 1}, {3, 7, 1}}, 10};
constexpr StoryFade kGlowIn = {{{3, 8, 1}}, 10};
// Group 2 goes down while group 3 comes up within the same step; 15 steps of 6 frames make 90
// frames.
constexpr StoryFade kCrossFade = {{{2, -1, -1}, {3, -1, 1}}, 6};
constexpr StoryFade kMessengerOut = {{{1, -1, -1}, {3, -1, -1}}, 6};
constexpr StoryFade kMessengerIn = {{{3, -1, 1}}, 6};

void Fade(const StoryFade& f) {
  // Fifteen steps span the range from level 0 to 15, so a colour reaches its end from whatever
  // level it starts at.
  for (int step = 0; step < 15; ++step) {
    for (const Range& r : f.ranges) {
      if (r.direction == 0) break;
      if (r.palette < 0) cedar_colours_step(cedar_palette_group(r.group), 512, r.direction);
      else cedar_colours_step(cedar_palette(r.group, r.palette), 16, r.direction);
    }
    cedar_front_sleep(f.frames);
  }
}

// Sets one level for a whole group and keeps the colours: with keep 0x0fff, 0x7ABC becomes 0x0ABC
// for set 0 and 0xFABC for set 0xf000.
void Brightness(int group, uint16_t keep, uint16_t set) {
  for (uint32_t i = 0; i < 512; ++i) {
    const uint32_t w = Image(cedar_palette_group(group) + 2 * i);
    wr16(w, (rd16(w) & keep) | set);
  }
}

}  // namespace

void cedar_ending_fade_out() { Fade(kEndingOut); }
void cedar_ending_fade_in() { Fade(kEndingIn); }
void cedar_ending_fade_all_out() { Fade(kEndingAllOut); }
void cedar_cutscene_fade_in() { Fade(kCutsceneIn); }
void cedar_cutscene_glow_in() {
  static constexpr uint16_t kGlow[3] = {0x0F00, 0x0D00, 0x0800};
  // The three colours are written at level 0, so the fade that follows brings them up from dark:
  // 0x0F00 ends as 0xFF00.
  for (uint32_t i = 0; i < 3; ++i) wr16(Image(cedar_palette(3, 8) + 2 * (i + 1)), kGlow[i]);
  Fade(kGlowIn);
}
void cedar_messenger_cross_fade() { Fade(kCrossFade); }
void cedar_messenger_fade_out() { Fade(kMessengerOut); }
void cedar_messenger_fade_in() { Fade(kMessengerIn); }

void cedar_cutscene_dark() {
  Brightness(1, 0x0fff, 0);
  Brightness(3, 0x0fff, 0);
}

void cedar_messenger_bright() { Brightness(1, 0x0fff, 0xf000); }

void cedar_messenger_palette() {
  wr16(Image(cedar_palette(1, 2) + 2 * 3), 0xF860);
  // The bytes are copied as they stand, without wr16, so the array must already be in the image's
  // byte order.
  std::memcpy(cedar_image() + cedar_palette(3, 17), cedar_messenger_colours, sizeof cedar_messenger_colours);
}

// ---- The title sequence's screen helpers -------------------------------------------------------

void cedar_letterbox_draw() {
  const auto put = [](uint32_t col, uint32_t row) {
    cedar_cell_put(Image(kCedarPlane1) + col * 128 + row * 4, cedar_title_art::kLetterboxCode, 3);
  };
  // Four columns at either side over 32 rows, then five full rows of 48 cells; where they cross,
  // the same cell is simply written twice.
  for (uint32_t row = 0; row < 32; ++row)
    for (uint32_t col : {0u, 1u, 2u, 3u, 44u, 45u, 46u, 47u}) put(col, row);
  for (uint32_t row = 26; row <= 30; ++row)
    for (uint32_t col = 0; col < 48; ++col) put(col, row);
}

void cedar_plane1_fill() {
  cedar_fill_pairs(Image(kCedarPlane1), Image(kCedarPlane1 + kCedarPlaneBytes), kCedarBlankCell, 3);
}

// The second plane's cell of a pixel column and row (layout of its maps:
// 64 bytes a column of 16 cells, 4 KB a band of 256 rows).
void cedar_plane2_rows_fill() {
  const uint32_t col0 = rd16(cedar_wram(kWrScroll2Pos)) / 16;
  // Positions wrap at 1024 pixels, or 64 cells. With a scroll of 512, y is 720 and the rows are 45
  // and 46; row 45 is row 13 of band 2, at 2 * 4096 + 13 * 4 = 8244 bytes.
  const uint32_t y = (rd16(cedar_wram(kWrScroll2Y)) + 208) & 0x3ff;
  for (uint32_t row : {y / 16, ((y + 16) & 0x3ff) / 16}) {
    for (uint32_t k = 0; k < 24; ++k) {
      const uint32_t col = (col0 + k) & 63;
      cedar_cell_put(Image(kCedarPlane2) + col * 64 + (row & 15) * 4 + (row / 16) * 4096, cedar_title_art::kSecondRowCode, 30);
    }
  }
}

namespace {
void ClearPositions(uint32_t first, uint32_t last) {
  for (uint32_t table : {kCedarSpriteTable0, kCedarSpriteTable0 + kCedarSpriteTableBytes}) {
    // Zeroes the first four bytes of each 8-byte entry, in both tables and with `last` included.
    // Between them the low and high clears leave entries 64-89 alone.
    for (uint32_t e = first; e <= last; ++e) wr32(Image(table + 8 * e), 0);
  }
}
}  // namespace

void cedar_sprite_tables_clear_low() { ClearPositions(0, 63); }
void cedar_sprite_tables_clear_high() { ClearPositions(90, 255); }
void cedar_sprite_positions_clear() { cedar_sprite_tables_clear_low(); }

void cedar_sequence_screen_setup() {
  if (rd16(cedar_wram(kWrLastScreen)) != 0) {
    wr8(cedar_wram(kWrStage), 10);
    wr8(cedar_wram(kWrArea), 0);
    const struct {
      uint32_t at, value;
    } kPositions[] = {{kWrScroll1Pos, 0}, {kWrScroll1PosY, 256}, {kWrScroll2Pos, 0}, {kWrScroll2PosY, 512},
                      {kWrScroll3Pos, 0}, {kWrScroll3PosY, 256}};
    for (const auto& p : kPositions) {
      SetWord(p.at, p.value);
      // A second copy of each position sits six bytes on and has to be kept equal.
      SetWord(p.at + 6, p.value);
    }
    cedar_stage_begin();
    // Written after cedar_stage_begin so that this value is the one that stands.
    SetWord(kWrLayerControl, 2510);
    return;
  }
  // This clear must come first, because its first word is the flag set a few lines below.
  for (uint32_t k = 0; k < 8; ++k) SetWord(kWrSeqSameP12 + 2 * k, 0);
  for (uint32_t at = 55427; at <= 55429; ++at) wr8(cedar_wram(at), 0);
  // The remainder keeps any screen number inside the table. A row gives the mode, four parameters
  // and the end value; the two flags note whether the parameters of a pair are equal.
  const int16_t* e = cedar_sequence_screen_table[rd8(cedar_wram(kWrTitleScreen)) % kCedarSequenceScreens];
  SetWord(kWrSeqMode, uint16_t(e[0]));
  SetWord(kWrSeqParams, uint16_t(e[1]));
  SetWord(kWrSeqParams + 2, uint16_t(e[2]));
  SetWord(kWrSeqSameP12, e[1] == e[2]);
  SetWord(kWrSeqParams + 4, uint16_t(e[3]));
  SetWord(kWrSeqParams + 6, uint16_t(e[4]));
  SetWord(kWrSeqSameP34, e[3] == e[4]);
  SetWord(kWrSeqP1Plus, uint16_t(e[1] + 576));
  SetWord(kWrSeqEnd, uint16_t(e[5]));
  const uint32_t p = cedar_player();
  // Met by stage 3 with area 0, for example. The 64 bytes cleared are palettes 12 and 13.
  if (2 * rd8(p + kPlStage) + rd8(p + kPlArea) == 6) {
    wr8(cedar_wram(kWrSeqStage3), 1);
    std::memset(cedar_image() + cedar_palette(0, 12), 0, 64);
  }
}

void cedar_sequence_layers_place() {
  const uint32_t p = cedar_player();
  wr8(cedar_wram(kWrStage), rd8(p + kPlStage));
  wr8(cedar_wram(kWrArea), rd8(p + kPlArea));
  const uint32_t screen = rd8(cedar_wram(kWrTitleScreen)) % kCedarSequenceScreens;
  static constexpr uint32_t kPos[3][2] = {{kWrScroll1Pos, kWrScroll1PosY}, {kWrScroll2Pos, kWrScroll2PosY},
                                          {kWrScroll3Pos, kWrScroll3PosY}};
  for (int layer = 0; layer < 3; ++layer) {
    const int16_t* xy = cedar_sequence_layer_pos[layer][screen];
    for (int k = 0; k < 2; ++k) {
      SetWord(kPos[layer][k], uint16_t(xy[k]));
      SetWord(kPos[layer][k] + 6, uint16_t(xy[k]));
    }
    const uint16_t bit = layer == 2 ? 32 : 16;
    // Stores the tested bit itself, not 0 or 1: a position of 48 gives 16 for the first two layers
    // and 32 for the third. Negative positions work through their 16-bit form, so -16 also gives
    // 16.
    SetWord(4816 + 2 * uint32_t(layer), uint16_t(xy[0]) & bit);
    SetWord(4822 + 2 * uint32_t(layer), uint16_t(xy[1]) & bit);
  }
}

void cedar_sequence_demo_select() {
  SetWord(kWrDemoHold, 1);
  wr32(cedar_wram(kWrDemoInput), Addr(cedar_sequence_demo_table[rd8(cedar_wram(kWrTitleScreen)) % kCedarSequenceScreens]));
}

void cedar_sequence_fade_out() {
  const uint32_t n = rd8(cedar_wram(kWrTitleScreen));
  // Here the screen number counts from 1, unlike in the other sequence helpers: 3 picks entry 2,
  // and 0 or a number past the table does nothing.
  if (n == 0 || n > uint32_t(kCedarSequenceScreens)) return;
  const CedarSequenceFade& f = cedar_sequence_fades[n - 1];
  if (f.before == 1) cedar_sprite_positions_clear();
  if (f.before == 2) cedar_snd_push_244();
  for (int pass = 0; pass < kCedarSequenceFadePasses; ++pass) {
    for (uint32_t k = 0; k < f.count; ++k) cedar_colours_step(cedar_palette(0, f.palettes[k]), 16, -1);
    if (f.group2_part) {
      for (int p = 0; p < 16; ++p) {
        if (p != 7) cedar_colours_step(cedar_palette(2, p), 16, -1);
      }
      // Palette 7 loses only colours 9-15; its first nine keep their level.
      cedar_colours_step(cedar_palette(2, 7) + 2 * 9, 7, -1);
    }
    if (f.groups23) {
      cedar_colours_step(cedar_palette_group(2), 512, -1);
      cedar_colours_step(cedar_palette_group(3), 512, -1);
    }
    cedar_front_sleep(3);
  }
}
