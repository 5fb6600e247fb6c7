// The swooping fliers' data: the single fliers' and the 2 x 2 planes'
// templates, each routine's 32 direction scripts, and the fixed, dive,
// pull-out and climb scripts of the kinds that have them (placeholder
// data of ours: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The direction-script sets, one a routine that steers by them.
enum : int32_t { kFlier562, kFlier563, kFlier564, kFlier776, kFlier779, kFlier788, kFlierSets };

struct SequoiaFlierData {
  const SequoiaTemplate* single;
  const SequoiaTemplate* plane;  // the 2 x 2 group's
  const uint8_t* directions[kFlierSets][32];
  // Routines 777-779: the entry script (777, then 778), and 778's two
  // follow-ons by the side the flier came in from (0 the right, 1 the left).
  const uint8_t* entry;
  const uint8_t* follow[2];
  // Routines 789 and 790, by side (0 from the left, 1 from the right).
  const uint8_t* dive[2];
  const uint8_t* pull_out[2];
  const uint8_t* climb[2];
};
extern const SequoiaFlierData sequoia_flier_data_of_program;
// Every flier script and template, for the data check.
extern const uint8_t* const* const sequoia_flier_scripts;
extern const int32_t sequoia_flier_script_count;
extern const SequoiaTemplate sequoia_flier_single, sequoia_flier_plane;
