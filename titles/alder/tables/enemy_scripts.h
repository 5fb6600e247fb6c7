// The animation scripts of the small enemies (list C) and the enemy shots
// (list D): native data of the program (placeholders of our own in the
// program's script form). A kind's scripts are told apart by a variant
// number (the kinds name theirs: flight, facing, pose, wreck, parts...);
// each shows one sprite pattern of the kind.
#pragma once

#include <cstdint>

#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/object_library.h"

// The placeholder sprites' pattern numbers (tools/alder_data makes them).
using alder::kPatternDirection;
using alder::kPatternShot;
using alder::kPatternSmallEnemy;
using alder::kShotKinds;
using alder::kSmallEnemyKinds;
inline constexpr uint32_t kScriptVariants = 8;

// A list-C kind's script of a variant (0-7).
uint32_t alder_kind_script(uint32_t kind, uint32_t variant);
// The script that shows a direction (0-31).
uint32_t alder_direction_script(uint32_t direction);
// A list-D kind's script of a variant (0-7).
uint32_t alder_shot_script(uint32_t kind, uint32_t variant);
// An explosion that holds its last frame, and a shot's short burst.
uint32_t alder_explosion_script();
uint32_t alder_burst_script();
// The path gunner's (list C kind 26) walk facing left (0) or right (1): its
// standing frame (the kind's pattern of that facing), then its stride.
uint32_t alder_gunner_walk_script(uint32_t facing);

// The script table (registered with the program's script tables).
extern const uint32_t* const alder_enemy_scripts;
extern const uint32_t alder_enemy_script_entries;
