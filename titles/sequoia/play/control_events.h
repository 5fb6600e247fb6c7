// The stage's control events: the position jumps and boss sections, the
// stage music, the limits and presets, the formation's reset, rearm and
// drop, the side scroll, the timed spawner, the speed-up, the stage end and
// stop, and the stage weapon code.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The values of the position jumps, boss sections and stage music a
// module's events take (the ids are the program's; the record names the
// module's values): a ground jump's clock and layer A high byte, a jump's
// clock and section, a boss section's clock and music, a stage music's
// code, remix code and fanfare; a boss section's remix code and the code a
// scroll script's end asks for.
struct SequoiaEventValues {
  struct GroundJump {
    int16_t id;
    uint16_t clock, ground_high;
  } ground_jumps[4];
  struct Jump {
    int16_t id;
    uint16_t clock;
    uint8_t section;
  } jumps[16];
  struct Boss {
    int16_t id;
    uint16_t clock;
    uint8_t music;
  } bosses[3];
  struct Music {
    int16_t id;
    uint8_t code, remix;
    bool fanfare;
  } music[8];
  uint8_t boss_remix;
  uint8_t scroll_end_music;
};
extern const SequoiaEventValues sequoia_event_values;

// The routine of a control event id, or none.
SequoiaRoutine sequoia_control_event(int32_t id);

// The control events' values by event id, or -1.
int32_t sequoia_shot_limit_of(int32_t id);
int32_t sequoia_pool_size_of(int32_t id);
int32_t sequoia_formation_drop_of(int32_t id);
// The shot-limit event's limit n + the difficulty offset, clamped to 0..16.
void sequoia_shot_limit_set(int32_t n);

// The clock a boss section keeps to come back to (its clock + 32).
extern uint16_t sequoia_return_clock;

// The speed-up ramp's body (task 2): event dividers 5, 4, 3, 2, 1 with
// their sleeps.
void sequoia_speed_up_ramp();
// Whether a player's input byte gives the stage's weapon: the exact
// complement of the code byte, bit 4 left out while the player's rapid
// fire is marked.
bool sequoia_weapon_code_matches(uint8_t input, uint8_t code, bool rapid);
