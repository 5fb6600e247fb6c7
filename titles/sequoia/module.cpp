// What the SEQUOIA module gives the shell and the port layer: its
// configuration (the port's graphics reset of the x320 build, the turnable
// lobby, its title classes), its sound files and tables, and its display
// crop. Its record of what it differs in from the other module of its
// program is module_record.cpp, its name and main module_info.cpp, so that
// the tests' modules carry the same title.
#include <iterator>

#include "portlayer/display.h"
#include "portlayer/net_modules.h"
#include "portlayer/x320_build.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/system/main_loop.h"

namespace {

constexpr uint32_t kSequoiaEffectBankBytes = 256 * 1024;

const TrackRecord kTracks[] = {
#include "sequoia_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "sequoia_effects_table.inc"
};
static_assert(std::size(kTracks) == 22);
static_assert(std::size(kEffects) == 31);

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleSequoia,
    .system_modules = NetModules,
    .system_module_count = kNetModuleCount,
    .get_title_settings = GetSequoiaSettings,
    .delete_title_settings = DeleteSequoiaSettings,
    .create_checkpoint_state = CreateSequoiaCheckpoint,
    .create_title_info = CreateSequoiaTitleInfo,
    .create_score_record = CreateSequoiaScoreRecord,
    .create_option_category = CreateSequoiaOptionCategory,
    .lobby_form = LobbyForm::kTurnable,
    .set_port_wallpaper = gpu_set_wallpaper_enabled,
    .reset_port_graphics = gpu_reset_graph_x320,
    .relaunch_clear = ReleaseForRelaunchPort,
    .net_play = kHeldFrameNetPlay,
    .display_changed = gpu_title_display_changed,
};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kSequoiaEffectBankBytes,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  sequoia_display_crop(orientation, left, top, right, bottom);
}
