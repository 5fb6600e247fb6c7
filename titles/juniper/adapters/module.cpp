// What the JUNIPER module gives the shell and the port layer: its
// configuration (the shell's single-player form, JUNIPER's build of the
// port graphics and its graphics reset, the first three records of the
// shell's module list, its settings adapter, checkpoint state and score
// record, the display change hook), its sound files and tables (two music tracks: 0 the stream
// form's, 1 the sequence form's), and its display crop. (The module's name
// and main are in module_info.cpp, so the tests' modules can carry the same
// title.)
#include <iterator>

#include "portlayer/juniper_build.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/port/render.h"

namespace {

constexpr uint32_t kJuniperEffectBankBytes = 512 * 1024;
// The sound modules: the shell's list up to the audio decoder.
constexpr int32_t kJuniperSystemModules = 3;

const TrackRecord kTracks[] = {
#include "juniper_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "juniper_effects_table.inc"
};

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleJuniper,
    .system_modules = ShellSystemModules,
    .system_module_count = kJuniperSystemModules,
    .get_title_settings = GetJuniperSettings,
    .delete_title_settings = DeleteJuniperSettings,
    .create_checkpoint_state = CreateJuniperCheckpointState,
    .create_score_record = CreateJuniperScoreRecord,
    .reset_port_graphics = gpu_reset_graph_juniper,
    .display_changed = gpu_title_display_changed,
    .shell_form = ShellForm::kSinglePlayer,
};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/JUNIPER/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/JUNIPER/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kJuniperEffectBankBytes,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  juniper_display_crop(orientation, left, top, right, bottom);
}
