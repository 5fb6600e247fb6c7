// Stand-ins that HAZEL II replaces: the game's reset task and the front
// end it starts (a logo, a title with the layers scrolling and a few ships
// the ports move, START leading through the start confirmation to a play of
// ours) and the rows of the routine table the game's tasks give.
#pragma once

#include <cstdint>

// ---- Tasks -----------------------------------------------------------------------

// Slot 12's first task: the RAM from 0xE001 cleared, the reset counted, the
// sound flag set, the front end created in slot 0.
void hazel_reset_task();
void hazel_front_end_task();
void hazel_title_task();
void hazel_play_task();
// The rows of the routine table whose routines the game's tasks give.
void hazel_row_standin_two();

// An unlock the game reports (kept nowhere yet).
void hazel_report_unlock(int32_t kind);
