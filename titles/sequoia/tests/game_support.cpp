/*
 * Puts the game's global state back to a known start and runs parts of the game, or all of it,
 * inside the test kernel, collecting what they did. FreshPlay builds on FreshGame, and
 * CallsOfTasks wraps RunTasks with a sound observer. Task entries and observers carry no data of
 * their own, so they reach the callback, frame limit, frame number and listener through file
 * globals; one recording or listener can therefore be active at a time.
 */
#include "titles/sequoia/tests/game_support.h"

#include <cstring>
#include <filesystem>

#include "console/display.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/ptr32.h"
#include "portlayer/display.h"
#include "portlayer/pad.h"
#include "portlayer/x320_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/debug_print.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "temp_dir.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace seqtest {
namespace {

std::function<void(int32_t)> g_each_frame;
int32_t g_frames = 0;

// Runs as a task beside the ones under test. The callback comes before the limit check, so with a
// limit of 3 it sees frames 1, 2 and 3. The tick count is set rather than incremented, so ticks do
// not pile up between rounds.
void Clock() {
  for (int32_t frame = 1;; ++frame) {
    if (g_each_frame) g_each_frame(frame);
    if (frame >= g_frames) Stop();
    sequoia_task_ticks = 1;
    sequoia_task_sleep(0);
  }
}

}  // namespace

namespace {

// Screen requests an earlier test left waiting.
void ClearRequests() {
  if (CInGameMenu* menu = CInGameMenu::Existing()) {
    for (int32_t& slot : menu->requestQueue) slot = CInGameMenu::kFreeSlot;
  }
  GameResetRequest = 0;
}

}  // namespace

// The option record is zeroed before the title settings are restored, and screen_mode is set after
// both, so neither step can overwrite the 1.
void FreshGame() {
  ClearRequests();
  for (SequoiaTaskSlot& slot : sequoia_task_slots) slot = SequoiaTaskSlot{};
  for (SequoiaTaskContext& context : sequoia_task_contexts) context = SequoiaTaskContext{};
  sequoia_task_enabled = 0;
  std::memset(sequoia_option_record, 0, sizeof sequoia_option_record);
  CreateTitleSettings();
  ResetTitleSettings();
  SetWallpaperSet(0);
  RestoreTitleSettings();
  sequoia_restart = 0;
  sequoia_game_work_reset();
  // The map is two runs of kTextCells: the first is filled with kBlank, the second with zero. The
  // panel map below has the same layout.
  std::memset(sequoia_text_map, kBlank, kTextCells);
  std::memset(sequoia_text_map + kTextCells, 0, kTextCells);
  std::memset(sequoia_panel_map, kBlank, kPanelCells);
  std::memset(sequoia_panel_map + kPanelCells, 0, kPanelCells);
  sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = 1;
  sequoia_display_mode = 0;
  sequoia_draw_buffers_make();
  sequoia_credits = 0;
  sequoia_credit_logic = 0;
  sequoia_pause_state = 0;
  sequoia_pause_owner = 0;
  sequoia_pause_prev = 0;
  std::memset(sequoia_pause_cursor, 0, sizeof sequoia_pause_cursor);
  sequoia_stage_select_latch = 0;
  sequoia_menu_count = 0;
  sequoia_render_counts = SequoiaRenderCounts{};
  sequoia_scroll_maps[0] = sequoia_map_a;
  sequoia_scroll_maps[1] = sequoia_map_b;
  std::memset(sequoia_pad_words, 0, sizeof sequoia_pad_words);
  std::memset(sequoia_map_prev, 0, sizeof sequoia_map_prev);
  std::memset(sequoia_cross_lock, 0, sizeof sequoia_cross_lock);
  std::memset(sequoia_start_latch, 0, sizeof sequoia_start_latch);
  std::memset(sequoia_filter_latch, 0, sizeof sequoia_filter_latch);
  std::memset(sequoia_weapon_prev, 0, sizeof sequoia_weapon_prev);
  sequoia_resume_request = 0;
  std::memset(sequoia_vibration, 0, sizeof sequoia_vibration);
  sequoia_pad_presence = 0;
  std::memset(sequoia_sound_codes, 0, sizeof sequoia_sound_codes);
  sequoia_sound_paused = 0;
  sequoia_frame_counter = 0;
  sequoia_warning_loop = 0;
  sequoia_display_change = -1;
}

// With either pointer null only the state is reset, and the tables in use stay as they were.
// Otherwise the caller's storage becomes the live tables, so a test can edit them, and it must
// outlive their use.
void FreshPlay(SequoiaProgramTables* tables, SequoiaStageData* stages) {
  FreshGame();
  sequoia_obj_clear_all();
  sequoia_players_point();
  if (tables == nullptr || stages == nullptr) return;
  // The module's own tables and stages (GINKGO's tests run under its
  // record).
  *tables = kSequoiaModule.tables();
  *stages = *tables->stages;
  // Must follow the copy above, which still reads the module's stages through this pointer.
  tables->stages = stages;
  sequoia_tables_in_use = tables;
}

// Entry n's chain runs through its primitives into entry n - 1, so for n = 3 the walk stops at the
// address of table[2]. Entry 0 has no lower neighbour and ends at zero or kPrimEnd. Other
// primitive kinds are followed but not returned.
std::vector<const PrimPolyFT4*> Linked(const SequoiaDrawBuffer& b, int32_t n) {
  std::vector<const PrimPolyFT4*> quads;
  const uint32_t end = n > 0 ? pf::Addr32(&b.table[n - 1]) : 0;
  for (uint32_t at = b.table[n]; at != end && at != 0 && at != kPrimEnd;) {
    const auto* head = pf::FromAddr32<const PrimHead>(at);
    if (head->code == kPrimPolyFT4) quads.push_back(pf::FromAddr32<const PrimPolyFT4>(at));
    at = head->link.raw();
  }
  return quads;
}

// Clock takes slot 10, so the caller's tasks need other slots. An empty each_frame is allowed.
int RunTasks(std::vector<std::pair<int32_t, SequoiaTaskEntry>> tasks, int32_t frames,
             std::function<void(int32_t)> each_frame) {
  g_each_frame = std::move(each_frame);
  g_frames = frames;
  const int status = shelltest::RunInKernel([tasks] {
    sequoia_task_init();
    for (const auto& [slot, entry] : tasks) sequoia_task_start(slot, entry);
    sequoia_task_start(10, Clock);
    sequoia_task_run_main();
    // Reached if the task loop returns, as after a jump to main, so the run ends even before the
    // clock's limit.
    Stop();
  });
  // Drops the callback so that references it captured are not kept past this call.
  g_each_frame = nullptr;
  return status;
}

void Stop() { pf::kern::StopRunFromThread(0); }

// Runs the whole main function on the test disc with a temporary memory stick. The watcher calls
// each for vblanks 1 to vblanks, then stops the run; unlike in RunTasks, the callback must not be
// empty. diagnostics may be null.
int RunMain(int32_t vblanks, const std::function<void(int32_t)>& each, std::string* diagnostics) {
  ClearRequests();
  ResetDisplayPortForTests();
  ResetX320BuildForTests();
  pad_layer_reset();
  sequoia_restart = 0;
  sequoia_display_change = -1;
  sequoia_credits = 0;
  const std::string stick = testsupport::TempDir() + "sequoia_main_ms";
  std::filesystem::create_directories(stick);
  pf::io::SetDiscRoot(std::string(AC_BIN_DIR) + "/../test_disc");
  pf::io::SetMemstickRoot(stick);
  shelltest::Diagnostics diag;
  const int status = shelltest::RunInKernel([&] {
    shelltest::SpawnThread("watcher", 48, [&] {
      for (int32_t v = 1;; ++v) {
        sceDisplayWaitVblankStart();
        each(v);
        if (v >= vblanks) Stop();
      }
    });
    char name[] = "sequoia";
    char* argv[] = {name, nullptr};
    sequoia_main(0, argv);
  });
  if (diagnostics) *diagnostics = diag.text();
  ResetDisplayPortForTests();
  std::filesystem::remove_all(stick);
  return status;
}

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Frame number put before noted calls; -1 leaves the prefix off.
int32_t g_call_frame = -1;

// A two-argument call X with 3 and 4 in frame 5 becomes "5: X(3, 4)"; without arguments or a frame
// it is "X()".
void Note(const SoundCall& c) {
  std::string text = g_call_frame >= 0 ? std::to_string(g_call_frame) + ": " : std::string();
  text += std::string(c.name) + "(";
  if (c.argc >= 1) text += std::to_string(c.a);
  if (c.argc >= 2) text += ", " + std::to_string(c.b);
  Calls().push_back(text + ")");
}

}  // namespace

// Calls made before the clock's first round are marked 0. The number is updated before each_frame
// runs, so calls made inside it carry that frame.
std::vector<std::string> CallsOfTasks(std::vector<std::pair<int32_t, SequoiaTaskEntry>> tasks, int32_t frames,
                                      std::function<void(int32_t)> each_frame) {
  Calls().clear();
  g_call_frame = 0;
  SetSoundCallObserver(Note);
  RunTasks(std::move(tasks), frames, [&](int32_t frame) {
    g_call_frame = frame;
    if (each_frame) each_frame(frame);
  });
  SetSoundCallObserver(nullptr);
  g_call_frame = -1;
  return Calls();
}

std::vector<std::string> CallsOf(const std::function<void()>& body) {
  Calls().clear();
  SetSoundCallObserver(Note);
  // The music thread a play starts ends with the run.
  shelltest::RunInKernel([&] {
    body();
    pf::kern::StopRunFromThread(0);
  });
  SetSoundCallObserver(nullptr);
  return Calls();
}

namespace {

SaidLines* g_listening = nullptr;

}  // namespace

// The object must stay alive until Quiet, since the sink writes through a plain pointer to it.
// Lines are stamped with whatever frame holds when they arrive.
void SaidLines::Listen() {
  lines.clear();
  frame = 0;
  g_listening = this;
  SetDiagnosticSink([](const char* text) {
    const std::string line(text);
    // Removes the 9-character prefix and the closing newline: "sequoia: abc\n" has 13 characters,
    // so 3 are kept, "abc".
    if (g_listening != nullptr && line.rfind("sequoia: ", 0) == 0)
      g_listening->lines.push_back({g_listening->frame, line.substr(9, line.size() - 10)});
  });
}

void SaidLines::Quiet() {
  SetDiagnosticSink(nullptr);
  g_listening = nullptr;
}

// nth counts from zero and goes down only on a match, so nth = 1 gives the frame of the second
// matching line. Returns -1 when there are too few.
int32_t SaidLines::At(const std::string& what, int32_t nth, bool prefix) const {
  for (const auto& [f, line] : lines) {
    const bool match = prefix ? line.rfind(what, 0) == 0 : line == what;
    if (match && nth-- == 0) return f;
  }
  return -1;
}

}  // namespace seqtest
