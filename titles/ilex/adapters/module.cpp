// What the ILEX module gives the shell and the port layer: its
// configuration (the shell's single-player form, ILEX's build of the port
// graphics, its settings adapter and score record; no title interface, no
// option set), its sound files and tables, and its display crop. (The
// module's name and main are in module_info.cpp, so the tests' modules can
// carry the same title.)
#include <iterator>

#include "portlayer/display.h"
#include "portlayer/ilex_build.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/ilex/adapters/title_classes.h"

namespace {

// Room for the title's effect bank (SE.DAT).
constexpr uint32_t kIlexEffectBankBytes = 512 * 1024;

// Made with the files by the sound-data builder (titles/ilex/data).
const TrackRecord kTracks[] = {
#include "ilex_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "ilex_effects_table.inc"
};

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleIlex,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = GetIlexSettings,
    .delete_title_settings = DeleteIlexSettings,
    .create_checkpoint_state = CreateIlexCheckpointState,
    .create_score_record = CreateIlexScoreRecord,
    .reset_port_graphics = gpu_reset_graph_ilex,
    .shell_form = ShellForm::kSinglePlayer,
};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/ILEX/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/ILEX/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kIlexEffectBankBytes,
};

// The game gives no crop: the whole 256 x 240 picture shows.
void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}
