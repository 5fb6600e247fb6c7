// The section records and wave timers, the spawner of single enemies,
// formations and the bonus carrier, the formation members' paths and the
// orbiters around the boss.
#include <initializer_list>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kCarrierKind = 15, kOrbiterKind = 10;
constexpr uint8_t kCarrierCode = 0xC4, kHiddenCode = 0xFF;
constexpr uint8_t kOrbitFrames = 180;
constexpr uint8_t kFormationStartsBelow = 5;

void EnemySlot(int k) {
  z80.ix = uint16_t(kEnemies + kObjectBytes * k);
  z80.iy = uint16_t(kEnemySprites + 4 * k);
}

// IX, IY at the first free enemy slot; false when all nine are taken.
bool FreeEnemySlot() {
  // On success the slot is not yet taken: the caller must write a state other than free, or the
  // next search finds the same slot. IX and IY stay on the slot found.
  for (int k = 0; k < 9; ++k) {
    EnemySlot(k);
    if (Ix(0) == kEnemyFree) return true;
  }
  return false;
}

void SetSprite(uint8_t p, uint8_t q, uint8_t code, uint8_t attribute) {
  SetIy(0, code);
  SetIy(1, attribute);
  SetIy(2, p);
  SetIy(3, q);
}

void DownToZero(uint16_t at) {
  if (Rd(at) != 0) Wr(at, uint8_t(Rd(at) - 1));
}

// The large enemy of slot 0 is active and the boss (kind 3 or 4).
bool BossActive() { return Rd(kLargeEnemies) == 0xFF && Rd(kLargeEnemies + 5) >= 3; }

void SpawnCarrier() {
  // Expects IX and IY from FreeEnemySlot, as do the other spawn routines. The pending mark is
  // cleared at the end so that one request gives one carrier.
  SetIx(0, kEnemyActive);
  SetIx(5, kCarrierKind);
  SetSprite(0x10, 0xE0, kCarrierCode, 0);
  SetIx(1, 0xE0);
  SetIx(10, 2);
  juniper_store_velocity();
  Wr(kCarrierPending, 0);
}

void SpawnOrbiter() {
  // Returning here leaves the slot free, but juniper_spawner still counts the spawn against its
  // group.
  if (!BossActive()) return;
  SetIx(0, kEnemyActive);
  SetIx(5, kOrbiterKind);
  // 1 marks an orbiter still circling (0 once it has left the circle).
  SetIx(14, 1);
  SetIx(13, 0x28);
  SetIx(10, 0);
  // The start angle mixes the slot's address and the frame, so neighbouring slots start 32 of 256
  // apart on the circle. IX ending in 0x20 at frame 10 gives 64 + 20 = 84.
  SetIx(1, uint8_t(2 * (z80.ix & 0x70) + 2 * (Rd(kFrameCounter) & 0x7F)));
  SetSprite(Rd(kOrbitCentreP), Rd(kOrbitCentreQ), kHiddenCode, Iy(1));
  // One timer serves all orbiters, so a new one also lengthens the circling of those still on the
  // circle.
  Wr(kOrbitTimer, kOrbitFrames);
  juniper_store_velocity();
}

// A single spawn: its place and heading from one of the 32 spawn places,
// appearing, then its kind's start values.
void SpawnSingle() {
  juniper_random();
  const uint16_t place = uint16_t(jrom::kSpawnPositions + 3 * (z80.a & 31));
  const uint8_t direction = Rd(uint16_t(place + 2));
  SetSprite(Rd(place), Rd(uint16_t(place + 1)), kHiddenCode, 0);
  SetIx(1, direction);
  SetIx(2, direction);
  const uint8_t kind = Rd(kSingleKind);
  if (kind < jrom::kKindStartCount) {
    const uint16_t start = uint16_t(jrom::kKindStarts + jrom::kKindStartBytes * kind);
    SetIx(6, Rd(start));
    SetIx(8, Rd(uint16_t(start + 1)));
    SetIx(10, Rd(uint16_t(start + 2)));
    SetIx(14, Rd(uint16_t(start + 3)));
  } else if (kind <= 7) {
    // Kinds 5-7 start as the group's movers 0-2 do: their place and
    // velocity, which kind 5's behaviour keeps.
    z80.a = uint8_t(kind - 5);
    juniper_group_start_routine();
    // Hides the object again whatever code the group's start routine gave it, since it is still
    // appearing.
    SetIy(0, kHiddenCode);
  }
  SetIx(5, kind);
  SetIx(0, kEnemyAppearing);
  const uint8_t frame = Rd(kFrameCounter);
  // Frame bit 0 becomes bit 2, bit 7 bit 1 and bit 6 bit 0, a number from 0 to 7: frame 0x81 gives
  // 4 + 2 + 0 = 6.
  SetIx(11, uint8_t((frame & 1) << 2 | (frame >> 7) << 1 | ((frame >> 6) & 1)));
  SetIx(12, 0);
  SetIx(13, 0);
  SetIx(15, 0);
}

// The ends of a path, by bits 4-5 of +5.
void PathEnd() {
  switch ((Ix(5) >> 4) & 3) {
    case 0:
      SetIx(10, 8);
      juniper_store_velocity();
      break;
    case 1: juniper_enemy_aim_now(); break;
    case 2: juniper_enemy_speed_fast(); break;
    default: juniper_enemy_speed_turn(); break;
  }
}

}  // namespace

// Copies the record of the current stage and section into the working bytes. Values that are
// counted down are written twice, as the reload and as the running count. Writing the bullet and
// enemy limits also takes back what missed items added.
void juniper_stage_setup() {
  const uint8_t stage = Rd(kStage);
  const uint16_t records = z80mem.rd16(uint16_t(jrom::kStageTable + 2 * stage));
  const uint16_t r = uint16_t(records + jrom::kSectionBytes * Rd(kSection));
  auto b = [r](int i) { return Rd(uint16_t(r + i)); };
  Wr(kBulletLimit, b(0));
  Wr(kFireWindow, b(1));
  Wr(kFireCooldown, b(2));
  Wr(kFireCountdown, b(2));
  Wr(kBulletSpeed, b(3));
  Wr(kEnemyLimit, b(4));
  Wr(kSingleKind, b(5));
  Wr(kGroupPause, b(6));
  Wr(kGroupPauseCountdown, 16);
  Wr(kSpawnInterval, b(7));
  Wr(kSpawnCountdown, b(7));
  Wr(kGroupSize, b(8));
  Wr(kGroupLeft, b(8));
  Wr(kFormationNumber, b(9));
  Wr(kFormationCountdown, b(10));
  // One byte holds both: 0x23 means two large enemies of kind 3.
  Wr(kLargeKind, b(11) & 15);
  Wr(kLargeToCome, b(11) >> 4);
  Wr(kLargePath, b(12));
  Wr(kLargePause, b(13));
  Wr(kLargePauseCountdown, b(13));
  Wr(kGroupSelector, b(14));
  Wr(kGroupStart, uint8_t(b(14) - 1));
  Wr(kKindBase, b(15));
  // The kind base doubles as the first formation state. 0 means the section has no formation, 1
  // waits for few live enemies, and a higher base loads the formation at once.
  Wr(kFormationWait, b(15));
  Wr(kSingleSpawns, 1);
  Wr(kLargeBullets, Rd(uint16_t(jrom::kStageBullets + stage)));
}

void juniper_wave_reset() {
  Wr(kFormationWait, 1);
  Wr(kSingleSpawns, 1);
  Wr(kLiveEnemies, 0);
  // The clock is decremented before it is tested, so 0 stands for 256 ticks. At one tick every
  // second frame the first section lasts 512 frames.
  Wr(kSectionClock, 0);
  Wr(kWaveByte, 0);
  Wr(uint16_t(kItemObject + 9), 0);
  // The item list starts over, and its first item waits 255 frames.
  Wr(uint16_t(kItemObject + 8), 0xFF);
}

void juniper_wave_timers() {
  DownToZero(kFireCountdown);
  DownToZero(kOrbitTimer);
  DownToZero(kSpawnCountdown);
  if (Rd(kGroupPauseCountdown) != 0) {
    Wr(kGroupPauseCountdown, uint8_t(Rd(kGroupPauseCountdown) - 1));
    // The next group of single enemies gets its full size at the moment the pause ends.
    if (Rd(kGroupPauseCountdown) == 0) Wr(kGroupLeft, Rd(kGroupSize));
  }
  // Everything below runs on even frames, so those counts are in units of two frames.
  if (Rd(kFrameCounter) & 1) return;
  DownToZero(kLargePauseCountdown);
  if (Rd(kFormationCountdown) != 0) {
    Wr(kFormationCountdown, uint8_t(Rd(kFormationCountdown) - 1));
    // Once run down, the countdown stays at 0 until the next section is set up, so the switch to a
    // formation comes once a section. A record with 0 here never switches.
    if (Rd(kFormationCountdown) == 0) Wr(kSingleSpawns, 0);
  }
  Wr(kSectionClock, uint8_t(Rd(kSectionClock) - 1));
  if (Rd(kSectionClock) != 0) return;
  Wr(kSection, uint8_t(Rd(kSection) + 1));
  juniper_stage_setup();
}

void juniper_spawner() {
  // While the formation has its turn no single enemy comes, and the group counts stand still.
  if (Rd(kSingleSpawns) == 0) {
    juniper_formation_spawn();
    return;
  }
  if (Rd(kGroupPauseCountdown) != 0 || Rd(kSpawnCountdown) != 0) return;
  if (Rd(kLiveEnemies) >= Rd(kEnemyLimit)) return;
  // The count of 0xE0AB is the last frame's, so the slots may all be
  // taken: then nothing comes and nothing is counted.
  if (!FreeEnemySlot()) return;
  // FreeEnemySlot must have succeeded just before, because the spawn routines write to the slot in
  // IX and IY.
  juniper_spawn_one();
  Wr(kGroupLeft, uint8_t(Rd(kGroupLeft) - 1));
  if (Rd(kGroupLeft) != 0) {
    Wr(kSpawnCountdown, Rd(kSpawnInterval));
  } else {
    Wr(kGroupPauseCountdown, Rd(kGroupPause));
  }
}

void juniper_spawn_one() {
  if (Rd(kCarrierPending) != 0) {
    SpawnCarrier();
  } else if (Rd(kSingleKind) == kOrbiterKind) {
    SpawnOrbiter();
  } else {
    SpawnSingle();
  }
}

void juniper_formation_spawn() {
  if (Rd(kKindBase) == 0) {
    Wr(kFormationWait, 1);
    Wr(kSingleSpawns, 1);
    return;
  }
  // The frame that finds fewer than five live enemies only changes the state; the members are
  // loaded on the next call.
  if (Rd(kFormationWait) == 1) {
    if (Rd(kLiveEnemies) < kFormationStartsBelow) Wr(kFormationWait, 0);
    return;
  }
  z80.hl = z80mem.rd16(uint16_t(jrom::kFormations + 2 * (Rd(kFormationNumber) & 15)));
  const uint8_t members = Rd(z80.hl);
  z80.hl = uint16_t(z80.hl + 1);
  Wr(kObjectListCount, 0);
  // HL walks the member records from call to call. When the slots run out, the remaining members
  // are dropped, not kept for later.
  for (int loaded = 0; loaded < members && FreeEnemySlot(); ++loaded) juniper_load_member();
  Wr(kFormationWait, 1);
  Wr(kSingleSpawns, 1);
}

void juniper_load_member() {
  const uint16_t m = z80.hl;
  SetIx(11, Rd(m));
  // The record holds an offset to the section's kind base, so one formation can be flown by
  // different kinds.
  SetIx(5, uint8_t(Rd(kKindBase) + Rd(uint16_t(m + 1))));
  SetIx(13, Rd(uint16_t(m + 2)));
  SetSprite(Rd(uint16_t(m + 3)), Rd(uint16_t(m + 4)), kHiddenCode, 0);
  SetIx(0, kEnemyAppearing);
  for (int d : {12, 2, 3, 4}) SetIx(d, 0);
  SetIx(15, 8);
  SetIx(10, 5);
  Wr(kObjectListCount, uint8_t(Rd(kObjectListCount) + 1));
  z80.hl = uint16_t(m + jrom::kMemberBytes);
}

void juniper_path_step() {
  z80.hl = jrom::kPaths;
  juniper_path_pair();
  const uint8_t direction = z80.d(), frames = z80.e();
  if (direction == 0xFF && frames == 0xFF) {
    // Bit 7 goes when the path ends, and bits 4-5 choose what follows: 0x95 becomes 0x15, whose
    // bits give 1, so the enemy is aimed. Z set tells the caller that the path is over, Z clear
    // that a step was loaded.
    SetIx(5, Ix(5) & 0x7F);
    PathEnd();
    ReportZero(0);
    return;
  }
  SetIx(13, frames);
  if (direction == 0xFF) {
    juniper_stop_velocity();
  } else {
    SetIx(1, direction);
    juniper_store_velocity();
  }
  ReportZero(1);
}

void juniper_orbit_place() {
  auto place = [](int velocity_high, int velocity_low, uint16_t centre) {
    // The place is the centre plus 32 times the velocity, so the heading in +1 is the angle and
    // the speed in +10 the radius. A velocity of 0x0080 gives 16 above the centre; 0xFF80 wraps to
    // 240, which is 16 below.
    return uint8_t(uint16_t(uint16_t(Ix(velocity_high) << 8 | Ix(velocity_low)) * 32 + (Rd(centre) << 8)) >> 8);
  };
  SetIy(2, place(6, 7, kOrbitCentreP));
  SetIy(3, place(8, 9, kOrbitCentreQ));
}

void juniper_orbiter_step() {
  // A large enemy that is hit, exploding or gone has another state than 0xFF, and that releases
  // the orbiters as the timer does.
  if (Rd(kLargeEnemies) == 0xFF && Ix(14) != 0 && Rd(kOrbitTimer) != 0) {
    // Two units a frame bring the byte round in 128 frames. The speed changes every 16 frames
    // through eight values, so the radius swells and shrinks over the same 128 frames.
    SetIx(1, uint8_t(Ix(1) + 2));
    SetIx(10, Rd(uint16_t(jrom::kOrbitSpeeds + ((Rd(kFrameCounter) >> 4) & 7))));
    juniper_store_velocity();
    juniper_orbit_place();
  } else {
    // Once out of the circle it stays out: a later orbiter's timer does not
    // pull it back.
    SetIx(14, 0);
    juniper_enemy_script_step();
    juniper_reaim_periodic();
    juniper_enemy_turn();
    juniper_move_by_direction();
  }
  juniper_enemy_animate();
}
