// ILEX's service commands over a ROM part and work RAM from the input: up
// to eight requests (command, argument), then the image's bytes. Whatever
// the records, pointers and values say, the commands write only work RAM
// and the text and background layers (0x0000-0x2FFF): the ROM part and
// everything above the layers stay as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz.h"
#include "portlayer/ilex_build.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (UsePortBuild(kIlexBuild), true);
  (void)ready;
  fuzz::Input in(data, size);
  uint8_t requests[8][2];
  for (auto& r : requests) {
    r[0] = in.U8();
    r[1] = in.U8();
  }
  std::memset(ilex_ram.image, 0, sizeof ilex_ram.image);
  for (uint32_t at = 0; at < 0x10000 && in.left() > 0; ++at) ilex_ram.image[at] = in.U8();
  const std::vector<uint8_t> before(ilex_ram.image + 0x3000, ilex_ram.image + 0x10000);
  for (const auto& r : requests) kIlexServiceHandlers[r[0] % kIlexServiceCommands](r[1]);
  Check(std::memcmp(before.data(), ilex_ram.image + 0x3000, before.size()) == 0);
  return 0;
}
