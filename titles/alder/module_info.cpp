// The ALDER module's name and main for the host.
#include "platform/module.h"
#include "titles/alder/alder.h"

const pf::ModuleInfo pf::kModuleInfo = {"alder", alder_main};
