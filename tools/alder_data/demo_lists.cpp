// PLACEHOLDER DATA of our own: the demo input lists, 4-byte records of pod
// direction, held input, newly pressed input and frames, each list ending
// with a record of 0xfe frames. The ship weaves up and down while it drifts
// forward and back, fires in long bursts and turns its pod now and then.
#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

constexpr uint8_t kRight = 1, kLeft = 2, kDown = 4, kUp = 8, kFire = 0x10;

std::vector<uint8_t> DemoList(uint32_t seed) {
  std::vector<uint8_t> l;
  uint32_t s = seed * 2654435761u + 12345;
  const auto next = [&s] {
    s = s * 1103515245u + 12345;
    return (s >> 16) & 0x7fff;
  };
  uint8_t direction = 64, held = 0;
  for (uint32_t frames = 0; frames < 880;) {
    const uint32_t r = next();
    uint8_t moves = 0;
    switch (r % 6) {
      case 0: moves = kUp; break;
      case 1: moves = kDown; break;
      case 2: moves = kRight; break;
      case 3: moves = kLeft | kUp; break;
      case 4: moves = kRight | kDown; break;
      default: break;
    }
    const uint8_t fire = (r / 6) % 5 != 0 ? kFire : 0;
    if ((r / 30) % 4 == 0) direction = uint8_t(direction + 16);
    const uint8_t now = uint8_t(moves | fire);
    const uint8_t pressed = uint8_t(now & ~held);
    const uint8_t length = uint8_t(4 + (r / 120) % 12);
    l.insert(l.end(), {direction, now, pressed, length});
    held = now;
    frames += length;
  }
  l.insert(l.end(), {direction, 0, 0, uint8_t(alder::kDemoEndFrames)});
  return l;
}

}  // namespace

std::vector<std::vector<uint8_t>> DemoLists() {
  std::vector<std::vector<uint8_t>> lists(alder::kDemoListsP1 + alder::kDemoListsP2);
  for (uint32_t n = 1; n < lists.size(); ++n) {
    if (n == alder::kDemoListsP1) continue;  // the second player's entry 0
    lists[n] = DemoList(n);
  }
  return lists;
}

}  // namespace alder_data
