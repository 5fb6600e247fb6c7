// The entry libFuzzer and our replay driver call. Before the target runs an
// input, the input is kept in the file that FUZZ_LAST_INPUT names (when it
// is set): a target whose process ends itself (the module arena used up, a
// fatal stop of the kernel side) leaves libFuzzer no chance to write the
// input out, and scripts/fuzz.sh takes it from there. The file is a shared
// mapping, so what the last input wrote stays however the process ends: a
// 64-bit little-endian length, then the input's bytes.
#define FUZZ_ENTRY
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"

extern "C" int FuzzTargetOneInput(const uint8_t* data, size_t size);

namespace {

struct LastInput {
  int fd = -1;
  uint8_t* map = nullptr;
  size_t mapped = 0;

  LastInput() {
    const char* path = std::getenv("FUZZ_LAST_INPUT");
    if (path != nullptr && *path != 0) fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  }

  void Keep(const uint8_t* data, size_t size) {
    if (fd < 0) return;
    if (8 + size > mapped) {
      if (map != nullptr) munmap(map, mapped);
      map = nullptr;
      const size_t want = (8 + size + 0xFFFF) & ~size_t{0xFFFF};
      if (ftruncate(fd, off_t(want)) != 0) return;
      void* p = mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (p == MAP_FAILED) return;
      map = static_cast<uint8_t*>(p);
      mapped = want;
    }
    for (int i = 0; i < 8; ++i) map[i] = uint8_t(uint64_t(size) >> (8 * i));
    if (size != 0) std::memcpy(map + 8, data, size);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LastInput last;
  last.Keep(data, size);
  return FuzzTargetOneInput(data, size);
}
