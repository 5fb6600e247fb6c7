// The save side's tests: a scratch memory stick, the shell's save state
// reset between tests, frames of the game and the stick's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/save/savedata.h"

namespace shelltest {

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `body` in the kernel after resetting the shell's save state: a
  // fresh stick layer, system data, title area, checkpoint image and
  // controller; a game running (play state 0).
  void Run(std::function<void()> body);

  // Every file under the stick's root, by path.
  std::map<std::string, std::vector<uint8_t>> StickFiles() const;
  std::vector<uint8_t> SaveFile(const std::string& entry) const;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

// In the kernel: one game frame (the menu with its screens, the vertical
// blank, the utility dialog's step).
void GameFrame();
// Frames until the save side is idle (bounded); false when it never was.
bool PlayUntilSettled();
// In the kernel: one frame of the save side alone (the vertical blank, the
// utility dialog's step, the save controller), no screens.
void SaveFrame();
// Save frames until the controller and the utility are idle (bounded).
bool UntilControllerIdle();
// Runs a request of the kind to its end, answering its questions with
// `answer` and its results with OK when it has no automatic answers.
void RunRequest(SavedataRequest& request, int32_t kind, int32_t answer = 0);
// Writes an entry as it is, with the memory-stick layer: `entry` "E000" or
// "E001", keyed as the shell keys it.
void WriteEntry(const char* entry, const std::vector<uint8_t>& bytes);
// A checkpoint image with the titles' blocks (filled with the given byte,
// `size` bytes each), laid out in title order with its checksum.
std::vector<uint8_t> MakeImage(const std::map<int, std::pair<uint8_t, uint32_t>>& blocks);
// Used records of a checkpoint image: title -> first byte of its block.
std::map<int, int> Checkpoints(const std::vector<uint8_t>& image);

}  // namespace shelltest
