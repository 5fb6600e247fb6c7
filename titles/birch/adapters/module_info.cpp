// The BIRCH module's name and main for the host. BirchMain returns only when
// the graphics file does not inflate; the run then ends with the fatal
// status (the diagnostic has named the file and the reason).
#include "platform/kern.h"
#include "platform/module.h"
#include "titles/birch/birch.h"

namespace {

int Main(int argc, char* argv[]) {
  const int r = BirchMain(argc, argv);
  if (r < 0) pf::kern::StopRun(pf::kern::kExitFatal);
  return r;
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch", Main};
