// DAMSON's module with the endings in place of its flow (ending_round.cpp
// says what it runs and prints): the main of the test module damson_ending
// and of the benchmark's endings.
#pragma once

#include <cstdint>

// The whole ending of `character` after a won fight, with the finale
// "fight" (the closing fight's pages), "roll" (the cast roll) or none;
// unchosen, the module runs the ending demonstration and the staff roll
// (or what DAMSON_ENDING_CHAR and DAMSON_ENDING_FINALE name).
void damson_ending_choose(int32_t character, const char* finale);
int damson_ending_main(int argc, char* argv[]);
