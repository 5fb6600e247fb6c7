// The lunger waves: a stage event that sends, each call, a wave of pool-C
// objects out of the two walls' fixed points; each lunges toward the
// other wall, waits, pulls back and goes.
#pragma once

// In: a1 = the stage event record: its delay +9 := 90, its routine the
// wave's, and a wave at once.
void cedar_event_lunger_start();
// In: a1 = the event record: the wave of its phase +30, the phase on.
void cedar_event_lunger_wave();
void cedar_obj_lunger_run();
