/*
 * Defines what a test program needs to stand as a title: the configuration record and the display
 * crop, which hands straight on to SEQUOIA's. Display-change values end in one place, the sink if
 * one is set, otherwise the shared list.
 */
#include "portlayer/tests/x320_test_title.h"

#include "portlayer/x320_build.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tests/support/plain_title_settings.h"

namespace x320test {
namespace {

// SEQUOIA's place in the record area.
using Settings = testsupport::PlainSettingsSlot<kRecordAreaSequoia.offset>;

std::vector<int32_t> g_changes;
void (*g_sink)(int32_t) = nullptr;

void NoteDisplayChange(int32_t value) {
  // A sink replaces the list: while one is set nothing is appended, so a test that reads
  // DisplayChanges() needs it null.
  if (g_sink != nullptr) g_sink(value);
  else g_changes.push_back(value);
}

}  // namespace

std::vector<int32_t>& DisplayChanges() { return g_changes; }
// Gives the pointer itself, so a test sets the sink by assignment. It outlives the test, which
// must put null back.
void (*&DisplayChangeSink())(int32_t) { return g_sink; }

}  // namespace x320test

const TitleConfig kTitleConfig = {
    .title_number = kTitleSequoia,
    .system_modules = nullptr,
    .system_module_count = 0,
    .get_title_settings = x320test::Settings::Get,
    .delete_title_settings = x320test::Settings::Delete,
    .lobby_form = LobbyForm::kTurnable,
    .reset_port_graphics = gpu_reset_graph_x320,
    .net_play = kHeldFrameNetPlay,
    .display_changed = x320test::NoteDisplayChange,
    .confirm_on_play_state_alone = true,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  sequoia_display_crop(orientation, left, top, right, bottom);
}
