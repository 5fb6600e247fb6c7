// What the LARCH module gives the shell and the port layer: its
// configuration (the shell's single-player form, LARCH's build of the port
// graphics and its graphics reset, the sound modules of the shell's list,
// the settings adapter and checkpoint state (no score record: the result
// pages show no LARCH score), the relaunch's clear on the port's lists, the
// display change), its sound files and tables (33 music
// tracks, the effect bank) and its display crop. (The module's name and main
// are in module_info.cpp, so the tests' modules can carry the same title.)
#include <iterator>

#include "portlayer/display.h"
#include "portlayer/larch_build.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/larch/port/display.h"
#include "titles/larch/adapters/title_classes.h"

namespace {

constexpr uint32_t kLarchEffectBankBytes = 512 * 1024;
// The sound modules: the shell's list up to the audio decoder.
constexpr int32_t kLarchSystemModules = 3;

const TrackRecord kTracks[] = {
#include "larch_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "larch_effects_table.inc"
};
static_assert(std::size(kTracks) == 33, "tracks 0-32 of the track-character table");

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleLarch,
    .system_modules = ShellSystemModules,
    .system_module_count = kLarchSystemModules,
    .get_title_settings = GetLarchSettings,
    .delete_title_settings = DeleteLarchSettings,
    .create_checkpoint_state = CreateLarchCheckpointState,
    .reset_port_graphics = gpu_reset_graph_larch,
    .relaunch_clear = ReleaseForRelaunchPort,
    .display_changed = gpu_title_display_changed,
    .shell_form = ShellForm::kSinglePlayer,
};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/LARCH/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/LARCH/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kLarchEffectBankBytes,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  larch_display_crop(orientation, left, top, right, bottom);
}
