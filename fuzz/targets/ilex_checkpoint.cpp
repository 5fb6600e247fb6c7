// ILEX's 96-byte checkpoint state from the checkpoint save: a state the
// checks take must leave stage, ending step, weapon, player, lives, extend
// step and the difficulty in range; a refused one must change nothing of
// the game.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  CIlexCheckpointState state;
  state.InitBuffer();
  for (int i = 0; i < ilexcheck::kBytes; ++i) state.state_buffer[i] = in.U8();
  std::memset(ilex_ram.image, 0, sizeof ilex_ram.image);
  ilex_wr8(ilexmap::kLives, 3);
  ilex_options = IlexOptionRecord{};
  ilex_options.options[0] = 1;
  const bool valid = IlexCheckpointValid(state.state_buffer);
  state.RestoreSystemState();
  const int32_t result = state.Restore();
  Check((result == 0) == valid);
  using namespace ilexmap;
  if (!valid) {
    Check(ilex_options.options[0] == 1 && ilex_rd8(kLives) == 3 && ilex_rd8(kStage) == 0);
    return 0;
  }
  Check(ilex_rd8(kStage) <= 6 && ilex_rd8(kEndingStep) <= 2 && ilex_rd8(kWeaponNow) <= 4 && ilex_rd8(kPlayerNo) <= 1);
  Check(ilex_rd8(kLives) >= 1 && ilex_rd8(0x0063) <= 2 && ilex_options.options[0] <= 3);
  state.ApplyOptions();
  Check(ilex_options.options[0] <= 3);
  return 0;
}
