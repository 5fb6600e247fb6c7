// The players' entry tasks (5 and 6): while a player's craft is absent, the
// continue countdown, the game-over text, the ranking check with the
// initials entry, the start prompt of a player who may join, and the
// continue or join itself; the whole game's end once both entries have
// ended. In wireless play the countdown goes through the shell's join
// handshake. Task 11 lets the music go on after the game-over pause.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The entry states (the kind byte of the player record's second record).
enum : uint8_t {
  kEntryStateIdle = 0,
  kEntryStateCountdown = 1,
  kEntryStateGameOver = 2,
  kEntryStateGameOverBlank = 4,
  kEntryStateInitials = 8,
  kEntryStatePrompt = 16,
  kEntryStatePromptShown = 32,
};

// Bit 0 player 1's entry has ended, bit 1 player 2's.
extern uint8_t sequoia_ended_bits;
// The working ranking's sixth entry, where a score below the five goes.
extern uint8_t sequoia_ranking_scratch[16];

// The bodies of tasks 5 and 6.
void sequoia_entry_task_p1();
void sequoia_entry_task_p2();
// The entry of a player (the text layout 0, or 1 for screen mode 1) with
// its credit best.
[[noreturn]] void sequoia_player_entry(SequoiaPlayer& p, int32_t layout, uint8_t* credit_best);
// The initials entry of a player whose score reached the ranking.
void sequoia_ranking_entry(SequoiaPlayer& p, int32_t player);
// The ranking check: the rank (0-4, 5 none) the score takes, the entries
// below it moved down a slot; the option record's progress first.
int32_t sequoia_ranking_check(SequoiaPlayer& p, uint8_t* credit_best);
// Task 11: 390 frames, then the music's pause is cleared.
void sequoia_music_resume_task();

// The craft of a player who continues (it re-enters from below) or joins
// (by the other craft's phase: on the deck, taking off, or in flight).
void sequoia_player_continue(SequoiaPlayer& p);
void sequoia_player_join(SequoiaPlayer& p);
// The player's score 0, and its display for the orientation.
void sequoia_player_score_reset(int32_t player);
