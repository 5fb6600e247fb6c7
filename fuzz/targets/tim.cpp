// TIM pictures of the port titles: the description of a TIM read from the
// disc, and every byte it describes (the picture's pixels and colours) read
// as an upload reads them.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "portlayer/port_math.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ModuleCopy tim(data, size);
  if (size < 4) return 0;
  TimDescription d;
  if (tim_parse(tim.data() + 4, uint32_t(size - 4), &d) != 0) return 0;
  uint32_t sum = 0;
  const uint8_t* pixels = d.pixels;
  for (size_t i = 0; i < size_t(d.image.w) * size_t(d.image.h) * 2; ++i) sum += pixels[i];
  const uint8_t* colours = d.colours;
  if (colours != nullptr) {
    for (size_t i = 0; i < size_t(d.clut.w) * size_t(d.clut.h) * 2; ++i) sum += colours[i];
  }
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
