// The player's control chain, mode change, fire, jumps, airborne step and
// attacks (players/control.h).
#include "titles/cedar/players/control.h"

#include "shell/system/debug_print.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_players {

// One row for each result of cedar_player_table_form. Positive y speed rises, so gravity is
// negative: a speed of 960 with gravity -56 is down to 8 after 17 air steps and turns to -48 at
// the 18th.
const JumpEntry cedar_player_jump_table[kForms] = {{256, 960, -56, 0}, {486, 1056, -56, 0}, {486, 1056, -56, 0}};

uint8_t cedar_player_control_ran = 0;

namespace {

using namespace plr;

// A ladder's right half's first cell code (its left half's are below).
constexpr uint16_t kLadderRight0 = 2016;

CedarCpuState& C() { return cedar_cpu; }
// The routine has to be one that cedar_player_contact_routine knows, since the contact step looks
// the stored address up there and runs nothing for another.
void Contact(CedarRoutine r) { wr32(P() + kPlrContact, cedar_routine_addr(r)); }
void Frames(uint32_t at) { wr32(P() + kPlrFrames, at); }
void SetDir(uint16_t d) { set_w(C().d0, d); }
// The contact routine by the x speed's sign.
void WalkContact() {
  Contact(W(kPlrSpeedX) < 0 ? cedar_player_walk_left : cedar_player_walk_right);
}

// The routines a hook may hold. cedar_player_run_hook calls an address only if it is found here,
// so a routine newly stored in a hook has to be added, or the hook does nothing but report once.
const CedarRoutine kPlayerRoutines[] = {
    cedar_player_control,        cedar_player_move,         cedar_player_walk_step,      cedar_player_jump_start,
    cedar_player_jump_up,        cedar_player_jump_right,   cedar_player_jump_left,      cedar_player_air_step,
    cedar_player_attack_stand,   cedar_player_attack_walk,  cedar_player_attack_crouch,  cedar_player_jump_attack_a,
    cedar_player_jump_attack_b,  cedar_player_attack_step,  cedar_player_resume_move,    cedar_player_auto_right,
    cedar_player_auto_down,      cedar_input_hands_off,     cedar_player_hit_start,      cedar_player_dying_start,
    cedar_special_start,         cedar_player_ladder_up_start, cedar_player_ladder_down_start,
    cedar_player_ladder_up_enter, cedar_player_ladder_down_enter, cedar_player_ladder_climb,
    cedar_player_ladder_climb_down, cedar_player_ladder_top,   cedar_player_ladder_off_top, cedar_player_hit_air,
    cedar_player_hit_land,       cedar_player_hit_blink,    cedar_player_end_item,      cedar_player_end_item_stand,
    cedar_player_end_item_wait,  cedar_player_end_item_fall, cedar_player_end_item_landed, cedar_player_die,
    cedar_player_die_soft,       cedar_player_dying_run,    cedar_player_pit_fall,      cedar_player_pit_wait,
    cedar_player_sink_start,     cedar_player_sink,         cedar_player_clear_start,   cedar_player_clear_wait,
    cedar_player_clear_pose,     cedar_player_clear_walk,   cedar_player_weaken_start,  cedar_player_weaken_run,
    cedar_player_morph_start,    cedar_player_morph_run,    cedar_morphstep,            cedar_player_form_up,
    cedar_special_land,          cedar_special_stand,       cedar_special_cast,         cedar_special_pose_run,
    cedar_special_loop_setup,    cedar_special_loop2,       cedar_special_loop3,        cedar_item_pose_start,
    cedar_item_pose_land,        cedar_item_pose_begin,     cedar_item_pose_run,
};

// A frame-set list and its first frame, for an attack or a jump.
void FirstFrameOf(uint32_t list) {
  SetB(kPlrFrameNo, 0);
  Frames(list);
  cedar_player_load_frame();
}

// The common tail of the three jumps.
void JumpOn(uint8_t posture) {
  // Kept because a1 is set again from it after the layer update; the steps that follow work on the
  // player through a1.
  const uint32_t p = P();
  SetB(kPlrFrameNo, 0);
  SetB(kPlrState, B(kPlrState) | 1u);
  // An attack pressed on the jump's first frame takes over before the jump's own frame is loaded.
  // cedar_player_jump_attack_a does the push, motion and contact steps itself, so the rest of this
  // tail must not run as well.
  if (cedar_player_new_attack()) return cedar_player_jump_attack_a();
  SetB(kPlrState, B(kPlrState) & ~2u);
  cedar_player_load_frame();
  Posture(posture);
  cedar_obj_layer_update();
  C().a1 = p;
  cedar_player_push_step();
  cedar_player_apply_motion();
  cedar_player_contact_step();
}

void JumpSpeeds() {
  const JumpEntry& j = cedar_player_jump_table[cedar_player_table_form(B(kPlrForm))];
  SetW(kPlrSpeedY, j.speed_y);
  SetW(kPlrAccelY, j.gravity);
}

// The jump attack's choice by the held direction and the jump's kind.
void JumpAttack() {
  const uint8_t in = Input(), m = B(kPlrMotion);
  // Motion bit 3 marks a jump straight up (0) and bit 2 a sideways one (1); with neither he is
  // falling (2). The number is added to the first pose of the group.
  const uint8_t by_jump = (m & 8) ? 0 : (m & 4) ? 1 : 2;
  uint16_t dir;
  uint32_t list;
  if (in & 8) {
    dir = 0;
    Posture(uint8_t(kPostureJumpAttackUp + by_jump));
    list = kSetAttackUp;
  } else if (in & 4) {
    dir = 2;
    Posture(kPostureJumpAttackDown);
    list = kSetAttackDown;
  } else {
    dir = 1;
    Posture(uint8_t(kPostureJumpAttack + by_jump));
    list = kSetAttack;
  }
  FirstFrameOf(C().a2 + list);
  SetDir(dir);
  cedar_player_fire();
}

// The ground attacks: still, the push and motion steps, the contact by
// `left`, the attack's list, the contact step, the list to go back to, the
// shot.
void GroundAttack(bool any_speed_left, uint32_t list, uint32_t back, uint8_t posture, uint16_t dir) {
  // The speeds are cleared before the push step, so the x speed tested for the contact routine is
  // what remains after the push and motion steps and not his former walking speed.
  SetW(kPlrSpeedX, 0);
  SetW(kPlrSpeedY, 0);
  cedar_player_push_step();
  cedar_player_apply_motion();
  const bool left = any_speed_left ? W(kPlrSpeedX) != 0 : W(kPlrSpeedX) < 0;
  Contact(left ? cedar_player_walk_left : cedar_player_walk_right);
  Posture(posture);
  // Loaded before the contact step because a frame load sets the body box, and the contact has to
  // be probed with the attack's box.
  FirstFrameOf(C().a2 + list);
  cedar_player_contact_step();
  // Has to be stored before cedar_player_fire, which goes back to this list when the shot is
  // refused. The direction in d0.w is set last, as the steps above use the registers too.
  wr32(P() + kPlrAttackBack, back);
  SetDir(dir);
  cedar_player_fire();
}

// A ladder cell's half by its code: the shift onto the centre column of
// the point at column offset c, or false when it lies 9 or more away.
bool LadderShift(uint16_t code, uint32_t c, int16_t* shift) {
  // c is 0-15 within the cell. A right half pulls him left to its column 0, a left half pushes him
  // right to its column 15: c = 5 on a right half gives -5, c = 12 on a left half gives 3, and c =
  // 3 on a left half is 12 away and fails.
  if (code >= kLadderRight0 && c <= 8) {
    *shift = int16_t(-int32_t(c));
    return true;
  }
  if (code < kLadderRight0 && (c ^ 15) <= 8) {
    *shift = int16_t(c ^ 15);
    return true;
  }
  return false;
}

// The ladder test of the cell `probe` gives; the walk hook otherwise.
void LadderOrWalk(void (*probe)(), CedarRoutine start) {
  const uint32_t p = P();
  probe();
  C().a1 = p;
  // The probed column: the box's centre column, as the cell probe takes it.
  const int32_t dx = B(kPlrPhase) != 0 ? int8_t(B(kPlrBoxDx)) : 0;
  const uint32_t c = (rd16(p + kPlrX + 2) + uint32_t(dx)) & 15;
  int16_t shift = 0;
  if (cedar_player_ladder_cell() && LadderShift(uint16_t(C().d1), c, &shift)) {
    // The start routine receives the shift in d0.w, so it is set after the probe and the cell test
    // have finished with the registers.
    set_w(C().d0, uint16_t(shift));
    return start();
  }
  cedar_player_run_hook(kWrWalkHook);
}

}  // namespace

// Limits a form to the rows the tables have: only the low two bits count, so form 6 gives 2, and 3
// is read as 2 with a single report.
int cedar_player_table_form(uint8_t form) {
  const int f = form & 3;
  if (f < 3) return f;
  static bool said = false;
  if (!said) {
    said = true;
    DebugPrint("cedar player: form 3 names no table entry; form 2's is read\n");
  }
  return 2;
}

bool cedar_player_routine_known(uint32_t address) {
  for (CedarRoutine r : kPlayerRoutines)
    if (cedar_routine_addr(r) == address) return true;
  return false;
}

// Takes the hook's offset in work RAM, not its address. The stored value is looked up before it is
// called; an unknown one leaves the player without a step for that frame, and only the first such
// case is reported.
void cedar_player_run_hook(uint32_t hook) {
  const uint32_t at = rd32(cedar_wram(hook));
  if (cedar_player_routine_known(at)) return cedar_routine_at(at)();
  static bool said = false;
  if (!said) {
    said = true;
    DebugPrint("cedar player: the hook at +0x%04x holds 0x%08x, none of the player's routines; nothing runs\n",
               unsigned(hook), unsigned(at));
  }
}

void cedar_player_set_hook(uint32_t hook, CedarRoutine r) { wr32(cedar_wram(hook), cedar_routine_addr(r)); }

void cedar_player_control() {
  const uint8_t st = B(kPlrState);
  cedar_player_control_ran = 1;
  // The hit is tested before the dying bit, so it wins when both are set. Either one returns
  // before the shot counters and the input hook, which therefore stand still for that frame.
  if (st & 4) {
    cedar_player_set_hook(kWrPlayerHook, cedar_player_hit_start);
    return cedar_player_hit_start();
  }
  if (st & 8) {
    cedar_player_set_hook(kWrPlayerHook, cedar_player_dying_start);
    return cedar_player_dying_start();
  }
  if (const uint32_t on = cedar_wram(kWrSpreadOn); rd8(on) != 0) {
    wr8(cedar_wram(kWrSpreadFrames), rd8(cedar_wram(kWrSpreadFrames)) + 1u);
  }
  // Counts down and stops at 0 instead of wrapping, before the input hook runs, so a shot fired
  // this frame meets the lowered value.
  if (const uint32_t refire = cedar_wram(kWrShotM4Refire); rd8(refire) != 0) wr8(refire, rd8(refire) - 1u);
  cedar_player_run_hook(kWrInputHook);
}

// The tests are in order of precedence: status effect, special request, free flight, new jump,
// running attack, riding, ladder, walk. All but the first return, so moving one changes what
// interrupts what.
void cedar_player_move() {
  CedarCpuState& c = C();
  const uint32_t p = P(), a2 = c.a2;
  if (rd8(cedar_wram(kWrStatusEffectOn)) != 0 && B(kPlrMode) != 6) {
    cedar_status_effect_step();
    c.a1 = p;
    c.a2 = a2;
  }
  if (rd8(cedar_wram(kWrSpecialReq)) != 0) {
    cedar_player_set_hook(kWrInputHook, cedar_special_start);
    return cedar_special_start();
  }
  const uint8_t st = B(kPlrState);
  // State bit 0 is in the air and bit 1 attacking. Only flight without an attack leaves here; with
  // both set he goes on to cedar_player_attack_step, which ends in the air step itself.
  if ((st & 3) == 1) return cedar_player_air_step();
  if (cedar_player_new_jump() && !(st & 1)) {
    cedar_snd_req_61();
    return cedar_player_jump_start();
  }
  if (st & 2) return cedar_player_attack_step();
  // While he rides a solid object the ladder probes are skipped and up or down reaches the walk
  // hook directly.
  if (st & 0x10) return cedar_player_run_hook(kWrWalkHook);
  const uint8_t in = Input();
  if (in & 8) return LadderOrWalk(cedar_obj_cell_code_4, cedar_player_ladder_up_start);
  if (in & 4) return LadderOrWalk(cedar_obj_cell_code_low, cedar_player_ladder_down_start);
  cedar_player_run_hook(kWrWalkHook);
}

void cedar_player_jump_start() {
  // Only right alone (1) and left alone (2) jump sideways. Up or down with a side goes straight
  // up, so 9 and 5 both reach cedar_player_jump_up.
  switch (Input() & 15) {
    case 0: case 4: case 5: case 6: case 8: case 9: case 10: return cedar_player_jump_up();
    case 1: return cedar_player_jump_right();
    case 2: return cedar_player_jump_left();
    default: return;  // right and left together among them
  }
}

void cedar_player_jump_up() {
  // The top two motion bits hold the facing, 0x80 right and 0x40 left, and survive; the low bits
  // are replaced by the kind of jump.
  SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 8u);
  Contact(cedar_player_fall);
  SetW(kPlrSpeedX, 0);
  JumpSpeeds();
  Frames(C().a2 + kSetJumpUp);
  JumpOn(kPostureJumpUp);
}

void cedar_player_jump_right() {
  C().d2 = 0;
  SetB(kPlrMotion, 0x84);
  Contact(cedar_player_air_right);
  SetW(kPlrSpeedX, cedar_player_jump_table[cedar_player_table_form(B(kPlrForm))].speed_x);
  JumpSpeeds();
  Frames(C().a2 + kSetJumpMove);
  JumpOn(kPostureJumpMove);
}

void cedar_player_jump_left() {
  const JumpEntry& j = cedar_player_jump_table[cedar_player_table_form(B(kPlrForm))];
  SetB(kPlrMotion, 0x44);
  Contact(cedar_player_air_left);
  SetW(kPlrSpeedX, -j.speed_x);
  SetW(kPlrAccelX, -j.drift);
  JumpSpeeds();
  Frames(C().a2 + kSetJumpMove);
  JumpOn(kPostureJumpMove);
}

void cedar_player_air_step() {
  const uint32_t p = P();
  uint8_t m = B(kPlrMotion);
  if (m & 0x0c) {
    // Turning in a jump: right or left alone among the directions.
    const uint8_t in = Input() & 15;
    // Only the facing bits and the mirror bit 0x20 of the attribute change here. The x speed and
    // the contact routine stay, so he can face against his flight.
    if (in == 1 && !(m & 0x80)) {
      m = uint8_t((m & ~0x40u) | 0x80u);
      wr16(p + kPlrAttr, rd16(p + kPlrAttr) & ~0x20u);
    } else if (in == 2 && !(m & 0x40)) {
      m = uint8_t((m & ~0x80u) | 0x40u);
      wr16(p + kPlrAttr, rd16(p + kPlrAttr) | 0x20u);
    }
    SetB(kPlrMotion, m);
  }
  // The contact routine doubles as the record of the flight's direction. A straight jump or a fall
  // uses cedar_player_fall, and its x speed is left alone here.
  const uint32_t contact = rd32(p + kPlrContact);
  const bool right = contact == cedar_routine_addr(cedar_player_air_right);
  if (right || contact == cedar_routine_addr(cedar_player_air_left)) {
    const int16_t sx = int16_t(W(kPlrSpeedX) + W(kPlrAccelX));
    SetW(kPlrSpeedX, sx);
    // When the drift carries the speed through 0, both are negated so that the speed keeps the
    // sign its contact routine expects: flying right, 10 with drift -14 gives -4, stored as 4 with
    // drift 14.
    if (right ? sx < 0 : sx >= 0) {
      SetW(kPlrSpeedX, -sx);
      SetW(kPlrAccelX, -W(kPlrAccelX));
    }
  }
  // Gravity: below -1279 the x speed is a whole pixel, and the fall stops
  // gaining past -2047.
  const int16_t v = int16_t(W(kPlrAccelY) + W(kPlrSpeedY));
  if (v >= -1279) {
    SetW(kPlrSpeedY, v);
  } else {
    // From -1995 with gravity -133 the sum is -2128, so -1995 stays in force. The x speed is still
    // cut to 256 either way, 300 to 256 and -300 to -256.
    if (v >= -2047) SetW(kPlrSpeedY, v);
    if (const int16_t sx = W(kPlrSpeedX); sx != 0) SetW(kPlrSpeedX, sx > 0 ? 256 : -256);
  }
  const uint8_t st = B(kPlrState);
  // A running attack may be replaced only in its second frame once the frame tag is below 11;
  // without one, the press is enough.
  if (cedar_player_new_attack() && (!(st & 2) || (B(kPlrFrameNo) != 0 && int8_t(B(kPlrFrameTag)) < 11))) {
    return cedar_player_jump_attack_b();
  }
  cedar_player_apply_motion();
  cedar_player_contact_step();
  // A pose with bit 7 set asks for the pose to be chosen again from the kind of jump. An attack
  // keeps its own.
  if (!(B(kPlrState) & 2) && int8_t(rd8(cedar_wram(kWrPlayerPose))) < 0) {
    const uint8_t mm = B(kPlrMotion);
    Posture((mm & 8) ? uint8_t(kPostureJumpUp) : (mm & 4) ? uint8_t(kPostureJumpMove) : kPostureFall);
  }
}

void cedar_player_attack_stand() {
  const bool up = (Input() & 15) == 8;
  GroundAttack(true, up ? kSetAttackUp : kSetAttack, C().a2, up ? kPostureAttackUp : kPostureAttack, up ? 0 : 1);
}

void cedar_player_attack_walk() { GroundAttack(false, kSetAttack, C().a2 + kSetWalk, kPostureAttack, 1); }

void cedar_player_attack_crouch() {
  GroundAttack(false, kSetAttackCrouch, C().a2 + kSetCrouch, kPostureCrouchAttack, 3);
}

void cedar_player_jump_attack_a() {
  cedar_player_push_step();
  cedar_player_apply_motion();
  cedar_player_contact_step();
  // Saved before JumpAttack, which overwrites the frame list. At this point it is still the jump's
  // list, put there by the jump routine before JumpOn.
  wr32(P() + kPlrAttackBack, rd32(P() + kPlrFrames));
  JumpAttack();
}

void cedar_player_jump_attack_b() {
  cedar_player_apply_motion();
  cedar_player_contact_step();
  // The contact step may have landed him and cleared bit 0, so the state is read afresh here.
  if (!(B(kPlrState) & 1)) {
    // Landed this frame: the standing attack.
    SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 1u);
    return cedar_player_attack_stand();
  }
  // During an attack the current list is the attack's own. Saving it would make the end of the
  // attack return to the attack, so the earlier list is kept.
  if (!(B(kPlrState) & 2)) wr32(P() + kPlrAttackBack, rd32(P() + kPlrFrames));
  JumpAttack();
}

void cedar_player_attack_step() {
  const uint32_t p = P();
  Posture(kPostureAttacking);
  // Ends an attack in the air: back to the saved list at frame 0. The caller loads the frame
  // afterwards. On the ground the walk hook chooses what follows instead.
  const auto end = [p] {
    SetB(kPlrState, B(kPlrState) & ~2u);
    SetB(kPlrFrameNo, 0);
    Frames(rd32(p + kPlrAttackBack));
  };
  if (B(kPlrState) & 1) {
    if (B(kPlrFrameTag) != 0) {
      SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
    } else {
      // An attack has two frames, 0 and 1. Flipping back to 0 means that the second has run out.
      SetB(kPlrFrameNo, (B(kPlrFrameNo) + 1u) & 1u);
      if (B(kPlrFrameNo) == 0) end();
      cedar_player_load_frame();
    }
    return cedar_player_air_step();
  }
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
    // The attack may be left early once its second frame is under way.
    if (B(kPlrFrameNo) != 0 && int8_t(B(kPlrFrameTag)) < 11 && (B(kPlrMode) != 3 || cedar_player_new_attack())) {
      // Mode 3 needs a new attack press to leave early, the other modes do not. State bit 1 stays
      // set on this way out, unlike at the regular end below.
      SetW(kPlrSpeedX, 0);
      SetW(kPlrSpeedY, 0);
      return cedar_player_run_hook(kWrWalkHook);
    }
  } else {
    SetB(kPlrFrameNo, (B(kPlrFrameNo) + 1u) & 1u);
    if (B(kPlrFrameNo) == 0) {
      SetB(kPlrState, B(kPlrState) & ~2u);
      SetB(kPlrMotion, B(kPlrMotion) & 0xc0u);
      SetW(kPlrSpeedX, 0);
      SetW(kPlrSpeedY, 0);
      return cedar_player_run_hook(kWrWalkHook);
    }
    cedar_player_load_frame();
  }
  if (!(B(kPlrMotion) & 0x10)) cedar_player_face_input();
  SetW(kPlrSpeedX, 0);
  SetW(kPlrSpeedY, 0);
  cedar_player_push_step();
  cedar_player_apply_motion();
  WalkContact();
  cedar_player_contact_step();
}

// Expects the direction in d0.w and the list to go back to in the player's record. The shot
// routine answers in the same d0.w: 0 for fired, anything else for refused.
void cedar_player_fire() {
  CedarCpuState& c = C();
  const uint32_t p = P(), a2 = c.a2;
  // Eight modes for each form: form 2 with mode 5 takes entry 21.
  const int entry = 8 * cedar_player_table_form(B(kPlrForm)) + (B(kPlrMode) & 7);
  cedar_shot_mode_table[entry]();
  c.a1 = p;
  c.a2 = a2;
  if ((c.d0 & 0xffff) != 0) {
    // Refused: the list the attack would go back to, unless one runs.
    if (!(B(kPlrState) & 2)) {
      Frames(rd32(p + kPlrAttackBack));
      cedar_player_load_frame();
    }
    return;
  }
  SetB(kPlrState, B(kPlrState) | 2u);
  SetB(kPlrFrameNo, 0);
  cedar_player_load_frame();
}

void cedar_player_resume_move() {
  SetB(kPlrFrameNo, 0);
  SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 1u);
  SetB(kPlrState, B(kPlrState) & ~2u);
  Frames(C().a2);
  cedar_player_load_frame();
  // Replaces the input hook and also moves at once, so that no frame passes without a step.
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
  cedar_player_move();
}

void cedar_player_auto_right() {
  wr16(cedar_wram(kWrPlayerInput), 1);
  // Goes to the walk hook directly, so the jump, attack and ladder tests of cedar_player_move do
  // not apply.
  cedar_player_run_hook(kWrWalkHook);
}

void cedar_player_auto_down() {
  const uint32_t in = cedar_wram(kWrPlayerInput);
  wr8(in, (rd8(in) & 0x10u) | 4u);
  // Goes through cedar_player_move, unlike the walk to the right, so that the held down direction
  // can start a ladder.
  cedar_player_move();
}

void cedar_input_hands_off() {
  wr16(cedar_wram(kWrPlayerInput), 0);
  cedar_player_run_hook(kWrWalkHook);
}

}  // namespace cedar_players

void cedar_shot_state_reset() {
  using namespace cedar_players;
  wr8(cedar_wram(kWrSpreadDir), 255);
  // d0 is lost here, which is why cedar_player_set_mode copies the mode out of it first.
  cedar_cpu.d0 = 0;
  for (uint32_t at : {kWrSpreadStep, kWrSpreadOn, kWrSpreadFrames, kWrShotM4Refire, kWrShotSpare}) wr8(cedar_wram(at), 0);
  wr16(cedar_wram(kWrShotWord), 0);
}

void cedar_player_set_mode() {
  using namespace cedar_players;
  const uint32_t p = cedar_player();
  const uint8_t mode = uint8_t(cedar_cpu.d0);
  // Choosing the current mode again changes nothing: its shots, the spread state and the previous
  // mode are kept.
  if (rd8(p + kPlrMode) == mode) return;
  wr8(p + kPlrPrevMode, rd8(p + kPlrMode));
  wr8(p + kPlrMode, mode);
  const auto family = [](int n) { return rd8(cedar_wram(kWrFamilyCounters + uint32_t(n) - 1)); };
  if (mode == 6) {
    // Bank request 6 is made only when no other is pending and family 3 counts no shots. It is
    // withdrawn below only once family 7, the shots of mode 6, has reached 0.
    if (cedar_gfx_bank2_request == 0 && family(3) == 0) cedar_gfx_bank2_request = 6;
  } else if (cedar_gfx_bank2_request == 6 && family(7) == 0) {
    cedar_gfx_bank2_request = 0;
    wr8(cedar_wram(kWrSlot2Hold), 0);
  }
  // The new mode's shots are family mode + 1.
  wr8(cedar_wram(kWrFamilyCounters + mode), 0);
  cedar_shot_state_reset();
  if (rd8(cedar_wram(kWrStatusEffectOn)) != 0) {
    // The effect's work byte is cleared and one step run at once, so that a running effect starts
    // over under the new mode.
    wr8(cedar_wram(kWrStatusEffectWork), 0);
    cedar_status_effect_step();
  }
  cedar_status_redraw();
  cedar_cpu.a1 = p;
}
