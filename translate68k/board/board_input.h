// The board input glue: once per rendered frame, one 16-bit active-low input
// word per player (0xFFFF = nothing pressed) from the console's pad, or from
// the link in wireless play, written into the emulated input ports.
//
// Word bits (logical form): 0x1000 up, 0x2000 right, 0x4000 down, 0x8000
// left, 0x0800 START, 0x0100 SELECT, 0x0080 square, 0x0040 cross, 0x0020
// circle, 0x0010 triangle, 0x0008 R, 0x0004 L. While the pad layer builds a
// word it holds its two bytes exchanged (the stored form, which the frame
// records of wireless play carry); board_update_input_ports turns it back.
#pragma once

#include <cstdint>

// The board's input state.
struct BoardInput {
  uint16_t* words[3];  // the players' words (set by board_init_pads)
  uint16_t player_words[3];
  uint8_t* ports[3];   // the port bytes of players 1-3
  uint8_t port_copies[3];
  // Shared start bits: per player a byte and a mask.
  uint8_t* start_bytes[3];
  uint32_t start_masks[3];
  uint8_t pads_pending;  // 1 until the pad set-up ran
  uint8_t join_flag;     // a join press was built this frame
  // The game's join-request byte, set when a join press is taken outside
  // wireless play (null: the title has none).
  uint8_t* join_request;
  // The players whose words the pad step builds and merges (ALDER two,
  // BIRCH three).
  int32_t players;
};
extern BoardInput board_input;

// Stores the port bytes of players 1-3 and sets the pads up (first call).
void board_set_input_ports(uint8_t* port1, uint8_t* port2, uint8_t* port3);
void board_init_pads(uint16_t* word1, uint16_t* word2, uint16_t* word3);
// Per frame: the pad read and the words, then the ports.
void board_update_input_ports();
// Player n's word (n = 0-2), 0xFFFF outside.
uint32_t board_get_input_word(int32_t n);
void UpdatePlayerInputWord(int32_t i);
// ANDs pad n's input into *word, in stored form.
void BuildPlayerInputWord(int32_t pad, uint16_t* word);

// Puts the input glue back to its start (tests).
void board_input_reset();
