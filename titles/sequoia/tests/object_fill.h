// Two test forms of the object area for the tests' modules and the
// benchmark: the area kept full of live objects while the attract demo
// plays (every free enemy-shot, general and second-pool record and every
// big area, each frame), and the items and targets laid out still, a row
// of each one's frames, for their contact sheet.
#pragma once

// Refills the object area's free records while the demo plays.
void sequoia_fill_objects();
// The items' and targets' frames laid out over the screen (the flows
// stopped).
void sequoia_object_sheet();
