// The walk's placed objects, placeholder stage content of ours (the type
// routines at the type tables' entries no family of the program holds,
// neighbours.h's cedar_walk_*), and the step stretch's small pool-F
// objects of ours beside the step stage's machinery. The walk
// (data/walk_data.h): the hero walks to the stage-end item past slimes
// (pool A, through the object step and their scripts), birds (pool B,
// from the trigger list), beetles (pool C, from the spot spawner), gems
// (items, pool E) with the lantern (pool F) the first gem lights, stones
// and signs, and the fan thrower; the small pool-F objects go along the
// step stretch for the carriers to stop, board, carry and release.

#include "titles/cedar/cedar.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/items.h"
#include "titles/cedar/objects/draw.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/standins/shared.h"

namespace w = cedar_walk;

namespace {

CedarCpuState& C() { return cedar_cpu; }

// ---- The walk's objects --------------------------------------------------------------

// The walk's types (the signs count with the stones: type 15 is the fan
// projectiles'), and the fan thrower's.
constexpr int16_t kPebbleSpeed = 96;
constexpr uint8_t kTypeSlime = 10, kTypeBird = 11, kTypeBeetle = 12, kTypeStone = 14, kTypeSign = 14,
                  kTypeThrower = 25;
constexpr uint8_t kLeftBits = 0x40, kRightBits = 0x80;
// Per-type fields of the walk's own: a direct object's tile code and its
// one-tile frame table in the record.
constexpr uint32_t kCode = 96, kOwnFrames = 100;

void Count(uint8_t type) {
  if (type < kCedarTypeCountBytes) wr8(cedar_type_count(type), rd8(cedar_type_count(type)) + 1u);
}

int32_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
int32_t HeroX() { return int16_t(rd16(cedar_wram(kWrPlayerX))); }

// A family's object becomes live: run flags, type, kind, frames, family.
void Live(uint32_t o, uint8_t type, const uint8_t* frames, CedarRoutine base) {
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, type);
  Count(type);
  wr8(o + kObjKind, 'A');
  wr32(o + kObjFrames, Addr(frames));
  wr32(o + kObjRoutine, cedar_routine_addr(base));
  wr16(o + kObjRoutineOffset, 0);
}

// Its script from the first entry on, at once.
void StartScript(uint32_t o, uint32_t script) {
  wr32(o + kObjScript, Addr(cedar_script_jump_table[script]));
  wr8(o + kObjTimer, 0);
  C().resume = cedar_resume_script;
}

// A one-tile frame table of the object's own (patterns placed at run time).
void OwnFrame(uint32_t o, int8_t dx, int8_t dy, uint16_t code, uint16_t attr) {
  const uint32_t t = o + kOwnFrames;
  wr16(t, 2);
  wr8(t + 2, 1);
  wr8(t + 3, 0);
  wr8(t + 4, uint8_t(dx));
  wr8(t + 5, uint8_t(dy));
  wr16(t + 6, code);
  wr16(t + 8, attr);
  wr32(o + kObjFrames, t);
  wr8(o + kObjFrame, 0);
}

void Face(uint32_t o, bool left) {
  wr8(o + kObjFlags, (rd8(o + kObjFlags) & ~uint32_t(kLeftBits | kRightBits)) | (left ? kLeftBits : kRightBits));
}

// A creature touched: stomped from above it puffs away (the script's end
// retires it) for 500 points; touched otherwise it strikes the hero.
void CreatureHit() {
  const uint32_t o = C().a1;
  const uint8_t collide = rd8(o + kObjCollide);
  wr8(o + kObjCollide, collide & ~0x30u);
  if (collide & 0x10) {
    wr8(o + kObjCollide, 0);
    wr8(o + kObjControl, kCtlScript | kCtlRetireAtEnd);
    wr16(o + kObjSpeedX, 0);
    wr16(o + kObjSpeedY, 0);
    wr8(cedar_wram(w::kWrStomps), rd8(cedar_wram(w::kWrStomps)) + 1u);
    set_w(C().d0, kScoreStomp);
    cedar_score_add();
    cedar_snd_req_50();
    StartScript(o, kScriptPuff);
    return;
  }
  cedar_standin::StrikeHero();
  C().resume = cedar_resume_timers;
}

// The slime: sits, and every 60 frames turns to the hero and hops.
void SlimeHop() {
  const uint32_t o = C().a1;
  Face(o, HeroX() < X(o));
  if (rd8(o + kObjVisible) != 0) cedar_snd_req_53();
  wr8(o + kObjControl, rd8(o + kObjControl) | kCtlMain);
  wr8(o + kObjCountdown, 60);
  C().a0 = Addr(cedar_script_jump_table[kScriptSlimeHop]);
  C().resume = cedar_resume_script_continue;
}
const CedarRoutine kSlimeRoutines[] = {SlimeHop, CreatureHit};
CEDAR_FAMILY(kSlimeRoutines);

// A creature of the walk goes live: tested against the hero, struck by the
// hit routine (id 1), facing left at `speed`, its timed routines armed by
// `control` with `delay` and its script started.
void Creature(uint8_t type, const uint8_t* frames, CedarRoutine base, uint8_t control, uint8_t delay, int16_t speed,
              uint32_t script) {
  const uint32_t o = C().a1;
  Live(o, type, frames, base);
  wr16(o + kObjHitRoutine, 1);
  wr8(o + kObjCollide, 2);
  wr8(o + kObjControl, control);
  wr8(o + kObjCountdown, delay);
  wr8(o + kObjDelay2, delay);
  wr8(o + kObjFlags, 0x20 | kLeftBits);
  wr16(o + kObjSpeedX, uint32_t(speed));
  StartScript(o, script);
}

void SlimeSetup() {
  Creature(kTypeSlime, cedar_frames_slime, SlimeHop, kCtlScript | kCtlMain | kCtlRetireParked,
           uint8_t(20 + 10 * (rd8(C().a1 + kObjVariant) & 3)), 0, kScriptSlimeSit);
}

// The bird flies left and chirps now and then; off the view it retires.
void BirdChirp() {
  const uint32_t o = C().a1;
  if (rd8(o + kObjVisible) != 0) cedar_snd_req_54();
  wr8(o + kObjControl, rd8(o + kObjControl) | kCtlMain);
  wr8(o + kObjCountdown, 150);
  C().resume = cedar_resume_script;
}
const CedarRoutine kBirdRoutines[] = {BirdChirp, CreatureHit};
CEDAR_FAMILY(kBirdRoutines);

void BirdSetup() {
  Creature(kTypeBird, cedar_frames_bird, BirdChirp, kCtlScript | kCtlMain | kCtlRetireParked, 150, -256, kScriptBird);
}

// The beetle crawls and turns every 120 frames; passed, it parks.
void BeetleTurn() {
  const uint32_t o = C().a1;
  const int32_t speed = -int16_t(rd16(o + kObjSpeedX));
  wr16(o + kObjSpeedX, uint32_t(speed));
  Face(o, speed < 0);
  wr8(o + kObjControl, rd8(o + kObjControl) | kCtlSecond);
  wr8(o + kObjDelay2, 120);
  C().resume = cedar_resume_script;
}
const CedarRoutine kBeetleRoutines[] = {BeetleTurn, CreatureHit};
CEDAR_FAMILY(kBeetleRoutines);

void BeetleSetup() { Creature(kTypeBeetle, cedar_frames_beetle, BeetleTurn, kCtlScript | kCtlSecond, 120, -128, kScriptBeetle); }

// Stones (direct): a rock, or milestone k, which shows once bank B0 holds
// its set. B0 is the program's bank slot 2, which the mode actions and
// mode 6 take (mode 6 only while the slot is free), so a milestone asks
// for it only while it is in view, the slot free and the hero not in
// mode 6, and puts it back as the actions do (set 6 in mode 6) once out
// of view or once he is in mode 6.
constexpr uint32_t kStoneHolds = kObjStep;
constexpr uint8_t kModeSix = 6;
void StoneMain() {
  const uint32_t o = C().a1;
  const uint8_t k = rd8(o + kObjVariant);
  const bool six = rd8(cedar_player() + cedar_players::kPlrMode) == kModeSix;
  cedar_obj_on_screen();
  const bool seen = rd8(o + kObjVisible) != 0;
  if (k != 0 && seen && !six && cedar_banks.b_request[0] == 0) {
    cedar_banks.b_request[0] = k;
    wr8(o + kStoneHolds, 1);
  } else if (rd8(o + kStoneHolds) != 0 && (!seen || six)) {
    if (cedar_banks.b_request[0] == k) cedar_players::BankRestore();
    wr8(o + kStoneHolds, 0);
  }
  wr8(o + kObjFrame, k == 0 ? 2 : cedar_banks.b_loaded[0] == k ? 1 : 0);
  cedar_obj_draw();
}

void StoneSetup() {
  const uint32_t o = C().a1;
  Live(o, kTypeStone, cedar_frames_stone, StoneMain);
  wr8(o + kStoneHolds, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjKind, 'C');
}

// The half-way sign and the goal's arch (direct), wide patterns placed
// when they come into view.
void SignMain() { cedar_obj_draw(); }

void SignSetup() {
  const uint32_t o = C().a1;
  Live(o, kTypeSign, cedar_frames_stone, SignMain);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjKind, 'C');
  cedar_dyn_gfx_place(rd8(o + kObjVariant) != 0 ? w::kPatternArch : w::kPatternSign, o + kCode);
  OwnFrame(o, -24, -48, uint16_t(rd16(o + kCode)), uint16_t(0x2200 | w::kPalSign));
}

// The lantern, a pool-F object of type 3 standing beside the first gems,
// lights when the first gem is taken. Its +81 matches no step's index, so
// no carrier takes it.
constexpr uint32_t kLit = 73;
void LanternMain() {
  const uint32_t o = C().a1;
  if (rd8(cedar_wram(w::kWrGemsTaken)) != 0 && rd8(o + kLit) == 0) {
    wr8(o + kLit, 1);
    cedar_snd_req_55();
  }
  wr8(o + kObjFrame, rd8(o + kLit));
  cedar_obj_draw_f();
}

void PlaceLantern() {
  cedar_obj_alloc_f();
  if ((C().d0 & 0xffff) == 0) return;
  const uint32_t f = C().a0;
  wr8(f + kObjState, kObjActive);
  wr8(f + kObjType, 3);
  wr8(f + kObjVariant, 1);
  wr8(f + kObjLink, 0xff);
  wr8(f + kObjKind, 'A');
  wr16(f + kObjX + 2, 760);
  wr16(f + kObjY + 2, uint32_t(int16_t(rd16(cedar_wram(kWrCameraY + 2))) + w::kGroundWorldY));
  wr32(f + kObjFrames, Addr(cedar_frames_lantern));
  wr32(f + kObjRoutine, cedar_routine_addr(LanternMain));
  wr8(f + kObjOwnRoutine, 1);
}

// The fan thrower (direct, pool A): it faces the hero and, while it is in
// view, throws its three fans (narrow, or wide for variant 1) every 150
// frames, the first 60 frames after it came; three hits of the hero's
// shots end it in a puff.
constexpr uint32_t kThrowerWide = 96, kThrowerTimer = 15, kThrowerPose = 16;
constexpr uint8_t kThrowerFirst = 60, kThrowerEvery = 150, kThrowerPoseFrames = 20, kThrowerPuffFrames = 8;
constexpr uint16_t kScoreThrower = 12;

void ThrowerFree(uint32_t o) {
  wr8(cedar_type_count(kTypeThrower), rd8(cedar_type_count(kTypeThrower)) - 1u);
  C().a1 = o;
  cedar_obj_free_a();
}

void ThrowerMain() {
  CedarCpuState& c = C();
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep)) {
    case 0:
      wr8(o + kObjStep, 2);
      wr8(o + kThrowerTimer, kThrowerFirst);
      break;
    case 2: {
      cedar_obj_face_player();
      const uint8_t pose = rd8(o + kThrowerPose);
      if (pose != 0) wr8(o + kThrowerPose, pose - 1u);
      wr8(o + kObjFrame, pose != 0 ? 1 : 0);
      c.a1 = o;
      cedar_obj_draw();
      if (rd8(o + kObjVisible) == 0) {
        cedar_obj_near_view();
        if (rd8(o + kObjStep) == 6) ThrowerFree(o);
        return;
      }
      const uint8_t timer = rd8(o + kThrowerTimer) - 1u;
      wr8(o + kThrowerTimer, timer);
      if (timer == 0) {
        wr8(o + kThrowerTimer, kThrowerEvery);
        wr8(o + kThrowerPose, kThrowerPoseFrames);
        cedar_pod_launch_fire();
        c.a1 = o;
      }
      cedar_obj_damage_by_shots();
      c.a1 = o;
      if ((c.d0 & 0xffff) != 0) {
        cedar_obj_touch_player();
        c.a1 = o;
      } else if (rd8(o + kObjHits) != 0) {
        cedar_snd_req_103();
      } else {
        wr8(o + kObjStep, 4);
        wr8(o + kThrowerTimer, 3 * kThrowerPuffFrames);
        set_w(c.d0, kScoreThrower);
        cedar_score_add();
        cedar_snd_req_106();
      }
      c.a1 = o;
      break;
    }
    case 4: {
      const uint8_t t = rd8(o + kThrowerTimer) - 1u;
      wr8(o + kThrowerTimer, t);
      wr8(o + kObjFrame, uint8_t(2 + (3 * kThrowerPuffFrames - 1 - t) / kThrowerPuffFrames));
      if (t == 0) {
        ThrowerFree(o);
        return;
      }
      cedar_obj_draw();
      break;
    }
    default:
      ThrowerFree(o);
      break;
  }
}

void ThrowerSetup() {
  const uint32_t o = C().a1;
  Live(o, kTypeThrower, cedar_frames_thrower, ThrowerMain);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjStep, 0);
  wr8(o + kObjHits, 3);
  wr8(o + kObjHitBox, 5);
  wr8(o + kObjCollide, 6);
  wr8(o + kThrowerWide, rd8(o + kObjVariant) & 1);
  wr8(o + kThrowerPose, 0);
}
}  // namespace

void cedar_walk::BirdSetup() { ::BirdSetup(); }
void cedar_walk::BeetleSetup() { ::BeetleSetup(); }

// ---- The walk's placed objects -------------------------------------------------------------

void cedar_walk_slime_setup() { SlimeSetup(); }
void cedar_walk_stone_setup() { StoneSetup(); }
void cedar_walk_sign_setup() { SignSetup(); }
void cedar_walk_thrower_setup() { ThrowerSetup(); }
void cedar_walk_lantern_setup() {
  const uint32_t o = C().a1;
  PlaceLantern();
  C().a1 = o;
  wr8(o + kObjState, kObjRetiring);
  cedar_obj_free_e();
}

namespace {

// Small pool-F objects of type 3 (ours) for the carriers to stop, board,
// carry and release: they walk left on the ground, a stopped one stands,
// a boarded one (kind 'B') rides, a released one (+72 = 6) falls back to
// the ground and walks on.
void PebbleMove() {
  const uint32_t o = C().a1;
  const int32_t ground = int16_t(rd16(cedar_wram(kWrCameraY + 2))) + w::kGroundWorldY;
  if (rd8(o + kObjKind) == 'B' && rd8(o + kObjMotion) != 6) return;
  if (rd8(o + kObjMotion) == 6) {
    wr8(o + kObjKind, 'A');
    wr32(o + kObjY, rd32(o + kObjY) - (2u << 16));
    if (int16_t(rd16(o + kObjY + 2)) > ground) return;
    wr16(o + kObjY + 2, uint32_t(ground));
    wr8(o + kObjMotion, 1);
    wr8(o + 80, 0);
    wr8(o + 81, 0xff);
    wr16(o + kObjSpeedX, uint32_t(-kPebbleSpeed));
  }
  wr32(o + kObjX, rd32(o + kObjX) + uint32_t(int32_t(int16_t(rd16(o + kObjSpeedX))) * 256));
}

// Plain pool-F objects draw themselves.
void Pebble() {
  PebbleMove();
  cedar_obj_draw_f();
}

// The spawn record's x: seven of them, sub-kinds 0-6 (the second of
// sub-kind 1 with +72 = 0, never boarded), 24 pixels apart.
void PebblesSetup() {
  CedarCpuState& c = C();
  const uint32_t spawner = c.a1;
  const int16_t x = int16_t(rd16(spawner + kObjX + 2)), y = int16_t(rd16(spawner + kObjY + 2));
  for (int k = 0; k < 8; ++k) {
    cedar_obj_alloc_f();
    if ((c.d0 & 0xffff) == 0) break;
    const uint32_t f = c.a0;
    wr8(f + kObjState, kObjActive);
    wr8(f + kObjType, 3);
    wr8(f + kObjVariant, uint8_t(k < 7 ? k : 1));
    wr16(f + kObjMotion, k == 7 ? 0 : 1);
    wr8(f + 81, 0xff);
    wr8(f + kObjKind, 'A');
    wr8(f + kObjFrame, 4);
    wr32(f + kObjFrames, Addr(cedar_stage::cedar_bridge43_frames));
    wr32(f + kObjRoutine, cedar_routine_addr(Pebble));
    wr8(f + kObjOwnRoutine, 1);
    wr16(f + kObjRoutineOffset, 0);
    wr16(f + kObjX + 2, uint32_t(x + 24 * k));
    wr16(f + kObjY + 2, uint32_t(y));
    wr16(f + kObjSpeedX, uint32_t(-kPebbleSpeed));
  }
  c.a1 = spawner;
  wr8(spawner + kObjState, kObjRetiring);
  cedar_obj_free_e();
}

}  // namespace

void cedar_step_ours_setup() {
  if (rd8(C().a1 + kObjVariant) == 0) PebblesSetup();
  else cedar_rider2_make();
}
