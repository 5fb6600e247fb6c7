// KAURI's sound commands: the arcade program's one-byte sound codes, posted
// into a 32-entry ring (post_sound_command) and taken one a frame
// (run_sound_commands) as an effect of the port's sound bank or a music
// command. An effect is keyed on through a per-voice delay: a voice taken
// for a new effect is keyed off first and keyed on at the second frame step
// after it (kauri_effect_frame, from the render).
#pragma once

#include <cstdint>

// The ring: 0xFF marks a free entry; a 33rd unread code overwrites the oldest.
struct KauriSoundRing {
  uint8_t codes[32];
  int32_t write, read;
};
extern KauriSoundRing kauri_sound_ring;
// Per voice of the bank's 24: the delay after a key-off, and the effect to
// start (code + 1, 0 none).
extern uint8_t kauri_sound_delay[24];
extern uint8_t kauri_sound_pending[24];
// Effect 21's loop flag.
extern uint8_t kauri_sound_loop21;
// The effect codes played, the last at history[(count - 1) % 16].
struct KauriSoundHistory {
  uint8_t codes[16];
  int32_t count;
};
extern KauriSoundHistory kauri_sound_history;
// The bank row start-up kept (-1 when the bank was refused).
extern int16_t kauri_bank_row;

void post_sound_command(int32_t code);
void run_sound_commands();
void kauri_play_effect(int32_t code);
void kauri_stop_effect(int32_t code);
int32_t kauri_effect_frame();
void kauri_clear_sound();
void kauri_sound_ring_empty();
// The voices' delay and pending bytes to 0.
void kauri_sound_voices_clear();

// The wrappers the game calls, each posting its code (21 also sets the
// loop flag); the area's music (0x47 when both low bits of the area number
// are set, else 37); the loop's and effects 11-13's stops.
void kauri_sound(int32_t code);
void kauri_sound_area();
void kauri_stop_loop();
void kauri_stop_effects_11_13();

void ResetKauriSoundForTests();
