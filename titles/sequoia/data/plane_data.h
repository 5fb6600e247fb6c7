// The large planes', the heavy bomber's and the drifting scenery's data:
// their templates, the altitude plane's step scripts, the rocking and
// weaving planes' pose scripts, the low plane's four flights, the diving
// trio's and the bomber's direction scripts, the bomber's entry, recovery
// and final scripts, and the scenery's looping drifts (placeholder data of
// ours: data/README.md).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

inline constexpr int32_t kSequoiaAltitudeSteps = 12, kSequoiaSceneryCodes = 8;
// The scenery's looping drifts take script ids from 1024 on, one a code.
inline constexpr uint16_t kScriptSceneryDrift = 1024;

struct SequoiaPlaneData {
  const SequoiaTemplate* altitude;
  const SequoiaTemplate* rocking;
  const SequoiaTemplate* weaving;
  const SequoiaTemplate* low;
  const SequoiaTemplate* trio;
  const SequoiaTemplate* bomber;
  const SequoiaTemplate* blast;  // the bomber's explosion pieces
  // By code: 0x90, 0x88, 0x80, 0x91, 0x89, 0x81, 0x92, 0x8A.
  const SequoiaTemplate* scenery[kSequoiaSceneryCodes];
  const uint8_t* altitude_steps[kSequoiaAltitudeSteps];
  const uint8_t* rocking_poses[8];
  const uint8_t* weaving_entry;
  const uint8_t* weaving_poses[16];
  const uint8_t *low_flight, *low_climb, *low_turn, *low_exit;
  const uint8_t* trio_directions[32];
  const uint8_t* bomber_entry[3];
  const uint8_t* bomber_headings[32];
  const uint8_t *bomber_recovery, *bomber_final;
};
extern const SequoiaPlaneData sequoia_plane_data_of_program;
// The scenery's drift of a script id, or none.
const uint8_t* sequoia_scenery_script(int32_t id);
// Every template, for the data check.
extern const SequoiaTemplate* const sequoia_plane_templates[15];
