// The players' craft: the state table the play task's input phase runs for
// each craft, the flight (steering, banking, the field's edges and the spin
// after a hit), the energy clock and the sharing of energy between two craft
// that touch, the wing craft, the shadow group and the stage's shadow map,
// the state requests of the stage events, and the shot patterns the weapons
// fire. The scripted phases are players/phases.h.
#pragma once

#include <cstdint>

#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/objects/objects.h"

// The craft's states besides those objects.h names.
enum : uint8_t { kPlayerReenter = 6, kPlayerFlyOff = 12, kPlayerTakeoff = 16 };
// The wing craft's status (low nibble; the high nibble keeps the wings over a
// stage change).
enum : uint8_t { kWingsNone = 0, kWingsOn = 1, kWingsArrive = 2, kWingsFlash = 3, kWingsDepart = 4, kWingsShotOff = 8 };

// Copied into every craft each frame; set when a craft's explosion ends in
// the demo; set while one craft is down and the other not flying; the state
// the stage events ask both craft to enter (8 the stage change, 12 the fly
// off).
extern uint8_t sequoia_shadows_on;
extern uint8_t sequoia_demo_over;
extern uint8_t sequoia_partner_down;
extern uint8_t sequoia_state_request;
// Counts the states past the table, which run nothing.
extern int32_t sequoia_player_bad_states;

using SequoiaPlayerRoutine = void (*)(SequoiaPlayer&);
// The nine routines by state / 2.
extern const SequoiaPlayerRoutine sequoia_player_state_table[9];
// The routine of the player's state (none past the table).
void sequoia_player_state_run(int32_t player);

// Whether the stage list's entry `offset` bytes in fires the stage end
// (event 42).
bool sequoia_event_is_stage_end(int32_t offset);

// Record k (0-3) of a player's four; the shadow group's record k (0-3).
SequoiaObject& sequoia_player_part(SequoiaPlayer& p, int32_t k);
SequoiaObject& sequoia_shadow_part(int32_t k);
// Whether the shadow group shows this player this frame.
bool sequoia_shadow_is_of(const SequoiaPlayer& p);

// ---- Flight ----------------------------------------------------------------------------------

void sequoia_player_fly(SequoiaPlayer& p);
void sequoia_player_energy_tick(SequoiaPlayer& p);
void sequoia_player_fire_pose(SequoiaPlayer& p);
// Player 1's test against player 2.
void sequoia_player_share_energy();
void sequoia_player_wings(SequoiaPlayer& p);
void sequoia_wings_depart(SequoiaPlayer& p);
void sequoia_wings_arrive(SequoiaPlayer& p);
void sequoia_player_shadow(SequoiaPlayer& p);
void sequoia_player_shadow_map(SequoiaPlayer& p);
void sequoia_player_take_request(SequoiaPlayer& p);
// The codes of record 0 and 1 for the bank.
void sequoia_player_bank_codes(SequoiaPlayer& p);

// The shadow's other forms: the whole 2 x 2 block (shot down, somersault),
// and the craft with its wings entering or leaving the field (`shown` when
// the phase's shadow flag allows it).
void sequoia_player_shadow_block(SequoiaPlayer& p);
void sequoia_player_shadow_passing(SequoiaPlayer& p, bool shown);

// ---- Steps -------------------------------------------------------------------------------

// One frame of a step table: at timer 0 the next step starts (the timer
// takes its frames, or what `frames` makes of a step's frames; the index
// counts the steps started); then the timer counts down (0 wrapping to
// 255). The step being played, with `started` on its first frame; null
// once the end mark comes (the index stays on it).
struct SequoiaStepWalk {
  const SequoiaCraftStep* step;
  bool started;
};
SequoiaStepWalk sequoia_step_walk(const SequoiaCraftStep* table, uint8_t& timer, uint8_t& index,
                                  uint8_t (*frames)(const SequoiaCraftStep& step) = nullptr);

// ---- Shots -------------------------------------------------------------------------------

// The first free of the player's nine shot records, or the scratch record;
// the first record i (0-7) of the nine with i and i + 1 free, or the scratch
// record.
SequoiaObject* sequoia_player_take_slot(const SequoiaPlayer& p);
SequoiaObject* sequoia_player_take_pair(const SequoiaPlayer& p);
// SEQUOIA's copier of a 14-byte pattern record (13 bytes read) into a shot:
// code, attr, the position by the offsets, speeds, half sizes and bytes
// 10-14; flying, the owner; the player's shot count up.
void sequoia_shot_from_pattern(const uint8_t* record, SequoiaPlayer& p, SequoiaObject* shot);
// The pattern's shots (kPattern*) through the module's copier: a paired
// pattern into two neighbouring free records or nowhere, the others a record
// each (the scratch record when none is free).
void sequoia_shots_fire(SequoiaPlayer& p, int32_t pattern);
