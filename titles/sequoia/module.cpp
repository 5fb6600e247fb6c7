// What the SEQUOIA module gives the shell and the port layer: its
// configuration (program_face.h), its sound files and tables, and its
// display crop. Its record of what it differs in from the other module of its
// program is module_record.cpp, its name and main module_info.cpp, so that
// the tests' modules carry the same title.
#include <iterator>

#include "shell/title/title_numbers.h"
#include "titles/sequoia/program_face.h"

namespace {

const TrackRecord kTracks[] = {
#include "sequoia_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "sequoia_effects_table.inc"
};
static_assert(std::size(kTracks) == 22);
static_assert(std::size(kEffects) == 31);

}  // namespace

const TitleConfig kTitleConfig = SequoiaProgramTitleConfig(kTitleSequoia);

const TitleSoundConfig kTitleSoundConfig =
    SequoiaProgramSoundConfig("disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/BGM.DAT", kTracks, int32_t(std::size(kTracks)),
                              "disc0:/PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/SE.DAT", kEffects, int32_t(std::size(kEffects)));

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  sequoia_display_crop(orientation, left, top, right, bottom);
}
