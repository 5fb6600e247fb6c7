// The aspen module's name and main for the host: DAMSON's main, which its
// record makes ASPEN's.
#include "platform/module.h"
#include "titles/damson/system/main_loop.h"

namespace {
int aspen_main(int argc, char* argv[]) { return damson_main(argc, argv); }
}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"aspen", aspen_main};
