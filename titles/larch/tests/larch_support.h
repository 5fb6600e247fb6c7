// What LARCH's tests share: every piece of the port and the game program
// back to module start, the data area filled from tools/larch_data's files
// as the start-up loads them, the sound facade's calls as text, and the
// scheduler run on a test thread for a number of passes with the frame's end
// left to the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "titles/larch/tasks/scheduler.h"

class CPlayStats;
class CSaveController;
class CSystemData;

namespace larchtest {

// All of LARCH's state, the port screen, text planes and LARCH's build back
// to their start; LARCH's build in use.
void ResetAll();

class LarchTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override;
};

// LARCH's title classes made and the shell's system data, play statistics
// and save controller held (every collectible switch off).
class TitleTest : public LarchTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  uint8_t& Switch(int32_t index);

  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
  CSaveController* sc_ = nullptr;
};

// The data area as the start-up's two loads leave it, from the builder's
// files (`chars` may be damaged by the caller first).
void LoadDataArea();
std::vector<uint8_t> CharsFileBytes();
void LoadDataArea(const std::vector<uint8_t>& chars);

// The shell's music and effect calls ("SePlay(9, 1)", "BgmStop()") while it lives.
class SoundCalls {
 public:
  SoundCalls();
  ~SoundCalls();
  SoundCalls(const SoundCalls&) = delete;
  SoundCalls& operator=(const SoundCalls&) = delete;
  std::vector<std::string> Of(const std::string& name) const;
  const std::vector<std::string>& all() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

// The scheduler on a test thread: `setup` runs first (starting tasks), then
// co_task_run for `passes` passes, each ended by `pass_end` (null: nothing)
// and counted in Pass(); the run's status.
int RunPasses(int passes, const std::function<void()>& setup, const std::function<void()>& pass_end = nullptr);
// The pass being run (from 1).
int Pass();
// A log the tasks of a test write.
std::vector<std::string>& Log();
void Say(const std::string& s);

}  // namespace larchtest
