// LARCH's block of the record area and its checkpoint block from save data
// (the block's 547 bytes, then the checkpoint's 104): the shell's check and
// LARCH's own, the load into the settings image, the switch bytes, then the
// checkpoint's restore and the stage it names loaded, then frames of play
// from the restored checkpoint on the game's tasks. What the game indexes
// with must then lie in range, and a refused block must leave the game and
// the system data as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/tests/support.h"
#include "portlayer/larch_build.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/stage/script.h"
#include "titles/larch/tasks/scheduler.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr size_t kBlock = 547, kState = 104;

// Past the stage's introduction into its first section.
constexpr int32_t kPlayPasses = 900;
int32_t g_passes = 0;

bool InPrograms(const MotionProgram* p) { return p == nullptr || (p >= kLarchPrograms && p < kLarchPrograms + kLarchProgramCount); }

// The game from the restored checkpoint, as the start takes it: the record
// into player 1's saved one, the stage's script, its turn.
void PlayFromCheckpoint() {
  LarchWork& w = larch_work;
  w.in_play = 128;
  w.first_extend = larch_extend_table(w.switches_a).scores[0];
  larch_copy_player_record(w.player, w.saved[0]);
  g_passes = 0;
  shelltest::RunInKernel([] {
    co_task_set_pass_end([] { return ++g_passes >= kPlayPasses; });
    co_task_start(0, [] { larch_start_players(larch_work.player.stage); });
    co_task_run();
    co_task_clear_all();
    co_task_set_pass_end(nullptr);
  });
  Check(g_passes == kPlayPasses);
  Check(w.player.stage >= 0 && w.player.stage <= 10);
  for (const LarchObject& o : w.objects) Check(InPrograms(o.program) && InPrograms(o.death_program));
  const StageEvent* cursor = static_cast<const StageEvent*>(w.script_cursor);
  Check(cursor == nullptr || (cursor >= kLarchScriptEvents && cursor < kLarchScriptEvents + kLarchScriptStarts[kLarchScripts + 1]));
}

bool InExtends(const uint8_t* p) {
  for (const LarchExtendTable& t : kLarchExtends) {
    for (int32_t k = 0; k < t.entries; ++k) {
      if (p == t.scores[k]) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), UsePortBuild(kLarchBuild), true);
  (void)made;
  shelltest::Diagnostics quiet;
  ResetLarchWorkForTests();
  uint8_t* block = TitleArea() + kRecordAreaLarch.offset;
  std::memset(block, 0, kBlock);
  std::memcpy(block, data, size < kBlock ? size : kBlock);
  RestoreTitleSettings();
  const LarchSettingsBlock& b = larch_settings_block();
  Check(b.options[0] <= 3 && b.options[1] <= 3 && b.options[3] <= 2 && b.options[4] <= 3);
  for (const auto& keys : b.keys) {
    for (const int8_t k : keys) Check(k >= 0 && k <= 7);
  }
  for (const auto& ranking : b.rankings) {
    for (int32_t e = 0; e < 5; ++e) {
      for (int32_t d = 0; d < 8; ++d) Check(ranking[16 * e + d] <= 9);
    }
  }
  larch_switches_from_settings();
  Check(larch_settings[larchset::kStartMode] <= 2);

  CSaveController* sc = CSaveController::Acquire();
  if (sc->state_object == nullptr) sc->state_object = CreateLarchCheckpointState();
  const size_t rest = size > kBlock ? size - kBlock : 0;
  std::memset(sc->state_object->state_buffer, 0, kState);
  std::memcpy(sc->state_object->state_buffer, data + kBlock, rest < kState ? rest : kState);
  LarchWork& w = larch_work;
  w.player = LarchPlayerRecord{};
  w.player.lives = 77;
  const uint8_t difficulty = larch_settings[larchset::kDifficulty];
  const bool taken = LarchCheckpointFault(sc->state_object->state_buffer) == nullptr;
  Check((sc->state_object->Restore() == 0) == taken);
  if (!taken) {
    Check(w.player.lives == 77 && w.player.stage == 0);
    Check(larch_settings[larchset::kDifficulty] == difficulty);
  } else {
    Check(w.player.stage >= 0 && w.player.stage <= 10 && w.player.lives != 0);
    Check(InExtends(w.player.next_extend));
    Check(larch_settings[larchset::kDifficulty] <= 3 && larch_settings[larchset::kExtend] <= 3);
    // What the stage picks: its bank (nothing loaded here: refused, in
    // range) and its script.
    larch_load_stage_bank(w.player.stage);
    Check(larch_loaded_bank >= 0 && larch_loaded_bank <= 10);
    Check(kLarchScriptTable[w.player.stage] != nullptr);
    PlayFromCheckpoint();
  }
  sc->state_object->RestoreSystemState();
  sc->state_object->ApplyOptions();
  CSaveController::Release();
  StoreTitleSettings();
  return 0;
}
