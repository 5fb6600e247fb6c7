// The port pad layer: the two pad buffers of the earlier console's format
// that a port title binds once and reads every frame, filled from the
// handheld's pad. The button word is active-low and stored high byte first.
//
// Outside wireless play the local player's port is filled from the
// handheld, and a port that no player plays (its player word 2-4) reads
// nothing held. In wireless play the own port's word goes to the peers
// with the own control and handshake words, and both ports show the words
// the exchange delivered for the frame (nothing held when a record has not
// arrived); each port also keeps the second word of its records.
#pragma once

#include <cstdint>

// The console-format pad buffer (the bytes the layer writes).
struct PadBuffer {
  uint8_t status;  // 0 a pad answered, 0xFF no pad
  uint8_t type;    // 0x41 digital pad (kind 4, one data word); 0 before the first update
  uint8_t buttons_high;
  uint8_t buttons_low;
  uint8_t analog[4];  // 0x80, never changed
};
static_assert(sizeof(PadBuffer) == 8);

inline constexpr uint8_t kPadNone = 0xFF;
inline constexpr uint8_t kPadDigital = 0x41;

// Binds both buffers and fills them with no pad. The first call also sets
// the shell's pad handling up and makes the buffers the ports of its pad
// step (UpdatePadInput), which refills them once a presented frame.
void pad_init(PadBuffer* buffer0, PadBuffer* buffer1);
// ANDs the handheld player's active-low word, high byte first, into the two
// bytes at `word`.
void pad_read_buttons(int32_t player, uint8_t* word);
// Refills one port's buffer for this frame.
void pad_update_port(int32_t port);
// The wireless port titles' form (SEQUOIA's and GINKGO's): the own port's
// join (its link word 10 while it sends no control or handshake word) reads
// START alone for the frame, clears the link word unless a player's leave
// runs, and goes to the peers as a join record (kind 1) with START, or as
// the held buttons when the quit handshake reported input of the port;
// outside wireless play a joining port is not silenced.
void pad_update_port_sequoia(int32_t port);
// The single-player form (the shell's single-player form runs it): the
// port's buffer reset, then the local player's port filled from the local
// pad; no words go to peers, and a port nobody plays is not silenced.
void pad_update_port_sp(int32_t port);
// The form the pad step runs for both ports, chosen once by the module
// (null: pad_update_port_sp in the shell's single-player form, else
// pad_update_port).
void pad_set_port_form(void (*update)(int32_t port));
// The second word of the port's last record, and its bits that became set.
uint16_t pad_received_word(int32_t port);
uint16_t pad_received_new_bits(int32_t port);
// Any button of `mask` held in port 0's or port 1's buffer; any other port
// answers true for a non-zero mask.
bool pad_is_pressed(int32_t port, uint32_t mask);
// The bound buffer of port 0 or 1 (null while unbound).
PadBuffer* pad_buffer(int32_t port);
// Whether the buffers were refilled since the last call, which clears the
// flag (a pad library's refresh test, once a vertical blank).
bool pad_take_refresh();
// Unbinds the buffers, goes back to the shell form's update and lets the next
// pad_init set the pad handling up again (tests).
void pad_layer_reset();
