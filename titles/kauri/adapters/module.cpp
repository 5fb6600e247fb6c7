// What the KAURI module gives the shell and the port layer: its
// configuration (the shell's single-player form, the first three records of
// the shell's module list, KAURI's build of the port graphics and its
// graphics reset, the relaunch's cleared frames on the port's lists, the
// display change hook, the settings adapter, checkpoint state and score
// record) and its display crop. Its sound files and tables are in
// sound_config.cpp, its name and main in module_info.cpp, so that the tests'
// modules carry the same title.
#include "portlayer/display.h"
#include "portlayer/kauri_build.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/adapters/title_classes.h"

namespace {
// The sound modules: the shell's list up to the audio decoder.
constexpr int32_t kKauriSystemModules = 3;
}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleKauri,
    .system_modules = ShellSystemModules,
    .system_module_count = kKauriSystemModules,
    .get_title_settings = GetKauriSettings,
    .delete_title_settings = DeleteKauriSettings,
    .create_checkpoint_state = CreateKauriCheckpointState,
    .create_score_record = CreateKauriScoreRecord,
    .reset_port_graphics = gpu_reset_graph_kauri,
    .relaunch_clear = ReleaseForRelaunchPort,
    .display_changed = gpu_title_display_changed,
    .shell_form = ShellForm::kSinglePlayer,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}
