// Pool B's object types 0-21: thrown, spreading and homing shots, ground
// eruptions, falling strikes, the crate, the carrier with its loads, the
// drones and the stage weights. Every type is one entry routine (a0 the
// object) over the standard steps below; their tables are here so that the
// tests can read them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"

namespace birch::pool_b {

using namespace birch::obj;

// ---- Work-RAM places the types read -------------------------------------------------------

inline constexpr uint32_t kBoltsOff = 21613;  // set: the falling bolts leave the hit check
inline constexpr uint32_t kShakeFlag = 21593, kShakeSavedY = 21596;
inline constexpr uint32_t kStageFlowFlag = 4303;

// ---- The standard steps -----------------------------------------------------------------------

enum class Release { kA, kB, kC };

// A routine of a type's table, and the tables' run: entry +2 / 2 (or
// +3 / 2) of the table; past its end nothing runs.
using Step = void (*)(uint32_t o);
void Dispatch(uint32_t o, std::initializer_list<Step> table, uint32_t byte = kRoutine);
void Nothing(uint32_t o);
void ReleaseA(uint32_t o);
void ReleaseB(uint32_t o);
void ReleaseC(uint32_t o);
void PlayOutA(uint32_t o);
void PlayOutB(uint32_t o);
void PlayOutC(uint32_t o);
// The usual start of a set-up: routine 2, the status, shown, the reset,
// the extra-draw kind and the vitality.
void Begin(uint32_t o, uint32_t status, uint32_t extra_draw, uint32_t vitality);

void Reset(uint32_t o);
void Free(uint32_t o, Release form);
void Draw(uint32_t o);                   // hit list 1 and the draw list
void Tick(uint32_t o);                   // the animation's tick
void TickDraw(uint32_t o);
bool PlayOut(uint32_t o, Release form);  // true when released
void KnockAwaySpeeds(uint32_t o);        // sound 59, the speeds of a knock away
void KnockAway(uint32_t o);              // status 3 and the speeds
void Burst(uint32_t o);                  // sound 64 and the burst animation
bool OnScreen(uint32_t o, uint32_t margin, uint32_t width);
void Vitality(uint32_t o, uint32_t v);
void Sound(uint32_t code);
bool Fall(uint32_t o);                   // true while airborne
bool CountDown(uint32_t at);             // a byte: true on the call where it held 1
uint32_t A5();
// The record whose handle a word of the object holds.
uint32_t At(uint32_t o, uint32_t field);
uint32_t ScrollX();
uint32_t Player(uint32_t index);
bool InPlay(uint32_t player);
// The nearest player into a6, +28 and +167 (and +160 with `handle`).
void TargetNearest(uint32_t o, bool handle);
// The direction ((angle + 4) / 8) from the object to a point.
uint32_t DirectionTo(uint32_t o, uint32_t x, uint32_t z);
// A pool B record of `type` with its status, or 0 when the pool is empty.
uint32_t TakeB(uint32_t type, uint32_t status);
// A pool C record of `type` with status 3 at the object's place and
// facing, or 0 when the pool is empty.
uint32_t TakeC(uint32_t o, uint32_t type);
// A trail: pool C type 39 showing the object's frame for `time` frames.
void Trail(uint32_t o, uint32_t subvariant, uint32_t frame, uint32_t time);
// The object's own Y speed added to Y (no gravity).
void AddVy(uint32_t o);
void AddVx(uint32_t o);
void SetLong(uint32_t o, uint32_t field, int32_t v);  // 16.16
inline constexpr int32_t Fix(double v) { return int32_t(v * 65536.0); }

// ---- The animations (placeholder frame records of ours) ------------------------------------

enum Anim : uint32_t {
  kAnimBurst, kAnimPuff,
  kAnimLobFlight, kAnimLobBroken, kAnimLobLanding, kAnimRider, kAnimRiderBroken,
  kAnimArcA, kAnimArcB, kAnimArcBurstB,
  kAnimDagger, kAnimAxe, kAnimDaggerSpin, kAnimAxeSpin, kAnimFan,
  kAnimShell, kAnimShard, kAnimWave, kAnimHoming,
  kAnimFlame, kAnimGlow, kAnimEruptionA, kAnimEruptionB, kAnimPillar,
  kAnimVolley, kAnimMeteor, kAnimImpact,
  kAnimCrate, kAnimCrateOpen, kAnimCarrier, kAnimLoad, kAnimLoadBroken, kAnimDroneHover, kAnimDroneDive,
  kAnimWeightRest, kAnimWeightDrop, kAnimItem,
  kAnimCount
};
uint32_t AnimRecord(Anim a);  // the first frame record
// Selectable tables: the rider's 11 by the shot's frame event byte, the
// thrown weapons' 2 and their spins' 2.
uint32_t RiderTable();
uint32_t WeaponTable();
uint32_t SpinTable();
// Restarts an animation (a fresh attack) or selects entry d0 of a table.
void Start(uint32_t o, Anim a);
void Select(uint32_t o, uint32_t table, uint32_t entry);

// ---- The tables ---------------------------------------------------------------------------

// 16.16 speeds. The distance table's last two entries are the first two
// of the speed additions, which follow it: a distance of 384-511 reads
// them on purpose.
extern const std::array<int32_t, 8> PoolBFanSpeedByDistance;
extern const std::array<int32_t, 5> PoolBFanSpeedAdd;
extern const std::array<int32_t, 5> PoolBFanZSpeed;
extern const std::array<uint8_t, 5> PoolBFanDelayRight, PoolBFanDelayLeft;

struct ShardStart {
  uint8_t direction, facing, player;
};
extern const std::array<ShardStart, 12> PoolBShardStart;
struct WaveShot {
  int32_t vx;
  int16_t dx;
  uint8_t damage;
};
extern const std::array<WaveShot, 4> PoolBWaveShots;
extern const std::array<uint8_t, 24> PoolBHomingDirections;
extern const std::array<uint8_t, 32> PoolBHomingWallVanish;

extern const std::array<int16_t, 8> PoolBFlameRowOffsets;
extern const std::array<uint8_t, 16> PoolBBurstRingDelays;
struct Offset {
  int16_t x, z;
};
extern const std::array<Offset, 16> PoolBBurstRingOffsets;
struct RingEntry {
  int8_t x, z;
  uint8_t delay;
};
extern const std::array<RingEntry, 13> PoolBEruptionRing;
struct PillarStart {
  int8_t x;
  uint8_t z, delay, facing;
};
extern const std::array<PillarStart, 14> PoolBPillarStarts;
extern const std::array<Offset, 10> PoolBEruptionCircle;

extern const std::array<uint8_t, 32> PoolBVolleyDelays;
struct VolleyStart {
  int16_t x, z;
  int32_t vx, vy;
};
extern const std::array<VolleyStart, 32> PoolBVolleyStarts;
struct MeteorStart {
  uint8_t delay, direction;
  int16_t x, y, z;
};
extern const std::array<MeteorStart, 8> PoolBMeteorFan;

extern const std::array<uint8_t, 8> PoolBCarrierLoads;
struct FormationEntry {
  int16_t x, z;
  uint8_t direction, delay;
};
extern const std::array<std::array<FormationEntry, 10>, 2> PoolBCarrierFormations;
extern const std::array<int16_t, 8> PoolBDroneWobble;

// The step tables of the direction steps: speed 1, 8 and 16 across (half
// that in depth).
extern const std::array<StepEntry, 32> BirchStepTable1, BirchStepTable8, BirchStepTable16;

}  // namespace birch::pool_b

// The item codes the breakables and the crate leave (type << 8 | variant);
// the last is no item.
extern const std::array<uint16_t, 30> BirchItemDropTable;

// The entry routines of pool B's types 0-21 (`BirchObjTypeTable` 26-47).
extern const std::array<Routine, 22> BirchPoolBTypes;
void birch_pb_lobbed_shot();
void birch_pb_arc_shot();
void birch_pb_flame_row();
void birch_pb_thrown_weapon();
void birch_pb_crate();
void birch_pb_fan_shot();
void birch_pb_burst_ring();
void birch_pb_volley();
void birch_pb_cluster_shell();
void birch_pb_shard();
void birch_pb_wave_shot();
void birch_pb_eruption_ring();
void birch_pb_marching_pillar();
void birch_pb_carrier();
void birch_pb_homing_shot();
void birch_pb_drone();
void birch_pb_dropped_load();
void birch_pb_drop_weight();
void birch_pb_meteor();
void birch_pb_landing_item();
void birch_pb_falling_bolt();
void birch_pb_eruption_circle();
