// The DAMSON module's name and main for the host.
#include "platform/module.h"
#include "titles/damson/system/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson", damson_main};
