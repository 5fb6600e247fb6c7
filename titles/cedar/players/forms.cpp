// The player's temporary form changes (players/states.h): the weakening,
// the morph with its input step, and the form gain.
#include "shell/system/debug_print.h"
#include "titles/cedar/data/hero_frames.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_players {

// Changes the player's form for a time and gives it back, or moves him up one form for good.
// Weakening and morph each run from kWrPlayerHook as a state machine whose phase, sub-phase, timer
// and blink bytes lie at the work RAM addresses in a FormBytes, so Wait and End serve both. Phase
// 0 makes the change, 2 waits, and 4 blinks, restores and blinks again before cedar_player_control
// returns. Unless a death or a hit takes over, each run ends with the kWrInputHook routine.
// cedar_cpu.a2 is the base of the frame set in use and has to change together with the list
// pointer.
const uint16_t cedar_player_posture_frames[kPostureFrameEntries] = {0, 16, 112, 144, 128, 0, 0, 0};
uint32_t cedar_player_morph_lists[3] = {Addr(cedar_hero_morph_stand.data()), Addr(cedar_hero_morph_walk.data()),
                                        Addr(cedar_hero_morph_air.data())};

namespace {

using namespace plr;

enum { kMorphStand, kMorphWalkList, kMorphAir };

// The sets lie kFrameSetBytes apart, so adding or taking that size moves a list pointer to the
// same pose in the next or previous set.
uint32_t Block(int n) { return cedar_player_frame_sets + kFrameSetBytes * uint32_t(n); }
void AddY(int32_t d) { wr16(P() + kPlrY + 2, rd16(P() + kPlrY + 2) + uint16_t(d)); }

// The frame loaded again with its time kept.
void ReloadKeepingTime() {
  // Kept over the load so that a change of set in mid-pose doesn't give the pose a fresh time.
  const uint8_t time = B(kPlrFrameTag);
  cedar_player_load_frame();
  SetB(kPlrFrameTag, time);
}

// The spread's count goes up while the spread is on; the refire wait goes down and stops at 0.
void CountShotWords() {
  if (rd8(Wram(kWrSpreadOn)) != 0) wr8(Wram(kWrSpreadFrames), rd8(Wram(kWrSpreadFrames)) + 1u);
  if (const uint32_t refire = Wram(kWrShotM4Refire); rd8(refire) != 0) wr8(refire, rd8(refire) - 1u);
}

uint8_t Get(uint32_t at) { return rd8(Wram(at)); }
void Put(uint32_t at, uint32_t v) { wr8(Wram(at), v); }
// Phases and sub-phases rise by two, which is why the switches list even values alone.
void Step(uint32_t at) { Put(at, Get(at) + 2u); }

// The wait of phase 2: the timer down, then the end.
void Wait(const FormBytes& f) {
  const uint32_t t = Wram(f.timer);
  // Counted before the test, so a timer of 3 ends on the third call. It must be at least 1 on
  // entry, as 0 would wrap to 65535.
  wr16(t, rd16(t) - 1u);
  if (rd16(t) == 0) Step(f.phase);
}

void ArmBlink(const FormBytes& f, uint16_t frames) {
  wr16(Wram(f.timer), frames);
  // With the flag set and the count at 0, the next Blink hides him at once.
  Put(f.blink_on, 1);
  Put(f.blink_count, 0);
  Step(f.sub);
}

// The blink, hiding him one frame in three while the timer runs; at its
// end shown, and the next sub-phase or (the last) the control back.
void Blink(const FormBytes& f, bool last) {
  const uint32_t t = Wram(f.timer);
  if (rd16(t) == 0) {
    Put(kWrPlayerHidden, 0);
    if (last) return cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
    return Step(f.sub);
  }
  wr16(t, rd16(t) - 1u);
  // From flag 1 and count 0 the calls go: hidden with the flag cleared, shown with flag and count
  // at 1, shown with the count back at 0, then hidden again.
  if (Get(f.blink_count) != 0) {
    Put(f.blink_count, Get(f.blink_count) - 1u);
  } else if (Get(f.blink_on) != 0) {
    Put(kWrPlayerHidden, 1);
    Put(f.blink_on, 0);
    Put(f.blink_count, 0);
  } else {
    Put(kWrPlayerHidden, 0);
    Put(f.blink_on, 1);
    Put(f.blink_count, 1);
  }
}

// The end's sub-phases: arm, blink, restore, last blink.
void End(const FormBytes& f, void (*restore)(), void (*before_last)()) {
  switch (Get(f.sub)) {
    case 0: return ArmBlink(f, kFirstBlinkFrames);
    case 2: return Blink(f, false);
    case 4:
      // Done between the two blinks; ArmBlink moves the sub-phase on to 6, so it happens once.
      restore();
      return ArmBlink(f, kLastBlinkFrames);
    case 6:
      // Called on each frame of the last blink. The morph counts the shot words this way, while
      // the weakening does so at the top of its own run and passes null.
      if (before_last) before_last();
      return Blink(f, true);
    default: return;
  }
}

void WeakenRestore() {
  SetB(kPlrForm, 1);
  SetB(kPlrPhase, 1);
  cedar_cpu.a2 = Block(1);
  // Undoes the subtraction of phase 0, so the pose he is in carries on in set 1.
  wr32(P() + kPlrFrames, rd32(P() + kPlrFrames) + kFrameSetBytes);
  ReloadKeepingTime();
}

void MorphRestore() {
  cedar_player_morph_unshape();
  // Changed before the last blink, which therefore already plays with the normal movement.
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
}

void MorphList(int which) {
  wr32(P() + kPlrFrames, cedar_player_morph_lists[which]);
  cedar_player_load_frame();
}

// The push, motion and contact steps, the contact by the x speed's sign
// first when asked.
void Motion(bool contact_by_sign) {
  cedar_player_push_step();
  cedar_player_apply_motion();
  if (contact_by_sign) {
    // The sign is read after the push and the motion; a speed of 0 takes the right-hand routine.
    const bool left = W(kPlrSpeedX) < 0;
    wr32(P() + kPlrContact, cedar_routine_addr(left ? cedar_player_walk_left : cedar_player_walk_right));
  }
  cedar_player_contact_step();
}

void AnimWalk() {
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
  } else {
    SetB(kPlrFrameNo, (B(kPlrFrameNo) + 1u) & 3u);
    cedar_player_load_frame();
  }
  Motion(false);
}

void MorphJump(uint8_t in) {
  const uint32_t p = P();
  switch (in & 3) {
    case 1:
      SetB(kPlrMotion, 132);
      Posture(kPostureJumpMove);
      wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_right));
      SetW(kPlrSpeedX, kMorphJumpX);
      break;
    case 2:
      SetB(kPlrMotion, 68);
      Posture(kPostureJumpMove);
      wr32(p + kPlrContact, cedar_routine_addr(cedar_player_air_left));
      SetW(kPlrSpeedX, -kMorphJumpX);
      SetW(kPlrAccelX, -W(kPlrAccelX));
      break;
    default:
      // Neither direction, or both at once, gives a jump straight up. Only the facing bits are
      // kept: 0x81 becomes 0x88.
      SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 8u);
      Posture(kPostureJumpUp);
      wr32(p + kPlrContact, cedar_routine_addr(cedar_player_fall));
      SetW(kPlrSpeedX, 0);
      break;
  }
  SetW(kPlrSpeedY, kMorphJumpY);
  SetW(kPlrAccelY, kMorphGravity);
  SetB(kPlrFrameNo, 0);
  wr32(p + kPlrFrames, cedar_player_morph_lists[kMorphAir]);
  // State 1 sends the next cedar_morphstep calls into the air branch.
  SetB(kPlrState, 1);
  cedar_player_load_frame();
  cedar_obj_layer_update();
  cedar_cpu.a1 = p;
  Motion(false);
}

void MorphWalk(int16_t speed, uint8_t motion, CedarRoutine contact) {
  Posture(kPostureWalk);
  SetW(kPlrSpeedX, speed);
  SetW(kPlrSpeedY, 0);
  // An equal byte means this walk is already under way and its frames run on. A turn, say from 130
  // to 66, starts the list again at frame 0.
  if (B(kPlrMotion) == motion) return AnimWalk();
  SetB(kPlrFrameNo, 0);
  SetB(kPlrMotion, motion);
  MorphList(kMorphWalkList);
  wr32(P() + kPlrContact, cedar_routine_addr(contact));
  Motion(true);
}

}  // namespace

// Gives the byte offset of a posture's list from the set's base: posture 2 gives 112. A posture
// beyond the table takes entry 0, and the message is printed only the first time.
uint16_t cedar_player_posture_list(uint8_t posture) {
  if (posture < kPostureFrameEntries) return cedar_player_posture_frames[posture];
  static bool said = false;
  if (!said) {
    said = true;
    DebugPrint("cedar player: posture %u has no list in the frame set; the standing list is taken\n",
               unsigned(posture));
  }
  return cedar_player_posture_frames[0];
}

void cedar_player_weaken_start() {
  Put(kWeakenBytes.phase, 0);
  Put(kWeakenBytes.sub, 0);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_weaken_run);
  cedar_player_weaken_run();
}

void cedar_player_weaken_run() {
  if (B(kPlrState) & 8) {
    // Death can come in a hidden frame of the blink, and the hook that would have shown him again
    // is replaced here.
    Put(kWrPlayerHidden, 0);
    cedar_player_set_hook(kWrPlayerHook, cedar_player_dying_start);
    return cedar_player_dying_start();
  }
  CountShotWords();
  switch (Get(kWeakenBytes.phase)) {
    case 0:
      SetB(kPlrForm, 0);
      SetB(kPlrPhase, 0);
      cedar_cpu.a2 = Block(0);
      // The pointer has to lie in set 1 at this point, since one set back must be set 0 to match
      // a2.
      wr32(P() + kPlrFrames, rd32(P() + kPlrFrames) - kFrameSetBytes);
      ReloadKeepingTime();
      wr16(Wram(kWeakenBytes.timer), kWeakenFrames);
      Step(kWeakenBytes.phase);
      cedar_snd_req_71();
      break;
    case 2: Wait(kWeakenBytes); break;
    case 4: End(kWeakenBytes, WeakenRestore, nullptr); break;
    default: break;
  }
  cedar_player_run_hook(kWrInputHook);
}

void cedar_player_morph_start() {
  Put(kWrAuraFull, 0);
  Put(kWrAuraReq, 0);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_morph_run);
  cedar_player_set_hook(kWrInputHook, cedar_morphstep);
  SetB(kPlrState, B(kPlrState) & ~2u);
  Put(kMorphBytes.phase, 0);
  Put(kMorphBytes.sub, 0);
  cedar_player_morph_run();
}

void cedar_player_morph_run() {
  const uint32_t p = P();
  if (B(kPlrState) & 4) {
    // Hit: the morph undone at once, the hit sequence takes the hook.
    if (B(kPlrForm) & 4) {
      // The form bit is already clear during the last blink, so the test keeps the raise from
      // being given back twice.
      AddY(kMorphRaise);
      SetB(kPlrForm, B(kPlrForm) & ~4u);
    }
    wr16(Wram(kMorphBytes.timer), 0);
    cedar_player_set_hook(kWrInputHook, cedar_player_move);
    return cedar_player_hit_start();
  }
  switch (Get(kMorphBytes.phase)) {
    case 0:
      SetB(kPlrForm, B(kPlrForm) | 4u);
      wr16(Wram(kMorphBytes.timer), kMorphFrames);
      AddY(-kMorphRaise);
      SetB(kPlrFrameNo, 0);
      cedar_status_draw_both();
      cedar_cpu.a1 = p;
      if (B(kPlrState) & 1) {
        wr32(p + kPlrFrames, cedar_player_morph_lists[kMorphAir]);
      } else {
        // Only the facing stays: 0x81 becomes 0x80, which has no standing bit and equals neither
        // walk's byte, so the input step run below loads a creature list in this same frame.
        SetB(kPlrMotion, B(kPlrMotion) & 0xc0u);
      }
      Step(kMorphBytes.phase);
      break;
    case 2: Wait(kMorphBytes); break;
    case 4: End(kMorphBytes, MorphRestore, CountShotWords); break;
    default: break;
  }
  cedar_player_run_hook(kWrInputHook);
}

// Expects the form bit set and a2 at the base of his frame set. It gives back the raise and picks
// the list by the posture in kWrPlayerPose; the morph's restore and the end item both use it.
void cedar_player_morph_unshape() {
  const uint32_t p = P();
  SetB(kPlrForm, B(kPlrForm) & ~4u);
  AddY(kMorphRaise);
  SetB(kPlrFrameNo, 0);
  wr32(p + kPlrFrames, cedar_cpu.a2 + cedar_player_posture_list(rd8(Wram(kWrPlayerPose))));
  cedar_player_load_frame();
  cedar_status_update();
  cedar_cpu.a1 = p;
}

// The creature walks and jumps; an attack press counts as seen, so none
// starts.
void cedar_morphstep() {
  const uint32_t seen = Wram(kWrInputSeen);
  wr8(seen, rd8(seen) | 0x10u);
  set_w(cedar_cpu.d7, 0);
  if (B(kPlrState) & 1) {
    // The walk's 130 and 66 hold the bit 2 and the jump's 132, 68 and 8 don't, so a creature
    // airborne with it has walked off an edge.
    const bool falling_off = (B(kPlrMotion) & 2) != 0;
    if (falling_off) Posture(kPostureFall);
    if (B(kPlrFrameTag) != 0) {
      SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
    } else {
      const uint8_t next = uint8_t(B(kPlrFrameNo) + 1);
      // A fall uses frames 0 to 3 and a jump 0 to 2: after frame 2 the fall goes on to 3, the jump
      // back to 0.
      SetB(kPlrFrameNo, next >= (falling_off ? 4 : 3) ? 0 : next);
      cedar_player_load_frame();
    }
    return cedar_player_air_step();
  }
  const uint8_t in = Input();
  if (cedar_player_new_jump()) return MorphJump(in);
  switch (in & 3) {
    case 1: return MorphWalk(kMorphWalk, 130, cedar_player_walk_right);
    case 2: return MorphWalk(-kMorphWalk, 66, cedar_player_walk_left);
    default:
      Posture(kPostureStand);
      SetW(kPlrSpeedX, 0);
      SetW(kPlrSpeedY, 0);
      SetB(kPlrFrameNo, 0);
      // Bit 1 marks that he already stands, so the list is loaded only on coming to a stop.
      if (!(B(kPlrMotion) & 1)) {
        SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 1u);
        MorphList(kMorphStand);
      }
      return Motion(true);
  }
}

void cedar_player_form_up() {
  const uint32_t p = P();
  SetB(kPlrTimer, 1);
  SetB(kPlrForm, 1);
  SetB(kPlrPhase, 2);
  cedar_cpu.a2 = Block(2);
  // Both pointers go up by one set, so they must lie in set 1 to agree with the base of set 2 in
  // a2.
  wr32(p + kPlrAttackBack, rd32(p + kPlrAttackBack) + kFrameSetBytes);
  wr32(p + kPlrFrames, rd32(p + kPlrFrames) + kFrameSetBytes);
  ReloadKeepingTime();
  cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
  wr8(Wram(kWrUntouchable), 0);
  cedar_snd_req_57();
  cedar_cpu.a1 = p;
  cedar_player_run_hook(kWrInputHook);
}

}  // namespace cedar_players
