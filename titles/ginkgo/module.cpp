// What the GINKGO module gives the shell and the port layer: SEQUOIA's
// configuration and title classes under GINKGO's number (the classes read
// GINKGO's record), its own sound files and tables, and SEQUOIA's display
// crop. Its record is module_record.cpp, its name and main module_info.cpp.
#include <iterator>

#include "shell/title/title_numbers.h"
#include "titles/ginkgo/sound/sound_driver.h"
#include "titles/sequoia/program_face.h"

namespace {

const TrackRecord kTracks[] = {
#include "ginkgo_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "ginkgo_effects_table.inc"
};
static_assert(std::size(kTracks) == kGinkgoTracks);
static_assert(std::size(kEffects) == 31);

}  // namespace

const TitleConfig kTitleConfig = SequoiaProgramTitleConfig(kTitleGinkgo);

const TitleSoundConfig kTitleSoundConfig =
    SequoiaProgramSoundConfig("disc0:/PSP_GAME/USRDIR/GINKGO/PSX_DATA/BGM.DAT", kTracks, int32_t(std::size(kTracks)),
                              "disc0:/PSP_GAME/USRDIR/GINKGO/PSX_DATA/SE.DAT", kEffects, int32_t(std::size(kEffects)));

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  sequoia_display_crop(orientation, left, top, right, bottom);
}
