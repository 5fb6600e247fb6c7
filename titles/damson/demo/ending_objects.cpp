/*
 * Runs the small moving works of the ending as state machines, one step per call: the work's kind
 * picks a set-up and a run step, routine0 tells which is due, and routine1 holds the phase inside
 * the run step. A set-up has to raise routine0, or it would be run again on the next call. The
 * works keep time with the scenes through stage_state.effects_signal, with the fighters through
 * the owner link and its arrival_signal, and with each other through the ending words kept in each
 * work. Still and looping pictures come from static frames, so works can hold pointers to them for
 * as long as they live.
 */
#include "titles/damson/demo/ending_objects.h"

#include <array>
#include <cstdlib>
#include <iterator>

#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_pictures.h"
#include "titles/damson/demo/ending_scenes.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/linked_chain.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
using eff::Step;

// The routine number Descend15Setup gives the work it creates; it has to stay the number under
// which ending_obj45_run is run.
constexpr uint8_t kCompanion = 45;
// Places of the ending's own values in a work: two 32-bit words, 4 apart so that they do not
// overlap, then a 16-bit value.
enum : int { kWord = 0, kWord2 = 4, kBase = 8 };

// The objects' pictures are the ending file's (sprite bank 1): animation n
// holds item n of its grid, one of the 16 pictures of ours, each numbered.
constexpr uint8_t kEndingBank = 1;
constexpr size_t kPictures = 16;
// The chains are built once, on the first call, and stay put, so the returned frame can be kept.
// The number wraps at 16: SimpleSetup's kind 7 of routine 37 asks for 44 and gets item 12, and
// Fixed16Setup's 16 gives item 0.
const LinkedFrame* AnimFor(int n) {
  static const std::array<eff::Chain, kPictures> kAnims = [] {
    std::array<eff::Chain, kPictures> c;
    for (size_t i = 0; i < c.size(); ++i) c[i].Add(0xFFFF, 0, uint16_t(i)).Hold();
    return c;
  }();
  return kAnims[size_t(n) % kPictures].First();
}
// Bank and animation are set together because an item number means something only within its bank;
// SetPicture does the same for the other bank.
void SetAnim(WorkRecord* w, int n) {
  w->sprite_bank = kEndingBank;
  anim_set_linked(AnimFor(n), w);
}
// The works the fighters spawn show pictures of their own.
void SetPicture(WorkRecord* w, const LinkedFrame* anim) {
  w->sprite_bank = kEffBank;
  anim_set_linked(anim, w);
}
void Draw() { obj_cull_draw(Current()); }
void Advance() { ++Current()->routine0; }

int16_t CameraX() { return bg_layers[0].scroll_x; }
// The mask keeps the index within the two players.
int16_t WinnerX() { return player_works[game_state.ending_side & 1].work.x_int(); }

// A kind's 16 colours (ours: a ramp in the kind's hue) into 16-colour
// palette `palette` of the working colours.
void KindPalette(int kind, int palette) {
  // The ramp packs three 5-bit fields. For kind 9 the top field is 45 & 31 = 13, so colour 0 is 13
  // << 10 | 31 << 5 = 0x37E0. The low field reaches 30 at i = 15, so no field spills into the
  // next. The commit comes after the loop, when all 16 colours are written.
  uint16_t* p = palettes.source.colours + 16 * palette;
  for (int i = 0; i < 16; ++i) p[i] = uint16_t(i * 2 | (31 - i) << 5 | ((kind * 5) & 31) << 10);
  pal_banks_commit();
}

// ---- Simple kinds ----------------------------------------------------------------------------------

// The table of the simple kinds: the set-up's layer (-1 left), whether
// the animation steps, how facing turns every 64 frames.
struct Simple {
  int8_t layer;
  uint8_t steps;
  uint8_t turns;       // 1: flips facing every 64 frames
  uint8_t facing_sub;  // facing = sub_index
  uint8_t facing0;     // facing 0 (unless the module record keeps the creator's)
};

template <int kLayer, bool kSteps, bool kTurns = false, bool kFacingSub = false, bool kFacing0 = false>
void SimpleSetup() {
  WorkRecord* w = Current();
  Advance();
  if (kLayer >= 0) w->layer = uint8_t(kLayer);
  if (kFacingSub) w->facing = w->sub_index;
  if (kFacing0 && !ModuleRecord().turning_work_keeps_facing) w->facing = 0;
  // SimpleRun counts down before it tests for 0, so the timer has to be loaded here. Give kTurns
  // to both templates of a kind or to neither.
  if (kTurns) w->set_timer(64);
  // Kind and routine number are added, so equal kinds of routines 36 and 37 get different items.
  SetAnim(w, w->kind + w->routine_no);
  (void)kSteps;
}

template <bool kSteps, bool kTurns = false>
void SimpleRun() {
  WorkRecord* w = Current();
  if (kTurns) {
    w->set_timer(w->timer() - 1);
    if (w->timer() == 0) {
      w->set_timer(64);
      // Flipping the lowest bit turns 0 into 1 and back, on the 64th run and every 64 after it.
      w->facing ^= 1;
    }
  }
  if (kSteps) anim_step_linked(w);
  obj_cull_draw(w);
}

// ---- Routine 36 ------------------------------------------------------------------------------------

void Bounce0Setup() {
  // Keeps layer 2's present height as the resting level, then starts a hop. The words are 16.16
  // fixed point: a speed of -0.625 and a gain of 0.0625 a frame.
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->routine1 = 0;
  eff::SetHalf(w, kBase, bg_layers[2].scroll_y);
  set_ending_word(w, -0xA000);
  set_ending_word2(w, 0x1000);
}

// A hop from an exact resting level moves the layer about 3.4 pixels up the scale, is back after
// 21 frames, and counts as landed on the 23rd, when the whole part first exceeds the base. Then
// routine1 = 1 holds it for 30 frames before the next hop.
void Bounce0Run() {
  WorkRecord* w = Current();
  BgLayer& l2 = bg_layers[2];
  if (w->routine1 == 1) {
    w->set_timer(w->timer() - 1);
    if (w->timer() == 0) {
      w->routine1 = 0;
      // The view's height was set to the base on landing, so the next hop starts from the same
      // level unless something else moved the view meanwhile.
      eff::SetHalf(w, kBase, bg_view.tile32_y);
      set_ending_word(w, -0xA000);
      set_ending_word2(w, 0x1000);
    }
    return;
  }
  l2.set_y(l2.y() + ending_word(w));
  set_ending_word(w, ending_word(w) + ending_word2(w));
  bg_view.tile32_y = l2.scroll_y;
  if (ending_base(w) < l2.scroll_y) {
    bg_view.tile32_y = ending_base(w);
    // Writes the base back with a zero fraction, so the overshoot does not add up from hop to hop.
    // The unsigned casts let a negative base be shifted: -2 becomes 0xFFFE0000.
    l2.set_y(int32_t(uint32_t(uint16_t(ending_base(w))) << 16));
    w->routine1 = 1;
    w->set_timer(30);
  }
}

void Picture2Setup() {
  Advance();
  SetAnim(Current(), Current()->kind);
}

void Corner7Setup() {
  WorkRecord* w = Current();
  Advance();
  w->layer = 0;
  SetAnim(w, w->variant);
}

// The creator gives a place on the screen; adding layer 0's scroll once makes it a world place, so
// x 100 at scroll 256 becomes 356.
void Placed8Setup() {
  WorkRecord* w = Current();
  Advance();
  w->layer = 0;
  w->set_x_int(w->x_int() + bg_layers[0].scroll_x);
  w->set_y_int(w->y_int() + bg_layers[0].scroll_y);
  w->palette_override = 1;
  w->facing = uint8_t(w->variant);
  w->palette = int16_t(w->variant != 0 ? 17 : 16);
  SetAnim(w, w->variant);
}

// Kind 9 sets itself up again every frame.
void Fixed9() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->camera = 255;
  w->layer = 1;
  w->set_x_int(248);
  w->set_y_int(64);
  SetAnim(w, 1);
  obj_cull_draw(w);
}

// Sets up and draws in the same call, so the picture shows from the first frame. Later calls only
// draw.
void Fixed10() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    w->routine0 = 1;
    w->camera = 255;
    w->layer = 1;
    w->set_x_int(192);
    w->set_y_int(192);
    SetAnim(w, w->variant);
  }
  obj_cull_draw(w);
}

void TwoPhaseSetup() {
  WorkRecord* w = Current();
  Advance();
  w->palette_override = 0;
  eff::PlaceAt(w, 192, 80);
  w->layer = 0;
  SetAnim(w, 1);
  obj_cull_draw(w);
}

// Phases go strictly in order, each on an exact signal value. If the signal went from 0 to 2
// between two calls, the first phase would stay, because only 1 leads out of it.
void TwoPhaseRun() {
  WorkRecord* w = Current();
  if (w->routine1 == 0 && stage_state.effects_signal == 1) {
    w->routine1 = 1;
    eff::PlaceAt(w, 184, 80);
    SetAnim(w, 2);
  } else if (w->routine1 == 1 && stage_state.effects_signal == 2) {
    w->routine1 = 2;
  }
  obj_cull_draw(w);
}

// Items 0 to 2 are the first form and 3 to 5 the second: variant 1 with the word at 1 shows item
// 4. Other variants keep the animation they have.
void FormShow(WorkRecord* w) {
  if (w->variant < 0 || w->variant > 2) return;
  SetAnim(w, w->variant + (ending_word(w) == 0 ? 0 : 3));
}

void TwoFormsSetup() {
  WorkRecord* w = Current();
  Advance();
  set_ending_word(w, 0);
  w->layer = 0;
  w->facing = w->sub_index;
  FormShow(w);
}

// Swaps between the two forms at random intervals. The swap of the word and the new picture fall
// in successive frames, so a drawn time of 8 keeps a form for 9 frames.
void TwoFormsRun() {
  static constexpr uint8_t kTimes[8] = {32, 44, 44, 12, 24, 44, 8, 16};
  WorkRecord* w = Current();
  if (w->routine1 == 0) {
    w->routine1 = 1;
    w->set_timer(kTimes[rand8() & 7]);
    FormShow(w);
  } else {
    w->set_timer(w->timer() - 1);
    if (w->timer() == 0) {
      w->routine1 = 0;
      set_ending_word(w, ending_word(w) ^ 1);
    }
  }
  obj_cull_draw(w);
}

// Kind 1's picture lives in a sprite slot in the scenes' own data; ours is
// a linked animation like the others.
void Slot1Setup() {
  Advance();
  SetAnim(Current(), 1);
}

// Serves routines 37 and 45 as well as 36.
void Run36(Step setup, Step run) { eff::RunStates(setup, run); }

// ---- Routine 37: the flyers ------------------------------------------------------------------------

struct FlyerRow {
  int16_t vx, ax;         // entering from the left
  int16_t y;              // the entry height
  // The height taken on stopping, so that the flyer rests at one level wherever in its hop it was.
  int16_t land;
  int16_t hop_below;      // a new hop when y_int is below this
  int16_t near_same, near_other;  // the owner's stop distances (0: the winner's rule)
  uint8_t bank;           // 12's: the module record's
  uint8_t wait;           // 11: waits first; 12: waits for the owner's signal
};
constexpr FlyerRow kFlyers[4] = {
    {768, 37, 64, 64, 64, 0, 0, 15, 0},     // 9
    {768, 37, 64, 48, 49, 0, 0, 15, 0},     // 10
    {704, 32, 56, 56, 57, 48, 120, 15, 1},  // 11
    {656, 32, 56, 56, 57, 88, 160, 14, 2},  // 12
};
// Kinds 9 to 12 give rows 0 to 3; the mask keeps other kinds inside the table.
const FlyerRow& Flyer(const WorkRecord* w) { return kFlyers[(w->kind - 9) & 3]; }
// Can be null, so each use below tests the result before reading through it.
WorkRecord* OwnerOf(WorkRecord* w) { return w->owner.get(); }

// Speed and acceleration share the sign of the facing, nonzero meaning rightward. Each hop reloads
// vx too, which drops the speed gained during the hop before.
void FlyerHop(WorkRecord* w) {
  const FlyerRow& r = Flyer(w);
  w->vx = int16_t(w->facing != 0 ? r.vx : -r.vx);
  w->ax = int16_t(w->facing != 0 ? r.ax : -r.ax);
  w->vy = 128;
  w->ay = 12;
}

// Enters from the left, or from the right when its target stands near the
// screen's left.
void FlyerEnter(WorkRecord* w) {
  const FlyerRow& r = Flyer(w);
  const int16_t cam = CameraX();
  bool right;
  if (r.near_same == 0) {
    // The unsigned compare accepts only 0 to 192: a winner at -10 wraps to 65526 and the flyer
    // enters from the left. The owner's rule below is signed, so an owner left of the camera still
    // counts as near.
    right = uint16_t(WinnerX() - cam) <= 192;
  } else {
    const WorkRecord* o = OwnerOf(w);
    right = o != nullptr && int16_t(o->x_int() - cam) <= 144;
  }
  w->facing = right ? 0 : 1;
  w->set_x_int(right ? cam + 416 : cam - 32);
  w->set_y_int(r.y);
  FlyerHop(w);
  if (w->kind == 10) w->layer = 0;
}

void FlyerSetup() {
  WorkRecord* w = Current();
  const FlyerRow& r = Flyer(w);
  w->routine0 = 1;
  w->routine1 = 0;
  const DamsonModuleRecord& m = ModuleRecord();
  // Kind 11 loads its colours only when the module record asks for it; the other flyers always do,
  // 12 into the palette the record names.
  if (w->kind != 11 || m.ending_works_set_palettes) KindPalette(w->kind, w->kind == 12 ? m.partner_flyer_palette : r.bank);
  if (w->kind <= 10 && m.entering_flyer_palette >= 0) {
    w->palette_override = 1;
    w->palette = m.entering_flyer_palette;
  }
  if (r.wait == 1) {
    // Kind 11 does not enter yet, so its side is chosen from where the owner stands when the 360
    // frames are over. Kind 12 enters at once and then waits in place, with its side already
    // fixed.
    w->timer16 = 360;
    w->routine1 = 2;
  } else {
    FlyerEnter(w);
    if (r.wait == 2) {
      w->timer16 = 60;
      w->routine1 = 3;
    }
  }
  SetPicture(w, ending_pictures::flyer_anim(w->kind));
}

// Kind 10 stops within 64 of the winner and kind 9 within 48, where the offset and unsigned cast
// test both sides at once. The others measure from the owner: for kind 11 a distance of 100 is
// near when the two face different ways (120) but not when they face the same way (48). With no
// owner the flyer is never near and flies on.
bool FlyerNear(WorkRecord* w) {
  const FlyerRow& r = Flyer(w);
  if (w->kind == 10) return std::abs(WinnerX() - w->x_int()) + 64 <= 128;
  if (w->kind == 9) return uint16_t(WinnerX() - w->x_int() + 48) <= 96;
  const WorkRecord* o = OwnerOf(w);
  if (o == nullptr) return false;
  const int16_t d = int16_t(w->x_int() - o->x_int());
  const int16_t bound = w->facing == o->facing ? r.near_same : r.near_other;
  return d >= -bound && d <= bound;
}

void FlyerRun() {
  WorkRecord* w = Current();
  const FlyerRow& r = Flyer(w);
  switch (w->routine1) {
    case 0:
      if (FlyerNear(w)) {
        w->routine1 = 1;
        w->set_y_int(r.land);
      } else {
        // Tested before the move, so a flyer that has sunk below its level gets its new upward
        // speed in the same frame.
        if (w->y_int() < r.hop_below) FlyerHop(w);
        obj_move_accel_at(w);
      }
      break;
    case 1:
      break;
    case 2:
      // 11 waits unseen, then tells its owner it arrives.
      if (--w->timer16 == 0) {
        // This is the signal kind 12 waits for in the default case; when both have the same owner,
        // the arrival of 11 releases 12.
        if (WorkRecord* o = OwnerOf(w)) AsPlayer(o)->arrival_signal = 1;
        FlyerEnter(w);
        w->routine1 = 0;
      }
      return;
    default: {
      // 12 waits unseen for its owner's signal and 60 frames more.
      const WorkRecord* o = OwnerOf(w);
      // The 60 frames count only while the signal is set. Returning skips the draw, which is what
      // keeps the waiting flyer unseen.
      if (o == nullptr || AsPlayer(o)->arrival_signal == 0) return;
      if (--w->timer16 != 0) return;
      w->routine1 = 0;
      break;
    }
  }
  obj_cull_draw(w);
}

// ---- Routine 37: the others ------------------------------------------------------------------------

void PaletteChange0Setup() { Current()->routine0 = 1; }

// Three of the ending's palettes into the working banks once the scene
// signals 2, then the idle row.
void PaletteChange0Run() {
  if (stage_state.effects_signal != 2) return;
  for (int b = 0; b < 3; ++b) KindPalette(b + 1, 10 + b);
  // Moves on to Idle, so the palettes are written once and a signal that stays at 2 does not
  // rewrite them every frame.
  Current()->routine0 = 2;
}

void Idle() {}

void Wave5Run() {
  WorkRecord* w = Current();
  ending_wave_step();
  // Written after the wave step, so layer 2's vertical scroll is 0 whatever that step left in it.
  bg_layers[2].scroll_y = 0;
  anim_step_linked(w);
  obj_cull_draw(w);
}

void Beside13Setup() {
  WorkRecord* w = Current();
  Advance();
  if (ModuleRecord().ending_works_set_palettes) pal_banks_commit();
  if (w->variant != 0) {
    w->set_y_int(w->y_int() - 12);
    w->facing ^= 1;
    SetPicture(w, ending_pictures::beside_anim(1));
  } else {
    w->set_x_int(w->x_int() + (w->facing == 0 ? -61 : 61));
    w->set_y_int(w->y_int() + 22);
    SetPicture(w, ending_pictures::beside_anim(0));
  }
  // Hides the owner once, at set-up; the Draw steps that follow do not repeat it.
  if (WorkRecord* o = OwnerOf(w)) o->visible = 0;
}

void Descend15Setup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->layer = 6;
  // Here the owner link points the other way, to the companion this work creates. It is cleared
  // first so that a failed allocation leaves null, which Descend15Run takes as having no
  // companion.
  w->owner = nullptr;
  if (WorkRecord* c = eff_alloc()) {
    c->active = 1;
    c->routine_no = kCompanion;
    c->sprite_bank = w->sprite_bank;
    c->draw_kind = w->draw_kind;
    set_ending_word(c, 0);
    c->x = w->x;
    c->set_y_int(w->y_int() + 16);
    c->facing = w->facing;
    w->owner = c;
  }
  if (ModuleRecord().ending_works_set_palettes) KindPalette(15, 14);
  SetPicture(w, ending_pictures::descender_anim());
}

// Sinks 2 a frame to 112 or below, then bobs every 10 frames by flipping bit 1 of the height: 112,
// 114, 112. The companion follows at 16 above for six bobs; on the sixth, 60 frames in, its word
// becomes 1 and it leaves.
void Descend15Run() {
  WorkRecord* w = Current();
  WorkRecord* c = OwnerOf(w);
  if (w->routine1 == 0) {
    if (w->y_int() <= 112) {
      w->routine1 = 1;
      w->set_timer(10);
      set_ending_word(w, 6);
    } else {
      w->set_y_int(w->y_int() - 2);
      if (c != nullptr) c->set_y_int(c->y_int() - 2);
    }
  } else {
    w->set_timer(w->timer() - 1);
    if (w->timer() == 0) {
      w->set_timer(10);
      w->set_y_int(w->y_int() ^ 2);
      // Once the companion's word is set, this test keeps the bobbing from pulling it back.
      if (c != nullptr && ending_word(c) == 0) {
        c->set_y_int(w->y_int() + 16);
        const int32_t left = ending_word(w);
        set_ending_word(w, left - 1);
        if (left == 1) set_ending_word(c, 1);
      }
    }
  }
  anim_step_linked(w);
  ending_obj_show(w);
}

void Fixed16Setup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->camera = 255;
  w->layer = 1;
  eff::PlaceAt(w, 327, 64);
  SetAnim(w, 16);
}

// ---- Routine 45 ------------------------------------------------------------------------------------

void CompanionSetup() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->layer = 0;
  set_ending_word2(w, 0);
  SetPicture(w, ending_pictures::companion_anim());
}

// Waits at its creator's side, drops when released, bounces once off height 36 and then stays
// there, animated.
void CompanionRun() {
  WorkRecord* w = Current();
  switch (w->routine1) {
    case 0:
      if (ending_word(w) != 0) {
        w->routine1 = 1;
        w->vx = int16_t(w->facing != 0 ? 384 : -384);
        w->vy = 0;
        w->ay = 72;
      }
      anim_step_linked(w);
      break;
    case 1:
      if (w->y_int() < 36) {
        w->routine1 = 2;
        w->set_timer(10);
        set_ending_word2(w, 1);
        w->set_y_int(36);
        w->vx = int16_t(w->facing != 0 ? 512 : -512);
        w->vy = 512;
      }
      // Also runs in the frame of the first touch, so the work takes one step at its new speed
      // before the 10-frame hold in case 2.
      obj_move_accel_at(w);
      break;
    case 2:
      if (w->timer() != 0) {
        w->set_timer(w->timer() - 1);
      } else {
        obj_move_accel_at(w);
        if (w->y_int() <= 35) {
          w->routine1 = 3;
          w->set_y_int(36);
        }
      }
      break;
    default:
      anim_step_linked(w);
      break;
  }
  ending_obj_show(w);
}

}  // namespace

int32_t ending_word(const WorkRecord* w) { return eff::Word(w, kWord); }
int32_t ending_word2(const WorkRecord* w) { return eff::Word(w, kWord2); }
void set_ending_word(WorkRecord* w, int32_t v) { eff::SetWord(w, kWord, v); }
void set_ending_word2(WorkRecord* w, int32_t v) { eff::SetWord(w, kWord2, v); }
int16_t ending_base(const WorkRecord* w) { return eff::Half(w, kBase); }

void ending_obj_show(WorkRecord* w) {
  // One unsigned compare for -128 to 512 from the camera: at -129 the sum is -1, which wraps to
  // 65535, and the work is hidden instead of drawn.
  if (uint16_t(w->x_int() - camera_x(w->camera) + 128) <= 640) {
    eff_draw(w);
  } else {
    w->visible = 0;
  }
}

void ending_obj36_run() {
  WorkRecord* w = Current();
  switch (w->kind) {
    case 0: Run36(Bounce0Setup, Bounce0Run); break;
    case 1: Run36(Slot1Setup, SimpleRun<true>); break;
    case 2:
    case 3: Run36(Picture2Setup, SimpleRun<true>); break;
    case 4: Run36(SimpleSetup<3, true>, SimpleRun<true>); break;
    case 5:
    case 11: Run36(TwoPhaseSetup, TwoPhaseRun); break;
    case 6: Run36(TwoFormsSetup, TwoFormsRun); break;
    case 7:
    case 12: Run36(Corner7Setup, Draw); break;
    case 8: Run36(Placed8Setup, Draw); break;
    case 9: Fixed9(); break;
    case 10: Fixed10(); break;
    default: eff::BadRoutine(w, "ending routine 36's kinds", w->kind, eff_free); break;
  }
}

void ending_obj37_run() {
  WorkRecord* w = Current();
  switch (w->kind) {
    case 0: {
      // Kind 0 needs a table of its own because it has an idle state between its run step and its
      // end.
      const Step t[] = {PaletteChange0Setup, PaletteChange0Run, Idle, eff::End};
      eff::Dispatch(t, w->routine0);
      break;
    }
    case 1:
    case 2: Run36(SimpleSetup<-1, true>, SimpleRun<true>); break;
    case 3: Run36(SimpleSetup<0, false>, Draw); break;
    case 4: Run36(SimpleSetup<3, false>, Draw); break;
    case 5: Run36(SimpleSetup<-1, true>, Wave5Run); break;
    case 6: Run36(SimpleSetup<3, true, false, true>, SimpleRun<true>); break;
    case 7: Run36(SimpleSetup<6, true, true>, SimpleRun<true, true>); break;
    case 8: Run36(SimpleSetup<4, true, true, false, true>, SimpleRun<true, true>); break;
    case 9:
    case 10:
    case 11:
    case 12: Run36(FlyerSetup, FlyerRun); break;
    case 13: Run36(Beside13Setup, Draw); break;
    case 14: Run36(SimpleSetup<0, true, true>, SimpleRun<true, true>); break;
    case 15: Run36(Descend15Setup, Descend15Run); break;
    case 16: Run36(Fixed16Setup, Draw); break;
    default: eff::BadRoutine(w, "ending routine 37's kinds", w->kind, eff_free); break;
  }
}

void ending_obj45_run() {
  WorkRecord* w = Current();
  // Rejected here, ahead of Run36, so a state above 3 is reported and never used to choose a step.
  if (w->routine0 > 3) {
    eff::BadRoutine(w, "ending routine 45's states", w->routine0, eff_free);
    return;
  }
  Run36(CompanionSetup, CompanionRun);
}

// ---- The pictures of the fighters' works -----------------------------------------------------------

namespace {

// One picture held.
LinkedFrame Held(uint16_t pattern) { return LinkedFrame{60, 0, pattern, 0, nullptr}; }
struct EndingLoops {
  LinkedFrame flyers[ending_pictures::kFlyers] = {Held(ending_pictures::kFlyer), Held(ending_pictures::kFlyer + 1),
                                                  Held(ending_pictures::kFlyer + 2), Held(ending_pictures::kFlyer + 3)};
  LinkedFrame beside[2] = {Held(ending_pictures::kBeside), Held(ending_pictures::kBeside + 1)};
  LinkedFrame descender = Held(ending_pictures::kDescender);
  LinkedFrame companion = Held(ending_pictures::kCompanion);
  // Each frame is linked to itself, so its picture repeats for good. The links are addresses
  // inside this object: a copy would point back into the one it was made from, so use it only by
  // the reference Loops returns.
  EndingLoops() {
    for (LinkedFrame& f : flyers) f.next = &f;
    for (LinkedFrame& f : beside) f.next = &f;
    descender.next = &descender;
    companion.next = &companion;
  }
};
const EndingLoops& Loops() {
  static const EndingLoops loops;
  return loops;
}

}  // namespace

namespace ending_pictures {

// Uses the same kind-to-row rule as Flyer, so change the two together.
const LinkedFrame* flyer_anim(int32_t kind) { return &Loops().flyers[uint32_t(kind - 9) & 3]; }
const LinkedFrame* beside_anim(int32_t variant) { return &Loops().beside[variant != 0 ? 1 : 0]; }
const LinkedFrame* descender_anim() { return &Loops().descender; }
const LinkedFrame* companion_anim() { return &Loops().companion; }

}  // namespace ending_pictures
