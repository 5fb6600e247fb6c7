// The music container (the stand-in codec's files in the console's RIFF
// container), through the decoder library as the music thread drives it:
// from a buffer that holds the whole file, and streamed through a small
// ring that is refilled from the file.
#include <algorithm>
#include <cstring>

#include "console/atrac.h"
#include "fuzz/fuzz.h"
#include "platform/framed_pcm.h"
#include "platform/memory_map.h"

namespace {

constexpr int kMaxSteps = 64;

void Decode(int id, int16_t* out) {
  for (int step = 0; step < kMaxSteps; ++step) {
    int n = 0, end = 0, remain = 0;
    if (sceAtracDecodeData(id, out, &n, &end, &remain) < 0 || end) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ModuleCopy file(data, size);
  auto* out = static_cast<int16_t*>(pf::ArenaAlloc(pf::framed_pcm::kMaxFrameSamples * 2 * sizeof(int16_t)));
  // The whole file in memory, looping once.
  int id = sceAtracSetDataAndGetID(file.data(), SceSize(file.size()));
  if (id >= 0) {
    sceAtracSetLoopNum(id, 1);
    Decode(id, out);
    sceAtracReleaseAtracID(id);
  }
  // Streamed: a ring of 4 KB refilled from where the decoder asks.
  constexpr uint32_t kRing = 4096;
  fuzz::ModuleCopy ring(data, std::min<size_t>(size, kRing));
  id = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS);
  if (id >= 0) {
    if (size > kRing && sceAtracSetData(id, ring.data(), kRing) >= 0) {
      for (int step = 0; step < kMaxSteps; ++step) {
        int n = 0, end = 0, remain = 0;
        if (sceAtracDecodeData(id, out, &n, &end, &remain) < 0 || end) break;
        uint8_t* wp = nullptr;
        uint32_t avail = 0, offset = 0;
        if (sceAtracGetStreamDataInfo(id, &wp, &avail, &offset) < 0 || avail == 0) continue;
        const size_t take = offset < size ? std::min<size_t>(avail, size - offset) : 0;
        if (take == 0) continue;
        std::memcpy(wp, data + offset, take);
        sceAtracAddStreamData(id, uint32_t(take));
      }
    }
    sceAtracReleaseAtracID(id);
  }
  pf::ArenaFree(out);
  return 0;
}
