// Process entry of every module: the module gives its ModuleInfo.
#include "host/runner.h"

int main(int argc, char** argv) { return host::RunnerMain(pf::kModuleInfo, argc, argv); }
