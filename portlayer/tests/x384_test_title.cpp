// The x384 tests' title, which KAURI's tests share: KAURI's number, the
// shell's single-player form, KAURI's build of the port graphics and its crop
// (the sound tables the shell's sound tests', shell/tests/sound_test_title.cpp).
#include "portlayer/kauri_build.h"
#include "shell/system/startup.h"
#include "shell/title/record_area.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tests/support/plain_title_settings.h"

namespace {
using Settings = testsupport::PlainSettingsSlot<kRecordAreaKauri.offset>;
}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleKauri,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = Settings::Get,
    .delete_title_settings = Settings::Delete,
    .reset_port_graphics = gpu_reset_graph_kauri,
    .shell_form = ShellForm::kSinglePlayer,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}
