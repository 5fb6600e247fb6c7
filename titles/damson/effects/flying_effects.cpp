/*
 * Moves and draws six kinds of fight effect, each entry point acting on the current work. Rows
 * 192, 77, 60 and 194 step through a table by the routine0 byte: the first step sets bank, speed
 * and starting picture, the second moves and draws, and the later ones end the work. Row 193 has
 * just a set-up and a follow state, while row 195 keeps no state and places itself afresh from its
 * owner's frame. Apart from the debris, the pictures come from one shared set of linked frames
 * that the works point into, so that set has to outlive them.
 */
#include "titles/damson/effects/flying_effects.h"

#include <array>
#include <iterator>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/effects/linked_chain.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
using eff::Anim;

void States(eff::Step s0, eff::Step s1, eff::Step s2, eff::Step s3) {
  const EffectRoutine table[4] = {s0, s1, s2, s3};
  eff_states_run(table);
}

// Drawing on odd frames alone makes a piece flicker at half rate; movement still runs on both.
bool OddFrame() { return (flow_state.frame_count & 1) != 0; }

// ---- Placeholder animations ---------------------------------------------------------------------

constexpr uint16_t kDone = 0x0001;
// Two pictures belong to an Anim value, so value 5 gives patterns 10 and 11 for frames 0 and 1.
uint16_t ShapeItem(Anim a, int frame) { return uint16_t(2 * int(a) + frame); }

using eff::Chain;

// The chains hold pointers into their own arrays. A copied or moved Anims would still point at the
// old object, so it is built in place and used by reference.
struct Anims {
  Chain sparks[2], arc, glow, drops[2], overlays[kOverlays];
  Anims() {
    // Row 77's two: hot sparks or falling embers, six frames then done.
    for (int k = 0; k < 2; ++k) {
      const Anim a = k == 0 ? Anim::kSparkFly : Anim::kSparkDrop;
      // Pictures alternate 0, 1, 0, 1, 0, 1, and the held seventh record carries kDone, which
      // spark_run reads as the end. A chain has room for eight records.
      for (int i = 0; i < 6; ++i) sparks[k].Add(3, 0, ShapeItem(a, i & 1));
      sparks[k].Add(1, kDone, fight_pictures::kEmpty).Hold();
    }
    arc.Add(4, 0, ShapeItem(Anim::kRestartSign, 0)).Add(4, 0, ShapeItem(Anim::kRestartSign, 1)).LoopTo(0);
    // Rows 193 and 194 draw the owner's fighter bank: its stance.
    glow.Add(16, 0, 0).Hold();
    // The attribute 1 on both records is what lets drop_fall step the animation while the thing is
    // in the air.
    drops[0].Add(4, 1, 0).Add(4, 1, 0).Hold();
    drops[1].Add(4, 1, 0).Add(4, 1, 0).Hold();
    // Row 195's overlays: one-frame loops of their pattern, 16 frames.
    static constexpr Anim kOverlayShapes[kOverlays] = {Anim::kSpark0, Anim::kSpark0, Anim::kSpark1, Anim::kSparkFly};
    for (int i = 0; i < kOverlays; ++i) overlays[i].Add(16, 0, ShapeItem(kOverlayShapes[i], 0)).LoopTo(0);
  }
};
const Anims& A() {
  static const Anims a;
  return a;
}

// ---- Row 192: debris ----------------------------------------------------------------------------

constexpr int16_t kDebrisVx[8] = {512, -320, 384, -352, 352, -384, 320, -512};
// Positive vy is upward, as debris_fly treats vy below 0 as falling. These tables are drawn from
// separately, so speeds and offsets mix freely between pieces.
constexpr int16_t kDebrisVy[8] = {1248, 960, 1200, 912, 1440, 1008, 1296, 1152};
constexpr int16_t kDebrisDx[8] = {-48, 21, 0, 32, -21, -32, 16, -16};
constexpr int16_t kDebrisDy[8] = {32, 0, 8, 5, 21, 19, 16, 23};
constexpr int16_t kDebrisFloors[8] = {0, -4, 4, 2, -2, 1, -1, -3};
constexpr int16_t kDebrisBounce[8] = {640, 672, 576, 608, 592, 688, 656, 624};
// Bits 0, 3, 6, 9, 12 and 15 are set, so six of the sixteen possible draws send a piece to layer
// 3.
constexpr uint16_t kDeepLayers = 0x9249;
constexpr int kAimedFlag = 2;  // private byte

// The mask keeps the index in 0-7, which the eight-entry tables rely on, as they are read without
// a range check.
int Draw8() { return rand8() & 7; }

void debris_init() {
  WorkRecord* w = Current();
  // The kind is added to Anim::kDebris below, so 0-8 are the valid pictures and 9 would run past
  // them.
  if (w->kind >= 9) {
    eff::BadSelector(w->kind);
    return;
  }
  ++w->routine0;
  w->sprite_bank = kEffBank;
  if (w->routine3 != 0) {
    w->palette_override = 1;
    w->palette = 30;
  }
  w->private_words[kAimedFlag] = w->private_words[kAimedFlag + 1] = 0;
  // Kinds 5 and 6 get fixed launch speeds, and their layer comes from variant, not from a random
  // draw.
  if (w->kind == 5 || w->kind == 6) {
    w->private_words[kAimedFlag] = 1;
    if (w->variant != 0) w->layer = 3;
  } else if ((kDeepLayers >> (rand8() & 15) & 1) != 0) {
    w->layer = 3;
  }
  eff::SetAnim(w, Anim::kDebris + w->kind);
}

void debris_launch() {
  WorkRecord* w = Current();
  ++w->routine1;
  if (w->private_words[kAimedFlag] != 0) {
    const bool v = w->variant != 0;
    if (w->kind == 5) w->vx = int16_t(v ? 1024 : 768), w->vy = int16_t(v ? 1664 : 1408);
    else w->vx = int16_t(v ? 768 : 512), w->vy = int16_t(v ? 1280 : 1024);
  } else {
    // A free piece uses five random draws in this order: vx, vy, dx, dy, floor. An aimed one uses
    // just the floor draw. Reordering them changes what the same random sequence produces.
    w->vx = kDebrisVx[Draw8()];
    w->vy = kDebrisVy[Draw8()];
    w->set_x_int(w->x_int() + kDebrisDx[Draw8()]);
    w->set_y_int(w->y_int() + kDebrisDy[Draw8()]);
  }
  // The floor lies between 36 and 44, so pieces of one burst don't bounce on a single line.
  eff::SetHalf(w, kDebrisFloor, 40 + kDebrisFloors[Draw8()]);
  // The mirroring reaches speed and facing but not the dx offset, which has already been added to
  // the position.
  if (w->sub_index == 0) {
    w->vx = int16_t(-w->vx);
    w->facing ^= 1;
  }
  w->ax = 0;
  w->ay = 64;
  w->timer16 = 80;
}

void debris_fly() {
  WorkRecord* w = Current();
  // Counting down before moving gives 79 moves from a timer of 80; the 80th call hands over to the
  // end state instead.
  if (--w->timer16 == 0) {
    w->routine1 = 0;
    ++w->routine0;
    return;
  }
  obj_move_accel_at(w);
  // Only a falling piece bounces: one rising through the floor passes it.
  const int16_t floor = eff::Half(w, kDebrisFloor);
  // The rebound speed is a fresh draw of 576-688, whatever the speed of impact. Putting the piece
  // back on the floor keeps it from starting its rise below the line.
  if (w->vy < 0 && w->y_int() < floor) {
    w->vy = kDebrisBounce[Draw8()];
    w->set_y_int(floor);
  }
}

void debris_run() {
  static constexpr eff::Step kSub[] = {debris_launch, debris_fly};
  WorkRecord* w = Current();
  eff::RunSubStates(kSub);
  // A sub-state byte outside the table frees the work, so it must be checked before it is drawn.
  if (eff::Alive(w) && OddFrame()) obj_cull_draw(w);
}

// ---- Row 77: launched sparks --------------------------------------------------------------------

struct Launch {
  // dx is written for a facing other than 1 and is mirrored for 1. vx is a magnitude whose sign
  // comes from the work's words, and animation picks one of the two spark chains.
  int16_t dx, dy, vx, vy;
  uint8_t animation;
};
constexpr Launch kLaunches[12] = {{-42, -10, 160, 256, 0}, {0, -18, 160, 384, 1},   {-24, -18, 160, 384, 0},
                                  {37, -18, 160, 384, 1},  {-37, -18, 160, 288, 1}, {24, -18, 160, 384, 0},
                                  {-24, -18, 160, 384, 0}, {28, -18, 160, 288, 0},  {0, -18, 160, 320, 0},
                                  {8, -18, 160, 352, 0},   {8, -18, 160, 352, 0},   {24, -18, 256, 416, 1}};

void spark_init() {
  WorkRecord* w = Current();
  // Two neighbouring kinds share a row: 22 and 23 both use row 11, and 24 is the first one
  // refused.
  if (w->kind / 2 >= 12) {
    eff::BadSelector(w->kind);
    return;
  }
  const Launch& r = kLaunches[w->kind / 2];
  ++w->routine0;
  w->layer = 0;
  w->camera = 0;
  w->ax = w->ay = 0;
  // Its spawner clears the work: the sparks' pictures are the effects'.
  w->sprite_bank = kEffBank;
  w->set_x_int(w->x_int() + (w->facing == 1 ? -r.dx : r.dx));
  w->set_y_int(w->y_int() + r.dy);
  w->vx = r.vx;
  w->vy = r.vy;
  // Bit 7 of words[0] sets the direction of flight apart from facing, so a spark can be placed on
  // one side and fly to the other.
  if ((w->words[0] & 0x80) == 0) w->vx = int16_t(-w->vx);
  anim_set_linked(&A().sparks[r.animation].f[0], w);
}

void spark_run() {
  WorkRecord* w = Current();
  // The attribute is the one left by the previous call's step, so the empty last record stands for
  // one call before the work moves on.
  if ((w->frame_attr & 0xFF) != 0) {
    ++w->routine0;
    return;
  }
  obj_move_at(w);
  anim_step_linked(w);
  // Adding the slot number staggers the flicker: slot 3 draws on odd frames and slot 4 on even
  // ones. The subtraction needs a work from effect_slots. Stage 1 draws them on both.
  const uint32_t slot = uint32_t(w - effect_slots.works);
  if (stage_state.stage == 1 || ((flow_state.frame_count + slot) & 1) == 0) obj_cull_draw(w);
}

// ---- Row 60: the arc ----------------------------------------------------------------------------

void arc_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->layer = 6;
  w->camera = 0;
  w->sprite_bank = kEffBank;
  // One word holds two countdowns: 117 in the high byte for the flight and 12 in the low byte
  // until the blinking starts.
  w->timer16 = uint16_t(117 << 8 | 12);
  w->palette_override = 1;
  const WorkRecord* owner = w->owner.get();
  w->palette = int16_t(owner != nullptr && owner->side == 1 ? 17 : 2);
  w->vx = int16_t(w->facing == 1 ? -512 : 512);
  w->vy = int16_t(w->facing == 1 ? -256 : 256);
  w->ax = 2;
  w->ay = 12;
  anim_set_linked(&A().arc.f[0], w);
}

void arc_run() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  w->set_timer(w->timer() - 1u);
  // The call that ends the flight still goes on to animate and possibly draw; arc_next takes over
  // on the following one.
  if (w->timer() == 0) ++w->routine0;
  anim_step_linked(w);
  if (w->routine1 == 0) {
    const uint8_t blink = uint8_t((w->timer16 & 0xFF) - 1);
    w->timer16 = uint16_t((w->timer16 & 0xFF00) | blink);
    // The arc is drawn steadily for 11 calls, skipped on the 12th, and from then on drawn on odd
    // frames.
    if (blink == 0) {
      w->routine1 = 1;
      return;
    }
    obj_cull_draw(w);
  } else if (OddFrame()) {
    obj_cull_draw(w);
  }
}

void arc_next() { ++Current()->routine0; }

void arc_end() {
  // The hold on the flow is released in this last state, so the arc has to pass through its states
  // to get here.
  game_state.flow_hold = 0;
  eff_free(Current());
}

// ---- Row 193: the glow --------------------------------------------------------------------------

constexpr uint16_t kGlowBits = 0x7000;
constexpr int kGlowCountdown = 0;  // private half-word

// Reads the two bytes low byte first, which needs no alignment. A missing frame gives 0 and
// therefore no glow.
uint16_t PartWord(const WorkRecord& w) {
  const uint8_t* f = w.frame_ptr.get();
  return f != nullptr ? uint16_t(f[kFramePartWord] | f[kFramePartWord + 1] << 8) : 0;
}

void glow_run() {
  WorkRecord* w = Current();
  const WorkRecord* owner = w->owner.get();
  // Without an active owner the glow stays in its state undrawn, and it resumes if the owner is
  // active again.
  if (owner == nullptr || owner->active == 0) return;
  w->x = owner->x;
  w->y = owner->y;
  w->facing = owner->facing;
  w->frame_changed = 1;
  // The three bits must be set together: 0x7000 passes and 0x5000 does not. routine1 records the
  // result here and selects no sub-state.
  w->routine1 = (PartWord(*owner) & kGlowBits) == kGlowBits ? 1 : 0;
  if (w->routine1 != 0) obj_cull_draw(w);
}

void glow_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->routine2 = 0;
  eff::SetHalf(w, kGlowCountdown, 16);
  w->sprite_bank = 133;
  w->palette_override = 1;
  const WorkRecord* owner = w->owner.get();
  if (w->variant != 0) {
    w->layer = 1;
    w->palette = 1;
  } else if (owner != nullptr && owner->side == 1) {
    w->palette = 16;
    w->layer = 5;
  } else {
    w->palette = 1;
    w->layer = 4;
  }
  anim_set_linked(&A().glow.f[0], w);
  // Following the owner at once lets the glow appear in the call that sets it up; the animation
  // has to be set first.
  glow_run();
}

// ---- Row 194: the dropped thing -----------------------------------------------------------------

void drop_init() {
  WorkRecord* w = Current();
  ++w->routine0;
  w->layer = 0;
  w->palette_override = 1;
  w->palette = 1;
  w->sprite_bank = 133;
  const WorkRecord* owner = w->owner.get();
  const bool owner_right = owner != nullptr && owner->facing == 1;
  // An owner facing 1 shifts both starting points 16 to the right: 27 becomes 43, and -40 becomes
  // -24.
  if (w->kind != 0) {
    w->set_x_int(w->x_int() + (owner_right ? 43 : 27));
    w->vx = 256;
  } else {
    w->set_x_int(w->x_int() - (owner_right ? 24 : 40));
    w->vx = -256;
  }
  w->set_y_int(117);
  w->vy = 256;
  w->ay = 24;
  w->ax = 0;
  snd_request_fwd(w, 39, owner != nullptr ? owner->side : 0);
  anim_set_linked(&A().drops[w->kind != 0 ? 1 : 0].f[0], w);
}

void drop_fall() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  // After landing at height 40 the second sub-state animates without moving, and routine0 stays
  // put, so the thing goes on being drawn where it lies.
  if (w->y_int() <= 40) {
    w->set_y_int(40);
    ++w->routine1;
  }
  if ((w->frame_attr & 0xFF) != 0) anim_step_linked(w);
}

void drop_land() { anim_step_linked(Current()); }

void drop_run() {
  static constexpr eff::Step kSub[] = {drop_fall, drop_land};
  WorkRecord* w = Current();
  eff::RunSubStates(kSub);
  if (eff::Alive(w)) obj_cull_draw(w);
}

// ---- Row 195: the overlay -----------------------------------------------------------------------

struct Overlay {
  int16_t dx, dy;
};
// Entry 0 is never read (byte 0 draws nothing).
constexpr Overlay kOverlayPlaces[kOverlays] = {{0, 0}, {-20, 60}, {12, 72}, {24, 40}};

}  // namespace


void eff_routine192_run() { States(debris_init, debris_run, eff_end, eff_end); }
void eff_routine77_run() { States(spark_init, spark_run, eff_end, eff_end); }

void eff_routine60_run() {
  static constexpr eff::Step kSteps[4] = {arc_init, arc_run, arc_next, arc_end};
  WorkRecord* w = Current();
  if (w->kind == 0) {
    States(arc_init, arc_run, arc_next, arc_end);
  } else if (w->kind <= 4) {
    // Kinds 1-4 run one step directly, whatever routine0 holds: kind 2 calls arc_run through index
    // 1.
    kSteps[w->kind - 1]();
  } else {
    eff::BadSelector(w->kind);
  }
}

void eff_routine193_run() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) glow_init();
  else if (w->routine0 == 1) glow_run();
  else eff::BadRoutine(w, "state", w->routine0, eff_free);
}

void eff_routine194_run() { States(drop_init, drop_run, eff_end, eff_end); }

void eff_routine195_run() {
  WorkRecord* w = Current();
  const WorkRecord* owner = w->owner.get();
  if (owner == nullptr || owner->active == 0 || owner->frame_ptr.get() == nullptr) return;
  const uint8_t b = owner->frame_ptr.get()[kFrameOverlay];
  if (b == 0 || b == 255) return;
  // Values 4-254 are reported once for the whole run of the program, not once a frame; 0 and 255
  // are silent.
  if (b >= kOverlays) {
    static bool reported = false;
    if (!reported) {
      DebugPrint("damson: overlay byte %u of a fighter frame is past the overlay table; nothing is drawn\n",
                 unsigned(b));
      reported = true;
    }
    return;
  }
  w->palette_override = 1;
  w->palette = 1;
  w->x = owner->x;
  w->y = owner->y;
  w->set_y_int(w->y_int() + kOverlayPlaces[b].dy);
  w->facing = owner->facing;
  w->spare94 = owner->spare94;
  w->layer = 4;
  // This comes after facing is copied because the mirroring depends on it. Entry 1 moves the
  // overlay 20 left, or 20 right when facing is 1.
  w->set_x_int(w->x_int() + (w->facing == 1 ? -kOverlayPlaces[b].dx : kOverlayPlaces[b].dx));
  // The animation restarts when the work has none yet or shows another pattern. Restarting on each
  // call would hold it at its first record.
  if (linked_frame(w) == nullptr || w->pattern != A().overlays[b].f[0].pattern) {
    anim_set_linked(&A().overlays[b].f[0], w);
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}
