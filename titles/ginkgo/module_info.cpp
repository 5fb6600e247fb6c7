// The GINKGO module's name and main for the host.
#include "platform/module.h"
#include "titles/ginkgo/system/main_loop.h"

const pf::ModuleInfo pf::kModuleInfo = {"ginkgo", ginkgo_main};
