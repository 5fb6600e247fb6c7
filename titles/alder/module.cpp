// What the ALDER module gives the shell: its configuration and the title's
// classes behind it. (The module's name and main are in module_info.cpp, so
// the tests' modules can carry the same title.)
#include <iterator>

#include "shell/title/title_config.h"
#include "titles/alder/adapters/title_info_alder.h"
#include "titles/alder/alder.h"
#include "titles/alder/adapters/options_alder.h"
#include "titles/alder/adapters/score_parser.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBDEFLT.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", -1, 2},
};

}  // namespace

const TitleConfig kTitleConfig = {17,
                                  g_modules,
                                  int32_t(std::size(g_modules)),
                                  GetModuleTitleSettings,
                                  DeleteModuleTitleSettings,
                                  CreateAlderCheckpointState,
                                  CreateAlderTitleInfo,
                                  CreateAlderScoreRecord,
                                  CreateAlderOptionCategory};
