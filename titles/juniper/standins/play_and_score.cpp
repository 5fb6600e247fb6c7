// Stand-in for JUNIPER III (the play flow and the scoring), which replaces
// this file: it records each call.
#include "titles/juniper/standins/play_and_score.h"

#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

std::vector<std::string> juniper_play_standin_calls;

void juniper_play_step() { juniper_play_standin_calls.push_back("play_step"); }

void juniper_add_score() {
  juniper_play_standin_calls.push_back("add_score " + std::to_string(z80mem.rd8(jram::kCommandArgument)));
}
