// The KAURI module's name and main for the host.
#include "platform/module.h"
#include "titles/kauri/port/startup.h"

const pf::ModuleInfo pf::kModuleInfo = {"kauri", kauri_main};
