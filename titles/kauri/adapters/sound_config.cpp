// KAURI's sound files and tables: BGM.DAT's 16 tracks (the music commands'),
// SE.DAT's 33 effects (the effect codes'), no remap. Apart from the module's
// face so that the tests' modules hear the same.
#include <iterator>

#include "shell/sound/sound_config.h"

namespace {

// Room for the title's effect bank (SE.DAT).
constexpr uint32_t kKauriEffectBankBytes = 512 * 1024;

// Made with the files by the sound-data builder (titles/kauri/data).
const TrackRecord kTracks[] = {
#include "kauri_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "kauri_effects_table.inc"
};

}  // namespace

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/KAURI/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    nullptr,
    0,
    nullptr,
    "disc0:/PSP_GAME/USRDIR/KAURI/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kKauriEffectBankBytes,
};
