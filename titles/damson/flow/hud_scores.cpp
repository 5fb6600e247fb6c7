/*
 * Keeps the scores and draws them, the high score and the round timer into fixed text layer
 * entries. A score goes through score_add_at, which caps it and has ScoreLineUpdate redraw the
 * line and raise the high score. Numbers become digits in one shared record, so each conversion
 * must be drawn before the next one is made. The timer is placed by hud_timer_draw or
 * hud_timer_digits, and its codes are then refreshed through SetCodes.
 */
#include "titles/damson/flow/hud_scores.h"

#include "titles/damson/work/object_pools.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// Callers pass a position in this table, so the order is part of the contract: kind 13 is 1000000
// and kind 14 is 300. New values belong at the end.
const std::array<uint32_t, 26> kScoreTable = {1,      100,    200,    500,   1000,   2000,    5000,   6000,    8000,
                                              10000,  20000,  30000,  100000, 1000000, 300,   400,    1500,    3000,
                                              429100, 4241700, 50000, 600,   900,    1200,  4500,   9000};

namespace {

constexpr int8_t kFontPage = 28;    // (768, 256)
constexpr int8_t kMarkPage = 29;    // (832, 256)
constexpr uint8_t kHudPalette = 13;
constexpr int32_t kScoreX[2] = {81, 248};
constexpr int32_t kScoreY = 230;
constexpr int32_t kHighX = 171, kHighY = 240;

// The side labels: one kind-1 run each on the font page, step 12.
constexpr uint8_t kLabel0[] = {26, 0x5C, 12, 0, 54, 231, kHudPalette, 0x71, 0x90, 255, 0};
constexpr uint8_t kLabel1[] = {35, 0x5C, 12, 0, 221, 231, kHudPalette, 0x72, 0x90, 255, 0};

uint8_t g_digits[8];

}  // namespace

void score_digits_put(uint8_t attribute, int32_t x, int32_t y, int32_t entry, const uint8_t* record) {
  for (int i = 0; i < 7; ++i, x += 12) {
    const uint8_t d = record[i];
    // Digit 7 takes code 0x77; a blank keeps its own code, since masking it with 15 would turn 96
    // into a 0.
    text_sprite_set(x, y + 1, entry + i, kFontPage, attribute, int16_t(d == kDigitBlank ? kDigitBlank : 0x70 + (d & 15)),
                    0, 0);
  }
}

namespace {

// One big digit at a stored y; the next x.
int32_t BigDigitPut(uint8_t attribute, int32_t x, int32_t stored_y, int32_t entry, uint8_t d) {
  text_sprite_set(x, 256 - stored_y, entry, kFontPage, attribute, int16_t(d == kDigitBlank ? kDigitBlank : 0xC0 + (d & 15)),
                  0, 0);
  return x + 16;
}

void hud_digit_put(int32_t x, int32_t stored_y, int32_t entry, int32_t part) {
  text_sprite_set(x, 256 - stored_y, entry, kMarkPage, kHudPalette, int16_t(48 + part), 0, 0);
}

void HighScoreLine() { score_digits_put(kHudPalette, kHighX, kHighY, kHighScoreEntry, score_to_digits(game_state.high_score)); }

int32_t ScoreLineUpdate(int32_t side) {
  if (game_settings.game_mode != 0) return 0;
  const PlayerWork& p = player_works[side];
  score_digits_put(kHudPalette, kScoreX[side], kScoreY, kScoreEntries[side], score_to_digits(p.score));
  // This comes after the side's line is written, because HighScoreLine converts into the same
  // digit record. An equal score also counts, so the high score follows the leader from then on.
  if (p.score >= game_state.high_score) {
    game_state.high_score = p.score;
    HighScoreLine();
  }
  return 1;
}

// The running codes of the two timer entries from a two-digit value.
void SetCodes(uint32_t value) {
  const bool shown = hud_timer_shown();
  TextSprite* e = &text_layer.sprites[kTimerEntry];
  // A value of 47 gives codes 88 and 91; hundreds are dropped, so 123 shows as 23. With no timer
  // shown, 48 and 49 are the two halves of the mark that hud_digit_put also uses.
  e[0].code = uint16_t(shown ? 84 + value / 10 % 10 : 48);
  e[1].code = uint16_t(shown ? 84 + value % 10 : 49);
}

}  // namespace

const uint8_t* score_to_digits(uint32_t v) {
  static constexpr uint32_t kDivisors[7] = {1000000, 100000, 10000, 1000, 100, 10, 1};
  for (int i = 0; i < 7; ++i) {
    // Each quotient must be one digit, so the value may not pass 9999999, which the score cap
    // ensures for scores. 1500 gives 0 0 0 1 5 0 0, and the first three then turn blank.
    g_digits[i] = uint8_t(v / kDivisors[i]);
    v -= g_digits[i] * kDivisors[i];
  }
  g_digits[7] = 255;
  // Stopping before the last digit lets a score of 0 show as a single 0.
  for (int i = 0; i < 6 && g_digits[i] == 0; ++i) g_digits[i] = kDigitBlank;
  return g_digits;
}

void milestone_hook(int32_t, int32_t) {}

int32_t score_add_at(int32_t kind, int32_t side) {
  if (game_state.demo_fight != 0) return 0;
  PlayerWork& p = player_works[side & 1];
  if (p.human == 0 && p.joined == 0) return 0;
  // The 64-bit sum can't wrap before the cap is tested. A kind past the table wraps round: 26 adds
  // entry 0, one point.
  const uint64_t sum = uint64_t(p.score) + kScoreTable[size_t(kind) % kScoreTable.size()];
  p.score = sum > kScoreCap - 1 ? kScoreCap : uint32_t(sum);
  if (p.score > 499999) milestone_hook(5, 1);
  else if (p.score > 99999) milestone_hook(4, 1);
  return ScoreLineUpdate(side & 1);
}

int32_t score_add(int32_t kind, int32_t side) { return score_add_at(kind, side); }

// The side comes first here, the reverse of score_add_at. The high score isn't touched either; it
// catches up at the side's next ScoreLineUpdate.
void score_add_if_playing(int32_t side, int32_t kind) {
  PlayerWork& p = player_works[side & 1];
  if (!(game_state.sides_playing >> (p.side & 1) & 1)) return;
  const uint64_t sum = uint64_t(p.score) + kScoreTable[size_t(kind) % kScoreTable.size()];
  p.score = sum >= kScoreCap ? kScoreCap : uint32_t(sum);
}

void score_bonus_add(int32_t kind, int32_t side) {
  PlayerWork& p = player_works[side & 1];
  // A side that has merely joined gets no bonus, while score_add_at accepts it.
  if (p.human == 0) return;
  p.bonus_points += kScoreTable[size_t(kind) % kScoreTable.size()];
  if (p.score > kScoreCap) p.score = kScoreCap;
}

void hud_scores_draw() {
  if (game_settings.game_mode != 0) return;
  hiscore_name_draw();
  HighScoreLine();
  static constexpr const uint8_t* kLabels[2] = {kLabel0, kLabel1};
  for (int side = 0; side < 2; ++side) {
    const PlayerWork& p = player_works[side];
    if (p.in_play == 0) continue;
    text_sprites_put(kLabels[side], 1);
    // In a demo fight the side labels stay but the scores are left out.
    if (game_state.demo_fight == 0) score_digits_put(kHudPalette, kScoreX[side], kScoreY, kScoreEntries[side], score_to_digits(p.score));
  }
}

bool hud_timer_shown() {
  if (game_settings.game_mode == 3) return game_state.practice_option != 0;
  return stage_state.bonus_stage != 0 || game_state.demo_fight != 0 || game_state.time_limit_on != 0;
}

void hud_timer_draw() {
  if (hud_timer_shown()) {
    const uint8_t t = round_state.clock;
    // The inner call puts the tens at x 176 and returns 192, where the outer one puts the units.
    BigDigitPut(kHudPalette, BigDigitPut(kHudPalette, 176, 49, kTimerEntry, uint8_t(t / 10 % 10)), 49, kTimerEntry + 1,
                uint8_t(t % 10));
  } else {
    hud_digit_put(176, 49, kTimerEntry, 0);
    hud_digit_put(192, 49, kTimerEntry + 1, 1);
  }
  hud_count_set_digits();
}

void hud_count_set_digits() {
  // With the HUD off, the entries keep the codes they had.
  if (game_state.hud_off != 0) return;
  SetCodes(round_state.clock);
}

void hud_timer_digits() {
  // Just the low 8 bits of the count are used, here and in hud_timer_set_digits.
  const uint8_t n = uint8_t(stage_state.stage13_left);
  BigDigitPut(kHudPalette, BigDigitPut(kHudPalette, 176, 48, kTimerEntry, uint8_t(n / 10 % 10)), 48, kTimerEntry + 1,
              uint8_t(n % 10));
  hud_timer_set_digits();
}

void hud_timer_set_digits() { SetCodes(uint8_t(stage_state.stage13_left)); }
