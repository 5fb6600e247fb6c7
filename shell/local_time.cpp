#include "shell/local_time.h"

#include "shell/system_data.h"

// Stand-in until the real-time clock service is on the platform: a fixed
// date, the same in every run.
void ReadLocalTime(PlayDateTime& out) {
  out = PlayDateTime{2000, 1, 1, 0, 0, 0, 0};
}
