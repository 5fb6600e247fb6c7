// The weapon pods: each ship's pod circles it at the player's pod direction
// and fires by its kind (the player's weapon) and level: straight shots and
// a charge shot (kind 3), volleys and a drill (kind 7), a flame (kind 9).
// The steps all pods share live here too.
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

uint8_t alder_flame_hit_wait;

namespace {

// Pod fields.
constexpr uint32_t kTouchResult = 0x07, kChargeCountdown = 0x21, kLevel = 0x50, kLive = 0x51, kFireCountdown = 0x52;
constexpr uint32_t kSurfaceFlag = 0x5c;
// Kind 3.
constexpr uint32_t kRecoil3 = 0x54, kTouchWait3 = 0x55;
// Kind 7.
constexpr uint32_t kRecoil7 = 0x57, kTouchWait7 = 0x58;
// Kind 9.
constexpr uint32_t kFlameState = 0x54, kTouchWait9 = 0x56, kLastDirection = 0x57, kReach = 0x58, kLastFire = 0x59;
constexpr uint32_t kIgnition = 0x5a, kFlamePhase = 0x3b;

// Firing tables by level 0-5.
constexpr uint8_t kStraightMost[6] = {0, 10, 10, 11, 12, 12}, kStraightFrames[6] = {0, 6, 5, 5, 4, 4};
constexpr uint8_t kVolleyMost[6] = {0, 3, 6, 9, 12, 15}, kVolleyFrames[6] = {0, 20, 20, 20, 20, 20};
constexpr uint8_t kVolleyShots[6] = {0, 3, 5, 7, 8, 10};
constexpr int8_t kSpread[6][10] = {{},
                                   {8, 0, -8},
                                   {16, 8, 0, -8, -16},
                                   {24, 16, 8, 0, -8, -16, -24},
                                   {28, 20, 12, 4, -4, -12, -20, -28},
                                   {32, 24, 16, 8, 0, -8, -16, -24, -32, 0}};

uint32_t Level() {
  const uint32_t level = rd8(cpu.a6 + kLevel);
  return level < 6 ? level : 5;
}
// The pod's player record (a3 as the pod's routines keep it).
uint32_t Ship() { return cpu.a3 = alder_pod_record(); }
bool FireHeld() { return (rd8(Ship() + kPlHeld) & kFireBit) != 0; }
uint32_t PodDirection() { return rd8(Ship() + kPlPodDir); }
bool Firing() { return rd8(Ship() + kPlExitFlight) == 0 && rd8(Ship() + kPlStageDone) == 0; }

// Recoil frames take the narrower orbit.
void Position(uint32_t recoil_field) {
  uint32_t speed = 28;
  if (recoil_field != 0 && rd8(cpu.a6 + recoil_field) != 0) {
    wr8(cpu.a6 + recoil_field, rd8(cpu.a6 + recoil_field) - 1);
    speed = 26;
  }
  alder_pod_place(alder_step_table_256(speed), 256);
}

// The pod's picture by its direction: one pattern of 128.
void Picture(uint32_t base) { alder_show_pattern(base + ((PodDirection() / 2 + 96) & 127)); }

// 2a: straight shots while fire is held, at most the level's number alive.
void StraightShots() {
  if (!alder_pod_fire_due(kStraightMost, kStraightFrames) || !alder_pod_take_shot(13)) return;
  wr8(cpu.a6 + kRecoil3, 2);
  wr8(cpu.a6 + kLive, rd8(cpu.a6 + kLive) + 1);
  wr8(cpu.a4 + kObjDirection, PodDirection());
}

// 2b, 2c: the charge shot on the 31st frame of a hold, one per hold.
void ChargeShot(uint32_t kind) {
  if (!FireHeld()) {
    wr8(cpu.a6 + kChargeCountdown, 30);
    return;
  }
  const int32_t c = sx8(rd8(cpu.a6 + kChargeCountdown));
  if (c < 0) return;
  if (c == 0 && alder_pod_take_shot(kind) && kind == 12) wr8(cpu.a4 + kObjDirection, PodDirection() / 8);
  wr8(cpu.a6 + kChargeCountdown, uint32_t(c - 1));
}

// 2d: a volley of the level's shots, spread about the pod direction; the
// limit gates only its start.
void Volley() {
  if (!alder_pod_fire_due(kVolleyMost, kVolleyFrames)) return;
  const uint32_t level = Level();
  for (uint32_t i = 0; i < kVolleyShots[level]; ++i) {
    if (!alder_pod_take_shot(8)) return;
    wr8(cpu.a6 + kLive, rd8(cpu.a6 + kLive) + 1);
    wr8(cpu.a4 + kObjDirection, PodDirection() + uint32_t(int32_t(kSpread[level][i])));
  }
  const uint32_t pod = cpu.a6;
  alder_player_sound_panned(alder_player_code(0x28, 0xa3));
  cpu.a6 = pod;
  wr8(cpu.a6 + kRecoil7, 2);
}

// 2e: the flame burns from ignition on, whether fire is held or not; turning
// the pod lengthens it.
void Flame() {
  const uint32_t pod = cpu.a6;
  switch (rd8(cpu.a6 + kFlameState)) {
    case 0:
      wr8(cpu.a6 + kFlameState, 2);
      wr8(cpu.a6 + kIgnition, 8);
      alder_player_sound_panned(alder_player_code(0x29, 0xa6));
      cpu.a6 = pod;
      return;
    case 2:
      wr8(cpu.a6 + kIgnition, rd8(cpu.a6 + kIgnition) - 1);
      if (rd8(cpu.a6 + kIgnition) != 0) return;
      wr8(cpu.a6 + kFlameState, 4);
      alder_player_sound(alder_player_code(0x2b, 0x2e), 0);
      cpu.a6 = pod;
      return;
    default:
      break;
  }
  const uint32_t fire = rd8(Ship() + kPlHeld) & kFireBit;
  if (rd8(cpu.a6 + kLastFire) != 0 && fire == 0) {
    alder_player_sound(alder_player_code(0x2b, 0x2e), 0);
    cpu.a6 = pod;
  }
  wr8(cpu.a6 + kLastFire, fire);
  const uint32_t phase = rd8(cpu.a6 + kFlamePhase) + 4;
  wr8(cpu.a6 + kFlamePhase, phase > 8 ? 0 : phase);
  const uint32_t direction = PodDirection();
  if (!alder_pod_take_shot(14)) {
    wr8(cpu.a6 + kLastDirection, direction);
    return;
  }
  wr8(cpu.a4 + kObjDirection, direction);
  uint32_t reach = rd8(cpu.a6 + kReach);
  if (direction != rd8(cpu.a6 + kLastDirection)) {
    reach = reach + 1 > 12 ? 12 : reach + 1;
    wr16(cpu.a4 + kObjHitPoints, 20);
  } else {
    reach = reach <= 6 ? 6 : reach - 1;
    wr16(cpu.a4 + kObjHitPoints, 12);
  }
  wr8(cpu.a6 + kReach, reach);
  wr8(cpu.a4 + kChargeCountdown, reach);
  wr8(cpu.a6 + kLastDirection, direction);
}

// Start (state 0): what every pod kind sets, then the kind's own.
void Start() {
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kFireCountdown, 1);
  wr8(cpu.a6 + kObjPalette, rd8(cpu.a6 + kObjOwner) + 2);
  wr16(cpu.a6 + kObjHitPoints, 1);
  wr8(cpu.a6 + kObjState, 2);
  switch (rd8(cpu.a6 + kObjKind)) {
    case 3:
      wr8(cpu.a6 + kChargeCountdown, 30);
      wr8(cpu.a6 + kRecoil3, 0);
      wr8(cpu.a6 + kTouchWait3, 0);
      alder_show_pattern(0x19ca);
      break;
    case 7:
      wr8(cpu.a6 + kChargeCountdown, 30);
      wr8(cpu.a6 + kRecoil7, 0);
      cpu.a0 = alder_script_shot(ShotScript::kPodSpread);
      alder_anim_run_script();
      break;
    default:
      wr8(cpu.a6 + kFlameState, 0);
      wr8(cpu.a6 + kFlamePhase, 0);
      wr8(cpu.a6 + kReach, 5);
      wr8(cpu.a6 + kLastFire, 0);
      wr8(cpu.a6 + kIgnition, 0);
      alder_flame_hit_wait = 0;
      alder_show_pattern(0x2064);
      break;
  }
}

// State 0 starts, 2 runs (4 as 2), 6 does nothing.
bool Starting() {
  Ship();
  const uint32_t state = rd8(cpu.a6 + kObjState);
  if (state == 0) {
    Start();
    return true;
  }
  if (state == 4) wr8(cpu.a6 + kObjState, 2);
  return state != 2 && state != 4;
}

}  // namespace

void alder_pod_shot() {
  if (Starting()) return;
  const uint32_t pod = cpu.a6;
  Position(kRecoil3);
  alder_pod_surface_effect();
  if (Firing()) {
    StraightShots();
    ChargeShot(10);
  }
  Picture(0x196a);
  alder_pod_weapon_switch();
  alder_pod_touch_feedback(kTouchWait3, 0x2d, 0xa5);
  cpu.a6 = pod;
}

void alder_pod_spread() {
  if (Starting()) return;
  const uint32_t pod = cpu.a6;
  Position(kRecoil7);
  if (Firing()) {
    ChargeShot(12);
    Volley();
  }
  alder_pod_surface_effect();
  alder_pod_weapon_switch();
  alder_pod_touch_feedback(kTouchWait7, 0x2d, 0xa5);
  cpu.a6 = pod;
  alder_anim_tick();
}

void alder_pod_flame() {
  if (Starting()) return;
  const uint32_t pod = cpu.a6;
  Position(0);
  Picture(0x2064);
  if (Firing()) Flame();
  alder_pod_surface_effect();
  if (rd8(Ship() + kPlWeaponTaken) == 0) alder_flame_sound_stop();
  cpu.a6 = pod;
  alder_pod_weapon_switch();
  alder_pod_touch_feedback(kTouchWait9, 0x2d, 0xa5);
  cpu.a6 = pod;
  if (alder_flame_hit_wait != 0) --alder_flame_hit_wait;
}

void alder_flame_sound_stop() {
  const uint32_t pod = cpu.a6;
  alder_player_sound(alder_player_code(0xbff02, 0x9ff02), 0);
  cpu.a6 = pod;
}

// ---- Steps the pods share -------------------------------------------------------------------

void alder_pod_place(const StepEntry* table, uint32_t scale) {
  const uint32_t ship = alder_pod_record();
  const StepEntry& e = table[rd8(ship + kPlPodDir)];
  const int32_t dx = (int32_t(e.dx) * int32_t(scale)) >> 16, dy = (int32_t(e.dy) * int32_t(scale)) >> 16;
  const uint32_t tilt = rd8(ship + kPlTilt) >> 4;
  wr16(cpu.a6 + kObjXInt, rd16(ship + kObjXInt) + uint32_t(dx) + 2);
  wr16(cpu.a6 + kObjYInt, rd16(ship + kObjYInt) + uint32_t(dy) + 2 + uint32_t(kTiltOffsets[tilt < 9 ? tilt : 8]));
}

bool alder_pod_fire_due(const uint8_t* most, const uint8_t* frames) {
  if (!FireHeld()) {
    wr8(cpu.a6 + kFireCountdown, 1);
    return false;
  }
  const uint32_t level = Level();
  if (int32_t(most[level]) - int32_t(rd8(cpu.a6 + kLive)) <= 0) return false;
  const uint32_t c = (rd8(cpu.a6 + kFireCountdown) - 1) & 0xff;
  wr8(cpu.a6 + kFireCountdown, c);
  if (c != 0) return false;
  wr8(cpu.a6 + kFireCountdown, frames[level]);
  return true;
}

bool alder_pod_take_shot(uint32_t kind) {
  const uint32_t pod = cpu.a6;
  alder_obj_alloc_e();
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjActive, 2);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjSubKind, 0);
  wr32(cpu.a4 + kObjState, 0);
  wr8(cpu.a4 + kObjOwner, rd8(pod + kObjOwner));
  wr16(cpu.a4 + kObjLink, alder_short_address(pod - cpu.a5));
  wr16(cpu.a4 + kObjXInt, rd16(pod + kObjXInt));
  wr16(cpu.a4 + kObjYInt, rd16(pod + kObjYInt));
  return true;
}

// A new kind starts at its next run.
void alder_pod_weapon_switch() {
  const uint32_t ship = alder_pod_record();
  if (rd8(ship + kPlWeaponTaken) != 0) return;
  wr8(ship + kPlWeaponTaken, 1);
  const uint32_t weapon = rd8(ship + kPlWeapon);
  wr8(cpu.a6 + kObjKind, kPodKinds[weapon < 6 ? weapon : 5]);
  wr8(cpu.a6 + kObjState, 0);
}

void alder_pod_touch_feedback(uint32_t wait_field, uint32_t first_code, uint32_t second_code) {
  const uint32_t object = cpu.a6;
  if (rd8(object + wait_field) != 0) {
    wr8(object + wait_field, rd8(object + wait_field) - 1);
    return;
  }
  const uint32_t result = rd8(object + kTouchResult);
  if (result == 0) return;
  alder_player_sound_panned(alder_player_code(first_code, second_code));
  cpu.a6 = object;
  wr8(object + wait_field, 10);
  result == 1 ? alder_spawn_a78_front() : alder_spawn_a78_front_1();
  cpu.a6 = object;
  wr8(object + kTouchResult, 0);
}

// Once per entry into the band about stage 2's surface line; a full list A
// retries the next frame.
void alder_pod_surface_effect() {
  const int32_t line = sx16(rd16(cpu.a5 + kWaterLine)), y = sx16(rd16(cpu.a6 + kObjYInt));
  if (rd16(cpu.a5 + kScene) != 2 || y < line - 8 || y >= line + 8) {
    wr8(cpu.a6 + kSurfaceFlag, 0);
    return;
  }
  if (rd8(cpu.a6 + kSurfaceFlag) != 0) return;
  wr8(cpu.a6 + kSurfaceFlag, 1);
  if (!alder_place_a(51, rd16(cpu.a6 + kObjXInt), uint32_t(line))) {
    wr8(cpu.a6 + kSurfaceFlag, 0);
    return;
  }
  wr8(cpu.a4 + kObjSubKind, 1);
  wr16(cpu.a4 + kObjLink, alder_short_address(cpu.a6 - cpu.a5));
}
