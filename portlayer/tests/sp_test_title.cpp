// The single-player tests' title: ILEX's number, the shell's single-player
// form with its platform modules, ILEX's build of the port graphics and no
// display crop.
#include "portlayer/ilex_build.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tests/support/plain_title_settings.h"

namespace {
using Settings = testsupport::PlainSettingsSlot<3328>;
}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleIlex,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = Settings::Get,
    .delete_title_settings = Settings::Delete,
    .reset_port_graphics = gpu_reset_graph_ilex,
    .shell_form = ShellForm::kSinglePlayer,
};
const TitleSoundConfig kTitleSoundConfig = {};

void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}
