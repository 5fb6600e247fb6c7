// DAMSON's sprite pattern decoder: the first byte gives the decode mode (0-3
// and beyond), the next two the output buffer's size in bytes; the rest is
// the stream, decoded as the decode queue does into a buffer of exactly that
// size, its extent given.
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/damson/draw/pattern_lz.h"
#include "titles/damson/system/scratch_work.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  Scratch().decode_mode = in.U8();
  const uint32_t capacity = in.U16();
  fuzz::ModuleCopy stream(in.rest(), in.left());
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(capacity));
  pattern_lz_decode(stream.data(), stream.data() + stream.size(), out, out + capacity);
  pf::ArenaFree(out);
  return 0;
}
