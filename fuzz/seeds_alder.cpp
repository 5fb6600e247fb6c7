// Makes the seeds of the fuzz targets built with ALDER: fuzz_seeds_alder OUT
// writes the save side's images as the shell writes them with ALDER's
// settings block and checkpoint state, and the block ALDER's checkpoint state
// captures of a game in play (alder_checkpoint).
#include <string>

#include "fuzz/seeds.h"
#include "fuzz/title.h"
#include "shell/save/save_controller.h"
#include "shell/tests/support.h"

namespace {

void CheckpointSeeds() {
  shelltest::RunInKernel([] {
    fuzz::PlayTitleGame();
    CCheckpointState* state = CreateCheckpointState();
    if (state == nullptr || state->state_buffer == nullptr) {
      seeds::Fail("no checkpoint state");
      return;
    }
    state->Capture();
    const seeds::Bytes block(state->state_buffer, state->state_buffer + state->state_size);
    for (uint8_t level : {0, 2}) {
      seeds::Put("alder_checkpoint", "level" + std::to_string(level), seeds::Cat({level}, block));
    }
    state->Release();
  });
}

}  // namespace

int main(int argc, char** argv) {
  return seeds::Main(argc, argv, [] {
    seeds::SaveSeeds("_alder");
    CheckpointSeeds();
  });
}
