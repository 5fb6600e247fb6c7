// The exec record a module leaves for the menu program's stand-in: decoded,
// and a record that decodes must encode back to the same bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "platform/exec_record.h"
#include "platform/memory_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  pf::exec::Record record;
  std::string error;
  if (!pf::exec::Decode(data, size, record, error)) return 0;
  std::vector<uint8_t> again;
  if (!pf::exec::Encode(record, again) || again != std::vector<uint8_t>(data, data + size)) std::abort();
  return 0;
}
