// What the HAZEL module gives the shell and the port layer: its
// configuration (title 9, the turnable lobby, the port's graphics reset,
// its form of wireless play), its sound files and tables, and its display
// crop. Its name and main are in module_info.cpp, so that the tests'
// modules can carry the same title.
#include <iterator>

#include "portlayer/display.h"
#include "portlayer/hazel_build.h"
#include "portlayer/net_modules.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/hazel/adapters/net_form.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/system/statics.h"

namespace {

constexpr uint32_t kHazelEffectBankBytes = 96 * 1024;

const TrackRecord kTracks[] = {
#include "hazel_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "hazel_effects_table.inc"
};
static_assert(std::size(kTracks) == 26);

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleHazel,
    .system_modules = NetModules,
    .system_module_count = kNetModuleCount,
    .get_title_settings = GetHazelSettings,
    .delete_title_settings = DeleteHazelSettings,
    .create_checkpoint_state = CreateHazelCheckpoint,
    .create_title_info = CreateHazelTitleInfo,
    .create_score_record = CreateHazelScoreRecord,
    .create_option_category = CreateHazelOptionCategory,
    .lobby_form = LobbyForm::kTurnable,
    .set_port_wallpaper = gpu_set_wallpaper_enabled,
    .reset_port_graphics = gpu_reset_graph_hazel,
    .relaunch_clear = ReleaseForRelaunchPort,
    .net_play = kHazelNetPlay,
    .display_changed = gpu_title_display_changed,
    // The main loop stops the protocol once it sees the request word.
    .restart_stops_net = [] { hazel_front.net_stop_request = 1; },
};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/HAZEL/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/HAZEL/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kHazelEffectBankBytes,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  hazel_display_crop(orientation, left, top, right, bottom);
}
