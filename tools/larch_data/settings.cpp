// LARCH's settings data for the fuzz seeds: the record-area block (the
// shell's 280-byte head, then LARCH's options, keys, carried bytes and three
// rankings) as a fresh start leaves it, and a checkpoint block as a game at
// stage 3 captures it.
#include "tools/larch_data/larch_data.h"

namespace larchdata {

Bytes SettingsBlock() {
  Bytes b(547, 0);
  b[264] = 1;  // orientation 1
  const uint8_t options[6] = {1, 0, 1, 1, 1, 0};
  for (int k = 0; k < 6; ++k) b[280 + k] = options[k];
  const uint8_t keys[8] = {3, 2, 1, 5, 6, 0, 4, 0};
  for (int k = 0; k < 16; ++k) b[286 + k] = keys[k % 8];
  b[302] = 1;
  const uint8_t leads[5] = {1, 8, 6, 4, 2};
  const char names[5][4] = {"ACE", "KID", "DOC", "JIM", "SAM"};
  for (int t = 0; t < 3; ++t) {
    for (int e = 0; e < 5; ++e) {
      uint8_t* row = b.data() + 304 + 80 * t + 16 * e;
      row[e == 0 ? 3 : 4] = leads[e];
      for (int k = 8; k < 16; ++k) row[k] = 36;
      for (int k = 0; k < 3; ++k) row[8 + 3 + 2 * k] = uint8_t(10 + names[e][k] - 'A');
    }
  }
  b[544] = b[545] = 8;
  return b;
}

Bytes CheckpointBlock() {
  Bytes b(104, 0);
  b[72] = 3;                      // stage
  b[74] = 2;                      // lives
  b[75] = 1, b[76] = 1, b[78] = 'n';
  const uint8_t score[8] = {0, 0, 0, 4, 5, 6, 7, 0};
  for (int d = 0; d < 8; ++d) b[80 + d] = score[d];
  b[88] = 0xFD;                   // switches_a: extend setting 0
  b[92] = 8;                      // the second extend entry
  b[96] = 1;                      // difficulty
  return b;
}

}  // namespace larchdata
