// Helpers of SEQUOIA's game tests, which run under the module's own face:
// the game's work as a fresh first pass leaves it, the quads a renderer
// linked into an ordering-table entry, the kernel with a clock task in
// slot 10, and whole passes of the module's main routine on the tests'
// disc with a watcher at every vertical blank.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "portlayer/prim.h"
#include "titles/sequoia/kernel/tasks.h"

struct SequoiaDrawBuffer;
struct SequoiaProgramTables;
struct SequoiaStageData;

namespace seqtest {

// The settings block at its defaults and in the game, the work as the
// first pass's reset leaves it, the draw buffers made (screen mode 1,
// display mode 0), the game running, no tasks.
void FreshGame();

// FreshGame with the object area cleared and the players' records pointed
// at. With `tables` and `stages`, the program's tables are in use with a
// copy of its stage data that the test may change.
void FreshPlay(SequoiaProgramTables* tables = nullptr, SequoiaStageData* stages = nullptr);

// The quads linked at entry n of a buffer's ordering table, the one drawn
// first first.
std::vector<const PrimPolyFT4*> Linked(const SequoiaDrawBuffer& b, int32_t n);

// Runs the tasks on the kernel with a clock in slot 10 that counts one tick
// a pass and calls `each_frame` with the frame's number first; the run ends
// when a body calls Stop() or after `frames` frames. The run's status.
int RunTasks(std::vector<std::pair<int32_t, SequoiaTaskEntry>> tasks, int32_t frames,
             std::function<void(int32_t frame)> each_frame = {});
[[noreturn]] void Stop();

// The sound facade's calls ("name(a, b)") while `body` runs on the kernel,
// and while tasks run as RunTasks runs them (with the frame of each call
// before it: "frame: name(a, b)").
std::vector<std::string> CallsOf(const std::function<void()>& body);
std::vector<std::string> CallsOfTasks(std::vector<std::pair<int32_t, SequoiaTaskEntry>> tasks, int32_t frames,
                                      std::function<void(int32_t frame)> each_frame = {});

// The program's lines ("sequoia: " taken off) with the frame each was said
// in, from Listen() until Quiet(); the run sets `frame` as it goes.
struct SaidLines {
  std::vector<std::pair<int32_t, std::string>> lines;
  int32_t frame = 0;
  void Listen();
  static void Quiet();
  // The frame of the nth line equal to `what` (that begins with it, with
  // `prefix`), or -1.
  int32_t At(const std::string& what, int32_t nth = 0, bool prefix = false) const;
};

// Runs sequoia_main on the tests' disc for `vblanks` vertical blanks; a
// watcher thread calls `each` after each vertical blank's frame, before the
// next. What the module printed goes to `diagnostics`. The run's status.
int RunMain(int32_t vblanks, const std::function<void(int32_t vblank)>& each, std::string* diagnostics = nullptr);

}  // namespace seqtest
