// The enemies' animations (placeholder data of ours): frame records of the
// object library's form, written once before the program runs into module
// data, so that their links are 32-bit addresses like the program's own.
// Each type marks its chains' last frame where its states look for it
// (bit 7 of +38, or of +39) and carries the cues its states wait for.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace birch::enemy {

// One frame: the figure's picture (a pose of data/char_sprites.h), ticks,
// the cue bytes +38 and +39, the frame code +40 and whether the attack box
// is out (the word +36).
struct AnimStep {
  uint8_t pose;
  uint8_t ticks;
  uint8_t b38;
  uint8_t b39;
  uint8_t code;
  bool hits = false;
};
enum class EndMark { kB38, kB39 };
struct AnimLook {
  uint8_t figure;   // the picture set (a hero's outline)
  uint8_t palette;  // the object palette of the attribute word
  EndMark mark;
};
// A chain of frames whose last one holds (or, with `loop`, starts again);
// its first record's address. Only while the program's data is made.
uint32_t EnemyChain(const AnimLook& look, std::initializer_list<AnimStep> steps, bool loop = false);

}  // namespace birch::enemy
