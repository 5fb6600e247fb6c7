// Helpers of the shell's tests: a run of the kernel, a disc folder, and the
// diagnostics the shell printed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {

// Runs `body` as "user_main" and returns the run's status.
int RunInKernel(std::function<void()> body);

// Runs StartupRestore on a kernel thread with the argument block `args` as
// the loader cuts it into arguments: the run's status, and whether the
// start-up went on (false: it started another program).
struct StartResult {
  int status;
  bool went_on;
};
StartResult StartFromArgs(std::vector<uint8_t> args);
// One argument as the loader hands it over: its bytes and the ending zero
// (an empty argument: an empty block).
std::vector<uint8_t> ArgBlock(const char* arg);

// Starts a console thread running `body`; returns its id.
int SpawnThread(const char* name, int priority, std::function<void()> body);

// Captures the shell's diagnostic prints while it lives.
class Diagnostics {
 public:
  Diagnostics();
  ~Diagnostics();
  const std::string& text() const;
  bool Contains(const std::string& s) const { return text().find(s) != std::string::npos; }
  void Clear();
};

// A disc folder made for one test, removed afterwards; the platform's disc
// root points at it while it lives.
class TempDisc {
 public:
  TempDisc();
  ~TempDisc();
  const std::string& root() const { return root_; }
  // Writes a file below the root ("PSP_GAME/USRDIR/DATA.DPC").
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) const;

 private:
  std::string root_;
};

std::vector<uint8_t> ReadHostFile(const std::string& path);

// Hands the pad one sample: `buttons` (PSP_CTRL_* bits) and the stick.
void SamplePad(uint32_t buttons, uint8_t lx = 128, uint8_t ly = 128);

// The ids of the screens the in-game menu opened since the list was last
// cleared, in order, as its observer hears them.
std::vector<int32_t>& Opened();
// Empties the list and installs its observer.
void WatchOpenedScreens();

}  // namespace shelltest
