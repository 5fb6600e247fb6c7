/*
 * Runs the extras menu as a blocking loop inside a game task: it opens, takes input on three pages
 * of four entries, and closes again. The shared `extras` state drives it: stage picks open, run or
 * close, active_entry tells whether a picture viewer or the music player has the input, and
 * viewer_step is the step within that. Texts are kept as groups of codes, which text_group_put
 * turns into sprites in the text layer and extras_sprites_emit turns into drawing packets. Fades,
 * scrolls and flips draw their own frames until they are done, so callers resume only afterwards.
 * The viewer borrows video memory and the display size, and must give both back before the menu
 * can go on.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/screens/extras.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/still_images.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {
// As extras_menu_reset leaves it: the menu's first opening finds no entry
// active.
constexpr ExtrasState Rested() {
  ExtrasState e{};
  e.active_entry = 255;
  // Position 10, like 11, belongs to no entry, so no label is highlighted.
  e.cursor = 10;
  e.track = 1;
  e.menu_y = -240;
  return e;
}
}  // namespace

ExtrasState extras = Rested();
TextGroup extras_groups[kExtrasPages][kPageGroups];

namespace {

constexpr uint16_t kConfirm = kPadCross, kCancel = kPadTriangle, kLeave = kPadStart | kPadTriangle;
constexpr uint16_t kDirections = kPadUp;  // the lowest direction bit
constexpr int32_t kPageWidth = 384;
constexpr uint8_t kMenuBank = 6;
constexpr int32_t kMusicPage = 2, kMusicPosition = 7;
constexpr int32_t kTracks = 33;
constexpr int32_t kFadeFrames = 64;  // a fade that never ends lets the menu go on

// Pictures of each page's entries 0, 2, 5 and 7 (0: the music player).
constexpr uint8_t kPictureCounts[kExtrasPages][4] = {{21, 4, 12, 18}, {14, 6, 12, 22}, {14, 24, 6, 0}};
// Streams of tracks 1-33; the last entry is never read.
constexpr uint8_t kTrackStreams[34] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                       17, 18, 19, 20, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 45};
// Right, left, down and up of positions 0, 2, 5 and 7.
constexpr uint8_t kNavigation[4][4] = {{2, 0, 5, 0}, {2, 0, 7, 2}, {7, 5, 5, 0}, {7, 5, 7, 2}};

// ---- The menu's texts ------------------------------------------------------------------

// The font page and the icon page (page + 2) of our glyphs: a character c
// is code c + 64; '#' stands for the entry marker (152, pressed 153), '%'
// for the cross icon and '@' for the triangle's, '\n' for a new line.
constexpr uint16_t kFontPage = 28, kIconPage = 30;
// The high byte of a code is added to the group's page when it is drawn, so 0x200 moves a glyph
// from page 28 to the icon page 30.
constexpr uint16_t kMarker = 0x200 | 152, kCrossIcon = 0x200 | 209, kTriangleIcon = 0x200 | 210;
constexpr uint16_t kLeftArrow = 144, kLeftArrowLit = 146, kRightArrow = 148, kRightArrowLit = 150;
constexpr uint16_t kBlank = 96;
// Where the player's track digits and its state text lie in its codes.
constexpr int32_t kTrackDigits = 10, kStateText = 33, kStateCodes = 16;
constexpr int16_t kPlayerShift = 32;

// Returns the number of codes written and adds no terminator, so callers fill the buffer with
// kGroupEnd or blanks first. Text past the limit is cut off. 'A' (65) becomes code 129.
int32_t Encode(const char* text, uint16_t* out, int32_t limit) {
  int32_t n = 0;
  for (const char* c = text; *c != '\0' && n < limit; ++c) {
    switch (*c) {
      case '#': out[n++] = kMarker; break;
      case '%': out[n++] = kCrossIcon; break;
      case '@': out[n++] = kTriangleIcon; break;
      case '\n': out[n++] = kGroupNewLine; break;
      default: out[n++] = uint16_t(uint8_t(*c) + 64); break;
    }
  }
  return n;
}

TextGroup Group(uint16_t slot, uint16_t page, uint16_t attr, int16_t x, int16_t y, const char* text) {
  TextGroup g{};
  g.slot = slot, g.w = 1, g.h = 1, g.page = page, g.attr = attr, g.x = x, g.y = y, g.step_x = 12, g.step_y = 16;
  std::fill(std::begin(g.codes), std::end(g.codes), kGroupEnd);
  Encode(text, g.codes, kGroupCodes);
  return g;
}

void StateText(const char* state, uint16_t* codes) {
  uint16_t* at = codes + kStateText;
  // Blanks the whole field first, so a shorter state leaves nothing of the one before. The blank
  // is an encoded space: 32 + 64 = 96.
  std::fill_n(at, kStateCodes, kBlank);
  Encode(state, at, kStateCodes);
}

// The player's 64 codes: the track, the keys, then its state.
struct PlayerCodes {
  uint16_t codes[kGroupCodes];
};
PlayerCodes PlayerForm(const char* state) {
  PlayerCodes p{};
  std::fill(std::begin(p.codes), std::end(p.codes), kGroupEnd);
  Encode("MUSIC NO.   \n< > CHOOSE\n%  PLAY  \n", p.codes, kGroupCodes);
  // Digits are glyphs 0-9 of the next page: 256 puts 1 in the high byte, which text_group_put adds
  // to the page.
  p.codes[kTrackDigits] = 256 + 0;
  p.codes[kTrackDigits + 1] = 256 + 1;
  StateText(state, p.codes);
  return p;
}

const char* const kHeadings[kExtrasPages] = {"NORMAL EXTRAS", "ASPEN EXTRAS", "DAMSON EXTRAS"};
const char* const kLabels[kExtrasPages][4] = {{"#FIGHTERS", "#LOGOS", "#STAGES", "#LOCKED"},
                                              {"#FIGHTERS", "#LOGOS", "#STAGES", "#LOCKED"},
                                              {"#FIGHTERS", "#SKETCHES", "#STAGES", "#MUSIC"}};
const char* const kUnlockedLabel = "#SECRETS";
constexpr const char* kPlaying = "PLAYING\n@ STOP";
constexpr const char* kStopped = "STOPPED\n@ BACK";
constexpr int16_t kLabelX[4] = {40, 200, 40, 200}, kLabelY[4] = {36, 36, 160, 160};

uint16_t g_menu_codes[kGroupCodes];  // page 2 entry 7's menu form
uint16_t g_unlocked_codes[kGroupCodes];
uint16_t g_saved_block[96 * 256];    // the video memory under the viewer's picture
uint8_t g_locked[kExtrasPages];

// Lays the pages side by side, 384 apart, and gives each its own range of 140 sprite slots. The
// heading is centred by its length: 13 letters of 12 take 156, which leaves 114 on the left.
void GroupsBuild() {
  for (int p = 0; p < kExtrasPages; ++p) {
    const int16_t left = int16_t(kPageWidth * p);
    const uint16_t base = uint16_t(140 * p);
    const int16_t heading_x = int16_t(left + (kPageWidth - 12 * int32_t(std::strlen(kHeadings[p]))) / 2);
    TextGroup* g = extras_groups[p];
    g[0] = Group(base, kFontPage, 0x42, heading_x, 12, kHeadings[p]);
    // Encode adds 64, so 0x50 becomes 144, the left arrow, and 0x54 becomes 148, the right arrow.
    // The outer pages get an empty text where there is no page to turn to.
    g[1] = Group(uint16_t(base + 20), kIconPage, 3, int16_t(left + 4), 112, p > 0 ? "\x50" : "");
    g[2] = Group(uint16_t(base + 21), kIconPage, 3, int16_t(left + 364), 112, p < 2 ? "\x54" : "");
    for (int e = 0; e < 4; ++e) {
      g[kHeadingGroups + e] =
          Group(uint16_t(base + 30 + 20 * e), kFontPage, 65, int16_t(left + kLabelX[e]), kLabelY[e], kLabels[p][e]);
    }
  }
  // The music entry is the last group of the last page, so the longer player text can run past the
  // 20 slots of a label without reaching another group. Its menu form is kept for PlayerRun to put
  // back.
  TextGroup& music = extras_groups[kMusicPage][kPageGroups - 1];
  std::copy_n(music.codes, kGroupCodes, g_menu_codes);
  std::fill(std::begin(g_unlocked_codes), std::end(g_unlocked_codes), kGroupEnd);
  Encode(kUnlockedLabel, g_unlocked_codes, kGroupCodes);
}

int32_t EntryIndex(uint8_t position) {
  for (int i = 0; i < 4; ++i) {
    if (kEntryPositions[i] == position) return i;
  }
  return -1;
}

// The position must be one of the four entries: for any other, EntryIndex gives -1 and the group
// before the labels would be returned.
TextGroup& EntryGroup(int32_t page, uint8_t position) { return extras_groups[page][kHeadingGroups + EntryIndex(position)]; }

// ---- Helpers ----------------------------------------------------------------------------

void Sound(int32_t code) { snd_request_fwd(nullptr, code, 0); }
// Draws and then yields to the other tasks; the loops in these screens must pass through here, or
// the game would stand still.
void Frame() {
  extras_frame_draw();
  gtask_wait(1);
}

StillRect Rect(uint8_t kind, uint16_t tex_x, int16_t x, uint16_t w) { return StillRect{kind, 0, tex_x, 0, x, 0, w, 240}; }

void MenuRects() {
  // Texture x counts 16-bit words and these pieces hold two pixels in each, so 256 pixels of
  // screen advance it by 128. The pages' pictures, 384 pixels wide, therefore start 192 apart, at
  // 384, 576 and 768.
  still_rects[0] = Rect(1, 384, 0, 256);
  still_rects[1] = Rect(1, 512, 256, 256);
  still_rects[2] = Rect(1, 640, 512, 256);
  still_rects[3] = Rect(1, 768, 768, 256);
  still_rects[4] = Rect(1, 896, 1024, 128);
  still_rects[5] = Rect(0, 1024, 1280, 128);
}

void PagePicturesLoad() {
  const uint32_t buffer = pf::Addr32(still_image_buffer());
  still_image_load("mirtsabe.tim", buffer, 384, 0, 0);
  still_image_load("mirtdabe.tim", buffer, 576, 0, 0);
  still_image_load("mirttabe.tim", buffer, 768, 0, 0);
}

void MenuPalette() {
  // Palettes of 16: 0 transparent, 1 the letter, 2 its outline, 3 its
  // shade, 4 a highlight. 0 the cursor's, 1 the other labels', 2 the
  // headings', 3 the arrows'.
  static constexpr uint16_t kLetters[4] = {0x03FF, 0x7FFF, 0x7EB5, 0x023F};
  // Written to both the source and the output banks, so the colours hold at once and also serve as
  // the base of later fades.
  uint16_t* banks[2] = {palettes.source.bank(kMenuBank), palettes.output.bank(kMenuBank)};
  for (uint16_t* bank : banks) {
    for (int k = 0; k < 16; ++k) {
      uint16_t* p = bank + 16 * k;
      std::fill_n(p, 16, uint16_t(0));
      p[1] = kLetters[std::min(k, 3)];
      p[2] = 0x0842;
      p[3] = 0x2108;
      p[4] = 0x7FFF;
    }
  }
  pal_banks_commit();
  ++palettes.changed;
}

void Fade(bool in) {
  if (in) {
    // Brightness goes up before a fade in and down after a fade out, so the change itself happens
    // behind a black screen.
    screen_bright_ramp(0, 1);
    pal_black_screen(2);
  } else {
    pal_fade_out(2);
  }
  for (int f = 0; f < kFadeFrames && game_state.fade_busy != 0; ++f) Frame();
  if (!in) {
    screen_bright_ramp(-1, 1);
    // Shows one darkened frame before the caller starts to replace pictures.
    Frame();
  }
}

void DisplaySize(int16_t w, int16_t h) {
  for (DrawBuffer& b : draw_buffers.buffers) {
    // Display area and clip change together in both buffers; otherwise one of the two would still
    // show or clip at the old size.
    b.disp.display = VramRect{0, 0, w, h};
    b.draw.clip = VramRect{0, 0, w, h};
  }
}

// Its 96 x 256 words must match the size of g_saved_block. ViewerEnter and ViewerLeave both take
// the block from here, so it is restored where it was saved.
VramRect SavedBlock() { return VramRect{int16_t(still_vram_x(768)), 256, 96, 256}; }

// ---- The picture viewer ---------------------------------------------------------------

void ViewerArrows(bool shown) {
  static const TextGroup kArrows[2] = {Group(0, kIconPage, 3, 8, 232, "\x50"), Group(1, kIconPage, 3, 616, 232, "\x54")};
  // Hiding goes through the same call, which clears the sprites' pages in slots 0 and 1.
  for (const TextGroup& g : kArrows) text_group_put(g, 0, 0, shown ? 1 : 0);
}

void PictureLoad() {
  char name[16];
  extras_picture_name(extras.page, extras.active_entry, extras.image_index, name);
  still_image_load(name, pf::Addr32(still_image_buffer()), 640, 0, 0);
}

void ViewerEnter() {
  ExtrasState& e = extras;
  snd_voice_release();
  Fade(false);
  text_sprites_clear();
  const VramRect saved = SavedBlock();
  // Must come before PictureLoad, which writes its picture over this memory.
  vram_store_image_x64(&saved, g_saved_block);
  DisplaySize(640, 480);
  scr_border_rects(1);
  for (int row = 0; row < 2; ++row) {
    for (int c = 0; c < 3; ++c) {
      // Two rows of 256 + 256 + 128 pixels cover the 640-wide picture; each 256-pixel piece uses
      // 128 words of texture.
      still_rects[3 * row + c] = StillRect{1, 0, uint16_t(640 + 128 * c), uint16_t(256 * row), int16_t(256 * c),
                                           int16_t(256 * row), uint16_t(c < 2 ? 256 : 128), 256};
    }
  }
  PictureLoad();
  e.picture_shift = 24;
  // The menu's scroll offset is put aside while the viewer runs; ViewerLeave restores it.
  e.saved_x = e.menu_x, e.saved_y = e.menu_y;
  e.menu_x = e.menu_y = 0;
  e.blink = 0;
  ++e.viewer_step;
  Fade(true);
  Sound(255);
}

void ViewerBrowse() {
  ExtrasState& e = extras;
  if (e.pressed & kLeave) {
    Sound(3);
    ++e.viewer_step;
    return;
  }
  // Wraps at both ends: with 21 pictures last_image is 20, so right on 20 gives 0 and left on 0
  // gives 20. An entry with a single picture gives the same index, and nothing is reloaded.
  int32_t next = e.image_index;
  if (e.pressed & kPadRight) next = e.image_index >= e.last_image ? 0 : e.image_index + 1;
  else if (e.pressed & kPadLeft) next = e.image_index == 0 ? e.last_image : e.image_index - 1;
  if (next != e.image_index) {
    e.image_index = uint8_t(next);
    Sound(2);
    // The arrows are hidden before the fade and come back when blink next wraps to 0.
    ViewerArrows(false);
    Fade(false);
    PictureLoad();
    Fade(true);
    return;
  }
  // A cycle of 60 passes: the arrows are shown from 0 to 28 and hidden from 29 to 59.
  if (e.blink == 0) ViewerArrows(true);
  if (e.blink == 29) ViewerArrows(false);
  e.blink = uint8_t(e.blink >= 59 ? 0 : e.blink + 1);
}

void ViewerLeave() {
  ExtrasState& e = extras;
  snd_voice_release();
  Fade(false);
  text_sprites_clear();
  MenuRects();
  display_init();
  gtask_wait(1);
  // text_group_put adds this shift to every y, so it must be zero before the menu is laid out
  // again.
  e.picture_shift = 0;
  const VramRect saved = SavedBlock();
  vram_load_image_x64(&saved, g_saved_block);
  // The viewer's picture was loaded at 640, over the pages' pictures, so these are read again.
  PagePicturesLoad();
  extras_menu_layout();
  e.active_entry = 255;
  e.viewer_step = e.image_index = e.blink = 0;
  e.menu_x = e.saved_x, e.menu_y = e.saved_y;
  Fade(true);
  Sound(255);
}

// ---- The music player -------------------------------------------------------------------

void PlayerRun() {
  ExtrasState& e = extras;
  TextGroup& g = EntryGroup(kMusicPage, kMusicPosition);
  switch (e.viewer_step) {
    case 0: {
      g.x = int16_t(g.x + kPlayerShift);
      snd_voice_release();
      text_codes_copy(g.codes, PlayerForm(kStopped).codes, kGroupCodes);
      ++e.viewer_step;
      uint8_t& mode = settings.live.options.byte(kOptSoundRemix);
      // The player forces this option to 1 and keeps the user's value, which the last step puts
      // back; leaving by another path would lose that setting.
      e.saved_sound = mode;
      mode = 1;
      break;
    }
    case 1: {
      if (e.pressed & kPadRight) {
        e.track = uint8_t(e.track >= kTracks ? 1 : e.track + 1);
        Sound(0);
      } else if (e.pressed & kPadLeft) {
        e.track = uint8_t(e.track <= 1 ? kTracks : e.track - 1);
        Sound(0);
      }
      // Track 27 gives codes 258 and 263, the glyphs 2 and 7.
      g.codes[kTrackDigits] = uint16_t(256 + e.track / 10);
      g.codes[kTrackDigits + 1] = uint16_t(256 + e.track % 10);
      if ((e.pressed & kConfirm) && e.track != 0) {
        Sound(1);
        xa_control(1, extras_track_stream(e.track));
      }
      // While a track plays, cancel only stops it; a later press, with the stream no longer
      // active, leaves the player. Start leaves only when nothing plays.
      if (stream_active != 0) {
        if (e.pressed & kCancel) {
          Sound(3);
          xa_control(4, 0);
        } else {
          StateText(kPlaying, g.codes);
        }
      } else if (e.pressed & kLeave) {
        Sound(3);
        xa_control(4, 0);
        ++e.viewer_step;
      } else {
        StateText(kStopped, g.codes);
      }
      text_group_put(g, e.menu_x, e.menu_y, 1);
      break;
    }
    default:
      // Set from the layout's constants, which undoes the shift of step 0.
      g.x = int16_t(kPageWidth * kMusicPage + kLabelX[3]);
      Sound(255);
      text_codes_copy(g.codes, g_menu_codes, kGroupCodes);
      e.active_entry = 255;
      e.viewer_step = 0;
      e.track = 1;
      settings.live.options.byte(kOptSoundRemix) = e.saved_sound;
      break;
  }
}

// ---- The menu --------------------------------------------------------------------------

// True when a page turn was asked for.
bool CursorNav() {
  ExtrasState& e = extras;
  const uint16_t w = e.pressed;
  // Positions 2 and 7 are the right column, 0 and 5 the left: moving outward from there turns the
  // page, as R1 and L1 do from anywhere. On an outer page the press falls through to plain cursor
  // movement.
  if (((w & kPadRight) && (e.cursor == 2 || e.cursor == 7)) || (w & kPadR1)) {
    if (e.page < 2) {
      // The page changes here, before the scroll, so MenuScroll can take its target from it.
      // Cursor 10 or 11 keeps labels unlit on the way.
      e.scroll_mode = 4, e.cursor = 11, ++e.page;
      return true;
    }
  }
  if (((w & kPadLeft) && (e.cursor == 0 || e.cursor == 5)) || (w & kPadL1)) {
    if (e.page > 0) {
      e.scroll_mode = 3, e.cursor = 10, --e.page;
      return true;
    }
  }
  if (w < kDirections || e.active_entry != 255) return false;
  uint8_t at = e.cursor;
  uint8_t n[4];
  constexpr uint16_t kOrder[4] = {kPadRight, kPadLeft, kPadDown, kPadUp};
  // Directions pressed together apply one after the other: right and down from position 0 go to 2
  // and then to 7.
  for (int d = 0; d < 4; ++d) {
    if (w & kOrder[d]) {
      extras_nav_neighbours(at, n);
      at = n[d];
    }
  }
  if (at != e.cursor) Sound(0);
  e.cursor = at;
  e.blink = e.blink_phase = 0;
  return false;
}

void MenuScroll() {
  ExtrasState& e = extras;
  int16_t* offset = &e.menu_y;
  int32_t target = 0, step = 8;
  switch (e.scroll_mode) {
    case 1: target = -240, step = -8; break;
    case 2: break;
    case 3: offset = &e.menu_x, target = -kPageWidth * e.page; break;
    default: offset = &e.menu_x, target = -kPageWidth * e.page, step = -8; break;
  }
  Sound(2);
  // The loop ends only on equality, so the offset must lie a multiple of 8 from the target, on the
  // side the step moves from. The 240 of the slide take 30 frames, the 384 of a page turn 48.
  while (*offset != target) {
    *offset = int16_t(*offset + step);
    extras_menu_layout();
    Frame();
  }
  e.cursor = 0;
  e.scroll_mode = 0;
}

}  // namespace

void extras_nav_neighbours(uint8_t position, uint8_t out[4]) {
  const int32_t i = EntryIndex(position);
  // A position that is no entry, such as 10, is its own neighbour in every direction.
  for (int d = 0; d < 4; ++d) out[d] = i < 0 ? position : kNavigation[i][d];
}

int32_t extras_picture_count(int32_t page, int32_t entry) {
  const int32_t i = EntryIndex(uint8_t(entry));
  return page < 0 || page >= kExtrasPages || i < 0 ? 0 : kPictureCounts[page][i];
}

void extras_picture_name(int32_t page, int32_t entry, int32_t index, char out[16]) {
  // Page 2, entry 2, index 8 gives "UI_2208.TIM". The masks keep the name at 11 characters, within
  // the 16 bytes.
  std::snprintf(out, 16, "UI_%X%X%02X.TIM", unsigned(page & 15), unsigned(entry & 15), unsigned(index & 255));
}

// Tracks count from 1 and the table from 0. Numbers run together up to track 21; track 22 gives
// stream 31. The clamp keeps 0 and too large values in the table.
int32_t extras_track_stream(int32_t track) { return kTrackStreams[std::clamp(track, 1, kTracks) - 1]; }

bool extras_unlocked(int32_t page) {
  const OptionTable& t = settings.versions[page].options;
  return (t.byte(42) | t.byte(43)) != 0;
}

void extras_menu_reset() {
  text_sprites_clear();
  extras = Rested();
}

// Stage 3 ends the loop, and the reset then prepares the state for the next opening. Either pad
// controls the menu, as both pads' bits are merged on each pass.
void input_menu_loop() {
  while (extras.stage < 3) {
    extras.held = uint16_t(pad_states[0].held | pad_states[1].held);
    extras.pressed = uint16_t(pad_states[0].pressed | pad_states[1].pressed);
    switch (extras.stage) {
      case 0: extras_menu_open(); break;
      case 1: extras_menu_run(); break;
      default: extras_menu_close(); break;
    }
    Frame();
  }
  extras_menu_reset();
}

void extras_menu_open() {
  ExtrasState& e = extras;
  text_sprites_clear();
  e.held = e.pressed = 0;
  GroupsBuild();
  for (int p = 0; p < kExtrasPages; ++p) {
    const bool open = extras_unlocked(p);
    g_locked[p] = open ? 0 : 1;
    // The last page keeps its own label, since its position 7 is the music player. g_locked still
    // applies to it.
    if (open && p < kMusicPage) text_codes_copy(EntryGroup(p, kMusicPosition).codes, g_unlocked_codes, kGroupCodes);
  }
  PagePicturesLoad();
  // The title leaves the pictures darkened; the menu's glyphs and pictures
  // take the brightness as their colour.
  screen_bright_ramp(0, 1);
  // During the slide these two pieces show the first page; MenuRects sets up the full strip
  // afterwards.
  still_rects[2] = Rect(1, 384, 0, 256);
  still_rects[3] = Rect(1, 512, 256, 256);
  MenuPalette();
  e.scroll_mode = 2;
  MenuScroll();
  MenuRects();
  game_state.layer_mask = 8;
  e.cursor = 10;
  // Turns the labels from 90 degrees to flat, with the cursor on no entry until the turn is over.
  extras_flip_anim(90, 0, -2, 128);
  e.stage = 1;
  e.cursor = 0;
  Sound(255);
}

void extras_menu_run() {
  ExtrasState& e = extras;
  if (e.active_entry == 255 && CursorNav()) {
    MenuScroll();
    return;
  }
  // An active entry takes all the input until its last step sets active_entry back to 255.
  if (e.active_entry != 255) {
    if (e.page == kMusicPage && e.active_entry == kMusicPosition) {
      PlayerRun();
    } else {
      switch (e.viewer_step) {
        case 0: ViewerEnter(); break;
        case 1: ViewerBrowse(); break;
        default: ViewerLeave(); break;
      }
    }
    return;
  }
  const bool entry = e.cursor != 10 && e.cursor != 11;
  if ((e.pressed & kConfirm) && entry) {
    // A locked entry answers with a sound and stays closed.
    if (e.cursor == kMusicPosition && g_locked[e.page]) {
      Sound(3);
      return;
    }
    e.active_entry = e.cursor;
    // The music player has a picture count of 0; the lower bound keeps that from wrapping to 255.
    e.last_image = uint8_t(std::max(extras_picture_count(e.page, e.cursor) - 1, 0));
    Sound(1);
    extras_menu_layout();
    return;
  }
  extras_menu_layout();
  if (e.pressed & kLeave) {
    e.stage = 2;
    e.active_entry = 255;
  }
}

void extras_menu_close() {
  ExtrasState& e = extras;
  snd_voice_release();
  e.cursor = 10;
  extras_flip_anim(0, 92, 2, 128);
  gallery_pieces_upload();
  still_image_load("grenval2.tim", pf::Addr32(still_image_buffer()), 384, 256, 1);
  // The menu offset goes back to 0, so the current page's picture must be drawn at the origin. The
  // factor is 0, 1 or 3. For page 1 the texture starts at 512, 64 words before the picture at 576;
  // those are 128 pixels, hence the x of -128.
  const int32_t m = e.page + e.page / 2;
  still_rects[2] = Rect(1, uint16_t(384 + 128 * m), int16_t(e.page == 1 ? -128 : 0), 256);
  still_rects[3] = Rect(1, uint16_t(512 + 128 * m), int16_t(e.page == 1 ? 128 : 256), 256);
  e.menu_x = 0;
  game_state.layer_mask = 12;
  e.scroll_mode = 1;
  MenuScroll();
  e.stage = 3;
}

void extras_flip_anim(int32_t from, int32_t to, int32_t step, uint8_t flag) {
  extras.blink = flag;
  // The end is rounded to a whole number of steps, so the equality test is met. It is not drawn
  // itself: from 0 to 92 by 2 the last frame shows 90, and from 90 to 0 it shows 2.
  const int32_t end = step * (to / step);
  for (int32_t angle = from; angle != end; angle += step) {
    extras.flip_angle = int16_t(deg_to_angle(angle));
    extras_menu_layout();
    Frame();
  }
  // Clearing the flag ends the turning, so later frames draw the labels flat.
  extras.blink = 0;
}

void extras_menu_layout() {
  const ExtrasState& e = extras;
  const bool turning = e.scroll_mode == 3 || e.scroll_mode == 4;
  const bool sliding = e.scroll_mode == 1 || e.scroll_mode == 2;
  for (int p = 0; p < kExtrasPages; ++p) {
    const bool current = p == e.page;
    for (int k = 0; k < kPageGroups; ++k) {
      // Works on a copy, so the lit arrows and the pressed marker do not stay in the stored
      // groups.
      TextGroup g = extras_groups[p][k];
      // A page turn shows all pages, as two are in view; a vertical slide shows the current page
      // without its entry labels.
      const bool visible = turning || (current && (!sliding || k < kHeadingGroups));
      if (k == 1) g.codes[0] = e.scroll_mode == 3 ? kLeftArrowLit : kLeftArrow;
      if (k == 2) g.codes[0] = e.scroll_mode == 4 ? kRightArrowLit : kRightArrow;
      if ((k == 1 && p == 0) || (k == 2 && p == kExtrasPages - 1)) g.codes[0] = kGroupEnd;
      if (k >= kHeadingGroups) {
        const bool cursor = current && kEntryPositions[k - kHeadingGroups] == e.cursor;
        g.attr = cursor ? 64 : 65;
        if (cursor && (e.held & kConfirm)) g.codes[0] = uint16_t(g.codes[0] + g.w);
      }
      // Hidden groups are put as well, because that is what clears their sprites.
      text_group_put(g, e.menu_x, e.menu_y, visible ? 1 : 0);
    }
  }
}

void text_group_put(const TextGroup& group, int32_t x0, int32_t y0, int32_t visible) {
  int32_t slot = group.slot;
  int32_t x = group.x, y = group.y;
  // Sprites are taken from the group's slot upward, one for each code; a new line uses none. Codes
  // beyond the last sprite are dropped.
  for (const uint16_t* c = group.codes; *c != kGroupEnd && slot < text_sprite_count(); ++c) {
    if (*c == kGroupNewLine) {
      x = group.x;
      y += group.step_y;
      continue;
    }
    TextSprite& s = text_layer.sprites[slot++];
    if (visible == 0) {
      s.page = 0;
      continue;
    }
    s.x = int16_t(x0 + x);
    s.y = int16_t(y0 + y + extras.picture_shift);
    s.code = uint8_t(*c);
    s.w = uint8_t(group.w);
    s.h = uint8_t(group.h);
    s.attr = uint8_t((s.attr & 0xC0) | group.attr);
    // The high byte selects a page near the group's: marker code 0x298 on page 28 gives glyph 152
    // on page 30. Page 0 means not shown, and extras_sprites_emit skips it.
    s.page = group.page == 0 ? 0 : uint8_t((group.page + (*c >> 8)) & 31);
    x += group.step_x;
  }
}

void text_codes_copy(uint16_t* destination, const uint16_t* source, int32_t count) {
  std::copy_n(source, count, destination);
}

void extras_frame_draw() {
  draw_buffer_select();
  extras_sprites_emit();
  still_image_draw();
}

void extras_sprites_emit() {
  ScratchWork& s = Scratch();
  DrawArea& area = CurrentDrawArea();
  const uint8_t* const end = area.packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* at = s.prim_cursor.get();
  uint8_t* first = nullptr;
  uint8_t* last = nullptr;
  const uint8_t colour = uint8_t(std::clamp<int32_t>(brightness.level, 0, 255));
  const int32_t n = text_sprite_count();
  for (int32_t i = 0; i < n; ++i) {
    const TextSprite& e = text_layer.sprites[i];
    if (e.page == 0) continue;
    // When the packet area is full the rest of the sprites are given up and counted once, instead
    // of writing past the area.
    if (at + sizeof(PrimPolyFT4) > end) {
      ++text_layer.dropped;
      break;
    }
    // A glyph of one cell spans 15, so the right and lower texture coordinates stay on its own
    // last pixel; 255 is the most a byte coordinate can hold. Code 152 (0x98) starts at u 128, v
    // 144.
    int32_t w = std::min(16 * e.w - 1, 255), h = std::min(16 * e.h - 1, 255);
    const int32_t ul = 16 * (e.code & 15), vt = e.code & 0xF0;
    const int32_t x = e.x + s.ofs_x, y = e.y + s.ofs_y;
    int32_t px[4] = {x, x + w, x, x + w}, py[4] = {y, y, y + h, y + h};
    // Turned when the sprite has bit 0x40 and either the flip animation is running (it sets blink
    // to 128) or the sprite has bit 0x80. The viewer's blink stays below 60 and so does not set
    // this off.
    if ((e.attr & 0x40) && ((extras.blink & 0x80) || (e.attr & 0x80))) {
      px[1] += 2, px[3] += 2, py[2] += 2, py[3] += 2;
      const RotateProject r = {x + 8 * e.w, y + 8 * e.h, 0, 0, extras.flip_angle, 0};
      for (int k = 0; k < 4; ++k) point_rotate_project(&px[k], &py[k], r);
    }
    PrimPolyFT4 q{};
    prim_set_poly_ft4(&q);
    q.head.r = q.head.g = q.head.b = colour;
    q.x0 = int16_t(px[0]), q.y0 = int16_t(py[0]), q.u0 = uint8_t(ul), q.v0 = uint8_t(vt);
    q.x1 = int16_t(px[1]), q.y1 = int16_t(py[1]), q.u1 = uint8_t(ul + w), q.v1 = uint8_t(vt);
    q.x2 = int16_t(px[2]), q.y2 = int16_t(py[2]), q.u2 = uint8_t(ul), q.v2 = uint8_t(vt + h);
    q.x3 = int16_t(px[3]), q.y3 = int16_t(py[3]), q.u3 = uint8_t(ul + w), q.v3 = uint8_t(vt + h);
    // Page 30 lies at x 14 * 64 = 896, y 256. Attribute 0x42 takes palette 2 of row 496, at x 32.
    q.tpage = gpu_get_tpage_x64(0, 0, (e.page & 15) * 64, (e.page & 16) ? 256 : 0);
    q.clut = gpu_get_clut_x64(16 * (e.attr & 15), 496 + ((e.attr >> 4) & 3));
    std::memcpy(at, &q, sizeof q);
    // The packets are linked in slot order and the whole chain enters the ordering table at once.
    // The shared cursor moves only after that, and stays put when nothing was drawn.
    if (last != nullptr) prim_set_next(last, at);
    if (first == nullptr) first = at;
    last = at;
    at += sizeof q;
  }
  if (first != nullptr) {
    ot_add_prims(&area.table[kTextTableEntry], first, last);
    s.prim_cursor = at;
  }
}
