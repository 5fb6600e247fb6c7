// The soft reset, with the whole program running in this process on the
// tests' disc: a reset request taken between passes leaves the main loop's
// frames and starts again from the entry's second step, and the game comes
// back through its boot task.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "host/input.h"
#include "platform/audio_host.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "shell/menus/ingame_menu.h"
#include "titles/alder/alder.h"
#include "titles/alder/board/alder_task.h"
#include "temp_dir.h"

namespace {

struct Seen {
  uint64_t vblank;
  int16_t state;
  uint16_t scene;
  uint8_t boot_slot;
  int32_t request;
};
std::vector<Seen> g_seen;
constexpr uint64_t kResetAt = 600;

void OnVblank(uint64_t n, void*) {
  host::input::OnVblank(n);
  pf::audio::PumpOutput();
  if (cpu.a5 != 0) {
    g_seen.push_back({n, int16_t(rd16(cpu.a5 + kGameState)), uint16_t(rd16(cpu.a5 + kScene)),
                      alder_task_slot(0).state, GetResetRequest()});
  }
  if (n == kResetAt) SetResetRequest();
  if (n == kResetAt + 200) pf::kern::StopRun(0);
}

int Main(SceSize, void*) { return alder_main(0, nullptr); }

TEST(AlderReset, ResetRequestRestartsTheGameFromTheEntry) {
  const std::string disc = std::string(AC_BIN_DIR) + "/../test_disc";
  const std::string stick = testsupport::MakeTempDir("alder_reset_ms_");
  std::filesystem::create_directories(stick);
  pf::io::SetDiscRoot(disc);
  pf::io::SetMemstickRoot(stick);
  pf::kern::RunConfig config;
  config.hooks.on_vblank = OnVblank;
  ASSERT_EQ(pf::kern::Run(config, Main, nullptr, 0), 0);
  std::filesystem::remove_all(stick);

  const auto at = [](uint64_t n) {
    for (const Seen& s : g_seen)
      if (s.vblank == n) return s;
    return Seen{};
  };
  // Before: the title demonstration runs (scene 9, game state 1).
  EXPECT_EQ(at(kResetAt).state, 1);
  EXPECT_EQ(at(kResetAt).scene, 9);
  // The next frame: the request is gone and the boot task is back in slot 0.
  EXPECT_EQ(at(kResetAt + 1).request, 0);
  EXPECT_EQ(at(kResetAt + 1).state, 0);
  EXPECT_NE(at(kResetAt + 1).boot_slot, kTaskFree);
  // And the attract cycle starts over with the title demonstration.
  EXPECT_EQ(at(kResetAt + 100).state, 1);
  EXPECT_EQ(at(kResetAt + 100).scene, 9);
  EXPECT_EQ(at(kResetAt + 100).boot_slot, kTaskFree);
}

}  // namespace
