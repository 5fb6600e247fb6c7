// The deflate library: raw deflate, zlib and gzip streams (the first byte
// chooses which, the next two the output buffer's size), inflated into a
// buffer of exactly that size with the source's size given.
#include "console/deflate.h"
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const int kind = in.U8() % 3;
  const uint32_t out_size = in.U16();
  fuzz::ModuleCopy src(in.rest(), in.left());
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(out_size));
  const SceSize n = SceSize(src.size());
  SceUInt32 check = 0;
  const void* next = nullptr;
  switch (kind) {
    case 0: sceDeflateDecompress(out, out_size, src.data(), &next, n); break;
    case 1: sceZlibDecompress(out, out_size, src.data(), &check, n); break;
    default: sceGzipDecompress(out, out_size, src.data(), &check, n); break;
  }
  pf::ArenaFree(out);
  return 0;
}
