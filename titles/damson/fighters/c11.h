// Character 11 in the three versions. ASPEN and DAMSON share one body of
// code over a constants record each (the back-hop command, the grabs'
// damage, the victory's sounds; the charge times and one throw box in their
// tables): normals with a standing throw and an air throw, the bounding
// rush (away, then toward + punch: one to three hops), the dive attack
// (down, then up + kick: an edge leap or a glide, then the dive, its kick or
// its air grab and slam), the back hop (ASPEN: away tapped twice; DAMSON:
// two punches at once) and a victory of two poses. Its charge detectors are
// the shared ones (fighters/charge_detector.h). It wears the overlay of
// fighters/overlay.h, whose index its ASPEN and DAMSON frames carry; the
// second box record takes over when the overlay drops. NORMAL has no
// fighting code: its table's routines do nothing, its data is its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/fighters/charge_detector.h"

struct CharacterTable;
struct PlayerWork;
struct WorkRecord;

// The character area of ASPEN and DAMSON.
struct C11Area {
  ChargeDetector c11_cmd0;  // away, then toward + punch
  int8_t c11_rush_strength;
  ChargeDetector c11_cmd1;  // down, then up + kick
  int8_t c11_dive_strength;
  uint8_t c11_move;       // 0 bounding rush, 1 dive attack, 2 back hop
  uint8_t c11_edge_path;  // 1 the dive attack leaps to the edge, 0 it glides
  uint8_t c11_tap_step, c11_tap_timer;  // ASPEN's back-hop taps
  uint8_t c11_immune_delay;
  uint8_t c11_lift_phase;
  int8_t c11_hops_left;
  uint8_t spare21;
  int16_t c11_glide_timer;  // the glide's frames to its point
};
static_assert(sizeof(C11Area) <= 40 && offsetof(C11Area, c11_cmd1) == 7);
C11Area& c11_area(PlayerWork& p);

// What differs between ASPEN and DAMSON in the code.
struct C11Version {
  bool tapped_back_hop;  // away tapped twice (ASPEN); else two punches at once
  uint8_t throw_damage;  // the standing throw's and the air throw's
  uint8_t slam_damage;
  bool every_victory_mark;  // every mark of a victory frame is a sound; else 77 and 117 only
};
const C11Version& c11_version(int32_t version);

// The glide's points (x from the opponent, height above the ground line)
// and the pick of one by rand8 & 31.
struct C11GlidePoint {
  int16_t dx, height;
};
extern const C11GlidePoint kC11GlidePoints[12];
extern const uint8_t kC11GlidePick[32];

// The slot routines (one body for ASPEN and DAMSON).
uint8_t fgt_c11_stand_attack_check();
uint8_t fgt_c11_crouch_attack_check();
int8_t fgt_c11_air_attack_check();
uint8_t fgt_c11_command_check();
void fgt_c11_frame_hook();
void fgt_c11_command_move_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_c11_attack_run(int32_t side, int32_t one, WorkRecord* work);
void fgt_a11_victory_run();
void fgt_d11_victory_run();
uint8_t fgt_n11_nothing();

// The inits and the tables (NORMAL 18 words, ASPEN and DAMSON 17).
void fgt_n11_init();
void fgt_a11_init();
void fgt_d11_init();
const CharacterTable& fgt_c11_table(int32_t version);

// The character's data (c11_data.cpp).
struct HoldOffsetTable;
struct CharacterRecord;
struct C11Tables {
  const void* anim_table;
  const HoldOffsetTable* holds;
  const CharacterRecord* body;      // with the overlay
  const CharacterRecord* body_alt;  // without it: the fifth list differs
  const int8_t* throw_boxes;        // three entries
};
const C11Tables& c11_tables(int32_t version);
enum : uint8_t {
  kC11Victory = 32, kC11BackHop = 33, kC11Stand = 34, kC11CrouchPunch = 35, kC11CrouchKick = 36, kC11Air = 37,
  kC11Cling = 38, kC11AirThrow = 40, kC11Rush = 41, kC11Dive = 42, kC11Groups
};
// Group 42's sequences.
enum : uint8_t {
  kC11GlideHop = 0, kC11GlideStart = 1, kC11GlideEnd = 2, kC11DiveDown = 4, kC11Slam = 5, kC11Fall = 6,
  kC11DiveKick = 9, kC11EdgeLeap = 12
};
