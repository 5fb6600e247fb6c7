// The NORMAL move-number engine that characters 1 and 2 share: every attack
// and move is a move number selecting a frame list of the character's own
// move table (move m is sequence m % 16 of group 32 + m / 16 there). One engine over
// each character's tables (a NormalForm) and its own character area, seen
// through NormalFields; what differs is in the form's values and in each
// character's own routines (c1_normal.cpp, c2_normal.cpp).
#pragma once

#include <cstdint>

struct PlayerWork;

// The engine's fields of a character's NORMAL area.
struct NormalFields {
  uint8_t& ready;
  uint16_t& new_buttons;
  uint16_t& attack_buttons;
  uint8_t& repeat;
  uint16_t& luck;
  uint8_t& contact;
  uint8_t& charge_step;
  uint8_t& charge_timer;
  int8_t& strengths;
  uint8_t& rush_timer;
  uint8_t& cancel_count;
  uint8_t& mash_timer;
  uint8_t* windows[3];
  uint8_t* counts[3];
};

// {distance limit, swing sound + 1, close move, far move}.
struct NormalAttack {
  uint8_t limit, swing, close, far;
};
// {distance, throw box x, y, half width, half height, swing sound + 1, move}.
struct NormalClose {
  uint8_t distance;
  int8_t box[4];
  uint8_t swing, move;
};
struct NormalRush {
  uint8_t move;
  int16_t speed;
};

struct NormalForm {
  // Standing, crouching, jumping straight up, jumping with x speed; by
  // button index - 1.
  NormalAttack attacks[4][6];
  NormalClose close[6];
  uint16_t close_buttons;  // the newly pressed buttons a close attack needs
  NormalRush rushes[3];
  uint8_t charge_time[4];  // by charge_level
  uint8_t windows[3];      // press windows of weak, medium, strong punch
  uint8_t window_start;    // what the set-up leaves in each window
  uint8_t rapid_count;     // presses that start the rapid-punch special
  uint8_t rapid_base;      // the special's move is this + button index
  bool luck_on_press;      // draw the luck on a punch press (else without one)
  bool rapid_when_free;    // a rapid result stands only while free
  bool end_clears_contact;
  NormalFields (*fields)(PlayerWork&);
  // The character's own move table (its NORMAL table's groups), which the
  // moves load from whatever table the side's slots hold: a computer side
  // keeps its module's.
  const void* (*moves)();
};

inline constexpr uint8_t kNormalThresholds[7] = {255, 0, 5, 10, 255, 255, 255};
inline constexpr uint8_t kNormalGroupBase = 32;

// Button index 1-6 of the first set bit: weak, medium, strong punch, weak,
// medium, strong kick; 0 for none.
uint8_t fgt_n_button_index(uint16_t buttons);
// Makes the first record of move m of the form's move table current.
void fgt_n_load(const NormalForm& f, uint8_t move);
// Record k of move m current; k past the list keeps its first, reported once.
void fgt_n_load_at(const NormalForm& f, uint8_t move, uint32_t k);
// Clears the contact and the cancel count, loads move m, counts an attempt.
void fgt_n_start(const NormalForm& f, PlayerWork& p, uint8_t move);

// The frame hook's shared part: the set-up, the new buttons, the charge
// recogniser, the press counters and the luck.
void fgt_n_frame_hook(const NormalForm& f, PlayerWork& p);
void fgt_n_charge_step(const NormalForm& f, PlayerWork& p);

bool fgt_n_rush_ready(const NormalForm& f, PlayerWork& p);
void fgt_n_rush_launch(const NormalForm& f, PlayerWork& p);
// The rapid test: 0 or the button index (1-3) of the special.
uint8_t fgt_n_rapid_test(const NormalForm& f, PlayerWork& p);
bool fgt_n_close_test(const NormalForm& f, PlayerWork& p);
// The attack-button test with the normal attack of `kind` it starts.
bool fgt_n_attack_buttons(const NormalForm& f, PlayerWork& p, uint8_t kind);

// The attack state's shared routines.
void fgt_n_plain(const NormalForm& f, PlayerWork& p);
void fgt_n_end(const NormalForm& f, PlayerWork& p);
// A light attack repeated on its marked frame (else the plain step).
void fgt_n_light(const NormalForm& f, PlayerWork& p);
// The start checks the rapid special's start is each character's own.
uint8_t fgt_n_stand_check(const NormalForm& f, void (*rapid_start)(PlayerWork&, uint8_t));
uint8_t fgt_n_crouch_check(const NormalForm& f, void (*rapid_start)(PlayerWork&, uint8_t));
int8_t fgt_n_air_check(const NormalForm& f);

// A NORMAL character's table: its routines in their slots (no command
// buffer: the special check starts nothing), its data words, and its move
// table of move numbers (the form's `moves`).
struct CharacterTable;
struct WorkRecord;
struct NormalSlots {
  void (*init)();
  uint8_t (*stand)();
  uint8_t (*crouch)();
  int8_t (*air)();
  void (*hook)();
  void (*attack)(int32_t, int32_t, WorkRecord*);
  void (*victory)();
  const void* throw_boxes;
  const void* hold_offsets;
  bool armour_word;  // the word after the table filled too
};
CharacterTable fgt_n_table(const NormalSlots& s, const void* move_groups);
// Reports a move number without a routine once; the player stands.
void fgt_n_bad_move(const PlayerWork& p);
