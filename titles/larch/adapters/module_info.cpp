// The LARCH module's name and main for the host.
#include "platform/module.h"
#include "titles/larch/port/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"larch", larch_main};
