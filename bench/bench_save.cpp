// Save benchmark: the system data's save and load and the checkpoint
// start-up check (load, merge, save back) through the savedata utility on a
// scratch stick, in headless virtual time. Prints one line per measure.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "no_options.h"
#include "console/display.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/savedata.h"
#include "shell/system/system_data.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/netplay/wireless.h"
#include "shell/title/title_numbers.h"
#include "tests/support/temp_dir.h"

namespace {

// Gives each figure twice over: rounds per second of real time, and the virtual frames a round
// took. main points the memory stick at a fresh temporary folder and runs Body under the kernel.
// Body's rounds call Request, which steps Frame until a savedata request ends, and Settle, which
// steps it until the save controller is idle. Frame counts into g_frames, which Measure clears and
// divides by the rounds. g_state plays the title's state: the checkpoint rounds change it and
// BenchState's Capture copies it.
uint8_t g_state[120];

class BenchState : public CCheckpointState {
 public:
  void InitBuffer() override {
    // Capture copies this many bytes into state_buffer, so size and buffer are set together here;
    // the empty parentheses zero the buffer.
    state_size = sizeof g_state;
    state_buffer = new uint8_t[sizeof g_state]();
  }
  int32_t Capture() override {
    std::memcpy(state_buffer, g_state, sizeof g_state);
    return 1;
  }
};

// InitBuffer runs before the object is handed out, so that Capture has a buffer to write to.
CCheckpointState* CreateState() {
  CCheckpointState* s = new BenchState();
  s->InitBuffer();
  return s;
}

}  // namespace

const TitleConfig kTitleConfig = {kTitleAlder, nullptr, 0, nullptr, nullptr, CreateState};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};

namespace {

int g_frames = 0;

void Fail(const char* what, int32_t kind) {
  std::fprintf(stderr, "bench_save: %s of kind %d failed (error %d)\n", what, kind, int(SavedataGetError()));
  pf::kern::StopRun(1);
}

// One turn of the shell's loop. The waits in Request and Settle have no other pause, so the
// vertical blank paces them and g_frames counts the blanks waited for.
void Frame() {
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
  SingletonUse<CSaveController> sc;
  sc->Update();
  ++g_frames;
}

// A request that ends on its first call costs no frame. The error is read only once the request
// has ended.
void Request(int32_t kind) {
  SavedataRequest r;
  r.Arm(kind);
  while (RunSavedataRequest(&r) != 0) Frame();
  if (SavedataGetError() != 0) Fail("request", kind);
}

// The controller can still have work, or a dialog open, after a request has ended, so all three
// signs must clear. When they already are, no frame passes.
void Settle() {
  SingletonUse<CSaveController> sc;
  while (sc->state != 0 || sc->busy || GetUtilityDialogKind() != 0) Frame();
}

template <typename F>
void Measure(const char* what, int rounds, F f) {
  g_frames = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  // The frames are divided as whole numbers, so both frame figures are rounded down first: 1,234
  // frames in 100 rounds print as 12 frames and 12 / 59.94 = 0.2 s.
  std::printf("%s: %.0f per second, %d frames each (%.1f s of play)\n", what, rounds / d.count(), g_frames / rounds,
              g_frames / rounds / 59.94);
}

int Body(SceSize, void*) {
  MemoryStickInit();
  {
    SingletonUse<CSystemData> sd;
    sd->play_state = CSystemData::kSinglePlayer;
  }
  Measure("system data save + load", 100, [] {
    Request(kReqSystemAutoSave);
    Request(kReqSystemAutoLoad);
  });
  SingletonUse<CSaveController> sc;
  sc->LoadImage(CheckpointImage());
  Request(kReqCheckpointStartupCheck);  // the first check finds no entry
  Settle();
  // Takes what the first check left before the directory is built and saved; that save gives the
  // timed checks an entry to load and merge.
  sc->TakePendingState();
  sc->BuildDirectory();
  Request(kReqCheckpointAutoSave);
  Measure("checkpoint start-up check (load, merge, save back)", 100, [&] {
    // Gives each round a state unlike the earlier ones: the byte goes from 0 to 100 over the 100
    // rounds and does not wrap.
    ++g_state[0];
    Request(kReqCheckpointStartupCheck);
    // Lets the controller finish before its error is read, and counts those frames in the round.
    // Request has checked only the savedata error; the controller keeps its own.
    Settle();
    if (sc->error != 0) Fail("start-up check", kReqCheckpointStartupCheck);
  });
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures the system data's save and load and the checkpoint start-up check through the savedata "
      "utility on a scratch stick.";
  if (int status; !bench::NoOptions(argc, argv, "bench_save", kSummary, status)) return status;
  const std::string tmpl = testsupport::MakeTempDir("bench_save_");
  if (tmpl.empty()) return 1;
  pf::io::SetMemstickRoot(tmpl);
  int status = pf::kern::Run(pf::kern::RunConfig{}, Body, nullptr, 0);
  std::filesystem::remove_all(tmpl);
  return status;
}
