// The player's ladders, hit sequence and stage-clear start, chained
// through the hooks as the control chain is (players/control.h): climbing
// (ladder cells mark a ladder's ends; the player is shifted onto its
// centre column), being hit (knocked away from his facing, landing, 120
// frames of blinking while he moves on), and the stage-end item's start
// (landing, standing, then the clear walk, or at stage 7 a wait of 30
// frames and the stage's end). All take a1 = the player, a2 = his
// frame-set block.
#pragma once

#include <cstdint>

#include "titles/cedar/players/control.h"

namespace cedar_players {

enum : uint32_t {
  kWrStageEndSeen = 0x08c2,
  kWrUntouchable = 0x0931,
  kWrBlinkTimer = 0x0932,  // counted down through its low byte
  kWrBlinkPhase = 0x093c,
  kWrBlinkSave = 0x093e,   // the player's +10 and +12 while he is hidden
  kWrEndItemWait = 0x095a,
  kWrAuraFull = 0x095f,
  kWrAuraReq = 0x0960,
  kWrPlayerHidden = 0x0963,
  kWrStatusItemFlag = 0xc432,
  kWrLadderShift = 0xd0ac,
  kWrLadderLock = 0xd262,
  kWrLadderFlag = 0xd267,
};

// The climbing and the top's lists in a frame set; the climb speeds by
// form; the knock-back (x speed, y speed, gravity, drift) and its frames.
inline constexpr uint32_t kSetClimb = 160, kSetLadderTop = 224;
extern const int16_t cedar_player_climb_speed[kForms];
inline constexpr int16_t kKnockSpeedX = 512, kKnockSpeedY = 1088, kKnockGravity = -56, kKnockDrift = 0;
inline constexpr uint16_t kHitBlinkFrames = 120, kEndItemWaitFrames = 30;
inline constexpr uint8_t kPostureClimb = 16;
inline constexpr uint8_t kEndWaitStage = 7;
// The hit frame list (the address of its first 16-byte entry).
extern uint32_t cedar_player_hit_list;

void cedar_player_ladder_up_enter();
void cedar_player_ladder_down_enter();
void cedar_player_ladder_climb();
void cedar_player_ladder_climb_down();
void cedar_player_ladder_top();
void cedar_player_ladder_off_top();
void cedar_player_hit_air();
void cedar_player_hit_land();
void cedar_player_hit_blink();
void cedar_player_end_item();
void cedar_player_end_item_stand();
void cedar_player_end_item_wait();
void cedar_player_end_item_fall();
void cedar_player_end_item_landed();

// Dying (players/dying.cpp): thrown back by the death speeds, falling,
// lying still until the dying frames pass 9 and the life is lost; the pit
// (90 frames, then the life lost); the sinking (78 frames at -128); the
// clear walk once the stage's events are done (120 frames of pose, 48 of
// walking right, then the stage's end).
enum : uint32_t { kWrStageEnd = 0x092c, kWrLifeLost = 0x092d };
struct DeathSpeeds {
  int16_t speed_x, speed_y, gravity, drift;
};
inline constexpr DeathSpeeds cedar_player_death_speeds = {460, 1024, -56, 0};
inline constexpr uint16_t kPitFrames = 90, kSinkFrames = 78, kClearPoseFrames = 120, kClearWalkFrames = 48;
inline constexpr int16_t kSinkSpeed = -128;
inline constexpr uint8_t kDyingAirLast = 8, kDyingLast = 9;
// The dying list and the two clear poses (addresses of their first entry).
extern uint32_t cedar_player_dying_list;
extern uint32_t cedar_player_clear_poses[2];
void cedar_player_dying_start();
void cedar_player_die();
void cedar_player_die_soft();
void cedar_player_dying_setup();
void cedar_player_dying_run();
void cedar_player_pit_fall();
void cedar_player_pit_wait();
void cedar_player_sink_start();
void cedar_player_sink();
void cedar_player_clear_start();
void cedar_player_clear_wait();
void cedar_player_clear_pose();
void cedar_player_clear_walk();
// The stage's end without the clear walk.
void cedar_player_clear_done();

// The form changes (players/forms.cpp): the weakening (form 0 for 381
// frames, then blinks of 40 and 20 frames around the return to form 1),
// the morph (the creature of form bit 2 for 261 frames with its own input
// step, undone by a hit at once), the form gain. Each end's bytes: the
// phase, the sub-phase, the blink's state and count, the timer word.
struct FormBytes {
  uint32_t phase, sub, blink_on, blink_count, timer;
};
inline constexpr FormBytes kWeakenBytes = {0xd0b0, 0xd0b1, 0xd0b2, 0xd0b3, 0xd0b4};
inline constexpr FormBytes kMorphBytes = {0xd0b6, 0xd0b7, 0xd0b8, 0xd0b9, 0xd0ba};
inline constexpr uint16_t kWeakenFrames = 381, kMorphFrames = 261, kFirstBlinkFrames = 40, kLastBlinkFrames = 20;
inline constexpr int16_t kMorphWalk = 460, kMorphJumpX = 486, kMorphJumpY = 1056, kMorphGravity = -56;
inline constexpr int kMorphRaise = 8;
// The list of each posture 0-7 in a frame set; a posture past them reads
// entry 0.
inline constexpr int kPostureFrameEntries = 8;
extern const uint16_t cedar_player_posture_frames[kPostureFrameEntries];
uint16_t cedar_player_posture_list(uint8_t posture);
// The morph's standing, walking and airborne lists.
extern uint32_t cedar_player_morph_lists[3];
void cedar_player_weaken_start();
void cedar_player_weaken_run();
void cedar_player_morph_start();
void cedar_player_morph_run();
void cedar_morphstep();
void cedar_player_form_up();
void cedar_player_morph_unshape();

// The solid objects' boxes by their kind (+11): x offset, half width, y
// offset, half height (players/carry.cpp, cedar_obj_carry_player).
struct SolidBox {
  int16_t x, half_w, y, half_h;
};
inline constexpr int kSolidBoxKinds = 2;
extern const SolidBox cedar_solid_boxes[kSolidBoxKinds];

// The special actions (players/special.cpp): released in the air he lands
// first, then the special pose while the mode's action runs (entry +44 of
// the mode actions; mode 7 has none: he is let go); the looping poses of
// two and three frames; the item pose of three frame steps with its
// effect; the six armour pieces an armoured player's hit throws off; the
// aura companion (type 7) with the status effect's two auras.
enum : uint32_t {
  kWrItemPoseTag = 0x0957,
  kWrItemPoseOn = 0x095d,
  kWrLoopCount = 0xd0ae,
  kWrLoopFrame = 0xd0af,
};
inline constexpr uint8_t kPostureItem = 17, kPostureSpecial = 18;
struct ArmourPiece {
  int16_t y, x, speed_y, speed_x, accel_y;
  uint8_t pattern, frames;
};
inline constexpr int kArmourPieces = 6;
extern const ArmourPiece cedar_armour_pieces[kArmourPieces];
// The second aura's end keys off voice 20.
inline constexpr uint32_t kAuraVoiceMask = 0x100000;
// The special pose's and the item pose's lists.
extern uint32_t cedar_player_special_pose;
extern uint32_t cedar_player_item_pose;
// Set by the status effect: 1 keeps the second aura on.
extern uint8_t cedar_special_requested;
void cedar_special_land();
void cedar_special_stand();
void cedar_special_cast();
void cedar_special_pose_run();
void cedar_special_loop_setup();
void cedar_special_loop2();
void cedar_special_loop3();
void cedar_item_pose_start();
void cedar_item_pose_land();
void cedar_item_pose_begin();
void cedar_item_pose_run();
void cedar_armour_burst();

}  // namespace cedar_players

// a1 = a solid object: the player lands on it, rides it, is pushed off its
// sides, and leaves it.
void cedar_obj_carry_player();
