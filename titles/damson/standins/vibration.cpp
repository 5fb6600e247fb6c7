// Stand-in for DAMSON's controller vibration, which replaces this file.
#include "titles/damson/standins/vibration.h"

VibrationRecord vib_records[2];

void vib_step(int32_t) {}

void vib_records_clear() {
  for (VibrationRecord& r : vib_records) r = VibrationRecord{};
}

void vib_reset() { vib_records_clear(); }
