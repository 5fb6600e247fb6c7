/*
 * Edits the live settings in place and draws the menu around them. A loop reads both pads, moves
 * the cursor, redraws the whole list and then runs the routine of the item under the cursor with a
 * step of -1, 0 or +1. The same routines serve as drawing code: with step 0 they put the value on
 * screen without moving it. Text goes into fixed entries of the text layer, so the slot ranges
 * must not overlap. The second copy of the settings is written when the player leaves.
 */
#include "titles/damson/flow/option_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/hud_banners.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/screens/button_config.h"
#include "titles/damson/screens/card_screens.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

OptionScreen option_screen;
uint16_t endings_seen_word = 0;

namespace {

constexpr uint16_t kConfirm = 0x0040, kStop = 0x0010, kStart = 0x0800;
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr int32_t kCursorSound = 33, kConfirmSound = 34;
constexpr int32_t kTracks = 45;
constexpr uint8_t kLit = 0x2e, kDim = 0x2f, kMarker = 0x2a, kFrame = 0x28;
// The entries of the labels, the items' values (ten an item), the markers
// and the frame: all below 256, the first entry a record can name.
constexpr int32_t kLabelSlot = 0, kValueSlot = 100, kMarkerSlot = 210, kFrameSlot = 212;
constexpr int32_t kBackgroundWrap = 96;

// Returns a reference into the live table, so an edit takes effect at once and there is no older
// value to go back to.
uint8_t& Byte(int n) { return settings.live.options.byte(n); }

struct Label {
  int16_t x, y;
  const char* text;
};
// The items' labels, ours (item 10's only after an ending).
constexpr Label kLabels[11] = {{0, 0, ""},          {40, 202, "LEVEL"},   {40, 189, "WINS SHOWN"},
                               {40, 176, "VERSUS LIST"}, {40, 163, "TIME LIMIT"}, {40, 150, "MUSIC TEST"},
                               {40, 124, "MUSIC"},   {40, 111, "EFFECTS"}, {40, 98, "BUTTONS"},
                               {40, 85, "MEMORY CARD"},  {40, 72, "ARRANGED"}};

// Either pad can drive the screen: the two pressed words are joined bit by bit.
uint16_t Pressed() { return uint16_t(pad_states[0].pressed | pad_states[1].pressed); }

// Screen y of a value's row: the Parts' rows count up the screen.
int32_t ScreenY(int32_t y) { return 256 - y; }

namespace ml = damson_layout;
static_assert(ml::kMenuFontAt >= ml::kTitleFileBytes && ml::kMenuFontAt + ml::kMenuFontFileBytes <= int32_t(kDataBankBytes),
              "the menu font lies past the title data the menu keeps, inside the bank");

// The menu font file and its two image lists (the letters' page, the
// marks' page).
const FileListRecord* MenuFontFiles() {
  // Static, because the caller hands the returned pointer on to the loader after this function has
  // ended.
  static const FileListRecord kList[1] = {
      {"host0:damson\\char\\usafontp.psr", data_banks.bank[0] + ml::kMenuFontAt, 0x80, {}}};
  return kList;
}

const pf::Ptr32<const VramUploadRecord>* MenuFontImages() {
  static VramUploadRecord lists[ml::kMenuFontPages][1];
  static pf::Ptr32<const VramUploadRecord> table[ml::kMenuFontPages];
  for (int p = 0; p < ml::kMenuFontPages; ++p) {
    // The pages lie one after another in the loaded file, so page p starts p equal shares into it.
    lists[p][0] = VramUploadRecord{data_banks.bank[0] + ml::kMenuFontAt + p * ml::kMenuFontFileBytes / ml::kMenuFontPages,
                                   int16_t(ml::kMenuFontPageX[p]), int16_t(ml::kMenuFontPageY), 256, 256, 0x81, {}};
    table[p] = lists[p];
  }
  return table;
}

// A text of the menu font from `slot` on (a styled record; its blanks take
// their entries); the first slot after it.
int32_t Text(int32_t slot, int32_t x, int32_t screen_y, uint8_t style, const char* text) {
  // The record is built on the stack, so a text and its header bytes have to fit into 64 bytes.
  uint8_t record[64];
  text_record_styled(record, sizeof record, slot, x, screen_y, text, ml::kMenuFontPageCode[0]);
  text_sprites_put_styled(record, style);
  return slot + int32_t(std::strlen(text));
}

// One mark of the marks' page at `slot`.
void Mark(int32_t slot, int32_t x, int32_t screen_y, uint8_t style, uint8_t code) {
  // The slot and the x are stored as bytes, the x high byte first. The y is turned back here: a
  // row at 202 becomes screen y 54, then 256 - 54 = 202 again.
  const uint8_t record[] = {uint8_t(slot), ml::kMenuFontPageCode[1], 12, uint8_t(x >> 8), uint8_t(x),
                            uint8_t(256 - screen_y), code, 255, 0};
  text_sprites_put_styled(record, style);
}

void Bar(int32_t item, int32_t y) {
  // All eight blocks are put again, lit or dim, so a shorter bar needs no clearing. A level byte
  // of 3 lights four blocks for item 1 and leaves four dim.
  const int32_t lit = option_bar_lit(item);
  for (int i = 0; i < 8; ++i) Mark(kValueSlot + 10 * item + i, 212 + 12 * i, ScreenY(y), i < lit ? kLit : kDim, ml::kMenuBarCode);
}

void Switch(int32_t item, int32_t x, int32_t y, uint8_t value) {
  // The entries are emptied first because "OFF" takes three and "ON" two; without this the last F
  // would stay behind after a switch to ON.
  std::fill(text_layer.sprites + kValueSlot + 10 * item, text_layer.sprites + kValueSlot + 10 * item + 4, TextSprite{});
  Text(kValueSlot + 10 * item, x, ScreenY(y), kLit, value != 0 ? "ON" : "OFF");
}

// The step is subtracted: left (-1) on 0 gives 1, right (+1) on 1 gives 0. Right on 0 gives -1,
// which is held at 0 and cancels the change sound.
void Toggle(int32_t item, int n, int32_t step, int32_t y) {
  const int v = Byte(n) - step;
  const int held = std::clamp(v, 0, 1);
  if (held != v) option_screen.change_sound = 0;
  Byte(n) = uint8_t(held);
  Switch(item, 200, y, Byte(n));
}

// The step is added and held in 0..top. With top 7, a right press on 7 gives 8, which goes back to
// 7 and leaves the press silent.
void Level(int32_t item, int n, int32_t step, int32_t top, int32_t y) {
  const int v = Byte(n) + step;
  const int held = std::clamp(v, 0, top);
  if (held != v) option_screen.change_sound = 0;
  Byte(n) = uint8_t(held);
  Bar(item, y);
}

// One frame of the screen. The fade waits run through here too, so the background keeps scrolling
// and the text stays drawn during them.
void Frame() {
  ++bg_layers[2].scroll_y;
  bg_layer2_layout_wrap_at(kBackgroundWrap);
  text_layer_draw();
  gtask_wait(1);
}

}  // namespace

int32_t option_last_item() { return endings_seen_word != 0 ? 10 : 9; }

// Going past either end comes out at the other: with nine items 9 + 1 gives 1 and 1 - 1 gives 9.
int32_t option_cursor_step(int32_t cursor, int32_t step) {
  const int32_t n = cursor + step;
  if (n > option_last_item()) return 1;
  if (n < 1) return option_last_item();
  return n;
}

int32_t option_bar_lit(int32_t item) {
  // The level starts at 0 but shows at least one block, so 0-7 fills one to eight blocks; the
  // other two bars can be empty.
  if (item == 1) return Byte(kOptByteA) + 1;
  return item == 6 ? Byte(kOptByteE) : Byte(kOptByteF);
}

// The last argument of these calls is the row's y in kLabels; the two must stay equal for a value
// to stand beside its label.
void option_level_change(int32_t step) { Level(1, kOptByteA, step, 7, 202); }
void option_toggle_a(int32_t step) { Toggle(2, kOptByteB, step, 189); }
void option_toggle_b(int32_t step) { Toggle(3, kOptVersusList, step, 176); }
void option_toggle_c(int32_t step) {
  // Read before Toggle writes the byte. The banner is cleared on the change from 0 to 1 alone, so
  // the redraws with step 0 leave it be.
  const uint8_t before = Byte(kOptByteD);
  Toggle(4, kOptByteD, step, 163);
  if (before == 0 && Byte(kOptByteD) == 1) hud_banner_clear(1);
}
void option_toggle_d(int32_t step) { Toggle(10, kOptByteG, step, 72); }
void option_level_e(int32_t step) { Level(6, kOptByteE, step, 8, 124); }
void option_level_f(int32_t step) { Level(7, kOptByteF, step, 8, 111); }

namespace {

void Buttons(int32_t) {
  if (!(Pressed() & kConfirm)) return;
  button_config_screen();
  options_draw_all(8);
}

void PaletteReset(int32_t) {
  if (!(Pressed() & kConfirm)) return;
  screen_scroll_wait();
  pal_tables_init();
  options_draw_all(9);
}

// Fills position 0, which is no item, and position 5, the music test, which is called directly.
void Nothing(int32_t) {}

using ItemRoutine = void (*)(int32_t);
// Indexed by cursor position, so the order has to match kLabels.
constexpr ItemRoutine kItems[11] = {Nothing,        option_level_change, option_toggle_a, option_toggle_b,
                                    option_toggle_c, Nothing,            option_level_e,  option_level_f,
                                    Buttons,        PaletteReset,        option_toggle_d};

}  // namespace

// A position outside the table is held at its ends: -1 runs Nothing and 11 runs the routine of
// item 10.
void option_item_run(int32_t position, int32_t step) { kItems[std::clamp(position, 0, 10)](step); }

void option_music_test(int32_t step) {
  OptionScreen& o = option_screen;
  o.music += step;
  if (o.music > kTracks) o.music = 1;
  if (o.music < 1) o.music = kTracks;
  char digits[3];
  // Two digits with a leading zero, 7 as "07". They are put as two texts of one character so that
  // they stand 8 apart, each in its own entry.
  std::snprintf(digits, sizeof digits, "%02d", o.music);
  std::fill(text_layer.sprites + kValueSlot + 50, text_layer.sprites + kValueSlot + 52, TextSprite{});
  const char tens[2] = {digits[0], 0}, ones[2] = {digits[1], 0};
  Text(kValueSlot + 50, 200, ScreenY(150), kLit, tens);
  Text(kValueSlot + 51, 208, ScreenY(150), kLit, ones);
  // The full redraw calls this wherever the cursor is. Leaving here keeps a confirm press on
  // another item from starting a track.
  if (o.cursor != 5) return;
  if (Pressed() & kConfirm) {
    // Byte G is held at 0 while the track starts.
    const uint8_t g = Byte(kOptByteG);
    Byte(kOptByteG) = 0;
    xa_control(1, o.music - 1);
    Byte(kOptByteG) = g;
  } else if (Pressed() & kStop) {
    xa_control(4, 0);
  }
}

// Clears the sprites and builds the list anew, so it can be called after anything that has
// disturbed the text.
void options_draw_all(int32_t position) {
  text_sprites_clear();
  Text(kFrameSlot, 150, 24, kFrame, "OPTIONS");
  int32_t slot = kLabelSlot;
  for (int item = 1; item <= 10; ++item) {
    if (item == 10 && endings_seen_word == 0) continue;
    const Label& l = kLabels[item];
    // Labels are packed end to end: "LEVEL" takes entries 0-4 and the next label starts at 5. All
    // ten use 84 entries, below kValueSlot; longer labels must keep to that limit.
    slot = Text(slot, l.x, ScreenY(l.y), item == position ? kLit : kDim, l.text);
  }
  // The two markers stand on the rows of items 8 and 9, which have no value to show.
  Mark(kMarkerSlot, 248, ScreenY(98), kMarker, damson_layout::kMenuMarkerCode);
  Mark(kMarkerSlot + 1, 248, ScreenY(85), kMarker, damson_layout::kMenuMarkerCode);
  for (int item = 1; item <= 10; ++item) {
    // Items 8 and 9 act on a confirm press and then call this function, so running them here would
    // nest. Item 5 is drawn by the call after the loop.
    if (item == 5 || item == 8 || item == 9 || (item == 10 && endings_seen_word == 0)) continue;
    option_item_run(item, 0);
  }
  option_music_test(0);
}

void options_screen() {
  OptionScreen& o = option_screen;
  o = OptionScreen{1, 1, 0};
  const uint8_t output = Byte(kOptSoundOutput);
  pal_fade_out_default();
  while (game_state.fade_busy != 0) Frame();
  // The display stays off while the font goes into video memory and the layers are reset, and
  // comes on again once the list is drawn.
  disp_enable(0);
  // The upload records point into the bank this file is read to, so the load comes before the
  // uploads.
  load_file_list(MenuFontFiles());
  const pf::Ptr32<const VramUploadRecord>* images = MenuFontImages();
  vram_upload_list(images, 0);
  vram_upload_list(images, 1);
  ot_clear_all();
  gtask_wait(1);
  draw_buffers_init();
  bg_layers_reset(1);
  for (int i = 0; i < 2; ++i) {
    text_sprites_clear();
    text_layer_draw();
  }
  versus_text_palettes();
  // The frame's and the markers' styles (ours: white, and the lit hue).
  text_palette_hue(kFrame, 0x7FFF);
  text_palette_hue(kMarker, 0x03FF);
  options_draw_all(1);
  pal_fade_apply(kAllGameBanks, 0xE1);
  gtask_wait(3);
  disp_enable(1);
  pal_black_screen_default();
  while (game_state.fade_busy != 0) Frame();
  // With START already held on entry the loop is passed over, yet the leaving steps and the
  // settings copy still run.
  if (!(pad_states[0].held & kStart)) {
    while (!(Pressed() & kStart)) {
      const uint16_t w = Pressed();
      // Up wins when up and down arrive together, as left wins over right further down.
      const int32_t move = (w & kUp) ? -1 : (w & kDown) ? 1 : 0;
      if (move != 0) {
        snd_request_fwd(nullptr, kCursorSound, 0);
        // Moving the cursor also stops a track started in the music test.
        xa_control(4, 0);
        o.cursor = option_cursor_step(o.cursor, move);
      }
      options_draw_all(o.cursor);
      int32_t step = 0;
      // Raised before the item runs, so that Toggle and Level can take it back at a limit. Items
      // that have no limit leave it standing, and the sound plays.
      if (w & kLeft) step = -1, o.change_sound = 1;
      else if (w & kRight) step = 1, o.change_sound = 1;
      if (o.cursor == 5) option_music_test(step);
      else option_item_run(o.cursor, step);
      if (Byte(kOptSoundOutput) != output) {
        snd_output_mode_apply();
        text_layer_draw();
        gtask_wait(1);
      }
      if (o.change_sound != 0) {
        snd_request_fwd(nullptr, kCursorSound, 0);
        o.change_sound = 0;
      }
      Frame();
    }
  }
  xa_control(4, 0);
  snd_request_fwd(nullptr, kConfirmSound, 0);
  for (int i = 0; i < 60; ++i) Frame();
  // The settings' first 52 bytes into their second copy.
  OwnStore().options = settings.live.options;
  pal_fade_out_default();
  while (game_state.fade_busy != 0) Frame();
  text_sprites_clear();
  pal_fade_apply(kAllGameBanks, 0);
  pal_fade_apply(kAllGameBanks, 0xE1);
  disp_enable(0);
  for (int i = 0; i < 2; ++i) {
    text_sprites_clear();
    text_layer_draw();
  }
}
