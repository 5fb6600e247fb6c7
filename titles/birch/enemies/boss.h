// What the round bosses of pool A share: the stage's boss counter and the
// boss-intro flag (plain module data, outside work RAM), the award of a
// boss's defeat, the victory messages of its landing, and small motion
// helpers over 16.16 values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/enemy_kit.h"

// The stage's boss counter: the route screen's count of bosses still
// ahead, loaded at the stage's set-up; the releases of the boss types
// count it down, a signed byte, so it may go below 0.
extern int8_t& birch_stage_boss_count;
// Set while a boss waits at its entry: small objects of the core hold
// their timers and spawns meanwhile (the core's effects hold).
extern uint8_t& birch_boss_intro;

namespace birch::en {

// The tables given as counts per code: a row holds its values in the order
// given, each repeated its count of columns.
template <size_t N>
constexpr std::array<uint8_t, N> Runs(std::initializer_list<std::pair<int, uint8_t>> runs) {
  std::array<uint8_t, N> a{};
  size_t i = 0;
  for (const auto& [count, value] : runs)
    for (int k = 0; k < count && i < N; ++k) a[i++] = value;
  return a;
}

void SetMotion(uint32_t o, int32_t vx, int32_t vy, int32_t gravity);
// The ends of the bosses' passes: the animation on, drawn, the background
// tested (BossTick); drawn and tested in the pass that loads a chain
// (BossDraw); a nonzero hold counter that only counts down and draws (true
// then).
void BossTick(uint32_t o);
void BossDraw(uint32_t o);
bool BossHeld(uint32_t o);
// X += X speed, then the fall: Y += Y speed; landed (false, Y := 0) when it
// falls through the ground, else the gravity with the fall held at -8.0
// (true: still in the air).
bool BossMoveAir(uint32_t o);

// The banner's redraw request (a5+21561): the banner shown again and the
// request cleared.
void BossBannerRequest(uint32_t o);
// The link at `field` into a table of thresholds: true when the vitality
// fell below the word it names (the link moves on, one word a hit); a link
// that names no word of the table is refused (false).
bool BossThresholdPassed(uint32_t o, uint32_t field, const uint16_t* table, size_t words);
// The defeat fall's start: the clock stopped, closed to hits, airborne,
// thrown up and away from the screen's centre; +3 := 2.
void BossDefeatFall(uint32_t o, uint8_t airborne);
// The defeat's start that every boss shares: its award, the defeat steps
// from their first (+2 := 4, +3 := 0), the sweep flag 2 and, when the last
// hitter is a player record, its mark as the boss's slayer. The hitter's
// record (0 for none or another object) is returned.
uint32_t BossDefeatBegin(uint32_t o, uint32_t first, uint32_t second);
// The round won: +3 := `next` (10 unless the boss waits first), a5+4296 :=
// 1 and message 75.
void BossRoundWon(uint32_t o, uint32_t next = 10);
// The defeat's wait for the players: once every player in play is ready
// the round ends, once, and the boss is counted down; then it rests. Each
// pass ends with `finish` (the animation on and the object drawn).
void BossRoundEndThen(uint32_t o, void (*finish)(uint32_t));
// The same, ending each pass with BossTick (the background tested too).
void BossRoundEnd(const EnemyType& t, uint32_t o);
// The release counts the boss down once more, as the round end did.
void BossRelease(const EnemyType& t, uint32_t o);
// The vitality band of the bosses' roll tables: 0 above 160, 1 81-160, 2 at
// 80 or less (and the 80/40 bands of type 8's).
uint32_t Band(uint32_t vitality, uint32_t high, uint32_t low);

// The award of a boss: three commands by the last hitter's player +28, the
// first with `first`, the others with `second`; twice under the bonus
// unlockable in a running game.
void BossAward(uint32_t o, uint32_t first, uint32_t second);
// The victory landing's texts: message 34, the stage number + 1 as a big
// digit at byte 4000 of the text layer's map, and, when the last hitter is
// a player record, its character's message and then `closing`.
void BossVictoryTexts(uint32_t o, uint32_t closing);
// Byte offset of the stage digit in the text layer's tile map.
inline constexpr uint32_t kStageDigitAt = 4000;

// A boss's description for the frame: its values and shared-table rows
// (no drops, sweeps or score tables: its own routines award it), and its
// routine tables.
struct BossValues {
  uint8_t type, variants;
  const uint16_t* vitality;
  const int16_t (*offsets_x)[16];
  const int16_t (*offsets_z)[16];
  const uint8_t (*hit_rows)[32];
  const uint8_t (*stun_rows)[32];
  const uint8_t (*limit_rows)[3];
  uint32_t step_speed;
};
struct BossRoutines {
  const EnemyStep* substates;
  uint8_t substate_count;
  const EnemyStep* reactions;
  uint8_t reaction_count;
  const EnemyStep* defeat;
  uint8_t defeat_count;
};
EnemyType BossDescription(const BossValues& v, const BossRoutines& r);
// The entry: the banner's tick (unless the enemy shows no banner), then
// the routine of +2 (initialise, main, defeat step, release) under the
// frame's check.
void BossEntry(const EnemyType& t, const EnemyStep (&routines)[4], bool banner = true);

// A target's guard: frame code 14 while facing away from the boss.
bool TargetGuardsAway(uint32_t o, uint32_t target);

// A boss's breakable props (pool C type 8): one of a variant at offsets
// from the boss, falling to the ground (its handle, 0 when pool C is
// empty); the prop a handle names while it is one (the props carry no
// link back); and the strike of the live ones for the boss's target.
uint32_t SpawnProp(uint32_t o, uint32_t variant, int32_t dx, int32_t dz);
uint32_t PropAt(uint32_t handle);
void StrikeProps(uint32_t o, const uint16_t* handles, size_t count);

}  // namespace birch::en

// Type 8's two escort props' handles (0: none).
extern uint16_t birch_enemy8_escorts[2];

// The entries of BirchObjTypeTable of the bosses built here.
void birch_enemy7_entry();
void birch_enemy8_entry();
