// The runner's command line as it takes it: the input, cut into arguments at
// its NUL bytes, parsed, then the options that set the console applied, as
// before a run (--sysparam and --net-faults among them). Each argument is an
// allocation of its own, exactly as long, so a read past one is reported.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "host/options.h"
#include "platform/memory_map.h"
#include "platform/net_host.h"
#include "platform/sysparam_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::HostHeapScope host;
  std::vector<std::unique_ptr<char[]>> args;
  auto add = [&](const uint8_t* from, size_t n) {
    args.emplace_back(new char[n + 1]);
    std::memcpy(args.back().get(), from, n);
    args.back()[n] = 0;
  };
  static const uint8_t kName[] = "module";
  add(kName, sizeof kName - 1);
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      if (i > start || i < size) add(data + start, i - start);
      start = i + 1;
    }
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.get());
  argv.push_back(nullptr);
  host::Options opt;
  std::string error;
  if (host::ParseOptions(int(args.size()), argv.data(), opt, error)) host::ApplyConsoleOptions(opt, error);
  pf::sysparam::Reset();
  pf::net::SetFaults(pf::net::Faults{});
  return 0;
}
