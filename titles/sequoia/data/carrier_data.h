// The carriers' and launched craft's data: the carrier's template and its
// seven hatch scripts, each craft type's launch template and emerging
// script, the deck rows' and top fliers' templates, and the scripts the
// craft routines play (placeholder data of ours: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

inline constexpr int32_t kCarrierSteps = 7;
inline constexpr int32_t kCraftTypes = 4;
inline constexpr int32_t kCraftPhases = 4;
inline constexpr int32_t kCraftPaths = 4;

// One entry of a walk: its step count and the script it plays.
struct SequoiaCraftWalk {
  uint8_t steps;
  const uint8_t* script;
};

struct SequoiaCarrierData {
  const SequoiaTemplate* carrier;
  const uint8_t* carrier_steps[kCarrierSteps];  // by cycle step; 6 the rest
  // Each launch type's template (its start script the emerging one).
  const SequoiaTemplate* launch[kCraftTypes];
  const SequoiaTemplate* deck;       // the deck rows' (routine 566 first)
  const SequoiaTemplate* top_flier;  // the flier events' (type 3 flying)

  // Type 0: the climb's phases (routine 558 between them), the hover over
  // the top (then 559), the dive (560) and the 32 direction scripts (561).
  SequoiaCraftWalk climb[kCraftPhases];
  const uint8_t* hover;
  const uint8_t* dive;
  const uint8_t* dirs0[32];
  // Where a type 0 craft comes back over the top: {x, count} by entry.
  uint8_t returns0[16][2];

  // Type 1 (a 2 x 2 group): its entry (589 a step), its path records, the
  // return over the top, the attack (591), the pass-by by half (593 in
  // them) and the 32 direction scripts (592).
  const uint8_t* entry1;
  SequoiaCraftWalk path1[kCraftPaths];
  const uint8_t* return1;
  const uint8_t* attack1;
  const uint8_t* pass_by1[2];
  const uint8_t* dirs1[32];
  uint8_t returns1_x[16];

  // Type 2 and the deck rows: the waits (567), the take-off (568), the
  // level flight (569, 570), the loops by half (571, 572), the hold (572),
  // the exit (573, 574) and the 32 direction scripts (574).
  const uint8_t* wait_first;
  const uint8_t* wait;
  const uint8_t* takeoff2;
  const uint8_t* level2;
  const uint8_t* loop2[2];
  const uint8_t* hold2;
  const uint8_t* exit2;
  const uint8_t* dirs2[32];

  // Type 3 and the top fliers: the 32 direction scripts (576 each tick).
  const uint8_t* dirs3[32];
};
extern const SequoiaCarrierData sequoia_carrier_data_of_program;
// Every template and script of theirs, for the data check.
extern const SequoiaTemplate* const sequoia_carrier_templates[7];
extern const uint8_t* const* const sequoia_carrier_scripts;
extern const int32_t sequoia_carrier_script_count;
