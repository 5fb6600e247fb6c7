// Stand-in for the three characters' modules: until they come, every
// character runs one module of ours. It takes the input word into the
// record as a module does, moves the player by the pad (with the stand-in
// stage's blows, jumps and knock-outs) and, the round-end walks being part
// of the modules, has walked as soon as a player is in play.
#include "titles/birch/birch.h"
#include "titles/birch/standins/object_library.h"

namespace {

using namespace birch;
using namespace birch::pl;

void StandInModule() {
  const uint32_t p = cpu.a0;
  wr16(p + kInput, rd16(cpu.a1));
  if ((rd8(p) & 1) != 0) {
    wr8(p + kRoundEndActive, 1);
    wr8(p + kRoundEndDone, 1);
  }
  birch_standin_player_frame();
}

}  // namespace

const Routine BirchPlayerModuleTable[3] = {StandInModule, StandInModule, StandInModule};
