// SEQUOIA's DEE image files: the first byte picks a start image's place and
// palette row; the rest is the file, unpacked into the reader's buffer and
// described for that place. An accepted file must have stayed inside the
// buffer and describe pixels and colours that lie in what it unpacked: every
// byte of them is read as the upload reads them.
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/sequoia/files/dee.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const SequoiaStartImage& start = sequoia_start_images[in.U8() % kSequoiaStartImages];
  if (in.left() > kDeeFileBuffer) return 0;  // the reader refuses it before unpacking
  fuzz::ModuleCopy file(in.rest(), in.left());
  auto* buffer = static_cast<uint8_t*>(pf::ArenaAlloc(kDeeUnpackBuffer));
  DeeImage image{};
  DeeDetail detail;
  uint32_t sum = 0;
  if (dee_open_image(file.data(), uint32_t(file.size()), buffer, kDeeUnpackBuffer, start.place, start.clut_row, &image,
                     &detail) == kDeeOk) {
    const size_t pixel_bytes = size_t(start.place.w) * size_t(start.place.h) * 2;
    if (image.pixels < buffer || image.pixels + pixel_bytes > buffer + kDeeUnpackBuffer) std::abort();
    for (size_t i = 0; i < pixel_bytes; ++i) sum += image.pixels[i];
    if (image.colours != nullptr) {
      for (size_t i = 0; i < 512; ++i) sum += image.colours[i];
    }
  }
  pf::ArenaFree(buffer);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
