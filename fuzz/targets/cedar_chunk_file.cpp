// A chunk file of CEDAR's streamed stage graphics, as a read brings it:
// every chunk its count names (and one past) unpacked into a page half of
// 16 KB.
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/cedar/graphics/lz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ModuleCopy file(data, size);
  constexpr uint32_t kHalfPage = 0x4000;
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(kHalfPage));
  const int32_t count = size >= 3 ? data[2] : 0;
  for (int32_t c = -1; c <= count; ++c) cedar_chunk_unpack(file.data(), uint32_t(file.size()), c, out, kHalfPage);
  pf::ArenaFree(out);
  return 0;
}
