// DAMSON's module with the stand-in fighters walked and jumping on the
// stages in place of its flow (stages_round.cpp says what it runs and
// prints): the main of the test module damson_stages and of the benchmark's
// stage round.
#pragma once

#include <cstdint>
#include <vector>

// The stages to stand on when the stick holds no STAGES.TXT.
void damson_stages_choose(const std::vector<int16_t>& stages);
int damson_stages_main(int argc, char* argv[]);
