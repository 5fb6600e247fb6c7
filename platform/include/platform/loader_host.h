// The program loader's side for the host: where the exec record goes.
#pragma once

#include <string>

namespace pf::loader {

// The runner's --exec-out; empty when none was given.
void SetExecOut(const std::string& path);
const std::string& ExecOut();

}  // namespace pf::loader
