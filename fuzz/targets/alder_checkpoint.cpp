// A checkpoint restored into ALDER and played: ALDER's state block (the
// game's statistics, the extend scores, lives and difficulty, the scene, the
// item gauge, the first player's stock, score and state bytes, the shell
// settings and the cheat switches) in a checkpoint image as the hand-over
// gives it, taken by the save controller; a game then starts as the start
// confirmation's Continue starts it and plays a few seconds, restoring the
// block as the play and the ship's entry take it. Input: the game level the
// record names, then the block (cut or padded to the state's size).
#include <algorithm>
#include <cstring>
#include <vector>

#include "console/kernel.h"
#include "fuzz/alder_image.h"
#include "fuzz/fuzz.h"
#include "fuzz/title.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/alder/alder.h"
#include "titles/alder/board/alder_task.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/flow.h"
#include "titles/alder/objects/hit_checks.h"
#include "titles/alder/players/players.h"
#include "translate68k/runtime/task_thread.h"

namespace {

// Four seconds: the ship's entry, where the second restore takes place,
// comes within the first half second.
constexpr int kFrames = 240;

// Task slot 0: the credit screen, which the start then leaves for the game.
void StartEntry() {
  alder_credit_begin();
  alder_task_end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::vector<uint8_t>& base = fuzz::AlderPlaceholderImage();
  static uint8_t* image = static_cast<uint8_t*>(pf::ArenaAlloc(alder::kImageBytes));
  shelltest::Diagnostics quiet;
  shelltest::RunInKernel([&] {
    fuzz::PrepareTitle();
    std::memcpy(image, base.data(), alder::kImageBytes);
    alder_program_image = image;
    alder_program_lists_index();
    alder_hit_boxes_index();
    CreateTitleSettings();
    ResetTitleSettings();
    RestoreTitleSettings();
    {
      SingletonUse<CSystemData> sd;
      SingletonUse<CPlayStats> stats;
      SingletonUse<CSaveController> sc;
      {
        CSystemData fresh;
        CMemoryStream s;
        s.WriteObject(fresh);
        sd->Load(s);
      }

      // The image as the save controller writes one: this title's record and
      // block, the others free.
      ClearCheckpointImage();
      sc->LoadImage(CheckpointImage());
      std::vector<uint8_t> block(size_t(sc->StateSize()), 0);
      std::memcpy(block.data(), data + 1, std::min(block.size(), size - 1));
      CheckpointDirectory dir{};
      dir.records[kTitleConfig.title_number].used = 1;
      dir.records[kTitleConfig.title_number].game_level = data[0];
      CheckpointBlock blocks[kTitleCount] = {};
      blocks[kTitleConfig.title_number] = {block.data(), uint32_t(block.size())};
      AssembleCheckpointImage(dir, blocks, CheckpointImage());
      sc->LoadImage(CheckpointImage());

      // The start confirmation's Continue.
      if (sc->HasTitleCheckpoint()) RequestCheckpointResume();
      sd->play_state = CSystemData::kSinglePlayer;
      stats->BeginGame();
      wireless_start_mode = 6;

      task_thread_reset();
      alder_task_table_clear();
      alder_task_free_init();
      for (int n = 0; n < kTaskSlots; ++n) alder_task_slot(n).stack_top = WorkRamAddr(0x1c100 + 0x100 * uint32_t(n));
      cpu.d0 = 0;
      cpu.a0 = Addr(reinterpret_cast<const void*>(&StartEntry));
      alder_task_create();
      for (int frame = 0; frame < kFrames; ++frame) {
        alder_task_frame_tick();
        alder_task_sweep();
        sceKernelDelayThread(16000);
      }
      sc->ResetResume();
      stats->DropScoreRecord();
    }
    pf::kern::StopRun(0);
  });
  return 0;
}
