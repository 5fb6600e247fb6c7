// The earlier console's memory-card check and disc-read wait, carried over
// on the console library's card and disc entries, which answer fixed values
// here (the game's state travels in the shell's checkpoint): the card check
// always ends without a save after its time-out, and the read wait returns
// at once.
#pragma once

#include <cstdint>

struct HazelCardState {
  int8_t state;   // 0-5 working, -1 finished
  int8_t result;  // 0: this title's save found; -1: failed or none
  int32_t counter;
  int32_t operation;
};
extern HazelCardState hazel_card;

// One step of the card check a frame; a port other than 0 ends it at once.
void card_step_hazel(int32_t port);
// -1 when the port's card lists the title's save, else 0.
int32_t card_find_save_hazel(int32_t port);
// The entries the next-file call returns after the first, 40 bytes apart.
int32_t card_list_count(const char* pattern, uint8_t* buffer);
void card_clear_events(int32_t hardware);
// Hardware: the index of the event that fired. Software: the last of the
// four that fired, or 4; from the 161st call since the counter was cleared,
// 1 (the time-out).
int32_t card_wait_event(int32_t hardware);
// A read of (bytes + 2047) / 2048 sectors polled to its end; its status.
int32_t cd_read_wait(int32_t bytes);
