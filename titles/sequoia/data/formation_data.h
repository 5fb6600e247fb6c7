// The formation fliers' data: each formation event's template, the 32
// direction scripts of each curving routine, event 39's fixed entry path,
// routine 781's straight and slowing scripts, and the delta and path
// tables of the curves with a defined end (placeholder data of ours but
// the tables: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The direction-script sets: routines 780, 782, 783, 784, 785, 786, 787.
enum : int32_t { kCurve780, kCurve782, kCurve783, kCurve784, kCurve785, kCurve786, kCurve787, kCurveSets };
inline constexpr int32_t kSequoiaFormationEvents = 11;

struct SequoiaFormationData {
  // By the events' order: 39, 12, 334, 143, 145, 83, 170 (x 0 and x 240),
  // 171 (the same), 89, 13, 78.
  const SequoiaTemplate* templates[kSequoiaFormationEvents];
  const SequoiaTemplate* from_right[2];  // events 170 and 171 at x 240
  const uint8_t* directions[kCurveSets][32];
  const uint8_t* straight781;
  const uint8_t* slowing781;
};
extern const SequoiaFormationData sequoia_formation_data_of_program;
extern const SequoiaTemplate* const sequoia_formation_templates[kSequoiaFormationEvents + 2];
