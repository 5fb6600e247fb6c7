// ILEX's missiles: the walk over the six records, the step of each by
// state (the set-up by missile kind, the flight, the release), and the
// tests of the missiles against the player's shots and against the player.
#include "titles/ilex/objects/missiles.h"

#include <initializer_list>

#include "shell/menus/play_stats.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexmissile;
using namespace ilexobj;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

uint16_t X(uint32_t handle) { return ilex_rd16(R(handle) + kX); }
uint16_t Y(uint32_t handle) { return ilex_rd16(R(handle) + kY); }
uint16_t Magnitude(uint16_t v) { return (v & 0x8000) != 0 ? uint16_t(-v) : v; }
constexpr auto Live = ilex_live;
// Collisions off (`active` doubled), into `state` at `step`.
void Struck(uint32_t handle, uint8_t state, uint8_t step) {
  Set(handle, kActive, Get(handle, kActive) * 2u);
  ilex_enter_state(handle, state);
  Set(handle, kStep, step);
}

// The object a carrier holds turns to the player, hidden, until its
// carrier lets it go (`state` 1): along the longer of dx and dy.
void FacePlayer(uint32_t handle) {
  Set(handle, kVisible, 0);
  const uint16_t dy = uint16_t(Y(handle) - ilex_rd16(ilexmap::kPlayerY));
  const uint16_t dx = uint16_t(X(handle) - ilex_rd16(ilexmap::kPlayerX));
  if (Magnitude(dx) < Magnitude(dy)) {
    Set(handle, kKind, 1);
    Set(handle, kFacing, (dy & 0x8000) != 0 ? 3 : 1);
  } else {
    Set(handle, kKind, 2);
    Set(handle, kFacing, (dx & 0x8000) != 0 ? 0 : 2);
  }
  ilex_anim_start_facing(handle, MissileTables(handle));
}

void SetUp(uint32_t handle) {
  switch (Get(handle, kType)) {
    case 0:
      Set(handle, kKind, 3);
      MissileSetScript(handle);
      break;
    case 1:
    case 2:
    case 3:
    case 5:
    case 9: MissileStartScript(handle); break;
    case 4: FacePlayer(handle); break;
    case 6:
      Set(handle, kFacing, ilex_aim_at_player(handle));
      MissileStartScript(handle);
      break;
    case 7:
      Set(handle, kFacing, ilex_aim_at_player(handle));
      Set(handle, kKind, 0);
      MissileSetScript(handle);
      break;
    case 8:
    case 10: {
      // The kind's table names a velocity table a speed row.
      Set(handle, kKind, 0);
      ilex_anim_start_facing(handle, MissileTables(handle));
      const uint32_t rows = ilex_rd16(R(handle) + kVelocities);
      ilex_wr16(R(handle) + kVelocities, ilex_rd16(rows + 2u * Get(handle, kSpeedRow)));
      Set(handle, kState, Get(handle, kState) + 1u);
      break;
    }
    case 11:
      Set(handle, kKind, 0);
      MissileSetScript(handle);
      break;
    default: break;
  }
}

}  // namespace

void MissilePoolFrame() {
  for (uint32_t n = kMissiles; n >= 1; --n) {
    const uint32_t h = Handle(kMissiles - n);
    if (Get(h, kActive) == 0) continue;
    ilex_wr8(ilexmap::kLoopSlot, n);
    if (((ilex_rd8(ilexmap::kFrameCount + 1) + n) & 3) == 0) ilex_obj_test_visible(h);
    ilex_missile_step(h);
  }
}

void ilex_missile_step(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0: SetUp(handle); break;
    case 1: MissileFly(handle); break;
    case 2: Set(handle, kState, 3); break;
    case 3:
      for (uint32_t field : {kActive, kVisible, kState, kStep, kSub, kX}) Set(handle, field, 0);
      ilex_pool_push_missile(handle);
      break;
    default: break;
  }
}

uint32_t MissileTables(uint32_t handle) {
  const uint8_t kind = Get(handle, kType);
  ilex_wr16(R(handle) + kVelocities, ilex_rd16(ilexrom::kMissileVelocities + 2u * kind));
  return ilex_rd16(ilexrom::kMissileScripts + 2u * kind);
}

void MissileStartScript(uint32_t handle) {
  Set(handle, kKind, 0);
  ilex_anim_start_facing(handle, MissileTables(handle));
  Set(handle, kState, Get(handle, kState) + 1u);
}

void MissileSetScript(uint32_t handle) {
  ilex_anim_set(MissileTables(handle), handle);
  Set(handle, kState, Get(handle, kState) + 1u);
}

void MissileFly(uint32_t handle) {
  const uint8_t kind = Get(handle, kType);
  if (kind >= kKinds) return;
  ilex_obj_test_visible(handle);
  ilex_obj_move_by_own_table(handle);
  if (kind != 4 && kind != 10) {
    ilex_anim_step(handle);
    ilex_obj_remove_far(handle);
    return;
  }
  // The falling kinds end on the ground.
  ilex_obj_remove_far(handle);
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return;
  ilex_wr16(R(handle) + kY, Y(handle) + uint32_t(depth));
  ilex_enter_state(handle, 3);
}

// A missile's shot count by weapon counts within the frame: with 1 it
// stops the weapon's shots and stays, with 2 the first shot to touch it
// destroys it and the next only stops.
void ilex_missile_shot_test() {
  const uint8_t weapon = ilex_rd8(ilexmap::kWeaponNow);
  const uint32_t boxes = ilex_rd16(ilexrom::kMissileShotBoxes + 2u * weapon);
  const uint32_t counts = ilexrom::kMissileShotCounts + 12u * weapon;
  for (uint32_t k = 0; k < kMissiles; ++k) {
    const uint32_t m = Handle(k);
    if (!Live(m)) continue;
    const uint8_t kind = Get(m, kType);
    uint8_t n = ilex_rd8(counts + kind);
    if (n == 0) continue;
    const uint32_t box = boxes + 8u * kind;
    for (uint32_t i = 0; i < ilexplayer::kShots; ++i) {
      const uint32_t s = ilexplayer::ShotHandle(i);
      if (!Live(s) || !ilex_box_axis(box, X(m), X(s)) || !ilex_box_axis(box + 4, Y(m), Y(s))) continue;
      n = uint8_t(n - 1u);
      if (n != 0) Struck(m, 2, 0);
      Struck(s, 2, 1);
    }
  }
}

// At most one missile a frame hits the player; a kind-0 missile changes
// his form and counts no damage.
void ilex_missile_contact_test() {
  namespace pl = ilexplayer;
  if (ilex_rd8(pl::kBlinkTimer) != 0 || (ilex_rd8(pl::kRecord + pl::kActive) & 1) == 0) return;
  const uint32_t boxes = ilex_rd8(pl::kRecord + pl::kCrouching) != 0 ? ilexrom::kMissileCrouchBoxes
                                                                       : ilexrom::kMissileStandBoxes;
  const uint16_t px = ilex_rd16(pl::kRecord + pl::kX), py = ilex_rd16(pl::kRecord + pl::kY);
  for (uint32_t k = 0; k < kMissiles; ++k) {
    const uint32_t m = Handle(k);
    if (!Live(m)) continue;
    const uint32_t box = boxes + 8u * Get(m, kType);
    if (!ilex_box_axis(box + 4, Y(m), py) || !ilex_box_axis(box, X(m), px)) continue;
    ilex_wr16(pl::kHitOffset, uint32_t(X(m) - px));
    if (Get(m, kType) == 0) {
      ilex_enter_state(pl::kHandle, 4);
    } else {
      CountPlayerDamage();
      Struck(pl::kHandle, 3, 0);
    }
    Struck(m, 2, 0);
    return;
  }
}
