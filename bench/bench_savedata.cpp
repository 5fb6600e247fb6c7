// Savedata benchmark: automatic saves and loads of a system-data-sized save
// (30 KB, keyed, with a 16 KB icon) through the whole dialog cycle, on a
// scratch memory stick. Prints one line per measure.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "no_options.h"
#include "console/utility.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/memstick.h"
#include "tests/support/temp_dir.h"

namespace {

// Times whole savedata dialogs, from start to shutdown, in real time and without a kernel run.
// main fills one Block and gives it to Measure twice; Measure sets the mode and has RunDialog go
// through kRounds cycles. The saves must come first, as they leave on the scratch stick the entry
// that the loads read.
constexpr int kRounds = 300;
constexpr uint32_t kDataSize = 30720;
constexpr uint32_t kIconSize = 16824;

// The parameters point into data and icon of the same object, so a copied Block would still use
// the first one's buffers.
struct Block {
  SceUtilitySavedataParam p;
  uint8_t data[kDataSize];
  uint8_t icon[kIconSize];
};

// Returns -1 when the dialog does not start, otherwise the result it left. Each turn reads the
// status once and takes the one step that fits it: update while visible, shut down on quit, and
// finish on none, when the result is read. Any other status is just polled again.
int RunDialog(Block& b) {
  if (sceUtilitySavedataInitStart(&b.p) != 0) return -1;
  for (;;) {
    int s = sceUtilitySavedataGetStatus();
    if (s == PSP_UTILITY_DIALOG_VISIBLE) sceUtilitySavedataUpdate(1);
    if (s == PSP_UTILITY_DIALOG_QUIT) sceUtilitySavedataShutdownStart();
    if (s == PSP_UTILITY_DIALOG_NONE) return b.p.base.result;
  }
}

double Measure(Block& b, int mode) {
  b.p.mode = mode;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    if (RunDialog(b) != 0) {
      std::fprintf(stderr, "mode %d failed: %08x\n", mode, uint32_t(b.p.base.result));
      std::exit(1);
    }
  }
  std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
  return kRounds / d.count();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures automatic saves and loads of a system-data-sized save through the whole dialog cycle on"
      " a scratch stick.";
  if (int status; !bench::NoOptions(argc, argv, "bench_savedata", kSummary, status)) return status;
  const std::string tmpl = testsupport::MakeTempDir("bench_savedata_");
  if (tmpl.empty()) return 1;
  pf::io::SetMemstickRoot(tmpl);
  pf::memstick::Reset();
  pf::utility::ResetDialogsForTests();

  // The parentheses zero the block, so the icon, which nothing fills, is saved as zeroes.
  Block* b = new Block();
  b->p.base.size = kSavedataParamSize;
  std::strcpy(b->p.gameName, "QXWV48261");
  std::strcpy(b->p.saveName, "E000");
  std::strcpy(b->p.fileName, "SAVE.DAT");
  // A pattern that repeats every 256 bytes, cut to a byte: i = 20 gives 260, stored as 4.
  for (uint32_t i = 0; i < kDataSize; ++i) b->data[i] = uint8_t(i * 13);
  b->p.dataBuf = b->data;
  b->p.dataBufSize = kDataSize;
  b->p.dataSize = kDataSize;
  b->p.icon0FileData.buf = b->icon;
  b->p.icon0FileData.bufSize = kIconSize;
  b->p.icon0FileData.size = kIconSize;
  std::memcpy(b->p.key, "abcd", 4);

  std::printf("savedata auto saves per second: %.0f\n", Measure(*b, PSP_UTILITY_SAVEDATA_AUTOSAVE));
  std::printf("savedata auto loads per second: %.0f\n", Measure(*b, PSP_UTILITY_SAVEDATA_AUTOLOAD));
  delete b;
  std::filesystem::remove_all(tmpl);
  return 0;
}
