// CEDAR's word-form LZ blocks: the first two bytes give the output buffer's
// size; the rest is the block, unpacked into a buffer of exactly that size
// with its extent given.
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/cedar/graphics/lz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint32_t capacity = in.U16();
  fuzz::ModuleCopy block(in.rest(), in.left());
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(capacity));
  cedar_lz16_unpack(block.data(), uint32_t(block.size()), out, capacity);
  pf::ArenaFree(out);
  return 0;
}
