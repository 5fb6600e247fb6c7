// Helpers of ALDER's tests: a console thread with the work RAM as the game
// sees it, a temporary disc with ALDER's sound files, and the queue of
// sound commands the bridge records.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "service_test.h"
#include "titles/alder/alder.h"

namespace aldertest {

// The program's memory as the game entry leaves it: zeroed, a5 at the work
// RAM, the demonstration sounds on.
inline void FreshMachine() {
  std::memset(WorkRam68k, 0, kWorkRam68kSize);
  std::memset(BoardIoArea, 0, kBoardIoSize);
  cpu = CpuState{};
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr8(cpu.a5 + 0x82d9, 1);
}

// ALDER's sound files on the test's disc.
inline void PutSoundFiles(const svctest::Roots& roots) {
  const std::string dir = roots.disc() + "/PSP_GAME/USRDIR/ALDER/PSX_DATA";
  std::filesystem::create_directories(dir);
  for (const char* f : {"BGM.DAT", "SE.DAT"}) {
    std::filesystem::copy_file(std::string(ALDER_SOUND_DIR) + "/" + f, dir + "/" + f);
  }
}

// Entry n of the sound-command queue: {command, d2, d3}.
struct QueuedCommand {
  uint32_t command, d2, d3;
};
inline QueuedCommand Queued(uint32_t n) {
  const uint32_t at = WorkRamAddr(0x37000) + 16 * n;
  return {rd32(at), rd32(at + 4), rd32(at + 8)};
}

}  // namespace aldertest
