/*
 * Lists four platform modules and reduces the shell loader's result to 0 or -1.
 */
#include "portlayer/net_modules.h"

#include "shell/system/startup.h"

SystemModuleRecord NetModules[kNetModuleCount] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", -1, 2},
};

// Any nonzero result becomes -1; the list itself is not passed here.
int32_t NetModulesLoad() { return LoadSystemModules() == 0 ? 0 : -1; }
