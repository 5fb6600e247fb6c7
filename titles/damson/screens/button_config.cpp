/*
 * Lets both sides move a cursor over eight button rows at the same time and cycle the row's button
 * through eight actions or none. Edits go straight into the live option masks, and each accepted
 * press redraws that side from them. The loop tests START first, then handles both pads, then lays
 * out the background or, when paused, the stage, and waits a frame. START from either side ends
 * the screen for both and copies the live options to a store.
 */
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/screens/button_config.h"

#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

ButtonConfigState button_config;

namespace {

constexpr int32_t kSoundCursor = 33;
constexpr int8_t kIconPage = 30;
constexpr uint8_t kPalIcon = 42, kPalLabel = 47, kPalName = 47, kPalCursor = 46, kPalIconCursor = 39;
// One past the last action: it indexes the dashes in kActionNames and is the ninth stop when a
// button is cycled.
constexpr int kUnassigned = 8;
constexpr int kFightStep = 5;

// What each row shows: an icon's code, or a label's two characters.
struct RowFace {
  uint8_t icon;
  uint8_t label[2];
};
constexpr RowFace kRowFaces[8] = {{208, {}}, {210, {}}, {0, {28, 1}},  {209, {}},
                                  {211, {}}, {0, {34, 1}}, {0, {28, 2}}, {0, {34, 2}}};
// A label takes two entries, so the number after its first is left free: row 2 has 262 and 263,
// and row 3 starts at 264.
constexpr int32_t kButtonSlots[2][8] = {{260, 261, 262, 264, 265, 266, 268, 270},
                                        {272, 273, 274, 276, 277, 278, 280, 282}};
// The names' column: three entries a row.
constexpr int32_t kNameSlots = 300, kNameEntries = 3;
constexpr const char* kActionNames[9] = {"LP", "MP", "HP", "PPP", "LK", "MK", "HK", "KKK", "---"};

bool Paused() { return game_state.paused_side != 0; }

int32_t RowY(int row) { return 176 - 16 * row; }

uint16_t& Mask(int32_t side, int action) { return settings.live.options.masks[side & 1][action]; }

// Short names are padded with spaces so that all three entries are rewritten: LP becomes 140, 144,
// 96 and leaves nothing of an earlier PPP. Side 1's row 7 starts at entry 300 + 24 + 21 = 345.
void NameAt(int32_t side, int row, const char* name, uint8_t palette) {
  uint8_t segment[2 + kNameEntries] = {28};
  int i = 0;
  for (; i < kNameEntries && name[i] != '\0'; ++i) segment[1 + i] = uint8_t(name[i] + 64);
  for (; i < kNameEntries; ++i) segment[1 + i] = uint8_t(' ' + 64);
  segment[1 + kNameEntries] = 0;
  text_line_put(136 * side + 111, RowY(row), kNameSlots + 24 * side + kNameEntries * row, palette, segment, 1);
}

void LayoutLayer2() {
  ++bg_layers[2].scroll_y;
  bg_layer2_layout_wrap();
}

}  // namespace

void button_config_screen() {
  ++palettes.changed;
  if (!Paused()) LayoutLayer2();
  screen_layers_emit();
  gtask_wait(1);
  button_config_init();
  while (((pad_states[0].pressed | pad_states[1].pressed) & kPadStart) == 0) {
    button_config_input(0, pad_states[0].pressed);
    button_config_input(1, pad_states[1].pressed);
    if (Paused()) {
      if (flow_state.step2 == kFightStep) stage_frame();
    } else {
      LayoutLayer2();
    }
    screen_layers_emit();
    gtask_wait(1);
  }
  if (settings.live.options.byte(kOptLinkedPlay) == 2) settings.linked_options = settings.live.options;
  else OwnStore().options = settings.live.options;
}

void button_config_init() {
  const int32_t slot = Paused() ? 220 : 0;
  const int32_t next = text_line_write(slot, 114, 48, kPalLabel, "BUTTON CONFIG");
  text_line_write(next, 96, 216, kPalCursor, "START TO END");
  button_config.cursor[0] = button_config.cursor[1] = 0;
  for (int32_t side = 0; side < 2; ++side) {
    button_config_draw(side);
    button_config_names_draw(side);
  }
}

void button_config_input(int32_t side, uint16_t pressed) {
  int8_t& cursor = button_config.cursor[side & 1];
  bool changed = false;
  if (pressed & kPadDown) {
    cursor = button_config_cursor_move(1, cursor);
    changed = true;
  }
  if (pressed & kPadUp) {
    cursor = button_config_cursor_move(-1, cursor);
    changed = true;
  }
  // Left and right must be the word's sole bit, while up and down are tested within it, so a
  // diagonal press moves the cursor without reassigning.
  if (pressed == kPadRight) {
    button_config_assign(1, side);
    changed = true;
  } else if (pressed == kPadLeft) {
    button_config_assign(-1, side);
    changed = true;
  }
  if (!changed) return;
  snd_request_fwd(nullptr, kSoundCursor, side);
  button_config_draw(side);
  button_config_names_draw(side);
}

int8_t button_config_cursor_move(int32_t delta, int8_t cursor) {
  const int32_t c = cursor + delta;
  return int8_t(c < 0 ? 7 : c > 7 ? 0 : c);
}

// Takes the bit out of the action that holds it, steps the action, and puts the bit into the new
// one. Stepping +1 from action 7 gives 8, unassigned, where no mask gets the bit; the next step
// gives 9, which wraps to 0. Buttons may share an action, since a mask can hold several bits.
void button_config_assign(int32_t delta, int32_t side) {
  const uint16_t bit = kButtonConfigRows[button_config.cursor[side & 1] & 7];
  int i = kUnassigned;
  for (int k = 0; k < 8; ++k) {
    if (Mask(side, k) & bit) {
      i = k;
      break;
    }
  }
  if (i < kUnassigned) Mask(side, i) &= uint16_t(~bit);
  i += delta;
  if (i < 0) i = kUnassigned;
  if (i > kUnassigned) i = 0;
  if (i < kUnassigned) Mask(side, i) |= bit;
  button_config_names_draw(side);
}

void button_config_draw(int32_t side) {
  const int32_t s = side & 1;
  for (int row = 0; row < 8; ++row) {
    const RowFace& f = kRowFaces[row];
    if (f.icon != 0) {
      text_sprite_set(136 * s + 85, RowY(row), kButtonSlots[s][row], kIconPage, kPalIcon, f.icon, 0, 0);
    } else {
      const uint8_t label[4] = {28, f.label[0], f.label[1], 0};
      text_line_put(136 * s + 86, RowY(row), kButtonSlots[s][row], kPalLabel, label, 1);
    }
  }
  // The cursor row is recoloured after all rows are set, because setting a row gives it its normal
  // palette; a label needs both of its entries changed.
  const int row = button_config.cursor[s] & 7;
  TextSprite* at = &text_layer.sprites[kButtonSlots[s][row]];
  if (kRowFaces[row].icon != 0) {
    at->attr = kPalIconCursor;
  } else {
    at[0].attr = kPalCursor;
    at[1].attr = kPalCursor;
  }
}

void button_config_names_draw(int32_t side) {
  const int32_t s = side & 1;
  const int cursor = button_config.cursor[s] & 7;
  bool named[8] = {};
  for (int k = 0; k < 8; ++k) {
    for (int row = 0; row < 8; ++row) {
      if (!(Mask(s, k) & kButtonConfigRows[row])) continue;
      NameAt(s, row, kActionNames[k], row == cursor ? kPalCursor : kPalName);
      named[row] = true;
    }
  }
  // Rows whose bit no mask holds get the dashes, which also replaces the name of an action just
  // removed.
  for (int row = 0; row < 8; ++row) {
    if (!named[row]) NameAt(s, row, kActionNames[kUnassigned], row == cursor ? kPalCursor : kPalName);
  }
}
