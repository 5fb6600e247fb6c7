// Stand-in until SEQUOIA III (the object system, the attract and stage
// flow, the play task and the play start): the object area with its
// records, clears and counters, the rotating random bytes, the decimal score
// add, the attract chain with its steps and timings and a caption where the
// demo plays, a play start that puts the starting craft on the screen and
// lets it fly, and the energy warning's task. Each keeps the contract the
// front end relies on.
#pragma once

#include <cstddef>
#include <cstdint>

// The 32-byte object record.
struct SequoiaObject {
  uint8_t code, attr, x, y;
  uint8_t timer, x_frac, y_frac, class_index;
  uint8_t kind, hit_flags, item, hp;
  uint8_t hit_w, hit_h, killer, formation;
  uint8_t work[5];
  uint8_t drop, aim, points;
  uint8_t dx, dx_frac, dy, dy_frac;
  uint8_t death_script[4];
};
static_assert(sizeof(SequoiaObject) == 32);
static_assert(offsetof(SequoiaObject, aim) == 22 && offsetof(SequoiaObject, dx) == 24);

// A player's record: four object records, the craft's two halves first.
struct SequoiaPlayer {
  uint8_t code, attr, x, y;
  uint8_t status, number, energy, vulnerable;
  uint8_t state, b9, bank, b11[3];
  uint8_t hit_mark, b15, hit_w, hit_h;
  uint8_t fire_code, b19[8];
  uint8_t context[5];  // 27-31
  uint8_t right_code, right_attr, hit_x, right_y;
  uint8_t b36[20];
  uint8_t score[8];  // 56-63
  uint8_t b64[16];
  uint8_t weapon_prev, weapon, special_result, shots;  // 80-83
  uint8_t fire_timer, control, burst, weapon_time;     // 84-87
  uint8_t second_count;                                // 88
  uint8_t b89[39];
};
static_assert(sizeof(SequoiaPlayer) == 128);
static_assert(offsetof(SequoiaPlayer, state) == 8 && offsetof(SequoiaPlayer, context) == 27);
static_assert(offsetof(SequoiaPlayer, hit_x) == 34 && offsetof(SequoiaPlayer, score) == 56);
static_assert(offsetof(SequoiaPlayer, weapon) == 81 && offsetof(SequoiaPlayer, weapon_time) == 87);

// Player states.
enum : uint8_t { kPlayerAbsent = 0, kPlayerPlaying = 2, kPlayerLanding = 8, kPlayerSpecial = 10, kPlayerDeck = 14 };

inline constexpr int32_t kObjectRecords = 128;
inline constexpr int32_t kObjectAreaBytes = kObjectRecords * 32;
inline constexpr int32_t kPlayer1Record = 16, kPlayer2Record = 20;

// The scratch record lies directly in front of the area.
struct SequoiaObjectArea {
  SequoiaObject scratch;
  SequoiaObject records[kObjectRecords];
};
extern SequoiaObjectArea sequoia_objects;
extern SequoiaPlayer* sequoia_player1;
extern SequoiaPlayer* sequoia_player2;
// The player record of player 0 or 1.
SequoiaPlayer& sequoia_player(int32_t n);
// Points both player pointers at their records.
void sequoia_players_point();

// The area's first 4064 bytes (the stage and attract clears), and the whole
// area with the scratch record and the counters (the play work's clear).
void sequoia_obj_area_clear();
void sequoia_obj_clear_all();

extern uint8_t sequoia_rand_bytes[8];
extern uint8_t sequoia_class_counts[16];
extern uint8_t sequoia_formation_table[40];
extern uint8_t sequoia_player_choice;  // the nearer-player toggle of the aiming
// The seeds of a wireless game: both consoles draw the same bytes.
void sequoia_rand_seed();

// b = b + a over the player's 8 score digits, and the score shown again.
void sequoia_score_add(const uint8_t* points, int32_t player);
// The player's 40-byte start image (its craft on the deck) into its record.
void sequoia_player_start_image(int32_t player, SequoiaPlayer& record);

// ---- Task routines ----------------------------------------------------------------------------

void sequoia_attract_init();
void sequoia_attract_title();
void sequoia_attract_demo();
void sequoia_attract_demo_end();
void sequoia_attract_title_scroll();
void sequoia_blink_task();
void sequoia_layers_on();
void sequoia_ranking_text();
// The title scroll's script of layer B positions, frame by frame.
void sequoia_event_list_step();
// The stand-in play: the demo's caption and its scroll for the demo's
// length, then the demo's end.
void sequoia_demo_play();
void sequoia_play_start();
void sequoia_warning_task();

// The stand-in demo's length in frames.
inline constexpr int32_t kDemoFrames = 1200;
