// The enemies' animations (placeholder data of ours): frame records of the
// animation library's form, written before the program runs into an area
// of module data a type owns, so that every link between them is a 32-bit
// address like the program's own. A type's chains carry the cue bytes its
// states wait for (+38, +39 and the frame code +40); the last frame of a
// chain is marked by bit 7 of the byte the type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace birch::en {

// One frame: its picture's tile code, ticks, cue bytes +38 and +39, frame
// code +40 and whether its attack box is out.
struct EnemyFrame {
  uint16_t tile;
  uint8_t ticks;
  uint8_t b38, b39, code;
  bool hits = false;
};

enum class ChainEnd { kHold, kLoop };
// Which cue byte carries the last frame's bit 7.
enum LastMark : uint8_t { kMark38 = 1, kMark39 = 2 };

class ChainWriter {
 public:
  ChainWriter(uint8_t* area, size_t size, uint16_t attribute, uint32_t part_list)
      : area_(area), size_(size), attribute_(attribute), part_list_(part_list) {}
  // The chain's first record; its last links to itself (held) or to the
  // first (looped). 0 when the area is full.
  uint32_t Chain(std::initializer_list<EnemyFrame> frames, ChainEnd end, uint8_t mark);
  size_t used() const { return used_; }

 private:
  uint8_t* area_;
  size_t size_;
  size_t used_ = 0;
  uint16_t attribute_;
  uint32_t part_list_;
};

// The body and attack box entries of the enemies' frames.
inline constexpr uint32_t kEnemyBody = 4, kEnemyAttack = 4;
// A 48 x 64 figure's block attribute with its palette; its part list.
constexpr uint16_t EnemyFigureAttribute(uint32_t palette) { return uint16_t(palette | 2 << 8 | 3 << 12); }
inline constexpr uint32_t kEnemyFigurePartList = 0;

}  // namespace birch::en
