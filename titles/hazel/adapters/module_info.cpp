// The HAZEL module's name and main for the host.
#include "platform/module.h"
#include "titles/hazel/system/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"hazel", hazel_main};
