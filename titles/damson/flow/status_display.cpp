/*
 * Writes a fight's status display into fixed text-layer entries, so a redraw overwrites the same
 * places instead of adding new ones. hud_frame lays out the whole display, while hud_vitality_bars
 * refreshes the changing parts. Both branch on stage_state.bonus_stage, because a bonus stage puts
 * point digits into the entries that otherwise hold the bars. What is currently shown is
 * remembered in each player's vitality_bar and bonus_shown.
 */
#include "titles/damson/flow/status_display.h"

#include <algorithm>

#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

const uint8_t kBarCodes[17] = {228, 223, 222, 221, 220, 219, 218, 217, 216, 215, 214, 213, 212, 211, 210, 209, 208};
const uint8_t kNewHolderCodes[3] = {'N' + 64, 'E' + 64, 'W' + 64};

namespace {

constexpr int8_t kStatusPage = 28;  // (768, 256)
constexpr uint8_t kBarPalette[2] = {76, 12};  // side 0's mirrored
constexpr uint8_t kLabelPalette = 16, kHolderPalette = 13, kBonusPalette = 13;
constexpr int32_t kBarY = 36, kLabelY = 208;
constexpr int32_t kBonusX[2] = {92, 260}, kBonusScreenY = 219;
constexpr int16_t kFullVitality = 144;
constexpr uint8_t kOptShowWins = 33;

// One entry of the status page at its screen place.
void Put(int32_t entry, int32_t x, int32_t y, uint8_t code, uint8_t palette) {
  // An index outside the layer is counted in dropped and not written, which keeps the write below
  // inside the sprites.
  if (entry < 0 || entry >= text_sprite_count()) {
    ++text_layer.dropped;
    return;
  }
  text_layer.sprites[entry] = TextSprite{int16_t(x), int16_t(y), code, palette, text_page_byte(kStatusPage), 0, 0};
}

bool Plays(const PlayerWork& p) { return (game_state.sides_playing >> (p.side & 1) & 1) != 0; }

// Splits the 0-128 bar value into eight segments of 16, filled from the centre of the screen
// outwards, so loss shows first at the outer end. A value of 40 gives fills 16, 16, 8 and then
// five of 0, drawn with codes 208, 208, 216 and 228.
void Bar(PlayerWork& p, int side) {
  hud_bar_update(p);
  int32_t v = std::min<int32_t>(p.vitality_bar, 128);
  for (int i = 0; i < 8; ++i) {
    const int32_t x = side == 0 ? 160 - 16 * i : 208 + 16 * i;
    Put(hud_entries::kBars[side] + i, x, kBarY, kBarCodes[std::clamp<int32_t>(v, 0, 16)], kBarPalette[side]);
    v = std::max<int32_t>(v - 16, 0);
  }
}

void Label(const PlayerWork& p, int side) {
  const uint8_t* codes = name_label_codes(p.character, p.colour);
  if (codes == nullptr) return;
  int32_t x = side == 0 ? 48 : name_label_width(p.character) - 16;
  for (int i = 0; i < hud_entries::kLabelEntries && codes[i] != 0; ++i, x += 12) {
    Put(hud_entries::kLabels[side] + i, x, kLabelY, codes[i], kLabelPalette);
  }
}

}  // namespace

void hud_frame() {
  if (stage_state.bonus_stage != 0) {
    hud_bar_frames();
    hud_name_labels();
    hud_scores_draw();
    return;
  }
  hud_wins_draw();
  hud_bar_frames();
  hud_name_labels();
  eff_pinch_spawn();
  hud_scores_draw();
  hud_streaks_draw();
}

void hud_bar_frames() {
  if (stage_state.bonus_stage != 0) {
    hud_bonus_reset();
    return;
  }
  Put(hud_entries::kFrames[0], 32, kBarY, kFrameCode, kBarPalette[0]);
  Put(hud_entries::kFrames[1], 336, kBarY, kFrameCode, kBarPalette[1]);
  hud_vitality_bars();
}

void hud_vitality_bars() {
  if (game_state.hud_off != 0) return;
  hiscore_name_draw();
  if (stage_state.bonus_stage != 0) {
    hud_bonus_refresh();
    return;
  }
  for (int side = 0; side < 2; ++side) Bar(player_works[side], side);
}

// Moves the shown bar towards the vitality scaled from 0-144 to 0-128, so 72 gives a target of 64.
// Outside mode 3 it only falls, by 1 a call; a higher target leaves it where it is.
void hud_bar_update(PlayerWork& p) {
  const int32_t v = round_state.time_over != 0 ? p.vitality_at_time : p.vitality;
  int32_t t = v * 128 / kFullVitality;
  // Vitality 1 scales to 128 / 144 = 0, so the floor of 1 keeps a sliver visible while there is
  // vitality left.
  if (v > 0) t = std::max<int32_t>(t, 1);
  if (game_settings.game_mode == 3) {
    // In mode 3 the bar also rises. It steps by 2 and takes the target once within 1, since
    // otherwise it would swing around an odd distance: from 10 to 13 it goes to 12, then 13.
    const int32_t d = t - p.vitality_bar;
    p.vitality_bar = int16_t(d >= -1 && d <= 1 ? t : p.vitality_bar + (d > 0 ? 2 : -2));
  } else if (p.vitality_bar > t) {
    --p.vitality_bar;
  }
}

void hud_win_mark(int32_t x, int32_t y, int32_t entry) { Put(entry, x, y, kWinMarkCode, 13); }

void hud_wins_draw() {
  static constexpr int32_t kX[2][2] = {{16, 32}, {352, 336}};
  for (int side = 0; side < 2; ++side) {
    const int wins = player_works[side].round_wins;
    for (int i = 0; i < 2 && i < wins; ++i) hud_win_mark(kX[side][i], 32, hud_entries::kWinMarks[side] + i);
  }
}

void hiscore_initials_put(int32_t x, int32_t y, int32_t, const uint8_t* codes) {
  for (int i = 0; i < 3; ++i) Put(hud_entries::kInitials + i, x + 12 * i, y - 1, codes[i], kHolderPalette);
}

void hiscore_holder_put() {
  const uint32_t name = settings.live.ranking.entries[0].name;
  const uint8_t codes[3] = {uint8_t(name), uint8_t(name >> 8), uint8_t(name >> 16)};
  hiscore_initials_put(130, 16, 7, codes);
}

void hiscore_name_draw() {
  if (game_settings.game_mode != 0) return;
  // A score equal to the high score already counts as a new holder, and one side reaching it is
  // enough.
  if (player_works[0].score < game_state.high_score && player_works[1].score < game_state.high_score) {
    hiscore_holder_put();
  } else {
    hiscore_initials_put(127, 16, 7, kNewHolderCodes);
  }
}

void hud_name_labels() {
  const bool bonus = stage_state.bonus_stage != 0;
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    if (!bonus || p.human != 0) Label(p, side);
  }
}

// Only the codes are rewritten; position and palette stay as the entries already have them. Values
// above 99 show as 99 and a zero tens digit is blanked: 7 in style 0 gives 0x60 and 7, 42 in
// another style 0x74 and 0x72.
void hud_two_digits(int32_t first, int32_t value, int32_t style) {
  const int32_t v = std::min<int32_t>(value, 99);
  const int32_t tens = v / 10, units = v % 10;
  if (first < 0 || first + 1 >= text_sprite_count()) return;
  TextSprite* e = &text_layer.sprites[first];
  if (style == 0) {
    e[0].code = uint16_t(tens != 0 ? tens : kBlankCode);
    e[1].code = uint16_t(units);
  } else {
    e[0].code = uint16_t(tens != 0 ? 0x70 + tens : kBlankCode);
    e[1].code = uint16_t(0x70 + units);
  }
}

void hud_streaks_draw() {
  const uint8_t mode = game_settings.game_mode;
  if (mode > 1) return;
  if (mode == 0 && settings.live.options.byte(kOptShowWins) == 0) return;
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    if (p.human == 0) continue;
    const VersusRecord& r = settings.live.buttons.sides[side];
    text_sprites_put(kCounterCaptions[side].bytes, 1);
    hud_two_digits(hud_entries::kCounterDigits[side][0], mode == 1 ? r.matches_won : p.wins_total, 0);
    hud_two_digits(hud_entries::kCounterDigits[side][1], mode == 1 ? r.vs_streak : p.wins_streak, 0);
  }
}

// Skips digits[0], so the array needs seven digits. Only the leading place is blanked when it is
// 0, so 001250 shows as a blank followed by 01250. screen_y runs opposite to the entry's y: 219
// becomes 37.
void hud_digits_put(uint8_t palette, int32_t x, int32_t screen_y, int32_t first, const uint8_t* digits) {
  for (int i = 0; i < 6; ++i, x += 12) {
    const uint8_t d = digits[i + 1] & 15;
    Put(first + i, x, 256 - screen_y, uint8_t(i == 0 && d == 0 ? 96 : 0x70 + d), palette);
  }
}

void hud_bonus_draw(PlayerWork& p) {
  if (!Plays(p)) return;
  const int side = p.side & 1;
  hud_digits_put(kBonusPalette, kBonusX[side], kBonusScreenY, hud_entries::kBars[side],
                 score_to_digits(uint32_t(p.bonus_points)));
}

void hud_bonus_clear_side(PlayerWork& p) {
  p.bonus_points = p.bonus_shown = 0;
  // Both values are now equal, so hud_bonus_side would skip this player; the direct draw is what
  // puts the zeros on screen.
  hud_bonus_draw(p);
}

void hud_bonus_reset() {
  for (PlayerWork& p : player_works) hud_bonus_clear_side(p);
}

void hud_bonus_side(PlayerWork& p) {
  if (p.bonus_points == p.bonus_shown) return;
  p.bonus_shown = p.bonus_points;
  hud_bonus_draw(p);
}

void hud_bonus_refresh() {
  for (PlayerWork& p : player_works) hud_bonus_side(p);
}
