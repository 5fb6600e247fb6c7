// Stand-in until CEDAR program III replaces this file: the player (its
// set-up, for play and the attract demo, its state for a new life, its
// routines and action routines, the strike, its
// records, its mode, its shot), the stage's screen (the walk's, with its
// ground laid into the map's collision words for the background probes)
// and the scroll set-up until the stages' layer data comes, the status
// reset, the items, each keeping the contract its caller relies on. The player is the walk's hero (data/walk_data.h): he drops in, walks
// with the pad's left and right, jumps with its second button, throws a
// shot with its first, is knocked back when a creature strikes him, loses
// a heart of three when an enemy of the families strikes him (his life
// ends with the last) and stands still once the stage's time is over. The
// items lie along the walk: the mode items set his mode (his shot's death
// kind), the score items, a life, a flower without a reward, and the
// stage-end item, whose player routine ends the stage.
#include <algorithm>
#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/objects/steppers.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/data/front_data.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/sound/sound_requests.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }

// The hero's motion, in 1/256 pixel: a jump's start, the fall's gravity,
// the knock-back's gravity; two pixels a frame on foot.
constexpr int32_t kJump = 1408, kGravity = 64, kKnockGravity = 256, kWalk = 2;
constexpr uint16_t kBlinkFrames = 40, kTimeOverFrames = 120;
constexpr uint32_t kGrSeizedCount = 120;
constexpr uint8_t kType106 = 106, kType107 = 107, kType106Frames = 95;
constexpr uint16_t kSeizedFrames = 78;
// The hero's own bytes: the walk's step counter, and whether his last
// heart went (his life ends when he lands).
constexpr uint32_t kStepCount = 65, kFallen = 66;
// The game record's push speed (+0x90, in 1/256 pixel a frame), which the
// stage's objects set (a push zone, a catcher's drift) and his walk adds.
constexpr uint32_t kGrPush = kGrSpeedWords;

int32_t I16(uint32_t at) { return int16_t(rd16(at)); }
uint32_t Blink() { return cedar_standin::BlinkWord(); }
uint32_t HitCount() { return cedar_standin::HitCountWord(); }
int32_t Camera() { return int16_t(rd16(cedar_wram(kWrCameraX + 2))); }
void SetRoutine(uint32_t field, CedarRoutine r) { wr32(cedar_game_record(field), cedar_routine_addr(r)); }

// Adds speed x 256 to the 16.16 position at `at`.
void Add(uint32_t at, int32_t speed) { wr32(at, rd32(at) + uint32_t(speed * 256)); }

// The hero stays in view.
void KeepInView(uint32_t p) {
  const int32_t x = I16(p + kObjX + 2), camera = Camera();
  if (x < camera + 8) wr16(p + kObjX + 2, uint32_t(camera + 8));
  if (x > camera + 376) wr16(p + kObjX + 2, uint32_t(camera + 376));
}

// The ground: the walk's, as high above the camera's bottom wherever the
// camera stands.
int32_t Ground() { return int16_t(rd16(cedar_wram(kWrCameraY + 2))) + w::kGroundWorldY; }

// Gravity on the y speed; true when the feet reached the ground.
bool Fall(uint32_t p, int32_t gravity) {
  Add(p + kObjY, I16(p + kObjSpeedY));
  wr16(p + kObjSpeedY, uint32_t(I16(p + kObjSpeedY) - gravity));
  if (I16(p + kObjY + 2) > Ground()) return false;
  wr32(p + kObjY, uint32_t(Ground()) << 16);
  wr16(p + kObjSpeedY, 0);
  return true;
}

void Pattern(uint32_t p, uint8_t pattern) {
  const bool left = (rd8(p + kObjFlags) & 0x40) != 0;
  wr8(p + kObjFrame, pattern + (left ? 5 : 0));
  // A struck hero blinks: quickly after a creature's strike, slowly while
  // the hit state of the families' lasts.
  const uint16_t blink = uint16_t(rd16(Blink())), hit = uint16_t(rd16(HitCount()));
  if (blink != 0) wr16(Blink(), blink - 1u);
  if (hit != 0) wr16(HitCount(), hit - 1u);
  const bool hidden = blink != 0 ? (blink & 2) != 0 : hit != 0 && hit % 8 < 2;
  wr8(p + kObjVisible, hidden ? 0 : 1);
}

// ---- The hero's shot ----------------------------------------------------------------------

// A pool-F object of type kCedarPlayerShotType flying level from his hand
// at 6 pixels a frame, its power 1 at +17 and the death kind its hit gives
// (his mode AND 3) at +37; three at most, one every 12 frames while the
// button is held. It goes when it is spent (+17 0) or out of the view.
constexpr int32_t kShotSpeed = 1536, kShotHeight = 14, kShotReach = 10;
constexpr uint8_t kShotsAtOnce = 3, kShotRepeat = 12;
constexpr uint32_t kShotDeathKind = 37;

void ShotMain() {
  const uint32_t s = C().a1;
  const int32_t dx = I16(s + kObjX + 2) - Camera();
  if (rd8(s + kObjHits) == 0 || dx < -16 || dx > 400) {
    cedar_obj_free_f();
    return;
  }
  Add(s + kObjX, I16(s + kObjSpeedX));
  cedar_obj_draw_f();
}

int Shots() {
  int n = 0;
  for (uint32_t k = 0; k < kCedarPoolFCount; ++k) {
    const uint32_t o = cedar_wram(kCedarPoolF + kCedarPoolFObjectBytes * k);
    n += (rd8(o + kObjState) & kObjActive) && rd8(o + kObjType) == kCedarPlayerShotType;
  }
  return n;
}

// Run state bit 1: a shot left his hand this frame.
constexpr uint8_t kFiring = 2;

// A shot from his hand, unless three are out or pool F is empty.
void Launch(uint32_t p);

void Fire(uint32_t p, uint8_t in, uint8_t before) {
  const uint32_t firing = cedar_wram(w::kWrFiring);
  if (!(in & 0x10)) {
    wr8(firing, 0);
    return;
  }
  if ((before & 0x10) && rd8(firing) > 1) {
    wr8(firing, rd8(firing) - 1u);
    return;
  }
  wr8(firing, kShotRepeat);
  Launch(p);
}

}  // namespace

// The shot table's entries until the shot modes come: the hero's shot
// from a1 = the player, whatever the direction; taken (d0 0) in any case.
void cedar_standin::PlayerShot() {
  const uint32_t p = C().a1;
  Launch(p);
  C().a1 = p;
  set_w(C().d0, 0);
}

namespace {

void Launch(uint32_t p) {
  if (Shots() >= kShotsAtOnce) return;
  cedar_obj_alloc_f();
  C().a1 = p;
  if ((C().d0 & 0xffff) == 0) return;
  const uint32_t s = C().a0;
  wr8(p + kPlFlags, rd8(p + kPlFlags) | kFiring);
  const bool left = (rd8(p + kObjFlags) & 0x40) != 0;
  wr8(s + kObjState, kObjActive);
  wr8(s + kObjType, kCedarPlayerShotType);
  wr8(s + kObjKind, 'A');
  wr8(s + kObjHits, 1);
  wr8(s + kShotDeathKind, rd8(p + kPlMode) & 3);
  wr16(s + kObjX + 2, uint32_t(I16(p + kObjX + 2) + (left ? -kShotReach : kShotReach)));
  wr16(s + kObjY + 2, uint32_t(I16(p + kObjY + 2) + kShotHeight));
  wr16(s + kObjSpeedX, uint32_t(left ? -kShotSpeed : kShotSpeed));
  wr32(s + kObjFrames, Addr(cedar_frames_spark));
  wr8(s + kObjFrame, 0);
  wr32(s + kObjRoutine, cedar_routine_addr(ShotMain));
  wr8(s + kObjOwnRoutine, 1);
  set_w(C().d0, w::kSoundShot);
  cedar_snd_request();
}

// A thousand points for each hundred pixels of new ground, to the flag.
void Distance(uint32_t p) {
  const int32_t x = std::min<int32_t>(I16(p + kObjX + 2), w::kGoalX);
  const int32_t furthest = int16_t(rd16(cedar_wram(w::kWrFurthest)));
  if (x <= furthest) return;
  for (int32_t k = furthest / 100; k < x / 100; ++k) {
    set_w(C().d0, kScoreDistance);
    cedar_score_add();
  }
  wr16(cedar_wram(w::kWrFurthest), uint32_t(x));
}

void Normal();

// The special action's pose and the two looping poses of mode 0 (their
// count in the hero's own byte kPoseCount): the action routines that hold
// the hero still.
constexpr uint32_t kPoseCount = 67;
constexpr uint8_t kPoseSpecial = 18;
void SpecialPose() { wr8(C().a1 + kPoseCount, 0); }
bool Posed() {
  const uint32_t r = rd32(cedar_game_record(kGrActionRoutine));
  return r == cedar_routine_addr(SpecialPose) || r == cedar_routine_addr(cedar_player_pose_a) ||
         r == cedar_routine_addr(cedar_player_pose_b);
}

// After a strike until the hero lands again.
void Knocked() {
  const uint32_t p = C().a1;
  wr16(p + kObjSpeedX, uint32_t(I16(p + kObjSpeedX) + I16(p + kObjAccelX)));
  Add(p + kObjX, I16(p + kObjSpeedX));
  KeepInView(p);
  if (Fall(p, kKnockGravity)) {
    for (uint32_t f : {kObjSpeedX, kObjAccelX}) wr16(p + f, 0);
    wr8(p + kObjState, 0);
    // His last heart went: his life ends.
    if (rd8(p + kFallen) != 0) wr8(cedar_game_record(kGrLifeLost), 1);
    SetRoutine(kGrPlayerRoutine, Normal);
  }
  Pattern(p, w::kHeroJump);
}

// The stage's time is over: the hero stands, then his life ends.
bool TimeOver() {
  if (rd8(cedar_wram(kWrTimeOut)) == 0) return false;
  const uint32_t count = cedar_wram(w::kWrTimeOver);
  if (rd8(count) == 0) {
    wr8(count, kTimeOverFrames + 1);
    set_w(C().d0, kMsgTimeOver);
    cedar_text_print();
  } else if (rd8(count) > 1) {
    wr8(count, rd8(count) - 1u);
    if (rd8(count) == 1) wr8(cedar_game_record(kGrLifeLost), 1);
  }
  return true;
}

// His pose byte by the overlays' numbering: 0 standing, 1 walking, 3 and
// 4 rising straight or sideways, 5 falling, 6 firing on the ground.
uint8_t Pose(uint32_t p, int32_t move) {
  if (rd8(p + kPlFlags) & 1) return I16(p + kObjSpeedY) < 0 ? 5 : move != 0 ? 4 : 3;
  if (rd8(p + kPlFlags) & kFiring) return 6;
  return move != 0 ? 1 : 0;
}

// The player routine of play: walk, jump, fall.
void Normal() {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  if (rd8(cedar_wram(kWrActionRequest)) != 0 && !(rd8(p + kPlFlags) & 1)) {
    cedar_player_mode_action();
  } else {
    cedar_routine_at(rd32(cedar_game_record(kGrActionRoutine)))();
  }
  c.a1 = p;
  // While a mode action holds him he stands in its pose.
  if (Posed()) {
    Pattern(p, rd8(p + kPoseCount) & 8 ? w::kHeroJump : w::kHeroStand);
    return;
  }
  cedar_mode_allowed = 1;
  uint8_t in = rd8(cedar_wram(kWrPlayerInput));
  const uint8_t before = rd8(cedar_wram(kWrPlayerInput + 1));
  if (TimeOver()) in = 0;
  const int32_t move = (in & 1) ? kWalk : (in & 2) ? -kWalk : 0;
  if (move != 0) {
    wr16(p + kObjX + 2, uint32_t(I16(p + kObjX + 2) + move));
    wr8(p + kObjFlags, move < 0 ? (rd8(p + kObjFlags) | 0x40) : (rd8(p + kObjFlags) & ~0x40u));
    wr8(p + kStepCount, rd8(p + kStepCount) + 1u);
  } else {
    wr8(p + kStepCount, 0);
  }
  KeepInView(p);
  wr16(p + kObjSpeedX, uint32_t(move * 256));
  const bool airborne = (rd8(p + kPlFlags) & 1) != 0;
  if (!airborne && (in & 0x20) && !(before & 0x20)) {
    wr16(p + kObjSpeedY, kJump);
    wr8(p + kPlFlags, rd8(p + kPlFlags) | 1u);
    cedar_snd_req_49();
  }
  if ((rd8(p + kPlFlags) & 1) && Fall(p, kGravity)) wr8(p + kPlFlags, rd8(p + kPlFlags) & ~1u);
  Add(p + kObjX, I16(cedar_game_record(kGrPush)));
  wr8(p + kPlFlags, rd8(p + kPlFlags) & ~uint32_t(kFiring));
  Fire(p, in, before);
  wr8(cedar_wram(kWrPlayerPose), Pose(p, move));
  uint8_t pattern = w::kHeroStand;
  if (rd8(p + kPlFlags) & 1) pattern = w::kHeroJump;
  else if (move != 0) pattern = uint8_t(w::kHeroWalk + (rd8(p + kStepCount) / 6) % 3);
  Pattern(p, pattern);
  Distance(p);
}

}  // namespace

// ---- The player ---------------------------------------------------------------------------

void cedar_player_setup() {
  // Player 1's record becomes the active one.
  wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
  const uint32_t p = cedar_player();
  std::memset(Mem(p), 0, kPlayerRecordBytes);
  // The attract demo: the demo's stage, and the next demo.
  if (rd8(cedar_wram(kWrInGame)) == 0) {
    const uint32_t n = rd8(cedar_wram(kWrDemoNumber)) & 3;
    wr8(p + kPlStage, cedar_demo_stage_table[n] & 15);
    wr8(cedar_wram(kWrDemoNumber), (n + 1) & 3);
  }
  wr8(p + kPlLives, cedar_options.lives[0]);
  // The drop records, as the player's set-up leaves them.
  cedar_player_records_update();
  cedar_player_record_select();
  wr8(p + kPlStartObject, 255);
  const uint32_t entry = rd32(cedar_game_record(kGrExtraLifeEntry));
  if (entry != 0) wr16(p + kPlExtraLife, rd16(entry));
  wr16(p + kPlExtraState, 0);
}

// The re-entry reset: the record's motion and flags as the state's first
// set-up leaves them.
void cedar_player_reset() {
  cedar_cpu.a1 = cedar_player();
  cedar_player_state_init();
  cedar_cpu.a1 = cedar_player();
}

// The down state (the time-out's: the forced-down byte is the time-out
// flag): its set-up, then the hero stands for the time-over pause, after
// which his life ends.
void cedar_player_death_routine() {
  const uint32_t p = cedar_player();
  if ((rd8(p + kPlFlags) & 8) == 0) {
    wr8(p + kPlFlags, 8);
    wr16(p + kObjSpeedY, 256);
    wr16(p + kObjAccelY, uint32_t(-40));
    wr16(cedar_wram(kWrPlayerInput), 0);
    wr8(cedar_game_record(0x77), 255);
    cedar_status_draw_counter();
  }
  TimeOver();
  Pattern(p, w::kHeroStand);
  cedar_cpu.a1 = p;
}

// A continued game's player: the reset, and the lives of a new game.
void cedar_player_reset_full() {
  cedar_player_reset();
  wr8(cedar_player() + kPlLives, cedar_options.lives[0]);
  cedar_status_draw_counter();
  cedar_cpu.a1 = cedar_player();
}


void cedar_player_state_init() {
  const uint32_t p = cedar_player();
  for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(p + f, 0);
  wr8(p + kPlFlags, 1);
  wr8(p + kObjFlags, 0);
  wr8(p + kPlState, 0);
  wr8(p + kStepCount, 0);
  wr8(p + kObjVisible, 1);
  SetRoutine(kGrPlayerRoutine, Normal);
  SetRoutine(kGrActionRoutine, cedar_player_act_idle);
  wr16(Blink(), 0);
  wr16(HitCount(), 0);
  wr8(p + kFallen, 0);
  wr8(cedar_wram(w::kWrHurts), 0);
  wr16(cedar_wram(w::kWrFurthest), uint32_t(I16(p + kObjX + 2)));
  cedar_rank_setup();
}

void cedar_player_routine_run() {
  C().a1 = cedar_player();
  cedar_routine_at(rd32(cedar_game_record(kGrPlayerRoutine)))();
}

void cedar_player_routine_run2() { cedar_player_routine_run(); }

void cedar_player_act_walk_in() {
  wr8(cedar_wram(kWrPlayerInput), 1);
  wr8(cedar_wram(kWrPlayerInput + 1), 0);
}

void cedar_player_act_idle() {
  wr8(cedar_wram(kWrPlayerInput), 0);
  wr8(cedar_wram(kWrPlayerInput + 1), 0);
}

void cedar_player_act_control() {}

void cedar_player_struck() {
  const uint32_t p = C().a1;
  // The families' strike started the hit state this frame: it takes a
  // heart. A creature's while the last blink runs is spent: the hero goes on.
  const bool wound = rd16(HitCount()) == cedar_standin::kHitFrames;
  if (!wound && rd16(Blink()) != 0) {
    const CedarRoutine r = (rd8(p + kPlFlags) & 8) ? Knocked : Normal;
    SetRoutine(kGrPlayerRoutine, r);
    r();
    return;
  }
  wr8(p + kPlFlags, 8);
  wr16(p + kObjSpeedY, 1024);
  wr16(p + kObjSpeedX, 0);
  wr16(p + kObjAccelX, uint32_t(-56));
  if (wound) {
    const uint32_t hurts = cedar_wram(w::kWrHurts);
    wr8(hurts, rd8(hurts) + 1u);
    if (rd8(hurts) >= w::kHearts) wr8(p + kFallen, 1);
    set_w(C().d0, w::kSoundHurt);
    cedar_snd_request();
  } else {
    wr16(Blink(), kBlinkFrames);
    cedar_snd_req_51();
  }
  SetRoutine(kGrPlayerRoutine, Knocked);
}

// Seized: still, while the catcher that installed this pulls and holds
// the hero, for the game record's count.
void Seized() {
  const uint32_t count = cedar_game_record(kGrSeizedCount);
  if (rd16(count) != 0) wr16(count, rd16(count) - 1u);
}

void cedar_player_seized() {
  const uint32_t p = C().a1;
  wr16(p + kObjSpeedY, uint32_t(-128));
  wr16(p + kObjSpeedX, 0);
  SetRoutine(kGrPlayerRoutine, Seized);
  wr16(cedar_game_record(kGrSeizedCount), kSeizedFrames);
  cedar_snd_req_8_pattern();
}

// Released from a surface or a block: the hero drops away as a strike
// throws him, without the wound, then goes on as a struck hero does.
void cedar_player_release() {
  const uint32_t p = C().a1;
  wr8(p + kPlFlags, 8);
  for (uint32_t f = 16; f <= 18; ++f) wr8(p + f, 0);
  wr16(p + kObjSpeedY, 1024);
  wr16(p + kObjAccelX, uint32_t(-56));
  wr16(p + kObjSpeedX, 0);
  SetRoutine(kGrPlayerRoutine, Knocked);
  Knocked();
}

// The routine saved at +2162 goes on; the input word +2166 cleared.
void cedar_player_resume_saved() {
  wr16(cedar_wram(kWrPlayerInput), 0);
  const uint32_t saved = rd32(cedar_wram(kWrSavedPlayerRoutine));
  if (saved == 0) return;
  wr32(cedar_game_record(kGrPlayerRoutine), saved);
  cedar_routine_at(saved)();
}

// Stand-ins of the input routines a station and the level-3 item
// install: the walk's control goes on as it is.
void cedar_player_input_a() {}
void cedar_player_input_b() {}
void cedar_player_level3_routine() {}

// The beaten boss's two objects: type 107 brings the ending at once; type
// 106's sequence (a count of ours) sets the boss finished flag the ending
// waits for, and once the ending is over the stage-clear flag, then it
// goes.
void Type107() {
  cedar_standin::BeginEnding();
  wr8(C().a1 + kObjState, kObjRetiring);
  wr8(cedar_type_count(kType107), rd8(cedar_type_count(kType107)) - 1u);
  cedar_obj_free_e();
}

void Type106() {
  const uint32_t o = C().a1;
  if (rd8(o + kObjCountdown) != 0) {
    wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
    return;
  }
  wr8(cedar_wram(kWrEndingStart), 1);
  // The stage is cleared once the ending is over.
  if (rd8(cedar_wram(kWrSceneDone)) != 1) return;
  wr8(cedar_game_record(kGrCleared114), 1);
  wr8(cedar_type_count(kType106), rd8(cedar_type_count(kType106)) - 1u);
  cedar_obj_free_e();
}

void SpawnE(uint8_t type, CedarRoutine routine, uint8_t frames) {
  CedarCpuState& c = C();
  const uint32_t a1 = c.a1;
  cedar_obj_alloc_e();
  c.a1 = a1;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  wr8(o + kObjOwnRoutine, 1);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjType, type);
  wr8(o + kObjCountdown, frames);
  wr8(cedar_type_count(type), rd8(cedar_type_count(type)) + 1u);
  cedar_spawn_mark_new();
}

void cedar_spawn_type107() { SpawnE(kType107, Type107, 0); }
void cedar_spawn_type106() { SpawnE(kType106, Type106, kType106Frames); }

// ---- The special action ------------------------------------------------------------------------

// The request taken: the special pose, the hold and action-active bytes 1,
// and the action of the player's mode. The pose's routine goes in first,
// so that an action that releases the player at once (the double without
// a record) leaves its release standing.
void cedar_player_mode_action() {
  CedarCpuState& c = C();
  const uint32_t p = c.a1;
  wr8(cedar_wram(kWrActionRequest), 0);
  wr8(cedar_wram(kWrPlayerPose), kPoseSpecial);
  wr8(p + kPoseCount, 0);
  wr8(cedar_wram(kWrModeHold), 1);
  wr8(cedar_wram(kWrActionActive), 1);
  SetRoutine(kGrActionRoutine, SpecialPose);
  const uint8_t mode = rd8(p + kPlMode);
  if (mode < kCedarModeActions) cedar_player_mode_actions[mode]();
  c.a1 = p;
}

void cedar_player_resume() {
  const uint32_t p = C().a1;
  wr8(cedar_wram(kWrPlayerPose), 0);
  wr8(p + kPoseCount, 0);
  SetRoutine(kGrActionRoutine, cedar_player_act_control);
  cedar_player_act_control();
}

// Two frames, then three, in turn every 8 frames (their count).
void cedar_player_pose_a() {
  const uint32_t p = C().a1;
  wr8(p + kPoseCount, (rd8(p + kPoseCount) + 1u) % 16);
}
void cedar_player_pose_b() {
  const uint32_t p = C().a1;
  wr8(p + kPoseCount, (rd8(p + kPoseCount) + 1u) % 24);
}

// ---- The stage's screen ----------------------------------------------------------------------

// The name entry's fixed parts on the first plane: its heading, the
// label of its count, the line under the name and the end code after the
// eighth name cell (entry 10's layers of ours lack them).
void cedar_standin::NameEntryParts() {
  const auto text = [](uint32_t col, uint32_t row, const char* s, uint16_t attr) {
    for (uint32_t i = 0; s[i] != '\0'; ++i) {
      const uint32_t cell = cedar_image_addr(kCedarPlane1) + (col + i) * 128 + row * 4;
      wr16(cell, 0x4800u | uint8_t(s[i]));
      wr16(cell + 2, attr);
    }
  };
  text(16, 7, "ENTER YOUR NAME", 3);
  text(17, 19, "TIME", 1);
  text(22, 24, "--------", 1);
  text(30, 23, "\x1f", 1);
}

// The walk's ground as the background probes see it: every column of the
// map solid from one row below the ground line (world y = the stage's
// camera height + kGroundWorldY) down through three more cells, the cells'
// collision shapes only (the pictures' codes and attributes kept). The
// shapes: 1 full, 14-20 flat from rows 1-7, 8 from row 8, 21-27 from rows
// 9-15 (data/walk_tables.cpp).
void cedar_standin::GroundBand(int camera_y) {
  const uint32_t first = (uint32_t(-(camera_y + w::kGroundWorldY)) + 1) & 0x3ff;
  const uint32_t t = first & 15;
  const uint32_t top_shape = t == 0 ? 1 : t < 8 ? 13 + t : t == 8 ? 8 : 12 + t;
  for (uint32_t x = 0; x < 1024; x += 16)
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t r = ((first & ~15u) + 16 * k) & 0x3ff;
      const uint32_t cell = cedar_image_addr(kCedarPlane2 + (r & 0x300) * 16 + (r & 0xf0) / 4 + (x & 0x3f0) * 4) + 2;
      wr16(cell, (rd16(cell) & 0x1ff) | (k == 0 ? top_shape : 1) << 10);
    }
}


void cedar_standin::StageScreen(int stage) {
  const uint8_t* d = Data();
  const bool title = stage == 10;
  uint8_t* image = cedar_image();
  std::memcpy(image + kCedarPaletteMemory, d + (title ? w::kTitlePalettes : w::kPalettes), w::kPaletteBytes);
  std::memcpy(image + kCedarPlane3, d + (title ? w::kTitleMap3 : w::kMap3), w::kMapBytes);
  std::memcpy(image + kCedarPlane2, d + (title ? w::kTitleMap2 : w::kMap2), w::kMapBytes);
  // The boss's arena puts the third plane in front of the second: our sky
  // there would hide the ground and the bridge drawn into it, so its rows
  // from the path's top down stay open.
  if (stage == w::kBossStage) {
    // Its first band: 64 columns of 32 bytes, eight rows of 32 pixels.
    constexpr uint32_t kSkyColumns = 64, kSkyColumnBytes = 32, kSkyBandRows = 8;
    for (uint32_t col = 0; col < kSkyColumns; ++col)
      for (uint32_t row = w::kPathRow / 2; row < kSkyBandRows; ++row)
        std::memset(image + kCedarPlane3 + col * kSkyColumnBytes + row * 4, 0, 4);
  }
}

void cedar_status_reset() {}

// ---- Entries of the tables this part owns ----------------------------------------------------

// Stand-in of the container's stand-on test: the hero within 16 of its
// x and on its top (his y 32 to 36 over its own) stands on it.
void cedar_container_stand_test() {
  const uint32_t o = C().a1, p = cedar_player();
  const int32_t dx = I16(cedar_wram(kWrPlayerX)) - I16(o + kObjX + 2);
  const int32_t dy = I16(cedar_wram(kWrPlayerY)) - I16(o + kObjY + 2);
  const bool on = dx >= -16 && dx <= 16 && dy >= 32 && dy <= 36;
  wr8(o + 68, on ? 1 : 0);
  wr8(p + kPlFlags, on ? (rd8(p + kPlFlags) | 0x10u) : (rd8(p + kPlFlags) & ~0x10u));
}

// Stand-in of the level-2 player routine: his level byte +18 := 2, then
// the walk's control goes on.
void cedar_player_level2_routine() {
  wr8(C().a1 + 18, 2);
  SetRoutine(kGrPlayerRoutine, Normal);
  Normal();
}

// The class-3 item's player routine: the hero stands, the music ends and
// "STAGE CLEAR" shows; the stage start goes on with the next stage when
// its time is over.
void cedar_player_state_item3() {
  const uint32_t p = C().a1;
  const uint32_t clear = cedar_wram(w::kWrStageClear);
  if (rd16(clear) == 0) {
    SetRoutine(kGrActionRoutine, cedar_player_act_idle);
    cedar_snd_push_240();
    set_w(C().d0, kMsgStageClear);
    cedar_text_print();
  }
  wr16(clear, rd16(clear) + 1u);
  if (rd16(clear) > w::kStageClearFrames) wr8(cedar_game_record(kGrCleared114), 1);
  C().a1 = p;
  Normal();
}

// ---- The items ---------------------------------------------------------------------------------

namespace {

constexpr uint32_t kItemClass = 10, kItemKind = 11, kItemTimer = 15;
constexpr uint8_t kSparkleFrames = 6;

uint8_t ItemLook(uint8_t cls, uint8_t kind) {
  if (cls == 3) return kItemLookBanner;
  if (cls == 2) return kItemLookFlower;
  if (kind == kItemKindGem) return kItemLookGem;
  return kind <= kItemLookLife ? kind : uint8_t(kItemLookFlower);
}

// An item (direct, pool E) lies where it was placed and is tested against
// the hero, a mode item every frame, the others on frames whose counter
// is a multiple of 4 (but not in the title sequence's screens, whose play
// is a show); once collected it sparkles and goes; it goes too when it is
// far out of the view.
void ItemMain() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep)) {
    case 4: {
      const uint8_t t = rd8(o + kItemTimer) + 1u;
      wr8(o + kItemTimer, t);
      if (t >= 3 * kSparkleFrames) {
        cedar_obj_free_e();
        return;
      }
      wr8(o + kObjFrame, uint8_t(kItemLookSparkle + t / kSparkleFrames));
      cedar_obj_draw();
      return;
    }
    case 6:
      cedar_obj_free_e();
      return;
    default: {
      const bool every = rd8(o + kItemClass) <= 1 && rd8(o + kItemKind) <= 6;
      const bool show = rd16(cedar_wram(kWrSetupAnywhere)) != 0;
      if (!show && (every || (rd8(cedar_wram(kWrFrameCounter)) & 3) == 0)) {
        cedar_item_pickup_test();
        c.a1 = o;
        if (rd8(o + kObjStep) == 4) {
          if (rd8(o + kItemClass) == 0 && rd8(o + kItemKind) == kItemKindGem) {
            wr8(cedar_wram(w::kWrGemsTaken), rd8(cedar_wram(w::kWrGemsTaken)) + 1u);
            cedar_snd_req_54();
          }
          wr8(o + kItemTimer, 0);
          wr8(o + kObjFrame, kItemLookSparkle);
          cedar_obj_draw();
          return;
        }
      }
      cedar_obj_draw();
      if (rd8(o + kObjVisible) == 0) cedar_obj_near_view();
      return;
    }
  }
}

}  // namespace

void cedar_standin::ItemSetup() {
  const uint32_t o = C().a1;
  const uint8_t v = rd8(o + kObjVariant);
  wr8(o + kObjState, kObjActive);
  wr8(o + kItemClass, v >> 4);
  wr8(o + kItemKind, v & 15);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjFlags, 0);
  wr16(o + kObjStep, 0);
  wr32(o + kObjFrames, Addr(cedar_frames_item));
  wr8(o + kObjFrame, ItemLook(v >> 4, v & 15));
  wr32(o + kObjRoutine, cedar_routine_addr(ItemMain));
  wr16(o + kObjRoutineOffset, 0);
}


