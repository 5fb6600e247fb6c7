/*
 * Runs the versus character select as a state machine on vs_screen and draws the grid, heads and
 * counts of the result screen. Each call of vs_select_run copies the pads into player_works and
 * runs one step of the current state: opening, picking, options, stage choice and fade, then the
 * wait that sets select_done. The choices go into player_works, the live settings and stage_state,
 * where the fight can find them. Pictures go through sprite_list and letters through fixed slot
 * ranges of the text layer, so whatever is redrawn has to stay within its own range.
 */
#include "titles/damson/flow/vs_select.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "portlayer/damson_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_session.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

// An entry whose sprite.page is 0 counts as free. Entries are filled from index 0 up, and their
// order decides which picture covers which.
SpriteListEntry sprite_list[kSpriteListEntries];
VsOptions vs_options;

// Speed by option position. The values must stay in rising order, because vs_speed_position takes
// the first one that is not below the speed it looks for.
const uint8_t kVsSpeeds[8] = {0, 1, 2, 3, 4, 7, 9, 11};

namespace {

// kPickButtons includes the bit of kAltButton (0xFC contains 0x20), so code that tells the two
// apart has to test kAltButton first.
constexpr uint16_t kStartButton = 0x0800, kAltButton = 0x20, kPickButtons = 0xFC;
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr int32_t kCursorSound = 33, kConfirmSound = 34;
constexpr uint8_t kKeptColoursOption = 10;
constexpr int32_t kSelectTrack = 13;
constexpr uint8_t kNothingShown = 255;
constexpr uint8_t kLit = 46, kPlain = 47;
// Left edge of each version's page. The grid starts 8 pixels in with cells 22 wide, so page 0 with
// 4 columns covers 8 to 95 and page 1 starts its cells at 106.
constexpr int16_t kPageLeft[3] = {0, 98, 240};
const char* const kVersionNames[3] = {"NORMAL", "ASPEN", "DAMSON"};
const char* const kRowNames[5] = {"HANDICAP", "SPEED", "TIME", "ROUNDS", "STAGE"};

// Text entries of the screen: the page labels, the sides' names, the
// option rows, the captions.
constexpr int32_t kLabelSlot = 20, kNameSlots[2] = {60, 80}, kRowSlots[2] = {100, 200}, kCaptionSlot = 300;

// In such a match the colours outlive the reset of a pick, and vs_select_run skips both the
// picking and the options.
bool NetMatch10() { return IsNetGame() != 0 && settings.live.options.byte(kOptLinkedPlay) == kKeptColoursOption; }

// Returns a reference into the live settings, so a write through it changes the stored record at
// once. The mask keeps the index at 0 or 1.
VersusRecord& Record(int side) { return settings.live.buttons.sides[side & 1]; }

// ---- The sprite list's pictures ---------------------------------------------------------------

// Character c's portrait: its 32 x 32 cells of the page at (832, 256),
// scaled to 22 x 22, in palette 16 + c (32 + c, a paler copy, on the grid's
// page 2); the colours are the select data's face c's.
void PortraitEntry(SpriteListEntry& e, int32_t c, int32_t x, int32_t y, int32_t page) {
  namespace l = damson_layout;
  e.sprite = TextSprite{int16_t(x), int16_t(y), uint16_t(l::VsPortraitCell(c)), uint8_t(0x80 | ((page == 2 ? 32 : 16) + c)),
                        uint8_t(gpu_get_tpage_x64(0, 0, l::kVsPortraitPageX, l::kVsPortraitPageY)), 22, 22};
  e.tex_w = l::kVsPortraitSize;
  e.tex_h = l::kVsPortraitSize;
}

// Fills palettes 16-27 with the faces and 32-43 with their pale copies. The face bank must already
// hold the select data's colours when this runs.
void PortraitColours() {
  const uint16_t* faces = palettes.source.bank(kSelectFaceBank);
  for (int c = 0; c < 12; ++c) {
    std::copy(faces + 16 * c, faces + 16 * c + 16, palettes.source.bank(7) + 16 * c);
    uint16_t* pale = palettes.source.bank(8) + 16 * c;
    for (int i = 0; i < 16; ++i) {
      const uint16_t k = faces[16 * c + i];
      // Halves each 5-bit component and adds 8 to it. The mask drops the bit that the shift
      // carries in from the component above, so 31 becomes 15 + 8 = 23 and 0 becomes 8, and no sum
      // can spill into its neighbour. Colour 0 stays 0 and is not lifted to grey.
      pale[i] = i == 0 ? 0 : uint16_t((k >> 1 & 0x3DEF) + 0x2108);
    }
  }
}

// The frame: 15 x 8 texels at cell 80 of the page at (768, 256), palette
// 13, scaled to w x h. Our portraits are opaque panels, so a frame comes
// after the portraits it surrounds and draws over their edges.
void FrameEntry(SpriteListEntry& e, int32_t x, int32_t y, uint8_t w, uint8_t h) {
  e.sprite = TextSprite{int16_t(x), int16_t(y), 80, uint8_t(0x80 | 13), uint8_t(gpu_get_tpage_x64(0, 0, 768, 256)), w, h};
  e.tex_w = 15;
  e.tex_h = 8;
}

// Palettes 12 and 13: the white group and its half-bright copy, the
// frame's.
void FramePalettes() {
  uint16_t* group = palettes.source.bank(6) + 16 * 12;
  for (int i = 0; i < 16; ++i) {
    group[i] = kPaletteTableE[i];
    group[16 + i] = uint16_t(kPaletteTableE[i] >> 1);
  }
}

// Returns the first free index, or -1 when the list is full. Nothing is reserved: the caller has
// to write a page into the entry before asking again, or it gets the same index twice.
int NextFree() {
  for (int i = 0; i < kSpriteListEntries; ++i) {
    if (sprite_list[i].sprite.page == 0) return i;
  }
  return -1;
}

// ---- Drawing ----------------------------------------------------------------------------------

void DrawPages() {
  // The list is emptied first so that the pages fill it from the start. They take 9 + 13 + 13 = 35
  // entries, portraits and frames together; pictures that find no free entry are left out without
  // an error.
  sprite_list_clear();
  for (int p = 0; p < 3; ++p) {
    const int32_t left = kPageLeft[p];
    // Each label has 7 slots, one more than the longest version name needs.
    text_line_write(kLabelSlot + 7 * p, left + 8, 60, kPlain, kVersionNames[p]);
    for (int j = 0; j < 2; ++j) {
      for (int k = 0; k <= vs_page_last_column(p); ++k) {
        const int i = NextFree();
        if (i >= 0) PortraitEntry(sprite_list[i], kGridChars[j][k], left + 8 + 22 * k, 76 + 22 * j, p);
      }
    }
    const int i = NextFree();
    if (i >= 0) FrameEntry(sprite_list[i], left + 8, 76, uint8_t(22 * (vs_page_last_column(p) + 1)), 44);
  }
}

// The side's cursor (its number over the cell) and its character's name
// with the version.
void DrawSide(int side) {
  // Redraws one side from its player work. The index is not masked here, so callers pass 0 or 1.
  PlayerWork& p = player_works[side];
  const int page = p.work.version <= 2 ? int(p.work.version) : 2;
  const uint8_t c = p.character < 12 ? p.character : 0;
  // kGridCell gives row, then column. Side 1 on page 1 in column 2 lands at 98 + 8 + 44 + 12 =
  // 162; the offsets 2 and 12 keep both numbers readable when the sides share a cell.
  const int32_t x = kPageLeft[page] + 8 + 22 * kGridCell[c][1] + (side == 0 ? 2 : 12);
  const int32_t y = 76 + 22 * kGridCell[c][0] + 4;
  // A side still choosing changes colour every 4 passes by bit 2 of the counter; once it has
  // confirmed, its number stays lit.
  const uint8_t pal = p.ready != 0 || p.confirm_timer != 0 ? kLit : ((vs_options.blink & 4) ? kLit : kPlain);
  // The whole range of 20 is emptied because names differ in length; the tail of a longer one
  // would otherwise stay behind the new one.
  std::fill(text_layer.sprites + kNameSlots[side], text_layer.sprites + kNameSlots[side] + 20, TextSprite{});
  int32_t slot = text_line_write(kNameSlots[side], x, y, pal, side == 0 ? "1" : "2");
  char name[16];
  std::snprintf(name, sizeof name, "%s %c", chr_name(c), p.colour == 0 ? 'A' : p.colour == 1 ? 'B' : 'C');
  text_line_write(slot, side == 0 ? 16 : 208, 204, p.ready != 0 ? kLit : kPlain, name);
  p.chr_noted = p.character;
  p.colour_noted = p.colour;
}

void DrawOptions() {
  for (int side = 0; side < 2; ++side) {
    const int32_t x = side == 0 ? 4 : 212;
    int32_t slot = kRowSlots[side];
    std::fill(text_layer.sprites + slot, text_layer.sprites + slot + 100, TextSprite{});
    for (int row = 0; row < 5; ++row) {
      const uint8_t pal = vs_options.row[side] == row ? kLit : kPlain;
      char value[16] = {};
      switch (row) {
        case 0:
          // The number of X marks equals the handicap: 3 gives XXXOOOOO and 0 gives none. The
          // zeroed buffer ends the string after the 8 marks.
          for (int i = 0; i < 8; ++i) value[i] = i < Record(side).handicap ? 'X' : 'O';
          break;
        case 1:
          // The comparison includes the position itself, so position 0 shows one X and position 7
          // shows eight.
          for (int i = 0; i < 8; ++i) value[i] = i <= vs_options.speed_pos ? 'X' : 'O';
          break;
        case 2: std::snprintf(value, sizeof value, "%s", game_state.time_limit_on != 0 ? "ON" : "OFF"); break;
        case 3: std::snprintf(value, sizeof value, "%d", int(game_settings.rounds_setting)); break;
        default: {
          // The position runs through a table, so the order of the choices need not follow the
          // stage numbers. Entry value 12 stands for a random stage, which is not drawn until
          // StagePick.
          const uint8_t stage = kStageAtChoice[vs_options.stage_pos % 13];
          std::snprintf(value, sizeof value, "%s", stage == 12 ? "RANDOM" : chr_name(stage));
          break;
        }
      }
      const int32_t y = 126 + 14 * row;
      // The row names are written once, with side 0. Its values stand at x 104 and those of side 1
      // at x 212; apart from the handicap, both columns show shared values.
      if (side == 0) slot = text_line_write(slot, x, y, pal, kRowNames[row]);
      slot = text_line_write(slot, x + (side == 0 ? 100 : 0), y, pal, value);
    }
  }
  // While a side is on the stage row the caption blinks: frames 0-40 one
  // caption, 41-59 two others.
  std::fill(text_layer.sprites + kCaptionSlot, text_layer.sprites + kCaptionSlot + 30, TextSprite{});
  const bool stage_row = vs_options.row[0] == 4 || vs_options.row[1] == 4;
  vs_options.caption = stage_row && vs_options.blink > 40 ? 1 : 0;
  if (vs_options.caption == 0) {
    text_line_write(kCaptionSlot, 114, 36, kLit, "MATCH OPTIONS");
  } else {
    const int32_t slot = text_line_write(kCaptionSlot, 90, 36, kLit, "CHOOSE");
    text_line_write(slot, 186, 36, kPlain, "THE STAGE");
  }
}

void Draw() {
  text_layer_draw();
  sprite_list_emit();
}

// ---- States -----------------------------------------------------------------------------------

void ResetPick(PlayerWork& p, int side) {
  // Takes a side back to choosing. The character comes from its stored record, or is 0 for side 0
  // and 4 for side 1 when the record holds none of the 12.
  p.ready = 0;
  p.confirm_timer = 0;
  p.variant = 0;
  if (!NetMatch10()) p.colour = 0;
  p.ready_countdown = 0;
  p.character = Record(side).vs_character < 12 ? Record(side).vs_character : uint8_t(side == 0 ? 0 : 4);
}

// One sub-step per pass. The display goes off in the first and comes back in the last, so the
// setup and the first drawing in between are not seen.
void Open() {
  VsScreen& s = vs_screen;
  switch (s.sub) {
    case 0:
      vs_options.row[0] = vs_options.row[1] = 0;
      if (!NetMatch10()) vs_options.kept_colour[0] = vs_options.kept_colour[1] = 0;
      snd_bank0_apply_fwd();
      xa_control(1, kSelectTrack);
      disp_enable(0);
      pal_fade_apply(kAllGameBanks, 0xE1);
      stage_work_clear();
      ModuleRecord().versus_stop_sounds();
      bg_layers_reset(0);
      for (int side = 0; side < 2; ++side) {
        player_works[side].work.version = uint8_t(version_selection[side] <= 2 ? version_selection[side] : 2);
        player_works[side].chr_noted = player_works[side].colour_noted = kNothingShown;
      }
      s.auto_count = 0;
      game_state.select_done = 0;
      text_sprites_clear();
      sprite_list_clear();
      select_data_show();
      versus_text_palettes();
      PortraitColours();
      FramePalettes();
      // The stored speed shows at its position.
      vs_options.speed_pos = vs_speed_position(settings.live.options.byte(kOptVersusSpeed));
      // A stored speed that is not in the table runs at the next higher one: 5 finds position 5,
      // which is speed 7. The stored option itself is not rewritten here.
      stage_state.game_speed = kVsSpeeds[vs_options.speed_pos];
      ++s.sub;
      break;
    case 1:
      for (PlayerWork& p : player_works) p.human = 1;
      ++s.sub;
      break;
    case 2:
      // Both picks are reset before the drawing, because DrawSide reads the character, colour and
      // ready state set here.
      for (int side = 0; side < 2; ++side) ResetPick(player_works[side], side);
      text_sprites_clear();
      DrawPages();
      for (int side = 0; side < 2; ++side) DrawSide(side);
      ++s.sub;
      break;
    default:
      s.state = 1;
      s.sub = 0;
      // Commits the palette banks before the display is switched back on.
      pal_banks_commit();
      disp_enable(1);
      game_state.layer_mask = 8;
      pal_black_screen_default();
      if (IsNetGame() != 0) {
        main_requests.release = 1;
        main_requests.release_handshake = 2;
      }
      break;
  }
}

void Pick() {
  // Counts 0 to 39, five full blinks of 8 passes. The test is >= because the options run the same
  // counter up to 59 and may hand over a higher value.
  vs_options.blink = uint8_t(vs_options.blink >= 39 ? 0 : vs_options.blink + 1);
  for (int side = 0; side < 2; ++side) {
    if (player_works[side].human != 0) vs_pick_step(side);
  }
  // A side counts as done when it is ready and its lock frames have run out. Until both are done,
  // either can still take its pick back.
  const auto done = [](const PlayerWork& p) { return p.ready != 0 && p.ready_countdown == 0; };
  if (done(player_works[0]) && done(player_works[1])) {
    vs_screen.state = 2;
    vs_screen.sub = vs_screen.sub2 = 0;
    // A module of one version keeps its selections.
    if (ModuleRecord().versus_stores_versions) {
      for (int side = 0; side < 2; ++side) version_selection[side] = player_works[side].work.version;
    }
    // Leaves without drawing; the options state builds its whole screen on the next pass.
    return;
  }
  Draw();
}

void Options() {
  VsScreen& s = vs_screen;
  SetMenuBlock(-1, 0);
  // The first two passes rebuild the whole screen and return before the pads are read, so a button
  // pressed then has no effect here.
  if (s.sub < 2) {
    if (s.sub == 0) vs_options.row[0] = vs_options.row[1] = 0;
    text_sprites_clear();
    DrawPages();
    for (int side = 0; side < 2; ++side) DrawSide(side);
    DrawOptions();
    ++s.sub;
    Draw();
    return;
  }
  vs_options.blink = uint8_t(vs_options.blink >= 59 ? 0 : vs_options.blink + 1);
  int8_t moved[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const uint16_t w = player_works[side].pad_pressed;
    if (w & kUp) {
      vs_options.row[side] = uint8_t(vs_options.row[side] == 0 ? 4 : vs_options.row[side] - 1);
      snd_request_fwd(nullptr, kCursorSound, side);
    } else if (w & kDown) {
      vs_options.row[side] = uint8_t(vs_options.row[side] == 4 ? 0 : vs_options.row[side] + 1);
      snd_request_fwd(nullptr, kCursorSound, side);
    }
    // Taken in the same pass as up or down, a left or right press acts on the row just moved to,
    // since the changes are made further below. Right wins over left.
    moved[side] = int8_t((w & kRight) ? 1 : (w & kLeft) ? -1 : 0);
  }
  // In a linked match side 1 is put back on the handicap row each pass, so the shared rows follow
  // side 0 alone.
  if (IsNetGame() != 0) vs_options.row[1] = 0;
  const uint8_t r0 = vs_options.row[0];
  // Rounds and stage are shared values. When both sides push the same one in opposite directions,
  // side 1's push is dropped; otherwise the two steps would work against each other in one pass.
  if (r0 == vs_options.row[1] && r0 >= 3 && moved[0] != 0 && moved[1] == -moved[0]) moved[1] = 0;
  for (int side = 0; side < 2; ++side) {
    if (moved[side] != 0 && vs_option_change(side, vs_options.row[side], moved[side])) {
      snd_request_fwd(nullptr, kCursorSound, side);
    }
  }
  if ((player_works[0].pad_pressed | player_works[1].pad_pressed) & kStartButton) {
    s.state = 3;
    s.sub = 0;
    snd_request_fwd(nullptr, kConfirmSound, 0);
  }
  // The state test in the loop lets start win over going back, and ends the loop once one side has
  // gone back.
  for (int side = 0; side < 2 && s.state == 2; ++side) {
    // An exact comparison: the button goes back only when no other button is newly pressed in the
    // same pass.
    if (player_works[side].pad_pressed == kAltButton) {
      // Back to the pick, both sides' picks taken back.
      s.state = 1;
      s.sub = 0;
      for (int k = 0; k < 2; ++k) ResetPick(player_works[k], k);
    }
  }
  DrawOptions();
  for (int side = 0; side < 2; ++side) DrawSide(side);
  Draw();
}

// Settles the stage once, a random one included, and moves sub on so that the next pass runs Leave
// instead of drawing another.
void StagePick() {
  stage_state.stage = vs_stage_pick(kStageAtChoice[vs_options.stage_pos % 13]);
  stage_state.effects_signal = 1;
  ++vs_screen.sub;
}

void Leave() {
  vs_screen.state = 4;
  vs_screen.sub = 0;
  game_state.freeze = 0;
  Draw();
  // The colours are kept so that vs_select_run can give them back when a later linked match skips
  // the picking.
  for (int side = 0; side < 2; ++side) vs_options.kept_colour[side] = player_works[side].colour;
  pal_fade_out_default();
}

// Goes on drawing while the fade runs, and reports the end of the screen only when fade_busy is 0.
void Finish() {
  if (game_state.fade_busy == 0) game_state.select_done = 1;
  Draw();
}

// The side's new cell by its buttons: rows alternate; columns step over
// the pages' edges into the next or previous page.
void Cursor(PlayerWork& p, int side) {
  const uint8_t before = p.character;
  const uint16_t w = p.pad_pressed;
  int page = p.work.version <= 2 ? int(p.work.version) : 2;
  const uint8_t c = p.character < 12 ? p.character : 0;
  // Page 0 has fewer columns than the others, so a character from column 4 or 5 is treated there
  // as standing in column 3.
  int row = kGridCell[c][0], col = std::min<int>(kGridCell[c][1], vs_page_last_column(page));
  // With just two rows, up and down do the same.
  if (w & (kDown | kUp)) row = 1 - row;
  if (w & kLeft) {
    if (col == 0) {
      // Pages form a ring: left from column 0 of page 1 leads to column 3 of page 0, and left from
      // column 0 of page 0 to column 5 of page 2. The row is kept.
      page = page == 0 ? 2 : page - 1;
      col = vs_page_last_column(page);
    } else {
      --col;
    }
  } else if (w & kRight) {
    if (col == vs_page_last_column(page)) {
      page = page == 2 ? 0 : page + 1;
      col = 0;
    } else {
      ++col;
    }
  }
  p.work.version = uint8_t(page);
  p.character = kGridChars[row][col];
  // Stored on every choosing pass, not just on a confirm, so taking a pick back or reopening the
  // screen finds the last cell.
  Record(side).vs_character = p.character;
  if (p.character != before) {
    p.variant = 0;
    snd_request_fwd(nullptr, kCursorSound, side);
  }
}

// The colour choice; true when the side picked.
bool Colour(PlayerWork& p) {
  const int page = p.work.version;
  // Characters 8-11 are not on page 0's grid.
  if (page == 0 && p.character >= 8) return false;
  // For an assisted side this test is skipped, and the same button then counts as an ordinary pick
  // below.
  if ((p.pad_pressed & kAltButton) && p.assisted == 0) {
    // Page 2 uses colours 0 and 2, the other pages 0 and 1. On page 2 the ordinary pick gives 2
    // and this button 0, except for character 8, where the two are swapped.
    p.colour = page == 2 ? (p.character == 8 ? 2 : 0) : 1;
    return true;
  }
  if (p.pad_pressed & kPickButtons) {
    p.variant = 0;
    p.colour = page == 2 && p.character != 8 ? 2 : 0;
    return true;
  }
  return false;
}

}  // namespace

// Only the pages are zeroed, which is enough to free the entries; their other fields keep old
// values until they are refilled.
void sprite_list_clear() {
  for (SpriteListEntry& e : sprite_list) e.sprite.page = 0;
}

void sprite_list_emit() {
  // The sprites sit inside larger entries, so the size of an entry is passed as the stride.
  glyph_entries_emit(&sprite_list[0].sprite, sizeof(SpriteListEntry), kSpriteListEntries, true, true, nullptr);
}

void sprite_list_text(const uint8_t* record, uint8_t on) {
  text_runs_put(GlyphList{&sprite_list[0].sprite, sizeof(SpriteListEntry), kSpriteListEntries, nullptr}, record, on);
}

// Finds the first position at or above the speed: 4 gives position 4, 8 gives position 6 (speed
// 9), and anything above 11 gives 7.
uint8_t vs_speed_position(int32_t speed) {
  for (uint8_t p = 0; p < 8; ++p) {
    if (kVsSpeeds[p] >= speed) return p;
  }
  return 7;
}

int32_t vs_page_last_column(int32_t page) { return page == 0 ? 3 : 5; }

int16_t vs_stage_pick(int32_t option) { return option != 12 ? int16_t(option) : random_stage_pick(); }

// One pass for one side, in one of three phases: ready, confirming, or choosing. Confirming cannot
// be broken off; a side that is ready can still go back.
void vs_pick_step(int32_t side) {
  PlayerWork& p = player_works[side & 1];
  PlayerWork& o = player_works[(side & 1) ^ 1];
  if (p.ready != 0) {
    if (p.ready_countdown != 0) --p.ready_countdown;
    if (p.pad_pressed & kAltButton) {
      p.ready = 0;
      p.confirm_timer = 0;
      p.variant = 0;
      if (!NetMatch10()) p.colour = 0;
      p.ready_countdown = 0;
      p.character = Record(side).vs_character;
    }
  } else if (p.confirm_timer != 0) {
    // The side becomes ready when the count reaches 1, not 0, so kDecideFrames must be at least 2;
    // from 1 the count would drop to 0 and the side would return to choosing without a pick.
    if (--p.confirm_timer == 1) {
      p.ready = 1;
      p.confirm_timer = 0;
      p.ready_countdown = kLockFrames;
    }
  } else {
    // The cursor moves before the buttons are judged, so a direction and a pick in the same pass
    // choose the new cell.
    Cursor(p, side);
    // A forced pick takes the current cell and skips Colour, leaving the colour as it was.
    bool picked = vs_screen.force_pick != 0;
    if (!picked) {
      if (game_state.demo_fight != 0) {
        p.assisted = 1;
      } else if (vs_screen.auto_count != 0) {
        --vs_screen.auto_count;
        p.assisted = 1;
      } else {
        p.assisted = 0;
      }
      picked = Colour(p);
    }
    if (picked) {
      // The second to pick a character and colour the other side has takes
      // the other colour (of the two on page 2, of 0 and 1 elsewhere).
      if ((o.ready != 0 || o.confirm_timer != 0) && o.character == p.character && o.colour == p.colour) {
        // The exclusive or swaps 0 with 2 on page 2 and 0 with 1 elsewhere. When both sides pick
        // in the same pass, side 0 is stepped first and already has its confirm timer running, so
        // side 1 is the one that changes.
        p.colour ^= p.work.version == 2 ? 2 : 1;
      }
      snd_request_fwd(nullptr, kConfirmSound, side);
      p.confirm_timer = kDecideFrames;
      if (game_state.demo_fight != 0) game_state.chosen_chr = p.character;
    }
  }
  DrawSide(side & 1);
}

// Returns true when the value changed, which the caller answers with the cursor sound.
bool vs_option_change(int32_t side, int32_t row, int32_t step) {
  switch (row) {
    case 0: return versus_handicap_step(side, step);
    case 1: {
      // Speed stops at both ends instead of wrapping; a push against an end returns false and
      // stays silent.
      const int p = std::clamp(vs_options.speed_pos + step, 0, 7);
      if (p == vs_options.speed_pos) return false;
      vs_options.speed_pos = uint8_t(p);
      stage_state.game_speed = kVsSpeeds[p];
      settings.live.options.byte(kOptVersusSpeed) = kVsSpeeds[p];
      return true;
    }
    case 2:
      // A switch with two values, so left and right both just flip it.
      game_state.time_limit_on ^= 1;
      return true;
    case 3: versus_rounds_step(step); return true;
    default: vs_options.stage_pos = versus_wrapped_step(vs_options.stage_pos, step, 12); return true;
  }
}

void vs_select_run() {
  for (int s = 0; s < 2; ++s) {
    player_works[s].pad_held = pad_states[s].held;
    player_works[s].pad_pressed = pad_states[s].pressed;
  }
  // On one console (the match without the link) the first pad picks for
  // both sides; the options are its own.
  if (IsNetGame() == 0 && vs_screen.state == 1) {
    player_works[1].pad_held = player_works[0].pad_held;
    player_works[1].pad_pressed = player_works[0].pad_pressed;
  }
  // Tested before the switch, so once opening is finished the picking never gets a pass. Opening
  // left sub at 0, and the stage is therefore picked in this same call; the characters are those
  // ResetPick took from the records.
  if (NetMatch10() && vs_screen.state == 1) {
    vs_screen.state = 3;
    for (int s = 0; s < 2; ++s) player_works[s].colour = vs_options.kept_colour[s];
    main_requests.release = 1;
  }
  switch (vs_screen.state) {
    case 0: Open(); break;
    case 1: Pick(); break;
    case 2: Options(); break;
    case 3:
      if (vs_screen.sub == 0) StagePick();
      else Leave();
      break;
    default: Finish(); break;
  }
}

// ---- The result screen ------------------------------------------------------------------------

namespace {

// Character at each head position, left to right. kColumnOffset is the reverse of it:
// kColumnOffset[kHeadOrder[i]] is 23 * i, for example position 8 holds character 10 at offset 184.
// Change both together, or counts will stand under the wrong heads.
constexpr uint8_t kHeadOrder[12] = {0, 4, 1, 5, 2, 6, 3, 7, 10, 11, 9, 8};
constexpr int16_t kColumnOffset[12] = {0, 46, 92, 138, 23, 69, 115, 161, 253, 230, 184, 207};
// Side 0 has the lower block and side 1 the upper, each listed from the bottom up. Rows are 9
// apart within a group of three and 12 apart between groups.
constexpr int16_t kRecordRowY[2][9] = {{197, 188, 179, 167, 158, 149, 137, 128, 119}, {87, 78, 69, 57, 48, 39, 27, 18, 9}};
constexpr int32_t kRecordSlot = 120;  // 2 sides x 9 rows x 12 columns x 2 digits
constexpr uint8_t kRecordPlain = 12, kRecordLit = 47;

uint16_t ResultColour(int i) { return palettes.output.bank(8)[i]; }

// u, v, tw and th describe the source picture, w and h its size on screen; the panels shrink from
// about 160 x 80 to 48 x 30.
struct Panel {
  uint8_t page, palette;
  int16_t x, y;
  uint8_t u, v, tw, th, w, h;
};
constexpr Panel kPanels[6] = {
    {25, 32, 7, 25, 5, 6, 160, 79, 48, 30},   {25, 33, 7, 55, 5, 88, 160, 80, 48, 30},
    {25, 34, 7, 85, 5, 172, 160, 80, 48, 30}, {25, 32, 7, 135, 5, 6, 160, 79, 48, 30},
    {25, 33, 7, 165, 5, 88, 160, 80, 48, 30}, {25, 34, 7, 195, 5, 172, 160, 80, 48, 30},
};

struct BlinkState {
  uint8_t frames;
};
BlinkState g_blink;

// The counts' digits: the small letters of the page at (832, 256) (a
// character byte c at code c + 64, 7 x 9 pixels with their outline), so
// that rows 9 pixels apart and digits 8 apart do not overlap; a count
// below 10 leaves its tens blank.
constexpr int8_t kSmallDigitsPage = 0x1D;
constexpr uint8_t kSmallDigit0 = '0' + 64, kSmallBlank = ' ' + 64;

// Writes one character's nine counts for one side. The same call serves for drawing and for
// recolouring, since it rebuilds the digits from the tables each time.
void RecordColumn(int side, int c, uint8_t palette) {
  for (int row = 0; row < 9; ++row) {
    const uint8_t* t = versus_count_table(side, row / 3, row % 3);
    // A missing table counts as 0. The cap at 99 keeps the count within its two digits: 120 shows
    // as 99.
    const uint32_t n = t != nullptr ? std::min<uint32_t>(t[c], 99) : 0;
    const uint8_t codes[2] = {n < 10 ? kSmallBlank : uint8_t(kSmallDigit0 + n / 10), uint8_t(kSmallDigit0 + n % 10)};
    const uint8_t colours[2] = {palette, palette};
    // Every digit pair has a fixed slot, so a second call replaces the first. Side 1, row 2,
    // character 3 gives 120 + ((9 + 2) * 12 + 3) * 2 = 390.
    text_sprites_put_row(kColumnOffset[c] + 107, kRecordRowY[side][row], kRecordSlot + ((side * 9 + row) * 12 + c) * 2,
                         kSmallDigitsPage, codes, colours, 2, 8);
  }
}

}  // namespace

// Fills entries 0 to 23, each portrait directly followed by its frame. Later entries are left
// alone, so pictures already there would still be emitted.
void select_grid_layout() {
  PortraitColours();
  for (int i = 0; i < 12; ++i) {
    PortraitEntry(sprite_list[2 * i], kHeadOrder[i], 104 + 23 * i, 114, 1);
    FrameEntry(sprite_list[2 * i + 1], 104 + 23 * i, 114, 22, 22);
  }
}

void result_grid_lines_draw() {
  const uint16_t colour = ResultColour(80);
  for (int16_t y : {54, 84, 164, 194}) flat_rect_emit(96, y, 288, 1, colour);
  for (int16_t y : {27, 135}) {
    // Eleven lines divide twelve heads. A head is 22 wide on a pitch of 23, so the line at 104 +
    // 22 = 126 falls in the free pixel between two.
    for (int i = 0; i < 11; ++i) flat_rect_emit(126 + 23 * i, y, 1, 88, colour);
  }
}

void sprite_list6_emit() {
  // Each emit goes in front of the entry's list, which draws from its
  // front: a row's panel first, so that it draws over its two rectangles.
  for (int i = 0; i < 6; ++i) {
    // Gives 0, 30, 60 and then 110, 140, 170: the second three panels are set off by 20 more. This
    // has to match the y values in kPanels, which are 25 + o.
    const int32_t o = 30 * i + (i >= 3 ? 20 : 0);
    const Panel& k = kPanels[i];
    SpriteListEntry panel{};
    panel.sprite = TextSprite{k.x, k.y, uint16_t(k.u / 16 | (k.v / 16) << 4), uint8_t(0x80 | k.palette),
                              text_page_byte(int8_t(k.page)), k.w, k.h};
    panel.tex_w = k.tw;
    panel.tex_h = k.th;
    glyph_entries_emit(&panel.sprite, sizeof(SpriteListEntry), 1, true, true, nullptr);
    // The smaller rectangle is emitted before the larger one for the same reason as the panel: the
    // one emitted last is drawn first and ends up underneath.
    flat_rect_emit(6, 28 + o, 46, 24, ResultColour(i % 3 == 2 ? 82 : 81));
    flat_rect_emit(0, 27 + o, 98, 26, ResultColour(83 + i % 3));
  }
}

void vs_records_draw() {
  for (int side = 0; side < 2; ++side) {
    for (int c = 0; c < 12; ++c) RecordColumn(side, c, kRecordPlain);
  }
  // Restarts the blink, so the columns stay plain for the first 7 passes after the drawing.
  g_blink = BlinkState{};
}

// A cycle of 16 passes: nothing is written on 1 to 7, the columns are lit on 8 to 15, and pass 16
// writes them plain and restarts the count.
void vs_records_blink() {
  const uint8_t f = ++g_blink.frames;
  if (f < 8) return;
  const uint8_t palette = f < 16 ? kRecordLit : kRecordPlain;
  for (int side = 0; side < 2; ++side) {
    const uint8_t c = player_works[side].character < 12 ? player_works[side].character : 0;
    RecordColumn(side, c, palette);
  }
  if (f >= 16) g_blink.frames = 0;
}

void pal_tables_from_data() {
  std::copy(kPaletteTableA.begin(), kPaletteTableA.end(), palettes.source.bank(0));
  std::copy(kPaletteTableA.begin(), kPaletteTableA.end(), palettes.source.bank(1));
  std::copy(kPaletteTableB.begin(), kPaletteTableB.end(), palettes.source.bank(2));
  FramePalettes();
  // Goes to palette 28, just behind the twelve portrait palettes, so PortraitColours does not
  // overwrite it.
  std::copy(kPaletteTableD.begin(), kPaletteTableD.begin() + 16, palettes.source.bank(7) + 16 * 12);
}
