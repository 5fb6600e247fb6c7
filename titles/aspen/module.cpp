// What the aspen module gives the shell: its configuration. It is title 14
// and hands over as itself; a hand-over from the module of title 32 sets
// its mode-3 flag (StartupVersionChoice by its record). The settings adapter
// is the ASPEN version's over its block of the record area, the checkpoint
// keeps cheat switches 22 and 23, the option set is of kind 14, and its
// lobby is ASPEN's form. Its platform modules are the port titles' list;
// its sound tables and display crop are DAMSON's
// (titles/damson/adapters/port_module.cpp).
#include "portlayer/damson_build.h"
#include "portlayer/net_modules.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/adapters/module_record.h"

const TitleConfig kTitleConfig = {
    .title_number = kTitleAspen,
    .system_modules = NetModules,
    .system_module_count = kNetModuleCount,
    .get_title_settings = GetDamsonSettings,
    .delete_title_settings = DeleteDamsonSettings,
    .create_checkpoint_state = CreateDamsonCheckpoint,
    .create_title_info = CreateOwnVersionTitleInfo,
    .create_score_record = CreateOwnVersionScoreRecord,
    .create_option_category = CreateDamsonOptionCategory,
    .lobby_form = LobbyForm::kAspen,
    .reset_port_graphics = gpu_reset_graph_x64,
    .startup_hook = StartupVersionChoice,
    .relaunch_clear = ReleaseForRelaunchPort,
    .reset_title_options = OptionPageBuildPort,
    .net_play = kPortNetPlay,
};
