// The JUNIPER module's name and main for the host.
#include "platform/module.h"
#include "titles/juniper/port/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"juniper", juniper_main};
