// The runner's input script (--input): parsed, then read frame by frame
// over its steps.
#include <string>

#include "fuzz/fuzz.h"
#include "host/input.h"
#include "platform/memory_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  host::input::Script script;
  std::string error;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) return 0;
  const uint64_t end = script.End();
  for (uint64_t f = 1; f <= end + 1 && f <= 4096; ++f) script.At(f);
  script.At(end + 100000);
  return 0;
}
