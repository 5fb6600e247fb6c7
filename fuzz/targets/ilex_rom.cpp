// ILEX's service commands and its boot and attract over a ROM part and work
// RAM from the input: up to eight requests (command, argument), then the
// image's bytes, then the ROM banks'. Whatever the records, pointers and
// values say, the commands write only work RAM and the text and background
// layers (0x0000-0x2FFF): the ROM part and everything above the layers stay
// as they were. Then the boot and a thousand frames of each attract step
// (the splash, the title with its full redraw, the ranking, the
// demonstration with the camera's scroll-in and the stage's frames, the
// front end), one service request served a frame: every loop ends and the
// fixed ROM data stays as it was. Last, 600 stage frames of the player, his
// four shots and the 40 enemies, every record as the input's work RAM holds
// it but made live, the pad's bits from the requests: every loop ends and
// nothing leaves the image. Then whole game frames from the game mode's
// entry points (a loop's opening, the last stage's second opening, a
// stage's clear with its walk, key and gate, the ending's scene and texts,
// the continue screen), with the blocks, items and missiles live too:
// every loop ends and the fixed ROM data stays as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz.h"
#include "portlayer/ilex_build.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/game_frame.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/renderer.h"

namespace {

using namespace ilexmap;

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr uint32_t kFixed = 0x6000;
constexpr int kFramesAStep = 1000, kStageFrames = 600, kGameFrames = 400;
// The player's and shots' records (0x0500-0x062F), the enemies' (0x0880-
// 0x0FFF) and what lies between.
constexpr uint32_t kObjects = 0x0500, kObjectsEnd = 0x1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (UsePortBuild(kIlexBuild), CreateTitleSettings(), ilex_frames_register(), true);
  (void)ready;
  fuzz::Input in(data, size);
  uint8_t requests[8][2];
  for (auto& r : requests) {
    r[0] = in.U8();
    r[1] = in.U8();
  }
  std::memset(ilex_ram.image, 0, sizeof ilex_ram.image);
  for (uint32_t at = 0; at < 0x10000 && in.left() > 0; ++at) ilex_ram.image[at] = in.U8();
  std::memset(ilex_ram.banks, 0, sizeof ilex_ram.banks);
  for (auto& bank : ilex_ram.banks)
    for (uint8_t& b : bank) b = in.U8();
  const std::vector<uint8_t> before(ilex_ram.image + 0x3000, ilex_ram.image + 0x10000);
  // The player, his shots and the enemies as the input has them.
  const std::vector<uint8_t> objects(ilex_ram.image + kObjects, ilex_ram.image + kObjectsEnd);
  for (const auto& r : requests) kIlexServiceHandlers[r[0] % kIlexServiceCommands](r[1]);
  Check(std::memcmp(before.data(), ilex_ram.image + 0x3000, before.size()) == 0);

  // The boot and the attract's steps, as the frame loop runs them.
  const std::vector<uint8_t> rom(ilex_ram.image + kFixed, ilex_ram.image + 0x10000);
  ilex_port_reset_for_tests();
  ilex_renderer_reset_for_tests();
  ilex_frames_register();
  ilex_front_end(1);
  ilex_port.switch_setting_a = 0x7F;
  ilex_port.switch_setting_b = 0xFF;
  ilex_port.front_state = kFrontRunning;
  ilex_wr16(kSvcWp, kServiceRing);
  ilex_wr16(kSvcRp, kServiceRing);
  ilex_fill(kServiceRing, 0x40, 0xFF);
  ilex_wr16(kSndWp, kSoundRing);
  ilex_wr16(kSndRp, kSoundRing);
  ilex_wr8(kGameMode, 0);
  ilex_fill(kModeTimer, kTestSwitch - kModeTimer + 1, 0);
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      ilex_serve_service_request();
      ilex_select_frame_buffer();
      ilex_game_frame();
    }
  };
  frames(4);
  for (uint8_t step = 0; step <= 4; ++step) {
    ilex_wr8(kGameMode, 1);
    ilex_wr8(kModeStep, step);
    ilex_fill(kStepTimer, kTestSwitch - kStepTimer, 0);
    frames(kFramesAStep);
  }
  Check(std::memcmp(rom.data(), ilex_ram.image + kFixed, rom.size()) == 0);

  // Stage frames: every record live (the enemies keep their other bits).
  ilex_copy_in(kObjects, objects.data(), uint32_t(objects.size()));
  ilex_wr8(0x0500, 1);
  for (uint32_t n = 0; n < 4; ++n) ilex_wr8(0x0530 + 64 * n, ilex_rd8(0x0530 + 64 * n) | 1);
  for (uint32_t k = 0; k < 40; ++k) ilex_wr8(0x0880 + 48 * k, ilex_rd8(0x0880 + 48 * k) | 1);
  ilex_wr8(kInGame, 1);
  ilex_port.blank_frames = 0;
  for (int f = 0; f < kStageFrames; ++f) {
    ilex_wr8(kInput1, requests[f % 8][(f / 8) % 2]);
    ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    ilex_serve_service_request();
    ilex_stage_frame();
  }
  Check(std::memcmp(rom.data(), ilex_ram.image + kFixed, rom.size()) == 0);

  // Whole game frames (game mode 2) from its entry points, the objects as
  // the input has them and every block, item and missile record live.
  struct Entry {
    uint8_t mode_step, sub_step, stage_entry, stage, ending;
  };
  static const Entry kEntries[] = {{1, 0, 0, 0, 0}, {1, 0, 1, 6, 0}, {1, 2, 1, 0, 0}, {1, 2, 1, 5, 0},
                                   {1, 2, 0, 6, 1}, {4, 0, 1, 0, 0}};
  for (const Entry& e : kEntries) {
    ilex_copy_in(kObjects, objects.data(), uint32_t(objects.size()));
    for (uint32_t k = 0; k < 30; ++k) ilex_wr8(0x1000 + 32 * k, ilex_rd8(0x1000 + 32 * k) | 1);
    for (uint32_t k = 0; k < 6; ++k) ilex_wr8(0x13C0 + 32 * k, ilex_rd8(0x13C0 + 32 * k) | 1);
    for (uint32_t a : {0x15D2u, 0x1602u}) ilex_wr8(a, ilex_rd8(a) | 1);
    ilex_wr8(kGameMode, 2);
    ilex_wr8(kModeStep, e.mode_step);
    ilex_wr8(kSubStep, e.sub_step);
    ilex_fill(kSub2Step, kSub3Step - kSub2Step + 1, 0);
    ilex_wr8(kStageEntry, e.stage_entry);
    ilex_wr8(kStage, e.stage);
    ilex_wr8(kEndingStep, e.ending);
    ilex_port.resume_phase = 1;
    for (int f = 0; f < kGameFrames; ++f) {
      ilex_wr8(kInput1, requests[f % 8][(f / 8) % 2]);
      ilex_wr8(kServiceBusy, 0);
      ilex_serve_service_request();
      ilex_select_frame_buffer();
      ilex_game_frame();
    }
    Check(std::memcmp(rom.data(), ilex_ram.image + kFixed, rom.size()) == 0);
  }
  return 0;
}
