// Stand-in of the streamed graphics' read-done callback: the game waits in
// pause state 3 for a read, which this ends.
#include "titles/cedar/frame.h"
#include "titles/cedar/program.h"

void cedar_cd_read_done(int32_t) {
  if (cedar_pause_state == kPauseDiscWait) {
    cedar_pause_state = 0;
    cedar_overlay_flag = 0;
  }
}
