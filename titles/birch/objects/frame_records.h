// Frame records of the object library's animation form, written once before
// the program runs into a fixed area of module data, so that the links
// between them are 32-bit addresses like the program's own. The players'
// and the props' placeholder animations are both written through it.
//
// A record: part list (x4) +0, body box +2, attack box +4, tag +6 (bit 7:
// the animation's last frame), frame index +7, attack id +8, piece count
// +9, attribute +10, ticks +12 (the last frame's with bit 15), the piece's
// tile +14; the last frame is followed by the long its animation jumps to.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "translate68k/runtime/cpu_state.h"

namespace birch::frames {

struct Frame {
  uint32_t part_list = 0;
  uint32_t body_box = 0, attack_box = 0;
  uint32_t tag = 0, index = 0, id = 0;
  uint32_t attribute = 0;
  uint32_t ticks = 0;
  bool piece = false;  // one piece of `tile`, or none
  uint32_t tile = 0;
};

template <size_t N>
class FrameArea {
 public:
  // The address the next record or table takes.
  uint32_t Here() const { return Addr(bytes_.data()) + used_; }

  // One record; the last of an animation leaves room for its jump.
  uint32_t Record(const Frame& f, bool last) {
    const uint32_t at = used_;
    const uint32_t pieces = f.piece ? 1 : 0;
    Room(14 + 2 * pieces + (last ? 4 : 0));
    Half(at, 4 * f.part_list);
    Half(at + 2, f.body_box);
    Half(at + 4, f.attack_box);
    bytes_[at + 6] = uint8_t(f.tag | (last ? 0x80 : 0));
    bytes_[at + 7] = uint8_t(f.index);
    bytes_[at + 8] = uint8_t(f.id);
    bytes_[at + 9] = uint8_t(pieces);
    Half(at + 10, f.attribute);
    Half(at + 12, last ? (0x8000 | (f.ticks & 0xFF)) : f.ticks);
    if (pieces != 0) Half(at + 14, f.tile);
    used_ = at + 14 + 2 * pieces + (last ? 4 : 0);
    return Addr(bytes_.data()) + at;
  }

  // The jump of the record written last: to the animation's first frame
  // (it loops) or to itself (it holds).
  void Jump(uint32_t to) { Long(used_ - 4, to); }

  // A run of 32-bit addresses: its own address.
  uint32_t Table(std::initializer_list<uint32_t> entries) {
    const uint32_t first = Here();
    Room(uint32_t(4 * entries.size()));
    for (uint32_t e : entries) {
      Long(used_, e);
      used_ += 4;
    }
    return first;
  }

 private:
  // The area is sized for the data it holds: a build that outgrows it
  // stops at once.
  void Room(uint32_t bytes) const {
    if (used_ + bytes > N) std::abort();
  }
  void Half(uint32_t at, uint32_t v) {
    bytes_[at] = uint8_t(v);
    bytes_[at + 1] = uint8_t(v >> 8);
  }
  void Long(uint32_t at, uint32_t v) {
    Half(at, v & 0xFFFF);
    Half(at + 2, v >> 16);
  }

  std::array<uint8_t, N> bytes_{};
  uint32_t used_ = 0;
};

}  // namespace birch::frames
