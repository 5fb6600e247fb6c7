// Stand-in until ILEX V (the player, the shots, the enemies and their
// hits), which replaces this file. A small player of ours keeps the
// frame's contract: placed by the stage start with its start script, it
// walks by pad_now at the walk speeds, jumps, climbs the ladders and stands
// on the floors the probes find, keeps inside the camera's limits, and is
// dead once it falls 64 below the lowest view; a jump queues an effect and
// starts a vibration pattern, a throw sends the first free shot flying
// for 40 frames with an effect and 10 points. Its x and y go to player_x
// and player_y every frame. No enemy moves and nothing collides.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/stage_start.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexmap;
using namespace ilexobj;

namespace {

constexpr uint32_t kPlayer = 0x0500, kPlayerHandle = 0x0510;
constexpr uint32_t kFacingSide = 30, kVy = 26, kOnLadder = 38, kShownScript = 33;
constexpr uint32_t kWalkSpeeds = 0x93B6;  // {right, left}, 8.8
// Pose tables: {armoured, unarmoured} sets of {right, left} scripts.
constexpr uint32_t kWalkPose = 0x958E, kStandPose = 0x989F, kJumpPose = 0x9702, kLadderPose = 0x922F;
constexpr uint32_t kShotScript = 0x9280;
constexpr uint8_t kRight = 0x01, kLeft = 0x02, kDown = 0x04, kUp = 0x08, kThrow = 0x10, kJump = 0x20;
constexpr int32_t kJumpSpeed = 0x0500, kGravity = 0x0038, kFallLimit = -0x0600;
constexpr uint8_t kThrowCode = 2;
constexpr uint8_t kThrowPoints = 1;

uint8_t Rd(uint32_t field) { return ilex_rd8(kPlayer + field); }
void Wr(uint32_t field, uint32_t v) { ilex_wr8(kPlayer + field, v); }
int32_t Vy() { return int16_t(ilex_rd16(kPlayer + kVy)); }
void SetVy(int32_t v) { ilex_wr16(kPlayer + kVy, uint32_t(v)); }

// The pose's script for the player's armour and side, started when it is
// not the one shown.
void Show(uint32_t script) {
  if (ilex_rd16(kPlayer + kShownScript) == script) return;
  ilex_wr16(kPlayer + kShownScript, script);
  ilex_anim_set(script, kPlayerHandle);
}
void Pose(uint32_t table) {
  const uint32_t set = ilex_rd16(table + 2u * (ilex_rd8(ilexstart::kArmourLost) & 1));
  Show(ilex_rd16(set + 2u * ((Rd(kFacingSide) == 2) ? 1 : 0)));
}
// The ladder's pose: a script by the armour alone.
void LadderPose() { Show(ilex_rd16(kLadderPose + 2u * (ilex_rd8(ilexstart::kArmourLost) & 1))); }

void MoveX(int32_t direction) {
  ilex_obj_add_x(kPlayerHandle, kWalkSpeeds + (direction > 0 ? 0u : 2u));
  int32_t depth = 0;
  if (direction > 0 && ilex_probe_wall_right(kPlayerHandle, &depth) != 0) {
    ilex_wr16(kPlayer + kX, ilex_rd16(kPlayer + kX) - uint32_t(depth));
  } else if (direction < 0 && ilex_probe_wall_left(kPlayerHandle, &depth) != 0) {
    ilex_wr16(kPlayer + kX, ilex_rd16(kPlayer + kX) + uint32_t(depth));
  }
  // Inside the stage: the camera's limits and a screen's width.
  const int32_t x = int16_t(ilex_rd16(kPlayer + kX));
  const int32_t low = int16_t(ilex_rd16(ilexcam::kXMin)) + 16, high = int16_t(ilex_rd16(ilexcam::kXMax)) + 240;
  ilex_wr16(kPlayer + kX, uint32_t(x < low ? low : x > high ? high : x));
}

void Climb(uint8_t input) {
  if ((input & kUp) != 0 && ilex_probe_ladder_feet(kPlayerHandle) != 0) {
    ilex_wr16(kPlayer + kY, ilex_rd16(kPlayer + kY) + 1u);
    Wr(kOnLadder, 1);
  } else if ((input & kDown) != 0 && ilex_probe_ladder_below(kPlayerHandle) != 0) {
    ilex_wr16(kPlayer + kY, ilex_rd16(kPlayer + kY) - 1u);
    Wr(kOnLadder, 1);
  } else if ((input & (kUp | kDown)) == 0 || Rd(kOnLadder) == 0) {
    Wr(kOnLadder, 0);
  }
}

// Gravity and the floors under the feet.
void Fall() {
  int32_t vy = Vy() - kGravity;
  if (vy < kFallLimit) vy = kFallLimit;
  SetVy(vy);
  ilex_obj_add_y(kPlayerHandle, kPlayer + kVy);
  int32_t depth = 0;
  if (vy <= 0 && ilex_probe_floor(kPlayerHandle, &depth) != 0) {
    ilex_wr16(kPlayer + kY, ilex_rd16(kPlayer + kY) + uint32_t(depth));
    SetVy(0);
    ilex_wr8(ilexcam::kAirborne, 0);
  } else {
    ilex_wr8(ilexcam::kAirborne, 1);
  }
}

void Throw() {
  for (uint32_t k = 0; k < kIlexShotPool.records; ++k) {
    const uint32_t r = kIlexShotPool.record(k);
    if (ilex_rd8(r + kActive) != 0) continue;
    const bool left = Rd(kFacingSide) == 2;
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVisible, 1);
    ilex_wr8(r + kState, 1);
    ilex_wr8(r + kFacing, left ? 1 : 0);
    ilex_wr8(r + kKind, 0);
    ilex_wr16(r + kX, ilex_rd16(kPlayer + kX) + (left ? 0xFFF8u : 8u));
    ilex_wr16(r + kY, ilex_rd16(kPlayer + kY) + 12u);
    ilex_wr8(r + kSub, 40);
    ilex_anim_set(kShotScript, kIlexShotPool.handle(k));
    ilex_anim_step(kIlexShotPool.handle(k));
    ilex_sound_code(kThrowCode);
    PushServiceRequest(0x0C00 | kThrowPoints);
    return;
  }
}

}  // namespace

void ilex_player_frame() {
  const uint8_t now = ilex_rd8(kPadNow), pressed = uint8_t(now & ~ilex_rd8(kPadPrev));
  if (Rd(kState) == 0) {
    Wr(kState, 1);
    Wr(kFacingSide, 1);
    SetVy(0);
    ilex_wr16(kPlayer + kShownScript, ilex_rd16(kPlayer + kAnimFrame));
  }
  if (Rd(kActive) != 0) {
    if ((now & kRight) != 0) Wr(kFacingSide, 1);
    if ((now & kLeft) != 0) Wr(kFacingSide, 2);
    if ((now & kRight) != 0) MoveX(1);
    else if ((now & kLeft) != 0) MoveX(-1);
    Climb(now);
    const bool grounded = ilex_rd8(ilexcam::kAirborne) == 0;
    if ((pressed & kJump) != 0 && grounded && Rd(kOnLadder) == 0) {
      SetVy(kJumpSpeed);
      ilex_wr8(ilexcam::kAirborne, 1);
      ilex_sound_1();
    }
    if (Rd(kOnLadder) == 0) Fall();
    if ((pressed & kThrow) != 0) Throw();
    const bool moving = (now & (kRight | kLeft)) != 0;
    if (Rd(kOnLadder) != 0) LadderPose();
    else Pose(ilex_rd8(ilexcam::kAirborne) != 0 ? kJumpPose : moving ? kWalkPose : kStandPose);
    ilex_anim_step(kPlayerHandle);
    // Fallen out of the stage.
    const int32_t y = int16_t(ilex_rd16(kPlayer + kY)), floor = int16_t(ilex_rd16(ilexcam::kYMin)) - 64;
    if (y < floor) {
      Wr(kActive, 0);
      Wr(kVisible, 0);
      ilex_wr8(kPlayerDead, 1);
    }
  }
  ilex_wr16(kPlayerX, ilex_rd16(kPlayer + kX));
  ilex_wr16(kPlayerY, ilex_rd16(kPlayer + kY));
}

void ilex_shot_pass() {
  for (uint32_t k = 0; k < kIlexShotPool.records; ++k) {
    const uint32_t r = kIlexShotPool.record(k);
    if (ilex_rd8(r + kActive) == 0 || ilex_rd8(r + kState) != 1) continue;
    const bool left = ilex_rd8(r + kFacing) != 0;
    ilex_wr16(r + kX, ilex_rd16(r + kX) + (left ? 0xFFFCu : 4u));
    ilex_anim_step(kIlexShotPool.handle(k));
    const uint8_t left_frames = uint8_t(ilex_rd8(r + kSub) - 1u);
    ilex_wr8(r + kSub, left_frames);
    if (left_frames == 0) ilex_fill(r, 6, 0);
  }
}

void EnemyDispatch() {}

void ilex_collision_frame() {}
