// What the BIRCH module gives the shell: its configuration, its sound tables
// and the title's classes behind them (adapters/title_classes.h). (The module's name and main are in
// module_info.cpp, so tests' modules can carry the same title.)
#include <iterator>

#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "titles/birch/board/sound_mapper.h"
#include "titles/birch/adapters/title_classes.h"

namespace {

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBDEFLT.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", -1, 2},
};

// Made with the files by the sound-data builder (titles/birch/data).
const TrackRecord kTracks[] = {
#include "birch_music_table.inc"
};
const EffectRecord kEffects[] = {
#include "birch_effects_table.inc"
};

// The effect bank's buffer.
constexpr uint32_t kEffectBankBytes = 1048576;
// Two display lists of 1 MB: the text layer alone draws up to 2048 cells.
constexpr int32_t kDisplayListBytes = 0x100000;

}  // namespace

const TitleConfig kTitleConfig = {kTitleBirch,
                                  g_modules,
                                  int32_t(std::size(g_modules)),
                                  GetBirchTitleSettings,
                                  DeleteBirchTitleSettings,
                                  CreateBirchCheckpointState,
                                  CreateBirchTitleInfo,
                                  CreateBirchScoreRecord,
                                  CreateBirchOptionCategory,
                                  LobbyForm::kFixedScreen,
                                  nullptr,
                                  nullptr,
                                  kDisplayListBytes};

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/BIRCH/PSX_DATA/BGM.DAT",
    kTracks,
    int32_t(std::size(kTracks)),
    kBirchTrackRemaps,
    kBirchRemapCount,
    BirchRemixOn,
    "disc0:/PSP_GAME/USRDIR/BIRCH/PSX_DATA/SE.DAT",
    kEffects,
    int32_t(std::size(kEffects)),
    kEffectBankBytes,
};
