// The frame every enemy type of pool A is built on: the entry over the
// routine byte, the initialise, the main routine's fixed order of checks,
// the reaction dispatcher, the screen-clear responses, the defeat start with
// its award and drop, the defeat sequence's model states and the release.
// A type describes itself once (`EnemyType`: its values, its drop, score and
// shared-table rows, and its routine tables); the frame's routines take
// that description, so each type's instance is the frame run over its own
// record. Every dispatch on a byte that stage data or a type sets is checked
// against its table: a value outside it is reported once and the enemy
// released.
#pragma once

#include <cstdint>

#include "titles/birch/birch.h"

namespace birch::en {

// ---- Fields of an enemy (BirchObject) beyond the library's names -------------------------

inline constexpr uint32_t kSub = 3, kStep4 = 4, kStep5 = 5;
inline constexpr uint32_t kAirborne = 97, kConnected = 98, kHitMark = 99, kSpriteState = 100, kChanged = 102;
inline constexpr uint32_t kStun = 109, kHitter = 110, kHitRow = 112, kStunRow = 116, kLimitRow = 120;
inline constexpr uint32_t kGrab = 124, kEffect = 125, kAttackKind = 126, kHold = 127;
inline constexpr uint32_t kLevel = 168, kLevelLimit = 169, kLevelPeriod = 170, kLevelCount = 172;
inline constexpr uint32_t kZOffset = 174;
inline constexpr uint32_t kW176 = 176, kW177 = 177, kW178 = 178, kW179 = 179, kW180 = 180;
// Player record fields the enemies read or write.
inline constexpr uint32_t kPlScoreRow = 223, kPlChain = 224, kPlDefeatCount = 235;
inline constexpr uint32_t kPlGrabbedState = 215, kPlGrabber = 216;

// Work RAM (a5 + N).
inline constexpr uint32_t kSweepFlag = 21476, kSweepFlag2 = 21477, kAggressionPeriod = 21580;
inline constexpr uint32_t kRunningGame = 4266, kPassCounter = 4113;

struct EnemyType;
// A routine of a type's table: the type and the current object (a0).
using EnemyStep = void (*)(const EnemyType& t, uint32_t o);

// The frame's defeat animations a type gives.
enum DefeatAnim : uint32_t { kAnimDefeatLaunch, kAnimDefeatLying, kAnimDefeatLast };

// The model of the defeat sequence's launch and fall, by type.
struct DefeatModel {
  int32_t vy, gravity, vx;  // 16.16; vx is the speed when facing right (negated to the left)
  uint8_t airborne;         // +97 while flying
  bool out_of_hits;         // status 3 at the launch
  bool dust;                // a dust puff on landing
  uint8_t after_fall;       // +3 after the landing
  DefeatAnim landing;       // the animation the landing starts
};

struct EnemyType {
  uint8_t type;
  uint8_t variants;
  const uint16_t* vitality;           // [variant]
  const int16_t (*offsets_x)[16];     // +162 [variant][column]
  const int16_t (*offsets_z)[16];     // +164
  const uint8_t (*hit_rows)[32];      // the type's rows of the shared tables [variant]
  const uint8_t (*stun_rows)[32];
  const uint8_t (*limit_rows)[3];
  uint8_t spark_variant, spark_dx, spark_dy, spark_sound;
  uint8_t defeat_sound;
  bool sound_after_award;   // the defeat sound follows the award
  bool award_counts;        // the award itself counts the defeat
  uint32_t step_speed;      // the step table at initialise, in 1/4 pixel; 0 none
  bool short_main;          // the short form of the main routine (see birch_enemy_main)
  // Drops: the action tables for a hitter below 20 and at 20 or more, the
  // drop words (type << 8 | variant) [variant][4], the sweeps' [variant].
  uint8_t drop_table_low, drop_table_high;
  const uint16_t (*drops_low)[4];
  const uint16_t (*drops_high)[4];
  const uint16_t* sweep_a;
  const uint16_t* sweep_b;
  // Score entries [row 0-3][variant], `variants` entries a row.
  const uint8_t* score_first;
  const uint8_t* score_second;
  // Routine tables.
  const EnemyStep* substates;
  uint8_t substate_count;
  const EnemyStep* reactions;
  uint8_t reaction_count;
  const EnemyStep* defeat;
  uint8_t defeat_count;
  DefeatModel model;
  uint32_t (*defeat_anim)(uint32_t which);  // frame records of DefeatAnim
  EnemyStep init_own;    // the type's own work bytes and presets (frame step 3-4)
  EnemyStep init_after;  // what the type's initialise does after the frame's steps
  // The short form's routine before the sub-state: true when it ended the
  // pass (it drew the enemy in a state of its own).
  bool (*per_pass)(const EnemyType& t, uint32_t o);
  // The full form's guard of a hit seen (before the turn to the hitter):
  // true when it took the hit over.
  bool (*guard)(const EnemyType& t, uint32_t o);
};

// ---- The frame's routines (a0 = o as well) ---------------------------------------------------

void birch_enemy_entry(const EnemyType& t, uint32_t o);
void birch_enemy_init(const EnemyType& t, uint32_t o);
void birch_enemy_main(const EnemyType& t, uint32_t o);
void birch_enemy_react(const EnemyType& t, uint32_t o);
void birch_enemy_sweep_a(const EnemyType& t, uint32_t o);
void birch_enemy_sweep_b(const EnemyType& t, uint32_t o);
void birch_enemy_defeat_start(const EnemyType& t, uint32_t o);
void birch_enemy_award(const EnemyType& t, uint32_t o);
void birch_enemy_defeat_step(const EnemyType& t, uint32_t o);
void birch_enemy_release(const EnemyType& t, uint32_t o);

// The model states of the defeat sequence (launch, fall, slide, vanish).
void birch_enemy_defeat_launch(const EnemyType& t, uint32_t o);
void birch_enemy_defeat_fall(const EnemyType& t, uint32_t o);
void birch_enemy_defeat_slide(const EnemyType& t, uint32_t o);
void birch_enemy_defeat_vanish(const EnemyType& t, uint32_t o);

// Runs entry byte/2 of a table when the byte is even and inside it; else
// reports the value once (what names the byte) and releases the enemy.
// True when an entry ran.
bool Dispatch(const EnemyType& t, uint32_t o, uint32_t byte, const EnemyStep* table, uint32_t count, const char* what);
// The table's entry for byte +13 (the entry modes) under the same check.
inline bool DispatchMode(const EnemyType& t, uint32_t o, const EnemyStep* table, uint32_t count) {
  return Dispatch(t, o, rd8(o + 13) * 2, table, count, "entry mode");
}

// The last hitter (+110) when it is a live record a hit can come from (a
// player record, or an object of the pools or the mounts' array, active);
// 0 otherwise.
uint32_t Hitter(uint32_t o);
// A partner at a handle, when it is non-zero, active, of the type expected
// and its link word `back` leads back to `o`; 0 otherwise.
uint32_t Partner(uint32_t o, uint32_t handle, uint32_t type, uint32_t back);

// Small helpers the types share.
uint32_t Rand();                    // birch_rand_byte's byte
void Sound(uint32_t code);
void Call(uint32_t o, void (*routine)());  // a0 := o, then the routine
void SetStepTable(uint32_t o, uint32_t quarters);
void Anim(uint32_t o, uint32_t record);   // start a frame record (restart)
// Starts a chain unless the object shows its first record already.
void AnimOnce(uint32_t o, uint32_t record);
// The library's steps on o: draw, background collision (true on contact),
// animation tick, a step along the direction, the cull far off the screen.
void Draw(uint32_t o);
bool Collide(uint32_t o);
void Tick(uint32_t o);
void StepDir(uint32_t o);
// Counts a byte down; true on the pass it reaches 0 (a 0 wraps to 255).
bool CountDown(uint32_t o, uint32_t field);
// The direction one step from `from` toward `to`, the shorter way round.
uint32_t TurnToward(uint32_t from, uint32_t to);
// The direction ((angle to the target's X and Z) + 4) / 8.
uint32_t DirectionTo(uint32_t o, uint32_t x, uint32_t z);
// Whether player record p is in play (bit 0 of its status).
inline bool InPlay(uint32_t p) { return (rd8(p) & 1) != 0; }
// The target at +160 into a6, and it (player 1's record while +160 names
// no player record).
uint32_t Target(uint32_t o);
// The nearest player in play becomes the target: a6, the handle +160 and
// the index +167.
void TargetNearest(uint32_t o);
// Whether +160 names a player record in play.
bool TargetInPlay(uint32_t o);
// Heavy band of the stun against the limits L0 > L1 > L2: at least L0, or
// L2..L1-1.
bool HeavyStun(uint32_t o);
// dx, dz: target minus own (integer parts), and the inclusive window test
// as the program makes it (unsigned 16-bit).
int32_t Dx(uint32_t o, uint32_t t);
int32_t Dz(uint32_t o, uint32_t t);
inline bool Within(int32_t v, int32_t lo, int32_t hi) { return uint16_t(v - lo) <= uint16_t(hi - lo); }
// The ends of a frame: bit 7 of +39 or of +38, on the pass whose duration is 1.
inline bool LastFrame39(uint32_t o) { return (rd8(o + 39) & 0x80) != 0; }
inline bool LastFrame38(uint32_t o) { return (rd8(o + 38) & 0x80) != 0; }
inline bool FrameEnds(uint32_t o) { return rd16(o + 56) == 1; }

}  // namespace birch::en

// The enemies' release: +0, the words +2 and +4, +96, +45 and +92 cleared,
// the record back to pool A (a0 = the record).
void birch_enemy_release();

// What the enemy frame counts outside work RAM: dispatches refused (a
// byte outside its table) and links not followed.
struct BirchEnemyDiagnostics {
  uint32_t bad_dispatch;
  uint32_t bad_links;
};
extern BirchEnemyDiagnostics birch_enemy_diag;

// The entries of BirchObjTypeTable of the built enemy types.
void birch_enemy0_entry();
void birch_enemy1_entry();
void birch_enemy2_entry();
