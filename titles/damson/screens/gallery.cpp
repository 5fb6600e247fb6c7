/*
 * Runs the title screen and the main menu behind it: the title fades in, waits for START with a
 * blinking prompt, and the menu leads to the version choice, the link start, the extras and the
 * screen adjustment. gallery_images_load has to run before gallery_screen, as it loads the strips
 * the menu shows; each adds one to flow_entry.entry_step at its end. The menu shows one item
 * through a small window in video memory, refilled from gallery_menu.line, which points into the
 * item images lying one after another in main memory. The screens hold their caller, wait frame by
 * frame in gtask_wait, and leave their results in flow_entry and gallery_menu.
 */
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/screens/gallery.h"

#include <algorithm>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/screens/extras.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/screens/link_start.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/effects/mode_panels.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/still_images.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

GalleryMenu gallery_menu;

namespace {

using namespace damson_layout;

// One bit a bank: 0x003 is banks 0 and 1, 0x030 is banks 4 and 5.
constexpr uint16_t kBanks01 = 0x003, kBanks45 = 0x030, kBanks0145 = 0x033;
// pal_fade_apply's code: a level to brighten by, or minus one to darken by.
constexpr int32_t Darken(int32_t level) { return -level; }
constexpr uint16_t kPadConfirm = kPadStart | kPadCross;
constexpr uint16_t kPadToggle = kPadStart | kPadCross | kPadLeft | kPadRight;
constexpr uint16_t kPadDirections = kPadUp | kPadRight | kPadDown | kPadLeft;

// Slots of the text layer.
constexpr int32_t kTitleSlot = 0, kPromptSlot = 40, kMenuSlot = 0, kHelpSlot = 40, kWindowSlot = 100,
                  kMarkerSlot = 101, kDigitSlot = 0, kPatternSlot = 20;
constexpr uint8_t kTextAttr = 1;
// Where the window and its marker are shown.
constexpr int16_t kWindowX = 64, kWindowY = 120;

void Sound(int32_t code) { snd_request_fwd(nullptr, code, 0); }
uint16_t Pressed() { return uint16_t(pad_states[0].pressed | pad_states[1].pressed); }

int32_t LastItem() { return kMenuItems + flow_entry.link_item; }
// The link item sits at position 2 and pushes the later ones down by one, so the sound item is 3
// without it and 4 with it.
int32_t SoundItem() { return flow_entry.link_item != 0 ? 4 : 3; }
// Items count from 1, so item 3 starts two strips in. The strip after the last item is read too,
// when the menu wraps round.
uint8_t* Item(int32_t k) { return gallery_strips() + kMenuStripBytes * (k - 1); }

// Option byte n of the three versions' tables and the live one.
void OptionSet(int n, uint8_t value) {
  // The setting is shared, so it is written to every table and reads the same whichever version is
  // live.
  for (VersionStore& v : settings.versions) v.options.byte(n) = value;
  settings.live.options.byte(n) = value;
}

void TitleText() { text_line_write(kTitleSlot, 72, 150, kTextAttr, ModuleRecord().gallery_title); }
void Prompt(bool shown) {
  // Page 0 takes a slot's glyph off the screen, so hiding the prompt is this clearing with nothing
  // written after it.
  for (int32_t i = kPromptSlot; i < kPromptSlot + 12; ++i) text_layer.sprites[i].page = 0;
  if (shown) text_line_write(kPromptSlot, 126, 200, kTextAttr, "PRESS START");
}

void MenuTexts() {
  text_line_write(kMenuSlot, 138, 80, kTextAttr, "MAIN MENU");
  text_line_write(kHelpSlot, 48, 200, kTextAttr, "UP DOWN CHOOSE   START ENTER");
}

// The window's strip as one sized glyph of 16 x 1 cells, and its marker.
void WindowShow() {
  // In pixel mode the size is 255 x 16, since the full width of 256 would wrap to 0 in a byte;
  // otherwise it counts cells. The page is taken at x 384 and 0xF0 is 240, the place
  // gallery_strip_upload fills.
  const bool pixels = text_layer.size_mode == 1;
  const uint8_t page = uint8_t(gpu_get_tpage_x64(0, 0, 384, 0));
  text_layer.sprites[kWindowSlot] =
      TextSprite{kWindowX, kWindowY, 0xF0, uint8_t(0x80 | kTextAttr), page, uint8_t(pixels ? 255 : 16),
                 uint8_t(pixels ? 16 : 1)};
  text_layer.sprites[kMarkerSlot].page = 0;
  if (gallery_menu.marker != 0) text_line_write(kMarkerSlot, kWindowX - 20, kWindowY + 2, kTextAttr, ">");
}

void MenuFrame() {
  text_sprites_clear();
  MenuTexts();
  WindowShow();
  gallery_frame();
}

// The window from `from` through 16 lines, one a frame.
void Scroll(const uint8_t* from, int32_t direction) {
  GalleryMenu& m = gallery_menu;
  m.marker = 1;
  for (int32_t line = 1; line <= 16; ++line) {
    m.line = from + direction * line * kMenuStripLine;
    gallery_strip_upload(m.line.get());
    if (flow_entry.link_item != 0) gallery_link_item_refresh();
    MenuFrame();
  }
  m.blink = 0;
  m.marker = 0;
}

void MenuMove(int32_t direction) {
  FlowEntryState& f = flow_entry;
  const int32_t last = LastItem();
  const int32_t from = f.menu_cursor;
  int32_t to = from + direction;
  // Going down from the last item needs no other start: the scroll runs on into the copy of the
  // first item, and the line is then set to the real item 1, which looks the same. Going up from
  // item 1 has to begin at that copy, or it would read in front of the strips.
  const uint8_t* start = Item(from);
  if (to > last) to = 1;
  if (to < 1) {
    to = last;
    start = Item(last + 1);  // the first item's image after the last
  }
  f.menu_cursor = uint8_t(to);
  Scroll(start, direction);
  gallery_menu.line = Item(to);
}

void SoundToggle() {
  GalleryMenu& m = gallery_menu;
  m.sound_mode ^= 1;
  OptionSet(kOptSoundOutput, m.sound_mode);
  Sound(33);
  // The item's own strip is overwritten with the label of the new mode, then sent again because
  // the window is showing it.
  std::memcpy(Item(SoundItem()), gallery_strips() + kMenuSoundStrips + kMenuStripBytes * m.sound_mode,
              size_t(kMenuStripBytes));
  gallery_strip_upload(m.line.get());
  snd_output_mode_apply();
}

void ItemRun() {
  FlowEntryState& f = flow_entry;
  const bool link = f.link_item != 0;
  // Without the link item, position 3 is the sound item, which gallery_menu_loop handles itself,
  // so case 3 is reached only with the link item present. The default is then the item after the
  // sound: 4 without the link item, 5 with it.
  switch (f.menu_cursor) {
    case 1: version_select_screen(); break;
    case 2: link ? link_start_run() : input_menu_loop(); break;
    case 3: input_menu_loop(); break;
    default: screen_adjust_screen(); break;
  }
}

void OffsetsLoad() {
  // The option bytes hold signed values: 253 is read back as -3.
  gallery_menu.offset_x = int8_t(settings.live.options.byte(kOptScreenX));
  gallery_menu.offset_y = int8_t(settings.live.options.byte(kOptScreenY));
}

void OriginSet() {
  ScratchWork& s = Scratch();
  s.ofs_x = gallery_menu.offset_x;
  s.ofs_y = -gallery_menu.offset_y;
}

// One frame of the mode screen's step: the versions' panels and the cursor
// handed over in the flow's timer. The text layer is drawn first: drawing it
// starts the frame's table afresh, which after the mode screen's step would
// take away the panels that step has just linked.
void ModeFrame(int32_t cursor) {
  flow_state.timer1 = uint16_t(cursor);
  hud_state_save();
  text_layer_draw();
  mode_screen_run();
  gtask_wait(1);
}

// The step is set once, before the first frame. Presses during these frames are not looked at.
void ModeFrames(uint16_t step, int32_t frames, int32_t cursor = 0) {
  flow_state.step0 = step;
  for (int32_t i = 0; i < frames; ++i) ModeFrame(cursor);
}

}  // namespace

uint8_t* gallery_strips() { return data_file_destination(9); }

void gallery_images_load() {
  game_state.bank_mode = 1;
  snd_banks_common_load();
  load_data_file(7);
  load_data_file(9);
  // File 9 has just brought the strips back in their order without the link item, so
  // gallery_strips_shift may move them again.
  gallery_menu.shifted = 0;
  const uint32_t buffer = pf::Addr32(still_image_buffer());
  still_image_load("grenval2.tim", buffer, 384, 256, 1);
  still_image_load("mirtsabe.tim", buffer, 384, 0, 0);
  still_image_load("mirtdabe.tim", buffer, 576, 0, 0);
  still_image_load("mirttabe.tim", buffer, 768, 0, 0);
  load_data_file(10);
  still_view.still = 0;
  ++flow_entry.entry_step;
}

void gallery_frame() {
  // The text goes first here too, because drawing it starts the frame's table afresh.
  text_layer_draw();
  still_image_draw();
  gtask_wait(1);
}

void gallery_pieces_upload() {
  // The arena holds three 16-bit images in a row: 68 x 32, which gallery_screen uploads itself,
  // then the column from byte 4352 and the band from byte 37120.
  const uint8_t* arena = program_areas.data_arena;
  const VramRect column = {576, 256, 64, 256}, band = {640, 256, 64, 16};
  vram_load_image_x64(&column, arena + 68 * 32 * 2);
  vram_load_image_x64(&band, arena + (68 * 32 + 64 * 256) * 2);
}

// Reads 16 lines of 64 words from any line on, so during a scroll the source spans two
// neighbouring strips.
void gallery_strip_upload(const uint8_t* line) {
  const VramRect r = {384, 240, 64, 16};
  vram_load_image_x64(&r, line);
}

void gallery_strips_shift() {
  FlowEntryState& f = flow_entry;
  // The strips move once a load: a second menu of the same title would
  // otherwise push the link item down over the items after it.
  if (gallery_menu.shifted == 0) std::memmove(Item(3), Item(2), size_t(3 * kMenuStripBytes));
  gallery_menu.shifted = 1;
  const int32_t image = f.both_pads != 0 ? kMenuLinkOn : kMenuLinkOff;
  std::memcpy(Item(2), gallery_strips() + image, size_t(kMenuStripBytes));
  // The line's address is unchanged but the bytes behind it may be new, so the window is filled
  // again. Before a menu has set a line there is nothing to send.
  if (gallery_menu.line) gallery_strip_upload(gallery_menu.line.get());
}

// The link item's image is swapped only when the pads' state differs from the one kept in
// both_pads, but the window is sent on every call.
void gallery_link_item_refresh() {
  FlowEntryState& f = flow_entry;
  const bool both = pads_both_connected() != 0;
  if (both && f.both_pads == 0) {
    f.both_pads = 1;
    std::memcpy(Item(2), gallery_strips() + kMenuLinkOn, size_t(kMenuStripBytes));
  } else if (!both && f.both_pads != 0) {
    f.both_pads = 0;
    std::memcpy(Item(2), gallery_strips() + kMenuLinkOff, size_t(kMenuStripBytes));
  }
  if (gallery_menu.line) gallery_strip_upload(gallery_menu.line.get());
}

void gallery_screen() {
  // The title is showing: the attract's START test and restart read this.
  title_phase = 1;
  FlowEntryState& f = flow_entry;
  // ASPEN's menu takes its link item only when the three versions' flags
  // are all set.
  if (!ModuleRecord().gallery_link_by_flags || three_flags_set()) f.link_item = 1;
  f.menu_cursor = 1;
  pal_tables_default();
  obj_world_reset();
  draw_buffers_init();
  text_sprites_clear();
  gtask_wait(1);
  const uint32_t buffer = pf::Addr32(still_image_buffer());
  still_image_load("grenval2.tim", buffer, 384, 256, 1);
  const VramRect small = {384, 464, 68, 32};
  vram_load_image_x64(&small, program_areas.data_arena);
  gallery_pieces_upload();
  bg_layers_reset(1);
  display_layers.screen_mode = 12;
  // After a return from the version choice the title comes up at once; otherwise the long fade is
  // played.
  if (f.opening_skipped != 0) {
    screen_bright_ramp(-1, 1);
    disp_enable(1);
    pal_fade_apply(kAllGameBanks, 0);
    gallery_frame();
  } else {
    // Fills banks 4 and 5 with 0x0421, a level of 1 in each of red, green and blue, so they start
    // almost black.
    std::fill_n(palettes.source.bank(4), 32, uint16_t(0x0421));
    pal_fade_apply(kAllGameBanks, 31);
    screen_bright_ramp(0, 1);
    pal_fade_apply(kBanks01, 30);
    for (int32_t frame = 0; frame < 120; ++frame) {
      screen_bright_ramp(-1, 120);
      // One level every fourth frame: 30 at frame 3, down to 1 at frame 119. The last step to 0
      // follows the loop.
      if (frame % 4 == 3) pal_fade_apply(kAllGameBanks, 30 - frame / 4);
      gallery_frame();
    }
    screen_bright_ramp(-1, 1);
    pal_fade_apply(kAllGameBanks, 0);
    display_layers.screen_mode = 8;
    gallery_frame();
    bg_layers_reset(1);
    display_layers.screen_mode = 12;
    for (int32_t frame = 0; frame < 128; ++frame) {
      // The level reaches 0 at frame 123. At frame 127 it would be -1, which Darken would turn
      // into brightening by one, hence the max.
      if (frame % 4 == 3) pal_fade_apply(kBanks45, Darken(std::max(0, 30 - frame / 4)));
      gallery_frame();
    }
    pal_fade_apply(kAllGameBanks, 0);
  }
  // The prompt shows for 60 frames and hides for 30.
  int32_t left = kTitleFrames;
  int32_t blink = 0;
  while (left-- > 0) {
    // The result is dropped; the call only moves the generator on, so the numbers drawn later
    // depend on how long the title was up.
    rand8();
    text_sprites_clear();
    TitleText();
    Prompt(blink++ % 90 < 60);
    gallery_frame();
    if (Pressed() & kPadStart) {
      Sound(34);
      text_sprites_clear();
      gallery_menu_loop();
      // opening_skipped is 1 here if the version choice was left with triangle, or if it was
      // already set on entry. Then the title goes on for another 720 frames, with blink at 60 so
      // that the prompt starts hidden. With any other value the title ends.
      if (f.opening_skipped != 1) break;
      left = 720;
      blink = 60;
    }
  }
  pal_fade_out_wait(2);
  text_sprites_clear();
  ++f.entry_step;
}

void gallery_menu_loop() {
  FlowEntryState& f = flow_entry;
  GalleryMenu& m = gallery_menu;
  m.sound_mode = uint8_t(settings.live.options.byte(kOptSoundOutput) & 1);
  m.marker = 0;
  m.blink = 0;
  // A cursor kept from an earlier menu stays if it still names an item.
  if (f.menu_cursor < 1 || f.menu_cursor > LastItem()) f.menu_cursor = 1;
  m.line = Item(f.menu_cursor);
  // The shift comes before the sound label is written: the other way round, the label would go to
  // position 4 and then be pushed on to 5, over the last item.
  if (f.link_item != 0) gallery_strips_shift();
  std::memcpy(Item(SoundItem()), gallery_strips() + kMenuSoundStrips + kMenuStripBytes * m.sound_mode,
              size_t(kMenuStripBytes));
  gallery_strip_upload(m.line.get());
  m.idle = kMenuIdleFrames;
  for (;;) {
    if (f.link_item != 0) gallery_link_item_refresh();
    MenuFrame();
    const uint16_t pressed = Pressed();
    // A move wins over a confirm pressed in the same frame, and the continue skips the idle count
    // for it.
    if (const int32_t direction = menu_updown_input(); direction != 0) {
      m.idle = kMenuIdleFrames;
      MenuMove(direction);
      continue;
    }
    if (++m.blink >= 60) m.blink = 0;
    // The marker shows for 40 frames out of 60.
    m.marker = uint8_t(m.blink < 40);
    if (f.menu_cursor == SoundItem()) {
      if (pressed & kPadToggle) SoundToggle();
    } else if (pressed & kPadConfirm) {
      m.idle = kMenuIdleFrames;
      m.marker = 0;
      text_sprites_clear();
      ItemRun();
      // The screen just left may have used the window's place in video memory, so the strip is
      // sent again.
      gallery_strip_upload(m.line.get());
      // game_chosen is 0 when a version was confirmed and 1 when the choice was left with
      // triangle, so 0 ends the menu. After triangle the menu goes on at item 1.
      if (f.menu_cursor == 1 && m.game_chosen == 0) {
        text_sprites_clear();
        return;
      }
      m.line = Item(f.menu_cursor);
      gallery_strip_upload(m.line.get());
    }
    // With no move and no item entered for kMenuIdleFrames frames, the menu gives way to the next
    // demo; attract_request 0 tells this from a chosen game, which leaves 1.
    if (--m.idle <= 0) {
      text_sprites_clear();
      f.attract_request = 0;
      demo_version_next();
      return;
    }
  }
}

void version_select_screen() {
  FlowEntryState& f = flow_entry;
  GalleryMenu& m = gallery_menu;
  // Two frames are drawn with no text, so the menu is gone before the mode screen begins.
  for (int i = 0; i < 2; ++i) {
    text_sprites_clear();
    text_layer_draw();
    gtask_wait(1);
  }
  Sound(2);
  gtask_wait(1);
  ModeFrames(kModeSetup, 1);
  ModeFrames(kModeArrive, 30);
  flow_state.step0 = kModeChoosing;
  f.opening_skipped = 0;
  m.game_chosen = 0;
  int32_t cursor = 0;
  for (;;) {
    const uint16_t pressed = Pressed();
    if (pressed & kPadDown) {
      cursor = cursor == 2 ? 0 : cursor + 1;
      Sound(33);
    } else if (pressed & kPadUp) {
      cursor = cursor == 0 ? 2 : cursor - 1;
      Sound(33);
    }
    // Confirm is tested before triangle and wins if both are pressed.
    if (pressed & kPadConfirm) {
      flow_state.step0 = kModeChosen;
      Sound(32);
      f.attract_request = 1;
      // The cursor runs against the index: cursor 0 gives 2, cursor 2 gives 0.
      demo_version.index = int8_t(2 - cursor);
      m.game_chosen = 0;
      hiscore_load_top();
      break;
    }
    if (pressed & kPadTriangle) {
      Sound(3);
      flow_state.step0 = kModeSlideOut;
      pal_fade_apply(kAllGameBanks, 0);
      f.opening_skipped = 1;
      f.menu_cursor = 1;
      m.game_chosen = 1;
      f.attract_request = 0;
      break;
    }
    ModeFrame(cursor);
  }
  // A chosen game fades out and turns the display off, while going back slides the panels out over
  // 30 frames. Both then run the leaving step once.
  if (f.attract_request == 1) {
    display_layers.screen_mode = 8;
    pal_fade_out_wait(1);
    disp_enable(0);
  } else {
    ModeFrames(kModeSlideOut, 30, cursor);
  }
  ModeFrames(kModeLeave, 1, cursor);
}

void screen_adjust_draw() {
  const GalleryMenu& m = gallery_menu;
  const int8_t values[2] = {m.offset_x, m.offset_y};
  constexpr int32_t kLines[2] = {171, 163};
  for (int i = 0; i < 2; ++i) {
    const int32_t slot = kDigitSlot + 4 * i;
    // All four slots are emptied first, or the tens digit would stay when 10 becomes 9.
    for (int32_t k = slot; k < slot + 4; ++k) text_layer.sprites[k].page = 0;
    const int32_t v = values[i], a = v < 0 ? -v : v;
    const char tens[2] = {char('0' + a / 10), 0}, units[2] = {char('0' + a % 10), 0};
    // The sign stands directly before the first digit: -12 puts it at 188 with digits at 198 and
    // 206, -5 puts it at 198 with the digit at 206. One tens glyph is enough up to 99.
    if (v < 0) text_line_write(slot, v < -9 ? 188 : 198, 256 - kLines[i], kTextAttr, "-");
    if (a > 9) text_line_write(slot + 1, 198, 256 - kLines[i], kTextAttr, tens);
    text_line_write(slot + 2, 206, 256 - kLines[i], kTextAttr, units);
  }
  // The new origin takes effect with the digits, so the picture moves while it is being adjusted.
  OriginSet();
}

void screen_adjust_screen() {
  GalleryMenu& m = gallery_menu;
  Sound(34);
  pal_fade_out_wait(2);
  display_layers.screen_mode = 8;
  pal_black_screen(3);
  OffsetsLoad();
  text_sprites_clear();
  screen_adjust_draw();
  // The test pattern: 15 lines of marks from edge to edge.
  for (int32_t k = 0; k < 15; ++k) {
    // Each line takes 34 slots from 20 on, clear of the digits in slots 0 to 7, so redrawing the
    // numbers leaves the pattern alone. The rows run from y 4 to y 228.
    text_line_write(kPatternSlot + 34 * k, -2, 256 - (252 - 16 * k), kTextAttr, "+--------------------------------+");
  }
  for (;;) {
    const uint16_t pressed = Pressed();
    if (pressed & kPadStart) break;
    bool changed = false;
    if (pressed & kPadTriangle) {
      // Triangle goes to 0, 0, not back to the values the screen was entered with.
      m.offset_x = m.offset_y = 0;
      Sound(3);
      changed = true;
    }
    if (pressed & kPadDirections) {
      int32_t x = m.offset_x, y = m.offset_y;
      if (pressed & kPadLeft) ++x;
      if (pressed & kPadRight) --x;
      if (pressed & kPadUp) ++y;
      if (pressed & kPadDown) --y;
      x = std::clamp<int32_t>(x, -kScreenOffsetLimit, kScreenOffsetLimit);
      y = std::clamp<int32_t>(y, -kScreenOffsetLimit, kScreenOffsetLimit);
      // At the limit the clamp gives the old value back, so there is no sound and no redraw.
      // Opposite directions on the two pads cancel out in the same way.
      if (x != m.offset_x || y != m.offset_y) {
        m.offset_x = int8_t(x);
        m.offset_y = int8_t(y);
        Sound(33);
        changed = true;
      }
    }
    if (changed) screen_adjust_draw();
    text_layer_draw();
    scr_border_rects(2);
    gtask_wait(1);
  }
  Sound(34);
  pal_fade_out_wait(2);
  // Only here do the offsets reach the option tables; until START they live in gallery_menu alone.
  OptionSet(kOptScreenX, uint8_t(m.offset_x));
  OptionSet(kOptScreenY, uint8_t(m.offset_y));
  scr_border_rects(0);
  text_sprites_clear();
  display_layers.screen_mode = 12;
  pal_fade_apply(kBanks0145, Darken(30));
  pal_black_screen(3);
  for (int32_t i = 0; i < 64; ++i) {
    text_layer_draw();
    gtask_wait(1);
  }
}
