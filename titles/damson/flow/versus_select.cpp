/*
 * Runs the versus select as a small state machine kept in vs_screen: state picks the step (0
 * prepare, 1 characters, 2 settings, 3 stage, 4 finish) and sub the phase within it. One call a
 * frame copies the pads, runs one step and draws the text layer. The sides' choices build up in
 * player_works, the stage choice in versus_select and the lasting values in each side's settings
 * record. Cancelling in the settings goes back to the characters, and select_done tells the caller
 * that the screen is over. A Form holds the button rules and the flag that tell the list from the
 * grid.
 */
#include "titles/damson/flow/versus_select.h"

#include <algorithm>
#include <cstdio>

#include "shell/netplay/net_session.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

VsScreen vs_screen;
VersusSelectState versus_select;

// The position and character tables must stay inverses of each other: character 8 sits at list
// position 11, and position 11 holds 8. SideStep maps the character to its place and back on each
// choosing frame, so a mismatched pair would move the cursor with no button pressed.
const uint8_t kVersusListPos[12] = {0, 2, 4, 6, 1, 3, 5, 7, 11, 10, 8, 9};
const uint8_t kVersusListChar[12] = {0, 4, 1, 5, 2, 6, 3, 7, 10, 11, 9, 8};
const uint8_t kVersusGridCell[12] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 10, 8, 9};
const uint8_t kVersusGridChar[12] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 9, 8};
const uint8_t kStageChoiceIndex[13] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 10, 8, 9, 12};
const uint8_t kStageAtChoice[13] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 9, 8, 12};
const int8_t kRandomStages[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, -1, -1, -1};

namespace {

constexpr uint16_t kStartButton = 0x0800, kAltButton = 0x20, kListCancel = 0x10, kGridCancel = 0x20;
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr int32_t kCursorSound = 33, kConfirmSound = 34;
constexpr uint8_t kLinkedSelectState = 10;
constexpr uint8_t kPlain = 47, kHighlight = 46, kFrameA = 30, kFrameB = 31;
constexpr uint8_t kNothingShown = 255;

// Text entries: each side's names and the grid, the rows, the records.
constexpr int32_t kNameSlots[2] = {40, 130};
// The ranges must not overlap within a form. The list names take 12 * 7 = 84 entries a side
// (40-123 and 130-213); the grid's names reuse 40-75, since one form is up at a time.
constexpr int32_t kGridSlot = 40, kCursorSlots[2] = {230, 240}, kRowSlots[2] = {260, 320}, kRecordSlots[2] = {380, 420};
constexpr int32_t kTitleSlot = 0;

struct Form {
  bool list;
  uint16_t decide_alt;  // takes colour 1
  bool Cancelled(const PlayerWork& p) const {
    return list ? p.pad_held == kListCancel : (p.pad_held & kGridCancel) != 0;
  }
  bool CancelsSettings(const PlayerWork& p) const { return p.pad_held == (list ? kListCancel : kGridCancel); }
};
constexpr Form kList{true, kStartButton};
constexpr Form kGrid{false, kAltButton};

bool LinkedSelect() { return IsNetGame() != 0 && game_state.link_state == kLinkedSelectState; }

VersusRecord& Record(int side) { return settings.live.buttons.sides[side & 1]; }

void ReadPads() {
  for (int s = 0; s < 2; ++s) {
    player_works[s].pad_held = pad_states[s].held;
    player_works[s].pad_pressed = pad_states[s].pressed;
  }
}

void ResetChoice(PlayerWork& p, int side) {
  p.ready = 0;
  p.confirm_timer = 0;
  p.confirmed = 0;
  p.ready_countdown = 0;
  p.colour = 0;
  p.variant = 0;
  // A remembered character outside 0-11 falls back to 0 for side 0 and 4 for side 1, the first two
  // places of the list.
  p.character = Record(side).vs_character < 12 ? Record(side).vs_character : uint8_t(side == 0 ? 0 : 4);
}

// ---- Drawing ----------------------------------------------------------------------------------

// Up to `room` letters of a plain string, 8 pixels apart, from `slot` on;
// the entries it does not fill are freed.
void PutLetters(int32_t x, int32_t y, int32_t slot, uint8_t palette, const char* text, int room) {
  // Seven letters at most leave the eighth code 0 as the end mark. The entries are freed before
  // the writing, so a short name leaves nothing of a longer one behind.
  uint8_t codes[8] = {};
  for (int i = 0; i < room && i < 7 && text[i] != 0; ++i) codes[i] = uint8_t(text[i] + 64);
  std::fill(text_layer.sprites + slot, text_layer.sprites + slot + room, TextSprite{});
  text_sprites_put_str(x, y, slot, 28, palette, codes, 8);
}

void DrawListNames(int side) {
  const PlayerWork& p = player_works[side];
  const int32_t x = side == 0 ? 32 : 116;
  for (int pos = 0; pos < 12; ++pos) {
    const uint8_t c = kVersusListChar[pos];
    const bool cursor = c == p.character;
    // The cursor's name blinks while the side chooses; the chosen one is lit.
    const bool lit = cursor && (p.confirmed != 0 || p.ready != 0 || versus_select.blink < 20);
    PutLetters(x, 200 - 10 * pos, kNameSlots[side] + 7 * pos, lit ? kHighlight : kPlain, chr_name(c), 7);
  }
}

void DrawGridCursor(int side) {
  const PlayerWork& p = player_works[side];
  const int cell = kVersusGridCell[p.character < 12 ? p.character : 0];
  // The two marks sit at opposite edges of the cell, so both stay readable on a shared one. Cell 5
  // is column 1, row 1: x 156 for side 0, 184 for side 1, y 72.
  const int32_t x = 128 + 32 * (cell % 4) + (side == 0 ? -4 : 24), y = 40 + 32 * (cell / 4);
  // The frame blinks between two palettes every two frames while choosing.
  const bool choosing = p.ready == 0 && p.confirm_timer == 0;
  // sub2 counts up just in calls for a choosing side, as the && stops before it otherwise, and two
  // choosing sides share the counter. Its wrap at 256 falls in step with the four-count blink.
  const uint8_t pal = choosing && (vs_screen.sub2++ & 2) ? kFrameB : kFrameA;
  text_line_write(kCursorSlots[side], x, y + 18, pal, side == 0 ? "1" : "2");
}

void DrawGrid() {
  for (int cell = 0; cell < 12; ++cell) {
    const uint8_t c = kVersusGridChar[cell];
    PutLetters(128 + 32 * (cell % 4) + 4, 256 - (40 + 32 * (cell / 4)) - 12, kGridSlot + 3 * cell, kPlain, chr_name(c), 3);
  }
}

void DrawRecords() {
  for (int side = 0; side < 2; ++side) {
    const VersusRecord& r = Record(side);
    const int32_t x = side == 0 ? 16 : 256;
    const uint32_t counts[3] = {r.matches_won, r.matches_lost, r.matches_drawn};
    for (int k = 0; k < 3; ++k) {
      text_sprites_put_number(x + 28 * k, 100, kRecordSlots[side] + 2 * k, 2, std::min<uint32_t>(counts[k], 99), kPlain);
    }
    // Whole percent, rounded down: 7 of 9 gives 77. No rounds fought gives 0 rather than a
    // division by zero, and the cap keeps it to three digits.
    const uint32_t ratio = r.rounds_fought != 0 ? std::min<uint32_t>(100u * r.ko_wins / r.rounds_fought, 100) : 0;
    text_sprites_put_number(x + 88, 100, kRecordSlots[side] + 6, 3, ratio, kHighlight);
  }
}

void DrawSide(const Form& f, int side) {
  PlayerWork& p = player_works[side];
  if (f.list) DrawListNames(side);
  else DrawGridCursor(side);
  p.chr_noted = p.character;
  p.colour_noted = p.colour;
}

void DrawRows(int side) {
  const int32_t x = side == 0 ? 24 : 216;
  int32_t slot = kRowSlots[side];
  const VersusRecord& r = Record(side);
  char marks[9] = {};
  // Handicap 3 shows as XXXOOOOO; the ninth byte stays 0 and ends the string.
  for (int i = 0; i < 8; ++i) marks[i] = i < r.handicap ? 'X' : 'O';
  const bool on_stage = versus_select.row[0] == 2 || versus_select.row[1] == 2;
  const auto pal = [&](int row) { return versus_select.row[side] == row ? kHighlight : kPlain; };
  // The side's 60 entries are freed first because the rows are chained, each starting at the slot
  // the last one returned. This is also how the stage row vanishes in its blink: it is cleared and
  // not written again.
  std::fill(text_layer.sprites + slot, text_layer.sprites + slot + 60, TextSprite{});
  slot = text_line_write(slot, x, 180, pal(0), marks);
  char rounds[12];
  std::snprintf(rounds, sizeof rounds, "ROUND %d", int(game_settings.rounds_setting));
  slot = text_line_write(slot, x, 192, pal(1), rounds);
  // The stage row blinks while a side is on it: shown 41 frames of 60.
  if (!on_stage || versus_select.blink <= 40) {
    const uint8_t stage = kStageAtChoice[versus_select.stage_choice % 13];
    text_line_write(slot, x, 204, pal(2), stage == 12 ? "RANDOM" : chr_name(stage));
  }
}

// ---- Steps ------------------------------------------------------------------------------------

void Prepare(const Form& f) {
  VsScreen& s = vs_screen;
  // Preparing takes two calls. Phase 0 resets the screen, music and palettes; phase 1 resets the
  // choices and draws. A cancel in the settings enters at phase 1, so the music is not requested
  // again.
  if (s.sub == 0) {
    text_sprites_clear();
    obj_pools_init();
    snd_stop_all();
    snd_bank1_apply_fwd();
    if (f.list || game_state.link_state != kLinkedSelectState) bgm_request(14);
    for (PlayerWork& p : player_works) p.chr_noted = p.colour_noted = kNothingShown;
    s.auto_count = 0;
    stage_state.effects_signal = 0;
    game_state.select_done = 0;
    select_data_show();
    versus_text_palettes();
    ++s.sub;
    return;
  }
  for (int side = 0; side < 2; ++side) {
    player_works[side].human = 1;
    ResetChoice(player_works[side], side);
  }
  text_sprites_clear();
  if (f.list) {
    text_line_write(kTitleSlot, 156, 16, kHighlight, "VERSUS");
  } else {
    DrawGrid();
    DrawRecords();
  }
  for (int side = 0; side < 2; ++side) DrawSide(f, side);
  s.state = 1;
  s.sub = 0;
  bg_view.layer_order = 0x3012;
  game_state.layer_mask = 12;
  pal_banks_commit();
  if (versus_select.shown_once == 0) {
    versus_select.shown_once = 1;
    pal_black_screen_default();
  }
}

// Moves one side through choosing, confirming and ready, tested in reverse order so that a later
// phase shuts out the earlier ones. A decision starts 90 confirm frames in which input is ignored;
// then ready is set with a countdown of 48. Cancelling works from the ready phase and clears the
// side's choice without waiting for that countdown.
void SideStep(const Form& f, int side) {
  PlayerWork& p = player_works[side];
  PlayerWork& o = player_works[side ^ 1];
  if (p.ready != 0) {
    if (p.ready_countdown != 0) --p.ready_countdown;
    if (f.Cancelled(p)) ResetChoice(p, side), DrawSide(f, side);
    return;
  }
  if (p.confirm_timer != 0) {
    if (--p.confirm_timer == 0) {
      p.ready = 1;
      p.ready_countdown = kLockFrames;
    }
    return;
  }
  const uint8_t before = p.character;
  if (p.cursor_locked == 0) {
    const uint16_t w = p.pad_pressed;
    if (f.list) {
      int pos = kVersusListPos[p.character < 12 ? p.character : 0];
      if (w & kUp) pos = pos == 0 ? 11 : pos - 1;
      else if (w & kDown) pos = pos == 11 ? 0 : pos + 1;
      p.character = kVersusListChar[pos];
    } else {
      const int cell = kVersusGridCell[p.character < 12 ? p.character : 0];
      // Row and column wrap by themselves: right from character 8 (cell 11, column 3, row 2) goes
      // to cell 8, which holds character 10.
      int col = cell % 4, row = cell / 4;
      if (w & kUp) row = row == 0 ? 2 : row - 1;
      else if (w & kDown) row = row == 2 ? 0 : row + 1;
      if (w & kLeft) col = col == 0 ? 3 : col - 1;
      else if (w & kRight) col = col == 3 ? 0 : col + 1;
      p.character = kVersusGridChar[col + 4 * row];
    }
    // Stored on each choosing frame, so ResetChoice puts the cursor back where it was last.
    Record(side).vs_character = p.character;
    if (p.character != before) {
      p.variant = 0;
      snd_request_fwd(nullptr, kCursorSound, side);
    }
  }
  bool decided = vs_screen.force_pick != 0;
  if (!decided) {
    // While assisted is set the side's buttons cannot decide, though force_pick still can.
    // auto_count is shared, so two choosing sides use up two counts a frame.
    if (game_state.demo_fight != 0) {
      p.assisted = 1;
    } else if (vs_screen.auto_count != 0) {
      --vs_screen.auto_count;
      p.assisted = 1;
    } else {
      p.assisted = 0;
    }
    if (p.assisted == 0) {
      if (p.pad_pressed & f.decide_alt) p.colour = 1, decided = true;
      else if (p.pad_pressed & kAttackButtons) p.colour = 0, decided = true;
    }
  }
  // Side 0 is stepped first, so when both decide on the same frame it is side 1 that finds the
  // other confirmed and takes the other colour.
  if (decided) {
    // The second to choose a character and colour the other side has gets
    // the other colour.
    if (o.character == p.character && o.confirmed != 0 && o.colour == p.colour) p.colour ^= 1;
    p.variant = 0;
    p.confirmed = 1;
    snd_request_fwd(nullptr, kConfirmSound, side);
    p.confirm_timer = kDecideFrames;
    if (game_state.demo_fight != 0) game_state.chosen_chr = p.character;
  }
  if (decided || p.character != p.chr_noted || p.colour != p.colour_noted) DrawSide(f, side);
  else if (!f.list) DrawGridCursor(side);
}

void Characters(const Form& f) {
  if (!f.list && LinkedSelect()) {
    vs_screen.state = 2;
    vs_screen.sub = 0;
    return;
  }
  for (int side = 0; side < 2; ++side) {
    if (player_works[side].human != 0) SideStep(f, side);
  }
  if (f.list) {
    // Tested with >=, since the settings step runs the same counter up to 59 and a cancel can hand
    // over a value above 39.
    versus_select.blink = uint8_t(versus_select.blink >= 39 ? 0 : versus_select.blink + 1);
    for (int side = 0; side < 2; ++side) DrawListNames(side);
  }
  const auto done = [](const PlayerWork& p) { return p.ready != 0 && p.confirm_timer == 0; };
  if (done(player_works[0]) && done(player_works[1])) {
    vs_screen.state = 2;
    vs_screen.sub = 0;
  }
}

void Settings(const Form& f) {
  VsScreen& s = vs_screen;
  VersusSelectState& v = versus_select;
  // The first two calls just draw the rows and read no button, so nothing pressed during them
  // changes a setting.
  if (s.sub < 2) {
    if (s.sub == 0) v.row[0] = v.row[1] = 0, v.last_move[0] = v.last_move[1] = 0;
    for (int side = 0; side < 2; ++side) DrawRows(side);
    ++s.sub;
    return;
  }
  v.blink = uint8_t(v.blink >= 59 ? 0 : v.blink + 1);
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    if (f.CancelsSettings(p)) {
      // Phase 1 of Prepare resets both sides' choices, whichever side cancelled; rounds, handicap
      // and stage are kept.
      s.state = 0;
      s.sub = 1;
      return;
    }
  }
  if ((player_works[0].pad_pressed | player_works[1].pad_pressed) & kStartButton) {
    s.state = 3;
    s.sub = 0;
    snd_request_fwd(nullptr, kConfirmSound, 0);
    return;
  }
  // The moves are gathered for both sides before one is applied, because the clash test needs both
  // rows and both moves.
  int8_t moved[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    // In wireless play only side 0's row follows this console's input.
    if (!f.list && IsNetGame() != 0 && side == 1 && GetOwnPlayerIndex() != 1) continue;
    const uint16_t w = player_works[side].pad_pressed;
    if (w & kUp) v.row[side] = uint8_t(v.row[side] == 0 ? 2 : v.row[side] - 1);
    else if (w & kDown) v.row[side] = uint8_t(v.row[side] == 2 ? 0 : v.row[side] + 1);
    moved[side] = int8_t((w & kRight) ? 1 : (w & kLeft) ? -1 : 0);
  }
  // Side 1's move is ignored on a shared row side 0 moved the other way.
  if (v.row[0] == v.row[1] && v.row[0] != 0 && moved[0] != 0 && moved[1] == -moved[0]) moved[1] = 0;
  for (int side = 0; side < 2; ++side) {
    if (moved[side] != 0) {
      v.last_move[side] = moved[side];
      if (versus_row_change(side, v.row[side], moved[side])) snd_request_fwd(nullptr, kCursorSound, side);
    }
  }
  for (int side = 0; side < 2; ++side) DrawRows(side);
}

void Leave(const Form& f) {
  VsScreen& s = vs_screen;
  // The random choice is settled here, one call before the fade can start, so stage_state.stage
  // gets a real stage and not 12.
  if (s.sub == 0) {
    const uint8_t stage = kStageAtChoice[versus_select.stage_choice % 13];
    stage_state.stage = stage == 12 ? random_stage_pick() : stage;
    stage_state.effects_signal = 1;
    ++s.sub;
    return;
  }
  s.state = 4;
  s.sub = 0;
  if (f.list || !(IsNetGame() != 0 && game_state.link_state == kLinkedSelectState)) pal_fade_out_default();
}

void Finish() {
  // For a linked grid select Leave starts no fade, so this need not wait for one.
  if (game_state.fade_busy == 0) game_state.select_done = 1;
}

void Run(const Form& f) {
  ReadPads();
  switch (vs_screen.state) {
    case 0: Prepare(f); break;
    case 1: Characters(f); break;
    case 2: Settings(f); break;
    case 3: Leave(f); break;
    default: Finish(); break;
  }
  text_layer_draw();
}

}  // namespace

void text_palette_hue(uint8_t palette, uint16_t colour) {
  // Sixteen palettes to a bank from bank 6 on: palette 46 is bank 8, colours 224-239.
  uint16_t* c = palettes.source.bank(6 + palette / 16) + 16 * (palette % 16);
  // The font's glyphs: its darkest index the outline, the others the hue.
  c[0] = 0;
  c[1] = 0x0421;
  for (int i = 2; i < 16; ++i) c[i] = colour;
}

void versus_text_palettes() {
  struct Hue {
    uint8_t palette;
    uint16_t colour;
  };
  static constexpr Hue kHues[] = {{46, 0x03FF}, {47, 0x4E73}, {14, 0x7FE0}, {30, 0x029F}, {31, 0x001F}};
  for (const Hue& h : kHues) text_palette_hue(h.palette, h.colour);
}

bool settings_byte_c() { return settings.live.options.byte(kOptVersusList) != 0; }

int16_t random_stage_pick() {
  int8_t s;
  do {
    s = kRandomStages[rand8() % 16];
  } while (s < 0);
  return s;
}

bool versus_handicap_step(int32_t side, int32_t step) {
  VersusRecord& r = Record(side);
  const int h = std::clamp(r.handicap + step, 0, 7);
  if (h == r.handicap) return false;
  r.handicap = uint8_t(h);
  return true;
}

void versus_rounds_step(int32_t step) {
  // Shifted to 0-2 for the wrap and back: 3 rounds and a step up give 2 + 1 = 3, past 2, so 0 and
  // then 1 round.
  game_settings.rounds_setting = uint8_t(versus_wrapped_step(game_settings.rounds_setting - 1, step, 2) + 1);
}

uint8_t versus_wrapped_step(int32_t value, int32_t step, int32_t last) {
  // Passing an end lands on the other end whatever the step's size: 11 + 3 with last 12 gives 0,
  // not 1.
  const int32_t v = value + step;
  return uint8_t(v > last ? 0 : v < 0 ? last : v);
}

bool versus_row_change(int32_t side, int32_t row, int32_t step) {
  switch (row) {
    case 0: return versus_handicap_step(side, step);
    case 1: versus_rounds_step(step); return true;
    default: versus_select.stage_choice = versus_wrapped_step(versus_select.stage_choice, step, 12); return true;
  }
}

void versus_select_list_run() { Run(kList); }
void versus_select_grid_run() { Run(kGrid); }
void versus_side_update(int32_t side) { SideStep(kGrid, side & 1); }
