// The name entry's fixed parts, placeholder screen content of ours: the
// game draws them with the screen's backdrop (its stage begin of stage
// entry 10), whose layers of ours lack them, so they are written on the
// first plane after it: its heading, the label of its count, the line
// under the name and the end code after the eighth name cell, which keeps
// the name's position within its eight cells.
#include "titles/cedar/cedar.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/screens/front_screens.h"

void cedar_name_entry_parts() {
  const auto text = [](uint32_t col, uint32_t row, const char* s, uint16_t attr) {
    for (uint32_t i = 0; s[i] != '\0'; ++i) {
      const uint32_t cell = cedar_image_addr(kCedarPlane1) + (col + i) * 128 + row * 4;
      wr16(cell, 0x4800u | uint8_t(s[i]));
      wr16(cell + 2, attr);
    }
  };
  text(16, 7, "ENTER YOUR NAME", 3);
  text(17, 19, "TIME", 1);
  text(22, 24, "--------", 1);
  text(30, 23, "\x1f", 1);
}
