// What the DAMSON module gives the shell: its configuration (its versions
// count as titles 13, 14 and 15 and its hand-over header says 32). Its sound
// files and tables, platform modules and display crop are in
// port_module.cpp, which ASPEN's module shares; its record of what it differs
// in from the other module of its program is in module_record.cpp, its name
// and main in module_info.cpp, so that the tests' modules can carry the same
// title.
#include <iterator>

#include "portlayer/damson_build.h"
#include "portlayer/net_modules.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/adapters/adapters.h"

namespace {

constexpr int32_t kHandoverTitle = 32;

// All three versions meet in one lobby group.
constexpr NetPlayForm DamsonNetPlay() {
  NetPlayForm form = kPortNetPlay;
  form.lobby_group = "KVXDXA";
  return form;
}

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleDamson,
    .system_modules = NetModules,
    .system_module_count = kNetModuleCount,
    .get_title_settings = GetDamsonSettings,
    .delete_title_settings = DeleteDamsonSettings,
    .create_checkpoint_state = CreateDamsonCheckpoint,
    .create_title_info = CreateDamsonTitleInfo,
    .create_score_record = CreateDamsonScoreRecord,
    .create_option_category = CreateDamsonOptionCategory,
    .lobby_form = LobbyForm::kDamson,
    .set_port_wallpaper = gpu_set_wallpaper_enabled,
    .reset_port_graphics = gpu_reset_graph_x64,
    .title_number_fn = TitleNumberByVersion,
    .handover_title_number = kHandoverTitle,
    .startup_hook = StartupVersionChoice,
    .relaunch_clear = ReleaseForRelaunchPort,
    .reset_title_options = OptionPageBuildPort,
    .net_play = DamsonNetPlay(),
};
