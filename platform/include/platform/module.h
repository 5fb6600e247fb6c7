// What a module gives the host: its name and its main.
#pragma once

namespace pf {

struct ModuleInfo {
  const char* name;
  // The title's main, started on "user_main" with the argument count and
  // the strings cut from the argument block at their NULs.
  int (*main)(int argc, char* argv[]);
};

// Defined once by each module (titles/<name>/).
extern const ModuleInfo kModuleInfo;

}  // namespace pf
