// What the ALDER module gives the host and the shell.
#include "platform/module.h"
#include "shell/title_config.h"
#include "titles/alder/alder.h"
#include "titles/alder/settings_adapter.h"

namespace {

SystemModuleRecord g_modules[] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", -1, 2},
};

}  // namespace

const TitleConfig kTitleConfig = {17, g_modules, 4, GetModuleTitleSettings, DeleteModuleTitleSettings};
const pf::ModuleInfo pf::kModuleInfo = {"alder", alder_main};
