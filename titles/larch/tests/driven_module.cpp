// larch_driven: LARCH with its driver (driver.cpp) running the steps of
// ms0:/DRIVE.TXT.
#include "platform/module.h"
#include "titles/larch/tests/driver.h"

namespace {

int DrivenMain(int argc, char* argv[]) { return larch_drive(moduledriver::LoadSteps(), argc, argv); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"larch_driven", DrivenMain};
