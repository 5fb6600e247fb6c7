/*
 * Rewinds the state that LARCH's tests share and hosts the scheduler and the sound observer for
 * them. The fixtures go through ResetAll both before and after a test, so nothing carries over in
 * the data area or the log. RunPasses and SoundCalls work through the file-scope variables below,
 * because their callbacks capture nothing; so one run and one recorder at a time. LoadDataArea
 * fills the area that ResetAll zeroes, so it has to come after the reset.
 */
#include "titles/larch/tests/larch_support.h"

#include <cstring>

#include "platform/kern.h"
#include "portlayer/larch_build.h"
#include "portlayer/ot_draw.h"
#include "portlayer/pad.h"
#include "portlayer/port_screen.h"
#include "portlayer/sound_bank.h"
#include "portlayer/text_planes.h"
#include "service_test.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/larch/adapters/title_classes.h"
#include "shell/sound/sound_manager.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"
#include "tools/larch_data/larch_data.h"

namespace larchtest {

namespace {

SoundCalls* g_calls = nullptr;
int g_pass = 0;
int g_passes = 0;
std::function<void()> g_pass_end;

// The test's hook runs before the count moves, so Pass() inside it still names the pass that is
// ending. With 3 passes this returns false, false, then true to end the run.
bool PassEnd() {
  if (g_pass_end) g_pass_end();
  return ++g_pass >= g_passes;
}

}  // namespace

void ResetAll() {
  UsePortBuild(kLarchBuild);
  ResetLarchBuildForTests();
  ResetOtDrawForTests();
  ResetPortScreenForTests();
  ResetTextPlanesForTests();
  ResetLarchWorkForTests();
  ResetLarchPortForTests();
  ResetLarchInputForTests();
  ResetLarchSoundForTests();
  ResetLarchDisplayForTests();
  ResetLarchFilesForTests();
  ResetCoTasksForTests();
  snd_banks_reset();
  std::memset(larch_data_area, 0, sizeof larch_data_area);
  Log().clear();
}

void LarchTest::TearDown() {
  ResetAll();
  // ResetAll leaves LARCH's build selected, so this has to follow it.
  UsePortBuild(kCedarBuild);
}

void TitleTest::SetUp() {
  LarchTest::SetUp();
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  ResetTitleSettings();
  sd_ = CSystemData::Acquire();
  ps_ = CPlayStats::Acquire();
  sc_ = CSaveController::Acquire();
  if (sc_->state_object == nullptr) sc_->state_object = CreateLarchCheckpointState();
  sc_->ResetResume();
  for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
    sd_->collectibles.switches.data()[i] = 0;
    sd_->collectibles.cheats[i] = 0;
  }
}

void TitleTest::TearDown() {
  sc_->ResetResume();
  CSaveController::Release();
  CPlayStats::Release();
  CSystemData::Release();
  DestroyTitleSettings();
  LarchTest::TearDown();
}

uint8_t& TitleTest::Switch(int32_t index) { return sd_->collectibles.switches.data()[index]; }

std::vector<uint8_t> CharsFileBytes() {
  std::string error;
  std::vector<uint8_t> chars = larchdata::CharsFile(error);
  EXPECT_FALSE(chars.empty()) << error;
  return chars;
}

void LoadDataArea(const std::vector<uint8_t>& chars) {
  const std::vector<uint8_t> sound = larchdata::SoundFile();
  std::memcpy(larch_data_area, sound.data(), sound.size());
  std::memcpy(larch_data_area + larchdisc::kCharsAt, chars.data(), std::min(chars.size(), sizeof larch_data_area - larchdisc::kCharsAt));
  // No file is read here, so the sizes are set by hand; larch_load_stage_bank refuses a bank that
  // lies past the size in entry 1.
  larch_file_table()[0].loaded_size = int32_t(sound.size());
  larch_file_table()[1].loaded_size = int32_t(chars.size());
}

void LoadDataArea() { LoadDataArea(CharsFileBytes()); }

SoundCalls::SoundCalls() {
  g_calls = this;
  SetSoundCallObserver([](const SoundCall& c) {
    std::string text = std::string(c.name) + "(";
    if (c.argc >= 1) text += std::to_string(c.a);
    if (c.argc >= 2) text += ", " + std::to_string(c.b);
    g_calls->calls_.push_back(text + ")");
  });
}

SoundCalls::~SoundCalls() {
  SetSoundCallObserver(nullptr);
  g_calls = nullptr;
}

std::vector<std::string> SoundCalls::Of(const std::string& name) const {
  std::vector<std::string> v;
  for (const std::string& c : calls_) {
    // The bracket makes the match cover the whole name, so a longer name with the same beginning
    // is not counted.
    if (c.rfind(name + "(", 0) == 0) v.push_back(c);
  }
  return v;
}

int RunPasses(int passes, const std::function<void()>& setup, const std::function<void()>& pass_end) {
  g_pass = 0;
  g_passes = passes;
  g_pass_end = pass_end;
  const int status = svctest::RunOnThread([&] {
    co_task_set_pass_end(PassEnd);
    setup();
    co_task_run();
    co_task_clear_all();
    co_task_set_pass_end(nullptr);
  });
  // The hook may refer to the caller's locals, so it is dropped before returning.
  g_pass_end = nullptr;
  return status;
}

// g_pass counts the passes already ended, hence the 1 added.
int Pass() { return g_pass + 1; }

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void Say(const std::string& s) { Log().push_back(s); }

}  // namespace larchtest
