// GINKGO benchmark: the ginkgo module headless on the demo disc (SEQUOIA's
// program under GINKGO's record and configuration: start-up, the title
// with its ranking, the attract's demonstration, and a one-player game
// started from the title, and that game with the formation phase started
// once the craft flies, which keeps its three blocks busy), in rounds of a
// fresh process each. Its own program beside bench_sequoia's, since a
// process carries one module's configuration (GINKGO's record with a frame
// update that can start the phase). Prints each part against real time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "portlayer/pad.h"
#include "titles/ginkgo/record_values.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"

namespace {

constexpr int32_t kFormationPhaseEvent = 186;

// Each frame's pad step of port 0 starts the formation phase the first
// frame the craft flies (its event, as a stage's list fires it), and says
// the first frame its three blocks are busy.
void FormationPadForm(int32_t port) {
  pad_update_port_sequoia(port);
  static bool started = false, busy = false;
  if (port != 0 || sequoia_playing != 1) return;
  if (!started && sequoia_player(0).state == kPlayerPlaying) {
    started = true;
    sequoia_event_id = kFormationPhaseEvent;
    sequoia_tables().stage_events[kFormationPhaseEvent]();
  }
  bool all = started;
  for (int32_t area = 1; area <= 3; ++area) all = all && sequoia_big_anchor(area)->kind != kKindFree;
  if (all && !busy)
    std::fprintf(stderr, "bench_ginkgo: the formation phase's three blocks busy from frame %u\n",
                 unsigned(sequoia_frame_counter));
  busy = busy || all;
}

// With GINKGO_BENCH_FORMATION set, the pad step is the one above.
void FormationFrameUpdate() {
  if (std::getenv("GINKGO_BENCH_FORMATION") != nullptr) pad_set_port_form(FormationPadForm);
  ginkgo_frame_update();
}

}  // namespace

const SequoiaModuleRecord kSequoiaModule = GinkgoRecordWithFrameUpdate(FormationFrameUpdate);

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the ginkgo module headless on the demo disc, in rounds of a fresh process each, and says how much faster "
      "than real time its title, attract, a one-player game and the formation phase run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_ginkgo", kSummary, status)) return status;
  // Without a pad: the title and ranking from about frame 20, the demo
  // from about 500.
  const std::vector<modulebench::Window> attract = {
      {60, 460, "the title and the ranking"},
      {600, 1400, "the attract's demonstration"},
  };
  // START on the title at 300, NEW GAME at 360; the take-off and the stage.
  const std::string pads = "@300\n3 start\n@360\n3 cross\n@900\n120 left up\n";
  const std::vector<modulebench::Window> game = {{500, 2500, "a one-player game's first stage"}};
  const char* kNeeded = "PSP_GAME/USRDIR/GINKGO/PSX_DATA/CHAR.DEE";
  // The same game with the formation phase from the take-off on: 30
  // seconds of big formations into whichever block is free.
  const std::vector<modulebench::Window> formation = {{1400, 2600, "the formation phase with its three blocks busy"}};
  bool ok = modulebench::Run("ginkgo", ginkgo_main, kNeeded, attract) &&
            modulebench::Run("ginkgo", ginkgo_main, kNeeded, game, pads);
  setenv("GINKGO_BENCH_FORMATION", "1", 1);
  ok = ok && modulebench::Run("ginkgo", ginkgo_main, kNeeded, formation, pads);
  return ok ? 0 : 1;
}
