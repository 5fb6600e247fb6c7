/*
 * Runs a test body on a kernel thread over a freshly built 64 KB work image, then ends the tasks
 * the body left and restores the frame hook. Passes belongs inside such a body, because it needs
 * the task table prepared there and a thread that can be delayed. A body creates tasks, carries
 * them forward with Passes and reads the results from the work image, partly through Tiles and
 * BoxCodes.
 */
#include "titles/hazel/tests/play_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/kernel.h"
#include "portlayer/hazel_build.h"
#include "shell/sound/sound_manager.h"
#include "shell/tests/support.h"
#include "tools/hazel_data/hazel_data.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/main_loop.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace hazeltest {

namespace {
constexpr int32_t kFrameMicroseconds = 16667;
}  // namespace

void InGame(const std::function<void()>& body) {
  ASSERT_EQ(shelltest::RunInKernel([&] {
              UsePortBuild(kHazelBuild);
              hazel_clear_static_areas();
              hazel_task_table_init();
              for (HazelTaskRecord& r : hazel_tasks.slots) r = HazelTaskRecord{};
              // The hook does nothing while the body runs, so passes draw nothing; the pointer
              // outlives the test, so the real update goes back in at the end.
              hazel_frame_update_hook = [](int32_t) {};
              hazel_draw_buffers_setup();
              hazel_display_store(320, 240);
              // The fill covers all 64 KB, so it has to come before the program is copied in and
              // linked.
              hazel_work.Fill(0, 0x10000, 0);
              const std::vector<uint8_t> program = hazel_data::ProgramData();
              hazel_work.CopyIn(0, program.data(), uint32_t(program.size()));
              // Linked and patched as a game start leaves it.
              hazel_link_routines_a();
              hazel_link_routines_b();
              hazel_link_routines_c();
              hazel_program_patch_pointers();
              hazel_program_blank_text();
              // No control pressed.
              hazel_work.Fill(hazel_addr::kPort0, 3, 0xFF);
              hazel_text_clear_layer();
              hazel_overlay_clear();
              hazel_live_options = kHazelFactoryOptions;
              hazel_front.dip_flag = 1;
              hazel_work.Write8(hazel_addr::kPort3, 0xDF);
              hazel_work.Write8(hazel_addr::kPort4, 0xFF);
              hazel_work.Fill(hazel_addr::kSoundQueue, 8, 0xFF);
              // A failed ASSERT inside the body returns only from the body, so the clean-up below
              // still runs.
              body();
              hazel_task_kill_all();
              hazel_clear_soft_restart();
              hazel_frame_update_hook = hazel_frame_update;
            }),
            0);
}

void Passes(int32_t frames, const std::function<void(int32_t)>& each) {
  for (int32_t f = 0; f < frames; ++f) {
    if (each) each(f);
    hazel_frame_begin();
    hazel_task_schedule();
    // The main loop's music steps and its wait for the frame's end, in which
    // a task that waits on the kernel otherwise (a file the shell opens)
    // goes on to its next frame wait.
    hazel_fade_step();
    hazel_music_queue_step();
    sceKernelDelayThread(kFrameMicroseconds);
    // Without this, a press set by `each` in pass 0 would be seen again in pass 1.
    for (HazelPlayerInput& p : hazel_input.players) p.plain_pressed = p.stick_pressed = 0;
  }
}

std::vector<uint8_t> Tiles(uint16_t at, int32_t cells) {
  std::vector<uint8_t> t;
  for (int32_t i = 0; i < cells; ++i) t.push_back(hazel_work.Read8(uint16_t(at + 32 * i)));
  return t;
}

void RecordSoundCalls(std::vector<std::string>* calls) {
  // The observer lambda captures nothing and reaches the list through this static; the caller's
  // vector must live until recording is turned off.
  static std::vector<std::string>* g_calls = nullptr;
  g_calls = calls;
  if (calls == nullptr) {
    SetSoundCallObserver(nullptr);
    return;
  }
  SetSoundCallObserver([](const SoundCall& c) {
    std::string text = std::string(c.name) + "(";
    if (c.argc >= 1) text += std::to_string(c.a);
    if (c.argc >= 2) text += ", " + std::to_string(c.b);
    g_calls->push_back(text + ")");
  });
}

std::vector<uint8_t> BoxCodes(uint16_t record) {
  // The width is at offset 2 and the codes start at offset 5: a width of 3 reads record + 5 to
  // record + 7.
  const uint8_t across = hazel_work.Read8(uint16_t(record + 2));
  std::vector<uint8_t> c;
  for (uint8_t i = 0; i < across; ++i) c.push_back(hazel_work.Read8(uint16_t(record + 5 + i)));
  return c;
}

}  // namespace hazeltest
