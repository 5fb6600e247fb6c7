// What the CEDAR module gives the shell and the port layer: its
// configuration (a single-player build: its settings adapter, checkpoint
// state and score record; no title interface and no option set), its sound
// files and tables, and its display crop. (The module's name and main are
// in module_info.cpp, so the tests' modules can carry the same title.)
#include <iterator>

#include "portlayer/display.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/cedar/adapters/settings.h"

namespace {

// Room for the title's effect bank (SE.DAT).
constexpr uint32_t kCedarEffectBankBytes = 512 * 1024;

// Made with the files by the sound-data builder (titles/cedar/data).
const TrackRecord kTracks[] = {
#include "cedar_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "cedar_effects_table.inc"
};

}  // namespace

const TitleConfig kTitleConfig = {kTitleCedar,
                                  ShellSystemModules,
                                  kShellSystemModuleCount,
                                  GetCedarSettings,
                                  DeleteCedarSettings,
                                  CreateCedarCheckpoint,
                                  nullptr,
                                  CreateCedarScoreRecord,
                                  nullptr,
                                  LobbyForm::kFixedScreen,
                                  nullptr,
                                  gpu_reset_graph};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/cedar/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kCedarEffectBankBytes,
};

// The picture loses its top 14 lines unless the screen is turned the other
// way (orientation 1).
void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *right = *bottom = 0;
  *top = orientation == 1 ? 0 : 14;
}
