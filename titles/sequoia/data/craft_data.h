// SEQUOIA's data of the players' craft: the speed classes, the bank
// intervals, the step tables of the wings and of the craft's scripted
// phases, the stage change's ground positions, the shot patterns, the
// shots' explosion, the special attack's ground and clock lists, the weapon
// names and the texts of the entry, continue and ranking (the module record
// names them through its program tables).
#pragma once

#include <cstdint>

// One step of a step table: its frames (255 ends the table), the sprite code
// it shows and its moves a frame. Every phase's table takes this one form,
// so that one stepping routine walks them all.
struct SequoiaCraftStep {
  uint8_t frames, code;
  int8_t dx, dy;
};

inline constexpr int32_t kSequoiaSpeedClasses = 6;
inline constexpr int32_t kSequoiaPatterns = 15;
inline constexpr int32_t kSequoiaWeaponFamilies = 6;
inline constexpr int32_t kSequoiaInitials = 46;

// A direction nibble's entry of a speed class: its moves and the bank it
// turns the craft toward.
struct SequoiaSpeedEntry {
  int8_t dx, dy;
  uint8_t bank;
};

// The shot patterns by routine.
enum : int32_t {
  kPatternNormal,   // weapon 0: one shot
  kPatternNormal1,  // weapon 1: a pair
  kPatternWide,     // weapon 0 with the wings: a pair
  kPatternWide1,    // weapon 1 with the wings: a pair
  kPatternSpread5,
  kPatternSpread7,
  kPatternThree,
  kPatternHeavy1,
  kPatternHeavy2,
  kPatternBeam2,
  kPatternBeam4,
  kPatternBeam2B,
  kPatternBeam4B,
  kPatternBeam2C,
  kPatternBeam4C,
};

// A pattern: its shots' records (of the module's record size) and how many;
// paired patterns take two neighbouring free records.
struct SequoiaShotPattern {
  const uint8_t* records;
  uint8_t shots;
  bool paired;
};

// A weapon's fire routine: its step on the fire timer (0: every cycle), the
// shots in flight it fires below (or, marked, at any count but) without and
// with the wings, the burst it fires below (0: any) and counts, its
// patterns without and with the wings, its firing pose and sound, and
// whether it counts the live shot records before its limit (else it takes
// the player's tally of its shots).
struct SequoiaFireRow {
  uint8_t step;
  uint8_t limit[2];
  bool limit_not[2];
  uint8_t burst;
  uint8_t pattern[2];
  uint8_t pose, sound;
  bool counted;
};
// The fire table's rows: weapons 0, 1, 2 and 3, 4, 8, 16, 48, 80.
inline constexpr int32_t kSequoiaFireRows = 8;

struct SequoiaCraftData {
  // By class, the odd frames' half, then the even frames'; 16 entries each
  // by direction nibble (0 right, 1 left, 2 down, 3 up).
  const SequoiaSpeedEntry (*speeds)[2][16];
  const uint8_t* bank_intervals;  // 6
  // The wings: shot off ({frames, code}), and the departure of the left and
  // the right wing ({frames, code, x step, y step}).
  const SequoiaCraftStep* wings_shot_off;
  const SequoiaCraftStep* wings_depart[2];
  // The phases: shot down, the stage change's climb and its rise, the
  // somersault, the taxi's last steps and the take-off.
  const SequoiaCraftStep* shot_down;
  const SequoiaCraftStep* climb;
  const SequoiaCraftStep* rise;
  const SequoiaCraftStep* somersault;
  const SequoiaCraftStep* taxi_park;
  const SequoiaCraftStep* takeoff;
  // The ground position a stage change resets to, by stage position.
  const uint16_t* stage_starts;  // 10
  // The patterns by routine (kPattern*).
  const SequoiaShotPattern* patterns;
  const SequoiaFireRow* fire;  // kSequoiaFireRows
  // The shots' explosion: {frames, code} pairs, frames 255 ending it.
  const uint8_t* explosion;
  // The special attack's sequences: sequence one's ground positions (u16,
  // 0xFExx the saved one, 0xFFxx the end) and sequence three's {u16 clock,
  // u16 ground} entries (the same marks).
  const uint16_t* special_ground;
  const uint16_t* special_clock;
  // The weapon names by family (0 none, 1, 2 and 3, 4, 8, the beams), layout
  // (screen modes 0 and 2, 1) and player; the cell of the weapon time's
  // first digit by layout and player (the second's 32 on).
  const uint8_t* weapon_names[kSequoiaWeaponFamilies][2][2];
  int32_t weapon_time_cells[2][2];

  // The entry: the continue prompt, the game-over text and the start prompt
  // by player and layout (screen modes 0 and 2, 1); the status block's
  // clear, the initials prompt and the name field by player and layout; the
  // 46 initials codes in their cycling order and the 4 codes of the choice
  // after the third initial (the end mark first); the rank marks' 4 codes by
  // rank; the score's reset text by player.
  const uint8_t* continue_prompt[2][2];
  const uint8_t* game_over[2][2];
  const uint8_t* start_prompt[2][2];
  const uint8_t* status_block[2][2];
  const uint8_t* initials_prompt[2][2];
  const uint8_t* name_field[2][2];
  const uint8_t* initials;     // 46
  const uint8_t* end_choices;  // 4
  const uint8_t* rank_marks[5];
  const uint8_t* score_reset[2];
};

extern const SequoiaCraftData sequoia_craft_of_program;
// The craft data in use: the program tables' (module_record.h).
const SequoiaCraftData& sequoia_craft_data();
