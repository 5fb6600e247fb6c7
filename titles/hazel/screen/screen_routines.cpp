/*
 * Shared services that write into the program's RAM, the render state and the current draw buffer.
 * The text and word writers store tile codes, colours and shifted values in RAM or the overlay
 * page. A fade task sets a level in the render state, waits a frame and then queues a quad, which
 * reads that level back. Draw areas and primitives take room in the current buffer and are linked
 * into its ordering table; hazel_frame_begin clears that table, so they must be queued again for
 * each frame. The palette and record routines copy blocks between constant tables, live state and
 * an option record.
 */
#include "titles/hazel/screen/screen_routines.h"

#include <algorithm>
#include <cstring>

#include "portlayer/gfx_ext.h"
#include "portlayer/x320_build.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/statics.h"

uint16_t hazel_saved_palette[2048];

namespace {

constexpr uint8_t kBlankTile = 36;
constexpr uint8_t kTextEnd = 255;
constexpr uint16_t kEraseBit = 0x8000;
constexpr int32_t kFadeSlot = 13;
constexpr uint16_t kSubtractiveMode = 64;

HazelRenderState& R() { return hazel_render; }

// ---- The text table ----------------------------------------------------------------------

template <size_t N>
constexpr auto Text(const char (&s)[N]) {
  return hazel_art::CodeText<uint8_t>(s, hazel_art::TileOf, kTextEnd);
}

constexpr auto kPushStart = Text("PUSH START BUTTON");
constexpr auto kItem1 = Text("1 PLAYER");
constexpr auto kItem2 = Text("2 PLAYERS");
constexpr auto kItem3 = Text("OPTIONS");
constexpr auto kItem4 = Text("WIRELESS");
constexpr auto kNone = Text("");
constexpr auto kCounterStop = Text("COUNTER STOP");
constexpr auto kCongratulations = Text("CONGRATULATIONS!");

// The cell of row r, column c: a text runs down the rows.
constexpr uint16_t Cell(int r, int c) { return uint16_t(0xD000 + 32 * r + c); }

}  // namespace

// The index is the entry number callers pass: 0 is the text hazel_text_blink_task shows, 1 to 4
// the lines of hazel_text_menu_highlight, so the order has to stay. Because a text runs down the
// rows, the menu lines sit in neighbouring columns, 15 to 12. Cell(8, 9) is 0xD000 + 256 + 9 =
// 0xD109, and the second character goes to 0xD129.
const HazelTextEntry kHazelTextTable[kHazelTextEntries] = {
    {Cell(8, 9), kPushStart.c}, {Cell(11, 15), kItem1.c}, {Cell(11, 14), kItem2.c}, {Cell(11, 13), kItem3.c},
    {Cell(11, 12), kItem4.c},   {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},
    {Cell(0, 0), kNone.c},      {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},
    {Cell(0, 0), kNone.c},      {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},    {Cell(0, 0), kNone.c},
    {Cell(10, 18), kCounterStop.c}, {Cell(8, 16), kCongratulations.c},
};

// ---- Display ------------------------------------------------------------------------------

void hazel_display_store(int32_t width, int32_t height) {
  R().display_width = uint16_t(width);
  R().display_height = uint16_t(height);
}

void hazel_display_setup(int32_t width, int32_t height) {
  hazel_display_store(width, height);
  gfx_set_graph_size(width, height, 0, 0, 4);
  gfx_set_env_origin(0, 0, 0);
  // Quads are placed relative to the display's centre, as the fade's corners at -256 to 256 show,
  // so the offset has to follow the size.
  gfx_set_offset_center();
}

void hazel_display_init(int32_t width, int32_t height) {
  hazel_display_store(width, height);
  gfx_init_graph(width, height, 0, 0, 4);
  // The two buffers are stacked, the second starting at row `height`; the draw areas below use 0
  // and 240 as their base rows.
  gfx_def_disp_buff(0, 0, 0, height);
}

void hazel_screen_dark_on() { hazel_front.screen_dark = 1; }

HazelArea hazel_display_area_rect(int32_t mode) {
  const double X = R().picture_x, Y = R().picture_y, W = R().display_width, H = R().display_height;
  double x = 0, y = 0, w = W, h = H;
  switch (mode) {
    case 0:  // the picture scaled by 0.875, placed 48 columns in
      x = 1.0 * X + 48.0;
      y = 1.0 * Y + 8.0 - 8.0;
      w = 256.0 * 0.875;
      h = H;
      break;
    case 1:  // the arcade's 16 hidden columns left out, the score panel beside
      x = X + 16.0;
      y = Y;
      // The right edge stays at the display's width: with width 320 and picture_x 0, x is 16 and w
      // is 304.
      w = W - x;
      h = H;
      break;
    case 2: {  // the raster, as the shell turns it
      const bool turned = GetScreenOrientation() == 2;
      x = X;
      y = Y + 8.0;
      w = turned ? 240.0 : 250.0;
      h = turned ? 236.0 : 232.0;
      break;
    }
    default:  // plain: the display less the origin
      x = X, y = Y, w = W - X, h = H - Y;
      break;
  }
  // A picture offset can push a value below zero, so each is raised to 0 before the fraction is
  // cut off. Only the height is also capped, at the display's own.
  HazelArea a{int32_t(std::max(x, 0.0)), int32_t(std::max(y, 0.0)), int32_t(std::max(w, 0.0)),
              int32_t(std::max(h, 0.0))};
  a.h = std::min(a.h, int32_t(H));
  return a;
}

void hazel_display_area(int32_t mode) {
  const HazelArea a = hazel_display_area_rect(mode);

  // Buffer 0 lies at y 240 (the draw area's y wraps at 240), buffer 1 at 0.
  const int32_t base = hazel_draw.current == 0 ? 240 : 0;
  // The table is walked from high entries to low, so an area packet governs what follows it. 31
  // precedes all the layers, 17 comes just before the sprites at 16 and 11 just before text page 0
  // at 10. Mode 1 adds 7, which takes effect after text page 1 at 8.
  static constexpr int32_t kChains[4] = {31, 17, 11, 7};
  const int32_t chains = mode == 1 ? 4 : 3;
  for (int32_t i = 0; i < chains; ++i) {
    void* room = hazel_prim_alloc(sizeof(PrimDrawArea));
    // When the room runs out, the packets already linked stay in the table and the remaining
    // entries get none.
    if (room == nullptr) return;
    const VramRect r{int16_t(a.x), int16_t(a.y + base), int16_t(a.w), int16_t(a.h)};
    PrimDrawArea p{};
    prim_set_draw_area(&p, &r);
    std::memcpy(room, &p, sizeof p);
    hazel_prim_link(kChains[i], room);
  }
}

// ---- Text -----------------------------------------------------------------------------------

void hazel_text_clear_layer() {
  hazel_work.Fill(hazel_addr::kTextLayer, 1024, kBlankTile);
  hazel_work.Fill(hazel_addr::kTextColours, 1024, 0);
}

void hazel_overlay_clear() {
  std::memset(R().overlay_tiles, kBlankTile, sizeof R().overlay_tiles);
  std::memset(R().overlay_colours, 0, sizeof R().overlay_colours);
}

void hazel_put_word_shifted(uint16_t address, uint16_t value, uint16_t shift) {
  hazel_work.Write16(address, uint16_t(value - shift));
}

void hazel_put_word(uint16_t address, uint16_t value, uint16_t shift) {
  // The subtraction wraps at 16 bits, which gives a scroll to the other side: value 4 with shift
  // 16 is stored as 0xFFF4.
  hazel_work.Write16(address, hazel_live_options.display_mode == 1 ? uint16_t(value - shift) : value);
}

void hazel_put_word_rotated(uint16_t address, uint16_t value, uint16_t shift) {
  hazel_work.Write16(address, GetScreenOrientation() == 1 ? value : uint16_t(value - shift));
}

void hazel_text_print(int32_t image, uint16_t entry, uint8_t colour) {
  const bool erase = (entry & kEraseBit) != 0;
  const uint16_t n = uint16_t(entry & ~kEraseBit);
  // An entry number past the table is ignored, with or without the erase bit.
  if (n >= kHazelTextEntries) return;
  const HazelTextEntry& e = kHazelTextTable[n];
  uint16_t at = e.address;
  // Erasing walks the same codes as printing, so it blanks exactly the cells that the text covers
  // and needs no length.
  for (const uint8_t* c = e.codes; *c != kTextEnd; ++c, at = uint16_t(at + 32)) {
    const uint8_t tile = erase ? kBlankTile : *c, shade = erase ? 0 : colour;
    if (image == 0) {
      hazel_work.Write8(at, tile);
      // A cell's colour lies 0x400 bytes after its tile. The overlay page keeps two separate
      // arrays instead, indexed by the low ten bits of the address: 0xD109 becomes 265.
      hazel_work.Write8(uint16_t(at + 0x400), shade);
    } else {
      R().overlay_tiles[at & 1023] = tile;
      R().overlay_colours[at & 1023] = shade;
    }
  }
}

void hazel_text_menu_highlight(int32_t selected) {
  // All four lines are rewritten on each call, so the former choice loses its colour without being
  // remembered. A selection outside 1 to 4 leaves every line in colour 15.
  for (int32_t i = 1; i <= 4; ++i) hazel_text_print(0, uint16_t(i), uint8_t(i == selected ? 0 : 15));
}

void hazel_text_blink_task() {
  for (;;) {
    // Counted at the start of a cycle of 32 frames. From 0, the count reaches 18 after 17 full
    // cycles, 544 frames, and from then on hazel_text_blink_short answers 0.
    ++hazel_front.blink_counter;
    hazel_text_print(0, 0, 0);
    hazel_task_wait(16);
    hazel_text_print(0, kEraseBit, 0);
    hazel_task_wait(16);
  }
}

int32_t hazel_text_blink_short() { return hazel_front.blink_counter < 18 ? 1 : 0; }

int32_t hazel_game_not_running() { return hazel_work.Read8(hazel_addr::kGameRunning) == 0 ? 1 : 0; }

void hazel_sound_output_mode(int32_t flag) {
  if (flag != 0) hazel_sound_select_mono();
  else hazel_sound_select_stereo();
}

// ---- Primitives ---------------------------------------------------------------------------------

namespace {

uint16_t PageOfModeWord(uint16_t m) {
  // The mode word 0x92 gives depth 1, blend 0, page x 2 * 64 = 128 and y 256; bit 11 would add
  // another 512 to y.
  return gpu_get_tpage_x320((m >> 7) & 3, (m >> 5) & 3, (m & 15) * 64, ((m >> 4) & 1) * 256 + ((m >> 11) & 1) * 512);
}

}  // namespace

void hazel_prim_sprite(const HazelSpriteDescription& d, int32_t layer) {
  void* room = hazel_prim_alloc(sizeof(PrimPolyFT4));
  if (room == nullptr) return;
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  q.head.code = uint8_t(q.head.code | kPrimRawTexture);
  const int16_t X = R().picture_x, Y = R().picture_y;
  int16_t* xy[4][2] = {{&q.x0, &q.y0}, {&q.x1, &q.y1}, {&q.x2, &q.y2}, {&q.x3, &q.y3}};
  uint8_t* uv[4][2] = {{&q.u0, &q.v0}, {&q.u1, &q.v1}, {&q.u2, &q.v2}, {&q.u3, &q.v3}};
  for (int i = 0; i < 4; ++i) {
    *xy[i][0] = int16_t(d.xy[i][0] + X);
    *xy[i][1] = int16_t(d.xy[i][1] + Y);
    *uv[i][0] = d.uv[i][0];
    *uv[i][1] = d.uv[i][1];
  }
  q.tpage = PageOfModeWord(d.mode);
  // The palette word packs a 16-colour column and a row: 0x85 gives x = 5 * 16 = 80 and y = 2.
  q.clut = gpu_get_clut_y480((d.palette & 63) * 16, d.palette >> 6);
  // The packet is complete in the buffer before it is linked, so the table never leads to unfilled
  // room.
  std::memcpy(room, &q, sizeof q);
  hazel_prim_link(layer, room);
}

void hazel_prim_fade(int32_t layer) {
  // One request covers all three packets, so either the whole fade is queued or nothing is; a quad
  // without its draw mode would not subtract.
  auto* room = static_cast<uint8_t*>(hazel_prim_alloc(sizeof(PrimPolyF4) + sizeof(PrimDrawMode) + sizeof(PrimDrawArea)));
  if (room == nullptr) return;
  const uint8_t level = uint8_t(std::clamp<int32_t>(R().fade_level, 0, 255));
  R().fade_colour = level;
  PrimPolyF4 f{};
  prim_set_poly_f4(&f);
  f.head.code = uint8_t(f.head.code | kPrimSemiTrans);
  f.head.r = f.head.g = f.head.b = level;
  // The corners are relative to the centre and span 512 by 240, whatever the picture offsets are.
  f.x0 = -256, f.y0 = -120, f.x1 = 256, f.y1 = -120;
  f.x2 = -256, f.y2 = 120, f.x3 = 256, f.y3 = 120;
  PrimDrawMode m{};
  prim_set_draw_mode(&m, 0, 0, kSubtractiveMode);
  PrimDrawArea area{};
  // The area is the whole display, so the quad is not clipped to the narrower area that
  // hazel_display_area set for the layers.
  const VramRect r{0, int16_t(hazel_draw.current == 0 ? 240 : 0), int16_t(R().display_width),
                   int16_t(R().display_height)};
  prim_set_draw_area(&area, &r);
  std::memcpy(room, &f, sizeof f);
  std::memcpy(room + sizeof f, &m, sizeof m);
  std::memcpy(room + sizeof f + sizeof m, &area, sizeof area);
  // Linked in this order, they are walked area first, then the mode, then
  // the quad.
  hazel_prim_link(layer, room);
  hazel_prim_link(layer, room + sizeof f);
  hazel_prim_link(layer, room + sizeof f + sizeof m);
}

// ---- Fades ---------------------------------------------------------------------------------------

int32_t hazel_fade_step_size(uint16_t frames) { return frames == 0 ? 65535 : 256 / frames; }

// Every fade started here goes to the same slot; `frames` reaches the task through
// hazel_task_argument.
void hazel_fade_start(HazelTaskEntry entry, uint16_t frames) { hazel_task_create(kFadeSlot, entry, frames); }

void hazel_fade_in_task() {
  // The step is rounded down, so a fade can run longer than asked: 30 frames give step 8 and 32
  // passes, while 16 frames give step 16 and exactly 16 passes. An argument of 0 ends after a
  // single pass.
  const int32_t step = hazel_fade_step_size(hazel_task_argument());
  hazel_front.fade_busy = 1;
  int32_t level = 255;
  for (;;) {
    R().fade_level = int16_t(level);
    hazel_task_wait(1);
    hazel_prim_fade(kHazelFadeLayer);
    // Cleared only after the first quad, at level 255, has been queued, so the dark flag holds
    // until the fade itself covers the picture.
    hazel_front.screen_dark = 0;
    level -= step;
    if (level < 0) break;
  }
  R().fade_level = 0;
  hazel_front.fade_busy = 0;
  hazel_task_end();
}

namespace {

[[noreturn]] void FadeToBlack(int32_t level) {
  // `level` is where the darkening begins: 0 for a full fade, or the level an earlier fade left,
  // which then takes fewer passes at the same step.
  const int32_t step = hazel_fade_step_size(hazel_task_argument());
  hazel_front.fade_busy = 1;
  for (;;) {
    R().fade_level = int16_t(std::min(level, 255));
    hazel_task_wait(1);
    hazel_prim_fade(kHazelFadeLayer);
    level += step;
    if (level >= 255) break;
  }
  // The last quad queued may be lighter than black (240 with step 16), so the final level is
  // stored explicitly. The flags must be set before hazel_task_end, which does not return.
  R().fade_level = 255;
  hazel_front.screen_dark = 1;
  hazel_front.fade_busy = 0;
  hazel_task_end();
}

}  // namespace

void hazel_fade_out_task() { FadeToBlack(0); }
void hazel_fade_out_from_task() { FadeToBlack(R().fade_level); }

// ---- Palettes -------------------------------------------------------------------------------------

void hazel_palette_setup() {
  for (int32_t g = 0; g < kHazelPaletteGroupCount; ++g) {
    const HazelPaletteGroup& group = kHazelPaletteGroups[g];
    // A group that runs past the palette's end is cut short, and one that starts beyond it gives a
    // count of zero or less and is skipped.
    const int32_t n = std::min<int32_t>(group.count, kHazelPaletteColours - group.at);
    if (n > 0) std::memcpy(&R().palette[group.at], group.colours, size_t(n) * 2);
  }
  // The saved copy takes the entire live palette, including colours that no group wrote.
  std::memcpy(hazel_saved_palette, R().palette, sizeof hazel_saved_palette);
  R().palette_dirty = 1;
  ++R().palette_version;
}

// ---- Records -------------------------------------------------------------------------------------

void hazel_records_to_game(const HazelOptionRecord& r) {
  // The high score is taken from the first ranking row rather than stored separately, so
  // hazel_records_from_game has no need to copy it back.
  hazel_work.CopyIn(hazel_addr::kHighScore, r.ranking[0], 8);
  hazel_work.CopyIn(hazel_addr::kRanking, &r.ranking[0][0], sizeof r.ranking);
  hazel_work.CopyIn(hazel_addr::kScore1, r.last_score[0], 8);
  hazel_work.CopyIn(hazel_addr::kScore2, r.last_score[1], 8);
}

void hazel_records_from_game(HazelOptionRecord& r) {
  hazel_work.CopyOut(hazel_addr::kRanking, &r.ranking[0][0], sizeof r.ranking);
  hazel_work.CopyOut(hazel_addr::kScore1, r.last_score[0], 8);
  hazel_work.CopyOut(hazel_addr::kScore2, r.last_score[1], 8);
}

void hazel_records_clear_scores(HazelOptionRecord& r) { std::memset(r.last_score, 0, sizeof r.last_score); }

void hazel_end_unlocks(int32_t player) {
  // Player records are 128 bytes apart, and only the low bit of `player` counts.
  const uint16_t rec = uint16_t(hazel_addr::kObjects + 128 * (player & 1));
  if (hazel_work.Read8(uint16_t(rec + 7)) != 0) {
    hazel_live_options.remix_unlocked = 1;
    hazel_report_unlock(3);
  }
  // The test is independent of the one above, so one call can report both unlocks; byte 8 has to
  // be at least 5.
  if (hazel_work.Read8(uint16_t(rec + 8)) > 4) hazel_report_unlock(2);
}

void hazel_report_unlock(int32_t) {}

void hazel_game_restart() { hazel_request_soft_restart(); }
