/*
 * Runs the round's effects through state tables, where routine0 picks set-up, run or ending and
 * routine1 the steps inside a run. The routines work on the record Current() returns, whose kind
 * chooses a variant, such as the half of a banner or the line of the tally. Text goes to fixed
 * entries of the text layer, which the round call and the notice clear again when they end. The
 * flow is told of progress through shared state: round_opening and flow_hold for the call,
 * tally_flags and tally_busy for the tally, shake_on for the shake. The slow motion has no state
 * table and releases its work once it has set the rate.
 */
#include "titles/damson/effects/round_effects.h"

#include <algorithm>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/fight_anims.h"
#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/round_texts.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/work/game_state.h"

namespace {

using eff::Current;
using fight_pictures::Banner;

constexpr int8_t kStatusPage = 28;
constexpr uint8_t kDigitAttribute = 13;
constexpr uint8_t kRunDigit = 84;  // + digit: the running digits of the status page

void Release() { eff_free(Current()); }
// A state table {init, run, state 2, state 3}; a state byte outside frees the
// work with a diagnostic.
void States(eff::Step s0, eff::Step s1, eff::Step s2, eff::Step s3) {
  const eff::Step table[] = {s0, s1, s2, s3};
  eff::Dispatch(table, Current()->routine0);
}
// Only the drawing stops while banner_hidden is set; the call's steps and timers run on, so its
// sounds and its end keep their time.
void DrawUnlessHidden(WorkRecord* w) {
  if (round_state.banner_hidden == 0) obj_cull_draw(w);
}
// `d` must be 0 to 9, as it is added to the first digit's glyph unchecked: 7 gives glyph 91.
void Digit(int32_t x, int32_t y, int32_t entry, int32_t d) {
  text_sprite_set(x, y, entry, kStatusPage, kDigitAttribute, int16_t(kRunDigit + d), 0, 0);
}
void ClearEntries(int32_t first, int32_t n) {
  for (int32_t i = first; i < first + n && i < text_sprite_count(); ++i) text_layer.sprites[i].page = 0;
}
// The entries a record of runs writes (its glyphs; kind-1 runs skip blanks).
int32_t RecordEntries(const uint8_t* record) {
  // Byte 0 of a record is its first entry. The runs follow, each with 6 header bytes and then text
  // up to a 255. A header whose low five bits are 0, or whose top two bits are 2 or 3, ends the
  // record. A kind-1 run of 10, 96, 11, 255 counts as 2 entries.
  int32_t n = 0;
  const uint8_t* p = record + 1;
  while ((p[0] & 0x1F) != 0 && (p[0] >> 6) < 2) {
    const bool skip_blanks = (p[0] >> 6) == 1;
    for (p += 6; *p != 255; ++p) n += skip_blanks && *p == 96 ? 0 : 1;
    ++p;
  }
  return n;
}

// ---- Row 34: the round call ----------------------------------------------------------------

constexpr int16_t kHidden = -16;

// The round's banner: the final round's, else the round's number.
int32_t RoundBanner(const WorkRecord* w) {
  const bool last = final_round_now();
  if (w->kind == 0) return last ? fight_pictures::kFinalLeft : fight_pictures::kRoundLeft;
  if (last) return fight_pictures::kRoundRight;
  // The clamp keeps a high round_count from picking a picture beyond the banner digits.
  return fight_pictures::kDigitRight1 + std::clamp<int32_t>(round_end.round_count, 0, fight_pictures::kBannerDigits - 1);
}
void SetBanner(WorkRecord* w, int32_t banner) {
  w->sprite_bank = kEffBank;
  anim_set_linked(banner_anim(banner), w);
}
// Both halves of a banner go through the same steps, so only kind 0 makes the request; otherwise
// each sound would be asked for twice.
void Say(const WorkRecord* w, int32_t sound) {
  if (w->kind == 0) snd_request_fwd(nullptr, sound, 0);
}
// Moves the scale by `step` to `to`; true once there.
bool ScaleTo(WorkRecord* w, int32_t step, int32_t to) {
  // The clamp lands the scale on `to` even when the step overshoots: from -1 by 2 towards 0 gives
  // 0, not 1. The equality test below relies on this.
  w->scale = int16_t(step > 0 ? std::min<int32_t>(w->scale + step, to) : std::max<int32_t>(w->scale + step, to));
  return w->scale == to;
}
// A timer at 0 stays there and keeps answering true, so it can be asked again while the caller
// waits for something else, as CallBonus does.
bool TimerDone(WorkRecord* w) { return w->timer16 == 0 || --w->timer16 == 0; }

// The banner goes from -16 to 0 in 8 frames, holds for 40 and then 30 frames, and goes back in 16.
// The same work then takes the fight banner, brings it in and holds it for 50 frames before
// routine0 moves on to the clean-up. Each step sets the timer that the next one counts down.
void CallNormal() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0:
      SetBanner(w, RoundBanner(w));
      w->scale = kHidden;
      w->routine1 = 1;
      break;
    case 1:
      if (ScaleTo(w, 2, 0)) {
        w->timer16 = 40;
        Say(w, final_round_now() ? 105 : 95);
        w->routine1 = 2;
      }
      break;
    case 2:
      if (TimerDone(w)) {
        w->timer16 = 30;
        // A final round asks for 105 first and 95 here; another round asks for 95 first and its
        // number here, so a round_count of 1 gives 97.
        Say(w, final_round_now() ? 95 : 96 + round_end.round_count);
        w->routine1 = 3;
      }
      break;
    case 3:
      if (TimerDone(w)) w->routine1 = 4;
      break;
    case 4:
      if (ScaleTo(w, -1, kHidden)) {
        // The opening ends and the picture is exchanged only once the scale is back at kHidden.
        game_state.round_opening = 0;
        SetBanner(w, w->kind == 0 ? fight_pictures::kFightLeft : fight_pictures::kBangRight);
        w->routine1 = 5;
      }
      break;
    case 5:
      if (ScaleTo(w, 2, 0)) {
        w->timer16 = 50;
        Say(w, 86);
        w->routine1 = 6;
      }
      break;
    default:
      if (TimerDone(w)) w->routine0 = 2;
      break;
  }
}

void CallBonus() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0:
      w->scale = 64;
      w->timer16 = 120;
      SetBanner(w, w->kind == 0 ? fight_pictures::kBonusLeft : fight_pictures::kStageRight);
      w->routine1 = 1;
      break;
    case 1: {
      const bool shrunk = ScaleTo(w, -1, 0);
      // Both calls stand before the test because each must advance every frame; inside the && the
      // timer would stand still until the scale arrived. The scale needs 64 frames and the timer
      // 120, so the timer decides.
      const bool waited = TimerDone(w);
      if (shrunk && waited) w->routine1 = 2;
      break;
    }
    case 2:
      // From -17, steps of 2 reach -1 and the clamp then gives 0, 9 frames in all, while the wait
      // of 110 runs alongside.
      if (ScaleTo(w, -1, -17)) {
        w->timer16 = 110;
        SetBanner(w, w->kind == 0 ? fight_pictures::kStartLeft : fight_pictures::kBangRight);
        w->routine1 = 3;
      }
      break;
    default: {
      const bool grown = ScaleTo(w, 2, 0);
      const bool waited = TimerDone(w);
      if (grown && waited) w->routine0 = 2;
      break;
    }
  }
}

void CallInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->layer = 1;
  w->scale = 0;
  // Only the kind-0 work writes the match label, and a bonus stage has none; the state is already
  // set, so the others go on to run.
  if (w->kind != 0 || stage_state.bonus_stage != 0) return;
  text_sprites_put(kMatchLabelText.bytes, 1);
  // Keeps the number to two digits: a count of 11 shows 12, and 98 or more shows 99. The cap is
  // written back to the shared count, not just to the display.
  if (stage_state.match_count > 98) stage_state.match_count = 98;
  const int32_t n = stage_state.match_count + 1;
  Digit(216, 136, round_entries::kMatchDigits, n / 10);
  Digit(224, 136, round_entries::kMatchDigits + 1, n % 10);
}

void CallRun() {
  WorkRecord* w = Current();
  if (stage_state.bonus_stage != 0) CallBonus();
  else CallNormal();
  if (eff::Alive(w)) DrawUnlessHidden(w);
}

void CallCleanUp() {
  WorkRecord* w = Current();
  if (w->kind == 0) {
    ClearEntries(round_entries::kMatchLabel, 6);
    ClearEntries(round_entries::kMatchDigits, 2);
  }
  w->routine0 = 3;
}

void CallEnd() {
  // Only variant 0 lets the flow go on; the other variants just free their work.
  if (Current()->variant == 0) game_state.flow_hold = 0;
  Release();
}

// ---- Row 72: the winner's notice -----------------------------------------------------------

constexpr int kSoundStep = 0, kSoundTimer = 4;

const uint8_t* NoticeRecord(const WorkRecord* w) { return w->kind < kNotices ? kNoticeTexts[w->kind].bytes : nullptr; }

// Writes the record first, then, while palette_override is set, the palette over exactly the
// entries RecordEntries counts. A kind without a record writes nothing.
void NoticeWrite(WorkRecord* w) {
  const uint8_t* r = NoticeRecord(w);
  if (r == nullptr) return;
  text_sprites_put(r, 1);
  if (w->palette_override == 0) return;
  const int32_t n = RecordEntries(r);
  for (int32_t i = r[0]; i < r[0] + n && i < text_sprite_count(); ++i) text_layer.sprites[i].attr = uint8_t(w->palette);
}

// NoticeInit makes the first call, which asks for sound 82 and sets the wait. The second sound
// comes on the 16th run frame, or the 22nd in a bonus stage. Step 2 does nothing, so neither sound
// repeats.
void NoticeSound(WorkRecord* w) {
  uint8_t& step = w->private_words[kSoundStep];
  if (step == 0) {
    snd_request_fwd(nullptr, 82, 0);
    eff::SetWord(w, kSoundTimer, stage_state.bonus_stage != 0 ? 22 : 16);
    step = 1;
  } else if (step == 1) {
    const int32_t t = eff::Word(w, kSoundTimer) - 1;
    eff::SetWord(w, kSoundTimer, t);
    if (t <= 0) {
      snd_request_fwd(nullptr, w->kind == 13 ? 84 : 83, 0);
      step = 2;
    }
  }
}

void NoticeInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->private_words[kSoundStep] = 0;
  NoticeSound(w);
  w->timer16 = 4;
  w->palette_override = 0;
  w->palette = w->kind == 9 ? 15 : 14;
  NoticeWrite(w);
}

void NoticeRun() {
  WorkRecord* w = Current();
  NoticeSound(w);
  if (--w->timer16 == 0) {
    w->palette_override ^= 1;
    // Makes a blink of five frames: four plain, one in the palette.
    w->timer16 = w->palette_override != 0 ? 1 : 4;
  }
  NoticeWrite(w);
  if (round_state.notice_done != 0) {
    // The clearing has to follow NoticeWrite, which would otherwise fill the entries again and
    // leave the text behind.
    if (const uint8_t* r = NoticeRecord(w)) ClearEntries(r[0], RecordEntries(r));
    Release();
  }
}

// ---- Row 59: the tally lines ---------------------------------------------------------------

constexpr int kTallyValue = 0;

int32_t TallyValue(const WorkRecord* w) { return eff::Word(w, kTallyValue); }

// The line's digits from `first_x`: each only when a higher one is shown or
// it is not 0 (the units always).
void TallyDigits(int32_t type, int32_t value, int32_t y, int32_t places) {
  const int32_t first = round_entries::kTallyLines[type] + 12;
  static constexpr int32_t kX[3] = {176, 192, 208};
  static constexpr int32_t kDiv[3] = {100, 10, 1};
  bool shown = false;
  for (int i = 3 - places; i < 3; ++i) {
    const int32_t d = value / kDiv[i] % 10;
    // With 3 places 105 shows its 0, since the 1 is already shown; with 2 places 7 shows only the
    // units. A hidden place gets page 0, so that no digit of an earlier value stays.
    shown = shown || d != 0 || i == 2;
    if (shown) Digit(kX[i], y, first + i, d);
    else text_layer.sprites[first + i].page = 0;
  }
}

void TallyTotalLine(const WorkRecord* w) {
  if (stage_state.ending_due != 0 && flow_state.step1 == 3) return;
  text_sprites_put(kTallyLabels[2].bytes, 1);
  const int32_t v = TallyValue(w);
  // A value of 0 leaves the label alone. The total line starts that way, and its digits appear
  // with the first points counted.
  if (v == 0) return;
  text_sprites_put(kTallySeconds[2].bytes, 1);
  TallyDigits(2, v, 144, 3);
}

// Up to 143 the vitality is itself the bonus; above that the loser decides a fixed one. That case
// also asks for a sound, so call this once for a tally.
int32_t VitalityBonus() {
  const PlayerWork& winner = player_works[round_end.winner_side & 1];
  if (winner.vitality <= 143) return winner.vitality;
  snd_request_fwd(nullptr, 85, 0);
  if (round_end.loser_human != 0) return 300;
  const uint8_t c = round_end.loser_char;
  return c == 8 ? 800 : c >= 9 && c <= 11 ? 500 : 300;
}

// Kinds 0 and 1 show their value at once and add it to tally_total, so a clock of 45 and a
// vitality of 100 add 145. The total line adds nothing and counts towards that sum in TallyRun.
void TallyInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  eff::SetWord(w, kTallyValue, 0);
  switch (w->kind) {
    case 0: {
      game_state.tally_flags |= 1;
      text_sprites_put(kTallyLabels[0].bytes, 1);
      const int32_t v = round_state.clock;
      eff::SetWord(w, kTallyValue, v);
      if (v != 0) {
        text_sprites_put(kTallySeconds[0].bytes, 1);
        TallyDigits(0, v, 184, 2);
      }
      game_state.tally_total += v;
      break;
    }
    case 1: {
      game_state.tally_flags |= 2;
      text_sprites_put(kTallyLabels[1].bytes, 1);
      if (player_works[round_end.winner_side & 1].vitality == 0) break;
      text_sprites_put(kTallySeconds[1].bytes, 1);
      const int32_t v = VitalityBonus();
      eff::SetWord(w, kTallyValue, v);
      TallyDigits(1, v, 168, 3);
      game_state.tally_total += v;
      break;
    }
    default: TallyTotalLine(w); break;
  }
}

void TallyDone(const WorkRecord* w) {
  game_state.tally_flags = 0;
  game_state.tally_busy = 0;
  TallyTotalLine(w);
}

// The total line counts up by two a frame, each point 100 for the winner,
// and stops exactly at the total.
void TallyRun() {
  WorkRecord* w = Current();
  if (w->kind != 2) return;
  game_state.tally_busy = 1;
  const int32_t side = round_end.winner_side & 1;
  // The total is compared before each of the two steps, so an odd one is not passed: 5 is reached
  // as 2, 4, 5. score_add is called once a point. The work stays in this state afterwards, and
  // later frames end here again.
  if (TallyValue(w) == game_state.tally_total) {
    TallyDone(w);
    return;
  }
  eff::SetWord(w, kTallyValue, TallyValue(w) + 1);
  score_add(1, side);
  if (TallyValue(w) == game_state.tally_total) {
    TallyDone(w);
    return;
  }
  eff::SetWord(w, kTallyValue, TallyValue(w) + 1);
  score_add(1, side);
  if (eff::FrameCount() % 4 == 0) snd_request_fwd(nullptr, 36, 0);
  TallyTotalLine(w);
}

// ---- Row 164: the continue digit -----------------------------------------------------------

void ContinueDigitShow(WorkRecord* w) {
  Digit(240, 160, round_entries::kContinueDigit, std::clamp<int32_t>(w->timer16, 0, 9));
}

void ContinueDigitInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->timer16 = 9;
}

void ContinueDigitRun() {
  WorkRecord* w = Current();
  ContinueDigitShow(w);
  const int side = w->kind & 1;
  if ((stage_state.continue_sides >> side & 1) == 0) return;
  const uint16_t d = player_works[side].cont_digit;
  // timer16 holds the digit on show and starts at 9, so a first 9 makes no sound. Values above 9
  // are ignored; 5 asks for sound 100, and 0 is shown silently.
  if (d == w->timer16 || d > 9) return;
  w->timer16 = d;
  ContinueDigitShow(w);
  if (d != 0) snd_request_fwd(nullptr, 95 + d, side);
}

// ---- Row 33: the low-vitality music --------------------------------------------------------

constexpr int kPinchWord = 0;

void PinchInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  eff::SetHalf(w, kPinchWord, 0);
  w->spare5f = 0;  // the sprite-hide flag
  w->camera = 255;
  w->layer = 1;
  eff::PlaceAt(w, 192, 199);
  w->sprite_bank = kEffBank;
  anim_set_linked(warning_anim(), w);
}

// Step 0 waits for low vitality, 1 plays the warning and 2 holds it. The music is requested on the
// way from 0 to 1, so once for a work. Mode 3 with practice_option 0 stays in step 0.
void PinchRun() {
  WorkRecord* w = Current();
  const PlayerWork& a = player_works[0];
  const PlayerWork& b = player_works[1];
  switch (w->routine1) {
    case 0:
      if (game_settings.game_mode == 3 && game_state.practice_option == 0) break;
      if (a.vitality < 48 || b.vitality <= 48) {
        w->routine1 = 1;
        eff_pinch_music();
      }
      break;
    case 1:
      anim_step_linked(w);
      // A vitality of exactly 0 does not end the warning. Setting the animation again puts it back
      // to its start, and step 2 no longer advances it.
      if (a.vitality < 0 || b.vitality < 0) {
        anim_set_linked(warning_anim(), w);
        w->routine1 = 2;
      }
      break;
    default: break;
  }
  if (w->spare5f == 0) obj_cull_draw(w);
}

// ---- Row 56: the slow motion ----------------------------------------------------------------

uint8_t OwnerHitPause(const WorkRecord* owner) {
  if (owner == nullptr) return 0;
  for (const PlayerWork& p : player_works) {
    // For a player's work the pause is read from the PlayerWork around it, not from the work
    // record.
    if (owner == &p.work) return p.hit_stop;
  }
  return owner->hit_stop;
}

// ---- Row 54: the screen shake ---------------------------------------------------------------

constexpr int kShakeSaved = 0;  // three words: the layers' y

// Saves every layer, also those Shakes leaves still, so ShakeRestore can put all of them back
// alike.
void ShakeSave(WorkRecord* w) {
  for (int l = 0; l < kBgLayerCount; ++l) eff::SetWord(w, kShakeSaved + 4 * l, bg_layers[l].y());
}
void ShakeRestore(WorkRecord* w) {
  bg_ground_offset = 0;
  for (int l = 0; l < kBgLayerCount; ++l) bg_layers[l].set_y(eff::Word(w, kShakeSaved + 4 * l));
}
// The layers a stage shakes.
bool Shakes(int32_t layer) {
  switch (stage_state.stage) {
    case 6: return layer != 2;
    case 2: case 10: case 13: case 14: return layer != 1;
    default: return true;
  }
}

void ShakeInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->set_timer(8);
  w->timer16 = uint16_t((w->timer16 & 0xFF00) | 7);
  ShakeSave(w);
}

// timer() counts cycles and the low byte of timer16 the phases within one, 7 down to 0. Odd phases
// save the layers and move them by 3, even ones put them back, so the moves never add up. The
// first cycle starts at phase 6, and the 64th run frame restores the layers and ends the shake.
void ShakeRun() {
  WorkRecord* w = Current();
  int8_t phase = int8_t(w->timer16 & 0xFF);
  if (--phase < 0) {
    const uint8_t cycles = uint8_t(w->timer() - 1);
    w->set_timer(cycles);
    if (cycles == 0) {
      w->routine0 = 2;
      ShakeRestore(w);
      return;
    }
    phase = 7;
  }
  w->timer16 = uint16_t((w->timer16 & 0xFF00) | uint8_t(phase));
  if (phase & 1) {
    bg_ground_offset = 3;
    ShakeSave(w);
    for (int l = 0; l < kBgLayerCount; ++l) {
      if (Shakes(l)) bg_layers[l].scroll_y = int16_t(bg_layers[l].scroll_y - 3);
    }
  } else {
    ShakeRestore(w);
  }
}

void ShakeEnd() {
  round_state.shake_on = 0;
  Release();
}

}  // namespace

bool final_round_now() {
  const int16_t n = round_end.round_count;
  // Outside mode 1 the rounds setting has no say. In mode 1 a setting other than 1 to 3 has no
  // final round, so the call keeps to the numbered banners.
  if (game_settings.game_mode != 1) return n == 3;
  switch (game_settings.rounds_setting) {
    case 1: return n == 1;
    case 2: return n == 3;
    case 3: return n == 5;
    default: return false;
  }
}

void eff_routine34_run() { States(CallInit, CallRun, CallCleanUp, CallEnd); }
void eff_routine72_run() { States(NoticeInit, NoticeRun, eff::End, eff::End); }
void eff_routine59_run() { States(TallyInit, TallyRun, eff::End, eff::End); }
void eff_routine164_run() { States(ContinueDigitInit, ContinueDigitRun, eff::End, eff::End); }
void eff_routine33_run() { States(PinchInit, PinchRun, eff::End, eff::End); }
void eff_routine54_run() { States(ShakeInit, ShakeRun, ShakeEnd, eff::End); }
void eff_routine58_run() { eff_routine58_fighter_v(); }

void eff_routine56_run() {
  WorkRecord* w = Current();
  if ((game_settings.game_mode == 3 && game_state.practice_option == 0) || stage_state.bonus_stage != 0) {
    round_state.ko_effect_shown = 0;
    Release();
    return;
  }
  // Returns without releasing the work, so a variant-0 effect asks again on its next run and the
  // slow motion starts only after the owner's pause.
  if (w->variant == 0 && OwnerHitPause(w->owner.get()) != 0) return;
  const bool long_one = w->kind == 1;
  game_state.slow_frames = long_one ? 180 : 60;
  game_state.slow_count = game_state.slow_rate = long_one ? 3 : 2;
  Release();
}

int32_t pinch_music(int32_t stage) {
  // The numbers do not simply follow the stage: stage 8 has 132 and stage 10 has 129. For a stage
  // outside the table the 0 makes eff_pinch_music request nothing.
  static constexpr int16_t kMusic[12] = {121, 122, 123, 124, 125, 126, 127, 128, 132, 131, 129, 130};
  return stage >= 0 && stage < 12 ? kMusic[stage] : 0;
}

void eff_pinch_music() {
  if (const int32_t m = pinch_music(stage_state.stage)) bgm_request(m);
}

void eff_pinch_spawn() {
  if (round_state.pinch_spawned != 0) return;
  // Set before the spawn, so there is one attempt even when no work is to be had.
  round_state.pinch_spawned = 1;
  WorkRecord* w = eff::Spawn(kPinchRoutine);
  if (w == nullptr) return;
  w->kind = 0;
  w->sub_index = 0;
}
