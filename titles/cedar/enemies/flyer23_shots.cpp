// The type-23 flyers' shots (flyer23.h): the volley, the straight shot and
// the lob, their state routines and their ends.
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_flyer23;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

constexpr uint32_t kIndex = kObjVariant, kDirection = 68, kCount = 69, kDirSpeeds = 70, kFirst = 96,
                   kPlain = kObjOwnRoutine;
constexpr uint8_t kFirstIndex = 2;
// The step bytes of the volley's routines (+64 / 2: hold, aim, fly, follow).
constexpr uint8_t kStepAim = 2, kStepFly = 4, kStepFollow = 6;
// The player's x past which the shots end: stage 1's, every other stage's.
constexpr int16_t kEndStage1 = 5691, kEndOther = 1161;

const CedarRoutine kShotFamily[] = {cedar_shot_t4849_step, cedar_t49_hit, cedar_shot_vanish};
CEDAR_FAMILY(kShotFamily);
const CedarRoutine kLobFamily[] = {cedar_t47_step, cedar_shot_vanish};
CEDAR_FAMILY(kLobFamily);

uint8_t PlayerStage() { return rd8(cedar_player() + kPlStage); }
int Look() { return PlayerStage() == 7 ? 0 : 1; }
bool PastStageEnd() { return cs::PlayerCopyX() >= (PlayerStage() == 1 ? kEndStage1 : kEndOther); }

// The eight-way direction from the object to the player's copied place.
uint8_t Dir8ToPlayer(uint32_t o) {
  cs::On(o, cedar_obj_dir32_to_player);
  return uint8_t((((cedar_cpu.d6 & 0xff) + 1) & 31) >> 2);
}

void SpeedsOf(uint32_t o, const CedarDirVector& v) {
  wr16(o + kObjSpeedX, cs::U16(v[0]));
  wr16(o + kObjSpeedY, cs::U16(v[1]));
}
// Speeds := the entry of +68 in the object's table at +70.
void DirSpeeds(uint32_t o) {
  const uint32_t e = rd32(o + kDirSpeeds) + 4u * (rd8(o + kDirection) & 7);
  wr16(o + kObjSpeedX, rd16(e));
  wr16(o + kObjSpeedY, rd16(e + 2));
}

// A pool-B object at the firer's place moved by (dx, dy), set up as every
// one of these shots starts, its family counted; 0 with the pool empty
// (a1 kept).
uint32_t Take(uint32_t firer, uint8_t type, int16_t dx, int16_t dy) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = firer;
  cedar_obj_alloc_b();
  c.a1 = firer;
  if ((c.d0 & 0xffff) == 0) return 0;
  const uint32_t o = c.a0;
  cedar_enemy::CountUp(type);
  wr32(o + kObjX, rd32(firer + kObjX));
  wr32(o + kObjY, rd32(firer + kObjY));
  wr16(o + kObjX + 2, cs::U16(cs::X(firer) + dx));
  wr16(o + kObjY + 2, cs::U16(cs::Y(firer) + dy));
  wr16(o + kPlain, 0);
  wr16(o + kObjStep, 0);
  wr16(o + kObjStep + 2, 0);
  wr16(o + kObjAccelX, 0);
  wr16(o + kObjAccelY, 0);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, 100);
  wr8(o + kObjType, type);
  wr8(o + kObjHitBox, 27);
  wr8(o + kObjKind, 'A');
  return o;
}

void Routines(uint32_t o, CedarRoutine base, CedarRoutine once) {
  wr32(o + kObjRoutine, cedar_routine_addr(base));
  cedar_cpu.a1 = o;
  cedar_obj_set_routine(kObjRoutineOffset, base);
  cedar_obj_set_routine(kObjHitRoutine, once);
}

// The shot's own step each frame: called again next frame.
void Again(uint32_t o) {
  wr8(o + kObjCountdown, 0);
  SetBits(o + kObjControl, kCtlMain);
}

// The end of a stop: the next step, `frames` from now.
void Stopped(uint32_t o, uint8_t step, uint8_t frames) {
  wr8(o + kObjStep, step);
  wr8(o + kCount, frames);
}

bool CountedOut(uint32_t o) {
  wr8(o + kCount, rd8(o + kCount) - 1u);
  if (rd8(o + kCount) != 0) {
    cedar_cpu.resume = cedar_resume_script;
    return false;
  }
  return true;
}

void GoOn(uint32_t o, uint8_t direction) {
  wr8(o + kObjStep, kStepFly);
  wr8(o + kDirection, direction & 7);
  DirSpeeds(o);
  cedar_obj_script_to(cf::cedar_script_t49_go);
  cedar_cpu.resume = cedar_resume_script_continue;
}

// The volley's first shot while it still is one: a live type-49 shot of
// pool B with the first shot's index. Its record may have been shot,
// retired and taken again since the volley left.
bool LiveFirst(uint32_t first) {
  if (first < cedar_pool_object(kPoolB, 0) || first > cedar_pool_object(kPoolB, kCedarPools[kPoolB].count - 1))
    return false;
  if ((first - cedar_pool_object(kPoolB, 0)) % kCedarObjectBytes != 0) return false;
  const uint8_t run = rd8(first + kObjState);
  return rd8(first + kObjType) == cf::kVolleyType && rd8(first + kIndex) == kFirstIndex && (run & kObjActive) &&
         !(run & kObjRetiring);
}

}  // namespace

// ---- Spawners --------------------------------------------------------------------------------

void cedar_fire_t49() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t firer = c.a1;
  cedar_snd_req_95();
  const uint8_t aim = Dir8ToPlayer(firer);
  uint32_t first = 0;
  for (int i = kFirstIndex; i >= 0; --i) {
    const uint32_t o = Take(firer, cf::kVolleyType, 0, 9);
    if (o == 0) break;
    wr8(o + kObjControl, 9 | kCtlMain);
    wr8(o + kObjCollide, 6);
    wr32(o + kObjScript, Addr(cf::cedar_script_t49_fly));
    wr32(o + kObjFrames, Addr(cf::cedar_t49_gfx[Look()]));
    Routines(o, cedar_shot_t4849_step, cedar_t49_hit);
    wr8(o + kCount, 15);
    wr32(o + kDirSpeeds, Addr(cf::cedar_dir8_speeds));
    wr8(o + kIndex, uint8_t(i));
    wr8(firer + kObjCountdown, 0);
    if (i == kFirstIndex) {
      first = o;
    } else {
      wr32(o + kFirst, first);
    }
    wr8(o + kDirection, uint8_t(aim + cf::cedar_volley_spread[i]) & 7);
    SpeedsOf(o, cf::cedar_dir8_speeds[rd8(o + kDirection)]);
  }
  c.a1 = firer;
}

void cedar_fire_t48() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t firer = c.a1;
  cedar_snd_req_95();
  const uint8_t aim = Dir8ToPlayer(firer);
  const uint32_t o = Take(firer, cf::kStraightType, 0, 9);
  c.a1 = firer;
  if (o == 0) return;
  // The volley's state routine serves this shot too, but its countdown,
  // first shot and speed table are not this shot's: it starts in the
  // flight step and flies straight until it ends.
  wr8(o + kObjControl, 9 | kCtlMain);
  wr8(o + kObjStep, kStepFly);
  wr8(o + kObjCollide, 2);
  wr32(o + kObjScript, Addr(cf::cedar_script_t48));
  wr32(o + kObjFrames, Addr(cf::cedar_t48_gfx[Look()]));
  Routines(o, cedar_shot_t4849_step, cedar_shot_vanish);
  SpeedsOf(o, cf::cedar_dir8_speeds_t48[aim & 7]);
  c.a1 = firer;
}

void cedar_spawn_t47() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t thrower = c.a1;
  const uint32_t o = Take(thrower, cf::kLobType, -4, 4);
  c.a1 = thrower;
  if (o == 0) return;
  wr8(o + kObjCollide, 0x82);
  wr8(o + kObjControl, 8 | kCtlMain);
  wr8(o + kObjSize, 21);
  wr32(o + kObjScript, Addr(cf::cedar_script_t47));
  wr32(o + kObjFrames, Addr(cf::cedar_t47_gfx[Look()]));
  Routines(o, cedar_t47_step, cedar_shot_vanish);
  wr8(thrower + kObjCountdown, 0);
  c.a1 = thrower;
}

// ---- The shots' routines ---------------------------------------------------------------------

void cedar_shot_t4849_step() {
  const uint32_t o = cedar_cpu.a1;
  Again(o);
  switch (rd8(o + kObjStep) / 2) {
    case 0: cedar_t49_hold(); break;
    case 1: cedar_t49_aim(); break;
    case 2: cedar_t49_fly(); break;
    case 3: cedar_t49_follow(); break;
    default: break;
  }
  cedar_cpu.a1 = o;
  if (PastStageEnd()) {
    SetBits(o + kObjCollide, 0x10);
    cedar_t49_hit();
  }
}

void cedar_t49_hold() {
  const uint32_t o = cedar_cpu.a1;
  if (!CountedOut(o)) return;
  wr16(o + kObjSpeedX, 0);
  wr16(o + kObjSpeedY, 0);
  if (rd8(o + kIndex) == kFirstIndex) {
    Stopped(o, kStepAim, 24);
  } else {
    Stopped(o, kStepFollow, 25);
  }
  cedar_obj_script_to(cf::cedar_script_t49_hold);
  cedar_cpu.resume = cedar_resume_script_continue;
}

void cedar_t49_aim() {
  const uint32_t o = cedar_cpu.a1;
  if (!CountedOut(o)) return;
  GoOn(o, Dir8ToPlayer(o));
  cedar_cpu.a1 = o;
}

void cedar_t49_fly() { cedar_cpu.resume = cedar_resume_script; }

void cedar_t49_follow() {
  const uint32_t o = cedar_cpu.a1;
  if (!CountedOut(o)) return;
  const uint32_t first = rd32(o + kFirst);
  // A first shot gone (shot down, retired, its record reused) leaves this
  // one to aim for itself.
  const uint8_t course = LiveFirst(first) ? rd8(first + kDirection) : Dir8ToPlayer(o);
  GoOn(o, uint8_t(course + cf::cedar_volley_spread[rd8(o + kIndex) % 3]));
  cedar_cpu.a1 = o;
}

void cedar_t47_step() {
  const uint32_t o = cedar_cpu.a1;
  Again(o);
  if (rd8(o + kObjStep) == 0) {
    // The throw reaches a player 32 to 543 to the left; nearer or beyond
    // it takes the nearest of the speeds.
    int index = (cs::X(o) - (cs::PlayerCopyX() + 32)) >> 5;
    index = index < 0 ? 0 : (index >= cf::kLobSpeeds ? cf::kLobSpeeds - 1 : index);
    wr16(o + kObjSpeedX, cs::U16(cf::cedar_lob_speeds[index]));
    wr8(o + kObjStep, 2);
    wr16(o + kObjSpeedY, 768);
    wr16(o + kObjAccelY, cs::U16(-40));
  }
  cedar_cpu.resume = cedar_resume_script;
  if (PastStageEnd()) cedar_shot_vanish();
}

void cedar_t49_hit() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const uint8_t flags = rd8(o + kObjCollide);
  wr8(o + kObjCollide, flags & uint8_t(~0x30));
  if (!(flags & 0x10)) {
    c.resume = cedar_resume_script;
    return;
  }
  cedar_enemy::Stop(o);
  ClearBits(o + kObjControl, kCtlMain);
  SetBits(o + kObjControl, kCtlRetireAtEnd);
  wr8(o + kObjCollide, rd8(o + kObjCollide) & 0x78);
  cedar_obj_script_to(cf::cedar_script_t49_burst);
  c.resume = cedar_resume_script_continue;
}

void cedar_shot_vanish() {
  const uint32_t o = cedar_cpu.a1;
  ClearBits(o + kObjState, kObjActive);
  SetBits(o + kObjState, kObjRetiring);
  cedar_cpu.resume = cedar_resume_script;
}
