// DAMSON's module with the endings in place of its flow (ending_round.cpp
// says what it runs and prints): the main of the test module damson_ending
// and of the benchmark's endings.
#pragma once

#include <cstdint>

// The last match and the whole ending of `character`, with the finale
// "fight" (the closing fight's pages), "roll" (the cast roll) or none (a
// side joined); unchosen, the module plays what the stick's ENDING.TXT
// names, or without it the ending demonstration and the staff roll.
void damson_ending_choose(int32_t character, const char* finale);
int damson_ending_main(int argc, char* argv[]);
