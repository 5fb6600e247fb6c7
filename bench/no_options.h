// The command line of a benchmark that has no options: --help says what it
// measures, and anything else is refused rather than ignored.
#pragma once

#include "platform/command_line.h"
#include "platform/memory_map.h"

namespace bench {

// False when the benchmark is to end now with `status`.
inline bool NoOptions(int argc, char** argv, const char* name, const char* summary, int& status) {
  pf::HostHeapScope host;
  pf::cli::Parser cli(name, summary);
  return cli.Parse(argc, argv, status);
}

}  // namespace bench
