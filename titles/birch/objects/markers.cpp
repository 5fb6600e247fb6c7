// Pool C's markers and images tied to another object (its handle in +58,
// the master): the enemy's marker and aura, the level-up caption, the
// entering player's marker, the marker over a free ride object and the
// after-images of an enemy, drawn where and as the enemy recorded itself.
#include <algorithm>

#include "titles/birch/objects/pool_c.h"

uint8_t BirchAfterimageSlots[42];

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pc;

constexpr uint32_t kMarkerCount = kW176;
constexpr uint32_t kSlotsEnd = 0, kSlotsShow = 9;

void Begin(uint32_t o, uint32_t word0) {
  wr8(o + kRoutine, 2);
  wr16(o + kStatus, word0);
  wr8(o + kExtraDraw, 0);
}

bool MasterMovedOn(uint32_t o) { return rd8(Master(o) + kSubroutine) != 0; }

void Push(uint32_t o) {
  cpu.a0 = o;
  birch_display3_push();
}

// ---- Type 12, the enemy's marker: 32 frames shown, 32 hidden ---------------------------------

void EnemyMarkerStart(uint32_t o) {
  Begin(o, 257);
  SelectChained(o, birch_pool_c_anims().enemy_marker, rd8(o + kVariant));
  Draw3(o);
}
void EnemyMarkerRun(uint32_t o) {
  if (MasterMovedOn(o)) return Free(o);
  if ((rd8(BirchA5() + kGameFrameCounter) & 0x20) == 0) return;
  TickChained(o);
  Draw3(o);
}

// ---- Type 16, the level-up caption ---------------------------------------------------------------

void Caption(uint32_t o) {
  if (rd8(o + kRoutine) == 0) {
    Begin(o, 259);
    wr8(o + kFacing, 0);
    wr8(o + kTimer, 100);
    wr16(o + kZi, rd16(o + kZi) - 1);
    // Above the rider's head when the player is mounted.
    wr16(o + kYi, rd8(o + kSubvariant) != 0 ? 105 : 81);
    StartChained(o, birch_pool_c_anims().caption);
    return Push(o);
  }
  if (CountDown8(o + kTimer)) return Free(o);
  TickChained(o);
  Push(o);
}

// ---- Type 17, the entering player's marker ---------------------------------------------------------

void PlayerMarkerRun(uint32_t o) {
  const uint32_t m = Master(o);
  if (rd8(m + kStatus) == 0 || CountDown16(o + kMarkerCount)) wr8(o + kRoutine, 4);
  wr16(o + kXi, rd16(m + kXi));
  wr16(o + kZi, rd16(m + kZi) - 1);
  wr16(o + kYi, rd16(m + kYi) + 74 + (rd8(m + kCarrier) != 0 ? 24 : 0));
  Draw3(o);
}
void PlayerMarkerStart(uint32_t o) {
  Begin(o, 259);
  wr16(o + kMarkerCount, 192);
  wr8(o + kFacing, 0);
  Select(o, birch_pool_c_anims().player_marker, rd8(Master(o) + kObjCharacter) % 3);
  PlayerMarkerRun(o);
}

// ---- Type 23, the marker over a free ride object -------------------------------------------------

void MountMarker(uint32_t o) {
  const uint32_t m = Master(o);
  if (rd8(m + kStatus) == 0 || rd8(m + kVariant) != 0) return Free(o);
  if (rd8(o + kRoutine) == 0) {
    Begin(o, 259);
    wr8(o + kFacing, 0);
    wr16(o + kXi, rd16(m + kXi) + (rd8(m + kFacing) != 0 ? -6 : 6));
    wr16(o + kZi, rd16(m + kZi) - 1);
    wr16(o + kYi, rd16(m + kYi) + 80);
    Restart(o, birch_pool_c_anims().mount_marker);
  }
  const uint32_t handle = BirchHandleOf(m);
  for (uint32_t p = 0; p < 3; ++p) {
    const uint32_t player = BirchA5() + kPlayers + p * kPlayerBytes;
    if ((rd8(player + kStatus) & 1) == 0 || rd8(player + kWork103) == 0 || rd16(player + kLink) != handle) continue;
    Tick(o);
    return Draw3(o);
  }
}

// ---- Type 26, an after-image -----------------------------------------------------------------------

void AfterimageStart(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  wr8(o + kExtraDraw, 0);
  StartChained(o, birch_pool_c_anims().afterimage_first);
  Draw3(o);
}
void AfterimageRun(uint32_t o) {
  const uint8_t* slots = BirchAfterimageSlots;
  if (slots[kSlotsEnd] != 0) return Free(o);
  wr8(o + kFacing, rd8(Master(o) + kFacing));
  const uint32_t k = std::min<uint32_t>(rd8(o + kVariant), 4);
  const uint8_t* slot = slots + 2 + 8 * k;
  wr16(o + kXi, uint32_t(slot[0] | slot[1] << 8));
  wr16(o + kYi, uint32_t(slot[2] | slot[3] << 8));
  wr16(o + kZi, uint32_t(slot[4] | slot[5] << 8));
  const uint32_t pose = slot[6];
  if (pose != rd8(o + kAttackId)) {
    SelectChained(o, birch_pool_c_anims().afterimage, pose & 7);
    return Draw3(o);
  }
  TickChained(o);
  if (slots[kSlotsShow] != 0 && !OddTick()) Draw3(o);
}

// ---- Type 29, the enemy's aura ---------------------------------------------------------------------

void AuraStart(uint32_t o) {
  Begin(o, 259);
  wr32(o + kY, 0);
  StartChained(o, birch_pool_c_anims().aura);
  Draw3(o);
}
void AuraRun(uint32_t o) {
  if (MasterMovedOn(o)) return Free(o);
  TickChained(o);
  Draw3(o);
}

}  // namespace

void birch_pc_enemy_marker() { Dispatch(EnemyMarkerStart, EnemyMarkerRun, Free, Free); }
void birch_pc_levelup_caption() { Caption(cpu.a0); }
void birch_pc_player_marker() { Dispatch(PlayerMarkerStart, PlayerMarkerRun, Free, Free); }
void birch_pc_mount_marker() { MountMarker(cpu.a0); }
void birch_pc_afterimage() { Dispatch(AfterimageStart, AfterimageRun, Free, Free); }
void birch_pc_enemy_aura() { Dispatch(AuraStart, AuraRun, Free, Free); }
