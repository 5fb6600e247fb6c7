// SEQUOIA's stage data (placeholder lists of ours, compiled in; the module
// record names them): each stage's event list, side-scroll list, stage-end
// position and stage weapon codes, the stage presets by difficulty row, the
// escort lists, and the attract demo's input script and event list.
#pragma once

#include <cstdint>

inline constexpr int32_t kSequoiaStageSlots = 16;  // stage numbers 0-15
inline constexpr int32_t kSequoiaEscortLists = 9;  // 0-7 the large ships', 8 the bonus target's
inline constexpr int32_t kSequoiaPresetBytes = 256;

struct SequoiaStageLists {
  // 6-byte entries {u16 position, u16 event id, layer, unread}, in firing
  // order.
  const uint8_t* events;
  int32_t event_bytes;
  // 3-byte entries {count, step, vertical hold}; count 255 ends the list.
  const uint8_t* side;
  uint16_t end_pos;
  // Per player the code byte whose complement gives the weapon, and the
  // weapon.
  uint8_t weapon[2][2];
  // The shadow map: a byte a 32-pixel row of the scroll map (2048 rows),
  // bit 7 - n set where the craft's shadow falls on column n.
  const uint8_t* shadows;
};

inline constexpr int32_t kSequoiaShadowRows = 2048;
// The shadow map of the land of scroll layer B (made by tools/sequoia_data).
extern const uint8_t sequoia_shadow_rows[kSequoiaShadowRows];

struct SequoiaStageData {
  SequoiaStageLists stages[kSequoiaStageSlots];
  // The stage's enemy-shot set at the difficulty row's offset (16 a row) +
  // the stage number.
  const uint8_t* presets;
  // 3-byte entries {dx, signed dy, delay}; an entry starting with 255 ends
  // the list.
  const uint8_t* escorts[kSequoiaEscortLists];
  // {frames, player 1's byte, player 2's byte}; an entry with a 0 byte ends
  // the script.
  const uint8_t* demo_input;
  int32_t demo_input_bytes;
  // The event list the demo plays from its start at 0xA000.
  const uint8_t* demo_events;
  int32_t demo_event_bytes;
  const uint8_t* demo_shadows;
};

extern const SequoiaStageData sequoia_stages;
// The stage data in use: the program tables' (module_record.h).
const SequoiaStageData& sequoia_stage_data();
