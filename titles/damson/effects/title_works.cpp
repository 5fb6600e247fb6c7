/*
 * Runs the works that make up the title and attract screens: logo pieces, a flashing label, a
 * staged logo build-up, strips and letters. Most entry points hand an init and a run function to
 * eff::RunStates for the current work; init moves routine0 to 1, a finished run step moves it to
 * 2, and routine1 counts the steps inside the run. Works cooperate through title_works and
 * game_state: in the build-up the kind 0 work drives the shared counter, phase and sparkle mode
 * that the other kinds wait on. The flash and the fade write shared palettes, so their order of
 * copying and committing matters.
 */
#include "titles/damson/effects/title_works.h"

#include <algorithm>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/screen_anims.h"
#include "titles/damson/effects/screen_pictures.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"

TitleWorksState title_works;

const uint16_t kAttractLogoColours[16] = {0x0000, 0x7FFF, 0x0C63, 0x1D5F, 0x0CD8, 0x2A1F, 0, 0,
                                          0,      0,      0,      0,      0,      0,      0, 0};

namespace {

namespace sp = screen_pictures;
using eff::Current;

constexpr uint8_t kLabelRoutine = 41, kStripRoutine = 112;
constexpr uint8_t kScreenFixed = 255;
constexpr int kFlashColour = 7 * 256 + 3 * 16 + sp::kFlashIndex;  // 1848
constexpr uint16_t kFlashOn = 0x7FFF, kFlashOff = 0x7FE0;
constexpr RunText kLabelText = RunBuilder(44).Line(126, 170, 1, "12 FIGHTERS").Done();
// One x for each of the 17 strip types; several types share a place, such as types 12 to 15 at
// 896.
constexpr int16_t kStripX[17] = {128, 128, 128, 144, 384, 384, 384, 400, 640, 640, 640, 640, 896, 896, 896, 896, 656};

// The private bytes: routine 18's drop flag, routine 86's fade level; the
// half-words: the start y of routine 47's works, type 4's speeds (16.16).
enum : int { kDrop = 0, kFade = 0, kStartY = 4, kSpeedX = 8, kSpeedY = 12 };

void Draw(WorkRecord* w) { obj_cull_draw(w); }
void Look(WorkRecord* w, uint16_t item) { screen_look(w, item); }
void Start(WorkRecord* w) { w->sprite_bank = bank_items::kScreenBank; }
bool Frozen() { return game_state.freeze != 0; }

// The flash of colour 1848 between white and cyan on every fourth frame of
// `counter`.
void Flash(WorkRecord* w, uint8_t& counter) {
  // The freeze test comes first, so a frozen frame doesn't advance the counter. The colour flips
  // when the old count is 0, 4, 8 and so on; the byte's wrap from 255 to 0 keeps that rhythm, as
  // 256 is a multiple of 4.
  if (Frozen() || (counter++ & 3) != 0) return;
  // Bit 0 of routine3 remembers which of the two colours is showing, so this byte isn't free for a
  // work that flashes.
  w->routine3 ^= 1;
  palettes.source.colours[kFlashColour] = (w->routine3 & 1) != 0 ? kFlashOn : kFlashOff;
  // Only the flashing colour is committed: a commit of every bank would
  // undo the title backdrop's faded banks, which are faded in the shown
  // colours only.
  palettes.output.colours[kFlashColour] = palettes.source.colours[kFlashColour];
  palettes.changed = 1;
}
// Byte 1, because byte 0 already holds routine 18's drop flag or routine 86's fade level.
uint8_t& FlashCounter(WorkRecord* w) { return w->private_words[1]; }

// ---- Routine 18: the logo pieces ------------------------------------------------------------

uint16_t PieceLook(const WorkRecord* w, bool final) {
  // A sub_index past the last piece takes the last piece's picture rather than one outside the
  // set.
  return uint16_t((final ? sp::kLogoFinal : sp::kLogoFirst) + std::min<int>(w->sub_index, sp::kLogoPieces - 1));
}

void SpawnLabel() {
  // Kind 1 matters to eff_routine41_start_aspen, which leaves the text out for kind 0.
  if (WorkRecord* l = eff::Spawn(kLabelRoutine)) l->kind = 1;
}

// One step of a turn: true when the angle is back at 0.
bool Turn(WorkRecord* w) {
  // Sixteen calls make a full turn: 0, 16, 32 up to 240, then 256 masked back to 0. It relies on
  // starting from 0, which the caller sets.
  w->angle = int16_t((w->angle + 16) & 0xF0);
  return w->angle == 0;
}

void PieceRun() {
  WorkRecord* w = Current();
  uint8_t& drop = w->private_words[kDrop];
  switch (w->routine1) {
    case 0:
      // The pieces hold still until bit 7 of effects_signal is set. The drop flag then stays on,
      // so the movement below goes on through all later steps.
      if ((stage_state.effects_signal & 0x80) != 0) {
        drop = 1;
        w->timer16 = 16;
        w->palette_override = 0;
        w->angle = w->scale = 0;
        w->routine1 = 1;
      }
      break;
    case 1:
      // Kind 1 turns while the others shrink, both for 16 frames: the turn needs 16 steps, and
      // timer16 runs from 16 to 0 as the scale goes from 0 to -16. That keeps the change to the
      // final picture in step across pieces.
      if (w->kind == 1 ? Turn(w) : (--w->scale, --w->timer16 == 0)) {
        SpawnLabel();
        Look(w, PieceLook(w, true));
        w->routine1 = 2;
      }
      break;
    case 2:
      // The second half also lasts 16 frames, a second full turn for kind 1 or the scale climbing
      // from -16 back to 0.
      if (w->kind == 1 ? Turn(w) : ++w->scale >= 0) {
        if (w->kind != 1) w->palette_override = 0;
        w->routine1 = 3;
      }
      break;
    default:
      break;
  }
  // y falls by 1 a frame and stops when its low byte is 152. Since only the low byte is compared,
  // 408 (256 + 152) is a stopping place as well as 152.
  if (drop != 0 && (w->y_int() & 0xFF) != 152) w->set_y_int(w->y_int() - 1);
  Draw(w);
}

void PieceInit() {
  WorkRecord* w = Current();
  Start(w);
  w->routine0 = 1;
  w->layer = 3;
  // Kind 0 is the finished logo, put at its resting place at once. The other kinds keep the
  // position they were spawned with and are first drawn by the run step.
  if (w->kind == 0) {
    w->camera = kScreenFixed;
    eff::PlaceAt(w, 192, 152);
    Look(w, PieceLook(w, true));
    Draw(w);
    return;
  }
  w->routine1 = 0;
  w->private_words[kDrop] = 0;
  Look(w, PieceLook(w, false));
}

// ---- Routine 41: the label ------------------------------------------------------------------

void LabelRun() {
  WorkRecord* w = Current();
  Flash(w, FlashCounter(w));
  Draw(w);
}

// ---- Routine 47: the logo's build-up ----------------------------------------------------------

TitleWorksState& T() { return title_works; }
int16_t StartY(const WorkRecord* w) { return eff::Half(w, kStartY); }
// y with bit 1 set while `bit` of the logo counter is (a 2-pixel bob).
void Bob(WorkRecord* w, uint16_t bit) { w->set_y_int((T().logo_counter & bit) != 0 ? StartY(w) | 2 : StartY(w)); }
void Publish(const WorkRecord* w) {
  T().sparkle_x = 200;
  T().sparkle_y = w->y_int();
}

void BuildInit() {
  WorkRecord* w = Current();
  Start(w);
  w->routine0 = 1;
  // The starting y is kept because Bob works from it on every call; building on the current y
  // would lose the resting height.
  eff::SetHalf(w, kStartY, w->y_int());
  switch (w->kind) {
    case 0:
      // Kind 0 resets the state shared by the whole build-up. A left-over op_step_done of 1 would
      // make screen_obj_run_b push every piece straight on to its end.
      T().op_step_done = 0;
      T().logo_counter = 240;
      T().logo_phase = 0;
      w->layer = 2;
      Look(w, sp::kBuild);
      Draw(w);
      return;
    case 1:
      w->layer = 2;
      Look(w, sp::kBuild + 3);
      return;
    case 2:
      Look(w, sp::kBuild + 5);
      return;
    case 3:
      Look(w, sp::kBuild + 6);
      return;
    case 4: {
      // Speeds are 16.16 fixed point: 0x2C000 is 2.75 pixels a frame and 0x20000 is 2. The mask on
      // sub_index keeps it inside the four entries.
      static constexpr int32_t kVx[4] = {0x2C000, 0x30000, 0x34000, 0x28000};
      static constexpr int32_t kVy[4] = {0x20000, 0x10000, 0x30000, 0};
      T().op_step_done = 0;
      eff::SetWord(w, kSpeedX, kVx[w->sub_index & 3]);
      eff::SetWord(w, kSpeedY, kVy[w->sub_index & 3]);
      anim_set_linked(screen_loop(sp::kBuild + 7, 4), w);
      return;
    }
    default:
      w->layer = 2;
      T().sparkle_mode = 0;
      w->palette_override = 0;
      anim_set_linked(screen_loop(sp::kBuild + 9, (w->sub_index & 1) != 0 ? 4 : 8), w);
      return;
  }
}

// Kind 0 sets the pace for the others: 240 frames of bobbing in phase 0, 10 frames in phase 1,
// then phase -1, and 60 frames later effects_signal is set to 1.
void ConductorRun() {
  WorkRecord* w = Current();
  TitleWorksState& t = T();
  switch (w->routine1) {
    case 0:
      --t.logo_counter;
      // With mask 0x10 the logo changes height every 16 counts; kind 1 uses 0x20 and so bobs at
      // half that rate.
      Bob(w, 0x10);
      // The sparkle is given its mode and place one frame before the phase changes, and is told to
      // end one frame before phase 1 is over.
      if (t.logo_counter == 1) {
        t.sparkle_mode = 1;
        Publish(w);
      }
      if (t.logo_counter == 0) {
        t.logo_phase = 1;
        t.logo_counter = 10;
        w->set_x_int(200);
        Look(w, sp::kBuild + 1);
        Publish(w);
        w->routine1 = 1;
      }
      break;
    case 1:
      if (--t.logo_counter == 1) t.sparkle_mode = 2;
      if (t.logo_counter == 0) {
        t.logo_phase = -1;
        t.logo_counter = 60;
        eff::PlaceAt(w, 176, 16);
        w->layer = 2;
        Look(w, sp::kBuild + 2);
        w->routine1 = 2;
      }
      break;
    case 2:
      if (--t.logo_counter == 0) {
        stage_state.effects_signal = 1;
        w->routine1 = 3;
      }
      break;
    default:
      break;
  }
  Draw(w);
}

// Types 1-3 wait for the last phase, then take their place.
void PieceAppears(WorkRecord* w) {
  switch (w->kind) {
    case 1:
      eff::PlaceAt(w, 88, 16);
      w->layer = 2;
      Look(w, sp::kBuild + 4);
      break;
    case 2:
      eff::PlaceAt(w, 56, 64);
      w->layer = 3;
      break;
    default:
      snd_request(nullptr, 42, 0);
      eff::PlaceAt(w, 64, 80);
      w->layer = 3;
      break;
  }
  // The six-frame hold is shared by kinds 1 to 3. BuildRun goes on to count it in the same call,
  // so the first of the six is the frame of appearance.
  w->timer16 = 6;
  w->routine1 = 1;
}

void BuildRun() {
  WorkRecord* w = Current();
  const TitleWorksState& t = T();
  switch (w->kind) {
    case 0:
      ConductorRun();
      return;
    case 4:
      // Kind 4 isn't drawn until the last phase, when it is placed once and set moving.
      if (t.logo_phase != -1) return;
      if (w->routine1 == 0) {
        eff::PlaceAt(w, 48, 64);
        w->layer = 2;
        w->routine1 = 1;
      }
      w->x -= eff::Word(w, kSpeedX);
      w->y += eff::Word(w, kSpeedY);
      // The vertical speed loses 0x4000, a quarter pixel, each frame. From 2.0 it reaches 0 after
      // 8 frames, by which time y has grown by 9, and then y starts to shrink.
      eff::SetWord(w, kSpeedY, eff::Word(w, kSpeedY) - 0x4000);
      anim_step_linked(w);
      Draw(w);
      return;
    case 5:
      if (t.sparkle_mode == 2) {
        w->routine0 = 2;
      } else if (t.sparkle_mode == 1) {
        eff::PlaceAt(w, t.sparkle_x, t.sparkle_y);
        anim_step_linked(w);
        Draw(w);
      }
      return;
    default:
      break;
  }
  // Types 1-3.
  if (w->routine1 == 0) {
    // Only kind 1 is visible before the last phase, and only during phase 0; in phase 1 none of
    // the three is drawn.
    if (t.logo_phase == 0 && w->kind == 1) {
      Bob(w, 0x20);
      Draw(w);
      return;
    }
    if (t.logo_phase != -1) return;
    PieceAppears(w);
  }
  // Kind 3 shows for its six frames and then stays as an undrawn work until op_step_done ends it.
  // Kinds 1 and 2 start sliding up and to the left instead.
  if (w->kind == 3) {
    if (w->timer16 != 0) {
      --w->timer16;
      Draw(w);
    }
    return;
  }
  if (w->timer16 != 0) {
    --w->timer16;
  } else {
    w->set_x_int(w->x_int() - 2);
    w->set_y_int(w->y_int() - 1);
  }
  Draw(w);
}

// ---- Routine 48: the strip pieces ---------------------------------------------------------------

void StripInit() {
  WorkRecord* w = Current();
  Start(w);
  w->routine0 = 1;
  w->layer = 3;
  // Cleared by every piece as it starts, so a go left from an earlier run can't end the new strip;
  // once it is set to 1 each piece ends at its next step.
  T().op_follow_go = 0;
  anim_set_linked(screen_loop(uint16_t(sp::kStrip + 2 * (w->kind % sp::kStripPictures)), 8), w);
}

void StripRun() {
  WorkRecord* w = Current();
  if (T().op_follow_go == 1) {
    w->routine0 = 2;
    return;
  }
  anim_step_linked(w);
  Draw(w);
}

// ---- Routine 85: the zooming logo -------------------------------------------------------------

void ZoomInit() {
  WorkRecord* w = Current();
  Start(w);
  w->routine0 = 1;
  w->camera = kScreenFixed;
  eff::PlaceAt(w, 192, 128);
  Look(w, sp::kZoomLogo);
  // Only kind 0 zooms in; the other kinds stand at the same place and just flash.
  if (w->kind == 0) {
    w->scale = 128;
    w->angle = 0;
  }
}

void ZoomRun() {
  WorkRecord* w = Current();
  if (w->kind == 0) {
    switch (w->routine1) {
      case 0:
        w->angle = int16_t((w->angle + 16) & 0xF0);
        // From 128 the scale passes -16 after 145 frames, at -17, and then takes 17 frames to
        // climb back to 0.
        if (--w->scale < -16) w->routine1 = 1;
        break;
      case 1:
        if (++w->scale >= 0) {
          w->palette_override = 0;
          w->palette = 0;
          w->sub_index = 0;
          w->routine1 = 2;
        }
        break;
      default:
        break;
    }
  }
  Flash(w, FlashCounter(w));
  Draw(w);
}

// ---- Routine 86: the attract logo -----------------------------------------------------------------

// The logo's colours into bank 4, brightened there by the fade level and
// read back into palette 5 of bank 6.
void FadeStep(const WorkRecord* w) {
  // Bank 4 serves as a work area here: its first 16 source colours are overwritten on every step.
  std::copy_n(kAttractLogoColours, 16, palettes.source.bank(4));
  pal_fade_apply(48, 2 * w->private_words[kFade]);
  // The faded result has to be copied out before the commit, which rebuilds the shown colours from
  // the source ones and would discard the fade.
  std::copy_n(palettes.output.bank(4), 16, palettes.source.bank(6) + 16 * sp::kAttractLogoPalette);
  pal_banks_commit();
  ++palettes.changed;
}

void AttractLogoStart() {
  WorkRecord* w = Current();
  uint8_t& fade = w->private_words[kFade];
  if (w->routine1 == 0) {
    Start(w);
    w->routine1 = 1;
    fade = 0;
    w->timer16 = 10;
    w->camera = kScreenFixed;
    FadeStep(w);
    // Kind 0 spends one call on setup alone and is placed on the next, when routine1 is 1; the
    // other kinds do both in one call.
    if (w->kind == 0) return;
  }
  w->routine0 = 1;
  w->routine1 = 0;
  eff::PlaceAt(w, 328, 88);
  if (w->kind == 0) {
    anim_set_linked(attract_logo_anim(), w);
  } else {
    Look(w, sp::kAttractLogo + sp::kAttractFrames - 1);
    // Step 5 has no case in AttractLogoRun, so these kinds just stand on the last picture without
    // animation or fade.
    w->routine1 = 5;
  }
  Draw(w);
}

void AttractLogoRun() {
  WorkRecord* w = Current();
  uint8_t& fade = w->private_words[kFade];
  switch (w->routine1) {
    case 0:
      if (--w->timer16 == 0) {
        fade = 0;
        w->routine1 = 1;
      }
      break;
    case 1:
      w->routine1 = 2;
      break;
    case 2:
      // A negative frame_attr marks the end of the animation, after which the brightening starts.
      if (w->frame_attr < 0) w->routine1 = 3;
      else anim_step_linked(w);
      break;
    case 3:
      // The level climbs from 0 to 15 and then drops back to 0, one a frame. FadeStep is called
      // after each change, the last one included, so the logo ends with its plain colours.
      if (++fade >= 15) w->routine1 = 4;
      FadeStep(w);
      break;
    case 4:
      if (--fade == 0) w->routine1 = 5;
      FadeStep(w);
      break;
    default:
      break;
  }
  Draw(w);
}

// ---- Routine 112: the letter strip ----------------------------------------------------------------

void LetterInit() {
  WorkRecord* w = Current();
  // title_strip_spawn sets this state to 0, so the letters wait here undrawn until it becomes 1.
  if (game_state.title_effect_state != 1) return;
  Start(w);
  w->routine0 = 1;
  Look(w, uint16_t(sp::kLetters + w->kind % sp::kLetterPictures));
  Draw(w);
}

void LetterRun() {
  WorkRecord* w = Current();
  const uint8_t phase = game_state.title_effect_state;
  // Eight pixels a frame to the left: a letter at 128 reaches -128 after 32 moves, makes one more
  // to -136 and ends on the following call. In a state other than 1 or 2 it is kept but neither
  // moved nor drawn.
  if (phase == 1 && w->x_int() >= -128 && T().stop_flag != 1) {
    w->set_x_int(w->x_int() - 8);
    anim_step_linked(w);
    Draw(w);
  } else if (phase == 2 || T().stop_flag == 1 || w->x_int() < -128) {
    w->routine0 = 2;
  }
}

}  // namespace

void eff_routine18_run() { eff::RunStates(PieceInit, PieceRun); }

namespace {
// The label's work: screen-fixed, in its run state, on layer 2 at (192, 80).
void LabelPlace(WorkRecord* w) {
  Start(w);
  w->camera = kScreenFixed;
  w->routine0 = 1;
  w->layer = 2;
  eff::PlaceAt(w, 192, 80);
}
}  // namespace

void eff_routine41_start() {
  WorkRecord* w = Current();
  LabelPlace(w);
  // eff_label_draw puts no text while label_off is set, so the flag must be cleared first.
  T().label_off = 0;
  eff_label_draw();
  Look(w, sp::kLabel);
  w->routine1 = 1;
}

// ASPEN's: a work of kind 0 is the label's place without its text; the
// start goes on to the run step in the same frame.
void eff_routine41_start_aspen() {
  WorkRecord* w = Current();
  LabelPlace(w);
  Look(w, sp::kLabel);
  w->routine1 = 0;
  if (w->kind != 0) {
    T().label_off = 0;
    eff_label_draw();
    w->routine1 = 1;
  }
  LabelRun();
}

// The start step comes from the module record, so a title can supply its own while the run step is
// shared.
void eff_routine41_run() { eff::RunStates(ModuleRecord().routine41_start, LabelRun); }

void screen_obj_run_b() {
  WorkRecord* w = Current();
  eff::RunStates(BuildInit, BuildRun);
  // Once the title is done every piece goes on to its end, a state a frame;
  // a released slot keeps its state bytes at 0.
  if (T().op_step_done == 1 && eff::Alive(w)) ++w->routine0;
}

void screen_obj_state_run_c() {
  eff::RunStates(StripInit, StripRun);
}

void screen_obj_state_run_d() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    ZoomInit();
    // Kind 0 waits a frame before its first run step; the other kinds go on to RunStates in the
    // same call.
    if (w->kind == 0) return;
  }
  eff::RunStates(ZoomInit, ZoomRun);
}

void eff_routine86_run() { eff::RunStates(AttractLogoStart, AttractLogoRun); }

void eff_state_run_c() { eff::RunStates(LetterInit, LetterRun); }

void eff_label_draw() {
  if (T().label_off == 0) text_sprites_put(kLabelText.bytes, 1);
}

void title_strip_spawn() {
  // The strip's colours: the title data's palettes 1-4 of bank 6.
  const uint8_t* strip = data_banks.bank[0] + 2 * (6 * kBankColours + 16);
  // Little-endian 16-bit colours go to entries 16 to 79 of bank 6, which stops just short of
  // palette 5, where FadeStep writes.
  for (int i = 0; i < 64; ++i) palettes.source.bank(6)[16 + i] = pf::Le16(strip + 2 * i);
  for (int type = 0; type < 17; ++type) {
    WorkRecord* w = eff::Spawn(kStripRoutine);
    // If no work is free, only that letter is missing; the type comes from the loop, so later ones
    // keep their own picture and place.
    if (w == nullptr) continue;
    w->kind = uint8_t(type);
    w->camera = kScreenFixed;
    eff::PlaceAt(w, kStripX[type], 0);
  }
  game_state.title_effect_state = 0;
}
