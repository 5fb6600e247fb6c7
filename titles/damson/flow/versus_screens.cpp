/*
 * Plays the versus screen in four steps, set-up, wait, show and leave, one call a frame. The two
 * entry points pick a step from their form's table by step3, clamped to 3. A step raises step3
 * itself when it is done, and the first two also load timer3 for the step after them. The last one
 * raises step2 and puts step3 back to 0 for whatever follows. The forms share most step bodies and
 * differ mainly in their set-up.
 */
#include "titles/damson/flow/versus_screens.h"

#include <algorithm>
#include <cstring>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

// Five bits a channel with r lowest: Rgb(31, 31, 31) is 0x7FFF. Nothing is masked, so a component
// above 31 would spill into the next one.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

constexpr int16_t kScreenKind = 18;  // the screen value the effects read
constexpr int16_t kSceneSet = 17;
constexpr uint16_t kLayerOrder = 0x3012;
constexpr uint8_t kLayerMask = 12;
constexpr int32_t kMusic = 15;
constexpr uint16_t kLocalMarkColour = 0x5000;
constexpr uint8_t kPortraitRoutine = 31, kPlateRoutine = 57, kSideMarkRoutine = 146;
constexpr uint16_t kVersusArrive = 10, kVersusShow = 240;

// The texts' palette: the caption's 16 colours (text palette 12, bank 6).
constexpr uint8_t kTextPalette = 12;
constexpr int kVersusBank = kSelectBackdropBank;  // layer 2's colours
constexpr uint8_t kCaptionSlot = 100, kNameSlots[2] = {110, 120};
// The records' y counts up and the text rows count down, so y 184 becomes row 72 and y 120 row
// 136, which puts side 0 on top.
constexpr int kNameRows[2] = {256 - 184, 256 - 120};  // the records' y 184 and 120
constexpr int kGlyphStep = 12;

// The versus colours (ours): a bank of sixteen ramps, cold to the left
// side's blue and warm to the right side's red; the caption's white
// letters with a gold shade and a dark outline.
struct VersusColours {
  uint16_t bank[256];
  uint16_t caption[16];
  constexpr VersusColours() : bank(), caption() {
    for (int p = 0; p < 16; ++p) {
      // Index 0 of each ramp stays 0 because i starts at 1. At i = 15, t is 30: a cold ramp ends
      // at Rgb(7, 10, 30), a warm one at Rgb(30, 10, 7).
      for (int i = 1; i < 16; ++i) {
        const int t = i * 2;
        bank[16 * p + i] = p < 8 ? Rgb(t / 4, t / 3, t) : Rgb(t, t / 3, t / 4);
      }
    }
    caption[1] = Rgb(31, 31, 31);
    caption[2] = Rgb(3, 2, 1);
    caption[3] = Rgb(28, 22, 8);
    caption[4] = Rgb(31, 31, 24);
    for (int i = 5; i < 16; ++i) caption[i] = Rgb(3 + 2 * (i - 4), 2 + 2 * (i - 4), 1 + (i - 4));
  }
};
constexpr VersusColours kColours;

// A work fixed to the screen at the record's (x, y).
constexpr EffectSpawnRecord Fixed(uint8_t flags, uint8_t routine, int8_t variant, int16_t x, int16_t y) {
  return EffectSpawnRecord{flags, routine, 0, 255, variant, 0, 0, x, y};
}

const EffectSpawnRecord kVersusList[4] = {
    Fixed(0x00, kPlateRoutine, 0, 192, 72), Fixed(0x01, kPlateRoutine, 0, 192, 72),
    Fixed(0x01, kSideMarkRoutine, 0, 80, 96), Fixed(0x81, kSideMarkRoutine, 1, 304, 96)};

// Side 0's three pieces on the left, side 1's on the right, each flagged the
// last: the screen spawns them one at a time.
const EffectSpawnRecord kVersusPortraits[6] = {
    Fixed(0x80, kPortraitRoutine, 1, 96, 120),  Fixed(0x80, kPortraitRoutine, 2, 96, 120),
    Fixed(0x80, kPortraitRoutine, 3, 96, 120),  Fixed(0x81, kPortraitRoutine, 1, 288, 120),
    Fixed(0x81, kPortraitRoutine, 2, 288, 120), Fixed(0x81, kPortraitRoutine, 3, 288, 120)};

const RunText kVersusCaption = RunBuilder(kCaptionSlot).Line(180, 104, kTextPalette, "VS").Done();

FlowState& F() { return flow_state; }

void Draw() {
  screen_layers_reset();
  eff_run_all();
  if (game_state.skip_draw == 0) screen_layers_emit();
}

// What both forms' set-ups begin with, up to the text layer drawn twice.
void SetUpStart(bool wireless) {
  FlowState& f = F();
  ++f.step3;
  f.timer3 = kVersusArrive;
  game_state.pal_set = kSceneSet;
  obj_world_reset();
  if (wireless) bg_layers_reset(0);
  text_sprites_clear();
  text_layer_draw();
  // The wait gives up a frame in the middle of the set-up, with step3 already raised. Texts have
  // to be put after this function, since the clear above would wipe them.
  gtask_wait(1);
  text_layer_draw();
  game_state.screen_fx_word = kScreenKind;
}

void Layer2At(int16_t x, int16_t y) {
  BgLayer& l = bg_layers[2];
  l.set_x(int32_t(x) << 16);
  l.set_y(int32_t(y) << 16);
  l.x_step = l.y_step = 0;
}

// What both forms' set-ups end with.
void SetUpEnd() {
  bgm_request(kMusic);
  // The commit has to follow the callers' writes to palettes.source, or their colours would miss
  // it.
  pal_banks_commit();
  bg_view.layer_order = kLayerOrder;
  game_state.layer_mask = kLayerMask;
  pal_black_screen_default();
}

void versus_setup_w() {
  SetUpStart(true);
  versus_names_put();
  Layer2At(0, 32);
  std::copy_n(kColours.bank, 256, palettes.source.bank(kVersusBank));
  std::copy_n(kColours.caption, 16, palettes.source.bank(6) + 16 * kTextPalette);
  SetUpEnd();
}

void versus_setup_l() {
  SetUpStart(false);
  versus_spawn_list();
  Layer2At(384, 0);
  // Colours 254 and 255 of bank 8 are the last two of text palette 47, by the rule
  // text_palette_hue uses.
  palettes.source.bank(8)[254] = palettes.source.bank(8)[255] = kLocalMarkColour;
  versus_local_spawn();
  SetUpEnd();
}

void WaitIn() {
  FlowState& f = F();
  // Counted before the test, so a timer of 10 moves on at the tenth call, which still draws.
  if (--f.timer3 == 0) {
    ++f.step3;
    f.timer3 = kVersusShow;
  }
  Draw();
}

void versus_wait_in() { WaitIn(); }

void versus_wait_in_l() {
  bg_layer2_layout();
  WaitIn();
}

bool AttackHeld() {
  for (int side = 0; side < 2; ++side) {
    if ((game_state.sides_playing >> side & 1) && (player_works[side].pad_held & kAttackButtons) != 0) return true;
  }
  return false;
}

void Show(bool wireless) {
  FlowState& f = F();
  --f.timer3;
  // A held attack button halves the wireless screen's wait.
  if (wireless && f.timer3 != 0 && AttackHeld()) --f.timer3;
  if (f.timer3 == 0) {
    ++f.step3;
    pal_fade_out_default();
  }
  // This return comes after the counting, so a frame that is not drawn may already have raised
  // step3 and started the fade.
  if (screen_skip_apply() != 0) return;
  Draw();
}

void versus_show_w() { Show(true); }
void versus_show_l() { Show(false); }

void Leave(bool wireless) {
  // The screen keeps drawing until the fade that the show step started is over; the counters move
  // after it.
  if (game_state.fade_busy != 0) {
    Draw();
    return;
  }
  if (wireless) ot_clear_all();
  FlowState& f = F();
  ++f.step2;
  game_state.skip_draw = 0;
  f.step3 = 0;
}

void versus_leave() { Leave(true); }
void versus_leave_l() { Leave(false); }

using Step = void (*)();
constexpr Step kWireless[4] = {versus_setup_w, versus_wait_in, versus_show_w, versus_leave};
constexpr Step kLocal[4] = {versus_setup_l, versus_wait_in_l, versus_show_l, versus_leave_l};

}  // namespace

int16_t versus_name_x(int32_t character) {
  const char* name = chr_name(character);
  // Half the run's width left of 192: five letters take 60 pixels and start at x 162.
  // versus_name_run checks the character's range before it calls this.
  return int16_t(192 - kGlyphStep * int(std::strlen(name)) / 2);
}

RunText versus_name_run(int32_t side, int32_t character) {
  RunBuilder b(kNameSlots[side & 1]);
  if (character >= 0 && character < kCharacters) {
    b.Line(versus_name_x(character), kNameRows[side & 1], kTextPalette, chr_name(character));
  }
  return b.Done();
}

void versus_names_put() {
  text_sprites_put(kVersusCaption.bytes, 1);
  for (int side = 0; side < 2; ++side) text_sprites_put(versus_name_run(side, player_works[side].character).bytes, 1);
}

void versus_spawn_list() { eff_spawn_list(kVersusList); }

void versus_local_spawn() {
  for (int i = 5; i >= 0; --i) {
    // A spawn that returns null just leaves its piece out; the others still come.
    if (WorkRecord* w = SpawnWithPalettes(&kVersusPortraits[i])) w->vx = 1;
  }
  for (int side = 0; side < 2; ++side) fighter_pal_setup(side, 0);
}

void round_end_substep() { kWireless[std::min<int>(F().step3, 3)](); }

void flow_wait_step_b() {
  screen_skip_check();
  kLocal[std::min<int>(F().step3, 3)]();
}
