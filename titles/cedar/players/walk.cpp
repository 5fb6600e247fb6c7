// The player's walk step: standing, walking right or left and crouching
// by the frame's input, the attack press handed to the attack starts.
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"

namespace cedar_players {

const int16_t cedar_player_walk_speed_r[4] = {230, 435, 435, 435};
const int16_t cedar_player_walk_speed_l[4] = {-230, -435, -435, -435};

namespace {

using namespace plr;

constexpr uint8_t kWalkingRight = 130, kWalkingLeft = 66, kWalkFrames = 6;

bool Attacking() { return (B(kPlrState) & 2) != 0; }
void EndAttack() { SetB(kPlrState, B(kPlrState) & ~2u); }
void Still() {
  wr16(P() + kPlrSpeedX, 0);
  wr16(P() + kPlrSpeedY, 0);
}
// The list at `at` of the frame set from its first frame.
void List(uint32_t at) {
  SetB(kPlrFrameNo, 0);
  wr32(P() + kPlrFrames, cedar_cpu.a2 + at);
  cedar_player_load_frame();
}
// The walking frames: the frame's time counted down, then the next of six.
void Advance() {
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
    return;
  }
  const uint8_t next = uint8_t(B(kPlrFrameNo) + 1);
  SetB(kPlrFrameNo, next >= kWalkFrames ? 0 : next);
  cedar_player_load_frame();
}

// The push step, the motion step and the contact by the x speed's sign.
void Motion() {
  cedar_player_push_step();
  cedar_player_apply_motion();
  const bool left = int16_t(rd16(P() + kPlrSpeedX)) < 0;
  wr32(P() + kPlrContact, cedar_routine_addr(left ? cedar_player_walk_left : cedar_player_walk_right));
  cedar_player_contact_step();
}

void Stand() {
  const uint8_t m = B(kPlrMotion);
  if (!(m & 1)) {
    SetB(kPlrMotion, (m & 0xc0u) | 1u);
    EndAttack();
    if (cedar_player_new_attack()) return cedar_player_attack_stand();
    List(kSetStand);
    Posture(kPostureStand);
    return;
  }
  if (cedar_player_new_attack()) return cedar_player_attack_stand();
  if (!Attacking()) Posture(kPostureStand);
  Still();
  Motion();
}

void PushRight() {
  wr16(P() + kPlrSpeedX, uint16_t(cedar_player_walk_speed_r[B(kPlrForm) & 3]));
  Posture(kPostureWalk);
  wr16(P() + kPlrSpeedY, 0);
  Motion();
}

void Right() {
  if (B(kPlrMotion) != kWalkingRight) {
    EndAttack();
    SetB(kPlrMotion, kWalkingRight);
    if (cedar_player_new_attack()) return cedar_player_attack_walk();
    List(kSetWalk);
    return PushRight();
  }
  if (cedar_player_new_attack()) return cedar_player_attack_walk();
  if (Attacking()) return Motion();
  Advance();
  PushRight();
}

// Its first frame loads the walking frames only.
void Left() {
  if (B(kPlrMotion) != kWalkingLeft) {
    SetB(kPlrFrameNo, 0);
    EndAttack();
    SetB(kPlrMotion, kWalkingLeft);
    if (cedar_player_new_attack()) return cedar_player_attack_walk();
    List(kSetWalk);
    return;
  }
  if (cedar_player_new_attack()) return cedar_player_attack_walk();
  if (!Attacking()) {
    Advance();
    wr16(P() + kPlrSpeedX, uint16_t(cedar_player_walk_speed_l[B(kPlrForm) & 3]));
    Posture(kPostureWalk);
    wr16(P() + kPlrSpeedY, 0);
  }
  Motion();
}

void Crouch() {
  const uint8_t m = B(kPlrMotion);
  if (!(m & 0x10)) {
    SetB(kPlrMotion, (m & 0xc0u) | 0x10u);
    EndAttack();
    if (cedar_player_new_attack()) return cedar_player_attack_crouch();
    List(kSetCrouch);
    Posture(kPostureCrouch);
    Still();
    return Motion();
  }
  if (cedar_player_new_attack()) return cedar_player_attack_crouch();
  if (!Attacking()) Posture(kPostureCrouch);
  Still();
  Motion();
}

}  // namespace

void cedar_player_walk_step() {
  uint8_t d = rd8(cedar_wram(kWrPlayerInput));
  // Up held stands him, whatever else is held.
  if (d & 8) d = 0;
  switch (d & 7) {
    case 0: return Stand();
    case 1: return Right();
    case 2: return Left();
    case 4:
    case 5:
    case 6: return Crouch();
    default: return;  // right and left together
  }
}

}  // namespace cedar_players
