// The SEQUOIA module's name and main for the host.
#include "platform/module.h"
#include "titles/sequoia/system/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"sequoia", sequoia_main};
