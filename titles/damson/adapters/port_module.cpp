// What the DAMSON and ASPEN modules share of their faces (each module's
// library compiles this file): the sound files and tables (one music
// container and effect bank) and the display crop.
#include <iterator>

#include "portlayer/damson_build.h"
#include "shell/sound/sound_config.h"
#include "titles/damson/adapters/adapters.h"

namespace {

constexpr uint32_t kDamsonEffectBankBytes = 96 * 1024;

const TrackRecord kTracks[] = {
#include "damson_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "damson_effects_table.inc"
};
static_assert(std::size(kTracks) == 79);

}  // namespace

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kDamsonEffectBankBytes,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  damson_display_crop(orientation, left, top, right, bottom);
}
