// What the test modules and benchmarks share of a title's face: the plain
// settings slot and the platform modules a test module loads.
#pragma once

#include "shell/title/plain_title_settings.h"
#include "shell/title/title_config.h"

namespace testsupport {

using ::PlainSettingsSlot;
using ::PlainTitleSettings;

// The platform modules a test module loads (the shell stores their ids here).
inline SystemModuleRecord kTestSystemModules[3] = {
    {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", -1, 1},
    {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", -1, 2},
};

}  // namespace testsupport
