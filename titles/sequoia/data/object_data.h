// SEQUOIA's object data beyond the items (placeholder data of ours,
// compiled in; the module record names it): the templates and scripts of
// the page-0 routines, the bonus targets and special item, the enemy shots
// with their script tables and muzzle offsets, the timed spawner's
// formations, the escort, the stage start's objects and lists, the ending's
// objects and table, and the scroll scripts.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

inline constexpr int32_t kSequoiaEndingRecords = 82;
inline constexpr int32_t kSequoiaShipKinds = 8;

// A large ship's kind: its spawn events (0 none) with their x, the first of
// its five routine ids (main, beaten, watch, smoke, rest), its core's code,
// the y at which a beaten core explodes at once and the y at which a
// sinking one explodes.
struct SequoiaShipKind {
  uint16_t events[2];
  uint8_t x[2];
  uint16_t routines;
  uint8_t core;
  uint8_t explode_y, drift_end_y;
};

// The large ships: the kinds, their cores' templates and their main, drift
// and explosion scripts, the rest script, and the explosion burst's four
// pieces of debris and its bonus object.
struct SequoiaShipData {
  const SequoiaShipKind* kinds;
  const SequoiaTemplate* cores;
  const uint8_t* mains[kSequoiaShipKinds];
  const uint8_t* drifts[kSequoiaShipKinds];
  const uint8_t* explosions[kSequoiaShipKinds];
  const uint8_t* rest;
  const SequoiaTemplate* debris;  // 4
  const SequoiaTemplate* bonus;
};
extern const SequoiaShipData sequoia_ship_data_of_program;
extern const SequoiaTemplate sequoia_ship_cores[kSequoiaShipKinds];
extern const SequoiaTemplate sequoia_burst_debris[4];
extern const SequoiaTemplate sequoia_burst_bonus;
// The ships' scripts of page 2 by id (the rest, the explosions), or none.
const uint8_t* sequoia_ship_script(int32_t id);
inline constexpr int32_t kSequoiaShotScripts = 63;

// The bonus target's markers: the marker's template and flashing script,
// the three pieces' templates and animation scripts (top, middle,
// bottom), and the three marker events with their markers {x, order
// number} (order 0 ends a row).
inline constexpr int32_t kSequoiaMarkerEvents = 3, kSequoiaMarkersPerEvent = 6;
struct SequoiaMarkerEvent {
  uint16_t event;
  uint8_t markers[kSequoiaMarkersPerEvent][2];
};
struct SequoiaMarkerData {
  const SequoiaTemplate* marker;
  const uint8_t* marker_script;
  const SequoiaTemplate* pieces[3];
  const uint8_t* piece_scripts[3];
  SequoiaMarkerEvent events[kSequoiaMarkerEvents];
};
extern const SequoiaMarkerData sequoia_marker_data_of_program;

// The segmented bonus target: its template (a second-pool record) with
// the segment script its step routine repeats and the death script of a
// segment destroyed, and the ending script of the last.
struct SequoiaBonusTargetData {
  const SequoiaTemplate* target;
  const uint8_t* segment_script;
  const uint8_t* ending_script;
};
extern const SequoiaBonusTargetData sequoia_bonus_target_data_of_program;

struct SequoiaObjectData {
  // The timed spawner's four big formations.
  const SequoiaTemplate* formations[4];
  // The escort's group, its four small objects' template and scripts, and
  // the final piece (a big object).
  const SequoiaTemplate* escort;
  const SequoiaTemplate* escort_small;
  const uint8_t* escort_small_scripts[4];
  const SequoiaTemplate* escort_final;

  // The page-0 routines' scripts: 4 and 6-9 (a fixed script each), the
  // wander's and its leave script with the 16 positions {x, y}, the death
  // scripts of 10 and 11 (player 1's, player 2's), of 14 and 15, of 18, the
  // fixed scripts of 12 and 13, 16 and 17, and 21, the loop, end and second
  // end scripts of the countdown, the big object's high and low scripts,
  // and the curving shot's final script.
  const uint8_t* fixed4;
  const uint8_t* fixed6;
  const uint8_t* fixed7;
  const uint8_t* fixed8;
  const uint8_t* fixed9;
  const uint8_t* wander;
  const uint8_t* wander_leave;
  uint8_t wander_positions[16][2];
  const uint8_t* death10[2];
  const uint8_t* death11[2];
  const uint8_t* death14[2];
  const uint8_t* death15[2];
  const uint8_t* death18[2];
  const uint8_t* fixed12;
  const uint8_t* fixed13;
  const uint8_t* fixed16;
  const uint8_t* fixed17;
  const uint8_t* fixed21;
  const uint8_t* loop;
  const uint8_t* loop_end;
  const uint8_t* loop_end2;
  const uint8_t* big_high;
  const uint8_t* big_low;
  const uint8_t* curve_final;

  // Stage events: the two shootable targets, the shot-only target, the
  // special item, the small enemy, and the fixed template of event 36.
  const SequoiaTemplate* target_a;
  const SequoiaTemplate* target_b;
  const SequoiaTemplate* target_shot_only;
  const SequoiaTemplate* special_item;
  const SequoiaTemplate* small_enemy;
  const SequoiaTemplate* credits_bonus;

  // Enemy shots: the simple shot, the curving shot and the group shot; the
  // simple shot's five tables of 32 scripts by direction (by shot set); the
  // other shots' script table (2-17 straight, 18-33 turning, 34-49 group
  // shots by direction / 2, 50-62 the patterns); the muzzle offsets {dx, dy}
  // by direction, by bit 4 of the shooter's kind.
  const SequoiaTemplate* shot;
  const SequoiaTemplate* curving_shot;
  const SequoiaTemplate* group_shot;
  const uint8_t* const* shot_sets[5];
  const uint8_t* const* shot_scripts;
  const int8_t (*muzzles[2])[2];

  // The stage start: its big object, its groups' template and table of
  // {x, timer, work byte}, the single-object and group lists of 5-byte
  // entries {template, x, y, script id (0 none), timer} (timer 255 ends a
  // list) with their templates, and routine 0's animation lists of {frames,
  // group script id} pairs (frames 255 holds), by work byte 16.
  const SequoiaTemplate* start_big;
  const SequoiaTemplate* start_group;
  uint8_t start_groups[3][3];
  const uint8_t* start_singles;
  const uint8_t* start_pairs;
  const SequoiaTemplate* const* start_templates;
  int32_t start_template_count;
  const uint8_t* const* animations;
  int32_t animation_count;

  // The ending: the templates of its objects a and b (record 110) and of
  // its group (records 115, 117, 123, 125), and the 82 records {x, y, code,
  // attribute} of its picture.
  const SequoiaTemplate* ending_a;
  const SequoiaTemplate* ending_b;
  const SequoiaTemplate* ending_group;
  const uint8_t (*ending_table)[4];

  // The scroll scripts of flags 1-3: 5-byte steps {count, u16 x speed, u16
  // y speed} (8.8); count 0 calls a routine by id, 255 jumps to a script by
  // id, 254 ends.
  const uint8_t* scroll_scripts[3];

  // The large ships and the explosion burst.
  const SequoiaShipData* ships;
  // The segmented bonus target and its markers.
  const SequoiaBonusTargetData* bonus_target;
  const SequoiaMarkerData* markers;
};

extern const SequoiaObjectData sequoia_object_data_of_program;
// The object data in use: the program tables' (module_record.h).
const SequoiaObjectData& sequoia_object_data();
