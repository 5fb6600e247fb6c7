// The CEDAR module's name and main for the host.
#include "platform/module.h"
#include "titles/cedar/machine/frame.h"

const pf::ModuleInfo pf::kModuleInfo = {"cedar", cedar_main};
