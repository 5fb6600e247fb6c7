// The effect block types of the pre-stage screen's list: the leader
// (type 0) with its two followers (types 2 and 3), the cart (type 1), the
// stepper (type 4), the one-shot puff (type 12) and the stills (type 21).
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/data/fx_art.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using R = CedarFxRole;

// Per-type fields.
enum : uint32_t {
  kSpeed = 36,        // types 0, 2: signed word, the jump's speed
  kAccel = 48,        // types 0, 2: word
  kSavedY = 50,       // type 0
  kTimer0 = 52,       // types 0, 2: byte
  kTimer1 = 48,       // types 1, 3, 4, 12: byte
  kHopSpeed = 52,     // type 1: signed word
  kSavedY1 = 54,      // type 1
  kBobs = 54,         // type 2: 32-bit read pointer
  kFlips = 50,        // type 3: 32-bit read pointer
  kSteps = 50,        // type 4: byte
  kStepX = 52,        // type 4: signed words
  kStepY = 54,
  kParent = 60,       // types 2, 3: 32-bit
};

uint32_t B() { return cedar_cpu.a5; }
uint8_t Sub() { return rd8(B() + kFxSub); }
void SetSub(uint8_t s) { wr8(B() + kFxSub, s); }
void SetState(uint8_t s) { wr8(B() + kFxState, s); }
int16_t W(uint32_t f) { return int16_t(rd16(B() + f)); }
void SetW(uint32_t f, int32_t v) { wr16(B() + f, uint16_t(v)); }
uint32_t Table(R role) { return cedar_fx_art(role).Table(); }
void Pairs(const int16_t* table) { wr32(B() + kFxPairs, Addr(table)); }
void Move() { cedar_fx_add_offset(); }
void Tick() { cedar_fx_anim_tick(); }
void Draw() { cedar_fx_draw(); }
// y (16.16) by `speed` x 256.
void Rise(int32_t speed) { wr32(B() + kFxY, rd32(B() + kFxY) + uint32_t(speed * 256)); }

// The first half of a jump, shared by the leader and the bobbing
// follower: up by the speed while it lasts, then phase 2.
void JumpUp() {
  Rise(W(kSpeed));
  SetW(kSpeed, W(kSpeed) - W(kAccel));
  if (W(kSpeed) < 0) {
    SetW(kSpeed, 0);
    wr8(B() + kFxPhase, 2);
  }
}

// A follower's parent's frame timer reads 1: its animation changes next
// frame.
bool ParentTurns() { return rd16(rd32(B() + kParent) + kFxTimer) == 1; }

// The next byte of a list read through the pointer at `field`: its end
// mark restarts the list and the list's first byte is taken.
uint8_t NextOf(uint32_t field, const uint8_t* list, bool (*end)(uint8_t)) {
  uint32_t at = rd32(B() + field);
  if (end(rd8(at))) at = Addr(list);
  wr32(B() + field, at + 1);
  return rd8(at);
}

// ---- Type 0: the leader ----------------------------------------------------------------

void LeaderSetup() {
  const uint32_t b = B();
  if (Sub() < 2) {
    SetSub(2);
    wr8(b + kTimer0, 136);
    return;
  }
  if (!cedar_fx_count_down(b + kTimer0)) return;
  SetState(2), SetSub(0);
  const int32_t x = cedar_fx_x(b), y = cedar_fx_y(b);
  if (const uint32_t f = cedar_fx_spawn(1, 2, x + 16, y)) {
    wr8(f + kFxPair, 0);
    wr32(f + kParent, b);
  }
  if (const uint32_t f = cedar_fx_spawn(1, 3, x + 40, y + 8)) {
    wr8(f + kFxPair, 0);
    wr32(f + kParent, b);
  }
  Pairs(cedar_fx0_pairs);
  wr8(b + kTimer0, 68);
  SetW(kSpeed, kFx0JumpSpeed);
  SetW(kAccel, kFxJumpAccel);
  cedar_cpu.a0 = Table(R::kLeader);
  cedar_fx_anim_set_own();
}

void LeaderRun() {
  const uint32_t b = B();
  if (Sub() == 0) {
    if (!cedar_fx_count_down(b + kTimer0)) {
      Move(), Tick();
    } else {
      cedar_fx_spawn(1, 12, cedar_fx_x(b), cedar_fx_y(b));
      SetSub(2);
      SetW(kSavedY, cedar_fx_y(b));
      wr8(b + kFxPair, 1);
      cedar_fx_start(Table(R::kLeader), 1);
    }
  } else if (rd8(b + kFxPhase) == 4) {
    SetState(4);
  } else {
    if (rd8(b + kFxPhase) == 0) {
      JumpUp();
    } else {
      Rise(-W(kSpeed));
      SetW(kSpeed, W(kSpeed) + W(kAccel));
      if (W(kSpeed) >= kFx0JumpSpeed) {
        SetW(kSpeed, kFx0JumpSpeed);
        cedar_fx_set_y(b, W(kSavedY));
        wr8(b + kFxPhase, 4);
      }
    }
    Move(), Tick();
  }
  Draw();
}

// ---- Type 1: the cart, which rests and then starts the palette task ------------------------

void CartSetup() {
  const uint32_t b = B();
  SetW(kSavedY1, cedar_fx_y(b));
  wr8(b + kTimer1, 144);
  Pairs(cedar_fx1_walk_pairs);
  SetState(2);
  cedar_cpu.a0 = Table(R::kCartWalk);
  cedar_fx_anim_set_own();
}

void CartRun() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      if (!cedar_fx_count_down(b + kTimer1)) {
        Move(), Tick();
        break;
      }
      cedar_fx_spawn(1, 12, cedar_fx_x(b), cedar_fx_y(b));
      SetSub(2);
      SetW(kHopSpeed, kFx1HopSpeed);
      Pairs(cedar_fx1_hop_pairs);
      c.a0 = Table(R::kCartHop);
      cedar_fx_anim_set_own();
      break;
    case 2:
      Rise(W(kHopSpeed));
      SetW(kHopSpeed, W(kHopSpeed) - kFx1HopAccel);
      if (W(kHopSpeed) < 0) {
        SetW(kHopSpeed, 0);
        SetSub(4);
      }
      Move(), Tick();
      break;
    case 4:
      Rise(-W(kHopSpeed));
      SetW(kHopSpeed, W(kHopSpeed) + kFx1HopAccel);
      if (W(kHopSpeed) < kFx1HopSpeed + 1) {
        Move(), Tick();
        break;
      }
      cedar_fx_set_y(b, W(kSavedY1));
      wr8(b + kTimer1, 100);
      SetSub(6);
      c.a0 = Table(R::kCartRest);
      cedar_fx_anim_set_own();
      break;
    case 6:
      if (!cedar_fx_count_down(b + kTimer1)) Tick();
      else SetSub(8);
      break;
    case 8:
      SetSub(10);
      wr16(cedar_wram(kWrPalEffect), 4);
      set_w(c.d0, kTaskPalette);
      c.a0 = cedar_routine_addr(cedar_pal_task);
      cedar_task_create();
      break;
    default: break;
  }
  Draw();
}

// ---- Type 2: the follower that bobs in step with the leader, then jumps -------------------------

void BobSetup() {
  const uint32_t b = B();
  SetState(2), SetSub(0);
  Pairs(cedar_fx2_pairs);
  wr32(b + kBobs, Addr(cedar_fx2_bobs));
  wr8(b + kFxList, 2);
  wr8(b + kTimer0, 68);
  SetW(kSpeed, kFx2JumpSpeed);
  SetW(kAccel, kFxJumpAccel);
  cedar_fx_start(Table(R::kFollowerBob), 0);
}

void BobRun() {
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      if (ParentTurns()) cedar_fx_set_y(b, cedar_fx_y(b) + int8_t(NextOf(kBobs, cedar_fx2_bobs, [](uint8_t v) { return v == 0x80; })));
      if (!cedar_fx_count_down(b + kTimer0)) {
        Move(), Tick();
      } else {
        SetSub(2);
        cedar_fx_start(Table(R::kFollowerBob), 1);
      }
      break;
    case 2:
      if (rd8(b + kFxPhase) == 4) {
        SetSub(4);
        wr8(b + kFxPhase, 0);
        cedar_fx_start(Table(R::kFollowerBob), 2);
        break;
      }
      if (rd8(b + kFxPhase) == 0) {
        JumpUp();
      } else {
        Rise(-W(kSpeed));
        SetW(kSpeed, W(kSpeed) + W(kAccel));
        if (uint16_t(cedar_fx_y(b)) < uint16_t(kFx2Clamp)) {
          cedar_fx_set_y(b, kFx2Clamp);
          wr8(b + kFxPhase, 4);
        }
      }
      Move(), Tick();
      break;
    default:
      Tick();
      break;
  }
  Draw();
}

// ---- Type 3: the follower that switches its animation in step, then goes ------------------------

void FlipSetup() {
  const uint32_t b = B();
  SetState(2);
  Pairs(cedar_fx3_pairs);
  wr32(b + kFlips, Addr(cedar_fx3_anims));
  wr8(b + kFxList, 2);
  wr8(b + kTimer1, 68);
  cedar_fx_start(Table(R::kFollowerFlip), 1);
}

void FlipRun() {
  const uint32_t b = B();
  if (cedar_fx_count_down(b + kTimer1)) {
    cedar_block_free();
    return;
  }
  if (ParentTurns()) {
    cedar_fx_start(Table(R::kFollowerFlip), NextOf(kFlips, cedar_fx3_anims, [](uint8_t v) { return (v & 0x80) != 0; }));
    return;
  }
  Move(), Tick(), Draw();
}

// ---- Type 4: the stepper ------------------------------------------------------------------------

void StepperSetup() {
  const uint32_t b = B();
  const uint8_t number = rd8(b + kFxPair);
  if (Sub() < 2) {
    SetSub(2);
    const CedarFx4Steps& s = cedar_fx4_steps[number == 0 ? 0 : 1];
    wr8(b + kTimer1, s.timer);
    wr8(b + kSteps, s.steps);
    SetW(kStepX, s.dx);
    SetW(kStepY, s.dy);
    return;
  }
  if (!cedar_fx_count_down(b + kTimer1)) return;
  SetState(2), SetSub(0);
  wr8(b + kFxList, 4);
  wr8(b + kTimer1, 10);
  cedar_cpu.a0 = Table(R::kStepper);
  cedar_fx_anim_set_own();
  cedar_snd_req_76();
  if (number == 0) cedar_pad_set_actuator(int32_t(rd8(cedar_wram(kWrPlayer2Active))) * 16, 0, 16, 120);
}

void StepperRun() {
  const uint32_t b = B();
  if (cedar_fx_count_down(b + kTimer1)) {
    if (cedar_fx_count_down(b + kSteps)) {
      cedar_block_free();
      return;
    }
    cedar_fx_set_x(b, cedar_fx_x(b) + W(kStepX));
    cedar_fx_set_y(b, cedar_fx_y(b) + W(kStepY));
    wr8(b + kTimer1, 6);
  }
  Tick(), Draw();
}

// ---- Type 12: the puff; type 21: the stills ------------------------------------------------------

void OneshotSetup() {
  wr8(B() + kTimer1, 12);
  SetState(2);
  cedar_fx_start(Table(R::kOneshot), 0);
}

void OneshotRun() {
  if (cedar_fx_count_down(B() + kTimer1)) SetState(4);
  Tick(), Draw();
}

void StillSetup() {
  static constexpr R kTables[3] = {R::kStill0, R::kStill1, R::kStill2};
  const uint8_t variant = rd8(B() + kFxVariant);
  SetState(2);
  cedar_cpu.a0 = Table(kTables[variant < 3 ? variant : 2]);
  cedar_fx_anim_set_own();
}

}  // namespace

void cedar_fx_leader_jump() { cedar_fx_by_state(LeaderSetup, LeaderRun); }
void cedar_fx_hop_then_task() { cedar_fx_by_state(CartSetup, CartRun); }
void cedar_fx_follower_bob() { cedar_fx_by_state(BobSetup, BobRun); }
void cedar_fx_follower_flip() { cedar_fx_by_state(FlipSetup, FlipRun); }
void cedar_fx_stepper_rumble() { cedar_fx_by_state(StepperSetup, StepperRun); }
void cedar_fx_oneshot() { cedar_fx_by_state(OneshotSetup, OneshotRun); }
void cedar_fx_still() { cedar_fx_by_state(StillSetup, cedar_fx_draw); }
