// The small planes' and the big enemies' data: the spawn events' templates
// and position tables, each routine's scripts (by direction where the
// routine steers), the big enemies' arrival, path, hit and direction
// scripts, the turning enemy's step table, and the bonus scroll scripts'
// loops (placeholder data of ours: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

inline constexpr int32_t kSequoiaBigPath = 63, kSequoiaTurnSteps = 14, kSequoiaDivePatterns = 7;

struct SequoiaSmallPlaneData {
  // The spawn events' templates: the column plane, the placed border
  // turner, the trio member, the two loopers of event 122, the wing diver,
  // the chain member and the wave plane.
  const SequoiaTemplate *column, *placed, *trio, *pair[2], *wing, *chain, *wave;
  // The placed spawns' rows {work[3], x, y} and their four start scripts.
  uint8_t placed_rows[8][3];
  const uint8_t* placed_starts[4];
  // The trios' 15 pairs {x, timer}, three a trio; a member with the
  // pending drop starts the carrier script.
  uint8_t trio_pairs[15][2];
  const uint8_t* trio_carrier;
  // Event 125's pairs {x, work[1]}; the chains' pairs {timer, x} by side,
  // and side 0's start script.
  uint8_t wing_pairs[5][2];
  uint8_t chain_pairs[2][7][2];
  const uint8_t* chain_side0;

  // 256: the approach, the two tables by aim, the leave script.
  const uint8_t* approach;
  const uint8_t* diver[2][32];
  const uint8_t* leave;
  // 258 and 259's fixed scripts; 260's scripts by direction.
  const uint8_t* fixed[2];
  const uint8_t* border[32];
  // 261, 262, the side rule and 263, by set (0 plain, 1 the carrier's).
  const uint8_t *straight[2], *right[2], *left[2], *high[2], *dive[2], *turn_left[2], *turn_right[2];
  const uint8_t* diagonal[2][32];
  // 265-268: the loop and exit scripts of 266 (0) and 268 (1), by work[1]
  // zero or not and by drop zero or not.
  const uint8_t* loops[2][2][2];
  const uint8_t* loop_exits[2][2][2];
  // 269-275's patterns, 271's hold, 272's exits (0 right, 1 left).
  const uint8_t* patterns[kSequoiaDivePatterns];
  const uint8_t* hold;
  const uint8_t* exits[2];
  // 276 and 277's, 278's and 279's scripts by direction.
  const uint8_t* homing[2][32];
  const uint8_t* sweep[32];
  const uint8_t* chaser[32];

  // The big enemies: event 25's (also the timed spawner's fourth), the
  // turning enemy of events 337 and 338 (side 0 and 1), the rotator; the
  // four arrival scripts of 280-282 (the last the firing pattern's first),
  // 283's path, 284's hit and destroyed scripts and its explosion
  // fragment; the turning enemy's and the rotator's scripts by direction,
  // the side objects (the second marked with its own script).
  const SequoiaTemplate *big, *turning[2], *rotator;
  const uint8_t* arrival[4];
  const uint8_t* big_path[kSequoiaBigPath];
  const uint8_t *big_hit, *big_destroyed;
  const SequoiaTemplate* fragment;
  const uint8_t* turning_dirs[32];
  const uint8_t* rotator_dirs[32];
  const SequoiaTemplate* side_object;
  const uint8_t* side_marked;
  // 286's steps {turn mode, turn mode with drop, duration}.
  uint8_t turn_steps[kSequoiaTurnSteps][3];
  // The bonus scroll scripts' loops: 290's and 291's first and second.
  const uint8_t* scroll_loops[2][2];
};
extern const SequoiaSmallPlaneData sequoia_small_plane_data_of_program;
// The timed spawner's and the big-enemy events' four formations.
extern const SequoiaTemplate sequoia_big_formation_templates[4];
// The bonus target's scroll scripts of flags 1 and 2: a sway that 290 or
// 291 plays again until the climb.
extern const uint8_t sequoia_scroll_sway290[16];
extern const uint8_t sequoia_scroll_sway291[16];
// Every template and script, for the data check.
extern const SequoiaTemplate* const sequoia_small_plane_templates[];
extern const int32_t sequoia_small_plane_template_count;
extern const uint8_t* const* const sequoia_small_plane_scripts;
extern const int32_t sequoia_small_plane_script_count;
