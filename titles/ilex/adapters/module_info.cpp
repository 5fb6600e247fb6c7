// The ILEX module's name and main for the host.
#include "platform/module.h"
#include "titles/ilex/port/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"ilex", ilex_main};
