// The platform modules the wireless port titles load at start-up
// (NetModulesLoad's list, shared unchanged by ASPEN, DAMSON, SEQUOIA,
// GINKGO, HAZEL and ILEX): the shell's list without the deflate library. A
// module names it in its TitleConfig.
#pragma once

#include <cstdint>

#include "shell/title/title_config.h"

inline constexpr int32_t kNetModuleCount = 4;
extern SystemModuleRecord NetModules[kNetModuleCount];

// Loads the title's platform modules (LoadSystemModules): 0, or -1 when one
// did not start.
int32_t NetModulesLoad();
