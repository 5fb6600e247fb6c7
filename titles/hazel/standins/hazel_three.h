// Stand-ins that HAZEL III replaces, each keeping its contract: the stage
// flow's entry (the player-loss tasks in slots 3 and 4, the stage's task in
// slot 1, the background scrolled, a demo ended by its wait or a START
// press), the players' and shots' steps (the ships moved by their
// controls, a ship's explosion, the re-entry countdown), the object walk
// (nothing moves), the spawners (nothing placed: each call is logged and
// counted as a spawn of its kind), the ranking task (a game ends to the
// title task, the demo to the front end) and the awards (added to the
// player's digits), and the rows of the routine table the play code gives.
#pragma once

#include <cstdint>

// Slot 0 after the stage start.
void hazel_stage_flow_task();
// After a game or the demo (slot 0).
void hazel_ranking_task();
// The award whose last digit HL names added to player 1's (2's) score,
// drawn again.
void hazel_add_score_p1();
void hazel_add_score_p2();
// The ship of `player` is hit: it explodes and is gone after its explosion.
void hazel_ship_explode(int32_t player);

// The spawners' calls the play tasks make.
enum class HazelSpawn : uint8_t {
  kFormation,    // the eight-object formation
  kWaveKind1,    // a wave's enemy of kind 1, 2 or 3
  kWaveKind2,
  kWaveKind3,
  kOpeningGroup,  // an opening group
  kStageSpawn,    // the stage's spawn routine
  kTimedGroup,    // a timed group release
  kRelease,       // the stage's release routine
  kScenery,       // the next scenery object
  kScrollStep,    // the stage's scroll step
};
void hazel_spawn(HazelSpawn what);
void hazel_spawn_formation();
// The calls so far, oldest first (the last 256), and their count.
struct HazelSpawnLog {
  HazelSpawn calls[256];
  uint32_t count;
};
extern HazelSpawnLog hazel_spawn_log;

// The rows of the routine table whose routines HAZEL III gives.
void hazel_row_standin_three();
