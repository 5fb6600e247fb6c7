// List A kinds 40, 46, 47, 48 and 50: the item carrier (a body that brings a
// bonus item in from the right with a part before and behind it, steers to
// a player's height, bobs, and flies off when a player comes level), the
// scene-2 scenery pieces that rise and bob once the hidden input sequence
// is entered, and three small sprites.
#include "titles/alder/effects/effects.h"

using namespace kit;

// ---- Kind 40: item carrier ----------------------------------------------------------------------

namespace {

// The bob speed is one 32-bit value kept as two words, low word at the lower offset; go through
// Bob and SetBob so both halves stay together.
constexpr uint32_t kRole = 0x3b, kWait = 0x21, kBobPhase = 0x06, kBobLo = 0x52, kBobHi = 0x54, kLeaving = 0x50;
constexpr uint32_t kSpeedX = 0x2a, kAccelX = 0x2e;
constexpr uint32_t kRoleFront = 2, kRoleRear = 4;  // the body's role is 0
constexpr uint32_t kCarrierKind = 40, kItemKind = 2;

struct CarrierPart {
  uint8_t role, priority;
};
constexpr CarrierPart kCarrierParts[2] = {{kRoleFront, 52}, {kRoleRear, 54}};

int32_t Bob() { return int32_t(W(kBobLo) | W(kBobHi) << 16); }
void SetBob(int32_t v) {
  SetW(kBobLo, uint32_t(v) & 0xffff);
  SetW(kBobHi, uint32_t(v) >> 16);
}

// The item is taken first. Without it nothing is set and the state stays 0, so the whole set-up is
// tried again on the next run. A missing front or rear part is not retried: the body goes on
// without it.
void BodySetUp() {
  if (!Take(alder_obj_alloc_f)) return;
  const uint32_t item = cpu.a4;
  wr8(item + kObjActive, 2);
  wr8(item + kObjKind, kItemKind);
  wr8(item + kObjPriority, 53);
  wr8(item + kObjSubKind, B(kObjSubKind));
  // In the item and the two parts this link names the body. The body uses its own link field for
  // the player it steers to.
  wr16(item + kObjLink, alder_link_of(cpu.a6));
  CopyPos(item, cpu.a6);
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 54);
  SetW(kObjHitPoints, 100);
  SetB(kLeaving, 0);
  SetBob(0);
  Script(alder_effect_script(kCarrierKind, 0));
  for (const CarrierPart& p : kCarrierParts) {
    if (!Take(alder_obj_alloc_a)) break;
    wr8(cpu.a4 + kObjActive, 2);
    wr8(cpu.a4 + kObjKind, kCarrierKind);
    wr8(cpu.a4 + kRole, p.role);
    wr8(cpu.a4 + kObjPriority, p.priority);
    CopyPos(cpu.a4, cpu.a6);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  }
}

// The leaving step starts from its first sub-state.
void Depart() {
  SetState(4);
  // Steer and Leave share the sub-state. Steer can leave it at 4, which Leave would take as its
  // fly-off step, skipping the script change and the wait.
  SetSub(0);
}

void Steer() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kWait, 16);
      Call(alder_pick_player_a4);  // the player in play, of two a random one
      SetW(kObjLink, alder_link_of(cpu.a4));
      SetB(kObjDirection, 24);
      SetTable(alder_step_table32(0x100));
      return Velocity();
    case 2: {
      if (CountDown(kWait)) {
        SetB(kWait, 16);
        const uint32_t player = Link(kObjLink);
        // Aims at x 352 at the player's height, or at its own height when the link is 0.
        const uint32_t aim = Aim(352, player != 0 ? Py(player) : Py());
        const uint32_t direction = B(kObjDirection);
        // Turns one of 32 directions per 16 frames, the shorter way round. From 30 toward 2 the
        // difference is 4, so it goes to 31; from 24 toward 20 it is 28, so it goes to 23. An
        // exact match counts as a forward step.
        SetB(kObjDirection, (((aim - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31);
        Velocity();
      }
      MoveVelocity();
      if (W(kObjXInt) < 352) {
        SetSub(4);
        SetB(kWait, 20);
      }
      return;
    }
    // Drifts one pixel left per frame while bobbing and departs below x 280. The bob has four
    // phases (0, 2, 4, 6) of about 20 frames.
    default: {
      SetPx(Px() - 1);
      if (W(kObjXInt) < 280) Depart();
      if (CountDown(kWait)) {
        SetB(kWait, 20);
        SetB(kBobPhase, B(kBobPhase) + 2);
        if (B(kBobPhase) == 8) {
          // Clearing the speed at the end of a cycle keeps a remainder from carrying over. The
          // first phase is one frame short, as the phase changes before the speed does, so the
          // first cycle would otherwise end at 0x1000.
          SetBob(0);
          SetB(kBobPhase, 0);
        }
      }
      AddY(Bob());
      const uint32_t phase = B(kBobPhase);
      // Phases 6 and 0 lower the speed and 2 and 4 raise it, so it swings evenly about zero.
      SetBob(Bob() + (phase == 0 || phase == 6 ? -0x1000 : 0x1000));
    }
  }
}

// A player who comes within 32 pixels to the left of the body sends it off.
void PlayerCheck() {
  for (uint32_t p = 0; p < 2; ++p) {
    if ((PlayersInPlay() & (1u << p)) == 0) continue;
    // Height isn't tested, and a player anywhere to the right of that limit counts too. With the
    // body at 300, a player at 268 gives 0 and sends it off; one at 267 gives -1 and doesn't.
    if (sx16(W(Record(p), kObjXInt) + 32 - W(kObjXInt)) >= 0) return Depart();
  }
}

// Plays the departure script for 16 frames on the spot, then raises kLeaving and accelerates from
// a standstill.
void Leave() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjActive, 2);
      SetW(kObjPalette, 0);
      SetB(kWait, 16);
      return Script(alder_effect_script(kCarrierKind, 1));
    case 2:
      Anim();
      if (CountDown(kWait)) {
        SetSub(4);
        SetB(kLeaving, 1);
        SetW(kSpeedX, 0);
        SetW(kAccelX, 32);
      }
      return;
    default:
      Call(alder_obj_accel_x_add);
      Cull32();
  }
}

void Body() {
  switch (State()) {
    case 0:
      return BodySetUp();
    case 2:
      Steer();
      Cull32();
      return PlayerCheck();
    case 4:
      return Leave();
    default:
      return alder_obj_free_a();
  }
}

// A part's body state, 6 when the body is gone.
uint32_t BodyState(uint32_t body) { return body != 0 ? State(body) : 6; }

// Both parts copy the body's place with no offset of their own. The rear one stays until the body
// reaches state 6; the front one switches script as soon as the body starts to leave and is gone
// 15 frames later.
void Part(bool front) {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      return Script(alder_effect_script(kCarrierKind, front ? 2 : 3));
    case 2: {
      const uint32_t body = Link(kObjLink);
      if (body != 0) CopyPos(cpu.a6, body);
      if (front) {
        if (Sub() == 0) {
          if (BodyState(body) >= 4) {
            SetSub(2);
            SetB(kWait, 15);
            Script(alder_effect_script(kCarrierKind, 6));
          }
        } else if (CountDown(kWait)) {
          SetState(State() + 2);
        }
      }
      // Can follow the step above on the same run, taking the state from 2 to 6; states 4 and 6
      // both free the part.
      if (BodyState(body) >= 6) SetState(State() + 2);
      return Anim();
    }
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

void alder_kind_a40() {
  switch (B(kRole)) {
    case kRoleFront:
      return Part(true);
    case kRoleRear:
      return Part(false);
    default:
      return Body();
  }
}

// ---- Kind 46: owner mark ----------------------------------------------------------------------------

void alder_kind_a46() {
  constexpr uint32_t kOffsetX = 0x30, kOffsetY = 0x32;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      // The offset is applied once. The mark doesn't follow its owner afterwards, only checks it.
      SetPx(Px() + SW(kOffsetX));
      SetPy(Py() + SW(kOffsetY));
      return Script(alder_effect_script(46, B(kObjSubKind)));
    case 2: {
      const uint32_t owner = Link(kObjLink);
      // The mark lasts only while the owner's byte 0x3a is set and both word pairs match; the
      // first run that finds otherwise frees it.
      if (owner != 0 && B(owner, 0x3a) != 0 && W(owner, 0x58) == W(owner, 0x5a) && W(owner, 0x5c) == W(owner, 0x5e)) {
        return Call(alder_obj_visible_32);
      }
      return alder_obj_free_a();
    }
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 47: drifting sprite ------------------------------------------------------------------------

void alder_kind_a47() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 16);
      return Script(alder_effect_script(47, B(kObjSubKind)));
    case 2:
      Anim();
      Cull32();
      AddX(0x6000);
      return Call(alder_obj_scroll_xy);
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 48: scene-2 scenery pieces -----------------------------------------------------------------

namespace {

constexpr uint32_t kPieceKind = 48;
constexpr uint32_t kCount = 0x20, kDrift = 0x50, kSequenceAt = 0x51, kEntered = 0x52, kCloseStep = 0x07;
constexpr uint32_t kSpeedY = 0x28, kAccelY = 0x2c;
constexpr uint32_t kInput = 0x1e1;

constexpr uint16_t kDriftTimes[16] = {120, 120, 60, 60, 40, 40, 50, 50, 70, 70, 30, 30, 80, 80, 90, 90};
struct Start {
  int16_t x, y;
};
// By sub-kind 0-6.
constexpr Start kStarts[7] = {{448, 224}, {320, 228}, {272, 216}, {256, 208}, {224, 192}, {192, 202}, {160, 208}};
// The bit of the input byte each press of the hidden sequence names (a
// placeholder of ours).
constexpr uint8_t kHiddenSequence[8] = {3, 2, 1, 0, 4, 4, 5, 4};

// Alternates between a pixel right and a smaller step left, each for a random time. Set-up leaves
// the count at 0 and the direction at 1, so the first run flips it and starts leftward. Random
// 0x0c picks entry 6, 50 frames.
void PieceDrift() {
  if (W(kCount) == 0) {
    SetW(kCount, kDriftTimes[(Random() & 0x1e) / 2]);
    SetB(kDrift, B(kDrift) ^ 1);
  }
  SetW(kCount, W(kCount) - 1);
  if (B(kDrift) != 0) SetPx(Px() + 1);
  else AddX(-0x6000);
}

void InputCheck() {
  const uint32_t input = rd8(cpu.a5 + kInput);
  // No input keeps the progress made, so pauses between presses are allowed.
  if (input == 0) return;
  const uint32_t bit = 1u << (kHiddenSequence[B(kSequenceAt) & 7] & 7);
  // The byte must equal the one expected bit: for bit 3, 0x08 advances and 0x18 starts over. A
  // wrong press isn't tried again as the first of a new sequence.
  if (input != bit) return SetB(kSequenceAt, 0);
  SetB(kSequenceAt, B(kSequenceAt) + 1);
  if (B(kSequenceAt) != 8) return;
  SetState(4);
  SetB(kEntered, 1);
}

void PieceRun() {
  // Leaving scene 2 starts the same closing steps as the sequence does, but without setting
  // kEntered.
  if (Scene() != 2) return SetState(4);
  Anim();
  Call(alder_obj_scroll_xy);
  Cull32();
  InputCheck();
  switch (B(kObjSubKind)) {
    case 0:
    case 3:
    case 4:
    case 6:
      PieceDrift();
  }
}

void Bobbing(int32_t speed, int32_t accel) {
  SetW(kSpeedY, uint32_t(speed));
  SetW(kAccelY, uint32_t(accel));
}

// Plays script 4 for 50 frames, switches to script 5, rises until y is 90 or less, then bobs. No
// timer here ends the bobbing.
void PieceClose() {
  switch (B(kCloseStep)) {
    case 0:
      SetB(kCloseStep, 2);
      SetW(kCount, 50);
      return Script(alder_effect_script(kPieceKind, 4));
    case 2:
      if (CountDownW(kCount)) {
        SetB(kCloseStep, 4);
        return Script(alder_effect_script(kPieceKind, 5));
      }
      return Anim();
    case 4:
      if (W(kObjYInt) <= 90) {
        SetB(kCloseStep, 6);
        // Reused from here on as the half of the bob; 0 goes with the speed 16 set below, and each
        // 30-frame count flips both.
        SetB(kDrift, 0);
        SetW(kCount, 30);
        Bobbing(16, -1);
      }
      AddY(-0x8000);
      Call(alder_obj_scroll_xy);
      return Cull32();
    default:
      if (CountDownW(kCount)) {
        SetB(kDrift, B(kDrift) ^ 1);
        SetW(kCount, 30);
        if (B(kDrift) != 0) Bobbing(-16, 1);
        else Bobbing(16, -1);
      }
      Call(alder_obj_accel_y_sub);
      Call(alder_obj_scroll_xy);
      return Cull32();
  }
}

}  // namespace

void alder_kind_a48() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 16);
      SetB(kDrift, 1);
      SetB(kSequenceAt, 0);
      SetB(kEntered, 0);
      SetW(kCount, 0);
      // Four scripts serve seven pieces: sub-kinds 4, 5 and 6 share those of 0, 1 and 2.
      return Script(alder_effect_script(kPieceKind, B(kObjSubKind) & 3));
    case 2:
      return PieceRun();
    case 4:
      return PieceClose();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a48_group() {
  // Runs from 6 down to 0. If objects run out the low sub-kinds are missing: with three free, only
  // 6, 5 and 4 appear.
  for (uint32_t sub_kind = 7; sub_kind-- > 0;) {
    if (!Take(alder_obj_alloc_a)) return;
    wr8(cpu.a4 + kObjActive, 1);
    wr8(cpu.a4 + kObjKind, kPieceKind);
    wr8(cpu.a4 + kObjSubKind, sub_kind);
    Place(cpu.a4, kStarts[sub_kind].x, kStarts[sub_kind].y);
  }
}

// ---- Kind 50: 3-frame flash ----------------------------------------------------------------------------

void alder_kind_a50() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      // Lasts three state-2 runs and is freed on the run after.
      SetB(kWait, 3);
      return Script(alder_effect_script(50, B(kObjSubKind)));
    case 2:
      if (CountDown(kWait)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}
