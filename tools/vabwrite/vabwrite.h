// Sound-bank headers in the earlier console's bank format (tag "pBAV"), as
// far as the port layer reads them (DAMSON's and HAZEL's data, the port
// layer's tests and the fuzz seeds): the program and sample counts, the bank
// volume, and 16 tone entries a program.
#pragma once

#include <cstdint>
#include <vector>

namespace vabwrite {

struct VabTone {
  uint8_t volume = 127;  // 0-127
  uint8_t pan = 65;      // 65: centre
  uint8_t centre = 60;
  uint8_t shift = 0;
  uint16_t envelope1 = 0x80FF, envelope2 = 0x5FC0;
  uint16_t program = 0;  // the program's number (the map's key)
  uint16_t sample = 1;   // counted from 1; 0 names no sample
};

struct VabProgram {
  std::vector<VabTone> tones;  // at most 16; the rest of the 16 stay zero
};

struct Vab {
  int8_t volume = 127;
  uint16_t samples = 0;
  std::vector<VabProgram> programs;  // in the bank's order
};

std::vector<uint8_t> WriteVab(const Vab& vab);

}  // namespace vabwrite
