// ALDER for the fuzz targets: its work RAM and registers as the game's entry
// leaves them, and a one-player game in its second scene.
#include <cstring>

#include "fuzz/title.h"
#include "titles/alder/alder.h"
#include "titles/alder/players/players.h"

namespace fuzz {

void PrepareTitle() {
  std::memset(WorkRam68k, 0, kWorkRam68kSize);
  std::memset(BoardIoArea, 0, kBoardIoSize);
  cpu = CpuState{};
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
}

void PlayTitleGame() {
  PrepareTitle();
  wr16(cpu.a5 + kGameState, 3);
  wr16(cpu.a5 + kScene, 2);
  wr8(cpu.a5 + kPlayer1, 14);
  wr8(cpu.a5 + 0x82e2, 3);  // lives index
  wr8(cpu.a5 + 0x82da, 2);  // difficulty
  wr8(cpu.a5 + 0x75f8, 2);  // the first player's stock
  wr32(cpu.a5 + kPlayer1 + 0x1e8, 0x00012300);  // its score
}

}  // namespace fuzz
