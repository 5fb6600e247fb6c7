// Sound-bank headers for the bank tests: program j has the number
// numbers[j], and its three tones play samples 10 j + 1, + 2 and + 3 at
// `pan`.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/vabwrite/vabwrite.h"

namespace banktest {

inline std::vector<uint8_t> Bank(std::initializer_list<uint16_t> numbers, uint16_t samples = 40, uint8_t pan = 65) {
  vabwrite::Vab v;
  v.samples = samples;
  uint16_t j = 0;
  for (uint16_t n : numbers) {
    vabwrite::VabProgram p;
    for (uint16_t t = 0; t < 3; ++t) {
      vabwrite::VabTone tone;
      tone.program = n;
      tone.sample = uint16_t(10 * j + t + 1);
      tone.pan = pan;
      p.tones.push_back(tone);
    }
    v.programs.push_back(p);
    ++j;
  }
  return vabwrite::WriteVab(v);
}

}  // namespace banktest
