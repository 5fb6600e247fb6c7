// The stage's placement step: a stage's (or a title scene's) placement
// list of groups of object entries, released group by group as the player
// passes the trigger positions of its trigger list, at most two objects a
// frame, each placed object pending its type routine from the type table
// in use. The record lives at work RAM +0xd0e4; the stage preparation
// clears it.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

inline constexpr uint32_t kWrPlace = 0xd0e4;
enum : uint32_t {
  kPlaceState = 0,       // 0 start, 2 waiting, 4 inside a group, 6 finished
  kPlaceLeft = 2,        // entries left in the interrupted group, minus one
  kPlaceRead = 4,        // 32-bit: the read position in the placement list
  kPlaceTypes = 8,       // 32-bit: the type table in use (a CedarPlaceTypeTable)
  kPlaceTrigger = 12,    // 32-bit: the next trigger not yet passed
  kPlacePassed = 16,     // triggers passed
  kPlaceGroups = 18,     // groups finished
  kPlaceChecksOff = 20,  // trigger checks off when non-zero
  kPlaceListIndex = 22,  // the list index x 4
};

// A type table: its routines (null: no entry) and their count.
struct CedarPlaceTypeTable {
  const CedarRoutine* entries;
  int count;
};

// The selection tables: the stage base by stage number (255: no list),
// the twelve placement and trigger lists by base + section (addresses of
// 16-bit word lists; each trigger list of ours ends with a negative kind
// word), the six type tables by base / 2, and the title scenes' thirteen
// lists and tables.
inline constexpr int kCedarPlaceStages = 11, kCedarPlaceLists = 12, kCedarPlaceTypeTables = 6;
inline constexpr int kCedarTitleScenes = 13;
extern const uint8_t cedar_place_stage_base[kCedarPlaceStages];
extern uint32_t cedar_place_lists[kCedarPlaceLists];
extern uint32_t cedar_place_trigger_lists[kCedarPlaceLists];
extern const CedarPlaceTypeTable* cedar_place_type_tables[kCedarPlaceTypeTables];
extern uint32_t cedar_title_place_lists[kCedarTitleScenes];
extern const CedarPlaceTypeTable* cedar_title_type_tables[kCedarTitleScenes];
// Stage 1's type table, the stage's set-up routines.
inline constexpr int kCedarSetupRoutines = 15;
extern const CedarRoutine cedar_setup_routines[kCedarSetupRoutines];

// Once a frame: by the record's state, selects the lists and starts the
// first group (0), checks the triggers on every 16th frame and starts a
// group while fewer have finished than the triggers passed + 2 (2), goes
// on in a group (4), or does nothing (6). A stage or scene without a list
// places nothing (state 6); a kind word outside 0-19 skips its entry; a
// type index past its table or naming no entry creates nothing; each said
// once.
void cedar_place_step();
